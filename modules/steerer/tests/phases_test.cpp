// The flight phase through the cycle: what the pilot sees (prompts on the
// events board, MCDU messages, FCU lamps) and what the neighbours receive.
#include <cstring>

#include "flight_fixture.h"

namespace {

using steertest::Flight;

// Event board counts are taken against this exact wording. If the posted text changes, the checks
// that expect a prompt fail, but the checks that expect none still pass.
constexpr const char* kFdPrompt =
    "A330/A340 FMGS Pilotrix: Please engage the Flight Directors prior to TAKE OFF.";

// Tests write phase, levers, altitudes and fields straight into the rig's records, then run whole
// cycles with rig.Cycle or the phase logic alone with Step. The phase carries over from one call
// to the next, so a table test whose rows are independent sets it again on each pass.
class Phases : public Flight {
 protected:
  // Preflight with INIT B and V2 filled, engines off, levers at idle.
  void Preflight() {
    R().lPhase = PHASE_PREFLIGHT;
    Pl().dZfw = 180.0;
    Pl().dBlock = 60.0;
    Pl().lV2 = 150;
    Pl().lCrzFl = 350;
    Pl().lAcc = 1500;
    Pl().lThrRed = 1500;
    Pl().lFromElev = 300;
    // 5000 ft lies below FL 350 and above the 1500 ft acceleration and thrust reduction altitudes,
    // so by default a take-off neither raises the cruise level nor lowers those two. Tests of
    // either adjustment override this value.
    rig.Fcu().dSelAlt = 5000;
  }
  void Engines(int32_t on) {
    rig.Manettes().lEngineRunning[0] = on;
    rig.Manettes().lEngineRunning[1] = on;
  }
  void Levers(int32_t pos) {
    rig.Manettes().lLeverPos[0] = pos;
    rig.Manettes().lLeverPos[1] = pos;
  }
  // Sets the engaged flag as well as the button, so a test that goes straight to Step without a
  // full cycle already has the flight director on.
  void Fd1On() {
    rig.Fcu().lPbState[FCU_PB_FD1] = 1;
    R().cFdEngaged = 1;
  }
  // The phase step alone, in the state the test set.
  void Step() { steerer::FlightPhase(rig.St()); }
};

TEST_F(Phases, EngineStartWithoutFlightDirectorsPromptsOnce) {
  Preflight();
  Pl().lV2 = 0;  // no take-off data: only the engine start prompts
  rig.Cycle(2);
  EXPECT_EQ(EventLines(kFdPrompt), 0);
  Engines(1);
  // Six cycles with the engines running still give one prompt, because it is tied to the change
  // from stopped to running and not to the running state.
  rig.Cycle(6);
  EXPECT_EQ(EventLines(kFdPrompt), 1) << rig.Host().Events();
  Engines(0);
  // The stopped engines need a cycle of their own. Without it the phase logic would see them
  // running throughout and there would be no second start to prompt for.
  rig.Cycle();
  Engines(1);
  rig.Cycle();
  EXPECT_EQ(EventLines(kFdPrompt), 2);  // a new start prompts again
}

TEST_F(Phases, TakeOffThrustWithoutFlightDirectorsPromptsOncePerStay) {
  Preflight();
  Engines(1);
  rig.Cycle();
  // The engine start can post the same text, so the later checks are relative to this count and
  // measure only what the thrust levers add.
  const int atStart = EventLines(kFdPrompt);
  Levers(LEVER_TOGA);
  rig.Cycle(5);
  EXPECT_EQ(EventLines(kFdPrompt), atStart + 1);
  // Without a flight director, take-off thrust gives the prompt but does not start the take-off
  // phase.
  EXPECT_EQ(R().lPhase, PHASE_PREFLIGHT);
  Levers(LEVER_CLB);
  // One cycle out of TOGA ends the stay, so the return counts as a new one and adds a second
  // prompt, however many cycles follow.
  rig.Cycle();
  Levers(LEVER_TOGA);
  rig.Cycle(3);
  EXPECT_EQ(EventLines(kFdPrompt), atStart + 2);
}

TEST_F(Phases, FlexThrustNeedsAFlexTemperature) {
  Preflight();
  Engines(1);
  Fd1On();
  // One lever in the detent is enough, and it stays there for the whole test. The three steps
  // change one condition at a time, and the last one starts the take-off without a new lever
  // movement, so the refused steps do not use up the chance.
  rig.Manettes().lLeverPos[0] = LEVER_FLX_MCT;
  Df(PF_PerfTakeOffFlexTemp).lState = 4;
  Step();
  EXPECT_EQ(R().lPhase, PHASE_PREFLIGHT);
  Df(PF_PerfTakeOffFlexTemp).lState = FIELD_VALUE;
  rig.St().links.pMcdu[0]->lKeyState = 2;  // NAV B/UP
  Step();
  EXPECT_EQ(R().lPhase, PHASE_PREFLIGHT);
  rig.St().links.pMcdu[0]->lKeyState = 1;
  Step();
  EXPECT_EQ(R().lPhase, PHASE_TAKE_OFF);
}

TEST_F(Phases, TakeOffThrustWithFlightDirectorsStartsTheTakeOff) {
  Preflight();
  Engines(1);
  Fd1On();
  rig.Cycle();
  // Cleared after the engine start cycle, so the counts of exactly one below belong to the single
  // cycle in which the levers reach TOGA.
  rig.Log().Clear();
  Levers(LEVER_TOGA);
  rig.Cycle();
  EXPECT_EQ(R().lPhase, PHASE_TAKE_OFF);
  EXPECT_EQ(rig.Log().Count("ModelAvNotifyTakeOff"), 1);
  EXPECT_EQ(Calls("FcuSetLamp(3, 1)"), 1);
  EXPECT_EQ(rig.Fcu().lPbState[FCU_PB_ATHR], 1);
  EXPECT_EQ(rig.Log().Count("MemoFromWpt"), 1);
  EXPECT_EQ(Calls("RadNavNotify(2)"), 1);
  EXPECT_EQ(rig.Log().Count("ForceNouvellesPreds"), 0);  // FCU below CRZ FL
  EXPECT_EQ(rig.Log().Count("MajPerf"), 1);
  EXPECT_EQ(EventLines(kFdPrompt), 0);
}

TEST_F(Phases, FcuAboveCruiseLevelAtTakeOffRaisesItToAtMost410) {
  Preflight();
  Engines(1);
  Fd1On();
  Levers(LEVER_TOGA);
  // 43000 ft is FL 430, above the planned FL 350, so the level is raised but stops at 410. The
  // message gives it in feet, 410 x 100 = 41000.
  rig.Fcu().dSelAlt = 43000;
  Df(PF_InitACrzFl).lState = FIELD_VALUE;
  // The scripted answer must reach lPurgeResult. A value of 1 there later keeps the cruise from
  // going back to climb, as the cruise table shows.
  rig.Log().SetAnswer("PurgeStepAlts", 1);
  Step();
  EXPECT_EQ(Pl().lCrzFl, 410);
  EXPECT_EQ(Calls("EffMessage(61, \"NEW CRZ ALT-\", 1)"), 1);
  EXPECT_EQ(Calls("AffMessageTexte(2, 7, 61, \"NEW CRZ ALT-41000\", 1)"), 1);
  EXPECT_EQ(Calls("ForceNouvellesPreds(0)"), 1);
  EXPECT_EQ(In().lPurgeResult, 1);
}

TEST_F(Phases, CruiseLevelNotEnteredStaysAtTakeOff) {
  Preflight();
  Engines(1);
  Fd1On();
  Levers(LEVER_TOGA);
  rig.Fcu().dSelAlt = 43000;
  // Differs from the previous test in the field state: with anything but an entered value here,
  // the same 43000 ft on the FCU leaves FL 350 alone and no new predictions are forced.
  Df(PF_InitACrzFl).lState = 2;
  Step();
  EXPECT_EQ(Pl().lCrzFl, 350);
  EXPECT_EQ(rig.Log().Count("ForceNouvellesPreds"), 0);
}

TEST_F(Phases, TakeOffAltitudesAboveTheFcuComeDownToIt) {
  // Each altitude is lowered on its own: in the second row thrust reduction at 900 is already
  // under the FCU's 1000 and stays. In the third the FCU's 500 is too close to the 300 ft field,
  // so both stop at 700, which the message pads to 0700. Equality, in the last row, changes
  // nothing.
  const struct {
    int32_t acc, thrRed, fcu, elev;
    int32_t accAfter, thrRedAfter;
    const char* accText;  // nullptr: no message
  } cases[] = {
      {1500, 1500, 1000, 300, 1000, 1000, "NEW ACC ALT-1000"},
      {1500, 900, 1000, 300, 1000, 900, "NEW ACC ALT-1000"},
      {1500, 1500, 500, 300, 700, 700, "NEW ACC ALT-0700"},
      {1000, 1000, 1000, 300, 1000, 1000, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.acc * 10000 + c.fcu);
    rig.Log().Clear();
    // Puts the phase back to preflight after the previous row's take-off. It also rewrites the
    // altitudes and the FCU value, so it has to come before the row's own settings.
    Preflight();
    Engines(1);
    Fd1On();
    Levers(LEVER_TOGA);
    Pl().lAcc = c.acc;
    Pl().lThrRed = c.thrRed;
    Pl().lFromElev = c.elev;
    Df(PF_PerfTakeOffAcc).lEntered = 1;
    Df(PF_PerfTakeOffThrRed).lEntered = 1;
    rig.Fcu().dSelAlt = c.fcu;
    Step();
    EXPECT_EQ(Pl().lAcc, c.accAfter);
    EXPECT_EQ(Pl().lThrRed, c.thrRedAfter);
    // A lowered altitude is no longer the pilot's entry, so its entered mark is dropped. An
    // untouched one keeps it.
    EXPECT_EQ(Df(PF_PerfTakeOffAcc).lEntered, c.accText ? 0 : 1);
    if (c.accText)
      EXPECT_EQ(Calls(std::string("AffMessageTexte(2, 7, 61, \"") + c.accText + "\", 1)"), 1);
    else
      EXPECT_EQ(rig.Log().Count("AffMessageTexte"), 0);
  }
}

TEST_F(Phases, ClimbEndsByAltitudeDistanceAndMode) {
  const struct {
    double alt, dist, sel;
    uint8_t mode;
    double vs;
    int32_t phase;
  } cases[] = {
      {34950, 500, 35000, 3, 0, PHASE_CRUISE},    // within 50 ft of FL 350
      {34949, 500, 35000, 3, 0, PHASE_CLIMB},
      {20000, 120, 35000, 6, 0, PHASE_CLIMB},     // open descent far out keeps the climb
      {20000, 120, 35000, 15, 0, PHASE_DESCENT},  // glide slope track
      {20000, 120, 35000, 20, 0, PHASE_DESCENT},  // land
      {20000, 100, 35000, 6, 0, PHASE_DESCENT},   // within 100 NM
      {20000, 90, 19700, 2, -500, PHASE_DESCENT}, // 300 ft above, descending V/S
      {20000, 90, 19800, 2, -500, PHASE_CLIMB},   // only 200 ft above
      {20000, 90, 19700, 2, 500, PHASE_CLIMB},
  };
  for (const auto& c : cases) {
    // The sum packs the row into one number: 350034950 reads as mode 3, 500 NM, 34950 ft.
    SCOPED_TRACE(c.alt + c.dist * 1e5 + c.mode * 1e8);
    // The previous row may have ended in cruise or descent, and the climb rules apply only from
    // the climb phase.
    R().lPhase = PHASE_CLIMB;
    R().lSpdMode = 2;
    R().cVertMode = c.mode;
    Pl().lCrzFl = 350;
    Pl().dDistDest = c.dist;
    rig.ModelAv().dAltitude = c.alt;
    rig.Fcu().dSelAlt = c.sel;
    rig.Fcu().dSelVs = c.vs;
    Step();
    EXPECT_EQ(R().lPhase, c.phase);
  }
}

TEST_F(Phases, CruiseReachedInSelectedSpeedAsksForAutoSpeed) {
  R().lPhase = PHASE_CLIMB;
  // Speed mode 0 is what brings up the request on reaching cruise. The other climb tests use 2.
  R().lSpdMode = 0;
  Pl().lCrzFl = 350;
  Pl().dDistDest = 900;
  rig.ModelAv().dAltitude = 34950;
  rig.Fcu().dSelAlt = 35000;
  Step();
  EXPECT_EQ(R().lPhase, PHASE_CRUISE);
  EXPECT_EQ(Calls("AffMessageTexte(2, 8, 49, \"\", 1)"), 1);
  EXPECT_EQ(R().cSpdMsg, 4);
  EXPECT_EQ(rig.Log().Count("MajPerf"), 1);
}

TEST_F(Phases, ClimbPreselectionIsAppliedOnEnteringClimb) {
  R().lPhase = PHASE_TAKE_OFF;
  R().lSpdMode = 2;
  Pl().lAcc = 1500;
  Pl().dClbSelSpd = 250;
  Df(PF_PerfClbSelSpd).lEntered = 1;
  // Exactly the acceleration altitude: reaching it is enough, it need not be exceeded.
  rig.ModelAv().dAltitude = 1500;
  Step();
  EXPECT_EQ(R().lPhase, PHASE_CLIMB);
  EXPECT_EQ(Calls("ClearEOS(ptr, 0)"), 1);
  EXPECT_EQ(Calls("FcuSetWindowMode(0, 0)"), 1);
  EXPECT_EQ(Calls("FcuSetWindowValue(0, 250)"), 1);
  // The preselection is used up when applied, and the speed mode drops from 2 to 0 because the
  // window now holds a chosen speed.
  EXPECT_EQ(Df(PF_PerfClbSelSpd).lEntered, 0);
  EXPECT_EQ(R().lSpdMode, 0);
}

TEST_F(Phases, CruisePreselectedMachWhenNoSpeed) {
  R().lPhase = PHASE_CLIMB;
  R().lSpdMode = 2;
  Pl().lCrzFl = 350;
  // No cruise speed is entered, only a Mach, so the window is switched to Mach first and the value
  // goes in under index 1 instead of 0.
  Pl().dCrzSelMach = 0.82;
  Df(PF_PerfCrzSelMach).lEntered = 1;
  rig.ModelAv().dAltitude = 35000;
  Step();
  EXPECT_EQ(R().lPhase, PHASE_CRUISE);
  EXPECT_EQ(Calls("FcuSetSpdMach(1)"), 1);
  EXPECT_EQ(Calls("FcuSetWindowValue(1, 0.82)"), 1);
  EXPECT_EQ(R().lSpdMode, 0);
  EXPECT_EQ(rig.Log().Count("AffMessageTexte"), 0);  // a preselection: no SET SPEED AUTO
}

TEST_F(Phases, CruiseToDescentAndBackToClimb) {
  // Entry and exit limits differ on purpose of stability: cruise begins within 50 ft of the level,
  // but climb returns only beyond 250 ft below it, so 34750 stays and 34749 climbs. For descent,
  // compare the 150 and 250 NM rows, where the FMGS load decides whether the longer distance is
  // accepted.
  const struct {
    double alt, dist, sel;
    uint8_t mode;
    int32_t load, purge, steps;
    int32_t phase;
    // Rows that leave this out fly with a selected vertical speed of zero, which in mode 2 does
    // not count as climbing.
    double vs = 0;
  } cases[] = {
      {34000, 900, 35000, 3, 1, 0, 0, PHASE_CLIMB},     // below the level
      // a V/S down leaves the phase to the descent rule, V/S 0 (the ALT
      // knob turned down during the capture) holds the level; a V/S up
      // climbs back
      {34000, 900, 35000, 2, 1, 0, 0, PHASE_CRUISE, -700},
      {34000, 900, 35000, 2, 1, 0, 0, PHASE_CRUISE, 0},
      {34000, 900, 35000, 2, 1, 0, 0, PHASE_CLIMB, 700},
      // within 250 ft of the level (the climb became the cruise at 50 ft):
      // a climb to it is flown in the cruise
      {34950, 900, 35000, 3, 1, 0, 0, PHASE_CRUISE},
      {34950, 900, 35000, 2, 1, 0, 0, PHASE_CRUISE},
      {34920, 900, 35000, 3, 1, 0, 0, PHASE_CRUISE},
      {34750, 900, 35000, 3, 1, 0, 0, PHASE_CRUISE},
      {34749, 900, 35000, 3, 1, 0, 0, PHASE_CLIMB},
      {34000, 900, 35000, 10, 1, 0, 0, PHASE_CRUISE},   // cruise-altitude hold
      {34000, 900, 35000, 3, 1, 1, 0, PHASE_CRUISE},    // purged steps pending
      {35000, 150, 20000, 6, 1, 0, 0, PHASE_DESCENT},
      {35000, 250, 20000, 6, 1, 0, 0, PHASE_CRUISE},    // too far for a light FMGS
      {35000, 250, 19000, 6, 2, 0, 0, PHASE_DESCENT},   // below 20000 ft with a full one
      {35000, 150, 20000, 6, 1, 0, 1, PHASE_CRUISE},    // a step ahead
      // a descent begun a few feet below the level it held: straight to descent
      {34986, 150, 3000, 4, 1, 0, 0, PHASE_DESCENT},
      {34986, 150, 3000, 6, 1, 0, 0, PHASE_DESCENT},
      {34986, 250, 3000, 4, 1, 0, 0, PHASE_CRUISE},     // too far: no climb either
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alt + c.dist * 1e5 + c.mode * 1e8);
    R().lPhase = PHASE_CRUISE;
    R().lSpdMode = 2;
    R().cVertMode = c.mode;
    Host().lFmgsLoad = c.load;
    In().lPurgeResult = c.purge;
    Pl().Steps.lStepCount = c.steps;
    Pl().lCrzFl = 350;
    Pl().dDistDest = c.dist;
    rig.ModelAv().dAltitude = c.alt;
    // Both altitudes get the same value, so a row's result does not depend on which of them a rule
    // reads.
    rig.ModelAv().dPressAlt = c.alt;
    rig.Fcu().dSelAlt = c.sel;
    rig.Fcu().dSelVs = c.vs;
    Step();
    EXPECT_EQ(R().lPhase, c.phase);
  }
  rig.Fcu().dSelVs = 0;
}

