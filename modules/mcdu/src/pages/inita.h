// INIT A (page 0): its fields, keys and procedures in the catalogue, and
// what its handlers share with the other INIT pages.
#pragma once
#include "mcdu/catalog.h"

namespace mcdu {

// Static lines, fields bound to PLANNER's primary-plan descriptors, keys and
// procedures of INIT A (the next-page prompt per the FMGS load).
void FillInitA(const Catalog& cat);
// The IRS may be aligned (ALIGN IRS offered and asked for): the flight
// phase is preflight or before.
bool IrsAlignable(const McduState& s);
// Either engine word of MANETTES at 1.
bool EngineRunning(const McduState& s);

}  // namespace mcdu
