// The lateral guidance (third step of the cycle): from PLANNER's active leg
// the distance and bearing to the TO point, the cross track, the turn
// anticipation PLANNER sequences on, the required distance to land, the
// magnetic variation and the north reference, then the heading or track
// target dLatTarget of the active lateral mode.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "edition.h"
#include "guidance.h"

namespace steerer {
namespace guide {

[[maybe_unused]] constexpr double kPi = 3.14159265358979323846;
constexpr double kMaxAnticipNm = 10.0;
constexpr double kKtPerRollInNm = 576.0;    // ground speed / 576: NM of roll-in
constexpr double kForcedTurnNmPerKtS = 1800.0;  // dDt x ground speed / 1800 past a fly-over point
constexpr double kPiTurnDeg = 45.0;         // a procedure turn leaves 45 degrees off its course
constexpr double kSecondIlsBelowFt = 700.0;
constexpr double kRadialMinXtkNm = 0.1;     // cross track below which a radial is flown as it is
constexpr double kRadialGainDegPerNm = 15.0;
constexpr double kMaxInterceptDeg = 45.0;
constexpr double kMinInterceptDeg = 20.0;
// The localizer capture's intercept toward the beam: its far law's, and the
// most its near law's deviation gain (6 degrees a dot) asks.
constexpr double kLocCaptureDeg = 20.0, kLocCaptureDegPerDot = 6.0;
constexpr double kCaptureGainDegPerNm = 3.0;
constexpr double kOnTrackNm = 0.03;
constexpr double kOnCommandDeg = 5.0;
constexpr double kTurnKeptDeg = 45.0;       // a command this far off the heading keeps its turn side
constexpr double kTurnDoneDeg = 1.0;
constexpr double kAbeamDeg = 90.0;          // a point farther off the track lies behind
constexpr double kHoldEntryNm = 0.5;
constexpr double kOnLegForEntryNm = 0.1;  // along the leg into a hold's fix: the leg's course is flown over it
constexpr double kTurnPathMarginNm = 1.0;   // cross track beyond a fly-by's arc still taken as on it
constexpr double kAtFixDeg = 10.0;          // a direct's track this near the fix's bearing flies at it
constexpr double kSameCourseDeg = 0.01;
constexpr int32_t kHoldOutbound = 2, kHoldInboundTurn = 4;  // holding phases of the racetrack's turns
constexpr int32_t kTeardropTurn = 8, kParallelTurn = 15;    // the entries' turns back to the fix
constexpr int32_t kTurnLeft = 1, kTurnRight = 2;
constexpr int32_t kGuidCf = 3, kGuidDf = 6, kGuidPi = 15;
// A procedure turn carries "PROC T" in its leg text, the turn letter of the
// turn back at byte 7 and, at byte 8, the flag set once the turn has begun.
constexpr char kPiText[] = "PROC T";
constexpr size_t kPiTurnLetter = 7, kPiBegun = 8;
constexpr double kPiTurnLegRadii = 2.0;  // the turn leg is flown within 2 turn radii of the fix
constexpr int32_t kGuidDirTo = 30, kGuidRadialIn = 31, kGuidRadialOut = 32;

double Wrap360(double a) {
  a = std::fmod(a, 360.0);
  return a < 0.0 ? a + 360.0 : a;
}
// -180 .. 180.
double Wrap180(double a) {
  a = Wrap360(a);
  return a > 180.0 ? a - 360.0 : a;
}
double Sign(double v) { return v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0); }

const SCompute& Compute(Steerer& st) { return *st.links.pCompute; }
const EleFpln* Elt(const FPLN& pl, int32_t i) { return (i >= 0 && i < pl.lNbL) ? pl.L[i] : nullptr; }
const EleFpln* PointAfter(const FPLN& pl, int32_t i) {
  for (int32_t k = i + 1; k < pl.lNbL && pl.L[k]; ++k) {
    const int32_t t = pl.L[k]->lType;
    if (t != pt::kPseudo && !(pt::kA320 && (t == pt::kStepClimb || t == pt::kStepDescent))) return pl.L[k];
  }
  return nullptr;
}
bool IsPpos(const EleFpln* e) { return e && std::strncmp(e->szIdent, "PPOS", sizeof e->szIdent) == 0; }

// The course a CF leg names: the number after the first character of its
// leg text, read within the member.
double TextCourse(const EleFpln& e) {
  char text[sizeof e.szAirway + 1] = {};
  std::memcpy(text, e.szAirway, sizeof e.szAirway);
  return text[0] ? std::strtod(text + 1, nullptr) : 0.0;
}

double RadialCourse(Steerer& st) {
  const BddBearing& radial = Plan(st).Fields.Pages.DirToRadial[0].Course;
  double course = radial.dDeg;
  if (radial.lMagnetic == 1) course += st.rec.dMagVar;
  if (st.rec.lGuidMode == kGuidRadialIn) course += 180.0;
  return course;
}

// Whether an element carries a procedure turn's leg text, and its turn
// letter (0 when it carries none).
bool IsPiCarrier(const EleFpln& e) { return std::strncmp(e.szAirway, kPiText, sizeof kPiText - 1) == 0; }
char PiTurnLetter(const EleFpln& e) { return IsPiCarrier(e) ? e.szAirway[kPiTurnLetter] : 0; }

Leg FindLeg(const FPLN& pl) {
  Leg l;
  for (int32_t i = 1; i < pl.lNbL && pl.L[i]; ++i) {
    if (pl.L[i]->lType > pt::kHold) continue;
    if (l.to < 0) l.to = i;
    if (pl.L[i]->lType != pt::kIntercept) {
      l.target = i;
      break;
    }
  }
  if (l.target < 0) l.to = -1;
  return l;
}

void ClearLeg(SSteerer& r, Internal& in) {
  r.dDistToGo = r.dGuidCourse = r.dXtk = r.dTurnAnticip = r.dDistToLand = 0.0;
  in.dSecondRefDist = 0.0;
}

// Step 1: distance and bearing to the target.
void ToPoint(Steerer& st, const Leg& l) {
  SSteerer& r = st.rec;
  const FPLN& pl = Primary(st);
  const EleFpln& from = *pl.L[0];
  if (r.lPhase == PHASE_PREFLIGHT) {
    r.dDistToGo = st.in.dSecondRefDist = from.dLegDist;
    r.dGuidCourse = from.dLegCrs;
    return;
  }
  const SCompute& c = Compute(st);
  const SModelAv& m = Av(st);
  const EleFpln& target = *pl.L[l.target];
  const EleFpln& to = *pl.L[l.to];
  r.dDistToGo = c.CalcDistance(m.dLatitude, m.dLongitude, target.dLat, target.dLong);
  r.dGuidCourse = c.CalcBearing(m.dLatitude, m.dLongitude, target.dLat, target.dLong);
  st.in.dSecondRefDist = to.lAltPosValid == 1
                             ? c.CalcDistance(m.dLatitude, m.dLongitude, to.dAltPosLat, to.dAltPosLong)
                             : r.dDistToGo;
}

// Step 2: how far before the TO point the turn to the next leg starts.
double TurnAnticipation(Steerer& st, const Leg& l) {
  const FPLN& pl = Primary(st);
  const EleFpln& from = *pl.L[0];
  const EleFpln& to = *pl.L[l.to];
  const SModelAv& m = Av(st);
  if (to.lType == pt::kHold) return 0.0;
  // A hold is entered over its fix, whose course is the hold's inbound one:
  // no turn is anticipated onto it (the sequencing passes the fix the same way).
  const EleFpln* after = Elt(pl, l.to + 1);
  if (after && after->lType == pt::kHold) return 0.0;
  // The destination's runway ends the approach: the missed approach after it
  // is flown from a go-around, so no turn onto it is anticipated (a reversal
  // would turn the aircraft off the final up to 10 NM out, over and over).
  if (to.lType == pt::kDest) return 0.0;
  // Nothing to turn onto: a discontinuity ends the legs at the TO point.
  const EleFpln* point = PointAfter(pl, l.to);
  if (point && point->lType == pt::kDisco) return 0.0;
  if (to.lFlyOver == 1) return Host(st).dDt * m.dGroundSpeed / kForcedTurnNmPerKtS;
  if (to.lType == pt::kDisco || to.lLegKind == pt::kLegHF) return 0.0;
  if (from.lLegKind == pt::kLegCA || from.lLegKind == pt::kLegFA || from.lLegKind == pt::kLegVA) return 0.0;
  double next = to.dLegCrs;
  if (to.lLegKind == pt::kLegPI) {
    const EleFpln* after = Elt(pl, l.to + 1);
    const bool sameIdent = after && std::strncmp(after->szIdent, to.szIdent, sizeof to.szIdent) == 0;
    const char side = PiTurnLetter(to);
    if (!sameIdent) next += side == 'R' ? -kPiTurnDeg : (side == 'L' ? kPiTurnDeg : 0.0);
  }
  const double change = from.dLegCrs - next;
  const double d = m.dTurnRadius * std::fabs(TanDeg(change * 0.5)) + m.dGroundSpeed / kKtPerRollInNm;
  return std::min(d, kMaxAnticipNm);
}

// Step 3: the cross track to the leg into the target (an element's course is
// that of the leg after it, so the leg into the target is the course of the
// element before it). From the present position ("PPOS") the leg is the
// FROM's own: PLANNER measures it across a discontinuity to the first point
// after it, and the discontinuity has no course of its own.
void CrossTrack(Steerer& st, const Leg& l) {
  SSteerer& r = st.rec;
  const FPLN& pl = Primary(st);
  const EleFpln& from = *pl.L[0];
  double course;
  if (r.lGuidMode == kGuidRadialIn || r.lGuidMode == kGuidRadialOut) {
    course = RadialCourse(st);
  } else if (r.lGuidMode == kGuidCf) {
    course = TextCourse(from) + r.dMagVar;
  } else {
    if (r.lGuidMode == kGuidDf && from.lFlyOver == 1) {
      r.dXtk = 0.0;
      return;
    }
    course = IsPpos(&from) ? from.dLegCrs : pl.L[l.target - 1]->dLegCrs;
  }
  r.dXtk = SinDeg(course - r.dGuidCourse) * r.dDistToGo;
}

// Step 4: the lateral offset, ended where the path turns away from it.
void Offset(Steerer& st, const Leg& l) {
  SSteerer& r = st.rec;
  FPLN& pl = Primary(st);
  if (pl.lOffsetActive != 1) return;
  const EleFpln& to = *pl.L[l.to];
  const EleFpln* after = Elt(pl, l.to + 1);
  const int32_t k = to.lLegKind;
  const bool straightOn = to.lType != pt::kDisco && !(after && after->lType == pt::kHold) &&
                          (k == pt::kLegAF || k == pt::kLegCF || k == pt::kLegDF || k == pt::kLegIF ||
                           k == pt::kLegTF);
  // The end is at the offset's own distance, whichever side it lies.
  if (!straightOn && std::fabs(pl.dOffsetNm) / TanDeg(45.0) >= r.dDistToGo) {
    pl.lOffsetActive = 0;
    pl.dOffsetNm = 0.0;
    PostMessage(st, MCDU_WHITE, MCDU_MSG_DELETING_OFFSET, "");
    return;
  }
  r.dXtk -= pl.dOffsetNm;
}

// The ILS receiver the guidance reads: the second one in approach below
// 700 ft radio altitude when it serves the approach, else the first.
IlsReceiver Ils(Steerer& st) {
  const SRadioNav& rn = *st.links.pRadioNav;
  if (st.rec.lPhase == PHASE_APPROACH && Av(st).dRadioAlt <= kSecondIlsBelowFt && rn.lDualIls != 0)
    return {rn.Ils2.lIlsTuned, rn.Ils2.dIlsCrs, rn.Ils2.lIlsRecv, rn.Ils2.dIlsDist};
  return {rn.lIlsTuned, rn.dIlsCrs, rn.lIlsRecv, rn.dIlsDist};
}

// A procedure turn from its fix (the FROM element): the turn leg's course
// until the aircraft is two turn radii out, then the turn back onto the TO
// element's course on the side the carrier names. The begun flag keeps the
// turn back once started, even when the turn brings the aircraft near the
// fix again.
double PiCourse(Steerer& st, EleFpln& from, const EleFpln& to) {
  SSteerer& r = st.rec;
  static_assert(sizeof from.szAirway > kPiBegun);
  const bool carrier = IsPiCarrier(from);
  const SCompute& c = Compute(st);
  const SModelAv& m = Av(st);
  const bool begun = carrier && from.szAirway[kPiBegun] != 0;
  if (!begun) {
    st.in.dTurnLegCourse = from.dLegCrs;
    const double d = c.CalcDistance(m.dLatitude, m.dLongitude, from.dLat, from.dLong);
    if (d <= kPiTurnLegRadii * m.dTurnRadius) return Wrap360(st.in.dTurnLegCourse);
  }
  if (carrier) {
    const char side = PiTurnLetter(from);
    r.lTurnDir = side == 'L' ? 1 : (side == 'R' ? 2 : 0);
    from.szAirway[kPiBegun] = 1;
  }
  return Wrap360(to.dLegCrs);
}

}  // namespace guide

