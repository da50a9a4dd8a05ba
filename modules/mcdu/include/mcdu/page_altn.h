// ALTERNATE (page 98): the alternates of the primary plan's destination from
// PLANNER's list, the choice into the temporary plan, ERASE / INSERT. The
// handlers take the plan's list service so that SEC ALTERNATE binds them.
#pragma once
#include "mcdu/catalog.h"

namespace mcdu {

void FillAltn(const Catalog& cat);

}  // namespace mcdu
