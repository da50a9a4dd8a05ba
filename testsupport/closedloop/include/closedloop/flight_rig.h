// The whole system in the in-process test host for a flight: DATABASE.so on
// the sample navigation database, PLANNER, STEERER, MODELAV and COMPUTE in
// process, the FCU, MANETTES, PFD, RADIONAV and IHM stand-in libraries,
// MCDU.so and MCDU2.so on their headless drivers and ND.so on its capturing
// ones, both sides; 0.1 s cycles on the scripted clock. The pilot does the
// preflight through MCDU 1's keys, reading its screen, as a crew would, and
// flies through the stand-ins' records. The pilot of the whole flight (take-off
// to landing, a hold at XWA03 left after two laps) flies it in the flight test
// and in the closed-loop benchmark.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "closedloop/envelope.h"
#include "mcduv/control.h"
#include "navdb/navdb.h"
#include "ndcap/capture.h"
#include "px/clock.h"
#include "pxtest/test_host.h"
#include "records/database.h"
#include "records/fcu.h"
#include "records/manettes.h"
#include "records/mcdu.h"
#include "records/modelav.h"
#include "records/planner.h"
#include "records/radionav.h"
#include "records/steerer.h"

namespace closedloop {

class FlightRig {
 public:
  // Started and bound; the clock resumes at `resume` when given. With
  // `windows` the MCDUs run on their window drivers and the FCU, MANETTES
  // and PFD stand-ins open their windows (offscreen in tests): the keys go
  // in as the keyboard's key events, and the pilot may work the windows.
  // With `navDb`, DATABASE opens that database folder (which must hold the
  // sample's rows for the pilot's flight) instead of the sample written
  // into the rig's folder. `ini` is added to the trainer's FMGS.INI before
  // the start (sections as the setup tool writes them).
  explicit FlightRig(const px::ManualClock* resume = nullptr, bool windows = false,
                     const std::string& navDb = {}, const std::string& ini = {});
  ~FlightRig();
  FlightRig(const FlightRig&) = delete;
  FlightRig& operator=(const FlightRig&) = delete;

  int32_t Ready() const { return ready_; }
  pxtest::TestHost& Host() { return *host_; }
  const pxtest::TempDir& Dir() const { return dir_; }
  // One host cycle (a benchmark times them with the host's cycle timer),
  // then the envelope checked.
  void Cycle();
  // The host's restore of a saved set; what the rig remembers of the
  // trainee's controls then starts from the restored records (a lamp the
  // save held lit is no push-button pressed).
  int32_t Restore(const std::string& folder, const std::string& name);
  Envelope& Monitor() { return envelope_; }
  // What the envelope monitor reads of the records now.
  Envelope::Sample EnvelopeSample();

  SPlanner& Planner();
  SDatabase& Database();
  SSteerer& Steerer();
  SModelAv& ModelAv();
  SFcu& Fcu();
  SManettes& Manettes();
  SRadioNav& RadioNav();
  SMcdu& Mcdu(int32_t side);
  mcduv::Control& Screen(int32_t side) { return *screen_[side == 1 ? 1 : 0]; }
  // The last frame ND handed to a side's display driver, and how many it
  // handed (with windows: how many the window showed).
  const SNdDisplay& NdFrame(int32_t side);
  int32_t NdFrames(int32_t side);
  // False: the headless drivers keep no copy of the frames (NdFrame may not
  // be read then); a long flight that never reads them runs faster.
  void KeepNdFrames(bool keep);

  // A key script on MCDU `side` (the headless driver's script form: "<INIT>",
  // "<1R>", lower-case letters and digits typed): the host cycled until the
  // driver handed every key to the MCDU, then `idle` cycles more for the MCDU
  // and PLANNER to act. False when a key is unknown or never taken.
  bool Keys(int32_t side, const std::string& script, int32_t idle = 2);
  // Text typed on the scratchpad (capitals as letter keys).
  bool Type(int32_t side, const std::string& text);
  // Line n (1..14) of MCDU `side`: its 24 characters.
  std::string Line(int32_t side, int32_t n) { return Screen(side).Line(n); }
  // The whole screen of MCDU `side`, a line each (for failure notes).
  std::string Lines(int32_t side);
  bool Windows() const { return windows_; }
  // A window driver's window (a QWidget) by its control entry ("FcuVWindow",
  // "ManetVWindow", "PfdWinWindow"), null without windows.
  void* PanelWindow(const char* proc);

