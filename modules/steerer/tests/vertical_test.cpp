// The vertical column: knob bands, capture, approach modes, the vertical
// speed alert and the new cruise level, one run of the logic at a time.
#include <cmath>

#include "flight_fixture.h"

namespace {

using steertest::Flight;

// Each test starts airborne in the climb phase, with the cruise level at FL350 and the destination
// far away, then sets the modes it needs by hand. What one Run leaves in the records is the start
// of the next, so the order of the At and Run calls inside a test matters.
class Vertical : public Flight {
 protected:
  void SetUp() override {
    Flight::SetUp();
    R().lNoApFd = 0;
    R().lPhase = PHASE_CLIMB;
    rig.ModelAv().lAcState = MODELAV_STATE_AIRBORNE;
    Pl().lCrzFl = 350;
    Pl().dDistDest = 900;
  }
  // Both altitudes get the same value, so no pressure setting comes between them. The radio
  // altitude does not follow them: left out, it is 5000 ft, well clear of the 400 ft and 40 ft
  // rules that other tests step across.
  void At(double alt, double ra = 5000) {
    rig.ModelAv().dAltitude = alt;
    rig.ModelAv().dPressAlt = alt;
    rig.ModelAv().dRadioAlt = ra;
  }
  // The event is there for one run of the logic and cleared after it, so a later Run() is a plain
  // cycle and not a second turn of the same knob.
  void Run(int32_t event = 0) {
    rig.Fcu().lLastEvent = event;
    steerer::VertModeLogic(rig.St());
    rig.Fcu().lLastEvent = 0;
  }
  SFcu& Fcu() { return rig.Fcu(); }
};

// The band is open at its edge: 10 ft away the hold (8) stays, 11 ft away the open climb (5)
// engages. lVertManaged is 1 for both, so only the mode tells them apart.
TEST_F(Vertical, AltKnobPulledOpensOnlyBeyond10Ft) {
  for (double away : {10.0, 11.0}) {
    SCOPED_TRACE(away);
    R().cVertMode = 8;
    R().lVertManaged = 1;
    At(10000);
    Fcu().dSelAlt = 10000 + away;
    Run(FCU_EVT_ALT_PULL);
    EXPECT_EQ(R().cVertMode, away > 10 ? 5 : 8);
    EXPECT_EQ(R().lVertManaged, 1);
  }
}

// Held at an altitude the level-off lamp is lit; the ALT knob pulled puts it
// out and opens the climb or descent all the same, in that cycle.
TEST_F(Vertical, AltKnobPulledFromAHoldWithTheLevelOffLampLitOpens) {
  for (const double sel : {6000.0, 14000.0}) {
    SCOPED_TRACE(sel);
    // The two passes share one rig. The first ends in mode 6 with the lamp out, so the hold and
    // the lamp have to be set again for the second.
    R().cVertMode = 8;
    R().lVertManaged = 1;
    Fcu().lPbState[FCU_PB_LEVEL_OFF] = 1;
    At(10000);
    Fcu().dSelAlt = sel;
    Run(FCU_EVT_ALT_PULL);
    EXPECT_EQ(Fcu().lPbState[FCU_PB_LEVEL_OFF], 0);
    // From 10000 ft, 6000 selected gives the open descent (6) and 14000 the open climb (5).
    EXPECT_EQ(R().cVertMode, sel > 10000 ? 5 : 6);
    EXPECT_EQ(R().lVertManaged, 1);
  }
}

// A push needs a wider gap than a pull: 40 ft would already open a climb when pulled, yet pushed
// it leaves the hold alone. At 60 ft lVertManaged goes from 1 to 2.
TEST_F(Vertical, AltKnobPushedArmsManagedOnlyBeyond50Ft) {
  for (double away : {40.0, 60.0}) {
    SCOPED_TRACE(away);
    R().cVertMode = 8;
    R().lVertManaged = 1;
    R().lLatManaged = 2;
    R().cAltArmed = 0;
    R().cLatMode = 5;
    At(10000);
    rig.ModelAv().dVertSpd = 0;
    Fcu().dSelAlt = 10000 + away;
    Run(FCU_EVT_ALT_PUSH);
    EXPECT_EQ(R().lVertManaged, away > 50 ? 2 : 1);
    EXPECT_EQ(R().cVertMode, away > 50 ? 3 : 8);  // managed climb, or the hold kept inside the band
  }
}

// The distance is 0.3 x 1500 = 450 ft. At 9550 ft the aircraft is exactly 450 ft below the target
// and stays in V/S; at 9551 ft, 449 ft below, the capture (9) starts, so the comparison is strict.
TEST_F(Vertical, CaptureStartsAtThreeTenthsOfTheVerticalSpeed) {
  R().cVertMode = 2;
  R().lVertManaged = 0;
  R().cAltArmed = 3;
  R().dAltTarget = 10000;
  Fcu().dSelAlt = 10000;
  Fcu().dSelVs = 1500;
  rig.ModelAv().dVertSpd = 1500;
  At(9550);
  Run();
  EXPECT_EQ(R().cVertMode, 2);
  EXPECT_EQ(R().cAltArmed, 3);
  At(9551);
  Run();
  EXPECT_EQ(R().cVertMode, 9);
  EXPECT_EQ(R().lAltCapture, 1);
  EXPECT_EQ(R().lVertManaged, 1);
  At(9700);
  Run();
  EXPECT_EQ(R().cVertMode, 9);
  R().dAltTarget = 10300;  // the target moved by more than 250 ft
  Run();
  // The capture given up goes back to what it was started from, V/S (2) with lVertManaged 0,
  // rather than holding an altitude that is no longer the target.
  EXPECT_EQ(R().cVertMode, 2);
  EXPECT_EQ(R().lAltCapture, 0);
  EXPECT_EQ(R().lVertManaged, 0);
}

// The capture ends 20 ft from the target, edge included: 34979 ft is 21 ft short and still
// captures, 34980 ft holds. The hold is the cruise one (10) here because 35000 ft is the FL350 of
// SetUp and the phase is cruise.
TEST_F(Vertical, CaptureEndsInAltitudeOrCruiseHold) {
  R().cVertMode = 9;
  R().lVertManaged = 1;
  R().dAltTarget = 35000;
  // Mode 9 is written directly, without the run that would have started the capture, so the
  // captured altitude is set by hand to agree with the target.
  rig.St().in.dAltCaptured = 35000;
  Fcu().dSelAlt = 35000;
  R().lPhase = PHASE_CRUISE;
  At(34979);
  Run();
  EXPECT_EQ(R().cVertMode, 9);
  At(34980);
  Run();
  EXPECT_EQ(R().cVertMode, 10);
  EXPECT_EQ(Fcu().lPbState[FCU_PB_LEVEL_OFF], 1);
}

// One approach flown through its whole chain: 14 captured, 15 tracked, 20 land, 18 flare, 19
// roll-out, 0 at the stop. Each step starts from the mode the last one left, so a step taken out
// or moved breaks those after it.
TEST_F(Vertical, GlideSlopeToLandFlareAndRollOut) {
  R().lPhase = PHASE_APPROACH;
  R().cVertMode = 14;
  R().lVertManaged = 2;
  R().lLatManaged = 2;
  R().cLatMode = 7;
  Fcu().lPbState[FCU_PB_APPR] = 1;
  rig.RadioNav().lIlsTuned = 1;
  rig.RadioNav().lGsValid = 2;
  At(1500, 1000);
  Run();
  EXPECT_EQ(R().cVertMode, 14);
  rig.RadioNav().lGsValid = 3;
  Run();
  EXPECT_EQ(R().cVertMode, 15);
  At(405, 405);
  Run();
  EXPECT_EQ(R().cVertMode, 15);  // the localizer is not tracked yet
  R().cLatMode = 8;
  Run();
  EXPECT_EQ(R().cVertMode, 20);
  // Land covers both axes: the lateral mode is cleared from 8 to 0 in the run that engages 20.
  EXPECT_EQ(R().cLatMode, 0);
  // The flare needs less than 40 ft: 40 stays in land, 39.9 flares. The roll-out below is just as
  // strict, with 0.5 ft still in the flare and 0.4 ft out of it.
  At(40, 40);
  Run();
  EXPECT_EQ(R().cVertMode, 20);
  At(39.9, 39.9);
  Run();
  EXPECT_EQ(R().cVertMode, 18);
  At(0.5, 0.5);
  Run();
  EXPECT_EQ(R().cVertMode, 18);
  At(0.4, 0.4);
  Run();
  EXPECT_EQ(R().cVertMode, 19);
  // Slow is not stopped: at 0.5 kt the roll-out goes on, and only a speed of 0 clears the mode and
  // its box.
  rig.ModelAv().dCas = 0.5;
  Run();
  EXPECT_EQ(R().cVertMode, 19);
  rig.ModelAv().dCas = 0;
  Run();
  EXPECT_EQ(R().cVertMode, 0);
  EXPECT_EQ(R().cVertBox, 0);
}

TEST_F(Vertical, GlideSlopeEngagesFromItsArmOnlyOnceCapturedOrTracked) {
  // The arm and the mode are written again on each pass, as a pass that engages clears the one and
  // changes the other.
  for (int32_t gs : {0, 1, 2, 3}) {
    SCOPED_TRACE(gs);
    R().lPhase = PHASE_APPROACH;
    R().cVertMode = 8;
    R().cVertArmed = 7;
    R().lVertManaged = 2;
    R().lLatManaged = 2;
    R().cLatMode = 8;
    Fcu().lPbState[FCU_PB_APPR] = 1;
    rig.RadioNav().lIlsTuned = 1;
    rig.RadioNav().lGsValid = gs;
    At(3000, 2750);
    Run();
    // (tracked, the capture goes on to the track in the same run)
    EXPECT_EQ(R().cVertMode, gs == 3 ? 15 : (gs == 2 ? 14 : 8));
    // Engaging uses up the arm. With 0 or 1 it stays at 7, so a later run can still engage the
    // slope.
    EXPECT_EQ(R().cVertArmed, gs > 1 ? 0 : 7);
  }
}

// The band is open on both sides: 99.9 ft above or below engages, 100.0 ft does not. A deviation
// of exactly 0 counts as on the path, not as a missing value.
TEST_F(Vertical, FinalApproachEngagesOnlyWithin100FtOfThePath) {
  Pl().lTypeAppr[0] = 5;  // non-precision
  Pl().L[0]->cApprFixCode = 'I';
  for (double dev : {99.9, 100.0, -99.9, -100.0, 0.0}) {
    SCOPED_TRACE(dev);
    R().lPhase = PHASE_APPROACH;
    R().cVertMode = 8;
    R().cVertArmed = 8;
    R().lVertManaged = 2;
    R().lLatManaged = 2;
    R().cLatMode = 6;
    R().dVertDev = dev;
    Fcu().lPbState[FCU_PB_APPR] = 1;
    At(3000, 2750);
    Run();
    const bool engaged = std::fabs(dev) < 100.0;
    EXPECT_EQ(R().cVertMode, engaged ? 17 : 8);
    EXPECT_EQ(R().cVertArmed, engaged ? 0 : 8);
  }
}

// The slope was being tracked (15) when the ILS went away, so the aircraft drops to V/S (2). The
// lateral change is checked through the logged PFD call, expected once for the single run.
TEST_F(Vertical, GlideSlopeWithoutIlsRevertsToVerticalSpeed) {
  R().lPhase = PHASE_APPROACH;
  R().cVertMode = 15;
  R().lVertManaged = 2;
  Fcu().lPbState[FCU_PB_APPR] = 1;
  rig.RadioNav().lIlsTuned = 0;
  At(1500, 1000);
  Run();
  EXPECT_EQ(R().cVertMode, 2);
  EXPECT_EQ(Calls("PfdSetLatMode(1)"), 1);
}

TEST_F(Vertical, FinalApproachWithoutMdaLeavesBelow400Ft) {
  R().lPhase = PHASE_APPROACH;
  R().cVertMode = 17;
  R().lVertManaged = 2;
  R().lLatManaged = 2;
  R().cLatMode = 6;
  for (int32_t pb : {FCU_PB_AP1, FCU_PB_AP2, FCU_PB_APPR}) Fcu().lPbState[pb] = 1;
  // The limit is on the radio altitude: 400 ft keeps the final approach and 399 ft leaves it,
  // while the altitude itself is near 800 ft.
  At(800, 400);
  Run();
  EXPECT_EQ(R().cVertMode, 17);
  At(799, 399);
  Run();
  EXPECT_EQ(R().cVertMode, 2);
  EXPECT_EQ(R().lVertManaged, 0);
  for (int32_t pb : {FCU_PB_AP1, FCU_PB_AP2, FCU_PB_APPR}) EXPECT_EQ(Fcu().lPbState[pb], 0) << pb;
  EXPECT_EQ(R().cLatMode, 3);  // heading
}

// The final approach runs with the lateral mode at 0, so leaving it must give the aircraft a
// lateral mode again, here NAV. The two 5s differ: cLatMode 5 is NAV, cVertMode 5 the open climb,
// as 3000 ft is above 1500 ft.
TEST_F(Vertical, AltKnobPulledInFinalApproachReturnsToManagedLateral) {
  R().lPhase = PHASE_APPROACH;
  R().cVertMode = 17;
  R().lVertManaged = 2;
  R().cLatMode = 0;
  Host().lFmgsLoad = 3;
  Fcu().lPbState[FCU_PB_APPR] = 1;
  Fcu().dSelAlt = 3000;
  At(1500, 1000);
  Run(FCU_EVT_ALT_PULL);
  EXPECT_EQ(R().cLatMode, 5);
  EXPECT_EQ(Fcu().lPbState[FCU_PB_APPR], 0);
  EXPECT_EQ(R().cVertMode, 5);
}

TEST_F(Vertical, SelectedPathAngleAlertsOnceWhenTheAircraftDrifts) {
  // -3 degrees at 300 kt: -1590 ft/min, so the band ends at -1090.
  R().cVertMode = 7;
  R().lVertManaged = 0;
  // Track and path angle are selected, so dSelFpa is the target and not dSelVs.
  Fcu().lHdgTrkSel = 1;
  Fcu().dSelFpa = -3.0;
  Fcu().dSelAlt = 3000;
  Host().lFmgsLoad = 3;
  rig.ModelAv().dTas = 300;
  At(8000);
  // -1300 and -1200 are 290 and 390 ft/min from the wanted -1590, inside the 500 ft/min band. The
  // later -1000 and -900 are 590 and 690 ft/min away, outside it.
  for (double vs : {-1300.0, -1200.0}) {
    rig.ModelAv().dVertSpd = vs;
    Run();
  }
  EXPECT_EQ(Played("messp5.wav"), 0);
  EXPECT_NE(R().cVertBox, 2);
  for (double vs : {-1000.0, -900.0}) {
    rig.ModelAv().dVertSpd = vs;
    Run();
  }
  // Two runs in a row are outside the band but the sound plays once: it marks the drift beginning,
  // while the box stays at 2.
  EXPECT_EQ(Played("messp5.wav"), 1);
  EXPECT_EQ(R().cVertBox, 2);
  EXPECT_STREQ(R().szVertText, "-3.0'");
}

TEST_F(Vertical, VerticalSpeedTextIsCutToFiveCharacters) {
  R().cVertMode = 2;
  R().lVertManaged = 0;
  Fcu().dSelVs = -10000;
  Fcu().dSelAlt = 3000;
  At(8000);
  Run();
  // "-10000" has six characters and loses its last zero; the shorter -700 is padded on the left to
  // the same width of five.
  EXPECT_STREQ(R().szVertText, "-1000");
  Fcu().dSelVs = -700;
  Run();
  EXPECT_STREQ(R().szVertText, " -700");
}

// 43000 ft would be FL430, but the new level stops at 410, and the message shows the limited
// value. The linked secondary plan takes the same level.
TEST_F(Vertical, FcuAltitudeAboveTheCruiseLevelBecomesTheNewLevel) {
  R().lLatManaged = 2;
  Df(PF_InitACrzFl).lState = FIELD_VALUE;
  Fcu().dSelAlt = 43000;
  // Set directly, since NewCrzAltCheck is called here without Run. It is still set at the second
  // call, so what keeps that call quiet is the level already being 410, not a missing push.
  Fcu().lLastEvent = FCU_EVT_ALT_PUSH;
  rig.Planner().SecondaryFPLN.lPlanWord = 1;
  rig.Planner().lSecLinked = 1;
  At(20000);
  steerer::NewCrzAltCheck(rig.St());
  EXPECT_EQ(Pl().lCrzFl, 410);
  EXPECT_EQ(rig.Planner().SecondaryFPLN.lCrzFl, 410);
  EXPECT_EQ(Calls("AffMessageTexte(2, 7, 61, \"NEW CRZ ALT-41000\", 1)"), 1);
  EXPECT_EQ(Calls("ForceNouvellesPreds(0)"), 1);
  EXPECT_EQ(Calls("ForceNouvellesPreds(1)"), 1);
  steerer::NewCrzAltCheck(rig.St());  // FL 410 already: nothing new
  EXPECT_EQ(rig.Log().Count("AffMessageTexte"), 1);
}

TEST_F(Vertical, FcuAltitudeOutsideAnyLevelGivesABoundedLevel) {
  R().lPhase = PHASE_CRUISE;
  R().cVertMode = 2;
  // A value this large fits no int32_t, and converting it unbounded would be undefined behaviour
  // in C++. The level has to be limited first, which gives 0 and the text "00000".
  Fcu().dSelAlt = -1e300;  // far below: a descent wanted in cruise
  At(35000);
  steerer::NewCrzAltCheck(rig.St());
  EXPECT_EQ(Pl().lCrzFl, 0);
  EXPECT_EQ(Calls("AffMessageTexte(2, 7, 61, \"NEW CRZ ALT-00000\", 1)"), 1);
}

// The same push as for 43000 ft, but 30000 ft is under FL350: in climb a lower FCU altitude is a
// step on the way, so the level stays and no new predictions are asked.
TEST_F(Vertical, FcuAltitudeBelowTheCruiseLevelKeepsItInClimb) {
  R().lLatManaged = 2;
  Df(PF_InitACrzFl).lState = FIELD_VALUE;
  Fcu().dSelAlt = 30000;
  Fcu().lLastEvent = FCU_EVT_ALT_PUSH;
  At(20000);
  steerer::NewCrzAltCheck(rig.St());
  EXPECT_EQ(Pl().lCrzFl, 350);
  EXPECT_EQ(rig.Log().Count("ForceNouvellesPreds"), 0);
}

}  // namespace

