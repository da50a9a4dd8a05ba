// Route decoding: a company route's tuples (DATABASE's COROUTE legs, in route
// order) become the main or the alternate route of a plan. Named points,
// airways and their crossings are built here; SIDs, STARs, approaches and
// their transitions go through the procedure inserters.
//
// Every element creation is checked: a refused one ends the decoding with
// news 1037 naming the routine, and the plan keeps what was inserted.
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "planner/core.h"
#include "planner/handlers.h"
#include "planner/route.h"

namespace pt = planner_traits;

namespace planner {
namespace {

constexpr int32_t kNewsFixNotFound = 3001;
constexpr int32_t kNewsRwyNotFound = 3003;
constexpr int32_t kNewsAptNotFound = 3004;
constexpr int32_t kNewsNavaidNotFound = 3005;
constexpr int32_t kNewsAwyNotFound = 3006;
constexpr int32_t kStepIndex = -10;     // a tuple of this INDEX carries a step
constexpr int32_t kMaxSteps = 4;        // entries of a step list
constexpr int32_t kAltnParts = 9;       // the alternate route's parts follow the main ones
constexpr int32_t kRteSid = 0, kRteSidTrans = 1, kRteStar = 4, kRteVia = 5;
constexpr char kXingIcao[] = "xx";      // ICAO code of a crossing fix of two airways

// Classes that are points without a type of their own: plain waypoints
// (ElementTypeOfClass gives every class outside its table kWaypoint).
constexpr int32_t kPlainClasses[] = {BDD_CLASS_WAYPOINT, BDD_CLASS_RUNWAY, BDD_CLASS_ILS,
                                     BDD_CLASS_ILS_DME, BDD_CLASS_LOC};

void News(int32_t lCode, const char* szText) {
  if (Ctx().links.News) Ctx().links.News(lCode, szText);
}

void NewsName(int32_t lCode, const char* szFormat, const char* szName) {
  char sz[96];
  std::snprintf(sz, sizeof sz, szFormat, szName);
  News(lCode, sz);
}

// A fixed-size text copied with its terminator inside the field.
void CopyText(char* dst, size_t n, const char* src, size_t nSrc) {
  std::memset(dst, 0, n);
  if (!src) return;
  size_t len = 0;
  while (len < nSrc && len < n - 1 && src[len]) ++len;
  std::memcpy(dst, src, len);
}
template <size_t N, size_t M>
void CopyField(char (&dst)[N], const char (&src)[M]) {
  CopyText(dst, N, src, M);
}

// Equal texts of two fields of n bytes at most (each may fill its field).
bool Same(const char* a, size_t na, const char* b, size_t nb) {
  const size_t la = strnlen(a, na), lb = strnlen(b, nb);
  return la == lb && std::memcmp(a, b, la) == 0;
}

double MagVar(double dLat, double dLong) {
  const SCompute* k = Ctx().pCompute;
  return k && k->CalcMagVar ? k->CalcMagVar(dLat, dLong) : 0.0;
}

int32_t Count(const FPLN& p) {
  if (p.lNbL < 0) return 0;
  return p.lNbL > pt::kListSlots ? pt::kListSlots : p.lNbL;
}

// Route part of a point inserted after `prev`: en route, or the alternate's.
int32_t EnRouteAfter(const EleFpln* prev) { return prev && prev->lTypeRte > 8 ? 11 : 2; }

EleFpln* NewElt(FPLN& p, int32_t lType, int32_t i, const char* szRoutine) {
  if (i < 0 || i > Count(p) || InsEleFpln(&p.lNbL, p.L, lType, i) != 0) {
    InsertFailed(szRoutine);
    return nullptr;
  }
  return p.L[i];
}

// A discontinuity at i with the position and route part of the element before.
bool DiscoAt(FPLN& p, int32_t i, const char* szRoutine) {
  EleFpln* d = NewElt(p, pt::kDisco, i, szRoutine);
  if (!d) return false;
  if (i > 0 && p.L[i - 1]) {
    const EleFpln* b = p.L[i - 1];
    d->dLat = b->dLat;
    d->dLong = b->dLong;
    d->dMagVar = b->dMagVar;
    d->lTypeRte = b->lTypeRte;
  }
  return true;
}

#ifndef FMGS_EDITION_A320
// One airway leg's fix as a waypoint after element i-1.
EleFpln* AirwayFix(FPLN& p, int32_t i, const BddAirwayLeg& g, int32_t lTypeRte, const char* szAirway,
                   const char* szRoutine) {
  EleFpln* e = NewElt(p, pt::kWaypoint, i, szRoutine);
  if (!e) return nullptr;
  CopyField(e->szIdent, g.szFix);
  CopyField(e->szIcao, g.szIcao);
  e->dLat = g.dLat;
  e->dLong = g.dLong;
  e->lTypeRte = lTypeRte;
  if (g.lClass == -1) {
    e->dMagVar = MagVar(g.dLat, g.dLong);
  } else {
    e->lType = NavaidElementType(g.lClass);
    e->dMagVar = g.dMagVar;
  }
  LinkEleFpln(&p.lNbL, p.L, pt::kLegDF, i, szAirway);
  return e;
}

#endif

int32_t FindFix(const char* szIdent, size_t n, const BddAirwayLeg* pLegs, int32_t lNb) {
  for (int32_t k = 0; k < lNb; ++k)
    if (Same(pLegs[k].szFix, sizeof pLegs[k].szFix, szIdent, n)) return k;
  return -1;
}

}  // namespace

int32_t NavaidElementType(int32_t lClass) {
  const int32_t lType = ElementTypeOfClass(lClass);
  if (lType != pt::kWaypoint) return lType;
  bool bPlain = false;
  for (int32_t c : kPlainClasses) bPlain = bPlain || c == lClass;
  if (!bPlain) Fmgs00DebugBreak(fmgs::kModPlanner, "(uGestPln) Unknown navaid class %d.", lClass);
  return pt::kWaypoint;
}

bool FindAirwayXing(const BddAirwayLeg* a, int32_t n, const BddAirwayLeg* b, int32_t m, int32_t* plK,
                    int32_t* plI, double* pdLat, double* pdLong) {
#ifdef FMGS_EDITION_A320
  // the A320 COMPUTE has no leg-leg crossing and its airway legs no positions:
  // the A320 airway entry is its own
  return false;
#else
  const SCompute* c = Ctx().pCompute;
  if (!a || !b || !c || !c->CalcLegLegXing) return false;
  for (int32_t k = 1; k < n; ++k)
    for (int32_t i = 1; i < m; ++i)
      if (c->CalcLegLegXing(a[k - 1].dLat, a[k - 1].dLong, a[k].dLat, a[k].dLong, b[i - 1].dLat,
                            b[i - 1].dLong, b[i].dLat, b[i].dLong, pdLat, pdLong) == 0) {
        *plK = k;
        *plI = i;
        return true;
      }
  return false;
#endif
}

int32_t FindIdentInList(const char* szIdent, const BddAirwayLeg* pLegs, int32_t lNb) {
  if (!szIdent || !pLegs || lNb < 1) return 0;
  return FindFix(szIdent, sizeof(EleFpln::szIdent), pLegs, lNb) >= 0 ? 1 : 0;
}

int32_t InsNamedWpt(FPLN* pPlan, int32_t i, const char* szIdent, const char* szIcao, char cKind) {
  static const char kRoutine[] = "InsNamedWpt";
  if (!pPlan || !szIdent || i < 1 || i > Count(*pPlan) || !pPlan->L[i - 1]) return kNamedNotFound;
  FPLN& p = *pPlan;
  const char* icao = szIcao ? szIcao : "";
  const EleFpln* prev = p.L[i - 1];
  const double dRefLat = prev->dLat, dRefLong = prev->dLong;
  const int32_t lTypeRte = prev->lTypeRte < 9 ? 2 : 11;
  EleFpln* e = NewElt(p, pt::kWaypoint, i, kRoutine);
  if (!e) return kRoutePlanFull;
  CopyText(e->szIdent, sizeof e->szIdent, szIdent, sizeof e->szIdent);
  CopyText(e->szIcao, sizeof e->szIcao, icao, sizeof e->szIcao);
  e->lTypeRte = lTypeRte;

  SDatabase* db = Ctx().pDatabase;
  bool bFound = false;
  if (cKind == 'A') {
    BddAirport a{};
    bFound = db && db->GetAptNear && db->GetAptNear(szIdent, icao, dRefLat, dRefLong, &a) == 0;
    if (bFound) {
      e->dLat = a.dLat;
      e->dLong = a.dLong;
      e->dMagVar = MagVar(a.dLat, a.dLong);
    } else {
      NewsName(kNewsAptNotFound, "(uGestPln#2) Airport <%s> not found.\n", szIdent);
    }
  } else if (cKind == 'E' || cKind == 'P') {
    BddMapPoint w{};
    bFound = db && db->GetWptNear && db->GetWptNear(szIdent, icao, "", dRefLat, dRefLong, &w) == 0;
    if (bFound) {
      e->dLat = w.dLat;
      e->dLong = w.dLong;
      e->dMagVar = MagVar(w.dLat, w.dLong);
    } else {
      NewsName(kNewsFixNotFound, "(uGestPln#2) Fix <%s> not found.\n", szIdent);
    }
  } else {
    BddNavaid v{};
    int32_t lTuple = -1;
    BddNavaidPos n{};
    if (db && db->SelVorIdent && db->SelVorIdent(szIdent, icao, &v, &lTuple) == 0) {
      bFound = true;
      e->dLat = v.dLat;
      e->dLong = v.dLong;
      e->dMagVar = v.lMagVar;
      e->lType = NavaidElementType(v.lClass);
    } else if (db && db->GetNavaidNear && db->GetNavaidNear(szIdent, icao, dRefLat, dRefLong, &n) == 0) {
      bFound = true;
      e->dLat = n.dLat;
      e->dLong = n.dLong;
      e->dMagVar = n.dMagVar;
      e->lType = NavaidElementType(n.lClass);
    } else {
      NewsName(kNewsNavaidNotFound, "(uGestPln#3) Navaid <%s> not found.\n", szIdent);
    }
  }
  // A name not found leaves no element: a made-up position would be drawn
  // and flown toward.
  if (!bFound) {
    DelEleFpln(&p.lNbL, p.L, i);
    return kNamedNotFound;
  }
  LinkEleFpln(&p.lNbL, p.L, pt::kLegDF, i, "");
  return kNamedInserted;
}

int32_t InsAirwayLegs(const char* szAirway, const char* szExit, FPLN* pPlan, int32_t i,
                      const BddAirwayLeg* pLegs, int32_t lNb) {
#ifdef FMGS_EDITION_A320
  // The A320 airway legs carry no fix positions: the A320 airway entry
  // resolves each fix in DATABASE.
  return InsAirwayLegs320(szAirway, szExit, pPlan, i, pLegs, lNb);
#else
  static const char kRoutine[] = "InsAirwayLegs";
  if (!pPlan || !pLegs || lNb < 1 || i < 0 || i >= Count(*pPlan) || !pPlan->L[i]) return i;
  FPLN& p = *pPlan;
  const EleFpln& entry = *p.L[i];
  int32_t e = FindFix(entry.szIdent, sizeof entry.szIdent, pLegs, lNb);
  if (e < 0) e = 0;
  // An exit that is not on the airway ends the walk at its last fix.
  int32_t x = szExit ? FindFix(szExit, sizeof(EleFpln::szIdent), pLegs, lNb) : -1;
  if (x < 0) x = lNb - 1;
  const int32_t lDir = x > e ? 1 : -1;
  const int32_t lTypeRte = entry.lTypeRte > 8 ? 11 : 2;
  char szName[sizeof entry.szAirway] = {};
  if (szAirway) CopyText(szName, sizeof szName, szAirway, sizeof szName);
  int32_t last = i;
  for (int32_t k = e; k != x;) {
    k += lDir;
    const BddAirwayLeg& g = pLegs[k];
    EleFpln* f = AirwayFix(p, last + 1, g, lTypeRte, szName, kRoutine);
    if (!f) return kRoutePlanFull;
    ++last;
    // the end of a continuous airway: the route breaks after it
    if (k != x && g.szWptCode[1] == 'E') {
      if (!DiscoAt(p, last + 1, kRoutine)) return kRoutePlanFull;
      ++last;
    }
  }
  return last;
#endif
}

namespace {

// One route part being decoded: its airports, selections and insertion index.
class RouteDecoder {
 public:
  RouteDecoder(FPLN& p, int32_t lAltn) : p_(p), r_(lAltn) {
    if (r_ == 0) {
      dep_ = p.szFrom;
      depIcao_ = p.szFromIcao;
      arr_ = p.szTo;
      arrIcao_ = p.szToIcao;
    } else {
      dep_ = p.szTo;
      depIcao_ = p.szToIcao;
      arr_ = p.szAltn;
      arrIcao_ = p.szAltnIcao;
    }
  }

