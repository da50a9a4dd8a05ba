// FUEL PRED fields of the primary plan: the gross weight and centre of
// gravity once the aircraft is fuelled, the route and final reserves it
// shares with INIT B, and the weight of line 3R. Weights are entered in the
// pilot's unit (tonnes, or thousands of pounds) and kept in tonnes.
#include <algorithm>
#include <cmath>

#include "planner/fields.h"
#include "planner/handlers.h"

namespace pt = planner_traits;

namespace planner {
namespace {

// Units and the reserve rates of INIT B.
constexpr double kTonnesPerKlb = 0.4536;
constexpr double kKlbPerTonne = 2.204585537918871;
constexpr double kFinalDefaultMin = 30.0;
constexpr double kRteRsvPctDefault = 5.0;

// Bounds in tonnes and in thousands of pounds.
struct Bounds {
  double dLoT, dHiT, dLoLb, dHiLb;
};
constexpr Bounds kGwBounds{pt::kGwLimits[0], pt::kGwLimits[1], pt::kGwLimits[2], pt::kGwLimits[3]};
constexpr Bounds kZfwBounds{pt::kZfwLimits[0], pt::kZfwLimits[1], pt::kZfwLimits[2], pt::kZfwLimits[3]};  // INIT B's ZFW
constexpr Bounds kReserveBounds{0.0, 10.0, 0.0, 21.7};
constexpr double kCgMin = 8.0, kCgMax = 50.0;
constexpr double kRteRsvPctMax = 15.0;
constexpr double kFinalTimeMax = 90.0;
// the 3R weight: above the ZFW by at least 5 t, never below 40 t; at most
// 350 t, or 450 t from load level 4
[[maybe_unused]] constexpr double k3RAboveZfw = 5.0, k3RMin = 40.0, k3RMax = 350.0, k3RMaxLoad4 = 450.0;
[[maybe_unused]] constexpr int32_t k3RLoad = 3, k3RLoadHigh = 4;

bool Pounds() { return Ctx().host.lUnitLb != 0; }
#ifndef FMGS_EDITION_A320  // the 3R weight's aircraft test
bool IsA340() { return Ctx().host.lAircraftType == fmgs::kAircraftA340; }
#endif
// What CLR gives back: the A320 takes the host's route-reserve percentage and
// final time (within the fields' ranges, else the defaults).
double RteRsvPctDefault() {
  const double v = Ctx().host.dRteRsvPct;
  return pt::kA320 && v >= 0.0 && v <= kRteRsvPctMax ? v : kRteRsvPctDefault;
}
double FinalTimeDefault() {
  const double v = Ctx().host.dFinalTime;
  return pt::kA320 && v >= 0.0 && v <= kFinalTimeMax ? v : kFinalDefaultMin;
}
double ToTonnes(double v) { return Pounds() ? v * kTonnesPerKlb : v; }
double ToShown(double t) { return Pounds() ? t * kKlbPerTonne : t; }
bool InBounds(double v, const Bounds& b) {
  return Pounds() ? v >= b.dLoLb && v <= b.dHiLb : v >= b.dLoT && v <= b.dHiT;
}

// The entered double of a field; false when there is none.
bool Entered(PlanContext& ctx, PlannerField f, void* pValue, double& v) {
  return EntryValue(pValue, ctx.Field(f).lFormat).Double(v) && std::isfinite(v);
}

void Mark(DataField& f, int32_t lEntered, int32_t lState) {
  f.lEntered = lEntered;
  f.lState = lState;
}

}  // namespace

int32_t FuelPredGw(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER && lOp != FIELD_OP_CHECK) return FIELD_NOT_ALLOWED;
  const SModelAv* av = Ctx().pModelAv;
  if (!av) return FIELD_NOT_ALLOWED;
  double v = 0.0;
  double dZfwShown = 0.0;
  auto refusal = [&]() -> int32_t {
    if (!Entered(ctx, PF_FuelPredGw, pValue, v)) return FIELD_FORMAT_ERROR;
    if (!InBounds(v, kGwBounds)) return FIELD_OUT_OF_RANGE;
    // The ZFW the weight gives must be one INIT B would take.
    dZfwShown = v - ToShown(av->dFob);
    return InBounds(dZfwShown, kZfwBounds) ? 0 : FIELD_OUT_OF_RANGE;
  };
  if (lOp == FIELD_OP_CHECK) return PartTried(refusal());
  if (const int32_t r = refusal()) return r;
  FPLN& p = ctx.plan;
  p.dZfw = ToTonnes(v) - av->dFob;
  ctx.pv.dZfwShown = dZfwShown;
  ctx.rec.Fields.Pages.dFuelPredGw = v;
  ctx.Field(PF_InitBZfw).lState = FIELD_VALUE;
  ctx.Field(PF_FuelPredGw).lState = FIELD_VALUE_LARGE;
  ctx.pv.lFuelPlanState = 3;
  p.lBlockSet = 1;
  ctx.Field(PF_InitBBlock).lState = FIELD_VALUE;
  ComputeTOW(&p);
  ctx.Field(PF_InitBTow).lState = FIELD_VALUE;
  ForceNouvellesPreds(ctx.lPlan);
  RemoveMessageRedraw(MCDU_MSG_INITIALIZE_WEIGHTS, 1);
  return FIELD_REDRAW;
}

