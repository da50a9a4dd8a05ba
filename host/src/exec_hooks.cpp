// Hooks of Fmgs00Init and Fmgs00Exec into the clock, the timers and the ports.
#include "clock.h"
#include "internal.h"

namespace fmgsrun {

void ResetTimers() {
  ClearTimerTable();
  ClockStart();
}

void UpdateTimers() { MajTimer(); }

void FlushAllPorts() { PortFlushAll(); }

}  // namespace fmgsrun
