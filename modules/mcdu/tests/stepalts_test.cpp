// STEP ALTS on the page rig with two MCDUs: the steps of the company route
// from XAOR to XADS entered through PLANNER's step fields, their line
// states, the ordering along the plan, CLR, and the optimum step; the SEC
// twins' differences called in process.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "pages/stepalts.h"
#include "page_rig_cols.h"
#include "planner/fake_modules.h"

namespace {

constexpr int32_t kStepAlts = 109;

// PLANNER's services as the page calls them.
int32_t g_lForced[2] = {0, 0};
int32_t g_lOptFound = 0;
int32_t g_lOptCalls = 0;
void RecordForce(int32_t lFpln) { ++g_lForced[lFpln == 1 ? 1 : 0]; }
int32_t FakeOpt(FPLN*, double) {
  ++g_lOptCalls;
  return g_lOptFound;
}

class StepAltsPage : public RevisionPageTest {
 protected:
  void SetUp() override {
    rig_ = std::make_unique<pxtest::McduPageRig>(navdb::SampleNavDb());
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    ASSERT_TRUE(rig_->Keys(0, "<INIT><CLR>"));
    RouteXaorXads();
    rig_->FakePredictions(nullptr);
    pxtest::FakeSteerer::Rec().lPhase = PHASE_CRUISE;
    Plan().lCrzFl = 330;
    Plan().lTimeCstrSet = 0;
    Plan().lPredValid = 0;
    Plan().lApprTransAlt = 10000;
    for (int32_t i = 0; i < Plan().lNbL; ++i)
      if (EleFpln* e = Plan().L[i]) {  // a cruise long enough for steps
        e->dPredAlt = 33000.0;
        e->lLegWord = 1;
        e->dLegDist = 150.0;
      }
    g_lForced[0] = g_lForced[1] = 0;
    g_lOptFound = 0;
    g_lOptCalls = 0;
    rig_->Planner().Services.ForceNouvellesPreds = RecordForce;
    rig_->Planner().Services.ComputeFplnPreds = FakeOpt;
    Open(kStepAlts);
  }
  StepList& Steps() { return Plan().Steps; }
  void Refresh() {
    rig_->Mcdu(0).MajCurPage(-1);
    rig_->Idle(1);
  }
  bool Enter(const char* text, const char* key) {
    return rig_->Type(0, text) && rig_->Keys(0, key);
  }
  std::string Ident(int32_t k) { return std::string(Steps().Step[k].szIdent, strnlen(Steps().Step[k].szIdent, 8)); }
};

TEST_F(StepAltsPage, AnEmptyListShowsBracketsAndDashesWithoutTheNewStepPrompt) {
  EXPECT_EQ(Cols(3, 1, 7), "[     ]");
  EXPECT_EQ(Cols(3, 10, 18), "----/----");
  EXPECT_EQ(Cols(3, 20, 24), "[   ]");
  EXPECT_EQ(Text(3).find("/[   ]"), std::string::npos);
  EXPECT_EQ(Cols(1, 18, 22), "FL330");
}

TEST_F(StepAltsPage, AfterOneStepTheNextLineOffersTheWaypointAndPrompt) {
  ASSERT_TRUE(Enter("XWA01/35000", "<1L>"));
  ASSERT_EQ(Scratch(), "");
  ASSERT_EQ(Steps().lStepCount, 1);
  EXPECT_EQ(Cols(3, 1, 5), "XWA01");
  EXPECT_EQ(Cols(3, 20, 24), "FL350");
  EXPECT_EQ(Cols(5, 1, 7), "[     ]");
  EXPECT_EQ(Cols(5, 8, 13), "/[   ]");
  EXPECT_EQ(Cols(5, 20, 24), "     ");
  EXPECT_EQ(g_lForced[0], 1);
}

TEST_F(StepAltsPage, AOnePartEntryIsAFormatErrorOnTheNewLineAndAWaypointOnAStepLine) {
  ASSERT_TRUE(Enter("XWA01", "<1L>"));
  EXPECT_EQ(Scratch(), "FORMAT ERROR");
  EXPECT_EQ(Steps().lStepCount, 0);
  ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  ASSERT_EQ(Scratch(), "XWA01");  // the typed text stays
  ASSERT_TRUE(Enter("/35000", "<1L>"));
  ASSERT_EQ(Ident(0), "XWA01");
  ASSERT_TRUE(Enter("XWA02", "<1L>"));
  EXPECT_EQ(Scratch(), "");
  EXPECT_EQ(Ident(0), "XWA02");
  EXPECT_EQ(Steps().lStepCount, 1);
}

TEST_F(StepAltsPage, AStepAboveMaxIsStoredWithoutPredictionsAndTellsBothMcdus) {
  ASSERT_TRUE(Enter("XWA01/41001", "<1L>"));
  ASSERT_EQ(Steps().lStepCount, 1);
  EXPECT_EQ(Steps().Step[0].lAlt, 41001);
  EXPECT_EQ(Cols(3, 10, 18), "ABOVE MAX");
  EXPECT_EQ(g_lForced[0], 0);
  EXPECT_EQ(Scratch(), "STEP ABOVE MAX FL");
  rig_->Idle(2);
  EXPECT_NE(rig_->Scratchpad(1).find("STEP ABOVE MAX FL"), std::string::npos) << rig_->Scratchpad(1);
  // 41000 ft is within the limit.
  ASSERT_TRUE(rig_->Keys(0, "<CLR><CLR><CLR>"));
  ASSERT_TRUE(Enter("41000", "<1R>"));
  EXPECT_EQ(Steps().Step[0].lAlt, 41000);
  EXPECT_EQ(g_lForced[0], 1);
  EXPECT_EQ(Cols(3, 10, 18).find("ABOVE"), std::string::npos);
}

TEST_F(StepAltsPage, WithPredictionsAStepWithinTwentyMilesShowsStepNow) {
  ASSERT_TRUE(Enter("XWA01/35000", "<1L>"));
  Plan().lPredValid = 1;
  Steps().Step[0].lActive = 1;
  Steps().Step[0].dDist = 19.9;
  Steps().Step[0].dTime = 10 * 60 + 5;
  Refresh();
  EXPECT_EQ(Cols(3, 10, 18), "STEP NOW ");
  Steps().Step[0].dDist = 20.0;
  Refresh();
  EXPECT_EQ(Cols(3, 10, 18), "  20/1005");
}

TEST_F(StepAltsPage, AStepBeforeTheExistingOnesMovesAboveThem) {
  ASSERT_TRUE(Enter("XWA02/37000", "<1L>"));
  ASSERT_EQ(Scratch(), "");
  ASSERT_TRUE(Enter("XWA01/35000", "<2L>"));
  ASSERT_EQ(Scratch(), "");
  ASSERT_EQ(Steps().lStepCount, 2);
  EXPECT_EQ(Ident(0), "XWA01");
  EXPECT_EQ(Steps().Step[0].lAlt, 35000);
  EXPECT_EQ(Ident(1), "XWA02");
  EXPECT_EQ(Cols(3, 1, 5), "XWA01");
  EXPECT_EQ(Cols(5, 1, 5), "XWA02");
}

TEST_F(StepAltsPage, ClrDeletesAStepAndIsRefusedOnTheNewLine) {
  ASSERT_TRUE(Enter("XWA01/35000", "<1L>"));
  ASSERT_TRUE(rig_->Keys(0, "<CLR><2L>"));
  EXPECT_EQ(Scratch(), "NOT ALLOWED");
  ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  const int32_t forced = g_lForced[0];
  ASSERT_TRUE(rig_->Keys(0, "<CLR><1L>"));
  EXPECT_EQ(Scratch(), "");
  EXPECT_EQ(Steps().lStepCount, 0);
  EXPECT_EQ(Steps().Step[0].szIdent[0], '\0');
  EXPECT_EQ(g_lForced[0], forced + 1);
  EXPECT_EQ(Cols(3, 1, 7), "[     ]");
}

TEST_F(StepAltsPage, AnAltitudeAloneOnTheFirstLineWithATimeConstraintIsNotAllowed) {
  Plan().lTimeCstrSet = 1;
  Refresh();
  ASSERT_TRUE(Enter("39000", "<1R>"));
  EXPECT_EQ(Scratch(), "NOT ALLOWED");
  EXPECT_EQ(Steps().lOptStepFirst, 0);
}

TEST_F(StepAltsPage, TheOptimumStepIsEvaluatedInsertedUpdatedAndCleared) {
  ASSERT_TRUE(Enter("39000", "<1R>"));
  ASSERT_EQ(Scratch(), "");
  ASSERT_EQ(Steps().lOptStepFirst, 1);
  EXPECT_GT(g_lOptCalls, 0);
  EXPECT_EQ(Cols(11, 13, 23), " NO OPTIMAL");
  // PLANNER finds a point.
  g_lOptFound = 1;
  Plan().lPredValid = 1;
  Steps().Step[0].dDist = 80.0;
  Steps().Step[0].dTime = 11 * 60;
  Steps().dStepFuelSaving = 1.2;
  Refresh();
  EXPECT_EQ(Cols(10, 1, 9), "TO OPT PT");
  EXPECT_EQ(Cols(13, 18, 24), "INSERT*");
  EXPECT_EQ(Attr(13).substr(17, 7), "AAAAAAA");  // amber
  EXPECT_EQ(Cols(12, 14, 20), "SAVINGS");
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(Ident(0), "(OPT)");
  EXPECT_EQ(Steps().lOptStepPending, 1);
  EXPECT_EQ(Cols(13, 18, 24), "UPDATE*");
  EXPECT_EQ(Attr(13).substr(17, 7), "CCCCCCC");  // cyan
  // Within 20 NM no update is offered.
  Steps().Step[0].dDist = 20.0;
  Refresh();
  EXPECT_EQ(Cols(13, 18, 24), "       ");
  // CLR on 1R: no optimum step.
  ASSERT_TRUE(rig_->Keys(0, "<CLR><1R>"));
  EXPECT_EQ(Scratch(), "");
  EXPECT_EQ(Steps().lOptStepFirst, 0);
  EXPECT_EQ(Steps().lOptStepPending, 0);
  EXPECT_EQ(Steps().lStepCount, 0);
}

// A refresh keeps the page while every step's waypoint is in the plan (the
// optimum step has none of its own); once a step's waypoint has left the
// plan (sequenced or deleted before its step was flown) the page's list is
// stale and the refresh goes back to F-PLN.
TEST_F(StepAltsPage, AStepWhoseWaypointLeftThePlanSendsThePageBack) {
  ASSERT_TRUE(Enter("XWA02/35000", "<1L>"));
  ASSERT_EQ(Steps().lStepCount, 1);
  std::snprintf(Steps().Step[1].szIdent, sizeof Steps().Step[1].szIdent, "(OPT)");
  Steps().Step[1].lAlt = 37000;
  Steps().lStepCount = 2;
  Refresh();
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kStepAlts);
  FPLN& p = Plan();
  int32_t w = -1;
  for (int32_t i = 0; i < p.lNbL && w < 0; ++i)
    if (std::strcmp(p.L[i]->szIdent, "XWA02") == 0) w = i;
  ASSERT_GT(w, 0);
  std::snprintf(p.L[w]->szIdent, sizeof p.L[w]->szIdent, "XWA09");  // XWA02 gone, another fix there
  Refresh();
  EXPECT_TRUE(rig_->Mcdu(0).lCurPage == 64 || rig_->Mcdu(0).lCurPage == 65) << rig_->Mcdu(0).lCurPage;
}

