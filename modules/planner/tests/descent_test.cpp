// The descent profile, the top of descent, the deceleration point and the
// cruise marking, on EQ-600 in the test host: COMPUTE's own geodesy, a
// deceleration distance of 3.0 NM, a turn radius of 2.0 NM and a 3-degree
// climb (318.0 ft/NM); the descent path loses 318.44 ft/NM.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "module_fixture.h"
#include "planner/handlers.h"
#include "planner/plan_build.h"
#include "planner/predictions.h"

namespace pt = planner_traits;
using pxtest::FakeModelAv;
using pxtest::FakeSteerer;

namespace {

struct Posted {
  static std::vector<int32_t>& Second() {
    static std::vector<int32_t> v;
    return v;
  }
  static std::vector<int32_t>& SpdMsg() {
    static std::vector<int32_t> v;
    return v;
  }
};

class DesTest : public ModuleTest {
 protected:
  // EQ-600 as the primary plan, the aircraft at its origin at 0 ft in the
  // climb phase, 60 NM from the first waypoint; its distance to go known.
  void Start(bool bSecondMcdu = false) {
    Register(-1, bSecondMcdu);
    ASSERT_EQ(host_->Start(), 0);
    ASSERT_EQ(host_->Bind(), 0);
    pxtest::Compute().SetConstant(pxtest::CS_DecelDist, 3.0);
    pxtest::Compute().SetConstant(pxtest::CS_TurnRadius, 2.0);
    Posted::Second().clear();
    Posted::SpdMsg().clear();
    pxtest::FakeMcdu2::Rec().AffMessageTexte = [](int32_t, int32_t, int32_t n, const char*, int32_t) {
      Posted::Second().push_back(n);
      return int32_t{0};
    };
    FakeSteerer::Rec().Services.SetSpdMsgState = [](int32_t n) { Posted::SpdMsg().push_back(n); };
    ASSERT_TRUE(pxtest::BuildEq600(P()));
    pxtest::FlyAt300Kt(rec());
    SModelAv& a = FakeModelAv::Rec();
    a.dGrossWeight = 140.0;
    a.dFob = 20.0;
    SSteerer& s = FakeSteerer::Rec();
    s.lPhase = 4;
    s.dDistToGo = 60.0;
    ComputeDistFpln(&P());
  }

  // From Start: the plan cut to begin 60 NM before EQ540, its FROM at
  // 35000 ft, the aircraft in cruise on the managed profile 30 NM before it
  // (the top of descent, 61.65 NM before EQ540, lies behind); one prediction
  // run.
  void CruiseThirtyNmBeforeEq540() {
    CutSixtyNmBeforeEq540(35000.0, 5, 30.0);
    Predict();
  }

  // The plan cut to begin 60 NM before EQ540, its FROM at `fromAlt`, the
  // aircraft in `phase` on the managed profile `toGo` NM before EQ540.
  void CutSixtyNmBeforeEq540(double fromAlt, int32_t phase, double toGo) {
    FPLN& p = P();
    while (Find(p, "EQ480") > 0) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 1), 0);
    p.L[0]->dLong = 480.0;
    p.L[0]->dLegDist = 60.0;
    p.L[0]->dPredAlt = fromAlt;
    SSteerer& s = FakeSteerer::Rec();
    s.lPhase = phase;
    s.lLatManaged = 2;
    s.lSpdMode = 2;
    s.dDistToGo = toGo;
    ComputeDistFpln(&p);
  }

  // One primary chain from a plan without pseudo waypoints.
  void Predict() {
    ForceNouvellesPreds(0);
    MajPreds();
  }

  static FPLN& P() { return planner::Record().PrimaryFPLN; }
  static FPLN& S() { return planner::Record().SecondaryFPLN; }

  static int32_t Find(const FPLN& p, const char* szIdent) {
    for (int32_t i = 0; i < p.lNbL; ++i)
      if (std::strcmp(p.L[i]->szIdent, szIdent) == 0) return i;
    return -1;
  }
  static int32_t CountIdent(const FPLN& p, const char* szIdent) {
    int32_t n = 0;
    for (int32_t i = 0; i < p.lNbL; ++i) n += std::strcmp(p.L[i]->szIdent, szIdent) == 0;
    return n;
  }
  static bool AllFinite(const FPLN& p) {
    for (int32_t i = 0; i < p.lNbL; ++i) {
      const EleFpln* e = p.L[i];
      for (double d : {e->dLat, e->dLong, e->dPredAlt, e->dLegDist, e->dLegCrs, e->dPathAngle})
        if (!std::isfinite(d)) return false;
    }
    return true;
  }
  // NM from the element to the destination at 600 minutes of arc east.
  static double ToDest(const FPLN& p, int32_t i) { return 600.0 - p.L[i]->dLong; }
};

