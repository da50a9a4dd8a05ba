// The A320 data-field handlers through their field operations: ranges,
// what each entry writes into the plan and the pages, the HISTORY WIND lines
// around CRZ FL and the PERF DES FORECAST order. Expected values are worked
// by hand beside each case.
#include <cmath>
#include <cstdio>

#include "a320_fixture.h"
#include "mcdudrv/driver.h"
#include "planner/inita.h"
#include "planner/predictions.h"

namespace a320test {
namespace {

int32_t Op(FieldHandler h, int32_t lOp, int32_t v) { return h(lOp, &v); }
int32_t Op(FieldHandler h, int32_t lOp, double v) { return h(lOp, &v); }
int32_t OpText(FieldHandler h, int32_t lOp, const char* s) {
  char buf[25] = {};
  std::snprintf(buf, sizeof buf, "%s", s);
  return h(lOp, buf);
}

using HandlersTest = A320Test;

TEST_F(HandlersTest, FinalTimeGivesTheA320FinalFuel) {
  // 45 min x 0.041 t/min = 1.845 t, on INIT B and SEC INIT B
  for (int32_t plan = 0; plan < 2; ++plan) {
    FieldHandler h = plan == 0 ? OnInitBFinalTime320 : OnSecInitBFinalTime320;
    FPLN& p = plan == 0 ? prim() : sec();
    const PlannerField time = plan == 0 ? PF_InitBFinalTime : PF_SecInitBFinalTime;
    const PlannerField fuel = plan == 0 ? PF_InitBFinal : PF_SecInitBFinal;
    EXPECT_EQ(Op(h, FIELD_OP_ENTER, 45.0), FIELD_REDRAW_PAGE) << plan;
    EXPECT_NEAR(p.dFinal, 1.845, 1e-12) << plan;
    EXPECT_EQ(p.dFinalTime, 45.0) << plan;
    EXPECT_EQ(Df(time).lEntered, 1);
    EXPECT_EQ(Df(time).lState, FIELD_VALUE);
    EXPECT_EQ(Df(fuel).lEntered, 0);
    EXPECT_EQ(Df(fuel).lState, FIELD_DASHES);
    EXPECT_NEAR(Value<double>(fuel), 1.845, 1e-12);
    EXPECT_EQ(Op(h, FIELD_OP_ENTER, 90.5), FIELD_OUT_OF_RANGE);
    EXPECT_EQ(Op(h, FIELD_OP_ENTER, -0.5), FIELD_OUT_OF_RANGE);
    EXPECT_EQ(Op(h, FIELD_OP_CLEAR, 30.0), FIELD_NOT_ALLOWED);
    EXPECT_EQ(p.dFinalTime, 45.0);
  }
  EXPECT_EQ(Op(OnInitBFinalTime320, FIELD_OP_ENTER, 90.0), FIELD_REDRAW_PAGE);
  EXPECT_NEAR(prim().dFinal, 3.69, 1e-12);
}

TEST_F(HandlersTest, FuelPredFinalTimeOnlyWithAnEngineRunning) {
  EXPECT_EQ(Op(OnFuelPredFinalTime320, FIELD_OP_ENTER, 45.0), FIELD_NOT_ALLOWED);
  EXPECT_EQ(prim().dFinalTime, 30.0);
  for (int32_t eng = 0; eng < 2; ++eng) {
    N().man.lEngineRunning[0] = N().man.lEngineRunning[1] = 0;
    N().man.lEngineRunning[eng] = 1;
    EXPECT_EQ(Op(OnFuelPredFinalTime320, FIELD_OP_ENTER, 45.0), FIELD_REDRAW_PAGE) << eng;
    EXPECT_NEAR(prim().dFinal, 1.845, 1e-12);
    EXPECT_EQ(Df(PF_FuelPredFinal).lState, FIELD_DASHES);
    prim().dFinalTime = 30.0;
  }
}

TEST_F(HandlersTest, FuelOnBoardInPoundsSetsTheCostIndexOnce) {
  Stop();
  Start(1);
  prim().lCostIndex = -1;
  N().posted.clear();
  EXPECT_EQ(Op(OnFuelPredFob, FIELD_OP_ENTER, 46.5), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Op(OnFuelPredFob, FIELD_OP_ENTER, 22.0), FIELD_REDRAW_PAGE);
  EXPECT_NEAR(prim().dBlock, 9.9792, 1e-12);  // 22.0 x 0.4536
  EXPECT_NEAR(N().m.dFob, 9.9792, 1e-12);
  EXPECT_EQ(prim().lCostIndex, 0);
  EXPECT_EQ(Df(PF_InitACostIndex).lState, FIELD_VALUE);
  EXPECT_EQ(Texts(0), std::vector<std::string>{"USING COST INDEX 000"});
  EXPECT_TRUE(Texts(1).empty());
  EXPECT_STREQ(&Value<char>(PF_FuelPredFobSource), "FF");
  EXPECT_EQ(Df(PF_FuelPredFob).lEntered, 1);
  EXPECT_EQ(Df(PF_FuelPredFob).lState, FIELD_VALUE);
  EXPECT_EQ(Value<double>(PF_FuelPredFob), 22.0);
  EXPECT_EQ(N().calls, std::vector<std::string>{"ModelAvRecompute"});
  // the cost index is in place now: a second entry says nothing
  EXPECT_EQ(Op(OnFuelPredFob, FIELD_OP_ENTER, 20.0), FIELD_REDRAW_PAGE);
  EXPECT_EQ(Texts(0).size(), 1u);
  // CLR gives the source back to both gauges once
  EXPECT_EQ(Op(OnFuelPredFob, FIELD_OP_CLEAR, 0.0), FIELD_REDRAW_NEXT);
  EXPECT_STREQ(&Value<char>(PF_FuelPredFobSource), "FF+FQ");
  EXPECT_EQ(Op(OnFuelPredFob, FIELD_OP_CLEAR, 0.0), FIELD_NOT_ALLOWED);
}

TEST_F(HandlersTest, FuelOnBoardInTonnesUpTo21) {
  prim().lCostIndex = 45;
  EXPECT_EQ(Op(OnFuelPredFob, FIELD_OP_ENTER, 21.5), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Op(OnFuelPredFob, FIELD_OP_ENTER, 21.0), FIELD_REDRAW_PAGE);
  EXPECT_EQ(prim().dBlock, 21.0);
  EXPECT_EQ(Texts(0), std::vector<std::string>{"USING COST INDEX 045"});
}

TEST_F(HandlersTest, FuelSourceTakesFfOrFq) {
  const struct {
    const char* text;
    int32_t result;
  } cases[] = {{"FF", FIELD_REDRAW}, {"FQ", FIELD_REDRAW}, {"XY", FIELD_OUT_OF_RANGE},
               {"F", FIELD_OUT_OF_RANGE}, {"FFF", FIELD_FORMAT_ERROR}, {"", FIELD_OUT_OF_RANGE}};
  for (const auto& c : cases) {
    std::snprintf(&Value<char>(PF_FuelPredFobSource), 12, "%s", "FF+FQ");
    EXPECT_EQ(OpText(OnFuelPredFobSource, FIELD_OP_ENTER, c.text), c.result) << c.text;
    EXPECT_STREQ(&Value<char>(PF_FuelPredFobSource), c.result == FIELD_REDRAW ? c.text : "FF+FQ") << c.text;
  }
  EXPECT_EQ(OpText(OnFuelPredFobSource, FIELD_OP_CLEAR, "FF"), FIELD_NOT_ALLOWED);
}

TEST_F(HandlersTest, FlexTemperatureLockedDuringTakeOff) {
  N().s.lPhase = 3;
  EXPECT_EQ(Op(OnPerfTakeOffFlexTemp320, FIELD_OP_ENTER, 45), FIELD_NOT_ALLOWED);
  EXPECT_EQ(Value<int32_t>(PF_PerfTakeOffFlexTemp), 0);
  // the secondary's is not flown: any phase
  EXPECT_EQ(Op(OnSecPerfTakeOffFlexTemp320, FIELD_OP_ENTER, 45), FIELD_REDRAW);
  EXPECT_EQ(Op(OnSecPerfTakeOffFlexTemp320, FIELD_OP_CLEAR, 0), FIELD_REDRAW);
  EXPECT_EQ(Value<int32_t>(PF_SecPerfTakeOffFlexTemp), 45);  // the value stays
  EXPECT_EQ(Df(PF_SecPerfTakeOffFlexTemp).lState, FIELD_BRACKETS);
  N().s.lPhase = 2;
  EXPECT_EQ(Op(OnPerfTakeOffFlexTemp320, FIELD_OP_ENTER, 100), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Op(OnPerfTakeOffFlexTemp320, FIELD_OP_ENTER, -100), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Op(OnPerfTakeOffFlexTemp320, FIELD_OP_CLEAR, 0), FIELD_NOT_ALLOWED);  // nothing entered
  EXPECT_EQ(Op(OnPerfTakeOffFlexTemp320, FIELD_OP_ENTER, -99), FIELD_REDRAW);
  EXPECT_EQ(Value<int32_t>(PF_PerfTakeOffFlexTemp), -99);
  EXPECT_EQ(Df(PF_PerfTakeOffFlexTemp).lEntered, 1);
  EXPECT_EQ(Df(PF_PerfTakeOffFlexTemp).lState, FIELD_VALUE);
  EXPECT_EQ(Op(OnPerfTakeOffFlexTemp320, FIELD_OP_CLEAR, 0), FIELD_REDRAW);
  EXPECT_EQ(Value<int32_t>(PF_PerfTakeOffFlexTemp), 0);
  EXPECT_EQ(Df(PF_PerfTakeOffFlexTemp).lState, FIELD_BRACKETS);
}

TEST_F(HandlersTest, ApproachWindGoesIntoTheDestinationAsTrue) {
  BuildPlan(prim(), {pt::kOrigin, 2, pt::kDest});
  prim().dDestMagVar = 20.0;
  EXPECT_EQ(Op(OnPerfApproachWindDir320, FIELD_OP_ENTER, 361), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Op(OnPerfApproachWindDir320, FIELD_OP_ENTER, 350), FIELD_REDRAW);
  EXPECT_EQ(prim().lApprWindDir, 350);
  EXPECT_EQ(prim().L[2]->lWindDir, 10);  // 350 + 20 wrapped
  EXPECT_EQ(prim().L[2]->lLegWindEntered, 1);
  EXPECT_EQ(Op(OnPerfApproachWindDir320, FIELD_OP_ENTER, 360), FIELD_REDRAW);
  EXPECT_EQ(prim().lApprWindDir, 0);
  EXPECT_EQ(prim().L[2]->lWindDir, 20);
  prim().L[2]->lWindSpd = 15;
  EXPECT_EQ(Op(OnPerfApproachWindDir320, FIELD_OP_CLEAR, 0), FIELD_REDRAW_NEXT);
  EXPECT_EQ(prim().lApprWindDir, -1);
  EXPECT_EQ(prim().lApprWindSpd, 0);
  EXPECT_EQ(prim().L[2]->lWindDir, 0);
  EXPECT_EQ(prim().L[2]->lWindSpd, 0);
  EXPECT_EQ(prim().L[2]->lLegWindEntered, 0);
  EXPECT_EQ(Df(PF_PerfApproachWindSpd).lState, FIELD_BRACKETS);
  EXPECT_EQ(Op(OnPerfApproachWindDir320, FIELD_OP_CLEAR, 0), FIELD_NOT_ALLOWED);
}

TEST_F(HandlersTest, VertRevWindOnTheDestinationWrapsTheApproachWind) {
  BuildPlan(prim(), {pt::kOrigin, 2, pt::kDest});
  prim().dDestMagVar = 11.0;
  rec().lRevWpt = 2;
  EXPECT_EQ(Op(OnVerRevWindDir, FIELD_OP_ENTER, 10), FIELD_REDRAW);
  EXPECT_EQ(prim().L[2]->lWindDir, 10);
  EXPECT_EQ(prim().L[2]->lLegWindEntered, 1);
  EXPECT_EQ(prim().lApprWindDir, 359);  // 10 - 11, not -1 ("no wind")
  EXPECT_EQ(Df(PF_PerfApproachWindDir).lState, FIELD_VALUE);
  EXPECT_EQ(Op(OnVerRevWindSpd, FIELD_OP_ENTER, 201), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Op(OnVerRevWindSpd, FIELD_OP_ENTER, 35), FIELD_REDRAW);
  EXPECT_EQ(prim().L[2]->lWindSpd, 35);
  EXPECT_EQ(prim().lApprWindSpd, 35);
  EXPECT_EQ(Op(OnVerRevWindDir, FIELD_OP_CLEAR, 0), FIELD_REDRAW_NEXT);
  EXPECT_EQ(prim().L[2]->lLegWindEntered, 0);
  EXPECT_EQ(Df(PF_VerRevWindDir).lState, FIELD_STAR_BRACKETS);
  EXPECT_EQ(Df(PF_VerRevWindSpd).lState, FIELD_BRACKETS);
  EXPECT_EQ(Op(OnVerRevWindDir, FIELD_OP_CLEAR, 0), FIELD_NOT_ALLOWED);
  // a waypoint: the approach wind stays
  rec().lRevWpt = 1;
  EXPECT_EQ(Op(OnVerRevWindDir, FIELD_OP_ENTER, 360), FIELD_REDRAW);
  EXPECT_EQ(prim().L[1]->lWindDir, 0);
  EXPECT_EQ(prim().lApprWindDir, 359);
}

TEST_F(HandlersTest, RevisedLegOutsideThePlanChangesNothing) {
  BuildPlan(prim(), {pt::kOrigin, 2, pt::kDest});
  for (int32_t rev : {-1, 4, 99, 100, 1000}) {
    rec().lRevWpt = rev;
    EXPECT_EQ(Op(OnVerRevWindDir, FIELD_OP_ENTER, 10), FIELD_NOT_ALLOWED) << rev;
    EXPECT_EQ(Op(OnVerRevWindSpd, FIELD_OP_ENTER, 10), FIELD_NOT_ALLOWED) << rev;
    EXPECT_EQ(Op(OnSecVerRevWindDir, FIELD_OP_ENTER, 10), FIELD_NOT_ALLOWED) << rev;
    EXPECT_EQ(Op(OnStepPredStepAlt, FIELD_OP_ENTER, 35000), FIELD_NOT_ALLOWED) << rev;
    EXPECT_EQ(Op(OnStepPredWindDir, FIELD_OP_COMMIT, 10), FIELD_NOT_ALLOWED) << rev;
  }
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(prim().L[i]->lWindDir, -1) << i;  // none, as created
}

// Plain ranges of the A320 wind fields: the check (7) or the entry (0),
// then the store; a direction of 360 is kept as 0.
TEST_F(HandlersTest, PlainWindFieldsRanges) {
  const struct {
    const char* name;
    FieldHandler h;
    PlannerField f;
    bool bEnter;
    int32_t lMax;
    bool bDir;
  } cases[] = {
      {"F-PLN B dir", OnFplnBWindDir, PF_FplnBWindDir, true, 360, true},
      {"F-PLN B spd", OnFplnBWindSpd, PF_FplnBWindSpd, true, 200, false},
      {"SEC INIT A dir", OnSecInitAWindDir, PF_SecInitAWindDir, false, 360, true},
      {"SEC INIT A spd", OnSecInitAWindSpd, PF_SecInitAWindSpd, false, 200, false},
      {"FUEL PRED 6R dir", OnFuelPredWindDir6R, PF_FuelPredWindDir6R, false, 360, true},
      {"FUEL PRED 6R spd", OnFuelPredWindSpd6R, PF_FuelPredWindSpd6R, false, 200, false},
      {"FUEL PRED 5R spd", OnFuelPredWindSpd5R, PF_FuelPredWindSpd5R, false, 200, false},
  };
  for (const auto& c : cases) {
    const int32_t store = c.bEnter ? FIELD_OP_ENTER : FIELD_OP_COMMIT;
    if (!c.bEnter) {
      EXPECT_EQ(Op(c.h, FIELD_OP_CHECK, c.lMax + 1), FIELD_OUT_OF_RANGE) << c.name;
      EXPECT_EQ(Op(c.h, FIELD_OP_CHECK, -1), FIELD_OUT_OF_RANGE) << c.name;
      EXPECT_EQ(Op(c.h, FIELD_OP_CHECK, c.lMax), FIELD_CHECK_PASSED) << c.name;
      EXPECT_EQ(Op(c.h, FIELD_OP_ENTER, 10), FIELD_NOT_ALLOWED) << c.name;
    } else {
      EXPECT_EQ(Op(c.h, FIELD_OP_ENTER, c.lMax + 1), FIELD_OUT_OF_RANGE) << c.name;
      EXPECT_EQ(Value<int32_t>(c.f), 0) << c.name;
    }
    EXPECT_EQ(Op(c.h, store, c.lMax), FIELD_REDRAW) << c.name;
    EXPECT_EQ(Value<int32_t>(c.f), c.bDir ? 0 : c.lMax) << c.name;
    EXPECT_EQ(Op(c.h, store, 123), FIELD_REDRAW) << c.name;
    EXPECT_EQ(Value<int32_t>(c.f), 123) << c.name;
    EXPECT_EQ(Op(c.h, FIELD_OP_CLEAR, 0), FIELD_NOT_ALLOWED) << c.name;
  }
}

TEST_F(HandlersTest, FuelPred5RDirectionCheckedBeforeCruiseOnly) {
  N().s.lPhase = 4;
  EXPECT_EQ(Op(OnFuelPredWindDir5R, FIELD_OP_CHECK, 90), FIELD_CHECK_PASSED);
  EXPECT_EQ(Op(OnFuelPredWindDir5R, FIELD_OP_CHECK, 361), FIELD_OUT_OF_RANGE);
  N().s.lPhase = 5;
  EXPECT_EQ(Op(OnFuelPredWindDir5R, FIELD_OP_CHECK, 90), FIELD_NOT_ALLOWED);
}

// ---- HISTORY WIND ----

struct Line {
  int32_t dir, spd, fl;
};

std::vector<Line> HistLines() {
  const PlannerField d[5] = {PF_HistWindDir1_320, PF_HistWindDir2_320, PF_HistWindDir3_320,
                             PF_HistWindDir4_320, PF_HistWindDir5_320};
  const PlannerField s[5] = {PF_HistWindSpd1_320, PF_HistWindSpd2_320, PF_HistWindSpd3_320,
                             PF_HistWindSpd4_320, PF_HistWindSpd5_320};
  const PlannerField f[5] = {PF_HistoryWindLine1FlightLevel, PF_HistoryWindLine2FlightLevel,
                             PF_HistoryWindLine3FlightLevel, PF_HistoryWindLine4FlightLevel,
                             PF_HistoryWindLine5FlightLevel};
  std::vector<Line> v;
  for (int32_t i = 0; i < 5; ++i) v.push_back({Value<int32_t>(d[i]), Value<int32_t>(s[i]), Value<int32_t>(f[i])});
  return v;
}
std::vector<int32_t> Levels() {
  std::vector<int32_t> v;
  for (const Line& l : HistLines()) v.push_back(l.fl);
  return v;
}

void CrzFl(int32_t fl) {
  planner::Record().PrimaryFPLN.lCrzFl = fl;
  Df(PF_InitACrzFl).lState = FIELD_VALUE;
  MajHistWind();
}

TEST_F(HandlersTest, CruiseLevelHandlersMoveTheHistoryWindLine) {
  // INIT A CRZ FL 1..390, message 9 above the PROG maximum
  EXPECT_EQ(Op(OnInitACrzFl, FIELD_OP_ENTER, 391), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Op(OnInitACrzFl, FIELD_OP_ENTER, 0), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Levels(), (std::vector<int32_t>{50, 150, 250, -1, -1}));
  EXPECT_EQ(Op(OnInitACrzFl, FIELD_OP_ENTER, 310), FIELD_REDRAW_NEXT);
  EXPECT_EQ(Levels(), (std::vector<int32_t>{50, 150, 250, 310, -1}));
  EXPECT_EQ(rec().Fields.Words.lHistCurLine, 3);
  rec().Fields.Pages.lRecMaxFl = 370;
  EXPECT_EQ(Op(OnInitACrzFl, FIELD_OP_ENTER, 390), FIELD_REDRAW_NEXT);
  EXPECT_EQ(Count(MCDU_MSG_CRZ_FL_ABOVE_MAX_FL), 2);
  EXPECT_EQ(Levels(), (std::vector<int32_t>{50, 150, 250, 390, -1}));
  // PROG CRZ FL: the same limits and the same line
  EXPECT_EQ(Op(OnProgCrzFl, FIELD_OP_ENTER, 391), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Op(OnProgCrzFl, FIELD_OP_ENTER, 200), FIELD_REDRAW);
  EXPECT_EQ(Levels(), (std::vector<int32_t>{50, 150, 200, 250, -1}));
  EXPECT_EQ(prim().lCrzFl, 200);
}

TEST_F(HandlersTest, ProgCrzFlKeepsTheTimeConstraintAndTheSecondary) {
  // in descent: not above MODELAV's altitude, with no margin
  N().s.lPhase = 6;
  N().m.dAltitude = 25000.0;
  N().m.dPressAlt = 24000.0;
  EXPECT_EQ(Op(OnProgCrzFl, FIELD_OP_ENTER, 251), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Op(OnProgCrzFl, FIELD_OP_ENTER, 250), FIELD_REDRAW);
  // in cruise with a time constraint and a linked secondary copy
  N().s.lPhase = 5;
  planner::Ctx().host.lFmgsLoad = 4;
  prim().lTimeCstrSet = 1;
  rec().Fields.Pages.lSecFromActive = 1;
  rec().lSecLinked = 1;
  sec().lCrzFl = 280;
  EXPECT_EQ(Op(OnProgCrzFl, FIELD_OP_ENTER, 330), FIELD_REDRAW);
  EXPECT_EQ(prim().lCrzFl, 330);
  EXPECT_EQ(prim().lTimeCstrSet, 1);
  EXPECT_EQ(Count(MCDU_MSG_RTA_DELETED), 0);
  EXPECT_EQ(sec().lCrzFl, 280);
}

TEST_F(HandlersTest, InitBWeightLimits) {
  // TAXI 0..2 t, ZFW 35..80 t, BLOCK 0..21 t; in pounds 0..4.4, 77.1..176, 0..46
  const struct {
    int32_t lb;
    FieldHandler h;
    double v;
    int32_t r;
  } cases[] = {
      {0, OnInitBTaxi, 2.0, FIELD_REDRAW},     {0, OnInitBTaxi, 2.1, FIELD_OUT_OF_RANGE},
      {0, OnInitBTaxi, -0.1, FIELD_OUT_OF_RANGE},
      {0, OnInitBZfw, 34.9, FIELD_OUT_OF_RANGE}, {0, OnInitBZfw, 35.0, FIELD_REDRAW},
      {0, OnInitBZfw, 80.0, FIELD_REDRAW},     {0, OnInitBZfw, 80.1, FIELD_OUT_OF_RANGE},
      {0, OnInitBBlock, 21.0, FIELD_REDRAW},   {0, OnInitBBlock, 21.1, FIELD_OUT_OF_RANGE},
      {1, OnInitBTaxi, 4.4, FIELD_REDRAW},     {1, OnInitBTaxi, 4.5, FIELD_OUT_OF_RANGE},
      {1, OnInitBZfw, 77.0, FIELD_OUT_OF_RANGE}, {1, OnInitBZfw, 176.0, FIELD_REDRAW},
      {1, OnInitBZfw, 176.1, FIELD_OUT_OF_RANGE}, {1, OnInitBBlock, 46.0, FIELD_REDRAW},
      {1, OnInitBBlock, 46.1, FIELD_OUT_OF_RANGE},
  };
  int32_t lb = 0;
  for (const auto& c : cases) {
    if (c.lb != lb) {
      Stop();
      Start(c.lb);
      lb = c.lb;
    }
    const int32_t r = Op(c.h, FIELD_OP_ENTER, c.v);
    // the ZFW and BLOCK handlers redraw the page or the next field on success
    if (c.r == FIELD_REDRAW) EXPECT_NE(r, FIELD_OUT_OF_RANGE) << c.lb << " " << c.v;
    else EXPECT_EQ(r, c.r) << c.lb << " " << c.v;
  }
}

// BLOCK starts blank on the A320 INIT B, so the MCDU refuses an entry there;
// a ZFW entry opens it (boxes, the block word for the "BLOCK" label), and the
// block fuel then goes in.
TEST_F(HandlersTest, ZfwEntryOpensTheBlockEntry) {
  DataField& block = planner::Record().Fields.df[PF_InitBBlock];
  EXPECT_EQ(block.lState, FIELD_BLANK);
  EXPECT_EQ(planner::Record().Fields.Words.lInitBBlock, 0);
  EXPECT_EQ(Op(OnInitBZfw, FIELD_OP_ENTER, 34.9), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(block.lState, FIELD_BLANK);  // a refused ZFW opens nothing
  EXPECT_NE(Op(OnInitBZfw, FIELD_OP_ENTER, 60.0), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(block.lState, FIELD_BOXES);
  EXPECT_EQ(planner::Record().Fields.Words.lInitBBlock, 1);
  EXPECT_NE(Op(OnInitBBlock, FIELD_OP_ENTER, 8.5), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(block.lState, FIELD_VALUE);
  EXPECT_NEAR(prim().dBlock, 8.5, 1e-12);
  // a second ZFW keeps the block entered
  EXPECT_NE(Op(OnInitBZfw, FIELD_OP_ENTER, 61.0), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(block.lState, FIELD_VALUE);
}

TEST_F(HandlersTest, FinalReserveAtTheA320Rate) {
  // FINAL TIME 30 min x 0.041 t/min = 1.23 t
  EXPECT_EQ(Op(OnInitBFinalTime320, FIELD_OP_ENTER, 30.0), FIELD_REDRAW_PAGE);
  EXPECT_NEAR(prim().dFinal, 1.23, 1e-12);
  // FINAL 2.05 t / 0.041 = 50 min
  EXPECT_NE(Op(OnInitBFinal, FIELD_OP_ENTER, 2.05), FIELD_OUT_OF_RANGE);
  EXPECT_NEAR(prim().dFinalTime, 50.0, 1e-5);
  // CLR of FINAL: the host's final time (45 min: 1.845 t)
  planner::Ctx().host.dFinalTime = 45.0;
  EXPECT_EQ(Op(OnInitBFinal, FIELD_OP_CLEAR, 0.0), FIELD_REDRAW_NEXT);
  EXPECT_EQ(prim().dFinalTime, 45.0);
  EXPECT_NEAR(prim().dFinal, 1.845, 1e-12);
  // a host time outside 0..90 min gives the 30 min default
  planner::Ctx().host.dFinalTime = std::nan("");
  EXPECT_EQ(Op(OnInitBFinalTime320, FIELD_OP_ENTER, 10.0), FIELD_REDRAW_PAGE);
  EXPECT_EQ(Op(OnInitBFinal, FIELD_OP_CLEAR, 0.0), FIELD_REDRAW_NEXT);
  EXPECT_EQ(prim().dFinalTime, 30.0);
  EXPECT_NEAR(prim().dFinal, 1.23, 1e-12);
  // CLR of RTE RSV: the host's percentage
  planner::Ctx().host.dRteRsvPct = 3.0;
  EXPECT_NE(Op(OnInitBRteRsvPct, FIELD_OP_ENTER, 7.0), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(prim().dRteRsvPct, 7.0);
  EXPECT_EQ(Op(OnInitBRteRsv, FIELD_OP_CLEAR, 0.0), FIELD_REDRAW_NEXT);
  EXPECT_EQ(prim().dRteRsvPct, 3.0);
  // the planning and extra-time rate: 0.041 t/min, 24.390244 min/t, for every aircraft code
  for (int32_t type : {1001, 1003, 1010, 1011}) {
    EXPECT_EQ(planner::PlanningBurnRate(type), 0.041) << type;
    EXPECT_NEAR(1.0 / planner::PlanningBurnRate(type), 24.390244, 1e-6) << type;
  }
}

TEST_F(HandlersTest, HistoryWindStartsAtFl50To250) {
  EXPECT_EQ(Levels(), (std::vector<int32_t>{50, 150, 250, -1, -1}));
  EXPECT_EQ(rec().Fields.Words.lHistCurLine, -1);
  // the plan's copy, which the leg winds read
  EXPECT_EQ(prim().lHistWind[2][2], 250);
  EXPECT_EQ(prim().lHistWind[3][2], -1);
}

TEST_F(HandlersTest, PrimaryPlanResetGivesTheStartLinesBack) {
  CrzFl(310);
  ASSERT_EQ(Op(OnHistWindSpd4_320, FIELD_OP_COMMIT, 40), FIELD_REDRAW_PAGE);
  ASSERT_EQ(ResetFpln(2), 0);  // the secondary's reset leaves them
  EXPECT_EQ(Levels(), (std::vector<int32_t>{50, 150, 250, 310, -1}));
  ASSERT_EQ(ResetFpln(1), 0);
  EXPECT_EQ(Levels(), (std::vector<int32_t>{50, 150, 250, -1, -1}));
  EXPECT_EQ(HistLines()[3].spd, 0);
  EXPECT_EQ(rec().Fields.Words.lHistCurLine, -1);
  EXPECT_EQ(prim().lHistWind[3][2], -1);
  EXPECT_EQ(prim().lCrzWindEntered, 0);
}

TEST_F(HandlersTest, CrzFlTakesItsLineAndLeavesItAgain) {
  CrzFl(310);
  EXPECT_EQ(Levels(), (std::vector<int32_t>{50, 150, 250, 310, -1}));
  EXPECT_EQ(rec().Fields.Words.lHistCurLine, 3);
  EXPECT_EQ(Df(PF_HistWindDir4_320).lState, FIELD_BRACKETS);  // no entered wind yet
  EXPECT_EQ(Df(PF_HistoryWindLine4FlightLevel).lState, FIELD_VALUE);
  // CRZ FL 200 between: the line of 310 (not entered) goes, 200 comes in order
  CrzFl(200);
  EXPECT_EQ(Levels(), (std::vector<int32_t>{50, 150, 200, 250, -1}));
  EXPECT_EQ(rec().Fields.Words.lHistCurLine, 2);
  // CRZ FL at an existing line: that line; moving away leaves the 250 line
  CrzFl(250);
  EXPECT_EQ(Levels(), (std::vector<int32_t>{50, 150, 250, -1, -1}));
  EXPECT_EQ(rec().Fields.Words.lHistCurLine, 2);
  CrzFl(330);
  EXPECT_EQ(Levels(), (std::vector<int32_t>{50, 150, 250, 330, -1}));
  EXPECT_EQ(HistLines()[2].dir, 0);
  EXPECT_EQ(Df(PF_HistWindDir3_320).lState, FIELD_BRACKETS);
  // boxes on CRZ FL: the current line is dropped, none taken
  Df(PF_InitACrzFl).lState = FIELD_BOXES;
  MajHistWind();
  EXPECT_EQ(Levels(), (std::vector<int32_t>{50, 150, 250, -1, -1}));
  EXPECT_EQ(rec().Fields.Words.lHistCurLine, -1);
}

TEST_F(HandlersTest, CrzFlLeavingAnEnteredLineRemovesIt) {
  CrzFl(310);
  ASSERT_EQ(Op(OnHistWindSpd4_320, FIELD_OP_COMMIT, 40), FIELD_REDRAW_PAGE);
  EXPECT_EQ(prim().dCrzWindSpd, 40.0);
  CrzFl(350);
  EXPECT_EQ(Levels(), (std::vector<int32_t>{50, 150, 250, 350, -1}));
  EXPECT_EQ(prim().lCrzWindEntered, 0);  // the wind went with its line
}

TEST_F(HandlersTest, FullHistoryListLosesItsLastLine) {
  Value<int32_t>(PF_HistoryWindLine4FlightLevel) = 310;
  Value<int32_t>(PF_HistoryWindLine5FlightLevel) = 350;
  CrzFl(200);
  EXPECT_EQ(Levels(), (std::vector<int32_t>{50, 150, 200, 250, 310}));
  EXPECT_EQ(rec().Fields.Words.lHistCurLine, 2);
  CrzFl(370);  // above every line: the last line gives way
  EXPECT_EQ(Levels(), (std::vector<int32_t>{50, 150, 250, 310, 370}));
  EXPECT_EQ(rec().Fields.Words.lHistCurLine, 4);
}

TEST_F(HandlersTest, CruiseWindInterpolatedBetweenEnteredLines) {
  // entered: FL 150 200/20 and FL 250 240/60; CRZ FL 200 halfway: 220/40
  ASSERT_EQ(Op(OnHistWindDir2_320, FIELD_OP_COMMIT, 200), FIELD_REDRAW);
  ASSERT_EQ(Op(OnHistWindSpd2_320, FIELD_OP_COMMIT, 20), FIELD_REDRAW);
  ASSERT_EQ(Op(OnHistWindDir3_320, FIELD_OP_COMMIT, 240), FIELD_REDRAW);
  ASSERT_EQ(Op(OnHistWindSpd3_320, FIELD_OP_COMMIT, 60), FIELD_REDRAW);
  CrzFl(200);
  EXPECT_EQ(rec().Fields.Words.lHistCurLine, 2);
  EXPECT_EQ(HistLines()[2].dir, 220);
  EXPECT_EQ(HistLines()[2].spd, 40);
  EXPECT_EQ(Df(PF_HistWindDir3_320).lState, FIELD_VALUE);
  EXPECT_EQ(Value<int32_t>(PF_FuelPredWindDir5R), 220);
  EXPECT_EQ(Value<int32_t>(PF_FuelPredWindSpd5R), 40);
  EXPECT_EQ(prim().dCrzWindDir, 220.0);
  EXPECT_EQ(prim().dCrzWindSpd, 40.0);
  EXPECT_EQ(prim().lCrzWindEntered, 1);
  EXPECT_EQ(prim().lHistWindWord, 1);
  // a speed entered on a lower line: the current line is found again
  ASSERT_EQ(Op(OnHistWindSpd2_320, FIELD_OP_COMMIT, 40), FIELD_REDRAW_PAGE);
  EXPECT_EQ(HistLines()[2].spd, 50);  // 40 + (60 - 40) x 0.5
  EXPECT_EQ(prim().dCrzWindSpd, 50.0);
  // CLR of the lower line: only the 250 line is left, its wind is taken
  EXPECT_EQ(Op(OnHistWindDir2_320, FIELD_OP_CLEAR, 0), FIELD_REDRAW_PAGE);
  EXPECT_EQ(HistLines()[2].dir, 240);
  EXPECT_EQ(HistLines()[2].spd, 60);
  EXPECT_EQ(Op(OnHistWindDir2_320, FIELD_OP_CLEAR, 0), FIELD_NOT_ALLOWED);
  // CLR of the current line clears the cruise wind
  EXPECT_EQ(Op(OnHistWindDir3_320, FIELD_OP_CLEAR, 0), FIELD_REDRAW_NEXT);
  EXPECT_EQ(prim().lCrzWindEntered, 0);
  EXPECT_EQ(Value<int32_t>(PF_FuelPredWindSpd5R), 0);
}

TEST_F(HandlersTest, HistoryWindChecks) {
  EXPECT_EQ(Op(OnHistWindDir1_320, FIELD_OP_CHECK, 361), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Op(OnHistWindDir1_320, FIELD_OP_CHECK, 360), FIELD_CHECK_PASSED);
  EXPECT_EQ(Op(OnHistWindSpd1_320, FIELD_OP_CHECK, 201), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Op(OnHistWindSpd1_320, FIELD_OP_CHECK, 200), FIELD_CHECK_PASSED);
  EXPECT_EQ(Op(OnHistWindDir1_320, FIELD_OP_ENTER, 10), FIELD_NOT_ALLOWED);
  EXPECT_EQ(Op(OnHistWindDir1_320, FIELD_OP_COMMIT, 360), FIELD_REDRAW);
  EXPECT_EQ(HistLines()[0].dir, 0);
  EXPECT_EQ(Df(PF_HistWindDir1_320).lEntered, 1);
  // no current line: the speed is stored, no cruise wind is made
  EXPECT_EQ(Op(OnHistWindSpd1_320, FIELD_OP_COMMIT, 30), FIELD_REDRAW);
  EXPECT_EQ(prim().lCrzWindEntered, 0);
}

TEST_F(HandlersTest, FuelPred5RClearGoesBackToTheHistoryWind) {
  ASSERT_EQ(Op(OnHistWindDir3_320, FIELD_OP_COMMIT, 240), FIELD_REDRAW);
  ASSERT_EQ(Op(OnHistWindSpd3_320, FIELD_OP_COMMIT, 60), FIELD_REDRAW);
  CrzFl(310);
  ASSERT_EQ(rec().Fields.Words.lHistCurLine, 3);
  EXPECT_EQ(Op(OnFuelPredWindDir5R, FIELD_OP_COMMIT, 90), FIELD_REDRAW);
  EXPECT_EQ(Op(OnFuelPredWindSpd5R, FIELD_OP_COMMIT, 80), FIELD_REDRAW);
  EXPECT_EQ(HistLines()[3].dir, 90);
  EXPECT_EQ(HistLines()[3].spd, 80);
  EXPECT_EQ(prim().dCrzWindDir, 90.0);
  EXPECT_EQ(prim().dCrzWindSpd, 80.0);
  EXPECT_EQ(Op(OnFuelPredWindDir5R, FIELD_OP_CLEAR, 0), FIELD_CHECK_PASSED);
  EXPECT_EQ(HistLines()[3].dir, 240);  // from the 250 line again
  EXPECT_EQ(HistLines()[3].spd, 60);
  EXPECT_EQ(prim().dCrzWindDir, 240.0);
  EXPECT_EQ(prim().lCrzWindEntered, 0);
  EXPECT_EQ(Op(OnFuelPredWindDir5R, FIELD_OP_CLEAR, 0), FIELD_NOT_ALLOWED);
}

// ---- PERF DES FORECAST ----

// The altitude of each line, 0 for an empty one.
std::vector<int32_t> Alts(int32_t plan) {
  const PlannerField a[4] = {PF_DesWindAlt1_320, PF_DesWindAlt2_320, PF_DesWindAlt3_320, PF_DesWindAlt4_320};
  const PlannerField s[4] = {PF_SecDesWindAlt1_320, PF_SecDesWindAlt2_320, PF_SecDesWindAlt3_320,
                             PF_SecDesWindAlt4_320};
  std::vector<int32_t> v;
  for (int32_t i = 0; i < 4; ++i) {
    const PlannerField f = plan == 0 ? a[i] : s[i];
    v.push_back(Df(f).lState == FIELD_BRACKETS ? 0 : Value<int32_t>(f));
  }
  return v;
}

TEST_F(HandlersTest, ForecastAltitudesKeepDescendingOrder) {
  const FieldHandler alt[4] = {OnDesWindAlt1_320, OnDesWindAlt2_320, OnDesWindAlt3_320, OnDesWindAlt4_320};
  EXPECT_EQ(Op(alt[0], FIELD_OP_CHECK, 999), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Op(alt[0], FIELD_OP_CHECK, 39001), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Op(alt[0], FIELD_OP_COMMIT, 20000), FIELD_NOT_ALLOWED);
  // an entry on an empty line goes to the first empty line
  int32_t v = 20000;
  EXPECT_EQ(alt[2](FIELD_OP_CHECK, &v), FIELD_CHECK_PASSED);
  EXPECT_EQ(Alts(0), (std::vector<int32_t>{20000, 0, 0, 0}));
  EXPECT_EQ(v, Value<int32_t>(PF_DesWindAlt3_320));  // what the MCDU then writes into line 3 keeps it
  // higher: moves up
  v = 30000;
  EXPECT_EQ(alt[1](FIELD_OP_CHECK, &v), FIELD_CHECK_PASSED);
  EXPECT_EQ(Alts(0), (std::vector<int32_t>{30000, 20000, 0, 0}));
  EXPECT_EQ(planner::Ctx().a320.lDesCurLine[0], 0);
  EXPECT_EQ(v, 20000);
  // the same altitude: merged into the line that has it
  v = 20000;
  EXPECT_EQ(alt[3](FIELD_OP_CHECK, &v), FIELD_CHECK_PASSED);
  EXPECT_EQ(Alts(0), (std::vector<int32_t>{30000, 20000, 0, 0}));
  EXPECT_EQ(planner::Ctx().a320.lDesCurLine[0], 1);
  // a line changed to an altitude below the next: moves down
  v = 10000;
  EXPECT_EQ(alt[0](FIELD_OP_CHECK, &v), FIELD_CHECK_PASSED);
  EXPECT_EQ(Alts(0), (std::vector<int32_t>{20000, 10000, 0, 0}));
  EXPECT_EQ(planner::Ctx().a320.lDesCurLine[0], 1);
  EXPECT_EQ(v, 20000);
  // a line changed to the altitude of the line above merges with it
  v = 20000;
  EXPECT_EQ(alt[1](FIELD_OP_CHECK, &v), FIELD_CHECK_PASSED);
  EXPECT_EQ(Alts(0), (std::vector<int32_t>{20000, 0, 0, 0}));
  EXPECT_EQ(prim().lDesForecast[0][2], 20000);
  EXPECT_EQ(prim().lDesForecast[1][2], 0);
  // the secondary's lines are its own
  EXPECT_EQ(Alts(1), (std::vector<int32_t>{0, 0, 0, 0}));
}

TEST_F(HandlersTest, ForecastWindGoesToTheCurrentLine) {
  // no current line yet: nothing is stored
  EXPECT_EQ(Op(OnDesWindSpd320, FIELD_OP_COMMIT, 30), FIELD_NOT_ALLOWED);
  EXPECT_EQ(Op(OnDesWindDir1_320, FIELD_OP_COMMIT, 30), FIELD_NOT_ALLOWED);
  EXPECT_EQ(prim().lDesForecastOn, 0);
  int32_t v = 25000;
  ASSERT_EQ(OnDesWindAlt1_320(FIELD_OP_CHECK, &v), FIELD_CHECK_PASSED);
  v = 15000;
  ASSERT_EQ(OnDesWindAlt2_320(FIELD_OP_CHECK, &v), FIELD_CHECK_PASSED);
  EXPECT_EQ(Op(OnDesWindDir2_320, FIELD_OP_CHECK, 361), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Op(OnDesWindDir2_320, FIELD_OP_CHECK, 360), FIELD_CHECK_PASSED);
  EXPECT_EQ(Op(OnDesWindDir2_320, FIELD_OP_COMMIT, 360), FIELD_REDRAW);
  EXPECT_EQ(Op(OnDesWindSpd320, FIELD_OP_CHECK, 201), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Op(OnDesWindSpd320, FIELD_OP_COMMIT, 45), FIELD_REDRAW_PAGE);
  EXPECT_EQ(prim().lDesForecastOn, 1);
  EXPECT_EQ(prim().lDesForecast[1][0], 0);
  EXPECT_EQ(prim().lDesForecast[1][1], 45);
  EXPECT_EQ(prim().lDesForecast[1][2], 15000);
  EXPECT_EQ(Df(PF_DesWindDir2_320).lState, FIELD_VALUE);
  // CLR of line 1's wind removes the line; line 2 moves up
  ASSERT_EQ(Op(OnDesWindDir1_320, FIELD_OP_CHECK, 90), FIELD_CHECK_PASSED);
  ASSERT_EQ(Op(OnDesWindDir1_320, FIELD_OP_COMMIT, 90), FIELD_REDRAW);
  EXPECT_EQ(Op(OnDesWindDir1_320, FIELD_OP_CLEAR, 0), FIELD_REDRAW_PAGE);
  EXPECT_EQ(Alts(0), (std::vector<int32_t>{15000, 0, 0, 0}));
  EXPECT_EQ(prim().lDesForecast[0][1], 45);
  EXPECT_EQ(prim().lDesForecastOn, 0);
  EXPECT_EQ(Df(PF_DesWindAlt4_320).lState, FIELD_BRACKETS);
  EXPECT_EQ(Op(OnDesWindDir4_320, FIELD_OP_CLEAR, 0), FIELD_NOT_ALLOWED);
}

// The A320 field table as the MCDU drives it: one entry (0) or a check and
// commit (7, 9) or CLR, through the call driver, on the side it names.
// The route list on the A320 route-line descriptors: one route of three
// legs (six cells) and a second of twelve legs (24 cells, six lines); the
// cells with text shown, the others blank, page by page and route by route.
namespace corte {
int32_t SelFromTo(const char*, const char*, const char*, const char*, BddAirport*) { return 0; }
int32_t Format(BddCoRteEntry* r, BddCoRteTexts* t) {
  std::snprintf(r[0].szIdent, sizeof r[0].szIdent, "SHORT");
  r[0].lNbTexts = 6;
  r[0].lFirstText = 0;
  std::snprintf(r[1].szIdent, sizeof r[1].szIdent, "LONG");
  r[1].lNbTexts = 24;
  r[1].lFirstText = 6;
  for (int32_t k = 0; k < 15; ++k) {
    std::snprintf(t[k].szVia, sizeof t[k].szVia, "V%d", k);
    std::snprintf(t[k].szTo, sizeof t[k].szTo, "T%d", k);
  }
  return 0;
}
}  // namespace corte

TEST_F(HandlersTest, RouteListCellsShowOnTheRouteLineDescriptors) {
  N().db.SelCoRteFromTo = corte::SelFromTo;
  N().db.FormatCoRteLegs = corte::Format;
  N().db.lNbCoRtes = 2;
  N().db.lNbCoRteRows = 15;
  std::snprintf(prim().szFrom, sizeof prim().szFrom, "XAEQ");
  std::snprintf(prim().szTo, sizeof prim().szTo, "XAOR");
  PlannerProcs& pr = rec().Fields.Procs;
  ASSERT_EQ(pr.FindCoRtes(planner::kFindFromTo), 0);
  ASSERT_EQ(pr.SelCoRte(4), 0);  // route 1: "V0 T0 V1 T1 V2 T2"
  auto shown = [](int32_t k) { return Df(static_cast<PlannerField>(PF_CoRteLine1 + k)).lState; };
  for (int32_t k = 0; k < 36; ++k) EXPECT_EQ(shown(k), k < 6 ? FIELD_VALUE : FIELD_BLANK) << k;
  EXPECT_STREQ(static_cast<const char*>(Df(PF_CoRteLine1).pValue), "V0");
  EXPECT_STREQ(static_cast<const char*>(Df(static_cast<PlannerField>(PF_CoRteLine1 + 5)).pValue), "T2");
  ASSERT_EQ(pr.SelCoRte(16), 0);  // route 2: 24 cells from "V3"
  for (int32_t k = 0; k < 36; ++k) EXPECT_EQ(shown(k), k < 24 ? FIELD_VALUE : FIELD_BLANK) << k;
  EXPECT_STREQ(static_cast<const char*>(Df(static_cast<PlannerField>(PF_CoRteLine1 + 23)).pValue), "T14");
  // Six lines fit one page: no next page, the cells stay.
  EXPECT_EQ(pr.SelCoRte(2), kPlannerListError);
  EXPECT_EQ(shown(23), FIELD_VALUE);
  // No route for the pair: every cell blank.
  N().db.lNbCoRtes = 0;
  ASSERT_EQ(pr.FindCoRtes(planner::kFindFromTo), 0);
  ASSERT_EQ(pr.SelCoRte(4), 0);
  for (int32_t k = 0; k < 36; ++k) EXPECT_EQ(shown(k), FIELD_BLANK) << k;
  N().db.SelCoRteFromTo = nullptr;
  N().db.FormatCoRteLegs = nullptr;
}

TEST_F(HandlersTest, FieldTableThroughTheCallDriver) {
  using V = mcdudrv::Value;
  mcdudrv::Driver drv(N().db, &rec());
  const mcdudrv::Table t = drv.Planner();
  BuildPlan(prim(), {pt::kOrigin, 2, pt::kDest});
  rec().lRevWpt = 1;
  enum How { kEnter, kTwoStep, kClear };
  const struct {
    PlannerField f;
    How how;
    V v;
    int32_t result;
  } cases[] = {
      {PF_PerfTakeOffFlexTemp, kEnter, V::Int(45), 0},
      {PF_PerfTakeOffFlexTemp, kEnter, V::Int(100), FIELD_OUT_OF_RANGE},
      {PF_PerfTakeOffFlexTemp, kClear, V{}, 0},
      {PF_SecPerfTakeOffFlexTemp, kEnter, V::Int(-99), 0},
      {PF_PerfApproachWindDir, kEnter, V::Int(361), FIELD_OUT_OF_RANGE},
      {PF_PerfApproachWindDir, kClear, V{}, FIELD_NOT_ALLOWED},
      {PF_FplnBWindDir, kEnter, V::Int(360), 0},
      {PF_FplnBWindSpd, kEnter, V::Int(201), FIELD_OUT_OF_RANGE},
      {PF_VerRevWindDir, kEnter, V::Int(270), 0},
      {PF_VerRevWindSpd, kEnter, V::Int(25), 0},
      {PF_SecInitAWindDir, kTwoStep, V::Int(361), FIELD_OUT_OF_RANGE},
      {PF_SecInitAWindSpd, kTwoStep, V::Int(200), 0},
      {PF_SecInitAWindSpd, kEnter, V::Int(20), FIELD_NOT_ALLOWED},
      {PF_FuelPredWindDir6R, kTwoStep, V::Int(90), 0},
      {PF_FuelPredWindSpd5R, kTwoStep, V::Int(35), 0},
      {PF_HistWindDir2_320, kTwoStep, V::Int(240), 0},
      {PF_HistWindSpd2_320, kTwoStep, V::Int(201), FIELD_OUT_OF_RANGE},
      {PF_DesWindDir1_320, kClear, V{}, FIELD_NOT_ALLOWED},
      {PF_StepPredWindDir, kTwoStep, V::Int(180), 0},
      {PF_StepPredWindSpd, kTwoStep, V::Int(40), 0},
      {PF_FuelPredFobSource, kEnter, V::Text("FQ"), 0},
      {PF_FuelPredFobSource, kEnter, V::Text("XY"), FIELD_OUT_OF_RANGE},
      {PF_FuelPredFobSource, kEnter, V::Text("FFF"), FIELD_FORMAT_ERROR},
      {PF_LatRevVia, kTwoStep, V::Text("UA1"), 0},
      {PF_LatRevVia, kTwoStep, V::Text("UA1234"), FIELD_OUT_OF_RANGE},
      {PF_PredGpsDestEta, kClear, V{}, FIELD_NOT_ALLOWED},
  };
  for (int32_t side : {0, 1}) {
    drv.SetSide(side);
    for (const auto& c : cases) {
      int32_t r = 0;
      switch (c.how) {
        case kEnter: r = drv.Enter(t, c.f, c.v); break;
        case kTwoStep: r = drv.Compound(t, {{c.f, c.v}}); break;
        case kClear: r = drv.Clear(t, c.f); break;
      }
      if (c.how == kClear && c.result == 0) {
        EXPECT_LE(r, FIELD_REDRAW_PAGE) << c.f << " side " << side;
      } else {
        EXPECT_EQ(r, c.result) << c.f << " side " << side;
      }
    }
  }
  EXPECT_EQ(Value<int32_t>(PF_SecPerfTakeOffFlexTemp), -99);
  EXPECT_EQ(prim().L[1]->lWindDir, 270);
  EXPECT_EQ(prim().L[1]->lWindSpd, 25);
  EXPECT_EQ(prim().L[1]->lStepWord, 180);
  EXPECT_EQ(prim().L[1]->lStepWord2, 40);
  EXPECT_EQ(Value<int32_t>(PF_FplnBWindDir), 0);
  EXPECT_EQ(Value<int32_t>(PF_SecInitAWindSpd), 200);
  EXPECT_EQ(HistLines()[1].dir, 240);
  EXPECT_STREQ(&Value<char>(PF_FuelPredFobSource), "FQ");
  EXPECT_STREQ(&Value<char>(PF_LatRevVia), "UA1");
}

// Company-route names of 8 to 10 characters need the host's lA320Option:
// without it ENTRY OUT OF RANGE; over 10 characters FORMAT ERROR always.
TEST_F(HandlersTest, LongCompanyRouteNamesNeedTheOption) {
  const FieldHandler handlers[] = {Df(PF_InitACoRte).pHandler, Df(PF_InitAAltnCoRte).pHandler,
                                   Df(PF_SecInitACoRte).pHandler, Df(PF_SecInitAAltnCoRte).pHandler};
  for (FieldHandler h : handlers) {
    ASSERT_NE(h, nullptr);
    N().host.lA320Option = 0;
    const int32_t lUnknown = OpText(h, FIELD_OP_ENTER, "ABCDEFG");  // 7: not in the database
    EXPECT_NE(lUnknown, FIELD_OUT_OF_RANGE);
    EXPECT_EQ(OpText(h, FIELD_OP_ENTER, "ABCDEFGH"), FIELD_OUT_OF_RANGE);
    EXPECT_EQ(OpText(h, FIELD_OP_ENTER, "ABCDEFGHI"), FIELD_OUT_OF_RANGE);
    EXPECT_EQ(OpText(h, FIELD_OP_ENTER, "ABCDEFGHIJ"), FIELD_OUT_OF_RANGE);
    EXPECT_EQ(OpText(h, FIELD_OP_ENTER, "ABCDEFGHIJK"), FIELD_FORMAT_ERROR);
    N().host.lA320Option = 1;
    EXPECT_EQ(OpText(h, FIELD_OP_ENTER, "ABCDEFGHI"), lUnknown);
    EXPECT_EQ(OpText(h, FIELD_OP_ENTER, "ABCDEFGHIJ"), lUnknown);
    EXPECT_EQ(OpText(h, FIELD_OP_ENTER, "ABCDEFGHIJK"), FIELD_FORMAT_ERROR);
  }
  N().host.lA320Option = 0;
}

// The characteristic speeds F=, S=, O= of the take-off, approach and
// go-around pages are the plan's own speeds, of the plan each page shows:
// nothing copies them into a page value that could stand behind the plan.
TEST_F(HandlersTest, CharacteristicSpeedFieldsAreThePlansSpeeds) {
  struct Row {
    PlannerField f;
    const double* at;
  };
  const Row rows[] = {
      {PF_PerfTakeOff1L, &prim().dToSpd[0]},      {PF_PerfTakeOff2L, &prim().dToSpd[1]},
      {PF_PerfTakeOff3L, &prim().dToSpd[2]},      {PF_SecPerfTakeOff1L, &sec().dToSpd[0]},
      {PF_SecPerfTakeOff2L, &sec().dToSpd[1]},    {PF_SecPerfTakeOff3L, &sec().dToSpd[2]},
      {PF_PerfAppr1R, &prim().dApprSpd[0]},       {PF_PerfAppr2R, &prim().dApprSpd[1]},
      {PF_PerfAppr3R, &prim().dApprSpd[2]},       {PF_SecPerfAppr1R, &sec().dApprSpd[0]},
      {PF_SecPerfAppr2R, &sec().dApprSpd[1]},     {PF_SecPerfAppr3R, &sec().dApprSpd[2]},
      {PF_PerfGoAround1L, &prim().dApprSpd[0]},   {PF_PerfGoAround2L, &prim().dApprSpd[1]},
      {PF_PerfGoAround3L, &prim().dApprSpd[2]},   {PF_SecPerfGoAround1L, &sec().dApprSpd[0]},
      {PF_SecPerfGoAround2L, &sec().dApprSpd[1]}, {PF_SecPerfGoAround3L, &sec().dApprSpd[2]},
  };
  for (const Row& r : rows) EXPECT_EQ(Df(r.f).pValue, static_cast<const void*>(r.at)) << r.f;
}

}  // namespace
}  // namespace a320test
