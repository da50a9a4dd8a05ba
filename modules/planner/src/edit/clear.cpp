// CLR on a line of the F-PLN pages: the element (left line) or its
// constraints (right line), on the plan the calling side shows, and the
// constant-Mach and RTA bookkeeping of an element that goes away.
//
// Results: 4 refused (NOT ALLOWED), 9 done, 17 refused while NAV is engaged,
// 26 a time constraint remains. A refused CLR changes nothing.
#include <cctype>
#include <cstring>

#ifdef FMGS_EDITION_A320
#include "planner/a320.h"
#endif
#include "planner/core.h"
#include "planner/handlers.h"

namespace pt = planner_traits;

namespace planner {
namespace {

constexpr int32_t kClrRefused = 4;
constexpr int32_t kClrDone = 9;
constexpr int32_t kClrInNav = 17;
constexpr int32_t kClrTimeCstr = 26;
[[maybe_unused]] constexpr int32_t kClrTimeCstr320 = 25;  // the A320's answer for the same

// STEERER's guidance modes that CLR writes and reads.
constexpr int32_t kGuidHdgTrk = 6;
constexpr int32_t kGuidRecovered = 3;
constexpr int32_t kGuidRadialIn = 31, kGuidRadialOut = 32;

// Leg kinds CLR looks at.
constexpr int32_t kLegDf = 6, kLegFm = 10, kLegHf = 12, kLegVm = 20;

int32_t Count(const FPLN& p) {
  if (p.lNbL < 0) return 0;
  return p.lNbL > pt::kListSlots ? pt::kListSlots : p.lNbL;
}

bool IdentIs(const EleFpln* e, const char* s) {
  return e && std::strncmp(e->szIdent, s, sizeof e->szIdent) == 0;
}

bool TypeAt(const FPLN& p, int32_t i, int32_t lType) {
  return i >= 0 && i < Count(p) && p.L[i] && p.L[i]->lType == lType;
}

bool IsPoint(int32_t t) {
  return t == pt::kAirport || t == pt::kWaypoint || t == pt::kAbeam || (t >= pt::kVor && t <= pt::kNdb);
}

bool SamePoint(const EleFpln* a, const EleFpln* b) {
  return a && b && a->lType == b->lType && std::strncmp(a->szIdent, b->szIdent, sizeof a->szIdent) == 0 &&
         std::strncmp(a->szIcao, b->szIcao, sizeof a->szIcao) == 0;
}

// The step of an element that goes away: the A320's step of the leg, else
// the step-altitude entry of the element.
void DropStep(FPLN& p, int32_t i) {
#ifdef FMGS_EDITION_A320
  DelStep(&p, i);
#else
  DelStepAtWpt(&p, i);
#endif
}

// STEERER flies the plan laterally: phase above preflight, managed lateral
// guidance, and none of the heading, track and their armed modes.
bool NavEngaged() {
  const SSteerer* s = Ctx().pSteerer;
  if (!s || s->lPhase <= 2 || s->lLatManaged != 2) return false;
  // the A320 counts only its heading and track modes as not NAV
  return s->cLatMode < 7 || s->cLatMode > (pt::kA320 ? 8 : 10);
}

int32_t Phase() { return Ctx().pSteerer ? Ctx().pSteerer->lPhase : 0; }

// STEERER's hold guidance flies the primary plan's hold: a hold cleared on
// SEC F-PLN leaves it alone (reset mid-lap, it began the entry again from
// wherever the aircraft was and flew the entry course away for good).
void ResetHold(bool bPrimary = true) {
  const SSteerer* s = Ctx().pSteerer;
  if (bPrimary && s && s->lHoldActive == 1 && s->Services.ResetHoldGuidance) s->Services.ResetHoldGuidance();
}

void ClrNdLeg(bool bPrimary) {
  const SNd* nd = Ctx().pNd;
  if (bPrimary && nd && nd->ClrNdActiveLeg) nd->ClrNdActiveLeg();
}

void SetGuidMode(int32_t lMode) {
  if (SSteerer* s = Ctx().pSteerer) s->lGuidMode = lMode;
}

void ResetRta(FPLN& p) {
  p.lTimeCstrSet = 0;
  p.dRtaTime = -1.0;
  p.lRtaActive = 0;
}

void Delete(FPLN& p, int32_t i, int32_t n = 1) {
  for (; n > 0; --n)
    if (DelEleFpln(&p.lNbL, p.L, i) != 0) return;
}

void LoseAirway(FPLN& p, int32_t i) {
  if (i >= 0 && i < Count(p) && p.L[i]) std::memset(p.L[i]->szAirway, 0, sizeof p.L[i]->szAirway);
}

// A discontinuity at i, placed at the element before it.
void InsertDisco(FPLN& p, int32_t i) {
  if (!HasRoom(p, 1, "ClrFplnWpt") || InsEleFpln(&p.lNbL, p.L, pt::kDisco, i) != 0) return;
  if (i > 0 && p.L[i - 1]) {
    p.L[i]->dLat = p.L[i - 1]->dLat;
    p.L[i]->dLong = p.L[i - 1]->dLong;
  }
}

// Index of the first element at or after i that is not a pseudo waypoint.
int32_t NextReal(const FPLN& p, int32_t i) {
  for (; i < Count(p); ++i)
    if (p.L[i] && p.L[i]->lType != pt::kPseudo) return i;
  return -1;
}

int32_t PrevReal(const FPLN& p, int32_t i) {
  for (; i >= 0; --i)
    if (i < Count(p) && p.L[i] && p.L[i]->lType != pt::kPseudo) return i;
  return -1;
}

// The aircraft state on a present-position element.
void TakeAircraftState(EleFpln* e) {
  const Context& c = Ctx();
  if (const SModelAv* m = c.pModelAv) {
    e->dPredAlt = m->dAltitude;
    e->dPredSpd = m->dCas;
    e->dPredMach = m->dMach;
    e->dEfob = m->dFob;
  }
  e->lSpdIsMach = (c.pFcu && c.pFcu->lSpdManaged == 1) ? 1 : 0;
  e->dPredTime = NowMinutes();
}

// The route-part words and company-route name of an accepted CLR.
void MarkRoutePart(FPLN& p, const EleFpln* e) {
  const SPlanner* rec = Ctx().pRec;
  const int32_t r = (rec && rec->lProcAltn == 1) ? 1 : 0;
  if (e->lTypeRte == 0) p.lSidModified[r] = 1;
  if (e->lTypeRte >= 3 && e->lTypeRte <= 6) p.lArrModified[r] = 1;
  if (e->lTypeRte < 9) std::memset(p.szCoRte, 0, sizeof p.szCoRte);
  else std::memset(p.szAltnCoRte, 0, sizeof p.szAltnCoRte);
}

// Removes step k of the step list; the count drops only when one went.
void RemoveStep(StepList& s, int32_t k) {
  if (s.lStepCount < 0) s.lStepCount = 0;
  if (s.lStepCount > 4) s.lStepCount = 4;
  if (k < 0 || k >= s.lStepCount) return;
  for (int32_t m = k; m < 3; ++m) s.Step[m] = s.Step[m + 1];
  s.Step[3] = StepAlt{};
  --s.lStepCount;
}

bool IsTimeMarker(const EleFpln* e) { return std::isdigit(static_cast<unsigned char>(e->szIdent[1])) != 0; }

// The A320 clears only "(LIM)": it has no time markers, and its steps are
// elements of their own types.
bool PseudoClearable(const EleFpln* e) {
  if constexpr (pt::kA320) return IdentIs(e, "(LIM)");
  return IdentIs(e, "(LIM)") || IsTimeMarker(e) || IdentIs(e, "(S/C)") || IdentIs(e, "(S/D)");
}

// The constant-Mach and RTA bookkeeping of an element that goes (none in the A320).
void MachSegGoes(FPLN& p, int32_t i) {
  if constexpr (!pt::kA320) MachSegOnClr(&p, i);
}

// "(LIM)", a time marker, "(S/C)" or "(S/D)": the pseudo waypoint and what
// it stands for go; any other pseudo waypoint is refused.
int32_t ClearPseudo(FPLN& p, int32_t i) {
  EleFpln* e = p.L[i];
  if (IdentIs(e, "(LIM)")) {
    if (e->lTypeRte == 0) {
      p.lClbSpdLimOn = 0;
      p.lFromSpdLimitWord = 0;
    } else {
      p.lDesSpdLimOn = 0;
    }
  } else if (IsTimeMarker(e)) {
    for (double& t : p.dTimeMarker)
      if (t == e->dPredTime) {
        t = -1.0;
        if (p.lTimeMarkerCount > 0) --p.lTimeMarkerCount;
        break;
      }
  } else if (IdentIs(e, "(S/C)") || IdentIs(e, "(S/D)")) {
    StepList& s = p.Steps;
    EleFpln* prev = i > 0 ? p.L[i - 1] : nullptr;
    if (prev && prev->lStepFlag) {
      for (int32_t k = 0; k < s.lStepCount && k < 4; ++k)
        if (std::strncmp(s.Step[k].szIdent, prev->szIdent, sizeof s.Step[k].szIdent) == 0) {
          RemoveStep(s, k);
          break;
        }
      prev->lStepFlag = 0;
    } else {
      s.lOptStepFirst = 0;
      s.lOptStepPending = 0;
      RemoveStep(s, 0);
    }
  } else {
    return kClrRefused;
  }
  Delete(p, i);
  return 0;
}

// CLR of the FROM element.
int32_t ClearFrom(FPLN& p, bool bPrimary, int32_t lSel) {
  EleFpln* e = p.L[0];
  if (IdentIs(e, "PPOS") && Phase() < 3) return kClrRefused;
  MarkRoutePart(p, e);
  const bool bWasPpos = IdentIs(e, "PPOS");
  SetGuidMode(kGuidHdgTrk);
  DelIntcptWpt(&p);
  Delete(p, 0);
  const int32_t k = NextReal(p, 0);
  if (k < 0) return kClrDone;
  const int32_t j = NextReal(p, k + 1);
  if (p.L[k]->lType == pt::kDisco) {
    if (bWasPpos) {
      Delete(p, k);
      ClrNdLeg(bPrimary);
    } else if (HasRoom(p, 1, "ClrFplnWpt") && InsEleFpln(&p.lNbL, p.L, pt::kWaypoint, 0) == 0) {
      std::strcpy(p.L[0]->szIdent, "PPOS");
      TakeAircraftState(p.L[0]);
      if (const SModelAv* m = Ctx().pModelAv) {
        p.L[0]->dLat = m->dLatitude;
        p.L[0]->dLong = m->dLongitude;
      }
    }
  } else if (j >= 0 && p.L[j]->lType == pt::kDisco) {
    std::memset(p.L[k]->szIdent, 0, sizeof p.L[k]->szIdent);
    std::strcpy(p.L[k]->szIdent, "PPOS");
    TakeAircraftState(p.L[k]);
    ClrNdLeg(bPrimary);
  } else if (p.L[k]->lType == pt::kDest) {
    EleFpln* to = p.L[k];
    std::memset(to->szIdent, 0, sizeof to->szIdent);
    std::strcpy(to->szIdent, "PPOS");
    to->lType = pt::kWaypoint;
    TakeAircraftState(to);
    const int32_t d = j >= 0 ? j : k + 1;
    InsertDisco(p, d);
    if (SPlanner* rec = Ctx().pRec) {
      static const PlannerField kDest[2][4] = {
          {PF_FplnDestIdent, PF_FplnDestUtc, PF_FplnDestDist, PF_FplnDestEfob},
          {PF_SecFplnDestIdent, PF_SecFplnDestUtc, PF_SecFplnDestDist, PF_SecFplnDestEfob}};
      for (PlannerField f : kDest[lSel == kShownSecondary ? 1 : 0]) rec->Fields.df[f].lState = FIELD_DASHES_SMALL;
    }
    std::memset(p.szTo, 0, sizeof p.szTo);
    for (int32_t m = d + 1; m < Count(p) && p.L[m] && p.L[m]->lType != pt::kEndFpln; ++m) {
      if (p.L[m]->lTypeRte == 7) p.L[m]->lTypeRte = 2;
      else if (p.L[m]->lTypeRte == 16) p.L[m]->lTypeRte = 11;
    }
  }
  return kClrDone;
}

// A hold at i and the element after it go.
void DeleteHoldPair(FPLN& p, int32_t i) { Delete(p, i, 2); }

// CLR of a point or hold after the FROM element.
int32_t ClearPoint(FPLN& p, int32_t i, bool bPrimary) {
  int32_t t = 1;
  while (t < Count(p) && p.L[t] && (p.L[t]->lType == pt::kPseudo || p.L[t]->lType == pt::kIntercept)) ++t;
  EleFpln* e = p.L[i];
  const bool bHold = e->lType == pt::kHold;

  if (bPrimary && (i == t || (i == 2 && TypeAt(p, 1, pt::kHold)))) {
    if (NavEngaged()) return kClrInNav;
    MarkRoutePart(p, e);
    const SSteerer* s = Ctx().pSteerer;
    if (i == t && s && (s->lGuidMode == kGuidRadialIn || s->lGuidMode == kGuidRadialOut)) {
      std::memset(e->szIdent, 0, sizeof e->szIdent);
      std::strcpy(e->szIdent, "PPOS");
      if (!TypeAt(p, t + 1, pt::kDisco)) InsertDisco(p, t + 1);
      DelIntcptWpt(&p);
      Delete(p, 0);
      SetGuidMode(kGuidRecovered);
    } else if (bHold) {
      DeleteHoldPair(p, i);
      if (TypeAt(p, i, pt::kDisco)) LoseAirway(p, i - 1);
      else InsertDisco(p, i);
      if (i == 2) ResetHold();
    } else {
      DropStep(p, i);
      MachSegGoes(p, i);
      if (p.L[i - 1]->lLegKind == kLegHf) p.L[i - 1]->lLegKind = kLegDf;
      Delete(p, i);
      if (TypeAt(p, i, pt::kHold)) {
        DeleteHoldPair(p, i);
        if (TypeAt(p, i, pt::kDisco)) LoseAirway(p, i - 1);
        else InsertDisco(p, i);
        if (i == 1) ResetHold();
      }
    }
    return kClrDone;
  }

  MarkRoutePart(p, e);
  if (bHold) {
    DeleteHoldPair(p, i);
    if (i == 2) ResetHold(bPrimary);
    // A hold right after the FROM leaves the FROM before a discontinuity
    // that joins nothing: it goes. Further down, a discontinuity at 1 is
    // none of this hold's business (after "PPOS" it stays, as CLR on it does).
    if (i == 1 && TypeAt(p, 1, pt::kDisco)) {
      Delete(p, 1);
      LoseAirway(p, 0);
    }
  } else if (TypeAt(p, i - 1, pt::kHold)) {
    Delete(p, i - 1, 2);
    if (i < 5) ResetHold(bPrimary);
  } else if (TypeAt(p, i + 1, pt::kHold)) {
    DropStep(p, i);
    MachSegGoes(p, i);
    Delete(p, i, 3);
    if (!TypeAt(p, i, pt::kDisco)) InsertDisco(p, i);
  } else {
    if (p.L[i - 1]->lLegKind == kLegHf) p.L[i - 1]->lLegKind = kLegDf;
    DropStep(p, i);
    MachSegGoes(p, i);
    Delete(p, i);
    if (TypeAt(p, i, pt::kDisco)) {
      LoseAirway(p, i - 1);
    } else {
      const int32_t b = PrevReal(p, i - 1);
      if (!(b >= 0 && p.L[b]->lType == pt::kDisco)) InsertDisco(p, i);
    }
  }
  return kClrDone;
}

#ifdef FMGS_EDITION_A320
// CLR on the right line of an A320 F-PLN page: on F-PLN A (part 1) the
// speed and altitude constraints of a point (the A320 element has no time
// constraint) or the origin's take-off time; on F-PLN B the leg wind
// entered at a point or at the origin. "(LIM)" as CLR on its left line.
int32_t ClearCstr320(FPLN& p, EleFpln& e, int32_t lPart) {
  const bool bPoint = IsPoint(e.lType);
  if ((bPoint || e.lType == pt::kOrigin) && lPart != 1) {
    if (e.lLegWindEntered != 1) return kClrRefused;
    e.lLegWindEntered = 0;
    return kClrDone;
  }
  if (bPoint) {
    if (e.dSpdCstr <= 0.0 && e.lTypeCAlt == 0) return kClrRefused;
    e.dSpdCstr = 0.0;
    e.lTypeCAlt = 0;
    e.lAltCstr1 = e.lAltCstr2 = 0;
    return kClrDone;
  }
  if (e.lType == pt::kOrigin) {
    if (p.dTakeOffTime < 0.0) return p.dRtaTime < 0.0 ? kClrRefused : kClrTimeCstr320;
    p.dTakeOffTime = -1.0;
    if (p.lRtaActive == 1) p.lTimeCstrSet = 0;
    return kClrDone;
  }
  if (e.lType == pt::kPseudo && IdentIs(&e, "(LIM)")) {
    for (int32_t i = 0; i < Count(p); ++i)
      if (p.L[i] == &e) {
        ClearPseudo(p, i);
        return kClrDone;
      }
  }
  return kClrRefused;
}
#endif

int32_t ClearDisco(FPLN& p, int32_t i) {
  const int32_t b = PrevReal(p, i - 1);
  if (b >= 0 && IdentIs(p.L[b], "PPOS")) return kClrRefused;
  MarkRoutePart(p, p.L[i]);
  const SPlanner* rec = Ctx().pRec;
  const int32_t r = (rec && rec->lProcAltn == 1) ? 1 : 0;
  if (i > 0 && p.L[i - 1]->lTypeRte == 0) p.lSidModified[r] = 1;
  if (i + 1 < Count(p) && p.L[i + 1]->lTypeRte >= 3 && p.L[i + 1]->lTypeRte <= 6) p.lArrModified[r] = 1;
  Delete(p, i);
  LoseAirway(p, i - 1);
  const int32_t n = NextReal(p, i);
  if (i > 0 && n >= 0 && SamePoint(p.L[i - 1], p.L[n])) Delete(p, n);
  return kClrDone;
}

}  // namespace
}  // namespace planner

