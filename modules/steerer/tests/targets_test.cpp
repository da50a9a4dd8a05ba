// The vertical targets: the deviation from the descent profile, the target
// altitude with its constraint, and the path-angle target of each mode with
// the hand-worked values of the laws.
#include <cmath>
#include <cstring>
#include <functional>

#include "flight_fixture.h"
#include "records/planner_traits.h"

namespace {

using steertest::Flight;
namespace pt = planner_traits;

class Targets : public Flight {
 protected:
  void SetUp() override {
    Flight::SetUp();
    FPLN& pl = Pl();
    for (int i = 0; i < 3; ++i) saved_[i] = pl.L[i];
    savedNb_ = pl.lNbL;
    from_ = EleFpln{};
    ref_ = EleFpln{};
    end_ = EleFpln{};
    from_.lType = ref_.lType = pt::kWaypoint;
    end_.lType = pt::kEndFpln;
    std::strncpy(ref_.szIdent, "REF01", sizeof ref_.szIdent - 1);
    pl.L[0] = &from_;
    pl.L[1] = &ref_;
    pl.L[2] = &end_;
    pl.lNbL = 3;
    pl.lCrzFl = 350;
    SModelAv& m = rig.ModelAv();
    m.lAcState = MODELAV_STATE_AIRBORNE;
    m.dTas = 300;
    m.dCas = 250;
    m.dVmax = 340;
    m.dVls = 130;
    m.dVminAp = 120;
    Host().lAircraftType = 0;
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) Pl().L[i] = saved_[i];
    Pl().lNbL = savedNb_;
  }
  // A descent on a -3 degree path: REF01 at 10000 ft, 10 NM ahead.
  void DescentPath(double alt) {
    R().lPhase = PHASE_DESCENT;
    R().lLatManaged = 2;
    ref_.dPredAlt = 10000;
    ref_.dPathAngle = -3;
    from_.lLegWord = 2;
    R().dDistToGo = 10;
    rig.ModelAv().dAltitude = alt;
  }
  void Run() { steerer::VerticalTargets(rig.St()); }
  // Cycle after cycle, to the path a climb settles on: its over-speed term
  // grows by a gentle pull a cycle, a minute is more than it takes.
  void RunSettled() {
    Host().dDt = 0.1;
    for (int i = 0; i < 600; ++i) Run();
  }

  EleFpln from_{}, ref_{}, end_{};
  EleFpln* saved_[3] = {};
  int32_t savedNb_ = 0;
};

// 10000 ft + tan(3 degrees) x 10 NM x 6076.12 ft = 13184.4 ft.
constexpr double kProfileFt = 13184.4;

TEST_F(Targets, VerticalDeviationAboveTheDescentProfile) {
  DescentPath(13500);
  R().cVertMode = 4;
  steerer::VertDevCalc(rig.St());
  EXPECT_NEAR(R().dVertDev, 315.6, 0.5);
  // Without managed lateral guidance there is no profile to deviate from.
  R().lLatManaged = 0;
  steerer::VertDevCalc(rig.St());
  EXPECT_EQ(R().dVertDev, 0.0);
}

