// Geometric services on a plan: the LL XING crossings of whole degrees of
// latitude or longitude, and the distance STEERER needs to land (the
// intercept point "INTCPT" is in edit/turnpoint.cpp, shared by both editions).
#include <cmath>
#include <cstdio>
#include <cstring>

#include "planner/core.h"
#include "planner/crossings.h"
#include "planner/handlers.h"
#include "planner/predictions.h"

namespace pt = planner_traits;

namespace planner {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kFtPerNm = 6076.12;
constexpr int32_t kNoCrossing = 3009;
constexpr int32_t kMinIncr = 1, kMaxIncr = 20;  // degrees
constexpr int32_t kMinNo = 1, kMaxNo = 99;
constexpr double kMaxLatDeg = 90.0, kMaxLongDeg = 180.0;

int32_t Count(const FPLN& p) {
  return (p.lNbL < 0) ? 0 : (p.lNbL > pt::kMaxElements ? pt::kMaxElements : p.lNbL);
}

// The name of a crossing: N45, S05, E005, W120.
void CrossingName(char* sz, size_t n, double dMinutes, bool bLat) {
  const double deg = std::fabs(dMinutes) / 60.0;
  if (bLat) std::snprintf(sz, n, "%c%02.0f", dMinutes < 0.0 ? 'S' : 'N', deg);
  else std::snprintf(sz, n, "%c%03.0f", dMinutes < 0.0 ? 'W' : 'E', deg);
}

// One LL XING run over a plan.
struct LlXingRun {
  FPLN& p;
  const SCompute& k;
  double start, incr;  // minutes of arc
  bool bLat;
  int32_t lNo;
  double dAircraft;    // the aircraft's coordinate
  int32_t lInserted = 0;
  bool bAccepting = false;

  // Tries the crossing of value v on the leg from element i (or from the
  // aircraft when bFromAc) to element i + 1; on an insertion i moves to it.
  // False once the number asked for is exceeded.
  bool Try(int32_t& i, bool& bFromAc, double v, double acLat, double acLong) {
    if (lInserted > lNo) return false;
    const EleFpln* s = p.L[i];
    const EleFpln* e = p.L[i + 1];
    const double sLat = bFromAc ? acLat : s->dLat;
    const double sLong = bFromAc ? acLong : s->dLong;
    const double crs = bFromAc && Ctx().links.CalcBearing
                           ? Ctx().links.CalcBearing(sLat, sLong, e->dLat, e->dLong)
                           : s->dLegCrs;
    double lat = 0.0, lng = 0.0;
    if (k.CalcInterceptPoint(sLat, sLong, e->dLat, e->dLong, crs, v, bLat ? 1 : 0, &lat, &lng) != 0)
      return true;
    const double at = bLat ? lat : lng;
    if (!bAccepting && (start - dAircraft) * (start - at) <= 0.0) bAccepting = true;
    if (!bAccepting) return true;
    char sz[8];
    CrossingName(sz, sizeof sz, v, bLat);
    if (std::strncmp(sz, s->szIdent, sizeof s->szIdent) == 0) return true;
    if (InsLLXing(i + 1, sz, lat, lng, &p) != 0) return false;
    ++lInserted;
    ++i;
    bFromAc = false;
    return true;
  }
};

}  // namespace
}  // namespace planner

using planner::Ctx;

int32_t InsLLXing(int32_t lIndex, const char* szName, double dLat, double dLong, FPLN* pPlan) {
  planner::Context& c = Ctx();
  if (!pPlan || !szName) return kPlannerListError;
  FPLN& p = *pPlan;
  if (lIndex < 0 || lIndex > planner::Count(p) || InsEleFpln(&p.lNbL, p.L, pt::kWaypoint, lIndex) != 0) {
    planner::InsertFailed("InsLLXing");
    return kPlannerListError;
  }
  EleFpln* e = p.L[lIndex];
  std::snprintf(e->szIdent, sizeof e->szIdent, "%s", szName);
  e->lTypeRte = 2;
  e->dLat = dLat;
  e->dLong = dLong;
  e->dMagVar = (c.pCompute && c.pCompute->CalcMagVar) ? c.pCompute->CalcMagVar(dLat, dLong) : 0.0;
  LinkEleFpln(&p.lNbL, p.L, pt::kLegDF, lIndex, "");
  return 0;
}

