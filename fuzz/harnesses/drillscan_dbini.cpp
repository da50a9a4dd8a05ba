// The lesson-plan checker's reading of DB.INI's cycle dates from any bytes.
// Invariant: a file without Date or Ref leaves the fields as they were; one
// with both gives a cycle of 0 to 9999 and texts no longer than the values.
#include <string>

#include "drillscan/core.h"
#include "pxfuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dir = pxfuzz::Scratch();
  PXFUZZ_CHECK(pxfuzz::Write(dir + "/db.ini", data, size));
  drillscan::CycleFields f{"old from", "old to", 77, "", ""};
  if (!drillscan::ReadCycleDates(dir, f)) {
    PXFUZZ_CHECK(f.from == "old from" && f.to == "old to" && f.cycle == 77);
    return 0;
  }
  PXFUZZ_CHECK(f.cycle >= 0 && f.cycle <= 9999);
  PXFUZZ_CHECK(f.from.size() <= 99 && f.to.size() <= 20);
  PXFUZZ_CHECK(f.databasePath == dir);
  return 0;
}
