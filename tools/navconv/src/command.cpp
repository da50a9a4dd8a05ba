// px-navconv's command line (navconv::CommandLine, program.h).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>
#include <system_error>

#include "navconv/dbini.h"
#include "navconv/program.h"
#include "tabulon/bdd.h"

namespace {

// "px-navconv: FILE, line N: TEXT (code C)"; the line only for a fault in
// the listing's text.
void Report(const std::string& place, int32_t code) {
  std::fprintf(stderr, "px-navconv: %s: %s (code %d)\n", place.c_str(),
               navconv::ConvErrorText(code).c_str(), static_cast<int>(code));
}

// 0 when the listing can be opened and read, else its file error code.
int32_t ListingReadable(const std::string& listing) {
  errno = 0;
  std::FILE* f = std::fopen(listing.c_str(), "rb");
  if (!f) return navconv::FileErrorCode(errno);
  int32_t r = 0;
  if (std::getc(f) == EOF && std::ferror(f)) r = navconv::FileErrorCode(errno);
  std::fclose(f);
  return r;
}

}  // namespace

namespace navconv {

int CommandLine(int argc, char** argv) {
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
  // A listing that cannot be read makes no folder.
  if (int32_t r = ListingReadable(listing)) {
    Report(listing, r);
    return 1;
  }
  // What the folder held: a failed run takes away what it added.
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path made;  // the outermost folder this run creates
  for (fs::path p = fs::absolute(folder, ec); !p.empty() && !fs::exists(p, ec);
       p = p.parent_path()) {
    made = p;
    if (p == p.parent_path()) break;
  }
  std::set<std::string> before;
  if (made.empty())
    for (const auto& e : fs::directory_iterator(folder, ec)) before.insert(e.path().filename());
  ec.clear();
  fs::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "px-navconv: cannot create %s: %s\n", folder.c_str(),
                 ec.message().c_str());
    return 1;
  }
  navconv::Settings settings;
  settings.dest = folder;
  settings.sw = navconv::AllSwitches();
  settings.target = target;
  navconv::ConversionRun run = navconv::RunConversion(listing, settings, update, nullptr);
  const navconv::SectionTable& table = *run.table;
  if (!run.refused.empty()) std::printf("records refused:\n");
  for (const std::string& line : run.refused) std::printf("  %s\n", line.c_str());
  if (run.code != 0) {
    // A folder in use, or an interrupted update that cannot be finished:
    // the text that names it and what to do is the whole message.
    if (!run.recovery.empty())
      std::fprintf(stderr, "px-navconv: %s\n", run.recovery.c_str());
    else
      Report(navconv::FaultPlace(table.fault(), folder), run.code);
    // A folder this run made goes; in one that was there, what the run added,
    // unless the new database took effect: its journal and staged files
    // are what finishes it.
    std::error_code gone;
    if (!made.empty()) {
      fs::remove_all(made, gone);
    } else if (run.pending) {
      std::fprintf(stderr, "px-navconv: %s: %s\n", folder.c_str(), navconv::kTextPartlyInPlace);
    } else {
      std::vector<fs::path> added;
      for (const auto& e : fs::directory_iterator(folder, gone))
        if (!before.count(e.path().filename())) added.push_back(e.path());
      for (const fs::path& p : added) fs::remove_all(p, gone);
    }
    return 1;
  }
  // The line counts only for a listing converted: a failed run's counts
  // stop where it failed, and would stand before its error as a result.
  std::printf("listing lines (deleted items included):\n");
  for (int e = 1; e < navconv::kSectionCount; ++e)
    std::printf("  %-9s %d\n", table[e].name, static_cast<int>(table[e].lineCount));
  std::printf("%s converted into %s, n-uplets:\n", listing.c_str(), folder.c_str());
  for (int t = 0; t < navconv::kTemplateCount; ++t) {
    const char* rel = navconv::SchemaTemplate(t).name;
    std::printf("  %-9s %d\n", rel, static_cast<int>(BDD_CountNUplet(rel)));
  }
  return 0;
}

}  // namespace navconv
