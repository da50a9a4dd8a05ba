// The duplicate-names list: fills by ident, distance and position texts, the
// sort by distance, the "CF" points, the page commands and the list's bound.
#include <cstring>
#include <string>

#include "fixture.h"

namespace {

using namespace database;
using namespace navconv;
using dbtest::LayerTest;

// Every row added here lies on longitude 300, the aircraft's own, so a distance is just the
// latitude difference in minutes: XTRI's VOR at 2750 is 50 from the reference latitude 2700, its
// ILS 20 and its NDB 5. The fill order is thus the reverse of the distance order, and a sort that
// did nothing would show.
class DupTest : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    db_ = navdb::SampleNavDb();
    // One ident in each navaid relation, nearest last.
    db_.Add(kVor, {"XTRI", "XA", 2750.0, 300.0, 112.0, 0, Cls("V T")});
    db_.Add(kIls, {"XTRI", "XA", 2720.0, 300.0, 109.5, 0, Cls("1 T"), navdb::NV, navdb::NV,
                   navdb::NV, navdb::NV, 900, "XAOR09L"});
    db_.Add(kNdb, {"XTRI", "XA", 2705.0, 300.0, 400.0, 0, Cls("H U")});
    // Sixty rows exceed the list's bound of fifty. The smaller groups below are sized around the
    // page of five lines: 5 and 10 end exactly on a page, 7 and 12 leave the last page part
    // filled.
    for (int i = 0; i < 60; ++i) db_.Add(kWaypoint, {"XMANY", "XA", 2600.0 + i, 300.0, "ENRT"});
    for (int i = 0; i < 12; ++i) db_.Add(kWaypoint, {"XTWL", "XA", 2700.0 + i, 300.0, "ENRT"});
    for (int i = 0; i < 7; ++i) db_.Add(kWaypoint, {"XSEV", "XA", 2700.0 + i, 300.0, "ENRT"});
    for (int i = 0; i < 5; ++i) db_.Add(kWaypoint, {"XFIV", "XA", 2700.0 + i, 300.0, "ENRT"});
    for (int i = 0; i < 10; ++i) db_.Add(kWaypoint, {"XTEN", "XA", 2700.0 + i, 300.0, "ENRT"});
    // Replaces the plain sample that the base SetUp loaded. The same db_ is kept as a member, so
    // row numbers found in it can be compared with the lRow of an entry.
    Load(db_);
    SetAircraft(navdb::kRefLat, navdb::kRefLong);
  }
  static int32_t Cls(const char* t) { return NavaidClassBits(t); }
  // Both helpers take a side because each MCDU has its own list and count; the index is zero-based
  // and not checked here.
  const BddDupName& Entry(int32_t i, int32_t side = 0) { return DupList(side)[i]; }
  int32_t Count(int32_t side = 0) { return Rec().lNbDup[side]; }

  navdb::NavDb db_;
};

TEST_F(DupTest, NavaidsFillInSelectionOrderVorIlsNdb) {
  EXPECT_EQ(SelNavaidIdent("XTRI", 0), DB_SEVERAL);
  ASSERT_EQ(Count(), 3);
  EXPECT_EQ(Entry(0).lType, BDD_CLASS_VOR);
  EXPECT_EQ(Entry(1).lType, BDD_CLASS_ILS);
  EXPECT_EQ(Entry(2).lType, BDD_CLASS_NDB);
  EXPECT_EQ(Entry(0).lClass, BDD_CLASS_VOR);
  EXPECT_STREQ(Entry(0).szLine, "*XTRI");
  EXPECT_STREQ(Entry(0).szFreq, "112.00");
  EXPECT_STREQ(Entry(1).szFreq, "109.50");
  EXPECT_STREQ(Entry(2).szFreq, "400.0");
  // Distances are right-aligned in four characters. Positions show whole degrees only: latitude
  // 2705 is 45 degrees 5 minutes and gives 45N.
  EXPECT_STREQ(Entry(0).szDist, "  50");
  EXPECT_DOUBLE_EQ(Entry(1).dDist, 20.0);
  EXPECT_STREQ(Entry(2).szPos, "45N/005E");
  EXPECT_STREQ(Entry(0).szIcao, "XA");
  EXPECT_EQ(Entry(2).lRow, db_.Find(kNdb, 0, "XTRI"));

  SortDupNames();
  EXPECT_EQ(Entry(0).lType, BDD_CLASS_NDB);
  EXPECT_EQ(Entry(1).lType, BDD_CLASS_ILS);
  EXPECT_EQ(Entry(2).lType, BDD_CLASS_VOR);
  EXPECT_STREQ(Entry(0).szDist, "   5");
}

