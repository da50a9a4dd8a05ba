// The whole prediction chain on EQ-600 disturbed at random (holds,
// discontinuities, constraints of every type, courses, route parts, limits,
// winds and wind tables, markers, phases, aircraft states): it never crashes, never reads
// outside a list (the sanitizers watch) and never writes inf or NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "module_fixture.h"
#include "planner/handlers.h"
#include "planner/plan_build.h"
#include "planner/predictions.h"

namespace pt = planner_traits;

namespace {

class DisturbedTest : public ModuleTest {};

// Each of the 1000 iterations rebuilds EQ-600, disturbs it, predicts three times and checks the
// numbers left in the plan. The seeds are constants, so the iteration printed by a failing check
// leads to the same plan on the next run of the same program.
TEST_F(DisturbedTest, DisturbedPlansStayFinite) {
  Register(-1, true);
  ASSERT_EQ(host_->Start(), 0);
  ASSERT_EQ(host_->Bind(), 0);
  std::mt19937 rng(7);
  auto U = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  auto I = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  // the wind tables and levels draw from their own stream
  std::mt19937 wrng(11);
  auto WI = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(wrng); };
  auto WindLine = [&](int lTop) {
    // The braces fix the order of the four draws from left to right. About one line in six takes
    // -1 or 0 as its third value, far more often than the range -100 to lTop would give them.
    return WindLevel{WI(-1, 359), WI(-1, 200), WI(0, 5) == 0 ? WI(-1, 0) : WI(-100, lTop), WI(-1, 2)};
  };
  int32_t lValid = 0;
  for (int it = 0; it < 1000; ++it) {
    FPLN& p = planner::Record().PrimaryFPLN;
    ASSERT_TRUE(pxtest::BuildEq600(p));
    pxtest::FlyAt300Kt(planner::Record());
    if (I(0, 3) == 0) pxtest::Compute().SetConstant(pxtest::CS_DecelDist, U(-5, 700));
    if (I(0, 3) == 0) pxtest::Compute().SetConstant(pxtest::CS_TurnRadius, U(0, 20));
    int n = I(0, 6);
    for (int k = 0; k < n; ++k) {
      // With ten elements this gives 1 to 7: the first element stays first and the last three stay
      // last, since an insertion at 7 goes before them.
      int at = I(1, p.lNbL - 3);
      int t = I(0, 3) == 0 ? pt::kHold : (I(0, 1) ? pt::kDisco : pt::kWaypoint);
      if (InsEleFpln(&p.lNbL, p.L, t, at) == 0) {
        EleFpln* e = p.L[at];
        e->dLong = U(0, 600);
        e->dLegDist = U(0, 100);
        e->dLegCrs = U(0, 360);
        e->lLegKind = I(0, 17);
        e->lAltCstr1 = I(0, 40000);
      }
    }
    // Inserted holds and discontinuities are disturbed too; the first element and the last two are
    // not. The two altitudes are drawn independently, so either may be the higher.
    for (int i = 1; i < p.lNbL - 2; ++i) {
      if (I(0, 3) == 0) {
        p.L[i]->lTypeCAlt = I(0, 7);
        p.L[i]->lAltCstr1 = I(0, 40000);
        p.L[i]->lAltCstr2 = I(0, 40000);
      }
      if (I(0, 5) == 0) p.L[i]->dLegCrs = U(0, 360);
      if (I(0, 5) == 0) p.L[i]->lTypeRte = I(0, 7);
      if (I(0, 5) == 0) p.L[i]->dSpdCstr = U(-10, 400);
      if (I(0, 8) == 0) p.L[i]->lFlyOver = 1;
      if (I(0, 8) == 0) {
        p.L[i]->lTimeCstrKind = I(0, 3);
        p.L[i]->dTimeCstr = U(-5, 1500);
      }
    }
    // Cruise level and speed limit altitudes are not matched: level 10 is 1000 ft, while either
    // limit may stand at 40000.
    p.lCrzFl = I(10, 420);
    p.lClbSpdLimOn = I(0, 1);
    p.lClbSpdLimAlt = I(0, 40000);
    p.dClbSpdLim = U(0, 300);
    p.lDesSpdLimOn = I(0, 1);
    p.lDesSpdLimAlt = I(0, 40000);
    p.dDesSpdLim = U(0, 300);
    p.lTripWindMode = I(0, 1);
    p.dTripWind = U(-500, 500);
    p.dTakeOffTime = I(0, 1) ? U(0, 1440) : -1;
    for (double& t : p.dTimeMarker) t = I(0, 1) ? U(0, 1440) : -1;
    p.MachSeg.lMachSegOn = I(0, 1);
    p.MachSeg.dCstMach = U(0, 1);
    p.MachSeg.lMachSegEndId = p.L[I(0, p.lNbL - 1)]->lId;
    planner::Record().Fields.Pages.lEngOut = I(0, 1);
    planner::Record().Fields.Pages.lRecMaxFl = I(0, 420);
    pxtest::FakeSteerer::Rec().lPhase = I(1, 8);
    pxtest::FakeSteerer::Rec().dDistToGo = U(0, 200);
    pxtest::FakeSteerer::Rec().lSpdMode = I(0, 2);
    pxtest::FakeSteerer::Rec().lLatManaged = I(0, 2);
    pxtest::FakeModelAv::Rec().dPressAlt = U(0, 45000);
    pxtest::FakeModelAv::Rec().dAltitude = U(0, 45000);
    pxtest::FakeModelAv::Rec().dTas = U(0, 500);
    pxtest::FakeModelAv::Rec().dVertSpd = U(-3000, 3000);
    pxtest::FakeModelAv::Rec().dGroundSpeed = U(0, 500);
    pxtest::FakeModelAv::Rec().dGrossWeight = U(0, 300);
    hr().lSecOfDay = I(0, 86399);
    for (WindLevel& w : p.ClbWind) w = WI(0, 2) ? WindLine(45000) : WindLevel{-1, -1, -1, 0};
    for (WindLevel& w : p.DesWind) w = WI(0, 2) ? WindLine(45000) : WindLevel{-1, -1, -1, 0};
    for (int i = 0; i < p.lNbL; ++i)
      if (p.L[i]->lType != pt::kHold && p.L[i]->lType < pt::kDisco && WI(0, 2) == 0)
        for (WindLevel& w : p.L[i]->Wind) w = WindLine(45000);
    p.lDestElev = WI(0, 2) == 0 ? WI(-1, 0) : WI(-100, 9000);
    p.lLastCrzWindSpd = WI(-1, 200);
    p.lLastCrzWindDir = WI(-1, 359);
    p.dDistDest = U(0, 700);
    // The plan is not rebuilt between passes, so the second and third start from what the one
    // before wrote.
    for (int k = 0; k < 3; ++k) {
      ForceNouvellesPreds(0);
      MajPreds();
    }
    // Read before FuelPlanning and SetEngOut, each run in about one iteration in eleven, so the
    // sum reflects the prediction passes alone.
    lValid += p.lPredValid;
    if (I(0, 10) == 0) FuelPlanning(&p);
    if (I(0, 10) == 0) SetEngOut(I(0, 1));
    for (int i = 0; i < p.lNbL; ++i) {
      const EleFpln* e = p.L[i];
      for (double d : {e->dLat, e->dLong, e->dPredAlt, e->dLegDist, e->dPredSpd, e->dPredGs, e->dPredTime, e->dEfob,
                       e->dPathAngle})
        ASSERT_TRUE(std::isfinite(d)) << it << " " << i << "\n" << pxtest::DumpPlan(p);
      // Wind tables and lLastCrzWindSpd may go in with a speed of -1, yet the speed left on an
      // element must be zero or more. A direction of -1 stays acceptable.
      EXPECT_GE(e->lWindSpd, 0) << it << " " << i;
      EXPECT_LE(e->lWindSpd, 500) << it << " " << i;
      EXPECT_GE(e->lWindDir, -1) << it << " " << i;
      EXPECT_LE(e->lWindDir, 360) << it << " " << i;
    }
    for (double d :
         {p.dTripFuel, p.dExtraFuel, p.dExtraTime, p.dDestUtc, p.dAltnUtc, p.dRteRsvPct, p.dLw, p.dDriftDownDist})
      ASSERT_TRUE(std::isfinite(d)) << it;
  }
  EXPECT_GT(lValid, 100);  // many runs predicted whole, not only refused
}

}  // namespace
