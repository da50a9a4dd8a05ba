// The short-term vertical predictions on EQ-600 in the test host, with
// COMPUTE's own geodesy (one minute of arc is one NM, so points along the
// equator are exact): the aircraft 40 NM before EQ060 on the first leg, at
// 10000 ft, a 3-degree climb gradient and no vertical speed (318.0 ft per NM).
// Predictions are written into the plan by hand where a case needs them.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "module_fixture.h"
#include "planner/handlers.h"
#include "planner/plan_build.h"
#include "planner/predictions.h"

namespace pt = planner_traits;
using pxtest::FakeFcu;
using pxtest::FakeModelAv;
using pxtest::FakeSteerer;

namespace {

constexpr double kFtPerNm = 6076.12;
constexpr double kClbSlope = 318.0;  // sin(3 degrees) x 6076.12, to 0.01

std::vector<int32_t>& Second() {
  static std::vector<int32_t> v;
  return v;
}

class VertPredTest : public ModuleTest {
 protected:
  void Start(bool bSecondMcdu = false) {
    Register(-1, bSecondMcdu);
    ASSERT_EQ(host_->Start(), 0);
    ASSERT_EQ(host_->Bind(), 0);
    Second().clear();
    pxtest::FakeMcdu2::Rec().AffMessageTexte = [](int32_t, int32_t, int32_t n, const char*, int32_t) {
      Second().push_back(n);
      return int32_t{0};
    };
    ASSERT_TRUE(pxtest::BuildEq600(P()));
    pxtest::FlyAt300Kt(rec());
    ComputeDistFpln(&P());
    P().lPredValid = 1;
    P().lTypeAppr[0] = 0;
    P().dToSpd[2] = 200.0;  // green dot
    hr().lSecOfDay = 36000;  // 600.0 min
    SModelAv& a = FakeModelAv::Rec();
    a.dLatitude = 0.0;
    a.dLongitude = 20.0;
    a.dAltitude = a.dPressAlt = 10000.0;
    a.dRadioAlt = 10000.0;
    a.dGroundSpeed = a.dTas = 300.0;
    a.dGrossWeight = 140.0;
    a.dFob = 20.0;
    a.dTrack = 90.0;
    SSteerer& s = S();
    s.lPhase = PHASE_CLIMB;
    s.dDistToGo = 40.0;
    s.lLatManaged = kSteererManaged;
    FakeFcu::Rec().dSelAlt = 10000.0;
  }

  static FPLN& P() { return planner::Record().PrimaryFPLN; }
  static SSteerer& S() { return FakeSteerer::Rec(); }
  static SFcu& F() { return FakeFcu::Rec(); }

  // A pseudo waypoint inserted at index i, at a longitude on the equator.
  static EleFpln* Pseudo(int32_t i, const char* szIdent, double dLong) {
    if (InsEleFpln(&P().lNbL, P().L, pt::kPseudo, i) != 0) return nullptr;
    EleFpln* e = P().L[i];
    std::snprintf(e->szIdent, sizeof e->szIdent, "%s", szIdent);
    e->dLat = 0.0;
    e->dLong = dLong;
    return e;
  }

