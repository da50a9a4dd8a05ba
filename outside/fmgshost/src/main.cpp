// fmgshost: the simulator's host program. Reads the simulator INI file,
// loads the module libraries it lists, fills the host record and runs the
// module sequence: start, bind, (restore), cycles in real time or as fast as
// possible, save, end. Prints the events board of the run at the end.
//
//   fmgshost [--root DIR] [--ini FILE] [--edition A330|A320] [--cycles N]
//            [--period MS] [--fast] [--restore] [--no-save] [--keep-going] [--quiet]
//            [--dump-pages FILE]
// --dump-pages (A320): after the cycles, MCDU 1 writes every page it reaches
// into FILE through the text writers.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host.h"
#ifdef FMGS_EDITION_A320
#include "dumptext/dumptext.h"
#include "fmgs/modules.h"
#include "px/loader.h"
#include "records/mcdu.h"
#endif
#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "px/clock.h"
#include "px/path.h"
#include "px/profile.h"
#include "sim_ini.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
// Asked by the display hub while a prompt's box holds the cycle.
int32_t StopAsked() { return g_stop ? 1 : 0; }

#ifdef FMGS_EDITION_A320
constexpr const char* kEdition = "A320";
constexpr const char* kTwin = "fmgshost";
#else
constexpr const char* kEdition = "A330";
constexpr const char* kTwin = "fmgshost_a320";
#endif

struct Args {
  std::string root, ini, edition, dumpPages;
  int32_t cycles = -1, periodMs = -1;
  bool fast = false, restore = false, noSave = false, keepGoing = false, quiet = false;
};

void Usage() {
  std::fprintf(stderr,
               "usage: fmgshost [--root DIR] [--ini FILE] [--edition A330|A320] [--cycles N]\n"
               "                [--period MS] [--fast] [--restore] [--no-save] [--keep-going]"
               " [--quiet]\n                [--dump-pages FILE]\n");
}

bool ParseInt(const char* s, int32_t lo, int32_t hi, int32_t* out) {
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  if (errno || end == s || *end || v < lo || v > hi) return false;
  *out = static_cast<int32_t>(v);
  return true;
}

