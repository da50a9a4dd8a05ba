// The page table's primitives and the page files, in process on the state of
// MCDU 1, with the host services writing the events board into a temporary
// installation root.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "mcdu/core.h"
#include "mcdu/page_numbers.h"
#include "kept_text.h"
#include "pxtest/test_host.h"

namespace {

// A page procedure for the setters to store.
int32_t AnyProc(int32_t) { return -1; }

using mcdu::kColumns;
using mcdu::kLines;

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Gives each test a temporary installation root and a started host. mcdu::State() is shared by the
// whole process and outlives the fixture, so what a test puts there has to be taken out again in
// TearDown.
class Pages : public ::testing::Test {
 protected:
  void SetUp() override {
    // options_ is read here, so a derived fixture must set it in its constructor; a change in a
    // test's body comes too late.
    host_ = std::make_unique<pxtest::TestHost>(dir_.Path(), options_);
    host_->Record().lAircraftType = 1002;
    ASSERT_EQ(host_->Start(), 0);
    // The state points into the host's own record and is valid only as long as host_ lives.
    mcdu::State().pHost = &host_->Record();
    mcdu::State().lMcduModule = 1;
    ::mkdir((dir_ / "MCDU").c_str(), 0755);
    ::mkdir(Folder().c_str(), 0755);
  }
  // The order matters: the pages are released and the state's pointer cleared before the host is
  // destroyed, so the shared state is never left pointing at a record that is gone.
  void TearDown() override {
    mcdu::FreePages();
    mcdu::State().pHost = nullptr;
    host_.reset();
  }
  std::string Folder() { return dir_ / "MCDU/A330A340"; }
  // The list gives the file of each page as "number=file". An entry ending in .INI names a text
  // page and one ending in .BIN a converted one.
  std::string List() { return Folder() + "/A330A340.INI"; }
  std::string Events() { return host_->Events(); }
  mcdu::SMcduPage& Page(int32_t n) { return mcdu::State().Pages[n]; }

  // A TEXT page whose line n (1..14) holds codes n*10 + column and colours
  // 2..8 in turn, but the key `changed` (given `value`) and the key `leaveOut`.
  std::string TextPage(const std::string& leaveOut = "", const std::string& changed = "",
                       const std::string& value = "") {
    std::string s = "[TEXT]\n";
    for (int n = 1; n <= kLines; ++n) {
      for (char plane : {'T', 'C'}) {
        const std::string key = std::to_string(n) + plane;
        // Leaving a key out goes before changing it. A test can drop a key here and append its own
        // version to the end of the page.
        if (key == leaveOut) continue;
        std::string v;
        for (int k = 0; k < kColumns; ++k)
          v += (k ? " " : "") + std::to_string(plane == 'T' ? n * 10 + k : 2 + k % 7);
        s += key + "=" + (key == changed ? value : v) + "\n";
      }
    }
    return s;
  }
  // The planes TextPage() stands for, written out by hand.
  void ExpectTextPagePlanes(const mcdu::SMcduPage& p) {
    // An ASSERT that fails here ends this helper and not the test that called it; the test goes on
    // and is still marked as failed.
    for (int n = 1; n <= kLines; ++n)
      for (int k = 0; k < kColumns; ++k) {
        ASSERT_EQ(p.cText[n - 1][k], static_cast<uint8_t>(n * 10 + k)) << n << "/" << k;
        ASSERT_EQ(p.cColour[n - 1][k], 2 + k % 7) << n << "/" << k;
      }
  }

