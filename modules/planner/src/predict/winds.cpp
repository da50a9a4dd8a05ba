// The winds of a plan: which single wind each element gets before a
// prediction run (TRIP WIND, the climb table, the cruise levels, the descent
// table), the cascade of cruise levels from waypoint to waypoint, and how a
// CRUISE WIND entry or CLR spreads to the later cruise waypoints.
//
// Every wind written is a finite integer: directions and speeds are
// truncated, a fraction is kept within 0..1, a division by an altitude of 0
// or less gives the line's own wind, and a speed below 0 (a line without a
// wind) is written as 0 beside its direction of -1 (none).
#include "planner/winds.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "planner/predictions.h"

namespace pt = planner_traits;

namespace planner {
namespace {

constexpr int32_t kClbLines = 5;
constexpr int32_t kDesLinesApplied = 5;  // the sixth line is the alternate's: never applied
constexpr int32_t kDesLines = 6;
constexpr int32_t kCrzLevels = 4;
constexpr double kTripWindFullAlt = 20000.0;  // ft: the whole TRIP WIND from here up
constexpr double kTripWindPerFt = 0.00005;    // below it, 1/20000 of it per ft
constexpr int32_t kAltnWindAlt = 31000;       // ft, the alternate's cruise wind
constexpr int32_t kAltnWindAltShort = 22000;  // ft, for an alternate route of 200 NM or less
constexpr double kAltnShortNm = 200.0;
constexpr double kIntLimit = 2.0e9;

struct WindAt {
  double dDir, dSpd;
};

int32_t ElementCount(const FPLN& p) {
  return (p.lNbL < 0) ? 0 : (p.lNbL > pt::kMaxElements ? pt::kMaxElements : p.lNbL);
}
int32_t FlightPhase() { return Ctx().pSteerer ? Ctx().pSteerer->lPhase : 0; }

bool IsPseudoElt(const EleFpln* e) { return e->lType == pt::kPseudo; }
// Holds, discontinuities and markers take no wind.
bool NoWind(const EleFpln* e) { return e->lType == pt::kHold || e->lType >= pt::kDisco; }
// END OF F-PLN and what follows it belong to no profile.
bool PastRoute(const EleFpln* e) { return e->lType >= pt::kEndFpln; }

// Truncated towards zero; what cannot be an integer becomes 0.
int32_t Trunc(double d) {
  if (!std::isfinite(d)) return 0;
  return static_cast<int32_t>(std::clamp(d, -kIntLimit, kIntLimit));
}

void Write(EleFpln* e, const WindAt& w) {
  e->lWindDir = Trunc(w.dDir);
  e->lWindSpd = std::max(Trunc(w.dSpd), 0);
}

WindAt Own(const WindLevel& l) { return {static_cast<double>(l.lDir), static_cast<double>(l.lSpd)}; }

// num / den within 0..1; false when den is 0 or less (the caller takes the
// line's own wind then).
bool Fraction(double dNum, double dDen, double& f) {
  if (!(dDen > 0.0) || !std::isfinite(dNum)) return false;
  f = std::clamp(dNum / dDen, 0.0, 1.0);
  return true;
}

double WindDir(double d1, double d2, double f) {
  const SCompute* k = Ctx().pCompute;
  return k && k->CalcWindDir ? k->CalcWindDir(d1, d2, f) : d1;
}

// A line's wind scaled down from its altitude to a (from calm at 0 ft).
WindAt ScaledFrom(const WindLevel& l, double a) {
  double f;
  if (!Fraction(a, l.lAlt, f)) return Own(l);
  return {WindDir(0.0, l.lDir, f), f * l.lSpd};
}

// From line u to line w at fraction f.
WindAt Between(const WindLevel& u, const WindLevel& w, double f) {
  return {WindDir(u.lDir, w.lDir, f), std::fabs(u.lSpd + (w.lSpd - u.lSpd) * f)};
}

// The climb table's wind at altitude a.
WindAt ClbWindAt(const FPLN& p, double a) {
  const WindLevel* c = p.ClbWind;
  int32_t n = 0;
  while (n < kClbLines && c[n].lAlt != -1) ++n;
  if (n == 0) return {0.0, 0.0};
  if (a < c[0].lAlt) return ScaledFrom(c[0], a);
  if (a > c[n - 1].lAlt || n == 1) return Own(c[n - 1]);
  int32_t m = 0;
  while (m < n && c[m].lAlt <= a) ++m;
  if (m == 0 || m == n) return Own(c[n - 1]);  // at the top line
  double f;
  if (!Fraction(a - c[m - 1].lAlt, c[m].lAlt - c[m - 1].lAlt, f)) return Own(c[m]);
  return Between(c[m - 1], c[m], f);
}

// The wind of an element's own cruise levels at its altitude.
WindAt CrzLevelWindAt(const EleFpln* e) {
  const WindLevel* v = e->Wind;
  const double a = e->dPredAlt;
  int32_t n = 0;
  while (n < kCrzLevels && v[n].lState != LVL_NONE) ++n;
  if (n == 0) return {0.0, 0.0};
  if (a < v[n - 1].lAlt) {
    for (int32_t k = n - 1; k >= 0; --k)
      if (v[k].lDir != -1) return ScaledFrom(v[k], a);
    return {0.0, 0.0};
  }
  if (a == v[n - 1].lAlt || a >= v[0].lAlt) {
    if (a > v[0].lAlt) {
      for (int32_t k = 0; k < n; ++k)
        if (v[k].lDir != -1) return Own(v[k]);
      return {0.0, 0.0};
    }
    for (int32_t k = 0; k < n; ++k)
      if (v[k].lAlt == a) return Own(v[k]);
  }
  if (n == 1) return Own(v[0]);
  int32_t k = 0;
  while (k < n && !(v[k].lAlt < a)) ++k;
  if (k == n) return Own(v[n - 1]);  // levels out of order: the lowest
  const WindLevel* up = nullptr;
  const WindLevel* low = nullptr;
  for (int32_t u = k - 1; u >= 0 && !up; --u)
    if (v[u].lDir != -1) up = &v[u];
  for (int32_t w = k; w < n && !low; ++w)
    if (v[w].lDir != -1) low = &v[w];
  if (up && low) {
    double f;
    if (!Fraction(up->lAlt - a, up->lAlt - low->lAlt, f)) return Own(*up);
    return Between(*up, *low, f);
  }
  if (up) return Own(*up);
  if (low) return Own(*low);
  return {0.0, 0.0};
}

// A pseudo waypoint between two pseudo waypoints: the winds of the nearest
// earlier and later elements carrying cruise levels, each at its own
// altitude, interpolated by the distance flown between them.
bool InterpolatedPseudoWind(const FPLN& p, int32_t j, WindAt& w) {
  const int32_t n = ElementCount(p);
  auto carries = [&](int32_t i) {
    const EleFpln* e = p.L[i];
    return !NoWind(e) && !IsPseudoElt(e) && e->Wind[0].lState > LVL_NONE;
  };
  int32_t b = j - 1;
  while (b >= 0 && !carries(b)) --b;
  int32_t f = j + 1;
  while (f < n && !PastRoute(p.L[f]) && !carries(f)) ++f;
  const bool bLater = f < n && !PastRoute(p.L[f]);
  if (b < 0 && !bLater) return false;
  if (b < 0) {
    w = CrzLevelWindAt(p.L[f]);
    return true;
  }
  const WindAt w1 = CrzLevelWindAt(p.L[b]);
  if (!bLater) {
    w = w1;
    return true;
  }
  const WindAt w2 = CrzLevelWindAt(p.L[f]);
  double dToHere = 0.0, dTotal = 0.0;
  for (int32_t i = b; i < f; ++i) {
    if (i < j) dToHere += p.L[i]->dLegDist;
    dTotal += p.L[i]->dLegDist;
  }
  double t;
  if (!Fraction(dToHere, dTotal, t)) t = 0.0;
  w = {WindDir(w1.dDir, w2.dDir, t), std::fabs(w1.dSpd + (w2.dSpd - w1.dSpd) * t)};
  return true;
}

// The first element of the descent (lProfKind above 1), n when none.
int32_t FirstDescent(const FPLN& p, int32_t lFrom) {
  const int32_t n = ElementCount(p);
  int32_t d = std::max(lFrom, 0);
  while (d < n && p.L[d]->lLegWord <= PROF_CRUISE) ++d;
  return d;
}

// The last cruise element: the one before the descent, moved back over
// pseudo waypoints and discontinuities; -1 when none.
int32_t LastCruise(const FPLN& p) {
  int32_t e = FirstDescent(p, 0) - 1;
  while (e >= 0 && (p.L[e]->lType == pt::kPseudo || p.L[e]->lType == pt::kDisco)) --e;
  return e;
}

// The first cruise element: the first past the climb that is no pseudo
// waypoint, moved forward over pseudo waypoints and discontinuities.
int32_t FirstCruise(const FPLN& p) {
  const int32_t n = ElementCount(p);
  int32_t i = 0;
  while (i < n && (p.L[i]->lLegWord <= PROF_CLIMB || IsPseudoElt(p.L[i]))) ++i;
  while (i < n && (p.L[i]->lType == pt::kPseudo || p.L[i]->lType == pt::kDisco)) ++i;
  return i;
}

// Cruise cascade: a waypoint without levels takes the filled levels of the
// one before it (across a hold or a discontinuity), as propagated levels.
void CascadeCrzLevels(FPLN& p) {
  const int32_t n = ElementCount(p);
  if (n == 0) return;
  const int32_t i = FirstCruise(p);
  int32_t e = FirstDescent(p, 0) - 1;
  while (e > 0 && p.L[e]->lType >= pt::kPseudo) --e;
  e = std::min(std::max(e, 0), n - 1);
  for (int32_t j = i + 1; j <= e; ++j) {
    int32_t step = 1;
    if (NoWind(p.L[j])) {
      step = 2;
      if (++j > e) break;
    }
    if (j - step < 0) continue;
    EleFpln* to = p.L[j];
    const EleFpln* from = p.L[j - step];
    if (NoWind(to) || NoWind(from) || to->Wind[0].lState != LVL_NONE) continue;
    for (int32_t k = 0; k < kCrzLevels; ++k) {
      const WindLevel& s = from->Wind[k];
      if (s.lState > LVL_NONE) to->Wind[k] = {s.lDir, s.lSpd, s.lAlt, LVL_PROPAGATED};
    }
  }
}

// The level moved up or down until the four are in descending altitude.
void SortLevel(WindLevel* v, int32_t k) {
  while (k > 0 && v[k - 1].lAlt < v[k].lAlt) {
    std::swap(v[k - 1], v[k]);
    --k;
  }
  while (k + 1 < kCrzLevels && v[k + 1].lAlt > v[k].lAlt) {
    std::swap(v[k + 1], v[k]);
    ++k;
  }
}

// The levels below k move up one place; the fourth becomes empty.
void RemoveLevel(WindLevel* v, int32_t k) {
  for (int32_t m = k; m + 1 < kCrzLevels; ++m) v[m] = v[m + 1];
  v[kCrzLevels - 1] = {-1, -1, -1, LVL_NONE};
}

// The number of leading levels with a state above 0 (the scans of CLR).
int32_t FilledLevels(const EleFpln* e) {
  int32_t n = 0;
  while (n < kCrzLevels && e->Wind[n].lState > LVL_NONE) ++n;
  return n;
}

bool HasLevelAt(const EleFpln* e, int32_t lAlt, int32_t* pIndex = nullptr) {
  const int32_t n = FilledLevels(e);
  for (int32_t k = 0; k < n; ++k)
    if (e->Wind[k].lAlt == lAlt) {
      if (pIndex) *pIndex = k;
      return true;
    }
  return false;
}

// The element of a cruise-wind revision, or -1.
int32_t RevisedIndex(const FPLN& p) {
  const SPlanner* rec = Ctx().pRec;
  if (!rec) return -1;
  const int32_t r = rec->lRevWpt;
  return (r >= 0 && r < ElementCount(p)) ? r : -1;
}

}  // namespace

int32_t AltnWindLine(const FPLN& p) {
  return (p.lDesAltnLine >= 0 && p.lDesAltnLine < kDesLines) ? p.lDesAltnLine : -1;
}

int32_t SetAltnClbWinds(FPLN* pPlan) {
  if (!pPlan) return 0;
  FPLN& p = *pPlan;
  const int32_t l = AltnWindLine(p);
  if (l < 0) return 0;
  const WindLevel& altn = p.DesWind[l];
  const int32_t lAltnAlt = p.dDistAltn <= kAltnShortNm ? kAltnWindAltShort : kAltnWindAlt;
  const WindLevel altnLine = {altn.lDir, altn.lSpd, lAltnAlt, LVL_ENTERED};
  for (WindLevel& c : p.ClbWind) c = {-1, -1, -1, 0};
  if (p.lApprWindSpd > 0) {
    // a destination without elevation is at the ground: -1 would mark the line empty
    p.ClbWind[0] = {p.lApprWindDir, p.lApprWindSpd, std::max(p.lDestElev, 0), LVL_ENTERED};
    p.ClbWind[1] = altnLine;
  } else {
    p.ClbWind[0] = altnLine;
  }
  p.lHistWindInserted = 1;
  return 1;
}

}  // namespace planner

