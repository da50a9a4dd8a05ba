// PLANNER's module shell: start (build and publish SPlanner), binding of the
// nine neighbours, the cycle with its two period timers, and the layout test.
#include <cstddef>

#include "fmgs/codes.h"
#include "fmgs/module.h"
#include "planner/core.h"
#include "planner/fields.h"
#include "planner/handlers.h"
#include "planner/module.h"
#include "planner/statefile.h"

namespace pt = planner_traits;

namespace planner {
namespace {

fmgs::ModuleSide g_side(fmgs::kModPlanner);
bool g_bBound = false;        // the cycle works only once binding completed
double g_dPredTimer = 0.0;    // seconds since the last prediction run
double g_dAltLegTimer = 0.0;  // seconds since the last altitude-leg update
bool g_bPredsRan = false;     // the last cycle ran the predictions

void NewsLine(int32_t lCode, const char* szText) {
  Fmgs00NewsSend(fmgs::kModPlanner, lCode, "%s", szText);
}

// Bound only with every service PLANNER calls (HasComputeServices).
double Distance(double a, double b, double c, double d) {
  return Ctx().pCompute->CalcDistance(a, b, c, d);
}
double Bearing(double a, double b, double c, double d) {
  return Ctx().pCompute->CalcBearing(a, b, c, d);
}

// The COMPUTE services PLANNER calls: a record that lacks one of them is no
// COMPUTE that PLANNER can work with.
bool HasComputeServices(const SCompute& s) {
  return s.CalcDistance && s.CalcBearing && s.CalcBrgDistRec && s.IsAngleInSector &&
         s.CalcPointAtBrgDist && s.CalcAtmosphere;
}
int32_t Phase() {
  const SSteerer* s = Ctx().pSteerer;
  return s ? s->lPhase : 0;
}
double DistToGo() {
  const SSteerer* s = Ctx().pSteerer;
  return s ? s->dDistToGo : 0.0;
}

void ReadHost() {
  Context& c = Ctx();
  const HostRecord* h = c.pHost;
  if (!h) return;
  c.host.dTaxiFuel = h->Database.dTaxiFuel;
  c.host.lFmgsLoad = h->lFmgsLoad;
  c.host.lAircraftType = h->lAircraftType;
  c.host.lUnitLb = h->lUnitLb;
  // the A320 host record's INIT B defaults (members of the A320 record only)
  [&c](const auto& db) {
    if constexpr (requires { db.dRteRsvPct; db.dFinalTime; }) {
      c.host.dRteRsvPct = db.dRteRsvPct;
      c.host.dFinalTime = db.dFinalTime;
    }
  }(h->Database);
}

// Forgets every bound module, so that a new binding starts clean.
void Unbind() {
  Context& c = Ctx();
  c.pMcdu[0] = c.pMcdu[1] = nullptr;
  c.lSecondMcdu = 0;
  c.pFcu = nullptr;
  c.pManettes = nullptr;
  c.pNd = nullptr;
  c.pModelAv = nullptr;
  c.pDatabase = nullptr;
  c.pSteerer = nullptr;
  c.pRadioNav = nullptr;
  c.pCompute = nullptr;
  c.links.CalcDistance = nullptr;
  c.links.CalcBearing = nullptr;
}

int32_t Bind() {
  Context& c = Ctx();
  g_bBound = false;
  Unbind();
  // Unbind left every record null: a failed binding leaves its record so.
  if (int32_t r = g_side.BindMcdu(&c.pMcdu[0], &c.pMcdu[1])) return r;
  c.lSecondMcdu = c.pMcdu[1] ? 1 : 0;
  if (int32_t r = g_side.Bind(fmgs::kModFcu, &c.pFcu)) return r;
  if (int32_t r = g_side.Bind(fmgs::kModManettes, &c.pManettes)) return r;
  if (int32_t r = g_side.Bind(fmgs::kModNd, &c.pNd)) return r;
  if (int32_t r = g_side.Bind(fmgs::kModModelAv, &c.pModelAv)) return r;
  if (int32_t r = g_side.Bind(fmgs::kModDatabase, &c.pDatabase)) return r;
  if (int32_t r = g_side.Bind(fmgs::kModSteerer, &c.pSteerer)) return r;
  if (int32_t r = g_side.Bind(fmgs::kModRadioNav, &c.pRadioNav)) return r;
  if (int32_t r = g_side.Bind(fmgs::kModCompute, &c.pCompute)) return r;
  if (!HasComputeServices(*c.pCompute)) {
    c.pCompute = nullptr;
    Fmgs00NewsSend(fmgs::kModPlanner, ERR_MODULE_MISSING, "Module %s not found.\n",
                   fmgs::ModuleLogName(fmgs::kModCompute));
    return ERR_INCOMPATIBLE;
  }
  c.links.CalcDistance = Distance;
  c.links.CalcBearing = Bearing;
  g_bBound = true;
  return 0;
}

int32_t Start(HostRecord* host) {
  Context& c = Ctx();
  g_bBound = false;
  c.pHost = host;
  ReadHost();
  c.links.FlightPhase = Phase;
  c.links.DistToGo = DistToGo;
  c.links.News = NewsLine;
  c.hooks.MajPreds = MajPreds;
  c.hooks.MajVertPreds = MajVertPreds;
  c.hooks.UpdAltLegFpln = UpdAltLegFpln;
  c.seq = SeqState{};
  c.pred = PredState{};
  c.lMuted = 0;
  c.stateStore = StateFileStore{};
  SPlanner& rec = Record();
#ifdef FMGS_EDITION_A320
  InitPlannerRecord320(rec);
  ResetStateFileValues();
#else
  InitPlannerRecord(rec);
#endif
  return g_side.Start(host, &rec);
}

}  // namespace

void ResetModuleForTests() {
  g_bBound = false;
  g_dPredTimer = 0.0;
  g_dAltLegTimer = 0.0;
  g_bPredsRan = false;
  Unbind();
}

}  // namespace planner