  // The first insertion index, -1 when the route part has no origin.
  bool Start() {
    if (r_ == 0) {
      i_ = 1;
      return planner::Count(p_) >= 2 && p_.L[0];
    }
    for (int32_t k = 1; k < planner::Count(p_); ++k)
      if (p_.L[k] && p_.L[k]->lType == pt::kOrigin) {
        i_ = k + 1;
        return true;
      }
    return false;
  }

  // False once the plan is full: the decoding ends there.
  bool Tuple(const BddCoRteLeg& t, bool bLast) {
    ClampIndex();
    const char* v = t.szVia;
    if (v[0] == 'A' && v[1] == 'W') return Airway(t);
    if (v[0] == 'A' && v[1] == 'P' && v[2] == 'T') return ApproachVia(t);
    if (v[0] == 'A' && v[1] == 'P') return Approach(t);
    if (v[0] == 'D') return Direct(t, bLast);
    if (v[0] == 'I') return Initial(t);
    if (v[0] == 'S' && v[1] == 'I') return Sid(t);
    if (v[0] == 'S' && v[1] == 'T') return Star(t);
    if (v[0] == 'S' && v[1] == 'R') {
      CopyTo(p_.szStarTrans[r_], t.szTrans);
      p_.lStarTransSel[r_] = 1;
    }
    return true;
  }

