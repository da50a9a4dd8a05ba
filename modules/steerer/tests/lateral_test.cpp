// The lateral column: arming and engaging navigation, the localizer and the
// runway modes, the intercept point kept while navigation is armed, the DIR
// TO PLANNER orders and the go-around modes.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "flight_fixture.h"
#include "records/planner_traits.h"

namespace {

using steertest::Flight;

pxtest::SteererRig::Options WithDebug() {
  pxtest::SteererRig::Options o = steertest::HalfSecond();
  o.debugOutput = "file";
  return o;
}

class Lateral : public Flight {
 protected:
  void SetUp() override {
    Flight::SetUp();
    FPLN& pl = Pl();
    saved_[0] = pl.L[0];
    saved_[1] = pl.L[1];
    saved_[2] = pl.L[2];
    savedNb_ = pl.lNbL;
    // A leg of 30 NM east from FROM1 to TO001 (N45 E005 onwards).
    Point(from_, "FROM1", planner_traits::kWaypoint, 2700.0, 300.0);
    Point(to_, "TO001", planner_traits::kWaypoint, 0.0, 0.0);
    Compute().CalcPointAtBrgDist(from_.dLat, from_.dLong, 90.0, 30.0, &to_.dLat, &to_.dLong);
    from_.dLegCrs = Compute().CalcBearing(from_.dLat, from_.dLong, to_.dLat, to_.dLong);
    from_.dLegDist = 30.0;
    to_.dLegCrs = Compute().CalcBearing(to_.dLat, to_.dLong, from_.dLat, from_.dLong) + 180.0;
    from_.lLegKind = to_.lLegKind = planner_traits::kLegTF;
    Point(end_, "", planner_traits::kEndFpln, 0.0, 0.0);
    pl.L[0] = &from_;
    pl.L[1] = &to_;
    pl.L[2] = &end_;
    pl.lNbL = 3;
    rig.Planner().Fields.Pages.lIrsAligned = 1;
    // A flight director flies: the lateral modes work.
    rig.Fcu().lPbState[FCU_PB_FD1] = 1;
    R().cFdEngaged = 1;
    R().lNoApFd = 0;
  }
  void TearDown() override {
    FPLN& pl = Pl();
    for (int i = 0; i < 3; ++i) pl.L[i] = saved_[i];
    pl.lNbL = savedNb_;
  }
  void Airborne(double ra) {
    rig.ModelAv().lAcState = MODELAV_STATE_AIRBORNE;
    rig.ModelAv().dRadioAlt = ra;
    rig.ModelAv().dAltitude = ra;
  }
  SFcu& Fcu() { return rig.Fcu(); }
  // The approach phase in NAV, an ILS approach tuned, LOC pushed.
  void LocPushedInNav() {
    R().lPhase = PHASE_APPROACH;
    R().cFdEngaged = 1;
    R().lLatManaged = 2;
    R().cLatMode = 5;
    rig.RadioNav().lIlsTuned = 1;
    Pl().lTypeAppr[0] = 2;
    Fcu().lPbState[FCU_PB_LOC] = 1;
  }
  const SCompute& Compute() { return *rig.St().links.pCompute; }
  // The aircraft `before` NM before the TO point along the leg and `right`
  // NM to the right of it, heading along the leg.
  void Place(double before, double right) {
    SModelAv& m = rig.ModelAv();
    const double back = Compute().CalcBearing(to_.dLat, to_.dLong, from_.dLat, from_.dLong);
    double lat, lng;
    Compute().CalcPointAtBrgDist(to_.dLat, to_.dLong, back, before, &lat, &lng);
    const double course = Compute().CalcBearing(lat, lng, to_.dLat, to_.dLong);
    Compute().CalcPointAtBrgDist(lat, lng, course + 90.0, right, &m.dLatitude, &m.dLongitude);
    m.dHeading = m.dTrack = course;
  }
  // One cycle with the FCU event `ev`, which lasts that cycle only.
  void Event(int32_t ev) {
    Fcu().lLastEvent = ev;
    rig.Cycle();
    Fcu().lLastEvent = FCU_EVT_NONE;
  }
  void DirTo(int32_t type) { R().Services.FMADirToAction(type); }

