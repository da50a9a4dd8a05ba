// DB.INI of a navigation database from any bytes: the converter reads its
// two data-base sections and its fuel policies, adds one policy, and reads
// everything else back as it was, the new policy as written.
// Invariant: reads back as it was, the new policy as written.
#include <string>
#include <vector>

#include "navconv/dbini.h"
#include "px/path.h"
#include "pxfuzz/fuzz.h"

namespace {

bool Same(const navconv::FuelPolicy& a, const navconv::FuelPolicy& b) {
  return a.code == b.code && a.rsvFl == b.rsvFl && a.rsvAltn == b.rsvAltn &&
         a.finalDest == b.finalDest && a.finalAlt == b.finalAlt && a.taxi == b.taxi &&
         a.rteRsv == b.rteRsv && a.upLvl == b.upLvl && a.lwLvl == b.lwLvl && a.ftInf == b.ftInf &&
         a.ftPrf == b.ftPrf && a.ffInf == b.ffInf;
}

// A fuel-policy line of the listing: code Z9, every field filled.
std::string PolicyLine() {
  std::string l(60, ' ');
  auto put = [&](int col, const char* text) { l.replace(col - 1, std::string(text).size(), text); };
  put(7, "Z9");
  put(11, "Y");
  put(14, "N");
  put(17, "Y");
  put(20, "01230");
  put(27, "200");
  put(32, "0500");
  put(37, "35000");
  put(43, "29000");
  put(50, "30");
  put(54, "45");
  put(57, "12");
  return l + "\r\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dir = pxfuzz::Scratch();
  PXFUZZ_CHECK(pxfuzz::Write(navconv::DbIniPath(dir), data, size));
  navconv::DbIniInfo info;
  PXFUZZ_CHECK(navconv::ReadDbIni(dir, &info));
  const std::vector<navconv::FuelPolicy> before = navconv::ReadFuelPolicies(dir);

  navconv::WriteFuelPolicy(PolicyLine(), dir);
  navconv::DbIniInfo again;
  PXFUZZ_CHECK(navconv::ReadDbIni(dir, &again));
  PXFUZZ_CHECK(again.activeDate == info.activeDate && again.activeRef == info.activeRef &&
               again.previousDate == info.previousDate && again.previousRef == info.previousRef);
  const std::vector<navconv::FuelPolicy> after = navconv::ReadFuelPolicies(dir);
  PXFUZZ_CHECK(after.size() >= before.size());
  for (size_t i = 0; i < before.size(); ++i)
    if (!px::EqualNoCase(before[i].code, "Z9")) PXFUZZ_CHECK(Same(after[i], before[i]));
  bool found = false;
  for (const navconv::FuelPolicy& p : after) {
    if (!px::EqualNoCase(p.code, "Z9")) continue;
    found = true;
    PXFUZZ_CHECK(p.rsvFl == "Y" && p.finalAlt == "01230" && p.taxi == "200" && p.ffInf == "12");
  }
  PXFUZZ_CHECK(found);
  return 0;
}
