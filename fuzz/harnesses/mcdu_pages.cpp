// Page files of the MCDU under mutation, for the edition built (mcdu_pages on
// the A330/A340 MCDU, folder and list A330A340; mcdu_pages_a320 on the A320
// one, aircraft 1001, A320S): one input is one file, its first
// byte saying which: 'L' the page list (A330A340.INI or A320S.INI), 'T' a TEXT page
// (.INI, converted to .BIN), 'B' a binary page (.BIN). The rest is the
// file's bytes. LectPage reads it twice in a fresh page folder.
// Invariant: page reads answer their codes; a page read once reads again.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>

#include <cstring>
#include <filesystem>
#include <string>

#include "mcdu/core.h"
#include "pxfuzz/fuzz.h"
#include "pxtest/test_host.h"

namespace {

// The edition's page folder under MCDU/, its list and an aircraft of it.
const std::string kFolder = mcdu::Traits::kPageFolder;
#ifdef FMGS_EDITION_A320
constexpr int32_t kAircraft = 1001;
#else
constexpr int32_t kAircraft = 1002;
#endif

// A good TEXT page and a good binary page beside the page under test, for
// list entries that name them.
const char kGoodText[] =
    "[TEXT]\n1T=65 66\n1C=2 2\n2T=\n2C=\n3T=\n3C=\n4T=\n4C=\n5T=\n5C=\n6T=\n6C=\n7T=\n7C=\n"
    "8T=\n8C=\n9T=\n9C=\n10T=\n10C=\n11T=\n11C=\n12T=\n12C=\n13T=\n13C=\n14T=\n14C=\n";

}  // namespace

// One host for the process, never destroyed: libraries it loads stay mapped,
// as libFuzzer's coverage counters need. Its root is in the scratch folder.
static pxtest::TestHost& TheHost(std::string* root) {
  static std::string r = pxfuzz::ScratchFile("root");
  static pxtest::TestHost* h = [] {
    std::filesystem::create_directories(r + "/MCDU/" + kFolder);
    pxtest::WriteFile(r + "/FMGS.INI", "[DEBUG]\noutput=none\n");
    auto* p = new pxtest::TestHost(r);
    p->Record().lAircraftType = kAircraft;
    p->Start();
    return p;
  }();
  *root = r;
  return *h;
}

static int McduPagesOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const char kind = static_cast<char>(data[0]);
  if (kind != 'L' && kind != 'T' && kind != 'B') return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string root;
  pxtest::TestHost& host = TheHost(&root);
  const std::string folder = root + "/MCDU/" + kFolder;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  pxtest::WriteFile(folder + "/GOOD.INI", kGoodText);
  pxtest::WriteFile(folder + "/GOOD.BIN", std::string(mcdu::kPageBinBytes, '\x41'));
  const std::string list = folder + "/" + kFolder + ".INI";
  switch (kind) {
    case 'L': pxtest::WriteFile(list, bytes); break;
    case 'T':
      pxtest::WriteFile(list, "[LISTE]\n3=PAGE.INI\n");
      pxtest::WriteFile(folder + "/PAGE.INI", bytes);
      break;
    default:
      pxtest::WriteFile(list, "[LISTE]\n3=PAGE.BIN\n");
      pxtest::WriteFile(folder + "/PAGE.BIN", bytes);
      break;
  }
  mcdu::McduState& s = mcdu::State();
  s.pHost = &host.Record();
  s.lMcduModule = 1;
  // Twice: the first reading may convert a TEXT page, the second reads what
  // it wrote. Each answers one of its codes, and a page read once reads
  // again.
  int32_t first[6] = {};
  for (int pass = 0; pass < 2; ++pass)
    for (int32_t page = 0; page < 6; ++page) {
      const int32_t r = mcdu::LectPage(page, page);
      PXFUZZ_CHECK(r == 0 || r == 1001 || r == 1013);
      if (pass == 0) first[page] = r;
      else if (first[page] == 0) PXFUZZ_CHECK(r == 0);
    }
  mcdu::FreePages();
  s.pHost = nullptr;
  return 0;
}

// The fuzz target's entry (libFuzzer, or a replay driver that feeds it a corpus).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return McduPagesOneInput(data, size);
}
