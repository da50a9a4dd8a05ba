// The hidden waypoint-entry fields through the MCDU call driver: idents by
// mode, time markers, latitude/longitude, place/bearing/distance,
// intersections and place/distance points on a plan, naming and storing.
#include <cstring>
#include <string>

#include "fixture.h"
#include "mcdudrv/driver.h"
#include "planner/core.h"

namespace {

using namespace database;
using dbtest::LayerTest;
using mcdudrv::Value;
namespace pt = planner_traits;

// dfWptEntry fields.
enum { E_IDENT, E_LAT, E_LONG, E_PBD_PLACE, E_PBD_BRG, E_PBD_DIST, E_PBX_PLACE1, E_PBX_BRG1,
       // The values double as positions in the descriptor table: value i of side s sits at
       // dfWptEntry[2 * i + s], so reordering them points the tests at other fields.
       E_PBX_PLACE2, E_PBX_BRG2, E_PD_PLACE, E_PD_DIST };

// Every case goes through the real field handlers, either with one operation (Check, Op) or with a
// whole multi-part entry (Compound), and then reads the result straight from the database record.
class EntryTest : public LayerTest {
 protected:
  // The base SetUp has to come first, since the aircraft position is placed on top of the state it
  // prepares.
  void SetUp() override {
    LayerTest::SetUp();
    SetAircraft(navdb::kRefLat, navdb::kRefLong);
  }
  // Writes the mode straight into the record. It stays in force for later entries on that side
  // until set again, so one test can compare modes.
  void Mode(int32_t m, int32_t side = 0) { Rec().lWptEntryMode[side] = m; }
  // Sends the check alone, without an enter. A passing ident check already fills the point, which
  // is why several tests read Point() right after it.
  int32_t Check(int32_t field, const Value& v) {
    return drv_.Op(drv_.WptEntry(), field, FIELD_OP_CHECK, &v);
  }
  // Returns a reference into the live record, so a value read after a later entry shows that
  // entry's effect.
  const BddWptEntry& Point(int32_t side = 0) { return Rec().WptEntry[side]; }
  // Fills the stored table with latitude/longitude points.
  void FillTable(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      // The remainder keeps the number at two digits, so the name always fits the eight-byte field
      // with its terminator. Past 100 points the names repeat.
      std::snprintf(Wpts().Page[0].szWptIdent, 8, "XF%02d", i % 100);
      // A failed assertion here leaves only this helper, and the calling test carries on.
      ASSERT_EQ(AddPilotWpt(), DB_OK);
    }
  }

  mcdudrv::Driver drv_{Rec(), &planner_};
};

// ---- idents ----

TEST_F(EntryTest, IdentFoundOnceFillsThePoint) {
  Mode(0);
  EXPECT_EQ(drv_.Enter(drv_.WptEntry(), E_IDENT, Value::Text("XOA")), 0);  // an NDB
  EXPECT_STREQ(Point().szIdent, "XOA");
  EXPECT_STREQ(Point().szIcao, "XA");
  EXPECT_EQ(Point().lClass, BDD_CLASS_NDB);
  // Latitudes and longitudes are in minutes of arc, north and east positive: 2702.0 is 45 degrees
  // 02 minutes north.
  EXPECT_DOUBLE_EQ(Point().dLat, 2702.0);
  EXPECT_DOUBLE_EQ(Point().dMagVar, 1.5);  // the navaid's own
  EXPECT_EQ(Rec().lWptClass[0], BDD_CLASS_WAYPOINT);
  EXPECT_STREQ(Wpts().Entry[0].szEntryIdent, "XOA");
  EXPECT_EQ(Check(E_IDENT, Value::Text("XADU")), FIELD_HOLD_DUPLICATE);  // two airports
  // Eight characters are one too many. A seven-character ident such as XAOR27R still gets past the
  // length test.
  EXPECT_EQ(Check(E_IDENT, Value::Text("XLONGID1")), FIELD_OUT_OF_RANGE);
}

