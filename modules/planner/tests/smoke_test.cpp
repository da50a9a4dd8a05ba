// The prediction driver on the real COMPUTE and the MODELAV stand-in, in
// process, the other neighbours faked.
#include <gtest/gtest.h>

#include <cmath>

#include "planner/core.h"
#include "planner/handlers.h"
#include "planner/plan_dump.h"
#include "planner/planner_bed.h"
#include "planner/predictions.h"

namespace {

TEST(PredSmoke, FourCallsOnEq600PlaceTheTopOfClimb) {
  pxtest::PlannerBed bed;
  bed.RegisterWithOutside();
  ASSERT_EQ(bed.StartAndBind(), 0);
  SPlanner& rec = planner::Record();
  FPLN& p = rec.PrimaryFPLN;
  ASSERT_TRUE(pxtest::BuildEq600(p));
  ASSERT_TRUE(pxtest::BuildEq600(rec.SecondaryFPLN));
  pxtest::SetPlanSpeeds(rec, 300.0, 0.80);
  pxtest::FakeSteerer::Rec().lPhase = 2;
  p.lClbSpdLimOn = 1;
  p.lClbSpdLimAlt = 10000;
  p.dClbSpdLim = 250.0;
  // Each call does one step of the driver: step 0 predicts the primary plan and step 3 the
  // secondary, so fewer than four calls would leave the secondary plan without valid predictions.
  for (int32_t k = 0; k < 4; ++k) MajPreds();

  int32_t tc = -1;
  for (int32_t i = 0; i < p.lNbL; ++i)
    if (planner::IsPseudoNamed(p.L[i], kIdentTc)) tc = i;
  // -1 means that no top of climb was placed, and index 0 is the plan's first element, which
  // cannot be it.
  ASSERT_GT(tc, 0) << pxtest::DumpPlan(p);
  EXPECT_EQ(p.L[tc]->dPredAlt, 35000.0);
  EXPECT_EQ(p.lPredValid, 1);
  EXPECT_EQ(rec.SecondaryFPLN.lPredValid, 1);
  for (const FPLN* q : {&p, &rec.SecondaryFPLN})
    for (int32_t i = 0; i < q->lNbL; ++i) {
      const EleFpln* e = q->L[i];
      EXPECT_LE(e->dPredAlt, 35000.0) << i;
      for (double d : {e->dLat, e->dLong, e->dPredAlt, e->dLegDist, e->dLegCrs, e->dPathAngle})
        EXPECT_TRUE(std::isfinite(d)) << pxtest::DumpPlan(*q);
    }
  // the points lie on the plan's legs, in order
  for (int32_t i = 1; i <= tc; ++i) EXPECT_GE(p.L[i]->dLong, p.L[i - 1]->dLong) << pxtest::DumpPlan(p);
}

}  // namespace
