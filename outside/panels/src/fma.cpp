/*
 * Translates the numeric mode codes of an SSteerer record into the texts, boxes and armed lines of
 * the five FMA columns. FmaOf fills the columns from one record, using the three mode text
 * functions, which can also be called alone. Each code is an index into a table of texts; a code
 * outside its table, or one with a null entry, comes out as empty text. Some tables depend on the
 * edition, so the same number can mean different modes in two builds.
 */
#include "panels/fma.h"

#include <cstring>
#include <iterator>

#include "records/steerer_traits.h"

namespace panels {
namespace {

// A text member, which may fill its field without a terminator.
template <size_t N>
std::string Text(const char (&t)[N]) {
  return std::string(t, ::strnlen(t, N));
}

// Strips spaces only. It also removes the joining space left when a looked-up text is empty, as in
// "MAN " for a thrust detail without an entry.
std::string Trim(std::string s) {
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The result is never null, so callers can build a std::string from it directly. Negative codes
// are rejected before the cast to size_t.
const char* Of(const char* const* table, size_t n, int32_t code) {
  return code >= 0 && static_cast<size_t>(code) < n && table[code] ? table[code] : "";
}

// cThrMode; 5 (manual thrust) takes its detail.
constexpr const char* kThr[] = {nullptr, "SPEED", "MACH", nullptr, nullptr, "MAN",
                                "THR LVR", "THR MCT", "THR CLB", "THR IDLE", "THR DES",
                                "THR DCLB1", "THR DCLB2"};
// cThrDetail of manual thrust.
constexpr const char* kManDetail[] = {nullptr, "TOGA", "FLX", nullptr, "MCT", "DTO"};
// The mode and armed codes of the edition (the A320 has the expedite modes,
// no cruise-level capture and no back course).
namespace tr = steerer_traits;
#ifdef FMGS_EDITION_A320
// The position is the code, so null entries must stay to keep later ones in place. FPA is 9 here
// and 7 in the other edition, which is why the code below compares with the tr:: constants and not
// with numbers.
constexpr const char* kVert[] = {nullptr, "SRS", "V/S", "CLB", "DES", "OP CLB", "OP DES", "EXP CLB",
                                 "EXP DES", "FPA", "ALT", "ALT*", "ALT CRZ", "ALT CST", "ALT CST*",
                                 "G/S*", "G/S", nullptr, "FINAL", "FLARE", "ROLL OUT", "LAND"};
constexpr const char* kLat[] = {nullptr, "RWY", "RWY TRK", "HDG", "TRACK", "NAV", "APP NAV",
                                "LOC*", "LOC", "GA TRK"};
// cAltArmed, cLatArmed.
constexpr const char* kAltArmed[] = {nullptr, "CLB", "ALT", "ALT", "DES"};
constexpr const char* kLatArmed[] = {nullptr, "LOC", "APP NAV", "NAV"};
#else
constexpr const char* kVert[] = {nullptr, "SRS", "V/S", "CLB", "DES", "OP CLB", "OP DES", "FPA",
                                 "ALT", "ALT*", "ALT CRZ", "ALT CRZ*", "ALT CST", "ALT CST*",
                                 "G/S*", "G/S", nullptr, "FINAL", "FLARE", "ROLL OUT", "LAND"};
constexpr const char* kLat[] = {nullptr, "RWY", "RWY TRK", "HDG", "TRACK", "NAV", "APP NAV",
                                "LOC*", "LOC", "LOC B/C*", "LOC B/C", "GA TRK"};
// Several codes share a text: 1 and 2 read CLB, 3 to 5 read ALT.
constexpr const char* kAltArmed[] = {nullptr, "CLB", "CLB", "ALT", "ALT", "ALT", "DES"};
constexpr const char* kLatArmed[] = {nullptr, "LOC", "LOC B/C", "APP NAV", "NAV"};
#endif
// Stops the build when a table and the edition's last code disagree. It checks lengths only; two
// entries swapped would still pass.
static_assert(std::size(kVert) == tr::kVertLastCode + 1 && std::size(kLat) == tr::kLatLastCode + 1 &&
              std::size(kAltArmed) == tr::kAltArmedLast + 1 && std::size(kLatArmed) == tr::kLatArmedLast + 1);
// cFmaMsg (5 and 6 add their value text).
constexpr const char* kMsg[] = {nullptr, "LVR CLB", "LVR MCT", nullptr, "THR LK", "SPEED SEL", "MACH SEL"};
// cMinimum (the value text follows).
constexpr const char* kMinimum[] = {nullptr, "NO DH", "MDA", "MDH", "DH"};
// The two tables number their states differently: both autopilots are code 1, while both flight
// directors are code 3.
constexpr const char* kAp[] = {nullptr, "AP1+2", "AP1", "AP2"};
constexpr const char* kFd[] = {nullptr, "1 FD -", "- FD 2", "1 FD 2"};

}  // namespace

std::string ThrustModeText(int32_t mode, int32_t detail, const char* szDetail) {
  std::string t = Of(kThr, std::size(kThr), mode);
  // Only manual thrust reads the detail, and only FLX (2) adds the text: a detail of " 45" gives
  // "MAN FLX 45".
  if (mode == 5) {
    t += std::string(" ") + Of(kManDetail, std::size(kManDetail), detail);
    if (detail == 2 && szDetail) t += " " + Trim(szDetail);
  }
  return Trim(t);
}

std::string VertModeText(int32_t mode, const char* szValue) {
  std::string t = Of(kVert, std::size(kVert), mode);
  // Only V/S and FPA carry a value; for other modes szValue is ignored. A null szValue leaves the
  // bare mode name.
  if ((mode == tr::kVertVs || mode == tr::kVertFpa) && szValue) t += " " + Trim(szValue);
  return Trim(t);
}

std::string LatModeText(int32_t mode) { return Of(kLat, std::size(kLat), mode); }

Fma FmaOf(const SSteerer& s) {
  Fma f;
  // Text makes a terminated copy of the field, and that temporary lives until the call has
  // returned, so passing its c_str() is valid.
  f.col[0].active = ThrustModeText(s.cThrMode, s.cThrDetail, Text(s.szThrDetail).c_str());
  f.col[0].box = s.cThrBox != 0;
  if (s.cFmaMsg != 0) {
    std::string m = Of(kMsg, std::size(kMsg), s.cFmaMsg);
    // Codes 5 and 6 are SPEED SEL and MACH SEL, whose value comes from the record.
    if (s.cFmaMsg == 5 || s.cFmaMsg == 6) m += " " + Trim(Text(s.szFmaMsg));
    f.col[0].third = Trim(m);
  }
  f.col[1].active = VertModeText(s.cVertMode, Text(s.szVertText).c_str());
  f.col[1].box = s.cVertBox != 0;
  std::string armed = Of(kAltArmed, std::size(kAltArmed), s.cAltArmed);
  const char* approach = s.cVertArmed == tr::kVertArmedGs      ? "G/S"
                         : s.cVertArmed == tr::kVertArmedFinal ? "FINAL"
                                                               : "";
  // Altitude and approach modes can be armed together and share one line, as "ALT G/S". The space
  // is added only when something stands before it.
  if (*approach) armed += armed.empty() ? approach : std::string(" ") + approach;
  f.col[1].armed = armed;
  f.col[2].active = LatModeText(s.cLatMode);
  f.col[2].box = s.cLatBox != 0;
  f.col[2].armed = Of(kLatArmed, std::size(kLatArmed), s.cLatArmed);
  // Codes other than 1 and 3 set no text. For 3, cCapWarn chooses between DUAL (2), SINGLE (1) and
  // plain CAT 3.
  if (s.cApprCap == 1) f.col[3].active = "CAT 1";
  if (s.cApprCap == 3)
    f.col[3].active = s.cCapWarn == 2 ? "CAT 3 DUAL" : s.cCapWarn == 1 ? "CAT 3 SINGLE" : "CAT 3";
  f.col[3].box = s.cApprCapBox != 0;
  if (s.cMinimum != 0) {
    std::string m = Of(kMinimum, std::size(kMinimum), s.cMinimum);
    // NO DH (1) is complete by itself; the others are followed by their value.
    if (s.cMinimum != 1) m += " " + Trim(Text(s.szMinimum));
    f.col[3].third = Trim(m);
  }
  f.col[4].active = Of(kAp, std::size(kAp), s.cApEngaged);
  f.col[4].armed = Of(kFd, std::size(kFd), s.cFdEngaged);
  f.col[4].third = s.cAthrState != 0 ? "A/THR" : "";
  // The column has a single box, drawn when any of its three lines asks for one.
  f.col[4].box = s.cApBox != 0 || s.cFdBox != 0 || s.cAthrBox != 0;
  // The text is A/THR for every nonzero state, so this flag is what sets state 1 apart from the
  // rest.
  f.athrArmed = s.cAthrState == 1;
  return f;
}

}  // namespace panels