TEST_F(EntryTest, RunwaysOnlyInTheAirportModes) {
  const Value rwy = Value::Text("XAOR27R");
  Mode(0);
  // The same unknown ident gives different answers by operation: an enter reports it missing,
  // while a check holds it so that the new-waypoint detour can follow.
  EXPECT_EQ(drv_.Op(drv_.WptEntry(), E_IDENT, FIELD_OP_ENTER, &rwy), FIELD_NOT_IN_DATABASE);
  EXPECT_EQ(Check(E_IDENT, rwy), FIELD_HOLD_UNKNOWN);  // NEW WAYPOINT is offered
  Mode(2);
  EXPECT_EQ(Check(E_IDENT, rwy), FIELD_CHECK_PASSED);
  EXPECT_EQ(Point().lClass, BDD_CLASS_RUNWAY);
  EXPECT_DOUBLE_EQ(Point().dLat, 2699.5);
  // In the EQUI-TIME modes an unknown ident is not offered as a new waypoint.
  Mode(3);
  EXPECT_EQ(Check(E_IDENT, Value::Text("XNONE")), FIELD_NOT_IN_DATABASE);
}

// Mode 3 edits the first equi-time airport and mode 4 the second. Each refuses the ident already
// held by the other one, but accepts its own again.
TEST_F(EntryTest, EquiTimeAirportsRefuseEachOther) {
  std::strcpy(planner_.Fields.Pages.Etp.szIdent[0], "XAOR");
  std::strcpy(planner_.Fields.Pages.Etp.szIdent[1], "XADS");
  Mode(3);
  EXPECT_EQ(Check(E_IDENT, Value::Text("XADS")), FIELD_NOT_ALLOWED);
  EXPECT_EQ(Check(E_IDENT, Value::Text("XAOR")), FIELD_CHECK_PASSED);
  EXPECT_EQ(Point().lClass, BDD_CLASS_AIRPORT);
  Mode(4);
  EXPECT_EQ(Check(E_IDENT, Value::Text("XAOR")), FIELD_NOT_ALLOWED);
  EXPECT_EQ(Check(E_IDENT, Value::Text("XADS")), FIELD_CHECK_PASSED);
}

TEST_F(EntryTest, DuplicateIdentChosenOnThePage) {
  Mode(1);
  // Stands in for the pilot's choice on the duplicate page: the candidate shown at 55N/005E is
  // taken, which is latitude 55 * 60 = 3300.
  drv_.chooseDup = [](const char*, const char*, const char* pos, const char*) {
    return std::strcmp(pos, "55N/005E") == 0;
  };
  EXPECT_EQ(drv_.Compound(drv_.WptEntry(), {{E_IDENT, Value::Text("XWDUP")}}), 0);
  EXPECT_STREQ(Point().szIdent, "XWDUP");
  EXPECT_DOUBLE_EQ(Point().dLat, 3300.0);
  EXPECT_EQ(Point().lClass, BDD_CLASS_WAYPOINT);
  EXPECT_EQ(Rec().lDupFirst[0], 2);
}

// ---- time markers ----

TEST_F(EntryTest, TimeMarkersInModeOne) {
  Mode(1);
  struct Case {
    const char* text;
    // Hours and minutes are tested separately: 1275 fails on its minutes and 2500 on its hours,
    // while 2359 is the last time of the day.
    int32_t result;
  } cases[] = {{"1240", FIELD_CHECK_PASSED}, {"1275", FIELD_FORMAT_ERROR},
               {"2500", FIELD_FORMAT_ERROR}, {"2359", FIELD_CHECK_PASSED}};
  for (const Case& c : cases) {
    // A marker value no accepted time can produce, so a refused entry that still wrote to the
    // point would be noticed.
    Rec().WptEntry[0].dLat = -1.0;
    EXPECT_EQ(Check(E_IDENT, Value::Text(c.text)), c.result) << c.text;
    if (c.result != FIELD_CHECK_PASSED) {
      EXPECT_DOUBLE_EQ(Point().dLat, -1.0) << c.text;
    }
  }
  ASSERT_EQ(Check(E_IDENT, Value::Text("1240")), FIELD_CHECK_PASSED);
  // A time marker is kept in dLat as minutes of the day: 12 * 60 + 40 = 760. The empty class and
  // ident tell it apart from a real point.
  EXPECT_DOUBLE_EQ(Point().dLat, 760.0);
  EXPECT_EQ(Point().lClass, BDD_CLASS_NONE);
  EXPECT_STREQ(Point().szIdent, "");
  Mode(0);  // elsewhere four digits are an ident
  EXPECT_EQ(Check(E_IDENT, Value::Text("1240")), FIELD_HOLD_UNKNOWN);
}

