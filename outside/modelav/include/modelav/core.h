// MODELAV's aircraft: a kinematic model that flies towards its targets
// (heading, altitude, CAS) and moves along its track at ground speed, and
// simple performance tables consistent with the system's fuel predictions.
// Edition-neutral: the model works on any record that has SModelAv's state
// members (both editions' declarations do).
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "compute/core.h"
#include "px/fastmath.h"
#include "records/manettes.h"
#include "records/modelav.h"

namespace modelav {

// Performance figures of one aircraft type.
struct Perf {
  double dCruiseFuelKgMin;  // kg/min at the reference weight, FL350, M.80 (A320: M.78)
  double dRefWeight;        // t
  double dMinWeight;        // t, light (maximum altitude 41000 ft)
  double dMaxWeight;        // t, heavy (maximum altitude 33000 ft)
  double dRefMach;
  double dDriftDownLight;   // ft, engine-out ceiling light
  double dDriftDownHeavy;   // ft, heavy
  double dVlsLight;         // kt at the minimum weight
  double dVlsHeavy;         // kt at the maximum weight
  // The characteristic speeds (kt) at the minimum and the maximum weight,
  // straight between: F, S and green dot.
  double dFLight, dFHeavy;
  double dSLight, dSHeavy;
  double dGreenDotLight, dGreenDotHeavy;
  // The lift curve by flaps lever (0 up to 4 full): the angle of attack of
  // the fuselage (degrees) at which the wing gives no lift, and the one at
  // which it gives the stall speed's lift; the lift grows straight between.
  double dZeroLiftAoaDeg[5];
  double dStallAoaDeg[5];
  // The pitch at which the tail touches the runway, main gear compressed.
  double dTailStrikePitchDeg;
  // The rated take-off thrust (kN, sea level, static) of what each of the
  // model's two engines stands for: one engine of a twin, two of the A340's
  // four (one master off is then half the thrust, as on the twins).
  double dEngineTakeOffKn;
};

// 1002 A330, 1003 A340; the A320 family codes (1001, 1010, 1011) and any
// other code of the A320 edition give the A320 figures.
Perf PerfFor(int32_t aircraftType, bool a320Edition);

double FuelRate(const Perf& p, int32_t level, int32_t phase, int32_t weight, int32_t machX100);
double HoldSpeed(double alt);
double ClimbGradient(const Perf& p, double alt, double weight);
double MaxAltitude(const Perf& p, double weight);
double DriftDownAltitude(const Perf& p, double weight);
double Vls(const Perf& p, double weight);
double Vmax(double alt);
// The lowest selectable speed and the highest speed with the flaps lever at
// `flaps` (0 up to 4 full; out-of-range levers are held at the ends).
// `takeOff`: the flaps set on the ground for the take-off (lever 1 is then
// slats and flaps, 1+F), whose VLS is 1.13 of that configuration's stall
// speed against 1.23 in the landing sense, so that it lies under the V2 of
// the weight; levers 0 and FULL are no take-off configuration.
double VlsFlaps(const Perf& p, double weight, int32_t flaps, bool takeOff = false);
// The lowest speed the autopilot holds, under the configuration's VLS: the
// take-off's climb-out is flown at V2, near VLS, and the autopilot must
// take the aircraft there whenever the trainee engages it.
constexpr double kVminApOverVls = 1.0 / 1.1;
inline double VminAp(double vls) { return vls * kVminApOverVls; }
double VmaxFlaps(double alt, int32_t flaps);

// The characteristic speeds at `weight` (t): F, S and green dot, and VLS in
// the landing configuration `ldgConf` (0 CONF3, 1 FULL). Each is higher for
// a heavier aircraft, F < S < green dot, and the managed target each gives
// in the approach (green dot at flaps 0, S at 1, F x 1.14 at 2, F at 3,
// VLS + 5 at FULL) lies above that lever's VLS, below its limit speed by
// 5 kt or more and, but for F x 1.14 at the heaviest weights (within 3 kt),
// below the limit speed of the next lever, so each notch can be taken at the
// target of the one before.
ModelAvCharSpeeds CharSpeeds(const Perf& p, double weight, int32_t ldgConf);
// The economy speeds at `weight` (t), `costIndex` (0..999, held there) and
// cruise flight level `crzFl`: faster with the cost index, a little faster
// heavier; the Machs stay below MMO and each CAS below VMO.
ModelAvEconSpeeds EconSpeeds(const Perf& p, double weight, int32_t costIndex, int32_t crzFl);

// What the aircraft flies towards. The model holds its present state until
// a target is set.
struct Targets {
  double dHeading = 0;      // degrees true
  double dAltitude = 0;     // ft
  double dCas = 0;          // kt
  double dClimbRate = 1800; // ft/min
  double dDescentRate = 1500;
};

// Rates of the kinematic model.
constexpr double kBankDeg = 25.0;
// The turn radius at the standard bank, published to the hundredth of a NM
// (60 ft, a third of a pixel at the display's smallest range): the turns
// drawn and anticipated from it stay the same from one cycle to the next
// until the speed has moved it by that much.
inline double PublishedTurnRadius(double tas) {
  return std::nearbyint(compute::TurnRadius(tas, kBankDeg) * 100.0) / 100.0;
}
constexpr double kMaxTurnRate = 3.0;  // degrees per second
constexpr double kAccel = 1.5;        // kt per second
constexpr double kRotateCas = 140.0;  // lift-off speed

// The variables the model keeps beside the record between cycles.
struct Memory {
  double dLastPressAlt = 0;  // the value the model last wrote
  double dGroundElev = 0;    // ft, elevation of the ground below
  bool bEnginesOn = true;
  // Where the aircraft left the ground, and that runway's elevation: the
  // radio altitude is taken over it until the destination is nearer.
  double dOrigLat = 0, dOrigLng = 0;
  double dOrigElev = 0;  // ft
  // The flaps lever the aircraft stood with: its take-off configuration,
  // held in the air until the lever moves (-1 none; kTakeOffFlapsRestored
  // after a restore, which the restored VLS settles at the next cycle).
  int32_t lTakeOffFlaps = -1;
  // The pitch attitude (degrees, nose up positive): the record has no word
  // for it (ModelAvPitch hands it out). Not known after a start or a
  // restore: the first cycle takes the state's at once.
  double dPitch = 0;
  bool bPitchKnown = false;
};
constexpr int32_t kTakeOffFlapsRestored = -2;

// FuelRate's phase codes, those of STEERER's climb, cruise and descent
// phases, and the vertical speed within which the aircraft flies level.
constexpr int32_t kFuelClimb = 4, kFuelCruise = 5, kFuelDescent = 6;
constexpr double kFuelLevelFtMin = 300.0;

constexpr int kEngines = 2;

// What the aircraft is flown by when STEERER runs: its targets of the cycle,
// the levers and the destination of the flight plan.
struct Steering {
  double dLatTarget = 0;   // heading, degrees true
  int32_t lTurnDir = 0;    // 0 the shorter way, 1 left, 2 right
  double dVertTarget = 0;  // flight-path angle, degrees
  double dSpdTarget = 0;   // kt CAS
  int32_t lAthrCond = 0;   // 0 none, 1 speed, 2 retard, 3 fixed thrust
  int32_t lThrMode = 0;    // STEERER's thrust mode: what the fixed thrust is
  int32_t lThrColumnLever = 0;  // the lever (0 the first) whose detent STEERER's thrust mode reads
  bool bDescentIdle = false;    // STEERER's vertical mode is a descent's (OP DES, DES): its IDLE is a command
  // Engines 1 and 2: each lever's detent and whether the engine runs. Each
  // running engine gives half the aircraft's thrust, set by its own lever.
  int32_t lLever[kEngines] = {LEVER_IDLE, LEVER_IDLE};
  bool bEngineRunning[kEngines] = {false, false};
  bool bLevers = false;  // the levers above are read (MANETTES runs): they bound the autothrust
  int32_t lFlaps = 0;
  bool bGearDown = false;
  int32_t lSpeedBrakes = 0;  // the speedbrake lever, 0 retracted to 4 full
  bool bDestKnown = false;
  double dDestLat = 0, dDestLng = 0;  // minutes of arc
  double dDestElev = 0;               // ft
  // The fuel rate's phase of level flight (FuelRate's code): the flight
  // phase's, as the predictions burn it (a level-off in the climb burns as
  // the climb, a level segment of the descent or the approach as the
  // descent), so that the fuel burnt agrees with the fuel predicted.
  int32_t lLevelFuelPhase = kFuelCruise;

