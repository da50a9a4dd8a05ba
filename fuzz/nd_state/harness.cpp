// Fuzz harness of ND's state file: see harness.h. Linked with libFuzzer it
// is the fuzz target; nd_tests replays the seeds of fuzz/corpus/nd_state
// through the same function.
#include "harness.h"

#include <string>

#include "ndrig/rig.h"

int NdStateOneInput(const uint8_t* data, size_t size) {
  pxtest::TempDir dir;
  {
    ndrig::NdRig rig;
    rig.Hr().lPilotSide = 2;
    rig.Load(-1, true);
    if (rig.Start() != 0 || rig.Bind() != 0) return 0;
    rig.SetFlyingDefaults();
    pxtest::WriteFile(dir / "FUZZ13.BIN", std::string(reinterpret_cast<const char*>(data), size));
    rig.Host().Restore(dir.Path(), "FUZZ");
    rig.Host().Cycle();
    rig.Host().End();
  }
  return 0;
}

// The fuzz target's entry (libFuzzer, or a replay driver that feeds it a corpus).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return NdStateOneInput(data, size);
}
