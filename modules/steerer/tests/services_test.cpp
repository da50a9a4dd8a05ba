// The services other modules call inside their own cycle, as their callers
// see them: the answer, the record words and the FCU calls in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pxtest/steerer_rig.h"

namespace {

using pxtest::SteererRig;

// Drives the services of a bound STEERER one call at a time and compares the answer, the record
// words and the text of the logged calls. SetUp starts and binds a fresh rig for the test, then
// clears the log so that the calls of the binding do not count. A test writes its inputs straight
// into the neighbours' records, calls through S() and reads the outcome back. State carries over
// from one step to the next within a test, so moving a step changes what the later ones start
// from.
class Services : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
    // unbound rig.
    ASSERT_EQ(rig.StartAndBind(), 0) << rig.Host().Events();
    rig.Log().Clear();
  }
  SteerServices& S() { return rig.Rec().Services; }
  // Returns the whole log in call order, so comparing it with a complete list also fails on an
  // extra call or a changed order. Clear the log before a step whose calls are compared.
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (const pxkit::Call& c : pxkit::CallLog::Get().Calls()) out.push_back(c.Text());
    return out;
  }
  SteererRig rig;
};

TEST_F(Services, StartPreflightLeavesOnlyPhaseOne) {
  rig.St().in.lTouchdownTime = 4000;
  // The answer equals the phase found before the call, not the new one: 1 here while lPhase moves
  // to 2, and 5 below where nothing moves.
  EXPECT_EQ(S().StartPreflight(), 1);
  EXPECT_EQ(rig.Rec().lPhase, 2);
  EXPECT_EQ(rig.St().in.lTouchdownTime, 0);
  rig.Rec().lPhase = 5;
  EXPECT_EQ(S().StartPreflight(), 5);
  EXPECT_EQ(rig.Rec().lPhase, 5);
}

TEST_F(Services, NewCrzFlPhaseByAltitudeAndPurgeAnswer) {
  rig.Rec().lPhase = 8;
  EXPECT_EQ(S().NewCrzFlPhase(), 8);
  EXPECT_EQ(rig.Log().Count("PurgeStepAlts"), 0);  // PLANNER not asked in go-around

  rig.Planner().PrimaryFPLN.lCrzFl = 350;
  // 3 differs from both phases expected below, so the planner's answer cannot be mistaken for a
  // phase.
  rig.Log().SetAnswer("PurgeStepAlts", 3);
  // FL350 is 35000 ft and the border lies 250 ft below it, included: 34750 gives phase 5, 34749
  // gives 4.
  const struct {
    double alt;
    int32_t phase;
  } cases[] = {{34749.0, 4}, {34750.0, 5}, {36000.0, 5}, {1000.0, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alt);
    // Phase 6 is neither of the expected results, so a phase left over from the previous round
    // cannot pass.
    rig.Rec().lPhase = 6;
    rig.ModelAv().dPressAlt = c.alt;
    EXPECT_EQ(S().NewCrzFlPhase(), 3);
    EXPECT_EQ(rig.Rec().lPhase, c.phase);
    EXPECT_EQ(rig.St().in.lPurgeResult, 3);
  }
}

TEST_F(Services, PhaseLeftGivesUpItsPreselections) {
  FPLN& f = rig.Planner().PrimaryFPLN;
  f.lCrzFl = 350;
  f.dCrzSelSpd = 280;
  f.dCrzSelMach = 0.8;
  rig.Planner().Fields.df[PF_PerfCrzSelSpd].lEntered = 1;
  f.dClbSelSpd = 250;
  rig.Rec().lPhase = 5;
  // 20000 ft is far below 34750 ft, so the call takes the aircraft from phase 5 to 4, which leaves
  // the cruise.
  rig.ModelAv().dPressAlt = 20000;
  S().NewCrzFlPhase();
  EXPECT_EQ(rig.Rec().lPhase, 4);
  EXPECT_EQ(f.dCrzSelSpd, 0.0);
  EXPECT_EQ(f.dCrzSelMach, 0.0);
  EXPECT_EQ(rig.Planner().Fields.df[PF_PerfCrzSelSpd].lEntered, 0);
  EXPECT_EQ(f.dClbSelSpd, 250.0);  // climb's stays: climb is entered, not left
  // Going from 4 to 7 leaves the climb, and now the 250 kt that survived the first change is
  // dropped.
  S().ActivateApprPhase();
  EXPECT_EQ(rig.Rec().lPhase, 7);
  EXPECT_EQ(f.dClbSelSpd, 0.0);
}

