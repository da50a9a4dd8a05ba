// The SEC twins of the wind, INIT A and route-list handlers, called in
// process beside their primaries on PLANNER's record: each row where a twin
// differs from its primary, and the plan each one works on. The SEC pages
// themselves are built elsewhere; these handlers only set descriptor and
// prompt states, and answer page numbers and messages.
#include <gtest/gtest.h>

#include "mcdu/core.h"
#include "mcdu/handlers.h"
#include "mcdu/page_numbers.h"
#include "planner/core.h"
#include "planner/planner_bed.h"

namespace {

using namespace mcdu;  // the page numbers
// Calls primary and SEC handlers directly on the planner record and compares the descriptor
// states, prompt states and return values they leave. The fixture links the MCDU state to that
// record and to a fake steerer, from which the flight phase is read. A test sets the phase, the
// plan data and lSecFromActive first, because an Init handler turns them into states once, when it
// is called. The Chk handlers then answer from those states and from lPartsCount, with -1 when
// they have no objection.
constexpr int32_t kGoesOn = -1;

class SecTwins : public ::testing::Test {
 protected:
  void SetUp() override {
    pxtest::PlannerBed::ResetFakes();
    bed_.Register();
    ASSERT_EQ(bed_.StartAndBind(), 0);
    mcdu::McduState& s = mcdu::State();
    saved_ = s.links;
    s.links = mcdu::Links{};
    s.links.pPlanner = &planner::Record();
    s.links.pSteerer = &pxtest::FakeSteerer::Rec();
    // The tests start from plan index 0, so the INIT A test can see its init move the index to 1.
    s.Rec.lCurFpln = 0;
    Phase(PHASE_PREFLIGHT);
  }
  void TearDown() override { mcdu::State().links = saved_; }
  void Phase(int32_t lPhase) { pxtest::FakeSteerer::Rec().lPhase = lPhase; }
  SPlanner& Pl() { return planner::Record(); }
  int32_t St(int32_t id) { return Pl().Fields.df[id].lState; }
  int32_t Prompt(int32_t k) { return mcdu::State().Own.Prompt[k].lState; }

  pxtest::PlannerBed bed_;
  mcdu::Links saved_;
};

TEST_F(SecTwins, EachClimbWindPageShowsItsOwnPlan) {
  Pl().PrimaryFPLN.ClbWind[0] = {270, 20, 5000, 2};
  Pl().SecondaryFPLN.ClbWind[0] = {-1, -1, -1, 0};
  Pl().PrimaryFPLN.lTransAlt = 4000;
  Pl().SecondaryFPLN.lTransAlt = 6000;
  mcdu::InitSecClbWind(0);
  EXPECT_EQ(St(PF_SecClbWindAlt1), FIELD_BRACKETS);
  EXPECT_EQ(mcdu::State().Page.lTransAlt, 6000);
  mcdu::InitClbWind(0);
  EXPECT_EQ(St(PF_ClbWindAlt1), FIELD_VALUE);
  // Each page has its own descriptors, so the primary init must leave the SEC line in brackets.
  // Page.lTransAlt is one shared word: it holds 6000 after the SEC init and 4000 after the primary
  // one.
  EXPECT_EQ(St(PF_SecClbWindAlt1), FIELD_BRACKETS);
  EXPECT_EQ(mcdu::State().Page.lTransAlt, 4000);
}

TEST_F(SecTwins, ClimbWindLinesAreFixedAfterPreflightOnlyForACopyOfTheActivePlan) {
  struct Case {
    bool bSec;
    int32_t lFromActive;
    int32_t lAltState;
  } cases[] = {{false, 0, FIELD_GREEN}, {true, 1, FIELD_GREEN}, {true, 0, FIELD_VALUE}};
  Phase(PHASE_CLIMB);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bSec ? (c.lFromActive ? "SEC copy" : "SEC independent") : "primary");
    // The primary row runs with the flag at 0 and still turns green, so its result cannot come
    // from the SEC copy flag.
    Pl().Fields.Pages.lSecFromActive = c.lFromActive;
    (c.bSec ? Pl().SecondaryFPLN : Pl().PrimaryFPLN).ClbWind[0] = {270, 20, 5000, 2};
    c.bSec ? mcdu::InitSecClbWind(0) : mcdu::InitClbWind(0);
    EXPECT_EQ(St(c.bSec ? PF_SecClbWindAlt1 : PF_ClbWindAlt1), c.lAltState);
  }
}

