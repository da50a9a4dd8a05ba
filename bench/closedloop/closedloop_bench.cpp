// STEERER, PLANNER and MODELAV in a closed loop on 0.1 s cycles, headless:
// the aircraft flies four legs (turns of 45 to 120 degrees, 48 NM) at
// 10000 ft and 250 kt from a fresh start to the end of the plan. Printed:
// the simulated flight time, the run time and their ratio (times real
// time). Our own goal, no more: above 10 000 times real time on one core.
// PLANNER's predictions are left out here (their own benchmark is
// bench/planner).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "planner/core.h"
#include "planner/plan_build.h"
#include "planner/point_aircraft.h"
#include "pxtest/steerer_rig.h"
#include "records/planner_traits.h"

namespace {

namespace pt = planner_traits;

constexpr double kDt = 0.1;
constexpr double kStartLat = 2700.0, kStartLong = 300.0;
constexpr double kAltFt = 10000.0, kCasKt = 250.0;
constexpr int kMaxCycles = 20 * 60 * 10;

// One flight from a fresh start; the simulated seconds, or -1 when it
// could not start.
double Fly() {
  pxtest::SteererRig::Options o;
  o.dtSeconds = kDt;
  o.realPlanner = true;
  o.realModelAv = true;
  pxtest::SteererRig rig(o);
  if (rig.StartAndBind() != 0) return -1;
  planner::CycleHooks& h = planner::Ctx().hooks;
  h.MajPreds = [] {};
  h.MajVertPreds = [] {};
  h.UpdAltLegFpln = [](FPLN*) {};
  const SCompute* c = rig.St().links.pCompute;
  rig.Planner().Fields.Pages.lIrsAligned = 1;
  rig.Fcu().lPbState[FCU_PB_FD1] = rig.Fcu().lPbState[FCU_PB_AP1] = 1;
  rig.Manettes().lEngineRunning[0] = rig.Manettes().lEngineRunning[1] = 1;
  rig.Manettes().lLeverPos[0] = rig.Manettes().lLeverPos[1] = LEVER_CLB;
  FPLN& p = rig.Planner().PrimaryFPLN;
  while (p.lNbL > 0) DelEleFpln(&p.lNbL, p.L, 0);
  double lat = kStartLat, lng = kStartLong;
  pxtest::Add(p, pt::kWaypoint, "WPT00", lat, lng);
  const std::vector<std::pair<double, double>> steps{{90, 12}, {45, 12}, {135, 12}, {255, 12}};
  for (size_t i = 0; i < steps.size(); ++i) {
    c->CalcPointAtBrgDist(lat, lng, steps[i].first, steps[i].second, &lat, &lng);
    char id[8];
    std::snprintf(id, sizeof id, "WPT%02d", static_cast<int>(i + 1) % 100);
    pxtest::Add(p, pt::kWaypoint, id, lat, lng);
  }
  pxtest::Add(p, pt::kEndFpln, "", 0, 0);
  pxtest::LinkAll(p);
  SModelAv& m = rig.ModelAv();
  m.lAcState = MODELAV_STATE_AIRBORNE;
  m.dRadioAlt = kAltFt;
  m.dLatitude = kStartLat;
  m.dLongitude = kStartLong;
  m.dHeading = m.dTrack = steps[0].first;
  SSteerer& r = rig.Rec();
  r.cFdEngaged = r.cApEngaged = 1;
  r.lNoApFd = 0;
  r.lPhase = PHASE_CRUISE;
  r.lLatManaged = 2;
  r.cLatMode = 5;
  int n = 0;
  for (; n < kMaxCycles && std::string(p.L[0]->szIdent) != "PPOS"; ++n) {
    m.dPressAlt = kAltFt;  // the pilot holds the level and the speed
    m.dCas = kCasKt;
    m.dFpa = 0;
    rig.Cycle();
  }
  return n * kDt;
}

void BM_ClosedLoopFlight(benchmark::State& state) {
  double simulated = 0;
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const double s = Fly();
    if (s < 0) {
      state.SkipWithError("the modules did not start");
      return;
    }
    simulated += s;
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  state.counters["sim_s"] = benchmark::Counter(simulated / state.iterations());
  state.counters["x_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  std::printf("simulated %.1f s, run %.3f s, %.0f times real time\n", simulated, wall,
              wall > 0 ? simulated / wall : 0.0);
}
BENCHMARK(BM_ClosedLoopFlight)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
