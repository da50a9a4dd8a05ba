// The lateral guidance on the real COMPUTE: turn anticipation, cross track
// to the leg into the target, the end of a lateral offset, the north
// reference and its areas, the magnetic variation, the localizer command and
// the turn side of a selected heading, and the procedure turn.
#include <cstring>
#include <string>

#include "flight_fixture.h"
#include "records/planner_traits.h"

namespace {

using steertest::Flight;
namespace pt = planner_traits;

class Guidance : public Flight {
 protected:
  void SetUp() override {
    Flight::SetUp();
    // FROM1 at N45 E005, TO001 30 NM east of it, then NEXT1 and the end.
    Point(from_, "FROM1", pt::kWaypoint, 2700.0, 300.0);
    Compute().CalcPointAtBrgDist(from_.dLat, from_.dLong, 90.0, 30.0, &to_.dLat, &to_.dLong);
    Point(to_, "TO001", pt::kWaypoint, to_.dLat, to_.dLong);
    from_.dLegCrs = Compute().CalcBearing(from_.dLat, from_.dLong, to_.dLat, to_.dLong);
    from_.dLegDist = 30.0;
    to_.dLegCrs = Compute().CalcBearing(to_.dLat, to_.dLong, from_.dLat, from_.dLong) + 180.0;
    from_.lLegKind = to_.lLegKind = pt::kLegTF;
    Compute().CalcPointAtBrgDist(to_.dLat, to_.dLong, to_.dLegCrs, 30.0, &next_.dLat, &next_.dLong);
    Point(next_, "NEXT1", pt::kWaypoint, next_.dLat, next_.dLong);
    Point(end_, "", pt::kEndFpln, 0.0, 0.0);
    LendPlan({&from_, &to_, &next_, &end_});
    rig.Planner().Fields.Pages.lIrsAligned = 1;
    R().lPhase = PHASE_CRUISE;
    Pl().lCrzFl = 300;
    SModelAv& m = rig.ModelAv();
    m.lAcState = MODELAV_STATE_AIRBORNE;
    m.dAltitude = m.dPressAlt = m.dRadioAlt = 30000.0;
    m.dGroundSpeed = 420.0;
    m.dTurnRadius = 3.0;
    Pl().dDistDest = 500.0;
  }
  void TearDown() override { GiveBackPlan(); }
  const SCompute& Compute() { return *rig.St().links.pCompute; }
  void Guide() { steerer::LateralGuidance(rig.St()); }
  // The aircraft `before` NM before TO001 on the leg (the bearing from the
  // TO point back along the leg).
  void Place(double before) {
    SModelAv& m = rig.ModelAv();
    const double back = Compute().CalcBearing(to_.dLat, to_.dLong, from_.dLat, from_.dLong);
    Compute().CalcPointAtBrgDist(to_.dLat, to_.dLong, back, before, &m.dLatitude, &m.dLongitude);
    m.dHeading = m.dTrack = back + 180.0 - 360.0 * (back >= 180.0);
  }
  void At(double latDeg, double longDeg) {
    rig.ModelAv().dLatitude = latDeg * 60.0;
    rig.ModelAv().dLongitude = longDeg * 60.0;
  }

