// The closed-loop flight (A330/A340) over a world-size navigation database:
// the listing generator's world spread at 200 000 and 1 000 000 records,
// and its dense region at 1 000 000 records (about 2 600 waypoints in a
// 320 NM box around the flight), the sample's rows among them, converted by
// Navconv into a database folder, and the whole flight of closedloop_bench
// flown over it with both
// NDs at 320 NM, the captain's in ARC, the first officer's in ROSE NAV, their
// map options (WPT, VOR.D, NDB, ARPT, MORA) changed every two simulated
// minutes, the two sides on different ones. The same flight over the sample
// database first, for comparison. Printed per database: the mean and worst
// run time of a host cycle (the preflight's keys included), each cycle
// timed by its fastest of three flights, and the times real time (simulated
// time over the cycles' run time).
//
// The converted folders are kept in the build folder (world-navdb/), each
// with a stamp of the listing it came from; a folder whose stamp matches the
// listing generated now is used as it stands (generating the listing is
// most of the time this program takes: about 20 s at 1 000 000 records).
// Last, "windowed": the same flight in the windowed trainer over the dense
// region of 1 000 000 records, as a trainee runs it (see Windowed below), on
// a display (DISPLAY's, else an Xvfb of its own when installed, else
// offscreen, as the line says), its low cycles paced at the host's period:
// "windowed host cycle: median M ms, p99 P ms", the host thread's CPU time
// a cycle.
//   world_bench [RECORDS[r] ... | windowed]   (default 200000 1000000 1000000r windowed; r: the dense region)
//   world_bench lesson DIR [FEET]   saves the lesson bench/trainer-cycle.sh restores in the trainer
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "closedloop/flight_rig.h"
#include "module_cost.h"
#include "navconv/convert.h"
#include "navconv/listing.h"
#include "navlisting/navlisting.h"
#include "tabulon/bdd.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kSeed = 1;
constexpr double kDt = 0.1;
constexpr int kMaxCycles = 90 * 60 * 10;
constexpr int32_t kRange = 320;
constexpr int32_t kModeRoseNav = 2, kModeArc = 3;  // FCU ModeND
// FCU lAffND: ARPT 1, NDB 2, VOR.D 3, WPT 4, MORA 5; the order they are shown in.
constexpr int32_t kOptions[] = {4, 3, 2, 1, 5};
constexpr int kOptionCount = static_cast<int>(sizeof kOptions / sizeof kOptions[0]);
constexpr int kOptionCycles = 2 * 60 * 10;  // two simulated minutes

double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

