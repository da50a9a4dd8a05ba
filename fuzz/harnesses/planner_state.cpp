// PLANNER's state file under mutation (Init 1004): one input is one file's
// bytes, restored into a started and bound PLANNER among in-process fakes. A
// refused file must leave the state as it was, under one events-board line.
// A taken one must be one the module can run on: two cycles follow (the
// predictions run on what was restored), after which every number the plans
// publish is finite, and the state saves and restores to the same bytes.
//
// One bed serves the whole process; each input is one restore through the
// host services. The events board is emptied before each input, so that
// looking for the refusal line reads one input's lines, not the campaign's.
// Invariant: refused keeps state; taken finite, runs 2 cycles, re-reads the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fmgs/codes.h"
#include "planner/core.h"
#include "planner/planner_bed.h"
#include "planner/statefile.h"
#include "pxfuzz/fuzz.h"

namespace {

// One bed for the process, never destroyed (libFuzzer's coverage counters
// need what it loads to stay mapped); its plan the EQ-600 of the tests, its
// state folder the scratch one.
pxtest::PlannerBed& TheBed() {
  static pxtest::PlannerBed* bed = [] {
    auto* b = new pxtest::PlannerBed;
    b->Register();
    PXFUZZ_CHECK(b->StartAndBind() == 0);
    PXFUZZ_CHECK(pxtest::BuildEq600(planner::Record().PrimaryFPLN));
    std::filesystem::create_directories(pxfuzz::ScratchFile("MEMO"));
    // the host record names the folder and prefix the restore reads
    PXFUZZ_CHECK(b->Host().Save(pxfuzz::ScratchFile("MEMO"), "MEMO") == 0);
    return b;
  }();
  return *bed;
}

std::string File() { return pxfuzz::ScratchFile("MEMO") + "/MEMO18.BIN"; }

bool Finite(std::initializer_list<double> v) {
  for (double d : v)
    if (!std::isfinite(d)) return false;
  return true;
}

// The numbers a cycle publishes in the plans: each element's point, leg and
// predictions, and the plans' own prediction results.
bool PublishedFinite(const SPlanner& r) {
  for (const FPLN* p : {&r.PrimaryFPLN, &r.SecondaryFPLN, &r.TmpyFPLN}) {
    if (!Finite({p->dDistDest, p->dDestUtc, p->dDistAltn, p->dAltnUtc, p->dTripFuel, p->dTripTime,
                 p->dExtraFuel, p->dTow, p->dLw}))
      return false;
    const int32_t n = p->lNbL < 0 ? 0 : (p->lNbL > planner_traits::kListSlots ? planner_traits::kListSlots : p->lNbL);
    for (int32_t i = 0; i < n; ++i) {
      const EleFpln* e = p->L[i];
      if (e && !Finite({e->dLat, e->dLong, e->dLegCrs, e->dLegDist, e->dPredAlt, e->dPredSpd, e->dPredMach,
                        e->dEfob, e->dPredTime}))
        return false;
    }
  }
  return true;
}

}  // namespace

// The state as the last input left it: a refusal keeps it, a restore taken
// leaves what its round trip checked.
static std::vector<uint8_t>& Current() {
  static std::vector<uint8_t> state = planner::StateBytes();
  return state;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pxtest::PlannerBed& bed = TheBed();
  pxtest::TestHost& host = bed.Host();
  PXFUZZ_CHECK(pxfuzz::Write(host.Root() + "/FMGS.EVT", ""));
  std::vector<uint8_t>& before = Current();
  PXFUZZ_CHECK(pxfuzz::Write(File(), data, size));
  PXFUZZ_CHECK(planner::MemoVar(INIT_RESTORE) == 0);  // PLANNER's restore always answers 0
  const std::vector<uint8_t> after = planner::StateBytes();
  if (host.Events().find("PLANNER state file refused") != std::string::npos) {
    PXFUZZ_CHECK(after == before);
    return 0;
  }
  // what was taken is published as it is, then runs: finite numbers both
  // times, and it saves and restores the same
  PXFUZZ_CHECK(PublishedFinite(planner::Record()));
  bed.Cycles(2, 1.0);
  PXFUZZ_CHECK(PublishedFinite(planner::Record()));
  const std::vector<uint8_t> cycled = planner::StateBytes();
  PXFUZZ_CHECK(planner::RestoreFromBytes(cycled.data(), cycled.size()).empty());
  PXFUZZ_CHECK(planner::StateBytes() == cycled);
  before = cycled;
  return 0;
}