  static std::vector<int32_t> Kinds() {
    std::vector<int32_t> v;
    for (const VertPredRecord& r : planner::Record().VertPred)
      if (r.lKind != 0) v.push_back(r.lKind);
    return v;
  }
  static const VertPredRecord& Point(int32_t i) { return planner::Record().VertPred[i]; }
  static double Now() { return planner::NowMinutes(); }
};

TEST_F(VertPredTest, TakeOffClockPostsOnceDuringItsMinute) {
  Start();
  S().lPhase = PHASE_PREFLIGHT;
  P().dTakeOffTime = 600.7;
  hr().lSecOfDay = 599 * 60 + 59;
  MajVertPreds();
  EXPECT_TRUE(C().posted.empty());
  EXPECT_EQ(P().dTakeOffTime, 600.7);
  hr().lSecOfDay = 600 * 60;
  MajVertPreds();
  EXPECT_EQ(C().posted, (std::vector<int32_t>{MCDU_MSG_CLK_IS_TAKEOFF_TIME}));
  EXPECT_EQ(C().postedColour, (std::vector<int32_t>{7}));
  EXPECT_EQ(P().dTakeOffTime, -1.0);
  EXPECT_EQ(rec().Fields.Pages.lClockIsTakeOff, 1);
  hr().lSecOfDay = 600 * 60 + 59;
  MajVertPreds();
  EXPECT_EQ(C().posted.size(), 1u);
}

TEST_F(VertPredTest, ClimbLevelOffAtTheFcuAltitude) {
  Start();
  Pseudo(4, kIdentTc, 200.0);
  struct Case {
    const char* szName;
    double dSelAlt;
    int32_t lPredValid;
    std::vector<int32_t> kinds;
    int32_t lElt;
    double dDist, dLong;
  } cases[] = {
      {"5000 ft above: 15.72 NM on, on the active leg", 15000.0, 1, {3}, 0, 40.0 - 5000.0 / kClbSlope,
       20.0 + 5000.0 / kClbSlope},
      {"150 ft above", 10150.0, 1, {}, 0, 0.0, 0.0},
      {"80 ft from the cruise level: on (T/C)", 35080.0, 1, {3}, 4, 0.0, 200.0},
      {"80 ft from the cruise level, no predictions", 35080.0, 0, {}, 0, 0.0, 0.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.szName);
    F().dSelAlt = k.dSelAlt;
    P().lPredValid = k.lPredValid;
    MajVertPreds();
    ASSERT_EQ(Kinds(), k.kinds);
    if (k.kinds.empty()) continue;
    EXPECT_EQ(Point(0).lElt, k.lElt);
    EXPECT_NEAR(Point(0).dDist, k.dDist, 0.01);
    EXPECT_NEAR(Point(0).dLong, k.dLong, 0.01);
    EXPECT_NEAR(Point(0).dLat, 0.0, 1e-9);
  }
}

TEST_F(VertPredTest, LimitingClimbConstraintGivesItsLevelOffItsElementAndTheFcuLevelOffBeyond) {
  Start();
  S().lVertManaged = kSteererManaged;
  EleFpln& c = *P().L[3];  // EQ180
  c.lTypeCAlt = 5;  // at or below
  c.lAltCstr1 = 12000;
  c.dPredAlt = 12000.0;
  P().lClbAltCstr = 5;
  P().dClbAltCstr = 12000.0;
  F().dSelAlt = 15000.0;
  MajVertPreds();
  ASSERT_EQ(Kinds(), (std::vector<int32_t>{1, 8, 3}));
  const double d1 = 2000.0 / kClbSlope;
  EXPECT_EQ(Point(0).lElt, 0);
  EXPECT_NEAR(Point(0).dDist, d1, 0.01);
  EXPECT_NEAR(Point(0).dLong, 20.0 + d1, 0.01);
  EXPECT_EQ(Point(1).lElt, -1);
  EXPECT_NEAR(Point(1).dLong, 180.0, 1e-9);
  // from the constrained element, the whole level-off distance
  const double d3 = 5000.0 / kClbSlope;
  EXPECT_EQ(Point(2).lElt, 3);
  EXPECT_NEAR(Point(2).dDist, d3, 0.01);
  EXPECT_NEAR(Point(2).dLong, 180.0 + d3, 0.01);

  // an at-or-above constraint does not limit the climb
  c.lTypeCAlt = 4;
  MajVertPreds();
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{3}));
}

