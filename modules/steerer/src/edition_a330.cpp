// What only the A330/A340 edition has, or does its own way, inside the
// shared steps: PLANNER's step purge and constant-Mach segment, COMPUTE's
// crossover service, the PERF CRZ preselected Mach, the MCDU's NAV B/UP,
// "SETTING SPD/RTA", the green-dot and speed-brake indications, the
// two-lever A-THR engagement and the A330/A340 speed message numbers.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "edition.h"
#include "speeds.h"

namespace steerer {
using namespace step;
using namespace spd;

namespace {
constexpr int32_t kSettingSpdSeconds = 15;
constexpr double kGreenDotTolerance = 10.0;  // kt off green dot that asks for it
bool ExpediteModes(uint8_t m) { return m >= 8 && m <= 13; }
int32_t Lever(Steerer& st, int i) { return Levers(st).lLeverPos[i]; }
uint16_t Option(Steerer& st) { return st.links.pIhm ? st.links.pIhm->wIhmOption : 0; }
}  // namespace

namespace edition {

int32_t PurgeSteps(Steerer& st) {
  SPlanner& p = Plan(st);
  return p.Services.PurgeStepAlts ? p.Services.PurgeStepAlts() : 0;
}

double RecMaxAlt(Steerer& st, double dCas, double dMach) {
  const SCompute* c = st.links.pCompute;
  return c && c->CalcRecMaxAlt ? c->CalcRecMaxAlt(dCas, dMach) : st.in.dCrossoverAlt;
}

DataField* CrzSelMachField(Steerer& st) { return &Field(st, PF_PerfCrzSelMach); }

void ClearCrzSelMach(Steerer& st) {
  Field(st, PF_PerfCrzSelMach).lEntered = 0;
  Primary(st).dCrzSelMach = 0.0;
}

void MemoFromWpt(Steerer& st) {
  SPlanner& p = Plan(st);
  if (p.Services.MemoFromWpt) p.Services.MemoFromWpt();
}

bool NavBackUp(Steerer& st) {
  const SMcdu* mcdu = st.links.pMcdu[0];
  return mcdu && mcdu->lKeyState == 2;
}

void ClearMachSegment(Steerer& st) {
  SPlanner& p = Plan(st);
  FPLN& pl = p.PrimaryFPLN;
  if (pl.MachSeg.lMachSegBegun == 0) return;
  if (p.Services.ClearMachSeg) p.Services.ClearMachSeg(&pl);
  PostMessage(st, MCDU_WHITE, MCDU_MSG_MACH_SEGMENT_DELETED, "");
}

double RunwayCourse(Steerer& st) {
  const BddBearing& b = Primary(st).ProcRwy[st.rec.lPhase > PHASE_CLIMB ? 1 : 0].Bearing;
  return b.dDeg + (b.lMagnetic == 1 ? st.rec.dMagVar : 0.0);
}

void StartSettingSpd(Steerer& st, FmgsTimerFn onSettingEnd) {
  PostMessage(st, MCDU_WHITE, MCDU_MSG_SETTING_SPD_RTA, "");
  st.in.lSettingSpdPosted = 1;
  st.in.lSettingSpdTimer = Fmgs00ExeTimer(TIMER_CREATE, TIMER_DOWN, kSettingSpdSeconds, 0, onSettingEnd);
  // A full timer table answers -1: the cycle counts the 15 s down itself.
  st.in.dSettingSpdLeft = st.in.lSettingSpdTimer < 0 ? kSettingSpdSeconds : -1.0;
}

bool SettingSpdStanding(Steerer& st) { return st.in.lSettingSpdPosted == 1; }

uint8_t SpdMsgCode(int32_t lMsg, bool bClearing) {
  switch (lMsg) {
    case MCDU_MSG_CHECK_APPR_SELECTION: return SPDMSG_CHECK_APPR;
    case MCDU_MSG_DECELERATE: return SPDMSG_DECELERATE;
    case MCDU_MSG_SET_HOLD_SPEED: return bClearing ? SPDMSG_HOLD : 0;  // posted by STEERER itself, never announced
    case MCDU_MSG_SET_GREEN_DOT_SPEED: return SPDMSG_GREEN_DOT;
    case MCDU_MSG_SET_SPEED_AUTO: return SPDMSG_AUTO;
    default: return 0;
  }
}

// The count-down of "SETTING SPD/RTA" the cycle keeps when no host timer runs it.
void SettingSpdCountDown(Steerer& st) {
  Internal& in = st.in;
  if (in.lSettingSpdPosted != 1 || in.dSettingSpdLeft < 0.0) return;
  in.dSettingSpdLeft -= Host(st).dDt;
  if (in.dSettingSpdLeft <= 0.0) EndSettingSpdMsg(st);
}


void AthrEngagement(Steerer& st) {
  SSteerer& r = st.rec;
  const int32_t l1 = Lever(st, 0), l2 = Lever(st, 1);
  const int32_t p1 = st.in.lPrevLever[0], p2 = st.in.lPrevLever[1];
  const bool option = Option(st) == 1;
  const bool climbRange = option ? (l2 == LEVER_CLB || l2 == LEVER_FLX_MCT)
                                 : (l1 == LEVER_CLB && l2 == LEVER_CLB);
  const bool pb3 = Pb(st, FCU_PB_ATHR);
  const bool disconnect = Levers(st).lAthrOffPb[0] == 1 || Levers(st).lAthrOffPb[1] == 1;
  const bool toIdle = l1 == LEVER_IDLE && l2 == LEVER_IDLE && (p1 != 0 || p2 != 0);
  auto set = [&](uint8_t c) { SetMode(st, r.cAthrState, r.cAthrBox, r.lAthrTime, c); };
  auto arm = [&] {
    set(1);
    LampTo(st, FCU_PB_ATHR, 1);
  };
  switch (r.cAthrState) {
    case 0: {
      if (pb3 && climbRange) {
        set(2);
      } else if (Av(st).lAcState > 0) {
        const bool bothForward = l1 >= LEVER_FLX_MCT && l2 >= LEVER_FLX_MCT &&
                                 (p1 <= LEVER_CLB || p2 <= LEVER_CLB);
        const bool intoToga = (l1 == LEVER_TOGA && p1 <= LEVER_FLX_MCT) ||
                              (l2 == LEVER_TOGA && p2 <= LEVER_FLX_MCT);
        if ((pb3 && !climbRange) || (!pb3 && (bothForward || intoToga))) arm();
      } else {
        const bool flex = l1 == LEVER_FLX_MCT && l2 == LEVER_FLX_MCT &&
                          Field(st, PF_PerfTakeOffFlexTemp).lState > 7;
        if ((!EnginesRun(st) && pb3) || flex || (l1 == LEVER_TOGA && l2 == LEVER_TOGA)) arm();
      }
      if (r.cFmaMsg == 4 && (pb3 || disconnect || l2 <= LEVER_IDLE)) r.cFmaMsg = 0;
      break;
    }
    // In states 1 and 2 the drop to off comes first, and the state's other
    // transition is still tested in the same cycle.
    case 1:
      if (Event(st) == FCU_EVT_ATHR_DISC || disconnect || toIdle) {
        set(0);
        LampTo(st, FCU_PB_ATHR, 0);
      }
      // the push-button as the drop left it
      if (Pb(st, FCU_PB_ATHR) && climbRange) {
        set(2);
        if (r.cFmaMsg == 4) r.cFmaMsg = 0;
      } else if (disconnect && r.cFmaMsg == 4) {
        r.cFmaMsg = 0;
      }
      break;
    case 2:
      if (!pb3 || disconnect || toIdle) {
        set(0);
        LampTo(st, FCU_PB_ATHR, 0);
        Sound("messp1.wav");
        const bool atClimb = option ? l2 == LEVER_FLX_MCT : (l1 == LEVER_CLB && l2 == LEVER_CLB);
        if (Event(st) == FCU_EVT_ATHR_DISC && atClimb) r.cFmaMsg = 4;
      }
      if (option ? l2 > LEVER_FLX_MCT : (l1 > LEVER_CLB && l2 > LEVER_CLB)) set(1);
      break;
    default:
      break;
  }
}

}  // namespace edition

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

double HoldSpeedTarget(Steerer& st) {
  FPLN& pl = Primary(st);
  MachSegment& seg = pl.MachSeg;
  seg.lMachSegBegun = 0;
  double t;
  if (UnderClimbSpeedLimit(st))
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