// lType names the relation the entry came from, while lClass is finer: the same entry is a VOR by
// type and a VOR/DME by class.
TEST_F(DupTest, VorAndNdbOfOneIdentSortByDistance) {
  EXPECT_EQ(SelNavaidIdent("XNB", 0), DB_SEVERAL);
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(Entry(0).lType, BDD_CLASS_VOR);
  EXPECT_EQ(Entry(0).lClass, BDD_CLASS_VOR_DME);
  EXPECT_STREQ(Entry(0).szDist, " 300");
  EXPECT_STREQ(Entry(0).szPos, "50N/005E");
  SortDupNames();
  EXPECT_EQ(Entry(0).lType, BDD_CLASS_NDB);
  EXPECT_STREQ(Entry(0).szDist, "  10");
  EXPECT_STREQ(Entry(1).szDist, " 300");
}

// With no valid position each distance is 0, so the sort sees three equal keys and must leave them
// in the order VOR, ILS, NDB.
TEST_F(DupTest, WithoutValidPositionNoDistanceAndFillOrderKept) {
  SetAircraft(navdb::kRefLat, navdb::kRefLong, false);
  EXPECT_EQ(SelNavaidIdent("XTRI", 0), DB_SEVERAL);
  SortDupNames();
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_STREQ(Entry(i).szDist, "");
    EXPECT_DOUBLE_EQ(Entry(i).dDist, 0.0);
  }
  EXPECT_EQ(Entry(0).lType, BDD_CLASS_VOR);
  EXPECT_EQ(Entry(2).lType, BDD_CLASS_NDB);
}

// A first index of -1 adds the matches to the running count without writing entries. The count
// goes from 0 to 2 with XNB, to 3 with the single XOA, and stays at 3 when nothing matches. A
// single match is also read into the current record.
TEST_F(DupTest, CountOnlyWhenFirstIsMinusOne) {
  EXPECT_EQ(SelNavaidIdent("XNB", -1), DB_SEVERAL);
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(Entry(0).lType, 0);  // nothing listed
  EXPECT_EQ(SelNavaidIdent("XOA", -1), DB_OK);
  EXPECT_EQ(Count(), 3);
  EXPECT_STREQ(Cur().Navaid.szIdent, "XOA");
  EXPECT_EQ(SelNavaidIdent("NONE", -1), DB_NOT_FOUND);
  EXPECT_EQ(Count(), 3);
}

TEST_F(DupTest, WaypointRegionNarrowsTheSelection) {
  EXPECT_EQ(SelWptIdent("XTM01", "", 0), DB_SEVERAL);
  EXPECT_EQ(Count(), 2);
  // Cleared by hand because a count-only call adds to what is there: without this the count below
  // would be 3 instead of 1.
  Rec().lNbDup[0] = 0;
  EXPECT_EQ(SelWptIdent("XTM01", "XADS", -1), DB_OK);
  EXPECT_EQ(Count(), 1);
  EXPECT_DOUBLE_EQ(Cur().Wpt[0].dLat, 2808.0);
  EXPECT_EQ(SelWptIdent("XTM01", "XAOR", 0), DB_OK);
  EXPECT_DOUBLE_EQ(Entry(0).dLat, 2705.0);
  EXPECT_EQ(Entry(0).lType, BDD_CLASS_WAYPOINT);
  EXPECT_EQ(SelWptIdent("XTM01", "ENRT", 0), DB_NOT_FOUND);
}

TEST_F(DupTest, AirportsAndRunways) {
  EXPECT_EQ(SelAptIdent("XADU", 0), DB_SEVERAL);
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(Entry(0).lType, BDD_CLASS_AIRPORT);
  EXPECT_EQ(Entry(0).lClass, BDD_CLASS_AIRPORT);
  EXPECT_DOUBLE_EQ(Entry(0).dMagVar, -2.0);
  EXPECT_STREQ(Entry(1).szPos, "48N/005E");
  EXPECT_STREQ(Entry(1).szIcao, "XB");
  EXPECT_STREQ(Entry(1).szFreq, "");

  // lSide selects whose list the selections fill, so from here on the runways go to side 1 while
  // the airports must stay in side 0.
  Rec().lSide = 1;
  EXPECT_EQ(SelRwyIdent("XADU09", 0), DB_SEVERAL);
  ASSERT_EQ(Count(1), 2);
  EXPECT_EQ(Entry(0, 1).lType, BDD_CLASS_RUNWAY);
  EXPECT_STREQ(Entry(0, 1).szLine, "*XADU09");
  EXPECT_EQ(Entry(0).lType, BDD_CLASS_AIRPORT);  // side 0 untouched
  EXPECT_EQ(SelRwyIdent("XAOR09L", -1), DB_OK);
  EXPECT_STREQ(Cur().Rwy.szLocIdent, "IOAL");
  EXPECT_EQ(CountRwyIdent("XADU09"), DB_OK);
  EXPECT_EQ(CountRwyIdent("XADU27"), DB_NOT_FOUND);
}

