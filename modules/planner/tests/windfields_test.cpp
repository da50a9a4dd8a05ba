// CLIMB WIND, DESCENT WIND and CRUISE WIND fields through the MCDU call
// driver: a wind line is a compound entry, every part checked, then all
// committed.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <vector>

#include "mcdudrv/driver.h"
#include "planner/predictions.h"
#include "planner/windfields.h"
#include "planner/winds.h"
#include "scenario_fixture.h"

// Wind lines compared and printed whole (inline: one definition however
// many test files compare them).
inline bool operator==(const WindLevel& a, const WindLevel& b) {
  // lState takes part in the comparison, so a cruise level with the right wind but marked
  // propagated instead of entered does not match.
  return a.lDir == b.lDir && a.lSpd == b.lSpd && a.lAlt == b.lAlt && a.lState == b.lState;
}
// GoogleTest finds this overload through the argument's own namespace, so it has to stand beside
// WindLevel and outside the unnamed namespace below.
inline void PrintTo(const WindLevel& w, std::ostream* os) {
  *os << "{" << w.lDir << ", " << w.lSpd << ", " << w.lAlt << ", " << w.lState << "}";
}

namespace {

using mcdudrv::Value;

// The three field ids that make up one wind line. The tables below fill it by position, so the
// order direction, speed, altitude must hold.
struct LineIds {
  PlannerField dir, spd, alt;
};
constexpr LineIds kClb[5] = {{PF_ClbWindDir1, PF_ClbWindSpd1, PF_ClbWindAlt1},
                             {PF_ClbWindDir2, PF_ClbWindSpd2, PF_ClbWindAlt2},
                             {PF_ClbWindDir3, PF_ClbWindSpd3, PF_ClbWindAlt3},
                             {PF_ClbWindDir4, PF_ClbWindSpd4, PF_ClbWindAlt4},
                             {PF_ClbWindDir5, PF_ClbWindSpd5, PF_ClbWindAlt5}};
constexpr LineIds kDes[6] = {{PF_DesWindDir1, PF_DesWindSpd1, PF_DesWindAlt1},
                             {PF_DesWindDir2, PF_DesWindSpd2, PF_DesWindAlt2},
                             {PF_DesWindDir3, PF_DesWindSpd3, PF_DesWindAlt3},
                             {PF_DesWindDir4, PF_DesWindSpd4, PF_DesWindAlt4},
                             {PF_DesWindDir5, PF_DesWindSpd5, PF_DesWindAlt5},
                             {PF_DesWindDir6, PF_DesWindSpd6, PF_DesWindAlt6}};
// Same shape as kDes, so AltnWindTest::Fill can take either table; the ids passed must belong to
// the plan being filled.
constexpr LineIds kSecDes[6] = {{PF_SecDesWindDir1, PF_SecDesWindSpd1, PF_SecDesWindAlt1},
                                {PF_SecDesWindDir2, PF_SecDesWindSpd2, PF_SecDesWindAlt2},
                                {PF_SecDesWindDir3, PF_SecDesWindSpd3, PF_SecDesWindAlt3},
                                {PF_SecDesWindDir4, PF_SecDesWindSpd4, PF_SecDesWindAlt4},
                                {PF_SecDesWindDir5, PF_SecDesWindSpd5, PF_SecDesWindAlt5},
                                {PF_SecDesWindDir6, PF_SecDesWindSpd6, PF_SecDesWindAlt6}};
// These ids name no waypoint. The entry goes to the one in rec().lRevWpt, which a test has to set
// first.
constexpr LineIds kCrz[4] = {{PF_CrzWindDir1, PF_CrzWindSpd1, PF_CrzWindAlt1},
                             {PF_CrzWindDir2, PF_CrzWindSpd2, PF_CrzWindAlt2},
                             {PF_CrzWindDir3, PF_CrzWindSpd3, PF_CrzWindAlt3},
                             {PF_CrzWindDir4, PF_CrzWindSpd4, PF_CrzWindAlt4}};


class WindFieldsTest : public ScenarioTest {
 protected:
  // The phase is set for each test because it decides what is accepted: in PHASE_DESCENT a descent
  // altitude is refused. A test that needs another phase changes it through steerer() afterwards.
  void SetUp() override {
    ScenarioTest::SetUp();
    rig_->Side(0);
    steerer().lPhase = PHASE_PREFLIGHT;
  }
  SSteerer& steerer() { return pxtest::FakeSteerer::Rec(); }
  DataField& df(PlannerField f) { return rec().Fields.df[f]; }
  mcdudrv::Driver& drv() { return rig_->Drv(); }
  mcdudrv::Table table() { return drv().Planner(); }
  // A wind line as the pilot types it: direction/speed/altitude, a part
  // left out when below -1000.
  int32_t Line(const LineIds& l, int32_t dir, int32_t spd, int32_t alt) {
    // A part left out is not sent at all, so the handlers see only what was typed: Line(l, kNo,
    // kNo, 30000) sends one part. The result is 0 when the line is accepted, otherwise the FIELD_
    // code of the refusal.
    std::vector<mcdudrv::Part> parts;
    if (dir > -1000) parts.push_back({l.dir, Value::Int(dir)});
    if (spd > -1000) parts.push_back({l.spd, Value::Int(spd)});
    if (alt > -1000) parts.push_back({l.alt, Value::Int(alt)});
    return drv().Compound(table(), parts);
  }
  int32_t Clear(PlannerField f) { return drv().Clear(table(), f); }

