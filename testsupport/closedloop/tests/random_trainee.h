// The random trainee: from a seed, the sample flight of the edition flown by
// the paths' routine (the rig's pilot: levers, AP1, the descent, APPR, the
// flaps by the speed) while a trainee does, at random moments, what the
// windows let a trainee do: the FCU's knobs and push-buttons (the events and
// selections written as the rig writes them), the levers, flaps, gear and
// speedbrake, and DIR TO, holds, IMM EXIT, ACTIVATE APPR PHASE, ENABLE
// ALTN, RAD NAV, PERF, PROG's CRZ FL, VERT REV constraints, NEW DEST and SEC
// F-PLN on MCDU 1's keys, a go-around, a save and restore into fresh modules.
// The envelope monitor runs every cycle. A seed that fails is flown again
// with fewer of its actions (delta debugging over the action list, each
// replay the seed and the kept actions' indices) down to the fewest that
// still fail the same way, and both lists are printed.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "closedloop/flight_rig.h"
#include "pxtest/test_host.h"
#include "records/planner_traits.h"
#include "records/steerer_traits.h"

namespace trainee {

using closedloop::FlightRig;
using closedloop::Pilot;

#ifdef FMGS_EDITION_A320
constexpr bool kA320 = true;
constexpr const char* kEdition = "a320";
#else
constexpr bool kA320 = false;
constexpr const char* kEdition = "a330";
#endif
constexpr int32_t kMcdu1 = 0;
constexpr int32_t kCyclesPerS = 10;
constexpr int32_t kLateS = 120;  // an action not allowed this long after its moment is dropped

// How a seed's flight is drawn and how long it is flown.
struct Options {
  int32_t actions = 8;      // actions drawn
  int32_t startS = 60;      // the random period: from this second of the flight (the take-off roll is 0)
  int32_t periodS = 300;    // for this long
  int32_t settleS = 60;     // flown on this long after the period (0: on to the landing)
  int32_t maxMinutes = 100; // no flight flown longer
  // the first rows of the action table drawn from (0: all): the seeds kept
  // before the table grew draw from the rows they were drawn from then
  int32_t kinds = 0;
};
// The rows the table had before the actions from ALT FAR on were added,
// before CLR of a waypoint, before the FMGS pages (RAD NAV on), and with
// them (up to SEC F-PLN).
constexpr int32_t kFirstKinds = 28, kSecondKinds = 36, kThirdKinds = 37, kFourthKinds = 43;
// The rows a seed draws from when its options name none (kinds 0): those up
// to SEC F-PLN. The rows after them (the FCU altitude turned behind the
// aircraft) are drawn only when asked (PXT_TRAINEE_KINDS=44), so that every
// seed and replay drawn before stays the flight it was; make test flies
// them in its chosen situations (RandomTraineeSituation).
constexpr int32_t kDrawnKinds = kFourthKinds, kFifthKinds = 44;
// With the heading flown wild of the destination's localizer (LOC or APPR
// armed more than 90 degrees off its course): PXT_TRAINEE_KINDS=45.
constexpr int32_t kSixthKinds = 45;
// Its moment comes near the approach only in the last minutes of a whole
// flight's trainee: drawn from kSixthKinds rows on, it counts as this many
// rows more. Nine flights in ten draw it, but the moment, not the draw,
// bounds how many fly it: in 120 whole flights an edition the wild heading
// was flown in 24 (A320) and 34 (A330/A340), and the beam met on a track
// beyond a square in 7 and 13, most headings cut short by the controls
// handed back (LOC and APPR pressed off, the routine's vectors); flights
// of kinds 0 meet it as often (8 and 12 of 120, on the routine's vectors
// and the trainee's own headings). The chosen situations fly it each time.
constexpr int32_t kWildExtraDraws = 5;
// Seeds drawn with no rows named (kinds 0) have the routine fly the
// trainee's hold to its laps: while the hold waits for its drawn exit, the
// routine presses no APPR and gives no vectors (taken on the way to a hold
// at a fix on the localizer's line, or vectored off it, most holds were
// left before a lap). The seeds kept from the whole table before replay
// with this many rows named, as they were flown.
constexpr int32_t kHoldLapsFrom = 0;
// A seed kept as a sweep draws it now (the hold flown to its laps, the
// A320's go-around out of an expedited descent): kinds 0 as flown.
constexpr int32_t kAsDrawn = -1;
inline int32_t Frozen(int32_t kinds) {
  return kinds == kHoldLapsFrom ? kFourthKinds : kinds == kAsDrawn ? kHoldLapsFrom : kinds;
}
// A short flight for make test: eight actions in the first six minutes
// (the climb and the cruise's first minutes), a minute more, no landing.
inline Options Short() { return Options{}; }
// The whole flight: 20 actions over 20 minutes from its first, the
// controls then handed back to the routine, on to the landing.
inline Options Whole() { return Options{20, 60, 20 * 60, 0, 150}; }
// A whole seed kept from the whole table, flown as it was drawn then.
inline Options FrozenWhole() {
  Options o = Whole();
  o.kinds = kFourthKinds;
  return o;
}

class Flight;
// One action drawn from the seed: its moment, its kind (a row of the table)
// and the number its row turns into what is done (a detent, a notch, a turn).
struct Planned {
  int32_t dueCycle = 0;
  int32_t kind = 0;
  uint32_t param = 0;
  // a chosen flight's action (the rig's own tests): from its moment on,
  // done once this holds too, waiting for it however long
  std::function<bool(Flight&)> ready;
};

// What a flight did: the actions done (index in the drawn list and what was
// done), the first failure ("" none) and its signature (the failure with
// its numbers taken out, to tell the same failure on a replay).
struct Outcome {
  std::vector<int32_t> done;
  // the drawn actions reached by the end (done, or dropped as not allowed:
  // one waiting to be allowed holds back those after it, so a replay
  // without it flies the others at other moments)
  int32_t reached = 0;
  std::vector<std::string> doneText;
  std::string failure, signature, log;
  bool landed = false;
  int32_t cycles = 0;
};

// An ident as shown, its control characters as "?".
inline std::string Printable(const char* ident) {
  std::string s;
  for (const char* c = ident; *c; ++c) s += std::isprint(static_cast<unsigned char>(*c)) ? *c : '?';
  const size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}
inline std::string Trim(const std::string& s) {
  const size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}
// The failure's words without its numbers, times and signs.
inline std::string Signature(const std::string& failure) {
  std::string out;
  const std::string first = failure.substr(0, failure.find('\n'));
  for (char c : first)
    if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '+') out += c;
  return out;
}

