// RADIONAV's state file 17: one transfer routine for saving and restoring.
#include "standins/radionav_state.h"

#include <cmath>
#include <cstring>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "px/path.h"

namespace radnavstate {
namespace {

// SaveFile17 and RestoreFile17 pass these two numbers as literals, so a change here must be made
// there too.
constexpr int32_t kReadOp = 1004;
constexpr int32_t kSaveOp = 1003;
constexpr int32_t kIdentAt = 8;   // in a navaid entry
constexpr int32_t kIcaoAfter = 6;  // after an ident
constexpr int32_t kTextField = 6;  // bytes an ident or ICAO text may use

// Transfer moves these arrays as raw blocks, so their byte counts are part of the file format.
static_assert(sizeof(RadioNavImage::cRadios) == 1104);
static_assert(sizeof(RadioNavImage::cDesel) == 192);
static_assert(sizeof(RadioNavVars::cGroups) == 5 + 8 + 4 + 5 + 8 + 4 + 5 + 8 + 4 + 5 + 8 + 5 + 8);

// Stops at the first zero or after five characters, so a field without a terminator is never read
// past its end.
std::string Text(const uint8_t* p) {
  size_t n = 0;
  while (n < kTextField - 1 && p[n]) ++n;
  return std::string(reinterpret_cast<const char*>(p), n);
}

// Clearing all six bytes first leaves a terminator after the longest text: "ABCDEF" is stored as
// "ABCDE" and a zero.
void PutText(uint8_t* p, const std::string& s) {
  std::memset(p, 0, kTextField);
  std::memcpy(p, s.data(), std::min<size_t>(s.size(), kTextField - 1));
}

// Size of a file of version `iv` (thousandths), with or without the version.
constexpr int32_t FileSize(int32_t iv, bool versioned) {
  // Must follow Transfer block for block, since a restore refuses a file whose size differs by
  // even one byte. Version 3200 with its version field sums to 3699 bytes, version 2010 without
  // one to 3601.
  return (versioned ? 8 : 0) + 832 + 272 + 24 + (iv >= 2100 ? 16 : 8) + 192 + 4 + 104 +
         (iv >= 3200 ? 36 : 0) + (iv >= 3000 ? 4 : 0) + (iv >= 2020 ? 12 : 0) + 77 + 1800 + 6 +
         (iv >= 3200 ? 8 : 0) + (iv >= 3001 ? 4 : iv >= 2020 ? 8 : 2) + 248 + 32 +
         (iv >= 2020 ? 8 : 0) + (iv >= 3200 ? 12 : 0);
}
static_assert(FileSize(3200, true) == kSaveSize);
static_assert(FileSize(2010, false) == kOldSize);

std::string StatePath() {
  const HostRecord* h = Ctx().host;
  if (!h) return {};
  auto field = [](const char* s, size_t n) { return std::string(s, strnlen(s, n)); };
  char number[8];
  std::snprintf(number, sizeof number, "%02d", fmgs::ModuleStateFile(fmgs::kModRadioNav));
  return px::NativePath(field(h->szStateDir, sizeof h->szStateDir) + "\\" +
                        field(h->szStatePrefix, sizeof h->szStatePrefix) + number + ".BIN");
}

// The oldest time stamp a file may give, in seconds either way.
constexpr int32_t kAgeMax = 366 * 86400;

// Only reports and returns the code; a caller that still has the file open closes it through fail.
int32_t Refuse() {
  Fmgs00NewsSend(fmgs::kModRadioNav, ERR_STATE_FILE, "Problem of read in file '%s'.\n",
                 StatePath().c_str());
  return ERR_STATE_FILE;
}

// The blocks after the version, in file order, for version `iv`.
int32_t Transfer(bool save, int32_t iv, RadioNavImage& r, RadioNavVars& v, int32_t secOfDay) {
  const int32_t code = save ? SL_WRITE : SL_READ;
  auto x = [&](void* p, int32_t n) { return Fmgs00SaveLoad(code, fmgs::kModRadioNav, p, n); };
  int32_t e = 0;
  // After the first error the later transfers do nothing, so that first code is the one returned.
  auto X = [&](void* p, int32_t n) {
    if (!e) e = x(p, n);
  };
  // This block starts eight bytes into the array and so runs eight bytes into the ILS entries. The
  // ILS block must come after it, so that on a read its own bytes are the ones that stay.
  X(r.cRadios + kIdentAt, kNavAids * kNavAidSize);
  X(r.cRadios + kNavAids * kNavAidSize, kIlsEntries * kIlsSize);
  X(&r.lLocValid, 4);
  X(&r.lLocWord, 4);
  X(&r.dLocDev, 8);
  X(&r.dGsDev, 8);
  if (iv >= 2100) {
    X(&r.dPair[0], 8);
    X(&r.dPair[1], 8);
  } else {
    // Older files hold one value, which serves for both members.
    X(&r.dPair[0], 8);
    r.dPair[1] = r.dPair[0];
  }
  X(r.cDesel, sizeof r.cDesel);
  X(&r.lNbDeselNavaids, 4);
  for (auto& s : r.lService) X(s, 8);
  // On a read of an older file these words keep what the staging copy already held.
  if (iv >= 3200) {
    X(r.lWords32, 16);
    X(&r.dPair32[0], 8);
    X(&r.dPair32[1], 8);
    X(&r.lWord32, 4);
  }
  if (iv >= 3000) X(&r.lWord30, 4);
  if (iv >= 2020) {
    X(r.lWords202, 8);
    X(&r.lGpsPrimary, 4);
  } else {
    r.lWords202[0] = r.lWords202[1] = r.lGpsPrimary = 0;
  }
  X(v.cGroups, sizeof v.cGroups);
  X(v.cTable, sizeof v.cTable);
  X(&v.lWord, 4);
  X(&v.sWord, 2);
  if (iv >= 3200) {
    X(v.lWords32, 8);
  } else {
    v.lWords32[0] = v.lWords32[1] = 0;
  }
  if (iv >= 3001) {
    X(&v.lFlag, 4);
  } else if (iv >= 2020) {
    // Versions 2020 to 3000 carry four more bytes here, read only to keep the following blocks in
    // place.
    uint8_t skip[4] = {};
    X(&v.lFlag, 4);
    X(skip, 4);
  } else {
    // Before 2020 the flag is the first of two bytes; any nonzero value becomes 1 and the second
    // byte is dropped.
    uint8_t b[2] = {};
    X(b, 2);
    v.lFlag = b[0] != 0;
  }
  X(v.cTables, sizeof v.cTables);
  X(v.lPairs, sizeof v.lPairs);
  if (iv >= 2020) {
    // The file holds an age, not a time of day. A stamp of 35400 saved at 36000 is written as 600,
    // and restoring at 50000 gives 49400.
    int32_t t = save ? secOfDay - v.lTimeStamp : 0;
    X(&t, 4);
    // The time stamp's age: a file that gives it beyond a year is refused
    // (it would overflow the time of day it is taken from).
    if (!save && !e && (t < -kAgeMax || t > kAgeMax)) e = Refuse();
    if (!save && !e) v.lTimeStamp = secOfDay - t;
    X(&v.lWord202, 4);
  } else {
    // With no age in the file, the stamp becomes the present time.
    v.lTimeStamp = secOfDay;
    v.lWord202 = 0;
  }
  if (iv >= 3200) {
    X(&v.dTail, 8);
    X(&v.lTail, 4);
  } else {
    v.lTail = 0;
  }
  return e;
}

}  // namespace

// One context serves the whole library: callers set its host, record and variables before a save,
// and read them back after a restore.
Context& Ctx() {
  static Context c;
  return c;
}

void InitRadioNavRecord(HostRecord* host) {
  Context& c = Ctx();
  c.host = host;
  c.rec = RadioNavImage{};
  c.vars = RadioNavVars{};
  c.version = 0.0;
  // The header points into the context's own record, which is static, so the address published to
  // the host below stays good.
  c.rec.Header.pFirst = &c.rec.cFirst;
  c.rec.Header.pLast = &c.rec.cEnd;
  if (host) {
    host->RadioNav.pRecord = &c.rec;
    c.vars.lTimeStamp = host->lSecOfDay;
  }
}

// Saves or restores the shared context; any other operation returns 0 without opening a file. A
// restore settles the version, checks the exact size, reads into copies and commits them last, so
// a failure leaves the context as it was.
int32_t LoadRadioNavState(int32_t op) {
  Context& c = Ctx();
  const int32_t secOfDay = c.host ? c.host->lSecOfDay : 0;
  if (op == kSaveOp) {
    if (int32_t e = Fmgs00SaveLoad(SL_OPEN_WRITE, fmgs::kModRadioNav, nullptr, 0)) return e;
    double version = kSaveVersion;
    int32_t e = Fmgs00SaveLoad(SL_WRITE, fmgs::kModRadioNav, &version, 8);
    if (!e) e = Transfer(true, 3200, c.rec, c.vars, secOfDay);
    // Closed even when a write failed; the write's error is what the caller gets.
    Fmgs00SaveLoad(SL_CLOSE_WRITE, fmgs::kModRadioNav, nullptr, 0);
    return e;
  }
  if (op != kReadOp) return 0;

  if (int32_t e = Fmgs00SaveLoad(SL_OPEN_READ, fmgs::kModRadioNav, nullptr, 0)) return e;
  auto fail = [](int32_t e) {
    Fmgs00SaveLoad(SL_CLOSE_READ, fmgs::kModRadioNav, nullptr, 0);
    return e;
  };
  int32_t size = 0;
  if (Fmgs00SaveLoad(SL_SIZE, fmgs::kModRadioNav, &size, 4) != 0) return fail(Refuse());
  // A file of exactly the old size has no version field and is taken as 2.01; any other must begin
  // with one.
  double version = 2.01;
  if (size != kOldSize) {
    if (size < 8) return fail(Refuse());
    if (int32_t e = Fmgs00SaveLoad(SL_READ, fmgs::kModRadioNav, &version, 8)) return fail(e);
    if (!std::isfinite(version) || version < 2.0095 || version > 3.2005) return fail(Refuse());
  }
  // Rounded, not cut: 2.01 times 1000 can fall just below 2010, and cutting would give 2009.
  const int32_t iv = static_cast<int32_t>(std::lround(version * 1000));
  // the file as its version's writer made it: no byte short, none after
  if (size != FileSize(iv, size != kOldSize)) return fail(Refuse());

  // Staging copies: the state changes only once the whole file was good.
  RadioNavImage rec = c.rec;
  RadioNavVars vars = c.vars;
  if (int32_t e = Transfer(false, iv, rec, vars, secOfDay)) return fail(e);
  Fmgs00SaveLoad(SL_CLOSE_READ, fmgs::kModRadioNav, nullptr, 0);
  if (rec.lNbDeselNavaids < 0 || rec.lNbDeselNavaids > kDeselEntries ||
      !std::isfinite(rec.dLocDev) || !std::isfinite(rec.dGsDev))
    return Refuse();
  // The header and the end markers belong to the live record, not to the file.
  rec.Header = c.rec.Header;
  rec.cFirst = c.rec.cFirst;
  rec.cEnd = c.rec.cEnd;
  // Copied in place, so the record pointer given to the host still holds.
  c.rec = rec;
  c.vars = vars;
  c.version = version;
  return 0;
}

// The index counts from 0 and is not checked here or in the accessors below; callers keep it
// within the table.
std::string NavAidIdent(const RadioNavImage& r, int32_t k) {
  return Text(r.cRadios + k * kNavAidSize + kIdentAt);
}
std::string NavAidIcao(const RadioNavImage& r, int32_t k) {
  return Text(r.cRadios + k * kNavAidSize + kIdentAt + kIcaoAfter);
}
std::string IlsIdent(const RadioNavImage& r, int32_t i) {
  return Text(r.cRadios + kNavAids * kNavAidSize + i * kIlsSize);
}
std::string IlsIcao(const RadioNavImage& r, int32_t i) {
  return Text(r.cRadios + kNavAids * kNavAidSize + i * kIlsSize + kIcaoAfter);
}
std::string DeselIdent(const RadioNavImage& r, int32_t d) { return Text(r.cDesel + d * kDeselSize); }
std::string DeselIcao(const RadioNavImage& r, int32_t d) {
  return Text(r.cDesel + d * kDeselSize + kIcaoAfter);
}
int32_t DeselClass(const RadioNavImage& r, int32_t d) {
  int32_t v;
  // Copied bytewise because the class lies in a byte array, after two six-byte texts, with no
  // alignment promised.
  std::memcpy(&v, r.cDesel + d * kDeselSize + 12, 4);
  return v;
}

void SetNavAid(RadioNavImage& r, int32_t k, const std::string& ident, const std::string& icao) {
  PutText(r.cRadios + k * kNavAidSize + kIdentAt, ident);
  PutText(r.cRadios + k * kNavAidSize + kIdentAt + kIcaoAfter, icao);
}
void SetIls(RadioNavImage& r, int32_t i, const std::string& ident, const std::string& icao) {
  uint8_t* p = r.cRadios + kNavAids * kNavAidSize + i * kIlsSize;
  PutText(p, ident);
  PutText(p + kIcaoAfter, icao);
}
void SetDesel(RadioNavImage& r, int32_t d, const std::string& ident, const std::string& icao,
              int32_t navClass) {
  uint8_t* p = r.cDesel + d * kDeselSize;
  PutText(p, ident);
  PutText(p + kIcaoAfter, icao);
  std::memcpy(p + 12, &navClass, 4);
}

}  // namespace radnavstate
