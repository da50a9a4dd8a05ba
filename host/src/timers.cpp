// The table of 100 second-counting timers shared by the modules.
#include <limits>

#include "clock.h"
#include "internal.h"

namespace fmgsrun {

namespace {

constexpr int32_t kTimerCount = 100;
constexpr int32_t kFree = 0;
constexpr int32_t kUp = 1;
constexpr int32_t kDown = 2;

struct TimerEntry {
  int32_t lEtat = kFree;
  int32_t lValue = 0;
  int32_t lPeriod = 0;
  FmgsTimerFn pfnCallback = nullptr;
  uint32_t serial = 0;  // which creation this entry holds
};

TimerEntry g_table[kTimerCount];
int32_t g_inUse = 0;  // one more than the highest entry in use
uint32_t g_serial = 0;  // counts creations

bool ValidIndex(int32_t index) { return index >= 0 && index < kTimerCount; }

int32_t Clamp(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

void Free(TimerEntry& e) { e = TimerEntry{}; }

void Call(FmgsTimerFn fn) {
  if (fn) fn(0);
}

// One more than the highest entry in use; a callback may have created or
// freed entries while the table was being updated.
int32_t CountInUse() {
  for (int32_t i = kTimerCount; i > 0; --i)
    if (g_table[i - 1].lEtat != kFree) return i;
  return 0;
}

}  // namespace

void ClearTimerTable() {
  for (TimerEntry& e : g_table) Free(e);
  g_inUse = 0;
}

void MajTimer() {
  const int32_t s = ClockUpdate();
  if (s == 0 || g_inUse == 0) return;
  // Timers that callbacks create during this update start counting at the next.
  uint32_t serials[kTimerCount];
  const int32_t count = g_inUse < kTimerCount ? g_inUse : kTimerCount;
  for (int32_t i = 0; i < count; ++i) serials[i] = g_table[i].serial;
  for (int32_t i = 0; i < count; ++i) {
    TimerEntry& e = g_table[i];
    if (e.lEtat == kFree || e.serial != serials[i]) continue;
    const int32_t previous = e.lValue;
    const int32_t period = e.lPeriod;
    const FmgsTimerFn callback = e.pfnCallback;
    int32_t value;
    bool ended = false;
    if (e.lEtat == kUp) {
      value = Clamp(static_cast<int64_t>(previous) + s);
    } else if (e.lEtat == kDown) {
      value = Clamp(static_cast<int64_t>(previous) - s);
      if (value <= 0) {
        ended = true;
        value = 0;
      }
    } else {
      Fmgs00DebugSend(fmgs::kModFmgsrun, "MajTimer with TabTimer[ iI ].lEtat = %d", e.lEtat);
      Free(e);
      continue;
    }
    // The entry is settled before any callback runs, so a callback that
    // frees it or creates a timer in its place keeps what it did.
    if (ended)
      Free(e);
    else
      e.lValue = value;
    const bool periodic =
        period > 0 && (static_cast<int64_t>(previous % period) + s > period || value % period == 0);
    if (ended) Call(callback);
    if (periodic) Call(callback);
  }
  g_inUse = CountInUse();
}

}  // namespace fmgsrun

using namespace fmgsrun;

extern "C" int32_t Fmgs00ExeTimer(int32_t code, int32_t kindOrIndex, int32_t start,
                                  int32_t period, FmgsTimerFn callback) {
  switch (code) {
    case TIMER_CREATE: {
      int32_t state;
      if (kindOrIndex == TIMER_DOWN)
        state = kDown;
      else if (kindOrIndex == TIMER_UP)
        state = kUp;
      else
        return -1;
      for (int32_t i = 0; i < kTimerCount; ++i) {
        TimerEntry& e = g_table[i];
        if (e.lEtat != kFree) continue;
        e.lEtat = state;
        e.lValue = start;
        e.lPeriod = period;
        e.pfnCallback = callback;
        e.serial = ++g_serial;
        if (g_inUse < i + 1) g_inUse = i + 1;
        return i;
      }
      return -1;
    }
    case TIMER_ADVANCE: {
      if (!ValidIndex(kindOrIndex)) return -1;
      const int32_t s = ClockUpdate();
      TimerEntry& e = g_table[kindOrIndex];
      if (e.lEtat == kUp) {
        e.lValue = Clamp(static_cast<int64_t>(e.lValue) + s);
        return e.lValue;
      }
      if (e.lEtat == kDown) {
        e.lValue = Clamp(static_cast<int64_t>(e.lValue) - s);
        if (e.lValue > 0) return e.lValue;
        Free(e);
        return 0;
      }
      return -1;
    }
    case TIMER_READ:
      if (!ValidIndex(kindOrIndex) || g_table[kindOrIndex].lEtat == kFree) return -1;
      return g_table[kindOrIndex].lValue;
    case TIMER_FREE:
      if (ValidIndex(kindOrIndex)) Free(g_table[kindOrIndex]);
      return -1;
    default:
      return -1;
  }
}