TEST_F(VertPredTest, AConstraintTypeOutOfRangeIsReportedAndCleared) {
  Start();
  S().lVertManaged = kSteererManaged;
  P().L[3]->lTypeCAlt = 9;
  P().lClbAltCstr = 5;
  P().dClbAltCstr = 12000.0;
  F().dSelAlt = 15000.0;
  MajVertPreds();
  EXPECT_EQ(P().L[3]->lTypeCAlt, 0);
  EXPECT_NE(host_->Errors().find("ComputeLevel1Clb with SPlanner.PrimaryFPLN.L[iInd].pW->lTypeCAlt = 9"),
            std::string::npos)
      << host_->Errors();
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{3}));
}

// Above the profile in managed descent: the recovery path of 750 ft/min
// steepened by 6 degrees meets the 3-degree profile. The reference is the
// crossing of the two straight paths, y = gap / (tan(profile) - tan(path)).
TEST_F(VertPredTest, DescentInterceptShowsBeyond150FtAboveTheProfile) {
  Start();
  S().lPhase = PHASE_DESCENT;
  S().lVertManaged = kSteererManaged;
  S().dDistToGo = 20.0;
  P().L[1]->dPredAlt = 10000.0;
  P().L[1]->dPathAngle = -3.0;
  const double profile = 10000.0 + std::tan(3.0 * M_PI / 180.0) * 20.0 * kFtPerNm;
  SModelAv& a = FakeModelAv::Rec();
  a.dTas = 300.0;
  for (double dev : {150.0, 151.0}) {
    SCOPED_TRACE(dev);
    a.dAltitude = profile + dev;
    F().dSelAlt = a.dAltitude;
    S().dVertDev = dev;
    MajVertPreds();
    if (dev == 150.0) {
      EXPECT_TRUE(Kinds().empty());
      continue;
    }
    ASSERT_EQ(Kinds(), (std::vector<int32_t>{12}));
    const double path = std::asin(-(750.0 * 60.0 / kFtPerNm) / 300.0) - 6.0 * M_PI / 180.0;
    const double y = dev / ((std::tan(-3.0 * M_PI / 180.0) - std::tan(path)) * kFtPerNm);
    EXPECT_EQ(Point(0).lElt, 0);
    EXPECT_NEAR(Point(0).dDist, 20.0 - y, 0.01);
    EXPECT_NEAR(Point(0).dLong, 60.0 - (20.0 - y), 0.01);
    EXPECT_EQ(rec().dVertPredDist, DBL_MAX);
  }
}

TEST_F(VertPredTest, AFullTableEndsTheRun) {
  Start();
  P().Steps.lStepCount = 1;
  P().lClbSpdLimOn = 1;
  P().lClbSpdLimAlt = 12000;
  F().dSelAlt = 15000.0;
  P().dClbPred[3] = -7.0;
  P().lClbPredTo = 200;
  Pseudo(2, "(LIM)", 70.0);
  Pseudo(2, "(S/D)", 68.0);
  for (int32_t i = 0; i < 3; ++i) Pseudo(2, "(S/C)", 65.0 - i);
  // six candidates: the three step climbs, the step descent, the FCU level-off, the speed limit
  MajVertPreds();
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{7, 7, 7, 9, 3, 13}));
  EXPECT_NEAR(P().dClbPred[3], 10000.0 / 1071.38, 0.001);
  // seven: the sixth step point ends the run before PRED TO and the rest
  Pseudo(2, "(S/C)", 61.0);
  Pseudo(2, "(S/C)", 60.5);
  P().dClbPred[3] = -7.0;
  MajVertPreds();
  EXPECT_EQ(Kinds(), (std::vector<int32_t>{7, 7, 7, 7, 7, 9}));
  EXPECT_EQ(Point(0).dLong, 60.5);
  EXPECT_EQ(P().dClbPred[3], -7.0);
}

