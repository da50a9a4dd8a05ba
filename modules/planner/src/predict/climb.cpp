// The climb profile of a plan, the climb pseudo waypoints and the passes over
// every element: altitudes to 10 ft, altitude constraints met, path angles.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "planner/core.h"
#include "planner/handlers.h"
#include "planner/predictions.h"

namespace pt = planner_traits;

namespace planner {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFtPerNm = 6076.12;
constexpr double kPreflightGradient = 500.0;  // ft/NM before take-off
constexpr double kCstrMargin = 250.0;         // ft

int32_t Count(const FPLN& p) {
  return (p.lNbL < 0) ? 0 : (p.lNbL > pt::kMaxElements ? pt::kMaxElements : p.lNbL);
}

bool IsAltitudeLeg(int32_t k) { return k == 1 || k == 7 || k == 17; }
bool IsDest(const EleFpln* e) { return e->lType == pt::kDest; }
bool IsMarker(const EleFpln* e) { return e->lType >= pt::kDisco; }

int32_t Phase() { return Ctx().pSteerer ? Ctx().pSteerer->lPhase : 0; }

bool Ready() {
  const Context& c = Ctx();
  return c.pModelAv && c.pSteerer && c.pCompute && c.pModelAv->GetClbGradient &&
         c.pCompute->CalcPointAtBrgDist && c.pCompute->CalcDistance;
}

// A gradient the profile can use: positive and finite (ft/NM), else 0, with
// which nothing climbs and no climb point is placed.
double Usable(double g) { return (std::isfinite(g) && g > 0.0) ? g : 0.0; }

double ModelGradient(double dAlt, double dWeight) {
  const double a = Ctx().pModelAv->GetClbGradient(dAlt, dWeight);
  return Usable(std::sin(a * kPi / 180.0) * kFtPerNm);
}

// A gradient measured from the vertical speed over a speed, only with a
// positive speed.
double Measured(double dVertSpd, double dSpd) { return dSpd > 0.0 ? Usable(dVertSpd / dSpd * 60.0) : 0.0; }

double Distance(const EleFpln* a, const EleFpln* b) {
  return Ctx().pCompute->CalcDistance(a->dLat, a->dLong, b->dLat, b->dLong);
}

// The gradient the climb profile starts with.
double StartGradient() {
  const SModelAv& a = *Ctx().pModelAv;
  const SSteerer& s = *Ctx().pSteerer;
  if (planner::Phase() < PHASE_TAKE_OFF) return kPreflightGradient;
  const bool bNearTo = a.dGroundSpeed * 0.00125 > s.dDistToGo;  // within 4.5 s of the TO
  if (a.dVertSpd > 0.0 && a.dTas > 0.0 && (SteererLatArm(s) == 0 || bNearTo))
    return Measured(a.dVertSpd, a.dTas);
  return ModelGradient(a.dPressAlt, a.dGrossWeight);
}

// The altitude an altitude-terminated leg ends at: its end's ident.
double IdentAltitude(const EleFpln* e) {
  char sz[sizeof e->szIdent + 1] = {};
  std::memcpy(sz, e->szIdent, sizeof e->szIdent);
  const double d = std::atof(sz);
  return std::isfinite(d) ? d : 0.0;
}

struct Cap {
  int32_t lType = 0;  // 0 none
  double dAlt = 0.0;
};

// The first altitude constraint from index `from` to the destination or the
// END OF F-PLN mark: a climb constraint caps, a descent one ends the search.
Cap LookAhead(const FPLN& p, int32_t from) {
  const int32_t n = Count(p);
  for (int32_t j = from; j < n; ++j) {
    const EleFpln* e = p.L[j];
    if (e->lType == pt::kEndFpln) break;
    if (e->lType == pt::kDisco) continue;
    const int32_t t = e->lTypeCAlt;
    if (t == 1 || t == 2 || t == 3) return Cap{t, static_cast<double>(e->lAltCstr1)};
    if (t == 7 && e->lTypeRte < 2)
      return Cap{7, static_cast<double>(e->lAltCstr1 > e->lAltCstr2 ? e->lAltCstr1 : e->lAltCstr2)};
    if (t >= 4 && t <= 6) break;
    if (IsDest(e)) break;
  }
  return Cap{};
}

double Capped(double k, const Cap& cap) {
  if (cap.lType == 2 || cap.lType == 3 || cap.lType == 7) return k < cap.dAlt ? k : cap.dAlt;
  return k;
}

// Element e holds the climb at its own climb constraint, below `alt`: the
// climb can only go on past it.
bool HeldBelowAt(const EleFpln* e, double alt) {
  Cap c;
  if (e->lTypeCAlt == 2 || e->lTypeCAlt == 3) c = Cap{e->lTypeCAlt, static_cast<double>(e->lAltCstr1)};
  else if (e->lTypeCAlt == 7 && e->lTypeRte < 2)
    c = Cap{7, static_cast<double>(e->lAltCstr1 > e->lAltCstr2 ? e->lAltCstr1 : e->lAltCstr2)};
  else return false;
  return c.dAlt < alt && std::fabs(e->dPredAlt - c.dAlt) < 1.0;
}

void NoteClimbCap(FPLN& p, const Cap& cap) {
  if (cap.lType == 0 || cap.lType == 1 || p.lClbAltCstr != 0) return;
  p.dClbAltCstr = cap.dAlt;
  p.lClbAltCstr = cap.lType;
}

}  // namespace

