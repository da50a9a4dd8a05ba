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
// region of 1 000 000 records, as a trainee runs it (see Windowed below):
// "windowed host cycle: median M ms, p99 P ms", the host thread's CPU time
// a cycle.
//   world_bench [RECORDS[r] ... | windowed]   (default 200000 1000000 1000000r windowed; r: the dense region)
#include <time.h>

#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "closedloop/flight_rig.h"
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

// The sample's flight over `folder` in the windowed trainer as a trainee
// runs it: the MCDU, ND, FCU, lever and PFD windows open (offscreen without
// a display), both NDs set to 320 NM from the FCU window's EFIS panels (the
// captain's in ARC, the first officer's in ROSE NAV) and their map options
// changed with its buttons every two simulated minutes through WPT, VOR.D,
// NDB and ARPT, the two sides on different ones. Each host cycle's CPU time
// on the host's thread (what the trainer's cycle costs there: the modules,
// the window drivers, the events pumped; the ND and PFD windows paint on
// threads of their own) and its wall time, the preflight included.
bool Windowed(const std::string& folder) {
  closedloop::FlightRig rig(nullptr, true, folder);
  if (rig.Ready() != 0) {
    std::printf("windowed host cycle: the trainer did not start\n");
    return false;
  }
  std::vector<double> cpu, wall;
  // The cycle from the host's own Exec (told first, once run: its time
  // added) to the last module's.
  struct Timed : pxtest::TestHost::CycleTimer {
    std::vector<double>* cpu;
    std::vector<double>* wall;
    double c0 = 0, first = 0;
    Clock::time_point w0;
    bool open = false;
    void Spent(int32_t, std::chrono::nanoseconds time) override {
      if (open) return;
      open = true;
      c0 = ThreadCpu();
      w0 = Clock::now();
      first = std::chrono::duration<double>(time).count();
    }
    void CycleDone() override {
      open = false;
      cpu->push_back(ThreadCpu() - c0 + first);
      wall->push_back(std::chrono::duration<double>(Clock::now() - w0).count() + first);
    }
  } timed;
  timed.cpu = &cpu;
  timed.wall = &wall;
  // The EFIS panels: range 320 on both, ARC and ROSE NAV.
  bool ok = true;
  for (int side = 1; side <= 2 && ok; ++side) {
    const std::string s = std::to_string(side);
    for (int k = 0; k < 6 && ok && rig.Fcu().RangeND[side - 1] != kRange; ++k) ok = Click(rig, ("range" + s + "+").c_str());
    const int32_t mode = side == 1 ? kModeArc : kModeRoseNav;
    for (int k = 0; k < 5 && ok && rig.Fcu().ModeND[side - 1] != mode; ++k)
      ok = Click(rig, ("mode" + s + (rig.Fcu().ModeND[side - 1] < mode ? "+" : "-")).c_str());
  }
  static const int32_t kShown[] = {4, 3, 2, 1};  // WPT, VOR.D, NDB, ARPT
  int step = 0;
  ok = ok && ShowOption(rig, 1, kShown[0]) && ShowOption(rig, 2, kShown[2]);
  if (!ok || rig.Fcu().RangeND[0] != kRange || rig.Fcu().RangeND[1] != kRange) {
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
  bool touchedDown = false;
  size_t next = cpu.size() + kOptionCycles;
  for (int n = 0; n < kMaxCycles && !(touchedDown && rig.Steerer().lPhase == PHASE_DONE); ++n) {
    const int32_t state = rig.ModelAv().lAcState;
    pilot.Act(rig);
    if (cpu.size() >= next && rig.Fcu().lLastEvent == 0) {
      ++step;
      next += kOptionCycles;
      ShowOption(rig, 1, kShown[step % 4]);
      ShowOption(rig, 2, kShown[(step + 2) % 4]);
    }
    rig.Cycle();
    pilot.CountHold(rig);
    touchedDown = touchedDown || (state == MODELAV_STATE_AIRBORNE && rig.ModelAv().lAcState < state);
  }
  rig.Host().SetCycleTimer(nullptr);
  if (!touchedDown || rig.Steerer().lPhase != PHASE_DONE || cpu.empty()) {
    std::printf("windowed host cycle: the flight did not end\n");
    return false;
  }
  auto at = [](std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))] * 1e3;
  };
  const size_t over = static_cast<size_t>(std::count_if(cpu.begin(), cpu.end(), [](double c) { return c > 5e-3; }));
  std::printf("windowed host cycle: median %.2f ms, p99 %.2f ms (host thread's CPU a cycle over %zu cycles: "
              "max %.2f ms, %zu over 5 ms; wall median %.2f ms, p99 %.2f ms)\n",
              at(cpu, 0.5), at(cpu, 0.99), cpu.size(), at(cpu, 1.0), over, at(wall, 0.5), at(wall, 0.99));
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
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
