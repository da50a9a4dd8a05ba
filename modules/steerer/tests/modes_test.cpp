// Who flies the aircraft and what the FMA shows outside the vertical and
// lateral columns: the A-THR law and thrust column, AP / FD / A-THR from the
// FCU and the levers, approach capability and the minimum.
#include <cstring>

#include "flight_fixture.h"

namespace {

using steertest::Flight;

class Modes : public Flight {
 protected:
  void Levers(int32_t l1, int32_t l2) {
    rig.Manettes().lLeverPos[0] = l1;
    rig.Manettes().lLeverPos[1] = l2;
  }
  void Airborne(double ra) {
    rig.ModelAv().lAcState = MODELAV_STATE_AIRBORNE;
    rig.ModelAv().dRadioAlt = ra;
    rig.ModelAv().dAltitude = ra;
  }
  void Engines() {
    rig.Manettes().lEngineRunning[0] = 1;
    rig.Manettes().lEngineRunning[1] = 1;
  }
  // In the climb at 8000 ft, 250 kt, above the autopilot's lowest speed,
  // AP1 pushed.
  void ClimbingAp1Pushed() {
    R().lPhase = PHASE_CLIMB;
    R().lApEngagedOnce = 1;
    Airborne(8000);
    rig.ModelAv().dCas = 250.0;
    rig.ModelAv().dVminAp = 169.0;
    Fcu().lPbState[FCU_PB_AP1] = 1;
  }
  SFcu& Fcu() { return rig.Fcu(); }
};

TEST_F(Modes, BothAutopilotsInCruiseDropTheSecondInThatCycle) {
  R().lPhase = PHASE_CRUISE;
  Airborne(30000);
  Fcu().lPbState[FCU_PB_AP1] = 1;
  Fcu().lPbState[FCU_PB_FD1] = 1;
  R().cApEngaged = 2;
  R().lApEngagedOnce = 1;
  rig.Cycle();
  rig.Log().Clear();
  Fcu().lPbState[FCU_PB_AP2] = 1;
  rig.Cycle();
  EXPECT_EQ(R().cApEngaged, 1);
  rig.Log().Clear();
  rig.Cycle();
  EXPECT_EQ(R().cApEngaged, 2);
  EXPECT_EQ(Calls("FcuSetLamp(2, 0)"), 1);
  EXPECT_EQ(Fcu().lPbState[FCU_PB_AP2], 0);
  // With an approach mode the two stay: tracking a valid localizer.
  rig.Planner().Fields.Pages.lIrsAligned = 1;
  rig.RadioNav().lLocValid = 3;
  Fcu().lPbState[FCU_PB_LOC] = 1;
  R().lLatManaged = 2;
  R().cLatMode = 8;
  Fcu().lPbState[FCU_PB_AP2] = 1;
  rig.Cycle(3);
  EXPECT_EQ(R().cApEngaged, 1);
}

TEST_F(Modes, AthrDisconnectsWithTheLeversToIdleOrTheFcuButton) {
  Engines();
  Airborne(10000);
  R().lPhase = PHASE_CLIMB;
  Levers(LEVER_CLB, LEVER_CLB);
  Fcu().lPbState[FCU_PB_ATHR] = 1;
  rig.Cycle();
  EXPECT_EQ(R().cAthrState, 2);  // in the climb range: active in that cycle
  Levers(LEVER_IDLE, LEVER_IDLE);
  rig.Cycle();
  EXPECT_EQ(R().cAthrState, 0);
  EXPECT_EQ(Fcu().lPbState[FCU_PB_ATHR], 0);
  EXPECT_EQ(Played("messp1.wav"), 1);
  EXPECT_NE(R().cFmaMsg, 4);

  Levers(LEVER_CLB, LEVER_CLB);
  Fcu().lPbState[FCU_PB_ATHR] = 1;
  rig.Cycle();
  ASSERT_EQ(R().cAthrState, 2);
  Fcu().lPbState[FCU_PB_ATHR] = 0;
  Fcu().lLastEvent = FCU_EVT_ATHR_DISC;
  rig.Cycle();
  EXPECT_EQ(R().cAthrState, 0);
  EXPECT_EQ(Played("messp1.wav"), 2);
  EXPECT_EQ(R().cFmaMsg, 4);
  Fcu().lLastEvent = 0;
  Fcu().lPbState[FCU_PB_ATHR] = 1;  // pressed again: the message goes
  Levers(LEVER_FLX_MCT, LEVER_FLX_MCT);
  rig.Cycle();
  EXPECT_EQ(R().cFmaMsg, 0);
  EXPECT_EQ(R().cAthrState, 1);  // armed outside the climb range
}

TEST_F(Modes, AthrDropsToOffAndTakesTheStatesOtherTransitionInOneCycle) {
  Engines();
  Airborne(10000);
  R().lPhase = PHASE_CLIMB;
  struct Case {
    const char* what;
    uint8_t from;
    int32_t lever;
    uint8_t fmaMsg;
    uint8_t want, wantFmaMsg;
    int tones;
  };
  const Case cases[] = {
      {"active, disconnect pressed with the levers in TOGA: off, then armed", 2, LEVER_TOGA, 0, 1, 0, 1},
      {"active, disconnect pressed in the climb detent: off", 2, LEVER_CLB, 0, 0, 0, 1},
      {"armed, disconnect pressed: off, and the LVR message cleared", 1, LEVER_CLB, 4, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Levers(c.lever, c.lever);
    rig.Manettes().lAthrOffPb[0] = 0;
    Fcu().lPbState[FCU_PB_ATHR] = 1;
    R().cAthrState = c.from;
    In().lPrevLever[0] = In().lPrevLever[1] = c.lever;  // not moved
    R().cFmaMsg = c.fmaMsg;
    const int before = Played("messp1.wav");
    rig.Manettes().lAthrOffPb[0] = 1;
    steerer::ApFdLogic(rig.St());
    EXPECT_EQ(R().cAthrState, c.want);
    EXPECT_EQ(R().cFmaMsg, c.wantFmaMsg);
    EXPECT_EQ(Fcu().lPbState[FCU_PB_ATHR], 0);
    EXPECT_EQ(Played("messp1.wav") - before, c.tones);
  }
}

TEST_F(Modes, AutopilotOffWarningStopsAtTheEndOfTheFlight) {
  struct Case {
    const char* what;
    int32_t phase;
    bool airborne, engines;
    int32_t want;
  };
  const Case cases[] = {
      {"flight ended (phase 1), engines running", PHASE_DONE, false, true, 0},
      {"engines stopped on the ground after the landing", PHASE_APPROACH, false, false, 0},
      {"rolling out, engines running", PHASE_APPROACH, false, true, 1},
      {"airborne in approach", PHASE_APPROACH, true, true, 1},
  };
  Host().dDt = 0.5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    R().lPhase = c.phase;
    R().lApEngagedOnce = c.phase == PHASE_DONE ? 0 : 1;
    R().cApEngaged = 0;
    rig.ModelAv().lAcState = c.airborne ? MODELAV_STATE_AIRBORNE : MODELAV_STATE_GROUND;
    rig.ModelAv().dRadioAlt = c.airborne ? 800.0 : 0.0;
    rig.ModelAv().dAltitude = Fcu().dSelAlt = 1000.0;  // no altitude-deviation tone over it
    rig.Manettes().lEngineRunning[0] = rig.Manettes().lEngineRunning[1] = c.engines ? 1 : 0;
    In().lApOffWarn = 1;
    steerer::ApFdLogic(rig.St());
    EXPECT_EQ(In().lApOffWarn, c.want);
    // the tone follows the flag
    const int before = Played("messp3.wav");
    for (int i = 0; i < 6; ++i) steerer::Callouts(rig.St());
    EXPECT_EQ(Played("messp3.wav") > before, c.want == 1);
  }
}

TEST_F(Modes, AthrArmsOnTheGroundForTakeOffThrust) {
  Engines();
  Levers(LEVER_TOGA, LEVER_TOGA);
  rig.Cycle();
  EXPECT_EQ(R().cAthrState, 1);
  EXPECT_EQ(Fcu().lPbState[FCU_PB_ATHR], 1);
  Levers(LEVER_IDLE, LEVER_IDLE);
  rig.Cycle();
  EXPECT_EQ(R().cAthrState, 0);
}

TEST_F(Modes, ThrustColumnFollowsLawAndLever) {
  const struct {
    int32_t lever, phase, drtClb, flexState, derated;
    uint8_t mode;
    uint8_t thr, detail;
    const char* text;
  } cases[] = {
      {LEVER_CLB, PHASE_CLIMB, 0, 0, 0, 3, 8, 0, ""},
      {LEVER_CLB, PHASE_CLIMB, 1, 0, 0, 3, 11, 0, ""},
      {LEVER_CLB, PHASE_CLIMB, 2, 0, 0, 3, 12, 0, ""},
      {LEVER_CLB, PHASE_DESCENT, 0, 0, 0, 6, 9, 0, ""},
      {LEVER_IDLE, PHASE_CLIMB, 0, 0, 0, 3, 6, 0, ""},
      {LEVER_IDLE, PHASE_DESCENT, 0, 0, 0, 6, 9, 0, ""},
      {LEVER_FLX_MCT, PHASE_TAKE_OFF, 0, 8, 0, 1, 5, 2, "+45"},
      {LEVER_FLX_MCT, PHASE_TAKE_OFF, 0, 8, 1, 1, 5, 5, ""},
      {LEVER_FLX_MCT, PHASE_TAKE_OFF, 0, 4, 0, 1, 0, 0, ""},
      {LEVER_FLX_MCT, PHASE_CRUISE, 0, 8, 0, 5, 5, 4, ""},
      {LEVER_TOGA, PHASE_TAKE_OFF, 0, 8, 0, 1, 5, 1, ""},
  };
  Engines();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lever * 1000 + c.phase * 100 + c.mode);
    R().cThrMode = 0;
    R().cThrDetail = 0;
    R().szThrDetail[0] = '\0';
    R().cAthrState = 1;
    R().cApEngaged = 0;
    R().cVertMode = c.mode;
    R().lPhase = c.phase;
    Levers(c.lever, c.lever);
    Pl().lDrtClb = c.drtClb;
    Pl().lDeratedTo = c.derated;
    Pl().lFlexTemp = 45;
    Pl().lThrRed = 1500;
    rig.ModelAv().dAltitude = 1000;
    Df(PF_PerfTakeOffFlexTemp).lState = c.flexState;
    steerer::AthrLogic(rig.St());
    EXPECT_EQ(R().lAthrCond, 3);
    EXPECT_EQ(R().cThrMode, c.thr);
    EXPECT_EQ(R().cThrDetail, c.detail);
    EXPECT_STREQ(R().szThrDetail, c.text);
  }
}

