// The descent profile of a plan, built backwards from the destination on a
// 3-degree path shaped by the turns and the descent constraints; the peak
// where climb and descent meet below the cruise level; the descent pseudo
// waypoints "(DECEL)", "(T/D)" and "(LIM)"; the cruise marking between them.
#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef FMGS_EDITION_A320
#include "planner/a320.h"
#endif
#include "planner/core.h"
#include "planner/handlers.h"
#include "planner/predictions.h"

namespace pt = planner_traits;

namespace planner {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFtPerNm = 6076.12;
constexpr double kPathDeg = -3.0;            // the standard descent path
constexpr double kCstrMargin = 250.0;        // ft
constexpr double kApprCstrMargin = 5.0;      // ft, an "at" constraint of the approach
constexpr double kTurnSpeed = 250.0;         // kt and degrees of bank of the turn radius
constexpr double kTurnBank = 25.0;
constexpr double kTurnBase = 0.4340278;      // NM of the allowance
constexpr double kTurnCap = 10.0;            // NM
constexpr double kSteepenTurnMin = 2.0;      // degrees: smaller turns get no allowance
constexpr double kNoApprLegs = 7.0;          // NM flown after "(DECEL)" without an approach
constexpr double kVlsMargin = 5.0;           // kt
constexpr double kDecelPastMargin = 1.0;     // NM: "(DECEL)" kept this far behind the aircraft
constexpr double kTdDefaultGs = 250.0;       // kt
constexpr double kHoldCircuitFt = 12152.24;  // ft per NM over both legs of a circuit
[[maybe_unused]] constexpr double kCruiseSlopeNum = 18000.0;  // ft.kt per NM: the cruise descent slope
[[maybe_unused]] constexpr double kCruiseVsFloor = -300.0;    // ft/min

enum AltCstrType : int32_t { CSTR_AT_OR_ABOVE = 4, CSTR_AT_OR_BELOW = 5, CSTR_AT = 6, CSTR_WINDOW = 7 };
constexpr int32_t kRteMissed = 7;     // lTypeRte of the missed approach
constexpr int32_t kRteApproach = 5;   // lTypeRte of the approach (6: its final part)
constexpr int32_t kLegHoldAlt = 11;   // HA

int32_t Count(const FPLN& p) {
  return (p.lNbL < 0) ? 0 : (p.lNbL > pt::kMaxElements ? pt::kMaxElements : p.lNbL);
}
int32_t Phase() { return Ctx().pSteerer ? Ctx().pSteerer->lPhase : 0; }
bool IsDest(const EleFpln* e) { return e->lType == pt::kDest; }
bool IsPseudo(const EleFpln* e) { return e->lType == pt::kPseudo; }
bool IsHold(const EleFpln* e) { return e->lType == pt::kHold; }
bool IsDisco(const EleFpln* e) { return e->lType == pt::kDisco; }
bool IsAltitudeLeg(int32_t k) { return k == 1 || k == 7 || k == 17; }
double Tan(double deg) { return std::tan(deg * kPi / 180.0); }

// "(DECEL)" at i right before the destination of a plan with no approach:
// without an approach's fixes to fly it down to, its altitude is the one the
// descent path has there (angle G from the destination), never the
// destination's elevation, which would lay the whole descent a level
// deceleration segment early.
bool IsDecelOnFinal(const FPLN& p, int32_t i) {
  return p.szAppr[0][0] == '\0' && i + 1 < Count(p) && IsPseudoNamed(p.L[i], kIdentDecel) &&
         p.L[i + 1]->lType == pt::kDest;
}
double DecelOnFinalAlt(const FPLN& p, int32_t i, double G) {
  return p.L[i + 1]->dPredAlt - Tan(G) * p.L[i]->dLegDist * kFtPerNm;
}

bool Ready() {
  const Context& c = Ctx();
  return c.pRec && c.pModelAv && c.pSteerer && c.pCompute && c.pCompute->CalcDistance &&
         c.pCompute->CalcPointAtBrgDist && c.pCompute->CalcTurnRadius && c.pCompute->CalcDecelDist;
}

bool IsPrimary(const FPLN& p) { return Ctx().pRec && &p == &Ctx().pRec->PrimaryFPLN; }
int32_t PlanSide(const FPLN& p) { return Ctx().pRec && &p == &Ctx().pRec->SecondaryFPLN ? 1 : 0; }

double Distance(const EleFpln* a, const EleFpln* b) {
  return Ctx().pCompute->CalcDistance(a->dLat, a->dLong, b->dLat, b->dLong);
}

// The turn radius of the computation, NM; a radius COMPUTE cannot give is 0.
double TurnRadius() {
  const double r = Ctx().pCompute->CalcTurnRadius(kTurnSpeed, kTurnBank);
  return std::isfinite(r) && r > 0.0 ? r : 0.0;
}

// The first destination from index `from`, before END OF F-PLN; -1 none.
int32_t FindDest(const FPLN& p, int32_t from) {
  const int32_t n = Count(p);
  for (int32_t i = from < 0 ? 0 : from; i < n; ++i) {
    if (p.L[i]->lType == pt::kEndFpln) return -1;
    if (IsDest(p.L[i])) return i;
  }
  return -1;
}

// The cruise altitude of a plan: CRZ, at most the recommended maximum for
// the primary in engine-out mode (the A320 has no engine-out mode).
double CruiseAlt(const FPLN& p) {
  double a = p.lCrzFl * 100.0;
  const PlannerPageValues& pg = Ctx().pRec->Fields.Pages;
  if (!pt::kA320 && IsPrimary(p) && pg.lEngOut == 1 && a > pg.lRecMaxFl * 100.0) a = pg.lRecMaxFl * 100.0;
  return a;
}

// The ceiling of the descent: the last active step's altitude, else the
// cruise altitude (the A320: its one step's altitude while a step flag is
// set).
double Ceiling(const FPLN& p) {
#ifdef FMGS_EDITION_A320
  if ((p.lStepClbFlag == 1 || p.lStepDesFlag == 1) && p.lStepDefinedAlt > 0) return p.lStepDefinedAlt;
#else
  for (int32_t k = 3; k >= 0; --k)
    if (p.Steps.Step[k].lActive == 1) return p.Steps.Step[k].lAlt;
#endif
  return CruiseAlt(p);
}

double FoldTurn(double d) {
  d = std::fmod(std::fabs(d), 360.0);
  return d > 180.0 ? 360.0 - d : d;
}

// The leg before element i as the backward walk measures it: a
// discontinuity is bridged (it takes the altitude after it and the walk
// moves to the element before it).
struct Leg {
  double d;    // NM
  double D;    // course change, degrees (not folded)
  int32_t i;   // the element the leg starts at
};
// The course change at element k between the leg from `before` and k's own
// leg. The descent ends at the destination: the leg that starts there (the
// missed approach, or none) is not flown on the path, so no turn is allowed
// for. A 180-degree missed approach would otherwise take up to 10 NM off the
// final and put its first fix far below its constraint.
double TurnAt(const FPLN& p, int32_t before, int32_t k) {
  return IsDest(p.L[k]) ? 0.0 : p.L[before]->dLegCrs - p.L[k]->dLegCrs;
}
Leg LegAt(FPLN& p, int32_t i) {
  const int32_t n = Count(p);
  if (IsDisco(p.L[i]) && i >= 1 && i + 1 < n) {
    EleFpln* disco = p.L[i];
    disco->dPredAlt = p.L[i + 1]->dPredAlt;
    disco->dPathAngle = 0.0;
    return Leg{Distance(p.L[i - 1], p.L[i + 1]), TurnAt(p, i - 1, i + 1), i - 1};
  }
  const double D = i + 1 < n ? TurnAt(p, i, i + 1) : 0.0;
  return Leg{p.L[i]->dLegDist, D, i};
}

double ClimbGradient(double dAlt, double dWeight) {
  const SModelAv& a = *Ctx().pModelAv;
  if (!a.GetClbGradient) return 0.0;
  const double g = std::sin(a.GetClbGradient(dAlt, dWeight) * kPi / 180.0) * kFtPerNm;
  return std::isfinite(g) && g > 0.0 ? g : 0.0;
}

// The length of a leg as a steepened path is laid over it: the turn
// allowance only for turns above kSteepenTurnMin. The walk sums the same
// lengths for the angle, so the path meets its target at the constraint.
double SteepLegDist(double d, double D, double R, bool bFlyOver) {
  return D > kSteepenTurnMin ? DesLegDist(d, D, R, bFlyOver) : d;
}

double Steepen(FPLN& p, int32_t first, int32_t last, double angle, double R) {
  const int32_t n = Count(p);
  if (first < 1 || last <= first || last >= n) return first >= 0 && first < n ? p.L[first]->dPredAlt : 0.0;
  const double t = Tan(angle);
  const double crz = p.lCrzFl * 100.0;
  double alt = p.L[first]->dPredAlt;
  bool bNoTurn = false;
  int32_t j = last - 1;
  while (j >= first) {
    const Leg leg = LegAt(p, j);
    j = leg.i;
    if (j < first) break;
    EleFpln* e = p.L[j];
    if (IsHold(e) && j - 1 >= first) {
      e->dPredAlt = p.L[j + 1]->dPredAlt;
      EleFpln* before = p.L[j - 1];
      if (e->lLegKind == kLegHoldAlt) {
        // the altitude lost over one circuit of the hold
        const double lost = (R * kPi + e->dLegDist) * t * -kHoldCircuitFt + e->dPredAlt;
        alt = std::min(lost, crz);
      } else {
        alt = e->lAltCstr1;
      }
      if (j - 1 != first) before->dPredAlt = alt;
      j -= 2;
      bNoTurn = true;
      continue;
    }
    double d = leg.d;
    if (!bNoTurn) d = SteepLegDist(d, FoldTurn(leg.D), R, p.L[j + 1]->lFlyOver == 1);
    bNoTurn = false;
    alt = p.L[j + 1]->dPredAlt - t * d * kFtPerNm;
    if (j != first && !IsAltitudeLeg(p.L[j - 1]->lLegKind)) e->dPredAlt = alt;
    --j;
  }
  return alt;
}

// The peak between element idx and the next on a slope num / den, or, when
// the slope cannot be taken, the path kept as computed. The profile's answer.
int32_t PeakOrKeep(FPLN& p, int32_t idx, double num, double den) {
  if (den == 0.0 || !std::isfinite(num / den)) return 1;
  return InsPeakTcTd(&p, idx, num / den) != 1 ? 1 : 0;
}

bool HasDesCstr(const EleFpln* e) { return e->lTypeCAlt >= CSTR_AT_OR_ABOVE && e->lTypeCAlt <= CSTR_WINDOW; }

// The descent constraint of element i: may steepen the path from `last`
// (alt is the altitude reached at i), writes the summary. True for a
// constraint of the descent.
bool DescentConstraint(FPLN& p, int32_t i, int32_t last, double S, double R, double& alt) {
  EleFpln* e = p.L[i];
  if (!HasDesCstr(e)) return false;
  const double ac = Ctx().pModelAv->dAltitude;
  const bool bBeforeDescent = Phase() < PHASE_DESCENT;
  auto steepen = [&](double target) {
    if (S <= 0.0) return;  // no distance to steepen over
    const double ang = std::atan((p.L[last]->dPredAlt - target) / (S * kFtPerNm)) * 180.0 / kPi;
    if (!std::isfinite(ang)) return;
    alt = Steepen(p, i, last, std::max(ang, pt::kDesSteepestDeg), R);
  };
  auto summary = [&](double c, int32_t type) {
    p.dDesAltCstr = c;
    p.lDesAltCstr = type;
  };
  const double c1 = e->lAltCstr1;
  switch (e->lTypeCAlt) {
    case CSTR_AT_OR_ABOVE:
      if (bBeforeDescent || c1 - kCstrMargin <= ac) {
        if (alt < c1 - kCstrMargin) steepen(c1);
        summary(c1, CSTR_AT_OR_ABOVE);
      } else {
        p.lDesCstrMissed = 1;
      }
      break;
    case CSTR_AT_OR_BELOW:
      if (alt > c1 + kCstrMargin) steepen(c1);
      summary(c1, CSTR_AT_OR_BELOW);
      break;
    case CSTR_AT:
      if (bBeforeDescent || c1 - kCstrMargin <= ac) {
        const bool bAppr = e->lTypeRte == kRteApproach || e->lTypeRte == kRteApproach + 1;
        if (std::fabs(alt - c1) > (bAppr ? kApprCstrMargin : kCstrMargin)) steepen(c1);
        summary(c1, CSTR_AT);
      } else {
        p.lDesCstrMissed = 1;
      }
      break;
    default: {  // window
      const double lo = std::min<double>(e->lAltCstr1, e->lAltCstr2);
      const double hi = std::max<double>(e->lAltCstr1, e->lAltCstr2);
      if (bBeforeDescent || lo - kCstrMargin <= ac) {
        if (alt < lo - kCstrMargin) steepen(lo);
        else if (alt > hi + kCstrMargin) steepen(hi);
        summary(lo, CSTR_WINDOW);
      }
      break;
    }
  }
  return true;
}

// Fills a pseudo waypoint inserted at r at a position already known.
void PlacePseudo(FPLN& p, int32_t r, const char* szIdent, double dLat, double dLong, const EleFpln* src) {
  EleFpln* e = p.L[r];
  std::memset(e->szIdent, 0, sizeof e->szIdent);
  std::strncpy(e->szIdent, szIdent, sizeof e->szIdent - 1);
  e->dLat = dLat;
  e->dLong = dLong;
  e->dLegCrs = src->dLegCrs;
  e->dMagVar = src->dMagVar;
  if (src->lType < pt::kDisco) std::memcpy(e->szAirway, src->szAirway, sizeof e->szAirway);
}

// The aircraft's distance to element 1: STEERER's distance to go runs to its
// next waypoint, past the pseudo waypoints before it ("(DECEL)"), so their
// legs come off.
double DistToFirst(const FPLN& p) {
  double d = Ctx().pSteerer->dDistToGo;
  for (int32_t k = 1; k < Count(p) && IsPseudo(p.L[k]); ++k) d -= p.L[k]->dLegDist;
  return d;
}

// "(T/C)" and "(T/D)" together at the peak, s NM along element idx's leg.
bool PlacePeak(FPLN& p, int32_t idx, double s, double peak) {
  const int32_t n = Count(p);
  if (idx < 0 || idx + 1 >= n || n + 2 > pt::kMaxElements) return false;  // a full list takes neither
  EleFpln* e = p.L[idx];
  // A hold's leg is its racetrack's, no distance along the plan to split:
  // a peak placed in it cut a climbing 1.5-minute hold's leg down to 0.0 NM.
  if (e->lType == pt::kHold) return false;
  double lat = e->dLat, lng = e->dLong;
  Ctx().pCompute->CalcPointAtBrgDist(e->dLat, e->dLong, e->dLegCrs, s, &lat, &lng);
  if (InsEleFpln(&p.lNbL, p.L, pt::kPseudo, idx + 1) != 0) return false;
  if (InsEleFpln(&p.lNbL, p.L, pt::kPseudo, idx + 2) != 0) {
    DelEleFpln(&p.lNbL, p.L, idx + 1);
    return false;
  }
  EleFpln* tc = p.L[idx + 1];
  EleFpln* td = p.L[idx + 2];
  PlacePseudo(p, idx + 1, kIdentTc, lat, lng, e);
  PlacePseudo(p, idx + 2, kIdentTd, lat, lng, e);
  tc->dPredAlt = td->dPredAlt = peak;
  tc->lTypeRte = PSEUDO_RTE_CLIMB;
  tc->lLegWord = PROF_CLIMB;
  tc->dLegDist = 0.0;
  td->lTypeRte = PSEUDO_RTE_DESCENT;
  td->lLegWord = PROF_DESCENT_LOW;
  td->dLegDist = e->dLegDist - s;
  e->dLegDist = s;
  return true;
}

// The climb meets the descent path on the first leg, the one the aircraft
// flies (x: the path's slope towards element 1, ft per NM, negative). In
// flight the climb starts where the aircraft is, at its altitude, and the
// peak lies ahead of it; before take-off it starts at element 0, as on any
// other leg. The profile's answer: 0 with the peak placed; 1 with the path
// kept, when the peak would lie above the cruise level (the top of climb
// comes first) or when the aircraft is already at or above the path (its
// top of descent lies behind it).
int32_t FirstLegPeak(FPLN& p, double x) {
  if (Count(p) < 3 || IsHold(p.L[1]) || p.L[1]->lType >= pt::kDisco || !(x < 0.0)) return 1;
  const EleFpln* o = p.L[0];
  const double alt1 = p.L[1]->dPredAlt, leg = o->dLegDist;
  if (Phase() < PHASE_TAKE_OFF) {
    if (o->dPredAlt >= alt1 - x * leg || o->dPredAlt >= Ceiling(p)) return 1;
    return PeakOrKeep(p, 0, x * leg, leg);
  }
  const SModelAv& m = *Ctx().pModelAv;
  const double weight = m.dGrossWeight > 0.0 ? m.dGrossWeight : p.dZfw + o->dEfob;
  const double a = ClimbGradient(m.dAltitude, weight);
  const double toFirst = std::min(DistToFirst(p), leg);
  if (!(a > 0.0) || !(toFirst > 0.0)) return 1;
  const double s = (alt1 - m.dAltitude - toFirst * x) / (a - x);
  if (!std::isfinite(s) || s <= 0.0 || s >= toFirst) return 1;
  const double peak = m.dAltitude + a * s;
  if (!std::isfinite(peak) || peak > p.lCrzFl * 100.0) return 1;
  return PlacePeak(p, 0, leg - toFirst + s, peak) ? 0 : 1;
}

// The slope (ft per NM, positive) of a descent in cruise down to the level.
double CruiseDescentSlope([[maybe_unused]] const SModelAv& m) {
#ifdef FMGS_EDITION_A320
  const double g = -GetDesGradient();
  return g > 0.0 ? g : -std::sin(kPathDeg * kPi / 180.0) * kFtPerNm;
#else
  return m.dVertSpd >= kCruiseVsFloor ? kCruiseSlopeNum / m.dTas : -m.dVertSpd / m.dTas * 60.0;
#endif
}

}  // namespace