TEST_F(DesTest, ProfileOfEq600InTheClimbPhase) {
  Start();
  Predict();
  FPLN& p = P();
  const int32_t decel = Find(p, kIdentDecel), td = Find(p, kIdentTd), tc = Find(p, kIdentTc);
  ASSERT_GT(decel, 0) << pxtest::DumpPlan(p);
  ASSERT_GT(td, 0) << pxtest::DumpPlan(p);
  ASSERT_GT(tc, 0) << pxtest::DumpPlan(p);
  EXPECT_NEAR(ToDest(p, decel), 10.0, 1e-6);  // 3.0 + 7.0 without an approach
  EXPECT_EQ(p.L[decel]->lTypeRte, 6);
  // the kind its insertion gives it, as when InsDecelWpt runs alone: the
  // snap pass re-marks no pseudo waypoint
  EXPECT_EQ(p.L[decel]->lLegWord, PROF_DESCENT_LOW);
  // no approach: (DECEL) on the 3 degree path from the destination, 10 NM
  // at 318.44 ft/NM, not at the destination's elevation
  EXPECT_EQ(p.L[decel]->dPredAlt, 3180.0);
  EXPECT_EQ(p.L[Find(p, "EQ540")]->dPredAlt, 19110.0);  // 60 NM at 318.44 ft/NM
  // 60 + (35000 - 19110) / 318.44 + 250 / 0.4 / 360
  EXPECT_NEAR(ToDest(p, td), 111.64, 0.01);
  EXPECT_EQ(p.L[td]->lTypeRte, 4);
  EXPECT_EQ(p.L[td]->lLegWord, PROF_DESCENT);
  EXPECT_EQ(p.L[td]->dPredAlt, 35000.0);
  for (int32_t i = tc; i < td; ++i) {
    SCOPED_TRACE(p.L[i]->szIdent);
    EXPECT_EQ(p.L[i]->dPredAlt, 35000.0);
    EXPECT_EQ(p.L[i]->lLegWord, PROF_CRUISE);
  }
  EXPECT_EQ(CountIdent(p, kIdentTd), 1);
  EXPECT_TRUE(AllFinite(p));
}

// The allowance for slowing down: v / k / 360 NM, v the ground speed of the
// element before (T/D) (250 kt before speeds are predicted), k 0.4 kt/s, 0.25
// for the A340.
TEST_F(DesTest, TopOfDescentAllowsForTheDeceleration) {
  struct Case {
    const char* szName;
    int32_t lAircraft;
    double dGs;
    double dToDest;
  };
  const Case kCases[] = {
      {"A330, first pass", 1002, 0.0, 111.64},
      {"A340, first pass", 1003, 0.0, 112.68},
      {"A330, 300 kt over the ground", 1002, 300.0, 111.98},
  };
  Start();
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.szName);
    ASSERT_TRUE(pxtest::BuildEq600(P()));
    planner::Ctx().host.lAircraftType = k.lAircraft;
    for (int32_t i = 0; i < P().lNbL; ++i) P().L[i]->dPredGs = k.dGs;
    Predict();
    const int32_t td = Find(P(), kIdentTd);
    ASSERT_GT(td, 0) << pxtest::DumpPlan(P());
    EXPECT_NEAR(ToDest(P(), td), k.dToDest, 0.01);
  }
}

// Origin, waypoints at 60 and 120 NM, destination at 180: the 318.0 ft/NM
// climb from 19080 ft meets the 318.44 ft/NM path from the destination
// (19106 ft at 120 NM) below the cruise level, 30.06 NM on, at 28640 ft.
TEST_F(DesTest, ClimbAndDescentMeetAtOnePeak) {
  Start();
  FPLN& p = P();
  while (p.L[3]->lType == pt::kWaypoint) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 3), 0);
  p.L[3]->dLong = 180.0;
  p.L[2]->dLegDist = 60.0;
  ComputeDistFpln(&p);
  Predict();
  ASSERT_EQ(CountIdent(p, kIdentTc), 1) << pxtest::DumpPlan(p);
  ASSERT_EQ(CountIdent(p, kIdentTd), 1);
  const int32_t tc = Find(p, kIdentTc), td = Find(p, kIdentTd);
  EXPECT_EQ(td, tc + 1);
  EXPECT_NEAR(p.L[tc]->dLong, 90.06, 0.01);
  EXPECT_EQ(p.L[td]->dLong, p.L[tc]->dLong);
  EXPECT_EQ(p.L[tc]->dPredAlt, 28640.0);
  EXPECT_EQ(p.L[td]->dPredAlt, 28640.0);
  EXPECT_EQ(p.L[tc]->dLegDist, 0.0);
  EXPECT_EQ(p.L[td]->lTypeRte, 4);
  EXPECT_EQ(p.L[td]->lLegWord, PROF_DESCENT_LOW);
  EXPECT_NEAR(p.L[tc - 1]->dLegDist + p.L[td]->dLegDist, 60.0, 1e-9);
  EXPECT_TRUE(AllFinite(p));
}

// The same short plan burns the legs after the peak as the cruise and the
// descent: the fuel flow is asked in the climb phase (4) up to the leg that
// ends at the (T/C) (a leg that climbs to the peak is climbed), then, as on
// reaching a cruise level, in the cruise phase (5) from the (T/C) to the
// (T/D) at the same point, then in the descent phase (6);
// never at the climb's flow all the way to the destination for a cruise
// level never reached.
std::vector<int32_t>& FuelPhases() {
  static std::vector<int32_t> v;
  return v;
}
TEST_F(DesTest, APeakBelowTheCruiseLevelBurnsTheDescentAsADescent) {
  Start();
  FPLN& p = P();
  while (p.L[3]->lType == pt::kWaypoint) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 3), 0);
  p.L[3]->dLong = 180.0;
  p.L[2]->dLegDist = 60.0;
  ComputeDistFpln(&p);
  FakeModelAv::Rec().GetFuelRate = [](int32_t, int32_t phase, int32_t, int32_t) {
    FuelPhases().push_back(phase);
    return 75.0;
  };
  FakeSteerer::Rec().lPhase = 2;
  FuelPhases().clear();
  Predict();
  const int32_t tc = Find(p, kIdentTc), dest = Find(p, "XEQB");
  ASSERT_GT(tc, 0) << pxtest::DumpPlan(p);
  ASSERT_EQ(Find(p, kIdentTd), tc + 1) << pxtest::DumpPlan(p);
  // one leg asked per element from the first ahead to the destination
  std::vector<int32_t> want;
  for (int32_t i = 1; i <= dest; ++i) want.push_back(i <= tc ? 4 : (i == tc + 1 ? 5 : 6));
  ASSERT_GE(FuelPhases().size(), want.size());
  FuelPhases().resize(want.size());
  EXPECT_EQ(FuelPhases(), want) << pxtest::DumpPlan(p);
}