TEST_F(Targets, PathAngleOfEachLaw) {
  struct Case {
    const char* name;
    std::function<void()> set;
    double want;
    double tol;
  };
  SModelAv& m = rig.ModelAv();
  const Case cases[] = {
      {"A330 180 t take-off above V2+10",
       [&] {
         R().lPhase = PHASE_TAKE_OFF;
         R().cVertMode = 1;
         Pl().lVr = 140;
         Pl().lV2 = 150;
         m.dCas = 170;
         m.dGrossWeight = 180;
       },
       7.5158, 0.001},
      {"A340 200 t",
       [&] {
         R().lPhase = PHASE_TAKE_OFF;
         R().cVertMode = 1;
         Pl().lVr = 140;
         Pl().lV2 = 150;
         m.dCas = 170;
         m.dGrossWeight = 200;
         Host().lAircraftType = 1003;
       },
       4.8060, 0.001},
      {"selected -2000 ft/min at 300 kt TAS",
       [&] {
         R().cVertMode = 2;
         rig.Fcu().dSelVs = -2000;
       },
       -3.7665, 0.001},
      {"managed descent 100 ft above a -3 degree path",
       [&] {
         DescentPath(kProfileFt + 100);
         R().cVertMode = 4;
         R().lSpdMode = 0;
         rig.Fcu().dSelSpd = R().dSpdTarget = 250;
       },
       -6.0, 0.001},
      // a selected speed has the speed term too (the thrust is idle in this
      // mode): 230 kt selected, at 250 kt, 2 kt past 230 + 18: 1 - 0.25 x 2
      // of -6 (it dived on past VMAX)
      {"managed descent 100 ft above, 20 kt past a selected 230 kt",
       [&] {
         DescentPath(kProfileFt + 100);
         R().cVertMode = 4;
         R().lSpdMode = 0;
         rig.Fcu().dSelSpd = R().dSpdTarget = 230;
         m.dCas = 250;
       },
       -3.0, 0.001},
      // below the path (angle(-1000) = -1.8853 at 300 kt TAS) slow at idle:
      // 7 kt short of 250 steepens it to -(7 - 3) = -4, 2 kt short leaves it
      {"managed descent below the path, 7 kt slow",
       [&] {
         DescentPath(kProfileFt - 100);
         R().cVertMode = 4;
         R().lSpdMode = 0;
         rig.Fcu().dSelSpd = R().dSpdTarget = 250;
         m.dCas = 243;
       },
       -4.0, 0.001},
      {"managed descent below the path, 2 kt slow",
       [&] {
         DescentPath(kProfileFt - 100);
         R().cVertMode = 4;
         R().lSpdMode = 0;
         rig.Fcu().dSelSpd = R().dSpdTarget = 250;
         m.dCas = 248;
       },
       -1.8853, 0.001},
      // 248 kt falling 6 kt in 10 s is judged at 242 kt: 8 kt short, -(8 - 3)
      {"managed descent below the path, 2 kt slow and slowing",
       [&] {
         DescentPath(kProfileFt - 100);
         R().cVertMode = 4;
         R().lSpdMode = 0;
         rig.Fcu().dSelSpd = R().dSpdTarget = 250;
         m.dCas = 248;
         m.dSpdTrend = -6;
       },
       -5.0, 0.001},
      {"flare at 20 ft", [&] { R().cVertMode = 18; m.dRadioAlt = 20; }, -2.1875, 1e-9},
      {"flare at 400 ft, limited", [&] { R().cVertMode = 18; m.dRadioAlt = 400; }, -30.0, 1e-9},
      // (the height to go over 60 ft a degree at 1500 ft/min: 100 / 60,
      // under the 3 degrees flown)
      {"capture 100 ft below at 1500 ft/min after 3 degrees",
       [&] {
         R().cVertMode = 9;
         R().dVertTarget = 3;
         rig.Fcu().dSelAlt = 8100;
         m.dAltitude = 8000;
         m.dVertSpd = 1500;
         Host().dDt = 0.1;
       },
       1.6667, 0.0001},
      {"capture never steeper than the previous target",
       [&] {
         R().cVertMode = 9;
         R().dVertTarget = 1;
         rig.Fcu().dSelAlt = 8100;
         m.dAltitude = 8000;
         m.dVertSpd = 1500;
       },
       1.0, 1e-9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    R().lPhase = PHASE_CLIMB;
    R().lVertManaged = 1;
    R().dVertTarget = 0;
    Host().lAircraftType = 0;
    m.dSpdTrend = 0;
    c.set();
    Run();
    EXPECT_NEAR(R().dVertTarget, c.want, c.tol);
  }
}

// CLB and OP CLB with the aircraft far below its speed target (250 kt,
// climb gradient 3 degrees): up to 5 kt short the gradient holds the speed;
// past that each knot gives 4 % of the path to the speed, down to a quarter.
// Past VMAX - 5, or in managed speed 5 kt over the target, each knot
// steepens the path by 0.3 degree, 6 at most (at 250 kt).
// DES 1000 ft above its path at its steepest, -6 degrees, 15 kt slow (the
// flaps full and the speedbrakes out at idle, 135 kt with VLS 136, the
// target within 15 kt of it): past the steepest the path steepens on 0.05
// degree a second a knot, -0.075 a 0.1 s cycle, to -6 - 15, -12 at most;
// back at its speed, -6 again. Far over VLS (100) the same 15 kt slow stays at -6
// (before, it steepened on to -12 whatever VLS: 5000 ft/min toward a
// target far above).
TEST_F(Targets, ManagedDescentSlowAtItsSteepestSteepensOn) {
  DescentPath(kProfileFt + 1000);
  R().cVertMode = 4;
  R().lSpdMode = 2;
  R().dSpdTarget = 150;
  SModelAv& m = rig.ModelAv();
  m.dCas = 135;
  m.dSpdTrend = 0;
  Host().dDt = 0.1;
  m.dVls = 100;
  R().dVertTarget = -6;
  for (int i = 0; i < 40; ++i) Run();
  EXPECT_NEAR(R().dVertTarget, -6.0, 1e-9);
  m.dVls = 136;
  Run();
  EXPECT_NEAR(R().dVertTarget, -6.075, 1e-9);
  for (int i = 0; i < 39; ++i) Run();
  EXPECT_NEAR(R().dVertTarget, -9.0, 1e-9);
  for (int i = 0; i < 100; ++i) Run();
  EXPECT_NEAR(R().dVertTarget, -12.0, 1e-9);
  m.dCas = 150;
  Run();
  EXPECT_NEAR(R().dVertTarget, -6.0, 1e-9);
}

// A hold descends at 1000 ft/min (angle(-1000) = -1.8853 degrees at 300 kt
// TAS) and a hold entered fast slows first, by the speed term DES flies
// anywhere else: against a managed 210 kt the term begins at 228 kt; at 230
// kt 1 - 0.25 x 2 = 0.5 of the path, past 232 kt the factor turns negative
// and the path is -0.5 at most. (At its fixed 1000 ft/min a hold entered at
// 330 kt passed 10000 ft at 280 kt.)
TEST_F(Targets, HoldDescentEnteredFastSlowsFirst) {
  DescentPath(kProfileFt + 500);
  R().cVertMode = 4;
  R().lHoldActive = 1;
  R().lSpdMode = 2;
  R().dSpdTarget = 210;
  SModelAv& m = rig.ModelAv();
  m.dSpdTrend = 0;
  const struct {
    double cas, want;
  } cases[] = {{212, -1.885252}, {228, -1.885252}, {230, -0.942626}, {240, -0.5}, {330, -0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cas);
    m.dCas = c.cas;
    Run();
    EXPECT_NEAR(R().dVertTarget, c.want, 1e-5);
  }
}

TEST_F(Targets, ClimbFarBelowItsSpeedTargetGivesUpClimbForSpeed) {
  SModelAv& m = rig.ModelAv();
  const auto gradient = m.GetClbGradient;
  m.GetClbGradient = [](double, double) { return 3.0; };
  struct Case {
    uint8_t mode;
    double target, want;
  } cases[] = {
      {3, 240.0, 4.5},   // 10 kt over the target: 3 + 0.3 x (250 - 245)
      {3, 246.0, 3.0},   // 4 kt over it: the path
      {3, 255.0, 3.0},   // 5 kt short
      {3, 260.0, 2.4},   // 10 kt short: 3 x (1 - 0.04 x 5)
      {3, 265.0, 1.8},   // 3 x (1 - 0.04 x 10)
      {3, 301.0, 0.75},  // the A320 CLB at 122 kt of 301: a quarter
      {5, 270.0, 1.2},   // OP CLB 20 kt short: 3 x (1 - 0.04 x 15)
  };
  // below VLS (flaps taken in too slow) the climb gives all of its path:
  // 152 kt with VLS 175 and the target 250 kt flies level; under VLS + 4
  // the path softens by 1 - 0.2 x (VLS + 4 - CAS): a quarter of 3 at 176
  // kt, times 0.4
  struct Slow {
    double cas, vls, want;
  } slow[] = {{152.0, 175.0, 0.0}, {176.0, 175.0, 0.3}, {179.0, 175.0, 0.75}};
  // flaps out at 250 kt (the target 250): past VMAX - 5 the path steepens
  // by 0.3 + 1 degree a knot, 15 degrees at most: 15 kt past VMAX 240 - 5
  // by 15 (19.5 capped), 5 kt past VMAX 250 - 5 by 1.5 + 5; 75 kt past
  // VMAX 180 - 5 by 15; at VMAX 255 - 5 not at all
  struct Fast {
    uint8_t mode;
    double vmax, want;
  } fast[] = {{3, 240.0, 18.0}, {5, 240.0, 18.0}, {3, 250.0, 9.5}, {3, 180.0, 18.0}, {3, 255.0, 3.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 1000 + c.target);
    R().lPhase = PHASE_CLIMB;
    R().lSpdMode = 2;
    R().cVertMode = c.mode;
    R().dSpdTarget = c.target;
    In().lClbAccLatch = 1;
    In().dAltAtAltPull = 0.0;
    rig.Fcu().dSelAlt = 20000;
    m.dAltitude = m.dPressAlt = 8000;
    m.dSpdTrend = 0;
    RunSettled();
    EXPECT_NEAR(R().dVertTarget, c.want, 1e-9);
  }
  for (const Slow& c : slow) {
    SCOPED_TRACE(c.cas);
    R().lPhase = PHASE_CLIMB;
    R().lSpdMode = 2;
    R().cVertMode = 3;
    R().dSpdTarget = 250.0;
    In().lClbAccLatch = 1;
    m.dAltitude = m.dPressAlt = 2000;
    m.dCas = c.cas;
    m.dVls = c.vls;
    m.dSpdTrend = 0;
    RunSettled();
    EXPECT_NEAR(R().dVertTarget, c.want, 1e-9);
  }
  for (const Fast& c : fast) {
    SCOPED_TRACE(c.mode * 1000 + c.vmax);
    R().lPhase = PHASE_CLIMB;
    R().lSpdMode = 2;
    R().cVertMode = c.mode;
    R().dSpdTarget = 250.0;
    In().lClbAccLatch = 1;
    In().dAltAtAltPull = 0.0;
    m.dAltitude = m.dPressAlt = 8000;
    m.dCas = 250.0;
    m.dVls = 130.0;
    m.dVmax = c.vmax;
    RunSettled();
    EXPECT_NEAR(R().dVertTarget, c.want, 1e-9);
  }
  m.dCas = 250;
  m.dVls = 130;
  m.dVmax = 340;
  m.GetClbGradient = gradient;
}

// CLB (gradient 3, target 250 kt, 0.1 s cycles) eases its path for the
// speed only where it cannot hold it: 0.05 degree a second a knot of the
// speed the trend points to under 247 kt (0.005 a cycle). On the law's
// path 4.7 kt short, the speed coming up by 0.5 kt in 10 s, the law holds
// (before, eased by 0.005 x 1.2); the speed falling 2 kt in 10 s, eased by
// 0.005 x 3.7. Once eased, at idle it stops at the climb's floor of 0.5
// degree, however far the speed falls (falling 5 kt in 10 s at 240 kt:
// 0.005 x 12 would take 0.52 to 0.46; before, it went on under level
// flight to the descent's steepest 6 degrees, into the ground at idle
// after the take-off); the speed heading back over the mark (5 kt in 10 s
// at 245 kt) steepens it again by 0.005 x 3. A path eased in another mode
// is not carried on.
TEST_F(Targets, ClimbEasesForItsSpeedOnlyWhereItCannotHoldIt) {
  SModelAv& m = rig.ModelAv();
  const auto gradient = m.GetClbGradient;
  m.GetClbGradient = [](double, double) { return 3.0; };
  Host().dDt = 0.1;
  const double none = std::nan("");
  struct Case {
    const char* name;
    double cas, trend, eased;  // the eased path of the last cycle, flown (none: not easing)
    double want;
    int32_t lever = LEVER_IDLE;  // both levers
    uint8_t easedIn = 3;         // the mode that eased it (CLB)
  } cases[] = {
      {"4.7 kt short, coming up slowly", 245.3, 0.5, none, 3.0},
      {"4.7 kt short, falling", 245.3, -2.0, none, 3.0 - 0.005 * 3.7},
      {"eased to the floor, falling at idle", 240.0, -5.0, 0.5, 0.5},
      {"eased near the floor, still falling", 240.0, -5.0, 0.52, 0.5},
      {"eased, the speed heading back over the mark", 245.0, 5.0, 1.0, 1.015, LEVER_CLB},
      // (eased in another mode, OP CLB: CLB's law, 5 kt past the 5 kt short,
      // 3 x (1 - 0.04 x 5), off the path flown, so not eased)
      {"eased in OP CLB before", 240.0, -5.0, 0.5, 2.4, LEVER_IDLE, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    R().lPhase = PHASE_CLIMB;
    R().lSpdMode = 2;
    R().cVertMode = 3;
    In().cClimbEasedMode = c.easedIn;
    rig.Manettes().lLeverPos[0] = rig.Manettes().lLeverPos[1] = c.lever;
    rig.Manettes().lEngineRunning[0] = rig.Manettes().lEngineRunning[1] = 1;
    R().dSpdTarget = 250.0;
    In().lClbAccLatch = 1;
    rig.Fcu().dSelAlt = 20000;
    m.dAltitude = m.dPressAlt = 8000;
    m.dCas = c.cas;
    m.dSpdTrend = c.trend;
    m.dFpa = 3.0;
    // (the last cycle's eased path, which it flew)
    In().dClimbEasedDeg = c.eased;
    In().dClimbEasedOutDeg = R().dVertTarget = std::isnan(c.eased) ? 3.0 : c.eased;
    Run();
    EXPECT_NEAR(R().dVertTarget, c.want, 1e-6);
  }
  m.dCas = 250;
  m.dSpdTrend = 0;
  m.dFpa = 0;
  In().dClimbEasedDeg = none;
  In().cClimbEasedMode = 0;
  rig.Manettes().lLeverPos[0] = rig.Manettes().lLeverPos[1] = LEVER_IDLE;
  m.GetClbGradient = gradient;
}

// CLB with a selected speed (gradient 3.38, managed 163 kt): the pitch flies
// the selected speed, whichever side of the managed one it lies. At the
// selected speed the gradient alone; each knot over it steepens the path
// 0.3 degree, 6 at most; each knot under it flattens it 0.3 degree. 235
// selected: at 250 kt 3.38 + 0.3 x 15 = 7.88 (before, the term on the
// managed speed took 0.04 x 87 off and the climb thrust ran on to VMAX),
// at 230 kt 3.38 - 0.3 x 5 = 1.88. 150 selected at 160 kt: 3.38 + 3 = 6.38.
// 187 selected at 268 kt (an open climb that ran away from it, 261 -> 268
// kt): 3.38 + 6 = 9.38 (before, 3.38 + 0.6 - 0.04 x 105 = 0.5 at least).
TEST_F(Targets, ClimbFliesASelectedSpeedByThePitch) {
  SModelAv& m = rig.ModelAv();
  const auto gradient = m.GetClbGradient;
  m.GetClbGradient = [](double, double) { return 3.38; };
  struct Case {
    double target, cas, want;
  } cases[] = {{235.0, 235.0, 3.38}, {235.0, 250.0, 7.88}, {235.0, 230.0, 1.88}, {150.0, 160.0, 6.38},
               {187.0, 268.0, 9.38}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target * 1000 + c.cas);
    R().lPhase = PHASE_CLIMB;
    R().lSpdMode = 0;
    R().cVertMode = 3;
    R().dSpdTarget = c.target;
    In().dManagedSpd = 163.0;
    In().lClbAccLatch = 1;
    rig.Fcu().dSelAlt = 20000;
    m.dAltitude = m.dPressAlt = 8000;
    m.dCas = c.cas;
    m.dSpdTrend = 0;
    RunSettled();
    EXPECT_NEAR(R().dVertTarget, c.want, 1e-9);
  }
  m.GetClbGradient = gradient;
}

// ALT under VminAp (120 kt) gives height at the open descent's pace, 0.05
// degree a second a knot (the trend counted), from level or below, 3
// degrees at most: 10 kt under it, -0.05 a 0.1 s cycle, -3 after 60 cycles
// and no steeper after 100 more; the speed coming back at 12 kt in 10 s
// (judged 2 kt over) flattens it 0.01 a cycle. Before, a tenth of the
// deficit a cycle: -1 a cycle, -30 after 30.
TEST_F(Targets, AltUnderVminApGivesAFewDegreesForSpeed) {
  SModelAv& m = rig.ModelAv();
  R().lPhase = PHASE_CRUISE;
  R().cVertMode = 8;
  rig.Fcu().dSelAlt = 10000;
  m.dAltitude = m.dPressAlt = 10000;
  m.dCas = 110;
  m.dSpdTrend = 0;
  Host().dDt = 0.1;
  R().dVertTarget = 0.8;  // (climbing back onto the altitude: from level)
  Run();
  EXPECT_NEAR(R().dVertTarget, -0.05, 1e-9);
  for (int i = 0; i < 59; ++i) Run();
  EXPECT_NEAR(R().dVertTarget, -3.0, 1e-9);
  for (int i = 0; i < 100; ++i) Run();
  EXPECT_NEAR(R().dVertTarget, -3.0, 1e-9);
  m.dSpdTrend = 12;
  Run();
  EXPECT_NEAR(R().dVertTarget, -2.99, 1e-9);
  m.dCas = 250;
  m.dSpdTrend = 0;
}

// A climbing capture 1000 ft under its altitude at 1600 ft/min from 3
// degrees (its own path: 1000 / 60 = 16.7, never steeper than the last, 3)
// gives height near VLS (130) as a protected V/S does: at 132 kt 3 x (1 -
// 0.2 x 2) = 1.8; at 130 kt 3 x 0.2 = 0.6 (from its own 3, not the 1.8
// flown); at 125 kt -0.8 x 3 = -2.4, a descent; the speed back at 140 kt,
// its own 3 again (neither the 16.7 of a descending capture's rule nor the
// descent kept).
TEST_F(Targets, ClimbingCaptureGivesHeightNearVls) {
  SModelAv& m = rig.ModelAv();
  R().lPhase = PHASE_CLIMB;
  R().lVertManaged = 1;
  R().cVertMode = 9;
  rig.Fcu().dSelAlt = 9000;
  m.dAltitude = m.dPressAlt = 8000;
  m.dVertSpd = 1600;  // (over the 3-degree path's 1592 ft/min at 300 kt)
  m.dSpdTrend = 0;
  R().dVertTarget = 3.0;
  const struct {
    double cas, want;
  } steps[] = {{132.0, 1.8}, {130.0, 0.6}, {125.0, -2.4}, {140.0, 3.0}};
  for (const auto& c : steps) {
    SCOPED_TRACE(c.cas);
    m.dCas = c.cas;
    Run();
    EXPECT_NEAR(R().dVertTarget, c.want, 1e-9);
  }
  m.dCas = 250;
}

// OP DES slow of its target: 0.5 degree a knot from 4 down, no steeper than
// 6 degrees while the speed is 5 kt or more over VLS (130): 30 kt slow at
// 220 kt gives -6 (before, -19, 5900 ft/min); near VLS a degree more a knot
// under a target within 15 kt of it: 8 kt slow at 131 kt, -8 (within -6 -
// 8, -12 at most).
TEST_F(Targets, OpenDescentSlowFarOverVlsNoSteeperThanSix) {
  SModelAv& m = rig.ModelAv();
  R().lPhase = PHASE_DESCENT;
  R().cVertMode = 6;
  Host().dDt = 0.1;
  m.dSpdTrend = 0;
  // (and still slowing far under its target, 25 kt under 175 losing 3 kt in
  // 10 s, it counts from the target: -6 - 25 past -12, so -12; holding its
  // speed there, -6)
  const struct {
    double cas, target, trend, want;
  } cases[] = {{220.0, 250.0, 0.0, -6.0}, {131.0, 139.0, 0.0, -8.0}, {250.0, 250.0, 0.0, -4.0},
               {150.0, 175.0, -3.0, -12.0}, {150.0, 175.0, 0.0, -6.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cas);
    m.dCas = c.cas;
    m.dSpdTrend = c.trend;
    R().dSpdTarget = c.target;
    R().dVertTarget = -4.0;  // (the last path flatter: the law decides)
    Run();
    EXPECT_NEAR(R().dVertTarget, c.want, 1e-9);
  }
  m.dCas = 250;
  m.dSpdTrend = 0;
}

// ALT 2000 ft below its altitude (given away by the speed protection, the
// speed now regained, or the FCU altitude turned away) flies level, not on
// down its last path, and so 2000 ft above it; within 50 ft, above or
// below, it holds the altitude.
TEST_F(Targets, AltAwayFromItsAltitudeFliesLevel) {
  SModelAv& m = rig.ModelAv();
  R().lPhase = PHASE_CRUISE;
  R().cVertMode = 8;
  rig.Fcu().dSelAlt = 10000;
  m.dAltitude = m.dPressAlt = 8000;
  m.dCas = 250;  // VLS 130, the autopilot's lowest 120
  R().dVertTarget = -10.0;
  Run();
  EXPECT_DOUBLE_EQ(R().dVertTarget, 0.0);
  R().dVertTarget = 0.8;
  Run();
  EXPECT_DOUBLE_EQ(R().dVertTarget, 0.0);
  m.dAltitude = m.dPressAlt = 9960;
  Run();
  EXPECT_NEAR(R().dVertTarget, 0.8, 1e-9);
  // Above its altitude alike: within 50 ft it holds it, 2000 ft above it
  // flies level.
  const struct {
    double alt, want;
  } kAbove[] = {{10040, -0.8}, {10050, -1.0}, {10051, 0.0}, {12000, 0.0}, {9949, 0.0}};
  for (const auto& c : kAbove) {
    SCOPED_TRACE(c.alt);
    m.dAltitude = m.dPressAlt = c.alt;
    R().dVertTarget = -10.0;
    Run();
    EXPECT_NEAR(R().dVertTarget, c.want, 1e-9);
  }
  // below the autopilot's lowest speed the protection gives height away
  // (10 kt under it, 0.05 x 0.1 x 10 a 0.1 s cycle)
  m.dAltitude = m.dPressAlt = 8000;
  m.dCas = 110;
  Host().dDt = 0.1;
  R().dVertTarget = 0.0;
  Run();
  EXPECT_NEAR(R().dVertTarget, -0.05, 1e-9);
}

// The speed protection of a selected V/S or FPA near VMAX and VLS (300 kt
// TAS, VMAX 340, VLS 130 unless said): the selection is softened by a
// factor; a descent's stops at zero, so it at most levels off, while a
// climb's goes on below zero, so that slow below VLS the climb becomes a
// descent. angle(-2000) = -3.76643, angle(1500) = 2.82660.
TEST_F(Targets, SpeedProtectionLevelsOffADescentAndReversesASlowClimb) {
  struct Case {
    const char* name;
    uint8_t mode;
    double sel, vmax, cas, trend, want;
  };
  const Case cases[] = {
      // 1 + 0.2 x (336 - 338) = 0.6
      {"V/S -2000, 2 kt past VMAX - 4", 2, -2000, 340, 335, 3, -2.25986},
      // factor 1 + 0.2 x (336 - 341) = 0: levels off
      {"V/S -2000 at VMAX + 1", 2, -2000, 340, 341, 0, 0.0},
      // flaps 2 (VMAX 205) at 212 kt: 1 + 0.2 x (201 - 212) = -1.2 would climb
      {"V/S -2000 at 212 kt with VMAX 205", 2, -2000, 205, 212, 0, 0.0},
      {"FPA -3.0 far past VMAX", 7, -3.0, 205, 215, 5, 0.0},
      // 1 - 0.2 x (134 - 132) = 0.6
      {"V/S +1500, 2 kt short of VLS + 4", 2, 1500, 340, 132, 0, 1.69596},
      // 1 - 0.2 x (134 - 129) = 0: level at VLS - 1
      {"V/S +1500 at VLS - 1", 2, 1500, 340, 129, 0, 0.0},
      // 1 - 0.2 x (134 - 120) = -1.8: descends at 1.8 x angle(1500)
      {"V/S +1500 at 120 kt with VLS 130", 2, 1500, 340, 120, 0, -5.08789},
      // 1 - 0.2 x (134 - 123) = -1.2
      {"FPA +2.0 with the trend falling below VLS", 7, 2.0, 340, 131, -8, -2.4},
      // a shallow selection reversed descends as a 2-degree one: -1.8 x 2
      // (its own -1.8 x 0.5 regained the speed too slowly, under VLS - 5)
      {"FPA +0.5 at 120 kt with VLS 130", 7, 0.5, 340, 120, 0, -3.6},
      // softened, it keeps its own angle: 1 - 0.2 x (134 - 132) = 0.6
      {"FPA +0.5, 2 kt short of VLS + 4", 7, 0.5, 340, 132, 0, 0.3},
  };
  SModelAv& m = rig.ModelAv();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    R().lPhase = PHASE_APPROACH;
    R().cVertMode = c.mode;
    rig.Fcu().dSelVs = c.mode == 2 ? c.sel : 0.0;
    rig.Fcu().dSelFpa = c.mode == 7 ? c.sel : 0.0;
    m.dVmax = c.vmax;
    m.dCas = c.cas;
    m.dSpdTrend = c.trend;
    Run();
    EXPECT_NEAR(R().dVertTarget, c.want, 1e-5);
  }
}

