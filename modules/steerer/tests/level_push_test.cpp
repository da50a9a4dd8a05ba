// An ALT push at the level held, in each edition (its own mode numbers):
// at the FCU altitude it starts nothing; a descent pushed at the altitude of
// the next descent constraint keeps that constraint and levels there.
#include "flight_fixture.h"
#include "records/steerer_traits.h"

namespace {

namespace tr = steerer_traits;
using steertest::Flight;

// cAltArmed of a constraint: 3 on the A320, 4 on the A330/A340.
constexpr uint8_t kArmCstrCode = tr::kA320 ? 3 : 4;
constexpr uint8_t kArmFcuAltCode = tr::kA320 ? 2 : 3;

class LevelPush : public Flight {
 protected:
  // Level in NAV on the flight directors, the vertical managed or open.
  void Level(int32_t phase, uint8_t mode, int32_t managed, double alt, double sel) {
    SSteerer& r = R();
    r.lNoApFd = 0;
    r.lPhase = phase;
    r.cLatMode = tr::kLatNav;
    r.lLatManaged = 2;
    r.cVertMode = mode;
    r.lVertManaged = managed;
    r.cAltArmed = 0;
    r.cVertArmed = 0;
    r.dAltTarget = sel;
    rig.Fcu().dSelAlt = sel;
    rig.Fcu().lHdgTrkSel = 0;
    rig.Fcu().lPbState[FCU_PB_LEVEL_OFF] = 0;  // lit by a hold (A330/A340)
    rig.ModelAv().lAcState = MODELAV_STATE_AIRBORNE;
    rig.ModelAv().dTas = 300;
    At(alt, 0);
  }
  void At(double alt, double vs) {
    SModelAv& m = rig.ModelAv();
    m.dAltitude = m.dPressAlt = alt;
    m.dRadioAlt = alt - 500;
    m.dVertSpd = vs;
  }
  void Run(int32_t event = 0) {
    rig.Fcu().lLastEvent = event;
    steerer::VertModeLogic(rig.St());
    rig.Fcu().lLastEvent = 0;
  }
};

// Held at the cruise level, the FCU altitude on it, a hair either side (the
// hold settles within its 20 ft), the ALT knob pushed: the hold stays, as
// 40 ft under it. Before, a hair under it the push engaged the managed
// climb, the open climb from a level captured open, and a cycle later, a
// hair over, V/S with nothing armed: it climbed on past the level.
TEST_F(LevelPush, AltPushAtTheLevelHeldStartsNoClimb) {
  const struct {
    double alt, sel;
    int32_t managed;
    uint8_t mode;
  } cases[] = {{11999.6, 12000, 1, tr::kVertCrzAlt}, {11999.6, 12000, 2, tr::kVertCrzAlt},
               {12000.0, 12000, 1, tr::kVertCrzAlt}, {12000.4, 12000, 1, tr::kVertCrzAlt},
               {11960.0, 12000, 1, tr::kVertAlt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alt);
    SCOPED_TRACE(c.managed);
    Pl().lCrzFl = c.mode == tr::kVertCrzAlt ? 120 : 350;
    Pl().dDistDest = 300;
    Level(c.mode == tr::kVertCrzAlt ? PHASE_CRUISE : PHASE_CLIMB, c.mode, c.managed, c.alt, c.sel);
    Run(FCU_EVT_ALT_PUSH);
    EXPECT_EQ(R().cVertMode, c.mode);
    At(c.alt + 0.3, 0);
    Run();
    Run();
    EXPECT_EQ(R().cVertMode, c.mode);
    EXPECT_EQ(R().lVertManaged, c.managed);
  }
  // 60 ft under the FCU altitude the push climbs managed, as ever
  Pl().lCrzFl = 350;
  Level(PHASE_CLIMB, tr::kVertAlt, 1, 11940.0, 12000);
  Run(FCU_EVT_ALT_PUSH);
  EXPECT_EQ(R().cVertMode, tr::kVertClb);
  EXPECT_EQ(R().lVertManaged, 2);
}

// Level at 9000 ft in the descent, the next waypoint's constraint AT 9000 ft,
// the FCU altitude 3000 ft, the ALT knob pushed: the managed descent
// engages, the constraint arms as the aircraft leaves the level and stays
// armed a hair under it (the altitude target still the FCU altitude of the
// cycle before), and with the target on the constraint it is captured.
// Before, the first feet under 9000 ft counted it passed: the FCU altitude
// armed in its place and the descent went on to 3000 ft through it.
TEST_F(LevelPush, DescentPushedAtTheConstraintAltitudeLevelsThere) {
  Pl().lCrzFl = 350;
  Pl().dDistDest = 60;
  Pl().lDesAltCstr = 2;  // at
  Pl().dDesAltCstr = 9000;
  Level(PHASE_DESCENT, tr::kVertAlt, 1, 9000.0, 3000);
  Run(FCU_EVT_ALT_PUSH);
  ASSERT_EQ(R().cVertMode, tr::kVertDes);
  EXPECT_EQ(R().lVertManaged, 2);
  At(9000.0, -4);  // leaving the level
  Run();
  EXPECT_EQ(R().cAltArmed, kArmCstrCode);
  At(8999.2, -20);  // the target of the cycle before: still 3000 ft
  Run();
  EXPECT_EQ(R().cAltArmed, kArmCstrCode);
  // the managed descent's target: the constraint, above the FCU altitude
  R().dAltTarget = 9000;
  R().lAltCstr = 1;
  At(8998.0, -150);
  Run();
  EXPECT_EQ(R().cVertMode, tr::kVertCstrAlt);  // captured and held at once
  EXPECT_EQ(R().cAltArmed, 0);
  // 300 ft under it the constraint lies behind: the FCU altitude arms
  Level(PHASE_DESCENT, tr::kVertDes, 2, 8700.0, 3000);
  R().lAltCstr = 0;
  At(8700.0, -1500);
  R().cAltArmed = kArmCstrCode;
  Run();
  EXPECT_EQ(R().cAltArmed, kArmFcuAltCode);
}

// Descending in DES onto an AT OR ABOVE 8000 ft in the approach phase,
// held there (ALT CST, the descent armed beside it), the FCU altitude 3000
// ft. V/S pushed at 0, then the ALT knob pushed: the managed descent
// engages and, leaving the level, holds the constraint it still has ahead
// again. The ALT knob pulled: the open descent arms the FCU altitude and
// captures it. Before, the descent armed at the constraint stayed armed in
// DES and OP DES: nothing else could arm, and the descent went through the
// constraint and on past the FCU altitude.
TEST_F(LevelPush, ADescentFromAConstraintHeldArmsWhatLiesBelow) {
  const auto descend = [&](double alt, double vs) {
    At(alt, vs);
    steerer::VerticalTargets(rig.St());
    Run();
  };
  const auto holdTheConstraint = [&] {
    Pl().lCrzFl = 350;
    Pl().dDistDest = 130;
    Pl().lDesAltCstr = 4;  // at or above
    Pl().dDesAltCstr = 8000;
    Level(PHASE_APPROACH, tr::kVertDes, 2, 8600.0, 3000);
    rig.Fcu().dSelVs = 0;
    descend(8600.0, -1000);
    EXPECT_EQ(R().cAltArmed, kArmCstrCode);
    descend(8250.0, -1000);
    descend(8010.0, -100);
    descend(8014.0, 0);
    ASSERT_EQ(R().cVertMode, tr::kVertCstrAlt);
  };
  holdTheConstraint();
  Run(FCU_EVT_VS_PUSH);
  ASSERT_EQ(R().cVertMode, tr::kVertVs);
  Run(FCU_EVT_ALT_PUSH);
  ASSERT_EQ(R().cVertMode, tr::kVertDes);
  EXPECT_EQ(R().lVertManaged, 2);
  // leaving the level: the constraint, 13 ft below, captured and held at once
  descend(8013.0, -60);
  EXPECT_EQ(R().cVertMode, tr::kVertCstrAlt);
  EXPECT_EQ(R().dAltTarget, 8000.0);
  descend(8004.0, -40);
  EXPECT_EQ(R().cVertMode, tr::kVertCstrAlt);

  holdTheConstraint();
  Run(FCU_EVT_ALT_PULL);
  ASSERT_EQ(R().cVertMode, tr::kVertOpenDes);
  descend(7900.0, -1500);
  EXPECT_EQ(R().cAltArmed, kArmFcuAltCode);
  descend(3400.0, -1500);  // 0.3 x 1500 = 450 ft out: the capture
  EXPECT_EQ(R().cVertMode, tr::kVertAltCapture);
  EXPECT_EQ(R().dAltTarget, 3000.0);
}

// The climb side: level at 9000 ft, the next climb constraint AT 9000 ft,
// the FCU altitude 12000 ft: the constraint stays armed a hair over it.
TEST_F(LevelPush, ClimbConstraintAtTheLevelStaysArmedAHairOverIt) {
  Pl().lCrzFl = 350;
  Pl().lClbAltCstr = 2;  // at
  Pl().dClbAltCstr = 9000;
  Level(PHASE_CLIMB, tr::kVertClb, 2, 9000.8, 12000);
  At(9000.8, 20);
  R().cAltArmed = kArmCstrCode;
  Run();
  EXPECT_EQ(R().cAltArmed, kArmCstrCode);
}

// Climbing in CLB at 1700 ft/min toward the FCU altitude 12000 ft, the
// next climb constraint AT 9000 ft already 2800 ft below (the cruise level
// raised over what was a descent constraint): the altitude target is the
// FCU altitude, captured 170 ft under it. Before, the target stayed on the
// constraint behind: no capture, V/S at 12000 ft climbing on through it.
TEST_F(LevelPush, AClimbConstraintBelowTheAircraftIsNoTarget) {
  Pl().lCrzFl = 200;
  Pl().lClbAltCstr = 2;  // at
  Pl().dClbAltCstr = 9000;
  Level(PHASE_CLIMB, tr::kVertClb, 2, 11800.0, 12000);
  At(11800.0, 1700);
  R().cAltArmed = kArmFcuAltCode;
  steerer::VerticalTargets(rig.St());
  EXPECT_EQ(R().dAltTarget, 12000.0);
  EXPECT_EQ(R().lAltCstr, 0);
  At(11840.0, 1700);
  steerer::VerticalTargets(rig.St());
  Run();
  EXPECT_EQ(R().cVertMode, tr::kVertAltCapture);
  // a constraint still above the aircraft is the target, as ever
  Level(PHASE_CLIMB, tr::kVertClb, 2, 8000.0, 12000);
  At(8000.0, 1700);
  steerer::VerticalTargets(rig.St());
  EXPECT_EQ(R().dAltTarget, 9000.0);
  EXPECT_EQ(R().lAltCstr, 1);
}

}  // namespace
