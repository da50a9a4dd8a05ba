// Pilot-stored waypoints through the MCDU call driver: the store, the
// STORED WAYPOINT commands and deletions, and the WAYPOINT and NEW WAYPOINT
// page fields, on the sample database.
#include <cstring>
#include <string>

#include "fixture.h"
#include "mcdudrv/driver.h"

namespace {

using namespace database;
using dbtest::LayerTest;
using mcdudrv::Value;

// dfWpt fields.
enum { F_COUNT, F_INDEX, F_IDENT, F_NEW_IDENT, F_STORED, F_LAT, F_LONG, F_PBD_PLACE, F_PBD_BRG,
       // A field's place in this list is its number: the tests pass it to the driver, and State()
       // doubles it to index dfWpt. The order also matters from F_LAT to F_PBX_BRG2, because tests
       // loop over that range to reset the position fields.
       F_PBD_DIST, F_PBX_PLACE1, F_PBX_BRG1, F_PBX_PLACE2, F_PBX_BRG2 };

// Fixture for the page tests. The aircraft stands at the reference position because the duplicate
// names list is sorted by distance from it.
class WptPageTest : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    SetAircraft(navdb::kRefLat, navdb::kRefLong);
  }
  // Defines a latitude/longitude point on NEW WAYPOINT and stores it: the store's answer.
  int32_t Store(const std::string& ident, double lat = 2720.0, double lng = 300.0) {
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value.
    EXPECT_EQ(drv_.Enter(drv_.Wpt(), F_NEW_IDENT, Value::Text(ident)), 0) << ident;
    EXPECT_EQ(drv_.Compound(drv_.Wpt(), {{F_LAT, Value::Dbl(lat)}, {F_LONG, Value::Dbl(lng)}}), 0);
    return Rec().AddPilotWpt();
  }
  // Counts from 0, while Index() counts from 1: the entry shown is Stored(Index() - 1).
  const PilotWpt& Stored(int32_t i) { return Wpts().Pilot[i]; }
  int32_t Count() { return Rec().lNbStoredWpts; }
  // Returned by reference so that tests can move it, even to values outside the list.
  int32_t& Index() { return Rec().lWptIdx[0]; }
  int32_t State(int32_t f) { return Rec().dfWpt[2 * f].lState; }
  std::string TupleIdent(int32_t row) {
    EXPECT_EQ(ReadBddWpt(row), DB_OK);
    return Cur().Wpt[0].szIdent;
  }

  // Built with the fixture object, before SetUp runs, so it may rely only on what the base class
  // constructor has prepared.
  mcdudrv::Driver drv_{Rec(), &planner_};
};

TEST(PilotWptLayout, EntriesKeepTheFileLayout) {
  // 20 entries of 136 bytes each; a change in the size of PilotWpt would no longer match stored
  // tables.
  EXPECT_EQ(sizeof(PilotWpt) * kPilotWptMax, 2720u);  // the state file's table
  EXPECT_EQ(sizeof(BddWptEntry), 56u);
}

TEST_F(WptPageTest, StoreWritesTheEntryAndAUserTuple) {
  const int32_t tuples = BDD_CountNUplet("WAYPOINT");
  ASSERT_EQ(Store("XPW01", 2712.5, 301.0), DB_OK);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Index(), 1);
  EXPECT_EQ(Rec().lPilotData, 1);
  const PilotWpt& w = Stored(0);
  EXPECT_EQ(w.lKind, WPT_KIND_LAT_LONG);
  EXPECT_STREQ(w.szIdent, "XPW01");
  EXPECT_STREQ(w.szCode, "00");
  EXPECT_DOUBLE_EQ(w.dLat, 2712.5);
  // Tuples are numbered from 0, so the count taken before the store is the number of the tuple it
  // appended.
  EXPECT_EQ(w.lTuple, tuples);
  EXPECT_STREQ(Wpts().Page[0].szWptCode, "00");
  ASSERT_EQ(SelWptIdent("XPW01", "USER", -1), DB_OK);
  EXPECT_STREQ(Cur().Wpt[0].szIcao, "00");
  EXPECT_DOUBLE_EQ(Cur().Wpt[0].dLong, 301.0);
}

