// Time-stamped scripts of the FCU and MANETTES stand-ins: FMGS.INI names a
// file ([FCU] script=, [MANETTES] script=; relative to the root folder), and
// each cycle the stand-in writes into its record the lines whose time has
// come. A member marked as a pulse (the FCU's lLastEvent) holds its value for
// exactly one cycle of the stand-in and is 0 again in the next, whoever put
// it there: a script line, a window, or a writer of the record between two
// cycles (a test's pilot).
//
// Grammar (one entry a line; blank lines and lines beginning with ';' or '#'
// are skipped):
//   line   := time member [index] value
//   time   := seconds since the start, decimal, not below the previous line's
//   member := a member name of the record's table; index for array members
//   value  := a number
// Example:
//   0     dSelAlt 12000
//   2.5   lPbState 1 1
//   3     lLastEvent 7
// A line that cannot be read gets one events-board line naming the file and
// the line, and is skipped; the rest of the script still plays.
#pragma once
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "pxkit/module.h"
#include "px/path.h"

namespace standins {

enum class FieldKind { kLong, kDouble, kByte };

// One settable member of a record: its name, where it lies, its kind and the
// number of elements (1 for a scalar).
struct ScriptField {
  const char* szName;
  size_t offset;
  FieldKind kind;
  int32_t count;
  bool bPulse;
};

// The value can be held by the member: finite, and whole and in range for
// an integer member.
inline bool Fits(const ScriptField& f, double v) {
  if (!std::isfinite(v)) return false;
  if (f.kind == FieldKind::kLong && (v != std::trunc(v) || std::fabs(v) > 2147483647.0)) return false;
  if (f.kind == FieldKind::kByte && (v != std::trunc(v) || v < 0 || v > 255)) return false;
  return true;
}

// Writes element k of member f of the record at `base`.
inline void PutField(char* base, const ScriptField& f, int32_t k, double v) {
  switch (f.kind) {
    case FieldKind::kLong: {
      int32_t x = static_cast<int32_t>(v);
      std::memcpy(base + f.offset + 4 * k, &x, 4);
      break;
    }
    case FieldKind::kDouble:
      std::memcpy(base + f.offset + 8 * k, &v, 8);
      break;
    case FieldKind::kByte: {
      uint8_t x = static_cast<uint8_t>(v);
      std::memcpy(base + f.offset + k, &x, 1);
      break;
    }
  }
}

// One entry of a script line or of a window driver (member by name, index,
// value) put into the record: false, and nothing changed, when the table has
// no such member, the index is outside it or the value does not fit.
inline bool PutEntry(void* record, const ScriptField* fields, size_t n, const char* name,
                     int32_t index, double value) {
  for (size_t i = 0; i < n; ++i) {
    const ScriptField& f = fields[i];
    if (std::strcmp(f.szName, name) != 0) continue;
    if (index < 0 || index >= f.count || !Fits(f, value)) return false;
    PutField(static_cast<char*>(record), f, index, value);
    return true;
  }
  return false;
}

class Script {
 public:
  struct Entry {
    double dTime;
    const ScriptField* field;
    int32_t index;
    double dValue;
  };

  // The record's member table: its pulses go back to 0 each cycle whether
  // or not a script plays (a window's event lasts one cycle as well).
  void UseFields(const ScriptField* fields, size_t nFields) {
    fields_ = fields;
    nFields_ = nFields;
  }

