// PLANNER's state file under mutation (Init 1004): one input is one file's
// bytes, restored into a started and bound PLANNER among in-process fakes. A
// refused file must leave the state as it was, under one events-board line;
// a taken one saves again, and that file restores to the same bytes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "planner/core.h"
#include "planner/planner_bed.h"
#include "planner/statefile.h"
#include "pxfuzz/fuzz.h"

namespace {

// One bed for the process, never destroyed (libFuzzer's coverage counters
// need what it loads to stay mapped); its plan the EQ-600 of the tests.
pxtest::PlannerBed& TheBed() {
  static pxtest::PlannerBed* bed = [] {
    auto* b = new pxtest::PlannerBed;
    b->Register();
    PXFUZZ_CHECK(b->StartAndBind() == 0);
    PXFUZZ_CHECK(pxtest::BuildEq600(planner::Record().PrimaryFPLN));
    std::filesystem::create_directories(pxfuzz::ScratchFile("MEMO"));
    return b;
  }();
  return *bed;
}

std::string File() { return pxfuzz::ScratchFile("MEMO") + "/MEMO18.BIN"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pxtest::PlannerBed& bed = TheBed();
  pxtest::TestHost& host = bed.Host();
  const std::string dir = pxfuzz::ScratchFile("MEMO");
  const std::vector<uint8_t> before = planner::StateBytes();
  const size_t eventsBefore = host.Events().size();
  PXFUZZ_CHECK(pxfuzz::Write(File(), data, size));
  PXFUZZ_CHECK(host.Restore(dir, "MEMO") == 0);  // PLANNER's restore always answers 0
  const std::vector<uint8_t> after = planner::StateBytes();
  if (host.Events().find("PLANNER state file refused", eventsBefore) != std::string::npos) {
    PXFUZZ_CHECK(after == before);
    return 0;
  }
  // what was taken saves, and restores to the same bytes
  PXFUZZ_CHECK(host.Save(dir, "MEMO") == 0);
  PXFUZZ_CHECK(host.Restore(dir, "MEMO") == 0);
  PXFUZZ_CHECK(planner::StateBytes() == after);
  return 0;
}
