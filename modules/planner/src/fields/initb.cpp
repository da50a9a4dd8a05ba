// INIT B fields of a plan: taxi fuel, zero-fuel weight and its centre of
// gravity, block fuel, route and final reserves, trip wind. Entries are
// checked in the pilot's unit; the plan holds tonnes and each weight field
// shows its display copy in the pilot's unit.
#include <cstdint>

#include "planner/fields.h"
#include "planner/handlers.h"
#include "planner/perfinit.h"

namespace pt = planner_traits;

namespace planner {
namespace {

// A fuel/time (or fuel/percent) pair keeps one side entered: the entered
// field shows its value, the other dashes until recomputed.
void TakeSide(DataField& entered, DataField& other) {
  entered.lEntered = 1;
  entered.lState = FIELD_VALUE;
  other.lEntered = 0;
  other.lState = FIELD_DASHES;
}

constexpr double kFinalTimeDefault = 30.0;   // minutes
constexpr double kRteRsvPctDefault = 5.0;
constexpr double kZfwCgDefault = 25.0;       // percent
constexpr int32_t kZfwCgClrLoadMax = 3;      // CLR of ZFW CG refused from this level
constexpr char kUsingCostIndex0[] = "USING COST INDEX 000";

// Inclusive bounds of an entry in tonnes and in thousands of pounds.
struct WeightBounds {
  double dMinT, dMaxT, dMinLb, dMaxLb;
};
constexpr WeightBounds Limits(const double (&l)[4]) { return WeightBounds{l[0], l[1], l[2], l[3]}; }
constexpr WeightBounds kTaxiBounds = Limits(pt::kTaxiLimits);
constexpr WeightBounds kZfwBounds = Limits(pt::kZfwLimits);
constexpr WeightBounds kBlockBounds = Limits(pt::kBlockLimits);
constexpr WeightBounds kReserveBounds{0.0, 10.0, 0.0, 21.7};
constexpr double kZfwCgMin = 8.0, kZfwCgMax = 50.0;
constexpr double kRteRsvPctMax = 15.0;
constexpr double kFinalTimeMax = 90.0;
[[maybe_unused]] constexpr double kTripWindMax = 500.0;      // kt, either way

bool Pounds() { return Ctx().host.lUnitLb != 0; }
double FinalRate() { return pt::FinalBurnRate(Ctx().host.lAircraftType); }
// What CLR gives back: the A320 takes the host's route-reserve percentage and
// final time (within the fields' ranges, else the defaults).
double RteRsvPctDefault() {
  const double v = Ctx().host.dRteRsvPct;
  return pt::kA320 && v >= 0.0 && v <= kRteRsvPctMax ? v : kRteRsvPctDefault;
}
double FinalTimeDefault() {
  const double v = Ctx().host.dFinalTime;
  return pt::kA320 && v >= 0.0 && v <= kFinalTimeMax ? v : kFinalTimeDefault;
}
double ToTonnes(double v) { return Pounds() ? v * kLbToTonnes : v; }
double Shown(double t) { return Pounds() ? t * kTonnesToLb : t; }

// The entry as a double within [lo, hi]: FIELD_REDRAW, or the refusal.
int32_t ReadDouble(const PlanContext& ctx, PlannerField id, void* pValue, double lo, double hi, double& v) {
  if (!EntryValue(pValue, ctx.Field(id).lFormat).Double(v)) return FIELD_FORMAT_ERROR;
  if (!(v >= lo && v <= hi)) return FIELD_OUT_OF_RANGE;
  return FIELD_REDRAW;
}

int32_t ReadWeight(const PlanContext& ctx, PlannerField id, void* pValue, const WeightBounds& b, double& v) {
  return Pounds() ? ReadDouble(ctx, id, pValue, b.dMinLb, b.dMaxLb, v)
                  : ReadDouble(ctx, id, pValue, b.dMinT, b.dMaxT, v);
}

bool BeforeTakeOff() {
  const SSteerer* st = Ctx().pSteerer;
  return !st || st->lPhase <= PHASE_PREFLIGHT;
}

bool BlockExists(const PlanContext& ctx) { return ctx.Field(PF_InitBBlock).lState == FIELD_VALUE; }

// The secondary plan is not flown: its INIT B leaves the aircraft's fuel
// alone, and its reserves and trip wind wait for the next prediction of
// that plan instead of asking one.
bool Secondary(const PlanContext& ctx) { return ctx.lPlan == 1; }

// The take-off weight and its display copy.
void NewTow(PlanContext& ctx) {
  ComputeTOW(&ctx.plan);
  ctx.pv.dTowShown = Shown(ctx.plan.dTow);
}

// Once a block exists: the take-off weight and new predictions.
void AfterWeightEntry(PlanContext& ctx) {
  if (!BlockExists(ctx)) return;
  NewTow(ctx);
  ForceNouvellesPreds(ctx.lPlan);
}

// After a reserve entry: as a weight entry on the primary, nothing on the
// secondary.
void AfterReserveEntry(PlanContext& ctx) {
  if (!Secondary(ctx)) AfterWeightEntry(ctx);
}

// The system's own text in the scratchpad of both MCDUs.
void SayToBoth(const char* szText) {
  if (Ctx().lMuted) return;
  for (int32_t s = 0; s < 2; ++s)
    if (SMcdu* m = BoundMcdu(s); m && m->AffMessageTexte)
      m->AffMessageTexte(1, kMsgWhite, MCDU_MSG_OWN_TEXT, szText, 1);
}

void SetFinalFuel(PlanContext& ctx, double dTonnes) {
  ctx.plan.dFinal = dTonnes;
  ctx.pv.dFinalShown = Shown(dTonnes);
}

// The A320 INIT B starts with BLOCK blank: a ZFW entry opens it (boxes on the
// primary plan, whose block word then shows the page's "BLOCK" label;
// brackets on the secondary), so that the block fuel can be entered.
void OpenBlockEntry(PlanContext& ctx) {
#ifdef FMGS_EDITION_A320
  DataField& block = ctx.Field(PF_InitBBlock);
  if (block.lState == FIELD_BLANK) block.lState = Secondary(ctx) ? FIELD_BRACKETS : FIELD_BOXES;
  if (!Secondary(ctx)) ctx.rec.Fields.Words.lInitBBlock = 1;
#else
  (void)ctx;
#endif
}

}  // namespace

int32_t InitBTaxi(PlanContext& ctx, int32_t lOp, void* pValue) {
  DataField& f = ctx.Field(PF_InitBTaxi);
  if (lOp == FIELD_OP_ENTER) {
    double v = 0.0;
    if (const int32_t r = ReadWeight(ctx, PF_InitBTaxi, pValue, kTaxiBounds, v); r != FIELD_REDRAW) return r;
    ctx.plan.dTaxi = ToTonnes(v);
    ctx.pv.dTaxiShown = v;
    f.lEntered = 1;
  } else if (lOp == FIELD_OP_CLEAR && f.lEntered == 1) {
    ctx.plan.dTaxi = Ctx().host.dTaxiFuel;
    ctx.pv.dTaxiShown = Shown(ctx.plan.dTaxi);
    f.lEntered = 0;
  } else {
    return FIELD_NOT_ALLOWED;
  }
  AfterWeightEntry(ctx);
  return FIELD_REDRAW;
}

int32_t InitBZfwCg(PlanContext& ctx, int32_t lOp, void* pValue) {
  DataField& f = ctx.Field(PF_InitBZfwCg);
  if (lOp == FIELD_OP_CHECK) {
    double v = 0.0;
    return PartTried(ReadDouble(ctx, PF_InitBZfwCg, pValue, kZfwCgMin, kZfwCgMax, v));
  }
  if (lOp == FIELD_OP_ENTER) {
    double v = 0.0;
    if (const int32_t r = ReadDouble(ctx, PF_InitBZfwCg, pValue, kZfwCgMin, kZfwCgMax, v); r != FIELD_REDRAW)
      return r;
    ctx.plan.dZfwCg = v;
    f.lState = FIELD_VALUE;
    f.lEntered = 1;
    return FIELD_REDRAW_NEXT;
  }
  if (lOp == FIELD_OP_CLEAR && f.lEntered == 1 && (Secondary(ctx) || Ctx().host.lFmgsLoad < kZfwCgClrLoadMax)) {
    ctx.plan.dZfwCg = kZfwCgDefault;
    f.lEntered = 0;
    ForceNouvellesPreds(ctx.lPlan);
    return FIELD_REDRAW_PAGE;
  }
  return FIELD_NOT_ALLOWED;
}

int32_t InitBZfw(PlanContext& ctx, int32_t lOp, void* pValue) {
  double v = 0.0;
  if (lOp == FIELD_OP_CHECK) return PartTried(ReadWeight(ctx, PF_InitBZfw, pValue, kZfwBounds, v));
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  if (const int32_t r = ReadWeight(ctx, PF_InitBZfw, pValue, kZfwBounds, v); r != FIELD_REDRAW) return r;
  ctx.plan.dZfw = ToTonnes(v);
  ctx.pv.dZfwShown = v;
  ctx.Field(PF_InitBZfw).lState = FIELD_VALUE;
  OpenBlockEntry(ctx);
  if (!BlockExists(ctx)) return FIELD_REDRAW;
  NewTow(ctx);
  ForceNouvellesPreds(ctx.lPlan);
  ctx.Field(PF_InitBTow).lState = FIELD_VALUE;
  return FIELD_REDRAW_PAGE;
}

int32_t InitBBlock(PlanContext& ctx, int32_t lOp, void* pValue) {
  FPLN& p = ctx.plan;
  DataField& f = ctx.Field(PF_InitBBlock);
  DataField& tow = ctx.Field(PF_InitBTow);
  // the secondary's empty block shows brackets, the primary's boxes
  const int32_t lEmpty = Secondary(ctx) ? FIELD_BRACKETS : FIELD_BOXES;
  if (lOp == FIELD_OP_CLEAR) {
    if (f.lState == lEmpty) return FIELD_NOT_ALLOWED;
    f.lState = lEmpty;
    f.lEntered = 0;
    ctx.pv.lFuelPlanState = 0;
    p.lBlockSet = 0;
    ForceNouvellesPreds(ctx.lPlan);
    tow.lState = FIELD_DASHES_FIXED;
    return FIELD_REDRAW_PAGE;
  }
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  double v = 0.0;
  if (const int32_t r = ReadWeight(ctx, PF_InitBBlock, pValue, kBlockBounds, v); r != FIELD_REDRAW) return r;

  p.dBlock = ToTonnes(v);
  // the aircraft is fuelled with the primary's block, on the ground before
  // the take-off: INIT B left on the screen into the flight fuels nothing
  if (SModelAv* m = Ctx().pModelAv; m && !Secondary(ctx) && BeforeTakeOff()) m->dFob = p.dBlock;
  DataField& ci = ctx.Field(PF_InitACostIndex);
  if (ci.lState != FIELD_VALUE) {
    p.lCostIndex = 0;
    ci.lEntered = 0;
    ci.lState = FIELD_VALUE;
    if (Secondary(ctx))
      SayToCaller(kUsingCostIndex0);
    else
      SayToBoth(kUsingCostIndex0);
  }
  ctx.pv.dBlockShown = v;
  f.lState = FIELD_VALUE;
  f.lEntered = 1;
  ctx.pv.lFuelPlanState = 3;
  p.lBlockSet = 1;
  NewTow(ctx);
  tow.lState = FIELD_VALUE;
  ForceNouvellesPreds(ctx.lPlan);

  if (Secondary(ctx)) return FIELD_REDRAW_PAGE;
  const SModelAv* m = Ctx().pModelAv;
  if (ctx.Field(PF_InitACrzFl).lState == FIELD_VALUE && m && m->GetMaxAlt) {
    const int32_t lMaxFl = static_cast<int32_t>(m->GetMaxAlt(p.dTow) * 0.01 + 0.5);
    if (lMaxFl < p.lCrzFl) RepostMessage(MCDU_MSG_CRZ_FL_ABOVE_MAX_FL);
  }
  return FIELD_REDRAW_PAGE;
}

int32_t InitBRteRsv(PlanContext& ctx, int32_t lOp, void* pValue) {
  DataField& fuel = ctx.Field(PF_InitBRteRsv);
  DataField& pct = ctx.Field(PF_InitBRteRsvPct);
  if (lOp == FIELD_OP_ENTER) {
    double v = 0.0;
    if (const int32_t r = ReadWeight(ctx, PF_InitBRteRsv, pValue, kReserveBounds, v); r != FIELD_REDRAW)
      return r;
    ctx.plan.dRteRsv = ToTonnes(v);
    ctx.pv.dRteRsvShown = v;
    TakeSide(fuel, pct);
    AfterReserveEntry(ctx);
    return FIELD_REDRAW_NEXT;
  }
  if (lOp == FIELD_OP_CLEAR && (fuel.lEntered == 1 || pct.lEntered == 1)) {
    fuel.lEntered = 0;
    pct.lEntered = 0;
    fuel.lState = FIELD_DASHES;
    ctx.plan.dRteRsvPct = RteRsvPctDefault();
    pct.lState = FIELD_VALUE_LARGE;
    return FIELD_REDRAW_NEXT;
  }
  return FIELD_NOT_ALLOWED;
}

int32_t InitBRteRsvPct(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  double v = 0.0;
  if (const int32_t r = ReadDouble(ctx, PF_InitBRteRsvPct, pValue, 0.0, kRteRsvPctMax, v); r != FIELD_REDRAW)
    return r;
  DataField& fuel = ctx.Field(PF_InitBRteRsv);
  DataField& pct = ctx.Field(PF_InitBRteRsvPct);
  ctx.plan.dRteRsvPct = v;
  TakeSide(pct, fuel);
  AfterReserveEntry(ctx);
  return FIELD_REDRAW_PAGE;
}

int32_t InitBFinal(PlanContext& ctx, int32_t lOp, void* pValue) {
  DataField& fuel = ctx.Field(PF_InitBFinal);
  DataField& time = ctx.Field(PF_InitBFinalTime);
  if (lOp == FIELD_OP_ENTER) {
    double v = 0.0;
    if (const int32_t r = ReadWeight(ctx, PF_InitBFinal, pValue, kReserveBounds, v); r != FIELD_REDRAW)
      return r;
    ctx.plan.dFinal = ToTonnes(v);
    ctx.pv.dFinalShown = v;
    TakeSide(fuel, time);
    ctx.plan.dFinalTime = ctx.plan.dFinal * pt::FinalMinPerTonne(Ctx().host.lAircraftType);
    AfterReserveEntry(ctx);
    return FIELD_REDRAW_NEXT;
  }
  if (lOp == FIELD_OP_CLEAR && (fuel.lEntered == 1 || time.lEntered == 1)) {
    fuel.lState = FIELD_DASHES;
    fuel.lEntered = 0;
    ctx.plan.dFinalTime = FinalTimeDefault();
    time.lEntered = 1;
    time.lState = FIELD_VALUE_LARGE;
    SetFinalFuel(ctx, ctx.plan.dFinalTime * FinalRate());
    return FIELD_REDRAW_NEXT;
  }
  return FIELD_NOT_ALLOWED;
}

int32_t InitBFinalTime(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  double v = 0.0;
  if (const int32_t r = ReadDouble(ctx, PF_InitBFinalTime, pValue, 0.0, kFinalTimeMax, v); r != FIELD_REDRAW)
    return r;
  DataField& fuel = ctx.Field(PF_InitBFinal);
  DataField& time = ctx.Field(PF_InitBFinalTime);
  ctx.plan.dFinalTime = v;
  TakeSide(time, fuel);
  SetFinalFuel(ctx, v * FinalRate());
  AfterReserveEntry(ctx);
  return FIELD_REDRAW_PAGE;
}

#ifndef FMGS_EDITION_A320  // INIT B TRIP WIND: an A330/A340 field
int32_t InitBTripWind(PlanContext& ctx, int32_t lOp, void* pValue) {
  DataField& f = ctx.Field(PF_InitBTripWind);
  if (lOp == FIELD_OP_ENTER) {
    double v = 0.0;
    if (const int32_t r = ReadDouble(ctx, PF_InitBTripWind, pValue, -kTripWindMax, kTripWindMax, v);
        r != FIELD_REDRAW)
      return r;
    ctx.plan.dTripWind = v;
    f.lEntered = 1;
    ctx.plan.lTripWindMode = 1;
    f.lState = FIELD_VALUE;
    if (BlockExists(ctx) && !Secondary(ctx)) ForceNouvellesPreds(ctx.lPlan);
    return FIELD_REDRAW_PAGE;
  }
  if (lOp == FIELD_OP_CLEAR && f.lEntered == 1 && f.lState == FIELD_VALUE) {
    ctx.plan.dTripWind = 0.0;
    f.lEntered = 0;
    return FIELD_REDRAW_PAGE;
  }
  return FIELD_NOT_ALLOWED;
}
#endif

}  // namespace planner

