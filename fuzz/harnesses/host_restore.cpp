// The host program's restore and save of a lesson (fmgshost::Host): a state
// folder holding any of three modules' state files, each file's bytes from
// the input, restored as `--restore` does, then saved as the run's end does
// when the restore was whole. Each module reads its file the way the
// modules do (an 8-byte block, a table block, nothing after it) and answers
// 0 after a refusal, which the host services report on the events board.
// The restore is whole exactly when every file is there and read whole, or
// when the folder holds none (a first run: nothing restored, the lesson
// made at its end); it never changes a byte of the folder; a whole restore's
// save gives back the files it read (or, for a first run, the modules'
// states as they were).
// Invariant: whole exactly when every file is good or none there; restore writes nothing; save round trip.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "host.h"
#include "pxfuzz/fuzz.h"

namespace {

constexpr int kModules = 3;
constexpr int32_t kNumbers[kModules] = {fmgs::kModFcu, fmgs::kModManettes, fmgs::kModPfd};
constexpr const char* kFiles[kModules] = {"MEMO04.BIN", "MEMO07.BIN", "MEMO10.BIN"};

// One module's state: a fixed head and a table.
struct State {
  char head[8] = {'P', 'X', '-', 'S', 'T', 'A', 'T', 'E'};
  std::string table = "fresh";
};
State g_state[kModules];

std::string Bytes(const State& s) {
  std::string out(s.head, sizeof s.head);
  const uint32_t n = static_cast<uint32_t>(s.table.size());
  for (int i = 0; i < 4; ++i) out += static_cast<char>(n >> (8 * i));
  return out + s.table;
}

int32_t SaveState(int k) {
  const int32_t n = kNumbers[k];
  if (Fmgs00SaveLoad(SL_OPEN_WRITE, n, nullptr, 0) != 0) return 0;
  State& s = g_state[k];
  Fmgs00SaveLoad(SL_WRITE, n, s.head, sizeof s.head);
  void* block = s.table.data();
  int32_t count = static_cast<int32_t>(s.table.size());
  Fmgs00SaveLoadTab(SL_WRITE, n, &block, &count);
  Fmgs00SaveLoad(SL_CLOSE_WRITE, n, nullptr, 0);
  return 0;
}

// Read into a copy, taken only when the whole file is good.
int32_t RestoreState(int k) {
  const int32_t n = kNumbers[k];
  if (Fmgs00SaveLoad(SL_OPEN_READ, n, nullptr, 0) != 0) return 0;
  State staged;
  int32_t size = 0;
  Fmgs00SaveLoad(SL_SIZE, n, &size, sizeof size);
  int32_t r = Fmgs00SaveLoad(SL_READ, n, staged.head, sizeof staged.head);
  void* block = nullptr;
  int32_t count = 0;
  if (r == 0) r = Fmgs00SaveLoadTab(SL_READ, n, &block, &count);
  Fmgs00SaveLoad(SL_CLOSE_READ, n, nullptr, 0);
  if (r == 0 && size != static_cast<int32_t>(sizeof staged.head) + 4 + count) {
    Fmgs00NewsSend(n, ERR_STATE_FILE, "State file refused: %d bytes after the last item.\n",
                   static_cast<int>(size - (static_cast<int32_t>(sizeof staged.head) + 4 + count)));
    r = ERR_STATE_FILE;
  }
  if (r == 0) {
    staged.table.assign(static_cast<const char*>(block), static_cast<size_t>(count));
    g_state[k] = staged;
  }
  std::free(block);
  return 0;  // a refusal keeps the state, and says so on the board
}

template <int K>
int32_t Init(int32_t code, HostRecord*) {
  if (code == INIT_SAVE) return SaveState(K);
  if (code == INIT_RESTORE) return RestoreState(K);
  return 0;
}
int32_t Exec(int32_t) { return 0; }
int32_t Test(int32_t, void*, void*) { return 0; }

// Whether the bytes are a file the modules' reader takes whole.
bool Good(const std::string& b) {
  if (b.size() < 12) return false;
  const uint32_t n = static_cast<uint32_t>(static_cast<uint8_t>(b[8])) |
                     static_cast<uint32_t>(static_cast<uint8_t>(b[9])) << 8 |
                     static_cast<uint32_t>(static_cast<uint8_t>(b[10])) << 16 |
                     static_cast<uint32_t>(static_cast<uint8_t>(b[11])) << 24;
  return n <= 0x7FFFFFFF && b.size() == 12 + static_cast<size_t>(n);
}

struct Run {
  std::string root = pxfuzz::ScratchFile("root");
  std::string memo = root + "/MEMO";
  HostRecord record{};
  std::unique_ptr<fmgshost::Host> host;
};

Run& TheRun() {
  static Run* r = [] {
    auto* p = new Run;
    std::filesystem::create_directories(p->root);
    PXFUZZ_CHECK(::chdir(p->root.c_str()) == 0);  // the events board goes there
    fmgshost::SimOptions o;
    std::string error;
    PXFUZZ_CHECK(fmgshost::FillHostRecord(p->record, o, p->root, &error));
    p->host = std::make_unique<fmgshost::Host>(p->record, std::fopen("/dev/null", "w"));
    p->host->Add(kNumbers[0], Init<0>, Exec, Test);
    p->host->Add(kNumbers[1], Init<1>, Exec, Test);
    p->host->Add(kNumbers[2], Init<2>, Exec, Test);
    // The start answers the sound library missing (no MCI folder here):
    // the events board is open, the modules started.
    p->host->Start();
    return p;
  }();
  return *r;
}

}  // namespace

