#include "fixture.h"

#include <cmath>

#include "compute/core.h"

namespace dbtest {

double MeridianDistance(double lat1, double long1, double lat2, double long2) {
  if (long1 == long2) return std::fabs(lat1 - lat2);
  // Longitude minutes shrink with the cosine of the mean latitude: at 2700, which is 45 degrees,
  // 60 minutes of longitude count as about 42.4.
  double dx = (long1 - long2) * std::cos((lat1 + lat2) / 2.0 / 60.0 * M_PI / 180.0);
  return std::hypot(lat1 - lat2, dx);
}

void LayerTest::SetUp() {
  pxtest::TestHost::Options o;
  o.debugOutput = "file";
  host_ = std::make_unique<pxtest::TestHost>(dir_.Path(), o);
  host_->Record().lFmgsLoad = 4;
  ASSERT_EQ(host_->Start(), 0);
  database::BuildRecord(&host_->Record());
  database::Context& c = database::Ctx();
  // The context outlives a test, so it is emptied before new pointers go in.
  c = database::Context{};
  c.host = &host_->Record();
  BindLinked();
  compute_ = SCompute{};
  compute_.CalcDistance = &MeridianDistance;
  compute_.CalcPointAtBrgDist = [](double lat, double lng, double brg, double dist, double* oLat,
                                   double* oLong) {
    const compute::LatLong p = compute::PointAt(compute::LatLong{lat, lng}, brg, dist);
    *oLat = p.lat;
    *oLong = p.lng;
  };
  compute_.CalcBrgBrgXing = [](double lat1, double long1, double brg1, double lat2, double long2,
                               double brg2, double* oLat, double* oLong) {
    // Value-initialised so that the outputs are defined even if no crossing is found; the caller
    // must go by the returned code.
    compute::LatLong p{};
    const int32_t r = compute::BrgBrgXing(compute::LatLong{lat1, long1}, brg1,
                                          compute::LatLong{lat2, long2}, brg2, &p);
    *oLat = p.lat;
    *oLong = p.lng;
    return r;
  };
  compute_.CalcMagVar = [](double, double) { return 0.0; };
  modelav_ = SModelAv{};
  // Plans left in the static record are released before the next line overwrites the pointers to
  // them.
  mcdudrv::FreePlans(planner_);
  planner_ = SPlanner{};
  planner_.lRevWpt = -1;
  fakes_ = mcdudrv::Neighbours{};
  mcdudrv::Neighbours::InstallInUse(planner_);
  c.compute = &compute_;
  c.modelav = &modelav_;
  c.planner = &planner_;
  c.mcdu[0] = &fakes_.mcdu[0];
  c.mcdu[1] = &fakes_.mcdu[1];
  c.lSecondMcdu = 1;
#ifndef FMGS_EDITION_A320
  c.steerer = &fakes_.steerer;  // the A320 DATABASE binds no STEERER
#endif
  Load(navdb::SampleNavDb());
}

void LayerTest::TearDown() {
  mcdudrv::FreePlans(planner_);
  // Must precede the host's reset, because the context points into the host's record.
  database::Ctx() = database::Context{};
  host_.reset();
}

void LayerTest::Load(const navdb::NavDb& db) { ASSERT_EQ(navdb::LoadIntoTabulon(db), 0); }

void LayerTest::SetAircraft(double lat, double lng, bool valid) {
  modelav_.dLatitude = lat;
  modelav_.dLongitude = lng;
  // Validity is carried by the alignment flag alone; the coordinates are written either way.
  planner_.Fields.Pages.lIrsAligned = valid ? 1 : 0;
}

int32_t Row(const navdb::NavDb& db, int tpl, const std::string& ident, int attr) {
  return db.Find(tpl, attr, ident);
}

}  // namespace dbtest
