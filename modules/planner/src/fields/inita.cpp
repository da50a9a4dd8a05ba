// INIT A fields of a plan (FROM/TO, FLT NBR, LAT/LONG, COST INDEX, CRZ
// FL/TEMP, TROPO), the PROG CRZ FL field and the ALIGN IRS procedure. Each
// handler works over a plan context; the primary's names bind it here.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#ifdef FMGS_EDITION_A320
#include "planner/a320.h"
#endif
#include "planner/fields.h"
#include "planner/handlers.h"
#include "planner/inita.h"

namespace pt = planner_traits;

namespace planner {
namespace {

constexpr int32_t kAptIdentLen = 4;
constexpr int32_t kFltNbrMax = 10;
constexpr double kLatMax = 9000.0;      // minutes of arc
constexpr double kLongMax = 18000.0;
constexpr int32_t kCostIndexMax = 999;
constexpr int32_t kCrzFlMax = pt::kCrzFlMax;
constexpr int32_t kCrzTempMax = 99;
constexpr int32_t kTropoMin = 100;      // ft
constexpr int32_t kTropoMax = pt::kTropoMaxFt;
constexpr int32_t kTropoDefault = 36090;
constexpr int32_t kDescentMarginFt = 10;
constexpr int32_t kRtaDeleteLoad = 4;   // software standard that deletes an RTA on a new level
constexpr char kUsingCostIndex0[] = "USING COST INDEX 000";
constexpr char kNewCrzAlt[] = "NEW CRZ ALT-";

SPlanner& Rec() { return Ctx().pRec ? *Ctx().pRec : Record(); }

int32_t Phase() {
  const SSteerer* s = Ctx().pSteerer;
  return s ? s->lPhase : 0;
}

}  // namespace

// ---- airports ----

int32_t LookUpAirport(const char* szIdent, BddAirport& apt) { return LookUpAirport(szIdent, "", apt); }

int32_t LookUpAirport(const char* szIdent, const char* szIcao, BddAirport& apt) {
  apt = BddAirport{};
  const SDatabase* db = Ctx().pDatabase;
  if (!db || !db->SelAirport) return kAptNone;
  char ident[8] = {}, icao[4] = {};
  if (szIdent) std::memcpy(ident, szIdent, strnlen(szIdent, 7));
  if (szIcao) std::memcpy(icao, szIcao, strnlen(szIcao, 3));
  const int32_t r = db->SelAirport(ident, icao, &apt);
  if (r == 0) return kAptOne;
  return r == kAptSeveral ? kAptSeveral : kAptNone;
}

namespace {
int32_t AirportCheck(PlanContext& ctx, int32_t lOp, const char* szIdent, char (&pending)[4],
                     const AirportRules& rules) {
  BddAirport apt{};
  switch (lOp) {
    case FIELD_OP_CHECK: {
      if (std::strlen(szIdent) != static_cast<size_t>(kAptIdentLen)) return rules.lBadLength;
      ctx.lAptChecked = 0;
      const int32_t r = LookUpAirport(szIdent, apt);
      if (r == kAptSeveral) return FIELD_HOLD_DUPLICATE;
      if (r == kAptNone) {
        pending[0] = 0;
        return FIELD_HOLD_UNKNOWN;
      }
      CopyField(pending, apt.szName);
      ctx.lAptChecked = 1;
      return FIELD_CHECK_PASSED;
    }
    case FIELD_OP_DUPLICATE:
      return FIELD_HOLD_DUPLICATE;
    case FIELD_OP_SELECT:
      // The airport chosen on DUPLICATE NAMES: a look-up with no ident. A
      // choice DATABASE no longer holds is no airport.
      if (LookUpAirport("", apt) != kAptOne) return FIELD_NOT_IN_DATABASE;
      CopyField(pending, apt.szName);
      ctx.lAptChecked = 1;
      return FIELD_CHECK_PASSED;
    case FIELD_OP_UNKNOWN:
      if (rules.bUnknownLooksAgain && LookUpAirport(szIdent, apt) == kAptOne) {
        ctx.lAptChecked = 1;
        return FIELD_CHECK_PASSED;
      }
      return FIELD_OPEN_NEW_RWY;
    case FIELD_OP_RESUME:
      if (LookUpAirport(szIdent, apt) == kAptOne) ctx.lAptChecked = 1;
      return FIELD_CHECK_PASSED;
    default:
      return FIELD_NOT_ALLOWED;
  }
}

}  // namespace

int32_t AirportProtocol(PlanContext& ctx, int32_t lOp, const char* szIdent, char (&pending)[4],
                        const AirportRules& rules) {
  const int32_t r = AirportCheck(ctx, lOp, szIdent, pending, rules);
  // the plan's airport-found word, which the MCDU reads to open the route list
  ctx.rec.Fields.Pages.lAptFound[ctx.lPlan] = ctx.lAptChecked;
  return r;
}

void CommittedIcao(const char* szIdent, char (&pending)[4], char* szIcao, size_t n) {
  if (pending[0]) {
    CopyField(szIcao, n, pending);
  } else {
    BddAirport apt{};
    CopyField(szIcao, n, LookUpAirport(szIdent, apt) == kAptOne ? apt.szName : "");
  }
  pending[0] = 0;
}

// ---- the cruise level ----

int32_t IsaTemp(int32_t lFl, int32_t lTropo) {
  return AtmosphereTemp(Ctx().pCompute, lFl, lTropo);
}

void CrzFlAboveMax(int32_t lFl) {
  if (lFl > Rec().Fields.Pages.lRecMaxFl)
    RepostMessage(MCDU_MSG_CRZ_FL_ABOVE_MAX_FL);
  else
    RemoveMessageRedraw(MCDU_MSG_CRZ_FL_ABOVE_MAX_FL, 1);
}

void NewCrzFlPhase() {
  SSteerer* s = Ctx().pSteerer;
  if (s && s->Services.NewCrzFlPhase) s->Services.NewCrzFlPhase();
}

namespace {
// After a new cruise level: the A320 moves its HISTORY WIND line to the
// level, the A330/A340 purges the step altitudes the level leaves behind.
void NewCrzFlSteps() {
#ifdef FMGS_EDITION_A320
  MajHistWind();
#else
  PurgeStepAlts();
#endif
}
}  // namespace

// ---- the handlers ----

int32_t InitAFrom(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (!IsFieldOp(lOp)) return FIELD_NOT_ALLOWED;
  char sz[kEntryTextMax + 1];
  EntryValue(pValue, ctx.Field(PF_InitAFrom).lFormat).Text(sz);
  if (lOp != FIELD_OP_COMMIT)
    return AirportProtocol(ctx, lOp, sz, ctx.vars.szPendingFromIcao, {FIELD_OUT_OF_RANGE, false});
  if (ctx.lAptChecked != 1) return FIELD_NOT_ALLOWED;
  CopyField(ctx.plan.szFrom, sz);
  CommittedIcao(sz, ctx.vars.szPendingFromIcao, ctx.plan.szFromIcao, sizeof ctx.plan.szFromIcao);
  ctx.Field(PF_InitAFrom).lState = FIELD_VALUE;
  return FIELD_REDRAW;
}

int32_t InitATo(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (!IsFieldOp(lOp)) return FIELD_NOT_ALLOWED;
  char sz[kEntryTextMax + 1];
  EntryValue(pValue, ctx.Field(PF_InitATo).lFormat).Text(sz);
  const bool bSec = ctx.lPlan == 1;
  // the secondary page opens no NEW RUNWAY look-up of its own
  if (bSec && lOp == FIELD_OP_UNKNOWN) return FIELD_OPEN_NEW_RWY;
  if (lOp != FIELD_OP_COMMIT)
    return AirportProtocol(ctx, lOp, sz, ctx.vars.szPendingToIcao, {FIELD_OUT_OF_RANGE, true});
  // A commit without a successful check is refused, as FROM's is.
  if (ctx.lAptChecked != 1) return FIELD_NOT_ALLOWED;

  FPLN& p = ctx.plan;
  Context& c = Ctx();
  CopyField(p.szTo, sz);
  CommittedIcao(sz, ctx.vars.szPendingToIcao, p.szToIcao, sizeof p.szToIcao);
  ctx.Field(PF_InitATo).lState = FIELD_VALUE;

  FindCoRtesFor(ctx, kFindFromTo);
  p.InitPos[0].dValue = ctx.vars.dOriginLat;
  p.InitPos[1].dValue = ctx.vars.dOriginLong;
  CopyField(p.szCoRte, "");

  // the secondary's fields wait in brackets where the primary's show boxes
  const int32_t lEmpty = bSec ? FIELD_BRACKETS : FIELD_BOXES;
  DataField& ci = ctx.Field(PF_InitACostIndex);
  if (ci.lState == FIELD_DASHES_FIXED) ci.lState = lEmpty;
  p.lCrzFl = -1;
  ctx.Field(PF_InitACrzFl).lState = lEmpty;
  ctx.Field(PF_InitACrzTemp).lState = lEmpty;

  PlannerPageValues& pg = ctx.rec.Fields.Pages;
  // the secondary plan aligns nothing: its INIT position is the origin's
  if (!bSec && (p.InitPos[0].dValue != ctx.vars.dAlignLat || p.InitPos[1].dValue != ctx.vars.dAlignLong)) {
    ctx.vars.dAlignLat = p.InitPos[0].dValue;
    ctx.vars.dAlignLong = p.InitPos[1].dValue;
    pg.lPosChanged = 1;
    pg.lIrsAligned = 0;
  }

  ctx.Field(PF_InitACrzTemp).lEntered = 0;
  for (PlannerField f : {PF_InitALat, PF_InitALong, PF_InitAAltnCoRte, PF_FplnDestDist})
    ctx.Field(f).lState = FIELD_VALUE;
#ifndef FMGS_EDITION_A320  // INIT B TRIP WIND: an A330/A340 field
  ctx.Field(PF_InitBTripWind).lState = FIELD_VALUE;
  ctx.Field(PF_InitBTripWind).lEntered = 0;
#endif
  p.dTripWind = 0.0;
  p.lTripWindMode = 1;

  if (bSec) ResetSecPerfTakeOff();
  else ResetPerfTakeOff();
  InitFplnFromTo(&p);
  if (bSec) ResetSecPerfApproach();
  else ResetPerfApproach();

  NewDestAlternate(ctx);
  // a new destination: the pilot's own alternate is forgotten
  CopyField(ctx.pv.szAltnIdent, "");
  CopyField(ctx.vars.other.szIcao, "");
  CopyField(ctx.vars.other.szCoRte, "");
  ctx.pv.lAltnDist = -1;

  if (bSec) {
    TellOtherMcdu(MCDU_EVENT_SEC_REBUILT);
    return FIELD_REDRAW;
  }
#ifdef FMGS_EDITION_A320
  MajHistWind();  // CRZ FL is boxes again: its HISTORY WIND line goes
#endif
  if (c.pFcu && c.pFcu->FcuSetSpdDot) c.pFcu->FcuSetSpdDot(0);
  if (c.pSteerer && c.pSteerer->Services.ArmNavIfPosValid) c.pSteerer->Services.ArmNavIfPosValid();
  RemoveMessage(MCDU_MSG_POSITION_INVALID);
  TellOtherMcdu(MCDU_EVENT_PLAN_REBUILT);
  return FIELD_REDRAW;
}

void NewDestAlternate(PlanContext& ctx) {
  FPLN& p = ctx.plan;
  if (LoadCoRte(&p) != 1) {
    CopyField(p.szAltnCoRte, "");
    CopyField(p.szAltnIcao, "");
    CopyField(p.szAltn, "NONE");
    ctx.lAltnNone = 1;
  } else {
    ctx.lAltnNone = 0;
  }
  ctx.Field(PF_InitAAltn).lState = FIELD_VALUE;
  ctx.Field(PF_InitACoRte).lState = FIELD_VALUE;
}

int32_t InitAFltNbr(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  char sz[kEntryTextMax + 1];
  EntryValue(pValue, ctx.Field(PF_InitAFltNbr).lFormat).Text(sz);
  if (std::strlen(sz) > static_cast<size_t>(kFltNbrMax)) return FIELD_FORMAT_ERROR;
  CopyField(ctx.plan.szFltNbr, sz);
  ctx.Field(PF_InitAFltNbr).lState = FIELD_VALUE;
  return FIELD_REDRAW;
}

namespace {

int32_t InitAPos(PlanContext& ctx, int32_t lOp, void* pValue, PlannerField id, int32_t k,
                 double dMax) {
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  double d = 0.0;
  if (!EntryValue(pValue, ctx.Field(id).lFormat).Double(d)) return FIELD_FORMAT_ERROR;
  if (!(d >= -dMax && d <= dMax)) return FIELD_OUT_OF_RANGE;
  ctx.plan.InitPos[k].dValue = d;
  ctx.Field(id).lState = FIELD_VALUE;
  if (ctx.rec.Fields.Pages.lIrsAligned == 0) (k == 0 ? ctx.vars.dAlignLat : ctx.vars.dAlignLong) = d;
  return FIELD_REDRAW;
}

}  // namespace

int32_t InitALat(PlanContext& ctx, int32_t lOp, void* pValue) {
  return InitAPos(ctx, lOp, pValue, PF_InitALat, 0, kLatMax);
}

int32_t InitALong(PlanContext& ctx, int32_t lOp, void* pValue) {
  return InitAPos(ctx, lOp, pValue, PF_InitALong, 1, kLongMax);
}

int32_t InitACostIndex(PlanContext& ctx, int32_t lOp, void* pValue) {
  DataField& f = ctx.Field(PF_InitACostIndex);
  if (lOp == FIELD_OP_ENTER) {
    int32_t v = 0;
    if (!EntryValue(pValue, f.lFormat).Int(v)) return FIELD_FORMAT_ERROR;
    if (v < 0 || v > kCostIndexMax) return FIELD_OUT_OF_RANGE;
    ctx.plan.lCostIndex = v;
    f.lState = FIELD_VALUE;
    f.lEntered = 1;
    ForceNouvellesPreds(ctx.lPlan);
    return FIELD_REDRAW;
  }
  if (lOp == FIELD_OP_CLEAR) {
    if (f.lState != FIELD_VALUE || (f.lEntered != 1 && ctx.plan.lCostIndex == 0)) return FIELD_NOT_ALLOWED;
    ctx.plan.lCostIndex = 0;
    f.lEntered = 0;
    SayToCaller(kUsingCostIndex0);
    return FIELD_REDRAW;
  }
  return FIELD_NOT_ALLOWED;
}

int32_t InitACrzFl(PlanContext& ctx, int32_t lOp, void* pValue) {
  FPLN& p = ctx.plan;
  DataField& fl = ctx.Field(PF_InitACrzFl);
  DataField& temp = ctx.Field(PF_InitACrzTemp);
  const bool bSec = ctx.lPlan == 1;
  // The level alone: its format and range, and below the aircraft in descent.
  auto refusal = [&](int32_t& v) -> int32_t {
    if (!EntryValue(pValue, fl.lFormat).Int(v)) return FIELD_FORMAT_ERROR;
    if (v < 1 || v > kCrzFlMax) return FIELD_OUT_OF_RANGE;
    const SModelAv* m = Ctx().pModelAv;
    if (!bSec && Phase() == PHASE_DESCENT && m && v * 100.0 > m->dAltitude) return FIELD_OUT_OF_RANGE;
    return 0;
  };
  if (lOp == FIELD_OP_CHECK) {
    int32_t v = 0;
    return PartTried(refusal(v));
  }
  if (lOp == FIELD_OP_ENTER) {
    int32_t v = 0;
    if (const int32_t r = refusal(v)) return r;
    CrzFlAboveMax(v);
    p.lCrzTemp = IsaTemp(v, p.lTropo);
    fl.lState = FIELD_VALUE;
    temp.lEntered = 0;
    temp.lState = FIELD_VALUE;
    p.lCrzFl = v;
    // the secondary plan is not flown: no guidance and no step purge. From
    // the cruise on, STEERER decides its phase again for the new level, as
    // after PROG's CRZ FL (a level above the aircraft is a climb).
    if (!bSec && Phase() >= PHASE_CRUISE) NewCrzFlPhase();
    DelCstrAboveCrzFl(&p);
    if (!bSec) NewCrzFlSteps();
  } else if (lOp == FIELD_OP_CLEAR) {
    if (temp.lEntered != 1) return FIELD_NOT_ALLOWED;
    temp.lEntered = 0;
    p.lCrzTemp = IsaTemp(p.lCrzFl, p.lTropo);
  } else {
    return FIELD_NOT_ALLOWED;
  }
  ForceNouvellesPreds(ctx.lPlan);
  return FIELD_REDRAW_NEXT;
}

int32_t InitACrzTemp(PlanContext& ctx, int32_t lOp, void* pValue) {
  DataField& temp = ctx.Field(PF_InitACrzTemp);
  int32_t v = 0;
  const int32_t lRefusal = !EntryValue(pValue, temp.lFormat).Int(v)           ? FIELD_FORMAT_ERROR
                           : v < -kCrzTempMax || v > kCrzTempMax ? FIELD_OUT_OF_RANGE
                                                                 : 0;
  // The check of the temperature beside a level is of its value alone: the
  // level entered with it is shown by the time the temperature is entered.
  if (lOp == FIELD_OP_CHECK) return PartTried(lRefusal);
  if (lOp != FIELD_OP_ENTER || ctx.Field(PF_InitACrzFl).lState != FIELD_VALUE) return FIELD_NOT_ALLOWED;
  if (lRefusal) return lRefusal;
  ctx.plan.lCrzTemp = v;
  temp.lState = FIELD_VALUE;
  temp.lEntered = 1;
  return FIELD_REDRAW;
}

int32_t InitATropo(PlanContext& ctx, int32_t lOp, void* pValue) {
  FPLN& p = ctx.plan;
  DataField& f = ctx.Field(PF_InitATropo);
  int32_t v = 0;
  const int32_t lRefusal = !EntryValue(pValue, f.lFormat).Int(v)   ? FIELD_FORMAT_ERROR
                           : v < kTropoMin || v > kTropoMax        ? FIELD_OUT_OF_RANGE
                                                                   : 0;
  // FUEL PRED's TEMP/TROPO: the tropopause is checked before the temperature
  // typed with it is stored
  if (lOp == FIELD_OP_CHECK) return PartTried(lRefusal);
  if (lOp == FIELD_OP_ENTER) {
    if (lRefusal) return lRefusal;
    p.lTropo = v;
    f.lEntered = 1;
  } else if (lOp == FIELD_OP_CLEAR && f.lEntered == 1) {
    p.lTropo = kTropoDefault;
    f.lEntered = 0;
  } else {
    return FIELD_NOT_ALLOWED;
  }
  // the A320 keeps its CRZ TEMP and redraws the field alone
  if constexpr (pt::kA320) return FIELD_REDRAW;
  if (ctx.Field(PF_InitACrzFl).lState == FIELD_VALUE && ctx.Field(PF_InitACrzTemp).lEntered == 0)
    p.lCrzTemp = IsaTemp(p.lCrzFl, p.lTropo);
  // the secondary page redraws only the field on an entry
  if (ctx.lPlan == 1 && lOp == FIELD_OP_ENTER) return FIELD_REDRAW;
  return FIELD_REDRAW_PAGE;
}

}  // namespace planner

