// The temporary-plan pages TMPY F-PLN A and B, the CLB / DES choice lines
// (page 104) and the OFFSET page: they show the plan lines for one decision
// and close it with ERASE / INSERT or CLB / DES.
#include <iterator>

#include "mcdu/catalog.h"
#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "pages/fpln.h"
#include "pages/fpln_fields.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

constexpr int32_t kCstrAltitude = 2;  // InsCrtFPLN kind: an altitude constraint

#define PX_DOTS6 "\xB7\xB7\xB7\xB7\xB7\xB7"  // six empty cells of a static line
// The literals are split before the A's because a hex escape takes in every hex digit that
// follows: unsplit, "\xB7A" would be read as one escape. The same goes for B, D and a in the
// strings below. The text and its attributes cover the same 24 cells, here 6 + 11 + 7.
constexpr StaticPageLine kTmpyLine12 = {12, "_ERASE\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7INSERT*",
                                        "AAAAAA\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "AAAAAAA", "\x92"};

// Fields 0..14 of pages 70, 71 and 104 (page 71 leaves field 2 unset).
constexpr FplnFieldRow kTmpyHead[] = {
    {1, 2, 1, MCDU_WHITE, -1, "FROM", kOwnPrompt, 0},
    {1, 12, 1, MCDU_WHITE, -1, "\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3", kOwnPlanner, kPfFplnFltNbr},
};
// The rows that follow the time title on page 104. FillTmpy sets the same fields by hand, so a
// change here belongs there too. A row starts with line, column and font, whereas SetPageField
// takes font, column and line.
constexpr FplnFieldRow kTmpyTail[] = {
    {14, 23, 2, MCDU_WHITE, -1, "##", kOwnArrow, 0},
    {3, 1, 1, MCDU_WHITE, -1, "", kOwnLists, 9},
    {1, 12, 2, MCDU_YELLOW, -1, "OFST", kOwnPrompt, 1},
    {2, 2, 1, MCDU_WHITE, -1, "######", kOwnText, 2},
};
constexpr FplnFieldRow kTimeTitle = {2, 9, 1, MCDU_WHITE, -1, "####", kOwnText, 0};

// Key row for one slot. The third number of the rows with 9 matches a position in the procs table
// of FillTmpy: slots 14 and 15 scroll, slot 5 erases and slot 11 inserts. Slots 12 and 13 lead to
// the other of the two pages. Reordering procs would swap these actions.
constexpr McduLskRow TmpyKeys(int32_t slot, int32_t other) {
  return slot == 5 ? McduLskRow{5, 9, 2}
         : slot == 11 ? McduLskRow{11, 9, 3}
         : slot == 12 || slot == 13 ? McduLskRow{slot, 2, other}
         : slot == 14 ? McduLskRow{14, 9, 0}
         : slot == 15 ? McduLskRow{15, 9, 1}
                      : McduLskRow{slot, 16, 0};
}

// Sets up either temporary page; the caller supplies what differs, namely the title, the column
// heading and the page to switch to.
void FillTmpy(int32_t page, int32_t other, const char* title, const char* attr, const char* glyphs,
              const char* line1, const char* attr1, const Catalog& cat) {
  const StaticPageLine lines[] = {{0, title, attr, glyphs}, {1, line1, attr1, ""}, kTmpyLine12};
  McduLskRow keys[16];
  for (int32_t k = 0; k < 16; ++k) keys[k] = TmpyKeys(k, other);
  const McduProcRow procs[] = {{ScrollTmpy, 0}, {ScrollTmpy, 1}, {CloseTmpy, 0}, {CloseTmpy, 1}};
  // Only fields 0 and 1 are bound from the table. The rest are set by number, so that fields 3 to
  // 14 mean the same on both pages although page B has no field 2.
  BindFplnPage(page, lines, kTmpyHead, keys, procs, cat);
  // Fields 2.. bound after the head (page 71 has no field 2).
  McduState& s = State();
  if (page == PAGE_TEMPORARY_FPLN_A)
    SetPageField(page, 2, kTimeTitle.lFont, kTimeTitle.lCol, kTimeTitle.lLine, kTimeTitle.lColour, -1,
                 kTimeTitle.szMask, &s.Own.Text[0]);
  SetPageField(page, 3, 2, 23, 14, MCDU_WHITE, -1, "##", &s.Own.Arrow[0]);
  for (int32_t n = 0; n < 9; ++n) SetPageField(page, 4 + n, 1, 1, 3 + n, MCDU_WHITE, -1, "", &s.Own.List[n]);
  SetPageField(page, 13, 2, 12, 1, MCDU_YELLOW, -1, "OFST", &s.Own.Prompt[1]);
  SetPageField(page, 14, 1, 2, 2, MCDU_WHITE, -1, "######", &s.Own.Text[2]);
}

// Not the active plan's page; the label starts green and empty so that a
// build that sets no label leaves it empty.
void StartPlanPage(McduState& s) {
  s.Page.lActiveFplnPage = 0;
  DataField& label = s.Own.Text[2];
  label.lState = FIELD_GREEN;
  label.lEntered = 0;
  s.Own.szText[2][0] = '\0';
}

}  // namespace

