// Cruise steps: the step pseudo waypoints "(S/C)" and "(S/D)" with the
// "(T/C)" that ends a step climb, the purge of the steps the cruise level
// has reached, the optimum level, and the optimum step evaluation on a
// private copy of the plan.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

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
constexpr double kDesRateKt = 9.874722684871267;  // 1000 ft/min as a speed, kt
constexpr double kMinClbToTd = 200.0;             // NM: a closer climb step is not flown
constexpr int32_t kWhite = 7;
constexpr int32_t kRteStepTc = 2;                 // route part of the step's "(T/C)"
constexpr int32_t kMaxSteps = 4;
constexpr char kIdentOpt[] = "(OPT)";
constexpr char kIdentSc[] = "(S/C)";
constexpr char kIdentSd[] = "(S/D)";

int32_t Count(const FPLN& p) {
  return (p.lNbL < 0) ? 0 : (p.lNbL > pt::kMaxElements ? pt::kMaxElements : p.lNbL);
}

bool Ready() {
  const Context& c = Ctx();
  return c.pRec && c.pModelAv && c.pSteerer && c.pCompute && c.pCompute->CalcDistance &&
         c.pCompute->CalcPointAtBrgDist;
}

// The step count brought into the list's bounds (a state file may hold any).
int32_t StepCount(StepList& s) {
  if (s.lStepCount < 0) s.lStepCount = 0;
  if (s.lStepCount > kMaxSteps) s.lStepCount = kMaxSteps;
  return s.lStepCount;
}

bool SameIdent(const char* a, const char* b) { return std::strncmp(a, b, 8) == 0; }

// Removes record k: the records after it shift down, the last is cleared.
void RemoveStep(StepList& s, int32_t k) {
  const int32_t n = StepCount(s);
  if (k < 0 || k >= n) return;
  for (int32_t m = k; m < kMaxSteps - 1; ++m) s.Step[m] = s.Step[m + 1];
  s.Step[kMaxSteps - 1] = StepAlt{};
  s.lStepCount = n - 1;
}

// The element of the plan carrying a step ident, up to the destination; -1 none.
int32_t FindStepElt(const FPLN& p, const char* szIdent) {
  const int32_t n = Count(p);
  for (int32_t i = 0; i < n; ++i) {
    const EleFpln* e = p.L[i];
    if (e->lType == pt::kEndFpln) break;
    if (e->lType < pt::kHold && SameIdent(e->szIdent, szIdent)) return i;
    if (e->lType == pt::kDest) break;
  }
  return -1;
}

int32_t FindTd(const FPLN& p) {
  const int32_t n = Count(p);
  for (int32_t i = 0; i < n; ++i)
    if (IsPseudoNamed(p.L[i], kIdentTd)) return i;
  return -1;
}

// Distance from the aircraft to element i: the distance to go and the legs
// from the active waypoint.
double DistFromAc(const FPLN& p, int32_t i) {
  double d = Ctx().pSteerer->dDistToGo;
  for (int32_t j = 1; j < i; ++j) d += p.L[j]->dLegDist;
  return d;
}

// Inserts a step pseudo waypoint after element i, dDist NM along its leg;
// its index, or -1 when the list is full.
int32_t InsStepWpt(FPLN& p, int32_t i, const char* szIdent, double dDist, double dAlt) {
  const int32_t r = i + 1;
  if (r >= Count(p) || InsEleFpln(&p.lNbL, p.L, pt::kPseudo, r) != 0) return -1;
  FillPseudoWpt(p, r, szIdent, dDist, dAlt, p.L[i]->lTypeRte, PROF_CRUISE);
  return r;
}

// The climb gradient of a step, ft per NM; 0 when MODELAV gives none that
// climbs (a step climb is then not placed at all).
double StepGradient(const FPLN& p) {
  const Context& c = Ctx();
  if (!c.pModelAv->GetClbGradient) return 0.0;
  const double deg = c.pModelAv->GetClbGradient(p.lCrzFl * 100.0, c.pModelAv->dGrossWeight);
  const double g = std::sin(deg * kPi / 180.0) * kFtPerNm;
  return std::isfinite(g) && g > 0.0 ? g : 0.0;
}

