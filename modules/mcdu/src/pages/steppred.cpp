// STEP PRED (primary plan) and SEC STEP PRED (secondary plan), A320 only:
// a step climb or step descent at the element being revised, shown with its
// wind and offered as INSERT* or DELETE STEP*. PLANNER's InsertStep makes or
// removes the step, CheckStep judges it.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "mcdu/catalog.h"
#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "mcdu/page_numbers.h"
#include "pages/fpln.h"
#include "pages/revisions.h"

namespace mcdu {
namespace {

namespace pt = planner_traits;

// Page fields.
enum StepPredField : int32_t { kTitle = 0, kStepAlt = 1, kWindDir = 2, kWindSpd = 3, kInsert = 4, kDelete = 5 };
constexpr int32_t kLabelHidden = 0;
constexpr int32_t kWindEntrySlot = 2;
[[maybe_unused]] constexpr int32_t kStepClimb = 1, kStepDescent = 2;  // CheckStep kind 1; InsertStep 1 insert, 2 delete

struct StepPage {
  int32_t lPage;       // this page
  int32_t lFpln;       // the plan it works on
  int32_t lVerRev;     // 6L
  int32_t lFplnA, lFplnB;
  bool bSec;
};
constexpr StepPage kPrimary{PAGE_STEP_PRED, kFplnPrimary, PAGE_VERTICAL_REVISION, PAGE_FLIGHT_PLAN_A,
                            PAGE_FLIGHT_PLAN_B, false};
constexpr StepPage kSecondary{PAGE_SEC_STEP_PRED, kFplnSecondary, PAGE_SEC_VER_REV, PAGE_SEC_FLIGHT_PLAN_A,
                              PAGE_SEC_FLIGHT_PLAN_B, true};

FPLN& PlanOf(SPlanner& pl, const StepPage& g) { return g.bSec ? pl.SecondaryFPLN : pl.PrimaryFPLN; }

// The page's DataField k, null when the page or the field is not bound.
DataField* Field(McduState& s, const StepPage& g, int32_t k) {
  SMcduPage& p = s.Pages[g.lPage];
  if (!p.pField || k >= p.lNbField) return nullptr;
  return p.pField[k].pDataField;
}

void SetState(McduState& s, const StepPage& g, int32_t k, int32_t lState) {
  if (DataField* f = Field(s, g, k)) f->lState = lState;
}
int32_t StateOf(McduState& s, const StepPage& g, int32_t k) {
  const DataField* f = Field(s, g, k);
  return f ? f->lState : kLabelHidden;
}
// An integer value into a field's cell (the A320 formats holding an
// int32_t: integers 1, 2 and 9, altitude 17).
void SetInt(McduState& s, const StepPage& g, int32_t k, int32_t v, int32_t lEntered) {
  DataField* f = Field(s, g, k);
  if (!f) return;
  f->lEntered = lEntered;
  if (f->pValue && (f->lFormat == 1 || f->lFormat == 2 || f->lFormat == 9 || f->lFormat == 17)) *static_cast<int32_t*>(f->pValue) = v;
}

// The plan's step words read by the page: the pending step climb and step
// descent, the altitude of the defined step, the word that makes a STEP ALT
// entry show the wind, and the step groups (defined, its wind entered).
struct StepWords {
  int32_t lClbDefined, lDesDefined;  // a step climb / step descent is defined in the plan
  int32_t lPendingAlt;               // ft, the altitude of the defined step
  int32_t lCheck;                    // a STEP ALT entry shows the wind
  bool bClbWind, bDesWind;           // both words of the climb / descent step group are 1
};
StepWords WordsOf(const FPLN& p) {
  return {p.lStepClbPending, p.lStepDesPending, p.lStepDefinedAlt, p.lStepWindWord,
          p.lStepClbFlag == 1 && p.lStepClbWord == 1, p.lStepDesFlag == 1 && p.lStepDesWord == 1};
}

EleFpln* Revised(McduState& s, SPlanner& pl, const StepPage& g, int32_t* plIndex) {
  FPLN& p = PlanOf(pl, g);
  const int32_t i = s.Page.iNoWpt;
  *plIndex = i;
  return i >= 0 && i < std::clamp(p.lNbL, 0, pt::kMaxElements) ? p.L[i] : nullptr;
}

int32_t InitOn(McduState& s, SPlanner& pl, const StepPage& g, int32_t lFlag) {
  FPLN& p = PlanOf(pl, g);
  int32_t i = 0;
  EleFpln* e = Revised(s, pl, g, &i);
  if (!e) return -1;
  const StepWords w = WordsOf(p);
  const int32_t n = std::clamp(p.lNbL, 0, pt::kMaxElements);
  // 1. Entering the page: where else a step is defined.
  if (lFlag == 0 && (w.lClbDefined == 1 || w.lDesDefined == 1))
    for (int32_t k = 0; k < n; ++k) {
      const EleFpln* o = p.L[k];
      if (k == i || !o || o->lType >= 10 || o->lStepFlag != 1) continue;
      char text[28];
      std::snprintf(text, sizeof text, "STEP DEFINED AT %.7s", o->szIdent);
      AffMessageTexte(MSG_QUEUE, MCDU_WHITE, MCDU_MSG_OWN_TEXT, text, 1);
    }
  // 2. Title, prompts, STEP ALT, wind dashes.
  if (DataField* t = Field(s, g, kTitle); t && t->pValue && (t->lFormat == 3 || t->lFormat == 7 || t->lFormat == 19))
    std::snprintf(static_cast<char*>(t->pValue), sizeof e->szIdent, "%.7s", e->szIdent);
  SetState(s, g, kInsert, kLabelHidden);
  SetState(s, g, kDelete, kLabelHidden);
  const bool boxes = e->lStepAlt < 1;
  SetState(s, g, kStepAlt, boxes ? FIELD_BOXES : FIELD_VALUE);
  SetState(s, g, kWindDir, FIELD_DASHES_FIXED);
  SetState(s, g, kWindSpd, FIELD_DASHES_FIXED);
  // 3. Climb or descent; the wind shown once its words say so.
  const int32_t crz = p.lCrzFl * 100;
  const bool climb = boxes || e->lStepAlt > crz;
  const bool wind = !boxes && ((climb ? w.bClbWind : w.bDesWind) || w.lCheck == 1);
  if (wind) {
    SetState(s, g, kWindDir, FIELD_VALUE);
    SetState(s, g, kWindSpd, FIELD_VALUE);
  }
  // 4. The prompt: DELETE STEP* for the step defined here, INSERT* when
  // none is (STEP ALT boxes included).
  bool here = false;
  if (!boxes) {
    const bool same = e->lStepFlag != 0 && e->lStepAlt == w.lPendingAlt;
    here = same || (w.lCheck != 0 && pl.Services.CheckStep &&
                    pl.Services.CheckStep(climb ? kStepClimb : 0, &p, i, e->lStepAlt) != 1);
  }
  if (here) {
    const bool defined = e->lStepAlt > crz ? w.lClbDefined == 1 : w.lDesDefined == 1;
    if (defined && e->lStepFlag == 1 && e->lStepAlt == w.lPendingAlt) SetState(s, g, kDelete, FIELD_VALUE);
  } else {
    SetState(s, g, kInsert, FIELD_VALUE);
  }
  // 5. Altitudes above the transition altitude show as flight levels.
  s.Page.lTransAlt = p.lTransAlt;
  if (!boxes) SetInt(s, g, kStepAlt, e->lStepAlt, 1);
  // 6. The wind at the step.
  if (wind) {
    if (!g.bSec) {
      const int32_t large = e->lWindDir >= 0 ? 1 : 0;
      SetInt(s, g, kWindDir, e->lWindDir, large);
      SetInt(s, g, kWindSpd, e->lWindSpd, large);
    } else {
      const double* v = climb ? p.dStepClb : p.dStepDes;
      const int32_t large = (climb ? p.lStepClbWord : p.lStepDesWord) == 1 ? 1 : 0;
      SetInt(s, g, kWindDir, static_cast<int32_t>(v[0]), large);
      SetInt(s, g, kWindSpd, static_cast<int32_t>(v[1]), large);
    }
  }
  // 7. The revised element.
  s.Page.lRevWptId = e->lId;
  pl.lRevWpt = i;
  return -1;
}

int32_t LskOn(McduState& s, SPlanner& pl, const StepPage& g, int32_t lSlot) {
  int32_t page = -1;
  if (lSlot == kSlot6L) {
    FindRevisedLeg();
    page = g.lVerRev;
  } else if (lSlot == kSlot6R) {
    int32_t action = 0;
    if (StateOf(s, g, kInsert) == FIELD_VALUE) action = 1;
    else if (StateOf(s, g, kDelete) == FIELD_VALUE) action = 2;
    if (action == 0) return kResEntryRefused;
    // The element was sequenced or deleted since the page was shown: the
    // revised index would name another element.
    if (!FindRevisedLeg()) return kResEntryRefused;
    if (pl.Services.InsertStep) pl.Services.InsertStep(action, &PlanOf(pl, g));
    const int32_t ab = g.bSec ? s.lSecFplnAB : s.lFplnAB;
    page = ab == 1 ? g.lFplnA : g.lFplnB;
  } else {
    return kResEntryRefused;
  }
  if (ChangePage(page) == 0) RedrawPage();
  return 0;
}

int32_t Init(const StepPage& g, int32_t lFlag) {
  McduState& s = State();
  return s.links.pPlanner ? InitOn(s, *s.links.pPlanner, g, lFlag) : -1;
}
int32_t Lsk(const StepPage& g, int32_t lSlot) {
  McduState& s = State();
  return s.links.pPlanner ? LskOn(s, *s.links.pPlanner, g, lSlot) : kResEntryRefused;
}
int32_t Chk(const StepPage& g, int32_t lSlot) {
  return lSlot == kWindEntrySlot && StateOf(State(), g, kDelete) == FIELD_VALUE ? 0 : -1;
}
int32_t Maj(const StepPage& g, int32_t lValue) {
  if (lValue == 1) {
    Init(g, 1);
    DispAllFields(1);
  }
  return -1;
}

// The MCDU's fields of the page: the title text, the two prompt labels.
constexpr int32_t kOwnTitle = 0, kOwnInsert = 0, kOwnDelete = 1;

void FillOn(const StepPage& g, const Catalog& cat, const PlannerField (&ids)[3]) {
  McduState& s = State();
  auto df = [&](PlannerField f) { return cat.pPlanner ? &cat.pPlanner->Fields.df[f] : nullptr; };
  const int32_t prompt = g.bSec ? MCDU_CYAN : MCDU_AMBER;
  const char kDirMask[] = {'@', '@', '@', '\x17', '\0'};
  SetPageField(g.lPage, kTitle, 2, 16, 1, MCDU_GREEN, -1, "#####", &s.Own.Text[kOwnTitle]);
  SetPageField(g.lPage, kStepAlt, 2, 1, 3, MCDU_CYAN, 0, "#####", df(ids[0]));
  SetPageField(g.lPage, kWindDir, 1, 1, 7, MCDU_CYAN, -1, kDirMask, df(ids[1]));
  SetPageField(g.lPage, kWindSpd, 1, 5, 7, MCDU_CYAN, 1, "/@@@", df(ids[2]));
  SetPageField(g.lPage, kInsert, 2, 13, 13, prompt, -1, "     INSERT*", &s.Own.Prompt[kOwnInsert]);
  SetPageField(g.lPage, kDelete, 2, 13, 13, prompt, -1, "DELETE STEP*", &s.Own.Prompt[kOwnDelete]);
  BindProcs320(g.lPage);
}

}  // namespace

void FillStepPred320(const Catalog& cat) {
  FillOn(kPrimary, cat, {PF_StepPredStepAlt, PF_StepPredWindDir, PF_StepPredWindSpd});
}
void FillSecStepPred320(const Catalog& cat) {
  FillOn(kSecondary, cat, {PF_SecStepPredStepAlt, PF_SecStepPredWindDir, PF_SecStepPredWindSpd});
}

int32_t InitStepPred(int32_t a) { return Init(kPrimary, a); }
int32_t LskStepPred(int32_t a) { return Lsk(kPrimary, a); }
int32_t ChkStepPred(int32_t a) { return Chk(kPrimary, a); }
int32_t MajStepPred(int32_t a) { return Maj(kPrimary, a); }
int32_t InitSecStepPred(int32_t a) { return Init(kSecondary, a); }
int32_t LskSecStepPred(int32_t a) { return Lsk(kSecondary, a); }
int32_t ChkSecStepPred(int32_t a) { return Chk(kSecondary, a); }
int32_t MajSecStepPred(int32_t a) { return Maj(kSecondary, a); }

}  // namespace mcdu