double DesLegDist(double dLeg, double dTurnDeg, double dRadius, bool bFlyOver) {
  if (dTurnDeg == 0.0) return dLeg;
  const double a = std::min(std::fabs(std::tan(dTurnDeg * kPi / 360.0)) * dRadius + kTurnBase, kTurnCap);
  double d = dLeg - a;
  if (!bFlyOver) d += dRadius * dTurnDeg * kPi / 360.0;
  // a leg shorter than its turn keeps its own length
  return (d > 0.0 && std::isfinite(d)) ? d : dLeg;
}

}  // namespace planner

using planner::Ctx;

int32_t ComputeDesProfile(FPLN* pPlan, int32_t lStart) {
  if (!pPlan || !planner::Ready()) return 0;
  FPLN& p = *pPlan;
  const int32_t n = planner::Count(p);
  if (n < 2) return 0;
  int32_t start = std::clamp(lStart, 0, n - 1);
  if (p.L[start]->lTypeRte == planner::kRteMissed) return 0;
  const int32_t dest = planner::FindDest(p, start);
  if (dest < 0) return 0;
  const double crz = p.lCrzFl * 100.0;
  const int32_t phase = planner::Phase();

  // a destination with no connected approach to descend on
  if (dest > 1 && planner::IsDisco(p.L[dest - 1]) && p.L[dest - 2]->lTypeRte != PSEUDO_RTE_DECEL &&
      p.L[dest - 2]->lTypeRte != PSEUDO_RTE_DESCENT) {
    p.L[dest - 1]->dPredAlt = crz;
    p.L[dest - 1]->lLegWord = PROF_CRUISE;
    for (int32_t j = 0; j < dest; ++j) CheckAltConstraint(p.L[j]);
    return 1;
  }

  const double H = planner::Ceiling(p);
  const double R = planner::TurnRadius();
  EleFpln* d = p.L[dest];
  double G = planner::kPathDeg;
  if (d->lAngleValid == 1) {
    G = d->dPathAngle;
    if (G == 0.0) d->dPredAlt = d->lAltCstr1;
  }
  double S = 0.0;
  int32_t last = dest;
  int32_t finalIdx = 0;
  bool bFirstLeg = false;

  int32_t i = dest - 1;
  while (i >= 1) {
    const planner::Leg leg = planner::LegAt(p, i);
    i = leg.i;
    if (i < 1) break;
    EleFpln* e = p.L[i];

    // a pseudo waypoint restarts the path; "(DECEL)" with no approach lies
    // on the path to the destination, not at its elevation
    if (planner::IsPseudo(e)) {
      e->dPredAlt = planner::IsDecelOnFinal(p, i) ? planner::DecelOnFinalAlt(p, i, G) : p.L[i + 1]->dPredAlt;
      S = 0.0;
      G = planner::kPathDeg;
      last = i;
      if (i <= start) {
        // the climb ends on the leg to this point: where it meets the path
        if (i == 1 && phase < PHASE_CRUISE)
          return planner::FirstLegPeak(p, planner::Tan(planner::kPathDeg) * planner::kFtPerNm);
        // the path's altitude at the element before, over the leg to this point
        const double a3 =
            e->dPredAlt - planner::Tan(planner::kPathDeg) * p.L[i - 1]->dLegDist * planner::kFtPerNm;
        if (p.L[i - 1]->dPredAlt < a3) {
          if (p.L[i - 1]->dPredAlt < H && phase < PHASE_CRUISE)
            return planner::PeakOrKeep(p, i - 1, e->dPredAlt - a3, p.L[i - 1]->dLegDist);
          finalIdx = i;
          break;
        }
        --start;
      }
      --i;
      continue;
    }

    double dist = leg.d;
    double D = leg.D;
    if (planner::IsHold(e) && i > 1) {
      e->dPredAlt = p.L[i + 1]->dPredAlt;
      p.L[i - 1]->dPredAlt = e->lLegKind == planner::kLegHoldAlt ? e->lAltCstr1 : e->dPredAlt;
      i -= 2;
      if (i < 1) break;
      e = p.L[i];
      D = 0.0;
      dist = e->dLegDist;
    }

    D = planner::FoldTurn(D);
    const bool bFlyOver = p.L[i + 1]->lFlyOver == 1;
    // the distance a steepening would lay the path over, summed for its angle
    const double steepDist = planner::SteepLegDist(dist, D, R, bFlyOver);
    dist = planner::DesLegDist(dist, D, R, bFlyOver);
    double alt = p.L[i + 1]->dPredAlt - planner::Tan(G) * dist * planner::kFtPerNm;

    if (alt > H) {
      if (i <= start && e->dPredAlt < H && phase < PHASE_CRUISE)
        return planner::PeakOrKeep(p, i, p.L[i + 1]->dPredAlt - alt, e->dLegDist);
      // back towards the climb: points on the way take the ceiling, up to
      // a constraint that may still bring the path down
      int32_t j = i;
      bool bCstr = false;
      for (; j > start; --j) {
        EleFpln* w = p.L[j];
        if (planner::IsPseudo(w)) {
          w->dPredAlt = H;
          continue;
        }
        if (planner::IsHold(w) || w->lType >= pt::kDisco) continue;
        if (planner::HasDesCstr(w)) {
          bCstr = true;
          break;
        }
      }
      if (!bCstr) {
        finalIdx = i;
        break;
      }
      if (j < i) {
        for (int32_t k = j + 1; k <= i; ++k) p.L[k]->dPredAlt = H;
        S = 0.0;
        G = planner::kPathDeg;
        last = j + 1;
        i = j;
        continue;
      }
    }

    S += steepDist;
    if (planner::DescentConstraint(p, i, last, S, R, alt)) {
      S = 0.0;
      G = planner::kPathDeg;
      last = i;
    }
    // the climb's end, or an element before it when a hold or a
    // discontinuity was stepped over: the climb below the path meets it here
    if (i <= start && phase < PHASE_CRUISE) {
      if (e->dPredAlt < alt) return planner::PeakOrKeep(p, i, p.L[i + 1]->dPredAlt - alt, e->dLegDist);
      start = i - 1;
      bFirstLeg = i == 1;  // the climb is above the path at element 1: they meet before it
    }
    e->dPredAlt = std::min(alt, H);
    if (e->dPredAlt < p.L[i + 1]->dPredAlt)
      for (int32_t k = i + 1; k <= dest && p.L[k]->dPredAlt > p.L[k - 1]->dPredAlt; ++k)
        p.L[k]->dPredAlt = p.L[k - 1]->dPredAlt;
    --i;
  }

  // the climb on the first leg meets the path there (the walk ends at element 1)
  if (bFirstLeg && finalIdx == 0 && phase < PHASE_CRUISE)
    return planner::FirstLegPeak(p, planner::Tan(G) * planner::kFtPerNm);

  if (phase < PHASE_DESCENT && finalIdx > 0 && !planner::IsPseudo(p.L[finalIdx])) {
    EleFpln* f = p.L[finalIdx];
    if (!planner::IsAltitudeLeg(p.L[finalIdx - 1]->lLegKind)) f->dPredAlt = H;
    f->lLegWord = PROF_DESCENT;
  }
  return 1;
}

