// PERF and A/C STATUS fields through the MCDU call driver: take-off speeds,
// altitudes, flex and derate, TO SHIFT, the approach minima and wind, the
// resets, and the idle factor with the speed-up commands.
#include <cstring>

#include "inita_fixture.h"
#include "planner/inita.h"

namespace {

using mcdudrv::Value;

// The stub that SetUp installs has no captures, so its count is kept at namespace scope; SetUp
// sets it back to zero, or calls from an earlier test would be counted in the next.
int g_managedSpeedCalls = 0;

// Adds the state of the PERF pages to InitATest: a preflight phase, metric units, a count of
// managed speed calls and short ways to the host record and the primary plan's page values. Page
// values lie in an array by plan, with index 0 for the primary and 1 for the secondary.
class PerfTest : public InitATest {
 protected:
  // The base SetUp comes first because the lines after it write into the context and the steerer
  // record that the base fixture works with. Unit 0 makes TO SHIFT entries metres, and load 1 is
  // the standard that the derate cases later replace row by row.
  void SetUp() override {
    InitATest::SetUp();
    planner::Ctx().host.lUnitLb = 0;
    planner::Ctx().host.lFmgsLoad = 1;
    steerer().lPhase = PHASE_PREFLIGHT;
    g_managedSpeedCalls = 0;
    steerer().Services.SetManagedSpeed = [] { ++g_managedSpeedCalls; };
  }
  // Undoes the settings before the base TearDown. The managed speed service is set to null so that
  // no later test reaches this file's counting stub through it.
  void TearDown() override {
    steerer().Services.SetManagedSpeed = nullptr;
    steerer().lPhase = 0;
    planner::Ctx().host.lUnitLb = 0;
    InitATest::TearDown();
  }
  HostRecord& host() { return rig_->Host().Record(); }
  PlanPageValues& pv() { return rec().Fields.Pages.Plan[0]; }
  int32_t EnterDbl(PlannerField f, double v) { return Enter(f, Value::Dbl(v)); }
  // a departure runway at this elevation and length, the defaults taken again
  void DepartureRunway(int32_t elevFt, int32_t lengthM) {
    // The default altitudes come from this runway, so the record has to be filled before
    // ResetPerfTakeOff computes them; a later change of elevation would not show until the next
    // reset.
    BddRunway& r = primary().ProcRwy[0];
    std::memcpy(r.szRwy, "27", 3);
    r.lThreshElev = elevFt;
    r.lLength = lengthM;
    // This is the airport's elevation, kept apart from the runway's threshold. It gives the lower
    // limit of a THR RED entry: 390 + 400 = 790 ft, which is why 789 is refused below.
    primary().lFromElev = 390;
    ResetPerfTakeOff();
  }
  std::string FlexText() { return Text(pv().szFlexTemp, sizeof pv().szFlexTemp); }
};

// The two limits answer differently: a speed under 100 is a format error, as it lacks the third
// digit, while one over 330 is out of range. Both 100 and 330 themselves are accepted. An accepted
// V2 also calls the managed speed service once, which V1 and VR entries do not.
TEST_F(PerfTest, TakeOffSpeedsBounds) {
  struct Case {
    PlannerField f;
    int32_t v, result;
  } cases[] = {{PF_PerfTakeOffV1, 99, FIELD_FORMAT_ERROR}, {PF_PerfTakeOffV1, 331, FIELD_OUT_OF_RANGE},
               {PF_PerfTakeOffV1, 100, FIELD_REDRAW},      {PF_PerfTakeOffVr, 330, FIELD_REDRAW},
               {PF_PerfTakeOffV2, 99, FIELD_FORMAT_ERROR}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(EnterInt(c.f, c.v), c.result);
  }
  EXPECT_EQ(primary().lV1, 100);
  EXPECT_EQ(primary().lVr, 330);
  EXPECT_EQ(g_managedSpeedCalls, 0);  // V2 99 refused
  // V1 holds an entered 100 at this point, and a clear is still refused: the speeds go through
  // ClrTakeOffSpeeds instead.
  EXPECT_EQ(Clear(PF_PerfTakeOffV1), FIELD_NOT_ALLOWED);

  ASSERT_EQ(EnterInt(PF_PerfTakeOffV2, 150), FIELD_REDRAW);
  EXPECT_EQ(g_managedSpeedCalls, 1);
  EXPECT_EQ(primary().lV2, 150);
  EXPECT_EQ(df(PF_PerfTakeOffV2).lState, FIELD_VALUE);
}

// THR RED and ACC are tied: THR RED may not lie above ACC. Which of the two gives way depends on
// which was entered. A default follows the entry, but an entered ACC stands and the THR RED entry
// is refused.
TEST_F(PerfTest, ThrustReductionAndAccelerationPair) {
  DepartureRunway(392, 3000);
  // (392 + 1505) / 10 x 10
  EXPECT_EQ(primary().lThrRed, 1890);
  EXPECT_EQ(primary().lAcc, 1890);
  EXPECT_EQ(primary().lEngOutAcc, 1890);
  EXPECT_EQ(df(PF_PerfTakeOffThrRed).lState, FIELD_VALUE);

  EXPECT_EQ(EnterInt(PF_PerfTakeOffThrRed, 789), FIELD_OUT_OF_RANGE);  // below 390 + 400
  EXPECT_EQ(EnterInt(PF_PerfTakeOffThrRed, 41001), FIELD_OUT_OF_RANGE);
  // 2500 is above the default ACC of 1890, so ACC is raised to 2500 but keeps lEntered 0. As it
  // still counts as a default, the clear below can bring both back to 1890.
  ASSERT_EQ(EnterInt(PF_PerfTakeOffThrRed, 2500), FIELD_REDRAW_NEXT);
  EXPECT_EQ(primary().lAcc, 2500);  // the default ACC lifted
  EXPECT_EQ(df(PF_PerfTakeOffAcc).lEntered, 0);

  ASSERT_EQ(Clear(PF_PerfTakeOffThrRed), FIELD_REDRAW_NEXT);
  EXPECT_EQ(primary().lThrRed, 1890);
  EXPECT_EQ(primary().lAcc, 1890);
  // From here ACC is the pilot's own value. THR RED 2500 would pass 2000, and since ACC can no
  // longer be moved the entry is refused and THR RED stays at 1890.
  ASSERT_EQ(EnterInt(PF_PerfTakeOffAcc, 2000), FIELD_REDRAW_PAGE);
  EXPECT_EQ(EnterInt(PF_PerfTakeOffThrRed, 2500), FIELD_OUT_OF_RANGE);  // over an entered ACC
  EXPECT_EQ(primary().lThrRed, 1890);
  EXPECT_EQ(Clear(PF_PerfTakeOffAcc), FIELD_NOT_ALLOWED);

  // an ACC under a default THR RED lowers it, cut to 10 ft
  ASSERT_EQ(Clear(PF_PerfTakeOffThrRed), FIELD_REDRAW_NEXT);
  // 1204 becomes 1200, and the default THR RED of 1890, now too high, comes down with it to 1200.
  // The clear before this line makes sure that THR RED holds its default.
  ASSERT_EQ(EnterInt(PF_PerfTakeOffAcc, 1204), FIELD_REDRAW_PAGE);
  EXPECT_EQ(primary().lAcc, 1200);
  EXPECT_EQ(primary().lThrRed, 1200);

  EXPECT_EQ(Clear(PF_PerfTakeOffEngOutAcc), FIELD_NOT_ALLOWED);
  // 3005 becomes 3010, so an entry is rounded to the nearest ten with the half going up, unlike
  // the default, where 1897 is cut to 1890. The clear afterwards returns 1890 from the runway,
  // although ACC now stands at 1200.
  ASSERT_EQ(EnterInt(PF_PerfTakeOffEngOutAcc, 3005), FIELD_REDRAW);
  EXPECT_EQ(primary().lEngOutAcc, 3010);
  ASSERT_EQ(Clear(PF_PerfTakeOffEngOutAcc), FIELD_REDRAW);
  EXPECT_EQ(primary().lEngOutAcc, 1890);
}

// A flex temperature needs the F and a derate the D as long as the host offers derates. A derate
// is looked up in the host's level list, which ends at its first zero. D5 and D05 name the same
// level and are both shown as D05.
TEST_F(PerfTest, FlexOrDerateByTheHostTable) {
  host().lDeratedTo = 1;
  // With the zero in third place the valid levels are 5 and 10. D07 must therefore fail although a
  // 7 is stored, and D0 must not match the end mark itself. The answer to D07 changes from not in
  // database at load 3 to out of range at load 4.
  const int16_t table[8] = {5, 10, 0, 7};  // 7 lies after the end of the list
  std::memcpy(host().sDeratedLevel, table, sizeof table);
  struct Case {
    const char* entry;
    int32_t load, result;
    const char* shown;
    int32_t derate;
  } cases[] = {
      {"F50", 1, FIELD_REDRAW, "F50", 0},  {"F5X", 1, FIELD_FORMAT_ERROR, "", 0},
      {"F100", 1, FIELD_OUT_OF_RANGE, "", 0}, {"50", 1, FIELD_FORMAT_ERROR, "", 0},
      {"D05", 1, FIELD_REDRAW, "D05", 1},  {"D5", 1, FIELD_REDRAW, "D05", 1},
      {"D07", 3, FIELD_NOT_IN_DATABASE, "", 0}, {"D07", 4, FIELD_OUT_OF_RANGE, "", 0},
      {"D0", 1, FIELD_NOT_IN_DATABASE, "", 0},  {"D1000", 1, FIELD_FORMAT_ERROR, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    planner::Ctx().host.lFmgsLoad = c.load;
    // An accepted row leaves its text and derate behind, so both are emptied before each row;
    // otherwise the refused rows, which expect an empty text and derate 0, would see the row
    // before.
    pv().szFlexTemp[0] = '\0';
    primary().lDeratedTo = 0;
    EXPECT_EQ(EnterText(PF_PerfTakeOffFlexTemp, c.entry), c.result);
    EXPECT_EQ(FlexText(), c.shown);
    EXPECT_EQ(primary().lDeratedTo, c.derate);
  }
  // a flex temperature alone without derates
  host().lDeratedTo = 0;
  // With no derates on the host the plain number is enough, and a negative temperature is taken
  // too. The same form without its letter was refused in the table above.
  ASSERT_EQ(EnterText(PF_PerfTakeOffFlexTemp, "-5"), FIELD_REDRAW);
  EXPECT_EQ(FlexText(), "-5");
  EXPECT_EQ(primary().lFlexTemp, -5);
}

// In the take-off phase flex, flaps, THS and TO SHIFT refuse entries, and the flex clear is
// refused as well. Back in preflight the same fields work, which shows that the phase and not the
// values caused the refusal.
TEST_F(PerfTest, TakeOffChangesRefusedInTheTakeOffPhase) {
  DepartureRunway(392, 3000);
  steerer().lPhase = PHASE_TAKE_OFF;
  EXPECT_EQ(EnterText(PF_PerfTakeOffFlexTemp, "50"), FIELD_NOT_ALLOWED);
  EXPECT_EQ(EnterInt(PF_PerfTakeOffFlaps, 1), FIELD_NOT_ALLOWED);
  EXPECT_EQ(EnterDbl(PF_PerfTakeOffThs, 1.0), FIELD_NOT_ALLOWED);
  EXPECT_EQ(EnterInt(PF_PerfTakeOffToShift, 10), FIELD_NOT_ALLOWED);
  EXPECT_EQ(Clear(PF_PerfTakeOffFlexTemp), FIELD_NOT_ALLOWED);
  steerer().lPhase = PHASE_PREFLIGHT;
  ASSERT_EQ(EnterInt(PF_PerfTakeOffFlaps, 1), FIELD_REDRAW);
  ASSERT_EQ(EnterDbl(PF_PerfTakeOffThs, -5.0), FIELD_REDRAW);
  EXPECT_EQ(EnterDbl(PF_PerfTakeOffThs, 7.1), FIELD_OUT_OF_RANGE);
  // Flaps and THS share one line of the page: clearing the flaps takes the THS of -5.0 with it,
  // and both go back to brackets.
  ASSERT_EQ(Clear(PF_PerfTakeOffFlaps), FIELD_REDRAW_NEXT);
  EXPECT_EQ(df(PF_PerfTakeOffThs).lState, FIELD_BRACKETS);
  EXPECT_EQ(df(PF_PerfTakeOffFlaps).lState, FIELD_BRACKETS);
}

// The shift may be as long as the runway but not longer. The limit is kept in metres, so with
// pounds and feet selected the entry is converted before the comparison: 9843 ft is 3000.15 m and
// fails, 9842 ft is 2999.84 m and passes.
TEST_F(PerfTest, TakeOffShiftInMetresOrFeet) {
  DepartureRunway(392, 3000);
  EXPECT_EQ(EnterInt(PF_PerfTakeOffToShift, 3001), FIELD_OUT_OF_RANGE);
  ASSERT_EQ(EnterInt(PF_PerfTakeOffToShift, 3000), FIELD_REDRAW);
  EXPECT_EQ(primary().lToShiftM, 3000);
  planner::Ctx().host.lUnitLb = 1;
  // 3000 m is 9842.5 ft
  EXPECT_EQ(EnterInt(PF_PerfTakeOffToShift, 9843), FIELD_OUT_OF_RANGE);
  ASSERT_EQ(EnterInt(PF_PerfTakeOffToShift, 9842), FIELD_REDRAW);
  EXPECT_EQ(primary().lToShift, 9842);   // shown as entered
  // The metres are cut, not rounded: rounding would give 3000. Display and calculation therefore
  // use two fields, as the feet could not be recovered exactly from 2999.
  EXPECT_EQ(primary().lToShiftM, 2999);  // 2999.84 m, whole metres
  ASSERT_EQ(Clear(PF_PerfTakeOffToShift), FIELD_REDRAW);
  EXPECT_EQ(primary().lToShiftM, 0);
  EXPECT_EQ(df(PF_PerfTakeOffToShift).lState, FIELD_BRACKETS);
}

TEST_F(PerfTest, ClearingTakeOffSpeedsRepostsCheckTakeOffDataOnlyWhenSomethingWent) {
  // This call must come before any speed is entered. It finds nothing to remove, so no message may
  // go out; after V1 140 the same call posts one on each MCDU.
  ClrTakeOffSpeeds();
  EXPECT_TRUE(mcdu(0).posted.empty());
  ASSERT_EQ(EnterInt(PF_PerfTakeOffV1, 140), FIELD_REDRAW);
  ClrTakeOffSpeeds();
  EXPECT_EQ(primary().lV1, 0);
  EXPECT_EQ(df(PF_PerfTakeOffV1).lState, FIELD_BOXES);
  for (int32_t s = 0; s < 2; ++s)
    EXPECT_EQ(mcdu(s).Numbers(), std::vector<int32_t>{MCDU_MSG_CHECK_TAKE_OFF_DATA}) << s;
}

// DH and MDA exclude each other, so accepting one removes the other and asks for a redraw of the
// page. The DH field takes text, since NO is a valid entry: it is stored as -1. A DH removed by an
// MDA becomes -2, so the two cases can be told apart.
TEST_F(PerfTest, DecisionHeightAndMinimumDescentAltitudeExcludeEachOther) {
  primary().lDestElev = 440;
  ASSERT_EQ(EnterText(PF_PerfApproachDh, "NO"), FIELD_REDRAW);
  EXPECT_EQ(pv().lDh, -1);
  EXPECT_EQ(Text(pv().szDh, sizeof pv().szDh), "NO");
  EXPECT_EQ(EnterText(PF_PerfApproachDh, "0700"), FIELD_FORMAT_ERROR);
  EXPECT_EQ(EnterText(PF_PerfApproachDh, "701"), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(EnterText(PF_PerfApproachDh, "2A"), FIELD_FORMAT_ERROR);
  // Three refused entries in a row have left the NO standing.
  EXPECT_EQ(pv().lDh, -1);

  // the airport's elevation 390 ft, the plan's word 50 ft above it
  EXPECT_EQ(EnterInt(PF_PerfApproachMda, 389), FIELD_OUT_OF_RANGE);
  // This case shows which elevation counts: 5391 is one above 390 + 5000, but measured from the
  // plan's 440 it would stay under 5440 and be accepted.
  EXPECT_EQ(EnterInt(PF_PerfApproachMda, 5391), FIELD_OUT_OF_RANGE);
  ASSERT_EQ(EnterInt(PF_PerfApproachMda, 900), FIELD_REDRAW_PAGE);  // DH shown: removed
  EXPECT_EQ(pv().lDh, -2);
  EXPECT_EQ(df(PF_PerfApproachDh).lState, FIELD_BRACKETS);
  ASSERT_EQ(EnterText(PF_PerfApproachDh, "200"), FIELD_REDRAW_PAGE);  // MDA shown: removed
  EXPECT_EQ(pv().lDh, 200);
  EXPECT_EQ(primary().lMda, 0);
  EXPECT_EQ(df(PF_PerfApproachMda).lState, FIELD_BRACKETS);
  ASSERT_EQ(EnterText(PF_PerfApproachDh, "100"), FIELD_REDRAW);  // nothing else to remove
}

// The wind is entered as magnetic and stored in the descent table as true, in a level with
// altitude 0. A level with altitude -1 is unused. Entering an approach wind also takes the trip
// wind mode back from 1 to 0.
TEST_F(PerfTest, ApproachWindGoesIntoTheGroundLevelOfTheDescentTable) {
  for (WindLevel& w : primary().DesWind) w = WindLevel{-1, -1, -1, 0};
  primary().dDestMagVar = 10.0;
  primary().lTripWindMode = 1;
  // 360 is stored as 0, and the variation of 10 is added for the table: 0 + 10 = 10, not 370.
  ASSERT_EQ(EnterInt(PF_PerfApproachWindDir, 360), FIELD_REDRAW);
  EXPECT_EQ(primary().lApprWindDir, 0);
  ASSERT_EQ(EnterInt(PF_PerfApproachWindSpd, 20), FIELD_REDRAW);
  const WindLevel* L = primary().DesWind;
  EXPECT_EQ(L[0].lDir, 10);
  EXPECT_EQ(L[0].lSpd, 20);
  EXPECT_EQ(L[0].lAlt, 0);
  for (int32_t i = 1; i < 6; ++i) EXPECT_EQ(L[i].lAlt, -1) << i;
  EXPECT_EQ(primary().lTripWindMode, 0);
  EXPECT_EQ(EnterInt(PF_PerfApproachWindSpd, 201), FIELD_OUT_OF_RANGE);

  // Direction and speed go together: clearing the direction also empties the speed and frees the
  // ground level. With nothing left, a second clear is refused.
  ASSERT_EQ(Clear(PF_PerfApproachWindDir), FIELD_REDRAW_NEXT);
  EXPECT_EQ(L[0].lAlt, -1);
  EXPECT_EQ(df(PF_PerfApproachWindSpd).lState, FIELD_BRACKETS);
  EXPECT_EQ(Clear(PF_PerfApproachWindDir), FIELD_NOT_ALLOWED);
}

TEST_F(PerfTest, ApproachWindInDescentWithTheFirstTwoLevelsEmptyLandsInTheFirst) {
  WindLevel* L = primary().DesWind;
  for (int32_t i = 0; i < 6; ++i) L[i] = WindLevel{-1, -1, -1, 0};
  // Levels 0 and 1 are free and level 2 is used, so the ground wind has a choice of places; it
  // must take the first and leave the 20000 ft level alone. The variation of 0 keeps 90 at 90.
  L[2] = WindLevel{270, 40, 20000, 0};
  std::memcpy(primary().szAltn, "XADU", 5);
  primary().dDestMagVar = 0.0;
  steerer().lPhase = PHASE_DESCENT;
  ASSERT_EQ(EnterInt(PF_PerfApproachWindDir, 90), FIELD_REDRAW);
  EXPECT_EQ(L[0].lDir, 90);
  EXPECT_EQ(L[0].lAlt, 0);
  EXPECT_EQ(L[2].lAlt, 20000);  // the used level stays where it was
}

// The rows run on one plan, so accepted values stay and the checks after the loop read the last of
// them: QNH 28.06 and cabin rate -100. QNH has two ranges, one for hectopascals and one for
// inches, and 50.0 falls between them. In the selected speed fields, a value below 1 is read as a
// Mach number, which climb refuses with its own answer.
TEST_F(PerfTest, ApproachEntriesBounds) {
  struct Case {
    PlannerField f;
    Value v;
    int32_t result;
  } cases[] = {
      {PF_PerfApproachQnh, Value::Dbl(949.0), FIELD_OUT_OF_RANGE},
      {PF_PerfApproachQnh, Value::Dbl(1050.0), FIELD_REDRAW},
      {PF_PerfApproachQnh, Value::Dbl(50.0), FIELD_OUT_OF_RANGE},
      {PF_PerfApproachQnh, Value::Dbl(28.06), FIELD_REDRAW},
      {PF_PerfApproachTemp, Value::Int(100), FIELD_OUT_OF_RANGE},
      {PF_PerfApproachTemp, Value::Int(-99), FIELD_REDRAW},
      {PF_PerfApproachVapp, Value::Dbl(99.0), FIELD_OUT_OF_RANGE},
      {PF_PerfApproachVapp, Value::Dbl(350.0), FIELD_REDRAW},
      {PF_PerfCrzDesCabinRate, Value::Int(-99), FIELD_OUT_OF_RANGE},
      {PF_PerfCrzDesCabinRate, Value::Int(-1000), FIELD_OUT_OF_RANGE},
      {PF_PerfCrzDesCabinRate, Value::Int(-100), FIELD_REDRAW},
      {PF_PerfDesMach, Value::Dbl(1.0), FIELD_FORMAT_ERROR},
      {PF_PerfDesMach, Value::Dbl(0.81), FIELD_OUT_OF_RANGE},
      {PF_PerfDesSpd, Value::Dbl(99.0), FIELD_FORMAT_ERROR},
      {PF_PerfDesSpd, Value::Dbl(341.0), FIELD_OUT_OF_RANGE},
      {PF_PerfCrzSelSpd, Value::Dbl(50.0), FIELD_FORMAT_ERROR},
      {PF_PerfCrzSelSpd, Value::Dbl(0.87), FIELD_FORMAT_ERROR},
      {PF_PerfCrzSelSpd, Value::Dbl(331.0), FIELD_OUT_OF_RANGE},
      {PF_PerfClbSelSpd, Value::Dbl(0.8), FIELD_ONLY_SPD_ENTRY},
      {PF_PerfClbSelSpd, Value::Dbl(99.0), FIELD_FORMAT_ERROR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(planner::FieldTable(c.f).szName);
    EXPECT_EQ(Enter(c.f, c.v), c.result);
  }
  EXPECT_EQ(pv().dVrQnh, 28.06);  // the VERT REV QNH shows the approach QNH
  EXPECT_EQ(primary().lCabinRate, -100);
  // Clearing the cabin rate does not empty it but brings back the default of -350.
  ASSERT_EQ(Clear(PF_PerfCrzDesCabinRate), FIELD_REDRAW);
  EXPECT_EQ(primary().lCabinRate, -350);
  // The same field takes a speed or a Mach number; 0.82 goes to dCrzSelMach.
  ASSERT_EQ(EnterDbl(PF_PerfCrzSelSpd, 0.82), FIELD_REDRAW);
  EXPECT_EQ(primary().dCrzSelMach, 0.82);
}

// The reset drops all pilot entries of the approach. The go-around altitudes are derived anew from
// the destination as at take-off: 440 + 1505 = 1945, cut to 1940. The entered 3000 is lost and its
// entered mark cleared.
TEST_F(PerfTest, ApproachResetBoxesQnhAndTakesTheGoAroundDefaultsFromTheDestination) {
  primary().lDestElev = 440;
  // With -1 the database has no transition altitude for the approach, so after the reset that
  // field has nothing to show but brackets.
  primary().lApprTransAltDb = -1;
  ASSERT_EQ(EnterDbl(PF_PerfApproachQnh, 1013.0), FIELD_REDRAW);
  ASSERT_EQ(EnterInt(PF_PerfApproachMda, 900), FIELD_REDRAW);
  ASSERT_EQ(EnterInt(PF_PerfGoAroundThrRed, 3000), FIELD_REDRAW_NEXT);
  ResetPerfApproach();
  EXPECT_EQ(df(PF_PerfApproachQnh).lState, FIELD_BOXES);
  EXPECT_EQ(df(PF_PerfApproachMda).lState, FIELD_BRACKETS);
  EXPECT_EQ(df(PF_PerfApproachDh).lState, FIELD_BRACKETS);
  EXPECT_EQ(primary().lMda, -1);
  EXPECT_EQ(pv().lDh, -1);
  EXPECT_EQ(primary().lGaThrRed, 1940);
  EXPECT_EQ(primary().lGaAcc, 1940);
  EXPECT_EQ(df(PF_PerfGoAroundThrRed).lEntered, 0);
  EXPECT_EQ(df(PF_PerfApproachTransAlt).lState, FIELD_BRACKETS);
}

// The idle factor field has a second use: text beginning with SPDUP is a command to the host and
// leaves the factor alone. The rate has to lie from 1 to 40, so 0 and 41 are refused.
TEST_F(PerfTest, IdleFactorAndSpeedUpCommands) {
  struct Case {
    const char* entry;
    int32_t result;
  } cases[] = {{"SPDUP ON", FIELD_REDRAW_NEXT}, {"SPDUP=41", FIELD_OUT_OF_RANGE},
               {"SPDUP=0", FIELD_OUT_OF_RANGE}, {"SPDUP-X", FIELD_OUT_OF_RANGE},
               {"SPDUP=40", FIELD_REDRAW_NEXT}, {"+.5", FIELD_REDRAW_NEXT},
               {"11", FIELD_OUT_OF_RANGE},     {"A", FIELD_FORMAT_ERROR},
               {"+1.25", FIELD_FORMAT_ERROR}};
  host().lSpeedUp = 0;
  host().dSpeedUp = 1.0;
  PlannerPageValues& pg = rec().Fields.Pages;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(Op(PF_AcStatusIdleFactor, FIELD_OP_ENTER, c.entry), c.result);
  }
  // The loop's last rows were refused, so the rate of 40 and the factor from +.5 still stand. The
  // factor is kept twice, as a number and as text with a sign and a leading zero.
  EXPECT_EQ(host().lSpeedUp, 1);
  EXPECT_EQ(host().dSpeedUp, 40.0);
  EXPECT_EQ(Text(pg.szIdleFactor, sizeof pg.szIdleFactor), "+0.5");
  EXPECT_EQ(pg.dIdleFactorValue, 0.5);

  EXPECT_EQ(EnterDbl(PF_AcStatusPerfFactor, 10.0), FIELD_FORMAT_ERROR);
  ASSERT_EQ(EnterDbl(PF_AcStatusPerfFactor, -9.9), FIELD_REDRAW);
  // Clearing the idle factor also resets the performance factor, from -9.9 to 1.0. A further clear
  // is refused because the defaults are already shown.
  ASSERT_EQ(Clear(PF_AcStatusIdleFactor), FIELD_REDRAW_NEXT);
  EXPECT_EQ(Text(pg.szIdleFactor, sizeof pg.szIdleFactor), "+1.0");
  EXPECT_EQ(pg.dIdleFactorValue, 1.0);
  EXPECT_EQ(pg.dPerfFactor, 1.0);
  EXPECT_EQ(Clear(PF_AcStatusIdleFactor), FIELD_NOT_ALLOWED);
}

// ARM is the code accepted here; it changes how the idle and performance factors are shown, to
// cyan and to a plain value. Clearing the code empties its text and turns the performance factor
// green again.
TEST_F(PerfTest, ChangeCodeArmShowsTheIdleFactorInCyan) {
  EXPECT_EQ(EnterText(PF_AcStatusChgCode, "ARX"), FIELD_NOT_ALLOWED);
  EXPECT_EQ(Clear(PF_AcStatusChgCode), FIELD_NOT_ALLOWED);
  ASSERT_EQ(EnterText(PF_AcStatusChgCode, "ARM"), FIELD_REDRAW);
  EXPECT_EQ(df(PF_AcStatusIdleFactor).lState, FIELD_CYAN);
  EXPECT_EQ(df(PF_AcStatusPerfFactor).lState, FIELD_VALUE);
  ASSERT_EQ(Clear(PF_AcStatusChgCode), FIELD_REDRAW);
  EXPECT_EQ(df(PF_AcStatusChgCode).lState, FIELD_BRACKETS);
  EXPECT_EQ(df(PF_AcStatusPerfFactor).lState, FIELD_GREEN);
  EXPECT_EQ(rec().Fields.Pages.szChgCode[0], '\0');
}

// A refused entry must have no side effect. Each row compares the whole plan record and the whole
// field record byte by byte with copies taken just before, then the fuel on board and the host's
// speed-up rate, which lie outside both.
TEST_F(PerfTest, RefusedEntriesLeaveThePlanItsFieldsAndTheAircraftAsTheyWere) {
  DepartureRunway(392, 3000);
  host().lDeratedTo = 1;
  const int16_t table[8] = {5, 0};
  std::memcpy(host().sDeratedLevel, table, sizeof table);
  // An entered ACC of 2000 is what makes THR RED 2500 fail in the table, and the short level list
  // above does the same for D07.
  ASSERT_EQ(EnterInt(PF_PerfTakeOffAcc, 2000), FIELD_REDRAW_PAGE);
  ASSERT_EQ(EnterText(PF_PerfApproachDh, "NO"), FIELD_REDRAW);
  modelav().dFob = 12.5;
  struct Case {
    PlannerField f;
    Value v;
    int32_t result;
  } cases[] = {
      {PF_InitBBlock, Value::Dbl(150.1), 3},        {PF_InitBZfw, Value::Dbl(34.9), 3},
      {PF_InitBTaxi, Value::Dbl(10.0), 3},          {PF_InitBRteRsv, Value::Dbl(-0.1), 3},
      {PF_InitBFinalTime, Value::Dbl(-1.0), 3},     {PF_InitBTripWind, Value::Dbl(501.0), 3},
      {PF_PerfTakeOffThrRed, Value::Int(2500), 3},  {PF_PerfTakeOffFlexTemp, Value::Text("D07"), 5},
      {PF_PerfTakeOffFlexTemp, Value::Text("F5X"), 8}, {PF_PerfApproachDh, Value::Text("0700"), 8},
      {PF_PerfApproachWindDir, Value::Int(361), 3}, {PF_AcStatusIdleFactor, Value::Text("SPDUP=41"), 3},
      {PF_AcStatusIdleFactor, Value::Text("-10.5"), 8}, {PF_AcStatusPerfFactor, Value::Dbl(-9.91), 8},
  };
  // The copies are raw bytes, so the plan's elements are compared by their pointers and not by
  // their content.
  std::vector<unsigned char> plan(sizeof(FPLN)), fields(sizeof rec().Fields);
  for (const Case& c : cases) {
    SCOPED_TRACE(planner::FieldTable(c.f).szName);
    std::memcpy(plan.data(), &primary(), plan.size());
    std::memcpy(fields.data(), &rec().Fields, fields.size());
    const double fob = modelav().dFob;
    const double speedUp = host().dSpeedUp;
    EXPECT_EQ(Enter(c.f, c.v), c.result);
    EXPECT_EQ(std::memcmp(plan.data(), &primary(), plan.size()), 0);
    EXPECT_EQ(std::memcmp(fields.data(), &rec().Fields, fields.size()), 0);
    EXPECT_EQ(modelav().dFob, fob);
    EXPECT_EQ(host().dSpeedUp, speedUp);
  }
}

// Destination data counts as complete once QNH, a wind direction and a temperature are in; no wind
// speed is needed. The message may go from both MCDUs with the third entry but not before.
TEST_F(PerfTest, DestinationDataCompleteRemovesEnterDestData) {
  ASSERT_EQ(EnterDbl(PF_PerfApproachQnh, 1013.0), FIELD_REDRAW);
  ASSERT_EQ(EnterInt(PF_PerfApproachWindDir, 90), FIELD_REDRAW);
  EXPECT_TRUE(mcdu(0).removed.empty());
  ASSERT_EQ(EnterInt(PF_PerfApproachTemp, 15), FIELD_REDRAW);
  for (int32_t s = 0; s < 2; ++s)
    EXPECT_EQ(mcdu(s).removed, std::vector<int32_t>{MCDU_MSG_ENTER_DEST_DATA}) << s;
}

// Descent Mach and speed are cleared as a pair: with just the speed entered, a clear on the Mach
// field is accepted. Valid predictions then fill both, Mach from dPerfShown[0] and speed from
// dPerfShown[1], without an entered mark; without them the fields show dashes.
TEST_F(PerfTest, DescentMachClearShowsThePredictedSpeedsOrDashes) {
  EXPECT_EQ(Clear(PF_PerfDesMach), FIELD_NOT_ALLOWED);
  ASSERT_EQ(EnterDbl(PF_PerfDesSpd, 300.0), FIELD_REDRAW);
  pv().dPerfShown[0] = 0.78;
  pv().dPerfShown[1] = 290.0;
  primary().lPredValid = 1;
  ASSERT_EQ(Clear(PF_PerfDesMach), FIELD_REDRAW_NEXT);
  EXPECT_EQ(primary().dDesMach, 0.78);
  EXPECT_EQ(primary().dDesSpd, 290.0);
  EXPECT_EQ(df(PF_PerfDesSpd).lState, FIELD_VALUE);
  EXPECT_EQ(df(PF_PerfDesSpd).lEntered, 0);
  ASSERT_EQ(EnterDbl(PF_PerfDesMach, 0.8), FIELD_REDRAW);
  primary().lPredValid = 0;
  ASSERT_EQ(Clear(PF_PerfDesMach), FIELD_REDRAW_NEXT);
  EXPECT_EQ(df(PF_PerfDesMach).lState, FIELD_DASHES);
}

TEST_F(PerfTest, PredictedToLevelsLieBetweenThePresentAndTheTargetLevels) {
  // 12090 ft is cut to level 120; rounding would give 121, and the descent entry of 121 below
  // would then be accepted. The selected 8000 ft gives level 80.
  modelav().dPressAlt = 12090.0;  // FL120
  fcu().dSelAlt = 8000.0;
  primary().lCrzFl = 350;
  EXPECT_EQ(EnterInt(PF_PerfClbPredTo, 119), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(EnterInt(PF_PerfClbPredTo, 351), FIELD_OUT_OF_RANGE);
  ASSERT_EQ(EnterInt(PF_PerfClbPredTo, 200), FIELD_REDRAW);
  // The clear puts in the selected level of 80, though as an entry it would be under the climb
  // minimum of 120.
  ASSERT_EQ(Clear(PF_PerfClbPredTo), FIELD_REDRAW);
  EXPECT_EQ(primary().lClbPredTo, 80);
  EXPECT_EQ(EnterInt(PF_PerfDesPredTo, 79), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(EnterInt(PF_PerfDesPredTo, 121), FIELD_OUT_OF_RANGE);
  ASSERT_EQ(EnterInt(PF_PerfDesPredTo, 100), FIELD_REDRAW);
}

// The secondary page has fields of its own that run the same rules on the secondary plan and on
// page values index 1. The primary plan, its field states and its page values must stay untouched.
TEST_F(PerfTest, SecondaryTwinsThatBehaveAlikeActOnTheSecondaryPlan) {
  primary().lV1 = 0;
  ASSERT_EQ(EnterInt(PF_SecPerfTakeOffV1, 140), FIELD_REDRAW);
  EXPECT_EQ(rec().SecondaryFPLN.lV1, 140);
  EXPECT_EQ(df(PF_SecPerfTakeOffV1).lState, FIELD_VALUE);
  EXPECT_EQ(primary().lV1, 0);
  EXPECT_NE(df(PF_PerfTakeOffV1).lState, FIELD_VALUE);
  ASSERT_EQ(EnterText(PF_SecPerfApproachDh, "250"), FIELD_REDRAW);
  EXPECT_EQ(rec().Fields.Pages.Plan[1].lDh, 250);
  EXPECT_NE(pv().lDh, 250);
}

// Clearing works in two steps: the first drops the pilot's 6000 and returns the database's 5000,
// the second removes that too and leaves -1. A third is refused. On the approach page a database
// value cannot be cleared at all.
TEST_F(PerfTest, TransitionAltitudeClearReturnsTheDatabaseValueThenRemovesIt) {
  primary().lTransAltDb = 5000;
  ResetPerfTakeOff();
  EXPECT_EQ(primary().lTransAlt, 5000);
  EXPECT_EQ(df(PF_PerfTakeOffTransAlt).lState, FIELD_VALUE);
  EXPECT_EQ(EnterInt(PF_PerfTakeOffTransAlt, 41001), FIELD_OUT_OF_RANGE);
  ASSERT_EQ(EnterInt(PF_PerfTakeOffTransAlt, 6004), FIELD_REDRAW);
  EXPECT_EQ(primary().lTransAlt, 6000);
  ASSERT_EQ(Clear(PF_PerfTakeOffTransAlt), FIELD_REDRAW);  // entered: the database value
  EXPECT_EQ(primary().lTransAlt, 5000);
  ASSERT_EQ(Clear(PF_PerfTakeOffTransAlt), FIELD_REDRAW);  // shown: removed
  EXPECT_EQ(primary().lTransAlt, -1);
  EXPECT_EQ(df(PF_PerfTakeOffTransAlt).lState, FIELD_BRACKETS);
  EXPECT_EQ(Clear(PF_PerfTakeOffTransAlt), FIELD_NOT_ALLOWED);
  // the approach's has only the first kind
  primary().lApprTransAltDb = 4000;
  ResetPerfApproach();
  EXPECT_EQ(Clear(PF_PerfApproachTransAlt), FIELD_NOT_ALLOWED);
}

TEST_F(PerfTest, WithoutAnOriginElevationTheTakeOffAltitudesShowBrackets) {
  // Both sources of the origin's elevation are taken away, the runway by its empty name and the
  // airport by kElevNone, so that the reset has nothing to add the default height to and stores
  // -1.
  primary().ProcRwy[0].szRwy[0] = '\0';
  primary().lFromElev = planner::kElevNone;
  ResetPerfTakeOff();
  for (PlannerField f : {PF_PerfTakeOffThrRed, PF_PerfTakeOffAcc, PF_PerfTakeOffEngOutAcc})
    EXPECT_EQ(df(f).lState, FIELD_BRACKETS) << planner::FieldTable(f).szName;
  EXPECT_EQ(primary().lThrRed, -1);
  EXPECT_EQ(primary().lAcc, -1);
}

TEST_F(PerfTest, ApproachSpeedClearShowsThePredictionOrDashes) {
  EXPECT_EQ(Clear(PF_PerfApproachVapp), FIELD_NOT_ALLOWED);
  ASSERT_EQ(EnterDbl(PF_PerfApproachVapp, 140.0), FIELD_REDRAW);
  // Without a valid prediction the cleared speed has no value to fall back on, so the field shows
  // dashes and no longer counts as entered.
  primary().lPredValid = 0;
  ASSERT_EQ(Clear(PF_PerfApproachVapp), FIELD_REDRAW);
  EXPECT_EQ(df(PF_PerfApproachVapp).lState, FIELD_DASHES);
  EXPECT_EQ(df(PF_PerfApproachVapp).lEntered, 0);
}

// The climb speed is shown with a Mach number when the cruise level is above the height where the
// two meet. For 300 kt, level 200 lies below it and leaves the Mach blank, while level 390 lies
// above it. The speed is entered again after the level changes, because the entry is what computes
// the Mach.
TEST_F(PerfTest, ClimbSelectedSpeedShowsItsMachWhenTheCruiseLiesAboveTheCrossover) {
  df(PF_InitACrzFl).lState = FIELD_VALUE;
  primary().lCrzFl = 200;  // below the crossover of 300 kt
  ASSERT_EQ(EnterDbl(PF_PerfClbSelSpd, 300.0), FIELD_REDRAW_NEXT);
  EXPECT_EQ(df(PF_PerfClbSelMach).lState, FIELD_BLANK);
  primary().lCrzFl = 390;
  ASSERT_EQ(EnterDbl(PF_PerfClbSelSpd, 300.0), FIELD_REDRAW_NEXT);
  EXPECT_EQ(df(PF_PerfClbSelMach).lState, FIELD_GREEN);
  // at the crossover the speed is COMPUTE's reference Mach
  EXPECT_NEAR(primary().dClbSelMach, 0.80, 1e-3);
}

}  // namespace
