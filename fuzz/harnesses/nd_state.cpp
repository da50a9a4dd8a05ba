// ND's state file under mutation (Init 1004): one input is one file's bytes,
// restored into a started and bound ND (both sides, capturing drivers) among
// in-process fakes, then one cycle builds a frame from what was taken.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "ndrig/rig.h"
#include "pxfuzz/fuzz.h"

namespace {

// One rig for the process, never destroyed: the drivers it loads stay
// mapped, as libFuzzer's coverage counters need.
ndrig::NdRig& TheRig() {
  static ndrig::NdRig* rig = [] {
    auto* r = new ndrig::NdRig;
    r->Hr().lPilotSide = 2;
    r->Load(-1, true);
    PXFUZZ_CHECK(r->Start() == 0 && r->Bind() == 0);
    r->SetFlyingDefaults();
    return r;
  }();
  return *rig;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ndrig::NdRig& rig = TheRig();
  static const std::string folder = [] {
    const std::string f = pxfuzz::ScratchFile("states");
    std::filesystem::create_directories(f);
    return f;
  }();
  pxfuzz::Write(folder + "/FUZZ13.BIN", data, size);
  rig.Host().Restore(folder, "FUZZ");
  rig.Host().Cycle();
  return 0;
}
