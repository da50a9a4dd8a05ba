// MODELAV's aircraft: a kinematic model that flies towards its targets
// (heading, altitude, CAS) and moves along its track at ground speed, and
// simple performance tables consistent with the system's fuel predictions.
// Edition-neutral: the model works on any record that has SModelAv's state
// members (both editions' declarations do).
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "compute/core.h"
#include "records/modelav.h"

namespace modelav {

// Performance figures of one aircraft type.
struct Perf {
  double dCruiseFuelKgMin;  // kg/min at the reference weight, FL350, M.80 (A320: M.78)
  double dRefWeight;        // t
  double dMinWeight;        // t, light (maximum altitude 41000 ft)
  double dMaxWeight;        // t, heavy (maximum altitude 33000 ft)
  double dRefMach;
  double dDriftDownLight;   // ft, engine-out ceiling light
  double dDriftDownHeavy;   // ft, heavy
  double dVlsLight;         // kt at the minimum weight
  double dVlsHeavy;         // kt at the maximum weight
};

// 1002 A330, 1003 A340; the A320 family codes (1001, 1010, 1011) and any
// other code of the A320 edition give the A320 figures.
Perf PerfFor(int32_t aircraftType, bool a320Edition);

double FuelRate(const Perf& p, int32_t level, int32_t phase, int32_t weight, int32_t machX100);
double HoldSpeed(double alt);
double ClimbGradient(const Perf& p, double alt, double weight);
double MaxAltitude(const Perf& p, double weight);
double DriftDownAltitude(const Perf& p, double weight);
double Vls(const Perf& p, double weight);
double Vmax(double alt);

// What the aircraft flies towards. The model holds its present state until
// a target is set.
struct Targets {
  double dHeading = 0;      // degrees true
  double dAltitude = 0;     // ft
  double dCas = 0;          // kt
  double dClimbRate = 1800; // ft/min
  double dDescentRate = 1500;
};

// Rates of the kinematic model.
constexpr double kBankDeg = 25.0;
constexpr double kMaxTurnRate = 3.0;  // degrees per second
constexpr double kAccel = 1.5;        // kt per second
constexpr double kRotateCas = 140.0;  // lift-off speed

// The variables the model keeps beside the record between cycles.
struct Memory {
  double dLastPressAlt = 0;  // the value the model last wrote
  double dGroundElev = 0;    // ft, elevation of the ground below
  bool bEnginesOn = true;
};

// v truncated to int32, held at the type's limits; NaN gives 0. A plain
// cast of a value out of range (a far-off state) is undefined.
inline int32_t ToInt32(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// One cycle of dt seconds on record r.
template <class R>
void Step(R& r, const Targets& t, const Perf& p, Memory& m, double dt) {
  if (!(dt > 0) || dt > 10) dt = std::clamp(std::isfinite(dt) ? dt : 0.0, 0.0, 10.0);
  // Another module may have written the pressure altitude (the origin's
  // elevation at the IRS alignment): it becomes the aircraft's altitude.
  if (r.dPressAlt != m.dLastPressAlt) {
    r.dAltitude = r.dPressAlt;
    if (r.dRadioAlt <= 0) m.dGroundElev = r.dPressAlt;
  }
  bool onGround = r.dAltitude <= m.dGroundElev + 0.5;

  // Speed.
  double dv = std::clamp(t.dCas - r.dCas, -kAccel * dt, kAccel * dt);
  r.dCas = std::max(0.0, r.dCas + dv);
  r.dSpdTrend = dt > 0 ? dv / dt * 10.0 : 0.0;

  // Heading: on the ground only while rolling.
  double turn = compute::Norm180(t.dHeading - r.dHeading);
  double tasNow = compute::TasFromCas(r.dCas, r.dAltitude);
  double rate = std::min(compute::TurnRate(std::max(tasNow, 1.0), kBankDeg), kMaxTurnRate);
  double step = std::clamp(turn, -rate * dt, rate * dt);
  if (onGround && r.dCas < 1.0) step = 0;
  r.dHeading = compute::Norm360(r.dHeading + step);
  r.dBank = onGround || std::fabs(turn) < 0.5 ? 0.0 : (turn > 0 ? kBankDeg : -kBankDeg);

  // Vertical: no climb before lift-off speed, no descent below the ground.
  double dz = t.dAltitude - r.dAltitude;
  double vs = 0;
  if (dt > 0 && std::fabs(dz) > 1.0 && !(onGround && (dz < 0 || r.dCas < kRotateCas))) {
    double maxRate = dz > 0 ? t.dClimbRate : t.dDescentRate;
    vs = std::clamp(dz / dt * 60.0, -maxRate, maxRate);
  }
  r.dAltitude = std::max(m.dGroundElev, r.dAltitude + vs * dt / 60.0);
  r.dVertSpd = vs;
  r.dPressAlt = r.dAltitude;
  m.dLastPressAlt = r.dPressAlt;
  r.dRadioAlt = r.dAltitude - m.dGroundElev;

  // Air data and the wind triangle.
  r.dTas = compute::TasFromCas(r.dCas, r.dAltitude);
  r.dMach = compute::MachFromTas(r.dTas, r.dAltitude);
  const double kRad = compute::kPi / 180.0;
  double wa = (r.dWindDir - r.dHeading) * kRad;  // wind from, relative to the nose
  double ax = r.dTas, ay = 0;                    // air vector in the aircraft frame
  double wx = -r.dWindSpd * std::cos(wa), wy = -r.dWindSpd * std::sin(wa);
  if (onGround) wx = wy = 0;
  double gx = ax + wx, gy = ay + wy;
  r.dGroundSpeed = std::hypot(gx, gy);
  r.dDrift = r.dGroundSpeed > 1e-6 ? std::atan2(gy, gx) / kRad : 0.0;
  r.dTrack = compute::Norm360(r.dHeading + r.dDrift);
  double gsFtMin = r.dGroundSpeed * compute::kFtPerNm / 60.0;
  r.dFpa = gsFtMin > 1e-6 ? std::atan2(vs, gsFtMin) / kRad : 0.0;

  // Position.
  double dist = r.dGroundSpeed * dt / 3600.0;
  if (dist > 0) {
    compute::LatLong q = compute::PointAt({r.dLatitude, r.dLongitude}, r.dTrack, dist);
    r.dLatitude = q.lat;
    r.dLongitude = q.lng;
  }

  // Turn figures at the present speed.
  r.dTurnRadius = compute::TurnRadius(r.dTas, kBankDeg);
  r.dTurnRateAc = compute::TurnRate(std::max(r.dTas, 1.0), kBankDeg);

  // Fuel, airborne.
  if (!onGround && m.bEnginesOn && r.dFob > 0) {
    int32_t phase = vs > 300 ? 4 : (vs < -300 ? 6 : 5);
    double kgMin = FuelRate(p, ToInt32(r.dAltitude / 100.0), phase, ToInt32(r.dGrossWeight),
                            ToInt32(std::round(r.dMach * 100.0)));
    double burn = std::min(r.dFob, kgMin * dt / 60.0 / 1000.0);
    r.dFob -= burn;
    r.dGrossWeight -= burn;
  }
  r.dVls = Vls(p, r.dGrossWeight);
  r.dVminAp = r.dVls;
  r.dVmax = Vmax(r.dAltitude);
  onGround = r.dRadioAlt <= 0.5;
  if (!onGround) {
    r.lAcState = MODELAV_STATE_AIRBORNE;
  } else if (r.lAcState >= MODELAV_STATE_AIRBORNE) {
    r.lAcState = MODELAV_STATE_GROUND;  // landed
  }
}

}  // namespace modelav
