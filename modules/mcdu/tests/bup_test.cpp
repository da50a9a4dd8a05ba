// The NAV B/UP pages on the page rig: MCDU 1 (or 2) in NAV B/UP over a
// back-up plan the test lays out with PLANNER's own element list calls, the
// pages' keys and entries going through PLANNER's back-up services.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "pages/bup.h"
#include "mcdurig/page_rig.h"
#include "planner/core.h"
#include "planner/fake_modules.h"

namespace {

using pxtest::FakeSteerer;

constexpr int32_t kBupFpln = 129, kBupProg = 130, kBupDirTo = 131, kBupDirTo2 = 132, kBupIrs = 133;
constexpr int32_t kWpt = 2, kDest = 12, kDisco = 15, kEnd = 17;
const std::string kDot = "\xC2\xB7";
const std::string kDeg = "{17}";

struct El {
  int32_t lType;
  const char* szIdent;
  double dCrs, dDist, dMagVar;
};

class BackUpPages : public ::testing::Test {
 protected:
  void Start(int32_t side = 0) {
    rig_ = std::make_unique<pxtest::McduPageRig>(navdb::SampleNavDb());
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    for (int32_t s : {0, 1}) {
      ASSERT_TRUE(rig_->Keys(s, "<INIT>"));
      for (int32_t k = 0; k < 3 && !rig_->Scratchpad(s).empty(); ++k) ASSERT_TRUE(rig_->Keys(s, "<CLR>"));
    }
    side_ = side;
    FakeSteerer::Rec().lTrueRef = 1;
    ASSERT_TRUE(rig_->Keys(side_, "<MCDU MENU><1R>"));
    ASSERT_EQ(Page(), kBupFpln);
  }
  void TearDown() override {
    FakeSteerer::Rec().lTrueRef = 1;
    FakeSteerer::Rec().dMagVar = 0.0;
  }
  BackUpFpln& Plan() { return rig_->Planner().BackUpFPLN[side_]; }
  // The side's back-up plan made of these elements: element i at N48°30' +
  // i° E002°10', ICAO code "XA"; destination XADS, 250 NM.
  void SetPlan(const std::vector<El>& els) {
    BackUpFpln& b = Plan();
    while (b.lNbL > 0) ASSERT_EQ(DelEleFpln(&b.lNbL, b.L, b.lNbL - 1), 0);
    for (int32_t i = 0; i < static_cast<int32_t>(els.size()); ++i) {
      ASSERT_EQ(InsEleFpln(&b.lNbL, b.L, els[i].lType, i), 0);
      EleFpln* e = b.L[i];
      std::memset(e->szIdent, 0, sizeof e->szIdent);
      std::strncpy(e->szIdent, els[i].szIdent, sizeof e->szIdent - 1);
      std::memcpy(e->szIcao, "XA", 3);
      e->dLat = 2910.0 + 60.0 * i;
      e->dLong = 130.0;
      e->dLegCrs = els[i].dCrs;
      e->dLegDist = els[i].dDist;
      e->dMagVar = els[i].dMagVar;
      e->lFlyOver = 0;
      e->lTurnDir = 0;
    }
    std::memcpy(b.szIdent, "XADS", 5);
    b.dValue[2] = 250.0;
  }
  std::vector<El> Points(int32_t n) {
    static const char* names[] = {"PPOS", "XAA", "XBB", "XCC", "XDD", "XEE", "XFF", "XGG"};
    std::vector<El> v;
    for (int32_t i = 0; i < n; ++i) v.push_back({kWpt, names[i], 90.0 + i, 10.0 + i, 0.0});
    return v;
  }
  bool Keys(const std::string& k) { return rig_->Keys(side_, k); }
  bool Enter(const std::string& text, const std::string& key) { return rig_->Type(side_, text) && Keys(key); }
  int32_t Page() { return rig_->Mcdu(side_).lCurPage; }
  // The scratchpad's 22 columns (the list arrows stand after them).
  std::string Pad() {
    std::string t = rig_->Scratchpad(side_).substr(0, 22);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }
  std::string Cols(int32_t line, int32_t from, int32_t to) {
    return rig_->Cols(side_, line, from, to);
  }
  std::string AttrCols(int32_t line, int32_t from, int32_t to) {
    return rig_->Screen(side_).Attr(line).substr(from - 1, to - from + 1);
  }
  // The F-PLN page shown again from its key (the list from its first line).
  void ShowFpln() {
    ASSERT_TRUE(Keys("<F-PLN>"));
    ASSERT_EQ(Page(), kBupFpln);
  }