// The secondary plan's handlers, run in process on PLANNER's record.
class SecStepAlts : public StepAltsPage {
 protected:
  void SetUp() override {
    StepAltsPage::SetUp();
    rig_->Planner().Services.CopyActiveToSec();
    mcdu::State().links.pPlanner = &rig_->Planner();
  }
  void TearDown() override { mcdu::State().links.pPlanner = nullptr; }
  StepList& Sec() { return rig_->Planner().SecondaryFPLN.Steps; }
};

TEST_F(SecStepAlts, AOnePartEntryOnTheNewLineIsNotAllowed) {
  mcdu::StepAltsInit(1, 0);
  mcdu::State().lPartsCount = 1;
  EXPECT_EQ(mcdu::StepAltsChk(1, 0), MCDU_MSG_NOT_ALLOWED);
  mcdu::State().lPartsCount = 2;
  EXPECT_EQ(mcdu::StepAltsChk(1, 0), -1);
  EXPECT_EQ(mcdu::State().lPartsCount, 0);
  // No optimum step: 1R takes only a line that shows a step.
  EXPECT_EQ(mcdu::StepAltsChk(1, 6), MCDU_MSG_NOT_ALLOWED);
  EXPECT_EQ(mcdu::StepAltsChk(0, 6), -1);
}

