// The PERF pages on the page rig: both MCDUs on the headless drivers over
// PLANNER in process and DATABASE.so on the sample navigation database; the
// flight phase, the FCU and the predictions are written by the tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "mcdurig/page_rig.h"
#include "page_rig_steps.h"
#include "planner/fake_modules.h"

namespace {

constexpr int32_t kTakeOff = 7, kClb = 8, kCrz = 9, kDes = 11, kAppr = 12, kGoAround = 13;

class PerfPage : public ::testing::Test {
 public:
  void Start(const pxtest::McduPageRig::Options& o = {}) {
    rig_ = std::make_unique<pxtest::McduPageRig>(navdb::SampleNavDb(), o);
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    ASSERT_TRUE(rig_->Keys(0, "<INIT><CLR>"));
    rig_->FakePredictions(nullptr);  // predictions stay as the tests write them
  }
  // The PERF key in a phase.
  void Perf(int32_t lPhase, int32_t side = 0) {
    Steerer().lPhase = lPhase;
    ASSERT_TRUE(rig_->Keys(side, "<PERF>"));
  }
  SSteerer& Steerer() { return pxtest::FakeSteerer::Rec(); }
  SFcu& Fcu() { return pxtest::FakeFcu::Rec(); }
  SPlanner& Pl() { return rig_->Planner(); }
  FPLN& Plan() { return Pl().PrimaryFPLN; }
  PlanPageValues& Pv() { return Pl().Fields.Pages.Plan[0]; }
  DataField& Df(int32_t id) { return Pl().Fields.df[id]; }
  int32_t Page(int32_t side = 0) { return rig_->Mcdu(side).lCurPage; }
  // Columns from..to (1-based) of a line: its characters as the driver shows
  // them ('{' '}' the arrows, '#' a box) and their attribute letters.
  std::string Chars(int32_t line, int32_t from, int32_t to, int32_t side = 0) {
    return rig_->Screen(side).Line(line).substr(from - 1, to - from + 1);
  }
  std::string Attrs(int32_t line, int32_t from, int32_t to, int32_t side = 0) {
    return rig_->Screen(side).Attr(line).substr(from - 1, to - from + 1);
  }
  void Dump(int32_t side = 0) {
    for (int32_t l = 1; l <= 14; ++l)
      std::printf("%2d |%s| |%s|\n", l, rig_->Screen(side).Line(l).c_str(), rig_->Screen(side).Attr(l).c_str());
  }
  std::unique_ptr<pxtest::McduPageRig> rig_;
};


TEST_F(PerfPage, PerfKeyShowsThePageOfThePhaseWithItsTitleGreenOnlyThere) {
  Start();
  struct Case {
    int32_t phase, page, titleCol;
    const char* title;
    char colour;  // attribute letter of the title (large font)
  };
  const Case cases[] = {
      {PHASE_PREFLIGHT, kTakeOff, 10, "TAKE OFF", 'B'}, {PHASE_TAKE_OFF, kTakeOff, 10, "TAKE OFF", 'V'},
      {PHASE_CLIMB, kClb, 12, "CLB", 'V'},               {PHASE_CRUISE, kCrz, 12, "CRZ", 'V'},
      {PHASE_DESCENT, kDes, 12, "DES", 'V'},             {PHASE_APPROACH, kAppr, 10, "APPR", 'V'},
      {PHASE_GO_AROUND, kGoAround, 10, "GO AROUND", 'V'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    Perf(c.phase);
    EXPECT_EQ(Page(), c.page);
    const int32_t n = static_cast<int32_t>(std::strlen(c.title));
    EXPECT_EQ(Chars(1, c.titleCol, c.titleCol + n - 1), c.title);
    EXPECT_EQ(Attrs(1, c.titleCol, c.titleCol), std::string(1, c.colour));
  }
  // A later page reached by NEXT PHASE in preflight: white.
  Perf(PHASE_PREFLIGHT);
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(Page(), kClb);
  EXPECT_EQ(Attrs(1, 12, 14), "BBB");
}

TEST_F(PerfPage, TakeOffPhaseFreezesTheEnteredValuesAndDashesTheMissingOnes) {
  Start();
  Perf(PHASE_PREFLIGHT);
  ASSERT_TRUE(rig_->Type(0, "150"));
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  EXPECT_EQ(Chars(7, 1, 3), "150");
  EXPECT_EQ(Attrs(7, 1, 3), "CCC");
  EXPECT_EQ(Chars(3, 1, 3), "###");  // V1 in amber boxes
  Perf(PHASE_TAKE_OFF);
  EXPECT_EQ(Chars(3, 1, 3), "---");
  EXPECT_EQ(Chars(7, 1, 3), "150");
  EXPECT_EQ(Attrs(7, 1, 3), "VVV");
  ASSERT_TRUE(rig_->Type(0, "160"));
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  EXPECT_EQ(rig_->Scratchpad(0), "NOT ALLOWED");
  EXPECT_EQ(Plan().lV2, 150);
  EXPECT_EQ(Chars(7, 1, 3), "150");
}

TEST_F(PerfPage, ADerateAsksForItsConfirmationWhich4RAcceptsAndClrRefuses) {
  pxtest::McduPageRig::Options o;
  o.lDeratedTo = 1;
  Start(o);
  rig_->Host().Record().sDeratedLevel[0] = 4;
  rig_->Host().Record().sDeratedLevel[1] = 8;
  Perf(PHASE_PREFLIGHT);
  EXPECT_EQ(Chars(8, 12, 24), "DRT TO-FLX TO");
  for (const char* finish : {"<4R>", "<CLR><4R>"}) {
    SCOPED_TRACE(finish);
    ASSERT_TRUE(rig_->Type(0, "D04"));
    ASSERT_TRUE(rig_->Keys(0, "<4R>"));
    EXPECT_EQ(Chars(8, 12, 24), "   DERATED TO");
    EXPECT_EQ(Attrs(8, 15, 24), "aaaaaaaaaa");
    EXPECT_EQ(Chars(9, 13, 24), "CONFIRM 04%*");
    EXPECT_EQ(Attrs(9, 13, 24), "AAAAAAAAAAAA");
    ASSERT_TRUE(rig_->Keys(0, finish));
    EXPECT_EQ(Chars(8, 12, 24), "DRT TO-FLX TO");
    EXPECT_EQ(rig_->Scratchpad(0), "");
    EXPECT_EQ(rig_->Screen(0).Line(9).substr(12, 9), std::string(9, ' '));
  }
  // Accepted: the derate shows; refused: brackets.
  EXPECT_EQ(Chars(9, 22, 24), "[ ]");
  EXPECT_EQ(Df(PF_PerfTakeOffFlexTemp).lState, FIELD_BRACKETS);
  // 4R with nothing pending is refused.
  ASSERT_TRUE(rig_->Keys(0, "<4R>"));
  EXPECT_EQ(rig_->Scratchpad(0), "NOT ALLOWED");
}

TEST_F(PerfPage, ADerateAcceptedShowsOnFlexToTemp) {
  pxtest::McduPageRig::Options o;
  o.lDeratedTo = 1;
  Start(o);
  rig_->Host().Record().sDeratedLevel[0] = 4;
  Perf(PHASE_PREFLIGHT);
  ASSERT_TRUE(rig_->Type(0, "D04"));
  ASSERT_TRUE(rig_->Keys(0, "<4R><4R>"));
  EXPECT_EQ(Chars(9, 22, 24), "D04");
  EXPECT_EQ(Df(PF_PerfTakeOffFlexTemp).lState, FIELD_VALUE);
}

TEST_F(PerfPage, InPoundsTheTakeOffShiftShowsInFeet) {
  pxtest::McduPageRig::Options o;
  o.lUnitLb = 1;
  Start(o);
  std::snprintf(Plan().ProcRwy[0].szRwy, sizeof Plan().ProcRwy[0].szRwy, "27");
  Plan().lToShiftM = 100;
  Df(PF_PerfTakeOffToShift).lState = FIELD_VALUE;
  Perf(PHASE_PREFLIGHT);
  EXPECT_EQ(Chars(5, 15, 24), "[FT]   328");  // 100 m = 328.08 ft, cut to the foot
  EXPECT_EQ(Plan().lToShift, 328);
}

TEST_F(PerfPage, InMetresTheTakeOffShiftKeepsItsMetres) {
  Start();
  std::snprintf(Plan().ProcRwy[0].szRwy, sizeof Plan().ProcRwy[0].szRwy, "27");
  Plan().lToShiftM = 100;
  Df(PF_PerfTakeOffToShift).lState = FIELD_VALUE;
  Perf(PHASE_PREFLIGHT);
  EXPECT_EQ(Chars(5, 17, 24), "[M]  100");
}

TEST_F(PerfPage, ClimbSelectedInMachShowsTheMachLargeAndItsSpeedSmall) {
  Start();
  Steerer().lSpdMode = 0;
  Fcu().lSpdManaged = 1;
  Fcu().dSelMach = 0.78;
  Fcu().dSelAlt = 30000.0;
  Plan().lCrzFl = 350;
  Plan().lPredValid = 1;
  Perf(PHASE_CLIMB);
  ASSERT_EQ(Page(), kClb);
  // the level the page set, predicted: expedite 10:00 UTC, 42 NM
  Plan().dClbPred[2] = 600.0;
  Plan().dClbPred[3] = 42.0;
  rig_->Mcdu(0).MajCurPage(-1);
  rig_->Idle(1);
  EXPECT_EQ(Chars(3, 1, 8), "SELECTED");
  EXPECT_EQ(Chars(8, 2, 9), "SELECTED");
  EXPECT_EQ(Chars(9, 5, 8), "/.78");
  EXPECT_EQ(Attrs(9, 5, 8), "VVVV");
  EXPECT_EQ(Attrs(9, 2, 4), "vvv");
  const std::string spd = Chars(9, 2, 4);
  EXPECT_NE(spd.find_first_of("123456789"), std::string::npos) << spd;
  // PRED TO shown (the FCU level) with the expedite time and distance.
  EXPECT_EQ(Chars(5, 12, 18), "PRED TO");
  EXPECT_EQ(Chars(11, 2, 9), "EXPEDITE");
  EXPECT_EQ(Chars(11, 11, 14), "1000");
  EXPECT_EQ(Chars(11, 20, 24), "   42");
}

TEST_F(PerfPage, ClimbBeforeTakeOffWithoutPreselectionIsManaged) {
  Start();
  Perf(PHASE_PREFLIGHT);
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  ASSERT_EQ(Page(), kClb);
  EXPECT_EQ(Chars(3, 1, 7), "MANAGED");
  EXPECT_EQ(Chars(9, 1, 4), "*[ ]");
  EXPECT_EQ(Chars(8, 2, 7), "PRESEL");
  EXPECT_EQ(Chars(12, 2, 5), "PREV");
  EXPECT_EQ(Chars(13, 1, 6), "<PHASE");
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  EXPECT_EQ(rig_->Scratchpad(0), "NOT ALLOWED");
  // The prompt still leads back after the page's periodic refreshes.
  ASSERT_TRUE(rig_->Keys(0, "<CLR>", 5));
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  EXPECT_EQ(Page(), kTakeOff);
}

TEST_F(PerfPage, APreselectionIsClearedOn3LBeforeTakeOff) {
  Start();
  Perf(PHASE_PREFLIGHT);
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  ASSERT_TRUE(rig_->Type(0, "250"));
  ASSERT_TRUE(rig_->Keys(0, "<4L>"));
  EXPECT_EQ(Chars(3, 1, 8), "SELECTED");
  EXPECT_EQ(Chars(7, 1, 1), "*");
  EXPECT_EQ(Chars(9, 2, 4), "250");
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  EXPECT_EQ(rig_->Scratchpad(0), "");
  EXPECT_EQ(Chars(3, 1, 7), "MANAGED");
  EXPECT_EQ(Chars(9, 1, 4), "*[ ]");
}

// The label of line 8 after a preselection: the entry shows SELECTED, the
// page's refresh a cycle later PRESEL, without the end of SELECTED left
// behind it; in climb with the speed selected, SELECTED again over PRESEL.
TEST_F(PerfPage, APreselectionLabelLeavesNothingOfSelectedBehind) {
  Start();
  Perf(PHASE_PREFLIGHT);
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  ASSERT_TRUE(rig_->Type(0, "250"));
  ASSERT_TRUE(rig_->Keys(0, "<4L>", 0));
  EXPECT_EQ(Chars(8, 2, 9), "SELECTED");
  rig_->Idle(1);
  EXPECT_EQ(Chars(8, 2, 9), "PRESEL  ");
  rig_->Idle(10);
  EXPECT_EQ(Chars(8, 2, 9), "PRESEL  ");
  Steerer().lPhase = PHASE_CLIMB;
  Steerer().lSpdMode = 0;
  rig_->Idle(10);
  ASSERT_EQ(Page(), kClb);
  EXPECT_EQ(Chars(8, 2, 9), "SELECTED");
}

int g_activations = 0;

TEST_F(PerfPage, TwoPressesOn6LActivateTheApproachPhaseAndTheOtherMcduFollows) {
  Start();
  g_activations = 0;
  Steerer().Services.ActivateApprPhase = [] {
    ++g_activations;
    pxtest::FakeSteerer::Rec().lPhase = PHASE_APPROACH;
  };
  Perf(PHASE_CLIMB);
  Perf(PHASE_CLIMB, 1);
  EXPECT_EQ(Chars(12, 2, 9), "ACTIVATE");
  EXPECT_EQ(Attrs(12, 2, 9), "cccccccc");
  EXPECT_EQ(Chars(13, 1, 11), "{APPR PHASE");
  EXPECT_EQ(Attrs(13, 1, 11), "CCCCCCCCCCC");
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  EXPECT_EQ(Chars(12, 2, 8), "CONFIRM");
  EXPECT_EQ(Attrs(12, 2, 8), "aaaaaaa");
  EXPECT_EQ(Chars(13, 1, 11), "*APPR PHASE");
  EXPECT_EQ(Attrs(13, 1, 11), "AAAAAAAAAAA");
  EXPECT_EQ(Steerer().lActApprConfirm, 1);
  // Leaving the page cancels the confirmation.
  ASSERT_TRUE(rig_->Keys(0, "<INIT><PERF>"));
  EXPECT_EQ(Steerer().lActApprConfirm, 0);
  EXPECT_EQ(Chars(12, 2, 9), "ACTIVATE");
  EXPECT_EQ(Attrs(13, 1, 11), "CCCCCCCCCCC");
  ASSERT_TRUE(rig_->Keys(0, "<6L><6L>"));
  EXPECT_EQ(g_activations, 1);
  EXPECT_EQ(Page(0), kAppr);
  EXPECT_EQ(Page(1), kAppr);
  EXPECT_EQ(Attrs(1, 10, 13, 1), "VVVV");
}

TEST_F(PerfPage, MajPerfFollowsThePhaseFromTheShownPage) {
  Start();
  struct Case {
    int32_t shownPhase, newPhase, page;
  };
  const Case cases[] = {
      {PHASE_CLIMB, PHASE_DESCENT, kDes},     {PHASE_CLIMB, PHASE_CRUISE, kCrz},
      {PHASE_CLIMB, PHASE_GO_AROUND, kAppr},  {PHASE_TAKE_OFF, PHASE_CLIMB, kClb},
      {PHASE_CRUISE, PHASE_DESCENT, kDes},    {PHASE_DESCENT, PHASE_APPROACH, kAppr},
      {PHASE_APPROACH, PHASE_GO_AROUND, kGoAround}, {PHASE_CLIMB, PHASE_CLIMB, kClb},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newPhase);
    Perf(c.shownPhase);
    Steerer().lPhase = c.newPhase;
    rig_->Mcdu(0).MajPerf();
    EXPECT_EQ(Page(), c.page);
  }
  // Another page is left alone.
  ASSERT_TRUE(rig_->Keys(0, "<INIT>"));
  const int32_t page = Page();
  rig_->Mcdu(0).MajPerf();
  EXPECT_EQ(Page(), page);
}

TEST_F(PerfPage, CruiseEnteredInDescentShowsDescent) {
  Start();
  Perf(PHASE_DESCENT);
  rig_->Mcdu(0).MajCurPage(kCrz);
  rig_->Idle(1);
  EXPECT_EQ(Page(), kDes);
}

// A cruise in phase 5 with predictions and one step pending at a distance.
struct StepCase {
  double dist;
  bool now;
};

TEST_F(PerfPage, AStepCloseAheadIsFlownNowAFartherOneShowsTimeAndDistance) {
  Start();
  Plan().lCrzFl = 350;
  Plan().lPredValid = 1;
  Plan().Steps.lStepCount = 2;
  Plan().Steps.Step[0] = StepAlt{"XASTP", 0.0, 0.0, 39000, 2, 1, 0};  // passed: state 2
  for (const StepCase& c : {StepCase{15.0, true}, StepCase{25.0, false}}) {
    SCOPED_TRACE(c.dist);
    Plan().Steps.Step[1] = StepAlt{"XAMID", 750.0, c.dist, 37000, 1, 1, 0};
    Perf(PHASE_CRUISE);
    EXPECT_EQ(Chars(4, 14, 15), "AT");
    EXPECT_EQ(Chars(4, 18, 22), "XAMID");
    EXPECT_EQ(Chars(5, 12, 18), "STEP TO");
    EXPECT_EQ(Chars(5, 20, 24), "FL370");
    if (c.now) {
      EXPECT_EQ(Chars(7, 17, 24), "STEP NOW");
      EXPECT_EQ(Chars(7, 11, 14), "    ");
      EXPECT_EQ(Chars(6, 21, 24), "    ");
    } else {
      EXPECT_EQ(Chars(7, 11, 14), "1230");
      EXPECT_EQ(Chars(6, 21, 24), "DIST");
      EXPECT_NE(Chars(7, 17, 24).find("25"), std::string::npos) << Chars(7, 17, 24);
    }
  }
}

TEST_F(PerfPage, WithoutAStepPendingCruiseShowsTheTopOfDescent) {
  Start();
  Plan().lCrzFl = 350;
  Plan().lPredValid = 1;
  Plan().Steps.lStepCount = 1;
  Plan().Steps.Step[0] = StepAlt{"XASTP", 0.0, 0.0, 39000, 0, 1, 0};  // no step in state 1
  Plan().dCrzTime = 810.0;
  Plan().dCrzDist = 120.0;
  Perf(PHASE_CRUISE);
  EXPECT_EQ(Chars(5, 17, 18), "TO");
  EXPECT_EQ(Chars(5, 12, 15), "    ");
  EXPECT_EQ(Chars(5, 20, 24), "(T/D)");
  EXPECT_EQ(Chars(7, 11, 14), "1330");
  EXPECT_EQ(Chars(11, 15, 24), "STEP ALTS>");
  // the top of descent passed (PLANNER's -1): no line
  Plan().dCrzTime = Plan().dCrzDist = -1.0;
  Perf(PHASE_CRUISE);
  EXPECT_EQ(Chars(5, 12, 24), "             ");
  EXPECT_EQ(Chars(6, 10, 24), "               ");
  EXPECT_EQ(Chars(7, 10, 24), "               ");
  EXPECT_EQ(Chars(11, 15, 24), "STEP ALTS>");
}

int g_preds = 0;

TEST_F(PerfPage, EngineOutCruiseShowsTheDriftDownAndItsClearAsksNewPredictions) {
  Start();
  Plan().lCrzFl = 350;
  Plan().lPredValid = 1;
  Plan().lDriftDownFl = 250;
  Plan().dDriftDownTime = 605.0;
  Plan().dDriftDownDist = 80.0;
  Pl().Fields.Pages.lEngOut = 1;
  rig_->ModelAv().dPressAlt = 35000.0;
  Perf(PHASE_CRUISE);
  EXPECT_EQ(Chars(5, 20, 24), "FL250");
  EXPECT_EQ(Chars(7, 11, 14), "1005");
  EXPECT_EQ(Chars(4, 15, 24), "DRIFT DOWN");
  EXPECT_EQ(Chars(3, 20, 24), " CLR*");
  EXPECT_EQ(Chars(11, 15, 24), "          ");  // no STEP ALTS while engine-out

  // Below the drift-down level the line is blank.
  rig_->ModelAv().dPressAlt = 24000.0;
  rig_->Mcdu(0).MajPerf();
  EXPECT_EQ(Chars(5, 20, 24), "     ");
  EXPECT_EQ(Chars(7, 11, 14), "    ");
  rig_->ModelAv().dPressAlt = 35000.0;
  rig_->Mcdu(0).MajPerf();

  // 1R: the message goes from both MCDUs and new predictions are asked.
  for (int32_t side : {0, 1})
    rig_->Mcdu(side).AffMessageTexte(2, MCDU_WHITE, MCDU_MSG_CRZ_FL_ABOVE_MAX_FL, "", 1);
  rig_->Idle(1);
  EXPECT_EQ(rig_->Scratchpad(1), "CRZ FL ABOVE MAX FL");
  g_preds = 0;
  rig_->FakePredictions([](SPlanner&) { ++g_preds; });
  ASSERT_TRUE(rig_->Keys(0, "<1R>", 3));
  EXPECT_EQ(Pl().Fields.Pages.lEngOut, 0);
  EXPECT_NE(rig_->Scratchpad(0), "CRZ FL ABOVE MAX FL");
  EXPECT_NE(rig_->Scratchpad(1), "CRZ FL ABOVE MAX FL");
  EXPECT_GE(g_preds, 1);
  EXPECT_EQ(Chars(2, 21, 24), "EFOB");
  // 1R again: nothing to clear.
  ASSERT_TRUE(rig_->Keys(0, "<1R>"));
  EXPECT_EQ(rig_->Scratchpad(0), "NOT ALLOWED");
}

TEST_F(PerfPage, ApproachQnhTurnsToBoxesWithin180NmInTheSidesUnit) {
  Start();
  Perf(PHASE_DESCENT);
  Df(PF_PerfApproachQnh).lState = FIELD_BRACKETS;
  Plan().dDistDest = 200.0;
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  ASSERT_EQ(Page(), kAppr);
  EXPECT_EQ(Chars(3, 1, 5), "[  ] ");
  Plan().dDistDest = 150.0;
  rig_->Mcdu(0).MajPerf();
  EXPECT_EQ(Chars(3, 1, 5), "#### ");
  EXPECT_EQ(Attrs(3, 1, 4), "AAAA");
  // Side 2 in inHg.
  Fcu().lBaroInHg[1] = 1;
  Perf(PHASE_DESCENT, 1);
  ASSERT_TRUE(rig_->Keys(1, "<6R>"));
  EXPECT_EQ(Chars(3, 1, 5, 1), "##.##");
  rig_->Mcdu(0).MajPerf();
  EXPECT_EQ(Chars(3, 1, 5, 0), "#### ");
}

TEST_F(PerfPage, TheApproachNameFollowsItsType) {
  Start();
  struct Case {
    const char* ident;
    int32_t type;
    const char* shown;
    int32_t typeAfter;
  };
  const Case cases[] = {
      {"N27", 5, "NDB27 ", 5}, {"BRW", 6, "BACRW ", 6}, {"I27L", 2, "ILS27L", 2},
      {"R27", 0, "R27   ", 0}, {"D27", 9, "D27   ", 0},  // an unknown type is repaired to 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ident);
    std::snprintf(Plan().szAppr[0], sizeof Plan().szAppr[0], "%s", c.ident);
    Plan().lTypeAppr[0] = c.type;
    Perf(PHASE_APPROACH);
    EXPECT_EQ(Chars(3, 19, 24), c.shown);
    EXPECT_EQ(Plan().lTypeAppr[0], c.typeAfter);
    EXPECT_STREQ(Plan().szAppr[0], c.ident);
  }
  EXPECT_NE(rig_->Host().Errors().find("InitPerfApproach with pSPlanner->PrimaryFPLN.lTypeAppr[ ACTI ] = 9"),
            std::string::npos)
      << rig_->Host().Errors();
}

// PERF APPR's F= is the take-off F= x 1.14 above load 1 and the take-off F=
// itself at load 1 (163 x 1.14 = 185.82, shown in three digits "185"); S=
// and O= are the plan's approach speeds. The F= shown is the one STEERER
// flies.
TEST_F(PerfPage, ApproachFIsTheTakeOffFTimes114AboveLoadOne) {
  struct Case {
    int32_t lLoad;
    const char* f;
    double dF;
  };
  const Case cases[] = {{1, "F=163", 163.0}, {2, "F=185", 163.0 * 1.14}, {3, "F=185", 163.0 * 1.14}};
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lLoad);
    rig_->Host().Record().lFmgsLoad = c.lLoad;
    const double takeOff[3] = {163.0, 190.0, 221.0}, approach[3] = {152.0, 185.0, 218.0};
    for (int i = 0; i < 3; ++i) {
      Plan().dToSpd[i] = takeOff[i];
      Plan().dApprSpd[i] = approach[i];
    }
    Pv().lToSpdValid = Pv().lApprSpdValid = 1;
    Perf(PHASE_APPROACH);
    ASSERT_EQ(Page(), kAppr);
    EXPECT_EQ(Chars(3, 11, 15), c.f);
    EXPECT_EQ(Chars(5, 11, 15), "S=185");
    EXPECT_EQ(Chars(7, 11, 15), "O=218");
    EXPECT_NEAR(Plan().dApprSpd[0], c.dF, 1e-9);
  }
}

