// The SEC INIT B and SEC PERF twins through the MCDU call driver: the
// primaries' rows run on their twins, then each difference of the secondary
// plan (not flown: no aircraft fuel, no STEERER, no take-off lock, brackets
// instead of boxes, fewer messages and prediction requests).
#include <cstring>

#include "inita_fixture.h"

namespace {

using mcdudrv::Value;

// At namespace scope so that the lambda installed in SetUp can count in it without a capture.
// SetUp sets it back to 0 for each test.
int g_managedSpeedCalls = 0;

// Starts each test in preflight with two services replaced: SetManagedSpeed by a counter and
// GetMaxAlt by a fixed low ceiling. The helpers then reach the secondary plan, its page values and
// the twin of a primary field, so one operation can be run on both sides and compared.
class SecPerfTest : public InitATest {
 protected:
  void SetUp() override {
    InitATest::SetUp();
    planner::Ctx().host.lUnitLb = 0;
    planner::Ctx().host.lAircraftType = 1002;
    planner::Ctx().host.lFmgsLoad = 1;
    steerer().lPhase = PHASE_PREFLIGHT;
    g_managedSpeedCalls = 0;
    steerer().Services.SetManagedSpeed = [] { ++g_managedSpeedCalls; };
    // Must be read before the next assignment overwrites it; TearDown puts this same function
    // back.
    maxAlt_ = modelav().GetMaxAlt;
    // a maximum level far below any cruise level: the primary would complain
    modelav().GetMaxAlt = [](double) { return 10000.0; };
  }
  // Undoes the service and phase changes first, then lets the base class take down its own part,
  // the reverse of the order in SetUp.
  void TearDown() override {
    steerer().Services.SetManagedSpeed = nullptr;
    steerer().lPhase = 0;
    modelav().GetMaxAlt = maxAlt_;
    InitATest::TearDown();
  }
  FPLN& sec() { return rec().SecondaryFPLN; }
  HostRecord& host() { return rig_->Host().Record(); }
  PlanPageValues& spv() { return rec().Fields.Pages.Plan[1]; }
  // Takes the operation code as an argument, so one table can mix entries and clears. The driver
  // gets a pointer to a value either way; a clear row passes a 0.0 that just fills the place.
  int32_t Do(PlannerField f, int32_t op, const Value& v) { return drv().Op(table(), f, op, &v); }
  int32_t EnterDbl(PlannerField f, double v) { return Enter(f, Value::Dbl(v)); }
  PlannerField Twin(PlannerField f) { return planner::FieldTable(f).twin; }
  // Makes a field look entered by setting its state and its entered flag directly. No entry
  // handler runs, so the plan's own number stays as it was and a test that needs one sets it
  // separately.
  void Shown(PlannerField f) {
    df(f).lState = FIELD_VALUE;
    df(f).lEntered = 1;
  }

