// The back-up plan of an MCDU side in NAV back-up: one plan in one style,
// its symbols, and fly-by or turn-to-fix geometry for the two blocks.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "draw.h"
#include "fmgs/fmgsrun.h"

namespace nd {

using namespace draw;

namespace {

// Builds one cycle's display record for a side whose MCDU is on its back-up plan. DrawBackUpPlan
// walks the elements once, storing a route point for each one it accepts and a symbol for those on
// the scale, then shapes the current and next leg blocks from the first three elements. The
// helpers share the record n.disp, the counters nPRoute and iNbBal in n.st.draw and the course
// pairs in n.st.leg. Order matters: the turns need the route points and leg kinds, and the
// straight parts need the finished turns.
constexpr int32_t kDebugNd = fmgs::kModNd;
constexpr float kNoRwy = -1000.0f;
// A fly-by whose tangent points lie farther than this from the fix becomes a reversal. With a
// radius of 3 that takes a course change of more than about 147 degrees, as 3 x tan(73.3) is 10.
constexpr double kReversalNm = 10.0;
constexpr double kMinTurnDeg = 5.0;

const BackUpFpln& Bup(const Nd& n) { return n.links.pPlanner->BackUpFPLN[n.lMcduSide]; }
int32_t BupCount(const BackUpFpln& b) { return std::clamp(b.lNbL, 0, pt::kBackUpSlots); }
const EleFpln* BupElt(const Nd& n, int32_t i) {
  const BackUpFpln& b = Bup(n);
  return i >= 0 && i < BupCount(b) ? b.L[i] : nullptr;
}
// A missing element gives -1, which is also below kDisco, so the element loop tests the sign as
// well.
int32_t BupType(const Nd& n, int32_t i) {
  const EleFpln* e = BupElt(n, i);
  return e ? e->lType : -1;
}
double BupCrs(const Nd& n, int32_t i) {
  const EleFpln* e = BupElt(n, i);
  return e ? e->dLegCrs : 0.0;
}
// Corrects by one turn only: the argument must lie from -360 to below 720 for a result in 0 to
// 360.
double OneStep360(double a) { return a < 0.0 ? a + 360.0 : a >= 360.0 ? a - 360.0 : a; }
// Turns the arc's ends from bearings into angles from the aircraft's heading, except on the PLAN
// map. It changes them in place, so it must run once per turn, after their last use as bearings.
void AnglesToDisplay(Nd& n, NdActiveLeg& L) {
  if (IsPlan(n)) return;
  L.dArcFrom -= n.links.pModelAv->dHeading;
  L.dArcTo -= n.links.pModelAv->dHeading;
}

// Fills the current route index and symbol slot but advances neither counter; the caller does.
// Returns 0 where the plan ends, at the destination or a missing element, else 1.
int32_t BupPlanElt(Nd& n, int32_t i) {
  DrawState& ds = n.st.draw;
  const EleFpln* e = BupElt(n, i);
  if (!e) return 0;
  NdSymbol& s = Item(n, ds.iNbBal);
  const NdPoint at = Proj(n, PosOf(*e));
  s.x = at.x;
  s.y = at.y;
  PutPt(n, ds.nPRoute, AbsOfRel(n, at));
  if (ds.bOnScale) {
    s.lSymbol = EltSymbolCode(e->lType);
    s.lCstrColour = 0;
    EmptyTexts(s, 1);
    if (std::strncmp(e->szIdent, "MANUAL", sizeof e->szIdent) == 0)
      EmptyText(s.Text[0]);
    else
      SetIdent(s.Text[0], e->szIdent, 7);
    s.Text[0].cByte = i == 1 ? NDC_222 : NDC_217;
  }
  // EltSymbolCode gives airports for origin and destination; here both are shown as waypoints.
  if (e->lType == pt::kOrigin) {
    s.lSymbol = NDS_WAYPOINT;
    return 1;
  }
  if (e->lType == pt::kDest) {
    s.lSymbol = NDS_WAYPOINT;
    return 0;
  }
  return 1;
}

// Rounds the corner at element k. The arc touches both courses at r x tan(a / 2) from the fix, and
// its centre is where the perpendiculars at the two tangent points cross. For k = 0 the courses
// must already be in the companion; for k = 1 they are derived here.
void BupTurnFlyBy(Nd& n, int32_t k) {
  const EleFpln* e = BupElt(n, k);
  if (!e) return;
  NdActiveLeg& L = k == 0 ? n.disp.CurLeg : n.disp.NextLeg;
  LegCompanion& c = n.st.leg[k];
  // An element flown over, of a type below hold, gets radius zero, so both arc ends fall on the
  // fix.
  const double r = e->lType < pt::kHold && e->lFlyOver == 1 ? 0.0 : n.links.pModelAv->dTurnRadius;
  L.dRadiusPx = Scale(n) * r;
  if (k == 1) {
    c.dCourseIn = OneStep360(n.disp.CurLeg.lKind == kLegToFix ? n.st.leg[0].dCourseOut : BupCrs(n, 0));
    c.dCourseOut = OneStep360(BupCrs(n, 1));
  }
  const double in = c.dCourseIn, out = c.dCourseOut;
  // Once wrapped, negative means a right turn: in 350 and out 10 give 340, then -20.
  double a = in - out;
  if (a > 180.0)
    a -= 360.0;
  else if (a < -180.0)
    a += 360.0;
  const double d = std::fabs(std::tan(Rad(a / 2.0)) * r);
  const Pos fix = PosOf(*e);
  if (d > kReversalNm) {
    NdTurnReversal(n, k, PointAt(n, fix, in + 180.0, kReversalNm), *e);
    return;
  }
  const bool right = a < 0.0;
  L.lRightTurn = right ? 1 : 0;
  if (std::fabs(a) >= kMinTurnDeg) {
    // Bearings from the arc's centre to its ends. In a right turn the centre lies right of the
    // course, so the aircraft is 90 degrees back from it: in 350 gives 260.
    L.dArcFrom = right ? in - 90.0 : in + 90.0;
    L.dArcTo = right ? out - 90.0 : out + 90.0;
    const Pos as = PointAt(n, fix, in + 180.0, d);
    const Pos ae = PointAt(n, fix, out, d);
    Pos o = fix;
    if (right)
      Xing(n, as, L.dArcFrom + 180.0, ae, L.dArcTo + 180.0, &o);
    else
      Xing(n, as, in - 90.0, ae, out - 90.0, &o);
    AnglesToDisplay(n, L);
    const NdPoint cp = Abs(n, o);
    L.fCx = cp.x;
    L.fCy = cp.y;
    L.ArcEnd = Abs(n, ae);
    L.ArcStart = Abs(n, as);
    return;
  }
  L.dRadiusPx = 0.0;
  if (k == 0) {
    const NdPoint r0 = RoutePt(n, 0);
    L.fCx = r0.x;
    L.fCy = r0.y;
    L.ArcEnd = L.StraightIn = L.ArcStart = L.StraightOut = r0;
  } else {
    const NdPoint r1 = RoutePt(n, 1);
    L.fCx = r1.x;
    L.fCy = r1.y;
    L.ArcEnd = L.ArcStart = r1;
    L.StraightOut = RoutePt(n, 2);
    L.StraightIn = n.disp.CurLeg.lKind != kLegNone ? n.disp.CurLeg.ArcEnd : RoutePt(n, 0);
  }
}

void BupTurnToFix(Nd& n) {
  const EleFpln* e = BupElt(n, 0);
  const EleFpln* t = BupElt(n, 1);
  if (!e || !t) return;
  NdActiveLeg& L = n.disp.CurLeg;
  LegCompanion& c = n.st.leg[0];
  const double r = n.links.pModelAv->dTurnRadius;
  L.dRadiusPx = Scale(n) * r;
  bool right = L.lRightTurn == 1;
  if (n.links.pSteerer->lGuidMode == kGuidDirTo) {
    c.dCourseOut = e->dLegCrs;
    right = RightTurnOf(c.dCourseIn, c.dCourseOut);
  }
  const double in = c.dCourseIn;
  const Pos o = PointAt(n, PosOf(*e), in + (right ? 90.0 : 270.0), r);
  const double dist = Dist(n, o, PosOf(*t));
  // Angle at the centre between the tangent point and the fix: radius 3 and distance 6 give 60
  // degrees. From inside the circle there is no tangent, so the ratio is held at 1 and the angle
  // is 0.
  const double alpha = Deg(std::acos(dist > 0.0 ? std::min(1.0, r / dist) : 1.0));
  const double brg = Brg(n, o, PosOf(*t));
  if (right) {
    // With the fix at bearing 100 and alpha 60, the right turn ends at 40 from the centre, leaving
    // on course 130; a left one ends at 160, leaving on 70.
    L.dArcTo = brg - alpha;
    L.dArcFrom = in + 270.0;
    c.dCourseOut = L.dArcTo + 90.0;
  } else {
    L.dArcTo = brg + alpha;
    L.dArcFrom = in + 90.0;
    if (L.dArcFrom > 360.0) L.dArcFrom -= 360.0;
    c.dCourseOut = L.dArcTo - 90.0;
  }
  L.lRightTurn = right ? 1 : 0;
  const NdPoint cp = Abs(n, o);
  L.fCx = cp.x;
  L.fCy = cp.y;
  L.ArcEnd = Abs(n, PointAt(n, o, L.dArcTo, r));
  AnglesToDisplay(n, L);
}

void BupLegEnds(Nd& n) {
  NdActiveLeg& L = n.disp.CurLeg;
  if (L.lKind == kLegToFix) L.ArcStart = RoutePt(n, 0);
  L.StraightIn = L.ArcStart;
  // Without a next block the line runs on to route point 1; otherwise it stops at the arc's end.
  L.StraightOut = BupType(n, 2) == pt::kDisco || n.disp.NextLeg.lKind == kLegNone ? RoutePt(n, 1) : L.ArcEnd;
}

// The straight parts of the next block: a fly-by is the only next kind here.
void BupNextLegEnds(Nd& n) {
  NdActiveLeg& N = n.disp.NextLeg;
  const NdActiveLeg& C = n.disp.CurLeg;
  if (N.lKind != kLegFlyBy) return;
  N.StraightIn = C.lKind == kLegNone ? RoutePt(n, 0) : C.ArcEnd;
  N.StraightOut = RoutePt(n, 2);
}

}  // namespace

void DrawBackUpPlan(Nd& n) {
  const Links& l = n.links;
  if (!ComputeReady(n) || !l.pMcdu[n.lMcduSide]) return;
  SNdDisplay& d = n.disp;
  DrawState& ds = n.st.draw;
  const SSteerer& g = *l.pSteerer;
  const SModelAv& av = *l.pModelAv;
  const SFcu& f = *l.pFcu;
  // 1
  for (NdPoint& r : d.RwyMark) r.y = kNoRwy;
  ds.nPRoute = 0;
  ds.iNbBal = 0;
  d.Hold[0].lKind = d.Hold[1].lKind = 0;
  if (IsPlan(n)) return;  // 2
  // 3
  d.fAcX = 0.0f;
  d.fAcY = -150.0f;
  // The variation is added for the selected value only: heading 100, variation 2 and 120 selected
  // put the bug at 22.
  if (f.cFcuState[0] == 1 || g.lLatManaged == 0)
    d.fHdgBug = static_cast<float>((f.lHdgTrkSel == 0 ? f.dSelHdg : f.dSelTrk) - av.dHeading + n.st.dNdMagVar);
  else
    d.fHdgBug = static_cast<float>(g.dLatTarget - av.dHeading);
  if (n.st.side[n.lSide].lSubKind != NDR_NAV) {  // 4
    ClearSymbolsFrom(n, 0);
    for (NdNavItem& it : d.NavItems) it.lSymbol = NDS_NONE;
    d.nRoutePt = 0;
    for (float& v : d.fTrkLine) v = 0.0f;
    return;
  }
  // 5
  d.lDevBits &= 3;
  n.st.lShowMissed = n.st.lShowAltnMissed = 0;
  ds.lShowAltn = 0;
  d.lOffsetNm = 0;
  // 6
  const int32_t cnt = BupCount(Bup(n));
  const EleFpln* e0 = BupElt(n, 0);
  int32_t i = e0 && std::strncmp(e0->szIdent, "PPOS", sizeof e0->szIdent) == 0 ? 1 : 0;
  // Looks one element ahead, so the last listed one only styles the line before it and is not
  // drawn.
  for (; i + 1 < cnt && ds.iNbBal < kLoopItems; ++i) {
    ds.bOnScale = false;
    const int32_t tn = BupType(n, i + 1);
    // Style of the line leaving this point. If the element is then skipped, nPRoute stays put and
    // the next pass overwrites the style.
    PutStyle(n, ds.nPRoute, tn >= 0 && tn < pt::kDisco ? kStyleSelected : kPenUp);
    const int32_t t = BupType(n, i);
    if (t < 0 || t >= pt::kDisco) continue;
    if (BupPlanElt(n, i) == 0) {
      if (ds.bOnScale) ++ds.iNbBal;
      PutStyle(n, ds.nPRoute, kPenUp);
      break;
    }
    if (ds.bOnScale) ++ds.iNbBal;
    ++ds.nPRoute;
  }
  // 7
  if (g.lLatManaged == kLatEngaged && (g.lPhase != 3 || f.cFcuState[0] != 1)) {
    const NdPoint r0 = RoutePt(n, 0);
    d.fTrkLine[0] = d.fTrkLine[2] = r0.x;
    d.fTrkLine[1] = d.fTrkLine[3] = r0.y;
  } else {
    const float x0 = d.fWinX + kOriginX;
    const bool arc = d.lMapKind == NDK_ARC;
    const float y0 = arc ? d.fWinY + kOriginY : d.fWinY + 541.0f;
    const float len = arc ? 301.0f : d.lMapKind == NDK_ROSE ? 151.0f : 0.0f;
    const double drift = Rad(av.dDrift);
    d.fTrkLine[0] = x0;
    d.fTrkLine[1] = y0;
    d.fTrkLine[2] = x0 + len * static_cast<float>(std::sin(drift));
    d.fTrkLine[3] = y0 + len * static_cast<float>(std::cos(drift));
  }
  // 8
  d.CurLeg.lTrkLine = d.NextLeg.lTrkLine = 1;
  d.CurLeg.lKind = g.lGuidMode == kGuidDirTo ? kLegToFix : kLegNone;
  d.NextLeg.lKind = kLegFlyBy;
  d.nRoutePt = std::min(ds.nPRoute, kMaxPts - 1);
  PutStyle(n, d.nRoutePt, kPenUp);
  if (BupType(n, 1) == pt::kDest) d.NextLeg.lKind = kLegNone;
  // 9
  if (ds.nPRoute < 3 || BupType(n, 1) >= pt::kDisco || BupType(n, 2) >= pt::kDisco) {
    if (ds.nPRoute >= 1) {
      d.NextLeg.lKind = kLegNone;
      if (d.CurLeg.lKind == kLegToFix) {
        BupTurnToFix(n);
        PutStyle(n, 0, kPenUp);
      }
    }
  } else if (d.CurLeg.lKind == kLegNone) {
    BupTurnFlyBy(n, 0);
    // The pen is lifted on these stretches because the leg blocks carry their own lines.
    PutStyle(n, 0, kPenUp);
    BupTurnFlyBy(n, 1);
    if (BupType(n, 1) != pt::kDest) PutStyle(n, 1, kPenUp);
  } else if (d.CurLeg.lKind == kLegToFix) {
    BupTurnToFix(n);
    PutStyle(n, 0, kPenUp);
  } else if (d.NextLeg.lKind == kLegFlyBy) {
    BupTurnFlyBy(n, 1);
    PutStyle(n, 1, kPenUp);
    PutStyle(n, 0, kPenUp);
  }
  // 10
  BupLegEnds(n);
  BupNextLegEnds(n);
  // 11
  ClearSymbolsFrom(n, ds.iNbBal);
  if (ds.iNbBal > kMaxItems - 1 || ds.nPRoute > kMaxPts - 1) {
    ++n.lOutsideWrites;
    Fmgs00DebugBreak(kDebugNd, "DispBackUpFpln with ( iNbBal = %d ) || ( nPRoute = %d )", ds.iNbBal, ds.nPRoute);
  }
}

}  // namespace nd
