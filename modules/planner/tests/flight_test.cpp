// Scripted flights: a guidance fake standing for STEERER steers the aircraft
// straight at the TO waypoint and writes the phase, distance to go, course to
// the TO and turn anticipation each cycle; the aircraft moves at its ground
// speed along that course (COMPUTE's own point-at-distance).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "compute/core.h"
#include "module_fixture.h"
#include "planner/handlers.h"
#include "planner/plan_build.h"
#include "planner/point_aircraft.h"
#include "records/steerer_traits.h"

namespace pt = planner_traits;
using pxtest::FakeModelAv;
using pxtest::FakeSteerer;
using pxtest::LinkAll;

class FlightTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    StartAll();
    hr().lSecOfDay = 36000;
    SModelAv& a = FakeModelAv::Rec();
    a.dGroundSpeed = a.dTas = 370.0;
    a.dCas = 280.0;
    a.dAltitude = 12000.0;
    a.dFob = 50.0;
    a.dWindDir = 269.6;
    a.dWindSpd = 20.4;
    a.dTurnRadius = 2.0;
    SSteerer& s = FakeSteerer::Rec();
    s.lPhase = 4;
    s.dTurnAnticip = 1.0;
    s.lLatManaged = 2;
  }

  // One cycle: move the aircraft toward the target, write the guidance words,
  // let PLANNER cycle.
  void Fly(double dt = 1.0) {
    SModelAv& a = FakeModelAv::Rec();
    SSteerer& s = FakeSteerer::Rec();
    // the fake steers at the first point after the FROM
    if (const EleFpln* to = pxtest::FirstTarget(planner::Record().PrimaryFPLN)) {
      const pxtest::PointAircraft::Left left = pxtest::PointAircraft(a).StraightAt(to->dLat, to->dLong, dt);
      s.dGuidCourse = left.course;
      s.dDistToGo = left.distance;
    }
    a.dAltitude += a.dVertSpd * dt / 60.0;
    hr().lSecOfDay += static_cast<int32_t>(dt);
    Cycles(1, dt);
  }

  FPLN& P() { return rec().PrimaryFPLN; }
};

