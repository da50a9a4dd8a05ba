// The speed targets: the speed knob, the managed target of the approach,
// "SETTING SPD/RTA" and its 15 s, and "SPD LIM EXCEEDED".
#include <cstring>
#include <vector>

#include "flight_fixture.h"
#include "records/planner_traits.h"
#include "records/steerer_traits.h"
#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"

namespace {

using steertest::Flight;

int32_t NoOp(int32_t) { return 0; }

class Speeds : public Flight {
 protected:
  void SetUp() override {
    Flight::SetUp();
    // A flight director flies: the speed knob works.
    rig.Fcu().lPbState[FCU_PB_FD1] = 1;
    R().cFdEngaged = 1;
    R().lNoApFd = 0;
    rig.Manettes().lEngineRunning[0] = rig.Manettes().lEngineRunning[1] = 1;
    rig.ModelAv().lAcState = MODELAV_STATE_AIRBORNE;
    rig.ModelAv().dRadioAlt = 5000.0;
    rig.ModelAv().dAltitude = 5000.0;
    rig.ModelAv().dPressAlt = 5000.0;
  }
  void Event(int32_t ev) {
    rig.Fcu().lLastEvent = ev;
    rig.Cycle();
    rig.Fcu().lLastEvent = FCU_EVT_NONE;
  }
};

TEST_F(Speeds, KnobPushedManagesTheSpeedOnlyWithAV2Entry) {
  R().lPhase = PHASE_CLIMB;
  for (int32_t state : {0, 8, 9}) {
    SCOPED_TRACE(state);
    R().lSpdMode = 0;
    Df(PF_PerfTakeOffV2).lState = state;
    Event(FCU_EVT_SPD_PUSH);
    EXPECT_EQ(R().lSpdMode, state == 0 ? 1 : 2);
    Event(FCU_EVT_SPD_PULL);
    EXPECT_EQ(R().lSpdMode, 0);
  }
}

TEST_F(Speeds, ApproachTargetFollowsTheFlapsLever) {
  R().lPhase = PHASE_APPROACH;
  R().lSpdMode = 2;
  Pl().dApprSpd[0] = 150.0;  // F
  Pl().dApprSpd[1] = 180.0;  // S
  Pl().dApprSpd[2] = 210.0;  // green dot
  rig.ModelAv().dVls = 131.5;
  struct Case {
    int32_t lever, load;
    double target;
  } cases[] = {{0, 1, 210.0}, {1, 1, 180.0}, {2, 1, 150.0},
               {2, 2, 171.0}, {3, 2, 150.0}, {4, 1, 136.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lever * 10 + c.load);
    rig.Manettes().lFlapsLever = c.lever;
    Host().lFmgsLoad = c.load;
    rig.Cycle();
    EXPECT_DOUBLE_EQ(R().dSpdTarget, c.target);
  }
}

// FLAPS FULL in the flare (vertical mode 18) still flies the VAPP taken
// above 700 ft (138 kt); the roll-out (19) has no speed target.
TEST_F(Speeds, FlareKeepsTheVappAndTheRollOutHasNoTarget) {
  R().lPhase = PHASE_APPROACH;
  R().lSpdMode = 2;
  rig.ModelAv().dVls = 124.0;
  rig.ModelAv().dVmax = 180.0;
  rig.Manettes().lFlapsLever = 4;
  rig.Planner().Fields.Pages.Plan[0].lApprSpdValid = 1;
  Pl().dVapp = 138.0;
  steerer::SpeedTargets(rig.St(), nullptr);  // VAPP taken at 5000 ft
  rig.ModelAv().dRadioAlt = 20.0;
  struct Case {
    uint8_t mode;
    double target;
  } cases[] = {{18, 138.0}, {19, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    R().cVertMode = c.mode;
    steerer::SpeedTargets(rig.St(), nullptr);
    EXPECT_DOUBLE_EQ(R().dSpdTarget, c.target);
  }
}

// The target of each lever stays 5 kt under the limit speed of the flaps set
// (MODELAV's VMAX at that lever) and not under their VLS: F 185 would give
// flaps 2 F x 1.14 = 210.9 kt against a limit of 205. Flaps 2 never asks for
// more than S, the flaps-1 target (with PERF APPR's F= of 173, x 1.14 would
// fly 197 kt, past the 186 kt limit of the flaps 3 set next).
TEST_F(Speeds, ApproachTargetStaysBelowTheFlapsLimitSpeedAndAboveVls) {
  R().lPhase = PHASE_APPROACH;
  R().lSpdMode = 2;
  Host().lFmgsLoad = 3;
  struct Case {
    int32_t lever;
    double f, s, vmax, vls, target;
  } cases[] = {
      {2, 185.0, 200.0, 205.0, 140.0, 200.0},  // 210.9 capped at 205 - 5
      {2, 150.0, 180.0, 205.0, 140.0, 171.0},  // 150 x 1.14 = 171, inside
      {2, 173.0, 185.0, 205.0, 140.0, 185.0},  // 173 x 1.14 = 197.2 above S 185: S
      {3, 185.0, 200.0, 186.0, 140.0, 181.0},  // F capped at 186 - 5
      {1, 150.0, 165.0, 240.0, 168.0, 168.0},  // S under the flaps-1 VLS: VLS
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lever * 1000 + c.f);
    Pl().dApprSpd[0] = c.f;
    Pl().dApprSpd[1] = c.s;
    rig.ModelAv().dVmax = c.vmax;
    rig.ModelAv().dVls = c.vls;
    rig.Manettes().lFlapsLever = c.lever;
    rig.Cycle();
    EXPECT_DOUBLE_EQ(R().dSpdTarget, c.target);
  }
}

// In every phase in the air the A/THR's target, managed or selected, lies
// between VLS and the limit speed of the flaps set less 5 kt: a selected 99
// kt against VLS 186 flies 186, a managed 301 kt climb with flaps 1 (limit
// 240) 235, a selected 340 kt under VMO 330 325. The FCU window keeps what
// was selected; on the ground nothing is kept off.
TEST_F(Speeds, TargetStaysBetweenVlsAndTheFlapsLimitInEveryPhase) {
  Pl().lCrzFl = 390;
  Pl().lClbSpdLimOn = 1;  // the managed climb: 301 kt below its limit altitude
  Pl().lClbSpdLimAlt = 10000;
  Pl().dClbSpdLim = 301.0;
  Pl().dClbManSpd = 301.0;
  struct Case {
    const char* name;
    int32_t phase, spdMode;
    double selected, vls, vmax;
    bool airborne;
    double want;
    bool machWindow = false;  // the speed window shows Mach: `selected` is its Mach
  } cases[] = {
      {"climb, selected 99", PHASE_CLIMB, 0, 99.0, 186.0, 330.0, true, 186.0},
      {"cruise, selected 99", PHASE_CRUISE, 0, 99.0, 186.0, 330.0, true, 186.0},
      {"descent, selected 99", PHASE_DESCENT, 0, 99.0, 186.0, 330.0, true, 186.0},
      {"descent, selected 340", PHASE_DESCENT, 0, 340.0, 186.0, 330.0, true, 325.0},
      {"climb, selected 250 inside", PHASE_CLIMB, 0, 250.0, 186.0, 330.0, true, 250.0},
      {"climb, managed 301, flaps 1", PHASE_CLIMB, 2, 0.0, 170.0, 240.0, true, 235.0},
      {"climb, managed 301 clean", PHASE_CLIMB, 2, 0.0, 186.0, 330.0, true, 301.0},
      {"take-off on the ground, selected 99", PHASE_TAKE_OFF, 0, 99.0, 186.0, 330.0, false, 99.0},
      // SPD/MACH pressed with the speed managed and nothing ever selected,
      // then the knob pulled: the Mach window held no value (0 kt aimed at)
      {"approach, selected Mach 0", PHASE_APPROACH, 0, 0.0, 141.0, 205.0, true, 141.0, true},
      {"go-around, selected Mach 0", PHASE_GO_AROUND, 0, 0.0, 132.0, 240.0, true, 132.0, true},
      {"approach, selected 0 kt", PHASE_APPROACH, 0, 0.0, 141.0, 205.0, true, 141.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    R().lPhase = c.phase;
    R().lSpdMode = c.spdMode;
    rig.Fcu().lSpdManaged = c.machWindow ? 1 : 0;
    rig.Fcu().dSelSpd = c.machWindow ? 250.0 : c.selected;
    rig.Fcu().dSelMach = c.machWindow ? c.selected : 0.0;
    rig.ModelAv().dVls = c.vls;
    rig.ModelAv().dVmax = c.vmax;
    rig.ModelAv().lAcState = c.airborne ? MODELAV_STATE_AIRBORNE : MODELAV_STATE_GROUND;
    rig.Cycle();
    EXPECT_DOUBLE_EQ(R().dSpdTarget, c.want);
    if (c.spdMode == 0) EXPECT_DOUBLE_EQ(c.machWindow ? rig.Fcu().dSelMach : rig.Fcu().dSelSpd, c.selected);
  }
}

// FLAPS FULL flies the VAPP that PERF APPR shows, computed from the landing
// weight (VLS 133 + 5) and not from the aircraft's VLS of the moment (124),
// frozen from 700 ft down; the go-around starts from it.
TEST_F(Speeds, FinalIsFlownAtTheVappOfPerfApprFrozenBelow700Ft) {
  R().lPhase = PHASE_APPROACH;
  R().lSpdMode = 2;
  rig.ModelAv().dVls = 124.0;
  rig.ModelAv().dVmax = 180.0;
  rig.Manettes().lFlapsLever = 4;
  // no approach speeds yet: the aircraft's VLS + 5
  rig.Cycle();
  EXPECT_DOUBLE_EQ(R().dSpdTarget, 129.0);
  rig.Planner().Fields.Pages.Plan[0].lApprSpdValid = 1;
  Pl().dApprDouble = 133.0;
  Pl().dVapp = 138.0;
  rig.Cycle();
  EXPECT_DOUBLE_EQ(R().dSpdTarget, 138.0);
  rig.ModelAv().dRadioAlt = 650.0;
  Pl().dVapp = 141.0;  // a new landing weight below 700 ft
  rig.Cycle();
  EXPECT_DOUBLE_EQ(R().dSpdTarget, 138.0);
  rig.ModelAv().dCas = 136.0;
  steerer::GoAroundSpeed(rig.St());
  EXPECT_DOUBLE_EQ(In().dManagedSpd, 138.0);
}

// The go-around keeps the target 5 kt under the limit speed of the flaps as
// set (MODELAV's VMAX at the lever): green dot 212 with the flaps full
// (limit 180) gives 175, with flaps 3 (186) 181, with flaps 1 (230) 212;
// a lower constraint ahead (160) still holds. The speed taken at TOGA is
// held under the same limit.
TEST_F(Speeds, GoAroundTargetStaysUnderTheLimitSpeedOfTheFlapsSet) {
  R().lPhase = PHASE_GO_AROUND;
  R().lSpdMode = 2;
  R().cVertMode = 1;
  Pl().lGaAcc = 1500;
  Pl().dApprSpd[2] = 212.0;
  rig.ModelAv().dVls = 124.0;
  struct Case {
    int32_t lever;
    double vmax, cstr, target;
  } cases[] = {
      {4, 180.0, 0.0, 175.0}, {3, 186.0, 0.0, 181.0}, {1, 230.0, 0.0, 212.0}, {4, 180.0, 160.0, 160.0}};
  EleFpln to{};
  std::strcpy(to.szIdent, "TO001");
  to.lType = planner_traits::kWaypoint;
  EleFpln end{};
  end.lType = planner_traits::kEndFpln;
  EleFpln* saved[3] = {Pl().L[0], Pl().L[1], Pl().L[2]};
  const int32_t savedNb = Pl().lNbL;
  Pl().L[1] = &to;
  Pl().L[2] = &end;
  Pl().lNbL = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lever * 1000 + c.cstr);
    to.dSpdCstr = c.cstr;
    rig.ModelAv().dVmax = c.vmax;
    rig.Manettes().lFlapsLever = c.lever;
    steerer::SpeedTargets(rig.St(), nullptr);
    EXPECT_DOUBLE_EQ(R().dSpdTarget, c.target);
  }
  for (int i = 0; i < 3; ++i) Pl().L[i] = saved[i];
  Pl().lNbL = savedNb;
  // at TOGA below the acceleration altitude, flaps full: 190 kt flown over
  // a VAPP of 138 gives 175; 140 kt with no VAPP taken (the approach never
  // flown at 700 ft over the ground) keeps 140, not the no-VAPP mark cut to
  // 175
  rig.ModelAv().dAltitude = 900.0;
  rig.ModelAv().dRadioAlt = 600.0;
  rig.ModelAv().dVmax = 180.0;
  rig.Manettes().lFlapsLever = 4;
  const struct {
    double frozen, cas, target;
  } togas[] = {{138.0, 190.0, 175.0}, {steerer_traits::kNoSpdLimitKt, 140.0, 140.0}};
  for (const auto& g : togas) {
    SCOPED_TRACE(g.frozen);
    In().dApprSpdFrozen = g.frozen;
    rig.ModelAv().dCas = g.cas;
    steerer::GoAroundSpeed(rig.St());
    steerer::SpeedTargets(rig.St(), nullptr);
    EXPECT_DOUBLE_EQ(R().dSpdTarget, g.target);
  }
}