// The same short plan with a hold at EQ120, the climb's last element before
// the destination: the backward walk steps over the hold and still finds
// where the climb ends, so the climb and the descent meet at one peak below
// the cruise level, (T/C) and then (T/D) at one point, the profile rising to
// it and falling from it.
TEST_F(DesTest, ClimbAndDescentMeetAtOnePeakBeforeAHold) {
  Start();
  FPLN& p = P();
  while (p.L[3]->lType == pt::kWaypoint) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 3), 0);
  p.L[3]->dLong = 180.0;
  ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kHold, 3), 0);
  EleFpln* h = p.L[3];
  h->dLat = p.L[2]->dLat;
  h->dLong = p.L[2]->dLong;
  h->dLegDist = 5.0;
  ComputeDistFpln(&p);
  p.L[2]->dLegDist = 60.0;
  Predict();
  ASSERT_EQ(CountIdent(p, kIdentTc), 1) << pxtest::DumpPlan(p);
  ASSERT_EQ(CountIdent(p, kIdentTd), 1) << pxtest::DumpPlan(p);
  const int32_t tc = Find(p, kIdentTc), td = Find(p, kIdentTd);
  EXPECT_EQ(td, tc + 1) << pxtest::DumpPlan(p);
  EXPECT_EQ(p.L[td]->dPredAlt, p.L[tc]->dPredAlt);
  EXPECT_LT(p.L[tc]->dPredAlt, p.lCrzFl * 100.0);
  const int32_t dest = Find(p, "XEQB");
  for (int32_t i = 1; i <= dest; ++i) {
    if (i <= tc) EXPECT_GE(p.L[i]->dPredAlt, p.L[i - 1]->dPredAlt) << i << "\n" << pxtest::DumpPlan(p);
    else EXPECT_LE(p.L[i]->dPredAlt, p.L[i - 1]->dPredAlt) << i << "\n" << pxtest::DumpPlan(p);
  }
  EXPECT_TRUE(AllFinite(p));
}

// In the climb on the leg to EQ540, 5 NM before it (the plan begins 60 NM
// before EQ540, as after a DIR TO), the route left too short for FL350. At
// 18000 ft the 318.0 ft/NM climb from the aircraft meets the 318.44 ft/NM
// path (3184.4 ft at (DECEL), 19106.4 ft at EQ540) after
// (19106.4 - 18000 + 5 x 318.44) / (318.0 + 318.44) = 4.2402 NM, at
// 18000 + 318.0 x 4.2402 = 19348 ft: "(T/C)" and "(T/D)" together 0.76 NM
// before EQ540. At 21000 ft the aircraft is above the path (20698 ft where
// it is): the top of descent lies behind it, and no top of climb is shown
// ahead of it.
TEST_F(DesTest, InTheClimbTheLegFlownMeetsTheDescentAtOnePeak) {
  const struct {
    double alt;
    bool peak;
  } cases[] = {{18000.0, true}, {21000.0, false}};
  Start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alt);
    FPLN& p = P();
    ASSERT_TRUE(pxtest::BuildEq600(p));
    SModelAv& a = FakeModelAv::Rec();
    a.dAltitude = a.dPressAlt = c.alt;
    a.dLatitude = 0.0;
    a.dLongitude = 535.0;
    a.dVertSpd = 0.0;
    CutSixtyNmBeforeEq540(15000.0, 4, 5.0);
    Predict();
    const int32_t tc = Find(p, kIdentTc), td = Find(p, kIdentTd);
    if (!c.peak) {
      EXPECT_EQ(tc, -1) << pxtest::DumpPlan(p);
      EXPECT_EQ(td, -1) << pxtest::DumpPlan(p);
      continue;
    }
    ASSERT_EQ(tc, 1) << pxtest::DumpPlan(p);
    ASSERT_EQ(td, 2) << pxtest::DumpPlan(p);
    EXPECT_EQ(CountIdent(p, kIdentTc), 1);
    EXPECT_EQ(CountIdent(p, kIdentTd), 1);
    EXPECT_NEAR(p.L[tc]->dLong, 539.24, 0.01);
    EXPECT_EQ(p.L[td]->dLong, p.L[tc]->dLong);
    EXPECT_EQ(p.L[tc]->dPredAlt, 19350.0);
    EXPECT_EQ(p.L[td]->dPredAlt, 19350.0);
    EXPECT_STREQ(p.L[td + 1]->szIdent, "EQ540");
    EXPECT_TRUE(AllFinite(p));
  }
}

