// The field, key and procedure tables of the flight-plan pages, and the one
// routine that binds them: a row may stand for a run of fields (the nine
// list lines, the twelve hidden fields of the waypoint-entry group).
#pragma once
#include <cstdint>
#include <span>

#include "mcdu/catalog.h"

namespace mcdu {

enum FplnOwner : int32_t {
  kOwnPlanner,      // PLANNER descriptor lId
  kOwnPlannerSide,  // PLANNER descriptor lId on MCDU 1, its twin lId + 2 on MCDU 2
  kOwnText,         // McduTextField lId
  kOwnPrompt,       // McduPromptField lId
  kOwnArrow,        // McduArrowField lId
  kOwnLists,        // lId list lines from McduListField 0, one a line from lLine
  kOwnWptGroup,     // DATABASE's twelve own-side waypoint-entry fields (lId 12)
  kOwnValue,        // McduValueField lId
};

// The flight number above the plan pages: the A320 table calls it the
// F-PLN title.
#ifdef FMGS_EDITION_A320
inline constexpr int32_t kPfFplnFltNbr = PF_FplnATitle;
#else
inline constexpr int32_t kPfFplnFltNbr = PF_FplnFltNbr;
#endif

struct FplnFieldRow {
  int32_t lLine, lCol, lFont, lColour, lProc;
  const char* szMask;
  FplnOwner eOwner;
  int32_t lId;
};
struct McduLskRow {
  int32_t lSlot, lType, lValue;
};
struct McduProcRow {
  PageFn pf;
  int32_t lValue;
};
struct StaticPageLine {
  int32_t lLine;
  const char* szText;
  const char* szAttr;
  const char* szGlyphs;
};

// Static lines, fields (in order, runs expanded), keys and procedures of page
// lPage. The waypoint-entry group runs procedure lProc after an entry on its
// ident, longitude, distance and last-bearing members.
void BindFplnPage(int32_t lPage, std::span<const StaticPageLine> lines, std::span<const FplnFieldRow> fields,
                  std::span<const McduLskRow> keys, std::span<const McduProcRow> procs, const Catalog& cat);

// Title lines the plan pages share.
inline constexpr const char* kSpdAltTitle =
    "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7spd/alt\xB7\xB7\xB7";
inline constexpr const char* kSpdAltAttr =
    "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "bbbbbbb\xB7\xB7\xB7";
inline constexpr const char* kEfobWindTitle =
    "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "efob\xB7\xB7\xB7\xB7t\xB7wind\xB7";
inline constexpr const char* kEfobWindAttr =
    "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "bbbb\xB7\xB7\xB7\xB7" "b\xB7" "bbbb\xB7";
inline constexpr const char* kDestTitle =
    "\xB7" "dest\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "dist\xB7\xB7" "efob";
inline constexpr const char* kDestAttr =
    "\xB7" "bbbb\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "bbbb\xB7\xB7" "bbbb";
inline constexpr const char* kBothArrows =
    "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7__";
inline constexpr const char* kBothArrowsAttr =
    "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "BB";

}  // namespace mcdu
