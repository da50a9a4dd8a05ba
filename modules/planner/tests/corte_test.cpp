// Company routes and alternates through the MCDU call driver: CO RTE,
// ALTN/CO RTE, ALTN, the route-list page, the default alternate of a
// destination and the ALTERNATE page with OTHER ALTN.
#include <cmath>

#include "inita_fixture.h"
#include "planner/inita.h"
#include "planner/plan_dump.h"

namespace {

using mcdudrv::Value;
namespace pt = planner_traits;

// Drives the route and alternate fields of the MCDU pages through the call driver and checks the
// plan, the field states and the page values that result. Each test starts from a plan XAOR to
// XADS with its default alternate XADU. Entries go through EnterText, EnterInt, Op and Clear,
// while the list pages are driven by service calls: a route search has to come before the route
// page is filled, and the tests set up the alternate list before showing or selecting its lines.
// Refused entries are checked by comparing dumps taken before and after.
class CoRteTest : public InitATest {
 protected:
  void SetUp() override {
    InitATest::SetUp();
    ASSERT_EQ(FromTo("XAOR", "XADS"), 0);
    // FromTo already decodes the default alternate's route and may log; clearing both here lets a
    // test count only what its own entry causes.
    decoded_.clear();
    pxtest::ScenarioRig::ClearLogs();
  }
  PlanPageValues& pv() { return rec().Fields.Pages.Plan[0]; }
  std::string LineIdent(int32_t k) { return Text(pv().AltnLines[k].szIdent, sizeof pv().AltnLines[k].szIdent); }
  void List(int32_t action, int32_t index = 0) { drv().Service(rec().Fields.Procs.InitAltnList, action, index); }
  // Action 4 fills the page from the last search, 16 and 17 turn to the next and previous route, 2
  // and 3 turn pages, and 10 takes the route shown into the plan.
  int32_t Sel(int32_t action) { return drv().Service(rec().Fields.Procs.SelCoRte, action); }
  int32_t Find(int32_t kind) { return drv().Service(rec().Fields.Procs.FindCoRtes, kind); }
  const CoRteList& rtes() { return rec().Fields.Pages.CoRte; }
};

TEST_F(CoRteTest, CompanyRouteRebuildsThePlanWithItsCostIndexAndLevel) {
  EXPECT_EQ(EnterText(PF_InitACoRte, "XAODS01"), FIELD_REDRAW_PAGE);
  FPLN& p = primary();
  EXPECT_EQ(Text(p.szCoRte, 11), "XAODS01");
  // the route brought cost index 30 and 35000 ft
  EXPECT_EQ(p.lCostIndex, 30);
  EXPECT_EQ(df(PF_InitACostIndex).lState, FIELD_VALUE);
  EXPECT_EQ(p.lCrzFl, 350);
  // The standard atmosphere gives about 15 - 1.98 x 35 = -54.3 at 35000 ft, rounded to -54.
  EXPECT_EQ(p.lCrzTemp, -54);
  EXPECT_EQ(df(PF_InitACrzFl).lState, FIELD_VALUE);
  EXPECT_EQ(df(PF_InitACrzTemp).lState, FIELD_VALUE);
  // the main route decoded by DATABASE, the unchanged destination's
  // alternate route again
  ASSERT_EQ(decoded_.size(), 2u);
  EXPECT_EQ(decoded_[0].part, 1);
  EXPECT_EQ(decoded_[0].count, 6);
  EXPECT_EQ(decoded_[1].part, 2);
  EXPECT_EQ(Text(p.szAltnCoRte, 11), "XADSXADU1");
  EXPECT_EQ(mcdu(1).pages, std::vector<int32_t>{MCDU_EVENT_PLAN_REBUILT});

  // no cost index on the route: the one shown stays; a level above 410 is lowered
  pxtest::ScenarioRig::ClearLogs();
  EXPECT_EQ(EnterText(PF_InitACoRte, "XAODS03"), FIELD_REDRAW_PAGE);
  EXPECT_EQ(p.lCostIndex, 30);
  EXPECT_EQ(df(PF_InitACostIndex).lState, FIELD_VALUE);
  EXPECT_EQ(p.lCrzFl, 410);
  EXPECT_EQ(p.lCrzTemp, -57);  // the tropopause's -56.5, as COMPUTE gives it
  // The message must reach both MCDUs, once each; the logs were cleared above so that only this
  // entry counts.
  for (int32_t s = 0; s < 2; ++s) EXPECT_EQ(mcdu(s).Numbers(), std::vector<int32_t>{MCDU_MSG_CRZ_FL_ABOVE_MAX_FL});

  // no cost index on the route and none shown: boxes
  df(PF_InitACostIndex).lState = FIELD_DASHES_FIXED;
  // Only the field state was changed, not the cost index in the plan, so it is the state that
  // decides between keeping the value and showing boxes.
  EXPECT_EQ(EnterText(PF_InitACoRte, "XAODS03"), FIELD_REDRAW_PAGE);
  EXPECT_EQ(df(PF_InitACostIndex).lState, FIELD_BOXES);
}

TEST_F(CoRteTest, CompanyRouteRefusals) {
  const std::string before = pxtest::DumpPlan(primary());
  const std::string fields = mcdudrv::DumpFields(table(), 0);
  // Eleven characters fail on format even though the first seven name a known route; "NOSUCH"
  // passes the format and fails only in the lookup.
  EXPECT_EQ(EnterText(PF_InitACoRte, "XAODS01XYZW"), FIELD_FORMAT_ERROR);
  EXPECT_EQ(EnterText(PF_InitACoRte, "NOSUCH"), FIELD_NOT_IN_DATABASE);
  EXPECT_EQ(Clear(PF_InitACoRte), FIELD_NOT_ALLOWED);
  EXPECT_EQ(pxtest::DumpPlan(primary()), before);
  EXPECT_EQ(mcdudrv::DumpFields(table(), 0), fields);
  EXPECT_EQ(primary().szCoRte[0], 0);
}

TEST_F(CoRteTest, AlternateRouteNoRemovesTheAlternate) {
  EXPECT_EQ(EnterText(PF_InitAAltnCoRte, "NO"), FIELD_REDRAW_PAGE);
  const FPLN& p = primary();
  EXPECT_EQ(Text(p.szAltn, 5), "NONE");
  EXPECT_EQ(p.szAltnCoRte[0], 0);
  EXPECT_EQ(rec().Fields.Pages.lAltnNone[0], 1);
  EXPECT_EQ(p.lAltnIsOther, 0);
  // The removal must reach the element list as well as the text "NONE": the plan then ends in a
  // kNoAltn element.
  EXPECT_EQ(p.L[p.lNbL - 1]->lType, pt::kNoAltn);
  EXPECT_EQ(pv().szAltnIdent[0], 0);
  // "NONE" is no route of the database
  EXPECT_EQ(EnterText(PF_InitAAltnCoRte, "NONE"), FIELD_NOT_IN_DATABASE);
}

TEST_F(CoRteTest, AlternateRouteFromAnotherOriginIsAMismatchAndChangesNothing) {
  const std::string before = pxtest::DumpPlan(primary());
  const std::string fields = mcdudrv::DumpFields(table(), 0);
  // The route starts at XAOR, but an alternate route has to start at the plan's destination, XADS.
  EXPECT_EQ(EnterText(PF_InitAAltnCoRte, "XAORXADU"), FIELD_DEST_ALTN_MISMATCH);
  EXPECT_EQ(EnterText(PF_InitAAltnCoRte, "XAODS01XYZW"), FIELD_FORMAT_ERROR);
  EXPECT_EQ(pxtest::DumpPlan(primary()), before);
  EXPECT_EQ(mcdudrv::DumpFields(table(), 0), fields);
  EXPECT_EQ(Text(primary().szAltnCoRte, 11), "XADSXADU1");
  // The refusal comes before any decoding, so the plan never holds half of the new route.
  EXPECT_TRUE(decoded_.empty());
}

TEST_F(CoRteTest, AlternateRouteBecomesTheAlternateAndOtherAltn) {
  EXPECT_EQ(EnterText(PF_InitAAltnCoRte, "XADSXADU1"), FIELD_REDRAW_PAGE);
  const FPLN& p = primary();
  EXPECT_EQ(Text(p.szAltn, 5), "XADU");
  EXPECT_EQ(Text(p.szAltnIcao, 3), "XA");
  ASSERT_EQ(decoded_.size(), 1u);
  EXPECT_EQ(decoded_[0].part, 2);
  EXPECT_EQ(Text(pv().szAltnIdent, 5), "XADU");
  EXPECT_EQ(Text(planner::Ctx().fieldVars[0].other.szCoRte, 12), "XADSXADU1");
  // The page shows whole miles cut off, not rounded: 90.7 would show as 90.
  EXPECT_EQ(pv().lAltnDist, static_cast<int32_t>(p.dDistAltn));
  EXPECT_EQ(planner::Ctx().fieldVars[0].other.lBrg, 180);  // XADU lies south of XADS
  EXPECT_EQ(p.lAltnIsOther, 1);
}

TEST_F(CoRteTest, DefaultAlternateWhoseRouteStartsElsewhereStaysUndecoded) {
  ASSERT_EQ(FromTo("XAOR", "XAEP"), 0);
  const FPLN& p = primary();
  EXPECT_EQ(Text(p.szTo, 5), "XAEP");  // not renamed by the route's origin
  EXPECT_EQ(Text(p.szAltn, 5), "XADU");
  EXPECT_EQ(p.szAltnCoRte[0], 0);
  // An alternate without a route is still an alternate; this flag is set only when there is none,
  // as after the entry "NO".
  EXPECT_EQ(rec().Fields.Pages.lAltnNone[0], 0);
  EXPECT_TRUE(decoded_.empty());
}

TEST_F(CoRteTest, AirportAlternateEntry) {
  EXPECT_EQ(EnterText(PF_InitAAltn, "XAN"), FIELD_FORMAT_ERROR);
  // Four letters pass the format check, so the unknown ident is held instead of refused. The
  // follow-up operation then asks for the new runway page, and a commit of the unknown ident is
  // not allowed.
  EXPECT_EQ(EnterText(PF_InitAAltn, "XXXX"), FIELD_HOLD_UNKNOWN);
  EXPECT_EQ(Op(PF_InitAAltn, FIELD_OP_UNKNOWN, "XXXX"), FIELD_OPEN_NEW_RWY);
  EXPECT_EQ(Op(PF_InitAAltn, FIELD_OP_COMMIT, "XXXX"), FIELD_NOT_ALLOWED);
  EXPECT_EQ(Text(primary().szAltn, 5), "XADU");
  FPLN& p = primary();
  // Every level is emptied first, so the result depends only on the two levels set below.
  for (WindLevel& w : p.DesWind) w = {-1, -1, -1, 0};
  p.DesWind[0] = {270, 20, 9000, 1};
  p.DesWind[2] = {250, 30, 3000, 1};  // in use after an empty level
  EXPECT_EQ(EnterText(PF_InitAAltn, "XANR"), 0);
  EXPECT_EQ(Text(p.szAltn, 5), "XANR");
  EXPECT_EQ(p.szAltnCoRte[0], 0);
  EXPECT_EQ(Text(pv().szAltnIdent, 5), "XANR");
  EXPECT_EQ(pv().lAltnDist, static_cast<int32_t>(p.dDistAltn));
  EXPECT_EQ(p.lAltnIsOther, 1);
  // Level 2 is cleared although level 1 before it is empty, so the clearing must not stop at the
  // first empty level. Level 0 is kept.
  EXPECT_EQ(p.DesWind[2].lAlt, -1);
  EXPECT_EQ(p.DesWind[2].lState, 0);
  EXPECT_EQ(p.DesWind[0].lAlt, 9000);
  // the alternate route's origin data from the destination: none there
  EXPECT_EQ(p.dAltnOrigSpdLimit, 250.0);
  EXPECT_EQ(p.lAltnOrigSpdLimitWord, 1);  // the alternate route's climb slot applies
}

TEST_F(CoRteTest, RouteListFollowsTheFieldAndTurnsRoutes) {
  FPLN& p = primary();
  // The name is written straight into the plan, without an entry that would rebuild it; the search
  // then opens the list at the route of that name, here number 2 of 3.
  std::snprintf(p.szCoRte, sizeof p.szCoRte, "XAODS02");
  ASSERT_EQ(Find(planner::kFindFromToShow), 0);
  ASSERT_EQ(Sel(4), 0);
  EXPECT_EQ(rtes().lNbRoutes, 3);
  EXPECT_EQ(rtes().lRouteShown, 2);
  EXPECT_EQ(Text(rtes().szName, 11), "XAODS02");
  EXPECT_EQ(rtes().lLineCount, 4);  // 7 legs, 14 cells
  EXPECT_EQ(df(PF_CoRteCount).lState, FIELD_VALUE);
  EXPECT_EQ(Sel(16), 0);
  EXPECT_EQ(Text(rtes().szName, 11), "XAODS03");
  // Turning past the last route wraps to the first, and turning back from the first wraps to the
  // last.
  EXPECT_EQ(Sel(16), 0);
  EXPECT_EQ(Text(rtes().szName, 11), "XAODS01");
  EXPECT_EQ(Sel(17), 0);
  EXPECT_EQ(Text(rtes().szName, 11), "XAODS03");
  // Cells come in pairs, the way and then the waypoint it leads to. This route has one leg, so the
  // third cell is empty.
  EXPECT_EQ(Text(rtes().Cells[0], 8), "DIR");
  EXPECT_EQ(Text(rtes().Cells[1], 8), "XWA03");
  EXPECT_EQ(rtes().Cells[2][0], 0);
  EXPECT_EQ(Sel(99), 1006);
  // a name the list does not hold leaves route 1
  std::snprintf(p.szCoRte, sizeof p.szCoRte, "NOSUCH");
  ASSERT_EQ(Find(planner::kFindFromToShow), 0);
  EXPECT_EQ(rtes().lRouteShown, 1);

  // the selection rebuilds the plan and releases the tables: later actions
  // find no route
  EXPECT_EQ(Sel(10), 0);
  EXPECT_EQ(Text(p.szCoRte, 11), "XAODS01");
  EXPECT_EQ(p.lCostIndex, 30);
  EXPECT_EQ(Sel(16), kPlannerListError);
  EXPECT_EQ(Sel(10), kPlannerListError);
  // Filling the page without tables is no error: it shows "NONE" and blanks the count, while
  // turning and selecting are refused.
  ASSERT_EQ(Sel(4), 0);
  EXPECT_EQ(Text(rtes().szName, 11), "NONE");
  EXPECT_EQ(df(PF_CoRteCount).lState, FIELD_BLANK);
}

TEST_F(CoRteTest, OneRouteOfNineLinesTurnsNeitherRoutesNorPages) {
  ASSERT_EQ(FromTo("XAEQ", "XAOR"), 0);
  ASSERT_EQ(Find(planner::kFindFromTo), 0);
  ASSERT_EQ(Sel(4), 0);
  // At four cells a line, 34 cells need 8.5 lines, rounded up to 9. All nine fit on one page, so
  // there is no other page to turn to.
  EXPECT_EQ(rtes().lLineCount, 9);  // 17 legs, 34 cells
  EXPECT_EQ(Sel(16), kPlannerListError);
  EXPECT_EQ(Sel(17), kPlannerListError);
  EXPECT_EQ(Sel(2), kPlannerListError);
  EXPECT_EQ(Sel(3), kPlannerListError);
  // the page shows 36 cells: the 34 of the route, then empty ones
  EXPECT_EQ(Text(rtes().Cells[33], 8), "XWA03");
  EXPECT_EQ(rtes().Cells[34][0], 0);
}

TEST_F(CoRteTest, AlternatePageWithoutDatabaseAlternates) {
  ASSERT_EQ(FromTo("XAEQ", "XAOR"), 0);
  List(0);
  List(1);
  EXPECT_EQ(LineIdent(0), "");
  EXPECT_EQ(df(PF_AltnLineIdent1).lState, FIELD_BLANK);
  EXPECT_EQ(df(PF_AltnLineRte1).lState, FIELD_BLANK);
  EXPECT_EQ(LineIdent(1), " [  ]");
  EXPECT_EQ(df(PF_AltnLineEfob2).lState, FIELD_BLANK);
  EXPECT_EQ(LineIdent(2), " NO ALTN");
  // The green field and the blank in place of the prompt mark the entry in force, which is NO ALTN
  // here.
  EXPECT_EQ(df(PF_AltnLineIdent3).lState, FIELD_GREEN);
  EXPECT_EQ(df(PF_AltnLineBrg3).lState, FIELD_BLANK);
  EXPECT_EQ(LineIdent(3), "");
}

TEST_F(CoRteTest, AlternatePageListsTheDestinationsAlternates) {
  primary().lPredValid = 1;
  List(0);
  List(1);
  // the plan's alternate without the prompt, the current entry in green
  EXPECT_EQ(LineIdent(0), " XADU");
  EXPECT_EQ(Text(pv().AltnLines[0].szCoRte, 12), "XADSXADU1");
  EXPECT_EQ(df(PF_AltnLineIdent1).lState, FIELD_GREEN);
  EXPECT_EQ(df(PF_AltnLineEfob1).lEntered, 1);
  EXPECT_EQ(pv().AltnLines[0].lBrg, 180);
  EXPECT_EQ(pv().AltnLines[0].lDist, 90);
  // \x12 is the prompt character. A hex escape takes in every hex digit that follows, so an ident
  // starting with 0-9 or A-F would need a split string literal here.
  EXPECT_EQ(LineIdent(1), "\x12XANR");
  EXPECT_EQ(df(PF_AltnLineIdent2).lState, FIELD_VALUE);
  EXPECT_EQ(LineIdent(2), " [  ]");
  EXPECT_EQ(LineIdent(3), "\x12NO ALTN");
  EXPECT_EQ(df(PF_AltnLineIdent4).lState, FIELD_VALUE);

  // a first line the MCDU gives outside the list changes nothing
  pv().lAltnFirst[0] = 9;
  // The Q is a marker: had the call written the line again, it would read " XADU".
  pv().AltnLines[0].szIdent[1] = 'Q';
  List(1);
  EXPECT_EQ(LineIdent(0), " QADU");
  pv().lAltnFirst[0] = 0;

  // an index outside the list selects nothing
  const std::string tmpy = pxtest::DumpPlan(rec().TmpyFPLN);
  // The list holds four entries, 0 to 3: XADU, XANR, the other alternate and NO ALTN. 4 and -1 lie
  // just outside it at either end.
  List(2, 4);
  List(2, -1);
  EXPECT_EQ(pxtest::DumpPlan(rec().TmpyFPLN), tmpy);
  EXPECT_EQ(pxtest::FakeMcdu::Rec().lCurFpln, 0);

  // XANR goes into the temporary plan
  List(2, 1);
  EXPECT_EQ(Text(rec().TmpyFPLN.szAltn, 5), "XANR");
  EXPECT_EQ(Text(primary().szAltn, 5), "XADU");
  EXPECT_EQ(Text(pv().szAltnChosen, 12), "XANR");
  EXPECT_EQ(df(PF_AltnChosen).lState, FIELD_YELLOW);
  // NO ALTN
  List(2, 3);
  EXPECT_EQ(Text(rec().TmpyFPLN.szAltn, 5), "NONE");
  EXPECT_EQ(rec().TmpyFPLN.L[rec().TmpyFPLN.lNbL - 1]->lType, pt::kNoAltn);
}

TEST_F(CoRteTest, OtherAlternateDistanceAndFuelOnArrival) {
  EXPECT_EQ(EnterInt(PF_AltnDist, 100), FIELD_NOT_ALLOWED);  // no ident yet
  EXPECT_EQ(EnterText(PF_AltnIdent, "XAN"), FIELD_OUT_OF_RANGE);
  ASSERT_EQ(EnterText(PF_AltnIdent, "XAEQ"), 0);
  // The ident alone yields the bearing, but the distance stays at -1 until one is entered.
  EXPECT_EQ(pv().lAltnDist, -1);
  EXPECT_EQ(planner::Ctx().fieldVars[0].other.lBrg, 180);
  List(0);
  // 999 comes first on purpose: the two refused values after it must leave it in place, which the
  // check below the loop confirms.
  struct Case {
    int32_t v, result;
  } bounds[] = {{999, FIELD_REDRAW_PAGE}, {1000, FIELD_OUT_OF_RANGE}, {0, FIELD_OUT_OF_RANGE}};
  for (const Case& c : bounds) EXPECT_EQ(EnterInt(PF_AltnDist, c.v), c.result) << c.v;
  EXPECT_EQ(pv().lAltnDist, 999);

  // Static, so that the lambda can write to it without a capture.
  static int32_t s_level;
  modelav().GetFuelRate = [](int32_t level, int32_t, int32_t, int32_t) {
    s_level = level;
    return 75.0;  // kg per minute
  };
  FPLN& p = primary();
  p.lPredValid = 1;
  p.dExtraFuel = 2.0;
  p.dAltnFuel = 3.0;
  ASSERT_EQ(EnterInt(PF_AltnDist, 210), FIELD_REDRAW_PAGE);
  // 210 NM at 210 kt: 60 min of 75 kg
  EXPECT_EQ(s_level, 310);
  // 60 min x 75 kg = 4500 kg, or 4.5 t; the extra fuel and the alternate fuel give 2.0 + 3.0 = 5.0
  // t, which leaves 0.5 t.
  EXPECT_NEAR(pv().AltnLines[2].dEfob, 0.5, 1e-9);
  EXPECT_EQ(pv().AltnLines[2].lDist, 210);
  EXPECT_EQ(df(PF_AltnLineDist3).lState, FIELD_CYAN);
  ASSERT_EQ(EnterInt(PF_AltnDist, 199), FIELD_REDRAW_PAGE);
  // The level asked of the fuel model depends on the distance: 220 for 199 NM, but 310 for 210 NM.
  EXPECT_EQ(s_level, 220);
  planner::Ctx().host.lUnitLb = 1;
  ASSERT_EQ(EnterInt(PF_AltnDist, 210), FIELD_REDRAW_PAGE);
  // The same 0.5 t shown in thousands of pounds: 0.5 x 2.2046 = 1.102.
  EXPECT_NEAR(pv().AltnLines[2].dEfob, 1.102, 0.0005);
  planner::Ctx().host.lUnitLb = 0;
}

}  // namespace
