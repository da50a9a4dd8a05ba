// A320-only page handlers: the MCDU MENU enter and leave handlers, the INIT A
// callbacks, PERF DES FORECAST's enter handler, the DIR TO erase callback,
// SEC INIT A's enter handler, the "(LIM)" search of the VERT REV refresh,
// and the callbacks of every page the A320 catalogue fills itself.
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
// The callbacks of the pages the A320 catalogue fills itself, in the order
// of their callback indexes: the handler each key or entry field reaches
// (the fields' links are the A320 page's own; see catalog320_fields.cpp).
struct PageProcs {
  int32_t lPage;
  McduProcRow procs[kPageProcs];
};
const PageProcs kPageProcs320[] = {
    // INIT A: 3R ALIGN IRS, after CO RTE and ALTN CO RTE, ARROW UP / DOWN,
    // after TO and after ALTN, NEXT PAGE, 5R HISTORY WIND.
    {PAGE_INIT_A,
     {{AlignInitAIrs, 0}, {MajInitA, 0}, {ScrollInitAPos, 0}, {ScrollInitAPos, 1}, {GoInitAToRteSelA, 0},
      {GoInitAToRteSelA, 1}, {TurnInitA320, kInitANextPage}, {TurnInitA320, kInitAHistWind}}},
    // The route lists: ARROW UP / DOWN, 6L RETURN, 6R INSERT* or SELECT.
    {PAGE_ROUTE_SELECTION, {{Traite_RteSelA, 1}, {Traite_RteSelA, 2}, {Traite_RteSelA, 3}, {Traite_RteSelA, 4}}},
    {PAGE_ALTN_ROUTE, {{Traite_RteSelB, 1}, {Traite_RteSelB, 2}, {Traite_RteSelB, 3}, {Traite_RteSelB, 4}}},
    {PAGE_SEC_ROUTE_SELECTION,
     {{Traite_SecRteSelA, 1}, {Traite_SecRteSelA, 2}, {Traite_SecRteSelA, 3}, {Traite_SecRteSelA, 4}}},
    {PAGE_SEC_ALTN_ROUTE,
     {{Traite_SecRteSelB, 1}, {Traite_SecRteSelB, 2}, {Traite_SecRteSelB, 3}, {Traite_SecRteSelB, 4}}},
    // LAT REV: after NEXT WPT, OFFSET, NEW DEST and VIA/GO TO; SEC LAT REV:
    // after NEXT WPT, NEW DEST and VIA/GO TO.
    {PAGE_LATERAL_REVISION, {{Traite_LatRev, 0}, {Traite_LatRev, 1}, {Traite_LatRev, 2}, {Traite_LatRev, 3}}},
    {PAGE_SEC_LAT_REV, {{Traite_SecLatRev, 0}, {Traite_SecLatRev, 1}, {Traite_SecLatRev, 2}}},
    // PROG: after the BRG/DIST or UPDATE AT waypoint, 5R CONFIRM UPDATE, the
    // PREDICTIVE GPS prompt.
    {PAGE_PROGRESS, {{Traite_Prog, 1}, {Traite_Prog, 2}, {Traite_Prog, 4}}},
    // SEC INIT A: after TO, after ALTN and its company route.
    {PAGE_SEC_INIT_A, {{GoSecInitAToSecRteSelA, 0}, {GoSecInitAToSecRteSelA, 1}}},
    // ALTERNATE and SEC ALTERNATE: after the OTHER ALTN ident, ARROW UP / DOWN.
    {PAGE_ALTERNATE, {{Traite_Altn, 0}, {Traite_Altn, 1}, {Traite_Altn, 2}}},
    {PAGE_SEC_ALTERNATE, {{Traite_SecAltn, 0}, {Traite_SecAltn, 1}, {Traite_SecAltn, 2}}},
    {PAGE_SEC_HOLD, {{MajSecHold, 1}}},
    // The plan lists: the leg revision, the slew keys, then after the
    // constraint entries of the A pages their insertion; after the wind
    // entries of the B pages (PLANNER keeps the values; no behaviour is given
    // for the callback) the page is refreshed. TMPY's and CLB / DES's
    // choices; the procedure lists' NEXT PAGE.
    {PAGE_FLIGHT_PLAN_A,
     {{ReviseFplnLeg, 0}, {ScrollFpln, 0}, {ScrollFpln, 1}, {MajFplnCstr, 0}, {MajFplnCstr, 1}}},
    {PAGE_FLIGHT_PLAN_B, {{ReviseFplnLeg, 0}, {ScrollFpln, 0}, {ScrollFpln, 1}, {MajFpln, 0}, {MajFpln, 0}}},
    {PAGE_SEC_FLIGHT_PLAN_A,
     {{ReviseSecFplnLeg, 0}, {ScrollSecFpln, 0}, {ScrollSecFpln, 1}, {MajSecFplnCstr, 0}, {MajSecFplnCstr, 1}}},
    {PAGE_SEC_FLIGHT_PLAN_B,
     {{ReviseSecFplnLeg, 0}, {ScrollSecFpln, 0}, {ScrollSecFpln, 1}, {MajSecFpln, 0}, {MajSecFpln, 0}}},
    {PAGE_TEMPORARY_FPLN_A, {{ScrollTmpy, 0}, {ScrollTmpy, 1}, {CloseTmpy, 0}, {CloseTmpy, 1}}},
    {PAGE_TEMPORARY_FPLN_B, {{ScrollTmpy, 0}, {ScrollTmpy, 1}, {CloseTmpy, 0}, {CloseTmpy, 1}}},
    {PAGE_DIR_TO, {{EraseDirTo, 0}, {ScrollDirTo, 0}, {ScrollDirTo, 1}}},
    {PAGE_DEPARTURE, {{Traite_Departures, 1}, {Traite_Departures, 2}, {Traite_Departures, 3}}},
    {PAGE_ARRIVAL, {{Traite_Arrival, 1}, {Traite_Arrival, 2}, {Traite_Arrival, 3}}},
    {PAGE_CLB_DES_FPLN, {{ScrollFplnClbDes, 0}, {ScrollFplnClbDes, 1}, {SelFplnClbDes, 0}, {SelFplnClbDes, 1}}},
    {PAGE_SEC_CLB_DES_FPLN,
     {{ScrollSecFplnClbDes, 0}, {ScrollSecFplnClbDes, 1}, {SelSecFplnClbDes, 0}, {SelSecFplnClbDes, 1}}},
    {PAGE_INIT_B, {{DispInitBFirstField, 0}}},
    // SEC INIT B's one callback: no field links it (the ZFW entry of the
    // secondary plan has no label to refresh); it redraws the page.
    {PAGE_SEC_INIT_B, {{RedrawPage320, 0}}},
    // After the predictive-GPS destination ETA, the waypoint ETA and the
    // waypoint lookup.
    {PAGE_PREDICTIVE_GPS, {{Traite_PredGps, 0}, {Traite_PredGps, 1}, {Traite_PredGps, 2}}},
    // ROUTE: ARROW UP, ARROW DOWN, then the name or TO entry.
    {PAGE_ROUTE, {{Traite_DataRte, 1}, {Traite_DataRte, 2}, {Traite_DataRte, 0}}},
    // STORED ROUTE: ARROW UP, ARROW DOWN, DELETE ALL, then the name entry.
    {PAGE_STORED_ROUTE,
     {{TurnStoredRteList, 1}, {TurnStoredRteList, 2}, {TurnStoredRteList, 3}, {TurnStoredRteList, 4}}},
    {PAGE_STEP_PRED, {{MajStepPred, 1}, {MajStepPred, 2}}},
    {PAGE_SEC_STEP_PRED, {{MajSecStepPred, 1}, {MajSecStepPred, 2}}},
};
}  // namespace

// A callback no behaviour is given for (VERT REV's after the wind speed, and
// the slots no key or field reaches): the entry's result is shown.
int32_t RedrawPage320(int32_t) {
  DispAllFields(1);
  return -1;
}

void BindProcs320(int32_t lPage) {
  for (const PageProcs& p : kPageProcs320) {
    if (p.lPage != lPage) continue;
    for (int32_t i = 0; i < kPageProcs; ++i)
      if (p.procs[i].pf) SetPageProc(lPage, i, p.procs[i].lValue, p.procs[i].pf);
    return;
  }
  BindPerfProcs320(lPage);
}

}  // namespace mcdu
