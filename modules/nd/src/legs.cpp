// The turn and straight parts of the leg flown (block 0) and of the next leg
// (block 1), and the vertical-profile markers laid on them. Every builder
// works on the primary plan; the turn element is element a for block 0 and
// element c for block 1, the target element c for block 0 and n for block 1.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <cmath>

#include "draw.h"
#include "px/fastmath.h"

namespace nd {

namespace draw {

namespace {

// Compared with the distance from fix to arc start, r * tan(half the course change). With r = 2
// NM, a 160-degree change gives 2 * 5.67 = 11.3 NM and becomes a reversal, while 150 degrees gives
// 7.5 NM and stays a fly-by.
constexpr double kReversalNm = 10.0;     // a fly-by turn starting farther out is a reversal
constexpr double kMinTurnDeg = 5.0;      // a smaller course change draws no arc
constexpr double kIcptDoneDeg = 1.0;     // the intercept turn is complete within this
constexpr double kXtkDoneNm = 0.1;
constexpr double kXtkBackFactor = 1.35;
constexpr double kRightIcptLeadNm = 0.4;

const FPLN& Prim(const Nd& n) { return n.links.pPlanner->PrimaryFPLN; }
NdActiveLeg& Block(Nd& n, int32_t b) { return b == 0 ? n.disp.CurLeg : n.disp.NextLeg; }
double R(const Nd& n) { return n.links.pModelAv->dTurnRadius; }
Pos Aircraft(const Nd& n) { return {n.links.pModelAv->dLatitude, n.links.pModelAv->dLongitude}; }
double Crs(const FPLN& p, int32_t i) {
  const EleFpln* e = Elt(p, i);
  return e ? e->dLegCrs : 0.0;
}
// Corrects by at most one turn, so the input must lie in -360 up to but not including 720: 363
// becomes 3, but 725 would come out as 365.
double OneStep360(double a) {
  if (a < 0.0) return a + 360.0;
  if (a >= 360.0) return a - 360.0;
  return a;
}
// The arc angles are heading-relative outside PLAN.
void AnglesToDisplay(Nd& n, NdActiveLeg& L) {
  // Call this once per build, after the last use of the angles as courses, because a second call
  // would subtract the heading again. The results are not normalised and can be negative, which is
  // why the marker functions pass them through To360.
  if (IsPlan(n)) return;
  L.dArcFrom -= n.links.pModelAv->dHeading;
  L.dArcTo -= n.links.pModelAv->dHeading;
}
void Centre(Nd& n, NdActiveLeg& L, Pos c) {
  const NdPoint p = Abs(n, c);
  L.fCx = p.x;
  L.fCy = p.y;
}
void CentreAt(NdActiveLeg& L, NdPoint p) {
  L.fCx = p.x;
  L.fCy = p.y;
}

// Leg 0's outbound course as the frame reads it: a read before the frame's
// own block-0 turn has written it is counted (side 1 takes side 0's frame
// only when the frame wrote it before any read, see share.cpp).
void NoteLeg0Out(Nd& n, int32_t b) {
  if (b == 0 && !n.bLeg0OutSet) ++n.lLeg0OutEarly;
}
double Leg0Out(Nd& n) {
  NoteLeg0Out(n, 0);
  return n.st.leg[0].dCourseOut;
}

// The magnetic course behind the letter of a leg text ("C123..."), or -1
// when characters 2 to 4 are not three digits.
double LegTextCourse(const EleFpln& e) {
  const char* t = e.szAirway;
  // The loop stops at the first character that is not a digit, so the terminator of a short text
  // ends it too. The letter itself is not checked.
  for (int32_t k = 1; k <= 3; ++k)
    if (!std::isdigit(static_cast<unsigned char>(t[k]))) return -1.0;
  return (t[1] - '0') * 100.0 + (t[2] - '0') * 10.0 + (t[3] - '0');
}

}  // namespace

// Chooses the shorter way round and shifts one angle by 360 so that out - in carries the sign of
// the turn. In 350, out 10 becomes in -10 and returns true (+20); in 10, out 350 becomes out -10
// and returns false (-20). Equal courses count as left. The arguments are references, so callers
// passing the leg state keep the shifted values there.
bool RightTurnOf(double& in, double& out) {
  if (out <= in) {
    if (in - out <= 180.0) return false;
    in -= 360.0;
    return true;
  }
  if (out - in <= 180.0) return true;
  out -= 360.0;
  return false;
}

// Lays an arc tangent to both courses, cutting the corner at the fix. Block 1 derives its courses
// here, while block 0 uses the ones already in the leg state. Large turns go to NdTurnReversal,
// and small ones collapse to a point.
void NdTurnFlyBy(Nd& n, int32_t b, int32_t a, int32_t c) {
  const FPLN& p = Prim(n);
  const EleFpln* e = Elt(p, b == 0 ? a : c);
  if (!e) return;
  const SSteerer& g = *n.links.pSteerer;
  NdActiveLeg& L = Block(n, b);
  LegCompanion& k = n.st.leg[b];
  const double r = R(n);
  L.dRadiusPx = Scale(n) * r;
  if (b == 1) {
    // After an intercept or direct-to-fix turn, the inbound course is the one that block 0's
    // builder computed, so block 0 must be built first. After a reversal the aircraft is already
    // on the element's course, so in equals out unless a radial-out replaces out below.
    const int32_t cur = n.disp.CurLeg.lKind;
    double in;
    if (cur == kLegIntercept || cur == kLegToFix)
      in = Leg0Out(n);
    else if (cur == kLegReversal)
      in = Crs(p, c);
    else if (Type(p, c) == pt::kIntercept)
      in = n.links.pModelAv->dTrack;
    else
      in = Crs(p, a);
    double out = Crs(p, c);
    if (GuidMode(g) == kGuidRadialOut) {
      const BddBearing& crs = n.links.pPlanner->Fields.Pages.DirToRadial[n.lMcduSide].Course;
      // A course entered as magnetic gets the variation added to match the leg courses. The sum
      // can pass 360, for example 355 + 8 = 363, which OneStep360 below brings back to 3.
      out = crs.dDeg + (crs.lMagnetic == 1 ? g.dMagVar : 0.0);
    }
    k.dCourseIn = OneStep360(in);
    k.dCourseOut = OneStep360(out);
  }
  NoteLeg0Out(n, b);
  const double in = k.dCourseIn, out = k.dCourseOut;
  // Folded to -180..180, where a positive value is a left turn and a negative one a right turn: in
  // 350, out 10 gives 340, then -20, a right turn.
  double delta = in - out;
  if (delta > 180.0)
    delta -= 360.0;
  else if (delta < -180.0)
    delta += 360.0;
  // delta * pi / 360 is half the course change in radians, so d is the tangent length from the fix
  // to either end of the arc. A 90-degree turn with r = 2 NM starts 2 NM before the fix.
  const double d = std::fabs(px::Tan(delta * kPi / 360.0)) * r;
  const Pos fix = PosOf(*e);
  if (d > kReversalNm) {
    // The turn starts at the limit distance instead of at d, which grows without bound near 180
    // degrees. NdTurnReversal does not set dRadiusPx and relies on the value written above.
    NdTurnReversal(n, b, PointAt(n, fix, in + 180.0, kReversalNm), *e);
    return;
  }
  const bool right = delta < 0.0;
  L.lRightTurn = right ? 1 : 0;
  if (std::fabs(delta) >= kMinTurnDeg) {
    if (b == 1 && HoldAfterTo(p, c)) {
      L.dRadiusPx = 0.0;
      const NdPoint r1 = RoutePt(n, 1);
      CentreAt(L, r1);
      L.ArcEnd = L.ArcStart = L.StraightOut = r1;
      L.StraightIn = n.disp.CurLeg.ArcEnd;
      return;
    }
    // Arc angles are bearings from the centre to the arc, not courses. A right turn from 090 to
    // 180 runs from bearing 0 to bearing 90.
    L.dArcFrom = right ? in - 90.0 : in + 90.0;
    L.dArcTo = right ? out - 90.0 : out + 90.0;
    const Pos as = PointAt(n, fix, in + 180.0, d);
    const Pos ae = PointAt(n, fix, out, d);
    Pos o = PointAt(n, as, right ? in + 90.0 : in - 90.0, r);
    // The centre is where the perpendiculars at the two arc ends meet. The point one radius abeam
    // the arc start is the starting value of o.
    Xing(n, as, right ? in + 90.0 : in - 90.0, ae, right ? out + 90.0 : out - 90.0, &o);
    Centre(n, L, o);
    L.ArcStart = Abs(n, as);
    L.ArcEnd = Abs(n, ae);
    AnglesToDisplay(n, L);
    return;
  }
  // The arc angles keep their previous values here. The zero radius is what makes the marker
  // functions see an arc of no length.
  L.dRadiusPx = 0.0;
  if (b == 0) {
    const NdPoint r0 = RoutePt(n, 0);
    CentreAt(L, r0);
    L.ArcEnd = L.StraightIn = L.ArcStart = L.StraightOut = r0;
  } else {
    const NdPoint r1 = RoutePt(n, 1);
    CentreAt(L, r1);
    L.ArcEnd = L.ArcStart = r1;
    L.StraightOut = RoutePt(n, 2);
    L.StraightIn = n.disp.CurLeg.lKind != kLegNone ? n.disp.CurLeg.ArcEnd : RoutePt(n, 0);
  }
}

// Turns from start around a circle of radius r until the outbound course can be joined. The arc
// ends on the course if it meets it at no more than 45 degrees past the outbound direction;
// otherwise it stops early and a straight line closes at 45 degrees.
void NdTurnReversal(Nd& n, int32_t b, Pos start, const EleFpln& e) {
  const SCompute& cp = *n.links.pCompute;
  NdActiveLeg& L = Block(n, b);
  LegCompanion& k = n.st.leg[b];
  const double r = R(n);
  NoteLeg0Out(n, b);
  const bool right = RightTurnOf(k.dCourseIn, k.dCourseOut);
  const double in = k.dCourseIn, out = k.dCourseOut;
  L.lRightTurn = right ? 1 : 0;
  const Pos fix = PosOf(e);
  const Pos o = PointAt(n, start, in + (right ? 90.0 : 270.0), r);
  Pos q = o;
  LegGeom(n, fix, To360(out), o, r, &q);
  // The heading flown at q, which is the bearing from the centre plus 90 for a right turn and
  // minus 90 for a left one.
  const double beta = Brg(n, o, q) + (right ? 90.0 : -90.0);
  const bool inSector = right ? cp.IsAngleInSector(To360(beta), To360(out), To360(out + 45.0)) == 1
                              : cp.IsAngleInSector(To360(beta), To360(out - 45.0), To360(out)) == 1;
  L.dArcFrom = right ? in + 270.0 : in + 90.0;
  Pos end = q;
  if (inSector) {
    L.dArcTo = right ? beta - 90.0 : beta + 90.0;
  } else {
    // For a right turn onto 090 the arc stops at bearing 45, where the heading is 135. The line
    // from there meets the leg course at 45 degrees, and that crossing becomes the arc end.
    L.dArcTo = right ? out - 45.0 : out + 45.0;
    const Pos t = PointAt(n, o, L.dArcTo, r);
    end = t;
    Xing(n, fix, e.dLegCrs, t, e.dLegCrs + (right ? 45.0 : -45.0), &end);
  }
  L.ArcEnd = Abs(n, end);
  Centre(n, L, o);
  L.ArcStart = Abs(n, start);
  AnglesToDisplay(n, L);
}

// Starts the turn at the fix itself, so the aircraft overshoots the outbound course and comes back
// to it. ArcStart is not written here; NdLegEnds or NdNextLegEnds must fill it afterwards.
void NdTurnFlyOver(Nd& n, int32_t b, int32_t a, int32_t c) {
  const FPLN& p = Prim(n);
  const EleFpln* e = Elt(p, b == 0 ? a : c);
  if (!e) return;
  NdActiveLeg& L = Block(n, b);
  LegCompanion& k = n.st.leg[b];
  const double r = R(n);
  L.dRadiusPx = Scale(n) * r;
  if (b == 1) {
    // On a hold exit the turn joins the courses of elements 0 and 2, whatever a and c say.
    if (n.links.pSteerer->lHoldExit == 1) {
      k.dCourseIn = Crs(p, 0);
      k.dCourseOut = Crs(p, 2);
    } else {
      const int32_t cur = n.disp.CurLeg.lKind;
      k.dCourseIn = cur == kLegIntercept || cur == kLegToFix ? Leg0Out(n) : Crs(p, a);
      k.dCourseOut = Crs(p, c);
    }
  }
  NoteLeg0Out(n, b);
  const bool right = RightTurnOf(k.dCourseIn, k.dCourseOut);
  const double in = k.dCourseIn, out = k.dCourseOut;
  L.lRightTurn = right ? 1 : 0;
  const Pos fix = PosOf(*e);
  double dist;
  Pos o;
  if (right) {
    o = PointAt(n, fix, in + 90.0, r);
    L.dArcFrom = in + 270.0;
    if (L.dArcFrom >= 360.0) L.dArcFrom -= 360.0;
    if (out <= in || out > in + 45.0) {
      L.dArcTo = out - 45.0;
      // dist runs along the outbound course from the fix to the point of rejoining, after a turn
      // to 45 degrees past that course and a straight cut back. A 90-degree turn gives t = 0 and
      // (1.414 + 1) * r, about 2.41 r.
      const double t = Rad(out - in - 90.0);
      dist = (1.0 / std::cos(Rad(45.0) - t) + 1.0) * (std::cos(t) + std::sin(t)) * r;
    } else {
      // Up to 45 degrees the arc itself comes back to the course after turning twice the course
      // change, so dist is the chord. With in 0, out 30 and r = 2 NM, the arc runs from bearing
      // 270 to -30 and the chord is 2 * 2 * 0.5 = 2 NM.
      L.dArcTo = 2.0 * out - in - 90.0;
      dist = 2.0 * r * std::cos(Rad(in - out + 90.0));
    }
  } else {
    o = PointAt(n, fix, in + 270.0, r);
    L.dArcFrom = in + 90.0;
    if (out <= in - 45.0 || out > in) {
      L.dArcTo = out + 45.0;
      const double t = Rad(out - in + 90.0);
      dist = (1.0 / std::cos(t + Rad(45.0)) + 1.0) * (std::cos(t) - std::sin(t)) * r;
    } else {
      // Mirror of the right-hand case. Equal courses also land here, because RightTurnOf calls
      // them left: both angles become in + 90 and the distance is zero, so there is no arc.
      L.dArcTo = 2.0 * out - in + 90.0;
      dist = 2.0 * r * std::cos(Rad(out - in + 90.0));
    }
  }
  // A non-finite distance would spoil the arc end; zero places it on the fix.
  if (!std::isfinite(dist)) dist = 0.0;
  Centre(n, L, o);
  L.ArcEnd = Abs(n, PointAt(n, fix, out, dist));
  AnglesToDisplay(n, L);
}

// Turns from the fix until the aircraft points straight at the target, then leaves along the
// tangent. The resulting course overwrites dCourseOut, and for block 0 it is what block 1 later
// reads through Leg0Out.
void NdTurnToFix(Nd& n, int32_t b, int32_t a, int32_t c, int32_t nx) {
  const FPLN& p = Prim(n);
  const EleFpln* e = Elt(p, b == 0 ? a : c);
  const EleFpln* t = Elt(p, b == 0 ? c : nx);
  if (!e || !t) return;
  const SSteerer& g = *n.links.pSteerer;
  NdActiveLeg& L = Block(n, b);
  LegCompanion& k = n.st.leg[b];
  const double r = R(n);
  L.dRadiusPx = Scale(n) * r;
  bool right = L.lRightTurn == 1;
  if (b == 1) {
    const bool exit = g.lHoldExit == 1;
    const int32_t cur = n.disp.CurLeg.lKind;
    k.dCourseIn = exit ? Crs(p, 0) : cur == kLegIntercept || cur == kLegToFix ? Leg0Out(n) : Crs(p, a);
    k.dCourseOut = exit ? Crs(p, 2) : Crs(p, c);
    right = RightTurnOf(k.dCourseIn, k.dCourseOut);
    const EleFpln* ec = Elt(p, c);
    // The element's turn word overrides the shorter way: 2 forces right, 1 forces left, and other
    // values keep the computed side.
    if (ec && ec->lTurnDir == 2) right = true;
    if (ec && ec->lTurnDir == 1) right = false;
  } else if (g.lGuidMode == kGuidDirTo) {
    k.dCourseOut = Crs(p, 0);
    n.bLeg0OutSet = true;
    right = RightTurnOf(k.dCourseIn, k.dCourseOut);
  }
  const double in = k.dCourseIn;
  const Pos o = PointAt(n, PosOf(*e), in + (right ? 90.0 : 270.0), r);
  const Pos tp = PosOf(*t);
  const double dist = Dist(n, o, tp);
  // A target inside the circle has no tangent, and acos of a ratio above 1 would be NaN. Limiting
  // the ratio to 1 makes alpha zero, so the arc ends on the bearing to the target.
  const double ratio = dist > 0.0 ? std::min(r / dist, 1.0) : 1.0;
  // alpha is the angle at the centre between the target and the tangent point. With r = 2 and dist
  // = 4 it is 60 degrees; for a right turn with the target bearing 90, the arc ends at bearing 30
  // and the course out is 120.
  const double alpha = Deg(std::acos(std::max(ratio, -1.0)));
  const double brg = Brg(n, o, tp);
  if (right) {
    L.dArcTo = brg - alpha;
    L.dArcFrom = To360(in + 270.0);
    k.dCourseOut = L.dArcTo + 90.0;
  } else {
    L.dArcTo = brg + alpha;
    L.dArcFrom = in + 90.0;
    if (L.dArcFrom > 360.0) L.dArcFrom -= 360.0;
    k.dCourseOut = L.dArcTo - 90.0;
  }
  if (b == 0) n.bLeg0OutSet = true;
  L.lRightTurn = right ? 1 : 0;
  Centre(n, L, o);
  L.ArcEnd = Abs(n, PointAt(n, o, L.dArcTo, r));
  AnglesToDisplay(n, L);
}

// Builds the turn onto the course to the target in numbered steps, with two latches kept between
// frames. lIcptLatch marks the arc as finished and lXtkLatch marks the course as captured. This
// function sets them but does not clear them.
void NdTurnIntercept(Nd& n, int32_t b, int32_t a, int32_t c, int32_t nx) {
  const FPLN& p = Prim(n);
  const EleFpln* e = Elt(p, b == 0 ? a : c);
  const EleFpln* t = Elt(p, b == 0 ? c : nx);
  if (!e || !t) return;
  const SCompute& cp = *n.links.pCompute;
  const SSteerer& g = *n.links.pSteerer;
  const SModelAv& av = *n.links.pModelAv;
  NdActiveLeg& L = Block(n, b);
  LegCompanion& k = n.st.leg[b];
  const double s = Scale(n);
  // 1
  if (k.lIcptLatch == 0) {
    k.dLatchedRadius = R(n);
    L.dRadiusPx = R(n) * s;
  }
  // The radius comes back from the pixel value rather than from R(n), so it is not refreshed once
  // the latch is set. A zero scale gives a zero radius instead of a division by zero.
  const double rc = s > 0.0 ? L.dRadiusPx / s : 0.0;
  bool right = L.lRightTurn == 1;
  // 2
  if (b == 1) {
    const EleFpln* ec = Elt(p, c);
    if (ec && ec->lTurnDir == 2) right = true;
    if (ec && ec->lTurnDir == 1) right = false;
    const int32_t cur = n.disp.CurLeg.lKind;
    k.dCourseIn = cur == kLegIntercept || cur == kLegToFix ? Leg0Out(n) : Crs(p, a);
    // a leg text without the three digits of a course: the element's own true course
    const double txt = ec ? LegTextCourse(*ec) : -1.0;
    k.dCourseOut = txt >= 0.0 ? txt + g.dMagVar : Crs(p, c);
  }
  L.lRightTurn = right ? 1 : 0;
  NoteLeg0Out(n, b);
  const double in = k.dCourseIn, out = k.dCourseOut;
  const double sg = right ? 1.0 : -1.0;
  // 3
  Pos o;
  // While the guidance is flying block 0, the circle is placed beside the aircraft, square to its
  // heading, and moves with it. Otherwise it is anchored at the turn element.
  if (b == 0 && (g.lLatManaged == kLatEngaged || GuidMode(g) == kGuidRadialIn || GuidMode(g) == kGuidRadialOut))
    o = PointAt(n, Aircraft(n), av.dHeading + 90.0 * sg, rc);
  else
    o = PointAt(n, PosOf(*e), in + 90.0 * sg, rc);
  n.st.dIcptPtLat = o.lat;
  n.st.dIcptPtLong = o.lng;
  const Pos tp = PosOf(*t);
  // 4
  if (k.lIcptLatch == 0) {
    Pos x = tp;
    const int32_t st = DmeXing(n, tp, To360(out + 180.0), o, rc, &x);
    if (st == COMPUTE_NO_CIRCLE) {
      // The circle does not reach the course line, so the arc stops 45 degrees short of the
      // course. For a right turn onto 090 that is bearing 315, heading 045.
      L.dArcTo = NormHdg360(out - 135.0 * sg);
    } else {
      const double beta = Brg(n, o, x);
      // Same test as in NdTurnReversal: the arc may end on the course if the heading there is at
      // most 45 degrees past it. Otherwise it ends at 45 degrees past and step 7 adds the straight
      // cut back.
      const bool in45 = right ? cp.IsAngleInSector(To360(beta + 90.0), To360(out), To360(out + 45.0)) == 1
                              : cp.IsAngleInSector(To360(beta - 90.0), To360(out - 45.0), To360(out)) == 1;
      L.dArcTo = in45 ? beta : NormHdg360(out - 45.0 * sg);
    }
    // 5
    if (!IsPlan(n)) L.dArcFrom += av.dHeading;
  }
  // 6
  if (b == 0 && g.lLatManaged == kLatEngaged) {
    if (std::fabs(L.dArcTo - L.dArcFrom) >= kIcptDoneDeg) {
      // The arc start follows the aircraft round the circle, so the drawn arc shortens as the turn
      // is flown until less than kIcptDoneDeg is left.
      L.dArcFrom = Brg(n, o, Aircraft(n));
    } else {
      k.lIcptLatch = 1;
      L.dArcFrom = L.dArcTo;
    }
  } else {
    L.dArcFrom = NormHdg360(in - 90.0 * sg);
  }
  // 7
  const Pos y = PointAt(n, o, L.dArcTo, rc);
  Pos x2 = tp;
  // The arc's tangent at y is extended until it meets the course line through the target; that
  // crossing is the intercept point.
  Xing(n, y, L.dArcTo + 90.0 * sg, tp, out + 180.0, &x2);
  // 8
  if (k.lIcptLatch == 1) {
    if (k.lXtkLatch == 0) {
      // Setting the latch here takes effect in the next frame, as this frame still uses the
      // cross-track position. A cross-track of 1 NM puts the point 1.35 NM back from the crossing,
      // along the intercept line.
      if (std::fabs(g.dXtk) < kXtkDoneNm) k.lXtkLatch = 1;
      x2 = PointAt(n, x2, L.dArcTo - 90.0 * sg, std::fabs(g.dXtk) * kXtkBackFactor);
    } else {
      // Once on course, the point lies on the course line at the distance to go before the target.
      // With 8 NM to go it is 8 NM back, or 7.6 NM for a right turn.
      x2 = PointAt(n, tp, out + 180.0, right ? g.dDistToGo - kRightIcptLeadNm : g.dDistToGo);
    }
    L.dRadiusPx = 0.0;
    Centre(n, L, x2);
  } else {
    Centre(n, L, o);
  }
  L.ArcEnd = Abs(n, x2);
  n.st.dIcptPtLat = x2.lat;
  n.st.dIcptPtLong = x2.lng;
  // 9
  if (k.lIcptLatch == 0) AnglesToDisplay(n, L);
}

// Flies outbound from the fix for two radii and then makes a half turn. The leg courses in the
// state are neither read nor written.
void NdTurnProc(Nd& n, int32_t b, int32_t a, int32_t c, int32_t nx) {
  const FPLN& p = Prim(n);
  const EleFpln* e = Elt(p, b == 0 ? a : c);
  const EleFpln* rf = Elt(p, b == 0 ? c : nx);
  if (!e) return;
  NdActiveLeg& L = Block(n, b);
  const double r = R(n);
  // Block 1 refreshes the radius that sets the outbound length; block 0 uses the stored one, so
  // the start of the turn does not shift with each change of radius.
  if (b == 1) n.st.leg[0].dLatchedRadius = r;
  L.dRadiusPx = Scale(n) * r;
  bool right = L.lRightTurn == 1;
  if (b == 1) {
    // the procedure turn's side: the element's turn word (2 right, 1 left)
    const EleFpln* ec = Elt(p, c);
    if (ec && ec->lTurnDir == 2) right = true;
    if (ec && ec->lTurnDir == 1) right = false;
  }
  L.lRightTurn = right ? 1 : 0;
  const double sg = right ? 1.0 : -1.0;
  // The A320 takes the element's own course, with no ident test and no
  // 45-degree offset; its element has no procedure-turn course of its own
  // beside the leg course.
  const bool same = rf && std::strncmp(e->szIdent, rf->szIdent, sizeof e->szIdent) == 0;
  const double c0 = nd_traits::kA320 || same ? e->dLegCrs : e->dLegCrs - 45.0 * sg;
  const Pos fix = PosOf(*e);
  const Pos as = PointAt(n, fix, c0, 2.0 * n.st.leg[0].dLatchedRadius);
  n.st.dIcptPtLat = as.lat;
  n.st.dIcptPtLong = as.lng;
  Centre(n, L, PointAt(n, as, c0 + 90.0 * sg, r));
  L.dArcFrom = To360(c0 - 90.0 * sg);
  // Half a turn ends at the same bearing whichever side it goes, so no sign is needed here.
  L.dArcTo = L.dArcFrom + 180.0;
  if (L.dArcTo > 360.0) L.dArcTo -= 360.0;
  L.ArcStart = Abs(n, as);
  // The diagonal of a square of side 2 r: two radii along the outbound course and two to the side.
  // That is the far end of the half circle when the stored radius equals r.
  L.ArcEnd = Abs(n, PointAt(n, fix, c0 + 45.0 * sg, 2.0 * r / std::cos(Rad(45.0))));
  AnglesToDisplay(n, L);
}

// Call after the block 0 turn builder and once both leg kinds are set, since it reads ArcStart,
// ArcEnd and the kind of the next leg.
void NdLegEnds(Nd& n, int32_t a, int32_t c) {
  const FPLN& p = Prim(n);
  NdActiveLeg& L = n.disp.CurLeg;
  const int32_t kind = L.lKind, next = n.disp.NextLeg.lKind;
  const bool icptFrom = Type(p, a) == pt::kIntercept;
  // The builders of these three kinds leave ArcStart unset, because their turn begins at the route
  // point itself.
  if (kind == kLegFlyOver || kind == kLegToFix || kind == kLegIntercept) L.ArcStart = RoutePt(n, a);
  L.StraightIn = kind == kLegReversal ? RoutePt(n, a) : L.ArcStart;
  if (icptFrom && GuidMode(*n.links.pSteerer) == kGuidRadialOut) {
    const DirToRadialRec& rr = n.links.pPlanner->Fields.Pages.DirToRadial[n.lMcduSide];
    L.StraightOut = Abs(n, {rr.dLat2, rr.dLong2});
  } else if (Type(p, c + 1) == pt::kDisco) {
    L.StraightOut = RoutePt(n, icptFrom ? 2 : 1);
  } else if (next != kLegNone && next != kLegReversal) {
    // A straight part of no length: the next leg normally starts its own inbound line at this arc
    // end and covers the stretch between the turns.
    L.StraightOut = L.ArcEnd;
  } else {
    L.StraightOut = RoutePt(n, 1);
  }
}

void NdNextLegEnds(Nd& n, int32_t a, int32_t c) {
  const FPLN& p = Prim(n);
  const SSteerer& g = *n.links.pSteerer;
  NdActiveLeg& N = n.disp.NextLeg;
  const NdActiveLeg& C = n.disp.CurLeg;
  const bool icptFrom = Type(p, a) == pt::kIntercept;
  // Needs the finished block 0, because the next leg picks up where the current arc ends.
  const NdPoint afterCur = C.lKind == kLegNone ? RoutePt(n, 0) : C.ArcEnd;
  const NdPoint outEnd = RoutePt(n, icptFrom ? 3 : 2);
  switch (N.lKind) {
    case kLegFlyBy:
      N.StraightIn = Type(p, c) == pt::kIntercept ? Abs(n, Aircraft(n)) : afterCur;
      if (GuidMode(g) == kGuidRadialOut) {
        const DirToRadialRec& rr = n.links.pPlanner->Fields.Pages.DirToRadial[n.lMcduSide];
        N.StraightOut = Abs(n, {rr.dLat2, rr.dLong2});
      } else if (GuidMode(g) == kGuidRadialIn && g.lLatManaged != kLatArmedNav) {
        N.StraightOut = RoutePt(n, 3);
      } else {
        N.StraightOut = outEnd;
      }
      break;
    case kLegFlyOver:
    case kLegToFix:
      N.StraightIn = afterCur;
      // On a hold exit the leg runs from route point 0 to route point 1, one point earlier than in
      // the normal case.
      if (g.lHoldExit != 1) {
        N.ArcStart = RoutePt(n, 1);
        N.StraightOut = outEnd;
      } else {
        N.StraightOut = RoutePt(n, 1);
        N.ArcStart = RoutePt(n, 0);
      }
      break;
    case kLegIntercept:
      N.StraightIn = afterCur;
      N.ArcStart = RoutePt(n, 1);
      N.StraightOut = outEnd;
      break;
    case kLegReversal:
      N.StraightIn = RoutePt(n, 1);
      N.StraightOut = outEnd;
      break;
    default: break;
  }
}

namespace {

// phi is counted clockwise from dArcFrom, so callers negate it for a left turn. Angle 0 points
// along +y and 90 along +x.
NdPoint OnArc(Nd& n, const NdActiveLeg& L, double phi) {
  const double a = Rad(L.dArcFrom + phi);
  return {L.fCx + static_cast<float>(L.dRadiusPx * std::sin(a)), L.fCy + static_cast<float>(L.dRadiusPx * std::cos(a))};
}
NdPoint Along(NdPoint from, NdPoint to, double d) {
  const double len = std::hypot(to.x - from.x, to.y - from.y);
  // A distance beyond the segment stops at its end, and a segment of no length returns that end
  // without dividing by zero.
  if (len <= d || len <= 0.0) return to;
  return {from.x + static_cast<float>((to.x - from.x) * d / len), from.y + static_cast<float>((to.y - from.y) * d / len)};
}
NdPoint Rel(const Nd& n, NdPoint abs) { return {abs.x - n.disp.fWinX - kOriginX, abs.y - n.disp.fWinY - kOriginY}; }
double MarkDist(const Nd& n, int32_t k) {
  if (k < 0 || k >= 6) return 0.0;
  const double d = n.links.pPlanner->VertPred[k].dDist * Scale(n);
  return std::isfinite(d) ? d : 0.0;
}

}  // namespace

// Places a marker at distance D past the turn, first on the arc and then on the outbound straight.
// For fly-over and intercept turns D counts from the arc start, for other kinds from the arc's
// middle.
NdPoint NdMarkOnNextLeg(Nd& n, int32_t k) {
  const NdActiveLeg& N = n.disp.NextLeg;
  const SCompute& cp = *n.links.pCompute;
  const double D = MarkDist(n, k);
  const bool whole = N.lKind == kLegFlyOver || N.lKind == kLegIntercept;
  double sigma = cp.CalcAngleDiff(To360(N.dArcFrom), To360(N.dArcTo));
  if (!whole) sigma *= 0.5;
  const double l1 = sigma * N.dRadiusPx * kPi / 180.0;
  if (D < l1 && l1 > 0.0) {
    // A 90-degree fly-by arc of 100 px radius has sigma = 45 and l1 = 78.5. D = 39.3 gives 22.5 +
    // 45 = 67.5 degrees from the arc start.
    double phi = D * sigma / l1 + (whole ? 0.0 : sigma);
    if (N.lRightTurn != 1) phi = -phi;
    return Rel(n, OnArc(n, N, phi));
  }
  return Rel(n, Along(N.ArcEnd, N.StraightOut, D - l1));
}

// Works backwards from the end of the current leg, using up D over the first half of the next
// turn, then the straight before it, then the current turn. Both blocks and their ends must be
// complete.
NdPoint NdMarkOnCurLeg(Nd& n, int32_t k) {
  const NdActiveLeg& N = n.disp.NextLeg;
  const NdActiveLeg& C = n.disp.CurLeg;
  const SCompute& cp = *n.links.pCompute;
  const double D = MarkDist(n, k);
  const bool nextPlain = N.lKind == kLegNone || N.lKind == kLegFlyOver || N.lKind == kLegIntercept;
  const double h = nextPlain ? 0.0 : 0.5 * cp.CalcAngleDiff(To360(N.dArcFrom), To360(N.dArcTo));
  const double ln = N.dRadiusPx * h * kPi / 180.0;
  if (D < ln && ln > 0.0) {
    // D = 0 gives phi = h, the middle of the next arc, and phi falls to 0 at the arc start as D
    // reaches ln.
    double phi = (1.0 - D / ln) * h;
    if (N.lRightTurn != 1) phi = -phi;
    return Rel(n, OnArc(n, N, phi));
  }
  const double sLen =
      N.lKind == kLegNone ? 0.0 : std::hypot(N.ArcStart.x - N.StraightIn.x, N.ArcStart.y - N.StraightIn.y);
  if (D - ln < sLen) return Rel(n, Along(N.ArcStart, N.StraightIn, D - ln));
  const double d2 = D - ln - sLen;
  const bool whole = C.lKind == kLegFlyOver || C.lKind == kLegIntercept;
  double sigma = cp.CalcAngleDiff(To360(C.dArcFrom), To360(C.dArcTo));
  if (!whole) sigma *= 0.5;
  const double lc = C.dRadiusPx * sigma * kPi / 180.0;
  if (d2 < lc && lc > 0.0) {
    // Runs back from the arc end. For a half-counted arc, d2 = 0 gives twice sigma, the full
    // sweep, and d2 near lc gives the middle.
    double phi = (1.0 - d2 / lc) * sigma + (whole ? 0.0 : sigma);
    if (C.lRightTurn != 1) phi = -phi;
    return Rel(n, OnArc(n, C, phi));
  }
  if (N.lKind == kLegNone) return Rel(n, Along(C.StraightOut, C.ArcEnd, d2));
  return Rel(n, C.ArcEnd);
}

}  // namespace draw

}  // namespace nd
