// The back-up flight plan of each MCDU side through the scenario rig.
#include <cstring>
#include <string>
#include <vector>

#include "scenario_fixture.h"

namespace {

using pxtest::DumpPlan;
using pxtest::ScenarioRig;

// Kept at file scope because the ND callbacks set in SetUp capture nothing. Lines stand in call
// order, so a test can check the sequence as well as the count.
std::vector<std::string> g_nd;

// The back-up plan as "TYPE ident" lines joined by " / ".
std::string BupShape(const BackUpFpln& b) {
  // The scratch plan borrows the element pointers of the back-up plan, so Shape reads the live
  // elements. Nothing is copied, and the scratch plan must not be used to delete or insert
  // elements.
  FPLN f{};
  f.lNbL = b.lNbL;
  for (int32_t i = 0; i < b.lNbL; ++i) f.L[i] = b.L[i];
  return Shape(f);
}

// Compared before and after a call to show that a side was left alone. It covers the elements and
// not the header values such as szIdent and dValue, which a test has to check itself.
std::string BupDump(const BackUpFpln& b) {
  std::string s;
  for (int32_t i = 0; i < b.lNbL; ++i) s += pxtest::DumpElement(i, *b.L[i]);
  return s;
}

// Fixture with a recording ND and the aircraft in cruise. Both sides' back-up plans live in one
// PLANNER record, so most helpers take the side and select it before the call; a service acts for
// the side selected last.
class BackUpScenario : public ScenarioTest {
 protected:
  void SetUp() override {
    ScenarioTest::SetUp();
    g_nd.clear();
    SNd& nd = pxtest::FakeNd::Rec();
    nd.NdMsgPosted = [](int32_t n) { g_nd.push_back("posted " + std::to_string(n)); };
    nd.NdMsgRemoved = [](int32_t n) { g_nd.push_back("removed " + std::to_string(n)); };
    pxtest::FakeSteerer::Rec().lPhase = PHASE_CRUISE;
  }
  void TearDown() override {
    // The callbacks come off the ND record before the rig is taken down, so that no later call
    // adds lines to g_nd.
    pxtest::FakeNd::Rec().NdMsgPosted = nullptr;
    pxtest::FakeNd::Rec().NdMsgRemoved = nullptr;
    ScenarioTest::TearDown();
  }
  BackUpFpln& bup(int32_t s) { return rec().BackUpFPLN[s]; }
  // The comma keeps the order: the side is selected first, then the plan of that side is built
  // from the primary.
  void Init(int32_t lSide) { rig_->Drv().SetSide(lSide), rig_->Drv().Service(svc().InitBUpFpln); }
  int32_t Clr(int32_t lSide, int32_t i) {
    rig_->Drv().SetSide(lSide);
    return rig_->Drv().Service(svc().ClrBUpWpt, i);
  }
  int32_t Ins(int32_t lSide, int32_t i) {
    rig_->Drv().SetSide(lSide);
    return rig_->Drv().Service(svc().InsBUpWpt, i);
  }
  int32_t Field(int32_t lSide, PlannerField f, int32_t lOp, const mcdudrv::Value& v) {
    rig_->Drv().SetSide(lSide);
    return rig_->Drv().Op(rig_->Drv().Planner(), f, lOp, &v);
  }
  // XAOR - XWA01 - XWA02 - (disc) - XADS as the primary plan.
  void Route() {
    // Each waypoint goes into the temporary plan and is inserted into the primary before the next
    // one is added. Index 2 for XWA02 counts on XWA01 already standing at index 1. Built into a
    // back-up plan, the route gives six elements, indices 0 to 5.
    FromTo("XAOR", "XADS");
    ASSERT_EQ(InsTmpy("XWA01", 1), 0);
    rec().Fields.Procs.InsTmpyFpln(1);
    ASSERT_EQ(InsTmpy("XWA02", 2), 0);
    rec().Fields.Procs.InsTmpyFpln(1);
  }
};

TEST_F(BackUpScenario, BuildsPlainPointsFromThePrimary) {
  // Emptied from the end, one element at a time; the assertion leaves the test at the first
  // refusal instead of looping for ever on a count that no longer falls.
  FPLN& p = primary();
  while (p.lNbL > 0) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, p.lNbL - 1), 0);
  // The altitude leg ends at no fixed place, so the point "1500" after it becomes a discontinuity
  // that keeps its ident, and the discontinuity that follows merges into it.
  Add(p, pt::kOrigin, "XAOR", 2700.0, 300.0)->lLegKind = pt::kLegCA;  // climbs to an altitude
  Add(p, pt::kWaypoint, "1500", 2702.0, 300.0);
  Add(p, pt::kDisco, "", 2702.0, 300.0);
  // The leg length is held by the element the leg starts from: 25 NM from XWA01 to the pseudo
  // waypoint and 15 NM on to XWA02. With the pseudo waypoint dropped, XWA01 must carry 25 + 15 =
  // 40 NM.
  Add(p, pt::kWaypoint, "XWA01", 2740.0, 300.0)->dLegDist = 25.0;
  Add(p, pt::kPseudo, "(T/C)", 2765.0, 300.0)->dLegDist = 15.0;
  EleFpln* turn = Add(p, pt::kWaypoint, "XWA02", 2780.0, 300.0);
  // A turn direction is set so that its loss can be seen: the copied XWA02 has none and is flown
  // over. The hold and the second XWA02 after it do not come out as points of their own.
  turn->lTurnDir = 1;
  Add(p, pt::kHold, "XWA02", 2780.0, 300.0)->lLegKind = pt::kLegHM;
  Add(p, pt::kWaypoint, "XWA02", 2780.0, 300.0);
  // The CF kind on AB01 describes the leg from it to XWA03, which is why the break comes between
  // these two, at AB01's latitude of 2790.
  Add(p, pt::kAbeam, "AB01", 2790.0, 301.0)->lLegKind = pt::kLegCF;
  Add(p, pt::kWaypoint, "XWA03", 2800.0, 300.0);
  Add(p, pt::kDest, "XADS", 2820.0, 300.0);
  Add(p, pt::kEndFpln, "", 0, 0);
  Add(p, pt::kNoAltn, "", 0, 0);
  std::snprintf(p.szTo, sizeof p.szTo, "XADS");
  std::snprintf(p.szDestText, sizeof p.szDestText, "XADS");
  p.dDestLat = 2820.0;
  // Taken after the last edit of the primary, so that a later difference can come from the service
  // alone.
  const std::string before = DumpPlan(p);

  Init(0);
  const BackUpFpln& b = bup(0);
  SCOPED_TRACE(BupDump(b));
  EXPECT_EQ(BupShape(b), "ORIGIN XAOR / DISCONTINUITY 1500 / WPT XWA01 / WPT XWA02 / DISCONTINUITY / WPT AB01 / "
                         "DISCONTINUITY / WPT XWA03 / DEST XADS / END OF F-PLN");
  EXPECT_EQ(b.L[2]->dLegDist, 40.0);  // the pseudo waypoint's leg joins it
  EXPECT_EQ(b.L[3]->lTurnDir, 0);
  EXPECT_EQ(b.L[3]->lFlyOver, 1);
  EXPECT_EQ(b.L[5]->dLong, 301.0);    // the abeam point where it was projected
  EXPECT_EQ(b.L[6]->dLat, 2790.0);    // the break before a CF leg's fix, at the point before it
  EXPECT_EQ(std::string(b.szIdent, 4), "XADS");
  EXPECT_EQ(b.dValue[0], 2820.0);
  // This slot is declared as a number but holds the destination's characters, so it is read as
  // bytes, four of them, without counting on a terminator.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b.dValue[3]), 4), "XADS");
  EXPECT_GT(b.dValue[2], 0.0);
  EXPECT_EQ(g_nd, std::vector<std::string>{"posted 63"});
  EXPECT_EQ(bup(1).lNbL, 0);           // the other side has none
  EXPECT_EQ(DumpPlan(p), before);      // the primary is never changed
  EXPECT_TRUE(planner::Ctx().pRec);
}