using namespace guide;

// The distance from a leg (or beam) at which the turn onto it begins. The
// turn rates are the aircraft's at its true airspeed, at the bank flown and
// at 25 degrees: a rate (degrees per second) taken as the speed gave angles
// of thousands of degrees, whose cosines made the distance jump between 0
// and 8 NM as the bank changed, and NAV swung between its intercept and its
// roll-out every cycle.
double CaptureAnticip(Steerer& st, double dValue, double dCourse) {
  const SModelAv& m = Av(st);
  const SCompute& c = Compute(st);
  if (!c.CalcTurnRate) return 0.0;
  const double a = c.CalcTurnRate(m.dTas, m.dBank);
  const double b = c.CalcTurnRate(m.dTas, 25.0);
  const double gs = m.dGroundSpeed;
  double d = std::fabs(dCourse - m.dHeading);
  if (d > 90.0) d = std::min(360.0 - d, 90.0);
  const double e = m.dBank * 0.5 * CosDeg(90.0 - d - a) * (dValue >= 0.0 ? -1.0 : 1.0);
  return std::fabs(SinDeg(b * 0.5) * gs / 288.0) +
         std::fabs(gs * (CosDeg(b - d + 90.0) * 12.5 + e) / 3600.0) +
         std::fabs(m.dTurnRadius * (CosDeg(b) - CosDeg(a + d - b)));
}

