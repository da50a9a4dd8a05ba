// SRadioNav, RADIONAV's shared record, of the edition being built.
#pragma once
#ifdef FMGS_EDITION_A320
#include "records/radionav_a320.h"
#else
#include "records/radionav_a330.h"
#endif
