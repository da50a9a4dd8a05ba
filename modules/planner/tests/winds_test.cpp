// The winds each element of a hand-built plan gets, and the spreading of
// cruise levels, with a COMPUTE whose CalcWindDir answers
// dir1 + (dir2 - dir1) x f and records each call.
#include <cmath>
#include <initializer_list>
#include <vector>

#include "fixture.h"
#include "planner/predictions.h"
#include "planner/winds.h"

namespace pt = planner_traits;

namespace {

// The arguments of one CalcWindDir call: the two directions and the fraction of the way between
// them.
struct DirCall {
  double d1, d2, f;
};

// Gives each test an empty primary plan with its own COMPUTE and STEERER records behind the
// planner's context. A test appends elements in flight order with Put, closes the plan with
// Markers, runs one of the wind functions and reads the winds back from the elements.
class WindsTest : public PlannerTest {
 protected:
  // The lambda set as CalcWindDir captures nothing and so cannot reach the fixture; the calls go
  // to a static list instead. It outlives a test, which is why SetUp clears it.
  static std::vector<DirCall>& Calls() {
    static std::vector<DirCall> v;
    return v;
  }
  void SetUp() override {
    PlannerTest::SetUp();
    Calls().clear();
    compute_ = SCompute{};
    compute_.CalcWindDir = [](double a, double b, double f) {
      Calls().push_back({a, b, f});
      // A straight line without a turn through north, so the expected directions are plain
      // arithmetic: 300 to 340 at 0.25 is 310.
      return a + (b - a) * f;
    };
    steerer_ = SSteerer{};
    steerer_.lPhase = PHASE_CRUISE;
    planner::Ctx().pCompute = &compute_;
    planner::Ctx().pSteerer = &steerer_;
    Empty(primary());
  }
  void TearDown() override {
    // The context points into this fixture's members, so the pointers are taken back before those
    // members are destroyed.
    planner::Ctx().pCompute = nullptr;
    planner::Ctx().pSteerer = nullptr;
    PlannerTest::TearDown();
  }

  // Appends an element of a type at an altitude, in a profile part, with a
  // wind of 7/7 that shows whether it was written.
  static EleFpln* Put(int32_t lType, double dAlt, int32_t lProf, double dLegDist = 10.0) {
    EleFpln* e = Add(primary(), lType, lType == pt::kPseudo ? "(S/C)" : "W", 0.0, 0.0);
    e->dPredAlt = dAlt;
    e->lLegWord = lProf;
    e->dLegDist = dLegDist;
    e->lWindDir = e->lWindSpd = 7;
    return e;
  }
  // Two elements that close the plan behind the destination. Called after the last Put, it leaves
  // them at lNbL - 2 and lNbL - 1.
  static void Markers() {
    Put(pt::kEndFpln, 0.0, PROF_DESCENT);
    Put(pt::kNoAltn, 0.0, PROF_DESCENT);
  }
  // Writes from slot 0 on and leaves the slots after the list as they were, so an empty list
  // changes nothing.
  static void Levels(EleFpln* e, std::initializer_list<WindLevel> l) {
    int32_t k = 0;
    for (const WindLevel& w : l) e->Wind[k++] = w;
  }

