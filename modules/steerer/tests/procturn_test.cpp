// A procedure turn flown with the real PLANNER and COMPUTE: PLANNER's leg
// builder makes the turn on the fix, PLANNER sequences it, STEERER flies the
// turn leg, the turn back and the capture of the inbound leg, and a point
// aircraft follows dLatTarget banked 25 degrees.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "flight_fixture.h"
#include "planner/core.h"
#include "planner/plan_build.h"
#include "planner/point_aircraft.h"
#include "planner/procleg.h"
#include "records/planner_traits.h"

namespace {

namespace pt = planner_traits;

constexpr double kFixLat = 2700.0, kFixLong = 300.0;  // N45 E005
constexpr double kTurnLegCrs = 90.0;
constexpr double kInboundCrs = 270.0;

pxtest::SteererRig::Options WithPlanner() {
  pxtest::SteererRig::Options o;
  o.dtSeconds = 0.5;
  o.realPlanner = true;
  return o;
}

class ProcTurn : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rig.StartAndBind(), 0) << rig.Host().Events();
    planner::CycleHooks& h = planner::Ctx().hooks;
    h.MajPreds = [] {};
    h.MajVertPreds = [] {};
    h.UpdAltLegFpln = [](FPLN*) {};
    c_ = rig.St().links.pCompute;
    SModelAv& m = rig.ModelAv();
    m.lAcState = MODELAV_STATE_AIRBORNE;
    m.dAltitude = m.dPressAlt = m.dRadioAlt = 5000.0;
    m.dCas = m.dTas = m.dGroundSpeed = 210;
    m.dTurnRadius = c_->CalcTurnRadius(210, 25);
    m.dTurnRateAc = c_->CalcTurnRate(210, 25);
    rig.Planner().Fields.Pages.lIrsAligned = 1;
    rig.Fcu().lPbState[FCU_PB_FD1] = 1;
    R().cFdEngaged = 1;
    R().lNoApFd = 0;
  }
  FPLN& Pl() { return rig.Planner().PrimaryFPLN; }
  SSteerer& R() { return rig.Rec(); }

  // APPR1 20 NM west of FIX01; the procedure turn on FIX01 (turn leg 090,
  // turn back right) from the leg builder; FIX01 again, the inbound leg 270
  // to FINAL 20 NM west; the aircraft 8 NM before FIX01 heading east.
  void Build() {
    FPLN& p = Pl();
    while (p.lNbL > 0) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 0), 0);
    double lat = 0, lng = 0;
    c_->CalcPointAtBrgDist(kFixLat, kFixLong, kInboundCrs, 20.0, &lat, &lng);
    ASSERT_TRUE(pxtest::Add(p, pt::kWaypoint, "APPR1", lat, lng));
    ASSERT_TRUE(pxtest::Add(p, pt::kWaypoint, "FIX01", kFixLat, kFixLong));
    pxtest::LinkAll(p);
    BddProcLeg g{};
    std::snprintf(g.szPath, sizeof g.szPath, "PI");
    std::snprintf(g.szFix, sizeof g.szFix, "FIX01");
    std::snprintf(g.szDesc, sizeof g.szDesc, "    ");
    g.dCrs = kTurnLegCrs;
    g.dDistTime = 10.0;
    g.lTurn = 2;
    g.dTheta = g.dRho = -1.0;
    g.lAltDesc = -1;
    int32_t i = p.lNbL;
    ASSERT_EQ(planner::BuildProcLegs(&g, &p.lNbL, p.L, &i, 0, -1, 2, 0), planner::kProcLegBuilt);
    ASSERT_EQ(i, 1);
    EleFpln& pi = *p.L[1];
    ASSERT_EQ(pi.lLegKind, pt::kLegPI);
    ASSERT_EQ(std::string(pi.szAirway, 6), "PROC T");
    ASSERT_EQ(pi.szAirway[7], 'R');
    ASSERT_EQ(pi.szAirway[8], 0);
    ASSERT_EQ(pi.dLegCrs, kTurnLegCrs);
    EleFpln* back = pxtest::Add(p, pt::kWaypoint, "FIX01", kFixLat, kFixLong);
    ASSERT_TRUE(back);
    c_->CalcPointAtBrgDist(kFixLat, kFixLong, kInboundCrs, 20.0, &lat, &lng);
    ASSERT_TRUE(pxtest::Add(p, pt::kWaypoint, "FINAL", lat, lng));
    ASSERT_TRUE(pxtest::Add(p, pt::kEndFpln, "", 0, 0));
    back->lLegKind = pt::kLegTF;
    back->dLegCrs = kInboundCrs;
    back->dLegDist = 20.0;
    SModelAv& m = rig.ModelAv();
    c_->CalcPointAtBrgDist(kFixLat, kFixLong, kInboundCrs, 8.0, &m.dLatitude, &m.dLongitude);
    m.dHeading = m.dTrack = kTurnLegCrs;
    R().lPhase = PHASE_APPROACH;
    R().lLatManaged = 2;
    R().cLatMode = 5;
  }

  pxtest::SteererRig rig{WithPlanner()};
  const SCompute* c_ = nullptr;
};

