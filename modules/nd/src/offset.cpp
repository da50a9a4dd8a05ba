// The lateral offset path of the primary or the temporary plan: a 45-degree
// leg onto the offset, the offset point abeam each element whose leg can
// carry it, and a 45-degree leg back to the plan. The offset points and the
// on-offset flags live in ND's own table beside the plan.
#include <algorithm>
#include <cmath>

#include "draw.h"

namespace nd {

namespace draw {

namespace {

constexpr double kSqrt2 = 1.414213562373095;
// Below this |sin| between bisector and course the offset point runs away
// (a leg that reverses the previous course): the offset stops there.
constexpr double kMinBisectorSin = 0.01;

bool CarriesOffset(int32_t legKind) {
  return legKind == pt::kLegAF || legKind == pt::kLegCF || legKind == pt::kLegDF || legKind == pt::kLegIF ||
         legKind == pt::kLegTF;
}

// The table in the plan's order, each element keeping the flag and point
// it had under its id.
void Rebuild(OffsetMarks& t, const FPLN& p) {
  const OffsetMarks old = t;
  const int32_t nb = Count(p);
  t.lCount = 0;
  for (int32_t i = 0; i < nb; ++i) {
    const EleFpln* e = Elt(p, i);
    OffsetMark m;
    m.lId = e ? e->lId : -1;
    for (int32_t k = 0; e && k < old.lCount && k < pt::kListSlots; ++k)
      if (old.Mark[k].lId == e->lId) {
        m = old.Mark[k];
        break;
      }
    t.Mark[t.lCount++] = m;
  }
}

}  // namespace

void NdOffsetPath(Nd& n, const FPLN& p, int32_t style) {
  DrawState& ds = n.st.draw;
  ++n.lOffsetWrites;
  const bool tmpy = &p == &n.links.pPlanner->TmpyFPLN;
  OffsetMarks& t = ds.Offset[tmpy ? kOffsetTmpy : kOffsetPrimary];
  Rebuild(t, p);
  const int32_t nb = Count(p);
  const double off = std::isfinite(p.dOffsetNm) ? p.dOffsetNm : 0.0;
  const double aoff = std::fabs(off);
  auto append = [&](Pos q, int32_t s) {
    ++ds.nPRoute;
    PutPt(n, ds.nPRoute, Abs(n, q));
    PutStyle(n, ds.nPRoute, s);
  };
  // 1
  ++ds.nPRoute;
  PutStyle(n, ds.nPRoute, kPenUp);
  const EleFpln* e0 = Elt(p, 0);
  if (e0) {
    // 2
    if (tmpy || t.Mark[0].lOnOffset == 1) {
      const Pos q = PointAt(n, PosOf(*e0), To360(e0->dLegCrs + (off > 0.0 ? 90.0 : -90.0)), aoff);
      t.Mark[0].dOffLat = q.lat;
      t.Mark[0].dOffLong = q.lng;
      append(q, style);
    } else {
      const double x = std::isfinite(n.links.pSteerer->dXtk) ? n.links.pSteerer->dXtk : 0.0;
      const Pos ac{n.links.pModelAv->dLatitude, n.links.pModelAv->dLongitude};
      if (x * off > 0.0) {
        const Pos q = PointAt(n, ac, e0->dLegCrs + (x <= 0.0 ? 90.0 : -90.0), std::fabs(x) * kSqrt2);
        append(q, style);
        append(q, style);
      } else {
        append(ac, style);
        append(PointAt(n, ac, To360(e0->dLegCrs + (off > 0.0 ? 45.0 : -45.0)), std::fabs(x) * kSqrt2), style);
      }
      n.disp.CurLeg.lKind = kLegNone;
    }
    // 3
    int32_t j = 1;
    for (; j < nb; ++j) {
      const EleFpln* e = Elt(p, j);
      if (!e || e->lType == pt::kDisco || e->lType == pt::kHold || e->lType >= pt::kEndFpln ||
          Type(p, j + 1) == pt::kDest || !CarriesOffset(e->lLegKind))
        break;
      const double crs = e->dLegCrs;
      double cb = Elt(p, j - 1)->dLegCrs - 180.0;
      if (cb < 0.0) cb += 360.0;
      double beta = (crs + cb) * 0.5;
      if (cb < crs) beta += 180.0;
      if (off < 0.0) beta += 180.0;
      const double sn = std::sin(Rad(beta - crs));
      if (!(std::fabs(sn) >= kMinBisectorSin)) break;
      const Pos q = PointAt(n, PosOf(*e), To360(beta), std::fabs(off / sn));
      t.Mark[j].dOffLat = q.lat;
      t.Mark[j].dOffLong = q.lng;
      t.Mark[j].lOnOffset = 1;
      append(q, style);
    }
    const int32_t stop = j;
    // 4: a plan with no stop rejoins at its last element
    int32_t r = j >= nb ? nb - 1 : j;
    if (Type(p, r) == pt::kDisco) --r;
    if (r >= 1) {
      const EleFpln& er = *Elt(p, r);
      const double brg = Elt(p, r - 1)->dLegCrs + (off <= 0.0 ? 45.0 : -45.0) - 180.0;
      const Pos q = PointAt(n, PosOf(er), To360(brg), aoff * kSqrt2);
      PutPt(n, ds.nPRoute, Abs(n, q));
      PutStyle(n, ds.nPRoute, style);
      append(PosOf(er), kPenUp);
    }
    // 5
    if (Type(p, stop) == pt::kHold && stop >= 1) t.Mark[stop - 1].lOnOffset = 0;
    for (int32_t k = stop; k < t.lCount; ++k) {
      t.Mark[k].lOnOffset = 0;
      if (Type(p, k) == pt::kDest) break;
    }
  }
  // 6
  n.disp.lOffsetNm = n.st.side[n.lSide].lSubKind != NDR_NAV ? 0 : static_cast<int32_t>(std::trunc(std::clamp(off, -1e6, 1e6)));
}

}  // namespace draw

}  // namespace nd
