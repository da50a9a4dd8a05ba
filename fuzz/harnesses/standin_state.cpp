// The stand-ins' state files (FCU, MANETTES, PFD, RADIONAV, IHM) under the
// in-process host: the first byte picks the stand-in, the rest is its file.
// A refused file keeps the stand-in as it was (a save before and after gives
// the same bytes) and names itself on the events board; an accepted one runs
// two cycles (its counters go on from what was restored) and saves back as a
// file that restores to itself.
// Invariant: refused keeps state; taken runs 2 cycles, re-reads the same.
#include <filesystem>
#include <memory>
#include <string>

#include "pxfuzz/fuzz.h"
#include "pxfuzz/standins.h"

namespace {

struct Host {
  std::string root = pxfuzz::ScratchFile("root"), before = pxfuzz::ScratchFile("before"),
              in = pxfuzz::ScratchFile("in"), after = pxfuzz::ScratchFile("after");
  std::unique_ptr<pxtest::TestHost> host;
};

Host& TheHost() {
  static Host* h = [] {
    auto* p = new Host;
    for (const std::string* d : {&p->root, &p->before, &p->in, &p->after})
      std::filesystem::create_directories(*d);
    pxtest::WriteFile(p->root + "/FMGS.INI", "[DEBUG]\noutput=none\n");
    p->host = std::make_unique<pxtest::TestHost>(p->root);
    p->host->UseScriptedClock(0.5);
    pxfuzz::AddStandinsWithState(*p->host);
    PXFUZZ_CHECK(p->host->Start() == 0);
    PXFUZZ_CHECK(p->host->Bind() == 0);
    p->host->Cycle(3);
    return p;
  }();
  return *h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Host& h = TheHost();
  const pxfuzz::StandinEntry& s = pxfuzz::kStandins[data[0] % std::size(pxfuzz::kStandins)];
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  PXFUZZ_CHECK(h.host->Save(h.before, "MEMO") == 0);
  const std::string before = pxfuzz::Read(h.before + "/" + s.file);
  // Only the picked stand-in finds a file; the others find none and keep theirs.
  std::filesystem::remove_all(h.in);
  std::filesystem::create_directories(h.in);
  PXFUZZ_CHECK(pxfuzz::Write(h.in + "/" + s.file, bytes));

  h.host->Restore(h.in, "MEMO");
  const int32_t r = h.host->LastResult(s.module);
  PXFUZZ_CHECK(h.host->Save(h.after, "MEMO") == 0);
  const std::string after = pxfuzz::Read(h.after + "/" + s.file);
  if (r != 0) {
    PXFUZZ_CHECK(r == ERR_STATE_FILE);
    PXFUZZ_CHECK(after == before);
    return 0;
  }
  // what was taken runs two cycles, then saves and restores the same
  PXFUZZ_CHECK(after.size() == bytes.size());
  h.host->Cycle(2);
  PXFUZZ_CHECK(h.host->Save(h.after, "MEMO") == 0);
  const std::string cycled = pxfuzz::Read(h.after + "/" + s.file);
  PXFUZZ_CHECK(pxfuzz::Write(h.in + "/" + s.file, cycled));
  h.host->Restore(h.in, "MEMO");
  PXFUZZ_CHECK(h.host->LastResult(s.module) == 0);
  PXFUZZ_CHECK(h.host->Save(h.after, "MEMO") == 0);
  PXFUZZ_CHECK(pxfuzz::Read(h.after + "/" + s.file) == cycled);
  return 0;
}
