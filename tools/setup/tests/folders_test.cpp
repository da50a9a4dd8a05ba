// The folder browser over a temporary folder tree.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "edition.h"
#include "pxsetup/folders.h"

using namespace px::setup;
namespace fs = std::filesystem;

namespace {

// The disk's folders under roots of the test's own choosing, counting reads.
struct TreeSource : DiskFolders {
  std::vector<FolderRoot> roots;
  int reads = 0;
  // Replaces the machine's own roots, so the root numbers in the tests are fixed; the folders
  // below them are still read from the disk.
  std::vector<FolderRoot> Roots() override { return roots; }
  std::vector<std::string> SubFolders(const std::string& path) override {
    ++reads;
    return DiskFolders::SubFolders(path);
  }
};

// Each test gets a small folder tree of its own, built in SetUp and removed in TearDown, and a
// source that offers it as roots.
class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test name keep runs at the same time out of each other's folders.
    base_ = fs::temp_directory_path() /
            ("pxfolders_" + std::to_string(getpid()) + "_" + info->name());
    // The names are picked for the matching and sorting tests: two folders start with PROG, one
    // name is in lower case, and MEMO has a subfolder while LESSONS has none.
    for (const char* d : {"disk/SIM/MEMO/OLD", "disk/SIM/LESSONS", "disk/PROGRAM FILES/X",
                          "disk/PROGRAMS", "disk/alpha", "usb/NAV"})
      fs::create_directories(base_ / d);
    disk_ = (base_ / "disk").string();
    usb_ = (base_ / "usb").string();
    // The tests address these by position: 0 is "/", 1 the disk folder, 2 the usb folder. The
    // first also contains the other two, so a start folder can match more than one root.
    source_.roots = {{"/", "/"}, {"disk", disk_}, {"usb", usb_}};
  }
  void TearDown() override { fs::remove_all(base_); }

  std::vector<std::string> Names(const FolderNode& n) {
    std::vector<std::string> out;
    for (auto& c : n.children) out.push_back(c->name);
    return out;
  }

  fs::path base_;
  std::string disk_, usb_;
  TreeSource source_;
};

}  // namespace

TEST_F(FolderTest, StartTwoLevelsDownExpandsAndSelectsBothAndOkReturnsIt) {
  FolderBrowser b(source_);
  const std::string start = disk_ + "/SIM/MEMO";
  ASSERT_TRUE(b.SetStartFolder(start));
  b.Open();
  EXPECT_EQ(b.rootShown(), 1);  // the longest leading match, not "/"
  // The order ignores case, which puts alpha before the upper-case names, and SIM ends up at index
  // 3, used below.
  EXPECT_EQ(Names(b.top()), (std::vector<std::string>{"alpha", "PROGRAM FILES", "PROGRAMS", "SIM"}));
  FolderNode& sim = *b.top().children[3];
  EXPECT_TRUE(sim.expanded);
  ASSERT_EQ(Names(sim), (std::vector<std::string>{"LESSONS", "MEMO"}));
  FolderNode& memo = *sim.children[1];
  EXPECT_TRUE(memo.expanded);
  // MEMO contains OLD.
  EXPECT_TRUE(memo.hasChildren);
  EXPECT_FALSE(sim.children[0]->filled);  // LESSONS not read before its expansion
  EXPECT_EQ(b.selected(), &memo);
  EXPECT_EQ(b.PathLine(), start);
  EXPECT_EQ(b.GetChosenFolder(), start);
}

TEST_F(FolderTest, AChosenRootReturnsItsPath) {
  FolderBrowser b(source_);
  b.SetStartFolder(disk_ + "/SIM/");
  b.Open();
  EXPECT_EQ(b.GetChosenFolder(), disk_ + "/SIM");  // one trailing "/" dropped
  b.ShowRoot(2);
  EXPECT_EQ(Names(b.top()), std::vector<std::string>{"NAV"});
  // Showing another root drops the earlier selection, so the chosen folder is the root itself
  // until a node is selected.
  EXPECT_EQ(b.GetChosenFolder(), usb_);
  b.ShowRoot(0);
  EXPECT_EQ(b.GetChosenFolder(), "/");
  b.Expand(*b.top().children[0]);
  b.Select(*b.top().children[0]);
  // The content of the real "/" differs between machines, so the test takes whatever comes first
  // there. The path must have a single slash although the root's path is already one.
  EXPECT_EQ(b.GetChosenFolder(), "/" + b.top().children[0]->name);
}

TEST_F(FolderTest, NoneStartsOnTheLastRoot) {
  FolderBrowser b(source_);
  b.SetStartFolder("None");
  b.Open();
  // "None" lies under no root, so the browser falls back to the last of the three, shows the text
  // as it is and selects nothing.
  EXPECT_EQ(b.rootShown(), 2);
  EXPECT_EQ(b.PathLine(), "None");
  EXPECT_EQ(b.selected(), nullptr);
}

TEST_F(FolderTest, AComponentMatchesTheFirstFolderItStarts) {
  FolderBrowser b(source_);
  // PROG starts both PROGRAM FILES and PROGRAMS. The first in sorted order wins, and the walk goes
  // on inside it to X.
  b.SetStartFolder(disk_ + "/PROG/X");
  b.Open();
  FolderNode* sel = b.selected();
  ASSERT_NE(sel, nullptr);
  EXPECT_EQ(sel->name, "X");
  EXPECT_EQ(sel->parent->name, "PROGRAM FILES");
  // A name shorter than the component never matches.
  b.SetStartFolder(disk_ + "/SIMULATOR");
  FolderBrowser c(source_);
  // SIM is the start of SIMULATOR, but the folder name has to start with the component and not the
  // other way round, so nothing is selected.
  c.SetStartFolder(disk_ + "/SIMULATOR");
  c.Open();
  EXPECT_EQ(c.selected(), nullptr);
}

TEST_F(FolderTest, RootsMatchWholeFoldersAndLongPathsAreRefused) {
  EXPECT_TRUE(PathUnder("/a/b", "/a"));
  EXPECT_TRUE(PathUnder("/a", "/a"));
  EXPECT_TRUE(PathUnder("/a", "/"));
  // The text "/ab" begins with "/a", but the match has to end at a slash or at the end of the
  // path.
  EXPECT_FALSE(PathUnder("/ab", "/a"));
  FolderBrowser b(source_);
  b.SetStartFolder(disk_ + "X/SIM");  // beside the disk root: under "/"
  b.Open();
  EXPECT_EQ(b.rootShown(), 0);
  EXPECT_FALSE(b.SetStartFolder(std::string(261, 'a')));
  // The longest path accepted has 260 characters; one more is refused through the return value.
  EXPECT_TRUE(b.SetStartFolder(std::string(260, 'a')));
}

TEST(ED(DiskFolders), TheFirstRootIsTheFileSystemRoot) {
  DiskFolders d;
  std::vector<FolderRoot> roots = d.Roots();
  ASSERT_FALSE(roots.empty());
  EXPECT_EQ(roots[0].path, "/");
  EXPECT_TRUE(d.HasSubFolders("/"));
  // A folder that does not exist gives an empty list instead of an exception.
  EXPECT_TRUE(d.SubFolders("/nonexistent-pxsetup").empty());
}