  EleFpln from_{}, to_{}, next_{}, end_{};
};

TEST_F(Guidance, TurnAnticipationOfTheTurnAtTheToPoint) {
  struct Case {
    const char* what;
    double turn;        // degrees from the leg into TO001 to the leg after it
    int32_t fromKind;   // leg kind of the FROM
    double anticip;     // NM
  } cases[] = {
      {"90 degrees: 3 x tan 45 + 420 / 576", 90.0, pt::kLegTF, 3.0 + 420.0 / 576.0},
      {"160 degrees reaches the 10 NM ceiling", 160.0, pt::kLegTF, 10.0},
      {"a left turn of 60 degrees", -60.0, pt::kLegTF, 3.0 * 0.57735026918962576 + 420.0 / 576.0},
      {"a CA FROM leg ends at an altitude", 90.0, pt::kLegCA, 0.0},
  };
  Place(20.0);
  for (const Case& c : cases) {
    to_.dLegCrs = from_.dLegCrs + c.turn;
    from_.lLegKind = c.fromKind;
    Guide();
    EXPECT_NEAR(R().dTurnAnticip, c.anticip, 1e-9) << c.what;
  }
  // A hold as the TO point: no anticipation.
  from_.lLegKind = pt::kLegTF;
  to_.lType = pt::kHold;
  Guide();
  EXPECT_EQ(R().dTurnAnticip, 0.0);
}

TEST_F(Guidance, NoTurnIsAnticipatedAtTheFixOfAHoldThatFollows) {
  // TO001 carries the hold's inbound course, opposite to the leg into it:
  // without a hold the turn would start 10 NM early.
  to_.dLegCrs = from_.dLegCrs + 180.0;
  Place(8.0);
  Guide();
  ASSERT_NEAR(R().dTurnAnticip, 10.0, 1e-9);
  next_.lType = pt::kHold;
  Guide();
  EXPECT_EQ(R().dTurnAnticip, 0.0);
}

TEST_F(Guidance, NoTurnIsAnticipatedAtTheDestinationOntoTheMissedApproach) {
  // TO001 the destination's runway, the missed approach turning back from
  // it: flown in NAV, the final is kept to the runway.
  to_.dLegCrs = from_.dLegCrs + 180.0;
  Place(8.0);
  Guide();
  ASSERT_NEAR(R().dTurnAnticip, 10.0, 1e-9);
  to_.lType = pt::kDest;
  Guide();
  EXPECT_EQ(R().dTurnAnticip, 0.0);
  // nor a smaller turn
  to_.dLegCrs = from_.dLegCrs + 90.0;
  Guide();
  EXPECT_EQ(R().dTurnAnticip, 0.0);
}

TEST_F(Guidance, CrossTrackIsToTheLegIntoTheTargetWhateverTurnFollows) {
  // Leg into TO001 along 090; TO001 10 NM away at bearing 080:
  // sin(10 degrees) x 10 = 1.74 NM right of the leg.
  SModelAv& m = rig.ModelAv();
  from_.dLegCrs = 90.0;
  At(45.0, 5.0);
  Compute().CalcPointAtBrgDist(m.dLatitude, m.dLongitude, 80.0, 10.0, &to_.dLat, &to_.dLong);
  for (double after : {90.0, 180.0}) {
    to_.dLegCrs = after;
    Guide();
    EXPECT_NEAR(R().dGuidCourse, 80.0, 1e-9) << after;
    EXPECT_NEAR(R().dDistToGo, 10.0, 1e-9) << after;
    EXPECT_NEAR(R().dXtk, 1.7364817766693, 1e-9) << after;
  }
}

// From the present position ("PPOS", what sequencing or an INSERT leaves
// before a discontinuity) across the discontinuity to the target: the leg
// is the FROM's own, along 090; TO001 10 NM away at bearing 080 is 1.74 NM
// right of it. (The discontinuity has no course: taken as the leg's, 000,
// the aircraft read 9.85 NM left.)
TEST_F(Guidance, CrossTrackFromThePresentPositionAcrossADiscontinuityIsToItsOwnLeg) {
  SModelAv& m = rig.ModelAv();
  std::strcpy(from_.szIdent, "PPOS");
  from_.dLegCrs = 90.0;
  from_.lLegKind = pt::kLegDF;
  EleFpln disco{};
  Point(disco, "", pt::kDisco, 0.0, 0.0);
  GiveBackPlan();
  LendPlan({&from_, &disco, &to_, &next_, &end_});
  At(45.0, 5.0);
  Compute().CalcPointAtBrgDist(m.dLatitude, m.dLongitude, 80.0, 10.0, &to_.dLat, &to_.dLong);
  Guide();
  EXPECT_NEAR(R().dGuidCourse, 80.0, 1e-9);
  EXPECT_NEAR(R().dDistToGo, 10.0, 1e-9);
  EXPECT_NEAR(R().dXtk, 1.7364817766693, 1e-9);
}

TEST_F(Guidance, AnOffsetOnEitherSideEndsAtItsDistanceBeforeAHold) {
  EleFpln hold{};
  Point(hold, "TO001", pt::kHold, to_.dLat, to_.dLong);
  Pl().L[2] = &hold;
  for (double offset : {2.0, -2.0}) {
    SCOPED_TRACE(offset);
    Pl().lOffsetActive = 1;
    Pl().dOffsetNm = offset;
    rig.Log().Clear();
    Place(2.1);
    Guide();
    EXPECT_EQ(Pl().lOffsetActive, 1);
    // On the leg (within the sphere's 0.02 NM): the offset still to fly.
    EXPECT_NEAR(R().dXtk, -offset, 0.03);
    // at its distance (a position placed there and measured back is good
    // to 1e-13 NM, either side)
    Place(2.0 - 1e-9);
    Guide();
    EXPECT_EQ(Pl().lOffsetActive, 0);
    EXPECT_EQ(Pl().dOffsetNm, 0.0);
    EXPECT_EQ(Calls("AffMessageTexte(2, 7, 16, \"\", 1)"), 1);
  }
  // Before an ordinary TF point the offset goes on.
  Pl().L[2] = &next_;
  Pl().lOffsetActive = 1;
  Pl().dOffsetNm = 2.0;
  Place(1.0);
  Guide();
  EXPECT_EQ(Pl().lOffsetActive, 1);
}

TEST_F(Guidance, NorthSwitchToTrueAsksToCheckItOnlyNearTheDestination) {
  At(45.0, 5.0);
  Guide();
  rig.Log().Clear();
  Pl().dDistDest = 20.0;
  rig.Manettes().lNorthRefSw = 1;
  Guide();
  EXPECT_EQ(R().lTrueRef, 1);
  EXPECT_EQ(rig.Log().Count("AffMessageTexte"), 0);
  rig.Manettes().lNorthRefSw = 0;
  Guide();
  EXPECT_EQ(R().lTrueRef, 0);
  Pl().dDistDest = 15.0;
  rig.Log().Clear();
  rig.Manettes().lNorthRefSw = 1;
  Guide();
  EXPECT_EQ(R().lTrueRef, 1);
  EXPECT_EQ(Calls("AffMessageTexte(2, 8, 8, \"\", 1)"), 1);
  EXPECT_EQ(Calls("NdMsgPosted(8)"), 1);
}

TEST_F(Guidance, AreasAskForTrueNorthAndThePolarAreaTakesIt) {
  At(45.0, 5.0);  // the sample region: an ordinary area
  Guide();
  EXPECT_EQ(rig.Log().Count("AffMessageTexte"), 0);
  EXPECT_EQ(rig.Log().Count("NdMsgPosted"), 0);
  EXPECT_EQ(R().lTrueRef, 0);
  At(61.0, -90.0);
  Guide();
  EXPECT_EQ(Calls("AffMessageTexte(2, 8, 45, \"\", 1)"), 1);
  EXPECT_EQ(Calls("NdMsgPosted(45)"), 1);
  EXPECT_EQ(R().lTrueRef, 0);
  At(74.0, -90.0);
  Guide();
  EXPECT_EQ(R().lTrueRef, 1);
  EXPECT_EQ(Played("messp1.wav"), 1);
  EXPECT_EQ(Calls("AffMessageTexte(2, 8, 45, \"\", 1)"), 1);
}

TEST_F(Guidance, MagneticVariationFromTheIlsOrTheTwoVors) {
  SRadioNav& rn = rig.RadioNav();
  At(45.0, 5.0);
  rn.lIlsTuned = 1;
  rn.dIlsDist = 20.0;
  rn.dIlsDecl = 3.0;
  rn.lVorDeclValid[0] = rn.lVorDeclValid[1] = 1;
  rn.dVorDecl[0] = 2.0;
  rn.dVorDecl[1] = 4.5;
  Guide();
  EXPECT_EQ(R().dMagVar, 3.0);
  rn.dIlsDist = 30.5;  // out of range: the VORs
  Guide();
  EXPECT_EQ(R().dMagVar, 3.25);
  rn.lVorDeclValid[1] = 0;  // one VOR: COMPUTE's model (0 here)
  Guide();
  EXPECT_EQ(R().dMagVar, 0.0);
}

TEST_F(Guidance, LocalizerTrackCorrectsByTheDeviation) {
  SRadioNav& rn = rig.RadioNav();
  rn.dIlsCrs = 270.0;
  rn.lIlsRecv = 0;
  rig.ModelAv().dDrift = 0.0;
  R().cLatMode = 8;
  R().lLatManaged = 2;
  struct Case {
    double dev, target;
  } cases[] = {{0.1, 268.5}, {-0.1, 271.5}, {0.005, 270.0}, {0.5, 265.0}, {-2.0, 280.0}};
  for (const Case& c : cases) {
    rn.dLocDev = c.dev;
    Guide();
    EXPECT_NEAR(R().dLatTarget, c.target, 1e-9) << c.dev;
  }
}

TEST_F(Guidance, SecondIlsReceiverServesTheApproachBelow700Ft) {
  SRadioNav& rn = rig.RadioNav();
  rn.dIlsCrs = 270.0;
  rn.lIlsRecv = 0;
  rn.Ils2.dIlsCrs = 272.0;
  rn.Ils2.lIlsRecv = 0;
  rn.dLocDev = 0.0;
  rig.ModelAv().dDrift = 0.0;
  R().cLatMode = 8;
  R().lLatManaged = 2;
  struct Case {
    int32_t phase;
    double ra;
    int32_t dual;
    double target;
  } cases[] = {{PHASE_APPROACH, 700.0, 1, 272.0}, {PHASE_APPROACH, 701.0, 1, 270.0},
               {PHASE_APPROACH, 500.0, 0, 270.0}, {PHASE_DESCENT, 500.0, 1, 270.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.phase << " " << c.ra << " " << c.dual);
    R().lPhase = c.phase;
    rig.ModelAv().dRadioAlt = c.ra;
    rn.lDualIls = c.dual;
    Guide();
    EXPECT_NEAR(R().dLatTarget, c.target, 1e-9);
  }
}

TEST_F(Guidance, SelectedHeadingTurnsTheShorterWay) {
  SFcu& f = rig.Fcu();
  R().lLatManaged = 0;
  R().cLatMode = 3;
  f.lHdgTrkSel = 0;
  f.dSelHdg = 300.0;
  rig.ModelAv().dHeading = 10.0;
  Guide();  // the selection is taken as previous
  R().lTurnDir = 0;
  Guide();
  EXPECT_EQ(R().dLatTarget, 300.0);
  EXPECT_EQ(R().lTurnDir, 1);
  // Reached within a degree: the turn is over.
  rig.ModelAv().dHeading = 300.5;
  Guide();
  EXPECT_EQ(R().lTurnDir, 0);
  // A new selection takes the way the knob was turned.
  f.lTurnWord = 2;
  f.dSelHdg = 200.0;
  Guide();
  EXPECT_EQ(R().lTurnDir, 2);
}

TEST_F(Guidance, NoLateralModeAfterLiftOffHoldsTheTrackFlown) {
  SModelAv& m = rig.ModelAv();
  R().lPhase = PHASE_TAKE_OFF;
  R().lLatManaged = 2;  // NAV armed for the take-off
  R().cLatMode = 0;
  R().cVertMode = 1;
  m.dRadioAlt = 10.0;
  m.dHeading = 88.0;
  m.dTrack = 90.0;
  m.dDrift = 2.0;  // track - heading
  In().dLatCommand = 0.0;
  Guide();
  EXPECT_NEAR(R().dLatTarget, 88.0, 1e-9);
  m.dHeading = 358.5;  // across north
  m.dTrack = 0.5;
  Guide();
  EXPECT_NEAR(R().dLatTarget, 358.5, 1e-9);
}

TEST_F(Guidance, SelectedHeadingDialledTheLongWayInStepsIsFlownThatWay) {
  SFcu& f = rig.Fcu();
  SModelAv& m = rig.ModelAv();
  R().lLatManaged = 0;
  R().cLatMode = 3;
  f.lHdgTrkSel = 0;
  f.dSelHdg = 10.0;
  m.dHeading = m.dTrack = 10.0;
  Guide();  // the selection is taken as previous
  R().lTurnDir = 0;
  struct Case {
    const char* what;
    double step;  // degrees a cycle, the knob turned right
  };
  for (const Case& c : {Case{"in 10 degree steps", 10.0}, Case{"in one jump", 210.0}}) {
    SCOPED_TRACE(c.what);
    f.dSelHdg = 10.0;
    m.dHeading = m.dTrack = 10.0;
    Guide();
    R().lTurnDir = 0;
    f.lTurnWord = 2;
    // 010 to 220 while the aircraft begins its turn right, 1 degree a cycle
    for (double sel = 10.0 + c.step; sel <= 220.0 + 1e-9; sel += c.step) {
      f.dSelHdg = sel;
      Guide();
      EXPECT_EQ(R().lTurnDir, 2) << "knob at " << sel;
      m.dHeading = m.dTrack = m.dHeading + 1.0;
    }
    // the knob left at 220, 190 degrees right of the heading: still right
    for (int i = 0; i < 3; ++i) {
      Guide();
      EXPECT_EQ(R().lTurnDir, 2) << "knob still, cycle " << i;
    }
  }
  // Turned back left past the previous selection (220 to 200): the side
  // goes, and the shorter way is taken from the next cycle on.
  m.dHeading = m.dTrack = 10.0;
  f.lTurnWord = 1;
  f.dSelHdg = 200.0;
  Guide();
  EXPECT_EQ(R().lTurnDir, 0);
  Guide();
  EXPECT_EQ(R().lTurnDir, 1);  // 170 degrees left
}

TEST_F(Guidance, ManagedCourseOfARadialTurnsTowardItBy15DegreesANauticalMile) {
  BddBearing& radial = rig.Planner().Fields.Pages.DirToRadial[0].Course;
  radial.dDeg = 90.0;
  radial.lMagnetic = 1;
  R().dMagVar = 2.0;  // added to a magnetic radial
  struct Case {
    int32_t mode;
    double xtk, course;
  } cases[] = {
      {32, 0.05, 92.0}, {32, 2.0, 62.0}, {32, -4.0, 137.0}, {31, 1.0, 257.0}, {31, -0.1, 273.5},
  };
  for (const Case& c : cases) {
    R().lGuidMode = c.mode;
    R().dXtk = c.xtk;
    EXPECT_NEAR(steerer::ManagedCourse(rig.St(), 20.0, 1), c.course, 1e-9) << c.mode << " " << c.xtk;
  }
}

TEST_F(Guidance, ManagedCourseInterceptsCapturesOrFliesTheLeg) {
  SModelAv& m = rig.ModelAv();
  m.dTas = 310.0;  // 25 degrees of bank turn 1.64 degrees a second, 3 NM radius
  m.dTurnRateAc = 1.64;
  m.dBank = 0.0;
  from_.dLegCrs = 90.0;
  to_.dLegCrs = 180.0;
  to_.lTurnDir = 2;
  R().lGuidMode = planner_traits::kLegTF;
  R().dTurnAnticip = 2.0;
  // The TO point 20 NM ahead, 85 degrees (unless a case puts it elsewhere).
  // Turn radius 3 NM: the turn onto a 45-degree intercept from heading 030
  // 5 NM left of the leg 090 (105 degrees right) runs 3 x (sin 45 + sin 60)
  // = 4.72 NM along the leg and brings the aircraft 3 x (cos 45 - cos 60) =
  // 0.62 NM farther off, 5.62 NM flown along the leg at 45 degrees: the leg
  // is joined 10.34 NM on.
  struct Case {
    const char* what;
    double xtk, heading, latCommand, second, course;
    double dtg = 20.0, bearing = 85.0;
  } cases[] = {
      {"far right of the leg: 20 degrees at least", 5.0, 90.0, 90.0, 20.0, 70.0},
      {"far left, heading 30: 45 degrees at most", -5.0, 30.0, 90.0, 20.0, 135.0},
      // on a 20-degree intercept the turn onto the leg takes 0.63 NM (0.021
      // of roll-in, 0.459 over the turn's first seconds, 0.151 of arc): 0.3
      // NM off it has begun
      {"close on an intercept: the bearing less 3 degrees a NM", 0.3, 70.0, 90.0, 20.0, 84.1},
      // parallel to the leg the turn onto it takes 0.063 NM: 0.3 NM off the
      // leg is intercepted first
      {"close, parallel: 20 degrees", 0.3, 90.0, 90.0, 20.0, 70.0},
      {"off by 0.05 NM: the bearing", 0.05, 90.0, 90.0, 20.0, 85.0},
      {"on the leg and on the command: the leg", 0.01, 90.0, 90.0, 20.0, 90.0},
      {"on the leg, the command 10 degrees off: the bearing", 0.01, 90.0, 80.0, 20.0, 85.0},
      // 1.5 NM off: within the arc of the 90-degree turn (0.88 NM) and 1 NM
      {"within the anticipation: the next leg", 1.5, 90.0, 90.0, 1.5, 180.0},
      // far left, the point 12 NM on along the leg (13 NM away, 112.62):
      // joined before it
      {"far left, joined 10.34 NM on, the point 12 NM on: 45 degrees", -5.0, 30.0, 90.0, 20.0, 135.0, 13.0,
       90.0 + 22.619864948040426},
      // the point 6 NM on (7.81 NM away, 129.81): straight to it
      {"far left, the point 6 NM on: straight to it", -5.0, 30.0, 90.0, 20.0, 90.0 + 39.805571092265197,
       7.810249675906654, 90.0 + 39.805571092265197},
      // 5 NM left and 4.90 NM past the point's abeam (7 NM away, 224.42):
      // back to it
      {"far left, past the point: back to it", -5.0, 30.0, 90.0, 20.0, 270.0 - 45.58469140280703, 7.0,
       270.0 - 45.58469140280703},
      // 3 NM off within the anticipation: no turn to the next leg, the leg
      // is intercepted first
      {"3 NM off, within the anticipation: the leg first", 3.0, 90.0, 90.0, 1.5, 70.0},
  };
  for (const Case& c : cases) {
    R().dXtk = c.xtk;
    R().dDistToGo = c.dtg;
    R().dGuidCourse = c.bearing;
    m.dHeading = c.heading;
    In().dLatCommand = c.latCommand;
    R().lTurnDir = 0;
    EXPECT_NEAR(steerer::ManagedCourse(rig.St(), c.second, 1), c.course, 1e-9) << c.what;
    if (c.second < R().dTurnAnticip)
      EXPECT_EQ(R().lTurnDir, c.course == 180.0 ? 2 : 0) << c.what;  // the next leg's turn side
  }
}

// The distance from the leg at which the turn onto it begins, at 310 kt TAS
// (25 degrees of bank: 1.643 degrees a second, 3 NM), 420 kt over the
// ground: on a 20-degree intercept 0.632 NM, 0.613 and 0.653 with a degree
// of bank one way or the other, 0.536 at 5 degrees; parallel to the leg
// 0.063 (figures worked apart from the code). Before, the turn rate was
// taken as the speed of the rates: angles of thousands of degrees, and the
// distance jumped by NM from one degree of bank to the next.
TEST_F(Guidance, CaptureAnticipationIsTheTurnAtTheSpeedFlown) {
  SModelAv& m = rig.ModelAv();
  m.dTas = 310.0;
  m.dTurnRateAc = 1.64;
  struct Case {
    double heading, bank, nm;
  } cases[] = {
      {70.0, 0.0, 0.6317}, {70.0, 1.0, 0.6126}, {70.0, -1.0, 0.6526}, {70.0, 5.0, 0.5355}, {90.0, 0.0, 0.0627},
  };
  for (const Case& c : cases) {
    m.dHeading = c.heading;
    m.dBank = c.bank;
    EXPECT_NEAR(steerer::CaptureAnticip(rig.St(), 0.3, 90.0), c.nm, 2e-3) << c.heading << " " << c.bank;
  }
}

// A procedure turn as PLANNER's leg builder writes it: the fix carries the
// leg kind, the course of the turn leg and the leg text "PROC T" with the
// turn letter at byte 7 and a 0 at byte 8, the begun flag.
void MakeProcTurn(EleFpln& e, double course, char letter) {
  e.lLegKind = pt::kLegPI;
  e.dLegCrs = course;
  e.dLegDist = 17.1;
  std::memset(e.szAirway, 0, sizeof e.szAirway);
  std::memcpy(e.szAirway, "PROC T", 6);
  e.szAirway[7] = letter;
}

TEST_F(Guidance, ProcedureTurnAheadAnticipatesTheTurn45DegreesOffItsCourse) {
  // Into the fix along 045; the turn leg 090. 'R' leaves it 45 degrees to the
  // left (045: no turn at all), 'L' to the right (135: a 90-degree turn).
  struct Case {
    const char* what;
    char letter;
    const char* nextIdent;
    double anticip;
  } cases[] = {
      {"right turn back: 045, straight on", 'R', "NEXT1", 420.0 / 576.0},
      {"left turn back: 135, 90 degrees", 'L', "NEXT1", 3.0 + 420.0 / 576.0},
      {"the fix again next: the course itself, 45 degrees", 'R', "TO001",
       3.0 * 0.41421356237309515 + 420.0 / 576.0},
  };
  Place(20.0);
  for (const Case& c : cases) {
    from_.dLegCrs = 45.0;
    MakeProcTurn(to_, 90.0, c.letter);
    std::strncpy(next_.szIdent, c.nextIdent, sizeof next_.szIdent - 1);
    Guide();
    EXPECT_NEAR(R().dTurnAnticip, c.anticip, 1e-9) << c.what;
  }
}

TEST_F(Guidance, ProcedureTurnFliesItsLegThenTurnsBackOnTheCarriersSide) {
  // FROM1 is the procedure turn's fix (turn leg 090, turn back right); the
  // TO point is FROM1 again on the inbound course 270. Turn radius 3 NM.
  SModelAv& m = rig.ModelAv();
  MakeProcTurn(from_, 90.0, 'R');
  Point(to_, "FROM1", pt::kWaypoint, from_.dLat, from_.dLong);
  to_.lLegKind = pt::kLegCF;
  to_.dLegCrs = 270.0;
  R().lGuidMode = pt::kLegPI;
  R().cLatMode = 5;
  R().lLatManaged = kSteererManaged;
  auto fly = [&](double out, double heading) {
    Compute().CalcPointAtBrgDist(from_.dLat, from_.dLong, 90.0, out, &m.dLatitude, &m.dLongitude);
    m.dHeading = m.dTrack = heading;
    R().lTurnDir = 0;
    Guide();
  };
  struct Case {
    const char* what;
    double out, heading;  // NM out along 090 from the fix, heading
    double target;
    int32_t turnDir;
    char begun;
  } cases[] = {
      {"outbound past the fix: the turn leg", 0.5, 90.0, 90.0, 0, 0},
      {"just inside two turn radii: still the turn leg", 5.99, 90.0, 90.0, 0, 0},
      {"two radii out: the turn back, right", 6.01, 90.0, 270.0, 2, 1},
      {"the turn brings it near the fix: still turning back", 4.0, 180.0, 270.0, 2, 1},
      {"within 45 degrees of the inbound course: captured", 3.0, 230.0, 270.0, 0, 1},
  };
  for (const Case& c : cases) {
    fly(c.out, c.heading);
    EXPECT_NEAR(R().dLatTarget, c.target, 1e-9) << c.what;
    EXPECT_EQ(R().lTurnDir, c.turnDir) << c.what;
    EXPECT_EQ(from_.szAirway[8], c.begun) << c.what;
    EXPECT_EQ(In().dTurnLegCourse, 90.0) << c.what;
  }
  // The rest of the leg text is kept.
  EXPECT_EQ(std::string(from_.szAirway, 6), "PROC T");
  EXPECT_EQ(from_.szAirway[7], 'R');
  EXPECT_EQ(from_.szAirway[9], 0);

  // A left turn back takes the left side.
  MakeProcTurn(from_, 90.0, 'L');
  fly(6.5, 90.0);
  EXPECT_NEAR(R().dLatTarget, 270.0, 1e-9);
  EXPECT_EQ(R().lTurnDir, 1);
  EXPECT_EQ(from_.szAirway[8], 1);
}

TEST_F(Guidance, NoToPointClearsTheLegValues) {
  Pl().L[1] = &end_;
  Pl().lNbL = 2;
  R().dXtk = 3.0;
  R().dDistToGo = 4.0;
  Guide();
  EXPECT_EQ(R().dXtk, 0.0);
  EXPECT_EQ(R().dDistToGo, 0.0);
  EXPECT_EQ(R().dTurnAnticip, 0.0);
  EXPECT_EQ(rig.Log().Count("ReqDistToLand"), 0);
}

TEST_F(Guidance, PreflightTakesTheStoredLegAndAPposStartOnTheGroundNothing) {
  SModelAv& m = rig.ModelAv();
  m.lAcState = 0;
  m.dRadioAlt = 0.0;
  R().lPhase = PHASE_PREFLIGHT;
  from_.dLegDist = 30.5;
  from_.dLegCrs = 89.5;
  Guide();
  EXPECT_EQ(R().dDistToGo, 30.5);
  EXPECT_EQ(R().dGuidCourse, 89.5);
  EXPECT_EQ(R().dXtk, 0.0);
  std::strcpy(from_.szIdent, "PPOS");
  Guide();
  EXPECT_EQ(R().dDistToGo, 0.0);
  EXPECT_EQ(R().dGuidCourse, 0.0);
}

}  // namespace