// The secondary plan's list is stale the same way, and only its own: a
// step at a waypoint of the secondary plan, then at one it does not hold.
TEST_F(SecStepAlts, AStepWhoseWaypointLeftTheSecondaryPlanIsStale) {
  StepList& st = Sec();
  std::snprintf(st.Step[0].szIdent, sizeof st.Step[0].szIdent, "XWA01");
  st.Step[0].lAlt = 35000;
  st.Step[0].lActive = 1;
  st.lStepCount = 1;
  EXPECT_EQ(mcdu::SecStepAltsStale(), 0);
  EXPECT_EQ(mcdu::StepAltsUpdated(), 0);
  std::snprintf(st.Step[0].szIdent, sizeof st.Step[0].szIdent, "XNONE");
  EXPECT_EQ(mcdu::SecStepAltsStale(), 1);
  EXPECT_EQ(mcdu::StepAltsUpdated(), 0);  // the primary has no step
  st.lStepCount = 0;
  EXPECT_EQ(mcdu::SecStepAltsStale(), 0);
}

TEST_F(SecStepAlts, ClrRequestsPredictionsForTheSecondaryPlan) {
  StepList& st = Sec();
  std::snprintf(st.Step[0].szIdent, sizeof st.Step[0].szIdent, "XWA01");
  st.Step[0].lAlt = 35000;
  st.Step[0].lActive = 1;
  st.lStepCount = 1;
  mcdu::StepAltsInit(1, 0);
  EXPECT_EQ(mcdu::State().Rev.StepWpt[0].lState, FIELD_VALUE);
  EXPECT_EQ(mcdu::StepAltsClr(1, 6), mcdu::kResEntryRefused);  // no 1R on SEC
  EXPECT_EQ(mcdu::StepAltsClr(1, 0), 0);
  EXPECT_EQ(st.lStepCount, 0);
  EXPECT_EQ(g_lForced[1], 1);
  EXPECT_EQ(g_lForced[0], 0);
  EXPECT_EQ(Steps().lStepCount, 0);  // the primary untouched
}

}  // namespace

