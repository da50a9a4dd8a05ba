#include "navconv/listing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "navconv/cutter.h"
#include "navconv/dbini.h"
#include "navconv/schema.h"

using namespace navconv;
namespace fs = std::filesystem;

namespace {

const std::string kBanner = ">>>  COMMERCIAL DIVISION  <<<   PAGE\n";

// Places texts at 1-based columns of a blank line of `len` characters.
std::string Place(size_t len, std::initializer_list<std::pair<int, const char*>> parts) {
  std::string l(len, ' ');
  for (auto& [col, text] : parts) l.replace(col - 1, std::strlen(text), text);
  return l;
}

// A page: banner, one line, the title line, then headings in the short form
// (one heading line and one more) or the long form (an empty line and three).
std::string Page(const std::string& title, const std::string& body, bool longHeadings = false) {
  std::string p = kBanner + "RUN DATE 01JAN\n" + "        " + title + "\n";
  p += longHeadings ? "\nHEAD A\nHEAD B\n-----\n" : "IDENT  ICAO\n-----\n";
  return p + body;
}

class ListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(PX_BINARY_DIR) / "tests" / "navconv_listing" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "out");
  }
  std::string Out() const { return (dir_ / "out").string(); }
  std::string WriteListing(const std::string& text, const char* name = "listing.txt") {
    fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }
  // A file of the output folder; a work file as the split left it for the
  // conversion (it has no name in the folder).
  std::string Read(const std::string& file) const {
    for (int i = 1; i < kSectionCount; ++i)
      if (file == std::string(table_[i].name) + ".TXT") {
        EXPECT_FALSE(fs::exists(dir_ / "out" / file)) << file;
        return table_.WorkText(i);
      }
    std::ifstream in(dir_ / "out" / file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool Exists(const std::string& file) const { return fs::exists(dir_ / "out" / file); }
  // The DB.INI a split stages for the conversion to commit.
  std::string Staged() const { return DbIniStageDir(Out()); }
  int32_t Split(const std::string& text, bool update = false, ProgressView* view = nullptr) {
    return SplitListing(table_, WriteListing(text), Out(), update, view);
  }
  fs::path dir_;
  SectionTable table_;
};

// Every section, with its data lines and RECORD COUNT, and a page of an
// unknown section between them.
std::string FullListing() {
  return "PREAMBLE LINE\n" +
         Page("VHF NAVAIDS", " ABC  XA navaid one\n ABD  XA navaid two\n\nRECORD COUNT = 2\n") +
         Page("NDBS", "NDB1  XA ndb line\nRUN ON 01JAN\nRECORD COUNT = 1\n", true) +
         Page("UNKNOWN SECTION", "SHOULD NOT APPEAR\n\n") +
         Page("WAYPOINTS", "WPT01  XA waypoint\n**************\nRECORD COUNT = 1\n") +
         Page("AIRPORTS", " XAAA XA airport\nRECORD COUNT = 1\n") +
         Page("AIRPORT RUNWAYS", " XAAA XA    09L runway\nRECORD COUNT = 1\n") +
         Page("  TERMINAL AREA PROCEDURES", "XAAA XA SID1  proc\nRECORD COUNT = 1\n") +
         Page("  COMPANY ROUTES", "ROUTE1     XAAA  XA XBBB route\nRECORD COUNT = 1\n") +
         Page("HOLDING PATTERNS", "HLD01  XA hold\nRECORD COUNT = 1\n") +
         Page("ENROUTE AIRWAYS", "AW1   airway\nRECORD COUNT = 1\n") +
         Page("FUEL POLICY", "      A1 fuel\nRECORD COUNT = 1\n") + "END OF LISTING\n";
}

}  // namespace