TEST_F(EntryTest, AFifthTimeMarkerMustBeOneOfTheFour) {
  Mode(1);
  FPLN& plan = planner_.PrimaryFPLN;
  plan.lTimeMarkerCount = 3;
  EXPECT_EQ(Check(E_IDENT, Value::Text("1240")), FIELD_CHECK_PASSED);
  // With four markers set, only a time equal to one of them passes. 1240 is 760 and matches the
  // third; 1241 is 761 and matches none, so it is refused and the point is left alone.
  plan.lTimeMarkerCount = 4;
  plan.dTimeMarker[0] = 600.0;
  plan.dTimeMarker[1] = 700.0;
  plan.dTimeMarker[2] = 760.0;
  plan.dTimeMarker[3] = 800.0;
  EXPECT_EQ(Check(E_IDENT, Value::Text("1240")), FIELD_CHECK_PASSED);
  Rec().WptEntry[0].dLat = -1.0;
  EXPECT_EQ(Check(E_IDENT, Value::Text("1241")), FIELD_TIME_MARKERS_FULL);
  EXPECT_DOUBLE_EQ(Point().dLat, -1.0);
  // The secondary plan's markers when the MCDU shows it.
  fakes_.mcdu[0].lCurFpln = 1;
  EXPECT_EQ(Check(E_IDENT, Value::Text("1241")), FIELD_CHECK_PASSED);
}

TEST_F(EntryTest, NoTimeMarkerInPreflightWithoutTakeOffTime) {
  Mode(1);
  fakes_.steerer.lPhase = 2;
  // A negative take-off time means none is set. Before flight that blocks time markers, unless a
  // required time of arrival is active, as set below.
  planner_.PrimaryFPLN.dTakeOffTime = -1.0;
  EXPECT_EQ(Check(E_IDENT, Value::Text("1240")), FIELD_NOT_ALLOWED);
  planner_.PrimaryFPLN.lRtaActive = 1;
  EXPECT_EQ(Check(E_IDENT, Value::Text("1240")), FIELD_CHECK_PASSED);
}

// ---- latitude / longitude ----

TEST_F(EntryTest, LatLongPointIsNamedAndStoredThroughNewWaypoint) {
  Mode(1);
  // Both parts are needed before a name can be made: 2700 / 60 gives N45, and 210 / 60 = 3.5 is
  // cut to E003.
  EXPECT_EQ(drv_.Compound(drv_.WptEntry(), {{E_LAT, Value::Dbl(2700.0)},
                                            {E_LONG, Value::Dbl(210.0)}}),
            0);
  EXPECT_EQ(drv_.lastNewPage, FIELD_OPEN_NEW_WPT_LL);
  EXPECT_STREQ(Point().szIdent, "N45E003");
  EXPECT_STREQ(Point().szIcao, "00");
  EXPECT_EQ(Point().lClass, BDD_CLASS_WAYPOINT);
  EXPECT_DOUBLE_EQ(Point().dLong, 210.0);
  EXPECT_EQ(Rec().lNbStoredWpts, 1);
  EXPECT_EQ(Wpts().Pilot[0].lKind, WPT_KIND_LAT_LONG);
  // The index 2 * f picks side 0's descriptor of each New Waypoint field. Fields 5 and 6 are the
  // latitude and longitude.
  for (int32_t f : {5, 6, 3}) EXPECT_EQ(Rec().dfWpt[2 * f].lState, FIELD_VALUE) << f;
}

TEST_F(EntryTest, LongitudeCheckNamesByWholeDegrees) {
  struct Case {
    double lat, lng;
    const char* name;
  } cases[] = {{2700.0, 210.0, "N45E003"}, {-30.0, 210.0, "S00E003"}, {0.0, -0.5, "N00W000"},
               {-5400.0, -10800.0, "S90W180"}, {1e9, 1e9, "N99E999"}};
  for (const Case& c : cases) {
    // The latitude goes first because the longitude check builds the name from both and uses the
    // latitude left by this one.
    ASSERT_EQ(Check(E_LAT, Value::Dbl(c.lat)), FIELD_CHECK_PASSED);
    // A valid longitude is still held as unknown: that answer is what leads to the New Waypoint
    // page, which the unknown operation below opens.
    EXPECT_EQ(Check(E_LONG, Value::Dbl(c.lng)), FIELD_HOLD_UNKNOWN);
    EXPECT_STREQ(Wpts().Page[0].szWptIdent, c.name) << c.lat << " " << c.lng;
  }
  const Value lng = Value::Dbl(210.0);
  EXPECT_EQ(drv_.Op(drv_.WptEntry(), E_LONG, FIELD_OP_UNKNOWN, &lng), FIELD_OPEN_NEW_WPT_LL);
  // Not stored on this side: unnamed, found at once.
  Rec().lStoreWptEntry[0] = 0;
  EXPECT_EQ(Check(E_LONG, lng), FIELD_CHECK_PASSED);
  EXPECT_STREQ(Wpts().Page[0].szWptIdent, "");
}