TEST_F(Phases, DescentEntryAsksToDecelerateAndForAutoSpeed) {
  R().lPhase = PHASE_CRUISE;
  R().lSpdMode = 0;
  R().cVertMode = 4;
  Pl().lCrzFl = 350;
  Pl().dDistDest = 150;
  // A Mach segment already begun must be cleared on entering descent, which the ClearMachSeg count
  // checks.
  Pl().MachSeg.lMachSegBegun = 1;
  rig.ModelAv().dAltitude = 35000;
  rig.Fcu().dSelAlt = 10000;
  Step();
  EXPECT_EQ(R().lPhase, PHASE_DESCENT);
  EXPECT_EQ(rig.Log().Count("ClearMachSeg"), 1);
  EXPECT_EQ(Calls("AffMessageTexte(2, 7, 31, \"\", 1)"), 1);
  EXPECT_EQ(Calls("EffMessage(15, \"\", 1)"), 1);
  EXPECT_EQ(Calls("AffMessageTexte(2, 8, 49, \"\", 1)"), 1);
}

TEST_F(Phases, TouchdownEndsTheFlightAfter30sOnTheGround) {
  R().lPhase = PHASE_APPROACH;
  R().lApEngagedOnce = 1;
  R().lLatManaged = 2;
  Host().lPilotSide = 2;
  rig.ModelAv().dRadioAlt = 50;
  // One cycle in the air at 50 ft comes first, so the drop to zero is seen as a touchdown and
  // starts the 30 s.
  rig.Cycle();
  rig.ModelAv().dRadioAlt = 0;
  rig.Log().Clear();
  rig.Cycle(60);  // 30 s
  EXPECT_EQ(R().lPhase, PHASE_APPROACH);
  // The phase ends only after more than 30 s, so up to two more half-second cycles are allowed for
  // the next second to pass.
  for (int i = 0; i < 2 && R().lPhase != PHASE_DONE; ++i) rig.Cycle();
  EXPECT_EQ(R().lPhase, PHASE_DONE);
  // The lateral selected, the heading window dashed without its dot, as at
  // a start before the IRS are aligned: no selected heading engaged on the
  // ground for all that.
  EXPECT_EQ(R().lLatManaged, 0);
  rig.Cycle(4);
  EXPECT_EQ(R().cLatMode, 0);
  // The log has not been cleared since the touchdown, so a count of one also shows that the extra
  // cycles after the end do not repeat the reset.
  for (const char* call : {"FcuSetLamp(5, 0)", "FcuSetLamp(6, 0)", "FcuSetLamp(8, 0)",
                           "FcuSetLamp(1, 0)", "FcuSetLamp(2, 0)", "FcuSetLamp(3, 0)",
                           "FcuSetWindowMode(1, 0)", "FcuSetHdgDashes(1)",
                           "FcuSetWindowValue(0, 100)", "FcuResetMode()", "ResetFpln(1)",
                           "MajCurPage(3)", "PfdReset()", "ClrNdMsgs()",
                           "ModelAvPhaseReset()"})
    EXPECT_EQ(Calls(call), 1) << call;
  EXPECT_EQ(R().lApEngagedOnce, 0);
}

