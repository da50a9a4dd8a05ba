// The conversion driver on hand-written work files: creation and update of
// a database folder, the ILS completion, FMGS.GRD and a second conversion.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#include "convert_fixture.h"
#include "pxtest/file_size_limit.h"
#include "pxtest/held_folder.h"
#include "px/fileset.h"

namespace {

using namespace convtest;
using namespace navconv;

std::string Ils(const char* ident, const char* flag = "", const char* dme = "") {
  return L({{2, ident}, {7, "XH"}, {12, "XHAA"}, {44, "110.10"}, {67, "1 T"}, {73, dme},
            {122, flag}});
}
std::string Rwy(const char* apt, const char* des, const char* loc, const char* flag = "") {
  return L({{2, apt}, {7, "XH"}, {12, des}, {16, "9000"}, {71, loc}, {97, flag}});
}
std::string Apt(const char* ident) { return L({{2, ident}, {7, "XH"}, {68, "100"}}); }

// "Relation=" lines of FMGS.GRD.
std::vector<std::string> GrdRelations(const std::string& dir) {
  std::vector<std::string> out;
  std::string grd = pxtest::ReadFile(dir + "/FMGS.GRD");
  size_t p = 0;
  while ((p = grd.find("Relation=", p)) != std::string::npos) {
    size_t comma = grd.find(',', p), end = grd.find('\r', p);
    out.push_back(grd.substr(comma + 1, end - comma - 1));
    p = end;
  }
  return out;
}

class DriverTest : public ConvertTest {
 protected:
  // Opens a saved database as the simulator does: from its folder.
  uint8_t Open(const std::string& dir) {
    for (int i = 0; i < kTemplateCount; ++i) BDD_DeleteRelation(SchemaTemplate(i).name);
    char cwd[4096];
    EXPECT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(::chdir(dir.c_str()), 0);
    uint8_t r = BDD_OpenFileBDD((dir + "/FMGS").c_str());
    EXPECT_EQ(::chdir(cwd), 0);
    return r;
  }
};

TEST_F(DriverTest, RunwaysWithNavaidsFillIlsRunwayIdentAndOpenAlone) {
  Section(kSecNavaids, {Ils("IHAA"), Ils("IHAB")});
  Section(kSecRunways, {Rwy("XHAA", "09", "IHAB"), Rwy("XHAA", "27", "")});
  int repaints = 0;
  conv_.SetRepaint([&] { ++repaints; });
  ASSERT_EQ(conv_.ConvertDataBase(dir_.Path(), false,
                                  OnlySwitches({kSwRunways, kSwNavaids}), 1),
            0);
  EXPECT_EQ(repaints, 2);  // at the start and before the save
  EXPECT_FALSE(Has("ILS", 0, 12));
  EXPECT_EQ(Text("ILS", 1, 12), "XHAA09");
  // Nothing else was ever written here: FMGS.GRD lists only what exists.
  EXPECT_EQ(GrdRelations(dir_.Path()), (std::vector<std::string>{"ILS", "RUNWAY", "VOR"}));
  ASSERT_EQ(Open(dir_.Path()), BDD_OK);
  EXPECT_EQ(Text("ILS", 1, 12), "XHAA09");
  EXPECT_EQ(BDD_CountNUplet("RUNWAY"), 2);
}

// Runways selected without the navaids (a settings file written by hand):
// their links name ILS n-uplets, so the navaids are converted with them,
// as the selection dialog sets them, and every runway keeps its ILS.
TEST_F(DriverTest, RunwaysSelectedAloneBringTheirNavaids) {
  Section(kSecNavaids, {Ils("IHAA"), Ils("IHAB")});
  Section(kSecRunways, {Rwy("XHAA", "09", "IHAB"), Rwy("XHAA", "27", "IHAA")});
  ASSERT_EQ(conv_.ConvertDataBase(dir_.Path(), false, OnlySwitches({kSwRunways}), 1), 0);
  ASSERT_EQ(Open(dir_.Path()), BDD_OK);
  EXPECT_EQ(LinkTo("RUNWAY", 0, 9), 1);
  EXPECT_EQ(LinkTo("RUNWAY", 1, 9), 0);
  EXPECT_EQ(Text("ILS", 0, 12), "XHAA27");
  EXPECT_EQ(Text("ILS", 1, 12), "XHAA09");
}

TEST_F(DriverTest, GrdListsEveryRelationFileButAlternates) {
  Section(kSecAirports, {Apt("XHAA")});
  Section(kSecAltDest, {L({{1, "XHAA"}, {7, "XH"}, {11, "XHBB"}, {16, "XH"}, {19, "90"}})});
  ASSERT_EQ(conv_.ConvertDataBase(dir_.Path(), false, AllSwitches(), 1), 0);
  EXPECT_EQ(GrdRelations(dir_.Path()).size(), 12u);  // all saved, none appended
  ASSERT_TRUE(pxtest::FileExists(dir_ / "ALTDEST.DB1"));
  Section(kSecAirports, {Apt("XHBB")});
  ASSERT_EQ(conv_.ConvertDataBase(dir_.Path(), false, OnlySwitches({kSwAirports}), 1), 0);
  std::vector<std::string> rels = GrdRelations(dir_.Path());
  EXPECT_EQ(rels.size(), 11u);
  EXPECT_EQ(std::count(rels.begin(), rels.end(), "ALTDEST"), 0);
  ASSERT_EQ(Open(dir_.Path()), BDD_OK);
  EXPECT_EQ(Text("AIRPORT", 0, 0), "XHBB");
  EXPECT_EQ(BDD_CountAttribut("ALTDEST"), 0);
}

TEST_F(DriverTest, UpdateWithoutARelationFileAnswers108) {
  Section(kSecAirports, {Apt("XHAA")});
  EXPECT_EQ(conv_.ConvertDataBase(dir_.Path(), true, OnlySwitches({kSwAirports}), 1),
            kLibraryBase + BDD_ERR_FILENOTFOUND);
  EXPECT_FALSE(pxtest::FileExists(dir_ / "FMGS.GRD"));
}

TEST_F(DriverTest, UpdateDeletingAnIlsKeepsEveryOtherRunwayOnItsOwnIls) {
  const std::vector<std::string> runways = {Rwy("XHAA", "09", "IHAA"), Rwy("XHAA", "27", "IHAB"),
                                            Rwy("XHBB", "09", "IHAC")};
  Section(kSecNavaids, {Ils("IHAA"), Ils("IHAB"), Ils("IHAC")});
  Section(kSecRunways, runways);
  ASSERT_EQ(conv_.ConvertDataBase(dir_.Path(), false, AllSwitches(), 1), 0);
  ASSERT_EQ(LinkTo("RUNWAY", 2, 9), 2);

  // The update deletes IHAA; its runway lines come again unchanged.
  Section(kSecNavaids, {Ils("IHAA", "D")});
  Section(kSecRunways, runways);
  ASSERT_EQ(conv_.ConvertDataBase(dir_.Path(), true, OnlySwitches({kSwNavaids}), 1), 0);
  ASSERT_EQ(Open(dir_.Path()), BDD_OK);
  ASSERT_EQ(BDD_CountNUplet("ILS"), 2);
  ASSERT_EQ(BDD_CountNUplet("RUNWAY"), 3);
  EXPECT_EQ(LinkTo("RUNWAY", 0, 9), -1);
  EXPECT_EQ(LinkTo("RUNWAY", 1, 9), 0);
  EXPECT_EQ(LinkTo("RUNWAY", 2, 9), 1);
  EXPECT_EQ(Text("ILS", 0, 0), "IHAB");
  EXPECT_EQ(Text("ILS", 0, 12), "XHAA27");
  EXPECT_EQ(Text("ILS", 1, 12), "XHBB09");
}

TEST_F(DriverTest, TwoConversionsGiveTwoDatabases) {
  pxtest::TempDir second;
  EmptyWorkFiles(second.Path());
  Section(kSecAirports, {Apt("XHAA")});
  // The first run ends on an ILS; the second starts with one of that ident.
  Section(kSecNavaids, {Ils("IHDU")});
  ASSERT_EQ(conv_.ConvertDataBase(dir_.Path(), false, AllSwitches(), 1), 0);
  Section(kSecAirports, {Apt("XHBB")}, second.Path());
  Section(kSecNavaids, {Ils("IHDU", "", "DHDU")}, second.Path());
  ASSERT_EQ(conv_.ConvertDataBase(second.Path(), false,
                                  OnlySwitches({kSwAirports, kSwNavaids}), 1),
            0);
  EXPECT_EQ(GrdRelations(second.Path()), (std::vector<std::string>{"AIRPORT", "ILS", "VOR"}));
  ASSERT_EQ(Open(second.Path()), BDD_OK);
  EXPECT_EQ(Text("AIRPORT", 0, 0), "XHBB");
  EXPECT_EQ(Text("ILS", 0, 0), "IHDU");
  EXPECT_EQ(BDD_CountAttribut("PROC"), 0);
  ASSERT_EQ(Open(dir_.Path()), BDD_OK);
  EXPECT_EQ(BDD_CountNUplet("AIRPORT"), 1);
  EXPECT_EQ(Text("AIRPORT", 0, 0), "XHAA");
  EXPECT_EQ(GrdRelations(dir_.Path()).size(), 12u);
}

}  // namespace