// In flight, a latitude is accepted only when the revised element lies beyond the current leg. The
// pseudo waypoint at index 1 does not count as the TO point, so index 2 is the first one allowed,
// and index 9 is outside the plan.
TEST_F(EntryTest, LatitudeInFlightNotBeforeTheToPoint) {
  fakes_.steerer.lPhase = 5;
  FPLN& plan = planner_.PrimaryFPLN;
  mcdudrv::AddElement(plan, pt::kWaypoint, "XFROM", 2700.0, 300.0, 10.0);
  mcdudrv::AddElement(plan, pt::kPseudo, "(T/C)", 2710.0, 300.0, 30.0);
  mcdudrv::AddElement(plan, pt::kWaypoint, "XWA01", 2740.0, 300.0, 40.0);
  const Value lat = Value::Dbl(2720.0);
  for (auto [rev, result] : {std::pair{0, FIELD_NOT_ALLOWED_IN_NAV},
                             std::pair{1, FIELD_NOT_ALLOWED_IN_NAV},
                             std::pair{2, FIELD_CHECK_PASSED}, std::pair{9, FIELD_NOT_ALLOWED_IN_NAV}}) {
    planner_.lRevWpt = rev;
    EXPECT_EQ(Check(E_LAT, lat), result) << rev;
  }
  planner_.lRevWpt = 0;
  // With this lateral mode the restriction is lifted, even for a revision at the FROM element.
  fakes_.steerer.cLatMode = 3;
  EXPECT_EQ(Check(E_LAT, lat), FIELD_CHECK_PASSED);
}

// ---- places ----

TEST_F(EntryTest, PlaceBearingDistanceNamedPbd) {
  Mode(1);
  EXPECT_EQ(drv_.Compound(drv_.WptEntry(), {{E_PBD_PLACE, Value::Text("XOR")},
                                            {E_PBD_BRG, Value::Brg(0.0, 0)},
                                            {E_PBD_DIST, Value::Dbl(10.0)}}),
            0);
  EXPECT_STREQ(Point().szIdent, "PBD01");
  // Ten nautical miles due north are ten minutes of latitude, so XOR at 2701 gives 2711 and the
  // longitude does not change.
  EXPECT_NEAR(Point().dLat, 2711.0, 1e-6);
  EXPECT_NEAR(Point().dLong, 300.0, 1e-6);
  EXPECT_EQ(Rec().lWptClass[0], WPT_KIND_PBD);
  EXPECT_STREQ(Wpts().Page[0].szPbdPlace, "XOR");
  EXPECT_DOUBLE_EQ(Wpts().Entry[0].dEntryPbdDist, 10.0);
  EXPECT_STREQ(Wpts().Pilot[0].szIdent, "PBD01");
  EXPECT_NE(mcdudrv::DumpFields(drv_.WptEntry(), 0).find(" 4 e=0 s=8 f=23 0.0/0"),
            std::string::npos);
  // A magnetic bearing gets the variation at the place added.
  compute_.CalcMagVar = [](double, double) { return 90.0; };
  EXPECT_EQ(drv_.Compound(drv_.WptEntry(), {{E_PBD_PLACE, Value::Text("XOR")},
                                            {E_PBD_BRG, Value::Brg(0.0, 1)},
                                            {E_PBD_DIST, Value::Dbl(10.0)}}),
            0);
  EXPECT_STREQ(Point().szIdent, "PBD02");
  // Magnetic 0 plus a variation of 90 is true 90. Near 45 degrees north, 10 miles east span about
  // 10 / cos 45 = 14.1 minutes of longitude, hence the bound of 13.
  EXPECT_GT(Point().dLong, 300.0 + 13.0);  // east, not north
}