double SteepenDesPath(FPLN* pPlan, int32_t lFirst, int32_t lLast, double dAngle) {
  if (!pPlan || !planner::Ready()) return 0.0;
  return planner::Steepen(*pPlan, lFirst, lLast, dAngle, planner::TurnRadius());
}

int32_t InsPeakTcTd(FPLN* pPlan, int32_t lIndex, double x) {
  if (!pPlan || !planner::Ready()) return 0;
  FPLN& p = *pPlan;
  const int32_t n = planner::Count(p);
  if (lIndex < 0 || lIndex + 1 >= n) return 0;
  EleFpln* e = p.L[lIndex];
  const double a = planner::ClimbGradient(e->dPredAlt, p.dZfw + e->dEfob);
  if (a <= 0.0 || a - x == 0.0) return 0;
  const double s = (p.L[lIndex + 1]->dPredAlt - e->dPredAlt - e->dLegDist * x) / (a - x);
  const double peak = a * s + e->dPredAlt;
  if (!std::isfinite(s) || !std::isfinite(peak)) return 0;
  if (p.lCrzFl * 100.0 < peak) return 0;
  return planner::PlacePeak(p, lIndex, s, peak) ? 1 : 0;
}

int32_t InsDesPseudoWpt(FPLN* pPlan, const char* szIdent, double dAlt) {
  if (!pPlan || !szIdent || !planner::Ready()) return 0;
  FPLN& p = *pPlan;
  const int32_t n = planner::Count(p);
  const bool bTd = std::memcmp(szIdent, kIdentTd, sizeof kIdentTd) == 0;
  const int32_t dest = planner::FindDest(p, 0);
  if (dest < 0) return 0;
  const double target = bTd ? dAlt : dAlt + planner::kLimMargin;
  planner::Context& c = Ctx();
  const SSteerer& st = *c.pSteerer;

  // where the path reaches the altitude
  int32_t i = dest;
  while (i > 0 && target > p.L[i]->dPredAlt) --i;
  if (i >= 1 && planner::IsHold(p.L[i - 1])) i += 1;
  else if (planner::IsHold(p.L[i])) i += 2;
  if (i > dest) i = dest;
  if (!bTd && i == 0 && n > 1 && p.L[0]->dPredAlt < p.L[1]->dPredAlt) return 0;

  // distance before the reference on its path
  double angle = planner::kPathDeg, ref = p.L[i]->dPredAlt;
  if (i != dest) {
    const EleFpln* next = p.L[i + 1];
    if (!bTd && next->dPathAngle != 0.0) angle = next->dPathAngle;
    ref = next->dPredAlt;
  }
  double d = (ref - target) / planner::Tan(angle) / planner::kFtPerNm;
  if (!std::isfinite(d)) return 0;
  int32_t lProfKind = PROF_DESCENT_LOW;
  if (bTd) {
    const EleFpln* v = planner::IsDisco(p.L[i]) && i >= 1 ? p.L[i - 1] : p.L[i];
    const double gs = v->dPredGs > 0.0 && std::isfinite(v->dPredGs) ? v->dPredGs : planner::kTdDefaultGs;
    const double k = c.host.lAircraftType == fmgs::kAircraftA340 ? 0.25 : 0.4;  // deceleration rate, kt/s
    d += pt::kTdAllowanceNmPerKt > 0.0 ? gs * pt::kTdAllowanceNmPerKt : gs / k / 360.0;
    lProfKind = PROF_DESCENT;
  }
  const bool bPseudoAfterDisco = planner::IsPseudo(p.L[i]) && i >= 1 && planner::IsDisco(p.L[i - 1]);
  if (d > p.L[i]->dLegDist && !bPseudoAfterDisco && i > 0) {
    d -= p.L[i]->dLegDist;
    --i;
  }

  // behind the aircraft
  if (i == 0 && planner::DistToFirst(p) < d) {
    if (bTd && planner::IsPrimary(p)) {
      p.L[0]->lLegWord = PROF_DESCENT;
      if (st.lLatManaged == kSteererManaged && st.lSpdMode == kSteererManaged) {
        if (c.pred.lDecelPosted == 0) {
          if (!c.pred.lRestored) {
            planner::PostMessage(MCDU_MSG_DECELERATE, 8);
            if (st.Services.SetSpdMsgState) st.Services.SetSpdMsgState(MCDU_MSG_DECELERATE);
          }
          c.pred.lDecelPosted = 1;
        }
      } else {
        c.pred.lDecelPosted = 0;
      }
    }
    return 0;
  }

  int32_t r = i + 1;
  if (planner::IsDest(p.L[i]) || planner::IsPseudoNamed(p.L[i], kIdentDecel)) r = i;
  if (r < n && planner::IsDisco(p.L[r])) ++r;
  // never before the top of climb: a descent due at or before it begins
  // there (the climb and the descent meet at the cruise level)
  if (bTd && r < n - 1 && planner::IsPseudoNamed(p.L[r], kIdentTc)) {
    d = planner::Distance(p.L[r], p.L[r + 1]);
    ++r;
  }
  if (r < 1 || r >= n) return 0;
  if (InsEleFpln(&p.lNbL, p.L, pt::kPseudo, r) != 0) return 0;
  EleFpln* prev = p.L[r - 1];
  EleFpln* next = p.L[r + 1];
  const bool bPrevAfterDisco =
      planner::IsDisco(prev) || (planner::IsPseudo(prev) && r >= 2 && planner::IsDisco(p.L[r - 2]));
  prev->dLegDist = std::fabs(planner::Distance(prev, next) - d);
  double lat, lng;
  if (bPrevAfterDisco) {
    lat = next->dLat;
    lng = next->dLong;
  } else if (planner::IsDisco(next) && r + 2 < planner::Count(p)) {
    lat = p.L[r + 2]->dLat;
    lng = p.L[r + 2]->dLong;
  } else {
    c.pCompute->CalcPointAtBrgDist(prev->dLat, prev->dLong, prev->dLegCrs, prev->dLegDist, &lat, &lng);
  }
  planner::PlacePseudo(p, r, szIdent, lat, lng, prev);
  EleFpln* e = p.L[r];
  e->dLegDist = std::fabs(d);
  e->dPredAlt = dAlt;
  e->lTypeRte = PSEUDO_RTE_DESCENT;
  e->lLegWord = lProfKind;
  if (bTd) {
    // re-armed by the primary's own top of descent only: the secondary's
    // would post DECELERATE again at every sequence
    if (planner::IsPrimary(p)) c.pred.lDecelPosted = 0;
  } else {
    e->dSpdCstr = p.dDesSpdLim;
    e->lSpdCstrMet =
        (st.lSpdMode != kSteererManaged && planner::Phase() > PHASE_CRUISE && p.dDesSpdLim < st.dSpdTarget) ? 0 : 1;
  }
  return r;
}

