// The procedure inserters: the chosen runway on the origin with its altitude
// point, the SID legs joined to the en-route part, the SID transition after
// the SID, the STAR joined to the en-route part at its first point, the
// approach before the destination with its missed approach, the VIA merged
// into the approach and the STAR transition before the STAR.
#include "planner/procedures.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "planner/core.h"
#include "planner/procleg.h"

namespace pt = planner_traits;

namespace planner {
namespace {

constexpr double kRwyPointNm = 3.0;     // the runway's altitude point lies 3.0 NM out
constexpr int32_t kRwyPointFt = 1500;   // above the threshold
constexpr int32_t kAltnRte = 9;         // the alternate route's parts follow the main ones
constexpr int32_t kRteSid = 0, kRteSidTrans = 1, kRteEnRoute = 2, kRteStarTrans = 3, kRteStar = 4,
                  kRteVia = 5, kRteAppr = 6, kRteMissed = 7, kRteEosid = 8;
constexpr double kCfPointNm = 5.0;      // a runway alone: the "CF" point 5.0 NM out
constexpr double kRwyPathDeg = -3.0;    // and the path angle to the threshold

int32_t Altn() { return Record().lProcAltn == 1 ? 1 : 0; }
int32_t Rte(int32_t lRoute) { return lRoute + Altn() * kAltnRte; }

int32_t OriginIndex(const FPLN& p) { return RouteOrigin(p); }

const BddRunway& DepRwy(const FPLN& p) { return p.ProcRwy[Altn() ? 2 : 0]; }
const BddRunway& ArrRwy(const FPLN& p) { return p.ProcRwy[Altn() ? 3 : 1]; }
double ArrMagVar(const FPLN& p) { return Altn() ? p.dAltnMagVar : p.dDestMagVar; }
const char* ArrApt(const FPLN& p) { return Altn() ? p.szAltn : p.szTo; }
char* LocIdent(FPLN& p) { return Altn() ? p.szAltnLocIdent : p.szInsText; }

// The runway's course, true, in 0 to 360.
double RwyCourse(const BddRunway& rwy, double dMagVar) {
  const BddBearing b = planner::RunwayBearing(rwy);
  double crs = b.dDeg + (b.lMagnetic == 1 ? dMagVar : 0.0);
  crs = std::fmod(crs, 360.0);
  return crs < 0.0 ? crs + 360.0 : crs;
}

template <size_t N>
void PutText(char (&dst)[N], const char* src) {
  std::snprintf(dst, N, "%s", src ? src : "");
}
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

// A leg that ends its procedure (DESC second character 'E' or 'B').
bool IsEndLeg(const BddProcLeg& g) { return g.szDesc[0] && (g.szDesc[1] == 'E' || g.szDesc[1] == 'B'); }

// An array entry that holds no leg: empty texts and TYPE 0.
bool IsClearedLeg(const BddProcLeg& g) { return g.lType == 0 && !g.szPath[0] && !g.szFix[0] && !g.szIdent[0]; }

// The first element from i to last that is not a discontinuity (a procedure
// whose IF does not continue the plan starts with one), last + 1 when none.
int32_t FirstPoint(const FPLN* p, int32_t i, int32_t last) {
  while (i <= last && p->L[i]->lType == pt::kDisco) ++i;
  return i;
}

// Builds legs after element i; the index of the last element built, or -1
// once an element could not be inserted (news 1037 sent by the builder).
int32_t BuildInto(int32_t* plNb, EleFpln** L, const BddProcLeg* pLegs, int32_t lNb, int32_t i,
                  int32_t lTypeRte, bool bStopAtLast, int32_t lClimb) {
  for (int32_t k = 0; k < lNb; ++k) {
    const BddProcLeg& g = pLegs[k];
    // DATABASE leaves the entry freed by merging two SID legs empty: no leg
    if (IsClearedLeg(g)) continue;
    ++i;
    const int32_t r = BuildProcLegs(&g, plNb, L, &i, Altn(), lClimb, lTypeRte, 0);
    if (r == kProcLegFailed) return -1;
    if (r == kProcLegNone) DelEleFpln(plNb, L, i--);
    if (bStopAtLast && IsEndLeg(g)) break;
  }
  return i;
}
int32_t BuildLegs(FPLN* p, const BddProcLeg* pLegs, int32_t lNb, int32_t i, int32_t lTypeRte,
                  bool bStopAtLast, int32_t lClimb = 1) {
  return BuildInto(&p->lNbL, p->L, pLegs, lNb, i, lTypeRte, bStopAtLast, lClimb);
}

// The TO of a plan: the first element after the FROM that is no pseudo
// waypoint (nor, in the A320, a step of its own type).
int32_t ToIndex(const FPLN* p) {
  int32_t to = 1;
  while (to < p->lNbL && (p->L[to]->lType == pt::kPseudo ||
                          (pt::kA320 && (p->L[to]->lType == pt::kStepClimb || p->L[to]->lType == pt::kStepDescent))))
    ++to;
  return to;
}

bool IsArrivalPart(int32_t lTypeRte) { return lTypeRte >= Rte(kRteStarTrans) && lTypeRte <= Rte(kRteMissed); }

// An arrival rebuilt while the aircraft flies it keeps the TO, ended by a
// discontinuity. A procedure then inserted into the temporary plan after
// that discontinuity (with nothing but arrival elements between) joins the
// waypoint ahead of the aircraft when it holds it (searched from `first` to
// `lStop`, not past the destination): the discontinuity and the elements up
// to the duplicate go, the TO takes the duplicate's route part, and the
// plan goes on from the TO along the procedure instead of sending the
// aircraft back to the procedure's beginning. The number of elements deleted.
int32_t JoinWaypointAhead(FPLN* p, int32_t first, int32_t lStop) {
  const SPlanner* rec = Ctx().pRec;
  if (!rec || p != &rec->TmpyFPLN) return 0;
  const int32_t a = ToIndex(p);
  if (a + 2 > first || first >= p->lNbL || p->L[a + 1]->lType != pt::kDisco) return 0;
  for (int32_t k = a + 2; k < first; ++k)
    if (p->L[k]->lType != pt::kDisco && p->L[k]->lType != pt::kPseudo && !IsArrivalPart(p->L[k]->lTypeRte))
      return 0;
  for (int32_t k = first; k <= lStop && k < p->lNbL && p->L[k]->lType != pt::kDest; ++k)
    if (SamePoint(p->L[k], p->L[a], true)) {
      p->L[a]->lTypeRte = p->L[k]->lTypeRte;
      DelRun(p, a + 1, k - a);
      return k - a;
    }
  return 0;
}

}  // namespace

int32_t RwyTextInProcList(const char* szRwyText, const BddProcLeg* pLegs, int32_t lNb) {
  if (!szRwyText || !pLegs || szRwyText[0] != 'R' || szRwyText[1] != 'W' || !szRwyText[2] || !szRwyText[3])
    return 0;
  for (int32_t k = 0; k < lNb; ++k) {
    const char* t = pLegs[k].szTrans;
    if (std::strncmp(t, "ALL", sizeof pLegs[k].szTrans) == 0) return 1;
    if (std::strncmp(t, szRwyText, 4) == 0 && (t[4] == szRwyText[4] || t[4] == 'B')) return 1;
  }
  return 0;
}

int32_t RwyInProcList(const char* szRwy, const BddProcLeg* pLegs, int32_t lNb) {
  if (!szRwy) return 0;
  char sz[8];
  std::snprintf(sz, sizeof sz, "RW%.3s", szRwy);
  return RwyTextInProcList(sz, pLegs, lNb);
}

int32_t FixInProcList(const char* szName, const BddProcLeg* pLegs, int32_t lNb) {
  if (!szName || !szName[0] || !pLegs) return 0;
  for (int32_t k = 0; k < lNb; ++k)
    if (std::strncmp(pLegs[k].szFix, szName, sizeof pLegs[k].szFix) == 0) return 1;
  return 0;
}

void ShowApprOnFpln(FPLN* p) {
  if (!p) return;
  int32_t lLine = 0;
  for (int32_t i = 0; i < p->lNbL; ++i)
    if (p->L[i] && p->L[i]->lTypeRte == Rte(kRteAppr)) {
      lLine = i > 0 ? i - 1 : 0;
      break;
    }
  if (SMcdu* m = BoundMcdu(CallSide())) m->lFirstLine = lLine;
}

namespace {

// The old departure after the origin goes; its last SID or transition
// element is kept.
void ClearDeparture(FPLN* p, int32_t o) {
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
}

}  // namespace

int32_t RouteOrigin(const FPLN& p) {
  if (p.lNbL < 1 || !p.L[0]) return -1;
  if (!Altn()) return p.L[0]->lType == pt::kOrigin ? 0 : -1;
  for (int32_t i = 1; i < p.lNbL; ++i)
    if (p.L[i]->lType == pt::kOrigin) return i;
  return -1;
}

int32_t RouteDest(const FPLN& p) {
  int32_t lSeen = 0;
  for (int32_t i = 0; i < p.lNbL; ++i)
    if (p.L[i] && p.L[i]->lType == pt::kDest && lSeen++ == Altn()) return i;
  return -1;
}

int32_t DepAirportOnOrigin(FPLN* p) {
  const int32_t o = p ? OriginIndex(*p) : -1;
  if (o < 0) return 0;
  ClearDeparture(p, o);
  EleFpln* org = p->L[o];
  org->dLat = Altn() ? p->dAltnOrigLat : p->InitPos[0].dValue;
  org->dLong = Altn() ? p->dAltnOrigLong : p->InitPos[1].dValue;
  std::snprintf(org->szIdent, sizeof org->szIdent, "%.4s", DepApt(*p));
  org->dMagVar = DepMagVar(*p);
  org->lLegWord = 0;
  return 0;
}

namespace {

int32_t DepRwyElt(FPLN* p, int32_t lRwyOnly) {
  static const char kRoutine[] = "InsDepRwyElt";
  const int32_t o = p ? OriginIndex(*p) : -1;
  if (o < 0) return 0;
  ClearDeparture(p, o);
  const BddRunway& rwy = DepRwy(*p);
  const double dMagVar = DepMagVar(*p);
  EleFpln* org = p->L[o];
  org->dLat = rwy.dLat;
  org->dLong = rwy.dLong;
  std::snprintf(org->szIdent, sizeof org->szIdent, "%.4s%.3s", DepApt(*p), rwy.szRwy);
  org->dMagVar = dMagVar;
  org->lLegWord = 0;
  if (!Altn()) PutText(p->szDepLocIdent, rwy.szLocIdent);
  if (lRwyOnly) return 0;

  const double crs = RwyCourse(rwy, dMagVar);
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
  if constexpr (pt::kA320) {
    // the course as a whole number of degrees (cut, as the integer conversion does)
    std::snprintf(org->szAirway, sizeof org->szAirway, "%c%c%c%03d", org->szIdent[0], org->szIdent[1],
                  org->szIdent[2], static_cast<int32_t>(crs));
    // the altitude point's leg distance stays 0
    if (o + 2 < p->lNbL && p->L[o + 2]->lType == pt::kDisco) return 0;
    return Disco(p, o + 2, Rte(kRteEnRoute), kRoutine) ? 0 : kPlannerListError;
  }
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

}  // namespace

int32_t InsDepRwyElt(FPLN* p, int32_t lRwyOnly) { return DepRwyElt(p, lRwyOnly); }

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

namespace {

// Whether the transition's legs (up to its end leg) end on `e`'s point
// without starting there: the fix of the last leg that has one.
bool EndsOnPoint(const BddProcLeg* pLegs, int32_t lNb, const EleFpln* e) {
  const char* szFirst = nullptr;
  const char* szLast = nullptr;
  for (int32_t k = 0; k < lNb; ++k) {
    const BddProcLeg& g = pLegs[k];
    if (IsClearedLeg(g)) continue;
    if (g.szFix[0]) {
      if (!szFirst) szFirst = g.szFix;
      szLast = g.szFix;
    }
    if (IsEndLeg(g)) break;
  }
  auto same = [&](const char* szFix) {
    if (!szFix) return false;
    const size_t n = strnlen(szFix, sizeof pLegs->szFix);
    return std::strncmp(szFix, e->szIdent, n) == 0 && n < sizeof e->szIdent && e->szIdent[n] == '\0';
  };
  return e->lType != pt::kDisco && same(szLast) && !same(szFirst);
}

}  // namespace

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
  // A plan that goes on from the SID straight to the transition's last
  // point (a STAR or the route beginning there) takes the transition
  // before that point, which it then joins.
  const bool bEndsOnNext = EndsOnPoint(pLegs, lNb, p->L[f]);
  if (p->L[f]->lType == pt::kDest || p->L[f]->lType == pt::kDisco || bEndsOnNext) {
    anchor = f - 1;
    while (anchor > o && p->L[anchor]->lType == pt::kDisco) --anchor;
    if (p->L[f]->lType == pt::kDest || bEndsOnNext)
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
  int32_t lLast = -1;
  return InsStarLegsTo(p, lIndex, lNb, pLegs, &lLast);
}

int32_t InsStarLegsTo(FPLN* p, int32_t lIndex, int32_t lNb, const BddProcLeg* pLegs, int32_t* plLast) {
  *plLast = -1;
  if (!p || !pLegs || lNb < 1 || lIndex < 1 || lIndex > p->lNbL) return 0;
  EleFpln* before = p->L[lIndex - 1];
  const int32_t i = BuildLegs(p, pLegs, lNb, lIndex - 1, Rte(kRteStar), true, -1);
  if (i < 0) return kPlannerListError;
  int32_t first = lIndex, last = i;
  // An IF on the en-route point before the index only put its constraints
  // there: the STAR joins the route at that point, which becomes its first,
  // as a point found further back does below.
  const BddProcLeg* g0 = pLegs;
  while (g0 < pLegs + lNb - 1 && IsClearedLeg(*g0)) ++g0;
  if (lIndex - 1 > 0 && p->L[lIndex - 1] == before && before->lTypeRte == Rte(kRteEnRoute) &&
      std::strncmp(g0->szPath, "IF", 2) == 0 && std::strncmp(before->szIdent, g0->szFix, sizeof g0->szFix) == 0) {
    before->lTypeRte = Rte(kRteStar);
    first = lIndex - 1;
  }
  if (last < first) return 0;
  // the STAR joins the en-route part at its first point (after the
  // discontinuity its IF may have brought)
  int32_t s = FirstPoint(p, first, last);
  if (s > last) s = first;
  for (int32_t k = first - 1; k > 0; --k) {
    const EleFpln* e = p->L[k];
    if (e->lTypeRte != Rte(kRteEnRoute) && e->lType != pt::kDisco) break;
    if (SamePoint(e, p->L[s], true)) {
      DelRun(p, k, s - k);
      last -= s - k;
      s = k;
      break;
    }
  }
  // The STAR began at this point before an approach rebuild took it out:
  // the discontinuity now before it goes.
  const LastDepElt& arr = Ctx().lastArr;
  if (s > 0 && p->L[s - 1]->lType == pt::kDisco && arr.lType != -1 && SamePoint(&arr.e, p->L[s], true)) {
    DelEleFpln(&p->lNbL, p->L, s - 1);
    --last;
  }
  if (last + 1 < p->lNbL && p->L[last + 1]->lType != pt::kDisco)
    LinkEleFpln(&p->lNbL, p->L, pt::kLegCF, last + 1, "");
  last -= JoinWaypointAhead(p, s, last);
  ShowApprOnFpln(p);
  *plLast = last;
  return 0;
}

namespace {

// The old arrival of the route goes: every element of the STAR
// transition to missed-approach parts before the route's end marker but
// the destination, with a discontinuity that follows one; the first STAR
// element is kept for the STAR's rejoining.
void ClearArrival(FPLN* p) {
  // The FROM and the TO of an arrival part stay, en route, the TO ended by
  // a discontinuity: the aircraft flies that leg. The TO is the first point
  // after the FROM: a pseudo waypoint before it (whose route word is its
  // kind: (LIM) and (DECEL) read as arrival parts) is no TO, and a
  // discontinuity put after one would cut the active leg, leaving NAV
  // flying to a fix it could never sequence.
  const int32_t to = ToIndex(p);
  if (!Altn() && to + 1 < p->lNbL && p->L[to]->lTypeRte > kRteEnRoute) {
    p->L[to]->lTypeRte = kRteEnRoute;
    if (p->L[to + 1]->lType != pt::kDisco) Disco(p, to + 1, kRteEnRoute, "InsApprFpln");
  }
  if (!Altn() && p->lNbL > 0 && p->L[0]->lType != pt::kDest && IsArrivalPart(p->L[0]->lTypeRte))
    p->L[0]->lTypeRte = kRteEnRoute;
  const int32_t lEnd = Altn() ? pt::kEndAltn : pt::kEndFpln;
  LastDepElt& last = Ctx().lastArr;
  bool bStarMet = false;
  for (int32_t i = 1; i < p->lNbL && p->L[i]->lType != lEnd;) {
    const EleFpln* e = p->L[i];
    if (e->lType == pt::kDest || e->lTypeRte < Rte(kRteStarTrans) || e->lTypeRte > Rte(kRteMissed)) {
      ++i;
      continue;
    }
    // A STAR that begins with a discontinuity did not join the route: its
    // first point is not kept, so the rebuilt STAR keeps that discontinuity.
    if (e->lTypeRte == Rte(kRteStar) && !bStarMet) {
      bStarMet = true;
      if (e->lType < pt::kOrigin && last.lType == -1) {
        std::memcpy(&last.e, e, ElementCopySize(e->lType));
        last.lType = e->lType;
      }
    }
    DelEleFpln(&p->lNbL, p->L, i);
    if (i < p->lNbL && p->L[i]->lType == pt::kDisco) {
      if (p->L[i]->lTypeRte == Rte(kRteStar)) bStarMet = true;
      DelEleFpln(&p->lNbL, p->L, i);
    }
  }
}

// The approach type of its name's first letter (the A320: LOC 1, GPS 6 and
// no back course).
int32_t ApprType(char c) {
  switch (c) {
    case 'B': return pt::kA320 ? 0 : 6;
    case 'I': return 2;
    case 'L': return pt::kA320 ? 1 : 0;
    case 'N': return 5;
    case 'P': return pt::kA320 ? 6 : 7;
    case 'R': return 4;
    case 'V': return 3;
    default: return 0;
  }
}
constexpr int32_t kApprIls = 2, kApprVor = 3, kApprNdb = 5, kApprBackCourse = 6;

// The path angle of a built leg: its ANGLE unless that says none (90).
void TakeAngle(EleFpln* e, const BddProcLeg& g) {
  if (g.dAngle != 90.0) {
    e->lAngleValid = 1;
    e->dPathAngle = g.dAngle;
  } else {
    e->lAngleValid = 0;
  }
}

// The approach legs before the destination at d; false once an element
// could not be inserted.
bool BuildApproach(FPLN* p, int32_t d, const BddProcLeg* pLegs, int32_t lNb) {
  const int32_t a = Altn();
  const int32_t lType = p->lTypeAppr[a];
  const BddRunway& rwy = ArrRwy(*p);
  bool bMissed = false;
  bool bNavaidSet = false;
  int32_t lLowAlt = 0;
  int32_t i = d - 1;
  for (int32_t k = 0; k < lNb; ++k) {
    const BddProcLeg& g = pLegs[k];
    const bool bRwyFix = g.szDesc[0] == 'G';
    if (!bMissed) {
      if (!pt::kA320 && lType == kApprBackCourse && bRwyFix && g.szVhf[0]) std::snprintf(LocIdent(*p), 5, "%.4s", g.szVhf);
      if ((lType == kApprNdb || lType == kApprVor) && !bNavaidSet && g.szVhf[0]) {
        PutText(lType == kApprNdb ? p->szApprNdb[a] : p->szApprVor[a], g.szVhf);
        bNavaidSet = true;
      }
      if (lType == kApprIls)
        for (int32_t lAlt : {g.lAlt1, g.lAlt2})
          if (lAlt > 0 && (lLowAlt == 0 || lAlt < lLowAlt)) lLowAlt = lAlt;
    }
    ++i;
    const int32_t lRte = Rte(bMissed ? kRteMissed : kRteAppr);
    const int32_t r = BuildProcLegs(&g, &p->lNbL, p->L, &i, a, bMissed ? 1 : -1, lRte, 0);
    if (r == kProcLegFailed) return false;
    if (r == kProcLegNone) {
      DelEleFpln(&p->lNbL, p->L, i--);
    } else {
      TakeAngle(p->L[i], g);
    }
    const bool bMap = g.szDesc[0] == 'M' || (g.szDesc[0] && g.szDesc[1] && g.szDesc[2] == 'M');
    if (bMap && !bMissed) {
      bMissed = true;
      if (lType == kApprIls) p->lApprLowAlt[a] = lLowAlt;
      const int32_t dest = RouteDest(*p);
      if (dest < 0) return true;
      EleFpln* de = p->L[dest];
      if (lType == kApprVor || lType == kApprNdb) {
        PutText(p->szApprText[a], de->szIdent);
        if (!bRwyFix && r == kProcLegBuilt && i != dest && p->L[i]->lType < pt::kOrigin) {
          // the missed-approach point stands for the destination
          EleFpln* e = p->L[i];
          e->lType = pt::kDest;
          e->dPredAlt = de->dPredAlt;
          e->dLegCrs = de->dLegCrs;
          DelEleFpln(&p->lNbL, p->L, dest);
          if (dest < i) --i;
        }
      } else {
        std::snprintf(de->szIdent, sizeof de->szIdent, "%.4s%.3s", ArrApt(*p), rwy.szRwy);
      }
    }
    if (IsEndLeg(g)) break;
  }
  if (lType == kApprIls && !bMissed) p->lApprLowAlt[a] = lLowAlt;
  return true;
}

}  // namespace

namespace {
// PERF APPR's DH of the plan's page (the temporary plan is the primary's
// revision): no value, the field back to its brackets.
void ResetDh(const FPLN& p) {
  SPlanner* r = Ctx().pRec;
  if (!r) return;
  const int32_t side = &p == &r->SecondaryFPLN ? 1 : 0;
  const PlannerField id = side ? FieldTable(PF_PerfApproachDh).twin : PF_PerfApproachDh;
  if (id != PF_NONE) {
    DataField& f = r->Fields.df[id];
    f.lEntered = 0;
    if (f.lState == FIELD_VALUE) f.lState = FIELD_BRACKETS;
  }
  PlanPageValues& pv = r->Fields.Pages.Plan[side];
  pv.lDh = -1;
  std::memset(pv.szDh, 0, sizeof pv.szDh);
}
}  // namespace

int32_t InsApprFpln(FPLN* p, int32_t lNb, const BddProcLeg* pLegs, int32_t lFresh) {
  static const char kRoutine[] = "InsApprFpln";
  if (!p) return -1;
  const int32_t a = Altn();
  ClearArrival(p);
  const int32_t d = RouteDest(*p);
  if (d < 0) return -1;
  EleFpln* dest = p->L[d];
  const BddRunway& rwy = ArrRwy(*p);
  const double dMagVar = ArrMagVar(*p);
  char* szLoc = LocIdent(*p);
  // without a runway there is no threshold to go to, nor an axis for "CF"
  if (!rwy.szRwy[0] && lNb == 0) lNb = -1;
  if (lNb < 0 || !rwy.szRwy[0]) {
    dest->dLat = a ? p->dAltnLat : p->dDestLat;
    dest->dLong = a ? p->dAltnLong : p->dDestLong;
    szLoc[0] = '\0';
  } else {
    dest->dLat = rwy.dLat;
    dest->dLong = rwy.dLong;
    dest->dMagVar = dMagVar;
    dest->dLegCrs = RwyCourse(rwy, dMagVar);
    std::snprintf(szLoc, 5, "%.4s", rwy.szLocIdent);
  }
  p->szApprNdb[a][0] = p->szApprVor[a][0] = '\0';
  const int32_t lOldType = p->lTypeAppr[a];
  p->lTypeAppr[a] = ApprType(p->szAppr[a][0]);
  if (!a && pt::kA320) {
    // the A320 resets its PERF APPR minimum and decision height on a new approach only
    if (lFresh == 1) {
      p->lMda = -1;
      ResetDh(*p);
    }
  } else if (!a) {
    // the PERF APPR minimum goes with a change to an ILS and with a new approach
    if ((p->lTypeAppr[a] == kApprIls && lOldType != kApprIls) || lFresh == 1) p->lMda = -1;
    // and the decision height with any approach other than an ILS, and with a new one
    if (p->lTypeAppr[a] != kApprIls || lFresh == 1) ResetDh(*p);
  }
  p->lApprLowAlt[a] = 0;

  if (lNb == 0) {
    // the runway alone: a "CF" point on its axis and a 3 degree path
    dest->lAngleValid = 1;
    dest->dPathAngle = kRwyPathDeg;
    const double crs = dest->dLegCrs;
    if (InsEleFpln(&p->lNbL, p->L, pt::kWaypoint, d) != 0) {
      InsertFailed(kRoutine);
      return -1;
    }
    EleFpln* cf = p->L[d];
    dest = p->L[d + 1];
    std::snprintf(cf->szIdent, sizeof cf->szIdent, "CF");
    std::snprintf(cf->szIcao, sizeof cf->szIcao, "..");
    Ctx().pCompute->CalcPointAtBrgDist(rwy.dLat, rwy.dLong, std::fmod(crs + 180.0, 360.0), kCfPointNm,
                                       &cf->dLat, &cf->dLong);
    cf->dMagVar = dMagVar;
    cf->lTypeRte = Rte(kRteAppr);
    cf->dLegDist = kCfPointNm;
    cf->dLegCrs = crs;
    cf->lLegKind = pt::kLegCF;
    std::snprintf(dest->szIdent, sizeof dest->szIdent, "%.4s%.3s", ArrApt(*p), rwy.szRwy);
    PutText(p->szApprText[a], dest->szIdent);
    if (d > 0 && p->L[d - 1]->lType != pt::kDisco && !Disco(p, d, Rte(kRteEnRoute), kRoutine)) return -1;
  } else if (lNb > 0 && pLegs) {
    if (!BuildApproach(p, d, pLegs, lNb)) return -1;
  }
  ShowApprOnFpln(p);
  return d;
}

namespace {

// The VIA legs; false once an element could not be inserted.
bool ViaLegs(FPLN* p, int32_t lIndex, int32_t lNb, const BddProcLeg* pLegs) {
  if (!p || !pLegs || lNb < 1 || lIndex < 1 || lIndex >= p->lNbL) return true;
  const int32_t a = Altn();
  const int32_t lStart = p->L[lIndex]->lTypeRte == Rte(kRteStar) ? lIndex : lIndex - 1;
  int32_t last = BuildLegs(p, pLegs, lNb, lStart, Rte(kRteVia), true, -1);
  if (last < 0) return false;
  int32_t first = lStart + 1;
  if (last < first) return true;
  if (p->szAppr[a][0]) {
    // the VIA ends on the approach's first fix: one element with the
    // stronger constraints of the two
    if (last + 1 < p->lNbL && p->L[last + 1]->lType == pt::kDisco) DelEleFpln(&p->lNbL, p->L, last + 1);
    int32_t o = last + 1;
    if (o < p->lNbL && p->L[o]->lType == pt::kDisco) ++o;
    if (o < p->lNbL && p->L[o]->lType != pt::kDest && SamePoint(p->L[last], p->L[o], true)) {
      EleFpln* v = p->L[last];
      const EleFpln* w = p->L[o];
      if (w->dSpdCstr > 0.0 && (v->dSpdCstr <= 0.0 || w->dSpdCstr < v->dSpdCstr)) {
        v->dSpdCstr = w->dSpdCstr;
        v->lSpdCstrMet = w->lSpdCstrMet;
      }
      if (v->lTypeCAlt == 0 || (w->lTypeCAlt != 0 && (v->lAltCstr1 < w->lAltCstr1 || v->lTypeCAlt < w->lTypeCAlt))) {
        v->lTypeCAlt = w->lTypeCAlt;
        v->lAltCstr1 = w->lAltCstr1;
        v->lAltCstr2 = w->lAltCstr2;
      }
      if (!v->szAirway[0]) std::memcpy(v->szAirway, w->szAirway, sizeof v->szAirway);
      std::memcpy(reinterpret_cast<char*>(v) + planner_overlay::kDesc,
                  reinterpret_cast<const char*>(w) + planner_overlay::kDesc, planner_overlay::kDescLen);
      v->lTypeRte = w->lTypeRte;
      v->lLegKind = w->lLegKind;
      v->dLegCrs = w->dLegCrs;
      v->dLegDist = w->dLegDist;
      DelRun(p, last + 1, o - last);
    }
  }
  if (p->szStar[a][0]) {
    if (first > 0 && p->L[first - 1]->lType == pt::kDisco && first - 2 >= 0 &&
        p->L[first - 2]->lTypeRte == Rte(kRteStar)) {
      DelEleFpln(&p->lNbL, p->L, first - 1);
      --first;
      --last;
    } else if (first < last && p->L[first]->lType == pt::kDisco && p->L[first - 1]->lTypeRte == Rte(kRteStar)) {
      // the discontinuity that the VIA's IF put after the STAR's last point
      DelEleFpln(&p->lNbL, p->L, first);
      --last;
    }
    // the VIA from a fix of the STAR: the plan holds that fix once
    for (int32_t k = first - 1; k > 0 && p->L[k]->lTypeRte == Rte(kRteStar); --k)
      if (p->L[k]->lLegKind != pt::kLegHF && SamePoint(p->L[k], p->L[first], true)) {
        DelRun(p, k, first - k);
        break;
      }
  }
  return true;
}

}  // namespace

void InsViaLegs(FPLN* p, int32_t lIndex, int32_t lNb, const BddProcLeg* pLegs) { ViaLegs(p, lIndex, lNb, pLegs); }

int32_t InsStarTransLegs(FPLN* p, int32_t lNb, const BddProcLeg* pLegs) {
  if (!p || !pLegs || lNb < 1) return -1;
  int32_t q = 1;
  while (q < p->lNbL && p->L[q]->lTypeRte != Rte(kRteStar) && p->L[q]->lTypeRte != Rte(kRteVia)) ++q;
  if (q >= p->lNbL) return -1;
  const int32_t lPart = p->L[q]->lTypeRte;
  int32_t last = BuildLegs(p, pLegs, lNb, q - 1, Rte(kRteStarTrans), true, -1);
  if (last < q) return -1;
  // the procedure goes on from the transition's last point
  for (int32_t k = last + 1; k < p->lNbL && p->L[k]->lTypeRte == lPart; ++k)
    if (SamePoint(p->L[k], p->L[last], true)) {
      DelRun(p, last + 1, k - last);
      break;
    }
  // and the en-route part ends where the transition begins: at its first
  // point, after the discontinuity its IF may have brought
  const int32_t first = FirstPoint(p, q, last);
  for (int32_t k = q - 1; k >= 2 && first <= last; --k)
    if (SamePoint(p->L[k], p->L[first], false)) {
      DelRun(p, k, first - k);
      last -= first - k;
      break;
    }
  // the transition, or the STAR or VIA after it, joins the waypoint ahead;
  // one that holds it only in the STAR or VIA leaves the plan at that waypoint
  const int32_t lGone = JoinWaypointAhead(p, q, p->lNbL - 1);
  if (lGone > 0) last = last - lGone < q - 2 ? q - 2 : last - lGone;
  return last;
}

}  // namespace planner
