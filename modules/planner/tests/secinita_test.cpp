// The SEC INIT A and SEC ALTERNATE twins through the MCDU call driver: the
// primaries' rows run on their twins, with the secondary's differences.
#include "inita_fixture.h"

namespace {

using mcdudrv::Value;

class SecInitATest : public InitATest {
 protected:
  FPLN& sec() { return rec().SecondaryFPLN; }
  int32_t SecFromTo(const std::string& from, const std::string& to) {
    return drv().Compound(table(), {{PF_SecInitAFrom, Value::Text(from)}, {PF_SecInitATo, Value::Text(to)}});
  }
  static inline int32_t s_calls = 0;
};

// One entry on a primary field and on its twin, from the same start.
TEST_F(SecInitATest, TwinsAnswerAsTheirPrimariesSaveForTheirDifferences) {
  struct Case {
    const char* name;
    PlannerField f;
    int32_t op;
    Value v;
    int32_t lPrimary, lSecondary;
  } cases[] = {
      {"TROPO entry redraws only the field", PF_InitATropo, FIELD_OP_ENTER, Value::Int(30000), FIELD_REDRAW_PAGE,
       FIELD_REDRAW},
      {"TROPO bounds", PF_InitATropo, FIELD_OP_ENTER, Value::Int(41001), FIELD_OUT_OF_RANGE, FIELD_OUT_OF_RANGE},
      {"CRZ FL above the aircraft in descent", PF_InitACrzFl, FIELD_OP_ENTER, Value::Int(350), FIELD_OUT_OF_RANGE,
       FIELD_REDRAW_NEXT},
      {"CRZ FL bounds", PF_InitACrzFl, FIELD_OP_ENTER, Value::Int(451), FIELD_OUT_OF_RANGE, FIELD_OUT_OF_RANGE},
      {"COST INDEX", PF_InitACostIndex, FIELD_OP_ENTER, Value::Int(80), FIELD_REDRAW, FIELD_REDRAW},
      {"COST INDEX bounds", PF_InitACostIndex, FIELD_OP_ENTER, Value::Int(1000), FIELD_OUT_OF_RANGE,
       FIELD_OUT_OF_RANGE},
      {"FLT NBR of eleven", PF_InitAFltNbr, FIELD_OP_ENTER, Value::Text("ABCDEFGHIJK"), FIELD_FORMAT_ERROR,
       FIELD_FORMAT_ERROR},
      {"ALTN commit without a check", PF_InitAAltn, FIELD_OP_COMMIT, Value::Text("XADU"), FIELD_NOT_ALLOWED,
       FIELD_NOT_ALLOWED},
      {"OTHER ALTN commit without a check", PF_AltnIdent, FIELD_OP_COMMIT, Value::Text("XADU"),
       FIELD_NOT_ALLOWED, FIELD_NOT_ALLOWED},
      {"TO unknown", PF_InitATo, FIELD_OP_UNKNOWN, Value::Text("XNON"), FIELD_OPEN_NEW_RWY, FIELD_OPEN_NEW_RWY},
  };
  steerer().lPhase = PHASE_DESCENT;
  modelav().dAltitude = 20000.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlannerField twin = planner::FieldTable(c.f).twin;
    ASSERT_NE(twin, PF_NONE);
    rec().Fields.Pages.lAptChecked = 0;
    planner::Ctx().fieldVars[1].lAptChecked = 0;
    EXPECT_EQ(drv().Op(table(), c.f, c.op, &c.v), c.lPrimary);
    EXPECT_EQ(drv().Op(table(), twin, c.op, &c.v), c.lSecondary);
  }
  EXPECT_EQ(sec().lTropo, 30000);
  EXPECT_EQ(sec().lCrzFl, 350);
  EXPECT_EQ(primary().lCrzFl, -1);
  EXPECT_EQ(sec().lCostIndex, 80);
}