// The kinds PXT_TRAINEE_LEAVE_OUT names (commas between), never done: the
// draws stay those of the seed, so that a fault already known can be left
// aside to see what else a seed meets.
inline bool LeftOut(const char* kind) {
  const char* v = std::getenv("PXT_TRAINEE_LEAVE_OUT");
  if (!v || !*v) return false;
  const std::string list = "," + std::string(v) + ",";
  return list.find("," + std::string(kind) + ",") != std::string::npos;
}

// A row of the action table: its name, when it is allowed (as words, and
// the test), what it does (as words, and the doing: "" or what went wrong
// is left in Flight::failure_; the text returned says what was done).
struct ActionKind {
  const char* name;
  const char* when;
  const char* what;
  bool (*allowed)(Flight&);
  std::string (*act)(Flight&, uint32_t);
};
const std::vector<ActionKind>& Table();

#ifdef FMGS_EDITION_A320
constexpr const char* kLaterElements = "<Y>";  // the A320's slew key toward the plan's end
#else
constexpr const char* kLaterElements = "<K14>";
#endif
class Flight {
 public:
  Flight(uint32_t seed, const Options& o) : seed_(seed), opt_(o), holdLaps_(o.kinds == kHoldLapsFrom) { Draw(); }
  // A chosen flight: these actions (by their moments) instead of drawn ones.
  Flight(std::vector<Planned> chosen, const Options& o) : seed_(0), opt_(o), plan_(std::move(chosen)) {}
  const std::vector<Planned>& Plan() const { return plan_; }

  // The flight with the drawn actions whose indices `keep` marks (all when
  // empty). The modules in process are one set: a rig is ended before the
  // next one starts, and each flight's rig once it has flown.
  Outcome Fly(const std::vector<bool>& keep = {});

