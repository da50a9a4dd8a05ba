// The A320 edition's own routines: the A-THR law and its one-lever
// engagement, the DIR TO with its autopilot drop in final approach, the DIR
// TO distance service, the step purge and the cruise-level update of the
// A320 plan, the go-around altitude check, the speed messages it keeps, and
// what the shared steps ask of the edition (edition.h).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "edition.h"
#include "speeds.h"

namespace steerer {
using namespace step;
using namespace spd;
namespace tr = steerer_traits;

namespace {
constexpr double kDirToMinRaFt = 700.0;
constexpr double kRetardFt = 40.0;
constexpr double kDesSpeedBandKt = 20.0;  // managed descent: the speed band under the target
constexpr double kMinAboveDestFt = 400.0;
constexpr double kNewCrzNm = 200.0;
constexpr double kCrossoverTopFt = 60000.0;  // the crossover search stops here
constexpr double kLevelReachedFt = 10.0;      // a cruise level this close is reached
constexpr int32_t kFieldValue = FIELD_VALUE;
constexpr int32_t kStepTypeBelow = 10;       // elements that carry steps: types below the origin
constexpr int32_t kFmaLever = 1;             // cFmaMsg: set the lever to the climb detent

enum ThrLaw : int32_t { LAW_OFF = 0, LAW_SPEED = 1, LAW_RETARD = 2, LAW_THRUST = 3 };

int32_t Lever(Steerer& st) { return Levers(st).lLeverPos[tr::kThrColumnLever]; }
bool FlexShown(Steerer& st) { return Field(st, PF_PerfTakeOffFlexTemp).lState >= kFieldValue; }

void SetThr(Steerer& st, uint8_t cMode) {
  SSteerer& r = st.rec;
  if (r.cThrMode == cMode) return;
  r.cThrMode = cMode;
  r.cThrDetail = 0;
  r.cThrBox = 1;
  r.lThrTime = Host(st).lSecOfDay;
}

}  // namespace

// The A320 forms of the A-THR law, the thrust column and the lever message
// (AthrLogic in modes.cpp takes them).
int32_t Law320(Steerer& st) {
  const SSteerer& r = st.rec;
  if (r.cAthrState == 0 || !EnginesRun(st)) return LAW_OFF;
  const uint8_t mode = r.cVertMode;
  if (r.cAthrState == 2 &&
      ((r.cApEngaged == 0 && r.cFdEngaged == 0) || mode == tr::kVertVs ||
       (mode >= tr::kVertFpa && mode <= tr::kVertFinal) || mode == tr::kVertLand))
    return LAW_SPEED;
  if (mode == tr::kVertDes) {
    const FPLN& pl = Primary(st);
    const bool idlePath = pl.lNbL > 0 && pl.L[0] && pl.L[0]->lLegWord == 3;
    // Idle thrust on the path, unless the speed has fallen to the bottom of
    // its band: then thrust holds it (a shallow segment at idle bleeds it).
    const bool slow = r.dSpdTarget > 0.0 && Av(st).dCas < r.dSpdTarget - kDesSpeedBandKt;
    if (idlePath || r.dVertDev < -30.0 || slow) return LAW_SPEED;
  }
  if (r.cApEngaged != 0 && mode > tr::kVertFinal) return Av(st).dRadioAlt > kRetardFt ? LAW_SPEED : LAW_RETARD;
  return LAW_THRUST;
}

namespace {
uint8_t ThrIdleModes(uint8_t mode) {
  return (mode == tr::kVertDes || mode == tr::kVertOpenDes || mode == tr::kVertExpDes ||
          mode == tr::kVertFlare) ? 9 : 8;
}

}  // namespace

void ThrustColumn320(Steerer& st) {
  SSteerer& r = st.rec;
  switch (Lever(st)) {
    case LEVER_IDLE:
      SetThr(st, 9);
      break;
    case LEVER_CLB:
      SetThr(st, ThrIdleModes(r.cVertMode));
      break;
    case LEVER_FLX_MCT:
      if (r.lPhase > PHASE_TAKE_OFF) {
        SetThr(st, 5);
        if (r.cThrDetail == 2) r.szThrDetail[0] = '\0';
        else r.cThrDetail = 4;
      } else if (!FlexShown(st)) {
        r.cThrMode = 0;
        r.cThrDetail = 0;
      } else {
        SetThr(st, 5);
        r.cThrDetail = 2;
        FormatLong(r.szThrDetail, sizeof r.szThrDetail, "%2d", Primary(st).lFlexTemp);
      }
      break;
    case LEVER_TOGA:
      SetThr(st, 5);
      r.cThrDetail = 1;
      break;
    default:
      break;
  }
}

void FmaLever320(Steerer& st, int32_t law) {
  SSteerer& r = st.rec;
  const FPLN& pl = Primary(st);
  const double alt = Av(st).dAltitude;
  bool due = false;
  if (r.lPhase >= PHASE_CLIMB && r.lPhase <= PHASE_APPROACH) due = true;
  else if (r.lPhase == PHASE_TAKE_OFF) due = alt > pl.lThrRed;
  else if (r.lPhase == PHASE_GO_AROUND) due = !(pl.lGaThrRed > alt && r.cVertMode == tr::kVertTakeOff);
  if (due && law != LAW_OFF && Lever(st) != LEVER_CLB) r.cFmaMsg = kFmaLever;
  else if (r.cFmaMsg == kFmaLever) r.cFmaMsg = 0;
}

namespace {
const EleFpln* Elt(const FPLN& pl, int32_t i) { return (i >= 0 && i < pl.lNbL) ? pl.L[i] : nullptr; }

void HdgDot(Steerer& st, int32_t on) { WindowMode(st, FCU_WIN_HDG, on); }
void SetLat(Steerer& st, uint8_t mode) { SetMode(st, st.rec.cLatMode, st.rec.cLatBox, st.rec.lLatTime, mode); }

// A step's leg and altitude are cleared once the cruise level reached them.
void ClearStep(Steerer& st, EleFpln& e, int32_t& lPending) {
  const double crzFt = Primary(st).lCrzFl * 100.0;
  if (Event(st) == FCU_EVT_ALT_PUSH && crzFt == e.lStepAlt) st.in.lStepFlown = 1;
  e.lStepFlag = 0;
  e.lStepAlt = 0;
  lPending = 0;
  if (st.in.lStepFlown == 0) PostMessage(st, MCDU_WHITE, MCDU_MSG_STEP_DELETED, "");
}

// A go-around altitude above the FCU altitude comes down to it, yet no lower
// than 400 ft above the destination.
void LowerGaAlt(Steerer& st, int32_t& lAlt, int32_t lField) {
  const double sel = Fcu(st).dSelAlt;
  if (!(sel < lAlt)) return;  // a NaN FCU altitude changes nothing
  const double floor = static_cast<double>(Primary(st).lDestElev) + kMinAboveDestFt;
  lAlt = static_cast<int32_t>(std::max(sel, floor));
  Field(st, lField).lEntered = 0;
}
}  // namespace

// ---- DIR TO ----
void ApOffFinal320(Steerer& st) {
  const bool ap1 = Pb(st, FCU_PB_AP1), ap2 = Pb(st, FCU_PB_AP2);
  if (ap1) Lamp(st, FCU_PB_AP1, 0);
  if (ap2) Lamp(st, FCU_PB_AP2, 0);
  if (!ap1 && !ap2) return;
  PfdLatMode(st, 3);
  st.in.lApOffWarn = 1;
  st.in.dApOffToneTimer = 0.0;
}

void FMADirToAction320(Steerer& st) {
  SSteerer& r = st.rec;
  if (r.cVertMode > tr::kVertFinal) return;
  if (Av(st).dRadioAlt < kDirToMinRaFt && (r.cLatMode == tr::kLatLocCapture || r.cLatMode == tr::kLatLocTrack))
    return;
  r.lTurnDir = 0;
  r.lGuidMode = 30;
  SNd* nd = st.links.pNd;
  if (nd && nd->TakeNdNextLeg) nd->TakeNdNextLeg();
  if (r.lNoApFd == 1) return;
  if (r.cVertMode == tr::kVertFinal) {
    ApOffFinal320(st);
    LampTo(st, FCU_PB_APPR, 0);
    RevertToVs(st);
    SelectHdgTrk(st);
    return;
  }
  r.lLatManaged = kSteererManaged;
  HdgDot(st, 1);
  SpdDot(st, 1);
  const uint8_t m = r.cLatMode;
  if ((m >= tr::kLatRwyTrk && m <= tr::kLatTrk) || m == tr::kLatGaTrack) {
    r.cLatArmed = 0;
    SetLat(st, tr::kLatNav);
    Fcu(st).cFcuState[0] = 0;
  } else if (m == tr::kLatLocCapture || m == tr::kLatLocTrack) {
    SetLat(st, tr::kLatNav);
    r.cLatArmed = 0;
    LampTo(st, FCU_PB_APPR, 0);
    LampTo(st, FCU_PB_LOC, 0);
  }
  if (r.cVertMode == tr::kVertGsCapture || r.cVertMode == tr::kVertGsTrack) {
    RevertToVs(st);
    LampTo(st, FCU_PB_APPR, 0);
    LampTo(st, FCU_PB_LOC, 0);
  }
}

void DirToCourseDist(Steerer& st, int32_t lIndex) {
  const SPlanner* p = st.links.pPlanner;
  const SCompute* c = st.links.pCompute;
  const SModelAv* m = st.links.pModelAv;
  const EleFpln* e = p ? Elt(p->PrimaryFPLN, lIndex) : nullptr;
  // PLANNER names any index: one outside the primary plan reads nothing.
  if (!e) {
    Fmgs00DebugBreak(fmgs::kModSteerer, "DirToCourseDist with index %d outside the plan (%d elements)\n", lIndex,
                     p ? p->PrimaryFPLN.lNbL : 0);
    return;
  }
  if (!c || !m || !c->CalcDistance || !c->CalcBearing) return;
  st.rec.dDistToGo = c->CalcDistance(m->dLatitude, m->dLongitude, e->dLat, e->dLong);
  st.rec.dGuidCourse = c->CalcBearing(m->dLatitude, m->dLongitude, e->dLat, e->dLong);
}

// ---- steps and the cruise level ----
void PurgeStep320(Steerer& st) {
  st.in.lStepFlown = 0;
  FPLN& pl = Primary(st);
  const double crzFt = pl.lCrzFl * 100.0;
  auto carries = [&](int32_t i) { return pl.L[i] && pl.L[i]->lType < kStepTypeBelow && pl.L[i]->lStepFlag == 1; };
  const int32_t n = std::clamp(pl.lNbL, 0, planner_traits::kMaxElements);
  if (pl.lStepClbPending == 1) {
    for (int32_t i = 0; i < n; ++i) {
      if (!carries(i)) continue;
      if (crzFt >= pl.L[i]->lStepAlt) ClearStep(st, *pl.L[i], pl.lStepClbPending);
      return;
    }
  } else if (pl.lStepDesPending == 1) {
    for (int32_t i = n - 1; i >= 0; --i) {
      if (!carries(i)) continue;
      if (pl.L[i]->lStepAlt >= crzFt) ClearStep(st, *pl.L[i], pl.lStepDesPending);
      return;
    }
  }
}

void NewCrzAlt320(Steerer& st) {
  const SSteerer& r = st.rec;
  const FPLN& pl = Primary(st);
  const int32_t ev = Event(st);
  const double sel = Fcu(st).dSelAlt, alt = Av(st).dAltitude;
  const double crzFt = pl.lCrzFl * 100.0;
  const bool shown = Field(st, PF_InitACrzFl).lState == kFieldValue;
  const bool far = r.lPhase == PHASE_CRUISE && pl.dDistDest > kNewCrzNm;
  const bool nav = r.lLatManaged != 0;
  const bool want =
      (ev == FCU_EVT_ALT_PUSH && nav && r.lPhase > PHASE_PREFLIGHT && sel > crzFt && shown &&
       (sel > alt || r.lPhase >= PHASE_CRUISE)) ||
      (ev == FCU_EVT_ALT_PUSH && nav && far && alt > sel && sel < crzFt) ||
      (ev == FCU_EVT_ALT_PULL && far && sel < alt) ||
      (r.lPhase > PHASE_PREFLIGHT && shown && sel > crzFt && r.cVertMode < tr::kVertAlt);
  // An FCU altitude above the highest level asks every cycle for the level
  // already taken: announced once.
  if (!want || static_cast<int32_t>(NewCrzAltFt(sel) * 0.01) == pl.lCrzFl) return;
  SetNewCrzLevel(st);
}

void GaAltCheck320(Steerer& st) {
  FPLN& pl = Primary(st);
  LowerGaAlt(st, pl.lGaAcc, PF_PerfGoAroundAcc);
  LowerGaAlt(st, pl.lGaThrRed, PF_PerfGoAroundThrRed);
}

// ---- speeds ----
double HoldSpeedTarget(Steerer& st) {
  const FPLN& pl = Primary(st);
  if (UnderClimbSpeedLimit(st)) return std::min(pl.dClbSpdLim, pl.dCrzManSpd);
  return AboveCrossover(st) ? KtPerMach(st) * CrzMach(st) : pl.dCrzManSpd;
}

// No message or count-down of a speed set for a time constraint.
int32_t EndSettingSpdMsg(Steerer&) { return 0; }
int32_t SettingSpdTimerEnded(Steerer&) { return 0; }
void SettingSpdAfterRestore(Steerer&) {}

void SpdMsgLogic(Steerer& st) {
  SSteerer& r = st.rec;
  const FPLN& pl = Primary(st);
  const bool moreDrag = r.cVertMode == tr::kVertDes && Levers(st).lSpdBrkLever <= 3 && r.dVertDev > 0.0 &&
                        (pl.lDesAltCstr == 5 || pl.lDesAltCstr == 6) && Plan(st).dVertPredDist <= 2.0;
  switch (r.cSpdMsg) {
    case SPDMSG_NONE:
      if (moreDrag) r.cSpdMsg = SPDMSG_MORE_DRAG;
      break;
    case SPDMSG_MORE_DRAG:
      if (!moreDrag) r.cSpdMsg = SPDMSG_NONE;
      break;
    case SPDMSG_AUTO:
      if (r.lSpdMode != 0) RemoveSpdMsg(st, MCDU_MSG_SET_SPEED_AUTO);
      break;
    case SPDMSG_HOLD:
      if (r.lSpdMode != 0) {
        st.in.lHoldSpdPosted = 0;
        RemoveSpdMsg(st, MCDU_MSG_SET_HOLD_SPEED);
      }
      break;
    case SPDMSG_DECELERATE:
      if (r.lPhase == PHASE_DESCENT || r.lPhase == PHASE_APPROACH) r.cSpdMsg = SPDMSG_NONE;
      break;
    default:
      break;
  }
}

namespace edition {

int32_t PurgeSteps(Steerer& st) {
  PurgeStep320(st);
  return 0;
}

// The step words of the A320 plan and the step-flown flag hold the cruise;
// no 20000 ft rule and no constant-Mach segment.
int32_t CruiseNextPhase320(Steerer& st) {
  const FPLN& pl = Primary(st);
  const double crzFt = pl.lCrzFl * 100.0;
  const double sel = Fcu(st).dSelAlt;
  const uint8_t mode = st.rec.cVertMode;
  const bool holds = mode >= tr::kVertAlt && mode <= tr::kVertCrzAlt;
  // A step flown by its ALT push holds the cruise while the aircraft climbs
  // or descends to the new level; once there the level is a cruise level
  // like any other (the flag kept would forbid the descent for good).
  if (st.in.lStepFlown == 1 && std::fabs(Av(st).dAltitude - crzFt) <= kLevelReachedFt) st.in.lStepFlown = 0;
  const bool selectedDown = (mode == tr::kVertVs && Fcu(st).dSelVs < 0.0) || (mode == tr::kVertFpa && Fcu(st).dSelFpa < 0.0);
  const bool descentMode = mode == tr::kVertDes || mode == tr::kVertOpenDes || mode == tr::kVertExpDes;
  const bool vsLevel = (mode == tr::kVertVs && Fcu(st).dSelVs == 0.0) || (mode == tr::kVertFpa && Fcu(st).dSelFpa == 0.0);
  // Below the level a descent mode (a V/S or FPA selected down among them)
  // leaves the phase to the descent rule, and a V/S or FPA at 0 holds the
  // level as ALT does: the ALT knob turned down during the capture levels
  // the aircraft off a few feet under the level, and the phase went back
  // and forth.
  if (Av(st).dAltitude < crzFt - kCrzLeftFt && !holds && !descentMode && !selectedDown && !vsLevel &&
      pl.lStepClbPending == 0 && st.in.lStepFlown == 0)
    return PHASE_CLIMB;
  const bool allowed = pl.dDistDest <= kNewCrzNm && sel < crzFt && pl.lStepDesPending == 0 && st.in.lStepFlown == 0;
  const bool descending = descentMode || (sel < Av(st).dAltitude && selectedDown);
  return allowed && descending ? PHASE_DESCENT : PHASE_CRUISE;
}

namespace {
// The altitude where Mach x knots per Mach comes down to the CAS, by halving
// 0..60000 ft (knots per Mach fall with altitude).
double SearchCrossover(double (*ktPerMach)(double), double dCas, double dMach) {
  auto over = [&](double alt) { return dMach * ktPerMach(alt) - dCas; };
  double lo = 0.0, hi = kCrossoverTopFt;
  if (!(over(lo) > 0.0)) return lo;
  if (over(hi) >= 0.0) return hi;
  for (int i = 0; i < 40; ++i) {
    const double mid = 0.5 * (lo + hi);
    if (over(mid) > 0.0) lo = mid;
    else hi = mid;
  }
  return 0.5 * (lo + hi);
}
}  // namespace

// COMPUTE's A320 record has no crossover of a speed pair: searched once a
// pair, the last few pairs kept.
double RecMaxAlt(Steerer& st, double dCas, double dMach) {
  const SCompute* c = st.links.pCompute;
  if (!c || !c->GetKtPerMach || !(dCas > 0.0) || !(dMach > 0.0)) return st.in.dCrossoverAlt;
  Internal& in = st.in;
  for (const Internal::Crossover& k : in.crossovers)
    if (k.ktPerMach == c->GetKtPerMach && k.dCas == dCas && k.dMach == dMach) return k.dAlt;
  const double alt = SearchCrossover(c->GetKtPerMach, dCas, dMach);
  const int32_t slots = static_cast<int32_t>(std::size(in.crossovers));
  in.crossovers[in.lNextCrossover] = {dCas, dMach, alt, c->GetKtPerMach};
  in.lNextCrossover = (in.lNextCrossover + 1) % slots;
  return alt;
}

DataField* CrzSelMachField(Steerer&) { return nullptr; }
void ClearCrzSelMach(Steerer&) {}
void MemoFromWpt(Steerer&) {}
bool NavBackUp(Steerer&) { return false; }
void ClearMachSegment(Steerer&) {}

// The A320 runway bearing: whole degrees, magnetic when positive.
double RunwayCourse(Steerer& st) {
  const int32_t b = Primary(st).ProcRwy[0].lBearing;
  return b >= 0 ? b + st.rec.dMagVar : -static_cast<double>(b);
}

// The A-THR with one lever word.
void AthrEngagement(Steerer& st) {
  SSteerer& r = st.rec;
  const int32_t lever = Lever(st);
  const bool pb3 = Pb(st, FCU_PB_ATHR);
  const bool engines = EnginesRun(st);
  bool wanted;
  if (Av(st).lAcState > 0) wanted = (pb3 && lever > LEVER_IDLE) || lever > LEVER_CLB;
  else if (engines) wanted = lever == LEVER_TOGA || (lever == LEVER_FLX_MCT && Field(st, PF_PerfTakeOffFlexTemp).lState > 7);
  else wanted = pb3;
  auto set = [&](uint8_t c) { SetMode(st, r.cAthrState, r.cAthrBox, r.lAthrTime, c); };
  switch (r.cAthrState) {
    case 0:
      if (engines && pb3 && lever == LEVER_CLB) {
        set(2);
      } else if (wanted) {
        set(1);
        LampTo(st, FCU_PB_ATHR, 1);
      }
      break;
    case 1:
      if (!wanted) {
        set(0);
        LampTo(st, FCU_PB_ATHR, 0);
      } else if (engines && lever == LEVER_CLB) {
        set(2);
      }
      break;
    case 2:
      if (pb3 && (!engines || lever == LEVER_CLB)) {
        if (lever <= LEVER_IDLE) r.cFmaMsg = kFmaLever;
        else if (r.cFmaMsg == kFmaLever) r.cFmaMsg = 0;
      } else if (wanted) {
        set(1);
      } else {
        set(0);
        LampTo(st, FCU_PB_ATHR, 0);
        Sound("messp1.wav");
      }
      break;
    default:
      break;
  }
}

void StartSettingSpd(Steerer&, FmgsTimerFn) {}
void SettingSpdCountDown(Steerer&) {}
bool SettingSpdStanding(Steerer&) { return false; }

uint8_t SpdMsgCode(int32_t lMsg, bool bClearing) {
  switch (lMsg) {
    case MCDU_MSG_CHECK_APPR_GUIDANCE: return SPDMSG_CHECK_APPR;
    case MCDU_MSG_DECELERATE: return SPDMSG_DECELERATE;
    case MCDU_MSG_SET_HOLD_SPEED: return bClearing ? SPDMSG_HOLD : 0;  // posted by STEERER itself
    case MCDU_MSG_SET_SPEED_AUTO: return SPDMSG_AUTO;
    default: return 0;
  }
}

}  // namespace edition
}  // namespace steerer