int32_t OnInitAFrom(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitAFrom, 0>(lOp, pValue); }
int32_t OnInitATo(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitATo, 0>(lOp, pValue); }
int32_t OnInitAFltNbr(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitAFltNbr, 0>(lOp, pValue); }
int32_t OnInitALat(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitALat, 0>(lOp, pValue); }
int32_t OnInitALong(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitALong, 0>(lOp, pValue); }
int32_t OnInitACostIndex(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitACostIndex, 0>(lOp, pValue); }
int32_t OnInitACrzFl(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitACrzFl, 0>(lOp, pValue); }
int32_t OnInitACrzTemp(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitACrzTemp, 0>(lOp, pValue); }
int32_t OnInitATropo(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitATropo, 0>(lOp, pValue); }

int32_t OnSecInitAFrom(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitAFrom, 1>(lOp, pValue); }
int32_t OnSecInitATo(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitATo, 1>(lOp, pValue); }
int32_t OnSecInitAFltNbr(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitAFltNbr, 1>(lOp, pValue); }
int32_t OnSecInitACostIndex(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitACostIndex, 1>(lOp, pValue); }
int32_t OnSecInitACrzFl(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitACrzFl, 1>(lOp, pValue); }
int32_t OnSecInitACrzTemp(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitACrzTemp, 1>(lOp, pValue); }
int32_t OnSecInitATropo(int32_t lOp, void* pValue) { return planner::OnPlan<planner::InitATropo, 1>(lOp, pValue); }

