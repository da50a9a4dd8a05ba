// The SEC LAT REV fields: NEW DEST and the latitude / longitude crossings.
// The secondary plan has no temporary copy: it changes in place, with no
// prediction request and no event to the other MCDU.
//
// lRevWpt comes from the MCDU: an index outside the plan, or a plan without
// room for what an entry inserts, is refused before anything changes.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "planner/core.h"
#include "planner/fields.h"
#include "planner/handlers.h"
#include "planner/inita.h"
#include "planner/revisions.h"

namespace pt = planner_traits;

namespace planner {
namespace {

constexpr size_t kNewDestEntryMax = 5;   // looked up at five characters
constexpr size_t kDestIdentMax = 4;      // what szTo holds
[[maybe_unused]] constexpr int32_t kMaxLlNo = 99;
constexpr double kDefaultSpdLimit = 250.0;
constexpr int32_t kDefaultSpdLimitAlt = 10000;
constexpr int32_t kElevMargin = pt::kDestElevMarginFt;
constexpr int32_t kNoSpdLimit = -1;
constexpr int32_t kDestProfKind = 3;
constexpr int32_t kDestTypeRte = 6;
constexpr int32_t kDesWindLevelsReset = 5;

int32_t Count(const FPLN& p) {
  if (p.lNbL < 0) return 0;
  return p.lNbL > pt::kListSlots ? pt::kListSlots : p.lNbL;
}
EleFpln* At(FPLN& p, int32_t i) { return i >= 0 && i < Count(p) ? p.L[i] : nullptr; }

// Nearest 10 ft, halves away from zero.
int32_t NearestTen(int64_t ft) {
  const int64_t a = ft < 0 ? -ft : ft;
  const int64_t r = (a + 5) / 10 * 10;
  return static_cast<int32_t>(ft < 0 ? -r : r);
}
bool HasElev(int32_t lElev) { return lElev != -1 && lElev != kElevNone; }

// The revised element of the secondary plan, -1 when lRevWpt names none
// before the end marks.
int32_t Revised(SPlanner& rec) {
  FPLN& p = rec.SecondaryFPLN;
  const int32_t r = rec.lRevWpt;
  const EleFpln* e = At(p, r);
  return e && e->lType < pt::kEndFpln ? r : -1;
}

// 1 when the plan can hold the new destination after element r: what follows
// r up to the end mark goes, a discontinuity and the destination come.
bool RoomForNewDest(FPLN& p, int32_t r) {
  int32_t lGone = 0;
  for (int32_t k = r + 1; k < Count(p) && p.L[k] && p.L[k]->lType != pt::kEndFpln; ++k) ++lGone;
  const int32_t lAdded = p.L[r]->lType == pt::kDisco ? 1 : 2;
  return Count(p) - lGone + lAdded <= pt::kMaxElements;
}

void Commit(PlanContext& ctx, int32_t r, const BddAirport& a) {
  FPLN& p = ctx.plan;
  PlannerPageValues& pg = ctx.rec.Fields.Pages;
  char icao[sizeof a.szName + 1] = {};
  std::memcpy(icao, a.szName, sizeof a.szName);
  char ident[kDestIdentMax + 1] = {};
  std::memcpy(ident, pg.szNewDest, strnlen(pg.szNewDest, kDestIdentMax));

  CutAfterForNewDest(p, r);
  EleFpln* er = p.L[r];
  const double dCrs = er->dLegCrs, dDist = er->dLegDist;
  int32_t d = r;
  if (er->lType != pt::kDisco && InsEleFpln(&p.lNbL, p.L, pt::kDisco, r + 1) == 0) {
    EleFpln* disco = p.L[r + 1];
    disco->dLat = er->dLat;
    disco->dLong = er->dLong;
    disco->dLegDist = dDist;
    disco->dLegCrs = dCrs;
    disco->lTypeRte = er->lTypeRte;
    d = r + 1;
  }
  EleFpln* dest = nullptr;
  if (InsEleFpln(&p.lNbL, p.L, pt::kDest, d + 1) == 0) {
    dest = p.L[d + 1];
    CopyField(dest->szIdent, ident);
    CopyField(dest->szIcao, icao);
    dest->dLat = a.dLat;
    dest->dLong = a.dLong;
    if (pt::kNewDestEltMagVar) dest->dMagVar = a.lMagVar * 0.1;
    dest->lTypeRte = kDestTypeRte;
    dest->lLegWord = kDestProfKind;
  } else {
    InsertFailed("OnSecLatRevNewDest");
  }

  if (!FieldIs(p.szTo, ident) || (pt::kNewDestByIcao && !FieldIs(p.szToIcao, icao))) {
    DelAltnFpln(&p);
    CopyField(p.szTo, ident);
    CopyField(p.szToIcao, icao);
    if (pt::kNewDestLoadsAltn) {
      NewDestAlternate(ctx);
      CopyField(ctx.pv.szAltnIdent, "");
      CopyField(ctx.vars.other.szIcao, "");
      CopyField(ctx.vars.other.szCoRte, "");
    } else {
      // no alternate until the pilot enters one
      CopyField(p.szAltn, "");
      CopyField(p.szAltnIcao, "");
      CopyField(p.szAltnCoRte, "");
      ctx.lAltnNone = 0;
    }
  }
  if (!pt::kNewDestByIcao) {
    CopyField(p.szTo, ident);
    CopyField(p.szToIcao, icao);
  }
  p.lDesSpdLimOn = 1;
  const bool bLimit = a.lSpdLimit != kNoSpdLimit && a.lSpdLimit > 0;
  p.dDesSpdLim = bLimit ? a.lSpdLimit : kDefaultSpdLimit;
  p.lDesSpdLimAlt = bLimit ? a.lSpdLimitAlt : kDefaultSpdLimitAlt;
  p.dDestMagVar = a.lMagVar * 0.1;
  if (HasElev(a.lElev)) {
    p.lDestElev = NearestTen(int64_t{a.lElev} + kElevMargin);
  } else {
    p.lDestElev = -1;
  }
  if (dest) dest->dPredAlt = HasElev(a.lElev) ? p.lDestElev : 0.0;
  p.dDestLat = a.dLat;
  p.dDestLong = a.dLong;
  p.lApprTransAlt = p.lApprTransAltDb = a.lTransAlt == -1 ? -1 : NearestTen(a.lTransAlt);
  CopyField(p.szDestText, ident);

  planner::ClearRunwayRecord(p.ProcRwy[1]);
  // the main route's arrival
  std::memset(p.szAppr[0], 0, sizeof p.szAppr[0]);
  std::memset(p.szVia[0], 0, sizeof p.szVia[0]);
  std::memset(p.szStar[0], 0, sizeof p.szStar[0]);
  std::memset(p.szStarTrans[0], 0, sizeof p.szStarTrans[0]);
  p.lApprSel[0] = p.lViaSel[0] = p.lStarSel[0] = p.lStarTransSel[0] = 0;
  std::memset(p.szInsText, 0, sizeof p.szInsText);
  CopyField(p.szCoRte, "");
  ResetSecPerfApproach();
  // five levels: the sixth keeps its wind
  if (pt::kNewDestResetsDesWinds)
    for (int32_t k = 0; k < kDesWindLevelsReset; ++k) p.DesWind[k] = WindLevel{0, 0, -1, 0};
}

int32_t SecNewDest(PlanContext& ctx, int32_t lOp, void* pValue) {
  Context& c = Ctx();
  NewDestState& nd = c.rev.secNewDest;
  PlannerPageValues& pg = ctx.rec.Fields.Pages;
  char sz[kEntryTextMax + 1] = {};
  EntryValue(pValue, ctx.Field(PF_LatRevNewDest).lFormat).Text(sz);
  BddAirport a{};
  switch (lOp) {
    case FIELD_OP_ENTER: {
      if (std::strlen(sz) > kNewDestEntryMax) return FIELD_OUT_OF_RANGE;
      nd = NewDestState{};
      const int32_t r = LookUpAirport(sz, a);
      if (r == kAptSeveral) return FIELD_HOLD_DUPLICATE;
      if (r != kAptOne) return FIELD_HOLD_UNKNOWN;
      nd.apt = a;
      nd.lAptKnown = 1;
      break;
    }
    case FIELD_OP_DUPLICATE:
      return FIELD_HOLD_DUPLICATE;
    case FIELD_OP_SELECT:
      if (LookUpAirport("", a) == kAptOne) {
        nd.apt = a;
        nd.lAptKnown = 1;
      }
      return FIELD_CHECK_PASSED;
    case FIELD_OP_UNKNOWN:
      return FIELD_OPEN_NEW_RWY;
    case FIELD_OP_RESUME:
      if (LookUpAirport(sz, a) == kAptOne) {
        nd.apt = a;
        nd.lAptKnown = 1;
      }
      return FIELD_CHECK_PASSED;
    case FIELD_OP_COMMIT:
      if (!nd.lAptKnown || !nd.apt.szName[0]) return FIELD_NOT_ALLOWED;
      break;
    default:
      return FIELD_NOT_ALLOWED;
  }
  // the commit: an ident the plan's destination cannot hold, an index
  // outside the plan or a full plan change nothing
  if (std::strlen(sz) > kDestIdentMax) {
    nd = NewDestState{};
    return FIELD_OUT_OF_RANGE;
  }
  const int32_t r = Revised(ctx.rec);
  if (r < 0 || !RoomForNewDest(ctx.plan, r)) return FIELD_NOT_ALLOWED;
  CopyField(pg.szNewDest, sz);
  ctx.Field(PF_LatRevNewDest).lState = FIELD_VALUE;
  const BddAirport kept = nd.apt;
  nd = NewDestState{};
  Commit(ctx, r, kept);
  return FIELD_REDRAW;
}

}  // namespace
}  // namespace planner