TEST_F(DupTest, NeverWritesPastFiftyEntries) {
  // Side 1 holds a marker entry that a run-over of side 0 would overwrite.
  Rec().lSide = 1;
  ASSERT_EQ(SelNavaidIdent("XOA", 0), DB_OK);
  const BddDupName marker = Entry(0, 1);
  Rec().lSide = 0;

  EXPECT_EQ(SelWptIdent("XMANY", "", 0), DB_SEVERAL);
  EXPECT_EQ(Count(), kDupMax);
  // The rows start at latitude 2600 in steps of one, so the fiftieth entry is 2649; the ten after
  // it are dropped, yet the result still says several.
  EXPECT_DOUBLE_EQ(Entry(49).dLat, 2649.0);
  EXPECT_EQ(SelNavaidIdent("XTRI", 49), DB_SEVERAL);  // three matches, one slot left
  EXPECT_EQ(Count(), kDupMax);
  EXPECT_EQ(Entry(49).lType, BDD_CLASS_VOR);
  EXPECT_EQ(SelNavaidIdent("XTRI", 80), DB_SEVERAL);  // index beyond the list
  EXPECT_EQ(Count(), kDupMax);
  EXPECT_EQ(0, std::memcmp(&Entry(0, 1), &marker, sizeof marker));

  Rec().lNbDup[0] = 0;
  // Thirty calls with two matches each would count 60, so the bound must hold for counting alone
  // as well as for listing.
  for (int i = 0; i < 30; ++i) SelNavaidIdent("XNB", -1);
  EXPECT_EQ(Count(), kDupMax);
  // The count lies in a shared record, so a value beyond the list must not be used as an index:
  // both calls have to leave side 1's marker intact and the count back at fifty.
  Rec().lNbDup[0] = 500;  // written by another module
  AddCfDupNames();
  EXPECT_EQ(SelNavaidIdent("XNB", -1), DB_SEVERAL);
  EXPECT_EQ(Count(), kDupMax);
  EXPECT_EQ(0, std::memcmp(&Entry(0, 1), &marker, sizeof marker));
}

// The text drops the fraction while the returned value keeps it: 12.4 shows as 12 and 350.9 as
// 350. Anything above four digits is held at 9999, and 9999.9 must not round up to a fifth digit.
TEST_F(DupTest, DistanceTexts) {
  char text[7];
  EXPECT_DOUBLE_EQ(DistFromAc(text, 2712.4, 300.0), 2712.4 - 2700.0);
  EXPECT_STREQ(text, "  12");
  DistFromAc(text, 3050.9, 300.0);
  EXPECT_STREQ(text, " 350");
  DistFromAc(text, 2700.0 + 10500.0, 300.0);
  EXPECT_STREQ(text, "9999");
  DistFromAc(text, 2700.0 + 9999.9, 300.0);
  EXPECT_STREQ(text, "9999");
  SetAircraft(2700.0, 300.0, false);
  EXPECT_DOUBLE_EQ(DistFromAc(text, 2712.4, 300.0), 0.0);
  EXPECT_STREQ(text, "");
}

// Input is in minutes, and degrees are cut towards zero: 2879 / 60 = 47.98 gives 47. The
// hemisphere comes from the sign before the cut, so -59.9 is 00S. Values too large for their
// digits are held at 99 and 999. Eight characters and the terminator fill the buffer of nine
// exactly.
TEST(LatLong, Texts) {
  struct Case {
    double lat, lng;
    const char* text;
  } cases[] = {{2700.0, 300.0, "45N/005E"},  {-2700.0, -300.0, "45S/005W"},
               {0.0, 0.0, "00N/000E"},       {2879.0, 119.9, "47N/001E"},
               {-59.9, 7199.0, "00S/119E"},  {100000.0, -100000.0, "99N/999W"}};
  for (const Case& c : cases) {
    char text[9];
    LatLongText(text, c.lat, c.lng);
    EXPECT_STREQ(text, c.text);
  }
}