TEST_F(ProcTurn, TurnLegThenTurnBackOnTheCarriersSideThenTheInboundLeg) {
  Build();
  pxtest::PointAircraft ac(rig.ModelAv());
  const double twoRadii = 2.0 * rig.ModelAv().dTurnRadius;
  bool inTurn = false;           // the procedure turn is the FROM
  double begunAt = -1.0;         // NM from the fix when the turn back began
  double farthestOnLeg = 0.0;    // NM from the fix before the turn back
  double maxOffLegCrs = 0.0;     // degrees off the turn leg before the turn back
  int32_t turnSide = 0;          // the turn side the turn back began with
  double headingOffAtEnd = -1.0;  // degrees off the inbound leg when the turn ended
  bool captured = false;
  for (int n = 0; n < 4000 && !captured; ++n) {
    rig.Cycle();
    const FPLN& p = Pl();
    const SModelAv& m = rig.ModelAv();
    const double fromFix = c_->CalcDistance(kFixLat, kFixLong, m.dLatitude, m.dLongitude);
    if (p.L[0]->lLegKind == pt::kLegPI) {
      inTurn = true;
      EXPECT_EQ(R().lGuidMode, pt::kLegPI);
      if (p.L[0]->szAirway[8] == 0) {
        farthestOnLeg = std::max(farthestOnLeg, fromFix);
        maxOffLegCrs = std::max(maxOffLegCrs, std::fabs(pxtest::PointAircraft::Wrap180(R().dLatTarget - kTurnLegCrs)));
      } else if (begunAt < 0.0) {
        EXPECT_EQ(p.L[0]->szAirway[8], 1);
        begunAt = fromFix;
        turnSide = R().lTurnDir;
      }
    } else if (inTurn && std::strcmp(p.L[0]->szIdent, "FIX01") == 0) {
      // PLANNER ends the turn once the aircraft heads within 45 degrees of
      // the inbound leg; the leg is then captured.
      if (headingOffAtEnd < 0.0) headingOffAtEnd = std::fabs(pxtest::PointAircraft::Wrap180(m.dHeading - kInboundCrs));
      captured = std::fabs(R().dXtk) < 0.1;
    }
    const int32_t side = R().lTurnDir == 2 ? 1 : (R().lTurnDir == 1 ? -1 : 0);
    ac.Turn(R().dLatTarget, side, 25.0, 0.5);
  }
  EXPECT_TRUE(inTurn);
  EXPECT_EQ(maxOffLegCrs, 0.0);  // the turn leg flown as it is within two radii
  EXPECT_LE(farthestOnLeg, twoRadii);
  EXPECT_GE(begunAt, twoRadii);
  EXPECT_LT(begunAt, twoRadii + 0.1);  // within one cycle at 210 kt
  EXPECT_EQ(turnSide, 2);
  EXPECT_GE(headingOffAtEnd, 0.0);
  EXPECT_LE(headingOffAtEnd, 45.0);
  EXPECT_TRUE(captured) << "FROM " << Pl().L[0]->szIdent << " xtk " << R().dXtk;
}

}  // namespace
