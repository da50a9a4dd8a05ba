#include "planner/fake_modules.h"

#include "compute/core.h"

namespace pxtest {

void FillComputeServices(SCompute& c) {
  using compute::LatLong;
  c.CalcBearing = [](double a, double b, double x, double y) {
    return compute::Bearing(LatLong{a, b}, LatLong{x, y});
  };
  c.CalcDistance = [](double a, double b, double x, double y) {
    return compute::Distance(LatLong{a, b}, LatLong{x, y});
  };
  c.CalcPointAtBrgDist = [](double lat, double lng, double brg, double dist, double* oLat, double* oLong) {
    const LatLong p = compute::PointAt(LatLong{lat, lng}, brg, dist);
    *oLat = p.lat;
    *oLong = p.lng;
  };
  c.CalcBrgDistRec = [](double in, double out) { return compute::BisectorSector(in, out); };
  c.IsAngleInSector = [](double a, double lo, double hi) {
    return compute::InSector(a, lo, hi) ? int32_t{1} : int32_t{0};
  };
  c.CalcAtmosphere = [](int32_t level, int32_t tropo, int32_t* t) {
    *t = compute::IsaTempAtLevel(level, tropo);
  };
}

}  // namespace pxtest