 private:
  pxtest::TempDir dir_;
  std::unique_ptr<pxtest::TestHost> host_;
  std::unique_ptr<mcduv::Control> screen_[2];
  std::unique_ptr<ndcap::Capture> ndCapture_[2];
  void* panelLib_[3] = {};
  void* ndWinLib_[2] = {};
  bool windows_ = false;
  int32_t ready_ = -1;
  Envelope envelope_;
  double timeS_ = 0;
  // What the trainee works (the FCU's selections, push-buttons and event,
  // the levers), as the last cycle left it; keys given to an MCDU meanwhile.
  struct Controls {
    double sel[7] = {};
    int32_t pb[FCU_PB_COUNT] = {}, event = 0, levers[2] = {}, flaps = 0, spdBrk = 0, athrOff[2] = {}, gear = 0;
    int32_t hdgTrk = 0;  // the HDG-V/S / TRK-FPA switch
    bool operator==(const Controls&) const = default;
  };
  Controls TheControls();
  Controls controls_;
  bool keyed_ = false;
  // The autopilot's messages counted on the events board, read only for a
  // while after an autopilot push-button was pressed.
  int32_t AutopilotMessages();
  int32_t apMessages_ = 0;
  double apWatchUntilS_ = -1;
};

// mode and every 30 s of flight, and the lines a test adds.
class FlightLog {
 public:
  // After the cycle `cycle` (0.1 s each) of `rig`.
  void Note(FlightRig& rig, int32_t cycle) {
    const SSteerer& st = rig.Steerer();
    const SModelAv& av = rig.ModelAv();
    const FPLN& pl = rig.Planner().PrimaryFPLN;
    if (cycle % 300 != 0 && st.lPhase == phase_ && st.cVertMode == vert_ && st.cLatMode == lat_) return;
    phase_ = st.lPhase, vert_ = st.cVertMode, lat_ = st.cLatMode;
    char line[384];
    std::snprintf(line, sizeof line,
                  "%6.1f s phase %d vert %d/%d lat %d/%d alt %.0f (fcu %.0f armed %d) vs %.0f cas %.0f tgt %.0f vls %.0f vmax %.0f "
                  "hdg %.0f flaps %d state %d gs %.2f dest %.1f from %.8s to %.8s hold %d\n",
                  cycle / 10.0, st.lPhase, st.cVertMode, st.cVertArmed, st.cLatMode, st.cLatArmed, av.dAltitude,
                  rig.Fcu().dSelAlt, st.cAltArmed, av.dVertSpd, av.dCas, st.dSpdTarget, av.dVls, av.dVmax, av.dHeading, rig.Manettes().lFlapsLever,
                  av.lAcState, rig.RadioNav().dGsDev, pl.dDistDest, pl.lNbL > 0 ? pl.L[0]->szIdent : "",
                  pl.lNbL > 1 ? pl.L[1]->szIdent : "", st.lHoldActive);
    text_ += line;
  }
  void Add(const std::string& line) { text_ += line; }
  void Clear() { *this = FlightLog(); }
  const std::string& Text() const { return text_; }

 private:
  int32_t phase_ = -1, vert_ = -1, lat_ = -1;
  std::string text_;
};

// The FROM of the primary plan begins with `ident`.
inline bool From(FlightRig& rig, const char* ident) {
  const FPLN& p = rig.Planner().PrimaryFPLN;
  return p.lNbL > 0 && std::strncmp(p.L[0]->szIdent, ident, std::strlen(ident)) == 0;
}

// The pilot of the flight from XAOR 09L to the ILS 36 at XADS: the preflight
// on MCDU 1's keys, then, each cycle, the FCU and
// MANETTES by what the aircraft and the FMA show. Plain data, so that a
// restored flight resumes with the pilot's memory of what was done.
struct Pilot {
  static constexpr int32_t kCrzFl = 120;
  static constexpr int32_t kApEngAltFt = 1000;
  static constexpr double kApprAltFt = 3000.0;  // the I36 at its first fix, XTM01
  // a (T/D) no longer ahead (a DIR TO or a hold left it behind) within this
  // distance of the destination for 10 s: the descent is due at once
  static constexpr double kNoTdDescentNm = 60.0;
  static constexpr int32_t kNoTdCycles = 100;
  static constexpr double kSelDescentFtMin = -2000.0;
  static constexpr int kLapsBeforeExit = 2;
  static constexpr int32_t kCallout2000 = 2, kCallout5 = 14;  // host record callout slots

