// Drillscan's check run.
#include "drillscan/run.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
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

std::string Cwd() {
  char b[PATH_MAX];
  return ::getcwd(b, sizeof b) ? b : ".";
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
  const bool dbOpen = OpenNavDatabase(in.databaseFolder) == 0;
  if (!dbOpen) ui.Message("Error opening database");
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
      std::snprintf(line, sizeof line, "Lesson plan created with FMGS A320 version %.2f\r\n\r\n",
                    ReadPlanVersion(plan));
      checker.text += line;
      checker.text += kHyphens + "\r\n" +
                      "| Location\t| Element\t| Type\t| Ident\t| Icao\t| Check result\t|\r\n" +
                      kHyphens + "\r\n";
      // Each plan starts from empty states: a plan without a file is not
      // checked with the previous plan's items.
      states.Reset();
      radnavstate::InitRadioNavRecord(in.host);
      if (inPlan) {
        states.CheckDatabase(checker);
        if (states.CheckPlanner(checker) != 0) checker.text += "PLANNER file not found\r\n";
        radnavstate::LoadRadioNavState(1004);
        checker.CheckRadioNavItems(radnavstate::Ctx().rec);
      } else {
        checker.text += "PLANNER file not found\r\n";
      }
      checker.text += kHyphens + "\r\n";
      if (checker.hasRows) res.display += checker.text;
      ui.Progress(static_cast<int32_t>(i));
      if (::chdir(startFolder.c_str()) != 0) break;
      if (ui.Pump()) {
        res.stopped = true;
        break;
      }
    }
    res.notFound = checker.notFound;
    ui.EnablePrint(true);
    res.report = BuildReport(px::LocalNow(), in.databaseFolder, res.cycle, in.lessonPlansFolder,
                             res.display);
    ui.StopButtonText("Close");
    if (!res.stopped) {
      res.saved = SaveReport(in.options.sz_ReportFilePath, res.report);
      if (!res.saved) ui.Message("Can't write report file !");
    }
    if (res.notFound == 0)
      std::snprintf(line, sizeof line, "%i file(s) checked. All elements were found.\r\n",
                    int(res.plansFound));
    else
      std::snprintf(line, sizeof line, "%i file(s) checked. %i element(s) were not found.\r\n",
                    int(res.plansFound), int(res.notFound));
    res.summary = std::string(line) + (res.saved ? "Report has been saved" : "Report file has not been saved");
    ui.Summary(res.summary);
    ui.EnableCheck(true);
  }
  ui.EnableMain(true);
  ui.WaitCursor(false);
  return res;
}

}  // namespace drillscan