  SCompute compute_;
  SSteerer steerer_;
};

TEST_F(WindsTest, TripWindScalesWithAltitudeUpTo20000Ft) {
  FPLN& p = primary();
  p.lTripWindMode = 1;
  // The sign does not reach the element: the speed is the size of the trip wind times altitude /
  // 20000, at most the whole of it. At 10000 ft, 40 x 0.5 gives 20; at 35000 ft it stays 40.
  p.dTripWind = -40.0;
  EleFpln* o = Put(pt::kOrigin, 0.0, PROF_CLIMB);
  EleFpln* a = Put(pt::kWaypoint, 10000.0, PROF_CLIMB);
  EleFpln* h = Put(pt::kHold, 15000.0, PROF_CLIMB);
  EleFpln* b = Put(pt::kWaypoint, 20000.0, PROF_CRUISE);
  EleFpln* c = Put(pt::kWaypoint, 35000.0, PROF_CRUISE);
  EleFpln* s = Put(pt::kPseudo, 12345.0, PROF_DESCENT);  // 0.617 of it: 24.69 kt
  EleFpln* d = Put(pt::kDest, 0.0, PROF_DESCENT);
  Markers();
  ApplyWinds(&p);
  EXPECT_EQ(o->lWindSpd, 0);
  EXPECT_EQ(a->lWindSpd, 20);
  EXPECT_EQ(b->lWindSpd, 40);
  EXPECT_EQ(c->lWindSpd, 40);
  EXPECT_EQ(s->lWindSpd, 24);
  for (const EleFpln* e : {o, a, b, c, s}) EXPECT_EQ(e->lWindDir, 7);
  EXPECT_EQ(h->lWindSpd, 7);  // holds, the destination and markers untouched
  EXPECT_EQ(d->lWindSpd, 7);
  EXPECT_EQ(p.L[p.lNbL - 2]->lWindSpd, 7);
  // A trip wind has no direction to work out, so the elements keep theirs and COMPUTE is not
  // asked.
  EXPECT_TRUE(Calls().empty());
}

TEST_F(WindsTest, ClimbTableRules) {
  // One climb table with the altitude of the element and the wind it must get. Between lines both
  // values are interpolated: 12500 ft is a quarter of the way from 10000 to 20000, so 310/50.
  // Under the first line they scale from 0/0 at the ground: 5000 of 10000 ft gives 150/20. Above
  // the last line its wind holds.
  struct Case {
    const char* szName;
    std::vector<WindLevel> lines;
    double dAlt;
    int32_t lDir, lSpd;
  } cases[] = {
      {"no line", {}, 5000.0, 0, 0},
      {"below the only line", {{300, 40, 10000, 0}}, 5000.0, 150, 20},
      {"above the only line", {{300, 40, 10000, 0}}, 15000.0, 300, 40},
      {"at the only line", {{300, 40, 10000, 0}}, 10000.0, 300, 40},
      {"between two lines", {{300, 40, 10000, 0}, {340, 80, 20000, 0}}, 12500.0, 310, 50},
      {"at the top of two lines", {{300, 40, 10000, 0}, {340, 80, 20000, 0}}, 20000.0, 340, 80},
      {"above five lines", {{10, 5, 1000, 0}, {20, 6, 2000, 0}, {30, 7, 3000, 0}, {40, 8, 4000, 0},
                            {50, 9, 5000, 0}}, 9000.0, 50, 9},
      // a first line at the ground: no division by its 0 ft
      {"below a ground line", {{200, 10, 0, 0}, {220, 30, 5000, 0}}, -300.0, 200, 10},
  };
  // In the take-off phase the table also reaches the element at index 0, which lets a plan of one
  // origin do for each case.
  steerer_.lPhase = PHASE_TAKE_OFF;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    FPLN& p = primary();
    Empty(p);
    // An altitude of -1 marks a line as empty, so the table ends where the case's lines end.
    for (WindLevel& w : p.ClbWind) w = {-1, -1, -1, 0};
    for (size_t k = 0; k < c.lines.size(); ++k) p.ClbWind[k] = c.lines[k];
    EleFpln* e = Put(pt::kOrigin, c.dAlt, PROF_CLIMB);
    Markers();
    ApplyClbWinds(&p);
    EXPECT_EQ(e->lWindDir, c.lDir);
    EXPECT_EQ(e->lWindSpd, c.lSpd);
  }
}

TEST_F(WindsTest, BelowTheFirstClimbLineTheDirectionTurnsFromNorth) {
  FPLN& p = primary();
  p.ClbWind[0] = {300, 40, 10000, 0};
  steerer_.lPhase = PHASE_CLIMB;  // from the element after the FROM
  EleFpln* from = Put(pt::kOrigin, 0.0, PROF_CLIMB);
  EleFpln* e = Put(pt::kWaypoint, 5000.0, PROF_CLIMB);
  Put(pt::kWaypoint, 35000.0, PROF_CRUISE)->Wind[0] = {90, 10, 35000, 2};
  Markers();
  ApplyClbWinds(&p);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].d1, 0.0);
  EXPECT_EQ(Calls()[0].d2, 300.0);
  // 5000 ft is half of the first line's 10000, and the turn starts from 0 degrees, the same
  // fraction that takes the speed from 0 to 20.
  EXPECT_EQ(Calls()[0].f, 0.5);
  EXPECT_EQ(e->lWindSpd, 20);
  EXPECT_EQ(from->lWindSpd, 7);
  EXPECT_EQ(p.L[2]->lWindSpd, 7);  // the cruise is not the climb's
}

