// The check pilot of the closed-loop flights: the envelope every flight
// keeps and the rules a check pilot judges its path by, fed one sample of
// what the monitor reads each cycle. The rules live in src/check/, one file
// a concern: the envelope itself (envelope.cpp), speed and thrust,
// vertical, lateral and NAV, holds, localizer and glide slope.
#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace closedloop {

// Where a point lies from a reference point (positions in minutes of arc):
// NM north and east, and NM along and right of a course through the
// reference, flat over the few NM a check spans.
struct OffsetNm {
  double north = 0, east = 0;
  double Along(double courseDeg) const {
    const double c = courseDeg * kDegToRad;
    return north * std::cos(c) + east * std::sin(c);
  }
  double Right(double courseDeg) const {
    const double c = courseDeg * kDegToRad;
    return east * std::cos(c) - north * std::sin(c);
  }
  static constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
};
inline OffsetNm NmFrom(double lat, double lng, double refLat, double refLng) {
  return {lat - refLat, (lng - refLng) * std::cos(refLat / 60.0 * OffsetNm::kDegToRad)};
}

// The flight envelope every closed-loop flight keeps, checked after each
// cycle: a descending vertical selection (V/S below 0, DES, OP DES, EXP DES)
// never climbs faster than 300 ft/min for more than 5 s, nor a climbing one
// (V/S above 0, CLB, OP CLB, EXP CLB) descends so, but for a V/S climb
// turned into a descent by its speed protection (CAS within 10 kt of VLS or
// below), while a V/S climb below VLS - 5 kt that does not descend either
// is a fault after 5 s (after the time a VLS stepped past the speed gives
// it, below); in managed speed with the
// A/THR active the speed stays within the model's VMAX + 5 kt and VLS - 5
// kt; the take-off roll keeps the departure runway's course within 5
// degrees; the touchdown is on the destination runway; the flight phase
// never goes back to the phase it left less than 5 s before without a
// trainee's action in that cycle (CRZ, CLB, CRZ ...); with the A/THR active
// its target lies between VLS and VMAX - 5 kt (VLS where that is higher)
// and the speed within VLS - 5 and VMAX + 5 kt in any speed mode (for over
// 5 s: the time the thrust takes to follow a new limit); ALT (ALT CRZ, ALT
// CST) is not shown while the altitude changes faster than 500 ft/min for
// 10 s (but for its speed protection under VminAp, 3.5 degrees at most);
// an autopilot push-button pressed that engages nothing is answered by a
// message within a second; a vertical mode other than an approach one
// never passes the FCU altitude by more than 250 ft unless the altitude was
// changed in the last 10 s; the take-off and go-around modes never descend;
// in the modes that fly the speed by the pitch (SRS, CLB, OP CLB, DES, OP
// DES, EXP) the speed keeps within VLS - 5 and VMAX + 5 kt with the A/THR
// off too (not under VLS in a climb with no lever of a running engine at
// CLB or above, nor over VMAX in a descent with the A/THR off and a lever
// over IDLE: no path of the mode holds the speed against that thrust);
// the touchdown is made with the gear down, sinking slower than
// 600 ft/min, the wings within 7 degrees of level, the pitch between 0
// (no nose-first touchdown) and the type's tail strike pitch; a managed
// descent (DES, FINAL) never passes more than 250 ft below an AT, AT OR
// ABOVE or window constraint of the plan ahead that it was at or above,
// unless the constraints ahead changed in the last 10 s. Beside those it
// judges the path as a check pilot does, each rule a function named with
// the pilot's reason (NavOffItsLeg and the ones after it: the lateral
// path, the localizer, the constraints' ceilings, the speed limit, the
// speed constraints, the energy against the levers' thrust, the
// go-around). Each fault is handed
// to the handler once per kind and flight (by default a test failure in
// the test programs, a line on the error output elsewhere).
class Envelope {
 public:
  enum Kind {
    kDescentClimbs,
    kClimbDescends,
    kOverspeed,
    kUnderspeed,
    kRollOffCourse,
    kTouchdownOff,
    kPhaseBack,
    kSlowNoDescent,
    kTargetOutside,
    kSpeedOutside,
    kAltNotHeld,
    kApSilent,
    kAltPassed,
    kTouchdownHard,
    kSpeedRunsAway,
    kTouchdownPitch,
    kCstrPassed,
    kOffTheLeg,
    kFixNotSequenced,
    kLocFlyingAway,
    kOffTheBeam,
    kCstrCrossedHigh,
    kOverSpeedLimit,
    kMoreThanTheThrust,
    kLessThanTheLevers,
    kGoAroundSinks,
    kGoAroundSpeedRunsAway,
    kOutsideTheHold,
    kOverSpdCstr,
    kAltOvershot,
    kGoAroundWeak,
    kSrsPastAcc,
    kDirectWrongWay,
    kDirectNotClosing,
    kAwayFromFcuAlt,
    kGoAroundModeLost,
    kHoldExitIgnored,
    kHoldTooFast,
    kLocAwayFromTheBeam,
    kLocPassedFar,
    kHoldEntryWrongWay,
    kHoldEntryWide,
    kLevelOffHard,
    kCaptureLate,
    kNavNotSettled,
    kLeftFcuAlt,
    kLegTurnWrongWay,
    kAthrSpeedLost,
    kDesPastItsMargin,
    kOffTheGlideSlope,
    kGsCaptureAway,
    kHoldFlownAway,
    kHoldEntryWrongType,
    kLocSettlesLate,
    kNavSettlesLate,
    kCstLevelOff,
    kClbThroughCeiling,
    kKinds
  };
  // One cycle of what the monitor reads.
  struct Sample {
    double timeS = 0, dtS = 0.1;
    int32_t acState = 0;             // MODELAV_STATE_*
    double vsFtMin = 0, cas = 0, vmax = 0, vls = 0, heading = 0;
    double vminAp = 0;               // the lowest speed the autopilot holds (0: not known)
    double lat = 0, lng = 0;         // minutes of arc
    int32_t vertMode = 0;            // STEERER's cVertMode
    bool vertManaged = true;         // STEERER's lVertManaged 2: the managed modes fly the plan's constraints
    double selVsFtMin = 0;           // the FCU's V/S selection
    bool managedSpeed = false, athrActive = false;
    // The levers of the running engines: one at CLB or above (climb thrust
    // to fly a climb on), all at IDLE (the thrust a descent is flown on).
    bool leversClimb = true, leversIdle = true;
    bool leverMct = false;  // a running engine's lever at FLX/MCT or above
    int32_t phase = 0, flaps = 0;    // for the fault's note
    double spdTarget = 0;
    bool depRwy = false;             // the departure runway and its true course
    double depCourse = 0;
    bool destRwy = false;            // the destination runway: threshold, true course, length
    double destLat = 0, destLng = 0, destCourse = 0, destLengthM = 0;
    bool trainee = false;            // a trainee's action in this cycle: an MCDU key, an FCU or lever change
    // A vertical mode asked for by the trainee in this cycle: the ALT or V/S
    // knob pulled or pushed, or the level-off push-button (the A320's
    // expedite) pressed.
    bool vertAsked = false;
    // A vertical speed or path asked for by the trainee in this cycle: the
    // V/S knob pulled, pushed or turned, the HDG-V/S / TRK-FPA switch.
    bool vsAsked = false;
    // An autopilot or director push-button worked by the trainee in this
    // cycle: engaged again, a director takes the rate flown as V/S or FPA.
    bool rateTakenAsked = false;
    bool apAsked = false;            // an autopilot push-button pressed by the trainee in this cycle
    bool apEngaged = false;          // an autopilot engaged (STEERER's cApEngaged)
    int32_t apMessages = 0;          // the autopilot's messages shown so far (its prompts but the engage request)
    double altFt = 0, selAltFt = 0;  // the altitude and the FCU altitude
    bool gearDown = false;           // the gear lever
    double bankDeg = 0;
    double pitchDeg = 0;             // MODELAV's pitch attitude
    double tailStrikeDeg = 0;        // the type's tail strike pitch (0: not known, not checked)
    // The highest altitude the plan's descent constraints ahead hold the
    // aircraft at or above (AT, AT OR ABOVE, a window's lower altitude), -1
    // none, and the waypoint that holds it.
    double cstrFloorFt = -1;
    char cstrIdent[8] = {};
    // The lowest altitude the plan's climb constraints ahead hold the
    // aircraft at or below (AT OR BELOW, AT, a window's top, on the
    // elements of the plan's climb from the TO on), -1 none.
    double clbCeilingFt = -1;
    // The same over the plan's climb alone (its elements up to the first
    // of another part: the climb's constraints the managed climb flies).
    double clbPartCeilingFt = -1;
    // The lateral path: STEERER's lateral mode, the track, NAV's cross
    // track, distance and bearing to the TO point, and the TO's ident; the
    // localizer's deviation (dots) and course (true) when one is received.
    int32_t latMode = 0;
    // (the judge's own, from the plan's elements and the aircraft's
    // position: the leg into the TO has the course legCourseDeg)
    double trackDeg = 0, xtkNm = 0, distToGoNm = 0, toBearingDeg = 0, legCourseDeg = 0;
    double gsKt = 0;           // the ground speed
    double turnAnticipNm = 0;  // the turn at the TO onto the leg after it begins this far before it
    bool holdActive = false;
    // The hold flown or met next (the plan's hold: its fix, inbound course
    // (true), leg length and turn); `holdAhead` while its fix is still the
    // TO point. The racetrack's radius, the laps and the hold speed are the
    // check pilot's own.
    double holdFixLat = 0, holdFixLng = 0, holdInboundDeg = 0, holdLegNm = 0;
    bool holdRight = true, holdKnown = false, holdAhead = false;
    bool holdExit = false;        // IMM EXIT asked (STEERER's lHoldExit)
    double holdPredAltFt = -1;    // the altitude the plan predicts at the hold (ft, -1 none)
    double crzAltFt = -1;         // the plan's cruise level (ft, -1 none)
    char holdIdent[8] = {};       // the hold's fix
    // A speed or thrust control worked by a hand in this cycle: the SPD
    // knob or its selection, SPD/MACH, the A/THR push-button or a
    // disconnect, EXPED or LEVEL OFF, a thrust lever.
    bool speedAsked = false;
    int32_t guidMode = 0;  // STEERER's guidance: 30 a DIR TO, 32 a radial flown out from the TO point
    int32_t legKind = 0;   // the path terminator of the leg flown (the FROM's; 6 DF)
    bool fromFlyOver = false;  // the FROM's forced turn: a DF leg flown straight at its fix, not along its line
    // The FROM's coded turn onto the leg after it (its lTurnDir: 0 none, 1
    // left, 2 right), which NAV takes as the new leg's turn side.
    int32_t fromTurnDir = 0;
    // The course of the leg after the TO (true), onto which the turn at the
    // TO goes; -1 none (no turn anticipated there).
    double nextLegCourseDeg = -1;
    bool holdEntryAhead = false;  // the TO a hold, or the point before one (its entry flown, not the leg)
    char toIdent[8] = {};
    bool locValid = false;
    double locDevDots = 0, locCourseDeg = 0;
    // The glide slope's deviation (dots, positive with the aircraft above
    // the beam) when one is received.
    bool gsValid = false;
    double gsDevDots = 0;
    double selFpaDeg = 0;  // the FCU's FPA selection
    // The TO waypoint's altitude constraint (its kind as the plan's
    // element holds it, 0 none; its altitudes); the speed limit of the
    // phase flown (kt, 0 none) and the altitude it holds below.
    int32_t toCstrKind = 0;
    double toCstr1Ft = 0, toCstr2Ft = 0;
    double toSpdCstrKt = 0;  // the TO's speed constraint (kt, 0 none)
    bool toInClimb = false;  // the TO in the plan's climb (its elements before the first of another part)
    double spdLimKt = 0, spdLimAltFt = 0;
    // The energy: the path angle flown, and the paths on which the running
    // engines' levers (each at its detent, a master off gives none) and
    // idle thrust hold the speed, by the model's thrust and drag for the
    // configuration, weight and altitude (degrees).
    double fpaDeg = 0, leversPathDeg = 0, idlePathDeg = 0;
    // the levers' path with the flaps, the gear and the speedbrake in
    double cleanLeversPathDeg = 0;
    // the levers' path with each lever at CLB at most: the thrust the
    // A/THR gives at THR CLB
    double climbLeversPathDeg = 0;
    // the acceleration altitude of the phase (the go-around's in the
    // go-around, the take-off's else; 0 not known)
    double accFt = 0;
    int32_t athrCond = 0;      // STEERER's thrust law: 0 the levers' own thrust, else the autothrust's
    // The FMA's thrust column under the fixed-thrust law: THR CLB (the
    // levers' climb thrust, each lever at CLB at most), or MCT, FLX or TOGA
    // (each lever's own detent).
    bool thrClimb = false, thrLevers = false;
    bool energyKnown = false;  // the paths above read (a sample written by hand may carry none)
    double vappKt = 0;         // the plan's approach speed VAPP (0 none)
    double raFt = 1e4;         // the radio altitude
  };
  static constexpr double kVsFtMin = 300.0, kVsHoldS = 5.0, kSpeedMarginKt = 5.0, kSpeedHoldS = 1.0,
                          kRollCourseDeg = 5.0, kRunwayHalfWidthM = 30.0, kPhaseBackS = 5.0,
                          kSlowClimbKt = 10.0;
  // A climb mode descends for its speed only where the levers' thrust holds
  // a path under this (degrees, the judge's own table).
  static constexpr double kClimbShortDeg = 0.5;
  // A climb met in a sink the cycle before (its excuse over, a climb mode
  // pulled in a dive) has the time a 0.1 g pull needs to stop that sink
  // before kVsHoldS runs (ft/min gained a second).
  static constexpr double kArrestFtMinPerS = 193.0;
  // The A/THR's target: VMAX less this, at most; a target left outside its
  // limits past kTargetHoldS (STEERER reads the limits the model set in the
  // cycle before: a flaps lever moved is followed a cycle late), by more than
  // kTargetSlackKt (VMAX falls as the aircraft climbs above the crossover).
  static constexpr double kTargetBelowVmaxKt = 5.0, kTargetHoldS = 1.0, kTargetSlackKt = 0.5;
  static constexpr double kSpeedOutsideS = 5.0;                 // any speed mode with the A/THR active
  static constexpr double kAltHeldFtMin = 500.0, kAltHeldS = 10.0;  // ALT shown while the altitude changes
  // ALT under VminAp (or within the slack over it, the speed coming back)
  // gives height on a path no steeper than this (degrees, the model's
  // path flown): the hold's speed protection.
  static constexpr double kAltGivesMostDeg = 3.5, kAltGivesSlackKt = 3.0;
  static constexpr double kApAnswerS = 1.0;                     // an autopilot refused says why within it
  // The FCU altitude passed: by more than this, with the altitude left as
  // it was for at least kAltChangedS (a capture needs its time after a turn).
  static constexpr double kAltPassedFt = 250.0, kAltChangedS = 10.0;
  // The FCU altitude met from farther than the aircraft climbs or descends
  // in kAltRoomS (kAltRoomMinFt at least), set all along: the capture had
  // its time, and passes it by kAltOvershootFt at most.
  static constexpr double kAltRoomS = 20.0, kAltRoomMinFt = 300.0, kAltOvershootFt = 100.0;
  // A capture (ALT*, ALT CRZ*, ALT CST*) levels off no harder than a
  // passenger bears: the vertical acceleration averaged over kLevelOffTauS
  // at most kLevelOffG, in the capture and the first kLevelOffAfterS of the
  // level it ends in; and it begins where the rate flown can still be
  // stopped at that, v^2 / (2 kLevelOffG g) from the FCU altitude at least
  // (the FCU altitude left as it was for kAltChangedS). Slow (under VLS +
  // kSlowClimbKt) or at idle thrust the capture gives height for speed, as
  // a protected V/S climb does: not judged there.
  static constexpr double kLevelOffG = 0.3, kLevelOffTauS = 1.0, kLevelOffAfterS = 5.0, kGravityFtS2 = 32.174;
  // A director or autopilot engaged takes the rate flown as the push-button
  // was pressed, rounded by the window (100 ft/min, 0.1 degree): a V/S or
  // FPA within these of it is that rate, the trainee's; any other one the
  // modes', which FcuAltitudeKeptOnceLevelled judges.
  static constexpr double kRateTakenFtMin = 60.0, kRateTakenDeg = 0.06;
  // Levelled at the FCU altitude, a climb or descent mode (CLB, OP CLB,
  // EXP CLB, DES, OP DES, EXP DES), or a V/S or FPA the trainee did not ask
  // for since the altitude was held, never takes the aircraft more than
  // kAltPassedFt beyond it in its own direction while the FCU altitude
  // stays as it was.
  // A climb mode (CLB, OP CLB, EXP CLB) climbing on with the FCU altitude
  // turned more than kAltPassedFt below the aircraft, or DES descending on
  // with it turned above, for longer than this: each gives way (to V/S at
  // its rate) once the knob is turned behind the aircraft.
  static constexpr double kAwayFromFcuAltS = 10.0;
  // The go-around keeps its own modes (SRS, the climbs, the captures) under
  // an FCU altitude above for its first kGaOwnModesS, unless the trainee
  // acts more than kGaTogaS after it began (before, what STEERER itself
  // writes into the FCU at TOGA is not told from the trainee's hand), or
  // asks for a vertical mode at any time; another mode held kGaModeLostS
  // fails.
  static constexpr double kGaOwnModesS = 30.0, kGaTogaS = 1.0, kGaModeLostS = 2.0;
  // At the FCU altitude: within kAtAltFt of it (the capture's band), and
  // level there when slower than kAtAltLevelFtMin: leaving it passes nothing.
  static constexpr double kAtAltFt = 50.0, kAtAltLevelFtMin = 100.0;
  // CLB, OP CLB and OP DES fly the speed by the pitch: with the A/THR
  // active (slow in CLB and OP CLB, with it off too where the levers give a
  // climb's thrust), the speed more than
  // kRunAwayKt from the target and still moving away from it (faster than
  // kRunAwayKtPerS) for over kRunAwayS.
  static constexpr double kRunAwayKt = 15.0, kRunAwayKtPerS = 0.2, kRunAwayS = 15.0;
  // The A/THR active on its speed law (SPEED, MACH: no fixed thrust shown)
  // flies the speed on its thrust, whatever the vertical mode: the speed
  // more than kRunAwayKt from its target and still moving away faster than
  // kRunAwayKtPerS for over kRunAwayS, where the thrust could bring it back
  // (fast on a path more than kClimbShortDeg flatter than the one idle holds
  // the speed on, slow on one as far under the levers' path), is a speed
  // the A/THR let go.
  // Not back within kRunAwayKt in kBackS and kBackKtPerS a knot of the gap
  // from the moment it opened is judged where the thrust gives the speed
  // back at kBackKtPerS at least: a path kAthrBackDeg (asin(0.5 / 19.06))
  // flatter than idle's (fast) or under the levers' (slow). More than
  // kRunAwayKt under its target the law gains the speed at kLawGainKtPerS
  // at least where the levers give that (the energy rule).
  static constexpr double kAthrBackDeg = 1.5, kLawGainKtPerS = 1.0;
  // The touchdown: sink rate and bank at most these.
  static constexpr double kTouchdownSinkFtMin = 600.0, kTouchdownBankDeg = 7.0;
  // A constraint passed below by a managed descent: by more than this, the
  // constraints ahead unchanged for kCstrChangedS (a DIR TO, a constraint
  // typed or sequenced gives the descent its time).
  static constexpr double kCstrPassedFt = 250.0, kCstrChangedS = 10.0;
  // A limit the trainee moved past the speed at once (flaps or gear out past
  // their limit speed drop VMAX, flaps in at low speed raise VLS, by more
  // than kLimitStepKt in a cycle), or the A/THR engaged with the speed
  // outside its limits (after the trainee flew with it off), or with the
  // A/THR off a mode that flies the speed by the pitch engaged with the
  // speed outside them (the trainee's thrust ran it there in ALT or V/S):
  // no aircraft comes back at once, so the speed has kBackS and kBackKtPerS
  // from that moment before the speed checks count.
  static constexpr double kLimitStepKt = 1.0, kBackS = 10.0, kBackKtPerS = 0.5;
  // NAV off its leg: by more than kOffLegNm for over kOffLegS, not counted
  // while turning (banked over kTurningDeg: a turn's transition) nor in the
  // turn onto a new leg (below). A fix passed without its sequencing: the
  // TO point more than kFixBehindNm behind the track for over kFixBehindS,
  // not counted while turning nor for kNewLegS after the TO changed.
  static constexpr double kOffLegNm = 1.0, kOffLegS = 30.0, kTurningDeg = 5.0, kNewLegS = 60.0;
  // The turn onto a new leg or a direct to a fix: at 25 degrees of bank
  // (kTurnRateKtDegPerS over the ground speed, kTurnSlowestKt at least),
  // its time kTurnTimeFactor of the turn asked at that rate and kTurnRollS
  // more. Within it, on a direct, the track never more than kWrongWayDeg
  // farther from the fix's bearing than the turn first asked (a turn of
  // kEitherWayDeg or more may go either way); after it, the track on the
  // fix's bearing. The direct flown at its fix (the track within
  // kAtFixDeg of its bearing), then within the anticipation of the turn
  // onto the leg after it: that turn, whichever way.
  static constexpr double kTurnRateKtDegPerS = 509.3, kTurnSlowestKt = 120.0, kTurnTimeFactor = 1.5,
                          kTurnRollS = 15.0, kWrongWayDeg = 15.0, kEitherWayDeg = 160.0, kAtFixDeg = 15.0;
  // NAV settled on a leg after its turn: from the turn's time and
  // kSettleS more, the cross track beyond kSettledNm for over kOffLegS (not
  // banked, not closing on the leg at kClosingNmMin) is a NAV that does not
  // correct it.
  static constexpr double kSettledNm = 0.5, kSettleS = 60.0;
  // A NAV capture settles in the time its law takes: from NAV's engagement,
  // a new TO, a direct ended or the leg moved under it (the plan changed:
  // its course more than kNavLegMovedDeg, the cross track more than
  // kNavLegMovedNm in a cycle), more than kNavSettledNm off the leg (half
  // the kSettledNm NAV holds), the cross track back within kNavSettledNm
  // in kNavSettleMargin times the law's time and kTurnRollS at most. The
  // law's time, from the cross track y0, the track's angle toward the leg
  // c and the ground speed V: the turn from the track onto the intercept a
  // the law keeps (c held within kNavLawLeastDeg and kNavLawMostDeg, the
  // other side's reversed) at 25 degrees of bank (above), a track opening
  // from the leg taking the aircraft R (1 - cos c) farther out first; that
  // intercept flown in to the lead of the turn off it onto the course, R
  // (1 - cos a) at 25 degrees of bank and kNavLeadS of flight at V sin a
  // (the law's own anticipation); from there the law keeps the track on
  // the angle whose lead is the cross track, closing on the leg at least
  // as exp(-t / tau), tau = kNavLeadS + R sin a / V, down to
  // kNavSettledNm. (The law's cross-track gain, 3 degrees a NM, steers
  // only inside that lead: the lead, not the gain, sets the closing; that
  // gain halved flies every flight the same. Measured over make test's
  // flights of both editions, new legs and engagements: 75 captures
  // settled of 171 begun beyond kNavSettledNm (the others ended by a turn
  // at the TO, HDG, a new TO, the leg drawn again or the flight's end, the
  // latest at 0.34 of the bound), at most 1.14 times the law's time, the
  // worst at 0.74 of the bound; the law's intercept halved took up to 2.14
  // times it.)
  static constexpr double kNavSettledNm = 0.25, kNavSettleMargin = 1.25, kNavLawLeastDeg = 20.0,
                          kNavLawMostDeg = 45.0, kNavLeadS = 12.5, kNavLegMovedDeg = 1.0, kNavLegMovedNm = 0.1;
  // The TO's distance jumping more than this in a cycle: a new TO (a fix of
  // the same ident elsewhere).
  static constexpr double kToMovedNm = 1.0;
  // On a direct to a fix: the track more than this off the fix's bearing.
  static constexpr double kOffDirectDeg = 20.0;
  // Off the leg but closing on it at least this fast: an intercept.
  static constexpr double kClosingNmMin = 0.5;
  static constexpr double kFixBehindNm = 1.0, kFixBehindS = 20.0;
  // The localizer: met in LOC* or LOC on a track more than kLocAwayDeg off
  // its course flies away from the runway (beyond a square intercept: LOC
  // engages only on a track within it, or beyond on a turn that meets the
  // beam inside it); tracked more than kLocOffDots off for over kLocOffS
  // (longer than a capture takes).
  static constexpr double kLocAwayDeg = 90.0, kLocOffDots = 1.0, kLocOffS = 30.0;
  // From the moment LOC* or LOC engages, the aircraft more than
  // kLocAwayFromNm farther from the beam's line than it was then, on that
  // side, beyond the turn back onto it when it engaged on a track opening
  // from it by up to a right angle (the capture turned away from the beam:
  // the long way round, or taken flying away from the runway), or more than kLocPassedNm past
  // the line on the other side beyond what the turn onto the course needs
  // from where it engaged (a capture from a wild angle run far through
  // the beam). Both turns are taken at 25 degrees of bank, half as wide
  // again for the roll into them. The line is the destination runway's centreline by
  // the check pilot's own geometry, not the receiver's deviation.
  static constexpr double kLocAwayFromNm = 0.5, kLocPassedNm = 1.0;
  // (not judged while the receiver's course is more than this off the
  // runway's: one the trainee typed on RAD NAV)
  static constexpr double kLocCourseOwnDeg = 5.0;
  // A localizer capture settles in the time its law takes: from LOC*'s
  // engagement more than kLocSettledDots off the beam (half the dot LOC is
  // held within), the deviation back within kLocSettledDots in
  // kLocSettleMargin times the law's time and kTurnRollS (the roll into
  // the first turn) at most. The law's time, from the engagement's
  // deviation d0 (dots), track off the course, ground speed V and distance
  // D to the antenna (NM, kLocGainHeldNm at least, where the dots stop
  // widening): the turn from the track onto the law's widest intercept
  // kLocLawMostDeg at 25 degrees of bank (above; engaged on a track opening
  // from the beam, as LOC* does where the beam comes alive beyond it, the
  // turn goes on through the course, and carries the aircraft R (1 - cos
  // opening) farther off first, R half as wide again for the roll into
  // it, as the capture's other rule takes it); beyond kLocLawMostDeg /
  // kLocLawDegPerDot dots, that intercept flown in to them (a dot is
  // kLocDotDeg seen from the antenna: D tan(kLocDotDeg) NM); from there
  // the law steers kLocLawDegPerDot a dot toward the beam, closing on it at
  // G V y / D with G = kLocLawDegPerDot / kLocDotDeg while the dots widen
  // as D shrinks at V: the deviation falls as exp(-(G - 1) V t / D), down
  // to kLocSettledDots. (The flights settle in at most 0.6 of the bound:
  // their intercept's way carries them in faster than the law alone; a
  // law of half the gain took up to 1.7 times the law's time.)
  static constexpr double kLocSettledDots = 0.5, kLocSettleMargin = 1.25, kLocLawDegPerDot = 6.0,
                          kLocLawMostDeg = 20.0, kLocDotDeg = 1.25, kLocGainHeldNm = 3.0;
  // The glide slope, judged as the localizer is, by the receiver's
  // deviation: G/S held more than kLocOffDots off for over kLocOffS; from
  // G/S*'s or G/S's engagement, the deviation more than kGsAwayDots farther
  // from the beam than it was then, on that side (a capture flown away from
  // the beam: one from above that does not dive for it), or more than
  // kGsPassedDots past it on the other side.
  static constexpr double kGsAwayDots = 0.5, kGsPassedDots = 1.0;
  // A constraint crossed above its ceiling (AT, AT OR BELOW, a window's
  // top) by more than kCstrPassedFt in a managed mode, when the managed
  // mode had the time to lose the height: kCstrReachFtMin from the moment
  // the fix became the TO point or the mode was engaged, or the managed
  // descent came down to within kDesSlowingKt of its speed, managed or
  // selected (slowing to a new speed, as at the speed limit's level, it
  // holds its path flat).
  static constexpr double kCstrReachFtMin = 1500.0, kDesSlowingKt = 10.0;
  // The managed climb levelled by a constraint (ALT CST in the climb
  // phase, the FCU altitude more than kAltPassedFt above) holds the lowest
  // ceiling of the plan's climb constraints ahead: more than kCstLevelFt
  // above it (levelled over the constraint), or under it (the constraint
  // it levelled for passed, the climb not taken up again) for over
  // kCstLevelS (the capture's settling, the fix's sequencing and the climb
  // taken up again).
  static constexpr double kCstLevelFt = 100.0, kCstLevelS = 10.0;
  // Nor does the managed climb (CLB, ALT CST*) take the aircraft more than
  // kCstrPassedFt over the lowest ceiling of the plan's climb, when it was
  // under it as the ceiling came (a constraint typed below the aircraft
  // cannot be met by a climb; one the predictions put past the (T/C) is
  // no longer the climb's).
  // (The fix's passage judges it too, but only in a managed mode: a climb
  // through it to the cruise level crosses it in ALT CRZ.)
  // A TO point changed within this of it was sequenced (passed, a turn's
  // anticipation ahead of it), not left by a DIR TO elsewhere.
  static constexpr double kSequencedNm = 3.0;
  // The speed limit a phase holds the managed speed to under its altitude
  // (kt and ft, 0 none): the climb's in the climb and the cruise (the
  // cruise's managed speed keeps it), the descent's in the descent.
  struct SpeedLimit {
    double kt = 0, altFt = 0;
  };
  static SpeedLimit PhaseSpeedLimit(int32_t phase, const SpeedLimit& climb, const SpeedLimit& descent);
  // Managed speed over the phase's speed limit below its altitude by more
  // than kSpdLimKt for over kSpdLimS.
  static constexpr double kSpdLimKt = 10.0, kSpdLimS = 30.0;
  // The managed descent's target is the limit from this far above its
  // altitude: a descent flown that height in DES with the managed speed
  // and the A/THR has met the limit by its altitude.
  static constexpr double kLimitAheadFt = 1200.0;
  // Held level at the limit's altitude the aircraft wavers about it by
  // fractions of a foot: below it, the limit holds until this far above it.
  static constexpr double kLimitPassedFromFt = 50.0;
  // A fix sequenced in managed speed more than kSpdCstrKt faster than its
  // speed constraint (or than VLS, where the guidance's target stops, when
  // that is higher), when the speed had kBackS and kBackKtPerS to come down
  // from the moment the fix became the TO, its constraint was typed, the
  // managed speed was engaged or the turn at the fix was drawn more than
  // kTurnRedrawnNm wider at once (the route after it changed: the fix is
  // passed that much sooner).
  static constexpr double kSpdCstrKt = 10.0, kTurnRedrawnNm = 1.0;
  // DES diving for a fix's height (the fix crossed above its own altitude
  // ceiling) puts the height first: its pitch lets the speed run to
  // kDesPathFirstKt over its target before the path gives, and the path
  // given stops it within kDesPathGivesKt more; its margin is narrow below
  // the descent speed limit's altitude (the A320's from kDesNarrowAboveFt
  // above it).
#ifdef FMGS_EDITION_A320
  static constexpr double kDesPathFirstKt = 20.0, kDesNarrowAboveFt = 1200.0;
#else
  static constexpr double kDesPathFirstKt = 18.0, kDesNarrowAboveFt = 0.0;
#endif
  static constexpr double kDesPathGivesKt = 5.0;
  // (so a DES flown on the A/THR's idle, or with the A/THR off at idle, its
  // speed past that bound and not coming back at kRunAwayKtPerS for over
  // kRunAwayS is a path that never gave; VMAX stops the law's margin)
  // A hold's DES past that bound slows first: its path flattened to the
  // law's floor (-0.5 degree, the A320's -1 with the speedbrakes in) at
  // idle, 2.5 (2.0) degrees over the clean idle path of -3: a path less
  // than kHoldSlowsFirstDeg over idle's for over kRunAwayS never gave (its
  // fixed 1000 ft/min at 270-330 kt flew 1.2-1.5 degrees over it).
  static constexpr double kHoldSlowsFirstDeg = 1.75;
  // The energy the aircraft gains (its path plus its acceleration as a
  // path) over what its levers' thrust gives, or with the A/THR off under
  // it, averaged over kEnergyTauS, by more than kEnergyDeg (not in the
  // first kEnergyAfterLiftOffS of a flight).
  static constexpr double kEnergyTauS = 60.0, kEnergyDeg = 1.5, kEnergyAfterLiftOffS = 20.0;
  // The go-around: sinking faster than kGaSinkFtMin kGaFirstS after SRS
  // engaged in it (no pitch stops a sink at once), and its speed running
  // away from its target as kRunAwayKt and kRunAwayKtPerS say.
  static constexpr double kGaFirstS = 8.0, kGaSinkFtMin = 100.0;
  // Past those seconds, at its speed (no more than kGaSlowKt under its
  // target: under it, it may still be gaining it), the go-around climbs on the path its engines' levers give in
  // its configuration (the check pilot's own thrust and drag): its path
  // averaged over kGaPathTauS more than kGaWeakDeg under that is a weak
  // climb.
  static constexpr double kGaSlowKt = 1.0, kGaPathTauS = 10.0, kGaWeakDeg = 1.0, kVappFrozenRaFt = 700.0;
  // The speed a go-around's SRS flies is the check pilot's own figure, not
  // STEERER's target: the approach speed VAPP, or the speed flown at the
  // go-around when faster, within the configuration's VLS and its flaps'
  // limit (VMAX less kTargetBelowVmaxKt). VAPP is the one the approach
  // flew at kVappFrozenRaFt over the ground or more (the speed it
  // freezes); with none (TOGA pushed outside the approach phase, the
  // approach phase begun lower, a go-around out of one that froze none),
  // PLANNER's VAPP as it stood at the go-around (PERF APPR's, for the
  // landing configuration), and with no VAPP at all the speed at the
  // go-around, within the same bounds (the flaps' limit alone passed an
  // SRS target set tens of knots fast). Its speed over that figure is
  // judged as over its target (kRunAwayKt, the time to come back). A speed
  // the trainee had selected at the go-around is its speed (the managed
  // target takes the selection); above the acceleration altitude the
  // target (green dot) is.
  // SRS held in the take-off or go-around phase more than kSrsPastAccFt
  // over its acceleration altitude with the FCU altitude that far above the
  // aircraft (a climb to fly) for over kVsHoldS.
  static constexpr double kSrsPastAccFt = 100.0;
  // A hold's laps (from the first passage over the fix on the inbound leg
  // after the entry, seen from the positions) flown more than
  // kLapOutsideNm outside their racetrack for over kOutsideHoldS. The
  // racetrack is the check pilot's own, drawn from the speed flown: the
  // plan's fix, inbound course, leg and turn, its turns at kHoldBankDeg of
  // bank (the trainer's hold law's and the aircraft's bank) at the highest
  // true airspeed since the fix was last passed inbound, from the sample's
  // airspeed and altitude; on its inbound half the turn back swings wider
  // by twice the radius gained since that passage (the outbound leg was
  // drawn at the slower speed), and past the fix the turn outbound by
  // 2 R sin(off / 2) for a passage `off` degrees from the inbound course
  // (that turn is that much longer); the outbound leg has neither.
  // kLapOutsideNm: the laps of make test's flights of both editions were
  // outside the racetrack so drawn by 0.19 NM at most for 30 s, 0.23 NM at
  // any moment (the roll into and out of the turns, the turn inbound
  // closing on the course); a radius 20 % too large puts the outbound leg
  // 0.4 R outside, 0.55 NM at 210 kt true.
  // The passage: abeam the fix, on a track within kInboundTrackDeg of the
  // inbound course, within the table's racetrack's width and
  // kOutsideHoldNm either side of it; an entry keeps within kOutsideHoldNm
  // and a turn's diameter of the table's racetrack (below).
  static constexpr double kOutsideHoldNm = 2.0, kOutsideHoldS = 30.0, kHoldBankDeg = 25.0, kInboundTrackDeg = 45.0;
  static constexpr double kLapOutsideNm = 0.3;
  // The hold speed: the maximum holding speed of the published table (kt
  // CAS up to 14000 ft, 20000 ft and 34000 ft, Mach above), the highest it
  // has been at the altitudes flown since the hold became active (a descent
  // in the hold keeps the target it entered with); in the climb the
  // highest of the table's from the altitude flown up to the altitude the
  // plan predicts at the hold or its cruise level (the climb flies the hold
  // speed predicted for where it was to be, the FCU's altitude may hold
  // the aircraft lower). A hold left by IMM EXIT: the aircraft leaves
  // it at the fix, never flying on into another lap. The laps flown on the
  // managed speed: its target no more than kHoldOverKt over the hold speed
  // for over kHoldOverS.
  static constexpr double kHoldOverKt = 5.0, kHoldOverS = 10.0;
  static double MaxHoldSpeedKt(double altFt);
  // The highest of the table's between two altitudes.
  static double HighestHoldSpeedKt(double lowFt, double highFt);
  // The true airspeed (kt) of a calibrated airspeed at a pressure altitude
  // (ft), and the calibrated airspeed of a Mach, in the standard atmosphere.
  static double TasKt(double casKt, double altFt);
  static double CasOfMachKt(double mach, double altFt);
  // Laps flown well over the hold speed (more than kHoldFastKt) with a
  // speed or thrust the trainee's own hand set (a speed selected, the
  // A/THR off, EXPED, a lever at FLX/MCT: the managed speed the A/THR holds
  // no longer flown since a speed or thrust control was worked) swing wider
  // than the racetrack drawn for the hold speed: not judged until the speed
  // is back within it and the fix passed again.
  static constexpr double kHoldFastKt = 15.0;
  // The hold's entry, from its first passage over the fix (the closest
  // approach within kEntryFixNm of it) to the first passage on the inbound
  // leg: its sector by the course into the fix against the inbound course
  // (right turns: direct from 290 through 0 to 110 degrees,
  // teardrop 110-180, parallel 180-290; left turns mirrored; within
  // kEntrySlackDeg of a sector's edge either side's entry is sound). A
  // parallel entry turns back against the hold's turn, a direct or
  // teardrop one with it: the sum of the track's turns over the entry
  // kEntryTurnDeg or more the other way is the wrong entry. The entry keeps within
  // kOutsideHoldNm and a turn's diameter of the racetrack, for at most
  // kOutsideHoldS beyond, and is back on the inbound leg within two
  // circuits and kEntryMoreNm flown. An entry flown over the hold speed by
  // the trainee's hand (as the laps' above) is judged on its room and
  // distance again from the moment it is back at the hold speed, its
  // sector not at all; the laps are, from the fix passed on the inbound
  // leg once back at the hold speed. Any active hold whose fix is behind
  // is passed inbound within two circuits and kEntryMoreNm flown (at the
  // radius of the speed flown where that is faster) from the moment the
  // fix was left or last so passed.
  static constexpr double kEntryFixNm = 2.0, kEntrySlackDeg = 10.0, kEntryTurnDeg = 90.0, kEntryMoreNm = 5.0;
  // The course into the fix the trainer chooses its entry from, taken the
  // trainer's way: the leg's course while the aircraft flies along the leg
  // (no DIR TO, cross track within kEntryOnLegNm), else the bearing to the
  // fix; the last one more than kEntryCourseNm from the fix, where the
  // trainer makes its choice (the track at the fix has already turned
  // into the entry: 20-30 degrees off the course, across a sector's edge).
  static constexpr double kEntryCourseNm = 0.5, kEntryOnLegNm = 0.1;
  // A direct entry's outbound run (its straight flight, track between
  // kEntryRunFromDeg and kEntryRunToDeg off the inbound course the hold's
  // way round, kEntryRunNm at least) makes for the outbound leg's end
  // (180, or up to 20 degrees short of it from wide of the racetrack: a
  // slow hold's direct entry ran on 161-163); a teardrop's is 30 degrees
  // off the outbound course toward the holding side (150): the run's mean
  // track under kEntryRunSplitDeg is a teardrop.
  static constexpr double kEntryRunFromDeg = 135.0, kEntryRunToDeg = 190.0, kEntryRunNm = 1.0,
                          kEntryRunSplitDeg = 157.0;

