// The time-constraint services: the distance from the aircraft to the
// waypoint of the RTA page, and the speed that meets the required time.
#include <cmath>
#include <cstring>

#include "planner/core.h"
#include "planner/handlers.h"
#include "planner/predictions.h"

namespace pt = planner_traits;

namespace planner {
namespace {

constexpr double kMsPerKt = 0.5144444444444445;
constexpr double kKtPerMs = 1.9438444924406046;

int32_t Count(const FPLN& p) {
  return (p.lNbL < 0) ? 0 : (p.lNbL > pt::kMaxElements ? pt::kMaxElements : p.lNbL);
}
int32_t Phase() { return Ctx().pSteerer ? Ctx().pSteerer->lPhase : 0; }

// Pseudo waypoints, discontinuities and the end marks.
bool Passed(const EleFpln* e) { return e->lType > pt::kHold; }

// The speed change (m/s) that brings a time tp (s) to tc (s) at an
// acceleration a (m/s^2) from a speed of V kt.
double SpeedChange(double a, double V, double tp, double tc) {
  const double D = tc - tp;
  if ((V / a) * D * 2.0 + tc * tc <= 0.0) return a * tc;
  return (tc - std::sqrt((V * kMsPerKt * D) / a * 2.0 + tc * tc)) * a;
}

}  // namespace
}  // namespace planner

using planner::Ctx;

void ComputeDistToRta(FPLN* pPlan) {
  planner::Context& c = Ctx();
  c.pred.pieces.Record("ComputeDistToRta", pPlan);  // the driver's tests follow its steps by these
  if (!pPlan || !c.pRec) return;
  FPLN& p = *pPlan;
  p.dDistToRta = 0.0;
  SPlanner& rec = *c.pRec;
  const bool bPrimary = pPlan == &rec.PrimaryFPLN;
  const bool bLinkedSec = pPlan == &rec.SecondaryFPLN && rec.lSecLinked == 1;
  if ((!bPrimary && !bLinkedSec) || !c.pSteerer || planner::Phase() <= PHASE_PREFLIGHT) return;
  const char* szRta = rec.Fields.Pages.Plan[bPrimary ? 0 : 1].szRtaWpt;
  const int32_t n = planner::Count(p);

  int32_t i = 1;
  while (i < n && (planner::Passed(p.L[i]) || p.L[i]->lType == pt::kIntercept)) ++i;
  double d = c.pSteerer->dDistToGo;
  while (i < n) {
    const EleFpln* e = p.L[i];
    if (e->lType == pt::kHold || e->lType == pt::kDisco || e->lType == pt::kTooSteep ||
        e->lType == pt::kPseudo) {
      ++i;
      continue;
    }
    if (e->lType == pt::kDest || e->lType > pt::kTooSteep) break;
    if (e->lType < pt::kHold && std::strncmp(e->szIdent, szRta, sizeof e->szIdent) == 0) break;
    int32_t next = i + 1;
    while (next < n && planner::Passed(p.L[next])) ++next;
    if (next == i + 1 || next >= n || !c.links.CalcDistance) d += e->dLegDist;
    else d += c.links.CalcDistance(e->dLat, e->dLong, p.L[next]->dLat, p.L[next]->dLong);
    // a leg that ends at no fixed point (FM, HM, VM) is followed by two
    // elements that are not on the way
    if (e->lLegKind == pt::kLegFM || e->lLegKind == pt::kLegHM || e->lLegKind == pt::kLegVM) next += 2;
    i = next;
  }
  p.dDistToRta = d;
}

double ComputeRtaSpd(double dAccel, FPLN* pPlan) {
  planner::Context& c = Ctx();
  if (!pPlan || !c.pRec) return 0.0;
  FPLN& p = *pPlan;
  const double dCrzCas = planner::SpeedsOf(p).dCrzCas;
  if (!c.pSteerer || !c.pModelAv || !c.pHost || !c.pCompute || !c.pCompute->CalcMachFromTas ||
      !c.pCompute->CalcTasFromCas)
    return dCrzCas;
  ComputeDistToRta(pPlan);
  const int32_t n = planner::Count(p);
  if (n == 0) return dCrzCas;
  const EleFpln* e = p.L[0];
  for (int32_t i = 0; i < n; ++i)
    if (p.L[i]->lType < pt::kHold && p.L[i]->dTimeCstr != -1.0) {
      e = p.L[i];
      break;
    }
  double tp = e->dPredTime * 60.0;
  double tc = e->dTimeCstr * 60.0;
  const double now = c.pHost->lSecOfDay;
  const int32_t lPhase = planner::Phase();
  // an acceleration that is none cannot be divided by: the default stands
  const bool bAccel = std::isfinite(dAccel) && dAccel > 0.0;
  const SModelAv& a = *c.pModelAv;

  if (lPhase == PHASE_PREFLIGHT) {
    if (p.lRtaActive == 0) {
      double t = std::trunc(e->dTimeCstr) - std::trunc(e->dPredTime);
      if (t < 0.0) t += 1440.0;
      p.dRtaTime = t;
      p.lRtaActive = 1;
    }
    if ((p.dRtaTime + 1.0) * 60.0 < now) {
      tp -= now;
      tc -= now;
      if (tp != tc && bAccel) {
        const double dv = planner::SpeedChange(dAccel, dCrzCas, tp, tc);
        return c.pCompute->CalcMachFromTas(dv * planner::kKtPerMs + dCrzCas, p.lCrzFl * 100.0);
      }
    }
    return dCrzCas;
  }
  if (lPhase > PHASE_PREFLIGHT) {
    tp -= now;
    tc -= now;
    if (tp == tc) return a.dCas;
    if (!bAccel) return dCrzCas;
    const double dTasAt = c.pCompute->CalcTasFromCas(e->dPredSpd, e->dPredAlt);
    const double V = a.dTas + ((a.dTas - a.dGroundSpeed) + (dTasAt - e->dPredGs)) * 0.5;
    const double dv = planner::SpeedChange(dAccel, V, tp, tc);
    return c.pCompute->CalcMachFromTas(dv * planner::kKtPerMs + a.dTas, a.dPressAlt);
  }
  return dCrzCas;
}