TEST_F(SecTwins, OnlyThePrimaryClimbWindHasTheHistoryLinkAndTheTakeOffCheck) {
  // Blanked beforehand, so that the next two reads show which init raises the prompt.
  mcdu::State().Own.Prompt[0].lState = FIELD_BLANK;
  mcdu::InitSecClbWind(0);
  EXPECT_EQ(Prompt(0), FIELD_BLANK);
  mcdu::InitClbWind(0);
  EXPECT_EQ(Prompt(0), FIELD_VALUE);
  EXPECT_EQ(mcdu::GoClbWindToHistWind(2), PAGE_WIND);

  Phase(PHASE_CLIMB);
  // With the flag at 0 the secondary plan is independent, so climb does not restrict its
  // three-part entry, while the primary refuses the same entry.
  Pl().Fields.Pages.lSecFromActive = 0;
  mcdu::State().lPartsCount = 3;
  EXPECT_EQ(mcdu::ChkClbWind(0), MCDU_MSG_NOT_ALLOWED);
  EXPECT_EQ(mcdu::ChkSecClbWind(0), kGoesOn);
  // a short entry on a line without its level: FORMAT ERROR on both
  Pl().SecondaryFPLN.ClbWind[0] = {-1, -1, -1, 0};
  // The init has to run again to bring the descriptor in line with the emptied row; an altitude of
  // -1 gives FIELD_BRACKETS.
  mcdu::InitSecClbWind(0);
  mcdu::State().lPartsCount = 2;
  EXPECT_EQ(mcdu::ChkSecClbWind(0), MCDU_MSG_FORMAT_ERROR);
}

