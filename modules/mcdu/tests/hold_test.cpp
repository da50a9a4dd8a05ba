// HOLD on the page rig: the real PLANNER sets up and edits the hold at the
// revised waypoint of a company route from XAOR to XADS; the page builds the
// title, REVERT TO, ERASE / INSERT and the way back to LAT REV.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "page_rig_cols.h"
#include "planner/core.h"

namespace {

constexpr int32_t kLatRev = 66, kHold = 75, kFplnA = 64, kSecIndex = 78, kSecLatRev = 89;
constexpr int32_t kHoldType = 13;  // element type of a hold

class HoldPage : public RevisionPageTest {
 protected:
  void SetUp() override {
    StartOneMcdu();
    RouteXaorXads();
  }
  int32_t Holds(FPLN& p) {
    int32_t n = 0;
    for (int32_t i = 0; i < p.lNbL; ++i) n += p.L[i] && p.L[i]->lType == kHoldType ? 1 : 0;
    return n;
  }
  // HOLD of element i of the primary plan, as LAT REV opens it.
  void OpenHold(int32_t i) {
    rig_->Planner().lRevWpt = i;
    Open(kHold);
  }
};

TEST_F(HoldPage, AtAFixWithoutPatternTheHoldIsComputedWithoutRevertTo) {
  OpenHold(IndexOf(Plan(), "XWA01"));
  EXPECT_EQ(Text(1), " COMPUTED HOLD AT XWA01 ");
  EXPECT_EQ(Attr(1), "BBBBBBBBBBBBBBBbbbVVVVVv");
  EXPECT_EQ(Cols(4, 16, 24), "         ");
  EXPECT_EQ(Cols(5, 16, 24), "         ");
  // The new hold waits in the temporary plan.
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 2);
  EXPECT_EQ(Cols(13, 1, 6), "{12}ERASE");
  EXPECT_EQ(Attr(13).substr(0, 6), "AAAAAA");
  EXPECT_EQ(Cols(13, 18, 24), "INSERT*");
}

TEST_F(HoldPage, ADatabaseHoldChangedOffersRevertToAndRevertGivesItsTitleBack) {
  OpenHold(IndexOf(Plan(), "XWA02"));
  EXPECT_EQ(Text(1), " DATABASE HOLD AT XWA02 ");
  EXPECT_EQ(Cols(4, 16, 24), "         ");
  ASSERT_TRUE(rig_->Type(0, "100"));
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  EXPECT_EQ(Cols(3, 1, 4), "100{17}");
  EXPECT_EQ(Text(1), "      HOLD AT XWA02     ");
  EXPECT_EQ(Cols(4, 16, 24), "REVERT TO");
  EXPECT_EQ(Cols(5, 16, 24), "DATABASE{13}");
  ASSERT_TRUE(rig_->Keys(0, "<2R>"));
  EXPECT_EQ(Text(1), " DATABASE HOLD AT XWA02 ");
  EXPECT_EQ(Cols(4, 16, 24), "         ");
  EXPECT_EQ(Cols(5, 16, 24), "         ");
  ASSERT_TRUE(rig_->Keys(0, "<2R>"));  // nothing to revert to any more
  EXPECT_EQ(Scratch(), "NOT ALLOWED");
}

// The hold time is minutes with a tenth, 0 to 9.9: a computed hold without
// predictions shows 1.0 min, "1.5/" is taken, "10/" is out of range and a
// time in hours and minutes ("0130/") is not a time of this field.
TEST_F(HoldPage, TheTimeShowsMinutesAndTakesTenthsUpToNinePointNine) {
  // From LAT REV's <HOLD, as the pilot opens it.
  const int32_t i = IndexOf(Plan(), "XWA01");
  ASSERT_GT(i, 0);
  ASSERT_TRUE(rig_->Revise(0, i, Plan().L[i]->lId, kLatRev));
  for (int32_t n = 0; n < 5 && !Scratch().empty(); ++n) ASSERT_TRUE(rig_->Keys(0, "<CLR>"));  // "ALIGN IRS"
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kHold) << rig_->Dump(0);
  EXPECT_EQ(Cols(7, 1, 5), " 1.0/");
  ASSERT_TRUE(rig_->Type(0, "1.5/"));
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  EXPECT_EQ(Scratch(), "");
  EXPECT_EQ(Cols(7, 1, 5), " 1.5/");
  EXPECT_DOUBLE_EQ(rig_->Planner().Fields.Pages.Plan[0].dHoldTime, 1.5);
  struct Case {
    const char* szTyped;
    const char* szMessage;
  };
  for (const Case& c : {Case{"10/", "ENTRY OUT OF RANGE"}, Case{"9.95/", "ENTRY OUT OF RANGE"},
                        Case{"1.5.1/", "FORMAT ERROR"}, Case{"A/", "FORMAT ERROR"}}) {
    SCOPED_TRACE(c.szTyped);
    ASSERT_TRUE(rig_->Type(0, c.szTyped));
    ASSERT_TRUE(rig_->Keys(0, "<3L>"));
    EXPECT_EQ(Scratch(), c.szMessage);
    EXPECT_EQ(Cols(7, 1, 5), " 1.5/");
    ASSERT_TRUE(rig_->Keys(0, "<CLR><CLR HELD>"));
  }
  ASSERT_TRUE(rig_->Type(0, "9.9/"));
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  EXPECT_EQ(Cols(7, 1, 5), " 9.9/");
}

