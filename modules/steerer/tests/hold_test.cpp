// The holding guidance on the real COMPUTE: the entry sectors, the racetrack
// written back into PLANNER's hold element, the lap end time, the refused
// indexes, and a point aircraft flying every entry, two laps and the exit
// with the real PLANNER sequencing the plan.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "flight_fixture.h"
#include "planner/core.h"
#include "planner/plan_build.h"
#include "planner/plan_dump.h"
#include "planner/point_aircraft.h"
#include "records/planner_traits.h"

namespace {

using steertest::Flight;
namespace pt = planner_traits;
namespace ov = planner_overlay;

constexpr double kPi = 3.14159265358979323846;
constexpr double kInbound = 360.0;
constexpr double kLegNm = 4.0;

pxtest::SteererRig::Options WithDebug() {
  pxtest::SteererRig::Options o;
  o.dtSeconds = 0.5;
  o.debugOutput = "file";
  return o;
}

double g_ktPerMach = 500.0;
double FakeKtPerMach(double) { return g_ktPerMach; }

class Hold : public Flight {
 protected:
  void SetUp() override {
    Flight::SetUp();
    FPLN& pl = Pl();
    for (int i = 0; i < 6; ++i) saved_[i] = pl.L[i];
    savedNb_ = pl.lNbL;
    // FIX01 at N45 E005, held right-hand on inbound 360, 4 NM legs at 250 kt
    // and FL100; the aircraft comes from APPR1 to FIX01.
    compute_ = *rig.St().links.pCompute;
    savedCompute_ = rig.St().links.pCompute;
    compute_.GetKtPerMach = FakeKtPerMach;
    rig.St().links.pCompute = &compute_;
    Point(fix_, "FIX01", pt::kWaypoint, 2700.0, 300.0);
    Point(hold_, "HOLD R", pt::kHold, fix_.dLat, fix_.dLong);
    Point(copy_, "FIX01", pt::kWaypoint, fix_.dLat, fix_.dLong);
    Point(end_, "", pt::kEndFpln, 0.0, 0.0);
    hold_.dLegCrs = kInbound;
    hold_.dLegDist = kLegNm;
    hold_.dPredSpd = 250;
    hold_.dPredAlt = 10000;
    ov::iHoldTurn(hold_) = 2;
    fix_.dLegCrs = copy_.dLegCrs = kInbound;
    Arrive(180.0);
    R().lPhase = PHASE_CRUISE;
    R().lLatManaged = 2;
    R().cLatMode = 5;
    SModelAv& m = rig.ModelAv();
    m.lAcState = MODELAV_STATE_AIRBORNE;
    m.dAltitude = m.dPressAlt = m.dRadioAlt = 10000.0;
    m.dCas = 210;
    m.dTas = 210;
    m.dGroundSpeed = 210;
    m.dTurnRadius = C().CalcTurnRadius(210, 25);
    m.dTurnRateAc = C().CalcTurnRate(210, 25);
    Host().dDt = 0.5;
  }
  void TearDown() override {
    for (int i = 0; i < 6; ++i) Pl().L[i] = saved_[i];
    Pl().lNbL = savedNb_;
    rig.St().links.pCompute = savedCompute_;
  }
  static void Point(EleFpln& e, const char* ident, int32_t type, double lat, double lng) {
    e = EleFpln{};
    std::strncpy(e.szIdent, ident, sizeof e.szIdent - 1);
    e.lType = type;
    e.dLat = lat;
    e.dLong = lng;
  }
  const SCompute& C() { return compute_; }
  // The plan APPR1 - FIX01 - hold - FIX01 - end, APPR1 20 NM before the fix
  // on course `course` (the entry angle is course - inbound).
  void Arrive(double course) {
    C().CalcPointAtBrgDist(fix_.dLat, fix_.dLong, course + 180.0, 20.0, &from_.dLat, &from_.dLong);
    std::strncpy(from_.szIdent, "APPR1", sizeof from_.szIdent - 1);
    from_.lType = pt::kWaypoint;
    from_.dLegCrs = course;
    from_.dLegDist = 20;
    FPLN& pl = Pl();
    pl.L[0] = &from_;
    pl.L[1] = &fix_;
    pl.L[2] = &hold_;
    pl.L[3] = &copy_;
    pl.L[4] = &end_;
    pl.lNbL = 5;
  }
  // The plan once the fix is sequenced: FIX01 - hold - FIX01 - end, FIX01
  // the FROM and the hold the TO.
  void FixSequenced() {
    FPLN& pl = Pl();
    pl.L[0] = &fix_;
    pl.L[1] = &hold_;
    pl.L[2] = &copy_;
    pl.L[3] = &end_;
    pl.lNbL = 4;
  }
  void EntryType(int32_t i) { steerer::HoldEntryType(rig.St(), i); }
  double Circuit(const EleFpln& e) { return ov::CircuitLen(e); }

