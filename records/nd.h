// SNd, ND's shared record, of the edition being built.
#pragma once
#ifdef FMGS_EDITION_A320
#include "records/nd_a320.h"
#else
#include "records/nd_a330.h"
#endif
