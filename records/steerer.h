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
// cSpdMsg: the speed message standing on the MCDUs, or the drag indication
// (A330/A340 numbering).
enum SteererSpdMsg : uint8_t {
  SPDMSG_NONE = 0,
  SPDMSG_CHECK_APPR = 3,  // "CHECK APPR SELECTION"
  SPDMSG_AUTO = 4,        // "SET SPEED AUTO"
  SPDMSG_GREEN_DOT = 5,   // "SET GREEN DOT SPEED"
  SPDMSG_HOLD = 6,        // "SET HOLD SPEED"
  SPDMSG_DECELERATE = 7,  // "DECELERATE"
  SPDMSG_MORE_DRAG = 8,   // more drag wanted (no message)
  SPDMSG_SPD_BRAKES = 9   // speed brakes out without need (no message)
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