using planner::Ctx;
using planner::Count;
using planner::PostMessage;
using planner::ResetRta;

void MachSegOnClr(FPLN* pPlan, int32_t i) {
  if (!pPlan || i < 0 || i >= Count(*pPlan) || !pPlan->L[i]) return;
  FPLN& p = *pPlan;
  MachSegment& m = p.MachSeg;
  const EleFpln* e = p.L[i];
  if (e->dTimeCstr >= 0.0) {
    ResetRta(p);
    if (Ctx().host.lFmgsLoad > 3) PostMessage(MCDU_MSG_RTA_DELETED, 7);
  }
  auto moveTo = [](char* szWpt, int32_t& lId, const EleFpln* to) {
    std::memset(szWpt, 0, 8);
    lId = -1;
    if (!to) return;
    std::memcpy(szWpt, to->szIdent, 8);
    lId = to->lId;
  };
  if (m.lMachSegStartId != -1 && e->lId == m.lMachSegStartId) {
    const EleFpln* next = nullptr;
    for (int32_t k = i + 1; k < Count(p) && !next; ++k)
      if (p.L[k] && p.L[k]->lType < pt::kHold) next = p.L[k];
    moveTo(m.szStartWpt, m.lMachSegStartId, next);
  } else if (m.lMachSegEndId != -1 && e->lId == m.lMachSegEndId) {
    int32_t lFirst = -1;
    for (int32_t k = 1; k < Count(p) && lFirst < 0; ++k)
      if (p.L[k] && p.L[k]->lType < pt::kHold) lFirst = k;
    if (lFirst == i) {
      ClearMachSeg(&p);
      PostMessage(MCDU_MSG_MACH_SEGMENT_DELETED, 7);
      return;
    }
    const EleFpln* prev = nullptr;
    for (int32_t k = i - 1; k >= 0 && !prev; --k)
      if (p.L[k] && p.L[k]->lType < pt::kHold) prev = p.L[k];
    moveTo(m.szEndWpt, m.lMachSegEndId, prev);
  }
  if (m.lMachSegStartId != -1 && m.lMachSegStartId == m.lMachSegEndId) {
    ClearMachSeg(&p);
    PostMessage(MCDU_MSG_MACH_SEGMENT_DELETED, 7);
  }
}