TEST_F(BackUpScenario, ClearEmptiesTheSidesPlanAndTellsNd) {
  Route();
  Init(0);
  Init(1);
  rig_->Drv().SetSide(1);
  rig_->Drv().Service(svc().ClearBUpFpln);
  EXPECT_EQ(bup(1).lNbL, 0);
  // Side 0 keeps its origin, two waypoints, discontinuity, destination and end mark; the clear on
  // side 1 must not reach it.
  EXPECT_EQ(bup(0).lNbL, 6);
  EXPECT_EQ(g_nd, (std::vector<std::string>{"posted 63", "posted 63", "removed 63"}));
}

TEST_F(BackUpScenario, ClrOfPointsAndDiscontinuities) {
  Route();
  Init(0);
  Init(1);
  ASSERT_EQ(BupShape(bup(0)), "ORIGIN XAOR / WPT XWA01 / WPT XWA02 / DISCONTINUITY / DEST XADS / END OF F-PLN");
  const std::string other = BupDump(bup(1));
  // An answer of 9 means cleared, 4 refused. XWA01 is replaced by a discontinuity, so the count
  // stays at six and the later indices still hold.
  EXPECT_EQ(Clr(0, 1), 9);
  EXPECT_EQ(BupShape(bup(0)), "ORIGIN XAOR / DISCONTINUITY / WPT XWA02 / DISCONTINUITY / DEST XADS / END OF F-PLN");
  // a discontinuity between the same point twice takes the second with it
  EXPECT_EQ(Clr(0, 3), 9);
  // The neighbours here are XWA02 and XADS, two different points, so the discontinuity alone goes.
  // XADS moves from index 4 to 3, the line refused below.
  EXPECT_EQ(BupShape(bup(0)), "ORIGIN XAOR / DISCONTINUITY / WPT XWA02 / DEST XADS / END OF F-PLN");
  EXPECT_EQ(Clr(0, 0), 4);  // an origin is no point to clear
  EXPECT_EQ(Clr(0, 3), 4);  // nor the destination
  EXPECT_EQ(BupDump(bup(1)), other);
}

