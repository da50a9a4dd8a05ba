// The A320 PERF CLB, CRZ and DES pages and their SEC twins: the ACT MODE
// text ("ECON" for the managed speed, the FCU or preselected value as
// "SPD %3d" or "MACH.%2d", "AUTO SPD" after a pilot's descent speed), the
// destination time and EFOB, the managed speed, the selected or preselected
// speed, the 3L clear of a preselection, the periodic refresh and the
// MajPerf chain. The pages show PLANNER's A320 descriptors; the handlers set
// their values and states.
#include <cmath>
#include <cstdio>
#include <iterator>

#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "mcdu/page_numbers.h"
#include "records/fcu.h"
#include "records/modelav.h"
#include "records/steerer.h"

namespace mcdu {
namespace {

namespace pt = planner_traits;

enum PerfKind : int32_t { kClb, kCrz, kDes };
constexpr int32_t kMachFromFt = 24600;  // before cruise, a cruise level from here flies a Mach
constexpr int32_t kCrzMachShown = 5;    // the plan's cruise Mach among its PERF values

// One page: its plan, phase, the descriptors it sets and where the ACT MODE
// text lives.
struct PerfPage {
  int32_t lPage;
  PerfKind eKind;
  bool bSec;
  PlannerField actMode, destTime, destEfob, mgdSpd, sel;
};
constexpr int32_t kActModeBytes = 12;
constexpr PerfPage kPages[] = {
    {PAGE_PERF_CLIMB, kClb, false, PF_PerfClb1L, PF_PerfClb1L_2, PF_PerfClb1R, PF_PerfClb3L, PF_PerfClbSelSpd},
    {PAGE_PERF_CRUISE, kCrz, false, PF_PerfCrz1L, PF_PerfCrz1L_2, PF_PerfCrz1R, PF_PerfCrz3L, PF_PerfCrzSelSpd},
    {PAGE_PERF_DESCENT, kDes, false, PF_PerfDes1L, PF_PerfDes1L_2, PF_PerfDes1R, PF_PerfDesSpd, PF_PerfDesSpd},
    {PAGE_SEC_PERF_CLIMB, kClb, true, PF_SecPerfClb1L, PF_SecPerfClb1L_2, PF_SecPerfClb1R, PF_SecPerfClb3L,
     PF_SecPerfClbSelSpd},
    {PAGE_SEC_PERF_CRUISE, kCrz, true, PF_SecPerfCrz1L, PF_SecPerfCrz1L_2, PF_SecPerfCrz1R, PF_SecPerfCrz3L,
     PF_SecPerfCrzSelSpd},
    {PAGE_SEC_PERF_DESCENT, kDes, true, PF_SecPerfDes1L, PF_SecPerfDes1L_2, PF_SecPerfDes1R, PF_SecPerfDesSpd,
     PF_SecPerfDesSpd},
};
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
int32_t OwnPhase(PerfKind k) { return k == kClb ? PHASE_CLIMB : k == kCrz ? PHASE_CRUISE : PHASE_DESCENT; }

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

// The FCU's selection as a speed or a Mach.
double FcuValue(const McduState& s) {
  const SFcu* fcu = s.links.pFcu;
  if (!fcu) return 0.0;
  return fcu->lSpdManaged != 0 ? fcu->dSelMach : fcu->dSelSpd;
}

int32_t Build(const PerfPage& g) {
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
      if (live && !managed) {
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
      if (preds) SetDouble(df[g.mgdSpd], mach ? crzMach : p.dCrzManSpd, FIELD_VALUE);
      else df[g.mgdSpd].lState = FIELD_DASHES_FIXED;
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
      if (live && !managed) ActModeValue(pl, g, FcuValue(s));
      else if (df[mach].lEntered == 1 || sel.lEntered == 1) ActMode(pl, g, "AUTO SPD");
      else ActMode(pl, g, "ECON");
      break;
    }
  }
  return -1;
}

int32_t Refresh(const PerfPage& g, int32_t lValue) {
  if (lValue == 2 || lValue == 3) {
    Build(g);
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

int32_t InitPerfClb(int32_t) { return Build(kPages[kIClb]); }
int32_t InitPerfCrz(int32_t) { return Build(kPages[kICrz]); }
int32_t InitPerfDes(int32_t) { return Build(kPages[kIDes]); }
int32_t InitSecPerfClb(int32_t) { return Build(kPages[kISecClb]); }
int32_t InitSecPerfCrz(int32_t) { return Build(kPages[kISecCrz]); }
int32_t InitSecPerfDes(int32_t) { return Build(kPages[kISecDes]); }
int32_t Traite_PerfClb(int32_t v) { return Refresh(kPages[kIClb], v); }
int32_t Traite_PerfCrz(int32_t v) { return Refresh(kPages[kICrz], v); }
int32_t Traite_PerfDes(int32_t v) { return Refresh(kPages[kIDes], v); }
int32_t LskPerfClb(int32_t a) { return ClearPresel(kPages[kIClb], a); }
int32_t LskPerfCrz(int32_t a) { return ClearPresel(kPages[kICrz], a); }
int32_t LskSecPerfClb(int32_t a) { return ClearPresel(kPages[kISecClb], a); }
int32_t LskSecPerfCrz(int32_t a) { return ClearPresel(kPages[kISecCrz], a); }

}  // namespace mcdu
