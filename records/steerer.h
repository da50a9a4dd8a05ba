// SSteerer, STEERER's shared record, of the edition being built.
#pragma once
#ifdef FMGS_EDITION_A320
#include "records/steerer_a320.h"
#else
#include "records/steerer_a330.h"
#endif
