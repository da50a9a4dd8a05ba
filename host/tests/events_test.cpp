// Events board, debug output and the FMGS.INI debug modes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fmgs/fmgsrun.h"
#include "host_test_util.h"
#include "px/clock.h"

namespace {

using pxtest::ReadFile;
using pxtest::WriteFile;

// Checks the event board FMGS.EVT, the debug output and the free-memory query against exact
// expected text. A typical test writes an FMGS.INI into its temporary folder, starts a TestHost on
// that folder, sends lines through Fmgs00NewsSend or Fmgs00DebugSend and reads the files back. The
// debug word has to be on disk before Start or before a later Fmgs00Init with INIT_DEBUG, since
// those calls take it over. The fixture's fixed clock makes the dates in the banners comparable.
struct PrefixRow {
  int32_t number;
  // Both prefixes are compared byte for byte, so the tabs in the rows of 201, 202, 401 and 501 are
  // part of the expected text.
  const char* event;
  const char* debug;
};

// Every module number's event and debug prefixes, 302 and an unknown number.
const PrefixRow kPrefixes[] = {
    {0, "FMGSRUN   : ", "FMGSRUN   ==> "},   {1, "MCDU      : ", "MCDU      ==> "},
    {2, "FCU       : ", "FCU       ==> "},   {3, "MANETTES  : ", "MANETTES  ==> "},
    {4, "PFD       : ", "PFD       ==> "},   {5, "ND        : ", "ND        ==> "},
    {6, "MODELAV   : ", "MODELAV   ==> "},   {7, "DATABASE  : ", "DATABASE  ==> "},
    {8, "STEERER   : ", "STEERER   ==> "},   {9, "RADIONAV  : ", "RADIONAV  ==> "},
    {10, "PLANNER   : ", "PLANNER   ==> "},  {11, "COMPUTE   : ", "COMPUTE   ==> "},
    {12, "IHM       : ", "IHM       ==> "},  {13, "ACCUEIL   : ", "ACCUEIL   ==> "},
    {14, "FMGSSRV   : ", "FMGSSRV   ==> "},  {15, "MCDU2     : ", "MCDU2     ==> "},
    {50, "ACARS     : ", "ACARS     ==> "},  {51, "COM. GPR  : ", "COM. GPR  ==> "},
    {60, "FMGSCOM   : ", "FMGSCOM   ==> "},  {101, "MCDU_V    : ", "MCDU_V    ==> "},
    {102, "MCDU_P    : ", "MCDU_P    ==> "}, {201, "FCU_V \t: ", "FCU_V     ==> "},
    {202, "FCU_P    \t: ", "FCU_P     ==> "}, {301, "MANET_V   : ", "MANET_V   ==> "},
    {302, "SYSTEME   : ", "SYSTEME   ==> "}, {401, "PFD_WIN \t: ", "PFD_WIN   ==> "},
    {501, "ND_WIN \t: ", "ND_WIN \t==> "},   {999, "SYSTEME   : ", "SYSTEME   ==> "},
};

// A test keeps its TestHost as a local variable, so the host is gone before TearDown withdraws the
// clock and before dir is destroyed.
class Board : public ::testing::Test {
 protected:
  void SetUp() override {
    // The banners show this as 2027-03-09  08:07.06. The third value, 2, is not printed; it fits
    // the day of the week, a Tuesday.
    clock.utc = px::SystemTime{2027, 3, 2, 9, 8, 7, 6, 0};
    px::SetClockSource(&clock);
  }
  // The clock source is a pointer to a member of this fixture, so it must be withdrawn before the
  // fixture is destroyed or it would dangle.
  void TearDown() override { px::SetClockSource(nullptr); }
  // Root with an FMGS.INI holding [DEBUG] output=word.
  void Ini(const std::string& word) {
    // The output key under [Other] is a decoy: a search that ignored sections would find "file"
    // there first. Line ends are mixed and blanks surround the equals sign, so these forms are
    // read in the tests as well.
    WriteFile(dir / "FMGS.INI", "[Other]\noutput=file\n[DEBUG]\r\noutput = " + word + "\r\n");
  }
  std::string Err() { return ReadFile(dir / "FMGS.ERR"); }
  std::string Evt() { return ReadFile(dir / "FMGS.EVT"); }