// How "SETTING SPD/RTA" is started: by a free host timer, with a full timer
// table, or by a free timer and then a save and a restore 5 s in.
enum class Start { kTimer, kFullTable, kRestored };

class Navigating : public Speeds {
 protected:
  // A FROM and a TO point, so that navigation stays engaged.
  void SetUp() override {
    Speeds::SetUp();
    FPLN& pl = Pl();
    for (int i = 0; i < 3; ++i) saved_[i] = pl.L[i];
    savedNb_ = pl.lNbL;
    Point(from_, "FROM1", planner_traits::kWaypoint, 2700.0, 300.0);
    Point(to_, "TO001", planner_traits::kWaypoint, 2700.0, 330.0);
    Point(end_, "", planner_traits::kEndFpln, 0.0, 0.0);
    pl.L[0] = &from_;
    pl.L[1] = &to_;
    pl.L[2] = &end_;
    pl.lNbL = 3;
    rig.Planner().Fields.Pages.lIrsAligned = 1;
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) Pl().L[i] = saved_[i];
    Pl().lNbL = savedNb_;
  }
  EleFpln from_{}, to_{}, end_{};
  EleFpln* saved_[3] = {};
  int32_t savedNb_ = 0;
};

class SettingSpd : public Navigating, public ::testing::WithParamInterface<Start> {};

