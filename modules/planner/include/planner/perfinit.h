// INIT B weights and fuel, the PERF fields and the A/C STATUS fields: the
// handlers written over a plan context, for the primary names here and the
// secondary twins.
//
//   int32_t OnSecPerfTakeOffV1(int32_t op, void* v) { return planner::OnPlan<planner::PerfTakeOffV1, 1>(op, v); }
//   planner::ResetPerfTakeOff(planner::SecondaryContext());
#pragma once
#include <cstdint>

#include "planner/fields.h"

namespace planner {

// Weights: the plan holds tonnes; the pilot enters and sees thousands of
// pounds when the host's lUnitLb is set.
inline constexpr double kLbToTonnes = 0.4536;
inline constexpr double kTonnesToLb = 2.204585537918871;

// INIT B
int32_t InitBTaxi(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t InitBZfwCg(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t InitBZfw(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t InitBBlock(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t InitBRteRsv(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t InitBRteRsvPct(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t InitBFinal(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t InitBFinalTime(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t InitBTripWind(PlanContext& ctx, int32_t lOp, void* pValue);

// PERF TAKE OFF
int32_t PerfTakeOffV1(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfTakeOffVr(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfTakeOffV2(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfTakeOffTransAlt(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfTakeOffThrRed(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfTakeOffAcc(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfTakeOffEngOutAcc(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfTakeOffFlexTemp(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfTakeOffFlaps(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfTakeOffThs(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfTakeOffToShift(PlanContext& ctx, int32_t lOp, void* pValue);
// PERF CLB, CRZ, DES
int32_t PerfClbSelSpd(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfClbPredTo(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfClbDrtClb(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfCrzSelSpd(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfCrzDesCabinRate(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfDesMach(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfDesSpd(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfDesPredTo(PlanContext& ctx, int32_t lOp, void* pValue);
// PERF APPR and GO AROUND
int32_t PerfApproachQnh(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfApproachTemp(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfApproachWindDir(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfApproachWindSpd(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfApproachTransAlt(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfApproachMda(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfApproachDh(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfApproachVapp(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfGoAroundThrRed(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfGoAroundAcc(PlanContext& ctx, int32_t lOp, void* pValue);
int32_t PerfGoAroundEngOutAcc(PlanContext& ctx, int32_t lOp, void* pValue);

// The take-off and approach defaults of a plan after a new origin or
// destination, and the take-off speeds cleared after a new runway or plan.
void ResetPerfTakeOff(PlanContext& ctx);
void ResetPerfApproach(PlanContext& ctx);
void ClrTakeOffSpeeds(PlanContext& ctx);

}  // namespace planner
