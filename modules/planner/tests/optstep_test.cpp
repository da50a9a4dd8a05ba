// The optimum step evaluation on EQ-600 in the test host: COMPUTE's own
// geodesy, a 3-degree climb (318.0 ft/NM), CRZ FL350, the aircraft at the
// origin, 60 NM before EQ060, in the climb.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "eq600_climb_fixture.h"
#include "planner/handlers.h"
#include "planner/plan_build.h"
#include "planner/plan_dump.h"
#include "planner/predictions.h"

using pxtest::FakeModelAv;
using pxtest::FakeSteerer;

namespace {

class OptStepTest : public Eq600ClimbTest {
 protected:
  void SetUp() override {
    Eq600ClimbTest::SetUp();
    if (HasFatalFailure()) return;
    ForceNouvellesPreds(0);
    MajPreds();
    // the optimum step asked for on STEP ALTS
    StepList& s = P().Steps;
    s.Step[0] = StepAlt{};
    std::strcpy(s.Step[0].szIdent, "(OPT)");
    s.Step[0].lAlt = 39000;
    s.Step[0].dTime = 11.0;
    s.lStepCount = 1;
  }

  // Every element's fuel on board, the aircraft too heavy for FL390 everywhere.
  static void Heavy() {
    P().dZfw = 180.0;
    for (int32_t i = 0; i < P().lNbL; ++i) P().L[i]->dEfob = 60.0 - 0.01 * i;
  }
  // The plan and its steps but record 0's distance and time and the
  // optimum-step words, as a text to compare.
  static std::string Kept() {
    std::string s = pxtest::DumpPlan(P());
    const StepList& st = P().Steps;
    char line[160];
    for (int32_t k = 0; k < 4; ++k) {
      const StepAlt& r = st.Step[k];
      std::snprintf(line, sizeof line, "%.8s %d %d %d %.3f %.3f\n", r.szIdent, r.lAlt, r.lActive, r.lDir,
                    k ? r.dDist : 0.0, k ? r.dTime : 0.0);
      s += line;
    }
    std::snprintf(line, sizeof line, "%d %d %d\n", st.lStepCount, st.lOptStepFirst, st.lOptStepPending);
    for (int32_t i = 0; i < P().lNbL; ++i) {
      char e[64];
      std::snprintf(e, sizeof e, "%.3f %.3f %d\n", P().L[i]->dEfob, P().L[i]->dPredTime, P().L[i]->lStepFlag);
      s += e;
    }
    return s + line;
  }
};

TEST_F(OptStepTest, TheStepLiesWhereTheFuelOnBoardMeetsTheWeightLimit) {
  // the weight limit for 39000 ft by aircraft and managed cruise Mach
  struct Case {
    int32_t lType;
    double dMach, dW;
  };
  const Case kCases[] = {{1002, 0.82, 202.5},        {1002, 0.80, 213.0},        {1002, 0.85, 192.142857},
                         {1003, 0.80, 196.529409},   {1003, 0.79, 194.767440},     {1003, 0.85, 168.333333}};
  const int32_t b = Find("EQ180"), e = Find("EQ240");
  ASSERT_GT(b, 0);
  ASSERT_EQ(e, b + 1);
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.dW);
    planner::Ctx().host.lAircraftType = k.lType;
    rec().Fields.Pages.Plan[0].dPerfShown[5] = k.dMach;
    Heavy();
    // 0.5 t above the limit at EQ180, 1.5 t below it at EQ240: a quarter of the leg
    P().L[b]->dEfob = k.dW - 180.0 + 0.5;
    for (int32_t i = e; i < P().lNbL; ++i) P().L[i]->dEfob = k.dW - 180.0 - 1.5 - 0.01 * (i - e);
    ASSERT_EQ(ComputeFplnPreds(&P(), 39000.0), 1);
    const StepList& s = P().Steps;
    EXPECT_EQ(s.lOptStepRefId, P().L[b]->lId);
    EXPECT_NEAR(s.dOptStepDist, 15.0, 1e-3);
    EXPECT_NEAR(s.Step[0].dDist, 195.0, 1e-3);  // 60 to EQ060, 120 to EQ180, 15 on
    const EleFpln& eb = *P().L[b];
    EXPECT_NEAR(s.Step[0].dTime, eb.dPredTime + 15.0 / eb.dPredGs * 60.0, 1e-4);
  }
}