using planner::Ctx;
namespace pw = planner;

void ApplyWinds(FPLN* pPlan) {
  if (!pPlan) return;
  FPLN& p = *pPlan;
  const int32_t n = pw::ElementCount(p);
  if (p.lTripWindMode == 1) {
    for (int32_t i = 0; i < n && p.L[i]->lType != pt::kDest; ++i) {
      EleFpln* e = p.L[i];
      if (pw::NoWind(e)) continue;
      const double w = e->dPredAlt >= pw::kTripWindFullAlt ? p.dTripWind
                                                            : p.dTripWind * e->dPredAlt * pw::kTripWindPerFt;
      e->lWindSpd = std::max(pw::Trunc(std::fabs(w)), 0);
    }
    return;
  }
  const int32_t lPhase = pw::FlightPhase();
  if (lPhase <= PHASE_CLIMB) ApplyClbWinds(pPlan);
  if (lPhase <= PHASE_CRUISE) {
    pw::CascadeCrzLevels(p);
    ApplyCrzWinds(pPlan);
  }
  if (lPhase <= PHASE_APPROACH) ApplyDesWinds(pPlan);
}

void ApplyClbWinds(FPLN* pPlan) {
  if (!pPlan) return;
  FPLN& p = *pPlan;
  const int32_t n = pw::ElementCount(p);
  for (int32_t i = pw::FlightPhase() > PHASE_TAKE_OFF ? 1 : 0; i < n; ++i) {
    EleFpln* e = p.L[i];
    if (pw::PastRoute(e)) break;
    if (pw::NoWind(e)) continue;
    if (e->lLegWord >= PROF_CRUISE) break;
    pw::Write(e, pw::ClbWindAt(p, e->dPredAlt));
  }
}

