// The speed targets: the speed knob, the managed target of the approach,
// "SETTING SPD/RTA" and its 15 s, and "SPD LIM EXCEEDED".
#include <cstring>
#include <vector>

#include "flight_fixture.h"
#include "records/planner_traits.h"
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
  static void Point(EleFpln& e, const char* ident, int32_t type, double lat, double lng) {
    e = EleFpln{};
    std::strncpy(e.szIdent, ident, sizeof e.szIdent - 1);
    e.lType = type;
    e.dLat = lat;
    e.dLong = lng;
  }
  EleFpln from_{}, to_{}, end_{};
  EleFpln* saved_[3] = {};
  int32_t savedNb_ = 0;
};

class SettingSpd : public Navigating, public ::testing::WithParamInterface<Start> {};

TEST_P(SettingSpd, EndsFifteenSecondsOnAndThenTheManagedTargetIsFlown) {
  R().lPhase = PHASE_CRUISE;
  rig.ModelAv().dAltitude = rig.ModelAv().dPressAlt = 35000.0;
  R().lSpdMode = 0;
  Pl().lTimeCstrSet = 1;
  Df(PF_PerfTakeOffV2).lState = 8;
  rig.Fcu().dSelSpd = 280.0;
  std::vector<int32_t> taken;
  if (GetParam() == Start::kFullTable) {
    for (int32_t h; (h = Fmgs00ExeTimer(TIMER_CREATE, TIMER_DOWN, 1000, 0, NoOp)) >= 0;)
      taken.push_back(h);
  }
  rig.Cycle();
  ASSERT_DOUBLE_EQ(R().dSpdTarget, 280.0);
  In().dManagedSpd = 290.0;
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

}  // namespace
