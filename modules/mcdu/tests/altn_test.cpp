// ALTERNATE on the page rig: PLANNER's alternate list of the destination
// (XADS has XADU and XANR in the sample database), the choice into the
// temporary plan, INSERT and ERASE.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "navconv/schema.h"
#include "navdb/navdb.h"

#include "page_rig_cols.h"

namespace {

// Page numbers, as held in lCurPage and taken by Open. INSERT leads to kFplnA, ERASE to kLatRev,
// and an ident typed on the OTHER ALTN line to kAltnRoute.
constexpr int32_t kAltn = 98, kAltnRoute = 100, kFplnA = 64, kLatRev = 66;

class AltnPage : public RevisionPageTest {
 protected:
  // The starting point is a plan to XADS whose alternate XADU came with the company route.
  // Fixtures that need another database replace this method entirely, since the database is handed
  // over when the rig starts.
  void SetUp() override {
    StartOneMcdu();
    RouteXaorXads();
  }
};

TEST_F(AltnPage, TheDestinationsAlternatesThenOtherAltnThenNoAltn) {
  Open(kAltn);
  EXPECT_EQ(Cols(1, 18, 21), "XADS");
  EXPECT_EQ(Cols(3, 1, 4), "XADU");  // the plan's alternate, from its company route
  EXPECT_EQ(Cols(4, 11, 13), "TRK");
  EXPECT_EQ(Cols(4, 21, 24), "DIST");
  EXPECT_EQ(Cols(5, 1, 5), "{12}XADU");
  EXPECT_EQ(Cols(7, 1, 5), "{12}XANR");
  // n = 3: the OTHER ALTN label above the third line.
  EXPECT_EQ(Cols(6, 11, 20), "          ");
  EXPECT_EQ(Cols(8, 11, 20), "OTHER ALTN");
  // The OTHER ALTN line waits for the pilot's ident: the plan's alternate
  // is listed once, on its own line.
  EXPECT_EQ(Cols(9, 1, 5), " [  ]");
  EXPECT_EQ(Cols(11, 1, 8), "{12}NO ALTN");
  EXPECT_EQ(Cols(13, 1, 7), "<RETURN");
  EXPECT_EQ(Cols(13, 18, 24), "       ");
  // No slew marks, since all four entries fit on one page.
  EXPECT_EQ(Cols(14, 23, 24), "  ");
}

TEST_F(AltnPage, InsertBeforeAChoiceIsRefusedAfterItTheChoiceGoesIntoThePlan) {
  Open(kAltn);
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(Scratch(), "NOT ALLOWED");
  ASSERT_TRUE(rig_->Keys(0, "<CLR><3L>"));  // XANR
  EXPECT_EQ(Scratch(), "");
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 2);
  EXPECT_STREQ(rig_->Planner().TmpyFPLN.szAltn, "XANR");
  // The choice lives in the temporary plan alone; the primary keeps XADU until INSERT.
  EXPECT_STREQ(Plan().szAltn, "XADU");
  EXPECT_EQ(Cols(3, 1, 4), "XANR");
  EXPECT_EQ(Attr(3).substr(0, 4), "JJJJ");
  EXPECT_EQ(Cols(13, 1, 6), "{12}ERASE");
  EXPECT_EQ(Cols(13, 18, 24), "INSERT*");
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kFplnA);
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 0);
  EXPECT_STREQ(Plan().szAltn, "XANR");
}

TEST_F(AltnPage, EraseDropsTheChoiceAndShowsLatRev) {
  Open(kAltn);
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  ASSERT_EQ(rig_->Mcdu(0).lCurFpln, 2);
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kLatRev);
  // Back on the primary, whose alternate the dropped choice never touched.
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 0);
  EXPECT_STREQ(Plan().szAltn, "XADU");
}