  pxtest::SteererRig& Rig() { return rig; }
  SCompute compute_{};
  SCompute* savedCompute_ = nullptr;
  EleFpln from_{}, fix_{}, hold_{}, copy_{}, end_{};
  EleFpln* saved_[6] = {};
  int32_t savedNb_ = 0;
};

TEST_F(Hold, EntrySectorByEntryAngle) {
  struct Case {
    int32_t turn;
    double angle;
    int32_t phase;
  };
  const Case cases[] = {{2, 100, 0},  {2, 110, 6},  {2, 150, 6},  {2, 200, 12}, {2, 290, 12}, {1, 60, 0},
                        {1, 70, 12},  {1, 100, 12}, {1, 200, 6},  {1, 250, 6},  {1, 260, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "turn " << c.turn << " angle " << c.angle);
    ov::iHoldTurn(hold_) = c.turn;
    Arrive(kInbound + c.angle);
    EntryType(2);
    EXPECT_NEAR(R().dHoldEntryAngle, c.angle, 1e-9);
    EXPECT_EQ(R().lHoldingPhase, c.phase);
    EXPECT_EQ(R().lHoldEntryKind, 1);
    EXPECT_EQ(R().lHoldTurn, c.turn);
  }
}

TEST_F(Hold, EntryAngleFromTheElementTwoBeforeTheHold) {
  // PRE01 - APPR1 - FIX01 - hold: at index 3 the angle is APPR1's course (two
  // before), not the FROM's; at index 2 (APPR1 - FIX01 - hold) the FROM's
  EleFpln pre{};
  Point(pre, "PRE01", pt::kWaypoint, 2690.0, 300.0);
  pre.dLegCrs = kInbound + 30.0;  // a direct entry, were it taken
  Arrive(kInbound + 150.0);       // APPR1 on 150: a teardrop
  FPLN& pl = Pl();
  pl.L[0] = &pre;
  pl.L[1] = &from_;
  pl.L[2] = &fix_;
  pl.L[3] = &hold_;
  pl.L[4] = &copy_;
  pl.L[5] = &end_;
  pl.lNbL = 6;
  EntryType(3);
  EXPECT_NEAR(R().dHoldEntryAngle, 150.0, 1e-9);
  EXPECT_EQ(R().lHoldingPhase, 6);
  Arrive(kInbound + 150.0);
  from_.dLegCrs = kInbound + 200.0;  // the FROM's course at index 2
  EntryType(2);
  EXPECT_NEAR(R().dHoldEntryAngle, 200.0, 1e-9);
  EXPECT_EQ(R().lHoldingPhase, 12);
}

TEST_F(Hold, RadiusFromTheHoldSpeedWrittenIntoTheElement) {
  // 250 kt / 500 kt per Mach x 661 = 330.5 kt TAS.
  const double r = C().CalcTurnRadius(330.5, 25.0);
  for (int32_t phase : {0, 1, 6, 12}) {
    SCOPED_TRACE(phase);
    R().lHoldingPhase = phase;
    steerer::HoldGeometry(rig.St(), 2);
    EXPECT_DOUBLE_EQ(R().dHoldTurnRadius, r);
    EXPECT_DOUBLE_EQ(ov::HoldRadius(hold_), r);
    EXPECT_DOUBLE_EQ(Circuit(hold_), 2.0 * (kLegNm + kPi * r));
    EXPECT_EQ(R().dHoldLegDist, kLegNm);
    EXPECT_EQ(R().dHoldInbound, kInbound);
  }
  // Racetrack phases fly the present true airspeed.
  R().lHoldingPhase = 3;
  steerer::HoldGeometry(rig.St(), 2);
  EXPECT_DOUBLE_EQ(R().dHoldTurnRadius, C().CalcTurnRadius(210, 25.0));
}

// A hold far ahead, predicted at FL350 (330 kt a Mach there, 500 at 10000
// ft), reached at 10000 ft: its sector set while it lies ahead draws it at
// 250 kt's true airspeed up there (500.8 kt); the entry begun at the fix
// turns on the 330.5 kt true of 250 kt where it is flown (the radius of
// FL350's speed flew the entry course 10 NM out before its turn).
TEST_F(Hold, AnEntryBegunAtTheFixTurnsOnTheTrueAirspeedOfItsAltitude) {
  compute_.GetKtPerMach = [](double alt) { return alt > 20000.0 ? 330.0 : 500.0; };
  hold_.dPredAlt = 35000;
  Arrive(kInbound + 20.0);  // a direct entry
  EntryType(2);
  EXPECT_EQ(R().lHoldingPhase, 0);
  EXPECT_DOUBLE_EQ(R().dHoldTurnRadius, C().CalcTurnRadius(250.0 / 330.0 * 661.0, 25.0));
  // the fix sequenced: FIX01 the FROM, the hold the TO, the aircraft over it
  FixSequenced();
  SModelAv& m = rig.ModelAv();
  m.dLatitude = fix_.dLat, m.dLongitude = fix_.dLong, m.dHeading = m.dTrack = kInbound + 20.0;
  steerer::HoldHdgTarget(rig.St(), 1);
  const double r = C().CalcTurnRadius(330.5, 25.0);
  EXPECT_EQ(R().lHoldingPhase, 1);
  EXPECT_DOUBLE_EQ(R().dHoldTurnRadius, r);
  EXPECT_DOUBLE_EQ(ov::HoldRadius(hold_), r);
  EXPECT_DOUBLE_EQ(Circuit(hold_), 2.0 * (kLegNm + kPi * r));
}

TEST_F(Hold, LapEndTimeFromTheDistanceLeft) {
  FixSequenced();
  R().lHoldingPhase = 5;
  R().dDistToGo = 5;
  rig.ModelAv().dCas = 200;
  Host().lSecOfDay = 36000;
  steerer::HoldHdgTarget(rig.St(), 1);
  EXPECT_DOUBLE_EQ(R().dHoldLapEndMin, 601.5);
  // Standing still (heading mode on the ground) keeps the last time.
  rig.ModelAv().dCas = 0;
  R().dDistToGo = 4;
  steerer::HoldHdgTarget(rig.St(), 1);
  EXPECT_DOUBLE_EQ(R().dHoldLapEndMin, 601.5);
  EXPECT_TRUE(std::isfinite(R().dHoldLapEndMin));
}

TEST_F(Hold, RacetrackTurnsGoToTheHoldsSideEvenWhenTheOtherWayIsShorter) {
  FixSequenced();
  SModelAv& m = rig.ModelAv();
  C().CalcPointAtBrgDist(fix_.dLat, fix_.dLong, 180.0, 6.0, &m.dLatitude, &m.dLongitude);
  struct Case {
    int32_t turn;      // 1 left, 2 right
    double heading;    // on the outbound leg, a little off its 180 degrees
  };
  for (const Case& c : {Case{2, 178.0}, Case{1, 182.0}}) {
    SCOPED_TRACE(c.turn);
    ov::iHoldTurn(hold_) = c.turn;
    R().lHoldTurn = c.turn;
    R().lHoldingPhase = 4;  // turning back inbound to 360: the shorter way is the other side
    m.dHeading = m.dTrack = c.heading;
    steerer::LateralGuidance(rig.St());
    EXPECT_EQ(R().lTurnDir, c.turn);
  }
  // rolled out on the inbound course: no side imposed
  R().lHoldingPhase = 5;
  m.dHeading = m.dTrack = 0.0;
  steerer::LateralGuidance(rig.St());
  EXPECT_EQ(R().lTurnDir, 0);
}

TEST(HoldRefused, IndexOutsideThePlanOrZeroOnNoHoldWritesOnlyADebugLine) {
  pxtest::SteererRig rig(WithDebug());
  ASSERT_EQ(rig.StartAndBind(), 0);
  SSteerer& r = rig.Rec();
  r.lHoldEntryKind = 7;
  r.lHoldingPhase = 3;
  r.dHoldEntryAngle = 42;
  r.dHoldTurnRadius = 1.5;
  const int32_t n = rig.Planner().PrimaryFPLN.lNbL;
  ASSERT_GT(n, 0);
  ASSERT_NE(rig.Planner().PrimaryFPLN.L[0]->lType, pt::kHold);
  const EleFpln before = *rig.Planner().PrimaryFPLN.L[0];
  for (int32_t i : {0, n, n + 100, -1}) {
    SCOPED_TRACE(i);
    rig.Rec().Services.HoldEntryType(i);
    EXPECT_EQ(r.lHoldEntryKind, 7);
    EXPECT_EQ(r.lHoldingPhase, 3);
    EXPECT_EQ(r.dHoldEntryAngle, 42);
    EXPECT_EQ(r.dHoldTurnRadius, 1.5);
    EXPECT_EQ(std::memcmp(&before, rig.Planner().PrimaryFPLN.L[0], sizeof before), 0);
  }
  EXPECT_EQ(steertest::Occurrences(rig.Host().Errors(), "HoldEntryType with index"), 4);
}

TEST(HoldRefused, PhaseWithoutAStepWritesItsDebugLineAndRestartsAtOne) {
  pxtest::SteererRig rig(WithDebug());
  ASSERT_EQ(rig.StartAndBind(), 0);
  for (int32_t phase : {9, 17}) {
    rig.Rec().lHoldingPhase = phase;
    EXPECT_EQ(steerer::HoldHdgTarget(rig.St(), 1), 0.0);
    EXPECT_EQ(rig.Rec().lHoldingPhase, 1);
    EXPECT_NE(rig.Host().Errors().find("HoldHdgTarget with SSteerer.lHoldingPhase = " + std::to_string(phase)),
              std::string::npos);
  }
}

pxtest::SteererRig::Options WithPlanner() {
  pxtest::SteererRig::Options o;
  o.dtSeconds = 0.5;
  o.realPlanner = true;
  return o;
}

// The real PLANNER and STEERER cycling in the host with the real COMPUTE:
// PLANNER sequences the plan APPR1 - FIX01 - hold - FIX01 - end, STEERER
// flies the hold, a point aircraft at 210 kt follows dLatTarget banked 25
// degrees. Predictions stay off (the hold speed is the element's).
class HoldWithPlanner : public ::testing::Test {
 protected:
  static constexpr double kFixLat = 2700.0, kFixLong = 300.0;  // N45 E005