TEST_F(PerfPage, LandingConfigurationTogglesOn4RAnd5R) {
  Start();
  Perf(PHASE_APPROACH);
  EXPECT_EQ(Chars(9, 19, 24), "CONF3 ");
  EXPECT_EQ(Attrs(9, 19, 23), "CCCCC");
  EXPECT_EQ(Chars(11, 20, 24), "FULL*");
  EXPECT_EQ(Attrs(11, 20, 24), "ccccc");
  ASSERT_TRUE(rig_->Keys(0, "<5R>"));
  EXPECT_EQ(Pl().PrimaryFPLN.lLdgConf, 1);
  EXPECT_EQ(Chars(9, 19, 24), "CONF3*");
  EXPECT_EQ(Attrs(9, 19, 24), "cccccc");
  EXPECT_EQ(Chars(11, 20, 24), "FULL ");
  EXPECT_EQ(Attrs(11, 20, 23), "CCCC");
  ASSERT_TRUE(rig_->Keys(0, "<4R>"));
  EXPECT_EQ(Pl().PrimaryFPLN.lLdgConf, 0);
  EXPECT_EQ(Chars(9, 19, 24), "CONF3 ");
  // 6L "PREV" goes to DES, NEXT PHASE to GO AROUND.
  Perf(PHASE_DESCENT);
  ASSERT_TRUE(rig_->Keys(0, "<6R><6L>"));
  EXPECT_EQ(Page(), kDes);
  ASSERT_TRUE(rig_->Keys(0, "<6R><6R>"));
  EXPECT_EQ(Page(), kGoAround);
}

