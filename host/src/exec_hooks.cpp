// Cycle hooks and the timer, port and sound services.
#include "internal.h"

namespace fmgsrun {

void ResetTimers() {}
void UpdateTimers() {}
void FlushAllPorts() {}

}  // namespace fmgsrun

extern "C" {

// Not available in this build: every call fails.
int32_t Fmgs00ExeTimer(int32_t, int32_t, int32_t, int32_t, FmgsTimerFn) { return -1; }
int32_t Fmgs00IniPort(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                      int32_t) {
  return ERR_PORT_UNDEFINED;
}
int32_t Fmgs00LecEcrPort(int32_t, int32_t, void*, int32_t, uint32_t*, int32_t) {
  return ERR_PORT_UNDEFINED;
}
int32_t Fmgs00PlayMessage(const char*) { return ERR_SOUND; }
int32_t Fmgs00InitMCI(void) { return ERR_SOUND_INIT; }
int32_t Fmgs00StopMessage(void) { return ERR_SOUND; }

}  // extern "C"
