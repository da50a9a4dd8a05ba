// The SEC INDEX commands, the go-around revision and ENABLE ALTN through
// the scenario rig.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <cmath>

#include "scenario_fixture.h"

namespace {

using pxtest::DumpPlan;
using pxtest::ScenarioRig;

class SecPlanScenario : public ScenarioTest {
 protected:
  // The sample's region plus an alternate 150 NM north of XAOR.
  static navdb::NavDb AltnDb() {
    navdb::NavDb db = Db();
    db.Add(navconv::kAirport, {"XAAL", "XA", 2850.0, 300.0, 200, 0, 250, 10000, 7040});
    return db;
  }
  void SetUp() override {
    rig_ = std::make_unique<pxtest::ScenarioRig>(AltnDb());
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    pxtest::FakeSteerer::Rec().lPhase = PHASE_PREFLIGHT;
  }
  FPLN& secondary() { return rec().SecondaryFPLN; }
  static void Phase(int32_t lPhase) { pxtest::FakeSteerer::Rec().lPhase = lPhase; }

  // XAOR - XWA01 - (disc) - XADS, inserted through the temporary plan.
  void PrimaryRoute() {
    FromTo("XAOR", "XADS");
    ASSERT_EQ(InsTmpy("XWA01", 1), 0);
    rec().Fields.Procs.InsTmpyFpln(1);
  }
  // The texts posted on one MCDU, own texts as their text, others as "#n".
  static std::vector<std::string> Posted(int32_t lSide) {
    std::vector<std::string> v;
    for (const pxtest::McduLog::Post& p : ScenarioRig::Mcdu(lSide).posted)
      v.push_back(p.lNumber == MCDU_MSG_OWN_TEXT ? p.text : "#" + std::to_string(p.lNumber));
    return v;
  }
};

TEST_F(SecPlanScenario, CopyActiveGivesAnEqualLinkedPlanThatSequencesWithThePrimary) {
  PrimaryRoute();
  primary().lCrzFl = 350;
  rec().Fields.df[PF_InitACrzFl].lState = FIELD_VALUE;
  planner::Ctx().host.lFmgsLoad = 4;
  secondary().lTimeCstrSet = 1;  // an RTA only on the secondary
  ScenarioRig::ClearLogs();
  rec().Services.CopyActiveToSec();

  EXPECT_EQ(DumpPlan(secondary()), DumpPlan(primary()));
  EXPECT_EQ(rec().lSecLinked, 1);
  EXPECT_EQ(rec().Fields.Pages.lSecFromActive, 1);
  for (int32_t s = 0; s < 2; ++s) EXPECT_EQ(Posted(s), std::vector<std::string>{"#41"}) << s;
  // the pilot's boxes on the primary are brackets on its copy; values stay values
  EXPECT_EQ(rec().Fields.df[PF_InitAFrom].lState, FIELD_BOXES);
  EXPECT_EQ(rec().Fields.df[PF_SecInitAFrom].lState, FIELD_BRACKETS);
  EXPECT_EQ(rec().Fields.df[PF_InitBZfw].lState, FIELD_BOXES);
  EXPECT_EQ(rec().Fields.df[PF_SecInitBZfw].lState, FIELD_BRACKETS);
  EXPECT_EQ(rec().Fields.df[PF_PerfTakeOffV1].lState, FIELD_BOXES);
  EXPECT_EQ(rec().Fields.df[PF_SecPerfTakeOffV1].lState, FIELD_BRACKETS);
  EXPECT_EQ(rec().Fields.df[PF_SecInitACrzFl].lState, FIELD_VALUE);
  EXPECT_EQ(secondary().lCrzFl, 350);

  // the aircraft climbs through the end of the FROM's altitude leg
  primary().L[0]->lLegKind = pt::kLegCA;
  primary().L[1]->dPredAlt = 3000.0;
  rig_->ModelAv().dAltitude = 3500.0;
  Phase(PHASE_TAKE_OFF);
  SeqActiveFpln();
  // both lose the old FROM; the elements keep their ids
  EXPECT_STREQ(secondary().L[0]->szIdent, "XWA01");
  ASSERT_EQ(secondary().lNbL, primary().lNbL);
  for (int32_t i = 0; i < primary().lNbL; ++i) EXPECT_EQ(secondary().L[i]->lId, primary().L[i]->lId) << i;
}

// The DEST line of the F-PLN pages shows the plan's destination text: the
// copy shows the active plan's, and an activated plan of its own its own.
TEST_F(SecPlanScenario, TheDestinationTextGoesWithTheCopyAndTheActivation) {
  PrimaryRoute();
  ASSERT_STREQ(primary().szDestText, "XADS");
  rec().Services.CopyActiveToSec();
  EXPECT_STREQ(secondary().szDestText, "XADS");

  rec().Services.DeleteSec();
  FPLN& s = secondary();
  std::snprintf(s.szFrom, sizeof s.szFrom, "XAOR");
  std::snprintf(s.szFromIcao, sizeof s.szFromIcao, "XA");
  std::snprintf(s.szTo, sizeof s.szTo, "XAAL");
  std::snprintf(s.szToIcao, sizeof s.szToIcao, "XA");
  rig_->Side(0);
  svc().InitFplnFromTo(&s);
  ASSERT_STREQ(s.szDestText, "XAAL");
  rec().Services.ActivateSec();
  EXPECT_STREQ(primary().szTo, "XAAL");
  EXPECT_STREQ(primary().szDestText, "XAAL");
}

TEST_F(SecPlanScenario, CopyActiveDropsTheAutomaticFirstStep) {
  PrimaryRoute();
  StepList& st = primary().Steps;
  st.lStepCount = 2;
  st.lOptStepFirst = 1;
  st.lOptStepPending = 1;
  st.lOptStepRefId = 7;
  std::snprintf(st.Step[0].szIdent, sizeof st.Step[0].szIdent, "(OPT)");
  std::snprintf(st.Step[1].szIdent, sizeof st.Step[1].szIdent, "XWA01");
  st.Step[1].lAlt = 39000;
  rec().Services.CopyActiveToSec();
  const StepList& s = secondary().Steps;
  EXPECT_EQ(s.lStepCount, 1);
  EXPECT_STREQ(s.Step[0].szIdent, "XWA01");
  EXPECT_EQ(s.Step[0].lAlt, 39000);
  EXPECT_EQ(s.Step[1].lAlt, 0);
  EXPECT_EQ(s.lOptStepFirst, 0);
  EXPECT_EQ(s.lOptStepPending, 0);
  EXPECT_EQ(s.lOptStepRefId, -1);
  EXPECT_EQ(primary().Steps.lStepCount, 2);  // the active plan keeps its own
}

TEST_F(SecPlanScenario, DeleteSecGivesTheStartFormWithTheHostsTaxiFuel) {
  PrimaryRoute();
  rec().Services.CopyActiveToSec();
  rec().Fields.Pages.Plan[1].dTaxiShown = 9.9;
  rec().Services.DeleteSec();
  EXPECT_EQ(Shape(secondary()), "WPT PPOS / DISCONTINUITY / END OF F-PLN / NO ALTN F-PLN");
  EXPECT_EQ(rec().lSecLinked, 0);
  EXPECT_EQ(rec().Fields.Pages.Plan[1].dTaxiShown, rig_->Host().Record().Database.dTaxiFuel);
  EXPECT_EQ(secondary().lCrzFl, -1);
}

TEST_F(SecPlanScenario, ActivateSecInCruiseKeepsTheLowerLevelAndTheFcuFloor) {
  struct Case {
    int32_t lSecFl;
    int32_t lExpected;
    std::vector<std::string> posted;
  };
  const Case kCases[] = {
      {350, 310, {}},
      {290, 290, {"NEW CRZ ALT-29000"}},
      {250, 290, {"NEW CRZ ALT-29000"}},  // below the FCU altitude: the FCU's
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.lSecFl);
    PrimaryRoute();
    primary().lCrzFl = 310;
    // a secondary of its own, to XADU
    FPLN& s = secondary();
    std::snprintf(s.szFrom, sizeof s.szFrom, "XAOR");
    std::snprintf(s.szFromIcao, sizeof s.szFromIcao, "XA");
    std::snprintf(s.szTo, sizeof s.szTo, "XADU");
    std::snprintf(s.szToIcao, sizeof s.szToIcao, "XA");
    s.InitPos[0].dValue = navdb::kRefLat;
    s.InitPos[1].dValue = navdb::kRefLong;
    rig_->Side(0);
    svc().InitFplnFromTo(&s);
    s.lCrzFl = k.lSecFl;
    rec().Fields.df[PF_SecInitACrzFl].lState = FIELD_VALUE;
    rec().Fields.Pages.lSecFromActive = 0;
    pxtest::FakeFcu::Rec().dSelAlt = 29000.0;
    Phase(PHASE_CRUISE);
    ScenarioRig::ClearLogs();
    rec().Services.ActivateSec();

    EXPECT_EQ(Shape(primary()), "APT XAOR / DISCONTINUITY / DEST XADU / END OF F-PLN / NO ALTN F-PLN");
    EXPECT_STREQ(primary().szTo, "XADU");
    EXPECT_EQ(primary().lCrzFl, k.lExpected);
    for (int32_t side = 0; side < 2; ++side) EXPECT_EQ(Posted(side), k.posted) << side;
    // the other MCDU redraws for the new active plan
    const std::vector<int32_t>& pages = ScenarioRig::Mcdu(1).pages;
    EXPECT_NE(std::find(pages.begin(), pages.end(), -5), pages.end());
    Phase(PHASE_PREFLIGHT);
  }
}

