// The listing reader: splits an ASCII navigation listing into one work file
// per section (NAME.TXT in the destination folder), checks the RECORD COUNT
// of each section and writes DB.INI.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "navconv/progress.h"

namespace navconv {

// Section codes.
enum SectionCode : uint8_t {
  kSecHeader = 0,
  kSecNavaids = 1,
  kSecNdbs = 2,
  kSecWaypoints = 3,
  kSecAirports = 4,
  kSecRunways = 5,
  kSecProcedures = 6,
  kSecCompanyRoutes = 7,
  kSecHoldings = 8,
  kSecAirways = 9,
  kSecAltDest = 10,
  kSecFuelPolicy = 11,
  kSecGridMora = 12,
};

constexpr int kSectionCount = 13;

struct ListingSection {
  uint8_t code;
  char name[9];    // work-file name
  char title[42];  // searched for in a page's title line
  int32_t lineCount;
  std::FILE* file;  // null while closed
};

// Result codes of the listing reader.
enum SplitResult : int32_t {
  kSplitOk = 0,
  kSplitNotFound = 1,
  kSplitNoHandle = 2,
  kSplitAccess = 3,
  kSplitDiskFull = 4,
  kSplitOther = 5,
  kSplitCountMismatch = 6,
  kSplitCancelled = 8,
  kSplitNoData = 12,
};

// The thirteen sections and their run state (line counts, open work files).
class SectionTable {
 public:
  SectionTable();
  ~SectionTable();
  SectionTable(const SectionTable&) = delete;
  SectionTable& operator=(const SectionTable&) = delete;

  ListingSection& operator[](int i) { return s_[i]; }
  const ListingSection& operator[](int i) const { return s_[i]; }

  // Entry index of a section code, -1 when none.
  int IndexOfCode(int code) const;
  // Lines written for a section code in this run (0 for an unknown code).
  int32_t LineCountOfCode(int code) const;
  // DEST/NAME.TXT for entries 1-12: the name a work file is made under
  // and named by in the texts of its faults.
  std::string WorkFilePath(const std::string& dest, int entry) const;

  void ResetCounts();
  // Creates (empty) and opens the work files of entries 1-12 in the folder:
  // 0 or 2. None has a name there: the table alone reaches them, a file of
  // the folder named like one (the listing itself) is left alone, and a
  // run killed at any moment leaves none of them in the folder.
  int32_t OpenAll(const std::string& dest);
  // Ends the writing: what was written stays for Work and WorkText until
  // the next OpenAll, DeleteAll or the table's end. Answers -1, or the
  // entry of the first work file whose last lines could not be written
  // (a full disk): it holds fewer lines than its count.
  int CloseAll();
  // The entry's work file written by the last run, open for reading from
  // its start (its own descriptor, closed by the caller), or null when the
  // run made none.
  std::FILE* Work(int entry) const;
  // What that work file holds ("" when none).
  std::string WorkText(int entry) const;
  // Lines written for entries 1-12.
  int32_t TotalLines() const;
  // Forgets the work files written and removes the thirteen NAME.TXT
  // files (left by a program before this one); missing ones are ignored,
  // and so is the file `keep` (the listing converted) under such a name.
  void DeleteAll(const std::string& dest, const std::string& keep = {});
  // Appends one line to the entry's work file: 0, or 5 on a short write.
  // `listingLine` is the number of the listing line it comes from.
  int32_t AppendLine(int entry, std::string_view line, int32_t listingLine = 0);
  bool IsOpen(int entry) const { return s_[entry].file != nullptr; }
  // The listing line work line k (0-based) of an entry came from; 0 unknown.
  int32_t ListingLine(int entry, int64_t k) const {
    const std::vector<int32_t>& v = from_[entry];
    return k >= 0 && static_cast<size_t>(k) < v.size() ? v[static_cast<size_t>(k)] : 0;
  }

  // Where the reader's last run stopped on a fault: the file at fault (the
  // listing, a work file, the staged DB.INI) and, for a fault in the
  // listing's text, its 1-based line; empty and 0 after a clean run.
  struct Fault {
    std::string file;
    int32_t line = 0;
  };
  const Fault& fault() const { return fault_; }
  void SetFault(std::string file, int32_t line = 0) { fault_ = {std::move(file), line}; }

 private:
  void ForgetWritten();

  ListingSection s_[kSectionCount];
  std::FILE* written_[kSectionCount] = {};  // the work files once written
  std::vector<int32_t> from_[kSectionCount];  // listing line of each work line
  Fault fault_;
};

// Reads the listing once into the work files of `table`. Answers 0 or a
// SplitResult code, a file error code 1-5, or WriteDbIni's result. DB.INI is
// written into its stage (DbIniStageDir), never in place: the conversion
// commits it once saved, and a failed split discards it.
int32_t SplitListing(SectionTable& table, const std::string& listingPath, const std::string& dest,
                     bool update, ProgressView* view = nullptr);

// The normalised lines of the two sections printed several records a line.
// Each answers the lines to write for one data line (newline removed) and
// keeps the band/airport state between calls.
class AltDestNormaliser {
 public:
  std::vector<std::string> Lines(std::string_view line);

 private:
  std::string airport_, icao_, f93_, f99_;
};

class MoraNormaliser {
 public:
  std::vector<std::string> Lines(std::string_view line);

 private:
  std::string lat_, lon_, f113_, f117_, f123_;
  int32_t counter_ = 0;
};

}  // namespace navconv