void MachSegOnDirTo(int32_t i) {
  SPlanner* rec = Ctx().pRec;
  if (!rec || i < 0 || i >= Count(rec->PrimaryFPLN) || !rec->PrimaryFPLN.L[i]) return;
  FPLN& p = rec->PrimaryFPLN;
  MachSegment& m = p.MachSeg;
  const EleFpln* e = p.L[i];
  const bool bEnd = m.lMachSegEndId != -1 && e->lId == m.lMachSegEndId;
  const bool bStart = m.lMachSegStartId != -1 && e->lId == m.lMachSegStartId;
  if (bEnd) {
    ClearMachSeg(&p);
    PostMessage(MCDU_MSG_MACH_SEGMENT_DELETED, 7);
  } else if (bStart && m.lMachSegBegun == 0) {
    const EleFpln* next = i + 1 < Count(p) ? p.L[i + 1] : nullptr;
    std::memset(m.szStartWpt, 0, sizeof m.szStartWpt);
    m.lMachSegStartId = -1;
    if (next) {
      std::memcpy(m.szStartWpt, next->szIdent, sizeof m.szStartWpt);
      m.lMachSegStartId = next->lId;
    }
  }
  if (e->dTimeCstr >= 0.0) {
    ResetRta(p);
    if (Ctx().host.lFmgsLoad > 3) PostMessage(MCDU_MSG_RTA_DELETED, 7);
  }
}