TEST_F(Modes, ManagedDescentThrustIsIdleOnlyWithin5KtAboveTheTarget) {
  // fixed-thrust law with the levers at idle or in the climb detent: thrust
  // mode 10 while the speed is at most 5 kt above the target, 9 beyond
  struct Case {
    int32_t lever;
    double cas;
    uint8_t thr;
  };
  const Case cases[] = {
      {LEVER_IDLE, 255.0, 10}, {LEVER_IDLE, 255.01, 9}, {LEVER_IDLE, 240.0, 10},
      {LEVER_CLB, 255.0, 10},  {LEVER_CLB, 255.01, 9},
  };
  Engines();
  Airborne(20000);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lever << " " << c.cas);
    R().cThrMode = 0;
    R().cAthrState = 1;
    R().cApEngaged = 0;
    R().cVertMode = 4;
    R().dVertDev = 0.0;
    R().lPhase = PHASE_DESCENT;
    R().dSpdTarget = 250.0;
    rig.ModelAv().dCas = c.cas;
    Levers(c.lever, c.lever);
    steerer::AthrLogic(rig.St());
    ASSERT_EQ(R().lAthrCond, 3);
    EXPECT_EQ(R().cThrMode, c.thr);
  }
}

TEST_F(Modes, MinimumShownInCruiseOnlyWithin250NmOfTheDestination) {
  Df(PF_PerfApproachDh).lEntered = 1;
  rig.Planner().Fields.Pages.Plan[0].lDh = 200;
  R().lPhase = PHASE_CRUISE;
  for (double nm : {250.0, 250.01, 100.0}) {
    SCOPED_TRACE(nm);
    Pl().dDistDest = nm;
    steerer::ApprCapLogic(rig.St());
    EXPECT_EQ(R().cMinimum, nm <= 250.0 ? 4 : 0);
    EXPECT_STREQ(R().szMinimum, nm <= 250.0 ? " 200" : "");
  }
}

