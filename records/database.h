// SDatabase, DATABASE's shared record, of the edition being built.
#pragma once
#ifdef FMGS_EDITION_A320
#include "records/database_a320.h"
#else
#include "records/database_a330.h"
#endif
