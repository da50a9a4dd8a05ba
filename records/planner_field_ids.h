// The field ids and field groups of PLANNER's data-field table, made from the
// edition's table (PLANNER_FIELDS and PLANNER_FIELD_GROUPS of
// records/planner_fields_a330.h or _a320.h, included before this header).
#pragma once
#include <cstdint>

// Field ids, one per descriptor, in the order of the descriptor area.
enum PlannerField : int32_t {
#define PX_FIELD_ID(id, plan, value, fmt, ent, st, h, twin, grp) PF_##id,
  PLANNER_FIELDS(PX_FIELD_ID)
#undef PX_FIELD_ID
  PF_COUNT,
  PF_NONE = -1
};

enum PlannerFieldGroup : int32_t {
#define PX_GROUP_ID(g) FG_##g,
  PLANNER_FIELD_GROUPS(PX_GROUP_ID)
#undef PX_GROUP_ID
  FG_COUNT
};