void MachSegOnIns(FPLN* pPlan, int32_t i) {
  if (!pPlan || i < 1 || i >= Count(*pPlan) || !pPlan->L[i] || !pPlan->L[i - 1]) return;
  FPLN& p = *pPlan;
  MachSegment& m = p.MachSeg;
  const EleFpln* e = p.L[i];
  const EleFpln* prev = p.L[i - 1];
  if (m.lMachSegStartId != -1 && e->lId == m.lMachSegStartId) {
    std::memcpy(m.szStartWpt, prev->szIdent, sizeof m.szStartWpt);
    m.lMachSegStartId = prev->lId;
  }
  if (m.lMachSegEndId != -1 && e->lId == m.lMachSegEndId) {
    std::memcpy(m.szEndWpt, prev->szIdent, sizeof m.szEndWpt);
    m.lMachSegEndId = prev->lId;
  }
  if (e->dTimeCstr >= 0.0) ResetRta(p);
}

int32_t ClrFplnWpt(int32_t i) {
  using namespace planner;
  if (!Ctx().pRec) return kClrRefused;
  int32_t lSel = 0;
  FPLN& p = *ShownPlan(CallSide(), &lSel);
  if (i < 0 || i >= Count(p) || !p.L[i]) return kClrRefused;
  const bool bPrimary = lSel == kShownPrimary;
  const EleFpln* e = p.L[i];
  // the A320 DIR TO has no radial legs
  if (i == 0 && bPrimary && NavEngaged())
    return (!pt::kA320 && (IdentIs(e, "IN-BND") || IdentIs(e, "OUT-BND"))) ? kClrRefused : kClrInNav;
  if (e->lType == pt::kDisco && i > 0 && IdentIs(p.L[i - 1], "MANUAL")) return kClrRefused;
  if (IdentIs(e, "MANUAL") && i > 0 && (p.L[i - 1]->lLegKind == kLegFm || p.L[i - 1]->lLegKind == kLegVm))
    return kClrRefused;

  int32_t r = kClrRefused;
  if (IsPoint(e->lType) || e->lType == pt::kHold) {
    r = i == 0 ? ClearFrom(p, bPrimary, lSel) : ClearPoint(p, i, bPrimary);
  } else if (e->lType == pt::kPseudo) {
    if (PseudoClearable(e)) {
      MarkRoutePart(p, e);
      ClearPseudo(p, i);
      r = kClrDone;
    }
  } else if (e->lType == pt::kDisco) {
    r = ClearDisco(p, i);
  }
  if (r != kClrDone) return r;

  if (i == 0) {
    if (TypeAt(p, 0, pt::kDisco)) Delete(p, 0);
  } else if (TypeAt(p, i - 1, pt::kDisco) && TypeAt(p, i, pt::kDisco)) {
    Delete(p, i);
  }
  // a discontinuity left as the TO of the active plan ends its leg
  if (bPrimary) EndLegAtDiscontinuity();
  PredictShown(lSel);
  return kClrDone;
}