TEST_F(DupTest, CfPointsOfThePlans) {
  EleFpln wpt{}, cf1{}, cf2{};
  wpt.lType = 2;
  std::strcpy(wpt.szIdent, "CF");
  std::memcpy(wpt.szIcao, "XA", 3);  // a "CF" of the database: not a candidate
  cf1.lType = 2;
  std::strcpy(cf1.szIdent, "CF");
  // The region ".." is what sets a computed CF point apart from the database waypoint of the same
  // ident above; the copy of three bytes includes the terminator.
  std::memcpy(cf1.szIcao, "..", 3);
  cf1.dLat = 2750.0;
  cf1.dLong = 300.0;
  cf2 = cf1;
  cf2.dLat = 2690.0;
  planner_.PrimaryFPLN.lNbL = 2;
  planner_.PrimaryFPLN.L[0] = &wpt;
  planner_.PrimaryFPLN.L[1] = &cf1;
  planner_.SecondaryFPLN.lNbL = 1;
  planner_.SecondaryFPLN.L[0] = &cf2;

  double lat = 0, lng = 0;
  // With an empty list both plans are searched and the position handed back is the secondary's,
  // 2690. Once the list holds an entry, the primary's 2750 comes back instead.
  EXPECT_EQ(FindCfWpt(&lat, &lng), 2);
  EXPECT_DOUBLE_EQ(lat, 2690.0);
  Rec().lNbDup[0] = 1;
  EXPECT_EQ(FindCfWpt(&lat, &lng), 2);  // the secondary is not searched
  EXPECT_DOUBLE_EQ(lat, 2750.0);

  Rec().lNbDup[0] = 0;
  AddCfDupNames();
  ASSERT_EQ(Count(), 2);
  EXPECT_STREQ(Entry(0).szLine, "*CF");
  EXPECT_STREQ(Entry(0).szIcao, "..");
  EXPECT_EQ(Entry(0).lClass, BDD_CLASS_WAYPOINT);
  EXPECT_STREQ(Entry(0).szDist, "  50");
  EXPECT_STREQ(Entry(1).szPos, "44N/005E");
  // planner_ is static and TearDown passes it to FreePlans, so the pointers to this test's local
  // elements must be gone before the test returns.
  planner_ = SPlanner{};
}

// Adds the view of side 0's page: five lines of four columns, holding distance, ident, position
// and frequency. First() is a one-based entry number and a reference, so a test can write it as a
// key press or another module would.
class DupPageTest : public DupTest {
 protected:
  const char* Text(int32_t line, int32_t col) { return DupText(0, line, col); }
  int32_t State(int32_t line, int32_t col) { return Rec().dfDupNames[0][line][col].lState; }
  int32_t& First() { return Rec().lDupFirst[0]; }
};

TEST_F(DupPageTest, PagesOfTwelveEntries) {
  ASSERT_EQ(SelWptIdent("XTWL", "", 0), DB_SEVERAL);
  ASSERT_EQ(Count(), 12);
  // Command 4 shows the list from its first entry, 2 goes a page forward and 3 a page back. Twelve
  // entries give pages starting at 1, 6 and 11, the last with two lines filled.
  EXPECT_EQ(CmdDupNames(4), DB_OK);
  EXPECT_EQ(First(), 1);
  EXPECT_STREQ(Text(0, 0), "   0");
  EXPECT_STREQ(Text(0, 1), "*XTWL");
  EXPECT_STREQ(Text(4, 0), "   4");
  EXPECT_EQ(CmdDupNames(2), DB_OK);
  EXPECT_EQ(First(), 6);
  EXPECT_STREQ(Text(0, 0), "   5");
  EXPECT_EQ(CmdDupNames(2), DB_OK);
  EXPECT_EQ(First(), 11);
  EXPECT_STREQ(Text(1, 0), "  11");
  EXPECT_EQ(State(1, 0), FIELD_VALUE);
  for (int32_t line = 2; line < 5; ++line) {
    EXPECT_EQ(State(line, 0), FIELD_BLANK);
    for (int32_t col = 0; col < 4; ++col) EXPECT_STREQ(Text(line, col), "");
  }
  // A refused page change must leave the first line where it was, at either end of the list.
  EXPECT_EQ(CmdDupNames(2), DB_LIST_FULL);
  EXPECT_EQ(First(), 11);
  EXPECT_EQ(CmdDupNames(3), DB_OK);
  EXPECT_EQ(First(), 6);
  EXPECT_EQ(CmdDupNames(3), DB_OK);
  EXPECT_EQ(First(), 1);
  EXPECT_EQ(CmdDupNames(3), DB_LIST_FULL);
  EXPECT_EQ(First(), 1);
}

