// The A320 STEERER on its rig: the shell and its services, state file 16 in
// the A320 layout (3.206 and the older files it reads), the A320 phases,
// steps and cruise level, the A-THR, the vertical and lateral targets and
// the callouts as the A320 has them.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "edition.h"
#include "flight_fixture.h"
#include "fmgs/codes.h"
#include "records/planner_traits.h"
#include "steerer/module.h"

// The A330/A340 record's bounds, for a module built on it.
#pragma push_macro("FMGS_RECORD_BOUNDS")
#undef FMGS_RECORD_BOUNDS
#define FMGS_RECORD_BOUNDS(...)
namespace a330 {
#include "records/steerer_a330.h"
}
#pragma pop_macro("FMGS_RECORD_BOUNDS")

namespace {

using steertest::Flight;
namespace pt = planner_traits;
namespace tr = steerer_traits;

constexpr const char* kRefused = "STEERER state file refused";

pxtest::SteererRig::Options WithDebug() {
  pxtest::SteererRig::Options o;
  o.dtSeconds = 0.5;
  o.debugOutput = "file";
  return o;
}

// ---------------------------------------------------------------- shell

TEST(A320Shell, RealModelAvRunsStartBindCyclesSaveRestoreEnd) {
  pxtest::SteererRig::Options o;
  o.realModelAv = true;
  pxtest::SteererRig rig(o);
  ASSERT_EQ(rig.StartAndBind(), 0) << rig.Host().Events();
  rig.Cycle(20);
  EXPECT_EQ(steerer::WorkingCycles(), 20);
  ASSERT_EQ(rig.Save(), 0);
  EXPECT_EQ(pxtest::ReadFile(rig.StatePath()).size(), 777u);
  ASSERT_EQ(rig.Restore(), 0);
  rig.Cycle(2);
  EXPECT_EQ(steertest::Occurrences(rig.Host().Events(), kRefused), 0) << rig.Host().Events();
}

// The real A320 MODELAV flies STEERER's targets from the runway: take-off
// thrust with the flight directors gives the take-off, the climb follows
// above the acceleration altitude, and every published number stays finite.
TEST(A320Shell, TakesOffAndClimbsWithTheRealModelAv) {
  pxtest::SteererRig::Options o;
  o.realModelAv = true;
  o.dtSeconds = 0.5;
  pxtest::SteererRig rig(o);
  ASSERT_EQ(rig.StartAndBind(), 0) << rig.Host().Events();
  SPlanner& p = rig.Planner();
  FPLN& pl = p.PrimaryFPLN;
  p.Fields.Pages.lIrsAligned = 1;
  pl.dZfw = 60.0;
  pl.dBlock = 15.0;
  pl.lV2 = 150;
  pl.lVr = 140;
  pl.lCrzFl = 350;
  pl.lAcc = 1500;
  pl.lThrRed = 1500;
  p.Fields.df[PF_PerfTakeOffV2].lState = FIELD_VALUE;
  rig.Fcu().dSelAlt = 10000.0;
  rig.Fcu().lPbState[FCU_PB_FD1] = 1;
  rig.Manettes().lEngineRunning[0] = rig.Manettes().lEngineRunning[1] = 1;
  rig.Manettes().lFlapsLever = 1;
  ASSERT_EQ(rig.Rec().Services.StartPreflight(), PHASE_DONE);
  rig.Cycle(4);  // the flight directors engage at the valid position
  rig.Manettes().lLeverPos[0] = rig.Manettes().lLeverPos[1] = LEVER_TOGA;
  int32_t highest = 0;
  for (int i = 0; i < 1200 && highest < PHASE_CLIMB; ++i) {
    rig.Cycle();
    highest = std::max(highest, rig.Rec().lPhase);
    const SSteerer& r = rig.Rec();
    for (double d : {r.dSpdTarget, r.dLatTarget, r.dVertTarget, r.dAltTarget, r.dMagVar, r.dDistToLand})
      ASSERT_TRUE(std::isfinite(d)) << i;
  }
  EXPECT_EQ(highest, PHASE_CLIMB) << "altitude " << rig.ModelAv().dAltitude;
  EXPECT_GT(rig.ModelAv().dAltitude, 1500.0);
}

TEST(A320Shell, RealA320PlannerBindsTheA320Record) {
  pxtest::SteererRig::Options o;
  o.realPlanner = true;
  pxtest::SteererRig rig(o);
  ASSERT_EQ(rig.StartAndBind(), 0) << rig.Host().Events();
  rig.Cycle(5);
  EXPECT_EQ(steerer::WorkingCycles(), 5);
  EXPECT_EQ(rig.St().links.pPlanner, &rig.Planner());
}

TEST(A320Shell, ModuleBuiltOnTheA330RecordIsRefused) {
  pxtest::SteererRig rig;
  ASSERT_EQ(rig.StartAndBind(), 0);
  char* base = reinterpret_cast<char*>(&rig.Rec());
  ASSERT_NE(offsetof(a330::SSteerer, cEnd), offsetof(SSteerer, cEnd));
  EXPECT_EQ(Fmgs08Test(5, base + offsetof(a330::SSteerer, cFirst), base + offsetof(a330::SSteerer, cEnd)),
            ERR_INCOMPATIBLE);
  EXPECT_EQ(Fmgs08Test(5, &rig.Rec().cFirst, &rig.Rec().cEnd), 0);
  EXPECT_NE(rig.Host().Events().find("1010   ==> This module is not compatible with STEERER."), std::string::npos);
}

// ------------------------------------------------------- plan of its own

// A plan lent three elements: FROM at N45 E005, NEXT 10 NM north of it, and
// the end; the fixture gives the rig's plan back at the end.
class A320Plan : public Flight {
 protected:
  void SetUp() override {
    Flight::SetUp();
    Point(from_, "FROM1", pt::kWaypoint, 2700.0, 300.0);
    Point(next_, "NEXT1", pt::kWaypoint, 2710.0, 300.0);
    Point(step_, "STEP1", pt::kWaypoint, 2720.0, 300.0);
    Point(end_, "", pt::kEndFpln, 0.0, 0.0);
    from_.dLegCrs = next_.dLegCrs = 0.0;
    from_.lLegKind = next_.lLegKind = step_.lLegKind = pt::kLegTF;
    LendPlan({&from_, &next_, &step_, &end_});
    rig.Planner().Fields.Pages.lIrsAligned = 1;
    SModelAv& m = rig.ModelAv();
    m.dLatitude = 2700.0;
    m.dLongitude = 300.0;
  }
  void TearDown() override { GiveBackPlan(); }
  void Airborne(double alt) {
    SModelAv& m = rig.ModelAv();
    m.lAcState = MODELAV_STATE_AIRBORNE;
    m.dAltitude = m.dPressAlt = m.dRadioAlt = alt;
  }
  // Calls in the log in order, as text.
  std::vector<std::string> CallTexts() const {
    std::vector<std::string> out;
    for (const pxkit::Call& c : pxkit::CallLog::Get().Calls()) out.push_back(c.Text());
    return out;
  }
  static int IndexOf(const std::vector<std::string>& v, const std::string& s) {
    for (size_t i = 0; i < v.size(); ++i)
      if (v[i] == s) return static_cast<int>(i);
    return -1;
  }

  EleFpln from_{}, next_{}, step_{}, end_{};
};

// ------------------------------------------------------------- DIR TO

using A320DirTo = A320Plan;

// The localizer of a runway 36 (course 360), LOC armed in the approach,
// the turn radius 2 NM: on the beam's line, turning past it 111 degrees off
// the course, LOC stays armed (captured there, the turn crossed the beam
// outbound and the beam was flown 2.4 NM beside); 1.1 NM right of the beam
// the turn from 110 degrees off, taken half as wide again as its radius (a
// turn flown lags it: 3 x sin 20 = 1.026 NM toward it), meets it heading
// in: captured; 0.72 NM right, met on the radius alone, it stays armed.
TEST_F(A320DirTo, TheLocalizerIsNotCapturedOnATurnThatCrossesTheBeamOutbound) {
  const struct {
    double track, dev, right;
    uint8_t mode;
  } cases[] = {{249.0, 0.02, 0.005, tr::kLatNav}, {250.0, 2.5, 0.72, tr::kLatNav}, {250.0, 2.5, 1.1, tr::kLatLocCapture}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.right);
    R().lNoApFd = 0;
    R().lPhase = PHASE_APPROACH;
    R().lLatManaged = 2;
    R().cLatMode = tr::kLatNav;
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
    rig.Fcu().lPbState[FCU_PB_LOC] = 1;
    Airborne(3000.0);
    rig.ModelAv().dTrack = rig.ModelAv().dHeading = c.track;
    rig.ModelAv().dTurnRadius = 2.0;
    steerer::LatModeLogic(rig.St());
    ASSERT_EQ(R().cLatArmed, tr::kLatArmedLoc);
    rn.lLocValid = 2;
    steerer::LatModeLogic(rig.St());
    EXPECT_EQ(R().cLatMode, c.mode);
  }
}

// In the localizer capture 0.02 NM right of the beam, 10 NM from its
// antenna, on its course at 140 kt, the capture eases onto the beam (360 -
// 6 x 0.1 dot), the plan's destination 10 NM on or 560 NM (a direct
// elsewhere); before, 560 NM turned it 20 degrees across the beam.
TEST_F(A320DirTo, TheCaptureEasesOntoTheBeamWhateverThePlansDistanceToGo) {
  for (const double distDest : {10.0, 560.0}) {
    SCOPED_TRACE(distDest);
    R().lNoApFd = 0;
    R().lPhase = PHASE_APPROACH;
    R().lLatManaged = 2;
    R().cLatMode = tr::kLatLocCapture;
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
    rig.Fcu().lPbState[FCU_PB_LOC] = 1;
    Airborne(2000.0);
    SModelAv& m = rig.ModelAv();
    m.dTrack = m.dHeading = 360.0;
    m.dTas = m.dGroundSpeed = 140.0;
    m.dBank = m.dDrift = 0.0;
    m.dTurnRadius = 1.0;
    rig.Cycle();
    ASSERT_EQ(R().cLatMode, tr::kLatLocCapture);
    EXPECT_NEAR(R().dLatTarget, 359.4, 1e-6);
  }
}

