/*
 * Checks the DB.INI reader and writer by round trips through real files: a test writes from a
 * header line, a serial number or neither, then reads the fields back or compares the raw bytes.
 * The fixture gives a test its own empty folder, while the clock source, TZ and LC_ALL are
 * process-wide, so tests that change them put them back. Fuel policy sections go into the same
 * file after the data-base sections and vanish when those are written again.
 */
#include "navconv/dbini.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "px/clock.h"
#include "px/profile.h"

using namespace navconv;
namespace fs = std::filesystem;

namespace {

class DbIniTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(PX_BINARY_DIR) / "tests" / "navconv_dbini" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Files from an earlier run would otherwise be picked up, since the folder name stays the same
    // from run to run.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  std::string Dir() const { return dir_.string(); }
  std::string Bytes() const {
    // Binary mode keeps the \r\n pairs visible to the comparisons. A file that is absent or has
    // another case in its name gives an empty string.
    std::ifstream in(dir_ / "DB.INI", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

// Places texts at 1-based columns of a blank line.
std::string Place(size_t len, std::initializer_list<std::pair<int, const char*>> parts) {
  std::string l(len, ' ');
  // Overwrites in place, so the line keeps its length as long as the text ends within it; a column
  // more than one past the end makes replace throw.
  for (auto& [col, text] : parts) l.replace(col - 1, std::strlen(text), text);
  return l;
}

// The previous cycle lies in columns 2 to 25 and the active one in 35 to 57. The texts at 66 and
// 75 go around both references: ABC + A002 + XYZ.
const std::string kHeader =
    Place(80, {{2, "P001"}, {9, "15"}, {12, "JAN"}, {20, "11"}, {23, "FEB"}, {35, "A002"},
               {41, "12"}, {44, "FEB"}, {52, "11"}, {55, "MAR"}, {66, "ABC"}, {75, "XYZ"}}) +
    "\n";

}  // namespace

TEST_F(DbIniTest, FromHeaderLineWithWindowsLineEnds) {
  ASSERT_EQ(WriteDbIni(Dir(), "", kHeader), 0);
  EXPECT_EQ(Bytes(),
            "[ACTIVE_DB]\r\nDate=12FEB-11MAR\r\nRef=ABCA002XYZ\r\n"
            "[PREVIOUS_DB]\r\nDate=15JAN-11FEB\r\nRef=ABCP001XYZ\r\n");
  DbIniInfo info;
  ASSERT_TRUE(ReadDbIni(Dir(), &info));
  EXPECT_EQ(info.activeDate, "12FEB-11MAR");
  EXPECT_EQ(info.activeRef, "ABCA002XYZ");
  EXPECT_EQ(info.previousDate, "15JAN-11FEB");
  EXPECT_EQ(info.previousRef, "ABCP001XYZ");
}

TEST_F(DbIniTest, ShortHeaderLineGivesShorterPieces) {
  // Keeps columns 1 to 53, so the active end day at 52 survives while its month at 55 and both
  // reference affixes are cut off.
  ASSERT_EQ(WriteDbIni(Dir(), "", kHeader.substr(0, 53)), 0);
  DbIniInfo info;
  ASSERT_TRUE(ReadDbIni(Dir(), &info));
  EXPECT_EQ(info.activeDate, "12FEB-11");
  EXPECT_EQ(info.activeRef, "A002");
  EXPECT_EQ(info.previousRef, "P001");
}

// The last two digits of the number give the end month and the start is the month before: 0107
// gives JUN-JUL. Months wrap around the year, so 01 starts in DEC and 13 counts as JAN.
TEST_F(DbIniTest, FromSerialNumber) {
  struct Case {
    const char* serial;
    const char* date;
    const char* ref;
  } cases[] = {
      {"ABC 0107 XYZ", "01JUN-01JUL", "ABC0107XYZ"},
      {"ABC 0101 XYZ", "01DEC-01JAN", "ABC0101XYZ"},
      {"ABC 0112 XYZ", "01NOV-01DEC", "ABC0112XYZ"},
      {"ABC 0113 XYZ", "01DEC-01JAN", "ABC0113XYZ"},
      {"ABC 01", "01DEC-01DEC", "ABC01"},  // a short serial: month 0
  };
  for (const Case& c : cases) {
    ASSERT_EQ(WriteDbIni(Dir(), c.serial, ""), 0);
    DbIniInfo info;
    ASSERT_TRUE(ReadDbIni(Dir(), &info));
    EXPECT_EQ(info.activeDate, c.date) << c.serial;
    EXPECT_EQ(info.activeRef, c.ref) << c.serial;
    EXPECT_EQ(info.previousDate, "");
    EXPECT_EQ(info.previousRef, "");
  }
}

TEST_F(DbIniTest, WithNeitherTodayAndUnknown) {
  px::ManualClock clock;
  clock.utc = px::SystemTime{2026, 3, 2, 9, 12, 0, 0, 0};
  px::SetClockSource(&clock);
  const char* old = std::getenv("LC_ALL");
  // Copied because setenv may invalidate the pointer getenv returned.
  std::string saved = old ? old : "";
  setenv("LC_ALL", "C", 1);
  int32_t r = WriteDbIni(Dir(), "", "");
  if (old) setenv("LC_ALL", saved.c_str(), 1); else unsetenv("LC_ALL");
  // Detached before the assertion, which may leave the test while the clock is a local object.
  px::SetClockSource(nullptr);
  ASSERT_EQ(r, 0);
  EXPECT_EQ(Bytes(), "[ACTIVE_DB]\r\nDate=03/09/26\r\nRef=UNKNOWN\r\n"
                     "[PREVIOUS_DB]\r\nDate=\r\nRef=\r\n");
}

TEST_F(DbIniTest, TodayIsTheLocalDay) {
  struct Case {
    const char* tz;
    uint16_t hour;
    const char* date;
  } cases[] = {
      {"XST-10", 20, "03/10/26"},  // 06:00 the next day ten hours east
      {"XST+10", 5, "03/08/26"},   // 19:00 the day before ten hours west
      {"UTC0", 20, "03/09/26"},
  };
  px::ManualClock clock;
  px::SetClockSource(&clock);
  const char* oldTz = std::getenv("TZ");
  const std::string savedTz = oldTz ? oldTz : "";
  const char* oldLc = std::getenv("LC_ALL");
  const std::string savedLc = oldLc ? oldLc : "";
  setenv("LC_ALL", "C", 1);
  for (const Case& c : cases) {
    clock.utc = px::SystemTime{2026, 3, 1, 9, c.hour, 0, 0, 0};
    setenv("TZ", c.tz, 1);
    tzset();
    ASSERT_EQ(WriteDbIni(Dir(), "", ""), 0);
    EXPECT_NE(Bytes().find(std::string("Date=") + c.date + "\r\n"), std::string::npos) << c.tz;
  }
  if (oldTz) setenv("TZ", savedTz.c_str(), 1); else unsetenv("TZ");
  tzset();
  if (oldLc) setenv("LC_ALL", savedLc.c_str(), 1); else unsetenv("LC_ALL");
  px::SetClockSource(nullptr);
}

TEST_F(DbIniTest, FuelPoliciesAddedUpdatedAndLostOnRewrite) {
  ASSERT_EQ(WriteDbIni(Dir(), "", kHeader), 0);
  std::string fp1 = Place(60, {{7, "A1"}, {11, "Y"}, {14, "N"}, {17, "Y"}, {20, "01230"},
                               {27, "200"}, {32, "0500"}, {37, "35000"}, {43, "29000"},
                               {50, "30"}, {54, "45"}, {57, "12"}}) + "\n";
  WriteFuelPolicy(fp1, Dir());
  // Same code again with another taxi value, and a short line (no FF_INF).
  std::string fp2 = fp1.substr(0, 55) + "\n";
  // Index 26 is column 27, the taxi value. The cut at 55 keeps the 45 in columns 54 and 55 and
  // drops the 12 at 57.
  fp2.replace(26, 3, "150");
  WriteFuelPolicy(fp2, Dir());
  auto fps = ReadFuelPolicies(Dir());
  ASSERT_EQ(fps.size(), 1u);
  EXPECT_EQ(fps[0].code, "A1");
  EXPECT_EQ(fps[0].rsvFl, "Y");
  EXPECT_EQ(fps[0].finalAlt, "01230");
  EXPECT_EQ(fps[0].taxi, "150");
  EXPECT_EQ(fps[0].ftPrf, "45");
  EXPECT_EQ(fps[0].ffInf, "");
  // The section sits after the data-base sections, in the file's line ends.
  EXPECT_NE(Bytes().find("Ref=ABCP001XYZ\r\n[FPA1]\r\nRSV_FL=Y\r\n"), std::string::npos);
  DbIniInfo info;
  ASSERT_TRUE(ReadDbIni(Dir(), &info));
  EXPECT_EQ(info.activeRef, "ABCA002XYZ");

  ASSERT_EQ(WriteDbIni(Dir(), "", kHeader), 0);
  EXPECT_TRUE(ReadFuelPolicies(Dir()).empty());
}

TEST_F(DbIniTest, LowerCaseFileIsTheSameFile) {
  // The temporary stream closes at the end of this statement, so the bytes are on file before the
  // read.
  std::ofstream(dir_ / "db.ini", std::ios::binary) << "[ACTIVE_DB]\r\nDate=OLD\r\n";
  DbIniInfo info;
  ASSERT_TRUE(ReadDbIni(Dir(), &info));
  EXPECT_EQ(info.activeDate, "OLD");
  ASSERT_EQ(WriteDbIni(Dir(), "", kHeader), 0);
  // The rewrite must go into the existing db.ini rather than create a second file beside it.
  EXPECT_FALSE(fs::exists(dir_ / "DB.INI"));
  ASSERT_TRUE(ReadDbIni(Dir(), &info));
  EXPECT_EQ(info.activeDate, "12FEB-11MAR");
}

TEST_F(DbIniTest, FileErrors) {
  // The missing folder gives 1, the same code the table below expects for ENOENT.
  EXPECT_EQ(WriteDbIni(Dir() + "/missing/folder", "", kHeader), 1);
  DbIniInfo info;
  EXPECT_FALSE(ReadDbIni(Dir() + "/missing", &info));
  struct Case {
    int err, code;
  } cases[] = {{ENOENT, 1}, {ENOTDIR, 1}, {EMFILE, 2}, {ENFILE, 2}, {EBADF, 2},  {EACCES, 3},
               {EPERM, 3},  {EBUSY, 3},   {ENOSPC, 4}, {EDQUOT, 4}, {EINVAL, 5}, {EIO, 5}};
  for (const Case& c : cases) EXPECT_EQ(FileErrorCode(c.err), c.code) << c.err;
}