bool WriteText(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (f) ok = std::fclose(f) == 0 && ok;
  return ok;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The database folder of `records` world records, converted now or kept
// from an earlier run of the same listing: "" when it cannot be made.
std::string WorldDatabase(int32_t records, bool dense) {
  const std::string name = std::to_string(records) + (dense ? "-regional" : "");
  const std::string folder = std::string(PX_WORLD_CACHE) + "/" + name;
  const std::string stampFile = folder + ".stamp";
  const auto t0 = Clock::now();
  const std::string listing =
      navlisting::Generate(kSeed, records, dense ? navlisting::Spread::kDense : navlisting::Spread::kWorld).listing;
  const std::string stamp = std::to_string(listing.size()) + " " +
                            std::to_string(std::hash<std::string>{}(listing)) + "\n";
  if (fs::is_directory(folder) && ReadText(stampFile) == stamp) return folder;
  const char* kind = dense ? " (regional)" : "";
  std::printf("world %d records%s: generated in %.1f s, converting\n", records, kind, Since(t0));
  std::fflush(stdout);
  std::error_code ec;
  fs::remove(stampFile, ec);
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  const std::string path = folder + "/listing.txt";
  if (!WriteText(path, listing)) {
    std::fprintf(stderr, "world_bench: cannot write %s\n", path.c_str());
    return "";
  }
  const auto t1 = Clock::now();
  navconv::SectionTable table;
  int32_t r = navconv::SplitListing(table, path, folder, false);
  if (r == 0) r = navconv::Converter(table).ConvertDataBase(folder, false, navconv::AllSwitches(), 1);
  table.DeleteAll(folder);
  for (int i = 0; i < navconv::kTemplateCount; ++i) BDD_DeleteRelation(navconv::SchemaTemplate(i).name);
  fs::remove(path, ec);
  if (r != 0) {
    std::fprintf(stderr, "world_bench: the conversion of %d records answered %d\n", records, r);
    return "";
  }
  if (!WriteText(stampFile, stamp)) return "";
  std::printf("world %d records%s: converted in %.1f s\n", records, kind, Since(t1));
  return folder;
}

constexpr int kFlights = 3;

// Both NDs at 320 NM with the map options of step `k`, given to ND as the
// every-control event of this cycle: false when the pilot's own event has it.
bool SetNds(closedloop::FlightRig& rig, int k) {
  SFcu& fcu = rig.Fcu();
  if (fcu.lLastEvent != 0) return false;
  fcu.ModeND[0] = kModeArc;
  fcu.ModeND[1] = kModeRoseNav;
  fcu.RangeND[0] = fcu.RangeND[1] = kRange;
  fcu.lAffND[0] = kOptions[k % kOptionCount];
  fcu.lAffND[1] = kOptions[(k + 2) % kOptionCount];
  fcu.lLastEvent = FCU_EVT_ND_ALL;
  return true;
}

// Each host cycle's run time (seconds, in cycle order), from the host's
// timing of every module's cycle.
class CycleTimes : public pxtest::TestHost::CycleTimer {
 public:
  void Spent(int32_t, std::chrono::nanoseconds time) override { cycle_ += time; }
  void CycleDone() override {
    each.push_back(std::chrono::duration<float>(cycle_).count());
    cycle_ = {};
  }
  std::vector<float> each;

 private:
  std::chrono::nanoseconds cycle_{};
};

// The flight of closedloop_bench over `folder` (the sample database when
// empty): each host cycle's run time, empty when the flight did not start,
// the preflight failed or the flight did not end.
std::vector<float> Fly(const std::string& folder) {
  CycleTimes times;  // outlives the rig that calls it
  closedloop::FlightRig rig(nullptr, false, folder);
  if (rig.Ready() != 0) return {};
  rig.Host().SetCycleTimer(&times);
  closedloop::Pilot pilot;
  pilot.descend = pilot.approach = true;
  int step = 0;
  if (SetNds(rig, step)) {
    rig.Cycle();
    rig.Fcu().lLastEvent = 0;
  }
  if (!pilot.Preflight(rig).empty() || !pilot.HoldAtXwa03(rig).empty()) return {};
  pilot.LineUp(rig);
  bool touchedDown = false;
  size_t next = times.each.size() + kOptionCycles;
  for (int n = 0; n < kMaxCycles && !(touchedDown && rig.Steerer().lPhase == PHASE_DONE); ++n) {
    const int32_t state = rig.ModelAv().lAcState;
    pilot.Act(rig);
    const bool set = times.each.size() >= next && SetNds(rig, step + 1);
    if (set) {
      ++step;
      next += kOptionCycles;
    }
    rig.Cycle();
    if (set) rig.Fcu().lLastEvent = 0;
    pilot.CountHold(rig);
    touchedDown = touchedDown || (state == MODELAV_STATE_AIRBORNE && rig.ModelAv().lAcState < state);
  }
  if (!touchedDown || rig.Steerer().lPhase != PHASE_DONE) return {};
  return times.each;
}

// kFlights flights over `folder`, each cycle timed by its fastest of them
// (the flights are the same cycle for cycle; a cycle another program's
// work on the machine delayed in one flight is not the flight's cost):
// one line of the mean and worst cycle and the times real time.
bool Report(const std::string& what, const std::string& folder) {
  std::vector<float> best;
  for (int f = 0; f < kFlights; ++f) {
    const std::vector<float> t = Fly(folder);
    if (t.empty() || (f > 0 && t.size() != best.size())) {
      std::printf("%s: the flight did not start, did not end or changed\n", what.c_str());
      return false;
    }
    if (f == 0) best = t;
    for (size_t i = 0; i < t.size(); ++i) best[i] = std::min(best[i], t[i]);
  }
  double total = 0, worst = 0;
  for (float s : best) {
    total += s;
    worst = std::max(worst, static_cast<double>(s));
  }
  const double simulated = static_cast<double>(best.size()) * kDt;
  std::printf("%s: mean cycle %.3f ms, worst cycle %.2f ms, %.0fx real time\n", what.c_str(),
              total / static_cast<double>(best.size()) * 1e3, worst * 1e3, total > 0 ? simulated / total : 0.0);
  std::fflush(stdout);
  return true;
}

// ---- the windowed trainer ----

double ThreadCpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The first program of `names` found on PATH, "" when none is.
std::string OnPath(std::initializer_list<const char*> names) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (const char* name : names) {
    size_t from = 0;
    while (from <= dirs.size()) {
      const size_t to = std::min(dirs.find(':', from), dirs.size());
      const std::string file = dirs.substr(from, to - from) + "/" + name;
      if (!dirs.substr(from, to - from).empty() && ::access(file.c_str(), X_OK) == 0) return file;
      from = to + 1;
    }
  }
  return "";
}