// The racetrack's turns (outbound and back inbound, about 180 degrees each)
// go to the hold's side: the shorter way may be the other one by a few
// degrees, which would put the aircraft on the wrong side of the hold. The
// entries' turns back to the fix go toward the holding side through more
// than 180 degrees where the courses ask it: the teardrop's the way the hold
// turns, the parallel's (flown outbound on the other side) the opposite way.
// Every other turn of the hold is the shorter one.
void HoldTurnSide(Steerer& st, double dCommand) {
  SSteerer& r = st.rec;
  const int32_t ph = r.lHoldingPhase;
  // near the command the shorter way is the only one
  if (std::fabs(Wrap180(dCommand - Av(st).dHeading)) <= kTurnKeptDeg) {
    r.lTurnDir = 0;
    return;
  }
  const int32_t holdSide = r.lHoldTurn == kTurnLeft ? kTurnLeft : kTurnRight;
  if ((ph >= kHoldOutbound && ph <= kHoldInboundTurn) || ph == kTeardropTurn) r.lTurnDir = holdSide;
  else if (ph == kParallelTurn) r.lTurnDir = holdSide == kTurnLeft ? kTurnRight : kTurnLeft;
  else r.lTurnDir = 0;
}

namespace guide {

// Whether the leg of course `course` can no longer be joined before its TO
// point: the turn from the present heading (the shorter way, the present
// turn radius) onto a 45-degree intercept, then the straight flight to the
// leg, end past the point's abeam. A turn that itself reaches the leg
// joins it.
bool JoinPastTo(Steerer& st, double course) {
  const SSteerer& r = st.rec;
  const SModelAv& m = Av(st);
  const double x = r.dXtk;  // right of the leg positive
  const double ahead = r.dDistToGo * CosDeg(r.dGuidCourse - course);
  const double from = Wrap180(m.dHeading - course);
  const double to = x > 0.0 ? -kMaxInterceptDeg : kMaxInterceptDeg;
  const double rad = m.dTurnRadius;
  double along, cross;
  if (Wrap180(to - from) >= 0.0) {
    along = rad * (SinDeg(to) - SinDeg(from));
    cross = rad * (CosDeg(from) - CosDeg(to));
  } else {
    along = rad * (SinDeg(from) - SinDeg(to));
    cross = rad * (CosDeg(to) - CosDeg(from));
  }
  const double off = x + cross;  // the cross track once on the intercept
  if (off * x <= 0.0) return false;
  return along + std::fabs(off) / TanDeg(kMaxInterceptDeg) > ahead;
}

}  // namespace guide