  double (*maxAlt_)(double) = nullptr;
};

// One operation on a primary field and on its twin, from the same start.
TEST_F(SecPerfTest, TwinsAnswerAsTheirPrimariesSaveForTheirDifferences) {
  // One row is one operation with one value, run first on the primary field and then on its twin,
  // with the result expected from each.
  struct Case {
    const char* name;
    PlannerField f;
    int32_t op;
    Value v;
    int32_t lPrimary, lSecondary;
  } cases[] = {
      {"TAXI", PF_InitBTaxi, FIELD_OP_ENTER, Value::Dbl(0.3), FIELD_REDRAW, FIELD_REDRAW},
      {"TAXI bounds", PF_InitBTaxi, FIELD_OP_ENTER, Value::Dbl(9.95), FIELD_OUT_OF_RANGE, FIELD_OUT_OF_RANGE},
      {"ZFW", PF_InitBZfw, FIELD_OP_ENTER, Value::Dbl(180.0), FIELD_REDRAW, FIELD_REDRAW},
      {"ZFW bounds", PF_InitBZfw, FIELD_OP_ENTER, Value::Dbl(350.1), FIELD_OUT_OF_RANGE, FIELD_OUT_OF_RANGE},
      {"ZFW CG", PF_InitBZfwCg, FIELD_OP_ENTER, Value::Dbl(30.0), FIELD_REDRAW_NEXT, FIELD_REDRAW_NEXT},
      {"ZFW CG CLR at load 3", PF_InitBZfwCg, FIELD_OP_CLEAR, Value::Dbl(0.0), FIELD_NOT_ALLOWED,
       FIELD_REDRAW_PAGE},
      {"RTE RSV", PF_InitBRteRsv, FIELD_OP_ENTER, Value::Dbl(2.0), FIELD_REDRAW_NEXT, FIELD_REDRAW_NEXT},
      {"RTE RSV %", PF_InitBRteRsvPct, FIELD_OP_ENTER, Value::Dbl(15.5), FIELD_OUT_OF_RANGE,
       FIELD_OUT_OF_RANGE},
      {"FINAL", PF_InitBFinal, FIELD_OP_ENTER, Value::Dbl(2.0), FIELD_REDRAW_NEXT, FIELD_REDRAW_NEXT},
      {"FINAL TIME", PF_InitBFinalTime, FIELD_OP_ENTER, Value::Dbl(45.0), FIELD_REDRAW_PAGE, FIELD_REDRAW_PAGE},
      {"TRIP WIND", PF_InitBTripWind, FIELD_OP_ENTER, Value::Dbl(-20.0), FIELD_REDRAW_PAGE, FIELD_REDRAW_PAGE},
      {"TRIP WIND bounds", PF_InitBTripWind, FIELD_OP_ENTER, Value::Dbl(501.0), FIELD_OUT_OF_RANGE,
       FIELD_OUT_OF_RANGE},
      {"V2", PF_PerfTakeOffV2, FIELD_OP_ENTER, Value::Int(150), FIELD_REDRAW, FIELD_REDRAW},
      {"V2 low", PF_PerfTakeOffV2, FIELD_OP_ENTER, Value::Int(99), FIELD_FORMAT_ERROR, FIELD_FORMAT_ERROR},
      {"FLEX", PF_PerfTakeOffFlexTemp, FIELD_OP_ENTER, Value::Text("45"), FIELD_REDRAW, FIELD_REDRAW},
      {"FLEX bounds", PF_PerfTakeOffFlexTemp, FIELD_OP_ENTER, Value::Text("100"), FIELD_OUT_OF_RANGE,
       FIELD_OUT_OF_RANGE},
      {"FLAPS", PF_PerfTakeOffFlaps, FIELD_OP_ENTER, Value::Int(2), FIELD_REDRAW, FIELD_REDRAW},
      {"FLAPS bounds", PF_PerfTakeOffFlaps, FIELD_OP_ENTER, Value::Int(4), FIELD_OUT_OF_RANGE, FIELD_OUT_OF_RANGE},
      {"QNH", PF_PerfApproachQnh, FIELD_OP_ENTER, Value::Dbl(1013.0), FIELD_REDRAW, FIELD_REDRAW},
      {"QNH bounds", PF_PerfApproachQnh, FIELD_OP_ENTER, Value::Dbl(1051.0), FIELD_OUT_OF_RANGE,
       FIELD_OUT_OF_RANGE},
      {"TEMP", PF_PerfApproachTemp, FIELD_OP_ENTER, Value::Int(-12), FIELD_REDRAW, FIELD_REDRAW},
      {"WIND DIR 360", PF_PerfApproachWindDir, FIELD_OP_ENTER, Value::Int(360), FIELD_REDRAW, FIELD_REDRAW},
      {"WIND SPD bounds", PF_PerfApproachWindSpd, FIELD_OP_ENTER, Value::Int(201), FIELD_OUT_OF_RANGE,
       FIELD_OUT_OF_RANGE},
      // the SEC PERF page has none of these of its own
      {"CLB PRED TO", PF_PerfClbPredTo, FIELD_OP_ENTER, Value::Int(0), FIELD_REDRAW, FIELD_NOT_ALLOWED},
      {"DES PRED TO", PF_PerfDesPredTo, FIELD_OP_ENTER, Value::Int(0), FIELD_REDRAW, FIELD_NOT_ALLOWED},
      {"DRT CLB", PF_PerfClbDrtClb, FIELD_OP_ENTER, Value::Int(1), FIELD_REDRAW, FIELD_NOT_ALLOWED},
      {"CABIN RATE", PF_PerfCrzDesCabinRate, FIELD_OP_ENTER, Value::Int(-500), FIELD_REDRAW, FIELD_NOT_ALLOWED},
  };
  // Replaces the load of 1 from SetUp. The ZFW CG CLR row depends on it: at load 3 the primary
  // refuses the clear while the twin accepts it.
  planner::Ctx().host.lFmgsLoad = 3;
  primary().lCrzFl = 350;  // CLB PRED TO up to the cruise level
  modelav().dPressAlt = 0.0;
  // Nothing is reset between rows, so their order matters. ZFW CG is entered one row before it is
  // cleared, and a refused value has to leave the accepted one before it standing: TAXI takes 0.3,
  // refuses 9.95, and is checked as 0.3 at the end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlannerField twin = Twin(c.f);
    // An ASSERT ends the whole test here, because without a twin there is nothing to run the
    // second half of the row on.
    ASSERT_NE(twin, PF_NONE);
    EXPECT_EQ(Do(c.f, c.op, c.v), c.lPrimary);
    EXPECT_EQ(Do(twin, c.op, c.v), c.lSecondary);
  }
  // the secondary plan took the entries, the primary's values stayed its own
  EXPECT_DOUBLE_EQ(sec().dTaxi, 0.3);
  EXPECT_DOUBLE_EQ(sec().dZfw, 180.0);
  EXPECT_DOUBLE_EQ(sec().dRteRsv, 2.0);
  EXPECT_DOUBLE_EQ(sec().dFinalTime, 45.0);
  EXPECT_DOUBLE_EQ(sec().dTripWind, -20.0);
  EXPECT_EQ(sec().lV2, 150);
  // The text "45" is stored as a number, and the refused "100" that followed has not replaced it.
  EXPECT_EQ(sec().lFlexTemp, 45);
  EXPECT_EQ(sec().lFlaps, 2);
  EXPECT_EQ(sec().lApprTemp, -12);
  // North has one stored form: the 360 entered in the table is kept as 0.
  EXPECT_EQ(sec().lApprWindDir, 0);
  // These rows were accepted by the primary and refused by the twin, so the values appear in the
  // primary plan and lDrtClb of the secondary is still 0.
  EXPECT_EQ(primary().lCabinRate, -500);
  EXPECT_EQ(primary().lDrtClb, 1);
  EXPECT_EQ(sec().lDrtClb, 0);
}

