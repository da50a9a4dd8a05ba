/*
 * Splits a paged listing into one work file per section and stages a DB.INI from its header on the
 * way. SplitListing finds each page's section by its title and hands the record lines to
 * SectionTable, which writes and counts them; alternate destinations and grid MORA first pass
 * through normalisers that carry group data from line to line. The work files have no names and
 * live only through the table's handles: OpenAll creates them, and CloseAll flushes them and keeps
 * them readable for Work and WorkText. Inside SplitListing, thrown structs leave the nested page
 * loops and end as the returned code. An error drops the staged DB.INI.
 */
#include "navconv/listing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <new>

#include "navconv/cutter.h"
#include "navconv/dbini.h"

namespace navconv {

namespace {

// A listing line number as the conversion report gives it (held at the
// largest word past it).
int32_t ListingLineNo(int64_t n) { return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n); }


// Row 0 must stay the header, because OpenAll and TotalLines start at row 1 and SplitListing
// handles row 0 apart. A page takes the first row whose title occurs in its title line, so no
// title may be contained in that of a later row.
const ListingSection kSections[kSectionCount] = {
    {kSecHeader, "DB", "HEADER REPORT", 0, nullptr},
    {kSecAltDest, "ALTDEST", "ALTERNATE DESTINATION", 0, nullptr},
    {kSecNavaids, "NAVAIDS", "VHF NAVAIDS", 0, nullptr},
    {kSecNdbs, "NDBS", "NDBS", 0, nullptr},
    {kSecWaypoints, "WAYPOINT", "WAYPOINTS", 0, nullptr},
    {kSecAirports, "AIRPORTS", "AIRPORTS", 0, nullptr},
    {kSecRunways, "RUNWAY", "AIRPORT RUNWAYS", 0, nullptr},
    {kSecProcedures, "PROC", "  TERMINAL AREA PROCEDURES", 0, nullptr},
    {kSecCompanyRoutes, "COROUTE", "  COMPANY ROUTES", 0, nullptr},
    {kSecHoldings, "HOLDPATT", "HOLDING PATTERNS", 0, nullptr},
    {kSecAirways, "RTEAWAY", "ENROUTE AIRWAYS", 0, nullptr},
    {kSecFuelPolicy, "FUEL", "FUEL POLICY", 0, nullptr},
    {kSecGridMora, "MORA", "GRIDMORA", 0, nullptr},
};

constexpr std::string_view kBanner = ">>>  COMMERCIAL DIVISION  <<<";
constexpr std::string_view kSerialText = "SERIAL NO.";
constexpr std::string_view kRecordCount = "RECORD COUNT =";
constexpr std::string_view kRunOn = "RUN ON ";
constexpr std::string_view kStars = "**************";
constexpr int kStepLines = 51;

// Carries a code out of the page loops of SplitListing. The fault is set in the table before the
// throw, as the handler only takes over the code.
struct FileError {
  int32_t code;
};
struct Cancelled {};
struct ReadError {  // the listing could not be read on
  int32_t code;
};

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Character `i` (1-based), a blank past the end.
char Char(std::string_view l, size_t i) { return i >= 1 && i <= l.size() ? l[i - 1] : ' '; }

// Up to `width` characters from the 1-based column, as far as the line goes.
std::string Field(std::string_view l, size_t col, size_t width) {
  if (col < 1 || col > l.size()) return {};
  return std::string(l.substr(col - 1, width));
}

// Exactly `width` characters, blank-padded.
std::string Pad(const std::string& s, size_t width) {
  std::string r = s.substr(0, width);
  r.resize(width, ' ');
  return r;
}

bool Blank(const std::string& s) { return s.empty() || s[0] == ' '; }

// Reads the listing line by line, whole, with CRLF turned into LF.
class LineReader {
 public:
  explicit LineReader(std::FILE* f) : f_(f) {}
  // False at the end of the listing; a read error throws FileError.
  bool Next(std::string* line) {
    // The last line is returned even without a newline, and the call after it gives false.
    line->clear();
    int c;
    while ((c = std::getc(f_)) != EOF) {
      // Raw bytes are counted, including a carriage return that is dropped, so that progress adds
      // up to the size of the file.
      ++bytes_;
      if (c == '\n') {
        if (!line->empty() && line->back() == '\r')
          line->back() = '\n';
        else
          line->push_back('\n');
        return true;
      }
      line->push_back(static_cast<char>(c));
    }
    // getc returns EOF for a failed read as well, so the two are told apart here. A partly read
    // line is not handed out.
    if (std::ferror(f_)) throw ReadError{FileErrorCode(errno)};
    return !line->empty();
  }
  int64_t bytes() const { return bytes_; }