TEST_F(A320DirTo, RefusedInRollOutAndOnTheLocalizerBelow700Ft) {
  struct Case {
    uint8_t vert, lat;
    double ra;
  } cases[] = {{19, 3, 2000.0}, {21, 3, 2000.0}, {3, 8, 650.0}, {3, 7, 699.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vert " << int(c.vert) << " lat " << int(c.lat));
    R().cVertMode = c.vert;
    R().cLatMode = c.lat;
    R().lNoApFd = 0;
    R().lGuidMode = 6;
    rig.ModelAv().dRadioAlt = c.ra;
    rig.Log().Clear();
    R().Services.FMADirToAction(0);
    EXPECT_EQ(R().lGuidMode, 6);
    EXPECT_EQ(R().cLatMode, c.lat);
    EXPECT_EQ(rig.Log().Calls().size(), 0u);
  }
}

TEST_F(A320DirTo, InFinalApproachTheAutopilotsDropToVerticalSpeedAndHeading) {
  Airborne(1200.0);
  R().cVertMode = 18;
  R().cLatMode = 0;
  R().lNoApFd = 0;
  R().lVertManaged = 2;
  R().lLatManaged = 2;
  rig.Fcu().lPbState[FCU_PB_AP1] = 1;
  rig.Fcu().lPbState[FCU_PB_AP2] = 1;
  rig.Fcu().lPbState[FCU_PB_APPR] = 1;
  rig.Fcu().lHdgTrkSel = 0;
  R().Services.FMADirToAction(3);  // the type is the A330/A340's: ignored
  EXPECT_EQ(Calls("FcuSetLamp(1, 0)"), 1);
  EXPECT_EQ(Calls("FcuSetLamp(2, 0)"), 1);
  EXPECT_EQ(Calls("FcuSetLamp(5, 0)"), 1);
  EXPECT_EQ(Calls("PfdSetLatMode(3)"), 1);
  EXPECT_EQ(In().lApOffWarn, 1);
  EXPECT_EQ(R().cVertMode, 2);
  EXPECT_EQ(R().cLatMode, 3);
  EXPECT_EQ(R().lLatManaged, 0);
  EXPECT_EQ(R().lGuidMode, 30);
  EXPECT_EQ(rig.Log().Count("TakeNdNextLeg"), 1);
}

TEST_F(A320DirTo, WithoutApOrFdOnlyTheGuidanceKindAndTheNdLeg) {
  R().cVertMode = 3;
  R().cLatMode = 3;
  R().lNoApFd = 1;
  R().lLatManaged = 0;
  R().lTurnDir = 2;
  R().Services.FMADirToAction(0);
  EXPECT_EQ(R().lGuidMode, 30);
  EXPECT_EQ(R().lTurnDir, 0);
  EXPECT_EQ(rig.Log().Count("TakeNdNextLeg"), 1);
  EXPECT_EQ(rig.Log().Calls().size(), 1u);
  EXPECT_EQ(R().cLatMode, 3);
  EXPECT_EQ(R().lLatManaged, 0);
}

TEST_F(A320DirTo, FromSelectedHeadingEngagesNavigation) {
  R().cVertMode = 3;
  R().cLatMode = 3;
  R().cLatArmed = 3;
  R().lNoApFd = 0;
  rig.Fcu().cFcuState[0] = 1;
  R().Services.FMADirToAction(0);
  EXPECT_EQ(R().cLatMode, 5);
  EXPECT_EQ(R().cLatArmed, 0);
  EXPECT_EQ(R().lLatManaged, 2);
  EXPECT_EQ(rig.Fcu().cFcuState[0], 0);
  EXPECT_EQ(Calls("FcuSetWindowMode(1, 1)"), 1);
  EXPECT_EQ(Calls("FcuSetSpdDot(1)"), 1);
}

TEST(A320DirToDist, IndexOutsideThePlanWritesADebugLineAndChangesNothing) {
  pxtest::SteererRig rig(WithDebug());
  ASSERT_EQ(rig.StartAndBind(), 0);
  rig.Rec().dDistToGo = 12.5;
  rig.Rec().dGuidCourse = 77.0;
  const int32_t n = rig.Planner().PrimaryFPLN.lNbL;
  for (int32_t i : {99, -1, n}) {
    SCOPED_TRACE(i);
    rig.Rec().Services.DirToCourseDist(i);
    EXPECT_EQ(rig.Rec().dDistToGo, 12.5);
    EXPECT_EQ(rig.Rec().dGuidCourse, 77.0);
  }
  EXPECT_EQ(steertest::Occurrences(rig.Host().Errors(), "DirToCourseDist with index"), 3);
}

TEST_F(A320DirTo, DirToCourseDistOfAnElementTenMilesNorth) {
  Pl().L[2] = &next_;  // element 2 is the one 10 NM north
  R().Services.DirToCourseDist(2);
  EXPECT_NEAR(R().dDistToGo, 10.0, 1e-9);
  EXPECT_NEAR(R().dGuidCourse, 0.0, 1e-9);
}

// ------------------------------------------------------- services

TEST_F(A320Plan, SpeedMessagesByTheA320Numbers) {
  struct Case {
    int32_t msg;
    uint8_t set, cleared;  // cSpdMsg after SetSpdMsgState; the code ClearSpdMsgState clears
  } cases[] = {{6, 3, 3}, {11, 7, 7}, {38, 4, 4}, {37, 0, 6}, {49, 0, 0}, {7, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg);
    R().cSpdMsg = 9;
    R().Services.SetSpdMsgState(c.msg);
    EXPECT_EQ(R().cSpdMsg, c.set ? c.set : 9);
    for (uint8_t standing = 0; standing <= 9; ++standing) {
      R().cSpdMsg = standing;
      R().Services.ClearSpdMsgState(c.msg);
      EXPECT_EQ(R().cSpdMsg, (c.cleared != 0 && standing == c.cleared) ? 0 : standing) << int(standing);
    }
  }
}

// ------------------------------------------- prompt, heading dot, messages

// AP1 pushed on the take-off roll at TOGA goes off at once; after lift-off
// the prompt still asks for an autopilot, and no autopilot-off warning sounds.
TEST_F(A320Plan, AnAutopilotRefusedOnTheGroundLeavesThePromptForTheClimbOut) {
  rig.St().pHost->Steerer.lApEngAlt = 100;
  rig.Fcu().lPbState[FCU_PB_FD1] = 1;
  R().cFdEngaged = 1;
  R().lNoApFd = 0;
  rig.Manettes().lEngineRunning[0] = rig.Manettes().lEngineRunning[1] = 1;
  R().lPhase = PHASE_TAKE_OFF;
  R().lApEngagedOnce = 0;
  rig.ModelAv().lAcState = MODELAV_STATE_GROUND;
  rig.Manettes().lLeverPos[0] = rig.Manettes().lLeverPos[1] = LEVER_TOGA;
  rig.Fcu().lPbState[FCU_PB_AP1] = 1;
  rig.Cycle(4);
  ASSERT_EQ(R().cApEngaged, 0);
  ASSERT_EQ(rig.Fcu().lPbState[FCU_PB_AP1], 0);
  Airborne(400);
  rig.ModelAv().dCas = 180.0;
  rig.ModelAv().dVminAp = 150.0;
  rig.Cycle(2);
  EXPECT_EQ(EventLines("FMGS Pilotrix: Please engage one AutoPilot now."), 1) << rig.Host().Events();
  EXPECT_EQ(In().lApOffWarn, 0);
}

// The prompt comes again 4 s after it was answered, to the tenth.
TEST_F(A320Plan, EngageAutopilotPromptComesAgain4sAfterItsAnswer) {
  const std::string line = "FMGS Pilotrix: Please engage one AutoPilot now.";
  rig.St().pHost->Steerer.lApEngAlt = 100;
  R().lApEngagedOnce = 0;
  Airborne(150);
  px::ManualClock& clock = *rig.Host().ScriptedClock();
  const uint32_t base = (clock.tick / 1000 + 10) * 1000;
  // a cycle whose clock reads `ms` past the base (each cycle adds its 0.5 s)
  const auto cycleAt = [&](uint32_t ms) {
    clock.tick = base + ms - 500;
    rig.Cycle();
  };
  cycleAt(600);
  ASSERT_EQ(EventLines(line), 1) << rig.Host().Events();
  for (uint32_t ms : {4000u, 4500u}) cycleAt(ms);
  EXPECT_EQ(EventLines(line), 1) << "back before 4 s";
  cycleAt(4600);
  cycleAt(4700);
  EXPECT_EQ(EventLines(line), 2);
}

// HDG pulled in NAV and pushed again on the leg: NAV and the heading
// window's dot come back together.
TEST_F(A320Plan, HeadingPulledThenPushedInNavLightsTheDotAgain) {
  R().lPhase = PHASE_CRUISE;
  Airborne(30000);
  Pl().lCrzFl = 300;
  rig.ModelAv().dHeading = rig.ModelAv().dTrack = 0.0;
  rig.Fcu().lPbState[FCU_PB_FD1] = 1;
  R().cFdEngaged = 1;
  R().lNoApFd = 0;
  R().lLatManaged = 0;
  rig.Cycle();
  const auto event = [&](int32_t ev) {
    rig.Fcu().lLastEvent = ev;
    rig.Cycle();
    rig.Fcu().lLastEvent = FCU_EVT_NONE;
  };
  event(FCU_EVT_HDG_PUSH);
  ASSERT_EQ(R().cLatMode, tr::kLatNav);
  event(FCU_EVT_HDG_PULL);
  ASSERT_EQ(R().cLatMode, tr::kLatHdg);
  rig.Log().Clear();
  event(FCU_EVT_HDG_PUSH);
  EXPECT_EQ(R().cLatMode, tr::kLatNav);
  EXPECT_EQ(Calls("FcuSetWindowMode(1, 1)"), 1);
}

// A320 numbers: SPD LIM EXCEEDED leaves with its cause once the speed knob
// is pushed, and SPD ERROR AT once HDG is pulled.
TEST_F(A320Plan, SpeedMessagesLeaveWithTheirCause) {
  const std::string lim = std::to_string(MCDU_MSG_SPD_LIM_EXCEEDED), own = std::to_string(MCDU_MSG_OWN_TEXT);
  const auto event = [&](int32_t ev) {
    rig.Fcu().lLastEvent = ev;
    rig.Cycle();
    rig.Fcu().lLastEvent = FCU_EVT_NONE;
  };
  rig.Fcu().lPbState[FCU_PB_FD1] = 1;
  R().cFdEngaged = 1;
  R().lNoApFd = 0;
  Df(PF_PerfTakeOffV2).lState = FIELD_VALUE;
  R().lPhase = PHASE_CLIMB;
  R().lSpdMode = 0;
  Airborne(8783.0);
  Pl().lClbSpdLimOn = 1;
  Pl().dClbSpdLim = 250.0;
  Pl().lClbSpdLimAlt = 10000;
  rig.Fcu().dSelSpd = 263.0;
  rig.ModelAv().dCas = 263.0;
  rig.Cycle(3);
  ASSERT_EQ(Calls("AffMessageTexte(2, 8, " + lim + ", \"\", 1)"), 1);
  event(FCU_EVT_SPD_PUSH);
  ASSERT_EQ(R().lSpdMode, 2);
  Airborne(12000.0);
  rig.Cycle(3);
  EXPECT_EQ(Calls("EffMessage(" + lim + ", \"\", 1)"), 1);
  // SPD ERROR AT NEXT1 in NAV at a selected speed, then HDG pulled
  R().lPhase = PHASE_CRUISE;
  Pl().lCrzFl = 300;
  Airborne(20000.0);
  next_.dSpdCstr = 240.0;
  R().lSpdMode = 0;
  R().cLatMode = tr::kLatNav;
  R().lLatManaged = 2;
  rig.Fcu().dSelSpd = 251.0;
  rig.Cycle(3);
  ASSERT_EQ(Calls("AffMessageTexte(2, 7, " + own + ", \"SPD ERROR AT NEXT1\", 1)"), 1);
  event(FCU_EVT_HDG_PULL);
  rig.Cycle();
  EXPECT_EQ(In().lSpdErrPosted, 0);
  EXPECT_EQ(Calls("EffMessage(" + own + ", \"SPD ERROR AT \", 1)"), 1);
}

TEST_F(A320Plan, QueriesTestTheA320LandMode) {
  R().cVertMode = 21;
  EXPECT_EQ(R().Services.NotLandModeQuery(), 0);
  EXPECT_EQ(R().Services.NotLandModeQuery2(), 0);
  R().cVertMode = 20;  // roll-out
  EXPECT_EQ(R().Services.NotLandModeQuery(), 1);
  R().lPhase = PHASE_APPROACH;
  R().cVertMode = 21;
  EXPECT_EQ(R().Services.ApprGuidanceQuery(), 1);
  R().cVertMode = 3;
  R().cLatMode = 9;  // go-around track
  EXPECT_EQ(R().Services.ApprGuidanceQuery(), 1);
  R().cLatMode = 10;
  EXPECT_EQ(R().Services.ApprGuidanceQuery(), 0);
}

// ---------------------------------------------------------- state file

// An A320 state file written here item by item: `version`, whether the
// version item is there and whether a 3.102 file carries the spare double.
// The ends of the items are kept for the cut files.
struct File320 {
  std::vector<uint8_t> b;
  std::vector<size_t> ends;
  void L(int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
  }
  void D(double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(u >> (8 * i)));
  }
  void End() { ends.push_back(b.size()); }
};

// `phase`, `vert`, `armed` and `fd`: lPhase, cVertMode, cAltArmed and cFdEngaged.
File320 Write320(double v, bool versionItem, bool spare, int32_t phase = PHASE_CRUISE, uint8_t vert = 12,
                 uint8_t armed = 0, uint8_t fd = 0) {
  File320 f;
  if (versionItem) {
    f.D(v);
    f.End();
  }
  f.L(phase); f.End();
  std::vector<uint8_t> fma(112, 0);
  fma[32] = vert;  // cVertMode (12: cruise-altitude hold)
  fma[44] = armed;
  fma[48] = 5;   // cLatMode: navigation
  fma[96] = fd;
  f.b.insert(f.b.end(), fma.begin(), fma.end()); f.End();
  if (v >= 3.0) { f.L(0); f.End(); }
  if (v >= 3.001) { f.L(1); f.End(); }
  if (v >= 3.003) { f.L(0); f.End(); }
  f.L(1);                      // lAthrCond
  f.L(v > 2.01 ? 2 : 1);       // lSpdMode, the first form's word 1 standing for managed
  f.L(2); f.L(2); f.End();
  f.D(250.0); f.D(90.0); f.End();
  if (spare) { f.D(7.5); f.End(); }
  f.D(-3.0); f.D(35000.0); f.End();
  for (int i = 0; i < 6; ++i) f.L(0);
  f.End();
  f.D(0.0); f.End();
  f.L(0); f.End();
  f.D(12.5); f.End();
  if (v > 2.01) { f.L(3); f.End(); }
  for (int i = 1; i <= 6; ++i) f.D(i);
  f.End();
  f.L(0); f.End();
  f.D(4.0); f.D(180.0); f.D(1.5); f.D(-1.0); f.End();
  f.L(2); f.End();
  f.D(600.0); f.End();
  // internal items
  f.L(1); f.End();
  f.L(-999); f.End();
  f.L(-999); f.End();
  f.D(0.0); f.End();
  f.D(0.0); f.End();
  f.D(0.0); f.End();
  f.D(0.0); f.End();
  if (v > 2.01) { f.L(0); f.D(0.0); f.End(); }
  if (v >= 3.001) { f.L(0); f.End(); }
  for (char c : {'X', 'A', 'D', 'S', '\0'}) f.b.push_back(static_cast<uint8_t>(c));
  f.End();
  f.L(0); f.End();
  if (v >= 3.0) {
    f.L(1);
    if (v >= 3.201) f.L(1);
    f.L(0);
    f.End();
  }
  f.D(250.0); f.End();
  f.L(0); f.L(0); f.L(0); f.End();
  f.D(35000.0); f.End();
  f.D(350.0); f.End();
  f.D(140.0); f.End();
  if (v >= 2.1) { f.D(10.0); f.End(); }
  f.D(90.0); f.D(91.0); f.End();
  if (v >= 2.1) { f.D(100.0); f.D(101.0); f.End(); }
  f.D(1.0); f.D(2.0); f.D(3.0); f.D(4.0); f.End();
  if (v > 2.01) { f.L(2); f.End(); }
  f.D(2700.0); f.D(300.0); f.D(2710.0); f.D(310.0); f.D(0.5); f.End();
  f.D(11.0); f.D(22.0); f.End();
  f.D(33.0); f.D(1.25); f.D(1.7e308); f.End();
  if (v > 2.01) { f.D(2720.0); f.D(320.0); f.D(44.0); f.D(55.0); f.D(66.0); f.End(); }
  f.D(9000.0); f.End();
  f.D(500.0); f.End();
  if (v > 2.01) { f.L(1); f.L(0); f.L(0); f.End(); }
  if (v >= 3.0) { f.D(2.0); f.End(); }
  if (v >= 3.001) { f.L(0); f.D(0.0); f.L(1); f.D(5.0); f.End(); }
  if (v >= 3.2) { f.L(1); f.D(3.0); f.End(); }
  if (v >= 3.206) { f.D(9500.0); f.D(7000.0); f.D(27500.0); f.End(); }
  if (v >= 3.206) { f.D(0.0); f.D(2.5); f.D(-800.0); f.End(); }
  return f;
}

class A320State : public Flight {
 protected:
  // Restores the bytes through the host services, as a 1004 does.
  void RestoreFile(const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(pxtest::WriteFile(rig.StatePath(), std::string(bytes.begin(), bytes.end())));
    ASSERT_EQ(rig.Restore(), 0);
  }
  std::vector<uint8_t> Now() { return steerer::StateBytes(rig.St()); }
  // The saved file restored into a record and internals wiped to their
  // defaults (the binding's header and services kept, as in fresh modules).
  int32_t RestoreIntoFresh() {
    const SharedRecordHeader header = R().Header;
    const SteerServices services = R().Services;
    R() = SSteerer{};
    R().Header = header;
    R().Services = services;
    In() = steerer::Internal{};
    return rig.Restore();
  }
};

TEST_F(A320State, SaveIs777BytesOfVersion3206AndRoundTrips) {
  R().lPhase = PHASE_DESCENT;
  R().cVertMode = 21;
  R().cLatMode = 8;
  R().cAltArmed = 4;
  R().cVertArmed = 6;
  R().cLatArmed = 3;
  R().dLatSpare = 7.25;
  R().lHoldEntrySpare = 5;
  R().dMagVar = -2.5;
  In().lStepFlown = 1;
  In().lPrevGpsPrimary = 1;
  In().dReminderTimer = 4.5;
  In().dNextClbCstrAlt = 9500.0;
  In().dNextDesCstrAlt = 7000.0;
  In().dCrossoverAlt = 27500.0;
  In().dVsAlertTimer[1] = 2.5;
  In().dPrevVertSpd = -800.0;
  ASSERT_EQ(rig.Save(), 0);
  const std::string file = pxtest::ReadFile(rig.StatePath());
  ASSERT_EQ(file.size(), 777u);
  const uint8_t head[] = {0xd9, 0xce, 0xf7, 0x53, 0xe3, 0xa5, 0x09, 0x40};
  EXPECT_EQ(std::memcmp(file.data(), head, 8), 0);
  const std::vector<uint8_t> before = Now();
  ASSERT_EQ(RestoreIntoFresh(), 0);
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(R().dLatSpare, 7.25);
  EXPECT_EQ(R().lHoldEntrySpare, 5);
  EXPECT_EQ(In().lStepFlown, 1);
  EXPECT_EQ(In().lPrevGpsPrimary, 1);
  EXPECT_EQ(In().dNextClbCstrAlt, 9500.0);
  EXPECT_EQ(In().dNextDesCstrAlt, 7000.0);
  EXPECT_EQ(In().dCrossoverAlt, 27500.0);
  EXPECT_EQ(In().dVsAlertTimer[1], 2.5);
  EXPECT_EQ(In().dPrevVertSpd, -800.0);
  ASSERT_EQ(rig.Save(), 0);
  EXPECT_EQ(pxtest::ReadFile(rig.StatePath()), file);
  EXPECT_EQ(EventLines(kRefused), 0);
}

TEST_F(A320State, WriterMatchesTheSavedLayout) {
  // The independent writer and the module agree on the 3.206 layout.
  const File320 f = Write320(3.206, true, true);
  ASSERT_EQ(f.b.size(), 777u);
  RestoreFile(f.b);
  EXPECT_EQ(EventLines(kRefused), 0) << rig.Host().Events();
  const std::vector<uint8_t> again = Now();
  EXPECT_EQ(again, f.b);
}