// The step climb from the step point s at the cruise altitude to dAlt on the
// gradient g: the elements passed climb, "(T/C)" ends it, and the elements
// after it up to "(T/D)" fly the step altitude.
void StepClimb(FPLN& p, int32_t s, double dAlt, double g) {
  const double base = p.L[s]->dPredAlt;
  double rem = (dAlt - base) / g;
  if (!std::isfinite(rem) || rem <= 0.0) return;
  double walked = 0.0;
  int32_t j = s;
  for (; j + 1 < Count(p); ++j) {
    EleFpln* next = p.L[j + 1];
    if (IsPseudoNamed(next, kIdentTd) || next->lType >= pt::kDisco) return;
    const double leg = p.L[j]->dLegDist;
    if (rem <= leg) break;
    rem -= leg;
    walked += leg;
    next->dPredAlt = SnapAlt10(base + walked * g);
  }
  if (j + 1 >= Count(p)) return;
  const int32_t tc = j + 1;
  if (InsEleFpln(&p.lNbL, p.L, pt::kPseudo, tc) != 0) return;
  FillPseudoWpt(p, tc, kIdentTc, rem, dAlt, kRteStepTc, PROF_CRUISE);
  for (int32_t k = tc + 1; k < Count(p); ++k) {
    if (IsPseudoNamed(p.L[k], kIdentTd) || p.L[k]->lType >= pt::kDisco) break;
    p.L[k]->dPredAlt = dAlt;
  }
}

// The step descent from the step point s at 1000 ft/min at the step
// element's speed; a speed not yet predicted places no descent.
void StepDescent(FPLN& p, int32_t s, double dSpd, double dAlt) {
  if (!std::isfinite(dSpd) || dSpd <= 0.0) return;
  const double slope = std::sin(std::atan(kDesRateKt / dSpd)) * kFtPerNm;  // ft per NM
  const double base = p.L[s]->dPredAlt;
  const double len = (base - dAlt) / slope;
  if (!std::isfinite(len) || len <= 0.0) return;
  double walked = 0.0;
  for (int32_t k = s + 1; k < Count(p); ++k) {
    if (IsPseudoNamed(p.L[k], kIdentTd) || p.L[k]->lType >= pt::kDisco) break;
    walked += p.L[k - 1]->dLegDist;
    p.L[k]->dPredAlt = walked >= len ? dAlt : SnapAlt10(base - walked * slope);
  }
}

void FillRecord(const FPLN& p, StepAlt& r, int32_t i) {
  r.dDist = DistFromAc(p, i);
  r.dTime = p.L[i]->dPredTime;
}