double ManagedCourse(Steerer& st, double dSecondDist, int32_t lTo) {
  SSteerer& r = st.rec;
  const FPLN& pl = Primary(st);
  const EleFpln* from = Elt(pl, 0);
  const EleFpln* to = Elt(pl, lTo);
  if (!from || !to) return Wrap360(r.dGuidCourse);
  const EleFpln* after = PointAfter(pl, lTo);
  const bool discoNext = after && after->lType == pt::kDisco;
  const bool offset = pl.lOffsetActive == 1;
  double course;
  if (r.lGuidMode == kGuidRadialIn || r.lGuidMode == kGuidRadialOut) {
    course = RadialCourse(st);
    if (std::fabs(r.dXtk) >= kRadialMinXtkNm)
      course -= Sign(r.dXtk) * std::min(kRadialGainDegPerNm * std::fabs(r.dXtk), kMaxInterceptDeg);
    return Wrap360(course);
  }
  if (r.lGuidMode == kGuidDirTo) {
    // The turn onto the next leg begins within the anticipation once the
    // aircraft flies at the fix, and goes on once begun (the last course
    // flown the next leg's) while the fix is not yet behind. A direct made
    // close to its fix, the track still far off the bearing, first turns to
    // the fix: the next leg's course taken at once turned away from it, the
    // fix passed abeam miles off.
    const double offFix = std::fabs(Wrap180(r.dGuidCourse - Av(st).dTrack));
    const bool atFix = offFix <= kAtFixDeg;
    const bool turnBegun =
        std::fabs(Wrap180(st.in.dManagedCourse - to->dLegCrs)) < kSameCourseDeg && offFix < kAbeamDeg;
    if (r.dDistToGo <= r.dTurnAnticip && !discoNext && (atFix || turnBegun)) {
      r.lTurnDir = to->lTurnDir;
      return Wrap360(to->dLegCrs);
    }
    return Wrap360(r.dGuidCourse);
  }
  if (r.lGuidMode == kGuidPi) return PiCourse(st, *Primary(st).L[0], *to);
  // The turn onto the next leg begins within the anticipation while the
  // aircraft is on the leg or on the turn's arc (whose cross track reaches
  // R x (1 - cos(half the turn)) where PLANNER sequences); farther off, the
  // anticipation measured along the leg does not hold and the leg is joined
  // or its point reached first.
  const double halfTurn = 0.5 * std::fabs(Wrap180(from->dLegCrs - to->dLegCrs));
  const bool onTurnPath =
      std::fabs(r.dXtk) <= Av(st).dTurnRadius * (1.0 - CosDeg(halfTurn)) + kTurnPathMarginNm;
  if (from->lLegKind == kGuidCf) course = TextCourse(*from) + r.dMagVar;
  else if (from->lLegKind == kGuidDf && from->lFlyOver == 1) course = r.dGuidCourse;
  else course = from->dLegCrs;
  // Flying away from the TO point against its leg (a leg back to a point
  // passed on the way out, begun beyond it): the point is still to be
  // reached, and its turn cannot have begun. Its next leg's course, flown
  // from here, led on away from the point, which was never passed.
  const double track = Av(st).dTrack;
  const bool awayFromTo =
      std::fabs(Wrap180(r.dGuidCourse - track)) > kAbeamDeg && std::fabs(Wrap180(course - track)) > kAbeamDeg;
  if (dSecondDist < r.dTurnAnticip && !discoNext && onTurnPath && !awayFromTo) {
    r.lTurnDir = to->lTurnDir;
    return Wrap360(to->dLegCrs);
  }
  const SCompute& c = Compute(st);
  if (std::fabs(r.dXtk) >= kRadialMinXtkNm && to->lType != pt::kIntercept) {
    if (!offset && JoinPastTo(st, course)) {
      // Off the leg where it can no longer be joined before the TO point (the
      // turn off a hold's fix back toward a fix close behind it): straight to
      // the point, which PLANNER then sequences as it is passed. Joining the
      // leg past the point would fly its extension on and on.
      course = r.dGuidCourse;
    } else if (CaptureAnticip(st, r.dXtk, course) >= std::fabs(r.dXtk)) {
      course = (offset ? from->dLegCrs : r.dGuidCourse) - kCaptureGainDegPerNm * r.dXtk;
    } else {
      const double diff = c.CalcAngleDiff ? c.CalcAngleDiff(course, Av(st).dHeading) : 0.0;
      const double angle = std::clamp(diff, kMinInterceptDeg, kMaxInterceptDeg);
      course += r.dXtk <= 0.0 ? angle : -angle;
    }
  } else if (offset) {
    course = from->dLegCrs;
  } else if (std::fabs(r.dXtk) > kOnTrackNm ||
             std::fabs(Wrap180(st.in.dLatCommand - course)) > kOnCommandDeg) {
    course = r.dGuidCourse;
  }
  return Wrap360(course);
}