TEST_F(SecPlanScenario, ActivateSecCruiseLevelByPhase) {
  struct Case {
    const char* name;
    int32_t lPhase;
    int32_t lSecFl, lSecState;  // the secondary's CRZ FL and its field state
    int32_t lSecFromActive;
    uint8_t cVertMode;
    int32_t lExpected, lExpectedState;
    std::vector<std::string> posted;
  };
  const Case kCases[] = {
      {"preflight, new level", PHASE_PREFLIGHT, 280, FIELD_VALUE, 0, 0, 280, FIELD_VALUE, {"NEW CRZ ALT-28000"}},
      {"preflight, same level", PHASE_PREFLIGHT, 310, FIELD_VALUE, 0, 0, 310, FIELD_VALUE, {}},
      {"descent, brackets", PHASE_DESCENT, 280, FIELD_BRACKETS, 0, 0, 310, FIELD_DASHES_FIXED, {}},
      {"descent, entered", PHASE_DESCENT, 280, FIELD_VALUE, 0, 0, 280, FIELD_VALUE, {"NEW CRZ ALT-28000"}},
      {"go-around, brackets", PHASE_GO_AROUND, 280, FIELD_BRACKETS, 0, 0, -1, FIELD_BOXES, {}},
      {"go-around, FCU", PHASE_GO_AROUND, 280, FIELD_VALUE, 0, 0, 290, FIELD_VALUE, {"NEW CRZ ALT-29000"}},
      {"go-around, altitude held", PHASE_GO_AROUND, 280, FIELD_VALUE, 0, 8, 201, FIELD_VALUE, {"NEW CRZ ALT-20100"}},
      {"go-around, copied", PHASE_GO_AROUND, 280, FIELD_VALUE, 1, 0, -1, FIELD_BOXES, {}},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.name);
    Phase(PHASE_PREFLIGHT);
    rec().Services.ResetFpln(3);
    PrimaryRoute();
    primary().lCrzFl = 310;
    FPLN& s = secondary();
    std::snprintf(s.szTo, sizeof s.szTo, "XADU");
    std::snprintf(s.szToIcao, sizeof s.szToIcao, "XA");
    rig_->Side(0);
    svc().InitFplnFromTo(&s);
    s.lCrzFl = k.lSecFl;
    rec().Fields.df[PF_SecInitACrzFl].lState = k.lSecState;
    rec().Fields.Pages.lSecFromActive = k.lSecFromActive;
    pxtest::FakeFcu::Rec().dSelAlt = 29000.0;
    pxtest::FakeSteerer::Rec().cVertMode = k.cVertMode;
    rig_->ModelAv().dAltitude = 20050.0;
    Phase(k.lPhase);
    ScenarioRig::ClearLogs();
    rec().Services.ActivateSec();
    EXPECT_EQ(primary().lCrzFl, k.lExpected);
    EXPECT_EQ(rec().Fields.df[PF_InitACrzFl].lState, k.lExpectedState);
    for (int32_t side = 0; side < 2; ++side) {
      std::vector<std::string> texts;
      for (const std::string& t : Posted(side))
        if (t.rfind("NEW CRZ ALT-", 0) == 0) texts.push_back(t);
      EXPECT_EQ(texts, k.posted) << side;
    }
  }
  pxtest::FakeSteerer::Rec().cVertMode = 0;
}