TEST_F(VertPredTest, DistanceAndTimeToTheTopOfDescent) {
  Start();
  P().dCrzDist = 5.0;
  P().dCrzTime = 6.0;
  MajVertPreds();  // no (T/D), or one passed: none shown (-1 both)
  EXPECT_EQ(P().dCrzDist, -1.0);
  EXPECT_EQ(P().dCrzTime, -1.0);
  EleFpln* td = Pseudo(5, kIdentTd, 265.0);
  td->dPredTime = 777.0;
  P().L[4]->dLegDist = 25.0;
  MajVertPreds();
  EXPECT_DOUBLE_EQ(P().dCrzDist, 40.0 + 60.0 + 60.0 + 60.0 + 25.0);
  EXPECT_EQ(P().dCrzTime, 777.0);
  // a pseudo waypoint before the TO: the distance to go already runs past
  // it to the TO, its leg is not counted again
  Pseudo(1, kIdentLim, 30.0)->dLegDist = 10.0;
  MajVertPreds();
  EXPECT_DOUBLE_EQ(P().dCrzDist, 40.0 + 60.0 + 60.0 + 60.0 + 25.0);
  DelEleFpln(&P().lNbL, P().L, 1);
  // the TO element itself: the distance from the aircraft
  DelEleFpln(&P().lNbL, P().L, 5);
  td = Pseudo(1, kIdentTd, 50.0);
  td->dPredTime = 700.0;
  MajVertPreds();
  EXPECT_NEAR(P().dCrzDist, 30.0, 1e-6);
  EXPECT_EQ(P().dCrzTime, 700.0);
}

TEST_F(VertPredTest, ClimbPredToLines) {
  Start();
  P().lClbPredTo = 200;
  // the profile: EQ060 at 12000 ft, EQ120 at 18000 ft, EQ180 at 24000 ft on a
  // 1-degree path, flown at 300 kt ground speed, times to match
  const double alt[] = {10000.0, 12000.0, 18000.0, 24000.0};
  for (int32_t i = 1; i <= 3; ++i) {
    P().L[i]->dPredAlt = alt[i];
    P().L[i]->lLegWord = PROF_CLIMB;
    P().L[i]->dPredSpd = 300.0;
    P().L[i]->dPredTime = Now() + (40.0 + 60.0 * (i - 1)) / 300.0 * 60.0;
  }
  P().L[3]->dPathAngle = 1.0;
  MajVertPreds();
  // FL200 a third of the way up the 60 NM leg from 18000 to 24000 ft
  const double dist = 100.0 + 20.0;
  EXPECT_NEAR(P().dClbPred[1], dist, 1e-9);
  EXPECT_NEAR(P().dClbPred[0] - Now(), dist / 300.0 * 60.0, 1e-9);
  EXPECT_NEAR(P().dClbPred[3], 10000.0 / 1071.38, 0.001);  // EXPEDITE at 10 degrees
  EXPECT_NEAR(P().dClbPred[2] - Now(), P().dClbPred[3] * 60.0 / 200.0, 1e-9);

  // a climb point ahead of the TO: FL105 halfway to a (LIM) at 11000 ft
  // 20 NM out (before, the TO's 12000 ft sent it to the aircraft's own slope)
  EleFpln* lim = Pseudo(1, kIdentLim, 40.0);
  ASSERT_NE(lim, nullptr);
  lim->dPredAlt = 11000.0;
  lim->lLegWord = PROF_CLIMB;
  lim->dLegDist = 20.0;
  lim->dPredTime = Now() + 20.0 / 300.0 * 60.0;
  P().lClbPredTo = 105;
  MajVertPreds();
  EXPECT_NEAR(P().dClbPred[1], 10.0, 1e-9);
  EXPECT_NEAR(P().dClbPred[0] - Now(), 10.0 / 300.0 * 60.0, 1e-9);

  // a climb that tops out at 24000 ft: no time or distance to FL250
  P().L[5]->lLegWord = PROF_CRUISE;
  P().L[5]->dPredAlt = 24000.0;
  P().lClbPredTo = 250;
  MajVertPreds();
  EXPECT_LT(P().dClbPred[0], 0.0);
  EXPECT_LT(P().dClbPred[1], 0.0);

  // above the cruise level nothing changes
  for (double& d : P().dClbPred) d = -1.0;
  P().lClbPredTo = 360;
  MajVertPreds();
  for (double d : P().dClbPred) EXPECT_EQ(d, -1.0);
}