namespace {

// px-navconv from the shell: exit status, what it leaves in the folder and
// what it says on stderr.
int RunCommand(const std::string& args, std::string* err = nullptr) {
  pxtest::TempDir out;
  const std::string errFile = out / "stderr";
  const std::string cmd =
      std::string(PX_BINARY_DIR "/bin/px-navconv ") + args + " >/dev/null 2>" + errFile;
  int rc = std::system(cmd.c_str());
  if (err) *err = pxtest::ReadFile(errFile);
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// A listing of one airport.
const std::string kOneAirport =
    ">>>  COMMERCIAL DIVISION  <<<\nRUN\n   AIRPORTS\nIDENT\n-----\n" +
    convtest::L({{2, "XHAA"}, {7, "XH"}, {41, "N45 00 00.00"}, {54, "E005 00 00.00"}}) + "RECORD COUNT = 1\n";

TEST(NavconvCommand, ConvertsAListingAndRefusesBadArguments) {
  pxtest::TempDir dir;
  const std::string listing = dir / "listing.txt";
  ASSERT_TRUE(pxtest::WriteFile(listing, kOneAirport));
  EXPECT_EQ(RunCommand(listing + " " + (dir / "NAVDB")), 0);
  EXPECT_TRUE(pxtest::FileExists(dir / "NAVDB/FMGS.GRD"));
  EXPECT_TRUE(pxtest::FileExists(dir / "NAVDB/AIRPORT.DB1"));
  EXPECT_TRUE(pxtest::FileExists(dir / "NAVDB/DB.INI"));
  EXPECT_FALSE(pxtest::FileExists(dir / "NAVDB/AIRPORTS.TXT"));  // work files removed
  EXPECT_FALSE(std::filesystem::exists(dir / "NAVDB/.dbini-stage"));
  EXPECT_EQ(RunCommand((dir / "missing.txt") + " " + (dir / "OTHER")), 1);
  EXPECT_FALSE(pxtest::FileExists(dir / "OTHER/FMGS.GRD"));
  EXPECT_EQ(RunCommand(listing), 2);
  EXPECT_EQ(RunCommand(listing + " " + (dir / "X") + " --target 2"), 2);
}

// On a full disk a run fails and leaves the folder as it found it: a folder
// it made goes, one that was there keeps what it held and nothing more. The
// listing's work file fits; the relation files (their attribute records
// alone take kilobytes) do not.
TEST(NavconvCommand, AFullDiskLeavesTheFolderAsItWas) {
  pxtest::TempDir dir;
  const std::string listing = dir / "listing.txt";
  ASSERT_TRUE(pxtest::WriteFile(listing, kOneAirport));
  std::filesystem::create_directories(dir / "kept");
  ASSERT_TRUE(pxtest::WriteFile(dir / "kept/OLD.TXT", "old"));
  {
    pxtest::FileSizeLimit full(2048);
    EXPECT_EQ(RunCommand(listing + " " + (dir / "NEW/NAVDB")), 1);
    EXPECT_EQ(RunCommand(listing + " " + (dir / "kept")), 1);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "NEW"));
  std::vector<std::string> kept;
  for (const auto& e : std::filesystem::directory_iterator(dir / "kept")) kept.push_back(e.path().filename());
  EXPECT_EQ(kept, std::vector<std::string>{"OLD.TXT"});
  // With room the same run converts.
  EXPECT_EQ(RunCommand(listing + " " + (dir / "NEW/NAVDB")), 0);
  EXPECT_TRUE(pxtest::FileExists(dir / "NEW/NAVDB/AIRPORT.DB1"));
}

// A disk that fills while the listing is split: the last lines of a work
// file that cannot be written fail the run, which names that work file,
// instead of a database short of those records. 200 waypoint lines make a
// work file of 26 400 bytes; no file may pass 25 600, which every relation
// file stays under.
TEST_F(DriverTest, CommandWithAWorkFileCutShortByAFullDiskFails) {
  pxtest::TempDir dir;
  std::string text = ">>>  COMMERCIAL DIVISION  <<<\nRUN\n   WAYPOINTS\nIDENT\n-----\n";
  for (int i = 0; i < 200; ++i) {
    char ident[8], lat[16];
    std::snprintf(ident, sizeof ident, "XW%03d", i);
    std::snprintf(lat, sizeof lat, "N45 %02d 00.00", i % 60);
    text += convtest::L({{1, ident}, {8, "XH"}, {11, "ENRT"}, {54, lat}, {67, "E005 00 00.00"}}, 131);
  }
  text += "RECORD COUNT = 200\n";
  const std::string listing = dir / "listing.txt";
  ASSERT_TRUE(pxtest::WriteFile(listing, text));
  const std::string db = dir / "NAVDB";
  std::string err;
  {
    pxtest::FileSizeLimit full(25600);
    EXPECT_EQ(RunCommand(listing + " " + db, &err), 1);
  }
  EXPECT_EQ(err, "px-navconv: " + db + "/WAYPOINT.TXT: File input/output error (code 5)\n");
  EXPECT_FALSE(std::filesystem::exists(db));
  // With room the same listing gives every waypoint.
  ASSERT_EQ(RunCommand(listing + " " + db), 0);
  ASSERT_EQ(Open(db), BDD_OK);
  EXPECT_EQ(BDD_CountNUplet("WAYPOINT"), 200);
}

// A listing kept in the database folder under the name of a work file
// (NAVAIDS.TXT, or DB.TXT of the header) is converted and stays as it was.
TEST(NavconvCommand, AListingNamedLikeAWorkFileIsConvertedAndKept) {
  for (const char* name : {"NAVAIDS.TXT", "DB.TXT", "MORA.TXT"}) {
    pxtest::TempDir dir;
    const std::string db = dir / "NAVDB";
    std::filesystem::create_directories(db);
    const std::string listing = db + "/" + name;
    ASSERT_TRUE(pxtest::WriteFile(listing, kOneAirport));
    std::string err;
    EXPECT_EQ(RunCommand(listing + " " + db, &err), 0) << name;
    EXPECT_EQ(err, "") << name;
    EXPECT_TRUE(pxtest::FileExists(db + "/AIRPORT.DB1")) << name;
    EXPECT_EQ(pxtest::ReadFile(listing), kOneAirport) << name;
  }
}

// An update into a folder without a database, or one missing a relation
// file, names the file it lacks; nothing is written there.
TEST(NavconvCommand, AnUpdateNamesTheRelationFileItLacks) {
  pxtest::TempDir dir;
  const std::string listing = dir / "listing.txt";
  ASSERT_TRUE(pxtest::WriteFile(listing, kOneAirport));
  const std::string empty = dir / "EMPTY";
  std::filesystem::create_directories(empty);
  std::string err;
  EXPECT_EQ(RunCommand(listing + " " + empty + " --update", &err), 1);
  EXPECT_EQ(err, "px-navconv: " + empty + "/AIRPORT.DB1: Unknown file (code 108)\n");
  EXPECT_TRUE(std::filesystem::is_empty(empty));
  const std::string db = dir / "NAVDB";
  ASSERT_EQ(RunCommand(listing + " " + db), 0);
  ASSERT_TRUE(std::filesystem::remove(db + "/NDB.DB1"));
  EXPECT_EQ(RunCommand(listing + " " + db + " --update", &err), 1);
  EXPECT_EQ(err, "px-navconv: " + db + "/NDB.DB1: Unknown file (code 108)\n");
}

TEST(NavconvCommand, FailuresSayTheirTextFileAndLine) {
  pxtest::TempDir dir;
  std::string err;
  // A missing listing: its text, and no folder made for it.
  const std::string missing = dir / "missing.txt";
  EXPECT_EQ(RunCommand(missing + " " + (dir / "OTHER"), &err), 1);
  EXPECT_EQ(err, "px-navconv: " + missing + ": Unknown file (code 1)\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "OTHER"));

  // A listing ending inside its section (line 6 is its last) and one whose
  // RECORD COUNT (line 7) differs: the line of the fault, and the database
  // already in the folder as it was.
  const std::string page = ">>>  COMMERCIAL DIVISION  <<<\nRUN\n   AIRPORTS\nIDENT\n-----\n" +
                           convtest::L({{2, "XHAA"}, {7, "XH"}});
  const std::string good = dir / "good.txt", cut = dir / "cut.txt", count = dir / "count.txt";
  ASSERT_TRUE(pxtest::WriteFile(good, page + "RECORD COUNT = 1\n"));
  ASSERT_TRUE(pxtest::WriteFile(cut, page));
  ASSERT_TRUE(pxtest::WriteFile(count, page + "RECORD COUNT = 2\n"));
  const std::string db = dir / "NAVDB";
  ASSERT_EQ(RunCommand(good + " " + db), 0);
  const std::string dbIni = pxtest::ReadFile(db + "/DB.INI");
  const std::string airports = pxtest::ReadFile(db + "/AIRPORT.DB1");
  ASSERT_FALSE(dbIni.empty());
  EXPECT_EQ(RunCommand(cut + " " + db, &err), 1);
  EXPECT_EQ(err, "px-navconv: " + cut + ", line 6: File input/output error (code 3)\n");
  EXPECT_EQ(RunCommand(count + " " + db, &err), 1);
  EXPECT_EQ(err,
            "px-navconv: " + count +
                ", line 7: The number of data readen is different from the number of data to "
                "read (code 6)\n");
  EXPECT_EQ(pxtest::ReadFile(db + "/DB.INI"), dbIni);
  EXPECT_EQ(pxtest::ReadFile(db + "/AIRPORT.DB1"), airports);
}

// The files of a folder, dot files and subfolders' names included.
std::map<std::string, std::string> FolderBytes(const std::string& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    out[e.path().filename().string()] = e.is_directory() ? "<folder>" : pxtest::ReadFile(e.path().string());
  return out;
}

// An update that fails while saving (a full disk: no file may grow past
// 8 KiB, so the new AIRPORT.DB1, saved first, fits and PROC.DB1 does not)
// leaves the database folder byte for byte as it was; with room the same
// update changes it.
TEST(NavconvCommand, AnUpdateFailingWhileSavingLeavesTheDatabaseAsItWas) {
  pxtest::TempDir dir;
  const std::string db = dir / "NAVDB";
  ASSERT_EQ(RunCommand(std::string(PX_NAV_LISTING) + " " + db), 0);
  // The same listing, one airport's elevation changed.
  std::string listing = pxtest::ReadFile(PX_NAV_LISTING);
  const std::string from = " XADU XA                                N45 30 00.00 E005 00 00.00 120 ";
  const size_t at = listing.find(from);
  ASSERT_NE(at, std::string::npos);
  listing.replace(at, from.size(), " XADU XA                                N45 30 00.00 E005 00 00.00 130 ");
  ASSERT_TRUE(pxtest::WriteFile(dir / "changed.txt", listing));
  const auto before = FolderBytes(db);
  ASSERT_LT(before.at("AIRPORT.DB1").size(), 8192u);
  ASSERT_GT(before.at("PROC.DB1").size(), 8192u);
  std::string err;
  {
    pxtest::FileSizeLimit full(8192);
    EXPECT_EQ(RunCommand((dir / "changed.txt") + " " + db + " --update", &err), 1);
  }
  EXPECT_EQ(err, "px-navconv: " + db + ": Disk full (code 111)\n");
  const auto left = FolderBytes(db);
  std::vector<std::string> names, namesBefore;
  for (const auto& [name, bytes] : left) {
    names.push_back(name);
    EXPECT_TRUE(!before.count(name) || before.at(name) == bytes) << name << " changed";
  }
  for (const auto& [name, bytes] : before) namesBefore.push_back(name);
  EXPECT_EQ(names, namesBefore);
  ASSERT_EQ(RunCommand((dir / "changed.txt") + " " + db + " --update"), 0);
  const auto after = FolderBytes(db);
  EXPECT_NE(after.at("AIRPORT.DB1"), before.at("AIRPORT.DB1"));
  EXPECT_EQ(after.size(), before.size());
}

// A database whose interrupted update cannot be finished (a journal of
// random bytes): the run fails with the one line that names the journal and
// what to do, the folder as it was; without the journal the update runs.
TEST(NavconvCommand, AnUpdateThatCannotBeFinishedNamesItsJournalAndWhatToDo) {
  pxtest::TempDir dir;
  const std::string db = dir / "NAVDB";
  ASSERT_EQ(RunCommand(std::string(PX_NAV_LISTING) + " " + db), 0);
  std::string junk;
  uint32_t x = 12345;
  for (int i = 0; i < 300; ++i) junk += static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
  const std::string journal = db + "/.px-99998.set";
  ASSERT_TRUE(pxtest::WriteFile(journal, junk));
  const auto before = FolderBytes(db);
  std::string err;
  EXPECT_EQ(RunCommand(std::string(PX_NAV_LISTING) + " " + db + " --update", &err), 1);
  // that line alone: no file error code before it
  EXPECT_EQ(err, "px-navconv: The update interrupted in '" + db + "' cannot be finished: its journal '" + journal +
                     "' is not one this program carries out (it is not a save journal), and nothing was moved. "
                     "Remove that file and the .px-*.tmp files beside it, then convert the listing into the "
                     "folder again.\n");
  EXPECT_EQ(FolderBytes(db), before);
  ASSERT_EQ(::unlink(journal.c_str()), 0);
  EXPECT_EQ(RunCommand(std::string(PX_NAV_LISTING) + " " + db + " --update", &err), 0) << err;
}

// A folder another program is updating now is called in use, not half
// updated; the folder keeps what it held.
TEST(NavconvCommand, AFolderInUseIsCalledInUse) {
  pxtest::TempDir dir;
  const std::string db = dir / "NAVDB";
  ASSERT_EQ(RunCommand(std::string(PX_NAV_LISTING) + " " + db), 0);
  // What a paused update shows: its staged file beside the database.
  ASSERT_TRUE(pxtest::WriteFile(db + "/.px-99998-0.tmp", "staged"));
  const auto before = FolderBytes(db);
  pxtest::HeldFolder held(db);
  ASSERT_TRUE(held.Held());
  px::FolderLock::SetWait(100);
  navconv::SectionTable table;
  navconv::Converter conv(table, nullptr);
  EXPECT_NE(conv.ConvertDataBase(db, true, navconv::AllSwitches(), 0), 0);
  px::FolderLock::SetWait(10000);
  EXPECT_EQ(conv.RecoveryText(), "The folder '" + db + "' is in use by another program updating its database: "
                                 "wait for it to end, then convert the listing again.");
  EXPECT_EQ(FolderBytes(db), before);
}

}  // namespace
