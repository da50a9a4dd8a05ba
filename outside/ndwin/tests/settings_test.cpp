// [ND_WIN] settings: values taken, values refused with one line and their default.
#include <gtest/gtest.h>

#include "ndwin/settings.h"
#include "pxtest/test_host.h"

namespace {

// Each row is an INI text and what must come of it, with the limits tried on both sides: size
// takes 64 and 4096 but refuses 63 and 4097, and every takes 100000 but refuses 0 and -2. A number
// must be whole and fit, so 3x is refused rather than read as 3.
TEST(NdWinSettings, KeysAreTakenOrRefusedWithOneLineAndTheirDefault) {
  const struct {
    const char* ini;
    ndwin::Output output;  // on a real display
    const char* folder;
    int32_t every, size;
    // One line per refused key: the row with screen, an empty folder, 0 and 63 expects 4.
    size_t lines;
  } cases[] = {
      {"", ndwin::Output::kWindow, "ROOT", 1, 768, 0},
      {"[nd_win]\nOUTPUT=PNG\nfolder=/x/y\nevery=5\nsize=64\n", ndwin::Output::kPng, "/x/y", 5,
       64, 0},
      {"[ND_WIN]\noutput=dump\nsize=4096\nevery=100000\n", ndwin::Output::kDump, "ROOT", 100000,
       4096, 0},
      {"[ND_WIN]\noutput=none\n", ndwin::Output::kNone, "ROOT", 1, 768, 0},
      {"[ND_WIN]\noutput=screen\nfolder=\nevery=0\nsize=63\n", ndwin::Output::kWindow, "ROOT", 1,
       768, 4},
      {"[ND_WIN]\nevery=-2\nsize=4097\n", ndwin::Output::kWindow, "ROOT", 1, 768, 2},
      {"[ND_WIN]\nevery=3x\nsize=99999999999\n", ndwin::Output::kWindow, "ROOT", 1, 768, 2},
  };
  pxtest::TempDir dir;
  for (const auto& c : cases) {
    ASSERT_TRUE(pxtest::WriteFile(dir / "FMGS.INI", c.ini));
    // Fresh for each row, so that the count holds this row's refusals alone.
    std::vector<std::string> lines;
    const ndwin::Settings s = ndwin::ReadSettings(dir / "FMGS.INI", "ROOT", &lines);
    EXPECT_EQ(ndwin::OutputOf(s, true), c.output) << c.ini;
    EXPECT_EQ(s.folder, c.folder) << c.ini;
    EXPECT_EQ(s.every, c.every) << c.ini;
    EXPECT_EQ(s.size, c.size) << c.ini;
    EXPECT_EQ(lines.size(), c.lines) << c.ini;
  }
  std::vector<std::string> lines;
  ASSERT_TRUE(pxtest::WriteFile(dir / "FMGS.INI", "[ND_WIN]\nsize=abc\n"));
  ndwin::ReadSettings(dir / "FMGS.INI", "ROOT", &lines);
  ASSERT_EQ(lines.size(), 1u);
  // The line quotes the refused text as written, names the default used instead and ends with its
  // own newline.
  EXPECT_EQ(lines[0], "[ND_WIN] size=abc cannot be taken, 768 used\n");
  // No key and no real display: nothing is shown; a missing file changes nothing.
  const ndwin::Settings none = ndwin::ReadSettings(dir / "ABSENT.INI", "ROOT", nullptr);
  // The same settings read with a real display give the window, as the empty row above shows.
  EXPECT_EQ(ndwin::OutputOf(none, false), ndwin::Output::kNone);
  EXPECT_EQ(none.size, 768);
}

}  // namespace
