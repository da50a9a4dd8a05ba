// The flight-plan services through the scenario rig: FROM/TO rebuild, the
// alternate route, the item chosen on a line, the temporary plan with INSERT
// and ERASE, and what a full plan or a bad side or index does.
#include "scenario_fixture.h"

namespace {

using pxtest::DumpPlan;
using pxtest::ScenarioRig;

TEST_F(ScenarioTest, FromToBuildsFromDiscontinuityToAndTheEndMarks) {
  // Stale values, so that the marker checks further down show the rebuild resetting them and not
  // just finding them unset.
  primary().lTimeMarkerCount = 3;
  for (double& t : primary().dTimeMarker) t = 600.0;
  FromTo("XAOR", "XADS");
  const FPLN& p = primary();
  EXPECT_EQ(Shape(p), "ORIGIN XAOR / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
  EXPECT_EQ(p.L[0]->lTypeRte, 0);
  EXPECT_EQ(p.L[2]->lTypeRte, 6);
  EXPECT_EQ(p.L[2]->lLegWord, 3);
  EXPECT_STREQ(p.L[2]->szIcao, "XA");
  // XADS has its elevation (250 ft, 50 added), no speed limit or transition
  // altitude
  EXPECT_EQ(p.L[2]->dPredAlt, 300.0);
  EXPECT_EQ(p.lDestElev, 300);
  // A destination without a speed limit of its own still gets one, 250 at 10000 and switched on,
  // while the missing transition altitude stays marked as -1.
  EXPECT_EQ(p.lDesSpdLimOn, 1);
  EXPECT_EQ(p.dDesSpdLim, 250.0);
  EXPECT_EQ(p.lDesSpdLimAlt, 10000);
  EXPECT_EQ(p.lApprTransAltDb, -1);
  // Plan positions are in minutes of arc: 2820 is 47 degrees. The element and the plan's own copy
  // of the destination position must agree.
  EXPECT_EQ(p.L[2]->dLat, 2820.0);
  EXPECT_EQ(p.dDestLat, 2820.0);
  // the discontinuity stands at the FROM position
  EXPECT_EQ(p.L[1]->dLat, navdb::kRefLat);
  EXPECT_STREQ(p.szDestText, "XADS");
  EXPECT_EQ(rec().Fields.df[PF_FplnDestIdent].lState, FIELD_VALUE);
  // four free time markers, none counted
  EXPECT_EQ(p.lTimeMarkerCount, 0);
  // -1 marks a free slot or an unset time, since 0 would be a valid time of day.
  for (double t : p.dTimeMarker) EXPECT_EQ(t, -1.0);
  EXPECT_EQ(p.dTakeOffTime, -1.0);
  EXPECT_EQ(p.dRtaTime, -1.0);
  // the EQUI-TIME POINT pair follows the city pair
  const EtpValues& etp = rec().Fields.Pages.Etp;
  EXPECT_STREQ(etp.szIdent[0], "XAOR");
  EXPECT_STREQ(etp.szIdent[1], "XADS");
  EXPECT_EQ(etp.dAptLat[1], 2820.0);
  EXPECT_EQ(rec().Fields.df[PF_EquiTimeIdent2].lState, FIELD_VALUE);
}

// The 50 ft margin is not added to a missing elevation. The prediction uses 0, but lDestElev stays
// -1, so "unknown" can still be told from an airport at sea level.
TEST_F(ScenarioTest, ADestinationWithoutElevationIsPredictedAtZeroAndKeepsNone) {
  FromTo("XAOR", "XANE");
  EXPECT_EQ(primary().L[2]->dPredAlt, 0.0);
  EXPECT_EQ(primary().lDestElev, -1);
}

// Rounding is to the nearest ten after the margin, for negative values too: 442 gives 440 and -76
// gives -80, where cutting toward zero would give -70.
TEST_F(ScenarioTest, AirportElevationsGoToTheNearestTenWithTheMargin) {
  FromTo("XAOR", "XAHI");  // 392 + 50 = 442
  FPLN& p = primary();
  EXPECT_EQ(p.L[2]->dPredAlt, 440.0);
  EXPECT_EQ(p.lDestElev, 440);
  EXPECT_EQ(p.dDestMagVar, 4.0);
  EXPECT_EQ(p.L[2]->dMagVar, 4.0);
  EXPECT_EQ(p.dDesSpdLim, 230.0);
  EXPECT_EQ(p.lDesSpdLimAlt, 8000);
  EXPECT_EQ(p.lApprTransAlt, 6000);

  // InsAltnFpln takes the alternate from these two members of the plan, so both are filled before
  // the call.
  std::snprintf(p.szAltn, sizeof p.szAltn, "XALO");  // -126 + 50 = -76
  std::snprintf(p.szAltnIcao, sizeof p.szAltnIcao, "XA");
  InsAltnFpln(&p);
  // The alternate route takes the place of the NO ALTN mark and starts with the destination as its
  // ORIGIN: elements 0 to 3 stay, 4 is the second XAHI, 5 the discontinuity, 6 XALO.
  EXPECT_EQ(Shape(p), "ORIGIN XAOR / DISCONTINUITY / DEST XAHI / END OF F-PLN / ORIGIN XAHI / DISCONTINUITY"
                      " / DEST XALO / END OF ALTN F-PLN");
  EXPECT_EQ(p.L[4]->lTypeRte, 11);
  EXPECT_EQ(p.L[6]->lTypeRte, 15);
  EXPECT_EQ(p.L[6]->dPredAlt, -80.0);
  EXPECT_EQ(p.lAltnElev, -80);
  // 392 rounded without the 50 ft gives 390, although the same airport as destination has 440.
  EXPECT_EQ(p.lAltnOrigElev, 390);  // the alternate route's origin: no margin
  EXPECT_EQ(p.dAltnSpdLimit, 250.0);
  EXPECT_EQ(p.L[5]->dLat, 2760.0);  // the discontinuity at the origin
  EXPECT_GT(p.L[4]->dLegDist, 0.0);  // origin linked to the alternate

  p.DesWind[0] = {270, 30, 5000, 0};
  p.DesWind[1] = {250, 40, -1, 1};  // the wind towards the alternate, after the last level
  // Deleting the alternate puts the NO ALTN mark back and resets the wind entry that belonged to
  // it to -1. The ordinary descent wind in entry 0 has to survive.
  DelAltnFpln(&p);
  EXPECT_EQ(Shape(p), "ORIGIN XAOR / DISCONTINUITY / DEST XAHI / END OF F-PLN / NO ALTN F-PLN");
  EXPECT_EQ(p.DesWind[0].lDir, 270);
  EXPECT_EQ(p.DesWind[1].lDir, -1);
  EXPECT_EQ(p.DesWind[1].lSpd, -1);
}

// The index passed to InsTmpy is where the new element goes, so it revises the element before it.
// It grows by one each round because each INSERT lengthens the primary by one waypoint.
TEST_F(ScenarioTest, InsertedRevisionsBecomeThePrimaryAndEraseChangesNothing) {
  FromTo("XAOR", "XADS");
  const char* kIdents[3] = {"XWA01", "XOR", "XOA"};
  int32_t lIndex = 1;
  for (const char* id : kIdents) {
    ScenarioRig::ClearLogs();
    ASSERT_EQ(InsTmpy(id, lIndex), 0) << id;
    // lCurFpln is the plan an MCDU shows: 2 the temporary one, 0 the primary. A revision made on
    // one side switches both.
    EXPECT_EQ(mcdu(0).lCurFpln, 2) << id;
    EXPECT_EQ(mcdu(1).lCurFpln, 2) << id;
    // Dumped before INSERT, so that the primary can be compared with exactly what the crew saw.
    const std::string tmpy = DumpPlan(rec().TmpyFPLN);
    rec().Fields.Procs.InsTmpyFpln(1);
    EXPECT_EQ(DumpPlan(primary()), tmpy) << id;
    EXPECT_EQ(mcdu(0).lCurFpln, 0);
    EXPECT_EQ(mcdu(1).lCurFpln, 0);
    for (int32_t s = 0; s < 2; ++s) EXPECT_EQ(ScenarioRig::Mcdu(s).pages.back(), -3) << id;
    ++lIndex;
  }
  EXPECT_EQ(Shape(primary()),
            "ORIGIN XAOR / WPT XWA01 / VORDME XOR / NDB XOA / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
  EXPECT_EQ(primary().L[2]->lTypeRte, 2);

  const std::string before = DumpPlan(primary());
  ASSERT_EQ(InsTmpy("XWA02", 2), 0);
  // Argument 0 is ERASE and 1 is INSERT. ERASE also empties the temporary plan, which the element
  // count below checks.
  rec().Fields.Procs.InsTmpyFpln(0);
  EXPECT_EQ(DumpPlan(primary()), before);
  EXPECT_EQ(rec().TmpyFPLN.lNbL, 0);
  EXPECT_EQ(mcdu(0).lCurFpln, 0);

  // the revised element itself: 1023 and no temporary plan
  EXPECT_EQ(InsTmpy("XWA01", 2), 1023);
  EXPECT_EQ(mcdu(0).lCurFpln, 0);
  EXPECT_EQ(mcdu(1).lCurFpln, 0);
}

TEST_F(ScenarioTest, AnItemFurtherDownClosesTheRouteUpToIt) {
  FromTo("XAOR", "XADS");
  FPLN& p = primary();
  const char* kIdents[5] = {"XWA01", "XWA02", "XWA03", "XOR", "XOA"};
  // Each item goes one line below the last, just before the discontinuity, which gives XWA01 to
  // XOA at elements 1 to 5.
  for (int32_t i = 0; i < 5; ++i) {
    ASSERT_TRUE(rig_->Choose(0, kIdents[i]));
    svc().InsDbWptFpln(1 + i, 0);
  }
  ASSERT_EQ(Shape(p), "ORIGIN XAOR / WPT XWA01 / WPT XWA02 / WPT XWA03 / VORDME XOR / NDB XOA / DISCONTINUITY"
                      " / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
  // the item on the line: only its fly-over flag
  const std::string before = Shape(p);
  ASSERT_TRUE(rig_->Choose(0, "XWA02"));
  svc().InsDbWptFpln(2, 1);
  EXPECT_EQ(Shape(p), before);
  EXPECT_EQ(p.L[2]->lFlyOver, 1);
  // the item five lines down: the four in between go
  ASSERT_TRUE(rig_->Choose(0, "XOA"));
  svc().InsDbWptFpln(1, 0);
  EXPECT_EQ(Shape(p), "ORIGIN XAOR / NDB XOA / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
}

// The level in lFmgsLoad sets how many markers a plan holds. At level 1 there is a single one, so
// 660 replaces 600.
TEST_F(ScenarioTest, TimeMarkersByStandardLevel) {
  FromTo("XAOR", "XADS");
  FPLN& p = primary();
  planner::Ctx().host.lFmgsLoad = 1;
  rig_->ChooseTimeMarker(0, 600.0);
  svc().InsDbWptFpln(1, 0);
  rig_->ChooseTimeMarker(0, 660.0);
  svc().InsDbWptFpln(1, 0);
  EXPECT_EQ(p.lTimeMarkerCount, 1);
  EXPECT_EQ(p.dTimeMarker[0], 660.0);

  planner::Ctx().host.lFmgsLoad = 2;
  // Starting from {660}, 600 is added, its repeat is ignored, 700 and 720 fill the four slots and
  // 740 is refused. The slots keep the order of entry and are not sorted.
  for (double t : {600.0, 600.0, 700.0, 720.0, 740.0}) {  // a repeat, then a fifth
    rig_->ChooseTimeMarker(0, t);
    svc().InsDbWptFpln(1, 0);
  }
  EXPECT_EQ(p.lTimeMarkerCount, 4);
  const double kExpected[4] = {660.0, 600.0, 700.0, 720.0};
  for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(p.dTimeMarker[k], kExpected[k]) << k;
  // Time markers live in their own array and add no element to the route.
  EXPECT_EQ(Shape(p), "ORIGIN XAOR / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
}

// INSERT compares the outgoing primary with the temporary plan: a Mach segment or time constraint
// found only in the primary is reported as deleted. The ILS message comes from the tuned IOAL
// differing from the plan's IDSA.
TEST_F(ScenarioTest, InsertTellsOfMismatchMachSegmentAndRta) {
  FromTo("XAOR", "XADS");
  FPLN& p = primary();
  SRadioNav& rn = pxtest::FakeRadioNav::Rec();
  rn.lIlsTuned = 2;
  std::snprintf(rn.szIlsIdent, sizeof rn.szIlsIdent, "IOAL");
  std::snprintf(p.szInsText, sizeof p.szInsText, "IDSA");
  p.MachSeg.lMachSegOn = 1;
  p.MachSeg.lMachSegStartId = p.L[0]->lId;
  p.MachSeg.lMachSegEndId = p.L[2]->lId;
  p.lTimeCstrSet = 1;
  planner::Ctx().host.lFmgsLoad = 4;
  ASSERT_EQ(InsTmpy("XWA01", 1), 0);
  // Cleared after InsTmpy, because the temporary plan is built from the primary and would
  // otherwise still carry the segment and the constraint.
  ClearMachSeg(&rec().TmpyFPLN);
  rec().TmpyFPLN.lTimeCstrSet = 0;
  // Drops whatever the revision itself logged, so the exact list below holds the messages of
  // INSERT alone.
  ScenarioRig::ClearLogs();
  rec().Fields.Procs.InsTmpyFpln(1);
  for (int32_t s = 0; s < 2; ++s) {
    const std::vector<int32_t> expected = {MCDU_MSG_MACH_SEGMENT_DELETED, MCDU_MSG_RTA_DELETED,
                                           MCDU_MSG_RWY_LS_MISMATCH};
    EXPECT_EQ(ScenarioRig::Mcdu(s).Numbers(), expected) << s;
    EXPECT_EQ(ScenarioRig::Mcdu(s).posted.back().lColour, 8);
  }
  // the same ILS tuned: no mismatch; below level 4 no RTA message
  std::snprintf(rn.szIlsIdent, sizeof rn.szIlsIdent, "IDSA");
  planner::Ctx().host.lFmgsLoad = 3;
  // The first INSERT made the plan without segment and constraint the primary, so the constraint
  // has to be set again for its loss to be possible here. Level 3 then keeps it silent.
  p.lTimeCstrSet = 1;
  ASSERT_EQ(InsTmpy("XWA02", 2), 0);
  rec().TmpyFPLN.lTimeCstrSet = 0;
  ScenarioRig::ClearLogs();
  rec().Fields.Procs.InsTmpyFpln(1);
  EXPECT_TRUE(ScenarioRig::Mcdu(0).posted.empty());
}

// With no room left, an insertion must fail as a whole: a half-done one would lose elements or
// leave the alternate route without its end mark.
TEST_F(ScenarioTest, AFullPlanKeepsItsElementsWithTheInsertionLine) {
  FromTo("XAOR", "XADS");
  FPLN& p = primary();
  char sz[8];
  for (int32_t i = 0; p.lNbL < pt::kMaxElements; ++i) {
    std::snprintf(sz, sizeof sz, "F%03d", i % 1000);
    // Inserting at 1 pushes the earlier fillers down, so the origin stays first and the
    // destination and end marks stay last.
    ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kWaypoint, 1), 0);
    std::snprintf(p.L[1]->szIdent, sizeof p.L[1]->szIdent, "%s", sz);
  }
  // Set before the dump is taken, so that a difference can come only from the calls under test.
  std::snprintf(p.szAltn, sizeof p.szAltn, "XADU");
  const std::string before = DumpPlan(p);
  ASSERT_TRUE(rig_->Choose(0, "XWA01"));
  // InsDbWptFpln returns nothing, so its failure shows only in the unchanged plan and in the event
  // log read below.
  svc().InsDbWptFpln(3, 0);
  EXPECT_EQ(DumpPlan(p), before);
  EXPECT_EQ(svc().InsDbWptTmpy(3, 0), kPlannerListError);
  EXPECT_EQ(DumpPlan(p), before);
  EXPECT_EQ(mcdu(0).lCurFpln, 0);  // the MCDU shows F-PLN again
  EXPECT_EQ(mcdu(1).lCurFpln, 0);
  InsAltnFpln(&p);
  EXPECT_EQ(DumpPlan(p), before);
  const std::string events = rig_->Host().Events();
  EXPECT_NE(events.find("(InsAltnFpln)Error while inserting Wpt in Fpln."), std::string::npos) << events;
  EXPECT_NE(events.find("(InsDbWptFpln)Error while inserting Wpt in Fpln."), std::string::npos) << events;
  EXPECT_NE(events.find("(InsDbWptTmpy)Error while inserting Wpt in Fpln."), std::string::npos) << events;
}

// The plan has five elements, 0 to 4. An insertion may go in at 1 to 4: 0 would be ahead of the
// FROM and 5 is already past the last element.
TEST_F(ScenarioTest, IndexesOutsideThePlanAreRefused) {
  FromTo("XAOR", "XADS");
  const std::string before = DumpPlan(primary());
  ASSERT_TRUE(rig_->Choose(0, "XWA01"));
  for (int32_t i : {0, 5, -1, 1000}) {
    EXPECT_EQ(svc().InsDbWptTmpy(i, 0), kPlannerListError) << i;
    EXPECT_EQ(svc().InsDbWptSec(i, 0), kPlannerListError) << i;
    svc().InsDbWptFpln(i, 0);
    // The clear calls get 5 in place of 0, so this loop says nothing about clearing the FROM. They
    // refuse with 4, not with kPlannerListError.
    EXPECT_EQ(svc().ClrFplnWpt(i == 0 ? 5 : i), 4) << i;
    EXPECT_EQ(svc().ClrFplnCstr(i == 0 ? 5 : i, 1), 4) << i;
  }
  EXPECT_EQ(DumpPlan(primary()), before);
  EXPECT_EQ(mcdu(0).lCurFpln, 0);
}

TEST_F(ScenarioTest, AnUnknownSideWorksOnSideZero) {
  FromTo("XAOR", "XADS");
  ASSERT_TRUE(rig_->Choose(0, "XWA01"));
  // Side 1 is left with nothing chosen. XWA01 can then reach the plan only through side 0, which
  // shows where the unknown side 2 was sent.
  rig_->Database().WptEntry[1] = BddWptEntry{};
  rig_->Side(2);
  svc().InsDbWptFpln(1, 0);
  EXPECT_EQ(Shape(primary()), "ORIGIN XAOR / WPT XWA01 / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
  EXPECT_NE(rig_->Host().Errors().find("MCDU side 2"), std::string::npos) << rig_->Host().Errors();
}

// The secondary has no temporary stage: the item goes straight into the plan and the MCDU stays on
// plan 0. With only szTo filled, the rebuild gives an ORIGIN without identifier.
TEST_F(ScenarioTest, SecondaryInsertionActsOnTheSecondaryDirectly) {
  FPLN& s = rec().SecondaryFPLN;
  std::snprintf(s.szTo, sizeof s.szTo, "XADS");
  rig_->Side(0);
  svc().InitFplnFromTo(&s);
  ASSERT_TRUE(rig_->Choose(0, "XWA02"));
  EXPECT_EQ(svc().InsDbWptSec(1, 1), 0);
  EXPECT_EQ(Shape(s), "ORIGIN / WPT XWA02 / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
  EXPECT_EQ(s.L[1]->lFlyOver, 1);
  EXPECT_EQ(mcdu(0).lCurFpln, 0);
  // XWA02 is now element 1, the one that index 2 revises, so the answer is 1023 as for the
  // temporary plan.
  EXPECT_EQ(svc().InsDbWptSec(2, 0), 1023);
}

// The limit itself counts as above: at FL250 a constraint of 25000 ft goes, while 24900 ft stays.
// The type is reset together with the altitude.
TEST_F(ScenarioTest, ConstraintsAboveTheCruiseLevelGo) {
  FromTo("XAOR", "XADS");
  FPLN& p = primary();
  ASSERT_TRUE(rig_->Choose(0, "XWA01"));
  svc().InsDbWptFpln(1, 0);
  p.L[1]->lTypeCAlt = 1;
  p.L[1]->lAltCstr1 = 25000;
  p.L[3]->lTypeCAlt = 2;
  p.L[3]->lAltCstr1 = 24900;
  p.lCrzFl = 250;
  ScenarioRig::ClearLogs();
  DelCstrAboveCrzFl(&p);
  EXPECT_EQ(p.L[1]->lTypeCAlt, 0);
  EXPECT_EQ(p.L[1]->lAltCstr1, 0);
  EXPECT_EQ(p.L[3]->lTypeCAlt, 2);
  for (int32_t s = 0; s < 2; ++s) {
    // Each MCDU is told to remove the message as well as to show it, so an earlier copy does not
    // remain beside the new one.
    EXPECT_EQ(ScenarioRig::Mcdu(s).removed, std::vector<int32_t>{MCDU_MSG_CSTR_DEL_ABOVE_CRZ_FL});
    EXPECT_EQ(ScenarioRig::Mcdu(s).Numbers(), std::vector<int32_t>{MCDU_MSG_CSTR_DEL_ABOVE_CRZ_FL});
  }
  ScenarioRig::ClearLogs();
  DelCstrAboveCrzFl(&p);  // nothing left to clear: no message
  EXPECT_TRUE(ScenarioRig::Mcdu(0).posted.empty());
}

TEST_F(ScenarioTest, TheIntercepAfterTheFromGoes) {
  FromTo("XAOR", "XADS");
  FPLN& p = primary();
  ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kIntercept, 1), 0);
  // The result tells whether an intercept was removed, so the second call on the same plan gives
  // 0.
  EXPECT_EQ(DelIntcptWpt(&p), 1);
  EXPECT_EQ(DelIntcptWpt(&p), 0);
  EXPECT_EQ(Shape(p), "ORIGIN XAOR / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
}

}  // namespace

namespace {

// At namespace scope because the NewDestPhase lambda captures nothing and so cannot reach a local
// of the test.
int32_t g_newDestPhase = 0;

// The check runs only when lCrzFlCheckPending is set as INSERT is pressed. FL200 is below the
// lowest level for this distance, so it is raised to FL220 and the crew are told in feet, 220 x
// 100 = 22000.
TEST_F(ScenarioTest, InsertAfterEnableAltnRaisesTheCruiseLevel) {
  FromTo("XAOR", "XADS");  // 120 NM: the lowest level is FL220
  primary().lCrzFl = 200;
  g_newDestPhase = 0;
  pxtest::FakeSteerer::Rec().Services.NewDestPhase = [] { return ++g_newDestPhase; };
  ASSERT_EQ(InsTmpy("XWA01", 1), 0);
  rec().Fields.Pages.lCrzFlCheckPending = 1;
  ScenarioRig::ClearLogs();
  rec().Fields.Procs.InsTmpyFpln(1);
  EXPECT_EQ(primary().lCrzFl, 220);
  EXPECT_EQ(g_newDestPhase, 1);
  for (int32_t s = 0; s < 2; ++s) {
    const pxtest::McduLog& m = ScenarioRig::Mcdu(s);
    ASSERT_EQ(m.posted.size(), 1u) << s;
    EXPECT_EQ(m.posted[0].lNumber, MCDU_MSG_OWN_TEXT);
    EXPECT_EQ(m.posted[0].text, "NEW CRZ ALT-22000");
    // The older message is removed by its leading text alone, so it goes whatever altitude it
    // named.
    EXPECT_EQ(m.removedTexts, std::vector<std::string>{"NEW CRZ ALT-"});
  }
  // the approach data start again for the new destination: QNH boxed
  EXPECT_EQ(rec().Fields.df[PF_PerfApproachQnh].lState, FIELD_BOXES);
  // INSERT uses the flag up, so the second round below has to set it again before it can test a
  // level that is already high enough.
  EXPECT_EQ(rec().Fields.Pages.lCrzFlCheckPending, 0);
  // at or above the level nothing is raised
  ASSERT_EQ(InsTmpy("XWA02", 2), 0);
  rec().Fields.Pages.lCrzFlCheckPending = 1;
  ScenarioRig::ClearLogs();
  rec().Fields.Procs.InsTmpyFpln(1);
  EXPECT_EQ(primary().lCrzFl, 220);
  EXPECT_TRUE(ScenarioRig::Mcdu(0).posted.empty());
}

TEST_F(ScenarioTest, TemporaryRevisionClosesUpPastPseudoWaypointsAndMovesTheMachSegment) {
  FromTo("XAOR", "XADS");
  FPLN& p = primary();
  for (const char* id : {"XWA01", "XWA02", "XWA03"}) {
    ASSERT_TRUE(rig_->Choose(0, id));
    // The discontinuity is the fourth element from the end, so this index follows it: 1, 2, 3 as
    // the plan grows from 5 to 7 elements.
    svc().InsDbWptFpln(p.lNbL - 4, 0);  // before the discontinuity
  }
  ASSERT_EQ(Shape(p), "ORIGIN XAOR / WPT XWA01 / WPT XWA02 / WPT XWA03 / DISCONTINUITY / DEST XADS"
                      " / END OF F-PLN / NO ALTN F-PLN");
  // Moves the waypoints down by one: XWA01 to XWA03 are now elements 2 to 4 of the primary, but 1
  // to 3 of a copy without the pseudo waypoint.
  ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kPseudo, 1), 0);  // a "(T/C)" the copy drops
  std::snprintf(p.L[1]->szIdent, 8, "(T/C)");
  p.MachSeg.lMachSegOn = 1;
  p.MachSeg.lMachSegStartId = p.L[2]->lId;  // XWA01
  p.MachSeg.lMachSegEndId = p.L[4]->lId;    // XWA03
  const std::string before = pxtest::DumpPlan(p);
  // Index 2 counts the pseudo waypoint and becomes 1 in the copy. XWA03 therefore closes up to the
  // origin, and XWA01 and XWA02 go.
  ASSERT_EQ(InsTmpy("XWA03", 2), 0);
  const FPLN& t = rec().TmpyFPLN;
  EXPECT_EQ(Shape(t), "ORIGIN XAOR / WPT XWA03 / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
  // The segment started at XWA01, which is gone, so its start falls back to the element before,
  // the origin. Its end, XWA03, is still in the plan.
  EXPECT_STREQ(t.MachSeg.szStartWpt, "XAOR");
  EXPECT_EQ(t.MachSeg.lMachSegStartId, t.L[0]->lId);
  EXPECT_EQ(t.MachSeg.lMachSegEndId, t.L[1]->lId);
  EXPECT_EQ(pxtest::DumpPlan(p), before);  // the primary waits for INSERT
}

}  // namespace

namespace {

// Pressing INSERT with no temporary plan open must not copy an empty plan over the primary. Both
// cases are tried: none made yet, and one just erased.
TEST_F(ScenarioTest, InsertWithoutATemporaryPlanKeepsThePrimary) {
  FromTo("XAOR", "XADS");
  const std::string before = pxtest::DumpPlan(primary());
  rec().Fields.Procs.InsTmpyFpln(1);
  EXPECT_EQ(pxtest::DumpPlan(primary()), before);
  ASSERT_EQ(InsTmpy("XWA01", 1), 0);
  rec().Fields.Procs.InsTmpyFpln(0);
  rec().Fields.Procs.InsTmpyFpln(1);  // a second press after ERASE
  EXPECT_EQ(pxtest::DumpPlan(primary()), before);
}

TEST_F(ScenarioTest, ClearOnTheTemporaryPlanLeavesTheSecondary) {
  FromTo("XAOR", "XADS");
  FPLN& s = rec().SecondaryFPLN;
  std::snprintf(s.szTo, sizeof s.szTo, "XADS");
  svc().InitFplnFromTo(&s);
  ASSERT_EQ(InsTmpy("XWA01", 1), 0);
  const std::string secondary = pxtest::DumpPlan(s);
  const std::string primaryBefore = pxtest::DumpPlan(primary());
  rig_->Side(0);
  // Element 1 is XWA01 in the temporary plan but the discontinuity in the primary. The result 9
  // and the three dumps show that the open temporary plan is the one changed.
  EXPECT_EQ(svc().ClrFplnWpt(1), 9);  // XWA01 of the temporary plan
  EXPECT_EQ(Shape(rec().TmpyFPLN), "ORIGIN XAOR / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
  EXPECT_EQ(pxtest::DumpPlan(s), secondary);
  EXPECT_EQ(pxtest::DumpPlan(primary()), primaryBefore);
}

}  // namespace

namespace {

// A field entry made through the driver for side 1 must leave that side in both PLANNER and the
// database record, as the services read the side from there.
TEST_F(ScenarioTest, TheCallDriverReachesPlannersFieldsForItsSide) {
  mcdudrv::Driver& d = rig_->Drv();
  d.SetSide(1);
  const mcdudrv::Value v = mcdudrv::Value::Int(36000);
  EXPECT_EQ(d.Op(d.Planner(), PF_InitATropo, FIELD_OP_ENTER, &v), FIELD_REDRAW_PAGE);
  EXPECT_EQ(primary().lTropo, 36000);
  EXPECT_EQ(rec().lMcduSide, 1);
  EXPECT_EQ(rig_->Database().lSide, 1);
  // Compares addresses: the driver has to hand out PLANNER's own field and not a copy, or a state
  // set through it would be lost.
  EXPECT_EQ(&d.Field(d.Planner(), PF_InitATropo), &rec().Fields.df[PF_InitATropo]);
  EXPECT_EQ(d.Clear(d.Planner(), PF_FplnDestIdent), mcdudrv::kNoHandler);  // shown only
}

}  // namespace

namespace {

// A plain TEST with its own rig, because the second MCDU has to be left out when the rig is built.
TEST(ScenarioOneMcdu, SideOneWithoutASecondMcduWorksOnSideZero) {
  pxtest::ScenarioRig::Options o;
  o.bSecondMcdu = false;
  pxtest::ScenarioRig rig(navdb::SampleNavDb(), o);
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  FPLN& p = rig.Planner().PrimaryFPLN;
  std::snprintf(p.szTo, sizeof p.szTo, "XADS");
  rig.Side(0);
  rig.Planner().Services.InitFplnFromTo(&p);
  ASSERT_TRUE(rig.Choose(0, "XWA01"));
  // The item was chosen on side 0. Finding it after switching to side 1 shows the fallback, which
  // still reports the bad side as an error although the call itself succeeds.
  rig.Side(1);
  EXPECT_EQ(rig.Planner().Services.InsDbWptTmpy(1, 0), 0);  // the item of side 0
  EXPECT_EQ(Shape(rig.Planner().TmpyFPLN), "ORIGIN / WPT XWA01 / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
  EXPECT_EQ(pxtest::FakeMcdu::Rec().lCurFpln, 2);
  EXPECT_NE(rig.Host().Errors().find("MCDU side 1"), std::string::npos) << rig.Host().Errors();
}

}  // namespace

namespace {

TEST_F(ScenarioTest, TemporaryRevisionPastAnInterceptLandsAfterTheRevisedElement) {
  FromTo("XAOR", "XADS");
  FPLN& p = primary();
  ASSERT_TRUE(rig_->Choose(0, "XWA01"));
  svc().InsDbWptFpln(1, 0);
  ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kIntercept, 1), 0);  // the copy drops it
  std::snprintf(p.L[1]->szIdent, 8, "INTCPT");
  // Index 3 becomes 2 once the intercept is dropped. Used unchanged in the copy, it would put
  // XWA02 after the discontinuity, directly before the destination.
  ASSERT_EQ(InsTmpy("XWA02", 3), 0);  // after XWA01, element 2 of the primary
  EXPECT_EQ(Shape(rec().TmpyFPLN),
            "ORIGIN XAOR / WPT XWA01 / WPT XWA02 / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
}

}  // namespace
