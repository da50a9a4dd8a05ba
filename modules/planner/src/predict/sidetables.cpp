// The side tables of the primary plan that steps 1 and 2 of MajPreds fill:
// the closest airports with their bearing, distance, time and fuel, the
// equi-time point between two airports, and where the FIX INFO radials and
// abeam lines cross the plan.
#include <cmath>
#include <cstring>

#include "planner/core.h"
#include "planner/crossings.h"
#include "planner/handlers.h"
#include "planner/predictions.h"

namespace pt = planner_traits;

namespace planner {
namespace {

constexpr int32_t kClosestLines = 5;
constexpr int32_t kClosestPeriod = 15;    // a search when the count passes this
constexpr int32_t kPhaseCruiseFuel = 5;   // GetFuelRate's cruise phase code
constexpr double kEtpTolerance = 0.5;     // minutes between the two airports' times
constexpr double kEtpMinStep = 1.0;       // NM
constexpr int32_t kEtpMaxHalvings = 60;
constexpr double kFixInfoFarNm = 400.0;   // where a radial that misses the plan is shown
constexpr double kOnLegXtk = 0.1;         // NM: the aircraft counts as on the leg
constexpr int32_t kFixSlots = 4;          // three radials and the abeam line
constexpr int32_t kAbeamSlot = 3;

int32_t Count(const FPLN& p) {
  return (p.lNbL < 0) ? 0 : (p.lNbL > pt::kMaxElements ? pt::kMaxElements : p.lNbL);
}
int32_t Phase() { return Ctx().pSteerer ? Ctx().pSteerer->lPhase : 0; }

double Fold360(double d) {
  if (!std::isfinite(d)) return 0.0;
  d = std::fmod(d, 360.0);
  return d < 0.0 ? d + 360.0 : d;
}

// A point of the path: an element that is neither a hold, a pseudo
// waypoint, a discontinuity nor a TOO STEEP PATH mark.
bool OnPath(const EleFpln* e) { return e->lType < pt::kHold; }
bool PathEnds(const EleFpln* e) { return e->lType > pt::kTooSteep; }

// The next point of the path after index i (end marks stop it), or -1.
int32_t NextOnPath(const FPLN& p, int32_t i) {
  const int32_t n = Count(p);
  for (int32_t j = i + 1; j < n; ++j) {
    if (PathEnds(p.L[j])) return -1;
    if (OnPath(p.L[j])) return j;
  }
  return -1;
}

struct Point {
  double dLat, dLong;
};

bool Finite(double d) { return std::isfinite(d); }

// ---- closest airports ------------------------------------------------------

constexpr PlannerField kClosestWind[kClosestLines] = {PF_ClosestAptWind1, PF_ClosestAptWind2,
                                                      PF_ClosestAptWind3, PF_ClosestAptWind4,
                                                      PF_ClosestAptWind5};

// The managed cruise speed at the cruise level (kt CAS): the climb's speed
// limit below its altitude, the cruise CAS up to its crossover, above it the
// cruise Mach at ktPerMach.
double ManagedCrzCas(const FPLN& p, double ktPerMach) {
  const SCompute& k = *Ctx().pCompute;
  const double crz = p.lCrzFl * 100.0;
  const PlanSpeeds s = SpeedsOf(p);
  if (p.lClbSpdLimOn == 1 && crz <= p.lClbSpdLimAlt) return std::fmin(p.dClbSpdLim, s.dCrzCas);
  if (crz <= k.CalcCrossoverAlt(s.dCrzCas)) return s.dCrzCas;
  return ktPerMach * s.dCrzMach;
}

// The speed the closest-airport times are flown at (kt CAS), 0 when none.
double ClosestAptSpeed(const FPLN& p) {
  const Context& c = Ctx();
  const SCompute& k = *c.pCompute;
  const SModelAv& a = *c.pModelAv;
  if (c.host.lFmgsLoad < 2 || c.pSteerer->lSpdMode == kSteererManaged)
    return ManagedCrzCas(p, k.GetKtPerMach(a.dPressAlt));
  if (!c.pFcu) return 0.0;
  if (c.pFcu->lSpdManaged == 0) return c.pFcu->dSelSpd;
  return k.GetKtPerMach(a.dPressAlt) * c.pFcu->dSelMach;
}

// ---- equi-time point -------------------------------------------------------

struct EtpRun {
  const SCompute& k;
  Point apt[2];
  double dWindDir[2], dWindSpd[2];
  double dTas;
  // minutes to airport 1 less minutes to airport 2 from a point
  double Diff(Point q) const {
    const double t1 = k.CalcWindFlightTime(q.dLat, q.dLong, apt[0].dLat, apt[0].dLong, dWindDir[0], dWindSpd[0], dTas);
    const double t2 = k.CalcWindFlightTime(q.dLat, q.dLong, apt[1].dLat, apt[1].dLong, dWindDir[1], dWindSpd[1], dTas);
    return t1 - t2;
  }
};

bool SameSign(double a, double b) { return (a < 0.0) == (b < 0.0); }

// ---- FIX INFO --------------------------------------------------------------

// A leg of the plan a crossing is sought on: 0 the active leg from the
// reference position, else the leg from element i.
struct PathLeg {
  int32_t lLeg;
  Point s, e;
  double dCrs;
  int32_t lEnd;  // index of the element that ends it
};

template <class Fn>
bool FirstLeg(const FPLN& p, Point ref, Fn&& fn) {
  const Context& c = Ctx();
  const int32_t n = Count(p);
  if (n < 2) return false;
  const int32_t one = NextOnPath(p, 0);
  if (one < 0) return false;
  if (fn(PathLeg{0, ref, {p.L[one]->dLat, p.L[one]->dLong}, p.L[0]->dLegCrs, one})) return true;
  for (int32_t i = one; i >= 0 && i < n;) {
    const EleFpln* s = p.L[i];
    if (s->lType == pt::kDest) return false;
    const int32_t j = NextOnPath(p, i);
    if (j < 0) return false;
    const EleFpln* e = p.L[j];
    const double crs = j == i + 1 || !c.links.CalcBearing ? s->dLegCrs
                                                          : c.links.CalcBearing(s->dLat, s->dLong, e->dLat, e->dLong);
    if (fn(PathLeg{i, {s->dLat, s->dLong}, {e->dLat, e->dLong}, crs, j})) return true;
    i = j;
  }
  return false;
}

// The length of a leg from element i to the next point of the path: its own
// distance when the next element follows it, else the direct distance.
double LegLength(const FPLN& p, int32_t i, int32_t j) {
  const Context& c = Ctx();
  if (j == i + 1) return p.L[i]->dLegDist;
  return c.links.CalcDistance(p.L[i]->dLat, p.L[i]->dLong, p.L[j]->dLat, p.L[j]->dLong);
}

void PredictXing(const FPLN& p, FixInfoXing& x, const PathLeg& leg) {
  const Context& c = Ctx();
  const SModelAv& a = *c.pModelAv;
  auto dist = c.links.CalcDistance;
  x.dDist = -1.0;
  x.dTime = -1.0;
  x.lAlt = 0;
  if (x.lLeg < 0) return;
  const int32_t n = Count(p);
  const int32_t one = NextOnPath(p, 0);
  if (one < 0 || leg.lEnd >= n) return;
  const EleFpln* s = p.L[x.lLeg];
  const EleFpln* e = p.L[leg.lEnd];
  if (x.lLeg == 0) {
    x.dDist = dist(a.dLatitude, a.dLongitude, x.dLat, x.dLong);
    if (s->dPredGs > 0.0) {
      const double dMin = x.dDist / s->dPredGs * 60.0;
      const bool bFromTakeOff = Phase() < PHASE_TAKE_OFF && c.pRec->Fields.Pages.lClockIsTakeOff != 1;
      x.dTime = bFromTakeOff ? dMin : FoldMinutes(NowMinutes() + dMin);
    }
  } else {
    const double dFromStart = dist(s->dLat, s->dLong, x.dLat, x.dLong);
    double d = dFromStart + dist(a.dLatitude, a.dLongitude, p.L[one]->dLat, p.L[one]->dLong);
    for (int32_t i = one; i >= 0 && i < x.lLeg;) {
      const int32_t j = NextOnPath(p, i);
      if (j < 0) break;
      d += LegLength(p, i, j);
      i = j;
    }
    x.dDist = d;
    if (s->dPredGs > 0.0) x.dTime = FoldMinutes(dFromStart / s->dPredGs * 60.0 + s->dPredTime);
  }
  // the altitude between the leg's two ends; a leg of no length keeps its start's
  const double dLen = dist(s->dLat, s->dLong, e->dLat, e->dLong);
  const double dAlong = dist(s->dLat, s->dLong, x.dLat, x.dLong);
  const double dAlt = dLen > 0.0 ? s->dPredAlt + (e->dPredAlt - s->dPredAlt) / dLen * dAlong : s->dPredAlt;
  x.lAlt = Finite(dAlt) ? static_cast<int32_t>(std::trunc(dAlt)) : 0;
}

}  // namespace
}  // namespace planner

