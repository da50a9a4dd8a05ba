// ALTERNATE: title, chosen alternate, four list lines of PLANNER's list
// (the database alternates, OTHER ALTN, then NO ALTN), the column labels,
// the OTHER ALTN labels, the slew marks and ERASE / INSERT.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "mcdu/handlers.h"
#include "pages/altn.h"
#include "mcdu/page_numbers.h"
#include "pages/revrows.h"

namespace mcdu {
namespace {

constexpr int32_t kListLines = 4;
constexpr int32_t kPageStep = 4;  // list lines a slew key moves
constexpr int32_t kFplnTmpy = 2;  // lCurFpln: the temporary plan shown
constexpr char kPromptGlyph = static_cast<char>(MCDU_GLYPH_LEFT);

// InitAltnList actions.
enum AltnAction : int32_t { kAltnBuild = 0, kAltnShow = 1, kAltnSelect = 2, kAltnRefresh = 3 };
// The A320 enter handlers' value that only refreshes the list.
[[maybe_unused]] constexpr int32_t kEnterRefreshList = 2;

// The MCDU's own fields of the page.
constexpr int32_t kTextTitle = 0, kTextReturn = 1;
constexpr int32_t kPromptTrk = 1, kPromptDist = 2, kPromptInsert = 3;
constexpr int32_t kPromptOther[3] = {4, 5, 6};  // labels of lines 6, 8, 10
constexpr int32_t kArrow = 0;
[[maybe_unused]] constexpr int32_t kPromptNm = 7;  // the A320 distance unit over line 3

// Per plan (primary, secondary): the list lines' ident and distance fields
// and the chosen alternate's two fields.
constexpr PlannerField kLineIdent[2][kListLines] = {
    {PF_AltnLineIdent1, PF_AltnLineIdent2, PF_AltnLineIdent3, PF_AltnLineIdent4},
    {PF_SecAltnLineIdent1, PF_SecAltnLineIdent2, PF_SecAltnLineIdent3, PF_SecAltnLineIdent4}};
constexpr PlannerField kLineDist[2][kListLines] = {
    {PF_AltnLineDist1, PF_AltnLineDist2, PF_AltnLineDist3, PF_AltnLineDist4},
    {PF_SecAltnLineDist1, PF_SecAltnLineDist2, PF_SecAltnLineDist3, PF_SecAltnLineDist4}};
constexpr PlannerField kChosen[2] = {PF_AltnChosen, PF_SecAltnChosen};
constexpr PlannerField kChosenRte[2] = {PF_AltnChosenRte, PF_SecAltnChosenRte};

// The plan an alternate page works on: the primary one, chosen into the
// temporary plan, or the secondary one, changed in place.
enum AltnPlan : int32_t { kAltnPrimary = 0, kAltnSecondary = 1 };

// Key slots: 1L..6L 0..5, 1R..6R 6..11.
enum AltnSlot : int32_t { kSlot2L = 1, kSlot3L = 2, kSlot5L = 4, kSlot6L = 5, kSlot2R = 7, kSlot3R = 8,
                          kSlot5R = 10, kSlot6R = 11 };

// A row's position here is its field number on the page, which kKeys relies on. The macro adds
// five fields for each of four list lines. The last two rows have empty masks and draw nothing:
// they receive what is typed, and the ident row carries procedure 0, which FillAltn ties to
// Traite_Altn(0).
constexpr RevRow kRows[] = {
    {1, 18, 2, MCDU_GREEN, -1, "####", kRevText, kTextTitle},
    {3, 1, 2, MCDU_GREEN, -1, "####", kRevPlanner, PF_AltnChosen},
    {3, 15, 2, MCDU_GREEN, -1, "\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3", kRevPlanner, PF_AltnChosenRte},
#define ALTN_LINE(n, l)                                                                   \
  {l - 1, 1, 1, MCDU_CYAN, -1, "##########", kRevPlanner, PF_AltnLineRte##n},             \
  {l, 1, 2, MCDU_CYAN, -1, "########", kRevPlanner, PF_AltnLineIdent##n},                 \
  {l, 10, 1, MCDU_GREEN, -1, "@@@\x17", kRevPlanner, PF_AltnLineBrg##n},                  \
  {l, 15, 1, MCDU_GREEN, -1, "###.#", kRevPlanner, PF_AltnLineEfob##n},                   \
  {l, 21, 1, MCDU_GREEN, -1, "####", kRevPlanner, PF_AltnLineDist##n},
    ALTN_LINE(1, 5) ALTN_LINE(2, 7) ALTN_LINE(3, 9) ALTN_LINE(4, 11)
#undef ALTN_LINE
    {4, 11, 1, MCDU_WHITE, -1, "TRK", kRevPrompt, kPromptTrk},
    {4, 21, 1, MCDU_WHITE, -1, "DIST", kRevPrompt, kPromptDist},
    {13, 18, 2, MCDU_AMBER, -1, "INSERT*", kRevPrompt, kPromptInsert},
    {13, 1, 2, MCDU_WHITE, -1, "#######", kRevText, kTextReturn},
    {6, 11, 1, MCDU_WHITE, -1, "OTHER ALTN", kRevPrompt, kPromptOther[0]},
    {8, 11, 1, MCDU_WHITE, -1, "OTHER ALTN", kRevPrompt, kPromptOther[1]},
    {10, 11, 1, MCDU_WHITE, -1, "OTHER ALTN", kRevPrompt, kPromptOther[2]},
    {14, 23, 2, MCDU_WHITE, -1, "##", kRevArrow, kArrow},
    {0, 0, 0, 0, 0, "", kRevPlanner, PF_AltnIdent},
    {0, 0, 0, 0, -1, "", kRevPlanner, PF_AltnDist},
};
// Guards the numbering: 3 head rows, 4 x 5 list fields, 8 labels and marks and 2 entry rows make
// 33, so the entry rows are fields 31 and 32. Adding or moving a row means changing kKeys too.
static_assert(std::size(kRows) == 33);

struct KeyRow {
  int32_t lSlot, lType, lValue;
};
// With type 1 the value is a field number, so 2L..5L type into field 31 (ident) and 2R..5R into
// field 32 (distance). With type 9 it is a procedure number: slots 14 and 15 run Traite_Altn with
// 1 and 2.
constexpr KeyRow kKeys[] = {{1, 1, 31}, {2, 1, 31}, {3, 1, 31}, {4, 1, 31}, {7, 1, 32},
                            {8, 1, 32}, {9, 1, 32}, {10, 1, 32}, {14, 9, 1}, {15, 9, 2}};

void SetText(McduState& s, int32_t k, const char* sz, int32_t lState) {
  std::snprintf(s.Own.szText[k], sizeof s.Own.szText[k], "%s", sz);
  s.Own.Text[k].lState = lState;
}

// Both plans go through the same calls with the same action numbers; only the PLANNER procedure
// differs. If it is not set, the request is dropped silently.
void List(SPlanner& pl, AltnPlan plan, int32_t lAction, int32_t lIndex) {
  void (*fn)(int32_t, int32_t) = plan == kAltnPrimary ? pl.Fields.Procs.InitAltnList : pl.Fields.Procs.InitSecAltnList;
  if (fn) fn(lAction, lIndex);
}

// Entries of the list: the database alternates and OTHER ALTN.
int32_t Count(const SPlanner& pl) { return pl.Fields.Pages.pAltnTab ? pl.Fields.Pages.lAltnTabCount : 0; }

// The list index on this side's first list line (PLANNER fills the lines
// from it).
int32_t Side(const McduState& s) { return s.lMcduIndex == 1 ? 1 : 0; }
// Returned by reference because scrolling writes it back: the word lives in PLANNER, one per plan
// and per MCDU side, so the two MCDUs can stand at different places in the same list.
int32_t& FirstWord(McduState& s, SPlanner& pl, AltnPlan plan) {
  return pl.Fields.Pages.Plan[plan].lAltnFirst[Side(s)];
}

// The marks on the screen double as the scroll permission: Traite_Altn moves the list only if the
// matching glyph is in the arrow text, so SetMarks must be kept in step with the first index.
bool Up(const McduState& s) { return s.Own.szArrow[kArrow][0] == static_cast<char>(MCDU_GLYPH_UP); }
bool Down(const McduState& s) { return s.Own.szArrow[kArrow][1] == static_cast<char>(MCDU_GLYPH_DOWN); }
void SetMarks(McduState& s, bool up, bool down) {
  s.Own.szArrow[kArrow][0] = up ? static_cast<char>(MCDU_GLYPH_UP) : ' ';
  s.Own.szArrow[kArrow][1] = down ? static_cast<char>(MCDU_GLYPH_DOWN) : ' ';
  s.Own.szArrow[kArrow][2] = '\0';
  s.Own.Arrow[kArrow].lState = FIELD_VALUE;
}

// The left text and the INSERT prompt change together. LskAltnOn accepts 6R only while that prompt
// is FIELD_VALUE, so this also arms or disarms the insert key.
void SetTmpyPrompts(McduState& s, bool tmpy) {
  if (tmpy) {
    SetText(s, kTextReturn, "\x12" "ERASE", FIELD_AMBER);
    s.Own.Prompt[kPromptInsert].lState = FIELD_VALUE;
  } else {
    SetText(s, kTextReturn, "<RETURN", FIELD_VALUE);
    s.Own.Prompt[kPromptInsert].lState = FIELD_BLANK;
  }
}

const char* IdentText(const SPlanner& pl, AltnPlan plan, int32_t line) {
  return static_cast<const char*>(pl.Fields.df[kLineIdent[plan][line]].pValue);
}

// The line of OTHER ALTN (key k 1..4 from the top) takes an entry.
bool OtherLine(int32_t k, int32_t n, int32_t first) {
  return (k == 2 && (n == 1 || n == 5)) || k + first == n;
}

}  // namespace

void FillAltn(const Catalog& cat) {
  BindRevRows(PAGE_ALTERNATE, kRows, cat, nullptr);
  for (const KeyRow& k : kKeys) SetLskAction(PAGE_ALTERNATE, k.lSlot, k.lType, k.lValue);
  for (int32_t k = 0; k < 3; ++k) SetPageProc(PAGE_ALTERNATE, k, k, Traite_Altn);
}

namespace {

// Argument 0 is a full page entry: title, chosen alternate, prompts, list build and slew marks.
// Another value, such as the 1 passed after a scroll, skips that block and only shows the lines
// again with their labels.
int32_t InitAltnOn(McduState& s, SPlanner& pl, AltnPlan plan, int32_t a) {
#ifdef FMGS_EDITION_A320
  if (a == kEnterRefreshList) {
    List(pl, plan, kAltnRefresh, 0);
    return -1;
  }
#endif
  PlanPageValues& pv = pl.Fields.Pages.Plan[plan];
  if (a == 0) {
    // The title comes from the plan itself, while the chosen alternate comes from the temporary
    // plan when that one is shown, in yellow to mark it as not yet inserted.
    const FPLN& own = plan == kAltnPrimary ? pl.PrimaryFPLN : pl.SecondaryFPLN;
    SetText(s, kTextTitle, own.szTo, FIELD_VALUE);
    const bool tmpy = plan == kAltnPrimary && s.Rec.lCurFpln == kFplnTmpy;
    const FPLN& shown = tmpy ? pl.TmpyFPLN : own;
    std::snprintf(pv.szAltnChosen, sizeof pv.szAltnChosen, "%.5s", shown.szAltn);
    std::snprintf(pv.szAltnChosenRte, sizeof pv.szAltnChosenRte, "%.10s", shown.szAltnCoRte);
    pl.Fields.df[kChosen[plan]].lState = pl.Fields.df[kChosenRte[plan]].lState = tmpy ? FIELD_YELLOW : FIELD_VALUE;
    if (plan == kAltnPrimary) SetTmpyPrompts(s, tmpy);
    // The build request goes out before the count and the first index are read, so the marks below
    // describe the list as built.
    List(pl, plan, kAltnBuild, 0);
    const int32_t n = Count(pl), first = FirstWord(s, pl, plan);
    // NO ALTN follows the n counted entries, so n + 1 lines are needed. With n = 3 everything fits
    // and there are no marks; with n = 4 and first = 0, 0 + 4 <= 4 gives the down mark for the
    // fifth line.
    SetMarks(s, n > 3 && first > 0, n > 3 && first + kPageStep <= n);
  }
  List(pl, plan, kAltnShow, 0);
  const char* head = IdentText(pl, plan, 0);
  // The comparison starts one character in, because the first cell of an ident line holds the
  // selection glyph. With NO ALTN on the top line there is no track or distance below the
  // headings, so both are hidden.
  const bool noAltn = head && std::strncmp(head + 1, "NO ALTN", 7) == 0;
  s.Own.Prompt[kPromptTrk].lState = s.Own.Prompt[kPromptDist].lState = noAltn ? FIELD_BLANK : FIELD_VALUE;
  for (int32_t k : kPromptOther) s.Own.Prompt[k].lState = FIELD_BLANK;
#ifdef FMGS_EDITION_A320
  // The "NM" unit: ALTERNATE draws it only before FMGS load 2.
  const int32_t load = s.pHost ? s.pHost->lFmgsLoad : 0;
  s.Own.Prompt[kPromptNm].lState = plan == kAltnPrimary && load >= 2 ? FIELD_EMPTY : FIELD_VALUE;
#endif
  const int32_t r = Count(pl) - FirstWord(s, pl, plan);
  if (r == 1 || r == 2) s.Own.Prompt[kPromptOther[0]].lState = FIELD_VALUE;
  else if (r == 3) s.Own.Prompt[kPromptOther[1]].lState = FIELD_VALUE;
  else if (r == 4) s.Own.Prompt[kPromptOther[2]].lState = FIELD_VALUE;
  return -1;
}

int32_t LskAltnOn(McduState& s, SPlanner& pl, AltnPlan plan, int32_t lSlot) {
  if (lSlot >= kSlot2L && lSlot <= kSlot5L) {
    const int32_t k = lSlot - kSlot2L + 1;
    const char* ident = IdentText(pl, plan, k - 1);
    // A line can be chosen only if its text starts with the prompt glyph; blank lines and lines
    // without it refuse the key.
    if (!ident || ident[0] != kPromptGlyph) return kResEntryRefused;
    const int32_t n = Count(pl), first = FirstWord(s, pl, plan);
    // Key k normally stands for entry k + first - 1. In the two special cases the lines sit one
    // place lower, so one less is used: with n = 1 and first = 0, key 2 gives entry 0; with n = 5
    // and first = 4, key 2 gives entry 4.
    const int32_t index = n == 1 || (n == 5 && first == 4) ? k + first - 2 : k + first - 1;
    List(pl, plan, kAltnSelect, index);
    // Choosing on the primary page works on the temporary plan, so ERASE and INSERT appear at
    // once. The secondary plan is changed in place and has neither.
    if (plan == kAltnPrimary) SetTmpyPrompts(s, true);
    List(pl, plan, kAltnShow, 0);
    DispAllFields(1);
    RedrawPage();
    return 0;
  }
  // From here the secondary page has just one key left, 6L, which goes back without undoing a
  // choice.
  if (plan == kAltnSecondary) {
    if (lSlot != kSlot6L) return kResEntryRefused;
    FindRevisedLeg();
    if (ChangePage(PAGE_SEC_LAT_REV) == 0) RedrawPage();
    return 0;
  }
  if (lSlot == kSlot6L) {
    // ERASE and RETURN share this key: the temporary plan is dropped with argument 0 if it is
    // shown, and the page is left either way. INSERT below passes 1.
    if (s.Rec.lCurFpln == kFplnTmpy && pl.Fields.Procs.InsTmpyFpln) pl.Fields.Procs.InsTmpyFpln(0);
    FindRevisedLeg();
    if (ChangePage(PAGE_LATERAL_REVISION) == 0) RedrawPage();
    return 0;
  }
  if (lSlot == kSlot6R) {
    if (s.Own.Prompt[kPromptInsert].lState != FIELD_VALUE) return kResEntryRefused;
    if (s.Rec.lCurFpln == kFplnTmpy && pl.Fields.Procs.InsTmpyFpln) pl.Fields.Procs.InsTmpyFpln(1);
    if (ChangePage(s.lFplnAB == 1 ? PAGE_FLIGHT_PLAN_A : PAGE_FLIGHT_PLAN_B) == 0) RedrawPage();
    return 0;
  }
  return kResEntryRefused;
}

// Typing is accepted on the OTHER ALTN line alone. The distance side also needs its field open, in
// brackets or already cyan. A result of -1 means accepted.
int32_t ChkAltnOn(McduState& s, SPlanner& pl, AltnPlan plan, int32_t lSlot) {
  const int32_t n = Count(pl), first = FirstWord(s, pl, plan);
  if (lSlot >= kSlot2L && lSlot <= kSlot5L) return OtherLine(lSlot - kSlot2L + 1, n, first) ? -1 : MCDU_MSG_NOT_ALLOWED;
  if (lSlot >= kSlot2R && lSlot <= kSlot5R) {
    const int32_t k = lSlot - kSlot2R + 1;
    const int32_t st = pl.Fields.df[kLineDist[plan][k - 1]].lState;
    return OtherLine(k, n, first) && (st == FIELD_BRACKETS || st == FIELD_CYAN) ? -1 : MCDU_MSG_NOT_ALLOWED;
  }
  return MCDU_MSG_NOT_ALLOWED;
}

int32_t TraiteAltnOn(McduState& s, SPlanner& pl, AltnPlan plan, int32_t v) {
  // A reference into PLANNER, so the steps below move the list for this side directly.
  int32_t& first = FirstWord(s, pl, plan);
  const int32_t n = Count(pl);
  switch (v) {
    case 0:
      if (plan == kAltnPrimary) {
        Traite_RteSelB(0);
        return PAGE_ALTN_ROUTE;
      }
      Traite_SecRteSelB(0);
      return PAGE_SEC_ALTN_ROUTE;
    case 1:  // the next four lines
      if (!Down(s)) return -2;
      first += kPageStep;
      // The new marks are set here because InitAltnOn(1) leaves them alone. With n = 9 the first
      // index goes 0, 4, 8: the down mark stays at 4 (9 >= 8) and goes at 8 (9 < 12).
      SetMarks(s, true, n >= first + kPageStep);
      break;
    case 2:  // the previous four lines
      if (!Up(s)) return -2;
      first -= kPageStep;
      // Keeps the index from going below the start of the list when fewer than four lines lie
      // above.
      if (first < 0) first = 0;
      SetMarks(s, first > 0, true);
      break;
    default: return -1;
  }
  InitAltnOn(s, pl, plan, 1);
  DispAllFields(1);
  RedrawPage();
  return -1;
}

}  // namespace

int32_t InitAltn(int32_t a) {
  return OnPlanner(-1, InitAltnOn, kAltnPrimary, a);
}

int32_t LskAltn(int32_t lSlot) {
  return OnPlanner(kResEntryRefused, LskAltnOn, kAltnPrimary, lSlot);
}

int32_t ChkAltn(int32_t lSlot) {
  return OnPlanner(MCDU_MSG_NOT_ALLOWED, ChkAltnOn, kAltnPrimary, lSlot);
}

int32_t Traite_Altn(int32_t v) {
  return OnPlanner(-1, TraiteAltnOn, kAltnPrimary, v);
}

int32_t InitSecAltn(int32_t a) {
  return OnPlanner(-1, InitAltnOn, kAltnSecondary, a);
}

int32_t LskSecAltn(int32_t lSlot) {
  return OnPlanner(kResEntryRefused, LskAltnOn, kAltnSecondary, lSlot);
}

int32_t ChkSecAltn(int32_t lSlot) {
  return OnPlanner(MCDU_MSG_NOT_ALLOWED, ChkAltnOn, kAltnSecondary, lSlot);
}

int32_t Traite_SecAltn(int32_t v) {
  return OnPlanner(-1, TraiteAltnOn, kAltnSecondary, v);
}

}  // namespace mcdu
