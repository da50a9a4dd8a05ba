/*
 * Writes, stages and reads DB.INI, which holds the dates and references of the active and previous
 * database and one section for each fuel policy. New content can be built in a stage folder below
 * the target directory, so the live file stays as it is until CommitDbIni puts the staged one in
 * its place. BeginDbIniStage empties that folder first, StageCurrentDbIni fills it from the live
 * file, and DiscardDbIni removes it. The writers take a directory and work the same on the live
 * folder or the stage. Failures are returned as the small codes of FileErrorCode, with 0 for
 * success.
 */
#include "navconv/dbini.h"

#include <dirent.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>
#include <langinfo.h>
#include <locale.h>

#include "navconv/cutter.h"
#include "px/clock.h"
#include "px/path.h"
#include "px/profile.h"
#include "px/replace.h"

namespace navconv {

namespace {

// Characters `from`..`to` (1-based, inclusive) of the line, stopping at its end.
std::string Piece(std::string_view line, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i <= to && i <= line.size(); ++i) out += line[i - 1];
  return out;
}

// The line without its line end.
std::string_view Content(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

const char* const kMonths[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Wraps at both ends of the year, so a caller can pass the month before: for January, m - 1 is 0
// and gives DEC.
const char* MonthName(int32_t m) {
  if (m < 1) return "DEC";
  if (m > 12) return "JAN";
  return kMonths[m - 1];
}

// Today's date, the user's local day, in the user's short date format.
std::string ShortDate() {
  px::SystemTime now = px::LocalNow();
  std::tm tm{};
  // std::tm counts years from 1900 and months from 0.
  tm.tm_year = now.wYear - 1900;
  tm.tm_mon = now.wMonth - 1;
  tm.tm_mday = now.wDay;
  char buf[64] = {};
  // The empty name takes the locale from the user's environment, and a separate locale object
  // leaves the global one of the process alone. C is the fallback when that locale cannot be
  // loaded.
  locale_t loc = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  if (loc != static_cast<locale_t>(0)) {
    strftime_l(buf, sizeof buf, nl_langinfo_l(D_FMT, loc), &tm, loc);
    freelocale(loc);
  }
  std::string s(buf);
  if (s.size() > 18) s.resize(18);
  return s;
}

int32_t WriteBytes(const std::string& path, const std::string& bytes) {
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return FileErrorCode(errno);
  size_t n = std::fwrite(bytes.data(), 1, bytes.size(), f);
  // Saved before fclose can change it. A short write that left errno at 0 is reported as a full
  // disk.
  int err = errno;
  // Buffered bytes may reach the disk only at the close, so a failing fclose counts even when
  // fwrite took everything.
  if (std::fclose(f) != 0 && n == bytes.size()) return FileErrorCode(errno);
  if (n != bytes.size()) return FileErrorCode(err ? err : ENOSPC);
  return 0;
}

}  // namespace

// Folds errno into five groups: not found, no usable handle, access refused or busy, no space, and
// the rest. An errno of 0 also gives 5, so a failure can never be returned as 0.
int32_t FileErrorCode(int err) {
  switch (err) {
    case ENOENT: case ENOTDIR: return 1;
    case EMFILE: case ENFILE: case EBADF: return 2;
    case EACCES: case EPERM: case EBUSY: return 3;
    case ENOSPC: case EDQUOT: return 4;
    default: return 5;
  }
}

// An existing file of another case ("db.ini") is the same file.
std::string DbIniPath(const std::string& dir) { return px::NativePath(dir + "/" + kDbIniName); }

// The header line is preferred and is the only source that fills the previous entries; next comes
// the serial, then today's date. The text starts out empty and replaces the whole file, so this
// must run before WriteFuelPolicy adds its sections.
int32_t WriteDbIni(const std::string& dir, std::string_view serial, std::string_view headerLine) {
  std::string aDate, aRef, pDate, pRef;
  std::string_view h = Content(headerLine);
  if (!headerLine.empty()) {
    // Joins day and month of two dates and skips the separators between them: 01 JAN at column 41
    // and 28 JAN at column 52 give 01JAN-28JAN.
    aDate = Piece(h, 41, 42) + Piece(h, 44, 46) + "-" + Piece(h, 52, 53) + Piece(h, 55, 57);
    aRef = Piece(h, 66, 68) + Piece(h, 35, 38) + Piece(h, 75, 77);
    pDate = Piece(h, 9, 10) + Piece(h, 12, 14) + "-" + Piece(h, 20, 21) + Piece(h, 23, 25);
    pRef = Piece(h, 66, 68) + Piece(h, 2, 5) + Piece(h, 75, 77);
  } else if (!serial.empty()) {
    std::string_view s = Content(serial);
    // Columns 4 and 9 are left out: ABC-1203-001 gives ABC1203001. Columns 7 and 8 are read as the
    // month, here 3, so the date becomes 01FEB-01MAR.
    aRef = Piece(s, 1, 3) + Piece(s, 5, 8) + Piece(s, 10, 12);
    int32_t m = ReadInteger(Piece(s, 7, 8));
    aDate = std::string("01") + MonthName(m - 1) + "-01" + MonthName(m);
  } else {
    aDate = ShortDate();
    aRef = "UNKNOWN";
  }
  px::profile::Text ini;  // a new text: Windows line ends
  ini.Write("ACTIVE_DB", "Date", aDate.c_str());
  ini.Write("ACTIVE_DB", "Ref", aRef.c_str());
  ini.Write("PREVIOUS_DB", "Date", pDate.c_str());
  ini.Write("PREVIOUS_DB", "Ref", pRef.c_str());
  return WriteBytes(DbIniPath(dir), ini.Bytes());
}

std::string DbIniStageDir(const std::string& dir) { return dir + "/" + kDbIniStageName; }

namespace {

std::string StagedPath(const std::string& dir) {
  return DbIniStageDir(dir) + "/" + kDbIniName;
}

int32_t MakeStageDir(const std::string& dir) {
  const std::string stage = DbIniStageDir(dir);
  if (::mkdir(stage.c_str(), 0777) == 0) return 0;
  struct stat st {};
  // A folder that is already there is as good as a new one, which lets StageCurrentDbIni call this
  // after BeginDbIniStage.
  if (errno == EEXIST && ::stat(stage.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return 0;
  // errno is still EEXIST when the name belongs to something other than a folder, and that is
  // reported as ENOTDIR.
  return FileErrorCode(errno == EEXIST ? ENOTDIR : errno);
}

}  // namespace

// Clearing first keeps a file staged by an earlier, interrupted run from being committed by this
// one.
int32_t BeginDbIniStage(const std::string& dir) {
  DiscardDbIni(dir);
  return MakeStageDir(dir);
}

bool DbIniStaged(const std::string& dir) {
  struct stat st {};
  return ::stat(StagedPath(dir).c_str(), &st) == 0;
}

int32_t StageCurrentDbIni(const std::string& dir) {
  if (int32_t r = MakeStageDir(dir)) return r;
  // A file staged already is newer than the live one and must not be overwritten by it.
  if (DbIniStaged(dir)) return 0;
  std::FILE* f = std::fopen(DbIniPath(dir).c_str(), "rb");
  // Having no live file is no error: the stage folder then exists but stays empty.
  if (!f) return errno == ENOENT ? 0 : FileErrorCode(errno);
  std::string bytes;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  const bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) return FileErrorCode(EIO);
  return WriteBytes(StagedPath(dir), bytes);
}

// With nothing staged this succeeds and leaves the live file untouched. Given a set, the bytes are
// written through a ReplacingFile that belongs to it; otherwise a rename swaps the file in one
// step. The stage is discarded on failure too, so a failed commit cannot be repeated from it.
int32_t CommitDbIni(const std::string& dir, px::FileSet* set) {
  int32_t r = 0;
  if (set && DbIniStaged(dir)) {
    std::string bytes;
    std::FILE* f = std::fopen(StagedPath(dir).c_str(), "rb");
    if (!f) {
      r = FileErrorCode(errno);
    } else {
      char buf[4096];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
      if (std::ferror(f)) r = FileErrorCode(EIO);
      std::fclose(f);
    }
    px::ReplacingFile out;
    int err = 0;
    // The steps run in order and stop at the first nonzero error, which is then mapped.
    if (r == 0 && ((err = out.Open(DbIniPath(dir), set)) || (err = out.Write(bytes)) || (err = out.Commit())))
      r = FileErrorCode(err);
  } else if (DbIniStaged(dir) && std::rename(StagedPath(dir).c_str(), DbIniPath(dir).c_str()) != 0) {
    r = FileErrorCode(errno);
  }
  DiscardDbIni(dir);
  return r;
}

void DiscardDbIni(const std::string& dir) {
  const std::string stage = DbIniStageDir(dir);
  // The folder is the conversion's own: whatever a run killed while
  // staging left there (a staged DB.INI, the temporary of a profile write
  // into it) goes with it.
  if (DIR* d = ::opendir(stage.c_str())) {
    // The names are collected before the first unlink, because changing a folder while readdir
    // walks it leaves open which entries are still returned. The folder must be empty for rmdir to
    // work.
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d))
      if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
    ::closedir(d);
    for (const std::string& name : names) ::unlink((stage + "/" + name).c_str());
  }
  ::rmdir(stage.c_str());
}

// Turns one line into one section named FP plus the code from columns 7 and 8, so code 01 gives
// FP01.
void WriteFuelPolicy(std::string_view line, const std::string& dir) {
  struct Key {
    const char* name;
    int col, width;
  };
  // Columns are 1-based. Cut gives an empty text for a field the line does not fully reach, so a
  // line shorter than 58 characters writes FF_INF with an empty value.
  static const Key keys[] = {{"RSV_FL", 11, 1},  {"RSV_ALTN", 14, 1}, {"FINAL_DEST", 17, 1},
                             {"FINAL_ALT", 20, 5}, {"TAXI", 27, 3},    {"RTE_RSV", 32, 4},
                             {"UP_LVL", 37, 5},  {"LW_LVL", 43, 5},   {"FT_INF", 50, 2},
                             {"FT_PRF", 54, 2},  {"FF_INF", 57, 2}};
  std::string section = "FP" + Cut(line, 7, 2);
  std::string path = DbIniPath(dir);
  for (const Key& k : keys) {
    std::string v = Cut(line, k.col, k.width);
    // A line end inside a cut field is no part of the value.
    while (!v.empty() && (v.back() == '\n' || v.back() == '\r')) v.pop_back();
    px::profile::Write(path, section, k.name, v.c_str());
  }
}

bool ReadDbIni(const std::string& dir, DbIniInfo* out) {
  std::string path = DbIniPath(dir);
  // Opened only to see whether the file can be read. Missing keys come back as the empty default,
  // so a missing file would otherwise look like one with blank entries. On false, out is
  // unchanged.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  out->activeDate = px::profile::GetString(path, "ACTIVE_DB", "Date", "");
  out->activeRef = px::profile::GetString(path, "ACTIVE_DB", "Ref", "");
  out->previousDate = px::profile::GetString(path, "PREVIOUS_DB", "Date", "");
  out->previousRef = px::profile::GetString(path, "PREVIOUS_DB", "Ref", "");
  return true;
}

std::vector<FuelPolicy> ReadFuelPolicies(const std::string& dir) {
  std::string path = DbIniPath(dir);
  std::vector<FuelPolicy> out;
  for (const std::string& s : px::profile::Sections(path)) {
    // Accepts the prefix in either case. What follows it is the policy code, the reverse of how
    // WriteFuelPolicy builds the section name.
    if (s.size() < 2 || (s[0] != 'F' && s[0] != 'f') || (s[1] != 'P' && s[1] != 'p')) continue;
    FuelPolicy p;
    p.code = s.substr(2);
    auto get = [&](const char* k) { return px::profile::GetString(path, s, k, ""); };
    p.rsvFl = get("RSV_FL");
    p.rsvAltn = get("RSV_ALTN");
    p.finalDest = get("FINAL_DEST");
    p.finalAlt = get("FINAL_ALT");
    p.taxi = get("TAXI");
    p.rteRsv = get("RTE_RSV");
    p.upLvl = get("UP_LVL");
    p.lwLvl = get("LW_LVL");
    p.ftInf = get("FT_INF");
    p.ftPrf = get("FT_PRF");
    p.ffInf = get("FF_INF");
    out.push_back(p);
  }
  return out;
}

}  // namespace navconv