// Record 0 as the optimum step: removed when behind the aircraft, otherwise
// placed after its reference element with the climb after it.
void PlaceOptStep(FPLN& p) {
  StepList& s = p.Steps;
  if (StepCount(s) < 1) return;
  StepAlt& r = s.Step[0];
  r.lDir = 1;
  const int32_t n = Count(p);
  const SSteerer& st = *Ctx().pSteerer;
  int32_t ref = -1;
  if (st.lPhase >= PHASE_CRUISE) {
    ref = 0;
  } else if (s.lOptStepRefId == -3) {
    for (int32_t i = 0; i < n && ref < 0; ++i)
      if (IsPseudoNamed(p.L[i], kIdentTc)) ref = i;
  } else {
    for (int32_t i = 0; i < n && ref < 0; ++i)
      if (p.L[i]->lId == s.lOptStepRefId) ref = i;
  }
  if (ref < 0 || ref + 1 >= n) return;
  // the top-of-climb leg is kept while "(T/C)" is in the plan and stands for
  // element 0's leg once the cruise has begun
  double& tcLeg = Ctx().pred.dOptTcLeg;
  if (st.lPhase < PHASE_CRUISE && s.lOptStepRefId == -3) tcLeg = p.L[ref]->dLegDist;
  const double refLeg = (ref == 0 && s.lOptStepRefId == -3) ? tcLeg : p.L[ref]->dLegDist;
  const double d = ref == 0 ? s.dOptStepDist - (refLeg - st.dDistToGo) : DistFromAc(p, ref) + s.dOptStepDist;
  if (!std::isfinite(d)) return;
  if (d < 0.0) {
    if (SameIdent(r.szIdent, kIdentOpt)) {
      RemoveStep(s, 0);
      s.lOptStepPending = 0;
      s.lOptStepFirst = 0;
      PostMessage(MCDU_MSG_STEP_DELETED, kWhite);
    }
    return;
  }
  r.dDist = d;
  const EleFpln* after = p.L[ref + 1];
  if (after->dPredGs > 0.0 && std::isfinite(after->dPredGs))
    r.dTime = FoldMinutes(after->dPredTime - (refLeg - s.dOptStepDist) / after->dPredGs * 60.0);
  const double g = StepGradient(p);
  if (g <= 0.0) return;
  const int32_t sc = InsStepWpt(p, ref, kIdentSc, s.dOptStepDist, p.lCrzFl * 100.0);
  if (sc >= 0) StepClimb(p, sc, r.lAlt, g);
}

// A step that can no longer be flown at element i.
void DeleteAtElt(EleFpln* e) {
  e->lStepFlag = 0;
  e->lStepWord = 0;
  PostMessage(MCDU_MSG_STEP_DELETED, kWhite);
}

}  // namespace
}  // namespace planner

using planner::Ctx;

void InsStepPseudoWpts(FPLN* pPlan) {
  if (!pPlan) return;
  // the call stays in the chain's log: it tells which plan a step predicted
  Ctx().pred.pieces.Record("InsStepPseudoWpts", pPlan);
  if (!planner::Ready()) return;
  FPLN& p = *pPlan;
  StepList& s = p.Steps;
  planner::StepCount(s);
  if (s.lOptStepPending == 1) planner::PlaceOptStep(p);

  // every record is looked at once, even when a removal shifts the others
  int32_t k = s.lOptStepFirst == 1 ? 1 : 0;
  while (k < planner::StepCount(s)) {
    StepAlt& r = s.Step[k];
    const int32_t i = r.lActive == 1 ? planner::FindStepElt(p, r.szIdent) : -1;
    if (i < 0) {
      ++k;
      continue;
    }
    EleFpln* e = p.L[i];
    const int32_t td = planner::FindTd(p);
    double toTd = 0.0;
    for (int32_t j = i; td >= 0 && j < td; ++j) toTd += p.L[j]->dLegDist;
    const bool bCruise = e->lLegWord == PROF_CRUISE;
    if (r.lAlt < e->dPredAlt) {
      r.lDir = 0;
      if (bCruise) {
        planner::FillRecord(p, r, i);
        const double spd = e->dPredSpd;
        const int32_t sd = planner::InsStepWpt(p, i, planner::kIdentSd, 0.0, e->dPredAlt);
        if (sd >= 0) planner::StepDescent(p, sd, spd, r.lAlt);
      } else {
        planner::DeleteAtElt(e);
        r.lAlt = 0;
        r.lActive = 0;
      }
      ++k;
      continue;
    }
    r.lDir = 1;
    if (!bCruise) {
      planner::DeleteAtElt(e);
      planner::RemoveStep(s, k);
      continue;  // the next record now sits at k
    }
    if (toTd >= planner::kMinClbToTd) {
      planner::FillRecord(p, r, i);
      const double g = planner::StepGradient(p);
      const int32_t sc = g > 0.0 ? planner::InsStepWpt(p, i, planner::kIdentSc, 0.0, e->dPredAlt) : -1;
      if (sc >= 0) planner::StepClimb(p, sc, r.lAlt, g);
    } else {
      r.lActive = 0;
    }
    ++k;
  }
}