TEST_F(Modes, ThrustLawBySpeedModeAndRetard) {
  Engines();
  R().cAthrState = 2;
  R().cFdEngaged = 1;
  R().cVertMode = 2;
  steerer::AthrLogic(rig.St());
  EXPECT_EQ(R().lAthrCond, 1);
  EXPECT_EQ(R().cThrMode, 1);
  Fcu().lSpdManaged = 1;  // Mach shown
  steerer::AthrLogic(rig.St());
  EXPECT_EQ(R().cThrMode, 2);
  // The A/THR armed (levers beyond the climb range) leaves no speed to it:
  // in V/S and ALT at TOGA the column reads the levers' TOGA (before,
  // SPEED).
  Fcu().lSpdManaged = 0;
  R().cAthrState = 1;
  Levers(LEVER_TOGA, LEVER_TOGA);
  for (const uint8_t mode : {uint8_t{2}, uint8_t{8}}) {
    SCOPED_TRACE(mode);
    R().cVertMode = mode;
    steerer::AthrLogic(rig.St());
    EXPECT_EQ(R().lAthrCond, 3);
    EXPECT_EQ(R().cThrMode, 5);
    EXPECT_EQ(R().cThrDetail, 1);
  }
  R().cAthrState = 2;
  R().cApEngaged = 2;
  R().cVertMode = 18;
  rig.ModelAv().dRadioAlt = 40;
  steerer::AthrLogic(rig.St());
  EXPECT_EQ(R().lAthrCond, 2);
  EXPECT_EQ(R().cThrMode, 9);
  R().cAthrState = 0;
  steerer::AthrLogic(rig.St());
  EXPECT_EQ(R().lAthrCond, 0);
  EXPECT_EQ(R().cThrMode, 0);
}

