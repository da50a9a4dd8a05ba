// SSteerer, STEERER's shared record, of the edition being built.
#pragma once
#ifdef FMGS_EDITION_A320
#include "records/steerer_a320.h"
#else
#include "records/steerer_a330.h"
#endif

// The managed-guidance word the predictions test: STEERER's lVertManaged,
// 2 while the vertical guidance is managed, 0 when not.
inline int32_t SteererLatArm(const SSteerer& s) { return s.lVertManaged; }

// Flight phases of lPhase.
enum SteererPhase : int32_t {
  PHASE_DONE = 1, PHASE_PREFLIGHT, PHASE_TAKE_OFF, PHASE_CLIMB, PHASE_CRUISE,
  PHASE_DESCENT, PHASE_APPROACH, PHASE_GO_AROUND
};
// lSpdMode and lVertManaged: managed.
inline constexpr int32_t kSteererManaged = 2;
// Vertical modes (cVertMode) in which the measured vertical speed and climb
// gradient are not used (A320 numbering 10..14).
#ifdef FMGS_EDITION_A320
inline bool SteererVertModeIgnoresMeasured(uint8_t c) { return c >= 10 && c <= 14; }
#else
inline bool SteererVertModeIgnoresMeasured(uint8_t c) { return c >= 8 && c <= 13; }
#endif