TEST_F(WptPageTest, TheTwentyFirstStoreChangesNothing) {
  for (int32_t i = 0; i < kPilotWptMax; ++i)
    ASSERT_EQ(Store("XP" + std::to_string(i)), DB_OK) << i;
  // The stores left the index at 20; moving it to 7 lets a refused store that touched it show up.
  Index() = 7;
  const int32_t tuples = BDD_CountNUplet("WAYPOINT");
  EXPECT_EQ(Store("XPFULL"), DB_LIST_FULL);
  EXPECT_EQ(Count(), kPilotWptMax);
  EXPECT_EQ(Index(), 7);
  // The last code given: twenty stores used 00 to 19, and the refused one took none.
  EXPECT_EQ(Wpts().lWptCodeSeq, 19);
  EXPECT_EQ(BDD_CountNUplet("WAYPOINT"), tuples);
  EXPECT_STREQ(Stored(kPilotWptMax - 1).szIdent, "XP19");
}

TEST_F(WptPageTest, AStoreTheTableLibraryRefusesChangesNothing) {
  // Makes tuple creation fail, so the store must give up before it changes its own table, index or
  // code counter.
  Ctx().bdd.CreateNUplet = [](const char*, int32_t) -> uint8_t { return BDD_ERR_MEMORY; };
  const int32_t tuples = BDD_CountNUplet("WAYPOINT");
  // The library's memory error reaches the caller as DB_LIST_FULL, although the list is empty.
  EXPECT_EQ(Store("XPW01"), DB_LIST_FULL);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(Index(), 0);
  EXPECT_EQ(Rec().lPilotData, 0);
  // -1 means that no code has been given yet; the next one is 00.
  EXPECT_EQ(Wpts().lWptCodeSeq, -1);
  EXPECT_STREQ(Wpts().Page[0].szWptCode, "");
  EXPECT_EQ(BDD_CountNUplet("WAYPOINT"), tuples);
  dbtest::BindLinked();
  ASSERT_EQ(Store("XPW01"), DB_OK);
  EXPECT_STREQ(Stored(0).szCode, "00");  // the code was not used up
}

TEST_F(WptPageTest, CodesRunFrom00To99ThenWrap) {
  // One round more than there are codes: round 100 gives 100 % 100 = 0 and so expects "00" again.
  for (int32_t i = 0; i <= 100; ++i) {
    ASSERT_EQ(Store("XPC"), DB_OK) << i;
    char want[4];
    std::snprintf(want, sizeof want, "%02d", i % 100);
    ASSERT_STREQ(Stored(0).szCode, want) << i;
    // Deleting in each round keeps the new entry at Stored(0) and the list below its limit of 20.
    ASSERT_EQ(drv_.Clear(drv_.Wpt(), F_STORED), 0) << i;
  }
}

TEST_F(WptPageTest, DeletingAnEntryMovesTheOthersDown) {
  for (const char* id : {"XPA", "XPB", "XPC", "XPD", "XPE"}) ASSERT_EQ(Store(id), DB_OK);
  // Kept now, because the entry itself is overwritten when the later ones move down.
  const int32_t third = Stored(2).lTuple;
  Index() = 3;
  EXPECT_EQ(drv_.Clear(drv_.Wpt(), F_STORED), 0);
  ASSERT_EQ(Count(), 4);
  EXPECT_STREQ(Stored(0).szIdent, "XPA");
  EXPECT_STREQ(Stored(1).szIdent, "XPB");
  EXPECT_STREQ(Stored(2).szIdent, "XPD");
  EXPECT_STREQ(Stored(3).szIdent, "XPE");
  // The index stays at 3 and now shows XPD, which moved into the place of XPC.
  EXPECT_EQ(Index(), 3);
  EXPECT_EQ(TupleIdent(third), "");  // blanked, still in the relation
  EXPECT_EQ(SelWptIdent("XPC", "", -1), DB_NOT_FOUND);

  Index() = 4;  // the last one
  EXPECT_EQ(drv_.Clear(drv_.Wpt(), F_STORED), 0);
  EXPECT_EQ(Count(), 3);
  // With the last entry gone, index 4 would lie past the end, so it falls back to 3.
  EXPECT_EQ(Index(), 3);
  EXPECT_EQ(Rec().lPilotData, 1);
  for (int32_t i = 0; i < 3; ++i) {
    // Always deletes the first entry. The flag lPilotData stays 1 while entries remain and drops
    // to 0 with the last one.
    Index() = 1;
    ASSERT_EQ(drv_.Clear(drv_.Wpt(), F_STORED), 0);
  }
  EXPECT_EQ(Rec().lPilotData, 0);
}

