// The A320 flight-path-angle target of the active vertical mode (A320 mode
// numbers): its own take-off and go-around pitch, no speed protection on a
// selected rate, its own limits in managed descent, the open and expedited
// modes on the speed error.
#include <algorithm>
#include <cmath>

#include "edition.h"
#include "records/planner_traits.h"

namespace steerer {
namespace {
using namespace step;
namespace tr = steerer_traits;
namespace pt = planner_traits;

// Until the acceleration latch is set the managed climb flies 0.66 of its
// gradient, the open climb half of it.
constexpr double kManagedUnlatched = 0.66, kOpenUnlatched = 0.5;

constexpr double kFtMinPerKt = 101.26866666666666;  // ft/min per kt of a 1-radian path
constexpr double kTakeOffPitchDeg = 9.0;
constexpr double kPitchRefWeightT = 75.0;
constexpr double kPitchPerT = 0.09;
constexpr int32_t kVertSegDescent = 2;

double Angle(Steerer& st, double vsFtMin) {
  const double tas = Av(st).dTas;
  if (tas <= 0.0) return vsFtMin > 0.0 ? 90.0 : (vsFtMin < 0.0 ? -90.0 : 0.0);
  return AtanDeg(vsFtMin / (tas * kFtMinPerKt));
}
double Vr(Steerer& st) {
  const FPLN& pl = Primary(st);
  return pl.lVr < 1 ? pl.lV2 : pl.lVr;
}
double TakeOffRamp(Steerer& st, double v) {
  const double cas = Av(st).dCas;
  const double v2 = Primary(st).lV2 + 10.0;
  const double span = v2 - Vr(st);
  if (cas < v2 && span > 0.0) v *= 1.0 - (v2 - cas) / span;
  return v;
}
double ToAngle(Steerer& st) {
  const FPLN& pl = Primary(st);
  for (int32_t i = 1; i < pl.lNbL && pl.L[i]; ++i)
    if (pl.L[i]->lType < pt::kDisco) return std::min(pl.L[i]->dPathAngle, 0.0);  // (never climbing, as the profile)
  return 0.0;
}
int32_t FromSegment(Steerer& st) {
  const FPLN& pl = Primary(st);
  return pl.lNbL > 0 && pl.L[0] ? pl.L[0]->lLegWord : 0;
}

// The climb gradient with the selected-speed terms (the open climb gives at
// least 2.0 while the selected speed is below the managed one), and the
// over-speed term. A selected speed far above the aircraft's takes the
// whole path for the speed at most: the climb flies level, never down.
double ClimbGradient(Steerer& st, bool openClimb) {
  const SModelAv& m = Av(st);
  const SSteerer& r = st.rec;
  double g = m.GetClbGradient ? m.GetClbGradient(m.dPressAlt, m.dGrossWeight) : 0.0;
  const double managed = st.in.dManagedSpd;
  g += SelectedSpeedSlow(st);
  if (openClimb && r.lSpdMode == 0 && r.dSpdTarget < managed - 2.0) g = std::max(g, 2.0);
  g += ClimbOverSpeed(st);
  return std::max(g, 0.0);
}

constexpr double kDesSlowKt = 3.0;
constexpr double kNarrowMarginKt = 5.0, kNarrowLeadKt = 2.5;
double ManagedDescent(Steerer& st) {
  const SSteerer& r = st.rec;
  const SModelAv& m = Av(st);
  const FPLN& pl = Primary(st);
  // A hold descends at 1000 ft/min, steepened by the slow term below (at
  // idle with the flaps full that path bled the speed under VLS - 5) and
  // flattened by the speed term as anywhere else (a hold entered fast
  // slows first).
  const bool hold = r.lHoldActive == 1;
  const double dev = r.dVertDev;
  const double to = ToAngle(st);
  double v;
  if (hold) v = Angle(st, -1000.0);
  else if (std::fabs(dev) <= 30.0) v = FromSegment(st) < kVertSegDescent ? Angle(st, -1000.0) : to - 0.06 * dev;
  else if (dev > 30.0) v = std::max(to - 0.06 * (dev - 30.0), -7.0);
  else v = Angle(st, -1000.0);
  // Slow, the path steepens a degree a knot past 3 kt short, the mode's
  // steepest at most: the thrust is idle here, and a level segment flown at
  // idle with the flaps out ran the speed under VLS. The speed judged is
  // the one the trend points to where that is lower: flattening onto a path
  // at idle, the speed fell 2 kt/s and was under VLS before the term began.
  const double slowKt = r.dSpdTarget - std::min(m.dCas, m.dCas + m.dSpdTrend) - kDesSlowKt;
  // Slower on near VLS, it steepens on at the open descent's pace past the
  // mode's steepest: with the flaps full and the speedbrakes out 7 degrees
  // at idle held no speed (under VLS - 5).
  if (slowKt > 0.0)
    v = std::min(v, IdleDescentPath(st, std::max(-slowKt, tr::kDescentSteepestDeg), DescentSteepest(st)));
  // (with a selected speed too: the thrust is idle in this mode whichever
  // the speed, and without the term the path dived on past VMAX)
  // (narrow where the speed limit is the target, up to 1200 ft above its
  // altitude and below it: 20 kt below it flew 272 kt at 8800 ft; and once
  // a fix's speed constraint limits the managed target: 20 kt over it passed
  // a 250 kt fix at 272 kt)
  // (narrow, the path flattens from kNarrowLeadKt under the margin, on the
  // speed the trend points to where that is higher: from the steepest path,
  // DES pushed at the top of descent from FL100 above its profile, the
  // speed ran to 258 kt and held 257 for 40 s under a 250 kt limit)
  const bool limitZone = pl.lDesSpdLimOn == 1 && m.dAltitude <= pl.lDesSpdLimAlt + 1200.0;
  const bool nearLimit = limitZone || AtConstraintLimit(st);
  const double s = std::min(r.dSpdTarget + (nearLimit ? kNarrowMarginKt - kNarrowLeadKt : 20.0), m.dVmax);
  const double judged = nearLimit ? std::max(m.dCas, m.dCas + m.dSpdTrend) : m.dCas;
  // Past the margin the path flattens by a factor that stops at zero: a
  // descent at most levels off (to the speedbrakes' floor), never climbs.
  if (judged >= s)
    v = std::min(v * std::max(0.0, 1.0 - 0.25 * (judged - s)), -0.2 * Levers(st).lSpdBrkLever - 1.0);
  // (the racetrack's distance to its fix is no path to a ceiling)
  if (hold) return v;
  // (above the speed limit's reach never flatter than the path that still
  // makes the TO fix's ceiling by the fix: the height comes first, a fix's
  // speed after; the speed limit stays first)
  // (no ceiling ahead, or under it: the path as it is, a climb back up to
  // it too)
  const double ceiling = limitZone ? 0.0 : CeilingPath(st);
  return ceiling < 0.0 ? std::min(v, ceiling) : v;
}

// The expedited climb flies its own law: flattening 0.002 degree a knot a
// cycle under its target where the path is steep (12 degrees, or 1.5 x
// the climb gradient) or the speed the trend points to is at or over the
// target, else steepening 0.001 a knot (40 kt at most) toward that path,
// down to level flight at most, as the other climb modes: at
// idle thrust, or short of the thrust the target asks, it holds level and
// lets the speed go to the autopilot's lowest. Eased past level for its
// speed, EXPED pushed at VLS 55 kt under its target dived at 1500 ft/min on
// climb thrust.
constexpr double kExpClbOverKt = 5.0, kExpClbMostDeg = 12.0;
// Near VLS (the speed the trend points to under VLS + kExpClbVlsKt) the
// path eases toward level at kExpClbDegPerKtS a knot under that mark: an
// engine lost with the flaps 3 at F (8 kt over VLS) left the path steeper
// than the thrust left holds, the speed falling a knot a second.
constexpr double kExpClbVlsKt = 5.0;
// The pace of the eased path, degrees a second a knot.
constexpr double kExpClbDegPerKtS = 0.05;
// A path taken over below level (EXPED pushed in a descent) comes up to
// level at this pace at least, degrees a second (about 0.1 g at 250 kt).
constexpr double kExpClbUpDegPerS = 0.5;
double ExpeditedClimb(Steerer& st, double prev) {
  const SSteerer& r = st.rec;
  const SModelAv& m = Av(st);
  const double g = m.GetClbGradient ? m.GetClbGradient(m.dPressAlt, m.dGrossWeight) : 0.0;
  const double err = r.dSpdTarget - m.dCas;
  // More than 5 kt fast (the flaps out, or EXPED pushed fast in the
  // approach phase or the go-around): the path steepens toward the gradient
  // and half a degree a knot past 5 kt over the target, 12 at most (the
  // go-around's thrust holds the speed about 2 kt past it), and comes back to
  // that at once as the speed comes back (a lag carried it on below VLS);
  // held, it flew on past VMAX.
  const double over = -err - kExpClbOverKt;
  if (over > 0.0) {
    const double most = std::min(g + 0.5 * over, kExpClbMostDeg);
    // from no flatter than the path the thrust holds the speed on: a climb
    // levelled off while slow, then fast, ramped up from level on and on
    // gaining speed (flaps full at 183 kt: 190 kt 10 s later)
    const double from = std::max(prev, std::min(g, most));
    return from < most ? std::min(from + 0.005 * std::min(over, 40.0), most) : most;
  }
  const double k = kExpClbDegPerKtS * Host(st).dDt;
  const double ahead = m.dCas + m.dSpdTrend - r.dSpdTarget;
  double v;
  if (prev < 0.0) {
    v = std::min(prev + std::max(k * ahead, kExpClbUpDegPerS * Host(st).dDt), 0.0);
  } else if (prev >= 12.0 || prev > 1.5 * g || r.dSpdTarget <= m.dCas + m.dSpdTrend) {
    v = std::max(m.dCas < r.dSpdTarget ? prev - 0.002 * std::fabs(err) : prev, 0.0);
  } else {
    v = prev + 0.001 * std::min(std::fabs(err), 40.0);
  }
  const double vlsAhead = m.dCas + m.dSpdTrend - (m.dVls + kExpClbVlsKt);
  if (vlsAhead < 0.0) v = std::min(v, std::max(prev + k * vlsAhead, std::min(prev, 0.0)));
  return v;
}

}  // namespace

double PathTarget320(Steerer& st) {
  SSteerer& r = st.rec;
  const SModelAv& m = Av(st);
  const SFcu& f = Fcu(st);
  const double prev = r.dVertTarget;
  const double cas = m.dCas;
  switch (r.cVertMode) {
    case 0:
      if (r.lPhase == PHASE_TAKE_OFF && cas > Vr(st)) return TakeOffRamp(st, kTakeOffPitchDeg);
      return prev;
    case tr::kVertTakeOff: {
      const bool ga = r.lPhase == PHASE_GO_AROUND;
      if (!(cas > Vr(st) || ga)) return 0.0;
      double v = (kPitchRefWeightT - m.dGrossWeight) * kPitchPerT + kTakeOffPitchDeg;
      // Slow in the go-around the pitch gives way to the speed down to level
      // flight, never below it: past 5 kt slow the factor turned negative
      // and the go-around dived (147.5 kt against 175: -17.9 degrees).
      if (ga && cas < r.dSpdTarget) v *= std::max(0.0, 1.0 - 0.2 * (r.dSpdTarget - cas));
      if (r.lPhase == PHASE_TAKE_OFF) v = TakeOffRamp(st, v);
      // kept into the climb (a go-around given a new destination, the FCU
      // altitude below: nothing to level off at): the climb's path and speed
      // terms, and under VLS the descent of a protected V/S
      else if (!ga) {
        const double climb = std::min(v, ClimbGradient(st, false));
        return std::min(ClimbForSpeed(st, climb, climb), SpeedProtection(st, climb));
      }
      return std::max(v, 0.5);
    }
    case tr::kVertVs:
      if (cas <= 100.0) return f.dSelVs <= 0.0 ? -7.0 : 12.0;
      return SpeedProtection(st, Angle(st, f.dSelVs));
    case tr::kVertFpa:
      return SpeedProtection(st, f.dSelFpa);
    case tr::kVertClb:
      return ClimbForSpeed(st, ClimbGradient(st, false), AccelerationLatch(st, ClimbGradient(st, false), kManagedUnlatched, false));
    case tr::kVertOpenClb: {
      const double v = r.dAltTarget >= st.in.dAltAtAltPull + 1200.0 ? ClimbGradient(st, true)
                                                                     : ShortOpenClimb(st, ClimbGradient(st, true));
      return ClimbForSpeed(st, v, AccelerationLatch(st, v, kOpenUnlatched, true));
    }
    case tr::kVertDes:
      return ManagedDescent(st);
    case tr::kVertOpenDes:
    case tr::kVertExpDes: {
      // Near VLS the path may steepen past 7 degrees, a degree a knot under
      // VLS + 5, 12 at most: at idle with the flaps full, the gear down and
      // the speedbrakes out, 7 degrees held no speed (under VLS - 5).
      const double steepest = DescentSteepest(st);
      return IdleDescentPath(st, std::clamp(0.5 * (cas - r.dSpdTarget) - 4.0, steepest, -1.5), steepest);
    }
    case tr::kVertExpClb:
      return ExpeditedClimb(st, prev);
    case tr::kVertAlt:
    case tr::kVertCrzAlt:
    case tr::kVertCstrAlt:
      if (std::fabs(r.dAltTarget - m.dAltitude) <= 50.0) return 0.02 * (r.dAltTarget - m.dAltitude);
      return 0.0;  // away from its altitude (the FCU altitude turned) ALT flies level
    case tr::kVertAltCapture:
    case tr::kVertCstrCapture:
      return CapturePath(st);
    case tr::kVertGsCapture:
      return st.links.pRadioNav->dGsDev >= 0.0 ? -6.0 : 0.0;
    case tr::kVertGsTrack:
    case tr::kVertLand:
      return -10.0 * st.links.pRadioNav->dGsDev - 3.0;
    case 17:  // tested, never set
      return ToAngle(st) - 0.02 * (r.dVertDev - 100.0);
    case tr::kVertFinal: {
      const double to = ToAngle(st), dev = r.dVertDev;
      if (dev > 30.0) return std::max(to - 0.05 * (dev - 30.0), -7.0);
      if (dev < -30.0) return std::min(to - 0.06 * dev, 1.0);
      return to - 0.06 * dev;
    }
    case tr::kVertFlare:
      return -0.0875 * (m.dRadioAlt + 5.0);
    case tr::kVertRollOut:
      return 0.0;
    default:
      return prev;
  }
}

}  // namespace steerer
