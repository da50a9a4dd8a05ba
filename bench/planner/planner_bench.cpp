// The prediction driver on a full primary plan (149 elements with its pseudo
// waypoints: 140 points with altitude constraints, a hold, a discontinuity)
// and a linked secondary copy: one step-0 chain, and one four-call sequence
// (primary, side tables, FIX INFO, secondary). Then one run of the
// short-term vertical predictions.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "planner/core.h"
#include "planner/handlers.h"
#include "planner/planner_bed.h"
#include "planner/predictions.h"

namespace pt = planner_traits;

namespace {

constexpr int32_t kPoints = 140;
constexpr double kSpacingNm = 6.0;

// Origin, 140 waypoints east along the equator with a constraint on every
// seventh (at or below, at or above, window in turn), a hold after the 90th,
// a discontinuity after the 100th, destination, END OF F-PLN, NO ALTN F-PLN.
bool BuildFull(FPLN& p) {
  if (!pxtest::BuildEq600(p)) return false;  // the plan's data and fields
  while (p.lNbL > 0) DelEleFpln(&p.lNbL, p.L, p.lNbL - 1);
  if (!pxtest::Add(p, pt::kOrigin, "XEQA", 0, 0)) return false;
  char sz[8];
  for (int32_t k = 1; k <= kPoints; ++k) {
    std::snprintf(sz, sizeof sz, "W%03d", k);
    EleFpln* e = pxtest::Add(p, pt::kWaypoint, sz, 0, k * kSpacingNm);
    if (!e) return false;
    if (k % 7 == 0) {
      static const int32_t kTypes[3] = {2, 1, 7};
      e->lTypeCAlt = kTypes[(k / 7) % 3];
      e->lAltCstr1 = 20000 + 500 * (k % 11);
      e->lAltCstr2 = e->lAltCstr1 - 2000;
    }
    if (k == 90) {
      EleFpln* h = pxtest::Add(p, pt::kHold, sz, 0, k * kSpacingNm);
      if (!h || !pxtest::Add(p, pt::kWaypoint, sz, 0, k * kSpacingNm)) return false;
    }
    if (k == 100 && !pxtest::Add(p, pt::kDisco, "", 0, 0)) return false;
  }
  if (!pxtest::Add(p, pt::kDest, "XEQB", 0, (kPoints + 1) * kSpacingNm) ||
      !pxtest::Add(p, pt::kEndFpln, "", 0, 0) || !pxtest::Add(p, pt::kNoAltn, "", 0, 0))
    return false;
  for (int32_t i = 1; i < p.lNbL && p.L[i]->lType < pt::kEndFpln; ++i)
    if (p.L[i]->lType != pt::kDisco && p.L[i]->lType != pt::kHold) LinkEleFpln(&p.lNbL, p.L, 6, i, "");
  p.lClbSpdLimOn = p.lDesSpdLimOn = 1;
  p.lClbSpdLimAlt = p.lDesSpdLimAlt = 10000;
  p.dClbSpdLim = p.dDesSpdLim = 250.0;
  return true;
}

struct Bed {
  pxtest::PlannerBed bed;
  bool ok = false;
  Bed() {
    bed.RegisterWithOutside();
    if (bed.StartAndBind() != 0) return;
    SPlanner& rec = planner::Record();
    if (!BuildFull(rec.PrimaryFPLN) || !BuildFull(rec.SecondaryFPLN)) return;
    pxtest::SetPlanSpeeds(rec, 300.0, 0.80);  // speeds, times and fuel predicted too
    rec.Fields.Pages.lSecFromActive = 1;  // a copy of the active plan, linked
    rec.lSecLinked = 1;
    pxtest::FakeSteerer::Rec().lPhase = 4;
    pxtest::FakeSteerer::Rec().dDistToGo = kSpacingNm;
    ok = true;
  }
};

Bed& TheBed() {
  static Bed b;
  return b;
}

void BM_PrimaryChain(benchmark::State& state) {
  Bed& b = TheBed();
  if (!b.ok) return state.SkipWithError("the bed did not start");
  SPlanner& rec = planner::Record();
  for (auto _ : state) {
    planner::Ctx().pred.lPredStep = 0;
    planner::Ctx().pred.pieces.lNbCalls = 0;
    MajPreds();
    benchmark::DoNotOptimize(rec.PrimaryFPLN.lNbL);
  }
  state.counters["elements"] = rec.PrimaryFPLN.lNbL;
  state.counters["valid"] = rec.PrimaryFPLN.lPredValid;  // 1: predicted whole
}
BENCHMARK(BM_PrimaryChain)->Unit(benchmark::kMicrosecond);

void BM_FourCallSequence(benchmark::State& state) {
  Bed& b = TheBed();
  if (!b.ok) return state.SkipWithError("the bed did not start");
  SPlanner& rec = planner::Record();
  planner::Ctx().pred.lPredStep = 0;
  for (auto _ : state) {
    planner::Ctx().pred.pieces.lNbCalls = 0;
    for (int32_t k = 0; k < 4; ++k) MajPreds();
    benchmark::DoNotOptimize(rec.SecondaryFPLN.lNbL);
  }
  state.counters["primary"] = rec.PrimaryFPLN.lNbL;
  state.counters["secondary"] = rec.SecondaryFPLN.lNbL;
}
BENCHMARK(BM_FourCallSequence)->Unit(benchmark::kMicrosecond);

// The short-term vertical predictions on the predicted full plan, in
// descent above the profile: every producer walks the plan.
void BM_VertPreds(benchmark::State& state) {
  Bed& b = TheBed();
  if (!b.ok) return state.SkipWithError("the bed did not start");
  SPlanner& rec = planner::Record();
  planner::Ctx().pred.lPredStep = 0;
  MajPreds();
  SSteerer& s = pxtest::FakeSteerer::Rec();
  const int32_t phase = s.lPhase;
  s.lPhase = 6;
  s.lLatManaged = s.lVertManaged = 2;
  s.dVertDev = 2000.0;
  pxtest::FakeFcu::Rec().dSelAlt = 3000.0;
  for (auto _ : state) {
    MajVertPreds();
    benchmark::DoNotOptimize(rec.VertPred[0].lKind);
  }
  state.counters["symbols"] = planner::Ctx().pred.lNbVertPoints;
  s.lPhase = phase;
  s.lLatManaged = s.lVertManaged = 0;
  s.dVertDev = 0.0;
}
BENCHMARK(BM_VertPreds)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
