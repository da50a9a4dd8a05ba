// SEC INDEX and the SEC F-PLN pages on the page rig: both MCDUs over PLANNER
// in process and DATABASE.so on the sample navigation database. Plans are
// laid out by hand (PLANNER's prediction run replaced by one that does
// nothing); copy, delete and activation run PLANNER's own services. Lines
// are read in the page notation ({hh} a glyph, "·" an empty cell).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "mcdurig/page_rig.h"
#include "planner/fake_modules.h"
#include "planner/plan_build.h"

namespace {

namespace pt = planner_traits;

constexpr int32_t kSecFplnB = 87;
constexpr int32_t kPerfDes = 11, kSecPerfClb = 93, kSecPerfCrz = 94, kSecPerfGoAround = 97;
constexpr int32_t kFplnA = 64, kSecIndex = 78, kSecInitA = 79, kSecFplnA = 86, kSecLatRev = 89, kSecVertRev = 90,
                  kSecPerfTakeOff = 92, kSecPerfAppr = 96, kStepAlts = 109;

std::vector<int32_t> g_preds;
void RecordPreds(int32_t f) { g_preds.push_back(f); }
std::vector<int32_t> g_clears;
int32_t RecordClear(int32_t i, int32_t ab) {
  g_clears = {i, ab};
  return 9;  // cleared
}

class SecPages : public ::testing::Test {
 protected:
  void Start(int32_t load = 2) {
    pxtest::McduPageRig::Options o;
    o.lFmgsLoad = load;
    rig_.reset();
    rig_ = std::make_unique<pxtest::McduPageRig>(navdb::SampleNavDb(), o);
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    for (int32_t side : {0, 1}) ASSERT_TRUE(rig_->Keys(side, "<CLR>"));  // "A/C POSITION INVALID"
    St().lPhase = PHASE_PREFLIGHT;
    St().lTrueRef = 0;
    rig_->FakePredictions({});
    Clear(Pri());
    Clear(Sec());
    g_preds.clear();
    rig_->Planner().Services.ForceNouvellesPreds = RecordPreds;
  }
  static void Clear(FPLN& p) {
    while (p.lNbL > 0) DelEleFpln(&p.lNbL, p.L, p.lNbL - 1);
    p.lPredValid = 0;
    p.dTakeOffTime = p.dRtaTime = -1.0;
    p.szAltn[0] = '\0';
  }
  // An element of any type: a waypoint the list takes, then its type.
  static EleFpln* Add(FPLN& p, int32_t type, const char* ident) {
    EleFpln* e = pxtest::Add(p, pt::kWaypoint, ident, 2700.0 + p.lNbL * 10.0, 300.0);
    e->lType = type;
    e->lTypeRte = type == pt::kOrigin ? 0 : 2;
    e->lId = 100 + p.lNbL;
    e->dTimeCstr = -1.0;
    e->lWindDir = -1;
    return e;
  }
  // XAOR, W01..Wn, XADS.
  static void Route(FPLN& p, int32_t n) {
    Add(p, pt::kOrigin, "XAOR");
    char id[16];
    for (int32_t k = 1; k <= n; ++k) {
      std::snprintf(id, sizeof id, "W%02d", k);
      Add(p, pt::kWaypoint, id);
    }
    Add(p, pt::kDest, "XADS");
    std::strcpy(p.szTo, "XADS");
  }
  void Show(int32_t page, int32_t side = 0) {
    ASSERT_EQ(rig_->Mcdu(side).MajCurPage(page), 0);
    rig_->Idle(1);
  }
  FPLN& Pri() { return rig_->Planner().PrimaryFPLN; }
  FPLN& Sec() { return rig_->Planner().SecondaryFPLN; }
  static SSteerer& St() { return pxtest::FakeSteerer::Rec(); }
  static SFcu& Fcu() { return pxtest::FakeFcu::Rec(); }
  void Linked(int32_t lLinked) {
    rig_->Planner().lSecLinked = lLinked;
    rig_->Planner().Fields.Pages.lSecFromActive = 1;
  }
  int32_t Page(int32_t side = 0) { return rig_->Mcdu(side).lCurPage; }
  // Columns from..to (1-based) of a line: "{hh}" glyphs and "·" are one cell.
  std::string Cols(int32_t line, int32_t from, int32_t to, int32_t side = 0) {
    return rig_->Cols(side, line, from, to);
  }
  std::string Pad(int32_t side = 0) {
    std::string t = rig_->Scratchpad(side).substr(0, 22);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }
  bool Has(const FPLN& p, const char* ident) {
    for (int32_t i = 0; i < p.lNbL; ++i)
      if (p.L[i] && std::strcmp(p.L[i]->szIdent, ident) == 0) return true;
    return false;
  }

