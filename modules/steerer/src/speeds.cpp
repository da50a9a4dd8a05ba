// Speed targets: the managed speed STEERER works out and what the FCU speed
// window shows.
#include <algorithm>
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

// The managed target of the phases whose target needs no PERF pair.
void PhaseTarget(Steerer& st) {
  SSteerer& r = st.rec;
  Internal& in = st.in;
  FPLN& pl = Primary(st);
  switch (r.lPhase) {
    case PHASE_DONE:
      in.dDesSpdLimit = 330.0;
      in.dManagedSpd = 0.0;
      break;
    case PHASE_PREFLIGHT:
    case PHASE_TAKE_OFF:
      in.dManagedSpd = pl.lV2;
      break;
    case PHASE_APPROACH: {
      in.dDesSpdLimit = 330.0;
      const double f = pl.dApprSpd[0];
      switch (Levers(st).lFlapsLever) {
        case 0: in.dManagedSpd = pl.dApprSpd[2]; break;
        case 1: in.dManagedSpd = pl.dApprSpd[1]; break;
        case 2: in.dManagedSpd = Load(st) >= 2 ? f * kFlaps2OnF : f; break;
        case 3: in.dManagedSpd = f; break;
        default:
          in.dManagedSpd = Field(st, PF_PerfApproachVapp).lEntered == 1 ? in.dApprSpdFrozen
                                                                         : Av(st).dVls + kVlsMargin;
      }
      if (r.cVertMode == 19) in.dManagedSpd = 0.0;
      break;
    }
    default:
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
  if (Field(st, PF_PerfApproachVapp).lEntered == 1 && Av(st).dRadioAlt >= 700.0)
    st.in.dApprSpdFrozen = Primary(st).dVapp;
  if (r.lHoldActive != 1) PhaseTarget(st);
  if (r.lSpdMode == kSteererManaged) {
    if (st.in.lSettingSpdPosted != 1) r.dSpdTarget = st.in.dManagedSpd;
    return;
  }
  if (Fcu(st).lSpdManaged == 1) {
    const SCompute* c = st.links.pCompute;
    const double ktPerMach = c && c->GetKtPerMach ? c->GetKtPerMach(Av(st).dPressAlt) : 0.0;
    r.dSpdTarget = ktPerMach * Fcu(st).dSelMach;
  } else {
    r.dSpdTarget = Fcu(st).dSelSpd;
  }
  if (r.lPhase > PHASE_TAKE_OFF) {
    SpdLimitCheck(st);
    SpdErrorCheck(st);
  }
}

}  // namespace steerer