int32_t ComputeLLXing(int32_t lFrom, FPLN* pPlan) {
  planner::Context& c = Ctx();
  if (!pPlan || !c.pRec || !c.pCompute || !c.pCompute->CalcInterceptPoint || !c.pModelAv)
    return planner::kNoCrossing;
  const PlannerPageValues& pg = c.pRec->Fields.Pages;
  // an increment of 0 would never leave its value: nothing is built
  const bool bLat = pg.lLlXingIsLat == 1;
  // nor would a start off the globe, where a step no longer moves it
  const double dMaxStart = bLat ? planner::kMaxLatDeg : planner::kMaxLongDeg;
  if (pg.lLlXingIncr < planner::kMinIncr || pg.lLlXingIncr > planner::kMaxIncr ||
      pg.lLlXingNo < planner::kMinNo || pg.lLlXingNo > planner::kMaxNo || !std::isfinite(pg.dLlXingStart) ||
      std::fabs(pg.dLlXingStart) > dMaxStart)
    return planner::kNoCrossing;
  FPLN& p = *pPlan;
  const SModelAv& a = *c.pModelAv;
  planner::LlXingRun run{p, *c.pCompute, pg.dLlXingStart * 60.0, pg.lLlXingIncr * 60.0, bLat,
                         pg.lLlXingNo, bLat ? a.dLatitude : a.dLongitude};
  if (lFrom < 0) return planner::kNoCrossing;

  bool bGoOn = true;
  for (int32_t i = lFrom; bGoOn && i + 1 < planner::Count(p); ++i) {
    const EleFpln* s = p.L[i];
    const EleFpln* e = p.L[i + 1];
    if (s->lType == pt::kDest || s->lType == pt::kDisco || e->lType == pt::kDisco ||
        e->lType >= pt::kEndFpln)
      break;
    bool bFromAc = i == 0;
    const double s0 = bFromAc ? (bLat ? a.dLatitude : a.dLongitude) : (bLat ? s->dLat : s->dLong);
    const double e0 = bLat ? e->dLat : e->dLong;
    const double lo = std::fmin(s0, e0), hi = std::fmax(s0, e0);
    for (double v = run.start; bGoOn && v <= hi; v += run.incr)
      bGoOn = run.Try(i, bFromAc, v, a.dLatitude, a.dLongitude);
    for (double v = run.start; bGoOn && v >= lo; v -= run.incr)
      bGoOn = run.Try(i, bFromAc, v, a.dLatitude, a.dLongitude);
  }
  return run.lInserted > 0 ? 0 : planner::kNoCrossing;
}

double ReqDistToLand() {
  planner::Context& c = Ctx();
  if (!c.pRec || !c.pModelAv) return 0.0;
  const FPLN& p = c.pRec->PrimaryFPLN;
  const double E = p.lDestElev;
  const double A = c.pModelAv->dPressAlt;
  const double tan3 = std::tan(3.0 * planner::kPi / 180.0);
  const double tan6 = std::tan(6.0 * planner::kPi / 180.0);
  if (A <= E + 1500.0) return (A - E) / tan3 / planner::kFtPerNm;
  const double d1 = (A - E - 1500.0) / tan6 / planner::kFtPerNm;
  const planner::PlanSpeeds s = planner::SpeedsOf(p);
  const double dAppr = s.bVapp ? s.dVapp : s.dVls + 5.0;
  const double dDes = p.lDesSpdLimOn == 1 ? p.dDesSpdLim : s.dDesCas;
  double d2 = 0.0;
  if (c.pCompute && c.pCompute->CalcDecelDist) d2 = c.pCompute->CalcDecelDist(dAppr, dDes, 0.5);
  const double d3 = 1500.0 * (1.0 / planner::kFtPerNm) / tan3;
  return d1 + d2 + d3;
}
