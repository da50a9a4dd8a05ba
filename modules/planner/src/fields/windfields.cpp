// The fields of CLIMB WIND, DESCENT WIND and CRUISE WIND (and the SEC
// pages): one shared handler per part of a wind line, written over a plan
// context; each line's handler passes its line and table kind.
//
// A wind line is a compound entry: every part is checked before any is
// committed, and the altitude check places the entry (moving lines whole,
// with their descriptors' words) so that the commits write the line found.
#include <cmath>
#include <cstring>
#include <initializer_list>

#include "planner/fields.h"
#include "planner/handlers.h"
#include "planner/predictions.h"
#include "planner/windfields.h"
#include "planner/winds.h"

namespace pt = planner_traits;

namespace planner {
namespace {

constexpr int32_t kClbLines = 5;
constexpr int32_t kDesLines = 6;
constexpr int32_t kCrzLevels = 4;
constexpr int32_t kMaxLines = kDesLines;
constexpr int32_t kDirMax = 360;            // degrees; 360 is stored as 0
constexpr int32_t kSpdMax = 200;            // kt
constexpr int32_t kAltMax = 41000;          // ft
constexpr int32_t kGroundAlt = 800;         // ft: at or below it (GRND arrives as 800) the ground, 0
constexpr int32_t kCrzAltMin = 1000;        // ft
constexpr int32_t kSatMax = 99;             // deg C, either sign
constexpr int32_t kAltnMoveLast = 4;        // the alternate's line moves down from lines 1..5 only
constexpr char kNoAltn[] = "NONE";

struct LineFields {
  PlannerField dir, spd, alt;
};

constexpr LineFields kClbFields[kClbLines] = {
    {PF_ClbWindDir1, PF_ClbWindSpd1, PF_ClbWindAlt1}, {PF_ClbWindDir2, PF_ClbWindSpd2, PF_ClbWindAlt2},
    {PF_ClbWindDir3, PF_ClbWindSpd3, PF_ClbWindAlt3}, {PF_ClbWindDir4, PF_ClbWindSpd4, PF_ClbWindAlt4},
    {PF_ClbWindDir5, PF_ClbWindSpd5, PF_ClbWindAlt5}};
constexpr LineFields kDesFields[kDesLines] = {
    {PF_DesWindDir1, PF_DesWindSpd1, PF_DesWindAlt1}, {PF_DesWindDir2, PF_DesWindSpd2, PF_DesWindAlt2},
    {PF_DesWindDir3, PF_DesWindSpd3, PF_DesWindAlt3}, {PF_DesWindDir4, PF_DesWindSpd4, PF_DesWindAlt4},
    {PF_DesWindDir5, PF_DesWindSpd5, PF_DesWindAlt5}, {PF_DesWindDir6, PF_DesWindSpd6, PF_DesWindAlt6}};
constexpr LineFields kCrzFields[kCrzLevels] = {
    {PF_CrzWindDir1, PF_CrzWindSpd1, PF_CrzWindAlt1}, {PF_CrzWindDir2, PF_CrzWindSpd2, PF_CrzWindAlt2},
    {PF_CrzWindDir3, PF_CrzWindSpd3, PF_CrzWindAlt3}, {PF_CrzWindDir4, PF_CrzWindSpd4, PF_CrzWindAlt4}};

int32_t Count(const FPLN& p) {
  return (p.lNbL < 0) ? 0 : (p.lNbL > pt::kMaxElements ? pt::kMaxElements : p.lNbL);
}

int32_t Phase() { return Ctx().pSteerer ? Ctx().pSteerer->lPhase : 0; }

// The element of a CRUISE WIND revision (lRevWpt), or null when the index
// names no element of the plan.
EleFpln* Revised(const PlanContext& ctx) {
  const int32_t r = ctx.rec.lRevWpt;
  if (r < 0 || r >= Count(ctx.plan)) return nullptr;
  return ctx.plan.L[r];
}

// One table of a plan: its lines, their descriptors, and for the cruise the
// revised element that holds the levels.
struct WindTable {
  WindLevel* v = nullptr;
  int32_t n = 0;
  const LineFields* f = nullptr;
  EleFpln* e = nullptr;
};

bool TableOf(const PlanContext& ctx, int32_t lKind, WindTable& t) {
  switch (lKind) {
    case kWindClb:
      t = {ctx.plan.ClbWind, kClbLines, kClbFields, nullptr};
      return true;
    case kWindDes:
      t = {ctx.plan.DesWind, kDesLines, kDesFields, nullptr};
      return true;
    case kWindCrz:
      if (EleFpln* e = Revised(ctx)) {
        t = {e->Wind, kCrzLevels, kCrzFields, e};
        return true;
      }
      return false;
    default:
      return false;
  }
}

bool ValidLine(const WindTable& t, int32_t lLine) { return lLine >= 0 && lLine < t.n; }

// The CRUISE WIND page shows a copy of the revised element's levels.
void ShowCrz(PlanContext& ctx, const EleFpln* e) {
  for (int32_t k = 0; k < kCrzLevels; ++k) ctx.pv.CrzWindShown[k] = e->Wind[k];
  ctx.pv.lSatShown = e->lSat;
  ctx.pv.lSatAltShown = e->lSatAlt;
}

// A whole line: its wind and its three descriptors' words.
struct Line {
  WindLevel w;
  int32_t lState[3], lEntered[3];
};

Line Get(const PlanContext& ctx, const WindTable& t, int32_t i) {
  Line l{t.v[i], {}, {}};
  const PlannerField ids[3] = {t.f[i].dir, t.f[i].spd, t.f[i].alt};
  for (int32_t k = 0; k < 3; ++k) {
    l.lState[k] = ctx.Field(ids[k]).lState;
    l.lEntered[k] = ctx.Field(ids[k]).lEntered;
  }
  return l;
}

void Put(PlanContext& ctx, const WindTable& t, int32_t i, const Line& l) {
  t.v[i] = l.w;
  const PlannerField ids[3] = {t.f[i].dir, t.f[i].spd, t.f[i].alt};
  for (int32_t k = 0; k < 3; ++k) {
    ctx.Field(ids[k]).lState = l.lState[k];
    ctx.Field(ids[k]).lEntered = l.lEntered[k];
  }
}

// An empty line, its descriptors as at start.
Line Empty(const PlanContext& ctx, const WindTable& t, int32_t i) {
  Line l{{-1, -1, -1, 0}, {}, {}};
  const PlannerField ids[3] = {t.f[i].dir, t.f[i].spd, t.f[i].alt};
  for (int32_t k = 0; k < 3; ++k) FieldStartState(ctx.Id(ids[k]), Ctx().host, l.lEntered[k], l.lState[k]);
  return l;
}

// A line with an altitude takes part in the table's order; a cruise level
// whose direction is -1 counts as empty.
bool Occupied(int32_t lKind, const WindLevel& w) {
  return w.lAlt >= 0 && (lKind != kWindCrz || w.lDir != -1);
}

// 1 when altitude a comes before altitude b: climb ascending, descent and
// cruise descending from line 1.
bool Before(int32_t lKind, int32_t a, int32_t b) { return lKind == kWindClb ? a < b : a > b; }

// The lines of a table that the placement orders: every line but the
// alternate's (-1 none).
int32_t OrderedLines(const WindTable& t, int32_t lFixed, int32_t (&idx)[kMaxLines]) {
  int32_t m = 0;
  for (int32_t i = 0; i < t.n; ++i)
    if (i != lFixed) idx[m++] = i;
  return m;
}

// Where an altitude entered on `line` goes: a line holding that altitude
// (nothing moves), else the edited line leaves its place and goes before the
// first line that comes after the altitude (or to the first empty line), the
// lines between moving by one. The line found.
int32_t Place(PlanContext& ctx, const WindTable& t, int32_t lKind, int32_t lLine, int32_t lAlt,
              int32_t lFixed) {
  if (lLine == lFixed) return lLine;
  int32_t idx[kMaxLines];
  const int32_t m = OrderedLines(t, lFixed, idx);
  for (int32_t k = 0; k < m; ++k)
    if (idx[k] != lLine && Occupied(lKind, t.v[idx[k]]) && t.v[idx[k]].lAlt == lAlt) return idx[k];
  Line seq[kMaxLines];
  int32_t s = 0;
  for (int32_t k = 0; k < m; ++k)
    if (idx[k] != lLine) seq[s++] = Get(ctx, t, idx[k]);
  int32_t p = -1;
  for (int32_t k = 0; k < s && p < 0; ++k)
    if (Occupied(lKind, seq[k].w) && Before(lKind, lAlt, seq[k].w.lAlt)) p = k;
  for (int32_t k = 0; k < s && p < 0; ++k)
    if (!Occupied(lKind, seq[k].w)) p = k;
  if (p < 0) p = s;
  const Line edited = Get(ctx, t, lLine);
  for (int32_t k = s; k > p; --k) seq[k] = seq[k - 1];
  seq[p] = edited;
  for (int32_t k = 0; k < m; ++k) Put(ctx, t, idx[k], seq[k]);
  return idx[p];
}

bool HasAltn(const FPLN& p) { return p.szAltn[0] != '\0' && !FieldIs(p.szAltn, kNoAltn); }

// The alternate's line of the descent table: the first line whose altitude
// descriptor is green, or -1.
int32_t GreenLine(const PlanContext& ctx) {
  for (int32_t i = 0; i < kDesLines; ++i)
    if (ctx.Field(kDesFields[i].alt).lState == FIELD_GREEN) return i;
  return -1;
}

// The PERF APPR wind from the descent line at the ground (lines 1..5): its
// direction made magnetic with the destination's variation. A ground line
// without a direction or a speed leaves it as it was.
void ApprWindFromGround(PlanContext& ctx) {
  FPLN& p = ctx.plan;
  for (int32_t i = 0; i < kDesLines - 1; ++i) {
    const WindLevel& w = p.DesWind[i];
    if (w.lAlt != 0) continue;
    if (w.lDir < 0 || w.lSpd < 0) return;
    const double dVar = std::isfinite(p.dDestMagVar) ? std::trunc(std::fmod(p.dDestMagVar, 360.0)) : 0.0;
    int32_t d = (w.lDir - static_cast<int32_t>(dVar)) % 360;
    if (d < 0) d += 360;
    p.lApprWindDir = d;
    p.lApprWindSpd = w.lSpd;
    ctx.Field(PF_PerfApproachWindDir).lState = FIELD_VALUE;
    ctx.Field(PF_PerfApproachWindSpd).lState = FIELD_VALUE;
    return;
  }
}

void MarkClbLineEntered(PlanContext& ctx, int32_t lLine) {
  const LineFields& f = kClbFields[lLine];
  for (PlannerField id : {f.dir, f.spd, f.alt}) ctx.Field(id).lEntered = 1;
}

// ---- direction ----

int32_t ClearDir(PlanContext& ctx, const WindTable& t, int32_t lLine, int32_t lKind) {
  FPLN& p = ctx.plan;
  if (lKind == kWindCrz) {
    WindLevel& lvl = t.v[lLine];
    if (lvl.lState != LVL_ENTERED) return FIELD_NOT_ALLOWED;
    if (DeleteCrzWind(lvl.lAlt, lLine, &p) != 0) {
      lvl.lDir = lvl.lSpd = -1;
      lvl.lState = LVL_ENTERED;
    }
    ShowCrz(ctx, t.e);
    return FIELD_REDRAW_PAGE;
  }
  if (ctx.Field(t.f[lLine].dir).lState != FIELD_VALUE) return FIELD_NOT_ALLOWED;
  int32_t lFixed = -1;
  if (lKind == kWindDes) {
    const int32_t g = GreenLine(ctx);
    if (g >= 0 && lLine >= g) {
      // the alternate's wind: the line keeps its place and altitude
      t.v[lLine].lDir = t.v[lLine].lSpd = -1;
      if (ctx.lPlan == 0) {
        p.lDesAltnLine = -1;
      } else {
        ctx.Field(t.f[lLine].dir).lState = FIELD_BRACKETS;
        ctx.Field(t.f[lLine].spd).lState = FIELD_BRACKETS;
      }
      return FIELD_REDRAW_PAGE;
    }
    lFixed = g;
    if (t.v[lLine].lAlt == 0) {
      p.lApprWindDir = p.lApprWindSpd = 0;
      ctx.Field(PF_PerfApproachWindDir).lState = FIELD_BRACKETS;
      ctx.Field(PF_PerfApproachWindSpd).lState = FIELD_BRACKETS;
    }
  }
  // the lines after it move up one line (the alternate's line keeps its place)
  int32_t idx[kMaxLines];
  const int32_t m = OrderedLines(t, lFixed, idx);
  int32_t k = 0;
  while (k < m && idx[k] != lLine) ++k;
  for (; k + 1 < m; ++k) Put(ctx, t, idx[k], Get(ctx, t, idx[k + 1]));
  if (k < m) Put(ctx, t, idx[k], Empty(ctx, t, idx[k]));
  return FIELD_REDRAW_PAGE;
}

int32_t WindDir(PlanContext& ctx, int32_t lOp, void* pValue, int32_t lLine, int32_t lKind) {
  WindTable t;
  if (!TableOf(ctx, lKind, t) || !ValidLine(t, lLine)) return FIELD_NOT_ALLOWED;
  EntryValue ev(pValue, ctx.Field(t.f[lLine].dir).lFormat);
  int32_t v = 0;
  switch (lOp) {
    case FIELD_OP_CHECK:
      if (!ev.Int(v) || v < 0 || v > kDirMax) return FIELD_OUT_OF_RANGE;
      ctx.vars.lWindLine = lLine;
      return FIELD_CHECK_PASSED;
    case FIELD_OP_COMMIT: {
      if (!ev.Int(v) || v < 0 || v > kDirMax) return FIELD_OUT_OF_RANGE;
      if (!ValidLine(t, ctx.vars.lWindLine)) return FIELD_NOT_ALLOWED;
      if (v == kDirMax) v = 0;
      const int32_t l = ctx.vars.lWindLine;
      ctx.plan.lTripWindMode = 0;
      t.v[l].lDir = v;
      if (lKind == kWindCrz) {
        t.v[l].lState = LVL_ENTERED;
        ShowCrz(ctx, t.e);
      } else {
        ctx.Field(t.f[l].dir).lState = FIELD_VALUE;
      }
      return FIELD_REDRAW;
    }
    case FIELD_OP_CLEAR:
      return ClearDir(ctx, t, lLine, lKind);
    default:
      return FIELD_NOT_ALLOWED;
  }
}

// ---- speed ----

int32_t WindSpd(PlanContext& ctx, int32_t lOp, void* pValue, int32_t lKind) {
  WindTable t;
  if (!TableOf(ctx, lKind, t)) return FIELD_NOT_ALLOWED;
  EntryValue ev(pValue, ctx.Field(t.f[0].spd).lFormat);
  int32_t v = 0;
  switch (lOp) {
    case FIELD_OP_CHECK:
      if (!ev.Int(v) || v < 0 || v > kSpdMax) return FIELD_OUT_OF_RANGE;
      ctx.plan.lCrzPropMode = 0;
      return FIELD_CHECK_PASSED;
    case FIELD_OP_COMMIT: {
      if (!ev.Int(v) || v < 0 || v > kSpdMax) return FIELD_OUT_OF_RANGE;
      const int32_t l = ctx.vars.lWindLine;
      if (!ValidLine(t, l)) return FIELD_NOT_ALLOWED;
      t.v[l].lSpd = v;
      if (lKind == kWindCrz) {
        ctx.plan.lCrzSpdEntered = 1;
        PropagateCrzWind(t.v[l].lAlt, l, &ctx.plan);
        ShowCrz(ctx, t.e);
        return FIELD_REDRAW_PAGE;
      }
      ctx.Field(t.f[l].spd).lState = FIELD_VALUE;
      if (lKind == kWindClb) MarkClbLineEntered(ctx, l);
      return FIELD_REDRAW_PAGE;
    }
    default:
      return FIELD_NOT_ALLOWED;
  }
}

// ---- altitude ----

int32_t CheckAlt(PlanContext& ctx, const WindTable& t, EntryValue& ev, int32_t lLine, int32_t lKind) {
  int32_t v = 0;
  if (!ev.Int(v)) return FIELD_OUT_OF_RANGE;
  if (lKind == kWindCrz) {
    if (v < kCrzAltMin || v > kAltMax) return FIELD_OUT_OF_RANGE;
  } else {
    if (v < 1 || v > kAltMax) return FIELD_OUT_OF_RANGE;
    if (v <= kGroundAlt) {
      v = 0;
      ev.SetInt(v);
    }
  }
  // a descent level cannot change once the descent has begun: refused here,
  // before any part of the entry is stored
  if (lKind == kWindDes && Phase() >= PHASE_DESCENT) return FIELD_NOT_ALLOWED;
  FPLN& p = ctx.plan;
  ctx.vars.lWindLine = lLine;
  int32_t lFixed = -1;
  if (lKind == kWindDes && HasAltn(p)) {
    int32_t g = GreenLine(ctx);
    if (g >= 0) {
      if (ctx.lPlan == 0) p.lDesAltnLine = g;
      if (lLine == g) return FIELD_CHECK_PASSED;  // the alternate's line takes its entry in place
      const bool bFirstFree = !Occupied(kWindDes, p.DesWind[0]) || p.DesWind[0].lAlt == v;
      if (g <= kAltnMoveLast && (bFirstFree || !Occupied(kWindDes, p.DesWind[lLine]))) {
        const Line altn = Get(ctx, t, g);
        Put(ctx, t, g, Empty(ctx, t, g));
        ++g;
        Put(ctx, t, g, altn);
        ctx.Field(t.f[g].alt).lState = FIELD_GREEN;
        if (ctx.lPlan == 0) p.lDesAltnLine = g;
      }
      lFixed = g;
    }
  }
  if (lKind == kWindCrz) p.lCrzEditOldAlt = t.v[lLine].lAlt;
  const int32_t l = Place(ctx, t, lKind, lLine, v, lFixed);
  ctx.vars.lWindLine = l;
  if (lKind == kWindCrz) {
    t.v[l].lState = LVL_PENDING;
    p.lCrzPropMode = 1;
    ShowCrz(ctx, t.e);
  }
  return FIELD_CHECK_PASSED;
}

int32_t CommitAlt(PlanContext& ctx, const WindTable& t, const EntryValue& ev, int32_t lKind) {
  int32_t v = 0;
  if (!ev.Int(v)) return FIELD_OUT_OF_RANGE;
  const int32_t l = ctx.vars.lWindLine;
  if (!ValidLine(t, l)) return FIELD_NOT_ALLOWED;
  FPLN& p = ctx.plan;
  switch (lKind) {
    case kWindClb:
    case kWindDes:
      if (v < 0 || v > kAltMax) return FIELD_OUT_OF_RANGE;
      if (v <= kGroundAlt) v = 0;
      if (lKind == kWindDes && Phase() >= PHASE_DESCENT) return FIELD_NOT_ALLOWED;
      t.v[l].lAlt = v;
      // the alternate's line stays green
      if (ctx.Field(t.f[l].alt).lState != FIELD_GREEN) ctx.Field(t.f[l].alt).lState = FIELD_VALUE;
      if (lKind == kWindClb) {
        MarkClbLineEntered(ctx, l);
      } else {
        ctx.Field(t.f[l].alt).lEntered = 1;
        ApprWindFromGround(ctx);
      }
      return FIELD_REDRAW_PAGE;
    default:
      if (v < kCrzAltMin || v > kAltMax) return FIELD_OUT_OF_RANGE;
      t.v[l].lAlt = v;
      t.v[l].lState = LVL_ENTERED;
      if (p.lCrzSpdEntered == 0) t.v[l].lDir = t.v[l].lSpd = -1;
      p.lCrzSpdEntered = 0;
      PropagateCrzWind(v, l, &p);
      ShowCrz(ctx, t.e);
      return FIELD_REDRAW_PAGE;
  }
}

int32_t WindAlt(PlanContext& ctx, int32_t lOp, void* pValue, int32_t lLine, int32_t lKind) {
  WindTable t;
  if (!TableOf(ctx, lKind, t) || !ValidLine(t, lLine)) return FIELD_NOT_ALLOWED;
  EntryValue ev(pValue, ctx.Field(t.f[lLine].alt).lFormat);
  switch (lOp) {
    case FIELD_OP_CHECK:
      return CheckAlt(ctx, t, ev, lLine, lKind);
    case FIELD_OP_COMMIT:
      return CommitAlt(ctx, t, ev, lKind);
    default:
      return FIELD_NOT_ALLOWED;
  }
}

// ---- SAT ----

int32_t FirstCruiseElt(const FPLN& p) {
  const int32_t n = Count(p);
  int32_t i = 0;
  while (i < n && (p.L[i]->lLegWord <= PROF_CLIMB || p.L[i]->lType == pt::kPseudo)) ++i;
  while (i < n && (p.L[i]->lType == pt::kPseudo || p.L[i]->lType == pt::kDisco)) ++i;
  return i;
}

int32_t LastCruiseElt(const FPLN& p) {
  const int32_t n = Count(p);
  int32_t d = 0;
  while (d < n && p.L[d]->lLegWord <= PROF_CRUISE) ++d;
  int32_t e = d - 1;
  while (e >= 0 && (p.L[e]->lType == pt::kPseudo || p.L[e]->lType == pt::kDisco)) --e;
  return e;
}

// The cruise elements after the revised one take its SAT, up to the last
// cruise element or the first that holds an entered SAT.
void PropagateSat(FPLN& p, int32_t r) {
  const int32_t last = LastCruiseElt(p);
  const EleFpln* src = p.L[r];
  for (int32_t j = r + 1; j <= last; ++j) {
    EleFpln* e = p.L[j];
    if (e->lType >= pt::kHold) continue;  // holds, pseudo waypoints and markers carry no SAT
    if (e->lSatState == LVL_ENTERED) break;
    e->lSat = src->lSat;
    e->lSatAlt = src->lSatAlt;
    e->lSatState = LVL_PROPAGATED;
  }
}

int32_t CrzWindSat(PlanContext& ctx, int32_t lOp, void* pValue) {
  EleFpln* e = Revised(ctx);
  if (!e) return FIELD_NOT_ALLOWED;
  FPLN& p = ctx.plan;
  const int32_t r = ctx.rec.lRevWpt;
  switch (lOp) {
    case FIELD_OP_CHECK:
    case FIELD_OP_ENTER: {
      int32_t v = 0;
      const int32_t lRefusal =
          !EntryValue(pValue, ctx.Field(PF_CrzWindSat).lFormat).Int(v) || v < -kSatMax || v > kSatMax
              ? FIELD_OUT_OF_RANGE
              : 0;
      if (lOp == FIELD_OP_CHECK) return PartTried(lRefusal);
      if (lRefusal) return lRefusal;
      e->lSat = v;
      e->lSatState = LVL_ENTERED;
      ctx.pv.lSatShown = v;
      PropagateSat(p, r);
      return FIELD_REDRAW;
    }
    case FIELD_OP_CLEAR: {
      if (e->lSatState != LVL_ENTERED) return FIELD_NOT_ALLOWED;
      const int32_t first = FirstCruiseElt(p);
      for (int32_t j = r - 1; j >= first && j >= 0; --j) {
        const EleFpln* b = p.L[j];
        if (b->lSatState != LVL_ENTERED) continue;
        e->lSat = b->lSat;
        e->lSatAlt = b->lSatAlt;
        e->lSatState = LVL_PROPAGATED;
        PropagateSat(p, r);
      }
      if (e->lSatState == LVL_ENTERED) {
        const int32_t last = LastCruiseElt(p);
        for (int32_t j = first; j <= last && j < Count(p); ++j) p.L[j]->lSatState = LVL_NONE;
      }
      ctx.pv.lSatShown = e->lSat;
      ctx.pv.lSatAltShown = e->lSatAlt;
      return FIELD_REDRAW_PAGE;
    }
    default:
      return FIELD_NOT_ALLOWED;
  }
}

// Tried alone (FIELD_OP_CHECK) before the SAT of a SAT/ALT entry is
// entered, so that a refused altitude leaves the temperature unchanged.
int32_t CrzWindSatAlt(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER && lOp != FIELD_OP_CHECK) return FIELD_NOT_ALLOWED;
  EleFpln* e = Revised(ctx);
  if (!e) return FIELD_NOT_ALLOWED;
  int32_t v = 0;
  const int32_t lRefusal =
      !EntryValue(pValue, ctx.Field(PF_CrzWindSatAlt).lFormat).Int(v) || v < kCrzAltMin || v > kAltMax
          ? FIELD_OUT_OF_RANGE
          : 0;
  if (lOp == FIELD_OP_CHECK) return PartTried(lRefusal);
  if (lRefusal) return lRefusal;
  e->lSatAlt = v;
  e->lSatState = LVL_ENTERED;
  ctx.pv.lSatAltShown = v;
  PropagateSat(ctx.plan, ctx.rec.lRevWpt);
  return FIELD_REDRAW;
}

// The handlers of one line, bound to a plan by OnPlan.
template <int32_t Line, int32_t Kind>
int32_t DirAt(PlanContext& ctx, int32_t lOp, void* pValue) {
  return WindDir(ctx, lOp, pValue, Line, Kind);
}
template <int32_t Line, int32_t Kind>
int32_t AltAt(PlanContext& ctx, int32_t lOp, void* pValue) {
  return WindAlt(ctx, lOp, pValue, Line, Kind);
}
template <int32_t Kind>
int32_t SpdOf(PlanContext& ctx, int32_t lOp, void* pValue) {
  return WindSpd(ctx, lOp, pValue, Kind);
}

}  // namespace
}  // namespace planner

