/*
 * Wraps COMPUTE's distance and bearing for tests without touching the bed, so these calls are not
 * counted.
 */
#include "planner/geo.h"

#include "compute/core.h"

namespace pxtest {

double SphereDistance(double dLat1, double dLong1, double dLat2, double dLong2) {
  return compute::Distance({dLat1, dLong1}, {dLat2, dLong2});
}

double SphereBearing(double dLat1, double dLong1, double dLat2, double dLong2) {
  return compute::Bearing({dLat1, dLong1}, {dLat2, dLong2});
}

}  // namespace pxtest