int32_t FuelPredCg(PlanContext& ctx, int32_t lOp, void* pValue) {
  double v = 0.0;
  const int32_t lRefusal = !Entered(ctx, PF_FuelPredCg, pValue, v) ? FIELD_FORMAT_ERROR
                           : v < kCgMin || v > kCgMax               ? FIELD_OUT_OF_RANGE
                                                                    : 0;
  if (lOp == FIELD_OP_CHECK) return PartTried(lRefusal);
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  if (lRefusal) return lRefusal;
  ctx.rec.Fields.Pages.dFuelPredCg = v;
  ctx.Field(PF_FuelPredCg).lState = FIELD_VALUE;
  return FIELD_REDRAW_NEXT;
}

int32_t FuelPredRteRsv(PlanContext& ctx, int32_t lOp, void* pValue) {
  DataField& rsv = ctx.Field(PF_FuelPredRteRsv);
  DataField& pct = ctx.Field(PF_FuelPredRteRsvPct);
  if (lOp == FIELD_OP_ENTER) {
    double v = 0.0;
    if (!Entered(ctx, PF_FuelPredRteRsv, pValue, v)) return FIELD_FORMAT_ERROR;
    if (!InBounds(v, kReserveBounds)) return FIELD_OUT_OF_RANGE;
    ctx.plan.dRteRsv = ToTonnes(v);
    ctx.pv.dRteRsvShown = v;
    Mark(rsv, 1, FIELD_VALUE);
    Mark(pct, 0, FIELD_DASHES);
    ctx.Field(PF_InitBRteRsv).lEntered = 1;
    ctx.Field(PF_InitBRteRsvPct).lState = FIELD_VALUE;
    return FIELD_REDRAW_NEXT;
  }
  if (lOp == FIELD_OP_CLEAR) {
    if (rsv.lEntered != 1 && pct.lEntered != 1) return FIELD_NOT_ALLOWED;
    Mark(rsv, 0, FIELD_DASHES);
    Mark(pct, 0, FIELD_VALUE_LARGE);
    ctx.plan.dRteRsvPct = RteRsvPctDefault();
    ctx.Field(PF_InitBRteRsv).lEntered = 0;
    ctx.Field(PF_InitBRteRsvPct).lState = FIELD_VALUE_LARGE;
    return FIELD_REDRAW_NEXT;
  }
  return FIELD_NOT_ALLOWED;
}

int32_t FuelPredRteRsvPct(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  double v = 0.0;
  if (!Entered(ctx, PF_FuelPredRteRsvPct, pValue, v)) return FIELD_FORMAT_ERROR;
  if (v < 0.0 || v > kRteRsvPctMax) return FIELD_OUT_OF_RANGE;
  ctx.plan.dRteRsvPct = v;
  Mark(ctx.Field(PF_FuelPredRteRsvPct), 1, FIELD_VALUE);
  Mark(ctx.Field(PF_FuelPredRteRsv), 0, FIELD_DASHES);
  ctx.Field(PF_InitBRteRsv).lEntered = 0;
  Mark(ctx.Field(PF_InitBRteRsvPct), 1, FIELD_VALUE);
  return FIELD_REDRAW_PAGE;
}