TEST(SectionTable, EntriesCodesNamesAndTitles) {
  SectionTable t;
  struct Row {
    int code;
    const char* name;
    const char* title;
  } rows[] = {{0, "DB", "HEADER REPORT"},
              {10, "ALTDEST", "ALTERNATE DESTINATION"},
              {1, "NAVAIDS", "VHF NAVAIDS"},
              {2, "NDBS", "NDBS"},
              {3, "WAYPOINT", "WAYPOINTS"},
              {4, "AIRPORTS", "AIRPORTS"},
              {5, "RUNWAY", "AIRPORT RUNWAYS"},
              {6, "PROC", "  TERMINAL AREA PROCEDURES"},
              {7, "COROUTE", "  COMPANY ROUTES"},
              {8, "HOLDPATT", "HOLDING PATTERNS"},
              {9, "RTEAWAY", "ENROUTE AIRWAYS"},
              {11, "FUEL", "FUEL POLICY"},
              {12, "MORA", "GRIDMORA"}};
  for (int i = 0; i < kSectionCount; ++i) {
    EXPECT_EQ(t[i].code, rows[i].code);
    EXPECT_STREQ(t[i].name, rows[i].name);
    EXPECT_STREQ(t[i].title, rows[i].title);
    EXPECT_EQ(t.IndexOfCode(rows[i].code), i);
    EXPECT_FALSE(t.IsOpen(i));
  }
  EXPECT_EQ(t.IndexOfCode(13), -1);
  EXPECT_EQ(t.LineCountOfCode(13), 0);
  EXPECT_EQ(t.WorkFilePath("/d", 2), "/d/NAVAIDS.TXT");
}

TEST_F(ListingTest, EverySectionCopied) {
  ASSERT_EQ(Split(FullListing()), 0);
  EXPECT_EQ(Read("NAVAIDS.TXT"), " ABC  XA navaid one\n ABD  XA navaid two\n");
  EXPECT_EQ(Read("NDBS.TXT"), "NDB1  XA ndb line\n");
  EXPECT_EQ(Read("WAYPOINT.TXT"), "WPT01  XA waypoint\n");
  EXPECT_EQ(Read("AIRPORTS.TXT"), " XAAA XA airport\n");
  EXPECT_EQ(Read("RUNWAY.TXT"), " XAAA XA    09L runway\n");
  EXPECT_EQ(Read("PROC.TXT"), "XAAA XA SID1  proc\n");
  EXPECT_EQ(Read("COROUTE.TXT"), "ROUTE1     XAAA  XA XBBB route\n");
  EXPECT_EQ(Read("HOLDPATT.TXT"), "HLD01  XA hold\n");
  EXPECT_EQ(Read("RTEAWAY.TXT"), "AW1   airway\n");
  EXPECT_EQ(Read("FUEL.TXT"), "      A1 fuel\n");
  EXPECT_EQ(Read("ALTDEST.TXT"), "");
  EXPECT_EQ(Read("MORA.TXT"), "");
  EXPECT_EQ(table_.LineCountOfCode(kSecNavaids), 2);
  EXPECT_EQ(table_.TotalLines(), 11);
  for (int i = 0; i < kSectionCount; ++i) EXPECT_FALSE(table_.IsOpen(i));
  // No HEADER REPORT and no serial number: today's date and UNKNOWN.
  EXPECT_EQ(table_[0].lineCount, 1);
  DbIniInfo info;
  ASSERT_TRUE(ReadDbIni(Staged(), &info));
  EXPECT_EQ(info.activeRef, "UNKNOWN");
  EXPECT_EQ(info.previousDate, "");
}

TEST_F(ListingTest, CrlfListingGivesTheSameWorkFiles) {
  std::string lf = FullListing(), crlf;
  for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  ASSERT_EQ(Split(crlf), 0);
  EXPECT_EQ(Read("NAVAIDS.TXT"), " ABC  XA navaid one\n ABD  XA navaid two\n");
  EXPECT_EQ(Read("FUEL.TXT"), "      A1 fuel\n");
  EXPECT_EQ(table_.TotalLines(), 11);
}

TEST_F(ListingTest, LongLineStaysOneLine) {
  std::string longLine = " ABC  XA" + std::string(392, 'x') + "\n";
  ASSERT_EQ(Split(Page("VHF NAVAIDS", longLine + "RECORD COUNT = 1\n")), 0);
  EXPECT_EQ(Read("NAVAIDS.TXT"), longLine);
}