void InsDecelWpt(FPLN* pPlan) {
  if (!pPlan || !planner::Ready()) return;
  FPLN& p = *pPlan;
  const int32_t dest = planner::FindDest(p, 0);
  if (dest < 1) return;
  planner::Context& c = Ctx();
  const int32_t side = planner::PlanSide(p);
  const DataField* df = c.pRec->Fields.df;

  double vApp = df[side ? PF_SecPerfApproachVapp : PF_PerfApproachVapp].lEntered == 1
                    ? p.dVapp
                    : p.dApprDouble + planner::kVlsMargin;
  double legs = planner::kNoApprLegs;
  // the A320 leaves the approach legs out when CRZ FL lies just above the destination
  const bool bNoLegs = pt::kDecelNoLegsWithinFt > 0.0 &&
                       p.lCrzFl * 100.0 - p.L[dest]->dPredAlt <= pt::kDecelNoLegsWithinFt;
  if (p.szAppr[0][0] != '\0') {
    legs = 0.0;
    for (int32_t k = dest - 1, taken = 0; k >= 0 && taken < 2; --k) {
      const EleFpln* e = p.L[k];
      if (planner::IsDisco(e)) continue;
      legs += e->dLegDist;
      if (e->dSpdCstr > 0.0 && e->dSpdCstr < vApp) vApp = e->dSpdCstr;
      ++taken;
    }
  }
  if (bNoLegs) legs = 0.0;
  double vDes = df[side ? PF_SecPerfDesSpd : PF_PerfDesSpd].lEntered == 1
                    ? p.dDesSpd
                    : c.pRec->Fields.Pages.Plan[side].dPerfShown[1];  // the managed descent speed
  if (p.lDesSpdLimOn == 1 && p.lDesSpdLimAlt >= c.pModelAv->dAltitude) vDes = std::min(vDes, p.dDesSpdLim);
  const double decel = c.pCompute->CalcDecelDist(vApp, vDes, pt::kDecelDistRate);
  const double dist = (std::isfinite(decel) && decel > 0.0 ? decel : 0.0) + legs;
  // The point stays in the plan until the aircraft is this margin past it,
  // so that STEERER sees it as the TO waypoint when passing it (the
  // approach phase begins there).
  if (!std::isfinite(dist)) return;
  double sum = 0.0;
  int32_t j = dest - 1;
  double beyond = -1.0;
  if (p.dDistDest + planner::kDecelPastMargin < dist) {
    // Farther out than the destination is (a hold or a DIR TO brought the
    // aircraft inside the slowing, or the point was passed too high for the
    // approach phase): the flown plan's point goes half the margin behind
    // the aircraft, so that the approach phase begins as at a point passed.
    // Before, no point was placed and the approach waited for the localizer.
    // A hold still to fly (or flown) comes first: none until it is left;
    // and none before the descent phase, the only one it ends.
    if (!planner::IsPrimary(p) || planner::Phase() != PHASE_DESCENT) return;
    if (!(p.dDistDest > 0.0)) return;  // (no distance known yet)
    for (int32_t k = 1; k < dest; ++k)
      if (planner::IsHold(p.L[k])) return;
    const double flown = p.L[0]->dLegDist - Ctx().pSteerer->dDistToGo - 0.5 * planner::kDecelPastMargin;
    j = 0;
    beyond = std::clamp(flown, 0.0, p.L[0]->dLegDist);
  }

  // back from the destination to the element the point follows
  while (beyond < 0.0 && j >= 0) {
    const EleFpln* e = p.L[j];
    if (planner::IsHold(e)) {
      if (j == 1) {
        j = 2;
        beyond = 0.0;
        break;
      }
      j -= 2;
      continue;
    }
    sum += e->dLegDist;
    if (sum >= dist) {
      beyond = sum - dist;
      break;
    }
    --j;
  }
  if (beyond < 0.0 || j < 0) return;  // the point would lie before the plan's first element
  const int32_t n = planner::Count(p);
  int32_t r = j + 1;
  if (r < n && planner::IsDisco(p.L[r])) {
    ++r;
    if (r < n && planner::IsPseudo(p.L[r])) ++r;
  }
  if (r >= n || r > dest + 1) return;
  if (InsEleFpln(&p.lNbL, p.L, pt::kPseudo, r) != 0) return;
  planner::FillPseudoWpt(p, r, kIdentDecel, beyond, p.L[r + 1]->dPredAlt, PSEUDO_RTE_DECEL, PROF_DESCENT_LOW);
  if (planner::IsDecelOnFinal(p, r)) p.L[r]->dPredAlt = planner::DecelOnFinalAlt(p, r, planner::kPathDeg);
}