TEST_F(OptStepTest, LightEnoughInTheClimbStepsTwentyMilesIntoTheCruise) {
  P().dZfw = 100.0;
  for (int32_t i = 0; i < P().lNbL; ++i) P().L[i]->dEfob = 20.0;
  const int32_t tc = Find("(T/C)");
  ASSERT_GT(tc, 0);
  const EleFpln& t = *P().L[tc];
  ASSERT_LT(t.dLegDist, 20.0);  // the top of climb lies less than 20 NM before EQ120
  double toTc = 60.0;
  for (int32_t j = 1; j < tc; ++j) toTc += P().L[j]->dLegDist;
  ASSERT_EQ(ComputeFplnPreds(&P(), 39000.0), 1);
  const StepList& s = P().Steps;
  EXPECT_EQ(s.lOptStepRefId, P().L[tc + 1]->lId);
  EXPECT_STREQ(P().L[tc + 1]->szIdent, "EQ120");
  EXPECT_NEAR(s.dOptStepDist, 20.0 - t.dLegDist, 1e-9);
  EXPECT_NEAR(s.Step[0].dDist, toTc + 20.0, 1e-9);
  EXPECT_NEAR(s.Step[0].dTime, t.dPredTime + 20.0 / t.dPredGs * 60.0, 1e-9);
}

TEST_F(OptStepTest, NeverLightEnoughAnswersZeroAndChangesNothing) {
  Heavy();
  const std::string before = Kept();
  const double dDist = P().Steps.Step[0].dDist;
  EXPECT_EQ(ComputeFplnPreds(&P(), 39000.0), 0);
  EXPECT_EQ(Kept(), before);
  EXPECT_EQ(P().Steps.Step[0].dDist, dDist);
  EXPECT_EQ(P().Steps.lOptStepRefId, -1);
}

TEST_F(OptStepTest, EqualFuelOnBothEndsOfTheLegGivesNoStepPoint) {
  Heavy();
  FakeSteerer::Rec().lPhase = 5;
  P().L[1]->lLegWord = PROF_CRUISE;
  P().L[0]->dEfob = P().L[1]->dEfob = 10.0;  // light, but no weight change to place it by
  const std::string before = Kept();
  EXPECT_EQ(ComputeFplnPreds(&P(), 39000.0), 0);
  EXPECT_EQ(Kept(), before);
}

TEST_F(OptStepTest, WithoutGroundSpeedsTheRecordKeepsItsTime) {
  const int32_t b = Find("EQ180");
  Heavy();
  P().L[b]->dEfob = 34.0;  // 214 t, over the 213 t of Mach 0.75
  P().L[b + 1]->dEfob = 32.0;
  P().L[b]->dPredGs = 0.0;  // a plan's first run
  ASSERT_EQ(ComputeFplnPreds(&P(), 39000.0), 1);
  EXPECT_EQ(P().Steps.Step[0].dTime, 11.0);
  EXPECT_TRUE(std::isfinite(P().Steps.Step[0].dDist));
}

