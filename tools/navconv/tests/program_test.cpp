// The converter program's display-free logic: error texts, the settings
// profile, the destination folder list.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "navconv/dbini.h"
#include "navconv/program.h"
#include "navlisting/navlisting.h"
#include "px/profile.h"
#include "pxtest/test_host.h"

namespace {

using namespace navconv;

// Codes 1 to 5 share their texts with 108 to 112; 4 and 111, for example, both give "Disk full".
// Texts are compared whole, so spelling and the space before a colon count. The last rows probe
// gaps in the numbering, large codes and a negative one, which must yield the general text; among
// these cases 0 alone gives an empty one.
TEST(ConvErrorText, EveryCodeHasItsText) {
  const std::string kFileIo = "File input/output error";
  const std::string kUnknown = "Unknown error : contact Kelvo";
  const struct {
    int32_t code;
    std::string text;
  } cases[] = {
      {0, ""},
      {1, "Unknown file"}, {108, "Unknown file"},
      {2, "File Error (handle)"}, {109, "File Error (handle)"},
      {3, kFileIo}, {110, kFileIo}, {5, kFileIo}, {112, kFileIo},
      {4, "Disk full"}, {111, "Disk full"},
      {6, "The number of data readen is different from the number of data to read"},
      {7, "The link with a datum is impossible"},
      {8, "Cancel detected"},
      {12, "No data detected"},
      {102, "Error data base : unsufficient memory"},
      {103, "Error data base : problem with an attribute"},
      {104, "Error data base : problem with a list"},
      {105, "Error data base : several attributes are identical"},
      {106, "Error data base : unknown attribute"},
      {107, "Erreur data base : problem with the name of file"},
      {116, "Error data base : problem with a key"},
      {117, "Error data base : unknown relation"},
      // No text of their own.
      {9, kUnknown}, {11, kUnknown}, {100, kUnknown}, {101, kUnknown}, {113, kUnknown},
      {118, kUnknown}, {999, kUnknown}, {-1, kUnknown},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvErrorText(c.code), c.text) << c.code;
}

// ini_ names a file that does not exist until Load() or a test writes it, and the missing-profile
// test relies on that.
class SettingsTest : public ::testing::Test {
 protected:
  // Writes the profile, then reads it with "/start" as the fallback folder, so a dest of "/start"
  // in a result means that Dir was not taken. The write is checked with EXPECT because gtest's
  // ASSERT macros cannot be used in a function that returns a value.
  Settings Load(const std::string& profile) {
    EXPECT_TRUE(pxtest::WriteFile(ini_, profile));
    return LoadSettings(ini_, "/start");
  }
  // Must stay declared before ini_: members are initialised in declaration order, and ini_ is
  // built from dir_.
  pxtest::TempDir dir_;
  const std::string ini_ = dir_ / "Navconv.ini";
};

TEST_F(SettingsTest, MissingProfileGivesEverySwitchTarget1AndTheStartFolder) {
  Settings s = LoadSettings(ini_, "/start");
  EXPECT_EQ(s.dest, "/start");
  for (int i = 0; i < kSwitchCount; ++i) EXPECT_EQ(s.sw[i], 1) << i;
  EXPECT_EQ(s.target, 1);
}

// Three different switch sets are told apart here: `all` is what one out-of-range switch turns the
// whole set into, `ndbsOnly` is read as written, and `every` has each switch at 1, the default for
// absent keys. A bad DataType affects the target alone, so its rows still expect `every`.
TEST_F(SettingsTest, ValuesReadAsThePrograms) {
  const Switches all = AllSwitches();
  const Switches ndbsOnly = OnlySwitches({kSwNdbs});
  Switches every;
  every.fill(1);
  const struct {
    const char* what;
    // A std::string, not a C string, because the binary case begins with a zero byte and has to
    // carry its length of 9 explicitly.
    std::string profile;
    std::string dest;
    Switches sw;
    int32_t target;
  } cases[] = {
      {"as written",
       "[Rep]\r\nDir=/data/nav\r\n[memoListUpdate]\r\nUpdate_airports=0\r\nUpdate_coroute=0\r\n"
       "Update_holdpatt=0\r\nUpdate_navaids=0\r\nUpdate_ndbs=1\r\nUpdate_proc=0\r\n"
       "Update_rteaway=0\r\nUpdate_runway=0\r\nUpdate_waypoint=0\r\nUpdate_altdest=0\r\n"
       "Update_Fuel=0\r\nUpdate_Mora=0\r\nUpdate_all=0\r\n[memoDataType]\r\nDataType=0\r\n",
       "/data/nav", ndbsOnly, 0},
      // One switch other than 0 or 1 and the whole set reads as "All" alone.
      {"a switch of 2", "[memoListUpdate]\nUpdate_ndbs=2\nUpdate_airports=0\n", "/start", all, 1},
      {"a negative switch", "[memoListUpdate]\nUpdate_all=-1\n", "/start", all, 1},
      {"a target of 5", "[memoDataType]\nDataType=5\n", "/start", every, 1},
      {"a target of -1", "[memoDataType]\nDataType=-1\n", "/start", every, 1},
      // An empty destination would put the work files at the root.
      {"an empty Dir", "[Rep]\nDir=\n", "/start", every, 1},
      // Damaged files read as the defaults.
      {"no sections", "Dir=/x\nDataType=0\n", "/start", every, 1},
      {"binary bytes", std::string("\x00\xFF[\x01=\n\x80\r\r", 9), "/start", every, 1},
      {"unclosed section", "[Rep\nDir=/x\n[memoDataType\nDataType=0\n", "/start", every, 1},
  };
  for (const auto& c : cases) {
    Settings s = Load(c.profile);
    EXPECT_EQ(s.dest, c.dest) << c.what;
    EXPECT_EQ(s.sw, c.sw) << c.what;
    EXPECT_EQ(s.target, c.target) << c.what;
  }
}

TEST_F(SettingsTest, SaveWritesEveryKeyIntoANewConfigurationFolder) {
  // Neither config nor config/sub exists yet, so SaveSettings() has to create both levels before
  // it can write.
  const std::string ini = dir_ / "config/sub/Navconv.ini";
  Settings s;
  s.dest = "/data/nav";
  s.sw = OnlySwitches({kSwRunways, kSwNavaids});
  s.target = 0;
  ASSERT_TRUE(SaveSettings(ini, s));
  EXPECT_EQ(px::profile::Get(ini, "Rep", "Dir"), "/data/nav");
  EXPECT_EQ(px::profile::Get(ini, "memoListUpdate", "Update_runway"), "1");
  EXPECT_EQ(px::profile::Get(ini, "memoListUpdate", "Update_navaids"), "1");
  EXPECT_EQ(px::profile::Get(ini, "memoListUpdate", "Update_all"), "0");
  // Thirteen keys although two switches are on: those that are off are written as 0. Leaving them
  // out would turn them back on at the next load, since an absent key reads as 1.
  EXPECT_EQ(px::profile::Keys(ini, "memoListUpdate").size(), 13u);
  EXPECT_EQ(px::profile::Get(ini, "memoDataType", "DataType"), "0");
  // The fallback differs from the saved folder, so getting "/data/nav" back proves that it came
  // from the profile.
  Settings back = LoadSettings(ini, "/start");
  EXPECT_EQ(back.dest, s.dest);
  EXPECT_EQ(back.sw, s.sw);
  EXPECT_EQ(back.target, 0);
}

// ---- a conversion that stops leaves the database as it was -----------------

// Every file and folder under `dir` with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    const std::string rel = std::filesystem::relative(e.path(), dir).string();
    // Folders get a marker instead of bytes, so an empty folder left behind or removed also makes
    // two snapshots differ.
    out[rel] = e.is_regular_file() ? pxtest::ReadFile(e.path().string()) : "<folder>";
  }
  return out;
}