  void SetUp() override {
    ASSERT_EQ(rig.StartAndBind(), 0) << rig.Host().Events();
    planner::CycleHooks& h = planner::Ctx().hooks;
    h.MajPreds = [] {};
    h.MajVertPreds = [] {};
    h.UpdAltLegFpln = [](FPLN*) {};
    // The hold speed flown: 250 kt at 661 x 250 / 210 kt per Mach is 210 kt.
    compute_ = *rig.St().links.pCompute;
    g_ktPerMach = 250.0 * 661.0 / 210.0;
    compute_.GetKtPerMach = FakeKtPerMach;
    rig.St().links.pCompute = &compute_;
    SModelAv& m = rig.ModelAv();
    m.lAcState = MODELAV_STATE_AIRBORNE;
    m.dAltitude = m.dPressAlt = m.dRadioAlt = 10000.0;
    m.dCas = m.dTas = m.dGroundSpeed = 210;
    m.dTurnRadius = compute_.CalcTurnRadius(210, 25);
    m.dTurnRateAc = compute_.CalcTurnRate(210, 25);
    // Aligned and a flight director flying: NAV holds.
    rig.Planner().Fields.Pages.lIrsAligned = 1;
    rig.Fcu().lPbState[FCU_PB_FD1] = 1;
    R().cFdEngaged = 1;
    R().lNoApFd = 0;
  }

