// The projection onto the side being built, and the builders whose code
// comes with the navaid, overlay, back-up and plan-drawing work: until
// then each leaves the record as it is.
#include <cmath>

#include "nd/core.h"
#include "records/planner_traits.h"

namespace pt = planner_traits;

namespace nd {

namespace {

constexpr double kPolarLatMin = 5100.0;   // above 85 degrees the polar plane is used
constexpr double kPi = 3.14159265358979323846;
constexpr int32_t kLegFm = 10, kLegVm = 20;

// The PLAN centre: from the element after the F-PLN page's first line, the
// first one that is drawn and not behind an FM or VM leg; a hold gives the
// element before it.
const EleFpln* PlanCentre(const Nd& n) {
  const FPLN* p = n.st.pShownPlan ? n.st.pShownPlan : &n.links.pPlanner->PrimaryFPLN;
  const int32_t nb = p->lNbL < pt::kListSlots ? p->lNbL : pt::kListSlots;
  const SMcdu* m = n.links.pMcdu[n.lMcduSide];
  int32_t i = m ? m->lFirstLine + 1 : 1;
  if (i < 0) i = 0;
  int32_t found = -1;
  for (; i < nb; ++i) {
    const EleFpln* e = p->L[i];
    if (!e || e->lType >= pt::kDisco || e->lType == pt::kPseudo) continue;
    if (i >= 1 && p->L[i - 1] && (p->L[i - 1]->lLegKind == kLegFm || p->L[i - 1]->lLegKind == kLegVm))
      continue;
    found = i;
    break;
  }
  if (found < 0) found = 0;
  if (found > 0 && p->L[found] && p->L[found]->lType == pt::kHold) --found;
  return found < nb ? p->L[found] : nullptr;
}

}  // namespace

NdPoint ProjNdPoint(Nd& n, double dLat, double dLong, bool* pOnScale) {
  const Links& l = n.links;
  if (pOnScale) *pOnScale = false;
  if (!l.pModelAv || !l.pCompute || !l.pCompute->CalcDistance || !l.pCompute->CalcBearing)
    return NdPoint{0.0f, 0.0f};
  const SideState& s = n.st.side[n.lSide];
  const int32_t kind = n.disp.lMapKind;
  double cLat = l.pModelAv->dLatitude, cLong = l.pModelAv->dLongitude;
  if (kind == NDK_PLAN) {
    if (const EleFpln* e = PlanCentre(n)) {
      cLat = e->dLat;
      cLong = e->dLong;
    }
  }
  const double range = s.dRange > 0.0 ? s.dRange : kStartRange;
  double d = 0.0, angle = 0.0;
  const double hdgRad = l.pModelAv->dHeading * kPi / 180.0;
  if (std::fabs(cLat) <= kPolarLatMin) {
    d = l.pCompute->CalcDistance(cLat, cLong, dLat, dLong) / range;
    double brg = l.pCompute->CalcBearing(cLat, cLong, dLat, dLong);
    if (kind != NDK_PLAN) brg -= l.pModelAv->dHeading;
    angle = brg * kPi / 180.0;
  } else {
    auto plane = [](double lat, double lng, double& x, double& y) {
      const double a = lng * kPi / 10800.0, r = 5400.0 - std::fabs(lat);
      x = r * std::sin(a);
      y = r * std::cos(a);
    };
    double cx, cy, px, py;
    plane(cLat, cLong, cx, cy);
    plane(dLat, dLong, px, py);
    const double dx = px - cx, dy = py - cy;
    d = std::hypot(dx, dy) / range;
    angle = dy == 0.0 ? (dx < 0.0 ? -kPi / 2.0 : kPi / 2.0) : std::atan2(dx, dy);
    if (kind != NDK_PLAN) {
      const double conv = l.pCompute->CalcConvergence ? l.pCompute->CalcConvergence(cLat, cLong) : 0.0;
      angle -= hdgRad - conv * kPi / 180.0 - std::atan2(cx, cy);
    }
  }
  NdPoint p;
  if (kind == NDK_ARC) {
    p = {static_cast<float>(std::sin(angle) * d * 301.0), static_cast<float>(std::cos(angle) * d * 301.0)};
  } else {
    p = {static_cast<float>(std::sin(angle) * d * 302.0),
         static_cast<float>(std::cos(angle) * d * 302.0 + 150.0)};
  }
  if (pOnScale) *pOnScale = d <= 1.0;
  return p;
}

void NdWaypoint(Nd&, const FPLN&) {}
void DrawBackUpPlan(Nd&) {}
int32_t FillTunedNavaids(Nd&) { return 0; }
void DispNdRadio(Nd&) {}
void DispFixInfo(Nd&) {}
void DispDirTo(Nd&) {}
void DispNdMora(Nd&) {}

}  // namespace nd
