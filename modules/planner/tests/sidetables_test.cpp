// The side tables of the primary plan: the closest airports, the equi-time
// point and the FIX INFO crossings, on EQ-600 in the test host beside fakes,
// with COMPUTE's own sphere (one minute of arc is one NM), TAS equal to CAS
// and 400 kt per unit Mach (FlyAt300Kt). Expected values are worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "module_fixture.h"
#include "planner/crossings.h"
#include "planner/handlers.h"
#include "planner/plan_build.h"
#include "planner/predictions.h"

namespace pt = planner_traits;
using pxtest::FakeDatabase;
using pxtest::FakeFcu;
using pxtest::FakeModelAv;
using pxtest::FakeSteerer;

namespace {

struct Db {
  static std::vector<int32_t>& Calls() {  // the MajPreds-call number of each search
    static std::vector<int32_t> v;
    return v;
  }
  static int32_t& Now() {
    static int32_t n = 0;
    return n;
  }
  static int32_t& Answer() {
    static int32_t r = 0;
    return r;
  }
  // Two airports 150 NM east and west of the aircraft at 0/0.
  static int32_t Search(double, double, ClosestAptTable* t) {
    Calls().push_back(Now());
    std::strcpy(t->szIdent[0], "XEAS");
    t->dLat[0] = 0.0;
    t->dLong[0] = 150.0;
    std::strcpy(t->szIdent[1], "XWES");
    t->dLat[1] = 0.0;
    t->dLong[1] = -150.0;
    t->lNbLines = 2;
    return Answer();
  }
};

struct Flow {
  static std::vector<int32_t>& Args() {
    static std::vector<int32_t> v;
    return v;
  }
  static double Rate(int32_t level, int32_t phase, int32_t weight, int32_t machX100) {
    Args() = {level, phase, weight, machX100};
    return 75.0;
  }
};

class SideTest : public ModuleTest {
 protected:
  void Start() {
    Register(-1, true);
    ASSERT_EQ(host_->Start(), 0);
    ASSERT_EQ(host_->Bind(), 0);
    ASSERT_TRUE(pxtest::BuildEq600(P()));
    pxtest::FlyAt300Kt(rec());
    Db::Calls().clear();
    Db::Now() = 0;
    Db::Answer() = 0;
    FakeDatabase::Rec().GetClosestApts = Db::Search;
    FakeModelAv::Rec().GetFuelRate = Flow::Rate;
    hr().lSecOfDay = 600 * 60;
    FakeSteerer::Rec().lTrueRef = 1;
  }
  void Refresh(int32_t n) {
    for (int32_t k = 0; k < n; ++k) {
      ++Db::Now();
      RefreshClosestApts();
    }
  }
  static FPLN& P() { return planner::Record().PrimaryFPLN; }
  static PlannerPageValues& Pg() { return planner::Record().Fields.Pages; }
  static ClosestAptTable& Closest() { return Pg().Closest; }
  static EleFpln* E(const char* szIdent) {
    for (int32_t i = 0; i < P().lNbL; ++i)
      if (std::strcmp(P().L[i]->szIdent, szIdent) == 0) return P().L[i];
    return nullptr;
  }
};

// --- closest airports -----------------------------------------------------

TEST_F(SideTest, ClosestAirportsAreSearchedOnceEverySixteenCalls) {
  Start();
  Pg().lIrsAligned = 1;
  Refresh(33);
  EXPECT_EQ(Db::Calls(), (std::vector<int32_t>{1, 17, 33}));
  EXPECT_EQ(Closest().lValid, 1);
}

TEST_F(SideTest, AFrozenListIsNeverSearchedAndSearchedAtOnceWhenFreed) {
  Start();
  Pg().lIrsAligned = 1;
  Refresh(1);
  Closest().lFrozen = 1;
  Refresh(40);
  EXPECT_EQ(Db::Calls(), (std::vector<int32_t>{1}));
  Closest().lFrozen = 0;
  Refresh(1);
  EXPECT_EQ(Db::Calls(), (std::vector<int32_t>{1, 42}));
}

TEST_F(SideTest, ClosestAirportsWaitForTheIrsAndFollowTheSearchsAnswer) {
  Start();
  Pg().lIrsAligned = 0;
  Closest().lValid = 1;
  Refresh(20);
  EXPECT_TRUE(Db::Calls().empty());
  EXPECT_EQ(Closest().lValid, 0);
  Pg().lIrsAligned = 1;
  Db::Answer() = 1020;
  Refresh(1);
  EXPECT_EQ(Db::Calls(), (std::vector<int32_t>{21}));
  EXPECT_EQ(Closest().lValid, 0);
}

class ClosestPredTest : public SideTest {
 protected:
  // In cruise at FL350 over 0/0 at 23:50, 20 t on board, 140.6 t, the list
  // of the two airports searched.
  void StartCruise() {
    Start();
    FakeSteerer::Rec().lPhase = PHASE_CRUISE;
    FakeSteerer::Rec().lSpdMode = 2;
    SModelAv& a = FakeModelAv::Rec();
    a.dLatitude = a.dLongitude = 0.0;
    a.dPressAlt = 35000.0;
    a.dFob = 20.0;
    a.dGrossWeight = 140.6;
    hr().lSecOfDay = 1430 * 60;
    Pg().lIrsAligned = 1;
    Refresh(1);
    ASSERT_EQ(Closest().lValid, 1);
  }
};

TEST_F(ClosestPredTest, InCruiseEachAirportGetsBearingDistanceTimeAndFuel) {
  StartCruise();
  // the second airport has a 50 kt tail wind entered
  rec().Fields.df[PF_ClosestAptWind2].lState = FIELD_VALUE;
  Closest().dWind[1] = 50.0;
  ComputeClosestAptPreds();
  const ClosestAptTable& t = Closest();
  EXPECT_NEAR(t.dBrg[0], 90.0, 1e-9);
  EXPECT_NEAR(t.dDist[0], 150.0, 1e-9);
  EXPECT_NEAR(t.dBrg[1], 270.0, 1e-9);
  EXPECT_NEAR(t.dDist[1], 150.0, 1e-9);
  // 300 kt (Mach 0.75 above the crossover): 30 min, past midnight
  EXPECT_NEAR(t.dTime[0], 20.0, 1e-9);
  EXPECT_NEAR(t.dFuel[0], 20.0 - 75.0 * 30.0 * 0.001, 1e-9);
  // 150 NM at 300 + 50 kt: 25.714 min
  EXPECT_NEAR(t.dTime[1], 1430.0 + 150.0 / 350.0 * 60.0 - 1440.0, 1e-9);
  EXPECT_NEAR(t.dFuel[1], 20.0 - 75.0 * (150.0 / 350.0 * 60.0) * 0.001, 1e-9);
  EXPECT_EQ(Flow::Args(), (std::vector<int32_t>{350, 5, 140, 75}));
}

TEST_F(ClosestPredTest, OutsideCruiseOnlyBearingAndDistanceFollowTheAircraft) {
  StartCruise();
  FakeSteerer::Rec().lPhase = PHASE_DESCENT;
  Closest().dTime[0] = 777.0;
  FakeModelAv::Rec().dLongitude = 30.0;
  ComputeClosestAptPreds();
  EXPECT_NEAR(Closest().dDist[0], 120.0, 1e-9);
  EXPECT_NEAR(Closest().dDist[1], 180.0, 1e-9);
  EXPECT_EQ(Closest().dTime[0], 777.0);
}

TEST_F(ClosestPredTest, AnInvalidListKeepsItsLastValues) {
  StartCruise();
  ComputeClosestAptPreds();
  Closest().lValid = 0;
  FakeModelAv::Rec().dLongitude = 30.0;
  ComputeClosestAptPreds();
  EXPECT_NEAR(Closest().dDist[0], 150.0, 1e-9);
}

TEST_F(ClosestPredTest, SelectedSpeedWithoutKnotsPerMachLeavesTheFuelAlone) {
  StartCruise();
  planner::Ctx().host.lFmgsLoad = 2;
  FakeSteerer::Rec().lSpdMode = 1;  // selected
  FakeFcu::Rec().lSpdManaged = 0;
  FakeFcu::Rec().dSelSpd = 250.0;
  pxtest::Compute().SetConstant(pxtest::CS_KtPerMach, 0.0);
  Closest().dFuel[0] = 12.5;
  ComputeClosestAptPreds();
  EXPECT_NEAR(Closest().dTime[0], 1430.0 + 36.0 - 1440.0, 1e-9);  // 150 NM at 250 kt
  EXPECT_EQ(Closest().dFuel[0], 12.5);
}

// --- the equi-time point --------------------------------------------------

class EtpTest : public SideTest {
 protected:
  // Preflight, calm, the airports at 0/-30 and 0/570: equal times at 0/270.
  void StartEtp(double dLong1 = -30.0, double dLong2 = 570.0) {
    Start();
    planner::Ctx().host.lFmgsLoad = 2;
    FakeSteerer::Rec().lPhase = PHASE_PREFLIGHT;
    FakeSteerer::Rec().dDistToGo = 60.0;
    EtpValues& v = Pg().Etp;
    std::strcpy(v.szIdent[0], "XONE");
    std::strcpy(v.szIdent[1], "XTWO");
    v.dAptLat[0] = v.dAptLat[1] = 0.0;
    v.dAptLong[0] = dLong1;
    v.dAptLong[1] = dLong2;
    rec().Fields.df[PF_EquiTimeIdent1].lState = FIELD_VALUE;
    rec().Fields.df[PF_EquiTimeIdent2].lState = FIELD_VALUE;
    for (int32_t i = 0; i < P().lNbL; ++i) P().L[i]->dPredTime = 600.0 + 12.0 * i;  // 300 kt
  }
};

TEST_F(EtpTest, CalmWindPointIsHalfwayBetweenTheAirports) {
  StartEtp();
  ComputeEtp();
  const EtpValues& v = Pg().Etp;
  ASSERT_EQ(v.lEtpValid, 1);
  EXPECT_NEAR(v.dLat, 0.0, 1e-6);
  EXPECT_NEAR(v.dLong, 270.0, 1.0);
  // from the aircraft: 60 to EQ060, 180 to EQ240, 30 on
  EXPECT_NEAR(v.dDist, 270.0, 1.0);
  EXPECT_NEAR(v.dTime, 648.0 + 6.0, 0.2);  // EQ240 at 648, then 30 NM at 300 kt
  for (int32_t m = 0; m < 2; ++m) {
    SCOPED_TRACE(m);
    EXPECT_NEAR(v.AptBrg[m].dDeg, m == 0 ? 270.0 : 90.0, 1e-6);
    EXPECT_EQ(v.AptBrg[m].lMagnetic, 0);
    EXPECT_NEAR(v.dAptDistFromEtp[m], 300.0, 1.0);
    EXPECT_NEAR(v.dAptTimeFromEtp[m], 60.0, 0.2);
    EXPECT_NEAR(v.dAptDist[m], 570.0, 2.0);
    EXPECT_NEAR(v.dAptTime[m], 714.0, 0.4);
  }
  EXPECT_STREQ(v.szIdent[2], "EQ300");
  EXPECT_NEAR(v.dNextWptDist, -30.0, 1.0);
}

TEST_F(EtpTest, InFlightThePointAndTheAirportsHaveTimesOfTheDay) {
  StartEtp(-30.0, 90.0);  // equal times at 0/30, on the active leg
  FakeSteerer::Rec().lPhase = PHASE_CRUISE;
  FakeSteerer::Rec().lSpdMode = 2;
  FakeModelAv::Rec().dLongitude = 15.0;
  hr().lSecOfDay = 1435 * 60;
  ComputeEtp();
  const EtpValues& v = Pg().Etp;
  ASSERT_EQ(v.lEtpValid, 1);
  EXPECT_NEAR(v.dTime, 1438.0, 0.2);  // 15 NM at 300 kt from 23:55
  // 60 NM on to each airport: 12 minutes after the point, past midnight;
  // the clock is counted once
  EXPECT_NEAR(v.dAptTime[0], 10.0, 0.2);
  EXPECT_NEAR(v.dAptTime[1], 10.0, 0.2);
  EXPECT_NEAR(v.dAptDist[1], 75.0, 1.0);
}

TEST_F(EtpTest, TheDriversStepOneFindsThePointOnThePredictedPlan) {
  StartEtp();
  ForceNouvellesPreds(0);
  MajPreds();  // step 0: the primary chain
  ASSERT_EQ(P().lPredValid, 1);
  Pg().Etp.lEtpValid = 0;
  MajPreds();  // step 1
  ASSERT_EQ(Pg().Etp.lEtpValid, 1);
  EXPECT_NEAR(Pg().Etp.dLong, 270.0, 1.0);
  EXPECT_NEAR(Pg().Etp.dTime, planner::FoldMinutes(E("EQ240")->dPredTime + 6.0), 0.2);
}

TEST_F(EtpTest, AMagneticBearingTakesTheVariationOff) {
  StartEtp();
  FakeSteerer::Rec().lTrueRef = 0;
  FakeSteerer::Rec().dMagVar = 10.0;
  ComputeEtp();
  ASSERT_EQ(Pg().Etp.lEtpValid, 1);
  EXPECT_NEAR(Pg().Etp.AptBrg[1].dDeg, 80.0, 1e-6);
  EXPECT_EQ(Pg().Etp.AptBrg[1].lMagnetic, 1);
}

TEST_F(EtpTest, AnEnteredWindMovesThePointTowardsTheUpwindAirport) {
  StartEtp();
  // 100 kt from the east for both: airport 2 (east) is against the wind
  rec().Fields.df[PF_EquiTimeWindDir1].lState = FIELD_VALUE;
  rec().Fields.df[PF_EquiTimeWindDir2].lState = FIELD_VALUE;
  Pg().Etp.lWindDir[0] = Pg().Etp.lWindDir[1] = 90;
  Pg().Etp.lWindSpd[0] = Pg().Etp.lWindSpd[1] = 100;
  ComputeEtp();
  ASSERT_EQ(Pg().Etp.lEtpValid, 1);
  // x - (-30) at 400 kt = (570 - x) at 200 kt: x = 370
  EXPECT_NEAR(Pg().Etp.dLong, 370.0, 2.0);
}

TEST_F(EtpTest, AirportsBothAheadGiveNoPoint) {
  StartEtp(700.0, 800.0);
  Pg().Etp.lEtpValid = 1;
  ComputeEtp();
  EXPECT_EQ(Pg().Etp.lEtpValid, 0);
}

TEST_F(EtpTest, APointBehindTheAircraftIsDropped) {
  StartEtp(-30.0, 90.0);  // equal times at 0/30, on the active leg
  FakeModelAv::Rec().dLongitude = 15.0;
  ComputeEtp();
  ASSERT_EQ(Pg().Etp.lEtpValid, 1);
  EXPECT_NEAR(Pg().Etp.dDist, 15.0, 1.0);
  EXPECT_NEAR(Pg().Etp.dTime, 3.0, 0.2);  // preflight: minutes of flight
  FakeSteerer::Rec().dDistToGo = 20.0;    // the aircraft at 0/40
  ComputeEtp();
  EXPECT_EQ(Pg().Etp.lEtpValid, 0);
}

TEST_F(EtpTest, NoAirportSetOrNoSpeedGivesNoPoint) {
  StartEtp();
  rec().Fields.df[PF_EquiTimeIdent2].lState = FIELD_BRACKETS;
  ComputeEtp();
  EXPECT_EQ(Pg().Etp.lEtpValid, 0);
  rec().Fields.df[PF_EquiTimeIdent2].lState = FIELD_VALUE;
  pxtest::Compute().SetConstant(pxtest::CS_KtPerMach, 0.0);
  ComputeEtp();
  EXPECT_EQ(Pg().Etp.lEtpValid, 0);
}

// --- FIX INFO -------------------------------------------------------------

class FixInfoTest : public SideTest {
 protected:
  // The aircraft at 0/30 on the active leg XEQA - EQ060, the plan predicted
  // (450 kt ground speed, EQ300 at 700 and FL350, EQ360 at FL330).
  void StartFix() {
    Start();
    FakeSteerer::Rec().lPhase = PHASE_CRUISE;
    FakeModelAv::Rec().dLatitude = 0.0;
    FakeModelAv::Rec().dLongitude = 30.0;
    FakeSteerer::Rec().dXtk = 0.0;
    for (int32_t i = 0; i < P().lNbL; ++i) P().L[i]->dPredGs = 450.0;
    E("EQ300")->dPredTime = 700.0;
    E("EQ300")->dPredAlt = 35000.0;
    E("EQ360")->dPredAlt = 33000.0;
    P().lPredValid = 1;
    for (FixInfoRef& f : Pg().FixInfo)
      for (BddBearing& r : f.Radial) r = BddBearing{-1.0, 0};
  }
  static FixInfoRef& Fix(int32_t k, double dLat, double dLong) {
    FixInfoRef& f = Pg().FixInfo[k];
    std::strcpy(f.szFix, k == 0 ? "XFXA" : "XFXB");
    f.dLat = dLat;
    f.dLong = dLong;
    return f;
  }
};

TEST_F(FixInfoTest, ARadialCrossingALaterLegGetsDistanceTimeAndAltitude) {
  StartFix();
  Fix(0, 60.0, 330.0).Radial[0] = BddBearing{180.0, 0};
  ComputeFixInfoXings();
  const FixInfoXing& x = Pg().FixInfo[0].Xing[0];
  EXPECT_EQ(x.lFound, 1);
  EXPECT_EQ(x.lValid, 1);
  EXPECT_NEAR(x.dLat, 0.0, 1e-6);
  EXPECT_NEAR(x.dLong, 330.0, 1e-6);
  EXPECT_EQ(x.lLeg, 5);  // the leg from EQ300
  // 30 to EQ060, four legs of 60 to EQ300, 30 on
  EXPECT_NEAR(x.dDist, 300.0, 1e-6);
  EXPECT_NEAR(x.dTime, 704.0, 1e-6);  // 30 NM at 450 kt after 700
  EXPECT_NEAR(x.lAlt, 34000, 1);     // halfway down from FL350 to FL330, truncated
  // the unused radials and the abeam line hold nothing
  EXPECT_EQ(Pg().FixInfo[0].Xing[1].lValid, 0);
  EXPECT_EQ(Pg().FixInfo[0].Xing[3].lValid, 0);
  EXPECT_EQ(Pg().FixInfo[1].Xing[0].lValid, 0);
}

TEST_F(FixInfoTest, AMagneticRadialTakesTheVariation) {
  StartFix();
  FakeSteerer::Rec().dMagVar = 10.0;
  // 170 magnetic is 180 true
  Fix(1, 60.0, 330.0).Radial[2] = BddBearing{170.0, 1};
  ComputeFixInfoXings();
  EXPECT_NEAR(Pg().FixInfo[1].Xing[2].dLong, 330.0, 1e-6);
}

TEST_F(FixInfoTest, ARadialParallelToThePlanIsShown400NmOut) {
  StartFix();
  Fix(0, 30.0, 100.0).Radial[1] = BddBearing{90.0, 0};
  ComputeFixInfoXings();
  const FixInfoXing& x = Pg().FixInfo[0].Xing[1];
  EXPECT_EQ(x.lFound, 0);
  EXPECT_EQ(x.lValid, 1);
  EXPECT_EQ(x.lLeg, -1);
  // the great circle east from 0.5 degrees N: sin(lat) = sin(0.5) cos(400')
  EXPECT_NEAR(x.dLat, 29.7971, 1e-3);
  EXPECT_NEAR(x.dLong, 500.0151, 1e-3);
  EXPECT_EQ(x.dDist, -1.0);
  EXPECT_EQ(x.dTime, -1.0);
}

TEST_F(FixInfoTest, TheAbeamPointCarriesItsRadialFromTheFix) {
  StartFix();
  FixInfoRef& f = Fix(0, 60.0, 330.0);
  f.lAbeam = 1;
  ComputeFixInfoXings();
  const FixInfoXing& x = f.Xing[3];
  EXPECT_EQ(x.lFound, 1);
  EXPECT_NEAR(x.dLong, 330.0, 1e-6);
  EXPECT_EQ(x.lLeg, 5);
  EXPECT_NEAR(f.AbeamRadial.dDeg, 180.0, 1e-6);
  EXPECT_EQ(f.AbeamRadial.lMagnetic, 0);
  // magnetic: the variation at the point comes off
  FakeSteerer::Rec().lTrueRef = 0;
  pxtest::FakeCompute::Rec().CalcMagVar = [](double, double) { return -4.0; };
  ComputeFixInfoXings();
  EXPECT_NEAR(f.AbeamRadial.dDeg, 184.0, 1e-6);
  EXPECT_EQ(f.AbeamRadial.lMagnetic, 1);
  // an abeam point off the plan is the fix itself
  f.dLong = 900.0;
  ComputeFixInfoXings();
  EXPECT_EQ(f.Xing[3].lFound, 0);
  EXPECT_EQ(f.Xing[3].lValid, 1);
  EXPECT_NEAR(f.Xing[3].dLat, 60.0, 1e-9);
  EXPECT_NEAR(f.Xing[3].dLong, 900.0, 1e-9);
}

TEST_F(FixInfoTest, OnTheGroundTheActiveLegsCrossingIsTimedInFlightMinutes) {
  StartFix();
  FakeSteerer::Rec().lPhase = PHASE_PREFLIGHT;
  FakeModelAv::Rec().dLongitude = 0.0;
  P().L[0]->dPredGs = 300.0;
  Fix(0, 60.0, 45.0).Radial[0] = BddBearing{180.0, 0};
  ComputeFixInfoXings();
  const FixInfoXing& x = Pg().FixInfo[0].Xing[0];
  EXPECT_EQ(x.lLeg, 0);
  EXPECT_NEAR(x.dDist, 45.0, 1e-6);
  EXPECT_NEAR(x.dTime, 9.0, 1e-6);  // 45 NM at 300 kt
  // once the clock is the take-off time, a time of the day
  Pg().lClockIsTakeOff = 1;
  ComputeFixInfoXings();
  EXPECT_NEAR(Pg().FixInfo[0].Xing[0].dTime, 609.0, 1e-6);
}

TEST_F(FixInfoTest, AStoppedGroundSpeedGivesNoTime) {
  StartFix();
  for (int32_t i = 0; i < P().lNbL; ++i) P().L[i]->dPredGs = 0.0;
  FixInfoRef& f = Fix(0, 60.0, 330.0);
  f.Radial[0] = BddBearing{180.0, 0};
  f.Radial[1] = BddBearing{180.0, 0};
  f.dLong = 45.0;  // on the active leg
  ComputeFixInfoXings();
  EXPECT_EQ(f.Xing[0].lLeg, 0);
  EXPECT_EQ(f.Xing[0].dTime, -1.0);
  EXPECT_NEAR(f.Xing[0].dDist, 15.0, 1e-6);
}

TEST_F(FixInfoTest, OffTheLegTheReferenceIsTheAircraftsFootOnIt) {
  StartFix();
  // 10 NM north of the active leg, abeam 0/30: the crossing on the leg at
  // 0/20 is 10 NM behind the foot, so it is sought on the later legs
  FakeModelAv::Rec().dLatitude = 10.0;
  FakeSteerer::Rec().dXtk = -10.0;
  Fix(0, 60.0, 20.0).Radial[0] = BddBearing{180.0, 0};
  ComputeFixInfoXings();
  EXPECT_EQ(Pg().FixInfo[0].Xing[0].lLeg, -1);
  FakeSteerer::Rec().dXtk = -0.05;  // on the leg: from the aircraft itself
  Fix(0, 60.0, 40.0).Radial[0] = BddBearing{180.0, 0};
  ComputeFixInfoXings();
  EXPECT_EQ(Pg().FixInfo[0].Xing[0].lLeg, 0);
}

}  // namespace