TEST_F(A320State, FirstFormOf545BytesReadsAsVersion201) {
  const File320 f = Write320(2.01, false, false);
  ASSERT_EQ(f.b.size(), 545u);
  rig.RadioNav().lGpsPrimary = 1;
  rig.Fcu().dSelHdg = 123.0;
  rig.Fcu().dSelTrk = 124.0;
  In().dReminderTimer = -5.0;
  R().lGuidMode = 30;
  RestoreFile(f.b);
  ASSERT_EQ(EventLines(kRefused), 0) << rig.Host().Events();
  EXPECT_EQ(R().lPhase, PHASE_CRUISE);
  EXPECT_EQ(R().cVertMode, 12);
  EXPECT_EQ(R().lSpdMode, 2);
  EXPECT_EQ(R().lGuidMode, 6);
  EXPECT_EQ(R().dVertTarget, -3.0);
  // the outbound end from the turn centre, its gate and bearing from item 24 and 25
  EXPECT_EQ(In().dOutEndLat, 2700.0);
  EXPECT_EQ(In().dOutEndLong, 300.0);
  EXPECT_EQ(In().dOutEndGate[0], 11.0);
  EXPECT_EQ(In().dOutEndGate[1], 22.0);
  EXPECT_EQ(In().dPrevOutEndBrg, 33.0);
  EXPECT_EQ(In().dReminderTimer, 99.0);
  EXPECT_EQ(In().dBaroDisTimer, -1.0);
  EXPECT_EQ(In().dBaroModeTimer, -1.0);
  EXPECT_EQ(In().lPrevGpsPrimary, 1);
  EXPECT_EQ(In().dPrevSelHdg, 123.0);
  EXPECT_EQ(In().dPrevSelTrk, 124.0);
  EXPECT_EQ(In().lHoldLaps, 0);
  EXPECT_EQ(std::string(In().szGaDest), "XADS");
}

TEST(A320StateUnbound, DefaultsFromTheFcuAndRadioNavWaitForTheBinding) {
  pxtest::SteererRig rig;
  ASSERT_EQ(rig.Host().Start(), 0);
  steerer::Steerer& st = rig.St();
  ASSERT_FALSE(st.bBound);
  rig.Fcu().dSelHdg = 123.0;
  rig.RadioNav().lGpsPrimary = 0;
  st.in.dPrevSelHdg = 7.0;
  st.in.dPrevSelTrk = 8.0;
  st.in.lPrevGpsPrimary = 1;
  st.rec.lApEngagedOnce = 1;
  const File320 f = Write320(2.01, false, false);
  EXPECT_EQ(steerer::RestoreFromBytes(st, f.b.data(), f.b.size()), "");
  EXPECT_EQ(st.in.dPrevSelHdg, 7.0);
  EXPECT_EQ(st.in.dPrevSelTrk, 8.0);
  EXPECT_EQ(st.in.lPrevGpsPrimary, 1);
  EXPECT_EQ(st.rec.lApEngagedOnce, 1);  // before 3.001: unchanged
  EXPECT_EQ(st.in.dBaroModeTimer, -1.0);
}

// A 3.205 file (before the next constraint altitudes and the crossover
// altitude were kept) of a descent holding XTM01's 3000 ft AT constraint
// with DES armed, the FCU altitude 2000 below: it loads, and its first
// cycle keeps the hold and DES armed, the constraint unchanged; the
// constraint then sequenced (the next one 2000 ft) engages DES. Before, the
// next descent constraint read as 0 and DES engaged in the first cycle.
TEST_F(A320State, Version3205ConstraintHoldKeepsDesArmedUntilItsConstraintChanges) {
  constexpr uint8_t kCstrHold = 13, kDesArmed = 4;
  In().dNextDesCstrAlt = 0.0;  // a trainer just started
  Pl().lDesAltCstr = 6;       // at
  Pl().dDesAltCstr = 3000.0;
  SModelAv& m = rig.ModelAv();
  m.lAcState = MODELAV_STATE_AIRBORNE;
  m.dAltitude = m.dPressAlt = m.dRadioAlt = 3000.0;
  rig.Fcu().dSelAlt = 2000.0;
  rig.Fcu().lPbState[FCU_PB_FD1] = 1;
  const File320 f = Write320(3.205, true, true, PHASE_DESCENT, kCstrHold, kDesArmed, 1);
  ASSERT_EQ(f.b.size(), 729u);
  RestoreFile(f.b);
  ASSERT_EQ(EventLines(kRefused), 0) << rig.Host().Events();
  ASSERT_EQ(R().cVertMode, kCstrHold);
  rig.Cycle(1);
  EXPECT_EQ(R().cVertMode, kCstrHold);
  EXPECT_EQ(R().cAltArmed, kDesArmed);
  Pl().dDesAltCstr = 2000.0;
  rig.Cycle(1);
  EXPECT_EQ(R().cVertMode, tr::kVertDes);
}

// A 3.205 file of a cruise held level (the altitude the file's previous
// one): its first cycle works the crossover out, which a managed speed
// never puts below 25000 ft; before, it stayed at the reset 15000 ft until
// the altitude changed, and the cruise above FL150 flew its Mach.
TEST_F(A320State, Version3205LevelCruiseWorksItsCrossoverOutInItsFirstCycle) {
  In().dCrossoverAlt = 15000.0;  // a trainer just started
  SModelAv& m = rig.ModelAv();
  m.lAcState = MODELAV_STATE_AIRBORNE;
  m.dAltitude = m.dPressAlt = m.dRadioAlt = 35000.0;  // the file's previous altitude
  rig.Fcu().lPbState[FCU_PB_FD1] = 1;
  RestoreFile(Write320(3.205, true, true, PHASE_CRUISE, 12, 0, 1).b);
  ASSERT_EQ(EventLines(kRefused), 0) << rig.Host().Events();
  ASSERT_EQ(In().dPrevAlt, 35000.0);
  rig.Cycle(1);
  EXPECT_GE(In().dCrossoverAlt, 25000.0);
}

// The FCU altitude turned 1000 ft away during ALT* (the altitude captured
// moved more than 250 ft): V/S, its alert tone 5 s later. Saved 2 s into
// the count-down and restored into a fresh STEERER: the tone sounds 3 s
// after the restore, once. Before, the A320's file did not keep the
// count-down: no tone.
TEST_F(A320State, AVsAlertCountingDownAtTheSaveSoundsAfterTheRestore) {
  Host().lFmgsLoad = 3;
  SModelAv& m = rig.ModelAv();
  m.lAcState = MODELAV_STATE_AIRBORNE;
  m.dAltitude = m.dPressAlt = m.dRadioAlt = 7800.0;
  m.dCas = 250.0;
  rig.Fcu().lPbState[FCU_PB_FD1] = 1;
  R().lPhase = PHASE_CLIMB;
  R().cFdEngaged = 1;
  R().lNoApFd = 0;
  R().cVertMode = tr::kVertAltCapture;
  R().lVertManaged = 2;
  R().lLatManaged = 2;
  R().dAltTarget = In().dAltCaptured = 8000.0;
  rig.Fcu().dSelAlt = 9000.0;
  for (int k = 0; k < 4 && R().cVertMode != tr::kVertVs; ++k) rig.Cycle(1);
  ASSERT_EQ(R().cVertMode, tr::kVertVs);
  rig.Cycle(4);  // 2 s
  ASSERT_EQ(Played("messp5.wav"), 0);
  ASSERT_EQ(rig.Save(), 0);
  ASSERT_EQ(RestoreIntoFresh(), 0);
  ASSERT_EQ(EventLines(kRefused), 0) << rig.Host().Events();
  rig.Cycle(4);
  EXPECT_EQ(Played("messp5.wav"), 0);
  rig.Cycle(4);
  EXPECT_EQ(Played("messp5.wav"), 1);
}

TEST_F(A320State, Version3102WithAndWithoutTheSpareDouble) {
  for (bool spare : {false, true}) {
    SCOPED_TRACE(spare);
    const File320 f = Write320(3.102, true, spare);
    ASSERT_EQ(f.b.size(), spare ? 713u : 705u);
    R().dLatSpare = 99.0;
    In().lPrevLever[0] = 3;
    In().dBaroModeTimer = 8.0;
    RestoreFile(f.b);
    ASSERT_EQ(EventLines(kRefused), 0) << rig.Host().Events();
    EXPECT_EQ(R().dLatSpare, spare ? 7.5 : 99.0);
    EXPECT_EQ(R().dVertTarget, -3.0);
    EXPECT_EQ(R().dAltTarget, 35000.0);
    EXPECT_EQ(R().lGuidMode, 3);
    EXPECT_EQ(In().lPrevLever[0], 0);  // the lever item comes with 3.201
    EXPECT_EQ(In().dReminderTimer, 5.0);
    EXPECT_EQ(In().dBaroModeTimer, -1.0);
    EXPECT_EQ(In().dPrevAlt, 35000.0);
  }
}

TEST_F(A320State, RefusedFilesLeaveTheStateWithOneLineEach) {
  R().lPhase = PHASE_CLIMB;
  R().cVertMode = 3;
  R().dSpdTarget = 280.0;
  const std::vector<uint8_t> before = Now();
  const File320 good = Write320(3.206, true, true);
  std::vector<std::vector<uint8_t>> bad;
  for (size_t end : good.ends) bad.emplace_back(good.b.begin(), good.b.begin() + (end - 1));
  std::vector<uint8_t> nanVersion = good.b;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::memcpy(nanVersion.data(), &nan, 8);
  bad.push_back(nanVersion);
  std::vector<uint8_t> mode22 = good.b;
  mode22[12 + 32] = 22;
  bad.push_back(mode22);
  for (auto [at, code] : {std::pair{12 + 48, 10}, {12 + 44, 5}, {12 + 45, 7}, {12 + 56, 4}}) {
    std::vector<uint8_t> b = good.b;
    b[at] = static_cast<uint8_t>(code);
    bad.push_back(b);
  }
  int lines = 0;
  for (const auto& b : bad) {
    SCOPED_TRACE(b.size());
    RestoreFile(b);
    EXPECT_EQ(EventLines(kRefused), ++lines) << rig.Host().Events();
    EXPECT_EQ(Now(), before);
  }
}

// Whatever the pilot does, every code STEERER sets is one its state file
// takes back: controls moved at random, each cycle's state saved and read.
TEST_F(A320Plan, RandomControlsKeepEveryCodeInItsTable) {
  uint32_t seed = 12345;
  auto next = [&](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  R().lPhase = PHASE_CLIMB;
  Pl().lCrzFl = 350;
  Pl().dDistDest = 300.0;
  Pl().lTypeAppr[0] = 2;
  Airborne(8000.0);
  SModelAv& m = rig.ModelAv();
  m.dCas = 250.0;
  m.dTas = 300.0;
  m.dVertSpd = 1500.0;
  const int32_t events[] = {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 19, 20, 21};
  for (int i = 0; i < 600; ++i) {
    SCOPED_TRACE(i);
    rig.Fcu().lLastEvent = events[next(sizeof events / sizeof events[0])];
    rig.Fcu().lPbState[next(FCU_PB_COUNT)] = static_cast<int32_t>(next(2));
    rig.Fcu().dSelAlt = 1000.0 * next(40);
    rig.Fcu().lHdgTrkSel = static_cast<int32_t>(next(2));
    rig.Manettes().lLeverPos[0] = static_cast<int32_t>(next(4));
    rig.Manettes().lEngineRunning[0] = 1;
    rig.RadioNav().lIlsTuned = static_cast<int32_t>(next(2));
    rig.RadioNav().lLocValid = static_cast<int32_t>(next(4));
    rig.RadioNav().lGsValid = static_cast<int32_t>(next(4));
    m.dAltitude = m.dPressAlt = std::max(0.0, m.dAltitude + (static_cast<double>(next(2001)) - 1000.0));
    m.dRadioAlt = m.dAltitude;
    m.lAcState = m.dAltitude > 0.0 ? MODELAV_STATE_AIRBORNE : 0;
    m.dVertSpd = static_cast<double>(next(6001)) - 3000.0;
    rig.Cycle();
    const std::vector<uint8_t> bytes = steerer::StateBytes(rig.St());
    steerer::Steerer copy = rig.St();
    ASSERT_EQ(steerer::RestoreFromBytes(copy, bytes.data(), bytes.size()), "")
        << "vert " << int(R().cVertMode) << " lat " << int(R().cLatMode) << " alt armed "
        << int(R().cAltArmed) << " lat armed " << int(R().cLatArmed);
  }
}

// -------------------------------------------------------------- phases

constexpr const char* kFdPrompt = "A320 FMGS Pilotrix: Please engage the Flight Directors prior to TAKE OFF.";

class A320Phases : public A320Plan {
 protected:
  void Preflight() {
    R().lPhase = PHASE_PREFLIGHT;
    Pl().dZfw = 60.0;
    Pl().dBlock = 15.0;
    Pl().lV2 = 150;
    Pl().lCrzFl = 350;
    Pl().lAcc = 1500;
    Pl().lThrRed = 1500;
    Pl().lFromElev = 300;
    rig.Fcu().dSelAlt = 5000;
  }
  void Engines(int32_t on) { rig.Manettes().lEngineRunning[0] = on; }
  void Lever(int32_t pos) { rig.Manettes().lLeverPos[0] = pos; }
  void Fd1On() {
    rig.Fcu().lPbState[FCU_PB_FD1] = 1;
    R().cFdEngaged = 1;
  }
  void Step() { steerer::FlightPhase(rig.St()); }
};

TEST_F(A320Phases, FlexValueAloneGivesTheTakeOff) {
  Preflight();
  Engines(1);
  Fd1On();
  Lever(LEVER_FLX_MCT);
  Pl().lFlexTemp = 45;
  Df(PF_PerfTakeOffFlexTemp).lState = 0;
  Step();
  EXPECT_EQ(R().lPhase, PHASE_TAKE_OFF);
  EXPECT_EQ(rig.Log().Count("ModelAvNotifyTakeOff"), 1);
  EXPECT_EQ(rig.Log().Count("MemoFromWpt"), 0);
  Preflight();
  Pl().lFlexTemp = 0;
  Df(PF_PerfTakeOffFlexTemp).lState = FIELD_VALUE;
  Step();
  EXPECT_EQ(R().lPhase, PHASE_PREFLIGHT);
}

TEST_F(A320Phases, FcuAboveCruiseLevelAtTakeOffRaisesItToAtMost390) {
  Preflight();
  Engines(1);
  Fd1On();
  Lever(LEVER_TOGA);
  rig.Fcu().dSelAlt = 43000;
  Df(PF_InitACrzFl).lState = FIELD_VALUE;
  // a step climb at STEP1 that the new level passes: purged, announced
  step_.lStepFlag = 1;
  step_.lStepAlt = 37000;
  Pl().lStepClbPending = 1;
  Step();
  EXPECT_EQ(Pl().lCrzFl, 390);
  EXPECT_EQ(Calls("EffMessage(50, \"NEW CRZ ALT-\", 1)"), 1);
  EXPECT_EQ(Calls("AffMessageTexte(2, 7, 50, \"NEW CRZ ALT-39000\", 1)"), 1);
  EXPECT_EQ(step_.lStepFlag, 0);
  EXPECT_EQ(Pl().lStepClbPending, 0);
  EXPECT_EQ(Calls("AffMessageTexte(2, 7, 43, \"\", 1)"), 1);
  EXPECT_EQ(Calls("ForceNouvellesPreds(0)"), 1);
  EXPECT_EQ(In().lPurgeResult, 0);
}

TEST_F(A320Phases, FlightDirectorPromptCarriesTheA320Title) {
  Preflight();
  Engines(1);
  Step();
  EXPECT_EQ(EventLines(kFdPrompt), 1) << rig.Host().Events();
}

TEST_F(A320Phases, ClimbReachesCruiseOnlyWithTheCruiseLevelShown) {
  R().lPhase = PHASE_CLIMB;
  Pl().lCrzFl = 350;
  Pl().dDistDest = 500.0;
  Airborne(35000.0);
  Df(PF_InitACrzFl).lState = 7;
  Step();
  EXPECT_EQ(R().lPhase, PHASE_CLIMB);
  Df(PF_InitACrzFl).lState = FIELD_VALUE;
  Step();
  EXPECT_EQ(R().lPhase, PHASE_CRUISE);
  EXPECT_EQ(Calls("AffMessageTexte(2, 8, 38, \"\", 1)"), 1);  // SET SPEED AUTO
  EXPECT_EQ(R().cSpdMsg, SPDMSG_AUTO);
}

// The cruise turns back into a climb only more than 250 ft under its level
// (the climb became the cruise at 50 ft); a descent begun within those
// 50 ft (DES, a V/S down) goes straight on to the descent phase.
TEST_F(A320Phases, CruiseReturnsToTheClimbOnlyBelowWhereItBegan) {
  const struct {
    double alt;
    uint8_t mode;
    double sel, vs;
    int32_t phase;
  } cases[] = {
      {34950.0, 3, 35000.0, 0.0, PHASE_CRUISE},
      {34920.0, 3, 35000.0, 0.0, PHASE_CRUISE},
      {34750.0, 3, 35000.0, 0.0, PHASE_CRUISE},
      {34749.0, 3, 35000.0, 0.0, PHASE_CLIMB},
      {34749.0, 11, 35000.0, 0.0, PHASE_CRUISE},  // capturing the level
      {34960.0, 4, 3000.0, 0.0, PHASE_DESCENT},
      {34960.0, 2, 33000.0, -1500.0, PHASE_DESCENT},
      // further under the level a descent mode or a V/S down stays in the
      // cruise where the descent is not yet allowed (the FCU altitude
      // above), as V/S 0 does; a V/S up climbs back
      {34000.0, 2, 36000.0, -700.0, PHASE_CRUISE},
      {34000.0, 4, 36000.0, 0.0, PHASE_CRUISE},
      {34000.0, 2, 36000.0, 700.0, PHASE_CLIMB},
      {34000.0, 2, 36000.0, 0.0, PHASE_CRUISE},  // V/S 0 holds the level
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alt + c.mode * 1e5);
    R().lPhase = PHASE_CRUISE;
    Pl().lCrzFl = 350;
    Pl().dDistDest = 150.0;
    Airborne(c.alt);
    R().cVertMode = c.mode;
    rig.Fcu().dSelAlt = c.sel;
    rig.Fcu().dSelVs = c.vs;
    Step();
    EXPECT_EQ(R().lPhase, c.phase);
  }
}

