// The field and key tables of a page built in code: a field row binds page
// field k to a PLANNER descriptor or to one of the MCDU's own text fields; a
// key row sets one line-select action.
#pragma once
#include <cstdint>
#include <span>

namespace mcdu {

struct Catalog;

enum RowOwner : int32_t { kRowPlanner, kRowText };

struct FieldRow {
  int32_t lLine, lCol, lFont, lColour;
  const char* szMask;
  RowOwner eOwner;
  int32_t lId;  // PlannerField, or the index of the MCDU's own text field
};

struct KeyRow {
  int32_t lSlot, lType, lValue;
};

// Binds the rows to page lPage in order; PLANNER's rows stay unbound while
// PLANNER is absent.
void BindPageRows(int32_t lPage, std::span<const FieldRow> fields, std::span<const KeyRow> keys,
                  const Catalog& cat);

}  // namespace mcdu
