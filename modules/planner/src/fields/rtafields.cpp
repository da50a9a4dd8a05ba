// The fields of the RTA page (and SEC RTA): the AT waypoint, the required
// time at it and the take-off time, written over a plan context.
#include <cctype>
#include <cmath>
#include <cstring>

#include "planner/fields.h"
#include "planner/handlers.h"
#include "planner/predictions.h"

namespace pt = planner_traits;

namespace planner {
namespace {

constexpr size_t kRtaWptMax = 7;
constexpr size_t kRtaDigitsMin = 3;
constexpr size_t kRtaDigitsMax = 6;
constexpr int32_t kHourMax = 23;
constexpr int32_t kMinSecMax = 59;
constexpr double kMinPerSec = 0.016666666666666666;
constexpr int32_t kDayMinutes = 1440;
// a take-off time lies this many whole minutes ahead of the clock
constexpr int32_t kTakeOffAheadMin = 2;
constexpr int32_t kTakeOffAheadMax = 1200;
// the RTA field shows a time but takes the pilot's text, sign included
constexpr int32_t kRtaEntryFormat = 3;

int32_t Count(const FPLN& p) {
  return (p.lNbL < 0) ? 0 : (p.lNbL > pt::kMaxElements ? pt::kMaxElements : p.lNbL);
}

int32_t Phase() { return Ctx().pSteerer ? Ctx().pSteerer->lPhase : 0; }

// The element an RTA may name: a waypoint before the destination (no hold,
// pseudo waypoint or marker), not the origin, whose ident is `sz`; -1 none.
int32_t RtaElement(const FPLN& p, const char* sz, int32_t lFrom) {
  if (!sz || sz[0] == '\0') return -1;
  const int32_t n = Count(p);
  for (int32_t i = lFrom; i < n && p.L[i]->lType != pt::kDest; ++i) {
    const EleFpln* e = p.L[i];
    if (e->lType < pt::kHold && e->lType != pt::kOrigin && FieldIs(e->szIdent, sz)) return i;
  }
  return -1;
}

// The first time constraint before the destination is removed; the
// origin's word is the take-off time, which stays.
void DropFirstTimeCstr(FPLN& p) {
  const int32_t n = Count(p);
  for (int32_t i = 0; i < n && p.L[i]->lType != pt::kDest; ++i) {
    EleFpln* e = p.L[i];
    if (e->lType < pt::kHold && e->lType != pt::kOrigin && e->dTimeCstr >= 0.0) {
      e->dTimeCstr = -1.0;
      e->lTimeCstrKind = 0;
      return;
    }
  }
}

int32_t RtaWpt(PlanContext& ctx, int32_t lOp, void* pValue) {
  DataField& f = ctx.Field(PF_RtaWpt);
  FPLN& p = ctx.plan;
  switch (lOp) {
    case FIELD_OP_ENTER: {
      char sz[kEntryTextMax + 1];
      if (!EntryValue(pValue, f.lFormat).Text(sz) || std::strlen(sz) > kRtaWptMax) return FIELD_OUT_OF_RANGE;
      if (RtaElement(p, sz, 1) < 0) return FIELD_NOT_ALLOWED;
      CopyField(ctx.pv.szRtaWpt, sz);
      f.lState = FIELD_VALUE;
      if (p.lTimeCstrSet == 1) {
        // a new AT waypoint ends the former time constraint
        p.lTimeCstrSet = 0;
        p.dRtaTime = -1.0;
        p.lRtaActive = 0;
        DropFirstTimeCstr(p);
        PostMessage(MCDU_MSG_RTA_DELETED, kMsgWhite);
      }
      ComputeDistToRta(&p);
      return FIELD_REDRAW;
    }
    case FIELD_OP_CLEAR:
      if (f.lState != FIELD_VALUE) return FIELD_NOT_ALLOWED;
      ClrTimeCstr(&p);
      return FIELD_REDRAW;
    default:
      return FIELD_NOT_ALLOWED;
  }
}

// An RTA entry: a sign before or after the time gives its kind; the time is
// HMM, HHMM, HMMSS or HHMMSS. FIELD_FORMAT_ERROR for anything else.
int32_t ParseRta(const char* szIn, double& dMin, int32_t& lKind) {
  char sz[kEntryTextMax + 1] = {};
  std::memcpy(sz, szIn, strnlen(szIn, kEntryTextMax));
  size_t len = std::strlen(sz);
  const char* s = sz;
  lKind = 1;
  if (len > 0 && (s[0] == '+' || s[0] == '-')) {
    lKind = s[0] == '+' ? 3 : 2;
    ++s;
    --len;
  } else if (len > 0 && (sz[len - 1] == '+' || sz[len - 1] == '-')) {
    lKind = sz[len - 1] == '+' ? 3 : 2;
    sz[--len] = '\0';
  }
  if (len < kRtaDigitsMin || len > kRtaDigitsMax) return FIELD_FORMAT_ERROR;
  for (size_t k = 0; k < len; ++k)
    if (!std::isdigit(static_cast<unsigned char>(s[k]))) return FIELD_FORMAT_ERROR;
  auto num = [&](size_t at, size_t n) {
    int32_t v = 0;
    for (size_t k = 0; k < n; ++k) v = v * 10 + (s[at + k] - '0');
    return v;
  };
  // hours take one digit when the count is odd
  const size_t lHourDigits = (len == 3 || len == 5) ? 1 : 2;
  const int32_t h = num(0, lHourDigits);
  const int32_t m = num(lHourDigits, 2);
  const int32_t sec = len > 4 ? num(lHourDigits + 2, 2) : 0;
  if (h > kHourMax || m > kMinSecMax || sec > kMinSecMax) return FIELD_FORMAT_ERROR;
  dMin = h * 60.0 + m + sec * kMinPerSec;
  return 0;
}

int32_t RtaTime(PlanContext& ctx, int32_t lOp, void* pValue) {
  DataField& f = ctx.Field(PF_RtaTime);
  FPLN& p = ctx.plan;
  switch (lOp) {
    case FIELD_OP_ENTER: {
      char sz[kEntryTextMax + 1];
      if (!EntryValue(pValue, kRtaEntryFormat).Text(sz)) return FIELD_FORMAT_ERROR;
      double t = 0.0;
      int32_t lKind = 1;
      if (int32_t r = ParseRta(sz, t, lKind)) return r;
      const int32_t i = RtaElement(p, ctx.pv.szRtaWpt, 0);
      if (i < 0) return FIELD_NOT_ALLOWED;
      p.L[i]->dTimeCstr = t;
      p.L[i]->lTimeCstrKind = lKind;
      ctx.pv.dRtaTime = t;
      f.lEntered = 1;
      f.lState = FIELD_VALUE;
      p.lTimeCstrSet = 1;
      ctx.Field(PF_RtaTakeOffTime).lEntered = 0;
      ForceNouvellesPreds(ctx.lPlan);
      return FIELD_REDRAW_PAGE;
    }
    case FIELD_OP_CLEAR:
      if (f.lState != FIELD_VALUE) return FIELD_NOT_ALLOWED;
      f.lState = FIELD_BRACKETS_STAR;
      f.lEntered = 0;
      if (ctx.lPlan == 0) ctx.rec.lTimeErrAck = 0;
      p.lTimeCstrSet = 0;
      p.dRtaTime = -1.0;
      p.lRtaActive = 0;
      DropFirstTimeCstr(p);
      return FIELD_REDRAW;
    default:
      return FIELD_NOT_ALLOWED;
  }
}

int32_t RtaTakeOffTime(PlanContext& ctx, int32_t lOp, void* pValue) {
  DataField& f = ctx.Field(PF_RtaTakeOffTime);
  FPLN& p = ctx.plan;
  const int32_t n = Count(p);
  switch (lOp) {
    case FIELD_OP_ENTER: {
      if (Phase() > PHASE_PREFLIGHT) return FIELD_NOT_ALLOWED;
      double v = 0.0;
      if (!EntryValue(pValue, f.lFormat).Double(v) || !(v >= 0.0 && v <= kDayMinutes)) return FIELD_OUT_OF_RANGE;
      const HostRecord* h = Ctx().pHost;
      const int32_t m = h ? h->lSecOfDay / 60 : 0;
      // minutes ahead of the clock, across midnight
      const int32_t ahead = ((static_cast<int32_t>(v) - m) % kDayMinutes + kDayMinutes) % kDayMinutes;
      if (ahead < kTakeOffAheadMin || ahead > kTakeOffAheadMax) return FIELD_OUT_OF_RANGE;
      p.dTakeOffTime = v;
      ctx.pv.dRtaTakeOffTime = v;
      if (n > 0) p.L[0]->dTimeCstr = v;
      f.lState = FIELD_MAGENTA;
      f.lEntered = 1;
      p.lRtaActive = 0;
      return FIELD_REDRAW;
    }
    case FIELD_OP_CLEAR:
      if (f.lState != FIELD_MAGENTA || f.lEntered != 1 || Phase() > PHASE_PREFLIGHT) return FIELD_NOT_ALLOWED;
      ctx.pv.dRtaTakeOffTime = -1.0;
      p.dTakeOffTime = -1.0;
      p.dRtaTime = -1.0;
      if (n > 0) p.L[0]->dTimeCstr = -1.0;
      f.lState = FIELD_BRACKETS_STAR;
      f.lEntered = 0;
      p.lTimeCstrSet = 0;
      p.lRtaActive = 0;
      ctx.rec.Fields.Pages.lClockIsTakeOff = 0;
      return FIELD_REDRAW;
    default:
      return FIELD_NOT_ALLOWED;
  }
}

}  // namespace
}  // namespace planner

using planner::OnPlan;

int32_t OnRtaWpt(int32_t lOp, void* v) { return OnPlan<planner::RtaWpt, 0>(lOp, v); }
int32_t OnSecRtaWpt(int32_t lOp, void* v) { return OnPlan<planner::RtaWpt, 1>(lOp, v); }
int32_t OnRtaTime(int32_t lOp, void* v) { return OnPlan<planner::RtaTime, 0>(lOp, v); }
int32_t OnSecRtaTime(int32_t lOp, void* v) { return OnPlan<planner::RtaTime, 1>(lOp, v); }
int32_t OnRtaTakeOffTime(int32_t lOp, void* v) { return OnPlan<planner::RtaTakeOffTime, 0>(lOp, v); }
int32_t OnSecRtaTakeOffTime(int32_t lOp, void* v) { return OnPlan<planner::RtaTakeOffTime, 1>(lOp, v); }