TEST_F(VertPredTest, DescentPredToLinesStartAtTheAircraft) {
  Start();
  S().lPhase = PHASE_DESCENT;
  SModelAv& a = FakeModelAv::Rec();
  a.dAltitude = a.dPressAlt = 30000.0;
  F().dSelAlt = 30000.0;
  P().lDesPredTo = 100;
  const double alt[] = {30000.0, 25000.0, 15000.0, 8000.0};
  for (int32_t i = 1; i <= 3; ++i) {
    P().L[i]->dPredAlt = alt[i];
    P().L[i]->lLegWord = PROF_DESCENT;
    P().L[i]->dPredSpd = 300.0;
    P().L[i]->dPredTime = Now() + (40.0 + 60.0 * (i - 1)) / 300.0 * 60.0;
  }
  P().L[3]->dPathAngle = -3.0;
  MajVertPreds();
  // the TO waypoint lies above the target: its distance to go counts
  const double dist = 100.0 + 5000.0 / (std::tan(3.0 * M_PI / 180.0) * kFtPerNm);
  EXPECT_NEAR(P().dDesPred[1], dist, 1e-9);
  EXPECT_NEAR(P().dDesPred[0] - Now(), dist / 300.0 * 60.0, 1e-9);
  const double exp = 20000.0 / (std::tan(6.0 * M_PI / 180.0) * kFtPerNm);
  EXPECT_NEAR(P().dDesPred[3], exp, 1e-9);
  EXPECT_NEAR(P().dDesPred[2] - Now(), exp * 60.0 / 200.0, 1e-9);
}

// A hold at 220 kt, 2 NM turn radius, 5 NM legs, 75 kg/min: a circuit of
// 6.154 min and 0.4616 t, of which the turn is 3.427 min.
TEST_F(VertPredTest, HoldExitAndTimeToExit) {
  Start(true);
  S().lPhase = PHASE_CRUISE;
  S().lHoldActive = 1;
  S().dSpdTarget = 220.0;
  S().dHoldTurnRadius = 2.0;
  S().dHoldLegDist = 5.0;
  const double circuit = (10.0 + 4.0 * M_PI) / 220.0 * 60.0;
  const double fuel = 75.0 * circuit / 1000.0;
  struct Case {
    const char* szName;
    double dExtra;
    double dLapEnd;  // minutes after now
    double dExitIn;
    int32_t lPosts;  // TIME TO EXIT posts so far
  } cases[] = {
      {"less than a circuit: exit now", 0.3, 3.0, 0.0, 1},
      {"again: posted once", 0.3, 3.0, 0.0, 1},
      {"ten circuits: not due", 4.8, 3.0, 10 * circuit, 1},
      {"less than a circuit again: posted again", 0.3, 3.0, 0.0, 2},
      {"one circuit, the exit 3.15 min after the lap: within a turn", 0.5, 3.0, circuit, 2},
      {"one circuit, the exit a turn and more after the lap", 0.5, 2.0, circuit, 2},
      {"one circuit, within a turn again", 0.5, 3.0, circuit, 3},
      {"negative extra fuel: no circuit", -1.0, 3.0, 0.0, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.szName);
    P().dExtraFuel = k.dExtra;
    S().dHoldLapEndMin = Now() + k.dLapEnd;
    MajVertPreds();
    const double n = std::floor(std::fmax(k.dExtra, 0.0) / fuel);
    EXPECT_NEAR(rec().Fields.Pages.dHoldShown[0] - Now(), k.dExitIn, 1e-9);
    EXPECT_NEAR(rec().Fields.Pages.dHoldShown[1], 20.0 - n * fuel, 1e-9);
    EXPECT_EQ(C().posted, std::vector<int32_t>(k.lPosts, MCDU_MSG_TIME_TO_EXIT));
    EXPECT_EQ(Second(), std::vector<int32_t>(k.lPosts, MCDU_MSG_TIME_TO_EXIT));
    EXPECT_EQ(C().postedColour, std::vector<int32_t>(k.lPosts, 8));
  }
}