  // Reads the script; bad lines are reported under `module` and skipped. A
  // file that cannot be opened gets one line and plays nothing.
  void Load(const std::string& path, const ScriptField* fields, size_t nFields,
            int32_t module) {
    entries_.clear();
    next_ = 0;
    elapsed_ = 0.0;
    UseFields(fields, nFields);
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
      Fmgs00NewsSend(module, ERR_CONFIG_FILE, "Script %s cannot be read.\n", path.c_str());
      return;
    }
    char line[512];
    int32_t number = 0;
    double last = 0.0;
    while (std::fgets(line, sizeof line, f)) {
      ++number;
      const bool whole = std::strchr(line, '\n') || std::feof(f);
      if (!whole) {  // a line longer than any entry: skip the rest of it
        int c;
        while ((c = std::fgetc(f)) != EOF && c != '\n') {}
      }
      Entry e{};
      const int32_t r = whole ? Parse(line, e) : -1;
      if (r == 0) continue;
      if (r < 0 || e.dTime < last) {
        Fmgs00NewsSend(module, ERR_CONFIG_FILE, "Script %s line %d refused.\n", path.c_str(),
                       static_cast<int>(number));
        continue;
      }
      last = e.dTime;
      entries_.push_back(e);
    }
    std::fclose(f);
  }

  // One cycle of `dt` seconds on `record`: the pulses seen for a whole cycle
  // back to 0 (one written since the last cycle stays for this one), then
  // the lines whose time has come.
  void Step(void* record, double dt) {
    char* base = static_cast<char*>(record);
    size_t j = 0;
    for (size_t i = 0; i < nFields_; ++i)
      if (fields_[i].bPulse)
        for (int32_t k = 0; k < fields_[i].count; ++k, ++j)
          if (j < left_.size() && Get(base, fields_[i], k) == left_[j]) Put(base, fields_[i], k, 0.0);
    if (std::isfinite(dt) && dt > 0) elapsed_ += dt;
    while (next_ >= 0 && static_cast<size_t>(next_) < entries_.size() &&
           entries_[static_cast<size_t>(next_)].dTime <= elapsed_ + 1e-9) {
      const Entry& e = entries_[static_cast<size_t>(next_++)];
      Put(base, *e.field, e.index, e.dValue);
    }
  }

  // The end of the stand-in's cycle (its window's entries put too), or a
  // restored record: the pulses as they stand are seen from here on.
  void Settle(const void* record) {
    const char* base = static_cast<const char*>(record);
    left_.clear();
    for (size_t i = 0; i < nFields_; ++i)
      if (fields_[i].bPulse)
        for (int32_t k = 0; k < fields_[i].count; ++k) left_.push_back(Get(base, fields_[i], k));
  }

  size_t Size() const { return entries_.size(); }
  // Where the script stands (the state a stand-in's file keeps): the next
  // entry and the seconds played.
  int32_t* NextWord() { return &next_; }
  double* ElapsedWord() { return &elapsed_; }
  void Clear() {
    entries_.clear();
    left_.clear();
    next_ = 0;
    elapsed_ = 0.0;
  }

 private:
  // 1 an entry, 0 nothing (blank or comment), -1 refused.
  int32_t Parse(char* line, Entry& e) const {
    char* p = line;
    while (*p == ' ' || *p == '\t') ++p;
    if (*p == '\0' || *p == '\n' || *p == '\r' || *p == ';' || *p == '#') return 0;
    char* end;
    errno = 0;
    e.dTime = std::strtod(p, &end);
    if (end == p || errno || !std::isfinite(e.dTime) || e.dTime < 0) return -1;
    p = end;
    char name[48];
    int n = 0;
    while (*p == ' ' || *p == '\t') ++p;
    while (*p && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') {
      if (n + 1 >= static_cast<int>(sizeof name)) return -1;
      name[n++] = *p++;
    }
    name[n] = '\0';
    e.field = nullptr;
    for (size_t i = 0; i < nFields_; ++i)
      if (std::strcmp(fields_[i].szName, name) == 0) e.field = &fields_[i];
    if (!e.field) return -1;
    e.index = 0;
    if (e.field->count > 1) {
      const long idx = std::strtol(p, &end, 10);
      if (end == p || idx < 0 || idx >= e.field->count) return -1;
      e.index = static_cast<int32_t>(idx);
      p = end;
    }
    errno = 0;
    e.dValue = std::strtod(p, &end);
    if (end == p || errno || !std::isfinite(e.dValue)) return -1;
    p = end;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    if (*p) return -1;
    return Fits(*e.field, e.dValue) ? 1 : -1;
  }