TEST_F(A320Phases, DescentStartsRadioNavAfterSetSpeedAuto) {
  R().lPhase = PHASE_CRUISE;
  Pl().lCrzFl = 350;
  Pl().dDistDest = 150.0;
  Airborne(35000.0);
  rig.Fcu().dSelAlt = 10000;
  R().cVertMode = 4;
  R().lSpdMode = 0;
  Step();
  ASSERT_EQ(R().lPhase, PHASE_DESCENT);
  const std::vector<std::string> calls = CallTexts();
  const int msg = IndexOf(calls, "AffMessageTexte(2, 8, 38, \"\", 1)");
  const int start = IndexOf(calls, "RadNavDesStart()");
  ASSERT_GE(msg, 0);
  EXPECT_GT(start, msg);
  EXPECT_EQ(rig.Log().Count("RadNavDesStart"), 1);
}

// A localizer captured and tracked within one cycle (its signal already
// tracked) starts the approach phase as its capture does.
TEST_F(A320Phases, DescentOnTheLocalizerTrackBeginsTheApproach) {
  for (uint8_t lat : {uint8_t{7}, uint8_t{8}, uint8_t{5}}) {
    SCOPED_TRACE(int(lat));
    R().lPhase = PHASE_DESCENT;
    Airborne(3000.0);
    R().cLatMode = lat;
    Step();
    EXPECT_EQ(R().lPhase, lat == 5 ? PHASE_DESCENT : PHASE_APPROACH);
  }
}

TEST_F(A320Phases, EndOfFlightLeavesTheSpeedWindow) {
  R().lPhase = PHASE_APPROACH;
  Host().lPilotSide = 2;
  In().lTouchdownTime = Host().lSecOfDay - 31;
  rig.ModelAv().dRadioAlt = 0.0;
  Step();
  ASSERT_EQ(R().lPhase, PHASE_DONE);
  for (const char* c : {"FcuSetLamp(5, 0)", "FcuSetLamp(6, 0)", "FcuSetLamp(1, 0)", "FcuSetLamp(2, 0)",
                        "FcuSetLamp(3, 0)", "FcuSetWindowMode(1, 0)", "FcuSetWindowMode(2, 0)"})
    EXPECT_EQ(Calls(c), 1) << c;
  EXPECT_EQ(R().lLatManaged, 0);
  EXPECT_EQ(Calls("FcuSetLamp(8, 0)"), 0);
  EXPECT_EQ(Calls("FcuSetWindowMode(0, 0)"), 0);
  EXPECT_EQ(rig.Log().Count("FcuSetWindowValue"), 0);
  EXPECT_EQ(Calls("ResetFpln(1)"), 1);
}

TEST_F(A320Phases, GoAroundBringsTheGoAroundAltitudesDownWithoutMessage) {
  R().lPhase = PHASE_APPROACH;
  Airborne(800.0);
  Pl().lGaAcc = 1500;
  Pl().lGaThrRed = 1500;
  Pl().lDestElev = 300;
  Df(PF_PerfGoAroundAcc).lEntered = 1;
  rig.Fcu().dSelAlt = 1000;
  In().lPrevLever[0] = LEVER_CLB;
  Lever(LEVER_TOGA);
  Step();
  ASSERT_EQ(R().lPhase, PHASE_GO_AROUND);
  EXPECT_EQ(Pl().lGaAcc, 1000);
  EXPECT_EQ(Pl().lGaThrRed, 1000);
  EXPECT_EQ(Df(PF_PerfGoAroundAcc).lEntered, 0);
  EXPECT_EQ(rig.Log().Count("AffMessageTexte"), 0);
  EXPECT_EQ(R().cVertMode, 1);
  EXPECT_EQ(R().cLatMode, 9);
  EXPECT_EQ(rig.Log().Count("GoAroundFpln"), 1);
}

// The go-around altitudes come down to the FCU altitude, never below 400 ft
// above the destination (not the origin).
TEST_F(A320Phases, GoAroundAltitudesFloorAt400FtAboveTheDestination) {
  R().lPhase = PHASE_APPROACH;
  Airborne(800.0);
  Pl().lGaAcc = 1500;
  Pl().lGaThrRed = 1200;
  Pl().lFromElev = 100;
  Pl().lDestElev = 350;
  Df(PF_PerfGoAroundAcc).lEntered = 1;
  Df(PF_PerfGoAroundThrRed).lEntered = 1;
  rig.Fcu().dSelAlt = 500;
  In().lPrevLever[0] = LEVER_CLB;
  Lever(LEVER_TOGA);
  Step();
  ASSERT_EQ(R().lPhase, PHASE_GO_AROUND);
  EXPECT_EQ(Pl().lGaAcc, 750);
  EXPECT_EQ(Pl().lGaThrRed, 750);
  EXPECT_EQ(Df(PF_PerfGoAroundAcc).lEntered, 0);
  EXPECT_EQ(Df(PF_PerfGoAroundThrRed).lEntered, 0);
}

// -------------------------------------------------- steps, cruise level

class A320Steps : public A320Phases {
 protected:
  void Cruise() {
    R().lPhase = PHASE_CRUISE;
    R().lLatManaged = 2;
    R().cVertMode = 12;
    Pl().lCrzFl = 350;
    Pl().dDistDest = 900.0;
    Df(PF_InitACrzFl).lState = FIELD_VALUE;
    Airborne(35000.0);
    step_.lStepFlag = 1;
    step_.lStepAlt = 37000;
    Pl().lStepClbPending = 1;
  }
  void AltPush(double alt) {
    rig.Fcu().dSelAlt = alt;
    rig.Fcu().lLastEvent = FCU_EVT_ALT_PUSH;
    steerer::VerticalTargets(rig.St());
    rig.Fcu().lLastEvent = 0;
  }
};

TEST_F(A320Steps, StepFlownByAnAltPushToItsAltitudeIsClearedQuietly) {
  Cruise();
  AltPush(37000);
  EXPECT_EQ(Pl().lCrzFl, 370);
  EXPECT_EQ(step_.lStepFlag, 0);
  EXPECT_EQ(step_.lStepAlt, 0);
  EXPECT_EQ(Pl().lStepClbPending, 0);
  EXPECT_EQ(In().lStepFlown, 1);
  for (const pxkit::Call& c : rig.Log().Calls()) EXPECT_EQ(c.Text().find(", 43, "), std::string::npos);
  R().cVertMode = 3;  // no longer holding the level
  Step();
  EXPECT_EQ(R().lPhase, PHASE_CRUISE);  // below FL 370, but the step was flown
}

// The flown step holds the cruise only while the aircraft climbs to its
// level: 15 ft below FL 370 it is still flying it, within 10 ft it has
// reached it, and within 200 NM the managed descent then begins the descent.
TEST_F(A320Steps, StepFlownHoldsTheCruiseUntilItsLevelIsReached) {
  Cruise();
  AltPush(37000);
  ASSERT_EQ(In().lStepFlown, 1);
  R().cVertMode = 3;
  Airborne(36985.0);
  Step();
  EXPECT_EQ(R().lPhase, PHASE_CRUISE);
  EXPECT_EQ(In().lStepFlown, 1);
  R().cVertMode = 12;
  Airborne(36992.0);
  Step();
  EXPECT_EQ(R().lPhase, PHASE_CRUISE);
  EXPECT_EQ(In().lStepFlown, 0);
  Pl().dDistDest = 150.0;
  rig.Fcu().dSelAlt = 10000.0;
  R().cVertMode = 4;
  Step();
  EXPECT_EQ(R().lPhase, PHASE_DESCENT);
}

TEST_F(A320Steps, StepPassedByAHigherLevelIsDeletedWithItsMessage) {
  Cruise();
  AltPush(38000);
  EXPECT_EQ(Pl().lCrzFl, 380);
  EXPECT_EQ(step_.lStepFlag, 0);
  EXPECT_EQ(In().lStepFlown, 0);
  EXPECT_EQ(Calls("AffMessageTexte(2, 7, 43, \"\", 1)"), 1);
}

TEST_F(A320Steps, AltPushedTo39500GivesFl390Once) {
  Cruise();
  Pl().lStepClbPending = 0;
  AltPush(39500);
  EXPECT_EQ(Pl().lCrzFl, 390);
  EXPECT_EQ(Calls("AffMessageTexte(2, 7, 50, \"NEW CRZ ALT-39000\", 1)"), 1);
  // the FCU stays above the highest level: not announced again
  R().cVertMode = 5;
  steerer::VerticalTargets(rig.St());
  EXPECT_EQ(rig.Log().Count("ForceNouvellesPreds"), 1);
}

// A lower cruise level from an ALT push or pull in cruise only more than
// 200 NM from the destination.
TEST_F(A320Steps, LowerLevelInCruiseOnlyBeyond200Nm) {
  struct Case {
    int32_t ev;
    double dist, sel;
    int32_t level;
  } cases[] = {
      {FCU_EVT_ALT_PUSH, 200.5, 31000, 310}, {FCU_EVT_ALT_PUSH, 200.0, 31000, 350},
      {FCU_EVT_ALT_PULL, 250.0, 33000, 330}, {FCU_EVT_ALT_PULL, 199.0, 33000, 350},
      {FCU_EVT_ALT_TURN, 900.0, 31000, 350},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "event " << c.ev << " at " << c.dist << " NM to " << c.sel);
    Cruise();
    Pl().lStepClbPending = 0;
    Pl().dDistDest = c.dist;
    rig.Fcu().dSelAlt = c.sel;
    rig.Fcu().lLastEvent = c.ev;
    steerer::VerticalTargets(rig.St());
    rig.Fcu().lLastEvent = 0;
    EXPECT_EQ(Pl().lCrzFl, c.level);
  }
}

TEST_F(A320Steps, StepDescentLooksAtTheLastStepOnly) {
  Cruise();
  Pl().lStepClbPending = 0;
  Pl().lStepDesPending = 1;
  next_.lStepFlag = 1;
  next_.lStepAlt = 34000;  // passed by FL 330, but not the last step
  step_.lStepAlt = 31000;
  Pl().lCrzFl = 330;
  steerer::PurgeStep320(rig.St());
  EXPECT_EQ(next_.lStepFlag, 1);
  EXPECT_EQ(step_.lStepFlag, 1);
  EXPECT_EQ(Pl().lStepDesPending, 1);
  Pl().lCrzFl = 300;
  steerer::PurgeStep320(rig.St());
  EXPECT_EQ(step_.lStepFlag, 0);
  EXPECT_EQ(step_.lStepAlt, 0);
  EXPECT_EQ(next_.lStepFlag, 1);
  EXPECT_EQ(Pl().lStepDesPending, 0);
  EXPECT_EQ(Calls("AffMessageTexte(2, 7, 43, \"\", 1)"), 1);
}

// ------------------------------------------------------------ A-THR

class A320Athr : public A320Phases {
 protected:
  void Law3(uint8_t vert, int32_t phase, int32_t lever) {
    R().cAthrState = 1;
    R().cApEngaged = 0;
    R().cVertMode = vert;
    R().lPhase = phase;
    R().cThrMode = 0;
    R().cThrDetail = 0;
    Engines(1);
    Lever(lever);
    steerer::AthrLogic(rig.St());
  }
};

TEST_F(A320Athr, ThrustColumnOfLaw3ByTheLever) {
  Pl().lFlexTemp = 45;
  Pl().lThrRed = 1500;
  Airborne(5000.0);
  struct Case {
    uint8_t vert;
    int32_t phase, lever, flexState;
    uint8_t mode, detail;
    const char* text;
  } cases[] = {
      {3, PHASE_CLIMB, 0, 0, 9, 0, nullptr},         {6, PHASE_CLIMB, 1, 0, 9, 0, nullptr},
      {3, PHASE_CLIMB, 1, 0, 8, 0, nullptr},         {3, PHASE_CLIMB, 2, 0, 5, 4, nullptr},
      {0, PHASE_TAKE_OFF, 2, 8, 5, 2, "45"},         {0, PHASE_TAKE_OFF, 2, 7, 0, 0, nullptr},
      {3, PHASE_CLIMB, 3, 0, 5, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "vert " << int(c.vert) << " lever " << c.lever);
    Df(PF_PerfTakeOffFlexTemp).lState = c.flexState;
    Law3(c.vert, c.phase, c.lever);
    EXPECT_EQ(R().lAthrCond, 3);
    EXPECT_EQ(R().cThrMode, c.mode);
    EXPECT_EQ(R().cThrDetail, c.detail);
    if (c.text) {
      EXPECT_STREQ(R().szThrDetail, c.text);
    }
  }
}

// The law: speed in managed descent only more than 30 ft below the path (or
// on an idle segment), retard with the autopilot in flare and roll-out only
// at or below 40 ft radio altitude.
TEST_F(A320Athr, LawByThePathDeviationAndRetardAt40Ft) {
  Engines(1);
  Lever(LEVER_CLB);
  struct Case {
    uint8_t vert;
    double dev, ra;
    uint8_t ap;
    int32_t law;
  } cases[] = {
      {4, -30.5, 5000.0, 2, 1}, {4, -30.0, 5000.0, 2, 3}, {4, -10.0, 5000.0, 2, 3}, {4, 40.0, 5000.0, 2, 3},
      {19, 0.0, 40.5, 2, 1},    {19, 0.0, 40.0, 2, 2},    {20, 0.0, 0.0, 2, 2},     {19, 0.0, 30.0, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.vert) << " dev " << c.dev << " ra " << c.ra);
    Airborne(c.ra);
    R().lPhase = PHASE_APPROACH;
    R().cAthrState = 2;
    R().cApEngaged = c.ap;
    R().cFdEngaged = 1;
    R().cVertMode = c.vert;
    R().dVertDev = c.dev;
    steerer::AthrLogic(rig.St());
    EXPECT_EQ(R().lAthrCond, c.law);
  }
}