  px::ManualClock clock;
  pxtest::TempDir dir;
};

TEST_F(Board, BannerForEachOsKind) {
  struct Case {
    int32_t kind;
    const char* line;  // regular expression of the operating-system line
  };
  // Kinds 8192, 4096 and 2 need a figure that starts with 1 to 9, so zero free memory fails them.
  // Kind 0 must show exactly 0 kb, and kinds 1 and 7 show no figure.
  const Case cases[] = {
      {8192, "          Linux \\([1-9][0-9]* kb free\\)"},
      {4096, "          Microsoft Windows NT \\([1-9][0-9]* kb free\\)"},
      {2, "          Microsoft Windows 4\\.0\\+ \\([1-9][0-9]* kb free\\)"},
      {1, "          Microsoft Windows 3\\.1"},
      {0, "          DOS Extender \\(0 kb free\\)"},
      {7, "          unknown OS"},
  };
  Ini("none");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    pxtest::TestHost host(dir.Path());
    // The kind must be in the record before Start, because Start writes the banner.
    host.Record().lOsKind = c.kind;
    ASSERT_EQ(host.Start(), 0);
    std::vector<std::string> lines = Lines(host.Events());
    // The fifth entry is the blank line that closes the banner: the text ends in two line feeds,
    // and Lines yields an empty string between them.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "A320 FMGS Pilotrix events board:");
    EXPECT_EQ(lines[1], "          2027-03-09  08:07.06 Software 'V3.20', V3.20");
    EXPECT_TRUE(RegexMatch(lines[2], c.line)) << lines[2];
    EXPECT_EQ(lines[3], std::string(21, ' ').append("Pilotrix FMGS trainer, host services"));
    EXPECT_EQ(lines[4], "");
  }
}

TEST_F(Board, RecreatedEmptyAtEveryStart) {
  Ini("none");
  {
    // This host lives in an inner scope so that it is destroyed before the second one starts on
    // the same folder.
    pxtest::TestHost host(dir.Path());
    ASSERT_EQ(host.Start(), 0);
    Fmgs00NewsSend(10, 1037, "first run %d\n", 1);
  }
  pxtest::TestHost host(dir.Path());
  ASSERT_EQ(host.Start(), 0);
  Fmgs00NewsSend(10, 3001, "second run\n");
  std::string evt = host.Events();
  EXPECT_FALSE(Contains(evt, "first run"));
  // The two line feeds in front are the end of the banner's last text line and its blank line, so
  // a match means that the event follows a fresh banner directly.
  EXPECT_TRUE(Contains(evt, "\n\nPLANNER   : 3001   ==> second run\n"));
}

