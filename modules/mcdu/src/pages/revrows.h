// The field table of a revision page built by its family (HOLD, VERT REV,
// ALTERNATE, FIX INFO): one row a page field, naming where it is drawn, the
// page procedure an entry runs and the data field it shows, which is a
// PLANNER descriptor, one of the MCDU's own fields, this side's DATABASE
// waypoint-entry descriptor or a display field the family keeps itself.
//
//   constexpr RevRow kRows[] = {{3, 1, 1, MCDU_CYAN, 0, "@@@\x17", kRevPlanner, PF_HoldInbCrs}, ...};
//   BindRevRows(PAGE_HOLD, kRows, cat, nullptr);
#pragma once
#include <cstdint>
#include <span>

#include "mcdu/catalog.h"
#include "mcdu/core.h"

namespace mcdu {

enum RevOwner : int32_t {
  kRevPlanner,   // lId: PlannerField
  kRevText,      // lId: McduTextField
  kRevPrompt,    // lId: McduPromptField
  kRevList,      // lId: McduListField
  kRevArrow,     // lId: McduArrowField
  kRevValue,     // lId: McduValueField V<n>
  kRevWptEntry,  // lId: this side's DATABASE waypoint-entry descriptor
  kRevOwn,       // lId: index into the family's own display fields
  kRevNone,      // a hidden field with no descriptor
};

struct RevRow {
  int32_t lLine, lCol, lFont, lColour, lProc;  // lProc -1: none
  const char* szMask;
  RevOwner eOwner;
  int32_t lId;
};

// Binds the rows to page lPage as fields 0..n-1; PLANNER's and DATABASE's
// rows stay unbound while their module is absent.
inline void BindRevRows(int32_t lPage, std::span<const RevRow> rows, const Catalog& cat, DataField* pOwn) {
  McduState& s = State();
  for (int32_t k = 0; k < static_cast<int32_t>(rows.size()); ++k) {
    const RevRow& r = rows[k];
    DataField* df = nullptr;
    switch (r.eOwner) {
      case kRevPlanner: df = cat.pPlanner ? &cat.pPlanner->Fields.df[r.lId] : nullptr; break;
      case kRevText: df = &s.Own.Text[r.lId]; break;
      case kRevPrompt: df = &s.Own.Prompt[r.lId]; break;
      case kRevList: df = &s.Own.List[r.lId]; break;
      case kRevArrow: df = &s.Own.Arrow[r.lId]; break;
      case kRevValue: df = &s.Own.Value[r.lId]; break;
      case kRevWptEntry: df = cat.pDatabase ? OwnSide(cat.pDatabase->dfWptEntry, r.lId, cat.lSide) : nullptr; break;
      case kRevOwn: df = pOwn ? &pOwn[r.lId] : nullptr; break;
      case kRevNone: break;
    }
    SetPageField(lPage, k, r.lFont, r.lCol, r.lLine, r.lColour, r.lProc, r.szMask, df);
  }
}

}  // namespace mcdu