TEST_F(SecPerfTest, SecBlockClearOnBracketsIsRefusedAndItsEntryLeavesTheAircraftFuel) {
  const PlannerField block = PF_SecInitBBlock;
  ASSERT_EQ(df(block).lState, FIELD_BRACKETS);
  EXPECT_EQ(Clear(block), FIELD_NOT_ALLOWED);

  // A figure unlike the 60.0 entered below, so that a block entry written through to the
  // aircraft's fuel would show.
  modelav().dFob = 12.5;
  sec().lCrzFl = 390;  // far above GetMaxAlt's 10000 ft
  df(PF_SecInitACrzFl).lState = FIELD_VALUE;
  // Sets the plan's number without touching the field's state. The block entry is expected to
  // replace this 80 by 0, turn the field into a shown value and announce the index it used.
  sec().lCostIndex = 80;
  // Raised by hand so that the drop to 0 after the entry proves the block entry invalidates the
  // predictions.
  sec().lPredValid = 1;
  ASSERT_EQ(EnterDbl(block, 60.0), FIELD_REDRAW_PAGE);
  EXPECT_EQ(modelav().dFob, 12.5);
  EXPECT_EQ(sec().dBlock, 60.0);
  EXPECT_EQ(sec().lBlockSet, 1);
  EXPECT_EQ(sec().lCostIndex, 0);
  EXPECT_EQ(df(PF_SecInitACostIndex).lState, FIELD_VALUE);
  EXPECT_NE(df(PF_InitACostIndex).lState, FIELD_VALUE);  // the primary's untouched
  EXPECT_EQ(df(PF_SecInitBTow).lState, FIELD_VALUE);
  EXPECT_EQ(sec().lPredValid, 0);
  // the calling side alone is told, and no CRZ FL ABOVE MAX FL
  ASSERT_EQ(mcdu(0).posted.size(), 1u);
  // The size was asserted just before, so index 0 exists. A message with its own wording is posted
  // under one common number, and the wording has to be compared separately.
  EXPECT_EQ(mcdu(0).posted[0].lNumber, MCDU_MSG_OWN_TEXT);
  EXPECT_EQ(mcdu(0).posted[0].text, "USING COST INDEX 000");
  EXPECT_TRUE(mcdu(1).posted.empty());

  // The same clear that was refused at the start is accepted now that a block is entered. It
  // returns the field to brackets, so the next clear is refused again.
  ASSERT_EQ(Clear(block), FIELD_REDRAW_PAGE);
  EXPECT_EQ(df(block).lState, FIELD_BRACKETS);
  EXPECT_EQ(sec().lBlockSet, 0);
  EXPECT_EQ(df(PF_SecInitBTow).lState, FIELD_DASHES_FIXED);
  EXPECT_EQ(Clear(block), FIELD_NOT_ALLOWED);
  EXPECT_EQ(modelav().dFob, 12.5);
}

