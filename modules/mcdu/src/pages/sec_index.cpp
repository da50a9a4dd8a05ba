// SEC INDEX: the secondary plan's menu. Its prompts show what the plan
// allows (DELETE SEC and PERF> once it exists, *ACTIVATE SEC when it may
// replace the active plan now, INIT> unless it is a copy of the active one);
// its key handler serves every key.
#include <cstring>

#include "mcdu/catalog.h"
#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "mcdu/page_numbers.h"
#include "pages/fpln_fields.h"
#include "pages/sec.h"

namespace mcdu {
namespace {

// Key slots: 1L..6L 0..5, 1R..6R 6..11.
enum SecIndexSlot : int32_t { kSlot1L = 0, kSlot2L = 1, kSlot3L = 2, kSlot4L = 3, kSlot1R = 6, kSlot2R = 7 };

constexpr int32_t kFplnSecondary = 1, kFplnTmpy = 2;  // lCurFpln
// STEERER lateral modes in which activating the secondary plan is allowed
// whatever its first leg.
constexpr int32_t kLatModeNav = 3, kLatModeNavArmed = 4, kLatModeHdgTrk = 11;

// The SEC PERF page of each flight phase (PHASE_PREFLIGHT onwards).
struct PhasePage {
  int32_t lPhase, lPage;
};
constexpr PhasePage kPerfOfPhase[] = {
    {PHASE_PREFLIGHT, PAGE_SEC_PERF_TAKE_OFF}, {PHASE_TAKE_OFF, PAGE_SEC_PERF_TAKE_OFF},
    {PHASE_CLIMB, PAGE_SEC_PERF_CLIMB},        {PHASE_CRUISE, PAGE_SEC_PERF_CRUISE},
    {PHASE_DESCENT, PAGE_SEC_PERF_DESCENT},    {PHASE_APPROACH, PAGE_SEC_PERF_APPR},
    {PHASE_GO_AROUND, PAGE_SEC_PERF_GO_AROUND},
};

// The four prompts the enter handler shows or blanks. The A320 ACTIVATE SEC
// is a left-hand prompt, led by the character 18.
#ifdef FMGS_EDITION_A320
constexpr const char* kActivateSec = "\x12" "ACTIVATE SEC";
#else
constexpr const char* kActivateSec = "*ACTIVATE SEC";
#endif
constexpr FplnFieldRow kIndexFields[] = {
    {7, 1, 2, MCDU_CYAN, -1, "\x12" "DELETE SEC", kOwnPrompt, kSecIndexDelete},
    {9, 1, 2, MCDU_AMBER, -1, kActivateSec, kOwnPrompt, kSecIndexActivate},
    {3, 19, 2, MCDU_WHITE, -1, "INIT>", kOwnPrompt, kSecIndexInit},
    {5, 19, 2, MCDU_WHITE, -1, "PERF>", kOwnPrompt, kSecIndexPerf},
};

bool Shown(const McduState& s, int32_t k) { return s.Own.Prompt[k].lState == FIELD_VALUE; }
void Prompt(McduState& s, int32_t k, bool shown) { s.Own.Prompt[k].lState = shown ? FIELD_VALUE : FIELD_BLANK; }

// A secondary plan exists once its first element is something else than
// the present position left by a deletion.
bool SecExists(const FPLN& p) {
  return p.lNbL >= 1 && p.L[0] && std::strncmp(p.L[0]->szIdent, "PPOS", sizeof p.L[0]->szIdent) != 0;
}

void TellOther(McduState& s, int32_t lEvent) {
  if (s.bOtherMcdu == 1 && s.links.pOtherMcdu && s.links.pOtherMcdu->MajCurPage) s.links.pOtherMcdu->MajCurPage(lEvent);
}

// 0 when the page is shown, 1014 when the change was refused.
int32_t Go(int32_t lPage) {
  if (ChangePage(lPage) != 0) return kResEntryRefused;
  RedrawPage();
  return 0;
}

int32_t PerfPage(const McduState& s, const SPlanner& pl) {
  if (pl.lSecLinked != 1) return PAGE_SEC_PERF_TAKE_OFF;
  const int32_t phase = s.links.pSteerer ? s.links.pSteerer->lPhase : PHASE_PREFLIGHT;
  for (const PhasePage& p : kPerfOfPhase)
    if (p.lPhase == phase) return p.lPage;
  return -1;
}

}  // namespace

void FillSecIndexFields(const Catalog& cat) { BindFplnPage(PAGE_SEC_INDEX, {}, kIndexFields, {}, {}, cat); }

int32_t InitSecIndex(int32_t a) {
  McduState& s = State();
  SPlanner* pl = s.links.pPlanner;
  if (!pl) return -1;
  FPLN& sec = pl->SecondaryFPLN;
  const bool exists = SecExists(sec);
  Prompt(s, kSecIndexDelete, exists);
  Prompt(s, kSecIndexPerf, exists);
  const SSteerer* st = s.links.pSteerer;
  const int32_t phase = st ? st->lPhase : PHASE_PREFLIGHT;
  const int32_t lat = st ? st->cLatMode : 0;
  const bool now = (pl->Services.IsLegInActive && pl->Services.IsLegInActive(&sec, 0) == 1) || lat == kLatModeNav ||
                   lat == kLatModeNavArmed || lat == kLatModeHdgTrk || phase < PHASE_TAKE_OFF;
  Prompt(s, kSecIndexActivate, exists && now);
  Prompt(s, kSecIndexInit, pl->Fields.Pages.lSecFromActive == 0);
  if (a == 0) {
    s.Rec.lFirstLine = 0;
    s.Rec.lCurFpln = kFplnSecondary;
  }
  return -1;
}

int32_t MajSecIndex(int32_t) {
  InitSecIndex(1);
  DispAllFields(1);
  return -1;
}

int32_t LskSecIndex(int32_t lSlot) {
  McduState& s = State();
  SPlanner* pl = s.links.pPlanner;
  if (!pl) return kResEntryRefused;
  switch (lSlot) {
    case kSlot1L: {
      if (pl->Services.CopyActiveToSec) pl->Services.CopyActiveToSec();
      const int32_t r = Go(PAGE_SEC_FLIGHT_PLAN_A);
      TellOther(s, MCDU_EVENT_SEC_CHANGED);
      return r;
    }
    case kSlot2L: return Go(PAGE_SEC_FLIGHT_PLAN_A);
    case kSlot3L:
      if (!Shown(s, kSecIndexDelete)) return kResEntryRefused;
      if (pl->Services.DeleteSec) pl->Services.DeleteSec();
      MajSecIndex(1);
      TellOther(s, MCDU_EVENT_SEC_CHANGED);
      return 0;
    case kSlot4L:
      if (!Shown(s, kSecIndexActivate)) return kResEntryRefused;
      if (s.bOtherMcdu == 1 && s.links.pOtherMcdu && s.links.pOtherMcdu->lCurFpln == kFplnTmpy) {
        // The other MCDU's temporary plan must be closed first: the message
        // comes back to the head of the queue, both plans stay.
        EffMessage(MCDU_MSG_TMPY_EXISTS, "", 0);
        AffMessage(MSG_QUEUE, MCDU_WHITE, MCDU_MSG_TMPY_EXISTS, 1);
        return 0;
      }
      if (pl->Services.ActivateSec) pl->Services.ActivateSec();
      s.Rec.lCurFpln = 0;
      {
        const int32_t r = Go(PAGE_FLIGHT_PLAN_A);
#ifdef FMGS_EDITION_A320
        // The A320 MCDU shows the other one the new active plan's F-PLN A.
        TellOther(s, PAGE_FLIGHT_PLAN_A);
#else
        TellOther(s, MCDU_EVENT_SEC_ACTIVATED);
#endif
        return r;
      }
    case kSlot1R: return Shown(s, kSecIndexInit) ? Go(PAGE_SEC_INIT_A) : kResEntryRefused;
    case kSlot2R: {
      if (!Shown(s, kSecIndexPerf)) return kResEntryRefused;
      const int32_t page = PerfPage(s, *pl);
      return page < 0 ? kResEntryRefused : Go(page);
    }
    default: return kResEntryRefused;
  }
}

}  // namespace mcdu