  // --- what the action table's rows use ---
  FlightRig& Rig() { return *rig_; }
  SFcu& Fcu() { return rig_->Fcu(); }
  SManettes& Man() { return rig_->Manettes(); }
  const SSteerer& St() { return rig_->Steerer(); }
  const SModelAv& Av() { return rig_->ModelAv(); }
  const FPLN& Pl() { return rig_->Planner().PrimaryFPLN; }
  Pilot& RoutinePilot() { return pilot_; }
  bool Airborne() { return Av().lAcState == MODELAV_STATE_AIRBORNE; }
  static constexpr double kGroundEyeFt = 1000.0;  // the eye on the ground judges below this height
  static constexpr double kSkimFt = 200.0, kSkimClimbFtMin = 300.0;  // held this low and flat, taken up
  static constexpr int32_t kSkimS = 10;
  bool Landed() { return touchdown_ && !Airborne(); }
  int32_t Phase() { return St().lPhase; }
  std::string Pad() { return Trim(rig_->Line(side_, 14).substr(0, 22)); }
  bool Keys(const std::string& k);
  bool Type(const std::string& t);
  // The MCDU the trainee's keys go to (0: MCDU 1, 1: MCDU 2).
  void UseMcdu(int32_t side) { side_ = side; }
  int32_t McduSide() const { return side_; }
  void ClearPad();
  // The left (or right) key of the row whose line (or label line above it) holds `text`.
  std::string RowKey(const std::string& text, bool label, char side);
  // The element of the plan ahead (1..) named `ident`, -1 none.
  int32_t Ahead(const char* ident);
  bool HoldInPlan();
  // A hold on the way to the destination: not the missed approach's (route
  // parts past the arrival's), which every plan with the ILS 36 holds.
  static constexpr int32_t kLastArrivalRte = 6;
  bool HoldBeforeDestination();
  // What a trainee puts back some seconds after an action (a lever, a
  // button, the flaps): done by Routine() at its moment.
  void Later(uint32_t param, std::function<void(Flight&)> undo);
  void LaterS(int32_t seconds, std::function<void(Flight&)> undo) { LaterCycles(seconds * kCyclesPerS, std::move(undo)); }
  void LaterCycles(int32_t cycles, std::function<void(Flight&)> undo);
  // The trainee's hold, flown on as drawn after the controls are handed
  // back (its laps, its exit): looked at `seconds` on, the routine leaving
  // the hold alone until `pendingS` from the first look (a watch looking
  // again keeps that moment: moved on at each look, the routine never took
  // a hold that never gave its laps back, and the flight never landed).
  void HoldLaterS(int32_t seconds, int32_t pendingS, std::function<void(Flight&)> look);
  void HoldDone() { holdPendingN_ = -1; }
  // A line of the trainee's in the flight's log.
  void Said(const std::string& what);
  int32_t spdTurns = 0;  // the trainee's turns of the SPD knob so far
  bool wildWaiting = false;  // a heading to fly wild of the localizer waits for the approach
  int32_t wildTurns = 0;     // the wild headings set so far
  // A trainee's action after which the routine cannot land: said in the log
  // at the end of a whole flight that did not land.
  void NoLanding(const std::string& why);
  // A line of the flight's log at this moment: what the trainee did later
  // than its action's moment.
  void Say(const std::string& what);
  // The approach push-buttons the trainee's until the controls are handed
  // back: the routine presses APPR no more near the runway (it would arm it
  // again on the beam the moment a pull had disarmed it).
  void TakeApproachButtons();
  // A go-around begun by the trainee (TOGA in the approach phase).
  void GoAround();
  // The first failure, with the moment of the flight (the envelope's own
  // clock starts again with a restore).
  void Fail(const std::string& what);
  // A DIR TO on MCDU 1: DIR, the ident on 1L, the DUPLICATE NAMES line
  // `pick` picks (when the name is held more than once), the A330/A340's
  // second page, INSERT. What was done; a direct neither made nor refused
  // with a message fails.
  // With `near` (a position, minutes of arc), the DUPLICATE NAMES line whose
  // whole degrees are the position's is picked instead.
  std::string DirTo(const std::string& ident, uint32_t pick, const double* near = nullptr);
  // The plan flown from the present position up to a discontinuity.
  bool FlownOnFromPpos();
  std::string Refused(const std::string& text);
  // PERF (the page of the phase), ACTIVATE APPR PHASE and CONFIRM.
  std::string ActivateApprPhase();
  // A plan flown to its end (no destination left): NEW DEST XADS, INSERT,
  // from LAT REV at the first row of F-PLN that offers it (the present
  // position offers none; a discontinuity or a waypoint after it does);
  // with none on the page, a DIR TO XTM01 (XADS's, on its final) first
  // gives one.
  std::string NewDest();
  // The destination's runway on ARRIVAL (LAT REV at the destination, the
  // last row of F-PLN): the first ILS approach listed, else the first
  // runway, INSERT.
  std::string ArrivalRunway();
  // IMM on the right of the hold's row of F-PLN.
  std::string ImmExit();
  // RESUME HOLD on the right of the hold's row of F-PLN, after IMM EXIT.
  std::string ResumeHold();
  // A save into a folder and the set restored into fresh modules on the
  // resumed clock (the routine and the trainee remembering what they did).
  std::string SaveRestore();