TEST_F(PerfPage, ADecisionHeightEntryWithoutItsLabelIsNotAllowed) {
  Start();
  Perf(PHASE_APPROACH);
  EXPECT_EQ(Chars(6, 22, 23), "  ");
  ASSERT_TRUE(rig_->Type(0, "200"));
  ASSERT_TRUE(rig_->Keys(0, "<3R>"));
  EXPECT_EQ(rig_->Scratchpad(0), "NOT ALLOWED");
}

// With QFE the SEC page labels its minimum MDH: an entry there is taken,
// as on the primary page.
TEST_F(PerfPage, WithQfeTheSecApproachTakesAnMdhEntry) {
  Start();
  rig_->Host().Record().lQfe = 1;
  std::snprintf(Pl().SecondaryFPLN.szTo, sizeof Pl().SecondaryFPLN.szTo, "LFBO");
  rig_->Mcdu(0).MajCurPage(96);
  rig_->Idle(1);
  ASSERT_EQ(Page(), 96);
  ASSERT_TRUE(rig_->Type(0, "200"));
  ASSERT_TRUE(rig_->Keys(0, "<2R>"));
  EXPECT_NE(rig_->Scratchpad(0), "NOT ALLOWED");
}

TEST_F(PerfPage, InGoAroundThePrevPromptOfApproachLeadsToGoAround) {
  Start();
  Perf(PHASE_GO_AROUND);
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));  // the activation prompt: CONFIRM armed
  ASSERT_TRUE(rig_->Keys(0, "<INIT>"));
  rig_->Mcdu(0).MajCurPage(kAppr);
  rig_->Idle(1);
  ASSERT_EQ(Page(), kAppr);
  EXPECT_EQ(Chars(12, 20, 23), "    ");  // no NEXT PHASE in go-around
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  EXPECT_EQ(Page(), kGoAround);
}