TEST_F(Phases, TouchdownJustBeforeMidnightEndsTheFlight) {
  R().lPhase = PHASE_APPROACH;
  rig.ModelAv().dRadioAlt = 0;
  In().lTouchdownTime = 86390;
  // The elapsed time must wrap at 86400 s: a clock of 20 gives 10 + 20 = 30 s, not yet enough, and
  // 21 gives 31 s. The rows run forward through one landing, so their order matters and the phase
  // is not set again between them.
  const struct {
    int32_t now;
    int32_t phase;
  } cases[] = {{86399, PHASE_APPROACH}, {20, PHASE_APPROACH}, {21, PHASE_DONE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.now);
    Host().lSecOfDay = c.now;
    Step();
    EXPECT_EQ(R().lPhase, c.phase);
  }
}

TEST_F(Phases, LeverIntoTogaInApproachGoesAroundAndANewDestinationClimbs) {
  R().lPhase = PHASE_APPROACH;
  std::strcpy(Pl().szTo, "LFPG");
  rig.ModelAv().dRadioAlt = 300;
  rig.ModelAv().dAltitude = 400;
  rig.Manettes().lLeverPos[1] = LEVER_TOGA;
  // The previous position matches the current one, so the first step sees no movement. Go-around
  // needs the change into TOGA, hence the step at CLB before the lever returns.
  In().lPrevLever[1] = LEVER_TOGA;
  Step();
  EXPECT_EQ(R().lPhase, PHASE_APPROACH);  // already there: no move
  rig.Manettes().lLeverPos[1] = LEVER_CLB;
  Step();
  rig.Manettes().lLeverPos[1] = LEVER_TOGA;
  Step();
  EXPECT_EQ(R().lPhase, PHASE_GO_AROUND);
  EXPECT_EQ(rig.Log().Count("GoAroundFpln"), 1);
  EXPECT_STREQ(In().szGaDest, "LFPG");
  R().cVertMode = 3;
  // Well below the 400 ft flown, so the acceleration altitude is already passed and only the
  // unchanged destination holds the go-around phase.
  Pl().lGaAcc = 100;
  Step();
  EXPECT_EQ(R().lPhase, PHASE_GO_AROUND);  // same destination
  std::strcpy(Pl().szTo, "LFPO");
  Step();
  EXPECT_EQ(R().lPhase, PHASE_CLIMB);
}

