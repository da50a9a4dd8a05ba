// FPLN, A330/A340 layout: one flight plan (primary, secondary or temporary).
// The state file writes it field by field, so members are grouped by page or
// concern; the group order is the order in which the state file writes them.
// Units: weights and fuel in tonnes, altitudes in ft, speeds in kt, times in
// minutes of the day, distances in NM, positions in minutes of arc.
#pragma once
#include <cstdint>

#include "records/database_types.h"
#include "records/planner_common.h"
#include "records/planner_element_a330.h"
#include "records/planner_traits.h"

struct FPLN {
#include "records/planner_fpln_members.h"  // the members both editions share
};

// A back-up plan (NAV B/UP), one per MCDU side.
struct BackUpFpln {
  int32_t lNbL;
  EleFpln* L[planner_traits::kBackUpSlots];
  char szIdent[5];
  char szIcao[3];
  double dValue[4];        // dValue[2] is the total distance
};

