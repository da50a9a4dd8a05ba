// The procedure inserters: the chosen runway on the origin with its altitude
// point, the SID legs joined to the en-route part, the SID transition after
// the SID, the STAR joined to the en-route part at its first point.
#include "planner/procedures.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "planner/core.h"
#include "planner/procleg.h"

namespace pt = planner_traits;

namespace planner {
namespace {

constexpr double kRwyPointNm = 3.0;     // the runway's altitude point lies 3.0 NM out
constexpr int32_t kRwyPointFt = 1500;   // above the threshold
constexpr int32_t kAltnRte = 9;         // the alternate route's parts follow the main ones
constexpr int32_t kRteSid = 0, kRteSidTrans = 1, kRteEnRoute = 2, kRteStar = 4,
                  kRteEosid = 8;

int32_t Altn() { return Record().lProcAltn == 1 ? 1 : 0; }
int32_t Rte(int32_t lRoute) { return lRoute + Altn() * kAltnRte; }

// The route's origin: L[0] on the main route, the first origin after it on
// the alternate route; -1 when the route has none.
int32_t OriginIndex(const FPLN& p) {
  if (p.lNbL < 1 || !p.L[0]) return -1;
  if (!Altn()) return p.L[0]->lType == pt::kOrigin ? 0 : -1;
  for (int32_t i = 1; i < p.lNbL; ++i)
    if (p.L[i]->lType == pt::kOrigin) return i;
  return -1;
}

const BddRunway& DepRwy(const FPLN& p) { return p.ProcRwy[Altn() ? 2 : 0]; }
double DepMagVar(const FPLN& p) { return Altn() ? p.dAltnOrigMagVar : p.dFromMagVar; }
const char* DepApt(const FPLN& p) { return Altn() ? p.szTo : p.szFrom; }

bool SamePoint(const EleFpln* a, const EleFpln* b, bool bIcao) {
  return a && b && a->lType == b->lType && std::strncmp(a->szIdent, b->szIdent, sizeof a->szIdent) == 0 &&
         (!bIcao || std::strncmp(a->szIcao, b->szIcao, sizeof a->szIcao) == 0);
}

// Deletes n elements from lIndex on.
void DelRun(FPLN* p, int32_t lIndex, int32_t n) {
  for (; n > 0 && lIndex < p->lNbL; --n) DelEleFpln(&p->lNbL, p->L, lIndex);
}

// A discontinuity at lIndex with the position of the element before it.
EleFpln* Disco(FPLN* p, int32_t lIndex, int32_t lTypeRte, const char* szRoutine) {
  if (InsEleFpln(&p->lNbL, p->L, pt::kDisco, lIndex) != 0) {
    InsertFailed(szRoutine);
    return nullptr;
  }
  EleFpln* d = p->L[lIndex];
  if (lIndex > 0) {
    const EleFpln* b = p->L[lIndex - 1];
    d->dLat = b->dLat;
    d->dLong = b->dLong;
    d->dMagVar = b->dMagVar;
  }
  d->lTypeRte = lTypeRte;
  return d;
}

// Builds legs after element i; the index of the last element built, or -1
// once an element could not be inserted (news 1037 sent by the builder).
int32_t BuildInto(int32_t* plNb, EleFpln** L, const BddProcLeg* pLegs, int32_t lNb, int32_t i,
                  int32_t lTypeRte, bool bStopAtLast, int32_t lClimb) {
  for (int32_t k = 0; k < lNb; ++k) {
    const BddProcLeg& g = pLegs[k];
    ++i;
    const int32_t r = BuildProcLegs(&g, plNb, L, &i, Altn(), lClimb, lTypeRte, 0);
    if (r == kProcLegFailed) return -1;
    if (r == kProcLegNone) DelEleFpln(plNb, L, i--);
    if (bStopAtLast && (g.szDesc[1] == 'E' || g.szDesc[1] == 'B')) break;
  }
  return i;
}
int32_t BuildLegs(FPLN* p, const BddProcLeg* pLegs, int32_t lNb, int32_t i, int32_t lTypeRte,
                  bool bStopAtLast, int32_t lClimb = 1) {
  return BuildInto(&p->lNbL, p->L, pLegs, lNb, i, lTypeRte, bStopAtLast, lClimb);
}

}  // namespace

int32_t RwyInProcList(const char* szRwy, const BddProcLeg* pLegs, int32_t lNb) {
  if (!szRwy || !pLegs) return 0;
  for (int32_t k = 0; k < lNb; ++k) {
    const char* t = pLegs[k].szTrans;
    if (std::strncmp(t, "ALL", sizeof pLegs[k].szTrans) == 0) return 1;
    if (t[0] == 'R' && t[1] == 'W' && szRwy[0] && t[2] == szRwy[0] && t[3] == szRwy[1] &&
        (t[4] == szRwy[2] || t[4] == 'B'))
      return 1;
  }
  return 0;
}

int32_t InsDepRwyElt(FPLN* p, int32_t lRwyOnly) {
  static const char kRoutine[] = "InsDepRwyElt";
  const int32_t o = p ? OriginIndex(*p) : -1;
  if (o < 0) return 0;
  // the old departure goes; its last SID or transition element is kept
  while (o + 1 < p->lNbL) {
    EleFpln* e = p->L[o + 1];
    const bool bDep = e->lTypeRte == Rte(kRteSid) || e->lTypeRte == Rte(kRteSidTrans);
    if (e->lType != pt::kDisco && !bDep) break;
    if (bDep && e->lType < pt::kOrigin) {
      LastDepElt& last = Ctx().lastDep;
      std::memcpy(&last.e, e, ElementCopySize(e->lType));
      last.lType = e->lType;
    }
    DelEleFpln(&p->lNbL, p->L, o + 1);
  }
  const BddRunway& rwy = DepRwy(*p);
  const double dMagVar = DepMagVar(*p);
  EleFpln* org = p->L[o];
  org->dLat = rwy.dLat;
  org->dLong = rwy.dLong;
  std::snprintf(org->szIdent, sizeof org->szIdent, "%.4s%.3s", DepApt(*p), rwy.szRwy);
  org->dMagVar = dMagVar;
  org->lLegWord = 0;
  if (lRwyOnly) return 0;

  double crs = rwy.Bearing.dDeg + (rwy.Bearing.lMagnetic == 1 ? dMagVar : 0.0);
  crs = std::fmod(crs, 360.0);
  if (crs < 0.0) crs += 360.0;
  org->dLegCrs = crs;
  org->dPredAlt = rwy.lThreshElev;
  org->lLegKind = pt::kLegVA;
  org->dLegDist = kRwyPointNm;
  if (InsEleFpln(&p->lNbL, p->L, pt::kWaypoint, o + 1) != 0) {
    InsertFailed(kRoutine);
    return kPlannerListError;
  }
  EleFpln* pt1 = p->L[o + 1];
  const int32_t lAlt = rwy.lThreshElev + kRwyPointFt;
  pt1->dPredAlt = lAlt;
  char szAlt[16];
  std::snprintf(szAlt, sizeof szAlt, "%-5ld", static_cast<long>(lAlt / 10 * 10));
  std::snprintf(pt1->szIdent, sizeof pt1->szIdent, "%.7s", szAlt);
  Ctx().pCompute->CalcPointAtBrgDist(rwy.dLat, rwy.dLong, crs, kRwyPointNm, &pt1->dLat, &pt1->dLong);
  pt1->dMagVar = dMagVar;
  pt1->lTypeRte = Rte(kRteSid);
  pt1->lLegWord = 0;
  std::snprintf(org->szAirway, sizeof org->szAirway, "%c%c%c%03.0f", org->szIdent[0], org->szIdent[1],
                org->szIdent[2], crs);

  auto dist = [&](const EleFpln* e) { return Ctx().pCompute->CalcDistance(rwy.dLat, rwy.dLong, e->dLat, e->dLong); };
  if (o + 2 < p->lNbL && p->L[o + 2]->lType == pt::kDisco) {
    if (o + 3 < p->lNbL) pt1->dLegDist = dist(p->L[o + 3]);
    return 0;
  }
  if (o + 2 < p->lNbL) pt1->dLegDist = dist(p->L[o + 2]);
  return Disco(p, o + 2, Rte(kRteEnRoute), kRoutine) ? 0 : kPlannerListError;
}

int32_t InsSidLegs(FPLN* p, const BddProcLeg* pLegs, int32_t lNb) {
  static const char kRoutine[] = "InsSidLegs";
  const int32_t o = p ? OriginIndex(*p) : -1;
  if (o < 0 || !pLegs || lNb < 1) return 0;
  const int32_t i = BuildLegs(p, pLegs, lNb, o, Rte(kRteSid), false);
  if (i < 0) return kPlannerListError;
  // a SID flown from the airport rather than a runway starts after a discontinuity
  if (p->L[o]->lLegKind == pt::kLegVA && DepRwy(*p).szRwy[0] == 0 && o + 2 < p->lNbL) {
    const int32_t lRte = p->L[o + 2]->lTypeRte;
    DelEleFpln(&p->lNbL, p->L, o + 1);
    if (!Disco(p, o + 1, lRte, kRoutine)) return kPlannerListError;
  }
  if (i <= o || i + 1 >= p->lNbL) return 0;
  const EleFpln* last = p->L[i];
  const EleFpln* next = p->L[i + 1];
  if (next->lType == pt::kDisco) {
    if (i + 2 < p->lNbL && SamePoint(p->L[i + 2], last, false))
      DelRun(p, i + 1, 2);
    else if (i + 3 < p->lNbL && SamePoint(p->L[i + 3], last, false))
      DelRun(p, i + 1, 3);
    return 0;
  }
  // the SID rejoins the plan where its last point already stands
  for (int32_t k = i + 1; k < p->lNbL && p->L[k]->lTypeRte == next->lTypeRte; ++k)
    if (SamePoint(p->L[k], last, true)) {
      DelRun(p, i + 1, k - i);
      return 0;
    }
  const LastDepElt& dep = Ctx().lastDep;
  if (dep.lType != -1 && SamePoint(&dep.e, last, true)) {
    LinkEleFpln(&p->lNbL, p->L, dep.e.lLegKind, i + 1, dep.e.szAirway);
    return 0;
  }
  return Disco(p, i + 1, next->lTypeRte, kRoutine) ? 0 : kPlannerListError;
}

int32_t InsSidTransLegs(FPLN* p, const BddProcLeg* pLegs, int32_t lNb) {
  static const char kRoutine[] = "InsSidTransLegs";
  const int32_t o = p ? OriginIndex(*p) : -1;
  if (o < 0 || !pLegs || lNb < 1) return 0;
  int32_t f = o + 1;
  while (f < p->lNbL && p->L[f]->lTypeRte == Rte(kRteSid)) ++f;
  if (f >= p->lNbL) return 0;
  // the anchor is the SID's last point: a discontinuity left in the SID
  // part is no point to continue from
  int32_t i = f, anchor = f;
  if (p->L[f]->lType == pt::kDest || p->L[f]->lType == pt::kDisco) {
    anchor = f - 1;
    while (anchor > o && p->L[anchor]->lType == pt::kDisco) --anchor;
    if (p->L[f]->lType == pt::kDest)
      i = f - 1;
    else
      p->L[f]->lTypeRte = Rte(kRteSidTrans);
  }
  const int32_t lFirst = i;
  i = BuildLegs(p, pLegs, lNb, i, Rte(kRteSidTrans), true);
  if (i < 0) return kPlannerListError;
  if (i > lFirst) {
    // the transition rejoins the plan where its last point already stands
    bool bFound = false;
    for (int32_t k = i + 1; k < p->lNbL; ++k) {
      const int32_t t = p->L[k]->lType;
      if (t == pt::kDest || t == pt::kEndFpln) break;
      if (std::strncmp(p->L[k]->szIdent, p->L[i]->szIdent, sizeof p->L[i]->szIdent) == 0) {
        DelRun(p, i + 1, k - i);
        bFound = true;
        break;
      }
    }
    if (!bFound && (i + 1 >= p->lNbL || p->L[i + 1]->lType != pt::kDisco))
      if (!Disco(p, i + 1, Rte(kRteSidTrans), kRoutine)) return kPlannerListError;
  }
  // a transition from the SID's last fix continues it without a repeated fix
  for (int32_t k = anchor + 1; k < p->lNbL && k <= i + 1; ++k)
    if (p->L[k]->lTypeRte == Rte(kRteSidTrans) && p->L[k]->lType != pt::kDisco &&
        std::strncmp(p->L[k]->szIdent, p->L[anchor]->szIdent, sizeof p->L[k]->szIdent) == 0) {
      DelRun(p, anchor + 1, k - anchor);
      break;
    }
  return 0;
}

int32_t InsEosidLegs(FPLN* p, const BddProcLeg* pLegs, int32_t lNb) {
  if (!p || ClearEOS(p, Altn()) != 0) return kPlannerListError;
  EosList& eos = p->EOS[Altn()];
  if (InsEleFpln(&eos.lNbL, eos.L, pt::kWaypoint, 0) != 0) {
    InsertFailed("InsEosidLegs");
    return kPlannerListError;
  }
  const BddRunway& rwy = DepRwy(*p);
  eos.L[0]->dLat = rwy.dLat;
  eos.L[0]->dLong = rwy.dLong;
  if (!pLegs || lNb < 1) return 0;
  return BuildInto(&eos.lNbL, eos.L, pLegs, lNb, 0, Rte(kRteEosid), false, 1) < 0 ? kPlannerListError : 0;
}

int32_t InsStarLegs(FPLN* p, int32_t lIndex, int32_t lNb, const BddProcLeg* pLegs) {
  if (!p || !pLegs || lNb < 1 || lIndex < 1 || lIndex > p->lNbL) return 0;
  const int32_t i = BuildLegs(p, pLegs, lNb, lIndex - 1, Rte(kRteStar), true, -1);
  if (i < 0) return kPlannerListError;
  if (i < lIndex) return 0;
  int32_t s = lIndex, last = i;
  // the STAR joins the en-route part at its first point
  for (int32_t k = s - 1; k > 0; --k) {
    const EleFpln* e = p->L[k];
    if (e->lTypeRte != Rte(kRteEnRoute) && e->lType != pt::kDisco) break;
    if (SamePoint(e, p->L[s], true)) {
      DelRun(p, k, s - k);
      last -= s - k;
      s = k;
      break;
    }
  }
  const LastDepElt& arr = Ctx().lastArr;
  if (p->L[s - 1]->lType == pt::kDisco && arr.lType != -1 && SamePoint(&arr.e, p->L[s], true)) {
    DelEleFpln(&p->lNbL, p->L, s - 1);
    --last;
  }
  if (last + 1 < p->lNbL && p->L[last + 1]->lType != pt::kDisco)
    LinkEleFpln(&p->lNbL, p->L, pt::kLegCF, last + 1, "");
  return 0;
}

}  // namespace planner