 private:
  Outcome FlyRig(const std::vector<bool>& keep);

  struct Undo {
    int32_t at;
    std::function<void(Flight&)> fn;
    bool hold = false;  // the trainee's hold's, kept past the hand-back
  };

  void Draw();
  void Reset();
  void Listen();
  Outcome Failed(const std::string& f);

  // The drawn actions due now: the first one allowed is done (one a
  // cycle); one not allowed long after its moment is dropped.
  void Trainee();

  // What the trainee puts back, and the go-around flown on: the levers to
  // CLB at THR RED, HDG pushed (NAV) 30 s after TOGA.
  void Routine();

  // The trainee's hold waiting for its laps and drawn exit (a drawn seed's
  // of kinds 0): the routine's APPR push and vectors held back until the
  // hold is left, the aircraft kept on the plan to it.
  void HoldLapsFirst();

  // Both engines' masters off in flight (the trainee's actions on one
  // engine at a time overlapping): a flame-out of both, which a pilot
  // recovers at once, the trainee's period notwithstanding: both masters on.
  void Relight();

  // No running engine's lever over IDLE in flight and the speed under VLS
  // (the trainee's IDLE on both, which also disconnects the A/THR, or on
  // the live one with the other's master off, where the A/THR has no
  // thrust left to give): the pilot beside the trainee puts the levers to
  // CLB (FLX/MCT with an engine's master off) and the A/THR on before the
  // aircraft slows to its stall and sinks.
  void ThrustUp();
  static constexpr double kThrustUpLowFt = 100.0;  // (the flare's idle left alone)

  // The trainee's eye on the ground: below 1000 ft above it, sinking faster
  // than 50 ft/min with no glide slope or final mode flown. It judges first:
  // the FCU altitude above the aircraft in a mode that should have captured
  // it (anything but the trainee's own V/S or FPA, or no mode at all), or a
  // constraint of the plan above it that DES met and was to hold, fails
  // the flight. It rescues the trainee's own descents away from the FCU
  // altitude (a V/S turned away from it flies on to the ground; near an
  // alternate with no approach too; an open or expedited descent goes on
  // below an FCU altitude turned above the aircraft, which is behind it:
  // no capture is due), a sink on both levers the trainee put
  // at IDLE (the take-off's SRS cannot climb on idle thrust either) and an
  // FCU altitude the trainee set near the ground: the FCU altitude set
  // 3000 ft above the aircraft and
  // pulled, AP1 on, the levers to CLB; at most once in 30 s.
  void Ground();

  // The routine back at the controls of a whole flight, every 30 s: the
  // aircraft put in order (both engines, the autopilot, A/THR at the CLB
  // detent, the speedbrake in, the flaps in by F and S and the gear up
  // outside the approach); a hold left (IMM EXIT); a go-around left to
  // itself, the approach phase activated again; in the approach phase a
  // V/S or FPA climbing away over the FCU altitude, the descent to it
  // pulled; off the plan's path on a
  // heading (NAV only armed, the leg never met) or a discontinuity as the
  // TO, a DIR TO the plan's first named waypoint ahead (from afar with
  // nothing named left: the vectors); level below the approach altitude away from the
  // approach, the approach altitude set and pulled. Near the destination
  // the pilot's vectors fly it onto the ILS (Pilot::vectors), and the
  // approach phase is activated.
  void TakeBack();
  // (a V/S or FPA climbing faster than this this far above the FCU
  // altitude: flying away from it, the routine pulls the descent)
  static constexpr double kClimbAwayFtMin = 300.0, kClimbAwayAboveFt = 1000.0;

  // The destination without a runway (the alternate enabled): its ARRIVAL,
  // as soon as the routine sees it (every 30 s, the trainee's period too);
  // a plan flown past its end: NEW DEST from LAT REV where F-PLN offers it
  // (not at the present position), else after a DIR TO (none offered
  // after it: no ILS is tuned, no landing).
  void DestinationRunway();