// A divisor of 0 skips its computation, which keeps its last values.
TEST_F(VertPredTest, ZeroDivisorsSkipTheirComputation) {
  Start();
  SModelAv& a = FakeModelAv::Rec();
  F().dSelAlt = 15000.0;
  P().lClbPredTo = 200;
  for (double& d : P().dClbPred) d = -1.0;
  P().dToSpd[2] = 0.0;     // no green dot
  a.dGroundSpeed = 0.0;    // and a measured climb over no ground speed
  a.dVertSpd = 1500.0;
  MajVertPreds();
  EXPECT_TRUE(Kinds().empty());
  for (double d : P().dClbPred) EXPECT_EQ(d, -1.0);

  // the recovery angle needs 7.41 kt of TAS
  a.dGroundSpeed = 300.0;
  a.dVertSpd = 0.0;
  a.dTas = 5.0;
  S().lPhase = PHASE_DESCENT;
  S().lVertManaged = kSteererManaged;
  S().dVertDev = 500.0;
  a.dAltitude = 20000.0;
  F().dSelAlt = 20000.0;
  P().L[1]->dPredAlt = 10000.0;
  MajVertPreds();
  EXPECT_TRUE(Kinds().empty());

  // a hold without fuel flow or speed
  S().lPhase = PHASE_CRUISE;
  S().lHoldActive = 1;
  S().dHoldTurnRadius = 2.0;
  S().dHoldLegDist = 5.0;
  rec().Fields.Pages.dHoldShown[0] = rec().Fields.Pages.dHoldShown[1] = -3.0;
  a.GetFuelRate = [](int32_t, int32_t, int32_t, int32_t) { return 0.0; };
  S().dSpdTarget = 220.0;
  MajVertPreds();
  a.GetFuelRate = [](int32_t, int32_t, int32_t, int32_t) { return 75.0; };
  S().dSpdTarget = 0.0;
  MajVertPreds();
  EXPECT_EQ(rec().Fields.Pages.dHoldShown[0], -3.0);
  EXPECT_EQ(rec().Fields.Pages.dHoldShown[1], -3.0);
  EXPECT_TRUE(C().posted.empty());
}

// Below the profile the symbol sits where the straight paths cross: level at
// 500 ft under a 3-degree profile, 500 / 318.44 NM ahead. With no vertical
// target in V/S a start-of-descent symbol doubles it; a walk finds the
// crossing on a later leg.
TEST_F(VertPredTest, DescentInterceptBelowTheProfile) {
  Start();
  S().lPhase = PHASE_DESCENT;
  S().dDistToGo = 20.0;
  S().cVertMode = 2;
  F().dSelVs = -1000.0;
  SModelAv& a = FakeModelAv::Rec();
  a.dFpa = 0.0;
  const double tan3 = std::tan(3.0 * M_PI / 180.0) * kFtPerNm;
  for (int32_t i = 1; i <= 3; ++i) {
    P().L[i]->dPredAlt = 30000.0 - (i - 1) * 60.0 * tan3;
    P().L[i]->dPathAngle = -3.0;
    P().L[i]->lLegWord = PROF_DESCENT;
  }
  struct Case {
    const char* szName;
    double dAlt;
    std::vector<int32_t> kinds;
    int32_t lElt;
    double dDist, dLong;
  } cases[] = {
      {"on the active leg", 30000.0 + 20.0 * tan3 - 500.0, {11, 9}, 0, 20.0 - 500.0 / tan3, 40.0 + 500.0 / tan3},
      {"on the next leg", 30000.0 - 500.0, {11, 9}, 2, 60.0 - 500.0 / tan3, 60.0 + 500.0 / tan3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.szName);
    a.dAltitude = F().dSelAlt = k.dAlt;
    S().dVertDev = -500.0;
    MajVertPreds();
    ASSERT_EQ(Kinds(), k.kinds);
    EXPECT_EQ(Point(0).lElt, k.lElt);
    EXPECT_NEAR(Point(0).dDist, k.dDist, 1e-6);
    EXPECT_NEAR(Point(0).dLong, k.dLong, 1e-6);
    EXPECT_EQ(Point(1).lElt, k.lElt);
    EXPECT_EQ(Point(1).dDist, 0.0);
    EXPECT_EQ(Point(1).dLong, Point(0).dLong);
  }
}

