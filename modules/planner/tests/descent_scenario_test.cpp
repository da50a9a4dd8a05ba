// The descent profile of the sample's plans: XAOR to XADS with the I36
// approach (XTM01 "at 3000 ft" 11 NM before the runway 36 threshold, a final
// on a -3.0 degree path, XADS at 250 ft and predicted at 300 ft) and its
// missed approach turning back to XTM01.
#include <cstring>

#include "planner/predictions.h"
#include "planner/proc_pages.h"
#include "scenario_fixture.h"

namespace {

class DescentScenario : public ScenarioTest {
 protected:
  // The plan with the ILS 36 approach, its profile predicted once in
  // preflight at FL350.
  FPLN& Ils36() {
    pxtest::FakeSteerer::Rec().lPhase = PHASE_PREFLIGHT;
    FromTo("XAOR", "XADS");
    pxtest::ProcPages pages(*rig_);
    pages.OpenArrival(0);
    EXPECT_EQ(pages.Appr("ILS36"), 0);
    pages.Insert();
    FPLN& p = primary();
    p.lCrzFl = 350;
    planner::RunPredChain(&p, planner::kRolePrimary);
    return p;
  }
  static int32_t Find(const FPLN& p, const char* szIdent, int32_t from = 0) {
    for (int32_t i = from; i < p.lNbL; ++i)
      if (std::strcmp(p.L[i]->szIdent, szIdent) == 0) return i;
    return -1;
  }
};

// On -3.0 degrees from the threshold's 300 ft, XTM01 (11 NM out) would be at
// 300 + 11 x 6076.12 x tan 3 = 3803 ft. Its "at 3000 ft" constraint, an
// approach fix's, holds within 5 ft: the final is laid at
// atan(2700 / (11 x 6076.12)) = -2.31 degrees from the threshold and XTM01 is
// predicted at 3000 ft, its constraint met. The missed approach turning back
// at the runway takes nothing off the final.
TEST_F(DescentScenario, AtConstraintBelowTheFinalPathHoldsAtTheFirstApproachFix) {
  const FPLN& p = Ils36();
  const int32_t fix = Find(p, "XTM01");
  ASSERT_GT(fix, 0) << pxtest::DumpPlan(p);
  const int32_t dest = Find(p, "XADS36");
  ASSERT_EQ(dest, fix + 1) << pxtest::DumpPlan(p);
  ASSERT_EQ(p.L[fix]->lTypeCAlt, 6);
  ASSERT_EQ(p.L[fix]->lAltCstr1, 3000);
  ASSERT_NEAR(p.L[fix]->dLegDist, 11.0, 1e-6);
  ASSERT_EQ(Find(p, "XTM01", dest), dest + 1);  // the missed approach goes back to XTM01
  ASSERT_NEAR(p.L[dest]->dLegCrs, 180.0, 0.01);
  EXPECT_EQ(p.L[dest]->dPredAlt, 300.0);
  EXPECT_EQ(p.L[fix]->dPredAlt, 3000.0) << pxtest::DumpPlan(p);
  EXPECT_EQ(p.L[fix]->lAltCstrMet, 1);
  EXPECT_EQ(p.lDesAltCstr, 6);
  EXPECT_EQ(p.dDesAltCstr, 3000.0);
}

// Without its constraint XTM01 lies on the -3.0 degree path over the whole
// 11 NM final: 3802.8 ft, shown 3800. Allowing for a 180-degree turn at the
// threshold would have put it at 300 + (11 - 10 + 1.95 x pi / 2) x 318.4,
// about 1600 ft.
TEST_F(DescentScenario, FinalKeepsItsWholeLengthBeforeAMissedApproachTurningBack) {
  FPLN& p = Ils36();
  const int32_t fix = Find(p, "XTM01");
  ASSERT_GT(fix, 0) << pxtest::DumpPlan(p);
  p.L[fix]->lTypeCAlt = 0;
  planner::RunPredChain(&p, planner::kRolePrimary);
  EXPECT_EQ(p.L[fix]->dPredAlt, 3800.0) << pxtest::DumpPlan(p);
  EXPECT_EQ(p.L[fix + 1]->dPredAlt, 300.0);
}

}  // namespace