using planner::OnPlan;

int32_t OnWindDir(int32_t lOp, void* pValue, int32_t lLine, int32_t lKind) {
  planner::PlanContext ctx = planner::PrimaryContext();
  return planner::WindDir(ctx, lOp, pValue, lLine, lKind);
}
int32_t OnWindSpd(int32_t lOp, void* pValue, int32_t lKind) {
  planner::PlanContext ctx = planner::PrimaryContext();
  return planner::WindSpd(ctx, lOp, pValue, lKind);
}
int32_t OnWindAlt(int32_t lOp, void* pValue, int32_t lLine, int32_t lKind) {
  planner::PlanContext ctx = planner::PrimaryContext();
  return planner::WindAlt(ctx, lOp, pValue, lLine, lKind);
}
int32_t OnSecWindDir(int32_t lOp, void* pValue, int32_t lLine, int32_t lKind) {
  planner::PlanContext ctx = planner::SecondaryContext();
  return planner::WindDir(ctx, lOp, pValue, lLine, lKind);
}
int32_t OnSecWindSpd(int32_t lOp, void* pValue, int32_t lKind) {
  planner::PlanContext ctx = planner::SecondaryContext();
  return planner::WindSpd(ctx, lOp, pValue, lKind);
}
int32_t OnSecWindAlt(int32_t lOp, void* pValue, int32_t lLine, int32_t lKind) {
  planner::PlanContext ctx = planner::SecondaryContext();
  return planner::WindAlt(ctx, lOp, pValue, lLine, lKind);
}