void ApplyCrzWinds(FPLN* pPlan) {
  if (!pPlan) return;
  FPLN& p = *pPlan;
  const int32_t n = pw::ElementCount(p);
  int32_t i = 1;
  while (i < n && p.L[i]->lLegWord <= PROF_CLIMB) ++i;
  while (i < n && p.L[i]->lType >= pt::kDisco) ++i;
  int32_t j = i;
  for (; j < n; ++j) {
    EleFpln* e = p.L[j];
    if (pw::PastRoute(e)) break;
    if (pw::NoWind(e)) continue;
    if (e->lLegWord != PROF_CRUISE) break;
    const bool bPseudo = pw::IsPseudoElt(e);
    if (pw::IsPseudoNamed(e, kIdentTc) || e->Wind[0].lState == pw::LVL_NONE) {
      pw::Write(e, pw::ClbWindAt(p, e->dPredAlt));
    } else if (bPseudo) {
      const bool bBetweenPseudo = j >= 1 && j + 1 < n && pw::IsPseudoElt(p.L[j - 1]) && pw::IsPseudoElt(p.L[j + 1]);
      pw::WindAt w;
      if (bBetweenPseudo && pw::InterpolatedPseudoWind(p, j, w)) pw::Write(e, w);
    } else if (e->Wind[0].lState != pw::LVL_PENDING) {
      pw::Write(e, pw::CrzLevelWindAt(e));
    }
  }
  // the wind the descent starts from: the last cruise element's
  const EleFpln* last = nullptr;
  if (j >= 1 && j - 1 < n && !pw::NoWind(p.L[j - 1])) last = p.L[j - 1];
  else if (j >= 2 && j - 2 < n) last = p.L[j - 2];
  if (last) {
    p.lLastCrzWindSpd = last->lWindSpd;
    p.lLastCrzWindDir = last->lWindDir;
  }
}

