// The check pilot on speed and thrust: its own thrust and drag, the
// standard atmosphere, the speed limit, the fixes' speed constraints, the
// energy against the levers' thrust, the A/THR's speed law and DES's
// speed margin.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "shared.h"

namespace closedloop {

using namespace check;

namespace {
// The check pilot's own figures for the thrust, written out by hand from the
// aircraft model's published performance (not its functions): a fault in
// the model's thrust table then shows as energy the levers do not give.
struct TypeThrust {
  int32_t type;  // the host record's aircraft type (1001 A320, 1002 A330, 1003 A340)
  double lightT, heavyT;  // t: the lightest and heaviest weights of the tables
  double ceilingLightFt, ceilingHeavyFt;  // the maximum altitude at those weights
  // Both engines' path (degrees) that holds the speed clean, by detent (CLB,
  // FLX/MCT, TOGA), at the light and heavy weights, at sea level and at
  // 41000 ft (straight between): the climb gradient 4.0 - 1.2 (by altitude
  // to 41000 ft) - 0.8 (by weight), MCT 1.2 and TOGA 1.4 times it.
  double pathDeg[3][2][2];
  // One engine's thrust (kN) at sea level at the approach's low speed (0.85
  // of its static take-off rating), by detent (CLB 0.8, FLX/MCT 0.9, TOGA 1
  // of that), falling with the density ratio to the power 0.75.
  double engineKn[3];
};
constexpr TypeThrust kTypeThrust[] = {
    // A320: 45-78 t, 120.1 kN static: 0.85 x 120.1 = 102.1 kN
    {1001, 45.0, 78.0, 41000.0, 33000.0,
     {{{4.0, 2.8}, {3.2, 2.0}}, {{4.8, 3.36}, {3.84, 2.4}}, {{5.6, 3.92}, {4.48, 2.8}}},
     {81.67, 91.88, 102.09}},
    // A330: 120-233 t, 316.3 kN static: 268.9 kN
    {1002, 120.0, 233.0, 41000.0, 33000.0,
     {{{4.0, 2.8}, {3.2, 2.0}}, {{4.8, 3.36}, {3.84, 2.4}}, {{5.6, 3.92}, {4.48, 2.8}}},
     {215.08, 241.97, 268.86}},
    // A340: 130-275 t, two engines of 151.2 kN for each of the model's two: 257.0 kN
    {1003, 130.0, 275.0, 41000.0, 33000.0,
     {{{4.0, 2.8}, {3.2, 2.0}}, {{4.8, 3.36}, {3.84, 2.4}}, {{5.6, 3.92}, {4.48, 2.8}}},
     {205.63, 231.34, 257.04}},
};
// The drag over the weight: the clean aircraft's sin 3 degrees, each flaps
// lever's (1 to FULL), the gear's, each speedbrake step's (4 at most).
constexpr double kCleanDrag = 0.052336, kFlapsDrag[] = {0.0, 0.010, 0.022, 0.035, 0.045}, kGearDrag = 0.025,
                 kSpeedBrakeDrag = 0.010;
constexpr double kDegPerRad = 57.29577951308232, kGravity = 9.80665;  // kN a tonne weighs
// The standard atmosphere's tropopause (ft): the temperature falls up to
// it, and stays above it.
constexpr double kTropopauseFt = 36089.24;
}  // namespace

double Envelope::DragOverWeight(int32_t flaps, bool gearDown, int32_t speedBrakes) {
  return kCleanDrag + kFlapsDrag[std::clamp<int32_t>(flaps, 0, 4)] + (gearDown ? kGearDrag : 0.0) +
         kSpeedBrakeDrag * std::clamp<int32_t>(speedBrakes, 0, 4);
}

double Envelope::LeversPathDeg(int32_t aircraftType, const int32_t (&detent)[2], const bool (&running)[2],
                               double altFt, double weightT, double drag) {
  const TypeThrust* t = &kTypeThrust[0];
  for (const TypeThrust& x : kTypeThrust)
    if (x.type == aircraftType) t = &x;
  const double idleSine = -drag;
  const double wf = std::clamp((weightT - t->lightT) / (t->heavyT - t->lightT), 0.0, 1.0);
  const double af = std::clamp(altFt / 41000.0, 0.0, 1.0);
  const double ceilingFt = t->ceilingLightFt + (t->ceilingHeavyFt - t->ceilingLightFt) * wf;
  // (both engines' clean path at a detent, no more than a degree a 1000 ft
  // under the ceiling, nor under idle's)
  const auto bothDeg = [&](int32_t d) {
    const auto& c = t->pathDeg[d - LEVER_CLB];
    const double sl = c[0][0] + (c[1][0] - c[0][0]) * wf, high = c[0][1] + (c[1][1] - c[0][1]) * wf;
    const double path = sl + (high - sl) * af;
    return std::max(-std::asin(drag) * kDegPerRad, std::min(path, (ceilingFt - altFt) / 1000.0));
  };
  int32_t giving = 0, alone = 0;
  double sines = 0;
  for (int e = 0; e < 2; ++e) {
    const int32_t d = std::clamp<int32_t>(detent[e], LEVER_IDLE, LEVER_TOGA);
    const bool gives = running[e] && d > LEVER_IDLE;
    sines += gives ? std::sin(bothDeg(d) / kDegPerRad) : idleSine;
    if (gives) ++giving, alone = e;
  }
  if (giving != 1) return std::asin(sines / 2.0) * kDegPerRad;
  const int32_t d = std::clamp<int32_t>(detent[alone], LEVER_IDLE, LEVER_TOGA);
  const double both = bothDeg(d);
  if (both <= 0.0) return std::asin(sines / 2.0) * kDegPerRad;
  // (one engine alone: its thrust over the weight less the drag, but no
  // more than its share of the two engines' clean path)
  const double tempK = altFt < kTropopauseFt ? 288.15 - 0.0019812 * altFt : 216.65;
  const double pressure = altFt < kTropopauseFt ? std::pow(tempK / 288.15, 5.25588)
                                           : 0.223361 * std::exp(-(altFt - kTropopauseFt) / 20805.8);
  const double sigma = pressure * 288.15 / tempK;
  const double thrust = t->engineKn[d - LEVER_CLB] * std::pow(sigma, 0.75) / (weightT * kGravity);
  const double share = std::max(0.0, thrust - kCleanDrag) / std::max(2.0 * thrust - kCleanDrag, 1e-9);
  const double sine = std::min(thrust - drag, std::sin(both / kDegPerRad) * share);
  return std::asin(std::clamp(sine, -1.0, 1.0)) * kDegPerRad;
}


// The standard atmosphere's pressure over sea level's, and its speed of
// sound over sea level's squared, at a pressure altitude (ft).
namespace {
double PressureRatio(double altFt) {
  return altFt < kTropopauseFt ? std::pow(1.0 - 6.87559e-6 * altFt, 5.25588)
                          : 0.223361 * std::exp(-(altFt - kTropopauseFt) / 20805.8);
}
double TempRatio(double altFt) { return altFt < kTropopauseFt ? 1.0 - 6.87559e-6 * altFt : 0.751865; }
constexpr double kSeaLevelSoundKt = 661.4786;
}  // namespace

double Envelope::TasKt(double casKt, double altFt) {
  const double c = casKt / kSeaLevelSoundKt;
  const double impact = std::pow(1.0 + 0.2 * c * c, 3.5) - 1.0;  // over sea level's pressure
  const double mach = std::sqrt(5.0 * (std::pow(impact / PressureRatio(altFt) + 1.0, 1.0 / 3.5) - 1.0));
  return mach * kSeaLevelSoundKt * std::sqrt(TempRatio(altFt));
}

double Envelope::CasOfMachKt(double mach, double altFt) {
  const double impact = PressureRatio(altFt) * (std::pow(1.0 + 0.2 * mach * mach, 3.5) - 1.0);
  return kSeaLevelSoundKt * std::sqrt(5.0 * (std::pow(impact + 1.0, 1.0 / 3.5) - 1.0));
}

Envelope::SpeedLimit Envelope::PhaseSpeedLimit(int32_t phase, const SpeedLimit& climb, const SpeedLimit& descent) {
  if (phase == PHASE_CLIMB || phase == PHASE_CRUISE) return climb;
  if (phase == PHASE_DESCENT) return descent;
  return {};
}

// "Managed speed over the limit": the phase's speed limit exceeded below
// its altitude past a grace time.
void Envelope::ManagedSpeedOverItsLimit(const Sample& s) {
  namespace tr = steerer_traits;
  const bool managed = AthrHoldsTheManagedSpeed(s);
  // (below the limit's altitude until 50 ft back over it: held level at it
  // the aircraft wavers about it, and the limit holds there all along)
  const bool wasIn = limitIn_;
  if (s.spdLimKt <= 0 || s.altFt >= s.spdLimAltFt + kLimitPassedFromFt)
    limitIn_ = false;
  else if (s.altFt < s.spdLimAltFt)
    limitIn_ = true;
  const bool limited = limitIn_;
  const double overKt = limited ? s.cas - s.spdLimKt - kSpdLimKt : 0.0;
  // (the managed speed or the A/THR engaged over the limit, by the trainee
  // or the routine taking the controls back: the time to come back first)
  if (managed && !limitManaged_ && overKt > 0) limitBackUntilS_ = s.timeS + kBackS + overKt / kBackKtPerS;
  // (a phase change bringing a limit below its altitude, or another one,
  // under the speed flown, as a DIR TO near the destination turning a climb
  // whose limit was cleared into the descent: the same time to come back)
  const bool limitNew = limited && !limitAbove_ && s.phase != prevSample_.phase && (!wasIn || s.spdLimKt != limitKt_);
  if (managed && limitManaged_ && limitNew && overKt > 0)
    limitBackUntilS_ = std::max(limitBackUntilS_, s.timeS + kBackS + overKt / kBackKtPerS);
  // (only the managed descent meets the limit by its altitude, and only
  // when it flew the last kLimitAheadFt above it, where its target is the
  // limit, with the managed speed and the A/THR: a descent the trainee
  // opened (OP DES, V/S, FPA, and the capture and hold that end it), any
  // descent in the climb phase, whose target has no limit above its
  // altitude, or DES engaged fast within that height slows to the limit
  // from the altitude on, at idle)
  const bool desOrItsLevel = s.vertMode == tr::kVertDes || s.vertMode == tr::kVertAltCapture ||
                             s.vertMode == tr::kVertAlt || s.vertMode == tr::kVertCstrCapture ||
                             s.vertMode == tr::kVertCstrAlt;
  if (s.spdLimKt <= 0 || s.altFt > s.spdLimAltFt + kLimitAheadFt)
    limitDesAhead_ = managed && s.vertMode == tr::kVertDes && s.phase == PHASE_DESCENT;
  else
    limitDesAhead_ = limitDesAhead_ && managed && desOrItsLevel;
  if (managed && !limitDesAhead_ && limited && limitAbove_ && overKt > 0)
    limitBackUntilS_ = std::max(limitBackUntilS_, s.timeS + kBackS + overKt / kBackKtPerS);
  limitManaged_ = managed;
  limitAbove_ = s.spdLimKt > 0 && !limited;
  limitKt_ = limited ? s.spdLimKt : 0.0;
  const bool overLimit = managed && limited && overKt > 0 && s.timeS >= limitBackUntilS_;
  if (Hold(kOverSpeedLimit, overLimit, s) > kSpdLimS) {
    char what[160];
    std::snprintf(what, sizeof what,
                  "managed speed %.1f kt over the speed limit %.0f kt below %.0f ft for over %.0f s in vertical mode %d "
                  "(thrust law %d, levers' path %.1f)",
                  s.cas, s.spdLimKt, s.spdLimAltFt, kSpdLimS, s.vertMode, s.athrCond, s.leversPathDeg);
    Fault(kOverSpeedLimit, s, what);
  }
}

// "You passed the fix faster than its speed constraint": the TO point
// sequenced in managed speed more than the margin over its constraint, an
// "at or below" in the climb and the descent alike, or over VLS where the
// constraint is under it (the guidance's target stops at VLS), when the
// speed had the time to come down since the constraint became due.
void Envelope::FixPassedFasterThanItsConstraint(const Sample& s) {
  namespace tr = steerer_traits;
  // (a constraint is flown to in the climb at a point of the climb, in the
  // descent at any: the cruise's managed speed and the approach's, by the
  // flaps, know none, and the guidance says "SPD ERROR AT" instead)
  const auto due = [](const Sample& x) {
    const bool phase = (x.phase == PHASE_CLIMB && x.toInClimb) || x.phase == PHASE_DESCENT;
    return x.toSpdCstrKt > 0 && phase && AthrHoldsTheManagedSpeed(x);
  };
  const Sample& p = prevSample_;
  // (DES diving for the fix's own altitude ceiling, crossed above it, puts
  // the height first: out of the speed limit's narrow margin its pitch lets
  // the speed run to its margin before its path gives; a ceiling typed in
  // the climb the descent dives for too)
  const auto boundKt = [](const Sample& x) {
    const bool heightFirst = DesDivesForTheCeiling(x) &&
                             (x.spdLimKt <= 0 || x.altFt > x.spdLimAltFt + kDesNarrowAboveFt);
    const double margin = heightFirst ? std::max(kSpdCstrKt, kDesPathFirstKt + kDesPathGivesKt) : kSpdCstrKt;
    return std::max(x.toSpdCstrKt, x.vls) + margin;
  };
  if (toChangeS_ == s.timeS && p.toIdent[0] != '\0' && p.distToGoNm < kSequencedNm && due(p) &&
      spdCstrSinceS_ >= 0) {
    const double needS = kBackS + std::max(0.0, spdCstrFromKt_ - boundKt(p)) / kBackKtPerS;
    if (p.cas > boundKt(p) && p.timeS - spdCstrSinceS_ >= needS) {
      char what[200];
      std::snprintf(what, sizeof what,
                    "%.7s passed at %.0f kt over its speed constraint %.0f kt (VLS %.0f) in vertical mode %d at %.0f "
                    "ft (its altitude constraint kind %d, %.0f ft), due for %.0f s from %.0f kt",
                    p.toIdent, p.cas, p.toSpdCstrKt, p.vls, p.vertMode, p.altFt, p.toCstrKind, p.toCstr1Ft,
                    p.timeS - spdCstrSinceS_, spdCstrFromKt_);
      Fault(kOverSpdCstr, s, what);
    }
  }
  // (due again from now: a new TO, a constraint typed or cleared, the
  // managed speed or the A/THR engaged, the phase that flies to it, the
  // route after the fix changed so that its turn begins miles sooner: no
  // aircraft sheds 20 kt in the seconds a NEW DEST made there leaves)
  const bool turnRedrawn = s.turnAnticipNm > p.turnAnticipNm + kTurnRedrawnNm;
  if (!due(s)) {
    spdCstrSinceS_ = -1;
  } else if (spdCstrSinceS_ < 0 || toChangeS_ == s.timeS || s.toSpdCstrKt != p.toSpdCstrKt || turnRedrawn) {
    spdCstrSinceS_ = s.timeS;
    spdCstrFromKt_ = s.cas;
  }
}

// "The aircraft gains more energy than its engines give": the path plus
// the acceleration (as a path) over the levers' thrust of the running
// engines (a master off gives none), or, with the A/THR off, under it,
// averaged over a while.
void Envelope::MoreEnergyThanTheThrustGives(const Sample& s) {
  const Sample& p = prevSample_;
  const bool judged = s.energyKnown && p.energyKnown && s.acState == MODELAV_STATE_AIRBORNE &&
                      p.acState == MODELAV_STATE_AIRBORNE &&
                      s.timeS - airborneS_ > kEnergyAfterLiftOffS && s.timeS > p.timeS;
  if (!judged) {
    energyExcess_ = energyShort_ = 0;
    return;
  }
  constexpr double kRad = OffsetNm::kDegToRad, kGravityKtS = 19.0626;
  const double accel = (s.cas - p.cas) / (s.timeS - p.timeS);
  const double energy = std::asin(std::clamp(std::sin(s.fpaDeg * kRad) + accel / kGravityKtS, -1.0, 1.0)) / kRad;
  const double w = std::min(1.0, s.dtS / kEnergyTauS);
  // (at THR CLB the A/THR gives each lever's thrust up to the CLB detent)
  const double givenDeg = s.thrClimb ? s.climbLeversPathDeg : s.leversPathDeg;
  energyExcess_ += (energy - givenDeg - energyExcess_) * w;
  // (with the levers' own thrust, no autothrust law between idle and
  // them, that thrust is the energy, and so it is with the A/THR at a
  // fixed thrust the FMA shows (THR CLB, MCT, FLX, TOGA): short of it only
  // where the speed stops at VMAX or the stall)
  const bool fixed = s.athrCond == 0 || s.thrClimb || s.thrLevers;
  // (the A/THR's speed law more than kRunAwayKt under its target asks for
  // all the levers give: short of it, the law holds back thrust it needs)
  constexpr int32_t kLawSpeed = 1;
  const bool lawSlow = s.athrActive && s.athrCond == kLawSpeed && s.spdTarget > 0 &&
                       s.cas < s.spdTarget - kRunAwayKt;
  const bool manual = (fixed || lawSlow) && s.cas < s.vmax - kSpeedMarginKt && s.cas > s.vls - kSpeedMarginKt;
  // (the law gains the speed at kLawGainKtPerS at least where the levers
  // give that: no more is asked of it, a steep descent gaining it with
  // thrust to spare is sound)
  const double askedDeg =
      fixed ? givenDeg
            : std::min(givenDeg, std::asin(std::clamp(std::sin(s.fpaDeg * kRad) + kLawGainKtPerS / kGravityKtS, -1.0,
                                                      1.0)) / kRad);
  energyShort_ = manual ? energyShort_ + (askedDeg - energy - energyShort_) * w : 0.0;
  if (energyExcess_ > kEnergyDeg) {
    char what[200];
    std::snprintf(what, sizeof what,
                  "the energy gained (path %.1f, %+.2f kt/s) %.1f degrees over what the levers give (%.1f degrees) "
                  "for %.0f s",
                  s.fpaDeg, accel, energyExcess_, givenDeg, kEnergyTauS);
    Fault(kMoreThanTheThrust, s, what);
  }
  if (energyShort_ > kEnergyDeg) {
    char what[200];
    std::snprintf(what, sizeof what,
                  "the energy gained (path %.1f, %+.2f kt/s) %.1f degrees under what the levers give (%.1f degrees) "
                  "%s for %.0f s",
                  s.fpaDeg, accel, energyShort_, askedDeg,
                  s.athrCond == 0   ? "with the A/THR off"
                  : s.thrClimb      ? "at THR CLB"
                  : s.thrLevers     ? "at the levers' thrust"
                                    : "on the A/THR's speed law, slow",
                  kEnergyTauS);
    Fault(kLessThanTheLevers, s, what);
  }
}


// "The A/THR let the speed go": the A/THR active with no fixed thrust on
// the FMA (its speed law; no law at all flies the speed either) in a mode
// that leaves the speed to it, and the speed running away from its target
// where its thrust could bring it back.
// Neither the trainee's hand nor a hold excuses it: nothing but the thrust
// holds the speed there.
void Envelope::AthrLetTheSpeedGo(const Sample& s) {
  namespace tr = steerer_traits;
  constexpr int32_t kLawSpeed = 1;
  const Sample& p = prevSample_;
  // (the modes that fly the speed on the pitch are judged by their own rules)
  const int32_t m = s.vertMode;
  const bool pitchOnSpeed = m == tr::kVertTakeOff || m == tr::kVertClb || m == tr::kVertOpenClb ||
                            m == tr::kVertDes || m == tr::kVertOpenDes || m == tr::kVertExpClb ||
                            m == tr::kVertExpDes;
  const bool speedLaw = s.acState == MODELAV_STATE_AIRBORNE && s.athrActive && !pitchOnSpeed &&
                        (s.athrCond == 0 || s.athrCond == kLawSpeed) && s.energyKnown && s.spdTarget > 0;
  const double err = s.cas - s.spdTarget;
  const double ktPerS = p.timeS < s.timeS && p.cas > 0 ? (s.cas - p.cas) / (s.timeS - p.timeS) : 0.0;
  // (the thrust could bring it back: fast on a path flatter than idle's,
  // slow on one under the levers')
  const bool couldSlow = s.fpaDeg > s.idlePathDeg + kClimbShortDeg;
  const bool couldGain = s.fpaDeg < s.leversPathDeg - kClimbShortDeg;
  const bool fast = err > kRunAwayKt && ktPerS > kRunAwayKtPerS && couldSlow;
  const bool slow = err < -kRunAwayKt && ktPerS < -kRunAwayKtPerS && couldGain;
  // Nor may it stay off: more than kRunAwayKt from the target and not back
  // within it in kBackS and kBackKtPerS a knot of the gap from the moment it
  // opened where the thrust could close it (the target stepped, the speed
  // law came, the path came back within the thrust's reach): a speed held
  // steadily 30 kt off, or drifting away slower than kRunAwayKtPerS, is the
  // A/THR's too.
  // (judged where the thrust brings it back at kBackKtPerS at least: idle's
  // path, or the levers', kAthrBackDeg beyond the path flown)
  const bool open = speedLaw && std::fabs(err) > kRunAwayKt &&
                    (err > 0 ? s.fpaDeg > s.idlePathDeg + kAthrBackDeg : s.fpaDeg < s.leversPathDeg - kAthrBackDeg);
  const bool stepped = std::fabs(s.spdTarget - p.spdTarget) > kLimitStepKt;
  if (!open) athrBackUntilS_ = -1;
  else if (athrBackUntilS_ < 0 || stepped) athrBackUntilS_ = s.timeS + kBackS + std::fabs(err) / kBackKtPerS;
  const bool notBack = open && s.timeS > athrBackUntilS_;
  if (Hold(kAthrSpeedLost, speedLaw && (fast || slow), s) > kRunAwayS || notBack) {
    char what[240], how[48];
    if (notBack) std::snprintf(how, sizeof how, "stays off");
    else std::snprintf(how, sizeof how, "runs away from");
    std::snprintf(what, sizeof what,
                  "CAS %.1f kt %s the A/THR's target %.1f kt (%+.2f kt/s) on its speed law "
                  "(thrust law %d) in vertical mode %d: path %.1f, idle's %.1f, the levers' %.1f",
                  s.cas, how, s.spdTarget, ktPerS, s.athrCond, s.vertMode, s.fpaDeg, s.idlePathDeg, s.leversPathDeg);
    Fault(kAthrSpeedLost, s, what);
  }
}

// "DES let the speed run": DES puts its path first and lets the speed run
// to its margin over the target before the path gives; the path given
// stops it within kDesPathGivesKt more. Past that, and not coming back, the
// path never gave. Not on the trainee's thrust (the descent held flat by
// it), nor diving for the TO's ceiling, height first (the fix's speed
// judges it). A hold's descent has no ceiling to dive for, and past its
// margin it slows first: its path flattened to kHoldSlowsFirstDeg over
// idle's at least, or the path never gave (its fixed 1000 ft/min kept,
// slowing at 0.4-0.5 kt/s, passed 10000 ft at 280 kt).
void Envelope::DesRanPastItsSpeedMargin(const Sample& s) {
  namespace tr = steerer_traits;
  const Sample& p = prevSample_;
  const bool hold = s.holdActive;
  const bool diving = !hold && DesDivesForTheCeiling(s);
  const bool des = s.acState == MODELAV_STATE_AIRBORNE && s.vertMode == tr::kVertDes && !descentOnTheLevers_ &&
                   !diving && s.spdTarget > 0;
  const double boundKt = std::min(s.spdTarget + kDesPathFirstKt, s.vmax) + kDesPathGivesKt;
  const double ktPerS = p.timeS < s.timeS && p.cas > 0 ? (s.cas - p.cas) / (s.timeS - p.timeS) : 0.0;
  // (over VMAX + 5 the speed's own limit judges it)
  const bool over = s.cas > boundKt && s.cas <= s.vmax + kSpeedMarginKt;
  const bool notBack = ktPerS > -kRunAwayKtPerS;
  // (a sample written by hand with no energy read is judged by its speed alone)
  const bool holdSteep = hold && s.energyKnown && s.fpaDeg < s.idlePathDeg + kHoldSlowsFirstDeg;
  if (Hold(kDesPastItsMargin, des && over && (notBack || holdSteep), s) > kRunAwayS) {
    char what[240];
    std::snprintf(what, sizeof what,
                  "DES flown at %.1f kt, %.1f kt over its target %.1f kt (%+.2f kt/s), past its margin for over %.0f s "
                  "at %.0f ft%s",
                  s.cas, s.cas - s.spdTarget, s.spdTarget, ktPerS, kRunAwayS, s.altFt,
                  hold ? ", in a hold" : "");
    if (holdSteep && !notBack)
      std::snprintf(what + std::strlen(what), sizeof what - std::strlen(what),
                    " on a path %.1f degrees (idle's %.1f): not slowing first", s.fpaDeg, s.idlePathDeg);
    Fault(kDesPastItsMargin, s, what);
  }
}

}  // namespace closedloop
