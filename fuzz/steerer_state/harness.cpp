// Fuzz harness of STEERER's state file (Init 1004): see harness.h. Linked
// with libFuzzer it is the fuzz target; steerer_tests replays the seeds of
// fuzz/corpus/steerer_state through the same function. A refused file must
// leave the state as it was, under one events-board line.
#include "harness.h"

#include <cstdlib>
#include <string>

#include "pxtest/steerer_rig.h"

int SteererStateOneInput(const uint8_t* data, size_t size) {
  pxtest::SteererRig rig;
  if (rig.StartAndBind() != 0) std::abort();
  steerer::Steerer& st = rig.St();
  const std::vector<uint8_t> before = steerer::StateBytes(st);
  pxtest::WriteFile(rig.StatePath(), std::string(reinterpret_cast<const char*>(data), size));
  if (rig.Restore() != 0) std::abort();  // STEERER's restore always answers 0
  const std::vector<uint8_t> after = steerer::StateBytes(st);
  if (rig.Host().Events().find("STEERER state file refused") != std::string::npos &&
      after != before)
    std::abort();
  // Whatever was taken saves again.
  if (rig.Save() != 0) std::abort();
  return 0;
}

// The fuzz target's entry (libFuzzer, or a replay driver that feeds it a corpus).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return SteererStateOneInput(data, size);
}