int32_t PurgeStepAlts() {
  const planner::Context& c = Ctx();
  if (!c.pRec) return 0;
  FPLN& p = c.pRec->PrimaryFPLN;
  StepList& s = p.Steps;
  if (planner::StepCount(s) < 1) return 0;
  const double crz = p.lCrzFl * 100.0;
  const bool bClimb = s.Step[0].lDir == 1;
  int32_t removed = 0;
  // records reached from the front of the list, all of record 0's direction
  while (planner::StepCount(s) >= 1) {
    StepAlt& r = s.Step[0];
    if ((r.lDir == 1) != bClimb) break;
    const bool bReached = bClimb ? crz >= r.lAlt : r.lAlt >= crz;
    if (!bReached) break;
    const bool bOpt = planner::SameIdent(r.szIdent, planner::kIdentOpt);
    const int32_t i = bOpt ? -1 : planner::FindStepElt(p, r.szIdent);
    if (removed > 0 && !bOpt && (i < 0 || !p.L[i]->lStepFlag)) break;
    if (bOpt && bClimb) {
      s.lOptStepPending = 0;
      s.lOptStepFirst = 0;
      planner::PostMessage(MCDU_MSG_STEP_DELETED, planner::kWhite);
    } else if (i >= 0) {
      p.L[i]->lStepFlag = 0;
    }
    planner::RemoveStep(s, 0);
    ++removed;
  }
  return removed;
}

namespace planner {
namespace {

constexpr int32_t kOptFlMin = 70, kOptFlMax = 410;

// The level fitted for the A340.
double OptA340(double d, double w, double m) {
  const double h = d * (w - 200.0) * 0.0025;
  if (d <= 300.0) return 0.9130434 * d - h + 67.8226087;
  if (d <= 500.0) return 0.1 * d - h + 312.0;
  if (m <= 0.81) return -0.9058823 * w + 554.0;
  if (m > 0.83) return -1.1333333 * w + 576.33333;
  return -1.0117647 * w + 580.0;
}

// The level fitted for the A330, in three weight bands below 500 NM.
double OptA330(double d, double w, double m) {
  const int32_t band = w < 175.0 ? 0 : (w > 185.0 ? 1 : 2);  // light, heavy, otherwise
  static constexpr double kShort[3][2] = {{0.935, 76.5}, {0.9142857, 68.571429}, {0.985, 61.5}};
  static constexpr double kMid[3][2] = {{0.4, 230.0}, {0.344, 228.8}, {0.424, 209.8}};
  static constexpr double kFlat[3] = {400.0, 375.0, 385.0};
  if (d <= 300.0) return kShort[band][0] * d + kShort[band][1];
  if (d <= 425.0) return kMid[band][0] * d + kMid[band][1];
  if (d <= 500.0) return kFlat[band];
  if (m <= 0.81) return -1.02 * w + 574.4;
  if (m > 0.83) return -1.0952381 * w + 572.19048;
  return -1.1428571 * w + 602.28571;
}

// The optimum level for the distance to the destination, the gross weight
// and the managed cruise Mach: the fitted formula, or on the A320 its level
// tables (by distance and weight up to 350 NM, by weight and Mach beyond).
int32_t OptLevel(const FPLN& p) {
  const double w = Ctx().pModelAv->dGrossWeight;
#ifdef FMGS_EDITION_A320
  return ComputeMaxLevel(p.dDistDest, w, w, SpeedsOf(p).dCrzMach);
#else
  return OptFlFormula(p.dDistDest, w, SpeedsOf(p).dCrzMach);
#endif
}

void RecomputeOptFl(const FPLN& p) {
  Context& c = Ctx();
  const int32_t fl = OptLevel(p);
  c.pRec->Fields.Pages.lProgOptFl = fl;
  c.pred.dOptAlt = fl * 100.0;
  std::memcpy(c.pred.szOptDest, p.szTo, sizeof c.pred.szOptDest);
}

}  // namespace
}  // namespace planner

