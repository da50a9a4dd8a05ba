/*
 * Turns a flight plan into text, one line per element, so that tests can print or compare plans.
 * DumpPlan writes a title line, then the main list and each non-empty EOS list through DumpList,
 * which calls DumpElement for every filled slot. Bad counts and null slots become lines of the
 * dump instead of being followed.
 */
#include "planner/plan_dump.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace pxtest {

namespace {

// A fixed-size text that may fill its field without a terminator.
std::string Text(const char* s, size_t n) {
  // The bound is tested before the character, so a field filled to its last byte is never read
  // past its end.
  size_t len = 0;
  while (len < n && s[len] != '\0') ++len;
  return std::string(s, len);
}

void Append(std::string& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
void Append(std::string& out, const char* fmt, ...) {
  // One call adds at most 511 characters; vsnprintf cuts off anything longer.
  char buf[512];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  out += buf;
}

void DumpList(std::string& out, int32_t lNb, EleFpln* const* L, int32_t lSlots) {
  // A count equal to lSlots is a full list and is dumped; beyond it the loop would read outside
  // the array.
  if (lNb < 0 || lNb > lSlots) {
    Append(out, "  (count %" PRId32 " out of range)\n", lNb);
    return;
  }
  for (int32_t i = 0; i < lNb; ++i) {
    if (!L[i]) {
      // The slot keeps its index in the text, so the numbers of later elements do not shift.
      Append(out, "  %3" PRId32 " (null)\n", i);
      continue;
    }
    out += DumpElement(i, *L[i]);
  }
}

}  // namespace

// The position in the table is the element type, and the editions differ: type 3 is INTCPT on the
// A320 and ABEAM otherwise. A new type has to go in at its own number.
const char* ElementTypeName(int32_t lType) {
#ifdef FMGS_EDITION_A320
  static const char* const kNames[] = {"?", "APT", "WPT", "INTCPT", "VOR", "VORDME", "VORTAC",
                                       "DME", "TACAN", "NDB", "ORIGIN", "DEST", "HOLD", "PSEUDO",
                                       "DISCONTINUITY", "TOO STEEP PATH", "(S/C)", "(S/D)",
                                       "END OF F-PLN", "END OF ALTN F-PLN", "NO ALTN F-PLN"};
#else
  static const char* const kNames[] = {"?", "APT", "WPT", "ABEAM", "INTCPT", "VOR", "VORDME",
                                       "VORTAC", "DME", "TACAN", "NDB", "ORIGIN", "DEST", "HOLD",
                                       "PSEUDO", "DISCONTINUITY", "TOO STEEP PATH", "END OF F-PLN",
                                       "END OF ALTN F-PLN", "NO ALTN F-PLN"};
#endif
  const int32_t n = static_cast<int32_t>(sizeof kNames / sizeof kNames[0]);
  // Zero, negative and too large types all give "?", so a damaged element can still be printed.
  return (lType > 0 && lType < n) ? kNames[lType] : "?";
}

std::string DumpElement(int32_t lIndex, const EleFpln& e) {
  std::string out;
  Append(out, "  %3" PRId32 " id=%-4" PRId32 " %-14s %-8s %9.2f %9.2f crs=%6.1f dist=%7.1f leg=%2" PRId32
              " rte=%2" PRId32,
         lIndex, e.lId, ElementTypeName(e.lType), Text(e.szIdent, sizeof e.szIdent).c_str(), e.dLat,
         e.dLong, e.dLegCrs, e.dLegDist, e.lLegKind, e.lTypeRte);
  const std::string awy = Text(e.szAirway, sizeof e.szAirway);
  if (!awy.empty()) Append(out, " via=%s", awy.c_str());
  if (e.dSpdCstr > 0.0) Append(out, " spd=%.0f", e.dSpdCstr);
  if (e.lTypeCAlt != 0) Append(out, " alt%" PRId32 "=%" PRId32, e.lTypeCAlt, e.lAltCstr1);
  // Zero counts as a time here and is printed, and a negative value means none; a speed of 0 is
  // left out.
  if (e.dTimeCstr >= 0.0) Append(out, " time=%.1f", e.dTimeCstr);
  if (e.lFlyOver) out += " overfly";
  Append(out, " pred alt=%.0f prof=%" PRId32 " fpa=%.2f", e.dPredAlt, e.lLegWord, e.dPathAngle);
  out += "\n";
  return out;
}

std::string DumpPlan(const FPLN& p, const char* szTitle) {
  std::string out;
  Append(out, "%s %s-%s altn %s crz FL%" PRId32 " ci %" PRId32 " elements %" PRId32 "\n", szTitle,
         Text(p.szFrom, sizeof p.szFrom).c_str(), Text(p.szTo, sizeof p.szTo).c_str(),
         Text(p.szAltn, sizeof p.szAltn).c_str(), p.lCrzFl, p.lCostIndex, p.lNbL);
  DumpList(out, p.lNbL, p.L, planner_traits::kListSlots);
  for (int32_t k = 0; k < 2; ++k) {
    // Only an exact zero is skipped, so a negative count still reaches DumpList and is reported as
    // out of range.
    if (p.EOS[k].lNbL == 0) continue;
    Append(out, " EOS %" PRId32 ":\n", k);
    DumpList(out, p.EOS[k].lNbL, p.EOS[k].L, planner_traits::kEosSlots);
  }
  return out;
}

}  // namespace pxtest
