// Constraints of a leg and the VERT REV fields of a plan: the F-PLN SPD/ALT
// entry and the constraint service InsCrtFPLN the pages call after it, the
// speed limit, the speed, altitude and time constraints, the QNH and the
// constant-Mach segment. Each handler works over a plan context; the
// primary's names (and the secondary twins that behave the same) bind it
// at the end.
#include "planner/constraints.h"

#include <cmath>
#include <cstring>

#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "planner/handlers.h"

namespace planner {
namespace {

namespace pt = planner_traits;

constexpr double kSpdMin = 100.0;          // kt, every constraint and limit speed
constexpr double kSpdMax = 350.0;
constexpr int32_t kAltMaxFt = pt::kAltBoundFt;
constexpr int32_t kFplnAltMinFt = 100;
constexpr int32_t kVrAltMinFt = 400;
constexpr size_t kFplnAltMaxLen = 6;       // characters of an F-PLN or VERT REV ALT entry
constexpr size_t kSpdLimAltMaxLen = 5;
[[maybe_unused]] constexpr size_t kWptMaxLen = 7;
constexpr double kQnhHpaMin = 950.0, kQnhHpaMax = 1050.0;
constexpr int32_t kTimeCstrAt = 1;        // time-constraint kind: at the time
constexpr double kQnhInHgMin = 28.06, kQnhInHgMax = 49.9;
[[maybe_unused]] constexpr double kMachMin = 0.3, kMachMax = 0.84;
constexpr int32_t kDayMinutes = 1440;
constexpr int32_t kUtcAheadMin = 2;        // minutes after the clock minute
constexpr int32_t kUtcAheadMax = 1200;
constexpr int32_t kFeetPerHundred = 100;
constexpr int32_t kDigitsInFeet = 4;       // from four digits a number is in feet
// A START waypoint may also be reached by a leg of kind 22; an END not.
constexpr int32_t kLegKindStartOnly = 22;

// Route parts (lTypeRte) of the cruise and of the descent and approach.
bool IsCruiseRte(int32_t r) { return r == 2 || r == 11; }
bool IsDescentRte(int32_t r) { return (r >= 3 && r <= 6) || (r >= 12 && r <= 15); }
// lLegWord: the profile part of the leg (0 climb, 1 cruise, 2 or more descent).
constexpr int32_t kProfCruise = 1;

// The plan the calling side's MCDU shows to the F-PLN fields and to
// InsCrtFPLN: the secondary when its lCurFpln is 1, else the primary.
int32_t CallerPlan() {
  const SMcdu* m = BoundMcdu(CallSide());
  return m && m->lCurFpln == 1 ? 1 : 0;
}

// The element at lIndex of the plan, or null when the index lies outside it.
EleFpln* ElementAt(FPLN& p, int32_t lIndex) {
  if (lIndex < 0 || lIndex >= p.lNbL || lIndex >= pt::kMaxElements) return nullptr;
  return p.L[lIndex];
}

EleFpln* Revised(PlanContext& ctx) { return ElementAt(ctx.plan, ctx.rec.lRevWpt); }

// Index of the plan's first destination, or the last element when it has none.
int32_t DestIndex(const FPLN& p) {
  const int32_t n = p.lNbL < pt::kMaxElements ? p.lNbL : pt::kMaxElements;
  for (int32_t i = 0; i < n; ++i)
    if (p.L[i] && p.L[i]->lType == pt::kDest) return i;
  return n - 1;
}

// One speed-limit slot of a plan: route part k (0 main, 1 alternate route),
// climb or descent.
struct SpdLimSlot {
  int32_t& lOn;
  double& dSpd;
  int32_t& lAlt;
  int32_t& lPilotSpd;
  int32_t& lPilotAlt;
};

SpdLimSlot SlotOf(FPLN& p, int32_t k, bool bDescent) {
  const int32_t r = k == 1 ? 1 : 0;
  const int32_t d = bDescent ? 1 : 0;
  int32_t& ps = p.lSpdLimPilotSpd[r][d];
  int32_t& pa = p.lSpdLimPilotAlt[r][d];
  if (r == 0)
    return bDescent ? SpdLimSlot{p.lDesSpdLimOn, p.dDesSpdLim, p.lDesSpdLimAlt, ps, pa}
                    : SpdLimSlot{p.lClbSpdLimOn, p.dClbSpdLim, p.lClbSpdLimAlt, ps, pa};
  return bDescent ? SpdLimSlot{p.lAltnSpdLimitWord, p.dAltnSpdLimit, p.lAltnSpdLimitAlt, ps, pa}
                  : SpdLimSlot{p.lAltnOrigSpdLimitWord, p.dAltnOrigSpdLimit, p.lAltnOrigSpdLimitAlt, ps, pa};
}

// The VERT REV slot: route part lProcAltn, the descent slot when the revised
// leg is a descent leg.
SpdLimSlot VrSlot(PlanContext& ctx, const EleFpln& e) {
  return SlotOf(ctx.plan, ctx.rec.lProcAltn, e.lLegWord > kProfCruise);
}

// The class of an element for an altitude constraint.
enum class LegClass { Climb, Cruise, Descent };
// The secondary's predictions are not kept up by its VERT REV, so its
// class comes from the route part alone.
LegClass ClassOf(const FPLN& p, const EleFpln& e, bool bRouteOnly = false) {
  if (p.lPredValid == 1 && !bRouteOnly)
    return e.lLegWord == 0 ? LegClass::Climb : e.lLegWord == kProfCruise ? LegClass::Cruise : LegClass::Descent;
  if (IsCruiseRte(e.lTypeRte)) return LegClass::Cruise;
  return IsDescentRte(e.lTypeRte) ? LegClass::Descent : LegClass::Climb;
}

// The entry's text; false when the value is not a text.
bool EntryText(void* pValue, int32_t lFormat, char (&sz)[kEntryTextMax + 1]) {
  return EntryValue(pValue, lFormat).Text(sz);
}

bool InRange(double v, double lo, double hi) { return v >= lo && v <= hi; }

// A speed of a constraint or limit, read as the field's format gives it.
int32_t ReadSpeed(void* pValue, const DataField& f, double& v) {
  const EntryValue entry(pValue, f.lFormat);
  if (entry.Kind() == ValueKind::Int) {
    int32_t kt = 0;
    if (!entry.Int(kt)) return FIELD_FORMAT_ERROR;
    v = kt;
  } else if (!entry.Double(v) || !std::isfinite(v)) {
    return FIELD_FORMAT_ERROR;
  }
  return InRange(v, kSpdMin, kSpdMax) ? FIELD_REDRAW : FIELD_OUT_OF_RANGE;
}

// An altitude text at or above the plan's cruise level (when one is set).
bool AtOrAboveCrzFl(const FPLN& p, int32_t lAltFt) {
  return p.lCrzFl > 0 && lAltFt >= p.lCrzFl * kFeetPerHundred;
}

// The other MCDU learns of a change of the VERT REV where the edition tells it.
void TellVertRev() {
  if (pt::kVertRevTellsOther) TellOtherMcdu(MCDU_EVENT_VERT_REV_CHANGED);
}

// The VERT REV changed: new predictions of the plan and the event to the
// other MCDU.
// The secondary's VERT REV changes its plan in place and tells nobody.
void VertRevChanged(PlanContext& ctx) {
  if (ctx.lPlan == 1) return;
  ForceNouvellesPreds(ctx.lPlan);
  TellVertRev();
}

// The leg kinds that may reach a constant-Mach waypoint.
bool MachLegKind(int32_t k, bool bStart) {
  switch (k) {
    case pt::kLegAF: case pt::kLegCF: case pt::kLegDF: case pt::kLegIF: case pt::kLegTF:
      return true;
    default:
      return bStart && k == kLegKindStartOnly;
  }
}

// Index of a cruise waypoint of this ident from lFirst up to the
// destination that may bound the constant-Mach segment, or -1.
[[maybe_unused]] int32_t FindMachWpt(const FPLN& p, const char* szIdent, int32_t lFirst, bool bStart) {
  const int32_t last = DestIndex(p);
  for (int32_t i = lFirst < 0 ? 0 : lFirst; i <= last; ++i) {
    const EleFpln* e = p.L[i];
    if (!e || e->lType >= pt::kHold || e->lType == pt::kOrigin || e->lTypeRte != 2) continue;
    if (!FieldIs(e->szIdent, szIdent)) continue;
    if (p.lPredValid == 1) {
      if (e->lLegWord != kProfCruise) continue;
    } else if (i > 0 && !(p.L[i - 1] && MachLegKind(p.L[i - 1]->lLegKind, bStart))) {
      continue;
    }
    return i;
  }
  return -1;
}

// Index of the element of this id up to the destination, or -1.
[[maybe_unused]] int32_t FindId(const FPLN& p, int32_t lId, int32_t lFirst = 0) {
  if (lId == -1) return -1;
  const int32_t last = DestIndex(p);
  for (int32_t i = lFirst < 0 ? 0 : lFirst; i <= last; ++i)
    if (p.L[i] && p.L[i]->lId == lId) return i;
  return -1;
}

// The altitude entry InsCrtFPLN will insert for the side that entered it.
void KeepAlt(PlanContext& ctx, const ParsedAlt& a) {
  const int32_t lSide = CallSide();
  ctx.vars.lCstrAltFt[lSide] = a.lAltFt;
  ctx.vars.lCstrAltType[lSide] = a.lType;
}

}  // namespace

// ---- the altitude text ----

int32_t ParseAltCstr(char* szText, ParsedAlt& out) {
  if (!szText) return 0;
  size_t n = strnlen(szText, kEntryTextMax);
  szText[n] = 0;
  int32_t lType = kAltAt;
  if (n > 0 && (szText[0] == '-' || szText[n - 1] == '-')) {
    lType = kAltAtOrBelow;
  } else if (n > 0 && (szText[0] == '+' || szText[n - 1] == '+')) {
    lType = kAltAtOrAbove;
  }
  if (lType != kAltAt) {
    const char sign = lType == kAltAtOrBelow ? '-' : '+';
    if (szText[0] == sign) {
      std::memmove(szText, szText + 1, n);  // the terminator too
      --n;
    } else {
      szText[--n] = 0;
    }
  }
  bool bHundreds = false;
  if (n >= 2 && szText[0] == 'F' && szText[1] == 'L') {
    std::memmove(szText, szText + 2, n - 1);
    n -= 2;
    bHundreds = true;
  }
  if (n == 0) return 0;
  int32_t v = 0;
  for (size_t i = 0; i < n; ++i) {
    if (szText[i] < '0' || szText[i] > '9') return 0;
    if (v > kAltMaxFt * 10) return 0;  // far beyond any altitude: no overflow
    v = v * 10 + (szText[i] - '0');
  }
  if (!bHundreds && n < static_cast<size_t>(kDigitsInFeet)) bHundreds = true;
  if (bHundreds && v > kAltMaxFt) return 0;  // hundreds of feet beyond any level
  out.lAltFt = bHundreds ? v * kFeetPerHundred : v;
  out.lType = lType;
  return 1;
}

// ---- F-PLN SPD/ALT ----

int32_t FplnSpdCstr(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  double v = 0.0;
  const int32_t r = ReadSpeed(pValue, ctx.Field(PF_FplnSpdCstr), v);
  if (r != FIELD_REDRAW) return r;
  ctx.vars.dCstrSpd = v;
  ctx.rec.Fields.Pages.lCstrSpdEntry = static_cast<int32_t>(v);
  return FIELD_REDRAW;
}

int32_t FplnAltCstr(PlanContext& ctx, int32_t lOp, void* pValue) {
  // a CLR comes without a value
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  char sz[kEntryTextMax + 1];
  if (!EntryText(pValue, ctx.Field(PF_FplnAltCstr).lFormat, sz)) return FIELD_FORMAT_ERROR;
  if (std::strlen(sz) > kFplnAltMaxLen) return FIELD_OUT_OF_RANGE;
  ParsedAlt a;
  if (!ParseAltCstr(sz, a)) return FIELD_FORMAT_ERROR;
  if (a.lAltFt < kFplnAltMinFt || a.lAltFt > kAltMaxFt || AtOrAboveCrzFl(ctx.plan, a.lAltFt))
    return FIELD_OUT_OF_RANGE;
  KeepAlt(ctx, a);
  if (const EleFpln* e = Revised(ctx)) {
    const bool bCruise = ctx.lPlan == 0 && ctx.plan.lPredValid == 1 ? e->lLegWord == kProfCruise
                                                                     : IsCruiseRte(e->lTypeRte);
    if (bCruise) ctx.rec.Fields.Pages.lClbDesChoice = 1;
  }
  char shown[kEntryTextMax + 1];
  EntryText(pValue, ctx.Field(PF_FplnAltCstr).lFormat, shown);
  CopyField(ctx.rec.Fields.Pages.szCstrAltEntry, shown);
  return FIELD_REDRAW;
}

// ---- VERT REV speed limit ----

int32_t VerRevSpdLim(PlanContext& ctx, int32_t lOp, void* pValue) {
  EleFpln* e = Revised(ctx);
  if (!e) return FIELD_NOT_ALLOWED;
  SpdLimSlot s = VrSlot(ctx, *e);
  DataField& spd = ctx.Field(PF_VerRevSpdLim);
  // Where the speed is the first part of a speed / altitude entry, it is
  // checked with the altitude and stored by the commit, with no new
  // predictions.
  if (pt::kSpdLimTwoPart && lOp == FIELD_OP_CHECK) {
    double v = 0.0;
    return PartTried(ReadSpeed(pValue, spd, v));
  }
  const int32_t lStoreOp = pt::kSpdLimTwoPart ? FIELD_OP_COMMIT : FIELD_OP_ENTER;
  if (lOp == lStoreOp) {
    double v = 0.0;
    const int32_t r = ReadSpeed(pValue, spd, v);
    if (r != FIELD_REDRAW) return r;
    ctx.pv.lVrSpdLim = static_cast<int32_t>(v);
    spd.lEntered = 1;
    spd.lState = FIELD_VALUE;
    s.lOn = 1;
    s.lPilotSpd = 1;
    s.dSpd = v;
    if (pt::kSpdLimTwoPart) return FIELD_REDRAW;
    VertRevChanged(ctx);
    return FIELD_REDRAW;
  }
  if (lOp == FIELD_OP_CLEAR) {
    if (s.lOn != 1) return FIELD_NOT_ALLOWED;
    s.lOn = 0;
    s.lPilotSpd = s.lPilotAlt = 0;
    spd.lEntered = 0;
    spd.lState = FIELD_STAR_BRACKETS;
    DataField& alt = ctx.Field(PF_VerRevSpdLimAlt);
    alt.lEntered = 0;
    alt.lState = FIELD_BRACKETS;
    if (ctx.lPlan == 0) TellVertRev();
    return FIELD_REDRAW_NEXT;
  }
  return FIELD_NOT_ALLOWED;
}

int32_t VerRevSpdLimAlt(PlanContext& ctx, int32_t lOp, void* pValue) {
  // a CLR comes without a value; the field has no CLR of its own. Where the
  // speed limit is a two-part entry, its second part is checked and then
  // committed.
  const bool bEntry = lOp == FIELD_OP_ENTER || (pt::kSpdLimTwoPart && (lOp == FIELD_OP_CHECK || lOp == FIELD_OP_COMMIT));
  if (!bEntry || !pValue) return FIELD_NOT_ALLOWED;
  EleFpln* e = Revised(ctx);
  if (!e) return FIELD_NOT_ALLOWED;
  DataField& f = ctx.Field(PF_VerRevSpdLimAlt);
  char sz[kEntryTextMax + 1];
  if (!EntryText(pValue, f.lFormat, sz)) return FIELD_FORMAT_ERROR;
  const size_t n = std::strlen(sz);
  if (n > kSpdLimAltMaxLen) return FIELD_OUT_OF_RANGE;
  const char* digits = sz;
  bool bHundreds = false;
  if (n >= 2 && sz[0] == 'F' && sz[1] == 'L') {
    digits += 2;
    bHundreds = true;
  }
  const size_t nd = std::strlen(digits);
  if (nd == 0) return FIELD_FORMAT_ERROR;
  int32_t v = 0;
  for (size_t i = 0; i < nd; ++i) {
    if (digits[i] < '0' || digits[i] > '9') return FIELD_FORMAT_ERROR;
    v = v * 10 + (digits[i] - '0');  // at most five digits
  }
  if (nd < static_cast<size_t>(kDigitsInFeet)) bHundreds = true;
  if (bHundreds) v *= kFeetPerHundred;
  if (v < kFplnAltMinFt || v > kAltMaxFt) return FIELD_OUT_OF_RANGE;
  // checked with the speed before either part is stored
  if (lOp == FIELD_OP_CHECK) return FIELD_CHECK_PASSED;
  CopyField(ctx.pv.szVrSpdLimAlt, sz);
  f.lEntered = 1;
  f.lState = FIELD_VALUE;
  SpdLimSlot s = VrSlot(ctx, *e);
  s.lOn = 1;
  s.lPilotAlt = 1;
  s.lAlt = v;
  VertRevChanged(ctx);
  return FIELD_REDRAW;
}

// ---- VERT REV time constraint ----

int32_t VerRevUtcCstr(PlanContext& ctx, int32_t lOp, void* pValue) {
  FPLN& p = ctx.plan;
  EleFpln* e = Revised(ctx);
  if (!e) return FIELD_NOT_ALLOWED;
  const bool bOrigin = e->lType == pt::kOrigin;
  if (lOp == FIELD_OP_ENTER) {
    double d = 0.0;
    if (!EntryValue(pValue, ctx.Field(PF_VerRevUtcCstr).lFormat).Double(d) || !std::isfinite(d))
      return FIELD_FORMAT_ERROR;
    if (d < 0.0 || d >= kDayMinutes) return FIELD_OUT_OF_RANGE;
    // The window is checked before anything changes: a refused time keeps
    // the plan's constraint.
    const int32_t t = static_cast<int32_t>(d);
    const int32_t m = static_cast<int32_t>(std::floor(NowMinutes()));
    const int32_t ahead = ((t - m) % kDayMinutes + kDayMinutes) % kDayMinutes;
    if (ahead < kUtcAheadMin || ahead > kUtcAheadMax) return FIELD_OUT_OF_RANGE;
    if (p.lTimeCstrSet == 1 && ctx.rec.lRevWpt != 0) {
      p.dRtaTime = -1.0;
      const int32_t last = DestIndex(p);
      for (int32_t i = 0; i <= last; ++i) {
        EleFpln* o = p.L[i];
        // the origin's word holds the take-off time, not a constraint
        if (i == ctx.rec.lRevWpt || !o || o->lType == pt::kOrigin || o->dTimeCstr < 0.0) continue;
        o->dTimeCstr = -1.0;
        o->lTimeCstrKind = 0;
        PostMessage(MCDU_MSG_TIME_CSTR_DELETED, kMsgWhite);
        break;
      }
    }
    p.lRtaActive = 0;
    if (bOrigin) {
      p.dTakeOffTime = t;
    } else {
      e->dTimeCstr = t;
      e->lTimeCstrKind = kTimeCstrAt;  // tested as the RTA page's AT constraint
      p.lTimeCstrSet = 1;
    }
    ctx.pv.dVrUtc = t;
    return FIELD_REDRAW;
  }
  if (lOp == FIELD_OP_CLEAR) {
    if (bOrigin) {
      if (p.dTakeOffTime < 0.0) return FIELD_NOT_ALLOWED;
      p.dTakeOffTime = -1.0;
      ctx.rec.Fields.Pages.lClockIsTakeOff = 0;
      if (p.lTimeCstrSet == 1) p.lRtaActive = 0;
    } else {
      if (e->dTimeCstr < 0.0) return FIELD_NOT_ALLOWED;
      e->dTimeCstr = -1.0;
      e->lTimeCstrKind = 0;
      p.dRtaTime = -1.0;
      p.lTimeCstrSet = 0;
      p.lRtaActive = 0;
    }
    return FIELD_REDRAW;
  }
  return FIELD_NOT_ALLOWED;
}

// ---- VERT REV speed and altitude constraints ----

int32_t VerRevSpdCstr(PlanContext& ctx, int32_t lOp, void* pValue) {
  EleFpln* e = Revised(ctx);
  if (!e) return FIELD_NOT_ALLOWED;
  if (lOp == FIELD_OP_ENTER) {
    double v = 0.0;
    const int32_t r = ReadSpeed(pValue, ctx.Field(PF_VerRevSpdCstr), v);
    if (r != FIELD_REDRAW) return r;
    ctx.pv.lVrSpd = static_cast<int32_t>(v);
    e->lSpdCstrLarge = 1;
    e->dSpdCstr = v;
    VertRevChanged(ctx);
    return FIELD_REDRAW;
  }
  if (lOp == FIELD_OP_CLEAR) {
    if (!(e->dSpdCstr > 0.0)) return FIELD_NOT_ALLOWED;
    e->dSpdCstr = 0.0;
    e->lSpdCstrLarge = 0;
    return FIELD_REDRAW;
  }
  return FIELD_NOT_ALLOWED;
}

int32_t VerRevAltCstr(PlanContext& ctx, int32_t lOp, void* pValue) {
  EleFpln* e = Revised(ctx);
  if (!e) return FIELD_NOT_ALLOWED;
  DataField& f = ctx.Field(PF_VerRevAltCstr);
  if (lOp == FIELD_OP_ENTER) {
    char sz[kEntryTextMax + 1];
    if (!EntryText(pValue, f.lFormat, sz)) return FIELD_FORMAT_ERROR;
    if (std::strlen(sz) > kFplnAltMaxLen) return FIELD_OUT_OF_RANGE;
    char shown[kEntryTextMax + 1];
    std::memcpy(shown, sz, sizeof shown);
    ParsedAlt a;
    if (!ParseAltCstr(sz, a)) return FIELD_FORMAT_ERROR;
    if (a.lAltFt < kVrAltMinFt || a.lAltFt > kAltMaxFt || AtOrAboveCrzFl(ctx.plan, a.lAltFt))
      return FIELD_OUT_OF_RANGE;
    CopyField(ctx.pv.szVrAlt, shown);
    KeepAlt(ctx, a);
    const LegClass c = ClassOf(ctx.plan, *e, ctx.lPlan == 1);
    PlannerPageValues& pg = ctx.rec.Fields.Pages;
    if (c == LegClass::Cruise) {
      // the page asks CLB or DES and completes it through InsCrtFPLN
      f.lState = FIELD_VALUE;
      f.lEntered = 1;
      pg.lClbDesChoice = 1;
      return FIELD_REDRAW;
    }
    e->lTypeCAlt = a.lType + (c == LegClass::Descent ? kAltDescent : 0);
    e->lAltCstrLarge = 1;
    e->lAltCstr1 = a.lAltFt;
    pg.lClbDesChoice = 0;
    VertRevChanged(ctx);
    return FIELD_REDRAW;
  }
  if (lOp == FIELD_OP_CLEAR) {
    if (e->lTypeCAlt == kAltNone) return FIELD_NOT_ALLOWED;
    e->lAltCstrLarge = 0;
    e->lTypeCAlt = kAltNone;
    e->lAltCstr1 = 0;
    return FIELD_REDRAW;
  }
  return FIELD_NOT_ALLOWED;
}

// ---- VERT REV QNH ----

int32_t VerRevQnh(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  const EleFpln* e = Revised(ctx);
  if (!e) return FIELD_NOT_ALLOWED;
  double v = 0.0;
  if (!EntryValue(pValue, ctx.Field(PF_VerRevQnh).lFormat).Double(v) || !std::isfinite(v))
    return FIELD_FORMAT_ERROR;
  if (!InRange(v, kQnhHpaMin, kQnhHpaMax) && !InRange(v, kQnhInHgMin, kQnhInHgMax)) return FIELD_OUT_OF_RANGE;
  ctx.pv.dVrQnh = v;
  ctx.Field(PF_VerRevQnh).lState = FIELD_VALUE;
  if (e->lType == pt::kDest) {
    // the destination's QNH is the approach QNH
    ctx.pv.dQnhShown = v;
    ctx.plan.lQnhWord = static_cast<int32_t>(v);
    ctx.Field(PF_PerfApproachQnh).lState = FIELD_VALUE;
  }
  return FIELD_REDRAW;
}

// ---- VERT REV constant Mach ----

#ifndef FMGS_EDITION_A320  // the constant-Mach segment: A330/A340 fields
int32_t VerRevMach(PlanContext& ctx, int32_t lOp, void* pValue) {
  MachSegment& m = ctx.plan.MachSeg;
  DataField& mach = ctx.Field(PF_VerRevMach);
  DataField& start = ctx.Field(PF_VerRevStartWpt);
  if (lOp == FIELD_OP_ENTER) {
    double v = 0.0;
    if (!EntryValue(pValue, mach.lFormat).Double(v) || !std::isfinite(v) || v >= 1.0) return FIELD_FORMAT_ERROR;
    if (!InRange(v, kMachMin, kMachMax)) return FIELD_OUT_OF_RANGE;
    m.dCstMach = v;
    mach.lState = FIELD_VALUE;
    mach.lEntered = 1;
    return FIELD_REDRAW;
  }
  if (lOp == FIELD_OP_CLEAR) {
    if (mach.lEntered != 1 && start.lEntered != 1) return FIELD_NOT_ALLOWED;
    const EleFpln* e = Revised(ctx);
    if (!e) return FIELD_NOT_ALLOWED;
    ClearMachSeg(&ctx.plan);
    mach.lState = FIELD_STAR_BRACKETS;
    mach.lEntered = 0;
    if (ctx.rec.lRevWpt != 0) {
      CopyField(m.szStartWpt, e->szIdent);
      m.lMachSegStartId = e->lId;
      start.lState = FIELD_VALUE;
    } else {
      start.lState = FIELD_BRACKETS;
    }
    start.lEntered = 0;
    DataField& end = ctx.Field(PF_VerRevEndWpt);
    end.lState = FIELD_BLANK;
    end.lEntered = 0;
    return FIELD_REDRAW_PAGE;
  }
  return FIELD_NOT_ALLOWED;
}

int32_t VerRevStartWpt(PlanContext& ctx, int32_t lOp, void* pValue) {
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  DataField& f = ctx.Field(PF_VerRevStartWpt);
  char sz[kEntryTextMax + 1];
  if (!EntryText(pValue, f.lFormat, sz)) return FIELD_FORMAT_ERROR;
  if (std::strlen(sz) > kWptMaxLen) return FIELD_OUT_OF_RANGE;
  FPLN& p = ctx.plan;
  MachSegment& m = p.MachSeg;
  const int32_t i = FindMachWpt(p, sz, 0, true);
  if (i < 0) return FIELD_NOT_ALLOWED;
  if (m.lMachSegEndId != -1 && FindId(p, m.lMachSegEndId, i) < 0) return FIELD_NOT_ALLOWED;
  CopyField(m.szStartWpt, sz);
  m.lMachSegStartId = p.L[i]->lId;
  f.lState = FIELD_VALUE;
  f.lEntered = 1;
  return FIELD_REDRAW;
}

int32_t VerRevEndWpt(PlanContext& ctx, int32_t lOp, void* pValue) {
  DataField& f = ctx.Field(PF_VerRevEndWpt);
  FPLN& p = ctx.plan;
  MachSegment& m = p.MachSeg;
  if (lOp == FIELD_OP_ENTER) {
    char sz[kEntryTextMax + 1];
    if (!EntryText(pValue, f.lFormat, sz)) return FIELD_FORMAT_ERROR;
    if (std::strlen(sz) > kWptMaxLen) return FIELD_OUT_OF_RANGE;
    int32_t from = FindId(p, m.lMachSegStartId);
    if (from < 0) {
      if (m.lMachSegBegun != 1) return FIELD_NOT_ALLOWED;
      from = 1;  // the start was sequenced
    }
    const int32_t i = FindMachWpt(p, sz, from, false);
    if (i < 0) return FIELD_NOT_ALLOWED;
    CopyField(m.szEndWpt, sz);
    m.lMachSegEndId = p.L[i]->lId;
    f.lEntered = 1;
    f.lState = FIELD_VALUE;
    m.lMachSegOn = 1;
    return FIELD_REDRAW;
  }
  if (lOp == FIELD_OP_CLEAR) {
    if (f.lEntered != 1 || m.lMachSegBegun != 0) return FIELD_NOT_ALLOWED;
    m.lMachSegEndId = -1;
    f.lEntered = 0;
    f.lState = FIELD_BOXES;
    m.lMachSegOn = 0;
    return FIELD_REDRAW;
  }
  return FIELD_NOT_ALLOWED;
}
#endif

}  // namespace planner

