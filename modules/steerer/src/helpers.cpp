// Helpers of every step: messages and page refreshes on both MCDUs, the mode
// setter with its box byte and time word, the box ageing across UTC midnight,
// degree trigonometry (STEERER works in degrees) and bounded formatting.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "steerer/core.h"
#include "px/clock.h"
#include "px/fastmath.h"

namespace steerer {
namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kRad = kPi / 180.0;
constexpr int32_t kSecondsPerDay = 86400;
constexpr int32_t kBoxSeconds = 10;  // a new mode is framed this long
constexpr int32_t kQueueMode = 2;

int32_t SecOfDay(const Steerer& st) { return st.pHost ? st.pHost->lSecOfDay : 0; }
}  // namespace

void PostMessage(Steerer& st, int32_t lColour, int32_t lNumber, const char* szText) {
  for (int32_t i = 0; i < 1 + st.lMcdu2Present; ++i) {
    SMcdu* m = st.links.pMcdu[i];
    if (m && m->AffMessageTexte) m->AffMessageTexte(kQueueMode, lColour, lNumber, szText, 1);
  }
}

void RemoveMessage(Steerer& st, int32_t lNumber, const char* szText) {
  for (int32_t i = 0; i < 1 + st.lMcdu2Present; ++i) {
    SMcdu* m = st.links.pMcdu[i];
    if (m && m->EffMessage) m->EffMessage(lNumber, szText, 1);
  }
}

void MajPerf(Steerer& st) {
  for (int32_t i = 0; i < 1 + st.lMcdu2Present; ++i) {
    SMcdu* m = st.links.pMcdu[i];
    if (m && m->MajPerf) m->MajPerf();
  }
}

void MajCurPage(Steerer& st, int32_t lPage) {
  for (int32_t i = 0; i < 1 + st.lMcdu2Present; ++i) {
    SMcdu* m = st.links.pMcdu[i];
    if (m && m->MajCurPage) m->MajCurPage(lPage);
  }
}

int32_t ElapsedSecOfDay(int32_t lNow, int32_t lThen) {
  // Wide: a time word restored from a file may lie anywhere in its range.
  const int64_t d = (static_cast<int64_t>(lNow) - lThen) % kSecondsPerDay;
  return static_cast<int32_t>(d < 0 ? d + kSecondsPerDay : d);
}

int32_t PromptClock() { return static_cast<int32_t>(px::TickMs() / 100u); }

void SetMode(const Steerer& st, uint8_t& cCode, uint8_t& cBox, int32_t& lTime, uint8_t cNew) {
  if (cCode == cNew) return;
  cCode = cNew;
  cBox = 1;
  lTime = SecOfDay(st);
}

void AgeBox(const Steerer& st, uint8_t& cBox, int32_t lTime) {
  if (cBox && ElapsedSecOfDay(SecOfDay(st), lTime) > kBoxSeconds) cBox = 0;
}

// The platform's trigonometry: the library's saves and restores the
// rounding mode at every call, and guidance asks it many times a cycle.
double SinDeg(double deg) { return px::Sin(deg * kRad); }
double CosDeg(double deg) { return px::Cos(deg * kRad); }
double TanDeg(double deg) { return px::Tan(deg * kRad); }
double AtanDeg(double x) { return px::Atan2(x, 1.0) / kRad; }
double Atan2Deg(double y, double x) { return px::Atan2(y, x) / kRad; }

// snprintf cuts to the member and terminates it.
void FormatLong(char* field, size_t size, const char* format, int32_t value) {
  if (size) std::snprintf(field, size, format, value);
}
void FormatDouble(char* field, size_t size, const char* format, double value) {
  if (size) std::snprintf(field, size, format, value);
}

}  // namespace steerer