TEST_F(VertPredTest, DescentAndSelectedLevelOffs) {
  Start();
  P().dDistDest = 500.0;
  const double des = 5000.0 / (std::tan(3.0 * M_PI / 180.0) * kFtPerNm);
  const double clb = 5000.0 / (std::sin(3.0 * M_PI / 180.0) * kFtPerNm);
  struct Case {
    const char* szName;
    int32_t lPhase, lLatManaged, lVertSel;
    double dAlt, dSelAlt, dDistDest;
    int32_t lKind;
    int32_t lElt;
    double dDist, dLong;
  } cases[] = {
      {"managed descent: on the active leg", PHASE_DESCENT, 2, 0, 20000.0, 15000.0, 500.0, 4, 0, 40.0 - des, 20.0 + des},
      {"managed descent, beyond the destination", PHASE_DESCENT, 2, 0, 20000.0, 15000.0, 10.0, 0, 0, 0.0, 0.0},
      {"managed cruise, beyond the TO waypoint", PHASE_CRUISE, 2, 0, 25000.0, 10000.0, 500.0, 4, 1, 3 * des - 40.0,
       60.0 + 3 * des - 40.0},
      {"selected descent along the track", PHASE_DESCENT, 0, 2, 20000.0, 15000.0, 500.0, 6, -1, des, 20.0 + des},
      {"selected climb along the track", PHASE_CLIMB, 0, 3, 10000.0, 15000.0, 500.0, 5, -1, clb, 20.0 + clb},
      {"no selected vertical path", PHASE_CLIMB, 0, 1, 10000.0, 15000.0, 500.0, 0, 0, 0.0, 0.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.szName);
    S().lPhase = k.lPhase;
    S().lLatManaged = k.lLatManaged;
    F().lFcuVertSel = k.lVertSel;
    FakeModelAv::Rec().dAltitude = k.dAlt;
    F().dSelAlt = k.dSelAlt;
    P().dDistDest = k.dDistDest;
    MajVertPreds();
    if (k.lKind == 0) {
      EXPECT_TRUE(Kinds().empty());
      continue;
    }
    ASSERT_EQ(Kinds(), (std::vector<int32_t>{k.lKind}));
    EXPECT_EQ(Point(0).lElt, k.lElt);
    EXPECT_NEAR(Point(0).dDist, k.dDist, 1e-6);
    EXPECT_NEAR(Point(0).dLong, k.dLong, 1e-6);
  }
}

