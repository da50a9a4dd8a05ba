/*
 * Registers one page's tables: text lines first, then fields, then keys and procedures. A table
 * row can stand for several fields, so field numbers come from a running count and not from the
 * row's place in the table. Fields point into the module state, PLANNER or DATABASE; where PLANNER
 * or DATABASE is absent the field is still bound, with a null descriptor, so the numbering does
 * not shift.
 */
#include "pages/fpln_fields.h"

#include "mcdu/core.h"

namespace mcdu {

namespace {
// Members of the waypoint-entry group after which the page procedure runs:
// the ident, the longitude, the distance of place/bearing/distance, the
// second bearing of place-bearing/place-bearing, the distance of place/distance.
constexpr bool kGroupProc[12] = {true, false, true, false, false, true, false, false, false, true, false, true};
}  // namespace

void BindFplnPage(int32_t lPage, std::span<const StaticPageLine> lines, std::span<const FplnFieldRow> fields,
                  std::span<const McduLskRow> keys, std::span<const McduProcRow> procs, const Catalog& cat) {
  McduState& s = State();
  for (const StaticPageLine& l : lines) SetPageLine(lPage, l.lLine, l.szText, l.szAttr, l.szGlyphs);
  // Counts expanded fields, not rows: after a first row of nine list lines, numbered 0 to 8, the
  // next row's field is number 9.
  int32_t k = 0;
  for (const FplnFieldRow& f : fields) {
    switch (f.eOwner) {
      case kOwnLists:
        for (int32_t n = 0; n < f.lId && n < OwnFields::kLists; ++n)
          SetPageField(lPage, k++, f.lFont, f.lCol, f.lLine + n, f.lColour, f.lProc, f.szMask, &s.Own.List[n]);
        break;
      case kOwnWptGroup:
        for (int32_t n = 0; n < f.lId && n < 12; ++n) {
          DataField* df = cat.pDatabase ? OwnSide(cat.pDatabase->dfWptEntry, n, cat.lSide) : nullptr;
          SetPageField(lPage, k++, 0, 0, 0, 0, kGroupProc[n] ? f.lProc : -1, "", df);
        }
        break;
      default: {
        DataField* df = nullptr;
        switch (f.eOwner) {
          case kOwnPlanner: df = cat.pPlanner ? &cat.pPlanner->Fields.df[f.lId] : nullptr; break;
          // The second MCDU's descriptor lies two further on: lId 4 becomes 6 on side 1.
          case kOwnPlannerSide: df = cat.pPlanner ? &cat.pPlanner->Fields.df[f.lId + 2 * cat.lSide] : nullptr; break;
          case kOwnText: df = &s.Own.Text[f.lId]; break;
          case kOwnPrompt: df = &s.Own.Prompt[f.lId]; break;
          case kOwnArrow: df = &s.Own.Arrow[f.lId]; break;
          case kOwnValue: df = &s.Own.Value[f.lId]; break;
          default: break;
        }
        SetPageField(lPage, k++, f.lFont, f.lCol, f.lLine, f.lColour, f.lProc, f.szMask, df);
        break;
      }
    }
  }
  for (const McduLskRow& r : keys) SetLskAction(lPage, r.lSlot, r.lType, r.lValue);
  for (int32_t n = 0; n < static_cast<int32_t>(procs.size()); ++n) SetPageProc(lPage, n, procs[n].lValue, procs[n].pf);
}

}  // namespace mcdu
