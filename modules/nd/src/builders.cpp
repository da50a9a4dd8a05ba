// The projection onto the side being built and the route style of an element.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "edition.h"
#include "nd/core.h"
#include "px/fastmath.h"
#include "records/planner_traits.h"

namespace pt = planner_traits;

namespace nd {

namespace {

constexpr double kPolarLatMin = 5100.0;   // above 85 degrees the polar plane is used
constexpr int32_t kLegFm = 10, kLegVm = 20;
constexpr double kArcPx = 301.0, kRosePx = 302.0;  // pixels of the range (ARC), of twice half the range
constexpr double kRoseCentreY = 150.0;    // map centre above the origin outside ARC
// A point at the range is on the scale whatever the rounding of the distance.
constexpr double kOnScaleSlack = 1e-9;
constexpr float kOriginX = 798.0f, kOriginY = 391.0f;  // absolute = relative + window + these
// Route parts (lTypeRte) and route styles (lRouteStyle).
constexpr int32_t kRteMissed = 7, kRteLastMain = 8, kRteAltnMissed = 16;
constexpr int32_t kStyleManaged = 0, kStyleMissed = 2, kStyleSelected = 5, kStyleAltn = 6;
constexpr int32_t kLatManagedEngaged = 2, kPhaseTakeOff = 3;
constexpr uint8_t kLatModeNav = 5;        // STEERER cLatMode: managed navigation along the plan

// The PLAN centre: from the element after the F-PLN page's first line, the
// first one that is drawn and not behind an FM or VM leg; a hold gives the
// element before it.
const EleFpln* PlanCentre(const Nd& n) {
  const FPLN* p = n.st.pShownPlan ? n.st.pShownPlan : &n.links.pPlanner->PrimaryFPLN;
  const int32_t nb = p->lNbL < pt::kListSlots ? p->lNbL : pt::kListSlots;
  const SMcdu* m = n.links.pMcdu[n.lMcduSide];
  // The page's first line may hold anything: the search stays in the list.
  int32_t i = m ? std::clamp(m->lFirstLine, -1, nb) + 1 : 1;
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

constexpr int kMemoBits = 9;
static_assert(ProjMemo::kSize == 1u << kMemoBits);

uint64_t Bits(double v) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// COMPUTE's distance and bearing from the centre to a point, through the
// memo: the entry that holds them.
ProjMemo::Entry& DistBrg(ProjMemo& m, const SCompute& c, double cLat, double cLong, double lat, double lng,
                         double& dist, double& brg) {
  if (m.pfnDist != c.CalcDistance || m.pfnBrg != c.CalcBearing) {
    for (ProjMemo::Entry& e : m.e) e.bUsed = false;
    m.pfnDist = c.CalcDistance;
    m.pfnBrg = c.CalcBearing;
  }
  const uint64_t key[4] = {Bits(cLat), Bits(cLong), Bits(lat), Bits(lng)};
  // a position's bits vary most at the top (round minutes leave the low ones 0)
  uint64_t h = 0;
  for (uint64_t k : key) h = (h ^ k ^ (k >> 29)) * 0x9E3779B97F4A7C15ull;
  ProjMemo::Entry& e = m.e[h >> (64 - kMemoBits)];
  if (e.bUsed && std::memcmp(e.key, key, sizeof key) == 0) {
    dist = e.dDist;
    brg = e.dBrg;
    return e;
  }
  dist = c.CalcDistance(cLat, cLong, lat, lng);
  brg = c.CalcBearing(cLat, cLong, lat, lng);
  std::memcpy(e.key, key, sizeof key);
  e.dDist = dist;
  e.dBrg = brg;
  e.bUsed = true;
  e.bTrig = false;
  return e;
}

// sin and cos of a screen angle, kept in the point's entry when it has one.
void SinCos(ProjMemo::Entry* e, double angle, double& s, double& c) {
  const uint64_t a = Bits(angle);
  if (e && e->bTrig && e->angle == a) {
    s = e->dSin;
    c = e->dCos;
    return;
  }
  px::SinCos(angle, &s, &c);
  if (e) {
    e->angle = a;
    e->dSin = s;
    e->dCos = c;
    e->bTrig = true;
  }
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
  double d = 0.0, angle = 0.0;  // scaled distance, radians clockwise from north
  ProjMemo::Entry* e = nullptr;
  // The A320 has no polar plane: COMPUTE's distance and bearing everywhere.
  if (nd_traits::kA320 || std::fabs(cLat) <= kPolarLatMin) {
    double dist = 0.0, brg = 0.0;
    e = &DistBrg(n.memo, *l.pCompute, cLat, cLong, dLat, dLong, dist, brg);
    d = dist / range;
    angle = Rad(brg);
  } else if constexpr (!nd_traits::kA320) {
    PolarPlane(cLat, cLong, dLat, dLong, range, d, angle);
  }
  if (kind != NDK_PLAN) angle -= Rad(l.pModelAv->dHeading);
  double sinA = 0.0, cosA = 0.0;
  SinCos(e, angle, sinA, cosA);
  NdPoint p;
  if (kind == NDK_ARC) {
    p = {static_cast<float>(sinA * d * kArcPx), static_cast<float>(cosA * d * kArcPx)};
  } else {
    p = {static_cast<float>(sinA * d * kRosePx), static_cast<float>(cosA * d * kRosePx + kRoseCentreY)};
  }
  if (pOnScale) *pOnScale = d <= 1.0 + kOnScaleSlack;
  return p;
}

NdPoint ProjNdPointAbs(Nd& n, double dLat, double dLong) {
  const NdPoint p = ProjNdPoint(n, dLat, dLong, nullptr);
  return {p.x + n.disp.fWinX + kOriginX, p.y + n.disp.fWinY + kOriginY};
}

int32_t FplnEltColour(const Nd& n, const EleFpln& e, int32_t lOnOffset, int32_t lPlanOffset) {
  if (n.st.lShowMissed == 1 && e.lTypeRte == kRteMissed) return kStyleMissed;
  if (n.st.lShowAltnMissed == 1 && e.lTypeRte == kRteAltnMissed) return kStyleAltn;
  if (e.lTypeRte > kRteLastMain) return kStyleAltn;
  const SSteerer* g = n.links.pSteerer;
  const SFcu* f = n.links.pFcu;
  if (!g || !f) return kStyleSelected;
  if (g->lLatManaged == kLatManagedEngaged && (lOnOffset == 0 || lPlanOffset == 0)) {
    const bool managed = g->lPhase != kPhaseTakeOff || f->cFcuState[0] != 1 || g->cLatMode == kLatModeNav;
    return managed && g->lNoApFd != 1 ? kStyleManaged : kStyleSelected;
  }
  return kStyleSelected;
}

}  // namespace nd