// The display the windowed trainer runs on: the one DISPLAY names, else a
// virtual X server of our own (Xvfb, when installed) with a window manager
// when one is installed, else none (offscreen). The server and the manager
// are this program's children, ended when it is done with them.
class Display {
 public:
  Display() {
    const char* shown = std::getenv("DISPLAY");
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) {
      what_ = std::string("platform ") + platform;
      return;
    }
    if (shown && *shown) {
      what_ = std::string("display ") + shown;
      return;
    }
    const std::string xvfb = OnPath({"Xvfb"});
    if (xvfb.empty()) {
      what_ = "offscreen (no display, no Xvfb)";
      return;
    }
    int fds[2];
    if (::pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    server_ = Spawn({xvfb, "-displayfd", fd, "-screen", "0", "1920x1200x24", "-nolisten", "tcp"}, fds[0]);
    ::close(fds[1]);
    std::string number;
    char c;
    while (server_ > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) {
      what_ = "offscreen (Xvfb did not start)";
      Stop();
      return;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    what_ = "Xvfb :" + number + " 1920x1200";
    const std::string wm = OnPath({"twm", "openbox", "fluxbox", "icewm", "matchbox-window-manager"});
    if (!wm.empty()) {
      // twm would ask for each new window's place: where the program puts it.
      const std::string rc = std::string(PX_WORLD_CACHE) + "/twmrc";
      WriteText(rc, "RandomPlacement\nUsePPosition \"on\"\n");
      const bool twm = fs::path(wm).filename() == "twm";
      manager_ = twm ? Spawn({wm, "-f", rc}, -1) : Spawn({wm}, -1);
      what_ += ", " + fs::path(wm).filename().string();
      std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the manager takes the screen
    } else {
      what_ += ", no window manager";
    }
  }
  ~Display() { Stop(); }
  const std::string& What() const { return what_; }

 private:
  static pid_t Spawn(const std::vector<std::string>& args, int closeFd) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (closeFd >= 0) ::close(closeFd);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 1);
    ::dup2(null, 2);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  void Stop() {
    for (pid_t* p : {&manager_, &server_})
      if (*p > 0) {
        ::kill(*p, SIGTERM);
        ::waitpid(*p, nullptr, 0);
        *p = 0;
      }
  }
  std::string what_ = "offscreen";
  pid_t server_ = 0, manager_ = 0;
};

// One click on the FCU window's button `name`, then the cycle that takes it
// (each control one event a cycle): false when the button is missing.
bool Click(closedloop::FlightRig& rig, const char* name) {
  auto* fcu = static_cast<QWidget*>(rig.PanelWindow("FcuVWindow"));
  auto* b = fcu ? fcu->findChild<QPushButton*>(name) : nullptr;
  if (!b) return false;
  b->click();
  rig.Cycle();
  return true;
}