TEST_F(FlightTest, SequencesEveryWaypointInOrder) {
  FPLN& p = P();
  ASSERT_EQ(InitFpln(&p, 1, 1), 0);
  while (p.lNbL > 0) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 0), 0);
  std::strcpy(p.szTo, "XDST");
  Add(p, pt::kWaypoint, "WPA", 0, 0);
  Add(p, pt::kWaypoint, "WPB", 0, 20);
  Add(p, pt::kWaypoint, "WPC", 20, 20);
  Add(p, pt::kWaypoint, "WPD", 20, 40);
  Add(p, pt::kDisco, "", 0, 0);
  Add(p, pt::kEndFpln, "", 0, 0);
  Add(p, pt::kNoAltn, "", 0, 0);
  LinkAll(p);
  p.L[3]->dLegDist = 0.0;  // before the discontinuity
  const int32_t ids[3] = {p.L[1]->lId, p.L[2]->lId, p.L[3]->lId};

  std::vector<std::string> froms;
  std::vector<int32_t> fromIds;
  int32_t lSteps = 0;
  for (int32_t i = 0; i < 1000 && froms.size() < 3; ++i) {
    Fly();
    if (C().lNdNextLeg != lSteps) {
      ASSERT_EQ(C().lNdNextLeg, lSteps + 1) << "one ND leg change per step";
      lSteps = C().lNdNextLeg;
      const EleFpln* from = p.L[0];
      froms.push_back(std::string(from->lType == pt::kWaypoint && std::strcmp(from->szIdent, "PPOS") == 0
                                      ? "PPOS"
                                      : from->szIdent));
      fromIds.push_back(from->lId);
      // the new FROM records how the aircraft passed it
      EXPECT_EQ(from->dPredAlt, 12000.0);
      EXPECT_EQ(from->dPredTime, hr().lSecOfDay / 60.0);
      EXPECT_EQ(from->dPredSpd, 280.0);
      EXPECT_EQ(from->dEfob, 50.0);
      EXPECT_EQ(from->lWindDir, 270);
      EXPECT_EQ(from->lWindSpd, 20);
    }
  }
  ASSERT_EQ(froms.size(), 3u) << pxtest::DumpPlan(p);
  EXPECT_EQ(froms[0], "WPB");
  EXPECT_EQ(froms[1], "WPC");
  EXPECT_EQ(fromIds[0], ids[0]);
  EXPECT_EQ(fromIds[1], ids[1]);
  EXPECT_EQ(fromIds[2], ids[2]);
  // onto the discontinuity: the FROM becomes "PPOS" with a direct leg, NAV is
  // given back to the crew and the message goes
  EXPECT_STREQ(p.L[0]->szIdent, "PPOS");
  EXPECT_EQ(p.L[0]->lLegKind, 6);
  EXPECT_EQ(p.L[1]->lType, pt::kDisco);
  EXPECT_EQ(C().lEngageNav, 1);
  EXPECT_EQ(C().lFplnChanged, 3);
  // LAT DISCONT AHEAD was posted once, in amber, and removed at the discontinuity
  EXPECT_EQ(std::count(C().posted.begin(), C().posted.end(), MCDU_MSG_LAT_DISCONT_AHEAD), 1);
  EXPECT_EQ(C().postedColour[0], 8);
  EXPECT_EQ(std::count(C().removed.begin(), C().removed.end(), MCDU_MSG_LAT_DISCONT_AHEAD), 1);
  EXPECT_STREQ(rec().Fields.Pages.LastWpt.szIdent, "WPD");  // recorded before the renaming
  EXPECT_EQ(rec().Fields.Pages.LastWpt.lAlt, 12000);
  EXPECT_EQ(rec().Fields.Pages.LastWpt.lSat, -9);  // ISA at FL120
  // nothing more is sequenced after the discontinuity
  for (int32_t i = 0; i < 50; ++i) Fly();
  EXPECT_EQ(C().lNdNextLeg, 3);
}

TEST_F(FlightTest, NothingIsSequencedOnTheGround) {
  FakeSteerer::Rec().lPhase = 2;
  FPLN& p = P();
  while (p.lNbL > 0) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 0), 0);
  Add(p, pt::kWaypoint, "WPA", 0, 0);
  Add(p, pt::kWaypoint, "WPB", 0, 2);
  Add(p, pt::kWaypoint, "WPC", 0, 40);
  Add(p, pt::kEndFpln, "", 0, 0);
  LinkAll(p);
  for (int32_t i = 0; i < 60; ++i) Fly();
  EXPECT_EQ(C().lNdNextLeg, 0);
  EXPECT_STREQ(p.L[0]->szIdent, "WPA");
}

