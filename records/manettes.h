// SManettes, the thrust levers' shared record, of the edition being built.
#pragma once
#ifdef FMGS_EDITION_A320
#include "records/manettes_a320.h"
#else
#include "records/manettes_a330.h"
#endif
