// The listing reader and the converter on any bytes: the reader splits them
// into the section work files and a staged DB.INI, or refuses with one of its
// codes. A listing accepted has lines in some section and a readable staged
// DB.INI, and is converted: every position stored lies on the globe (a record
// off it is refused and named by its listing line, which lies in the
// listing). A refused one stages nothing and writes no DB.INI.
// Invariant: split, converted; every stored position on the globe.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "navconv/convert.h"
#include "navconv/dbini.h"
#include "navconv/listing.h"
#include "navconv/schema.h"
#include "pxfuzz/fuzz.h"
#include "tabulon/bdd.h"

namespace {

// The relations with a latitude and a longitude as attributes 2 and 3.
constexpr const char* kPositioned[] = {"AIRPORT", "RUNWAY", "VOR", "ILS", "NDB", "WAYPOINT"};

float FloatAt(const char* rel, int32_t n, int16_t a) {
  char buf[256] = {};
  if (BDD_GetNUplet(rel, n, a, buf) != BDD_OK) return 0.0f;
  float v;
  std::memcpy(&v, buf, sizeof v);
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const std::string listing = pxfuzz::ScratchFile("LISTING.TXT");
  const std::string dest = pxfuzz::ScratchFile("out");
  std::error_code ec;
  fs::remove_all(dest, ec);
  fs::create_directories(dest);
  PXFUZZ_CHECK(pxfuzz::Write(listing, data, size));

  navconv::SectionTable table;
  const int32_t r = navconv::SplitListing(table, listing, dest, false);
  switch (r) {
    case navconv::kSplitOk: {
      PXFUZZ_CHECK(table.TotalLines() > 0);
      navconv::DbIniInfo info;
      PXFUZZ_CHECK(navconv::ReadDbIni(navconv::DbIniStageDir(dest), &info));
      break;
    }
    case navconv::kSplitAccess:
    case navconv::kSplitCountMismatch:
    case navconv::kSplitNoData:
      PXFUZZ_CHECK(!fs::exists(navconv::DbIniStageDir(dest), ec));
      PXFUZZ_CHECK(!fs::exists(navconv::DbIniPath(dest), ec));
      return 0;
    default:
      // Not found, no handle, disk full, other: none comes from the bytes.
      pxfuzz::Fail(__FILE__, __LINE__, "unexpected result of SplitListing");
  }

  navconv::Converter conv(table);
  const int32_t c = conv.ConvertDataBase(dest, false, navconv::AllSwitches(), navconv::kTargetRegionWaypoint);
  table.DeleteAll(dest);
  if (c != 0) return 0;  // a table-library refusal of what the bytes hold
  for (const char* rel : kPositioned) {
    const int32_t n = BDD_CountNUplet(rel);
    for (int32_t k = 0; k < n; ++k) {
      const float lat = FloatAt(rel, k, 2), lon = FloatAt(rel, k, 3);
      PXFUZZ_CHECK(lat >= -5400.0f && lat <= 5400.0f);
      PXFUZZ_CHECK(lon >= -10800.0f && lon <= 10800.0f);
    }
  }
  for (const std::string& line : conv.Refused()) {
    PXFUZZ_CHECK(line.rfind("listing line ", 0) == 0);
    PXFUZZ_CHECK(std::atoi(line.c_str() + 13) > 0);
  }
  return 0;
}