TEST_F(Modes, MinimumShowsDecisionHeightOrRoundedMda) {
  const struct {
    int32_t dhEntered, dh, mdaEntered, mda, qfe;
    uint8_t code;
    const char* text;
  } cases[] = {
      {0, 0, 1, 1234, 0, 2, "1230"},
      {0, 0, 1, 1235, 1, 3, "1240"},
      {1, -1, 1, 1234, 0, 1, ""},
      {1, 200, 0, 0, 0, 4, " 200"},
      {0, 0, 0, 0, 0, 0, ""},
  };
  R().lPhase = PHASE_APPROACH;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dh + c.mda);
    Df(PF_PerfApproachDh).lEntered = c.dhEntered;
    rig.Planner().Fields.Pages.Plan[0].lDh = c.dh;
    Df(PF_PerfApproachMda).lEntered = c.mdaEntered;
    Pl().lMda = c.mda;
    Host().lQfe = c.qfe;
    steerer::ApprCapLogic(rig.St());
    EXPECT_EQ(R().cMinimum, c.code);
    EXPECT_STREQ(R().szMinimum, c.text);
  }
  R().lPhase = PHASE_CLIMB;  // not shown in climb
  steerer::ApprCapLogic(rig.St());
  EXPECT_EQ(R().cMinimum, 0);
}