int32_t OptFlFormula(double dDist, double dWeight, double dMach) {
  const double g = Ctx().host.lAircraftType == fmgs::kAircraftA340 ? planner::OptA340(dDist, dWeight, dMach)
                                                              : planner::OptA330(dDist, dWeight, dMach);
  if (!std::isfinite(g) || g >= planner::kOptFlMax + 10) return planner::kOptFlMax;
  if (g <= 0.0) return planner::kOptFlMin;
  const int32_t fl = static_cast<int32_t>(g) / 10 * 10;
  return std::clamp(fl, planner::kOptFlMin, planner::kOptFlMax);
}

void ComputeOptFl() {
  planner::Context& c = Ctx();
  if (!c.pRec || !c.pModelAv || !c.pSteerer) return;
  const FPLN& p = c.pRec->PrimaryFPLN;
  const int32_t phase = c.pSteerer->lPhase;
  const double w = c.pModelAv->dGrossWeight;
  if (phase < PHASE_CLIMB) {
    planner::RecomputeOptFl(p);
  } else if (phase <= PHASE_CRUISE) {
    if (std::memcmp(c.pred.szOptDest, p.szTo, sizeof c.pred.szOptDest) != 0) planner::RecomputeOptFl(p);
    // the rise for the fuel burnt since the last call: none on a first call
    // (a trainer restored or PROG's CRZ FL first shown in cruise), which
    // has no weight to count from
    if (phase == PHASE_CRUISE && c.pred.dOptWeight > 0.0) {
      c.pred.dOptAlt += (c.pred.dOptWeight - w) * pt::OptFtPerTonne(c.host.lAircraftType);
      if (std::isfinite(c.pred.dOptAlt))
        c.pRec->Fields.Pages.lProgOptFl = static_cast<int32_t>(std::lround(c.pred.dOptAlt * 0.01));
    }
  }
  c.pred.dOptWeight = w;
}

