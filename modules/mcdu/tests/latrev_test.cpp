// LAT REV on hand-built plans: the title and position of the revised
// element, the prompts offered by its kind, the keys and the entries.
#include <string>
#include <vector>

#include "planner/fake_modules.h"
#include "revision_fixture.h"

namespace {

using namespace revtest;

// Where each prompt of LAT REV stands when it is offered.
struct PromptAt {
  const char* szName;
  int32_t lLine, lCol;
  const char* szText;
};
constexpr PromptAt kPrompts[] = {
    {"DEPARTURE", 3, 1, "<DEPARTURE"}, {"ARRIVAL", 3, 17, "ARRIVAL>"},  {"FIX INFO", 3, 16, "FIX INFO>"},
    {"OFFSET", 4, 2, "OFFSET"},        {"LL XING", 4, 10, "LL XING/INCR/NO"},
    {"NEXT WPT", 6, 16, "NEXT WPT"},   {"HOLD", 7, 1, "<HOLD"},      {"ENABLE ALTN", 9, 1, "{12}ALTN"},
    {"NEW DEST", 8, 16, "NEW DEST"},   {"ALTN", 11, 1, "<ALTN"},     {"AIRWAYS", 11, 17, "AIRWAYS>"},
};

class LatRevPage : public RevisionPages {
 protected:
  std::string Offered() {
    std::string out;
    for (const PromptAt& p : kPrompts)
      if (At(p.lLine, p.lCol, p.szText)) out += std::string(out.empty() ? "" : ",") + p.szName;
    return out;
  }
  bool PositionShown() { return Cols(2, 4, 21).find_first_not_of(" \xC2\xB7") != std::string::npos; }
};

TEST_F(LatRevPage, AWaypointShowsItsIdentAndPositionInGreen) {
  CityPlan(Primary());
  Primary().L[1]->dLat = 2910.0;
  Primary().L[1]->dLong = 120.0;
  AltnRoute(Primary());
  Open(1);
  EXPECT_EQ(Cols(2, 4, 21), "48{17}30.0N/002{17}00.0E");
  EXPECT_EQ(AttrCols(2, 4, 21), std::string(18, 'v'));  // small green
  EXPECT_EQ(Cols(1, 17, 21), "XWA01");
  EXPECT_EQ(AttrCols(1, 17, 21), "VVVVV");
  EXPECT_EQ(Offered(), "LL XING,NEXT WPT,HOLD,ENABLE ALTN,NEW DEST,AIRWAYS");
  EXPECT_EQ(Pl().lRevWpt, 1);
  EXPECT_EQ(Pl().lProcAltn, 0);
}

TEST_F(LatRevPage, TheOriginOffersDepartureFixInfoNextWptLlXingAndNewDest) {
  CityPlan(Primary());
  Open(0);
  EXPECT_EQ(Cols(1, 17, 20), "XAOR");
  EXPECT_EQ(Offered(), "DEPARTURE,FIX INFO,LL XING,NEXT WPT,NEW DEST");
  // the crossing fields open with brackets
  EXPECT_EQ(Cols(5, 12, 12), "[");
}

TEST_F(LatRevPage, TheDestinationOffersArrivalNextWptAltnAndEnableAltn) {
  CityPlan(Primary());
  AltnRoute(Primary());
  Open(2);
  EXPECT_EQ(Offered(), "ARRIVAL,NEXT WPT,ENABLE ALTN,ALTN");
}

TEST_F(LatRevPage, TheFirstElementOfAnAirbornePlanIsPpos) {
  Empty(Primary());
  Elt(Primary(), kWpt, "PPOS", 2750.0, 300.0);
  Elt(Primary(), kWpt, "XWA02", 2780.0, 300.0);
  Open(0);
  EXPECT_EQ(Cols(1, 17, 20), "PPOS");
  EXPECT_FALSE(PositionShown());
  EXPECT_EQ(Offered(), "FIX INFO,LL XING,HOLD");
  EXPECT_EQ(Cols(5, 12, 12), "[");
}

TEST_F(LatRevPage, APassedFirstPointOffersTheOffsetAndItLeadsToTheOffsetPage) {
  Empty(Primary());
  Elt(Primary(), kWpt, "XWA01", 2740.0, 300.0);
  Elt(Primary(), kWpt, "XWA02", 2780.0, 300.0);
  pxtest::FakeSteerer::Rec().dDistToGo = 100.0;  // an offset of 20 NM fits the leg
  Open(0);
  EXPECT_EQ(Cols(1, 17, 20), "PPOS");
  EXPECT_TRUE(PositionShown());
  EXPECT_EQ(Offered(), "FIX INFO,OFFSET,LL XING,HOLD");
  ASSERT_TRUE(rig_->Type(0, "L20"));
  ASSERT_TRUE(rig_->Keys(0, "<2L>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kOffset) << rig_->Scratchpad(0);
}

// OFFSET shows ERASE (6L) and INSERT* (6R) on line 13: ERASE goes back to
// F-PLN with the plan as it was, INSERT* with the offset flown.
TEST_F(LatRevPage, OffsetEraseKeepsThePlanAndInsertTakesTheOffset) {
  for (const char* key : {"<6L>", "<6R>"}) {
    SCOPED_TRACE(key);
    Empty(Primary());
    Elt(Primary(), kWpt, "XWA01", 2740.0, 300.0);
    Elt(Primary(), kWpt, "XWA02", 2780.0, 300.0);
    pxtest::FakeSteerer::Rec().dDistToGo = 100.0;
    Open(0);
    ASSERT_TRUE(rig_->Type(0, "L20"));
    ASSERT_TRUE(rig_->Keys(0, "<2L>"));
    ASSERT_EQ(rig_->Mcdu(0).lCurPage, kOffset) << rig_->Dump(0);
    EXPECT_EQ(Cols(13, 1, 6), "{12}ERASE") << rig_->Dump(0);  // the left arrow
    EXPECT_EQ(AttrCols(13, 1, 6), "AAAAAA") << rig_->Dump(0);  // amber, large
    EXPECT_EQ(Cols(13, 18, 24), "INSERT*") << rig_->Dump(0);
    EXPECT_EQ(AttrCols(13, 18, 24), "AAAAAAA") << rig_->Dump(0);
    ASSERT_TRUE(rig_->Keys(0, key));
    EXPECT_EQ(rig_->Mcdu(0).lCurPage, 64) << rig_->Dump(0);  // F-PLN A
    EXPECT_EQ(Primary().lOffsetActive, std::string(key) == "<6R>" ? 1 : 0);
  }
}

TEST_F(LatRevPage, AfterAnInboundDirToTheToWaypointIsPpos) {
  Empty(Primary());
  Elt(Primary(), kWpt, "IN-BND", 2750.0, 300.0);
  Elt(Primary(), kWpt, "XWA02", 2780.0, 300.0);
  Open(1);
  EXPECT_EQ(Cols(1, 17, 20), "PPOS");
  EXPECT_FALSE(PositionShown());
}

TEST_F(LatRevPage, AHoldShowsTheIdentOfItsFix) {
  CityPlan(Primary());
  Elt(Primary(), kHoldElt, "HOLD R", 2740.0, 300.0);
  // the hold after XWA01: move it before the destination
  std::swap(Primary().L[2], Primary().L[3]);
  AltnRoute(Primary());
  Open(2);
  EXPECT_EQ(Cols(1, 17, 21), "XWA01");
  EXPECT_EQ(Offered(), "NEXT WPT,HOLD,ENABLE ALTN,NEW DEST,AIRWAYS");
}

TEST_F(LatRevPage, AWaypointAfterACourseToAltitudeLegOffersNoHoldAirwaysNewDestOrPosition) {
  CityPlan(Primary());
  Primary().L[0]->lLegKind = planner_traits::kLegCA;
  AltnRoute(Primary());
  Open(1);
  EXPECT_FALSE(PositionShown());
  EXPECT_EQ(Offered(), "LL XING,NEXT WPT,ENABLE ALTN");
  EXPECT_EQ(Press("<3L>"), "NOT ALLOWED");
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kLatRev);
}

TEST_F(LatRevPage, TheSameWaypointOnTheSecondaryPlanOffersTheHold) {
  CityPlan(Pl().SecondaryFPLN);
  Pl().SecondaryFPLN.L[0]->lLegKind = planner_traits::kLegCA;
  rig_->Mcdu(0).lCurFpln = 1;
  Open(1, kSecLatRev, 0, &Pl().SecondaryFPLN);
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kSecHold) << rig_->Scratchpad(0);
}

TEST_F(LatRevPage, AComputedLegEndHidesOnlyAirways) {
  CityPlan(Primary());
  Primary().L[0]->lLegKind = planner_traits::kLegCD;
  AltnRoute(Primary());
  Open(1);
  EXPECT_TRUE(PositionShown());
  EXPECT_EQ(Offered(), "LL XING,NEXT WPT,HOLD,ENABLE ALTN,NEW DEST");
}

TEST_F(LatRevPage, AlternateRouteElementsOfferNoNewDestEnableAltnOrAltn) {
  CityPlan(Primary());
  EleFpln* w = Elt(Primary(), kWpt, "XWA03", 2800.0, 300.0);
  EleFpln* d = Elt(Primary(), kDest, "XADU", 2730.0, 299.75);
  w->lTypeRte = d->lTypeRte = 9;
  Open(3);
  EXPECT_EQ(Offered(), "LL XING,NEXT WPT,HOLD,AIRWAYS");
  EXPECT_EQ(Pl().lProcAltn, 1);
  Open(4);
  EXPECT_EQ(Offered(), "ARRIVAL,NEXT WPT");
}

// A named alternate without its route in the plan (the A320's NEW DEST
// keeps the name and deletes the route) offers no ENABLE ALTN: there is
// nothing to fly to, and ENABLE ALTN deleted the destination.
TEST_F(LatRevPage, ANamedAlternateWithoutItsRouteOffersNoEnableAltn) {
  CityPlan(Primary());
  Open(1);
  EXPECT_EQ(Offered(), "LL XING,NEXT WPT,HOLD,NEW DEST,AIRWAYS");
  EXPECT_EQ(Press("<4L>"), "NOT ALLOWED");
  Open(2);
  EXPECT_EQ(Offered(), "ARRIVAL,NEXT WPT,ALTN");
  EXPECT_EQ(Primary().lNbL, 3);
}

TEST_F(LatRevPage, AnAlternateOfNoneNeverOffersEnableAltn) {
  CityPlan(Primary(), "NONE");
  Open(1);
  EXPECT_EQ(Offered(), "LL XING,NEXT WPT,HOLD,NEW DEST,AIRWAYS");
  EXPECT_EQ(Press("<4L>"), "NOT ALLOWED");
  Open(2);
  EXPECT_EQ(Offered(), "ARRIVAL,NEXT WPT,ALTN");
}

TEST_F(LatRevPage, APilotWaypointWithoutIcaoCodeOffersNoAirways) {
  CityPlan(Primary());
  std::snprintf(Primary().L[1]->szIcao, sizeof Primary().L[1]->szIcao, "%s", "");
  AltnRoute(Primary());
  Open(1);
  EXPECT_EQ(Offered(), "LL XING,NEXT WPT,HOLD,ENABLE ALTN,NEW DEST");
}

TEST_F(LatRevPage, HiddenPromptsRefuseTheirKeysAnd6LGoesBackToFpln) {
  CityPlan(Primary());
  Open(1);
  for (const char* key : {"<1L>", "<1R>", "<5L>", "<2L>", "<K13>"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Press(key), "NOT ALLOWED");
    EXPECT_EQ(rig_->Mcdu(0).lCurPage, kLatRev);
  }
  // an entry on a hidden prompt is refused the same way
  ASSERT_TRUE(rig_->Type(0, "L20"));
  EXPECT_EQ(Press("<2L>"), "NOT ALLOWED");
  EXPECT_EQ(Primary().lOffsetActive, 0);
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kFplnA);
}