// On the managed descent's path at idle, a speed fallen more than 20 kt under
// its target takes the speed law (thrust holds it); 20 kt under keeps idle.
TEST_F(A320Athr, ManagedDescentTooSlowTakesTheSpeedLaw) {
  Engines(1);
  Lever(LEVER_CLB);
  Airborne(7000.0);
  R().lPhase = PHASE_DESCENT;
  R().cAthrState = 2;
  R().cApEngaged = 1;
  R().cFdEngaged = 1;
  R().cVertMode = 4;
  R().dVertDev = 0.0;
  R().dSpdTarget = 250.0;
  for (const auto& [cas, law] : {std::pair{229.5, 1}, std::pair{230.0, 3}, std::pair{260.0, 3}}) {
    SCOPED_TRACE(cas);
    rig.ModelAv().dCas = cas;
    steerer::AthrLogic(rig.St());
    EXPECT_EQ(R().lAthrCond, law);
  }
}

// LVR CLB: shown from the thrust reduction on while the lever is out of the
// climb detent, gone in it; in go-around only once the go-around thrust
// reduction is passed.
TEST_F(A320Athr, LeverClimbShownAboveTheThrustReductionOutOfTheClimbDetent) {
  Engines(1);
  Pl().lThrRed = 1500;
  Pl().lGaThrRed = 2000;
  struct Case {
    int32_t phase;
    uint8_t vert;
    double alt;
    int32_t lever;
    uint8_t msg;
  } cases[] = {
      {PHASE_TAKE_OFF, 1, 1400.0, LEVER_FLX_MCT, 0}, {PHASE_TAKE_OFF, 1, 1600.0, LEVER_FLX_MCT, 1},
      {PHASE_TAKE_OFF, 1, 1600.0, LEVER_CLB, 0},     {PHASE_CLIMB, 3, 5000.0, LEVER_TOGA, 1},
      {PHASE_CRUISE, 12, 35000.0, LEVER_IDLE, 1},    {PHASE_GO_AROUND, 1, 1900.0, LEVER_TOGA, 0},
      {PHASE_GO_AROUND, 1, 2100.0, LEVER_TOGA, 1},   {PHASE_GO_AROUND, 3, 1900.0, LEVER_TOGA, 1},
      {PHASE_PREFLIGHT, 0, 0.0, LEVER_TOGA, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << c.phase << " alt " << c.alt << " lever " << c.lever);
    R().cFmaMsg = 1;  // a standing message goes when not due
    Airborne(c.alt);
    R().lPhase = c.phase;
    R().cVertMode = c.vert;
    R().cAthrState = 1;
    Lever(c.lever);
    steerer::AthrLogic(rig.St());
    EXPECT_EQ(R().cFmaMsg, c.msg);
  }
}

// Active A-THR kept by its push-button with the lever in the climb detent
// (engines stopped: with the lever at idle) shows LVR CLB at idle and clears
// it back in the detent.
TEST_F(A320Athr, ActiveAthrAtIdleWithoutEnginesShowsLeverClimb) {
  Airborne(5000.0);
  Engines(0);
  R().cAthrState = 2;
  rig.Fcu().lPbState[FCU_PB_ATHR] = 1;
  Lever(LEVER_IDLE);
  steerer::ApFdLogic(rig.St());
  EXPECT_EQ(R().cAthrState, 2);
  EXPECT_EQ(R().cFmaMsg, 1);
  Lever(LEVER_CLB);
  steerer::ApFdLogic(rig.St());
  EXPECT_EQ(R().cAthrState, 2);
  EXPECT_EQ(R().cFmaMsg, 0);
}

TEST_F(A320Athr, ActiveAthrArmsAtTogaAndDropsWithItsPushButton) {
  Airborne(5000.0);
  Engines(1);
  R().cAthrState = 2;
  R().cApEngaged = 2;
  rig.Fcu().lPbState[FCU_PB_AP1] = 1;
  rig.Fcu().lPbState[FCU_PB_ATHR] = 1;
  Lever(LEVER_TOGA);
  steerer::ApFdLogic(rig.St());
  EXPECT_EQ(R().cAthrState, 1);
  Lever(LEVER_CLB);
  steerer::ApFdLogic(rig.St());
  EXPECT_EQ(R().cAthrState, 2);
  rig.Fcu().lPbState[FCU_PB_ATHR] = 0;
  steerer::ApFdLogic(rig.St());
  EXPECT_EQ(R().cAthrState, 0);
  EXPECT_EQ(Played("messp1.wav"), 1);
}

TEST_F(A320Athr, ApFdLostInManagedSpeedGivesTheSpeedFlownInKnots) {
  Airborne(30000.0);
  rig.ModelAv().dCas = 250.0;
  rig.Fcu().lSpdManaged = 1;  // the window showed Mach
  R().lNoApFd = 0;
  R().cApEngaged = 0;
  R().cFdEngaged = 2;  // flight director 2, its push-button off
  R().lSpdMode = 2;
  R().lHoldActive = 1;
  R().dSpdTarget = 280.0;
  rig.Fcu().lPbState[FCU_PB_FD1] = 0;
  rig.Fcu().lPbState[FCU_PB_FD2] = 0;
  steerer::ApFdLogic(rig.St());
  EXPECT_EQ(R().lNoApFd, 1);
  EXPECT_EQ(Calls("FcuSetWindowValue(0, 250)"), 1);
  EXPECT_EQ(rig.Log().Count("FcuSetWindowValue"), 1);
  EXPECT_EQ(R().lHoldActive, 0);
  EXPECT_EQ(R().lSpdMode, 0);
}

// The A320's AP1 pushed at 122 kt clean against the autopilot's lowest of
// 169 kt: engaged, its lamp put out in the next run and the prompt says why,
// once; at 200 kt it stays.
TEST_F(A320Athr, AnAutopilotThatCannotEngageSaysWhyOnce) {
  const std::string slow = "FMGS Pilotrix: AP1 off: the speed, 122 kt, is below 169 kt, the lowest the autopilot holds.";
  Airborne(8000.0);
  R().lPhase = PHASE_CLIMB;
  R().lApEngagedOnce = 1;
  rig.ModelAv().dCas = 122.0;
  rig.ModelAv().dVminAp = 169.0;
  rig.Fcu().lPbState[FCU_PB_AP1] = 1;
  for (int i = 0; i < 4; ++i) steerer::ApFdLogic(rig.St());
  EXPECT_EQ(R().cApEngaged, 0);
  EXPECT_EQ(rig.Fcu().lPbState[FCU_PB_AP1], 0);
  EXPECT_EQ(EventLines(slow), 1) << rig.Host().Events();
  rig.ModelAv().dCas = 200.0;
  rig.Fcu().lPbState[FCU_PB_AP1] = 1;
  for (int i = 0; i < 4; ++i) steerer::ApFdLogic(rig.St());
  EXPECT_EQ(R().cApEngaged, 2);
  EXPECT_EQ(EventLines("AP1 off"), 1);
}

// The refusal box holds the cycle with the FCU and the PFD showing what the
// run before left: AP1 pushed at 122 kt, or AP2 beside AP1 in the climb,
// each is shown off (lamp out, not engaged) before its box comes, once.
TEST_F(A320Athr, AnAutopilotRefusedIsShownOffBeforeItsBoxShows) {
  const auto offBeforeTheBox = [&](const std::string& text, int32_t pb, uint8_t engagedAfter) {
    int shown = 0;
    for (int i = 0; i < 5; ++i) {
      const uint8_t engaged = R().cApEngaged;
      const int32_t lamp = rig.Fcu().lPbState[pb];
      const int before = EventLines(text);
      steerer::ApFdLogic(rig.St());
      if (EventLines(text) == before) continue;
      ++shown;
      EXPECT_EQ(lamp, 0) << text << ", run " << i;
      EXPECT_EQ(engaged, engagedAfter) << text << ", run " << i;
    }
    EXPECT_EQ(shown, 1) << text;
  };
  Airborne(8000.0);
  R().lPhase = PHASE_CLIMB;
  R().lApEngagedOnce = 1;
  rig.ModelAv().dCas = 122.0;
  rig.ModelAv().dVminAp = 169.0;
  rig.Fcu().lPbState[FCU_PB_AP1] = 1;
  offBeforeTheBox("AP1 off: the speed", FCU_PB_AP1, 0);
  rig.ModelAv().dCas = 250.0;
  rig.Fcu().lPbState[FCU_PB_AP1] = 1;
  steerer::ApFdLogic(rig.St());
  ASSERT_EQ(R().cApEngaged, 2);
  rig.Fcu().lPbState[FCU_PB_AP2] = 1;
  offBeforeTheBox("AP2 off: one autopilot at a time", FCU_PB_AP2, 2);
}

// ------------------------------------------- vertical modes and speeds

class A320Vertical : public A320Phases {
 protected:
  void SetUp() override {
    A320Phases::SetUp();
    R().lNoApFd = 0;
    R().lLatManaged = 2;
    Pl().lCrzFl = 350;
    Pl().dDistDest = 900.0;
    Host().dDt = 0.5;
  }
  void Logic() { steerer::VertModeLogic(rig.St()); }
  const SCompute& Compute() { return *rig.St().links.pCompute; }
};

TEST_F(A320Vertical, ExpediteClimbsInManagedSpeedAndAnAltPushGivesManagedClimb) {
  R().lPhase = PHASE_CLIMB;
  R().cVertMode = 5;
  R().lVertManaged = 1;
  R().lSpdMode = 0;
  Airborne(10000.0);
  rig.Fcu().dSelAlt = 11000.0;
  rig.Fcu().lPbState[FCU_PB_LEVEL_OFF] = 1;
  Logic();
  EXPECT_EQ(R().cVertMode, 7);
  EXPECT_EQ(R().lVertManaged, 1);
  EXPECT_EQ(R().lSpdMode, 2);
  EXPECT_EQ(Calls("FcuSetWindowMode(0, 1)"), 1);
  EXPECT_EQ(Calls("FcuSetSpdDot(0)"), 1);
  rig.Fcu().lPbState[FCU_PB_LEVEL_OFF] = 0;
  rig.Fcu().lLastEvent = FCU_EVT_ALT_PUSH;
  Logic();
  EXPECT_EQ(R().cVertMode, 3);
  EXPECT_EQ(R().lVertManaged, 2);
}

TEST_F(A320Vertical, ExpediteBelowTheFcuAltitudeDescends) {
  R().lPhase = PHASE_DESCENT;
  R().cVertMode = 6;
  R().lVertManaged = 1;
  Airborne(12000.0);
  rig.Fcu().dSelAlt = 11000.0;
  rig.Fcu().lPbState[FCU_PB_LEVEL_OFF] = 1;
  Logic();
  EXPECT_EQ(R().cVertMode, 8);
  rig.Fcu().lLastEvent = FCU_EVT_ALT_PULL;
  Logic();
  EXPECT_EQ(R().cVertMode, 6);
}

// Out of an expedited descent the ALT knob pulled flies to the FCU altitude:
// turned above the aircraft first, the pull climbs to it (an open descent
// would fly away from it on to the ground); the speed knob pulled keeps the
// descent.
TEST_F(A320Vertical, AltPulledOutOfExpediteFliesToTheFcuAltitudeOnEitherSide) {
  R().lPhase = PHASE_DESCENT;
  R().cVertMode = 6;
  R().lVertManaged = 1;
  Airborne(1400.0);
  rig.Fcu().dSelAlt = 100.0;
  rig.Fcu().lPbState[FCU_PB_LEVEL_OFF] = 1;
  Logic();
  ASSERT_EQ(R().cVertMode, 8);
  rig.Fcu().lPbState[FCU_PB_LEVEL_OFF] = 0;
  rig.Fcu().dSelAlt = 5000.0;
  rig.Fcu().lLastEvent = FCU_EVT_ALT_TURN;
  Logic();
  ASSERT_EQ(R().cVertMode, 8);
  rig.Fcu().lLastEvent = FCU_EVT_ALT_PULL;
  Logic();
  EXPECT_EQ(R().cVertMode, 5);
  EXPECT_EQ(R().lVertManaged, 1);

  R().cVertMode = 8;
  rig.Fcu().dSelAlt = 100.0;
  rig.Fcu().lLastEvent = FCU_EVT_SPD_PULL;
  Logic();
  EXPECT_EQ(R().cVertMode, 6);
}

TEST_F(A320Vertical, CruiseLevelCapturedInAltitudeCaptureAndHeldInCruiseAltitudeHold) {
  R().lPhase = PHASE_CLIMB;
  R().cVertMode = 3;
  R().lVertManaged = 2;
  R().cAltArmed = 2;
  R().dAltTarget = 35000.0;
  Airborne(34600.0);
  rig.ModelAv().dVertSpd = 1500.0;  // captures 450 ft before
  rig.Fcu().dSelAlt = 35000.0;
  Logic();
  EXPECT_EQ(R().cVertMode, 11);
  EXPECT_EQ(R().cAltArmed, 0);
  R().lPhase = PHASE_CRUISE;
  Airborne(34990.0);
  Logic();
  EXPECT_EQ(R().cVertMode, 12);
}

// An ALT push in cruise to a higher FCU altitude, level at the cruise level
// (the vertical speed only rounding noise, the altitude target still the
// cruise level): the managed climb, the FCU altitude armed, nothing
// captured in that cycle; the next cycles capture the new target only.
TEST_F(A320Vertical, AltPushFromTheCruiseLevelClimbsWithoutCapturingTheLevelLeft) {
  R().lPhase = PHASE_CRUISE;
  R().cLatMode = 5;
  R().cVertMode = 12;
  R().lVertManaged = 2;
  R().cAltArmed = 0;
  R().dAltTarget = 35000.0;
  Pl().lCrzFl = 350;
  Airborne(35000.0);
  rig.ModelAv().dVertSpd = 2.4e-10;
  rig.Fcu().dSelAlt = 37000.0;
  rig.Fcu().lLastEvent = FCU_EVT_ALT_PUSH;
  Logic();
  EXPECT_EQ(R().cVertMode, 3);
  EXPECT_EQ(R().cAltArmed, 2);
  EXPECT_EQ(R().lAltCapture, 0);
  rig.Fcu().lLastEvent = 0;
  R().dAltTarget = 37000.0;  // VerticalTargets' target: the FCU altitude
  rig.ModelAv().dVertSpd = 1000.0;
  Airborne(35050.0);
  Logic();
  EXPECT_EQ(R().cVertMode, 3);
  Airborne(36750.0);  // within 0.3 x 1000 ft of it
  Logic();
  EXPECT_EQ(R().cVertMode, 11);
}

// A level-off does not light the expedite button: an ALT push at the top of
// descent gives the managed descent, never the expedited one.
TEST_F(A320Vertical, LevelOffLeavesTheExpediteLampOutAndAnAltPushDescendsManaged) {
  R().lPhase = PHASE_CRUISE;
  R().cLatMode = 5;
  R().cVertMode = 11;
  R().lVertManaged = 2;
  R().dAltTarget = 35000.0;
  In().dAltCaptured = 35000.0;
  Airborne(34990.0);
  rig.Fcu().dSelAlt = 35000.0;
  Logic();
  ASSERT_EQ(R().cVertMode, 12);
  EXPECT_EQ(Calls("FcuSetLamp(4, 1)"), 0);
  EXPECT_EQ(rig.Fcu().lPbState[FCU_PB_LEVEL_OFF], 0);
  R().lPhase = PHASE_DESCENT;
  Airborne(35000.0);
  rig.Fcu().dSelAlt = 11000.0;
  rig.Fcu().lLastEvent = FCU_EVT_ALT_PUSH;
  Logic();
  EXPECT_EQ(R().cVertMode, 4);
  EXPECT_EQ(R().lVertManaged, 2);
  EXPECT_EQ(rig.Fcu().lPbState[FCU_PB_LEVEL_OFF], 0);
}