  // At the end of the random period of a whole flight: the controls handed
  // back to the routine (both engines, AP1, the flight director, A/THR, the
  // levers at CLB, the speedbrake in, HDG-V/S, EXPED or LEVEL OFF off, LOC
  // and APPR off away from the final; the FCU altitude brought within the
  // approach altitude and the cruise level; SPD and HDG pushed, ALT
  // pushed on NAV, pulled on a heading, over three cycles); the pilot's
  // vectors from then on.
  void HandsBack();

  // A hold active (its speed, its guidance) for a minute with none in the
  // plan before the destination: a hold taken for active that is not flown.
  static constexpr int32_t kHoldAloneS = 60;
  void HoldActiveAlone();

  // On the final once the routine has the controls: too fast, the
  // speedbrake out and the gear down above 1500 ft (the speedbrake in again
  // near the speed); between 1500 and 1000 ft still 40 kt fast, a go-around
  // (above the height where the eye on the ground judges a sink). In the
  // trainee's period the pilot beside the trainee lets no approach land 40
  // kt fast either, nor out of the landing flaps below 1000 ft: on the
  // glide slope or the final, down to the flare, a go-around.
  void Stabilized();
  void GoAroundUnstable(double ra, double fast);
  // The speed window turned to kt, SPD/MACH pressed first when it shows a
  // Mach: a speed set beside a Mach window is not flown (the A/THR aimed at
  // the Mach left there, 0 kt when none was ever selected).
  void SelectKt(double kt);
  static constexpr double kStableFt = 1500.0, kStableLowFt = 1000.0, kTooFastKt = 20.0, kUnstableKt = 40.0;
  static constexpr double kConfigBandFt = 100.0;
  static constexpr int32_t kLandingFlaps = 3;  // flaps 3 or FULL
  static constexpr int32_t kFullSpeedbrake = 4;

  // The aircraft put in order by the routine: both engines running, the
  // speedbrake in, an autopilot and A/THR engaged (the levers at CLB out of
  // a go-around), the flaps in one step at a time by F and S and the gear
  // up outside the approach phase (the gear lowered again on the approach).
  void InOrder();
  // The destination runway's threshold within `nm`.
  bool NearDestRunway(double nm);
  static constexpr double kApprPhaseNm = 20.0;  // the approach phase activated this near the runway
  static constexpr double kFarApproachNm = 40.0, kFarApproachKt = 250.0;

  // After each cycle: the TO waypoint has an ident (a DIR TO or a refusal
  // never leaves a blank TO), for more than a second.
  void Check();

  // The flight's planned time from the lift-off: the destination's
  // predicted time less the FROM's (minutes), 0 when the plan has none.
  double PlannedMinutes();
  // Go-arounds and the approaches flown again after them, counted for the
  // log and a sweep's line.
  void Approaches();
  // "That flight took far too long": landed more than kLongMin after its
  // planned time, with neither a route the trainee changed (a diversion, a
  // new destination or route) before the flight should have landed, nor
  // the time holds and go-arounds took (LostMinutes) explaining it.
  void TookTooLong();
  // The action of the trainee's, done before cycle `before`, that changed
  // the route the flight flies, the longest first ("" none).
  std::string Lengthening(int32_t before) const;
  // "An hour level with nothing done": the routine flying level (within
  // kLevelBandFt) for more than kLevelMin with the controls back from the
  // trainee (whose actions are behind a level flown in the period), the
  // time a hold or a go-around took not counted (LostTime), with no route
  // the trainee changed before it.
  void LevelTooLong();
  // The time a hold and a go-around took: the cycles flown with a hold
  // active until IMM EXIT was pressed and a lap after it, and the first
  // go-around's.
  void LostTime();
  // The minutes the holds and go-arounds explain: the hold's (above), and
  // from the first go-around to now, kGoAroundMin a go-around at most.
  double LostMinutes() const;
  // (a lap at most to leave a hold; a go-around's circuit back to the
  // runway at most)
  static constexpr double kHoldLeftMin = 8.0, kGoAroundMin = 30.0;
  static constexpr double kLongMin = 60.0, kLevelMin = 60.0, kLevelBandFt = 300.0;
  // What changes the route flown, and so may lengthen a flight by any time
  // (by what takes a flight longest first: its destination, its route).
  // A heading, a level, the aircraft slowed or the configuration changed
  // while the trainee has the controls cost minutes, never an hour; a hold
  // and a go-around cost the time they are measured to take.
  static constexpr const char* kLengthening[] = {"enable_altn", "new_dest",     "sec_fpln",
                                                 "dir_to",      "dir_to_mcdu2", "clr_waypoint"};
  // Of those, a DIR TO or a waypoint cleared lengthens the flight only
  // where it made the way to the destination longer: the plan's distance
  // kRouteLookS after it, with the way from where it was done (its MCDU
  // keys fly on meanwhile) to the aircraft, more than
  // kRouteLongerNm over the distance before it (a distance not predicted,
  // as across a discontinuity, is taken as longer).
  static constexpr const char* kShortening[] = {"dir_to", "dir_to_mcdu2", "clr_waypoint"};
  static constexpr int32_t kRouteLookS = 10;
  static constexpr double kRouteLongerNm = 1.0;
  void RouteLonger();