 private:
  std::FILE* f_;
  int64_t bytes_ = 0;
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// A file made in `dir` with no name there: no file of the folder (a
// listing kept there under a work file's name) is ever opened or cut by
// it, and a run killed at any moment leaves nothing behind.
std::FILE* AnonymousFile(const std::string& dir) {
  int fd = -1;
#ifdef O_TMPFILE
  fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  // These three errors mean that unnamed files are not supported here, so the named fallback is
  // tried. Others, such as a missing folder, would fail there too.
  if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return nullptr;
#endif
  if (fd < 0) {  // a file system without unnamed files
    std::string name = dir + "/.navconv-work-XXXXXX";
    // mkstemp picks an unused name, which is unlinked at once; the open descriptor alone keeps the
    // file alive.
    fd = ::mkstemp(name.data());
    if (fd < 0) return nullptr;
    ::unlink(name.c_str());
  }
  std::FILE* f = ::fdopen(fd, "w+b");
  // fdopen takes over the descriptor only when it succeeds, so on failure it is closed here.
  if (!f) ::close(fd);
  return f;
}

}  // namespace

// ---- section table --------------------------------------------------------

SectionTable::SectionTable() {
  for (int i = 0; i < kSectionCount; ++i) s_[i] = kSections[i];
}

SectionTable::~SectionTable() {
  // CloseAll moves open files into written_, so ForgetWritten has to come second to close those as
  // well.
  CloseAll();
  ForgetWritten();
}

void SectionTable::ForgetWritten() {
  for (std::FILE*& f : written_) {
    if (f) std::fclose(f);
    f = nullptr;
  }
}

// Returns a handle of its own that the caller must close, or null until CloseAll has handed the
// file over. A duplicated descriptor shares its position with the original, so two handles on one
// entry move each other; hence the rewind.
std::FILE* SectionTable::Work(int entry) const {
  if (entry < 0 || entry >= kSectionCount || !written_[entry]) return nullptr;
  const int fd = ::dup(::fileno(written_[entry]));
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    ::close(fd);
    return nullptr;
  }
  std::rewind(f);
  return f;
}

std::string SectionTable::WorkText(int entry) const {
  std::string out;
  if (entry < 0 || entry >= kSectionCount || !written_[entry]) return out;
  const int fd = ::fileno(written_[entry]);
  char buf[4096];
  for (off_t at = 0;;) {
    // pread works with its own offset and leaves the position shared by the handles from Work
    // alone.
    const ssize_t n = ::pread(fd, buf, sizeof buf, at);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
    at += n;
  }
  return out;
}

int SectionTable::IndexOfCode(int code) const {
  for (int i = 0; i < kSectionCount; ++i)
    if (s_[i].code == code) return i;
  return -1;
}

int32_t SectionTable::LineCountOfCode(int code) const {
  int i = IndexOfCode(code);
  return i < 0 ? 0 : s_[i].lineCount;
}

// The work files are unnamed, so this path only names them in fault reports and tells DeleteAll
// what to remove.
std::string SectionTable::WorkFilePath(const std::string& dest, int entry) const {
  return dest + "/" + s_[entry].name + ".TXT";
}

// Counts and line numbers are cleared together, because from_ holds one listing line number for
// each counted line.
void SectionTable::ResetCounts() {
  for (ListingSection& s : s_) s.lineCount = 0;
  for (std::vector<int32_t>& v : from_) v.clear();
}

// Drops the files of the previous run before making new ones. Row 0 gets none, since the header
// goes into DB.INI. After a failure the files made so far stay open until CloseAll.
int32_t SectionTable::OpenAll(const std::string& dest) {
  ForgetWritten();
  for (int i = 1; i < kSectionCount; ++i) {
    if (s_[i].file) std::fclose(s_[i].file);
    s_[i].file = AnonymousFile(dest);
    if (!s_[i].file) {
      SetFault(WorkFilePath(dest, i));
      return kSplitNoHandle;
    }
  }
  return 0;
}