TEST_F(FlightTest, AltitudeLegPointMovesAheadAndSequencesTenFeetBelow) {
  FPLN& p = P();
  while (p.lNbL > 0) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 0), 0);
  std::strcpy(p.szTo, "XDST");
  Add(p, pt::kWaypoint, "RWY", 0, 0)->lLegKind = 1;  // CA leg to 1500 ft
  Add(p, pt::kWaypoint, "1500", 0, 1)->dPredAlt = 1500.0;  // as the procedure builder leaves it
  Add(p, pt::kWaypoint, "WPX", 0, 30);
  Add(p, pt::kEndFpln, "", 0, 0);
  Add(p, pt::kNoAltn, "", 0, 0);
  p.L[0]->dLegCrs = 90.0;
  p.L[1]->dLegCrs = 90.0;
  SModelAv& a = FakeModelAv::Rec();
  a.dAltitude = 0.0;
  a.dVertSpd = 1200.0;
  a.dTas = 180.0;
  a.dGroundSpeed = 240.0;  // a tail wind: the aircraft gets there before the climb predicts
  FakeSteerer::Rec().lPhase = 3;
  FakeSteerer::Rec().lLatManaged = 0;
  planner::Ctx().hooks.UpdAltLegFpln = UpdAltLegFpln;

  double lastLong = p.L[1]->dLong;
  int32_t lMoves = 0;
  while (a.dAltitude < 1400.0) {
    Fly();
    ASSERT_EQ(C().lNdNextLeg, 0) << a.dAltitude;
    if (p.L[1]->dLong > lastLong + 1e-9) {
      // at least the distance flown in 2.5 s plus 0.05 NM each time
      EXPECT_GE(p.L[1]->dLong - lastLong, 240.0 / 1440.0 + 0.05 - 1e-6);
      lastLong = p.L[1]->dLong;
      ++lMoves;
    }
  }
  EXPECT_GT(lMoves, 5);
  EXPECT_EQ(p.L[1]->dPredAlt, 1500.0);
  EXPECT_NEAR(p.L[1]->dLat, 0.0, 1e-6);  // moved along the leg's course

  a.dVertSpd = 0.0;
  a.dAltitude = 1489.0;
  Fly();
  EXPECT_EQ(C().lNdNextLeg, 0);
  a.dAltitude = 1490.0;
  Fly();
  EXPECT_EQ(C().lNdNextLeg, 1);
  EXPECT_STREQ(p.L[0]->szIdent, "1500");
  EXPECT_EQ(p.L[0]->dLat, a.dLatitude);   // the new FROM is where the aircraft is
  EXPECT_EQ(p.L[0]->dLong, a.dLongitude);
  EXPECT_EQ(C().lNoteActiveLeg, 1);
}

TEST_F(FlightTest, SeqFromWptOnRequestAndMemoFromWpt) {
  FPLN& p = P();
  while (p.lNbL > 0) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 0), 0);
  Add(p, pt::kWaypoint, "WPA", 0, 0);
  Add(p, pt::kHold, "HOLD", 0, 0);
  Add(p, pt::kWaypoint, "WPB", 0, 10);
  Add(p, pt::kWaypoint, "WPC", 0, 20);
  Add(p, pt::kEndFpln, "", 0, 0);
  pxtest::FakeMcdu::Rec().lFirstLine = 1;
  rec().Services.SeqFromWpt();
  // the FROM went, and the hold that came to index 0 with it
  EXPECT_STREQ(p.L[0]->szIdent, "WPB");
  EXPECT_EQ(pxtest::FakeMcdu::Rec().lFirstLine, 0);
  EXPECT_NEAR(p.L[0]->dLegDist, 10.0, 1e-9);
  EXPECT_NEAR(p.L[0]->dLegCrs, 90.0, 1e-9);
  EXPECT_EQ(p.L[0]->dPredTime, 600.0);  // UTC minutes of the day
  EXPECT_EQ(rec().Fields.Pages.LastWpt.dUtc, 600.0);
  EXPECT_EQ(C().lNdNextLeg, 1);
  EXPECT_EQ(C().pages.back(), -2);

  hr().lSecOfDay = 36600;
  rec().Services.MemoFromWpt();
  EXPECT_EQ(rec().Fields.Pages.LastWpt.dUtc, 610.0);
  EXPECT_STREQ(rec().Fields.Pages.LastWpt.szIdent, "WPB");
}

TEST_F(FlightTest, IsLegInActive) {
  FPLN& p = P();
  FPLN& s = rec().SecondaryFPLN;
  while (p.lNbL > 0) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 0), 0);
  while (s.lNbL > 0) ASSERT_EQ(DelEleFpln(&s.lNbL, s.L, 0), 0);
  Add(p, pt::kWaypoint, "WPA", 0, 0);
  Add(p, pt::kPseudo, "(T/C)", 0, 0);
  Add(p, pt::kWaypoint, "WPB", 0, 10);
  Add(p, pt::kDest, "XDST", 0, 20);
  Add(s, pt::kWaypoint, "WPA", 0, 0);
  Add(s, pt::kWaypoint, "WPB", 0, 10);
  Add(s, pt::kWaypoint, "WPZ", 0, 10);
  EXPECT_EQ(rec().Services.IsLegInActive(&s, 0), 1);
  EXPECT_EQ(rec().Services.IsLegInActive(&s, 1), 0);  // WPB-WPZ is not flown
  EXPECT_EQ(rec().Services.IsLegInActive(&s, 2), 0);
  EXPECT_EQ(rec().Services.IsLegInActive(&s, 7), 0);
}

