// STEERER's core: the module's whole state as one object (the shared record,
// the internal members the state file carries, the bound records), its reset,
// the services of SteerServices, the helpers every step uses and the state
// file. The shell (src/module.cpp) holds the one instance.
//
//   steerer::Steerer st;  steerer::SteerReset(st);       // Init 1001
//   st.links.pFcu = &fcu; ...  st.bBound = true;          // Init 1005
//   steerer::StartPreflight(st);  steerer::SaveState(st);
#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "fmgs/host_record.h"
#include "records/compute.h"
#include "records/fcu.h"
#include "records/ihm.h"
#include "records/manettes.h"
#include "records/mcdu.h"
#include "records/modelav.h"
#include "records/nd.h"
#include "records/pfd.h"
#include "records/planner.h"
#include "records/radionav.h"
#include "records/steerer.h"
#include "records/steerer_traits.h"

namespace steerer {

// The guidance state kept beside SSteerer, in state-file order (items 17
// to 60); the initialisers are the reset values.
struct Internal {
  int32_t lFdAutoEngaged = 0;          // 17: flight directors engaged once at a valid position
  int32_t lDhShown = -999;             // 18: decision height shown, -999 none
  int32_t lMdaShown = -999;            // 19: minimum descent altitude shown, -999 none
  double dVsShown = 0.0;               // 20: vertical speed last shown in szVertText
  double dFpaShown = 0.0;              // 21: flight path angle last shown
  double dIntcptTimer = 0.0;           // 22: s since the intercept point was refreshed
  double dAltCaptured = 0.0;           // 23: altitude being captured, ft
  int32_t lApOffWarn = 0;              // 24: autopilot-off warning
  double dApOffToneTimer = 0.0;        //     its tone timer
  int32_t lPromptTime = 0;             // 25: PromptClock() at the engage-autopilot prompt's OK, 0 none
  double dNextClbCstrAlt = 0.0;        // 26: PLANNER's next climb-constraint altitude
  double dNextDesCstrAlt = 0.0;        //     and next descent-constraint altitude
  int32_t lGreenDotPosted = 0;         // 27: "SET GREEN DOT SPEED" posted
  double dVsAlertTimer[2] = {0, 0};    // 28: vertical-speed alert count-downs, s
  double dPrevVertSpd = 0.0;           //     previous vertical speed, ft/min
  char szGaDest[5] = {};               // 29: destination ident kept at go-around
  int32_t lTouchdownTime = 0;          // 30: lSecOfDay of the last airborne approach cycle
  int32_t lPrevEngRunning = 0;         // 31: previous engines-running state
  int32_t lPrevLever[2] = {0, 0};      //     previous positions of levers 1 and 2
  int32_t lTakeOffPromptShown = 0;     // 32
  double dManagedSpd = 0.0;            // 33: managed speed target, kt
  int32_t lHoldSpdPosted = 0;          // 34: "SET HOLD SPEED" posted
  int32_t lSpdLimPosted = 0;           // 35: "SPD LIM EXCEEDED" posted
  int32_t lSpdErrPosted = 0;           // 36: "SPD ERROR AT" posted
  double dCrossoverAlt = 15000.0;      // 37: ft
  double dPrevAlt = 0.0;               // 38: ft
  double dDesSpdLimit = steerer_traits::kNoSpdLimitKt;    // 39: descent speed-constraint limit, kt
  double dApprSpdFrozen = steerer_traits::kNoSpdLimitKt;  // 40: approach speed frozen below 700 ft, kt
  int32_t lSettingSpdPosted = 0;       // 41: "SETTING SPD/RTA" posted
  int32_t lSettingSpdTimer = 0;        //     its timer handle
  double dOverspeedTimer = 10.0;       // 42: overspeed tone timer, s
  int32_t lPrevNorthRefSw = -1;        // 43: previous north-reference switch
  int32_t lPrevArea = -1;              //     previous north-reference area code
  double dManagedCourse = 0.0;         // 44: degrees
  double dLatCommand = 0.0;            //     degrees
  double dPrevSelHdg = 0.0;            // 45: previous FCU selected heading
  double dPrevSelTrk = 0.0;            //     and track
  double dHoldOutbound = 0.0;          // 46: hold outbound course
  double dHoldEntryCourse = 0.0;       //     hold entry course
  double dHoldTurnCourse = 0.0;        //     hold turn course
  double dHoldHdgTarget = 0.0;         //     hold heading target
  int32_t lHoldLaps = 0;               // 47
  double dHoldCentreLat = 0.0;         // 48: turn centre at the hold fix, minutes of arc
  double dHoldCentreLong = 0.0;
  double dTeardropLat = 0.0;           //     teardrop point
  double dTeardropLong = 0.0;
  double dParallelFactor = 0.0;        //     parallel-entry factor
  double dGate[2] = {0, 0};            // 49: current gate interval of the hold
  double dPrevGateBrg = 0.0;           // 50: previous bearing to the gate point
  double dHoldLegFlown = 0.0;          //     NM flown on the current hold leg
  double dPrevDistToGo = 1.7e308;      //     previous distance to the TO point
  double dOutEndLat = 0.0;             // 51: end of the outbound leg
  double dOutEndLong = 0.0;
  double dOutEndGate[2] = {0, 0};      // 52: outbound-end gate interval
  double dPrevOutEndBrg = 0.0;         // 53
  int32_t lClbAccLatch = 0;            // 54: climb acceleration latch
  int32_t lGaAccLatch = 0;             //     go-around acceleration latch
  double dAltAtAltPull = 0.0;          // 55: altitude at the last ALT knob pull
  double dPrevRadioAlt = -1.0;         // 56
  int32_t lPurgeResult = 0;            // 57: result of PLANNER's last PurgeStepAlts
  double dBaroDisTimer = -1.0;         // 58: baro-disagreement timer, -1 stopped
  int32_t lAltDevTone = 0;             //     altitude-deviation tone
  double dAltDevToneTimer = 0.0;
  int32_t lReminder = 0;               //     reminder
  double dReminderTimer = -1.0;
  double dBaroModeTimer = -1.0;        //     baro-mode disagreement timer
  double dLeverMsgTimer = 0.0;         // 59: lever-message tone timer
  double dPrevAcSpeed = 0.0;           // 60: previous MODELAV speed (V1 callout)
  // A320 only (its state file carries them).
  int32_t lStepFlown = 0;              // a step reached by an ALT push to exactly its altitude
  int32_t lPrevGpsPrimary = 0;         // RADIONAV's lGpsPrimary of the previous cycle
  // Not saved: restored from an A320 file before 3.206, which holds neither
  // the next constraint altitudes (26) nor the crossover altitude (37): the
  // first vertical mode logic takes the constraints as it finds them, the
  // first speed window works the crossover out whatever the altitude did.
  bool bCstrAltsUnknown = false;
  bool bCrossoverUnknown = false;
  // Not saved: the true reference (SSteerer's lTrueRef), which the state
  // file does not hold beside the switch's previous position: the first
  // north reference step after a restore takes it again from the switch
  // and the area flown (A330/A340).
  bool bTrueRefUnknown = false;
  // Not saved: the lateral guidance works them out again in its next cycle.
  double dSecondRefDist = 0.0;         // NM to the TO point's second reference point
  double dTurnLegCourse = 0.0;         // course of a turn leg, degrees
  // Not saved: seconds left of "SETTING SPD/RTA" when the cycle counts them
  // (no host timer, or after a restore), -1 when it does not.
  double dSettingSpdLeft = -1.0;
  // Not saved: the altitude of the last callout step (NaN before the first),
  // apart from dPrevAlt, which the speed targets move earlier in the cycle.
  double dCalloutPrevAlt = std::numeric_limits<double>::quiet_NaN();
  // Not saved: the climb's over-speed term in this cycle's path and in the
  // last one's, degrees. A climbing capture gives it up as the speed comes
  // back: kept steep with the speed back, it bled the speed under VLS.
  double dClimbOverDeg = 0.0;
  double dClimbOverPrevDeg = 0.0;
  // Not saved: a capture's own path of the last cycle, degrees, before its
  // speed protection (NaN outside a capture), and the path target it gave;
  // with another target flown (a restore) the capture goes on from that.
  double dCaptureOwnDeg = std::numeric_limits<double>::quiet_NaN();
  double dCaptureOutDeg = 0.0;
  // Not saved: the path a climbing capture took over, less the climb's
  // over-speed term given up since (after a restore, the target flown).
  double dCaptureFromDeg = 0.0;
  // Not saved: a climbing capture's flaps-limit path, on (the speed, its
  // rise counted, past VMAX - 5 and not yet back 3 kt under it) and the
  // share of it flown (0..1, moved a second from none to all); outside a
  // capture, and after a restore, off and none.
  bool bFlapsLimitOn = false;
  double dFlapsLimitShare = 0.0;
  // Not saved: the capture's last path was over its own, on the flaps-limit
  // path (off outside a capture, and after a restore).
  bool bFlapsPathFlown = false;
  // Not saved: the path a climb flown for its speed eased to under its
  // law's (NaN when not eased) in this cycle and in the last one, and the
  // target it gave last; with another target flown (a restore) or another
  // mode engaged the easing begins again from the law's path.
  double dClimbEasedDeg = std::numeric_limits<double>::quiet_NaN();
  double dClimbEasedPrevDeg = std::numeric_limits<double>::quiet_NaN();
  double dClimbEasedOutDeg = 0.0;
  // Not saved: the vertical mode that eased it (a climb mode engaged after
  // another begins again from its law's path).
  uint8_t cClimbEasedMode = 0;
  // Not saved: the crossover altitudes of the last speed pairs the A320
  // searched (the answer depends on the pair and COMPUTE's knots per Mach
  // only, and the guidance asks for the same pair cycle after cycle).
  struct Crossover {
    double dCas = 0.0, dMach = 0.0, dAlt = 0.0;
    double (*ktPerMach)(double) = nullptr;  // null: the slot is free
  };
  Crossover crossovers[4];
  int32_t lNextCrossover = 0;  // the slot the next search fills
  // Not saved: the text of the "SPD ERROR AT" message posted (empty after a
  // restore: the message is then taken back by its start and judged again).
  char szSpdErrText[32] = {};
  // Not saved: why an autopilot's lamp went out, shown at the start of the
  // next run, once the FCU and the PFD show the lamp out and what stays
  // engaged (the box holds the cycle: shown at once, the windows kept
  // showing both autopilots lit until it was closed).
  std::string sApOffWhy;
};

// The records STEERER binds at Init 1005; null until binding completed.
struct Links {
  SMcdu* pMcdu[2] = {nullptr, nullptr};
  SFcu* pFcu = nullptr;
  SManettes* pManettes = nullptr;
  SPfd* pPfd = nullptr;
  SNd* pNd = nullptr;
  SModelAv* pModelAv = nullptr;
  SRadioNav* pRadioNav = nullptr;
  SPlanner* pPlanner = nullptr;
  SCompute* pCompute = nullptr;
  SIhm* pIhm = nullptr;
};

// One STEERER.
struct Steerer {
  HostRecord* pHost = nullptr;
  SSteerer rec{};
  Internal in;
  Links links;
  int32_t lMcdu2Present = 0;
  bool bBound = false;  // every record bound: the cycle and the FCU refresh may run
};

// ---- reset (Init 1001) ----
// Resets the record and the internal members; the header words, the service
// slots and the host record are the shell's.
void SteerReset(Steerer& st);

// ---- services of SteerServices (slots 0 to 2, 5 to 14, 16 to 18, 21 to 24) ----
void ActivateApprPhase(Steerer& st);
int32_t StartPreflight(Steerer& st);
int32_t NewCrzFlPhase(Steerer& st);
int32_t EnginesOffQuery(Steerer& st);
int32_t ApprModeAvailable(Steerer& st);
int32_t AirborneQuery(Steerer& st);
int32_t AfterLiftOffQuery(Steerer& st);
int32_t NotLandModeQuery(Steerer& st);
int32_t EnginesOffInPreflight(Steerer& st);
int32_t EnginesCheckInPreflight(Steerer& st, int32_t lKind);
void SelectHdgTrk(Steerer& st);
void ClearSpdMsgState(Steerer& st, int32_t lMsg);
void SetSpdMsgState(Steerer& st, int32_t lMsg);

// ---- speed targets ----
// `onSettingEnd` is the host timer call-back that ends "SETTING SPD/RTA".
void SpeedTargets(Steerer& st, int32_t (*onSettingEnd)(int32_t));
int32_t EndSettingSpdMsg(Steerer& st);
int32_t SettingSpdTimerEnded(Steerer& st);  // the host timer's call-back
void SettingSpdAfterRestore(Steerer& st);
void SpdLimitCheck(Steerer& st, bool mayPost = true);
void SpdErrorCheck(Steerer& st, bool mayPost = true);
// The cruise target (also of a hold in cruise); sets PLANNER's constant-Mach
// active word while the FROM point lies in the segment.
double HoldSpeedTarget(Steerer& st);
// The speed messages and the drag indications of cSpdMsg (last mode-logic step).
void SpdMsgLogic(Steerer& st);
void ArmNavIfPosValid(Steerer& st);
void ArmNav(Steerer& st);
int32_t ApprGuidanceQuery(Steerer& st);
void NoteActiveLeg(Steerer& st);
void SetManagedSpeed(Steerer& st);
void SetSelectedSpeed(Steerer& st);
// The phase being left gives up its PERF preselections.
void PhaseExitCleanup(Steerer& st);

// ---- cycle steps ----
// The flight phase (fifth step) and what other steps and services reuse of it.
void FlightPhase(Steerer& st);
void SecDestPhase(Steerer& st);
int32_t NewDestPhase(Steerer& st);
// The PERF preselected speed or Mach of the phase entered goes to the FCU.
void ApplyPreselection(Steerer& st);
// The cruise altitude an FCU altitude gives: 0 to 41000 ft.
double NewCrzAltFt(double dSelAlt);
// CRZ FL takes the FCU altitude (at most FL 410), announced, steps purged.
void SetNewCrzLevel(Steerer& st);
// The FCU altitude below which a fully loaded FMGS may start the descent
// (20000 ft, or the next descent constraint when higher).
double DescentLimit(Steerer& st);
// The descent constraint a managed descent levels at: the plan's summary of
// the next descent constraint, except that an at-or-below there does not
// hide the first at, at-or-above or window behind it. lKind 0: none.
struct DescentCstr {
  int32_t lKind;
  double dAlt;
};
DescentCstr DescentFloor(Steerer& st);
// The go-around modes (lateral guidance).
void GoAroundModes(Steerer& st);
// The speed of the go-around: managed from here on.
void GoAroundSpeed(Steerer& st);
// The lateral mode logic (third mode-logic step) and the DIR TO PLANNER orders.
void LatModeLogic(Steerer& st);
void FMADirToAction(Steerer& st, int32_t lType);
// The lateral guidance (third step): distances, cross track, turn
// anticipation, magnetic variation, north reference and dLatTarget.
void LateralGuidance(Steerer& st);
// ---- holding guidance ----
// Service slot 19: the entry sector of the hold at `lIndex` (or of the hold
// leg before it); an index outside the primary plan, or 0 on an element that
// is no hold, writes a debug line and changes nothing.
void HoldEntryType(Steerer& st, int32_t lIndex);
// The same from `arrivalCrs`, the course the aircraft flies over the fix
// (a direct's bearing to it, where the plan's course into the fix is the
// one the aircraft had when the direct was made).
void HoldEntryType(Steerer& st, int32_t lIndex, double arrivalCrs);
// Service slot 20: the hold guidance ends.
void ResetHoldGuidance(Steerer& st);
// Leg, inbound course, turn side and radius of the hold carried by element
// `lIndex`; radius and circuit length written back into the element. The
// entry's radius takes the hold speed's true airspeed at the altitude
// predicted at the hold, or, `reached` (the entry begun at its fix), at
// the aircraft's.
void HoldGeometry(Steerer& st, int32_t lIndex, bool reached = false);
void HoldOutboundEnd(Steerer& st, int32_t lIndex);
// The heading target (degrees) of the holding phase, TO element `lTo`.
double HoldHdgTarget(Steerer& st, int32_t lTo);
// The managed course (degrees, 0..360) of the active leg; `dSecondDist` is
// the distance to the TO point's second reference point.
double ManagedCourse(Steerer& st, double dSecondDist, int32_t lTo);
// NM before a track (cross track `dValue`, course `dCourse`) where the
// capture turn starts.
double CaptureAnticip(Steerer& st, double dValue, double dCourse);
// The mode logic (first step): thrust, vertical, approach capability, AP/FD/A-THR.
void ModeLogic(Steerer& st);
void AthrLogic(Steerer& st);
void ApprCapLogic(Steerer& st);
void ApFdLogic(Steerer& st);
// The FMA line of a PERF preselection, at the end of the vertical logic.
void FmaPreselection(Steerer& st);
void VertModeLogic(Steerer& st);
void RevertToVs(Steerer& st);
void UpdateAltArmed(Steerer& st);
// Called by the vertical targets: an FCU altitude above the cruise level
// becomes the new cruise level.
void NewCrzAltCheck(Steerer& st);

// The vertical targets (fourth step): dVertDev, dAltTarget with lAltCstr
// and the flight-path-angle target dVertTarget (-30..+30 degrees).
void VerticalTargets(Steerer& st);
void VertDevCalc(Steerer& st);
// The callouts and aural warnings (last step).
void Callouts(Steerer& st);

// ---- FCU after a restore ----
void FcuLightsRefresh(Steerer& st);

// ---- helpers ----
// Posts message n (queue mode 2, redraw 1) on MCDU 1 and, when bound, MCDU 2.
void PostMessage(Steerer& st, int32_t lColour, int32_t lNumber, const char* szText);
void RemoveMessage(Steerer& st, int32_t lNumber, const char* szText);
void MajPerf(Steerer& st);
void MajCurPage(Steerer& st, int32_t lPage);
// Seconds from `then` to `now`, both lSecOfDay: across UTC midnight too.
int32_t ElapsedSecOfDay(int32_t lNow, int32_t lThen);
// The engage-autopilot prompt's clock: the host's millisecond tick in
// tenths of a second (it wraps with the tick).
int32_t PromptClock();
// A new code sets its box byte and time word; the same code changes nothing.
void SetMode(const Steerer& st, uint8_t& cCode, uint8_t& cBox, int32_t& lTime, uint8_t cNew);
// A box byte returns to 0 once more than 10 s have passed since its time word.
void AgeBox(const Steerer& st, uint8_t& cBox, int32_t lTime);
// Degree trigonometry.
double SinDeg(double deg);
double CosDeg(double deg);
double TanDeg(double deg);
double AtanDeg(double x);
double Atan2Deg(double y, double x);
// printf into a member of N bytes, cut to fit and always terminated.
void FormatLong(char* field, size_t size, const char* format, int32_t value);
void FormatDouble(char* field, size_t size, const char* format, double value);
template <size_t N>
void FormatTo(char (&field)[N], const char* format, double value) {
  FormatDouble(field, N, format, value);
}

// ---- A320 routines ----
// Service slot 21: distance and bearing from the aircraft to element
// `lIndex` of the primary plan into dDistToGo and dGuidCourse; an index
// outside the plan writes a debug line and changes nothing.
void DirToCourseDist(Steerer& st, int32_t lIndex);
// The step of PLANNER's A320 plan that the cruise level reached is cleared.
void PurgeStep320(Steerer& st);
// An FCU altitude above the cruise level (or a level change in cruise)
// becomes the new cruise level, at most FL 390.
void NewCrzAlt320(Steerer& st);
// At go-around: the go-around altitudes above the FCU altitude come down to it.
void GaAltCheck320(Steerer& st);
// The autopilots drop in final approach (DIR TO).
void ApOffFinal320(Steerer& st);

// ---- state file 16 ----
inline constexpr double kStateVersion = steerer_traits::kStateVersion;
inline constexpr int32_t kStateSize = steerer_traits::kStateSize;  // bytes of a file of this version
// Init 1003: 0 (a file that cannot be written is reported by the host services).
int32_t SaveState(Steerer& st);
// Init 1004: reads into a copy and takes it only when the whole file is good;
// else the state stays and one events-board line tells why. Answers 0.
int32_t RestoreState(Steerer& st);
// The bytes a save writes; and a restore from bytes: empty when the copy was
// taken, else why it was refused (the state unchanged).
std::vector<uint8_t> StateBytes(const Steerer& st);
std::string RestoreFromBytes(Steerer& st, const uint8_t* bytes, size_t size);

}  // namespace steerer