// Returns the first entry whose lines could not all be written, or -1. The files are not closed
// but moved to written_ for reading, so a second call finds nothing open and gives -1.
int SectionTable::CloseAll() {
  int shortFile = -1;
  for (int i = 0; i < kSectionCount; ++i) {
    ListingSection& s = s_[i];
    if (!s.file) continue;
    // fflush brings out a disk that filled up late, and ferror remembers a write that failed
    // earlier.
    if ((std::fflush(s.file) != 0 || std::ferror(s.file)) && shortFile < 0) shortFile = i;
    if (written_[i]) std::fclose(written_[i]);
    written_[i] = s.file;
    s.file = nullptr;
  }
  return shortFile;
}

int32_t SectionTable::TotalLines() const {
  int32_t n = 0;
  // Starts at 1, so that a listing with nothing but a header counts as having no data.
  for (int i = 1; i < kSectionCount; ++i) n += s_[i].lineCount;
  return n;
}

void SectionTable::DeleteAll(const std::string& dest, const std::string& keep) {
  ForgetWritten();
  struct stat kept {};
  // Device and inode are compared instead of the paths, so the listing is recognised through a
  // link or another spelling of its path.
  const bool spare = !keep.empty() && ::stat(keep.c_str(), &kept) == 0;
  for (int i = 0; i < kSectionCount; ++i) {
    const std::string path = WorkFilePath(dest, i);
    struct stat st {};
    if (spare && ::stat(path.c_str(), &st) == 0 && st.st_dev == kept.st_dev && st.st_ino == kept.st_ino)
      continue;  // the listing itself, kept under such a name
    std::remove(path.c_str());
  }
}

// Count and line number are added only after the write was accepted, which keeps from_ in step
// with the file. The write is buffered, so a full disk may show up only in CloseAll.
int32_t SectionTable::AppendLine(int entry, std::string_view line, int32_t listingLine) {
  std::FILE* f = s_[entry].file;
  if (!f) return kSplitOther;
  if (std::fwrite(line.data(), 1, line.size(), f) < line.size()) return kSplitOther;
  ++s_[entry].lineCount;
  from_[entry].push_back(listingLine);
  return 0;
}

// ---- normalised lines -----------------------------------------------------

std::vector<std::string> AltDestNormaliser::Lines(std::string_view l) {
  std::vector<std::string> out;
  // A character in column 6 starts a new airport. Lines with a blank there continue the last one
  // and reuse its fields, so one object must see the lines in listing order.
  if (Char(l, 6) != ' ') {
    airport_ = Field(l, 6, 6);
    icao_ = Field(l, 12, 4);
    f93_ = Field(l, 93, 4);
    f99_ = Field(l, 99, 1);
  }
  if (Blank(airport_)) return out;
  for (size_t k = 0; k < 3; ++k) {
    // A line holds up to three destinations 26 columns apart, with idents at columns 16, 42 and
    // 68.
    std::string ident = Field(l, 16 + 26 * k, 5);
    if (Blank(ident)) continue;
    // Padding puts every field at a fixed column even when the line was short: the first seven
    // fill columns 1 to 35, f93_ starts at 37 and f99_ is at 42.
    out.push_back(Pad(airport_, 6) + Pad(icao_, 4) + Pad(ident, 5) + Pad(Field(l, 21 + 26 * k, 3), 3) +
                  Pad(Field(l, 24 + 26 * k, 4), 4) + Pad(Field(l, 28 + 26 * k, 2), 2) +
                  Pad(Field(l, 30 + 26 * k, 11), 11) + " " + Pad(f93_, 4) + " " + Pad(f99_, 1) +
                  "\n");
  }
  return out;
}