// A plan flown from the current FROM: the aircraft passes the TO within the
// first cycles.
class SeqStepTest : public FlightTest {
 protected:
  // FROM at (0,0), TO just ahead at (0,0.3), then `rest`.
  void Build(FPLN& p, const char* szTo, int32_t lToType) {
    while (p.lNbL > 0) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 0), 0);
    std::strcpy(p.szTo, "XDST");
    Add(p, pt::kWaypoint, "WPA", 0, 0);
    Add(p, lToType, szTo, 0, 0.3);
  }
  void PassTo() {
    for (int32_t i = 0; i < 20 && C().lNdNextLeg == 0; ++i) Fly();
    ASSERT_EQ(C().lNdNextLeg, 1);
  }
};

TEST_F(SeqStepTest, SequencingTheDestination) {
  FPLN& p = P();
  Build(p, "XDST", pt::kDest);
  p.L[1]->lTypeRte = 6;
  std::strcpy(p.L[1]->szIcao, "XX");
  Add(p, pt::kEndFpln, "", 0, 0);
  Add(p, pt::kNoAltn, "", 0, 0);
  LinkAll(p);
  PassTo();
  EXPECT_EQ(p.L[0]->lType, pt::kWaypoint);
  EXPECT_STREQ(p.L[0]->szIdent, "PPOS");
  EXPECT_EQ(p.L[1]->lType, pt::kDisco);
  EXPECT_STREQ(p.szTo, "");
  EXPECT_EQ(rec().Fields.df[PF_FplnDestIdent].lState, FIELD_DASHES_SMALL);
  EXPECT_EQ(rec().Fields.df[PF_FplnDestEfob].lState, FIELD_DASHES_SMALL);
  EXPECT_EQ(rec().Fields.df[PF_SecFplnDestIdent].lState, FIELD_VALUE);
  const planner::GaDestRecord& g = planner::Ctx().seq.GaDest;
  EXPECT_STREQ(g.szIdent, "XDST");
  EXPECT_STREQ(g.szTo, "XDST");
  EXPECT_STREQ(g.szIcao, "XX");
  EXPECT_EQ(g.lTypeRte, 6);
  EXPECT_NEAR(g.dLong, 0.3, 1e-12);
}

TEST_F(SeqStepTest, TheLinkedSecondaryIsShiftedFirst) {
  FPLN& p = P();
  Build(p, "WPB", pt::kWaypoint);
  Add(p, pt::kWaypoint, "WPC", 0, 30);
  Add(p, pt::kEndFpln, "", 0, 0);
  LinkAll(p);
  FPLN& s = rec().SecondaryFPLN;
  ASSERT_EQ(CopyEleFpln(&p, &s), 0);
  s.L[1]->lStepFlag = 1;
  std::strcpy(s.Steps.Step[0].szIdent, "WPB");
  std::strcpy(s.Steps.Step[1].szIdent, "WPC");
  s.Steps.lStepCount = 2;
  s.MachSeg.lMachSegOn = 1;
  p.MachSeg.lMachSegOn = 1;
  p.MachSeg.lMachSegEndId = p.L[1]->lId;
  PassTo();
  EXPECT_EQ(rec().lSecLinked, 1);
  EXPECT_STREQ(s.L[0]->szIdent, "WPB");
  EXPECT_EQ(s.L[0]->dPredAlt, 12000.0);
  EXPECT_EQ(s.L[0]->lStepFlag, 0);
  EXPECT_EQ(s.Steps.lStepCount, 1);
  EXPECT_STREQ(s.Steps.Step[0].szIdent, "WPC");
  EXPECT_EQ(s.MachSeg.lMachSegOn, 0);
  EXPECT_EQ(p.MachSeg.lMachSegOn, 0);
  EXPECT_EQ(p.MachSeg.lMachSegEndId, -1);
  EXPECT_STREQ(p.L[0]->szIdent, "WPB");
}