// The EFIS option shown on side `side` (1 or 2) made `name` ("WPT", "VOR.D",
// "NDB", "ARPT") with its button, unless it is shown already.
bool ShowOption(closedloop::FlightRig& rig, int side, int option) {
  static const char* const kNames[] = {"", "ARPT", "NDB", "VOR.D", "WPT"};
  if (rig.Fcu().lAffND[side - 1] == option) return true;
  return Click(rig, ("option" + std::to_string(side) + ":" + kNames[option]).c_str());
}

// The first cycle (the FCU's own EFIS event), then the EFIS panels worked
// with the FCU window's buttons: range 320 and ARC on both, the map options
// `option1` and `option2` shown; false unless both NDs then show ARC at 320.
bool ArcAt320(closedloop::FlightRig& rig, int32_t option1, int32_t option2) {
  rig.Cycle();
  bool ok = true;
  for (int side = 1; side <= 2 && ok; ++side) {
    const std::string s = std::to_string(side);
    for (int k = 0; k < 6 && ok && rig.Fcu().RangeND[side - 1] != kRange; ++k) ok = Click(rig, ("range" + s + "+").c_str());
    for (int k = 0; k < 5 && ok && rig.Fcu().ModeND[side - 1] != kModeArc; ++k)
      ok = Click(rig, ("mode" + s + (rig.Fcu().ModeND[side - 1] < kModeArc ? "+" : "-")).c_str());
  }
  ok = ok && ShowOption(rig, 1, option1) && ShowOption(rig, 2, option2);
  rig.Cycle();
  // What the NDs show, not only what the FCU holds.
  const bool arc = rig.NdFrame(0).lMapKind == NDK_ARC && rig.NdFrame(1).lMapKind == NDK_ARC;
  return ok && arc && rig.Fcu().RangeND[0] == kRange && rig.Fcu().RangeND[1] == kRange;
}

// The cycles the windowed flight paces at the host's period: those of the
// aircraft on the ground or below this height (the take-off and the climb
// out of the terminal area, the approach into the other and the landing),
// the rest of the flight run back to back and not counted.
constexpr double kPacedBelowFt = 3000.0;