// Cancels at the first step of the progress window whose caption it names.
class CancelAt : public ProgressView {
 public:
  explicit CancelAt(std::string caption) : caption_(std::move(caption)) {}
  // Latches: once the named caption has been shown, armed_ stays true for later windows too. The
  // match is on the whole caption, so "Recovery of WAYPOINT" does not react to a longer one.
  void Show(const std::string& caption) override { armed_ = armed_ || caption == caption_; }
  void Redraw(int32_t, const std::string&) override {}
  Input Pump() override { return armed_ ? Input::kCancel : Input::kNone; }
  void Hide() override {}
  // Lets a test tell a window that never appeared from a cancel that was ignored.
  bool armed() const { return armed_; }

 private:
  std::string caption_;
  bool armed_ = false;
};

// `listing` cut inside the data lines of the section titled `title`.
std::string CutInside(const std::string& listing, const std::string& title) {
  size_t at = listing.find(title + "\n");
  // The first pass finds the newline of the title line itself, the other seven each move one line
  // on, so the cut falls after the seventh line below the title.
  for (int i = 0; i < 8 && at != std::string::npos; ++i) at = listing.find('\n', at + 1);
  EXPECT_NE(at, std::string::npos) << title;
  // The added "XA" leaves an unfinished last line without a newline. If the title was not found,
  // at + 1 wraps to 0 and just "XA" is returned, after the failed expectation above.
  return listing.substr(0, at + 1) + "XA";
}