TEST_F(SecInitATest, SecFromToRebuildsTheSecondaryWithBracketsAndTellsTheOtherSide) {
  df(PF_SecInitACostIndex).lState = FIELD_DASHES_FIXED;
  for (PlannerField f : {PF_SecPerfApproachQnh, PF_PerfTakeOffToShift, PF_PerfApproachQnh})
    df(f).lState = FIELD_VALUE;
  rec().Fields.Pages.lIrsAligned = 1;
  s_calls = 0;
  fcu().FcuSetSpdDot = [](int32_t) { ++s_calls; };
  ASSERT_EQ(SecFromTo("XAOR", "XADS"), 0);
  const FPLN& p = sec();
  EXPECT_EQ(Text(p.szFrom, 5), "XAOR");
  EXPECT_EQ(Text(p.szTo, 5), "XADS");
  EXPECT_EQ(df(PF_SecInitATo).lState, FIELD_VALUE);
  EXPECT_EQ(p.InitPos[0].dValue, navdb::kRefLat);
  // brackets where the primary shows boxes
  EXPECT_EQ(df(PF_SecInitACostIndex).lState, FIELD_BRACKETS);
  EXPECT_EQ(df(PF_SecInitACrzFl).lState, FIELD_BRACKETS);
  EXPECT_EQ(df(PF_SecInitACrzTemp).lState, FIELD_BRACKETS);
  EXPECT_EQ(p.lCrzFl, -1);
  // no alignment, no FCU, no message: the secondary plan is not flown
  EXPECT_EQ(rec().Fields.Pages.lPosChanged, 0);
  EXPECT_EQ(rec().Fields.Pages.lIrsAligned, 1);
  EXPECT_EQ(s_calls, 0);
  for (int32_t s = 0; s < 2; ++s) EXPECT_TRUE(mcdu(s).removed.empty()) << s;
  EXPECT_EQ(mcdu(1).pages, std::vector<int32_t>{MCDU_EVENT_SEC_REBUILT});
  // the secondary's take-off and approach data reset, the primary's left
  EXPECT_EQ(df(PF_SecPerfTakeOffToShift).lState, FIELD_BRACKETS_STAR);
  EXPECT_EQ(df(PF_SecPerfApproachQnh).lState, FIELD_BRACKETS);
  EXPECT_EQ(df(PF_PerfTakeOffToShift).lState, FIELD_VALUE);
  EXPECT_EQ(df(PF_PerfApproachQnh).lState, FIELD_VALUE);
  // the default alternate into the secondary plan
  EXPECT_EQ(Text(p.szAltn, 5), "XADU");
  EXPECT_EQ(rec().Fields.Pages.lAltnNone[1], 0);
  EXPECT_EQ(Text(primary().szTo, 5), "");
  fcu().FcuSetSpdDot = nullptr;
}

TEST_F(SecInitATest, SecCoRteFallsBackToBracketsAndSendsTheSecondaryEvent) {
  ASSERT_EQ(EnterText(PF_SecInitACoRte, "XAODS03"), FIELD_REDRAW_PAGE);
  const FPLN& p = sec();
  EXPECT_EQ(Text(p.szTo, 5), "XADS");
  EXPECT_EQ(df(PF_SecInitACostIndex).lState, FIELD_BRACKETS);  // the route has no cost index
  EXPECT_EQ(mcdu(1).pages, std::vector<int32_t>{MCDU_EVENT_SEC_REBUILT});
  const auto& r = mcdu(0).removed;
  EXPECT_EQ(std::find(r.begin(), r.end(), MCDU_MSG_POSITION_INVALID), r.end());
  EXPECT_EQ(Text(primary().szTo, 5), "");
}

TEST_F(SecInitATest, SecAltnKeepsTheDescentWinds) {
  ASSERT_EQ(SecFromTo("XAOR", "XADS"), 0);
  for (int32_t k = 0; k < 6; ++k) sec().DesWind[k] = WindLevel{100 + k, 10, 1000 * (k + 1), 1};
  ASSERT_EQ(EnterText(PF_SecInitAAltn, "XAEQ"), FIELD_REDRAW);
  EXPECT_EQ(Text(sec().szAltn, 5), "XAEQ");
  for (int32_t k = 0; k < 6; ++k) EXPECT_EQ(sec().DesWind[k].lAlt, 1000 * (k + 1)) << k;
}

// The secondary list times every alternate as OTHER ALTN is timed: 210 kt
// taken as the ground speed, whatever the true airspeed up there.
TEST_F(SecInitATest, SecAlternateListTimesEveryEntryAt210Kt) {
  ASSERT_EQ(SecFromTo("XAOR", "XADS"), 0);
  FPLN& p = sec();
  p.lPredValid = 1;
  p.dExtraFuel = 3.0;
  p.dAltnFuel = 4.0;
  modelav().GetFuelRate = [](int32_t, int32_t, int32_t, int32_t) { return 2100.0; };
  drv().Service(rec().Fields.Procs.InitSecAltnList, 0, 0);
  const PlannerPageValues& pg = rec().Fields.Pages;
  ASSERT_GE(pg.lAltnTabCount, 3);
  // XADU 90 NM away: 90 x 60 / 210 minutes at MODELAV's rate, in tonnes
  EXPECT_NEAR(pg.pAltnTab[0].dEfob, 7.0 - 90.0 * 60.0 / 210.0 * 2.1, 1e-9);
  EXPECT_NEAR(pg.pAltnTab[1].dEfob, 7.0 - 180.0 * 60.0 / 210.0 * 2.1, 1e-9);
}

}  // namespace
