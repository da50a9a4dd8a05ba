// The real MODELAV flown by STEERER's lateral targets along a plan the real
// PLANNER sequences: the aircraft rolls and turns by its own dynamics, with
// its speed and level held by the test (the pilot's thrust and altitude).
// NAV keeps it within 0.1 NM of straight legs and 1.6 NM through the turns
// (the 120-degree turn's own arc passes 1.33 NM from both legs at 292 kt
// TAS, 1.55 with the roll-in), and every waypoint is sequenced once, in
// order. (Before NAV's roll-out onto a leg took the turn rates at the speed
// flown, the straight legs were flown up to 0.2 NM off.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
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
constexpr double kStraightXtkNm = 0.1, kTurnXtkNm = 1.6;

class ClosedLoop : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start()); }
  // A fresh set of modules, started and bound, the pilot's switches set;
  // the clock source resumes at `resume` when given.
  void Start(const px::ManualClock* resume = nullptr) {
    rig_.reset();
    rig_ = std::make_unique<pxtest::SteererRig>(Loop());
    if (resume) {
      Rig().Host().ScriptedClock()->tick = resume->tick;
      Rig().Host().ScriptedClock()->utc = resume->utc;
    }
    ASSERT_EQ(Rig().StartAndBind(), 0) << Rig().Host().Events();
    planner::CycleHooks& h = planner::Ctx().hooks;
    h.MajPreds = [] {};
    h.MajVertPreds = [] {};
    h.UpdAltLegFpln = [](FPLN*) {};
    c_ = Rig().St().links.pCompute;
    Rig().Planner().Fields.Pages.lIrsAligned = 1;
    Rig().Fcu().lPbState[FCU_PB_FD1] = 1;
    Rig().Fcu().lPbState[FCU_PB_AP1] = 1;
    Rig().Manettes().lEngineRunning[0] = Rig().Manettes().lEngineRunning[1] = 1;
    Rig().Manettes().lLeverPos[0] = Rig().Manettes().lLeverPos[1] = LEVER_CLB;
    R().cFdEngaged = 1;
    R().cApEngaged = 1;
    R().lNoApFd = 0;
  }
  pxtest::SteererRig& Rig() { return *rig_; }
  SSteerer& R() { return Rig().Rec(); }
  FPLN& Pl() { return Rig().Planner().PrimaryFPLN; }
  // The pilot holds the level and the speed: MODELAV takes them as set.
  void Hold() {
    SModelAv& m = Rig().ModelAv();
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
    SModelAv& m = Rig().ModelAv();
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

  std::unique_ptr<pxtest::SteererRig> rig_;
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
    Rig().Cycle();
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
    const SModelAv& m = Rig().ModelAv();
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
  EXPECT_EQ(Rig().ModelAv().lAcState, MODELAV_STATE_AIRBORNE);
}

// One line per cycle of what a restored flight must repeat exactly: the
// phase, the modes, the FROM point and the aircraft's state bit for bit.
std::string CycleLine(pxtest::SteererRig& rig) {
  const SModelAv& m = rig.ModelAv();
  const SSteerer& r = rig.Rec();
  std::ostringstream o;
  o << r.lPhase << ' ' << int(r.cLatMode) << ' ' << int(r.cVertMode) << ' '
    << rig.Planner().PrimaryFPLN.L[0]->szIdent;
  for (double v : {m.dLatitude, m.dLongitude, m.dHeading, m.dBank, m.dTrack, m.dAltitude,
                   m.dCas, m.dFob, r.dLatTarget, r.dXtk}) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    o << ' ' << std::hex << bits << std::dec;
  }
  return o.str();
}

TEST_F(ClosedLoop, SavedInFlightAndRestoredIntoFreshModulesTheFlightGoesOnIdentically) {
  Build({{90, 12}, {45, 12}, {135, 12}, {255, 12}});
  constexpr int kBeforeSave = 1500;   // 150 s: on the second leg
  constexpr int kAfterSave = 6000;    // 10 minutes
  for (int n = 0; n < kBeforeSave; ++n) {
    Rig().Cycle();
    Hold();
  }
  pxtest::TempDir saved;
  ASSERT_EQ(Rig().Save(), 0) << Rig().Host().Events();
  std::filesystem::copy(Rig().Dir() / "MEMO", saved.Path(), std::filesystem::copy_options::recursive);
  // The FCU and MANETTES here are fakes that keep no state file (their
  // libraries do): they go on as they stood at the save.
  const SFcu fcu = Rig().Fcu();
  const SManettes levers = Rig().Manettes();
  const px::ManualClock clock = *Rig().Host().ScriptedClock();
  const double savedLat = Rig().ModelAv().dLatitude;
  std::vector<std::string> flown;
  for (int n = 0; n < kAfterSave; ++n) {
    Rig().Cycle();
    Hold();
    flown.push_back(CycleLine(Rig()));
  }

  ASSERT_NO_FATAL_FAILURE(Start(&clock));
  Rig().Fcu() = fcu;
  Rig().Manettes() = levers;
  ASSERT_EQ(Rig().Host().Restore(saved.Path(), "MEMO"), 0) << Rig().Host().Events();
  ASSERT_EQ(Rig().ModelAv().dLatitude, savedLat) << Rig().Host().Events();
  for (int n = 0; n < kAfterSave; ++n) {
    Rig().Cycle();
    Hold();
    ASSERT_EQ(CycleLine(Rig()), flown[n]) << "cycle " << n << " after the restore";
  }
}

}  // namespace