using planner::Ctx;

int32_t OnSecLatRevNewDest(int32_t lOp, void* pValue) {
  if (!Ctx().pRec) return FIELD_NOT_ALLOWED;
  return planner::OnPlan<planner::SecNewDest, 1>(lOp, pValue);
}

#ifndef FMGS_EDITION_A320  // LL XING: A330/A340 fields
// The secondary page shows the entered value as its own field.
int32_t OnSecLatRevLlXing(int32_t lOp, void* pValue) {
  const int32_t r = planner::TakeLlXing(lOp, pValue);
  if (r == FIELD_REDRAW) Ctx().pRec->Fields.df[PF_SecLatRevLlXing].lState = FIELD_VALUE;
  return r;
}

int32_t OnSecLatRevIncr(int32_t lOp, void* pValue) {
  const int32_t r = planner::TakeLlIncr(lOp, pValue);
  if (r == FIELD_REDRAW) Ctx().pRec->Fields.df[PF_SecLatRevIncr].lState = FIELD_VALUE;
  return r;
}

int32_t OnSecLatRevNo(int32_t lOp, void* pValue) {
  using namespace planner;
  SPlanner* rec = Ctx().pRec;
  if (!rec || lOp != FIELD_OP_ENTER || !pValue) return FIELD_NOT_ALLOWED;
  const int32_t n = planner::ValueAt<int32_t>(pValue);
  if (n < 0) return FIELD_FORMAT_ERROR;
  if (n == 0 || n > kMaxLlNo) return FIELD_OUT_OF_RANGE;
  const int32_t r = Revised(*rec);
  if (r < 0) return FIELD_NOT_ALLOWED;
  rec->Fields.Pages.lLlXingNo = n;
  if (ComputeLLXing(r, &rec->SecondaryFPLN) == 0) return FIELD_REDRAW_PAGE;
  for (PlannerField f : {PF_SecLatRevLlXing, PF_SecLatRevIncr, PF_SecLatRevNo})
    rec->Fields.df[f].lState = FIELD_BRACKETS;
  return kFieldNoIntersection;
}
#endif
