// The one source of time: a millisecond tick that wraps at 32 bits and the
// UTC date and time. Tests replace the source to script time.
#pragma once
#include <cstdint>

#include "px/export.h"

namespace px {

// Same fields as the Windows system-time record.
struct SystemTime {
  uint16_t wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual uint32_t TickMs() = 0;
  virtual SystemTime Utc() = 0;
};

// Milliseconds of CLOCK_MONOTONIC cut to 32 bits, or the replacement's.
PX_API uint32_t TickMs();
PX_API SystemTime UtcNow();
// The source's UTC moment as local time (the TZ rules of the process).
PX_API SystemTime LocalNow();

// Replaces the source for the whole process; null restores the system clock.
PX_API void SetClockSource(ClockSource* source);

// A source that tests drive by hand.
class PX_API ManualClock : public ClockSource {
 public:
  uint32_t tick = 0;
  SystemTime utc{2026, 1, 4, 1, 0, 0, 0, 0};
  uint32_t TickMs() override { return tick; }
  SystemTime Utc() override { return utc; }
  void Advance(uint32_t ms) { tick += ms; }
};

}  // namespace px
