// HOLD: title line (mode, "AT ", held fix), REVERT TO, ERASE / INSERT of the
// temporary plan and the last-exit time and fuel.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "fmgs/fmgsrun.h"
#include "mcdu/handlers.h"
#include "pages/hold.h"
#include "mcdu/page_numbers.h"
#include "pages/revrows.h"

namespace mcdu {
namespace {

namespace pt = planner_traits;

// The MCDU's own fields of the page.
constexpr int32_t kPromptRevertTo = 0, kPromptInsert = 1;
constexpr int32_t kTextRevertChoice = 0, kTextReturn = 1;
constexpr int32_t kTitleList = 0;

// Key slots: 1L..6L 0..5, 1R..6R 6..11.
enum HoldSlot : int32_t { kSlot6L = 5, kSlot2R = 7, kSlot6R = 11 };

constexpr int32_t kFplnTmpy = 2;        // lCurFpln: the temporary plan shown
constexpr int32_t kHoldLimitsByte = 7;  // a hold carrier's hold-mode byte in its leg name

// lHoldMode of a hold element: the title and the REVERT TO choice.
struct HoldModeRow {
  const char* szTitle;
  const char* szRevert;  // null: REVERT TO hidden
};
constexpr HoldModeRow kModes[] = {
    {" DATABASE HOLD ", nullptr},
    {"      HOLD ", "DATABASE\x13"},
    {" COMPUTED HOLD ", nullptr},
    {"      HOLD ", "COMPUTED\x13"},
    {"      HOLD ", nullptr},
};

// The last exit time and fuel: the A320 table's HOLD 5L and 5R values.
#ifdef FMGS_EDITION_A320
constexpr int32_t kPfLastExitUtc = PF_Hold5L, kPfLastExitFuel = PF_Hold5R;
#else
constexpr int32_t kPfLastExitUtc = PF_HoldLastExitUtc, kPfLastExitFuel = PF_HoldLastExitFuel;
#endif

constexpr RevRow kRows[] = {
    {3, 1, 1, MCDU_CYAN, 0, "@@@\x17", kRevPlanner, PF_HoldInbCrs},
    {5, 1, 1, MCDU_CYAN, 0, "#", kRevPlanner, PF_HoldTurn},
    {7, 1, 1, MCDU_CYAN, 0, "##.#/", kRevPlanner, PF_HoldTime},
    {7, 6, 1, MCDU_CYAN, 0, "\xA3\xA3.#", kRevPlanner, PF_HoldDist},
    {11, 8, 2, MCDU_MAGENTA, -1, "####", kRevPlanner, kPfLastExitUtc},
    {11, 14, 2, MCDU_MAGENTA, -1, "##.#", kRevPlanner, kPfLastExitFuel},
    {4, 16, 1, MCDU_WHITE, -1, "REVERT TO", kRevPrompt, kPromptRevertTo},
    {13, 18, 2, MCDU_AMBER, -1, "INSERT*", kRevPrompt, kPromptInsert},
    {5, 16, 2, MCDU_CYAN, -1, "#########", kRevText, kTextRevertChoice},
    {1, 1, 1, MCDU_WHITE, -1, "", kRevList, kTitleList},
    {13, 1, 2, MCDU_WHITE, -1, "#######", kRevText, kTextReturn},
};
static_assert(std::size(kRows) == 11);

struct KeyRow {
  int32_t lSlot, lType, lValue;
};
constexpr KeyRow kKeys[] = {{0, 1, 0}, {1, 1, 1}, {2, 10, 2}};

SPlanner* Planner() { return State().links.pPlanner; }

void SetText(McduState& s, int32_t k, const char* sz, int32_t lState) {
  std::snprintf(s.Own.szText[k], sizeof s.Own.szText[k], "%s", sz);
  s.Own.Text[k].lState = lState;
}

EleFpln* At(FPLN& p, int32_t i) { return i >= 0 && i < p.lNbL && i < pt::kListSlots ? p.L[i] : nullptr; }

// The held fix's name: the element's own ident for an HF procedure leg,
// "PPOS" for a hold at the aircraft position, else the element before it.
// A failed set-up leaves iNoWpt naming no hold: the name stays empty.
void HoldName(FPLN& p, int32_t i, EleFpln& e, char (&name)[9], int32_t& lMode) {
  name[0] = '\0';
  if (e.lLegKind == planner_traits::kLegHF) {
    std::snprintf(name, sizeof name, "%.7s", e.szIdent);
    lMode = static_cast<uint8_t>(e.szAirway[kHoldLimitsByte]);
    return;
  }
  lMode = planner_overlay::iHoldType(e);
  EleFpln* e0 = At(p, 0);
  if (i == 1 && e0 && std::strncmp(e0->szIdent, "T-P", sizeof e0->szIdent) == 0)
    std::snprintf(name, sizeof name, "PPOS");
  else if (EleFpln* prev = i > 0 ? At(p, i - 1) : nullptr)
    std::snprintf(name, sizeof name, "%.7s", prev->szIdent);
}

}  // namespace

void FillHold(const Catalog& cat) {
  BindRevRows(PAGE_HOLD, kRows, cat, nullptr);
  for (const KeyRow& k : kKeys) SetLskAction(PAGE_HOLD, k.lSlot, k.lType, k.lValue);
  SetPageProc(PAGE_HOLD, 0, 1, MajHold);
}

void InitTitreHoldOn(McduState& s, SPlanner& pl, HoldPlan plan) {
  // Line 0 of the list buffer: spaces, green.
  char* line = s.Own.ListBuffer[kTitleList];
  std::memset(line, ' ', kColumns);
  std::memset(line + kColumns, MCDU_GREEN, kColumns);
  // The last exit belongs to the active plan's hold: SEC HOLD leaves the
  // dashes PLANNER set.
  DataField& utc = pl.Fields.df[kPfLastExitUtc];
  DataField& fuel = pl.Fields.df[kPfLastExitFuel];
  if (plan == kHoldPrimary) utc.lState = fuel.lState = FIELD_DASHES_FIXED;

  const bool tmpy = plan == kHoldPrimary && s.Rec.lCurFpln == kFplnTmpy;
  FPLN& p = plan == kHoldSecondary ? pl.SecondaryFPLN : tmpy ? pl.TmpyFPLN : pl.PrimaryFPLN;
  if (plan == kHoldPrimary) {
    if (tmpy) {
      SetText(s, kTextReturn, "\x12" "ERASE", FIELD_AMBER);
      s.Own.Prompt[kPromptInsert].lState = FIELD_VALUE;
    } else {
      SetText(s, kTextReturn, "<RETURN", FIELD_VALUE);
      s.Own.Prompt[kPromptInsert].lState = FIELD_BLANK;
    }
  }

#ifdef FMGS_EDITION_A320
  // The A320 INB CRS field reads a whole-degree cell of its own; PLANNER keeps
  // the course in the plan's page values, so the cell follows them here.
  {
    const BddBearing& crs = pl.Fields.Pages.Plan[plan == kHoldSecondary ? 1 : 0].HoldInbCrs;
    int32_t& cell = plan == kHoldSecondary ? pl.Fields.Values.SecHoldInbCrs : pl.Fields.Values.HoldInbCrs;
    cell = std::isfinite(crs.dDeg) ? static_cast<int32_t>(std::lround(crs.dDeg)) % 360 : 0;
    if (cell < 0) cell += 360;
  }
#endif

  const int32_t i = s.Page.iNoWpt;
  EleFpln* e = At(p, i);
  char name[9] = {};
  int32_t lMode = -1;
  if (e) {
    HoldName(p, i, *e, name, lMode);
    s.Page.lRevWptId = e->lId;
  }

  if (plan == kHoldPrimary && !tmpy && e) {
    // The last exit is known for the hold the aircraft flies next (or in).
    int32_t k = 1;
    while (At(p, k) && At(p, k)->lType == pt::kPseudo) ++k;
    const bool holdActive = s.links.pSteerer && s.links.pSteerer->lHoldActive == 1;
    if ((i == k || (i == k + 1 && holdActive)) && p.lPredValid == 1) utc.lState = fuel.lState = FIELD_VALUE;
  }

  if (lMode >= 0 && lMode < static_cast<int32_t>(std::size(kModes))) {
    const HoldModeRow& m = kModes[lMode];
    const bool revert = m.szRevert != nullptr;
    s.Own.Prompt[kPromptRevertTo].lState = revert ? FIELD_VALUE : FIELD_BLANK;
    SetText(s, kTextRevertChoice, revert ? m.szRevert : "", revert ? FIELD_VALUE : FIELD_BLANK);
    int32_t col = 0;
    SetLigText(kTitleList, &col, MCDU_WHITE, 2, m.szTitle);
    SetLigText(kTitleList, &col, MCDU_WHITE, 1, "AT ");
    SetLigText(kTitleList, &col, MCDU_GREEN, 2, name);
  } else if (e) {
    Fmgs00DebugBreak(State().lMcduModule, plan == kHoldPrimary ? "InitTitreHold with lHoldMode = %d"
                                                               : "InitTitreSecHold with lHoldMode = %d",
                     lMode);
  }
}

int32_t InitTitreHold(int32_t) {
  if (SPlanner* pl = Planner()) InitTitreHoldOn(State(), *pl, kHoldPrimary);
  return -1;
}
int32_t InitTitreSecHold(int32_t) {
  if (SPlanner* pl = Planner()) InitTitreHoldOn(State(), *pl, kHoldSecondary);
  return -1;
}

namespace {

// What each hold page calls of PLANNER and where its 6L returns.
struct HoldPlanRow {
  int32_t (*PlannerProcs::*pfInit)();
  int32_t (*PlannerProcs::*pfRevert)();
  int32_t lLatRevPage;
};
constexpr HoldPlanRow kPlans[] = {
    {&PlannerProcs::InitHold, &PlannerProcs::RevertHold, PAGE_LATERAL_REVISION},
    {&PlannerProcs::InitSecHold, &PlannerProcs::RevertSecHold, PAGE_SEC_LAT_REV},
};

void Call(SPlanner& pl, int32_t (*PlannerProcs::*pf)()) {
  if (pl.Fields.Procs.*pf) (pl.Fields.Procs.*pf)();
}

int32_t InitHoldPageOn(McduState& s, SPlanner& pl, HoldPlan plan) {
  s.Page.lHoldWord = s.Page.lRevWptId;
  Call(pl, kPlans[plan].pfInit);
  s.Page.iNoWpt = pl.lRevWpt;
  InitTitreHoldOn(s, pl, plan);
  return -1;
}

// The SEC page changes the secondary plan in place: nothing to erase or
// insert, so its 6R is refused with the other keys.
int32_t LskHoldOn(McduState& s, SPlanner& pl, HoldPlan plan, int32_t lSlot) {
  switch (lSlot) {
    case kSlot6L:
      if (plan == kHoldPrimary && s.Rec.lCurFpln == kFplnTmpy && pl.Fields.Procs.InsTmpyFpln)
        pl.Fields.Procs.InsTmpyFpln(0);
      s.Page.lRevWptId = s.Page.lHoldWord;
      FindRevisedLeg();
      if (ChangePage(kPlans[plan].lLatRevPage) == 0) RedrawPage();
      return 0;
    case kSlot2R:
      if (s.Own.Prompt[kPromptRevertTo].lState != FIELD_VALUE) break;
      FindRevisedLeg();
      Call(pl, kPlans[plan].pfRevert);
      s.Page.iNoWpt = pl.lRevWpt;
      InitTitreHoldOn(s, pl, plan);
      DispAllFields(1);
      return 0;
    case kSlot6R:
      if (plan != kHoldPrimary || s.Rec.lCurFpln != kFplnTmpy) break;
      if (pl.Fields.Procs.InsTmpyFpln) pl.Fields.Procs.InsTmpyFpln(1);
      if (ChangePage(s.lFplnAB == 1 ? PAGE_FLIGHT_PLAN_A : PAGE_FLIGHT_PLAN_B) == 0) RedrawPage();
      return 0;
    default: break;
  }
  return kResEntryRefused;
}

// PLANNER keeps one revised element for both MCDUs: the other MCDU may have
// pointed it at its own element since this page was built. The page's hold
// element comes back before each entry; an entry on a hold that is gone
// changes nothing.
int32_t ChkHoldOn(McduState&, SPlanner&, HoldPlan, int32_t) {
  return FindRevisedLeg() ? -1 : MCDU_MSG_NOT_ALLOWED;
}

int32_t MajHoldOn(McduState& s, SPlanner& pl, HoldPlan plan) {
  s.Page.iNoWpt = pl.lRevWpt;
  InitTitreHoldOn(s, pl, plan);
  DispAllFields(1);
  return -1;
}

}  // namespace

int32_t InitHoldPage(int32_t) {
  return OnPlanner(-1, InitHoldPageOn, kHoldPrimary);
}
int32_t InitSecHoldPage(int32_t) {
  return OnPlanner(-1, InitHoldPageOn, kHoldSecondary);
}

int32_t LskHold(int32_t lSlot) {
  return OnPlanner(kResEntryRefused, LskHoldOn, kHoldPrimary, lSlot);
}
int32_t LskSecHold(int32_t lSlot) {
  return OnPlanner(kResEntryRefused, LskHoldOn, kHoldSecondary, lSlot);
}

int32_t ChkHold(int32_t lSlot) {
  return OnPlanner(MCDU_MSG_NOT_ALLOWED, ChkHoldOn, kHoldPrimary, lSlot);
}
int32_t ChkSecHold(int32_t lSlot) {
  return OnPlanner(MCDU_MSG_NOT_ALLOWED, ChkHoldOn, kHoldSecondary, lSlot);
}

int32_t MajHold(int32_t) {
  return OnPlanner(-1, MajHoldOn, kHoldPrimary);
}
int32_t MajSecHold(int32_t) {
  return OnPlanner(-1, MajHoldOn, kHoldSecondary);
}

}  // namespace mcdu
