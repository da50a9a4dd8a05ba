// STEERER's state file under mutation (Init 1004): one input is one file's
// bytes, restored into a started and bound STEERER among in-process fakes.
// A refused file must leave the state as it was, under one events-board
// line; whatever was taken saves again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pxfuzz/fuzz.h"
#include "pxtest/steerer_rig.h"

namespace {

// One rig for the process, never destroyed: libraries the host loads stay
// mapped, as libFuzzer's coverage counters need.
pxtest::SteererRig& TheRig() {
  static pxtest::SteererRig* rig = [] {
    auto* r = new pxtest::SteererRig;
    PXFUZZ_CHECK(r->StartAndBind() == 0);
    return r;
  }();
  return *rig;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pxtest::SteererRig& rig = TheRig();
  steerer::Steerer& st = rig.St();
  const std::vector<uint8_t> before = steerer::StateBytes(st);
  const size_t eventsBefore = rig.Host().Events().size();
  pxtest::WriteFile(rig.StatePath(), std::string(reinterpret_cast<const char*>(data), size));
  PXFUZZ_CHECK(rig.Restore() == 0);  // STEERER's restore always answers 0
  const std::vector<uint8_t> after = steerer::StateBytes(st);
  const std::string events = rig.Host().Events();
  if (events.find("STEERER state file refused", eventsBefore) != std::string::npos)
    PXFUZZ_CHECK(after == before);
  PXFUZZ_CHECK(rig.Save() == 0);
  return 0;
}