 private:
  static constexpr char kRoutine[] = "DecodeRteFpln";

  template <size_t N, size_t M>
  static void CopyTo(char (&dst)[N], const char (&src)[M]) {
    planner::CopyField(dst, src);
  }

  int32_t Part(int32_t lRoute) const { return lRoute + r_ * planner::kAltnParts; }
  BddRunway& DepRwy() { return p_.ProcRwy[r_ == 0 ? 0 : 2]; }
  BddRunway& ArrRwy() { return p_.ProcRwy[r_ == 0 ? 1 : 3]; }
  SDatabase* Db() const { return Ctx().pDatabase; }

  // The index kept inside the plan: after the origin, before the last element.
  void ClampIndex() {
    const int32_t n = planner::Count(p_);
    if (i_ > n - 1) i_ = n - 1;
    if (i_ < 1) i_ = 1;
  }

  // A heap array of n records that a DATABASE fetch fills; empty when the
  // fetch fails or no memory is left (the tuple is then skipped).
  template <typename T>
  static std::unique_ptr<T[]> Fetch(int32_t n, int32_t (*get)(T*), int32_t lSpare = 0) {
    if (n <= 0 || !get) return nullptr;
    std::unique_ptr<T[]> a(new (std::nothrow) T[static_cast<size_t>(n) + lSpare]());
    if (a && get(a.get()) != 0) a.reset();
    return a;
  }