  std::unique_ptr<pxtest::McduPageRig> rig_;
};

// ---- SEC INDEX ----

TEST_F(SecPages, WithoutASecondaryPlanDeleteActivateAndPerfAreHiddenAndRefused) {
  Start();
  Show(kSecIndex);
  EXPECT_EQ(Cols(3, 1, 12), "{12}COPY\xC2\xB7" "ACTIVE");
  EXPECT_EQ(Cols(3, 19, 23), "INIT>");
  EXPECT_EQ(Cols(5, 19, 23), "     ");
  EXPECT_EQ(Cols(7, 1, 11), std::string(11, ' '));
  EXPECT_EQ(Cols(9, 1, 13), std::string(13, ' '));
  for (const char* key : {"<3L>", "<4L>", "<2R>"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(rig_->Keys(0, key));
    EXPECT_EQ(Pad(), "NOT ALLOWED");
    EXPECT_EQ(Page(), kSecIndex);
    ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  }
  // A plan left by a deletion at the present position is no plan either.
  Add(Sec(), pt::kWaypoint, "PPOS");
  Show(kSecIndex);
  EXPECT_EQ(Cols(7, 1, 11), std::string(11, ' '));
}

TEST_F(SecPages, CopyActiveShowsTheCopyInWhiteAndSendsTheOtherSecInitToSecIndex) {
  Start();
  Route(Pri(), 3);
  Show(kSecInitA, 1);
  Show(kSecIndex);
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  EXPECT_EQ(Page(), kSecFplnA);
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 1);
  ASSERT_EQ(Sec().lNbL, Pri().lNbL);
  EXPECT_EQ(Cols(5, 1, 3), "W01");
  // Every row white, where the active plan's rows are green.
  for (int32_t line = 3; line <= 11; ++line) {
    SCOPED_TRACE(line);
    for (char a : rig_->Attr(0, line)) EXPECT_TRUE(a == 'B' || a == 'b' || a == ' ') << a;
  }
  EXPECT_EQ(Page(1), kSecIndex);
  // A copy of the active plan has no INIT A of its own; it can be deleted.
  Show(kSecIndex);
  EXPECT_EQ(Cols(3, 19, 23), "     ");
  EXPECT_EQ(Cols(7, 1, 11), "{12}DELETE SEC");
  EXPECT_EQ(Cols(5, 19, 23), "PERF>");
  ASSERT_TRUE(rig_->Keys(0, "<1R>"));
  EXPECT_EQ(Pad(), "NOT ALLOWED");
}

// The copy's DEST line names the active plan's destination as F-PLN A does.
TEST_F(SecPages, CopyActiveShowsTheDestinationOnTheDestLine) {
  Start();
  Route(Pri(), 3);
  std::strcpy(Pri().szDestText, "XADS");  // as the TO entry writes it
  Show(kFplnA);
  const std::string dest = rig_->Text(0, 13);
  Show(kSecIndex);
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  ASSERT_EQ(Page(), kSecFplnA);
  EXPECT_EQ(rig_->Text(0, 13), "XADS   \xC2\xB7----\xC2\xB7\xC2\xB7   0\xC2\xB7---.-");  // no predictions yet
  EXPECT_EQ(rig_->Text(0, 13), dest);
}

TEST_F(SecPages, DeleteSecHidesItsPromptsAndTellsTheOtherMcdu) {
  Start();
  Route(Pri(), 2);
  Show(kSecIndex);
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  Show(kSecInitA, 1);
  Show(kSecIndex);
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  EXPECT_EQ(Page(), kSecIndex);
  EXPECT_EQ(Cols(7, 1, 11), std::string(11, ' '));
  EXPECT_EQ(Cols(9, 1, 13), std::string(13, ' '));
  EXPECT_EQ(Page(1), kSecIndex);
  EXPECT_EQ(Pri().lNbL, 4);
}

TEST_F(SecPages, SecFplnTimesShowUnderUtcInFlightOnlyForACopy) {
  struct Case {
    const char* szName;
    int32_t lPhase, lFromActive;
    const char* szTitle;
  } cases[] = {
      {"copy before take-off", PHASE_PREFLIGHT, 1, "TIME"},
      {"copy in climb", PHASE_CLIMB, 1, " UTC"},
      {"own plan in climb", PHASE_CLIMB, 0, "TIME"},
  };
  Start();
  Route(Sec(), 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    St().lPhase = c.lPhase;
    rig_->Planner().Fields.Pages.lSecFromActive = c.lFromActive;
    rig_->Planner().lSecLinked = 0;
    Show(kSecFplnA);
    EXPECT_EQ(Cols(2, 9, 12), c.szTitle);
  }
}

TEST_F(SecPages, ActivationWaitsForTheOtherMcdusTemporaryPlan) {
  Start();
  Route(Pri(), 2);
  Route(Sec(), 4);
  Show(kStepAlts, 1);
  rig_->Mcdu(1).lCurFpln = 2;
  Show(kSecIndex);
  ASSERT_TRUE(rig_->Keys(0, "<4L>"));
  EXPECT_EQ(Pad(), "TMPY F-PLN EXISTS");
  EXPECT_EQ(Page(), kSecIndex);
  EXPECT_EQ(Pri().lNbL, 4);
  EXPECT_EQ(Sec().lNbL, 6);
  EXPECT_EQ(Page(1), kStepAlts);

  // Once it is closed the plan is activated and the other MCDU told.
  rig_->Mcdu(1).lCurFpln = 0;
  ASSERT_TRUE(rig_->Keys(0, "<CLR><4L>"));
  EXPECT_EQ(Page(), kFplnA);
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 0);
  EXPECT_TRUE(Has(Pri(), "W04"));
  EXPECT_EQ(Page(1), kFplnA);  // STEP ALTS goes back to the plan on -12
}

