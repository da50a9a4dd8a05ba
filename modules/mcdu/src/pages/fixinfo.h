// FIX INFO 1/2 and 2/2 (pages 118, 119): a reference fix of the primary plan,
// up to three radials and the abeam point, where the plan crosses them
// (time or UTC, distance to go, altitude) and the insertion of a crossing
// as a waypoint. The handlers take the reference fix (0 or 1).
#pragma once
#include "mcdu/catalog.h"

namespace mcdu {

void FillFixInfo1(const Catalog& cat);
void FillFixInfo2(const Catalog& cat);

}  // namespace mcdu