TEST_F(AltnPage, TheLineOfThePlansAlternateAndEntriesOffTheOtherLineAreRefused) {
  Open(kAltn);
  EXPECT_EQ(Cols(5, 1, 5), "{12}XADU");
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));  // XANR into the plan
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  Open(kAltn);
  // XANR is now the plan's own alternate, so its line has a blank in column 1 where a line that
  // can be chosen has {12}.
  EXPECT_EQ(Cols(7, 1, 5), " XANR");
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  EXPECT_EQ(Scratch(), "NOT ALLOWED");
  ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  // Only the OTHER ALTN line (4L here) takes a typed ident.
  for (const char* key : {"<2L>", "<3L>", "<5L>", "<2R>"}) {
    ASSERT_TRUE(rig_->Type(0, "XAEQ"));
    ASSERT_TRUE(rig_->Keys(0, key));
    EXPECT_EQ(Scratch(), "NOT ALLOWED") << key;
    ASSERT_TRUE(rig_->Keys(0, "<CLR><CLR>"));
  }
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kAltn);
}

class AltnOnlyOther : public AltnPage {
 protected:
  void SetUp() override {
    AltnPage::SetUp();
    // XADU has no alternates of its own: the list is OTHER ALTN alone.
    std::snprintf(Plan().szTo, sizeof Plan().szTo, "XADU");
    Open(kAltn);
  }
};

TEST_F(AltnOnlyOther, TheFirstLineStaysBlankOtherAltnIsOnThreeLAndNoAltnOnFourL) {
  EXPECT_EQ(Cols(1, 18, 21), "XADU");
  // The set holds a blank and the two UTF-8 bytes of the middle dot, so npos means the line shows
  // nothing but blanks and dots.
  EXPECT_EQ(Cols(5, 1, 8).find_first_not_of(" \xC2\xB7"), std::string::npos);
  EXPECT_EQ(Cols(6, 11, 20), "OTHER ALTN");
  EXPECT_EQ(Cols(9, 1, 8), "{12}NO ALTN");
  EXPECT_EQ(Cols(4, 11, 13), "TRK");
}

TEST_F(AltnOnlyOther, AnIdentTypedOnThreeLListsItsRoutesThenThreeLChoosesIt) {
  // The same key does two things: with an ident in the scratchpad 3L enters it and leads to its
  // routes, with an empty scratchpad it chooses the ident already listed there.
  ASSERT_TRUE(rig_->Type(0, "XANR"));
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  EXPECT_EQ(Scratch(), "");
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kAltnRoute);
  Open(kAltn);
  EXPECT_EQ(Cols(7, 1, 5), "{12}XANR");
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  EXPECT_EQ(Scratch(), "");
  EXPECT_STREQ(rig_->Planner().TmpyFPLN.szAltn, "XANR");
}

TEST_F(AltnOnlyOther, FourLChoosesNoAltn) {
  ASSERT_TRUE(rig_->Keys(0, "<4L>"));
  EXPECT_EQ(Scratch(), "");
  // The plan records the choice of no alternate as the text NONE, not as an empty ident.
  EXPECT_STREQ(rig_->Planner().TmpyFPLN.szAltn, "NONE");
}

TEST_F(AltnOnlyOther, SlewKeysWithoutMarksAreRefused) {
  // K14 asks for the next page and K15 for the previous one; a list on one page has neither.
  for (const char* key : {"<K14>", "<K15>"}) {
    ASSERT_TRUE(rig_->Keys(0, key));
    EXPECT_EQ(Scratch(), "NOT ALLOWED") << key;
    ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  }
}

class AltnFour : public AltnPage {
 protected:
  void SetUp() override {
    navdb::NavDb db = navdb::SampleNavDb();
    // A third alternate for XADS: with OTHER ALTN it fills the four lines of the first page and
    // pushes NO ALTN to the second.
    db.Add(navconv::kAltDest, {"XADS", "XA", "XAEQ", "XA", 50});
    StartOneMcdu({}, db);
    RouteXaorXads();
    Open(kAltn);
  }
};