namespace {

class VerticalGround : public steertest::Flight {};

// The first run has all the conditions but the flaps, the second adds only flaps 1, so the step
// from mode 0 to 1 is due to the flaps alone.
TEST_F(VerticalGround, TakeOffThrustWithV2AndFlapsEngagesTheTakeOffMode) {
  SSteerer& r = R();
  r.lPhase = PHASE_PREFLIGHT;
  r.lNoApFd = 0;
  Pl().lAcc = 1500;
  Pl().lCrzFl = 350;
  rig.Fcu().dSelAlt = 5000;
  rig.Planner().Fields.Pages.lIrsAligned = 1;
  rig.Manettes().lEngineRunning[0] = 1;
  rig.Manettes().lLeverPos[0] = LEVER_TOGA;
  Df(PF_PerfTakeOffV2).lState = FIELD_VALUE;
  steerer::VertModeLogic(rig.St());
  EXPECT_EQ(r.cVertMode, 0);  // flaps up
  EXPECT_EQ(r.lVertManaged, 2);  // acceleration altitude below the FCU: managed
  EXPECT_EQ(r.cAltArmed, 2);     // climb armed, light FMGS, no NAV yet
  rig.Manettes().lFlapsLever = 1;
  steerer::VertModeLogic(rig.St());
  EXPECT_EQ(r.cVertMode, 1);
  EXPECT_EQ(r.cVertBox, 1);
}

}  // namespace