  static void Put(char* base, const ScriptField& f, int32_t k, double v) { PutField(base, f, k, v); }
  static double Get(const char* base, const ScriptField& f, int32_t k) {
    switch (f.kind) {
      case FieldKind::kLong: {
        int32_t x;
        std::memcpy(&x, base + f.offset + 4 * k, 4);
        return x;
      }
      case FieldKind::kDouble: {
        double x;
        std::memcpy(&x, base + f.offset + 8 * k, 8);
        return x;
      }
      case FieldKind::kByte:
        return static_cast<uint8_t>(base[f.offset + k]);
    }
    return 0.0;
  }

  std::vector<Entry> entries_;
  std::vector<double> left_;  // the pulses as the last cycle left them
  int32_t next_ = 0;
  double elapsed_ = 0.0;
  const ScriptField* fields_ = nullptr;
  size_t nFields_ = 0;
};

// An outside module that plays the script FMGS.INI names under [Section]
// script=; without the key it is the kit's plain stand-in.
// Its state file keeps the record's members of `State`, the cycle count and
// where the script stands.
template <class R, int32_t No, void (*Fill)(R&), const ScriptField* Fields, size_t NFields,
          const char* Section, const pxkit::StateField* State, size_t NState>
struct ScriptedModule {
  using Base = pxkit::OutsideModule<R, No, Fill, State, NState>;
  static inline Script script;

  // A restored script position lies within the script the start read; the
  // cycle count (the first word) and any counter a stand-in adds after the
  // script's word go on counting, so they lie well below their limit.
  static bool AcceptOwn(const int32_t* longs, const double* doubles) {
    bool ok = longs[1] >= 0 && static_cast<size_t>(longs[1]) <= script.Size() && doubles[0] >= 0;
    ok = ok && fmgs::StateWordOk(longs[0], 0, fmgs::kStateMaxCounter);
    for (size_t i = 2; i < Base::own.longs.size(); ++i)
      ok = ok && fmgs::StateWordOk(longs[i], 0, fmgs::kStateMaxCounter);
    return ok;
  }

  static int32_t Init(int32_t code, HostRecord* host) {
    const int32_t r = Base::Init(code, host);
    if (code == INIT_RESTORE && r == 0) script.Settle(&Base::record);  // seen before the save
    if (code != INIT_START || r != 0) return r;
    Base::own.longs = {&Base::cycles, script.NextWord()};
    Base::own.doubles = {script.ElapsedWord()};
    Base::own.accept = AcceptOwn;
    script.Clear();  // a new start forgets the previous start's script
    script.UseFields(Fields, NFields);
    const std::string ini = px::NativePath(std::string(host->szRootDir) + "/FMGS.INI");
    char value[fmgs::kPathMax] = "";
    // Without FMGS.INI there is no script to look for (and nothing to report).
    if (FILE* f = std::fopen(ini.c_str(), "rb")) {
      std::fclose(f);
      Fmgs00GetProfileString(Section, "script", "", value, sizeof value, ini.c_str());
    }
    if (value[0]) {
      std::string path = value;
      if (path[0] != '/' && path[0] != '\\') path = std::string(host->szRootDir) + "/" + path;
      script.Load(px::NativePath(path), Fields, NFields, No);
    }
    return 0;
  }
  // A stand-in that puts entries of its own after the script's (its window)
  // settles the script again after them.
  static int32_t Exec(int32_t code) {
    Base::Exec(code);
    if (Base::side.Runs(code) && Base::side.Host()) {
      script.Step(&Base::record, Base::side.Host()->dDt);
      script.Settle(&Base::record);
    }
    return 0;
  }
  static int32_t Test(int32_t caller, void* first, void* last) {
    return Base::Test(caller, first, last);
  }
};

}  // namespace standins