TEST_F(SeqStepTest, StepAndTimeConstraintOfThePassedWaypoint) {
  FPLN& p = P();
  Build(p, "WPB", pt::kWaypoint);
  Add(p, pt::kWaypoint, "WPC", 0, 30);
  Add(p, pt::kEndFpln, "", 0, 0);
  LinkAll(p);
  p.L[1]->lStepFlag = 1;
  p.L[1]->dTimeCstr = 620.0;
  p.lTimeCstrSet = 1;
  std::strcpy(p.Steps.Step[0].szIdent, "WPB");
  p.Steps.lStepCount = 1;
  PassTo();
  EXPECT_EQ(p.Steps.lStepCount, 0);
  EXPECT_EQ(p.L[0]->dTimeCstr, -1.0);
  EXPECT_EQ(p.lTimeCstrSet, 0);
  EXPECT_EQ(std::count(C().posted.begin(), C().posted.end(), MCDU_MSG_STEP_DELETED), 1);
  EXPECT_EQ(std::count(C().posted.begin(), C().posted.end(), MCDU_MSG_RTA_DELETED), 1);
  EXPECT_EQ(C().pages.back(), -2);
}

TEST_F(SeqStepTest, AfterADirectToTheFirstPointIsPassedWithinFiveMiles) {
  FPLN& p = P();
  Build(p, "WPB", pt::kWaypoint);
  std::strcpy(p.L[0]->szIdent, "PPOS");
  Add(p, pt::kWaypoint, "WPC", 0, 60);
  Add(p, pt::kEndFpln, "", 0, 0);
  LinkAll(p);
  FakeSteerer::Rec().lLatManaged = 0;
  FakeSteerer::Rec().dDistToGo = 5.5;
  Cycles(1, 1.0);
  EXPECT_EQ(C().lNdNextLeg, 0);
  FakeSteerer::Rec().dDistToGo = 4.9;
  Cycles(1, 1.0);
  EXPECT_EQ(C().lNdNextLeg, 1);
  EXPECT_STREQ(p.L[0]->szIdent, "WPB");
  EXPECT_EQ(C().lNoteActiveLeg, 1);
}

TEST_F(SeqStepTest, HoldExitRemovesTheTwoElementsAfterTheTo) {
  FPLN& p = P();
  Build(p, "WPB", pt::kWaypoint);
  Add(p, pt::kHold, "WPB", 0, 0.3);
  Add(p, pt::kWaypoint, "WPB", 0, 0.3);
  Add(p, pt::kWaypoint, "WPC", 0, 30);
  FakeSteerer::Rec().lHoldActive = 1;
  FakeSteerer::Rec().lHoldExit = 1;
  FakeSteerer::Rec().lPhase = 2;  // no sequencing in this cycle
  Cycles(1, 1.0);
  ASSERT_EQ(p.lNbL, 3);
  EXPECT_STREQ(p.L[2]->szIdent, "WPC");
  EXPECT_EQ(C().lResetHold, 1);
  Cycles(1, 1.0);  // the hold guidance is reset: nothing more goes
  EXPECT_EQ(p.lNbL, 3);
}