  void TearDown() override { g_ktPerMach = 500.0; }
  FPLN& Pl() { return rig.Planner().PrimaryFPLN; }
  SSteerer& R() { return rig.Rec(); }

  // The plan with APPR1 20 NM before the fix on `course`; the aircraft
  // `before` NM before the fix on it.
  void Build(double course, double before, int32_t turn = 2) {
    FPLN& p = Pl();
    while (p.lNbL > 0) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 0), 0);
    double lat = 0, lng = 0;
    compute_.CalcPointAtBrgDist(kFixLat, kFixLong, course + 180.0, 20.0, &lat, &lng);
    ASSERT_TRUE(Add(p, pt::kWaypoint, "APPR1", lat, lng));
    ASSERT_TRUE(Add(p, pt::kWaypoint, "FIX01", kFixLat, kFixLong));
    ASSERT_TRUE(Add(p, pt::kHold, "HOLD R", kFixLat, kFixLong));
    ASSERT_TRUE(Add(p, pt::kWaypoint, "FIX01", kFixLat, kFixLong));
    ASSERT_TRUE(Add(p, pt::kEndFpln, "", 0, 0));
    pxtest::LinkAll(p);
    EleFpln& hold = *p.L[2];
    hold.dLegCrs = kInbound;
    hold.dLegDist = kLegNm;
    hold.dPredSpd = 250;
    hold.dPredAlt = 10000;
    ov::iHoldTurn(hold) = turn;
    // Straight over the fix: no turn anticipation before the hold.
    p.L[1]->dLegCrs = p.L[0]->dLegCrs;
    p.L[3]->dLegCrs = kInbound;
    copyId_ = p.L[3]->lId;
    SModelAv& m = rig.ModelAv();
    compute_.CalcPointAtBrgDist(kFixLat, kFixLong, course + 180.0, before, &m.dLatitude, &m.dLongitude);
    m.dHeading = m.dTrack = std::fmod(course, 360.0);
    R().lPhase = PHASE_CRUISE;
    R().lLatManaged = 2;
    R().cLatMode = 5;
    R().lHoldActive = 1;
  }

  struct Track {
    std::vector<int32_t> phases;  // each phase once, in the order flown
    double farthest = 0.0;        // NM from the fix once past APPR1
    std::vector<double> passHdg;  // the heading over the fix at each lap count
    // the banks flown in the entries' turns back to the fix (8 teardrop, 15
    // parallel): the most to the left and to the right
    double leftBank8 = 0, rightBank8 = 0, leftBank15 = 0, rightBank15 = 0;
  };
  // Host cycles (STEERER, then PLANNER) each followed by a move, until `done`.
  template <class Done>
  void Fly(Track& t, int limit, Done done) {
    pxtest::PointAircraft ac(rig.ModelAv());
    int prevLaps = Laps();
    for (int i = 0; i < limit && !done(); ++i) {
      rig.Cycle();
      const int32_t ph = R().lHoldingPhase;
      if (t.phases.empty() || t.phases.back() != ph) t.phases.push_back(ph);
      const SModelAv& m = rig.ModelAv();
      if (std::strcmp(Pl().L[0]->szIdent, "APPR1") != 0)
        t.farthest = std::max(t.farthest, compute_.CalcDistance(kFixLat, kFixLong, m.dLatitude, m.dLongitude));
      if (Laps() > prevLaps) t.passHdg.push_back(m.dHeading);
      prevLaps = Laps();
      // the way STEERER asks, as MODELAV turns
      const int32_t side = R().lTurnDir == 2 ? 1 : (R().lTurnDir == 1 ? -1 : 0);
      ac.Turn(R().dLatTarget, side, 25.0, 0.5);
      if (ph == 8 || ph == 15) {
        double& left = ph == 8 ? t.leftBank8 : t.leftBank15;
        double& right = ph == 8 ? t.rightBank8 : t.rightBank15;
        left = std::min(left, m.dBank);
        right = std::max(right, m.dBank);
      }
    }
  }
  int Laps() { return rig.St().in.lHoldLaps; }

  pxtest::SteererRig rig{WithPlanner()};
  SCompute compute_{};
  int32_t copyId_ = -1;
};