TEST_F(SecPerfTest, SecReservesAndTripWindAskNoPredictionWhereTaxiStillDoes) {
  ASSERT_EQ(EnterDbl(PF_SecInitBBlock, 60.0), FIELD_REDRAW_PAGE);
  // The take-off weight that follows from the 60.0 block. Each entry in the table must leave it
  // alone, and the taxi check at the end is worked out from it.
  const double dTow = sec().dTow;
  struct Case {
    PlannerField f;
    double v;
  } cases[] = {{PF_SecInitBRteRsv, 2.0}, {PF_SecInitBRteRsvPct, 4.0}, {PF_SecInitBFinal, 3.0},
               {PF_SecInitBFinalTime, 40.0}, {PF_SecInitBTripWind, 30.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(planner::FieldTable(c.f).szName);
    // Set again for each row, so that one entry that dropped it could not make the later rows fail
    // too.
    sec().lPredValid = 1;
    EXPECT_GE(EnterDbl(c.f, c.v), 0);
    EXPECT_EQ(sec().lPredValid, 1);
    EXPECT_EQ(sec().dTow, dTow);
  }
  sec().lPredValid = 1;
  // Has to be read before the entry overwrites it, since the expected weight depends on the change
  // in taxi fuel.
  const double dOldTaxi = sec().dTaxi;
  ASSERT_EQ(EnterDbl(PF_SecInitBTaxi, 1.0), FIELD_REDRAW);
  EXPECT_EQ(sec().lPredValid, 0);
  // Taxi fuel is burnt before take-off, so the weight falls by whatever the taxi fuel rises: going
  // from 0.4 to 1.0 would take off 0.6.
  EXPECT_DOUBLE_EQ(sec().dTow, dTow + dOldTaxi - 1.0);
}

TEST_F(SecPerfTest, SecTakeOffDataStaysOpenInTheTakeOffPhaseAndStaysOffSteererAndMessages) {
  BddRunway& r = sec().ProcRwy[0];
  // Three bytes: the two digits and the terminating zero.
  std::memcpy(r.szRwy, "27", 3);
  r.lLength = 3000;
  // V1 counts as entered before the data changes, so the empty message logs below also cover a
  // take-off speed already on show.
  Shown(PF_SecPerfTakeOffV1);
  steerer().lPhase = PHASE_TAKE_OFF;
  EXPECT_EQ(EnterText(PF_SecPerfTakeOffFlexTemp, "50"), FIELD_REDRAW);
  EXPECT_EQ(EnterInt(PF_SecPerfTakeOffFlaps, 1), FIELD_REDRAW);
  EXPECT_EQ(EnterDbl(PF_SecPerfTakeOffThs, 1.0), FIELD_NOT_ALLOWED);  // THS still locked
  EXPECT_EQ(EnterInt(PF_SecPerfTakeOffToShift, 10), FIELD_REDRAW);
  EXPECT_EQ(EnterInt(PF_SecPerfTakeOffV2, 150), FIELD_REDRAW);
  EXPECT_EQ(Clear(PF_SecPerfTakeOffFlexTemp), FIELD_REDRAW);
  EXPECT_EQ(sec().lToShiftM, 10);
  EXPECT_EQ(sec().lFlaps, 1);
  // The V2 entry above went through without a call to SetManagedSpeed.
  EXPECT_EQ(g_managedSpeedCalls, 0);
  for (int32_t s = 0; s < 2; ++s) EXPECT_TRUE(mcdu(s).posted.empty()) << s;
  // the primary, in the same phase, refuses
  EXPECT_EQ(EnterText(PF_PerfTakeOffFlexTemp, "50"), FIELD_NOT_ALLOWED);
}

TEST_F(SecPerfTest, SecDerateStopsAtTheFirstEmptyLevel) {
  host().lDeratedTo = 1;
  const int16_t levels[8] = {5, 10, 0, 7};  // zeros from the third on
  std::memcpy(host().sDeratedLevel, levels, sizeof levels);
  // The search ends at the zero at index 2. D10 matches index 1; D07 is refused although 7 stands
  // at index 3, beyond the end; D00 must not match the empty slot itself. F20 is a flex
  // temperature and does not use the levels.
  struct Case {
    const char* entry;
    int32_t result;
  } cases[] = {{"D10", FIELD_REDRAW}, {"D00", FIELD_NOT_IN_DATABASE}, {"D07", FIELD_NOT_IN_DATABASE},
               {"F20", FIELD_REDRAW}};
  steerer().lPhase = PHASE_TAKE_OFF;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(EnterText(PF_SecPerfTakeOffFlexTemp, c.entry), c.result);
  }
  // The last accepted entry is the one on show; the two refused ones before it left no text
  // behind.
  EXPECT_EQ(Text(spv().szFlexTemp, sizeof spv().szFlexTemp), "F20");
  EXPECT_EQ(sec().lDeratedTo, 0);
  // This class's TearDown does not reset the host record, so the test does it itself.
  host().lDeratedTo = 0;
}