// An expedited descent begun in altitude hold arms the FCU altitude once it
// descends, captures it and levels off there; the lamp goes out with the
// expedite.
TEST_F(A320Vertical, ExpediteFromLevelFlightArmsCapturesAndHoldsTheFcuAltitude) {
  R().lPhase = PHASE_DESCENT;
  R().cLatMode = 5;
  R().cVertMode = 10;
  R().lVertManaged = 1;
  R().cAltArmed = 0;
  Airborne(12000.0);
  rig.Fcu().dSelAlt = 11000.0;
  rig.Fcu().lPbState[FCU_PB_LEVEL_OFF] = 1;  // the button pushed
  Logic();
  ASSERT_EQ(R().cVertMode, 8);
  EXPECT_EQ(rig.Fcu().lPbState[FCU_PB_LEVEL_OFF], 1);
  rig.ModelAv().dVertSpd = -3000.0;
  Airborne(11900.0);
  Logic();
  EXPECT_EQ(R().cAltArmed, 2);
  EXPECT_EQ(R().cVertMode, 8);
  R().dAltTarget = 11000.0;  // VerticalTargets' target: the FCU altitude
  Airborne(11800.0);         // 800 ft above it at 3000 ft/min: capture at 900
  Logic();
  EXPECT_EQ(R().cVertMode, 11);
  EXPECT_EQ(R().cAltArmed, 0);
  EXPECT_EQ(rig.Fcu().lPbState[FCU_PB_LEVEL_OFF], 0);
  Airborne(11010.0);
  Logic();
  EXPECT_EQ(R().cVertMode, 10);
  EXPECT_EQ(rig.Fcu().lPbState[FCU_PB_LEVEL_OFF], 0);
}

// A push within 50 ft of the FCU altitude starts nothing: the lamp goes out.
TEST_F(A320Vertical, ExpeditePushNearTheFcuAltitudeStartsNothing) {
  R().lPhase = PHASE_CLIMB;
  R().cVertMode = 10;
  R().lVertManaged = 1;
  Airborne(11000.0);
  rig.Fcu().dSelAlt = 11040.0;
  rig.Fcu().lPbState[FCU_PB_LEVEL_OFF] = 1;
  Logic();
  EXPECT_EQ(R().cVertMode, 10);
  EXPECT_EQ(rig.Fcu().lPbState[FCU_PB_LEVEL_OFF], 0);
}

TEST_F(A320Vertical, ExpeditedDescentSpeedIs340KtThenMach080) {
  R().lPhase = PHASE_CLIMB;
  R().cVertMode = 8;
  R().lSpdMode = 2;
  const double cross = Compute().CalcCrossoverAlt(340.0);
  for (double alt : {cross - 500.0, cross + 500.0}) {
    SCOPED_TRACE(alt);
    Airborne(alt);
    steerer::SpeedTargets(rig.St(), nullptr);
    const double want = alt <= cross ? 340.0 : 0.8 * Compute().GetKtPerMach(alt);
    EXPECT_NEAR(R().dSpdTarget, want, 1e-9);
  }
}

// The expedited climb flies green dot, not the climb speed (250 kt under the
// speed limit here): a green dot of 204 kt over a clean VLS of 168 kt.
TEST_F(A320Vertical, ExpeditedClimbSpeedIsGreenDot) {
  R().lPhase = PHASE_CLIMB;
  R().cVertMode = 7;
  R().lSpdMode = 2;
  Airborne(8000.0);
  Pl().lClbSpdLimOn = 1;
  Pl().lClbSpdLimAlt = 10000;
  Pl().dClbSpdLim = 250.0;
  Pl().dClbManSpd = 290.0;
  Pl().dApprSpd[2] = 204.0;
  rig.ModelAv().dVls = 168.0;
  steerer::SpeedTargets(rig.St(), nullptr);
  EXPECT_DOUBLE_EQ(R().dSpdTarget, 204.0);
  R().cVertMode = 3;  // the managed climb keeps the speed limit
  steerer::SpeedTargets(rig.St(), nullptr);
  EXPECT_DOUBLE_EQ(R().dSpdTarget, 250.0);
}

// The A320's approach targets: FLAPS FULL at the VAPP of PERF APPR (VLS 133
// + 5 of the landing weight, not the aircraft's VLS 124 + 5), flaps 2's
// F x 1.14 held 5 kt under the flaps' limit speed.
TEST_F(A320Vertical, ApproachFliesTheVappOfPerfApprAndStaysUnderTheFlapsLimit) {
  R().lPhase = PHASE_APPROACH;
  R().lSpdMode = 2;
  Host().lFmgsLoad = 3;
  Airborne(2000.0);
  SModelAv& m = rig.ModelAv();
  m.dVls = 124.0;
  m.dVmax = 180.0;
  rig.Planner().Fields.Pages.Plan[0].lApprSpdValid = 1;
  Pl().dApprDouble = 133.0;
  Pl().dVapp = 138.0;
  Pl().dApprSpd[0] = 185.0;
  rig.Manettes().lFlapsLever = 4;
  steerer::SpeedTargets(rig.St(), nullptr);
  EXPECT_DOUBLE_EQ(R().dSpdTarget, 138.0);
  m.dVls = 140.0;
  m.dVmax = 205.0;
  rig.Manettes().lFlapsLever = 2;
  steerer::SpeedTargets(rig.St(), nullptr);
  EXPECT_DOUBLE_EQ(R().dSpdTarget, 200.0);  // 185 x 1.14 = 210.9
}

// In every phase in the air the A320's A/THR target, selected or managed,
// lies between VLS and the flaps' limit speed less 5 kt: a selected 99 kt
// against VLS 129 flies 129, a selected 360 kt under VMO 350 345. The FCU
// window keeps the speed selected.
TEST_F(A320Vertical, TargetStaysBetweenVlsAndTheFlapsLimitInEveryPhase) {
  Airborne(8000.0);
  SModelAv& m = rig.ModelAv();
  m.dVls = 129.0;
  m.dVmax = 350.0;
  struct Case {
    int32_t phase;
    double selected, want;
  } cases[] = {{PHASE_CLIMB, 99.0, 129.0},    {PHASE_CRUISE, 99.0, 129.0}, {PHASE_DESCENT, 99.0, 129.0},
               {PHASE_DESCENT, 360.0, 345.0}, {PHASE_CLIMB, 250.0, 250.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase * 1000 + c.selected);
    R().lPhase = c.phase;
    R().lSpdMode = 0;
    rig.Fcu().lSpdManaged = 0;
    rig.Fcu().dSelSpd = c.selected;
    steerer::SpeedTargets(rig.St(), nullptr);
    EXPECT_DOUBLE_EQ(R().dSpdTarget, c.want);
    EXPECT_DOUBLE_EQ(rig.Fcu().dSelSpd, c.selected);
  }
}

