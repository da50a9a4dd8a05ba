// FIX INFO on the page rig: the reference fix through DATABASE's waypoint
// entry, the radials through PLANNER's handlers, the crossings written by a
// fake prediction run and inserted by PLANNER's InsFixRadial.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "page_rig_cols.h"

namespace {

// Drives the two FIX INFO pages by key presses and checks each result on the screen, in the
// planner's fix record or in the flight plan. A test opens the first page, enters a reference fix
// and then builds on it, because radials and the abeam request are refused without one. Crossings
// come from a prediction run after the entries, and only then can a line key with an empty
// scratchpad insert a point.
constexpr int32_t kFixInfo1 = 118, kFixInfo2 = 119;

class FixInfoPage : public RevisionPageTest {
 protected:
  void SetUp() override {
    StartOneMcdu();
    RouteXaorXads();
  }
  FixInfoRef& Ref() { return rig_->Planner().Fields.Pages.FixInfo[0]; }
  // An empty scratchpad afterwards is the proof of acceptance, since a refused entry leaves a
  // message there. A failed ASSERT here returns from this helper only, so the calling test carries
  // on.
  void Enter(const char* text, const char* key) {
    ASSERT_TRUE(rig_->Type(0, text));
    ASSERT_TRUE(rig_->Keys(0, key));
    ASSERT_EQ(Scratch(), "") << text << " " << key;
  }
  // Predictions that find the crossing of every radial entered, on the
  // leg from element 1, and the abeam point.
  void FindCrossings() {
    rig_->FakePredictions([](SPlanner& pl) {
      FixInfoRef& r = pl.Fields.Pages.FixInfo[0];
      for (int32_t l = 0; l < 4; ++l) {
        FixInfoXing& x = r.Xing[l];
        // Slots 0 to 2 follow the radials and slot 3 the abeam request. An unused radial holds
        // -1.0, so the test is >= 0.0 and a radial of 0 degrees still counts as entered.
        const bool on = l == 3 ? r.lAbeam == 1 : r.Radial[l].dDeg >= 0.0;
        x.lFound = x.lValid = on ? 1 : 0;
        x.lLeg = 1;
        x.dLat = 2760.0;
        x.dLong = 300.0 + l;
        // Distances differ by slot, 20 to 23, so a row showing another slot's crossing would be
        // noticed.
        x.dDist = 20.0 + l;
        x.dTime = 75.0;
        x.lAlt = 12000;
      }
    });
    rig_->Idle(8);  // a prediction run
  }
};

TEST_F(FixInfoPage, BeforeAReferenceFixOnlyOneLTakesAnEntry) {
  Open(kFixInfo1);
  EXPECT_EQ(Cols(3, 1, 7), "{18}{18}{18}{18}{18}{18}{18}");
  for (int32_t line : {4, 5, 7, 9, 11}) EXPECT_EQ(Cols(line, 2, 23).find_first_not_of(" \xC2\xB7"), std::string::npos) << line;
  for (const char* key : {"<2L>", "<4L>", "<5L>"}) {
    ASSERT_TRUE(rig_->Type(0, "10"));
    ASSERT_TRUE(rig_->Keys(0, key));
    EXPECT_EQ(Scratch(), "NOT ALLOWED") << key;
    ASSERT_TRUE(rig_->Keys(0, "<CLR><CLR>"));
  }
  EXPECT_EQ(Ref().Radial[0].dDeg, -1.0);
  EXPECT_EQ(Ref().lAbeam, 0);
}

TEST_F(FixInfoPage, AReferenceFixOpensTheFirstRadialAndTheAbeamPrompt) {
  Open(kFixInfo1);
  Enter("XWA02", "<1L>");
  EXPECT_STREQ(Ref().szFix, "XWA02");
  EXPECT_STREQ(Ref().szIcao, "XA");
  EXPECT_EQ(Ref().dLat, 2780.0);
  EXPECT_EQ(Cols(3, 1, 5), "XWA02");
  EXPECT_EQ(Cols(4, 2, 23), "RADIAL  TIME  DTG  ALT");
  EXPECT_EQ(Cols(5, 2, 5), "[ ]{17}");
  EXPECT_EQ(Cols(5, 10, 24), "----\xC2\xB7----\xC2\xB7-----");
  // Only one empty radial line is open at a time: 3L stays blank until 2L holds a radial.
  EXPECT_EQ(Cols(7, 2, 5), "    ");
  EXPECT_EQ(Cols(11, 1, 6), "{12}ABEAM");
  EXPECT_EQ(Attr(11).substr(0, 6), "CCCCCC");
}

TEST_F(FixInfoPage, OnceTheTakeOffClockRanTheTitleReadsUtc) {
  Open(kFixInfo1);
  Enter("XWA02", "<1L>");
  rig_->Planner().Fields.Pages.lClockIsTakeOff = 1;
  // Leaving the page and coming back has the title drawn again with the flag set.
  Open(kFixInfo2);
  Open(kFixInfo1);
  EXPECT_EQ(Cols(4, 2, 23), "RADIAL   UTC  DTG  ALT");
}

TEST_F(FixInfoPage, TwoLinesWithOneRadialOfferOnlyTheFirstStar) {
  Open(kFixInfo1);
  Enter("XWA02", "<1L>");
  Enter("10", "<2L>");
  Enter("10", "<3L>");
  Enter("30", "<4L>");
  FindCrossings();
  EXPECT_EQ(Cols(5, 1, 5), "*010{17}");
  EXPECT_EQ(Cols(7, 1, 5), " 010{17}");
  EXPECT_EQ(Cols(9, 1, 5), "*030{17}");
  // For slot 0, 75 minutes reads 0115, the distance 20 and 12000 ft FL120. The literal is split
  // before FL120 because F is a hex digit and would otherwise be taken into the \xB7 escape.
  EXPECT_EQ(Cols(5, 10, 24), "0115\xC2\xB7  20\xC2\xB7" "FL120");  // above the transition altitude
  // With nothing typed, the key asks for an insertion, which is refused on a line without a star.
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  EXPECT_EQ(Scratch(), "NOT ALLOWED");
}

TEST_F(FixInfoPage, AnInsertedCrossingHidesItsStar) {
  Open(kFixInfo1);
  Enter("XWA02", "<1L>");
  Enter("10", "<2L>");
  Enter("10", "<3L>");
  FindCrossings();
  ASSERT_EQ(Cols(5, 1, 1), "*");
  ASSERT_EQ(Cols(7, 1, 1), " ");
  ASSERT_TRUE(rig_->Keys(0, "<2L>"));
  EXPECT_EQ(Scratch(), "");
  // The crossing lies on the leg from element 1, so the new point becomes element 2. Its name
  // joins the fix's first three letters to the three-digit radial: XWA02 and 10 give XWA010, the
  // same for both lines.
  EXPECT_EQ(IndexOf(Plan(), "XWA010"), 2);
  // PLANNER closes the lines up: 2L holds the second radial 10 now, whose
  // crossing the plan holds by name.
  EXPECT_EQ(Cols(5, 2, 5), "010{17}");
  EXPECT_EQ(Cols(5, 1, 1), " ");
  rig_->Idle(8);  // the next prediction run still finds the crossing
  EXPECT_EQ(Cols(5, 1, 1), " ");
  ASSERT_TRUE(rig_->Keys(0, "<2L>"));
  EXPECT_EQ(Scratch(), "NOT ALLOWED");
}

TEST_F(FixInfoPage, ClearingTheFirstOfThreeRadialsMovesTheOthersUp) {
  Open(kFixInfo1);
  Enter("XWA02", "<1L>");
  Enter("10", "<2L>");
  Enter("20", "<3L>");
  Enter("30", "<4L>");
  // CLR followed by a line key clears that line. The radials below move up in the record as well
  // as on the screen, so 10, 20, 30 becomes 20, 30, -1.
  ASSERT_TRUE(rig_->Keys(0, "<CLR><2L>"));
  EXPECT_EQ(Scratch(), "");
  EXPECT_EQ(Cols(5, 2, 5), "020{17}");
  EXPECT_EQ(Cols(7, 2, 5), "030{17}");
  EXPECT_EQ(Cols(9, 2, 5), "[ ]{17}");
  EXPECT_EQ(Ref().Radial[0].dDeg, 20.0);
  EXPECT_EQ(Ref().Radial[1].dDeg, 30.0);
  EXPECT_EQ(Ref().Radial[2].dDeg, -1.0);
  // The open line takes the next radial.
  Enter("40", "<4L>");
  EXPECT_EQ(Ref().Radial[2].dDeg, 40.0);
}

TEST_F(FixInfoPage, ClearingTheMiddleOfTwoRadialsLeavesOneOpenLine) {
  Open(kFixInfo1);
  Enter("XWA02", "<1L>");
  Enter("10", "<2L>");
  Enter("20", "<3L>");
  ASSERT_TRUE(rig_->Keys(0, "<CLR><3L>"));
  EXPECT_EQ(Cols(5, 2, 5), "010{17}");
  EXPECT_EQ(Cols(7, 2, 5), "[ ]{17}");
  EXPECT_EQ(Cols(9, 2, 5), "    ");
  // 3L is the open line again, so an entry on 4L would leave a gap and is refused.
  ASSERT_TRUE(rig_->Type(0, "30"));
  ASSERT_TRUE(rig_->Keys(0, "<4L>"));
  EXPECT_EQ(Scratch(), "NOT ALLOWED");
}

TEST_F(FixInfoPage, TheAbeamPromptAsksForTheAbeamPointWhichCanBeInserted) {
  Open(kFixInfo1);
  Enter("XWA02", "<1L>");
  ASSERT_TRUE(rig_->Keys(0, "<5L>"));
  EXPECT_EQ(Ref().lAbeam, 1);
  EXPECT_EQ(Cols(10, 2, 6), "ABEAM");
  EXPECT_EQ(Cols(11, 1, 6).find("ABEAM"), std::string::npos);
  // This has to follow the first 5L press: the fake run marks slot 3 as found only while lAbeam is
  // 1. The second press then inserts the point instead of asking for it.
  FindCrossings();
  EXPECT_EQ(Cols(11, 1, 1), "*");
  ASSERT_TRUE(rig_->Keys(0, "<5L>"));
  EXPECT_EQ(Scratch(), "");
  EXPECT_EQ(IndexOf(Plan(), "ABXWA02"), 2);
  // PLANNER takes the request back once the point is in the plan.
  rig_->Idle(8);
  EXPECT_EQ(Ref().lAbeam, 0);
  EXPECT_EQ(Cols(11, 1, 6), "{12}ABEAM");
}

TEST_F(FixInfoPage, ClearingTheReferenceFixEmptiesThePage) {
  Open(kFixInfo1);
  Enter("XWA02", "<1L>");
  Enter("10", "<2L>");
  // Radials have no meaning without their fix, so clearing 1L also resets the stored radial to
  // -1.0 and removes the abeam prompt.
  ASSERT_TRUE(rig_->Keys(0, "<CLR><1L>"));
  EXPECT_EQ(Scratch(), "");
  EXPECT_EQ(Ref().szFix[0], '\0');
  EXPECT_EQ(Ref().Radial[0].dDeg, -1.0);
  EXPECT_EQ(Cols(3, 1, 7), "{18}{18}{18}{18}{18}{18}{18}");
  EXPECT_EQ(Cols(4, 2, 23).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(Cols(5, 2, 5), "    ");
  EXPECT_EQ(Cols(11, 1, 6).find("ABEAM"), std::string::npos);
}

TEST_F(FixInfoPage, TheSlewKeysTurnBetweenTheTwoPagesEachWithItsOwnFix) {
  Open(kFixInfo1);
  Enter("XWA02", "<1L>");
  ASSERT_TRUE(rig_->Keys(0, "<K13>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kFixInfo2);
  EXPECT_EQ(Cols(1, 19, 21), "2/2");
  // The empty boxes show that the fix entered on the first page has not carried over to the
  // second.
  EXPECT_EQ(Cols(3, 1, 7), "{18}{18}{18}{18}{18}{18}{18}");
  ASSERT_TRUE(rig_->Keys(0, "<K12>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kFixInfo1);
  EXPECT_EQ(Cols(3, 1, 5), "XWA02");
}

}  // namespace