 public:
  int32_t GoArounds() const { return goArounds_; }
  int32_t SecondApproaches() const { return secondApproaches_; }

 private:

  void Note();
  // The trainee's go-around out of an expedited descent (the A320's EXP
  // DES; seeds drawn with no rows named, kinds 0, as a sweep draws them):
  // the rows seldom bring TOGA and EXP DES together (TOGA is a go-around in
  // the approach phase, which the trainee's period seldom reaches, and
  // EXPED there is rarer still: 1 of 120 flights). One flight in
  // kExpDesGaOneIn means it, its moment and times drawn from a stream of
  // its own from the seed, so that the rows' draws, and every seed kept
  // before, stay as they were. From its moment in the trainee's period,
  // airborne above kExpDesGaAboveFt over the ground and out of a
  // go-around: the FCU altitude turned kExpDesGaRoomFt below the aircraft
  // (unless it is so already), EXPED pressed; EXP DES flown expS, ACTIVATE
  // APPR PHASE on PERF (unless in it), then togaS on both levers to TOGA
  // while EXP DES still flies (a go-around). EXP DES lost before (the
  // trainee's other actions, an altitude captured) begins it again, at
  // most kExpDesGaTries times.
  void ExpDesGoAround();
  static constexpr uint32_t kExpDesGaStream = 0x5eed6a11u;  // the stream's seed: the seed's, this xor'ed in
  static constexpr uint32_t kExpDesGaOneIn = 3;
  static constexpr double kExpDesGaAboveFt = 6000.0, kExpDesGaRoomFt = 5000.0, kExpDesGaLowestFt = 3000.0;
  static constexpr int32_t kExpDesGaTries = 3, kExpDesGaAnswerS = 5;
  struct ExpDesGa {
    bool meant = false;
    int32_t fromN = 0, expS = 0, togaS = 0;  // drawn
    int32_t stage = 0, atN = 0, tries = 0;   // flown
  } expGa_;
  // TOGA pushed with EXP DES engaged (by the trainee's rows or its
  // go-around out of it), counted for the log.
  void WatchTogaOutOfExpDes();
  int32_t togaExpDesN_ = 0, leverWas_ = 0;
  // The localizer met on a track more than a right angle off its course:
  // the cycles its capture stayed armed with the beam in its capture range
  // (waiting for a turn that meets it heading for the runway), and those
  // LOC* flew so.
  void WatchWildCapture();

 public:
  const std::string& Log() const { return log_.Text(); }
  // WatchWildCapture's seconds: armed in the capture range, and LOC*.
  double WildArmedS() const { return wildArmedN_ / 10.0; }
  double WildCaptureS() const { return wildCaptureN_ / 10.0; }

