// STEP ALTS (109) and SEC STEP ALTS (110): the cruise steps of a plan, up to
// four, with their distance and time, the line for a new step, and on the
// primary plan the optimum step PLANNER evaluates for an altitude typed
// alone on the first line. The entries go to PLANNER's step fields; the page
// orders the records after an entry and deletes them on CLR.
#include <cstdio>
#include <cstring>

#include "fmgs/fmgsrun.h"
#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "pages/stepalts.h"

namespace mcdu {
namespace {

namespace pt = planner_traits;

// Bounds the loops over the records, the cells and the status texts. The texts of the four lines
// take indexes 2 to 5, just below kText6R, so a fifth line would need new indexes here and below.
constexpr int32_t kStepLines = 4;
constexpr int32_t kMaxStepAlt = 41000;     // ft: above, "ABOVE MAX" and no predictions
// A distance of exactly 20.0 still shows on the step's line, while UPDATE* on 6R needs more than
// 20.0.
constexpr double kStepNowDist = 20.0;      // NM
constexpr int32_t kFirstSkippedType = 15;  // elements of this type and above carry no step
constexpr char kOptIdent[] = "(OPT)";

// Formats of the cells.
constexpr int32_t kFmtText = 3, kFmtNumber = 9, kFmtHoursMinutes = 13, kFmtAltitude = 20, kFmtSignedTime = 24;

// The MCDU's own fields.
constexpr int32_t kTextCrzFl = 0, kTextTimeHead = 1, kTextStatus0 = 2, kText6R = 6;
// Prompts 0 to 3 go with the step lines, one each, so kPromptNewLine0 + k runs into kPromptToOptPt
// if k reaches 4.
constexpr int32_t kPromptNewLine0 = 0, kPromptToOptPt = 4, kPromptNoOptimal = 5, kPromptSavings = 6;

// Left keys count from 0 and right keys from 6, so a slot minus the first slot of its side gives
// the step line.
[[maybe_unused]] constexpr int32_t kSlot1L = 0, kSlot4L = 3, kSlot1R = 6, kSlot2R = 7, kSlot4R = 9, kSlot6R = 11;

// What one call works on. The plan, step list and page values belong to the same plan, and lPlan
// is already reduced to 0 or 1. It holds references only, so it must not outlive the OnPlan call
// that made it.
struct View {
  McduState& s;
  SPlanner& pl;
  FPLN& p;
  StepList& st;
  PlanPageValues& pv;
  int32_t lPlan;
};

SPlanner* Planner() { return State().links.pPlanner; }

// Runs fn on the chosen plan, or returns none when PLANNER is not linked, so the callbacks need no
// null check of their own. A plan number other than 1 means the primary plan.
template <typename Fn>
int32_t OnPlan(int32_t lPlan, int32_t none, Fn fn) {
  McduState& s = State();
  SPlanner* pl = Planner();
  if (!pl) return none;
  FPLN& p = lPlan == 1 ? pl->SecondaryFPLN : pl->PrimaryFPLN;
  View v{s, *pl, p, p.Steps, pl->Fields.Pages.Plan[lPlan == 1 ? 1 : 0], lPlan == 1 ? 1 : 0};
  return fn(v);
}

void SetText(McduState& s, int32_t k, const char* sz, int32_t lState) {
  std::snprintf(s.Own.szText[k], sizeof s.Own.szText[k], "%s", sz);
  s.Own.Text[k].lState = lState;
}
void Prompt(McduState& s, int32_t k, int32_t lState) { s.Own.Prompt[k].lState = lState; }
// Binds the cell to live storage instead of copying the value. The cells point at record slots, so
// moving records within the list changes what a line shows without a new binding, but the states
// must then be built again.
void Cell(DataField& f, int32_t lFormat, void* pValue, int32_t lState) {
  f.lFormat = lFormat;
  f.pValue = pValue;
  f.pHandler = nullptr;
  f.lState = lState;
}

int32_t Count(const FPLN& p) { return p.lNbL < 0 ? 0 : (p.lNbL > pt::kListSlots ? pt::kListSlots : p.lNbL); }
// Clamps the stored count to 0..4, so that a count out of range cannot index past the lines.
int32_t StepCount(const StepList& st) {
  return st.lStepCount < 0 ? 0 : (st.lStepCount > kStepLines ? kStepLines : st.lStepCount);
}
// Reads the cell state left by the last Build, not the record. A record without an identifier does
// not count, as its waypoint cell is not set to FIELD_VALUE.
bool ShowsStep(const View& v, int32_t k) { return v.s.Rev.StepWpt[k].lState == FIELD_VALUE; }

void ForcePreds(View& v) {
  if (v.pl.Services.ForceNouvellesPreds) v.pl.Services.ForceNouvellesPreds(v.lPlan);
}

// Sets every cell, prompt and text of the page from the step list. The sections must stay in this
// order: each overrides states set by those before it. With a = 0 the headings and transition
// altitude are set too; later rebuilds pass 1 and keep them.
void Build(View& v, int32_t a) {
  McduState& s = v.s;
  RevPageCells& c = s.Rev;
  const int32_t phase = s.links.pSteerer ? s.links.pSteerer->lPhase : 0;
  const bool preds = v.p.lPredValid == 1;
  const bool timeCstr = v.p.lTimeCstrSet == 1;

  // 1, 2. headings and the transition altitude of format 20
  if (a == 0) {
    // A negative take-off time means none is set. TIME then heads the column, but only in
    // preflight and without a time constraint.
    const bool time = phase == PHASE_PREFLIGHT && v.p.dTakeOffTime < 0.0 && !timeCstr;
    SetText(s, kTextTimeHead, time ? "TIME" : "UTC", FIELD_VALUE);
    s.Page.lTransAlt = phase >= PHASE_CRUISE ? v.p.lApprTransAlt : v.p.lTransAlt;
  }
  // The secondary plan's cruise level is written on entry only, the primary's at each build. The
  // modulo keeps three digits: 350 gives FL350, and a negative level gives FL000.
  if (a == 0 || v.lPlan == 0) {
    char sz[16];
    std::snprintf(sz, sizeof sz, "FL%03d", v.p.lCrzFl < 0 ? 0 : v.p.lCrzFl % 1000);
    SetText(s, kTextCrzFl, sz, FIELD_VALUE);
  }

  // 3. reset
  for (int32_t k = 0; k < kStepLines; ++k) {
    // Each line is bound and hidden, even those without a record, so a deleted step leaves nothing
    // behind on its line.
    StepAlt& r = v.st.Step[k];
    Cell(c.StepWpt[k], kFmtText, r.szIdent, FIELD_BLANK);
    Cell(c.StepDist[k], kFmtNumber, &r.dDist, FIELD_EMPTY);
    Cell(c.StepTime[k], kFmtHoursMinutes, &r.dTime, FIELD_EMPTY);
    Cell(c.StepAlt[k], kFmtAltitude, &r.lAlt, FIELD_BLANK);
    Prompt(s, kPromptNewLine0 + k, FIELD_BLANK);
    SetText(s, kTextStatus0 + k, "", FIELD_EMPTY);
  }
  if (v.lPlan == 0) {
    // The optimum point has no storage of its own for distance and time: these cells show the
    // first record's values.
    Cell(c.OptDist, kFmtNumber, &v.st.Step[0].dDist, FIELD_BLANK);
    Cell(c.OptTime, kFmtHoursMinutes, &v.st.Step[0].dTime, FIELD_BLANK);
    Cell(c.OptFuel, kFmtNumber, &v.st.dStepFuelSaving, FIELD_DASHES_FIXED);
    Cell(c.OptTimeDiff, kFmtSignedTime, &v.st.dStepTimeDiff, FIELD_DASHES_FIXED);
    Prompt(s, kPromptToOptPt, FIELD_BLANK);
    Prompt(s, kPromptSavings, FIELD_BLANK);
    SetText(s, kText6R, "", FIELD_BLANK);
    Prompt(s, kPromptNoOptimal, timeCstr ? FIELD_VALUE : FIELD_EMPTY);
  }

  // 4. the records
  const int32_t n = StepCount(v.st);
  for (int32_t i = 0; i < n; ++i) {
    const StepAlt& r = v.st.Step[i];
    if (r.szIdent[0]) c.StepWpt[i].lState = FIELD_VALUE;
    c.StepAlt[i].lState = FIELD_VALUE;
    const char* status = nullptr;
    int32_t dt = FIELD_EMPTY;
    // The first test that holds wins. With predictions valid, an active step at 41000 ft and 20.0
    // NM shows distance and time, at 19.9 NM it shows STEP NOW, and at 41100 ft ABOVE MAX at any
    // distance. Without predictions a step within the limit shows dashes.
    if (r.lActive == 0) status = "IGNORED";
    else if (r.lAlt > kMaxStepAlt) status = "ABOVE MAX";
    else if (preds && r.dDist >= kStepNowDist) dt = FIELD_VALUE;
    else if (preds) status = "STEP NOW";
    else dt = FIELD_DASHES_FIXED;
    c.StepDist[i].lState = c.StepTime[i].lState = dt;
    if (status) SetText(s, kTextStatus0 + i, status, FIELD_VALUE);
  }

  // 5. the optimum step
  if (v.lPlan == 0) {
    // lOptStepFirst at 1 means the first record is the optimum step. It is under evaluation while
    // lOptStepPending is 0 and inserted once that is 1.
    if (v.st.lOptStepFirst == 1 && v.st.lOptStepPending == 0) {
      c.StepDist[0].lState = c.StepTime[0].lState = v.st.Step[0].szIdent[0] ? FIELD_VALUE : FIELD_DASHES_FIXED;
      // PLANNER evaluates again at each build made in this state. Without the service the result
      // is 0, which shows the no-optimal prompt.
      const int32_t r = v.pl.Services.ComputeFplnPreds ? v.pl.Services.ComputeFplnPreds(&v.p, v.st.Step[0].lAlt) : 0;
      if (r == 1 && !timeCstr) {
        Prompt(s, kPromptToOptPt, FIELD_VALUE);
        if (preds) {
          // LskStepAlts recognises the offer by this text together with this colour, so change
          // both places alike.
          SetText(s, kText6R, "INSERT*", FIELD_AMBER);
          Prompt(s, kPromptSavings, FIELD_VALUE);
          c.OptDist.lState = c.OptTime.lState = c.OptFuel.lState = c.OptTimeDiff.lState = FIELD_VALUE;
        } else {
          c.OptDist.lState = c.OptTime.lState = FIELD_DASHES_FIXED;
        }
      } else {
        Prompt(s, kPromptNoOptimal, FIELD_VALUE);
        c.OptFuel.lState = c.OptTimeDiff.lState = FIELD_EMPTY;
      }
    } else if (v.st.lOptStepFirst == 1) {
      if (timeCstr) {
        Prompt(s, kPromptNoOptimal, FIELD_VALUE);
        SetText(s, kText6R, "", FIELD_BLANK);
      } else if (v.st.Step[0].dDist > kStepNowDist) {
        // UPDATE* puts the inserted step back under evaluation; at 20 NM or less it is not
        // offered.
        SetText(s, kText6R, "UPDATE*", FIELD_CYAN);
      } else {
        SetText(s, kText6R, "", FIELD_BLANK);
      }
    } else if (c.StepWpt[0].lState == FIELD_VALUE) {
      c.OptFuel.lState = c.OptTimeDiff.lState = FIELD_EMPTY;
      Prompt(s, kPromptNoOptimal, FIELD_VALUE);
    }
  }

  // 6. the line for a new step
  if (n == 0) {
    c.StepWpt[0].lState = c.StepAlt[0].lState = FIELD_BRACKETS;
    c.StepDist[0].lState = c.StepTime[0].lState = FIELD_DASHES_FIXED;
  } else if (n < kStepLines) {
    if (c.StepWpt[n - 1].lState == FIELD_VALUE) {
      c.StepWpt[n].lState = FIELD_BRACKETS;
      c.StepTime[n].lState = FIELD_BLANK;
      Prompt(s, kPromptNewLine0 + n, FIELD_VALUE);
      for (int32_t k = n + 1; k < kStepLines; ++k) c.StepDist[k].lState = c.StepTime[k].lState = FIELD_BLANK;
    } else {
      c.StepWpt[n - 1].lState = FIELD_BRACKETS;
    }
  }

  // The entry fields take every line's entries.
  DataField* df = v.pl.Fields.df;
  const bool sec = v.lPlan == 1;
  for (PlannerField f : {sec ? PF_SecStepAltsWpt : PF_StepAltsWpt, sec ? PF_SecStepAltsDist : PF_StepAltsDist,
                         sec ? PF_SecStepAltsAlt : PF_StepAltsAlt})
    df[f].lState = FIELD_BRACKETS;
}

// Deletion of record k, then the page and the predictions again.
int32_t Delete(View& v, int32_t k) {
  StepList& st = v.st;
  const int32_t n = StepCount(st);
  for (int32_t i = k; i + 1 < n; ++i) st.Step[i] = st.Step[i + 1];
  if (n > 0) {
    st.Step[n - 1] = StepAlt{};
    st.lStepCount = n - 1;
  }
  Build(v, 1);
  ForcePreds(v);
  DispAllFields(0);
  RedrawPage();
  return 0;
}

}  // namespace

// Moves the record at lStepLine to its place by comparing plan positions with lRevWpt, the entry's
// position. Say the entry is at index 2 and position 9, with records 0 and 1 at positions 4 and
// 15: record 0 stays, record 1 shifts to index 2 and the entry takes index 1. It stops at the
// first waypoint found beyond the entry, which relies on the other records being in order already.
void DispStepAltsPred(int32_t lPlan) {
  OnPlan(lPlan, 0, [](View& v) {
    StepList& st = v.st;
    const int32_t n = StepCount(st);
    int32_t l = v.pv.lStepLine;
    if (l < 0 || l >= n) return 0;
    const int32_t p = v.pl.lRevWpt;
    // The optimum step is not tied to a plan element, so on the primary plan it is left out of the
    // comparison.
    const int32_t first = v.lPlan == 0 && st.lOptStepFirst == 1 ? 1 : 0;
    for (int32_t i = first; i < n; ++i) {
      if (i == l) continue;
      for (int32_t k = 0; k < Count(v.p); ++k) {
        const EleFpln* e = v.p.L[k];
        if (!e || e->lType >= kFirstSkippedType || std::strncmp(e->szIdent, st.Step[i].szIdent, sizeof st.Step[i].szIdent) != 0)
          continue;
        if (k > p) {
          if (i < l) {
            const StepAlt E = st.Step[l];
            for (int32_t j = l; j > i; --j) st.Step[j] = st.Step[j - 1];
            st.Step[i] = E;
            // lStepLine follows the entry, because StepAltsInsert reads the altitude through it
            // afterwards.
            v.pv.lStepLine = i;
          }
          return 0;
        }
        // A record below the entry but earlier in the plan changes places with it, and the search
        // goes on from the entry's new line.
        if (i > l) {
          const StepAlt E = st.Step[l];
          st.Step[l] = st.Step[i];
          st.Step[i] = E;
          l = v.pv.lStepLine = i;
        }
      }
    }
    return 0;
  });
}

int32_t StepAltsInit(int32_t lPlan, int32_t a) {
  return OnPlan(lPlan, -1, [a](View& v) {
    Build(v, a);
    return -1;
  });
}

// Answers a message code to refuse an entry and -1 otherwise. It also stores the line in
// lStepLine, even for some refused entries, and rewrites lPartsCount for left-hand entries that
// pass.
int32_t StepAltsChk(int32_t lPlan, int32_t lSlot) {
  return OnPlan(lPlan, MCDU_MSG_NOT_ALLOWED, [lSlot](View& v) -> int32_t {
    McduState& s = v.s;
    if (lSlot >= kSlot1L && lSlot <= kSlot4L) {
      const int32_t k = lSlot - kSlot1L;
      v.pv.lStepLine = k;
      const int32_t wpt = s.Rev.StepWpt[k].lState;
      if (wpt == FIELD_BLANK) return MCDU_MSG_NOT_ALLOWED;
      // While the optimum step holds the first line, an entry of fewer than three parts is
      // refused: as a format error during evaluation, as not allowed once the step is inserted.
      if (v.lPlan == 0 && k == 0 && v.st.lOptStepFirst == 1 && s.lPartsCount < 3)
        return v.st.lOptStepPending == 1 ? MCDU_MSG_NOT_ALLOWED : MCDU_MSG_FORMAT_ERROR;
      if (wpt == FIELD_VALUE) {
        s.lPartsCount = -1;
        return -1;
      }
      if (s.lPartsCount == 1) return v.lPlan == 0 ? MCDU_MSG_FORMAT_ERROR : MCDU_MSG_NOT_ALLOWED;
      s.lPartsCount = 0;
      return -1;
    }
    // Tested before the general right-hand range, which demands a step with a waypoint. Here an
    // altitude may come on an empty first line, unless a time constraint is set.
    if (lSlot == kSlot1R && v.lPlan == 0) {
      v.pv.lStepLine = 0;
      return s.Rev.StepWpt[0].lState == FIELD_BRACKETS && v.p.lTimeCstrSet == 1 ? MCDU_MSG_NOT_ALLOWED : -1;
    }
    if (lSlot >= kSlot1R && lSlot <= kSlot4R) {
      const int32_t k = lSlot - kSlot1R;
      v.pv.lStepLine = k;
      return ShowsStep(v, k) ? -1 : MCDU_MSG_NOT_ALLOWED;
    }
    return MCDU_MSG_NOT_ALLOWED;
  });
}

// Orders the records first, so that Build and the altitude test below see the entry on its final
// line. An altitude of 41000 ft still starts new predictions; 41100 ft gives the message instead.
int32_t StepAltsInsert(int32_t lPlan) {
  DispStepAltsPred(lPlan);
  return OnPlan(lPlan, -1, [](View& v) {
    Build(v, 1);
    const int32_t l = v.pv.lStepLine;
    const int32_t alt = l >= 0 && l < kStepLines ? v.st.Step[l].lAlt : 0;
    if (alt <= kMaxStepAlt) {
      ForcePreds(v);
      DispAllFields(1);
      return -1;
    }
    // the stored step is drawn too ("ABOVE MAX"), not only the message
    DispAllFields(1);
    AffMessageTexte(MSG_QUEUE, MCDU_WHITE, MCDU_MSG_STEP_ABOVE_MAX_FL, "", 1);
    if (v.s.bOtherMcdu == 1 && v.s.links.pOtherMcdu && v.s.links.pOtherMcdu->AffMessageTexte)
      v.s.links.pOtherMcdu->AffMessageTexte(MSG_QUEUE, MCDU_WHITE, MCDU_MSG_STEP_ABOVE_MAX_FL, "", 1);
    return -1;
  });
}

// Refuses lines that show no step. Otherwise the flags tied to the step are dropped first, because
// Delete overwrites the record whose identifier is needed to find the plan element.
int32_t StepAltsClr(int32_t lPlan, int32_t lSlot) {
  return OnPlan(lPlan, kResEntryRefused, [lSlot](View& v) -> int32_t {
    StepList& st = v.st;
    if (lSlot >= kSlot1L && lSlot <= kSlot4L) {
      const int32_t k = lSlot - kSlot1L;
      if (!ShowsStep(v, k)) return kResEntryRefused;
      // An inserted optimum step carries "(OPT)" as its identifier, which names no plan element,
      // so only its two flags are reset.
      if (v.lPlan == 0 && k == 0 && st.lOptStepPending == 1) {
        st.lOptStepPending = st.lOptStepFirst = 0;
      } else {
        for (int32_t i = 0; i < Count(v.p); ++i) {
          EleFpln* e = v.p.L[i];
          if (e && e->lType < kFirstSkippedType &&
              std::strncmp(e->szIdent, st.Step[k].szIdent, sizeof st.Step[k].szIdent) == 0) {
            e->lStepFlag = 0;
            break;
          }
        }
      }
      return Delete(v, k);
    }
    if (lSlot == kSlot1R && v.lPlan == 0) {
      if (st.lOptStepPending != 1 && st.lOptStepFirst != 1) return kResEntryRefused;
      st.lOptStepPending = st.lOptStepFirst = 0;
      return Delete(v, 0);
    }
    return kResEntryRefused;
  });
}

int32_t StepAltsMaj(int32_t lPlan) {
  StepAltsInit(lPlan, 1);
  DispAllFields(0);
  RedrawPage();
  return -1;
}

int32_t InitStepAlts(int32_t a) { return StepAltsInit(0, a); }
int32_t InitSecStepAlts(int32_t a) { return StepAltsInit(1, a); }
int32_t ChkStepAlts(int32_t lSlot) { return StepAltsChk(0, lSlot); }
int32_t ChkSecStepAlts(int32_t lSlot) { return StepAltsChk(1, lSlot); }
int32_t InsertStepAlts(int32_t) { return StepAltsInsert(0); }
int32_t InsertSecStepAlts(int32_t) { return StepAltsInsert(1); }
int32_t ClrStepAlts(int32_t lSlot) { return StepAltsClr(0, lSlot); }
int32_t ClrSecStepAlts(int32_t lSlot) { return StepAltsClr(1, lSlot); }
int32_t MajStepAlts(int32_t) { return StepAltsMaj(0); }
int32_t MajSecStepAlts(int32_t) { return StepAltsMaj(1); }

// Acts on what 6R currently shows. INSERT* names the first record "(OPT)" and marks it inserted,
// so Build then takes it as a step with a waypoint. UPDATE* clears the mark, and the Build below
// evaluates the optimum again.
int32_t LskStepAlts(int32_t lSlot) {
  if (lSlot != kSlot6R) return 0;
  return OnPlan(0, 0, [](View& v) {
    const DataField& t = v.s.Own.Text[kText6R];
    if (t.lState == FIELD_AMBER && std::strncmp(v.s.Own.szText[kText6R], "INSERT*", 7) == 0) {
      std::snprintf(v.st.Step[0].szIdent, sizeof v.st.Step[0].szIdent, "%s", kOptIdent);
      v.st.lOptStepPending = 1;
    } else if (t.lState == FIELD_CYAN && std::strncmp(v.s.Own.szText[kText6R], "UPDATE*", 7) == 0) {
      v.st.lOptStepPending = 0;
    }
    Build(v, 1);
    DispAllFields(0);
    RedrawPage();
    return 0;
  });
}

}  // namespace mcdu