void ApplyDesWinds(FPLN* pPlan) {
  if (!pPlan) return;
  FPLN& p = *pPlan;
  const int32_t n = pw::ElementCount(p);
  int32_t f = 0;
  while (f < n && p.L[f]->lLegWord <= PROF_CLIMB) ++f;
  while (f < n && p.L[f]->lType == pt::kDisco) ++f;
  int32_t s = pw::FirstDescent(p, f) - 1;
  while (s > 0 && p.L[s]->lType == pt::kDisco) --s;
  s = std::max(s, 0);

  const WindLevel* d = p.DesWind;
  int32_t m = 0;
  while (m < pw::kDesLinesApplied && d[m].lDir != -1) ++m;
  const double crz = p.lCrzFl * 100.0;
  for (int32_t i = s + 1; i < n; ++i) {
    EleFpln* e = p.L[i];
    if (pw::PastRoute(e)) break;
    const bool bDest = e->lType == pt::kDest;
    if (!pw::NoWind(e)) {
      const double a = e->dPredAlt;
      pw::WindAt w;
      if (m == 0) {
        // no descent line: the last cruise wind, scaled down with altitude
        double fr;
        if (!pw::Fraction(a, crz, fr)) fr = 1.0;
        w = {static_cast<double>(p.lLastCrzWindDir), bDest ? 0.0 : fr * p.lLastCrzWindSpd};
      } else {
        const WindLevel& last = d[m - 1];
        const double x = last.lDir >= 1 ? last.lAlt : p.lDestElev;
        if (a <= x) {
          double fr;
          w = pw::Fraction(a, x, fr) ? pw::WindAt{static_cast<double>(last.lDir), fr * last.lSpd} : pw::Own(last);
        } else if (a > d[0].lAlt || m == 1) {
          w = pw::Own(d[0]);
        } else {
          int32_t k = 0;
          while (k < m && !(d[k].lAlt < a)) ++k;
          double fr;
          if (k == 0) w = pw::Own(d[0]);
          else if (k == m) w = pw::ScaledFrom(last, a);  // below the last line, above X
          else if (!pw::Fraction(a - d[k].lAlt, d[k - 1].lAlt - d[k].lAlt, fr)) w = pw::Own(d[k]);
          else w = pw::Between(d[k], d[k - 1], fr);
        }
      }
      pw::Write(e, w);
    }
    if (bDest) break;
  }
}