// An event before Fmgs00Init 1001 starts the board, banner included, with the
// unknown OS line since there is no host record yet. Needs a fresh process.
TEST_F(Board, EventBeforeInitStartsTheBoard) {
  // In this style the child runs the test program again for this test alone, so nothing has been
  // initialised in it by earlier tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child builds its own fixture and leaves through _Exit, which skips destructors, so it
  // removes its board and folder by hand. Exit code 2 means that the folder could not be entered,
  // 1 that the board's text differed and 0 that it matched.
  EXPECT_EXIT(
      {
        if (::chdir(dir.Path().c_str()) != 0) std::_Exit(2);
        Fmgs00NewsSend(7, 1020, "Data base '%s' not opened.\n", "FMGS");
        std::vector<std::string> l = Lines(ReadFile(dir / "FMGS.EVT"));
        bool ok = l.size() == 6 && l[0] == "A320 FMGS Pilotrix events board:" &&
                  l[2] == "          unknown OS" && l[4].empty() &&
                  l[5] == "DATABASE  : 1020   ==> Data base 'FMGS' not opened.";
        std::remove((dir / "FMGS.EVT").c_str());
        ::rmdir(dir.Path().c_str());
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(Board, EventAndDebugPrefixesOfEveryNumber) {
  Ini("file");
  pxtest::TestHost host(dir.Path());
  ASSERT_EQ(host.Start(), 0);
  for (const PrefixRow& r : kPrefixes) {
    Fmgs00NewsSend(r.number, 42, "event %d\n", r.number);
    // The debug text carries no line end and is still expected with one in FMGS.ERR, while the
    // event text above brings its own.
    Fmgs00DebugSend(r.number, "debug %d", r.number);
  }
  const std::string evt = host.Events(), err = Err();
  for (const PrefixRow& r : kPrefixes) {
    SCOPED_TRACE(r.number);
    std::string n = std::to_string(r.number);
    // The leading line feed ties the prefix to the start of a line. Event number 42 appears as
    // 0042, padded to four digits.
    EXPECT_TRUE(Contains(evt, "\n" + std::string(r.event) + "0042   ==> event " + n + "\n"));
    EXPECT_TRUE(Contains(err, "\n" + std::string(r.debug) + "debug " + n + "\n"));
  }
}

TEST_F(Board, FilesKeepTheirFolderWhenTheCurrentFolderChanges) {
  Ini("file");
  pxtest::TestHost host(dir.Path());
  ASSERT_EQ(host.Start(), 0);
  pxtest::TempDir elsewhere;
  // The move comes after Start, so a file opened by its bare name from here on would turn up in
  // the new folder.
  ASSERT_EQ(::chdir(elsewhere.Path().c_str()), 0);
  Fmgs00NewsSend(7, 1, "after chdir\n");
  Fmgs00DebugSend(7, "debug after chdir");
  EXPECT_FALSE(pxtest::FileExists(elsewhere / "FMGS.EVT"));
  EXPECT_FALSE(pxtest::FileExists(elsewhere / "FMGS.ERR"));
  EXPECT_TRUE(Contains(host.Events(), "after chdir"));
  EXPECT_TRUE(Contains(Err(), "DATABASE  ==> debug after chdir\n"));
}

TEST_F(Board, FileModeWritesItsHeaderAndLines) {
  Ini("file");
  pxtest::TestHost host(dir.Path());
  ASSERT_EQ(host.Start(), 0);
  Fmgs00DebugSend(8, "CheckAltConstraint with pW->lTypeCAlt = %d", 9);
  std::vector<std::string> l = Lines(Err());
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], "FMGS message output:");
  // This header differs from the event banner: it has no comma between the two version texts, no
  // operating-system line and no closing blank line. The debug line is therefore the fourth line.
  EXPECT_EQ(l[1], "          2027-03-09  08:07.06 Software 'V3.20' V3.20");
  EXPECT_EQ(l[2], std::string(21, ' ') + "Pilotrix FMGS trainer, host services");
  EXPECT_EQ(l[3], "STEERER   ==> CheckAltConstraint with pW->lTypeCAlt = 9");
}

TEST_F(Board, ErrRotatesOnlyWhenLargerThanTheLimit) {
  Ini("file");
  struct Case {
    size_t size;
    bool rotates;
  };
  // The limit is 200 bytes, so 199 and 200 keep the file and 201 moves it: the size must exceed
  // the limit, not just reach it.
  for (Case c : {Case{199, false}, Case{200, false}, Case{201, true}}) {
    SCOPED_TRACE(c.size);
    const std::string old(c.size, 'x');
    WriteFile(dir / "FMGS.ERR", old);
    WriteFile(dir / "FMGS.OLD", "previous");
    pxtest::TestHost host(dir.Path());
    // The limit has to be set before Start, which decides on the rotation and writes the header.
    host.Record().lErrFileMax = 200;
    ASSERT_EQ(host.Start(), 0);
    if (c.rotates) {
      // The earlier FMGS.OLD is replaced, not extended: its text "previous" is gone.
      EXPECT_EQ(ReadFile(dir / "FMGS.OLD"), old);
      // With position 0, rfind can match only at the very start, so the result 0 means that the
      // file begins with this text.
      EXPECT_EQ(Err().rfind("FMGS message output:\n", 0), 0u);
    } else {
      EXPECT_EQ(ReadFile(dir / "FMGS.OLD"), "previous");
      // Without a rotation the header follows the old bytes directly, with no line feed between
      // them, because the old text ends in none.
      EXPECT_EQ(Err().rfind(old + "FMGS message output:\n", 0), 0u);
    }
  }
}

TEST_F(Board, ScreenModeWritesTheBareTextToTheConsole) {
  Ini("screen");
  pxtest::TestHost host(dir.Path());
  ASSERT_EQ(host.Start(), 0);
  ::testing::internal::CaptureStdout();
  Fmgs00DebugSend(1, "Fmgs01Exec with lKey = %s", "T_VIDE_2");
  Fmgs00DebugSend(1, "%s", std::string(700, 'a').c_str());  // cut to the 500-byte buffer
  std::string out = ::testing::internal::GetCapturedStdout();
  // Screen mode adds neither prefix nor line end, so the two texts touch. Of the 700 letters 499
  // remain, since the 500-byte buffer also holds the terminating zero.
  EXPECT_EQ(out, "Fmgs01Exec with lKey = T_VIDE_2" + std::string(499, 'a'));
  EXPECT_FALSE(pxtest::FileExists(dir / "FMGS.ERR"));
}

TEST_F(Board, PrinterModeAppendsToErrWithoutHeader) {
  Ini("printer");
  pxtest::TestHost host(dir.Path());
  ASSERT_EQ(host.Start(), 0);
  // Unlike file mode, Start writes nothing here; the first debug line creates the file.
  EXPECT_FALSE(pxtest::FileExists(dir / "FMGS.ERR"));
  Fmgs00DebugSend(10, "line %d", 1);
  EXPECT_EQ(Err(), "PLANNER   ==> line 1\n");
}

TEST_F(Board, NoneModeWritesNothing) {
  Ini("none");
  pxtest::TestHost host(dir.Path());
  ASSERT_EQ(host.Start(), 0);
  ::testing::internal::CaptureStdout();
  Fmgs00DebugSend(10, "nothing");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_FALSE(pxtest::FileExists(dir / "FMGS.ERR"));
}

TEST_F(Board, DebugSectionWithoutOutputKeyMeansNone) {
  // Starting in printer mode makes the change visible: if the second reading left the mode alone,
  // the debug line would create FMGS.ERR.
  Ini("printer");
  pxtest::TestHost host(dir.Path());
  ASSERT_EQ(host.Start(), 0);
  // The [DEBUG] section exists but holds another key, and the only output key stands under
  // [Other], where it must not be picked up.
  WriteFile(dir / "FMGS.INI", "[Other]\noutput=file\n[DEBUG]\r\nlevel=2\r\n");
  EXPECT_EQ(Fmgs00Init(INIT_DEBUG, &host.Record()), 0);
  ::testing::internal::CaptureStdout();
  Fmgs00DebugSend(10, "nothing");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_FALSE(pxtest::FileExists(dir / "FMGS.ERR"));
}

TEST_F(Board, UnknownWordOrMissingIniLeavesTheMode) {
  Ini("printer");
  pxtest::TestHost host(dir.Path());
  ASSERT_EQ(host.Start(), 0);
  // The words are compared by case, so File and SCREEN are as unknown as disk. Unlike a missing
  // key, which means none, an unknown word keeps the mode.
  for (const char* word : {"File", "SCREEN", "disk"}) {
    Ini(word);
    EXPECT_EQ(Fmgs00Init(INIT_DEBUG, &host.Record()), 0);
  }
  std::remove((dir / "FMGS.INI").c_str());
  EXPECT_EQ(Fmgs00Init(INIT_DEBUG, &host.Record()), 0);
  Fmgs00DebugSend(10, "still printer");
  // A single prefixed line without a header shows that printer mode outlived all four readings.
  EXPECT_EQ(Err(), "PLANNER   ==> still printer\n");
  // The missing file is reported on the board, although Fmgs00Init still returned 0 for it.
  EXPECT_TRUE(Contains(host.Events(), "FMGSRUN   : 2001   ==> Configuration file '" + dir.Path() +
                                          "/FMGS.INI' not found !\n"));
}

TEST_F(Board, DebugBreakHandsItsTextOnAsData) {
  Ini("file");
  pxtest::TestHost host(dir.Path());
  ASSERT_EQ(host.Start(), 0);
  // The last argument holds %d and %s itself. If the finished text were used as a format a second
  // time, these would be replaced instead of arriving unchanged.
  Fmgs00DebugBreak(10, "ForceNouvellesPreds with lFpln=%d (%s)", 3, "100%d%s");
  Fmgs00DebugBreak(10, "%s", std::string(600, 'b').c_str());
  std::vector<std::string> l = Lines(Err());
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[3], "PLANNER   ==> ForceNouvellesPreds with lFpln=3 (100%d%s)");
  // Of the 600 letters 511 arrive here, more than the 499 of the long text in screen mode. The
  // prefix is not counted in that length.
  EXPECT_EQ(l[4], "PLANNER   ==> " + std::string(511, 'b'));
}

