// SPlanner, FPLN, EleFpln, DataField and FlightServices of the edition being
// built. The A320 layouts go in planner_a320.h beside the A330/A340 ones.
#pragma once
#ifdef FMGS_EDITION_A320
#include "records/planner_a320.h"
#else
#include "records/planner_a330.h"
#endif