// Builds a database from one good listing, snapshots it, then runs each damaged or cancelled
// conversion against that same folder and compares with the snapshot. The folder is not rebuilt
// between cases, so a case that changes it makes the later comparisons fail as well; look at the
// first failing label.
TEST(ConversionSafety, AFailedOrCancelledRunLeavesTheDatabaseByteIdentical) {
  pxtest::TempDir dir;
  const std::string dest = dir / "NAVDB";
  std::filesystem::create_directory(dest);
  Settings s;
  s.dest = dest;
  s.sw = AllSwitches();
  const navlisting::Generated base = navlisting::Generate(3, 1500);
  ASSERT_TRUE(pxtest::WriteFile(dir / "base.txt", base.listing));
  ASSERT_EQ(RunConversion(dir / "base.txt", s, false, nullptr).code, 0);
  const auto before = Snapshot(dest);
  // These checks make the snapshot meaningful: the old reference and the [FP01] section must be
  // there at the start, or the closing checks on the new DB.INI would prove nothing.
  ASSERT_NE(before.at("DB.INI").find("[FP01]"), std::string::npos);
  ASSERT_NE(before.at("DB.INI").find("Ref=PXS0002TST"), std::string::npos);
  ASSERT_TRUE(before.count("FMGS.GRD"));

  // The next cycle, whole or damaged.
  navlisting::Options next = navlisting::OptionsForSeed(4);
  // A cycle and serial unlike the base's make a replaced DB.INI recognisable: the serial "PXS 0003
  // TST" shows up there as Ref=PXS0003TST, without its blanks.
  next.header.cycle = "0003";
  next.header.serial = "PXS 0003 TST";
  const navlisting::Generated other = navlisting::Generate(4, 1500);
  const std::string whole = navlisting::WriteListing(other.db, next);
  std::string mismatch = whole;
  {
    // The inner search starts the outer one at the WAYPOINTS title, so that section's count is
    // altered and not an earlier one. If the title is missing, the outer search starts at npos and
    // fails too, which the assertion catches.
    size_t at = mismatch.find("RECORD COUNT = ", mismatch.find("WAYPOINTS\n"));
    ASSERT_NE(at, std::string::npos);
    // 15 is the length of "RECORD COUNT = ", so the 9 lands in front of the digits: a count of 120
    // becomes 9120 while the data lines stay the same.
    mismatch.insert(at + 15, "9");
  }
  // Derived from base.db, the data already converted into dest, so the update cases run against
  // the database they were made for.
  const navlisting::Generated upd =
      navlisting::MakeUpdate(base.db, 9, 200, navlisting::OptionsForSeed(3));
  const struct {
    const char* what;
    std::string listing;
    bool update;
    const char* cancelCaption;  // null: nothing cancelled
    int32_t code;
  } cases[] = {
      {"listing ending inside WAYPOINTS", CutInside(whole, "WAYPOINTS"), false, nullptr, 3},
      {"listing ending after HEADER REPORT", CutInside(whole, "VHF NAVAIDS"), false, nullptr, 3},
      {"update listing ending inside its data", CutInside(upd.listing, "WAYPOINTS"), true,
       nullptr, 3},
      {"RECORD COUNT differing", mismatch, false, nullptr, 6},
      {"cancelled while reading", whole, false, "Recovery of ASCII-FMS", 8},
      {"cancelled while converting", whole, false, "Recovery of WAYPOINT", 8},
      {"cancelled in the ILS completion", whole, false, "Update ILS", 8},
      {"update cancelled while converting", upd.listing, true, "Recovery of WAYPOINT", 8},
      {"missing listing", "", false, nullptr, 1},
  };
  for (const auto& c : cases) {
    const std::string path = dir / "next.txt";
    // Removes the previous case's listing; without this the "missing listing" case, which writes
    // nothing, would convert the old file instead of returning 1.
    std::filesystem::remove(path);
    if (!c.listing.empty()) ASSERT_TRUE(pxtest::WriteFile(path, c.listing));
    CancelAt view(c.cancelCaption ? c.cancelCaption : "");
    EXPECT_EQ(RunConversion(path, s, c.update, &view).code, c.code) << c.what;
    if (c.cancelCaption) EXPECT_TRUE(view.armed()) << c.what;
    // Compared with == inside EXPECT_TRUE, so a failure prints the label and not the bytes of the
    // whole database.
    EXPECT_TRUE(Snapshot(dest) == before) << c.what;
  }

  // A whole run takes the new cycle and keeps its fuel policy.
  ASSERT_TRUE(pxtest::WriteFile(dir / "next.txt", whole));
  // `whole` is the text used in the cancelled cases too, so its success here shows that they
  // stopped because of the cancel and not because of the listing.
  ASSERT_EQ(RunConversion(dir / "next.txt", s, false, nullptr).code, 0);
  const std::string dbIni = pxtest::ReadFile(dest + "/DB.INI");
  EXPECT_NE(dbIni.find("Ref=PXS0003TST"), std::string::npos);
  EXPECT_NE(dbIni.find("[FP01]"), std::string::npos);
  // A finished run is expected to change the folder, so Snapshot() cannot reveal leftovers here;
  // the staging folder is checked by name instead.
  EXPECT_FALSE(std::filesystem::exists(DbIniStageDir(dest)));
}

