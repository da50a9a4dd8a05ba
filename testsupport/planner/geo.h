// COMPUTE's distance and bearing (one minute of arc is one NM) in the plain
// form its record serves them (points in minutes of arc, NM, degrees true).
#pragma once

namespace pxtest {
double SphereDistance(double dLat1, double dLong1, double dLat2, double dLong2);
double SphereBearing(double dLat1, double dLong1, double dLat2, double dLong2);
}  // namespace pxtest