int32_t OnProgCrzFl(int32_t lOp, void* pValue) {
  using namespace planner;
  PlanContext ctx = PrimaryContext();
  Context& c = Ctx();
  FPLN& p = ctx.plan;
  SPlanner& rec = ctx.rec;
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  int32_t v = 0;
  if (!EntryValue(pValue, rec.Fields.df[PF_ProgCrzFl].lFormat).Int(v)) return FIELD_FORMAT_ERROR;
  if (v < 1 || v > kCrzFlMax) return FIELD_OUT_OF_RANGE;
  const int32_t lPhase = Phase();
  // in descent not above the aircraft (the A320: its altitude, no margin)
  if (lPhase == PHASE_DESCENT && c.pModelAv &&
      v * 100.0 > (pt::kA320 ? c.pModelAv->dAltitude : c.pModelAv->dPressAlt + kDescentMarginFt))
    return FIELD_OUT_OF_RANGE;
  CrzFlAboveMax(v);
  if (lPhase > PHASE_PREFLIGHT && c.pFcu && v * 100.0 < c.pFcu->dSelAlt) {
    const double dAlt = c.pFcu->dSelAlt;
    v = static_cast<int32_t>(dAlt * 0.01);
    RemoveText(kNewCrzAlt);
    char sz[32];
    std::snprintf(sz, sizeof sz, "%s%05.0f", kNewCrzAlt, dAlt);
    PostText(sz, kMsgWhite);
  }
  p.lCrzFl = v;
  p.lCrzTemp = IsaTemp(v, p.lTropo);
  rec.Fields.Pages.lProgCrzFl = v;
  rec.Fields.df[PF_ProgCrzFl].lState = FIELD_VALUE;
  ctx.Field(PF_InitACrzFl).lState = FIELD_VALUE;
  ctx.Field(PF_InitACrzTemp).lEntered = 0;
  ctx.Field(PF_InitACrzTemp).lState = FIELD_VALUE;
  if (lPhase >= PHASE_CRUISE) {
    NewCrzFlPhase();
    // lTimeCstrSet is the plan's time-constraint word
    if (!pt::kA320 && p.lTimeCstrSet != 0 && c.host.lFmgsLoad >= kRtaDeleteLoad && lPhase < 8) {
      ClrTimeCstr(&p);
      PostMessage(MCDU_MSG_RTA_DELETED, kMsgWhite);
    }
  }
  DelCstrAboveCrzFl(&p);
  NewCrzFlSteps();
  ForceNouvellesPreds(0);
  // the A320 leaves the secondary plan's level alone
  if (!pt::kA320 && rec.Fields.Pages.lSecFromActive && rec.lSecLinked == 1) {
    rec.SecondaryFPLN.lCrzFl = p.lCrzFl;
    rec.SecondaryFPLN.lCrzTemp = p.lCrzTemp;
    ForceNouvellesPreds(1);
  }
  return FIELD_REDRAW;
}

int32_t AlignIrs() {
  using namespace planner;
  PlanContext ctx = PrimaryContext();
  Context& c = Ctx();
  PlannerPageValues& pg = ctx.rec.Fields.Pages;
  pg.lPosChanged = 0;
  pg.lIrsAligned = 1;
  if (SModelAv* m = c.pModelAv) {
    const double dLat = ctx.plan.InitPos[0].dValue, dLong = ctx.plan.InitPos[1].dValue;
    if (pt::kAlignWritesPos) {
      m->dLatitude = dLat;
      m->dLongitude = dLong;
    } else if (m->ModelAvSetPos) {
      m->ModelAvSetPos(dLat, dLong);
    }
    // an origin without a known elevation leaves the pressure altitude as it was
    if (ctx.plan.lFromElev != kElevNone) m->dPressAlt = ctx.plan.lFromElev;
  }
  if (c.pSteerer && c.pSteerer->Services.ArmNav) c.pSteerer->Services.ArmNav();
  if (SRadioNav* r = c.pRadioNav) {
    if (r->RadNavInit) r->RadNavInit(1);
    if (r->RadNavNotify) r->RadNavNotify(1);
  }
  return 0;
}
