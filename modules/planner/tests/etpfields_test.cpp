// EQUI-TIME POINT, CLOSEST AIRPORTS and PREDICTIVE GPS fields through the
// MCDU call driver, and the EQUI-TIME POINT airport pair that follows the
// plan, on the sample navigation database.
#include <gtest/gtest.h>

#include <cstdio>

#include "mcdudrv/driver.h"
#include "scenario_fixture.h"

namespace {

using mcdudrv::Value;

// Drives page fields by their PlannerField number and compares the answer code with what the
// record then holds, so a refusal can be told from an entry that was taken. Entries and clears
// pass through the MCDU call driver on side 0; 0 and FIELD_REDRAW_PAGE both stand for a call that
// was taken. The last three tests work from the plan's side instead: FromTo or a direct change of
// szTo sets the cities, and InitWindTables rebuilds the airport pair from them. The flight phase
// is part of the input, because clearing the GPS destination time gives different results in
// cruise and before take-off.
class EtpFieldsTest : public ScenarioTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first: rig_, the fakes and the record are used right after it.
    ScenarioTest::SetUp();
    rig_->Side(0);
    pxtest::FakeSteerer::Rec().lPhase = PHASE_PREFLIGHT;
    // the fifth ident is enterable from software standard 2, as the record
    // binds it then
    df(PF_ClosestAptIdent5).pHandler = OnClosestAptIdent5;
  }
  DataField& df(PlannerField f) { return rec().Fields.df[f]; }
  PlannerPageValues& pg() { return rec().Fields.Pages; }
  mcdudrv::Driver& drv() { return rig_->Drv(); }
  mcdudrv::Table table() { return drv().Planner(); }
  // Sends one operation and returns its answer. drv().Enter goes further and makes the duplicate
  // and select calls too, which the test of several matches relies on.
  int32_t Op(PlannerField f, int32_t op, const Value& v) { return drv().Op(table(), f, op, &v); }
  int32_t Enter(PlannerField f, const Value& v) { return Op(f, FIELD_OP_ENTER, v); }
  int32_t Clear(PlannerField f) { return drv().Clear(table(), f); }
  // Direction and speed travel as the two parts of one entry, so a bad part has to stop the good
  // one from being stored as well.
  int32_t TruWind(PlannerField dir, int32_t d, PlannerField spd, int32_t s) {
    return drv().Compound(table(), {{dir, Value::Int(d)}, {spd, Value::Int(s)}});
  }
};