  // The check pilot's own thrust and drag, from the aircraft model's
  // published figures: the drag over the weight of a configuration (flaps
  // lever, gear, speedbrake steps), and the path (degrees) on which the
  // running engines' levers (each at its detent) hold the speed against it
  // at an altitude (ft) and weight (t) for an aircraft type (1001 A320,
  // 1002 A330, 1003 A340).
  static double DragOverWeight(int32_t flaps, bool gearDown, int32_t speedBrakes);
  static double LeversPathDeg(int32_t aircraftType, const int32_t (&detent)[2], const bool (&running)[2],
                              double altFt, double weightT, double drag);

  // The handler each new Envelope takes (null: the error output).
  static void SetDefaultHandler(std::function<void(const std::string&)> handler);
  Envelope();
  void Check(const Sample& s);
  const std::vector<std::string>& Faults() const { return faults_; }
  // The constraint altitude a managed descent must still hold (the
  // aircraft was at or above it since it became the one ahead, or went
  // below it only in a managed descent), -1 none.
  double CstrDueFt() const { return cstrAbove_ ? cstrFloor_ : -1.0; }
  std::function<void(const std::string&)> onFault;

 private:
  void Fault(Kind k, const Sample& s, const std::string& what);
  double held_[kKinds] = {};
  double climbSinkArrestS_ = 0.0;  // the time a climb met sinking has to stop the sink
  double lastVsFtMin_ = 0.0;       // the vertical speed of the cycle before
  bool seen_[kKinds] = {};
  int32_t prevState_ = 0;
  // The last cycle's VMAX, VLS and A/THR; the end of the time to come back
  // below VMAX + 5 and above VLS - 5.
  double prevVmax_ = 0, prevVls_ = 0;
  bool prevAthr_ = false, prevCheckedSlow_ = false, prevCheckedFast_ = false;
  double overUntilS_ = -1.0, underUntilS_ = -1.0;
  int32_t phase_ = -1, phaseLeft_ = -1;  // the phase of the last cycle, the one left at the last change
  double phaseChangeS_ = 0;
  bool apPending_ = false;  // an autopilot asked for and not yet engaged or answered
  double apAskS_ = 0;
  int32_t apMessagesAtAsk_ = 0;
  // The side of the FCU altitude the aircraft was last seen on beyond
  // kAltPassedFt (+1 above, -1 below, 0 not yet), the FCU altitude it was
  // judged against and when that last changed.
  int32_t altSide_ = 0;
  int32_t roomSide_ = 0;  // the side the FCU altitude was met from with the capture's room (0 none)
  double selAlt_ = -1.0, selAltChangeS_ = -1e9;
  // the FCU altitude last turned behind the aircraft (below a climb, above
  // a descent), as opposed to one the aircraft passed
  bool selBehind_ = false;
  // The constraint floor ahead as last seen, when it last changed, and
  // whether the aircraft has kept at or above it (but for a managed descent).
  double cstrFloor_ = -1.0, cstrChangeS_ = -1e9;
  bool cstrAbove_ = false;
  Sample prevSample_;  // the last cycle's
  Sample dest_;  // the last destination runway the plan held
  // LOC* or LOC engaged (since the last cycle out of them): the runway's
  // threshold then and the distance right of its centreline (NM)
  bool locEngaged_ = false;
  double locThrLat_ = 0, locThrLng_ = 0, locFromRightNm_ = 0;
  double locTurnBackNm_ = 0;  // engaged flying away from the line: the sound turn back's own way out
  double locTurnPastNm_ = 0;  // engaged closing on it too near for the turn: the sound turn's way past it
  // The localizer's modes engaged (since the last cycle out of them): the
  // runway's threshold then; from LOC*'s engagement beyond kLocSettledDots,
  // when and how far off it engaged and the time its capture ends by (-1
  // settled, or not judged)
  bool locSettleOn_ = false;
  double locSettleThrLat_ = 0, locSettleThrLng_ = 0;
  double locCaptureS_ = 0, locCaptureDots_ = 0, locSettleDueS_ = -1;
  // NAV's capture of its leg: from its beginning beyond kNavSettledNm, when
  // and how far off it began and the time it settles by (-1 settled, or
  // not judged)
  double navCaptureS_ = 0, navCaptureNm_ = 0, navSettleDueS_ = -1;
  // G/S* or G/S engaged (since the last cycle out of them): the deviation then (dots)
  bool gsEngaged_ = false;
  double gsEngagedDots_ = 0;
  bool destKnown_ = false;
  // The check pilot's rules, each named with its reason.
  void NavOffItsLeg(const Sample& s, bool turning);
  void FixPassedWithoutSequencing(const Sample& s, bool turning);
  void LocalizerTakenFlyingAway(const Sample& s);
  void LocalizerNotFollowed(const Sample& s);
  void LocalizerCaptureLeavesTheBeam(const Sample& s);
  void LocalizerCaptureSettlesInTime(const Sample& s);
  void NavCaptureSettlesInTime(const Sample& s);
  void GlideSlopeNotFollowed(const Sample& s);
  void BeamTrackedOff(Kind k, bool off, const Sample& s, const char* beam, double dots);
  void GlideSlopeCaptureLeavesTheBeam(const Sample& s);
  void ConstraintCrossedAboveItsCeiling(const Sample& s);
  void ManagedSpeedOverItsLimit(const Sample& s);
  void FixPassedFasterThanItsConstraint(const Sample& s);
  void MoreEnergyThanTheThrustGives(const Sample& s);
  void GoAroundNotClimbing(const Sample& s);
  void HoldFlownOutsideItsRacetrack(const Sample& s);
  void HoldEnteredAgainstItsSector(const Sample& s, double radiusNm);
  void CaptureLevelsOffGently(const Sample& s);
  void FcuAltitudeKeptOnceLevelled(const Sample& s);
  void AthrLetTheSpeedGo(const Sample& s);
  void DesRanPastItsSpeedMargin(const Sample& s);
  void ClimbLevelledOffItsConstraint(const Sample& s);
  double Hold(Kind k, bool now, const Sample& s) { return held_[k] = now ? held_[k] + s.dtS : 0.0; }
  // When the TO point last changed and the altitude then; the same of the
  // TO before it; when the vertical mode last became a managed one and the
  // altitude then.
  double toChangeS_ = -1e9;
  // when the TO's altitude constraint became due (the TO changed, the
  // constraint typed) and the altitude then; the previous TO's
  double cstrDueS_ = -1e9, cstrDueAlt_ = 0, prevCstrDueS_ = -1e9, prevCstrDueAlt_ = 0;
  double managedSinceS_ = -1e9, managedFromAlt_ = 0;
  // The climb's lowest ceiling ahead as last seen, and whether the aircraft
  // was at or under it (within kCstrPassedFt) when it came.
  double clbCeilingSeenFt_ = -1;
  bool clbCeilingReachable_ = false;
  bool descentOnTheLevers_ = false;  // a descent mode held flat by the trainee's thrust this cycle
  double energyExcess_ = 0, energyShort_ = 0;  // averaged, degrees
  double airborneS_ = -1e9;      // the lift-off's time, -1e9 on the ground
  bool limitManaged_ = false;     // the speed limit's managed speed in the last cycle
  double limitBackUntilS_ = -1;  // the time given to come back under it
  bool limitIn_ = false;          // below the speed limit's altitude (till kLimitPassedFromFt over it)
  bool limitAbove_ = false;       // a limit not yet met in the last cycle
  double limitKt_ = 0;            // the limit in force in the last cycle (0 none)
  bool limitDesAhead_ = false;    // in managed DES (and its captures) since kLimitAheadFt above it
  // The turn onto the present leg or direct: the turn asked (degrees,
  // right positive), the end of its time, whether a direct, whether its end
  // was judged, whether the direct has been flown at its fix since.
  double turnAskedDeg_ = 0, turnUntilS_ = -1e9;
  bool turnDirect_ = false, turnEndJudged_ = true, turnAtFix_ = false;
  bool turnLeg_ = false;         // the turn is onto a leg's course (not a direct)
  // A turn with a coded side: -1 left, 1 right, 0 none (the shorter way);
  // the track turned since its beginning (right positive); whether the
  // coded turn has come round far enough that NAV gave up its side.
  int turnCoded_ = 0;
  double turnedDeg_ = 0;
  bool turnCodedDone_ = true;
  // A leg whose TO lies too near ahead for the turn onto its course: the
  // turn asked toward the point itself (degrees, right positive; 0 none).
  double turnToPointDeg_ = 0;
  double levelOffG_ = 0;         // the vertical acceleration averaged (g)
  double captureEndS_ = -1e9;    // the last cycle in a capture: its level judged kLevelOffAfterS after it
  bool levelledAtSel_ = false;   // levelled at the FCU altitude since it was last set
  // TOGA's climb (SRS and the modes it handed over to) not yet captured
  // or held at an altitude: the trainee's, not a level left
  bool togaClimb_ = false;
  // a V/S or FPA the trainee asked for since an altitude was last held (ALT,
  // ALT CRZ, ALT CST): one the modes fell into by themselves is not
  bool vsOwn_ = false;
  // an autopilot or director pushed since an altitude was last held: the
  // rate flown then (ft/min, degrees), which V/S or FPA may take as the
  // trainee's
  bool rateTaken_ = false;
  double takenVsFtMin_ = 0, takenFpaDeg_ = 0;
  double vertAskedS_ = -1e9;     // a vertical mode last asked for by the trainee
  double srsGaS_ = -1;           // SRS engaged in a go-around since, -1 not
  double gaPhaseS_ = -1;         // the go-around phase since, -1 not in it
  bool gaTouched_ = false;       // a trainee's action since the go-around began
  double gaWeak_ = 0;            // the go-around's path under its levers', averaged (degrees)
  double gaFromKt_ = 0;          // the speed flown as the go-around's SRS began
  bool gaSelected_ = false;      // the speed selected then: the go-around flies the selection
  double apprVappKt_ = 0;        // VAPP as the approach flew it at kVappFrozenRaFt or more (0 none)
  double gaVappKt_ = 0;          // PLANNER's VAPP as the go-around's SRS began (0 none)
  // SRS's acceleration altitude (its phase's; -1 not in SRS), whether it
  // has been passed, and whether the trainee's action explains SRS past it
  // in the climb phase.
  double srsAccFt_ = -1;
  double gaSpdBackUntilS_ = -1;  // the go-around's speed off its target: the time given to come back (-1 none)
  double athrBackUntilS_ = -1;   // the A/THR's speed law off its target: the time given to come back (-1 none)
  bool srsPastSeen_ = false, srsExplained_ = false;
  bool holdLaps_ = false;        // the hold's fix passed inbound since its entry
  bool holdFastByTrainee_ = false;  // over the hold speed by the trainee's speed or thrust, not back yet
  // the managed speed the A/THR holds given up since a speed or thrust
  // control was worked (the trainee's hand)
  bool speedByHand_ = false;
  double holdSpdHighKt_ = 0;     // the hold speed, the highest since the hold became active (kt)
  // The hold's lap since its fix was last passed inbound: the highest true
  // airspeed since, the true airspeed there and the track's angle off the
  // inbound course there (kt, degrees).
  double lapTasKt_ = 0, lapPassTasKt_ = 0, lapPassOffDeg_ = 0;
  // The hold's entry: begun at the fix (its sector's angle, the track's
  // turns summed since, the distance flown, the time outside its room),
  // the fix's last distance; the lap begun at the fix whose exit was asked.
  bool entry_ = false, entryDone_ = false;
  double entryRunNm_ = 0, entryRunDegNm_ = 0;  // the entry's outbound run: its length, its track times it
  bool entryFast_ = false;
  bool entryWide_ = false;       // the entry judged wide of its room       // the entry flown over the hold speed by the trainee's hand at some time
  double holdAwayNm_ = 0;        // flown since the active hold's fix was left or last passed inbound
  double holdAwayKt_ = 0;        // the highest speed flown since (kt)
  double entryAngleDeg_ = 0, entryTurnDeg_ = 0, entryFlownNm_ = 0, entryPrevTrack_ = 0;
  double entryCourseDeg_ = -1;  // the course into the hold's fix (-1 none yet)
  double holdFixPrevNm_ = -1;
  double exitLapS_ = -1;
  // Since when the TO's speed constraint is due (the fix the TO, the
  // constraint as it stands, the managed speed flown) and the speed then;
  // -1 not due.
  double spdCstrSinceS_ = -1, spdCstrFromKt_ = 0;
  std::vector<std::string> faults_;
};

}  // namespace closedloop