// Both title variants fill 24 cells, 6 + 4 + 12 + 2 with bLoad4 and 6 + 4 + 13 + 1 without. The
// glyph string holds one character for each underscore in the title, so the two must change
// together.
void FillTmpyA(const Catalog& cat) {
  const bool l4 = cat.bLoad4;
  FillTmpy(PAGE_TEMPORARY_FPLN_A, PAGE_TEMPORARY_FPLN_B,
           l4 ? PX_DOTS6 "TMPY\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7__"
              : PX_DOTS6 "TMPY\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7_",
           l4 ? PX_DOTS6 "JJJJ\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "BB"
              : PX_DOTS6 "JJJJ\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "B",
           l4 ? "\x92\x93" : "\x93", kSpdAltTitle, kSpdAltAttr, cat);
}

// Without bLoad4 the single underscore sits one cell further left than on page A, with a blank
// cell after it to keep the width at 24.
void FillTmpyB(const Catalog& cat) {
  const bool l4 = cat.bLoad4;
  FillTmpy(PAGE_TEMPORARY_FPLN_B, PAGE_TEMPORARY_FPLN_A,
           l4 ? PX_DOTS6 "TMPY\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7__"
              : PX_DOTS6 "TMPY\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7_\xB7",
           l4 ? PX_DOTS6 "JJJJ\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "BB"
              : PX_DOTS6 "JJJJ\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "B\xB7",
           l4 ? "\x92\x93" : "\x92", kEfobWindTitle, kEfobWindAttr, cat);
}

void FillFplnClbDes(const Catalog& cat) {
  const bool l4 = cat.bLoad4;
  const StaticPageLine lines[] = {
      {0, l4 ? kBothArrows : "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7_",
       l4 ? kBothArrowsAttr : "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "B",
       l4 ? "\x92\x93" : "\x93"},
      {1, kSpdAltTitle, kSpdAltAttr, ""},
      {12, "*CLB\xB7\xB7\xB7\xB7\xB7\xB7\xB7or\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "DES*",
       "AAAA\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "aa\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "AAAA", ""},
  };
  // The order of the rows gives the field numbers: the time title is 2, the arrow 3, the nine
  // lists 4 to 12, OFST 13 and the label 14, as on the temporary pages.
  const FplnFieldRow fields[] = {
      kTmpyHead[0], kTmpyHead[1], kTimeTitle, kTmpyTail[0], kTmpyTail[1], kTmpyTail[2], kTmpyTail[3],
  };
  const McduLskRow keys[] = {{5, 9, 2}, {11, 9, 3}, {14, 9, 0}, {15, 9, 1}};
  // Keys 5 and 11 point at the last two rows, so the CLB side passes 0 and the DES side 1 to
  // SelFplnClbDes.
  const McduProcRow procs[] = {{ScrollFplnClbDes, 0}, {ScrollFplnClbDes, 1}, {SelFplnClbDes, 0}, {SelFplnClbDes, 1}};
  BindFplnPage(PAGE_CLB_DES_FPLN, lines, fields, keys, procs, cat);
}

