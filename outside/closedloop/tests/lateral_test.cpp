// The real MODELAV flown by STEERER's lateral targets along a plan the real
// PLANNER sequences: the aircraft rolls and turns by its own dynamics, with
// its speed and level held by the test (the pilot's thrust and altitude).
// NAV keeps it within 0.3 NM of straight legs and 1.5 NM through the turns,
// and every waypoint is sequenced once, in order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "planner/core.h"
#include "planner/plan_build.h"
#include "planner/point_aircraft.h"
#include "pxtest/steerer_rig.h"
#include "records/planner_traits.h"

namespace {

namespace pt = planner_traits;

pxtest::SteererRig::Options Loop() {
  pxtest::SteererRig::Options o;
  o.dtSeconds = 0.1;
  o.realPlanner = true;
  o.realModelAv = true;
  return o;
}

constexpr double kStartLat = 2700.0, kStartLong = 300.0;  // N45 E005
constexpr double kAltFt = 10000.0, kCasKt = 250.0;
constexpr double kStraightXtkNm = 0.3, kTurnXtkNm = 1.5;

class ClosedLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rig.StartAndBind(), 0) << rig.Host().Events();
    planner::CycleHooks& h = planner::Ctx().hooks;
    h.MajPreds = [] {};
    h.MajVertPreds = [] {};
    h.UpdAltLegFpln = [](FPLN*) {};
    c_ = rig.St().links.pCompute;
    rig.Planner().Fields.Pages.lIrsAligned = 1;
    rig.Fcu().lPbState[FCU_PB_FD1] = 1;
    rig.Fcu().lPbState[FCU_PB_AP1] = 1;
    rig.Manettes().lEngineRunning[0] = rig.Manettes().lEngineRunning[1] = 1;
    rig.Manettes().lLeverPos[0] = rig.Manettes().lLeverPos[1] = LEVER_CLB;
    R().cFdEngaged = 1;
    R().cApEngaged = 1;
    R().lNoApFd = 0;
  }
  SSteerer& R() { return rig.Rec(); }
  FPLN& Pl() { return rig.Planner().PrimaryFPLN; }
  // The pilot holds the level and the speed: MODELAV takes them as set.
  void Hold() {
    SModelAv& m = rig.ModelAv();
    m.dPressAlt = kAltFt;
    m.dCas = kCasKt;
    m.dFpa = 0;
  }
  // Waypoints from the start by (course, NM) steps.
  void Build(const std::vector<std::pair<double, double>>& steps) {
    FPLN& p = Pl();
    while (p.lNbL > 0) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 0), 0);
    double lat = kStartLat, lng = kStartLong;
    ASSERT_TRUE(pxtest::Add(p, pt::kWaypoint, "WPT00", lat, lng));
    for (size_t i = 0; i < steps.size(); ++i) {
      c_->CalcPointAtBrgDist(lat, lng, steps[i].first, steps[i].second, &lat, &lng);
      const std::string id = "WPT0" + std::to_string(i + 1);
      ASSERT_TRUE(pxtest::Add(p, pt::kWaypoint, id.c_str(), lat, lng));
    }
    ASSERT_TRUE(pxtest::Add(p, pt::kEndFpln, "", 0, 0));
    pxtest::LinkAll(p);
    SModelAv& m = rig.ModelAv();
    m.lAcState = MODELAV_STATE_AIRBORNE;
    m.dRadioAlt = kAltFt;
    m.dLatitude = kStartLat;
    m.dLongitude = kStartLong;
    m.dHeading = m.dTrack = steps[0].first;
    Hold();
    R().lPhase = PHASE_CRUISE;
    R().lLatManaged = 2;
    R().cLatMode = 5;
  }

  pxtest::SteererRig rig{Loop()};
  const SCompute* c_ = nullptr;
};

TEST_F(ClosedLoop, NavHoldsTheLegsAndSequencesEveryWaypointOnceInOrder) {
  // 45 degrees left, 90 degrees right, then 120 degrees right.
  Build({{90, 12}, {45, 12}, {135, 12}, {255, 12}});
  std::vector<std::string> froms{"WPT00"};
  std::vector<double> worstStraight(1, 0.0), worstTurn(1, 0.0);
  // The turn onto the active leg began this far before its FROM point.
  double anticipBefore = 0, anticip = 0;
  for (int n = 0; n < 20 * 60 * 10 && froms.back() != "PPOS"; ++n) {
    rig.Cycle();
    Hold();
    const std::string from = Pl().L[0]->szIdent;
    if (from != froms.back()) {
      froms.push_back(from);
      if (from == "PPOS") break;  // the last waypoint passed: the plan ends here
      worstStraight.push_back(0.0);
      worstTurn.push_back(0.0);
      anticipBefore = anticip;
    }
    anticip = R().dTurnAnticip;
    // Straight: past the roll-out of the turn onto the leg (its anticipation
    // and 3 NM to settle) and before the turn off it.
    const SModelAv& m = rig.ModelAv();
    const EleFpln& a = *Pl().L[0];
    const double fromA = c_->CalcDistance(a.dLat, a.dLong, m.dLatitude, m.dLongitude);
    const double xtk = std::fabs(R().dXtk);
    double& worst = fromA > anticipBefore + 3.0 && R().dDistToGo > R().dTurnAnticip
                        ? worstStraight.back()
                        : worstTurn.back();
    worst = std::max(worst, xtk);
    ASSERT_EQ(R().lLatManaged, 2) << "cycle " << n;
  }
  for (size_t i = 0; i + 1 < froms.size(); ++i) {
    SCOPED_TRACE(froms[i]);
    EXPECT_LE(worstStraight[i], kStraightXtkNm);
    EXPECT_LE(worstTurn[i], kTurnXtkNm);
  }
  EXPECT_EQ(froms, (std::vector<std::string>{"WPT00", "WPT01", "WPT02", "WPT03", "PPOS"}));
  EXPECT_EQ(rig.ModelAv().lAcState, MODELAV_STATE_AIRBORNE);
}

}  // namespace