TEST_F(Modes, ApproachCapabilityAndItsWarning) {
  Fcu().lPbState[FCU_PB_APPR] = 1;
  rig.RadioNav().lIlsTuned = 1;
  Host().lFmgsLoad = 3;
  Host().lRadioAlti = 2;
  rig.ModelAv().dRadioAlt = 6000;  // out of range of radio altimeter 2
  R().cApEngaged = 2;
  steerer::ApprCapLogic(rig.St());
  EXPECT_EQ(R().cApprCap, 1);
  EXPECT_EQ(Fcu().lPbState[FCU_PB_ILS1], 1);
  rig.ModelAv().dRadioAlt = 4000;
  steerer::ApprCapLogic(rig.St());
  EXPECT_EQ(R().cApprCap, 3);
  EXPECT_EQ(R().cCapWarn, 1);  // in the same run
  R().cApEngaged = 1;
  steerer::ApprCapLogic(rig.St());
  EXPECT_EQ(R().cCapWarn, 2);
  rig.RadioNav().lIlsTuned = 0;
  steerer::ApprCapLogic(rig.St());
  EXPECT_EQ(R().cApprCap, 0);
  steerer::ApprCapLogic(rig.St());
  EXPECT_EQ(R().cCapWarn, 0);
  EXPECT_EQ(Played("messp5.wav"), 1);
}

TEST_F(Modes, FlightDirectorsEngageOnceWhenThePositionBecomesValid) {
  rig.Cycle();
  EXPECT_EQ(R().cFdEngaged, 0);
  EXPECT_EQ(R().lNoApFd, 1);
  rig.Planner().Fields.Pages.lIrsAligned = 1;
  rig.Cycle();
  EXPECT_EQ(R().cFdEngaged, 3);
  EXPECT_EQ(Calls("FcuSetLamp(7, 1)"), 1);
  EXPECT_EQ(Calls("FcuSetLamp(9, 1)"), 1);
  rig.Cycle();
  EXPECT_EQ(R().lNoApFd, 0);
  Fcu().lPbState[FCU_PB_FD1] = 0;
  Fcu().lPbState[FCU_PB_FD2] = 0;
  rig.Cycle(3);
  EXPECT_EQ(R().cFdEngaged, 0);
  EXPECT_EQ(R().lNoApFd, 1);
  rig.Cycle(3);
  EXPECT_EQ(Calls("FcuSetLamp(7, 1)"), 1);  // never again
}

TEST_F(Modes, LosingEveryApAndFdGivesUpTheManagedModes) {
  Fcu().lPbState[FCU_PB_FD1] = 1;
  Fcu().lPbState[FCU_PB_APPR] = 1;
  R().cFdEngaged = 1;
  R().lNoApFd = 0;
  R().lLatManaged = 2;
  R().lVertManaged = 2;
  R().lSpdMode = 2;
  R().dSpdTarget = 90;
  rig.Cycle();
  rig.Log().Clear();
  Fcu().lPbState[FCU_PB_FD1] = 0;
  rig.Cycle(2);  // both directors (3), then director 2 alone, then none
  EXPECT_EQ(R().cFdEngaged, 0);
  EXPECT_EQ(R().lNoApFd, 1);
  EXPECT_EQ(R().lVertManaged, 0);
  EXPECT_EQ(R().lSpdMode, 0);
  EXPECT_EQ(Calls("FcuSetHdgDashes(1)"), 1);
  EXPECT_EQ(Calls("FcuSetLamp(5, 0)"), 1);
  EXPECT_EQ(Calls("FcuSetWindowValue(0, 100)"), 1);  // at least 100 kt
  EXPECT_EQ(Calls("FcuResetMode()"), 1);
}