namespace {

// A place/distance step that cannot be flown is stored without its point
// (IGNORED): the page shows it and CLR takes it off, on STEP ALTS from PERF
// CRZ and on SEC STEP ALTS from SEC PERF CRZ, the flight prepared on the
// keys with the real predictions.
struct IgnoredStepCase {
  const char* szName;
  const char* szToPage;  // from INIT B to the page
  int32_t lPage;
  bool bSec;
};

void IgnoredStepOnItsPage(const IgnoredStepCase& c) {
  pxtest::McduPageRig rig(navdb::SampleNavDb());
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  ASSERT_TRUE(rig.Keys(0, "<INIT><CLR>"));
  ASSERT_TRUE(rig.Type(0, "XAOR/XADS"));
  ASSERT_TRUE(rig.Keys(0, "<1R><6R><K13>"));
  ASSERT_TRUE(rig.Type(0, "30/200"));
  ASSERT_TRUE(rig.Keys(0, "<1R>"));
  ASSERT_TRUE(rig.Type(0, "20"));
  ASSERT_TRUE(rig.Keys(0, "<2R>"));
  ASSERT_TRUE(rig.Keys(0, c.szToPage, 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, c.lPage) << rig.Dump(0);
  ASSERT_TRUE(rig.Type(0, "XWA02/-30/37000"));
  ASSERT_TRUE(rig.Keys(0, "<1L>"));
  const SPlanner& pl = rig.Planner();
  const StepList& st = c.bSec ? pl.SecondaryFPLN.Steps : pl.PrimaryFPLN.Steps;
  ASSERT_EQ(st.lStepCount, 1);
  ASSERT_EQ(st.Step[0].lActive, 0);  // stored, not to be flown
  rig.Idle(6);                       // three prediction periods
  ASSERT_EQ(rig.Mcdu(0).lCurPage, c.lPage) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 3, 1, 4), "PD01");
  EXPECT_EQ(rig.Cols(0, 3, 10, 16), "IGNORED");
  EXPECT_EQ(rig.Cols(0, 3, 20, 24), "FL370");
  // the messages taken off the scratchpad, then CLR on the step
  for (int32_t n = 0; n < 5 && !rig.Scratchpad(0).empty(); ++n) ASSERT_TRUE(rig.Keys(0, "<CLR>"));
  ASSERT_TRUE(rig.Keys(0, "<CLR><1L>", 2));
  EXPECT_EQ(st.lStepCount, 0);
  EXPECT_EQ(rig.Mcdu(0).lCurPage, c.lPage);
  EXPECT_EQ(rig.Cols(0, 3, 1, 7), "[     ]");
}

TEST(StepAltsKeys, AnIgnoredPlaceDistanceStepStaysReadableAndClearable) {
  const IgnoredStepCase cases[] = {{"STEP ALTS", "<PERF><6R><6R><5R>", kStepAlts, false},
                                   {"SEC STEP ALTS", "<SEC F-PLN><1L><SEC F-PLN><2R><6R><6R><5R>", 110, true}};
  for (const IgnoredStepCase& c : cases) {
    SCOPED_TRACE(c.szName);
    IgnoredStepOnItsPage(c);
  }
}

}  // namespace
