// px-navconv LISTING FOLDER [--update] [--target 0|1]: converts an ASCII
// navigation listing into the navigation database of FOLDER (creating the
// folder), as the converter's creation or update command does, and prints
// the listing's line counts and the relations' n-uplet counts. Exit status
// 0, 1 with the converter's code, or 2 for bad arguments.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>
#include <system_error>

#include "navconv/convert.h"
#include "navconv/listing.h"
#include "tabulon/bdd.h"

int main(int argc, char** argv) {
  std::string listing, folder;
  bool update = false;
  int target = navconv::kTargetRegionWaypoint;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--update") == 0) {
      update = true;
    } else if (std::strcmp(argv[i], "--target") == 0 && i + 1 < argc &&
               (std::strcmp(argv[i + 1], "0") == 0 || std::strcmp(argv[i + 1], "1") == 0)) {
      target = argv[++i][0] - '0';
    } else if (listing.empty()) {
      listing = argv[i];
    } else if (folder.empty()) {
      folder = argv[i];
    } else {
      folder.clear();
      break;
    }
  }
  if (listing.empty() || folder.empty()) {
    std::fprintf(stderr, "usage: %s LISTING FOLDER [--update] [--target 0|1]\n", argv[0]);
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
    return 1;
  }
  navconv::SectionTable table;
  int32_t r = navconv::SplitListing(table, listing, folder, update);
  std::vector<std::string> refused;
  if (r == 0) {
    navconv::Converter conv(table);
    r = conv.ConvertDataBase(folder, update, navconv::AllSwitches(), target);
    refused = conv.Refused();
  }
  table.DeleteAll(folder);
  std::printf("listing lines (deleted items included):\n");
  for (int e = 1; e < navconv::kSectionCount; ++e)
    std::printf("  %-9s %d\n", table[e].name, static_cast<int>(table[e].lineCount));
  if (!refused.empty()) std::printf("records refused:\n");
  for (const std::string& line : refused) std::printf("  %s\n", line.c_str());
  if (r != 0) {
    std::fprintf(stderr, "converting %s into %s failed: code %d\n", listing.c_str(),
                 folder.c_str(), static_cast<int>(r));
    return 1;
  }
  std::printf("%s converted into %s, n-uplets:\n", listing.c_str(), folder.c_str());
  for (int t = 0; t < navconv::kTemplateCount; ++t) {
    const char* rel = navconv::SchemaTemplate(t).name;
    std::printf("  %-9s %d\n", rel, static_cast<int>(BDD_CountNUplet(rel)));
  }
  return 0;
}