TEST_F(ListingTest, Alternates) {
  std::string l1 = Place(100, {{6, "ALFA"}, {12, "XA"}, {16, "BRAV"}, {21, "XA"}, {24, "120"},
                               {28, "C1"}, {30, "ALFBRA01"}, {42, "CHAR"}, {47, "XB"},
                               {50, "200"}, {56, "ALFCHA01"}, {93, "F093"}, {99, "Z"}});
  std::string l2 = Place(60, {{16, "DELT"}, {21, "XA"}, {24, "300"}});  // continuation
  std::string l3 = Place(100, {{6, "ECHO"}, {12, "XB"}, {16, "FOXT"}, {21, "XB"}, {24, "10"},
                               {42, "GOLF"}, {47, "XB"}, {50, "20"}, {68, "HOTE"}, {73, "XB"},
                               {76, "30"}});
  ASSERT_EQ(Split(Page("ALTERNATE DESTINATION",
                       l1 + "\n" + l2 + "\n" + l3 + "\nRECORD COUNT = 99\n")),
            0);  // no RECORD COUNT check for alternates
  const std::string want =
      std::string("ALFA  XA  BRAV XA 120 C1ALFBRA01    F093 Z\n"
      "ALFA  XA  CHAR XB 200   ALFCHA01    F093 Z\n"
      "ALFA  XA  DELT XA 300               F093 Z\n") +
      "ECHO  XB  FOXT XB 10" + std::string(22, ' ') + "\n" +
      "ECHO  XB  GOLF XB 20" + std::string(22, ' ') + "\n" +
      "ECHO  XB  HOTE XB 30" + std::string(22, ' ') + "\n";
  EXPECT_EQ(Read("ALTDEST.TXT"), want);
  // The normalised line meets the ALTDEST columns.
  Templates t;
  std::string first = want.substr(0, want.find('\n') + 1);
  EXPECT_EQ(TemplateCut(t, kAltDest, 0, first, 0), "ALFA");
  EXPECT_EQ(TemplateCut(t, kAltDest, 1, first, 0), "XA");
  EXPECT_EQ(TemplateCut(t, kAltDest, 2, first, 0), "BRAV");
  EXPECT_EQ(TemplateCut(t, kAltDest, 3, first, 0), "XA");
  EXPECT_EQ(TemplateCut(t, kAltDest, 4, first, 0), "120");
  EXPECT_EQ(TemplateCut(t, kAltDest, 5, first, 0), "ALFBRA01");
  EXPECT_EQ(TemplateCut(t, kAltDest, FlagIndex(t[kAltDest]), first, 0), "");
}

TEST_F(ListingTest, GridMoraBand) {
  // Band N45 from E005: cells E006.. on the first line, from the 21st on the second.
  std::string l1 = Place(124, {{2, "N45"}, {7, "E005"}, {13, "045"}, {18, "U"}, {28, "050"},
                               {113, "A113"}, {117, "B117"}, {123, "C"}});
  std::string l2 = Place(70, {{13, "060"}, {58, "070"}, {63, "080"}});  // k = 0, 9, 10
  ASSERT_EQ(Split(Page("GRIDMORA", l1 + "\n" + l2 + "\nRECORD COUNT = 1\n")), 0);
  const std::string want =
      "N45-00-00.00 E006-00-00.00 045   A113B117C\n"
      "N45-00-00.00 E007-00-00.00 -1    A113B117C\n"
      "N45-00-00.00 E009-00-00.00 050   A113B117C\n"
      "N45-00-00.00 E026-00-00.00 060   A113B117C\n"
      "N45-00-00.00 E035-00-00.00 070   A113B117C\n"
      "N45-00-00.00 E006-00-00.00 080   A113B117C\n";  // counter reset after 30
  EXPECT_EQ(Read("MORA.TXT"), want);
  // The normalised line meets the MORA columns and converters.
  Templates t;
  std::string second = want.substr(want.find('\n') + 1);
  second = second.substr(0, second.find('\n') + 1);
  CutField(t, kCutLatitude, kMora, 0, second, 0);
  CutField(t, kCutLongitude, kMora, 1, second, 0);
  CutField(t, kCutInteger, kMora, 2, second, 0);
  EXPECT_FLOAT_EQ(t[kMora].attr[0].work.Float(), 2700.0f);
  EXPECT_FLOAT_EQ(t[kMora].attr[1].work.Float(), 420.0f);
  EXPECT_EQ(t[kMora].attr[2].work.Short(), -1);
  // Its change flag stands on the newline: blank, the cell is added.
  EXPECT_EQ(TemplateCut(t, kMora, FlagIndex(t[kMora]), second, 0), "");
}

