// A/C STATUS fields: the change code, the idle and performance factors, and
// the simulator's speed-up commands entered through the idle-factor field.
#include <charconv>
#include <cmath>
#include <cstring>

#include "planner/fields.h"
#include "planner/handlers.h"

namespace planner {
namespace {

namespace pt = planner_traits;

[[maybe_unused]] constexpr char kChgCodeArm[] = "ARM";
constexpr double kFactorDefault = 1.0;     // the PERF factor's
constexpr double kIdleMax = 10.0;       // either way
[[maybe_unused]] constexpr double kPerfMax = 9.9;        // either way
constexpr size_t kIdleCharsMax = 3;     // after the sign
constexpr double kSpeedUpMax = 41.0;    // exclusive, as 0
constexpr size_t kSpeedUpPrefixLen = 6;
constexpr const char* kSpeedUpPrefixes[] = {"SPDUP=", "SPDUP-", "SPDUP "};

// A number made of the whole text, read in the C locale whatever the process's.
bool WholeDouble(const char* s, double& v) {
  if (s[0] == '+') ++s;  // from_chars takes no '+'
  const char* end = s + std::strlen(s);
  if (s == end) return false;
  const auto r = std::from_chars(s, end, v);
  return r.ec == std::errc() && r.ptr == end && std::isfinite(v);
}

bool IsSpeedUp(const char* sz) {
  for (const char* p : kSpeedUpPrefixes)
    if (std::strncmp(sz, p, kSpeedUpPrefixLen) == 0) return true;
  return false;
}

int32_t SpeedUp(const char* szArg) {
  HostRecord* h = Ctx().pHost;
  if (std::strcmp(szArg, "ON") == 0 || std::strcmp(szArg, "OFF") == 0) {
    if (h) h->lSpeedUp = szArg[1] == 'N' ? 1 : 0;
  } else {
    double v = 0.0;
    if (!WholeDouble(szArg, v) || !(v > 0.0 && v < kSpeedUpMax)) return FIELD_OUT_OF_RANGE;
    if (h) h->dSpeedUp = v;
    if (!pt::kSpeedUpValueTells) return pt::kSpeedUpValueAnswer;
  }
  TellOtherMcdu(MCDU_EVENT_DATA_CHANGED);
  return pt::kIdleTakenAnswer;
}

// An optional sign, then at most three digits or points.
bool IdleForm(const char* sz) {
  const char* p = sz + ((sz[0] == '+' || sz[0] == '-') ? 1 : 0);
  const size_t n = std::strlen(p);
  if (n == 0 || n > kIdleCharsMax) return false;
  for (; *p; ++p)
    if (!((*p >= '0' && *p <= '9') || *p == '.')) return false;
  return true;
}

// The factor with one decimal in the C locale, whatever the process's,
// within the field's bytes: "%+.1f" where the edition prints the sign, else
// "%.1f".
template <size_t N>
void FormatFactor(char (&out)[N], double v) {
  char buf[32] = {};
  char* p = buf;
  if (std::signbit(v)) *p++ = '-';
  else if (pt::kIdleSigned) *p++ = '+';
  const auto r = std::to_chars(p, buf + sizeof buf - 1, std::fabs(v), std::chars_format::fixed, 1);
  *r.ptr = '\0';
  CopyField(out, buf);
}

}  // namespace
}  // namespace planner