  std::unique_ptr<pxtest::McduPageRig> rig_;
  int32_t side_ = 0;
};

TEST(BupListLine, WrapsOnceFromFiveElementsAndStopsBelow) {
  struct Case {
    int32_t lCount, lFirst, k, lIndex;
  } cases[] = {
      {7, 6, 0, 6}, {7, 6, 1, 0}, {7, 6, 4, 3},  // wraps past the end
      {5, 0, 4, 4}, {5, 3, 2, 0},                // exactly five: wraps too
      {4, 0, 3, 3}, {4, 0, 4, -1}, {4, 2, 2, -1},  // fewer: stops at the last
      {0, 0, 0, -1}, {7, 7, 0, -1}, {7, -1, 0, -1}, {7, 0, 5, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lCount << " " << c.lFirst << " " << c.k);
    EXPECT_EQ(mcdu::BupListLine(c.lCount, c.lFirst, c.k), c.lIndex);
  }
}

TEST(BupMagnetic, BringsTheCourseIntoZeroTo360) {
  EXPECT_DOUBLE_EQ(mcdu::BupMagnetic(5.0, 10.0), 355.0);
  EXPECT_DOUBLE_EQ(mcdu::BupMagnetic(355.0, -10.0), 5.0);
  EXPECT_DOUBLE_EQ(mcdu::BupMagnetic(180.0, 10.0), 170.0);
  EXPECT_DOUBLE_EQ(mcdu::BupMagnetic(10.0, 10.0), 0.0);
}

TEST_F(BackUpPages, FiveElementsShowAllWithoutArrowsAndRefuseTheSlewKeys) {
  Start();
  SetPlan({{kWpt, "PPOS", 90, 10, 0}, {kWpt, "XAA", 91, 11, 0}, {kWpt, "XBB", 92, 12, 0},
           {kDest, "XADS", 0, 0, 0}, {kEnd, "", 0, 0, 0}});
  ShowFpln();
  EXPECT_EQ(Cols(3, 1, 24), "PPOS    4830.0N/00210.0E");
  EXPECT_EQ(AttrCols(3, 1, 8), "VVVVVVVV");
  EXPECT_EQ(Cols(4, 2, 6), "090" + kDeg + "T");
  EXPECT_EQ(Cols(4, 17, 21), " 10NM");
  EXPECT_EQ(Cols(5, 1, 8), "XAA     ");
  EXPECT_EQ(Cols(7, 1, 15), "XBB     5030.0N");
  // The destination's row has no course line after it.
  EXPECT_EQ(Cols(9, 1, 8), "XADS    ");
  EXPECT_EQ(Cols(10, 2, 6), "     ");
  EXPECT_EQ(Cols(11, 1, 24), "------END OF F-PLN------");
  EXPECT_EQ(AttrCols(11, 1, 1), "B");
  EXPECT_EQ(Cols(14, 23, 24), "  ");
  // Not scrolled: the FROM, TTG and DIST labels; the destination and distance.
  EXPECT_EQ(Cols(2, 2, 5), "FROM");
  EXPECT_EQ(Cols(13, 1, 4), "XADS");
  EXPECT_EQ(Cols(13, 18, 21), " 250");
  for (const char* key : {"<K14>", "<K15>"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(Keys(key));
    EXPECT_EQ(Pad(), "NOT ALLOWED");
    EXPECT_EQ(rig_->Mcdu(0).lFirstLine, 0);
    ASSERT_TRUE(Keys("<CLR>"));
  }
  rig_->Planner().Fields.Pages.lIrsAligned = 1;
  ASSERT_TRUE(Keys("<DIR>"));
  ASSERT_EQ(Page(), kBupDirTo);
  for (const char* key : {"<K14>", "<K15>"}) {
    ASSERT_TRUE(Keys(key));
    EXPECT_EQ(Pad(), "NOT ALLOWED");
    ASSERT_TRUE(Keys("<CLR>"));
  }
  ASSERT_TRUE(Keys("<2L>"));  // XAA
  ASSERT_EQ(Page(), kBupDirTo2);
  for (const char* key : {"<K14>", "<K15>"}) {
    ASSERT_TRUE(Keys(key));
    EXPECT_EQ(Pad(), "NOT ALLOWED");
    ASSERT_TRUE(Keys("<CLR>"));
  }
}

TEST_F(BackUpPages, SevenElementsFromTheSeventhWrapToTheFirstOnTheSecondRow) {
  Start();
  std::vector<El> els = Points(6);
  els.push_back({kDest, "XADS", 0, 0, 0});
  SetPlan(els);
  ShowFpln();
  EXPECT_EQ(Cols(14, 23, 24), "{11}{10}");
  ASSERT_TRUE(Keys("<K15>"));  // back from the first line: the last
  EXPECT_EQ(rig_->Mcdu(0).lFirstLine, 6);
  EXPECT_EQ(Cols(3, 1, 8), "XADS    ");
  EXPECT_EQ(Cols(5, 1, 8), "PPOS    ");
  // Scrolled: the labels go and the header shows the leg before the first row.
  EXPECT_EQ(Cols(2, 2, 6), "095" + kDeg + "T");
  EXPECT_EQ(Cols(2, 17, 21), " 15NM");
  ASSERT_TRUE(Keys("<K14>"));
  EXPECT_EQ(rig_->Mcdu(0).lFirstLine, 0);
  EXPECT_EQ(Cols(2, 2, 5), "FROM");
}

TEST_F(BackUpPages, FirstCourseIsMagneticWithinZeroTo360WithoutTrueReference) {
  struct Case {
    double dCrs, dVar;
    const char* szShown;
  } cases[] = {{5, 10, "355"}, {355, -10, "005"}, {200, 10, "190"}};
  Start();
  FakeSteerer::Rec().lTrueRef = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szShown);
    SetPlan({{kWpt, "PPOS", c.dCrs, 10, c.dVar}, {kWpt, "XAA", c.dCrs, 11, c.dVar}, {kWpt, "XBB", 0, 0, 0}});
    ShowFpln();
    EXPECT_EQ(Cols(4, 2, 6), c.szShown + kDeg + " ");
    // The later legs stay true.
    EXPECT_EQ(Cols(6, 5, 6), kDeg + "T");
  }
}

