// HOLD (page 75): the hold at the revised element of the primary plan, seen
// through the temporary plan while a change waits; SEC HOLD (91): the same on
// the secondary plan, changed in place. PLANNER sets the hold up and edits
// it; the pages build the title, REVERT TO, ERASE / INSERT and the last-exit
// line. Both pages run one set of routines with the plan as a parameter.
#pragma once
#include "mcdu/catalog.h"

namespace mcdu {

// Static fields, keys and procedure of HOLD.
void FillHold(const Catalog& cat);

// Which plan a hold page revises: the primary one (through the temporary
// plan when one exists) or the secondary one in place.
enum HoldPlan : int32_t { kHoldPrimary, kHoldSecondary };
// Title, REVERT TO, ERASE / INSERT and last-exit fields of the hold at
// iNoWpt; lRevWptId := the hold element's id.
void InitTitreHoldOn(McduState& s, SPlanner& pl, HoldPlan plan);
int32_t InitTitreHold(int32_t);
int32_t InitTitreSecHold(int32_t);

}  // namespace mcdu