TEST_F(SeqStepTest, NoLatDiscontMessageWithoutGroundSpeed) {
  FPLN& p = P();
  Build(p, "WPB", pt::kWaypoint);
  Add(p, pt::kDisco, "", 0, 0);
  Add(p, pt::kEndFpln, "", 0, 0);
  FakeModelAv::Rec().dGroundSpeed = 0.0;
  FakeSteerer::Rec().dDistToGo = 0.05;
  FakeSteerer::Rec().lPhase = 3;
  FakeSteerer::Rec().lGuidMode = 32;  // no sequencing either
  Cycles(3, 1.0);
  EXPECT_TRUE(C().posted.empty());
  FakeModelAv::Rec().dGroundSpeed = 300.0;
  Cycles(3, 1.0);
  EXPECT_EQ(C().posted, (std::vector<int32_t>{MCDU_MSG_LAT_DISCONT_AHEAD}));
}

TEST_F(SeqStepTest, EnterDestDataOnceNearTheDestination) {
  FPLN& p = P();
  Build(p, "WPB", pt::kWaypoint);
  Add(p, pt::kEndFpln, "", 0, 0);
  FakeSteerer::Rec().lPhase = 6;
  FakeSteerer::Rec().lGuidMode = 32;
  p.dDistDest = 150.0;
  Cycles(3, 1.0);
  EXPECT_EQ(C().posted, (std::vector<int32_t>{MCDU_MSG_ENTER_DEST_DATA}));
  EXPECT_EQ(C().postedColour, (std::vector<int32_t>{8}));
  rec().Fields.df[PF_PerfApproachQnh].lState = FIELD_VALUE;
  Cycles(1, 1.0);
  rec().Fields.df[PF_PerfApproachQnh].lState = FIELD_BRACKETS;
  Cycles(1, 1.0);
  EXPECT_EQ(C().posted.size(), 2u);  // posted again once the entry went
}

// A restore into a fresh PLANNER does not post ENTER DEST DATA again: the
// MCDU keeps the message it showed before the save.
TEST_F(SeqStepTest, EnterDestDataIsNotPostedAgainAfterARestore) {
  FPLN& p = P();
  Build(p, "WPB", pt::kWaypoint);
  Add(p, pt::kEndFpln, "", 0, 0);
  FakeSteerer::Rec().lPhase = 6;
  FakeSteerer::Rec().lGuidMode = 32;
  p.dDistDest = 150.0;
  Cycles(3, 1.0);
  ASSERT_EQ(C().posted, (std::vector<int32_t>{MCDU_MSG_ENTER_DEST_DATA}));
  pxtest::TempDir dir;
  ASSERT_EQ(host_->Save(dir.Path(), "MEMO"), 0);
  planner::Ctx().seq = planner::SeqState{};  // a fresh module's
  ASSERT_EQ(host_->Restore(dir.Path(), "MEMO"), 0);
  P().dDistDest = 150.0;
  Cycles(3, 1.0);
  EXPECT_EQ(C().posted.size(), 1u);
  // the next passage is announced again
  rec().Fields.df[PF_PerfApproachQnh].lState = FIELD_VALUE;
  Cycles(1, 1.0);
  rec().Fields.df[PF_PerfApproachQnh].lState = FIELD_BRACKETS;
  Cycles(1, 1.0);
  EXPECT_EQ(C().posted.size(), 2u);
}

// The destination distance comes from the prediction runs (every 2 s), not
// from the plan as it was built.
TEST_F(SeqStepTest, EnterDestDataOnlyWithinTheLast180Miles) {
  planner::Ctx().hooks.MajPreds = MajPreds;
  FPLN& p = P();
  Build(p, "WPB", pt::kWaypoint);
  p.L[1]->dLong = 30.0;
  Add(p, pt::kDest, "XDST", 0, 170);
  Add(p, pt::kEndFpln, "", 0, 0);
  Add(p, pt::kNoAltn, "", 0, 0);
  LinkAll(p);  // WPB-XDST: 140 NM on the equator
  SSteerer& s = FakeSteerer::Rec();
  s.lGuidMode = 32;  // no sequencing
  s.lPhase = 4;
  s.dDistToGo = 860.0;
  Cycles(3, 1.0);  // one prediction run
  EXPECT_NEAR(p.dDistDest, 1000.0, 1e-6);
  s.lPhase = 5;
  Cycles(6, 1.0);
  EXPECT_TRUE(C().posted.empty());
  s.dDistToGo = 30.0;  // 170 NM to go
  Cycles(3, 1.0);
  EXPECT_NEAR(p.dDistDest, 170.0, 1e-6);
  Cycles(4, 1.0);
  EXPECT_EQ(C().posted, (std::vector<int32_t>{MCDU_MSG_ENTER_DEST_DATA}));
}