TEST_F(WptPageTest, NextAndPreviousWrapOnlyWithTwoOrMore) {
  ASSERT_EQ(Store("XPA"), DB_OK);
  // Command 2 steps forward and 3 steps back; with a single entry there is nowhere to go and both
  // are refused.
  EXPECT_EQ(CmdStoredWpt(2), DB_LIST_FULL);
  EXPECT_EQ(CmdStoredWpt(3), DB_LIST_FULL);
  EXPECT_EQ(Index(), 1);
  ASSERT_EQ(Store("XPB", 2730.0, 310.0), DB_OK);
  ASSERT_EQ(Store("XPC"), DB_OK);
  EXPECT_EQ(Index(), 3);
  // Blanked so that the ident seen below can only come from the command filling the page again.
  Wpts().Page[0].szWptIdent[0] = 0;
  EXPECT_EQ(CmdStoredWpt(2), DB_OK);
  EXPECT_EQ(Index(), 1);
  EXPECT_STREQ(Wpts().Page[0].szWptIdent, "XPA");
  EXPECT_EQ(CmdStoredWpt(3), DB_OK);
  EXPECT_EQ(Index(), 3);
  EXPECT_EQ(CmdStoredWpt(3), DB_OK);
  EXPECT_EQ(Index(), 2);
  EXPECT_STREQ(Wpts().Page[0].szWptIdent, "XPB");
  EXPECT_DOUBLE_EQ(Wpts().Page[0].dWptLong, 310.0);
  EXPECT_EQ(State(F_STORED), FIELD_VALUE);
  // From index 2, command 8 leads to 3 and command 9 to 1; 7 is not a command.
  EXPECT_EQ(CmdStoredWpt(8), DB_OK);
  EXPECT_EQ(Index(), 3);
  EXPECT_EQ(CmdStoredWpt(9), DB_OK);
  EXPECT_EQ(Index(), 1);
  EXPECT_EQ(CmdStoredWpt(7), DB_UNKNOWN_CMD);
}

TEST_F(WptPageTest, CommandsWithNothingStoredShowNothing) {
  // The field dump is compared after the commands, to show that refused ones leave the page fields
  // as they were.
  const std::string before = mcdudrv::DumpFields(drv_.Wpt(), 0);
  EXPECT_EQ(CmdStoredWpt(2), DB_LIST_FULL);
  EXPECT_EQ(CmdStoredWpt(3), DB_LIST_FULL);
  EXPECT_EQ(CmdStoredWpt(4), DB_NOTHING_STORED);
  EXPECT_EQ(CmdStoredWpt(5), DB_NOTHING_STORED);
  EXPECT_EQ(CmdStoredWpt(6), DB_NOTHING_STORED);
  EXPECT_EQ(mcdudrv::DumpFields(drv_.Wpt(), 0), before);
  EXPECT_EQ(drv_.Clear(drv_.Wpt(), F_STORED), FIELD_NOT_ALLOWED);
}

TEST_F(WptPageTest, AnIndexOutsideTheListIsTakenAsTheFirst) {
  ASSERT_EQ(Store("XPA"), DB_OK);
  ASSERT_EQ(Store("XPB"), DB_OK);
  for (int32_t bad : {0, 3, -4}) {
    Index() = bad;
    // Deletion does not fall back to the first entry: a bad index is refused, or the wrong
    // waypoint would be lost.
    EXPECT_EQ(drv_.Clear(drv_.Wpt(), F_STORED), FIELD_NOT_ALLOWED) << bad;
    EXPECT_EQ(Count(), 2);
    // Command 5, in contrast, takes the bad index as 1, writes it back and shows XPA.
    EXPECT_EQ(CmdStoredWpt(5), DB_OK) << bad;
    EXPECT_EQ(Index(), 1) << bad;
    EXPECT_STREQ(Wpts().Page[0].szWptIdent, "XPA");
  }
}