bool Parse(int argc, char** argv, Args* a) {
  for (int i = 1; i < argc; ++i) {
    std::string o = argv[i];
    auto value = [&](const char** v) {
      if (i + 1 >= argc) return false;
      *v = argv[++i];
      return true;
    };
    const char* v = nullptr;
    if (o == "--root" && value(&v)) a->root = v;
    else if (o == "--ini" && value(&v)) a->ini = v;
    else if (o == "--edition" && value(&v)) a->edition = v;
    else if (o == "--cycles" && value(&v)) {
      if (!ParseInt(v, 0, INT32_MAX, &a->cycles)) return false;
    } else if (o == "--period" && value(&v)) {
      if (!ParseInt(v, 1, 10000, &a->periodMs)) return false;
    } else if (o == "--fast") a->fast = true;
    else if (o == "--restore") a->restore = true;
    else if (o == "--no-save") a->noSave = true;
    else if (o == "--keep-going") a->keepGoing = true;
    else if (o == "--quiet") a->quiet = true;
    else if (o == "--dump-pages" && value(&v)) a->dumpPages = v;
    else return false;
  }
  return true;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string Absolute(const std::string& p) {
  char buf[PATH_MAX];
  if (::realpath(p.c_str(), buf)) return buf;
  return p;
}

// The other edition's program, started in place of this one.
int RunTwin(char** argv) {
  char self[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return 2;
  self[n] = 0;
  std::string dir(self);
  dir = dir.substr(0, dir.rfind('/') + 1);
  std::string twin = dir + kTwin;
  ::execv(twin.c_str(), argv);
  std::fprintf(stderr, "fmgshost: cannot start %s: %s\n", twin.c_str(), std::strerror(errno));
  return 2;
}

// A clock that advances by one period per cycle, for runs as fast as possible.
class SteppedClock : public px::ClockSource {
 public:
  SteppedClock() : tick_(px::TickMs()), start_(px::UtcNow()) {}
  uint32_t TickMs() override { return tick_; }
  px::SystemTime Utc() override {
    // Whole milliseconds since the start added to the start time of day.
    uint64_t ms = uint64_t{start_.wHour} * 3600000 + uint64_t{start_.wMinute} * 60000 +
                  uint64_t{start_.wSecond} * 1000 + start_.wMilliseconds + elapsed_;
    px::SystemTime t = start_;
    ms %= 86400000;
    t.wHour = static_cast<uint16_t>(ms / 3600000);
    t.wMinute = static_cast<uint16_t>(ms / 60000 % 60);
    t.wSecond = static_cast<uint16_t>(ms / 1000 % 60);
    t.wMilliseconds = static_cast<uint16_t>(ms % 1000);
    return t;
  }
  void Advance(uint32_t ms) {
    tick_ += ms;
    elapsed_ += ms;
  }

 private:
  uint32_t tick_;
  uint64_t elapsed_ = 0;
  px::SystemTime start_;
};

// The board is made anew at each start: all of it is this run's.
void PrintEvents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  std::ostringstream s;
  s << in.rdbuf();
  std::printf("---- events board (FMGS.EVT) ----\n%s", s.str().c_str());
}

// The display hub, once a window driver loaded it: whether the display its
// windows were on went away. The hub stays loaded to the end of the process.
struct Hub {
  int32_t (*lost)() = nullptr;
  void (*whenLost)(void (*)()) = nullptr;
  void (*whenToStop)(int32_t (*)()) = nullptr;
  const char* (*notOpened)() = nullptr;
};
bool FindHub(Hub* hub) {
  void* lib = ::dlopen("libpxhub.so", RTLD_NOW | RTLD_NOLOAD);
  if (!lib) return false;
  hub->lost = reinterpret_cast<int32_t (*)()>(::dlsym(lib, "PxHubDisplayLost"));
  hub->whenLost = reinterpret_cast<void (*)(void (*)())>(::dlsym(lib, "PxHubWhenDisplayLost"));
  hub->whenToStop = reinterpret_cast<void (*)(int32_t (*)())>(::dlsym(lib, "PxHubWhenToStop"));
  hub->notOpened = reinterpret_cast<const char* (*)()>(::dlsym(lib, "PxHubDisplayNotOpened"));
  ::dlclose(lib);
  return hub->lost != nullptr;
}

// The line of a display named that the windows could not be opened on, once
// the modules started ("" when none, or no window).
std::string DisplayNotOpened() {
  Hub hub;
  if (!FindHub(&hub) || !hub.notOpened || !hub.notOpened()) return "";
  return hub.notOpened();
}

constexpr const char* kDisplayGone =
    "fmgshost: the display went away (its windows with it): the run ends, as at Ctrl-C\n";

// The end of a run: the lesson saved, unless one asked for was not restored,
// or not whole (a module kept its state beside the others' restored).
struct Ending {
  fmgshost::Host* host = nullptr;
  std::string stateDir, prefix;
  bool save = true, unrestored = false, partial = false, quiet = false;
};
Ending g_ending;

bool SaveLesson(const Ending& e) {
  if (!e.save) return true;
  if (e.unrestored || e.partial) {
    const char* how = e.partial ? " whole" : "";
    std::printf("fmgshost: the lesson in %s was not restored%s: it is not saved over, the lesson"
                " there is kept\n", e.stateDir.c_str(), how);
    char line[128];
    std::snprintf(line, sizeof line, "State not saved: the lesson asked for was not restored%s, it is kept.\n",
                  how);
    e.host->Note(line);
    return true;
  }
  bool s = e.host->Save(e.stateDir, e.prefix);
  e.host->Note(s ? "State saved.\n" : "State saved with failures.\n");
  return s;
}

// Qt ends the program over a lost display from inside a cycle, before the
// run could end it: the lesson is saved from here and the program ends at
// once (the modules are in the middle of their cycle: they are not ended,
// and nothing of Qt's runs any more).
void EndOnLostDisplay() {
  if (!g_ending.host) return;
  std::printf("%s", kDisplayGone);
  g_ending.host->Note("Display lost: the run ends.\n");
  SaveLesson(g_ending);
  g_ending.host->Note("End.\n");
  if (!g_ending.quiet) PrintEvents("FMGS.EVT");
  std::printf("fmgshost: ended with failures\n");
  std::fflush(stdout);
  std::fflush(stderr);
  ::_exit(1);
}

}  // namespace

// MCDU 1's pages written into `path` by the text writers (A320 MCDU only).
void DumpPages(fmgshost::Host& host, HostRecord& record, const std::string& path) {
#ifdef FMGS_EDITION_A320
  using SetWritersFn = void (*)(McduDumpHeaderFn, McduDumpPageFn, McduDumpBodyFn);
  void* lib = host.Library(fmgs::kModMcdu);
  auto set = lib ? reinterpret_cast<SetWritersFn>(px::GetProc(lib, "Fmgs01SetDumpWriters")) : nullptr;
  auto* mcdu = static_cast<SMcdu*>(record.Mcdu.pRecord[0]);
  if (!set || !mcdu || !mcdu->DumpAllPages) {
    std::printf("fmgshost: no A320 MCDU to dump the pages of\n");
    return;
  }
  set(dumptext::WriteHeader, dumptext::WritePageHeader, dumptext::WritePageBody);
  mcdu->DumpAllPages(path.c_str());
  set(nullptr, nullptr, nullptr);
  std::printf("fmgshost: pages dumped into %s\n", path.c_str());
#else
  (void)host;
  (void)record;
  std::printf("fmgshost: --dump-pages %s ignored: the A320 MCDU dumps its pages\n", path.c_str());
#endif
}