bool IsPseudoNamed(const EleFpln* e, const char* szIdent) {
  return e && e->lType == pt::kPseudo && std::memcmp(e->szIdent, szIdent, std::strlen(szIdent) + 1) == 0;
}

double SnapAlt10(double dAlt) { return std::isfinite(dAlt) ? std::round(dAlt / 10.0) * 10.0 : dAlt; }

void FillPseudoWpt(FPLN& p, int32_t r, const char* szIdent, double dDist, double dAlt, int32_t lTypeRte,
                   int32_t lProfKind) {
  const int32_t n = Count(p);
  if (r < 1 || r >= n) return;
  EleFpln* e = p.L[r];
  EleFpln* prev = p.L[r - 1];
  const EleFpln* next = r + 1 < n ? p.L[r + 1] : nullptr;
  std::memset(e->szIdent, 0, sizeof e->szIdent);
  std::strncpy(e->szIdent, szIdent, sizeof e->szIdent - 1);
  const bool bAfterDisco = prev->lType == pt::kDisco ||
                           (prev->lType == pt::kPseudo && r >= 2 && p.L[r - 2]->lType == pt::kDisco);
  if (bAfterDisco && next) {
    e->dLat = next->dLat;
    e->dLong = next->dLong;
  } else {
    Ctx().pCompute->CalcPointAtBrgDist(prev->dLat, prev->dLong, prev->dLegCrs, dDist, &e->dLat, &e->dLong);
    // (a hold's leg is its racetrack's, which STEERER flies and the HOLD
    // page shows, no distance along the plan: a climb's "(T/C)" placed
    // after it wrote the distance to it there, and a 1.5-minute hold went
    // down to a leg of 0.0 NM as the hold climbed)
    if (prev->lType != pt::kHold) prev->dLegDist = dDist;
  }
  e->dLegDist = next ? Distance(e, next) : 0.0;
  e->dLegCrs = prev->dLegCrs;
  e->dMagVar = prev->dMagVar;
  if (prev->lType < pt::kDisco) std::memcpy(e->szAirway, prev->szAirway, sizeof e->szAirway);
  e->dPredAlt = dAlt;
  e->lTypeRte = lTypeRte;
  e->lLegWord = lProfKind;
}

}  // namespace planner

using planner::Ctx;