TEST_F(Targets, ClimbConstraintBelowTheFcuAltitudeIsTheTarget) {
  R().lPhase = PHASE_CLIMB;
  R().lVertManaged = 2;
  R().cVertMode = 3;
  rig.Fcu().dSelAlt = 15000;
  Pl().lClbAltCstr = 3;
  Pl().dClbAltCstr = 11000;
  Run();
  EXPECT_EQ(R().dAltTarget, 11000);
  EXPECT_EQ(R().lAltCstr, 1);
  // An at-or-above constraint does not limit the climb.
  Pl().lClbAltCstr = 1;
  Run();
  EXPECT_EQ(R().dAltTarget, 15000);
  EXPECT_EQ(R().lAltCstr, 0);
}

TEST_F(Targets, DescentConstraintAboveTheFcuAltitudeIsTheTarget) {
  DescentPath(kProfileFt);
  R().lVertManaged = 2;
  R().cVertMode = 4;
  rig.Fcu().dSelAlt = 5000;
  Pl().lDesAltCstr = 3;
  Pl().dDesAltCstr = 9000;
  Run();
  EXPECT_EQ(R().dAltTarget, 9000);
  EXPECT_EQ(R().lAltCstr, 1);
}

// The take-off / go-around pitch kept into the climb phase (a go-around
// given a new destination, the FCU altitude below) at 207 kt against the
// managed 302 kt: no steeper than the climb gradient (3 here, under the
// pitch of (220 - 180) x 0.0378947 + 6 = 7.51579) and a quarter of that, as
// the climb gives (its full pitch, with no speed term there, ran the speed
// under VLS and climbed on to the ceiling); in the go-around itself, at its
// speed, the full pitch.
TEST_F(Targets, TakeOffPitchKeptIntoTheClimbGivesUpClimbForSpeed) {
  SModelAv& m = rig.ModelAv();
  const auto gradient = m.GetClbGradient;
  m.GetClbGradient = [](double, double) { return 3.0; };
  m.dGrossWeight = 180.0;
  m.dVls = 130.0;
  m.dSpdTrend = 0.0;
  R().cVertMode = 1;
  R().lSpdMode = 2;
  R().dSpdTarget = 302.0;
  m.dCas = 207.0;
  R().lPhase = PHASE_CLIMB;
  Run();
  EXPECT_NEAR(R().dVertTarget, 0.75, 1e-8);
  // at its ceiling slow under VLS (125 kt, VLS 130): the protected V/S's
  // descent, (1 - 0.2 x (134 - 125)) x 3 = -2.4 (level flight lost the speed)
  R().cVertMode = 1;
  m.dCas = 125.0;
  Run();
  EXPECT_NEAR(R().dVertTarget, -2.4, 1e-8);
  R().lPhase = PHASE_GO_AROUND;
  R().dSpdTarget = 150.0;
  m.dCas = 160.0;
  R().cVertMode = 1;
  Run();
  EXPECT_NEAR(R().dVertTarget, 7.515789474, 1e-8);
  m.GetClbGradient = gradient;
}