TEST_F(DupPageTest, PagingAtThePageBoundary) {
  struct Case {
    const char* ident;
    int32_t count;
    // Equals (count - 1) / 5 * 5 + 1 in whole numbers: 7 entries give 6, and 10 also give 6, since
    // a full last page must not be followed by an empty one.
    int32_t lastFirst;  // first line of the last page
  } cases[] = {{"XFIV", 5, 1}, {"XSEV", 7, 6}, {"XTEN", 10, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ident);
    Rec().lNbDup[0] = 0;
    ASSERT_EQ(SelWptIdent(c.ident, "", 0), DB_SEVERAL);
    ASSERT_EQ(Count(), c.count);
    ASSERT_EQ(CmdDupNames(4), DB_OK);
    while (First() < c.lastFirst) ASSERT_EQ(CmdDupNames(2), DB_OK);
    EXPECT_EQ(First(), c.lastFirst);
    EXPECT_EQ(CmdDupNames(2), DB_LIST_FULL);  // no page after the last entry
    EXPECT_EQ(First(), c.lastFirst);
    EXPECT_EQ(State(4, 0) == FIELD_BLANK, c.count % 5 != 0);
    EXPECT_STREQ(Text((c.count - 1) % 5, 1), (std::string("*") + c.ident).c_str());
  }
}

TEST_F(DupPageTest, ChosenLineIsChecked) {
  ASSERT_EQ(SelWptIdent("XSEV", "", 0), DB_SEVERAL);
  ASSERT_EQ(CmdDupNames(4), DB_OK);
  ASSERT_EQ(CmdDupNames(2), DB_OK);
  // The same field carries the chosen entry into command 10. Of seven entries the second page
  // holds 6 and 7, so 7 is accepted, while 10 is refused and the field returns to the page start,
  // 6.
  First() = 7;  // line 2 of the second page
  EXPECT_EQ(CmdDupNames(10), DB_OK);
  EXPECT_EQ(First(), 7);
  First() = 10;  // line 5: no entry there
  EXPECT_EQ(CmdDupNames(10), DB_LIST_FULL);
  EXPECT_EQ(First(), 6);
}

TEST_F(DupPageTest, CommandsAndColumnStates) {
  EXPECT_EQ(CmdDupNames(5), DB_NOTHING_STORED);
  for (int32_t cmd : {0, 1, 6, 7, 8, 9, 11, 16, -3})
    EXPECT_EQ(CmdDupNames(cmd), DB_UNKNOWN_CMD) << cmd;
  ASSERT_EQ(SelNavaidIdent("XNB", 0), DB_SEVERAL);
  // At load stage 3 the distance column is blank though position and frequency are shown; at stage
  // 4 without a valid position it has dashes instead.
  host_->Record().lFmgsLoad = 3;
  EXPECT_EQ(CmdDupNames(5), DB_OK);
  for (int32_t line = 0; line < 5; ++line) EXPECT_EQ(State(line, 0), FIELD_BLANK);
  EXPECT_STREQ(Text(0, 0), "");
  EXPECT_STREQ(Text(0, 2), "50N/005E");
  EXPECT_STREQ(Text(1, 3), "350.0");
  host_->Record().lFmgsLoad = 4;
  SetAircraft(2700.0, 300.0, false);
  ASSERT_EQ(SelNavaidIdent("XNB", 0), DB_SEVERAL);
  EXPECT_EQ(CmdDupNames(5), DB_OK);
  EXPECT_EQ(State(0, 0), FIELD_DASHES_FIXED);
  // A first line written out of range by another module starts the list again.
  First() = -4;
  EXPECT_EQ(CmdDupNames(5), DB_OK);
  EXPECT_EQ(First(), 1);
  EXPECT_NE(Errors().find("Duplicate-names line -4 out of range"), std::string::npos);
  // Far beyond the two entries listed: the next-page command is refused and the first line still
  // returns to 1.
  First() = 2000000000;
  EXPECT_EQ(CmdDupNames(2), DB_LIST_FULL);
  EXPECT_EQ(First(), 1);
}

}  // namespace
