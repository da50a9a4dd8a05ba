// FUEL PRED (page 6) in the catalogue: fields bound to PLANNER's descriptors
// and the MCDU's texts, and keys.
#pragma once
#include "mcdu/catalog.h"

namespace mcdu {

void FillFuelPred(const Catalog& cat);

}  // namespace mcdu