  // The step of a tuple of INDEX -10 at the element it inserted.
  void Step(const BddCoRteLeg& t, int32_t k) {
    if (t.lIndex != planner::kStepIndex || k < 0 || k >= planner::Count(p_) || !p_.L[k]) return;
    StepList& s = p_.Steps;
    if (s.lStepCount < 0 || s.lStepCount >= planner::kMaxSteps) return;  // the list is full
    EleFpln& e = *p_.L[k];
    e.lStepFlag = 1;
    e.lStepWord = t.lCruise;
    StepAlt& a = s.Step[s.lStepCount++];
    a = StepAlt{};
    planner::CopyField(a.szIdent, t.szFix);
    a.lAlt = t.lCruise;
    a.lActive = 1;
  }

  // A named point at the index; false when the plan is full.
  bool Named(const BddCoRteLeg& t) {
    char szFix[sizeof t.szFix + 1] = {}, szIcao[sizeof t.szIcaoFix + 1] = {};
    planner::CopyField(szFix, t.szFix);
    planner::CopyField(szIcao, t.szIcaoFix);
    const int32_t r = planner::InsNamedWpt(&p_, i_, szFix, szIcao, t.szSec[0]);
    if (r == planner::kRoutePlanFull) return false;
    if (r == planner::kNamedInserted) Step(t, i_++);
    return true;
  }

  // The legs of airway szAwy, one slot more for a crossing to add; lNb 0
  // when the airway is missing (news 3006).
  std::unique_ptr<BddAirwayLeg[]> AirwayLegs(const char* szAwy, int32_t& lNb) {
    SDatabase* db = Db();
    lNb = db && db->SelAirway ? db->SelAirway(szAwy) : 0;
    std::unique_ptr<BddAirwayLeg[]> legs;
    if (lNb > 0 && db->GetAirwayLegs) legs = Fetch<BddAirwayLeg>(lNb, db->GetAirwayLegs, 1);
    if (!legs) {
      if (lNb <= 0) planner::NewsName(planner::kNewsAwyNotFound, "(uGestPln#1) Airway <%s> not found.\n", szAwy);
      lNb = 0;
    }
    return legs;
  }

  bool Airway(const BddCoRteLeg& t) {
    char szAwy[sizeof t.szAwy + 1] = {}, szFix[sizeof t.szFix + 1] = {};
    planner::CopyField(szAwy, t.szAwy);
    planner::CopyField(szFix, t.szFix);
    int32_t n = 0;
    std::unique_ptr<BddAirwayLeg[]> legs = AirwayLegs(szAwy, n);
    if (!legs) return true;
    const EleFpln& before = *p_.L[i_ - 1];
    if (pending_ >= 0) {
      // the crossing with the previous airway joins this airway's fixes
      if (pending_ <= n) {
        for (int32_t k = n; k > pending_; --k) legs[k] = legs[k - 1];
        BddAirwayLeg& x = legs[pending_];
        x = BddAirwayLeg{};
        planner::CopyText(x.szFix, sizeof x.szFix, before.szIdent, sizeof before.szIdent);
        planner::CopyText(x.szIcao, sizeof x.szIcao, planner::kXingIcao, sizeof planner::kXingIcao);
#ifndef FMGS_EDITION_A320
        x.dLat = before.dLat;
        x.dLong = before.dLong;
        x.dMagVar = before.dMagVar;
        x.lClass = -1;
#endif
        ++n;
      }
      pending_ = -1;
    }
    if (!pt::kAirwayCrossings ||
        !Same(t.szIcaoFix, sizeof t.szIcaoFix, planner::kXingIcao, sizeof planner::kXingIcao)) {
      const int32_t last = planner::InsAirwayLegs(szAwy, szFix, &p_, i_ - 1, legs.get(), n);
      if (last == planner::kRoutePlanFull) return false;
      if (last >= i_) {
        i_ = last + 1;
        if (Same(p_.L[last]->szIdent, sizeof p_.L[last]->szIdent, szFix, sizeof szFix)) Step(t, last);
      }
      return true;
    }
    return Crossing(t, szAwy, szFix, legs.get(), n);
  }