TEST_F(LatRevPage, KeysOpenTheRevisionPagesOfferedForTheElement) {
  struct Case {
    int32_t lElt;
    const char* szKey;
    int32_t lPage;
  };
  const Case cases[] = {
      {0, "<1L>", kDepartures}, {0, "<1R>", kFixInfo}, {2, "<1R>", kArrival},
      {2, "<5L>", kAltn},       {1, "<5R>", kAirways}, {1, "<3L>", kHold},  // last: it opens a temporary plan
  };
  CityPlan(Primary());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szKey);
    Open(c.lElt);
    ASSERT_TRUE(rig_->Keys(0, c.szKey));
    EXPECT_EQ(rig_->Mcdu(0).lCurPage, c.lPage) << rig_->Scratchpad(0);
  }
}

TEST_F(LatRevPage, AltnOpensTheAlternateListOnItsFirstLineOnThisSideOnly) {
  struct Case {
    bool bSec;
    int32_t lRevPage, lAltnPage;
  };
  for (const Case& c : {Case{false, kLatRev, kAltn}, Case{true, kSecLatRev, 101}}) {
    SCOPED_TRACE(c.bSec ? "SEC" : "primary");
    FPLN& plan = c.bSec ? Pl().SecondaryFPLN : Primary();
    CityPlan(plan);
    rig_->Mcdu(0).lCurFpln = c.bSec ? 1 : 0;
    int32_t* first = Pl().Fields.Pages.Plan[c.bSec ? 1 : 0].lAltnFirst;
    first[0] = 4;  // a list scrolled down on both sides
    first[1] = 4;
    Open(2, c.lRevPage, 0, &plan);
    ASSERT_TRUE(rig_->Keys(0, "<5L>"));
    EXPECT_EQ(rig_->Mcdu(0).lCurPage, c.lAltnPage) << rig_->Scratchpad(0);
    EXPECT_EQ(first[0], 0);
    EXPECT_EQ(first[1], 4);
  }
}