// In the climb at 2000 ft, 10 NM before EQ540, the destination 15 NM past
// EQ540, so that (DECEL), 10 NM before the destination, lies 5 NM past
// EQ540 and the climb runs on to it. The 3-degree path from (DECEL) (3184.4
// ft) is at 3184.4 + 5 x 318.44 = 4776.6 ft at EQ540, over the 5 NM leg to
// (DECEL); the climb reaches EQ540 at 2000 + 10 x 318.0 = 5180 ft, above it,
// so the climb meets the path before EQ540: after (4776.6 - 2000 + 10 x
// 318.44) / (318.0 + 318.44) = 9.3662 NM, at 2000 + 318.0 x 9.3662 = 4978
// ft, 0.63 NM before EQ540. Laid over the 10 NM leg after (DECEL) instead,
// the path would put EQ540 under it and the peak after EQ540, with a 6-degree
// descent from it to (DECEL).
TEST_F(DesTest, AClimbPastAPseudoWaypointMeetsThePathOverTheLegToIt) {
  Start();
  FPLN& p = P();
  SModelAv& a = FakeModelAv::Rec();
  a.dAltitude = a.dPressAlt = 2000.0;
  a.dLatitude = 0.0;
  a.dLongitude = 530.0;
  a.dVertSpd = 0.0;
  CutSixtyNmBeforeEq540(2000.0, 4, 10.0);
  const int32_t dest = Find(p, "XEQB");
  ASSERT_GT(dest, 0);
  p.L[dest]->dLong = 555.0;
  p.L[dest - 1]->dLegDist = 15.0;
  ComputeDistFpln(&p);
  Predict();
  const int32_t tc = Find(p, kIdentTc), td = Find(p, kIdentTd), eq540 = Find(p, "EQ540"),
                decel = Find(p, kIdentDecel);
  ASSERT_EQ(tc, 1) << pxtest::DumpPlan(p);
  ASSERT_EQ(td, 2) << pxtest::DumpPlan(p);
  ASSERT_EQ(eq540, 3) << pxtest::DumpPlan(p);
  ASSERT_EQ(decel, 4) << pxtest::DumpPlan(p);
  EXPECT_NEAR(p.L[tc]->dLong, 539.37, 0.01);
  EXPECT_EQ(p.L[td]->dLong, p.L[tc]->dLong);
  EXPECT_EQ(p.L[tc]->dPredAlt, 4980.0);
  EXPECT_EQ(p.L[td]->dPredAlt, 4980.0);
  EXPECT_EQ(p.L[eq540]->dPredAlt, 4780.0);
  EXPECT_EQ(p.L[decel]->dPredAlt, 3180.0);
  EXPECT_TRUE(AllFinite(p));
}

// The same leg at 16000 ft, 5 NM before EQ540, climbing at 6000 ft/min at
// 400 kt TAS: the climb profile takes EQ540 at 16000 + 5 x 900 = 20500 ft,
// above the path (19106.4 ft there), but at the aircraft's own gradient
// (318.0 ft/NM) the climb meets the path only
// (19106.4 - 16000 + 5 x 318.44) / (318.0 + 318.44) = 7.38 NM on, past EQ540:
// no peak is placed on the leg flown, and no (T/C) lies past the waypoint
// that follows it.
TEST_F(DesTest, APeakPastTheLegFlownIsNotPlacedOnIt) {
  Start();
  FPLN& p = P();
  ASSERT_TRUE(pxtest::BuildEq600(p));
  SModelAv& a = FakeModelAv::Rec();
  a.dAltitude = a.dPressAlt = 16000.0;
  a.dLatitude = 0.0;
  a.dLongitude = 535.0;
  a.dVertSpd = 6000.0;
  a.dTas = 400.0;
  CutSixtyNmBeforeEq540(15000.0, 4, 5.0);
  Predict();
  const int32_t eq540 = Find(p, "EQ540");
  ASSERT_GT(eq540, 0) << pxtest::DumpPlan(p);
  EXPECT_GT(p.L[eq540]->dPredAlt, 19106.0) << pxtest::DumpPlan(p);  // the measured climb: above the path
  for (int32_t i = 1; i < eq540; ++i)
    EXPECT_NE(std::strcmp(p.L[i]->szIdent, kIdentTc), 0) << "a (T/C) before EQ540\n" << pxtest::DumpPlan(p);
  const int32_t tc = Find(p, kIdentTc);
  if (tc > 0) {
    EXPECT_GT(tc, eq540) << pxtest::DumpPlan(p);
    EXPECT_GE(p.L[tc]->dLong, 540.0) << pxtest::DumpPlan(p);
  }
  EXPECT_TRUE(AllFinite(p));
}

