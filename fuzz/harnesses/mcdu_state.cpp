// The MCDU's state file under mutation (Init 1004): one input is one file's
// bytes, restored into MCDU 1's state among the host's services. A refused
// file must leave the state as it was; a taken one saves again, and that
// file restores to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "mcdu/core.h"
#include "pxfuzz/fuzz.h"
#include "pxtest/test_host.h"

namespace {

// One host for the process, never destroyed: libraries it loads stay mapped,
// as libFuzzer's coverage counters need. Its root is in the scratch folder.
pxtest::TestHost& TheHost() {
  static pxtest::TestHost* h = [] {
    const std::string root = pxfuzz::ScratchFile("root");
    std::filesystem::create_directories(root + "/MEMO");
    pxtest::WriteFile(root + "/FMGS.INI", "[DEBUG]\noutput=none\n");
    auto* p = new pxtest::TestHost(root);
    p->Record().lAircraftType = 1002;
    p->Start();
    HostRecord& r = p->Record();
    std::snprintf(r.szStateDir, sizeof r.szStateDir, "%s/MEMO", root.c_str());
    mcdu::InitVarMcdu(mcdu::State(), &r);
    return p;
  }();
  return *h;
}

// Sets the state prefix; the path of MCDU 1's file under it.
std::string File(pxtest::TestHost& h, const char* prefix) {
  HostRecord& r = h.Record();
  std::snprintf(r.szStatePrefix, sizeof r.szStatePrefix, "%s", prefix);
  return std::string(r.szStateDir) + "/" + prefix + "01.BIN";
}
// MCDU 1's state as its own file.
std::string Saved(pxtest::TestHost& h) {
  const std::string path = File(h, "OUT");
  PXFUZZ_CHECK(mcdu::SaveMcdu(mcdu::State()) == 0);
  return pxtest::ReadFile(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pxtest::TestHost& h = TheHost();
  const std::string before = Saved(h);
  pxtest::WriteFile(File(h, "IN"), std::string(reinterpret_cast<const char*>(data), size));
  const int32_t r = mcdu::RestoreMcdu(mcdu::State());
  const std::string after = Saved(h);
  if (r != 0) {
    PXFUZZ_CHECK(after == before);
    return 0;
  }
  pxtest::WriteFile(File(h, "IN"), after);
  PXFUZZ_CHECK(mcdu::RestoreMcdu(mcdu::State()) == 0);
  PXFUZZ_CHECK(Saved(h) == after);
  return 0;
}
