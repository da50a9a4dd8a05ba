// The reset and the services of SteerServices that other modules call inside
// their own cycle; each changes SSteerer at once.
#include <cstring>

#include "edition.h"
#include "steerer/core.h"
#include "steps.h"

namespace steerer {
namespace {
namespace tr = steerer_traits;

constexpr uint8_t kVertLand = tr::kVertLand;    // land mode of cVertMode
constexpr uint8_t kLatHeading = tr::kLatHdg;    // selected heading
constexpr uint8_t kLatTrack = tr::kLatTrk;      // selected track
constexpr int32_t kMaxIlsApprType = 2;  // approach types 0 to 2 fly the ILS

bool EngineRuns(const Steerer& st) {
  const SManettes* m = st.links.pManettes;
  return m && (m->lEngineRunning[0] != 0 || m->lEngineRunning[1] != 0);
}
double RadioAlt(const Steerer& st) {
  return st.links.pModelAv ? st.links.pModelAv->dRadioAlt : 0.0;
}
SFcu* Fcu(Steerer& st) { return st.links.pFcu; }

void WindowMode(Steerer& st, int32_t lWindow, int32_t lOn) {
  if (SFcu* f = Fcu(st); f && f->FcuSetWindowMode) f->FcuSetWindowMode(lWindow, lOn);
}
void SpdDot(Steerer& st, int32_t lWhich) {
  if (SFcu* f = Fcu(st); f && f->FcuSetSpdDot) f->FcuSetSpdDot(lWhich);
}
void HdgDashes(Steerer& st, int32_t lOn) {
  if (SFcu* f = Fcu(st); f && f->FcuSetHdgDashes) f->FcuSetHdgDashes(lOn);
}

// The preselection of one PERF field: its entry flag and its value cleared.
void ClearPresel(SPlanner& p, int32_t lField, double& dValue) {
  p.Fields.df[lField].lEntered = 0;
  dValue = 0.0;
}

}  // namespace

void SteerReset(Steerer& st) {
  const SteerServices services = st.rec.Services;
  const SharedRecordHeader header = st.rec.Header;
  st.rec = SSteerer{};
  st.rec.Header = header;
  st.rec.Services = services;
  st.rec.lPhase = PHASE_DONE;
  st.rec.lNoApFd = 1;
  st.rec.dHoldExitLegDist = -1.0;
  st.rec.lGuidMode = 6;
  st.in = Internal{};
  st.links = Links{};
  st.lMcdu2Present = 0;
  st.bBound = false;
}

void PhaseExitCleanup(Steerer& st) {
  SPlanner* p = st.links.pPlanner;
  if (!p) return;
  FPLN& f = p->PrimaryFPLN;
  switch (st.rec.lPhase) {
    case PHASE_CLIMB:
      ClearPresel(*p, PF_PerfClbSelSpd, f.dClbSelSpd);
      break;
    case PHASE_CRUISE:
      ClearPresel(*p, PF_PerfCrzSelSpd, f.dCrzSelSpd);
      edition::ClearCrzSelMach(st);
      break;
    case PHASE_DESCENT:
      ClearPresel(*p, PF_PerfDesSpd, f.dDesSpd);
      ClearPresel(*p, PF_PerfDesMach, f.dDesMach);
      break;
    default:
      break;
  }
}

void ActivateApprPhase(Steerer& st) {
  PhaseExitCleanup(st);
  st.rec.lPhase = PHASE_APPROACH;
}

int32_t StartPreflight(Steerer& st) {
  const int32_t previous = st.rec.lPhase;
  if (previous == PHASE_DONE) {
    st.rec.lPhase = PHASE_PREFLIGHT;
    st.in.lTouchdownTime = 0;
  }
  return previous;
}

int32_t NewCrzFlPhase(Steerer& st) {
  if (st.rec.lPhase == PHASE_GO_AROUND) return PHASE_GO_AROUND;
  SPlanner* p = st.links.pPlanner;
  const SModelAv* m = st.links.pModelAv;
  if (!p || !m) return st.rec.lPhase;  // unbound: nothing to decide from
  PhaseExitCleanup(st);
  const double crzFt = p->PrimaryFPLN.lCrzFl * 100.0;
  st.rec.lPhase = m->dPressAlt < crzFt - step::kCrzLeftFt ? PHASE_CLIMB : PHASE_CRUISE;
  st.in.lPurgeResult = edition::PurgeSteps(st);
  return st.in.lPurgeResult;
}

int32_t EnginesOffQuery(Steerer& st) {
  const SModelAv* m = st.links.pModelAv;
  return (!EngineRuns(st) || (m && m->lAcState >= MODELAV_STATE_AIRBORNE)) ? 1 : 0;
}

int32_t ApprModeAvailable(Steerer& st) {
  const SPlanner* p = st.links.pPlanner;
  const SRadioNav* r = st.links.pRadioNav;
  const SFcu* f = st.links.pFcu;
  if (!p || !r || !f) return 0;
  if (p->PrimaryFPLN.lTypeAppr[0] > kMaxIlsApprType || r->lIlsTuned == 0) return 0;
  if (f->lPbState[FCU_PB_APPR] != 1 && st.rec.lPhase != PHASE_GO_AROUND) return 0;
  const int32_t load = st.pHost ? st.pHost->lFmgsLoad : 0;
  return (load <= 1 || st.rec.cApprCap == 3) ? 1 : 0;
}

int32_t AirborneQuery(Steerer& st) {
  return (RadioAlt(st) > 0.0 && st.rec.cVertMode != kVertLand) ? 1 : 0;
}

int32_t AfterLiftOffQuery(Steerer& st) {
  if (!EngineRuns(st)) return 1;
  if (st.rec.lPhase < PHASE_TAKE_OFF) return 0;
  if (st.rec.lPhase == PHASE_TAKE_OFF && RadioAlt(st) <= 0.0) return 0;
  return 1;
}

int32_t NotLandModeQuery(Steerer& st) { return st.rec.cVertMode != kVertLand ? 1 : 0; }

int32_t EnginesOffInPreflight(Steerer& st) {
  if (st.rec.lPhase != PHASE_PREFLIGHT) return 1;
  return EngineRuns(st) ? 0 : 1;
}

int32_t EnginesCheckInPreflight(Steerer& st, int32_t lKind) {
  if (st.rec.lPhase != PHASE_PREFLIGHT) return 1;
  if (lKind == 1) return EngineRuns(st) ? 0 : 1;
  return (EngineRuns(st) && st.rec.lSpdMode != 1) ? 0 : 1;
}

void SelectHdgTrk(Steerer& st) {
  SSteerer& r = st.rec;
  if (r.cLatMode == tr::kLatRwyTrk || r.cLatMode == kLatHeading || r.cLatMode == kLatTrack) return;
  if (r.lLatManaged != 0) WindowMode(st, FCU_WIN_HDG, 0);
  const SFcu* f = st.links.pFcu;
  const uint8_t mode = (f && f->lHdgTrkSel != 0) ? kLatTrack : kLatHeading;
  SetMode(st, r.cLatMode, r.cLatBox, r.lLatTime, mode);
  r.lLatManaged = 0;
  HdgDashes(st, 1);
  r.lTurnDir = 0;
  if (f) {
    st.in.dPrevSelHdg = f->dSelHdg;
    st.in.dPrevSelTrk = f->dSelTrk;
  }
}

void ClearSpdMsgState(Steerer& st, int32_t lMsg) {
  const uint8_t code = edition::SpdMsgCode(lMsg, true);
  if (code != 0 && st.rec.cSpdMsg == code) st.rec.cSpdMsg = 0;
}

void SetSpdMsgState(Steerer& st, int32_t lMsg) {
  const uint8_t code = edition::SpdMsgCode(lMsg, false);
  if (code != 0) st.rec.cSpdMsg = code;
}

void ArmNav(Steerer& st) {
  SpdDot(st, 1);
  WindowMode(st, FCU_WIN_HDG, 1);
  SpdDot(st, 3);
  st.rec.lLatManaged = 2;
  st.rec.lVertManaged = 1;
}

void ArmNavIfPosValid(Steerer& st) {
  const SPlanner* p = st.links.pPlanner;
  if (p && p->Fields.Pages.lIrsAligned == 1) {
    ArmNav(st);
    return;
  }
  HdgDashes(st, 1);
  WindowMode(st, FCU_WIN_HDG, 0);
  WindowMode(st, FCU_WIN_ALT, 0);
  st.rec.lLatManaged = 0;
  st.rec.lVertManaged = 0;
}

int32_t ApprGuidanceQuery(Steerer& st) {
  const SSteerer& r = st.rec;
  if (r.lPhase == PHASE_PREFLIGHT) return 1;
  if (r.lPhase == PHASE_APPROACH || r.lPhase == PHASE_GO_AROUND)
    return (r.cVertMode == kVertLand || r.cLatMode == tr::kLatLocCapture ||
            r.cLatMode == tr::kLatLocTrack || r.cLatMode == tr::kLatGaTrack)
               ? 1
               : 0;
  return 0;
}

void NoteActiveLeg(Steerer& st) {
  const SPlanner* p = st.links.pPlanner;
  if (p && p->PrimaryFPLN.lNbL > 0 && p->PrimaryFPLN.L[0])
    st.rec.lTurnDir = p->PrimaryFPLN.L[0]->lTurnDir;
}

void SetManagedSpeed(Steerer& st) {
  st.rec.lSpdMode = kSteererManaged;
  WindowMode(st, FCU_WIN_SPD, 1);
  SpdDot(st, 0);
}

void SetSelectedSpeed(Steerer& st) {
  st.rec.lSpdMode = 1;
  SpdDot(st, 0);
}

// The FCU keeps no windows across a restore: the dots are lit again as the
// modes saved had them. The altitude window's whenever the vertical mode is
// managed but for the altitude holds (the go-around's SRS too, beside its
// armed GA TRK), the heading window's for a lateral mode managed or armed
// (NAV, GA TRK, a radial, the localizer or the approach path armed), but
// with neither autopilot nor director, and before the take-off with a
// heading preset. (Lit only with NAV managed, a lesson saved in the
// go-around came back with the heading window at 000 and no dots.)
void FcuLightsRefresh(Steerer& st) {
  const SSteerer& r = st.rec;
  const SFcu* f = st.links.pFcu;
  if (!f) return;
  const bool altManaged = r.lNoApFd == 0 && r.lVertManaged == 2 && r.cVertMode != tr::kVertAlt &&
                          r.cVertMode != tr::kVertCrzAlt && r.cVertMode != tr::kVertCstrAlt;
  WindowMode(st, FCU_WIN_ALT, altManaged ? 1 : 0);
  WindowMode(st, FCU_WIN_SPD, r.lSpdMode == kSteererManaged ? 1 : 0);
  const bool armed = r.cLatArmed == tr::kLatArmedLoc || r.cLatArmed == tr::kLatArmedBackCourse ||
                     r.cLatArmed == tr::kLatArmedApprPath;
  const bool preset = r.lPhase == PHASE_PREFLIGHT && f->cFcuState[0] != 0;
  WindowMode(st, FCU_WIN_HDG, r.lNoApFd == 0 && !preset && (r.lLatManaged != 0 || armed) ? 1 : 0);
  if (f->lPbState[FCU_PB_APPR] == 1) {
    WindowMode(st, FCU_WIN_HDG, 1);
    WindowMode(st, FCU_WIN_ALT, 1);
  }
}

}  // namespace steerer