TEST_F(EntryTest, PlaceChecksByLength) {
  // The place of a bearing/distance entry may be a runway of seven characters, while the places of
  // an intersection take airports, navaids or waypoints of shorter length only.
  EXPECT_EQ(Check(E_PBD_PLACE, Value::Text("XAOR27R")), FIELD_CHECK_PASSED);  // a runway
  EXPECT_EQ(Check(E_PBD_PLACE, Value::Text("XLONGID1")), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Check(E_PBX_PLACE1, Value::Text("XAOR27R")), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Check(E_PBX_PLACE1, Value::Text("XNONE")), FIELD_NOT_IN_DATABASE);
  // Known values planted so that a duplicate, which is not resolved yet, can be seen to leave the
  // stored position alone.
  Wpts().Place1Pos = PlacePos{1.0, 2.0};
  EXPECT_EQ(Check(E_PBX_PLACE1, Value::Text("XWDUP")), FIELD_HOLD_DUPLICATE);
  EXPECT_DOUBLE_EQ(Wpts().Place1Pos.dLat, 1.0);  // left as it is
  EXPECT_EQ(Check(E_PBD_DIST, Value::Dbl(999.95)), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Check(E_PBD_BRG, Value::Brg(360.5)), FIELD_OUT_OF_RANGE);
  // A full circle is accepted and stored as 0, so later comparisons see one form of north.
  // Anything above 360 is refused.
  EXPECT_EQ(Check(E_PBD_BRG, Value::Brg(360.0)), FIELD_CHECK_PASSED);
  EXPECT_DOUBLE_EQ(Wpts().Entry[0].EntryPbdBrg.dDeg, 0.0);
  // Zero distance is a format error and not a range error, since the point would coincide with its
  // place.
  EXPECT_EQ(Check(E_PBD_DIST, Value::Dbl(0.0)), FIELD_FORMAT_ERROR);
}

TEST_F(EntryTest, IntersectionNamedPbx) {
  Mode(1);
  EXPECT_EQ(drv_.Compound(drv_.WptEntry(), {{E_PBX_PLACE1, Value::Text("XOR")},
                                            {E_PBX_BRG1, Value::Brg(90.0, 0)},
                                            {E_PBX_PLACE2, Value::Text("XVT")},
                                            {E_PBX_BRG2, Value::Brg(45.0, 0)}}),
            0);
  EXPECT_STREQ(Point().szIdent, "PBX01");
  EXPECT_EQ(Wpts().Pilot[0].lKind, WPT_KIND_PBX);
  // The point lies east of XOR, on a line that starts due east from latitude 2701. A great circle
  // leaving that way bends south of the parallel, so the latitude ends just below 2701.
  EXPECT_GT(Point().dLong, 300.0);
  EXPECT_GT(Point().dLat, 2680.0);
  EXPECT_LT(Point().dLat, 2701.0);
  // Equal bearings at the same reference, and lines that do not meet.
  EXPECT_EQ(Check(E_PBX_BRG2, Value::Brg(90.0, 0)), FIELD_FORMAT_ERROR);
  compute_.CalcBrgBrgXing = [](double, double, double, double, double, double, double*,
                               double*) -> int32_t { return COMPUTE_NO_XING; };
  EXPECT_EQ(drv_.Compound(drv_.WptEntry(), {{E_PBX_PLACE1, Value::Text("XOR")},
                                            {E_PBX_BRG1, Value::Brg(90.0, 0)},
                                            {E_PBX_PLACE2, Value::Text("XVT")},
                                            {E_PBX_BRG2, Value::Brg(45.0, 0)}}),
            FIELD_FORMAT_ERROR);
  // The failed crossing neither adds a stored waypoint nor replaces the point of the earlier
  // entry.
  EXPECT_EQ(Rec().lNbStoredWpts, 1);
  EXPECT_STREQ(Point().szIdent, "PBX01");
}

// ---- naming ----

