// The converter program's logic, display-free: its settings profile, the
// conversion command, the texts of its error codes, the output selection
// rules and the destination folder list. The Qt front (tools/navconv/qt)
// shows them.
//
//   Settings s = LoadSettings(px::profile::UserProfilePath(kProgramName), cwd);
//   ConversionRun run = RunConversion(listing, s, /*update=*/false, &view, repaint);
//   if (run.code) show ConvErrorText(run.code); else show ResultNumbers(run.table)
//   SaveSettings(ini, s);                                     // at exit
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "navconv/convert.h"
#include "navconv/listing.h"
#include "navconv/progress.h"

namespace navconv {

inline constexpr const char* kProgramName = "Navconv";  // its profile is Navconv.ini
inline constexpr const char* kProgramTitle = "Navconv V3.22";

// The program's own strings.
inline constexpr const char* kTextDiskError = "Error while reading the disk.";
inline constexpr const char* kTextUnknownPath = "Unknown path";
inline constexpr const char* kTextOpenTitle = "Open file ASCII-FMS";
inline constexpr const char* kTextOpenFilter = "ASCII-FMS (*.*)";
// After a failure's text, when the failed save had taken effect
// (ConversionRun::pending).
inline constexpr const char* kTextPartlyInPlace =
    "The new database is only partly in place: the next conversion into the folder, or the "
    "next program that opens it, puts the rest in place.";

// ---- settings --------------------------------------------------------------

inline constexpr const char* kDirSection = "Rep";
inline constexpr const char* kDirKey = "Dir";
inline constexpr const char* kSwitchSection = "memoListUpdate";
inline constexpr const char* kTargetSection = "memoDataType";
inline constexpr const char* kTargetKey = "DataType";
// Keys of switches 0-12, in switch order.
extern const char* const kSwitchKeys[kSwitchCount];

struct Settings {
  std::string dest;  // destination folder
  Switches sw{};
  int32_t target = kTargetRegionWaypoint;
};

// Reads the profile; what is missing takes its default: the start folder as
// destination (an empty "Dir" too: a conversion into "" would write its work
// files at the file-system root), every switch set, target 1. A switch other
// than 0 or 1 reads as "All" alone; a target other than 0 or 1 as 1.
Settings LoadSettings(const std::string& ini, const std::string& startFolder);
// Writes the destination, the 13 switches and the target (creating the
// configuration folder): false when a key could not be written.
bool SaveSettings(const std::string& ini, const Settings& s);
bool SaveTarget(const std::string& ini, int32_t target);

// ---- conversion ------------------------------------------------------------

// The text of a converter code: empty for 0, "Unknown error : contact Kelvo"
// for a code of no text of its own.
std::string ConvErrorText(int32_t code);

// Where a conversion failed, as both fronts name it: "FILE, line N" (the
// line only for a fault in the listing's text), `fallback` when the fault
// names no file, empty when neither is known.
std::string FaultPlace(const SectionTable::Fault& f, const std::string& fallback = {});

struct ConversionRun {
  int32_t code = 0;  // 0, or SplitListing's or ConvertDataBase's first error
  std::unique_ptr<SectionTable> table = std::make_unique<SectionTable>();  // its line counts
  std::vector<std::string> refused;  // the records refused (Converter::Refused)
  // The save failed once the new database had taken effect
  // (Converter::Pending): the folder is finished by its next recovery.
  bool pending = false;
  // Why the conversion could not start on the folder's database
  // (Converter::RecoveryText), "" else.
  std::string recovery;
};

// Splits the listing into the destination, converts it when the split
// succeeded, and deletes the work files whatever happened. `repaint` is
// called where the main window is repainted.
ConversionRun RunConversion(const std::string& listing, const Settings& s, bool update,
                            ProgressView* view, std::function<void()> repaint = {});

// px-navconv LISTING FOLDER [--update] [--target 0|1] (tools/navconv/src/main.cpp):
// the exit status, 0, 1 or 2.
int CommandLine(int argc, char** argv);

// One number of the results: its control and its value.
struct ResultNumber {
  int32_t control;
  const char* label;
  bool listing;  // a listing line count (else an n-uplet count)
  int32_t value;
};
// The 25 numbers of the results, listing counts first (in the dialog's
// order), then the n-uplet counts of the relations now in the table
// library, then FUEL POLICY's line count once more (it has no relation).
std::vector<ResultNumber> ResultNumbers(const SectionTable& table);

// ---- output selection ------------------------------------------------------

// The switches as the selection dialog edits them.
class OutputSelection {
 public:
  explicit OutputSelection(const Switches& sw);
  // A click on a box toggles its switch; "Runways" carries "Navaids" along.
  void Click(int sw);
  bool Checked(int sw) const { return sw_[sw] != 0; }
  // "All" disables the others; "Runways" disables "Navaids".
  bool Enabled(int sw) const;
  // OK and Cancel: while at least one switch is set.
  bool CanClose() const;
  const Switches& switches() const { return sw_; }

 private:
  Switches sw_;
  int32_t navaidsMemo_;  // what "Navaids" was before "Runways" set it
};

// ---- destination folder ----------------------------------------------------

// The path with one trailing separator.
std::string WithSeparator(const std::string& path);
// Without its trailing separators, "/" excepted (it plays the drive root).
std::string WithoutSeparator(const std::string& path);
// True for a folder that can be entered.
bool FolderUsable(const std::string& path);
// ".." (not at "/") and the sub-folders of `folder` in name order; nothing
// when the folder cannot be listed.
std::optional<std::vector<std::string>> FolderEntries(const std::string& folder);
// The folder an entry of FolderEntries leads to, with its separator.
std::string EnterFolder(const std::string& folder, const std::string& entry);

}  // namespace navconv
