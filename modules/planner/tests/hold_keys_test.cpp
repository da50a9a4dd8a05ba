// The HOLD page by keys on the page rig of the edition (both editions build
// this source): the company route XAODS01 from INIT A, LAT REV at XWA01 from
// F-PLN, HOLD. XWA01 has no hold of the database, so the page offers the
// computed hold, inbound on the course of the leg from the origin; the page
// prints that course in whole degrees and the pilot types it so.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "mcdu/page_numbers.h"
#include "mcdurig/page_rig.h"

namespace {

class HoldKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(RouteOnFpln());
    ASSERT_NO_FATAL_FAILURE(OpenHold("XWA01"));
  }
  // The company route from INIT A, F-PLN shown.
  void RouteOnFpln() {
    ASSERT_EQ(rig_.Ready(), 0) << rig_.Host().Events();
    rig_.Idle(1);
    ASSERT_TRUE(rig_.Keys(0, "<INIT><CLR>"));  // CLR takes "A/C POSITION INVALID"
    ASSERT_TRUE(rig_.Type(0, "XAOR/XADS"));
    ASSERT_TRUE(rig_.Keys(0, "<1R>", 2));
    ASSERT_EQ(Page(), mcdu::PAGE_ROUTE_SELECTION) << rig_.Dump(0);
    ASSERT_TRUE(rig_.Keys(0, "<6R>", 2));
    ASSERT_TRUE(rig_.Keys(0, "<F-PLN>", 2));
    ASSERT_NO_FATAL_FAILURE(ClearMessages());
    ASSERT_EQ(Page(), mcdu::PAGE_FLIGHT_PLAN_A) << rig_.Dump(0);
  }
  // LAT REV at the fix from F-PLN, then HOLD.
  void OpenHold(const std::string& fix) {
    int32_t row = 0;
    for (int32_t k = 1; k <= 5 && !row; ++k)
      if (rig_.Cols(0, 2 * k + 1, 1, 5) == fix) row = k;
    ASSERT_GT(row, 0) << rig_.Dump(0);
    ASSERT_TRUE(rig_.Keys(0, "<" + std::to_string(row) + "L>", 2));
    ASSERT_EQ(Page(), mcdu::PAGE_LATERAL_REVISION) << rig_.Dump(0);
    ASSERT_TRUE(rig_.Keys(0, "<3L>", 2));
    ASSERT_EQ(Page(), mcdu::PAGE_HOLD) << rig_.Dump(0);
    ASSERT_NO_FATAL_FAILURE(ClearMessages());
  }
  // The scratchpad's text (F-PLN keeps its arrows at the end of the line).
  std::string Scratch() {
    std::string t = rig_.Scratchpad(0).substr(0, 22);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }
  // The queued messages ("ALIGN IRS") taken off the scratchpad.
  void ClearMessages() {
    for (int32_t n = 0; n < 5 && !Scratch().empty(); ++n) ASSERT_TRUE(rig_.Keys(0, "<CLR>"));
    ASSERT_EQ(Scratch(), "") << rig_.Dump(0);
  }
  int32_t Page() { return rig_.Mcdu(0).lCurPage; }
  std::string Title() { return rig_.Text(0, 1); }
  std::string Course() { return rig_.Cols(0, 3, 1, 3); }
  std::string RevertTo() { return rig_.Cols(0, 4, 16, 24); }
  void EnterCourse(const std::string& crs) {
    ASSERT_TRUE(rig_.Type(0, crs));
    ASSERT_TRUE(rig_.Keys(0, "<1L>", 2));
    ASSERT_EQ(Scratch(), "") << rig_.Dump(0);
  }

  pxtest::McduPageRig rig_;
};

