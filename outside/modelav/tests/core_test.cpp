// The aircraft model: performance figures within the ranges the system's
// predictions expect, and kinematics checked against hand-worked flights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "modelav/core.h"

namespace {

// The state members of SModelAv, without the record's header and services.
struct State {
  double dLatitude = 0, dLongitude = 0, dPressAlt = 0, dRadioAlt = 0, dAltitude = 0;
  double dHeading = 0, dTrack = 0, dBank = 0, dDrift = 0, dFpa = 0;
  int32_t lAcState = MODELAV_STATE_GROUND;
  double dCas = 0, dMach = 0, dVertSpd = 0, dGroundSpeed = 0, dTas = 0, dSpdTrend = 0;
  double dTurnRadius = 0, dTurnRateAc = 0, dVmax = 0, dVls = 0, dVminAp = 0;
  double dWindDir = 0, dWindSpd = 0, dGrossWeight = 180, dFob = 40;
};

struct Flight {
  State s;
  modelav::Targets t;
  modelav::Memory m;
  modelav::Perf p = modelav::PerfFor(1002, false);
  // Airborne at `alt` ft and `cas` kt, heading `hdg`, holding all three.
  Flight(double alt, double cas, double hdg) {
    s.dAltitude = s.dPressAlt = alt;
    s.dCas = cas;
    s.dHeading = hdg;
    s.lAcState = MODELAV_STATE_AIRBORNE;
    m.dLastPressAlt = alt;
    m.dGroundElev = 0;
    t.dAltitude = alt;
    t.dCas = cas;
    t.dHeading = hdg;
  }
  void Run(double seconds, double dt = 0.5) {
    for (double e = 0; e < seconds - 1e-9; e += dt) modelav::Step(s, t, p, m, dt);
  }
};

}  // namespace

TEST(ModelAvPerf, CruiseFuelRates) {
  modelav::Perf a330 = modelav::PerfFor(1002, false), a340 = modelav::PerfFor(1003, false);
  EXPECT_NEAR(modelav::FuelRate(a330, 350, 5, 180, 80), 75.0, 1e-9);
  EXPECT_NEAR(modelav::FuelRate(a340, 350, 5, 230, 80), 88.0, 1e-9);
  // Climb burns more, descent less; heavier and lower burn more.
  EXPECT_GT(modelav::FuelRate(a330, 350, 4, 180, 80), 75.0);
  EXPECT_LT(modelav::FuelRate(a330, 350, 6, 180, 80), 75.0);
  EXPECT_GT(modelav::FuelRate(a330, 350, 5, 220, 80), 75.0);
  EXPECT_GT(modelav::FuelRate(a330, 250, 5, 180, 80), 75.0);
  // Out-of-range arguments stay finite and positive.
  double r = modelav::FuelRate(a330, -5, 9, -1, 0);
  EXPECT_TRUE(std::isfinite(r));
  EXPECT_GT(r, 0.0);
}

TEST(ModelAvPerf, GradientsAltitudesAndSpeeds) {
  modelav::Perf p = modelav::PerfFor(1002, false);
  for (double alt : {0.0, 10000.0, 30000.0, 45000.0})
    for (double w : {100.0, 180.0, 250.0}) {
      double g = modelav::ClimbGradient(p, alt, w);
      EXPECT_GE(g, 2.0);
      EXPECT_LE(g, 4.0);
    }
  EXPECT_GT(modelav::ClimbGradient(p, 0, 150), modelav::ClimbGradient(p, 30000, 150));
  EXPECT_GT(modelav::ClimbGradient(p, 10000, 130), modelav::ClimbGradient(p, 10000, 220));
  EXPECT_DOUBLE_EQ(modelav::MaxAltitude(p, 100), 41000.0);
  EXPECT_DOUBLE_EQ(modelav::MaxAltitude(p, 300), 33000.0);
  EXPECT_GT(modelav::MaxAltitude(p, 150), modelav::MaxAltitude(p, 200));
  EXPECT_DOUBLE_EQ(modelav::HoldSpeed(5000), 210.0);
  EXPECT_DOUBLE_EQ(modelav::HoldSpeed(41000), 240.0);
  EXPECT_GT(modelav::DriftDownAltitude(p, 130), modelav::DriftDownAltitude(p, 230));
  EXPECT_DOUBLE_EQ(modelav::Vmax(0), 330.0);
  EXPECT_LT(modelav::Vmax(39000), 330.0);  // Mach-limited high up
}

TEST(ModelAvKinematics, StraightFlightCoversTasTimesTime) {
  // 250 KCAS at 10000 ft is about 289 KTAS: one hour east along the equator.
  Flight f(10000, 250, 90);
  f.Run(3600);
  EXPECT_NEAR(f.s.dTas, 289.0, 1.0);
  EXPECT_NEAR(f.s.dLatitude, 0.0, 1e-6);
  EXPECT_NEAR(f.s.dLongitude, f.s.dTas, 0.01);
  EXPECT_NEAR(f.s.dGroundSpeed, f.s.dTas, 1e-9);
  EXPECT_DOUBLE_EQ(f.s.dVertSpd, 0.0);
  // Slow and low: less than the 4.5 t of an hour of cruise, burnt from both
  // the fuel and the weight.
  EXPECT_NEAR(40.0 - f.s.dFob, 180.0 - f.s.dGrossWeight, 1e-9);
  EXPECT_GT(40.0 - f.s.dFob, 3.0);
  EXPECT_LT(40.0 - f.s.dFob, 4.5);
}

TEST(ModelAvKinematics, WindTriangle) {
  Flight head(10000, 250, 90);
  head.s.dWindDir = 90;
  head.s.dWindSpd = 50;
  head.Run(1);
  EXPECT_NEAR(head.s.dGroundSpeed, head.s.dTas - 50, 1e-9);
  EXPECT_NEAR(head.s.dTrack, 90.0, 1e-9);
  // A north wind pushes an eastbound aircraft to the right (south).
  Flight cross(10000, 250, 90);
  cross.s.dWindDir = 0;
  cross.s.dWindSpd = 50;
  cross.Run(1);
  double tas = cross.s.dTas;
  EXPECT_NEAR(cross.s.dDrift, std::atan(50 / tas) * 180 / compute::kPi, 1e-9);
  EXPECT_NEAR(cross.s.dGroundSpeed, std::hypot(tas, 50.0), 1e-9);
  EXPECT_GT(cross.s.dTrack, 90.0);
}

TEST(ModelAvKinematics, FollowsTargets) {
  Flight f(10000, 250, 90);
  f.t.dAltitude = 12000;
  f.Run(60);
  EXPECT_NEAR(f.s.dAltitude, 11800.0, 1e-6);  // 1800 ft/min
  EXPECT_NEAR(f.s.dVertSpd, 1800.0, 1e-9);
  EXPECT_GT(f.s.dFpa, 0.0);
  f.Run(30);
  EXPECT_NEAR(f.s.dAltitude, 12000.0, 1e-6);
  EXPECT_DOUBLE_EQ(f.s.dVertSpd, 0.0);
  // Right turn 090 -> 180 at the rate of a 25-degree bank.
  f.t.dHeading = 180;
  f.Run(10);
  EXPECT_DOUBLE_EQ(f.s.dBank, 25.0);
  EXPECT_NEAR(f.s.dHeading, 90 + 10 * compute::TurnRate(f.s.dTas, 25), 1.0);
  f.Run(120);
  EXPECT_NEAR(f.s.dHeading, 180.0, 1e-9);
  EXPECT_DOUBLE_EQ(f.s.dBank, 0.0);
  // Acceleration 1.5 kt/s.
  f.t.dCas = 280;
  f.Run(10);
  EXPECT_NEAR(f.s.dCas, 265.0, 1e-9);
  EXPECT_NEAR(f.s.dSpdTrend, 15.0, 1e-9);
  // the radius is published to the hundredth of a NM: the nearest one
  EXPECT_NEAR(f.s.dTurnRadius, compute::TurnRadius(f.s.dTas, 25), 0.005);
  EXPECT_NEAR(f.s.dTurnRadius * 100.0, std::round(f.s.dTurnRadius * 100.0), 1e-9);
}

TEST(ModelAvKinematics, GroundAndExternalAltitude) {
  Flight f(0, 0, 0);
  f.s.lAcState = MODELAV_STATE_GROUND;
  // PLANNER writes the origin elevation into the pressure altitude.
  f.s.dPressAlt = 1200;
  f.t.dAltitude = 5000;
  f.Run(10);
  EXPECT_DOUBLE_EQ(f.s.dAltitude, 1200.0);  // no climb before lift-off speed
  EXPECT_DOUBLE_EQ(f.s.dRadioAlt, 0.0);
  EXPECT_EQ(f.s.lAcState, 0);  // on the ground
  EXPECT_DOUBLE_EQ(f.s.dFob, 40.0);  // no airborne burn on the ground
  f.t.dCas = 160;
  f.Run(120);
  EXPECT_GT(f.s.dRadioAlt, 0.0);
  EXPECT_EQ(f.s.lAcState, 6);  // airborne
  f.t.dAltitude = 0;  // below the ground: lands on it
  f.Run(600);
  EXPECT_DOUBLE_EQ(f.s.dAltitude, 1200.0);
  EXPECT_EQ(f.s.lAcState, 0);  // landed: on the ground again
}