int32_t ComputeClbProfile(FPLN* pPlan) {
  if (!pPlan || !planner::Ready()) return 0;
  FPLN& p = *pPlan;
  const int32_t n = planner::Count(p);
  if (n < 2) return 0;
  const SModelAv& a = *Ctx().pModelAv;
  const double crz = p.lCrzFl * 100.0;
  double g = planner::StartGradient();

  // 1. markers ahead of the first point keep the origin's altitude
  int32_t i = 1;
  while (i < n && planner::IsMarker(p.L[i])) {
    p.L[i]->lLegWord = PROF_CLIMB;
    p.L[i]->dPredAlt = p.L[i - 1]->dPredAlt;
    ++i;
  }
  if (i >= n) return 0;
  if (planner::IsDest(p.L[i])) return i - 1;

  // 2, 3. the first point
  EleFpln* e = p.L[i];
  double k = planner::Phase() < PHASE_TAKE_OFF ? p.L[0]->dLegDist * g + p.L[0]->dPredAlt
                         : Ctx().pSteerer->dDistToGo * g + a.dAltitude;
  // (the constraint capping the first point is the TO waypoint's, past
  // the pseudo waypoints of the last predictions before it: STEERER's
  // distance runs to that waypoint, and a (DECEL) there hid an AT 9000 the
  // managed climb then flew past to the cruise level)
  const EleFpln* c = e;
  for (int32_t j = i; j + 1 < n && c->lType == pt::kPseudo;) c = p.L[++j];
  if (planner::IsMarker(c)) c = e;
  if (planner::IsAltitudeLeg(p.L[0]->lLegKind)) {
    k = planner::IdentAltitude(e);
  } else if ((c->lTypeCAlt == 2 || c->lTypeCAlt == 3) && a.dAltitude <= c->lAltCstr1 + planner::kCstrMargin) {
    if (c->lAltCstr1 < k) k = c->lAltCstr1;
    p.dClbAltCstr = c->lAltCstr1;
    p.lClbAltCstr = c->lTypeCAlt;
  } else if (c->lTypeCAlt == 7 && a.dAltitude <= c->lAltCstr1 + planner::kCstrMargin) {
    if (c->lAltCstr2 < k) k = c->lAltCstr2;
    p.dClbAltCstr = c->lAltCstr2;
    p.lClbAltCstr = 7;
  }
  if (crz <= k) {
    e->dPredAlt = crz;
    p.L[0]->lLegWord = PROF_CLIMB;
    return i;
  }
  e->dPredAlt = k;
  e->lLegWord = PROF_CLIMB;

  // 4. the following legs
  for (;;) {
    int32_t from = i;   // the element the altitude comes from
    int32_t owner = i;  // the element whose leg ends at next (a discontinuity has none)
    int32_t next = i + 1;
    if (next >= n) return i;
    double d = p.L[from]->dLegDist;
    auto overDisco = [&] {
      if (next + 1 < n && p.L[next]->lType == pt::kDisco) {
        d = planner::Distance(p.L[from], p.L[next + 1]);
        p.L[next]->dPredAlt = p.L[from]->dPredAlt;
        p.L[next]->lLegWord = PROF_CLIMB;
        from = next;
        next = next + 1;
      }
    };
    overDisco();
    if (next + 1 < n && p.L[next]->lType == pt::kHold) {
      EleFpln* hold = p.L[next];
      EleFpln* after = p.L[next + 1];
      hold->dPredAlt = p.L[from]->dPredAlt;
      after->dPredAlt = hold->lLegKind == 11 ? hold->lAltCstr1 : hold->dPredAlt;
      hold->lLegWord = after->lLegWord = PROF_CLIMB;
      from = owner = next + 1;
      next = from + 1;
      if (next >= n) return from;
      d = p.L[from]->dLegDist;
      overDisco();
    }

    const planner::Cap cap = planner::LookAhead(p, next);
    if (planner::IsAltitudeLeg(p.L[owner]->lLegKind)) {
      k = planner::IdentAltitude(p.L[next]);
    } else {
      k = planner::Capped(p.L[from]->dPredAlt + d * g, cap);
      planner::NoteClimbCap(p, cap);
    }

    EleFpln* t = p.L[next];
    if (crz <= k) {
      if (planner::IsDest(t)) return next - 1;
      t->dPredAlt = crz;
      t->lLegWord = PROF_CRUISE;
      return next;
    }
    if (planner::IsDest(t)) return next - 1;
    t->dPredAlt = k;
    t->lLegWord = PROF_CLIMB;
    g = planner::ModelGradient(k, t->dEfob + p.dZfw);
    for (int32_t j = next - 1; j >= 1 && p.L[j]->dPredAlt > p.L[j + 1]->dPredAlt; --j)
      p.L[j]->dPredAlt = p.L[j + 1]->dPredAlt;
    if (next == n - 2 || (next + 1 < n && planner::IsDest(p.L[next + 1]))) return next;
    i = next;
  }
}

