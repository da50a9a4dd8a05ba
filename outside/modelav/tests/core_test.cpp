// The aircraft model: performance figures within the ranges the system's
// predictions expect, and kinematics checked against hand-worked flights.
#include <gtest/gtest.h>

#include <cmath>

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
  EXPECT_NEAR(f.s.dTurnRadius, compute::TurnRadius(f.s.dTas, 25), 1e-12);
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