namespace {

// The aircraft flown by STEERER's targets, the levers and the flaps.
struct Steered {
  State s;
  modelav::Steering in;
  modelav::Memory m;
  modelav::Perf p = modelav::PerfFor(1002, false);
  Steered(double alt, double cas, double hdg) {
    s.dAltitude = s.dPressAlt = alt;
    s.dCas = cas;
    s.dHeading = hdg;
    s.lAcState = alt > 0 ? MODELAV_STATE_AIRBORNE : MODELAV_STATE_GROUND;
    s.dRadioAlt = alt;
    m.dLastPressAlt = alt;
    in.dLatTarget = hdg;
    in.dSpdTarget = cas;
    in.lAthrCond = 1;
    in.SetEngines(true);
    in.SetLevers(LEVER_CLB);
    in.bLevers = true;
  }
  void Run(double seconds, double dt = 0.1) {
    for (double e = 0; e < seconds - 1e-9; e += dt) modelav::StepSteered(s, in, p, m, dt);
  }
};

}  // namespace

// Level flight burns at the rate of the phase the steering gives (the
// descent's 0.35 of the cruise's in a level segment of the approach), a
// climb or a descent at their own whatever the phase: one minute at 5000 ft
// and 250 kt, 180 t.
TEST(ModelAvSteered, LevelFlightBurnsAtItsPhasesRate) {
  struct Case {
    int32_t levelPhase;
    double pathDeg;
    int32_t burnPhase;
  } cases[] = {{modelav::kFuelDescent, 0.0, 6}, {modelav::kFuelClimb, 0.0, 4}, {modelav::kFuelCruise, 0.0, 5},
               {modelav::kFuelDescent, 3.0, 4}, {modelav::kFuelClimb, -3.0, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levelPhase * 10 + c.burnPhase);
    Steered f(5000, 250, 90);
    f.in.lLevelFuelPhase = c.levelPhase;
    f.in.dVertTarget = c.pathDeg;
    f.s.dFpa = c.pathDeg;
    const double fob = f.s.dFob;
    f.Run(1.0);
    // one second: the rate of the phase at the level and Mach flown (the
    // weight stays at 180 t to the tonne)
    const double kgMin = modelav::FuelRate(f.p, static_cast<int32_t>(f.s.dAltitude / 100.0), c.burnPhase, 180,
                                           static_cast<int32_t>(std::round(f.s.dMach * 100.0)));
    EXPECT_NEAR((fob - f.s.dFob) * 1000.0 * 60.0, kgMin, 0.01 * kgMin);
  }
}

TEST(ModelAvSteered, TurnsTheWayAskedAndRollsOutOnTheTarget) {
  struct Case {
    int32_t turnDir;
    double target;
    double midway;  // heading passed on the way
  } cases[] = {{0, 180, 135}, {2, 180, 135}, {1, 180, 0}, {0, 0, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turnDir * 1000 + c.target);
    Steered f(10000, 250, 90);
    f.in.dLatTarget = c.target;
    f.in.lTurnDir = c.turnDir;
    bool passed = false;
    double maxBank = 0;
    for (int i = 0; i < 3000; ++i) {
      f.Run(0.1);
      passed = passed || std::fabs(compute::Norm180(f.s.dHeading - c.midway)) < 2.0;
      maxBank = std::max(maxBank, std::fabs(f.s.dBank));
    }
    EXPECT_TRUE(passed);
    EXPECT_DOUBLE_EQ(maxBank, 25.0);
    EXPECT_NEAR(compute::Norm180(f.s.dHeading - c.target), 0.0, 0.05);
    EXPECT_NEAR(f.s.dBank, 0.0, 0.05);
  }
  // Rolling in: 8 degrees of bank a second, so 25 degrees after 3.125 s.
  Steered f(10000, 250, 90);
  f.in.dLatTarget = 180;
  f.Run(1.0);
  EXPECT_NEAR(f.s.dBank, 8.0, 1e-9);
  // At 25 degrees the heading turns at the rate of a rate-one-and-a-bit turn
  // (g tan 25 / TAS), and the turn figures say so.
  f.Run(4.0);
  EXPECT_DOUBLE_EQ(f.s.dBank, 25.0);
  EXPECT_NEAR(f.s.dTurnRateAc, 1091.0 * std::tan(25.0 * compute::kPi / 180) / f.s.dTas, 0.02);
  EXPECT_NEAR(f.s.dTurnRadius, f.s.dTas * f.s.dTas / (68625.0 * std::tan(25.0 * compute::kPi / 180)),
              0.01);
}

TEST(ModelAvSteered, PathAngleGivesTheVerticalSpeed) {
  Steered f(10000, 250, 90);
  f.in.dVertTarget = -3.0;
  f.Run(0.1);
  // A first-order lag of 1.5 s: one tenth of a second moves a fifteenth of the way.
  EXPECT_NEAR(f.s.dFpa, -3.0 / 15.0, 1e-12);
  f.Run(30);
  EXPECT_NEAR(f.s.dFpa, -3.0, 1e-6);
  // 101.27 ft/min per knot: at 3 degrees a TAS of 286 kt sinks about 1515 ft/min.
  EXPECT_NEAR(f.s.dVertSpd, f.s.dTas * 101.27 * std::sin(-3.0 * compute::kPi / 180), 0.1);
  EXPECT_NEAR(f.s.dVertSpd, -1515, 5);
  EXPECT_LT(f.s.dAltitude, 10000 - 600);
}

TEST(ModelAvSteered, SpeedByAutothrustLawAndLever) {
  // Law 1 closes a 10 kt gap, at most 1.5 kt/s and no faster than the
  // climb thrust left over on a level path gives (g sin of the climb
  // gradient); idle thrust holds the speed on a 3-degree descent; climb
  // thrust holds it on the climb gradient; TOGA on a level path accelerates.
  Steered track(10000, 250, 90);
  track.in.dSpdTarget = 260;
  const double levelGain =
      std::min(1.5, 19.0626 * std::sin(modelav::ClimbGradient(track.p, 10000, track.s.dGrossWeight) * compute::kPi / 180));
  track.Run(1.0);
  EXPECT_NEAR(track.s.dCas, 250.0 + levelGain, 1e-4);
  EXPECT_NEAR(track.s.dSpdTrend, levelGain * 10.0, 1e-3);
  track.Run(60);
  EXPECT_NEAR(track.s.dCas, 260.0, 0.01);

  Steered idle(10000, 250, 90);
  idle.in.lAthrCond = 2;
  idle.s.dFpa = idle.in.dVertTarget = -3.0;
  idle.Run(10);
  EXPECT_NEAR(idle.s.dCas, 250.0, 1e-9);
  idle.s.dFpa = idle.in.dVertTarget = 0.0;
  idle.Run(1);
  // Level at idle: g sin 3 degrees = 0.998 kt/s of deceleration.
  EXPECT_NEAR(idle.s.dCas, 250.0 - 19.0626 * std::sin(3.0 * compute::kPi / 180), 1e-9);

  Steered clb(10000, 250, 90);
  clb.in.lAthrCond = 3;
  const double g = modelav::ClimbGradient(clb.p, 10000, clb.s.dGrossWeight);
  clb.s.dFpa = clb.in.dVertTarget = g;
  clb.Run(0.1);
  EXPECT_NEAR(clb.s.dCas, 250.0, 1e-9);
  clb.in.SetLevers(LEVER_TOGA);
  clb.Run(0.1);
  EXPECT_GT(clb.s.dCas, 250.0);
}