// A straight leg east through the TO at (0, 30), flown 0.5 NM a cycle along
// a parallel `offset` NM north of it: the TO is passed abeam at that distance.
class AbeamTest : public SeqStepTest {
 protected:
  void FlyPast(double offset, bool flyOverLeft = false) {
    FPLN& p = P();
    Build(p, "WPB", pt::kWaypoint);
    p.L[1]->dLong = 30.0;
    p.L[1]->lFlyOver = flyOverLeft ? 1 : 0;
    p.L[1]->lTurnDir = flyOverLeft ? 1 : 0;
    Add(p, pt::kWaypoint, "WPC", 0, 60);
    Add(p, pt::kEndFpln, "", 0, 0);
    LinkAll(p);
    SModelAv& a = FakeModelAv::Rec();
    SSteerer& s = FakeSteerer::Rec();
    a.dTrack = a.dHeading = 90.0;
    for (double lng = 10.0; lng <= 50.0 && C().lNdNextLeg == 0; lng += 0.5) {
      a.dLatitude = offset;
      a.dLongitude = lng;
      s.dGuidCourse = compute::Bearing({offset, lng}, {0.0, 30.0});
      s.dDistToGo = compute::Distance({offset, lng}, {0.0, 30.0});
      Cycles(1, 1.0);
    }
  }
  // WPB passed 0.03 NM abeam in a lateral mode: the times its turn side
  // was given to STEERER.
  int32_t NotedPassingWpbIn(int32_t latManaged, uint8_t latMode, bool flyOver) {
    FakeSteerer::Rec().lLatManaged = latManaged;
    FakeSteerer::Rec().cLatMode = latMode;
    FlyPast(0.03, flyOver);
    EXPECT_STREQ(P().L[0]->szIdent, "WPB");
    return C().lNoteActiveLeg;
  }
};

TEST_F(AbeamTest, PassedAbeamWithinSevenMilesIsSequenced) {
  FlyPast(6.0);
  EXPECT_EQ(C().lNdNextLeg, 1);
  EXPECT_STREQ(P().L[0]->szIdent, "WPB");
  EXPECT_NEAR(FakeModelAv::Rec().dLongitude, 30.0, 0.5);  // abeam, not before
}

// A fly-over point's turn begins as it is passed, and STEERER anticipates
// it by two cycles of flight only (0.008 NM at 140 kt and ten cycles a
// second): passed 0.03 NM abeam in NAV, its turn side is given to STEERER
// as after an altitude leg. A fly-by point's turn side is STEERER's own,
// taken within its anticipation before the point, and a selected heading
// keeps the knob's.
TEST_F(AbeamTest, AFlyOverPointPassedAbeamInNavGivesItsTurnSide) {
  EXPECT_EQ(NotedPassingWpbIn(2, steerer_traits::kLatNav, true), 1);
}

TEST_F(AbeamTest, AFlyByPointPassedInNavLeavesTheTurnSideToSteerer) {
  EXPECT_EQ(NotedPassingWpbIn(2, steerer_traits::kLatNav, false), 0);
}

TEST_F(AbeamTest, AFlyOverPointPassedOnASelectedHeadingKeepsTheKnobsSide) {
  EXPECT_EQ(NotedPassingWpbIn(0, steerer_traits::kLatHdg, true), 0);
}

TEST_F(AbeamTest, PassedAbeamBeyondSevenMilesIsNot) {
  FlyPast(7.5);
  EXPECT_EQ(C().lNdNextLeg, 0);
  EXPECT_STREQ(P().L[0]->szIdent, "WPA");
}