int32_t InsClbPseudoWpt(FPLN* pPlan, const char* szIdent, double dAlt) {
  if (!pPlan || !szIdent || !planner::Ready()) return 0;
  FPLN& p = *pPlan;
  const int32_t n = planner::Count(p);
  if (n < 2) return n;
  const bool bLim = std::strcmp(szIdent, kIdentLim) == 0;

  // 1. where the climb reaches the altitude
  double prevAlt = p.L[0]->dPredAlt;
  int32_t r = 1;
  for (; r < n; ++r) {
    const EleFpln* e = p.L[r];
    if (e->lType == pt::kDisco) continue;
    if (planner::IsDest(e) || e->lType >= pt::kEndFpln || e->dPredAlt >= dAlt) break;
    if (e->dPredAlt > prevAlt) {
      prevAlt = e->dPredAlt;
      continue;
    }
    if ((e->lTypeRte == PSEUDO_RTE_DESCENT || e->lTypeRte == PSEUDO_RTE_DECEL) && r != 1) {
      // not before an element whose constraint holds the climb below the
      // altitude: the climb reaches it after that element, if at all
      if (!planner::HeldBelowAt(p.L[r - 1], dAlt)) r -= (p.L[r - 1]->lType == pt::kDisco && r - 2 > 1) ? 2 : 1;
      break;
    }
    const bool bNextHigher = r + 1 < n && p.L[r + 1]->dPredAlt > prevAlt;
    const bool bLevelCstr = e->dPredAlt == prevAlt && e->lTypeCAlt != 0;
    if (!bNextHigher && !bLevelCstr) break;
    prevAlt = e->dPredAlt;
  }

  // 2. not between a hold and its fix
  if (r < n && r >= 1) {
    if (p.L[r - 1]->lType == pt::kHold) r += 1;
    else if (p.L[r]->lType == pt::kHold) r += 2;
  }
  // 3.
  if (r >= n || planner::IsDest(p.L[r]) || p.L[r]->lType >= pt::kEndFpln) return r;
  if (bLim && p.L[r]->dPredAlt < dAlt) return r;

  // 4. the gradient
  const SModelAv& a = *Ctx().pModelAv;
  const SSteerer& s = *Ctx().pSteerer;
  double g;
  if (planner::Phase() > PHASE_TAKE_OFF && a.dVertSpd > 100.0 && a.dGroundSpeed > 0.0 &&
      !SteererVertModeIgnoresMeasured(s.cVertMode))
    g = planner::Measured(a.dVertSpd, a.dGroundSpeed);
  else
    g = planner::ModelGradient(prevAlt, p.dZfw + p.L[r]->dEfob);
  if (g <= 0.0) return r;  // a level profile never reaches the altitude

  // 6. the distance from the previous element (measured before the insertion)
  double d;
  if (r == 1) {
    const EleFpln* o = p.L[0];
    d = Ctx().pCompute->CalcDistance(o->dLat, o->dLong, a.dLatitude, a.dLongitude) + (dAlt - a.dAltitude) / g;
    if (d > o->dLegDist) d = o->dLegDist;
  } else {
    d = (dAlt - p.L[r - 1]->dPredAlt) / g;
  }
  if (!std::isfinite(d)) return r;

  // 5, 7. a full list leaves the plan as it is
  if (InsEleFpln(&p.lNbL, p.L, pt::kPseudo, r) != 0) return r;
  planner::FillPseudoWpt(p, r, szIdent, d, dAlt, PSEUDO_RTE_CLIMB, PROF_CLIMB);
  if (bLim) {
    EleFpln* e = p.L[r];
    e->dSpdCstr = p.dClbSpdLim;
    e->lSpdCstrMet = (s.lSpdMode != kSteererManaged && s.dSpdTarget > p.dClbSpdLim) ? 0 : 1;
  }
  return r;
}