TEST_F(SecPerfTest, SecApproachDataLeavesEnterDestDataAndTheSixthWindLevel) {
  ASSERT_EQ(EnterDbl(PF_SecPerfApproachQnh, 1013.0), FIELD_REDRAW);
  ASSERT_EQ(EnterInt(PF_SecPerfApproachWindDir, 90), FIELD_REDRAW);
  ASSERT_EQ(EnterInt(PF_SecPerfApproachTemp, 15), FIELD_REDRAW);
  ASSERT_EQ(EnterInt(PF_SecPerfApproachWindSpd, 20), FIELD_REDRAW);
  for (int32_t s = 0; s < 2; ++s) EXPECT_TRUE(mcdu(s).removed.empty()) << s;
  // With no winds entered yet, the approach wind goes into the first descent level as a ground
  // wind at altitude 0.
  EXPECT_EQ(sec().DesWind[0].lAlt, 0);
  EXPECT_EQ(sec().DesWind[0].lSpd, 20);

  // the first five levels all used aloft: the direction is kept, no level written
  for (int32_t k = 0; k < 5; ++k) sec().DesWind[k] = WindLevel{100, 30, 5000 * (k + 1), 0};
  // The sixth level is left empty, marked by -1. If the direction entry looked past the fifth
  // level it would fill this one, and the checks below would see it.
  sec().DesWind[5] = WindLevel{-1, -1, -1, 0};
  ASSERT_EQ(EnterInt(PF_SecPerfApproachWindDir, 180), FIELD_REDRAW);
  EXPECT_EQ(sec().lApprWindDir, 180);
  EXPECT_EQ(sec().DesWind[5].lAlt, -1);
  EXPECT_EQ(sec().DesWind[5].lDir, -1);
  for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(sec().DesWind[k].lDir, 100) << k;
}

TEST_F(SecPerfTest, SecResetsAndSpeedClearGoToBracketsWithoutMessage) {
  for (PlannerField f : {PF_SecPerfTakeOffV1, PF_SecPerfTakeOffVr, PF_SecPerfTakeOffV2, PF_SecPerfApproachQnh})
    Shown(f);
  // A nonzero speed, so that the check for 0 shows the clear resets the plan's value as well as
  // the field.
  sec().lV1 = 140;
  ClrSecTakeOffSpeeds();
  for (PlannerField f : {PF_SecPerfTakeOffV1, PF_SecPerfTakeOffVr, PF_SecPerfTakeOffV2}) {
    EXPECT_EQ(df(f).lState, FIELD_BRACKETS) << planner::FieldTable(f).szName;
    EXPECT_EQ(df(f).lEntered, 0);
  }
  EXPECT_EQ(sec().lV1, 0);
  for (int32_t s = 0; s < 2; ++s) EXPECT_TRUE(mcdu(s).posted.empty()) << s;

  ResetSecPerfTakeOff();
  EXPECT_EQ(df(PF_SecPerfTakeOffToShift).lState, FIELD_BRACKETS_STAR);
  EXPECT_NE(df(PF_PerfTakeOffToShift).lState, FIELD_BRACKETS_STAR);
  ResetSecPerfApproach();
  EXPECT_EQ(df(PF_SecPerfApproachQnh).lState, FIELD_BRACKETS);
  EXPECT_EQ(df(PF_SecPerfApproachQnh).lEntered, 0);
  // The primary's reset is run as the contrast: the same QNH field ends in boxes there and in
  // brackets on the secondary.
  ResetPerfApproach();
  EXPECT_EQ(df(PF_PerfApproachQnh).lState, FIELD_BOXES);
}

}  // namespace