// Entries on INB CRS (1L) one after the other, each row the page after it:
// the course the page shows typed back leaves the computed hold as it was;
// another course makes it the pilot's hold with REVERT TO; the shown course
// typed again, or CLR, makes it the computed hold once more, its course in
// the small font; 360 is kept as 000.
TEST_F(HoldKeys, TheComputedCourseTypedAsShownKeepsTheComputedHold) {
  ASSERT_EQ(Title(), " COMPUTED HOLD AT XWA01 ") << rig_.Dump(0);
  const std::string shown = Course();
  ASSERT_EQ(shown.size(), 3u) << rig_.Dump(0);
  ASSERT_NE(shown, "000");
  EXPECT_EQ(rig_.AttrCols(0, 3, 1, 3), "jjj") << rig_.Dump(0);
  char other[8];
  std::snprintf(other, sizeof other, "%03d", (std::atoi(shown.c_str()) + 40) % 360);
  const std::string kComputed = " COMPUTED HOLD AT XWA01 ", kPilots = "      HOLD AT XWA01     ";
  const struct {
    std::string typed;  // "CLR": the CLR key
    std::string title, revertTo, course, attr;
  } rows[] = {
      {shown, kComputed, "         ", shown, "jjj"},
      {other, kPilots, "REVERT TO", other, "JJJ"},
      {shown, kComputed, "         ", shown, "jjj"},
      {"360", kPilots, "REVERT TO", "000", "JJJ"},
      {"CLR", kComputed, "         ", shown, "jjj"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.typed);
    if (r.typed == "CLR") {
      ASSERT_TRUE(rig_.Keys(0, "<CLR><1L>", 2));
      ASSERT_EQ(Scratch(), "") << rig_.Dump(0);
    } else {
      ASSERT_NO_FATAL_FAILURE(EnterCourse(r.typed));
    }
    EXPECT_EQ(Title(), r.title) << rig_.Dump(0);
    EXPECT_EQ(RevertTo(), r.revertTo) << rig_.Dump(0);
    EXPECT_EQ(Course(), r.course) << rig_.Dump(0);
    EXPECT_EQ(rig_.AttrCols(0, 3, 1, 3), r.attr) << rig_.Dump(0);
  }
}

// The fonts of the page after CLR on INB CRS (1L) or TIME (3L) are those of
// the same hold opened afresh: a computed hold shows all four values small;
// a database hold flown by time (XWA02, one minute) its course, turn and
// TIME large and its DIST small. The sizes are read from the attribute
// letters (upper case the large font).
class HoldKeysAt : public HoldKeys {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(RouteOnFpln()); }
  // "L" or "s" per field: course, turn, time, distance.
  std::string Fonts() {
    auto size = [&](int32_t line, int32_t col) {
      const std::string a = rig_.AttrCols(0, line, col, col);
      return std::string(!a.empty() && std::isupper(static_cast<unsigned char>(a[0])) ? "L" : "s");
    };
    return size(3, 1) + size(5, 1) + size(7, 1) + size(7, 6);
  }

  // The hold at `fix`, whose fonts open as `afresh`, after CLR on TIME and
  // after CLR on INB CRS.
  void ClrKeepsTheOpeningFonts(const std::string& fix, const std::string& afresh) {
    ASSERT_NO_FATAL_FAILURE(OpenHold(fix));
    ASSERT_EQ(Fonts(), afresh) << rig_.Dump(0);
    const std::string shown = Course();
    char other[8];
    std::snprintf(other, sizeof other, "%03d", (std::atoi(shown.c_str()) + 40) % 360);
    // A distance typed: DIST large, TIME small.
    ASSERT_TRUE(rig_.Type(0, "/5.0"));
    ASSERT_TRUE(rig_.Keys(0, "<3L>", 2));
    ASSERT_EQ(Scratch(), "") << rig_.Dump(0);
    ASSERT_EQ(Fonts().substr(2), "sL") << rig_.Dump(0);
    // CLR on TIME puts the hold's own time and distance back.
    ASSERT_TRUE(rig_.Keys(0, "<CLR><3L>", 2));
    ASSERT_EQ(Scratch(), "") << rig_.Dump(0);
    EXPECT_EQ(Fonts(), afresh) << rig_.Dump(0);
    // Another course and a distance, then CLR on the course: the distance
    // stays the pilot's (large), the course is the hold's own again.
    ASSERT_NO_FATAL_FAILURE(EnterCourse(other));
    ASSERT_TRUE(rig_.Type(0, "/5.0"));
    ASSERT_TRUE(rig_.Keys(0, "<3L>", 2));
    ASSERT_EQ(Scratch(), "") << rig_.Dump(0);
    ASSERT_TRUE(rig_.Keys(0, "<CLR><1L>", 2));
    ASSERT_EQ(Scratch(), "") << rig_.Dump(0);
    EXPECT_EQ(Course(), shown) << rig_.Dump(0);
    std::string want = afresh;
    want[2] = 's';
    want[3] = 'L';
    EXPECT_EQ(Fonts(), want) << rig_.Dump(0);
  }
};

TEST_F(HoldKeysAt, ClrOnAComputedHoldLeavesItsValuesSmall) {
  ClrKeepsTheOpeningFonts("XWA01", "ssss");
}

TEST_F(HoldKeysAt, ClrOnADatabaseHoldByTimeLeavesItsTimeLarge) {
  ClrKeepsTheOpeningFonts("XWA02", "LLLs");
}

}  // namespace
