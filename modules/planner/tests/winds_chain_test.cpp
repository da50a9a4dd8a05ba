// The winds through the prediction chain, on EQ-600 in the test host with
// COMPUTE's own wind-direction mathematics.
#include <gtest/gtest.h>

#include <cstring>

#include "module_fixture.h"
#include "planner/handlers.h"
#include "planner/plan_build.h"
#include "planner/predictions.h"

namespace pt = planner_traits;
using pxtest::FakeModelAv;
using pxtest::FakeSteerer;

namespace {

// Runs the prediction chain on the EQ-600 plan and checks the winds it leaves on the elements. A
// test calls Start with a phase, edits the plan or its wind tables, then calls Predict, which must
// come after the edits to take them in.
class WindsChainTest : public ModuleTest {
 protected:
  // EQ-600 as the primary plan, flown at 300 kt, the aircraft in a phase.
  void Start(int32_t lPhase) {
    Register();
    ASSERT_EQ(host_->Start(), 0);
    ASSERT_EQ(host_->Bind(), 0);
    pxtest::Compute().SetConstant(pxtest::CS_DecelDist, 3.0);
    pxtest::Compute().SetConstant(pxtest::CS_TurnRadius, 2.0);
    ASSERT_TRUE(pxtest::BuildEq600(P()));
    pxtest::FlyAt300Kt(rec());
    SModelAv& a = FakeModelAv::Rec();
    a.dGrossWeight = 140.0;
    a.dFob = 20.0;
    SSteerer& s = FakeSteerer::Rec();
    s.lPhase = lPhase;
    s.dDistToGo = 60.0;
    ComputeDistFpln(&P());
  }
  void Predict() {
    // The step word goes back to 0 each time, so a second Predict in a test starts from the same
    // step as the first.
    ForceNouvellesPreds(0);
    planner::Ctx().pred.lPredStep = 0;
    MajPreds();
  }
  static FPLN& P() { return planner::Record().PrimaryFPLN; }
  static int32_t Find(const char* szIdent) {
    for (int32_t i = 0; i < P().lNbL; ++i)
      if (std::strcmp(P().L[i]->szIdent, szIdent) == 0) return i;
    return -1;
  }
};

TEST_F(WindsChainTest, CruiseAndDescentElementsTakeTheirLevelsAndTable) {
  Start(PHASE_CRUISE);
  FPLN& p = P();
  // the aircraft at EQ060 in cruise, EQ120 next
  while (Find("EQ120") > 1) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 1), 0);
  p.L[0]->dLong = 60.0;
  p.L[0]->dPredAlt = 35000.0;
  // Deleting elements and moving L[0] by hand change the legs, so the distances are worked out
  // again before the prediction.
  ComputeDistFpln(&p);
  p.L[Find("EQ120")]->Wind[0] = {300, 50, 35000, 2};
  p.L[Find("EQ300")]->Wind[0] = {320, 70, 35000, 2};
  p.DesWind[0] = {250, 30, 20000, 0};
  Predict();
  ASSERT_EQ(p.lPredValid, 1) << pxtest::DumpPlan(p);
  const int32_t dest = Find("XEQB");
  int32_t nCrz = 0, nDes = 0;
  for (int32_t i = 1; i < dest; ++i) {
    const EleFpln* e = p.L[i];
    SCOPED_TRACE(e->szIdent);
    if (e->lType == pt::kPseudo && e->lLegWord == PROF_CRUISE) continue;
    if (e->lLegWord == PROF_CRUISE) {
      ++nCrz;
      const bool bLater = i >= Find("EQ300");
      EXPECT_EQ(e->lWindDir, bLater ? 320 : 300);
      EXPECT_EQ(e->lWindSpd, bLater ? 70 : 50);
    } else {
      ++nDes;
      EXPECT_GE(e->lLegWord, PROF_DESCENT);
      const double a = e->dPredAlt;
      EXPECT_EQ(e->lWindDir, 250);
      // Below the single 20000 ft line the speed shrinks with altitude and is cut to whole knots:
      // 15000 ft gives 22.5, so 22. The direction stays 250.
      EXPECT_EQ(e->lWindSpd, a >= 20000.0 ? 30 : static_cast<int32_t>(a / 20000.0 * 30.0));
    }
  }
  EXPECT_GE(nCrz, 5);
  EXPECT_GE(nDes, 3);  // (T/D), a waypoint or two, (DECEL)
  EXPECT_EQ(p.L[dest]->lWindDir, 250);  // at 0 ft
  EXPECT_EQ(p.L[dest]->lWindSpd, 0);
  EXPECT_EQ(p.lLastCrzWindSpd, 70);
  // the cascade filled the waypoints between with EQ120's level
  EXPECT_EQ(p.L[Find("EQ180")]->Wind[0].lState, 1);
  EXPECT_EQ(p.L[Find("EQ360")]->Wind[0].lDir, 320);
}

TEST_F(WindsChainTest, ClimbDirectionTurnsTheShortWayThroughNorth) {
  Start(PHASE_CLIMB);
  FPLN& p = P();
  Predict();
  const int32_t w = Find("EQ060");
  ASSERT_GT(w, 0);
  const double a = p.L[w]->dPredAlt;
  ASSERT_GT(a, 6000.0) << pxtest::DumpPlan(p);
  ASSERT_EQ(p.L[w]->lLegWord, PROF_CLIMB);
  // The lines lie 5000 ft either side of the predicted altitude, so the element is halfway from
  // 350 to 010: 0 through north, where a plain mean gives 180. Cutting a to whole feet can only
  // raise the fraction above a half, which keeps the result from falling to 359.
  p.ClbWind[0] = {350, 40, static_cast<int32_t>(a) - 5000, 0};
  p.ClbWind[1] = {10, 40, static_cast<int32_t>(a) + 5000, 0};
  Predict();
  // The halfway point holds only if the new winds leave the predicted altitude as it was.
  ASSERT_EQ(p.L[w]->dPredAlt, a);
  EXPECT_EQ(p.L[w]->lWindDir, 0);
  EXPECT_EQ(p.L[w]->lWindSpd, 40);
}

}  // namespace