TEST_F(Phases, GoAroundToANewDestinationClimbsFromTheGoAroundAccelerationAltitude) {
  // The destinations differ from the start, which leaves vertical mode and altitude to decide each
  // row.
  std::strcpy(In().szGaDest, "LFPG");
  std::strcpy(Pl().szTo, "LFPO");
  Pl().lGaAcc = 1500;
  struct Case {
    uint8_t mode;
    double alt;
    int32_t phase;
  };
  const Case cases[] = {
      {1, 1499.9, PHASE_GO_AROUND},  // below it in the go-around pitch mode
      {1, 1500.0, PHASE_CLIMB},      // at it
      {2, 800.0, PHASE_CLIMB},       // below it, a climb mode flown
      {9, 800.0, PHASE_CLIMB},
      {10, 800.0, PHASE_GO_AROUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.alt);
    R().lPhase = PHASE_GO_AROUND;
    R().cVertMode = c.mode;
    rig.ModelAv().dAltitude = rig.ModelAv().dPressAlt = c.alt;
    // Keeps the radio altitude clear of the ground, 700 ft in the 800 ft rows, so no row can pass
    // for a landing.
    rig.ModelAv().dRadioAlt = c.alt - 100.0;
    Step();
    EXPECT_EQ(R().lPhase, c.phase);
  }
}