 private:
  uint32_t seed_;
  Options opt_;
  std::vector<Planned> plan_;
  std::vector<bool> keep_;
  std::unique_ptr<FlightRig> rig_;
  Pilot pilot_;
  Outcome out_;
  std::vector<Undo> undo_;
  std::string failure_;
  closedloop::FlightLog log_;
  int32_t n_ = 0, next_ = 0, gaAt_ = -1, groundAt_ = -1, prevState_ = 0, noIdent_ = 0, side_ = kMcdu1;
  int32_t wildArmedN_ = 0, wildCaptureN_ = 0;  // WatchWildCapture's cycles
  int32_t skimN_ = 0;  // cycles the trainee's V/S or FPA has held the aircraft just over the ground
  int32_t handsBackAt_ = -1, holdAloneAt_ = -1;
  double apprArmNm_ = -1.0;  // the routine's APPR distance the trainee took over (-1 none)
  double cruiseAlt_ = 0;  // the FCU altitude the routine set at the line-up
  bool spdSelected_ = false;  // the routine's own selected speed (far in the approach phase)
  static constexpr double kGroundClearFt = 500.0;  // an FCU altitude this near the ground is no capture to wait for
  double selSeen_ = -1.0;      // the FCU altitude the eye last saw
  bool selSetAbove_ = false;   // set above the aircraft, below it since (not the eye's own pull)
  int32_t selTurnedN_ = -1;    // the cycle the eye saw the FCU altitude change, -1 none
  static constexpr double kModesAnswerS = 1.0;  // the modes' time to answer an FCU altitude turned
  std::string noLanding_;  // the trainee's action that made a landing impossible, "" none
  bool touchdown_ = false;
  int32_t liftOffN_ = -1, levelFromN_ = 0, lastPhase_ = 0, goArounds_ = 0, secondApproaches_ = 0;
  double plannedMin_ = 0, levelAlt_ = 0;
  int32_t gaPhaseN_ = -1;  // the cycle the go-around phase began, -1 not in it
  // the cycles flown in a hold, the first go-around's (-1 none), the level
  // cycles counted, the cycle each done action was done in
  int32_t holdN_ = 0, firstGaN_ = -1, levelN_ = 0, holdSinceN_ = 0, exitAskedN_ = -1;
  int32_t holdPendingN_ = -1;  // the trainee's hold left to the trainee up to this cycle
  bool holdLaps_ = false;  // the routine flies the trainee's hold to its laps (HoldLapsFirst)
  double heldApprArmNm_ = -1.0;  // the routine's APPR distance held back meanwhile (-1 none)
  bool heldVectors_ = false;     // its vectors held back meanwhile
  bool holdWas_ = false, lostNow_ = false;  // a hold active, this cycle's time a hold's or a go-around's
  std::vector<int32_t> doneN_;
  // each done action's plan distance to the destination before it (NM,
  // -1 none) and the position then (minutes of arc), and whether it made
  // the way longer
  std::vector<double> doneDestNm_, doneLat_, doneLng_;
  std::vector<bool> doneLonger_;
  int32_t groundWait_ = 30 * kCyclesPerS;  // the eye's wait after a rescue or a turn-up
};

namespace act {
// En route: airborne, from the climb to the descent.
bool EnRoute(Flight& f);
// The destination runway's localizer from the aircraft: NM along its
// course from the threshold (negative short of it), NM right of its line,
// its course (true); false with no destination runway.
struct Beam {
  double along = 0, right = 0, course = 0;
};
bool BeamAt(Flight& f, Beam& b);
// Near the approach: an ILS tuned, within 30 NM of the threshold and at
// least 5 NM short of it (inside the localizer's coverage or beside it).
bool NearLocalizer(Flight& f);
}  // namespace act

// Delta debugging: the smallest part of `c` (kept in its order) for which
// `fails` holds, found by trying chunks and complements at a growing
// granularity, with the empty list tried first; `fails` is asked at most
// `maxTries` times (false once spent).
std::vector<int32_t> Ddmin(std::vector<int32_t> c, const std::function<bool(const std::vector<int32_t>&)>& fails,
                           int32_t maxTries, int32_t& tries);
// A failing flight's actions shrunk to the fewest that still fail the same
// way (its signature), in at most `maxFlights` replays (`only`: the
// actions to try dropping, all when empty); `last` the last failing
// replay's outcome.
std::vector<int32_t> Shrink(Flight& f, const Outcome& first, int32_t maxFlights, Outcome& last, int32_t& flown,
                            const std::vector<bool>& only = {});
// An environment variable's number, `fallback` when unset or not a number.
int32_t EnvInt(const char* name, int32_t fallback);
// A seed flown with the options; a failure shrunk in at most
// `shrinkFlights` replays: "" when it flew inside the envelope, else the
// report (the failure, the drawn actions, the fewest kept, the log).
std::string FlySeed(uint32_t seed, const Options& o, int32_t shrinkFlights, const std::vector<bool>& keep = {});
// A seed replayed with the actions a report's keep list names.
std::string Replay(uint32_t seed, const Options& o, const std::string& keepList);
}  // namespace trainee
