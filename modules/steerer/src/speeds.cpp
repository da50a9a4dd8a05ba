// Speed targets: the managed speed STEERER works out and what the FCU speed
// window shows.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "edition.h"
#include "records/planner_traits.h"
#include "speeds.h"

namespace steerer {
using namespace step;
using namespace spd;
namespace tr = steerer_traits;

namespace {
double PlanVapp(Steerer& st);
}

void GoAroundSpeed(Steerer& st) {
  SSteerer& r = st.rec;
  if (r.lSpdMode == kSteererManaged) {
    // The approach speed frozen below 700 ft, or the speed flown when
    // faster. An approach never flown at 700 ft or more with a VAPP (the
    // approach phase taken low, a take-off held under it) froze none: its
    // VAPP as it stands then, not the "none" mark, a top speed the
    // go-around flew at the flaps' limit.
    double appr = st.in.dApprSpdFrozen;
    if (appr >= tr::kNoSpdLimitKt) appr = PlanVapp(st);
    st.in.dManagedSpd = std::max(appr, Av(st).dCas);
    return;
  }
  st.in.dManagedSpd = Fcu(st).dSelSpd;
  r.lSpdMode = kSteererManaged;
  WindowMode(st, FCU_WIN_SPD, 1);
  SpdDot(st, 0);
}


namespace {
constexpr double kSpdLimMargin = 10.0;      // kt above a speed limit before the message
constexpr double kSpdLimZoneBelow = 300.0;  // ft below the limit altitude where it is watched
constexpr double kSpdErrPost = 10.0;        // kt above a constraint that posts SPD ERROR AT
constexpr const char* kSpdErrPrefix = "SPD ERROR AT ";
constexpr double kSpdErrRemove = 5.0;       // and below which it is removed
constexpr double kVlsMargin = 5.0;          // VLS + 5 without a VAPP entry
constexpr double kFlaps2OnF = 1.14;         // flaps lever 2 on the heavier loads
constexpr double kFlapsLimitMargin = 5.0;   // kt: an approach target stays this far below VMAX
constexpr double kNoApprSpd = tr::kNoSpdLimitKt;  // the frozen approach speed before a VAPP
constexpr int32_t kDescentSegment = 2;      // an element's segment word from the descent's first on
constexpr int32_t kV2Shown[] = {8, 9};      // V2 field states of an entry
constexpr double kNoDesLimit = tr::kNoSpdLimitKt;  // descent speed-constraint limit when none
constexpr double kMinCrossoverFt = 25000.0; // managed speed never flies Mach below it
constexpr double kDecelRate = 0.5;          // kt/s of a deceleration to a constraint
constexpr double kSpdPointMargin = 0.2;     // NM: a speed point counts this early
constexpr double kHoldSpdTolerance = 5.0;   // kt: a selected speed this close is the hold speed
constexpr double kFrozenApprRaFt = 700.0;   // VAPP is taken down to this radio altitude
constexpr double kExpDesKt = 340.0;         // A320 expedited descent: speed, then Mach
constexpr double kExpDesMach = 0.8;

bool ExpediteModes(uint8_t m) { return m >= tr::kVertAlt && m <= tr::kVertCstrCapture; }
bool Paused(Steerer& st) { return st.links.pIhm && st.links.pIhm->wIhmPause != 0; }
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
    if (r.lSpdMode != kSteererManaged && r.cLatMode == tr::kLatNav && Primary(st).lTimeCstrSet != 0)
      edition::StartSettingSpd(st, onSettingEnd);
    r.lSpdMode = kSteererManaged;
  } else if (ev == FCU_EVT_SPD_PULL) {
    r.lSpdMode = 0;
    WindowMode(st, FCU_WIN_SPD, 0);
  }
}