// The A320's FLAPS FULL in the flare (its vertical mode 19) still flies the
// VAPP taken above 700 ft (138 kt); its roll-out (20) has no speed target.
TEST_F(A320Vertical, FlareKeepsTheVappAndTheRollOutHasNoTarget) {
  R().lPhase = PHASE_APPROACH;
  R().lSpdMode = 2;
  Airborne(2000.0);
  SModelAv& m = rig.ModelAv();
  m.dVls = 124.0;
  m.dVmax = 180.0;
  rig.Manettes().lFlapsLever = 4;
  rig.Planner().Fields.Pages.Plan[0].lApprSpdValid = 1;
  Pl().dVapp = 138.0;
  steerer::SpeedTargets(rig.St(), nullptr);  // VAPP taken at 2000 ft
  m.dRadioAlt = 20.0;
  struct Case {
    uint8_t mode;
    double target;
  } cases[] = {{19, 138.0}, {20, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    R().cVertMode = c.mode;
    steerer::SpeedTargets(rig.St(), nullptr);
    EXPECT_DOUBLE_EQ(R().dSpdTarget, c.target);
  }
}

// The A320's go-around: green dot 205 past the acceleration altitude stays
// 5 kt under the flaps' limit speed (flaps full 177: 172; flaps 1 215: 205);
// below it, the speed taken at TOGA (185 kt flown over a VAPP of 138) too.
TEST_F(A320Vertical, GoAroundTargetStaysUnderTheLimitSpeedOfTheFlapsSet) {
  R().lPhase = PHASE_GO_AROUND;
  R().lSpdMode = 2;
  R().cVertMode = 1;
  Pl().lGaAcc = 1500;
  Pl().dApprSpd[2] = 205.0;
  SModelAv& m = rig.ModelAv();
  m.dVls = 124.0;
  for (auto [lever, vmax, target] : {std::tuple{4, 177.0, 172.0}, std::tuple{1, 215.0, 205.0}}) {
    SCOPED_TRACE(lever);
    Airborne(2000.0);
    m.dVmax = vmax;
    rig.Manettes().lFlapsLever = lever;
    steerer::SpeedTargets(rig.St(), nullptr);
    EXPECT_DOUBLE_EQ(R().dSpdTarget, target);
  }
  Airborne(900.0);
  m.dVmax = 177.0;
  m.dCas = 185.0;
  rig.Manettes().lFlapsLever = 4;
  In().dApprSpdFrozen = 138.0;
  steerer::GoAroundSpeed(rig.St());
  steerer::SpeedTargets(rig.St(), nullptr);
  EXPECT_DOUBLE_EQ(R().dSpdTarget, 172.0);
}

TEST_F(A320Vertical, ManagedClimbCrossoverWithoutCompute) {
  // COMPUTE's crossover of CAS and M0.78 is the reference.
  const double ref = Compute().CalcCrossoverAlt(300.0);
  EXPECT_NEAR(steerer::edition::RecMaxAlt(rig.St(), 300.0, 0.78), ref, 50.0);
  R().lPhase = PHASE_CLIMB;
  R().lSpdMode = 2;
  Pl().dClbManSpd = 300.0;
  rig.Planner().Fields.Pages.Plan[0].dPerfShown[3] = 0.78;
  Airborne(20000.0);
  steerer::SpeedTargets(rig.St(), nullptr);
  EXPECT_NEAR(In().dCrossoverAlt, ref, 50.0);
}

// The crossover of a speed pair is searched once: asked again, the A320
// answers the same altitude, to the bit, without a search; other pairs in
// between (more than it keeps) answer as a fresh search does. 300 kt and
// M0.78 cross over at 29 314 ft in ISA, worked by hand: qc/p0 of 300 kt
// over qc/p of M0.78 gives a pressure ratio of 0.306352, which the
// troposphere reaches at (1 - 0.306352^(1/5.255876)) x 288.15 / 0.0019812 ft.
int g_ktPerMachCalls = 0;
double (*g_ktPerMach)(double) = nullptr;
double CountedKtPerMach(double alt) {
  ++g_ktPerMachCalls;
  return g_ktPerMach(alt);
}

TEST_F(A320Vertical, CrossoverOfASpeedPairIsSearchedOnce) {
  SCompute& c = *rig.St().links.pCompute;
  g_ktPerMach = c.GetKtPerMach;
  c.GetKtPerMach = CountedKtPerMach;
  auto fresh = [&](double cas, double mach) {
    steerer::Steerer alone = rig.St();  // no pair kept
    for (auto& k : alone.in.crossovers) k = {};
    return steerer::edition::RecMaxAlt(alone, cas, mach);
  };
  g_ktPerMachCalls = 0;
  const double first = steerer::edition::RecMaxAlt(rig.St(), 300.0, 0.78);
  EXPECT_GT(g_ktPerMachCalls, 0);
  EXPECT_NEAR(first, 29314.1, 0.5);
  g_ktPerMachCalls = 0;
  EXPECT_EQ(steerer::edition::RecMaxAlt(rig.St(), 300.0, 0.78), first);
  EXPECT_EQ(g_ktPerMachCalls, 0);
  const double pairs[][2] = {{280.0, 0.76}, {340.0, 0.80}, {250.0, 0.70}, {310.0, 0.79},
                             {300.0, 0.78}, {280.0, 0.76}, {300.0, 0.79}};
  for (const auto& p : pairs)
    EXPECT_EQ(steerer::edition::RecMaxAlt(rig.St(), p[0], p[1]), fresh(p[0], p[1]))
        << p[0] << " kt M" << p[1];
  // In flight: the climb pair's search in the first cycle only.
  R().lPhase = PHASE_CLIMB;
  R().lSpdMode = 2;
  Pl().dClbManSpd = 305.0;
  rig.Planner().Fields.Pages.Plan[0].dPerfShown[3] = 0.78;
  Airborne(20000.0);
  steerer::SpeedTargets(rig.St(), nullptr);
  EXPECT_EQ(In().dCrossoverAlt, fresh(305.0, 0.78));
  g_ktPerMachCalls = 0;
  for (int i = 1; i <= 5; ++i) {
    Airborne(20000.0 + 100.0 * i);
    steerer::SpeedTargets(rig.St(), nullptr);
  }
  EXPECT_LT(g_ktPerMachCalls, 42);  // less than one search in five cycles
  EXPECT_EQ(In().dCrossoverAlt, fresh(305.0, 0.78));
  c.GetKtPerMach = g_ktPerMach;
}

// --------------------------------------------------- vertical targets

class A320Targets : public A320Plan {
 protected:
  void SetUp() override {
    A320Plan::SetUp();
    SModelAv& m = rig.ModelAv();
    m.dTas = 300.0;
    m.dCas = 250.0;
    m.dVmax = 350.0;
    m.dVls = 130.0;
    next_.dPathAngle = -3.0;
  }
  double Target(uint8_t mode) {
    R().cVertMode = mode;
    return steerer::PathTarget320(rig.St());
  }
  // The path a climb settles on, cycle after cycle: its over-speed term
  // grows by a gentle pull a cycle, a minute is more than it takes.
  double SettledTarget(uint8_t mode) {
    R().cVertMode = mode;
    Host().dDt = 0.1;
    rig.Fcu().dSelAlt = R().dAltTarget;
    for (int i = 0; i < 600; ++i) steerer::VerticalTargets(rig.St());
    return R().dVertTarget;
  }
};

// ALT at its altitude: within 50 ft, above or below, a path of 0.02 degree
// a foot toward it; farther, above or below, level flight.
TEST_F(A320Targets, AltHoldsItsAltitudeFromAboveAsFromBelow) {
  SModelAv& m = rig.ModelAv();
  R().dAltTarget = 10000.0;
  const struct {
    double alt, want;
  } kCases[] = {{9960, 0.8}, {10040, -0.8}, {9950, 1.0}, {10050, -1.0}, {9949, 0.0}, {10051, 0.0}, {8000, 0.0}, {12000, 0.0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.alt);
    m.dAltitude = m.dPressAlt = c.alt;
    R().dVertTarget = -10.0;
    EXPECT_NEAR(Target(tr::kVertAlt), c.want, 1e-9);
  }
}

TEST_F(A320Targets, TakeOffAndGoAroundPitch) {
  Pl().lV2 = 150;
  Pl().lVr = 140;
  R().lPhase = PHASE_TAKE_OFF;
  rig.ModelAv().dCas = 170.0;
  EXPECT_DOUBLE_EQ(Target(0), 9.0);
  rig.ModelAv().dGrossWeight = 70.0;
  EXPECT_NEAR(Target(1), 9.45, 1e-9);
  rig.ModelAv().dGrossWeight = 180.0;
  EXPECT_DOUBLE_EQ(Target(1), 0.5);
  // the go-around slow of its target: 2.5 kt slow of 175 kt at 70 t,
  // 9.45 x (1 - 0.2 x 2.5) = 4.725; 27.5 kt slow no descent, the 0.5 floor
  rig.ModelAv().dGrossWeight = 70.0;
  R().lPhase = PHASE_GO_AROUND;
  R().dSpdTarget = 175.0;
  rig.ModelAv().dCas = 172.5;
  EXPECT_NEAR(Target(1), 4.725, 1e-9);
  rig.ModelAv().dCas = 147.5;
  EXPECT_DOUBLE_EQ(Target(1), 0.5);
  // the mode kept into the climb phase (a go-around given a new
  // destination, the FCU altitude below), 207 kt against the managed 302:
  // no steeper than the climb gradient (3, under the pitch of 9.45) and a
  // quarter of that, as the climb gives (its full pitch ran the speed under
  // VLS and on to the ceiling)
  const auto gradient = rig.ModelAv().GetClbGradient;
  rig.ModelAv().GetClbGradient = [](double, double) { return 3.0; };
  rig.ModelAv().dGrossWeight = 70.0;
  R().lPhase = PHASE_CLIMB;
  R().lSpdMode = 2;
  R().dSpdTarget = 302.0;
  rig.ModelAv().dCas = 207.0;
  EXPECT_NEAR(Target(1), 0.75, 1e-9);
  // slow under VLS (145 kt, VLS 150): the protected V/S's descent,
  // (1 - 0.2 x (154 - 145)) x 3 = -2.4 (level flight at the ceiling lost it)
  rig.ModelAv().dVls = 150.0;
  rig.ModelAv().dCas = 145.0;
  EXPECT_NEAR(Target(1), -2.4, 1e-9);
  rig.ModelAv().dVls = 130.0;
  rig.ModelAv().GetClbGradient = gradient;
}

// A selected V/S or FPA keeps the speed between VLS and VMAX as on the
// A330/A340 (without it a V/S climb at idle flew on below VLS): 300 kt TAS,
// angle(-2000) = -3.76643, angle(1500) = 2.82660.
TEST_F(A320Targets, SelectedVerticalSpeedWithItsSpeedProtection) {
  struct Case {
    const char* name;
    uint8_t mode;
    double sel, vmax, cas, want;
  } cases[] = {
      {"V/S -2000 far from VMAX", tr::kVertVs, -2000, 350, 250, -3.76643},
      // 1 + 0.2 x (246 - 250) = 0.2
      {"V/S -2000 4 kt past VMAX - 4", tr::kVertVs, -2000, 250, 250, -0.753286},
      // 1 + 0.2 x (241 - 250) < 0: levels off, never climbs
      {"V/S -2000 at VMAX + 5", tr::kVertVs, -2000, 245, 250, 0.0},
      // 1 - 0.2 x (134 - 120) = -1.8: the slow climb becomes a descent
      {"V/S +1500 at 120 kt with VLS 130", tr::kVertVs, 1500, 350, 120, -5.08788},
      // 1 - 0.2 x (134 - 129) = 0
      {"FPA +2.0 at VLS - 1", tr::kVertFpa, 2.0, 350, 129, 0.0},
      // V/S +400 (0.754 degree at 300 kt TAS) reversed: 1 - 0.2 x (134 - 127)
      // = -0.4 of 2 degrees at least (its own -0.3 left it under VLS - 5)
      {"V/S +400 at 127 kt with VLS 130", tr::kVertVs, 400, 350, 127, -0.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig.Fcu().dSelVs = c.mode == tr::kVertVs ? c.sel : 0.0;
    rig.Fcu().dSelFpa = c.mode == tr::kVertFpa ? c.sel : 0.0;
    rig.ModelAv().dVmax = c.vmax;
    rig.ModelAv().dCas = c.cas;
    rig.ModelAv().dSpdTrend = 0.0;
    EXPECT_NEAR(Target(c.mode), c.want, 1e-5);
  }
}

TEST_F(A320Targets, ManagedDescentAboveAndBelowThePath) {
  R().lSpdMode = 0;
  R().dSpdTarget = 250.0;  // selected, flown
  R().dVertDev = 100.0;
  EXPECT_DOUBLE_EQ(Target(4), -7.0);  // -3 - 0.06 x 70 = -7.2, at least -7
  R().dVertDev = -100.0;
  EXPECT_NEAR(Target(4), -1.885, 0.005);  // angle(-1000) at 300 kt
}

// Slow at idle on a level segment, 34 ft above it (0 - 0.06 x 4 = -0.24, the
// speed ran from 138 to 122 kt with the flaps full): past 3 kt short the
// path steepens a degree a knot, -7 at most. The speed judged is the one the
// trend points to where that is lower: 136 kt falling 6 kt in 10 s is 130
// kt, 5 kt past 3 short (DES pushed at VLS above such a segment fell under
// VLS - 5 before the steepening began); a rising one is judged as flown.
TEST_F(A320Targets, ManagedDescentSlowSteepensForTheSpeed) {
  next_.dPathAngle = 0.0;
  R().lSpdMode = 2;
  R().dSpdTarget = 138.0;
  R().dVertDev = 34.0;
  const struct {
    double cas, trend, want;
  } cases[] = {{136.0, 0.0, -0.24}, {135.0, 0.0, -0.24}, {130.0, 0.0, -5.0},  {120.0, 0.0, -7.0},
               {136.0, -6.0, -5.0}, {136.0, -1.0, -0.24}, {130.0, 4.0, -5.0}, {134.0, -20.0, -7.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cas << " kt, trend " << c.trend);
    rig.ModelAv().dCas = c.cas;
    rig.ModelAv().dSpdTrend = c.trend;
    EXPECT_NEAR(Target(4), c.want, 1e-9);
  }
}

// At its steepest, -7 degrees 1000 ft above its path, 15 kt slow (the flaps
// full and the speedbrakes out at idle): the path steepens on past it 0.05
// degree a second a knot, -0.075 a 0.1 s cycle, to -12 at most; back at its
// speed, -7 again.
TEST_F(A320Targets, ManagedDescentSlowAtItsSteepestSteepensOn) {
  next_.dPathAngle = -3.0;
  R().lSpdMode = 2;
  R().dSpdTarget = 138.0;
  R().dVertDev = 1000.0;
  rig.ModelAv().dCas = 123.0;
  rig.ModelAv().dSpdTrend = 0.0;
  Host().dDt = 0.1;
  R().dVertTarget = -7.0;
  R().dVertTarget = Target(4);
  EXPECT_NEAR(R().dVertTarget, -7.075, 1e-9);
  for (int i = 0; i < 39; ++i) R().dVertTarget = Target(4);
  EXPECT_NEAR(R().dVertTarget, -10.0, 1e-9);
  for (int i = 0; i < 100; ++i) R().dVertTarget = Target(4);
  EXPECT_NEAR(R().dVertTarget, -12.0, 1e-9);
  rig.ModelAv().dCas = 138.0;
  EXPECT_NEAR(Target(4), -7.0, 1e-9);
}

// The same 15 kt slow far over VLS (100): -7, no steeper (before, on to -12
// whatever VLS: 5000 ft/min toward a target far above). And a climbing
// capture 1000 ft under its altitude at 1600 ft/min from 3 degrees gives
// height near VLS (130) as a protected V/S does: at 132 kt 3 x (1 - 0.2 x
// 2) = 1.8; at 130 kt 3 x 0.2 = 0.6 (from its own 3); at 125 kt -0.8 x 3 =
// -2.4; at 140 kt its own 3 again.
TEST_F(A320Targets, SlowFarOverVlsDescentStaysAtSevenAndACaptureGivesHeightNearVls) {
  SModelAv& m = rig.ModelAv();
  next_.dPathAngle = -3.0;
  R().lSpdMode = 2;
  R().dSpdTarget = 138.0;
  R().dVertDev = 1000.0;
  m.dCas = 123.0;
  m.dVls = 100.0;
  m.dSpdTrend = 0.0;
  Host().dDt = 0.1;
  R().dVertTarget = -7.0;
  for (int i = 0; i < 40; ++i) R().dVertTarget = Target(4);
  EXPECT_NEAR(R().dVertTarget, -7.0, 1e-9);
  m.dVls = 130.0;
  R().dAltTarget = 9000.0;
  m.dAltitude = m.dPressAlt = 8000.0;
  m.dVertSpd = 1600.0;  // (over the 3-degree path's 1592 ft/min at 300 kt)
  R().dVertTarget = 3.0;
  const struct {
    double cas, want;
  } steps[] = {{132.0, 1.8}, {130.0, 0.6}, {125.0, -2.4}, {140.0, 3.0}};
  for (const auto& c : steps) {
    SCOPED_TRACE(c.cas);
    m.dCas = c.cas;
    R().dVertTarget = Target(11);
    EXPECT_NEAR(R().dVertTarget, c.want, 1e-9);
  }
  m.dCas = 250.0;
}

// The managed descent flown fast (managed speed, target 230 kt: the margin
// ends at 250 kt) is flattened by 1 - 0.25 x (CAS - 250), a factor that stops
// at zero at 254 kt: past it the path stays at the floor of -1 degree (-0.2
// more a speedbrake step), a descent that at most levels off. From 7 degrees
// above the path (-3 - 0.06 x 70, at least -7).
// A hold descends at 1000 ft/min (angle(-1000) = -1.8853 degrees at 300 kt
// TAS), and a hold entered fast slows first by the speed term DES flies
// anywhere else: against a managed 210 kt it begins at 230 kt; at 231 kt
// 1 - 0.25 x 1 = 0.75 of the path, past 234 kt the -1 degree floor (the
// speedbrakes' 0.2 a notch steeper).
TEST_F(A320Targets, HoldDescentEnteredFastSlowsFirst) {
  R().lHoldActive = 1;
  R().lSpdMode = 2;
  R().dSpdTarget = 210.0;
  R().dVertDev = 500.0;  // (the hold's path whatever the profile)
  rig.ModelAv().dSpdTrend = 0.0;
  const struct {
    double cas;
    int32_t speedBrakes;
    double want;
  } cases[] = {{212, 0, -1.885252}, {230, 0, -1.885252}, {231, 0, -1.413939}, {240, 0, -1.0}, {330, 0, -1.0},
               {330, 2, -1.4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cas << " kt, speedbrakes " << c.speedBrakes);
    rig.ModelAv().dCas = c.cas;
    rig.Manettes().lSpdBrkLever = c.speedBrakes;
    EXPECT_NEAR(Target(tr::kVertDes), c.want, 1e-5);
  }
  rig.Manettes().lSpdBrkLever = 0;
}

TEST_F(A320Targets, ManagedDescentOverspeedLevelsOffButNeverReverses) {
  struct Case {
    const char* name;
    double cas;
    int32_t speedBrakes;
    double want;
  } cases[] = {
      {"at the margin: factor 1", 250.0, 0, -7.0},
      {"2 kt past: factor 0.5", 252.0, 0, -3.5},
      {"4 kt past: factor 0, the floor", 254.0, 0, -1.0},
      {"8 kt past: factor -1 held at 0", 258.0, 0, -1.0},
      {"30 kt past with speedbrakes 2", 280.0, 2, -1.4},
  };
  R().dSpdTarget = 230.0;
  R().dVertDev = 100.0;
  // managed, and selected alike (the thrust is idle in this mode whichever
  // the speed: without the term a selected speed dived on past VMAX)
  for (const int32_t spdMode : {2, 0}) {
    R().lSpdMode = spdMode;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (spdMode == 0 ? ", selected" : ", managed"));
      rig.ModelAv().dCas = c.cas;
      rig.Manettes().lSpdBrkLever = c.speedBrakes;
      EXPECT_NEAR(Target(4), c.want, 1e-9);
    }
  }
  R().lSpdMode = 2;
  rig.Manettes().lSpdBrkLever = 0;
  // Above the path the speedbrakes' floor after the factor decides the cases
  // past 254 kt alike with the factor at zero or below it. The zero decides
  // where the path asks for a climb: 30 ft under a level segment of the
  // descent, +1.8 degrees (0 - 0.06 x -30); 12 kt past the margin (factor -2)
  // a factor below zero would make that a descent of -3.6 degrees, steeper
  // the faster the aircraft flies; at zero it is the -1 degree floor.
  from_.lLegWord = 2;  // the FROM on the descent segment
  next_.dPathAngle = 0.0;
  R().dVertDev = -30.0;
  rig.ModelAv().dCas = 249.0;  // inside the margin: the path as it is
  EXPECT_NEAR(Target(4), 1.8, 1e-9);
  rig.ModelAv().dCas = 262.0;
  EXPECT_NEAR(Target(4), -1.0, 1e-9);
}

TEST_F(A320Targets, OpenAndExpeditedDescentOnTheSpeedError) {
  struct Case {
    double err, want;
  } cases[] = {{-20.0, -7.0}, {0.0, -4.0}, {10.0, -1.5}};
  for (uint8_t mode : {6, 8})
    for (const Case& c : cases) {
      R().dSpdTarget = 250.0 - c.err;
      EXPECT_DOUBLE_EQ(Target(mode), c.want) << int(mode) << " " << c.err;
    }
  // near VLS (130) the 7 degrees give way, a degree a knot under VLS + 5:
  // 8 kt slow at 131 kt: 0.5 x -8 - 4 = -8 (at most -7 - 4 = -11); 20 kt
  // slow at 127 kt: -14, at most -12 (the flaps full, the gear down and the
  // speedbrakes out at idle need 9.3, and 7 left the speed under VLS - 5);
  // 20 kt slow at 140 kt: -7 as ever
  const struct {
    double cas, target, want;
  } slow[] = {{131.0, 139.0, -8.0}, {127.0, 147.0, -12.0}, {140.0, 160.0, -7.0}};
  for (const auto& c : slow) {
    rig.ModelAv().dCas = c.cas;
    R().dSpdTarget = c.target;
    EXPECT_DOUBLE_EQ(Target(6), c.want) << c.cas;
  }
  rig.ModelAv().dCas = 250.0;
}

