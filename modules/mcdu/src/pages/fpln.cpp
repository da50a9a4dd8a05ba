// F-PLN A and B of the primary plan: their catalogue rows, enter handlers,
// refresh, scrolling, the AIRPORT search, and the keys, entries and clears
// that revise the plan (with the checks the revision pages share).
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "mcdu/catalog.h"
#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "pages/fpln.h"
#include "pages/fpln_fields.h"
#include "mcdu/page_numbers.h"

namespace mcdu {
namespace {

namespace pt = planner_traits;

constexpr double kLbPerT = 2.204585537918871;  // thousands of pounds per tonne
// PLANNER results of the clears.
// ClrFplnCstr answers a time constraint that stays with 25 on the A320.
#ifdef FMGS_EDITION_A320
constexpr int32_t kClrRefused = 4, kClrDone = 9, kClrInNav = 17, kClrTimeCstr = 25;
#else
constexpr int32_t kClrRefused = 4, kClrDone = 9, kClrInNav = 17, kClrTimeCstr = 26;
#endif
#ifndef FMGS_EDITION_A320
constexpr int32_t kFuelBlockConfirmed = 3;  // lFuelPlanState
#endif
constexpr int32_t kAltnRouteFirst = 9;  // route parts 9..17: the alternate route
[[maybe_unused]] constexpr int32_t kWptClassPlaceDist = 4;   // DATABASE lWptClass of a place/distance point
constexpr int32_t kLatModeNav = 3, kLatModeNavArmed = 4;

// Key slots: 1L..6L 0..5, 1R..6R 6..11.
constexpr int32_t kSlot5L = 4, kSlot6L = 5, kSlot1R = 6, kSlot5R = 10, kSlot6R = 11;

constexpr FplnFieldRow kFplnA[] = {
    {1, 2, 1, MCDU_WHITE, -1, "FROM", kOwnPrompt, 0},
    {1, 12, 1, MCDU_WHITE, -1, "\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3", kOwnPlanner, kPfFplnFltNbr},
    {2, 9, 1, MCDU_WHITE, -1, "####", kOwnText, 0},
    {12, 9, 1, MCDU_WHITE, -1, "####", kOwnText, 1},
    {13, 1, 2, MCDU_WHITE, -1, "#######", kOwnPlanner, PF_FplnDestIdent},
    {13, 9, 1, MCDU_WHITE, -1, "####", kOwnPlanner, PF_FplnDestUtc},
    {13, 15, 1, MCDU_WHITE, -1, "####", kOwnPlanner, PF_FplnDestDist},
    {13, 20, 1, MCDU_WHITE, -1, "###.#", kOwnPlanner, PF_FplnDestEfob},
    {3, 1, 1, MCDU_WHITE, -1, "", kOwnLists, 9},
    {0, 0, 0, 0, 0, "", kOwnWptGroup, 12},
    {14, 23, 2, MCDU_WHITE, -1, "##", kOwnArrow, 0},
    {0, 0, 0, MCDU_WHITE, 3, "", kOwnPlanner, PF_FplnSpdCstr},
    {0, 0, 0, MCDU_WHITE, 4, "", kOwnPlanner, PF_FplnAltCstr},
    {1, 12, 2, MCDU_WHITE, -1, "OFST", kOwnPrompt, 1},
    {2, 1, 1, MCDU_WHITE, -1, "######", kOwnText, 2},
};
constexpr FplnFieldRow kFplnB[] = {
    {1, 2, 1, MCDU_WHITE, -1, "FROM", kOwnPrompt, 0},
    {1, 12, 1, MCDU_WHITE, -1, "\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3\xA3", kOwnPlanner, kPfFplnFltNbr},
    {12, 9, 1, MCDU_WHITE, -1, "####", kOwnText, 0},
    {13, 1, 2, MCDU_WHITE, -1, "#######", kOwnPlanner, PF_FplnDestIdent},
    {13, 9, 1, MCDU_WHITE, -1, "####", kOwnPlanner, PF_FplnDestUtc},
    {13, 15, 1, MCDU_WHITE, -1, "####", kOwnPlanner, PF_FplnDestDist},
    {13, 20, 1, MCDU_WHITE, -1, "###.#", kOwnPlanner, PF_FplnDestEfob},
    {3, 1, 1, MCDU_WHITE, -1, "", kOwnLists, 9},
    {0, 0, 0, 0, 0, "", kOwnWptGroup, 12},
    {14, 23, 2, MCDU_WHITE, -1, "##", kOwnArrow, 0},
    {1, 12, 2, MCDU_WHITE, -1, "OFST", kOwnPrompt, 1},
    {2, 1, 1, MCDU_WHITE, -1, "######", kOwnText, 2},
};

constexpr McduLskRow kKeysA[] = {
    {0, 11, 17}, {1, 11, 17}, {2, 11, 17}, {3, 11, 17}, {4, 11, 17}, {5, 11, 17}, {6, 3, 30}, {7, 3, 30},
    {8, 3, 30},  {9, 3, 30},  {10, 3, 30}, {12, 2, 65}, {13, 2, 65}, {14, 9, 1},  {15, 9, 2},
};
constexpr McduLskRow kKeysB[] = {
    {0, 11, 16}, {1, 11, 16}, {2, 11, 16}, {3, 11, 16}, {4, 11, 16},
    {5, 11, 16}, {12, 2, 64}, {13, 2, 64}, {14, 9, 1},  {15, 9, 2},
};
constexpr McduProcRow kProcsA[] = {
    {ReviseFplnLeg, 0}, {ScrollFpln, 0}, {ScrollFpln, 1}, {MajFplnCstr, 0}, {MajFplnCstr, 1},
};

SPlanner* Planner() { return State().links.pPlanner; }
const SSteerer* Steerer() { return State().links.pSteerer; }
int32_t Phase() { return Steerer() ? Steerer()->lPhase : PHASE_PREFLIGHT; }
[[maybe_unused]] int32_t Load() { return State().pHost ? State().pHost->lFmgsLoad : 0; }
void Show(int32_t msg) { AffMessage(MSG_SHOW, MCDU_WHITE, msg, 1); }
int32_t Side() { return State().lMcduIndex == 1 ? 1 : 0; }

bool IdentIs(const EleFpln& e, const char* text) { return std::strncmp(e.szIdent, text, sizeof e.szIdent) == 0; }
// A point of the plan that takes constraints: airports, waypoints, abeam
// points (the A320 has none) and navaids, by each edition's numbering.
bool IsPoint(int32_t t) {
  return t == pt::kAirport || t == pt::kWaypoint || (pt::kAbeam > 0 && t == pt::kAbeam) ||
         (t >= pt::kVor && t <= pt::kNdb);
}
int32_t TypeAt(const FPLN& p, int32_t i) { return i >= 0 && i < p.lNbL && p.L[i] ? p.L[i]->lType : -1; }

// 1 plus the pseudo waypoints (and, with bIntercepts, the intercepts) that
// directly follow the FROM element.
int32_t FirstAfterFrom(const FPLN& p, bool bIntercepts) {
  int32_t m = 1;
  while (m < p.lNbL && (TypeAt(p, m) == pt::kPseudo || (bIntercepts && TypeAt(p, m) == pt::kIntercept))) ++m;
  return m;
}

int32_t DestIndex(const FPLN& p) {
  for (int32_t i = 0; i < p.lNbL; ++i)
    if (TypeAt(p, i) == pt::kDest) return i;
  return -1;
}

void TakeElement(McduState& s, SPlanner& pl, const FPLN& p, int32_t i) {
  s.Page.iNoWpt = i;
  pl.lRevWpt = i;
  s.Page.lRevWptId = p.L[i]->lId;
}

// An entry that goes on although the plan may not be revised now applies
// to the element under its key, never to the one a former key took.
int32_t GoOnAt(McduState& s, SPlanner& pl, const FPLN& p, int32_t i, int32_t lResult) {
  if (lResult == -1 && i >= 0) TakeElement(s, pl, p, i);
  return lResult;
}

// The element row r shows: with or without the intercept step.
int32_t ElementUnder(const FplnPageRows& r, const FPLN& p, int32_t lFirstLine, int32_t row) {
  if (r.bSkipIntercepts) return ElementUnderRow(p, lFirstLine, row);
  const int32_t n = std::clamp(p.lNbL, 0, pt::kMaxElements);
  if (n <= 0) return -1;
  const int32_t first = lFirstLine >= 0 && lFirstLine < n ? lFirstLine : 0;
  int32_t i = first + row;
  if (i >= n) {
    if (n < 5) return -1;  // a plan shorter than the five rows does not wrap
    i -= n;
  }
  return i >= 0 && i < n && p.L[i] ? i : -1;
}

void GoPage(int32_t page) {
  if (ChangePage(page) == 0) RedrawPage();
}

void Reenter() {
  McduState& s = State();
  const int32_t p = s.Rec.lCurPage;
  if (p < 0 || p >= Traits::kPages) return;
  if (PageFn f = s.Pages[p].pfInit) f(p == PAGE_DIR_TO ? 1 : 0);
  DispAllFields(1);
}

void FplnEnter(McduState& s, int32_t lAB) {
  s.Rec.lCurFpln = kFplnPrimary;
  s.Page.lActiveFplnPage = 1;
  s.lFplnAB = lAB;
  s.Own.Text[0].lEntered = s.Own.Text[1].lEntered = 0;
  if (SDatabase* db = s.links.pDatabase) {
    db->lStoreWptEntry[Side()] = 1;
    db->lWptEntryMode[Side()] = 1;
  }
  DataField& label = s.Own.Text[2];
  label.lEntered = 0;
  label.lState = FIELD_GREEN;
  s.Own.szText[2][0] = '\0';
}

// The destination line and the titles of F-PLN A and B.
void FplnFrame(McduState& s, SPlanner& pl) {
  FPLN& p = pl.PrimaryFPLN;
  const bool to = p.szTo[0] != '\0';
  const bool preds = to && p.lPredValid == 1;
  pl.Fields.df[PF_FplnDestIdent].lState = to ? FIELD_VALUE : FIELD_DASHES_SMALL;
  pl.Fields.df[PF_FplnDestDist].lState = to ? FIELD_VALUE : FIELD_DASHES_SMALL;
  pl.Fields.df[PF_FplnDestUtc].lState = preds ? FIELD_VALUE : FIELD_DASHES_SMALL;
  pl.Fields.df[PF_FplnDestEfob].lState = preds ? FIELD_VALUE : FIELD_DASHES_SMALL;
  PlanPageValues& pv = pl.Fields.Pages.Plan[0];
  pv.dDestEfobShown = pv.dDestEfob * (s.pHost && s.pHost->lUnitLb == 1 ? kLbPerT : 1.0);
  SetFplnArrows(s, p, 6);
  SetFplnTitle(s, p);
}

int32_t Scroll(int32_t v, const FPLN& p) {
  McduState& s = State();
  if (p.lNbL <= 5) {
    Show(MCDU_MSG_NOT_ALLOWED);
    return -1;
  }
  int32_t f = s.Rec.lFirstLine + (v == 0 ? 1 : -1);
  if (f < 0) f = p.lNbL - 1;
  if (f >= p.lNbL) f = 0;
  s.Rec.lFirstLine = f;
  Reenter();
  return -1;
}

// The first element from i + 1 on (wrapping, one turn) whose type passes.
template <class Pred>
int32_t NextWhere(const FPLN& p, int32_t i, Pred pred) {
  const int32_t n = p.lNbL;
  for (int32_t step = 1; step <= n; ++step) {
    const int32_t j = (i + step) % n;
    if (p.L[j] && pred(*p.L[j])) return j;
  }
  return -1;
}

constexpr FplnPageRows kPrimaryRows = {
    kFplnPrimary, PAGE_LATERAL_REVISION, PAGE_VERTICAL_REVISION, CanReviseFpln, &McduState::lFplnAB,
    true,  // intercepts skipped
    true,  // overfly checked, new predictions
    true,  // holds: IMM EXIT / RESUME
    true,  // MANUAL and lateral-mode tests
    -2,    // a refused revision stops a left entry
    true,  // an origin refused after take-off
    false, // an abeam point goes on
};

}  // namespace

// ---- Shared by the plan pages ----

FPLN& PlanOfRows(SPlanner& pl, const FplnPageRows& r) {
  return r.lFpln == kFplnSecondary ? pl.SecondaryFPLN : pl.PrimaryFPLN;
}

void ReenterPlanPage() { Reenter(); }

void SetFplnArrows(McduState& s, const FPLN& p, int32_t lMin, int32_t lCount) {
  char* a = s.Own.szArrow[0];
  if ((lCount < 0 ? p.lNbL : lCount) >= lMin) {
    a[0] = static_cast<char>(MCDU_GLYPH_UP);
    a[1] = static_cast<char>(MCDU_GLYPH_DOWN);
  } else {
    a[0] = a[1] = ' ';
  }
  a[2] = '\0';
  s.Own.Arrow[0].lState = FIELD_VALUE;
}

void SetFplnTitle(McduState& s, const FPLN& p) {
  s.Own.Prompt[0].lState = s.Rec.lFirstLine == 0 ? FIELD_VALUE : FIELD_BLANK;
  const bool ofst = p.lOffsetActive == 1;
  s.Own.Prompt[1].lState = ofst ? FIELD_VALUE : FIELD_EMPTY;
  SPlanner* pl = s.links.pPlanner;
  if (!pl) return;
#ifdef FMGS_EDITION_A320
  // The A320 title is PLANNER's own text: the active plan's flight number.
  std::snprintf(pl->Fields.Values.FplnATitle, sizeof pl->Fields.Values.FplnATitle, "%.10s",
                pl->PrimaryFPLN.szFltNbr);
#endif
  pl->Fields.df[kPfFplnFltNbr].lState = ofst ? FIELD_BLANK : FIELD_VALUE;
}

void DropGreenLabel(McduState& s) {
  if (s.Own.Text[2].lState == FIELD_GREEN) s.Own.szText[2][0] = '\0';
}

void SetTimeTitle(McduState& s, const FPLN& p) {
  const bool before = Phase() == PHASE_PREFLIGHT && p.dTakeOffTime < 0.0 && p.lTimeCstrSet == 0;
  for (int32_t k : {0, 1}) {
    std::strcpy(s.Own.szText[k], before ? "TIME" : " UTC");
    s.Own.Text[k].lState = FIELD_VALUE;
  }
}

bool BlockConfirmed(const SPlanner& pl, int32_t lPlan) {
#ifdef FMGS_EDITION_A320
  return pl.Fields.df[lPlan == 1 ? PF_SecInitBBlock : PF_InitBBlock].lState == FIELD_VALUE;
#else
  return pl.Fields.Pages.Plan[lPlan == 1 ? 1 : 0].lFuelPlanState == kFuelBlockConfirmed;
#endif
}

int32_t CanReviseFpln(int32_t lSkipDirTo) {
  McduState& s = State();
  SPlanner* pl = s.links.pPlanner;
  if (pl) {
    const FPLN& p = pl->PrimaryFPLN;
    if (Phase() < 8 && p.lPredValid == 0 && BlockConfirmed(*pl, 0) &&
        pl->Fields.df[PF_InitACrzFl].lState == FIELD_VALUE && p.szTo[0]) {
      Show(MCDU_MSG_PAGE_UPDATE);
      return 0;
    }
  }
  if (lSkipDirTo == 0 && s.bOtherMcdu == 1 && s.links.pOtherMcdu) {
    const int32_t other = s.links.pOtherMcdu->lCurPage, own = s.Rec.lCurPage;
#ifdef FMGS_EDITION_A320
    if (other == PAGE_DIR_TO && own != PAGE_DIR_TO) {
#else
    if ((other == PAGE_DIR_TO && own != PAGE_DIR_TO) || (other == PAGE_DIR_TO_2 && own != PAGE_DIR_TO_2)) {
#endif
      Show(MCDU_MSG_DIR_TO_IN_PROCESS);
      return 0;
    }
  }
  return 1;
}

int32_t IsFourDigitEntry() {
  const McduState& s = State();
  if (s.lScratchLen != 4) return 0;
  for (int32_t k = 0; k < 4; ++k)
    if (s.ScratchText[k] < '0' || s.ScratchText[k] > '9') return 0;
  return 1;
}

int32_t RevisedLegIndex() {
  const McduState& s = State();
  const SPlanner* pl = s.links.pPlanner;
  if (!pl) return -1;
  const FPLN& p = s.Rec.lCurFpln == kFplnSecondary   ? pl->SecondaryFPLN
                  : s.Rec.lCurFpln == kFplnTemporary ? pl->TmpyFPLN
                                                     : pl->PrimaryFPLN;
  for (int32_t i = 0; i < std::min(p.lNbL, pt::kMaxElements); ++i)
    if (p.L[i] && p.L[i]->lId == s.Page.lRevWptId) return i;
  return -1;
}

int32_t FindRevisedLeg() {
  McduState& s = State();
  s.Page.iNoWpt = 0;
  SPlanner* pl = s.links.pPlanner;
  if (!pl) return 0;
  const int32_t i = RevisedLegIndex();
  s.Page.iNoWpt = pl->lRevWpt = std::max(i, 0);
  return i >= 0 ? 1 : 0;
}

int32_t RouteWordOf(const EleFpln& e) { return e.lTypeRte >= kAltnRouteFirst ? 1 : 0; }

// ---- Catalogue ----

void FillFplnA(const Catalog& cat) {
  const StaticPageLine lines[] = {
      {0, "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7_",
       "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "B", "\x93"},
      {1, kSpdAltTitle, kSpdAltAttr, ""},
      {11, kDestTitle, kDestAttr, ""},
  };
  BindFplnPage(PAGE_FLIGHT_PLAN_A, lines, kFplnA, kKeysA, kProcsA, cat);
  if (cat.bLoad4) SetPageLine(PAGE_FLIGHT_PLAN_A, 0, kBothArrows, kBothArrowsAttr, "\x92\x93");
}

void FillFplnB(const Catalog& cat) {
  const StaticPageLine lines[] = {
      {0, "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7_\xB7",
       "\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7" "B\xB7", "\x92"},
      {1, kEfobWindTitle, kEfobWindAttr, ""},
      {11, kDestTitle, kDestAttr, ""},
  };
  const McduProcRow procs[] = {{ReviseFplnLeg, 0}, {ScrollFpln, 0}, {ScrollFpln, 1}};
  BindFplnPage(PAGE_FLIGHT_PLAN_B, lines, kFplnB, kKeysB, procs, cat);
  if (cat.bLoad4) SetPageLine(PAGE_FLIGHT_PLAN_B, 0, kBothArrows, kBothArrowsAttr, "\x92\x93");
}

// ---- Enter handlers, refresh, scrolling ----

int32_t InitFplnA(int32_t) {
  McduState& s = State();
  FplnEnter(s, 1);
  SPlanner* pl = Planner();
  if (!pl) return -1;
  SetTimeTitle(s, pl->PrimaryFPLN);
  BuildFplnRowsA(s, pl->PrimaryFPLN, kBuildNormal);
  FplnFrame(s, *pl);
  return -1;
}

int32_t InitFplnB(int32_t) {
  McduState& s = State();
  FplnEnter(s, 0);
  SPlanner* pl = Planner();
  if (!pl) return -1;
  SetTimeTitle(s, pl->PrimaryFPLN);
  BuildFplnRowsB(s, pl->PrimaryFPLN, kBuildNormal);
  FplnFrame(s, *pl);
  return -1;
}

int32_t MajFpln(int32_t) {
  McduState& s = State();
  SPlanner* pl = Planner();
  if (!pl) return -1;
  const FPLN& p = s.Rec.lCurFpln == kFplnPrimary ? pl->PrimaryFPLN : pl->TmpyFPLN;
  // A short plan goes back to its top on F-PLN; DIR TO lists from the
  // element after the FROM (as DIR opened it) and keeps that: taken back to
  // the FROM, its list showed the T-P behind the aircraft where the point the
  // trainee read had been, and the key beside it flew back to the T-P.
  if (p.lNbL < 6) s.Rec.lFirstLine = s.Rec.lCurPage == PAGE_DIR_TO && p.lNbL > 1 ? 1 : 0;
  SetFplnArrows(s, p, 6);
  if (s.Rec.lFirstLine >= p.lNbL || s.Rec.lFirstLine < 0) s.Rec.lFirstLine = 0;
  switch (s.Rec.lCurPage) {
    case PAGE_FLIGHT_PLAN_A: case PAGE_FLIGHT_PLAN_B: case PAGE_TEMPORARY_FPLN_A: case PAGE_TEMPORARY_FPLN_B:
    case PAGE_DIR_TO:
      Reenter();
      break;
    default: break;
  }
  return -1;
}

int32_t ScrollFpln(int32_t v) {
  SPlanner* pl = Planner();
  return pl ? Scroll(v, pl->PrimaryFPLN) : -1;
}
int32_t ScrollTmpy(int32_t v) {
  SPlanner* pl = Planner();
  return pl ? Scroll(v, pl->TmpyFPLN) : -1;
}
int32_t ScrollFplnClbDes(int32_t v) { return ScrollFpln(v); }
int32_t ScrollDirTo(int32_t v) {
  SPlanner* pl = Planner();
  if (!pl) return -1;
  McduState& s = State();
  // Page 111 rebuilds as DIR TO does: with its rebuild argument. The list
  // wraps within the elements DIR TO offers.
  const int32_t n = DirToListCount(pl->PrimaryFPLN);
  if (n <= 5) {
    Show(MCDU_MSG_NOT_ALLOWED);
    return -1;
  }
  int32_t f = s.Rec.lFirstLine + (v == 0 ? 1 : -1);
  if (f < 0) f = n - 1;
  if (f >= n) f = 0;
  s.Rec.lFirstLine = f;
#ifndef FMGS_EDITION_A320
  if (s.Rec.lCurPage == PAGE_DIR_TO_2) InitDirTo2(1);
  else
#endif
  InitDirTo(1);
  DispAllFields(1);
  return -1;
}

// The SEC F-PLN pages scroll the secondary plan and rebuild through their
// own enter handlers.
int32_t ScrollSecFpln(int32_t v) {
  SPlanner* pl = Planner();
  return pl ? Scroll(v, pl->SecondaryFPLN) : -1;
}
int32_t ScrollSecFplnClbDes(int32_t v) { return ScrollSecFpln(v); }

int32_t FindFplnAirport(int32_t lFpln) {
  McduState& s = State();
  SPlanner* pl = Planner();
  if (!pl) return s.Rec.lFirstLine;
  const FPLN& p = lFpln == kFplnSecondary ? pl->SecondaryFPLN : lFpln == kFplnTemporary ? pl->TmpyFPLN : pl->PrimaryFPLN;
  const int32_t n = std::min(p.lNbL, pt::kMaxElements);
  if (s.Rec.lFirstLine >= n || s.Rec.lFirstLine < 0) s.Rec.lFirstLine = 0;
  if (n <= 0) return 0;
  const int32_t f = s.Rec.lFirstLine;
  const int32_t i = TypeAt(p, f) == pt::kOrigin ? f : (f + 3) % n;
  if (p.L[0] && IdentIs(*p.L[0], "PPOS")) return i;
  const int32_t page = s.Rec.lCurPage;
  const bool onPlan = lFpln == kFplnSecondary ? (page == PAGE_SEC_FLIGHT_PLAN_A || page == PAGE_SEC_FLIGHT_PLAN_B)
                      : lFpln == kFplnTemporary ? (page == PAGE_TEMPORARY_FPLN_A || page == PAGE_TEMPORARY_FPLN_B)
                                                : (page == PAGE_FLIGHT_PLAN_A || page == PAGE_FLIGHT_PLAN_B);
  auto isDest = [](const EleFpln& e) { return e.lType == pt::kDest; };
  int32_t found = -1;
  if (!onPlan) {
    found = NextWhere(p, 0, isDest);
  } else if (p.L[i]) {
    const EleFpln& e = *p.L[i];
    const bool altn = p.szAltn[0] && std::strncmp(p.szAltn, "NONE", sizeof p.szAltn) != 0;
    if (e.lType == pt::kOrigin || (e.lType == pt::kDest && e.lTypeRte < 8 && altn)) found = NextWhere(p, i, isDest);
    else if (e.lType == pt::kDest) return 0;
    else found = NextWhere(p, i, [](const EleFpln& x) { return x.lType == pt::kOrigin || x.lType == pt::kDest; });
  }
  // Neither a destination nor an origin: the list stays where it was.
  if (found < 0) return s.Rec.lFirstLine;
  if (TypeAt(p, found) != pt::kDest) return found;
  const int32_t top = found - 3;
  return top < 0 ? top + n : top;
}

// ---- Keys, entries and clears ----

int32_t LskFpln(int32_t lSlot) { return LskPlanPage(kPrimaryRows, lSlot); }
int32_t ChkFpln(int32_t lSlot) { return ChkPlanPage(kPrimaryRows, lSlot); }
int32_t ClrFpln(int32_t lSlot) { return ClrPlanPage(kPrimaryRows, lSlot); }

int32_t LskPlanPage(const FplnPageRows& r, int32_t lSlot) {
  McduState& s = State();
  SPlanner* pl = Planner();
  if (!pl) return kResEntryRefused;
  FPLN& p = PlanOfRows(*pl, r);
  const SSteerer* st = Steerer();
  if (lSlot <= kSlot5L) {
    if (!r.CanRevise(0)) return 0;
    const int32_t i = ElementUnder(r, p, s.Rec.lFirstLine, lSlot);
    if (i < 0 || p.L[i]->lType == pt::kPseudo || p.L[i]->lType > pt::kDisco) return kResEntryRefused;
    if (s.bOverflyPending == 0) {
      TakeElement(s, *pl, p, i);
      GoPage(r.lLatRev);
      return 0;
    }
    s.bOverflyPending = 0;
    if (r.bOverflyChecked && (p.L[i]->lType >= pt::kHold || i == 0)) return kResEntryRefused;
    p.L[i]->lFlyOver = 1;
    if (r.bOverflyChecked && pl->Services.ForceNouvellesPreds) pl->Services.ForceNouvellesPreds(0);
    Reenter();
    return 0;
  }
  if (lSlot == kSlot6L || lSlot == kSlot6R) {
    if (!r.CanRevise(0)) return 0;
    const int32_t d = DestIndex(p);
    if (d < 0) return kResEntryRefused;
    TakeElement(s, *pl, p, d);
    GoPage(lSlot == kSlot6L ? r.lLatRev : r.lVerRev);
    return 0;
  }
  if (lSlot < kSlot1R || lSlot > kSlot5R) return kResEntryRefused;
  if (s.*r.pLayoutAB == 0 && s.lScratchLen > 0) return kResEntryRefused;
  if (!r.CanRevise(0)) return 0;
  const int32_t i = ElementUnder(r, p, s.Rec.lFirstLine, lSlot - kSlot1R);
  if (i < 0) return kResEntryRefused;
  const EleFpln& e = *p.L[i];
  if (e.lType == pt::kHold && r.bHoldExits) {
    const int32_t m = FirstAfterFrom(p, false);
    const bool active = st && st->lHoldActive == 1;
    if (i != 1 && !((i == m + 1 || i == m + 2) && active)) return kResEntryRefused;
    if (pl->Fields.Procs.ImmExitHold) pl->Fields.Procs.ImmExitHold(st && st->lHoldExit == 0 ? 1 : 0);
    Reenter();
    return 0;
  }
  if ((e.lType == pt::kPseudo && IdentIs(e, "(LIM)")) || e.lType < pt::kPseudo) {
    TakeElement(s, *pl, p, i);
    GoPage(r.lVerRev);
    return 0;
  }
  return kResEntryRefused;
}

int32_t ChkPlanPage(const FplnPageRows& r, int32_t lSlot) {
  McduState& s = State();
  SPlanner* pl = Planner();
  if (!pl) return MCDU_MSG_NOT_ALLOWED;
  const FPLN& p = PlanOfRows(*pl, r);
  const int32_t phase = Phase();
  if (lSlot <= kSlot5L) {
    const int32_t i = ElementUnder(r, p, s.Rec.lFirstLine, lSlot);
    if (!r.CanRevise(0)) return GoOnAt(s, *pl, p, i, r.lRefusedLeftEntry);
    if (IsFourDigitEntry()) return -1;
    if (i < 0) return MCDU_MSG_NOT_ALLOWED;
    const EleFpln& e = *p.L[i];
    if (i == 0 && phase > PHASE_PREFLIGHT) return MCDU_MSG_NOT_ALLOWED;
    if (r.bNavChecks) {
      const SSteerer* st = Steerer();
      const int32_t lat = st ? st->cLatMode : 0;
      if (phase > PHASE_PREFLIGHT && lat != kLatModeNav && lat != kLatModeNavArmed &&
          i <= FirstAfterFrom(p, true) && s.lPartsCount != 2)
        return MCDU_MSG_NOT_ALLOWED_IN_NAV;
    }
    if (e.lType == pt::kOrigin || e.lType == pt::kHold) return MCDU_MSG_NOT_ALLOWED;
    if (r.bNavChecks) {
      if (IdentIs(e, "MANUAL")) return MCDU_MSG_NOT_ALLOWED;
      if (e.lType == pt::kDisco && i > 0 && IdentIs(*p.L[i - 1], "MANUAL")) return MCDU_MSG_NOT_ALLOWED;
    }
    TakeElement(s, *pl, p, i);
    return -1;
  }
  if (lSlot == kSlot6L) return IsFourDigitEntry() ? -1 : MCDU_MSG_NOT_ALLOWED;
  if (lSlot < kSlot1R || lSlot > kSlot5R) return MCDU_MSG_NOT_ALLOWED;
  // A refusal here still lets the entry go on.
  const int32_t i = ElementUnder(r, p, s.Rec.lFirstLine, lSlot - kSlot1R);
  if (!r.CanRevise(0)) return GoOnAt(s, *pl, p, i, -1);
  if (i < 0) return MCDU_MSG_NOT_ALLOWED;
  const EleFpln& e = *p.L[i];
  const int32_t t = e.lType;
  if (t == pt::kAbeam && r.bAbeamRefused) {
    return MCDU_MSG_NOT_ALLOWED;
  } else if (IsPoint(t)) {
    if (TypeAt(p, i - 1) == pt::kHold) return MCDU_MSG_NOT_ALLOWED;
  } else if (t == pt::kOrigin) {
    if (r.bOriginRefusedInFlight ? phase > PHASE_PREFLIGHT : phase < PHASE_TAKE_OFF) return MCDU_MSG_NOT_ALLOWED;
  } else if (t == pt::kPseudo) {
    if (!IdentIs(e, "(LIM)")) return MCDU_MSG_NOT_ALLOWED;
    if (s.lPartsCount == 1) return MCDU_MSG_FORMAT_ERROR;
  } else {
    return MCDU_MSG_NOT_ALLOWED;
  }
  TakeElement(s, *pl, p, i);
  return -1;
}

int32_t ClrPlanPage(const FplnPageRows& r, int32_t lSlot) {
  McduState& s = State();
  SPlanner* pl = Planner();
  if (!pl) return kResEntryRefused;
  const bool left = lSlot <= kSlot5L;
  if (!left && (lSlot < kSlot1R || lSlot > kSlot5R)) return kResEntryRefused;
  if (!r.CanRevise(0)) return 0;
  const int32_t i = ElementUnder(r, PlanOfRows(*pl, r), s.Rec.lFirstLine, left ? lSlot : lSlot - kSlot1R);
  if (i < 0) return kResEntryRefused;
  int32_t res = kClrRefused;
  if (left && pl->Services.ClrFplnWpt) res = pl->Services.ClrFplnWpt(i);
  if (!left && pl->Services.ClrFplnCstr) res = pl->Services.ClrFplnCstr(i, s.*r.pLayoutAB);
  switch (res) {
    case kClrRefused: return kResEntryRefused;
    case kClrDone: Reenter(); return 0;
    case kClrInNav: Show(MCDU_MSG_NOT_ALLOWED_IN_NAV); return 0;
    case kClrTimeCstr:
      if (left) return 0;
#ifdef FMGS_EDITION_A320
      Show(MCDU_MSG_TIME_CSTR_EXISTS);
#else
      Show(Load() < 4 ? MCDU_MSG_TIME_CSTR_EXISTS : MCDU_MSG_RTA_EXISTS);
#endif
      return 0;
    default: return 0;
  }
}

int32_t ReviseFplnLeg(int32_t) {
  McduState& s = State();
  SPlanner* pl = Planner();
  if (!pl) return -1;
#ifndef FMGS_EDITION_A320  // no place/distance waypoints on the A320
  if (const SDatabase* db = s.links.pDatabase)
    if (db->lWptClass[Side()] == kWptClassPlaceDist) s.Page.iNoWpt = db->WptEntry[Side()].lPdEltIdx;
#endif
  if (pl->Services.InsDbWptFpln) pl->Services.InsDbWptFpln(s.Page.iNoWpt, s.bOverflyPending);
  s.bOverflyPending = 0;
  Reenter();
  return -1;
}

}  // namespace mcdu
