// MCDU MENU (page 5), the blank page and the P/N pages (134 to 139), and the
// page rows the NAV B/UP pages share with them: static lines written with
// blanks for the empty cells, and fields bound to the MCDU's own fields,
// PLANNER's descriptors of this side or DATABASE's active reference.
//
//   {PAGE_MCDU_MENU, kCode, 4, InitMcduMenu, QuitMcduMenu, LskMcduMenu, ..., FillMenu<PAGE_MCDU_MENU>}
//   FillMenuPage(PAGE_PN_STATUS_3, ReadCatalog(State()));
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "mcdu/catalog.h"
#include "mcdu/core.h"

namespace mcdu {

// A static line: text and attributes of 24 columns; a blank of the text is
// an empty cell (the page's '·'), so the column keeps what it had.
struct OwnLine {
  int32_t lLine;  // 0..13
  const char* szText;
  const char* szAttr;
};

// Every line of a table has 24 text and 24 attribute columns.
template <size_t N>
constexpr bool LinesFit(const OwnLine (&lines)[N]) {
  for (const OwnLine& l : lines)
    if (std::char_traits<char>::length(l.szText) != kColumns || std::char_traits<char>::length(l.szAttr) != kColumns)
      return false;
  return true;
}

// Where a page field's descriptor is.
enum OwnSrc : int32_t {
  kOwnText, kOwnPrompt, kOwnArrow, kOwnList, kOwnValue,
  kOwnPlannerSide,  // PLANNER descriptor lId of side 1; side 2's stands kBupSideStride further
  kOwnDbActiveRef,  // DATABASE's reference text of the active database
};
// Columns: line, column, font, colour, procedure (-1 none), mask, source, id.
struct OwnRow {
  int32_t lLine, lCol, lFont, lColour, lProc;
  const char* szMask;
  OwnSrc eSrc;
  int32_t lId;
};
struct OwnKey {
  int32_t lSlot, lType, lValue;
};
struct OwnProc {
  PageFn pf;
  int32_t lValue;
};
struct OwnPage {
  int32_t lPage;
  std::span<const OwnLine> lines;
  std::span<const OwnRow> fields;
  std::span<const OwnKey> keys;
  std::span<const OwnProc> procs;
};

// Sets the page's static lines, fields, keys and procedures.
void FillOwnPage(const OwnPage& p, const Catalog& cat);

// Static lines, fields, keys and procedures of MCDU MENU and the P/N pages;
// a page without a row: nothing.
void FillMenuPage(int32_t lPage, const Catalog& cat);
template <int32_t kPage>
void FillMenu(const Catalog& cat) {
  FillMenuPage(kPage, cat);
}

// Leaves NAV B/UP: key state 1, the side's back-up plan cleared, the GPS
// PRIMARY message of the installation queued again.
void LeaveBackUp(McduState& s);

}  // namespace mcdu