TEST_F(SecPages, PerfPromptInApproachOpensSecPerfApprOnlyForALinkedPlan) {
  Start();
  Route(Sec(), 2);
  St().lPhase = PHASE_APPROACH;
  for (int32_t linked : {1, 0}) {
    SCOPED_TRACE(linked);
    rig_->Planner().lSecLinked = linked;
    Show(kSecIndex);
    ASSERT_TRUE(rig_->Keys(0, "<2R>"));
    EXPECT_EQ(Page(), linked ? kSecPerfAppr : kSecPerfTakeOff);
  }
}

TEST_F(SecPages, InFlightActivateSecShowsOnlyInNavOrHeadingModes) {
  struct Case {
    int32_t lLatMode;
    bool bShown;
  } cases[] = {{0, false}, {3, true}, {4, true}, {11, true}, {5, false}};
  Start();
  Route(Pri(), 2);
  Add(Sec(), pt::kOrigin, "XBOR");  // a plan of its own: its first leg is not the active plan's
  Add(Sec(), pt::kWaypoint, "Q01");
  St().lPhase = PHASE_CRUISE;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lLatMode);
    St().cLatMode = c.lLatMode;
    Show(kSecIndex);
    EXPECT_EQ(Cols(9, 1, 13), c.bShown ? "*ACTIVATE SEC" : std::string(13, ' '));
  }
}

// ---- SEC F-PLN ----

TEST_F(SecPages, LeftKeysOpenSecLatRevAndRightKeysSecVertRevOnAHoldToo) {
  Start();
  Add(Sec(), pt::kOrigin, "XAOR");
  Add(Sec(), pt::kWaypoint, "W01");
  Add(Sec(), pt::kHold, "HOLD L");
  Add(Sec(), pt::kDest, "XADS");
  Show(kSecFplnA);
  ASSERT_TRUE(rig_->Keys(0, "<2L>"));
  EXPECT_EQ(Page(), kSecLatRev);
  EXPECT_EQ(rig_->Planner().lRevWpt, 1);
  Show(kSecFplnA);
  ASSERT_TRUE(rig_->Keys(0, "<3R>"));
  EXPECT_EQ(Page(), kSecVertRev);
  EXPECT_EQ(rig_->Planner().lRevWpt, 2);
  Show(kSecFplnA);
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  EXPECT_EQ(Page(), kSecLatRev);
  EXPECT_EQ(rig_->Planner().lRevWpt, 3);
}

TEST_F(SecPages, AnOverflyMarkGoesOnAnyElementButAPseudoWaypointWithoutNewPredictions) {
  Start();
  for (int32_t type = 0; type <= pt::kTooSteep; ++type) {
    SCOPED_TRACE(type);
    Clear(Sec());
    Add(Sec(), pt::kOrigin, "XAOR");
    Add(Sec(), type, "E1");
    Add(Sec(), pt::kWaypoint, "W02");
    Show(kSecFplnA);
    ASSERT_TRUE(rig_->Keys(0, "<OVFY><2L>"));
    const bool accepted = type != pt::kPseudo && type <= pt::kDisco;
    EXPECT_EQ(Sec().L[1]->lFlyOver, accepted ? 1 : 0);
    EXPECT_EQ(Pad(), accepted ? "" : "NOT ALLOWED");
    ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  }
  // The FROM as well, where the active plan refuses it.
  Show(kSecFplnA);
  ASSERT_TRUE(rig_->Keys(0, "<OVFY><1L>"));
  EXPECT_EQ(Sec().L[0]->lFlyOver, 1);
  EXPECT_TRUE(g_preds.empty());
}