  pxtest::TempDir dir_;
  pxtest::TestHost::Options options_;
  std::unique_ptr<pxtest::TestHost> host_;
};

// A start: debug lines go to FMGS.ERR.
class PagesAtAStart : public Pages {
 protected:
  // The constructor runs before SetUp hands the options to the host, which is why the choice is
  // made here.
  PagesAtAStart() { options_.debugOutput = "file"; }
  std::string DebugLines() { return pxtest::ReadFile(dir_ / "FMGS.ERR"); }
};

// The first read takes the text page, writes ACSTAT.BIN beside it and turns the list's entry to
// the binary. The second read follows the changed entry.
TEST_F(Pages, TextPageIsConvertedOnceThenReadFromItsBinary) {
  pxtest::WriteFile(List(), "[LISTE]\n3=ACSTAT.INI\n");
  pxtest::WriteFile(Folder() + "/ACSTAT.INI", TextPage());
  ASSERT_EQ(mcdu::LectPage(mcdu::PAGE_AIRCRAFT_STATUS, 2), 0) << Events();
  ExpectTextPagePlanes(Page(3));
  EXPECT_EQ(pxtest::ReadFile(List()), "[LISTE]\n3=ACSTAT.BIN\n");
  // Line 1 starts with the codes 10 and 13, which a text-mode copy would change.
  const std::string bin = pxtest::ReadFile(Folder() + "/ACSTAT.BIN");
  // 672 bytes are two planes of 14 x 24. The text fills bytes 0 to 335 and the colours 336 to 671,
  // so byte 336 is the first colour, 2, and byte 671 the last, 4.
  ASSERT_EQ(bin.size(), 672u);
  EXPECT_EQ(bin[0], '\x0A');
  EXPECT_EQ(bin[3], '\x0D');
  EXPECT_EQ(bin[336], '\x02');
  EXPECT_EQ(bin[671], static_cast<char>(2 + 23 % 7));

  // The next start reads the binary page: the same planes.
  std::memset(Page(3).cColour, 0, sizeof Page(3).cColour);
  // With the text page emptied and the colours in memory cleared, matching colours can come only
  // from the binary page.
  pxtest::WriteFile(Folder() + "/ACSTAT.INI", "");  // no longer read
  ASSERT_EQ(mcdu::LectPage(mcdu::PAGE_AIRCRAFT_STATUS, 2), 0) << Events();
  ExpectTextPagePlanes(Page(3));
  // The second argument of LectPage is the number of fields. No SetPageField was called, so font
  // 2, procedure -1 and no data field are what a new field starts with.
  EXPECT_EQ(Page(3).lNbField, 2);
  EXPECT_EQ(Page(3).pField[1].lFont, 2);
  EXPECT_EQ(Page(3).pField[1].lProc, -1);
  EXPECT_EQ(Page(3).pField[1].pDataField, nullptr);
}

// Between Begin and End the binary pages are written at once, but the list's changed entries are
// held back until End writes them together.
TEST_F(PagesAtAStart, ConvertedPagesEnterTheListInOneWriteAtTheEnd) {
  const std::string before = "[LISTE]\r\n3=ACSTAT.INI\r\n7=P7.INI\r\n9=KEEP.BIN\r\n";
  pxtest::WriteFile(List(), before);
  pxtest::WriteFile(Folder() + "/ACSTAT.INI", TextPage());
  pxtest::WriteFile(Folder() + "/P7.INI", TextPage());
  mcdu::BeginPageListBatch();
  ASSERT_EQ(mcdu::LectPage(3, 2), 0) << Events();
  ASSERT_EQ(mcdu::LectPage(7, 0), 0) << Events();
  ExpectTextPagePlanes(Page(3));
  ExpectTextPagePlanes(Page(7));
  // The list is still untouched after both conversions, although P7.BIN already has its full 672
  // bytes.
  EXPECT_EQ(pxtest::ReadFile(List()), before);
  EXPECT_EQ(pxtest::ReadFile(Folder() + "/P7.BIN").size(), 672u);
  mcdu::EndPageListBatch();
  // The rewrite keeps the CR LF line ends and the entry of page 9, which was not loaded in the
  // batch.
  EXPECT_EQ(pxtest::ReadFile(List()), "[LISTE]\r\n3=ACSTAT.BIN\r\n7=P7.BIN\r\n9=KEEP.BIN\r\n");
  EXPECT_EQ(DebugLines().find("not updated"), std::string::npos) << DebugLines();

  // Out of a start a converted page's entry is written at once again.
  pxtest::WriteFile(List(), "[LISTE]\r\n3=ACSTAT.INI\r\n");
  ASSERT_EQ(mcdu::LectPage(3, 2), 0) << Events();
  EXPECT_EQ(pxtest::ReadFile(List()), "[LISTE]\r\n3=ACSTAT.BIN\r\n");
}

// A list that refuses the write does not make the pages fail: LectPage still returns 0 with the
// planes filled. The failure is reported at the end of the batch, one debug line for each
// converted page.
TEST_F(PagesAtAStart, AListThatCannotBeWrittenKeepsItsTextPagesAndSaysSoForEach) {
  // Root opens a read-only file all the same; only the list's own write refuses it.
  if (::geteuid() != 0) GTEST_SKIP() << "the host refuses a read-only list before any page is read";
  const std::string before = "[LISTE]\n3=ACSTAT.INI\n7=P7.INI\n";
  pxtest::WriteFile(List(), before);
  pxtest::WriteFile(Folder() + "/ACSTAT.INI", TextPage());
  pxtest::WriteFile(Folder() + "/P7.INI", TextPage());
  ASSERT_EQ(::chmod(List().c_str(), 0444), 0);
  mcdu::BeginPageListBatch();
  ASSERT_EQ(mcdu::LectPage(3, 2), 0) << Events();
  ASSERT_EQ(mcdu::LectPage(7, 0), 0) << Events();
  mcdu::EndPageListBatch();
  EXPECT_EQ(pxtest::ReadFile(List()), before);
  const std::string list = dir_.Path() + "\\MCDU\\A330A340\\A330A340.INI";
  EXPECT_TRUE(Has(DebugLines(), "Page list '" + list + "' not updated for page 3\n")) << DebugLines();
  EXPECT_TRUE(Has(DebugLines(), "Page list '" + list + "' not updated for page 7\n")) << DebugLines();
  // The next start converts them again.
  ASSERT_EQ(::chmod(List().c_str(), 0644), 0);
  mcdu::BeginPageListBatch();
  ASSERT_EQ(mcdu::LectPage(7, 0), 0) << Events();
  mcdu::EndPageListBatch();
  // This batch loads page 7 alone, so page 3 keeps its text entry until it is read again.
  EXPECT_EQ(pxtest::ReadFile(List()), "[LISTE]\n3=ACSTAT.INI\n7=P7.BIN\n");
}

TEST_F(Pages, LineValuesAreBytesAndDotsAreZero) {
  pxtest::WriteFile(List(), "[LISTE]\n7=P7.INI\n");
  // Key 3C is left out of its usual place and added empty at the end of the file, so its position
  // among the keys does not matter.
  pxtest::WriteFile(Folder() + "/P7.INI", TextPage("3C", "3T", "65 . 66") + "3C=\n");
  ASSERT_EQ(mcdu::LectPage(7, 0), 0) << Events();
  // The three values given fill columns 0 to 2; the initializer sets the other 21 to zero, as an
  // incomplete line must be read.
  const uint8_t line3[kColumns] = {'A', 0, 'B'};
  EXPECT_EQ(std::memcmp(Page(7).cText[2], line3, kColumns), 0);
  const uint8_t zeros[kColumns] = {};
  EXPECT_EQ(std::memcmp(Page(7).cColour[2], zeros, kColumns), 0);
  // A page loaded with no fields has no field array at all.
  EXPECT_EQ(Page(7).pField, nullptr);

  // Values are kept modulo 256: 256 gives 0, -1 gives 255 and 300 gives 44. A number ends at its
  // first non-digit, so "7x" is 7. A word that is no number, like "abc", still takes up its
  // column, as 0.
  struct Case {
    const char* value;
    uint8_t first[4];
  } cases[] = {
      {"256 -1 300 7x", {0, 255, 44, 7}},
      {"  +5\t.\tabc 1", {5, 0, 0, 1}},
      {"", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    uint8_t out[kColumns];
    // Filled with 0xEE beforehand, so that a cell the parser failed to write would show; column 23
    // must come out 0 even for the empty value.
    std::memset(out, 0xEE, sizeof out);
    mcdu::ParsePageLine(c.value, out);
    EXPECT_EQ(std::memcmp(out, c.first, 4), 0) << c.value;
    EXPECT_EQ(out[23], 0) << c.value;
  }
  // Tokens past the 24th are not read.
  std::string many;
  // Thirty values are offered to a row of 24 bytes: the last column must hold the 24th, and
  // writing on would run past the array.
  for (int k = 0; k < 30; ++k) many += std::to_string(k + 1) + " ";
  uint8_t out[kColumns];
  mcdu::ParsePageLine(many.c_str(), out);
  EXPECT_EQ(out[23], 24);
}

// A text page is converted whole or not at all. One missing key gives 1013 and an event naming it,
// and neither a binary page nor a changed list entry is left behind.
TEST_F(Pages, MissingLineKeepsTheListOnTheTextPage) {
  pxtest::WriteFile(List(), "[LISTE]\n3=ACSTAT.INI\n");
  pxtest::WriteFile(Folder() + "/ACSTAT.INI", TextPage("7C"));
  EXPECT_EQ(mcdu::LectPage(3, 0), 1013);
  EXPECT_TRUE(Has(Events(), "Line '7C' in the file '" + dir_.Path() +
                                "\\MCDU\\A330A340\\ACSTAT.INI' not found.\n"))
      << Events();
  EXPECT_EQ(pxtest::ReadFile(List()), "[LISTE]\n3=ACSTAT.INI\n");
  EXPECT_FALSE(pxtest::FileExists(Folder() + "/ACSTAT.BIN"));
}

// SHORT.BIN has 600 of the 672 bytes, a read failure; GONE.BIN does not exist, an open failure. An
// empty entry (page 3) and no entry (page 4) both count as page not found. All four return 1013,
// so the event is what tells them apart.
TEST_F(Pages, BinaryPageFailures) {
  pxtest::WriteFile(List(), "[LISTE]\n1=SHORT.BIN\n2=GONE.BIN\n3=\n");
  pxtest::WriteFile(Folder() + "/SHORT.BIN", std::string(600, 'x'));
  const std::string base = dir_.Path() + "\\MCDU\\A330A340\\";
  EXPECT_EQ(mcdu::LectPage(1, 0), 1013);
  EXPECT_TRUE(Has(Events(), "Pb of read in file '" + base + "SHORT.BIN'.\n")) << Events();
  EXPECT_EQ(mcdu::LectPage(2, 0), 1013);
  EXPECT_TRUE(Has(Events(), "Pb of open file '" + base + "GONE.BIN'.\n")) << Events();
  EXPECT_EQ(mcdu::LectPage(3, 0), 1013);
  EXPECT_EQ(mcdu::LectPage(4, 0), 1013);
  // The degree sign is the single byte B0, not its two-byte UTF-8 form.
  EXPECT_TRUE(Has(Events(), "Page MCDU n\xB0 3 not found.\n")) << Events();
  EXPECT_TRUE(Has(Events(), "Page MCDU n\xB0 4 not found.\n")) << Events();
}

// GONE.BIN does not exist, so 1013 means that LectPage got as far as looking for the file. With
// type 1001 it returns before that and leaves the events board as it was.
TEST_F(Pages, AircraftOfTheOtherEditionGivesNoLine) {
  pxtest::WriteFile(List(), "[LISTE]\n3=GONE.BIN\n");
  host_->Record().lAircraftType = 1001;
  const std::string before = Events();
  EXPECT_EQ(mcdu::LectPage(3, 0), 1001);
  EXPECT_EQ(Events(), before);
  host_->Record().lAircraftType = 1003;  // A340
  EXPECT_EQ(mcdu::LectPage(3, 0), 1013);
}

TEST_F(Pages, NumbersOutsideTheirRangeAtEitherEnd) {
  // Page 5 is given known values in its first slots, which the calls with bad numbers below must
  // leave alone.
  mcdu::InitPageStruct(5, 2);
  mcdu::SetLskAction(5, 0, 2, 7);
  mcdu::SetPageProc(5, 0, 9, AnyProc);
  mcdu::SetPageField(5, 0, 1, 3, 4, 5, 6, "##", nullptr);
  const mcdu::SMcduField field0 = Page(5).pField[0];
  for (int32_t bad : {-1, 142, INT32_MIN}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(mcdu::InitPageStruct(bad, 1), 1013);
    EXPECT_TRUE(Has(Events(), "Invalid page number: '" + std::to_string(bad) + "'\n")) << Events();
    EXPECT_EQ(mcdu::LectPage(bad, 1), 1013);
    EXPECT_TRUE(Has(Events(), "(LectPage) Illegal page number (#" + std::to_string(bad) + ")!\n"));
  }
  // Lines are numbered from 0 to 13 here, so 14 is the first one past the end.
  for (int32_t bad : {-1, 14}) {
    mcdu::SetPageLine(5, bad, "AAAAAAAAAAAAAAAAAAAAAAAA", "BBBBBBBBBBBBBBBBBBBBBBBB", "");
    EXPECT_TRUE(Has(Events(), "Invalid line number: '" + std::to_string(bad) + "'\n")) << Events();
  }
  // Made before the events are copied below, so a message from this call is not counted against
  // the silent setters.
  mcdu::SetPageLine(-1, 0, "A", "B", "");
  // The setters ignore them silently.
  const std::string before = Events();
  // A page has 16 line select key slots, so 16 is the first bad index. Page 5 was set up with two
  // fields, hence 2 as the first bad field.
  for (int32_t bad : {-1, 16}) {
    mcdu::SetLskAction(5, bad, 9, 9);
    mcdu::SetPageField(5, bad == 16 ? 2 : bad, 1, 1, 1, 1, 1, "X", nullptr);
  }
  // The procedure slots run from 0 to 9.
  for (int32_t bad : {-1, 10}) mcdu::SetPageProc(5, bad, 1, nullptr);
  for (int32_t bad : {-1, 142}) {
    mcdu::SetLskAction(bad, 0, 9, 9);
    mcdu::SetPageProc(bad, 0, 1, nullptr);
    mcdu::SetPageField(bad, 0, 1, 1, 1, 1, 1, "X", nullptr);
  }
  EXPECT_EQ(Events(), before);
  EXPECT_EQ(Page(5).Lsk[0].lType, 2);
  EXPECT_EQ(Page(5).Lsk[0].lValue, 7);
  // The last valid slots, Lsk[15] here and Proc[9] below, must still be empty: a setter that let
  // 16 or 10 through by clamping it would have filled them.
  EXPECT_EQ(Page(5).Lsk[15].lType, 0);
  EXPECT_EQ(Page(5).Proc[0].lValue, 9);
  EXPECT_EQ(Page(5).Proc[0].pf, AnyProc);
  EXPECT_EQ(Page(5).Proc[9].pf, nullptr);
  EXPECT_EQ(std::memcmp(&Page(5).pField[0], &field0, sizeof field0), 0);
  // Pages 0 and 141 are the neighbours of the bad numbers -1 and 142.
  for (int n : {0, 141}) EXPECT_EQ(Page(n).Lsk[0].lType, 0);
}

TEST_F(Pages, FieldsOfAPageWithoutFieldsAndLongMasks) {
  mcdu::InitPageStruct(9, 0);
  // With no field array to write into, the call has to do nothing.
  mcdu::SetPageField(9, 0, 1, 1, 1, 1, 1, "X", nullptr);
  EXPECT_EQ(Page(9).pField, nullptr);

  ASSERT_EQ(mcdu::InitPageStruct(9, 1), 0);
  DataField df{};
  const std::string mask = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";  // 36 characters
  mcdu::SetPageField(9, 0, 1, 20, 3, 8, 4, mask.c_str(), &df);
  const mcdu::SMcduField& f = Page(9).pField[0];
  // A mask keeps 27 characters and its terminating zero; the rest of the 36 is cut without an
  // event being asked for.
  EXPECT_EQ(std::string(f.szMask), mask.substr(0, 27));
  EXPECT_EQ(f.lCol, 20);
  EXPECT_EQ(f.lLine, 3);
  EXPECT_EQ(f.lColour, 8);
  EXPECT_EQ(f.lProc, 4);
  // The field stores the address and not a copy, so the DataField has to live as long as the field
  // is used.
  EXPECT_EQ(f.pDataField, &df);
}

// The third '_' finds the two glyph codes used up and becomes a blank. Its attribute 'X' is no
// colour letter and gives 7. Digits, blanks and punctuation take the large font from a capital
// attribute, so the blank under 'B' carries 0x80.
TEST_F(Pages, StaticLinesByAttributeLetter) {
  mcdu::InitPageStruct(4, 0);
  //                 column: 0         1         2
  //                         012345678901234567890123
  mcdu::SetPageLine(4, 0, "abZ_1_ _:.\xB7qQ          ",
                          "ACJMRVBXaCcjmr          ", "\x11\x17");
  const uint8_t L = 0x80;
  const uint8_t text[] = {'A', 'B', 'Z' | L, 0x11, '1' | L, 0x17, ' ' | L, ' ', ':', '.' | L,
                          0, 'Q', 'Q' | L};
  const uint8_t colour[] = {8, 3, 6, 5, 4, 2, 7, 7, 8, 3, 0, 6, 5};
  for (int k = 0; k < 13; ++k) {
    EXPECT_EQ(Page(4).cText[0][k], text[k]) << "column " << k;
    EXPECT_EQ(Page(4).cColour[0][k], colour[k]) << "column " << k;
  }
}

// The dot means "leave this cell", so a second call can be laid over a finished line. Column 0
// keeps its large 'A' and colour 8 although the new attribute is 'V', while 'x' in column 1 is
// replaced and takes colour 2. Here the dot is the single byte B7, not UTF-8.
TEST_F(Pages, DotKeepsTheColumnAndItsColour) {
  mcdu::InitPageStruct(4, 0);
  mcdu::SetPageLine(4, 2, "ABCDEFGHIJKLMNOPQRSTUVWX", "AAAAAAAAAAAAAAAAAAAAAAAA", "");
  mcdu::SetPageLine(4, 2, "\xB7x\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7"
                          "\xB7\xB7\xB7\xB7\xB7y",
                    "VVVVVVVVVVVVVVVVVVVVVVVV", "");
  EXPECT_EQ(Page(4).cText[2][0], 'A' | 0x80);
  EXPECT_EQ(Page(4).cColour[2][0], 8);
  EXPECT_EQ(Page(4).cText[2][1], 'X');
  EXPECT_EQ(Page(4).cColour[2][1], 2);
  EXPECT_EQ(Page(4).cText[2][22], 'W' | 0x80);
  EXPECT_EQ(Page(4).cColour[2][22], 8);
  EXPECT_EQ(Page(4).cText[2][23], 'Y');
}

// One glyph code serves three marks: the first takes 0x10 and the other two become blanks.
TEST_F(Pages, GlyphStringShorterThanItsMarksGivesBlanks) {
  mcdu::InitPageStruct(4, 0);
  mcdu::SetPageLine(4, 1, "___                     ", "cccccccccccccccccccccccc", "\x10");
  EXPECT_EQ(Page(4).cText[1][0], 0x10);
  EXPECT_EQ(Page(4).cText[1][1], ' ');
  EXPECT_EQ(Page(4).cText[1][2], ' ');
  // A null glyph string counts as an empty one, so the mark gives a blank. The one-character
  // strings change column 0 alone, and column 1 keeps the blank of the call before.
  mcdu::SetPageLine(4, 1, "_", "C", nullptr);  // short strings stop at their end
  EXPECT_EQ(Page(4).cText[1][0], ' ');
  EXPECT_EQ(Page(4).cColour[1][0], 3);
  EXPECT_EQ(Page(4).cText[1][1], ' ');
}

// The first and the last page are used, so a release loop that stops short at either end is
// noticed. The pointers must also be cleared, since SetPageField goes by them and would otherwise
// write into released memory.
TEST_F(Pages, FreePagesReleasesEveryFieldArray) {
  mcdu::InitPageStruct(0, 3);
  mcdu::InitPageStruct(141, 1);
  mcdu::FreePages();
  EXPECT_EQ(Page(0).pField, nullptr);
  EXPECT_EQ(Page(141).pField, nullptr);
  mcdu::SetPageField(0, 0, 1, 1, 1, 1, 1, "X", nullptr);  // nothing left to fill
}

// A field's text is kept between refreshes by every byte its print reads:
// each case prints a field, then the same field with one input changed
// (the mask, the format, the state, the high half of a double, a bearing's
// true/magnetic word, a text's letter or length, a letter as far on as
// the widest mask shows, the transition altitude, no value against a zero
// one), and must show the changed input's own text, then the first
// text again.
TEST(FieldText, KeptTextFollowsEveryInputOfThePrint) {
  using namespace kepttext;
  // A bearing's value is a double in the first 8 bytes followed by a 32-bit word. With the word 0
  // the text ends in a T, with 1 in blanks, for the same 90 degrees.
  auto bearing = [](double d, int32_t flag) {
    Input in = Number(d, 23, "\xA3\xA3\xA3\xA3\xA3");
    std::memcpy(in.value + 8, &flag, sizeof flag);
    return in;
  };
  // The same 120.0 as the plain field, so that the state alone separates the two texts.
  const Input dashes = WithState(Number(120.0, 9), FIELD_DASHES);
  // The two inputs of a row differ in one thing. 120.0 and 130.0 differ only in the upper four
  // bytes of the double, which a comparison of the lower four would miss. 12000 shows as FL120
  // with the transition altitude at 10000 and as 12000 with it at 18000. A zero value prints "
  // 0" but no value prints nothing.
  kepttext::Check({
      {"mask", Number(12.5, 9), "  12", WithMask(Number(12.5, 9), "###.#"), " 12.5"},
      {"format", Whole(350, 1, 0), "  350", Whole(350, 12, 0), "FL350"},
      {"state", Number(120.0, 9), " 120", dashes, "----"},
      {"state of no value", dashes, "----", WithState(Number(120.0, 9), FIELD_BOXES), "\x18\x18\x18\x18"},
      {"double's high half", Number(120.0, 9), " 120", Number(130.0, 9), " 130"},
      {"bearing's flag", bearing(90.0, 0), "090\x17T", bearing(90.0, 1), "090  "},
      {"text letter", Text("ABC", 3), "ABC  ", Text("ABD", 3), "ABD  "},
      {"text length", Text("ABC", 3), "ABC  ", Text("AB", 3), "AB   "},
      {"no value against a zero value", Number(0.0, 9), "   0", NoValue(Number(0.0, 9)), ""},
      {"text's 9th character", Text(kLong, 3, kMask27), kLong, Text(kLong9, 3, kMask27), kLong9},
      {"text's 27th character", Text(kLong, 3, kMask27), kLong, Text(kLong27, 3, kMask27), kLong27},
      {"transition altitude", Whole(12000, 20, 10000), "FL120", Whole(12000, 20, 18000), "12000"},
  });
}

}  // namespace