TEST_F(Phases, DestinationServicesAfterGoAround) {
  SteerServices& s = R().Services;
  std::strcpy(In().szGaDest, "LFPG");
  std::strcpy(Pl().szTo, "LFPG");
  R().lPhase = PHASE_GO_AROUND;
  EXPECT_EQ(s.NewDestPhase(), PHASE_GO_AROUND);
  std::strcpy(Pl().szTo, "LFPO");
  EXPECT_EQ(s.NewDestPhase(), PHASE_CLIMB);

  // Set again so that the second service starts from go-around whatever the calls before it left
  // behind.
  R().lPhase = PHASE_GO_AROUND;
  std::strcpy(rig.Planner().SecondaryFPLN.szTo, "LFPO");
  s.SecDestPhase();
  EXPECT_EQ(R().lPhase, PHASE_GO_AROUND);  // same destination
  std::strcpy(rig.Planner().SecondaryFPLN.szTo, "EGLL");
  // The climb preselection must also be applied when this service starts the climb, not only when
  // the phase step does.
  Pl().dClbSelSpd = 240;
  Df(PF_PerfClbSelSpd).lEntered = 1;
  s.SecDestPhase();
  EXPECT_EQ(R().lPhase, PHASE_CLIMB);
  EXPECT_EQ(Calls("FcuSetWindowValue(0, 240)"), 1);
}

}  // namespace