// A descent constraint on the waypoint 50 NM before (DECEL), which lies at
// 3184 ft on the path from the destination: EQ540 at 19106 ft on it.
TEST_F(DesTest, DescentConstraintsShapeThePath) {
  struct Case {
    const char* szName;
    int32_t lType, lAlt, lTypeRte;
    double dAlt;       // EQ540's predicted altitude
    double dAngle;     // the path angle from EQ540 to (DECEL), 99: not checked
    int32_t lSummary;  // lDesAltCstr
  };
  const Case kCases[] = {
      // atan(16816 / (50 x 6076.12))
      {"at or above 20000: steepened", 4, 20000, 0, 20000.0, -3.17, 4},
      // 3184 + tan(5 degrees) x 50 x 6076.12 = 29764
      {"at or above 30000: at most 5 degrees", 4, 30000, 0, 29760.0, -5.0, 4},
      {"at or above below the path", 4, 15000, 0, 19110.0, 99, 4},
      {"at or below 15000: shallower", 5, 15000, 0, 15000.0, 99, 5},
      // the path gives 19106.2 ft there: steepened only above 250 ft over the constraint
      {"at or below 18856: 250.2 ft under the path", 5, 18856, 0, 18860.0, 99, 5},
      {"at or below 18857: 249.2 ft under the path", 5, 18857, 0, 19110.0, 99, 5},
      {"at 19000 on the approach: within 5 ft", 6, 19000, 5, 19000.0, 99, 6},
      {"at 19000 in the final part: within 5 ft", 6, 19000, 6, 19000.0, 99, 6},
      {"at 19000 en route: within 250 ft", 6, 19000, 0, 19110.0, 99, 6},
  };
  Start();
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.szName);
    ASSERT_TRUE(pxtest::BuildEq600(P()));
    EleFpln* w = P().L[Find(P(), "EQ540")];
    w->lTypeCAlt = k.lType;
    w->lAltCstr1 = k.lAlt;
    w->lTypeRte = k.lTypeRte;
    Predict();
    EXPECT_EQ(P().L[Find(P(), "EQ540")]->dPredAlt, k.dAlt) << pxtest::DumpPlan(P());
    if (k.dAngle != 99) EXPECT_NEAR(P().L[Find(P(), kIdentDecel)]->dPathAngle, k.dAngle, 0.005);
    EXPECT_EQ(P().lDesAltCstr, k.lSummary);
    EXPECT_EQ(P().dDesAltCstr, k.lAlt);
    EXPECT_EQ(P().lDesCstrMissed, 0);
  }
}

TEST_F(DesTest, InDescentAConstraintAboveTheAircraftIsMissed) {
  Start();
  FakeSteerer::Rec().lPhase = 6;
  FakeModelAv::Rec().dAltitude = 20000.0;
  for (auto [lAlt, lMissed] : {std::pair{20251, 1}, std::pair{20250, 0}}) {
    SCOPED_TRACE(lAlt);
    ASSERT_TRUE(pxtest::BuildEq600(P()));
    EleFpln* w = P().L[Find(P(), "EQ540")];
    w->lTypeCAlt = 4;
    w->lAltCstr1 = lAlt;
    Predict();
    EXPECT_EQ(P().lDesCstrMissed, lMissed);
    EXPECT_EQ(P().lDesAltCstr, lMissed ? 0 : 4);
  }
}

// R 2.0 NM, a 90-degree turn: allowance tan(45) x 2.0 + 0.434 = 2.434 NM,
// the arc flown R x pi / 2 = 1.571 NM.
TEST(DesLegDist, TurnAllowance) {
  struct Case {
    double dLeg, dTurn;
    bool bFlyOver;
    double dOut;
  };
  const Case kCases[] = {
      {10.0, 90.0, false, 10.0 - 0.863},  {10.0, 90.0, true, 10.0 - 2.434},
      {0.5, 90.0, false, 0.5},            {0.5, 90.0, true, 0.5},  // shorter than the turn
      {10.0, 0.0, false, 10.0},           {10.0, 180.0, false, 10.0 - 10.0 + 3.1416},  // capped at 10
  };
  for (const Case& k : kCases)
    EXPECT_NEAR(planner::DesLegDist(k.dLeg, k.dTurn, 2.0, k.bFlyOver), k.dOut, 0.001)
        << k.dLeg << " NM, " << k.dTurn << " degrees, fly-over " << k.bFlyOver;
}

// A 90-degree turn at EQ540: the leg from EQ480 is flown 0.863 NM shorter.
TEST_F(DesTest, TurnsShortenTheDescentPath) {
  Start();
  FPLN& p = P();
  p.lCrzFl = 390;
  p.L[Find(p, "EQ480")]->dLegCrs = 0.0;  // 90 degrees from EQ540's leg
  Predict();
  EXPECT_EQ(p.L[Find(p, "EQ540")]->dPredAlt, 19110.0);
  EXPECT_NEAR(p.L[Find(p, "EQ480")]->dPredAlt, 19106.2 + (60.0 - 0.863) * 318.44, 10.0) << pxtest::DumpPlan(p);
}

// "At 20000" at EQ480 with a turn at EQ540, between it and (DECEL) at
// 3184 ft 50 NM on. The path is laid at the angle that loses 20000 ft over the legs
// as the steepened path flies them: 50 NM, then 60 NM less the turn's
// allowance (fly-over 2.434 NM, else 2.434 - 1.571 = 0.863 NM; none for a
// turn of 2 degrees or less). EQ480 gets its 20000 ft exactly and EQ540
// 3184 + 50 x 16816 / S.
TEST_F(DesTest, AtConstraintBeforeATurnIsMetOverTheTurnedPath) {
  struct Case {
    const char* szName;
    double dTurn;
    int32_t lFlyOver;
    double dEq540;  // 3184 + 50 x 16816 / S, S the legs' NM, to 10 ft
  };
  const Case kCases[] = {
      {"90 degrees, flown over", 90.0, 1, 11000.0},  // S = 107.566
      {"90 degrees, flown by", 90.0, 0, 10890.0},    // S = 109.137
      {"1 degree: no allowance", 1.0, 1, 10830.0},   // S = 110
      {"2 degrees: no allowance", 2.0, 1, 10830.0},  // S = 110
      // tan(1.25 degrees) x 2 + 0.434 = 0.478 NM: S = 109.522
      {"2.5 degrees, flown over", 2.5, 1, 10860.0},
  };
  Start();
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.szName);
    ASSERT_TRUE(pxtest::BuildEq600(P()));
    FPLN& p = P();
    ComputeDistFpln(&p);
    p.lCrzFl = 390;
    EleFpln* w = p.L[Find(p, "EQ480")];
    w->dLegCrs = 90.0 - k.dTurn;
    w->lTypeCAlt = 6;
    w->lAltCstr1 = 20000;
    p.L[Find(p, "EQ540")]->lFlyOver = k.lFlyOver;
    Predict();
    EXPECT_EQ(p.L[Find(p, "EQ480")]->dPredAlt, 20000.0) << pxtest::DumpPlan(p);
    EXPECT_EQ(p.L[Find(p, "EQ480")]->lAltCstrMet, 1);
    EXPECT_EQ(p.L[Find(p, "EQ540")]->dPredAlt, k.dEq540);
    EXPECT_EQ(p.lDesAltCstr, 6);
    EXPECT_EQ(p.lDesCstrMissed, 0);
  }
}

