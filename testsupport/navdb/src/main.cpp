// px-navdb-sample <folder>: writes the sample navigation database (the
// relation files, FMGS.GRD and DB.INI) into the folder, creating it.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "navdb/navdb.h"

// Exits with 2 for a wrong argument count, 1 when the folder or the database cannot be written,
// and 0 on success.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  std::error_code ec;
  // WriteNavDb needs an existing folder. One that is already there is no error here, so a rerun
  // into it goes on.
  std::filesystem::create_directories(argv[1], ec);
  if (ec) {
    std::fprintf(stderr, "cannot create %s: %s\n", argv[1], ec.message().c_str());
    return 1;
  }
  navdb::NavDb db = navdb::SampleNavDb();
  int32_t r = navdb::WriteNavDb(db, argv[1]);
  // Values above 1000 come from DB.INI, lower ones from the table library.
  if (r != 0) {
    std::fprintf(stderr, "writing the navigation database into %s failed: %d\n", argv[1],
                 static_cast<int>(r));
    return 1;
  }
  size_t rows = 0;
  for (int t = 0; t < navconv::kTemplateCount; ++t) rows += db[t].rows.size();
  std::printf("navigation database written into %s: %d relations, %zu rows\n", argv[1],
              navconv::kTemplateCount, rows);
  return 0;
}