TEST_F(LatRevPage, NextWptOfADatabaseWaypointGoesIntoTheTemporaryPlan) {
  CityPlan(Primary());
  Open(1);
  ASSERT_TRUE(rig_->Type(0, "XWA02"));
  ASSERT_TRUE(rig_->Keys(0, "<3R>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kTmpyA) << rig_->Scratchpad(0);
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 2);
  const FPLN& t = Pl().TmpyFPLN;
  ASSERT_GT(t.lNbL, 2);
  EXPECT_STREQ(t.L[2]->szIdent, "XWA02");
  EXPECT_EQ(Primary().lNbL, 3);  // the primary waits for INSERT
}

TEST_F(LatRevPage, NewDestGoesIntoTheTemporaryPlan) {
  CityPlan(Primary());
  Open(1);
  ASSERT_TRUE(rig_->Type(0, "XACN"));
  ASSERT_TRUE(rig_->Keys(0, "<4R>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kTmpyA) << rig_->Scratchpad(0);
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 2);
  EXPECT_STREQ(Primary().szTo, "XADS");
}

TEST_F(LatRevPage, ATypedEntryOnAHiddenNextWptLeavesBothPlans) {
  CityPlan(Primary());
  Primary().L[0]->lLegKind = planner_traits::kLegCA;
  Open(2);  // a destination: no LL XING, so 2R is refused
  ASSERT_TRUE(rig_->Type(0, "N48/10/3"));
  EXPECT_EQ(Press("<2R>"), "NOT ALLOWED");
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 0);
  EXPECT_EQ(Primary().lNbL, 3);
}

// With two MCDUs, a change made on the other one refreshes a revision page:
// it follows its element to where it now stands, and gives way to F-PLN
// once the element is gone.
class RevisionOnTwoMcdus : public LatRevPage {
 protected:
  pxtest::McduPageRig::Options Opts() override {
    pxtest::McduPageRig::Options o = LatRevPage::Opts();
    o.bSecondMcdu = true;
    return o;
  }
};

TEST_F(RevisionOnTwoMcdus, LatRevAndVertRevFollowTheirElementAndCloseWhenItIsGone) {
  constexpr int32_t kVertRev = 76;
  for (int32_t page : {kLatRev, kVertRev}) {
    SCOPED_TRACE(page);
    CityPlan(Primary());
    Open(1, page);  // XWA01
    // MCDU 2 deletes the origin: XWA01 moves up to element 0.
    DelEleFpln(&Primary().lNbL, Primary().L, 0);
    Pl().lRevWpt = 1;
    ASSERT_EQ(rig_->Mcdu(0).MajCurPage(-1), 0);
    EXPECT_EQ(rig_->Mcdu(0).lCurPage, page);
    EXPECT_EQ(Pl().lRevWpt, 0);
    // Then XWA01 itself: the page closes.
    DelEleFpln(&Primary().lNbL, Primary().L, 0);
    ASSERT_EQ(rig_->Mcdu(0).MajCurPage(-1), 0);
    EXPECT_EQ(rig_->Mcdu(0).lCurPage, kFplnA);
  }
}

}  // namespace