// Step 2: the crossover altitude and the speed window between knots and Mach.
void SpeedWindow(Steerer& st) {
  SSteerer& r = st.rec;
  Internal& in = st.in;
  const SCompute* c = st.links.pCompute;
  const double alt = Av(st).dPressAlt;
  // (restored without the crossover: worked out at once, level as well)
  const bool unknown = in.bCrossoverUnknown;
  in.bCrossoverUnknown = false;
  if ((alt == in.dPrevAlt && !unknown) || !c || !c->CalcCrossoverAlt) {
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
        in.dCrossoverAlt = (!tr::kA320 && EngineOut(st)) ? edition::RecMaxAlt(st, pl.dCrzManSpd, CrzMach(st))
                                         : edition::RecMaxAlt(st, pl.dClbManSpd, ClbMach(st));
        break;
      case PHASE_DESCENT:
      case PHASE_APPROACH:
        in.dCrossoverAlt = edition::RecMaxAlt(st, DesManSpd(st), DesManMach(st));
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
// deceleration to it has to start: by the start of the turn onto the next
// leg, where the TO is passed soon after (a wide turn sequenced it 3 NM
// short of the fix, before a slowing measured to the fix itself began),
// and from the speed the target would fly, when the aircraft is slower: a
// descent begun slow near the fix took the descent speed, 60 kt over the
// constraint, and dived for it past the constraint.
// The predictions' present word counts the descent's points only: a
// descent begun short of the top of climb (the FCU altitude below in the
// climb) flies to points still predicted in the climb or the cruise, and
// their constraint holds there as well (it was flown over, 10 kt fast).
// The slowing's distance is counted at the calibrated speeds; the aircraft
// covers it at its ground speed, a third more and over above FL200:
// counted at the CAS the slowing began late, and only a deceleration
// faster than the rate counted brought the speed down by the fix.
void DescentLimitByConstraint(Steerer& st, double target) {
  const EleFpln* to = ToFix(st);
  if (!to || to->dSpdCstr <= 0.0) return;
  if (Primary(st).lDesSpdCstr != 1 && to->lLegWord >= kDescentSegment) return;
  const SCompute* c = st.links.pCompute;
  if (!c || !c->CalcDecelDist) return;
  const SModelAv& m = Av(st);
  const double overGround = m.dCas > 0.0 && m.dGroundSpeed > 0.0 ? m.dGroundSpeed / m.dCas : 1.0;
  if (c->CalcDecelDist(to->dSpdCstr, std::max(m.dCas, target), kDecelRate) * overGround >=
      st.rec.dDistToGo - st.rec.dTurnAnticip)
    st.in.dDesSpdLimit = std::min(st.in.dDesSpdLimit, to->dSpdCstr);
}

// A target kept 5 kt under the limit speed of the flaps as set (MODELAV's
// VMAX at the lever) and not under their VLS.
double InsideFlapsEnvelope(Steerer& st, double t) {
  const SModelAv& m = Av(st);
  if (m.dVmax > 0.0) t = std::min(t, m.dVmax - kFlapsLimitMargin);
  return std::max(t, m.dVls);
}

// In the air the A/THR's target, managed or selected, in every phase: a
// selected speed far below VLS (or a managed one past the limit speed of the
// flaps set) would fly the aircraft out of its envelope. The FCU window keeps
// what the trainee selected.
void KeepTargetInEnvelope(Steerer& st) {
  if (Airborne(st) && st.rec.dSpdTarget > 0.0) st.rec.dSpdTarget = InsideFlapsEnvelope(st, st.rec.dSpdTarget);
}

// VAPP as PERF APPR shows it (the pilot's entry, else VLS + 5 of the
// landing weight), once PLANNER has one; 0 before.
double PlanVapp(Steerer& st) {
  const FPLN& pl = Primary(st);
  const bool shown = Entered(st, PF_PerfApproachVapp) || Plan(st).Fields.Pages.Plan[0].lApprSpdValid == 1;
  return shown && pl.dVapp > 0.0 ? pl.dVapp : 0.0;
}

// The approach target by the flaps lever, kept below the limit speed of the
// flaps set (MODELAV's VMAX) and not below their VLS. The final is flown at
// VAPP, frozen below 700 ft; without one at the aircraft's VLS + 5.
double ApproachTarget(Steerer& st) {
  const FPLN& pl = Primary(st);
  const double f = pl.dApprSpd[0];
  if (st.rec.cVertMode == tr::kVertRollOut) return 0.0;
  double t;
  switch (Levers(st).lFlapsLever) {
    case 0: t = pl.dApprSpd[2]; break;
    case 1: t = pl.dApprSpd[1]; break;
    case 2:
      t = Load(st) >= 2 ? f * kFlaps2OnF : f;
      // Never above S: PERF APPR's F= (the take-off F= x 1.14) x 1.14 can
      // pass it and the next flaps' limit speed, which the lever set then
      // would overspeed.
      if (pl.dApprSpd[1] > 0.0) t = std::min(t, pl.dApprSpd[1]);
      break;
    case 3: t = f; break;
    default:
      t = st.in.dApprSpdFrozen < kNoApprSpd ? st.in.dApprSpdFrozen : Av(st).dVls + kVlsMargin;
      break;
  }
  return InsideFlapsEnvelope(st, t);
}

double ClimbTarget(Steerer& st) {
  const FPLN& pl = Primary(st);
  double t;
  if (UnderClimbSpeedLimit(st))
    t = std::min(pl.dClbManSpd, pl.dClbSpdLim);
  else
    t = AboveCrossover(st) ? KtPerMach(st) * ClbMach(st) : pl.dClbManSpd;
  if (pl.lClbSpdCstr == 1) t = std::min(t, pl.dClbSpdCstr);
  if constexpr (tr::kA320) {
    // The expedited climb flies green dot (its steepest climb, never below
    // the clean VLS); the expedited descent 340 kt up to its crossover,
    // M0.80 above.
    if (st.rec.cVertMode == tr::kVertExpClb && pl.dApprSpd[2] > 0.0) t = std::max(pl.dApprSpd[2], Av(st).dVls);
    if (st.rec.cVertMode == tr::kVertExpDes) {
      const SCompute* c = st.links.pCompute;
      const bool knots = c && c->CalcCrossoverAlt && c->CalcCrossoverAlt(kExpDesKt) >= Av(st).dPressAlt;
      t = knots ? kExpDesKt : KtPerMach(st) * kExpDesMach;
    }
  }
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

// No speed is gained just before the "(DECEL)": slower than the descent's
// target (out of a hold left near it, or a constraint's slowing) with the
// point closer than an acceleration to that target and the slowing back
// would take, the target is the approach's own, the speed the point asks
// for. Gaining it there dived for it only to slow again a mile on (a hold
// left at 210 kt two miles short ran up to 250 kt at -2900 ft/min). Slower
// in turn, the aircraft stays under the line, so the choice holds to the
// point.
double BeforeTheDecel(Steerer& st, double t) {
  const SModelAv& m = Av(st);
  if (!(m.dCas > 0.0) || m.dCas >= t - planner_traits::kDecelGainKt) return t;
  const SCompute* c = st.links.pCompute;
  if (!c || !c->CalcDecelDist || !c->CalcDistance) return t;
  const FPLN& pl = Primary(st);
  const EleFpln* decel = nullptr;
  for (int32_t i = 1; i < pl.lNbL && pl.L[i] && pl.L[i]->lType != planner_traits::kDest; ++i)
    if (pl.L[i]->lType == planner_traits::kPseudo && std::strcmp(pl.L[i]->szIdent, "(DECEL)") == 0) {
      decel = pl.L[i];
      break;
    }
  if (!decel) return t;
  const double appr = ApproachTarget(st);
  if (!(appr > 0.0) || appr >= t) return t;
  const double toDecel = c->CalcDistance(m.dLatitude, m.dLongitude, decel->dLat, decel->dLong);
  return planner_traits::NoGainBeforeDecel(c->CalcDecelDist, m.dCas, m.dGroundSpeed, t, toDecel) ? appr : t;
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
  // PERF's descent speeds not yet shown again (the first second after a
  // restore): the managed speed of the last cycle kept, never 0 kt
  if (!(t > 0.0)) t = st.in.dManagedSpd;
  DescentLimitByConstraint(st, t);
  return BeforeTheDecel(st, std::min(t, st.in.dDesSpdLimit));
}

// The go-around target: the speed taken at TOGA up to the acceleration
// altitude, then green dot or a lower constraint of the points at the head
// of the plan; either kept inside the envelope of the flaps as set (green
// dot with the flaps still full would pass their limit speed).
void GoAroundTarget(Steerer& st) {
  const FPLN& pl = Primary(st);
  double t = st.in.dManagedSpd;
  if (Av(st).dAltitude > pl.lGaAcc || st.rec.cVertMode != tr::kVertTakeOff) {
    t = pl.dApprSpd[2];
    for (int32_t i = 1; i < pl.lNbL && pl.L[i] && pl.L[i]->lType <= planner_traits::kWaypoint; ++i)
      if (pl.L[i]->dSpdCstr > 0.0) t = std::min(t, pl.L[i]->dSpdCstr);
  }
  st.in.dManagedSpd = InsideFlapsEnvelope(st, t);
}

// Step 3: the managed target while a hold speed is flown.
void HoldActiveTarget(Steerer& st) {
  Internal& in = st.in;
  switch (st.rec.lPhase) {
    case PHASE_CRUISE:
      if (!tr::kA320 && EngineOut(st)) {
        const double crz = AboveCrossover(st) ? KtPerMach(st) * CrzMach(st) : Primary(st).dCrzManSpd;
        in.dManagedSpd = std::max(std::min(in.dManagedSpd, crz), Av(st).dVls);
      }
      break;
    case PHASE_DESCENT:
      DescentLimitByConstraint(st, in.dManagedSpd);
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
      in.dManagedSpd = (!tr::kA320 && EngineOut(st)) ? EngineOutCruise(st, c) : c;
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

// The index of the primary plan's first hold element or hold leg before
// its destination (and, `pastDisco` false, before a discontinuity), or -1.
int32_t FirstHold(const FPLN& pl, bool pastDisco) {
  namespace pt = planner_traits;
  for (int32_t i = 0; i < pl.lNbL && pl.L[i]; ++i) {
    const EleFpln& e = *pl.L[i];
    if (e.lType == pt::kHold || e.lLegKind == pt::kLegHF) return i;
    if (e.lType == pt::kDest || e.lType == pt::kEndFpln || (!pastDisco && e.lType == pt::kDisco)) return -1;
  }
  return -1;
}

// A hold element or a hold leg in the primary plan before its destination.
bool HoldInPlan(Steerer& st) { return FirstHold(Primary(st), true) >= 0; }

// The point the hold speed points are measured to: the element before the
// first hold, or the element whose leg is a hold. None past the destination
// (the missed approach's hold): the predictions give no speed point there,
// so a point met then is another's, a hold's left behind, and would make a
// hold active that is not flown. None past a discontinuity either: the
// plan beyond it is not flown until it is joined, and a point met by the
// distance to a fix off the way flown made a hold active 60-100 NM from
// it, NAV then flying its racetrack against that far fix for hours.
const EleFpln* HoldReference(Steerer& st) {
  const FPLN& pl = Primary(st);
  const int32_t i = FirstHold(pl, false);
  if (i < 0) return nullptr;
  if (pl.L[i]->lType == planner_traits::kHold) return i > 0 ? pl.L[i - 1] : nullptr;
  return pl.L[i];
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

// A hold entered with no hold speed point reached (none is predicted for a
// hold reached at or below its speed, nor in the go-around, where no
// predictions run) is active from its entry, the TO of the managed leg: the
// speed flown is kept, and IMM EXIT can leave it; faster than the hold's
// speed, the hold's (a point not predicted for a fix predicted a fraction
// of a knot under it left a hold entered descending flown at 250 kt where
// F-PLN said HOLD SPD 210).
void HoldEntered(Steerer& st) {
  SSteerer& r = st.rec;
  if (r.lHoldActive == 1 || r.lLatManaged != kSteererManaged) return;
  const FPLN& pl = Primary(st);
  int32_t to = 1;
  while (to < pl.lNbL && pl.L[to] && pl.L[to]->lType == planner_traits::kPseudo) ++to;
  if (to >= pl.lNbL || !pl.L[to] || pl.L[to]->lType != planner_traits::kHold || !pl.L[0]) return;
  const double holdSpd = pl.L[to]->dPredSpd;
  if (holdSpd > 0.0 && st.in.dManagedSpd > holdSpd) st.in.dManagedSpd = holdSpd;
  r.lGuidMode = pl.L[0]->lLegKind;
  r.lHoldActive = 1;
  MajCurPage(st, -1);
}
}  // namespace

// `mayPost` false (a managed speed, which keeps the limit, or before the
// take-off): the check only takes away a message whose cause is over, so
// that none stays queued behind the trainee's later messages.
void SpdLimitCheck(Steerer& st, bool mayPost) {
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
  if (over && mayPost && st.in.lSpdLimPosted == 0) {
    PostMessage(st, MCDU_AMBER, MCDU_MSG_SPD_LIM_EXCEEDED, "");
    st.in.lSpdLimPosted = 1;
  } else if (!over && st.in.lSpdLimPosted == 1) {
    RemoveMessage(st, MCDU_MSG_SPD_LIM_EXCEEDED, "");
    st.in.lSpdLimPosted = 0;
  }
}

// As SpdLimitCheck; the message also goes once NAV no longer flies the plan.
void SpdErrorCheck(Steerer& st, bool mayPost) {
  SSteerer& r = st.rec;
  FPLN& pl = Primary(st);
  if (r.lLatManaged != kSteererManaged) {
    if (st.in.lSpdErrPosted == 1) {
      RemoveMessage(st, MCDU_MSG_OWN_TEXT, kSpdErrPrefix);
      st.in.lSpdErrPosted = 0;
      st.in.szSpdErrText[0] = '\0';
    }
    return;
  }
  const EleFpln* e = nullptr;
  for (int32_t i = 1; i < pl.lNbL - 1 && pl.L[i] && !e; ++i) {
    if (pl.L[i]->lType == planner_traits::kPseudo) continue;
    if (pl.L[i]->dSpdCstr > 0.0) e = pl.L[i];
  }
  char text[32] = {};
  if (e)
    std::snprintf(text, sizeof text, "%s%.*s", kSpdErrPrefix, static_cast<int>(sizeof e->szIdent), e->szIdent);
  // The message names a constraint no longer the next one (a DIR TO or a
  // sequencing took its waypoint away): it goes, by its start, whatever
  // waypoint it named.
  if (st.in.lSpdErrPosted == 1 && std::strcmp(text, st.in.szSpdErrText) != 0) {
    RemoveMessage(st, MCDU_MSG_OWN_TEXT, kSpdErrPrefix);
    st.in.lSpdErrPosted = 0;
    st.in.szSpdErrText[0] = '\0';
  }
  if (!e) return;
  if (r.dSpdTarget > e->dSpdCstr + kSpdErrPost && mayPost && st.in.lSpdErrPosted == 0) {
    PostMessage(st, MCDU_WHITE, MCDU_MSG_OWN_TEXT, text);
    st.in.lSpdErrPosted = 1;
    std::memcpy(st.in.szSpdErrText, text, sizeof text);
  } else if (r.dSpdTarget < e->dSpdCstr + kSpdErrRemove && st.in.lSpdErrPosted == 1) {
    RemoveMessage(st, MCDU_MSG_OWN_TEXT, text);
    st.in.lSpdErrPosted = 0;
    st.in.szSpdErrText[0] = '\0';
  }
}

void SpeedTargets(Steerer& st, int32_t (*onSettingEnd)(int32_t)) {
  SSteerer& r = st.rec;
  SpeedKnob(st, onSettingEnd);
  edition::SettingSpdCountDown(st);
  SpeedWindow(st);
  if (const double vapp = PlanVapp(st); vapp > 0.0 && Av(st).dRadioAlt >= kFrozenApprRaFt)
    st.in.dApprSpdFrozen = vapp;
  // a hold active whose hold left the plan (a revision took it away before
  // its entry) ends: its speed and guidance are no longer flown
  if (r.lHoldActive == 1 && !HoldInPlan(st)) ResetHoldGuidance(st);
  if (r.lHoldActive == 1) HoldActiveTarget(st);
  else PhaseTarget(st);
  SpeedPoints(st);
  HoldEntered(st);
  if (r.lSpdMode == kSteererManaged) {
    if (!edition::SettingSpdStanding(st)) r.dSpdTarget = st.in.dManagedSpd;
    KeepTargetInEnvelope(st);
    SpdLimitCheck(st, false);
    SpdErrorCheck(st, false);
    return;
  }
  // A window that holds no value in the unit it shows (a Mach never
  // selected: 0) is no 0 kt target in the air, which the A/THR flew.
  r.dSpdTarget = SelectedKt(st);
  if (Airborne(st) && !(r.dSpdTarget > 0.0)) r.dSpdTarget = Av(st).dVls;
  KeepTargetInEnvelope(st);
  const bool mayPost = r.lPhase > PHASE_TAKE_OFF;
  SpdLimitCheck(st, mayPost);
  SpdErrorCheck(st, mayPost);
}

}  // namespace steerer