TEST_P(SettingSpd, EndsFifteenSecondsOnAndThenTheManagedTargetIsFlown) {
  R().lPhase = PHASE_CRUISE;
  rig.ModelAv().dAltitude = rig.ModelAv().dPressAlt = 20000.0;  // below the crossover
  rig.ModelAv().dCas = 280.0;
  R().lSpdMode = 0;
  Pl().lTimeCstrSet = 1;
  Pl().dCrzManSpd = 290.0;  // the managed cruise target
  Df(PF_PerfTakeOffV2).lState = 8;
  rig.Fcu().dSelSpd = 280.0;
  std::vector<int32_t> taken;
  if (GetParam() == Start::kFullTable) {
    for (int32_t h; (h = Fmgs00ExeTimer(TIMER_CREATE, TIMER_DOWN, 1000, 0, NoOp)) >= 0;)
      taken.push_back(h);
  }
  rig.Cycle();
  ASSERT_DOUBLE_EQ(R().dSpdTarget, 280.0);
  rig.Log().Clear();
  // Navigation flies.
  R().cLatMode = 5;
  R().lLatManaged = 2;
  Event(FCU_EVT_SPD_PUSH);
  EXPECT_EQ(Calls("AffMessageTexte(2, 7, 46, \"\", 1)"), 1);
  double left = 15.0 - 0.5;
  if (GetParam() == Start::kRestored) {
    rig.Cycle(10);
    ASSERT_EQ(rig.Save(), 0);
    ASSERT_EQ(rig.Restore(), 0);
    left = 15.0;
  }
  rig.Cycle(static_cast<int>(left / 0.5) - 1);
  EXPECT_EQ(Calls("EffMessage(46, \"\", 1)"), 0);
  EXPECT_DOUBLE_EQ(R().dSpdTarget, 280.0);
  rig.Cycle(2);
  EXPECT_EQ(Calls("EffMessage(46, \"\", 1)"), 1);
  EXPECT_EQ(In().lSettingSpdPosted, 0);
  EXPECT_DOUBLE_EQ(R().dSpdTarget, 290.0);
  for (int32_t h : taken) Fmgs00ExeTimer(TIMER_FREE, h, 0, 0, nullptr);
}

