// The vertical targets (fourth step of the cycle): the deviation from the
// descent profile, the target altitude (FCU altitude or the constraint that
// limits it) and the flight-path-angle target of the active vertical mode.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "edition.h"
#include "records/planner_traits.h"

namespace steerer {
namespace {
using namespace step;
namespace pt = planner_traits;
namespace tr = steerer_traits;

// Until the acceleration latch is set the climb flies half its gradient.
constexpr double kUnlatched = 0.5;

constexpr double kFtMinPerKt = 101.26866666666666;  // ft/min per kt of a 1-radian path
constexpr double kFtPerNm = 6076.12;
constexpr double kLimAboveFt = planner_traits::kDesLimAboveFt;  // "(LIM)" stands for a level this much above
constexpr double kLimitDeg = 30.0;
constexpr int32_t kManaged = 2;
constexpr int32_t kVertSegDescent = 2;               // FROM vertical-segment word of the descent
constexpr int32_t kClbKindNone = 0, kClbKindAbove = 1;
constexpr int32_t kDesKindNone = 0, kDesKindAbove = 4, kDesKindBelow = 5, kDesKindAt = 6, kDesKindWindow = 7;
// In the descent a constraint this far above the aircraft is missed, not flown to.
constexpr double kDesCstrMissedFt = 250.0;
constexpr uint8_t kModeAltHold = tr::kVertAlt;
// The mode after the glide-slope track: its target is given, the mode never set.
constexpr uint8_t kVertNeverSet = tr::kVertGsTrack + 1;
// The A320 applies the climb constraint from the take-off on.
constexpr double kCstrPassedFt = 20.0;  // a constraint this far behind the aircraft is passed (the hold's band)
constexpr int32_t kClbCstrFromPhase = tr::kA320 ? PHASE_TAKE_OFF : PHASE_PREFLIGHT;

// The path angle (degrees) of a vertical speed at the present true airspeed.
double Angle(Steerer& st, double vsFtMin) {
  const double tas = Av(st).dTas;
  if (tas <= 0.0) return vsFtMin > 0.0 ? 90.0 : (vsFtMin < 0.0 ? -90.0 : 0.0);
  return AtanDeg(vsFtMin / (tas * kFtMinPerKt));
}

bool A340(Steerer& st) { return Host(st).lAircraftType == fmgs::kAircraftA340; }

// The first element after FROM short of a discontinuity: the reference of
// the profile and of the TO path angle.
const EleFpln* Reference(Steerer& st) {
  const FPLN& pl = Primary(st);
  for (int32_t i = 1; i < pl.lNbL && pl.L[i]; ++i)
    if (pl.L[i]->lType < pt::kDisco) return pl.L[i];
  return nullptr;
}
// The profile's path into its reference, which never climbs: the plan keeps
// an angle from the climb on a TO planned there, and a (DECEL) as the TO
// takes the FROM's, one sequenced in the climb too; drawn rising from the
// descent begun there, that path had DES climb up it at 500 ft/min.
double ProfileAngle(const EleFpln* e) { return e ? std::min(e->dPathAngle, 0.0) : 0.0; }
double ToAngle(Steerer& st) { return ProfileAngle(Reference(st)); }
int32_t FromSegment(Steerer& st) {
  const FPLN& pl = Primary(st);
  return pl.lNbL > 0 && pl.L[0] ? pl.L[0]->lLegWord : 0;
}

double Vr(Steerer& st) {
  const FPLN& pl = Primary(st);
  return pl.lVr < 1 ? pl.lV2 : pl.lVr;
}

// The V2 + 10 ramp of the take-off.
double TakeOffRamp(Steerer& st, double v) {
  const FPLN& pl = Primary(st);
  const double cas = Av(st).dCas;
  const double v2 = pl.lV2 + 10.0;
  const double span = v2 - Vr(st);
  if (cas < v2 && span > 0.0) v *= 1.0 - (v2 - cas) / span;
  return v;
}

double ClimbGradient(Steerer& st) {
  const SModelAv& m = Av(st);
  double g = m.GetClbGradient ? m.GetClbGradient(m.dPressAlt, m.dGrossWeight) : 0.0;
  g += SelectedSpeedSlow(st);
  g += ClimbOverSpeed(st);
  return std::max(g, 0.5);
}

constexpr double kDesSlowKt = 3.0;
// ALT under VminAp gives height down to this path at most, degrees.
constexpr double kAltGivesMostDeg = -3.0;
constexpr double kIdleSlowDegPerKtS = 0.05;
constexpr double kNarrowMarginKt = 4.0, kNarrowLeadKt = 2.5;
double ManagedDescent(Steerer& st) {
  const SSteerer& r = st.rec;
  const SModelAv& m = Av(st);
  const FPLN& pl = Primary(st);
  // A hold descends at 1000 ft/min, steepened by the slow term below (at
  // idle with the flaps full that path bled the speed under VLS - 5) and
  // flattened by the speed term as anywhere else: a hold entered fast
  // slows first (at its fixed 1000 ft/min it passed 10000 ft at 280 kt).
  const bool hold = r.lHoldActive == 1;
  const double dev = r.dVertDev;
  const double to = ToAngle(st);
  double v;
  if (hold) v = Angle(st, -1000.0);
  else if (std::fabs(dev) <= 30.0) v = FromSegment(st) < kVertSegDescent ? Angle(st, -1000.0) : to - 0.06 * dev;
  else if (dev > 30.0) v = std::max(to - 0.05 * (dev - 30.0), -6.0);
  else v = pl.lDesCstrMissed == 1 ? Angle(st, -500.0) : Angle(st, -1000.0);
  // Slow, the path steepens a degree a knot past 3 kt short, the mode's
  // steepest at most: the thrust is idle here, and a level segment flown at
  // idle with the flaps out ran the speed under VLS. The speed judged is
  // the one the trend points to where that is lower: flattening onto a path
  // at idle, the speed fell 2 kt/s and was under VLS before the term began.
  const double slowKt = r.dSpdTarget - std::min(m.dCas, m.dCas + m.dSpdTrend) - kDesSlowKt;
  // Slower on near VLS, it steepens on at the open descent's pace past the
  // mode's steepest: with the flaps full and the speedbrakes out 6 degrees
  // at idle held no speed.
  if (slowKt > 0.0)
    v = std::min(v, IdleDescentPath(st, std::max(-slowKt, tr::kDescentSteepestDeg), DescentSteepest(st)));
  // The speed term holds with a selected speed too: the thrust is idle in
  // this mode whichever the speed, and without it the path dived on past VMAX.
  // Its margin is narrow where the speed limit is the target (up to 1200 ft
  // above its altitude and below it): the speed comes down to the limit
  // before its altitude and keeps it (18 kt there flew 270 kt to 10000 ft).
  // So too once a fix's speed constraint limits the managed target (its
  // slowing begun): 18 kt over it passed a 250 kt fix at 268 kt.
  // Narrow, the path flattens from kNarrowLeadKt under the margin, on the
  // speed the trend points to where that is higher, so that the steepest
  // path has flattened past the idle one by the margin: from it (DES pushed
  // at the top of descent above its profile) the speed was held 2 kt past
  // the margin, 256 kt under a 250 kt limit.
  const bool nearLimit = pl.lDesSpdLimOn == 1 && m.dAltitude <= pl.lDesSpdLimAlt + kLimAboveFt;
  const bool narrow = nearLimit || AtConstraintLimit(st);
  const double s = std::min(r.dSpdTarget + (narrow ? kNarrowMarginKt - kNarrowLeadKt : 18.0), m.dVmax);
  const double judged = narrow ? std::max(m.dCas, m.dCas + m.dSpdTrend) : m.dCas;
  if (judged >= s) v = std::min(v * (1.0 - 0.25 * (judged - s)), -0.5);
  // (the racetrack's distance to its fix is no path to a ceiling)
  if (hold) return v;
  // Above the speed limit's reach the slowing never flattens the path past
  // the one that still makes the TO fix's ceiling (at, at or below, a
  // window's top): the height comes first, a fix's speed after (the speed
  // limit stays first). Before, a 57 kt slowing to a fix's speed begun at
  // the top of descent 5 NM short flew -0.5 degrees and passed the fix
  // 750 ft over its AT 11000.
  // (no ceiling ahead, or under it: the path as it is, a climb back up to
  // it too)
  const double ceiling = nearLimit ? 0.0 : CeilingPath(st);
  return ceiling < 0.0 ? std::min(v, ceiling) : v;
}

double PathTarget(Steerer& st) {
  SSteerer& r = st.rec;
  const SModelAv& m = Av(st);
  const SFcu& f = Fcu(st);
  const double prev = r.dVertTarget;
  const double cas = m.dCas;
  switch (r.cVertMode) {
    case 0:
      if (r.lPhase == PHASE_TAKE_OFF && cas > Vr(st)) return TakeOffRamp(st, A340(st) ? 4.0 : 6.0);
      return prev;
    case tr::kVertTakeOff: {
      const bool ga = r.lPhase == PHASE_GO_AROUND;
      if (!(cas > Vr(st) || ga)) return 0.0;
      double v = A340(st) ? (260.0 - m.dGrossWeight) * 0.013432835820895522 + 4.0
                          : (220.0 - m.dGrossWeight) * 0.037894736842105266 + 6.0;
      // Slow in the go-around the pitch gives way to the speed down to level
      // flight, never below it: past 5 kt slow the factor turned negative
      // and the go-around dived (147.5 kt against 175: -17.9 degrees).
      if (ga && cas < r.dSpdTarget) v *= std::max(0.0, 1.0 - 0.2 * (r.dSpdTarget - cas));
      if (r.lPhase == PHASE_TAKE_OFF) v = TakeOffRamp(st, v);
      // The mode kept into the climb (a go-around given a new destination,
      // the FCU altitude below: nothing to level off at) flies no steeper
      // than the climb's path, gives up climb for speed as the climb does
      // and, slow under VLS, descends as a protected V/S does: its pitch,
      // with no speed term there, ran the speed under VLS, and on past the
      // ceiling.
      else if (!ga) {
        const double climb = std::min(v, ClimbGradient(st));
        v = std::min(ClimbForSpeed(st, climb, climb), SpeedProtection(st, climb));
      }
      return v;
    }
    case tr::kVertVs:
      if (cas <= 100.0) return f.dSelVs <= 0.0 ? -6.0 : 10.0;
      return SpeedProtection(st, Angle(st, f.dSelVs));
    case tr::kVertFpa:
      return SpeedProtection(st, f.dSelFpa);
    case tr::kVertClb:
      return ClimbForSpeed(st, ClimbGradient(st), AccelerationLatch(st, ClimbGradient(st), kUnlatched, false));
    case tr::kVertDes:
      return ManagedDescent(st);
    case tr::kVertOpenClb: {
      const double v = r.dAltTarget >= st.in.dAltAtAltPull + 1200.0 ? ClimbGradient(st) : ShortOpenClimb(st, ClimbGradient(st));
      return ClimbForSpeed(st, v, AccelerationLatch(st, v, kUnlatched, false));
    }
    case tr::kVertOpenDes:
      if (Plan(st).Fields.Pages.lEngOut != 0) {
        double v = r.lAthrCond == 0
                       ? prev + 0.05 * Host(st).dDt *
                                    (0.5 * m.dSpdTrend - std::min(r.dSpdTarget, m.dVmax - 4.0) + cas)
                       : 0.3 * (cas - r.dSpdTarget) - 1.5;
        return std::clamp(v, Angle(st, -2500.0), Angle(st, -100.0));
      }
      // (0.5 a knot from 4 degrees down, as the A320's: 0.3 from 6 held the
      // speed 10 kt over its target at idle, 260 kt under a 250 kt limit)
      // (the law and its steepening no steeper than the descent's steepest
      // away from VLS: 30 kt slow of the target, 19 degrees flew -5900 ft/min)
      {
        const double steepest = DescentSteepest(st);
        return IdleDescentPath(st, std::clamp(0.5 * (cas - r.dSpdTarget) - 4.0, steepest, -1.5), steepest);
      }
    case tr::kVertAlt:
    case tr::kVertCrzAlt:
    case tr::kVertCstrAlt:
      // Under VminAp the hold gives height for speed, steepening at the open
      // descent's pace (the speed trend counted) down to a few degrees: the
      // previous path plus a tenth of the deficit each cycle ran on to the
      // 30-degree limit, -9000 ft/min for 10 kt.
      if (cas < m.dVminAp) {
        const double ahead = cas + m.dSpdTrend - m.dVminAp;
        return std::clamp(std::min(prev, 0.0) + kIdleSlowDegPerKtS * Host(st).dDt * ahead, kAltGivesMostDeg, 0.0);
      }
      if (Pb(st, FCU_PB_LEVEL_OFF)) return 0.0;
      if (std::fabs(r.dAltTarget - m.dAltitude) <= 50.0) return 0.02 * (r.dAltTarget - m.dAltitude);
      // Away from its altitude (the speed regained after the protection gave
      // height away, the FCU altitude turned) ALT flies level, never on down
      // the last path.
      return 0.0;
    case tr::kVertAltCapture:
    case tr::kVertCrzCapture:
    case tr::kVertCstrCapture:
      return CapturePath(st);
    case tr::kVertGsCapture:
      return st.links.pRadioNav->dGsDev >= 0.0 ? -6.0 : 0.0;
    case tr::kVertGsTrack:
    case tr::kVertLand:
      return -10.0 * st.links.pRadioNav->dGsDev - 3.0;
    case kVertNeverSet:
      return ToAngle(st) - 0.02 * (r.dVertDev - 100.0);
    case tr::kVertFinal:
      if (r.dVertDev > 30.0) return std::max(ToAngle(st) - 0.05 * (r.dVertDev - 30.0), -6.0);
      return ToAngle(st) - 0.06 * r.dVertDev;
    case tr::kVertFlare:
      return -0.0875 * (m.dRadioAlt + 5.0);
    case tr::kVertRollOut:
      return 0.0;
    default:
      return prev;
  }
}

void AltitudeTarget(Steerer& st) {
  SSteerer& r = st.rec;
  const FPLN& pl = Primary(st);
  const DescentCstr des = DescentFloor(st);
  const double sel = Fcu(st).dSelAlt;
  r.lAltCstr = 0;
  r.dAltTarget = sel;
  if (r.lVertManaged != kManaged || r.cVertMode == kModeAltHold) return;
  // A constraint the aircraft is already past (below it in the climb, above
  // it in the descent: a cruise level raised over a descent constraint,
  // which then counts as a climb one) is no target, as the arming counts
  // none: the FCU altitude is. Before, the climb aimed at a constraint
  // behind it, so the FCU altitude armed was never captured: V/S at the
  // FCU altitude, climbing on through it.
  const double alt = Av(st).dAltitude;
  // Over the FCU altitude in the climb or cruise phase (DES engaged there
  // far from the destination, or the constraint it armed being captured) the
  // descent's floor is the target as in the descent: the arming names that
  // constraint whatever the phase. Before, the capture took the FCU altitude
  // and DES flew on down through the constraint it showed armed.
  const bool below = (r.lPhase == PHASE_CLIMB || r.lPhase == PHASE_CRUISE) && sel < alt - kCstrPassedFt;
  if (!below && r.lPhase >= kClbCstrFromPhase && r.lPhase <= PHASE_CLIMB && pl.lClbAltCstr != kClbKindNone &&
      pl.lClbAltCstr != kClbKindAbove && pl.dClbAltCstr >= alt - kCstrPassedFt) {
    r.dAltTarget = std::min(sel, pl.dClbAltCstr);
    r.lAltCstr = pl.dClbAltCstr < sel ? 1 : 0;
  } else if ((r.lPhase == PHASE_DESCENT || r.lPhase == PHASE_APPROACH || below) && des.lKind != kDesKindNone &&
             des.lKind != kDesKindBelow && des.dAlt <= alt + kCstrPassedFt) {
    r.dAltTarget = std::max(sel, des.dAlt);
    r.lAltCstr = des.dAlt > sel ? 1 : 0;
  }
}

}  // namespace

DescentCstr DescentFloor(Steerer& st) {
  const FPLN& pl = Primary(st);
  const DescentCstr summary{pl.lDesAltCstr, pl.dDesAltCstr};
  if (pl.lDesAltCstr != kDesKindBelow) return summary;
  // The summary names the nearest constraint whatever its kind: past the
  // at-or-belows, the first level not yet missed up to the destination.
  const double alt = Av(st).dAltitude;
  const bool descending = st.rec.lPhase >= PHASE_DESCENT;
  for (int32_t i = 1; i < pl.lNbL && pl.L[i] && pl.L[i]->lType != pt::kDest; ++i) {
    const EleFpln& e = *pl.L[i];
    const int32_t k = e.lTypeCAlt;
    if (k != kDesKindAbove && k != kDesKindAt && k != kDesKindWindow) continue;
    const double c = k == kDesKindWindow ? std::min(e.lAltCstr1, e.lAltCstr2) : e.lAltCstr1;
    if (descending && c - kDesCstrMissedFt > alt) continue;
    return {k, c};
  }
  return summary;
}

double AccelerationLatch(Steerer& st, double v, double unlatched, bool slowReopens) {
  const SSteerer& r = st.rec;
  const SModelAv& m = Av(st);
  const FPLN& pl = Primary(st);
  int32_t* latch = nullptr;
  double acc = 0.0;
  if (r.lPhase == PHASE_CLIMB) {
    latch = &st.in.lClbAccLatch;
    acc = pl.lAcc;
  } else if (r.lPhase == PHASE_GO_AROUND) {
    latch = &st.in.lGaAccLatch;
    acc = pl.lGaAcc;
  }
  if (!latch) return v;
  if (m.dAltitude < acc || r.dSpdTarget < m.dCas + m.dSpdTrend) *latch = 1;
  if (slowReopens && m.dCas < m.dVls + 5.0) *latch = 0;
  return *latch == 1 ? v : v * unlatched;
}

// A climbing capture gives its over-speed term up, and the climb takes one
// on, by a pull of these at most (g), each cycle.
constexpr double kCaptureGiveG = 0.1, kClimbOverRiseG = 0.1, kMPerSPerKt = 0.514444;
constexpr double kClimbVmaxMarginKt = 5.0, kClimbOverPerKt = 0.3, kClimbOverMostDeg = 6.0, kClimbFastKt = 5.0;
constexpr double kFlapsLimitPerKt = 1.0, kFlapsLimitMostDeg = 15.0;
double CaptureGiveStepDeg(Steerer& st);
double OverSpeedTerm(Steerer& st) {
  const SSteerer& r = st.rec;
  const SModelAv& m = Av(st);
  const double vmaxRef = m.dVmax - kClimbVmaxMarginKt;
  // A selected speed is flown by the pitch from the knot it is passed (at
  // climb thrust nothing else brings it back); the managed one from 5 kt
  // over it.
  const double over = m.dCas - std::min(vmaxRef, r.lSpdMode == 0 ? r.dSpdTarget : r.dSpdTarget + kClimbFastKt);
  double term = over > 0.0 ? std::min(kClimbOverPerKt * over, kClimbOverMostDeg) : 0.0;
  // It grows from the term the last cycle's path held by a gentle pull a
  // cycle at most (kClimbOverRiseG): a target dropped far under the speed
  // (the approach phase activated in an open climb at 250 kt, its target
  // 205 kt) stepped the path up 6 degrees in one cycle, and the capture
  // taking that path over pitched up at 0.3 g.
  const double rise = kClimbOverRiseG / kCaptureGiveG * CaptureGiveStepDeg(st);
  term = std::min(term, std::max(st.in.dClimbOverPrevDeg, 0.0) + rise);
  // Past VMAX - 5 (the speed trend counted while it rises) the pitch takes
  // the speed back whatever the levers give: at TOGA with the flaps out the
  // term above held the speed at VFE and the capture after it ran past.
  const double past = m.dCas + std::max(m.dSpdTrend, 0.0) - vmaxRef;
  if (past > 0.0) term = std::min(term + kFlapsLimitPerKt * past, kFlapsLimitMostDeg);
  return term;
}
double ClimbOverSpeed(Steerer& st) {
  const double term = OverSpeedTerm(st);
  st.in.dClimbOverDeg = term;
  return term;
}
// On past VMAX - 5 (the speed's rise counted), off only once back this far
// under it, and its share of the path moved at this pace (a second from
// none to all): switched on and off at VMAX - 5 alone it chattered, the
// A/THR accelerating to a target at that speed, the path target swinging
// between 1.1 and 3.9 degrees every few cycles.
constexpr double kFlapsLimitOffKt = 3.0, kFlapsLimitSharePerS = 1.0;
double FlapsLimitClimb(Steerer& st) {
  const SModelAv& m = Av(st);
  Internal& in = st.in;
  // (off as the speed the trend points to comes under it: the steep path
  // takes time to give up, and the speed falls fast on it)
  const double judged = m.dCas + std::max(m.dSpdTrend, 0.0), vmaxRef = m.dVmax - kClimbVmaxMarginKt;
  if (m.dCas + std::min(m.dSpdTrend, 0.0) < vmaxRef - kFlapsLimitOffKt) in.bFlapsLimitOn = false;
  else if (judged > vmaxRef) in.bFlapsLimitOn = true;
  const double step = kFlapsLimitSharePerS * Host(st).dDt;
  in.dFlapsLimitShare = std::clamp(in.dFlapsLimitShare + (in.bFlapsLimitOn ? step : -step), 0.0, 1.0);
  const double g = m.GetClbGradient ? m.GetClbGradient(m.dPressAlt, m.dGrossWeight) : 0.0;
  return std::max(g, 0.0) + OverSpeedTerm(st);
}

double SelectedSpeedSlow(Steerer& st) {
  const SSteerer& r = st.rec;
  if (r.lSpdMode != 0) return 0.0;
  return -kClimbOverPerKt * std::max(r.dSpdTarget - Av(st).dCas, 0.0);
}

constexpr double kCaptureLeastDeg = 0.5;  // a climbing capture keeps climbing
constexpr double kCaptureLevelOffS = 3.0;  // the height to go flown off at most in this time
constexpr double kGravityFtS2 = 32.174;
constexpr double kCaptureMostG = 0.2;  // a level-off slows at this at most where there is room
// A climbing capture keeps the climb's over-speed term in its path while
// the speed still calls for it, giving it up as the speed comes back (the
// term worked out afresh each cycle), and at a 0.1 g pull's pace at most
// (the term also falls at once where the speed target steps up at ALT*):
// dropped at once as ALT* engaged, the path fell by the whole term in a
// cycle, a level-off at 0.69 g out of a climb steepened for its speed.
// `from` is the path taken over less what was given up so far; never
// flatter than the climb's floor for it (or that path, when lower).
// The path's change (degrees) in a cycle of a kCaptureGiveG pull at the
// present true airspeed.
double CaptureGiveStepDeg(Steerer& st) {
  const double tasMs = std::max(Av(st).dTas, 100.0) * kMPerSPerKt;
  return kCaptureGiveG * 9.80665 / tasMs * 57.29577951308232 * Host(st).dDt;
}
double CaptureFrom(Steerer& st, double from) {
  if (from <= 0.0) return from;
  Internal& in = st.in;
  const double most = CaptureGiveStepDeg(st);
  const double held = in.dClimbOverPrevDeg;
  const double given = std::clamp(held - OverSpeedTerm(st), 0.0, most);
  in.dClimbOverDeg = held - given;  // (what the path still holds, the next cycle's to give up)
  return std::max(from - given, std::min(from, kCaptureLeastDeg));
}

constexpr double kShortClimbFtMin = 1000.0, kShortClimbFastKt = 5.0;
double ShortOpenClimb(Steerer& st, double gradient) {
  const SModelAv& m = Av(st);
  const double v = Angle(st, kShortClimbFtMin);
  const double fast = std::clamp((m.dCas - st.rec.dSpdTarget) / kShortClimbFastKt, 0.0, 1.0);
  return gradient > v ? v + (gradient - v) * fast : v;
}

constexpr double kProtectedDescentLeastDeg = 2.0;
double SpeedProtection(Steerer& st, double v, double underVlsKt) {
  const SModelAv& m = Av(st);
  const double s = m.dCas + m.dSpdTrend + underVlsKt;
  if (v < 0.0 && s > m.dVmax - 4.0) v *= std::max(0.0, 1.0 + 0.2 * (m.dVmax - 4.0 - s));
  if (v > 0.0 && s < m.dVls + 4.0) {
    // Reversed into a descent, a shallow selection (V/S +400 at FL370 is
    // under a degree) descends as a 2-degree one would: its own fraction of
    // a degree regained the speed too slowly, under VLS - 5.
    const double f = 1.0 - 0.2 * (m.dVls + 4.0 - s);
    v = f >= 0.0 ? v * f : f * std::max(v, kProtectedDescentLeastDeg);
  }
  return v;
}

double IdleDescentPath(Steerer& st, double law, double steepest) {
  const SModelAv& m = Av(st);
  const double ahead = m.dCas + m.dSpdTrend - st.rec.dSpdTarget;
  const double v = st.rec.dVertTarget + kIdleSlowDegPerKtS * Host(st).dDt * ahead;
  return std::min(law, std::max(v, steepest));
}

constexpr double kStillSlowingKt = -1.0;  // the speed trend (kt in the next 10 s) of a speed still falling

// A climb that cannot hold its speed on the law's path eases its path on
// toward its speed at kEaseDegPerKtS (the speed the trend points to, from
// kEaseFromKt under the target), and steepens back toward the law's path
// as the speed passes that mark: the share of the path given up below is
// proportional to the speed lost, so a thrust short of the law's path left
// the speed where the two balanced (one engine with the flaps 3: 20 kt
// under F). It begins only on the law's path (a target raised far above
// the speed, the acceleration altitude, leaves the speed steady until the
// flatter path is flown, and eased then the climb flew level to the
// target), and only where the climb cannot hold its speed: the speed still
// falling past kEaseFromKt short, or held there within kNearVlsKt of VLS
// (the target F or VLS itself) on a climbing path. An ordinary climb a few
// knots short, its speed coming up slowly, flies the law: eased there, a
// climb at 2700 ft 4.7 kt under 250 dropped from 3.35 to 3.00 degrees.
// It eases down to the climb's floor at most (kClimbLeastDeg, or the path
// it was given where that is flatter), never past it: at idle thrust a
// climb mode keeps its floor and lets the speed go, down to the
// autopilot's lowest, where AP1 goes off with its warning (the thrust is
// the trainee's to give back). Eased on past level flight for its speed
// down to the descent's steepest path, CLB at idle after the take-off sank
// at 2600 ft/min from 2000 ft to 465 ft in 42 s, the FMA still CLB.
namespace {
constexpr double kEaseFromKt = 3.0, kRisingKt = 1.0, kEaseDegPerKtS = 0.05, kOnPathDeg = 0.1;
constexpr double kNearVlsKt = 20.0;
double EasedClimb(Steerer& st, double path) {
  Internal& in = st.in;
  const SModelAv& m = Av(st);
  const double floor = std::min(path, tr::kClimbLeastDeg);
  if (path <= floor) return path;
  const double target = st.rec.dSpdTarget;
  const double ahead = m.dCas + m.dSpdTrend - (target - kEaseFromKt);
  const bool slowing = ahead < 0.0 && m.dSpdTrend < kRisingKt;
  const bool falling = slowing && m.dSpdTrend < kStillSlowingKt;
  const bool heldUnder = slowing && m.dCas < m.dVls + kNearVlsKt;
  double eased = path;
  // (carried on only within the mode that eased it)
  if (!std::isnan(in.dClimbEasedPrevDeg) && in.dClimbEasedOutDeg == st.rec.dVertTarget &&
      in.cClimbEasedMode == st.rec.cVertMode)
    eased = in.dClimbEasedPrevDeg;
  else if (!(falling || heldUnder) || std::fabs(m.dFpa - path) > kOnPathDeg)
    return path;
  const double k = kEaseDegPerKtS * Host(st).dDt;
  const double step = slowing || ahead > 0.0 ? k * ahead : 0.0;
  eased = std::max(eased + step, floor);
  if (eased >= path) return path;
  in.dClimbEasedDeg = eased;
  in.cClimbEasedMode = st.rec.cVertMode;
  return eased;
}
}  // namespace

constexpr double kClimbShortKt = 5.0, kClimbGivenPerKt = 0.04, kClimbKeptLeast = 0.25;
double ClimbForSpeed(Steerer& st, double v, double latched) {
  const SModelAv& m = Av(st);
  const double shortKt = st.rec.dSpdTarget - m.dCas - kClimbShortKt;
  double path = latched;
  if (v > 0.0 && shortKt > 0.0) {
    const double least = m.dCas < m.dVls ? 0.0 : kClimbKeptLeast;
    path = std::min(latched, v * std::max(least, 1.0 - kClimbGivenPerKt * shortKt));
  }
  path = EasedClimb(st, path);
  // Near VLS the path softens as a V/S climb's does, down to level flight
  // (the climb thrust then regains the speed): a speed selected far under
  // the managed one steepens the law's path past what the thrust holds.
  const double s = m.dCas + m.dSpdTrend;
  if (path > 0.0 && s < m.dVls + 4.0) path *= std::max(0.0, 1.0 - 0.2 * (m.dVls + 4.0 - s));
  st.in.dClimbEasedOutDeg = std::clamp(path, -kLimitDeg, kLimitDeg);
  return path;
}

constexpr double kOverVlsKt = 5.0, kTargetNearVlsKt = 15.0;
double DescentSteepest(Steerer& st) {
  const SModelAv& m = Av(st);
  const double target = st.rec.dSpdTarget;
  // (a target itself near VLS, as the approach's with the flaps full, is
  // the knot counted from: at idle with the flaps full and the gear down
  // the speed settled 6 kt under a target 10 kt over VLS)
  double from = target <= m.dVls + kTargetNearVlsKt ? std::max(target, m.dVls + kOverVlsKt) : m.dVls + kOverVlsKt;
  // (still slowing at the steepest path, far under its target, it counts
  // from the target too: at idle with the flaps full, -6 degrees held no
  // speed, and a target of 175 kt decayed to VLS + 5 at 0.3 kt/s)
  if (m.dSpdTrend < kStillSlowingKt && m.dCas < target - kTargetNearVlsKt) from = std::max(from, target);
  return std::max(tr::kDescentSteepestDeg - std::max(0.0, from - m.dCas), kIdleDescentSteepestDeg);
}

namespace {
// The vertical speed (ft/min, toward the altitude) of a level-off that
// flies the height to go off over `tauS` near the altitude and slows at
// `g` at most farther out, tau a (sqrt(1 + 2 h / (a tau^2)) - 1): h / tau
// for a small height h, sqrt(2 a h) for a large one, its deceleration
// v dv/dh = a (1 - 1 / sqrt(1 + 2 h / (a tau^2))) under a all along.
double LevelOffFtMin(double toGoFt, double g, double tauS) {
  const double a = g * kGravityFtS2, h = std::fabs(toGoFt);
  return a * tauS * (std::sqrt(1.0 + 2.0 * h / (a * tauS * tauS)) - 1.0) * 60.0;
}
// The A/THR active with a running engine's lever at CL or over: the
// thrust holds the speed target.
bool ThrustHoldsSpeed(Steerer& st) {
  if (st.rec.cAthrState != 2) return false;
  const SManettes& l = Levers(st);
  for (int e = 0; e < 2; ++e)
    if (l.lEngineRunning[e] != 0 && l.lLeverPos[e] >= LEVER_CLB) return true;
  return false;
}
}  // namespace

constexpr double kThrustHeldUnderKt = 5.0;
double CapturePath(Steerer& st) {
  SSteerer& r = st.rec;
  Internal& in = st.in;
  const SModelAv& m = Av(st);
  const double law = (r.dAltTarget - m.dAltitude) / (std::fabs(m.dVertSpd) <= 2000.0 ? 60.0 : 120.0);
  // (from the capture's own last path where its last target is the one
  // flown: the protection's flatter one would hold it flat, or its descent
  // turn it into a descending capture)
  const bool ownKnown = !std::isnan(in.dCaptureOwnDeg) && in.dCaptureOutDeg == r.dVertTarget;
  const double prev = ownKnown ? in.dCaptureOwnDeg : r.dVertTarget;
  // The height to go over the law's time constant, never beyond the last
  // path; climbing, nor steeper than the path taken over less the climb's
  // over-speed term given up since (only the term's share over the law's
  // path is given up: taken off the path flown on the law, it fell under
  // the law to the floor, and the capture crawled at 180 ft/min).
  if (!ownKnown) in.dCaptureFromDeg = prev;
  double own;
  if (prev < 0.0) {
    own = std::max(law, prev);
  } else {
    in.dCaptureFromDeg = CaptureFrom(st, in.dCaptureFromDeg);
    own = std::min({law, prev, in.dCaptureFromDeg});
  }
  // Fast, where the aircraft still stops by the altitude at kCaptureMostG,
  // the path comes down to the law's by a kCaptureMostG pull at most a
  // cycle: at 8800 ft/min the law's own time constant slowed the climb at
  // 0.35 g. (Too near to stop so, the law's path stands: the altitude is
  // not passed.)
  const double vsFtS = m.dVertSpd / 60.0, toGo = r.dAltTarget - m.dAltitude;
  if (ownKnown && vsFtS * toGo > 0.0 && vsFtS * vsFtS / (2.0 * kCaptureMostG * kGravityFtS2) < std::fabs(toGo)) {
    const double step = 2.0 * CaptureGiveStepDeg(st);  // (kCaptureMostG: twice kCaptureGiveG)
    own = prev >= 0.0 ? std::max(own, std::min(prev, in.dCaptureFromDeg) - step) : std::min(own, prev + step);
  }
  // Climbing where the thrust does not hold the speed (the A/THR off, or
  // no lever at CL), it gives height under VLS as a protected V/S does: at
  // idle thrust a capture at 4000 ft/min climbed on through VLS - 5. With
  // the A/THR holding it the thrust keeps the speed: protected there, a
  // capture whose target was VLS itself (the SPD knob turned down to it)
  // dipped 500 ft/min under its altitude, then crawled toward it at 240
  // ft/min, in ALT* for minutes.
  // Even so, the climb thrust holds the speed only on a path it can fly:
  // taken over from a climb zoomed 34 kt over VFE with the flaps full, the
  // capture's path bled the speed from 197 kt to 130 kt, 8 kt under VLS, the
  // A/THR at CL. With the thrust holding, the protection begins
  // kThrustHeldUnderKt lower (the speed and its trend under VLS - 1 kt).
  double out = own;
  if (own > 0.0) out = SpeedProtection(st, own, ThrustHoldsSpeed(st) ? kThrustHeldUnderKt : 0.0);
  // Climbing to its altitude past the flaps' limit speed (the levers left
  // at TOGA in a go-around) it climbs no flatter than the path that takes
  // the speed back: at the altitude sooner, never over VFE on the way (the
  // capture's own path ran 30-45 kt past it).
  // (none short of the limit: the protection's own path under VLS stands;
  // coming in or going, its share moves over a second)
  // Near the altitude that path gives way to one the aircraft still levels
  // off from: flown on into ALT at 7000-10000 ft/min (the flaps run out far
  // past their limit speed), it passed the altitude by over 100 ft, and ALT
  // held that height. (That path flies the height to go off over 3 s near
  // the altitude and slows at kCaptureMostG at most farther out: the 3 s
  // alone levelled off 1000 ft up at 0.7 g.)
  const double flaps = FlapsLimitClimb(st), share = in.dFlapsLimitShare;
  const double ownOut = out;
  const bool under = r.dAltTarget > m.dAltitude;
  const double levelsOff =
      under ? Angle(st, LevelOffFtMin(r.dAltTarget - m.dAltitude, kCaptureMostG, kCaptureLevelOffS)) : 0.0;
  if (under && share > 0.0) out = std::max(out, out + share * (std::min(flaps, levelsOff) - out));
  // Back from the flaps-limit path (its share fading out, or the law's
  // path under it) the path comes down to the capture's own at a 0.1 g
  // pull's pace at most, never steeper than the path that still levels
  // off: the share faded out over a second stepped the path from 18 to 11
  // degrees at 6100 ft/min, a level-off at 0.32 g.
  // The speed falling under its target on the way, or the speed
  // protection asking for a flatter path, it comes down at a kCaptureMostG
  // push: at 0.1 g the 21 degrees that took 328 kt back to the flaps' limit
  // were given up over 40 s, the speed falling 5 kt/s, under VLS - 5 in
  // ALT* with the thrust at climb; 18 degrees given up so from 197 kt left
  // it at 130 kt, 8 kt under VLS.
  if (ownKnown && in.bFlapsPathFlown && under) {
    const bool bleeding = m.dCas + m.dSpdTrend < r.dSpdTarget || ownOut < own;
    const double step = (bleeding ? kCaptureMostG / kCaptureGiveG : 1.0) * CaptureGiveStepDeg(st);
    out = std::max(out, std::min(in.dCaptureOutDeg - step, levelsOff));
  }
  in.bFlapsPathFlown = out > ownOut;
  // (the capture's own path goes on from the one flown: left far under it,
  // the path stepped down to it at once)
  if (out > own) own = out;
  in.dCaptureOwnDeg = own;
  in.dCaptureOutDeg = std::clamp(out, -kLimitDeg, kLimitDeg);
  return out;
}

void VertDevCalc(Steerer& st) {
  SSteerer& r = st.rec;
  const FPLN& pl = Primary(st);
  const SModelAv& m = Av(st);
  r.dVertDev = 0.0;
  const bool phaseOk = r.lPhase == PHASE_DESCENT || r.lPhase == PHASE_APPROACH ||
                       (r.lPhase == PHASE_CRUISE && FromSegment(st) >= kVertSegDescent);
  const EleFpln* e = Reference(st);
  if (!phaseOk || r.lLatManaged != kManaged || r.cVertMode < tr::kVertTakeOff || r.cVertMode > tr::kVertFinal || !e)
    return;
  double refAlt = e->dPredAlt;
  if (std::strncmp(e->szIdent, "(LIM)", sizeof e->szIdent) == 0) refAlt += kLimAboveFt;
  const SCompute& c = *st.links.pCompute;
  double dist = r.dDistToGo;
  if (e->lType == pt::kPseudo && c.CalcDistance) dist = c.CalcDistance(m.dLatitude, m.dLongitude, e->dLat, e->dLong);
  double profile = refAlt - TanDeg(ProfileAngle(e)) * dist * kFtPerNm;
  if (pl.lCrzFl > 0) profile = std::min(profile, pl.lCrzFl * 100.0);
  r.dVertDev = m.dAltitude - profile;
}

void VerticalTargets(Steerer& st) {
  SSteerer& r = st.rec;
  VertDevCalc(st);
  if constexpr (tr::kA320) NewCrzAlt320(st);
  else NewCrzAltCheck(st);
  if (Event(st) == FCU_EVT_ALT_PULL) st.in.dAltAtAltPull = Av(st).dAltitude;
  AltitudeTarget(st);
  st.in.dClimbOverPrevDeg = st.in.dClimbOverDeg;
  st.in.dClimbOverDeg = 0.0;
  st.in.dClimbEasedPrevDeg = st.in.dClimbEasedDeg;
  st.in.dClimbEasedDeg = std::numeric_limits<double>::quiet_NaN();
  const uint8_t mode = r.cVertMode;
  if (mode != tr::kVertAltCapture && mode != tr::kVertCrzCapture && mode != tr::kVertCstrCapture) {
    st.in.dCaptureOwnDeg = std::numeric_limits<double>::quiet_NaN();
    st.in.bFlapsLimitOn = false;
    st.in.dFlapsLimitShare = 0.0;
    st.in.bFlapsPathFlown = false;
  }
  const double v = tr::kA320 ? PathTarget320(st) : PathTarget(st);
  // A target that cannot be worked out keeps the last one.
  if (std::isfinite(v)) r.dVertTarget = std::clamp(v, -kLimitDeg, kLimitDeg);
}

// The managed speed target is the descent's speed-constraint limit: the
// slowing to a fix's constraint has begun (the limit holds on past it).
bool AtConstraintLimit(Steerer& st) {
  const SSteerer& r = st.rec;
  return r.lPhase == PHASE_DESCENT && r.lSpdMode == kManaged && st.in.dDesSpdLimit < tr::kNoSpdLimitKt &&
         r.dSpdTarget >= st.in.dDesSpdLimit;
}

// The path (degrees) down to the TO fix's descent ceiling by the fix, 0
// when there is none or the aircraft is under it.
// (none when steeper than the rate an idle descent holds its speed at:
// steeper, the speed ran over its limit)
constexpr double kCeilingMostFtMin = 1500.0;
double CeilingPath(Steerer& st) {
  const EleFpln* to = ToFix(st);
  if (!to) return 0.0;
  const int32_t k = to->lTypeCAlt;
  if (k != kDesKindBelow && k != kDesKindAt && k != kDesKindWindow) return 0.0;
  const double ceiling = k == kDesKindWindow ? std::max(to->lAltCstr1, to->lAltCstr2) : to->lAltCstr1;
  const double over = Av(st).dAltitude - ceiling;
  if (over <= 0.0) return 0.0;
  const double nm = std::max(st.rec.dDistToGo, 0.5);
  const double path = -AtanDeg(over / (nm * kFtPerNm));
  // Out of reach at that rate the height is missed anyway: the path gives
  // way to the fix's speed then, which would be missed too.
  return path < Angle(st, -kCeilingMostFtMin) ? 0.0 : path;
}

}  // namespace steerer
