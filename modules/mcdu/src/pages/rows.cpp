/*
 * Turns a page's field and key tables into catalogue calls, with row order giving the field
 * numbers that key rows may refer to.
 */
#include "pages/rows.h"

#include "mcdu/catalog.h"
#include "mcdu/core.h"

namespace mcdu {

void BindPageRows(int32_t lPage, std::span<const FieldRow> fields, std::span<const KeyRow> keys,
                  const Catalog& cat) {
  McduState& s = State();
  for (int32_t k = 0; k < static_cast<int32_t>(fields.size()); ++k) {
    const FieldRow& f = fields[k];
    DataField* df = f.eOwner == kRowText ? &s.Own.Text[f.lId]
                                         : (cat.pPlanner ? &cat.pPlanner->Fields.df[f.lId] : nullptr);
    // FieldRow has no procedure column, so -1 is passed and entries run none.
    SetPageField(lPage, k, f.lFont, f.lCol, f.lLine, f.lColour, -1, f.szMask, df);
  }
  for (const KeyRow& k : keys) SetLskAction(lPage, k.lSlot, k.lType, k.lValue);
}

}  // namespace mcdu