TEST_F(SecPages, AWaypointEntryWhilePageUpdateIsInProcessStillInsertsIt) {
  Start();
  Route(Sec(), 3);
  SPlanner& pl = rig_->Planner();
  pl.Fields.Pages.lSecFromActive = 0;
  pl.Fields.Pages.Plan[1].lFuelPlanState = 3;
  pl.Fields.df[PF_SecInitACrzFl].lState = FIELD_VALUE;
  Show(kSecFplnA);
  ASSERT_TRUE(rig_->Keys(0, "<2L>"));
  EXPECT_EQ(Pad(), "PAGE UPDATE IN PROCESS");
  EXPECT_EQ(Page(), kSecFplnA);
  ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  ASSERT_TRUE(rig_->Type(0, "XWB01"));
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  EXPECT_EQ(Pad(), "PAGE UPDATE IN PROCESS");
  // inserted where the key was pressed: before W02 (a discontinuity after it)
  ASSERT_GE(Sec().lNbL, 6);
  EXPECT_STREQ(Sec().L[2]->szIdent, "XWB01");
  EXPECT_FALSE(Has(Pri(), "XWB01"));
}

TEST_F(SecPages, RightEntryChecksOfTheSecondaryPlan) {
  // An entry on a right key reaches PLANNER's constraint fields only on the
  // elements the secondary plan's check lets through: its text leaves the
  // scratchpad then; a refusal shows its message and keeps the text.
  struct Case {
    const char* szName;
    int32_t lType, lPhase;
    const char* szMessage;
  } cases[] = {
      {"abeam point", pt::kAbeam, PHASE_PREFLIGHT, "NOT ALLOWED"},
      {"origin before take-off", pt::kOrigin, PHASE_PREFLIGHT, "NOT ALLOWED"},
      {"origin in climb", pt::kOrigin, PHASE_CLIMB, ""},
      {"waypoint", pt::kWaypoint, PHASE_PREFLIGHT, ""},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szName);
    Clear(Sec());
    Add(Sec(), pt::kOrigin, "XAOR");
    Add(Sec(), c.lType, "E1");
    Add(Sec(), pt::kWaypoint, "W02");
    St().lPhase = c.lPhase;
    Show(kSecFplnA);
    ASSERT_TRUE(rig_->Type(0, "250"));
    ASSERT_TRUE(rig_->Keys(0, "<2R>"));
    EXPECT_EQ(Pad(), c.szMessage);
    ASSERT_TRUE(rig_->Keys(0, "<CLR><CLR HELD>"));
  }
}

TEST_F(SecPages, FromLoadFourTheSecInitATitleShowsBothSlewArrows) {
  for (int32_t load : {2, 4}) {
    SCOPED_TRACE(load);
    Start(load);
    Show(kSecInitA);
    EXPECT_EQ(Cols(1, 2, 4), "SEC");
    EXPECT_EQ(Cols(1, 23, 24), load >= 4 ? "{12}{13}" : "{13}\xC2\xB7");
  }
}

TEST_F(SecPages, SecFplnBShowsTheDestinationPredictionsWithoutADestinationText) {
  Start();
  Route(Sec(), 2);
  Sec().szTo[0] = '\0';
  Sec().lPredValid = 1;
  const SPlanner& pl = rig_->Planner();
  Show(kSecFplnA);
  EXPECT_EQ(pl.Fields.df[PF_SecFplnDestUtc].lState, FIELD_DASHES_SMALL);
  Show(kSecFplnB);
  EXPECT_EQ(pl.Fields.df[PF_SecFplnDestUtc].lState, FIELD_VALUE);
  EXPECT_EQ(pl.Fields.df[PF_SecFplnDestEfob].lState, FIELD_VALUE);
  EXPECT_EQ(pl.Fields.df[PF_SecFplnDestIdent].lState, FIELD_DASHES_SMALL);
}