// AP1 pushed at 122 kt with VLS 186 (the lowest the autopilot holds, 169
// kt): it engages, its lamp goes out in the next cycle and the prompt says
// why, once; at 200 kt it stays. On the ground with both levers at FLX the
// same push says so.
TEST_F(Modes, AnAutopilotThatCannotEngageSaysWhyOnce) {
  const std::string slow = "FMGS Pilotrix: AP1 off: the speed, 122 kt, is below 169 kt, the lowest the autopilot holds.";
  const std::string ground = "FMGS Pilotrix: AP1 off: the thrust levers are beyond CL on the ground.";
  R().lPhase = PHASE_CLIMB;
  R().lApEngagedOnce = 1;
  Airborne(8000);
  rig.ModelAv().dCas = 122.0;
  rig.ModelAv().dVminAp = 169.0;
  Fcu().lPbState[FCU_PB_AP1] = 1;
  rig.Cycle(4);
  EXPECT_EQ(R().cApEngaged, 0);
  EXPECT_EQ(Fcu().lPbState[FCU_PB_AP1], 0);
  EXPECT_EQ(EventLines(slow), 1) << rig.Host().Events();
  rig.ModelAv().dCas = 200.0;
  Fcu().lPbState[FCU_PB_AP1] = 1;
  rig.Cycle(4);
  EXPECT_EQ(R().cApEngaged, 2);
  EXPECT_EQ(EventLines("AP1 off"), 1);
  // on the ground at take-off thrust
  Fcu().lPbState[FCU_PB_AP1] = 0;
  rig.Cycle();
  R().lPhase = PHASE_TAKE_OFF;
  rig.ModelAv().lAcState = MODELAV_STATE_GROUND;
  rig.ModelAv().dRadioAlt = 0;
  Levers(LEVER_FLX_MCT, LEVER_FLX_MCT);
  Fcu().lPbState[FCU_PB_AP1] = 1;
  rig.Cycle(4);
  EXPECT_EQ(R().cApEngaged, 0);
  EXPECT_EQ(EventLines(ground), 1) << rig.Host().Events();
}

// AP1 pushed on the take-off roll at TOGA goes off at once; after lift-off
// above the engagement height the prompt still asks for an autopilot, and
// no autopilot-off warning sounds for the one that never flew.
TEST_F(Modes, AnAutopilotRefusedOnTheGroundLeavesThePromptForTheClimbOut) {
  const std::string prompt = "FMGS Pilotrix: Please engage one AutoPilot now.";
  rig.St().pHost->Steerer.lApEngAlt = 100;
  Engines();
  R().lPhase = PHASE_TAKE_OFF;
  R().lApEngagedOnce = 0;
  rig.ModelAv().lAcState = MODELAV_STATE_GROUND;
  rig.ModelAv().dRadioAlt = 0;
  Levers(LEVER_TOGA, LEVER_TOGA);
  Fcu().lPbState[FCU_PB_AP1] = 1;
  rig.Cycle(4);
  ASSERT_EQ(R().cApEngaged, 0);
  ASSERT_EQ(Fcu().lPbState[FCU_PB_AP1], 0);
  Airborne(400);
  rig.ModelAv().dCas = 180.0;
  rig.ModelAv().dVminAp = 150.0;
  rig.Cycle(2);
  EXPECT_EQ(EventLines(prompt), 1) << rig.Host().Events();
  EXPECT_EQ(In().lApOffWarn, 0);
}

// AP2 pushed with AP1 engaged in the climb: one autopilot at a time there,
// AP1 stays and AP2's lamp goes out, saying why (it went out silently).
TEST_F(Modes, ASecondAutopilotOutsideTheApproachSaysWhyItIsNotKept) {
  const std::string line =
      "FMGS Pilotrix: AP2 off: one autopilot at a time outside the localizer and the final approach, AP1 stays "
      "engaged.";
  ClimbingAp1Pushed();
  rig.Cycle(4);
  ASSERT_EQ(R().cApEngaged, 2);
  Fcu().lPbState[FCU_PB_AP2] = 1;
  rig.Cycle(4);
  EXPECT_EQ(R().cApEngaged, 2);
  EXPECT_EQ(Fcu().lPbState[FCU_PB_AP2], 0);
  EXPECT_EQ(EventLines(line), 1) << rig.Host().Events();
}

