// Profile services over files that must exist.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

#include "fmgs/fmgsrun.h"
#include "host_test_util.h"

namespace {

using pxtest::ReadFile;
using pxtest::WriteFile;

// Exercises the services that read and write single keys in INI files named by the caller. SetUp
// starts the host first, because the services report a missing file on its event board, and then
// writes the small SIM.INI that several tests share. A missing key gives the caller's default,
// whereas a missing file gives 0. One test changes a file between two reads to show that no old
// text is returned, and the last one reads a copy of the shipped FMGS.INI.
class Profile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(host.Start(), 0);
    WriteFile(ini, "[FMGS]\r\npilot = 2\r\nunits=zz\r\nname=  Long value  \r\n[Database]\r\ntaxi=-15x\r\n");
  }
  // Declared first, because both host and ini are built from its path.
  pxtest::TempDir dir;
  pxtest::TestHost host{dir.Path()};
  std::string ini = dir / "SIM.INI";
};

TEST_F(Profile, ReadsStringsWithDefaultsAndTruncation) {
  char buf[32];
  // The result 10 is the length of "Long value": the blanks around it are dropped, and the case of
  // section and key does not matter.
  EXPECT_EQ(Fmgs00GetProfileString("fmgs", "NAME", "d", buf, sizeof buf, ini.c_str()), 10);
  EXPECT_STREQ(buf, "Long value");
  EXPECT_EQ(Fmgs00GetProfileString("FMGS", "absent", "default", buf, sizeof buf, ini.c_str()), 7);
  EXPECT_STREQ(buf, "default");
  // A size of 5 leaves room for four letters and the terminating zero, and the result counts the
  // letters stored. With size 1 only the zero fits.
  EXPECT_EQ(Fmgs00GetProfileString("FMGS", "name", "", buf, 5, ini.c_str()), 4);
  EXPECT_STREQ(buf, "Long");
  EXPECT_EQ(Fmgs00GetProfileString("FMGS", "name", "", buf, 1, ini.c_str()), 0);
  EXPECT_STREQ(buf, "");
  // A Windows-form path of the same file.
  std::string win = dir.Path() + "\\sim.ini";
  EXPECT_EQ(Fmgs00GetProfileString("FMGS", "pilot", "", buf, sizeof buf, win.c_str()), 1);
  EXPECT_STREQ(buf, "2");
}

TEST_F(Profile, ReadsIntegers) {
  struct Case {
    const char* section;
    const char* key;
    int32_t def;
    int32_t value;
  };
  // A key without a digit gives 0 and not the default, which serves only for a missing key. From
  // -15x the number is read up to the letter, giving -15.
  const Case cases[] = {
      {"FMGS", "pilot", 1, 2},      {"FMGS", "units", 1, 0},  // no digit
      {"DATABASE", "taxi", 200, -15}, {"FMGS", "missing", -7, -7},
  };
  for (const Case& c : cases) {
    int32_t v = 12345;
    Fmgs00GetProfileInt(c.section, c.key, c.def, &v, ini.c_str());
    EXPECT_EQ(v, c.value) << c.key;
  }
}

TEST_F(Profile, WritesOnlyItsLine) {
  EXPECT_EQ(Fmgs00SetProfileString("FMGS", "units", "2", ini.c_str()), 1);
  EXPECT_EQ(Fmgs00SetProfileString("DEBUG", "output", "file", ini.c_str()), 1);
  // The blanks in the pilot and name lines survive, so the file is not rebuilt from parsed values.
  // The new section goes to the end with CRLF line ends.
  EXPECT_EQ(ReadFile(ini),
            "[FMGS]\r\npilot = 2\r\nunits=2\r\nname=  Long value  \r\n[Database]\r\ntaxi=-15x\r\n"
            "[DEBUG]\r\noutput=file\r\n");
}

TEST_F(Profile, MissingOrUnwritableFileCountsAsMissing) {
  std::string missing = dir / "NONE.INI";
  std::string folder = dir / "AFOLDER.INI";
  // The folder stands for a path that exists but cannot be read or written as a file.
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  for (const std::string& path : {missing, folder}) {
    SCOPED_TRACE(path);
    char buf[16] = "untouched";
    int32_t v = 99;
    // The default is not used here: the buffer keeps its old text, and the integer read below sets
    // 0 instead of its default 5.
    EXPECT_EQ(Fmgs00GetProfileString("A", "b", "def", buf, sizeof buf, path.c_str()), 0);
    EXPECT_STREQ(buf, "untouched");
    EXPECT_EQ(Fmgs00GetProfileInt("A", "b", 5, &v, path.c_str()), 0);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(Fmgs00SetProfileString("A", "b", "c", path.c_str()), 0);
    std::string line = "FMGSRUN   : 2001   ==> Configuration file '" + path + "' not found !\n";
    std::string evt = host.Events();
    size_t count = 0;
    for (size_t at = evt.find(line); at != std::string::npos; at = evt.find(line, at + 1)) ++count;
    // One line for each of the three calls: the string read, the integer read and the write.
    EXPECT_EQ(count, 3u);
  }
  EXPECT_FALSE(pxtest::FileExists(missing));
}