// Each part rewrites the same small listing and converts it again. The fault is read through
// run.table after failed runs too, so the table has to be set even when the code is not 0.
TEST(ConversionSafety, ListingFaultsNameTheirFileAndLine) {
  pxtest::TempDir dir;
  Settings s;
  s.dest = dir.Path();
  s.sw = AllSwitches();
  const std::string listing = dir / "l.txt";
  // Line 1 the banner, 3 the title, 6 the one data line, 7 its RECORD COUNT.
  const std::string page = ">>>  COMMERCIAL DIVISION  <<<\nRUN\n   NDBS\nIDENT\n-----\nN1\n";
  ASSERT_TRUE(pxtest::WriteFile(listing, page + "RECORD COUNT = 2\n"));
  ConversionRun run = RunConversion(listing, s, false, nullptr);
  EXPECT_EQ(run.code, 6);
  EXPECT_EQ(run.table->fault().file, listing);
  EXPECT_EQ(run.table->fault().line, 7);
  // Ending inside the section: the last line read.
  ASSERT_TRUE(pxtest::WriteFile(listing, page));
  run = RunConversion(listing, s, false, nullptr);
  EXPECT_EQ(run.code, 3);
  EXPECT_EQ(run.table->fault().line, 6);
  // No data: the listing without a line.
  ASSERT_TRUE(pxtest::WriteFile(listing, "JUST TEXT\n"));
  run = RunConversion(listing, s, false, nullptr);
  EXPECT_EQ(run.code, 12);
  EXPECT_EQ(run.table->fault().file, listing);
  EXPECT_EQ(run.table->fault().line, 0);
  // A clean run clears the fault.
  ASSERT_TRUE(pxtest::WriteFile(listing, page + "RECORD COUNT = 1\n"));
  run = RunConversion(listing, s, false, nullptr);
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.table->fault().file, "");
}

TEST(DestinationFolders, EntriesAndMoves) {
  pxtest::TempDir dir;
  // Created out of order, so the expected list also proves sorting; "c.d" shows that a dot in a
  // name does not hide a folder, and the plain file made next must not be listed.
  for (const char* sub : {"b", "a", "c.d"}) std::filesystem::create_directory(dir / sub);
  ASSERT_TRUE(pxtest::WriteFile(dir / "file", "x"));
  auto entries = FolderEntries(dir.Path() + "/");
  ASSERT_TRUE(entries);
  EXPECT_EQ(*entries, (std::vector<std::string>{"..", "a", "b", "c.d"}));
  auto root = FolderEntries("/");
  ASSERT_TRUE(root);
  EXPECT_NE(root->front(), "..");  // the root has no parent entry
  // A folder that cannot be listed gives an empty result object, distinct from a list without
  // entries.
  EXPECT_FALSE(FolderEntries(dir / "missing"));

  // EnterFolder() takes and returns paths ending in a separator, which lets its result be passed
  // straight back in: "/x/y/" goes up to "/x/", and that to "/".
  EXPECT_EQ(EnterFolder("/x/y/", ".."), "/x/");
  EXPECT_EQ(EnterFolder("/x/", ".."), "/");
  EXPECT_EQ(EnterFolder("/", "usr"), "/usr/");
  EXPECT_EQ(EnterFolder("/x/", "c.d"), "/x/c.d/");
  EXPECT_EQ(WithoutSeparator("/x/y/"), "/x/y");
  EXPECT_EQ(WithoutSeparator("/x//"), "/x");
  EXPECT_EQ(WithoutSeparator("/"), "/");  // the root keeps its separator
  EXPECT_EQ(WithSeparator("/x"), "/x/");
  EXPECT_TRUE(FolderUsable(dir / "a"));
  EXPECT_FALSE(FolderUsable(dir / "file"));
  EXPECT_FALSE(FolderUsable(dir / "missing"));
  EXPECT_FALSE(FolderUsable(""));
}

}  // namespace
