/*
 * Keeps the converter's settings in an ini file, runs one conversion from listing to database, and
 * supplies what surrounds a run: error texts, result numbers, the rules between output switches,
 * and folder browsing. RunConversion splits the listing into a SectionTable and hands that table
 * to a Converter. The ConversionRun it returns holds the code that ConvErrorText puts into words
 * and the table whose line counts ResultNumbers reads.
 */
#include "navconv/program.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "px/profile.h"
#include "tabulon/bdd.h"

namespace navconv {

namespace fs = std::filesystem;

// The position is the switch number, the same index as in Settings::sw, so new keys must follow
// the order of the switch constants.
const char* const kSwitchKeys[kSwitchCount] = {
    "Update_airports", "Update_coroute", "Update_holdpatt", "Update_navaids", "Update_ndbs",
    "Update_proc",     "Update_rteaway", "Update_runway",   "Update_waypoint", "Update_altdest",
    "Update_Fuel",     "Update_Mora",    "Update_all",
};

// ---- settings --------------------------------------------------------------

Settings LoadSettings(const std::string& ini, const std::string& startFolder) {
  Settings s;
  s.dest = px::profile::GetString(ini, kDirSection, kDirKey, startFolder);
  if (s.dest.empty()) s.dest = startFolder;
  bool valid = true;
  for (int i = 0; i < kSwitchCount; ++i) {
    s.sw[i] = px::profile::GetInt(ini, kSwitchSection, kSwitchKeys[i], 1);
    if (s.sw[i] != 0 && s.sw[i] != 1) valid = false;
  }
  // One value other than 0 or 1 discards the whole set: a stored 2 for a single key replaces all
  // thirteen switches by AllSwitches(). A missing key reads as 1 and does not trigger this.
  if (!valid) s.sw = AllSwitches();
  s.target = px::profile::GetInt(ini, kTargetSection, kTargetKey, kTargetRegionWaypoint);
  if (s.target != kTargetTypeWaypoint && s.target != kTargetRegionWaypoint)
    s.target = kTargetRegionWaypoint;
  return s;
}

namespace {

bool EnsureFolder(const std::string& ini) {
  std::error_code ec;
  fs::path dir = fs::path(ini).parent_path();
  if (!dir.empty()) fs::create_directories(dir, ec);
  return !ec;
}

}  // namespace

bool SaveSettings(const std::string& ini, const Settings& s) {
  if (!EnsureFolder(ini)) return false;
  bool ok = px::profile::Write(ini, kDirSection, kDirKey, s.dest.c_str());
  // The &= still evaluates each Write after one has failed, so the remaining keys are stored and
  // the failure shows in the result alone.
  for (int i = 0; i < kSwitchCount; ++i)
    ok &= px::profile::Write(ini, kSwitchSection, kSwitchKeys[i], s.sw[i] ? "1" : "0");
  ok &= SaveTarget(ini, s.target);
  return ok;
}

bool SaveTarget(const std::string& ini, int32_t target) {
  if (!EnsureFolder(ini)) return false;
  return px::profile::Write(ini, kTargetSection, kTargetKey, std::to_string(target).c_str());
}

// ---- conversion ------------------------------------------------------------

namespace {

struct ErrorText {
  int32_t code;
  const char* text;
};
// Library results arrive plus 100; the file codes 1-5 have twins 108-112.
constexpr ErrorText kErrorTexts[] = {
    {1, "Unknown file"},
    {108, "Unknown file"},
    {2, "File Error (handle)"},
    {109, "File Error (handle)"},
    {3, "File input/output error"},
    {110, "File input/output error"},
    {4, "Disk full"},
    {111, "Disk full"},
    {5, "File input/output error"},
    {112, "File input/output error"},
    {6, "The number of data readen is different from the number of data to read"},
    {7, "The link with a datum is impossible"},
    {8, "Cancel detected"},
    {12, "No data detected"},
    {102, "Error data base : unsufficient memory"},
    {103, "Error data base : problem with an attribute"},
    {104, "Error data base : problem with a list"},
    {105, "Error data base : several attributes are identical"},
    {106, "Error data base : unknown attribute"},
    {107, "Erreur data base : problem with the name of file"},
    {116, "Error data base : problem with a key"},
    {117, "Error data base : unknown relation"},
};
constexpr const char* kUnknownError = "Unknown error : contact Kelvo";

}  // namespace

// Code 0 gives an empty string. A code absent from the table, such as 9 or 113, gives
// kUnknownError.
std::string ConvErrorText(int32_t code) {
  if (code == 0) return {};
  for (const ErrorText& e : kErrorTexts)
    if (e.code == code) return e.text;
  return kUnknownError;
}

std::string FaultPlace(const SectionTable::Fault& f, const std::string& fallback) {
  std::string place = f.file.empty() ? fallback : f.file;
  if (!place.empty() && f.line > 0) place += ", line " + std::to_string(f.line);
  return place;
}

ConversionRun RunConversion(const std::string& listing, const Settings& s, bool update,
                            ProgressView* view, std::function<void()> repaint) {
  ConversionRun run;
  run.code = SplitListing(*run.table, listing, s.dest, update, view);
  // The conversion is reached only when the split returned 0, so run.code holds the failure of
  // whichever stage stopped the run.
  if (run.code == 0) {
    Converter conv(*run.table, view);
    if (repaint) conv.SetRepaint(std::move(repaint));
    run.code = conv.ConvertDataBase(s.dest, update, s.sw, s.target);
    run.refused = conv.Refused();
    run.pending = conv.Pending();
    run.recovery = conv.RecoveryText();
    if (!conv.RecoveryJournal().empty()) run.table->SetFault(conv.RecoveryJournal());
    if (!conv.MissingFile().empty()) run.table->SetFault(conv.MissingFile());
  }
  run.table->DeleteAll(s.dest, listing);
  return run;
}

namespace {

// Controls of the results, listing line counts then n-uplet counts.
struct LineControl {
  int32_t control;
  int code;  // section code
  const char* label;
};
constexpr LineControl kLineControls[] = {
    {1003, kSecAirports, "Airports"},
    {1011, kSecCompanyRoutes, "Company routes"},
    {1012, kSecHoldings, "Holding patterns"},
    {1000, kSecNavaids, "VHF navaids"},
    {1001, kSecNdbs, "NDBs"},
    {1014, kSecProcedures, "Terminal procedures"},
    {1013, kSecAirways, "Enroute airways"},
    {1004, kSecRunways, "Runways"},
    {1002, kSecWaypoints, "Waypoints"},
    {1020, kSecAltDest, "Alternate destinations"},
    {1021, kSecFuelPolicy, "Fuel policy"},
    {1023, kSecGridMora, "Grid MORA"},
};
struct CountControl {
  int32_t control;
  int tpl;
  const char* label;
};
constexpr CountControl kCountControls[] = {
    {1005, kAirport, "AIRPORT"}, {1015, kCoRoute, "COROUTE"}, {1016, kHoldPatt, "HOLDPATT"},
    {1006, kIls, "ILS"},         {1007, kNdb, "NDB"},         {1017, kProc, "PROC"},
    {1018, kAirways, "AIRWAYS"}, {1008, kRunway, "RUNWAY"},   {1009, kVor, "VOR"},
    {1010, kWaypoint, "WAYPOINT"}, {1019, kAltDest, "ALTDEST"}, {1024, kMora, "MORA"},
};
// Fuel policies have no relation: the second group shows their lines again.
constexpr int32_t kFuelPolicyAgain = 1022;

}  // namespace

// The order is fixed: twelve line counts from the table, twelve n-uplet counts, then the fuel
// policy lines again, 25 entries in all. The n-uplet counts are asked from the table library by
// relation name at the time of the call.
std::vector<ResultNumber> ResultNumbers(const SectionTable& table) {
  std::vector<ResultNumber> out;
  for (const LineControl& c : kLineControls)
    out.push_back({c.control, c.label, true, table.LineCountOfCode(c.code)});
  for (const CountControl& c : kCountControls)
    out.push_back({c.control, c.label, false, BDD_CountNUplet(SchemaTemplate(c.tpl).name)});
  out.push_back({kFuelPolicyAgain, "FUEL POLICY", false, table.LineCountOfCode(kSecFuelPolicy)});
  return out;
}

// ---- output selection ------------------------------------------------------

OutputSelection::OutputSelection(const Switches& sw) : sw_(sw), navaidsMemo_(sw[kSwNavaids]) {}

// Turning runways on saves the navaids switch and forces it to 1; turning runways off puts the
// saved value back. With navaids at 0, two clicks on runways give 1 and then 0 again. The
// constructor seeds the memo, so this also works when runways start switched on.
void OutputSelection::Click(int sw) {
  if (sw < 0 || sw >= kSwitchCount) return;
  sw_[sw] = sw_[sw] ? 0 : 1;
  if (sw == kSwRunways) {
    if (sw_[kSwRunways]) {
      navaidsMemo_ = sw_[kSwNavaids];
      sw_[kSwNavaids] = 1;  // runways link to their ILS
    } else {
      sw_[kSwNavaids] = navaidsMemo_;
    }
  } else if (sw == kSwNavaids) {
    navaidsMemo_ = sw_[kSwNavaids];
  }
}

// The all switch stays available so that it can be turned off again; while on, it locks the
// others. Navaids is locked while runways is on, since runways need it for their ILS links.
bool OutputSelection::Enabled(int sw) const {
  if (sw == kSwAll) return true;
  if (sw_[kSwAll]) return false;
  return !(sw == kSwNavaids && sw_[kSwRunways]);
}

bool OutputSelection::CanClose() const {
  return std::any_of(sw_.begin(), sw_.end(), [](int32_t v) { return v != 0; });
}

// ---- destination folder ----------------------------------------------------

std::string WithSeparator(const std::string& path) {
  if (!path.empty() && path.back() == '/') return path;
  return path + "/";
}

std::string WithoutSeparator(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

bool FolderUsable(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<std::vector<std::string>> FolderEntries(const std::string& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return std::nullopt;
  std::vector<std::string> names;
  for (fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return std::nullopt;
    // A separate error code: an entry whose type cannot be read is left out, while ec is reserved
    // for errors that end the listing.
    std::error_code e2;
    if (it->is_directory(e2)) names.push_back(it->path().filename().string());
  }
  // A failed increment turns the iterator into the end iterator, so the loop stops just as it does
  // after the last entry; this test tells the two apart.
  if (ec) return std::nullopt;
  std::sort(names.begin(), names.end());
  // The iterator does not yield "..", so it is added here, after the sort, to stay first. The root
  // has no parent to offer.
  if (WithoutSeparator(folder) != "/") names.insert(names.begin(), "..");
  return names;
}

std::string EnterFolder(const std::string& folder, const std::string& entry) {
  std::string base = WithoutSeparator(folder);
  if (entry == "..") {
    // Cuts at the last slash: "/a/b/" becomes "/a/", "/a" becomes "/", and the root stays the
    // root. A relative name without a slash has nothing to cut.
    size_t slash = base.rfind('/');
    if (slash == std::string::npos) return WithSeparator(base);
    return WithSeparator(slash == 0 ? std::string("/") : base.substr(0, slash));
  }
  return WithSeparator(WithSeparator(base) + entry);
}

}  // namespace navconv