  // The pilot of the A320 sample flight (closedloop_a320_flight_test, its
  // benchmark and ND gallery): FL100 without a hold, the step climb to
  // FL120 at XWA01, APPR within 25 NM (past the (DECEL) point, 30 NM out).
  static Pilot A320Sample();
  static constexpr int32_t kA320CrzFl = 100, kA320StepFt = 12000;

  // On MCDU 1: INIT A (FROM/TO, ALIGN IRS, the cruise level), F-PLN's
  // lateral revisions (runway 09L with XSID1 at the origin, the ILS 36 with
  // XSTR1 at the destination, the discontinuities they leave cleared), INIT
  // B's weights and PERF TAKE OFF (the A320 pilot: the company route
  // XAODS01 inserted, runway 09L from DEPARTURES, the A320's weights and
  // speeds): "" when all went in, else what did not
  // (with the screen it showed).
  std::string Preflight(FlightRig& rig);
  // LAT REV at XWA03 on MCDU 1's F-PLN, HOLD, INSERT; "" or what failed.
  // The hold as the database computes it (left, inbound 180), or with the
  // inbound course and the turn ('L' / 'R') below, typed on the HOLD page.
  std::string HoldAtXwa03(FlightRig& rig);
  int32_t holdInbound = -1;
  char holdTurn = 0;
  // Engines running, flaps 1, FCU altitude at the cruise level (at the
  // predicted top of climb, rounded up to 1000 ft, when the route is too
  // short to reach it), the height callouts from 2000 ft down. Where the
  // aircraft stands is the trainer's: MODELAV puts it on the departure
  // runway the preparation chose.
  void LineUp(FlightRig& rig);
  // The pilot's actions of one cycle.
  void Act(FlightRig& rig);
  // After a cycle: passages over the hold fix counted; true in the cycle the
  // immediate exit was asked (its result in exitResult).
  bool CountHold(FlightRig& rig);
  // One cycle: act, run, count; true as CountHold.
  bool Step(FlightRig& rig) {
    Act(rig);
    rig.Cycle();
    return CountHold(rig);
  }

  // The A320 step climb: VERT REV at the waypoint `stepAt` on MCDU 1's
  // F-PLN, STEP PRED, the step altitude on 1L, INSERT*; "" when all went
  // in, else what did not (with the screen it showed).
  std::string StepClimb(FlightRig& rig);
  // Asked by Act 10 s into the cruise when `stepAt` names a waypoint; at
  // the step point "(S/C)" (within 0.3 NM of it) the FCU altitude set to
  // the step altitude and pushed.
  const char* stepAt = nullptr;
  int32_t stepAltFt = 0;
  int stepState = 0;  // 0 not asked, 1 inserted, 2 pushed at the point, -1 refused
  std::string stepFailed;
  double stepLat = 0, stepLong = 0;  // the "(S/C)" point the plan showed
  int cruiseCycles = 0;