TEST_F(BackUpPages, OverflyMarksTheElementButNeverTheFirst) {
  Start();
  SetPlan(Points(4));
  ShowFpln();
  ASSERT_TRUE(Keys("<OVFY><2L>"));
  EXPECT_EQ(Cols(5, 1, 4), "XAA{19}");
  EXPECT_EQ(Plan().L[1]->lFlyOver, 1);
  EXPECT_EQ(Pad(), "");
  ASSERT_TRUE(Keys("<OVFY><1L>"));
  EXPECT_EQ(Plan().L[0]->lFlyOver, 0);
  EXPECT_EQ(Cols(3, 5, 5), " ");
  // Without the overfly glyph an empty line key is refused.
  ASSERT_TRUE(Keys("<3L>"));
  EXPECT_EQ(Pad(), "NOT ALLOWED");
}

TEST_F(BackUpPages, LatLongEntryInsertsThePointAtThatLine) {
  Start();
  SetPlan(Points(4));
  ShowFpln();
  ASSERT_TRUE(Enter("4830.0N/00210.0E", "<3L>"));
  EXPECT_EQ(Pad(), "");
  ASSERT_GE(Plan().lNbL, 5);
  EXPECT_STREQ(Plan().L[2]->szIdent, "N48E002");
  EXPECT_EQ(Plan().L[3]->lType, kDisco);
  EXPECT_STREQ(Plan().L[4]->szIdent, "XBB");
  EXPECT_EQ(Cols(7, 1, 8), "N48E002 ");
  EXPECT_EQ(Cols(9, 1, 24), "---F-PLN DISCONTINUITY--");
}

// A latitude or longitude beyond the pole or the date line is a value out of
// range, not a refused line: the pilot reads "ENTRY OUT OF RANGE", the plan
// keeps its lines, and the next character starts a new entry. A position
// whose shape is wrong is still refused as before.
TEST_F(BackUpPages, LatLongBeyondItsLimitsIsOutOfRangeAndChangesNothing) {
  Start();
  const struct {
    const char* szEntry;
    const char* szPad;
  } cases[] = {
      {"9100.0N/00210.0E", "ENTRY OUT OF RANGE"},   // 91 degrees north
      {"4830.0N/18100.0E", "ENTRY OUT OF RANGE"},   // 181 degrees east
      {"S9000.1/W00210.0", "ENTRY OUT OF RANGE"},   // just past the south pole
      {"4830.0/00210.0E", "NOT ALLOWED"},           // no hemisphere letter
      {"4830.0N/00210.0N", "NOT ALLOWED"},          // a latitude letter on the longitude
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szEntry);
    SetPlan(Points(4));
    ShowFpln();
    ASSERT_TRUE(Enter(c.szEntry, "<3L>"));
    EXPECT_EQ(Pad(), c.szPad);
    EXPECT_EQ(Plan().lNbL, 4);
    EXPECT_STREQ(Plan().L[2]->szIdent, "XBB");
    ASSERT_TRUE(Keys("<CLR>"));  // the message goes, the typed text is back
    EXPECT_EQ(Pad(), c.szEntry);
    ASSERT_TRUE(Keys("<CLR HELD>"));
  }
  // After the range message the next character begins a new entry.
  SetPlan(Points(4));
  ShowFpln();
  ASSERT_TRUE(Enter("9100.0N/00210.0E", "<3L>"));
  ASSERT_EQ(Pad(), "ENTRY OUT OF RANGE");
  ASSERT_TRUE(rig_->Type(side_, "4"));
  EXPECT_EQ(Pad(), "4");
}

