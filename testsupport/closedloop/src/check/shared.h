// What the check pilot's rules share: the angles and the sphere, the turn
// at 25 degrees of bank, the managed speed the A/THR holds and the
// altitude ceiling of a plan element's constraint.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "closedloop/envelope.h"
#include "records/manettes.h"
#include "records/modelav.h"
#include "records/steerer.h"
#include "records/steerer_traits.h"

namespace closedloop {
namespace check {
// An angle brought within -180 and 180 degrees.
inline double Off180(double a) { return std::remainder(a, 360.0); }
// On the sphere where a minute of arc is a NM: the initial bearing (true)
// and the distance from a position to a point (minutes of arc).
struct GreatCircle {
  double bearingDeg, distNm;
};
inline GreatCircle Toward(double lat, double lng, double toLat, double toLng) {
  constexpr double kRad = OffsetNm::kDegToRad / 60.0;  // a minute of arc
  const double p1 = lat * kRad, p2 = toLat * kRad, dl = (toLng - lng) * kRad;
  const double y = std::sin(dl) * std::cos(p2);
  const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
  const double c = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl);
  const double brg = std::atan2(y, x) / OffsetNm::kDegToRad;
  return {brg < 0 ? brg + 360.0 : brg, std::acos(std::clamp(c, -1.0, 1.0)) / kRad};
}
// The gravity's acceleration in NM/h^2, the tangent of 25 degrees (the
// bank of the turns the rules draw), pi.
constexpr double kGravityNmH2 = 68624.0, kTan25 = 0.466308, kPi = 3.14159265358979;
// The radius (NM) of a turn at 25 degrees of bank at a speed (kt): V^2 / (g
// tan 25).
inline double TurnRadiusNm(double kt) { return kt * kt / (kGravityNmH2 * kTan25); }
// A capture's settle clock, each cycle after it began (dueS < 0: none
// running): stopped once the capture settled or is no longer judged; true
// when it ran out unsettled, its bound (s) given in boundS and the clock
// stopped, so that a late capture is told once.
inline bool SettleRanOut(double& dueS, double begunS, bool settledOrDone, double nowS, double& boundS) {
  if (dueS < 0.0) return false;
  if (settledOrDone) {
    dueS = -1;
    return false;
  }
  if (nowS <= dueS) return false;
  boundS = dueS - begunS;
  dueS = -1;
  return true;
}
constexpr int32_t kGuidDirTo = 30, kGuidRadialIn = 31, kGuidRadialOut = 32, kLegDirect = 6;
// The speed is the managed one the A/THR holds: not EXPED's, which flies
// its own, nor, in a descent mode, the speed a lever at FLX/MCT or above
// runs up with its own thrust: the trainee's. That lever gives its own
// thrust only where the FMA's thrust column shows the levers' (MCT, FLX,
// TOGA); at THR CLB, IDLE or the speed law the A/THR holds the speed, and a
// climb mode's pitch holds it against any thrust.
inline bool AthrHoldsTheManagedSpeed(const Envelope::Sample& x) {
  namespace tr = steerer_traits;
  const bool exped = x.vertMode == tr::kVertExpClb || x.vertMode == tr::kVertExpDes;
  const bool descent = x.vertMode == tr::kVertDes || x.vertMode == tr::kVertOpenDes;
  const bool leversThrust = x.leverMct && x.thrLevers && descent;
  return x.acState == MODELAV_STATE_AIRBORNE && x.managedSpeed && x.athrActive && !exped && !leversThrust;
}
// The plan element's altitude constraint kinds with a ceiling (at or
// below, at, in the climb and the descent; a window) and its altitude.
// The climb's kinds hold in a climb, the descent's in a descent: a climb
// constraint left behind in the descent (typed on VERT REV in the climb)
// holds nothing there.
inline double CeilingFt(int32_t kind, double alt1, double alt2, bool climb) {
  switch (kind) {
    case 2: case 3: return climb ? alt1 : -1.0;
    case 5: case 6: return climb ? -1.0 : alt1;
    case 7: return std::max(alt1, alt2);
    default: return -1.0;
  }
}
// DES above the TO's own altitude ceiling puts the height first only while
// it dives for it: on a path at least as steep as the one idle thrust holds
// the speed on (within kClimbShortDeg), where its speed runs over the
// target as the law lets it. Flatter, its speed over the target buys no
// height: no excuse. (A sample written by hand with no energy read is
// taken at its word.)
inline bool DesDivesForTheCeiling(const Envelope::Sample& x) {
  const double ceiling = std::max(CeilingFt(x.toCstrKind, x.toCstr1Ft, x.toCstr2Ft, false),
                                  CeilingFt(x.toCstrKind, x.toCstr1Ft, x.toCstr2Ft, true));
  const bool above = x.vertMode == steerer_traits::kVertDes && ceiling > 0 && x.altFt > ceiling + Envelope::kAtAltFt;
  return above && (!x.energyKnown || x.fpaDeg <= x.idlePathDeg + Envelope::kClimbShortDeg);
}
}  // namespace check
}  // namespace closedloop