using planner::Ctx;

void RefreshClosestApts() {
  planner::Context& c = Ctx();
  c.pred.pieces.Record("RefreshClosestApts", nullptr);  // the driver's tests follow its steps by these
  if (!c.pRec || !c.pModelAv) return;
  PlannerPageValues& pg = c.pRec->Fields.Pages;
  ClosestAptTable& t = pg.Closest;
  int32_t& lCount = c.pred.lClosestAptsCount;
  if (pg.lIrsAligned != 1) {
    t.lValid = 0;
    lCount = planner::kClosestPeriod;
    return;
  }
  if (t.lFrozen == 1) {
    lCount = planner::kClosestPeriod;  // the first call after unfreezing searches
    return;
  }
  if (++lCount <= planner::kClosestPeriod) return;
  lCount = 0;
  if (!c.pDatabase || !c.pDatabase->GetClosestApts) {
    t.lValid = 0;
    return;
  }
  t.lValid = c.pDatabase->GetClosestApts(c.pModelAv->dLatitude, c.pModelAv->dLongitude, &t) == 0 ? 1 : 0;
}

void ComputeClosestAptPreds() {
  planner::Context& c = Ctx();
  c.pred.pieces.Record("ComputeClosestAptPreds", nullptr);  // the driver's tests follow its steps by these
  if (!c.pRec || !c.pModelAv || !c.pCompute || !c.pSteerer || !c.links.CalcBearing || !c.links.CalcDistance)
    return;
  SPlanner& rec = *c.pRec;
  ClosestAptTable& t = rec.Fields.Pages.Closest;
  if (t.lValid != 1) return;  // the page keeps the last values
  const SModelAv& a = *c.pModelAv;
  const SCompute& k = *c.pCompute;
  const int32_t n = t.lNbLines < 0 ? 0 : (t.lNbLines > planner::kClosestLines ? planner::kClosestLines : t.lNbLines);
  for (int32_t i = 0; i < n; ++i) {
    t.dBrg[i] = c.links.CalcBearing(a.dLatitude, a.dLongitude, t.dLat[i], t.dLong[i]);
    t.dDist[i] = c.links.CalcDistance(a.dLatitude, a.dLongitude, t.dLat[i], t.dLong[i]);
  }
  if (planner::Phase() != PHASE_CRUISE || !k.GetKtPerMach || !k.CalcCrossoverAlt || !k.CalcWindFlightTime ||
      !k.CalcCompFlightTime)
    return;
  const FPLN& p = rec.PrimaryFPLN;
  const double V = planner::ClosestAptSpeed(p);
  if (!std::isfinite(V) || V <= 0.0) return;  // no speed to fly at: no time
  const double dKtPerMach = k.GetKtPerMach(a.dPressAlt);
  const double now = planner::NowMinutes();
  for (int32_t i = 0; i < n; ++i) {
    const bool bOwnWind = rec.Fields.df[planner::kClosestWind[i]].lState == FIELD_BRACKETS;
    const double dMin =
        bOwnWind ? k.CalcWindFlightTime(a.dLatitude, a.dLongitude, t.dLat[i], t.dLong[i], a.dWindDir, a.dWindSpd, V)
                 : k.CalcCompFlightTime(a.dLatitude, a.dLongitude, t.dLat[i], t.dLong[i], t.dWind[i], V);
    if (!std::isfinite(dMin)) continue;
    // the Mach of the fuel flow needs knots per Mach: none, no EFOB
    if (dKtPerMach > 0.0 && a.GetFuelRate) {
      const double dFlow = a.GetFuelRate(p.lCrzFl, planner::kPhaseCruiseFuel,
                                         static_cast<int32_t>(std::trunc(a.dGrossWeight)),
                                         static_cast<int32_t>(std::trunc(V / dKtPerMach * 100.0)));
      t.dFuel[i] = a.dFob - dFlow * dMin * 0.001;
    }
    t.dTime[i] = planner::FoldMinutes(now + dMin);
  }
}

