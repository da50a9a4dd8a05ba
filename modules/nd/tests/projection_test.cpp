// The projection onto the display, near and above the pole too, heading
// normalisation and the route style of an element.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "fixture.h"
#include "records/planner_traits.h"

namespace pt = planner_traits;

namespace {

constexpr double kPi = 3.14159265358979323846;

class NdProjection : public ndtest::NdRigTest {
 protected:
  NdPoint Proj(double lat, double lng, bool* on = nullptr) { return nd::ProjNdPoint(rig_.Nd(), lat, lng, on); }
  void At(double lat, double lng, double hdg) {
    rig_.ModelAv().dLatitude = lat;
    rig_.ModelAv().dLongitude = lng;
    rig_.ModelAv().dHeading = hdg;
  }
};

TEST(NdHeading, NormHdg360KeepsTinyNegatives) {
  struct Case {
    double in, out;
  } cases[] = {{-0.0004, -0.0004}, {-10.0, 350.0}, {370.0, 10.0}, {720.0, 0.0}, {-0.0006, 359.9994}, {359.5, 359.5}};
  for (const Case& c : cases) EXPECT_NEAR(nd::NormHdg360(c.in), c.out, 1e-9) << c.in;
}

TEST_F(NdProjection, RangeEdgeInArcAndHalfRangeInRose) {
  At(0.0, 0.0, 0.0);
  Mode(3, 40);  // ARC
  Build();
  bool on = false;
  NdPoint p = Proj(40.0, 0.0, &on);  // 40 NM north: exactly the range
  EXPECT_NEAR(p.x, 0.0, 1e-3);
  EXPECT_NEAR(p.y, 301.0, 1e-3);
  EXPECT_TRUE(on);
  p = Proj(40.04, 0.0, &on);  // 1.001 x range
  EXPECT_FALSE(on);
  EXPECT_NEAR(p.y, 301.301, 1e-3);
  Mode(2, 40);  // ROSE: 151 px to half the range, the centre 150 px up
  Build();
  p = Proj(20.0, 0.0, &on);
  EXPECT_NEAR(p.x, 0.0, 1e-3);
  EXPECT_NEAR(p.y, 301.0, 1e-3);
  EXPECT_TRUE(on);
  // heading east: a point to the north lies to the left
  At(0.0, 0.0, 90.0);
  p = Proj(20.0, 0.0);
  EXPECT_NEAR(p.x, -151.0, 1e-3);
  EXPECT_NEAR(p.y, 150.0, 1e-3);
}

// The distances and bearings ND keeps between projections are COMPUTE's:
// the same point projected again lands on the same pixel bit for bit, and
// other COMPUTE functions (a rebinding) are asked afresh.
TEST_F(NdProjection, AKeptProjectionIsComputesAndFollowsItsFunctions) {
  At(0.0, 0.0, 0.0);
  Mode(3, 40);
  Build();
  const NdPoint first = Proj(10.0, 10.0);
  const NdPoint again = Proj(10.0, 10.0);
  EXPECT_EQ(std::memcmp(&first, &again, sizeof first), 0);
  SCompute& c = *rig_.Nd().links.pCompute;
  const auto dist = c.CalcDistance;
  c.CalcDistance = [](double, double, double, double) { return 20.0; };
  const NdPoint other = Proj(10.0, 10.0);
  c.CalcDistance = dist;
  EXPECT_NEAR(std::hypot(other.x, other.y), 301.0 / 2.0, 1e-3) << "20 NM of 40";
  const NdPoint back = Proj(10.0, 10.0);
  EXPECT_EQ(std::memcmp(&first, &back, sizeof first), 0);
}

TEST_F(NdProjection, PlanIsNorthUpAroundTheShownElement) {
  FPLN& plan = rig_.Planner().PrimaryFPLN;
  ASSERT_NE(Add(plan, pt::kOrigin, "XAOR", 0.0, 0.0), nullptr);
  ASSERT_NE(Add(plan, pt::kWaypoint, "XWP1", 0.0, 60.0), nullptr);
  At(0.0, 0.0, 90.0);
  rig_.Mcdu().lFirstLine = 0;  // the element after the first line: XWP1
  Mode(4, 40);
  Build();
  const NdPoint p = Proj(20.0, 60.0);  // 20 NM north of XWP1: straight up
  EXPECT_NEAR(p.x, 0.0, 1e-3);
  EXPECT_NEAR(p.y, 301.0, 1e-3);
  // a first line past the end of the plan, or at the type's limits: element 0
  for (int32_t first : {5000, INT32_MAX, INT32_MIN}) {
    rig_.Mcdu().lFirstLine = first;
    EXPECT_NEAR(Proj(0.0, 20.0).x, 151.0, 1e-2) << first;
  }
  double box[4];
  nd::SetNdMapBox(rig_.Nd(), 0, box[0], box[1], box[2], box[3]);
  EXPECT_DOUBLE_EQ(Side().dCentreLong, 0.0);
}

// Points 20 NM from the aircraft just below and just above 85 degrees, at
// both poles and on east and west longitudes, land where their bearing and
// distance put them, within a pixel.
TEST_F(NdProjection, PolarPlaneAgreesWithTheSphereAtEightyFiveDegrees) {
  Mode(2, 40);
  const double heading = 40.0;
  for (double lat : {84.99, 85.01, -84.99, -85.01}) {
    for (double lngDeg : {30.0, -120.0, 179.9}) {
      At(lat * 60.0, lngDeg * 60.0, heading);
      Build();
      for (double brg : {0.0, 90.0, 225.0}) {
        SCOPED_TRACE(testing::Message() << lat << " " << lngDeg << " brg " << brg);
        double pLat = 0, pLong = 0;
        Compute().CalcPointAtBrgDist(lat * 60.0, lngDeg * 60.0, brg, 20.0, &pLat, &pLong);
        const NdPoint p = Proj(pLat, pLong);
        const double a = (brg - heading) * kPi / 180.0;
        EXPECT_NEAR(p.x, std::sin(a) * 151.0, 1.0);
        EXPECT_NEAR(p.y, std::cos(a) * 151.0 + 150.0, 1.0);
      }
    }
  }
}

int32_t g_distCalls = 0;
double (*g_dist)(double, double, double, double) = nullptr;
double CountedDistance(double a, double b, double c, double d) {
  ++g_distCalls;
  return g_dist(a, b, c, d);
}

TEST_F(NdProjection, AbovePolarLimitThePlaneServesEvenFarPoints) {
  SCompute& c = *rig_.Nd().links.pCompute;
  g_dist = c.CalcDistance;
  c.CalcDistance = CountedDistance;
  g_distCalls = 0;
  Mode(3, 320);
  At(85.1 * 60.0, 1800.0, 180.0);
  Build();
  g_distCalls = 0;
  // 80 degrees on the same meridian: 306 NM dead ahead
  NdPoint p = Proj(80.0 * 60.0, 1800.0);
  EXPECT_NEAR(p.x, 0.0, 1e-3);
  EXPECT_NEAR(p.y, 306.0 / 320.0 * 301.0, 1e-3);
  EXPECT_EQ(g_distCalls, 0);
  // across the pole, heading north: 294 + 60 NM straight ahead
  At(85.1 * 60.0, 1800.0, 0.0);
  p = Proj(89.0 * 60.0, 1800.0 + 10800.0);
  EXPECT_NEAR(p.x, 0.0, 1e-3);
  EXPECT_NEAR(p.y, 354.0 / 320.0 * 301.0, 1e-3);
  // at 85 degrees exactly the sphere still serves
  At(5100.0, 1800.0, 0.0);
  Proj(80.0 * 60.0, 1800.0);
  EXPECT_EQ(g_distCalls, 1);
  c.CalcDistance = g_dist;
}

TEST_F(NdProjection, RouteStyleOfAnElement) {
  SSteerer& g = rig_.Steerer();
  SFcu& f = rig_.Fcu();
  nd::Nd& n = rig_.Nd();
  EleFpln e{};
  struct Case {
    int32_t missed, altnMissed, typeRte, latManaged, phase, fcu0, latMode, noApFd, onOffset, planOffset, style;
  } cases[] = {
      {1, 0, 7, 2, 5, 0, 0, 0, 0, 0, 2},   // missed approach shown
      {0, 0, 7, 2, 5, 0, 0, 0, 0, 0, 0},   // missed approach not shown: managed
      {0, 1, 16, 2, 5, 0, 0, 0, 0, 0, 6},  // alternate missed approach
      {0, 0, 9, 2, 5, 0, 0, 0, 0, 0, 6},   // alternate route
      {0, 0, 8, 2, 5, 0, 0, 0, 0, 0, 0},
      {0, 0, 1, 1, 5, 0, 0, 0, 0, 0, 5},   // not managed
      {0, 0, 1, 2, 5, 0, 0, 1, 0, 0, 5},   // no AP/FD
      {0, 0, 1, 2, 3, 1, 0, 0, 0, 0, 5},   // take-off, FCU heading window alone
      {0, 0, 1, 2, 3, 1, 5, 0, 0, 0, 0},   // ... unless NAV is the lateral mode
      {0, 0, 1, 2, 5, 0, 0, 0, 1, 1, 5},   // on the offset path of a plan with an offset
      {0, 0, 1, 2, 5, 0, 0, 0, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rte " << c.typeRte << " style " << c.style);
    n.st.lShowMissed = c.missed;
    n.st.lShowAltnMissed = c.altnMissed;
    e.lTypeRte = c.typeRte;
    g.lLatManaged = c.latManaged;
    g.lPhase = c.phase;
    f.cFcuState[0] = static_cast<uint8_t>(c.fcu0);
    g.cLatMode = static_cast<uint8_t>(c.latMode);
    g.lNoApFd = c.noApFd;
    EXPECT_EQ(nd::FplnEltColour(n, e, c.onOffset, c.planOffset), c.style);
  }
}

}  // namespace