extern "C" {

PLANNER_API int32_t Fmgs10Init(int32_t lCode, HostRecord* pHost) {
  switch (lCode) {
    case INIT_START:
      return planner::Start(pHost);
    case INIT_BIND:
      planner::ReadHost();
      return planner::Bind();
    case INIT_SAVE:
    case INIT_RESTORE:
      return planner::MemoVar(lCode);  // 0 whatever the file held
    case INIT_END:
      planner::FreePlannerElements(planner::Record());
      planner::ResetHandlerVars();
      return 0;
    default:
      return 0;
  }
}

PLANNER_API int32_t Fmgs10Exec(int32_t lCode) {
  using planner::g_dAltLegTimer;
  using planner::g_bPredsRan;
  using planner::g_dPredTimer;
  if (!planner::g_side.Runs(lCode) || !planner::g_bBound) return 0;
  planner::Context& c = planner::Ctx();
  planner::ReadHost();
  SeqActiveFpln();
  const double dt = c.pHost ? c.pHost->dDt : 0.0;
  g_dPredTimer += dt;
  g_dAltLegTimer += dt;
  // The vertical predictions follow each prediction run on the next cycle:
  // with cycles longer than the period the timer never equals dt again.
  const bool bAfterPreds = g_bPredsRan;
  g_bPredsRan = false;
  if (g_dPredTimer > pt::kPredPeriod) {
    if (c.hooks.MajPreds) c.hooks.MajPreds();
    g_dPredTimer = 0.0;
    g_bPredsRan = true;
  }
  if ((bAfterPreds || dt == g_dPredTimer) && c.hooks.MajVertPreds) c.hooks.MajVertPreds();
  if (g_dAltLegTimer > pt::kAltLegPeriod) {
    if (c.hooks.UpdAltLegFpln) c.hooks.UpdAltLegFpln(&c.pRec->PrimaryFPLN);
    g_dAltLegTimer = 0.0;
    return 0;
  }
  if (g_dAltLegTimer == dt && c.pRec->lSecLinked == 1 && c.hooks.UpdAltLegFpln)
    c.hooks.UpdAltLegFpln(&c.pRec->SecondaryFPLN);
  return 0;
}

PLANNER_API int32_t Fmgs10Test(int32_t lCaller, void* pFirst, void* pLast) {
  return planner::g_side.Test(lCaller, pFirst, pLast);
}

}  // extern "C"
