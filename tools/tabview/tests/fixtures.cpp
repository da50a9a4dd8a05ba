/*
 * Builds relation files for the tests by filling a relation in memory, saving it with Tabulon's
 * writer and renaming the result to the wanted name. SaveMixed and SaveStrings only supply the
 * fill step and leave the rest to SaveRelation. The files go into a TempDir, which must outlive
 * their use, and one QApplication serves all tests of the program.
 */
#include "fixtures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <atomic>
#include <filesystem>

namespace fs = std::filesystem;

namespace tvtest {

namespace {

// One QApplication for the whole test program.
class AppEnvironment : public ::testing::Environment {
 public:
  // QApplication keeps references to argc and argv, so both are members that live as long as the
  // application.
  void SetUp() override { app_ = new QApplication(argc_, argv_); }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  int argc_ = 1;
  char name_[8] = "tabview";
  char* argv_[2] = {name_, nullptr};
  QApplication* app_ = nullptr;
};

// The initialiser runs before main, in time for the test run, and GoogleTest takes ownership of
// the environment.
[[maybe_unused]] ::testing::Environment* const kApp =
    ::testing::AddGlobalTestEnvironment(new AppEnvironment);

// Together with the process id it keeps folders apart, both within one program and between
// programs running at once.
std::atomic<int> counter{0};

}  // namespace

TempDir::TempDir() {
  path_ = (fs::temp_directory_path() /
           ("tabview_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter)))
              .string();
  // A process id can come round again, so leftovers under the same name are removed first.
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The overload with an error code does not throw on a failed removal, as a destructor must not.
  fs::remove_all(path_, ec);
}

std::string SaveRelation(const TempDir& dir, const std::string& fileName,
                         const std::function<void(const char* rel)>& fill) {
  // One fixed name serves all builds and is deleted after saving, so a fill must not call
  // SaveRelation itself.
  const char* rel = "TVTEST_BUILD";
  EXPECT_EQ(BDD_NewRelation(rel), BDD_OK);
  fill(rel);
  std::string stem = fs::path(fileName).stem().string();
  EXPECT_EQ(BDD_SaveFileRelation(rel, dir.File(stem).c_str()), BDD_OK);
  EXPECT_EQ(BDD_DeleteRelation(rel), BDD_OK);
  // Tabulon writes NAME.DB1; the test wants the file under its own name.
  std::string written;
  // For "vor.db1" the stem is "vor", the search finds VOR.DB1, and the rename makes it vor.db1. A
  // name such as "B.DB1" already matches and is left alone.
  for (const auto& e : fs::directory_iterator(dir.path())) {
    std::string n = e.path().filename().string();
    std::string up = stem;
    for (char& c : up) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (n == up + ".DB1") written = e.path().string();
  }
  EXPECT_FALSE(written.empty());
  std::string target = dir.File(fileName);
  if (written != target) fs::rename(written, target);
  return target;
}

std::string SaveMixed(const TempDir& dir, const std::string& fileName) {
  return SaveRelation(dir, fileName, [](const char* rel) {
    AttributInfo s{};
    // One more than the eight characters a value may hold.
    s.sMaxLen = 9;
    ASSERT_EQ(BDD_CreateAttribut(rel, BDD_LAST, BDD_STRING, "IDENT", &s), BDD_OK);
    ASSERT_EQ(BDD_CreateAttribut(rel, BDD_LAST, BDD_CHAR, "FLAG", nullptr), BDD_OK);
    ASSERT_EQ(BDD_CreateAttribut(rel, BDD_LAST, BDD_FLOAT, "FREQ", nullptr), BDD_OK);
    ASSERT_EQ(BDD_CreateAttribut(rel, BDD_LAST, BDD_SHORT, "ALT", nullptr), BDD_OK);
    ASSERT_EQ(BDD_CreateAttribut(rel, BDD_LAST, BDD_LINK, "LNK", nullptr), BDD_OK);
    ASSERT_EQ(BDD_CreateAttribut(rel, BDD_LAST, BDD_LONG, "NUM", nullptr), BDD_OK);
    // All five n-uplets are made before any value is set. Fields not set below stay without a
    // value, and n-uplet 4 gets none at all.
    for (int i = 0; i < 5; ++i) ASSERT_EQ(BDD_CreateNUplet(rel, BDD_LAST), BDD_OK);
    const char* idents[4] = {"abc", "ABD", "Zed", "b"};
    for (int i = 0; i < 4; ++i) ASSERT_EQ(bdd::ModifyString(rel, i, 0, idents[i]), BDD_OK);
    ASSERT_EQ(bdd::ModifyChar(rel, 0, 1, 1), BDD_OK);
    ASSERT_EQ(bdd::ModifyChar(rel, 1, 1, 0), BDD_OK);
    ASSERT_EQ(bdd::ModifyChar(rel, 3, 1, 1), BDD_OK);
    ASSERT_EQ(bdd::ModifyFloat(rel, 0, 2, 112.5), BDD_OK);
    ASSERT_EQ(bdd::ModifyFloat(rel, 1, 2, 108.0), BDD_OK);
    ASSERT_EQ(bdd::ModifyFloat(rel, 2, 2, 112.5), BDD_OK);
    ASSERT_EQ(bdd::ModifyFloat(rel, 3, 2, 1234567.0), BDD_OK);
    ASSERT_EQ(bdd::ModifyShort(rel, 0, 3, 1500), BDD_OK);
    ASSERT_EQ(bdd::ModifyShort(rel, 1, 3, -20), BDD_OK);
    ASSERT_EQ(bdd::ModifyShort(rel, 2, 3, 7), BDD_OK);
    ASSERT_EQ(bdd::ModifyLink(rel, 0, 4, "APT", 3), BDD_OK);
    ASSERT_EQ(bdd::ModifyLink(rel, 1, 4, "APT", 0), BDD_OK);
    ASSERT_EQ(bdd::ModifyLink(rel, 3, 4, "APT", 12), BDD_OK);
    ASSERT_EQ(bdd::ModifyLong(rel, 0, 5, 70000), BDD_OK);
    ASSERT_EQ(bdd::ModifyLong(rel, 1, 5, -5), BDD_OK);
    ASSERT_EQ(bdd::ModifyLong(rel, 2, 5, 0), BDD_OK);
    ASSERT_EQ(bdd::ModifyLong(rel, 3, 5, 2147483647), BDD_OK);
  });
}

std::string SaveStrings(const TempDir& dir, const std::string& fileName, int rows, int len) {
  return SaveRelation(dir, fileName, [rows, len](const char* rel) {
    AttributInfo s{};
    s.sMaxLen = static_cast<uint16_t>(len + 1);
    ASSERT_EQ(BDD_CreateAttribut(rel, BDD_LAST, BDD_STRING, "NAME", &s), BDD_OK);
    // Called with the final row count before the first n-uplet is made.
    ASSERT_EQ(BDD_xx_CreateMemory(rel, rows), BDD_OK);
    std::string v(static_cast<size_t>(len), 'x');
    for (int i = 0; i < rows; ++i) {
      ASSERT_EQ(BDD_CreateNUplet(rel, BDD_LAST), BDD_OK);
      ASSERT_EQ(bdd::ModifyString(rel, i, 0, v.c_str()), BDD_OK);
    }
  });
}

}  // namespace tvtest
