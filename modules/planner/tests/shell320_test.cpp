// The A320 PLANNER in the A320 in-process test host with the A320 bed and
// fakes: start, binding, the layout test against the other edition's
// record, the host words the shell copies, and the first cycles.
#include <cfloat>
#include <cstddef>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "planner/core.h"
#include "planner/fake_modules.h"
#include "planner/module.h"
#include "planner/planner_bed.h"
#include "planner/revisions.h"

namespace pxtest {
void A330PlannerBounds(size_t* pFirst, size_t* pLast);  // a330_planner_bounds.cpp
}

namespace {

using pxtest::FakeCompute;
using pxtest::FakeMcdu;

class Shell320Test : public ::testing::Test {
 protected:
  void SetUp() override {
    bed_ = std::make_unique<pxtest::PlannerBed>();
    host_ = &bed_->Host();
  }
  void TearDown() override { bed_.reset(); }
  SPlanner& rec() { return planner::Record(); }
  HostRecord& hr() { return host_->Record(); }
  template <typename T>
  T& Value(PlannerField f) {
    return *static_cast<T*>(rec().Fields.df[f].pValue);
  }

  std::unique_ptr<pxtest::PlannerBed> bed_;
  pxtest::TestHost* host_ = nullptr;
};

TEST_F(Shell320Test, StartsAndBindsEveryNeighbour) {
  hr().Database.dFinalTime = 30.0;
  bed_->Register();
  ASSERT_EQ(bed_->StartAndBind(), 0) << host_->Events();
  EXPECT_EQ(hr().Planner.pRecord, &rec());
  EXPECT_EQ(rec().Header.pFirst, &rec().cFirst);
  EXPECT_EQ(rec().Header.pLast, &rec().cLast);
  const planner::Context& c = planner::Ctx();
  EXPECT_EQ(c.pMcdu[0], &FakeMcdu::Rec());
  EXPECT_EQ(c.pMcdu[1], nullptr);
  EXPECT_EQ(c.pFcu, &pxtest::FakeFcu::Rec());
  EXPECT_EQ(c.pManettes, &pxtest::FakeManettes::Rec());
  EXPECT_EQ(c.pNd, &pxtest::FakeNd::Rec());
  EXPECT_EQ(c.pModelAv, &pxtest::FakeModelAv::Rec());
  EXPECT_EQ(c.pDatabase, &pxtest::FakeDatabase::Rec());
  EXPECT_EQ(c.pSteerer, &pxtest::FakeSteerer::Rec());
  EXPECT_EQ(c.pRadioNav, &pxtest::FakeRadioNav::Rec());
  EXPECT_EQ(c.pCompute, &FakeCompute::Rec());
  // the A320 COMPUTE record: its level tables filled by the fake
  EXPECT_NE(FakeCompute::Rec().LookupLevelTabA, nullptr);
  EXPECT_NE(FakeCompute::Rec().LookupLevelTabB, nullptr);

  // the start values other modules read
  EXPECT_EQ(rec().lRevWpt, -1);
  EXPECT_EQ(rec().dVertPredDist, DBL_MAX);
  for (int32_t i = 0; i < PF_COUNT; ++i) EXPECT_EQ(rec().Fields.df[i].lEntered, 0) << i;
  EXPECT_EQ(Value<int32_t>(PF_Prog1R), 390);
  EXPECT_EQ(Value<double>(PF_PredGpsDestEta), -1.0);
  EXPECT_STREQ(&Value<char>(PF_PredictiveGps3L), "");
  EXPECT_EQ(Value<double>(PF_PredGpsWptEta), -1.0);
  EXPECT_EQ(rec().Fields.Pages.PredGps.lWord, 0);
  for (PlannerField f : {PF_PredGpsDeselSat1, PF_PredGpsDeselSat2, PF_PredGpsDeselSat3, PF_PredGpsDeselSat4})
    EXPECT_EQ(Value<int32_t>(f), -1);
  EXPECT_STREQ(&Value<char>(PF_AcStatusIdleFactor), "0.0");
  EXPECT_EQ(Value<double>(PF_InitBTaxi), 0.2);
  EXPECT_EQ(Value<double>(PF_FuelPredFob), 10.0);
  EXPECT_NEAR(rec().PrimaryFPLN.dFinal, 1.23, 1e-12);  // 30 min x 0.041 t
  ASSERT_EQ(rec().PrimaryFPLN.lNbL, 4);
  EXPECT_STREQ(rec().PrimaryFPLN.L[0]->szIdent, "PPOS");

  // bound: the cycles run the A320 store on its start plans
  bed_->Cycles(8, 0.5);
  EXPECT_EQ(rec().PrimaryFPLN.lNbL, 4);
  EXPECT_EQ(Fmgs10Test(fmgs::kModMcdu, &rec().cFirst, &rec().cLast), 0);
}

TEST_F(Shell320Test, PoundsGiveTheirTaxiAndFuelOnBoard) {
  hr().lUnitLb = 1;
  bed_->Register();
  ASSERT_EQ(bed_->StartAndBind(), 0) << host_->Events();
  EXPECT_EQ(Value<double>(PF_InitBTaxi), 0.4);
  EXPECT_EQ(Value<double>(PF_SecInitBTaxi), 0.4);
  EXPECT_EQ(Value<double>(PF_FuelPredFob), 22.0);
}

TEST_F(Shell320Test, ANeighbourBuiltAgainstTheOtherEditionsRecordIsRefused) {
  bed_->Register();
  ASSERT_EQ(bed_->StartAndBind(), 0);
  size_t lFirst = 0, lLast = 0;
  pxtest::A330PlannerBounds(&lFirst, &lLast);
  ASSERT_NE(lLast, offsetof(SPlanner, cLast));  // the two records differ
  char* base = reinterpret_cast<char*>(&rec());
  EXPECT_EQ(Fmgs10Test(fmgs::kModMcdu, base + lFirst, base + lLast), ERR_INCOMPATIBLE);
  EXPECT_EQ(ERR_INCOMPATIBLE, 1010);
  EXPECT_NE(host_->Events().find("This module is not compatible with PLANNER."), std::string::npos)
      << host_->Events();
  // its own record's bounds pass
  EXPECT_EQ(Fmgs10Test(fmgs::kModMcdu, &rec().cFirst, &rec().cLast), 0);
}

TEST_F(Shell320Test, ReadHostCopiesTheHostDefaultsAtStartAndBinding) {
  HostRecord& h = hr();
  h.Database.dTaxiFuel = 0.35;
  h.Database.dRteRsvPct = 4.5;
  h.Database.dFinalTime = 45.0;
  h.lUnitLb = 0;
  h.lAircraftType = 3;
  h.lFmgsLoad = 2;
  bed_->Register();
  ASSERT_EQ(host_->Start(), 0);
  planner::HostOptions& o = planner::Ctx().host;
  EXPECT_EQ(o.dTaxiFuel, 0.35);
  EXPECT_EQ(o.dRteRsvPct, 4.5);
  EXPECT_EQ(o.dFinalTime, 45.0);
  EXPECT_EQ(o.lUnitLb, 0);
  EXPECT_EQ(o.lAircraftType, 3);
  EXPECT_EQ(o.lFmgsLoad, 2);
  // the plan reset took them
  for (const FPLN* p : {&rec().PrimaryFPLN, &rec().SecondaryFPLN, &rec().TmpyFPLN}) {
    EXPECT_EQ(p->dTaxi, 0.35);
    EXPECT_EQ(p->dRteRsvPct, 4.5);
    EXPECT_EQ(p->dFinalTime, 45.0);
    EXPECT_NEAR(p->dFinal, 1.845, 1e-12);
  }
  // the binding reads them again: a host that changed them is followed
  h.Database.dRteRsvPct = 0.0;
  h.Database.dFinalTime = 0.0;
  h.lUnitLb = 1;
  ASSERT_EQ(host_->Bind(), 0);
  EXPECT_EQ(o.dRteRsvPct, 0.0);
  EXPECT_EQ(o.dFinalTime, 0.0);
  EXPECT_EQ(o.lUnitLb, 1);
  // and so does each cycle
  h.Database.dFinalTime = 60.0;
  bed_->Cycles(1, 0.5);
  EXPECT_EQ(o.dFinalTime, 60.0);
}

TEST_F(Shell320Test, MissingNeighbourEndsTheBinding) {
  bed_->Register(fmgs::kModCompute);
  ASSERT_EQ(host_->Start(), 0);
  EXPECT_EQ(host_->Bind(), ERR_INCOMPATIBLE);
  EXPECT_NE(host_->Events().find("Module COMPUTE not found.\n"), std::string::npos) << host_->Events();
  EXPECT_EQ(planner::Ctx().pCompute, nullptr);
}

// The turning point and the intercept point, shared with the other edition.
TEST_F(Shell320Test, TurningPointAndInterceptInTheA320Store) {
  bed_->Register();
  ASSERT_EQ(bed_->StartAndBind(), 0);
  FPLN& p = rec().PrimaryFPLN;
  ASSERT_TRUE(pxtest::BuildEq600(p));
  SModelAv& a = pxtest::FakeModelAv::Rec();
  a.dLatitude = -10.0;   // 10 NM south of the equator
  a.dLongitude = 20.0;
  a.dHeading = 45.0;
  a.dFob = 7.5;
  pxtest::FakeSteerer::Rec().dXtk = 10.0;
  pxtest::FakeSteerer::Rec().dMagVar = -2.0;

  // INTCPT: north-east from 10 NM south meets the leg east along the equator
  // 10 NM further east (hand-worked on the plane; the sphere differs by
  // less than 0.01 minute here)
  p.L[0]->dLegCrs = 90.0;
  const int32_t n = p.lNbL;
  rec().Services.InsIntcptWpt();
  ASSERT_EQ(p.lNbL, n + 1);
  EXPECT_EQ(p.L[1]->lType, planner_traits::kIntercept);
  EXPECT_EQ(planner_traits::kIntercept, 3);
  EXPECT_STREQ(p.L[1]->szIdent, "INTCPT");
  EXPECT_NEAR(p.L[1]->dLat, 0.0, 0.01);
  EXPECT_NEAR(p.L[1]->dLong, 30.0, 0.01);
  EXPECT_EQ(p.L[1]->dLegCrs, 90.0);
  // the A320 intercepts from a heading or track only: a DIR TO radial mode
  // (31 inbound, 32 outbound) is flown as a heading and the same point comes
  for (int32_t lMode : {31, 32}) {
    pxtest::FakeSteerer::Rec().lGuidMode = lMode;
    rec().Services.InsIntcptWpt();
    ASSERT_EQ(p.lNbL, n + 1) << lMode;
    EXPECT_NEAR(p.L[1]->dLong, 30.0, 0.01) << lMode;
  }
  pxtest::FakeSteerer::Rec().lGuidMode = 0;
  // and with no limit on the course difference: heading 300, 150 degrees
  // off the leg, meets it 10 x tan 60 = 17.32 NM west of the aircraft
  // (corrected: this case first pinned the other edition's 120-degree limit)
  a.dHeading = 300.0;
  rec().Services.InsIntcptWpt();
  ASSERT_EQ(p.lNbL, n + 1);
  EXPECT_NEAR(p.L[1]->dLat, 0.0, 0.01);
  EXPECT_NEAR(p.L[1]->dLong, 20.0 - 17.3205, 0.01);
  // 0.9 NM off the leg or less: no intercept
  pxtest::FakeSteerer::Rec().dXtk = -0.9;
  rec().Services.InsIntcptWpt();
  EXPECT_EQ(p.lNbL, n);
  pxtest::FakeSteerer::Rec().dXtk = 10.0;
  // a heading away from the leg (outside the bearings to its two ends): the
  // intercept goes
  rec().Services.InsIntcptWpt();
  ASSERT_EQ(p.lNbL, n + 1);
  a.dHeading = 200.0;
  rec().Services.InsIntcptWpt();
  EXPECT_EQ(p.lNbL, n);
  EXPECT_STREQ(p.L[1]->szIdent, "EQ060");

  // T-P at the aircraft, at the head of the plan
  InsTPFpln(&p);
  ASSERT_EQ(p.lNbL, n + 1);
  EXPECT_EQ(p.L[0]->lType, planner_traits::kWaypoint);
  EXPECT_STREQ(p.L[0]->szIdent, "T-P");
  EXPECT_EQ(p.L[0]->dLat, -10.0);
  EXPECT_EQ(p.L[0]->dLong, 20.0);
  EXPECT_EQ(p.L[0]->dEfob, 7.5);
  EXPECT_EQ(p.L[0]->dMagVar, -2.0);
  EXPECT_STREQ(p.L[1]->szIdent, "XEQA");
}

// With the real A320 COMPUTE and the MODELAV stand-in in process.
TEST_F(Shell320Test, BindsTheA320OutsideModules) {
  bed_->RegisterWithOutside();
  ASSERT_EQ(bed_->StartAndBind(), 0) << host_->Events();
  ASSERT_NE(planner::Ctx().pCompute, nullptr);
  EXPECT_NE(planner::Ctx().pCompute, &FakeCompute::Rec());
  EXPECT_NE(planner::Ctx().pCompute->LookupLevelTabB, nullptr);
  bed_->Cycles(8, 0.5);
  EXPECT_EQ(rec().PrimaryFPLN.lNbL, 4);
}

// The A320 prediction period is 1.5 s: with cycles of 0.5 s the driver runs
// on every fourth cycle (the timer passes 1.5 only at 2.0), and the
// short-term vertical predictions on the cycle after each run.
std::string g_cycleLog;
TEST_F(Shell320Test, PredictionDriverEveryFourthCycleOfHalfASecond) {
  bed_->Register();
  ASSERT_EQ(bed_->StartAndBind(), 0) << host_->Events();
  planner::Context& c = planner::Ctx();
  g_cycleLog.clear();
  c.hooks.MajPreds = [] { g_cycleLog += 'P'; };
  c.hooks.MajVertPreds = [] { g_cycleLog += 'V'; };
  for (int32_t k = 0; k < 12; ++k) {
    bed_->Cycles(1, 0.5);
    g_cycleLog += '.';
  }
  EXPECT_EQ(g_cycleLog, "V...P.V...P.V...P.");  // P on cycles 4, 8 and 12
}

}  // namespace