TEST_F(SecPages, AConstraintClearNamesTheSecLayoutShownAndNoIntercept) {
  Start();
  Add(Sec(), pt::kOrigin, "XAOR");
  Add(Sec(), pt::kIntercept, "INTCPT");
  Add(Sec(), pt::kWaypoint, "W02");
  Add(Sec(), pt::kDest, "XADS");
  rig_->Planner().Services.ClrFplnCstr = RecordClear;
  Show(kSecFplnA);
  ASSERT_TRUE(rig_->Keys(0, "<CLR><2R>"));
  // the intercept is the element under 2R: the secondary plan's rows skip none
  EXPECT_EQ(g_clears, (std::vector<int32_t>{1, 1}));
  ASSERT_TRUE(rig_->Keys(0, "<K12>"));  // SEC F-PLN B
  EXPECT_EQ(Page(), kSecFplnB);
  ASSERT_TRUE(rig_->Keys(0, "<CLR><3R>"));
  EXPECT_EQ(g_clears, (std::vector<int32_t>{2, 0}));
  EXPECT_EQ(Pri().lNbL, 0);
}

// ---- SEC PERF ----

TEST_F(SecPages, SecPerfClbInClimbShowsItsPreselectionUnlinkedAndTheFcuSelectionLinked) {
  Start();
  Route(Sec(), 2);
  St().lPhase = PHASE_CLIMB;
  St().lSpdMode = 0;  // the FCU's selected speed flown
  Fcu().lSpdManaged = 0;
  Fcu().dSelSpd = 300.0;
  Sec().dClbSelSpd = 280.0;
  rig_->Planner().Fields.df[PF_SecPerfClbSelSpd].lEntered = 1;

  Linked(0);
  Show(kSecPerfClb);
  EXPECT_EQ(Cols(3, 1, 8), "SELECTED");
  EXPECT_EQ(Cols(8, 2, 7), "PRESEL");
  EXPECT_EQ(Cols(9, 2, 4), "280");
  EXPECT_EQ(Cols(12, 2, 5), "PREV");
  EXPECT_EQ(Cols(13, 1, 6), "<PHASE");

  Linked(1);
  Show(kSecPerfClb);
  EXPECT_EQ(Cols(3, 1, 8), "SELECTED");
  EXPECT_EQ(Cols(9, 2, 4), "300");
  EXPECT_DOUBLE_EQ(Sec().dClbSelSpd, 300.0);  // the FCU's selection becomes the plan's
  EXPECT_EQ(Cols(12, 2, 5), "    ");
  EXPECT_EQ(Cols(13, 1, 6), "      ");
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  EXPECT_EQ(Pad(), "NOT ALLOWED");
}

TEST_F(SecPages, SecPerfClb3LIsAcceptedOnAnUnlinkedPlanWithoutAPreselection) {
  Start();
  Route(Sec(), 2);
  St().lPhase = PHASE_CLIMB;
  St().lSpdMode = 1;
  for (int32_t linked : {0, 1}) {
    SCOPED_TRACE(linked);
    Linked(linked);
    Show(kSecPerfClb);
    ASSERT_TRUE(rig_->Keys(0, "<3L>"));
    EXPECT_EQ(Pad(), linked ? "NOT ALLOWED" : "");
    EXPECT_EQ(Cols(3, 1, 7), "MANAGED");
    ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  }
}

TEST_F(SecPages, SecPerfCrz3LNamesTheManagedSpeedEcon) {
  Start();
  Route(Sec(), 2);
  St().lPhase = PHASE_CLIMB;
  Linked(0);
  Show(kSecPerfCrz);
  EXPECT_EQ(Cols(3, 1, 7), "MANAGED");
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  EXPECT_EQ(Pad(), "");
  EXPECT_EQ(Cols(3, 1, 8), "ECON    ");
}

TEST_F(SecPages, SecPerfCrzEnteredInALinkedDescentShowsTheActivePlansPerfDes) {
  Start();
  Route(Pri(), 2);
  Route(Sec(), 2);
  St().lPhase = PHASE_DESCENT;
  Linked(1);
  Show(kSecPerfCrz);
  EXPECT_EQ(Page(), kPerfDes);
  Linked(0);
  Show(kSecPerfCrz);
  EXPECT_EQ(Page(), kSecPerfCrz);
}

TEST_F(SecPages, NextPhaseOnSecPerfGoAroundInALinkedGoAroundShowsSecPerfClb) {
  Start();
  Route(Sec(), 2);
  St().lPhase = PHASE_GO_AROUND;
  Linked(0);
  Show(kSecPerfGoAround);
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(Pad(), "NOT ALLOWED");
  ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  Linked(1);
  Show(kSecPerfGoAround);
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(Page(), kSecPerfClb);
}

}  // namespace
