// The listing reader on any bytes: it splits them into the section work
// files and a staged DB.INI, or refuses with one of its codes. A listing
// accepted has lines in some section and a readable staged DB.INI; a refused
// one stages nothing and writes no DB.INI.
#include <filesystem>
#include <string>

#include "navconv/dbini.h"
#include "navconv/listing.h"
#include "pxfuzz/fuzz.h"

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
      break;
    default:
      // Not found, no handle, disk full, other: none comes from the bytes.
      pxfuzz::Fail(__FILE__, __LINE__, "unexpected result of SplitListing");
  }
  return 0;
}
