// The company-route list reached from INIT A, on the page rig over PLANNER and
// the sample navigation database, whose XAOR/XADS pair has two routes:
// XAODS01 (5 legs) and XAODS02 (7 legs).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mcdurig/page_rig.h"

namespace {

constexpr int32_t kInitA = 0, kRouteSelection = 63, kAlternate = 98, kAltnRoute = 100;

class RouteSelectionPage : public ::testing::Test {
 protected:
  virtual navdb::NavDb Db() { return navdb::SampleNavDb(); }
  void SetUp() override {
    rig_ = std::make_unique<pxtest::McduPageRig>(Db());
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    ASSERT_TRUE(rig_->Keys(0, "<INIT><CLR>"));  // CLR takes "A/C POSITION INVALID"
    ASSERT_TRUE(rig_->Type(0, "XAOR/XADS"));
    ASSERT_TRUE(rig_->Keys(0, "<1R>"));
    // a city pair DATABASE knows opens its route list at once
    ASSERT_EQ(rig_->Mcdu(0).lCurPage, kRouteSelection);
    EXPECT_EQ(rig_->Planner().Fields.Pages.lAptFound[0], 1);
  }
  FPLN& Plan() { return rig_->Planner().PrimaryFPLN; }
  // Columns from..to (1-based) of a line: "{hh}" glyphs and "·" are one cell.
  std::string Cols(int32_t line, int32_t from, int32_t to) {
    return rig_->Cols(0, line, from, to);
  }
  std::string AttrCols(int32_t line, int32_t from, int32_t to) {
    return rig_->Screen(0).Attr(line).substr(from - 1, to - from + 1);
  }