TEST_F(DesTest, DecelerationPointNeedsRoomBeforeTheDestination) {
  struct Case {
    double dDistDest;
    bool bBehind;  // farther in: half a NM behind the aircraft
  };
  // 10 NM from the destination: kept until the aircraft is 1 NM past it;
  // farther in, in the descent phase, behind the aircraft (30 NM along its
  // first leg), where the approach phase begins as at a point passed
  const Case kCases[] = {{5.0, true}, {8.9, true}, {9.0, false}, {10.5, false}, {12.0, false}};
  Start();
  FakeSteerer::Rec().lPhase = PHASE_DESCENT;
  FakeSteerer::Rec().dDistToGo = 30.0;
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.dDistDest);
    ASSERT_TRUE(pxtest::BuildEq600(P()));
    P().dDistDest = k.dDistDest;
    InsDecelWpt(&P());
    const int32_t decel = Find(P(), kIdentDecel);
    ASSERT_NE(decel, -1);
    EXPECT_EQ(P().L[decel]->lTypeRte, 6);
    if (k.bBehind) {
      ASSERT_EQ(decel, 1) << pxtest::DumpPlan(P());
      EXPECT_NEAR(P().L[1]->dLong, 29.5, 1e-6);
      EXPECT_NEAR(P().L[0]->dLegDist, 29.5, 1e-6);
      continue;
    }
    EXPECT_NEAR(ToDest(P(), decel), 10.0, 1e-6);
    EXPECT_EQ(P().L[decel]->lLegWord, PROF_DESCENT_LOW);
    EXPECT_NEAR(P().L[decel - 1]->dLegDist, 50.0, 1e-6);
  }
}

TEST_F(DesTest, DecelerationDistanceFromTheApproachAndDescentSpeeds) {
  Start();
  pxtest::Compute() = pxtest::ComputeBed{};  // COMPUTE's own deceleration distance
  FPLN& p = P();
  p.dDesSpd = 250.0;
  p.dVapp = 140.0;
  rec().Fields.df[PF_PerfDesSpd].lEntered = 1;
  rec().Fields.df[PF_PerfApproachVapp].lEntered = 1;
  InsDecelWpt(&p);
  const int32_t decel = Find(p, kIdentDecel);
  ASSERT_GT(decel, 0);
  EXPECT_NEAR(ToDest(p, decel), 18.92, 0.005);  // (250^2 - 140^2) / 3600 + 7.0
  EXPECT_EQ(p.L[decel]->lTypeRte, 6);
  EXPECT_NEAR(p.L[decel - 1]->dLegDist + p.L[decel]->dLegDist, 60.0, 1e-9);
}

TEST_F(DesTest, DecelerationPointNeverBeforeTheFirstElement) {
  Start();
  FPLN& p = P();
  while (p.L[1]->lType == pt::kWaypoint) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 1), 0);
  p.L[1]->dLong = 5.0;  // the destination 5 NM from the origin
  p.L[0]->dLegDist = 5.0;
  p.dDistDest = 20.0;   // an old distance: room enough, but no leg long enough
  const int32_t n = p.lNbL;
  InsDecelWpt(&p);
  EXPECT_EQ(p.lNbL, n);
  EXPECT_EQ(Find(p, kIdentDecel), -1);
}

TEST_F(DesTest, DescentLimitPoint) {
  Start();
  FPLN& p = P();
  Predict();
  p.dDesSpdLim = 250.0;
  const int32_t lim = InsDesPseudoWpt(&p, kIdentLim, 10000.0);
  ASSERT_GT(lim, 0) << pxtest::DumpPlan(p);
  // placed where the path is 1200 ft above the limit: on the leg from EQ540
  // (19110 ft) to (DECEL) (3180 ft, 10 NM out), 50 x 8020 / 15930 NM before (DECEL)
  EXPECT_NEAR(ToDest(p, lim), 10.0 + 25.17, 0.01);
  EXPECT_EQ(p.L[lim]->dPredAlt, 10000.0);
  EXPECT_EQ(p.L[lim]->lLegWord, PROF_DESCENT_LOW);
  EXPECT_EQ(p.L[lim]->dSpdCstr, 250.0);
  EXPECT_EQ(p.L[lim]->lSpdCstrMet, 1);
}

