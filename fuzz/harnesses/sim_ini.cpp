// The simulator INI from any bytes, as Setwide and Setnarrow read it
// (ReadSimIni through the key table) and as the host program reads it. The
// values a program read, written back with OK into the same file, read back
// equal; the host's values stay in their keys' ranges.
// Invariant: values read back equal; host values within their ranges.
#include <cmath>
#include <cstdint>
#include <string>

#include "pxfuzz/fuzz.h"
#include "pxsetup/keys.h"
#include "sim_ini.h"

namespace {

// A text the INI layer gives back as written: no NUL, and not wrapped in
// the quotes a read strips.
bool Survives(const std::string& v) {
  if (v.find('\0') != std::string::npos) return false;
  return !(v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front());
}

void RoundTrip(const std::string& bytes, px::setup::Program program) {
  using namespace px::setup;
  const std::string file = pxfuzz::ScratchFile("FMGS.INI");
  PXFUZZ_CHECK(pxfuzz::Write(file, bytes));
  const SimIni first = ReadSimIni(file, program);
  PXFUZZ_CHECK(first.fileFound);
  for (const KeyValue& v : first.keys) {
    if (!Survives(v.text)) return;
    if (v.def->kind == Kind::Decimal) PXFUZZ_CHECK(std::isfinite(v.decimal));
  }
  PXFUZZ_CHECK(WriteSimIni(file, first));
  const SimIni second = ReadSimIni(file, program);
  PXFUZZ_CHECK(second.keys.size() == first.keys.size());
  for (size_t i = 0; i < first.keys.size(); ++i) {
    const KeyValue& a = first.keys[i];
    const KeyValue& b = second.keys[i];
    PXFUZZ_CHECK(a.def == b.def);
    if (FormatForWrite(a, first).kind == WriteAction::Remove) continue;
    PXFUZZ_CHECK(a.value == b.value && a.text == b.text && a.decimal == b.decimal);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  RoundTrip(bytes, px::setup::Program::Setwide);
  RoundTrip(bytes, px::setup::Program::Setnarrow);

  const std::string file = pxfuzz::ScratchFile("HOST.INI");
  PXFUZZ_CHECK(pxfuzz::Write(file, bytes));
  for (bool a320 : {false, true}) {
    const fmgshost::SimOptions o = fmgshost::ReadSimIni(file, a320);
    PXFUZZ_CHECK(o.lMaxFileSize <= static_cast<uint32_t>(INT32_MAX));
    PXFUZZ_CHECK(o.lPilot >= 1 && o.lPilot <= 3);
  }
  return 0;
}