// The box that says why an autopilot went off holds the cycle, and the FCU
// and the PFD draw before STEERER runs: when it shows, what the run before
// left is on the screen. That must already be the refused autopilot's lamp
// out and it not engaged (before, the box came up with AP1+2 on the PFD
// and both lamps lit, or AP1 engaged and lit on the ground at FLX).
TEST_F(Modes, AnAutopilotRefusedIsShownOffBeforeItsBoxShows) {
  // cycles one at a time, each state noted before it
  const auto offBeforeTheBox = [&](const std::string& text, int32_t pb, uint8_t engagedAfter) {
    int shown = 0;
    for (int i = 0; i < 6; ++i) {
      const uint8_t engaged = R().cApEngaged;
      const int32_t lamp = Fcu().lPbState[pb];
      const int before = EventLines(text);
      rig.Cycle();
      if (EventLines(text) == before) continue;
      ++shown;
      EXPECT_EQ(lamp, 0) << text << ", cycle " << i;
      EXPECT_EQ(engaged, engagedAfter) << text << ", cycle " << i;
    }
    EXPECT_EQ(shown, 1) << text << "\n" << rig.Host().Events();
  };
  ClimbingAp1Pushed();
  rig.Cycle(2);
  ASSERT_EQ(R().cApEngaged, 2);
  Fcu().lPbState[FCU_PB_AP2] = 1;
  offBeforeTheBox("AP2 off: one autopilot at a time", FCU_PB_AP2, 2);
  EXPECT_EQ(R().cApEngaged, 2);
  // AP1 off, pushed again at 122 kt
  Fcu().lPbState[FCU_PB_AP1] = 0;
  rig.Cycle(2);
  ASSERT_EQ(R().cApEngaged, 0);
  rig.ModelAv().dCas = 122.0;
  Fcu().lPbState[FCU_PB_AP1] = 1;
  offBeforeTheBox("AP1 off: the speed", FCU_PB_AP1, 0);
  // on the ground at take-off thrust
  R().lPhase = PHASE_TAKE_OFF;
  rig.ModelAv().lAcState = MODELAV_STATE_GROUND;
  rig.ModelAv().dRadioAlt = 0;
  Levers(LEVER_FLX_MCT, LEVER_FLX_MCT);
  Fcu().lPbState[FCU_PB_AP1] = 1;
  offBeforeTheBox("AP1 off: the thrust levers", FCU_PB_AP1, 0);
  EXPECT_EQ(R().cApEngaged, 0);
}

// The prompt comes again 4 s after it was answered, counted on the tick
// to the tenth: not at 3.9 s, then in the cycle after the 4 s. (On whole
// seconds, answered at .3 it came back 3.7 s later.)
TEST_F(Modes, EngageAutopilotPromptComesAgain4sAfterItsAnswer) {
  const std::string line = "FMGS Pilotrix: Please engage one AutoPilot now.";
  rig.St().pHost->Steerer.lApEngAlt = 100;
  Airborne(50);
  rig.Cycle(2);
  EXPECT_EQ(EventLines(line), 0);
  rig.ModelAv().dRadioAlt = 150;
  px::ManualClock& clock = *rig.Host().ScriptedClock();
  const uint32_t base = (clock.tick / 1000 + 10) * 1000;
  // a cycle whose clock reads `ms` past the base (each cycle adds its 0.5 s)
  const auto cycleAt = [&](uint32_t ms) {
    clock.tick = base + ms - 500;
    rig.Cycle();
  };
  cycleAt(300);
  EXPECT_EQ(EventLines(line), 1);
  for (uint32_t ms : {1300u, 3300u, 4000u, 4200u}) cycleAt(ms);
  EXPECT_EQ(EventLines(line), 1) << "back before 4 s";
  cycleAt(4300);  // 4 s: again in the next cycle
  cycleAt(4400);
  EXPECT_EQ(EventLines(line), 2);
  R().lApEngagedOnce = 1;  // once an autopilot was engaged: never
  cycleAt(20000);
  cycleAt(20100);
  EXPECT_EQ(EventLines(line), 2);
}