namespace planner {
namespace {

constexpr double kOptStepTcDist = 20.0;  // NM into the cruise a step from the top of climb starts
constexpr int32_t kRefTopOfClimb = -3;
constexpr char kIdentOptStep[] = "(OPT)";

// The weight (t) below which altitude x (ft) can be flown, by aircraft and
// managed cruise Mach.
double StepWeightLimit(double x, double m) {
  struct Band {
    double dMaxMach, dBase, dFactor;
  };
  static constexpr Band kBandsA340[] = {{0.795, 58705.882, 0.0098837209877},
                                        {0.81, 59126.506, 0.0097647057445},
                                   {0.83, 60460.526, 0.0089411760919},
                                   {HUGE_VAL, 59200.0, 0.00833333333333}};
  static constexpr Band kBandsA330[] = {
      {0.81, 60300.0, 0.01}, {0.83, 61680.0, 0.00892857142857}, {HUGE_VAL, 65900.0, 0.00714285714286}};
  const bool bA340 = Ctx().host.lAircraftType == fmgs::kAircraftA340;
  const Band* b = bA340 ? kBandsA340 : kBandsA330;
  const size_t n = bA340 ? std::size(kBandsA340) : std::size(kBandsA330);
  for (size_t k = 0; k < n; ++k)
    if (m <= b[k].dMaxMach || k + 1 == n) return (b[k].dBase - x) * b[k].dFactor;
  return 0.0;
}

// Where the step lies and when the aircraft gets there.
struct OptStepPoint {
  int32_t lRefIndex;   // the plan's reference element, -1 for the top of climb
  int32_t lRefId;
  double dDist;        // beyond the reference
  double dRecDist;     // from the aircraft
  double dRecTime;     // minutes of the day, NaN: keep the record's
};

double LegsBetween(const FPLN& p, int32_t from, int32_t to) {
  double d = 0.0;
  for (int32_t j = from; j < to; ++j) d += p.L[j]->dLegDist;
  return d;
}

double TimeAt(const EleFpln& b, double dDist) {
  if (!(b.dPredGs > 0.0) || !std::isfinite(b.dPredGs)) return NAN;  // no ground speed yet
  return FoldMinutes(dDist / b.dPredGs * 60.0 + b.dPredTime);
}

// Step 1: the first point of the climb and cruise where the aircraft is
// light enough; false when there is none.
bool FindOptStepPoint(const FPLN& p, double dWeightLimit, OptStepPoint& out) {
  const int32_t n = Count(p);
  const double dtg = Ctx().pSteerer->dDistToGo;
  int32_t i = 1;
  double sum = 0.0;
  for (; i < n; ++i) {
    const EleFpln* e = p.L[i];
    if (e->lType == pt::kDisco) {
      sum += e->dLegDist;
      continue;
    }
    if (e->lLegWord >= PROF_DESCENT || e->lType >= pt::kEndFpln) return false;
    if (p.dZfw + e->dEfob < dWeightLimit) break;
    sum += e->dLegDist;
  }
  if (i >= n) return false;

  const EleFpln* e = p.L[i];
  if (e->lLegWord == PROF_CLIMB || IsPseudoNamed(e, kIdentTc)) {
    // light enough before the cruise: 20 NM into it
    int32_t c = i;
    while (c < n && p.L[c]->lLegWord != PROF_CRUISE) ++c;
    if (c >= n) return false;
    const EleFpln& b = *p.L[c];
    const double toCrz = dtg + LegsBetween(p, 1, c);
    if (b.dLegDist >= kOptStepTcDist) {
      out.lRefIndex = IsPseudoNamed(&b, kIdentTc) ? -1 : c;
      out.lRefId = IsPseudoNamed(&b, kIdentTc) ? kRefTopOfClimb : b.lId;
      out.dDist = kOptStepTcDist;
    } else {
      int32_t r = c + 1;
      while (r < n && (p.L[r]->lType == pt::kPseudo || p.L[r]->lType == pt::kDisco)) ++r;
      if (r >= n) return false;
      out.lRefIndex = r;
      out.lRefId = p.L[r]->lId;
      out.dDist = kOptStepTcDist - LegsBetween(p, c, r);
    }
    out.dRecDist = toCrz + kOptStepTcDist;
    out.dRecTime = TimeAt(b, kOptStepTcDist);
    return true;
  }

  // on the leg from the point before it
  int32_t bi = i - 1;
  while (bi > 0 && p.L[bi]->lType == pt::kDisco) --bi;
  const EleFpln& b = *p.L[bi];
  const double span = e->dEfob - b.dEfob;
  if (span == 0.0 || !std::isfinite(span)) return false;  // no weight change along the leg
  double d = (dWeightLimit - p.dZfw - b.dEfob) / span * b.dLegDist;
  if (!std::isfinite(d)) return false;
  if (d < 0.0) d = i == 1 ? p.L[0]->dLegDist - dtg + kOptStepTcDist : kOptStepTcDist;
  if (IsPseudoNamed(&b, kIdentTc)) {
    out.lRefIndex = -1;
    out.lRefId = kRefTopOfClimb;
    d = std::max(d, kOptStepTcDist);
  } else {
    out.lRefIndex = bi;
    out.lRefId = b.lId;
  }
  out.dDist = d;
  out.dRecDist = dtg - b.dLegDist + d + sum;
  out.dRecTime = TimeAt(b, d);
  return std::isfinite(out.dRecDist);
}

const EleFpln* DestOf(const FPLN& p) {
  for (int32_t i = 0; i < Count(p); ++i)
    if (p.L[i]->lType == pt::kDest) return p.L[i];
  return nullptr;
}

void ReleasePlan(FPLN* f) {
  if (!f) return;
  if (f->lNbL < 0 || f->lNbL > pt::kListSlots) f->lNbL = 0;
  while (f->lNbL > 0)
    if (DelEleFpln(&f->lNbL, f->L, f->lNbL - 1) != 0) break;
  ClearEOS(f, 0);
  ClearEOS(f, 1);
  std::free(f);
}

}  // namespace
}  // namespace planner