void MarkCrzLegs(FPLN* pPlan, int32_t lTc, int32_t lTd) {
  if (!pPlan || !planner::Ready()) return;
  FPLN& p = *pPlan;
  const int32_t n = planner::Count(p);
  const double a = planner::CruiseAlt(p);
  const SModelAv& m = *Ctx().pModelAv;
  const int32_t from = std::max(lTc, 0);
  const int32_t to = std::min(lTd, n);
  if (planner::Phase() == PHASE_CRUISE && m.dPressAlt > a && (pt::kA320 || m.dTas > 0.0)) {
    // above the level it must fly: a cruise descent down to it (the A320:
    // at the descent gradient, measured or the 3-degree path)
    const double e = planner::CruiseDescentSlope(m);
    double l = m.dPressAlt - Ctx().pSteerer->dDistToGo * e;
    for (int32_t k = std::max(from, 1); k < to; ++k) {
      EleFpln* el = p.L[k];
      if (!planner::IsAltitudeLeg(p.L[k - 1]->lLegKind)) el->dPredAlt = std::max(l, a);
      el->lLegWord = PROF_CRUISE;
      l -= e * el->dLegDist;
    }
    return;
  }
  for (int32_t k = from; k < to; ++k) {
    EleFpln* el = p.L[k];
    el->lLegWord = PROF_CRUISE;
    if (k > 0 && !planner::IsAltitudeLeg(p.L[k - 1]->lLegKind)) el->dPredAlt = a;
  }
}
