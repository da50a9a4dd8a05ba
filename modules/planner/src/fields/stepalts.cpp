// The STEP ALTS fields of a plan: the step waypoint (a waypoint of the plan,
// or a place/distance point created and inserted), the step altitude, and
// the validity that decides whether a stored step is marked to be flown.
// Written once over a plan context; the secondary twins differ by options.
//
// The MCDU writes the line being entered (lStepLine) and the revised element
// (lRevWpt, set by the waypoint check) before each call: both are checked
// before anything changes.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "planner/core.h"
#include "planner/fields.h"
#include "planner/handlers.h"

namespace pt = planner_traits;

namespace planner {
namespace {

constexpr size_t kStepWptMax = 7;
constexpr int32_t kStepAltMax = 45000;      // ft
constexpr double kDefaultMaxAlt = 41000.0;  // ft, without predictions
constexpr double kMinStepDiff = 1000.0;     // ft
constexpr double kMinStepRun = 200.0;       // NM from the step to the top of descent
constexpr int32_t kLines = 4;
constexpr int32_t kAtWaypoint = -1;         // the step distance of a step at the waypoint itself
constexpr int32_t kCruise = 1;              // lLegWord of a cruise leg
constexpr int32_t kClimbStep = 1;           // lDir
constexpr int32_t kOptAfterTc = -3;         // lOptStepRefId: the optimum step follows "(T/C)"
constexpr char kTd[] = "(T/D)";
constexpr char kTc[] = "(T/C)";
constexpr char kSc[] = "(S/C)";

int32_t Count(const FPLN& p) {
  if (p.lNbL < 0) return 0;
  return p.lNbL > pt::kListSlots ? pt::kListSlots : p.lNbL;
}
EleFpln* At(FPLN& p, int32_t i) { return i >= 0 && i < Count(p) ? p.L[i] : nullptr; }

bool IdentIs(const EleFpln* e, const char* sz) { return e && std::strncmp(e->szIdent, sz, sizeof e->szIdent) == 0; }
bool IsPseudoOrHold(const EleFpln* e) { return e && (e->lType == pt::kPseudo || e->lType == pt::kHold); }

// The line being entered, -1 outside 0..3.
int32_t Line(PlanContext& ctx) {
  const int32_t l = ctx.pv.lStepLine;
  return l >= 0 && l < kLines ? l : -1;
}

int32_t FindIdent(FPLN& p, const char* sz) {
  for (int32_t i = 0; i < Count(p); ++i)
    if (IdentIs(p.L[i], sz)) return i;
  return -1;
}

// The element carrying a step of the list (its ident, marked), else the
// first element of that ident.
int32_t StepElement(FPLN& p, const char* szIdent) {
  if (!szIdent[0]) return -1;
  for (int32_t i = 0; i < Count(p); ++i)
    if (IdentIs(p.L[i], szIdent) && p.L[i]->lStepFlag == 1) return i;
  return FindIdent(p, szIdent);
}

// The legs from element i on to the top of descent (to the end without one).
double RunToTd(FPLN& p, int32_t i) {
  double d = 0.0;
  for (int32_t k = i; k < Count(p) && p.L[k]; ++k) {
    if (IdentIs(p.L[k], kTd) || p.L[k]->lType >= pt::kEndFpln) break;
    if (std::isfinite(p.L[k]->dLegDist)) d += p.L[k]->dLegDist;
  }
  return d;
}

// The level before the step of a line: the cruise level for line 0, the
// altitude of the line above otherwise.
double LevelBefore(PlanContext& ctx, int32_t line) {
  return line == 0 ? ctx.plan.lCrzFl * 100.0 : ctx.plan.Steps.Step[line - 1].lAlt;
}

// 1 when the step of `line` at the point after element `before` cannot be
// flown: the leg before it not in the cruise, less than 200 NM from the top
// of descent, or less than 1000 ft from the level before it.
int32_t Invalid(PlanContext& ctx, int32_t line, int32_t lStepPoint, int32_t lRef, double dDist) {
  FPLN& p = ctx.plan;
  bool bCruise = false;
  double run = 0.0;
  if (lRef >= 0) {  // a distance step from lRef
    const EleFpln* r = At(p, lRef);
    bCruise = r && (r->lLegWord == kCruise || dDist >= r->dLegDist);
    run = RunToTd(p, lRef) - dDist;
  } else {
    const EleFpln* b = At(p, lStepPoint - 1);
    bCruise = b && b->lLegWord == kCruise;
    run = RunToTd(p, lStepPoint);
  }
  const double diff = std::fabs(p.Steps.Step[line].lAlt - LevelBefore(ctx, line));
  return bCruise && run >= kMinStepRun && diff >= kMinStepDiff ? 0 : 1;
}

// The highest step altitude: 41000 ft, or with valid predictions MODELAV's
// maximum altitude at the element's predicted weight.
double MaxAlt(PlanContext& ctx, const EleFpln& e) {
  const SModelAv* m = Ctx().pModelAv;
  if (ctx.plan.lPredValid != 1 || !m || !m->GetMaxAlt) return kDefaultMaxAlt;
  const double d = m->GetMaxAlt(e.dEfob + ctx.plan.dZfw);
  if (!std::isfinite(d)) return kDefaultMaxAlt;
  return ctx.lPlan == 1 ? std::trunc(d + 0.5) : d;
}

void WarnAboveMax(PlanContext& ctx, const EleFpln& e, int32_t v) {
  if (v > MaxAlt(ctx, e)) PostMessage(MCDU_MSG_STEP_ABOVE_MAX_FL, kMsgWhite);
}

// The climb-step and optimum-step tests: a step later in the plan that is
// lower than v.
bool LowerStepLater(PlanContext& ctx, int32_t i, int32_t v) {
  FPLN& p = ctx.plan;
  const StepList& s = p.Steps;
  for (int32_t k = 0; k < kLines; ++k) {
    const StepAlt& r = s.Step[k];
    if (r.lDir != kClimbStep || !r.szIdent[0]) continue;
    const int32_t at = StepElement(p, r.szIdent);
    if (at > i && r.lAlt < v) return true;
  }
  if (ctx.lPlan == 0 && s.lOptStepPending == 1 && At(p, i) && s.lOptStepRefId >= p.L[i]->lId &&
      s.Step[0].lAlt < v)
    return true;
  return false;
}

// The optimum step gives way to the pilot's: the "(S/C)" right after its
// reference goes (nothing else is ever deleted there).
void DropOptStep(FPLN& p) {
  const StepList& s = p.Steps;
  int32_t ref = -1;
  for (int32_t i = 0; i < Count(p); ++i) {
    const EleFpln* e = p.L[i];
    if ((s.lOptStepRefId == kOptAfterTc && IdentIs(e, kTc)) || (s.lOptStepRefId != kOptAfterTc && e->lId == s.lOptStepRefId)) {
      ref = i;
      break;
    }
  }
  if (ref >= 0 && IdentIs(At(p, ref + 1), kSc)) DelEleFpln(&p.lNbL, p.L, ref + 1);
}

int32_t StepAltsWpt(PlanContext& ctx, int32_t lOp, void* pValue) {
  FPLN& p = ctx.plan;
  const int32_t line = Line(ctx);
  if (line < 0) return FIELD_NOT_ALLOWED;
  char sz[kEntryTextMax + 1];
  EntryValue(pValue, ctx.Field(PF_StepAltsWpt).lFormat).Text(sz);
  if (lOp == FIELD_OP_CHECK) {
    ctx.pv.lStepDist = kAtWaypoint;
    if (std::strlen(sz) > kStepWptMax) return FIELD_OUT_OF_RANGE;
    for (int32_t i = 1; i < Count(p); ++i)
      if (p.L[i] && p.L[i]->lType < pt::kOrigin && IdentIs(p.L[i], sz)) {
        ctx.rec.lRevWpt = i;
        return FIELD_CHECK_PASSED;
      }
    return FIELD_NOT_ALLOWED;
  }
  if (lOp != FIELD_OP_COMMIT) return FIELD_NOT_ALLOWED;
  if (std::strlen(sz) > kStepWptMax) return FIELD_OUT_OF_RANGE;
  const int32_t i = ctx.rec.lRevWpt;
  if (!At(p, i)) return FIELD_NOT_ALLOWED;
  CopyField(ctx.vars.szStepWpt, sz);
  StepAlt& r = p.Steps.Step[line];
  if (r.szIdent[0]) {  // the line's step moves
    const int32_t old = StepElement(p, r.szIdent);
    if (EleFpln* e = At(p, old)) {
      e->lStepFlag = 0;
      e->lStepWord = 0;
    }
    p.lPredValid = 0;
  }
  if (ctx.pv.lStepDist != kAtWaypoint) return FIELD_REDRAW;  // the distance part follows
  ctx.vars.lStepInvalid = Invalid(ctx, line, i, -1, 0.0);
  CopyField(r.szIdent, sz);
  if (ctx.vars.lStepInvalid == 0) {
    p.L[i]->lStepFlag = 1;
    r.lActive = 1;
  }
  return FIELD_REDRAW;
}

int32_t StepAltsDist(PlanContext& ctx, int32_t lOp, void* pValue) {
  FPLN& p = ctx.plan;
  SPlanner& rec = ctx.rec;
  const int32_t line = Line(ctx);
  if (line < 0) return FIELD_NOT_ALLOWED;
  EntryValue val(pValue, ctx.Field(PF_StepAltsDist).lFormat);
  int32_t v = 0;
  if (lOp == FIELD_OP_CHECK) {
    ctx.pv.lStepDist = 0;
    if (!val.Int(v) || v == 0) return FIELD_FORMAT_ERROR;
    const int32_t i = rec.lRevWpt;
    if (!At(p, i)) return FIELD_NOT_ALLOWED;
    int32_t ref = i;
    double room = 0.0;
    if (v < 0) {
      ref = i - 1;
      if (ref < 0) return FIELD_NOT_ALLOWED;
      const SSteerer* s = Ctx().pSteerer;
      room = ref == 0 && s ? s->dDistToGo : p.L[ref]->dLegDist;
      while (ref > 0 && IsPseudoOrHold(p.L[ref])) {
        --ref;
        room += ref == 0 && s ? s->dDistToGo : p.L[ref]->dLegDist;
      }
      if (-v >= room) return FIELD_OUT_OF_RANGE;
      v = static_cast<int32_t>(room) + v;
      if (v <= 0) return FIELD_OUT_OF_RANGE;
    } else {
      if (p.L[i]->lType != pt::kHold && At(p, i + 1) && p.L[i + 1]->lType == pt::kHold && At(p, i + 2)) ref = i + 2;
      room = p.L[ref]->dLegDist;
      for (int32_t k = ref + 1; IsPseudoOrHold(At(p, k)); ++k) room += p.L[k]->dLegDist;
      if (v >= room) return FIELD_OUT_OF_RANGE;
    }
    if (p.L[ref]->lType == pt::kDisco) return FIELD_NOT_ALLOWED;
    ctx.vars.lStepRef = ref;
    val.SetInt(v);
    return FIELD_CHECK_PASSED;
  }
  if (lOp != FIELD_OP_COMMIT) return FIELD_NOT_ALLOWED;
  if (!val.Int(v) || v <= 0) return FIELD_FORMAT_ERROR;
  const int32_t ref = ctx.vars.lStepRef;
  EleFpln* r = At(p, ref);
  if (!r || r->lType >= pt::kHold) return FIELD_NOT_ALLOWED;
  ctx.pv.lStepDist = v;
  const Context& c = Ctx();
  double lat = r->dLat, lng = r->dLong;
  if (c.pCompute && c.pCompute->CalcPointAtBrgDist) c.pCompute->CalcPointAtBrgDist(r->dLat, r->dLong, r->dLegCrs, v, &lat, &lng);
  SDatabase* db = c.pDatabase;
  if (!db || !db->NewPdWpt || db->NewPdWpt(ctx.vars.szStepWpt, v, lat, lng) != 0) return FIELD_LIST_FULL;
  ctx.vars.lStepInvalid = Invalid(ctx, line, ref + 1, ref, v);
  StepAlt& rs = p.Steps.Step[line];
  const int32_t side = CallSide();
  char ident[sizeof rs.szIdent] = {};
  std::memcpy(ident, db->WptEntry[side].szIdent, strnlen(db->WptEntry[side].szIdent, sizeof ident - 1));
  CopyField(rs.szIdent, ident);
  if (ctx.vars.lStepInvalid != 0) return FIELD_REDRAW;
  const bool bThere = FindIdent(p, rs.szIdent) >= 0;
  if (ctx.lPlan == 1) {
    InsDbWptSec(ref + 1, 0);
  } else {
    InsDbWptFpln(ref + 1, 0);
  }
  // the insertion may take the pseudo waypoints out: the point is looked
  // for; a full plan takes none, and the step stays stored, unmarked
  const int32_t k = bThere ? -1 : FindIdent(p, rs.szIdent);
  if (k < 1) {
    ctx.vars.lStepInvalid = 1;
    return FIELD_REDRAW;
  }
  rec.lRevWpt = k;
  EleFpln* w = p.L[k];
  w->lStepFlag = 1;
  if (EleFpln* after = At(p, k + 1); after && w->dPredGs != 0.0)
    after->dPredTime = w->dLegDist / w->dPredGs * 60.0 + w->dPredTime;
  rs.lActive = 1;
  return FIELD_REDRAW;
}

int32_t StepAltsAlt(PlanContext& ctx, int32_t lOp, void* pValue) {
  FPLN& p = ctx.plan;
  SPlanner& rec = ctx.rec;
  StepList& s = p.Steps;
  const int32_t line = Line(ctx);
  if (line < 0) return FIELD_NOT_ALLOWED;
  int32_t v = 0;
  if (lOp != FIELD_OP_CHECK && lOp != FIELD_OP_COMMIT && lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  if (!EntryValue(pValue, ctx.Field(PF_StepAltsAlt).lFormat).Int(v)) return FIELD_FORMAT_ERROR;
  if (v > kStepAltMax || v < 0) return FIELD_OUT_OF_RANGE;
  StepAlt& r = s.Step[line];

  if (lOp == FIELD_OP_CHECK) {
    const int32_t i = rec.lRevWpt;
    EleFpln* e = At(p, i);
    if (!e) return FIELD_NOT_ALLOWED;
    WarnAboveMax(ctx, *e, v);
    if (e->lStepFlag == 1 && ctx.pv.lStepDist == kAtWaypoint) return FIELD_NOT_ALLOWED;
    if (std::fabs(v - e->dPredAlt) < kMinStepDiff) return FIELD_NOT_ALLOWED;
    if (LowerStepLater(ctx, i, v)) return FIELD_NOT_ALLOWED;
    return FIELD_CHECK_PASSED;
  }
  if (lOp == FIELD_OP_COMMIT) {
    r.lAlt = v;
    if (ctx.vars.lStepInvalid == 0) {
      if (EleFpln* e = At(p, rec.lRevWpt)) e->lStepWord = v;
      r.lActive = 1;
    }
    if (line >= s.lStepCount && s.lStepCount < kLines) ++s.lStepCount;
    return FIELD_REDRAW;
  }

  // an altitude alone on a line
  bool bOptChanged = false;
  if (line > 0) {
    const int32_t i = StepElement(p, r.szIdent);
    if (i < 0) return FIELD_NOT_ALLOWED;
    rec.lRevWpt = i;
    if (LowerStepLater(ctx, i, v)) return FIELD_NOT_ALLOWED;
  } else if (!r.szIdent[0] || (ctx.lPlan == 0 && s.lOptStepPending == 1)) {
    // the secondary has no optimum step: an altitude without its waypoint
    if (ctx.lPlan == 1) return FIELD_NOT_ALLOWED;
    if (v <= p.lCrzFl * 100) return FIELD_OUT_OF_RANGE;
    if (s.lOptStepPending == 1) {
      DropOptStep(p);
      bOptChanged = true;
    }
    if (s.lStepCount == 0) {
      s.Step[0].lActive = 1;
      s.lStepCount = 1;
    }
    s.lOptStepFirst = 1;
  }
  const int32_t i = StepElement(p, r.szIdent);
  if (i >= 0) rec.lRevWpt = i;
  if (!bOptChanged && At(p, rec.lRevWpt)) WarnAboveMax(ctx, *p.L[rec.lRevWpt], v);
  r.lAlt = v;
  return FIELD_REDRAW;
}

}  // namespace
}  // namespace planner

int32_t OnStepAltsWpt(int32_t lOp, void* v) { return planner::OnPlan<planner::StepAltsWpt, 0>(lOp, v); }
int32_t OnStepAltsDist(int32_t lOp, void* v) { return planner::OnPlan<planner::StepAltsDist, 0>(lOp, v); }
int32_t OnStepAltsAlt(int32_t lOp, void* v) { return planner::OnPlan<planner::StepAltsAlt, 0>(lOp, v); }
int32_t OnSecStepAltsWpt(int32_t lOp, void* v) { return planner::OnPlan<planner::StepAltsWpt, 1>(lOp, v); }
int32_t OnSecStepAltsDist(int32_t lOp, void* v) { return planner::OnPlan<planner::StepAltsDist, 1>(lOp, v); }
int32_t OnSecStepAltsAlt(int32_t lOp, void* v) { return planner::OnPlan<planner::StepAltsAlt, 1>(lOp, v); }
