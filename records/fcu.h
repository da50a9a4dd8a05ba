// SFcu, the FCU's shared record, of the edition being built.
#pragma once
#ifdef FMGS_EDITION_A320
#include "records/fcu_a320.h"
#else
#include "records/fcu_a330.h"
#endif