TEST_F(SecPlanScenario, ActivateSecOfACopyAnnouncesNoLevelAndTellsOfChangedWeights) {
  PrimaryRoute();
  primary().lCrzFl = 310;
  rec().Services.CopyActiveToSec();
  secondary().lCrzFl = 250;
  rec().Fields.df[PF_SecInitACrzFl].lState = FIELD_VALUE;
  secondary().dZfw = 170.0;
  primary().dZfw = 160.0;
  rec().Fields.df[PF_InitBZfw].lState = FIELD_VALUE;
  rec().Fields.df[PF_SecInitBZfw].lState = FIELD_VALUE;
  Phase(PHASE_CRUISE);
  ScenarioRig::ClearLogs();
  rec().Services.ActivateSec();
  EXPECT_EQ(primary().lCrzFl, 250);
  EXPECT_EQ(primary().dZfw, 170.0);
  for (int32_t s = 0; s < 2; ++s) {
    EXPECT_EQ(Posted(s), std::vector<std::string>{"#11"}) << s;
    EXPECT_EQ(ScenarioRig::Mcdu(s).posted[0].lColour, 8);
  }
}

// The go-around plan: XAOR, XWA01 en route, XWA02 VIA with an altitude
// constraint, XWA03 approach with a speed constraint, XADS, the missed
// approach XTM01 with its constraint, END OF F-PLN.
class GoAroundScenario : public SecPlanScenario {
 protected:
  void ApproachPlan() {
    FPLN& p = primary();
    while (p.lNbL > 0) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, p.lNbL - 1), 0);
    Add(p, pt::kOrigin, "XAOR", navdb::kRefLat, navdb::kRefLong)->lTypeRte = 0;
    Add(p, pt::kWaypoint, "XWA01", 2740.0, 300.0)->lTypeRte = 2;
    EleFpln* via = Add(p, pt::kWaypoint, "XWA02", 2780.0, 300.0);
    via->lTypeRte = 5;
    via->lTypeCAlt = 3;
    via->lAltCstr1 = 5000;
    EleFpln* appr = Add(p, pt::kWaypoint, "XWA03", 2800.0, 300.0);
    appr->lTypeRte = 6;
    appr->dSpdCstr = 180.0;
    EleFpln* dest = Add(p, pt::kDest, "XADS", 2820.0, 300.0);
    dest->lTypeRte = 6;
    dest->dMagVar = 1.5;
    dest->dPredAlt = 50.0;
    std::snprintf(dest->szIcao, sizeof dest->szIcao, "XA");
    EleFpln* missed = Add(p, pt::kWaypoint, "XTM01", 2815.0, 300.0);
    missed->lTypeRte = 7;
    missed->lTypeCAlt = 1;
    missed->lAltCstr1 = 3000;
    Add(p, pt::kEndFpln, "", 0, 0);
    Add(p, pt::kNoAltn, "", 0, 0);
    std::snprintf(p.szTo, sizeof p.szTo, "XADS");
    std::snprintf(p.szToIcao, sizeof p.szToIcao, "XA");
    std::snprintf(p.szVia[0], sizeof p.szVia[0], "XVIA1");
    std::snprintf(p.szStar[0], sizeof p.szStar[0], "XSTR1");
  }
};

