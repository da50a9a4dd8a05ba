// The A330/A340 forms of the edition's steps (edition.h): true-north
// reference, energy arc, overlays, MORA and the flaps-lever memory, the
// NAV back-up TO waypoint, the polar plane of the projection, and the
// members only this record has.
#include <algorithm>
#include <cmath>

#include "edition.h"
#include "records/planner_traits.h"

namespace pt = planner_traits;

namespace nd {

namespace {

constexpr double kHighLatMin = 3900.0;    // 65 degrees north, minutes
constexpr int32_t kTrueHighlightS = 10;   // TRUE highlighted after the flaps lever leaves 0
constexpr int32_t kSecPerDay = 86400;
constexpr float kArcPx = 301.0f, kRosePx = 302.0f;
constexpr int32_t kLatManagedEngaged = 2;
constexpr double kPoleMin = 5400.0;       // the pole, minutes of latitude

}  // namespace

int32_t McduKeyState(const SMcdu& m) { return m.lKeyState; }
int32_t TrueRefWord(const SSteerer& g) { return g.lTrueRef; }

void FrameNorthReference(Nd& n) {
  const Links& l = n.links;
  SNdDisplay& d = n.disp;
  NdState& st = n.st;
  if (l.pSteerer->lTrueRef == 0) {
    st.dNdMagVar = l.pSteerer->dMagVar;
    d.lNdTrueRef = 0;
    return;
  }
  st.dNdMagVar = 0.0;
  d.lNdTrueRef = 1;
  const int32_t now = l.pHost->lSecOfDay;
  if (st.lPrevFlaps == 0 && l.pManettes->lFlapsLever > 0) st.lFlapOutTime = now;
  // Seconds since the lever left 0, counted across midnight.
  const int64_t since = ((static_cast<int64_t>(now) - st.lFlapOutTime) % kSecPerDay + kSecPerDay) % kSecPerDay;
  if (st.lFlapOutTime != -1 && since <= kTrueHighlightS) {
    d.lTrueColour = NDC_TRUE_HIGHLIGHT;
  } else {
    d.lTrueColour = NDC_220;
    st.lFlapOutTime = -1;
  }
  const SModelAv& av = *l.pModelAv;
  if (av.dLatitude >= kHighLatMin) {
    d.lHighLat = 1;
    const double conv = l.pCompute && l.pCompute->CalcConvergence
                            ? l.pCompute->CalcConvergence(av.dLatitude, av.dLongitude)
                            : 0.0;
    SetNumText(d.txtGridHdg, "%03.0f", OneStep360(av.dHeading - conv));
  } else {
    d.lHighLat = 0;
  }
}


void FrameEnergyArc(Nd& n) {
  const SSteerer& g = *n.links.pSteerer;
  const SideState& s = n.st.side[n.lSide];
  SNdDisplay& d = n.disp;
  d.dEnergyPx = 0.0;
  if ((g.lPhase != 6 && g.lPhase != 7) || g.lLatManaged == kLatManagedEngaged || !(s.dRange > 0.0))
    return;
  if (s.lKind == NDK_ARC) {
    if (g.dDistToLand < s.dRange) d.dEnergyPx = g.dDistToLand / s.dRange * kArcPx;
  } else if (g.dDistToLand < s.dRange / 2.0) {
    d.dEnergyPx = g.dDistToLand / s.dRange * kRosePx;
  }
}

void FrameLastSteps(Nd& n) {
  const Links& l = n.links;
  DispFixInfo(n);                                          // 16
  DispDirToOverlay(n);
  n.disp.lMsgCode = n.st.side[n.lMcduSide].lNdMsg;         // 17
  if (l.pHost->lNdOption == 1) DispNdMora(n);              // 18
  n.st.lPrevFlaps = l.pManettes->lFlapsLever;              // 19
}

void BackUpToWaypoint(Nd& n) {
  const BackUpFpln& b = n.links.pPlanner->BackUpFPLN[n.lMcduSide];
  const int32_t nb = b.lNbL < pt::kBackUpSlots ? b.lNbL : pt::kBackUpSlots;
  for (int32_t i = 1; i < nb; ++i) {
    if (b.L[i] && b.L[i]->lType < pt::kDisco) {
      SetText(n.disp.txtToIdent, "%7.7s", b.L[i]->szIdent);
      return;
    }
  }
}

// Near a pole, the azimuthal plane of the centre's pole, seen from above that
// pole: the radius is the distance from the pole in NM; east runs
// anticlockwise round the north pole and clockwise round the south pole. The
// angle is taken from the centre's meridian, so it is the bearing the sphere
// gives.
void PolarPlane(double cLat, double cLong, double dLat, double dLong, double range, double& d, double& angle) {
  const double pole = cLat >= 0.0 ? 1.0 : -1.0;
  auto plane = [pole](double lat, double lng, double& x, double& y) {
    const double a = RadOfMinutes(lng);
    const double r = kPoleMin - pole * std::clamp(lat, -kPoleMin, kPoleMin);
    x = r * std::sin(a);
    y = -pole * r * std::cos(a);
  };
  double cx, cy, px, py;
  plane(cLat, cLong, cx, cy);
  plane(dLat, dLong, px, py);
  const double dx = px - cx, dy = py - cy;
  const double a = RadOfMinutes(cLong);
  const double north = -pole * dx * std::sin(a) + dy * std::cos(a);
  const double east = dx * std::cos(a) + pole * dy * std::sin(a);
  d = std::hypot(dx, dy) / range;
  angle = std::atan2(east, north);
}

void PresetEditionMembers(SNdDisplay& d) {
  d.lMora = -1;
  for (NdNavItem& f : d.FixItems) {
    f.Text.cByte = NDC_217;
    f.lSymbol = NDS_WAYPOINT;
  }
  d.lTrueColour = NDC_220;
  d.txtGridHdg.cByte = NDC_217;
}

double RunwayCourse(const BddRunway& r, double magVar) {
  return r.Bearing.dDeg + (r.Bearing.lMagnetic == 1 ? magVar : 0.0);
}

void SetIlsCrsNeg(SNdDisplay& d, bool neg) { d.lIlsCrsNeg = neg ? 1 : 0; }
int32_t MoraOf(const SNdDisplay& d) { return d.lMora; }
void SetMora(SNdDisplay& d, int32_t lMora) { d.lMora = lMora; }

}  // namespace nd
