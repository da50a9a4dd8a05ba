#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "px/path.h"

namespace fs = std::filesystem;

class PathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("pxpath_" + std::to_string(::getpid()));
    fs::create_directories(root / "MCI");
    std::ofstream(root / "MCI" / "MCI.so") << "x";
    fs::create_directories(root / "Data" / "Nav");
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(PathTest, BackslashesAndDllSuffix) {
  std::string r = root.string();
  EXPECT_EQ(px::NativePath(r + "\\MCI\\MCI.DLL"), r + "/MCI/MCI.so");
  EXPECT_EQ(px::NativePath(r + "\\mci\\mci.dll"), r + "/MCI/MCI.so");
}

TEST_F(PathTest, MissingComponentsLookedUpWithoutCase) {
  std::string r = root.string();
  EXPECT_EQ(px::NativePath(r + "/DATA/nav"), r + "/Data/Nav");
  // A name that matches nothing is kept, and so is everything after it.
  EXPECT_EQ(px::NativePath(r + "/DATA/New/FILE.TXT"), r + "/Data/New/FILE.TXT");
  // Existing names are used as written; doubled and final slashes go.
  EXPECT_EQ(px::NativePath(r + "/Data/Nav"), r + "/Data/Nav");
  EXPECT_EQ(px::NativePath(r + "//Data\\\\Nav\\"), r + "/Data/Nav");
  EXPECT_EQ(px::NativePath(r + "/Data/Nav/"), r + "/Data/Nav");
  // Only the last name differs: it alone is looked up, or kept for a new file.
  EXPECT_EQ(px::NativePath(r + "/MCI/mci.SO"), r + "/MCI/MCI.so");
  EXPECT_EQ(px::NativePath(r + "/MCI/MCI.BIN"), r + "/MCI/MCI.BIN");
  EXPECT_EQ(px::NativePath(r + "/MCI/.."), r + "/MCI/..");
}

TEST(PathPlain, RelativeAndNoCase) {
  EXPECT_EQ(px::NativePath("no\\such\\thing.dll"), "no/such/thing.so");
  EXPECT_TRUE(px::EqualNoCase("Fmgs.Ini", "FMGS.INI"));
  EXPECT_FALSE(px::EqualNoCase("FMGS", "FMG"));
}