int32_t FuelPredFinal(PlanContext& ctx, int32_t lOp, void* pValue) {
  DataField& fuel = ctx.Field(PF_FuelPredFinal);
  DataField& time = ctx.Field(PF_FuelPredFinalTime);
  FPLN& p = ctx.plan;
  if (lOp == FIELD_OP_ENTER) {
    double v = 0.0;
    if (!Entered(ctx, PF_FuelPredFinal, pValue, v)) return FIELD_FORMAT_ERROR;
    if (!InBounds(v, kReserveBounds)) return FIELD_OUT_OF_RANGE;
    p.dFinal = ToTonnes(v);
    ctx.pv.dFinalShown = v;
    Mark(fuel, 1, FIELD_VALUE);
    Mark(time, 0, FIELD_DASHES);
    p.dFinalTime = p.dFinal * pt::FinalMinPerTonne(Ctx().host.lAircraftType);
    return FIELD_REDRAW_NEXT;
  }
  if (lOp == FIELD_OP_CLEAR) {
    if (fuel.lEntered != 1 && time.lEntered != 1) return FIELD_NOT_ALLOWED;
    Mark(fuel, 0, FIELD_DASHES);
    // unlike INIT B, the default time is not shown as entered
    p.dFinalTime = FinalTimeDefault();
    Mark(time, 0, FIELD_VALUE_LARGE);
    p.dFinal = p.dFinalTime * pt::FinalBurnRate(Ctx().host.lAircraftType);
    return FIELD_REDRAW_NEXT;
  }
  return FIELD_NOT_ALLOWED;
}

int32_t FuelPredFinalTime(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  double v = 0.0;
  if (!Entered(ctx, PF_FuelPredFinalTime, pValue, v)) return FIELD_FORMAT_ERROR;
  if (v < 0.0 || v > kFinalTimeMax) return FIELD_OUT_OF_RANGE;
  FPLN& p = ctx.plan;
  p.dFinalTime = v;
  Mark(ctx.Field(PF_FuelPredFinalTime), 1, FIELD_VALUE);
  Mark(ctx.Field(PF_FuelPredFinal), 0, FIELD_DASHES);
  p.dFinal = v * pt::FinalBurnRate(Ctx().host.lAircraftType);
  return FIELD_REDRAW_PAGE;
}

#ifndef FMGS_EDITION_A320  // FUEL PRED 3R weight: an A330/A340 field
int32_t FuelPred3R(PlanContext& ctx, int32_t lOp, void* pValue) {
  const HostOptions& h = Ctx().host;
  if (!IsA340() && h.lFmgsLoad < k3RLoad) return FIELD_NOT_ALLOWED;
  DataField& f = ctx.Field(PF_FuelPred3R);
  FPLN& p = ctx.plan;
  if (lOp == FIELD_OP_ENTER) {
    double v = 0.0;
    if (!Entered(ctx, PF_FuelPred3R, pValue, v)) return FIELD_FORMAT_ERROR;
    // the bounds follow the ZFW and the load level at each entry
    const double lo = std::max(p.dZfw + k3RAboveZfw, k3RMin);
    const double hi = h.lFmgsLoad >= k3RLoadHigh ? k3RMaxLoad4 : k3RMax;
    const double k = Pounds() ? kKlbPerTonne : 1.0;
    if (v < lo * k || v > hi * k) return FIELD_OUT_OF_RANGE;
    ctx.pv.dFuelPred3RShown = v;
    p.dFuelPredWeight = ToTonnes(v);
    f.lState = FIELD_VALUE;
    return FIELD_REDRAW;
  }
  if (lOp == FIELD_OP_CLEAR) {
    if (f.lState != FIELD_VALUE) return FIELD_NOT_ALLOWED;
    f.lState = FIELD_BRACKETS;
    ctx.pv.dFuelPred3RShown = -1.0;
    p.dFuelPredWeight = -1.0;
    return FIELD_REDRAW;
  }
  return FIELD_NOT_ALLOWED;
}
#endif

}  // namespace planner

int32_t OnFuelPredGw(int32_t lOp, void* v) { return planner::OnPlan<planner::FuelPredGw, 0>(lOp, v); }
int32_t OnFuelPredCg(int32_t lOp, void* v) { return planner::OnPlan<planner::FuelPredCg, 0>(lOp, v); }
int32_t OnFuelPredRteRsv(int32_t lOp, void* v) { return planner::OnPlan<planner::FuelPredRteRsv, 0>(lOp, v); }
int32_t OnFuelPredRteRsvPct(int32_t lOp, void* v) { return planner::OnPlan<planner::FuelPredRteRsvPct, 0>(lOp, v); }
int32_t OnFuelPredFinal(int32_t lOp, void* v) { return planner::OnPlan<planner::FuelPredFinal, 0>(lOp, v); }
int32_t OnFuelPredFinalTime(int32_t lOp, void* v) { return planner::OnPlan<planner::FuelPredFinalTime, 0>(lOp, v); }
#ifndef FMGS_EDITION_A320  // FUEL PRED 3R weight
int32_t OnFuelPred3R(int32_t lOp, void* v) { return planner::OnPlan<planner::FuelPred3R, 0>(lOp, v); }
#endif