TEST_F(BackUpScenario, ClrOfThePointAheadMakesPposAtTheTimeOfDay) {
  FPLN& p = primary();
  while (p.lNbL > 0) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, p.lNbL - 1), 0);
  Add(p, pt::kWaypoint, "XWA01", 2740.0, 300.0);
  Add(p, pt::kWaypoint, "XWA02", 2780.0, 300.0);
  Add(p, pt::kDisco, "", 0, 0);
  Add(p, pt::kDest, "XADS", 2820.0, 300.0);
  Add(p, pt::kEndFpln, "", 0, 0);
  Init(0);
  HostRecord& h = rig_->Host().Record();
  // The predicted time is in minutes of the day: 36030 / 60 = 600.5. The tick counter gets a value
  // far from this, so reading the wrong clock would fail the test.
  h.lSecOfDay = 36030;  // 10:00:30
  h.lSeconds = 999999;  // a tick counter, no time of day
  EXPECT_EQ(Clr(0, 0), 9);
  EXPECT_EQ(BupShape(bup(0)), "WPT PPOS / DISCONTINUITY / DEST XADS / END OF F-PLN");
  EXPECT_DOUBLE_EQ(bup(0).L[0]->dPredTime, 600.5);
  EXPECT_EQ(Clr(0, 1), 4);  // the discontinuity after PPOS stays

  // the destination right ahead: PPOS, a discontinuity, no destination any more
  ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 1), 0);
  // Both deletions use index 1, since the discontinuity moves there once XWA02 is gone. The next
  // Init builds the side again from this shortened primary and discards the PPOS plan.
  ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 1), 0);
  Init(0);
  ASSERT_EQ(BupShape(bup(0)), "WPT XWA01 / DEST XADS / END OF F-PLN");
  EXPECT_EQ(Clr(0, 0), 9);
  EXPECT_EQ(BupShape(bup(0)), "WPT PPOS / DISCONTINUITY / END OF F-PLN");
  // With its destination gone, the plan also has to lose the destination ident, and the display
  // field turns to dashes.
  EXPECT_EQ(bup(0).szIdent[0], '\0');
  EXPECT_EQ(rec().Fields.df[PF_FplnDestIdent].lState, FIELD_DASHES_SMALL);
  pxtest::FakeSteerer::Rec().lPhase = PHASE_PREFLIGHT;
  EXPECT_EQ(Clr(0, 0), 4);  // PPOS itself, in flight only
  EXPECT_EQ(BupShape(bup(0)), "WPT PPOS / DISCONTINUITY / END OF F-PLN");
}

