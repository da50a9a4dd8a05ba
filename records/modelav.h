// The MODELAV record of the edition being built, and the aircraft state codes.
#pragma once
#include <cstdint>

// Values of lAcState.
enum : int32_t {
  MODELAV_STATE_PARKED = 0,     // on the ground, engines off
  MODELAV_STATE_GROUND = 1,     // on the ground, engines running
  MODELAV_STATE_TAKEOFF = 2,    // take-off roll
  MODELAV_STATE_AIRBORNE = 3,
  MODELAV_STATE_LANDED = 4,     // on the ground after a flight, engines running
  MODELAV_STATE_SHUTDOWN = 6    // engines shut down after the flight
};

#ifdef FMGS_EDITION_A320
#include "records/modelav_a320.h"
#else
#include "records/modelav_a330.h"
#endif