  std::unique_ptr<pxtest::McduPageRig> rig_;
};

TEST_F(RouteSelectionPage, TheCityPairOpensTheFirstRouteWithRouteArrowsAndInsert) {
  EXPECT_EQ(Cols(1, 7, 15), "XAOR/XADS");
  EXPECT_EQ(Cols(1, 23, 24), "{12}{13}");  // two routes
  EXPECT_EQ(Cols(3, 1, 7), "XAODS01");
  EXPECT_EQ(AttrCols(3, 1, 7), "VVVVVVV");
  EXPECT_EQ(Cols(13, 18, 24), "INSERT*");
  EXPECT_EQ(AttrCols(13, 18, 24), "AAAAAAA");
  EXPECT_EQ(Cols(4, 8, 12), "XWA01");      // the first leg's TO, large green
  EXPECT_EQ(AttrCols(4, 8, 12), "VVVVV");
  EXPECT_EQ(Cols(14, 23, 24), "  ");       // the route fits one page: no list arrows
  EXPECT_EQ(rig_->Scratchpad(0), "");
}

TEST_F(RouteSelectionPage, ScrollingAListThatFitsOnePageIsRefused) {
  for (const char* key : {"<K14>", "<K15>"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(rig_->Keys(0, key));
    EXPECT_EQ(rig_->Scratchpad(0), "NOT ALLOWED");
    EXPECT_EQ(Cols(3, 1, 7), "XAODS01");
    ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  }
}

// A third XAOR/XADS route of kLegs direct legs, two a line.
template <int32_t kLegs>
class RouteOfLegs : public RouteSelectionPage {
 protected:
  navdb::NavDb Db() override {
    navdb::NavDb db = navdb::SampleNavDb();
    const char* fixes[] = {"XWA01", "XWA02", "XWA03"};
    for (int32_t n = 0; n < kLegs; ++n)
      db.Add(navconv::kCoRoute, {"XAODS03", "XAOR", "XA", "XADS", "XA", n, navdb::NV, "DIR", navdb::NV,
                                 navdb::NV, fixes[n % 3], "XA"});
    return db;
  }
};

// 48 cells, 12 lines: one page and three lines more.
using LongRouteSelection = RouteOfLegs<24>;
// 40 cells, 10 lines: one line more than page 63 shows, none more than page 100.
using TenLineRouteSelection = RouteOfLegs<20>;
// 72 cells, 18 lines: exactly two pages.
using TwoPageRouteSelection = RouteOfLegs<36>;

TEST_F(TwoPageRouteSelection, TheSecondPageIsTheLast) {
  ASSERT_TRUE(rig_->Keys(0, "<K12>"));
  ASSERT_EQ(Cols(3, 1, 7), "XAODS03");
  ASSERT_TRUE(rig_->Keys(0, "<K14>"));
  EXPECT_EQ(rig_->Planner().Fields.Pages.CoRte.lFirstLine, 9);
  EXPECT_EQ(Cols(12, 20, 24), "XWA03");  // leg 36, right on the last line
  EXPECT_EQ(Cols(14, 23, 24), "{11} ");
  ASSERT_TRUE(rig_->Keys(0, "<K14>"));   // no empty third page
  EXPECT_EQ(Cols(14, 1, 11), "NOT ALLOWED");
  EXPECT_EQ(rig_->Planner().Fields.Pages.CoRte.lFirstLine, 9);
}

TEST_F(LongRouteSelection, ScrollKeysPageThroughALongRouteAndMoveTheArrows) {
  ASSERT_TRUE(rig_->Keys(0, "<K12>"));  // previous: round to the last route
  ASSERT_EQ(Cols(3, 1, 7), "XAODS03");
  EXPECT_EQ(Cols(1, 17, 20), " 3/3");
  EXPECT_EQ(Cols(14, 23, 24), " {10}");  // lines follow the page
  EXPECT_EQ(Cols(4, 8, 12), "XWA01");

  ASSERT_TRUE(rig_->Keys(0, "<K14>"));
  // no message: the scratchpad half of the line is blank (empty or space cells)
  const std::string pad = Cols(14, 1, 11);
  EXPECT_EQ(pad.find_first_not_of(" \xC2\xB7"), std::string::npos) << pad;
  EXPECT_EQ(rig_->Planner().Fields.Pages.CoRte.lFirstLine, 9);
  EXPECT_EQ(Cols(14, 23, 24), "{11} ");  // back up only
  EXPECT_EQ(Cols(4, 8, 12), "XWA01");    // leg 19 of 24
  EXPECT_EQ(Cols(7, 8, 12), "     ");    // three lines, then nothing

  ASSERT_TRUE(rig_->Keys(0, "<K14>"));   // no further page
  EXPECT_EQ(Cols(14, 1, 11), "NOT ALLOWED");
  ASSERT_TRUE(rig_->Keys(0, "<CLR><K15>"));
  EXPECT_EQ(rig_->Planner().Fields.Pages.CoRte.lFirstLine, 0);
  EXPECT_EQ(Cols(14, 23, 24), " {10}");

  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_STREQ(Plan().szCoRte, "XAODS03");
}

TEST_F(RouteSelectionPage, NextRouteThenInsertLoadsItIntoThePlanAndInitA) {
  ASSERT_TRUE(rig_->Keys(0, "<K13>"));
  EXPECT_EQ(Cols(3, 1, 7), "XAODS02");
  EXPECT_EQ(rig_->Planner().Fields.Pages.CoRte.lRouteShown, 2);
  ASSERT_TRUE(rig_->Keys(0, "<K12>"));  // previous, round to the first
  EXPECT_EQ(Cols(3, 1, 7), "XAODS01");
  ASSERT_TRUE(rig_->Keys(0, "<K12>"));  // and round again to the last
  EXPECT_EQ(Cols(3, 1, 7), "XAODS02");
  const int32_t before = Plan().lNbL;

  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kInitA);
  EXPECT_STREQ(Plan().szCoRte, "XAODS02");
  EXPECT_NE(Plan().lNbL, before);
  EXPECT_EQ(Cols(3, 1, 7), "XAODS02");
  EXPECT_EQ(AttrCols(3, 1, 7), "CCCCCCC");
  EXPECT_EQ(rig_->Scratchpad(0), "");
}

TEST_F(RouteSelectionPage, TheRouteThePlanHoldsShowsNoInsertAndIsRefused) {
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));  // XAODS01 into the plan
  ASSERT_STREQ(Plan().szCoRte, "XAODS01");
  ASSERT_TRUE(rig_->Keys(0, "<1R>"));  // the list again, on its first route
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kRouteSelection);
  ASSERT_TRUE(rig_->Keys(0, "<K13><K12>"));
  EXPECT_EQ(Cols(13, 18, 24), "       ");
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(rig_->Scratchpad(0), "NOT ALLOWED");
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kRouteSelection);
  EXPECT_STREQ(Plan().szCoRte, "XAODS01");
}

