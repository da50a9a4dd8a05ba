// The entries' join of the inbound course, in both editions: a right-hand
// hold at FIX01 (N45 E005), inbound 360, 4 NM legs; the aircraft placed by
// hand south of the fix, its distance and bearing to the fix as the lateral
// guidance gives them, one call of the holding guidance.
#include <cmath>

#include "flight_fixture.h"
#include "records/planner_overlay.h"
#include "records/planner_traits.h"
#include "steerer/core.h"

namespace {

namespace pt = planner_traits;
namespace ov = planner_overlay;

constexpr double kFixLat = 2700.0, kFixLong = 300.0;
constexpr double kLegNm = 4.0;
constexpr double kNmPerLongMin = 0.7071067811865476;  // cos 45 degrees

class HoldJoin : public steertest::Flight {
 protected:
  void SetUp() override {
    Flight::SetUp();
    Point(fix_, "FIX01", pt::kWaypoint, kFixLat, kFixLong);
    Point(hold_, "HOLD R", pt::kHold, kFixLat, kFixLong);
    Point(copy_, "FIX01", pt::kWaypoint, kFixLat, kFixLong);
    Point(end_, "", pt::kEndFpln, 0.0, 0.0);
    hold_.dLegCrs = 360.0;
    hold_.dLegDist = kLegNm;
    ov::iHoldTurn(hold_) = 2;
    ov::SetHoldRadius(hold_, 1.0);
    LendPlan({&fix_, &hold_, &copy_, &end_});
    R().lPhase = PHASE_CRUISE;
    R().dHoldInbound = 360.0;
    R().dHoldLegDist = kLegNm;
    R().lHoldTurn = 2;
    R().dHoldTurnRadius = 1.0;
    SModelAv& m = rig.ModelAv();
    m.lAcState = MODELAV_STATE_AIRBORNE;
    m.dCas = m.dTas = m.dGroundSpeed = 210.0;
    m.dTurnRadius = 1.0;
    m.dTurnRateAc = 3.0;  // 1.5 degrees a 0.5 s cycle
    m.dBank = 0.0;
    Host().dDt = 0.5;
  }
  void TearDown() override { GiveBackPlan(); }
  // The aircraft `south` NM south of the fix and `west` NM west of it on
  // `heading`: distance and bearing to the fix as the lateral guidance has them.
  void At(double south, double west, double heading) {
    SModelAv& m = rig.ModelAv();
    m.dLatitude = kFixLat - south;
    m.dLongitude = kFixLong - west / kNmPerLongMin;
    m.dHeading = m.dTrack = heading;
    R().dDistToGo = std::hypot(south, west);
    R().dGuidCourse = std::atan2(west, south) * 180.0 / M_PI;
  }
  int32_t PhaseAfter(int32_t phase) {
    R().lHoldingPhase = phase;
    steerer::HoldHdgTarget(rig.St(), 1);
    return R().lHoldingPhase;
  }
  EleFpln fix_{}, hold_{}, copy_{}, end_{};
};

// The teardrop's turn back toward 045 (past the inbound course): the join
// begins as soon as the turn closes on the course within 45 degrees (a
// radius wider than the hold's takes the aircraft across it before the
// roll-out), not on a heading that still leads away or crosses too square.
TEST_F(HoldJoin, TheTeardropJoinBeginsOnceTheTurnClosesOnTheInboundCourse) {
  const struct {
    double heading;
    int32_t phase;
  } cases[] = {{20.0, 10}, {30.0, 10}, {50.0, 8}, {340.0, 8}, {0.0, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    In().dHoldTurnCourse = 45.0;
    At(3.0, 0.8, c.heading);  // west of the inbound course: closing on headings east of north
    EXPECT_EQ(PhaseAfter(8), c.phase);
  }
}

// The parallel entry's outbound leg ends when the turn back (225 degrees,
// 1.707 radius toward the holding side, 0.707 radius back toward the fix),
// the 45-degree intercept and the roll-out (0.414 radius) leave 0.5 NM
// before the fix: from 2.828 radius + 0.5 NM out, less the offset already
// on the other side of the course.
TEST_F(HoldJoin, TheParallelOutboundLegLastsUntilTheJoinFitsBeforeTheFix) {
  const struct {
    double west, radius;
    int32_t phase;
  } cases[] = {
      {0.0, 1.0, 15},   // 3.33 NM wanted, 4 NM out
      {0.0, 1.3, 14},   // 4.18 NM wanted
      {0.0, 1.5, 14},   // 4.74 NM wanted
      {1.0, 1.3, 15},   // 1 NM on the other side: 3.18 NM wanted
      {1.0, 1.5, 15},   // 3.74 NM wanted
      {-1.0, 1.0, 14},  // 1 NM on the holding side already: 4.33 NM wanted
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.west << " NM west, radius " << c.radius);
    rig.ModelAv().dTurnRadius = c.radius;
    In().dHoldLegFlown = kLegNm;
    At(4.0, c.west, 180.0);
    EXPECT_EQ(PhaseAfter(14), c.phase);
  }
  // the leg is flown in full first
  In().dHoldLegFlown = 1.0;
  At(8.0, 0.0, 180.0);
  EXPECT_EQ(PhaseAfter(14), 14);
}

// A direct entry begun with its turn centre already behind (the fix
// sequenced miles short of it, as a fast aircraft's was): the turn
// outbound begins at once. Begun at the fix, the centre ahead (east of
// it, on the entry course 090), the entry course is flown on.
TEST_F(HoldJoin, ADirectEntryBegunPastItsTurnCentreTurnsOutboundAtOnce) {
  hold_.dPredSpd = 210.0;
  const struct {
    double south, west, heading;
    int32_t phase;
  } cases[] = {
      {0.05, 0.0, 360.0, 1},   // at the fix
      {1.0, -4.0, 120.0, 2},   // 4 NM east of the fix, flying away from it
      {6.0, -3.0, 200.0, 2},   // south-east of it, past the centre's abeam
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.south << " NM south, " << -c.west << " NM east");
    At(c.south, c.west, c.heading);
    ASSERT_EQ(PhaseAfter(0), 1);  // the entry begins
    steerer::HoldHdgTarget(rig.St(), 1);
    EXPECT_EQ(R().lHoldingPhase, c.phase);
  }
}

// The turn on to the inbound course: the last 5 degrees of roll-out are
// flown to the fix.
TEST_F(HoldJoin, TheTurnOnToTheInboundCourseJoinsWithin5Degrees) {
  const struct {
    double heading;
    int32_t phase;
  } cases[] = {{356.0, 5}, {4.0, 5}, {354.0, 11}, {10.0, 11}, {359.0, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.heading);
    At(2.0, 0.1, c.heading);
    EXPECT_EQ(PhaseAfter(11), c.phase);
  }
}

}  // namespace