TEST_F(EntryTest, FullTableGives16AndTheNameIsNotUsedUp) {
  Mode(1);
  // Leaves exactly one free row, which the first entry below takes.
  FillTable(kPilotWptMax - 1);
  const std::vector<mcdudrv::Part> pbd = {{E_PBD_PLACE, Value::Text("XOR")},
                                          {E_PBD_BRG, Value::Brg(90.0, 0)},
                                          {E_PBD_DIST, Value::Dbl(5.0)}};
  ASSERT_EQ(drv_.Compound(drv_.WptEntry(), pbd), 0);
  EXPECT_STREQ(Point().szIdent, "PBD01");
  EXPECT_EQ(drv_.Compound(drv_.WptEntry(), pbd), FIELD_LIST_FULL);
  EXPECT_STREQ(Point().szIdent, "PBD01");
  // The sequence number moves on only when a point is really stored. The refused entry leaves it
  // at 1, so once a row is freed the next name is PBD02 and not PBD03.
  EXPECT_EQ(Wpts().lPilotWptNameSeq, 1);
  Rec().lWptIdx[0] = 1;
  ASSERT_EQ(drv_.Clear(drv_.Wpt(), 4), 0);
  ASSERT_EQ(drv_.Compound(drv_.WptEntry(), pbd), 0);
  EXPECT_STREQ(Point().szIdent, "PBD02");
}

TEST_F(EntryTest, NamesStayWithinTheirField) {
  Mode(1);
  Wpts().lPilotWptNameSeq = 1234566;
  ASSERT_EQ(drv_.Compound(drv_.WptEntry(), {{E_PBD_PLACE, Value::Text("XOR")},
                                            {E_PBD_BRG, Value::Brg(90.0, 0)},
                                            {E_PBD_DIST, Value::Dbl(5.0)}}),
            0);
  // The counter reaches 1234567, but the name is cut to seven characters. The counter itself keeps
  // its full value.
  EXPECT_STREQ(Point().szIdent, "PBD1234");
  EXPECT_EQ(Wpts().lPilotWptNameSeq, 1234567);
}

// With storing switched off the point is still computed, but it takes no name, no table row and no
// sequence number.
TEST_F(EntryTest, PointsNotStoredOnThisSideStayUnnamed) {
  Rec().lStoreWptEntry[0] = 0;
  ASSERT_EQ(drv_.Compound(drv_.WptEntry(), {{E_PBD_PLACE, Value::Text("XOR")},
                                            {E_PBD_BRG, Value::Brg(90.0, 0)},
                                            {E_PBD_DIST, Value::Dbl(5.0)}}),
            0);
  EXPECT_STREQ(Point().szIdent, "");
  EXPECT_EQ(Rec().lNbStoredWpts, 0);
  EXPECT_EQ(Wpts().lPilotWptNameSeq, 0);
}

// ---- place/distance ----

class PdTest : public EntryTest {
 protected:
  void SetUp() override {
    EntryTest::SetUp();
    Mode(1);
    FPLN& plan = planner_.PrimaryFPLN;
    // XAOR -30-> XWA01 -20.4-> XWA02 -> (end)
    mcdudrv::AddElement(plan, pt::kOrigin, "XAOR", 2700.0, 300.0, 30.0, 0.0);
    mcdudrv::AddElement(plan, pt::kWaypoint, "XWA01", 2730.0, 300.0, 20.4, 0.0);
    mcdudrv::AddElement(plan, pt::kWaypoint, "XWA02", 2750.4, 300.0, 0.0, 0.0);
  }
  // The revision index names the plan element being revised. The place typed must be that element,
  // and the sign of the distance picks the leg before or after it.
  int32_t Pd(int32_t rev, const char* place, int32_t dist) {
    planner_.lRevWpt = rev;
    return drv_.Compound(drv_.WptEntry(), {{E_PD_PLACE, Value::Text(place)},
                                           {E_PD_DIST, Value::Int(dist)}});
  }
};

TEST_F(PdTest, BeforeThePlaceCountsFromThePreviousElement) {
  ASSERT_EQ(Pd(2, "XWA02", -5), 0);
  // Five miles before XWA02 on a leg of 20.4 leaves 15.4 from XWA01, kept as the whole number 15.
  // The point is then at 2730 + 15 = 2745, while the page keeps the -5 as typed.
  EXPECT_EQ(Wpts().Entry[0].lEntryPdDist, 15);
  EXPECT_EQ(Wpts().lPdEltIdx, 1);
  EXPECT_EQ(Point().lPdEltIdx, 1);
  EXPECT_STREQ(Point().szIdent, "PD01");
  EXPECT_EQ(Rec().lWptClass[0], WPT_KIND_PD);
  EXPECT_NEAR(Point().dLat, 2745.0, 1e-6);
  EXPECT_DOUBLE_EQ(Wpts().Page[0].dPdDist, -5.0);
  EXPECT_STREQ(Wpts().Pilot[0].szPdPlace, "XWA02");
  // 21 miles back would pass XWA01, since the leg is only 20.4 long.
  EXPECT_EQ(Pd(2, "XWA02", -21), FIELD_OUT_OF_RANGE);
}

