// In-process host for tests: builds a host record of the edition it is built
// for (pxtesthost or pxtesthost_a320), registers modules and runs the module
// sequence: Fmgs00Init 1001 and 3000, every 1001 (MCDU before MCDU2), every
// 1005, cycles, save and restore into a chosen folder and prefix, end.
// It links the same FMGSRUN shared library as the modules it loads.
#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fmgs/fmgsrun.h"
#include "fmgs/shared_record.h"

namespace px {
class ManualClock;
}

namespace pxtest {

// A fresh folder under the system's temporary folder, removed with its
// contents at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

// The whole file, or "" when it cannot be read.
std::string ReadFile(const std::string& path);
bool WriteFile(const std::string& path, std::string_view bytes);
// The files of folder `from` (not its subfolders, not its dot files) copied
// into folder `to`, made when missing. False when `from` cannot be read or
// a copy is not written whole.
bool CopyFolder(const std::string& from, const std::string& to);
bool FileExists(const std::string& path);

// The stand-in sound library of the build (MCI.so).
const char* BuiltMciLibrary();

// Record of a fake module: it counts its Inits and its working cycles and
// saves and restores lCycles in its state file.
struct FakeRecord {
  SharedRecordHeader Header;
  int32_t lFirst;
  int32_t lStarts;
  int32_t lCycles;
  int32_t lLast;
};

class TestHost {
 public:
  struct Options {
    bool installMci = true;  // link the built MCI.so into root/MCI/ before the start
    std::string debugOutput;  // when not empty, written as [DEBUG] output= of root/FMGS.INI
  };

  // `root` becomes the installation root (szRootDir) and the current folder
  // for the host's life, so FMGS.EVT and FMGS.ERR are written there.
  explicit TestHost(const std::string& root);
  TestHost(const std::string& root, const Options& options);
  ~TestHost();
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;

  HostRecord& Record() { return record_; }

  // Scripts the time the host services measure: installs a manual clock
  // source for the process, which every Cycle() advances by `dtSeconds`
  // (whole milliseconds) before the cycle, so each cycle's dDt is that time
  // (clamped and scaled by the time factor as usual), whatever the real
  // time. UTC stays fixed, unless `advanceUtc`: then UTC moves on by the
  // same step (across midnight into the next day), so lSecOfDay follows
  // the cycles. Call before Start(); the system clock is back when the host
  // is destroyed. False (and no change) once started or for a step outside
  // 0.001 to 10 s.
  bool UseScriptedClock(double dtSeconds, bool advanceUtc = false);
  // The scripted clock, or null without one.
  px::ManualClock* ScriptedClock() { return clock_.get(); }
  const std::string& Root() const { return root_; }

  // Registers a module library: its FmgsNNInit, Exec and Test (NN the
  // module's number; MCDU2 is a second copy of the MCDU library and uses
  // Fmgs01). False when the library or an entry is missing.
  bool AddLibrary(int32_t module, const std::string& path);
  // Registers entry points linked into the test.
  void AddFunctions(int32_t module, FmgsInitFn init, FmgsExecFn exec, FmgsTestFn test);
  // Registers a fake module (1 to 12 or 15) with a static FakeRecord.
  bool AddFake(int32_t module);
  static FakeRecord* Fake(int32_t module);

  // Fmgs00Init 1001 and 3000, then 1001 to every module. The result is the
  // first non-zero one (the host's own included); each is kept.
  int32_t Start();
  // 1005 to every module; the first non-zero result.
  int32_t Bind();
  // Fmgs00Exec 1002, then every module's Exec 1002, `count` times.
  void Cycle(int32_t count = 1);

  // The time each Exec of a cycle takes, told to a timer while one is set
  // (the benchmarks' per-module cost); without one, Cycle() reads no clock.
  class CycleTimer {
   public:
    virtual ~CycleTimer() = default;
    // One Exec: `module` 0 for the host's own Fmgs00Exec.
    virtual void Spent(int32_t module, std::chrono::nanoseconds time) = 0;
    // After the cycle's last Exec.
    virtual void CycleDone() = 0;
  };
  void SetCycleTimer(CycleTimer* timer) { timer_ = timer; }
  // Sets the state folder and prefix, then 1003 (save) or 1004 (restore) to
  // every module; the first non-zero result.
  int32_t Save(const std::string& dir, const std::string& prefix);
  int32_t Restore(const std::string& dir, const std::string& prefix);
  // 1000 to every module, then Fmgs00Init 1000.
  int32_t End();

  // Result of the last Init sent to a module (0 is also what an unsent one gives).
  int32_t LastResult(int32_t module) const;
  int32_t HostStartResult() const { return hostStart_; }

  std::string Events() const { return ReadFile(root_ + "/FMGS.EVT"); }
  std::string Errors() const { return ReadFile(root_ + "/FMGS.ERR"); }

 private:
  struct Entry {
    int32_t module;
    FmgsInitFn init;
    FmgsExecFn exec;
    FmgsTestFn test;
  };
  void Register(int32_t module, FmgsInitFn init, FmgsExecFn exec, FmgsTestFn test);
  int32_t InitAll(int32_t code);
  const std::vector<const Entry*>& Ordered(bool restoreOrder = false) const;

  HostRecord record_;
  std::string root_;
  std::string oldCwd_;
  Options options_;
  std::vector<Entry> modules_;
  // The cycle and restore orders of modules_, made at the first use after a module was added.
  mutable std::vector<const Entry*> cycleOrder_, restoreOrder_;
  std::vector<void*> libraries_;
  std::map<int32_t, int32_t> results_;
  int32_t hostStart_ = 0;
  bool started_ = false;
  bool ended_ = false;
  std::unique_ptr<px::ManualClock> clock_;
  uint32_t clockStepMs_ = 0;
  bool advanceUtc_ = false;
  CycleTimer* timer_ = nullptr;
};

}  // namespace pxtest
