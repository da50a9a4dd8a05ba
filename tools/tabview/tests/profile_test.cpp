// Frame placement and recent files in Tabview.ini.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "frame_profile.h"
#include "px/profile.h"

using namespace tabview;
namespace fs = std::filesystem;

namespace {

// The process id and the test name in the folder keep tests that run side by side from sharing an
// ini file. SetUp clears the folder but does not create it, so a test starts without an ini file,
// and saving has to make the "cfg" folder itself.
class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("tabview_profile_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    ini_ = (dir_ / "cfg" / "Tabview.ini").string();
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Binary mode keeps the "\r\n" of the given text as it is on any platform. The temporary stream
  // closes at the end of the statement, so the file is complete when the test loads it.
  void WriteIni(const std::string& text) {
    fs::create_directories(fs::path(ini_).parent_path());
    std::ofstream(ini_, std::ios::binary) << text;
  }
  fs::path dir_;
  std::string ini_;
};

}  // namespace

// The numbers start at offsets 0, 5, 10 and 15. "0010 0010 0300" is 14 characters long, so offset
// 15 lies outside it, while "0010 0010 0300 04" still has "04" there and gives 4.
TEST(FrameProfile, ParseRectTakesFourNumbersAtTheirPositions) {
  struct Case {
    const char* text;
    bool ok;
    int32_t v[4];
  } cases[] = {
      {"0010 0010 0300 0400", true, {10, 10, 300, 400}},
      {"1234 0005 -010 9999", true, {1234, 5, -10, 9999}},
      {"0010 0010 0300 04", true, {10, 10, 300, 4}},
      {"0010 0010 0300", false, {}},   // the fourth position lies past the end
      {"", false, {}},
      {"10 10 300 400", false, {}},    // numbers not at their positions
      {"0010 xxxx 0300 0400", false, {}},
  };
  for (const Case& c : cases) {
    int32_t v[4] = {-7, -7, -7, -7};
    ASSERT_EQ(ParseRect(c.text, v), c.ok) << c.text;
    if (!c.ok) continue;
    for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i], c.v[i]) << c.text;
  }
}

TEST_F(ProfileTest, FirstStartIsMaximisedWithBothBars) {
  Placement p = LoadPlacement(ini_);
  EXPECT_EQ(StartState(p), ShowAs::Maximised);
  EXPECT_TRUE(p.tool);
  EXPECT_TRUE(p.status);
  EXPECT_EQ(FormatRect(p), "0010 0010 0300 0400");
}

// The first text lacks two numbers, the second has right 40 left of left 50, and the third has
// bottom equal to top, so a height of zero is refused too. The default replaces all four values,
// not just the bad one, yet Max=0 from the same section still counts.
TEST_F(ProfileTest, DamagedRectKeepsTheDefaultPosition) {
  for (const char* rect : {"0050 0060", "0050 0060 0040 0400", "0050 0060 0400 0060"}) {
    WriteIni(std::string("[Window size]\r\nRect=") + rect + "\r\nMax=0\r\n");
    Placement p = LoadPlacement(ini_);
    EXPECT_EQ(FormatRect(p), "0010 0010 0300 0400") << rect;
    EXPECT_EQ(StartState(p), ShowAs::Normal);
  }
}

// A minimised window stores both flags: Icon=1 makes the next start minimised, and Max remembers
// whether restoring it would maximise it. Icon wins over Max when both are 1.
TEST_F(ProfileTest, PlacementRulesAtCloseAndStart) {
  struct Case {
    bool minimised, maximised, restoresMax;
    const char* icon;
    const char* max;
    ShowAs next;
  } cases[] = {
      {false, false, false, "0", "0", ShowAs::Normal},
      {false, true, true, "0", "1", ShowAs::Maximised},
      {true, false, true, "1", "1", ShowAs::Minimised},   // minimised from maximised
      {true, false, false, "1", "0", ShowAs::Minimised},
  };
  for (const Case& c : cases) {
    Placement w = PlacementOf(20, 30, 620, 530, c.minimised, c.maximised, c.restoresMax, false,
                              true);
    ASSERT_TRUE(SavePlacement(ini_, w));  // the configuration folder is created
    // The raw text is checked as well as the loaded values, since a save and a load that were
    // wrong in the same way would still agree with each other.
    std::ifstream in(ini_, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("Rect=0020 0030 0620 0530"), std::string::npos);
    EXPECT_NE(text.find(std::string("Icon=") + c.icon), std::string::npos);
    EXPECT_NE(text.find(std::string("Max=") + c.max), std::string::npos);
    EXPECT_NE(text.find("Tool=0"), std::string::npos);
    Placement r = LoadPlacement(ini_);
    EXPECT_EQ(StartState(r), c.next);
    EXPECT_EQ(r.max, c.max[0] == '1');
    EXPECT_FALSE(r.tool);
    EXPECT_TRUE(r.status);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.bottom, 530);
  }
}

// After five names "/a.db1" has dropped off and the list is e, d, c, b. Adding "/c.db1" again
// moves it to the front instead of listing it twice, so nothing else is lost.
TEST_F(ProfileTest, RecentFilesKeepFourNewestFirst) {
  std::vector<std::string> files;
  for (const char* f : {"/a.db1", "/b.db1", "/c.db1", "/d.db1", "/e.db1", "/c.db1"})
    AddRecent(files, f);
  EXPECT_EQ(files, (std::vector<std::string>{"/c.db1", "/e.db1", "/d.db1", "/b.db1"}));
  ASSERT_TRUE(SaveRecent(ini_, files));
  EXPECT_EQ(LoadRecent(ini_), files);
  // The file still holds four names from the first save. If the shorter save left the other keys
  // behind, the load would bring them back.
  files.resize(1);
  ASSERT_TRUE(SaveRecent(ini_, files));  // the stale keys go
  EXPECT_EQ(LoadRecent(ini_), files);
}

// A name whose blanks or quotes the read would trim is written inside quotes
// and reads back whole; a plain name is written as it is.
TEST_F(ProfileTest, RecentFilesKeepTheBlanksAndQuotesOfTheirNames) {
  const std::vector<std::string> files = {" a", "b\t", "'c'", "\"d\""};
  ASSERT_TRUE(SaveRecent(ini_, files));
  EXPECT_EQ(LoadRecent(ini_), files);
  ASSERT_TRUE(SaveRecent(ini_, {"/plain name.db1"}));
  EXPECT_EQ(px::profile::GetString(ini_, kRecentSection, "File1", ""), "/plain name.db1");
  // GetString would return the same name with or without quotes around it, so only the raw text
  // can show that none were written.
  std::ifstream in(ini_, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("File1=/plain name.db1"), std::string::npos) << text;
}