TEST_F(GoAroundScenario, BeforeTheDestinationTheApproachIsFlownAgainWithoutItsConstraints) {
  ApproachPlan();
  ScenarioRig::ClearLogs();
  rec().Services.GoAroundFpln();
  const FPLN& p = primary();
  SCOPED_TRACE(DumpPlan(p));
  EXPECT_EQ(Shape(p), "ORIGIN XAOR / WPT XWA01 / WPT XWA02 / WPT XWA03 / WPT XADS / WPT XTM01 / DEST XADS / "
                      "END OF F-PLN / NO ALTN F-PLN");
  for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(p.L[i]->lTypeRte, 2) << i;
  EXPECT_EQ(p.L[2]->lTypeCAlt, 0);
  EXPECT_EQ(p.L[3]->dSpdCstr, 0.0);
  EXPECT_EQ(p.L[5]->lTypeCAlt, 1);  // the missed approach keeps its constraint
  const EleFpln& d = *p.L[6];
  EXPECT_EQ(d.lTypeRte, 2);  // the old destination's, en route by then
  EXPECT_EQ(d.dLat, 2820.0);
  EXPECT_EQ(d.dMagVar, 1.5);
  EXPECT_EQ(d.dPredAlt, 50.0);
  EXPECT_EQ(std::string(d.szIcao, 2), "XA");
  EXPECT_STREQ(p.szVia[0], "");
  EXPECT_STREQ(p.szStar[0], "");
  for (int32_t s = 0; s < 2; ++s) EXPECT_EQ(Posted(s), std::vector<std::string>{"CSTR DEL UP TO XADS"}) << s;
}

