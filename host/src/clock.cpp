// The cycle clock: measured cycle time, its statistics, whole seconds and UTC,
// written into the host record's clock members.
#include <limits>

#include "clock.h"
#include "internal.h"
#include "px/clock.h"

namespace fmgsrun {

namespace {

// Longest cycle time handed to the modules, in seconds.
constexpr double kMaxDt = 0.5;

// dDtMin waits for the first counted cycle: the host zeroes the record, and
// a minimum starting at 0 would never move.
bool g_minSeeded = false;

void ReadUtc(HostRecord& h) {
  px::SystemTime t = px::UtcNow();
  h.stUtc = HostSystemTime{t.wYear, t.wMonth, t.wDayOfWeek, t.wDay,
                           t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
  h.lSecOfDay = (static_cast<int32_t>(t.wHour) * 60 + t.wMinute) * 60 + t.wSecond;
}

}  // namespace

void ClockStart() {
  g_minSeeded = false;
  if (!g_host) return;
  ReadUtc(*g_host);
  uint32_t tick = px::TickMs();
  g_host->lLastTick = tick;
  g_host->lSeconds = static_cast<int32_t>(tick / 1000u);
}

int32_t ClockUpdate() {
  if (!g_host) return 0;
  HostRecord& h = *g_host;
  const int32_t previous = h.lSeconds;
  ReadUtc(h);

  // Unsigned subtraction gives the elapsed milliseconds across the wrap too.
  const uint32_t tick = px::TickMs();
  const uint32_t elapsed = tick - h.lLastTick;
  h.dDt = elapsed * 0.001;
  int32_t seconds;
  if (tick >= h.lLastTick)
    seconds = static_cast<int32_t>(tick / 1000u) - previous;
  else
    seconds = static_cast<int32_t>(elapsed / 1000u);
  if (seconds < 0) seconds = 0;  // lSeconds rewritten behind our back
  h.lSeconds = static_cast<int32_t>(tick / 1000u);
  h.lLastTick = tick;

  // Statistics of the measured time, before the clamp and the factor.
  if (h.lDtCount == -1) {
    h.dDtSum = 0.0;
    h.lDtCount = 0;
  } else {
    h.dDtSum += h.dDt;
    if (h.lDtCount < std::numeric_limits<int32_t>::max()) ++h.lDtCount;
    if (!g_minSeeded) {
      h.dDtMin = h.dDt;
      g_minSeeded = true;
    }
    if (h.dDt > h.dDtMax) h.dDtMax = h.dDt;
    if (h.dDt < h.dDtMin) h.dDtMin = h.dDt;
  }

  if (h.dDt > kMaxDt) h.dDt = kMaxDt;
  h.dDt *= h.dTimeFactor;
  return seconds;
}

}  // namespace fmgsrun