int32_t OnInitBTaxi(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitBTaxi, 0>(lOp, pValue); }
int32_t OnInitBZfwCg(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitBZfwCg, 0>(lOp, pValue); }
int32_t OnInitBZfw(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitBZfw, 0>(lOp, pValue); }
int32_t OnInitBBlock(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitBBlock, 0>(lOp, pValue); }
int32_t OnInitBRteRsv(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitBRteRsv, 0>(lOp, pValue); }
int32_t OnInitBRteRsvPct(int32_t lOp, void* pValue) {
  return planner::OnPlan<planner::InitBRteRsvPct, 0>(lOp, pValue);
}
int32_t OnInitBFinal(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitBFinal, 0>(lOp, pValue); }
int32_t OnInitBFinalTime(int32_t lOp, void* pValue) {
  return planner::OnPlan<planner::InitBFinalTime, 0>(lOp, pValue);
}
#ifndef FMGS_EDITION_A320  // INIT B TRIP WIND: an A330/A340 field
int32_t OnInitBTripWind(int32_t lOp, void* pValue) {
  return planner::OnPlan<planner::InitBTripWind, 0>(lOp, pValue);
}
#endif

// The secondary twins: the same handlers on the secondary plan context.
#define PX_INITB_SEC(name) \
  int32_t OnSec##name(int32_t lOp, void* pValue) { return planner::OnPlan<planner::name, 1>(lOp, pValue); }
PX_INITB_SEC(InitBTaxi)
PX_INITB_SEC(InitBZfwCg)
PX_INITB_SEC(InitBZfw)
PX_INITB_SEC(InitBBlock)
PX_INITB_SEC(InitBRteRsv)
PX_INITB_SEC(InitBRteRsvPct)
PX_INITB_SEC(InitBFinal)
PX_INITB_SEC(InitBFinalTime)
#ifndef FMGS_EDITION_A320  // INIT B TRIP WIND
PX_INITB_SEC(InitBTripWind)
#endif
#undef PX_INITB_SEC
