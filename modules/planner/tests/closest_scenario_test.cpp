// The closest airports with the real DATABASE on the sample navigation
// database: the aircraft at the origin airport XAOR.
#include <cmath>

#include "planner/crossings.h"
#include "planner/geo.h"
#include "planner/predictions.h"
#include "scenario_fixture.h"

namespace {

TEST_F(ScenarioTest, ClosestAirportsFromTheDatabaseTakeBearingAndDistanceFromTheAircraft) {
  SModelAv& a = rig_->ModelAv();
  ASSERT_DOUBLE_EQ(a.dLatitude, navdb::kRefLat);
  ASSERT_DOUBLE_EQ(a.dLongitude, navdb::kRefLong);
  rec().Fields.Pages.lIrsAligned = 1;
  RefreshClosestApts();
  const ClosestAptTable& t = rec().Fields.Pages.Closest;
  ASSERT_EQ(t.lValid, 1);
  // from software level 2 the fifth line is the pilot's
  const int32_t lLines = rig_->Host().Record().lFmgsLoad >= 2 ? 4 : 5;
  ASSERT_EQ(t.lNbLines, lLines);
  EXPECT_STREQ(t.szIdent[0], "XAOR");
  EXPECT_STREQ(t.szIdent[1], "XADU");
  // the aircraft moves 20 NM south: the table follows it without a search
  a.dLatitude -= 20.0;
  ComputeClosestAptPreds();
  for (int32_t i = 0; i < lLines; ++i) {
    SCOPED_TRACE(t.szIdent[i]);
    EXPECT_NEAR(t.dDist[i], pxtest::SphereDistance(a.dLatitude, a.dLongitude, t.dLat[i], t.dLong[i]), 1e-9);
    EXPECT_NEAR(t.dBrg[i], pxtest::SphereBearing(a.dLatitude, a.dLongitude, t.dLat[i], t.dLong[i]), 1e-9);
  }
  EXPECT_NEAR(t.dDist[0], 20.0, 1e-6);
  EXPECT_NEAR(t.dBrg[0], 0.0, 1e-6);
}

}  // namespace
