// The flight phase of every cycle: preflight to take-off on thrust with the
// flight directors, climb, cruise, descent, approach, go-around and the end
// of the flight 30 s after touchdown; the two flight-director prompts, the
// take-off corrections of the acceleration and thrust-reduction altitudes,
// the new cruise level and the preselected speeds of the phase entered.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "edition.h"
#include "steps.h"

namespace steerer {
namespace {
using namespace step;
namespace tr = steerer_traits;

constexpr const char* kTitle = tr::kPromptTitle;
constexpr const char* kFdPrompt = "Please engage the Flight Directors prior to TAKE OFF.";
constexpr const char* kNewCrzAlt = "NEW CRZ ALT-";
constexpr double kMaxCrzAltFt = tr::kMaxCrzAltFt;
constexpr double kMinAccAboveOriginFt = 400.0;
constexpr int32_t kFieldValue = FIELD_VALUE;   // data-field state of a value shown
constexpr double kDescentNm = 200.0;           // cruise may end this close
constexpr double kClimbDescentNm = 100.0;      // climb to descent on managed modes beyond this
constexpr double kDescentFloorFt = 20000.0;
constexpr int32_t kTouchdownWaitS = 30;
constexpr double kApproachRadioAltFt = 7200.0;
constexpr int32_t kPromptModule = 8;

// The A320 flexible thrust asks for a FLEX TO TEMP value, not its field state.
bool TakeOffThrust(Steerer& st) {
  const int32_t lever = Levers(st).lLeverPos[0];
  const bool flex = tr::kA320 ? Primary(st).lFlexTemp > 0 : Field(st, PF_PerfTakeOffFlexTemp).lState > 7;
  return lever == LEVER_TOGA || (lever == LEVER_FLX_MCT && flex);
}
// Modes 2 to 9 (A320 2 to 11): the vertical modes after the take-off pitch.
bool PastTakeOffModes(uint8_t mode) { return mode >= tr::kVertVs && mode <= tr::kVertAltCapture; }

void Prompt(const char* szText, const char* szTitle) { Fmgs00Prompt(kPromptModule, szText, szTitle); }

// One of the take-off altitudes above the FCU altitude comes down to it, yet
// no lower than 400 ft above the origin.
void LowerToFcu(Steerer& st, int32_t& lAlt, int32_t lField, const char* szFormat) {
  const FPLN& pl = Primary(st);
  const double sel = Fcu(st).dSelAlt;
  if (!(sel < lAlt)) return;  // a NaN altitude from the FCU record changes nothing
  const double floor = static_cast<double>(pl.lFromElev) + kMinAccAboveOriginFt;
  lAlt = static_cast<int32_t>(std::max(sel, floor));
  Field(st, lField).lEntered = 0;
  char text[32];
  std::snprintf(text, sizeof text, szFormat, lAlt);
  PostMessage(st, MCDU_WHITE, MCDU_MSG_OWN_TEXT, text);
}

void TakeOffAltCheck(Steerer& st) {
  FPLN& pl = Primary(st);
  LowerToFcu(st, pl.lAcc, PF_PerfTakeOffAcc, "NEW ACC ALT-%04d");
  LowerToFcu(st, pl.lThrRed, PF_PerfTakeOffThrRed, "NEW THR RED ALT-%04d");
}

void SetSpeedAuto(Steerer& st) {
  PostMessage(st, MCDU_AMBER, MCDU_MSG_SET_SPEED_AUTO, "");
  SetSpdMsgState(st, MCDU_MSG_SET_SPEED_AUTO);
}

void ChangePhase(Steerer& st, int32_t lPhase) {
  PhaseExitCleanup(st);
  st.rec.lPhase = lPhase;
}

bool StepsPending(Steerer& st) {
  const StepList& s = Primary(st).Steps;
  return s.lStepCount != 0 || s.lOptStepFirst != 0 || st.in.lPurgeResult != 0;
}

// Vertical speed or flight path angle selected downwards.
bool SelectedDown(Steerer& st) {
  const uint8_t mode = st.rec.cVertMode;
  return (mode == tr::kVertVs && Fcu(st).dSelVs < 0.0) || (mode == tr::kVertFpa && Fcu(st).dSelFpa < 0.0);
}
bool FarDescentMode(uint8_t mode) {
  for (uint8_t m : tr::kVertFarDescent)
    if (mode == m) return true;
  return false;
}

void Preflight(Steerer& st) {
  const bool engines = EnginesRun(st);
  if (engines && st.rec.cFdEngaged == 0 && st.in.lPrevEngRunning == 0) Prompt(kFdPrompt, kTitle);
  st.in.lPrevEngRunning = engines ? 1 : 0;

  const FPLN& pl = Primary(st);
  const bool ready = pl.dZfw > 0.0 && pl.dBlock > 0.0 && pl.lV2 > 0 && engines && !edition::NavBackUp(st);
  if (!ready) return;
  if (!TakeOffThrust(st)) {
    st.in.lTakeOffPromptShown = 0;
    return;
  }
  if (st.rec.cFdEngaged == 0) {
    if (st.in.lTakeOffPromptShown == 0) {
      Prompt(kFdPrompt, kTitle);
      st.in.lTakeOffPromptShown = 1;
    }
    return;
  }
  st.in.lTakeOffPromptShown = 0;
  ChangePhase(st, PHASE_TAKE_OFF);
  if (Av(st).ModelAvNotifyTakeOff) Av(st).ModelAvNotifyTakeOff();
  if (Fcu(st).lPbState[FCU_PB_ATHR] != 1) Lamp(st, FCU_PB_ATHR, 1);
  if (Fcu(st).cFcuState[0] == 1) WindowMode(st, FCU_WIN_HDG, 1);
  TakeOffAltCheck(st);
  SPlanner& p = Plan(st);
  edition::MemoFromWpt(st);
  if (p.PrimaryFPLN.lCrzFl * 100.0 < Fcu(st).dSelAlt &&
      Field(st, PF_InitACrzFl).lState == kFieldValue)
    SetNewCrzLevel(st);
  SRadioNav* r = st.links.pRadioNav;
  if (r && r->RadNavNotify) r->RadNavNotify(2);
}

void Climb(Steerer& st) {
  const FPLN& pl = Primary(st);
  const double alt = Av(st).dAltitude;
  const uint8_t mode = st.rec.cVertMode;
  const DataField* crzMach = edition::CrzSelMachField(st);
  const bool crzLevelShown = !tr::kA320 || Field(st, PF_InitACrzFl).lState == kFieldValue;
  if (alt + kCrzReachedFt >= pl.lCrzFl * 100.0 && crzLevelShown) {
    ChangePhase(st, PHASE_CRUISE);
    if (st.rec.lSpdMode == 0 && Field(st, PF_PerfCrzSelSpd).lEntered != 1 &&
        !(crzMach && crzMach->lEntered == 1))
      SetSpeedAuto(st);
  } else if (pl.dDistDest > kClimbDescentNm) {
    if (FarDescentMode(mode)) ChangePhase(st, PHASE_DESCENT);
  } else if (mode == tr::kVertDes || mode == tr::kVertOpenDes ||
             (alt - 250.0 > Fcu(st).dSelAlt &&
              (SelectedDown(st) || (tr::kA320 && mode == tr::kVertExpDes)))) {
    ChangePhase(st, PHASE_DESCENT);
  }
}

void Cruise(Steerer& st) {
  if constexpr (tr::kA320) {
    if (int32_t next = edition::CruiseNextPhase320(st); next != PHASE_CRUISE) ChangePhase(st, next);
    return;
  }
  SPlanner& p = Plan(st);
  FPLN& pl = p.PrimaryFPLN;
  const double crzFt = pl.lCrzFl * 100.0;
  const double sel = Fcu(st).dSelAlt;
  const uint8_t mode = st.rec.cVertMode;
  const int32_t before = st.rec.lPhase;
  // Well below the cruise level without holding it the aircraft climbs back,
  // unless a descent mode already takes it down (the descent rule decides).
  // A V/S or FPA selected level or down holds or leaves the level as ALT or
  // DES do (the ALT knob turned down during the capture levels the aircraft
  // off by V/S 0 a few feet under the level: the phase went back and forth).
  const bool vsLevelOrDown = (mode == tr::kVertVs && Fcu(st).dSelVs <= 0.0) ||
                             (mode == tr::kVertFpa && Fcu(st).dSelFpa <= 0.0);
  if (Av(st).dAltitude + kCrzLeftFt < crzFt && mode != tr::kVertAlt && mode != tr::kVertCrzAlt &&
      mode != tr::kVertCrzCapture && mode != tr::kVertDes && mode != tr::kVertOpenDes && !vsLevelOrDown &&
      !StepsPending(st)) {
    ChangePhase(st, PHASE_CLIMB);
  } else {
    bool allowed = pl.dDistDest <= kDescentNm && sel < crzFt && !StepsPending(st);
    if (Load(st) > 1 && sel < DescentLimit(st)) allowed = true;
    if (allowed && (mode == tr::kVertDes || mode == tr::kVertOpenDes || (Av(st).dPressAlt > sel && SelectedDown(st))))
      ChangePhase(st, PHASE_DESCENT);
  }
  if (st.rec.lPhase == before) return;
  edition::ClearMachSegment(st);
}

// Past the "(DECEL)" point in managed navigation below 7200 ft.
bool DecelReached(Steerer& st) {
  const FPLN& pl = Primary(st);
  if (Av(st).dRadioAlt > kApproachRadioAltFt || st.rec.lLatManaged != 2 || pl.lNbL < 3) return false;
  const EleFpln* to = pl.L[1];
  const EleFpln* next = pl.L[2];
  if (!to || !next || std::strcmp(to->szIdent, "(DECEL)") != 0) return false;
  const SCompute* c = st.links.pCompute;
  if (!c || !c->CalcDistance) return false;
  const double toNext = c->CalcDistance(Av(st).dLatitude, Av(st).dLongitude, next->dLat, next->dLong);
  return toNext <= to->dLegDist;
}

// The A320 leaves the speed window as it is and has no second ILS lamp.
// The heading window is dashed, its dot out and the lateral selected, as at
// a fresh start before the IRS are aligned; the city pair entered on INIT A
// for the next flight arms NAV again (the lateral mode logic flies no
// lateral mode at the gate).
void EndOfFlight(Steerer& st) {
  ChangePhase(st, PHASE_DONE);
  Lamp(st, FCU_PB_APPR, 0);
  Lamp(st, FCU_PB_ILS1, 0);
  if (!tr::kA320 && Host(st).lPilotSide == 2) Lamp(st, FCU_PB_ILS2, 0);
  Lamp(st, FCU_PB_AP1, 0);
  Lamp(st, FCU_PB_AP2, 0);
  Lamp(st, FCU_PB_ATHR, 0);
  if (!tr::kA320) WindowMode(st, FCU_WIN_SPD, 0);
  WindowMode(st, FCU_WIN_HDG, 0);
  WindowMode(st, FCU_WIN_ALT, 0);
  if (!tr::kA320) WindowValue(st, FCU_WIN_SPD, 100.0);
  ResetMode(st);
  HdgDashes(st, 1);
  st.rec.lLatManaged = 0;
  st.rec.lVertManaged = 0;
  st.rec.lSpdMode = 0;
  st.rec.lApEngagedOnce = 0;
  if (Plan(st).Services.ResetFpln) Plan(st).Services.ResetFpln(1);
  MajCurPage(st, 3);
  if (st.links.pPfd && st.links.pPfd->PfdReset) st.links.pPfd->PfdReset();
  if (st.links.pNd && st.links.pNd->ClrNdMsgs) st.links.pNd->ClrNdMsgs();
  if (Av(st).ModelAvPhaseReset) Av(st).ModelAvPhaseReset();
}

// A thrust lever moved into TOGA since the last cycle, in the air (the
// A320 has one lever word).
bool IntoToga(Steerer& st) {
  const int32_t* lever = Levers(st).lLeverPos;
  return Av(st).dRadioAlt > 0.0 &&
         ((lever[0] == LEVER_TOGA && st.in.lPrevLever[0] != LEVER_TOGA) ||
          (!tr::kA320 && lever[1] == LEVER_TOGA && st.in.lPrevLever[1] != LEVER_TOGA));
}

void Approach(Steerer& st) {
  if (Av(st).dRadioAlt > 0.0) {
    st.in.lTouchdownTime = Host(st).lSecOfDay;
    if (!IntoToga(st)) return;
    ChangePhase(st, PHASE_GO_AROUND);
    std::memcpy(st.in.szGaDest, Primary(st).szTo, sizeof st.in.szGaDest);
    if constexpr (tr::kA320) GaAltCheck320(st);
    GoAroundModes(st);
    if (Plan(st).Services.GoAroundFpln) Plan(st).Services.GoAroundFpln();
    return;
  }
  // Measured across UTC midnight: a touchdown at 23:59:50 still ends the flight.
  if (ElapsedSecOfDay(Host(st).lSecOfDay, st.in.lTouchdownTime) > kTouchdownWaitS) EndOfFlight(st);
}

bool NewDestination(Steerer& st) {
  return std::strncmp(Primary(st).szTo, st.in.szGaDest, sizeof st.in.szGaDest) != 0;
}

void GoAround(Steerer& st) {
  // TOGA again in the go-around is its pitch and a climb again, whatever
  // was flown since (the expedited or an open descent): the plan keeps the
  // missed approach it has. Before, the go-around modes were set only as
  // the phase began, and TOGA out of EXP DES flew on down in EXP DES.
  if (IntoToga(st)) GoAroundModes(st);
  if (!NewDestination(st)) return;
  const uint8_t mode = st.rec.cVertMode;
  if (PastTakeOffModes(mode) || Primary(st).lGaAcc <= Av(st).dAltitude) ChangePhase(st, PHASE_CLIMB);
}

void AfterPhaseChange(Steerer& st) {
  ApplyPreselection(st);
  MajPerf(st);
  if (st.rec.lPhase != PHASE_DESCENT) return;
  RemoveMessage(st, MCDU_MSG_DECELERATE, "");
  if (st.rec.lSpdMode == 0) SetSpeedAuto(st);
  if constexpr (tr::kA320) {
    SRadioNav* rn = st.links.pRadioNav;
    if (rn && rn->RadNavDesStart) rn->RadNavDesStart();
  }
}

}  // namespace

double NewCrzAltFt(double dSelAlt) {
  // fmin/fmax: a NaN or an altitude beyond any level still gives a level.
  return std::fmax(0.0, std::fmin(dSelAlt, kMaxCrzAltFt));
}

double DescentLimit(Steerer& st) {
  const FPLN& pl = Primary(st);
  double limit = kDescentFloorFt;
  if (pl.lDesAltCstr != 0) limit = std::max(limit, pl.dDesAltCstr);
  return limit;
}

void SetNewCrzLevel(Steerer& st) {
  SPlanner& p = Plan(st);
  RemoveMessage(st, MCDU_MSG_OWN_TEXT, kNewCrzAlt);
  const double alt = NewCrzAltFt(Fcu(st).dSelAlt);
  p.PrimaryFPLN.lCrzFl = static_cast<int32_t>(alt * 0.01);
  char text[32];
  std::snprintf(text, sizeof text, "%s%05.0f", kNewCrzAlt, alt);
  PostMessage(st, MCDU_WHITE, MCDU_MSG_OWN_TEXT, text);
  st.in.lPurgeResult = edition::PurgeSteps(st);
  if (p.Services.ForceNouvellesPreds) p.Services.ForceNouvellesPreds(0);
}

void ApplyPreselection(Steerer& st) {
  FPLN& pl = Primary(st);
  bool used = false;
  if (st.rec.lPhase == PHASE_CLIMB) {
    DataField& spd = Field(st, PF_PerfClbSelSpd);
    if (spd.lEntered == 1) {
      WindowMode(st, FCU_WIN_SPD, 0);
      WindowValue(st, 0, pl.dClbSelSpd);
      spd.lEntered = 0;
      used = true;
    }
  } else if (st.rec.lPhase == PHASE_CRUISE) {
    DataField& spd = Field(st, PF_PerfCrzSelSpd);
    DataField* mach = edition::CrzSelMachField(st);
    if (spd.lEntered == 1) {
      WindowMode(st, FCU_WIN_SPD, 0);
      SpdMach(st, 0);
      WindowValue(st, 0, pl.dCrzSelSpd);
      spd.lEntered = 0;
      used = true;
    } else if (mach && mach->lEntered == 1) {
      WindowMode(st, FCU_WIN_SPD, 0);
      SpdMach(st, 1);
      WindowValue(st, 1, pl.dCrzSelMach);
      mach->lEntered = 0;
      used = true;
    }
  }
  if (used) st.rec.lSpdMode = 0;
}

void FlightPhase(Steerer& st) {
  const int32_t before = st.rec.lPhase;
  switch (before) {
    case PHASE_PREFLIGHT:
      Preflight(st);
      break;
    case PHASE_TAKE_OFF: {
      const uint8_t mode = st.rec.cVertMode;
      if (Primary(st).lAcc <= Av(st).dAltitude || PastTakeOffModes(mode)) {
        ChangePhase(st, PHASE_CLIMB);
        if (Plan(st).Services.ClearEOS) Plan(st).Services.ClearEOS(&Primary(st), 0);
      }
      break;
    }
    case PHASE_CLIMB:
      Climb(st);
      break;
    case PHASE_CRUISE:
      Cruise(st);
      break;
    case PHASE_DESCENT:
      // The localizer captured: a capture whose signal is already tracked
      // goes on to the track in the same cycle, so either mode counts.
      if (DecelReached(st) || st.rec.cLatMode == tr::kLatLocCapture || st.rec.cLatMode == tr::kLatLocTrack)
        ChangePhase(st, PHASE_APPROACH);
      break;
    case PHASE_APPROACH:
      Approach(st);
      break;
    case PHASE_GO_AROUND:
      GoAround(st);
      break;
    default:
      break;
  }
  if (st.rec.lPhase != before) AfterPhaseChange(st);
  st.in.lPrevLever[0] = Levers(st).lLeverPos[0];
  st.in.lPrevLever[1] = Levers(st).lLeverPos[1];
}

void SecDestPhase(Steerer& st) {
  const SPlanner& p = Plan(st);
  if (st.rec.lPhase != PHASE_GO_AROUND ||
      std::strncmp(p.SecondaryFPLN.szTo, p.PrimaryFPLN.szTo, sizeof p.PrimaryFPLN.szTo) == 0)
    return;
  st.rec.lPhase = PHASE_CLIMB;
  ApplyPreselection(st);
}

int32_t NewDestPhase(Steerer& st) {
  if ((st.rec.lPhase == PHASE_APPROACH || st.rec.lPhase == PHASE_GO_AROUND) && NewDestination(st))
    st.rec.lPhase = PHASE_CLIMB;
  return st.rec.lPhase;
}

}  // namespace steerer
