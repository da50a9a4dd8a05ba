// The ND record dump reader of ndsnap (and of ndsnap_a320, built over the
// A320 record as nd_dump_a320) on any bytes: a refused dump leaves
// the target as it was; an accepted one writes back to a dump that reads
// to the same record, and its picture builds.
// Invariant: refused keeps the target; taken round-trips and builds.
#include <cstring>
#include <memory>
#include <string>

#include "ndwin/dump.h"
#include "ndwin/prims.h"
#include "pxfuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto record = std::make_unique<SNdDisplay>();
  std::memset(record.get(), 0x5A, sizeof *record);
  auto before = std::make_unique<SNdDisplay>(*record);
  std::string error;
  if (!ndwin::ReadDump(text, record.get(), &error)) {
    PXFUZZ_CHECK(error.rfind("line ", 0) == 0);
    PXFUZZ_CHECK(std::memcmp(record.get(), before.get(), sizeof *record) == 0);
    return 0;
  }
  (void)ndwin::Build(*record);
  const std::string again = ndwin::WriteDump(*record);
  auto back = std::make_unique<SNdDisplay>();
  PXFUZZ_CHECK(ndwin::ReadDump(again, back.get(), &error));
  PXFUZZ_CHECK(ndwin::WriteDump(*back) == again);
  return 0;
}