TEST_F(PdTest, AfterThePlaceWithinItsLeg) {
  ASSERT_EQ(Pd(0, "XAOR", 12), 0);
  EXPECT_EQ(Point().lPdEltIdx, 0);
  EXPECT_NEAR(Point().dLat, 2712.0, 1e-6);
  // The full leg length is already too far: the point must fall short of the next element.
  EXPECT_EQ(Pd(0, "XAOR", 30), FIELD_OUT_OF_RANGE);
}

TEST_F(PdTest, WalksStayInsideThePlan) {
  EXPECT_EQ(Pd(0, "XAOR", -5), FIELD_OUT_OF_RANGE);  // nothing before element 0
  EXPECT_EQ(Pd(2, "XWA02", 5), FIELD_NOT_ALLOWED);   // nothing after the last one
  EXPECT_EQ(Pd(3, "XWA02", 5), FIELD_NOT_ALLOWED);   // revision outside the plan
  EXPECT_EQ(Pd(-1, "XWA02", 5), FIELD_NOT_ALLOWED);
  EXPECT_EQ(Pd(1, "XWA02", 5), FIELD_NOT_ALLOWED);   // not the revised element
  // Six characters fail the length test before the ident is compared with the revised element.
  EXPECT_EQ(Pd(1, "XWA01X", 5), FIELD_OUT_OF_RANGE);
  fakes_.mcdu[0].lCurFpln = 3;                        // the back-up plan
  EXPECT_EQ(Pd(1, "XWA01", 5), FIELD_NOT_ALLOWED);
  fakes_.mcdu[0].lCurFpln = 0;
  // Zero is refused by its form, as for a place/bearing/distance entry, though the place itself is
  // valid.
  EXPECT_EQ(Pd(1, "XWA01", 0), FIELD_FORMAT_ERROR);
  EXPECT_EQ(Rec().lNbStoredWpts, 0);
}

TEST_F(PdTest, ADiscontinuityOrAHoldAfterThePlace) {
  FPLN& plan = planner_.PrimaryFPLN;
  // A discontinuity touching the place leaves no leg to measure along, so both directions are
  // refused: after XWA01 and before XWA02.
  ASSERT_EQ(InsEleFpln(&plan.lNbL, plan.L, pt::kDisco, 2), 0);  // XWA01, DISCO, XWA02
  EXPECT_EQ(Pd(1, "XWA01", 5), FIELD_NOT_ALLOWED);
  EXPECT_EQ(Pd(3, "XWA02", -5), FIELD_NOT_ALLOWED);
  plan.L[2]->lType = pt::kHold;  // a hold at XWA01: measured from the element after it
  // The element after the hold now has a leg of 8 to XWA03, matching the latitudes 2750.4 and
  // 2758.4. Five miles fit in it and eight, the whole leg, do not.
  plan.L[3]->dLegDist = 8.0;
  mcdudrv::AddElement(plan, pt::kWaypoint, "XWA03", 2758.4, 300.0);
  EXPECT_EQ(Pd(1, "XWA01", 5), 0);
  EXPECT_EQ(Point().lPdEltIdx, 3);
  EXPECT_EQ(Pd(1, "XWA01", 8), FIELD_OUT_OF_RANGE);
}

TEST_F(PdTest, NewPdWptForAPlannerRevision) {
  // NewPdWpt takes its side from lSide rather than from an argument, so this has to be set before
  // the call.
  Rec().lSide = 1;
  EXPECT_EQ(Rec().NewPdWpt("XWA01", 7, 2737.0, 300.0), 0);
  EXPECT_STREQ(Point(1).szIdent, "PD01");
  EXPECT_STREQ(Wpts().Page[1].szPdPlace, "XWA01");
  EXPECT_DOUBLE_EQ(Wpts().Pilot[0].dPdDist, 7.0);
  EXPECT_EQ(Wpts().Pilot[0].lKind, WPT_KIND_PD);
  Rec().lSide = 0;
  // The row stored from side 1 counts too: one plus kPilotWptMax - 1 fills the table, which both
  // sides share.
  FillTable(kPilotWptMax - 1);
  EXPECT_EQ(Rec().NewPdWpt("XWA01", 7, 2737.0, 300.0), FIELD_LIST_FULL);
}