// The go-around pitch gives way to the speed when slow and never descends:
// A330 at 180 t, (220 - 180) x 0.0378947 + 6 = 7.51579 degrees; 2.5 kt slow
// of 175 kt: x (1 - 0.2 x 2.5) = 3.75789; 27.5 kt slow (147.5 kt, the dive
// of -17.9 degrees a trainee met): level, 0. A340 at 200 t: 4.80597 x 0.5.
TEST_F(Targets, GoAroundSlowFliesLevelAtWorst) {
  SModelAv& m = rig.ModelAv();
  m.dGrossWeight = 180.0;
  R().lPhase = PHASE_GO_AROUND;
  R().dSpdTarget = 175.0;
  struct Case {
    double cas;
    int type;
    double weight;
    double want;
  } const cases[] = {
      {172.5, 0, 180.0, 3.757894737}, {147.5, 0, 180.0, 0.0}, {170.0, 0, 180.0, 0.0},
      {120.0, 0, 180.0, 0.0},         {172.5, 1003, 200.0, 2.402985075}, {147.5, 1003, 200.0, 0.0},
  };
  for (const Case& c : cases) {
    Host().lAircraftType = c.type;
    m.dGrossWeight = c.weight;
    m.dCas = c.cas;
    R().cVertMode = 1;
    Run();
    EXPECT_NEAR(R().dVertTarget, c.want, 1e-8) << c.cas << " kt, type " << c.type;
  }
}

TEST_F(Targets, TakeOffRampBelowV2Plus10) {
  // Half-way from VR 140 to V2 + 10 = 160: half of the A330's 6 degrees.
  R().lPhase = PHASE_TAKE_OFF;
  R().cVertMode = 0;
  Pl().lVr = 140;
  Pl().lV2 = 150;
  rig.ModelAv().dCas = 150;
  Run();
  EXPECT_NEAR(R().dVertTarget, 3.0, 1e-9);
}

}  // namespace