TEST_F(Board, BoardThatCannotBeCreatedFailsTheStart) {
  Ini("none");
  // A folder under the board's name makes the creation fail whatever rights the user has.
  ASSERT_EQ(::mkdir((dir / "FMGS.EVT").c_str(), 0755), 0);
  pxtest::TestHost host(dir.Path());
  EXPECT_EQ(host.Start(), 2002);
  EXPECT_EQ(Fmgs00NewsSend(7, 1, "lost\n"), 0);  // the line is lost, nothing else happens
}

TEST_F(Board, DebugInitCodes) {
  // No FMGS.INI is written in this test, and the start must succeed without one.
  pxtest::TestHost host(dir.Path());
  ASSERT_EQ(host.Start(), 0);
  // These codes return 1; 1002 below returns 0 and also prints its message on the console.
  for (int32_t code : {0, 1, 1000}) EXPECT_EQ(Fmgs00DebugInit(code), 1);
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(Fmgs00DebugInit(1002), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "console: problem\n");
}

TEST(MemFree, ByOsKind) {
  pxtest::TempDir dir;
  pxtest::TestHost host(dir.Path());
  ASSERT_EQ(host.Start(), 0);
  // The value 7 is neither expected result, so a figure that was not written shows up.
  uint32_t a = 7, b = 7;
  // The kind is changed after Start, so each call has to read it from the record anew.
  host.Record().lOsKind = 8192;
  EXPECT_GT(Fmgs00MemFree(&a, &b), 0u);
  EXPECT_GT(a, 0u);
  EXPECT_EQ(b, 0u);
  // Both output pointers may be null; the return value still gives the figure.
  EXPECT_GT(Fmgs00MemFree(nullptr, nullptr), 0u);
  for (int32_t kind : {0, 1, 3}) {
    host.Record().lOsKind = kind;
    a = b = 7;
    EXPECT_EQ(Fmgs00MemFree(&a, &b), 0u);
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 0u);
  }
}

}  // namespace
