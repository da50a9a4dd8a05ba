// ALTERNATE (page 98): the alternates of the primary plan's destination from
// PLANNER's list, the choice into the temporary plan, ERASE / INSERT; SEC
// ALTERNATE (101): the secondary plan's list, the choice straight into that
// plan. Both pages run one set of routines with the plan as a parameter.
#pragma once
#include "mcdu/catalog.h"

namespace mcdu {

void FillAltn(const Catalog& cat);

}  // namespace mcdu
