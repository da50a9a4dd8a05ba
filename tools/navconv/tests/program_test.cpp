// The converter program's display-free logic: error texts, the settings
// profile, the destination folder list.
#include <gtest/gtest.h>

#include <filesystem>

#include "navconv/program.h"
#include "px/profile.h"
#include "pxtest/test_host.h"

namespace {

using namespace navconv;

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

class SettingsTest : public ::testing::Test {
 protected:
  Settings Load(const std::string& profile) {
    EXPECT_TRUE(pxtest::WriteFile(ini_, profile));
    return LoadSettings(ini_, "/start");
  }
  pxtest::TempDir dir_;
  const std::string ini_ = dir_ / "Navconv.ini";
};

TEST_F(SettingsTest, MissingProfileGivesEverySwitchTarget1AndTheStartFolder) {
  Settings s = LoadSettings(ini_, "/start");
  EXPECT_EQ(s.dest, "/start");
  for (int i = 0; i < kSwitchCount; ++i) EXPECT_EQ(s.sw[i], 1) << i;
  EXPECT_EQ(s.target, 1);
}

TEST_F(SettingsTest, ValuesReadAsThePrograms) {
  const Switches all = AllSwitches();
  const Switches ndbsOnly = OnlySwitches({kSwNdbs});
  Switches every;
  every.fill(1);
  const struct {
    const char* what;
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
  EXPECT_EQ(px::profile::Keys(ini, "memoListUpdate").size(), 13u);
  EXPECT_EQ(px::profile::Get(ini, "memoDataType", "DataType"), "0");
  Settings back = LoadSettings(ini, "/start");
  EXPECT_EQ(back.dest, s.dest);
  EXPECT_EQ(back.sw, s.sw);
  EXPECT_EQ(back.target, 0);
}

TEST(DestinationFolders, EntriesAndMoves) {
  pxtest::TempDir dir;
  for (const char* sub : {"b", "a", "c.d"}) std::filesystem::create_directory(dir / sub);
  ASSERT_TRUE(pxtest::WriteFile(dir / "file", "x"));
  auto entries = FolderEntries(dir.Path() + "/");
  ASSERT_TRUE(entries);
  EXPECT_EQ(*entries, (std::vector<std::string>{"..", "a", "b", "c.d"}));
  auto root = FolderEntries("/");
  ASSERT_TRUE(root);
  EXPECT_NE(root->front(), "..");  // the root has no parent entry
  EXPECT_FALSE(FolderEntries(dir / "missing"));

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