TEST_F(BackUpScenario, APointGivenByLatitudeAndLongitudeIsInsertedAfterPpos) {
  Init(0);  // the start plan: PPOS, discontinuity, END OF F-PLN
  ASSERT_EQ(BupShape(bup(0)), "WPT PPOS / DISCONTINUITY / END OF F-PLN");
  EXPECT_EQ(Clr(0, 1), 4);
  EXPECT_EQ(Field(0, PF_BupFplnLat1, FIELD_OP_CHECK, mcdudrv::Value::Dbl(-2950.0)), FIELD_CHECK_PASSED);
  EXPECT_EQ(Field(0, PF_BupFplnLon1, FIELD_OP_CHECK, mcdudrv::Value::Dbl(125.0)), FIELD_CHECK_PASSED);
  EXPECT_EQ(Field(0, PF_BupFplnLon1, FIELD_OP_COMMIT, mcdudrv::Value::Dbl(125.0)), FIELD_REDRAW);
  // Coordinates are in minutes of arc, south negative. The ident takes whole degrees: 2950 is 49 x
  // 60 + 10, giving S49, and 125 is 2 x 60 + 5, giving E002.
  const BddWptEntry& w = rig_->Database().WptEntry[0];
  EXPECT_STREQ(w.szIdent, "S49E002");
  EXPECT_STREQ(w.szIcao, "99");
  EXPECT_EQ(w.lClass, pt::kWaypoint);
  // Given the line of the discontinuity, the new point lands at index 2 with a discontinuity on
  // either side, so it is not joined to PPOS.
  EXPECT_EQ(Ins(0, 1), 0);
  EXPECT_EQ(BupShape(bup(0)), "WPT PPOS / DISCONTINUITY / WPT S49E002 / DISCONTINUITY / END OF F-PLN");
  EXPECT_EQ(bup(0).L[2]->dLat, -2950.0);
  EXPECT_EQ(bup(0).L[2]->lTypeRte, 2);
  EXPECT_EQ(bup(1).lNbL, 0);

  // out of range
  EXPECT_EQ(Field(0, PF_BupFplnLat1, FIELD_OP_CHECK, mcdudrv::Value::Dbl(5400.5)), FIELD_OUT_OF_RANGE);
  // The limit is 180 x 60 = 10800 minutes for longitude, as it is 90 x 60 = 5400 for latitude;
  // both entries lie half a minute beyond.
  EXPECT_EQ(Field(0, PF_BupFplnLon1, FIELD_OP_CHECK, mcdudrv::Value::Dbl(-10800.5)), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(Field(0, PF_BupFplnLat1, FIELD_OP_CLEAR, mcdudrv::Value::Dbl(0.0)), FIELD_NOT_ALLOWED);
}

TEST_F(BackUpScenario, IdentsOfTheBackUpPlanFillTheEntry) {
  Route();
  Init(0);
  struct Case {
    const char* szIdent;
    int32_t lResult;
  };
  // One ident of the plan, one of the right length that the plan lacks, and one of eight
  // characters. The accepted ident comes first, so the checks below also show that refused idents
  // leave the entry as it was.
  const Case kCases[] = {{"XWA02", FIELD_CHECK_PASSED}, {"XWA09", FIELD_NOT_ALLOWED}, {"XWA0123X", FIELD_OUT_OF_RANGE}};
  for (const Case& k : kCases)
    EXPECT_EQ(Field(0, PF_BupFplnWpt1, FIELD_OP_CHECK, mcdudrv::Value::Text(k.szIdent)), k.lResult) << k.szIdent;
  const BddWptEntry& w = rig_->Database().WptEntry[0];
  EXPECT_STREQ(w.szIdent, "XWA02");
  EXPECT_EQ(w.lClass, pt::kWaypoint);
  EXPECT_EQ(w.lEltId, bup(0).L[2]->lId);
  EXPECT_EQ(Field(0, PF_BupFplnWpt1, FIELD_OP_COMMIT, mcdudrv::Value::Text("XWA02")), FIELD_REDRAW);
  // that point again after XAOR: the plan closes up to it
  EXPECT_EQ(Ins(0, 1), 0);
  // XWA02 enters at index 1 with a discontinuity behind it, and the earlier XWA02 keeps its place,
  // so six elements become eight.
  EXPECT_EQ(BupShape(bup(0)), "ORIGIN XAOR / WPT XWA02 / DISCONTINUITY / WPT XWA01 / WPT XWA02 / DISCONTINUITY / "
                              "DEST XADS / END OF F-PLN");
}

TEST_F(BackUpScenario, DirToAPointOutsideThePlanPutsItAfterTurnPoint) {
  Route();
  Init(0);
  Init(1);
  const std::string other = BupDump(bup(1));
  // The aircraft is put at 2710, and XWA03 lies at 2800 on the same meridian, so the leg from T-P
  // must be 90 NM. The discontinuity after XWA03 takes that fix's latitude.
  rig_->ModelAv().dLatitude = 2710.0;
  ASSERT_TRUE(rig_->Choose(0, "XWA03"));
  rig_->Drv().Service(svc().DirToWptBUp);
  const BackUpFpln& b = bup(0);
  SCOPED_TRACE(BupDump(b));
  EXPECT_EQ(BupShape(b), "WPT T-P / WPT XWA03 / DISCONTINUITY / WPT XWA01 / WPT XWA02 / DISCONTINUITY / "
                         "DEST XADS / END OF F-PLN");
  EXPECT_EQ(b.L[0]->dLat, 2710.0);
  EXPECT_NEAR(b.L[0]->dLegDist, 90.0, 1e-6);
  EXPECT_EQ(b.L[2]->dLat, 2800.0);
  // to a point of the plan: the points before it go
  ASSERT_TRUE(rig_->Choose(0, "XWA02"));
  rig_->Drv().Service(svc().DirToWptBUp);
  // XWA03, its discontinuity and XWA01 all lie before XWA02 and are dropped; a new T-P replaces
  // the old one.
  EXPECT_EQ(BupShape(b), "WPT T-P / WPT XWA02 / DISCONTINUITY / DEST XADS / END OF F-PLN");
  EXPECT_EQ(BupDump(bup(1)), other);
}

TEST_F(BackUpScenario, LinesPastThePlanAreRefusedAndChangeNothing) {
  Route();
  Init(0);
  Init(1);
  const std::string b0 = BupDump(bup(0)), b1 = BupDump(bup(1)), prim = DumpPlan(primary());
  // A waypoint is chosen beforehand so that the insertion has something to insert and the index is
  // the sole reason to refuse. Index 6 is the first past the six elements.
  ASSERT_TRUE(rig_->Choose(0, "XWA03"));
  for (int32_t i : {-1, 6, 7, 149, 150, 1 << 30}) {
    EXPECT_EQ(Clr(0, i), 4) << i;
    EXPECT_EQ(Ins(0, i), kPlannerListError) << i;
  }
  EXPECT_EQ(BupDump(bup(0)), b0);
  EXPECT_EQ(BupDump(bup(1)), b1);
  EXPECT_EQ(DumpPlan(primary()), prim);
}

TEST_F(BackUpScenario, AFullPrimaryGivesABackUpPlanAsFarAsItGoes) {
  Route();
  FPLN& p = primary();
  while (p.lNbL < pt::kMaxElements) ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kWaypoint, 1), 0);
  // two breaks: one element more than a plan holds (NO ALTN F-PLN is not copied)
  p.L[0]->lLegKind = pt::kLegCD;
  p.L[1]->lLegKind = pt::kLegCD;
  // Running out of room does not cancel the build: the plan is kept up to the last free place, the
  // event is logged and ND is still told once.
  Init(0);
  EXPECT_EQ(bup(0).lNbL, pt::kMaxElements);
  const std::string events = rig_->Host().Events();
  EXPECT_NE(events.find("(InitBUpFpln)Error while inserting Wpt in Fpln."), std::string::npos) << events;
  EXPECT_EQ(g_nd, std::vector<std::string>{"posted 63"});
}

TEST_F(BackUpScenario, AFullBackUpPlanRefusesTheInsertionWhole) {
  Route();
  Init(0);
  // Filled to one place short of the limit. A point needs two places, itself and its
  // discontinuity, so the insertion must be refused before the first is written.
  BackUpFpln& b = bup(0);
  while (b.lNbL < pt::kMaxElements - 1) ASSERT_EQ(InsEleFpln(&b.lNbL, b.L, pt::kWaypoint, 1), 0);
  const std::string before = BupDump(b);
  ASSERT_TRUE(rig_->Choose(0, "XWA03"));
  EXPECT_EQ(Ins(0, 2), kPlannerListError);  // the point and its discontinuity do not both fit
  EXPECT_EQ(BupDump(b), before);
}

}  // namespace