// ---- the constraint service of the F-PLN and VERT REV pages ----

int32_t InsCrtFPLN(int32_t lIndex, int32_t lKind) {
  using namespace planner;
  if (lKind != kCstrSpd && lKind != kCstrSpdAlt && lKind != kCstrAlt) {
    Fmgs00DebugBreak(fmgs::kModPlanner, "InsCrtFPLN with iTypCrt = %d", lKind);
    return 0;
  }
  PlanContext ctx = ContextOf(CallerPlan());
  EleFpln* e = ElementAt(ctx.plan, lIndex);
  if (!e) {
    Fmgs00DebugBreak(fmgs::kModPlanner, "InsCrtFPLN with index = %d", lIndex);
    return 0;
  }
  PlannerPageValues& pg = ctx.rec.Fields.Pages;
  const int32_t lSide = CallSide();
  const auto speed = [&] {
    e->dSpdCstr = ctx.vars.dCstrSpd;
    e->lSpdCstrLarge = 1;
  };
  const auto altitude = [&] {
    const FPLN& p = ctx.plan;
    const bool bChoice = pg.lClbDesChoice == 1;
    const bool bDescent = p.lPredValid == 1
                              ? e->lLegWord > 1 || (e->lLegWord == 1 && bChoice)
                              : IsDescentRte(e->lTypeRte) || (IsCruiseRte(e->lTypeRte) && bChoice);
    e->lAltCstr1 = ctx.vars.lCstrAltFt[lSide];
    e->lAltCstrLarge = 1;
    e->lTypeCAlt = ctx.vars.lCstrAltType[lSide] + (bDescent ? kAltDescent : 0);
    pg.lClbDesChoice = 0;
  };
  if (lKind == kCstrSpd) {
    speed();
  } else if (lKind == kCstrSpdAlt && e->lType == pt::kPseudo) {
    // the "(LIM)" point: the speed limit of the main route
    SpdLimSlot s = SlotOf(ctx.plan, 0, e->lTypeRte > 1);
    s.lOn = 1;
    s.dSpd = ctx.vars.dCstrSpd;
    s.lAlt = ctx.vars.lCstrAltFt[lSide];
    s.lPilotSpd = s.lPilotAlt = 1;
  } else if (lKind == kCstrSpdAlt) {
    speed();
    altitude();
  } else {
    altitude();
  }
  ForceNouvellesPreds(ctx.lPlan);
  TellVertRev();
  return 0;
}