int main(int argc, char** argv) {
  Args a;
  if (!Parse(argc, argv, &a)) {
    Usage();
    return 2;
  }
  std::string root = Absolute(a.root.empty() ? "." : a.root);
  std::string ini = a.ini.empty() ? px::NativePath(root + "/FMGS.INI") : a.ini;
  bool haveIni = std::ifstream(ini).good();
  if (!haveIni) std::fprintf(stdout, "fmgshost: %s not found, default settings\n", ini.c_str());

  // The edition: the command line, else the file, else this program's own.
  std::string edition = Upper(a.edition);
  if (edition.empty()) edition = Upper(px::profile::GetString(ini, "HOST", "edition", ""));
  if (edition.empty()) edition = kEdition;
  if (edition == "A340") edition = "A330";
  if (edition != "A330" && edition != "A320") {
    std::fprintf(stderr, "fmgshost: unknown edition %s (A330 or A320)\n", edition.c_str());
    return 2;
  }
  if (edition != kEdition) return RunTwin(argv);

  fmgshost::SimOptions o = fmgshost::ReadSimIni(ini, fmgshost::IsA320());
  if (!o.szError.empty()) {
    std::fprintf(stderr, "fmgshost: %s\n", o.szError.c_str());
    return 2;
  }
  int32_t cycles = a.cycles >= 0 ? a.cycles : o.lCycles;
  int32_t periodMs = a.periodMs > 0 ? a.periodMs : o.lPeriodMs;
  bool fast = a.fast || o.bFast;

  static HostRecord record;
  std::string error;
  if (!fmgshost::FillHostRecord(record, o, root, &error)) {
    std::fprintf(stderr, "fmgshost: %s\n", error.c_str());
    return 2;
  }
  // FMGS.EVT and FMGS.ERR are written in the current folder: the root.
  if (::chdir(root.c_str()) != 0) {
    std::fprintf(stderr, "fmgshost: cannot enter %s: %s\n", root.c_str(), std::strerror(errno));
    return 2;
  }
  // The database folders are named under the root or in full.
  std::vector<std::string> dbLines;
  fmgshost::FillDbIdent(record, &dbLines);
  std::printf("fmgshost: edition %s, root %s, %s\n", kEdition, root.c_str(),
              fast ? "as fast as possible" : "real time");

  SteppedClock stepped;
  if (fast) px::SetClockSource(&stepped);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // A write to a display (or a port) that went away fails with an error
  // rather than ending the program: its run still ends with its save.
  std::signal(SIGPIPE, SIG_IGN);

  bool ok = true;
  int rc = 0;
  {
    fmgshost::Host host(record, stdout);
    host.NoteAtStart(dbLines);
    for (const auto& lib : o.libraries) {
      int32_t n = fmgshost::ModuleByName(lib.name);
      if (n < 0) {
        std::printf("%-10s : not a module of the simulator, ignored\n", lib.name.c_str());
        continue;
      }
      if (host.Has(n)) {
        std::printf("%-10s : listed twice, the first library kept\n", lib.name.c_str());
        continue;
      }
      ok = host.Load(n, lib.path, root) && ok;
    }
    if (host.Count() == 0) {
      // Nothing would run: a file without [MODULES], empty or not the
      // simulator's, or libraries none of which were found.
      std::printf("fmgshost: no module loaded: %s names no module library that loads"
                  " (section [MODULES]); nothing run\n", ini.c_str());
      px::SetClockSource(nullptr);
      return 1;
    }
    bool started = host.Start();
    std::string names = host.Names();
    char line[256];
    std::snprintf(line, sizeof line, "Modules %s: %s.\n",
                  started ? "started" : "started with failures", names.c_str());
    host.Note(line);
    bool bound = host.Bind();
    host.Note(bound ? "Modules bound.\n" : "Binding failed.\n");
    ok = ok && started && bound;
    // Windows on a display named but dead (a crashed X server leaves its
    // socket, a name that leads nowhere) would run unseen: whatever the
    // number of cycles, nothing runs and nothing is saved over the lesson.
    std::string notOpened = DisplayNotOpened();
    if (size_t cut = notOpened.find(" not reachable"); cut != std::string::npos)
      notOpened.resize(cut + std::strlen(" not reachable"));
    if (!ok && !a.keepGoing) {
      std::printf("fmgshost: a load, start or bind failed: no cycles run\n");
      host.Note("No cycles run: a start or bind failed.\n");
    } else if (!notOpened.empty()) {
      std::printf("fmgshost: the display cannot be opened (%s): %s would show"
                  " nothing; nothing run, nothing saved (without a display the trainer runs its"
                  " settings' cycles offscreen)\n",
                  notOpened.c_str(), cycles == 0 ? "a run until stopped" : "its windows");
      host.Note("No cycles run: the display cannot be opened.\n");
      ok = false;
    } else {
      std::string stateDir(record.szStateDir, ::strnlen(record.szStateDir, sizeof record.szStateDir));
      std::string prefix(record.szStatePrefix,
                         ::strnlen(record.szStatePrefix, sizeof record.szStatePrefix));
      // A lesson asked for and not restored, or not whole, is never saved
      // over: the run goes on, and its end says that nothing was saved.
      bool unrestored = false, partial = false;
      if (a.restore) {
        bool r = false, fresh = false;
        // Stopped before the restore began: the lesson is not read either.
        if (!g_stop) r = host.Restore(stateDir, prefix, &unrestored, &fresh);
        else unrestored = true;
        if (fresh) {
          // A folder without a lesson yet: the run is the lesson's first.
          std::printf("fmgshost: no lesson in %s yet: starting fresh\n", stateDir.c_str());
          host.Note("No lesson in the state folder yet: starting fresh.\n");
        } else if (!unrestored) {
          host.Note(r ? "State restored.\n" : "State restored with failures.\n");
        } else {
          host.Note("State not restored.\n");
        }
        partial = !unrestored && !r;
        ok = ok && r;
      }
      g_ending = Ending{&host, stateDir, prefix, !a.noSave, unrestored, partial, a.quiet};
      // A lost display ends the run as Ctrl-C does; should Qt end the
      // program first, the hub calls EndOnLostDisplay.
      Hub hub;
      bool displayLost = false;
      auto watchHub = [&] {
        if (!hub.lost && FindHub(&hub)) {
          if (hub.whenLost) hub.whenLost(EndOnLostDisplay);
          if (hub.whenToStop) hub.whenToStop(StopAsked);
        }
        displayLost = hub.lost && hub.lost() != 0;
      };
      watchHub();
      // A lesson asked for and not restored whole is not flown: what the
      // trainee would fly is neither the lesson nor a fresh start, and it
      // could not be saved. The windows (a box, until it is closed) and the
      // terminal say why and how to start fresh; the run ends.
      const bool failedRestore = a.restore && (unrestored || partial) && !g_stop;
      if (failedRestore) {
        const std::string why =
            std::string("The lesson in ") + stateDir +
            (unrestored ? " could not be read (the events board says why)"
                        : " was not restored whole (the events board names the file refused)") +
            ": the trainer does not run it and keeps it as it is. Start again with --restore once"
            " that is dealt with, or start fresh without --restore (its end saves a new lesson over"
            " this one).";
        std::printf("fmgshost: %s\n", why.c_str());
        Fmgs00Prompt(fmgs::kModFmgsrun, why.c_str(), "FMGS Pilotrix");
        watchHub();
      }
      int32_t done = 0;
      auto next = std::chrono::steady_clock::now();
      while (!failedRestore && !g_stop && !displayLost && (cycles == 0 || done < cycles)) {
        host.Cycle();
        ++done;
        watchHub();
        if (displayLost) break;
        if (fast) {
          stepped.Advance(static_cast<uint32_t>(periodMs));
        } else {
          // Real time: one cycle per period; a late cycle does not make the
          // next ones run back to back.
          auto period = std::chrono::milliseconds(periodMs);
          next += period;
          auto now = std::chrono::steady_clock::now();
          if (next + period < now) next = now;
          std::this_thread::sleep_until(next);
        }
      }
      if (hub.whenLost) hub.whenLost(nullptr);
      if (hub.whenToStop) hub.whenToStop(nullptr);
      if (displayLost) {
        std::printf("%s", kDisplayGone);
        host.Note("Display lost: the run ends.\n");
        ok = false;
      }
      std::snprintf(line, sizeof line, "%d cycles run.\n", static_cast<int>(done));
      host.Note(line);
      std::printf("fmgshost: %d cycles run\n", static_cast<int>(done));
      if (!a.dumpPages.empty()) DumpPages(host, record, a.dumpPages);
      ok = SaveLesson(g_ending) && ok;
      g_ending = Ending{};
    }
    host.Note("End.\n");
    ok = host.End() && ok;
  }
  px::SetClockSource(nullptr);
  if (!a.quiet) PrintEvents("FMGS.EVT");
  if (!ok) rc = 1;
  std::printf("fmgshost: %s\n", ok ? "ended cleanly" : "ended with failures");
  return rc;
}