TEST_F(Modes, PromptTimeFromAnyWordStillRearms) {
  rig.St().pHost->Steerer.lApEngAlt = 100;
  Airborne(150);
  In().lPromptTime = -2147483647;  // as a state file may carry it
  Host().lSeconds = 2147483647;
  steerer::ApFdLogic(rig.St());
  EXPECT_EQ(In().lPromptTime, 0);
  In().lTouchdownTime = -2147483647;
  EXPECT_EQ(steerer::ElapsedSecOfDay(86399, In().lTouchdownTime), (86399LL + 2147483647LL) % 86400);
}

TEST_F(Modes, UnboundedValuesAreCutToTheirTexts) {
  Engines();
  R().cAthrState = 1;
  R().lPhase = PHASE_TAKE_OFF;
  R().cVertMode = 1;
  Levers(LEVER_FLX_MCT, LEVER_FLX_MCT);
  Df(PF_PerfTakeOffFlexTemp).lState = FIELD_VALUE;
  Pl().lFlexTemp = 2147483647;
  Pl().lThrRed = 1500;
  steerer::AthrLogic(rig.St());
  EXPECT_STREQ(R().szThrDetail, "+214748364");

  Df(PF_PerfClbSelSpd).lEntered = 1;
  Pl().dClbSelSpd = 1e300;
  R().cFmaMsg = 0;
  steerer::FmaPreselection(rig.St());
  EXPECT_EQ(R().cFmaMsg, 5);
  EXPECT_STREQ(R().szFmaMsg, "1000000000");

  R().lPhase = PHASE_APPROACH;
  Df(PF_PerfApproachDh).lEntered = 1;
  rig.Planner().Fields.Pages.Plan[0].lDh = 2147483647;
  steerer::ApprCapLogic(rig.St());
  EXPECT_STREQ(R().szMinimum, "2147483647");
  Df(PF_PerfApproachDh).lEntered = 0;
  Df(PF_PerfApproachMda).lEntered = 1;
  Pl().lMda = 2147483647;
  steerer::ApprCapLogic(rig.St());
  EXPECT_STREQ(R().szMinimum, "2147483650");
}

TEST_F(Modes, SuspendedCycleChangesNothing) {
  rig.Planner().Fields.Pages.lIrsAligned = 1;
  R().lPhase = PHASE_PREFLIGHT;
  rig.St().pHost->Steerer.cSuspend = 1;
  rig.Cycle(3);
  EXPECT_EQ(R().cFdEngaged, 0);
  EXPECT_EQ(rig.Log().Calls().size(), 0u);
}

}  // namespace

namespace {

class ModeBoxes : public steertest::Flight {};

TEST_F(ModeBoxes, BoxesClearAfter10sButThrustOnlyBelowFlexDetent) {
  Host().lSecOfDay = 1000;
  SSteerer& r = R();
  r.cAthrBox = 1;
  r.lAthrTime = 1000;
  r.cThrBox = 1;
  r.lThrTime = 1000;
  rig.Manettes().lLeverPos[1] = LEVER_FLX_MCT;
  for (int32_t now : {1010, 1011}) {
    Host().lSecOfDay = now;
    steerer::ModeLogic(rig.St());
  }
  EXPECT_EQ(r.cAthrBox, 0);
  EXPECT_EQ(r.cThrBox, 1);  // lever in the flexible detent: still framed
  rig.Manettes().lLeverPos[1] = LEVER_CLB;
  rig.Planner().Fields.Pages.lEngOut = 1;  // engine out: framed up to the TOGA detent
  r.cThrMode = 0;
  steerer::ModeLogic(rig.St());
  EXPECT_EQ(r.cThrBox, 0);
}

}  // namespace