TEST_F(ListingTest, ErrorCodes) {
  // The listing ends inside a section.
  EXPECT_EQ(Split(Page("NDBS", "NDB1  XA ndb line\n")), 3);
  for (int i = 0; i < kSectionCount; ++i) EXPECT_FALSE(table_.IsOpen(i));
  // Inside the headings.
  EXPECT_EQ(Split(kBanner + "RUN DATE\n"), 3);
  // RECORD COUNT differs.
  EXPECT_EQ(Split(Page("NDBS", "NDB1  XA\nNDB2  XA\nRECORD COUNT = 3\n")), 6);
  // A count on a page of an unknown section is not held against the section before.
  EXPECT_EQ(Split(Page("NDBS", "NDB1  XA\nRECORD COUNT = 1\n") +
                  Page("UNKNOWN SECTION", "X\nRECORD COUNT = 7\n")),
            0);
  // No data line at all.
  EXPECT_EQ(Split(Page("NDBS", "RECORD COUNT = 0\n")), 12);
  EXPECT_EQ(Split("JUST TEXT\n"), 12);
  // A destination that cannot be written.
  EXPECT_EQ(SplitListing(table_, WriteListing(FullListing()), Out() + "/none", false, nullptr), 2);
  // A missing listing.
  EXPECT_EQ(SplitListing(table_, (dir_ / "missing.txt").string(), Out(), false, nullptr), 1);
}

TEST_F(ListingTest, HeaderReportWritesDbIni) {
  std::string header = Place(80, {{2, "P001"}, {9, "15"}, {12, "JAN"}, {20, "11"}, {23, "FEB"},
                                  {35, "A002"}, {41, "12"}, {44, "FEB"}, {52, "11"}, {55, "MAR"},
                                  {66, "ABC"}, {75, "XYZ"}});
  // The header line is the one after the page's column heading.
  auto headerPage = [](const std::string& rest) {
    return kBanner + "RUN DATE 01JAN\n" + "      HEADER REPORT\n" + "COLUMN HEADINGS\n" + rest;
  };
  std::string listing = headerPage(header + "\n\n") + Page("NDBS", "N1\n\n");
  // DB.INI in place is the conversion's to replace, once it has saved.
  std::ofstream(dir_ / "out" / "DB.INI", std::ios::binary) << "[ACTIVE_DB]\r\nDate=OLD\r\n";
  ASSERT_EQ(Split(listing), 0);
  EXPECT_EQ(Read("DB.INI"), "[ACTIVE_DB]\r\nDate=OLD\r\n");
  DbIniInfo info;
  ASSERT_TRUE(ReadDbIni(Staged(), &info));
  EXPECT_EQ(info.activeDate, "12FEB-11MAR");
  EXPECT_EQ(info.activeRef, "ABCA002XYZ");
  EXPECT_EQ(info.previousRef, "ABCP001XYZ");
  EXPECT_EQ(table_[0].lineCount, 1);

  // A serial number seen before the page: the header line is the one holding it.
  std::string withSerial = "COVER SERIAL NO. QRS 0203 TUV\n" +
                           headerPage("OTHER LINE\n" + header + " QRS 0203 TUV\n\n") +
                           Page("NDBS", "N1\n\n");
  ASSERT_EQ(Split(withSerial), 0);
  ASSERT_TRUE(ReadDbIni(Staged(), &info));
  EXPECT_EQ(info.activeRef, "ABCA002XYZ");
  EXPECT_EQ(info.previousDate, "15JAN-11FEB");
}

