// The record builder: SPlanner's plans, descriptors, page values, procedure
// pointers and services, all descriptors generated from the field table.
#include <cfloat>
#include <cstring>
#include <initializer_list>
#include <type_traits>

#include "planner/core.h"
#include "planner/fields.h"
#include "planner/handlers.h"

namespace pt = planner_traits;

namespace planner {

namespace {

// The value a format reads must be the type the descriptor points at.
template <typename T>
constexpr bool Fits(int32_t f) {
  return ValueFits(KindOfValue<T>(), KindOfFormat(f));
}

constexpr int32_t PlanIndex(char c) { return c == 'P' ? 0 : c == 'S' ? 1 : -1; }

#define P 'P'
#define S 'S'
#define N 'N'
#define H(name) true
#define NOH false

const FieldInfo kFields[PF_COUNT] = {
#define PX_FIELD_INFO(id, plan, value, fmt, ent, st, h, twin, grp) \
  {#id, PlanIndex(plan), fmt, ent, st, PF_##twin, FG_##grp, h},
    PLANNER_FIELDS(PX_FIELD_INFO)
#undef PX_FIELD_INFO
};

#undef H
#undef NOH

// Address of a field's value, with the value's type checked against its format.
void* FieldValue(SPlanner& rec, PlannerField id) {
  PlannerPageValues& pg = rec.Fields.Pages;
  switch (id) {
#define PX_FIELD_VALUE(id, plan, value, fmt, ent, st, h, twin, grp)                          \
  case PF_##id: {                                                                            \
    [[maybe_unused]] FPLN& pl = PlanIndex(plan) == 1 ? rec.SecondaryFPLN : rec.PrimaryFPLN;  \
    [[maybe_unused]] PlanPageValues& pv = pg.Plan[PlanIndex(plan) == 1 ? 1 : 0];             \
    static_assert(Fits<std::remove_reference_t<decltype(value)>>(fmt),                        \
                  "value of field " #id " does not fit its format");                         \
    return static_cast<void*>(&(value));                                                     \
  }
    PLANNER_FIELDS(PX_FIELD_VALUE)
#undef PX_FIELD_VALUE
    default:
      return nullptr;
  }
}

FieldHandler FieldHandlerOf(PlannerField id) {
#define H(name) &name
#define NOH nullptr
  static const FieldHandler kHandlers[PF_COUNT] = {
#define PX_FIELD_HANDLER(id, plan, value, fmt, ent, st, h, twin, grp) h,
      PLANNER_FIELDS(PX_FIELD_HANDLER)
#undef PX_FIELD_HANDLER
  };
#undef H
#undef NOH
  return kHandlers[id];
}

#undef P
#undef S
#undef N

void InitPageValues(SPlanner& rec) {
  PlannerPageValues& pg = rec.Fields.Pages;
  const HostOptions& host = Ctx().host;
  pg = PlannerPageValues{};
  for (PlanPageValues& v : pg.Plan) {
    v.lDh = -1;
    v.dRtaTime = -1.0;
    v.dRtaTakeOffTime = -1.0;
    v.lAltnDist = -1;
    for (WindLevel& w : v.CrzWindShown) w = {-1, -1, -1, 0};
    v.lSatShown = v.lSatAltShown = -1;
    v.dFuelPred3RShown = -1.0;
  }
  std::strcpy(pg.szIdleFactor, "+1.0");
  pg.dPerfFactor = 1.0;
  pg.dIdleFactorValue = 1.0;
  for (WindLevel& w : pg.HistoryWind) w = {-1, -1, -1, 0};
  pg.CoRte.lRouteShown = -1;
  pg.lRecMaxFl = 410;
  pg.lProgCrzFl = -1;
  pg.lProgOptFl = -1;
  pg.dMinDestFob = host.lUnitLb == 1 ? 22.0 : 10.0;
  pg.LastWpt.dUtc = -1.0;
  pg.Closest.lFlag[0] = pg.Closest.lFlag[1] = 1;
  for (double& d : pg.Closest.dDist) d = DBL_MAX;
  pg.PredGps.dDestEta = -1.0;
  pg.PredGps.dWptEta = -1.0;
  pg.PredGps.dTime = -1.0;
  for (int32_t& s : pg.PredGps.lDeselSat) s = -1;
  for (double& d : pg.dRtaShown) d = -1.0;
  pg.Airways.lToLine = -1;
  pg.Airways.lTmpyIndex = -1;
  pg.Airways.lXingLeg = -1;
  // FIX INFO: no radial, no crossing
  for (FixInfoRef& f : pg.FixInfo) {
    for (BddBearing& b : f.Radial) b = {-1.0, 1};
    for (FixInfoXing& x : f.Xing) x.lLeg = -1;
  }
}

void InitProcs(PlannerProcs& p) {
  p.AlignIrs = AlignIrs;
  p.SelCoRte = SelCoRte;
  p.FindCoRtes = FindCoRtes;
  p.SelSecCoRte = SelSecCoRte;
  p.FindSecCoRtes = FindSecCoRtes;
  p.InsCrtFPLN = InsCrtFPLN;
  p.SelDepRwy = SelDepRwy;
  p.SelDepSid = SelDepSid;
  p.SelDepRwySid = SelDepRwySid;
  p.SelDepTrans = SelDepTrans;
  p.InsTmpyFpln = InsTmpyFpln;
  p.SelArrAppr = SelArrAppr;
  p.ListArrStar = ListArrStar;
  p.SelArrStar = SelArrStar;
  p.SelArrVia = SelArrVia;
  p.SelArrTrans = SelArrTrans;
  p.InitHold = InitHold;
  p.RevertHold = RevertHold;
  p.ImmExitHold = ImmExitHold;
  p.InitSecHold = InitSecHold;
  p.RevertSecHold = RevertSecHold;
  p.InitAltnList = InitAltnList;
  p.InitSecAltnList = InitSecAltnList;
}

// The service table: the services both editions have, by name (each
// edition's record places them in its own slots), then the edition's own.
void InitServices(FlightServices& s) {
  s.SeqFromWpt = SeqFromWpt;
  s.ComputeTOW = ComputeTOW;
  s.ForceNouvellesPreds = ForceNouvellesPreds;
  s.InsIntcptWpt = InsIntcptWpt;
  s.DelIntcptWpt = DelIntcptWpt;
  s.ComputeRtaSpd = ComputeRtaSpd;
  s.ResetFpln = ResetFpln;
  s.ClearEOS = ClearEOS;
  s.InitFplnFromTo = InitFplnFromTo;
  s.InsDbWptFpln = InsDbWptFpln;
  s.DirToWpt = DirToWpt;
  s.ClrFplnWpt = ClrFplnWpt;
  s.ClrFplnCstr = ClrFplnCstr;
  s.IsWptInFpln = IsWptInFpln;
  s.IsRwyInFpln = IsRwyInFpln;
  s.InsDbWptTmpy = InsDbWptTmpy;
  s.InsDbWptSec = InsDbWptSec;
  s.DecodeRteFpln = DecodeRteFpln;
  s.GoAroundFpln = GoAroundFpln;
  s.CopyActiveToSec = CopyActiveToSec;
  s.DeleteSec = DeleteSec;
  s.ActivateSec = ActivateSec;
  s.EnableAltn = EnableAltn;
  s.IsLegInActive = IsLegInActive;
#ifdef FMGS_EDITION_A320
  // 26 slots: the step services; DIR TO has one form
  s.InsertStep = InsertStep;
  s.CheckStep = CheckStep;
#else
  s.ReqDistToLand = ReqDistToLand;
  s.ComputeFplnPreds = ComputeFplnPreds;
  s.PurgeStepAlts = PurgeStepAlts;
  s.SetEngOut = SetEngOut;
  s.ClearMachSeg = ClearMachSeg;
  s.InsFixRadial = InsFixRadial;
  s.MemoFromWpt = MemoFromWpt;
  s.InitBUpFpln = InitBUpFpln;
  s.ClearBUpFpln = ClearBUpFpln;
  s.ClrBUpWpt = ClrBUpWpt;
  s.InsBUpWpt = InsBUpWpt;
  s.DirToWptBUp = DirToWptBUp;
#endif
}

#ifdef FMGS_EDITION_A320
// The A320 start values the record's own builder sets: the INIT B taxi
// value, the FUEL PRED fuel on board (both by the weight unit), the PROG
// maximum flight level, the A/C STATUS IDLE text, the fifth INIT A status word.
void InitA320Values(SPlanner& rec) {
  PlannerPageValues& pg = rec.Fields.Pages;
  const bool bLb = Ctx().host.lUnitLb == 1;
  for (PlanPageValues& v : pg.Plan) v.dTaxiShown = bLb ? 0.4 : 0.2;
  pg.dFuelPredShown[4] = bLb ? 22.0 : 10.0;
  pg.lRecMaxFl = 390;
  std::strcpy(pg.szIdleFactor, "0.0");
  pg.dIdleFactorValue = pt::kIdleDefault;
  pg.lAcStatusWord[4] = 1;
  rec.Fields.Values = PlannerFieldValues{};
  InitHistWind320(rec);
}
#endif

}  // namespace

const FieldInfo& FieldTable(PlannerField id) { return kFields[id]; }

void FieldStartState(PlannerField id, const HostOptions& host, int32_t& lEntered, int32_t& lState) {
  lEntered = kFields[id].lEntered;
  lState = kFields[id].lState;
  switch (id) {
    case PF_InitBZfwCg:
      if (!pt::kZfwCgAlwaysShown) lState = host.lFmgsLoad >= 3 ? FIELD_BOXES : FIELD_VALUE;
      break;
    case PF_SecInitBZfwCg:
      if (!pt::kZfwCgAlwaysShown) lState = host.lFmgsLoad >= 3 ? FIELD_BRACKETS : FIELD_VALUE;
      break;
#ifndef FMGS_EDITION_A320  // CLOSEST AIRPORTS: an A330/A340 page
    case PF_ClosestAptIdent5:
      if (host.lFmgsLoad >= 2) lState = FIELD_BRACKETS;
      break;
#endif
    default: break;
  }
}

void ResetPlanFields(SPlanner& rec, int32_t lPlan) {
  for (int32_t i = 0; i < PF_COUNT; ++i) {
    const auto id = static_cast<PlannerField>(i);
    if (kFields[i].lPlan != lPlan) continue;
    DataField& d = rec.Fields.df[i];
    FieldStartState(id, Ctx().host, d.lEntered, d.lState);
  }
}

void InitPlannerRecord(SPlanner& rec) {
  Context& c = Ctx();
  c.pRec = &rec;
  // a former start's elements go first, so that nothing leaks
  FreePlannerElements(rec);

  rec.Header.pFirst = &rec.cFirst;
  rec.Header.pLast = &rec.cLast;
  rec.cFirst = 0;
  rec.lMcduSide = 0;
  ResetHandlerVars();   // frees the handlers' tables before the page values forget them
  InitPageValues(rec);  // before the plans: the plan reset writes the HISTORY WIND lines
  for (FPLN* p : {&rec.PrimaryFPLN, &rec.SecondaryFPLN, &rec.TmpyFPLN}) {
    p->lNbL = 0;
    p->EOS[0].lNbL = p->EOS[1].lNbL = 0;
    InitFpln(p, 1, 1);
  }
  rec.lRevWpt = -1;
  rec.lSecLinked = 0;
#ifndef FMGS_EDITION_A320  // the A320 has no back-up plans
  for (BackUpFpln& b : rec.BackUpFPLN) b = BackUpFpln{};
#endif
  for (VertPredRecord& v : rec.VertPred) v = VertPredRecord{};
  rec.dVertPredDist = DBL_MAX;

  for (int32_t i = 0; i < PF_COUNT; ++i) {
    const auto id = static_cast<PlannerField>(i);
    DataField& d = rec.Fields.df[i];
    FieldStartState(id, c.host, d.lEntered, d.lState);
    d.lFormat = kFields[i].lFormat;
    d.pValue = FieldValue(rec, id);
    d.pHandler = FieldHandlerOf(id);
  }
#ifndef FMGS_EDITION_A320
  if (c.host.lFmgsLoad >= 2) rec.Fields.df[PF_ClosestAptIdent5].pHandler = OnClosestAptIdent5;
#endif

  InitProcs(rec.Fields.Procs);
  rec.lProcAltn = 0;
#ifndef FMGS_EDITION_A320
  for (int32_t& w : rec.lPageWord) w = 0;
#endif
  rec.lTimeErrAck = 0;
  InitServices(rec.Services);
  rec.cLast = 0;
}

#ifdef FMGS_EDITION_A320
// The A320 record: the shared build (plans, descriptors, procedures, the
// 26 service slots), then the A320 start values.
void InitPlannerRecord320(SPlanner& rec) {
  InitPlannerRecord(rec);
  InitA320Values(rec);
}
#endif

}  // namespace planner