// The autothrust slows the aircraft no faster than idle thrust and the
// configuration's drag: level and clean, g sin 3 degrees = 0.997659 kt/s (not
// the law's 1.5); with flaps FULL and the gear down idle would slow it by
// 19.0626 x 0.122336 = 2.33205 kt/s, so the law's 1.5 holds. On the clean
// 1.5 degrees shallower than idle's path by g sin 1.5 = 0.498999 kt/s;
// within a degree of idle's path the law's 1.5 (the managed descent plans
// its deceleration on the path idle holds); in THR DES 2 degrees steeper the
// speed grows by g sin 2 degrees = 0.665275 kt/s whatever the target, while
// the speed law holds it there.
TEST(ModelAvSteered, TheAutothrustSlowsNoFasterThanIdleAllows) {
  const struct {
    const char* name;
    int32_t law, thrMode, flaps;
    bool gear;
    double path, target, wantKtS;
  } cases[] = {
      {"level, clean", 1, 0, 0, false, 0.0, 200, -0.997659},
      {"level, THR DES", 3, 10, 0, false, 0.0, 200, -0.997659},
      {"level, flaps FULL and gear down", 1, 0, 4, true, 0.0, 200, -1.5},
      {"1.5 degrees shallower", 1, 0, 0, false, -1.5, 200, -0.498999},
      {"on the clean idle path", 3, 10, 0, false, -3.0, 200, -1.5},
      {"on the clean idle path, the speed asked", 1, 0, 0, false, -3.0, 250, 0.0},
      {"2 degrees steeper, THR DES", 3, 10, 0, false, -5.0, 250, 0.665275},
      {"2 degrees steeper, speed law", 1, 0, 0, false, -5.0, 250, 0.0},
      {"faster asked, on a path 2 degrees under the climb thrust's", 1, 0, 0, false, -99.0, 260, 0.665275},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Steered f(10000, 250, 90);
    f.in.lAthrCond = c.law;
    f.in.lThrMode = c.thrMode;
    f.in.lFlaps = c.flaps;
    f.in.bGearDown = c.gear;
    f.in.dSpdTarget = c.target;
    // (-99: 2 degrees under the climb gradient)
    f.s.dFpa = f.in.dVertTarget = c.path > -90 ? c.path : modelav::ClimbGradient(f.p, 10000, f.s.dGrossWeight) - 2.0;
    f.Run(1.0);
    EXPECT_NEAR(f.s.dCas, 250.0 + c.wantKtS, c.path > -90 ? 1e-5 : 1e-3);
  }
}

