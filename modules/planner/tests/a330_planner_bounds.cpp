// The first and last member offsets of the A330/A340 PLANNER record, for the
// A320 tests of a neighbour built against the other edition's record. Only
// offsets leave this file: no code of the other edition's record is used.
#undef FMGS_EDITION_A320
#include <cstddef>

#include "records/planner.h"

namespace pxtest {
void A330PlannerBounds(size_t* pFirst, size_t* pLast) {
  *pFirst = offsetof(SPlanner, cFirst);
  *pLast = offsetof(SPlanner, cLast);
}
}  // namespace pxtest
