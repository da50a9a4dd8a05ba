#include "planner/geo.h"

#include <cmath>

namespace pxtest {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRadPerMin = kPi / 10800.0;
}  // namespace

double SphereDistance(double dLat1, double dLong1, double dLat2, double dLong2) {
  const double p1 = dLat1 * kRadPerMin, p2 = dLat2 * kRadPerMin;
  const double dp = p2 - p1, dl = (dLong2 - dLong1) * kRadPerMin;
  const double a = std::sin(dp / 2) * std::sin(dp / 2) +
                   std::cos(p1) * std::cos(p2) * std::sin(dl / 2) * std::sin(dl / 2);
  return 2.0 * std::atan2(std::sqrt(a), std::sqrt(1.0 - a)) / kRadPerMin;
}

double SphereBearing(double dLat1, double dLong1, double dLat2, double dLong2) {
  const double p1 = dLat1 * kRadPerMin, p2 = dLat2 * kRadPerMin;
  const double dl = (dLong2 - dLong1) * kRadPerMin;
  const double y = std::sin(dl) * std::cos(p2);
  const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
  double b = std::atan2(y, x) * 180.0 / kPi;
  if (b < 0.0) b += 360.0;
  return b;
}

}  // namespace pxtest