TEST_F(PerfPage, GoAroundFreezesItsAltitudesAndShowsNextPhase) {
  Start();
  Plan().lGaThrRed = 1500;
  Plan().lGaEngOutAcc = 1600;
  Df(PF_PerfGoAroundThrRed).lState = FIELD_VALUE;
  Df(PF_PerfGoAroundAcc).lState = FIELD_BRACKETS;
  Df(PF_PerfGoAroundEngOutAcc).lState = FIELD_VALUE;
  Perf(PHASE_GO_AROUND);
  EXPECT_EQ(Chars(11, 1, 5), " 1500");
  EXPECT_EQ(Attrs(11, 1, 5), "vvvvv");
  EXPECT_EQ(Chars(11, 7, 11), "-----");
  EXPECT_EQ(Chars(11, 20, 24), " 1600");
  EXPECT_EQ(Attrs(11, 20, 24), "vvvvv");
  EXPECT_EQ(Chars(12, 20, 23), "NEXT");
  EXPECT_EQ(Chars(13, 19, 24), "PHASE>");
  EXPECT_EQ(Chars(10, 1, 24), "THR RED/ACC  ENG OUT ACC");
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(Page(), kAppr);
}

TEST_F(PerfPage, ClimbManagedSpeedIsCappedByTheLimitAndTheLowestClimbSpeedConstraint) {
  Start();
  Plan().lCrzFl = 350;
  Plan().lPredValid = 1;
  Plan().dClbManSpd = 300.0;
  rig_->ModelAv().dAltitude = 5000.0;
  Perf(PHASE_CLIMB);
  ASSERT_EQ(Page(), kClb);
  struct Case {
    const char* name;
    int32_t lLimitOn, lCstrOn;
    double dCstr;
    const char* speed;  // line 7, columns 2..4
  };
  const Case cases[] = {
      {"economy", 0, 0, 200.0, "300"},
      {"limit above the aircraft", 1, 0, 200.0, "250"},
      {"constraint below the limit", 1, 1, 220.0, "220"},
      {"constraint above the limit", 1, 1, 280.0, "250"},
      {"constraint alone", 0, 1, 280.0, "280"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Plan().lClbSpdLimOn = c.lLimitOn;
    Plan().dClbSpdLim = 250.0;
    Plan().lClbSpdLimAlt = 10000;
    Plan().lClbSpdCstr = c.lCstrOn;
    Plan().dClbSpdCstr = c.dCstr;
    rig_->Idle(1);  // the page's periodic refresh
    EXPECT_EQ(Chars(7, 2, 4), c.speed);
  }
}

TEST_F(PerfPage, DescentManagedSpeedFromLimitCapHoldAndPilotEntry) {
  Start();
  Plan().lCrzFl = 350;
  Plan().lPredValid = 1;
  Pv().dPerfShown[0] = 0.78;
  Pv().dPerfShown[1] = 300.0;
  rig_->ModelAv().dAltitude = 8000.0;
  Perf(PHASE_DESCENT);
  struct Case {
    const char* name;
    void (*set)(PerfPage&);
    const char* speed;  // line 7, columns 6..8
  };
  const Case cases[] = {
      {"economy", [](PerfPage&) {}, "300"},
      {"limit above the aircraft",
       [](PerfPage& t) {
         t.Plan().lDesSpdLimOn = 1;
         t.Plan().dDesSpdLim = 250.0;
         t.Plan().lDesSpdLimAlt = 10000;
       },
       "250"},
      {"limit below the aircraft", [](PerfPage& t) { t.Plan().lDesSpdLimAlt = 6000; }, "300"},
      {"cap",
       [](PerfPage& t) {
         t.Plan().lDesSpdCstr = 1;  // the prediction's lowest descent speed constraint
         t.Plan().dDesSpdCstr = 280.0;
         t.Plan().dDesSpdCstrAlt = 20000.0;
       },
       "280"},
      {"holding",
       [](PerfPage& t) {
         t.Steerer().lHoldActive = 1;
         t.Steerer().dSpdTarget = 240.0;
       },
       "240"},
      {"pilot entry",
       [](PerfPage& t) {
         t.Df(PF_PerfDesSpd).lEntered = 1;
         t.Plan().dDesSpd = 310.0;
       },
       "310"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.set(*this);
    rig_->Idle(1);  // the page's periodic refresh
    EXPECT_EQ(Chars(7, 6, 8), c.speed);
  }
  EXPECT_EQ(Attrs(7, 6, 8), "VVV");  // the pilot's speed large, green in descent
  EXPECT_EQ(Plan().dDesSpd, 310.0);
}

TEST_F(PerfPage, DescentSelectedInMachShowsTheFcuMach) {
  Start();
  Steerer().lSpdMode = 0;
  Fcu().lSpdManaged = 1;
  Fcu().dSelMach = 0.78;
  Perf(PHASE_DESCENT);
  EXPECT_EQ(Chars(3, 1, 8), "SELECTED");
  EXPECT_EQ(Chars(8, 2, 9), "SELECTED");
  EXPECT_EQ(Chars(9, 2, 4), ".78");
  EXPECT_EQ(Attrs(9, 2, 4), "VVV");
  Fcu().lSpdManaged = 0;
  Fcu().dSelSpd = 280.0;
  rig_->Idle(1);
  EXPECT_EQ(Chars(9, 2, 4), "280");
}

// The INIT pages' flight continues on the PERF pages.
TEST_F(PerfPage, ScenarioTakeOffSpeedsThenClimbThroughMajPerf) {
  Start();
  ASSERT_TRUE(rig_->Type(0, "XAOR/XADS"));
  ASSERT_TRUE(rig_->Keys(0, "<1R>"));
  Perf(PHASE_PREFLIGHT);
  ASSERT_EQ(Page(), kTakeOff);
  // Leaving INIT A asked for the IRS alignment: the crew clears the message.
  EXPECT_EQ(rig_->Scratchpad(0), "ALIGN IRS");
  ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  EXPECT_EQ(rig_->Scratchpad(0), "");
  const char* speeds[] = {"140", "145", "150"};
  const char* keys[] = {"<1L>", "<2L>", "<3L>"};
  for (int32_t k = 0; k < 3; ++k) {
    ASSERT_TRUE(rig_->Type(0, speeds[k]));
    ASSERT_TRUE(rig_->Keys(0, keys[k]));
    EXPECT_EQ(rig_->Scratchpad(0), "") << speeds[k];
  }
  for (int32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(Chars(3 + 2 * k, 1, 3), speeds[k]);
    EXPECT_EQ(Attrs(3 + 2 * k, 1, 3), "CCC");
  }
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  ASSERT_EQ(Page(), kClb);
  EXPECT_EQ(Chars(12, 2, 5), "PREV");
  EXPECT_EQ(Chars(13, 1, 6), "<PHASE");
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  ASSERT_EQ(Page(), kTakeOff);
  // STEERER moves to the climb and tells the MCDUs.
  Steerer().lPhase = PHASE_CLIMB;
  rig_->Mcdu(0).MajPerf();
  ASSERT_EQ(Page(), kClb);
  EXPECT_EQ(Attrs(1, 12, 14), "VVV");
  EXPECT_EQ(Chars(12, 2, 9), "ACTIVATE");
  EXPECT_EQ(Attrs(13, 1, 11), "CCCCCCCCCCC");
}

}  // namespace

namespace {

// PERF CRZ after the company route: DES CABIN RATE shows its -350 ft/min
// before any entry; an entry saved with the lesson comes back with it,
// over the rate the restore's reset starts from.
TEST(PerfCabinRate, DesCabinRateStartsAtItsDefaultAndARestoredEntryStays) {
  pxtest::McduPageRig rig(navdb::SampleNavDb());
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  ASSERT_TRUE(rig.Keys(0, "<INIT><CLR>"));
  ASSERT_TRUE(rig.Type(0, "XAOR/XADS"));
  ASSERT_TRUE(rig.Keys(0, "<1R><6R>", 2));
  auto clearPad = [&rig] {
    for (int32_t n = 0; n < 5 && !rig.Scratchpad(0).empty(); ++n) ASSERT_TRUE(rig.Keys(0, "<CLR>"));
  };
  clearPad();
  ASSERT_TRUE(rig.Keys(0, "<PERF><6R><6R>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, kCrz) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 9, 16, 24), "-350FT/MN") << rig.Dump(0);
  ASSERT_TRUE(rig.Type(0, "-500"));
  ASSERT_TRUE(rig.Keys(0, "<4R>", 2));
  EXPECT_EQ(rig.Cols(0, 9, 16, 24), "-500FT/MN") << rig.Dump(0);
  ASSERT_EQ(rig.SaveAll("CR"), 0) << rig.Host().Events();
  clearPad();
  ASSERT_TRUE(rig.Keys(0, "<CLR><4R>", 2));
  EXPECT_EQ(rig.Cols(0, 9, 16, 24), "-350FT/MN") << rig.Dump(0);
  ASSERT_EQ(rig.RestoreAll("CR"), 0) << rig.Host().Events();
  ASSERT_TRUE(rig.Keys(0, "<PERF><6R><6R>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, kCrz) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 9, 16, 24), "-500FT/MN") << rig.Dump(0);
}

}  // namespace

namespace {

// PERF CLB opened in the climb: its PRED TO lines show no time or distance
// until PLANNER's vertical predictions have worked them out for the level
// the page set, then the EXPEDITE line's.
TEST(PerfPredTo, ClimbPredToLinesWaitForTheirPredictions) {
  pxtest::McduPageRig rig(navdb::SampleNavDb());
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  ASSERT_NO_FATAL_FAILURE(page_rig_steps::PlanWithWeights(rig));
  ASSERT_NO_FATAL_FAILURE(page_rig_steps::PerfInTheClimbUnderFl200(rig));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, kClb) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 5, 20, 24), "FL200") << rig.Dump(0);
  for (int32_t line : {7, 9, 11}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(rig.Cols(0, line, 11, 14), "    ") << rig.Dump(0);
    EXPECT_EQ(rig.Cols(0, line, 20, 24), "     ") << rig.Dump(0);
  }
  rig.Idle(6);  // the next vertical predictions
  EXPECT_NE(rig.Cols(0, 11, 11, 14), "    ") << rig.Dump(0);
  EXPECT_NE(rig.Cols(0, 11, 20, 24), "     ") << rig.Dump(0);
  // a level typed on 2R: its own predictions, not the last level's
  const std::string dist = rig.Cols(0, 11, 20, 24);
  for (int32_t n = 0; n < 5 && !rig.Scratchpad(0).empty(); ++n) ASSERT_TRUE(rig.Keys(0, "<CLR>"));
  ASSERT_TRUE(rig.Type(0, "150"));
  ASSERT_TRUE(rig.Keys(0, "<2R>", 0));
  EXPECT_EQ(rig.Cols(0, 5, 20, 24), "FL150") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 11, 20, 24), "     ") << rig.Dump(0);
  for (int32_t n = 0; n < 40 && rig.Cols(0, 11, 20, 24) == "     "; ++n) rig.Idle(1);
  EXPECT_NE(rig.Cols(0, 11, 20, 24), "     ") << rig.Dump(0);
  EXPECT_NE(rig.Cols(0, 11, 20, 24), dist) << rig.Dump(0);
}

}  // namespace