  // An airway left at its crossing with the next one ("X" + its ident).
  bool Crossing(const BddCoRteLeg& t, const char* szAwy, const char* szFix, const BddAirwayLeg* a,
                int32_t n) {
    const char* szNext = szFix[0] ? szFix + 1 : szFix;
    int32_t m = 0;
    std::unique_ptr<BddAirwayLeg[]> b = AirwayLegs(szNext, m);
    if (!b) return true;
    int32_t kx = -1, ix = -1;
    double dLat = 0.0, dLong = 0.0;
    // no crossing: nothing for this tuple
    if (!planner::FindAirwayXing(a, n, b.get(), m, &kx, &ix, &dLat, &dLong)) return true;
    const EleFpln& entry = *p_.L[i_ - 1];
    int32_t e = planner::FindFix(entry.szIdent, sizeof entry.szIdent, a, n);
    if (e < 0) e = 0;
    const int32_t lLastBefore = e < kx ? kx - 1 : kx;
    const int32_t last =
        planner::InsAirwayLegs(szAwy, a[lLastBefore].szFix, &p_, i_ - 1, a, n);
    if (last == planner::kRoutePlanFull) return false;
    i_ = last + 1;
    EleFpln* x = planner::NewElt(p_, pt::kWaypoint, i_, kRoutine);
    if (!x) return false;
    planner::CopyText(x->szIdent, sizeof x->szIdent, szFix, sizeof t.szFix);
    planner::CopyText(x->szIcao, sizeof x->szIcao, planner::kXingIcao, sizeof planner::kXingIcao);
    x->dLat = dLat;
    x->dLong = dLong;
    x->dMagVar = planner::MagVar(dLat, dLong);
    x->lTypeRte = planner::EnRouteAfter(p_.L[i_ - 1]);
    LinkEleFpln(&p_.lNbL, p_.L, pt::kLegDF, i_, szAwy);
    ++i_;
    pending_ = ix;
    return true;
  }

  bool Direct(const BddCoRteLeg& t, bool bLast) {
    if (t.szSec[0] == 'R') {
      BddRunway rwy{};
      char szRwy[sizeof t.szFix + 1] = {};
      planner::CopyField(szRwy, t.szFix);
      if (!Db() || !Db()->GetRwy || Db()->GetRwy(arr_, arrIcao_, szRwy, &rwy) != 0) {
        RwyNews(3, szRwy, arr_);
        return true;
      }
      ArrRwy() = rwy;
      for (int32_t k = i_; k < planner::Count(p_); ++k) {
        EleFpln* d = p_.L[k];
        if (!d || d->lType != pt::kDest) continue;
        d->dLat = rwy.dLat;
        d->dLong = rwy.dLong;
        d->dMagVar = planner::MagVar(rwy.dLat, rwy.dLong);
        std::snprintf(d->szIdent, sizeof d->szIdent, "%.4s%.3s", arr_, szRwy[0] && szRwy[1] ? szRwy + 2 : "");
        break;
      }
      return true;
    }
    // the destination airport named by the last tuple is already the plan's end
    if (bLast && t.szSec[0] == 'A' && Same(t.szFix, sizeof t.szFix, arr_, sizeof p_.szTo)) return true;
    return Named(t);
  }

  bool Initial(const BddCoRteLeg& t) {
    if (t.szSec[0] == 'R') return DepartureRunway(t);
    if (!planner::DiscoAt(p_, i_, kRoutine)) return false;
    ++i_;
    return t.szSec[0] == 'A' ? true : Named(t);
  }

  bool DepartureRunway(const BddCoRteLeg& t) {
    char szRwy[sizeof t.szFix + 1] = {};
    planner::CopyField(szRwy, t.szFix);
    BddRunway rwy{};
    if (!Db() || !Db()->GetRwy || Db()->GetRwy(dep_, depIcao_, szRwy, &rwy) != 0) {
      RwyNews(4, szRwy, dep_);
      return true;
    }
    DepRwy() = rwy;
    planner::CopyField(p_.szDepRwy[r_], rwy.szRwy);
    p_.lRwySel[r_] = 1;
    if (planner::InsDepRwyElt(&p_, 0) != 0) return false;
    AfterDeparture();
    if (::ClearEOS(&p_, r_) != 0) return true;
    const int32_t n = Db()->CountEosidLegs ? Db()->CountEosidLegs(dep_, depIcao_, rwy.szRwy) : 0;
    std::unique_ptr<BddProcLeg[]> legs = Fetch<BddProcLeg>(n, Db()->GetEosidLegs);
    if (!legs) {
      std::memset(p_.szEosid[r_], 0, sizeof p_.szEosid[r_]);
      p_.lDepSpare[r_] = 0;
      return true;
    }
    planner::CopyField(p_.szEosid[r_], legs[0].szIdent);
    p_.lDepSpare[r_] = 1;
    return planner::InsEosidLegs(&p_, legs.get(), n) == 0;
  }