// The end of the flight resets the primary plan (STEERER's ResetFpln(1)):
// the go-around's message, which nobody cleared, goes with the approach it
// spoke of, from both MCDUs.
TEST_F(GoAroundScenario, TheGoAroundsConstraintMessageGoesWithThePlanAtItsReset) {
  ApproachPlan();
  rec().Services.GoAroundFpln();
  ScenarioRig::ClearLogs();
  rec().Services.ResetFpln(1);
  for (int32_t s = 0; s < 2; ++s) {
    const std::vector<std::string>& gone = ScenarioRig::Mcdu(s).removedTexts;
    EXPECT_EQ(std::count(gone.begin(), gone.end(), "CSTR DEL UP TO "), 1) << s;
  }
}

TEST_F(GoAroundScenario, WithAnApproachSelectedTheMainRouteIsRevised) {
  ApproachPlan();
  std::snprintf(primary().szAppr[0], sizeof primary().szAppr[0], "I36");
  rec().lProcAltn = 1;
  rec().Services.GoAroundFpln();
  EXPECT_EQ(rec().lProcAltn, 0);
  EXPECT_STREQ(primary().szAppr[0], "I36");
  EXPECT_STREQ(primary().szVia[0], "");
}

// The go-around reloads the selected approach from DATABASE: I36 with its
// runway fix marked as the runway and missed-approach point.
class GoAroundApproachScenario : public GoAroundScenario {
 protected:
  void SetUp() override {
    navdb::NavDb db = AltnDb();
    for (navdb::Row& row : db[navconv::kProc].rows)
      if (std::get<std::string>(*row[0]) == "I36" && row[5] && std::get<std::string>(*row[5]) == "RW36")
        row[7] = "G M";
    rig_ = std::make_unique<pxtest::ScenarioRig>(db);
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    Phase(PHASE_APPROACH);
  }
  // One element a line: type, ident, route part, altitude constraint.
  static std::string Lines(const FPLN& p) {
    std::string s;
    for (int32_t i = 0; i < p.lNbL; ++i) {
      const EleFpln& e = *p.L[i];
      char sz[96];
      std::snprintf(sz, sizeof sz, "%s %.8s r%d c%d/%d\n", pxtest::ElementTypeName(e.lType), e.szIdent, e.lTypeRte,
                    e.lTypeCAlt, e.lTypeCAlt ? e.lAltCstr1 : 0);
      s += sz;
    }
    return s;
  }
};