// A low cruise (FL120) with the descent speed limit at 10000 ft: after the
// whole chain "(LIM)" lies after "(T/D)" on the one descent path, which
// only descends from there to the destination, and it keeps the kind its
// insertion gave it.
TEST_F(DesTest, DescentLimitOnALowCruiseLiesOnTheMonotoneDescent) {
  Start();
  FPLN& p = P();
  p.lCrzFl = 120;
  p.lDesSpdLimOn = 1;
  p.dDesSpdLim = 250.0;
  p.lDesSpdLimAlt = 10000;
  Predict();
  SCOPED_TRACE(pxtest::DumpPlan(p));
  const int32_t td = Find(p, kIdentTd), lim = Find(p, kIdentLim);
  ASSERT_GT(td, 0);
  ASSERT_GT(lim, td);
  EXPECT_EQ(p.L[lim]->dPredAlt, 10000.0);
  EXPECT_EQ(p.L[lim]->lLegWord, PROF_DESCENT_LOW);
  for (int32_t i = td + 1; i < p.lNbL && p.L[i - 1]->lType != pt::kDest; ++i)
    EXPECT_LE(p.L[i]->dPredAlt, p.L[i - 1]->dPredAlt) << p.L[i]->szIdent;
}

// The aircraft 30 NM before EQ540 in cruise, its FROM at 35000 ft: the top
// of descent, 61.65 NM before EQ540, lies behind it.
TEST_F(DesTest, DecelerateIsPostedOncePerPassageOfTheTopOfDescent) {
  Start(true);
  CruiseThirtyNmBeforeEq540();
  FPLN& p = P();
  SSteerer& s = FakeSteerer::Rec();
  EXPECT_EQ(C().posted, (std::vector<int32_t>{MCDU_MSG_DECELERATE}));
  EXPECT_EQ(C().postedColour, (std::vector<int32_t>{8}));
  EXPECT_EQ(Posted::Second(), (std::vector<int32_t>{MCDU_MSG_DECELERATE}));
  EXPECT_EQ(Posted::SpdMsg(), (std::vector<int32_t>{15}));
  EXPECT_EQ(p.L[0]->lLegWord, PROF_DESCENT);
  EXPECT_EQ(Find(p, kIdentTd), -1);
  Predict();  // not again on the next run
  EXPECT_EQ(C().posted.size(), 1u);
  s.dDistToGo = 62.0;  // the top of descent ahead again
  Predict();
  EXPECT_NE(Find(p, kIdentTd), -1);
  s.dDistToGo = 30.0;
  Predict();
  EXPECT_EQ(C().posted, (std::vector<int32_t>{MCDU_MSG_DECELERATE, MCDU_MSG_DECELERATE}));
  EXPECT_EQ(Posted::SpdMsg().size(), 2u);
}

// DECELERATE posted before a save is not posted again by a fresh PLANNER
// restored from it (the MCDU and STEERER keep it); the next passage is.
TEST_F(DesTest, DecelerateIsNotPostedAgainAfterARestore) {
  Start(true);
  CruiseThirtyNmBeforeEq540();
  SSteerer& s = FakeSteerer::Rec();
  ASSERT_EQ(C().posted, (std::vector<int32_t>{MCDU_MSG_DECELERATE}));
  pxtest::TempDir dir;
  ASSERT_EQ(host_->Save(dir.Path(), "MEMO"), 0);
  planner::Ctx().pred.lDecelPosted = 0;  // a fresh module's
  ASSERT_EQ(host_->Restore(dir.Path(), "MEMO"), 0);
  Predict();
  EXPECT_EQ(C().posted.size(), 1u) << pxtest::DumpPlan(P());
  EXPECT_EQ(Posted::SpdMsg().size(), 1u);
  s.dDistToGo = 62.0;  // the top of descent ahead again, then passed
  Predict();
  s.dDistToGo = 30.0;
  Predict();
  EXPECT_EQ(C().posted.size(), 2u) << pxtest::DumpPlan(P());
}

TEST_F(DesTest, SelectedGuidancePastTheTopOfDescentPostsNothing) {
  Start();
  FPLN& p = P();
  while (Find(p, "EQ480") > 0) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 1), 0);
  p.L[0]->dLong = 480.0;
  p.L[0]->dLegDist = 60.0;
  p.L[0]->dPredAlt = 35000.0;
  SSteerer& s = FakeSteerer::Rec();
  s.lPhase = 5;
  s.lLatManaged = 2;
  s.lSpdMode = 1;
  s.dDistToGo = 30.0;
  Predict();
  EXPECT_TRUE(C().posted.empty());
  EXPECT_EQ(p.L[0]->lLegWord, PROF_DESCENT);
}

TEST_F(DesTest, EngineOutCeilingOnThePrimaryOnly) {
  Start();
  ASSERT_TRUE(pxtest::BuildEq600(S()));
  P().lCrzFl = S().lCrzFl = 390;
  rec().Fields.Pages.lEngOut = 1;
  rec().Fields.Pages.lRecMaxFl = 370;
  rec().Fields.Pages.lSecFromActive = 0;  // a whole flight of its own
  Predict();
  EXPECT_EQ(P().L[Find(P(), "EQ300")]->dPredAlt, 37000.0);
  EXPECT_EQ(P().L[Find(P(), kIdentTd)]->dPredAlt, 37000.0);
  planner::Ctx().pred.lPredStep = 3;
  MajPreds();
  EXPECT_EQ(S().L[Find(S(), "EQ300")]->dPredAlt, 39000.0) << pxtest::DumpPlan(S(), "SEC");
}