namespace {

// PERF APPR's MDA at XADS (elevation 250 ft): from the airport's elevation
// to 5000 ft above it.
TEST(PerfMda, TheMdaRunsFromTheDestinationsElevationTo5000FtAboveIt) {
  pxtest::McduPageRig rig(navdb::SampleNavDb());
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  ASSERT_TRUE(rig.Keys(0, "<INIT><CLR>"));
  ASSERT_TRUE(rig.Type(0, "XAOR/XADS"));
  ASSERT_TRUE(rig.Keys(0, "<1R><6R>", 2));
  ASSERT_TRUE(rig.Keys(0, "<PERF><6R><6R><6R><6R>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, kAppr) << rig.Dump(0);
  page_rig_steps::ExpectMdaFromTheElevationTo5000FtAbove(rig);
}

}  // namespace

namespace {

// THR RED/ACC typed as a pair on 5L of PERF TAKE OFF and of SEC PERF TAKE
// OFF (an independent secondary plan XAOR/XADS): the pair is judged on its
// own two values. An ACC below its THR RED is out of range and leaves both
// as they were; a pair above the ACC set before is taken whole.
TEST(PerfThrRedAcc, APairTypedTogetherIsTakenWholeOrNotAtAll) {
  pxtest::McduPageRig rig(navdb::SampleNavDb());
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  auto clr = [&] {
    for (int32_t n = 0; n < 25 && !rig.Scratchpad(0).empty(); ++n) ASSERT_TRUE(rig.Keys(0, "<CLR>"));
  };
  ASSERT_TRUE(rig.Keys(0, "<INIT><CLR>"));
  ASSERT_TRUE(rig.Type(0, "XAOR/XADS"));
  ASSERT_TRUE(rig.Keys(0, "<1R><6R>", 2));
  ASSERT_TRUE(rig.Keys(0, "<3R>", 2));  // ALIGN IRS
  clr();
  ASSERT_TRUE(rig.Keys(0, "<SEC F-PLN><1R>", 2));
  ASSERT_TRUE(rig.Type(0, "XAOR/XADS"));
  ASSERT_TRUE(rig.Keys(0, "<1R><6R>", 2));
  clr();
  const struct {
    const char* szName;
    const char* szKeys;  // to the page
    int32_t lPage;
  } pages[] = {{"PERF TAKE OFF", "<PERF>", kTakeOff}, {"SEC PERF TAKE OFF", "<SEC F-PLN><2R>", 92}};
  const struct {
    const char* szEntry;
    const char* szMessage;
    const char* szShown;  // line 11, columns 1 to 10
  } steps[] = {
      {"1500/2000", "", " 1500/2000"},
      {"2000/1500", "ENTRY OUT OF RANGE", " 1500/2000"},
      {"3000/3500", "", " 3000/3500"},
      {"2500/2500", "", " 2500/2500"},
      {"2600/2590", "ENTRY OUT OF RANGE", " 2500/2500"},
  };
  for (const auto& p : pages) {
    SCOPED_TRACE(p.szName);
    for (const auto& c : steps) {
      SCOPED_TRACE(c.szEntry);
      ASSERT_TRUE(rig.Keys(0, p.szKeys, 2));
      ASSERT_EQ(rig.Mcdu(0).lCurPage, p.lPage) << rig.Dump(0);
      clr();
      ASSERT_TRUE(rig.Type(0, c.szEntry));
      ASSERT_TRUE(rig.Keys(0, "<5L>", 2));
      EXPECT_EQ(rig.Scratchpad(0).substr(0, std::strlen(c.szMessage)), c.szMessage) << rig.Dump(0);
      if (*c.szMessage == '\0') EXPECT_EQ(rig.Scratchpad(0), "") << rig.Dump(0);
      EXPECT_EQ(rig.Cols(0, 11, 1, 10), c.szShown) << rig.Dump(0);
    }
  }
}

}  // namespace
// A two-part entry whose second part is refused changes neither part: THR
// RED/ACC with the ACC below the THR RED typed beside it (TAKE OFF and GO
// AROUND), and DES MACH/SPEED with the speed out of range. The same pairs
// typed within their bounds are taken whole, a THR RED above the ACC entered
// before included when the new ACC typed with it lies above it.
TEST_F(PerfPage, APairRefusedOnItsSecondPartLeavesBothParts) {
  Start();
  ASSERT_TRUE(rig_->Type(0, "XAOR/XADS"));
  ASSERT_TRUE(rig_->Keys(0, "<1R>"));
  ASSERT_TRUE(rig_->Keys(0, "<INIT><3R>"));  // back from the route list: ALIGN IRS
  struct Case {
    const char* keys;    // from PERF TAKE OFF in preflight to the page
    int32_t page;
    const char* lsk;
    int32_t line;        // the pair's line, columns 1..11
    const char* refused;
    const char* taken;
    const char* shown;   // after the entry taken
  };
  const Case cases[] = {
      {"", kTakeOff, "<5L>", 11, "1500/1000", "1500/1600", " 1500/1600 "},
      {"", kTakeOff, "<5L>", 11, "2500/2000", "2500/2600", " 2500/2600 "},
      {"<6R><6R><6R>", kDes, "<3L>", 7, ".78/341", ".78/300", " .78/300   "},
      {"<6R><6R><6R><6R><6R>", kGoAround, "<5L>", 11, "1500/1000", "1500/1600", " 1500/1600 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refused);
    if (!rig_->Scratchpad(0).empty()) ASSERT_TRUE(rig_->Keys(0, "<CLR><CLR HELD>"));  // a case before failed
    ASSERT_EQ(rig_->Scratchpad(0), "");
    Perf(PHASE_PREFLIGHT);
    ASSERT_TRUE(rig_->Keys(0, c.keys));
    ASSERT_EQ(Page(), c.page);
    const std::string before = Chars(c.line, 1, 11);
    const FPLN plan = Plan();
    ASSERT_TRUE(rig_->Type(0, c.refused));
    ASSERT_TRUE(rig_->Keys(0, c.lsk));
    EXPECT_EQ(rig_->Scratchpad(0), "ENTRY OUT OF RANGE");
    EXPECT_EQ(Chars(c.line, 1, 11), before);
    EXPECT_EQ(Plan().lThrRed, plan.lThrRed);
    EXPECT_EQ(Plan().lAcc, plan.lAcc);
    EXPECT_EQ(Plan().lGaThrRed, plan.lGaThrRed);
    EXPECT_EQ(Plan().lGaAcc, plan.lGaAcc);
    EXPECT_EQ(Plan().dDesMach, plan.dDesMach);
    EXPECT_EQ(Plan().dDesSpd, plan.dDesSpd);
    ASSERT_TRUE(rig_->Keys(0, "<CLR><CLR HELD>"));
    ASSERT_EQ(rig_->Scratchpad(0), "");
    ASSERT_TRUE(rig_->Type(0, c.taken));
    ASSERT_TRUE(rig_->Keys(0, c.lsk));
    EXPECT_EQ(rig_->Scratchpad(0), "");
    EXPECT_EQ(Chars(c.line, 1, 11), c.shown);
  }
}
