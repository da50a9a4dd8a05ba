// Clock, timer and port internals shared by their source files.
#pragma once
#include <cstdint>

namespace fmgsrun {

// First clock reading, taken at Fmgs00Init 1001 so that the first cycle
// measures the time since the start rather than the machine's uptime.
void ClockStart();
// Clock update: rewrites the clock members of the host record and answers the
// whole seconds elapsed since the previous update.
int32_t ClockUpdate();

// Timer table: emptied at Fmgs00Init 1001, advanced at each Fmgs00Exec 1002.
void ClearTimerTable();
void MajTimer();

// Pushes the queued output of every port (at most one write of 4096 bytes
// per port).
void PortFlushAll();

}  // namespace fmgsrun
