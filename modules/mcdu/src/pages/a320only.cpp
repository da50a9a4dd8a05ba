// A320-only page handlers: the MCDU MENU enter and leave handlers, the INIT A
// callbacks, PERF DES FORECAST's enter handler, the DIR TO erase callback,
// SEC INIT A's enter handler, the "(LIM)" search of the VERT REV refresh and
// the callbacks these pages bind in the A320 catalogue.
#include <algorithm>
#include <cstring>

#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "mcdu/page_numbers.h"
#include "pages/fpln.h"
#include "pages/fpln_fields.h"
#include "pages/inita.h"

namespace mcdu {
namespace {

namespace pt = planner_traits;

// INIT A callback values: NEXT PAGE key and 4R (HISTORY WIND).
constexpr int32_t kInitANextPage = 12, kInitAHistWind = 10;
constexpr int32_t kResNotAllowed = -2;

bool OtherPresent(const McduState& s) { return s.bOtherMcdu == 1 && s.links.pOtherMcdu; }

}  // namespace

int32_t InitMcduMenu320(int32_t lMode) {
  if (lMode == 0) AffMessage(MSG_QUEUE, MCDU_WHITE, MCDU_MSG_SELECT_SYSTEM, 1);
  return -1;
}

int32_t QuitMcduMenu320(int32_t) {
  EffMessageByText(MCDU_MSG_SELECT_SYSTEM, 0);
  DispScratchpad(1);
  return -1;
}

int32_t TurnInitA320(int32_t lValue) {
  McduState& s = State();
  if (lValue == kInitANextPage) return EngineRunning(s) ? kResNotAllowed : PAGE_INIT_B;
  if (lValue != kInitAHistWind) return lValue;
  const bool tmpy = s.Rec.lCurFpln == kFplnTemporary ||
                    (OtherPresent(s) && s.links.pOtherMcdu->lCurFpln == kFplnTemporary);
  if (!tmpy) return PAGE_WIND;
  // One copy of the message in the queue: a previous one goes first.
  EffMessageByText(MCDU_MSG_TMPY_EXISTS, 0);
  AffMessage(MSG_QUEUE, MCDU_WHITE, MCDU_MSG_TMPY_EXISTS, 1);
  return -1;
}

int32_t InitDesWind320(int32_t) {
  McduState& s = State();
  if (const SPlanner* pl = s.links.pPlanner) s.Page.lTransAlt = pl->PrimaryFPLN.lTransAlt;
  return -1;
}

// After the ident entry on 1L: flies DIR TO the item just chosen (the
// DATABASE item of this side).
int32_t EraseDirTo(int32_t) {
  FlyDirTo(-1);
  return -1;
}

int32_t InitSecInitA320(int32_t) {
  State().Rec.lCurFpln = kFplnSecondary;
  return -1;
}

int32_t FindLimElem(const FPLN& p, int32_t lFlag) {
  const int32_t n = std::clamp(p.lNbL, 0, pt::kMaxElements);
  for (int32_t i = 0; i < n; ++i) {
    const EleFpln* e = p.L[i];
    if (!e || e->lType != pt::kPseudo || std::strncmp(e->szIdent, "(LIM)", sizeof e->szIdent) != 0) continue;
    if ((e->lLegWord == 0) == (lFlag == 1)) return i;
  }
  return n;
}

void RefreshLimRevision(McduState& s) {
  SPlanner* pl = s.links.pPlanner;
  if (!pl) return;
  FPLN& p = s.Rec.lCurFpln == kFplnSecondary ? pl->SecondaryFPLN : pl->PrimaryFPLN;
  const int32_t n = std::clamp(p.lNbL, 0, pt::kMaxElements);
  // An element still in the plan stays the revised one, found again by its
  // id (the new pseudo waypoints move its index); only a "(LIM)" rebuilt by
  // the predictions, whose id is gone, is followed to the plan's new one.
  for (int32_t i = 0; i < n; ++i) {
    if (p.L[i] && p.L[i]->lId == s.Page.lRevWptId) {
      s.Page.iNoWpt = i;
      pl->lRevWpt = i;
      return;
    }
  }
  // The kind of limit searched: that of the revised element when it is a
  // descent "(LIM)", else the climb one.
  int32_t flag = 1;
  const int32_t cur = s.Page.iNoWpt;
  if (cur >= 0 && cur < n && p.L[cur] && p.L[cur]->lType == pt::kPseudo && p.L[cur]->lLegWord != 0) flag = 0;
  const int32_t k = FindLimElem(p, flag);
  // No "(LIM)" in the plan: the revised element stays what it was.
  if (k >= n || !p.L[k]) return;
  s.Page.iNoWpt = k;
  s.Page.lRevWptId = p.L[k]->lId;
  pl->lRevWpt = k;
}

namespace {
// The plan-list and procedure pages' callbacks: the leg revision, the slew
// keys, the TMPY and CLB / DES choices, the procedure lists' NEXT PAGE, in
// the order of the pages' callback indexes.
struct PlanProcs {
  int32_t lPage;
  McduProcRow procs[5];
};
const PlanProcs kPlanProcs[] = {
    {PAGE_FLIGHT_PLAN_A,
     {{ReviseFplnLeg, 0}, {ScrollFpln, 0}, {ScrollFpln, 1}, {MajFplnCstr, 0}, {MajFplnCstr, 1}}},
    {PAGE_FLIGHT_PLAN_B,
     {{ReviseFplnLeg, 0}, {ScrollFpln, 0}, {ScrollFpln, 1}, {MajFplnCstr, 0}, {MajFplnCstr, 1}}},
    {PAGE_TEMPORARY_FPLN_A, {{ScrollTmpy, 0}, {ScrollTmpy, 1}, {CloseTmpy, 0}, {CloseTmpy, 1}}},
    {PAGE_TEMPORARY_FPLN_B, {{ScrollTmpy, 0}, {ScrollTmpy, 1}, {CloseTmpy, 0}, {CloseTmpy, 1}}},
    {PAGE_DIR_TO, {{nullptr, 0}, {ScrollDirTo, 0}, {ScrollDirTo, 1}}},
    {PAGE_DEPARTURE, {{Traite_Departures, 1}, {Traite_Departures, 2}, {Traite_Departures, 3}}},
    {PAGE_ARRIVAL, {{Traite_Arrival, 1}, {Traite_Arrival, 2}, {Traite_Arrival, 3}}},
    {PAGE_SEC_FLIGHT_PLAN_A, {{ReviseSecFplnLeg, 0}, {ScrollSecFpln, 0}, {ScrollSecFpln, 1}}},
    {PAGE_SEC_FLIGHT_PLAN_B, {{ReviseSecFplnLeg, 0}, {ScrollSecFpln, 0}, {ScrollSecFpln, 1}}},
    {PAGE_CLB_DES_FPLN, {{ScrollFplnClbDes, 0}, {ScrollFplnClbDes, 1}, {SelFplnClbDes, 0}, {SelFplnClbDes, 1}}},
    {PAGE_SEC_CLB_DES_FPLN,
     {{ScrollSecFplnClbDes, 0}, {ScrollSecFplnClbDes, 1}, {SelSecFplnClbDes, 0}, {SelSecFplnClbDes, 1}}},
};
}  // namespace

void BindProcs320(int32_t lPage) {
  for (const PlanProcs& p : kPlanProcs) {
    if (p.lPage != lPage) continue;
    for (int32_t i = 0; i < 5; ++i)
      if (p.procs[i].pf) SetPageProc(lPage, i, p.procs[i].lValue, p.procs[i].pf);
  }
  switch (lPage) {
    case PAGE_INIT_A:
      SetPageProc(lPage, 6, kInitANextPage, TurnInitA320);
      SetPageProc(lPage, 7, kInitAHistWind, TurnInitA320);
      break;
    case PAGE_INIT_B: SetPageProc(lPage, 0, 0, DispInitBFirstField); break;
    case PAGE_DIR_TO: SetPageProc(lPage, 0, 0, EraseDirTo); break;
    case PAGE_PREDICTIVE_GPS:
      // After the destination ETA, the waypoint ETA and the waypoint lookup.
      for (int32_t i = 0; i < 3; ++i) SetPageProc(lPage, i, i, Traite_PredGps);
      break;
    case PAGE_ROUTE:
      // ARROW UP, ARROW DOWN, then the name or TO entry.
      SetPageProc(lPage, 0, 1, Traite_DataRte);
      SetPageProc(lPage, 1, 2, Traite_DataRte);
      SetPageProc(lPage, 2, 0, Traite_DataRte);
      break;
    case PAGE_STORED_ROUTE:
      // ARROW UP, ARROW DOWN, DELETE ALL, then the name entry.
      for (int32_t i = 0; i < 4; ++i) SetPageProc(lPage, i, i + 1, TurnStoredRteList);
      break;
    case PAGE_STEP_PRED:
      SetPageProc(lPage, 0, 1, MajStepPred);
      SetPageProc(lPage, 1, 2, MajStepPred);
      break;
    case PAGE_SEC_STEP_PRED:
      SetPageProc(lPage, 0, 1, MajSecStepPred);
      SetPageProc(lPage, 1, 2, MajSecStepPred);
      break;
    default: BindPerfProcs320(lPage); break;
  }
}

}  // namespace mcdu
