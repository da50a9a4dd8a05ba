// The MODELAV record of the edition being built, and the aircraft state codes.
#pragma once
#include <cstdint>

// Values of lAcState, as STEERER tests them: 0 or below on the ground, above
// 0 rolling for take-off, above 5 airborne.
enum : int32_t {
  MODELAV_STATE_GROUND = 0,     // on the ground (before or after a flight)
  MODELAV_STATE_TAKEOFF = 1,    // take-off roll (1 to 5)
  MODELAV_STATE_AIRBORNE = 6
};

#ifdef FMGS_EDITION_A320
#include "records/modelav_a320.h"
#else
#include "records/modelav_a330.h"
#endif