// A prompt disappears once its plan is too far on to go back a phase. For CRUISE WIND the primary
// loses it in cruise and a SEC copy already in climb; for DESCENT WIND the primary loses it in
// descent and a SEC copy in cruise. An independent SEC plan still shows it in the phase where the
// primary has lost it.
TEST_F(SecTwins, PrevPhasePromptsFollowEachPlansPhaseLimits) {
  // CRUISE WIND: PREV / PHASE> is prompt 1; DESCENT WIND: prompt 6.
  struct Case {
    const char* szName;
    int32_t lPhase, lFromActive;
    int32_t (*pfInit)(int32_t);
    int32_t lPrompt;
    bool bShown;
  } cases[] = {
      {"CRZ primary in climb", PHASE_CLIMB, 1, mcdu::InitCrzWind, 1, true},
      {"CRZ SEC copy in climb", PHASE_CLIMB, 1, mcdu::InitSecCrzWind, 1, false},
      {"CRZ SEC copy in take-off", PHASE_TAKE_OFF, 1, mcdu::InitSecCrzWind, 1, true},
      {"CRZ SEC independent in cruise", PHASE_CRUISE, 0, mcdu::InitSecCrzWind, 1, true},
      {"CRZ primary in cruise", PHASE_CRUISE, 1, mcdu::InitCrzWind, 1, false},
      {"DES primary in cruise", PHASE_CRUISE, 1, mcdu::InitDesWind, 6, true},
      {"DES SEC copy in cruise", PHASE_CRUISE, 1, mcdu::InitSecDesWind, 6, false},
      {"DES SEC copy in climb", PHASE_CLIMB, 1, mcdu::InitSecDesWind, 6, true},
      {"DES SEC independent in descent", PHASE_DESCENT, 0, mcdu::InitSecDesWind, 6, true},
      {"DES primary in descent", PHASE_DESCENT, 1, mcdu::InitDesWind, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    Phase(c.lPhase);
    Pl().Fields.Pages.lSecFromActive = c.lFromActive;
    // Prompts are not reset between rows, so an init must write both states: the second row needs
    // prompt 1 blank just after the first left it at FIELD_VALUE.
    c.pfInit(0);
    EXPECT_EQ(Prompt(c.lPrompt), c.bShown ? FIELD_VALUE : FIELD_BLANK);
  }
}

TEST_F(SecTwins, OnlyThePrimaryDescentCheckLetsAShortEntryOntoABlankLine) {
  mcdu::State().lPartsCount = 2;
  Pl().Fields.df[PF_DesWindAlt3].lState = FIELD_BLANK;
  Pl().Fields.df[PF_SecDesWindAlt3].lState = FIELD_BLANK;
  // The argument counts lines from 0, so 2 goes with the Alt3 descriptors set above.
  EXPECT_EQ(mcdu::ChkDesWind(2), kGoesOn);
  EXPECT_EQ(mcdu::ChkSecDesWind(2), MCDU_MSG_FORMAT_ERROR);
  for (int32_t st : {FIELD_VALUE, FIELD_GREEN}) {
    Pl().Fields.df[PF_SecDesWindAlt3].lState = st;
    EXPECT_EQ(mcdu::ChkSecDesWind(2), kGoesOn) << st;
  }
  // Brackets stop a two-part entry on the primary as well, so FIELD_BLANK is the state that
  // separates the twins.
  Pl().Fields.df[PF_DesWindAlt3].lState = FIELD_BRACKETS;
  EXPECT_EQ(mcdu::ChkDesWind(2), MCDU_MSG_FORMAT_ERROR);
}

TEST_F(SecTwins, SecInitAChecksItsOwnTemporaryPlanToo) {
  EXPECT_EQ(mcdu::InitSecInitA(0), -1);
  EXPECT_EQ(mcdu::State().Rec.lCurFpln, 1);
  mcdu::State().Rec.lCurFpln = 2;  // this MCDU shows a temporary plan
  EXPECT_EQ(mcdu::ChkSecInitA(0), MCDU_MSG_TMPY_EXISTS);
  EXPECT_EQ(mcdu::ChkSecInitA(6), MCDU_MSG_TMPY_EXISTS);
  EXPECT_EQ(mcdu::ChkSecInitA(1), kGoesOn);  // 2L
  EXPECT_EQ(mcdu::ChkInitA(0), kGoesOn);     // the primary looks at the other MCDU only
}

TEST_F(SecTwins, SecRouteListsReturnToTheSecPagesAndUseTheSecondaryAirportWord) {
  EXPECT_EQ(mcdu::Traite_RteSelA(3), PAGE_INIT_A);
  EXPECT_EQ(mcdu::Traite_SecRteSelA(3), PAGE_SEC_INIT_A);
  EXPECT_EQ(mcdu::Traite_RteSelB(3), PAGE_ALTERNATE);
  EXPECT_EQ(mcdu::Traite_SecRteSelB(3), PAGE_SEC_ALTERNATE);
  // Only the first word is set, so the -1 below proves that the SEC handler looks at the second
  // one.
  Pl().Fields.Pages.lAptFound[0] = 1;
  Pl().Fields.Pages.lAptFound[1] = 0;
  EXPECT_EQ(mcdu::GoSecInitAToSecRteSelA(0), -1);
  Pl().Fields.Pages.lAptFound[1] = 1;
  EXPECT_EQ(mcdu::GoSecInitAToSecRteSelA(1), PAGE_SEC_ROUTE_SELECTION);
  EXPECT_EQ(mcdu::State().Page.lRteListAltn, 1);
}

}  // namespace