// The sample's flight over `folder` in the windowed trainer as a trainee
// runs it: the MCDU, ND, FCU, lever and PFD windows open on `display`,
// both NDs set to ARC at 320 NM with the FCU window's EFIS buttons once the
// first cycle is run (the FCU's own first event then gone), and their map
// options changed with its buttons every two simulated minutes through WPT,
// VOR.D, NDB and ARPT, the two sides on different ones. The cycles below
// kPacedBelowFt run one a host period (0.1 s) as the trainer runs them, so
// that the ND windows' threads paint each new frame between two cycles
// and put it on the screen (on X the thread itself; offscreen the next
// cycle's pump draws it into its window). Each of those cycles' CPU time
// on the host's thread (what the trainer's cycle costs there: the
// modules, the window drivers, the events they pump, the ND and PFD
// images where Qt draws them; the images themselves are painted on
// threads of their own) and its wall time.
bool Windowed(const std::string& folder) {
  ::setenv("XDG_CONFIG_HOME", (std::string(PX_WORLD_CACHE) + "/windowed-config").c_str(), 1);
  const Display display;
  closedloop::FlightRig rig(nullptr, true, folder);
  if (rig.Ready() != 0) {
    std::printf("windowed host cycle: the trainer did not start\n");
    return false;
  }
  std::vector<double> cpu, wall;
  // The cycle from the host's own Exec (told first, once run: its time
  // added) to the last module's, for the cycles asked for.
  // Each counted cycle's Execs' wall time by group (as module_cost.h groups
  // them: a display driver's time is its module's), to say where the
  // slowest cycles go.
  static constexpr int kGroups = closedloop::ModuleCost::kWhole;  // the groups but the whole cycle
  static constexpr const char* const* kGroupNames = closedloop::ModuleCost::kNames;
  using Groups = std::array<double, kGroups>;
  std::vector<Groups> groups;
  struct Timed : pxtest::TestHost::CycleTimer {
    std::vector<double>* cpu;
    std::vector<double>* wall;
    std::vector<Groups>* groups;
    Groups now{};
    double c0 = 0, first = 0;
    Clock::time_point w0;
    bool open = false, counted = false;
    void Spent(int32_t module, std::chrono::nanoseconds time) override {
      now[closedloop::ModuleCost::GroupOf(module)] += std::chrono::duration<double>(time).count();
      if (open) return;
      open = true;
      c0 = ThreadCpu();
      w0 = Clock::now();
      first = std::chrono::duration<double>(time).count();
    }
    void CycleDone() override {
      open = false;
      const Groups spent = now;
      now = Groups{};
      if (!counted) return;
      cpu->push_back(ThreadCpu() - c0 + first);
      wall->push_back(std::chrono::duration<double>(Clock::now() - w0).count() + first);
      groups->push_back(spent);
    }
  } timed;
  timed.groups = &groups;
  timed.cpu = &cpu;
  timed.wall = &wall;
  static const int32_t kShown[] = {4, 3, 2, 1};  // WPT, VOR.D, NDB, ARPT
  int step = 0;
  if (!ArcAt320(rig, kShown[0], kShown[2])) {
    std::printf("windowed host cycle: the EFIS panels did not take the clicks\n");
    return false;
  }
  rig.Host().SetCycleTimer(&timed);
  closedloop::Pilot pilot;
  pilot.descend = pilot.approach = true;
  if (!pilot.Preflight(rig).empty() || !pilot.HoldAtXwa03(rig).empty()) {
    std::printf("windowed host cycle: the preflight failed\n");
    return false;
  }
  pilot.LineUp(rig);
  const int32_t framesAtLineUp = rig.NdFrames(0) + rig.NdFrames(1);
  bool touchedDown = false;
  int cycles = 0;
  size_t next = static_cast<size_t>(kOptionCycles);
  auto due = Clock::now();
  for (int n = 0; n < kMaxCycles && !(touchedDown && rig.Steerer().lPhase == PHASE_DONE); ++n, ++cycles) {
    const int32_t state = rig.ModelAv().lAcState;
    pilot.Act(rig);
    if (static_cast<size_t>(cycles) >= next && rig.Fcu().lLastEvent == 0) {
      ++step;
      next += kOptionCycles;
      ShowOption(rig, 1, kShown[step % 4]);
      ShowOption(rig, 2, kShown[(step + 2) % 4]);
    }
    const bool paced = rig.ModelAv().dRadioAlt < kPacedBelowFt;
    timed.counted = paced;
    if (paced) {
      // One cycle a period, as the host runs them.
      due += std::chrono::milliseconds(100);
      const auto now = Clock::now();
      if (due < now) due = now;
      std::this_thread::sleep_until(due);
    }
    rig.Cycle();
    if (!paced) due = Clock::now();
    pilot.CountHold(rig);
    touchedDown = touchedDown || (state == MODELAV_STATE_AIRBORNE && rig.ModelAv().lAcState < state);
  }
  rig.Host().SetCycleTimer(nullptr);
  const int32_t frames = rig.NdFrames(0) + rig.NdFrames(1) - framesAtLineUp;
  if (!touchedDown || rig.Steerer().lPhase != PHASE_DONE || cpu.empty()) {
    std::printf("windowed host cycle: the flight did not end\n");
    return false;
  }
  auto at = [](std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))] * 1e3;
  };
  const size_t over = static_cast<size_t>(std::count_if(cpu.begin(), cpu.end(), [](double c) { return c > 5e-3; }));
  std::printf("windowed host cycle: median %.2f ms, p99 %.2f ms (host thread's CPU a cycle over %zu cycles "
              "paced at 100 ms on the ground and below %.0f ft, %s, both NDs ARC 320 NM, %d ND frames handed over "
              "in %d cycles: max %.2f ms, %zu over 5 ms; wall median %.2f ms, p99 %.2f ms)\n",
              at(cpu, 0.5), at(cpu, 0.99), cpu.size(), kPacedBelowFt, display.What().c_str(),
              static_cast<int>(frames), cycles, at(cpu, 1.0), over, at(wall, 0.5), at(wall, 0.99));
  // Where the slowest 1 % of the cycles (CPU at or above the p99) go.
  const double p99 = at(cpu, 0.99) / 1e3;
  Groups slow{};
  int slowCycles = 0;
  for (size_t i = 0; i < cpu.size(); ++i) {
    if (cpu[i] < p99) continue;
    ++slowCycles;
    for (int g = 0; g < kGroups; ++g) slow[g] += groups[i][g];
  }
  std::printf("windowed host cycle, the slowest 1 %% (%d cycles), mean wall time by module:", slowCycles);
  for (int g = 0; g < kGroups; ++g)
    std::printf(" %s %.2f ms%s", kGroupNames[g], slowCycles ? slow[g] * 1e3 / slowCycles : 0.0, g + 1 < kGroups ? "," : "\n");
  std::fflush(stdout);
  return true;
}

