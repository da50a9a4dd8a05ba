/*
 * Drives FMGS modules through their life inside a test process, with file helpers and countable
 * fake modules beside it. Real libraries, linked functions and fakes all end in one list of entry
 * points, which is sorted by the host program's rank and walked for every Init code and every
 * cycle. A test registers modules, then calls Start, Bind, Cycle, Save or Restore, and End. The
 * host record is the one object passed to every Init, so folders and prefixes reach the modules
 * through it.
 */
#include "pxtest/test_host.h"

#include <dirent.h>
#include <errno.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "fmgs/module.h"
#include "fmgshost/order.h"
#include "px/clock.h"
#include "px/loader.h"

FMGS_RECORD_BOUNDS(pxtest::FakeRecord, lFirst, lLast)

namespace pxtest {

// ---- files ----

TempDir::TempDir() {
  // A TMPDIR that is set but empty counts as unset.
  const char* base = std::getenv("TMPDIR");
  std::string tmpl = std::string(base && *base ? base : "/tmp") + "/pxtest-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so it needs a writable, terminated buffer. If it
  // fails, path_ stays empty and the destructor removes nothing.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (::mkdtemp(buf.data())) path_ = buf.data();
}

// FTW_DEPTH visits a folder after its contents, as remove needs it empty. FTW_PHYS does not follow
// links, so a linked MCI.so loses its link and not the library behind it.
TempDir::~TempDir() {
  if (path_.empty()) return;
  ::nftw(
      path_.c_str(),
      [](const char* p, const struct stat*, int, struct FTW*) { return std::remove(p); }, 16,
      FTW_DEPTH | FTW_PHYS);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool CopyFolder(const std::string& from, const std::string& to) {
  ::mkdir(to.c_str(), 0755);
  DIR* d = ::opendir(from.c_str());
  if (!d) return false;
  bool ok = true;
  while (dirent* e = ::readdir(d)) {
    if (e->d_name[0] == '.') continue;
    std::ifstream in(from + "/" + e->d_name, std::ios::binary);
    std::ofstream out(to + "/" + e->d_name, std::ios::binary);
    out << in.rdbuf();
    ok = ok && static_cast<bool>(out);
  }
  ::closedir(d);
  return ok;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

const char* BuiltMciLibrary() { return PXTEST_MCI_LIBRARY; }

// ---- fake modules ----

namespace {

// `t` moved on by `ms` milliseconds, carrying into seconds, days, months and
// years as the calendar does. The calendar's answer for the last second and
// carry asked is kept: a 100 ms cycle asks the same one ten times running.
px::SystemTime AddMs(const px::SystemTime& t, uint32_t ms) {
  // 950 ms moved on by 100 gives 1050: a carry of 1 second and 50 ms left over.
  const uint32_t total = t.wMilliseconds + ms;
  struct Asked {
    uint16_t wYear, wMonth, wDay, wHour, wMinute, wSecond;
    uint32_t lCarry;
    bool operator==(const Asked&) const = default;
  };
  // The milliseconds stay out of the key, as only the whole-second carry changes the calendar
  // part.
  const Asked asked{t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, total / 1000u};
  thread_local Asked lastAsked{};
  thread_local px::SystemTime lastAnswer{};
  // Tells an unused cache from one whose stored question happens to be all zeros.
  thread_local bool kept = false;
  if (!kept || !(asked == lastAsked)) {
    std::tm tm{};
    tm.tm_year = t.wYear - 1900;
    tm.tm_mon = t.wMonth - 1;
    tm.tm_mday = t.wDay;
    tm.tm_hour = t.wHour;
    tm.tm_min = t.wMinute;
    tm.tm_sec = t.wSecond;
    // timegm and gmtime_r both work in UTC, so no local time shift enters. 31 December 23:59:59
    // with a carry of 1 becomes 1 January 00:00:00 of the next year.
    std::time_t secs = ::timegm(&tm) + static_cast<std::time_t>(total / 1000u);
    std::tm out{};
    ::gmtime_r(&secs, &out);
    px::SystemTime r{};
    r.wYear = static_cast<uint16_t>(out.tm_year + 1900);
    r.wMonth = static_cast<uint16_t>(out.tm_mon + 1);
    r.wDayOfWeek = static_cast<uint16_t>(out.tm_wday);
    r.wDay = static_cast<uint16_t>(out.tm_mday);
    r.wHour = static_cast<uint16_t>(out.tm_hour);
    r.wMinute = static_cast<uint16_t>(out.tm_min);
    r.wSecond = static_cast<uint16_t>(out.tm_sec);
    lastAsked = asked;
    lastAnswer = r;
    kept = true;
  }
  // A copy takes the milliseconds, leaving the kept answer good for the next call in the same
  // second.
  px::SystemTime r = lastAnswer;
  r.wMilliseconds = static_cast<uint16_t>(total % 1000u);
  return r;
}

// Entry points are plain function pointers with no object behind them, so each number gets its own
// static record and side. These outlive a TestHost: a later host in the same process finds the
// same record.
template <int32_t N>
struct Fake {
  static inline FakeRecord record{};
  static inline fmgs::ModuleSide side{N};

  static int32_t Init(int32_t code, HostRecord* host) {
    switch (code) {
      case INIT_START: {
        // Carried over the reset, so lStarts counts starts across hosts while lCycles begins again
        // at 0.
        int32_t starts = record.lStarts;
        record = FakeRecord{};
        record.lStarts = starts + 1;
        return side.Start(host, &record);
      }
      case INIT_SAVE:
      case INIT_RESTORE: {
        // One transfer routine for both directions: open with code - 1,
        // transfer with the code, close with code + 1.
        const int32_t t = code == INIT_SAVE ? SL_WRITE : SL_READ;
        if (int32_t r = Fmgs00SaveLoad(t - 1, N, nullptr, 0)) return r;
        int32_t r = Fmgs00SaveLoad(t, N, &record.lCycles, sizeof record.lCycles);
        // Closed even after a failed transfer; the result returned is the transfer's.
        Fmgs00SaveLoad(t + 1, N, nullptr, 0);
        return r;
      }
      default:
        return 0;
    }
  }
  static int32_t Exec(int32_t code) {
    if (side.Runs(code)) ++record.lCycles;
    return 0;
  }
  static int32_t Test(int32_t caller, void* first, void* last) {
    return side.Test(caller, first, last);
  }
};

struct FakeEntry {
  int32_t module;
  FakeRecord* record;
  FmgsInitFn init;
  FmgsExecFn exec;
  FmgsTestFn test;
};

template <int32_t N>
constexpr FakeEntry MakeFake() {
  return {N, &Fake<N>::record, &Fake<N>::Init, &Fake<N>::Exec, &Fake<N>::Test};
}

// Numbers without an entry here, such as 13 and 14, make AddFake return false and Fake return
// null.
const FakeEntry kFakes[] = {MakeFake<1>(), MakeFake<2>(),  MakeFake<3>(),  MakeFake<4>(),
                            MakeFake<5>(), MakeFake<6>(),  MakeFake<7>(),  MakeFake<8>(),
                            MakeFake<9>(), MakeFake<10>(), MakeFake<11>(), MakeFake<12>(),
                            MakeFake<15>()};

const FakeEntry* FindFake(int32_t module) {
  for (const FakeEntry& f : kFakes)
    if (f.module == module) return &f;
  return nullptr;
}

// Cuts text that is too long for the field and still terminates it.
void CopyField(char* field, size_t size, const std::string& text) {
  std::snprintf(field, size, "%s", text.c_str());
}

}  // namespace

// ---- host ----

TestHost::TestHost(const std::string& root) : TestHost(root, Options{}) {}

TestHost::TestHost(const std::string& root, const Options& options)
    : root_(root), options_(options) {
  fmgs::ResetHostRecord(record_);
  ::mkdir(root_.c_str(), 0755);
  char cwd[4096];
  // Taken before the chdir, so the destructor can go back.
  if (::getcwd(cwd, sizeof cwd)) oldCwd_ = cwd;
  if (::chdir(root_.c_str()) != 0) std::perror("chdir");
  CopyField(record_.szRootDir, sizeof record_.szRootDir, root_);
  record_.lErrFileMax = 200;
  if (options_.installMci) {
    ::mkdir((root_ + "/MCI").c_str(), 0755);
    // A link already there is accepted, so a root folder can be used by several hosts in turn.
    if (::symlink(BuiltMciLibrary(), (root_ + "/MCI/MCI.so").c_str()) != 0 && errno != EEXIST)
      std::perror("symlink");
  }
  if (!options_.debugOutput.empty())
    WriteFile(root_ + "/FMGS.INI", "[DEBUG]\noutput=" + options_.debugOutput + "\n");
}

// The order matters: End calls into the libraries, so they are unloaded after it, and it runs with
// root still the current folder. The clock source is taken away before the clock_ member it points
// to is destroyed.
TestHost::~TestHost() {
  if (started_ && !ended_) End();
  for (void* h : libraries_) px::FreeLibrary(h);
  if (!oldCwd_.empty() && ::chdir(oldCwd_.c_str()) != 0) std::perror("chdir");
  if (clock_) px::SetClockSource(nullptr);
}

bool TestHost::UseScriptedClock(double dtSeconds, bool advanceUtc) {
  // Written as a negated range so that NaN is refused too.
  if (started_ || !(dtSeconds >= 0.001 && dtSeconds <= 10.0)) return false;
  if (!clock_) clock_ = std::make_unique<px::ManualClock>();
  // Rounded, not cut: 0.02 s gives 20 ms even if the product falls just below it.
  clockStepMs_ = static_cast<uint32_t>(std::lround(dtSeconds * 1000.0));
  advanceUtc_ = advanceUtc;
  px::SetClockSource(clock_.get());
  return true;
}

// A number for which Block finds nothing in the record is still listed, and so still gets its Init
// and Exec calls.
void TestHost::Register(int32_t module, FmgsInitFn init, FmgsExecFn exec, FmgsTestFn test) {
  fmgs::BlockRef b = fmgs::Block(record_, module);
  if (b) {
    *b.cSuspend = 0;
    *b.lPresent = 1;
    *b.pfnInit = init;
    *b.pfnExec = exec;
    *b.pfnTest = test;
  }
  modules_.push_back(Entry{module, init, exec, test});
  cycleOrder_.clear();  // the entries moved: both orders are made again
  restoreOrder_.clear();
}

bool TestHost::AddLibrary(int32_t module, const std::string& path) {
  void* h = px::LoadLibrary(path);
  if (!h) return false;
  // Kept before the entries are looked up, so a library that lacks one is still freed by the
  // destructor.
  libraries_.push_back(h);
  const int32_t nn = module == fmgs::kModMcdu2 ? fmgs::kModMcdu : module;
  char name[32];
  std::snprintf(name, sizeof name, "Fmgs%02dInit", nn);
  void* init = px::GetProc(h, name);
  std::snprintf(name, sizeof name, "Fmgs%02dExec", nn);
  void* exec = px::GetProc(h, name);
  std::snprintf(name, sizeof name, "Fmgs%02dTest", nn);
  void* test = px::GetProc(h, name);
  if (!init || !exec || !test) return false;
  Register(module, reinterpret_cast<FmgsInitFn>(init), reinterpret_cast<FmgsExecFn>(exec),
           reinterpret_cast<FmgsTestFn>(test));
  return true;
}

void TestHost::AddFunctions(int32_t module, FmgsInitFn init, FmgsExecFn exec, FmgsTestFn test) {
  Register(module, init, exec, test);
}

bool TestHost::AddFake(int32_t module) {
  const FakeEntry* f = FindFake(module);
  if (!f) return false;
  Register(module, f->init, f->exec, f->test);
  return true;
}

FakeRecord* TestHost::Fake(int32_t module) {
  const FakeEntry* f = FindFake(module);
  return f ? f->record : nullptr;
}

const std::vector<const TestHost::Entry*>& TestHost::Ordered(bool restoreOrder) const {
  // The host program's order (MCDU2 right after MCDU: its library tells
  // itself apart by MCDU's Init); modules outside it in registration order.
  // Made again only when a module was added, not every cycle.
  std::vector<const Entry*>& out = restoreOrder ? restoreOrder_ : cycleOrder_;
  // Equal sizes mean the order is current, because Register empties both lists whenever modules_
  // grows.
  if (out.size() == modules_.size()) return out;  // adding a module clears both
  out.clear();
  for (const Entry& e : modules_) out.push_back(&e);
  std::stable_sort(out.begin(), out.end(), [restoreOrder](const Entry* a, const Entry* b) {
    return fmgshost::Rank(a->module, restoreOrder) < fmgshost::Rank(b->module, restoreOrder);
  });
  return out;
}

// A failing module does not stop the others. results_ keeps the latest code's answer for each
// module, so a later Init overwrites an earlier one.
int32_t TestHost::InitAll(int32_t code) {
  int32_t first = 0;
  for (const Entry* e : Ordered(code == INIT_RESTORE)) {
    int32_t r = e->init(code, &record_);
    results_[e->module] = r;
    if (r && !first) first = r;
  }
  return first;
}

// Everything is started even when the host's own Init fails; only the result is chosen by rank.
// With host 0, debug 5 and modules 7 the answer is 5. Setting started_ also closes
// UseScriptedClock and makes the destructor call End.
int32_t TestHost::Start() {
  fmgs::FillLayoutCheck(record_);
  started_ = true;
  ended_ = false;
  hostStart_ = Fmgs00Init(INIT_START, &record_);
  int32_t debug = Fmgs00Init(INIT_DEBUG, &record_);
  int32_t modules = InitAll(INIT_START);
  return hostStart_ ? hostStart_ : debug ? debug : modules;
}

int32_t TestHost::Bind() { return InitAll(INIT_BIND); }

void TestHost::Cycle(int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    if (clock_) {
      // Moved once, before the first Exec, so the host and all modules see the same scripted time
      // in a cycle.
      clock_->Advance(clockStepMs_);
      if (advanceUtc_) clock_->utc = AddMs(clock_->utc, clockStepMs_);
    }
    if (!timer_) {
      Fmgs00Exec(EXEC_CYCLE);
      for (const Entry* e : Ordered()) e->exec(EXEC_CYCLE);
      continue;
    }
    // The same calls, each between two reads of the steady clock (not the
    // scripted one, which the modules read).
    using Clock = std::chrono::steady_clock;
    Clock::time_point t0 = Clock::now();
    Fmgs00Exec(EXEC_CYCLE);
    Clock::time_point t1 = Clock::now();
    timer_->Spent(fmgs::kModFmgsrun, t1 - t0);
    for (const Entry* e : Ordered()) {
      // Each Exec is timed from the reading that ended the one before, so three modules need five
      // clock reads per cycle.
      t0 = t1;
      e->exec(EXEC_CYCLE);
      t1 = Clock::now();
      timer_->Spent(e->module, t1 - t0);
    }
    timer_->CycleDone();
  }
}

int32_t TestHost::Save(const std::string& dir, const std::string& prefix) {
  // Set before InitAll, since the modules are handed only the code and the record.
  CopyField(record_.szStateDir, sizeof record_.szStateDir, dir);
  CopyField(record_.szStatePrefix, sizeof record_.szStatePrefix, prefix);
  return InitAll(INIT_SAVE);
}

int32_t TestHost::Restore(const std::string& dir, const std::string& prefix) {
  CopyField(record_.szStateDir, sizeof record_.szStateDir, dir);
  CopyField(record_.szStatePrefix, sizeof record_.szStatePrefix, prefix);
  return InitAll(INIT_RESTORE);
}

// Modules end before the host's own part. The result covers the modules alone, and ended_ keeps
// the destructor from ending them again.
int32_t TestHost::End() {
  int32_t r = InitAll(INIT_END);
  Fmgs00Init(INIT_END, &record_);
  ended_ = true;
  return r;
}

int32_t TestHost::LastResult(int32_t module) const {
  auto it = results_.find(module);
  return it == results_.end() ? 0 : it->second;
}

}  // namespace pxtest