TEST_F(GoAroundApproachScenario, TheSelectedApproachIsBuiltAgainAfterTheMissedApproach) {
  ApproachPlan();
  FPLN& p = primary();
  std::snprintf(p.szAppr[0], sizeof p.szAppr[0], "I36");
  ASSERT_EQ(rig_->Database().GetRwy("XADS", "XA", "RW36", &p.ProcRwy[1]), 0);
  rec().Services.GoAroundFpln();
  SCOPED_TRACE(DumpPlan(p));
  // The old approach is en route without its constraints and the new
  // destination follows the missed approach; I36 is then built before it:
  // its IF on the missed approach's XTM01 puts its "at 3000" there, its
  // runway fix is the destination (at the threshold of 36, named after the
  // runway), and its missed approach (the hold at XTM01) follows.
  EXPECT_EQ(Lines(p),
            "ORIGIN XAOR r0 c0/0\n"
            "WPT XWA01 r2 c0/0\n"
            "WPT XWA02 r2 c0/0\n"
            "WPT XWA03 r2 c0/0\n"
            "WPT XADS r2 c0/0\n"
            "WPT XTM01 r2 c6/3000\n"
            "DEST XADS36 r2 c6/1500\n"
            "WPT XTM01 r7 c0/0\n"
            "HOLD HOLD L r7 c0/0\n"
            "WPT XTM01 r7 c1/3000\n"
            "END OF F-PLN  r0 c0/0\n"
            "NO ALTN F-PLN  r0 c0/0\n");
  const EleFpln& d = *p.L[6];
  EXPECT_EQ(d.dLat, 2819.0);
  EXPECT_EQ(d.dLong, 300.0);
  EXPECT_EQ(p.lTypeAppr[0], 2);
  EXPECT_STREQ(p.szAppr[0], "I36");
  EXPECT_STREQ(p.szInsText, "IDSA");  // the runway's localizer
  EXPECT_EQ(p.lApprLowAlt[0], 1500);
}

TEST_F(GoAroundScenario, AfterTheDestinationWasPassedItIsRebuiltFromTheKeptCopy) {
  ApproachPlan();
  FPLN& p = primary();
  // sequenced up to the missed approach: the destination is gone
  for (int32_t n = 0; n < 5; ++n) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 0), 0);
  std::memset(p.szTo, 0, sizeof p.szTo);
  planner::GaDestRecord& g = planner::Ctx().seq.GaDest;
  g = planner::GaDestRecord{};
  g.dLat = 2820.0;
  g.dLong = 300.0;
  g.dMagVar = 1.5;
  g.dAlt = 50.0;
  g.lTypeRte = 6;
  std::snprintf(g.szIdent, sizeof g.szIdent, "XADS");
  std::snprintf(g.szIcao, sizeof g.szIcao, "XA");
  std::snprintf(g.szTo, sizeof g.szTo, "XADS");
  for (PlannerField f : {PF_FplnDestIdent, PF_FplnDestUtc, PF_FplnDestDist, PF_FplnDestEfob})
    rec().Fields.df[f].lState = FIELD_DASHES_SMALL;
  rec().Services.GoAroundFpln();
  EXPECT_EQ(Shape(p), "WPT XTM01 / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
  EXPECT_EQ(p.L[1]->dLat, 2820.0);
  EXPECT_EQ(p.L[1]->dMagVar, 1.5);
  EXPECT_EQ(p.L[1]->lTypeRte, 6);
  EXPECT_STREQ(p.szTo, "XADS");
  for (PlannerField f : {PF_FplnDestIdent, PF_FplnDestUtc, PF_FplnDestDist, PF_FplnDestEfob})
    EXPECT_EQ(rec().Fields.df[f].lState, FIELD_VALUE) << f;
}