std::vector<std::string> MoraNormaliser::Lines(std::string_view l) {
  std::vector<std::string> out;
  // A character in column 2 starts a new row and restarts the cell count. Later lines continue
  // that row, so the count has to survive between calls.
  if (Char(l, 2) != ' ') {
    lat_ = Field(l, 2, 3);
    lon_ = Field(l, 7, 4);
    f113_ = Field(l, 113, 4);
    f117_ = Field(l, 117, 4);
    f123_ = Field(l, 123, 1);
    counter_ = 0;
  }
  if (Blank(lat_)) return out;
  int32_t start = lon_.size() > 1 ? ReadInteger(std::string_view(lon_).substr(1)) : 0;
  char hemi = Char(lon_, 1);
  for (size_t k = 0; k < 20; ++k) {
    // Blank cells are counted too, because a cell's longitude follows from its place. With lon_
    // E010 the first cell is E011 and the twentieth E030; the next line goes on at E031, and after
    // the thirtieth cell, E040, the count starts over.
    ++counter_;
    char cell[16];
    std::snprintf(cell, sizeof cell, "%c%03d", hemi, static_cast<int>(start + counter_));
    if (counter_ == 30) counter_ = 0;
    // Twenty values of five columns each, from column 13 to column 112.
    std::string value = Field(l, 13 + 5 * k, 5);
    if (Blank(value)) continue;
    // A value starting with U is written as -1, which keeps the field numeric.
    if (value[0] == 'U') value = "-1";
    out.push_back(Pad(lat_, 3) + "-00-00.00 " + Pad(cell, 4) + "-00-00.00 " + Pad(value, 5) + " " +
                  Pad(f113_, 4) + Pad(f117_, 4) + Pad(f123_, 1) + "\n");
  }
  return out;
}

// ---- listing reader -------------------------------------------------------

