// Section conversion and the conversion driver: turns the work files of a
// split listing into the twelve relations of the navigation database in the
// table library, completes the ILS relation from the runways and saves the
// data base "FMGS" in the destination folder.
//
//   SectionTable table;
//   SplitListing(table, listing, dest, update);          // work files
//   Converter conv(table);
//   int32_t r = conv.ConvertDataBase(dest, update, AllSwitches(), kTargetRegionWaypoint);
//
// Results: 0, the converter's own codes (7 unknown section, 8 cancelled, file
// error codes 1-5 of the reader) or a table-library result plus 100.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "px/fileset.h"

#include "navconv/listing.h"
#include "navconv/progress.h"
#include "navconv/schema.h"

namespace navconv {

enum ConvertResult : int32_t {
  kConvOk = 0,
  kConvUnknownSection = 7,
  kConvCancelled = 8,
};
// Table-library results are handed on plus this.
constexpr int32_t kLibraryBase = 100;

// Output switches, one per kind of data; kSwAll selects everything.
enum OutputSwitch : int {
  kSwAirports = 0,
  kSwCoRoutes = 1,
  kSwHoldings = 2,
  kSwNavaids = 3,
  kSwNdbs = 4,
  kSwProcedures = 5,
  kSwAirways = 6,
  kSwRunways = 7,
  kSwWaypoints = 8,
  kSwAltDest = 9,
  kSwFuelPolicy = 10,
  kSwMora = 11,
  kSwAll = 12,
  kSwitchCount = 13,
};
using Switches = std::array<int32_t, kSwitchCount>;
// Switch 12 set, the others clear.
Switches AllSwitches();
// Only the given switches set.
Switches OnlySwitches(std::initializer_list<int> on);

// Change mode of the current line.
enum ChangeMode : uint8_t {
  kModeAdd = 0,        // creation: stored without a search
  kModeAddNew = 1,     // update: stored unless an equal n-uplet exists
  kModeRemove = 2,     // "C"/"D": every equal n-uplet removed
};

// Relation switch and memory-reservation section of each template.
struct RelationRun {
  int tpl;
  int sw;
  int reserveCode;  // section whose line count is reserved, -1 none
};
extern const RelationRun kRelationRuns[kTemplateCount];

// The text of a recovery of `dest` that failed with `err` (FileSet::Recover's
// answer and report): the journal to deal with and what to do, or that
// another program is updating the folder.
std::string RecoveryFailure(const std::string& dest, int err, const px::FileSet::Recovery& r);

class Converter {
 public:
  // `table` gives the line counts of the split listing (reservations,
  // progress totals).
  explicit Converter(const SectionTable& table, ProgressView* view = nullptr);

  // Called where the program repaints its main window (start and save).
  void SetRepaint(std::function<void()> fn) { repaint_ = std::move(fn); }

  // The whole conversion. Finishes or undoes what a run killed while saving
  // left in `dest`, deletes the twelve relations of an earlier run and
  // resets the navaid tracking first. The relation files, FMGS.GRD and the
  // DB.INI staged by the reader and the fuel policies are saved as one set
  // (px::FileSet): all take their place together once every one is written;
  // any failure or earlier stop leaves the folder's database as it was.
  int32_t ConvertDataBase(const std::string& dest, bool update, const Switches& sw, int target);
  // Declares (creation) or loads (update) the selected relations.
  int32_t CreateRelations(const std::string& dest, bool update, const Switches& sw);
  // ILS RUNWAY IDENT of every ILS a runway links to: 0, 8, or result + 100.
  int32_t CompleteIls();

  // One section work file into its relation.
  int32_t ConvertSection(const std::string& dest, int code, bool update);
  // 1 (and the change mode set) when the line is to be processed.
  bool FilterLine(std::string_view line, int tpl, int layout, bool update);
  // Searches for an n-uplet equal to the template's work values and adds or
  // removes by the change mode: 0 or result + 100.
  int32_t MatchNUplet(int tpl);
  // Stores the work values as a new n-uplet: 0 or a library result.
  int32_t StoreNUplet(int tpl);
  // First ILS n-uplet with that IDENT and ICAO, -1 when none.
  int32_t IlsLookup(const std::string& ident, const std::string& icao);

  // Empty IDENT tracking and no insertion offset.
  void ResetTracking();

  Templates& templates() { return t_; }
  // The records the last conversion refused, one report line each:
  // "listing line N: RELATION IDENT refused, position off the globe" (or
  // "position unreadable", a letter among its digits).
  const std::vector<std::string>& Refused() const { return refused_; }
  // The last conversion's save failed after its set took effect: part of
  // the new database is in place, and the set's journal stays in the
  // folder for the next recovery to finish it (px::FileSet::Pending).
  bool Pending() const { return pending_; }
  // Why the last conversion could not start on its folder's database (an
  // update interrupted there that cannot be finished, another program
  // updating it), naming the file to deal with and what to do; "" else.
  const std::string& RecoveryText() const { return recovery_; }
  // The journal the recovery could not carry out, "" when none.
  const std::string& RecoveryJournal() const { return recoveryJournal_; }
  // The relation file an update could not open ("" when none).
  const std::string& MissingFile() const { return missingFile_; }
  uint8_t mode() const { return mode_; }
  int32_t insertionOffset() const { return offset_; }

 private:
  int32_t ConvertAndSave(const std::string& dest, bool update, const Switches& sw, int target,
                         bool* saved);
  int32_t ConvertLine(int code, std::string_view line, bool update, bool* skipNext);
  void CheckPosition(int tpl, int latAttr, int longAttr, std::string_view l);
  int32_t BuildAirport(std::string_view l);
  int32_t BuildRunway(std::string_view l);
  int32_t BuildVorIls(std::string_view l, bool ils);
  int32_t BuildNdb(std::string_view l);
  int32_t BuildWaypoint(std::string_view l);
  int32_t BuildCoRoute(std::string_view l, int layout);
  int32_t BuildProc(std::string_view l, int layout);
  int32_t BuildAirways(std::string_view l);
  int32_t BuildHoldPatt(std::string_view l);
  int32_t BuildAltDest(std::string_view l);
  int32_t BuildMora(std::string_view l);
  void CommonFields(int tpl, std::string_view l);
  void TrackIdent(bool ils);
  // Runway links noted before the navaids of an update and resolved again after.
  int32_t NoteRunwayLinks();
  int32_t ResolveRunwayLinks();

  const SectionTable& table_;
  int32_t listingLine_ = 0;           // the listing line of the line converted
  const char* refusal_ = nullptr;     // why the line's record is refused, if it is
  std::string refusedCell_;           // a refused MORA cell's position texts
  std::vector<std::string> refused_;  // report lines of the refused records
  ProgressView* view_;
  std::function<void()> repaint_;
  Templates t_;
  std::string dest_;
  px::FileSet* set_ = nullptr;  // the set the save stages into
  bool pending_ = false;
  std::string recovery_, recoveryJournal_;
  std::string missingFile_;
  uint8_t mode_ = kModeAdd;
  int32_t offset_ = 0;
  // VHF NAVAIDS IDENT tracking.
  std::string lastIdent_;
  std::array<std::string, 10> icaos_;
  int32_t lastIndex_ = 0;
  int procLayout_ = -1, coRouteLayout_ = -1;
  std::vector<std::optional<std::pair<std::string, std::string>>> runwayIls_;
};

}  // namespace navconv