TEST_F(RouteSelectionPage, InsertWaitsWhileTheOtherMcduShowsATemporaryPlan) {
  rig_->Mcdu(1).lCurFpln = 2;
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(Cols(14, 1, 17), "TMPY F-PLN EXISTS");
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kRouteSelection);
  EXPECT_STREQ(Plan().szCoRte, "");
  rig_->Mcdu(1).lCurFpln = 0;
  ASSERT_TRUE(rig_->Keys(0, "<CLR><6R>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kInitA);
  EXPECT_STREQ(Plan().szCoRte, "XAODS01");
}

TEST_F(RouteSelectionPage, ReturnGoesBackToInitAWithThePlanUnchanged) {
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kInitA);
  EXPECT_STREQ(Plan().szCoRte, "");
}

// The alternate's route list (100) is reached from the ALTERNATE page; here
// it is shown over the list PLANNER holds, as that page leaves it.
class AltnRoutePage : public RouteSelectionPage {
 protected:
  void ShowAltnList() {
    ASSERT_EQ(rig_->Mcdu(0).MajCurPage(kAltnRoute), 0);
    rig_->Idle(1);
    ASSERT_EQ(rig_->Mcdu(0).lCurPage, kAltnRoute);
    // leaving page 63 queued "ALIGN IRS": the position is still to align
    if (rig_->Scratchpad(0) == "ALIGN IRS") ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
    ASSERT_EQ(rig_->Scratchpad(0), "");
  }
};

TEST_F(AltnRoutePage, ShowsTheListWithACyanSelectPromptThatOperationsLeaveAlone) {
  ShowAltnList();
  EXPECT_EQ(Cols(3, 1, 7), "XAODS01");
  EXPECT_EQ(Cols(1, 23, 24), "{12}{13}");
  EXPECT_EQ(Cols(13, 18, 24), "SELECT{13}");
  EXPECT_EQ(AttrCols(13, 18, 24), "CCCCCCC");
  ASSERT_TRUE(rig_->Keys(0, "<K13>"));  // next route
  EXPECT_EQ(Cols(3, 1, 7), "XAODS02");
  EXPECT_EQ(Cols(13, 18, 24), "SELECT{13}");
  EXPECT_EQ(rig_->Scratchpad(0), "");
}

TEST_F(AltnRoutePage, ReturnAndSelectGoBackToTheAlternatePage) {
  ShowAltnList();
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kAlternate);
  ShowAltnList();
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kAlternate);
  EXPECT_EQ(rig_->Scratchpad(0), "");
}

TEST_F(AltnRoutePage, AnEmptyListOffersNoSelect) {
  // the routes of an alternate the plan does not have: none
  rig_->Planner().Fields.Procs.FindCoRtes(3);
  ShowAltnList();
  ASSERT_EQ(rig_->Planner().Fields.Pages.CoRte.lNbRoutes, 0);
  EXPECT_EQ(Cols(13, 18, 24), "       ");
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(rig_->Scratchpad(0), "NOT ALLOWED");
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kAltnRoute);
}

TEST_F(TenLineRouteSelection, TheAlternateListShowsOneLineMoreBeforeItsDownArrow) {
  ASSERT_TRUE(rig_->Keys(0, "<K12>"));
  ASSERT_EQ(Cols(3, 1, 7), "XAODS03");
  EXPECT_EQ(Cols(14, 23, 24), " {10}");  // page 63: ten lines pass its nine
  ASSERT_EQ(rig_->Mcdu(0).MajCurPage(kAltnRoute), 0);
  rig_->Idle(1);
  for (int32_t n = 0; n < 3 && Cols(3, 1, 7) != "XAODS03"; ++n) ASSERT_TRUE(rig_->Keys(0, "<K12>"));
  ASSERT_EQ(Cols(3, 1, 7), "XAODS03");
  EXPECT_EQ(Cols(14, 23, 24), "  ");     // page 100: ten lines fit
}

}  // namespace