namespace guide {

// Step 7: the command of the active lateral mode.
void LateralCommand(Steerer& st, const Leg& l) {
  SSteerer& r = st.rec;
  Internal& in = st.in;
  const SModelAv& m = Av(st);
  const SRadioNav& rn = *st.links.pRadioNav;
  const FPLN& pl = Primary(st);
  const IlsReceiver ils = Ils(st);
  const double k = ils.dCrs + (ils.lRecv == 1 ? r.dMagVar : 0.0);
  const double dev = rn.dLocDev;
  auto locTrack = [&]() {
    const double a = std::fabs(dev);
    if (a > 1.6) return k - m.dDrift - 10.0 * Sign(dev);
    if (a > 0.2) return k - m.dDrift - 5.0 * Sign(dev);
    if (a > 0.01) return k - m.dDrift - 15.0 * dev;
    return k - m.dDrift;
  };
  const uint8_t lat = r.cLatMode;
  // The A320 has no back-course modes: its 9 is the go-around track.
  const bool capture = lat == tr::kLatLocCapture || (!tr::kA320 && lat == 9);
  const bool track = lat == tr::kLatLocTrack || (!tr::kA320 && lat == 10);
  if (lat == tr::kLatRwy || lat == tr::kLatRwyTrk) {
    in.dLatCommand = edition::RunwayCourse(st);
    return;
  }
  // The localizer and the landing steer by the deviation: a turn side left
  // from a selection or a leg would take the long way round onto them.
  if (capture || track || (lat == 0 && (r.cVertMode == tr::kVertFlare || r.cVertMode == tr::kVertLand)))
    r.lTurnDir = 0;
  if (capture) {
    const double kd = k - m.dDrift;
    // The distance off the beam: the localizer angle's sine times the
    // distance from the runway, which the plan's distance to its destination
    // gives, unless the plan goes on elsewhere than that runway (a direct
    // off the plan, an alternate): then the station's own, nearer, distance.
    // The plan's far distance left the capture turning 20 degrees either
    // way across the beam all down the final.
    const double fromRwy = ils.dDist > 0 ? std::min(pl.dDistDest, ils.dDist) : pl.dDistDest;
    // (the deviation of a beam captured far beside it, where a fast turn
    // begins, runs to 15 dots and more: unbounded, its 6 degrees a dot
    // turned the aircraft square across the beam, and past it by miles)
    if (CaptureAnticip(st, rn.dLocAngle, kd) >= std::fabs(SinDeg(rn.dLocAngle) * fromRwy))
      in.dLatCommand = kd - std::clamp(kLocCaptureDegPerDot * dev, -kLocCaptureDeg, kLocCaptureDeg);
    else
      in.dLatCommand = kd - kLocCaptureDeg * Sign(dev);
    return;
  }
  if (track) {
    in.dLatCommand = locTrack();
    return;
  }
  if (lat == tr::kLatGaTrack) {
    in.dLatCommand = m.dHeading;
    return;
  }
  if (lat == 0) {
    if (r.cVertMode == tr::kVertFlare || r.cVertMode == tr::kVertLand) {
      in.dLatCommand = k - m.dDrift - (std::fabs(dev) > 0.065 ? 5.0 * dev : 0.0);
      return;
    }
    if (r.cVertMode != tr::kVertFinal) {
      // No lateral mode (the take-off before a lateral mode engages): the
      // wings held level on the track flown, not a turn to a stale command.
      in.dLatCommand = Wrap360(m.dTrack - m.dDrift);
      return;
    }
  }
  if (l.to < 0) return;
  // While a selected heading or track is flown the turn side is the
  // selection's (the way the knob went): the plan's command, computed
  // beside it, leaves it alone.
  const int32_t selectionTurn = r.lTurnDir;
  const bool commandFlown = r.lLatManaged == kSteererManaged;
  // On a hold (or a hold leg of a procedure) the hold guidance steers.
  if (pl.L[l.to]->lType == pt::kHold || pl.L[0]->lLegKind == pt::kLegHF) {
    in.dLatCommand = HoldHdgTarget(st, l.to);
    HoldTurnSide(st, in.dLatCommand);
  } else {
    const EleFpln* after = Elt(pl, l.to + 1);
    // The entry by the course flown over the fix: the leg's while the
    // aircraft flies along it, else the bearing to the fix it flies at (a
    // direct's: the plan's course from its T-P is the track the direct was
    // made on, 20-40 degrees off the one flown after the turn, and the hold
    // was entered against its sector).
    if (after && after->lType == pt::kHold && r.dDistToGo > kHoldEntryNm) {
      const bool alongLeg = r.lGuidMode != kGuidDirTo && std::fabs(r.dXtk) <= kOnLegForEntryNm;
      if (alongLeg) HoldEntryType(st, l.to + 1);
      else HoldEntryType(st, l.to + 1, r.dGuidCourse);
    }
    in.dManagedCourse = ManagedCourse(st, in.dSecondRefDist, l.to);
    in.dLatCommand = Wrap360(in.dManagedCourse - m.dDrift);
    const SCompute& c = Compute(st);
    const double off = c.CalcAngleDiff ? c.CalcAngleDiff(in.dLatCommand, m.dHeading) : 0.0;
    if (off <= kTurnKeptDeg) r.lTurnDir = 0;
  }
  if (!commandFlown) r.lTurnDir = selectionTurn;
}

// Steps 8 and 9: the target of the FCU selection, or the managed command.
void Target(Steerer& st) {
  SSteerer& r = st.rec;
  Internal& in = st.in;
  SFcu& f = Fcu(st);
  const SModelAv& m = Av(st);
  if (r.lLatManaged == kSteererManaged || r.cLatMode == tr::kLatRwyTrk || r.cLatMode == tr::kLatGaTrack) {
    r.dLatTarget = Wrap360(in.dLatCommand);
    if (f.cFcuState[0] != 0) {
      in.dPrevSelHdg = f.dSelHdg;
      in.dPrevSelTrk = f.dSelTrk;
    }
    return;
  }
  // The A320 has no north-reference switch.
  const double j = (!tr::kA320 && Levers(st).lNorthRefSw != 0) ? 0.0 : r.dMagVar;
  const bool track = f.lHdgTrkSel != 0;
  const double sel = track ? f.dSelTrk : f.dSelHdg;
  double& prev = track ? in.dPrevSelTrk : in.dPrevSelHdg;
  r.dLatTarget = Wrap360(track ? sel - m.dDrift + j : sel + j);
  const int32_t dirBefore = r.lTurnDir;
  const bool changed = sel != prev;
  if (changed) {
    if (r.lTurnDir == 0) r.lTurnDir = f.lTurnWord;
  } else if (r.lTurnDir == 0) {
    const double from = track ? m.dTrack : m.dHeading;
    r.lTurnDir = Wrap180(r.dLatTarget - from) < 0.0 ? 1 : 2;
  }
  const SCompute& c = Compute(st);
  const double off = c.CalcAngleDiff ? c.CalcAngleDiff(r.dLatTarget, m.dHeading) : 0.0;
  // The turn side stands while the knob keeps turning the same way, however
  // far (a knob turned right in steps past the reciprocal still turns right);
  // it goes when the knob is turned back past the previous selection, the new
  // target lying between the heading and that selection.
  bool turnedBack = false;
  if (changed && dirBefore != 0 && c.IsAngleInSector) {
    const double prevTarget = Wrap360(track ? prev - m.dDrift + j : prev + j);
    if (r.lTurnDir == 1) turnedBack = c.IsAngleInSector(r.dLatTarget, prevTarget, m.dHeading) == 1;
    if (r.lTurnDir == 2) turnedBack = c.IsAngleInSector(r.dLatTarget, m.dHeading, prevTarget) == 1;
  }
  if (off <= kTurnDoneDeg || turnedBack) r.lTurnDir = 0;
  in.dPrevSelHdg = f.dSelHdg;
  in.dPrevSelTrk = f.dSelTrk;
}

}  // namespace guide
}  // namespace steerer
