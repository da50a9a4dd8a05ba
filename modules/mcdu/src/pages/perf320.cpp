// The A320 PERF pages and their SEC twins. CLB, CRZ and DES: the ACT MODE
// text ("ECON" for the managed speed, the FCU or preselected value as
// "SPD %3d" or "MACH.%2d", "AUTO SPD" after a pilot's descent speed,
// "EXPEDITE" while the FCU's expedite is on, with its predictions), the
// destination time and EFOB, the managed speed, the selected or preselected
// speed, the 3L clear of a preselection, the periodic refresh and the
// MajPerf chain; the title, the 6L phase prompt, PRED TO and the
// predictions to it, and the labels. TAKE OFF, APPR and GO AROUND: the
// runway, the computed speeds, the approach name, the phase prompts. The
// pages show PLANNER's A320 descriptors; the handlers set their values and
// states.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "mcdu/page_numbers.h"
#include "pages/perf.h"
#include "records/fcu.h"
#include "records/modelav.h"
#include "records/steerer.h"

namespace mcdu {
namespace {

namespace pt = planner_traits;

enum PerfKind : int32_t { kClb, kCrz, kDes, kGa };
constexpr int32_t kMachFromFt = 24600;  // before cruise, a cruise level from here flies a Mach
constexpr int32_t kCrzMachShown = 5;    // the plan's cruise Mach among its PERF values

constexpr PlannerField kNoField = PF_COUNT;  // a descriptor the page lacks

// One page: its plan, phase, the descriptors it sets and where the ACT MODE
// text lives; the managed Mach and the prediction lines (time, distance to
// the PRED TO level on the managed and the selected line) where the page
// has them, its PRED TO entry, and the page its 6L PREV PHASE goes back to.
struct PerfPage {
  int32_t lPage;
  PerfKind eKind;
  bool bSec;
  PlannerField actMode, destTime, destEfob, mgdSpd, sel;
  PlannerField mgdMach, mgdTime, mgdDist, selTime, selDist, predTo, expTime, expDist;
  int32_t lPrevPage;
};
constexpr int32_t kActModeBytes = 12;
constexpr PerfPage kPages[] = {
    {PAGE_PERF_CLIMB, kClb, false, PF_PerfClb1L, PF_PerfClb1L_2, PF_PerfClb1R, PF_PerfClb3L, PF_PerfClbSelSpd,
     PF_PerfClb3L_2, PF_PerfClb3L_3, PF_PerfClb3R, PF_PerfClb4L_2, PF_PerfClb4R, PF_PerfClbPredTo,
     PF_PerfClb5L, PF_PerfClb5R, PAGE_PERF_TAKE_OFF},
    {PAGE_PERF_CRUISE, kCrz, false, PF_PerfCrz1L, PF_PerfCrz1L_2, PF_PerfCrz1R, PF_PerfCrz3L, PF_PerfCrzSelSpd,
     kNoField, kNoField, kNoField, kNoField, kNoField, kNoField, kNoField, kNoField, PAGE_PERF_CLIMB},
    {PAGE_PERF_DESCENT, kDes, false, PF_PerfDes1L, PF_PerfDes1L_2, PF_PerfDes1R, PF_PerfDesSpd, PF_PerfDesSpd,
     kNoField, PF_PerfDes3L, PF_PerfDes3R, PF_PerfDes4L_3, PF_PerfDes4R, PF_PerfDesPredTo, PF_PerfDes5L,
     PF_PerfDes5R, PAGE_PERF_CRUISE},
    {PAGE_SEC_PERF_CLIMB, kClb, true, PF_SecPerfClb1L, PF_SecPerfClb1L_2, PF_SecPerfClb1R, PF_SecPerfClb3L,
     PF_SecPerfClbSelSpd, PF_SecPerfClb3L_2, kNoField, kNoField, kNoField, kNoField, kNoField, kNoField,
     kNoField, PAGE_SEC_PERF_TAKE_OFF},
    {PAGE_SEC_PERF_CRUISE, kCrz, true, PF_SecPerfCrz1L, PF_SecPerfCrz1L_2, PF_SecPerfCrz1R, PF_SecPerfCrz3L,
     PF_SecPerfCrzSelSpd, kNoField, kNoField, kNoField, kNoField, kNoField, kNoField, kNoField, kNoField,
     PAGE_SEC_PERF_CLIMB},
    {PAGE_SEC_PERF_DESCENT, kDes, true, PF_SecPerfDes1L, PF_SecPerfDes1L_2, PF_SecPerfDes1R, PF_SecPerfDesSpd,
     PF_SecPerfDesSpd, kNoField, kNoField, kNoField, kNoField, kNoField, kNoField, kNoField, kNoField,
     PAGE_SEC_PERF_CRUISE},
};
// The MCDU's own fields: the title prompt of the primary pages, the time
// label over 1L, the 6L prompt's small and large texts.
constexpr int32_t kPrTitle = 0, kTxTime = 0, kTxPromptSmall = 1, kTxPromptLarge = 2;
// Labels: the stars of 3L and 4L (CLB, CRZ), ECON / AUTO SPD (DES), PRED TO
// followed by UTC / DIST and EXPEDITE.
constexpr int32_t kPrStar3L = 1, kPrStar4L = 2, kPrDesEcon = 1, kPrDesAutoSpd = 2, kPrClbPredTo = 5,
                  kPrDesPredTo = 6;
constexpr double kPredToMarginFt = 5.0;  // PRED TO counts as reached this close
constexpr int32_t kClbMachShown = 3;     // the plan's climb Mach among its PERF values
constexpr int32_t kProcNotAllowed = -2;
enum PageIndex : int32_t { kIClb, kICrz, kIDes, kISecClb, kISecCrz, kISecDes };

char* ActModeOf(SPlanner& pl, const PerfPage& g) {
  PlannerFieldValues& v = pl.Fields.Values;
  switch (g.lPage) {
    case PAGE_PERF_CLIMB: return v.PerfClb1L;
    case PAGE_PERF_CRUISE: return v.PerfCrz1L;
    case PAGE_PERF_DESCENT: return v.PerfDes1L;
    case PAGE_SEC_PERF_CLIMB: return v.SecPerfClb1L;
    case PAGE_SEC_PERF_CRUISE: return v.SecPerfCrz1L;
    default: return v.SecPerfDes1L;
  }
}

int32_t PhaseOf(const McduState& s) { return s.links.pSteerer ? s.links.pSteerer->lPhase : PHASE_PREFLIGHT; }
int32_t OwnPhase(PerfKind k) {
  return k == kClb ? PHASE_CLIMB : k == kCrz ? PHASE_CRUISE : k == kDes ? PHASE_DESCENT : PHASE_GO_AROUND;
}

// A double into a descriptor's value (formats holding a double).
void SetDouble(DataField& f, double d, int32_t lState) {
  if (f.pValue) *static_cast<double*>(f.pValue) = d;
  f.lState = lState;
}

}  // namespace

// The ACT MODE texts of a speed: a Mach below 1 as "MACH.%2d" (PERF CLB
// rounds the hundredths, CRZ and DES cut them), a speed as "SPD %3d".
void ActModeValueText320(double dValue, bool bRound, char* sz, size_t n) {
  if (dValue > 0.0 && dValue < 1.0) {
    const int32_t h = static_cast<int32_t>(bRound ? dValue * 100.0 + 0.5 : dValue * 100.0);
    std::snprintf(sz, n, "MACH.%2d", h);
  } else {
    std::snprintf(sz, n, "SPD %3d", static_cast<int32_t>(dValue));
  }
}

namespace {

void ActMode(SPlanner& pl, const PerfPage& g, const char* sz) {
  std::snprintf(ActModeOf(pl, g), kActModeBytes, "%s", sz);
  pl.Fields.df[g.actMode].lState = FIELD_VALUE;
}
void ActModeValue(SPlanner& pl, const PerfPage& g, double d) {
  char t[kActModeBytes];
  ActModeValueText320(d, g.eKind == kClb, t, sizeof t);
  ActMode(pl, g, t);
}

// The FCU's expedite state: its push-button 4 is the expedite button.
bool FcuExpedite(const McduState& s) {
  const SFcu* fcu = s.links.pFcu;
  return fcu && fcu->lPbState[FCU_PB_EXPEDITE] == 1;
}

// The Mach of a speed at the aircraft's pressure altitude (0 where the
// atmosphere gives no ratio).
double MachAt(const McduState& s, double dSpd) {
  const SCompute* c = s.links.pCompute;
  const double alt = s.links.pModelAv ? s.links.pModelAv->dPressAlt : 0.0;
  const double k = c && c->GetKtPerMach ? c->GetKtPerMach(alt) : 0.0;
  return k > 0.0 ? dSpd / k : 0.0;
}

// The FCU's selection as a speed or a Mach.
double FcuValue(const McduState& s) {
  const SFcu* fcu = s.links.pFcu;
  if (!fcu) return 0.0;
  return fcu->lSpdManaged != 0 ? fcu->dSelMach : fcu->dSelSpd;
}

void Text(McduState& s, int32_t k, const char* sz, int32_t lState, int32_t lLarge = 0) {
  std::snprintf(s.Own.szText[k], sizeof s.Own.szText[k], "%s", sz);
  s.Own.Text[k].lState = lState;
  s.Own.Text[k].lEntered = lLarge;
}
bool TextIs(const McduState& s, int32_t k, const char* sz) {
  return s.Own.Text[k].lState != FIELD_EMPTY && s.Own.Text[k].lState != FIELD_BLANK &&
         std::strcmp(s.Own.szText[k], sz) == 0;
}

// In the page's own phase: ACTIVATE APPR PHASE, or CONFIRM after a first 6L.
void ActivationPrompt(McduState& s) {
  const SSteerer* st = s.links.pSteerer;
  if (st && st->lActApprConfirm == 1) {
    Text(s, kTxPromptSmall, "CONFIRM", FIELD_AMBER);
    Text(s, kTxPromptLarge, "*APPR PHASE", FIELD_AMBER, 1);
  } else {
    Text(s, kTxPromptSmall, "ACTIVATE", FIELD_CYAN);
    Text(s, kTxPromptLarge, "\x12" "APPR PHASE", FIELD_CYAN, 1);
  }
}
void PrevPhasePrompt(McduState& s) {
  Text(s, kTxPromptSmall, "PREV", FIELD_VALUE);
  Text(s, kTxPromptLarge, "<PHASE", FIELD_VALUE, 1);
}

// Title, time label and the 6L prompt. The PREV PHASE texts are set on
// entry only, so a refresh keeps the prompt 6L acts on.
void PhaseLines(McduState& s, const SPlanner& pl, const PerfPage& g, bool bEntry) {
  const int32_t phase = PhaseOf(s), own = OwnPhase(g.eKind);
  Text(s, kTxTime, phase == PHASE_PREFLIGHT ? "TIME" : " UTC", FIELD_VALUE);
  if (g.bSec) {
    if (phase == own && pl.lSecLinked == 1) {
      s.Own.Text[kTxPromptSmall].lState = s.Own.Text[kTxPromptLarge].lState = FIELD_BLANK;
    } else {
      PrevPhasePrompt(s);
    }
    return;
  }
  s.Own.Prompt[kPrTitle].lState = phase == own ? FIELD_GREEN : FIELD_VALUE;
  if (phase == own) {
    ActivationPrompt(s);
  } else if (bEntry) {
    PrevPhasePrompt(s);
  }
}

// 6L: back to the page of the phase before, or in the page's own phase
// ACTIVATE APPR PHASE then CONFIRM, which activates it and shows PERF APPR.
int32_t PhaseKey(const PerfPage& g) {
  McduState& s = State();
  if (TextIs(s, kTxPromptSmall, "PREV")) return g.lPrevPage;
  if (g.bSec) return kProcNotAllowed;
  SSteerer* st = s.links.pSteerer;
  if (!st || PhaseOf(s) != OwnPhase(g.eKind)) return -1;
  if (st->lActApprConfirm == 0 && TextIs(s, kTxPromptSmall, "ACTIVATE")) {
    st->lActApprConfirm = 1;
    ActivationPrompt(s);
    DispAllFields(1);
    return -1;
  }
  if (st->lActApprConfirm == 1 && TextIs(s, kTxPromptSmall, "CONFIRM")) {
    if (st->Services.ActivateApprPhase) st->Services.ActivateApprPhase();
    SMcdu* other = s.bOtherMcdu == 1 ? s.links.pOtherMcdu : nullptr;
    if (other && other->MajPerf) other->MajPerf();
    return PAGE_PERF_APPR;
  }
  return -1;
}

// PRED TO in the page's own phase: the FCU's level (CLB: the cruise level
// when the FCU is above it) unless the pilot entered one; once the aircraft
// is there the FCU's level when it lies beyond, else brackets. Answers
// whether the predictions to it are shown.
bool PredTo(McduState& s, FPLN& p, DataField& to, PerfKind k) {
  const SFcu* fcu = s.links.pFcu;
  const double selAlt = fcu ? fcu->dSelAlt : 0.0, crzFt = p.lCrzFl * 100.0;
  const double alt = s.links.pModelAv ? s.links.pModelAv->dAltitude : 0.0;
  const int32_t fcuFl = static_cast<int32_t>(selAlt / 100.0);
  int32_t& level = k == kClb ? p.lClbPredTo : p.lDesPredTo;
  const int32_t lOld = level;
  if (to.lEntered != 1) level = k == kClb && selAlt >= crzFt ? p.lCrzFl : fcuFl;
  const bool before = k == kClb ? alt < level * 100.0 - kPredToMarginFt || selAlt > crzFt
                                : level * 100.0 + kPredToMarginFt < alt;
  if (before) {
    to.lState = FIELD_VALUE;
  } else {
    const bool beyond = k == kClb ? level < fcuFl : fcuFl < level;
    if (beyond) level = fcuFl;
    to.lState = beyond ? FIELD_VALUE : FIELD_BRACKETS;
    to.lEntered = 0;
  }
  // PERF CLB: the times and distances PLANNER worked out are for the old
  // level, none shown until its next vertical predictions
  if (k == kClb && level != lOld)
    for (double& d : p.dClbPred) d = pt::kPredToNone;
  return to.lState == FIELD_VALUE && p.lPredValid == 1;
}

// The labels: PERF DES's ECON or AUTO SPD over its managed line; the "*"
// before 3L while a preselection can be cleared there, before 4L while
// none exists; PRED TO and its UTC / DIST in the page's phase, EXPEDITE
// while the FCU's expedite is on.
void Labels(McduState& s, const SPlanner& pl, const PerfPage& g, bool bLive, bool bExpedite) {
  auto label = [&s](int32_t k, bool bShown) { s.Own.Prompt[k].lState = bShown ? FIELD_VALUE : FIELD_BLANK; };
  const DataField* df = pl.Fields.df;
  if (g.eKind == kDes) {
    const PlannerField mach = g.bSec ? PF_SecPerfDesMach : PF_PerfDesMach;
    const bool autoSpd = df[mach].lEntered == 1 || df[g.sel].lEntered == 1;
    label(kPrDesEcon, !autoSpd);
    label(kPrDesAutoSpd, autoSpd);
  } else {
    const bool presel = df[g.sel].lEntered == 1;
    label(kPrStar3L, !bLive && presel);
    label(kPrStar4L, !bLive && !presel);
  }
  if (g.predTo != kNoField) {
    const int32_t k = g.eKind == kClb ? kPrClbPredTo : kPrDesPredTo;
    label(k, bLive);
    label(k + 1, bLive);
    label(k + 2, bLive && bExpedite);
  }
}

int32_t Build(const PerfPage& g, bool bEntry) {
  McduState& s = State();
  SPlanner* rec = s.links.pPlanner;
  if (!rec) return -1;
  SPlanner& pl = *rec;
  FPLN& p = g.bSec ? pl.SecondaryFPLN : pl.PrimaryFPLN;
  DataField* df = pl.Fields.df;
  const int32_t phase = PhaseOf(s);
  // The secondary plan flies with the active one only while linked.
  const bool live = phase == OwnPhase(g.eKind) && (!g.bSec || pl.lSecLinked == 1);
  const SSteerer* st = s.links.pSteerer;
  const bool managed = st && st->lSpdMode != 0;
  const bool preds = p.lPredValid == 1;
  // ACT MODE reads EXPEDITE on PERF CLB and on both PERF DES pages
  const bool expedite = live && FcuExpedite(s) && (g.eKind == kDes || (g.eKind == kClb && !g.bSec));

  // The destination's time and fuel on board.
  const EleFpln* dest = nullptr;
  for (int32_t i = 0; i < p.lNbL && i < pt::kListSlots && !dest; ++i)
    if (p.L[i] && p.L[i]->lType == pt::kDest) dest = p.L[i];
  if (preds && dest) {
    SetDouble(df[g.destTime], dest->dPredTime, FIELD_VALUE);
    SetDouble(df[g.destEfob], dest->dEfob, FIELD_VALUE);
  } else {
    df[g.destTime].lState = df[g.destEfob].lState = FIELD_DASHES_FIXED;
  }

  DataField& sel = df[g.sel];
  switch (g.eKind) {
    case kClb: {
      // The economy climb speed, below an active speed limit still above
      // the aircraft the limit, and below the climb's lowest constraint.
      if (preds) {
        double spd = p.dClbManSpd;
        const double alt = s.links.pModelAv ? s.links.pModelAv->dAltitude : 0.0;
        if (p.lClbSpdLimOn == 1 && p.lClbSpdLimAlt > alt && p.dClbSpdLim < spd) spd = p.dClbSpdLim;
        if (p.lClbSpdCstr == 1 && p.dClbSpdCstr < spd) spd = p.dClbSpdCstr;
        SetDouble(df[g.mgdSpd], spd, FIELD_VALUE);
      } else {
        df[g.mgdSpd].lState = FIELD_DASHES_FIXED;
      }
      if (expedite) {
        ActMode(pl, g, "EXPEDITE");
        sel.lState = FIELD_BLANK;
      } else if (live && !managed) {
        const double v = FcuValue(s);
        ActModeValue(pl, g, v);
        p.dClbSelSpd = s.links.pFcu ? s.links.pFcu->dSelSpd : 0.0;
        sel.lState = FIELD_GREEN;
      } else if (live) {
        ActMode(pl, g, "ECON");
        sel.lState = FIELD_BLANK;
      } else if (sel.lEntered == 1) {
        ActModeValue(pl, g, p.dClbSelSpd);
        sel.lState = FIELD_VALUE;
      } else {
        ActMode(pl, g, "ECON");
        sel.lState = FIELD_BRACKETS;
      }
      break;
    }
    case kCrz: {
      // The managed value: in cruise the cruise Mach while the FCU shows a
      // Mach, else the cruise speed; before cruise the Mach from FL 246 up.
      const SFcu* fcu = s.links.pFcu;
      const bool mach = live ? fcu && fcu->lSpdManaged != 0 : p.lCrzFl * 100 >= kMachFromFt;
      const double crzMach = pl.Fields.Pages.Plan[g.bSec ? 1 : 0].dPerfShown[kCrzMachShown];
      double value = mach ? crzMach : p.dCrzManSpd;
      // The primary page: a climb speed limit above the cruise level caps
      // the cruise speed; holding in cruise flies the hold's target, as a
      // Mach while the FCU shows one.
      if (!g.bSec) {
        if (p.lClbSpdLimOn == 1 && p.lCrzFl * 100.0 < p.lClbSpdLimAlt)
          value = p.dCrzManSpd < p.dClbSpdLim ? p.dCrzManSpd : p.dClbSpdLim;
        if (st && st->lHoldActive == 1 && phase == PHASE_CRUISE)
          value = fcu && fcu->lSpdManaged != 0 ? MachAt(s, st->dSpdTarget) : st->dSpdTarget;
      }
      if (preds) SetDouble(df[g.mgdSpd], value, FIELD_VALUE);
      else df[g.mgdSpd].lState = FIELD_DASHES_FIXED;
      // one managed value: the place after its "/" stays empty
      df[g.bSec ? PF_SecPerfCrz3L_2 : PF_PerfCrz3L_2].lState = FIELD_BLANK;
      if (live && !managed) {
        ActModeValue(pl, g, FcuValue(s));
        sel.lState = FIELD_GREEN;
      } else if (live) {
        ActMode(pl, g, "ECON");
      } else if (sel.lEntered == 1) {
        ActModeValue(pl, g, p.dCrzSelMach > 0.0 ? p.dCrzSelMach : p.dCrzSelSpd);
        sel.lState = FIELD_VALUE;
      } else {
        ActMode(pl, g, "ECON");
        sel.lState = FIELD_BRACKETS;
      }
      break;
    }
    case kDes: {
      const PlannerField mach = g.bSec ? PF_SecPerfDesMach : PF_PerfDesMach;
      // The managed line: the plan's economy descent Mach and speed where
      // the pilot entered none, dashes without predictions.
      const double* shown = pl.Fields.Pages.Plan[g.bSec ? 1 : 0].dPerfShown;
      struct Managed {
        PlannerField f;
        double& v;
        double shown;
      };
      for (const Managed& m : {Managed{mach, p.dDesMach, shown[0]}, Managed{g.sel, p.dDesSpd, shown[1]}}) {
        if (df[m.f].lEntered == 1) continue;
        if (preds) m.v = m.shown;
        df[m.f].lState = preds ? FIELD_VALUE : FIELD_DASHES;
      }
      // The selected line: the FCU's Mach or speed while it is flown.
      DataField& selMach = df[g.bSec ? PF_SecPerfDes4L : PF_PerfDes4L];
      DataField& selSpd = df[g.bSec ? PF_SecPerfDes4L_2 : PF_PerfDes4L_2];
      selMach.lState = selSpd.lState = FIELD_BLANK;
      if (live && !managed && !expedite && s.links.pFcu) {
        const SFcu& fcu = *s.links.pFcu;
        if (fcu.lSpdManaged != 0) SetDouble(selMach, fcu.dSelMach, FIELD_GREEN);
        else SetDouble(selSpd, fcu.dSelSpd, FIELD_GREEN);
      }
      if (expedite) ActMode(pl, g, "EXPEDITE");
      else if (live && !managed) ActModeValue(pl, g, FcuValue(s));
      else if (df[mach].lEntered == 1 || sel.lEntered == 1) ActMode(pl, g, "AUTO SPD");
      else ActMode(pl, g, "ECON");
      break;
    }
    case kGa:  // not built here: the go-around page has a routine of its own
      break;
  }

  // The managed climb Mach under the managed speed.
  if (g.mgdMach != kNoField) {
    if (preds) SetDouble(df[g.mgdMach], pl.Fields.Pages.Plan[g.bSec ? 1 : 0].dPerfShown[kClbMachShown], FIELD_VALUE);
    else df[g.mgdMach].lState = FIELD_DASHES_FIXED;
  }
  // The predictions to the PRED TO level: on the managed line while the
  // speed is managed, else on the selected line; only in the page's phase.
  // While expediting, the time and distance along the expedite path on its
  // line.
  if (g.predTo != kNoField) {
    for (PlannerField f : {g.mgdTime, g.mgdDist, g.selTime, g.selDist, g.expTime, g.expDist})
      df[f].lState = FIELD_BLANK;
    DataField& to = df[g.predTo];
    if (live) {
      if (PredTo(s, p, to, g.eKind)) {
        const double* pred = g.eKind == kClb ? p.dClbPred : p.dDesPred;
        // a climb topping out below the level: no time or distance to it
        if (g.eKind != kClb || pred[1] >= 0.0) {
          SetDouble(df[managed ? g.mgdTime : g.selTime], pred[0], FIELD_VALUE);
          SetDouble(df[managed ? g.mgdDist : g.selDist], pred[1], FIELD_VALUE);
        }
        if (expedite && (g.eKind != kClb || pred[3] >= 0.0)) {
          SetDouble(df[g.expTime], pred[2], FIELD_VALUE);
          SetDouble(df[g.expDist], pred[3], FIELD_VALUE);
        }
      }
    } else {
      to.lState = FIELD_BLANK;
    }
  }
  Labels(s, pl, g, live, expedite);
  PhaseLines(s, pl, g, bEntry);
  return -1;
}

// The pages' callbacks: 0 the 6L key, 1 after the selected speed's entry,
// 2 after PRED TO's, 3 the periodic refresh.
int32_t Refresh(const PerfPage& g, int32_t lValue) {
  if (lValue == 0) return PhaseKey(g);
  if (lValue == 1) {
    // A pilot's speed: a preselection outside the phase, ACT MODE its value.
    SPlanner* pl = State().links.pPlanner;
    if (pl && g.eKind != kDes) pl->Fields.df[g.sel].lEntered = 1;
  }
  if (lValue >= 1 && lValue <= 3) {
    Build(g, false);
    DispAllFields(1);
  }
  return -1;
}

// 3L outside the page's own phase: the preselection is cleared.
int32_t ClearPresel(const PerfPage& g, int32_t lSlot) {
  McduState& s = State();
  SPlanner* pl = s.links.pPlanner;
  if (!pl || lSlot != 2) return kResEntryRefused;
  // The primary page keeps the live selection in its own phase; the SEC
  // page while its plan flies linked, in the take-off phase too for CLB.
  const int32_t phase = PhaseOf(s), own = OwnPhase(g.eKind);
  const bool flying = g.eKind == kClb ? phase == PHASE_TAKE_OFF || phase == own : phase == own;
  if (g.bSec ? pl->lSecLinked == 1 && flying : phase == own) return kResEntryRefused;
  DataField& sel = pl->Fields.df[g.sel];
  if (sel.lEntered != 1) return kResEntryRefused;
  sel.lEntered = 0;
  sel.lState = FIELD_BRACKETS;
  if (g.eKind == kCrz) (g.bSec ? pl->SecondaryFPLN : pl->PrimaryFPLN).dCrzSelMach = 0.0;
  ActMode(*pl, g, "ECON");
  DispAllFields(1);
  return 0;
}

}  // namespace

// Leaving a PERF page cancels a pending approach-phase CONFIRM.
int32_t QuitPerf(int32_t) {
  if (SSteerer* st = State().links.pSteerer) st->lActApprConfirm = 0;
  return -1;
}

// After a flight-phase change: the PERF page shown is rebuilt while the
// phase is not past its own, else the page of the phase follows; the SEC
// PERF pages only while their plan flies linked.
void MajPerf() {
  McduState& s = State();
  const int32_t page = s.Rec.lCurPage, phase = PhaseOf(s);
  struct Step {
    int32_t lPage, lLastPhase;
    PageFn Init;
    int32_t lArg;
  };
  static constexpr Step kChain[] = {
      {PAGE_PERF_TAKE_OFF, PHASE_TAKE_OFF, InitPerfTakeOff, 1},
      {PAGE_PERF_CLIMB, PHASE_CLIMB, InitPerfClb, 0},
      {PAGE_PERF_CRUISE, PHASE_CRUISE, InitPerfCrz, 0},
      {PAGE_PERF_DESCENT, PHASE_DESCENT, InitPerfDes, 0},
      {PAGE_PERF_APPR, PHASE_APPROACH, InitPerfApproach, 0},
      {PAGE_PERF_GO_AROUND, PHASE_GO_AROUND, InitPerfGoAround, 0},
      {PAGE_SEC_PERF_TAKE_OFF, PHASE_TAKE_OFF, InitSecPerfTakeOff, 1},
      {PAGE_SEC_PERF_CLIMB, PHASE_CLIMB, InitSecPerfClb, 0},
      {PAGE_SEC_PERF_CRUISE, PHASE_CRUISE, InitSecPerfCrz, 0},
      {PAGE_SEC_PERF_DESCENT, PHASE_DESCENT, InitSecPerfDes, 0},
      {PAGE_SEC_PERF_APPR, PHASE_APPROACH, InitSecPerfApproach, 0},
      {PAGE_SEC_PERF_GO_AROUND, PHASE_GO_AROUND, InitSecPerfGoAround, 0},
  };
  for (size_t k = 0; k < std::size(kChain); ++k) {
    const Step& c = kChain[k];
    if (c.lPage != page) continue;
    const bool sec = k >= 6;
    if (sec && !(s.links.pPlanner && s.links.pPlanner->lSecLinked == 1)) return;
    if (phase <= c.lLastPhase) {
      c.Init(c.lArg);
      DispAllFields(1);
      return;
    }
    if (c.lPage == PAGE_PERF_GO_AROUND || c.lPage == PAGE_SEC_PERF_GO_AROUND) return;
    int32_t next = kChain[k + 1].lPage;
    // The primary chain skips to the page of the phase flown.
    if (!sec && (c.lPage == PAGE_PERF_CLIMB || c.lPage == PAGE_PERF_CRUISE))
      next = phase == PHASE_CRUISE ? PAGE_PERF_CRUISE : phase == PHASE_DESCENT ? PAGE_PERF_DESCENT : PAGE_PERF_APPR;
    if (ChangePage(next) == 0) RedrawPage();
    return;
  }
}

int32_t InitPerfClb(int32_t a) { return Build(kPages[kIClb], a == 0); }
int32_t InitPerfCrz(int32_t a) { return Build(kPages[kICrz], a == 0); }
int32_t InitPerfDes(int32_t a) { return Build(kPages[kIDes], a == 0); }
int32_t InitSecPerfClb(int32_t a) { return Build(kPages[kISecClb], a == 0); }
int32_t InitSecPerfCrz(int32_t a) { return Build(kPages[kISecCrz], a == 0); }
int32_t InitSecPerfDes(int32_t a) { return Build(kPages[kISecDes], a == 0); }
int32_t Traite_PerfClb(int32_t v) { return Refresh(kPages[kIClb], v); }
int32_t Traite_PerfCrz(int32_t v) { return Refresh(kPages[kICrz], v); }
int32_t Traite_PerfDes(int32_t v) { return Refresh(kPages[kIDes], v); }
int32_t Traite_SecPerfClb(int32_t v) { return Refresh(kPages[kISecClb], v); }
int32_t Traite_SecPerfCrz(int32_t v) { return Refresh(kPages[kISecCrz], v); }
int32_t Traite_SecPerfDes(int32_t v) { return Refresh(kPages[kISecDes], v); }

// ---- TAKE OFF, APPR and GO AROUND ----
//
// No derated take-off and no engine-out display: the pages set the states
// of PLANNER's descriptors by the phase and copy the computed speeds, the
// departure runway and the approach name into the values they show.

namespace {

constexpr double kFtPerM = 3.280839895013123;
constexpr double kQnhBoxesNm = 180.0;  // QNH asked for within this distance
constexpr PerfPage kGaPage = {PAGE_PERF_GO_AROUND, kGa, false, kNoField, kNoField, kNoField, kNoField, kNoField,
                              kNoField, kNoField, kNoField, kNoField, kNoField, kNoField, kNoField, kNoField,
                              PAGE_PERF_APPR};
// PERF APPR's own fields: CONF3 / FULL on texts 0 and 1, the wind label
// on text 2; prompts PREV / <PHASE, DH, MDA, NEXT / PHASE>.
constexpr int32_t kTxWind = 2;
constexpr int32_t kPrPrev = 1, kPrPrevPhase = 2, kPrDh = 3, kPrMda = 4, kPrNext = 5, kPrNextPhase = 6;
constexpr int32_t kApprFieldQnh = 4, kSecApprFieldQnh = 3;
constexpr int32_t kApprFieldConf3 = 14, kApprFieldFull = 15, kSecApprFieldConf3 = 13, kSecApprFieldFull = 14;
// PERF TAKE OFF's unit label; GO AROUND's NEXT / PHASE>.
constexpr int32_t kPrUnit = 1, kPrGaNext = 1, kPrGaNextPhase = 2;

void Prompt(McduState& s, int32_t k, int32_t lState) { s.Own.Prompt[k].lState = lState; }
bool PromptShown(const McduState& s, int32_t k) { return s.Own.Prompt[k].lState == FIELD_VALUE; }

// The three speeds into the values of F=, S=, O=, shown once computed.
// F=, S=, O= show the plan's own speeds: only their states are set here.
void CharSpeeds(DataField* df, const PlannerField (&ids)[3], bool bValid) {
  for (int32_t k = 0; k < 3; ++k) df[ids[k]].lState = bValid ? FIELD_VALUE : FIELD_DASHES_FIXED;
}

int32_t TakeOff(bool bSec) {
  McduState& s = State();
  SPlanner* rec = s.links.pPlanner;
  if (!rec) return -1;
  SPlanner& pl = *rec;
  FPLN& p = bSec ? pl.SecondaryFPLN : pl.PrimaryFPLN;
  DataField* df = pl.Fields.df;
  PlannerFieldValues& val = pl.Fields.Values;
  if (!bSec) {
    Prompt(s, kPrUnit, FIELD_VALUE);
    const bool takeOff = PhaseOf(s) == PHASE_TAKE_OFF;
    Prompt(s, kPrTitle, takeOff ? FIELD_GREEN : FIELD_VALUE);
    if (takeOff) {
      // What the crew entered is frozen in green; what is missing is dashes.
      for (PlannerField f : {PF_PerfTakeOffThrRed, PF_PerfTakeOffAcc, PF_PerfTakeOffEngOutAcc, PF_PerfTakeOffToShift,
                             PF_PerfTakeOffFlaps, PF_PerfTakeOffThs, PF_PerfTakeOffFlexTemp, PF_PerfTakeOffV1,
                             PF_PerfTakeOffVr, PF_PerfTakeOffV2})
        if (df[f].lState == FIELD_VALUE) df[f].lState = FIELD_GREEN;
      for (PlannerField f : {PF_PerfTakeOffThrRed, PF_PerfTakeOffAcc, PF_PerfTakeOffEngOutAcc})
        if (df[f].lState == FIELD_BRACKETS) df[f].lState = FIELD_DASHES_FIXED;
      for (PlannerField f : {PF_PerfTakeOffV1, PF_PerfTakeOffVr, PF_PerfTakeOffV2})
        if (df[f].lState == FIELD_BOXES) df[f].lState = FIELD_DASHES_FIXED;
    }
  }
  static constexpr PlannerField kSpd[2][3] = {{PF_PerfTakeOff1L, PF_PerfTakeOff2L, PF_PerfTakeOff3L},
                                              {PF_SecPerfTakeOff1L, PF_SecPerfTakeOff2L, PF_SecPerfTakeOff3L}};
  CharSpeeds(df, kSpd[bSec ? 1 : 0], pl.Fields.Pages.Plan[bSec ? 1 : 0].lToSpdValid == 1);
  // The departure runway; TO SHIFT keeps its state.
  char* rwy = bSec ? val.SecPerfTakeOff1R : val.PerfTakeOff1R;
  std::snprintf(rwy, sizeof val.PerfTakeOff1R, "%.*s", static_cast<int>(sizeof p.ProcRwy[0].szRwy),
                p.ProcRwy[0].szRwy);
  df[bSec ? PF_SecPerfTakeOff1R : PF_PerfTakeOff1R].lState = rwy[0] != '\0' ? FIELD_VALUE : FIELD_DASHES_FIXED;
  const bool ft = s.pHost && s.pHost->lUnitLb == 1;
  p.lToShift = ft ? static_cast<int32_t>(p.lToShiftM * kFtPerM) : p.lToShiftM;
  return -1;
}

// PERF APPR and SEC PERF APPR.
struct ApprFields {
  PlannerField qnh, spd[3], vapp, vls, name, mda, dh;
  int32_t lPage, lFieldQnh;
};
constexpr ApprFields kAppr[2] = {
    {PF_PerfApproachQnh, {PF_PerfAppr1R, PF_PerfAppr2R, PF_PerfAppr3R}, PF_PerfApproachVapp, PF_PerfAppr5L,
     PF_PerfAppr1R_2, PF_PerfApproachMda, PF_PerfApproachDh, PAGE_PERF_APPR, kApprFieldQnh},
    {PF_SecPerfApproachQnh, {PF_SecPerfAppr1R, PF_SecPerfAppr2R, PF_SecPerfAppr3R}, PF_SecPerfApproachVapp,
     PF_SecPerfAppr5L, PF_SecPerfAppr1R_2, PF_SecPerfApproachMda, PF_SecPerfApproachDh, PAGE_SEC_PERF_APPR,
     kSecApprFieldQnh},
};

int32_t Appr(bool bSec) {
  McduState& s = State();
  SPlanner* rec = s.links.pPlanner;
  if (!rec) return -1;
  SPlanner& pl = *rec;
  FPLN& p = bSec ? pl.SecondaryFPLN : pl.PrimaryFPLN;
  PlanPageValues& pv = pl.Fields.Pages.Plan[bSec ? 1 : 0];
  DataField* df = pl.Fields.df;
  const ApprFields& f = kAppr[bSec ? 1 : 0];
  const int32_t phase = PhaseOf(s);

  // QNH: brackets far from the destination, amber boxes within 180 NM (the
  // secondary plan asks for it nowhere); the mask of the baro unit.
  DataField& qnh = df[f.qnh];
  if (!bSec) {
    if (p.dDistDest > kQnhBoxesNm && qnh.lState == FIELD_BOXES) qnh.lState = FIELD_BRACKETS;
    else if (p.dDistDest <= kQnhBoxesNm && qnh.lState == FIELD_BRACKETS) qnh.lState = FIELD_BOXES;
  }
  const bool noQnh = qnh.lState == FIELD_DASHES_FIXED || qnh.lState == FIELD_BRACKETS ||
                     (!bSec && qnh.lState == FIELD_BOXES);
  if (noQnh) PerfQnhMask(f.lPage, f.lFieldQnh);

  CharSpeeds(df, f.spd, pv.lApprSpdValid == 1);
  Text(s, kTxWind, TrueRef(s.links.pSteerer, 0) == 1 ? "TRUE WIND" : "MAG WIND ", FIELD_VALUE);
  DataField& vapp = df[f.vapp];
  vapp.lState = pv.lApprSpdValid == 1 || vapp.lEntered == 1 ? FIELD_VALUE : FIELD_DASHES;
  DataField& vls = df[f.vls];
  if (p.lPredValid == 1 && vls.pValue) *static_cast<double*>(vls.pValue) = p.dApprDouble;
  vls.lState = p.lPredValid == 1 ? FIELD_VALUE : FIELD_DASHES_FIXED;

  // MDA with a destination.
  DataField& mda = df[f.mda];
  if (p.szTo[0] != '\0') {
    Prompt(s, kPrMda, FIELD_VALUE);
    if (p.lMda == -1 || mda.lState != FIELD_VALUE) mda.lState = FIELD_BRACKETS;
  } else {
    mda.lState = FIELD_EMPTY;
    Prompt(s, kPrMda, FIELD_EMPTY);
  }
  // The secondary plan's MDA takes an entry whatever its destination.
  if (bSec && mda.lState != FIELD_VALUE) mda.lState = FIELD_BRACKETS;

  // DH on an approach of type 0 or ILS; the approach name.
  const char* ident = p.szAppr[0];
  DataField& dh = df[f.dh];
  if (ident[0] != '\0' && (p.lTypeAppr[0] == 0 || p.lTypeAppr[0] == 2)) {
    Prompt(s, kPrDh, FIELD_VALUE);
    if (dh.lEntered == 1) {
      if (pv.lDh == -1) std::snprintf(pv.szDh, sizeof pv.szDh, "NO");
      else std::snprintf(pv.szDh, sizeof pv.szDh, "%d", pv.lDh);
      dh.lState = FIELD_VALUE;
    } else {
      dh.lState = FIELD_BRACKETS;
    }
  } else {
    dh.lState = FIELD_EMPTY;
    Prompt(s, kPrDh, FIELD_EMPTY);
  }
  char* name = bSec ? pl.Fields.Values.SecPerfAppr1R_2 : pl.Fields.Values.PerfAppr1R_2;
  if (ident[0] != '\0') {
    PerfApprName(p.lTypeAppr[0], ident, sizeof p.szAppr[0], name, sizeof pl.Fields.Values.PerfAppr1R_2, bSec);
    df[f.name].lState = FIELD_VALUE;
  } else {
    df[f.name].lState = FIELD_DASHES_FIXED;
  }

  PerfLdgConf(p.lLdgConf);
  if (bSec) {
    const int32_t prev = phase == PHASE_APPROACH && pl.lSecLinked == 1 ? FIELD_EMPTY : FIELD_VALUE;
    Prompt(s, kPrPrev, prev);
    Prompt(s, kPrPrevPhase, prev);
    return -1;
  }
  Prompt(s, kPrTitle, phase == PHASE_APPROACH ? FIELD_GREEN : FIELD_VALUE);
  const int32_t prev = phase == PHASE_APPROACH ? FIELD_BLANK : FIELD_VALUE;
  Prompt(s, kPrPrev, prev);
  Prompt(s, kPrPrevPhase, prev);
  const int32_t next = phase != PHASE_GO_AROUND ? FIELD_VALUE : FIELD_BLANK;
  Prompt(s, kPrNext, next);
  Prompt(s, kPrNextPhase, next);
  return -1;
}

// 0 (6L) PREV PHASE, 1 (4R) CONF3, 2 (5R) FULL, 3 (6R) NEXT PHASE.
int32_t ApprProc(bool bSec, int32_t lValue) {
  McduState& s = State();
  SPlanner* pl = s.links.pPlanner;
  if (!pl) return -1;
  switch (lValue) {
    case 0:
      if (!PromptShown(s, kPrPrev)) return kProcNotAllowed;
      if (bSec) return PAGE_SEC_PERF_DESCENT;
      return PhaseOf(s) == PHASE_GO_AROUND ? PAGE_PERF_GO_AROUND : PAGE_PERF_DESCENT;
    case 1:
    case 2: {
      int32_t& conf = (bSec ? pl->SecondaryFPLN : pl->PrimaryFPLN).lLdgConf;
      conf = lValue == 2 ? 1 : 0;
      PerfLdgConf(conf);
      DispField(bSec ? kSecApprFieldConf3 : kApprFieldConf3, 1);
      DispField(bSec ? kSecApprFieldFull : kApprFieldFull, 1);
      return -1;
    }
    case 3:
      if (bSec) return -1;
      return PromptShown(s, kPrNext) ? PAGE_PERF_GO_AROUND : kProcNotAllowed;
    default: return -1;
  }
}

int32_t ApprCheck(bool bSec, int32_t lSlot) {
  SPlanner* pl = State().links.pPlanner;
  if (!pl) return -1;
  return PerfApprCheck(pl->Fields.df[bSec ? PF_SecPerfApproachWindDir : PF_PerfApproachWindDir], -1, lSlot);
}

// PERF GO AROUND and its SEC twin: F=, S=, O= of the approach; the
// primary page freezes its altitudes in the go-around.
int32_t GoAround(bool bSec) {
  McduState& s = State();
  SPlanner* rec = s.links.pPlanner;
  if (!rec) return -1;
  SPlanner& pl = *rec;
  DataField* df = pl.Fields.df;
  const int32_t phase = PhaseOf(s);
  const bool live = phase == PHASE_GO_AROUND && (!bSec || pl.lSecLinked == 1);
  Prompt(s, kPrGaNext, live ? FIELD_VALUE : FIELD_BLANK);
  Prompt(s, kPrGaNextPhase, live ? FIELD_VALUE : FIELD_BLANK);
  if (!bSec) {
    for (PlannerField f : {PF_PerfGoAroundThrRed, PF_PerfGoAroundAcc, PF_PerfGoAroundEngOutAcc}) {
      DataField& d = df[f];
      if (live && d.lState == FIELD_VALUE) d.lState = FIELD_GREEN;
      else if (live && d.lState == FIELD_BRACKETS) d.lState = FIELD_DASHES_FIXED;
      else if (!live && d.lState == FIELD_GREEN) d.lState = FIELD_VALUE;
    }
    Prompt(s, kPrTitle, live ? FIELD_GREEN : FIELD_VALUE);
    if (live) ActivationPrompt(s);
    else PrevPhasePrompt(s);
  } else if (live) {
    s.Own.Text[kTxPromptSmall].lState = s.Own.Text[kTxPromptLarge].lState = FIELD_BLANK;
  } else {
    PrevPhasePrompt(s);
  }
  static constexpr PlannerField kSpd[2][3] = {{PF_PerfGoAround1L, PF_PerfGoAround2L, PF_PerfGoAround3L},
                                              {PF_SecPerfGoAround1L, PF_SecPerfGoAround2L, PF_SecPerfGoAround3L}};
  CharSpeeds(df, kSpd[bSec ? 1 : 0], pl.Fields.Pages.Plan[bSec ? 1 : 0].lApprSpdValid == 1);
  return -1;
}

// 0 (6L) the phase prompt, 1 (6R) NEXT PHASE: PERF APPR, SEC PERF CLB.
int32_t GoAroundProc(bool bSec, int32_t lValue) {
  McduState& s = State();
  switch (lValue) {
    case 0:
      if (!bSec) return PhaseKey(kGaPage);
      return TextIs(s, kTxPromptSmall, "PREV") ? PAGE_SEC_PERF_APPR : kProcNotAllowed;
    case 1:
      if (!PromptShown(s, kPrGaNext)) return kProcNotAllowed;
      return bSec ? PAGE_SEC_PERF_CLIMB : PAGE_PERF_APPR;
    default: return -1;
  }
}

}  // namespace

int32_t InitPerfTakeOff(int32_t) { return TakeOff(false); }
int32_t InitSecPerfTakeOff(int32_t) { return TakeOff(true); }
int32_t InitPerfApproach(int32_t) { return Appr(false); }
int32_t InitSecPerfApproach(int32_t) { return Appr(true); }
int32_t ChkPerfApproach(int32_t lSlot) { return ApprCheck(false, lSlot); }
int32_t ChkSecPerfApproach(int32_t lSlot) { return ApprCheck(true, lSlot); }
int32_t Traite_PerfApproach(int32_t v) { return ApprProc(false, v); }
int32_t Traite_SecPerfApproach(int32_t v) { return ApprProc(true, v); }
int32_t InitPerfGoAround(int32_t) { return GoAround(false); }
int32_t InitSecPerfGoAround(int32_t) { return GoAround(true); }
int32_t Traite_PerfGoAround(int32_t v) { return GoAroundProc(false, v); }
int32_t Traite_SecPerfGoAround(int32_t v) { return GoAroundProc(true, v); }

// The callbacks the A320 catalogue names on the six pages.
void BindPerfProcs320(int32_t lPage) {
  struct Procs {
    int32_t lPage, lCount;
    PageFn Proc;
  };
  static constexpr Procs kProcs[] = {
      {PAGE_PERF_CLIMB, 3, Traite_PerfClb},       {PAGE_PERF_CRUISE, 2, Traite_PerfCrz},
      {PAGE_PERF_DESCENT, 3, Traite_PerfDes},     {PAGE_SEC_PERF_CLIMB, 2, Traite_SecPerfClb},
      {PAGE_SEC_PERF_CRUISE, 2, Traite_SecPerfCrz}, {PAGE_SEC_PERF_DESCENT, 2, Traite_SecPerfDes},
      {PAGE_PERF_APPR, 4, Traite_PerfApproach},   {PAGE_PERF_GO_AROUND, 2, Traite_PerfGoAround},
      {PAGE_SEC_PERF_APPR, 3, Traite_SecPerfApproach}, {PAGE_SEC_PERF_GO_AROUND, 2, Traite_SecPerfGoAround},
  };
  for (const Procs& p : kProcs)
    if (p.lPage == lPage)
      for (int32_t k = 0; k < p.lCount; ++k) SetPageProc(lPage, k, k, p.Proc);
}
int32_t LskPerfClb(int32_t a) { return ClearPresel(kPages[kIClb], a); }
int32_t LskPerfCrz(int32_t a) { return ClearPresel(kPages[kICrz], a); }
int32_t LskSecPerfClb(int32_t a) { return ClearPresel(kPages[kISecClb], a); }
int32_t LskSecPerfCrz(int32_t a) { return ClearPresel(kPages[kISecCrz], a); }

}  // namespace mcdu