// The F-PLN SPD/ALT fields of both plans share one handler each: the plan
// the calling side shows decides.
int32_t OnFplnSpdCstr(int32_t lOp, void* pValue) {
  planner::PlanContext ctx = planner::ContextOf(planner::CallerPlan());
  return planner::FplnSpdCstr(ctx, lOp, pValue);
}
int32_t OnFplnAltCstr(int32_t lOp, void* pValue) {
  planner::PlanContext ctx = planner::ContextOf(planner::CallerPlan());
  return planner::FplnAltCstr(ctx, lOp, pValue);
}

int32_t OnVerRevSpdLim(int32_t lOp, void* v) { return planner::OnPlan<planner::VerRevSpdLim, 0>(lOp, v); }
int32_t OnVerRevSpdLimAlt(int32_t lOp, void* v) { return planner::OnPlan<planner::VerRevSpdLimAlt, 0>(lOp, v); }
int32_t OnVerRevUtcCstr(int32_t lOp, void* v) { return planner::OnPlan<planner::VerRevUtcCstr, 0>(lOp, v); }
int32_t OnVerRevSpdCstr(int32_t lOp, void* v) { return planner::OnPlan<planner::VerRevSpdCstr, 0>(lOp, v); }
int32_t OnVerRevAltCstr(int32_t lOp, void* v) { return planner::OnPlan<planner::VerRevAltCstr, 0>(lOp, v); }
int32_t OnVerRevQnh(int32_t lOp, void* v) { return planner::OnPlan<planner::VerRevQnh, 0>(lOp, v); }
#ifndef FMGS_EDITION_A320  // the constant-Mach segment
int32_t OnVerRevMach(int32_t lOp, void* v) { return planner::OnPlan<planner::VerRevMach, 0>(lOp, v); }
int32_t OnVerRevStartWpt(int32_t lOp, void* v) { return planner::OnPlan<planner::VerRevStartWpt, 0>(lOp, v); }
int32_t OnVerRevEndWpt(int32_t lOp, void* v) { return planner::OnPlan<planner::VerRevEndWpt, 0>(lOp, v); }
#endif