  bool Sid(const BddCoRteLeg& t) {
    // A further tuple of the SID already inserted names a point of its
    // transition, as a stored route writes it.
    if (sidDone_ && Same(p_.szSid[r_], sizeof p_.szSid[r_], t.szAwy, sizeof t.szAwy))
      return SidTransition(t);
    sidDone_ = true;
    CopyTo(p_.szSid[r_], t.szAwy);
    p_.lSidSel[r_] = 1;
    SDatabase* db = Db();
    if (!db) return true;
    const char* szRwy = p_.szDepRwy[r_];
    std::unique_ptr<BddProcLeg[]> legs;
    int32_t n = 0;
    const bool bEosid = p_.szEosid[r_][0] && Same(p_.szSid[r_], sizeof p_.szSid[r_], p_.szEosid[r_], sizeof p_.szEosid[r_]);
    if (bEosid) {
      n = db->CountEosidLegs ? db->CountEosidLegs(dep_, depIcao_, szRwy) : 0;
      legs = Fetch<BddProcLeg>(n, db->GetEosidLegs);
      if (planner::InsDepRwyElt(&p_, 1) != 0) return false;
    } else {
      n = db->CountSidLegs ? db->CountSidLegs(dep_, depIcao_, p_.szSid[r_], szRwy) : 0;
      legs = Fetch<BddProcLeg>(n, db->GetSidLegs);
      if (DepRwy().szRwy[0] && planner::InsDepRwyElt(&p_, 1) != 0) return false;
    }
    if (legs && planner::InsSidLegs(&p_, legs.get(), n) != 0) return false;
    AfterDeparture();
    return true;
  }

  // The SID's transition whose last point is the tuple's point, inserted
  // once; a point of none (a transition's earlier point) adds nothing.
  bool SidTransition(const BddCoRteLeg& t) {
    SDatabase* db = Db();
    if (p_.szSidTrans[r_][0] || !db || !db->CountSidTrans || !db->GetSidTransList ||
        !db->CountSidTransLegs || !db->GetSidTransLegs)
      return true;
    char szSid[sizeof p_.szSid[r_] + 1] = {};
    planner::CopyField(szSid, p_.szSid[r_]);
    const int32_t n = db->CountSidTrans(dep_, depIcao_, szSid);
    if (n <= 0) return true;
    std::unique_ptr<char[]> names(new (std::nothrow) char[static_cast<size_t>(n) * pt::kSidTransSlot]());
    if (!names || db->GetSidTransList(names.get()) != 0) return true;
    for (int32_t k = 0; k < n; ++k) {
      char szTrans[pt::kSidTransSlot + 1] = {};
      std::memcpy(szTrans, names.get() + static_cast<size_t>(k) * pt::kSidTransSlot, pt::kSidTransSlot);
      const int32_t m = db->CountSidTransLegs(dep_, depIcao_, szSid, szTrans);
      std::unique_ptr<BddProcLeg[]> legs = Fetch<BddProcLeg>(m, db->GetSidTransLegs);
      if (!legs) continue;
      int32_t last = m - 1;
      while (last >= 0 && !legs[last].szFix[0]) --last;
      if (last < 0 || !Same(legs[last].szFix, sizeof legs[last].szFix, t.szFix, sizeof t.szFix)) continue;
      planner::CopyText(p_.szSidTrans[r_], sizeof p_.szSidTrans[r_], szTrans, sizeof szTrans);
      if (planner::InsSidTransLegs(&p_, legs.get(), m) != 0) return false;
      AfterDeparture();
      return true;
    }
    return true;
  }

  bool Star(const BddCoRteLeg& t) {
    CopyTo(p_.szStar[r_], t.szAwy);
    p_.lStarSel[r_] = 1;
    if (!InsertStar(i_)) return false;
    if (p_.szStarTrans[r_][0] && !InsertStarTrans()) return false;
    return true;
  }

  bool ApproachVia(const BddCoRteLeg& t) {
    CopyTo(p_.szVia[r_], t.szTrans);
    p_.lViaSel[r_] = 1;
    return InsertVia(LastOfPart(Part(kRteStar), 1));
  }