// In cruise above the level it must fly: a cruise descent of 18000 / TAS
// ft/NM (45 at 400 kt) from the aircraft, never below the level; without
// an air speed, level at the cruise altitude.
TEST_F(DesTest, CruiseMarkingAboveTheCruiseLevel) {
  Start();
  FakeSteerer::Rec().lPhase = 5;
  SModelAv& a = FakeModelAv::Rec();
  a.dPressAlt = 39000.0;
  for (auto [dTas, dFirst] : {std::pair{400.0, 36300.0}, std::pair{0.0, 35000.0}}) {
    SCOPED_TRACE(dTas);
    ASSERT_TRUE(pxtest::BuildEq600(P()));
    for (int32_t i = 0; i < P().lNbL; ++i) P().L[i]->lLegWord = PROF_CLIMB;
    a.dTas = dTas;
    MarkCrzLegs(&P(), 0, 5);
    EXPECT_EQ(P().L[1]->dPredAlt, dFirst);  // 39000 - 60 NM x 45
    EXPECT_EQ(P().L[2]->dPredAlt, 35000.0);
    for (int32_t i = 1; i < 5; ++i) EXPECT_EQ(P().L[i]->lLegWord, PROF_CRUISE);
    EXPECT_EQ(P().L[5]->lLegWord, PROF_CLIMB);
    EXPECT_EQ(P().L[5]->dPredAlt, 0.0);
  }
}

TEST_F(DesTest, PeakWithoutAUsableSlopeIsNotPlaced) {
  Start();
  FPLN& p = P();
  p.L[1]->dPredAlt = 19080.0;
  p.L[2]->dPredAlt = 15922.0;
  const int32_t n = p.lNbL;
  const double a = std::sin(3.0 * 3.14159265358979323846 / 180.0) * 6076.12;  // the climb, ft/NM
  EXPECT_EQ(InsPeakTcTd(&p, 1, a), 0);  // a - x = 0
  FakeModelAv::Rec().GetClbGradient = [](double, double) { return 0.0; };
  EXPECT_EQ(InsPeakTcTd(&p, 1, -318.44), 0);
  FakeModelAv::Rec().GetClbGradient = [](double, double) { return std::nan(""); };
  EXPECT_EQ(InsPeakTcTd(&p, 1, -318.44), 0);
  EXPECT_EQ(p.lNbL, n);
  // a peak above the cruise level is not placed either
  FakeModelAv::Rec().GetClbGradient = [](double, double) { return 3.0; };
  p.lCrzFl = 200;
  EXPECT_EQ(InsPeakTcTd(&p, 1, -318.44), 0);
  EXPECT_EQ(p.lNbL, n);
  EXPECT_TRUE(AllFinite(p));
}

// Steepening over a hold: the hold and its fix keep the altitude after it;
// before an HA hold the altitude lost over one circuit, (R pi + leg) NM of
// it at the path's angle: (2.0 pi + 10) x 318.44 x 2 = 10370 ft.
TEST_F(DesTest, SteepeningOverAHold) {
  Start();
  FPLN& p = P();
  const int32_t w = Find(p, "EQ480");
  ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kHold, w + 1), 0);
  EleFpln* h = p.L[w + 1];
  h->dLegDist = 10.0;
  h->lAltCstr1 = 12000;
  const int32_t x = Find(p, "EQ540");
  p.L[x + 1]->dPredAlt = 0.0;  // the destination, straight ahead
  p.L[x + 1]->dLegCrs = 90.0;
  for (auto [lLegKind, dBefore] : {std::pair{11, 19106.4 + 10370.5}, std::pair{12, 12000.0}}) {
    SCOPED_TRACE(lLegKind);
    h->lLegKind = lLegKind;
    const double dFirst = SteepenDesPath(&p, w - 1, x + 1, -3.0);
    EXPECT_NEAR(p.L[x]->dPredAlt, 60.0 * 318.44, 2.0);  // EQ540
    EXPECT_NEAR(h->dPredAlt, 60.0 * 318.44, 2.0);       // the hold at its fix's altitude
    EXPECT_NEAR(p.L[w]->dPredAlt, dBefore, 2.0);        // EQ480, the fix before the hold
    EXPECT_NEAR(dFirst, dBefore + 60.0 * 318.44, 2.0);  // EQ420: one leg on, not written
  }
}

TEST_F(DesTest, NoDestinationNoDescent) {
  Start();
  ResetFpln(1);
  EXPECT_EQ(ComputeDesProfile(&P(), 0), 0);
  EXPECT_EQ(InsDesPseudoWpt(&P(), kIdentTd, 35000.0), 0);
  const int32_t n = P().lNbL;
  InsDecelWpt(&P());
  EXPECT_EQ(P().lNbL, n);
}

// A destination after a discontinuity that follows an element outside the
// approach parts: no path to descend on, the discontinuity at CRZ.
TEST_F(DesTest, DestinationAfterADiscontinuityHasNoDescentPath) {
  Start();
  FPLN& p = P();
  const int32_t dest = Find(p, "XEQB");
  ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kDisco, dest), 0);
  EXPECT_EQ(ComputeDesProfile(&p, 2), 1);
  EXPECT_EQ(p.L[dest]->dPredAlt, 35000.0);
  EXPECT_EQ(p.L[dest]->lLegWord, PROF_CRUISE);
  EXPECT_EQ(p.L[dest - 1]->dPredAlt, 0.0);  // EQ540 untouched
}

}  // namespace