// The secondary twins that behave as the primary handlers.
int32_t OnSecVerRevUtcCstr(int32_t lOp, void* v) { return planner::OnPlan<planner::VerRevUtcCstr, 1>(lOp, v); }
int32_t OnSecVerRevQnh(int32_t lOp, void* v) { return planner::OnPlan<planner::VerRevQnh, 1>(lOp, v); }
#ifndef FMGS_EDITION_A320  // the constant-Mach segment
int32_t OnSecVerRevMach(int32_t lOp, void* v) { return planner::OnPlan<planner::VerRevMach, 1>(lOp, v); }
int32_t OnSecVerRevStartWpt(int32_t lOp, void* v) { return planner::OnPlan<planner::VerRevStartWpt, 1>(lOp, v); }
int32_t OnSecVerRevEndWpt(int32_t lOp, void* v) { return planner::OnPlan<planner::VerRevEndWpt, 1>(lOp, v); }
#endif
int32_t OnSecVerRevSpdLim(int32_t lOp, void* v) { return planner::OnPlan<planner::VerRevSpdLim, 1>(lOp, v); }
int32_t OnSecVerRevSpdLimAlt(int32_t lOp, void* v) { return planner::OnPlan<planner::VerRevSpdLimAlt, 1>(lOp, v); }
int32_t OnSecVerRevSpdCstr(int32_t lOp, void* v) { return planner::OnPlan<planner::VerRevSpdCstr, 1>(lOp, v); }
int32_t OnSecVerRevAltCstr(int32_t lOp, void* v) { return planner::OnPlan<planner::VerRevAltCstr, 1>(lOp, v); }
