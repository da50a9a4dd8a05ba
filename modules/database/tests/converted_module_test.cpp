// DATABASE.so opens what the converter writes: a generated listing and the
// sample listing converted for target 1 open with their row counts; the
// other target's WAYPOINT shape is refused.
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>

#include "converted_fixture.h"
#include "px/fileset.h"
#include "pxtest/read_only_folder.h"
#include "pxtest/killed_save.h"
#include "pxtest/folder_files.h"

namespace {

using namespace convdb;
namespace fs = std::filesystem;

TEST_F(ConvertedModule, GeneratedListingOpensWithItsRowCounts) {
  const navlisting::Generated g = navlisting::Generate(31, 800);
  ASSERT_EQ(Convert(g.listing), 0);
  EXPECT_EQ(host_->Start(), 0) << host_->Events();
  EXPECT_EQ(host_->LastResult(fmgs::kModDatabase), 0);  // Init 1001
  for (int t = 0; t < navconv::kTemplateCount; ++t) {
    const char* rel = navconv::SchemaTemplate(t).name;
    EXPECT_EQ(BDD_CountNUplet(rel), static_cast<int32_t>(g.db[t].rows.size())) << rel;
  }
}

TEST_F(ConvertedModule, SampleListingOpens) {
  ASSERT_EQ(Convert(pxtest::ReadFile(PX_SOURCE_DIR "/data/navlisting-sample.txt")), 0);
  EXPECT_EQ(host_->Start(), 0) << host_->Events();
  EXPECT_EQ(BDD_CountNUplet("PROC"),
            static_cast<int32_t>(navdb::SampleNavDb()[navconv::kProc].rows.size()));
}

TEST_F(ConvertedModule, OtherTargetIsRefused) {
  ASSERT_EQ(Convert(navlisting::Generate(32, 300).listing, navconv::kTargetTypeWaypoint), 0);
  EXPECT_EQ(host_->Start(), 1020);
  EXPECT_EQ(host_->LastResult(fmgs::kModDatabase), 1020);
  EXPECT_NE(host_->Events().find("\\FMGS' not found. (Error #100)"), std::string::npos)
      << host_->Events();
}

// The sample listing with XADU's elevation (AIRPORT.DB1, the first file the
// converter puts in place) and XWA01's latitude (WAYPOINT.DB1, a later one)
// changed.
std::string ChangedSample() {
  std::string listing = pxtest::ReadFile(PX_SOURCE_DIR "/data/navlisting-sample.txt");
  for (const auto& [from, to] :
       {std::pair<std::string, std::string>{"N45 30 00.00 E005 00 00.00 120 ", "N45 30 00.00 E005 00 00.00 130 "},
        {"XWA01  XA ENRT                                       N45 40 ",
         "XWA01  XA ENRT                                       N45 41 "}}) {
    const size_t at = listing.find(from);
    if (at != std::string::npos) listing.replace(at, from.size(), to);
  }
  return listing;
}

// The converter's update of `folder` by `listing`: 0 or its error.
int32_t Update(const std::string& folder, const std::string& listing, const std::string& file) {
  EXPECT_TRUE(pxtest::WriteFile(file, listing));
  navconv::SectionTable table;
  int32_t r = navconv::SplitListing(table, file, folder, true);
  if (r == 0) r = navconv::Converter(table).ConvertDataBase(folder, true, navconv::AllSwitches(), 1);
  table.DeleteAll(folder);
  return r;
}

// The files of a database folder by name, but the listing's work files a
// killed conversion leaves (its next run takes them away).
using Files = pxtest::FolderFiles;
Files FolderBytes(const std::string& folder) {
  Files out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file() && e.path().extension() != ".TXT")
      out[e.path().filename().string()] = pxtest::ReadFile(e.path().string());
  return out;
}

using pxtest::Differing;

// The update run in a child that is killed once its set took effect and
// its first file is renamed: the folder is left half updated.
void KilledUpdate(const std::string& folder, const std::string& listing, const std::string& file) {
  ASSERT_TRUE(pxtest::KilledAfterFirstRename(folder, [&] {
    Update(folder, listing, file);
  }));
}

// The trainer starts on a database folder whose update was killed half
// way: DATABASE finishes the update before it opens the relations, which
// are all of the new database.
TEST_F(ConvertedModule, AHalfUpdatedDatabaseIsFinishedBeforeItOpens) {
  ASSERT_EQ(Convert(pxtest::ReadFile(PX_SOURCE_DIR "/data/navlisting-sample.txt")), 0);
  const std::string db = dir_ / "NAVDB", ref = dir_ / "REF";
  fs::copy(db, ref);
  ASSERT_EQ(Update(ref, ChangedSample(), dir_ / "changed.txt"), 0);
  const auto updated = FolderBytes(ref);
  ASSERT_NO_FATAL_FAILURE(KilledUpdate(db, ChangedSample(), dir_ / "changed.txt"));
  ASSERT_NE(Differing(FolderBytes(db), updated), "");
  for (int i = 0; i < navconv::kTemplateCount; ++i) BDD_DeleteRelation(navconv::SchemaTemplate(i).name);

  EXPECT_EQ(host_->Start(), 0) << host_->Events();
  EXPECT_EQ(Differing(FolderBytes(db), updated), "");
  // XWA01 as the updated WAYPOINT.DB1 holds it.
  ASSERT_EQ(BDD_OpenFileRelation("REFWPT", (ref + "/WAYPOINT.DB1").c_str()), BDD_OK);
  const int32_t n = BDD_CountNUplet("WAYPOINT");
  ASSERT_EQ(n, BDD_CountNUplet("REFWPT"));
  for (int32_t k = 0; k < n; ++k) {
    float lat = 0, want = 1;
    ASSERT_EQ(BDD_GetNUplet("WAYPOINT", k, 2, &lat), BDD_OK);
    ASSERT_EQ(BDD_GetNUplet("REFWPT", k, 2, &want), BDD_OK);
    EXPECT_EQ(lat, want) << k;
  }
  BDD_DeleteRelation("REFWPT");
}

// The folder is read-only: the killed update cannot be finished, and
// DATABASE refuses the folder with a line that says why and what to do
// rather than open it half old, half new.
TEST_F(ConvertedModule, AHalfUpdatedDatabaseThatCannotBeFinishedIsRefused) {
  ASSERT_EQ(Convert(pxtest::ReadFile(PX_SOURCE_DIR "/data/navlisting-sample.txt")), 0);
  const std::string db = dir_ / "NAVDB";
  ASSERT_NO_FATAL_FAILURE(KilledUpdate(db, ChangedSample(), dir_ / "changed.txt"));
  for (int i = 0; i < navconv::kTemplateCount; ++i) BDD_DeleteRelation(navconv::SchemaTemplate(i).name);
  const auto left = FolderBytes(db);
  {
    pxtest::ReadOnlyFolder readOnly(db);
    EXPECT_EQ(host_->Start(), 1020);
  }
  EXPECT_EQ(host_->LastResult(fmgs::kModDatabase), 1020);
  EXPECT_NE(host_->Events().find("Data base '" + db +
                                 "' was left half updated by an interrupted conversion, which "
                                 "cannot be finished (Permission denied): convert the listing "
                                 "into it again.\n"),
            std::string::npos)
      << host_->Events();
  EXPECT_EQ(host_->Events().find("not found"), std::string::npos) << host_->Events();
  EXPECT_LE(BDD_CountAttribut("WAYPOINT"), 0);
  EXPECT_EQ(Differing(FolderBytes(db), left), "");
}

}  // namespace