// Has no static lines and no scrolling. Its two closing keys share CloseTmpy with the temporary
// pages: slot 5 passes 0 to erase and slot 11 passes 1 to insert.
void FillOffset(const Catalog& cat) {
  const FplnFieldRow fields[] = {
      {1, 17, 2, MCDU_GREEN, -1, "########", kOwnText, 0},
      {5, 1, 2, MCDU_YELLOW, -1, "###", kOwnPlanner, PF_LatRevOffset},
  };
  const McduLskRow keys[] = {{1, 1, 1}, {5, 9, 0}, {11, 9, 1}};
  const McduProcRow procs[] = {{CloseTmpy, 0}, {CloseTmpy, 1}};
  BindFplnPage(PAGE_OFFSET, {}, fields, keys, procs, cat);
}

// Hands back page B's number when lFplnAB is not 1, before any page state is touched. Otherwise
// the page state is reset first, and the rows are built before the arrows, the label and the title
// are settled.
int32_t InitTmpyA(int32_t) {
  McduState& s = State();
  if (s.lFplnAB != 1) return PAGE_TEMPORARY_FPLN_B;
  SPlanner* pl = s.links.pPlanner;
  if (!pl) return -1;
  StartPlanPage(s);
  SetTimeTitle(s, pl->TmpyFPLN);
  BuildFplnRowsA(s, pl->TmpyFPLN, kBuildTmpy);
  SetFplnArrows(s, pl->TmpyFPLN, 6);
  DropGreenLabel(s);
  SetFplnTitle(s, pl->TmpyFPLN);
  return -1;
}

// Does not test lFplnAB, so the way from page A ends here. SetTimeTitle is left out because this
// page has no field for it.
int32_t InitTmpyB(int32_t) {
  McduState& s = State();
  SPlanner* pl = s.links.pPlanner;
  if (!pl) return -1;
  StartPlanPage(s);
  BuildFplnRowsB(s, pl->TmpyFPLN, kBuildTmpy);
  SetFplnArrows(s, pl->TmpyFPLN, 6);
  DropGreenLabel(s);
  SetFplnTitle(s, pl->TmpyFPLN);
  return -1;
}

// Passes 1 to InsTmpyFpln for any nonzero v and 0 otherwise, then leaves for the flight plan even
// when PLANNER is not linked.
int32_t CloseTmpy(int32_t v) {
  McduState& s = State();
  SPlanner* pl = s.links.pPlanner;
  // Read before the plan is closed and the page changed, as it decides the return page: from
  // temporary page B to flight plan B, from the other pages, OFFSET included, to flight plan A.
  const int32_t from = s.Rec.lCurPage;
  if (pl && pl->Fields.Procs.InsTmpyFpln) pl->Fields.Procs.InsTmpyFpln(v != 0 ? 1 : 0);
  if (ChangePage(from == PAGE_TEMPORARY_FPLN_B ? PAGE_FLIGHT_PLAN_B : PAGE_FLIGHT_PLAN_A) == 0) RedrawPage();
  return -1;
}

// Builds the same rows as temporary page A, but from the primary plan and in the normal build
// mode, since the choice is made on that plan.
int32_t InitFplnClbDes(int32_t) {
  McduState& s = State();
  SPlanner* pl = s.links.pPlanner;
  if (!pl) return -1;
  StartPlanPage(s);
  SetTimeTitle(s, pl->PrimaryFPLN);
  BuildFplnRowsA(s, pl->PrimaryFPLN, kBuildNormal);
  SetFplnArrows(s, pl->PrimaryFPLN, 6);
  DropGreenLabel(s);
  SetFplnTitle(s, pl->PrimaryFPLN);
  return -1;
}

// Looks up the revised leg before iNoWpt goes to InsCrtFPLN, because the plan can be sequenced
// while the choice is on display. The choice, 0 for CLB and 1 for DES, is stored ahead of that
// call. Without PLANNER the pending mark is still cleared and the page still changes.
int32_t SelFplnClbDes(int32_t v) {
  McduState& s = State();
  SPlanner* pl = s.links.pPlanner;
  FindRevisedLeg();
  s.lClbDesPending = 0;
  if (pl) {
    pl->Fields.Pages.lClbDesChoice = v == 0 ? 0 : 1;
    if (pl->Fields.Procs.InsCrtFPLN) pl->Fields.Procs.InsCrtFPLN(s.Page.iNoWpt, kCstrAltitude);
  }
  if (ChangePage(PAGE_FLIGHT_PLAN_A) == 0) RedrawPage();
  return -1;
}

}  // namespace mcdu
