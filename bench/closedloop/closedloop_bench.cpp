// The whole flight of the closed-loop flight test, headless: DATABASE,
// PLANNER with its predictions, STEERER, MODELAV, COMPUTE, the two MCDUs, ND
// drawing both sides' frames and the stand-ins on 0.1 s cycles, the rig's
// pilot flying from the preflight through the take-off, the climb, the
// cruise, two laps of the hold at XWA03, the descent and the ILS 36 to the
// end of the flight 30 s after touchdown (the A320 build: its flight of
// closedloop_a320_flight_test, FL100 with a step climb to FL120, no hold).
// Printed: the simulated flight time from the line-up to the end, the CPU
// time of those same cycles and their ratio (times real time: the headline,
// which the machine's load does not move as it moves the wall time), their
// wall time and ratio, then the whole run's CPU and wall time and ratios
// (the rig's start in a fresh folder, the preflight's keys and the line-up
// included, their simulated time not counted); then, from one more flight with every module's Exec timed (kept
// apart so that the clock reads do not weigh on the ratio), each module's
// mean and worst time per cycle over every cycle of it, the preflight's
// included (module_cost.h).
// Our own goal, no more: the flight at least 20 000 times real time on one
// core's CPU time, each edition; the line says whether the run met it.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdio>

#include "closedloop/flight_rig.h"
#include "module_cost.h"

namespace {

constexpr double kDt = 0.1;
constexpr double kGoal = 20000.0;  // times real time, on CPU time
constexpr int kMaxCycles = 90 * 60 * 10;
#ifdef FMGS_EDITION_A320
constexpr const char* kEdition = "A320";
#else
constexpr const char* kEdition = "A330/A340";
#endif

// The process's CPU time, seconds: what the flight costs the machine,
// whatever else runs beside it (a loaded machine stretches the wall time).
double CpuNow() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Run time of a part of the run: CPU and wall seconds.
struct Spent {
  double cpu = 0, wall = 0;
};

// One flight from a fresh start: the simulated seconds from the line-up to
// the end, or -1 when the modules did not start, the preflight failed or the
// flight did not end; `flown` gets the run time of those cycles. With
// `cost`, every cycle's module times go to it.
double Fly(closedloop::ModuleCost* cost = nullptr, Spent* flown = nullptr) {
  closedloop::FlightRig rig;
  if (rig.Ready() != 0) return -1;
  rig.Host().SetCycleTimer(cost);
#ifdef FMGS_EDITION_A320
  closedloop::Pilot pilot = closedloop::Pilot::A320Sample();
  if (!pilot.Preflight(rig).empty()) return -1;
#else
  closedloop::Pilot pilot;
  pilot.descend = pilot.approach = true;
  if (!pilot.Preflight(rig).empty() || !pilot.HoldAtXwa03(rig).empty()) return -1;
#endif
  pilot.LineUp(rig);
  bool touchedDown = false;
  int n = 0;
  const auto t0 = std::chrono::steady_clock::now();
  const double c0 = CpuNow();
  for (; n < kMaxCycles && !(touchedDown && rig.Steerer().lPhase == PHASE_DONE); ++n) {
    const int32_t state = rig.ModelAv().lAcState;
    pilot.Step(rig);
    touchedDown = touchedDown || (state == MODELAV_STATE_AIRBORNE && rig.ModelAv().lAcState < state);
  }
  if (flown) {
    flown->cpu += CpuNow() - c0;
    flown->wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  // the A320's step climb flown too (its keys on MCDU 1 went in)
  const bool ok = touchedDown && rig.Steerer().lPhase == PHASE_DONE && pilot.stepState >= 0;
  return ok ? n * kDt : -1;
}

void BM_ClosedLoopFlight(benchmark::State& state) {
  double simulated = 0;
  Spent flown;
  const auto t0 = std::chrono::steady_clock::now();
  const double c0 = CpuNow();
  for (auto _ : state) {
    const double s = Fly(nullptr, &flown);
    if (s < 0) {
      state.SkipWithError("the flight did not start or did not end");
      return;
    }
    simulated += s;
  }
  const Spent whole{CpuNow() - c0,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count()};
  state.counters["sim_s"] = benchmark::Counter(simulated / state.iterations());
  state.counters["x_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  auto times = [simulated](double s) { return s > 0 ? simulated / s : 0.0; };
  const double ratio = times(flown.cpu);
  std::printf("%s: simulated %.1f s, flight CPU %.3f s, %.0f times real time (goal >= %.0f: %s); "
              "flight wall %.3f s, %.0f times; whole run CPU %.3f s, %.0f times, wall %.3f s, %.0f times\n",
              kEdition, simulated, flown.cpu, ratio, kGoal, ratio >= kGoal ? "met" : "NOT met", flown.wall,
              times(flown.wall), whole.cpu, times(whole.cpu), whole.wall, times(whole.wall));
}
BENCHMARK(BM_ClosedLoopFlight)->Unit(benchmark::kMillisecond);

void BM_ModuleCost(benchmark::State& state) {
  closedloop::ModuleCost cost;
  for (auto _ : state)
    if (Fly(&cost) < 0) {
      state.SkipWithError("the flight did not start or did not end");
      return;
    }
  cost.Print(kEdition);
}
BENCHMARK(BM_ModuleCost)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