namespace {

class VerticalClimb : public steertest::Flight {
 protected:
  // A managed climb in NAV on the flight directors, airborne at altFt (the
  // radio altitude 400 ft less) climbing 1000 ft/min, acceleration at 1900 ft.
  SSteerer& ManagedClimb(uint8_t altArmed, int32_t crzFl, double altFt) {
    SSteerer& r = R();
    r.lNoApFd = 0;
    r.lPhase = PHASE_CLIMB;
    r.cLatMode = 5;
    r.lLatManaged = 2;
    r.cVertMode = 3;
    r.lVertManaged = 2;
    r.cAltArmed = altArmed;
    Pl().lAcc = 1900;
    Pl().lCrzFl = crzFl;
    rig.ModelAv().lAcState = MODELAV_STATE_AIRBORNE;
    rig.ModelAv().dAltitude = rig.ModelAv().dPressAlt = altFt;
    rig.ModelAv().dRadioAlt = altFt - 400;
    rig.ModelAv().dVertSpd = 1000;
    return r;
  }
};

// Climb armed at take-off, the managed climb engages above the acceleration
// altitude; once the climb arm lapses the FCU altitude arms in its place
// (the cruise level's own mode when they are equal), so the climb captures.
TEST_F(VerticalClimb, ClimbEngagedFromTakeOffArmsTheFcuAltitude) {
  struct Case {
    double sel;
    uint8_t armed;
  };
  for (const Case& c : {Case{12000, 5}, Case{10000, 3}}) {
    SCOPED_TRACE(c.sel);
    // 2500 ft is 600 ft above the acceleration altitude, so the climb arm (1) lapses in this run.
    // 12000 ft equals FL120 and arms 5; 10000 ft is below it and arms 3.
    SSteerer& r = ManagedClimb(1, 120, 2500);
    rig.Fcu().dSelAlt = c.sel;
    steerer::VertModeLogic(rig.St());
    EXPECT_EQ(r.cAltArmed, c.armed);
    EXPECT_EQ(r.cVertMode, 3);
  }
}

// The constraint at 8000 ft comes before the FCU altitude of 12000 ft. At or above lets the climb
// go through it, so the FCU altitude stays armed (3); the two other kinds need a level-off there
// and arm 4.
TEST_F(VerticalClimb, AnAtOrAboveClimbConstraintDoesNotArmItsAltitude) {
  struct Case {
    int32_t kind;  // 1 at or above, 2 at, 3 at or below
    uint8_t armed;
  };
  for (const Case& c : {Case{1, 3}, Case{2, 4}, Case{3, 4}}) {
    SCOPED_TRACE(c.kind);
    SSteerer& r = ManagedClimb(3, 200, 5000);
    Pl().lClbAltCstr = c.kind;
    Pl().dClbAltCstr = 8000;
    rig.Fcu().dSelAlt = 12000;
    steerer::VertModeLogic(rig.St());
    EXPECT_EQ(r.cAltArmed, c.armed);
  }
}

// Arming follows the actual vertical speed and not just the mode: the managed descent (4) engages
// at 0 ft/min with nothing armed, and the arm comes at -1500 ft/min.
TEST_F(VerticalClimb, ADescentPushedFromTheLevelArmsTheFcuAltitudeOnceItDescends) {
  SSteerer& r = R();
  r.lNoApFd = 0;
  r.lPhase = PHASE_CRUISE;
  r.cLatMode = 5;
  r.lLatManaged = 2;
  r.cVertMode = 10;
  r.lVertManaged = 2;
  r.cAltArmed = 0;
  Pl().lCrzFl = 120;
  Pl().dDistDest = 20;
  rig.Fcu().dSelAlt = 3000;
  SModelAv& m = rig.ModelAv();
  m.lAcState = MODELAV_STATE_AIRBORNE;
  m.dAltitude = m.dPressAlt = 11986;
  m.dRadioAlt = 11586;
  m.dVertSpd = 0;
  rig.Fcu().lLastEvent = FCU_EVT_ALT_PUSH;
  steerer::VertModeLogic(rig.St());
  rig.Fcu().lLastEvent = 0;
  ASSERT_EQ(r.cVertMode, 4);
  EXPECT_EQ(r.cAltArmed, 0);  // still level: nothing to arm yet
  m.dVertSpd = -1500;
  m.dAltitude = m.dPressAlt = 11900;
  steerer::VertModeLogic(rig.St());
  EXPECT_EQ(r.cAltArmed, 3);
  EXPECT_EQ(r.cVertMode, 4);
}

// The roll-out must still end when the phase is already done and lVertManaged is 0, or mode 19
// would stay for good. 12 kt keeps it, 0 clears it.
TEST_F(VerticalClimb, RollOutEndsAtAStopAfterTheEndOfTheFlight) {
  SSteerer& r = R();
  r.lNoApFd = 0;
  r.lPhase = PHASE_DONE;
  r.lVertManaged = 0;  // given up at the end of the flight
  r.cVertMode = 19;
  SModelAv& m = rig.ModelAv();
  m.lAcState = MODELAV_STATE_GROUND;
  m.dRadioAlt = 0;
  m.dCas = 12;
  steerer::VertModeLogic(rig.St());
  EXPECT_EQ(r.cVertMode, 19);
  m.dCas = 0;
  steerer::VertModeLogic(rig.St());
  EXPECT_EQ(r.cVertMode, 0);
}

// The counterpart of the climb from take-off: the same arm lapses in a hold (8), so it goes to 0
// and not to the FCU altitude.
TEST_F(VerticalClimb, ClimbArmLapsingWithoutAClimbArmsNothing) {
  SSteerer& r = R();
  r.lNoApFd = 0;
  r.lPhase = PHASE_CLIMB;
  r.cLatMode = 5;
  r.cVertMode = 8;  // level: no climb to arm a level-off for
  r.lVertManaged = 1;
  r.cAltArmed = 1;
  rig.Fcu().dSelAlt = 12000;
  rig.ModelAv().lAcState = MODELAV_STATE_AIRBORNE;
  rig.ModelAv().dAltitude = rig.ModelAv().dPressAlt = 5000;
  rig.ModelAv().dVertSpd = 0;
  steerer::VertModeLogic(rig.St());
  EXPECT_EQ(r.cAltArmed, 0);
}

}  // namespace