  void SetLevers(int32_t detent) { lLever[0] = lLever[1] = detent; }
  void SetEngines(bool running) { bEngineRunning[0] = bEngineRunning[1] = running; }
  bool AnyEngineRunning() const { return bEngineRunning[0] || bEngineRunning[1]; }
};

// Rates of the flown model.
constexpr double kRollRate = 8.0;       // degrees of bank per second
constexpr double kHeadingTau = 4.0;     // s: the turn rate asked is the heading error over it
constexpr double kFpaTau = 1.5;         // s: lag of the flight-path angle behind its target
constexpr double kFtMinPerKt = 101.27;  // ft/min in one knot
constexpr double kGravityKtS = 19.0626; // 9.80665 m/s2 in kt per second
constexpr double kIdlePathDeg = -3.0;   // path angle at which idle thrust holds the clean aircraft's speed
constexpr double kTakeOffAccel = 2.5;   // kt/s along the runway at take-off thrust
constexpr double kBrakeDecel = 3.0;     // kt/s braking after touchdown
constexpr double kPathPerFtOverCeiling = 0.001;  // degrees of path the thrust loses a foot above the ceiling
constexpr double kTrackSpeedTau = 2.0;  // s: the autothrust closes a speed gap over it
constexpr double kIdleBandDeg = 1.0;    // degrees about idle's path where the autothrust's law holds
constexpr double kTurnDirMargin = 2.0;  // degrees: a smaller error is turned the shorter way

// Thrust modes of STEERER's fixed-thrust law: idle, descent thrust (added
// above idle to hold the speed on the path), climb thrust and the derated
// climbs. Under that law the autothrust sets this thrust, the lever only
// limits it; any other mode is the lever's own thrust. An IDLE mode read off
// the lever the thrust column follows pulled to idle is that lever's own
// position, not a command: the other levers keep their thrust. With that
// lever over IDLE, IDLE is the autothrust's (OP DES), whatever the other
// lever's detent: every lever's thrust goes to idle. A descent mode's IDLE is
// the autothrust's with that lever at IDLE too: the other lever left at CLB
// idles as well (its climb thrust held OP DES's shallowest path gaining
// speed).
constexpr int32_t kThrClimb = 8, kThrIdle = 9, kThrDescent = 10, kThrDerated1 = 11, kThrDerated2 = 12;
template <class S>
int32_t FixedThrustDetent(const S& s, int32_t lever) {
  int32_t detent = lever;
  if (s.lAthrCond != 3) return detent;
  const int32_t column = s.lLever[std::clamp<int32_t>(s.lThrColumnLever, 0, kEngines - 1)];
  if (s.lThrMode == kThrIdle && (column > LEVER_IDLE || s.bDescentIdle)) detent = LEVER_IDLE;
  if (s.lThrMode == kThrClimb || s.lThrMode == kThrDerated1 || s.lThrMode == kThrDerated2)
    detent = LEVER_CLB;
  return detent < lever ? detent : lever;
}

// The path angle at which idle thrust holds the speed in a configuration:
// kIdlePathDeg clean; the drag of the flaps and slats (lever 1 to 4), of the
// gear down and of the speedbrakes (lever 1 to 4, each step alike) is added
// to the clean aircraft's as a fraction of the weight, the sine of the path
// (sin 3 degrees clean), so that a configured aircraft holds its speed at
// idle on a steeper path. Out-of-range levers are held at their ends.
double IdlePathDeg(int32_t flaps, bool gearDown, int32_t speedBrakes);
template <class S>
double IdlePathDeg(const S& s) {
  return IdlePathDeg(s.lFlaps, s.bGearDown, s.lSpeedBrakes);
}

// The path angle at which the thrust of lever detent `lever` holds the
// speed: idle `idlePathDeg` (IdlePathDeg of the configuration), climb thrust
// MODELAV's climb gradient, FLX/MCT and TOGA more.
double ThrustPathDeg(const Perf& p, int32_t lever, bool enginesRunning, double alt,
                     double weight, double idlePathDeg = kIdlePathDeg);
// That path, less a degree each 1000 ft above the weight's ceiling (its
// thrust holds no climb there, whatever the detent).
double LeverPathDeg(const Perf& p, int32_t lever, bool enginesRunning, double alt, double weight,
                    double idlePathDeg);

// One engine's thrust over the weight (t) at lever detent `lever` and
// `alt` (ft): its rated take-off thrust at the approach's low speed, less at
// MCT and CLB, falling with the air's density.
double OneEngineThrustOverWeight(const Perf& p, int32_t lever, double alt, double weight);

// The path angle at which the engines together hold the speed. Both giving
// thrust: each half of both at its detent (`detent[i]`, as LeverPathDeg
// takes it), the path's sine the mean of the sines of the engines' own
// paths. One alone (the other stopped or at idle): the sine is the excess
// of its own thrust over the configuration's drag (idlePathDeg's sine, idle
// thrust in it), but no more than its share of the two engines' climb at
// its detent (which is the clean aircraft's: what one engine's thrust gives
// the clean aircraft over what both give); above the ceiling the mean as
// for two.
double EnginesPathDeg(const Perf& p, const int32_t (&detent)[kEngines],
                      const bool (&running)[kEngines], double alt, double weight, double idlePathDeg);

// The stall speed of a configuration: its VLS over 1.23 (1.13 in the take-off
// configuration, as VlsFlaps gives it).
double StallSpeed(const Perf& p, double weight, int32_t flaps, bool takeOff = false);

// The angle of attack (degrees) at which the wing holds the lift the
// weight needs at `cas` (kt) on a path of `fpaDeg` banked `bankDeg`: the
// lift over the stall speed's is the load factor times (stall speed / CAS)
// squared, placed on the configuration's lift curve; never past its stall
// angle.
double AngleOfAttackDeg(const Perf& p, double weight, double cas, int32_t flaps, bool takeOff,
                        double fpaDeg, double bankDeg);

// The pitch attitude: the path angle plus the angle of attack in the air,
// 0 on the ground (the nose gear on the runway). It moves at kPitchRateDeg
// a second at most: the rotation at the lift-off, the nose lowered after
// the touchdown.
constexpr double kPitchRateDeg = 3.0;
struct PitchIn {
  int32_t flaps = 0;
  bool takeOff = false;  // the flaps are the take-off configuration
  bool onGround = true;
};
template <class R>
void UpdatePitch(const R& r, const Perf& p, Memory& m, const PitchIn& in, double dt) {
  const double target =
      in.onGround ? 0.0
                  : r.dFpa + AngleOfAttackDeg(p, r.dGrossWeight, r.dCas, in.flaps, in.takeOff, r.dFpa, r.dBank);
  if (!m.bPitchKnown) {
    m.dPitch = target;
    m.bPitchKnown = true;
    return;
  }
  m.dPitch += std::clamp(target - m.dPitch, -kPitchRateDeg * dt, kPitchRateDeg * dt);
}

// v truncated to int32, held at the type's limits; NaN gives 0. A plain
// cast of a value out of range (a far-off state) is undefined.
inline int32_t ToInt32(double v) {
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

namespace detail {

// The wind triangle, the new position after dt and the airborne fuel burn;
// vs is the vertical speed of the cycle (ft/min): a climb burns at the
// climb's rate, a descent at the descent's, level flight at `levelPhase`'s
// (FuelRate's phase code; the cruise's by default).
template <class R>
void MoveAndBurn(R& r, const Perf& p, Memory& m, double dt, bool onGround, double vs,
                 int32_t levelPhase = kFuelCruise) {
  const double kRad = compute::kPi / 180.0;
  double wa = (r.dWindDir - r.dHeading) * kRad;  // wind from, relative to the nose
  double ax = r.dTas, ay = 0;                    // air vector in the aircraft frame
  double wx = -r.dWindSpd * px::Cos(wa), wy = -r.dWindSpd * px::Sin(wa);
  if (onGround) wx = wy = 0;
  double gx = ax + wx, gy = ay + wy;
  r.dGroundSpeed = std::hypot(gx, gy);
  r.dDrift = r.dGroundSpeed > 1e-6 ? px::Atan2(gy, gx) / kRad : 0.0;
  r.dTrack = compute::Norm360(r.dHeading + r.dDrift);
  double dist = r.dGroundSpeed * dt / 3600.0;
  if (dist > 0) {
    compute::LatLong q = compute::PointAt({r.dLatitude, r.dLongitude}, r.dTrack, dist);
    r.dLatitude = q.lat;
    r.dLongitude = q.lng;
  }
  if (!onGround && m.bEnginesOn && r.dFob > 0) {
    int32_t phase = vs > kFuelLevelFtMin ? kFuelClimb : (vs < -kFuelLevelFtMin ? kFuelDescent : levelPhase);
    double kgMin = FuelRate(p, ToInt32(r.dAltitude / 100.0), phase, ToInt32(r.dGrossWeight),
                            ToInt32(std::round(r.dMach * 100.0)));
    double burn = std::min(r.dFob, kgMin * dt / 60.0 / 1000.0);
    r.dFob -= burn;
    r.dGrossWeight -= burn;
  }
}

}  // namespace detail

// One cycle of dt seconds on record r.
template <class R>
void Step(R& r, const Targets& t, const Perf& p, Memory& m, double dt) {
  if (!(dt > 0) || dt > 10) dt = std::clamp(std::isfinite(dt) ? dt : 0.0, 0.0, 10.0);
  // Another module may have written the pressure altitude (the origin's
  // elevation at the IRS alignment): it becomes the aircraft's altitude.
  if (r.dPressAlt != m.dLastPressAlt) {
    r.dAltitude = r.dPressAlt;
    if (r.dRadioAlt <= 0) m.dGroundElev = r.dPressAlt;
  }
  bool onGround = r.dAltitude <= m.dGroundElev + 0.5;

  // Speed.
  double dv = std::clamp(t.dCas - r.dCas, -kAccel * dt, kAccel * dt);
  r.dCas = std::max(0.0, r.dCas + dv);
  r.dSpdTrend = dt > 0 ? dv / dt * 10.0 : 0.0;

  // Heading: on the ground only while rolling.
  double turn = compute::Norm180(t.dHeading - r.dHeading);
  double tasNow = compute::TasFromCas(r.dCas, r.dAltitude);
  double rate = std::min(compute::TurnRate(std::max(tasNow, 1.0), kBankDeg), kMaxTurnRate);
  double step = std::clamp(turn, -rate * dt, rate * dt);
  if (onGround && r.dCas < 1.0) step = 0;
  r.dHeading = compute::Norm360(r.dHeading + step);
  r.dBank = onGround || std::fabs(turn) < 0.5 ? 0.0 : (turn > 0 ? kBankDeg : -kBankDeg);

  // Vertical: no climb before lift-off speed, no descent below the ground.
  double dz = t.dAltitude - r.dAltitude;
  double vs = 0;
  if (dt > 0 && std::fabs(dz) > 1.0 && !(onGround && (dz < 0 || r.dCas < kRotateCas))) {
    double maxRate = dz > 0 ? t.dClimbRate : t.dDescentRate;
    vs = std::clamp(dz / dt * 60.0, -maxRate, maxRate);
  }
  r.dAltitude = std::max(m.dGroundElev, r.dAltitude + vs * dt / 60.0);
  r.dVertSpd = vs;
  r.dPressAlt = r.dAltitude;
  m.dLastPressAlt = r.dPressAlt;
  r.dRadioAlt = r.dAltitude - m.dGroundElev;

  // Air data, the wind triangle, position and fuel.
  r.dTas = compute::TasFromCas(r.dCas, r.dAltitude);
  r.dMach = compute::MachFromTas(r.dTas, r.dAltitude);
  detail::MoveAndBurn(r, p, m, dt, onGround, vs);
  double gsFtMin = r.dGroundSpeed * compute::kFtPerNm / 60.0;
  r.dFpa = gsFtMin > 1e-6 ? px::Atan2(vs, gsFtMin) / (compute::kPi / 180.0) : 0.0;

  // Turn figures at the present speed.
  r.dTurnRadius = PublishedTurnRadius(r.dTas);
  r.dTurnRateAc = compute::TurnRate(std::max(r.dTas, 1.0), kBankDeg);
  r.dVls = Vls(p, r.dGrossWeight);
  r.dVminAp = VminAp(r.dVls);
  r.dVmax = Vmax(r.dAltitude);
  onGround = r.dRadioAlt <= 0.5;
  UpdatePitch(r, p, m, PitchIn{0, false, onGround}, dt);
  if (!onGround) {
    r.lAcState = MODELAV_STATE_AIRBORNE;
  } else if (r.lAcState >= MODELAV_STATE_AIRBORNE) {
    r.lAcState = MODELAV_STATE_GROUND;  // landed
  }
}


// One cycle of dt seconds on record r, flown by STEERER's targets: the bank
// rolls toward the one that turns the heading onto dLatTarget (the way
// lTurnDir asks), the path angle follows dVertTarget, the speed follows the
// autothrust law between idle's and the levers' thrust, or the thrust the
// levers give (thrust gains no speed past Vmax; at idle the flaps, gear and
// speedbrakes steepen the path that holds the speed; each engine gives half
// the thrust); in the air the speed stops at the stall speed and the path
// gives way instead; the take-off roll starts at lever FLX/MCT or TOGA with
// an engine running, up to Vmax at most, and lifts off once the path target
// turns positive; touchdown brakes to a stop.
template <class R>
void StepSteered(R& r, const Steering& s, const Perf& p, Memory& m, double dt) {
  if (!(dt > 0) || dt > 10) dt = std::clamp(std::isfinite(dt) ? dt : 0.0, 0.0, 10.0);
  const double kRad = compute::kPi / 180.0;
  m.bEnginesOn = s.AnyEngineRunning();
  if (r.dPressAlt != m.dLastPressAlt) {
    r.dAltitude = r.dPressAlt;
    if (r.dRadioAlt <= 0) m.dGroundElev = m.dOrigElev = r.dPressAlt;
  }
  bool onGround = r.lAcState < MODELAV_STATE_AIRBORNE && r.dAltitude <= m.dGroundElev + 0.5;
  // The state file keeps no take-off configuration: a restored VLS that is
  // the take-off one of the present flaps and weight says the flaps still are.
  if (m.lTakeOffFlaps == kTakeOffFlapsRestored)
    m.lTakeOffFlaps =
        std::fabs(r.dVls - VlsFlaps(p, r.dGrossWeight, s.lFlaps, true)) < 1e-6 ? s.lFlaps : -1;
  // The engines at take-off thrust: each gives half the roll's acceleration.
  int32_t takeOffEngines = 0;
  for (int e = 0; e < kEngines; ++e)
    takeOffEngines += s.bEngineRunning[e] && s.lLever[e] >= LEVER_FLX_MCT ? 1 : 0;
  const bool takeOffThrust = takeOffEngines > 0;
  double tas = compute::TasFromCas(r.dCas, r.dAltitude);
  const double idle = IdlePathDeg(s);
  // The model's drag does not grow with the speed: thrust above the path's
  // need (TOGA level, idle in a dive) would gain speed without end, and
  // after some thirty hours the turn radius outgrows what the state file
  // takes back. The aircraft's top speed bounds such a gain; a speed above
  // it may still fall.
  auto boundGain = [&](double a) {
    if (a <= 0) return a;
    const double room = Vmax(r.dAltitude) - r.dCas;
    return room <= 0 ? 0.0 : dt > 0 ? std::min(a, room / dt) : a;
  };

  // Speed. `heldPath` is the path at which the thrust of the cycle holds the
  // speed: what the aircraft sinks on once it has slowed to its stall speed.
  double accel = 0;  // kt/s
  double heldPath = idle;
  if (onGround) {
    if (takeOffThrust && r.lAcState >= MODELAV_STATE_GROUND) {
      // A roll that never lifts off (no positive path target) levels off at
      // the aircraft's top speed: unbounded, its turn radius would outgrow
      // what the state file takes back within a day.
      const double rollAccel = kTakeOffAccel * takeOffEngines / kEngines;
      const double room = Vmax(r.dAltitude) - r.dCas;
      accel = room <= 0 ? 0.0 : dt > 0 ? std::min(rollAccel, room / dt) : rollAccel;
    } else if (r.dCas > 0) {
      accel = -std::min(kBrakeDecel, r.dCas / dt);
    }
  } else if (s.lAthrCond == 1 || (s.lAthrCond == 3 && s.lThrMode == kThrDescent)) {
    accel = std::clamp((s.dSpdTarget - r.dCas) / kTrackSpeedTau, -kAccel, kAccel);
    // The autothrust has no more than the levers' thrust: a path steeper
    // than that holds bleeds the speed (then the vertical mode's speed
    // protection gives the climb up), and above the weight's ceiling the
    // thrust holds no climb at all.
    // Below that path the thrust left over gains no more speed than it
    // gives either: one engine accelerates as one engine can.
    if (s.lAthrCond == 1 && s.bLevers) {
      const double thrustPath = EnginesPathDeg(p, s.lLever, s.bEngineRunning, r.dAltitude,
                                               r.dGrossWeight, idle);
      const double most = kGravityKtS * px::Sin((thrustPath - r.dFpa) * kRad);
      if (most < accel) {
        accel = most;
        if (r.dFpa > thrustPath) heldPath = thrustPath;
      }
    }
    // Nor less than idle: on a path more than kIdleBandDeg shallower than
    // idle's (level flight, a climb) the autothrust slows the aircraft no
    // faster than idle thrust and the configuration's drag allow, and in
    // THR DES on a path more than kIdleBandDeg steeper the speed grows
    // whatever the target. Within the band the managed descent flies the
    // deceleration it plans on the path idle holds (the law's rate), and
    // the speed law's descents keep their speed.
    const double least = kGravityKtS * px::Sin((idle - r.dFpa) * kRad);
    const bool thrDes = s.lAthrCond == 3 && s.lThrMode == kThrDescent;
    if (r.dFpa > idle + kIdleBandDeg && least > accel) accel = least;
    if (thrDes && r.dFpa < idle - kIdleBandDeg && least > accel) accel = std::max(accel, boundGain(least));
  } else {
    // (above the ceiling too: TOGA in a go-around's pitch climbed on to FL580)
    int32_t detent[kEngines];
    for (int e = 0; e < kEngines; ++e) detent[e] = FixedThrustDetent(s, s.lLever[e]);
    heldPath = s.lAthrCond == 2
                   ? idle
                   : EnginesPathDeg(p, detent, s.bEngineRunning, r.dAltitude, r.dGrossWeight, idle);
    accel = boundGain(kGravityKtS * px::Sin((heldPath - r.dFpa) * kRad));
  }
  // In the air the speed stops at the stall speed: the aircraft sinks
  // instead, its path no higher than the one its thrust holds the speed on.
  double stallPathCap = 90.0;
  if (!onGround && r.lAcState >= MODELAV_STATE_AIRBORNE && accel <= 0) {
    const double stall = StallSpeed(p, r.dGrossWeight, s.lFlaps, s.lFlaps == m.lTakeOffFlaps);
    if (r.dCas + accel * dt <= stall) {
      stallPathCap = heldPath;
      accel = r.dCas <= stall || !(dt > 0) ? 0.0 : (stall - r.dCas) / dt;
    }
  }
  r.dCas = std::max(0.0, r.dCas + accel * dt);
  r.dSpdTrend = accel * 10.0;

  // Take-off roll and lift-off.
  if (onGround) {
    if (takeOffThrust && r.dCas > 0) {
      r.lAcState = std::clamp(MODELAV_STATE_TAKEOFF + ToInt32(r.dCas / 30.0),
                              int32_t{MODELAV_STATE_TAKEOFF}, int32_t{MODELAV_STATE_AIRBORNE - 1});
      if (s.dVertTarget > 0) {
        onGround = false;
        r.lAcState = MODELAV_STATE_AIRBORNE;
        m.dOrigLat = r.dLatitude;
        m.dOrigLng = r.dLongitude;
        m.dOrigElev = m.dGroundElev;
      }
    }
  }

  // Heading: the bank rolls toward the one that gives the turn rate asked;
  // on the ground the runway holds the nose.
  if (onGround) {
    r.dBank = 0;
  } else {
    double err = compute::Norm180(s.dLatTarget - r.dHeading);
    if (s.lTurnDir == 1 && err > kTurnDirMargin) err -= 360.0;
    if (s.lTurnDir == 2 && err < -kTurnDirMargin) err += 360.0;
    double rateAsked = err / kHeadingTau;  // deg/s
    double bankAsked = px::Atan2(rateAsked * kRad * std::max(tas, 1.0) / 3600.0 * 1852.0 / 9.80665, 1.0) / kRad;
    bankAsked = std::clamp(bankAsked, -kBankDeg, kBankDeg);
    r.dBank += std::clamp(bankAsked - r.dBank, -kRollRate * dt, kRollRate * dt);
    double rate = compute::TurnRate(std::max(tas, 1.0), std::fabs(r.dBank));
    r.dHeading = compute::Norm360(r.dHeading + (r.dBank < 0 ? -rate : rate) * dt);
  }

  // Path angle and altitude.
  if (onGround) {
    r.dFpa = 0;
  } else {
    double target = std::clamp(std::min(s.dVertTarget, stallPathCap), -30.0, 30.0);
    r.dFpa += (target - r.dFpa) * std::min(1.0, dt / kFpaTau);
  }
  tas = compute::TasFromCas(r.dCas, r.dAltitude);
  double vs = tas * kFtMinPerKt * px::Sin(r.dFpa * kRad);
  if (!onGround) {
    // The nearer airport's elevation is the ground below. Without a
    // destination (the plan drops it once it sequences the runway over the
    // threshold) the ground keeps the elevation last taken.
    if (s.bDestKnown) {
      m.dGroundElev = compute::Distance({r.dLatitude, r.dLongitude}, {s.dDestLat, s.dDestLng}) <
                              compute::Distance({r.dLatitude, r.dLongitude}, {m.dOrigLat, m.dOrigLng})
                          ? s.dDestElev
                          : m.dOrigElev;
    }
    r.dAltitude += vs * dt / 60.0;
    if (r.dAltitude <= m.dGroundElev) {  // touchdown
      r.dAltitude = m.dGroundElev;
      r.dFpa = 0;
      r.dBank = 0;
      vs = 0;
      r.lAcState = MODELAV_STATE_GROUND;
      onGround = true;
    }
  }
  r.dVertSpd = vs;
  r.dPressAlt = r.dAltitude;
  m.dLastPressAlt = r.dPressAlt;
  r.dRadioAlt = r.dAltitude - m.dGroundElev;

  // Air data, the wind triangle, position and fuel.
  r.dTas = compute::TasFromCas(r.dCas, r.dAltitude);
  r.dMach = compute::MachFromTas(r.dTas, r.dAltitude);
  detail::MoveAndBurn(r, p, m, dt, onGround, vs, s.lLevelFuelPhase);

  r.dTurnRadius = PublishedTurnRadius(r.dTas);
  r.dTurnRateAc = compute::TurnRate(std::max(r.dTas, 1.0), std::fabs(r.dBank));
  if (r.lAcState < MODELAV_STATE_AIRBORNE)
    m.lTakeOffFlaps = s.lFlaps;
  else if (s.lFlaps != m.lTakeOffFlaps)
    m.lTakeOffFlaps = -1;
  r.dVls = VlsFlaps(p, r.dGrossWeight, s.lFlaps, s.lFlaps == m.lTakeOffFlaps);
  r.dVminAp = VminAp(r.dVls);
  r.dVmax = VmaxFlaps(r.dAltitude, s.lFlaps);
  UpdatePitch(r, p, m, PitchIn{s.lFlaps, s.lFlaps == m.lTakeOffFlaps, onGround}, dt);
}

}  // namespace modelav
