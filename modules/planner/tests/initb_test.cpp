// INIT B weights and fuel through the MCDU call driver: units and bounds,
// the block fuel with the cost index and the maximum level, the reserves'
// fuel/time pairs and when predictions are asked.
#include "inita_fixture.h"

namespace {

using mcdudrv::Value;

// Each test types or clears one INIT B field at a time through Enter and Clear, then checks the
// answer code, the value held in the plan, the value shown and the field's state. SetUp fixes the
// unit, aircraft type and load level that the expected numbers depend on, and tests change them in
// the host settings where a case needs it. Prediction requests are seen through lPredValid:
// PredsCurrent sets it to 1, and an entry that needs a new run drops it to 0.
class InitBTest : public InitATest {
 protected:
  // The base set-up runs first, so the three host settings written here are the ones the test body
  // sees.
  void SetUp() override {
    InitATest::SetUp();
    planner::Ctx().host.lUnitLb = 0;
    planner::Ctx().host.lAircraftType = 1002;
    planner::Ctx().host.lFmgsLoad = 1;
    // Kept so TearDown can put it back, since some tests swap in a function that answers a
    // constant 41000 ft.
    maxAlt_ = modelav().GetMaxAlt;
  }
  void TearDown() override {
    modelav().GetMaxAlt = maxAlt_;
    planner::Ctx().host.lUnitLb = 0;
    planner::Ctx().host.lAircraftType = 1002;
    InitATest::TearDown();
  }
  int32_t EnterDbl(PlannerField f, double v) { return Enter(f, Value::Dbl(v)); }
  // a plan whose predictions are current, to see which entries ask new ones
  void PredsCurrent() { primary().lPredValid = 1; }
  // Tells something only after PredsCurrent, because the flag may already be 0 before the entry
  // under test.
  bool PredsAsked() { return primary().lPredValid == 0; }