TEST_F(BackUpPages, ClearsThatPlannerRefusesShowNotAllowedAndPastTheEndDoNothing) {
  Start();
  SetPlan(Points(3));
  ShowFpln();
  ASSERT_TRUE(Keys("<CLR><1L>"));  // PPOS before take-off
  EXPECT_EQ(Pad(), "NOT ALLOWED");
  EXPECT_EQ(Plan().lNbL, 3);
  ASSERT_TRUE(Keys("<CLR><CLR><5L>"));
  EXPECT_EQ(Pad(), "");
  EXPECT_EQ(Plan().lNbL, 3);
  // An entry on the FROM airport is refused before PLANNER sees it.
  SetPlan({{11, "XAOR", 90, 10, 0}, {kWpt, "XAA", 0, 0, 0}});
  ShowFpln();
  ASSERT_TRUE(Enter("4830.0N/00210.0E", "<1L>"));
  EXPECT_EQ(Pad(), "NOT ALLOWED");
  EXPECT_EQ(Plan().lNbL, 2);
}

TEST_F(BackUpPages, DeletingTheProgToFixClearsBearingDistanceAndTo) {
  Start();
  rig_->Planner().Fields.Pages.lIrsAligned = 1;
  SetPlan(Points(4));
  ASSERT_TRUE(Keys("<PROG>"));
  ASSERT_EQ(Page(), kBupProg);
  ASSERT_TRUE(Enter("XBB", "<2R>"));
  EXPECT_EQ(Pad(), "");
  EXPECT_EQ(Cols(5, 22, 24), "XBB");
  EXPECT_NE(Cols(5, 1, 3), "---");
  // Another element goes: the fix stays.
  ShowFpln();
  ASSERT_TRUE(Keys("<CLR><4L>"));  // XCC
  ASSERT_TRUE(Keys("<PROG>"));
  EXPECT_EQ(Cols(5, 22, 24), "XBB");
  ShowFpln();
  ASSERT_TRUE(Keys("<CLR><3L>"));  // XBB
  EXPECT_EQ(Pad(), "");
  ASSERT_TRUE(Keys("<PROG>"));
  EXPECT_EQ(Cols(5, 1, 3), "---");
  EXPECT_EQ(Cols(5, 8, 10), "---");
  EXPECT_EQ(Cols(5, 18, 18), "[");
}

TEST_F(BackUpPages, DirToRefusesPposAndDiscontinuitiesAndFliesToTheChosenPoint) {
  Start();
  rig_->Planner().Fields.Pages.lIrsAligned = 1;
  SetPlan({{kWpt, "PPOS", 90, 10, 0}, {kWpt, "XAA", 91, 11, 0}, {kDisco, "", 0, 0, 0},
           {kWpt, "XBB", 92, 12, 0}, {kWpt, "XCC", 93, 13, 0}, {kWpt, "XDD", 94, 14, 0},
           {kDest, "XADS", 0, 0, 0}});
  ASSERT_TRUE(Keys("<DIR>"));
  ASSERT_EQ(Page(), kBupDirTo);
  EXPECT_EQ(Cols(5, 1, 8), "XAA     ");
  ASSERT_TRUE(Keys("<3L>"));  // the discontinuity
  EXPECT_EQ(Pad(), "NOT ALLOWED");
  EXPECT_EQ(Page(), kBupDirTo);
  ASSERT_TRUE(Keys("<CLR><K15>"));  // PPOS on the first line
  EXPECT_EQ(Cols(5, 1, 8), "PPOS    ");
  ASSERT_TRUE(Keys("<2L>"));
  EXPECT_EQ(Pad(), "NOT ALLOWED");
  EXPECT_EQ(Page(), kBupDirTo);
  ASSERT_TRUE(Keys("<CLR><5L>"));  // XBB
  ASSERT_EQ(Page(), kBupDirTo2);
  EXPECT_EQ(Cols(3, 2, 4), "XBB");
  EXPECT_EQ(AttrCols(3, 2, 4), "CCC");
  EXPECT_EQ(rig_->Database().WptEntry[0].lEltId, Plan().L[3]->lId);
  ASSERT_TRUE(Keys("<1L>"));
  EXPECT_EQ(Page(), kBupFpln);
  EXPECT_EQ(rig_->Mcdu(0).lFirstLine, 0);
  EXPECT_STREQ(Plan().L[0]->szIdent, "T-P");
  EXPECT_STREQ(Plan().L[1]->szIdent, "XBB");
}

