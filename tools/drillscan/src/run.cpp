// Drillscan's check run.
#include "drillscan/run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <type_traits>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "px/path.h"
#include "standins/radionav_state.h"

namespace drillscan {
namespace {

// A substitute that answers zero (nothing, for a function without a result).
template <typename R, typename... A>
R Zero(A...) {
  if constexpr (!std::is_void_v<R>) return R{};
}
template <typename R, typename... A>
void SetZero(R (*&slot)(A...)) {
  slot = &Zero<R, A...>;
}

const std::string kUnderscores(84, '_');
const std::string kHyphens(163, '-');

constexpr const char* kDatabaseFile = "MEMO15.BIN";
constexpr const char* kPlannerFile = "MEMO18.BIN";
constexpr const char* kRadioNavFile = "MEMO17.BIN";

std::string Cwd() {
  char b[PATH_MAX];
  return ::getcwd(b, sizeof b) ? b : ".";
}

// What stands under a state file's name in the current folder (any case):
// nothing, a file, or something else (a folder) that no restore can read.
enum class Entry { kMissing, kFile, kOther };
Entry Find(const char* name) {
  struct stat st;
  if (::stat(px::NativePath(name).c_str(), &st) != 0) return Entry::kMissing;
  return S_ISREG(st.st_mode) ? Entry::kFile : Entry::kOther;
}

// The PLANNER state of the A330/A340 edition: its files are at versions 4
// and 5, past the newest A320 one (3.206), which the A320 restore would
// otherwise read as its own.
bool OtherEdition() {
  if (Find(kPlannerFile) != Entry::kFile) return false;
  std::FILE* f = std::fopen(px::NativePath(kPlannerFile).c_str(), "rb");
  if (!f) return false;
  double v = 0.0;
  const bool got = std::fread(&v, 1, sizeof v, f) == sizeof v;
  std::fclose(f);
  return got && v >= 4.0 && v <= 5.0;
}

// The version line; a version no trainer wrote (not a number, or out of
// all reason) is not printed as a number.
std::string VersionLine(double v) {
  char line[96];
  if (std::isfinite(v) && v >= 0.0 && v < 1000.0)
    std::snprintf(line, sizeof line, "Lesson plan created with FMGS A320 version %.2f\r\n\r\n", v);
  else
    std::snprintf(line, sizeof line, "Lesson plan created with FMGS A320 version unknown\r\n\r\n");
  return line;
}

}  // namespace

void FillSubstituteCompute(SCompute& k) {
  k = SCompute{};
  SetZero(k.CalcBearing);
  SetZero(k.CalcDistance);
  SetZero(k.CalcWindFlightTime);
  SetZero(k.CalcCompFlightTime);
  SetZero(k.CalcPointAtBrgDist);
  SetZero(k.CalcBrgBrgXing);
  SetZero(k.CalcDecelDist);
  SetZero(k.CalcBrgDmeXing);
  SetZero(k.CalcNdLegGeom);
  SetZero(k.CalcAtmosphere);
  SetZero(k.GetKtPerMach);
  SetZero(k.CalcCrossoverAlt);
  SetZero(k.CalcTurnRadius);
  SetZero(k.CalcAngleDiff);
  SetZero(k.IsAngleInSector);
  SetZero(k.CalcBrgDistRec);
  SetZero(k.CalcTurnRate);
  SetZero(k.CalcWindDir);
  SetZero(k.CalcTasFromCas);
  SetZero(k.CalcMachFromTas);
  SetZero(k.CalcMagVar);
  SetZero(k.LookupLevelTabA);
  SetZero(k.LookupLevelTabB);
  k.Header.pFirst = &k.pReserved1;
  k.Header.pLast = &k.LookupLevelTabB;
}

void FillHostRecord(HostRecord& host, const std::string& startFolder, SCompute* compute) {
  std::memset(static_cast<void*>(&host), 0, sizeof host);
  const size_t n = std::min<size_t>(startFolder.size(), 128);
  std::memcpy(host.szRootDir, startFolder.data(), std::min(n, sizeof host.szRootDir - 1));
  std::snprintf(host.szStatePrefix, sizeof host.szStatePrefix, "MEMO");
  host.lOsKind = 8192;
  host.Compute.pRecord = compute;
}

RunResult CheckLessonPlans(const RunInput& in, RunUi& ui, PlanStates& states, CycleFields cycle) {
  RunResult res;
  res.cycle = std::move(cycle);
  if (!in.host) return res;
  ui.WaitCursor(true);
  std::vector<std::string> plans;
  res.plansFound = CountLessonPlans(true, in.lessonPlansFolder, plans);
  char line[256];
  std::snprintf(line, sizeof line, "%i lesson plan(s) found.\r\n\r\n", int(res.plansFound));
  res.display = line;
  if (res.plansFound == 0) ui.Message("No lesson plan found in this directory");
  const int32_t opened = OpenNavDatabase(in.databaseFolder);
  const bool dbOpen = opened == 0;
  if (!dbOpen)
    ui.Message(opened == 2 ? kHalfUpdatedText : opened == 3 ? kInUseText : "Error opening database");
  Fmgs00Init(INIT_START, in.host);
  const std::string startFolder = Cwd();
  ui.EnableMain(false);

  if (res.plansFound > 0 && dbOpen) {
    res.ran = true;
    ui.EnableCheck(false);
    res.cycle.lessonPlansPath = in.lessonPlansFolder;
    if (!ReadCycleDates(in.databaseFolder, res.cycle)) ui.Message("Can't find file : DB.ini");
    res.cycle.lessonPlansPath = in.lessonPlansFolder;
    ui.ShowCycle(res.cycle);
    ui.StartProgress(res.plansFound);
    ui.StopButtonText("Stop");
    ui.EnablePrint(false);

    ElementChecker checker(in.options);
    states.Bind(in.host, static_cast<SCompute*>(in.host->Compute.pRecord));
    int32_t checked = 0;
    for (size_t i = 0; i < plans.size(); ++i) {
      const std::string& plan = plans[i];
      checker.hasRows = false;
      checker.text.clear();
      std::snprintf(in.host->szStateDir, sizeof in.host->szStateDir, ".");
      const bool inPlan = ::chdir(plan.c_str()) == 0;
      checker.text = kUnderscores + "\r\n";
      const std::string checking = "Checking lesson plan : \r\n" + plan + " ";
      ui.Summary(checking);
      checker.text += checking + "\r\n";
      // The plan folder is the current one now: a plan path relative to
      // the start folder would no longer lead to it.
      checker.text += VersionLine(ReadPlanVersion(inPlan ? std::string(".") : plan));
      checker.text += kHyphens + "\r\n" +
                      "| Location\t| Element\t| Type\t| Ident\t| Icao\t| Check result\t|\r\n" +
                      kHyphens + "\r\n";
      // Each plan starts from empty states: a plan without a file is not
      // checked with the previous plan's items.
      states.Reset();
      radnavstate::InitRadioNavRecord(in.host);
      // A plan is checked when its three states were all read; any other
      // is named in the report with what kept it from being checked.
      bool whole = inPlan;
      if (!inPlan) {
        checker.text += "Lesson plan folder cannot be opened\r\n";
      } else if (OtherEdition()) {
        checker.text += "Lesson plan of the A330/A340 edition: not checked\r\n";
        whole = false;
      } else {
        auto step = [&](const char* file, const char* module, const std::function<bool()>& take) {
          const Entry entry = Find(file);
          const char* line = entry == Entry::kMissing ? " file not found\r\n"
                             : entry == Entry::kOther || !take() ? " file refused\r\n"
                                                                : nullptr;
          if (!line) return;
          checker.text += std::string(module) + line;
          whole = false;
        };
        step(kDatabaseFile, "DATABASE", [&] { return states.CheckDatabase(checker) == 0; });
        step(kPlannerFile, "PLANNER", [&] { return states.CheckPlanner(checker) == 0; });
        step(kRadioNavFile, "RADIONAV", [&] {
          if (radnavstate::LoadRadioNavState(1004) != 0) return false;
          checker.CheckRadioNavItems(radnavstate::Ctx().rec);
          return true;
        });
      }
      checker.text += kHyphens + "\r\n";
      if (whole) ++checked;
      if (checker.hasRows || !whole) res.display += checker.text;
      ui.Progress(static_cast<int32_t>(i));
      if (::chdir(startFolder.c_str()) != 0) break;
      if (ui.Pump()) {
        res.stopped = true;
        break;
      }
    }
    // Every element not found in the run, as many as the report's NOT FOUND
    // rows (plans not checked included).
    res.notFound = checker.notFound;
    res.checked = checked;
    ui.EnablePrint(true);
    res.report = BuildReport(px::LocalNow(), in.databaseFolder, res.cycle, in.lessonPlansFolder,
                             res.display);
    ui.StopButtonText("Close");
    if (!res.stopped) {
      res.saved = SaveReport(in.options.sz_ReportFilePath, res.report);
      if (!res.saved) ui.Message("Can't write report file !");
    }
    // Plans not checked (their states missing or refused, or not reached
    // before Stop) are counted apart from the checked ones and named on a
    // line of their own; the element figure counts the whole run.
    if (res.notFound != 0)
      std::snprintf(line, sizeof line, "%i file(s) checked. %i element(s) were not found.\r\n",
                    int(checked), int(res.notFound));
    else if (checked > 0)
      std::snprintf(line, sizeof line, "%i file(s) checked. All elements were found.\r\n",
                    int(checked));
    else
      std::snprintf(line, sizeof line, "%i file(s) checked.\r\n", int(checked));
    res.summary = line;
    if (res.plansFound > checked) {
      std::snprintf(line, sizeof line, "%i file(s) not checked.\r\n", int(res.plansFound - checked));
      res.summary += line;
    }
    res.summary += res.saved ? "Report has been saved" : "Report file has not been saved";
    ui.Summary(res.summary);
    ui.EnableCheck(true);
  }
  ui.EnableMain(true);
  ui.WaitCursor(false);
  return res;
}

}  // namespace drillscan