TEST_F(WptPageTest, AWaypointAPlanUsesIsKept) {
  for (const char* id : {"XPA", "XPB", "XPC"}) ASSERT_EQ(Store(id), DB_OK);
  // Codes follow the order of storing, 00, 01, 02, so "01" belongs to XPB.
  mcdudrv::Neighbours::SetWptInUse("XPB", "01");
  // Any value but 0 would do; the deletion below must reset it even though one waypoint stays.
  Wpts().lPilotWptNameSeq = 4;
  Index() = 2;
  EXPECT_EQ(drv_.Clear(drv_.Wpt(), F_STORED), FIELD_ELEMENT_RETAINED);
  EXPECT_EQ(Count(), 3);
  // Deletes what it can and reports that something was kept. XPB moves from place 2 to place 1,
  // and index and page follow it.
  EXPECT_EQ(CmdStoredWpt(6), DB_IN_USE_KEPT);
  ASSERT_EQ(Count(), 1);
  EXPECT_STREQ(Stored(0).szIdent, "XPB");
  EXPECT_EQ(Index(), 1);
  EXPECT_STREQ(Wpts().Page[0].szWptIdent, "XPB");
  EXPECT_EQ(Wpts().lPilotWptNameSeq, 0);
  EXPECT_EQ(SelWptIdent("XPA", "", -1), DB_NOT_FOUND);
  EXPECT_EQ(DelStoredWpts(1), DB_OK);  // all, in use or not
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(Rec().lPilotData, 0);
}

TEST_F(WptPageTest, IdentOfAWaypointAndAVorGoesThroughDuplicateNames) {
  const Value xvv = Value::Text("XVV");
  EXPECT_EQ(drv_.Op(drv_.Wpt(), F_IDENT, FIELD_OP_ENTER, &xvv), FIELD_HOLD_DUPLICATE);
  EXPECT_EQ(drv_.Op(drv_.Wpt(), F_IDENT, FIELD_OP_DUPLICATE, &xvv), FIELD_HOLD_DUPLICATE);
  ASSERT_EQ(Rec().lNbDup[0], 2);
  EXPECT_EQ(Rec().lDupClass[0], BDD_CLASS_NAVAID);
  // By distance from the aircraft: the VOR 90 NM, the waypoint 90.5 NM north.
  EXPECT_EQ(DupList(0)[0].lType, BDD_CLASS_VOR);
  EXPECT_EQ(DupList(0)[1].lType, BDD_CLASS_WAYPOINT);

  // Through the page: the waypoint is chosen (the line without frequency).
  drv_.chooseDup = [](const char*, const char*, const char*, const char* freq) {
    return freq[0] == 0;
  };
  EXPECT_EQ(drv_.Enter(drv_.Wpt(), F_IDENT, xvv), 0);
  // Latitudes are in minutes of arc: 45 degrees is 2700, and 90.5 NM north of that is 2790.5.
  EXPECT_DOUBLE_EQ(Wpts().Page[0].dWptLat, 2790.5);
  EXPECT_EQ(Rec().lIdentFound[0], 1);
  EXPECT_EQ(State(F_LAT), FIELD_VALUE);
  EXPECT_STREQ(Wpts().Page[0].szWptIdent, "XVV");
}

TEST_F(WptPageTest, IdentLookUpFindsStoredAndUnknownPoints) {
  ASSERT_EQ(Store("XPA"), DB_OK);
  ASSERT_EQ(Store("XPB", 2740.0), DB_OK);
  // No entry is selected, so the 1 below must come from the look-up.
  Index() = 0;
  EXPECT_EQ(drv_.Enter(drv_.Wpt(), F_IDENT, Value::Text("XPA")), 0);
  EXPECT_EQ(Index(), 1);  // the stored entry is shown
  EXPECT_EQ(Rec().lIdentFound[0], 1);
  // An unknown ident is no error: it is taken over as the ident of a new waypoint, with
  // lIdentFound at 0.
  EXPECT_EQ(drv_.Enter(drv_.Wpt(), F_IDENT, Value::Text("XNONE")), 0);
  EXPECT_EQ(Rec().lIdentFound[0], 0);
  EXPECT_EQ(State(F_NEW_IDENT), FIELD_VALUE);
  EXPECT_STREQ(Wpts().Page[0].szWptIdent, "XNONE");
  EXPECT_EQ(drv_.Enter(drv_.Wpt(), F_IDENT, Value::Text("XLONGID1")), FIELD_OUT_OF_RANGE);
}

