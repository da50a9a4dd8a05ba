// The company-route lists in the catalogue: ROUTE SELECTION (63, from INIT A)
// and the alternate's route list (100).
#pragma once
#include "mcdu/catalog.h"

namespace mcdu {

void FillRteSelA(const Catalog& cat);
void FillRteSelB(const Catalog& cat);

}  // namespace mcdu
