/*
 * Moves a test aircraft by writing position, heading, track and bank straight into the MODELAV
 * record it refers to, so readers of that record see the flight. Each StraightAt or Turn call sets
 * the direction first and then covers dt seconds at the record's ground speed. The free functions
 * prepare a plan's legs and pick the point to fly at.
 */
#include "planner/point_aircraft.h"

#include <cmath>

#include "compute/core.h"
#include "planner/core.h"
#include "records/planner_traits.h"

namespace pxtest {

namespace pt = planner_traits;

void LinkAll(FPLN& p) {
  for (int32_t i = 0; i < p.lNbL; ++i) LinkEleFpln(&p.lNbL, p.L, 6, i, "");
}

const EleFpln* FirstTarget(const FPLN& p) {
  for (int32_t i = 1; i < p.lNbL; ++i) {
    const int32_t t = p.L[i]->lType;
    // Relies on the order of the type values: everything from kDisco upward is skipped, not just
    // the discontinuity.
    if (t != pt::kPseudo && t < pt::kDisco && t != pt::kIntercept) return p.L[i];
  }
  return nullptr;
}

// fmod keeps the sign, so negative results are lifted first: -190 becomes 170, 190 becomes -170,
// and -180 becomes 180.
double PointAircraft::Wrap180(double a) {
  a = std::fmod(a, 360.0);
  if (a < 0) a += 360.0;
  return a > 180.0 ? a - 360.0 : a;
}

PointAircraft::Left PointAircraft::StraightAt(double dLat, double dLong, double dt) {
  using compute::LatLong;
  const LatLong here{a_.dLatitude, a_.dLongitude};
  const LatLong there{dLat, dLong};
  a_.dTrack = a_.dHeading = compute::Bearing(here, there);
  // Ground speed is per hour, hence the 3600: 360 kt for 1 s moves 0.1 NM. The step is not cut at
  // the target, so a long one passes it and the returned course points back.
  const LatLong next = compute::PointAt(here, a_.dTrack, a_.dGroundSpeed * dt / 3600.0);
  a_.dLatitude = next.lat;
  a_.dLongitude = next.lng;
  return {compute::Bearing(next, there), compute::Distance(next, there)};
}

void PointAircraft::Turn(double heading, int32_t side, double bankDeg, double dt) {
  // With heading 100, target 90 and side +1, diff is -10 and becomes 350, a long right turn.
  double diff = Wrap180(heading - a_.dHeading);
  // the longer way round when the side asked for is not the shorter one
  if (side != 0 && std::fabs(diff) > 1e-9 && (diff > 0) != (side > 0)) diff += side * 360.0;
  const double step = a_.dTurnRateAc * dt;
  // Within one step the heading is set exactly, so the turn does not swing back and forth around
  // the target.
  if (std::fabs(diff) <= step) {
    a_.dHeading = heading;
    a_.dBank = 0.0;
  } else {
    a_.dHeading += diff > 0 ? step : -step;
    a_.dBank = diff > 0 ? bankDeg : -bankDeg;
  }
  // The double fmod brings either sign into 0 to 360: -2 becomes 358 and 361 becomes 1.
  a_.dHeading = std::fmod(std::fmod(a_.dHeading, 360.0) + 360.0, 360.0);
  a_.dTrack = a_.dHeading;
  const compute::LatLong next =
      compute::PointAt({a_.dLatitude, a_.dLongitude}, a_.dHeading, a_.dGroundSpeed * dt / 3600.0);
  a_.dLatitude = next.lat;
  a_.dLongitude = next.lng;
}

}  // namespace pxtest