TEST_F(HoldWithPlanner, PlannerSequencesTheFixEachEntryTwoLapsAndTheExit) {
  struct Case {
    const char* name;
    double angle;
    std::vector<int32_t> entry;
    int32_t turn = 2;  // right-hand
  };
  const Case cases[] = {
      {"direct", 100, {0, 1, 2, 3, 4, 5}},
      {"teardrop", 150, {6, 7, 8, 10, 5}},
      {"parallel", 200, {12, 13, 14, 15, 16, 11, 5}},
      {"left-hand teardrop", 210, {6, 7, 8, 10, 5}, 1},
      {"left-hand parallel", 100, {12, 13, 14, 15, 16, 11, 5}, 1},
  };
  const double r = compute_.CalcTurnRadius(210.0, 25.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    steerer::ResetHoldGuidance(rig.St());
    Build(kInbound + c.angle, 8.0, c.turn);
    Track t;
    Fly(t, 20000, [&] { return Laps() >= 1; });
    ASSERT_EQ(Laps(), 1) << pxtest::DumpPlan(Pl());
    // PLANNER sequenced the fix: the hold is the TO
    ASSERT_GE(Pl().lNbL, 3);
    EXPECT_STREQ(Pl().L[0]->szIdent, "FIX01");
    EXPECT_EQ(Pl().L[1]->lType, pt::kHold);
    std::vector<int32_t> entry(t.phases.begin(), t.phases.end() - 1);  // the last: lap 1 begun
    EXPECT_EQ(entry, c.entry);
    // the teardrop's turn back goes the way the hold turns, the parallel's
    // the other way, each through more than 180 degrees
    const double holdSide = c.turn == 2 ? 1.0 : -1.0;
    if (c.entry[0] == 6) {
      EXPECT_EQ(c.turn == 2 ? t.leftBank8 : t.rightBank8, 0.0);
      EXPECT_EQ(c.turn == 2 ? t.rightBank8 : t.leftBank8, 25.0 * holdSide);
    }
    if (c.entry[0] == 12) {
      EXPECT_EQ(c.turn == 2 ? t.rightBank15 : t.leftBank15, 0.0);
      EXPECT_EQ(c.turn == 2 ? t.leftBank15 : t.rightBank15, -25.0 * holdSide);
    }
    // over the fix after the entry within 30 degrees of the inbound course
    ASSERT_EQ(t.passHdg.size(), 1u);
    EXPECT_LE(std::fabs(pxtest::PointAircraft::Wrap180(t.passHdg[0] - kInbound)), 30.0) << t.passHdg[0];
    // Two laps: 2 3 4 5 each, the count rising at each fix passage.
    Track laps;
    Fly(laps, 20000, [&] { return Laps() >= 4 || (Laps() == 3 && R().lHoldingPhase == 3); });
    EXPECT_EQ(laps.phases, (std::vector<int32_t>{2, 3, 4, 5, 2, 3, 4, 5, 2, 3}));
    EXPECT_EQ(Laps(), 3);
    ASSERT_EQ(laps.passHdg.size(), 2u);
    for (size_t k = 0; k < 2; ++k)
      EXPECT_LE(std::fabs(pxtest::PointAircraft::Wrap180(laps.passHdg[k] - kInbound)), 30.0) << "lap " << k;
    EXPECT_LT(std::max(t.farthest, laps.farthest), kLegNm + 4.0 * r);
    // IMM EXIT outbound: inbound at once, and out at the fix, where
    // SeqFromWpt drops the fix and the hold and the guidance is reset.
    ASSERT_TRUE(rig.Planner().Fields.Procs.ImmExitHold);
    EXPECT_EQ(rig.Planner().Fields.Procs.ImmExitHold(1), 0);
    EXPECT_EQ(R().lHoldExit, 1);
    Track out;
    Fly(out, 1, [] { return false; });
    EXPECT_EQ(R().lHoldingPhase, 4);
    Fly(out, 20000, [&] { return Pl().L[0]->lId == copyId_; });
    ASSERT_EQ(Pl().L[0]->lId, copyId_) << pxtest::DumpPlan(Pl());
    EXPECT_EQ(Pl().L[1]->lType, pt::kEndFpln);
    EXPECT_EQ(R().lHoldActive, 0);
    EXPECT_EQ(R().lHoldingPhase, 0);
    EXPECT_EQ(R().lHoldExit, 0);
    EXPECT_EQ(R().dHoldExitLegDist, -1.0);
    EXPECT_LT(out.farthest, kLegNm + 4.0 * r);
    // the passage was at the fix
    const SModelAv& m = rig.ModelAv();
    EXPECT_LT(compute_.CalcDistance(kFixLat, kFixLong, m.dLatitude, m.dLongitude), 1.0);
    R().lHoldActive = 1;  // next case
  }
}