TEST_F(EtpFieldsTest, TruWindNorthIsStoredAsZeroAndIsNeverCleared) {
  // 360 and 0 are the same direction, and the record keeps only 0 for it: 360/50 is stored as 0
  // and 50.
  ASSERT_EQ(TruWind(PF_EquiTimeWindDir1, 360, PF_EquiTimeWindSpd1, 50), 0);
  EXPECT_EQ(pg().Etp.lWindDir[0], 0);
  EXPECT_EQ(pg().Etp.lWindSpd[0], 50);
  EXPECT_EQ(df(PF_EquiTimeWindDir1).lState, FIELD_VALUE);
  EXPECT_EQ(df(PF_EquiTimeWindDir1).lEntered, 1);
  // CLR is refused although a pilot entry is in place (lEntered is 1), so a wind can only be
  // replaced.
  EXPECT_EQ(Clear(PF_EquiTimeWindDir1), FIELD_NOT_ALLOWED);
  EXPECT_EQ(Clear(PF_EquiTimeWindSpd1), FIELD_NOT_ALLOWED);
  // a refused part leaves the airport's wind as it was
  const int32_t lDir2 = pg().Etp.lWindDir[1];
  // Each refusal has one good part: direction 90 with speed 201, then speed 20 with direction 361.
  // Storing the parts one after the other would leave 90 in the first case, so the old direction
  // is compared afterwards.
  EXPECT_EQ(TruWind(PF_EquiTimeWindDir2, 90, PF_EquiTimeWindSpd2, 201), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(TruWind(PF_EquiTimeWindDir1, 361, PF_EquiTimeWindSpd1, 20), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(pg().Etp.lWindSpd[0], 50);
  EXPECT_EQ(pg().Etp.lWindDir[1], lDir2);
  EXPECT_NE(df(PF_EquiTimeWindDir2).lState, FIELD_VALUE);
}

TEST_F(EtpFieldsTest, ClosestAirportWindComponentRange) {
  struct Case {
    double d;
    // Both limits belong to the range: 500.0 is taken and 500.5 refused, and likewise on the
    // negative side.
    int32_t result;
  } cases[] = {{-500.0, FIELD_REDRAW_PAGE}, {500.0, FIELD_REDRAW_PAGE}, {500.5, FIELD_OUT_OF_RANGE},
               {-500.5, FIELD_OUT_OF_RANGE}, {-12.5, FIELD_REDRAW_PAGE}};
  for (const Case& c : cases) {
    // 7.0 is a marker that no case enters. It is set again for each case, so a refused value must
    // leave 7.0 and a taken one must replace it.
    pg().Closest.dWind[2] = 7.0;
    EXPECT_EQ(Enter(PF_ClosestAptWind3, Value::Dbl(c.d)), c.result) << c.d;
    EXPECT_EQ(pg().Closest.dWind[2], c.result == FIELD_REDRAW_PAGE ? c.d : 7.0) << c.d;
  }
  // This depends on the order of the cases: the last one, -12.5, was taken, so the field shows a
  // value before the CLR.
  EXPECT_EQ(df(PF_ClosestAptWind3).lState, FIELD_VALUE);
  EXPECT_EQ(Clear(PF_ClosestAptWind3), FIELD_REDRAW_PAGE);
  EXPECT_EQ(pg().Closest.dWind[2], 0.0);
  EXPECT_EQ(df(PF_ClosestAptWind3).lState, FIELD_BRACKETS);
  EXPECT_EQ(Clear(PF_ClosestAptWind3), FIELD_REDRAW_PAGE);  // nothing entered: still answered
}

TEST_F(EtpFieldsTest, FifthAirportIsLookedUpAndCountedOnce) {
  ClosestAptTable& t = pg().Closest;
  // The count is independent of the slot: with three lines counted, the fifth airport still goes
  // to index 4 and the count becomes 4, not 5.
  t.lNbLines = 3;
  // Three letters are out of range, while a four-letter ident that the database lacks gets an
  // answer of its own. Neither changes the count.
  EXPECT_EQ(Enter(PF_ClosestAptIdent5, Value::Text("XAO")), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Enter(PF_ClosestAptIdent5, Value::Text("XAZZ")), FIELD_NOT_IN_DATABASE);
  EXPECT_EQ(t.lNbLines, 3);
  // XADS: 120 NM north of the aircraft
  ASSERT_EQ(Enter(PF_ClosestAptIdent5, Value::Text("XADS")), 0);
  EXPECT_STREQ(t.szIdent[4], "XADS");
  // Latitudes are in minutes, and a minute of latitude is one NM: 2820 is 47N, so 120 NM due north
  // starts from 2700, which is 45N.
  EXPECT_EQ(t.dLat[4], 2820.0);
  EXPECT_NEAR(t.dDist[4], 120.0, 1e-6);
  EXPECT_NEAR(t.dBrg[4], 0.0, 1e-6);
  EXPECT_EQ(t.lNbLines, 4);
  EXPECT_EQ(df(PF_ClosestAptDist5).lState, FIELD_VALUE);
  // replacing the pilot's airport does not count it again
  ASSERT_EQ(Enter(PF_ClosestAptIdent5, Value::Text("XAEQ")), 0);
  EXPECT_STREQ(t.szIdent[4], "XAEQ");
  EXPECT_EQ(t.lNbLines, 4);
  EXPECT_EQ(Clear(PF_ClosestAptIdent5), FIELD_REDRAW_PAGE);
  EXPECT_EQ(t.lNbLines, 3);
  EXPECT_EQ(t.szIdent[4][0], '\0');
  EXPECT_EQ(df(PF_ClosestAptIdent5).lState, FIELD_BRACKETS);
  EXPECT_EQ(df(PF_ClosestAptTime5).lState, FIELD_BLANK);
  // The slot is already empty, so a second CLR is refused and must not take another line off the
  // count.
  EXPECT_EQ(Clear(PF_ClosestAptIdent5), FIELD_NOT_ALLOWED);
  EXPECT_EQ(t.lNbLines, 3);
  // a count already 0 stays 0
  ASSERT_EQ(Enter(PF_ClosestAptIdent5, Value::Text("XADS")), 0);
  t.lNbLines = 0;
  EXPECT_EQ(Clear(PF_ClosestAptIdent5), FIELD_REDRAW_PAGE);
  EXPECT_EQ(t.lNbLines, 0);
}

TEST_F(EtpFieldsTest, FifthAirportOfSeveralMatchesStoresNothing) {
  ClosestAptTable& t = pg().Closest;
  t.lNbLines = 2;
  // The log is emptied so that call 0 below is the entry itself.
  drv().ClearCalls();
  drv().Enter(table(), PF_ClosestAptIdent5, Value::Text("XADU"));
  // Checked with ASSERT because the lines below index the log up to 2.
  ASSERT_GE(drv().Calls().size(), 3u);
  EXPECT_EQ(drv().Calls()[0].result, FIELD_HOLD_DUPLICATE);
  EXPECT_EQ(drv().Calls()[1].op, FIELD_OP_DUPLICATE);
  EXPECT_EQ(drv().Calls()[1].result, FIELD_HOLD_DUPLICATE);
  EXPECT_EQ(drv().Calls()[2].op, FIELD_OP_SELECT);
  // The select call only answers that the check passed; the ident and the count must still be
  // untouched after it.
  EXPECT_EQ(drv().Calls()[2].result, FIELD_CHECK_PASSED);
  EXPECT_EQ(t.szIdent[4][0], '\0');
  EXPECT_EQ(t.lNbLines, 2);
}

TEST_F(EtpFieldsTest, PredictiveGpsTimes) {
  PredGpsValues& g = pg().PredGps;
  // Times are minutes of the day: 1440 (24 x 60) is the last one taken and 1441 is refused.
  EXPECT_EQ(Enter(PF_PredGpsDestEta, Value::Dbl(1441.0)), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Clear(PF_PredGpsDestEta), FIELD_NOT_ALLOWED);
  ASSERT_EQ(Enter(PF_PredGpsDestEta, Value::Dbl(1440.0)), 0);
  EXPECT_EQ(g.dDestEta, 1440.0);
  // CLR in cruise: the predicted destination time again
  pxtest::FakeSteerer::Rec().lPhase = PHASE_CRUISE;
  primary().lPredValid = 1;
  primary().dDestUtc = 754.5;
  // The pilot's 1440 gives way to the prediction, 754.5 or 12:34:30. The field still shows a
  // value, but lEntered falls to 0 because it is no longer the pilot's.
  EXPECT_EQ(Clear(PF_PredGpsDestEta), 0);
  EXPECT_EQ(g.dDestEta, 754.5);
  EXPECT_EQ(df(PF_PredGpsDestEta).lState, FIELD_VALUE);
  EXPECT_EQ(df(PF_PredGpsDestEta).lEntered, 0);
  // before take-off with no time to fly from: boxes
  pxtest::FakeSteerer::Rec().lPhase = PHASE_PREFLIGHT;
  primary().dTakeOffTime = -1.0;
  primary().lTimeCstrSet = 0;
  // A new entry is needed first, since the CLR before it left a computed time and not a pilot
  // entry.
  ASSERT_EQ(Enter(PF_PredGpsDestEta, Value::Dbl(600.0)), 0);
  EXPECT_EQ(Clear(PF_PredGpsDestEta), 0);
  EXPECT_EQ(df(PF_PredGpsDestEta).lState, FIELD_BOXES);

  // Midnight is a valid time, so a stored 0.0 does not mean that nothing was entered.
  ASSERT_EQ(Enter(PF_PredGpsWptEta, Value::Dbl(0.0)), 0);
  EXPECT_EQ(g.dWptEta, 0.0);
  EXPECT_EQ(Clear(PF_PredGpsWptEta), 0);
  EXPECT_EQ(df(PF_PredGpsWptEta).lState, FIELD_BOXES);
  EXPECT_EQ(Clear(PF_PredGpsWptEta), FIELD_NOT_ALLOWED);
}

TEST_F(EtpFieldsTest, DeselectedSatellitesOpenTheNextLineAndRefuseATwin) {
  PredGpsValues& g = pg().PredGps;
  df(PF_PredGpsDeselSat2).lState = FIELD_BLANK;
  EXPECT_EQ(Enter(PF_PredGpsDeselSat1, Value::Int(33)), FIELD_OUT_OF_RANGE);
  ASSERT_EQ(Enter(PF_PredGpsDeselSat1, Value::Int(12)), FIELD_REDRAW_PAGE);
  EXPECT_EQ(g.lCount, 1);
  EXPECT_EQ(g.lDeselSat[0], 12);
  EXPECT_EQ(df(PF_PredGpsDeselSat2).lState, FIELD_BRACKETS);
  EXPECT_EQ(Enter(PF_PredGpsDeselSat2, Value::Int(12)), FIELD_NOT_ALLOWED);
  EXPECT_EQ(g.lCount, 1);
  // 0 is taken and counted like another number, so lCount and not a zero value tells how many
  // lines are in use.
  ASSERT_EQ(Enter(PF_PredGpsDeselSat2, Value::Int(0)), FIELD_REDRAW_PAGE);
  EXPECT_EQ(g.lCount, 2);
  // a line replaced is not counted again
  ASSERT_EQ(Enter(PF_PredGpsDeselSat2, Value::Int(32)), FIELD_REDRAW_PAGE);
  EXPECT_EQ(g.lCount, 2);
  EXPECT_EQ(g.lDeselSat[1], 32);
  EXPECT_EQ(Clear(PF_PredGpsDeselSat1), FIELD_NOT_ALLOWED);
}

TEST_F(EtpFieldsTest, CityPairSetsTheAirportPair) {
  InitWindTables(0);
  EXPECT_EQ(df(PF_EquiTimeIdent1).lState, FIELD_BRACKETS);
  // The wind fields stay blank until their airport is known; only then do they open with brackets.
  EXPECT_EQ(df(PF_EquiTimeWindDir1).lState, FIELD_BLANK);
  FromTo("XAOR", "XADS");  // calls InitWindTables(1)
  // A reference into the record, so the checks after the later InitWindTables call see the new
  // contents.
  const EtpValues& v = pg().Etp;
  EXPECT_STREQ(v.szIdent[0], "XAOR");
  EXPECT_STREQ(v.szIdent[1], "XADS");
  EXPECT_STREQ(v.szAptIcao[1], "XA");
  EXPECT_EQ(v.dAptLat[0], navdb::kRefLat);
  EXPECT_EQ(v.dAptLat[1], 2820.0);
  EXPECT_EQ(df(PF_EquiTimeIdent1).lState, FIELD_VALUE);
  EXPECT_EQ(df(PF_EquiTimeWindDir2).lState, FIELD_BRACKETS);
  // mode 0 empties the pair
  InitWindTables(0);
  EXPECT_EQ(v.szIdent[0][0], '\0');
  EXPECT_EQ(v.dAptLat[1], 0.0);
  EXPECT_EQ(df(PF_EquiTimeIdent2).lState, FIELD_BRACKETS);
}

TEST_F(EtpFieldsTest, ToEqualToTheFirstAirportLeavesTheSecondEmpty) {
  FromTo("XAOR", "XADS");
  FPLN& p = primary();
  // Written straight into the plan, so nothing reacts to the change until InitWindTables runs.
  std::snprintf(p.szTo, sizeof p.szTo, "XAOR");
  InitWindTables(1);
  const EtpValues& v = pg().Etp;
  EXPECT_EQ(df(PF_EquiTimeIdent2).lState, FIELD_BRACKETS);
  EXPECT_EQ(df(PF_EquiTimeIdent2).lEntered, 0);
  EXPECT_EQ(df(PF_EquiTimeWindDir2).lState, FIELD_BLANK);
  EXPECT_EQ(df(PF_EquiTimeWindSpd2).lState, FIELD_BLANK);
  EXPECT_STREQ(v.szIdent[1], "XADS");  // stored, not shown
}

TEST_F(EtpFieldsTest, AirportNotInTheDatabaseStaysUnset) {
  FromTo("XAOR", "XADS");
  FPLN& p = primary();
  std::snprintf(p.szTo, sizeof p.szTo, "XAZZ");
  InitWindTables(1);
  const EtpValues& v = pg().Etp;
  EXPECT_EQ(df(PF_EquiTimeIdent2).lState, FIELD_BRACKETS);
  EXPECT_EQ(df(PF_EquiTimeWindDir2).lState, FIELD_BLANK);
  EXPECT_EQ(v.dAptLat[1], 2820.0);  // no other place's position under a new name
  EXPECT_STREQ(v.szIdent[1], "XADS");
  // the temporary plan's destination (mode 2) once the look-up succeeds
  std::snprintf(rec().TmpyFPLN.szTo, sizeof rec().TmpyFPLN.szTo, "XAEQ");
  std::snprintf(rec().TmpyFPLN.szToIcao, sizeof rec().TmpyFPLN.szToIcao, "XA");
  // The primary plan still holds XAZZ, so XAEQ can only have come from the temporary plan. The
  // first airport stays XAOR.
  InitWindTables(2);
  EXPECT_STREQ(v.szIdent[1], "XAEQ");
  EXPECT_EQ(v.dAptLat[1], 2750.0);
  EXPECT_EQ(df(PF_EquiTimeIdent2).lState, FIELD_VALUE);
  EXPECT_STREQ(v.szIdent[0], "XAOR");
}

}  // namespace
