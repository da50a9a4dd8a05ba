// INIT A (page 0): its fields, keys and procedures in the catalogue, and
// what its handlers share with the other INIT pages.
#pragma once
#include "mcdu/catalog.h"

namespace mcdu {

// Static lines, fields bound to PLANNER's primary-plan descriptors, keys and
// procedures of INIT A (the next-page prompt per the FMGS load).
void FillInitA(const Catalog& cat);
// Either engine word of MANETTES at 1.
bool EngineRunning(const McduState& s);

}  // namespace mcdu