// A page file read before, and kept since, is read again however it changed
// between two reads: by another program (rewritten in place with the same
// length and its modification time put back, replaced by a rename, removed,
// made again, turned into a folder) or through these services.
TEST_F(Profile, AFileChangedBetweenReadsIsReadAgain) {
  const std::string page = dir / "PAGE.INI";
  const std::string beside = dir / "PAGE.NEW";
  // The replacement texts differ from this one in the last digit only, so the length of 17 bytes
  // gives no sign of a change.
  const std::string first = "[TEXT]\r\n1T=. 65\r\n";
  struct stat old {};
  // The file's times put back to those it had before the change.
  auto putTimesBack = [&](const std::string& path) {
    // This restores the access and modification times, but the file's change time cannot be set
    // this way and still moves on.
    const timespec times[2] = {old.st_atim, old.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    int32_t length;     // what the read answers
    const char* value;  // the buffer after it
  } cases[] = {
      {"rewritten in place, same length and times",
       [&] {
         WriteFile(page, "[TEXT]\r\n1T=. 66\r\n");
         putTimesBack(page);
       },
       4, ". 66"},
      {"replaced by a rename, same length and times",
       [&] {
         WriteFile(beside, "[TEXT]\r\n1T=. 67\r\n");
         putTimesBack(beside);
         // Now a different file stands under the same name, with the length and modification time
         // of the first.
         ASSERT_EQ(std::rename(beside.c_str(), page.c_str()), 0);
       },
       4, ". 67"},
      {"removed", [&] { ASSERT_EQ(::unlink(page.c_str()), 0); }, 0, "untouched"},
      {"removed and made again, same length and times",
       [&] {
         ASSERT_EQ(::unlink(page.c_str()), 0);
         WriteFile(page, "[TEXT]\r\n1T=. 68\r\n");
         putTimesBack(page);
       },
       4, ". 68"},
      {"turned into a folder",
       [&] {
         ASSERT_EQ(::unlink(page.c_str()), 0);
         ASSERT_EQ(::mkdir(page.c_str(), 0755), 0);
       },
       0, "untouched"},
      {"written through these services",
       [&] { ASSERT_EQ(Fmgs00SetProfileString("text", "1t", ". 69", page.c_str()), 1); }, 4,
       ". 69"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ::rmdir(page.c_str());
    ASSERT_TRUE(WriteFile(page, first));
    // Taken anew for each case, since putTimesBack reads these times by reference when the change
    // runs.
    ASSERT_EQ(::stat(page.c_str(), &old), 0);
    // Past the clock tick of the file's last change, so that its text and
    // rights are kept from the reads that follow.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    char buf[16];
    // The second read may be answered from what the first one kept, so the change below meets a
    // file already known.
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(Fmgs00GetProfileString("TEXT", "1T", "none", buf, sizeof buf, page.c_str()), 4);
      EXPECT_STREQ(buf, ". 65");
    }
    c.change();
    // This text stays in the buffer when the file is gone, which tells that case from a read
    // giving "none".
    std::snprintf(buf, sizeof buf, "untouched");
    EXPECT_EQ(Fmgs00GetProfileString("TEXT", "1T", "none", buf, sizeof buf, page.c_str()),
              c.length);
    EXPECT_STREQ(buf, c.value);
  }
}

}  // namespace

namespace {

TEST_F(Profile, ShippedFmgsIniReadsThroughTheServices) {
  std::string shipped = dir / "FMGS.INI";
  // A copy in the temporary folder is read, so the shipped file itself stays out of reach of the
  // services.
  WriteFile(shipped, ReadFile(PX_SOURCE_DIR "/data/FMGS.INI"));
  char buf[80];
  EXPECT_EQ(Fmgs00GetProfileString("DEBUG", "output", "x", buf, sizeof buf, shipped.c_str()), 4);
  EXPECT_STREQ(buf, "none");
  // The lower-case com10 also shows that key names are found whatever their case.
  Fmgs00GetProfileString("PORTS", "com10", "", buf, sizeof buf, shipped.c_str());
  EXPECT_STREQ(buf, "/dev/ttyS9");
  Fmgs00GetProfileString("PORTS", "LPT1", "", buf, sizeof buf, shipped.c_str());
  EXPECT_STREQ(buf, "/dev/lp0");
}

}  // namespace