// In the air the speed never reaches 0: at 180 t clean the stall speed is
// VLS over 1.23, 1.35 x (110 + 40 x 60/113) / 1.23 = 144.0427 kt. Asked to
// slow to 0 (an A/THR target of 0), or left at idle in level flight, the
// aircraft slows to it, then sinks on idle's path (3 degrees clean) at it.
TEST(ModelAvSteered, AStallSinksInsteadOfSlowingToZero) {
  // (the weight falls as the fuel burns, the stall speed with it)
  auto stallAt = [](double w) { return 1.35 * (110.0 + 40.0 * (w - 120.0) / 113.0) / 1.23; };
  EXPECT_NEAR(stallAt(180), 144.0427, 1e-4);
  const struct {
    const char* name;
    int32_t law;
  } cases[] = {{"A/THR target 0", 1}, {"idle, A/THR off", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Steered f(5000, 250, 90);
    f.in.lAthrCond = c.law;
    f.in.dSpdTarget = 0;
    if (c.law == 0) f.in.SetLevers(LEVER_IDLE);
    double lowest = 1000;  // the speed's least margin over the stall
    for (int i = 0; i < 2000; ++i) {  // 200 s
      f.Run(0.1);
      lowest = std::min(lowest, f.s.dCas - stallAt(f.s.dGrossWeight));
    }
    EXPECT_NEAR(lowest, 0.0, 1e-3);
    EXPECT_NEAR(f.s.dCas, stallAt(f.s.dGrossWeight), 1e-3);
    EXPECT_NEAR(f.s.dFpa, -3.0, 0.01);
    EXPECT_LT(f.s.dVertSpd, -700.0);
    EXPECT_LT(f.s.dAltitude, 5000.0 - 500.0);
    // thrust back (the speed asked again): the speed comes back, the path with it
    f.in.lAthrCond = 1;
    f.in.dSpdTarget = 200;
    f.in.SetLevers(LEVER_CLB);
    f.Run(60);
    EXPECT_NEAR(f.s.dCas, 200.0, 0.5);
    EXPECT_NEAR(f.s.dFpa, 0.0, 1e-3);
  }
}

// Each running engine gives half the thrust, by its own lever: level at
// 10000 ft and 180 t, climb thrust on both gains g sin 3.28254 degrees =
// 1.09152 kt/s (the climb gradient 4 - 1.2 x 10/41 - 0.8 x 60/113). With
// one engine stopped or at idle the other's own thrust decides: 316.3 kN
// rated, 0.85 of it at low speed, 0.8 of that at CLB, density ratio
// 0.738479 at 10000 ft to the power 0.75 (0.796625): 0.0970663 of the
// weight's 1765.20 kN, against the drag of the clean aircraft sin 3 degrees
// = 0.0523360; the climb scaled as the two engines' is: 0.0572598 x
// 0.0447303 / 0.141797 = 0.0180628, g times that 0.344325 kt/s (before,
// the mean of the two engines' paths: 0.0469 kt/s, a third of an engine's
// thrust lost). On the runway one engine at TOGA rolls at half the 2.5 kt/s.
TEST(ModelAvSteered, EachEngineGivesItsOwnLeversThrust) {
  const struct {
    const char* name;
    int32_t lever1, lever2;
    bool run1, run2;
    double wantKtS;
  } cases[] = {
      {"both at CLB", LEVER_CLB, LEVER_CLB, true, true, 1.09152},
      {"engine 2 stopped", LEVER_CLB, LEVER_CLB, true, false, 0.344325},
      {"engine 1 stopped", LEVER_CLB, LEVER_CLB, false, true, 0.344325},
      {"lever 2 at idle", LEVER_CLB, LEVER_IDLE, true, true, 0.344325},
      {"lever 1 at idle", LEVER_IDLE, LEVER_CLB, true, true, 0.344325},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Steered f(10000, 250, 90);
    f.in.lAthrCond = 0;
    f.in.lLever[0] = c.lever1;
    f.in.lLever[1] = c.lever2;
    f.in.bEngineRunning[0] = c.run1;
    f.in.bEngineRunning[1] = c.run2;
    f.Run(0.1);
    EXPECT_NEAR(f.s.dCas, 250.0 + 0.1 * c.wantKtS, 1e-6);
  }
  // the take-off roll: 2 s at TOGA
  for (const bool both : {true, false}) {
    SCOPED_TRACE(both ? "roll on both engines" : "roll on engine 1");
    Steered f(0, 0, 90);
    f.in.SetLevers(LEVER_TOGA);
    f.in.bEngineRunning[1] = both;
    f.Run(2.0);
    EXPECT_NEAR(f.s.dCas, both ? 5.0 : 2.5, 1e-9);
  }
}

// One engine alone, its own thrust against the configuration's drag. The
// approach climb a twin is certified to (one engine at go-around thrust,
// the approach flaps, gear up, heaviest weight): at least 2.1 %. Flaps 3,
// sea level: A320 at 78 t, 120.1 kN x 0.85 / 764.92 kN = 0.133459 against
// the drag sin 3 degrees + 0.035 = 0.0873360, an excess of 0.0461227, held
// to its share of the two engines' climb sin 4.48 degrees = 0.0781111 x
// (0.133459 - 0.0523360) / (0.266917 - 0.0523360) = 0.0295300; A330 at
// 233 t, 0.117663: excess 0.0303275, share 0.0278855. Before, half the
// two engines' climb against half the configuration's drag: below 0.
TEST(ModelAvSteered, OneEngineMeetsTheApproachClimb) {
  const struct {
    int32_t type;
    bool a320;
    double weight, wantSine;
  } cases[] = {{1001, true, 78.0, 0.0295300}, {1002, false, 233.0, 0.0278855}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const modelav::Perf p = modelav::PerfFor(c.type, c.a320);
    const double idle = modelav::IdlePathDeg(3, false, 0);
    for (int alone = 0; alone < 2; ++alone) {
      int32_t detent[2] = {LEVER_TOGA, LEVER_TOGA};
      bool running[2] = {true, true};
      running[1 - alone] = false;
      const double path = modelav::EnginesPathDeg(p, detent, running, 0.0, c.weight, idle);
      EXPECT_NEAR(std::sin(path * compute::kPi / 180), c.wantSine, 1e-6);
      EXPECT_GE(std::sin(path * compute::kPi / 180), 0.021);
      // the other lever at idle instead of its engine stopped: the same
      running[1 - alone] = true;
      detent[1 - alone] = LEVER_IDLE;
      EXPECT_NEAR(modelav::EnginesPathDeg(p, detent, running, 0.0, c.weight, idle), path, 1e-12);
    }
  }
}

// One engine on the approach, level at 5000 ft, 175 t, flaps FULL, gear
// down, A/THR on 148 kt: 316.3 kN x 0.85, density ratio 0.861670 to the
// power 0.75 (0.894347) over the weight's 1716.16 kN, at MCT 0.9 of it:
// 0.126098 against the drag sin 3 degrees + 0.045 + 0.025 = 0.122336: the
// speed is held. At CLB (0.8): 0.112087, short by 0.0102489: the speed
// bleeds at g x 0.0102489 = 0.195371 kt/s (before, at MCT too: half of
// sin 4.157 degrees less the drag, 0.456 kt/s).
TEST(ModelAvSteered, OneEngineAtMctHoldsTheApproachLevel) {
  for (const int32_t lever : {LEVER_FLX_MCT, LEVER_CLB}) {
    SCOPED_TRACE(lever);
    Steered f(5000, 148, 90);
    f.s.dGrossWeight = 175;
    f.in.lFlaps = 4;
    f.in.bGearDown = true;
    f.in.bEngineRunning[0] = false;
    f.in.lLever[1] = lever;
    f.Run(0.1);
    EXPECT_NEAR(f.s.dCas, lever == LEVER_CLB ? 148.0 - 0.0195371 : 148.0, 1e-6);
    f.Run(60);
    if (lever == LEVER_FLX_MCT) EXPECT_NEAR(f.s.dCas, 148.0, 1e-6);
    EXPECT_NEAR(f.s.dAltitude, 5000.0, 1e-6);
  }
}

// Just after lift-off one lever pulled to IDLE, the other left at FLX, the
// autothrust not active: the thrust column reads the idle lever (THR IDLE),
// but the live engine still gives its FLX thrust. Level at 155 kt, 200 t,
// flaps 1, gear down: the idle path there is sin 3 deg + 0.010 + 0.025 =
// 0.0873 (5.01 deg), which bled g x sin 5.01 deg = 1.66 kt/s when the idle
// mode held both engines at idle; one engine at FLX holds 0.1234 of the
// weight, more than that drag, so the speed grows.
namespace {
// The CAS after a second of the IDLE thrust mode at 1000 ft, 155 kt, 200 t,
// flaps 1, gear down, with the thrust column on lever `column` and the two
// levers' detents.
double CasAfterIdleMode(int32_t column, int32_t lever0, int32_t lever1) {
  Steered f(1000, 155, 90);
  f.s.dGrossWeight = 200;
  f.in.lFlaps = 1;
  f.in.bGearDown = true;
  f.in.lAthrCond = 3;
  f.in.lThrMode = modelav::kThrIdle;
  f.in.lThrColumnLever = column;
  f.in.lLever[0] = lever0;
  f.in.lLever[1] = lever1;
  f.Run(1.0);
  return f.s.dCas;
}
}  // namespace

TEST(ModelAvSteered, AnIdleLeverLeavesTheOtherEnginesThrust) {
  // the IDLE read off the lever pulled to idle
  EXPECT_GT(CasAfterIdleMode(1, LEVER_FLX_MCT, LEVER_IDLE), 155.0);
  // both levers at CLB, the autothrust at idle (an open descent): idle thrust
  EXPECT_NEAR(CasAfterIdleMode(0, LEVER_CLB, LEVER_CLB), 155.0 - 19.0626 * 0.0873359, 0.02);
}

// The IDLE thrust mode read off the lever the thrust column follows while
// that lever is over IDLE is the autothrust's (OP DES), even with the other
// lever pulled to idle: both engines at idle, the speed bleeding as with
// both levers at CLB (155 - 19.0626 x 0.0873359 after 1 s; it grew on the
// CLB lever's thrust, and OP DES ran away from its speed). With the
// column's own lever at IDLE the other keeps its thrust. Each edition's
// column: the first lever (A320), the second (A330/A340).
TEST(ModelAvSteered, AnIdleModeOverTheColumnsLeverIdlesEveryEngine) {
  struct Case {
    int32_t column, lever0, lever1;
    bool idle;  // both engines at idle
  } cases[] = {{1, LEVER_IDLE, LEVER_CLB, true},   {0, LEVER_CLB, LEVER_IDLE, true},
               {0, LEVER_IDLE, LEVER_CLB, false},  {1, LEVER_CLB, LEVER_IDLE, false},
               {1, LEVER_IDLE, LEVER_FLX_MCT, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << " levers " << c.lever0 << "/" << c.lever1);
    const double cas = CasAfterIdleMode(c.column, c.lever0, c.lever1);
    if (c.idle) EXPECT_NEAR(cas, 155.0 - 19.0626 * 0.0873359, 0.02);
    else EXPECT_GT(cas, 155.0);
  }
}

// The autothrust has no more than the levers' thrust (climb thrust: the
// climb gradient): 2 degrees steeper than it, the speed falls by g sin 2
// degrees = 0.66527 kt/s whatever the speed target; within it the target
// is held. At 300 t (ceiling 33000 ft), 2000 ft above the ceiling the
// thrust holds no more than -2 degrees, so level flight bleeds the same
// 0.66527 kt/s (a V/S climb went on to FL720).
TEST(ModelAvSteered, TheAutothrustHasNoMoreThanTheLeversThrust) {
  const double bleed = 19.0626 * std::sin(2.0 * compute::kPi / 180);
  struct Case {
    const char* name;
    double alt, pathOverGradient, pathAbs;
    bool absolute;
    double want;
  } cases[] = {
      {"2 degrees past the climb gradient", 10000, 2.0, 0, false, 250.0 - bleed},
      {"on the climb gradient", 10000, 0.0, 0, false, 250.0},
      {"level 2000 ft above the ceiling", 35000, 0, 0.0, true, 250.0 - bleed},
      {"level at the ceiling", 33000, 0, 0.0, true, 250.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Steered v(c.alt, 250, 90);
    v.s.dGrossWeight = 300;
    const double g = modelav::ClimbGradient(v.p, c.alt, v.s.dGrossWeight);
    v.s.dFpa = v.in.dVertTarget = c.absolute ? c.pathAbs : g + c.pathOverGradient;
    v.Run(0.1);
    EXPECT_NEAR(v.s.dCas, 250.0 - (250.0 - c.want) * 0.1, 1e-6);
    // without MANETTES the levers are unknown: the speed is held as asked
    v = Steered(c.alt, 250, 90);
    v.s.dGrossWeight = 300;
    v.in.bLevers = false;
    v.s.dFpa = v.in.dVertTarget = c.absolute ? c.pathAbs : g + c.pathOverGradient;
    v.Run(0.1);
    EXPECT_NEAR(v.s.dCas, 250.0, 1e-9);
  }
}

// Under the climb path of its levers the autothrust gains no more speed
// than the thrust left over gives: 1 degree under the climb gradient, g sin
// 1 degree = 19.0626 x 0.0174524 = 0.332690 kt/s, not the law's 1.5 kt/s
// toward a target 50 kt up. One engine at MCT holding the approach level
// (175 t, flaps full, gear down, the other's master off) gains less than
// a knot in 10 s toward a target 20 kt up (it gained 1.5 kt/s as two
// engines would).
TEST(ModelAvSteered, TheAutothrustGainsNoMoreSpeedThanTheLeversGive) {
  Steered v(10000, 250, 90);
  v.s.dGrossWeight = 300;
  v.s.dFpa = v.in.dVertTarget = modelav::ClimbGradient(v.p, 10000, 300) - 1.0;
  v.in.dSpdTarget = 300;
  v.Run(1.0);
  EXPECT_NEAR(v.s.dCas, 250.0 + 0.332690, 1e-4);
  Steered f(5000, 148, 90);
  f.s.dGrossWeight = 175;
  f.in.lFlaps = 4;
  f.in.bGearDown = true;
  f.in.bEngineRunning[0] = false;
  f.in.lLever[1] = LEVER_FLX_MCT;
  f.in.dSpdTarget = 168;
  f.Run(10);
  EXPECT_LT(f.s.dCas, 149.0);  // (163 at the law's 1.5 kt/s)
}

// The levers' own thrust (no autothrust speed law: a go-around's TOGA) holds
// no climb above the weight's ceiling either (33000 ft at 300 t): level 2000
// ft above it the speed bleeds g sin 2 degrees (19.0626 x 0.0348995 =
// 0.665275 kt/s); at the ceiling the TOGA path is still positive, so level
// flight gains; far above, no worse than idle (-3 degrees clean).
TEST(ModelAvSteered, TheLeversThrustHoldsNoClimbAboveTheCeiling) {
  const struct {
    const char* name;
    double alt, wantKtS;
  } cases[] = {{"level 2000 ft above the ceiling", 35000, -0.665275},
               {"level 10000 ft above: idle's path", 43000, -19.0626 * std::sin(3.0 * compute::kPi / 180)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Steered v(c.alt, 250, 90);
    v.s.dGrossWeight = 300;
    v.in.lAthrCond = 0;
    v.in.SetLevers(LEVER_TOGA);
    v.s.dFpa = v.in.dVertTarget = 0.0;
    v.Run(0.1);
    EXPECT_NEAR(v.s.dCas, 250.0 + c.wantKtS * 0.1, 1e-5);
  }
  Steered at(33000, 250, 90);
  at.s.dGrossWeight = 300;
  at.in.lAthrCond = 0;
  at.in.SetLevers(LEVER_TOGA);
  at.s.dFpa = at.in.dVertTarget = 0.0;
  at.Run(0.1);
  EXPECT_GE(at.s.dCas, 250.0);
}

TEST(ModelAvSteered, FixedThrustIsTheThrustModeWithinTheLever) {
  // Levers at the climb detent, managed descent on a 3-degree path: THR IDLE
  // holds the speed (climb thrust would add 6 kt/s), THR DES tracks the speed
  // target, THR CLB on the climb gradient holds it, and a lever at idle
  // limits any mode to idle.
  Steered des(10000, 250, 90);
  des.in.lAthrCond = 3;
  des.in.lThrMode = 9;
  des.s.dFpa = des.in.dVertTarget = -3.0;
  des.Run(10);
  EXPECT_NEAR(des.s.dCas, 250.0, 1e-9);
  des.in.lThrMode = 10;
  des.in.dSpdTarget = 260;
  des.Run(1.0);
  EXPECT_NEAR(des.s.dCas, 251.5, 1e-9);
  Steered clb(10000, 250, 90);
  clb.in.lAthrCond = 3;
  clb.in.lThrMode = 8;
  clb.in.SetLevers(LEVER_TOGA);
  clb.s.dFpa = clb.in.dVertTarget = modelav::ClimbGradient(clb.p, 10000, clb.s.dGrossWeight);
  clb.Run(1.0);
  EXPECT_NEAR(clb.s.dCas, 250.0, 0.01);  // the gradient thins as it climbs; TOGA would add kts
  Steered lever(10000, 250, 90);
  lever.in.lAthrCond = 3;
  lever.in.lThrMode = 8;
  lever.in.SetLevers(LEVER_IDLE);
  lever.s.dFpa = lever.in.dVertTarget = -3.0;
  lever.Run(10);
  EXPECT_NEAR(lever.s.dCas, 250.0, 1e-9);
}

// The idle path of each configuration: the drag over the weight is sin 3
// degrees clean, plus 0.010, 0.022, 0.035, 0.045 by flaps lever 1 to FULL,
// 0.025 with the gear down and 0.010 a speedbrake step; the path is minus
// its arcsine (worked by hand: asin(0.052336 + 0.045 + 0.025) = 7.02694).
TEST(ModelAvPerf, IdlePathSteepensWithFlapsGearAndSpeedbrakes) {
  struct Case {
    const char* name;
    int32_t flaps;
    bool gear;
    int32_t speedBrakes;
    double want;
  } cases[] = {
      {"clean", 0, false, 0, -3.0},
      {"flaps 1", 1, false, 0, -3.57390},
      {"flaps 2", 2, false, 0, -4.26307},
      {"flaps 3", 3, false, 0, -5.01036},
      {"flaps FULL", 4, false, 0, -5.58578},
      {"gear down", 0, true, 0, -4.43545},
      {"flaps FULL and gear down", 4, true, 0, -7.02694},
      {"speedbrakes full", 0, false, 4, -5.29801},
      {"everything out", 4, true, 4, -9.34251},
      {"levers past their ends held there", 9, true, 7, -9.34251},
      {"levers below their ends held there", -2, false, -1, -3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(modelav::IdlePathDeg(c.flaps, c.gear, c.speedBrakes), c.want, 1e-5);
  }
  // the clean idle path is the one it always was
  EXPECT_DOUBLE_EQ(modelav::IdlePathDeg(0, false, 0), modelav::kIdlePathDeg);
}

TEST(ModelAvSteered, IdleHoldsTheSpeedOnTheConfigurationsSteeperPath) {
  // 160 kt at 3000 ft, idle (the retard law), on a 7.02694-degree path:
  // flaps FULL with the gear down hold the speed; clean the aircraft gains
  // g sin(4.02694) = 1.33868 kt/s; configured on a 3-degree path it loses as much.
  const double kSteep = -7.0269365, kLoss = 19.0626 * std::sin(4.0269365 * compute::kPi / 180);
  Steered full(3000, 160, 360);
  full.in.lAthrCond = 2;
  full.in.lFlaps = 4;
  full.in.bGearDown = true;
  full.s.dFpa = full.in.dVertTarget = kSteep;
  full.Run(10);
  EXPECT_NEAR(full.s.dCas, 160.0, 1e-4);
  Steered clean(3000, 160, 360);
  clean.in.lAthrCond = 2;
  clean.s.dFpa = clean.in.dVertTarget = kSteep;
  clean.Run(1);
  EXPECT_NEAR(clean.s.dCas, 160.0 + kLoss, 1e-4);
  Steered shallow(3000, 160, 360);
  shallow.in.lAthrCond = 2;
  shallow.in.lFlaps = 4;
  shallow.in.bGearDown = true;
  shallow.s.dFpa = shallow.in.dVertTarget = -3.0;
  shallow.Run(1);
  EXPECT_NEAR(shallow.s.dCas, 160.0 - kLoss, 1e-4);
  // the levers at idle under the fixed-thrust law fly the same idle path
  Steered lever(3000, 160, 360);
  lever.in.lAthrCond = 3;
  lever.in.lThrMode = modelav::kThrIdle;
  lever.in.lFlaps = 4;
  lever.in.bGearDown = true;
  lever.s.dFpa = lever.in.dVertTarget = kSteep;
  lever.Run(10);
  EXPECT_NEAR(lever.s.dCas, 160.0, 1e-4);
}

TEST(ModelAvSteered, TakeOffRollLiftOffTouchdownAndStop) {
  Steered f(0, 0, 90);
  f.s.dPressAlt = 1200;  // the origin's elevation, as PLANNER writes it
  f.in.lAthrCond = 3;
  f.in.SetLevers(LEVER_IDLE);
  f.Run(5);
  EXPECT_DOUBLE_EQ(f.s.dCas, 0.0);
  EXPECT_EQ(f.s.lAcState, MODELAV_STATE_GROUND);
  // TOGA: 2.5 kt/s along the runway, the state climbing 1 to 5 with the speed.
  f.in.SetLevers(LEVER_TOGA);
  f.in.dLatTarget = 120;  // the runway holds the nose
  int32_t last = 0;
  for (int i = 0; i < 600; ++i) {
    f.Run(0.1);
    EXPECT_GE(f.s.lAcState, last);
    last = f.s.lAcState;
  }
  EXPECT_NEAR(f.s.dCas, 150.0, 1e-9);
  EXPECT_EQ(f.s.lAcState, 5);
  EXPECT_DOUBLE_EQ(f.s.dHeading, 90.0);
  EXPECT_DOUBLE_EQ(f.s.dAltitude, 1200.0);
  // Lift-off once the path target turns positive.
  f.in.dVertTarget = 8.0;
  f.Run(0.1);
  EXPECT_EQ(f.s.lAcState, MODELAV_STATE_AIRBORNE);
  f.Run(20);
  EXPECT_GT(f.s.dRadioAlt, 500.0);
  EXPECT_DOUBLE_EQ(f.s.dRadioAlt, f.s.dAltitude - 1200.0);
  // Down again onto the runway it left: touchdown, then braking at 3 kt/s.
  f.in.dVertTarget = -3.0;
  f.in.lAthrCond = 1;
  f.in.dSpdTarget = 140;
  f.in.SetLevers(LEVER_CLB);
  for (int i = 0; i < 20000 && f.s.lAcState == MODELAV_STATE_AIRBORNE; ++i) f.Run(0.1);
  EXPECT_EQ(f.s.lAcState, MODELAV_STATE_GROUND);
  EXPECT_DOUBLE_EQ(f.s.dAltitude, 1200.0);
  EXPECT_DOUBLE_EQ(f.s.dRadioAlt, 0.0);
  const double touchdown = f.s.dCas;
  f.in.SetLevers(LEVER_IDLE);
  f.Run(1.0);
  EXPECT_NEAR(f.s.dCas, touchdown - 3.0, 1e-9);
  f.Run(100);
  EXPECT_DOUBLE_EQ(f.s.dCas, 0.0);
  EXPECT_DOUBLE_EQ(f.s.dGroundSpeed, 0.0);
}

// Take-off thrust with nothing asking to lift off (flight directors off): the
// roll levels off at VMO, 330 kt, and a whole day of it keeps every value
// within the million the state file takes back.
TEST(ModelAvSteered, ARollThatNeverLiftsOffLevelsOffAtVmo) {
  Steered f(0, 0, 90);
  f.s.dPressAlt = 1200;
  f.in.lAthrCond = 0;
  f.in.SetLevers(LEVER_TOGA);
  f.Run(60);
  EXPECT_NEAR(f.s.dCas, 150.0, 1e-9) << "still 2.5 kt/s";
  f.Run(24 * 3600, 10.0);
  EXPECT_DOUBLE_EQ(f.s.dCas, 330.0);
  EXPECT_EQ(f.s.dSpdTrend, 0.0);
  EXPECT_EQ(f.s.lAcState, 5);
  EXPECT_DOUBLE_EQ(f.s.dAltitude, 1200.0);
  for (double v : {f.s.dCas, f.s.dTas, f.s.dGroundSpeed, f.s.dMach, f.s.dTurnRadius, f.s.dTurnRateAc,
                   f.s.dLatitude, f.s.dLongitude})
    EXPECT_LT(std::fabs(v), 1e6);
  // the path target turning positive still lifts it off
  f.in.dVertTarget = 8.0;
  f.Run(0.1);
  EXPECT_EQ(f.s.lAcState, MODELAV_STATE_AIRBORNE);
}

// Fixed thrust above the path's need, airborne: the model has no drag, so the
// speed gains until the aircraft's top speed (VMO 330 kt, MMO 0.86 above the
// crossover) and stays there, its trend 0; two days of it keep every value
// within the million the state file takes back (unbounded, TOGA level at
// 10000 ft passed 140 000 kt in a day and a turn radius of a million NM
// after 30 hours). Less thrust still slows it down.
TEST(ModelAvSteered, FixedThrustGainsNoSpeedPastVmax) {
  struct Case {
    int32_t law, thrMode, lever;
    double alt;
  } cases[] = {{0, 0, LEVER_TOGA, 10000}, {3, 0, LEVER_TOGA, 39000}, {3, 8, LEVER_CLB, 10000},
               {0, 0, LEVER_FLX_MCT, 20000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.law * 100000 + c.alt);
    Steered f(c.alt, 250, 90);
    // light enough for the thrust to hold FL390 (ceiling 39584 ft at 140 t)
    f.s.dGrossWeight = 140;
    f.in.lAthrCond = c.law;
    f.in.lThrMode = c.thrMode;
    f.in.SetLevers(c.lever);
    f.Run(48 * 3600, 10.0);
    const double vmax = modelav::Vmax(c.alt);
    EXPECT_DOUBLE_EQ(f.s.dCas, vmax);
    EXPECT_EQ(f.s.dSpdTrend, 0.0);
    EXPECT_DOUBLE_EQ(f.s.dAltitude, c.alt);
    for (double v : {f.s.dCas, f.s.dTas, f.s.dGroundSpeed, f.s.dMach, f.s.dTurnRadius,
                     f.s.dTurnRateAc, f.s.dLatitude, f.s.dLongitude})
      EXPECT_LT(std::fabs(v), 1e6);
    // idle on the level path: g sin 3 degrees = 0.998 kt/s slower
    f.in.SetLevers(LEVER_IDLE);
    f.Run(1.0);
    EXPECT_NEAR(f.s.dCas, vmax - 19.0626 * std::sin(3.0 * compute::kPi / 180), 1e-9);
  }
  // M.86 at FL390 (ISA pressure ratio 0.1942): 268.9 kt CAS
  EXPECT_NEAR(modelav::Vmax(39000), 268.9, 0.1);

  // Up to there the lever's thrust gains as before: TOGA level at 10000 ft
  // and 180 t, path 1.4 x (4 - 1.2 x 10/41 - 0.8 x 60/113) = 4.5955 degrees,
  // 19.0626 sin 4.5955 = 1.527 kt/s.
  Steered toga(10000, 250, 90);
  toga.in.lAthrCond = 0;
  toga.in.SetLevers(LEVER_TOGA);
  toga.Run(10);
  EXPECT_NEAR(toga.s.dCas, 265.27, 0.01);

  // Idle in a 20-degree dive from FL300 gains no more than the top speed of
  // the level it passes.
  Steered dive(30000, 250, 90);
  dive.in.lAthrCond = 2;
  dive.s.dFpa = dive.in.dVertTarget = -20.0;
  double top = 0, over = 0;
  while (dive.s.dAltitude > 5000) {
    const double vmax = modelav::Vmax(dive.s.dAltitude);
    dive.Run(0.1);
    over = std::max(over, dive.s.dCas - vmax);
    top = std::max(top, dive.s.dCas);
  }
  EXPECT_LE(over, 1e-9);
  EXPECT_DOUBLE_EQ(top, 330.0);
}

TEST(ModelAvSteered, RadioAltitudeOverTheNearerAirport) {
  Steered f(5000, 250, 0);
  f.m.dOrigElev = 100;
  f.in.bDestKnown = true;
  f.in.dDestLat = 120;  // 120 NM north, 2000 ft up
  f.in.dDestElev = 2000;
  f.Run(0.1);
  EXPECT_NEAR(f.s.dRadioAlt, 5000 - 100, 1e-9);
  f.s.dLatitude = 61;  // past half way
  f.Run(0.1);
  EXPECT_NEAR(f.s.dRadioAlt, 5000 - 2000, 1e-9);
}

TEST(ModelAvSteered, ADestinationDroppedOverItsRunwayStaysTheGroundToTouchdown) {
  // On a 3-degree final 1 NM short of a destination at 2000 ft, 318 ft above
  // it, the lift-off point 119 NM behind at 100 ft.
  Steered f(2318, 140, 0);
  f.m.dOrigElev = f.m.dGroundElev = 100;
  f.s.dLatitude = 119;
  f.in.bDestKnown = true;
  f.in.dDestLat = 120;
  f.in.dDestElev = 2000;
  f.in.dVertTarget = -3.0;
  f.s.dFpa = -3.0;
  f.Run(0.1);
  EXPECT_NEAR(f.s.dRadioAlt, f.s.dAltitude - 2000, 1e-9);
  // the plan sequences the runway and forgets its destination: the ground
  // below is still the destination's, down to the touchdown on it
  f.in.bDestKnown = false;
  f.in.dDestLat = f.in.dDestElev = 0;
  f.Run(0.1);
  EXPECT_NEAR(f.s.dRadioAlt, f.s.dAltitude - 2000, 1e-9);
  for (int i = 0; i < 2000 && f.s.lAcState == MODELAV_STATE_AIRBORNE; ++i) f.Run(0.1);
  EXPECT_EQ(f.s.lAcState, MODELAV_STATE_GROUND);
  EXPECT_DOUBLE_EQ(f.s.dAltitude, 2000.0);
  EXPECT_DOUBLE_EQ(f.s.dRadioAlt, 0.0);
  EXPECT_GT(f.s.dLatitude, 119.5) << "about a mile flown down the final";
}

TEST(ModelAvSteered, SpeedsByFlapsAndWeight) {
  const modelav::Perf p = modelav::PerfFor(1002, false);
  struct Case {
    int32_t flaps;
    double vls, vmax;
  } cases[] = {{0, 1.35, 330}, {1, 1.2, 240}, {2, 1.1, 205}, {3, 1.04, 186}, {4, 1.0, 180},
               {7, 1.0, 180}, {-1, 1.35, 330}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flaps);
    EXPECT_DOUBLE_EQ(modelav::VlsFlaps(p, 180, c.flaps), modelav::Vls(p, 180) * c.vls);
    EXPECT_DOUBLE_EQ(modelav::VmaxFlaps(0, c.flaps), c.vmax);
  }
}

// The take-off configuration's VLS is 1.13 of its stall speed where FULL's
// is 1.23, and 1+F stalls at 1.12 of FULL's stall speed: 1.13 x 1.12 / 1.23
// = 1.028943 of FULL's VLS at flaps 1 (x 1.1 and x 1.04 for levers 2 and 3:
// 1.010569, 0.955447), under the V2 a trainee enters for the weight. The V2s
// are the flight preparation's (A330 200 t: 162 kt, A320 68 t: 150 kt) and,
// at other weights, those grown as the stall speed, with the root of the
// weight (A330 233 t: 162 x sqrt(233 / 200) = 174.85, A340 on the same wing
// 275 t: 189.96, A320 78 t: 150 x sqrt(78 / 68) = 160.65). VLS in FULL from
// the speed card below, e.g. A320 70 t: 105 + 35 x 25 / 33 = 131.51515.
TEST(ModelAvPerf, TakeOffVlsLiesUnderTheV2OfTheWeight) {
  struct Row {
    int32_t type;
    bool a320;
    double weight, v2, vlsTakeOff;
  } rows[] = {
      {1002, false, 200, 162.0, 142.32195},   // 138.31858 x 1.028943
      {1002, false, 233, 174.85, 154.34146},  // 150 x 1.028943
      {1003, false, 275, 189.96, 154.34146},
      {1001, true, 68, 150.0, 133.13900},     // 129.39394 x 1.028943
      {1001, true, 70, 152.19, 135.32161},    // 131.51515 x 1.028943
      {1001, true, 78, 160.65, 144.05203},    // 140 x 1.028943
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.type << " at " << r.weight << " t");
    const modelav::Perf p = modelav::PerfFor(r.type, r.a320);
    EXPECT_NEAR(modelav::VlsFlaps(p, r.weight, 1, true), r.vlsTakeOff, 1e-4);
    EXPECT_LE(modelav::VlsFlaps(p, r.weight, 1, true), r.v2 - 5.0);
  }
  // the other levers' take-off VLS, and those that are no take-off configuration
  const modelav::Perf a330 = modelav::PerfFor(1002, false);
  const double full = 138.31858;  // 200 t
  const double want[] = {full * 1.35, full * 1.028943, full * 1.010569, full * 0.955447, full};
  for (int32_t lever = 0; lever <= 4; ++lever)
    EXPECT_NEAR(modelav::VlsFlaps(a330, 200, lever, true), want[lever], 1e-3) << lever;

  // every weight of each type: each take-off lever 5 kt or more under V2
  struct Type {
    int32_t type;
    bool a320;
    double light, heavy, refWeight, refV2;
  } types[] = {{1002, false, 120, 233, 200, 162}, {1003, false, 130, 275, 200, 162},
               {1001, true, 45, 78, 68, 150}};
  for (const Type& t : types) {
    const modelav::Perf p = modelav::PerfFor(t.type, t.a320);
    for (double w = t.light; w <= t.heavy; w += 0.5) {
      const double v2 = t.refV2 * std::sqrt(w / t.refWeight);
      for (int32_t lever = 1; lever <= 3; ++lever)
        EXPECT_LE(modelav::VlsFlaps(p, w, lever, true), v2 - 5.0) << t.type << " at " << w << " t, lever " << lever;
    }
  }
}

// The flaps the aircraft stands with are its take-off configuration: flaps 1
// gives 1+F's VLS on the ground and in the air until the lever moves; set
// again in flight it is the approach's flaps 1 (x 1.2). On the ground again
// the lever is the take-off configuration anew.
TEST(ModelAvSteered, TheFlapsSetOnTheGroundGiveTheTakeOffVlsUntilTheLeverMoves) {
  Steered f(0, 0, 90);
  f.in.lAthrCond = 3;
  f.in.SetLevers(LEVER_IDLE);
  f.in.lFlaps = 1;
  f.Run(0.1);
  auto factor = [&f] { return f.s.dVls / modelav::Vls(f.p, f.s.dGrossWeight); };
  EXPECT_NEAR(f.s.dVls, 131.23894 * 1.028943, 1e-3);  // 180 t
  f.in.lFlaps = 2;
  f.Run(0.1);
  EXPECT_NEAR(factor(), 1.010569, 1e-6);
  f.in.lFlaps = 1;
  f.in.SetLevers(LEVER_TOGA);
  for (int i = 0; i < 600 && f.s.dCas < 150.0; ++i) f.Run(0.1);
  f.in.dVertTarget = 8.0;
  f.Run(20);
  ASSERT_EQ(f.s.lAcState, MODELAV_STATE_AIRBORNE);
  EXPECT_NEAR(factor(), 1.028943, 1e-6);  // climbing out at flaps 1
  f.in.lFlaps = 0;
  f.Run(0.1);
  EXPECT_NEAR(factor(), 1.35, 1e-6);
  f.in.lFlaps = 1;
  f.Run(0.1);
  EXPECT_NEAR(factor(), 1.2, 1e-6);  // flaps 1 of the approach
  f.in.lFlaps = 4;
  f.Run(0.1);
  EXPECT_NEAR(factor(), 1.0, 1e-6);
  // down on the runway with FULL: no take-off configuration; flaps 1 there is
  f.in.dVertTarget = -3.0;
  f.in.lAthrCond = 1;
  f.in.dSpdTarget = 140;
  f.in.SetLevers(LEVER_CLB);
  for (int i = 0; i < 20000 && f.s.lAcState == MODELAV_STATE_AIRBORNE; ++i) f.Run(0.1);
  ASSERT_EQ(f.s.lAcState, MODELAV_STATE_GROUND);
  EXPECT_NEAR(factor(), 1.0, 1e-6);
  f.in.lFlaps = 1;
  f.Run(0.1);
  EXPECT_NEAR(factor(), 1.028943, 1e-6);
}

// The characteristic speeds (kt) by type and weight as the speed card of
// each type gives them: VLS in FULL, F, S, green dot; straight between the
// card's lightest and heaviest weights, held beyond them. Worked by hand,
// e.g. A330 180 t: (180 - 120) / (233 - 120) = 0.53097 of the way, F = 130 +
// 31 x 0.53097 = 146.46. CONF3's VLS is 1.04 of FULL's.
TEST(ModelAvPerf, CharacteristicSpeedsByTypeAndWeight) {
  struct Row {
    int32_t type;
    bool a320;
    double weight, vls, f, s, gd;
  } card[] = {
      {1002, false, 100, 110.00, 130.00, 155.00, 188.00},  // under the lightest
      {1002, false, 120, 110.00, 130.00, 155.00, 188.00},
      {1002, false, 180, 131.24, 146.46, 177.83, 210.30},
      {1002, false, 200, 138.32, 151.95, 185.44, 217.73},
      {1002, false, 233, 150.00, 161.00, 198.00, 230.00},
      {1002, false, 250, 150.00, 161.00, 198.00, 230.00},  // over the heaviest
      {1003, false, 200, 131.90, 146.00, 177.31, 209.31},
      {1003, false, 275, 150.00, 161.00, 198.00, 230.00},
      {1001, true, 45, 105.00, 120.00, 145.00, 175.00},
      {1001, true, 64, 125.15, 140.15, 170.91, 205.52},
      {1001, true, 66, 127.27, 142.27, 173.64, 208.73},
      {1001, true, 78, 140.00, 155.00, 190.00, 228.00},
  };
  for (const Row& r : card) {
    SCOPED_TRACE(::testing::Message() << r.type << " at " << r.weight << " t");
    const modelav::Perf p = modelav::PerfFor(r.type, r.a320);
    const ModelAvCharSpeeds full = modelav::CharSpeeds(p, r.weight, 1);
    EXPECT_NEAR(full.dVls, r.vls, 0.01);
    EXPECT_NEAR(full.dF, r.f, 0.01);
    EXPECT_NEAR(full.dS, r.s, 0.01);
    EXPECT_NEAR(full.dGreenDot, r.gd, 0.01);
    EXPECT_NEAR(modelav::CharSpeeds(p, r.weight, 0).dVls, r.vls * 1.04, 0.02);
  }
}

// Across each type's weights and both landing configurations: heavier flies
// faster, F < S < green dot, and the managed target of each flaps lever in
// the approach (green dot at 0, S at 1, F x 1.14 at 2 as STEERER flies it on
// the later loads, F at 3, VLS + 5 at FULL) lies 5 kt or more above that
// lever's VLS and under its limit speed, under the target of the lever
// before, and under the limit speed of the next lever, so that the next
// notch can be taken at the target.
TEST(ModelAvPerf, ApproachTargetsOfEveryWeightLieInsideEachLeversSpeeds) {
  struct Type {
    int32_t type;
    bool a320;
    double light, heavy;
  } types[] = {{1002, false, 120, 233}, {1003, false, 130, 275}, {1001, true, 45, 78}};
  for (const Type& t : types) {
    const modelav::Perf p = modelav::PerfFor(t.type, t.a320);
    ModelAvCharSpeeds prev{};
    for (double w = t.light - 10; w <= t.heavy + 10; w += 0.5) {
      for (int32_t conf : {0, 1}) {
        SCOPED_TRACE(::testing::Message() << t.type << " at " << w << " t, landing conf " << conf);
        const ModelAvCharSpeeds c = modelav::CharSpeeds(p, w, conf);
        EXPECT_LT(c.dF, c.dS);
        EXPECT_LT(c.dS, c.dGreenDot);
        const double target[] = {c.dGreenDot, c.dS, c.dF * 1.14, c.dF, c.dVls + 5.0};
        for (int32_t lever = 0; lever <= 4; ++lever) {
          SCOPED_TRACE(lever);
          EXPECT_GE(target[lever], modelav::VlsFlaps(p, w, lever) + 5.0 - 1e-9);
          EXPECT_LE(target[lever], modelav::VmaxFlaps(0, lever) - 5.0);
          if (lever < 4) {
            EXPECT_LT(target[lever], modelav::VmaxFlaps(0, lever + 1));
            EXPECT_GE(target[lever], target[lever + 1]);
          }
        }
        if (conf == 1 && w > t.light - 10) {
          const bool inside = w > t.light && w <= t.heavy;
          for (auto [now, before] : {std::pair{c.dF, prev.dF}, {c.dS, prev.dS},
                                     {c.dGreenDot, prev.dGreenDot}, {c.dVls, prev.dVls}}) {
            if (inside) EXPECT_GT(now, before);
            else EXPECT_DOUBLE_EQ(now, before);
          }
        }
        if (conf == 1) prev = c;
      }
    }
  }
}

// Economy speeds: near 300 kt / M.80 in climb at cost index 30 for a 180 t
// A330, faster with the cost index up to 10 kt under VMO and M.02 under MMO.
TEST(ModelAvPerf, EconomySpeedsByWeightCostIndexAndLevel) {
  const modelav::Perf a330 = modelav::PerfFor(1002, false);
  const ModelAvEconSpeeds ci30 = modelav::EconSpeeds(a330, 180, 30, 350);
  EXPECT_NEAR(ci30.dClbCas, 300.3, 0.1);
  EXPECT_NEAR(ci30.dClbMach, 0.801, 0.001);
  EXPECT_NEAR(ci30.dCrzMach, 0.801, 0.001);
  EXPECT_NEAR(ci30.dDesCas, 295.3, 0.1);
  const ModelAvEconSpeeds ci0 = modelav::EconSpeeds(a330, 180, 0, 350);
  const ModelAvEconSpeeds ci999 = modelav::EconSpeeds(a330, 180, 999, 350);
  EXPECT_LT(ci0.dClbCas, ci30.dClbCas);
  EXPECT_LT(ci0.dClbMach, ci30.dClbMach);
  EXPECT_DOUBLE_EQ(ci999.dClbCas, 320.0);
  EXPECT_DOUBLE_EQ(ci999.dDesCas, 320.0);
  EXPECT_DOUBLE_EQ(ci999.dClbMach, 0.84);
  // Out-of-range cost indexes are held at 0 and 999.
  EXPECT_DOUBLE_EQ(modelav::EconSpeeds(a330, 180, -5, 350).dClbCas, ci0.dClbCas);
  EXPECT_DOUBLE_EQ(modelav::EconSpeeds(a330, 180, 5000, 350).dClbCas, ci999.dClbCas);
  // A low cruise is flown at a lower Mach: at FL310 and above the climb Mach,
  // below it 0.0004 a flight level less, at most 0.06 less.
  EXPECT_DOUBLE_EQ(modelav::EconSpeeds(a330, 180, 30, 310).dCrzMach, ci30.dClbMach);
  EXPECT_NEAR(modelav::EconSpeeds(a330, 180, 30, 260).dCrzMach, ci30.dClbMach - 0.02, 1e-9);
  EXPECT_NEAR(modelav::EconSpeeds(a330, 180, 30, 120).dCrzMach, ci30.dClbMach - 0.06, 1e-9);
  // Heavier is a little faster.
  EXPECT_GT(modelav::EconSpeeds(a330, 230, 30, 350).dClbCas, ci30.dClbCas);
}

// The angle of attack and the pitch against hand-worked flights (the stall
// speed is VLS over 1.23; the lift over the stall speed's is the load factor
// times (stall speed / CAS) squared, on the lever's lift curve):
// - A320 60 t, FULL, 135 kt on a 3-degree approach: VLS 105 + 35 x 15 / 33
//   = 120.909, stall 98.300, (98.300 / 135)^2 x cos 3 = 0.529475, angle of
//   attack -3.5 + 17 x 0.529475 = 5.501 (5 to 7 on the real aircraft),
//   pitch +2.50 (2 to 4);
// - the same banked 25 degrees, level: 0.530201 / cos 25 = 0.585010, 6.445;
// - the A320 flared to a 1-degree path at 130 kt: (98.300 / 130)^2 x cos 1
//   = 0.571692, 6.219, pitch +5.22 (under the 11.7-degree tail strike);
// - A320 64 t at FL350, M.78 (264.4 kt CAS), clean: VLS 1.35 x 125.152 =
//   168.955, stall 137.362, 0.269902, -1 + 13 x 0.269902 = 2.51 (2 to 3 in
//   the cruise);
// - A330 180 t, FULL at VLS + 5 (136.239 kt) on 3 degrees: stall 106.698,
//   0.612500, -3 + 16 x 0.6125 = 6.80, pitch +3.80;
// - A330 180 t at FL350, M.80 (271.9 kt): stall 144.043, 0.280640, 2.65.
TEST(ModelAvPerf, AngleOfAttackAndPitchByLiftCurve) {
  const modelav::Perf a320 = modelav::PerfFor(1001, true), a330 = modelav::PerfFor(1002, false);
  const struct {
    const char* name;
    const modelav::Perf* p;
    double weight, cas;
    int32_t flaps;
    double fpa, bank, aoa, pitchLo, pitchHi;
  } cases[] = {
      {"A320 approach FULL", &a320, 60, 135, 4, -3, 0, 5.501, 2.0, 4.0},
      {"A320 approach banked 25", &a320, 60, 135, 4, 0, 25, 6.445, 6.0, 7.0},
      {"A320 flare", &a320, 60, 130, 4, -1, 0, 6.219, 5.0, 6.0},
      {"A320 cruise FL350", &a320, 64, 264.4, 0, 0, 0, 2.509, 2.0, 3.0},
      {"A330 approach FULL", &a330, 180, 136.239, 4, -3, 0, 6.800, 2.0, 4.0},
      {"A330 cruise FL350", &a330, 180, 271.9, 0, 0, 0, 2.648, 2.0, 3.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double aoa = modelav::AngleOfAttackDeg(*c.p, c.weight, c.cas, c.flaps, false, c.fpa, c.bank);
    EXPECT_NEAR(aoa, c.aoa, 0.01);
    EXPECT_GE(c.fpa + aoa, c.pitchLo);
    EXPECT_LE(c.fpa + aoa, c.pitchHi);
  }
  // at the stall speed the stall angle, and never past it
  EXPECT_NEAR(modelav::AngleOfAttackDeg(a320, 60, 98.3001, 4, false, 0, 0), 13.5, 1e-3);
  EXPECT_DOUBLE_EQ(modelav::AngleOfAttackDeg(a320, 60, 60, 4, false, 0, 0), 13.5);
  EXPECT_DOUBLE_EQ(modelav::AngleOfAttackDeg(a320, 60, 0, 4, false, 0, 0), 13.5);
  // the tail strike pitches of the types (main gear compressed)
  EXPECT_DOUBLE_EQ(a320.dTailStrikePitchDeg, 11.7);
  EXPECT_DOUBLE_EQ(a330.dTailStrikePitchDeg, 10.0);
}

// The pitch of a steered flight: 0 on the runway, rotated at 3 degrees a
// second at the lift-off; on the A320's 3-degree approach at 135 kt, FULL,
// 60 t, the hand-worked +2.50; the flare to a 1-degree path raises it by
// about the 2 degrees of path; after the touchdown the nose comes down at 3
// degrees a second.
TEST(ModelAvSteered, PitchIsThePathPlusTheAngleOfAttack) {
  Steered f(2000, 135, 360);
  f.p = modelav::PerfFor(1001, true);
  f.s.dGrossWeight = 60;
  f.s.dFob = 0;  // no burn: the weight stays
  f.in.lFlaps = 4;
  f.in.bGearDown = true;
  f.in.dVertTarget = -3.0;
  f.Run(20);
  EXPECT_NEAR(f.s.dCas, 135.0, 0.05);
  EXPECT_NEAR(f.s.dFpa, -3.0, 1e-3);
  EXPECT_NEAR(f.m.dPitch, 2.50, 0.02);
  // the flare
  f.in.dVertTarget = -1.0;
  f.Run(20);
  EXPECT_NEAR(f.s.dFpa, -1.0, 1e-3);
  EXPECT_NEAR(f.m.dPitch, -1.0 + modelav::AngleOfAttackDeg(f.p, 60, f.s.dCas, 4, false, -1.0, 0), 1e-3);
  EXPECT_GT(f.m.dPitch, 4.0);
  // on down to the runway (the ground at 0 ft): the nose lowered at 3 degrees a second
  for (int i = 0; i < 20000 && f.s.lAcState == MODELAV_STATE_AIRBORNE; ++i) f.Run(0.1);
  ASSERT_EQ(f.s.lAcState, MODELAV_STATE_GROUND);
  const double atTouchdown = f.m.dPitch;
  EXPECT_GT(atTouchdown, 4.0);
  f.Run(1.0);
  EXPECT_NEAR(f.m.dPitch, atTouchdown - 3.0, 1e-9);
  f.Run(5.0);
  EXPECT_DOUBLE_EQ(f.m.dPitch, 0.0);

  // the take-off: 0 on the roll, then no faster than 3 degrees a second
  Steered t(0, 0, 90);
  t.p = modelav::PerfFor(1001, true);
  t.s.dGrossWeight = 68;
  t.in.lAthrCond = 3;
  t.in.lFlaps = 1;
  t.in.SetLevers(LEVER_TOGA);
  t.Run(60);  // 150 kt
  EXPECT_DOUBLE_EQ(t.m.dPitch, 0.0);
  t.in.dVertTarget = 8.0;
  double last = t.m.dPitch;
  for (int i = 0; i < 100; ++i) {
    t.Run(0.1);
    EXPECT_LE(t.m.dPitch - last, 0.3 + 1e-9);
    last = t.m.dPitch;
  }
  EXPECT_EQ(t.s.lAcState, MODELAV_STATE_AIRBORNE);
  EXPECT_GT(t.m.dPitch, 10.0);
}
