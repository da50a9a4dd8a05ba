// The A320 leg winds: after each profile computation the passes fill every
// leg element's wind from the pilot's entries, by flight phase: the climb
// (HISTORY WIND levels, the single climb wind, or none), the cruise (from the
// top of climb to the cruise wind, and from a step), the descent (the PERF
// DES FORECAST levels, or towards the PERF APPR wind). A wind the pilot
// entered at a waypoint is kept and the passes interpolate between such
// entries.
//
// Directions between two winds come from COMPUTE; speeds are linear, cut
// toward zero, 999 at most. An interpolation span of 0 takes the first wind
// (fraction 0), so no division by zero reaches a leg.
#include <cmath>
#include <vector>

#include "planner/a320.h"
#include "planner/core.h"
#include "planner/handlers.h"
#include "planner/predictions.h"

namespace pt = planner_traits;

namespace planner {
namespace {

using a320::At;
using a320::Count;

struct Wind {
  double dir = 0.0, spd = 0.0;
};

int32_t Phase() { return Ctx().pSteerer ? Ctx().pSteerer->lPhase : 0; }

bool Windy(const EleFpln& e) { return e.lType < pt::kHold || e.lType == pt::kPseudo; }
bool IsPseudo(const EleFpln& e, const char* s) { return e.lType == pt::kPseudo && a320::IdentIs(e, s); }

double Fraction(double num, double span) {
  if (span == 0.0 || !std::isfinite(num) || !std::isfinite(span)) return 0.0;
  const double f = num / span;
  return std::isfinite(f) ? f : 0.0;
}

int32_t SpeedOf(double s) {
  if (!std::isfinite(s)) return 0;
  if (s > 998.0) return 999;
  if (s < -998.0) return -999;
  return static_cast<int32_t>(s);  // toward zero
}

Wind Between(const Wind& a, const Wind& b, double f) {
  return Wind{a320::WindDirBetween(a.dir, b.dir, f), a.spd + (b.spd - a.spd) * f};
}

void Put(EleFpln& e, const Wind& w) {
  e.lWindDir = a320::Wrap360(w.dir);
  e.lWindSpd = SpeedOf(w.spd);
}

Wind Of(const EleFpln& e) { return Wind{static_cast<double>(e.lWindDir < 0 ? 0 : e.lWindDir), static_cast<double>(e.lWindSpd)}; }

// A wind at an altitude (or a distance): points in order of their key.
struct Point {
  double key;
  Wind w;
};
// The wind at key k among points of ascending keys: held outside them.
Wind At(const std::vector<Point>& pts, double k) {
  if (pts.empty()) return Wind{};
  if (k <= pts.front().key) return pts.front().w;
  for (size_t j = 0; j + 1 < pts.size(); ++j)
    if (k < pts[j + 1].key) return Between(pts[j].w, pts[j + 1].w, Fraction(k - pts[j].key, pts[j + 1].key - pts[j].key));
  return pts.back().w;
}

double CrzAlt(const FPLN& p) { return p.lCrzFl * 100.0; }

// ---- climb ----

void ClbWindsReset(FPLN& p) {
  if (EleFpln* o = At(p, 0)) o->lWindDir = 0;
  for (int32_t i = 1; i < Count(p) && p.L[i - 1]->lLegWord < 1; ++i) {
    EleFpln& e = *p.L[i];
    if (!Windy(e)) continue;
    e.lWindDir = 0;
    e.lWindSpd = 0;
  }
}

void ClbWindsFromHistory(FPLN& p) {
  EleFpln* o = At(p, 0);
  if (!o) return;
  std::vector<Point> lv;  // the levels, ascending
  for (const auto& l : p.lHistWind)
    if (l[2] > 0) lv.push_back(Point{l[2] * 100.0, Wind{static_cast<double>(l[0]), static_cast<double>(l[1])}});
  for (size_t a = 1; a < lv.size(); ++a)
    for (size_t b = a; b > 0 && lv[b - 1].key > lv[b].key; --b) std::swap(lv[b - 1], lv[b]);
  if (lv.empty()) return;
  std::vector<Point> pts;
  if (o->lWindSpd != 0) {
    if (o->lWindDir < 0) o->lWindDir = a320::Wrap360(lv.front().w.dir);
    pts.push_back(Point{o->dPredAlt, Of(*o)});
  }
  // at most four level steps above the origin
  int32_t lSteps = 0;
  for (const Point& l : lv)
    if (l.key > o->dPredAlt && lSteps < 4) {
      pts.push_back(l);
      ++lSteps;
    }
  if (pts.empty()) pts.push_back(lv.back());
  for (int32_t i = 1; i < Count(p) && p.L[i - 1]->lLegWord < 1; ++i) {
    EleFpln& e = *p.L[i];
    if (!Windy(e)) continue;
    Put(e, At(pts, e.dPredAlt));
    e.lLegWindEntered = 0;
  }
}

void ClbWindsFromEntry(FPLN& p) {
  EleFpln* o = At(p, 0);
  if (!o) return;
  const Wind clb{p.dClbWindDir, p.dClbWindSpd};
  Wind start = clb;
  if (o->lWindSpd != 0) {
    start = Of(*o);
  } else {
    o->lWindDir = a320::Wrap360(clb.dir);
  }
  const double span = CrzAlt(p) - o->dPredAlt;
  int32_t i = 1;
  for (; i < Count(p) && p.L[i]->lLegWord < 1; ++i) {
    EleFpln& e = *p.L[i];
    if (!Windy(e)) continue;
    const double f = span == 0.0 ? 1.0 : Fraction(e.dPredAlt - o->dPredAlt, span);
    Put(e, Between(start, clb, f));
    e.lLegWindEntered = 0;
  }
  if (EleFpln* tc = At(p, i); tc && IsPseudo(*tc, "(T/C)")) Put(*tc, clb);
}

// ---- cruise ----

// The cruise legs from index s (flag 1) interpolated from the start wind at
// distance 0 to the end wind at the segment's length, piece by piece between
// the winds entered at waypoints; the "(T/D)" that ends the segment gets the
// end wind.
void InterpolateCruise(FPLN& p, int32_t s, const Wind& start, const Wind& end) {
  std::vector<Point> pts{Point{0.0, start}};
  double dist = 0.0;
  int32_t e = s;
  for (; e < Count(p) && p.L[e]->lLegWord == 1; ++e) {
    const EleFpln& x = *p.L[e];
    if (x.lLegWindEntered == 1 && x.lType <= pt::kDest && e > s) pts.push_back(Point{dist, Of(x)});
    if (std::isfinite(x.dLegDist) && x.lType != pt::kDisco) dist += x.dLegDist;
  }
  const double S = dist;
  pts.push_back(Point{S, end});
  dist = 0.0;
  for (int32_t i = s; i < e; ++i) {
    EleFpln& x = *p.L[i];
    const double before = dist;
    if (std::isfinite(x.dLegDist) && x.lType != pt::kDisco) dist += x.dLegDist;
    if (!Windy(x) || (x.lLegWindEntered == 1 && x.lType <= pt::kDest)) continue;
    Put(x, IsPseudo(x, "(T/D)") ? end : At(pts, before));
  }
  if (EleFpln* td = At(p, e); td && IsPseudo(*td, "(T/D)")) Put(*td, end);
}

// The cruise wind as the cruise passes take it: entered, and not below the
// first PERF DES FORECAST level when the forecast is in use.
bool CrzWindApplies(const FPLN& p) {
  return p.lCrzWindEntered == 1 && (p.lDesForecastOn != 1 || p.lDesForecast[0][2] >= CrzAlt(p));
}

void CrzWindsFromTc(FPLN& p) {
  int32_t s = -1;
  for (int32_t i = 0; i < Count(p) && s < 0; ++i)
    if (p.L[i]->lLegWord == 1) s = i;
  if (s < 0) return;
  Wind start;
  const EleFpln* tc = IsPseudo(*p.L[s], "(T/C)") ? p.L[s] : nullptr;
  if (tc) ++s;
  if (Phase() < 5 && p.lClbWindEntered == 1) {
    start = Wind{p.dClbWindDir, p.dClbWindSpd};
  } else if (tc) {
    start = Of(*tc);
  } else if (const EleFpln* b = At(p, s - 1)) {
    const EleFpln* a = b->lType == pt::kHold ? At(p, s + 1) : b;
    start = Of(a ? *a : *b);
  } else {
    start = Of(*p.L[s]);
  }
  if (s >= Count(p)) return;
  const Wind end = CrzWindApplies(p) ? Wind{p.dCrzWindDir, p.dCrzWindSpd} : start;
  InterpolateCruise(p, s, start, end);
}

void CrzWindsFromStep(FPLN& p) {
  for (int32_t k = 0; k < Count(p); ++k) {
    const EleFpln& st = *p.L[k];
    if (st.lType != 16 && st.lType != 17) continue;
    const bool bClimb = st.lType == 16;
    const int32_t lEntered = bClimb ? p.lStepClbWord : p.lStepDesWord;
    const double* w = bClimb ? p.dStepClb : p.dStepDes;
    const Wind step = lEntered == 1 ? Wind{w[0], w[1]} : Of(st);
    const Wind end = p.lCrzWindEntered == 1 ? Wind{p.dCrzWindDir, p.dCrzWindSpd} : step;
    if (k + 1 < Count(p)) InterpolateCruise(p, k + 1, step, end);
    return;
  }
}

// ---- descent ----

Wind DestWind(const FPLN& p) {
  const double dir = p.lApprWindDir < 0 ? 0.0 : a320::Wrap360(p.lApprWindDir + p.dDestMagVar);
  return Wind{dir, static_cast<double>(p.lApprWindSpd)};
}

void DesWindsFromForecast(FPLN& p) {
  int32_t d = -1;
  for (int32_t i = 0; i < Count(p) && d < 0; ++i)
    if (p.L[i]->lLegWord > 1) d = i;
  if (d < 0) return;
  // the forecast lines in use (altitude above 0), ascending, then the
  // destination wind at its elevation below them
  std::vector<Point> pts;
  for (const auto& l : p.lDesForecast)
    if (l[2] > 0) pts.push_back(Point{static_cast<double>(l[2]), Wind{static_cast<double>(l[0]), static_cast<double>(l[1])}});
  for (size_t a = 1; a < pts.size(); ++a)
    for (size_t b = a; b > 0 && pts[b - 1].key > pts[b].key; --b) std::swap(pts[b - 1], pts[b]);
  if (pts.empty()) return;
  const Point top = pts.back();
  p.lCrzWindEntered = 1;
  const EleFpln* td = nullptr;
  for (int32_t i = 0; i < Count(p) && !td; ++i)
    if (IsPseudo(*p.L[i], "(T/D)")) td = p.L[i];
  if (CrzAlt(p) < top.key) {
    const Wind w = At(pts, CrzAlt(p));
    p.dCrzWindDir = w.dir;
    p.dCrzWindSpd = w.spd;
  } else if (td && td->lWindSpd > 0) {
    p.dCrzWindDir = td->lWindDir;
    p.dCrzWindSpd = td->lWindSpd;
  } else {
    p.dCrzWindDir = top.w.dir;
    p.dCrzWindSpd = top.w.spd;
  }
  pts.insert(pts.begin(), Point{static_cast<double>(p.lDestElev), DestWind(p)});
  for (size_t b = 1; b < pts.size() && pts[b - 1].key > pts[b].key; ++b) std::swap(pts[b - 1], pts[b]);
  for (int32_t i = 0; i < Count(p); ++i) {
    EleFpln& e = *p.L[i];
    const bool bTd = IsPseudo(e, "(T/D)");
    if (i < d && !bTd) continue;
    if (!Windy(e)) continue;
    Put(e, At(pts, e.dPredAlt));
    if (e.lType == pt::kDest) break;
    e.lLegWindEntered = 0;
  }
}

void DesWindsToDest(FPLN& p) {
  int32_t s = 1;
  if (Phase() < 6) {
    s = -1;
    for (int32_t i = 0; i < Count(p) && s < 0; ++i)
      if (p.L[i]->lLegWord > 1) s = i;
    if (s < 0) return;
  }
  while (s < Count(p) && (p.L[s]->lType == pt::kDisco || (p.L[s]->lType == pt::kPseudo && !IsPseudo(*p.L[s], "(T/D)"))))
    ++s;
  if (s >= Count(p) || p.L[s]->lType == pt::kEndFpln) return;
  EleFpln& st = *p.L[s];
  double dir = 0.0;
  if (p.lApprWindDir != -1) dir = a320::Wrap360(p.lApprWindDir + p.dDestMagVar);
  else if (Phase() <= 4) dir = st.lWindDir < 0 ? 0 : st.lWindDir;
  const EleFpln* sp = st.lType == pt::kHold ? At(p, s + 1) : &st;
  const double startSpd = sp ? sp->lWindSpd : 0.0;
  const double startAlt = st.dPredAlt;
  if (IsPseudo(st, "(T/D)")) Put(st, Wind{dir, startSpd});
  const double span = p.lDestElev - startAlt;
  for (int32_t i = s + 1; i < Count(p); ++i) {
    EleFpln& e = *p.L[i];
    if (e.lType == pt::kEndFpln) break;
    if (!Windy(e)) continue;
    double u = Fraction(e.dPredAlt - startAlt, span);
    if (u < 0.0) u = 0.0;
    Put(e, Wind{dir, startSpd + (p.lApprWindSpd - startSpd) * u});
    if (e.lType == pt::kDest) break;
    e.lLegWindEntered = 0;
  }
}

}  // namespace
}  // namespace planner

void MajLegWinds(FPLN* pPlan) {
  using namespace planner;
  if (!pPlan || Count(*pPlan) < 1) return;
  FPLN& p = *pPlan;
  for (int32_t i = 0; i < Count(p); ++i)
    if (!p.L[i]) return;
  const int32_t lPhase = Phase();
  if (lPhase <= 4) {
    if (p.lHistWindWord == 1) ClbWindsFromHistory(p);
    else if (p.lClbWindEntered == 1) ClbWindsFromEntry(p);
    else ClbWindsReset(p);
  }
  if (lPhase <= 5) {
    CrzWindsFromTc(p);
    if (p.lStepClbPending == 1) CrzWindsFromStep(p);
  }
  if (lPhase <= 7) {
    if (p.lDesForecastOn == 1) DesWindsFromForecast(p);
    else DesWindsToDest(p);
  }
}

// The prediction chain's wind step in the A320 edition: the leg winds.
void ApplyWinds(FPLN* pPlan) { MajLegWinds(pPlan); }