TEST_F(Navigating, SpeedErrorAtTheNextConstraintIsPostedOnceAndRemovedBelowItPlusFive) {
  R().lPhase = PHASE_CRUISE;
  R().lSpdMode = 0;
  rig.ModelAv().dAltitude = rig.ModelAv().dPressAlt = 20000.0;
  to_.dSpdCstr = 240.0;
  R().cLatMode = 5;
  R().lLatManaged = 2;
  rig.Fcu().dSelSpd = 251.0;
  rig.Cycle(3);
  EXPECT_EQ(Calls("AffMessageTexte(2, 7, 61, \"SPD ERROR AT TO001\", 1)"), 1);
  rig.Fcu().dSelSpd = 245.0;  // within 10 kt, not yet below 5 kt: it stands
  rig.Cycle();
  EXPECT_EQ(Calls("EffMessage(61, \"SPD ERROR AT TO001\", 1)"), 0);
  rig.Fcu().dSelSpd = 244.0;
  rig.Cycle(3);
  EXPECT_EQ(Calls("EffMessage(61, \"SPD ERROR AT TO001\", 1)"), 1);
}

// The waypoint the message names leaves the plan (a DIR TO past it): the
// message goes by its start; a constraint ahead too fast gets its own.
TEST_F(Navigating, SpeedErrorGoesWithTheWaypointItNames) {
  R().lPhase = PHASE_CRUISE;
  R().lSpdMode = 0;
  rig.ModelAv().dAltitude = rig.ModelAv().dPressAlt = 20000.0;
  to_.dSpdCstr = 240.0;
  R().cLatMode = 5;
  R().lLatManaged = 2;
  rig.Fcu().dSelSpd = 251.0;
  rig.Cycle(3);
  ASSERT_EQ(Calls("AffMessageTexte(2, 7, 61, \"SPD ERROR AT TO001\", 1)"), 1);
  EleFpln dirTo{};
  Point(dirTo, "TO002", planner_traits::kWaypoint, 2700.0, 360.0);
  Pl().L[1] = &dirTo;  // TO001 gone, no constraint ahead
  rig.Cycle(3);
  EXPECT_EQ(Calls("EffMessage(61, \"SPD ERROR AT \", 1)"), 1);
  EXPECT_EQ(Calls("AffMessageTexte(2, 7, 61, \"SPD ERROR AT TO002\", 1)"), 0);
  dirTo.dSpdCstr = 230.0;
  rig.Cycle(3);
  EXPECT_EQ(Calls("AffMessageTexte(2, 7, 61, \"SPD ERROR AT TO002\", 1)"), 1);
  EXPECT_EQ(Calls("EffMessage(61, \"SPD ERROR AT \", 1)"), 1);
  Pl().L[1] = &to_;
}