// The lesson bench/trainer-cycle.sh restores in the trainer itself: the
// sample's flight over `folder` in the windowed trainer (on whatever
// platform Qt is given), both NDs set to ARC 320 NM by the FCU window's
// buttons, flown from the line-up until the aircraft climbs through
// `feet` of radio altitude, then saved into `lessonDir` under the host's
// default prefix (MEMO), as the trainer saves one.
bool SaveLesson(const std::string& folder, const std::string& lessonDir, double feet) {
  closedloop::FlightRig rig(nullptr, true, folder);
  if (rig.Ready() != 0 || !ArcAt320(rig, 4, 2)) {
    std::printf("lesson: the trainer did not start or the EFIS panels did not take the clicks\n");
    return false;
  }
  closedloop::Pilot pilot;
  if (!pilot.Preflight(rig).empty() || !pilot.HoldAtXwa03(rig).empty()) {
    std::printf("lesson: the preflight failed\n");
    return false;
  }
  pilot.LineUp(rig);
  for (int n = 0; n < kMaxCycles && !(rig.ModelAv().lAcState == MODELAV_STATE_AIRBORNE &&
                                      rig.ModelAv().dRadioAlt >= feet); ++n) {
    pilot.Act(rig);
    rig.Cycle();
    pilot.CountHold(rig);
  }
  fs::create_directories(lessonDir);
  if (rig.ModelAv().dRadioAlt < feet || rig.Host().Save(lessonDir, "MEMO") != 0) {
    std::printf("lesson: not saved\n");
    return false;
  }
  std::printf("lesson: saved in %s at %.0f ft radio altitude, database %s\n", lessonDir.c_str(),
              rig.ModelAv().dRadioAlt, folder.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // world_bench lesson DIR [FEET]: the trainer's lesson over the dense region.
  if (argc >= 3 && std::string(argv[1]) == "lesson") {
    const std::string folder = WorldDatabase(1000000, true);
    return !folder.empty() && SaveLesson(folder, argv[2], argc > 3 ? std::atof(argv[3]) : 1500.0) ? 0 : 1;
  }
  std::vector<std::string> sizes = {"200000", "1000000", "1000000r", "windowed"};
  if (argc > 1) sizes.assign(argv + 1, argv + argc);
  const bool windowedAlone = sizes.size() == 1 && sizes[0] == "windowed";
  int rc = windowedAlone || Report("sample database", "") ? 0 : 1;
  for (const std::string& size : sizes) {
    if (size == "windowed") {
      const std::string folder = WorldDatabase(1000000, true);
      if (folder.empty() || !Windowed(folder)) rc = 1;
      continue;
    }
    const int32_t records = static_cast<int32_t>(std::atoi(size.c_str()));
    const bool dense = !size.empty() && size.back() == 'r';
    const std::string folder = WorldDatabase(records, dense);
    const std::string what = "world " + std::to_string(records) + " records" + (dense ? " (regional)" : "");
    if (folder.empty() || !Report(what, folder)) rc = 1;
  }
  return rc;
}