void ComputeEtp() {
  planner::Context& c = Ctx();
  c.pred.pieces.Record("ComputeEtp", nullptr);  // the driver's tests follow its steps by these
  if (!c.pRec) return;
  SPlanner& rec = *c.pRec;
  EtpValues& v = rec.Fields.Pages.Etp;
  v.lEtpValid = 0;
  if (!c.pModelAv || !c.pCompute || !c.pSteerer || !c.pHost || !c.links.CalcDistance || !c.links.CalcBearing)
    return;
  const SCompute& k = *c.pCompute;
  if (!k.CalcWindFlightTime || !k.CalcPointAtBrgDist || !k.CalcTasFromCas || !k.GetKtPerMach || !k.CalcCrossoverAlt)
    return;
  // both airports must be set
  const DataField* df = rec.Fields.df;
  if (df[PF_EquiTimeIdent1].lState != FIELD_VALUE || df[PF_EquiTimeIdent2].lState != FIELD_VALUE) return;
  const SModelAv& a = *c.pModelAv;
  const SSteerer& st = *c.pSteerer;
  const FPLN& p = rec.PrimaryFPLN;
  const PlannerField kWindDir[2] = {PF_EquiTimeWindDir1, PF_EquiTimeWindDir2};
  planner::EtpRun run{k, {{v.dAptLat[0], v.dAptLong[0]}, {v.dAptLat[1], v.dAptLong[1]}}, {}, {}, 0.0};
  for (int32_t n = 0; n < 2; ++n) {
    const bool bEntered = df[kWindDir[n]].lState == FIELD_VALUE;
    run.dWindDir[n] = bEntered ? v.lWindDir[n] : a.dWindDir;
    run.dWindSpd[n] = bEntered ? v.lWindSpd[n] : a.dWindSpd;
  }
  // 1. the TAS of the cruise: the managed cruise speed at the cruise level
  // (its CAS below the crossover: the cruise Mach's TAS there ran a quarter
  // over the speed flown), or STEERER's target
  const double crz = p.lCrzFl * 100.0;
  const int32_t lPhase = planner::Phase();
  if (lPhase < PHASE_TAKE_OFF || st.lSpdMode == kSteererManaged)
    run.dTas = k.CalcTasFromCas(planner::ManagedCrzCas(p, k.GetKtPerMach(crz)), crz);
  else
    run.dTas = k.CalcTasFromCas(st.dSpdTarget, crz);
  if (!std::isfinite(run.dTas) || run.dTas <= 0.0) return;  // no time can be flown

  // 2. the first leg over which the two times change places
  const int32_t n = planner::Count(p);
  if (n < 2) return;
  int32_t s = 0, e = -1;
  double dStart = run.Diff({p.L[0]->dLat, p.L[0]->dLong});
  for (int32_t j = planner::NextOnPath(p, 0); j >= 0; j = planner::NextOnPath(p, j)) {
    const double d = run.Diff({p.L[j]->dLat, p.L[j]->dLong});
    if (!planner::SameSign(d, dStart) || d == 0.0) {
      e = j;
      break;
    }
    if (p.L[j]->lType == pt::kDest) return;
    s = j;
    dStart = d;
  }
  if (e < 0) return;

  // 3. halve the leg until both times agree
  const EleFpln* S = p.L[s];
  const EleFpln* E = p.L[e];
  const double dLen = c.links.CalcDistance(S->dLat, S->dLong, E->dLat, E->dLong);
  const double crs = c.links.CalcBearing(S->dLat, S->dLong, E->dLat, E->dLong);
  double dAlong = dLen / 2.0, dStep = dLen / 2.0;
  planner::Point q{S->dLat, S->dLong};
  for (int32_t h = 0; h < planner::kEtpMaxHalvings; ++h) {
    k.CalcPointAtBrgDist(S->dLat, S->dLong, crs, dAlong, &q.dLat, &q.dLong);
    const double d = run.Diff(q);
    if (std::fabs(d) <= planner::kEtpTolerance || dStep <= planner::kEtpMinStep) break;
    dStep /= 2.0;
    dAlong += planner::SameSign(d, dStart) ? dStep : -dStep;
  }

  // 4. distance and time from the aircraft
  double dDist = 0.0, dTime = 0.0;
  if (s == 0) {
    if (c.links.CalcDistance(q.dLat, q.dLong, E->dLat, E->dLong) > st.dDistToGo) return;  // behind
    dDist = c.links.CalcDistance(a.dLatitude, a.dLongitude, q.dLat, q.dLong);
    dTime = dDist / run.dTas * 60.0;
    if (lPhase > PHASE_PREFLIGHT) dTime = planner::FoldMinutes(dTime + planner::NowMinutes());
  } else {
    const double dFromStart = c.links.CalcDistance(S->dLat, S->dLong, q.dLat, q.dLong);
    dDist = st.dDistToGo + dFromStart;
    for (int32_t i = planner::NextOnPath(p, 0); i >= 0 && i < s;) {
      const int32_t j = planner::NextOnPath(p, i);
      if (j < 0) break;
      dDist += planner::LegLength(p, i, j);
      i = j;
    }
    dTime = planner::FoldMinutes(dFromStart / run.dTas * 60.0 + S->dPredTime);
  }
  v.lEtpValid = 1;
  v.dLat = q.dLat;
  v.dLong = q.dLong;
  v.dDist = dDist;
  v.dTime = dTime;

  // 5. each airport from the point; its time adds the flight from the point
  // to the point's time, which already holds the clock where it counts
  for (int32_t m = 0; m < 2; ++m) {
    const planner::Point& ap = run.apt[m];
    double brg = c.links.CalcBearing(q.dLat, q.dLong, ap.dLat, ap.dLong);
    const bool bTrue = st.lTrueRef == 1;
    if (!bTrue) brg = planner::Fold360(brg - st.dMagVar);
    v.AptBrg[m] = BddBearing{brg, bTrue ? 0 : 1};
    v.dAptDistFromEtp[m] = c.links.CalcDistance(q.dLat, q.dLong, ap.dLat, ap.dLong);
    v.dAptTimeFromEtp[m] =
        k.CalcWindFlightTime(q.dLat, q.dLong, ap.dLat, ap.dLong, run.dWindDir[m], run.dWindSpd[m], run.dTas);
    v.dAptDist[m] = dDist + v.dAptDistFromEtp[m];
    const double t = dTime + v.dAptTimeFromEtp[m];
    v.dAptTime[m] = (lPhase > PHASE_PREFLIGHT || s > 0) ? planner::FoldMinutes(t) : t;
  }

  // 6. the first waypoint after the point
  v.szIdent[2][0] = '\0';
  v.dNextWptDist = 0.0;
  if (c.host.lFmgsLoad >= 2) {
    for (int32_t j = e; j < n; ++j) {
      const EleFpln* w = p.L[j];
      if (w->lType == pt::kPseudo || w->lType == pt::kDisco) continue;
      std::memcpy(v.szIdent[2], w->szIdent, sizeof v.szIdent[2]);
      v.szIdent[2][sizeof v.szIdent[2] - 1] = '\0';
      v.dNextWptDist = -c.links.CalcDistance(q.dLat, q.dLong, w->dLat, w->dLong);
      break;
    }
  }
}

