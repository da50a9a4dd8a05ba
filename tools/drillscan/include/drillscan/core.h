// Drillscan's display-free core: the lesson plans below a folder, the
// database cycle of DB.INI, each plan's version, and the report built from
// the display text of a run. The Qt program fills `RunUi`.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "px/clock.h"

namespace drillscan {

// The options kept for the life of the program.
struct CheckerOptions {
  int32_t bDisplayFoundElements = 0;
  int32_t bDisplayUnfoundElements = 1;
  int32_t bDisplayDetails = 0;  // stored and reloaded only
  std::string sz_ReportFilePath;
};
// The defaults: the report file in `startFolder`.
CheckerOptions DefaultOptions(const std::string& startFolder);

// What the progress dialog shows of the database.
struct CycleFields {
  std::string from, to;
  int32_t cycle = 0;
  std::string databasePath, lessonPlansPath;
};

// The folders below `folder` (itself included) that directly hold a file
// named "Descript.txt" (any case). Entries are taken sorted by name without
// regard to case; once a folder's Descript.txt is met the rest of its entries
// are not looked at, so a plan nested in a plan counts only when it sorts
// before Descript.txt. Links are not followed. `first` empties the list.
int32_t CountLessonPlans(bool first, const std::string& folder, std::vector<std::string>& plans);

// The version a plan's MEMO17.BIN gives: 2.01 for a file of exactly 3601
// bytes, else its first 8 bytes as a double; 0 for an entry that is no
// file (a folder, a pipe), or a file that cannot be opened or holds fewer
// than 8 bytes.
double ReadPlanVersion(const std::string& planFolder);

// Full English month name of a three-letter abbreviation (any case), or
// nothing.
const char* MonthName(const std::string& abbrev);

// Reads DB.INI of `databaseFolder` (section ACTIVE_DB, keys Date and Ref)
// into `fields`. Answers false when Date or Ref is missing ("Unknown"): the
// date fields then keep their texts. A Date not of the form ddMMM-ddMMM with
// known months goes to From as read, To empty; a Ref whose characters 4-7
// are not digits gives cycle 0 and no year.
bool ReadCycleDates(const std::string& databaseFolder, CycleFields& fields);

// The report: header lines, then the display text. `local` is the local time
// of the run.
std::string BuildReport(const px::SystemTime& local, const std::string& databaseFolder,
                        const CycleFields& fields, const std::string& lessonPlansFolder,
                        const std::string& displayText);
// Writes `report` whole in place of `path`; false when it cannot, the
// previous file then kept as it was.
bool SaveReport(const std::string& path, const std::string& report);

// What a run needs of the program's windows: message boxes, the wait
// cursor, the progress dialog and the pump between plans.
class RunUi {
 public:
  virtual ~RunUi() = default;
  virtual void Message(const std::string& text) = 0;
  virtual void WaitCursor(bool on) = 0;
  virtual void EnableMain(bool on) = 0;
  virtual void EnableCheck(bool on) = 0;
  virtual void ShowCycle(const CycleFields& fields) = 0;
  virtual void StartProgress(int32_t plans) = 0;
  virtual void StopButtonText(const std::string& text) = 0;
  virtual void EnablePrint(bool on) = 0;
  virtual void Summary(const std::string& text) = 0;
  virtual void Progress(int32_t index) = 0;
  // Processes pending events; answers true when Stop was pressed.
  virtual bool Pump() = 0;
};

}  // namespace drillscan