int32_t ComputeFplnPreds(FPLN* pPlan, double x) {
  using namespace planner;
  Context& c = Ctx();
  if (!pPlan || !Ready() || !std::isfinite(x)) return 0;
  FPLN& p = *pPlan;
  const double w = StepWeightLimit(x, SpeedsOf(p).dCrzMach);
  OptStepPoint pt{};
  if (!FindOptStepPoint(p, w, pt)) return 0;

  // 2. a private copy with the optimum step as its only step; the plan is
  // written once the copy exists
  auto* copy = static_cast<FPLN*>(std::calloc(1, sizeof(FPLN)));
  if (!copy) return 0;
  if (CopyFpln(&p, copy, c.pSteerer->lPhase, 1) != 0) {
    ReleasePlan(copy);
    return 0;
  }
  StepList& s = p.Steps;
  StepAlt& r0 = s.Step[0];
  r0.dDist = pt.dRecDist;
  if (std::isfinite(pt.dRecTime)) r0.dTime = pt.dRecTime;
  s.lOptStepRefId = pt.lRefId;
  s.dOptStepDist = pt.dDist;

  StepList& cs = copy->Steps;
  for (StepAlt& r : cs.Step) r = StepAlt{};
  StepAlt& c0 = cs.Step[0];
  if (r0.szIdent[0] != '\0') std::memcpy(c0.szIdent, r0.szIdent, sizeof c0.szIdent);
  else std::memcpy(c0.szIdent, kIdentOptStep, sizeof kIdentOptStep);
  c0.dTime = r0.dTime;
  c0.dDist = r0.dDist;
  c0.lAlt = static_cast<int32_t>(std::lround(std::clamp(x, 0.0, 100000.0)));
  c0.lActive = 1;
  c0.lDir = 1;
  cs.lStepCount = 1;
  cs.lOptStepFirst = cs.lOptStepPending = 1;
  cs.dOptStepDist = pt.dDist;
  cs.lOptStepRefId = kRefTopOfClimb;
  if (pt.lRefId != kRefTopOfClimb) {
    // the copy's element of the same ident and ICAO code as the reference
    const EleFpln& ref = *p.L[pt.lRefIndex];
    cs.lOptStepRefId = -1;
    for (int32_t i = 0; i < Count(*copy); ++i) {
      const EleFpln* e = copy->L[i];
      if (std::strncmp(e->szIdent, ref.szIdent, sizeof e->szIdent) == 0 &&
          std::strncmp(e->szIcao, ref.szIcao, sizeof e->szIcao) == 0) {
        cs.lOptStepRefId = e->lId;
        break;
      }
    }
  }
  for (int32_t i = 0; i < Count(*copy); ++i) copy->L[i]->lStepFlag = copy->L[i]->lStepWord = 0;

  // 3. the copy predicted silently; the module's prediction state is the plan's
  const PredState before = c.pred;
  RunPredChain(copy, kRoleEvaluation);
  const PieceLog log = c.pred.pieces;  // the pieces' log keeps the copy's calls
  c.pred = before;
  c.pred.pieces = log;

  // 4. what the step saves at the destination
  const EleFpln* dp = DestOf(p);
  const EleFpln* dc = DestOf(*copy);
  s.dStepFuelSaving = 0.0;
  s.dStepTimeDiff = 0.0;
  if (dp && dc) {
    const double fuel = dp->dEfob - dc->dEfob;
    double t = dc->dPredTime - dp->dPredTime;
    if (t > 720.0) t -= 1440.0;  // across midnight
    if (t < -720.0) t += 1440.0;
    if (std::isfinite(fuel)) s.dStepFuelSaving = fuel;
    if (std::isfinite(t)) s.dStepTimeDiff = t;
  }
  ReleasePlan(copy);
  return 1;
}