TEST_F(Services, SpeedMessageStates) {
  // SetSpdMsgState: 7 -> 3, 15 -> 7, 48 -> 5, 49 -> 4; 47 sets nothing.
  const struct {
    int32_t msg;
    uint8_t code;
  } cases[] = {{7, 3}, {15, 7}, {47, 6}, {48, 5}, {49, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.msg);
    rig.Rec().cSpdMsg = 0;
    S().SetSpdMsgState(c.msg);
    EXPECT_EQ(rig.Rec().cSpdMsg, c.msg == 47 ? 0 : c.code);
    // The code is written by hand because 47 sets none, yet its removal has to be tested as well.
    rig.Rec().cSpdMsg = c.code;
    // Message 7 is tried against 15 and the others against 7, so the number removed differs from
    // the one shown.
    S().ClearSpdMsgState(c.msg == 7 ? 15 : 7);  // another message's removal
    EXPECT_EQ(rig.Rec().cSpdMsg, c.code);
    S().ClearSpdMsgState(c.msg);
    EXPECT_EQ(rig.Rec().cSpdMsg, 0);
  }
  rig.Rec().cSpdMsg = 5;
  S().ClearSpdMsgState(47);  // 47 stands for 6 only
  EXPECT_EQ(rig.Rec().cSpdMsg, 5);
}

TEST_F(Services, FcuCallsOfTheLateralAndSpeedServices) {
  SFcu& fcu = rig.Fcu();
  fcu.dSelHdg = 123;
  fcu.dSelTrk = 234;
  rig.Rec().lLatManaged = 2;
  rig.Rec().cLatMode = 5;
  rig.Rec().lTurnDir = 2;
  // Coming from managed navigation, the call resets the window mode as well as the dashes. Both
  // the heading and the track are remembered, whichever of the two is flown.
  S().SelectHdgTrk();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"FcuSetWindowMode(1, 0)", "FcuSetHdgDashes(1)"}));
  EXPECT_EQ(rig.Rec().cLatMode, 3);
  EXPECT_EQ(rig.Rec().cLatBox, 1);
  EXPECT_EQ(rig.Rec().lLatManaged, 0);
  EXPECT_EQ(rig.Rec().lTurnDir, 0);
  EXPECT_EQ(rig.St().in.dPrevSelHdg, 123.0);
  EXPECT_EQ(rig.St().in.dPrevSelTrk, 234.0);
  // Already selected: nothing.
  rig.Log().Clear();
  S().SelectHdgTrk();
  EXPECT_TRUE(Calls().empty());
  // Track when the FCU selects track.
  rig.Rec().cLatMode = 5;
  // The mode goes back to 5 first, since from mode 3 the call above did nothing.
  fcu.lHdgTrkSel = 1;
  S().SelectHdgTrk();
  EXPECT_EQ(rig.Rec().cLatMode, 4);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"FcuSetHdgDashes(1)"}));  // lLatManaged was 0

  rig.Log().Clear();
  rig.Planner().Fields.Pages.lIrsAligned = 1;
  S().ArmNavIfPosValid();
  // Shared by ArmNavIfPosValid with the position valid and by ArmNav, which must make the same
  // calls in the same order.
  const std::vector<std::string> arm = {"FcuSetSpdDot(1)", "FcuSetWindowMode(1, 1)",
                                        "FcuSetSpdDot(3)"};
  EXPECT_EQ(Calls(), arm);
  EXPECT_EQ(rig.Rec().lLatManaged, 2);
  EXPECT_EQ(rig.Rec().lVertManaged, 1);
  rig.Log().Clear();
  rig.Planner().Fields.Pages.lIrsAligned = 0;
  // Without alignment the service does more than refuse: it takes back the managed words set just
  // before, 2 and 1, and resets windows 1 and 2.
  S().ArmNavIfPosValid();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"FcuSetHdgDashes(1)", "FcuSetWindowMode(1, 0)",
                                               "FcuSetWindowMode(2, 0)"}));
  EXPECT_EQ(rig.Rec().lLatManaged, 0);
  EXPECT_EQ(rig.Rec().lVertManaged, 0);
  rig.Log().Clear();
  // lIrsAligned is still 0 here, and ArmNav arms all the same.
  S().ArmNav();
  EXPECT_EQ(Calls(), arm);
  EXPECT_EQ(rig.Rec().lLatManaged, 2);

  rig.Log().Clear();
  S().SetManagedSpeed();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"FcuSetWindowMode(0, 1)", "FcuSetSpdDot(0)"}));
  EXPECT_EQ(rig.Rec().lSpdMode, 2);
  rig.Log().Clear();
  // The selected speed sends no window mode, unlike the managed one, and leaves lSpdMode at 1, not
  // 0.
  S().SetSelectedSpeed();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"FcuSetSpdDot(0)"}));
  EXPECT_EQ(rig.Rec().lSpdMode, 1);
}