namespace {

TEST(PhasesTwoMcdus, EveryPhaseChangeRefreshesPerfOnBoth) {
  pxtest::SteererRig::Options o = steertest::HalfSecond();
  o.secondMcdu = true;
  pxtest::SteererRig rig(o);
  ASSERT_EQ(rig.StartAndBind(), 0) << rig.Host().Events();
  // Drops whatever start and binding logged, so the count below holds only refreshes from the
  // phase change.
  rig.Log().Clear();
  rig.Rec().lPhase = PHASE_TAKE_OFF;
  rig.Planner().PrimaryFPLN.lAcc = 1500;
  rig.Planner().PrimaryFPLN.lCrzFl = 350;
  rig.Planner().PrimaryFPLN.dDistDest = 900;
  // Above the 1500 ft acceleration altitude but far below FL 350 and 900 NM out, so the first call
  // moves to climb and the second finds no reason to move on. One change with two MCDUs gives two
  // refreshes.
  rig.ModelAv().dAltitude = 1600;
  steerer::FlightPhase(rig.St());
  EXPECT_EQ(rig.Rec().lPhase, PHASE_CLIMB);
  EXPECT_EQ(rig.Log().Count("MajPerf"), 2);
  steerer::FlightPhase(rig.St());  // no change: no refresh
  EXPECT_EQ(rig.Log().Count("MajPerf"), 2);
}

}  // namespace