int32_t SplitListing(SectionTable& table, const std::string& listingPath, const std::string& dest,
                     bool update, ProgressView* view) {
  Progress progress(view);
  progress.Create(0, "ASCII-FMS", kCaptionRecovery);
  progress.Step(0);

  table.ResetCounts();
  table.SetFault({});
  const std::string stagedIni = DbIniPath(DbIniStageDir(dest));
  int32_t err = table.OpenAll(dest);
  if (err == 0 && (err = BeginDbIniStage(dest)) != 0) table.SetFault(DbIniStageDir(dest));
  int64_t lines = 0;
  if (err == 0) {
    try {
      std::unique_ptr<std::FILE, FileCloser> lf(std::fopen(listingPath.c_str(), "rb"));
      if (!lf) {
        table.SetFault(listingPath);
        throw FileError{FileErrorCode(errno)};
      }
      if (std::fseek(lf.get(), 0, SEEK_END) == 0) {
        long size = std::ftell(lf.get());
        // The total is the size in bytes, held at the int32 maximum, to match the byte counts used
        // for the steps.
        progress.SetTotal(size < 0 ? 0 : (size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size)));
      }
      std::rewind(lf.get());

      LineReader reader(lf.get());
      int64_t bytesAtStep = 0;
      // A fault of the listing's text at the line last read.
      auto atLine = [&](int64_t n) {
        table.SetFault(listingPath, static_cast<int32_t>(n > INT32_MAX ? INT32_MAX : n));
      };
      // Every 51 lines the progress is stepped by the bytes read since.
      auto counted = [&] {
        if (++lines % kStepLines != 0) return;
        int64_t inc = reader.bytes() - bytesAtStep;
        bytesAtStep = reader.bytes();
        // Step reports a cancel by returning true. Throwing leaves the page loops from whatever
        // depth the line was read at.
        if (progress.Step(static_cast<int32_t>(inc > INT32_MAX ? INT32_MAX : inc))) throw Cancelled{};
      };
      // A read inside a page: the end of the listing there is an access error.
      auto pageLine = [&](std::string* l) {
        if (!reader.Next(l)) {
          atLine(lines);
          throw FileError{kSplitAccess};
        }
        counted();
      };

      std::string serial;
      int current = -1;
      AltDestNormaliser altdest;
      MoraNormaliser mora;
      std::string line;
      while (err == 0 && reader.Next(&line)) {
        counted();
        if (serial.empty()) {
          size_t p = line.find(kSerialText);
          if (p != std::string::npos) {
            std::string_view content(line);
            if (!content.empty() && content.back() == '\n') content.remove_suffix(1);
            // Skips the label and one character after it, then takes 12: "SERIAL NO. ABC-1203-001"
            // gives ABC-1203-001. The first serial found is kept.
            size_t from = p + kSerialText.size() + 1;
            if (from < content.size()) serial = std::string(content.substr(from, 12));
          }
        }
        if (StartsWith(line, kBanner)) {
          pageLine(&line);
          pageLine(&line);  // the title line
          int entry = -1;
          for (int i = 0; i < kSectionCount && entry < 0; ++i)
            if (line.find(table[i].title) != std::string::npos) entry = i;
          if (entry < 0) {  // a page of no known section: its count checks nothing
            current = -1;
            continue;
          }
          current = entry;
          pageLine(&line);
          // A blank line after the title means that three more lines precede the records,
          // otherwise one. The last of them stays in line, where the header branch starts its
          // search.
          int more = line == "\n" ? 3 : 1;
          for (int i = 0; i < more; ++i) pageLine(&line);

          if (entry == 0) {
            // The header line is the one containing the serial. Without a serial the line just
            // read is taken.
            if (!serial.empty())
              while (line.find(serial) == std::string::npos) pageLine(&line);
            // Goes to the stage folder, so the live DB.INI is not touched here. The line count of
            // row 0 then records that the file was written, which is tested after the last page.
            err = WriteDbIni(DbIniStageDir(dest), "", line);
            if (err == 0)
              ++table[0].lineCount;
            else
              table.SetFault(stagedIni);
          } else if (!table.IsOpen(entry)) {
            err = kSplitNoHandle;
          } else {
            for (;;) {
              pageLine(&line);
              // The line that ends the page stays in line, so a record count is checked below
              // without another read.
              if (line == "\n" || StartsWith(line, kRunOn) || StartsWith(line, kRecordCount) ||
                  StartsWith(line, kStars))
                break;
              std::string_view content(line);
              if (content.back() == '\n') content.remove_suffix(1);
              if (table[entry].code == kSecAltDest || table[entry].code == kSecGridMora) {
                auto out = table[entry].code == kSecAltDest ? altdest.Lines(content)
                                                             : mora.Lines(content);
                // One listing line can give several output lines or none, and all of them are
                // recorded under the same listing line number.
                for (const std::string& o : out)
                  if ((err = table.AppendLine(entry, o, ListingLineNo(lines))) != 0) break;
              } else {
                err = table.AppendLine(entry, line, ListingLineNo(lines));
              }
              if (err) {
                table.SetFault(table.WorkFilePath(dest, entry));
                break;
              }
            }
          }
        }
        if (err == 0 && StartsWith(line, kRecordCount) && current >= 0) {
          size_t d = line.find_first_of("0123456789");
          int32_t n = d == std::string::npos ? 0 : ReadInteger(std::string_view(line).substr(d));
          int code = table[current].code;
          // The count is compared with the lines gathered over all pages of the section so far.
          // The two normalised sections are left out, because their output lines do not match
          // listing lines one to one.
          if (code != kSecAltDest && code != kSecGridMora && n != table[current].lineCount) {
            err = kSplitCountMismatch;
            atLine(lines);
          }
        }
      }
      lf.reset();
      // The lines still buffered go now: a work file cut short by a full
      // disk would convert fewer records than the listing holds.
      if (const int cut = table.CloseAll(); cut >= 0 && err == 0) {
        err = kSplitOther;
        table.SetFault(table.WorkFilePath(dest, cut));
      }
      if (err == 0 && table.TotalLines() == 0) {
        err = kSplitNoData;
        table.SetFault(listingPath);
      }
      // Without a header page the entries come from the serial, or from today's date if that is
      // empty too. An update skips this and may end with no DB.INI staged.
      if (err == 0 && table[0].lineCount == 0 && !update) {
        err = WriteDbIni(DbIniStageDir(dest), serial, "");
        if (err == 0)
          ++table[0].lineCount;
        else
          table.SetFault(stagedIni);
      }
    } catch (const FileError& e) {
      err = e.code;
    } catch (const ReadError& e) {
      err = e.code;
      // lines counts the lines read completely, so the one that failed is the next.
      table.SetFault(listingPath, static_cast<int32_t>(lines + 1 > INT32_MAX ? INT32_MAX : lines + 1));
    } catch (const Cancelled&) {
      err = kSplitCancelled;
    } catch (const std::bad_alloc&) {
      err = kSplitOther;
    }
  }
  // Covers the paths that left the try block early or never entered it; after a normal run nothing
  // is open any more.
  table.CloseAll();
  // After a success the stage folder is kept, ready for CommitDbIni.
  if (err != 0) DiscardDbIni(dest);
  progress.Destroy();
  return err;
}

}  // namespace navconv
