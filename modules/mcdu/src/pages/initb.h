// INIT B (page 1) in the catalogue: static lines, fields bound to PLANNER's
// primary-plan descriptors and keys.
#pragma once
#include "mcdu/catalog.h"

namespace mcdu {

void FillInitB(const Catalog& cat);

}  // namespace mcdu