TEST_F(HoldPage, AHoldAtTheAircraftPositionIsNamedPpos) {
  std::snprintf(Plan().L[0]->szIdent, sizeof Plan().L[0]->szIdent, "T-P");
  OpenHold(0);
  EXPECT_EQ(Cols(1, 16, 22), "AT PPOS");
}

TEST_F(HoldPage, ReturnAfterChangesErasesTheTemporaryPlanAndShowsLatRev) {
  const int32_t before = Holds(Plan());
  OpenHold(IndexOf(Plan(), "XWA02"));
  ASSERT_TRUE(rig_->Type(0, "100"));
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kLatRev);
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 0);
  EXPECT_EQ(Holds(Plan()), before);
}

TEST_F(HoldPage, InsertPutsTheHoldIntoThePlanAndShowsFpln) {
  const int32_t before = Holds(Plan());
  const int32_t at = IndexOf(Plan(), "XWA01");
  OpenHold(at);
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kFplnA);
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 0);
  EXPECT_EQ(Holds(Plan()), before + 1);
  ASSERT_NE(Plan().L[at + 1], nullptr);
  EXPECT_EQ(Plan().L[at + 1]->lType, kHoldType);
}

TEST_F(HoldPage, AHoldOfThePlanShowsReturnAndRefusesInsertAndRevert) {
  // The missed approach's hold at XTM01, after XADS36: a procedure hold,
  // no REVERT TO.
  const int32_t at = IndexOf(Plan(), "XADS36") + 2;
  ASSERT_EQ(Plan().L[at]->lType, kHoldType);
  OpenHold(at);
  EXPECT_EQ(Text(1), "      HOLD AT XTM01     ");
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 0);
  EXPECT_EQ(Cols(13, 1, 7), "<RETURN");
  EXPECT_EQ(Cols(13, 18, 24), "       ");
  for (const char* key : {"<6R>", "<2R>", "<4L>"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(rig_->Keys(0, key));
    EXPECT_EQ(Scratch(), "NOT ALLOWED");
    EXPECT_EQ(rig_->Mcdu(0).lCurPage, kHold);
    ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  }
}

TEST_F(HoldPage, AFailedSetUpLeavesTheNameEmpty) {
  for (int32_t at : {-1, 99, 149}) {
    SCOPED_TRACE(at);
    OpenHold(at);
    EXPECT_EQ(Text(1), "                        ");
  }
}

// A change on the other MCDU refreshes HOLD: it follows its hold element in
// the temporary plan, and gives way to F-PLN once that element is gone.
class HoldOnTwoMcdus : public HoldPage {
 protected:
  void SetUp() override {
    StartTwoMcdus();
    RouteXaorXads();
  }
};

TEST_F(HoldOnTwoMcdus, TheHoldFollowsItsElementAndClosesWhenItIsGone) {
  OpenHold(IndexOf(Plan(), "XWA02"));
  ASSERT_EQ(rig_->Mcdu(0).lCurFpln, 2);
  FPLN& t = rig_->Planner().TmpyFPLN;
  const int32_t hold = rig_->Planner().lRevWpt;
  ASSERT_GT(hold, 1);
  ASSERT_EQ(t.L[hold]->lType, kHoldType);
  DelEleFpln(&t.lNbL, t.L, 1);  // an element before the hold
  rig_->Planner().lRevWpt = 0;
  ASSERT_EQ(rig_->Mcdu(0).MajCurPage(-1), 0);
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kHold);
  EXPECT_EQ(rig_->Planner().lRevWpt, hold - 1);
  DelEleFpln(&t.lNbL, t.L, hold - 1);  // the hold
  ASSERT_EQ(rig_->Mcdu(0).MajCurPage(-1), 0);
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kFplnA);
}


// PLANNER keeps one revised element for both MCDUs: a revision opened on the
// other MCDU while this one shows HOLD must not turn this page's entries to
// the other MCDU's element.
TEST_F(HoldOnTwoMcdus, AnEntryAfterTheOtherMcduOpenedARevisionChangesThisHold) {
  const int32_t i = IndexOf(Plan(), "XWA02");
  ASSERT_GT(i, 0);
  ASSERT_TRUE(rig_->Revise(0, i, Plan().L[i]->lId, kLatRev));
  for (int32_t n = 0; n < 5 && !Scratch().empty(); ++n) ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kHold) << rig_->Dump(0);
  ASSERT_EQ(Text(1), " DATABASE HOLD AT XWA02 ");
  const int32_t held = rig_->Planner().lRevWpt;
  // The other pilot copies the active plan to the secondary one and opens
  // SEC LAT REV of its second element.
  ASSERT_TRUE(rig_->Keys(1, "<SEC F-PLN><1L>"));
  if (rig_->Mcdu(1).lCurPage == kSecIndex) ASSERT_TRUE(rig_->Keys(1, "<2L>"));
  ASSERT_TRUE(rig_->Keys(1, "<2L>"));
  ASSERT_EQ(rig_->Mcdu(1).lCurPage, kSecLatRev) << rig_->Dump(1);
  ASSERT_NE(rig_->Planner().lRevWpt, held);  // PLANNER's one revised element moved
  ASSERT_TRUE(rig_->Type(0, "100"));
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  EXPECT_EQ(Scratch(), "");
  EXPECT_EQ(Cols(3, 1, 4), "100{17}");
  EXPECT_EQ(Text(1), "      HOLD AT XWA02     ");
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kHold);
}

}  // namespace
