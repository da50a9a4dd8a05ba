// What each module's share of a cycle costs over the flight: every Exec of
// every cycle timed by the host, summed by module within the cycle, then
// the mean and the worst cycle's time per module. MCDU is both sides'
// (MCDU and MCDU2); "outside" is MODELAV, COMPUTE and the FCU, MANETTES,
// PFD, RADIONAV and IHM stand-ins together; "host" the host's own Exec; a
// display driver's time is its module's (ND's, the MCDUs'), and so is a
// call one module makes into another.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "fmgs/modules.h"
#include "pxtest/test_host.h"

namespace closedloop {

class ModuleCost : public pxtest::TestHost::CycleTimer {
 public:
  void Spent(int32_t module, std::chrono::nanoseconds time) override {
    cycle_[GroupOf(module)] += time.count();
  }
  void CycleDone() override {
    int64_t all = 0;
    for (int g = 0; g < kWhole; ++g) all += cycle_[g];
    cycle_[kWhole] = all;
    for (int g = 0; g < kGroups; ++g) {
      sum_[g] += cycle_[g];
      worst_[g] = std::max(worst_[g], cycle_[g]);
      cycle_[g] = 0;
    }
    ++cycles_;
  }

  // A line per module, the module's name first and the edition's beside it,
  // so that the two editions' lines sort side by side.
  void Print(const char* edition) const {
    std::printf("module cost over %lld cycles (%s):\n", static_cast<long long>(cycles_), edition);
    for (int g = 0; g < kGroups; ++g)
      std::printf("cost %-8s %-9s  mean %9.2f us  worst %10.1f us\n", kNames[g], edition,
                  cycles_ ? sum_[g] / 1e3 / static_cast<double>(cycles_) : 0.0, worst_[g] / 1e3);
  }

  // The groups the modules' time is summed in (world_bench's windowed line
  // groups its slowest cycles the same way).
  enum Group { kPlanner, kMcdu, kDatabase, kSteerer, kNd, kOutside, kHost, kWhole, kGroups };
  static constexpr const char* kNames[kGroups] = {"PLANNER", "MCDU", "DATABASE", "STEERER",
                                                  "ND",      "outside", "host", "cycle"};
  static int GroupOf(int32_t module) {
    switch (module) {
      case fmgs::kModPlanner: return kPlanner;
      case fmgs::kModMcdu:
      case fmgs::kModMcdu2: return kMcdu;
      case fmgs::kModDatabase: return kDatabase;
      case fmgs::kModSteerer: return kSteerer;
      case fmgs::kModNd: return kNd;
      case fmgs::kModFmgsrun: return kHost;
      default: return kOutside;
    }
  }

 private:
  int64_t cycle_[kGroups] = {}, sum_[kGroups] = {}, worst_[kGroups] = {};
  int64_t cycles_ = 0;
};

}  // namespace closedloop
