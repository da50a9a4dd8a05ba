// What the flight-plan drawing files share: bounded access to the plans and
// to the record's route points, styles and symbol items, the COMPUTE
// positions, and the routines one file calls in another.
//
// Every route point, style and item is written through PutPt, PutStyle and
// Item: an index from the array's end on is dropped (the counters still
// count, so the drawing's last debug line reports the overflow).
#pragma once
#include <cstdint>

#include "nd/core.h"
#include "records/planner_traits.h"

namespace nd::draw {

namespace pt = planner_traits;

inline constexpr float kOriginX = 798.0f, kOriginY = 391.0f;
inline constexpr int32_t kMaxPts = nd_traits::kRoutePts, kMaxItems = nd_traits::kSymbols;
// The plan loops keep one item free; the later markers may take it.
inline constexpr int32_t kLoopItems = kMaxItems - 1;

// Route styles (lRouteStyle).
enum RouteStyle : int32_t {
  kPenUp = -1, kStyleManaged = 0, kStyleSecondary = 1, kStyleMissed = 2, kStyleEosid = 3,
  kStyleTmpy = 4, kStyleSelected = 5, kStyleAltn = 6
};
// Symbol codes of the drawing beyond the navaid ones.
enum DrawSymbol : int32_t {
  kSymRunway = 1, kSymTd = 9, kSymVertLevel = 11, kSymDecel = 14, kSymTime = 16, kSymHoldRight = 17,
  kSymHoldLeft = 18
};
// What the MCDU's F-PLN first line `line` gives a plan drawing outside PLAN,
// as bits: the missed-approach flags of `shown`, and whether a leg of the
// alternate route shows in the five lines of the primary plan and of
// `shown` when it is the secondary plan.
int32_t FirstLineBits(const Nd& n, int32_t line, const FPLN& shown);

// Block kinds (NdActiveLeg lKind).
enum LegKind : int32_t {
  kLegNone = 0, kLegFlyBy = 1, kLegFlyOver = 2, kLegIntercept = 3, kLegToFix = 6, kLegReversal = 7
};
// (kLegOffset = 8, the A320 offset leg, is in nd/core.h.)
inline constexpr int32_t kLatEngaged = 2, kLatArmedNav = 1;
// Route parts (lTypeRte).
inline constexpr int32_t kRteMissed = 7, kRteLastMain = 8, kRteAltnMissed = 16;

// STEERER's guidance mode as the drawing reads it: the A320 drawing has no
// radial-guidance rules, its radial modes read as none.
inline int32_t GuidMode(const SSteerer& g) {
  if (nd_traits::kA320 && (g.lGuidMode == kGuidRadialIn || g.lGuidMode == kGuidRadialOut)) return 0;
  return g.lGuidMode;
}

// A position in minutes of arc.
struct Pos {
  double lat, lng;
};

// Element i of a plan, or null past the plan (or an empty slot).
inline const EleFpln* Elt(const FPLN& p, int32_t i) {
  if (i < 0 || i >= p.lNbL || i >= pt::kListSlots) return nullptr;
  return p.L[i];
}
inline int32_t Count(const FPLN& p) { return p.lNbL < 0 ? 0 : p.lNbL > pt::kListSlots ? pt::kListSlots : p.lNbL; }
// The type of element i, -1 when absent.
inline int32_t Type(const FPLN& p, int32_t i) {
  const EleFpln* e = Elt(p, i);
  return e ? e->lType : -1;
}
inline Pos PosOf(const EleFpln& e) { return {e.dLat, e.dLong}; }
// The TO waypoint of the blocks (`iTo`) is followed by a hold: the hold and
// the leg out of it are drawn by the hold drawing and the polyline, not by
// the next block. Any number of pseudo waypoints may come before the TO
// waypoint, so its index is not fixed.
inline bool HoldAfterTo(const FPLN& p, int32_t iTo) { return Type(p, iTo + 1) == pt::kHold; }
// The first index from `from` on whose element is not a pseudo waypoint;
// the plan's count when there is none.
int32_t FirstReal(const FPLN& p, int32_t from);

// Bounded writes and reads of the record's arrays (here, small and asked
// for every element: the calls from the other files cost more than them).
inline void PutPt(Nd& n, int32_t k, NdPoint p) {
  if (k >= 0 && k < kMaxPts) n.disp.RoutePt[k] = p;
}
inline void PutStyle(Nd& n, int32_t k, int32_t style) {
  if (k >= 0 && k < kMaxPts) n.disp.lRouteStyle[k] = style;
}
inline NdPoint RoutePt(const Nd& n, int32_t k) {
  return k >= 0 && k < kMaxPts ? n.disp.RoutePt[k] : NdPoint{0.0f, 0.0f};
}
inline NdSymbol& Item(Nd& n, int32_t k) {
  if (k >= 0 && k < kMaxItems) {
    if (k >= n.lSymbolsUsed) n.lSymbolsUsed = k + 1;
    return n.disp.NdSymbols[k];
  }
  return n.st.draw.Spare;
}
// lSymbol 0 for every symbol from `from` on.
void ClearSymbolsFrom(Nd& n, int32_t from);
inline void EmptyTexts(NdSymbol& s, int32_t from) {
  for (int32_t t = from; t < nd_traits::kSymbolTexts; ++t) EmptyText(s.Text[t]);
}

// Pixels per NM of the side being built, and its range.
inline double RangeNm(const Nd& n) {
  const double r = n.st.side[n.lSide].dRange;
  return r > 0.0 ? r : kStartRange;
}
inline double Scale(const Nd& n) { return (n.disp.lMapKind == NDK_ARC ? 301.0 : 302.0) / RangeNm(n); }
inline bool IsPlan(const Nd& n) { return n.disp.lMapKind == NDK_PLAN; }
// Absolute position of a point; a relative one made absolute.
inline NdPoint AbsOfRel(const Nd& n, NdPoint rel) {
  return {rel.x + n.disp.fWinX + kOriginX, rel.y + n.disp.fWinY + kOriginY};
}
inline NdPoint Abs(Nd& n, Pos p) { return AbsOfRel(n, ProjNdPoint(n, p.lat, p.lng, nullptr)); }
// Relative projection that sets the drawing's on-scale flag.
inline NdPoint Proj(Nd& n, Pos p) {
  bool on = false;
  const NdPoint r = ProjNdPoint(n, p.lat, p.lng, &on);
  n.st.draw.bOnScale = on;
  return r;
}
// COMPUTE's services (the caller has checked that COMPUTE is bound).
Pos PointAt(const Nd& n, Pos p, double brg, double dist);
double Brg(const Nd& n, Pos p, Pos q);
double Dist(const Nd& n, Pos p, Pos q);
// 0, or COMPUTE_NO_XING; *out is left as it was on a failure.
int32_t Xing(const Nd& n, Pos p, double b1, Pos q, double b2, Pos* out);
// COMPUTE's turn-circle tangent point and bearing-DME crossing: the status,
// and the point written over *q / *x as COMPUTE writes it.
int32_t LegGeom(const Nd& n, Pos fix, double out, Pos centre, double radius, Pos* q);
int32_t DmeXing(const Nd& n, Pos p, double brg, Pos dme, double dist, Pos* x);
// An angle into 0..360.
double To360(double a);
bool ComputeReady(const Nd& n);

// Element symbols and annotations (symbols.cpp).
int32_t NdPlanElt(Nd& n, int32_t i, const FPLN& plan);
void ReadWptFields(Nd& n, int32_t i, int32_t item, const FPLN& plan);
void NdRwyMark(Nd& n, int32_t slot, const BddRunway& rwy, int32_t item, double magVar);
void NdHoldMark(Nd& n, int32_t k, NdPoint at, double radiusNm, double legNm, int32_t rightTurn);
void NdEosPath(Nd& n, const FPLN& plan);

// Active-leg geometry (legs.cpp); block 0 current, 1 next.
void NdTurnFlyBy(Nd& n, int32_t b, int32_t a, int32_t c);
void NdTurnReversal(Nd& n, int32_t b, Pos p, const EleFpln& e);
void NdTurnFlyOver(Nd& n, int32_t b, int32_t a, int32_t c);
void NdTurnToFix(Nd& n, int32_t b, int32_t a, int32_t c, int32_t nx);
void NdTurnIntercept(Nd& n, int32_t b, int32_t a, int32_t c, int32_t nx);
// (the A320 turn reads only b, a and c: no ident comparison with nx)
void NdTurnProc(Nd& n, int32_t b, int32_t a, int32_t c, int32_t nx);
void NdLegEnds(Nd& n, int32_t a, int32_t c);
void NdNextLegEnds(Nd& n, int32_t a, int32_t c);
NdPoint NdMarkOnCurLeg(Nd& n, int32_t k);
NdPoint NdMarkOnNextLeg(Nd& n, int32_t k);
// The direction of a turn from course in to course out; the course that
// crosses north is brought below the other one, as the builders store it.
bool RightTurnOf(double& in, double& out);

// Lateral offset path (offset.cpp).
void NdOffsetPath(Nd& n, const FPLN& plan, int32_t style);

// A320 only (draw_a320.cpp): the current block of kind 8 from element a
// (FROM) to element c (TO); the PLAN aircraft symbol and heading mark with
// the side's fade factor.
void DrawNdLegLine(Nd& n, int32_t a, int32_t c);
void PlanAircraftFaded(Nd& n);

}  // namespace nd::draw