// A 140-degree left turn at WPB (0, 30): in from WPA on 090, out to WPC on
// 310 (20 NM). The bisector line through WPB runs 110/290 and meets the
// meridian 3 NM west of WPB 3 x tan(20) = 1.09 NM north of it. Flown north
// along that meridian from `fromLat` (0.1 NM a cycle, track 000): true when
// WPB was sequenced, the latitude where it was in `at`.
class TurnInsideTest : public SeqStepTest {
 protected:
  bool FlyNorth(double fromLat, double& at) {
    FPLN& p = P();
    Build(p, "WPB", pt::kWaypoint);
    p.L[1]->dLong = 30.0;
    Add(p, pt::kWaypoint, "WPC", 20.0 * std::cos(310.0 * M_PI / 180.0), 30.0 + 20.0 * std::sin(310.0 * M_PI / 180.0));
    Add(p, pt::kEndFpln, "", 0, 0);
    LinkAll(p);
    SModelAv& a = FakeModelAv::Rec();
    SSteerer& s = FakeSteerer::Rec();
    a.dTrack = a.dHeading = 0.0;
    for (double lat = fromLat; lat <= fromLat + 4.0 && C().lNdNextLeg == 0; lat += 0.1) {
      a.dLatitude = at = lat;
      a.dLongitude = 27.0;
      s.dGuidCourse = compute::Bearing({lat, 27.0}, {0.0, 30.0});
      s.dDistToGo = compute::Distance({lat, 27.0}, {0.0, 30.0});
      Cycles(1, 1.0);
    }
    return C().lNdNextLeg == 1;
  }
};

// Cutting inside the turn the aircraft passes abeam WPB (latitude 0) before
// the bisector (1.09 NM on): WPB is sequenced there, not left behind.
TEST_F(TurnInsideTest, TheToPassedAbeamInsideTheTurnIsSequencedBeforeTheBisector) {
  double at = 0.0;
  ASSERT_TRUE(FlyNorth(-2.0, at));
  EXPECT_STREQ(P().L[0]->szIdent, "WPB");
  EXPECT_GE(at, 0.0);
  EXPECT_LE(at, 0.25);
}

// WPB behind the aircraft from the start (a turn back toward it to come):
// flying on away from it passes neither abeam nor the bisector.
TEST_F(TurnInsideTest, AToBehindFromTheStartIsNotSequenced) {
  double at = 0.0;
  EXPECT_FALSE(FlyNorth(2.0, at));
  EXPECT_STREQ(P().L[1]->szIdent, "WPB");
}

TEST_F(SeqStepTest, AltitudePointStaysWithoutAClimbGradient) {
  FPLN& p = P();
  Build(p, "1500", pt::kWaypoint);
  p.L[0]->lLegKind = 1;
  p.L[0]->dLegCrs = 90.0;
  p.L[1]->dPredAlt = 1500.0;
  Add(p, pt::kWaypoint, "WPX", 0, 30);
  Add(p, pt::kEndFpln, "", 0, 0);
  Add(p, pt::kNoAltn, "", 0, 0);
  SModelAv& a = FakeModelAv::Rec();
  a.dAltitude = 0.0;
  a.dVertSpd = 0.0;
  a.dTas = 0.0;
  a.GetClbGradient = [](double, double) { return 0.0; };
  FakeSteerer::Rec().lPhase = 3;
  FakeSteerer::Rec().dDistToGo = 0.3;
  UpdAltLegFpln(&p);
  EXPECT_EQ(p.L[1]->dLong, 0.3);
  EXPECT_TRUE(std::isfinite(p.L[1]->dLat));
  a.GetClbGradient = [](double, double) { return -2.0; };
  a.dVertSpd = 800.0;  // climbing, but no air speed to divide by
  UpdAltLegFpln(&p);
  EXPECT_EQ(p.L[1]->dLong, 0.3);
}