#define PX_WIND_LINE_HANDLERS(K, n, kind)                                                          \
  int32_t On##K##WindDir##n(int32_t lOp, void* v) {                                                \
    return OnPlan<planner::DirAt<n - 1, planner::kind>, 0>(lOp, v);                                \
  }                                                                                                \
  int32_t OnSec##K##WindDir##n(int32_t lOp, void* v) {                                             \
    return OnPlan<planner::DirAt<n - 1, planner::kind>, 1>(lOp, v);                                \
  }                                                                                                \
  int32_t On##K##WindAlt##n(int32_t lOp, void* v) {                                                \
    return OnPlan<planner::AltAt<n - 1, planner::kind>, 0>(lOp, v);                                \
  }                                                                                                \
  int32_t OnSec##K##WindAlt##n(int32_t lOp, void* v) {                                             \
    return OnPlan<planner::AltAt<n - 1, planner::kind>, 1>(lOp, v);                                \
  }

PX_WIND_LINE_HANDLERS(Clb, 1, kWindClb)
PX_WIND_LINE_HANDLERS(Clb, 2, kWindClb)
PX_WIND_LINE_HANDLERS(Clb, 3, kWindClb)
PX_WIND_LINE_HANDLERS(Clb, 4, kWindClb)
PX_WIND_LINE_HANDLERS(Clb, 5, kWindClb)
PX_WIND_LINE_HANDLERS(Des, 1, kWindDes)
PX_WIND_LINE_HANDLERS(Des, 2, kWindDes)
PX_WIND_LINE_HANDLERS(Des, 3, kWindDes)
PX_WIND_LINE_HANDLERS(Des, 4, kWindDes)
PX_WIND_LINE_HANDLERS(Des, 5, kWindDes)
PX_WIND_LINE_HANDLERS(Des, 6, kWindDes)
PX_WIND_LINE_HANDLERS(Crz, 1, kWindCrz)
PX_WIND_LINE_HANDLERS(Crz, 2, kWindCrz)
PX_WIND_LINE_HANDLERS(Crz, 3, kWindCrz)
PX_WIND_LINE_HANDLERS(Crz, 4, kWindCrz)
#undef PX_WIND_LINE_HANDLERS