int32_t ClrFplnCstr(int32_t i, int32_t lPart) {
  using namespace planner;
  Context& c = Ctx();
  if (!c.pRec) return kClrRefused;
  int32_t lSel = 0;
  FPLN& p = *ShownPlan(CallSide(), &lSel);
  if (i < 0 || i >= Count(p) || !p.L[i]) return kClrRefused;
  if (i == 0 && Phase() > 2) return kClrRefused;
  EleFpln* e = p.L[i];
#ifdef FMGS_EDITION_A320
  const int32_t r = ClearCstr320(p, *e, lPart);
  if (r != kClrDone) return r;
  PredictShown(lSel);
  return kClrDone;
#endif
  if (IsPoint(e->lType)) {
    if (lPart != 1) return kClrRefused;
    if (e->dSpdCstr <= 0.0 && e->lTypeCAlt == 0 && (c.host.lFmgsLoad < 4 || e->dTimeCstr < 0.0))
      return kClrRefused;
    e->dSpdCstr = 0.0;
    e->lTypeCAlt = 0;
    e->lAltCstr1 = e->lAltCstr2 = 0;
    e->dTimeCstr = -1.0;
    e->lTimeCstrKind = 0;
    ResetRta(p);
  } else if (e->lType == pt::kOrigin) {
    if (lPart != 1) return kClrRefused;
    if (p.dTakeOffTime < 0.0) return p.dRtaTime < 0.0 ? kClrRefused : kClrTimeCstr;
    p.dTakeOffTime = -1.0;
    if (p.lRtaActive == 1) p.lTimeCstrSet = 0;
  } else if (e->lType == pt::kPseudo && (IdentIs(e, "(LIM)") || IsTimeMarker(e))) {
    ClearPseudo(p, i);
  } else {
    return kClrRefused;
  }
  PredictShown(lSel);
  return kClrDone;
}