// The message stays only while its cause does: the managed speed (knob
// pushed) keeps the constraint, and HDG pulled leaves the plan to NAV no more.
TEST_F(Navigating, SpeedErrorLeavesOnceTheManagedSpeedOrHeadingTakesOver) {
  R().lPhase = PHASE_CRUISE;
  Df(PF_PerfTakeOffV2).lState = 8;
  Pl().dCrzManSpd = 230.0;
  rig.ModelAv().dAltitude = rig.ModelAv().dPressAlt = 20000.0;
  to_.dSpdCstr = 240.0;
  for (int32_t event : {FCU_EVT_SPD_PUSH, FCU_EVT_HDG_PULL}) {
    SCOPED_TRACE(event);
    rig.Log().Clear();
    R().lSpdMode = 0;
    R().cLatMode = 5;
    R().lLatManaged = 2;
    rig.Fcu().dSelSpd = 251.0;
    rig.Cycle(3);
    ASSERT_EQ(Calls("AffMessageTexte(2, 7, 61, \"SPD ERROR AT TO001\", 1)"), 1);
    Event(event);
    rig.Cycle(2);
    EXPECT_EQ(Calls("EffMessage(61, \"SPD ERROR AT TO001\", 1)") + Calls("EffMessage(61, \"SPD ERROR AT \", 1)"), 1);
    EXPECT_EQ(In().lSpdErrPosted, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Starts, SettingSpd,
                         ::testing::Values(Start::kTimer, Start::kFullTable, Start::kRestored));

TEST_F(Speeds, SpeedLimitExceededIsPostedOnceAndRemovedAtTheLimitPlusTen) {
  R().lPhase = PHASE_CLIMB;
  R().lSpdMode = 0;
  rig.ModelAv().dAltitude = 9000.0;
  Pl().lClbSpdLimOn = 1;
  Pl().dClbSpdLim = 250.0;
  Pl().lClbSpdLimAlt = 10000;
  rig.Fcu().dSelSpd = 260.0;
  rig.ModelAv().dCas = 261.0;
  rig.Cycle(3);
  EXPECT_EQ(Calls("AffMessageTexte(2, 8, 50, \"\", 1)"), 1);
  rig.ModelAv().dCas = 260.0;
  rig.Cycle(3);
  EXPECT_EQ(Calls("EffMessage(50, \"\", 1)"), 1);
  // Inside the last 300 ft below the limit altitude it is not watched.
  rig.ModelAv().dAltitude = 9750.0;
  rig.ModelAv().dCas = 280.0;
  rig.Cycle();
  EXPECT_EQ(Calls("AffMessageTexte(2, 8, 50, \"\", 1)"), 1);
}

// Taken over by the managed speed (speed knob pushed), the climb goes on
// through the limit altitude: the message leaves the queue with its cause,
// and stays away in the descent at the limit speed.
TEST_F(Speeds, SpeedLimitExceededLeavesWithItsCauseAfterTheKnobIsPushed) {
  R().lPhase = PHASE_CLIMB;
  R().lSpdMode = 0;
  Df(PF_PerfTakeOffV2).lState = 8;
  rig.ModelAv().dAltitude = rig.ModelAv().dPressAlt = 8783.0;
  Pl().lClbSpdLimOn = Pl().lDesSpdLimOn = 1;
  Pl().dClbSpdLim = Pl().dDesSpdLim = 250.0;
  Pl().lClbSpdLimAlt = Pl().lDesSpdLimAlt = 10000;
  rig.Fcu().dSelSpd = 263.0;
  rig.ModelAv().dCas = 263.0;
  rig.Cycle(3);
  ASSERT_EQ(Calls("AffMessageTexte(2, 8, 50, \"\", 1)"), 1);
  Event(FCU_EVT_SPD_PUSH);
  ASSERT_EQ(R().lSpdMode, 2);
  rig.Cycle(3);
  EXPECT_EQ(Calls("EffMessage(50, \"\", 1)"), 0);  // still too fast below the limit altitude
  rig.ModelAv().dAltitude = rig.ModelAv().dPressAlt = 12000.0;
  rig.Cycle(3);
  EXPECT_EQ(Calls("EffMessage(50, \"\", 1)"), 1);
  R().lPhase = PHASE_DESCENT;
  rig.ModelAv().dAltitude = rig.ModelAv().dPressAlt = 8000.0;
  rig.ModelAv().dCas = 250.0;
  rig.Cycle(3);
  EXPECT_EQ(Calls("AffMessageTexte(2, 8, 50, \"\", 1)"), 1);
  EXPECT_EQ(Calls("EffMessage(50, \"\", 1)"), 1);
}

TEST_F(Speeds, ManagedClimbAtOrBelowTheSpeedLimitAltitudeFliesTheSmallerOfTheClimbSpeedAndTheLimit) {
  R().lPhase = PHASE_CLIMB;
  R().lSpdMode = 2;
  Pl().lCrzFl = 390;
  Pl().lClbSpdLimOn = 1;
  Pl().lClbSpdLimAlt = 10000;
  Pl().dClbSpdLim = 250.0;
  struct Case {
    double alt, clb, want;
  };
  const Case cases[] = {
      {10000.0, 300.0, 250.0},  // at the limit altitude: the limit
      {10000.5, 300.0, 250.0},  // held level at it, a fraction of a foot over: the limit
      {10049.0, 300.0, 250.0},
      {10051.0, 300.0, 300.0},  // above it: the climb speed
      {9000.0, 240.0, 240.0},   // a climb speed below the limit
      {9000.0, 250.0, 250.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.alt << " " << c.clb);
    Pl().dClbManSpd = c.clb;
    rig.ModelAv().dAltitude = rig.ModelAv().dPressAlt = c.alt;
    rig.Cycle();
    EXPECT_DOUBLE_EQ(R().dSpdTarget, c.want);
  }
  // without the limit set, the climb speed at any altitude
  Pl().lClbSpdLimOn = 0;
  Pl().dClbManSpd = 300.0;
  rig.ModelAv().dAltitude = rig.ModelAv().dPressAlt = 9000.0;
  rig.Cycle();
  EXPECT_DOUBLE_EQ(R().dSpdTarget, 300.0);
}

TEST_F(Speeds, ManagedClimbFliesKnotsUpTo25000FtAndTheClimbMachAbove) {
  // 340 kt and M0.78 cross over near 23300 ft in the standard atmosphere;
  // managed speed keeps knots up to 25000 ft all the same.
  R().lPhase = PHASE_CLIMB;
  R().lSpdMode = 2;
  Pl().lCrzFl = 390;
  Pl().dClbManSpd = 340.0;
  rig.Planner().Fields.Pages.Plan[0].dPerfShown[3] = 0.78;  // the CLB economy Mach
  const SCompute& c = *rig.St().links.pCompute;
  ASSERT_NEAR(c.CalcRecMaxAlt(340.0, 0.78), 23300.0, 200.0);
  for (double alt : {20000.0, 24000.0, 25000.0, 25000.5, 27000.0}) {
    SCOPED_TRACE(alt);
    rig.ModelAv().dAltitude = rig.ModelAv().dPressAlt = alt;
    rig.Log().Clear();
    rig.Cycle();
    const bool mach = alt > 25000.0;
    EXPECT_DOUBLE_EQ(R().dSpdTarget, mach ? 0.78 * c.GetKtPerMach(alt) : 340.0);
    EXPECT_EQ(rig.Fcu().lSpdManaged, mach ? 1 : 0);
    EXPECT_EQ(Calls("FcuSetSpdMach(1)"), alt == 25000.5 ? 1 : 0);
  }
}

TEST_F(Speeds, EngineOutCruiseSpeedFallsOneKnotPerSecondToGreenDotAndHoldsWhilePaused) {
  R().lPhase = PHASE_CRUISE;
  R().lSpdMode = 2;
  rig.Planner().Fields.Pages.lEngOut = 1;
  Pl().lCrzFl = 200;
  Pl().lDriftDownFl = 250;  // the aircraft flies below the ceiling
  rig.ModelAv().dAltitude = rig.ModelAv().dPressAlt = 20000.0;
  rig.ModelAv().dCas = 230.0;
  Pl().dCrzManSpd = 300.0;
  Pl().dApprSpd[2] = 220.0;  // green dot, above VLS
  rig.ModelAv().dVls = 200.0;
  In().dManagedSpd = 230.0;
  rig.Cycle(4);  // 2 s
  EXPECT_DOUBLE_EQ(R().dSpdTarget, 228.0);
  rig.Ihm().wIhmPause = 1;
  rig.Cycle(4);
  EXPECT_DOUBLE_EQ(R().dSpdTarget, 228.0);
  rig.Ihm().wIhmPause = 0;
  rig.Cycle(15);
  EXPECT_DOUBLE_EQ(R().dSpdTarget, 220.5);
  rig.Cycle(5);
  EXPECT_DOUBLE_EQ(R().dSpdTarget, 220.0);
  // Below the ceiling a slower target is raised to green dot at once.
  In().dManagedSpd = 205.0;
  rig.Cycle();
  EXPECT_DOUBLE_EQ(R().dSpdTarget, 220.0);
}

TEST_F(Navigating, CruiseInAConstantMachSegmentFliesItsMachAndMarksItActive) {
  R().lPhase = PHASE_CRUISE;
  R().lSpdMode = 2;
  Pl().lCrzFl = 370;
  rig.ModelAv().dAltitude = rig.ModelAv().dPressAlt = 37000.0;
  Pl().dCrzManSpd = 300.0;
  Pl().dClbManSpd = 300.0;  // the crossover of the climb pair, near 29000 ft
  rig.Planner().Fields.Pages.Plan[0].dPerfShown[3] = 0.79;
  Pl().MachSeg.lMachSegOn = 1;
  Pl().MachSeg.dCstMach = 0.81;
  from_.lInMachSeg = 1;
  rig.Cycle();
  const SCompute& c = *rig.St().links.pCompute;
  EXPECT_DOUBLE_EQ(R().dSpdTarget, 0.81 * c.GetKtPerMach(37000.0));
  EXPECT_EQ(Pl().MachSeg.lMachSegBegun, 1);
  from_.lInMachSeg = 0;  // past the segment: the cruise Mach, the word cleared
  rig.Planner().Fields.Pages.Plan[0].dPerfShown[5] = 0.79;
  rig.Cycle();
  EXPECT_DOUBLE_EQ(R().dSpdTarget, 0.79 * c.GetKtPerMach(37000.0));
  EXPECT_EQ(Pl().MachSeg.lMachSegBegun, 0);
}

TEST_F(Navigating, ManagedDescentKeepsTheSpeedLimitAndSlowsForTheNextConstraint) {
  R().lPhase = PHASE_DESCENT;
  R().lSpdMode = 2;
  rig.Planner().Fields.Pages.Plan[0].dPerfShown[1] = 300.0;  // managed descent speed
  rig.Planner().Fields.Pages.Plan[0].dPerfShown[0] = 0.80;
  Pl().lDesSpdLimOn = 1;
  Pl().dDesSpdLim = 250.0;
  Pl().lDesSpdLimAlt = 10000;
  SModelAv& m = rig.ModelAv();
  m.dCas = 300.0;
  m.dRadioAlt = 30000.0;
  for (double alt : {12000.0, 11200.0}) {
    m.dAltitude = m.dPressAlt = alt;
    rig.Cycle();
    EXPECT_DOUBLE_EQ(R().dSpdTarget, alt > 11200.0 ? 300.0 : 250.0) << alt;
  }
  // 220 kt at TO001, 3 NM on: slowing from 300 kt at 0.5 kt/s takes
  // (300^2 - 220^2) / 3600 = 11.6 NM, so the target is the constraint.
  m.dAltitude = m.dPressAlt = 12000.0;
  to_.dSpdCstr = 220.0;
  Pl().lDesSpdCstr = 1;
  const SCompute& c = *rig.St().links.pCompute;
  c.CalcPointAtBrgDist(to_.dLat, to_.dLong, 270.0, 3.0, &m.dLatitude, &m.dLongitude);
  rig.Cycle(2);  // the guidance measures 3 NM, the next cycle slows
  EXPECT_DOUBLE_EQ(R().dSpdTarget, 220.0);
  EXPECT_DOUBLE_EQ(In().dDesSpdLimit, 220.0);
}

// High in the managed descent, 300 kt at FL240 (420 kt over the ground in
// still air), 250 kt at TO001: slowing 50 kt at 0.5 kt/s takes 100 s, 11.7 NM
// at that ground speed (7.6 NM at the CAS). 12.5 NM out the descent speed
// is still flown; 9 NM out the target is the constraint.
TEST_F(Navigating, HighInTheDescentTheSlowingToAConstraintIsCountedOverTheGround) {
  R().lSpdMode = 2;
  rig.Planner().Fields.Pages.Plan[0].dPerfShown[1] = 300.0;  // managed descent speed
  rig.Planner().Fields.Pages.Plan[0].dPerfShown[0] = 0.80;
  Pl().lDesSpdLimOn = 1;
  Pl().dDesSpdLim = 250.0;
  Pl().lDesSpdLimAlt = 10000;
  SModelAv& m = rig.ModelAv();
  m.dAltitude = m.dPressAlt = 24000.0;
  m.dRadioAlt = 24000.0;
  m.dCas = 300.0;
  m.dTas = m.dGroundSpeed = 420.0;
  to_.dSpdCstr = 250.0;
  Pl().lDesSpdCstr = 1;
  const SCompute& c = *rig.St().links.pCompute;
  // the distance measured in the cruise first, far out
  c.CalcPointAtBrgDist(to_.dLat, to_.dLong, 270.0, 30.0, &m.dLatitude, &m.dLongitude);
  R().lPhase = PHASE_CRUISE;
  rig.Cycle();
  R().lPhase = PHASE_DESCENT;
  for (const auto& [nm, target] : {std::pair{12.5, 300.0}, std::pair{9.0, 250.0}}) {
    c.CalcPointAtBrgDist(to_.dLat, to_.dLong, 270.0, nm, &m.dLatitude, &m.dLongitude);
    rig.Cycle(2);  // the guidance measures the distance, the next cycle slows
    EXPECT_DOUBLE_EQ(R().dSpdTarget, target) << nm << " NM out";
  }
}

// A hold after the TO point, and a hold speed point 10 NM before the TO point.
class HoldSpeed : public Navigating {
 protected:
  void SetUp() override {
    Navigating::SetUp();
    saved3_ = Pl().L[3];
    Point(hold_, "TO001", planner_traits::kHold, to_.dLat, to_.dLong);
    Pl().L[2] = &hold_;
    Pl().L[3] = &end_;
    Pl().lNbL = 4;
    from_.lLegKind = planner_traits::kLegTF;
    VertPredRecord& p = rig.Planner().VertPred[1];
    p = VertPredRecord{};
    p.lKind = VP_DECEL;
    p.dSpd = 210.0;
    Compute().CalcPointAtBrgDist(to_.dLat, to_.dLong, 270.0, 10.0, &p.dLat, &p.dLong);
    R().lPhase = PHASE_CRUISE;
    R().lSpdMode = 2;
    Pl().lCrzFl = 200;
    rig.ModelAv().dAltitude = rig.ModelAv().dPressAlt = 20000.0;
    Pl().dCrzManSpd = 280.0;
  }
  void TearDown() override {
    Pl().L[3] = saved3_;
    Navigating::TearDown();
  }
  const SCompute& Compute() { return *rig.St().links.pCompute; }
  // The aircraft `nm` before the TO point on the leg.
  void At(double nm) {
    Compute().CalcPointAtBrgDist(to_.dLat, to_.dLong, 270.0, nm, &rig.ModelAv().dLatitude,
                                 &rig.ModelAv().dLongitude);
  }
  EleFpln hold_{};
  EleFpln* saved3_ = nullptr;
};

TEST_F(HoldSpeed, AHoldSpeedPointReachedGivesItsSpeedAndAsksForItWhileSelected) {
  At(10.3);
  rig.Cycle();
  EXPECT_DOUBLE_EQ(R().dSpdTarget, 280.0);
  EXPECT_EQ(R().lHoldActive, 0);
  At(10.15);  // within 0.2 NM of the point
  rig.Cycle();
  EXPECT_DOUBLE_EQ(R().dSpdTarget, 210.0);
  EXPECT_EQ(R().lHoldActive, 1);
  EXPECT_EQ(R().lGuidMode, planner_traits::kLegTF);
  EXPECT_EQ(Calls("MajCurPage(-1)"), 1);
  // Selected 10 kt off the hold speed: "SET HOLD SPEED" in amber, once.
  R().lSpdMode = 0;
  rig.Fcu().dSelSpd = 220.0;
  rig.Cycle(3);
  EXPECT_EQ(Calls("AffMessageTexte(2, 8, 47, \"\", 1)"), 1);
  EXPECT_EQ(R().cSpdMsg, SPDMSG_HOLD);
  rig.Fcu().dSelSpd = 214.0;
  rig.Cycle(3);
  EXPECT_EQ(Calls("EffMessage(47, \"\", 1)"), 1);
  EXPECT_EQ(R().cSpdMsg, SPDMSG_NONE);
  EXPECT_EQ(Calls("MajCurPage(-1)"), 1);
}

TEST_F(Speeds, DragIndicationsFollowTheDescentPathAndTheSpeedBrakes) {
  R().lPhase = PHASE_DESCENT;
  R().cVertMode = 4;
  R().lVertManaged = 2;
  R().lSpdMode = 2;
  R().lAthrCond = 3;
  R().dSpdTarget = 280.0;
  rig.ModelAv().dCas = 280.0;
  Pl().lDesAltCstr = 5;
  rig.Planner().dVertPredDist = 1.5;
  R().dVertDev = 200.0;  // above the path, 1.5 NM before the constraint
  R().cSpdMsg = 0;
  steerer::SpdMsgLogic(rig.St());
  EXPECT_EQ(R().cSpdMsg, SPDMSG_MORE_DRAG);
  rig.Planner().dVertPredDist = 2.5;
  steerer::SpdMsgLogic(rig.St());
  EXPECT_EQ(R().cSpdMsg, SPDMSG_NONE);
  // Speed brakes out below the path: not needed.
  R().dVertDev = -100.0;
  rig.Manettes().lSpdBrkLever = 2;
  steerer::SpdMsgLogic(rig.St());
  EXPECT_EQ(R().cSpdMsg, SPDMSG_SPD_BRAKES);
  // Above the path near the constraint again: more drag wins.
  R().dVertDev = 200.0;
  rig.Planner().dVertPredDist = 1.0;
  steerer::SpdMsgLogic(rig.St());
  EXPECT_EQ(R().cSpdMsg, SPDMSG_MORE_DRAG);
  rig.Manettes().lSpdBrkLever = 0;
  rig.Planner().dVertPredDist = 3.0;
  steerer::SpdMsgLogic(rig.St());
  EXPECT_EQ(R().cSpdMsg, SPDMSG_NONE);
}

TEST_F(Speeds, EngineOutCruiseAsksForGreenDotOnceAndTheManagedSpeedRemovesIt) {
  R().lPhase = PHASE_CRUISE;
  R().lSpdMode = 0;
  R().cVertMode = 2;
  rig.Planner().Fields.Pages.lEngOut = 1;
  Pl().dApprSpd[2] = 220.0;
  rig.Fcu().dSelSpd = 231.0;
  for (int i = 0; i < 3; ++i) steerer::SpdMsgLogic(rig.St());
  EXPECT_EQ(Calls("AffMessageTexte(2, 8, 48, \"\", 1)"), 1);
  EXPECT_EQ(R().cSpdMsg, SPDMSG_GREEN_DOT);
  R().lSpdMode = 2;
  steerer::SpdMsgLogic(rig.St());
  EXPECT_EQ(Calls("EffMessage(48, \"\", 1)"), 1);
  EXPECT_EQ(R().cSpdMsg, SPDMSG_NONE);
}

}  // namespace