TEST_F(OptStepTest, TheEvaluationLeavesThePlanAndPostsNothing) {
  // the last step of the plan stays; the evaluation's copy carries the optimum step only
  StepList& s = P().Steps;
  s.Step[1] = StepAlt{};
  std::strcpy(s.Step[1].szIdent, "EQ300");
  s.Step[1].lAlt = 41000;
  s.Step[1].lActive = 1;
  s.Step[1].lDir = 1;
  s.lStepCount = 2;
  P().L[Find("EQ300")]->lStepFlag = 1;
  const int32_t b = Find("EQ180");
  Heavy();
  P().L[b]->dEfob = 23.0;
  for (int32_t i = b + 1; i < P().lNbL; ++i) P().L[i]->dEfob = 21.0 - 0.01 * i;
  const std::string before = Kept();
  const int32_t nCalls = planner::Ctx().pred.pieces.lNbCalls;
  const planner::PredState pred = planner::Ctx().pred;
  C().posted.clear();

  ASSERT_EQ(ComputeFplnPreds(&P(), 39000.0), 1);
  EXPECT_EQ(Kept(), before);
  EXPECT_TRUE(C().posted.empty());
  EXPECT_TRUE(Second().empty());
  // the copy ran the chain with its step, and the module's state is the plan's
  const planner::PredState& now = planner::Ctx().pred;
  ASSERT_GT(now.pieces.lNbCalls, nCalls);
  bool bCopyStepped = false;
  for (int32_t k = nCalls; k < now.pieces.lNbCalls && k < planner::PieceLog::kLogSize; ++k)
    if (std::strcmp(now.pieces.log[k].szName, "InsStepPseudoWpts") == 0 && now.pieces.log[k].pPlan != &P())
      bCopyStepped = true;
  EXPECT_TRUE(bCopyStepped);
  EXPECT_EQ(now.lPredStep, pred.lPredStep);
  EXPECT_EQ(now.dOptTcLeg, pred.dOptTcLeg);
  EXPECT_EQ(now.lIncomplete, pred.lIncomplete);
  EXPECT_EQ(planner::Ctx().lMuted, 0);
  // what the step saves: the copy flies part of the cruise at FL390
  EXPECT_TRUE(std::isfinite(s.dStepFuelSaving));
  EXPECT_TRUE(std::isfinite(s.dStepTimeDiff));
  EXPECT_LT(std::fabs(s.dStepTimeDiff), 60.0);
}

TEST_F(OptStepTest, ATopOfClimbStepIsMeasuredFromTheKeptLegOnceInCruise) {
  StepList& s = P().Steps;
  s.lOptStepFirst = s.lOptStepPending = 1;
  s.lOptStepRefId = -3;
  s.dOptStepDist = 20.0;
  ForceNouvellesPreds(0);
  MajPreds();
  const int32_t tc = Find("(T/C)");
  ASSERT_GT(tc, 0);
  double tcLeg = 120.0;  // (T/C) to EQ120, 120 NM from the origin
  for (int32_t i = 0; i < tc; ++i) tcLeg -= P().L[i]->dLegDist;
  ASSERT_GT(tcLeg, 5.0);
  // past the top of climb, 5 NM before EQ120: EQ060 is the FROM, no "(T/C)" any more
  while (std::strcmp(P().L[0]->szIdent, "EQ060") != 0) ASSERT_EQ(DelEleFpln(&P().lNbL, P().L, 0), 0);
  FakeSteerer::Rec().lPhase = 5;
  FakeSteerer::Rec().dDistToGo = 5.0;
  C().posted.clear();
  ForceNouvellesPreds(0);
  MajPreds();
  ASSERT_EQ(s.lOptStepPending, 1);
  EXPECT_NEAR(s.Step[0].dDist, 20.0 - (tcLeg - 5.0), 1e-9);
  EXPECT_TRUE(C().posted.empty());
  const int32_t sc = Find("(S/C)");
  ASSERT_EQ(sc, 1);
  EXPECT_NEAR(P().L[0]->dLegDist, 20.0, 1e-6);  // placed from element 0 by the step distance
}

TEST_F(OptStepTest, NoPlanOrNoAltitudeAnswersZero) {
  EXPECT_EQ(ComputeFplnPreds(nullptr, 39000.0), 0);
  EXPECT_EQ(ComputeFplnPreds(&P(), NAN), 0);
  EXPECT_EQ(rec().Services.ComputeFplnPreds, &ComputeFplnPreds);
}

}  // namespace