// A hold with no hold speed point (none predicted: reached at or below its
// speed, or in the go-around, where no predictions run) is active from its
// entry, once the fix is sequenced and the hold is the TO, and IMM EXIT
// (the F-PLN key's procedure) leaves it at the fix.
TEST_F(HoldWithPlanner, AHoldWithoutASpeedPointIsActiveFromItsEntryAndImmExitLeavesIt) {
  for (const int32_t phase : {PHASE_DESCENT, PHASE_GO_AROUND}) {
    SCOPED_TRACE(phase);
    steerer::ResetHoldGuidance(rig.St());
    Build(kInbound + 100.0, 8.0);
    R().lHoldActive = 0;
    R().lPhase = phase;
    Track t;
    // up to the fix: not yet active
    Fly(t, 20000, [&] { return Pl().L[1]->lType == pt::kHold || R().lHoldActive != 0; });
    ASSERT_EQ(Pl().L[1]->lType, pt::kHold) << pxtest::DumpPlan(Pl());
    EXPECT_EQ(R().lHoldActive, 0);
    Fly(t, 1, [] { return false; });
    EXPECT_EQ(R().lHoldActive, 1);
    EXPECT_EQ(R().lPhase, phase);
    Fly(t, 20000, [&] { return Laps() >= 1; });
    EXPECT_EQ(R().lHoldActive, 1);
    EXPECT_EQ(rig.Planner().Fields.Procs.ImmExitHold(1), 0);
    Fly(t, 20000, [&] { return Pl().L[0]->lId == copyId_; });
    ASSERT_EQ(Pl().L[0]->lId, copyId_) << pxtest::DumpPlan(Pl());
    EXPECT_EQ(R().lHoldActive, 0);
    EXPECT_EQ(R().lHoldExit, 0);
    // the hold is behind: not active again
    Fly(t, 20, [] { return false; });
    EXPECT_EQ(R().lHoldActive, 0);
  }
}

}  // namespace