  int32_t crzFl = kCrzFl;  // the cruise level INIT A takes and the FCU is set to
  bool descend = false;   // the approach altitude pushed once the hold is left
  // A flight without a hold: the approach altitude pushed once the top of
  // descent is behind (the TO point "(T/D)" replaced by the next one, as
  // DECELERATE shows), or 30 NM out without one.
  bool noHold = false;
  bool tdWasTo = false;
  int32_t noTdCycles = 0;  // cycles in a row with no (T/D) ahead near the destination
  double apprArmNm = 30.0;  // the approach push-button pressed this close to the destination
  // the threshold of the runway the pilot pressed APPR for (NaN: none)
  double apprArmedLat = std::nan(""), apprArmedLng = std::nan("");
  bool approach = false;  // the approach push-button and flaps by speed
  int flapsSettle = 0;    // cycles the speed has been at the present flaps' target
  int fixPassages = 0, prevHoldPhase = 0;
  bool exitAsked = false;
  bool selDescent = false;  // a selected descent begun from the climb phase
  // The A330/A340 pilot too descends at (T/D) with the hold ahead, as the
  // predictions fly it (the A320 pilot always does).
  bool descendAtTd = false;
  int32_t exitResult = 0;
  // The gear lever as the pilot last moved it: raised climbing away above
  // kGearUpFt, lowered on the approach (the flaps 2, or below kGearDownFt).
  // Checked down once more below kGearCheckFt.
  static constexpr int32_t kGearNotMoved = 0, kGearRaised = 1, kGearLowered = 2, kGearChecked = 3;
  static constexpr double kGearUpFt = 50.0, kGearDownFt = 2000.0, kGearCheckFt = 1000.0;
  int32_t gear = kGearNotMoved;
  // One engine giving thrust on the approach (the other's master off or its
  // lever alone at IDLE): the live engine's lever to MCT while the speed is
  // under its target (back to CLB with both engines giving thrust again, or
  // kMctBackKt over the target where the A/THR is not active at MCT), the
  // speedbrake in while the speed is kMctUnderKt under its target, the
  // gear held up above kGearDownFt, and the landing in CONF 3: CONF3 on
  // PERF APPR (4R) on MCDU 1's keys, the flaps no further than 3 from then
  // on (while one engine alone gives thrust if the entry was refused).
  // With the flaps FULL on one engine, in a go-around or above
  // kOneEngineFullFt on the approach, the flaps one step up to 3 (and in a
  // go-around the gear up however it was put down).
  static constexpr double kMctUnderKt = 2.0, kMctBackKt = 3.0, kOneEngineFullFt = 1000.0;
  // On one engine, the approach flaps by speed only within kApprFlapsNm of
  // the destination runway; beyond it the flaps in a step at a time, each
  // once the speed is kOneEngineFlapsInKt over the next lever's VLS; in the
  // climb, cruise, descent, approach or go-around (the trainee's own too)
  // the live lever to MCT while the speed lags, and an FCU altitude above
  // the engine-out ceiling (by the weight) brought down to it. Too slow
  // far out to take the flaps (2 or more) in, the speed lagging: the FCU
  // altitude kOneEngineDownFt down and pulled (height traded for speed;
  // kept above the approach altitude by as much again).
  static constexpr double kApprFlapsNm = 40.0, kOneEngineFlapsInKt = 10.0, kOneEngineDownFt = 2000.0;
  int32_t mctLever = -1;  // the lever the pilot put at MCT (-1 none)
  int conf3 = 0;          // 0 not entered, 1 CONF3 on PERF APPR, -1 refused
  std::string LandingConf3(FlightRig& rig);
  // What the pilot did on one engine, a line each, for a log to take.
  std::string said;

  // Radar vectors the pilot gives itself to the destination runway's ILS
  // (whatever the plan has become: the random trainee's routine once it has
  // the controls back). Within kVectorNm of the runway's threshold and off
  // the localizer: the approach altitude pulled, HDG set on the knob to a
  // base point kBaseSideNm beside the final, kGateNm out (farther the more
  // height is left to lose), then 30 degrees onto the final course with
  // APPR pressed; within kMissedNm of the threshold without the localizer,
  // out to the base point again.
  bool vectors = false;
  int32_t vectorLeg = 0;  // 0 to the base point, 1 the intercept
  double vectorExtraNm = 0;  // the base point this much farther out (height to lose)
  bool vectorsBegun = false;     // within kVectorNm once, not yet kVectorMarginNm beyond it
  bool vectorsAnyRange = false;  // the vectors flown from any distance (nothing left to navigate to)
  int32_t vectorWait = 0;    // cycles before the next vertical selection is read again
  // Approaches the vectors brought within kMissedNm of the threshold
  // without landing (the glide slope passed before the localizer was met):
  // each moves the next base point kMissStepNm farther out.
  int32_t vectorMisses = 0;
  bool vectorMissCounted = false;
  static constexpr double kMissStepNm = 5.0;
  static constexpr double kVectorMarginNm = 15.0;
  static constexpr double kVectorNm = 30.0, kGateNm = 15.0, kBaseSideNm = 3.0, kMissedNm = 4.0;
  static constexpr int32_t kVectorWaitCycles = 100;
  // The threshold of the destination runway (the plan's), its true course;
  // false when the plan holds none.
  static bool DestRunway(FlightRig& rig, double& lat, double& lng, double& course);
  // Whether the vectors fly now (within kVectorNm of the threshold, not on
  // the localizer or glide slope).
  bool Vectoring(FlightRig& rig);
  void Vector(FlightRig& rig);
};

}  // namespace closedloop
