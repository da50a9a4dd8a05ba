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