// ---- the unknown-ident detour, both sides ----

TEST_F(EntryTest, UnknownIdentIsDefinedOnNewWaypointStoredAndResumed) {
  drv_.SetSide(1);
  Mode(1, 1);
  // Plays the pilot on the New Waypoint page: it enters only the position, since the ident comes
  // from the entry that was interrupted. That entry then resumes by itself.
  drv_.defineNewWpt = [](mcdudrv::Driver& d) {
    return d.Compound(d.Wpt(), {{5, Value::Dbl(2710.0)}, {6, Value::Dbl(330.0)}});
  };
  ASSERT_EQ(drv_.Compound(drv_.WptEntry(), {{E_IDENT, Value::Text("XNEW1")}}), 0);
  EXPECT_EQ(drv_.lastNewPage, FIELD_OPEN_NEW_WPT);
  const BddWptEntry& w = Point(1);
  EXPECT_STREQ(w.szIdent, "XNEW1");
  EXPECT_STREQ(w.szIcao, "00");
  EXPECT_EQ(w.lClass, BDD_CLASS_WAYPOINT);
  EXPECT_DOUBLE_EQ(w.dLat, 2710.0);
  EXPECT_DOUBLE_EQ(w.dLong, 330.0);
  EXPECT_EQ(Rec().lNewEltComplete[1], 1);
  EXPECT_EQ(Rec().lWptIdx[1], 1);
  EXPECT_STREQ(Point(0).szIdent, "");  // the other side is untouched
  Rec().lSide = 0;
  // A search from side 0 finds the waypoint defined on side 1, under the region USER.
  ASSERT_EQ(SelWptIdent("XNEW1", "USER", -1), DB_OK);
  EXPECT_STREQ(Cur().Wpt[0].szIcao, "00");
  EXPECT_STREQ(Cur().Wpt[0].szRegion, "USER");
  // The calls the MCDU made, in order.
  std::string ops;
  for (const mcdudrv::Call& c : drv_.Calls()) ops += std::to_string(c.op) + " ";
  // The exact sequence is compared, so an extra, missing or reordered operation fails here even if
  // the resulting point is right.
  EXPECT_EQ(ops, "7 14 7 7 10 10 15 10 ");
}

TEST_F(EntryTest, ASideOutOfRangeWorksOnSideZeroWithATrace) {
  Rec().lSide = 7;
  // The handler gets a bare pointer, so the text sits in a buffer of the full value size instead
  // of a short literal.
  char area[mcdudrv::kValueArea] = "XOA";
  // Calls the handler directly, without the driver, so that the bad side number reaches it
  // unchanged.
  EXPECT_EQ(Rec().dfWptEntry[2 * E_IDENT].pHandler(FIELD_OP_CHECK, area), FIELD_CHECK_PASSED);
  EXPECT_STREQ(Point(0).szIdent, "XOA");
  EXPECT_NE(Errors().find("MCDU side 7 out of range"), std::string::npos) << Errors();
}

TEST_F(EntryTest, OperationsNotListedAreRefused) {
  const Value v = Value::Text("XOA");
  EXPECT_EQ(drv_.Op(drv_.WptEntry(), E_IDENT, FIELD_OP_CLEAR), FIELD_NOT_ALLOWED);
  // A text value for a bearing field is turned down by the driver with its own code, which differs
  // from the refusals given by the field handlers.
  EXPECT_EQ(drv_.Op(drv_.WptEntry(), E_PBD_BRG, FIELD_OP_ENTER, &v), mcdudrv::kBadValue);
  EXPECT_EQ(drv_.Op(drv_.WptEntry(), E_PD_PLACE, FIELD_OP_DUPLICATE, &v), FIELD_NOT_ALLOWED);
  EXPECT_EQ(drv_.Op(drv_.WptEntry(), E_LAT, FIELD_OP_CHECK), FIELD_NOT_ALLOWED);  // no value
}

}  // namespace