void ComputeFixInfoXings() {
  planner::Context& c = Ctx();
  c.pred.pieces.Record("ComputeFixInfoXings", nullptr);  // the driver's tests follow its steps by these
  if (!c.pRec || !c.pModelAv || !c.pCompute || !c.pSteerer || !c.links.CalcDistance || !c.links.CalcBearing)
    return;
  const SCompute& k = *c.pCompute;
  if (!k.CalcBrgBrgXing || !k.CalcPredIntersect || !k.CalcPathXing || !k.CalcPointAtBrgDist || !k.CalcMagVar)
    return;
  SPlanner& rec = *c.pRec;
  const FPLN& p = rec.PrimaryFPLN;
  const SModelAv& a = *c.pModelAv;
  const SSteerer& st = *c.pSteerer;
  if (planner::Count(p) < 1) return;

  // 1. the reference position: the aircraft, or its foot on the active leg
  planner::Point ref{a.dLatitude, a.dLongitude};
  if (!(std::fabs(st.dXtk) <= planner::kOnLegXtk)) {
    const EleFpln* f = p.L[0];
    const double crs = f->dLegCrs;
    if (k.CalcBrgBrgXing(a.dLatitude, a.dLongitude, planner::Fold360(crs + 90.0), f->dLat, f->dLong, crs,
                         &ref.dLat, &ref.dLong) != COMPUTE_OK &&
        k.CalcBrgBrgXing(a.dLatitude, a.dLongitude, planner::Fold360(crs - 90.0), f->dLat, f->dLong, crs,
                         &ref.dLat, &ref.dLong) != COMPUTE_OK)
      ref = {f->dLat, f->dLong};
  }

  for (FixInfoRef& f : rec.Fields.Pages.FixInfo) {
    if (f.szFix[0] == '\0') continue;
    for (int32_t slot = 0; slot < planner::kFixSlots; ++slot) {
      FixInfoXing& x = f.Xing[slot];
      const bool bAbeam = slot == planner::kAbeamSlot;
      if (bAbeam ? f.lAbeam != 1 : !(f.Radial[slot].dDeg >= 0.0)) {
        x = FixInfoXing{0, 0, 0.0, 0.0, -1, -1.0, -1.0, 0};
        continue;
      }
      const double radial =
          bAbeam ? 0.0 : f.Radial[slot].dDeg + (f.Radial[slot].lMagnetic == 1 ? st.dMagVar : 0.0);
      planner::PathLeg hit{};
      double lat = 0.0, lng = 0.0;
      const bool bFound = planner::FirstLeg(p, ref, [&](const planner::PathLeg& leg) {
        const int32_t r =
            bAbeam ? k.CalcPathXing(leg.s.dLat, leg.s.dLong, leg.e.dLat, leg.e.dLong, leg.dCrs, f.dLat, f.dLong, &lat,
                                    &lng)
                   : k.CalcPredIntersect(leg.s.dLat, leg.s.dLong, leg.e.dLat, leg.e.dLong, leg.dCrs, f.dLat, f.dLong,
                                         radial, &lat, &lng);
        if (r != COMPUTE_OK) return false;
        hit = leg;
        return true;
      });
      x.lValid = 1;
      x.lFound = bFound ? 1 : 0;
      if (bFound) {
        x.dLat = lat;
        x.dLong = lng;
        x.lLeg = hit.lLeg;
      } else if (bAbeam) {
        x.dLat = f.dLat;
        x.dLong = f.dLong;
        x.lLeg = -1;
      } else {
        k.CalcPointAtBrgDist(f.dLat, f.dLong, planner::Fold360(radial), planner::kFixInfoFarNm, &x.dLat, &x.dLong);
        x.lLeg = -1;
      }
      if (bAbeam && bFound) {
        double brg = c.links.CalcBearing(f.dLat, f.dLong, x.dLat, x.dLong);
        const bool bTrue = st.lTrueRef == 1;
        if (!bTrue) brg -= k.CalcMagVar(x.dLat, x.dLong);
        f.AbeamRadial = BddBearing{planner::Fold360(brg), bTrue ? 0 : 1};
      }
      if (p.lPredValid == 1) {
        planner::PredictXing(p, x, hit);
      } else {
        x.dDist = x.dTime = -1.0;
        x.lAlt = 0;
      }
    }
  }
}