TEST_F(Services, QueriesOfEnginesAirAndModes) {
  SManettes& m = rig.Manettes();
  SModelAv& av = rig.ModelAv();
  SSteerer& r = rig.Rec();
  // EnginesOffQuery: no engine, or airborne (lAcState above 5).
  EXPECT_EQ(S().EnginesOffQuery(), 1);
  // One running engine is enough, and it need not be the first.
  m.lEngineRunning[1] = 1;
  EXPECT_EQ(S().EnginesOffQuery(), 0);
  av.lAcState = 5;
  EXPECT_EQ(S().EnginesOffQuery(), 0);
  av.lAcState = 6;
  EXPECT_EQ(S().EnginesOffQuery(), 1);

  // AirborneQuery, NotLandModeQuery (both slots).
  av.dRadioAlt = 10;
  EXPECT_EQ(S().AirborneQuery(), 1);
  r.cVertMode = 20;
  EXPECT_EQ(S().AirborneQuery(), 0);
  EXPECT_EQ(S().NotLandModeQuery(), 0);
  EXPECT_EQ(S().NotLandModeQuery2(), 0);
  r.cVertMode = 19;
  EXPECT_EQ(S().NotLandModeQuery(), 1);
  av.dRadioAlt = 0;
  // Mode 19 is still set, so the height of 0 alone gives this answer.
  EXPECT_EQ(S().AirborneQuery(), 0);

  // AfterLiftOffQuery: before take-off 0, on the ground in take-off 0, after 1.
  const struct {
    int32_t phase;
    double ra;
    int32_t want;
  } lift[] = {{2, 100, 0}, {3, 0, 0}, {3, 5, 1}, {4, 0, 1}};
  // Engine 1 still runs, which these cases need, as the answer is 1 without an engine. Phase 2
  // gives 0 even at 100 ft and phase 4 gives 1 even at 0 ft; the height decides in phase 3.
  for (const auto& c : lift) {
    r.lPhase = c.phase;
    av.dRadioAlt = c.ra;
    EXPECT_EQ(S().AfterLiftOffQuery(), c.want) << c.phase << " " << c.ra;
  }
  m.lEngineRunning[1] = 0;
  r.lPhase = 2;
  EXPECT_EQ(S().AfterLiftOffQuery(), 1);  // no engine runs

  // EnginesOffInPreflight and EnginesCheckInPreflight.
  EXPECT_EQ(S().EnginesOffInPreflight(), 1);
  EXPECT_EQ(S().EnginesCheckInPreflight(1), 1);
  EXPECT_EQ(S().EnginesCheckInPreflight(0), 1);
  m.lEngineRunning[0] = 1;
  EXPECT_EQ(S().EnginesOffInPreflight(), 0);
  EXPECT_EQ(S().EnginesCheckInPreflight(1), 0);
  EXPECT_EQ(S().EnginesCheckInPreflight(0), 0);
  // With an engine running in preflight, a non-zero lSpdMode turns the answer for argument 0 from
  // 0 to 1.
  r.lSpdMode = 1;
  EXPECT_EQ(S().EnginesCheckInPreflight(0), 1);
  // Outside preflight both queries answer 1 although an engine runs.
  r.lPhase = 4;
  EXPECT_EQ(S().EnginesOffInPreflight(), 1);
  EXPECT_EQ(S().EnginesCheckInPreflight(1), 1);
}

