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

void BindProcs320(int32_t lPage) {
  switch (lPage) {
    case PAGE_INIT_A:
      SetPageProc(lPage, 6, kInitANextPage, TurnInitA320);
      SetPageProc(lPage, 7, kInitAHistWind, TurnInitA320);
      break;
    case PAGE_INIT_B: SetPageProc(lPage, 0, 0, DispInitBFirstField); break;
    case PAGE_DIR_TO: SetPageProc(lPage, 0, 0, EraseDirTo); break;
    case PAGE_STEP_PRED:
      SetPageProc(lPage, 0, 1, MajStepPred);
      SetPageProc(lPage, 1, 2, MajStepPred);
      break;
    case PAGE_SEC_STEP_PRED:
      SetPageProc(lPage, 0, 1, MajSecStepPred);
      SetPageProc(lPage, 1, 2, MajSecStepPred);
      break;
    default: break;
  }
}

}  // namespace mcdu