TEST_F(BackUpPages, DirToPageTwoClearGoesBackAndAnotherLineChangesThePoint) {
  Start();
  rig_->Planner().Fields.Pages.lIrsAligned = 1;
  SetPlan(Points(5));
  ASSERT_TRUE(Keys("<DIR><2L>"));
  ASSERT_EQ(Page(), kBupDirTo2);
  EXPECT_EQ(Cols(3, 2, 4), "XAA");
  ASSERT_TRUE(Keys("<3L>"));
  EXPECT_EQ(Page(), kBupDirTo2);
  EXPECT_EQ(Cols(3, 2, 4), "XBB");
  ASSERT_TRUE(Keys("<CLR><1L>"));
  EXPECT_EQ(Page(), kBupDirTo);
}

TEST_F(BackUpPages, ProgShowsTrackMagneticWithinZeroTo360) {
  Start();
  rig_->Planner().Fields.Pages.lIrsAligned = 1;
  FakeSteerer::Rec().lTrueRef = 0;
  FakeSteerer::Rec().dMagVar = 10.0;
  rig_->ModelAv().dHeading = 5.0;
  SetPlan({{kWpt, "PPOS", 5, 10, 10}, {kWpt, "XAA", 0, 0, 0}});
  rig_->Idle(2);
  ASSERT_TRUE(Keys("<PROG>"));
  ASSERT_EQ(Page(), kBupProg);
  EXPECT_EQ(Cols(11, 1, 3), "355");  // DTRK: the first element's course
  EXPECT_EQ(Cols(11, 8, 10), "355");  // TRK
}

TEST_F(BackUpPages, ProgWithoutAPositionShowsDashes) {
  Start();
  SetPlan(Points(3));
  ASSERT_TRUE(Keys("<PROG>"));
  EXPECT_EQ(Cols(11, 1, 3), "---");
  EXPECT_EQ(Cols(11, 8, 10), "---");
}

TEST_F(BackUpPages, BothSidesFlownIrsPageOfMcduTwoAlternatesTwoAndThree) {
  Start(1);
  rig_->Host().Record().lPilotSide = 2;
  ASSERT_TRUE(Keys("<PROG>"));
  ASSERT_EQ(Page(), kBupProg);
  EXPECT_EQ(Cols(13, 1, 5), "<IRS2");
  ASSERT_TRUE(Keys("<6L>"));
  ASSERT_EQ(Page(), kBupIrs);
  EXPECT_EQ(Cols(1, 8, 16), "B/UP" + kDot + "IRS2");
  const char* next[] = {"3", "2", "3"};
  for (const char* n : next) {
    ASSERT_TRUE(Keys("<6R>"));
    EXPECT_EQ(Cols(1, 16, 16), n);
  }
  ASSERT_TRUE(Keys("<6L>"));
  EXPECT_EQ(Page(), kBupProg);
  ASSERT_TRUE(Keys("<6R>"));  // IRS3>
  EXPECT_EQ(Page(), kBupIrs);
  EXPECT_EQ(Cols(1, 16, 16), "3");
}

TEST_F(BackUpPages, IrsPageShowsTheAircraftStateAndMagneticHeading) {
  Start();
  rig_->Planner().Fields.Pages.lIrsAligned = 1;
  FakeSteerer::Rec().dMagVar = 10.0;
  rig_->ModelAv().dHeading = 5.0;
  rig_->Idle(2);
  ASSERT_TRUE(Keys("<PROG><6L>"));
  ASSERT_EQ(Page(), kBupIrs);
  EXPECT_EQ(Cols(1, 16, 16), "1");
  EXPECT_EQ(Cols(7, 1, 5), "005.0");   // true heading
  EXPECT_EQ(Cols(7, 20, 24), "355.0");  // magnetic
}

}  // namespace