TEST_F(ListingTest, DbIniFromSerialAndUpdateRuns) {
  // Creation without HEADER REPORT but with a serial number.
  std::string listing = "COVER SERIAL NO. QRS 0203 TUV\n" + Page("NDBS", "N1\n\n");
  ASSERT_EQ(Split(listing), 0);
  DbIniInfo info;
  ASSERT_TRUE(ReadDbIni(Staged(), &info));
  EXPECT_EQ(info.activeRef, "QRS0203TUV");
  EXPECT_EQ(info.activeDate, "01FEB-01MAR");

  // A serial at the very end of a short line is cut at the line's end.
  ASSERT_EQ(Split("SERIAL NO. AB 02\n" + Page("NDBS", "N1\n\n")), 0);
  ASSERT_TRUE(ReadDbIni(Staged(), &info));
  EXPECT_EQ(info.activeRef, "AB 2");  // pieces 1-3, 5-8 and 10-12 of "AB 02"
  EXPECT_EQ(info.activeDate, "01DEC-01DEC");

  // An update without HEADER REPORT leaves DB.INI as it was.
  std::ofstream(dir_ / "out" / "DB.INI", std::ios::binary) << "[ACTIVE_DB]\r\nDate=KEEP\r\n";
  ASSERT_EQ(Split(listing, true), 0);
  EXPECT_EQ(Read("DB.INI"), "[ACTIVE_DB]\r\nDate=KEEP\r\n");
  EXPECT_EQ(table_[0].lineCount, 0);
}

TEST_F(ListingTest, DeleteAllWorkFiles) {
  ASSERT_EQ(Split(FullListing()), 0);
  std::ofstream(dir_ / "out" / "DB.TXT") << "x";
  fs::remove(dir_ / "out" / "MORA.TXT");  // a missing one is ignored
  table_.DeleteAll(Out());
  for (const char* n : {"DB.TXT", "ALTDEST.TXT", "NAVAIDS.TXT", "NDBS.TXT", "WAYPOINT.TXT",
                        "AIRPORTS.TXT", "RUNWAY.TXT", "PROC.TXT", "COROUTE.TXT", "HOLDPATT.TXT",
                        "RTEAWAY.TXT", "FUEL.TXT", "MORA.TXT"})
    EXPECT_FALSE(Exists(n)) << n;
  EXPECT_TRUE(fs::exists(DbIniPath(Staged())));
}

namespace {

class CancelView : public ProgressView {
 public:
  explicit CancelView(Input in) : in_(in) {}
  void Show(const std::string&) override {}
  void Redraw(int32_t, const std::string& t) override { texts.push_back(t); }
  Input Pump() override { return ++pumps == 3 ? in_ : Input::kNone; }
  void Hide() override {}
  std::vector<std::string> texts;
  int pumps = 0;

 private:
  Input in_;
};

}  // namespace

TEST_F(ListingTest, CancelByEnterOrCancel) {
  std::string body;
  for (int i = 0; i < 200; ++i) body += "N" + std::to_string(i) + "\n";
  for (auto in : {ProgressView::Input::kEnter, ProgressView::Input::kCancel}) {
    CancelView view(in);
    EXPECT_EQ(Split(Page("NDBS", body + "\n"), false, &view), 8);
    EXPECT_EQ(view.pumps, 3);  // the start, lines 51 and 102
    for (int i = 0; i < kSectionCount; ++i) EXPECT_FALSE(table_.IsOpen(i));
    EXPECT_EQ(view.texts.front(), "  0%");
    EXPECT_EQ(view.texts.back(), " 100%");  // the window's last draw
    EXPECT_FALSE(Exists("DB.INI"));
    EXPECT_FALSE(fs::exists(Staged()));  // the stage goes with the run
  }
}