TEST_F(AltnFour, FourEntriesFillTheFirstPageAndNoAltnTheSecond) {
  EXPECT_EQ(Cols(5, 1, 5), "{12}XADU");
  EXPECT_EQ(Cols(7, 1, 5), "{12}XANR");
  EXPECT_EQ(Cols(9, 1, 5), "{12}XAEQ");
  EXPECT_EQ(Cols(10, 11, 20), "OTHER ALTN");
  // The mark in column 24 tells of a further page; on the last page the one in column 23 tells of
  // a previous page instead.
  EXPECT_EQ(Cols(14, 23, 24), " {10}");
  ASSERT_TRUE(rig_->Keys(0, "<K15>"));  // no previous page
  EXPECT_EQ(Scratch(), "NOT ALLOWED");
  ASSERT_TRUE(rig_->Keys(0, "<CLR><K14>"));
  EXPECT_EQ(Scratch(), "");
  // The index of the page's first entry, counted from 0: entries 0 to 3 were on the first page, so
  // NO ALTN is entry 4.
  EXPECT_EQ(rig_->Planner().Fields.Pages.Plan[0].lAltnFirst[0], 4);
  EXPECT_EQ(Cols(5, 1, 8), "{12}NO ALTN");
  EXPECT_EQ(Cols(7, 1, 5).find_first_not_of(" \xC2\xB7"), std::string::npos);
  // The track and distance headings go too, as this page lists no alternate.
  EXPECT_EQ(Cols(4, 11, 13), "   ");
  EXPECT_EQ(Cols(4, 21, 24), "    ");
  EXPECT_EQ(Cols(14, 23, 24), "{11} ");
  ASSERT_TRUE(rig_->Keys(0, "<K14>"));  // no further page
  EXPECT_EQ(Scratch(), "NOT ALLOWED");
  ASSERT_TRUE(rig_->Keys(0, "<CLR><K15>"));
  EXPECT_EQ(Scratch(), "");
  EXPECT_EQ(Cols(5, 1, 5), "{12}XADU");
  EXPECT_EQ(Cols(14, 23, 24), " {10}");
  // 2L on the second page chooses NO ALTN.
  ASSERT_TRUE(rig_->Keys(0, "<K14><2L>"));
  EXPECT_STREQ(rig_->Planner().TmpyFPLN.szAltn, "NONE");
}

class AltnFive : public AltnPage {
 protected:
  void SetUp() override {
    navdb::NavDb db = navdb::SampleNavDb();
    // Two more alternates make four from the database, which fill the first page alone and leave
    // OTHER ALTN and NO ALTN for the second.
    db.Add(navconv::kAltDest, {"XADS", "XA", "XAEQ", "XA", 50});
    db.Add(navconv::kAltDest, {"XADS", "XA", "XAEP", "XA", 150});
    StartOneMcdu({}, db);
    RouteXaorXads();
    Open(kAltn);
    // Each test starts on the second page; if an ASSERT in SetUp fails, the test body is not run.
    ASSERT_TRUE(rig_->Keys(0, "<K14>"));
    ASSERT_EQ(Scratch(), "");
  }
};

TEST_F(AltnFive, TheSecondPageStartsBlankWithOtherAltnOnThreeLAndNoAltnOnFourL) {
  EXPECT_EQ(Cols(5, 1, 8).find_first_not_of(" \xC2\xB7"), std::string::npos);
  EXPECT_EQ(Cols(6, 11, 20), "OTHER ALTN");
  EXPECT_EQ(Cols(9, 1, 8), "{12}NO ALTN");
  // The OTHER ALTN entry takes the pilot's ident first; 3L then chooses it.
  EXPECT_EQ(Cols(7, 1, 5), " [  ]");
  // With nothing typed and no ident listed there is nothing to choose, so the key is refused.
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  EXPECT_EQ(Scratch(), "NOT ALLOWED");
  ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  ASSERT_TRUE(rig_->Type(0, "XANR"));
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kAltnRoute);
  Open(kAltn);
  EXPECT_EQ(Cols(7, 1, 5), "{12}XANR");
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  EXPECT_EQ(Scratch(), "");
  EXPECT_STREQ(rig_->Planner().TmpyFPLN.szAltn, "XANR");
  // A choice can still be changed before INSERT: NO ALTN replaces XANR in the temporary plan.
  ASSERT_TRUE(rig_->Keys(0, "<4L>"));
  EXPECT_STREQ(rig_->Planner().TmpyFPLN.szAltn, "NONE");
}

}  // namespace
