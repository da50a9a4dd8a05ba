// Speed targets: the managed speed STEERER works out and what the FCU speed
// window shows.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "records/planner_traits.h"
#include "steps.h"

namespace steerer {
using namespace step;

void GoAroundSpeed(Steerer& st) {
  SSteerer& r = st.rec;
  if (r.lSpdMode == kSteererManaged) {
    // The approach speed frozen below 700 ft, or the speed flown when faster.
    st.in.dManagedSpd = std::max(st.in.dApprSpdFrozen, Av(st).dCas);
    return;
  }
  st.in.dManagedSpd = Fcu(st).dSelSpd;
  r.lSpdMode = kSteererManaged;
  WindowMode(st, FCU_WIN_SPD, 1);
  SpdDot(st, 0);
}


namespace {
constexpr int32_t kSettingSpdSeconds = 15;
constexpr double kSpdLimMargin = 10.0;      // kt above a speed limit before the message
constexpr double kSpdLimZoneBelow = 300.0;  // ft below the limit altitude where it is watched
constexpr double kSpdErrPost = 10.0;        // kt above a constraint that posts SPD ERROR AT
constexpr double kSpdErrRemove = 5.0;       // and below which it is removed
constexpr double kVlsMargin = 5.0;          // VLS + 5 without a VAPP entry
constexpr double kFlaps2OnF = 1.14;         // flaps lever 2 on the heavier loads
constexpr int32_t kV2Shown[] = {8, 9};      // V2 field states of an entry
constexpr double kNoDesLimit = 330.0;       // descent speed-constraint limit when none
constexpr double kMinCrossoverFt = 25000.0; // managed speed never flies Mach below it
constexpr double kDecelRate = 0.5;          // kt/s of a deceleration to a constraint
constexpr double kSpdPointMargin = 0.2;     // NM: a speed point counts this early
constexpr double kHoldSpdTolerance = 5.0;   // kt: a selected speed this close is the hold speed
constexpr double kGreenDotTolerance = 10.0; // kt off green dot that asks for it
constexpr double kFrozenApprRaFt = 700.0;   // VAPP is taken down to this radio altitude

double KtPerMach(Steerer& st) {
  const SCompute* c = st.links.pCompute;
  return c && c->GetKtPerMach ? c->GetKtPerMach(Av(st).dPressAlt) : 0.0;
}
// The PERF pairs PLANNER keeps for the predictions: the managed Machs are the
// economy values of the PERF pages, the managed descent pair the values shown.
const PlanPageValues& PerfShown(Steerer& st) { return Plan(st).Fields.Pages.Plan[0]; }
double ClbMach(Steerer& st) { return PerfShown(st).dPerfShown[3]; }
double CrzMach(Steerer& st) { return PerfShown(st).dPerfShown[5]; }
double DesManSpd(Steerer& st) { return PerfShown(st).dPerfShown[1]; }
double DesManMach(Steerer& st) { return PerfShown(st).dPerfShown[0]; }
bool Entered(Steerer& st, int32_t lField) { return Field(st, lField).lEntered == 1; }
bool EngineOut(Steerer& st) { return Plan(st).Fields.Pages.lEngOut != 0; }
bool ExpediteModes(uint8_t m) { return m >= 8 && m <= 13; }
bool Paused(Steerer& st) { return st.links.pIhm && st.links.pIhm->wIhmPause != 0; }
bool AboveCrossover(Steerer& st) { return Av(st).dPressAlt > st.in.dCrossoverAlt; }
// The speed the FCU window selects, in kt.
double SelectedKt(Steerer& st) {
  return Fcu(st).lSpdManaged == 1 ? KtPerMach(st) * Fcu(st).dSelMach : Fcu(st).dSelSpd;
}

bool V2Entered(Steerer& st) {
  const int32_t s = Field(st, PF_PerfTakeOffV2).lState;
  return s == kV2Shown[0] || s == kV2Shown[1];
}

void SpeedKnob(Steerer& st, FmgsTimerFn onSettingEnd) {
  SSteerer& r = st.rec;
  const int32_t ev = Event(st);
  if (ev == FCU_EVT_SPD_PUSH && (r.lNoApFd == 0 || r.lPhase == PHASE_APPROACH)) {
    SpdDot(st, 0);
    if (!V2Entered(st)) {
      r.lSpdMode = 1;
      WindowMode(st, FCU_WIN_SPD, 0);
      return;
    }
    WindowMode(st, FCU_WIN_SPD, 1);
    if (r.lSpdMode != kSteererManaged && r.cLatMode == 5 && Primary(st).lTimeCstrSet != 0) {
      PostMessage(st, MCDU_WHITE, MCDU_MSG_SETTING_SPD_RTA, "");
      st.in.lSettingSpdPosted = 1;
      st.in.lSettingSpdTimer =
          Fmgs00ExeTimer(TIMER_CREATE, TIMER_DOWN, kSettingSpdSeconds, 0, onSettingEnd);
      // A full timer table answers -1: the cycle counts the 15 s down itself.
      st.in.dSettingSpdLeft = st.in.lSettingSpdTimer < 0 ? kSettingSpdSeconds : -1.0;
    }
    r.lSpdMode = kSteererManaged;
  } else if (ev == FCU_EVT_SPD_PULL) {
    r.lSpdMode = 0;
    WindowMode(st, FCU_WIN_SPD, 0);
  }
}

// The count-down of "SETTING SPD/RTA" the cycle keeps when no host timer runs it.
void SettingSpdCountDown(Steerer& st) {
  Internal& in = st.in;
  if (in.lSettingSpdPosted != 1 || in.dSettingSpdLeft < 0.0) return;
  in.dSettingSpdLeft -= Host(st).dDt;
  if (in.dSettingSpdLeft <= 0.0) EndSettingSpdMsg(st);
}

// Step 2: the crossover altitude and the speed window between knots and Mach.
void SpeedWindow(Steerer& st) {
  SSteerer& r = st.rec;
  Internal& in = st.in;
  const SCompute* c = st.links.pCompute;
  const double alt = Av(st).dPressAlt;
  if (alt == in.dPrevAlt || !c || !c->CalcRecMaxAlt || !c->CalcCrossoverAlt) {
    in.dPrevAlt = alt;
    return;
  }
  const FPLN& pl = Primary(st);
  const bool mach = Fcu(st).lSpdManaged == 1;
  if (r.lSpdMode == kSteererManaged) {
    switch (r.lPhase) {
      case PHASE_TAKE_OFF:
      case PHASE_CLIMB:
      case PHASE_CRUISE:
        in.dCrossoverAlt = EngineOut(st) ? c->CalcRecMaxAlt(pl.dCrzManSpd, CrzMach(st))
                                         : c->CalcRecMaxAlt(pl.dClbManSpd, ClbMach(st));
        break;
      case PHASE_DESCENT:
      case PHASE_APPROACH:
        in.dCrossoverAlt = c->CalcRecMaxAlt(DesManSpd(st), DesManMach(st));
        break;
      case PHASE_GO_AROUND:
        in.dCrossoverAlt = c->CalcCrossoverAlt(Av(st).dCas);
        break;
      default:
        break;  // on the ground the last crossover stays
    }
    in.dCrossoverAlt = std::max(in.dCrossoverAlt, kMinCrossoverFt);
    if (alt <= in.dCrossoverAlt && mach) SpdMach(st, 0);
    else if (alt > in.dCrossoverAlt && !mach) SpdMach(st, 1);
  } else {
    // A selected speed changes unit only where the aircraft crosses over.
    in.dCrossoverAlt = c->CalcCrossoverAlt(Av(st).dCas);
    if (in.dPrevAlt <= in.dCrossoverAlt && alt > in.dCrossoverAlt) SpdMach(st, 1);
    else if (in.dPrevAlt > in.dCrossoverAlt && alt <= in.dCrossoverAlt) SpdMach(st, 0);
  }
  in.dPrevAlt = alt;
}

// The descent limit takes the speed constraint of the TO point once the
// deceleration to it has to start.
void DescentLimitByConstraint(Steerer& st) {
  const FPLN& pl = Primary(st);
  if (pl.lDesSpdCstr != 1) return;
  const EleFpln* to = nullptr;
  for (int32_t i = 1; i < pl.lNbL && pl.L[i] && !to; ++i)
    if (pl.L[i]->lType <= planner_traits::kHold) to = pl.L[i];
  if (!to || to->dSpdCstr <= 0.0) return;
  const SCompute* c = st.links.pCompute;
  if (c && c->CalcDecelDist && c->CalcDecelDist(to->dSpdCstr, Av(st).dCas, kDecelRate) >= st.rec.dDistToGo)
    st.in.dDesSpdLimit = std::min(st.in.dDesSpdLimit, to->dSpdCstr);
}

// The approach target by the flaps lever.
double ApproachTarget(Steerer& st) {
  const FPLN& pl = Primary(st);
  const double f = pl.dApprSpd[0];
  if (st.rec.cVertMode == 19) return 0.0;
  switch (Levers(st).lFlapsLever) {
    case 0: return pl.dApprSpd[2];
    case 1: return pl.dApprSpd[1];
    case 2: return Load(st) >= 2 ? f * kFlaps2OnF : f;
    case 3: return f;
    default:
      return Entered(st, PF_PerfApproachVapp) ? st.in.dApprSpdFrozen : Av(st).dVls + kVlsMargin;
  }
}

double ClimbTarget(Steerer& st) {
  const FPLN& pl = Primary(st);
  double t;
  if (pl.lClbSpdLimOn == 1 && Av(st).dAltitude <= pl.lClbSpdLimAlt)
    t = std::min(pl.dClbManSpd, pl.dClbSpdLim);
  else
    t = AboveCrossover(st) ? KtPerMach(st) * ClbMach(st) : pl.dClbManSpd;
  if (pl.lClbSpdCstr == 1) t = std::min(t, pl.dClbSpdCstr);
  return t;
}

// The cruise target with an engine out: down to the larger of green dot and
// VLS at 1 kt/s of flight time, never raised above the ceiling.
double EngineOutCruise(Steerer& st, double c) {
  const Internal& in = st.in;
  const bool expedite = ExpediteModes(st.rec.cVertMode);
  const double v = expedite ? c : std::max(Primary(st).dApprSpd[2], Av(st).dVls);
  const double t = in.dManagedSpd;
  const double fall = Paused(st) ? 0.0 : Host(st).dDt;
  if (Av(st).dPressAlt <= Primary(st).lDriftDownFl * 100.0) return t <= v ? v : std::max(v, t - fall);
  if (expedite) return t;
  return t > v ? std::max(v, t - fall) : t;
}

double DescentTarget(Steerer& st) {
  const FPLN& pl = Primary(st);
  const double alt = Av(st).dAltitude;
  const bool limit = pl.lDesSpdLimOn == 1 && alt <= pl.lDesSpdLimAlt + 1200.0;
  const bool above = AboveCrossover(st);
  double t;
  if (Entered(st, PF_PerfDesSpd) && !above)
    t = limit ? std::min(pl.dDesSpd, pl.dDesSpdLim) : pl.dDesSpd;
  else if (Entered(st, PF_PerfDesMach) && above)
    t = KtPerMach(st) * pl.dDesMach;
  else if (limit)
    t = std::min(pl.dDesSpdLim, DesManSpd(st));
  else
    t = Fcu(st).lSpdManaged == 1 ? KtPerMach(st) * DesManMach(st) : DesManSpd(st);
  DescentLimitByConstraint(st);
  return std::min(t, st.in.dDesSpdLimit);
}

// The go-around target once accelerating: green dot, or a lower constraint
// of the points at the head of the plan.
void GoAroundTarget(Steerer& st) {
  const FPLN& pl = Primary(st);
  if (Av(st).dAltitude <= pl.lGaAcc && st.rec.cVertMode == 1) return;
  double t = pl.dApprSpd[2];
  for (int32_t i = 1; i < pl.lNbL && pl.L[i] && pl.L[i]->lType <= planner_traits::kWaypoint; ++i)
    if (pl.L[i]->dSpdCstr > 0.0) t = std::min(t, pl.L[i]->dSpdCstr);
  st.in.dManagedSpd = t;
}

// Step 3: the managed target while a hold speed is flown.
void HoldActiveTarget(Steerer& st) {
  Internal& in = st.in;
  switch (st.rec.lPhase) {
    case PHASE_CRUISE:
      if (EngineOut(st)) {
        const double crz = AboveCrossover(st) ? KtPerMach(st) * CrzMach(st) : Primary(st).dCrzManSpd;
        in.dManagedSpd = std::max(std::min(in.dManagedSpd, crz), Av(st).dVls);
      }
      break;
    case PHASE_DESCENT:
      DescentLimitByConstraint(st);
      break;
    case PHASE_APPROACH: {
      const double flaps = ApproachTarget(st);
      if (flaps > 0.0) in.dManagedSpd = std::min(in.dManagedSpd, flaps);
      break;
    }
    default:
      break;
  }
}

// Step 4: the managed target of the phase.
void PhaseTarget(Steerer& st) {
  SSteerer& r = st.rec;
  Internal& in = st.in;
  FPLN& pl = Primary(st);
  switch (r.lPhase) {
    case PHASE_DONE:
      in.dDesSpdLimit = kNoDesLimit;
      in.dManagedSpd = 0.0;
      break;
    case PHASE_PREFLIGHT:
    case PHASE_TAKE_OFF:
      in.dManagedSpd = pl.lV2;
      break;
    case PHASE_CLIMB:
      in.dManagedSpd = ClimbTarget(st);
      in.dDesSpdLimit = kNoDesLimit;
      break;
    case PHASE_CRUISE: {
      const double c = HoldSpeedTarget(st);
      in.dManagedSpd = EngineOut(st) ? EngineOutCruise(st, c) : c;
      in.dDesSpdLimit = kNoDesLimit;
      break;
    }
    case PHASE_DESCENT:
      in.dManagedSpd = DescentTarget(st);
      break;
    case PHASE_APPROACH:
      in.dDesSpdLimit = kNoDesLimit;
      in.dManagedSpd = ApproachTarget(st);
      break;
    case PHASE_GO_AROUND:
      GoAroundTarget(st);
      in.dDesSpdLimit = kNoDesLimit;
      break;
    default:
      break;
  }
}

// The point the hold speed points are measured to: the element before the
// first hold, or the element whose leg is a hold.
const EleFpln* HoldReference(Steerer& st) {
  const FPLN& pl = Primary(st);
  for (int32_t i = 0; i < pl.lNbL && pl.L[i]; ++i) {
    if (pl.L[i]->lType == planner_traits::kHold) return i > 0 ? pl.L[i - 1] : nullptr;
    if (pl.L[i]->lLegKind == planner_traits::kLegHF) return pl.L[i];
  }
  return nullptr;
}

void RemoveHoldSpeedMsg(Steerer& st) {
  if (st.in.lHoldSpdPosted != 1) return;
  st.in.lHoldSpdPosted = 0;
  RemoveMessage(st, MCDU_MSG_SET_HOLD_SPEED, "");
  if (st.rec.cSpdMsg == SPDMSG_HOLD) st.rec.cSpdMsg = 0;
}

// Step 5: the speed points of the predictions; a hold speed point reached
// gives the hold speed.
void SpeedPoints(Steerer& st) {
  SSteerer& r = st.rec;
  const EleFpln* ref = HoldReference(st);
  const SCompute* c = st.links.pCompute;
  if (!ref || !c || !c->CalcDistance) return;
  const SModelAv& m = Av(st);
  const double acDist = c->CalcDistance(m.dLatitude, m.dLongitude, ref->dLat, ref->dLong);
  for (const VertPredRecord& p : Plan(st).VertPred) {
    if (p.lKind != VP_DECEL && p.lKind != VP_HOLD_EXIT) continue;
    if (acDist > c->CalcDistance(p.dLat, p.dLong, ref->dLat, ref->dLong) + kSpdPointMargin) continue;
    if (p.lKind == VP_DECEL) {
      st.in.dManagedSpd = p.dSpd;
      const EleFpln* from = Primary(st).lNbL > 0 ? Primary(st).L[0] : nullptr;
      if (from) r.lGuidMode = from->lLegKind;
      if (r.lHoldActive != 1) MajCurPage(st, -1);
      r.lHoldActive = 1;
      if (r.lSpdMode == 0) {
        if (std::fabs(SelectedKt(st) - p.dSpd) <= kHoldSpdTolerance) {
          RemoveHoldSpeedMsg(st);
        } else if (st.in.lHoldSpdPosted == 0) {
          PostMessage(st, MCDU_AMBER, MCDU_MSG_SET_HOLD_SPEED, "");
          st.in.lHoldSpdPosted = 1;
          r.cSpdMsg = SPDMSG_HOLD;
        }
      }
    }
    break;
  }
}
}  // namespace

int32_t EndSettingSpdMsg(Steerer& st) {
  st.in.lSettingSpdPosted = 0;
  st.in.dSettingSpdLeft = -1.0;
  RemoveMessage(st, MCDU_MSG_SETTING_SPD_RTA, "");
  return 0;
}

int32_t SettingSpdTimerEnded(Steerer& st) {
  // A timer started before a restore no longer speaks for the message: the
  // cycle's own count-down does.
  if (st.in.dSettingSpdLeft >= 0.0) return 0;
  return EndSettingSpdMsg(st);
}

void SettingSpdAfterRestore(Steerer& st) {
  // The saved handle names a slot of another run and is never used again: a
  // standing message gets a fresh count-down of the cycle's own.
  st.in.dSettingSpdLeft = st.in.lSettingSpdPosted == 1 ? kSettingSpdSeconds : -1.0;
}

void SpdLimitCheck(Steerer& st) {
  SSteerer& r = st.rec;
  FPLN& pl = Primary(st);
  int32_t on = 0;
  double lim = 0.0, alt = 0.0;
  if (r.lPhase <= PHASE_CRUISE) {
    on = pl.lClbSpdLimOn, lim = pl.dClbSpdLim, alt = pl.lClbSpdLimAlt;
  } else if (r.lPhase == PHASE_DESCENT || r.lPhase == PHASE_APPROACH) {
    on = pl.lDesSpdLimOn, lim = pl.dDesSpdLim, alt = pl.lDesSpdLimAlt;
  }
  const bool inZone = on == 1 && Av(st).dAltitude <= alt - kSpdLimZoneBelow;
  const bool over = inZone && Av(st).dCas > lim + kSpdLimMargin;
  if (over && st.in.lSpdLimPosted == 0) {
    PostMessage(st, MCDU_AMBER, MCDU_MSG_SPD_LIM_EXCEEDED, "");
    st.in.lSpdLimPosted = 1;
  } else if (!over && st.in.lSpdLimPosted == 1) {
    RemoveMessage(st, MCDU_MSG_SPD_LIM_EXCEEDED, "");
    st.in.lSpdLimPosted = 0;
  }
}

void SpdErrorCheck(Steerer& st) {
  SSteerer& r = st.rec;
  FPLN& pl = Primary(st);
  if (r.lLatManaged != kSteererManaged) return;
  const EleFpln* e = nullptr;
  for (int32_t i = 1; i < pl.lNbL - 1 && pl.L[i] && !e; ++i) {
    if (pl.L[i]->lType == planner_traits::kPseudo) continue;
    if (pl.L[i]->dSpdCstr > 0.0) e = pl.L[i];
  }
  if (!e) return;
  char text[32];
  std::snprintf(text, sizeof text, "%s%.*s", "SPD ERROR AT ", static_cast<int>(sizeof e->szIdent), e->szIdent);
  if (r.dSpdTarget > e->dSpdCstr + kSpdErrPost && st.in.lSpdErrPosted == 0) {
    PostMessage(st, MCDU_WHITE, MCDU_MSG_OWN_TEXT, text);
    st.in.lSpdErrPosted = 1;
  } else if (r.dSpdTarget < e->dSpdCstr + kSpdErrRemove && st.in.lSpdErrPosted == 1) {
    RemoveMessage(st, MCDU_MSG_OWN_TEXT, text);
    st.in.lSpdErrPosted = 0;
  }
}

void SpeedTargets(Steerer& st, int32_t (*onSettingEnd)(int32_t)) {
  SSteerer& r = st.rec;
  SpeedKnob(st, onSettingEnd);
  SettingSpdCountDown(st);
  SpeedWindow(st);
  if (Entered(st, PF_PerfApproachVapp) && Av(st).dRadioAlt >= kFrozenApprRaFt)
    st.in.dApprSpdFrozen = Primary(st).dVapp;
  if (r.lHoldActive == 1) HoldActiveTarget(st);
  else PhaseTarget(st);
  SpeedPoints(st);
  if (r.lSpdMode == kSteererManaged) {
    if (st.in.lSettingSpdPosted != 1) r.dSpdTarget = st.in.dManagedSpd;
    return;
  }
  r.dSpdTarget = SelectedKt(st);
  if (r.lPhase > PHASE_TAKE_OFF) {
    SpdLimitCheck(st);
    SpdErrorCheck(st);
  }
}

double HoldSpeedTarget(Steerer& st) {
  FPLN& pl = Primary(st);
  MachSegment& seg = pl.MachSeg;
  seg.lMachSegBegun = 0;
  double t;
  if (pl.lClbSpdLimOn == 1 && Av(st).dAltitude < pl.lClbSpdLimAlt)
    t = std::min(pl.dClbSpdLim, pl.dCrzManSpd);
  else
    t = AboveCrossover(st) ? KtPerMach(st) * CrzMach(st) : pl.dCrzManSpd;
  const EleFpln* from = pl.lNbL > 0 ? pl.L[0] : nullptr;
  if (seg.lMachSegOn == 1 && from && from->lInMachSeg == 1) {
    t = KtPerMach(st) * seg.dCstMach;
    seg.lMachSegBegun = 1;
  }
  return t;
}

namespace {
// More drag is wanted in managed descent: above the path close to a
// constraint, or faster than the lowest descent speed constraint below it.
bool MoreDrag(Steerer& st) {
  const SSteerer& r = st.rec;
  const SModelAv& m = Av(st);
  const FPLN& pl = Primary(st);
  if (r.cVertMode != 4 || Levers(st).lSpdBrkLever >= 4 || Levers(st).lFlapsLever > 2) return false;
  if (!(r.lAthrCond == 3 || (r.lAthrCond == 1 && r.dSpdTarget + 5.0 < m.dCas))) return false;
  const bool nearCstr = r.dVertDev > 0.0 && (pl.lDesAltCstr == 5 || pl.lDesAltCstr == 6) &&
                        Plan(st).dVertPredDist <= 2.0;
  const bool tooFast = r.dVertDev >= 0.0 && r.lSpdMode == kSteererManaged && pl.lDesAltCstr != 0 &&
                       m.dPressAlt <= pl.dDesSpdCstrAlt && m.dCas > pl.dDesSpdCstr + 5.0;
  return nearCstr || tooFast;
}

// The speed brakes are out in managed descent or approach when not needed.
bool NeedlessSpeedBrakes(Steerer& st) {
  const SSteerer& r = st.rec;
  const double cas = Av(st).dCas;
  if (Levers(st).lSpdBrkLever <= 0 || r.lVertManaged != kSteererManaged) return false;
  if (r.lPhase != PHASE_DESCENT && r.lPhase != PHASE_APPROACH) return false;
  return (r.lAthrCond == 1 && r.dSpdTarget + 3.0 > cas) || r.dVertDev < 0.0 ||
         Levers(st).lFlapsLever > 2 || r.dSpdTarget + 5.0 > cas;
}

// With an engine out in cruise the selected speed should be green dot.
bool OffGreenDot(Steerer& st) {
  const SSteerer& r = st.rec;
  if (!EngineOut(st) || r.lPhase != PHASE_CRUISE || r.lSpdMode != 0) return false;
  const double gd = Primary(st).dApprSpd[2];
  const double sel = SelectedKt(st);
  return (!ExpediteModes(r.cVertMode) && std::fabs(sel - gd) >= kGreenDotTolerance) ||
         sel <= gd - kGreenDotTolerance;
}

void RemoveSpdMsg(Steerer& st, int32_t lMsg) {
  st.rec.cSpdMsg = SPDMSG_NONE;
  RemoveMessage(st, lMsg, "");
}
}  // namespace

void SpdMsgLogic(Steerer& st) {
  SSteerer& r = st.rec;
  Internal& in = st.in;
  const bool moreDrag = MoreDrag(st);
  const bool brakes = NeedlessSpeedBrakes(st);
  const bool offGreenDot = OffGreenDot(st);
  if (!EngineOut(st)) {
    in.lGreenDotPosted = 0;
  } else if (offGreenDot && in.lGreenDotPosted == 0) {
    PostMessage(st, MCDU_AMBER, MCDU_MSG_SET_GREEN_DOT_SPEED, "");
    in.lGreenDotPosted = 1;
    SetSpdMsgState(st, MCDU_MSG_SET_GREEN_DOT_SPEED);
  }
  switch (r.cSpdMsg) {
    case SPDMSG_NONE:
      if (moreDrag) r.cSpdMsg = SPDMSG_MORE_DRAG;
      else if (brakes) r.cSpdMsg = SPDMSG_SPD_BRAKES;
      break;
    case SPDMSG_AUTO:
      if (r.lSpdMode != 0) RemoveSpdMsg(st, MCDU_MSG_SET_SPEED_AUTO);
      break;
    case SPDMSG_GREEN_DOT:
      if (!offGreenDot) {
        in.lGreenDotPosted = 0;
        RemoveSpdMsg(st, MCDU_MSG_SET_GREEN_DOT_SPEED);
      }
      break;
    case SPDMSG_HOLD:
      if (r.lSpdMode != 0) {
        in.lHoldSpdPosted = 0;
        RemoveSpdMsg(st, MCDU_MSG_SET_HOLD_SPEED);
      }
      break;
    case SPDMSG_DECELERATE:
      if (r.lPhase == PHASE_DESCENT || r.lPhase == PHASE_APPROACH) r.cSpdMsg = SPDMSG_NONE;
      break;
    case SPDMSG_MORE_DRAG:
      if (!moreDrag) r.cSpdMsg = SPDMSG_NONE;
      break;
    case SPDMSG_SPD_BRAKES:
      if (moreDrag) r.cSpdMsg = SPDMSG_MORE_DRAG;
      else if (!brakes) r.cSpdMsg = SPDMSG_NONE;
      break;
    default:
      break;
  }
}

}  // namespace steerer
