// A point aircraft on COMPUTE's sphere for scripted flights: it flies
// straight at a point (a guidance stand-in), or turns toward a heading at a
// bank angle and its matching rate (the real guidance), and moves at its
// ground speed. Also links every leg of a plan built element by element.
//
//   pxtest::LinkAll(plan);
//   pxtest::PointAircraft ac(modelav);
//   ac.StraightAt(to->dLat, to->dLong, 1.0);  // or ac.Turn(steerer.dLatTarget, 0, 0.5)
#pragma once
#include <cstdint>

#include "records/modelav.h"
#include "records/planner.h"

namespace pxtest {

// Course and distance of every leg from each element to the next (LinkEleFpln).
void LinkAll(FPLN& p);

// The first point after the FROM a guidance flies at: no pseudo waypoint,
// discontinuity or intercept point; null when there is none.
const EleFpln* FirstTarget(const FPLN& p);

class PointAircraft {
 public:
  explicit PointAircraft(SModelAv& a) : a_(a) {}
  // Heads straight at the point and moves dt seconds; returns the course to
  // the point and the distance left from the new position.
  struct Left {
    double course;
    double distance;
  };
  Left StraightAt(double dLat, double dLong, double dt);
  // Turns toward `heading` at dTurnRateAc degrees per second banked bankDeg
  // (side +1 right, -1 left, 0 the shorter way), wings level once on it,
  // then moves dt seconds along the new heading (no wind: track = heading).
  void Turn(double heading, int32_t side, double bankDeg, double dt);
  // Degrees from the heading to `heading`, -180..180.
  static double Wrap180(double a);

 private:
  SModelAv& a_;
};

}  // namespace pxtest