TEST_F(WptPageTest, BearingsFrom0To360With360KeptAs0) {
  struct Case {
    double deg;
    int32_t result;
  } cases[] = {{360.0, FIELD_CHECK_PASSED}, {360.5, FIELD_OUT_OF_RANGE},
               {-0.1, FIELD_OUT_OF_RANGE}, {0.0, FIELD_CHECK_PASSED},
               {359.9, FIELD_CHECK_PASSED}};
  for (const Case& c : cases) {
    // A marker value: a refused bearing must leave 77.0 in place.
    Wpts().Page[0].PbdBrg = BddBearing{77.0, 0};
    const Value v = Value::Brg(c.deg, 1);
    EXPECT_EQ(drv_.Op(drv_.Wpt(), F_PBD_BRG, FIELD_OP_CHECK, &v), c.result) << c.deg;
    const double want = c.result == FIELD_CHECK_PASSED ? (c.deg == 360.0 ? 0.0 : c.deg) : 77.0;
    EXPECT_DOUBLE_EQ(Wpts().Page[0].PbdBrg.dDeg, want) << c.deg;
  }
  EXPECT_EQ(Wpts().Page[0].PbdBrg.lMagnetic, 1);
}

TEST_F(WptPageTest, PlaceBearingDistanceCompletesTheNewWaypoint) {
  ASSERT_EQ(drv_.Enter(drv_.Wpt(), F_NEW_IDENT, Value::Text("XPBD")), 0);
  // Sets the position fields back to empty boxes, so the entry below has to complete the point by
  // itself.
  for (int32_t f = F_LAT; f <= F_PBX_BRG2; ++f) Rec().dfWpt[2 * f].lState = FIELD_BOXES;
  // From XOR (N45 01', E005) 10 NM north: 0.0 and 10 NM would be refused.
  const Value zero = Value::Dbl(0.0);
  const Value north = Value::Brg(0.0, 0);
  ASSERT_EQ(drv_.Op(drv_.Wpt(), F_PBD_BRG, FIELD_OP_CHECK, &north), FIELD_CHECK_PASSED);
  EXPECT_EQ(drv_.Op(drv_.Wpt(), F_PBD_DIST, FIELD_OP_CHECK, &zero), FIELD_FORMAT_ERROR);
  EXPECT_EQ(drv_.Compound(drv_.Wpt(), {{F_PBD_PLACE, Value::Text("XOR")},
                                       {F_PBD_BRG, Value::Brg(0.0, 0)},
                                       {F_PBD_DIST, Value::Dbl(10.0)}}),
            0);
  EXPECT_EQ(Rec().lNewEltComplete[0], 1);
  EXPECT_EQ(Rec().lWptClass[0], WPT_KIND_PBD);
  // XOR lies at 45 * 60 + 1 = 2701 minutes; 10 NM north adds 10 minutes of latitude, and the
  // longitude stays 5 * 60 = 300.
  EXPECT_NEAR(Wpts().Page[0].dWptLat, 2711.0, 1e-6);
  EXPECT_NEAR(Wpts().Page[0].dWptLong, 300.0, 1e-6);
  ASSERT_EQ(Rec().AddPilotWpt(), DB_OK);
  EXPECT_STREQ(Stored(0).szPbdPlace, "XOR");
  EXPECT_DOUBLE_EQ(Stored(0).dPbdDist, 10.0);
  EXPECT_EQ(Stored(0).lKind, WPT_KIND_PBD);
  EXPECT_NE(mcdudrv::DumpFields(drv_.Wpt(), 0).find(" 8 e=0 s=8 f=23 0.0/0"), std::string::npos)
      << mcdudrv::DumpFields(drv_.Wpt(), 0);
}

