// The company-route list pages. The list itself is PLANNER's (FindCoRtes,
// SelCoRte): the pages map their keys to its operations, show its nine lines
// of VIA/TO cells and set the arrows and the INSERT / SELECT prompt.
#include <cstring>
#include <iterator>

#include "mcdu/catalog.h"
#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "mcdu/page_numbers.h"
#include "pages/inita.h"
#include "pages/rows.h"
#include "pages/rtesel.h"

namespace mcdu {
namespace {

// SelCoRte operations and the answer of an operation the list cannot do.
enum : int32_t { kOpNextLines = 2, kOpPrevLines = 3, kOpFill = 4, kOpSelect = 10, kOpNextRoute = 16, kOpPrevRoute = 17 };
constexpr int32_t kListError = 1021;
// Page values: 0 load, 1 / 2 scroll, 3 return, 4 INSERT or SELECT, 5 / 6 next / previous route.
constexpr int32_t kValueReturn = 3, kValueSelect = 4;
constexpr int32_t kOps[] = {kOpFill, kOpNextLines, kOpPrevLines, -1, kOpSelect, kOpNextRoute, kOpPrevRoute};

constexpr int32_t kArrowList = 0, kArrowRoutes = 1;
constexpr int32_t kPromptRoute = 3;     // INSERT* / SELECT, apart from INIT A's prompts
constexpr int32_t kSecPromptRoute = 0;  // the SEC pages' INSERT* / SELECT
constexpr int32_t kFieldArrowList = 5, kFieldPrompt = 6, kFieldFirstCell = 7, kFieldArrowRoutes = 43;
constexpr int32_t kCellsPerLine = 4;
constexpr int32_t kFormatText = 3;
constexpr int32_t kFplnTmpy = 2;  // lCurFpln: the temporary plan shown

constexpr FieldRow kFields[] = {
    {3, 1, 2, MCDU_GREEN, "##########", kRowPlanner, PF_CoRteName},
    {1, 7, 2, MCDU_WHITE, "####/", kRowPlanner, PF_CoRteFrom},
    {1, 12, 2, MCDU_WHITE, "####", kRowPlanner, PF_CoRteTo},
    {1, 17, 1, MCDU_WHITE, "##/", kRowPlanner, PF_CoRteNumber},
    {1, 20, 1, MCDU_WHITE, "\xA3\xA3", kRowPlanner, PF_CoRteCount},
};
// Keys 6L, 6R, K12..K15 to procedures 2, 3, 5, 4, 0, 1.
constexpr KeyRow kKeys[] = {{5, 9, 2}, {11, 9, 3}, {12, 9, 5}, {13, 9, 4}, {14, 9, 0}, {15, 9, 1}};

struct Cell {
  int32_t lCol, lFont, lColour;
  const char* szMask;
};
// A line's two VIA/TO pairs: VIA small white, TO large green.
constexpr Cell kCells[kCellsPerLine] = {
    {2, 1, MCDU_WHITE, "######"}, {8, 2, MCDU_GREEN, "#####"},
    {14, 1, MCDU_WHITE, "######"}, {20, 2, MCDU_GREEN, "#####"}};

// What differs between the four list pages: the INSERT pages (63 and SEC
// 88) re-evaluate their prompt after each operation; only page 63 waits
// for the other MCDU's temporary plan and takes the ALIGN IRS message.
struct ListPage {
  int32_t lPage;
  int32_t lBack;          // RETURN and an allowed INSERT / SELECT go back here
  int32_t lPageLines;     // the list arrows' thresholds
  const char* szPrompt;
  int32_t lPromptColour;
  int32_t lPlan;          // 0 primary, 1 secondary
  int32_t lPrompt;        // the MCDU's prompt field of INSERT* / SELECT
  bool bInsert;           // INSERT page: the prompt follows the route shown
  bool bPrimaryInsert;    // page 63: temporary-plan test and ALIGN IRS
};
constexpr ListPage kPageA{PAGE_ROUTE_SELECTION, PAGE_INIT_A, 8, "INSERT*", MCDU_AMBER, 0, kPromptRoute, true, true};
constexpr ListPage kPageB{PAGE_ALTN_ROUTE, PAGE_ALTERNATE, 9, "SELECT\x13", MCDU_CYAN, 0, kPromptRoute, false, false};
constexpr ListPage kSecPageA{PAGE_SEC_ROUTE_SELECTION, PAGE_SEC_INIT_A, 8, "INSERT*", MCDU_CYAN, 1,
                             kSecPromptRoute, true, false};
constexpr ListPage kSecPageB{PAGE_SEC_ALTN_ROUTE, PAGE_SEC_ALTERNATE, 9, "SELECT\x13", MCDU_CYAN, 1,
                             kSecPromptRoute, false, false};

SPlanner* Planner() { return State().links.pPlanner; }

void Fill(const ListPage& lp, const Catalog& cat) {
  McduState& s = State();
  BindPageRows(lp.lPage, kFields, kKeys, cat);
  SetPageField(lp.lPage, kFieldArrowList, 2, 23, 14, MCDU_WHITE, -1, "##", &s.Own.Arrow[kArrowList]);
  SetPageField(lp.lPage, kFieldPrompt, 2, 18, 13, lp.lPromptColour, -1, lp.szPrompt, &s.Own.Prompt[lp.lPrompt]);
  for (int32_t k = 0; k < kRteCells; ++k) {
    const Cell& c = kCells[k % kCellsPerLine];
    SetPageField(lp.lPage, kFieldFirstCell + k, c.lFont, c.lCol, 4 + k / kCellsPerLine, c.lColour, -1, c.szMask,
                 &s.Page.RteCell[k]);
  }
  SetPageField(lp.lPage, kFieldArrowRoutes, 2, 23, 1, MCDU_WHITE, -1, "##", &s.Own.Arrow[kArrowRoutes]);
}

void SetGlyphs(McduState& s, int32_t k, int32_t a, int32_t b) {
  s.Own.szArrow[k][0] = static_cast<char>(a);
  s.Own.szArrow[k][1] = static_cast<char>(b);
  s.Own.szArrow[k][2] = '\0';
  s.Own.Arrow[k].lState = a == ' ' && b == ' ' ? FIELD_BLANK : FIELD_VALUE;
}

// Route ident and city pair, cells, route arrows and list arrows after an
// operation. PLANNER sets the states of the two counts; with no route the
// ident reads "NONE".
void ShowList(McduState& s, SPlanner& pl, const ListPage& lp) {
  CoRteList& l = pl.Fields.Pages.CoRte;
  for (int32_t id : {PF_CoRteName, PF_CoRteFrom, PF_CoRteTo}) pl.Fields.df[id].lState = FIELD_VALUE;
  // the cells point into PLANNER's list each time: the page words are reset with the module
  for (int32_t k = 0; k < kRteCells; ++k)
    s.Page.RteCell[k] = DataField{0, l.Cells[k][0] ? FIELD_VALUE : FIELD_BLANK, kFormatText,
                                  l.Cells[k], nullptr};
  if (l.lNbRoutes >= 2) SetGlyphs(s, kArrowRoutes, MCDU_GLYPH_LEFT, MCDU_GLYPH_RIGHT);
  else SetGlyphs(s, kArrowRoutes, ' ', ' ');
  const bool up = l.lLineCount > lp.lPageLines && l.lFirstLine > lp.lPageLines;
  // the down arrow while lines follow the page shown
  const bool down = l.lLineCount > l.lFirstLine + lp.lPageLines + 1;
  SetGlyphs(s, kArrowList, up ? int32_t{MCDU_GLYPH_UP} : ' ', down ? int32_t{MCDU_GLYPH_DOWN} : ' ');
}

// INSERT* while the route shown is not the one the plan already holds.
void SetInsertPrompt(McduState& s, SPlanner& pl, const ListPage& lp) {
  const CoRteList& l = pl.Fields.Pages.CoRte;
  const FPLN& p = lp.lPlan == 0 ? pl.PrimaryFPLN : pl.SecondaryFPLN;
  const char* held = s.Page.lRteListAltn == 1 ? p.szAltnCoRte : p.szCoRte;
  const bool same = held[0] && std::strncmp(held, l.szName, sizeof p.szCoRte) == 0;
  s.Own.Prompt[lp.lPrompt].lState = l.lNbRoutes <= 0 || same ? FIELD_BLANK : FIELD_VALUE;
}

bool OtherOnTmpy(const McduState& s) {
  return s.bOtherMcdu == 1 && s.links.pOtherMcdu && s.links.pOtherMcdu->lCurFpln == kFplnTmpy;
}

int32_t Operate(const ListPage& lp, int32_t v) {
  McduState& s = State();
  SPlanner* pl = Planner();
  if (!pl || v < 0 || v >= static_cast<int32_t>(std::size(kOps))) return -1;
  if (v == kValueReturn) return lp.lBack;
  CoRteList& l = pl->Fields.Pages.CoRte;
  PlannerPageProc sel = lp.lPlan == 0 ? pl->Fields.Procs.SelCoRte : pl->Fields.Procs.SelSecCoRte;
  if (v == kValueSelect) {
    if (l.lNbRoutes <= 0 || s.Own.Prompt[lp.lPrompt].lState != FIELD_VALUE) return -2;
    if (lp.bPrimaryInsert && OtherOnTmpy(s)) {
      EffMessage(MCDU_MSG_TMPY_EXISTS, "", 0);
      AffMessage(MSG_QUEUE, MCDU_WHITE, MCDU_MSG_TMPY_EXISTS, 1);
      return -1;
    }
    if (sel) sel(kOpSelect);
    return lp.lBack;
  }
  if (!sel || sel(kOps[v]) == kListError) return -2;
  ShowList(s, *pl, lp);
  if (lp.bInsert && v != 0) SetInsertPrompt(s, *pl, lp);
  if (v != 0) DispAllFields(1);
  return -1;
}

int32_t Enter(const ListPage& lp) {
  McduState& s = State();
  SPlanner* pl = Planner();
  if (!pl) return -1;
  // the list as PLANNER found it, from its first line
  Operate(lp, 0);
  const CoRteList& l = pl->Fields.Pages.CoRte;
  if (lp.bInsert) {
    SetInsertPrompt(s, *pl, lp);
    if (lp.bPrimaryInsert && pl->Fields.Pages.lPosChanged == 1) EffMessage(MCDU_MSG_ALIGN_IRS, "", 1);
  } else {
    s.Own.Prompt[lp.lPrompt].lState = l.lNbRoutes > 0 ? FIELD_VALUE : FIELD_BLANK;
  }
  return -1;
}

}  // namespace

void FillRteSelA(const Catalog& cat) {
  Fill(kPageA, cat);
  for (int32_t k = 0; k < 6; ++k) SetPageProc(PAGE_ROUTE_SELECTION, k, k + 1, Traite_RteSelA);
}
void FillRteSelB(const Catalog& cat) {
  Fill(kPageB, cat);
  for (int32_t k = 0; k < 6; ++k) SetPageProc(PAGE_ALTN_ROUTE, k, k + 1, Traite_RteSelB);
}

int32_t InitRteSelA(int32_t) { return Enter(kPageA); }
int32_t InitRteSelB(int32_t) { return Enter(kPageB); }

int32_t QuitRteSelA(int32_t) {
  SPlanner* pl = Planner();
  if (pl && pl->Fields.Pages.lPosChanged == 1 && IrsAlignable(State()))
    AffMessage(MSG_QUEUE, MCDU_AMBER, MCDU_MSG_ALIGN_IRS, 1);
  return 0;
}

int32_t Traite_RteSelA(int32_t v) { return Operate(kPageA, v); }
int32_t Traite_RteSelB(int32_t v) { return Operate(kPageB, v); }

int32_t InitSecRteSelA(int32_t) { return Enter(kSecPageA); }
int32_t InitSecRteSelB(int32_t) { return Enter(kSecPageB); }
int32_t Traite_SecRteSelA(int32_t v) { return Operate(kSecPageA, v); }
int32_t Traite_SecRteSelB(int32_t v) { return Operate(kSecPageB, v); }

}  // namespace mcdu
