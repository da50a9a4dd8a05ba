// VERT REV on the page rig over the company route from XAOR to XADS with its
// ILS 36 approach: the glide slope is intercepted at XTM01, 3000 ft, the fix
// before the final flown on the procedure's -3.0 degree path.
#include <gtest/gtest.h>

#include "page_rig_cols.h"

namespace {

constexpr int32_t kVertRev = 76;
constexpr int32_t kDest = 12;  // element type of the destination

class VertRevPage : public RevisionPageTest {
 protected:
  void SetUp() override {
    StartOneMcdu();
    RouteXaorXads();
  }
  int32_t Dest() {
    for (int32_t i = 0; i < Plan().lNbL; ++i)
      if (Plan().L[i] && Plan().L[i]->lType == kDest) return i;
    return -1;
  }
  void OpenDest() {
    const int32_t i = Dest();
    ASSERT_GT(i, 0);
    ASSERT_TRUE(rig_->Revise(0, i, Plan().L[i]->lId, kVertRev));
  }
};

TEST_F(VertRevPage, TheDestinationOfAnIlsApproachShowsTheGlideSlopeIntercept) {
  ASSERT_EQ(Plan().lTypeAppr[0], 2);
  OpenDest();
  EXPECT_EQ(Cols(6, 16, 24), "GS INTCPT");
  EXPECT_EQ(Cols(7, 20, 24), " 3000");
}

TEST_F(VertRevPage, AFinalApproachFixWithoutAltitudeLeavesDashesUntilPredicted) {
  const int32_t faf = IndexOf(Plan(), "XTM01");
  ASSERT_GT(faf, 0);
  Plan().L[faf]->lTypeCAlt = 0;
  OpenDest();
  EXPECT_EQ(Cols(7, 20, 24), "-----");
  // With predictions the fix's predicted altitude.
  rig_->FakePredictions([faf](SPlanner& pl) { pl.PrimaryFPLN.L[faf]->dPredAlt = 3240.4; });
  Plan().L[faf]->dPredAlt = 3240.4;
  Plan().lPredValid = 1;
  OpenDest();
  EXPECT_EQ(Cols(7, 20, 24), " 3240");
}

// A speed limit is a speed and an altitude entered together. PLANNER tells
// the other MCDU of the change after the speed, and that MCDU's refresh of
// its LAT REV looks up its own element again: the altitude still goes to
// this page's waypoint and phase, not to the other MCDU's element.
class VertRevOnTwoMcdus : public VertRevPage {
 protected:
  void SetUp() override {
    StartTwoMcdus();
    RouteXaorXads();
  }
  // MCDU 1 on VERT REV of XWA02, its scratchpad clear; the element's index.
  int32_t VertRevOfXwa02() {
    const int32_t i = IndexOf(Plan(), "XWA02");
    EXPECT_GT(i, 0);
    if (i <= 0) return i;
    EXPECT_TRUE(rig_->Revise(0, i, Plan().L[i]->lId, kVertRev));
    for (int32_t n = 0; n < 5 && !Scratch().empty(); ++n) EXPECT_TRUE(rig_->Keys(0, "<CLR>"));
    EXPECT_EQ(Cols(4, 2, 12), "CLB SPD LIM") << rig_->Dump(0);
    return i;
  }
  // MCDU 2's scratchpad cleared
  void ClearSecondScratchpad() {
    for (int32_t n = 0; n < 5 && rig_->Scratchpad(1).find_first_not_of(' ') != std::string::npos; ++n)
      ASSERT_TRUE(rig_->Keys(1, "<CLR>"));
  }
};

TEST_F(VertRevOnTwoMcdus, ASpeedLimitKeepsItsAltitudeWhileTheOtherMcduShowsLatRev) {
  ASSERT_GT(VertRevOfXwa02(), 0);
  ASSERT_FALSE(HasFailure());
  const double desSpd = Plan().dDesSpdLim;
  const int32_t desAlt = Plan().lDesSpdLimAlt;

  // MCDU 2: LAT REV of the destination (F-PLN, the DEST line's 6L).
  ASSERT_NO_FATAL_FAILURE(ClearSecondScratchpad());
  ASSERT_TRUE(rig_->Keys(1, "<F-PLN><6L>", 2));
  ASSERT_EQ(rig_->Mcdu(1).lCurPage, 66) << rig_->Dump(1);

  ASSERT_TRUE(rig_->Type(0, "260/12000"));
  ASSERT_TRUE(rig_->Keys(0, "<2L>"));
  EXPECT_EQ(Scratch(), "");
  EXPECT_DOUBLE_EQ(Plan().dClbSpdLim, 260.0);
  EXPECT_EQ(Plan().lClbSpdLimAlt, 12000);
  EXPECT_DOUBLE_EQ(Plan().dDesSpdLim, desSpd);
  EXPECT_EQ(Plan().lDesSpdLimAlt, desAlt);
}

// The route word too: a speed limit entered on VERT REV of a main-route
// waypoint goes to the main route's limit after the other pilot opened LAT
// REV of the alternate airport.
TEST_F(VertRevOnTwoMcdus, ASpeedLimitStaysOnTheMainRouteAfterTheOtherMcduRevisedTheAlternate) {
  ASSERT_GT(IndexOf(Plan(), "XADU"), IndexOf(Plan(), "XWA02"));
  ASSERT_GT(VertRevOfXwa02(), 0);
  ASSERT_FALSE(HasFailure());
  const double altnSpd = Plan().dAltnOrigSpdLimit;
  const int32_t altnAlt = Plan().lAltnOrigSpdLimitAlt;

  // MCDU 2: F-PLN scrolled down to the alternate XADU, its LAT REV.
  ASSERT_NO_FATAL_FAILURE(ClearSecondScratchpad());
  ASSERT_TRUE(rig_->Keys(1, "<F-PLN>", 2));
  std::string key;
  for (int32_t page = 0; key.empty() && page < 20; ++page) {
    for (int32_t line = 3; line <= 11 && key.empty(); line += 2)
      if (rig_->Cols(1, line, 1, 4) == "XADU") key = "<" + std::to_string((line - 1) / 2) + "L>";
    if (key.empty()) ASSERT_TRUE(rig_->Keys(1, "<K14>", 2));
  }
  ASSERT_FALSE(key.empty()) << rig_->Dump(1);
  ASSERT_TRUE(rig_->Keys(1, key, 2));
  ASSERT_EQ(rig_->Mcdu(1).lCurPage, 66) << rig_->Dump(1);

  ASSERT_TRUE(rig_->Type(0, "260/12000"));
  ASSERT_TRUE(rig_->Keys(0, "<2L>"));
  EXPECT_EQ(Scratch(), "");
  EXPECT_DOUBLE_EQ(Plan().dClbSpdLim, 260.0);
  EXPECT_EQ(Plan().lClbSpdLimAlt, 12000);
  EXPECT_DOUBLE_EQ(Plan().dAltnOrigSpdLimit, altnSpd);
  EXPECT_EQ(Plan().lAltnOrigSpdLimitAlt, altnAlt);
}

}  // namespace
