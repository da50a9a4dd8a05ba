// The host's state files (Fmgs00SaveLoad, Fmgs00SaveLoadTab) read the way a
// module restores: a fixed 8-byte block, then table blocks (a 32-bit count
// and its bytes) to the end of the file. Every block taken holds the file's
// bytes at its place; a refused table block leaves no block and a count of 0;
// the blocks taken, saved again, give the bytes they came from.
// Invariant: blocks hold the file's bytes; refused leaves none; round trip.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "pxfuzz/fuzz.h"
#include "pxtest/test_host.h"

namespace {

constexpr int32_t kModule = fmgs::kModPlanner;  // state file 18

// One host for the process (never destroyed: modules stay registered to the
// end); its folders are in the scratch folder, which goes at exit.
struct Host {
  std::string root = pxfuzz::ScratchFile("root"), states = pxfuzz::ScratchFile("states");
  std::unique_ptr<pxtest::TestHost> host;
  std::string file;
};

Host& TheHost() {
  static Host* h = [] {
    auto* p = new Host;
    std::filesystem::create_directories(p->root);
    std::filesystem::create_directories(p->states);
    pxtest::WriteFile(p->root + "/FMGS.INI", "[DEBUG]\noutput=none\n");
    p->host = std::make_unique<pxtest::TestHost>(p->root);
    p->host->Start();
    HostRecord& r = p->host->Record();
    std::snprintf(r.szStateDir, sizeof r.szStateDir, "%s", p->states.c_str());
    std::snprintf(r.szStatePrefix, sizeof r.szStatePrefix, "MEMO");
    p->file = p->states + "/MEMO18.BIN";
    return p;
  }();
  return *h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Host& h = TheHost();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  PXFUZZ_CHECK(pxfuzz::Write(h.file, bytes));

  PXFUZZ_CHECK(Fmgs00SaveLoad(SL_OPEN_READ, kModule, nullptr, 0) == 0);
  int32_t fileSize = -1;
  PXFUZZ_CHECK(Fmgs00SaveLoad(SL_SIZE, kModule, &fileSize, 0) == 0);
  PXFUZZ_CHECK(fileSize == static_cast<int32_t>(size));

  char head[8] = {};
  const bool headRead = Fmgs00SaveLoad(SL_READ, kModule, head, sizeof head) == 0;
  PXFUZZ_CHECK(headRead == (size >= sizeof head));
  size_t at = headRead ? sizeof head : 0;
  std::vector<std::string> tables;
  while (headRead && at < size) {
    void* block = std::malloc(3);  // a caller's old block goes
    int32_t count = -1;
    const int32_t r = Fmgs00SaveLoadTab(SL_READ, kModule, &block, &count);
    if (r != 0) {
      PXFUZZ_CHECK(r == ERR_STATE_FILE && block == nullptr && count == 0);
      break;
    }
    PXFUZZ_CHECK(count >= 0 && (count == 0) == (block == nullptr));
    PXFUZZ_CHECK(at + 4 + static_cast<size_t>(count) <= size);
    if (count > 0) {
      PXFUZZ_CHECK(std::memcmp(block, data + at + 4, static_cast<size_t>(count)) == 0);
      tables.emplace_back(static_cast<const char*>(block), static_cast<size_t>(count));
    } else {
      tables.emplace_back();
    }
    std::free(block);
    at += 4 + static_cast<size_t>(count);
  }
  PXFUZZ_CHECK(Fmgs00SaveLoad(SL_CLOSE_READ, kModule, nullptr, 0) == 0);
  if (!headRead) return 0;

  PXFUZZ_CHECK(Fmgs00SaveLoad(SL_OPEN_WRITE, kModule, nullptr, 0) == 0);
  PXFUZZ_CHECK(Fmgs00SaveLoad(SL_WRITE, kModule, head, sizeof head) == 0);
  for (std::string& t : tables) {
    void* block = t.data();
    int32_t count = static_cast<int32_t>(t.size());
    PXFUZZ_CHECK(Fmgs00SaveLoadTab(SL_WRITE, kModule, &block, &count) == 0);
  }
  PXFUZZ_CHECK(Fmgs00SaveLoad(SL_CLOSE_WRITE, kModule, nullptr, 0) == 0);
  PXFUZZ_CHECK(pxfuzz::Read(h.file) == bytes.substr(0, at));
  return 0;
}