void SnapPredAlts(FPLN* pPlan) {
  if (!pPlan) return;
  FPLN& p = *pPlan;
  const int32_t n = planner::Count(p);
  if (n < 1) return;
  double prevAlt = p.L[0]->dPredAlt;
  const SPlanner* rec = Ctx().pRec;
  if (rec && pPlan == &rec->PrimaryFPLN && planner::Phase() == PHASE_CRUISE && prevAlt > p.lCrzFl * 100.0)
    prevAlt = p.lCrzFl * 100.0;
  for (int32_t i = 1; i < n && !planner::IsDest(p.L[i]); ++i) {
    EleFpln* e = p.L[i];
    // a pseudo waypoint keeps the kind its insertion gave it ("(DECEL)" and
    // the descent "(LIM)" 3), the same after the whole chain as alone
    if (e->dPredAlt < prevAlt && e->lType != pt::kPseudo)
      e->lLegWord = (p.lDesAltCstr != 0 && p.dDesAltCstr > e->dPredAlt) ? PROF_DESCENT_LOW : PROF_DESCENT;
    prevAlt = e->dPredAlt;
    e->dPredAlt = planner::SnapAlt10(e->dPredAlt);
    CheckAltConstraint(e);
  }
}

void CheckAltConstraint(EleFpln* pW) {
  if (!pW || pW->lType < pt::kWaypoint || pW->lType > pt::kNdb) return;  // waypoints and navaids
  const double h = pW->dPredAlt;
  const double c1 = pW->lAltCstr1, c2 = pW->lAltCstr2;
  const double m = planner::kCstrMargin;
  bool bMet;
  switch (pW->lTypeCAlt) {
    case 0: bMet = true; break;
    case 1: case 4: bMet = h >= c1 - m; break;
    case 2: case 5: bMet = h <= c1 + m; break;
    case 3: case 6: bMet = std::fabs(c1 - h) <= m; break;
    case 7:
      bMet = c2 < c1 ? (c2 - m <= h && h <= c1 + m) : (c1 - m <= h && h <= c2 + m);
      break;
    default:
      Fmgs00DebugBreak(fmgs::kModPlanner, "CheckAltConstraint with pW->lTypeCAlt = %d", pW->lTypeCAlt);
      pW->lTypeCAlt = 0;
      return;
  }
  pW->lAltCstrMet = bMet ? 1 : 0;
}

namespace {
// The altitude the path passes an element at: the descent "(LIM)" stands
// above the altitude it shows.
double PathAlt(const EleFpln* e) {
  const bool lim = e->lLegWord == PROF_DESCENT_LOW && planner::IsPseudoNamed(e, kIdentLim);
  return lim ? e->dPredAlt + planner::kLimMargin : e->dPredAlt;
}
}  // namespace

void ComputeFpaFpln(FPLN* pPlan) {
  if (!pPlan) return;
  FPLN& p = *pPlan;
  const int32_t n = planner::Count(p);
  if (n < 3) return;
  // The TO element keeps the angle of the path planned to it. The element
  // after a first pseudo waypoint is computed too: the pseudo waypoints are
  // placed afresh at each prediction, and an angle left from the previous
  // placement (a (LIM) before it then, none now) put the next descent
  // (LIM) elsewhere each time.
  int32_t i = 2;
  while (i + 1 < n && !planner::IsDest(p.L[i])) {
    EleFpln* e = p.L[i];
    const EleFpln* prev = p.L[i - 1];
    if (e->lAngleValid == 0)
      e->dPathAngle = prev->dLegDist != 0.0
                          ? std::atan((PathAlt(e) - PathAlt(prev)) / prev->dLegDist / planner::kFtPerNm) *
                                180.0 / planner::kPi
                          : 0.0;
    if (!std::isfinite(e->dPathAngle)) e->dPathAngle = 0.0;
    if (p.L[i + 1]->lType >= pt::kDisco) {
      p.L[i + 1]->dPathAngle = 0.0;
      i += 2;
    } else {
      ++i;
    }
  }
  EleFpln* first = p.L[1];
  if (planner::IsPseudoNamed(first, kIdentLim))
    first->dPathAngle = p.L[p.L[2]->lType == pt::kPseudo && n > 3 ? 3 : 2]->dPathAngle;
  else if (planner::IsPseudoNamed(first, kIdentDecel))
    first->dPathAngle = p.L[0]->dPathAngle;
}
