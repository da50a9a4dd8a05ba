// The COMPUTE record of the edition being built.
#pragma once
#ifdef FMGS_EDITION_A320
#include "records/compute_a320.h"
#else
#include "records/compute_a330.h"
#endif
