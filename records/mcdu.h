// SMcdu, the MCDU's shared record (one per MCDU instance), for the edition
// being built.
#pragma once
#ifdef FMGS_EDITION_A320
#include "records/mcdu_a320.h"
#else
#include "records/mcdu_a330.h"
#endif