TEST_F(GoAroundScenario, AFullPlanGetsNoDestinationAndTheInsertionLine) {
  ApproachPlan();
  FPLN& p = primary();
  while (p.lNbL < pt::kMaxElements) ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kWaypoint, 1), 0);
  rec().Services.GoAroundFpln();
  EXPECT_EQ(p.lNbL, pt::kMaxElements);
  EXPECT_EQ(p.L[p.lNbL - 3]->lType, pt::kWaypoint);  // the missed approach, then the end marks
  EXPECT_EQ(p.L[p.lNbL - 2]->lType, pt::kEndFpln);
  const std::string events = rig_->Host().Events();
  EXPECT_NE(events.find("(GoAroundFpln)Error while inserting Wpt in Fpln."), std::string::npos) << events;
}

TEST_F(SecPlanScenario, EnableAltnOnAFullPlanStopsWithTheInsertionLine) {
  PrimaryRoute();
  FPLN& p = primary();
  std::snprintf(p.szAltn, sizeof p.szAltn, "XAAL");
  std::snprintf(p.szAltnIcao, sizeof p.szAltnIcao, "XA");
  InsAltnFpln(&p);
  rec().Services.CopyActiveToSec();
  FPLN& s = secondary();
  while (s.lNbL < pt::kMaxElements) ASSERT_EQ(InsEleFpln(&s.lNbL, s.L, pt::kWaypoint, 1), 0);
  // revised: the destination, so that nothing is deleted before END OF F-PLN is made
  int32_t lDest = 0;
  while (s.L[lDest]->lType != pt::kDest) ++lDest;
  rec().Services.EnableAltn(0, lDest);
  EXPECT_EQ(s.lNbL, pt::kMaxElements);
  EXPECT_EQ(s.L[lDest + 1]->lType, pt::kDisco);
  EXPECT_EQ(s.L[s.lNbL - 1]->lType, pt::kEndAltn);  // left as far as built
  const std::string events = rig_->Host().Events();
  EXPECT_NE(events.find("(EnableAltn)Error while inserting Wpt in Fpln."), std::string::npos) << events;
}

TEST_F(GoAroundScenario, RightAfterStartNoDestinationIsCreated) {
  planner::Ctx().seq.GaDest = planner::GaDestRecord{};
  const std::string before = DumpPlan(primary());
  rec().Services.GoAroundFpln();
  EXPECT_EQ(DumpPlan(primary()), before);
  EXPECT_EQ(Shape(primary()), "WPT PPOS / DISCONTINUITY / END OF F-PLN / NO ALTN F-PLN");
}

