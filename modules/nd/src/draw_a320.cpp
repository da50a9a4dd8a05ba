// The A320 drawing's own pieces: the offset leg of the current block (kind 8)
// and the PLAN aircraft symbol that fades in from the display origin.
#include <algorithm>
#include <cmath>

#include "draw.h"

namespace nd::draw {

namespace {

constexpr double kJoinedNm = 0.1;       // within this of the offset the aircraft has joined it
constexpr double kJoined = -1.0;        // the joined marker
constexpr double kAcYOffset = 150.0;
constexpr double kFadeStep = 0.05;
constexpr double kMaxAcRadius2 = 22801.0;  // 151 pixels, squared
constexpr float kOffDisplay = 800.0f;

}  // namespace

// The block's words behind the kind: dArcFrom is the joined marker, dArcTo
// the offset distance SetNdActiveLeg8 wrote (used in its first frame only),
// lRightTurn the sign word (1 for an offset to the left).
void DrawNdLegLine(Nd& n, int32_t a, int32_t c) {
  NdActiveLeg& L = n.disp.CurLeg;
  const FPLN& p = n.links.pPlanner->PrimaryFPLN;
  const EleFpln* ea = Elt(p, a);
  const EleFpln* ec = Elt(p, c);
  // an element outside the plan: no leg, as the searches answer
  if (!ea || !ec) {
    L.lKind = kLegNone;
    return;
  }
  const SSteerer& g = *n.links.pSteerer;
  const SModelAv& av = *n.links.pModelAv;
  const Pos ac{av.dLatitude, av.dLongitude};
  const NdPoint acAbs = Abs(n, ac);
  L.dRadiusPx = 0.0;
  L.fCx = acAbs.x;
  L.fCy = acAbs.y;
  if (std::fabs(g.dXtk + L.dArcTo) < kJoinedNm) L.dArcFrom = kJoined;
  const double crs = ea->dLegCrs;
  Pos x = PosOf(*ec);  // no crossing: the TO element itself
  if (L.dArcFrom == kJoined) {
    Xing(n, ac, crs + (g.dXtk < 0.0 ? 90.0 : -90.0), PosOf(*ec), crs - 180.0, &x);
    const NdPoint xa = Abs(n, x);
    L.fCx = xa.x;
    L.fCy = xa.y;
    L.StraightIn = xa;
    L.ArcStart = xa;
  } else {
    Xing(n, ac, crs + (L.lRightTurn == 1 ? 45.0 : -45.0), PosOf(*ec), crs - 180.0, &x);
  }
  L.ArcEnd = Abs(n, x);
  L.dArcTo = 0.0;
}

void PlanAircraftFaded(Nd& n) {
  const SModelAv& av = *n.links.pModelAv;
  SNdDisplay& d = n.disp;
  SideState& s = n.st.side[n.lSide];
  const double f = std::clamp(s.dPlanFade, 0.0, 1.0);
  const NdPoint p = ProjNdPoint(n, av.dLatitude, av.dLongitude, nullptr);
  const double x = f * p.x, y = f * p.y - kAcYOffset;
  d.fAcX = static_cast<float>(x);
  d.fAcY = x * x + y * y > kMaxAcRadius2 ? kOffDisplay : static_cast<float>(y);
  const double h = av.dHeading;
  d.fHdgBug = static_cast<float>(h <= 180.0 ? f * h : (1.0 - f) * (360.0 - h) + h);
  // twenty frames from 0 to 1, kept at 1 exactly
  if (f < 1.0) s.dPlanFade = std::min(f + kFadeStep, 1.0);
}

}  // namespace nd::draw
