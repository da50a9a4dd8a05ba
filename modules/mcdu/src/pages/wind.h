// The wind pages in the catalogue: HISTORY WIND (2), CLIMB WIND (99),
// CRUISE WIND (103) and DESCENT WIND (10). Their handlers, and the SEC
// twins of CLIMB, CRUISE and DESCENT WIND, are one set of routines that
// take the plan they work on.
#pragma once
#include "mcdu/catalog.h"

namespace mcdu {

void FillHistWind(const Catalog& cat);
void FillClbWind(const Catalog& cat);
void FillCrzWind(const Catalog& cat);
void FillDesWind(const Catalog& cat);

}  // namespace mcdu