void PropagateCrzWind(int32_t lAlt, int32_t lLevel, FPLN* pPlan) {
  if (!pPlan || lLevel < 0 || lLevel >= pw::kCrzLevels) return;
  FPLN& p = *pPlan;
  const int32_t r = pw::RevisedIndex(p);
  if (r < 0) return;
  const EleFpln* src = p.L[r];
  const WindLevel& s = src->Wind[lLevel];
  const int32_t e = pw::LastCruise(p);
  const int32_t old = p.lCrzEditOldAlt;
  if (p.lCrzPropMode == 0) {
    for (int32_t j = r + 1; j <= e; ++j) {
      if (pw::NoWind(p.L[j])) continue;
      WindLevel* v = p.L[j]->Wind;
      for (int32_t k = 0; k < pw::kCrzLevels; ++k) {
        if (v[k].lAlt != lAlt || (v[k].lState != pw::LVL_PROPAGATED && v[k].lState != pw::LVL_ENTERED)) continue;
        if (v[k].lState == pw::LVL_ENTERED) return;
        v[k].lDir = s.lDir;
        v[k].lSpd = s.lSpd;
        break;
      }
    }
    return;
  }
  if (p.lCrzPropMode != 1 || p.lCrzSpdEntered != 0) return;
  for (int32_t j = r + 1; j <= e; ++j) {
    if (pw::NoWind(p.L[j])) continue;
    WindLevel* v = p.L[j]->Wind;
    for (int32_t k = 0; k < pw::kCrzLevels; ++k) {
      if (v[k].lAlt == lAlt && v[k].lState == pw::LVL_ENTERED) return;
      if (v[k].lAlt == lAlt && v[k].lState == pw::LVL_PROPAGATED) {
        v[k].lDir = s.lDir;
        v[k].lSpd = s.lSpd;
        // the level left at the former altitude goes, unless the source keeps one there
        if (old != -1)
          for (int32_t m = 0, left = 2 * pw::kCrzLevels; m < pw::kCrzLevels && left > 0; --left) {
            if (v[m].lAlt == old && src->Wind[m].lAlt != old) pw::RemoveLevel(v, m);
            else ++m;
          }
        break;
      }
      if (v[k].lAlt == -1 || (old != -1 && v[k].lAlt == old)) {
        v[k] = {s.lDir, s.lSpd, s.lAlt, pw::LVL_PROPAGATED};
        pw::SortLevel(v, k);
        break;
      }
    }
  }
}