  // A cruise of nine waypoints (EQ060..EQ540) between a climb origin and a
  // descent destination.
  void Cruise() {
    // Works on the primary plan only; a test of the secondary plan has to build its own profile.
    // ASSERT_TRUE needs a function returning void, so the helper hands nothing back.
    FPLN& p = primary();
    ASSERT_TRUE(pxtest::BuildEq600(p));
    // Element 0 is climb, 1 to 9 are cruise and 10 onwards descent. The spreading tests depend on
    // these bounds: a value may reach L[9] but not L[10].
    for (int32_t i = 0; i < p.lNbL; ++i) p.L[i]->lLegWord = i == 0 ? PROF_CLIMB : (i < 10 ? PROF_CRUISE : PROF_DESCENT);
  }
};

// Must stay below the -1000 limit in Line, and well away from -1, which the plan stores for an
// empty part.
constexpr int32_t kNo = -2000;  // a part the entry leaves out

TEST_F(WindFieldsTest, DirectionNorthIsStoredAsZeroAndAboveIsRefused) {
  EXPECT_EQ(Line(kClb[0], 360, 20, 5000), 0);
  EXPECT_EQ(primary().ClbWind[0], (WindLevel{0, 20, 5000, 0}));
  EXPECT_EQ(df(PF_ClbWindDir1).lState, FIELD_VALUE);
  // Speed 30 and altitude 6000 are acceptable by themselves, yet neither replaces the 20 kt and
  // 5000 ft already stored: one refused part stops the whole line.
  EXPECT_EQ(Line(kClb[0], 361, 30, 6000), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(primary().ClbWind[0], (WindLevel{0, 20, 5000, 0}));
}

TEST_F(WindFieldsTest, AltitudeRangesByTable) {
  // stored is the altitude expected in the table afterwards. An accepted altitude up to 800 ft
  // becomes 0, 801 is kept as typed, and -1 means the refused entry wrote nothing.
  struct Case {
    const LineIds& line;
    int32_t alt;
    int32_t result;
    int32_t stored;
  } cases[] = {
      {kClb[0], 500, 0, 0},          // the ground
      {kClb[0], 800, 0, 0},          // GRND
      {kClb[0], 801, 0, 801},
      {kClb[0], 41000, 0, 41000},
      {kClb[0], 41001, FIELD_OUT_OF_RANGE, -1},
      {kClb[0], 0, FIELD_OUT_OF_RANGE, -1},
      {kDes[0], 500, 0, 0},
      {kDes[0], 41001, FIELD_OUT_OF_RANGE, -1},
  };
  for (const Case& c : cases) {
    // Both tables are emptied before each case; otherwise a refused altitude would show the value
    // left by the case before it instead of -1.
    primary().ClbWind[0] = primary().DesWind[0] = {-1, -1, -1, 0};
    const int32_t r = Line(c.line, 90, 10, c.alt);
    EXPECT_EQ(r, c.result) << c.alt;
    // The direction id tells which table the case typed into, so a case for another table needs
    // this choice extended.
    const WindLevel& w = c.line.dir == PF_ClbWindDir1 ? primary().ClbWind[0] : primary().DesWind[0];
    EXPECT_EQ(w.lAlt, c.stored) << c.alt;
  }
  Cruise();
  rec().lRevWpt = 2;
  // Cruise lines have no ground altitude: 900 ft is refused here, though a climb line takes
  // anything from 801 ft.
  EXPECT_EQ(Line(kCrz[0], 90, 10, 900), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Line(kCrz[0], 90, 10, 41001), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(primary().L[2]->Wind[0].lAlt, -1);
}

TEST_F(WindFieldsTest, ClimbEntryIsPlacedInAltitudeOrder) {
  ASSERT_EQ(Line(kClb[0], 270, 30, 5000), 0);
  ASSERT_EQ(Line(kClb[1], 280, 40, 20000), 0);
  // 10000 ft entered on line 4 goes between them; the 20000-ft line moves down
  ASSERT_EQ(Line(kClb[3], 300, 50, 10000), 0);
  const FPLN& p = primary();
  EXPECT_EQ(p.ClbWind[0], (WindLevel{270, 30, 5000, 0}));
  EXPECT_EQ(p.ClbWind[1], (WindLevel{300, 50, 10000, 0}));
  EXPECT_EQ(p.ClbWind[2], (WindLevel{280, 40, 20000, 0}));
  EXPECT_EQ(p.ClbWind[3].lAlt, -1);
  // the moved line's descriptors went with it
  EXPECT_EQ(df(PF_ClbWindAlt3).lState, FIELD_VALUE);
  EXPECT_EQ(df(PF_ClbWindDir4).lState, FIELD_BRACKETS);
  // an altitude another line holds replaces that line; the edited one stays
  ASSERT_EQ(Line(kClb[0], 10, 5, 20000), 0);
  EXPECT_EQ(p.ClbWind[0], (WindLevel{270, 30, 5000, 0}));
  EXPECT_EQ(p.ClbWind[2], (WindLevel{10, 5, 20000, 0}));
  // an altitude alone moves the line with its wind
  ASSERT_EQ(Line(kClb[0], kNo, kNo, 30000), 0);
  // Only the altitude is sent, so 270/30 has to come from the stored line. Raised from 5000 to
  // 30000 ft it passes the other two, which each move up one place.
  EXPECT_EQ(p.ClbWind[0], (WindLevel{300, 50, 10000, 0}));
  EXPECT_EQ(p.ClbWind[1], (WindLevel{10, 5, 20000, 0}));
  EXPECT_EQ(p.ClbWind[2], (WindLevel{270, 30, 30000, 0}));
}

TEST_F(WindFieldsTest, ClimbClearMovesTheLaterLinesUp) {
  EXPECT_EQ(Clear(PF_ClbWindDir1), FIELD_NOT_ALLOWED);  // no direction set
  ASSERT_EQ(Line(kClb[0], 270, 30, 5000), 0);
  ASSERT_EQ(Line(kClb[1], 280, 40, 20000), 0);
  // A successful CLR answers FIELD_REDRAW_PAGE, where a line typed through Line answers 0.
  EXPECT_EQ(Clear(PF_ClbWindDir1), FIELD_REDRAW_PAGE);
  EXPECT_EQ(primary().ClbWind[0], (WindLevel{280, 40, 20000, 0}));
  // An emptied line goes back to -1 in each part, not 0, since 0 is a real direction (north) and a
  // real altitude (the ground).
  EXPECT_EQ(primary().ClbWind[1], (WindLevel{-1, -1, -1, 0}));
  EXPECT_EQ(df(PF_ClbWindDir2).lState, FIELD_BRACKETS);
  EXPECT_EQ(df(PF_ClbWindDir1).lState, FIELD_VALUE);
}

TEST_F(WindFieldsTest, DescentAltitudeInDescentIsRefusedAndStoresNothing) {
  steerer().lPhase = PHASE_DESCENT;
  // Only the altitude is barred in this phase, but direction and speed are refused along with it
  // because the line is one entry.
  EXPECT_EQ(Line(kDes[0], 270, 20, 10000), FIELD_NOT_ALLOWED);
  EXPECT_EQ(primary().DesWind[0], (WindLevel{-1, -1, -1, 0}));
  EXPECT_EQ(df(PF_DesWindDir1).lState, FIELD_BRACKETS);
  // the wind alone is still taken
  EXPECT_EQ(Line(kDes[0], 270, 20, kNo), 0);
  EXPECT_EQ(primary().DesWind[0].lDir, 270);
}

TEST_F(WindFieldsTest, GroundLineGivesThePerfApprWindMagnetic) {
  primary().dDestMagVar = 10.0;
  // 800 ft makes this the ground line, whose wind is copied to PERF APPR with the variation taken
  // off: 270 - 10 = 260. The speed is copied unchanged.
  ASSERT_EQ(Line(kDes[0], 270, 20, 800), 0);
  EXPECT_EQ(primary().lApprWindDir, 260);
  EXPECT_EQ(primary().lApprWindSpd, 20);
  EXPECT_EQ(df(PF_PerfApproachWindDir).lState, FIELD_VALUE);
  // a variation past the direction wraps: 5 - 10 = 355
  ASSERT_EQ(Line(kDes[0], 5, 20, 800), 0);
  EXPECT_EQ(primary().lApprWindDir, 355);
  // CLR of the ground line brackets the PERF APPR wind
  EXPECT_EQ(Clear(PF_DesWindDir1), FIELD_REDRAW_PAGE);
  // The cleared direction is 0, which could also be read as north; the bracketed descriptors are
  // what mark the wind as not entered.
  EXPECT_EQ(primary().lApprWindDir, 0);
  EXPECT_EQ(df(PF_PerfApproachWindSpd).lState, FIELD_BRACKETS);
}

TEST_F(WindFieldsTest, GroundAltitudeAloneLeavesThePerfApprWind) {
  primary().dDestMagVar = 10.0;
  // Marker values that the entry could not produce, so any write to the approach wind would show.
  primary().lApprWindDir = 123;
  primary().lApprWindSpd = 7;
  ASSERT_EQ(Line(kDes[0], kNo, kNo, 800), 0);
  EXPECT_EQ(primary().DesWind[0], (WindLevel{-1, -1, 0, 0}));
  EXPECT_EQ(primary().lApprWindDir, 123);
  EXPECT_EQ(primary().lApprWindSpd, 7);
}

// Descent lines 1 and 2 in use, line 3 empty, the alternate's line in line 4.
class AltnWindTest : public WindFieldsTest {
 protected:
  // Writes the plan directly, without the field handlers, so the descriptor states have to be set
  // here to agree with the lines.
  void Fill(FPLN& p, const LineIds (&ids)[6]) {
    std::snprintf(p.szAltn, sizeof p.szAltn, "XADU");
    p.DesWind[0] = {270, 30, 30000, 0};
    p.DesWind[1] = {260, 20, 20000, 0};
    p.DesWind[3] = {250, 40, 31000, 0};
    for (int32_t i : {0, 1, 3})
      for (PlannerField f : {ids[i].dir, ids[i].spd, ids[i].alt}) df(f).lState = FIELD_VALUE;
    // Has to follow the loop, which gives this altitude FIELD_VALUE like the others. Green marks
    // the alternate's altitude.
    df(ids[3].alt).lState = FIELD_GREEN;
    // Counted from 0, so 3 is the fourth line, the one filled with 250/40 at 31000.
    p.lDesAltnLine = 3;
  }
};

TEST_F(AltnWindTest, EntryOnTheFreeLineMovesTheAlternatesLineDown) {
  FPLN& p = primary();
  Fill(p, kDes);
  ASSERT_EQ(Line(kDes[2], 240, 10, 10000), 0);
  EXPECT_EQ(p.lDesAltnLine, 4);
  EXPECT_EQ(p.DesWind[2], (WindLevel{240, 10, 10000, 0}));
  // The alternate's line moves from index 3 to 4 and leaves an empty line behind it, so a free
  // line again separates it from the ordinary ones.
  EXPECT_EQ(p.DesWind[3], (WindLevel{-1, -1, -1, 0}));
  EXPECT_EQ(p.DesWind[4], (WindLevel{250, 40, 31000, 0}));
  EXPECT_EQ(df(PF_DesWindAlt5).lState, FIELD_GREEN);
  // The green state has to travel with the line; left behind, it would mark the new free line as
  // the alternate's.
  EXPECT_NE(df(PF_DesWindAlt4).lState, FIELD_GREEN);

  // CLR of the alternate's wind: altitude kept, no alternate line any more
  EXPECT_EQ(Clear(PF_DesWindDir5), FIELD_REDRAW_PAGE);
  EXPECT_EQ(p.DesWind[4], (WindLevel{-1, -1, 31000, 0}));
  EXPECT_EQ(p.lDesAltnLine, -1);
  EXPECT_EQ(df(PF_DesWindAlt5).lState, FIELD_GREEN);
}

TEST_F(AltnWindTest, ClearOfALineBeforeTheAlternatesLeavesItInPlace) {
  FPLN& p = primary();
  Fill(p, kDes);
  EXPECT_EQ(Clear(PF_DesWindDir1), FIELD_REDRAW_PAGE);
  EXPECT_EQ(p.DesWind[0], (WindLevel{260, 20, 20000, 0}));
  EXPECT_EQ(p.DesWind[1], (WindLevel{-1, -1, -1, 0}));
  EXPECT_EQ(p.DesWind[3], (WindLevel{250, 40, 31000, 0}));
  EXPECT_EQ(df(PF_DesWindAlt4).lState, FIELD_GREEN);
  EXPECT_EQ(p.lDesAltnLine, 3);
}

TEST_F(AltnWindTest, AlternatesLineTakesItsEntryInPlace) {
  // the MCDU refuses this altitude itself; the handler's rule stands alone
  FPLN& p = primary();
  Fill(p, kDes);
  int32_t alt = 25000;
  // The check pass must leave the table alone; only the commit writes. 25000 ft lies between the
  // 30000 and 20000 ft lines, so ordinary ordering would move this line, but it stays at index 3
  // and keeps its 250/40 wind.
  EXPECT_EQ(OnWindAlt(FIELD_OP_CHECK, &alt, 3, planner::kWindDes), FIELD_CHECK_PASSED);
  EXPECT_EQ(p.DesWind[3], (WindLevel{250, 40, 31000, 0}));
  EXPECT_EQ(OnWindAlt(FIELD_OP_COMMIT, &alt, 3, planner::kWindDes), FIELD_REDRAW_PAGE);
  EXPECT_EQ(p.DesWind[3], (WindLevel{250, 40, 25000, 0}));
  EXPECT_EQ(df(PF_DesWindAlt4).lState, FIELD_GREEN);
}

TEST_F(AltnWindTest, SecondaryTwinKeepsItsAlternateLineWord) {
  FPLN& s = rec().SecondaryFPLN;
  Fill(s, kSecDes);
  s.lDesAltnLine = 3;
  ASSERT_EQ(Line(kSecDes[2], 240, 10, 10000), 0);
  EXPECT_EQ(s.DesWind[4], (WindLevel{250, 40, 31000, 0}));
  EXPECT_EQ(df(PF_SecDesWindAlt5).lState, FIELD_GREEN);
  // Unlike the primary, where the word follows the line to 4 and becomes -1 on CLR, the
  // secondary's word stays 3 through both steps. The line's wind and descriptors still move and
  // clear as in the primary.
  EXPECT_EQ(s.lDesAltnLine, 3);
  EXPECT_EQ(Clear(PF_SecDesWindDir5), FIELD_REDRAW_PAGE);
  EXPECT_EQ(s.DesWind[4], (WindLevel{-1, -1, 31000, 0}));
  EXPECT_EQ(s.lDesAltnLine, 3);
  EXPECT_EQ(df(PF_SecDesWindDir5).lState, FIELD_BRACKETS);
  EXPECT_EQ(df(PF_SecDesWindSpd5).lState, FIELD_BRACKETS);
  // the primary's tables are untouched
  EXPECT_EQ(primary().DesWind[4], (WindLevel{-1, -1, -1, 0}));
}

TEST_F(WindFieldsTest, CruiseLevelSpreadsAndOnlyTheEnteredOneClears) {
  Cruise();
  FPLN& p = primary();
  rec().lRevWpt = 2;
  ASSERT_EQ(Line(kCrz[0], 270, 50, 35000), 0);
  EXPECT_EQ(p.L[2]->Wind[0], (WindLevel{270, 50, 35000, planner::LVL_ENTERED}));
  // Waypoint 5 received its level by copy from waypoint 2. The state is what tells the two apart,
  // and CLR goes by it.
  EXPECT_EQ(p.L[5]->Wind[0], (WindLevel{270, 50, 35000, planner::LVL_PROPAGATED}));
  EXPECT_EQ(rec().Fields.Pages.Plan[0].CrzWindShown[0], (WindLevel{270, 50, 35000, planner::LVL_ENTERED}));
  EXPECT_EQ(p.lTripWindMode, 0);
  // a propagated level cannot be cleared where it was only copied
  rec().lRevWpt = 5;
  EXPECT_EQ(Clear(PF_CrzWindDir1), FIELD_NOT_ALLOWED);
  EXPECT_EQ(p.L[5]->Wind[0], (WindLevel{270, 50, 35000, planner::LVL_PROPAGATED}));
  // a revised index outside the plan
  rec().lRevWpt = 4000;
  EXPECT_EQ(Line(kCrz[0], 270, 50, 35000), FIELD_NOT_ALLOWED);
  EXPECT_EQ(Clear(PF_CrzWindDir1), FIELD_NOT_ALLOWED);
  rec().lRevWpt = -7;
  const Value v5 = Value::Int(5);
  EXPECT_EQ(drv().Op(table(), PF_CrzWindSat, FIELD_OP_ENTER, &v5), FIELD_NOT_ALLOWED);
}

TEST_F(WindFieldsTest, CruiseLevelsKeepDescendingOrderAndAnAltitudeAloneHasNoWind) {
  Cruise();
  FPLN& p = primary();
  rec().lRevWpt = 2;
  ASSERT_EQ(Line(kCrz[0], 270, 50, 30000), 0);
  ASSERT_EQ(Line(kCrz[1], 280, 60, 39000), 0);
  EXPECT_EQ(p.L[2]->Wind[0], (WindLevel{280, 60, 39000, planner::LVL_ENTERED}));
  EXPECT_EQ(p.L[2]->Wind[1], (WindLevel{270, 50, 30000, planner::LVL_ENTERED}));
  ASSERT_EQ(Line(kCrz[2], kNo, kNo, 35000), 0);
  EXPECT_EQ(p.L[2]->Wind[1], (WindLevel{-1, -1, 35000, planner::LVL_ENTERED}));
  EXPECT_EQ(p.L[2]->Wind[2], (WindLevel{270, 50, 30000, planner::LVL_ENTERED}));
}

TEST_F(WindFieldsTest, SecondaryCruiseWindWorksOnTheSecondaryPlan) {
  FPLN& s = rec().SecondaryFPLN;
  ASSERT_TRUE(pxtest::BuildEq600(s));
  for (int32_t i = 0; i < s.lNbL; ++i) s.L[i]->lLegWord = i == 0 ? PROF_CLIMB : (i < 10 ? PROF_CRUISE : PROF_DESCENT);
  rec().lRevWpt = 3;
  ASSERT_EQ(Line({PF_SecCrzWindDir1, PF_SecCrzWindSpd1, PF_SecCrzWindAlt1}, 90, 15, 33000), 0);
  EXPECT_EQ(s.L[3]->Wind[0], (WindLevel{90, 15, 33000, planner::LVL_ENTERED}));
  EXPECT_EQ(s.L[4]->Wind[0], (WindLevel{90, 15, 33000, planner::LVL_PROPAGATED}));
  // Plan[1] holds the secondary's shown winds; the primary's are in Plan[0].
  EXPECT_EQ(rec().Fields.Pages.Plan[1].CrzWindShown[0].lAlt, 33000);
  for (int32_t i = 0; i < primary().lNbL; ++i) EXPECT_NE(primary().L[i]->Wind[0].lAlt, 33000) << i;
}

TEST_F(WindFieldsTest, SatSpreadsToTheNextEnteredOneAndClearsFromTheFirst) {
  Cruise();
  FPLN& p = primary();
  const Value v10 = Value::Int(10), vm5 = Value::Int(-5), v100 = Value::Int(100);
  rec().lRevWpt = 1;
  EXPECT_EQ(drv().Op(table(), PF_CrzWindSat, FIELD_OP_ENTER, &v100), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(p.L[1]->lSatState, 0);
  ASSERT_EQ(drv().Op(table(), PF_CrzWindSat, FIELD_OP_ENTER, &v10), 0);
  rec().lRevWpt = 4;
  ASSERT_EQ(drv().Op(table(), PF_CrzWindSat, FIELD_OP_ENTER, &vm5), 0);
  // The 10 entered at waypoint 1 spreads through 2 and 3 and stops at 4, where -5 was entered; -5
  // then runs on to 9, the last cruise waypoint.
  EXPECT_EQ(p.L[3]->lSat, 10);
  EXPECT_EQ(p.L[3]->lSatState, planner::LVL_PROPAGATED);
  EXPECT_EQ(p.L[4]->lSatState, planner::LVL_ENTERED);
  EXPECT_EQ(p.L[9]->lSat, -5);
  EXPECT_EQ(p.L[10]->lSatState, 0);  // the destination is past the cruise
  // CLR at the later one: the earlier SAT takes over
  EXPECT_EQ(drv().Clear(table(), PF_CrzWindSat), FIELD_REDRAW_PAGE);
  EXPECT_EQ(p.L[4]->lSat, 10);
  EXPECT_EQ(p.L[9]->lSat, 10);
  EXPECT_EQ(p.L[4]->lSatState, planner::LVL_PROPAGATED);
  // After the first CLR waypoint 4 holds only a copy of the SAT from waypoint 1, so a second CLR
  // there is refused.
  EXPECT_EQ(drv().Clear(table(), PF_CrzWindSat), FIELD_NOT_ALLOWED);
  // CLR at the first cruise waypoint clears every SAT of the cruise
  rec().lRevWpt = 1;
  EXPECT_EQ(drv().Clear(table(), PF_CrzWindSat), FIELD_REDRAW_PAGE);
  for (int32_t i = 1; i <= 9; ++i) EXPECT_EQ(p.L[i]->lSatState, 0) << i;
}

}  // namespace