  bool Approach(const BddCoRteLeg& t) {
    SDatabase* db = Db();
    char szAppr[sizeof t.szAwy + 1] = {};
    planner::CopyField(szAppr, t.szAwy);
    const int32_t n = db && db->CountApprLegs ? db->CountApprLegs(arr_, arrIcao_, szAppr) : 0;
    std::unique_ptr<BddProcLeg[]> legs = Fetch<BddProcLeg>(n, db ? db->GetApprLegs : nullptr);
    // the runway: "RW" and the three characters after the approach type
    char szRwy[8] = {};
    std::snprintf(szRwy, sizeof szRwy, "RW%.3s", szAppr[0] ? szAppr + 1 : "");
    BddRunway rwy{};
    const bool bRwy = db && db->GetRwy && db->GetRwy(arr_, arrIcao_, szRwy, &rwy) == 0;
    if (bRwy)
      ArrRwy() = rwy;
    else
      RwyNews(2, szRwy, arr_);
    CopyTo(p_.szAppr[r_], t.szAwy);
    p_.lApprSel[r_] = 1;
    const planner::ArrivalInserters& ins = Ctx().arrival;
    // no legs: the runway alone when it is known, else no approach
    const int32_t idx = ins.InsApprFpln(&p_, legs ? n : bRwy ? 0 : -1, legs.get(), 1);
    // the arrival goes before the index, which must stand inside the plan
    if (idx < 1 || idx >= planner::Count(p_)) return true;
    const bool bStar = p_.lStarSel[r_] && p_.szStar[r_][0];
    const bool bVia = p_.lViaSel[r_] && p_.szVia[r_][0];
    const bool bTrans = p_.lStarTransSel[r_] && p_.szStarTrans[r_][0];
    if (!bStar && !bVia && !bTrans) {
      CloseLoop(idx);
      return true;
    }
    int32_t lViaAt = idx;
    if (bStar) {
      if (!InsertStar(idx)) return false;
      // the STAR may have joined the route before idx: its last element
      // wherever it now stands
      const int32_t s = LastOfPart(Part(kRteStar), 1);
      if (s >= 0) lViaAt = s;
      // Without a VIA the STAR is not flown on to the approach: a break
      // follows its last point, as ARRIVAL puts one there, unless the
      // approach goes on from that very point.
      if (!bVia && s >= 1 && s + 1 < planner::Count(p_) - 1) {
        const EleFpln* e = p_.L[s];
        const EleFpln* n = p_.L[s + 1];
        const bool bSame = e->lType == n->lType &&
                           Same(e->szIdent, sizeof e->szIdent, n->szIdent, sizeof n->szIdent) &&
                           Same(e->szIcao, sizeof e->szIcao, n->szIcao, sizeof n->szIcao);
        if (n->lType != pt::kDisco && !bSame && !planner::DiscoAt(p_, s + 1, kRoutine)) return false;
      }
    }
    if (bVia && !InsertVia(lViaAt)) return false;
    if (bTrans && !InsertStarTrans()) return false;
    return true;
  }

  // The STAR's legs before element lAt; the index then follows the STAR.
  bool InsertStar(int32_t lAt) {
    SDatabase* db = Db();
    const int32_t n = db && db->CountStarLegs ? db->CountStarLegs(arr_, arrIcao_, p_.szStar[r_]) : 0;
    std::unique_ptr<BddProcLeg[]> legs = Fetch<BddProcLeg>(n, db ? db->GetStarLegs : nullptr);
    if (!legs) return true;
    if (Ctx().arrival.InsStarLegs(&p_, lAt, n, legs.get()) != 0) return false;
    const int32_t last = LastOfPart(Part(kRteStar), 1);
    if (last >= 0) i_ = last + 1;
    return true;
  }

  bool InsertVia(int32_t lAt) {
    SDatabase* db = Db();
    const int32_t n =
        db && db->CountViaLegs ? db->CountViaLegs(arr_, arrIcao_, p_.szAppr[r_], p_.szVia[r_]) : 0;
    std::unique_ptr<BddProcLeg[]> legs = Fetch<BddProcLeg>(n, db ? db->GetViaLegs : nullptr);
    if (legs) Ctx().arrival.InsViaLegs(&p_, lAt < 1 ? i_ : lAt, n, legs.get());
    return true;
  }

  bool InsertStarTrans() {
    SDatabase* db = Db();
    const int32_t n = db && db->CountStarTransLegs
                          ? db->CountStarTransLegs(arr_, arrIcao_, p_.szStar[r_], p_.szStarTrans[r_])
                          : 0;
    std::unique_ptr<BddProcLeg[]> legs = Fetch<BddProcLeg>(n, db ? db->GetStarTransLegs : nullptr);
    if (!legs) return true;
    const int32_t last = Ctx().arrival.InsStarTransLegs(&p_, n, legs.get());
    // The transition leads into its STAR (or the VIA): the discontinuity
    // that the STAR's first fix brought, inserted after a break in the
    // route, now stands between the two and goes. Left there, the route
    // recalled would break where the plan stored flew on.
    if (last >= 1 && last + 2 < planner::Count(p_) && p_.L[last + 1]->lType == pt::kDisco &&
        (p_.L[last + 2]->lTypeRte == Part(kRteStar) || p_.L[last + 2]->lTypeRte == Part(kRteVia)))
      DelEleFpln(&p_.lNbL, p_.L, last + 1);
    return true;
  }

  // The last element of a route part from index `from` on, -1 none.
  int32_t LastOfPart(int32_t lPart, int32_t from) const {
    int32_t last = -1;
    for (int32_t k = from < 1 ? 1 : from; k < planner::Count(p_); ++k)
      if (p_.L[k] && p_.L[k]->lTypeRte == lPart && p_.L[k]->lType != pt::kDisco) last = k;
    return last;
  }

  // The index after the departure: past the SID and transition elements
  // that follow the route part's origin (a discontinuity there stays after).
  void AfterDeparture() {
    int32_t o = 0;
    if (r_ == 1)
      for (o = 1; o < planner::Count(p_) && p_.L[o]->lType != pt::kOrigin;) ++o;
    int32_t k = o + 1;
    int32_t next = k;
    for (; k < planner::Count(p_); ++k) {
      const EleFpln* e = p_.L[k];
      const bool bDep = e->lTypeRte == Part(kRteSid) || e->lTypeRte == Part(kRteSidTrans);
      if (!bDep) break;
      if (e->lType != pt::kDisco) next = k + 1;
    }
    i_ = next;
  }