TEST_F(SecPlanScenario, EnableAltnMakesTheAlternateTheRouteAndInsertRaisesTheLevel) {
  PrimaryRoute();
  FPLN& p = primary();
  std::snprintf(p.szAltn, sizeof p.szAltn, "XAAL");
  std::snprintf(p.szAltnIcao, sizeof p.szAltnIcao, "XA");
  InsAltnFpln(&p);
  p.lCrzFl = 200;
  p.lDesAltnLine = 1;
  p.DesWind[1] = {200, 30, 5000, 2};
  ASSERT_EQ(Shape(p), "ORIGIN XAOR / WPT XWA01 / DISCONTINUITY / DEST XADS / END OF F-PLN / ORIGIN XADS / "
                      "DISCONTINUITY / DEST XAAL / END OF ALTN F-PLN");
  ScenarioRig::ClearLogs();
  rig_->Side(0);
  rec().Services.EnableAltn(1, 1);

  const FPLN& t = rec().TmpyFPLN;
  SCOPED_TRACE(DumpPlan(t, "TMPY"));
  EXPECT_EQ(Shape(t), "ORIGIN XAOR / WPT XWA01 / DISCONTINUITY / APT XADS / DISCONTINUITY / DEST XAAL / "
                      "END OF F-PLN / NO ALTN F-PLN");
  // the alternate's origin and destination take the main parts
  const int32_t kRte[] = {0, 2, 2, 2, -1, 6, 2, 2};
  for (int32_t i = 0; i < 8; ++i)
    if (kRte[i] >= 0) EXPECT_EQ(t.L[i]->lTypeRte, kRte[i]) << i;
  EXPECT_EQ(t.L[2]->dLat, t.L[1]->dLat);  // the discontinuity at the revised element
  // The revised element's leg ends at the alternate route's first point
  // (XADS), past the discontinuity: its distance and course on the sphere
  // (positions in minutes of arc, a minute of great circle to the NM).
  {
    const double kRad = M_PI / 180.0 / 60.0;
    const EleFpln& a = *t.L[1];
    const EleFpln& b = *t.L[3];
    const double p1 = a.dLat * kRad, p2 = b.dLat * kRad, dl = (b.dLong - a.dLong) * kRad;
    const double nm = std::acos(std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl)) / kRad;
    const double crs = std::fmod(std::atan2(std::sin(dl) * std::cos(p2),
                                            std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl)) /
                                         (M_PI / 180.0) + 360.0,
                                 360.0);
    ASSERT_GT(nm, 1.0);
    EXPECT_NEAR(a.dLegDist, nm, 0.01 * nm);
    EXPECT_NEAR(a.dLegCrs, crs, 1.0);
  }
  EXPECT_STREQ(t.szTo, "XAAL");
  EXPECT_STREQ(t.szAltn, "NONE");
  EXPECT_EQ(t.lApprTransAlt, 7040);
  EXPECT_EQ(t.lHistWindInserted, 1);
  EXPECT_EQ(t.ClbWind[0].lDir, 200);
  EXPECT_EQ(t.ClbWind[0].lAlt, 22000);
  EXPECT_STREQ(primary().szTo, "XADS");  // the primary waits for INSERT

  rec().Fields.Procs.InsTmpyFpln(1);
  EXPECT_STREQ(primary().szTo, "XAAL");
  EXPECT_EQ(primary().lCrzFl, 220);
  for (int32_t s = 0; s < 2; ++s) EXPECT_EQ(Posted(s), std::vector<std::string>{"NEW CRZ ALT-22000"}) << s;
}

TEST_F(SecPlanScenario, EnableAltnWithoutAnAlternateEndsTheRouteAfterTheRevisedElement) {
  PrimaryRoute();
  rec().Services.CopyActiveToSec();
  ScenarioRig::ClearLogs();
  rec().Fields.df[PF_SecPerfApproachQnh].lState = FIELD_VALUE;
  rec().Services.EnableAltn(0, 1);
  EXPECT_EQ(Shape(secondary()), "ORIGIN XAOR / WPT XWA01 / DISCONTINUITY / END OF F-PLN / NO ALTN F-PLN");
  // the secondary's approach data reset: its QNH back in brackets
  EXPECT_EQ(rec().Fields.df[PF_SecPerfApproachQnh].lState, FIELD_BRACKETS);
  EXPECT_EQ(Shape(primary()), "ORIGIN XAOR / WPT XWA01 / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
}

TEST_F(SecPlanScenario, EnableAltnOutsideThePlanDoesNothing) {
  PrimaryRoute();
  std::snprintf(primary().szAltn, sizeof primary().szAltn, "XAAL");
  std::snprintf(primary().szAltnIcao, sizeof primary().szAltnIcao, "XA");
  InsAltnFpln(&primary());
  rec().Services.CopyActiveToSec();
  const std::string before = DumpPlan(secondary()), active = DumpPlan(primary());
  // 4: END OF F-PLN, 5..8: the alternate part, 9: past the plan
  for (int32_t i : {-1, 4, 5, 7, 8, 9, 150, 1 << 30}) {
    rec().Services.EnableAltn(0, i);
    rec().Services.EnableAltn(1, i);
    EXPECT_EQ(DumpPlan(secondary()), before) << i;
    EXPECT_EQ(DumpPlan(primary()), active) << i;
    EXPECT_EQ(mcdu(0).lCurFpln, 0) << i;  // no temporary plan was made
  }
}

}  // namespace