TEST_F(VertPredTest, ApproachPathStart) {
  Start();
  S().lPhase = PHASE_DESCENT;
  for (int32_t i : {8, 9}) {
    P().L[i]->lAngleValid = 1;
    P().L[i]->dPathAngle = -3.0;
  }
  P().L[6]->cApprFixCode = 'I';
  struct Case {
    const char* szName;
    int32_t lPhase, lTypeAppr, lArmed, lPb;
    int32_t lKind;
    double dLong;
  } cases[] = {
      {"ILS: before the first path-angle leg", PHASE_DESCENT, 2, 0, 0, 9, 420.0},
      {"ILS with the approach push-button on", PHASE_DESCENT, 2, 0, 1, 10, 420.0},
      {"ILS in climb", PHASE_CLIMB, 2, 8, 1, 0, 0.0},
      {"another approach armed: the fix coded I", PHASE_DESCENT, 0, 8, 0, 9, 360.0},
      {"another approach not armed", PHASE_DESCENT, 0, 0, 0, 0, 0.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.szName);
    S().lPhase = k.lPhase;
    P().lTypeAppr[0] = k.lTypeAppr;
    S().cVertArmed = static_cast<uint8_t>(k.lArmed);
    F().lPbState[FCU_PB_APPR] = k.lPb;
    MajVertPreds();
    if (k.lKind == 0) {
      EXPECT_TRUE(Kinds().empty());
      continue;
    }
    ASSERT_EQ(Kinds(), (std::vector<int32_t>{k.lKind}));
    EXPECT_EQ(Point(0).lElt, -1);
    EXPECT_EQ(Point(0).dLong, k.dLong);
  }
}

// A 200-kt leg at EQ300 after 300 kt: the deceleration, 25 NM long, starts
// 35 NM after EQ240; an immediate hold exit marks the element after the hold.
TEST_F(VertPredTest, DecelerationAndHoldExitPoints) {
  Start();
  pxtest::Compute().SetConstant(pxtest::CS_DecelDist, 25.0);
  P().L[4]->dPredSpd = 300.0;
  P().L[5]->lLegKind = 12;
  P().L[5]->dSpdCstr = 200.0;
  P().L[2]->dPredSpd = 250.0;
  MajVertPreds();
  ASSERT_EQ(Kinds(), (std::vector<int32_t>{14}));
  EXPECT_EQ(Point(0).lElt, 4);
  EXPECT_NEAR(Point(0).dDist, 35.0, 1e-9);
  EXPECT_NEAR(Point(0).dLong, 275.0, 1e-9);
  EXPECT_EQ(Point(0).dSpd, 200.0);
  S().lHoldExit = 1;
  MajVertPreds();
  ASSERT_EQ(Kinds(), (std::vector<int32_t>{14, 15}));
  EXPECT_EQ(Point(1).lElt, 2);
  EXPECT_EQ(Point(1).dLong, 120.0);
  EXPECT_EQ(Point(1).dSpd, 250.0);
}

// With an at-or-below descent constraint ahead, the managed intercept gives
// STEERER the distance from its point to that constraint.
TEST_F(VertPredTest, ManagedInterceptMeasuresTheDistanceToTheDescentConstraint) {
  Start();
  S().lPhase = PHASE_DESCENT;
  S().lVertManaged = kSteererManaged;
  S().dDistToGo = 20.0;
  P().L[1]->dPredAlt = 10000.0;
  P().L[1]->dPathAngle = -3.0;
  P().L[3]->lTypeCAlt = 5;
  P().lDesAltCstr = 5;
  P().dDesAltCstr = 30000.0;  // above the FCU altitude: no level-off at it
  SModelAv& a = FakeModelAv::Rec();
  a.dAltitude = F().dSelAlt = 10000.0 + std::tan(3.0 * M_PI / 180.0) * 20.0 * kFtPerNm + 400.0;
  S().dVertDev = 400.0;
  MajVertPreds();
  ASSERT_EQ(Kinds(), (std::vector<int32_t>{12}));
  EXPECT_NEAR(rec().dVertPredDist, Point(0).dDist + 60.0 + 60.0, 1e-6);  // to EQ180
  // none: the largest double again
  P().lDesAltCstr = 0;
  MajVertPreds();
  EXPECT_EQ(rec().dVertPredDist, DBL_MAX);
}

}  // namespace