  // After an approach with no STAR, VIA or transition: the en-route copy of
  // the approach's first point and what lies between go.
  void CloseLoop(int32_t idx) {
    if (idx < 1 || idx >= planner::Count(p_) || !p_.L[idx]) return;
    // the approach's first point: after the discontinuity that its IF brings
    // when it does not continue the route (that one goes with the loop)
    int32_t f = idx;
    while (f < planner::Count(p_) - 1 && p_.L[f] && p_.L[f]->lType == pt::kDisco) ++f;
    if (!p_.L[f] || p_.L[f]->lType >= pt::kOrigin) return;
    const EleFpln& a = *p_.L[f];
    for (int32_t k = idx - 1; k >= 2; --k) {
      const EleFpln* e = p_.L[k];
      if (!e || e->lType == pt::kOrigin) return;
      if (e->lType == a.lType && Same(e->szIdent, sizeof e->szIdent, a.szIdent, sizeof a.szIdent) &&
          Same(e->szIcao, sizeof e->szIcao, a.szIcao, sizeof a.szIcao)) {
        for (int32_t m = f - k; m > 0; --m) DelEleFpln(&p_.lNbL, p_.L, k);
        char szLeg[sizeof e->szAirway + 1] = {};
        planner::CopyField(szLeg, p_.L[k - 1]->szAirway);
        LinkEleFpln(&p_.lNbL, p_.L, pt::kLegDF, k, szLeg);
        if (i_ > k) i_ = k;
        return;
      }
    }
  }

  // News 3003: the runway not found in an airport, from one of three sites.
  void RwyNews(int32_t lSite, const char* szRwy, const char* szApt) {
    char sz[96];
    std::snprintf(sz, sizeof sz, "(uGestPln#%d) Runway <%s> not found in airport <%.4s>.\n", lSite, szRwy, szApt);
    planner::News(planner::kNewsRwyNotFound, sz);
  }

  FPLN& p_;
  int32_t r_;
  const char* dep_;
  const char* depIcao_;
  const char* arr_;
  const char* arrIcao_;
  int32_t i_ = 1;
  bool sidDone_ = false;   // a SID tuple was decoded
  int32_t pending_ = -1;   // the crossing's index in the next airway's fixes, -1 none
};

}  // namespace
AirwayLegs FetchAirwayLegs(const char* szAirway) {
  constexpr size_t kMaxAirway = 7;
  AirwayLegs l;
  l.lResult = FIELD_NOT_IN_DATABASE;
  SDatabase* db = Ctx().pDatabase;
  char ident[kMaxAirway + 1] = {};
  std::memcpy(ident, szAirway, strnlen(szAirway, kMaxAirway));
  const int32_t n = db && db->SelAirway && db->GetAirwayLegs ? db->SelAirway(ident) : 0;
  if (n <= 0) return l;
  l.a.reset(new (std::nothrow) BddAirwayLeg[static_cast<size_t>(n) + 1]());
  if (!l.a) {
    l.lResult = FIELD_NO_MEMORY;
    return l;
  }
  if (db->GetAirwayLegs(l.a.get()) != 0) {
    l.a.reset();
    return l;
  }
  l.n = n;
  l.lResult = 0;
  return l;
}

void AddAirwayXing(AirwayLegs& l, int32_t at, const char* szIdent, const char* szIcao) {
  if (!l.a || at < 0 || at > l.n) return;
  for (int32_t k = l.n; k > at; --k) l.a[k] = l.a[k - 1];
  if (at == l.n && at > 0) l.a[at] = l.a[at - 1];
  BddAirwayLeg& x = l.a[at];
  CopyText(x.szFix, sizeof x.szFix, szIdent, strnlen(szIdent, sizeof x.szFix));
  CopyText(x.szIcao, sizeof x.szIcao, szIcao, strnlen(szIcao, sizeof x.szIcao));
  std::memset(x.szWptCode, 0, sizeof x.szWptCode);
#ifndef FMGS_EDITION_A320
  x.lClass = -1;
#endif
  ++l.n;
}

}  // namespace planner

using planner::Ctx;

void DecodeRteFpln(FPLN* pPlan, int32_t lPart, BddCoRteLeg* pLegs, int32_t lNb) {
  if (!pPlan || !pLegs || lNb < 0 || !Ctx().pRec) return;
  if (lPart != 1 && lPart != 2) {
    Fmgs00DebugBreak(fmgs::kModPlanner, "DecodeRteFpln with route part %d", lPart);
    return;
  }
  SPlanner& rec = *Ctx().pRec;
  planner::RouteDecoder d(*pPlan, lPart - 1);
  if (!d.Start()) return;
  const int32_t lProcAltn = rec.lProcAltn;
  rec.lProcAltn = lPart - 1;
  Ctx().lastDep.lType = -1;
  Ctx().lastArr.lType = -1;
  for (int32_t k = 0; k < lNb; ++k)
    if (!d.Tuple(pLegs[k], k == lNb - 1)) break;
  rec.lProcAltn = lProcAltn;
}