  EleFpln from_{}, to_{}, end_{};
  EleFpln* saved_[3] = {};
  int32_t savedNb_ = 0;
};

TEST_F(Lateral, HeadingKnobPushedOffTheLegArmsNavAndRefreshesTheInterceptUntilWithin1Nm) {
  R().lPhase = PHASE_CLIMB;
  Airborne(8000);
  Pl().lCrzFl = 350;
  rig.ModelAv().dGroundSpeed = 300.0;
  rig.ModelAv().dTurnRadius = 2.0;
  R().lLatManaged = 0;
  Place(20.0, 5.0);
  rig.Cycle();
  ASSERT_EQ(R().cLatMode, 3);
  ASSERT_NEAR(R().dXtk, 5.0, 0.1);
  rig.Log().Clear();
  Event(FCU_EVT_HDG_PUSH);
  EXPECT_EQ(R().cLatArmed, 4);
  EXPECT_EQ(R().lLatManaged, 1);
  EXPECT_EQ(R().cLatMode, 3);
  // 0.5 s cycles: a refresh once 1.5 s have gathered, every third cycle.
  int seen[7] = {};
  for (int i = 1; i < 7; ++i) {
    rig.Cycle();
    seen[i] = rig.Log().Count("InsIntcptWpt");
  }
  EXPECT_EQ(seen[1], 0);
  EXPECT_EQ(seen[2], 1);
  EXPECT_EQ(seen[4], 1);
  EXPECT_EQ(seen[5], 2);
  EXPECT_EQ(rig.Log().Count("DelIntcptWpt"), 0);
  Place(18.0, -0.9);  // the limit holds for either side
  rig.Cycle();
  ASSERT_LT(R().dXtk, -0.8);  // the sine rule on the sphere: -0.96 NM
  ASSERT_GE(R().dXtk, -1.0);
  EXPECT_EQ(R().cLatMode, 3);  // the mode logic sees the new cross track next cycle
  rig.Cycle();
  EXPECT_EQ(R().cLatMode, 5);
  EXPECT_EQ(R().cLatArmed, 0);
  EXPECT_EQ(R().lLatManaged, 2);
  EXPECT_EQ(rig.Log().Count("DelIntcptWpt"), 1);
  EXPECT_EQ(rig.Log().Count("InsIntcptWpt"), 2);
}

TEST_F(Lateral, ArmedNavEngagesWhenTheTurnAnticipationReachesTheToPoint) {
  R().lPhase = PHASE_CRUISE;
  Airborne(30000);
  Pl().lCrzFl = 300;
  R().cApEngaged = 2;
  // A 160-degree turn at TO001: the anticipation reaches its 10 NM.
  to_.dLegCrs = from_.dLegCrs + 160.0;
  rig.ModelAv().dGroundSpeed = 420.0;
  rig.ModelAv().dTurnRadius = 3.0;
  Place(12.0, 5.0);
  rig.Cycle();
  Event(FCU_EVT_HDG_PUSH);
  ASSERT_EQ(R().cLatArmed, 4);
  Place(6.0, 5.0);  // 7.8 NM to go, 5 NM off the leg
  rig.Cycle(2);
  ASSERT_NEAR(R().dTurnAnticip, 10.0, 1e-9);
  EXPECT_EQ(R().cLatMode, 5);
}

// HDG pulled in NAV and pushed again: the heading window's dot comes back
// with NAV, at once on the leg, and with NAV armed off it (before, the
// pulled heading stayed in the window, no dot, while NAV flew on).
TEST_F(Lateral, HeadingPulledThenPushedInNavLightsTheDotAgain) {
  R().lPhase = PHASE_CRUISE;
  Airborne(30000);
  Pl().lCrzFl = 300;
  R().lLatManaged = 0;
  for (double right : {0.2, 5.0}) {
    SCOPED_TRACE(right);
    Place(20.0, 0.2);
    rig.Cycle();
    Event(FCU_EVT_HDG_PUSH);
    ASSERT_EQ(R().cLatMode, 5);
    Event(FCU_EVT_HDG_PULL);
    ASSERT_EQ(R().cLatMode, 3);
    Place(20.0, right);
    rig.Cycle();
    rig.Log().Clear();
    Event(FCU_EVT_HDG_PUSH);
    EXPECT_EQ(R().cLatMode, right < 1.0 ? 5 : 3);
    EXPECT_EQ(Calls("FcuSetWindowMode(1, 1)"), 1);
    EXPECT_EQ(Calls("FcuSetWindowMode(1, 0)"), 0);
  }
}

TEST_F(Lateral, ArmedNavIsDisarmedByAPullAndLeavesTheManagedWord) {
  R().lPhase = PHASE_CRUISE;
  Airborne(30000);
  R().cFdEngaged = 1;
  Pl().lCrzFl = 300;
  Place(25.0, 8.0);
  rig.Cycle();
  Event(FCU_EVT_HDG_PUSH);
  ASSERT_EQ(R().cLatArmed, 4);
  rig.Log().Clear();
  Event(FCU_EVT_HDG_PULL);
  EXPECT_EQ(R().cLatArmed, 0);
  EXPECT_EQ(R().lLatManaged, 0);
  EXPECT_EQ(R().cLatMode, 3);
  EXPECT_EQ(rig.Log().Count("DelIntcptWpt"), 1);
}

TEST_F(Lateral, TakeOffOnTheDepartureRunwayLocalizerFliesRunwayThenRunwayTrack) {
  std::strcpy(Pl().szDepRwy[0], "27");
  std::strcpy(rig.RadioNav().szIlsIdent, "27");
  rig.RadioNav().lIlsTuned = 1;
  rig.RadioNav().lLocValid = 3;
  rig.Manettes().lEngineRunning[0] = 1;
  rig.Manettes().lLeverPos[0] = LEVER_TOGA;
  rig.Manettes().lFlapsLever = 1;
  Df(PF_PerfTakeOffV2).lState = 8;
  Pl().lAcc = 1500;  // the phase stays take-off
  Pl().lCrzFl = 350;
  R().lPhase = PHASE_TAKE_OFF;
  R().lLatManaged = 2;
  R().cFdEngaged = 1;
  Fcu().cFcuState[0] = 1;  // keeps navigation from arming on the ground
  rig.Cycle();
  EXPECT_EQ(R().cLatMode, 1);
  R().cVertMode = 1;  // SRS, managed: the phase stays take-off
  R().lVertManaged = 2;
  R().lSpdMode = 2;
  Airborne(20);
  rig.Cycle();
  EXPECT_EQ(R().cLatMode, 1);
  Airborne(31);
  rig.Cycle();
  ASSERT_EQ(R().lPhase, PHASE_TAKE_OFF);
  EXPECT_EQ(R().cLatMode, 2);
  EXPECT_EQ(R().lLatManaged, 0);  // with the FCU state byte set
}

TEST_F(Lateral, TheLocalizerArmsAbove400FtThenCapturesAndTracks) {
  LocPushedInNav();
  Airborne(400);
  rig.Cycle();
  EXPECT_EQ(R().cLatArmed, 0);  // not above 400 ft
  Airborne(401);
  rig.Cycle();
  EXPECT_EQ(R().cLatArmed, 1);
  rig.RadioNav().lLocValid = 2;
  rig.Cycle();
  EXPECT_EQ(R().cLatMode, 7);
  EXPECT_EQ(R().cLatArmed, 0);
  rig.RadioNav().lLocValid = 3;
  rig.Cycle();
  EXPECT_EQ(R().cLatMode, 8);
  // A lost localizer in track returns to the selected heading.
  rig.RadioNav().lLocValid = 0;
  rig.Cycle();
  EXPECT_EQ(R().cLatMode, 3);
  EXPECT_EQ(R().lLatManaged, 0);
}

// A localizer lost in its capture (tuned away, or its antenna passed) also
// returns to the selected heading: the capture flew on with no signal.
TEST_F(Lateral, TheLocalizerLostInItsCaptureReturnsToTheHeading) {
  LocPushedInNav();
  Airborne(3000);
  rig.Cycle();
  ASSERT_EQ(R().cLatArmed, 1);
  rig.RadioNav().lLocValid = 2;
  rig.Cycle();
  ASSERT_EQ(R().cLatMode, 7);
  rig.RadioNav().lLocValid = 0;
  rig.Cycle();
  EXPECT_EQ(R().cLatMode, 3);
  EXPECT_EQ(R().lLatManaged, 0);
}

// The localizer of runway 36 (course 360) is captured only on an intercept
// toward the runway: a track within 90 degrees of the course, or, further
// off, one closing on the beam (right of it a track left of the course,
// positive deviations) whose turn onto the course meets the beam heading
// toward the runway, before the station, the turn taken half as wide
// again as its radius (a turn flown lags it): with a turn radius of 2 NM
// (3 NM so) from 110 degrees off, the turn shifts the aircraft 3 x sin 20
// = 1.026 NM toward the beam while still heading away; from 130, 1.928 NM;
// from 160, 2.819 NM. Nearer the beam than that it would cross it outbound
// (on the beam's line a track 111 degrees off was captured and the beam
// flown 2.4 NM beside; 0.72 NM right from 110 degrees, on the radius
// alone, would meet it).
// The turn begins after the roll into it, ground speed / 576 NM flown on
// the track: at 145 kt 0.2517 NM, 97 degrees off closing 0.2517 x sin 97 =
// 0.2499 NM on the beam first; then the turn (3 NM) meets it inbound only
// from 0.2499 + 3 x cos 83 = 0.2499 + 0.3656 = 0.6155 NM right (on the
// radius alone, from 0.3656: the roll left out, a capture 0.13 NM off
// crossed the beam 91 degrees off).
// `right` is the distance right of the beam 10 NM from the station
// (angle atan(right / 10)), `gs` the ground speed. Not captured, it stays
// armed.
TEST_F(Lateral, TheLocalizerIsCapturedOnlyOnAnInterceptTowardTheRunway) {
  struct Case {
    const char* what;
    double track, dev, right;
    bool captured;
    double gs = 0.0;
  } cases[] = {
      {"on the course", 0.0, 0.5, 0.1, true},
      {"flying away on the beam, right of it", 176.0, 0.3, 0.05, false},
      {"flying away on the beam, left of it", 184.0, -0.3, -0.05, false},
      {"a right angle onto the beam from the right", 270.0, 1.5, 0.33, true},
      {"110 degrees onto the beam 0.33 NM right", 250.0, 1.5, 0.33, false},
      {"110 degrees onto the beam 0.65 NM right", 250.0, 2.5, 0.65, false},
      {"110 degrees onto the beam 0.72 NM right", 250.0, 2.5, 0.72, false},
      {"110 degrees onto the beam 1.1 NM right", 250.0, 2.5, 1.1, true},
      {"110 degrees on the beam's line", 249.0, 0.02, 0.005, false},
      {"110 degrees off the beam from the right", 110.0, 1.5, 0.33, false},
      {"160 degrees onto the beam 0.33 NM left", 160.0, -1.5, -0.33, false},
      {"160 degrees onto the beam 2.5 NM left", 160.0, -2.5, -2.5, false},
      {"160 degrees onto the beam 2.9 NM left", 160.0, -2.5, -2.9, true},
      {"130 degrees onto the beam 1.2 NM left", 130.0, -2.5, -1.2, false},
      {"130 degrees onto the beam 1.4 NM left", 130.0, -2.5, -1.4, false},
      {"130 degrees onto the beam 2 NM left", 130.0, -2.5, -2.0, true},
      {"80 degrees away from the beam, toward the runway", 80.0, 1.5, 0.33, true},
      {"80 degrees away from the beam at 145 kt", 80.0, 1.5, 0.33, true, 145.0},
      {"97 degrees onto the beam 0.45 NM right at 145 kt", 263.0, 2.5, 0.45, false, 145.0},
      {"97 degrees onto the beam 0.59 NM right at 145 kt", 263.0, 2.5, 0.59, false, 145.0},
      {"97 degrees onto the beam 0.65 NM right at 145 kt", 263.0, 2.5, 0.65, true, 145.0},
      {"97 degrees onto the beam 0.45 NM right, no speed", 263.0, 2.5, 0.45, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    R().lPhase = PHASE_APPROACH;
    R().lLatManaged = 2;
    R().cLatMode = 5;
    R().cLatArmed = 0;
    SRadioNav& rn = rig.RadioNav();
    rn.lIlsTuned = 1;
    rn.dIlsCrs = 360.0;
    rn.lIlsRecv = 0;
    rn.lLocValid = 1;
    rn.dLocDev = c.dev;
    rn.dIlsDist = std::hypot(10.0, c.right);
    rn.dLocAngle = std::atan2(c.right, 10.0) * 180.0 / 3.14159265358979323846;
    Pl().lTypeAppr[0] = 2;
    Fcu().lPbState[FCU_PB_LOC] = 1;
    Airborne(3000);
    rig.ModelAv().dTrack = rig.ModelAv().dHeading = c.track;
    rig.ModelAv().dTurnRadius = 2.0;
    rig.ModelAv().dGroundSpeed = c.gs;
    rig.Cycle();
    ASSERT_EQ(R().cLatArmed, 1);
    rn.lLocValid = 2;
    rig.Cycle();
    EXPECT_EQ(R().cLatMode, c.captured ? 7 : 5);
    EXPECT_EQ(R().cLatArmed, c.captured ? 0 : 1);
  }
}

// In the localizer capture 0.02 NM right of the beam, 10 NM from its
// antenna, on its course at 140 kt (the turn's anticipation about 0.05 NM),
// the capture eases onto the beam: 360 - 6 x 0.1 dot. So too with the plan
// flown on far past the runway (a direct elsewhere, 560 NM to its
// destination). Before, the distance off the beam came from the plan's
// distance to its destination: 0.02 NM counted as 1.1 NM, and the capture
// turned 20 degrees across the beam and back all down the final.
TEST_F(Lateral, TheCaptureEasesOntoTheBeamWhateverThePlansDistanceToGo) {
  for (const double distDest : {10.0, 560.0}) {
    SCOPED_TRACE(distDest);
    R().lPhase = PHASE_APPROACH;
    R().lLatManaged = 2;
    R().cLatMode = 7;
    R().cLatArmed = 0;
    SRadioNav& rn = rig.RadioNav();
    rn.lIlsTuned = 1;
    rn.dIlsCrs = 360.0;
    rn.lIlsRecv = 0;
    rn.lLocValid = 2;
    rn.dLocDev = 0.1;
    rn.dIlsDist = 10.0;
    rn.dLocAngle = std::atan2(0.02, 10.0) * 180.0 / 3.14159265358979323846;
    Pl().lTypeAppr[0] = 2;
    Pl().dDistDest = distDest;
    Fcu().lPbState[FCU_PB_LOC] = 1;
    Airborne(2000);
    SModelAv& m = rig.ModelAv();
    m.dTrack = m.dHeading = 360.0;
    m.dTas = m.dGroundSpeed = 140.0;
    m.dBank = m.dDrift = 0.0;
    m.dTurnRadius = 1.0;
    rig.Cycle();
    ASSERT_EQ(R().cLatMode, 7);
    EXPECT_NEAR(R().dLatTarget, 359.4, 1e-6);
  }
}

TEST_F(Lateral, WithoutApOrFdTheManagedWordIs2AndWithoutPositionNoMode) {
  R().lNoApFd = 1;  // worked out again by the AP/FD logic: no AP and no FD
  R().cLatMode = 3;
  rig.Cycle();
  EXPECT_EQ(R().lLatManaged, 2);
  EXPECT_EQ(R().cLatMode, 0);
}

TEST_F(Lateral, RefusedDirToChangesNothing) {
  struct Case {
    const char* what;
    uint8_t latMode, vertMode;
    double ra;
    int32_t fd;
  } cases[] = {
      {"localizer capture below 700 ft", 7, 2, 699.0, 1},
      {"localizer track below 700 ft", 8, 2, 500.0, 1},
      {"vertical mode above 17", 5, 18, 3000.0, 1},
      {"no AP or FD", 3, 2, 3000.0, 0},
  };
  for (const Case& c : cases) {
    R().cFdEngaged = static_cast<uint8_t>(c.fd);
    R().lNoApFd = c.fd ? 0 : 1;
    R().cLatMode = c.latMode;
    R().cVertMode = c.vertMode;
    R().lGuidMode = 0;
    R().lLatManaged = 0;
    R().lTurnDir = 1;
    rig.ModelAv().dRadioAlt = c.ra;
    rig.Log().Clear();
    DirTo(0);
    EXPECT_EQ(R().lGuidMode, 0) << c.what;
    EXPECT_EQ(R().cLatMode, c.latMode) << c.what;
    EXPECT_EQ(R().lLatManaged, 0) << c.what;
    EXPECT_EQ(R().lTurnDir, 1) << c.what;
    EXPECT_EQ(rig.Log().Count("TakeNdNextLeg"), 0) << c.what;
  }
  // Above 700 ft on the localizer it is taken.
  R().cLatMode = 8;
  R().cVertMode = 2;
  R().lNoApFd = 0;
  rig.ModelAv().dRadioAlt = 700.0;
  DirTo(0);
  EXPECT_EQ(R().cLatMode, 5);
}

TEST_F(Lateral, DirectToFromHeadingEngagesNav) {
  R().cLatMode = 3;
  R().lTurnDir = 2;
  Fcu().cFcuState[0] = 1;
  rig.Log().Clear();
  DirTo(0);
  EXPECT_EQ(R().lLatManaged, 2);
  EXPECT_EQ(R().lGuidMode, 30);
  EXPECT_EQ(R().cLatMode, 5);
  EXPECT_EQ(R().cLatArmed, 0);
  EXPECT_EQ(Fcu().cFcuState[0], 0);
  EXPECT_EQ(rig.Log().Count("TakeNdNextLeg"), 1);
  EXPECT_EQ(R().lTurnDir, 0);
}

TEST_F(Lateral, RadialInboundDirToArmsNavWithTheCrossTrackOfTheRadial) {
  // Target 10 NM away at bearing 060; radial 090 true flown inbound (270):
  // sin(090 + 180 - 060) x 10 = -5 NM.
  const SCompute& c = *rig.St().links.pCompute;
  SModelAv& m = rig.ModelAv();
  m.dLatitude = 2700.0;
  m.dLongitude = 300.0;
  c.CalcPointAtBrgDist(m.dLatitude, m.dLongitude, 60.0, 10.0, &to_.dLat, &to_.dLong);
  Point(from_, "FROM1", planner_traits::kWaypoint, 2700.0, 300.0);
  EleFpln pseudo{};
  Point(pseudo, "(T/C)", planner_traits::kPseudo, 2700.0, 310.0);
  EleFpln target = to_;
  Pl().L[1] = &pseudo;
  Pl().L[2] = &target;
  Pl().lNbL = 3;
  BddBearing& radial = rig.Planner().Fields.Pages.DirToRadial[0].Course;
  radial.dDeg = 90.0;
  radial.lMagnetic = 0;
  R().cLatMode = 5;
  R().cVertMode = 3;
  Fcu().lHdgTrkSel = 0;
  DirTo(2);
  Pl().L[1] = &to_;
  Pl().L[2] = &end_;
  EXPECT_EQ(R().lGuidMode, 31);
  EXPECT_NEAR(R().dDistToGo, 10.0, 1e-6);
  EXPECT_NEAR(R().dGuidCourse, 60.0, 1e-6);
  EXPECT_NEAR(R().dXtk, -5.0, 1e-6);
  EXPECT_EQ(R().cLatMode, 3);
  EXPECT_EQ(R().cLatArmed, 4);
  EXPECT_EQ(R().lLatManaged, 1);
  EXPECT_EQ(R().lVertManaged, 1);
}

TEST_F(Lateral, GoAroundSetsTheGoAroundModesAndTheStandardOnlyAbove1) {
  for (int32_t std : {1, 2}) {
    Host().Fcu.lFcuStd = std;
    R().cLatArmed = 4;
    Fcu().lPbState[FCU_PB_FD1] = 0;
    Fcu().lPbState[FCU_PB_FD2] = 0;
    rig.Log().Clear();
    steerer::GoAroundModes(rig.St());
    EXPECT_EQ(rig.Log().Count("FcuGoAround"), 1);
    EXPECT_EQ(R().cVertMode, 1);
    EXPECT_EQ(R().cLatMode, 11);
    EXPECT_EQ(R().cLatArmed, 0);
    EXPECT_EQ(R().lVertManaged, 2);
    EXPECT_EQ(R().lLatManaged, 1);
    EXPECT_EQ(Calls("FcuSetLamp(7, 1)"), 1);
    EXPECT_EQ(Calls("FcuSetLamp(9, 1)"), 1);
    EXPECT_EQ(rig.Log().Count("FcuSetStd"), std > 1 ? 1 : 0) << std;
  }
}

TEST_F(Lateral, GoAroundSpeedIsManaged) {
  // Managed: the frozen approach speed, or the speed flown when faster.
  R().lSpdMode = 2;
  In().dApprSpdFrozen = 140.5;
  rig.ModelAv().dCas = 138.0;
  steerer::GoAroundSpeed(rig.St());
  EXPECT_EQ(In().dManagedSpd, 140.5);
  rig.ModelAv().dCas = 151.25;
  steerer::GoAroundSpeed(rig.St());
  EXPECT_EQ(In().dManagedSpd, 151.25);
  // Selected: the selected speed becomes the managed target.
  R().lSpdMode = 0;
  Fcu().dSelSpd = 163.0;
  rig.Log().Clear();
  steerer::GoAroundSpeed(rig.St());
  EXPECT_EQ(R().lSpdMode, 2);
  EXPECT_EQ(In().dManagedSpd, 163.0);
  EXPECT_EQ(Calls("FcuSetWindowMode(0, 1)"), 1);
  EXPECT_EQ(Calls("FcuSetSpdDot(0)"), 1);
}

}  // namespace

// The debug line needs a host with a debug output.
TEST(LateralDirTo, TypeOutside0To3OnlyWritesItsDebugLine) {
  for (int32_t type : {5, 4, -1, INT32_MIN}) {
    SCOPED_TRACE(type);
    pxtest::SteererRig rig(WithDebug());
    ASSERT_EQ(rig.StartAndBind(), 0);
    rig.Rec().lNoApFd = 0;
    rig.Rec().lGuidMode = 0;
    rig.Rec().cLatMode = 3;
    rig.Rec().lLatManaged = 0;
    rig.Rec().lTurnDir = 1;
    rig.Log().Clear();
    rig.Rec().Services.FMADirToAction(type);
    EXPECT_NE(rig.Host().Errors().find("(FMADirToAction)Invalid DIR TO Type: " + std::to_string(type) + ".\n"),
              std::string::npos)
        << rig.Host().Errors();
    EXPECT_EQ(rig.Rec().lGuidMode, 0);
    EXPECT_EQ(rig.Rec().cLatMode, 3);
    EXPECT_EQ(rig.Rec().lLatManaged, 0);
    EXPECT_EQ(rig.Rec().lTurnDir, 1);
    EXPECT_EQ(rig.Log().Count("TakeNdNextLeg"), 0);
    EXPECT_EQ(rig.Log().Count("FcuSetWindowMode"), 0);
  }
}
