// INIT A fields through the MCDU call driver: TROPO, CRZ FL/TEMP, COST
// INDEX, LAT/LONG, FLT NBR, PROG CRZ FL, FROM/TO and ALIGN IRS.
#include "inita_fixture.h"

namespace {

using mcdudrv::Value;

// Both ends of the range count as valid: 100 and 41000 are stored, 99 and 41001 are refused with
// FIELD_OUT_OF_RANGE.
TEST_F(InitATest, TropoBoundsAndClear) {
  struct Case {
    int32_t v, result;
  } cases[] = {{100, FIELD_REDRAW_PAGE}, {41000, FIELD_REDRAW_PAGE}, {99, FIELD_OUT_OF_RANGE},
               {41001, FIELD_OUT_OF_RANGE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    // Each round starts from 36090 again, so a refused entry shows as an untouched value and not
    // as the one stored by the round before.
    primary().lTropo = 36090;
    EXPECT_EQ(EnterInt(PF_InitATropo, c.v), c.result);
    EXPECT_EQ(primary().lTropo, c.result == FIELD_REDRAW_PAGE ? c.v : 36090);
  }
  // The accepted entries above marked the field as entered, so the mark is taken off by hand to
  // reach the refusal of CLR on a default value.
  df(PF_InitATropo).lEntered = 0;
  EXPECT_EQ(Clear(PF_InitATropo), FIELD_NOT_ALLOWED);  // never entered
}

// The computed temperature falls 1.98 degrees per 1000 ft from 15 at sea level and stays constant
// above the tropopause. FL350 under a tropopause at 36090 ft gives 15 - 69.3 = -54.3. With the
// tropopause at 30000 ft the same level gets 15 - 59.4 = -44.4. The plan keeps whole degrees.
TEST_F(InitATest, TropoMovesTheComputedCruiseTemperature) {
  ASSERT_EQ(EnterInt(PF_InitACrzFl, 350), FIELD_REDRAW_NEXT);
  EXPECT_EQ(primary().lCrzTemp, -54);  // ISA at 35000 ft: -54.3
  ASSERT_EQ(EnterInt(PF_InitATropo, 30000), FIELD_REDRAW_PAGE);
  EXPECT_EQ(primary().lCrzTemp, -44);  // the tropopause at 30000 ft: -44.4
  ASSERT_EQ(Clear(PF_InitATropo), FIELD_REDRAW_PAGE);
  EXPECT_EQ(primary().lTropo, 36090);
  EXPECT_EQ(df(PF_InitATropo).lEntered, 0);
  EXPECT_EQ(primary().lCrzTemp, -54);
  // an entered temperature stays
  ASSERT_EQ(EnterInt(PF_InitACrzTemp, -30), FIELD_REDRAW);
  ASSERT_EQ(EnterInt(PF_InitATropo, 30000), FIELD_REDRAW_PAGE);
  // A recomputation would have given -44 here, as it did above.
  EXPECT_EQ(primary().lCrzTemp, -30);
}

TEST_F(InitATest, CruiseLevelBoundsAndTheMaxLevelMessage) {
  EXPECT_EQ(EnterInt(PF_InitACrzFl, 451), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(EnterInt(PF_InitACrzFl, 0), FIELD_OUT_OF_RANGE);
  // A refused level leaves the plan at -1, its value while no level is set.
  EXPECT_EQ(primary().lCrzFl, -1);
  EXPECT_EQ(EnterInt(PF_InitACrzFl, 450), FIELD_REDRAW_NEXT);
  EXPECT_EQ(primary().lCrzFl, 450);

  // FL450 is above the recommended maximum too, so its messages must leave the logs before those
  // of FL420 are counted.
  pxtest::ScenarioRig::ClearLogs();
  ASSERT_EQ(EnterInt(PF_InitACrzFl, 420), FIELD_REDRAW_NEXT);
  for (int32_t s = 0; s < 2; ++s) {
    SCOPED_TRACE(s);
    // removed without redraw, then queued once in white
    ASSERT_EQ(mcdu(s).removed, std::vector<int32_t>{MCDU_MSG_CRZ_FL_ABOVE_MAX_FL});
    ASSERT_EQ(mcdu(s).posted.size(), 1u);
    EXPECT_EQ(mcdu(s).posted[0].lNumber, MCDU_MSG_CRZ_FL_ABOVE_MAX_FL);
    EXPECT_EQ(mcdu(s).posted[0].lColour, 7);
  }
  pxtest::ScenarioRig::ClearLogs();
  // FL350 is below the maximum of 410, so the old message goes from both MCDUs and no new one is
  // posted.
  ASSERT_EQ(EnterInt(PF_InitACrzFl, 350), FIELD_REDRAW_NEXT);
  EXPECT_EQ(mcdu(0).removed, std::vector<int32_t>{MCDU_MSG_CRZ_FL_ABOVE_MAX_FL});
  EXPECT_EQ(mcdu(1).removed, std::vector<int32_t>{MCDU_MSG_CRZ_FL_ABOVE_MAX_FL});
  EXPECT_TRUE(mcdu(0).posted.empty());
  EXPECT_EQ(df(PF_InitACrzFl).lState, FIELD_VALUE);
  EXPECT_EQ(df(PF_InitACrzTemp).lState, FIELD_VALUE);
  EXPECT_EQ(rec().Fields.Pages.lRecMaxFl, 410);
}

// The ceiling in descent is the aircraft's altitude as a flight level: 20000 ft makes FL200 the
// highest accepted entry, and 201 is refused although it is well under the general limit of 450.
TEST_F(InitATest, CruiseLevelInDescentMayNotBeAboveTheAircraft) {
  steerer().lPhase = PHASE_DESCENT;
  modelav().dAltitude = 20000.0;
  EXPECT_EQ(EnterInt(PF_InitACrzFl, 201), FIELD_OUT_OF_RANGE);
  int32_t calls = 0;
  // The lambda has no captures, so it reaches the local counter through a static pointer. The
  // count of 1 at the end also shows that the refused 201 did not call the service.
  static int32_t* s_calls = nullptr;
  s_calls = &calls;
  steerer().Services.NewCrzFlPhase = [] { return ++*s_calls; };
  EXPECT_EQ(EnterInt(PF_InitACrzFl, 200), FIELD_REDRAW_NEXT);
  EXPECT_EQ(calls, 1);
  // The hook writes to a local of this test, so it has to be gone before that local is.
  steerer().Services.NewCrzFlPhase = nullptr;
}

TEST_F(InitATest, CruiseTemperatureNeedsALevelAndCannotBeCleared) {
  EXPECT_EQ(EnterInt(PF_InitACrzTemp, -40), FIELD_NOT_ALLOWED);  // CRZ FL shows dashes
  ASSERT_EQ(EnterInt(PF_InitACrzFl, 350), FIELD_REDRAW_NEXT);
  EXPECT_EQ(EnterInt(PF_InitACrzTemp, 100), FIELD_OUT_OF_RANGE);
  // The entry of -99 is taken and marks the field as entered. That mark keeps later recomputations
  // away until CLR on CRZ FL drops it.
  EXPECT_EQ(EnterInt(PF_InitACrzTemp, -99), FIELD_REDRAW);
  EXPECT_EQ(df(PF_InitACrzTemp).lEntered, 1);
  EXPECT_EQ(Clear(PF_InitACrzTemp), FIELD_NOT_ALLOWED);
  // CLR on CRZ FL brings back the computed temperature
  EXPECT_EQ(Clear(PF_InitACrzFl), FIELD_REDRAW_NEXT);
  EXPECT_EQ(primary().lCrzTemp, -54);
  EXPECT_EQ(df(PF_InitACrzTemp).lEntered, 0);
  // The first CLR removed the entered temperature and kept the level, as the -54 computed for
  // FL350 shows. With nothing entered left, a second CLR is refused.
  EXPECT_EQ(Clear(PF_InitACrzFl), FIELD_NOT_ALLOWED);
}

// CLR needs either an entered value or one other than 0. An entered 0 may be cleared although the
// number stays the same, and a 30 that was not entered may be cleared because it becomes 0. The
// accepted range ends at 999.
TEST_F(InitATest, CostIndexZeroClearsOnlyWhenEntered) {
  EXPECT_EQ(EnterInt(PF_InitACostIndex, 1000), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(EnterInt(PF_InitACostIndex, -1), FIELD_OUT_OF_RANGE);
  ASSERT_EQ(EnterInt(PF_InitACostIndex, 0), FIELD_REDRAW);
  pxtest::ScenarioRig::ClearLogs();
  // The clear comes from side 1, so a message sent to a fixed side or to both would show up in the
  // log of MCDU 0.
  rig_->Side(1);
  ASSERT_EQ(Clear(PF_InitACostIndex), FIELD_REDRAW);
  // straight into the calling side's scratchpad
  ASSERT_EQ(mcdu(1).posted.size(), 1u);
  EXPECT_EQ(mcdu(1).posted[0].lNumber, MCDU_MSG_OWN_TEXT);
  EXPECT_EQ(mcdu(1).posted[0].text, "USING COST INDEX 000");
  EXPECT_TRUE(mcdu(0).posted.empty());
  // a default 0 nobody entered
  EXPECT_EQ(Clear(PF_InitACostIndex), FIELD_NOT_ALLOWED);
  // a default that is not 0 can be cleared
  primary().lCostIndex = 30;
  EXPECT_EQ(Clear(PF_InitACostIndex), FIELD_REDRAW);
  EXPECT_EQ(primary().lCostIndex, 0);
}

TEST_F(InitATest, LatitudeAndLongitudeBoundsAreInclusive) {
  struct Case {
    PlannerField f;
    double v;
    int32_t result;
  } cases[] = {
      {PF_InitALat, 9000.0, FIELD_REDRAW},        {PF_InitALat, -9000.0, FIELD_REDRAW},
      {PF_InitALat, 9000.1, FIELD_OUT_OF_RANGE},  {PF_InitALat, -9000.1, FIELD_OUT_OF_RANGE},
      {PF_InitALong, 18000.0, FIELD_REDRAW},      {PF_InitALong, -18000.0, FIELD_REDRAW},
      {PF_InitALong, 18000.5, FIELD_OUT_OF_RANGE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << planner::FieldTable(c.f).szName << " " << c.v);
    // InitPos holds the latitude in slot 0 and the longitude in slot 1.
    const int32_t k = c.f == PF_InitALat ? 0 : 1;
    // The seed of 1.5 is none of the entered values, so a refused entry can be told from a stored
    // one.
    primary().InitPos[k].dValue = 1.5;
    EXPECT_EQ(Enter(c.f, Value::Dbl(c.v)), c.result);
    EXPECT_EQ(primary().InitPos[k].dValue, c.result == FIELD_REDRAW ? c.v : 1.5);
  }
  // while aligned the kept alignment position does not follow
  rec().Fields.Pages.lIrsAligned = 1;
  ASSERT_EQ(Enter(PF_InitALat, Value::Dbl(100.0)), FIELD_REDRAW);
  // The -9000 comes from the second case of the loop, the last latitude accepted before the
  // alignment flag was set. The 100.0 entered while aligned did not replace it.
  EXPECT_EQ(planner::Ctx().fieldVars[0].dAlignLat, -9000.0);
  EXPECT_EQ(Clear(PF_InitALat), FIELD_NOT_ALLOWED);
}

TEST_F(InitATest, FlightNumberOfTenCharacters) {
  EXPECT_EQ(df(PF_InitAFltNbr).lState, FIELD_BOXES);
  // Eleven characters are a format error and not an out-of-range value, and the entry is refused
  // whole, not cut to ten.
  EXPECT_EQ(EnterText(PF_InitAFltNbr, "ABCDEFGHIJK"), FIELD_FORMAT_ERROR);
  EXPECT_EQ(EnterText(PF_InitAFltNbr, "ABCDEFGHIJ"), FIELD_REDRAW);
  EXPECT_EQ(Text(primary().szFltNbr, sizeof primary().szFltNbr), "ABCDEFGHIJ");
  EXPECT_EQ(df(PF_InitAFltNbr).lState, FIELD_VALUE);
  EXPECT_EQ(Clear(PF_InitAFltNbr), FIELD_NOT_ALLOWED);
}

// PROG shows the plan's cruise level, whichever page entered it.
TEST_F(InitATest, ProgCruiseLevelShowsTheLevelEnteredOnInitA) {
  EnterInt(PF_InitACrzFl, 350);
  ASSERT_EQ(primary().lCrzFl, 350);
  ASSERT_NE(df(PF_ProgCrzFl).pValue, nullptr);
  // The field's pValue is read directly, because that pointer is where the displayed number comes
  // from. PROG needs no entry of its own to follow INIT A.
  EXPECT_EQ(*static_cast<const int32_t*>(df(PF_ProgCrzFl).pValue), 350);
}

// The selected altitude of 35000 ft is FL350, above the entered 310, so the plan takes 350. The
// temperature follows the level taken: -54 belongs to FL350, while FL310 would give about -46.
TEST_F(InitATest, ProgCruiseLevelBelowTheFcuAltitudeInClimbTakesIt) {
  steerer().lPhase = PHASE_CLIMB;
  fcu().dSelAlt = 35000.0;
  ASSERT_EQ(EnterInt(PF_ProgCrzFl, 310), FIELD_REDRAW);
  EXPECT_EQ(primary().lCrzFl, 350);
  EXPECT_EQ(primary().lCrzTemp, -54);
  EXPECT_EQ(df(PF_ProgCrzFl).lState, FIELD_VALUE);
  EXPECT_EQ(df(PF_InitACrzFl).lState, FIELD_VALUE);
  for (int32_t s = 0; s < 2; ++s) {
    SCOPED_TRACE(s);
    // The old message is removed by its text without the altitude, while the new one carries the
    // altitude in feet, not as a flight level.
    EXPECT_EQ(mcdu(s).removedTexts.back(), "NEW CRZ ALT-");
    ASSERT_FALSE(mcdu(s).posted.empty());
    EXPECT_EQ(mcdu(s).posted.back().lNumber, MCDU_MSG_OWN_TEXT);
    EXPECT_EQ(mcdu(s).posted.back().text, "NEW CRZ ALT-35000");
  }
  EXPECT_EQ(Clear(PF_ProgCrzFl), FIELD_NOT_ALLOWED);
  EXPECT_EQ(EnterInt(PF_ProgCrzFl, 451), FIELD_OUT_OF_RANGE);
}

TEST_F(InitATest, ProgCruiseLevelInCruiseDeletesTheRta) {
  steerer().lPhase = PHASE_CRUISE;
  // The selected altitude lies far below FL330, so the entered level stands as typed.
  fcu().dSelAlt = 10000.0;
  struct Case {
    int32_t lLoad;
    bool bDeleted;
  } cases[] = {{3, false}, {4, true}};
  // Load 3 keeps the time constraint and load 4 deletes it. In the second round the plan is
  // already at FL330 from the first, so the deletion does not depend on the level changing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lLoad);
    planner::Ctx().host.lFmgsLoad = c.lLoad;
    // The constraint is set again in each round, so that the flag read at the end is the result of
    // this entry alone.
    primary().lTimeCstrSet = 1;
    primary().dRtaTime = 600.0;
    pxtest::ScenarioRig::ClearLogs();
    ASSERT_EQ(EnterInt(PF_ProgCrzFl, 330), FIELD_REDRAW);
    EXPECT_EQ(primary().lCrzFl, 330);
    const auto n = mcdu(1).Numbers();
    EXPECT_EQ(std::count(n.begin(), n.end(), MCDU_MSG_RTA_DELETED), c.bDeleted ? 1 : 0);
    EXPECT_EQ(primary().lTimeCstrSet, c.bDeleted ? 0 : 1);
  }
}

// The ceiling is the pressure altitude plus 10 ft: 19990 + 10 = 20000 ft, which admits FL200 and
// refuses FL201. Without the margin, FL200 would be refused for an aircraft 10 ft below it.
TEST_F(InitATest, ProgCruiseLevelInDescentKeepsTenFeetOfMargin) {
  steerer().lPhase = PHASE_DESCENT;
  modelav().dPressAlt = 19990.0;
  EXPECT_EQ(EnterInt(PF_ProgCrzFl, 201), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(EnterInt(PF_ProgCrzFl, 200), FIELD_REDRAW);
}

// The entry runs in steps: CHECK holds an unknown airport, UNKNOWN opens the NEW RUNWAY page, and
// COMMIT is refused as long as no check has passed. The plan and the field states must come
// through all of this unchanged.
TEST_F(InitATest, UnknownFromIsHeldForNewRunwayAndStoresNothing) {
  const int32_t lNbL = primary().lNbL;
  // This dump of all field states is compared after the refused steps, to catch a change in a
  // field that is not checked by name.
  const std::string fields = mcdudrv::DumpFields(table(), 0);
  EXPECT_EQ(Op(PF_InitAFrom, FIELD_OP_CHECK, "XXXX"), FIELD_HOLD_UNKNOWN);
  EXPECT_EQ(Op(PF_InitAFrom, FIELD_OP_UNKNOWN, "XXXX"), FIELD_OPEN_NEW_RWY);
  EXPECT_EQ(Op(PF_InitAFrom, FIELD_OP_COMMIT, "XXXX"), FIELD_NOT_ALLOWED);
  EXPECT_EQ(primary().szFrom[0], 0);
  EXPECT_EQ(df(PF_InitAFrom).lState, FIELD_BOXES);
  // a length other than four
  EXPECT_EQ(Op(PF_InitAFrom, FIELD_OP_CHECK, "XAO"), FIELD_OUT_OF_RANGE);
  // Even a known airport is refused with a plain ENTER; FROM and TO go through CHECK and COMMIT.
  EXPECT_EQ(Op(PF_InitAFrom, FIELD_OP_ENTER, "XAOR"), FIELD_NOT_ALLOWED);
  // a TO commit without a successful check changes nothing either
  EXPECT_EQ(Op(PF_InitATo, FIELD_OP_CHECK, "XXXX"), FIELD_HOLD_UNKNOWN);
  EXPECT_EQ(Op(PF_InitATo, FIELD_OP_UNKNOWN, "XXXX"), FIELD_OPEN_NEW_RWY);
  EXPECT_EQ(Op(PF_InitATo, FIELD_OP_COMMIT, "XXXX"), FIELD_NOT_ALLOWED);
  EXPECT_EQ(primary().szTo[0], 0);
  EXPECT_EQ(primary().lNbL, lNbL);
  EXPECT_EQ(mcdudrv::DumpFields(table(), 0), fields);
  // the pilot stored the airport: the resume finds it (here: a known one)
  EXPECT_EQ(Op(PF_InitATo, FIELD_OP_RESUME, "XADS"), FIELD_CHECK_PASSED);
  // A successful resume counts as a passed check and sets the same flag.
  EXPECT_EQ(rec().Fields.Pages.lAptChecked, 1);
}

TEST_F(InitATest, DuplicateFromTakesTheChosenAirport) {
  // XADU is in XA and XB: the check holds it, DUPLICATE NAMES shows both
  EXPECT_EQ(Op(PF_InitAFrom, FIELD_OP_CHECK, "XADU"), FIELD_HOLD_DUPLICATE);
  // the lines come nearest first: the second is the XB one, 200 NM N
  static int32_t s_line;
  // The static outlives one run of the test, so it is set back for repeated runs in the same
  // process.
  s_line = 0;
  // The chooser is asked once per line and answers true on its second call, which picks the XB
  // airport.
  drv().chooseDup = [](const char*, const char*, const char*, const char*) { return ++s_line == 2; };
  drv().ClearCalls();
  ASSERT_EQ(FromTo("XADU", "XADS"), 0);
  std::vector<int32_t> fromResults;
  // The log also holds the calls for TO, so it is filtered to FROM. The whole sequence is
  // compared: two holds, the passed check, and last the result of the commit.
  for (const mcdudrv::Call& c : drv().Calls())
    if (c.field == PF_InitAFrom) fromResults.push_back(c.result);
  EXPECT_EQ(fromResults, (std::vector<int32_t>{FIELD_HOLD_DUPLICATE, FIELD_HOLD_DUPLICATE, FIELD_CHECK_PASSED,
                                               FIELD_REDRAW}));
  EXPECT_EQ(Text(primary().szFrom, 5), "XADU");
  EXPECT_EQ(Text(primary().szFromIcao, 3), "XB");
}

TEST_F(InitATest, FromToRebuildsThePlanForTheCityPair) {
  // These values are set away from their defaults first, because the reset by the rebuild would
  // otherwise not be visible.
  df(PF_InitACostIndex).lState = FIELD_DASHES_FIXED;
  rec().Fields.Pages.lIrsAligned = 1;
  primary().dTripWind = 20.0;
  df(PF_InitBTripWind).lEntered = 1;
  ASSERT_EQ(FromTo("XAOR", "XADS"), 0);
  const FPLN& p = primary();
  EXPECT_EQ(Text(p.szFrom, 5), "XAOR");
  EXPECT_EQ(Text(p.szToIcao, 3), "XA");
  EXPECT_EQ(df(PF_InitAFrom).lState, FIELD_VALUE);
  EXPECT_EQ(df(PF_InitATo).lState, FIELD_VALUE);
  // the origin's data into route part 0: N45 E005, 400 ft, 1.5 degrees, 250 kt / 10000 ft, 5000 ft
  EXPECT_EQ(p.InitPos[0].dValue, navdb::kRefLat);
  EXPECT_EQ(p.InitPos[1].dValue, navdb::kRefLong);
  EXPECT_EQ(p.lFromElev, 400);
  EXPECT_DOUBLE_EQ(p.dFromMagVar, 1.5);
  EXPECT_EQ(p.dFromSpdLimit, 250.0);
  EXPECT_EQ(p.lFromSpdLimitAlt, 10000);
  // ... in the climb speed-limit slot that VERT REV shows and the predictions fly
  EXPECT_EQ(p.lClbSpdLimOn, 1);
  EXPECT_EQ(p.dClbSpdLim, 250.0);
  EXPECT_EQ(p.lClbSpdLimAlt, 10000);
  // Zeros here mark the speed and the altitude of the limit as database values, not pilot entries.
  EXPECT_EQ(p.lSpdLimPilotSpd[0][0], 0);
  EXPECT_EQ(p.lSpdLimPilotAlt[0][0], 0);
  EXPECT_EQ(p.lTransAlt, 5000);
  EXPECT_EQ(p.lTransAltDb, 5000);
  // the entry boxes of the values a new pair needs
  EXPECT_EQ(df(PF_InitACostIndex).lState, FIELD_BOXES);
  EXPECT_EQ(p.lCrzFl, -1);
  EXPECT_EQ(df(PF_InitACrzFl).lState, FIELD_BOXES);
  EXPECT_EQ(df(PF_InitACrzTemp).lState, FIELD_BOXES);
  EXPECT_EQ(df(PF_InitALat).lState, FIELD_VALUE);
  EXPECT_EQ(df(PF_InitBTripWind).lEntered, 0);
  EXPECT_EQ(p.dTripWind, 0.0);
  EXPECT_EQ(p.lTripWindMode, 1);
  // the origin moved: a new alignment is needed
  EXPECT_EQ(rec().Fields.Pages.lPosChanged, 1);
  EXPECT_EQ(rec().Fields.Pages.lIrsAligned, 0);
  // the default alternate with its route, decoded as the alternate route
  EXPECT_EQ(Text(p.szAltn, 5), "XADU");
  EXPECT_EQ(Text(p.szAltnCoRte, 11), "XADSXADU1");
  EXPECT_EQ(rec().Fields.Pages.lAltnNone[0], 0);
  ASSERT_EQ(decoded_.size(), 1u);
  // The fixture's recorder stands in for the decoder, so the call is checked by its arguments:
  // part 2 is the alternate route, and the two legs are the XADSXADU1 rows, the first of which
  // ends at XTM01.
  EXPECT_EQ(decoded_[0].plan, &rec().PrimaryFPLN);
  EXPECT_EQ(decoded_[0].part, 2);
  EXPECT_EQ(decoded_[0].count, 2);
  EXPECT_EQ(decoded_[0].firstFix, "XTM01");
  EXPECT_EQ(p.L[p.lNbL - 1]->lType, planner_traits::kEndAltn);
  // the calls around the rebuild, message 3 and the other MCDU's event
  // the take-off and approach data start again for the new airports
  EXPECT_EQ(p.lThrRed, p.lFromElev + 1500);
  EXPECT_EQ(df(PF_PerfTakeOffThrRed).lState, FIELD_VALUE);
  EXPECT_EQ(df(PF_PerfApproachQnh).lState, FIELD_BOXES);
  for (int32_t s = 0; s < 2; ++s) {
    const auto& r = mcdu(s).removed;
    EXPECT_NE(std::find(r.begin(), r.end(), MCDU_MSG_POSITION_INVALID), r.end()) << s;
  }
  // Side 0 made the entry, so the event goes to side 1 and not back to the caller.
  EXPECT_EQ(mcdu(1).pages, std::vector<int32_t>{MCDU_EVENT_PLAN_REBUILT});
  EXPECT_TRUE(mcdu(0).pages.empty());
}

TEST_F(InitATest, FromToWithoutDatabaseAlternateGivesNone) {
  ASSERT_EQ(FromTo("XAEQ", "XAOR"), 0);
  const FPLN& p = primary();
  EXPECT_EQ(Text(p.szAltn, 5), "NONE");
  EXPECT_EQ(p.szAltnIcao[0], 0);
  EXPECT_EQ(p.szAltnCoRte[0], 0);
  EXPECT_EQ(rec().Fields.Pages.lAltnNone[0], 1);
  // Without an alternate there is no route to decode, so the decoder is not called.
  EXPECT_TRUE(decoded_.empty());
  // XAEQ has no speed limit and no transition altitude
  EXPECT_EQ(p.dFromSpdLimit, 250.0);
  // The airport has no limit of its own, so 250 kt below 10000 ft is filled in. A missing
  // transition altitude has no such default and stays at -1.
  EXPECT_EQ(p.lFromSpdLimitAlt, 10000);
  EXPECT_EQ(p.lTransAlt, -1);
  EXPECT_EQ(p.lFromElev, 0);
  EXPECT_EQ(p.InitPos[0].dValue, 2750.0);
}

// Altitudes are rounded to tens of feet with halves going away from zero: -5 / 10 = -0.5 becomes
// -1, hence -10, and 4995 / 10 = 499.5 becomes 500, hence 5000. Adding a half and rounding down
// would turn -5 into 0.
TEST_F(InitATest, NegativeElevationsRoundAwayFromZero) {
  ASSERT_EQ(FromTo("XAMI", "XAOR"), 0);
  EXPECT_EQ(primary().lFromElev, -10);  // -5 ft
  EXPECT_EQ(primary().lTransAlt, 5000);  // 4995 ft
}

TEST_F(InitATest, AlignIrsSetsTheAircraftAtTheOrigin) {
  ASSERT_EQ(FromTo("XAOR", "XADS"), 0);
  int32_t armed = 0, init = 0, notify = 0;
  // Static pointers again let hooks without captures reach the locals. The first hook counts its
  // calls, while the other two store the argument they receive, so the 1 expected from them is a
  // mode and not a number of calls.
  static int32_t *s_armed, *s_init, *s_notify;
  s_armed = &armed, s_init = &init, s_notify = &notify;
  steerer().Services.ArmNav = [] { ++*s_armed; };
  pxtest::FakeRadioNav::Rec().RadNavInit = [](int32_t m) { *s_init = m; };
  pxtest::FakeRadioNav::Rec().RadNavNotify = [](int32_t m) { *s_notify = m; };
  // The aircraft is moved off the origin first, so that the latitude found afterwards must come
  // from the alignment.
  modelav().dLatitude = 0.0;
  ASSERT_EQ(rec().Fields.Procs.AlignIrs(), 0);
  EXPECT_EQ(rec().Fields.Pages.lIrsAligned, 1);
  EXPECT_EQ(rec().Fields.Pages.lPosChanged, 0);
  EXPECT_EQ(modelav().dLatitude, navdb::kRefLat);
  // The pressure altitude is set to the origin's elevation, 400 ft for XAOR.
  EXPECT_EQ(modelav().dPressAlt, 400.0);
  EXPECT_EQ(armed, 1);
  EXPECT_EQ(init, 1);
  EXPECT_EQ(notify, 1);
  // The fakes' records are reached through static functions and the hooks point at locals of this
  // test, so all three are taken out before it ends.
  steerer().Services.ArmNav = nullptr;
  pxtest::FakeRadioNav::Rec().RadNavInit = nullptr;
  pxtest::FakeRadioNav::Rec().RadNavNotify = nullptr;
}

// Operation codes outside a handler's own set, including the negative one, get FIELD_NOT_ALLOWED
// even though the text is a known airport.
TEST_F(InitATest, OperationsAHandlerDoesNotKnowAreNotAllowed) {
  for (int32_t op : {2, 3, 4, 5, 6, 8, 9, 12, 16, -1}) {
    SCOPED_TRACE(op);
    EXPECT_EQ(Op(PF_InitAFrom, op, "XAOR"), FIELD_NOT_ALLOWED);
    EXPECT_EQ(Op(PF_InitATo, op, "XAOR"), FIELD_NOT_ALLOWED);
    EXPECT_EQ(Op(PF_InitAAltn, op, "XAOR"), FIELD_NOT_ALLOWED);
  }
  EXPECT_EQ(drv().Op(table(), PF_InitATropo, 9), FIELD_NOT_ALLOWED);
}

}  // namespace