TEST_F(Services, ApproachQueries) {
  SSteerer& r = rig.Rec();
  SFcu& fcu = rig.Fcu();
  FPLN& f = rig.Planner().PrimaryFPLN;
  f.lTypeAppr[0] = 2;
  rig.RadioNav().lIlsTuned = 1;
  fcu.lPbState[FCU_PB_APPR] = 1;
  // With type 2, a tuned ILS and the push-button lit, load 1 suffices; at load 2 the answer is 0
  // until cApprCap is 3.
  rig.Host().Record().lFmgsLoad = 1;
  EXPECT_EQ(S().ApprModeAvailable(), 1);
  rig.Host().Record().lFmgsLoad = 2;
  EXPECT_EQ(S().ApprModeAvailable(), 0);
  r.cApprCap = 3;
  EXPECT_EQ(S().ApprModeAvailable(), 1);
  fcu.lPbState[FCU_PB_APPR] = 0;
  EXPECT_EQ(S().ApprModeAvailable(), 0);
  r.lPhase = 8;  // go-around does without the push-button
  EXPECT_EQ(S().ApprModeAvailable(), 1);
  // Phase 8 stays set, which shows that the go-around still needs approach type 2 and a tuned ILS.
  f.lTypeAppr[0] = 3;
  EXPECT_EQ(S().ApprModeAvailable(), 0);
  f.lTypeAppr[0] = 2;
  rig.RadioNav().lIlsTuned = 0;
  EXPECT_EQ(S().ApprModeAvailable(), 0);

  // ApprGuidanceQuery.
  const struct {
    int32_t phase;
    uint8_t vert, lat;
    int32_t want;
  } cases[] = {{2, 0, 0, 1},  {7, 20, 0, 1}, {7, 0, 7, 1},  {8, 0, 8, 1},
               {8, 0, 11, 1}, {7, 0, 5, 0},  {5, 20, 8, 0}, {1, 0, 0, 0}};
  // In phase 7 vertical mode 20 or lateral mode 7 is enough by itself, while lateral 5 is not.
  // Phase 5 answers 0 even with 20 and 8 set, and phase 2 answers 1 with both at 0.
  for (const auto& c : cases) {
    r.lPhase = c.phase;
    r.cVertMode = c.vert;
    r.cLatMode = c.lat;
    // A uint8_t would print as a character, hence the casts to int.
    EXPECT_EQ(S().ApprGuidanceQuery(), c.want) << c.phase << " " << int(c.vert) << " " << int(c.lat);
  }
}

TEST_F(Services, NoteActiveLegTakesTheFromTurn) {
  FPLN& f = rig.Planner().PrimaryFPLN;
  ASSERT_GT(f.lNbL, 0);  // the plan's end markers
  f.L[0]->lTurnDir = 1;
  S().NoteActiveLeg();
  EXPECT_EQ(rig.Rec().lTurnDir, 1);
  // A second value shows that the turn is taken again at the next call, over one already noted.
  f.L[0]->lTurnDir = 2;
  S().NoteActiveLeg();
  EXPECT_EQ(rig.Rec().lTurnDir, 2);
}

}  // namespace

namespace {

// The FCU fake changes its record as the FCU does, so that STEERER's later
// tests of its push-buttons and speed window see their own calls.
TEST_F(Services, FcuFakeSettersChangeItsRecord) {
  SFcu& fcu = rig.Fcu();
  fcu.FcuSetLamp(FCU_PB_ATHR, 1);
  fcu.FcuSetSpdMach(1);
  fcu.FcuSetWindowValue(0, 250.0);
  // Here 0 addresses the speed and 1 the Mach, which is not the numbering of FcuSetWindowMode,
  // where 1 goes with the lateral services.
  fcu.FcuSetWindowValue(1, 0.78);
  EXPECT_EQ(fcu.lPbState[FCU_PB_ATHR], 1);
  EXPECT_EQ(fcu.lSpdManaged, 1);
  EXPECT_EQ(fcu.dSelSpd, 250.0);
  EXPECT_EQ(fcu.dSelMach, 0.78);
  fcu.FcuSetLamp(FCU_PB_COUNT, 1);  // no such push-button: logged only
  EXPECT_EQ(Calls(), (std::vector<std::string>{"FcuSetLamp(3, 1)", "FcuSetSpdMach(1)",
                                               "FcuSetWindowValue(0, 250)",
                                               "FcuSetWindowValue(1, 0.78)",
                                               "FcuSetLamp(10, 1)"}));
}

}  // namespace