#ifndef FMGS_EDITION_A320  // CHG CODE and PERF factor: A330/A340 fields
int32_t OnAcStatusChgCode(int32_t lOp, void* pValue) {
  using namespace planner;
  PlannerPageValues& pg = PrimaryContext().rec.Fields.Pages;
  DataField* df = PrimaryContext().rec.Fields.df;
  DataField& chg = df[PF_AcStatusChgCode];
  if (lOp == FIELD_OP_ENTER) {
    char sz[kEntryTextMax + 1];
    if (!EntryValue(pValue, chg.lFormat).Text(sz) || std::strcmp(sz, kChgCodeArm) != 0) return FIELD_NOT_ALLOWED;
    CopyField(pg.szChgCode, sz);
    chg.lEntered = 1;
    chg.lState = FIELD_VALUE;
    df[PF_AcStatusIdleFactor].lState = FIELD_CYAN;
    df[PF_AcStatusPerfFactor].lState = FIELD_VALUE;
  } else if (lOp == FIELD_OP_CLEAR && chg.lEntered == 1) {
    chg.lEntered = 0;
    chg.lState = FIELD_BRACKETS;
    df[PF_AcStatusIdleFactor].lState = FIELD_VALUE;
    df[PF_AcStatusPerfFactor].lState = FIELD_GREEN;
    CopyField(pg.szChgCode, "");
  } else {
    return FIELD_NOT_ALLOWED;
  }
  TellOtherMcdu(MCDU_EVENT_DATA_CHANGED);
  return FIELD_REDRAW;
}
#endif

int32_t OnAcStatusIdleFactor(int32_t lOp, void* pValue) {
  using namespace planner;
  PlannerPageValues& pg = PrimaryContext().rec.Fields.Pages;
  DataField* df = PrimaryContext().rec.Fields.df;
  DataField& idle = df[PF_AcStatusIdleFactor];
#ifdef FMGS_EDITION_A320
  DataField perfNone{};  // the A320 A/C STATUS has no PERF factor field
  DataField& perf = perfNone;
#else
  DataField& perf = df[PF_AcStatusPerfFactor];
#endif
  if (lOp == FIELD_OP_CLEAR) {
    if (idle.lEntered != 1 && perf.lEntered != 1) return FIELD_NOT_ALLOWED;
    FormatFactor(pg.szIdleFactor, pt::kIdleDefault);
    pg.dIdleFactorValue = pt::kIdleDefault;
    if (!pt::kA320) pg.dPerfFactor = kFactorDefault;  // the A320 has no PERF factor
    idle.lEntered = perf.lEntered = 0;
    TellOtherMcdu(MCDU_EVENT_DATA_CHANGED);
    return FIELD_REDRAW_NEXT;
  }
  if (lOp != FIELD_OP_ENTER) return FIELD_NOT_ALLOWED;
  char sz[kEntryTextMax + 1];
  if (!EntryValue(pValue, idle.lFormat).Text(sz)) return FIELD_FORMAT_ERROR;
  if (IsSpeedUp(sz)) return SpeedUp(sz + kSpeedUpPrefixLen);

  double v = 0.0;
  if (!IdleForm(sz) || !WholeDouble(sz, v)) return FIELD_FORMAT_ERROR;
  if (std::fabs(v) > kIdleMax) return FIELD_OUT_OF_RANGE;
  FormatFactor(pg.szIdleFactor, v);
  pg.dIdleFactorValue = v;
  idle.lEntered = 1;
  TellOtherMcdu(MCDU_EVENT_DATA_CHANGED);
  return pt::kIdleTakenAnswer;
}

#ifndef FMGS_EDITION_A320  // CHG CODE and PERF factor: A330/A340 fields
int32_t OnAcStatusPerfFactor(int32_t lOp, void* pValue) {
  using namespace planner;
  PlannerPageValues& pg = PrimaryContext().rec.Fields.Pages;
  DataField& perf = PrimaryContext().rec.Fields.df[PF_AcStatusPerfFactor];
  if (lOp != FIELD_OP_ENTER && lOp != FIELD_OP_CHECK) return FIELD_NOT_ALLOWED;
  double v = 0.0;
  const int32_t lRefusal =
      !EntryValue(pValue, perf.lFormat).Double(v) || !(std::fabs(v) <= kPerfMax) ? FIELD_FORMAT_ERROR : 0;
  // Tried alone before the IDLE factor of an IDLE/PERF entry is entered, so
  // that a refused PERF factor leaves the IDLE factor unchanged.
  if (lOp == FIELD_OP_CHECK) return PartTried(lRefusal);
  if (lRefusal) return lRefusal;
  pg.dPerfFactor = v;
  perf.lEntered = 1;
  TellOtherMcdu(MCDU_EVENT_DATA_CHANGED);
  return FIELD_REDRAW;
}
#endif
