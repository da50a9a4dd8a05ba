// The FUEL PRED fields through the scenario rig: the gross weight against
// MODELAV's fuel on board, the reserves shared with INIT B and the 3R weight.
#include <algorithm>

#include "scenario_fixture.h"

namespace {

using mcdudrv::Value;
using pxtest::ScenarioRig;

// Puts entries and clears into the FUEL PRED fields from side 0 and checks the result code
// together with what changed in the primary plan, the page values and the data fields. Setup
// starts from default host options with the predictions marked valid, so a test can tell an entry
// that drops them from one that leaves them alone. The tests run operations in sequence on one
// shared record, so many expected values depend on the steps before them.
class FuelPredTest : public ScenarioTest {
 protected:
  void SetUp() override {
    ScenarioTest::SetUp();
    planner::Ctx().host = planner::HostOptions{};  // tonnes, aircraft 1002, load level 1
    primary().lPredValid = 1;
    // Comes after the base setup, so the removed messages a test finds were caused by its own
    // operations.
    ScenarioRig::ClearLogs();
  }
  int32_t Op(PlannerField f, int32_t op, double d) {
    rig_->Side(0);
    rig_->Drv().SetSide(0);
    const Value v = Value::Dbl(d);
    return rig_->Drv().Op(rig_->Drv().Planner(), f, op, &v);
  }
  int32_t Clr(PlannerField f) {
    rig_->Side(0);
    rig_->Drv().SetSide(0);
    return rig_->Drv().Op(rig_->Drv().Planner(), f, FIELD_OP_CLEAR, nullptr);
  }
  // FINAL TIME is a time (format 13), which the driver does not lay out.
  int32_t FinalTime(int32_t op, double d) {
    // The handler is called directly, so only the rig's side needs selecting; the driver's own
    // side plays no part.
    rig_->Side(0);
    return OnFuelPredFinalTime(op, &d);
  }
  DataField& df(PlannerField f) { return rec().Fields.df[f]; }
  PlanPageValues& pv() { return rec().Fields.Pages.Plan[0]; }
  static bool Removed(int32_t s, int32_t n) {
    const auto& v = ScenarioRig::Mcdu(s).removed;
    return std::find(v.begin(), v.end(), n) != v.end();
  }
};

// The entry is split by the fuel on board: 350 - 100 gives a ZFW of 250 t. With 100 t of block
// fuel and no taxi fuel the take-off weight comes back to 350 t.
TEST_F(FuelPredTest, GrossWeightGivesTheZfwBelowTheFuelOnBoard) {
  rig_->ModelAv().dFob = 100.0;
  FPLN& p = primary();
  p.dTaxi = 0.0;
  p.dBlock = 100.0;
  ASSERT_EQ(Op(PF_FuelPredGw, 0, 350.0), 0);
  EXPECT_EQ(p.dZfw, 250.0);
  EXPECT_EQ(pv().dZfwShown, 250.0);
  EXPECT_EQ(rec().Fields.Pages.dFuelPredGw, 350.0);
  EXPECT_EQ(df(PF_FuelPredGw).lState, FIELD_VALUE_LARGE);
  EXPECT_EQ(df(PF_InitBZfw).lState, FIELD_VALUE);
  EXPECT_EQ(df(PF_InitBBlock).lState, FIELD_VALUE);
  EXPECT_EQ(df(PF_InitBTow).lState, FIELD_VALUE);
  EXPECT_EQ(pv().lFuelPlanState, 3);
  EXPECT_EQ(p.lBlockSet, 1);
  EXPECT_EQ(p.dTow, 350.0);
  EXPECT_EQ(p.lPredValid, 0);
  // The entry is made on side 0, but the message must go from both MCDUs.
  for (int32_t s : {0, 1}) EXPECT_TRUE(Removed(s, MCDU_MSG_INITIALIZE_WEIGHTS)) << s;
}

TEST_F(FuelPredTest, GrossWeightWhoseZfwInitBWouldRefuseChangesNothing) {
  rig_->ModelAv().dFob = 100.0;
  FPLN& p = primary();
  p.dZfw = 180.0;
  struct Case {
    double d;
    int32_t lResult;
  } cases[] = {{120.0, 3}, {100.0, 3}, {134.9, 3}, {34.9, 3}, {350.1, 3}};
  // With 100 t on board, 120.0, 100.0 and 134.9 leave ZFWs of 20, 0 and 34.9 t, and 34.9 leaves a
  // negative one. 350.1 lies just above the 350.0 accepted in the test before.
  for (const Case& c : cases) EXPECT_EQ(Op(PF_FuelPredGw, 0, c.d), c.lResult) << c.d;
  EXPECT_EQ(p.dZfw, 180.0);
  EXPECT_EQ(p.lPredValid, 1);
  EXPECT_NE(pv().lFuelPlanState, 3);
  EXPECT_TRUE(ScenarioRig::Mcdu(0).removed.empty());
  EXPECT_EQ(Clr(PF_FuelPredGw), 4);
  EXPECT_EQ(Op(PF_FuelPredGw, 0, 135.0), 0);  // a ZFW of exactly 35 t
  EXPECT_EQ(p.dZfw, 35.0);
}

TEST_F(FuelPredTest, GrossWeightInPounds) {
  planner::Ctx().host.lUnitLb = 1;
  rig_->ModelAv().dFob = 50.0;  // 110.229 thousand lb
  ASSERT_EQ(Op(PF_FuelPredGw, 0, 441.0), 0);
  // The plan keeps tonnes while the page keeps thousands of pounds: 441.0 x 0.4536 - 50 is 150.04
  // t, shown as 330.77.
  EXPECT_NEAR(primary().dZfw, 441.0 * 0.4536 - 50.0, 1e-9);
  EXPECT_NEAR(pv().dZfwShown, 441.0 - 110.22927689594356, 1e-9);
  EXPECT_EQ(Op(PF_FuelPredGw, 0, 187.3), 3);  // ZFW 77.07 thousand lb
  // 771.7 x 0.4536 is 350.04 t, just over the 350 t accepted in tonnes.
  EXPECT_EQ(Op(PF_FuelPredGw, 0, 771.7), 3);
}

TEST_F(FuelPredTest, CentreOfGravityHasAValueOfItsOwn) {
  // Set to something other than the entry below, so that an entry leaking into the plan's ZFW CG
  // would show.
  primary().dZfwCg = 25.0;
  EXPECT_EQ(Op(PF_FuelPredCg, 0, 7.9), 3);
  EXPECT_EQ(Op(PF_FuelPredCg, 0, 50.1), 3);
  EXPECT_EQ(Op(PF_FuelPredCg, 0, 31.5), 1);
  EXPECT_EQ(rec().Fields.Pages.dFuelPredCg, 31.5);
  EXPECT_EQ(primary().dZfwCg, 25.0);
  EXPECT_EQ(df(PF_FuelPredCg).lState, FIELD_VALUE);
  EXPECT_EQ(Clr(PF_FuelPredCg), 4);
}

// The lower bound is the ZFW plus 5 t but at least 40 t: a ZFW of 36 gives 41, and one of 30 gives
// 40 rather than 35. For aircraft 1002 the upper bound rises with the load level: 450 t is refused
// at level 3 and accepted at level 4.
TEST_F(FuelPredTest, Weight3RBoundsFollowTheZfwAndTheLoadLevel) {
  planner::HostOptions& h = planner::Ctx().host;
  FPLN& p = primary();
  struct Case {
    int32_t lAircraft, lLoad;
    double dZfw, d;
    int32_t lResult;
  } cases[] = {
      {1002, 3, 36.0, 41.0, 0},  {1002, 3, 36.0, 40.9, 3},  {1002, 3, 30.0, 40.0, 0},
      {1002, 3, 30.0, 39.9, 3},  {1002, 3, 30.0, 350.0, 0}, {1002, 3, 30.0, 450.0, 3},
      {1002, 4, 30.0, 450.0, 0}, {1002, 4, 30.0, 450.1, 3}, {1003, 1, 30.0, 40.0, 0},
      {1002, 2, 30.0, 100.0, 4},
  };
  for (const Case& c : cases) {
    h.lAircraftType = c.lAircraft;
    h.lFmgsLoad = c.lLoad;
    p.dZfw = c.dZfw;
    // Reset for each case, so a refused entry must leave -1 and cannot pass on a weight stored by
    // an earlier case.
    p.dFuelPredWeight = -1.0;
    EXPECT_EQ(Op(PF_FuelPred3R, 0, c.d), c.lResult) << c.lAircraft << " " << c.lLoad << " " << c.d;
    EXPECT_EQ(p.dFuelPredWeight, c.lResult == 0 ? c.d : -1.0) << c.d;
  }
  // aircraft 1002 at load level 2: not even a clear
  df(PF_FuelPred3R).lState = FIELD_VALUE;
  // The last case left level 2 in place and the state above makes the field look filled, so the
  // refusal comes from the load level and not from an empty field.
  EXPECT_EQ(Clr(PF_FuelPred3R), 4);
  h.lFmgsLoad = 3;
  EXPECT_EQ(Clr(PF_FuelPred3R), 0);
  EXPECT_EQ(df(PF_FuelPred3R).lState, FIELD_BRACKETS);
  EXPECT_EQ(p.dFuelPredWeight, -1.0);
  EXPECT_EQ(pv().dFuelPred3RShown, -1.0);
  EXPECT_EQ(Clr(PF_FuelPred3R), 4);
  // in pounds the bounds in pounds, the weight in tonnes
  h.lUnitLb = 1;
  p.dZfw = 36.0;
  EXPECT_EQ(Op(PF_FuelPred3R, 0, 90.3), 3);  // 41 t is 90.388 thousand lb
  // 90.4 x 0.4536 is 41.005 t, just over the 41 t bound, while 90.3 gives 40.96 t.
  EXPECT_EQ(Op(PF_FuelPred3R, 0, 90.4), 0);
  EXPECT_NEAR(p.dFuelPredWeight, 90.4 * 0.4536, 1e-12);
}

// The amount and the percentage exclude each other: entering one takes the entered mark off the
// other, on FUEL PRED and INIT B alike.
TEST_F(FuelPredTest, RouteReserveSetsInitBAndAsksNoPredictions) {
  FPLN& p = primary();
  EXPECT_EQ(Clr(PF_FuelPredRteRsv), 4);  // nothing entered
  EXPECT_EQ(Op(PF_FuelPredRteRsv, 0, 10.1), 3);
  EXPECT_EQ(Op(PF_FuelPredRteRsv, 0, 2.5), 1);
  EXPECT_EQ(p.dRteRsv, 2.5);
  EXPECT_EQ(pv().dRteRsvShown, 2.5);
  EXPECT_EQ(df(PF_FuelPredRteRsv).lEntered, 1);
  EXPECT_EQ(df(PF_FuelPredRteRsvPct).lEntered, 0);
  EXPECT_EQ(df(PF_FuelPredRteRsvPct).lState, FIELD_DASHES);
  EXPECT_EQ(df(PF_InitBRteRsv).lEntered, 1);
  // INIT B still shows a value for the partner that FUEL PRED dashes out.
  EXPECT_EQ(df(PF_InitBRteRsvPct).lState, FIELD_VALUE);
  EXPECT_EQ(p.lPredValid, 1);
  EXPECT_EQ(Op(PF_FuelPredRteRsvPct, 0, 15.1), 3);
  EXPECT_EQ(Op(PF_FuelPredRteRsvPct, 0, 7.5), 2);
  EXPECT_EQ(p.dRteRsvPct, 7.5);
  EXPECT_EQ(df(PF_InitBRteRsv).lEntered, 0);
  EXPECT_EQ(df(PF_InitBRteRsvPct).lEntered, 1);
  EXPECT_EQ(df(PF_FuelPredRteRsv).lState, FIELD_DASHES);
  EXPECT_EQ(Clr(PF_FuelPredRteRsvPct), 4);
  // The clear works only from the amount field, even though the percentage was the one entered. It
  // puts 5.0 back in place of 7.5 and leaves neither field marked as entered.
  EXPECT_EQ(Clr(PF_FuelPredRteRsv), 1);
  EXPECT_EQ(p.dRteRsvPct, 5.0);
  EXPECT_EQ(df(PF_FuelPredRteRsvPct).lState, FIELD_VALUE_LARGE);
  EXPECT_EQ(df(PF_FuelPredRteRsvPct).lEntered, 0);
  EXPECT_EQ(df(PF_InitBRteRsvPct).lState, FIELD_VALUE_LARGE);
  EXPECT_EQ(df(PF_InitBRteRsv).lEntered, 0);
  EXPECT_EQ(p.lPredValid, 1);
}

TEST_F(FuelPredTest, FinalReserveByAircraftAndItsClear) {
  planner::HostOptions& h = planner::Ctx().host;
  FPLN& p = primary();
  h.lAircraftType = 1003;
  EXPECT_EQ(FinalTime(0, 90.5), 3);
  EXPECT_EQ(FinalTime(0, 30.0), 2);
  // Aircraft 1003 burns 0.088 t/min, so 30 min make 2.64 t; the entry of 2.64 t below runs the
  // same rate backwards.
  EXPECT_NEAR(p.dFinal, 2.64, 1e-12);
  EXPECT_EQ(df(PF_FuelPredFinal).lState, FIELD_DASHES);
  EXPECT_EQ(Op(PF_FuelPredFinal, 0, 2.64), 1);
  EXPECT_NEAR(p.dFinalTime, 30.0, 1e-9);
  EXPECT_EQ(df(PF_FuelPredFinalTime).lEntered, 0);
  h.lAircraftType = 1002;
  EXPECT_EQ(Op(PF_FuelPredFinal, 0, 10.1), 3);
  EXPECT_EQ(Clr(PF_FuelPredFinal), 1);
  EXPECT_EQ(p.dFinalTime, 30.0);
  // The clear recomputes the fuel at the rate of aircraft 1002: 30 min x 0.075 t/min is 2.25 t, no
  // longer the 2.64 t entered for 1003.
  EXPECT_NEAR(p.dFinal, 2.25, 1e-12);
  EXPECT_EQ(df(PF_FuelPredFinalTime).lEntered, 0);  // INIT B's clear shows it entered
  EXPECT_EQ(df(PF_FuelPredFinalTime).lState, FIELD_VALUE_LARGE);
  EXPECT_EQ(df(PF_FuelPredFinal).lEntered, 0);
  EXPECT_EQ(Clr(PF_FuelPredFinal), 4);
  EXPECT_EQ(FinalTime(1, 0.0), 4);
  EXPECT_EQ(p.lPredValid, 1);
}

}  // namespace