// Descent elements between the last cruise element and the destination.
TEST_F(WindsTest, DescentTableRules) {
  // The sixth line has a wind far from the others, so any use of it would show. The fifth is the
  // last one that counts: at 8000 ft its 20 kt become 20 x 8000 / 10000 = 16, with the direction
  // kept at 230.
  const std::vector<WindLevel> six = {{270, 60, 30000, 0}, {260, 50, 25000, 0}, {250, 40, 20000, 0},
                                      {240, 30, 15000, 0}, {230, 20, 10000, 0}, {100, 99, 5000, 1}};
  // One descent table with the destination elevation, the element's altitude and the wind
  // expected. For a last line from 000 the divisor depends on the altitude: 1500 ft, above the
  // elevation of 500, gives 20 x 1500 / 3000 = 10, while 250 ft, below it, gives 20 x 250 / 500 =
  // 10.
  struct Case {
    const char* szName;
    std::vector<WindLevel> lines;
    int32_t lDestElev;
    double dAlt;
    int32_t lDir, lSpd;
  } cases[] = {
      {"above the first line", six, 440, 35000.0, 270, 60},
      {"between lines", six, 440, 27500.0, 265, 55},
      {"below the fifth line, not the sixth's", six, 440, 8000.0, 230, 16},
      {"far below the fifth line", six, 440, 4000.0, 230, 8},
      {"one line", {{250, 30, 20000, 0}}, 440, 25000.0, 250, 30},
      // the last line from 000: scaled from its altitude down to X = lDestElev
      {"from 000 above the elevation", {{270, 40, 10000, 0}, {0, 20, 3000, 0}}, 500, 1500.0, 0, 10},
      {"from 000, no elevation", {{270, 40, 10000, 0}, {0, 20, 3000, 0}}, -1, 1500.0, 0, 10},
      {"from 000 at the elevation", {{270, 40, 10000, 0}, {0, 20, 3000, 0}}, 500, 250.0, 0, 10},
      // divisors of 0 ft or less: the line's own wind
      {"ground line last", {{270, 40, 10000, 0}, {180, 15, 0, 0}}, 440, 0.0, 180, 15},
      {"from 000, elevation 0", {{270, 40, 10000, 0}, {0, 12, 3000, 0}}, 0, 0.0, 0, 12},
      {"from 000, no elevation, below the sea", {{270, 40, 10000, 0}, {0, 12, 3000, 0}}, -1, -20.0, 0, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    FPLN& p = primary();
    Empty(p);
    for (WindLevel& w : p.DesWind) w = {-1, -1, -1, 0};
    for (size_t k = 0; k < c.lines.size(); ++k) p.DesWind[k] = c.lines[k];
    p.lDestElev = c.lDestElev;
    // The descent starts behind the last cruise element, so the plan needs one; its 7 must survive
    // the call.
    Put(pt::kWaypoint, 35000.0, PROF_CRUISE);
    EleFpln* e = Put(pt::kWaypoint, c.dAlt, PROF_DESCENT);
    Put(pt::kDest, 0.0, PROF_DESCENT);
    Markers();
    ApplyDesWinds(&p);
    EXPECT_EQ(e->lWindDir, c.lDir);
    EXPECT_EQ(e->lWindSpd, c.lSpd);
    EXPECT_EQ(p.L[0]->lWindSpd, 7);
  }
}

TEST_F(WindsTest, WithoutDescentLinesTheLastCruiseWindScalesDown) {
  FPLN& p = primary();
  // 35000 ft is the altitude the last cruise wind scales down from: 17500 ft keeps half of the 40
  // kt. The destination at 440 ft would get 0.5 kt, cut to 0, but still takes the direction.
  p.lCrzFl = 350;
  Put(pt::kOrigin, 0.0, PROF_CLIMB);
  Put(pt::kWaypoint, 35000.0, PROF_CRUISE)->Wind[0] = {300, 40, 35000, 2};
  EleFpln* e = Put(pt::kWaypoint, 17500.0, PROF_DESCENT);
  EleFpln* h = Put(pt::kHold, 10000.0, PROF_DESCENT);
  EleFpln* d = Put(pt::kDest, 440.0, PROF_DESCENT);
  Markers();
  ApplyWinds(&p);
  EXPECT_EQ(p.lLastCrzWindSpd, 40);
  EXPECT_EQ(p.lLastCrzWindDir, 300);
  EXPECT_EQ(e->lWindSpd, 20);
  EXPECT_EQ(e->lWindDir, 300);
  EXPECT_EQ(d->lWindSpd, 0);
  EXPECT_EQ(d->lWindDir, 300);
  EXPECT_EQ(h->lWindSpd, 7);
}

TEST_F(WindsTest, CruiseLevelRules) {
  const WindLevel fl350 = {300, 80, 35000, 2}, fl310 = {260, 40, 31000, 2};
  // The levels of one cruise waypoint, highest first, and the wind expected at its altitude. A
  // level whose wind is -1 is passed over: with FL310 emptied, 27500 ft lies halfway between FL350
  // and 20000 ft and gets 250/50. Below the lowest level the wind scales from 0/0: 15500 of 31000
  // ft gives 130/20.
  struct Case {
    const char* szName;
    std::vector<WindLevel> levels;
    double dAlt;
    int32_t lDir, lSpd;
  } cases[] = {
      {"between FL350 and FL310", {fl350, fl310}, 33000.0, 280, 60},
      {"at FL350", {fl350, fl310}, 35000.0, 300, 80},
      {"at FL310", {fl350, fl310}, 31000.0, 260, 40},
      {"above the top level", {fl350, fl310}, 37000.0, 300, 80},
      {"above, the top level emptied", {{-1, -1, 35000, 2}, fl310}, 37000.0, 260, 40},
      {"below the lowest", {fl350, fl310}, 15500.0, 130, 20},
      {"between, the lower emptied", {fl350, {-1, -1, 31000, 2}, {200, 20, 20000, 1}}, 27500.0, 250, 50},
      {"one level", {fl310}, 33000.0, 260, 40},
      {"no level with a wind", {{-1, -1, 35000, 2}}, 37000.0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    FPLN& p = primary();
    Empty(p);
    Put(pt::kOrigin, 0.0, PROF_CLIMB);
    EleFpln* e = Put(pt::kWaypoint, c.dAlt, PROF_CRUISE);
    for (size_t k = 0; k < c.levels.size(); ++k) e->Wind[k] = c.levels[k];
    Put(pt::kDest, 0.0, PROF_DESCENT);
    Markers();
    ApplyCrzWinds(&p);
    EXPECT_EQ(e->lWindDir, c.lDir);
    EXPECT_EQ(e->lWindSpd, c.lSpd);
    // The plan has one cruise element, so its wind is also the last cruise wind kept for the
    // descent.
    EXPECT_EQ(p.lLastCrzWindSpd, c.lSpd);
  }
}

TEST_F(WindsTest, CruiseElementsWithoutLevelsAndTopOfClimbTakeTheClimbTable) {
  FPLN& p = primary();
  p.ClbWind[0] = {300, 40, 10000, 0};
  Put(pt::kOrigin, 0.0, PROF_CLIMB);
  // Added without Put, which would name it "(S/C)": the top of climb is told from other
  // pseudo-waypoints by its ident. Its own level of 90/90 must give way to the climb table's
  // 300/40.
  EleFpln* tc = Add(p, pt::kPseudo, kIdentTc, 0.0, 0.0);
  tc->lLegWord = PROF_CRUISE;
  tc->dPredAlt = 35000.0;
  Levels(tc, {{90, 90, 35000, 1}});
  EleFpln* pending = Put(pt::kWaypoint, 35000.0, PROF_CRUISE);
  Levels(pending, {{90, 90, 35000, -1}});
  EleFpln* pseudo = Put(pt::kPseudo, 35000.0, PROF_CRUISE);
  Levels(pseudo, {{90, 90, 35000, 1}});
  EleFpln* bare = Put(pt::kWaypoint, 35000.0, PROF_CRUISE);
  Put(pt::kDest, 0.0, PROF_DESCENT);
  Markers();
  ApplyCrzWinds(&p);
  EXPECT_EQ(tc->lWindDir, 300);
  EXPECT_EQ(tc->lWindSpd, 40);
  EXPECT_EQ(bare->lWindSpd, 40);
  EXPECT_EQ(pending->lWindSpd, 7);  // an altitude entry under way
  EXPECT_EQ(pseudo->lWindSpd, 7);
}

TEST_F(WindsTest, AWaypointWithoutLevelsTakesTheEarlierOnesUpToTheCruisePhase) {
  // Up to cruise the levels of the first waypoint are copied on to the later ones, past the hold,
  // and marked as propagated. In descent nothing is copied, and the waypoint without levels keeps
  // its wind.
  for (int32_t lPhase : {PHASE_CRUISE, PHASE_DESCENT}) {
    SCOPED_TRACE(lPhase);
    steerer_.lPhase = lPhase;
    FPLN& p = primary();
    Empty(p);
    Put(pt::kOrigin, 0.0, PROF_CLIMB);
    EleFpln* a = Put(pt::kWaypoint, 35000.0, PROF_CRUISE);
    Levels(a, {{300, 80, 35000, 2}, {260, 40, 31000, 2}});
    Put(pt::kHold, 35000.0, PROF_CRUISE);
    EleFpln* b = Put(pt::kWaypoint, 33000.0, PROF_CRUISE);
    EleFpln* c = Put(pt::kWaypoint, 31000.0, PROF_CRUISE);
    Put(pt::kDest, 0.0, PROF_DESCENT);
    Markers();
    ApplyWinds(&p);
    if (lPhase == PHASE_CRUISE) {
      for (const EleFpln* e : {b, c}) {
        EXPECT_EQ(e->Wind[0].lAlt, 35000);
        EXPECT_EQ(e->Wind[0].lState, planner::LVL_PROPAGATED);
        EXPECT_EQ(e->Wind[1].lDir, 260);
        EXPECT_EQ(e->Wind[2].lState, planner::LVL_NONE);
      }
      // Halfway between the copied levels at 33000 ft, so 260 + 20; the waypoint after it sits on
      // the lower level and takes its 40 kt unchanged.
      EXPECT_EQ(b->lWindDir, 280);
      EXPECT_EQ(c->lWindSpd, 40);
    } else {
      EXPECT_EQ(b->Wind[0].lState, planner::LVL_NONE);
      EXPECT_EQ(b->lWindSpd, 7);
    }
  }
}

TEST_F(WindsTest, MiddleOfThreePseudoWaypointsInARowTakesTheWindByDistance) {
  FPLN& p = primary();
  Put(pt::kOrigin, 0.0, PROF_CLIMB);
  // dLegDist is the leg that leaves an element, so p2 lies 10 + 10 NM behind this waypoint and the
  // whole way to B is 10 + 10 + 20 + 40 = 80 NM.
  EleFpln* a = Put(pt::kWaypoint, 35000.0, PROF_CRUISE, 10.0);
  Levels(a, {{300, 80, 35000, 2}});
  EleFpln* p1 = Put(pt::kPseudo, 35000.0, PROF_CRUISE, 10.0);
  EleFpln* p2 = Put(pt::kPseudo, 35000.0, PROF_CRUISE, 20.0);
  EleFpln* p3 = Put(pt::kPseudo, 35000.0, PROF_CRUISE, 40.0);
  EleFpln* b = Put(pt::kWaypoint, 31000.0, PROF_CRUISE);
  Levels(b, {{340, 40, 35000, 2}, {0, 0, 20000, 2}});  // at 31000 ft: 340 - 340 x 4/15, 40 x 11/15
  Put(pt::kDest, 0.0, PROF_DESCENT);
  Markers();
  // Each pseudo-waypoint gets a level of its own, so an untouched p1 or p3 shows that the level is
  // ignored and not merely absent.
  for (EleFpln* e : {p1, p2, p3}) Levels(e, {{300, 80, 35000, 1}});
  ApplyCrzWinds(&p);
  // 20 of the 80 NM from A to B: a quarter of the way from 300/80 to 249/29
  EXPECT_EQ(b->lWindDir, 249);
  EXPECT_EQ(b->lWindSpd, 29);
  // 300 + (249 - 300) x 0.25 = 287.25 and 80 + (29 - 80) x 0.25 = 67.25, both cut to whole
  // numbers.
  EXPECT_EQ(p2->lWindDir, 287);
  EXPECT_EQ(p2->lWindSpd, 67);
  EXPECT_EQ(p1->lWindSpd, 7);
  EXPECT_EQ(p3->lWindSpd, 7);
}

TEST_F(WindsTest, GoAroundLeavesEveryWindAlone) {
  FPLN& p = primary();
  steerer_.lPhase = PHASE_GO_AROUND;
  // Climb, cruise and descent winds are all filled in, so a step that still ran in go-around would
  // overwrite a 7.
  p.ClbWind[0] = {300, 40, 10000, 0};
  p.DesWind[0] = {200, 30, 10000, 0};
  Put(pt::kOrigin, 0.0, PROF_CLIMB);
  Put(pt::kWaypoint, 5000.0, PROF_CLIMB);
  Put(pt::kWaypoint, 35000.0, PROF_CRUISE)->Wind[0] = {300, 80, 35000, 2};
  Put(pt::kWaypoint, 3000.0, PROF_DESCENT);
  Put(pt::kDest, 0.0, PROF_DESCENT);
  Markers();
  ApplyWinds(&p);
  for (int32_t i = 0; i < p.lNbL; ++i) {
    EXPECT_EQ(p.L[i]->lWindDir, 7) << i;
    EXPECT_EQ(p.L[i]->lWindSpd, 7) << i;
  }
}

// Cruise waypoints W1..W5 at indexes 1..5 between a climb and a descent.
class CrzLevelsTest : public WindsTest {
 protected:
  void SetUp() override {
    WindsTest::SetUp();
    Put(pt::kOrigin, 0.0, PROF_CLIMB);
    for (int32_t k = 0; k < 5; ++k) w_[k] = Put(pt::kWaypoint, 35000.0, PROF_CRUISE);
    dest_ = Put(pt::kDest, 0.0, PROF_DESCENT);
    Markers();
  }
  // Counts from 1, so that W(n) is also the element at plan index n and matches the number put
  // into lRevWpt.
  EleFpln* W(int32_t n) { return w_[n - 1]; }
  EleFpln* w_[5];
  EleFpln* dest_;
};

TEST_F(CrzLevelsTest, ChangedWindReachesPropagatedLevelsUpToAnEnteredOne) {
  FPLN& p = primary();
  // The index of the waypoint whose level was edited; the change spreads from there towards the
  // destination.
  rec().lRevWpt = 1;
  p.lCrzPropMode = 0;
  Levels(W(1), {{300, 50, 35000, 2}});
  Levels(W(2), {{280, 30, 37000, 1}, {280, 30, 35000, 1}});
  Levels(W(3), {{280, 30, 31000, 1}});
  Levels(W(4), {{280, 30, 35000, 1}});
  Levels(W(5), {{290, 20, 35000, 2}});
  Levels(dest_, {{280, 30, 35000, 1}});
  // The arguments are the altitude and the slot of the edited level in that waypoint. Later
  // waypoints are matched by altitude, not by slot: W2 holds it in slot 1. W3 has no such level
  // and is passed over without ending the walk; the entered level at W5 ends it.
  PropagateCrzWind(35000, 0, &p);
  EXPECT_EQ(W(2)->Wind[0].lDir, 280);
  EXPECT_EQ(W(2)->Wind[1].lDir, 300);
  EXPECT_EQ(W(2)->Wind[1].lSpd, 50);
  EXPECT_EQ(W(3)->Wind[0].lDir, 280);
  EXPECT_EQ(W(4)->Wind[0].lSpd, 50);
  EXPECT_EQ(W(5)->Wind[0].lDir, 290);
  EXPECT_EQ(dest_->Wind[0].lDir, 280);  // past the last cruise element

  Levels(W(3), {{280, 30, 35000, 2}});  // entered at W3: W4 no longer follows
  Levels(W(4), {{280, 30, 35000, 1}});
  W(1)->Wind[0] = {310, 60, 35000, 2};
  PropagateCrzWind(35000, 0, &p);
  EXPECT_EQ(W(2)->Wind[1].lDir, 310);
  EXPECT_EQ(W(3)->Wind[0].lDir, 280);
  EXPECT_EQ(W(4)->Wind[0].lDir, 280);
}

TEST_F(CrzLevelsTest, NewAltitudeJoinsEmptyLevelsInOrderUpToWhereItWasEntered) {
  FPLN& p = primary();
  rec().lRevWpt = 1;
  p.lCrzPropMode = 1;
  p.lCrzSpdEntered = 0;
  // -1 says that no former altitude has to be replaced, so the level is simply added.
  p.lCrzEditOldAlt = -1;
  Levels(W(1), {{310, 60, 37000, 2}, {300, 50, 35000, 2}});
  Levels(W(2), {{310, 60, 37000, 1}, {250, 30, 31000, 1}});
  Levels(W(3), {});
  Levels(W(4), {{200, 10, 35000, 2}});
  PropagateCrzWind(35000, 1, &p);
  const WindLevel want = {300, 50, 35000, 1};
  auto same = [](const WindLevel& a, const WindLevel& b) {
    return a.lDir == b.lDir && a.lSpd == b.lSpd && a.lAlt == b.lAlt && a.lState == b.lState;
  };
  // Levels stay in falling altitude order: FL350 goes between FL370 and FL310, and FL310 moves to
  // slot 2. The copy is marked 1, propagated, although the source is 2. W4's entered FL350 then
  // stops the walk, so W5 stays empty.
  EXPECT_TRUE(same(W(2)->Wind[1], want));
  EXPECT_EQ(W(2)->Wind[0].lAlt, 37000);
  EXPECT_EQ(W(2)->Wind[2].lAlt, 31000);
  EXPECT_EQ(W(2)->Wind[3].lAlt, -1);
  EXPECT_TRUE(same(W(3)->Wind[0], want));
  EXPECT_EQ(W(4)->Wind[0].lDir, 200);
  EXPECT_EQ(W(5)->Wind[0].lAlt, -1);
  EXPECT_EQ(W(5)->Wind[0].lState, 0);
}

TEST_F(CrzLevelsTest, ChangedAltitudeReplacesTheFormerOneLaterOn) {
  FPLN& p = primary();
  rec().lRevWpt = 1;
  p.lCrzPropMode = 1;
  p.lCrzSpdEntered = 0;
  p.lCrzEditOldAlt = 33000;  // the level at W1 went from FL330 to FL350
  Levels(W(1), {{310, 60, 37000, 2}, {300, 50, 35000, 2}});
  // This waypoint already has FL350 with an older wind beside FL330, so a plain rename of FL330
  // would leave two levels at the same altitude.
  Levels(W(2), {{310, 60, 37000, 1}, {280, 30, 35000, 1}, {300, 50, 33000, 1}, {250, 30, 31000, 1}});
  Levels(W(3), {{310, 60, 37000, 1}, {300, 50, 33000, 1}, {250, 30, 31000, 1}});
  PropagateCrzWind(35000, 1, &p);
  // W2 held both: FL350 takes the new wind, FL330 goes and the rest moves up
  EXPECT_EQ(W(2)->Wind[1].lDir, 300);
  EXPECT_EQ(W(2)->Wind[2].lAlt, 31000);
  EXPECT_EQ(W(2)->Wind[3].lAlt, -1);
  EXPECT_EQ(W(2)->Wind[3].lState, 0);
  // W3's FL330 becomes FL350 in its place in altitude order
  EXPECT_EQ(W(3)->Wind[1].lAlt, 35000);
  EXPECT_EQ(W(3)->Wind[1].lState, planner::LVL_PROPAGATED);
  EXPECT_EQ(W(3)->Wind[2].lAlt, 31000);
}

TEST_F(CrzLevelsTest, ClearedLevelRefillsFromAnEarlierWaypointAndSpreads) {
  FPLN& p = primary();
  rec().lRevWpt = 2;
  p.lCrzPropMode = 0;
  Levels(W(1), {{250, 20, 35000, 2}});
  Levels(W(2), {{300, 50, 35000, 2}});
  Levels(W(3), {{300, 50, 35000, 1}});
  // Answers 0 when an earlier waypoint could refill the level. W2 takes W1's 250/20 as a
  // propagated level, and the new wind then spreads on to W3.
  EXPECT_EQ(DeleteCrzWind(35000, 0, &p), 0);
  EXPECT_EQ(W(2)->Wind[0].lDir, 250);
  EXPECT_EQ(W(2)->Wind[0].lSpd, 20);
  EXPECT_EQ(W(2)->Wind[0].lState, planner::LVL_PROPAGATED);
  EXPECT_EQ(W(3)->Wind[0].lDir, 250);
}

TEST_F(CrzLevelsTest, ClearedLevelWithoutAnEarlierOneEmptiesThePropagatedOnes) {
  FPLN& p = primary();
  rec().lRevWpt = 2;
  // This earlier waypoint has a level, but at another altitude, so it cannot refill the cleared
  // one.
  Levels(W(1), {{250, 20, 39000, 2}});
  Levels(W(2), {{300, 50, 35000, 2}});
  Levels(W(3), {{300, 50, 35000, 1}});
  Levels(W(4), {{200, 10, 35000, 2}});
  Levels(W(5), {{300, 50, 35000, 1}});
  EXPECT_NE(DeleteCrzWind(35000, 0, &p), 0);
  // Only the wind is emptied: the level stays in its slot with its state, and W3's copy likewise.
  // W4's entered level ends the walk, so W5 behind it keeps its 300.
  EXPECT_EQ(W(2)->Wind[0].lDir, -1);
  EXPECT_EQ(W(2)->Wind[0].lState, planner::LVL_ENTERED);
  EXPECT_EQ(W(3)->Wind[0].lSpd, -1);
  EXPECT_EQ(W(3)->Wind[0].lState, planner::LVL_PROPAGATED);
  EXPECT_EQ(W(4)->Wind[0].lDir, 200);
  EXPECT_EQ(W(5)->Wind[0].lDir, 300);
}

TEST_F(CrzLevelsTest, ClearNeedsAnEnteredLevelAndNoneOfItsAltitudesEarlier) {
  FPLN& p = primary();
  rec().lRevWpt = 2;
  Levels(W(2), {{300, 50, 35000, 1}});  // propagated, none earlier at 35000
  EXPECT_NE(DeleteCrzWind(35000, 0, &p), 0);
  EXPECT_EQ(W(2)->Wind[0].lDir, 300);
  Levels(W(1), {{250, 20, 31000, 2}});
  Levels(W(2), {{300, 50, 35000, 2}, {260, 40, 31000, 2}});
  // W2 also holds FL310, which W1 has too. That is enough to refuse the clear, although FL350
  // itself is entered and not found earlier.
  EXPECT_NE(DeleteCrzWind(35000, 0, &p), 0);
  EXPECT_EQ(W(2)->Wind[0].lDir, 300);
  // An index beyond lNbL must be refused before it is used to reach an element.
  rec().lRevWpt = 40;  // past the plan
  EXPECT_NE(DeleteCrzWind(35000, 0, &p), 0);
}

TEST_F(WindsTest, EnableAltnRebuildsTheClimbTableFromTheAlternateLine) {
  FPLN& p = primary();
  p.DesWind[0] = {240, 30, 10000, 0};
  // The alternate line of the cases. At a distance of up to 200 NM its altitude is held to 22000
  // ft; at 200.5 it keeps its 31000.
  p.DesWind[2] = {200, 35, 31000, 1};
  p.lApprWindDir = 150;
  p.lApprWindSpd = 10;
  p.lDestElev = 440;
  p.dDistAltn = 200.0;
  // A leftover in the last climb line, which the rebuild has to empty.
  p.ClbWind[4] = {1, 1, 1, 0};
  struct Case {
    int32_t lLine, lApprSpd, lElev;
    double dDist;
    WindLevel first, second;
  } cases[] = {
      {2, 10, 440, 200.0, {150, 10, 440, 2}, {200, 35, 22000, 2}},
      {2, 10, 440, 200.5, {150, 10, 440, 2}, {200, 35, 31000, 2}},
      {2, 0, 440, 300.0, {200, 35, 31000, 2}, {-1, -1, -1, 0}},
      {2, 10, -1, 300.0, {150, 10, 0, 2}, {200, 35, 31000, 2}},  // no elevation: the ground
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dDist);
    p.lDesAltnLine = c.lLine;
    p.lApprWindSpd = c.lApprSpd;
    p.lDestElev = c.lElev;
    p.dDistAltn = c.dDist;
    // Cleared for each case, so the check at the end shows that this very call set it.
    p.lHistWindInserted = 0;
    EXPECT_EQ(planner::SetAltnClbWinds(&p), 1);
    const WindLevel* w = p.ClbWind;
    EXPECT_EQ(w[0].lDir, c.first.lDir);
    EXPECT_EQ(w[0].lSpd, c.first.lSpd);
    EXPECT_EQ(w[0].lAlt, c.first.lAlt);
    EXPECT_EQ(w[0].lState, c.first.lState);
    EXPECT_EQ(w[1].lAlt, c.second.lAlt);
    EXPECT_EQ(w[1].lDir, c.second.lDir);
    EXPECT_EQ(w[1].lState, c.second.lState);
    EXPECT_EQ(w[4].lAlt, -1);
    EXPECT_EQ(p.lHistWindInserted, 1);
  }
}

TEST_F(WindsTest, AlternateLineOutsideTheTableIsNone) {
  FPLN& p = primary();
  p.ClbWind[0] = {300, 40, 10000, 0};
  // Values on both sides of the table's indexes 0 to 5. Each one must give -1 and leave the climb
  // table and the inserted flag as they were; 5, the last index, is still taken.
  for (int32_t lLine : {7, 6, -2, -1}) {
    SCOPED_TRACE(lLine);
    p.lDesAltnLine = lLine;
    EXPECT_EQ(planner::AltnWindLine(p), -1);
    EXPECT_EQ(planner::SetAltnClbWinds(&p), 0);
    EXPECT_EQ(p.ClbWind[0].lDir, 300);
    EXPECT_EQ(p.lHistWindInserted, 0);
  }
  p.lDesAltnLine = 5;
  EXPECT_EQ(planner::AltnWindLine(p), 5);
}

TEST_F(WindsTest, PlanResetEmptiesTheWindWords) {
  FPLN& p = primary();
  // Each word first gets a value other than its reset value, so a field that InitFpln left out
  // would show. Line, altitudes and winds go back to -1 for none, the flags to 0.
  p.lDesAltnLine = 3;
  p.lCrzEditOldAlt = 35000;
  p.lHistWindInserted = 1;
  p.lLastCrzWindSpd = p.lLastCrzWindDir = 50;
  p.lCrzPropMode = p.lCrzSpdEntered = 1;
  p.lDestElev = 440;
  ASSERT_EQ(InitFpln(&p, 1, 1), 0);
  EXPECT_EQ(p.lDesAltnLine, -1);
  EXPECT_EQ(p.lCrzEditOldAlt, -1);
  EXPECT_EQ(p.lHistWindInserted, 0);
  EXPECT_EQ(p.lLastCrzWindSpd, -1);
  EXPECT_EQ(p.lLastCrzWindDir, -1);
  EXPECT_EQ(p.lCrzPropMode, 0);
  EXPECT_EQ(p.lCrzSpdEntered, 0);
  EXPECT_EQ(p.lDestElev, -1);
}

}  // namespace