int32_t OnClbWindSpd(int32_t lOp, void* v) { return OnPlan<planner::SpdOf<planner::kWindClb>, 0>(lOp, v); }
int32_t OnSecClbWindSpd(int32_t lOp, void* v) { return OnPlan<planner::SpdOf<planner::kWindClb>, 1>(lOp, v); }
int32_t OnDesWindSpd(int32_t lOp, void* v) { return OnPlan<planner::SpdOf<planner::kWindDes>, 0>(lOp, v); }
int32_t OnSecDesWindSpd(int32_t lOp, void* v) { return OnPlan<planner::SpdOf<planner::kWindDes>, 1>(lOp, v); }
int32_t OnCrzWindSpd(int32_t lOp, void* v) { return OnPlan<planner::SpdOf<planner::kWindCrz>, 0>(lOp, v); }
int32_t OnSecCrzWindSpd(int32_t lOp, void* v) { return OnPlan<planner::SpdOf<planner::kWindCrz>, 1>(lOp, v); }
int32_t OnCrzWindSat(int32_t lOp, void* v) { return OnPlan<planner::CrzWindSat, 0>(lOp, v); }
int32_t OnSecCrzWindSat(int32_t lOp, void* v) { return OnPlan<planner::CrzWindSat, 1>(lOp, v); }
int32_t OnCrzWindSatAlt(int32_t lOp, void* v) { return OnPlan<planner::CrzWindSatAlt, 0>(lOp, v); }
int32_t OnSecCrzWindSatAlt(int32_t lOp, void* v) { return OnPlan<planner::CrzWindSatAlt, 1>(lOp, v); }