int32_t DeleteCrzWind(int32_t lAlt, int32_t lLevel, FPLN* pPlan) {
  if (!pPlan || lLevel < 0 || lLevel >= pw::kCrzLevels) return 1;
  FPLN& p = *pPlan;
  const int32_t r = pw::RevisedIndex(p);
  if (r < 0) return 1;
  const int32_t first = pw::FirstCruise(p);
  EleFpln* rev = p.L[r];
  WindLevel& lvl = rev->Wind[lLevel];

  // 1. an earlier cruise waypoint has a level at that altitude: refill from it
  for (int32_t j = r - 1; j >= first && j >= 0; --j) {
    int32_t k;
    if (pw::NoWind(p.L[j]) || !pw::HasLevelAt(p.L[j], lAlt, &k)) continue;
    lvl = p.L[j]->Wind[k];
    lvl.lState = pw::LVL_PROPAGATED;
    PropagateCrzWind(lAlt, lLevel, pPlan);
    return 0;
  }
  // 2, 3. only an entered level with none of this waypoint's altitudes before it
  if (lvl.lState != pw::LVL_ENTERED) return 1;
  const int32_t nRev = pw::FilledLevels(rev);
  for (int32_t j = r - 1; j >= first && j >= 0; --j) {
    if (pw::NoWind(p.L[j])) continue;
    for (int32_t k = 0; k < nRev; ++k)
      if (pw::HasLevelAt(p.L[j], rev->Wind[k].lAlt)) return 1;
  }
  // 4. emptied here and in the propagated levels after it
  lvl.lDir = lvl.lSpd = -1;
  lvl.lState = pw::LVL_ENTERED;
  const int32_t e = pw::LastCruise(p);
  for (int32_t j = r + 1; j <= e; ++j) {
    if (pw::NoWind(p.L[j])) continue;
    WindLevel* v = p.L[j]->Wind;
    const int32_t nj = pw::FilledLevels(p.L[j]);
    for (int32_t k = 0; k < nj; ++k)
      if (v[k].lAlt == lAlt && v[k].lState == pw::LVL_ENTERED) return 1;
    for (int32_t k = 0; k < nj; ++k)
      if (v[k].lAlt == lAlt && v[k].lState == pw::LVL_PROPAGATED) v[k].lDir = v[k].lSpd = -1;
  }
  return 1;
}