// The expedited climb's own law: 10 kt slow and still slowing (the trend's
// speed under the target), a path of 1 degree (under 1.5 x the gradient of
// 3) steepens by 0.001 x 10 (before, it flattened by 0.002 x 10, as if
// steep); 5 kt fast and slowing to under the target within the trend, it
// steepens by 0.001 x 5; 10 kt slow on 5 degrees (over 1.5 x 3) it
// flattens by 0.002 x 10. Near VLS (VLS 133, F 141 with the flaps 3, an engine lost: the
// trend 10 kt down) the path eases at 0.05 degree a second a knot of the
// speed the trend points to under VLS + 5 (0.005 a 0.1 s cycle): 4 - 0.005
// x 7, where the law alone held 4 and ran the speed under VLS - 5. At
// idle, level flight holding no speed, it stays level and lets the speed
// go (before, it went on under level for the speed: 0.005 x 12 down a
// cycle, a dive at 1500 ft/min on climb thrust too, EXPED pushed at VLS).
// A path taken over under level (EXPED pushed in a descent) comes up to
// level at 0.5 degree a second at least (0.05 a cycle), faster where the
// speed the trend points to is over the target (0.005 a knot a cycle),
// never past level.
TEST_F(A320Targets, ExpeditedClimbFliesItsOwnLawDownToLevelFlight) {
  SModelAv& m = rig.ModelAv();
  const auto gradient = m.GetClbGradient;
  m.GetClbGradient = [](double, double) { return 3.0; };
  Host().dDt = 0.1;
  m.dCas = 240.0;
  m.dSpdTrend = -1.0;
  R().dSpdTarget = 250.0;
  R().dVertTarget = 1.0;
  EXPECT_NEAR(Target(7), 1.01, 1e-12);
  R().dVertTarget = 5.0;
  EXPECT_NEAR(Target(7), 4.98, 1e-12);
  m.dCas = 255.0;
  m.dSpdTrend = -10.0;
  R().dVertTarget = 1.0;
  EXPECT_NEAR(Target(7), 1.005, 1e-12);
  {
    const struct {
      const char* name;
      double vls, target, cas, trend, prev, want;
    } cases[] = {
        {"F with an engine lost", 133.0, 141.0, 141.0, -10.0, 4.0, 3.965},
        {"level, slow, falling", 130.0, 210.0, 200.0, -5.0, 0.0, 0.01},
        {"level, slow, heading over: level at most", 130.0, 210.0, 200.0, 12.0, 0.0, 0.0},
        {"steep, slow, falling", 130.0, 210.0, 200.0, -5.0, 4.55, 4.53},
        {"a hair over 1.5 x the gradient, slow", 130.0, 210.0, 200.0, -5.0, 4.51, 4.49},
        {"under level, still falling", 130.0, 210.0, 200.0, -2.0, -2.0, -1.95},
        {"under level, steep, still falling", 130.0, 210.0, 200.0, -2.0, -6.98, -6.93},
        {"under level, heading over", 130.0, 210.0, 215.0, 10.0, -2.0, -1.925},
        {"under level, to level", 130.0, 210.0, 209.0, 4.0, -0.01, 0.0},
    };
    for (const auto& c : cases) {
      m.dVls = c.vls;
      R().dSpdTarget = c.target;
      m.dCas = c.cas;
      m.dSpdTrend = c.trend;
      R().dVertTarget = c.prev;
      EXPECT_NEAR(Target(7), c.want, 1e-12) << c.name;
    }
    m.dVls = 130.0;
  }
  // 60 kt slow (EXPED pushed at 150 kt against 210), the climb thrust
  // gaining speed: 0.001 x 40 (the knots counted to 40) steeper each cycle
  // from level or 0.05; steep (over 1.5 x 3), 0.002 x 60 flatter, level
  // flight at most (before, a descent).
  m.dCas = 150.0;
  m.dSpdTrend = 1.0;
  R().dSpdTarget = 210.0;
  R().dVertTarget = 0.05;
  EXPECT_NEAR(Target(7), 0.09, 1e-12);
  R().dVertTarget = 0.0;
  EXPECT_NEAR(Target(7), 0.04, 1e-12);
  R().dVertTarget = 4.6;
  EXPECT_NEAR(Target(7), 4.48, 1e-12);
  // 50 kt fast (EXPED pushed at 192 kt with the approach target 142 kt):
  // from the gradient at least (levelled off while slow, then the flaps full
  // at 183 kt: a ramp from level flew on to 190 kt), 0.005 x min(50 - 5, 40)
  // = 0.2 steeper each cycle, toward 3 + 0.5 x 45, 12 at most (held, the
  // speed ran on past VMAX); 15 kt fast, toward 3 + 0.5 x 10 = 8, and back
  // to it at once from above; 2 kt fast is held.
  m.dCas = 192.0;
  m.dSpdTrend = 0.0;
  R().dSpdTarget = 142.0;
  R().dVertTarget = 0.0;
  EXPECT_NEAR(Target(7), 3.2, 1e-12);
  R().dVertTarget = 5.0;
  EXPECT_NEAR(Target(7), 5.2, 1e-12);
  R().dVertTarget = 11.95;
  EXPECT_DOUBLE_EQ(Target(7), 12.0);
  m.dCas = 157.0;
  R().dVertTarget = 7.95;
  EXPECT_NEAR(Target(7), 8.0, 1e-12);
  R().dVertTarget = 11.0;
  EXPECT_NEAR(Target(7), 8.0, 1e-12);
  m.dCas = 144.0;
  R().dVertTarget = 2.0;
  EXPECT_DOUBLE_EQ(Target(7), 2.0);
  m.GetClbGradient = gradient;
}

// CLB and OP CLB with the aircraft far below its speed target (250 kt,
// gradient 3 degrees): up to 5 kt short the gradient holds the speed; past
// that each knot gives 4 % of the path to the speed, down to a quarter (the
// CLB held at 122 kt against 301 kt). Past VMAX - 5, or in managed speed
// 5 kt over the target, each knot steepens it by 0.3 degree, 6 at most (at
// 250 kt); past VMAX - 5 a degree a knot more, 15 in all at most. ALT away
// from its altitude flies level.
TEST_F(A320Targets, ClimbFarBelowItsSpeedTargetGivesUpClimbForSpeed) {
  SModelAv& m = rig.ModelAv();
  const auto gradient = m.GetClbGradient;
  m.GetClbGradient = [](double, double) { return 3.0; };
  struct Case {
    uint8_t mode;
    double target, want;
    double vmax;
  } cases[] = {// 10 kt over the target: 3 + 0.3 x (250 - 245); 4 kt over: the path
               {tr::kVertClb, 240.0, 4.5, 350.0},  {tr::kVertClb, 246.0, 3.0, 350.0},
               {tr::kVertOpenClb, 240.0, 4.5, 350.0},
               {tr::kVertClb, 255.0, 3.0, 350.0},
               {tr::kVertClb, 260.0, 2.4, 350.0},  {tr::kVertClb, 301.0, 0.75, 350.0},
               {tr::kVertOpenClb, 270.0, 1.2, 350.0},
               // flaps out at 250 kt (the target 250): past VMAX - 5 the path
               // steepens by 0.3 + 1 degree a knot, 15 degrees at most: 15 kt
               // past VMAX 240 - 5 by 15 (19.5 capped), 5 kt past VMAX 250 - 5
               // by 1.5 + 5; 75 kt past VMAX 180 - 5 by 15; at VMAX 255 - 5 not
               {tr::kVertClb, 250.0, 18.0, 240.0},  {tr::kVertOpenClb, 250.0, 18.0, 240.0},
               {tr::kVertClb, 250.0, 9.5, 250.0},  {tr::kVertClb, 250.0, 18.0, 180.0},
               {tr::kVertClb, 250.0, 3.0, 255.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 1000 + c.target);
    R().lPhase = PHASE_CLIMB;
    R().lSpdMode = 2;
    R().dSpdTarget = c.target;
    R().dAltTarget = 20000.0;
    In().lClbAccLatch = 1;
    In().dAltAtAltPull = 0.0;
    m.dAltitude = m.dPressAlt = 8000.0;
    m.dSpdTrend = 0.0;
    m.dVmax = c.vmax;
    EXPECT_NEAR(SettledTarget(c.mode), c.want, 1e-9);
  }
  m.dVmax = 350.0;
  m.GetClbGradient = gradient;
  R().dAltTarget = 10000.0;
  R().dVertTarget = 0.8;
  EXPECT_DOUBLE_EQ(Target(tr::kVertAlt), 0.0);
  m.dAltitude = 9960.0;
  EXPECT_NEAR(Target(tr::kVertAlt), 0.8, 1e-9);
}

// A speed selected far above the aircraft's in CLB (SPD pulled at 178 kt
// with the target 235 kt, managed 250 kt, gradient 3.38): 3.38 - 0.3 x 57
// would be a descent of 14 degrees; the climb gives its whole path to the
// speed and flies level. Nearer the target the pitch flies the selected
// speed: at 232 kt 3.38 - 0.3 x 3 = 2.48, at 235 kt the gradient, 10 kt
// past it 3.38 + 0.3 x 10 = 6.38, whichever side of the managed speed the
// selected one lies (before, the term on the managed speed, 0.04 a knot,
// flattened the path the faster the aircraft went). OP CLB 81 kt over a
// selected 187 kt (managed 250): 3.38 + 6 = 9.38 (before, 3.38 + 0.6 -
// 0.72, the floor of 2: the speed ran on away from it).
TEST_F(A320Targets, SelectedSpeedFarAboveInClimbFliesLevelAtMost) {
  SModelAv& m = rig.ModelAv();
  const auto gradient = m.GetClbGradient;
  m.GetClbGradient = [](double, double) { return 3.38; };
  struct Case {
    uint8_t mode;
    double managed, target, cas, want;
  } cases[] = {{tr::kVertClb, 250.0, 235.0, 178.0, 0.0},
               {tr::kVertClb, 250.0, 235.0, 232.0, 2.48},
               {tr::kVertClb, 163.0, 235.0, 235.0, 3.38},
               {tr::kVertClb, 163.0, 235.0, 245.0, 6.38},
               {tr::kVertOpenClb, 250.0, 187.0, 268.0, 9.38}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.managed * 1000 + c.cas);
    R().lPhase = PHASE_CLIMB;
    R().lSpdMode = 0;
    R().dSpdTarget = c.target;
    In().dManagedSpd = c.managed;
    In().lClbAccLatch = 1;
    In().dAltAtAltPull = 0.0;
    R().dAltTarget = 20000.0;
    m.dAltitude = m.dPressAlt = 2000.0;
    m.dCas = c.cas;
    m.dSpdTrend = 0.0;
    EXPECT_NEAR(SettledTarget(c.mode), c.want, 1e-9);
  }
  m.GetClbGradient = gradient;
}

TEST_F(A320Targets, FinalApproachAndFlare) {
  R().dVertDev = 100.0;
  EXPECT_DOUBLE_EQ(Target(18), -6.5);
  rig.ModelAv().dRadioAlt = 20.0;
  EXPECT_NEAR(Target(19), -2.1875, 1e-12);
}

// --------------------------------------------------- lateral guidance

class A320Lateral : public A320Plan {
 protected:
  void SetUp() override {
    A320Plan::SetUp();
    R().lPhase = PHASE_CRUISE;
    Airborne(10000.0);
    rig.ModelAv().dLatitude = 2690.0;  // 10 NM south of FROM1
    Pl().lDestElev = 500;
    SRadioNav& rn = rig.RadioNav();
    rn.lIlsTuned = 0;
    rn.lNavMode = 0;
    rn.lVorDeclValid[0] = rn.lVorDeclValid[1] = 1;
    rn.dVorDecl[0] = 2.0;
    rn.dVorDecl[1] = 4.0;
    Host().dDt = 0.5;
  }
  void Guide() { steerer::LateralGuidance(rig.St()); }
};

// From the present position across a discontinuity to NEXT1, 20 NM due
// north: the leg is the present position's own, along 090, so the aircraft
// is 20 NM right of it. (The discontinuity has no course: taken as the
// leg's, 000, the aircraft read on the leg.)
TEST_F(A320Lateral, CrossTrackFromThePresentPositionAcrossADiscontinuityIsToItsOwnLeg) {
  std::strcpy(from_.szIdent, "PPOS");
  from_.dLegCrs = 90.0;
  from_.lLegKind = pt::kLegDF;
  EleFpln disco{};
  Point(disco, "", pt::kDisco, 0.0, 0.0);
  GiveBackPlan();
  LendPlan({&from_, &disco, &next_, &step_, &end_});
  Guide();
  EXPECT_NEAR(R().dDistToGo, 20.0, 0.05);
  EXPECT_NEAR(R().dXtk, 20.0, 0.05);
}

TEST_F(A320Lateral, DistanceToLandFromTheHeightOverTheDestination) {
  Guide();
  EXPECT_NEAR(R().dDistToLand, 19.0, 1e-9);
}

TEST_F(A320Lateral, VorDeclinationsWeighedByTheOtherDistanceApproachedSlowly) {
  rig.RadioNav().NavAid[0].dDmeDist = 10.0;
  rig.RadioNav().NavAid[1].dDmeDist = 30.0;
  R().dMagVar = 0.0;
  Guide();
  EXPECT_NEAR(R().dMagVar, 0.025, 1e-12);
  for (int i = 0; i < 200; ++i) Guide();
  EXPECT_NEAR(R().dMagVar, 2.5, 1e-9);
}

TEST_F(A320Lateral, TwoVorsOverheadTakeTheMean) {
  rig.RadioNav().NavAid[0].dDmeDist = 0.0;
  rig.RadioNav().NavAid[1].dDmeDist = 0.0;
  R().dMagVar = 2.99;
  Guide();
  EXPECT_TRUE(std::isfinite(R().dMagVar));
  EXPECT_DOUBLE_EQ(R().dMagVar, 3.0);
  EXPECT_TRUE(std::isfinite(R().dLatTarget));
}

// The runway course: a magnetic bearing (positive) takes the variation, a
// true one (negative) none.
TEST_F(A320Lateral, RunwayCourseTakesTheVariationWhenMagnetic) {
  rig.RadioNav().dVorDecl[0] = rig.RadioNav().dVorDecl[1] = 4.0;
  rig.RadioNav().NavAid[0].dDmeDist = rig.RadioNav().NavAid[1].dDmeDist = 10.0;
  R().dMagVar = 4.0;
  R().cLatMode = 2;  // runway track
  for (auto [bearing, course] : {std::pair<int32_t, double>{90, 94.0}, {-90, 90.0}, {358, 2.0}}) {
    SCOPED_TRACE(bearing);
    Pl().ProcRwy[0].lBearing = bearing;
    Guide();
    EXPECT_NEAR(R().dLatTarget, course, 1e-9);
  }
}

TEST_F(A320Lateral, DirToWithAnOffsetFliesTheOffsetKind) {
  Pl().lOffsetActive = 1;
  Pl().dOffsetNm = 0.5;
  R().lGuidMode = 30;
  Guide();
  EXPECT_EQ(R().lGuidMode, 16);
  EXPECT_EQ(Pl().lOffsetActive, 1);
}

// ------------------------------------------------------------ callouts

class A320Callouts : public A320Plan {
 protected:
  void SetUp() override {
    A320Plan::SetUp();
    for (int32_t& c : Host().lCallout) c = 1;
    Host().dDt = 0.5;
  }
  void Call() { steerer::Callouts(rig.St()); }
};

TEST_F(A320Callouts, NoV1Callout) {
  R().lPhase = PHASE_TAKE_OFF;
  Pl().lV1 = 140;
  rig.ModelAv().dGroundSpeed = 130.0;
  Call();
  rig.ModelAv().dGroundSpeed = 150.0;
  Call();
  EXPECT_EQ(Played("V_one.wav"), 0);
}

TEST_F(A320Callouts, BaroSettingsApartSoundSixSecondsLaterOnTheGround) {
  Host().lPilotSide = 2;
  rig.ModelAv().lAcState = 0;
  rig.Fcu().cFcuState[1] = rig.Fcu().cFcuState[2] = 3;
  rig.Fcu().dBaro[0] = 1013.0;
  rig.Fcu().dBaro[1] = 1001.0;
  rig.Fcu().lLastEvent = 11;
  Call();
  rig.Fcu().lLastEvent = 0;
  for (int i = 0; i < 11; ++i) Call();  // 5.5 s
  EXPECT_EQ(Played("messp1.wav"), 0);
  EXPECT_EQ(rig.Log().Count("PfdBaroAlert"), 0);
  Call();
  EXPECT_EQ(Played("messp1.wav"), 1);
  EXPECT_EQ(Calls("PfdBaroAlert(1)"), 1);
}

TEST_F(A320Callouts, CheckQfeIsA320Message7OnMcdu1) {
  R().lPhase = PHASE_DESCENT;
  rig.Fcu().cFcuState[1] = 3;
  rig.Fcu().lLastEvent = 11;
  rig.Fcu().dBaro[0] = 1008.0;
  Df(PF_PerfApproachQnh).lState = FIELD_VALUE;
  rig.Planner().Fields.Pages.Plan[0].dQnhShown = 1013.0;
  Pl().lDestElev = 0;
  Call();
  EXPECT_EQ(Calls("AffMessageTexte(2, 8, 7, \"\", 1)"), 1);
}

TEST_F(A320Callouts, GpsPrimaryLostInANonPrecisionApproachSoundsOnce) {
  Host().lGps = 2;
  Pl().lTypeAppr[0] = 3;
  R().cLatMode = 6;
  rig.RadioNav().lGpsPrimary = 1;
  Call();
  rig.RadioNav().lGpsPrimary = 0;
  Call();
  Call();
  EXPECT_EQ(Played("messp5.wav"), 1);
}

}  // namespace