  double (*maxAlt_)(double) = nullptr;
};

// The limits are compared with the number as typed, not with its tonnes. In pounds 77.1 passes
// although 77.1 x 0.4536 = 34.97256 lies under the 35.0 that bounds a metric entry.
TEST_F(InitBTest, ZfwIsCheckedInThePilotsUnitAndHeldInTonnes) {
  struct Case {
    int32_t lb;
    double entry;
    int32_t result;
    double tonnes;
  } cases[] = {
      {0, 350.0, FIELD_REDRAW, 350.0},   {0, 350.1, FIELD_OUT_OF_RANGE, 0},
      {0, 34.9, FIELD_OUT_OF_RANGE, 0},  {0, 35.0, FIELD_REDRAW, 35.0},
      {1, 77.1, FIELD_REDRAW, 34.97256}, {1, 771.6, FIELD_REDRAW, 349.99776},
      {1, 77.0, FIELD_OUT_OF_RANGE, 0},  {1, 771.7, FIELD_OUT_OF_RANGE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    planner::Ctx().host.lUnitLb = c.lb;
    // Neither 1.5 nor 2.5 can come from a case in the table, so finding them afterwards proves
    // that a refused entry wrote neither the plan nor the page.
    primary().dZfw = 1.5;
    rec().Fields.Pages.Plan[0].dZfwShown = 2.5;
    EXPECT_EQ(EnterDbl(PF_InitBZfw, c.entry), c.result);
    if (c.result == FIELD_REDRAW) {
      EXPECT_NEAR(primary().dZfw, c.tonnes, 1e-9);
      EXPECT_EQ(rec().Fields.Pages.Plan[0].dZfwShown, c.entry);  // shown as entered
      EXPECT_EQ(df(PF_InitBZfw).lState, FIELD_VALUE);
    } else {
      EXPECT_EQ(primary().dZfw, 1.5);
      EXPECT_EQ(rec().Fields.Pages.Plan[0].dZfwShown, 2.5);
    }
  }
  // Refused even though the accepted cases left a value in the field: a ZFW can be overwritten but
  // not cleared.
  EXPECT_EQ(Clear(PF_InitBZfw), FIELD_NOT_ALLOWED);
}

// Without a block there is no take-off weight to compute, so its field keeps the dashes and
// lPredValid stays 1 through all seven entries. The fuel side of a reserve pair answers
// FIELD_REDRAW_NEXT, the percent or time side FIELD_REDRAW_PAGE.
TEST_F(InitBTest, WeightsBeforeABlockAskNoPrediction) {
  PredsCurrent();
  EXPECT_EQ(EnterDbl(PF_InitBTaxi, 0.3), FIELD_REDRAW);
  EXPECT_EQ(EnterDbl(PF_InitBZfw, 180.0), FIELD_REDRAW);
  EXPECT_EQ(EnterDbl(PF_InitBRteRsv, 2.0), FIELD_REDRAW_NEXT);
  EXPECT_EQ(EnterDbl(PF_InitBRteRsvPct, 4.0), FIELD_REDRAW_PAGE);
  EXPECT_EQ(EnterDbl(PF_InitBFinal, 2.0), FIELD_REDRAW_NEXT);
  EXPECT_EQ(EnterDbl(PF_InitBFinalTime, 40.0), FIELD_REDRAW_PAGE);
  EXPECT_EQ(EnterDbl(PF_InitBZfwCg, 30.0), FIELD_REDRAW_NEXT);
  EXPECT_FALSE(PredsAsked());
  EXPECT_EQ(df(PF_InitBTow).lState, FIELD_DASHES_FIXED);
}

TEST_F(InitBTest, ZfwWithABlockGivesTheTakeOffWeightAndNewPredictions) {
  modelav().GetMaxAlt = [](double) { return 41000.0; };
  ASSERT_EQ(EnterDbl(PF_InitBTaxi, 0.5), FIELD_REDRAW);
  ASSERT_EQ(EnterDbl(PF_InitBBlock, 60.0), FIELD_REDRAW_PAGE);
  // The block entry asks for predictions itself, so the flag is set again here to isolate what the
  // ZFW does.
  PredsCurrent();
  // The same entry answers FIELD_REDRAW while no block is in; with one, the take-off weight
  // changes too and the whole page is redrawn.
  EXPECT_EQ(EnterDbl(PF_InitBZfw, 180.0), FIELD_REDRAW_PAGE);
  // 180.0 ZFW + 60.0 block - 0.5 taxi = 239.5.
  EXPECT_DOUBLE_EQ(primary().dTow, 239.5);
  EXPECT_DOUBLE_EQ(rec().Fields.Pages.Plan[0].dTowShown, 239.5);
  EXPECT_EQ(df(PF_InitBTow).lState, FIELD_VALUE);
  EXPECT_TRUE(PredsAsked());
}

TEST_F(InitBTest, BlockWithoutCostIndexUsesZeroAndFuelsTheAircraft) {
  // A fixed high ceiling keeps the cruise level check quiet, as a second message would break the
  // count of one per MCDU below.
  modelav().GetMaxAlt = [](double) { return 41000.0; };
  ASSERT_NE(df(PF_InitACostIndex).lState, FIELD_VALUE);
  // A stored 80 that the field does not show must not count: the field's state decides, and the
  // block entry overwrites the number with 0.
  primary().lCostIndex = 80;
  PredsCurrent();
  EXPECT_EQ(EnterDbl(PF_InitBBlock, 60.0), FIELD_REDRAW_PAGE);
  EXPECT_EQ(primary().lCostIndex, 0);
  EXPECT_EQ(df(PF_InitACostIndex).lState, FIELD_VALUE);
  // The zero is a default, so it shows as a value without being marked as the pilot's entry.
  EXPECT_EQ(df(PF_InitACostIndex).lEntered, 0);
  for (int32_t s = 0; s < 2; ++s) {
    SCOPED_TRACE(s);
    ASSERT_EQ(mcdu(s).posted.size(), 1u);
    EXPECT_EQ(mcdu(s).posted[0].lNumber, MCDU_MSG_OWN_TEXT);
    EXPECT_EQ(mcdu(s).posted[0].text, "USING COST INDEX 000");
  }
  EXPECT_EQ(modelav().dFob, 60.0);
  EXPECT_EQ(primary().dBlock, 60.0);
  EXPECT_EQ(primary().lBlockSet, 1);
  EXPECT_EQ(rec().Fields.Pages.Plan[0].lFuelPlanState, 3);
  EXPECT_EQ(df(PF_InitBBlock).lState, FIELD_VALUE);
  EXPECT_EQ(df(PF_InitBTow).lState, FIELD_VALUE);
  EXPECT_TRUE(PredsAsked());

  // a second block: the cost index now shows, nothing is said
  pxtest::ScenarioRig::ClearLogs();
  EXPECT_EQ(EnterDbl(PF_InitBBlock, 50.0), FIELD_REDRAW_PAGE);
  EXPECT_TRUE(mcdu(0).posted.empty());
  EXPECT_EQ(modelav().dFob, 50.0);

  // a refused block changes nothing, MODELAV's fuel included
  EXPECT_EQ(EnterDbl(PF_InitBBlock, 150.1), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(primary().dBlock, 50.0);
  EXPECT_EQ(modelav().dFob, 50.0);

  // Clearing the block also takes back the take-off weight derived from it, and the fuel plan
  // state returns from 3 to 0.
  EXPECT_EQ(Clear(PF_InitBBlock), FIELD_REDRAW_PAGE);
  EXPECT_EQ(df(PF_InitBBlock).lState, FIELD_BOXES);
  EXPECT_EQ(rec().Fields.Pages.Plan[0].lFuelPlanState, 0);
  EXPECT_EQ(primary().lBlockSet, 0);
  EXPECT_EQ(df(PF_InitBTow).lState, FIELD_DASHES_FIXED);
  EXPECT_EQ(Clear(PF_InitBBlock), FIELD_NOT_ALLOWED);  // boxes already
}

TEST_F(InitBTest, BlockAboveTheMaximumLevelRepostsCrzFlAboveMaxFl) {
  // MODELAV's own table: 33000 ft from 233 t up
  ASSERT_EQ(EnterDbl(PF_InitBTaxi, 0.2), FIELD_REDRAW);
  // With the block below this gives 180.0 + 60.0 - 0.2 = 239.8 t, above the 233 t step of the
  // table, so the maximum is FL330.
  ASSERT_EQ(EnterDbl(PF_InitBZfw, 180.0), FIELD_REDRAW);
  // With the cost index already shown, the block entry posts no USING COST INDEX text that would
  // mix with the level message.
  df(PF_InitACostIndex).lState = FIELD_VALUE;
  df(PF_InitACrzFl).lState = FIELD_VALUE;
  struct Case {
    int32_t fl;
    bool posted;
  } cases[] = {{350, true}, {330, false}};
  // FL350 is above FL330 and posts; FL330 equals the maximum and does not, so the comparison is
  // strict.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fl);
    primary().lCrzFl = c.fl;
    // Without this the message of the first case would still be in the log when the second expects
    // none.
    pxtest::ScenarioRig::ClearLogs();
    ASSERT_EQ(EnterDbl(PF_InitBBlock, 60.0), FIELD_REDRAW_PAGE);
    EXPECT_NEAR(primary().dTow, 239.8, 1e-9);
    for (int32_t s = 0; s < 2; ++s) {
      const std::vector<int32_t> expected =
          c.posted ? std::vector<int32_t>{MCDU_MSG_CRZ_FL_ABOVE_MAX_FL} : std::vector<int32_t>{};
      EXPECT_EQ(mcdu(s).Numbers(), expected) << s;
    }
  }
}

TEST_F(InitBTest, FinalReserveFuelAndTimeByAircraft) {
  struct Case {
    int32_t type;
    double fuel30;
  } cases[] = {{1003, 2.64}, {1002, 2.25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    planner::Ctx().host.lAircraftType = c.type;
    // Thirty minutes cost 2.64 t on type 1003 and 2.25 t on 1002. The fuel is computed at once,
    // yet its field shows dashes because only the side typed last counts as entered.
    ASSERT_EQ(EnterDbl(PF_InitBFinalTime, 30.0), FIELD_REDRAW_PAGE);
    EXPECT_NEAR(primary().dFinal, c.fuel30, 1e-12);
    EXPECT_EQ(df(PF_InitBFinalTime).lEntered, 1);
    EXPECT_EQ(df(PF_InitBFinal).lEntered, 0);
    EXPECT_EQ(df(PF_InitBFinal).lState, FIELD_DASHES);
  }
  // Same type as the first case, so 2.64 t must convert back to 30 minutes.
  planner::Ctx().host.lAircraftType = 1003;
  ASSERT_EQ(EnterDbl(PF_InitBFinal, 2.64), FIELD_REDRAW_NEXT);
  EXPECT_NEAR(primary().dFinalTime, 30.0, 1e-9);
  EXPECT_EQ(df(PF_InitBFinal).lEntered, 1);
  EXPECT_EQ(df(PF_InitBFinalTime).lEntered, 0);
  EXPECT_EQ(df(PF_InitBFinalTime).lState, FIELD_DASHES);
  EXPECT_EQ(EnterDbl(PF_InitBFinalTime, 90.1), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(EnterDbl(PF_InitBFinal, 10.1), FIELD_OUT_OF_RANGE);

  // Clearing the fuel hands the pair back to the time side at 30 minutes, marked as entered, and
  // the fuel is worked out again from it. The time itself has no clear.
  ASSERT_EQ(Clear(PF_InitBFinal), FIELD_REDRAW_NEXT);
  EXPECT_EQ(primary().dFinalTime, 30.0);
  EXPECT_EQ(df(PF_InitBFinalTime).lEntered, 1);
  EXPECT_EQ(df(PF_InitBFinalTime).lState, FIELD_VALUE_LARGE);
  EXPECT_EQ(df(PF_InitBFinal).lState, FIELD_DASHES);
  EXPECT_NEAR(primary().dFinal, 2.64, 1e-12);
  EXPECT_EQ(Clear(PF_InitBFinalTime), FIELD_NOT_ALLOWED);
}

TEST_F(InitBTest, RouteReserveKeepsOneSideEntered) {
  ASSERT_EQ(EnterDbl(PF_InitBRteRsv, 2.0), FIELD_REDRAW_NEXT);
  EXPECT_EQ(primary().dRteRsv, 2.0);
  EXPECT_EQ(df(PF_InitBRteRsv).lEntered, 1);
  EXPECT_EQ(df(PF_InitBRteRsvPct).lEntered, 0);
  EXPECT_EQ(df(PF_InitBRteRsvPct).lState, FIELD_DASHES);
  // The percentage takes over from the fuel typed before: the entered mark moves across and the
  // fuel field falls back to dashes.
  ASSERT_EQ(EnterDbl(PF_InitBRteRsvPct, 4.0), FIELD_REDRAW_PAGE);
  EXPECT_EQ(primary().dRteRsvPct, 4.0);
  EXPECT_EQ(df(PF_InitBRteRsvPct).lEntered, 1);
  EXPECT_EQ(df(PF_InitBRteRsv).lEntered, 0);
  EXPECT_EQ(df(PF_InitBRteRsv).lState, FIELD_DASHES);
  EXPECT_EQ(EnterDbl(PF_InitBRteRsvPct, 15.1), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Clear(PF_InitBRteRsvPct), FIELD_NOT_ALLOWED);

  // The fuel side can be cleared even while the percentage is the entered one. The 4.0 typed gives
  // way to the default 5.0, and unlike the final reserve neither side is then marked as entered.
  ASSERT_EQ(Clear(PF_InitBRteRsv), FIELD_REDRAW_NEXT);
  EXPECT_EQ(primary().dRteRsvPct, 5.0);
  EXPECT_EQ(df(PF_InitBRteRsvPct).lState, FIELD_VALUE_LARGE);
  EXPECT_EQ(df(PF_InitBRteRsvPct).lEntered, 0);
  EXPECT_EQ(df(PF_InitBRteRsv).lEntered, 0);
  EXPECT_EQ(Clear(PF_InitBRteRsv), FIELD_NOT_ALLOWED);  // nothing entered now
}

TEST_F(InitBTest, ZfwCgClearOnlyBelowLoadLevelThree) {
  ASSERT_EQ(EnterDbl(PF_InitBZfwCg, 30.0), FIELD_REDRAW_NEXT);
  EXPECT_EQ(EnterDbl(PF_InitBZfwCg, 7.9), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(primary().dZfwCg, 30.0);
  // Level 3 refuses the clear and level 2 accepts it, with the CG typed as 30.0 going back to
  // 25.0.
  planner::Ctx().host.lFmgsLoad = 3;
  EXPECT_EQ(Clear(PF_InitBZfwCg), FIELD_NOT_ALLOWED);
  planner::Ctx().host.lFmgsLoad = 2;
  // A CG entry without a block asks no predictions, but the clear does, so the flag has to be
  // current first.
  PredsCurrent();
  EXPECT_EQ(Clear(PF_InitBZfwCg), FIELD_REDRAW_PAGE);
  EXPECT_EQ(primary().dZfwCg, 25.0);
  EXPECT_TRUE(PredsAsked());
}

TEST_F(InitBTest, TaxiClearReturnsTheHostTaxiFuelInThePilotsUnit) {
  EXPECT_EQ(Clear(PF_InitBTaxi), FIELD_NOT_ALLOWED);  // not entered
  planner::Ctx().host.lUnitLb = 1;
  planner::Ctx().host.dTaxiFuel = 0.4;
  ASSERT_EQ(EnterDbl(PF_InitBTaxi, 2.0), FIELD_REDRAW);
  // 2.0 typed in thousands of pounds x 0.4536 = 0.9072 t.
  EXPECT_NEAR(primary().dTaxi, 0.9072, 1e-12);
  EXPECT_EQ(EnterDbl(PF_InitBTaxi, 21.9), FIELD_OUT_OF_RANGE);
  ASSERT_EQ(Clear(PF_InitBTaxi), FIELD_REDRAW);
  EXPECT_EQ(primary().dTaxi, 0.4);
  // The host's 0.4 is in tonnes and goes into the plan unchanged; only the shown value is
  // converted, 0.4 / 0.4536 = 0.881834.
  EXPECT_NEAR(rec().Fields.Pages.Plan[0].dTaxiShown, 0.881834, 1e-6);
}

TEST_F(InitBTest, TripWindBoundsAndClear) {
  EXPECT_EQ(EnterDbl(PF_InitBTripWind, 500.1), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Clear(PF_InitBTripWind), FIELD_NOT_ALLOWED);
  // Starting from 0 shows that the entry itself sets the mode to 1. The lower bound of -500.0 is
  // still accepted.
  primary().lTripWindMode = 0;
  ASSERT_EQ(EnterDbl(PF_InitBTripWind, -500.0), FIELD_REDRAW_PAGE);
  EXPECT_EQ(primary().dTripWind, -500.0);
  EXPECT_EQ(primary().lTripWindMode, 1);
  ASSERT_EQ(Clear(PF_InitBTripWind), FIELD_REDRAW_PAGE);
  EXPECT_EQ(primary().dTripWind, 0.0);
  EXPECT_EQ(df(PF_InitBTripWind).lEntered, 0);
}

}  // namespace