// The input: a byte whose low three bits say which files are there, three
// bytes of their lengths, then their bytes one after the other (cut short
// where the input ends).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  Run& run = TheRun();
  std::filesystem::remove_all(run.memo);
  std::filesystem::create_directories(run.memo);
  std::string given[kModules];
  bool there[kModules] = {};
  size_t at = 4;
  int present = 0;
  bool allGood = true;
  for (int k = 0; k < kModules; ++k) {
    const size_t len = std::min<size_t>(data[1 + k], size - at);
    given[k].assign(reinterpret_cast<const char*>(data + at), len);
    at += len;
    there[k] = (data[0] >> k) & 1;
    if (there[k]) {
      PXFUZZ_CHECK(pxfuzz::Write(run.memo + "/" + kFiles[k], given[k]));
      ++present;
    }
    allGood = allGood && there[k] && Good(given[k]);
  }
  std::string before[kModules];
  for (int k = 0; k < kModules; ++k) before[k] = Bytes(g_state[k]);

  bool refused = true, fresh = true;
  const bool whole = run.host->Restore(run.memo, "MEMO", &refused, &fresh);
  PXFUZZ_CHECK(!refused);
  PXFUZZ_CHECK(fresh == (present == 0));
  PXFUZZ_CHECK(whole == (present == 0 || allGood));
  // The restore wrote nothing in the folder, whatever it took.
  for (int k = 0; k < kModules; ++k)
    PXFUZZ_CHECK(there[k] ? pxfuzz::Read(run.memo + "/" + kFiles[k]) == given[k]
                          : ::access((run.memo + "/" + kFiles[k]).c_str(), F_OK) != 0);
  // A refused file left its module's state as it was.
  for (int k = 0; k < kModules; ++k)
    if (!(there[k] && Good(given[k]))) PXFUZZ_CHECK(Bytes(g_state[k]) == before[k]);
  if (!whole) return 0;
  // The run's end: the lesson saved, each file the bytes it was restored
  // from (a first run: the states the modules had).
  PXFUZZ_CHECK(run.host->Save(run.memo, "MEMO"));
  for (int k = 0; k < kModules; ++k)
    PXFUZZ_CHECK(pxfuzz::Read(run.memo + "/" + kFiles[k]) == (present ? given[k] : before[k]));
  return 0;
}