// Replaces the crossing computation by fixed answers, so that the outcome depends only on which
// XWDUP is chosen.
class IntersectionTest : public WptPageTest {
 protected:
  void SetUp() override {
    WptPageTest::SetUp();
    // No crossing with the far XWDUP (55N).
    compute_.CalcBrgBrgXing = [](double, double, double, double lat2, double, double,
                                 double* oLat, double* oLong) -> int32_t {
      // 55 * 60 = 3300, the latitude of the far XWDUP; the outputs stay unwritten in this case.
      if (lat2 == 3300.0) return COMPUTE_NO_XING;
      *oLat = 2720.0;
      *oLong = 320.0;
      return COMPUTE_OK;
    };
    EXPECT_EQ(drv_.Enter(drv_.Wpt(), F_NEW_IDENT, Value::Text("XPX")), 0);
    for (int32_t f = F_LAT; f <= F_PBX_BRG2; ++f) Rec().dfWpt[2 * f].lState = FIELD_BOXES;
  }
  int32_t Define(const char* pos) {
    // Picks the XWDUP whose position text equals pos. The driver keeps this function after Define
    // returns, so pos must outlive the call, as a string literal does.
    drv_.chooseDup = [pos](const char*, const char*, const char* p, const char*) {
      return std::strcmp(p, pos) == 0;
    };
    return drv_.Compound(drv_.Wpt(), {{F_PBX_PLACE1, Value::Text("XOR")},
                                      {F_PBX_BRG1, Value::Brg(90.0, 0)},
                                      {F_PBX_PLACE2, Value::Text("XWDUP")},
                                      {F_PBX_BRG2, Value::Brg(135.0, 0)}});
  }
};

TEST_F(IntersectionTest, APlaceChosenAfterItsBearingWithoutCrossingLeavesThePointIncomplete) {
  // A marker: without a crossing the page's latitude must not be overwritten.
  Wpts().Page[0].dWptLat = 1234.0;
  EXPECT_EQ(Define("55N/005E"), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Rec().lNewEltComplete[0], 0);
  EXPECT_DOUBLE_EQ(Wpts().Page[0].dWptLat, 1234.0);
  EXPECT_NE(State(F_LAT), FIELD_VALUE);
}

TEST_F(IntersectionTest, APlaceChosenWithACrossingCompletesThePoint) {
  EXPECT_EQ(Define("45N/005E"), 0);
  EXPECT_EQ(Rec().lNewEltComplete[0], 1);
  EXPECT_EQ(Rec().lWptClass[0], WPT_KIND_PBX);
  // The latitude is the one fixed in SetUp; Place2Pos holds the chosen XWDUP itself, at 2750 = 45
  // degrees 50 minutes.
  EXPECT_DOUBLE_EQ(Wpts().Page[0].dWptLat, 2720.0);
  EXPECT_DOUBLE_EQ(Wpts().Place2Pos.dLat, 2750.0);
}

TEST_F(IntersectionTest, PlacesOverFiveCharactersAndEqualBearings) {
  const Value longPlace = Value::Text("XWA01X");
  EXPECT_EQ(drv_.Op(drv_.Wpt(), F_PBX_PLACE1, FIELD_OP_CHECK, &longPlace), FIELD_NOT_ALLOWED);
  const Value b = Value::Brg(45.0, 1);
  ASSERT_EQ(drv_.Op(drv_.Wpt(), F_PBX_BRG1, FIELD_OP_CHECK, &b), FIELD_CHECK_PASSED);
  // Two bearings count as equal only if figure and reference both match: 45.0 magnetic twice is
  // refused, 45.0 true against 45.0 magnetic passes.
  EXPECT_EQ(drv_.Op(drv_.Wpt(), F_PBX_BRG2, FIELD_OP_CHECK, &b), FIELD_FORMAT_ERROR);
  const Value t = Value::Brg(45.0, 0);  // the same figure, true
  EXPECT_EQ(drv_.Op(drv_.Wpt(), F_PBX_BRG2, FIELD_OP_CHECK, &t), FIELD_CHECK_PASSED);
}

}  // namespace
