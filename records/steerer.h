// SSteerer, STEERER's shared record, of the edition being built.
#pragma once
#ifdef FMGS_EDITION_A320
#include "records/steerer_a320.h"
#else
#include "records/steerer_a330.h"
#endif

// STEERER's managed lateral armed word is lLatManaged 1.
inline int32_t SteererLatArm(const SSteerer& s) { return s.lLatManaged == 1 ? 1 : 0; }
