// The SEC AIRWAYS page through the scenario rig: airways and their exit
// fixes inserted into the secondary plan itself, joins at a common fix or at
// a crossing computed by COMPUTE, and the refusals that change nothing.
#include <cstring>
#include <vector>

#include "planner/revisions.h"
#include "scenario_fixture.h"

namespace {

using navdb::NV;

// XB2 runs west to east along N46 and XB3 south to north along E005; they
// cross between XE02/XE03 and XN02/XN03 with no common fix. XB4 shares XN03
// with XB3.
navdb::NavDb AwyDb() {
  navdb::NavDb db = navdb::SampleNavDb();
  using namespace navconv;
  // Positions are in minutes of arc: 2760 / 60 is N46 and 300 / 60 is E005. XB4's fixes all lie on
  // 2775, 15 minutes north of XB2's, so those two do not meet.
  struct Fix {
    const char* szIdent;
    double dLat, dLong;
  };
  for (const Fix& f : {Fix{"XE01", 2760.0, 240.0}, Fix{"XE02", 2760.0, 270.0}, Fix{"XE03", 2760.0, 330.0},
                       Fix{"XE04", 2760.0, 360.0}, Fix{"XN01", 2720.0, 300.0}, Fix{"XN02", 2745.0, 300.0},
                       Fix{"XN03", 2775.0, 300.0}, Fix{"XN04", 2790.0, 300.0}, Fix{"XS01", 2775.0, 330.0},
                       Fix{"XS02", 2775.0, 360.0}})
    db.Add(kWaypoint, {f.szIdent, "XA", f.dLat, f.dLong, "ENRT"});
  // Raised before each use and not reset between the airways: XB2 gets 20 to 50, XB3 60 to 90.
  int32_t no = 10;
  for (const char* f : {"XE01", "XE02", "XE03", "XE04"}) db.Add(kAirways, {"XB2", no += 10, f, "XA", NV, NV, "E"});
  for (const char* f : {"XN01", "XN02", "XN03", "XN04"}) db.Add(kAirways, {"XB3", no += 10, f, "XA", NV, NV, "E"});
  db.Add(kAirways, {"XB4", 10, "XN03", "XA", NV, NV, "E"});
  db.Add(kAirways, {"XB4", 20, "XS01", "XA", NV, NV, "E"});
  db.Add(kAirways, {"XB4", 30, "XS02", "XA", NV, NV, "E"});
  return db;
}

class SecAirwaysTest : public ScenarioTest {
 protected:
  // Replaces the base SetUp without calling it, since the rig must be built on the airway
  // database; the base TearDown still releases it.
  void SetUp() override {
    rig_ = std::make_unique<pxtest::ScenarioRig>(AwyDb());
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
  }
  // The secondary plan XAOR / fix / DISC / XADS, its element 1 revised and
  // the page opened as the MCDU's enter handler opens it.
  void Open(const char* szFix) {
    // The fix goes into the primary plan first and that plan is then copied, so both start with
    // the same route and a later difference comes from the page.
    FromTo("XAOR", "XADS");
    ASSERT_TRUE(rig_->Choose(0, szFix));
    svc().InsDbWptFpln(1, 0);
    rig_->Drv().Service(svc().CopyActiveToSec);
    rec().lRevWpt = 1;
    PlannerPageValues& pg = rec().Fields.Pages;
    pg.lSecAwyLine = 0;
    pg.lSecAwyToLine = -1;
    std::memset(pg.szSecAwyVia, 0, sizeof pg.szSecAwyVia);
    std::memset(pg.szSecAwyTo, 0, sizeof pg.szSecAwyTo);
    // Relies on the ten field numbers being consecutive with VIA and TO alternating, which is also
    // why Via() and To() step by 2 per line.
    for (int32_t f = PF_SecAirwaysVia1; f <= PF_SecAirwaysTo5; ++f) {
      df(f).lState = FIELD_BLANK;
      df(f).lEntered = 0;
    }
    df(PF_SecAirwaysVia1).lState = FIELD_BRACKETS;
    // The pending crossing is kept outside the page values, so it needs its own reset; -1 means
    // none.
    planner::Ctx().rev.lSecAwyXingLeg = -1;
    primary_ = RouteText(primary());
  }
  DataField& df(int32_t f) { return rec().Fields.df[f]; }
  int32_t Via(int32_t lLine, const char* sz) { return Enter(PF_SecAirwaysVia1 + 2 * (lLine - 1), sz); }
  int32_t To(int32_t lLine, const char* sz) { return Enter(PF_SecAirwaysTo1 + 2 * (lLine - 1), sz); }
  int32_t Enter(int32_t f, const char* sz) {
    rig_->Side(0);
    rig_->Drv().SetSide(0);
    const mcdudrv::Value v = mcdudrv::Value::Text(sz);
    return rig_->Drv().Op(rig_->Drv().Planner(), f, FIELD_OP_ENTER, &v);
  }
  FPLN& sec() { return rec().SecondaryFPLN; }
  // the primary plan and the temporary plan never change
  void PrimaryUntouched() {
    EXPECT_EQ(RouteText(primary()), primary_);
    EXPECT_EQ(mcdu(0).lCurFpln, 0);
  }
  std::string primary_;
};

TEST_F(SecAirwaysTest, FirstViaMustHoldTheRevisedFix) {
  Open("XWA01");
  const std::string before = RouteText(sec());
  // XB3 exists but does not hold XWA01, XZ9 does not exist, and XB3456 is too long.
  EXPECT_EQ(Via(1, "XB3"), FIELD_AWY_WPT_MISMATCH);
  EXPECT_EQ(Via(1, "XZ9"), FIELD_NOT_IN_DATABASE);
  EXPECT_EQ(Via(1, "XB3456"), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(RouteText(sec()), before);
  EXPECT_EQ(df(PF_SecAirwaysVia1).lState, FIELD_BRACKETS);
  EXPECT_EQ(rec().Fields.Pages.lSecAwyLine, 0);
  EXPECT_EQ(To(1, "XN03"), FIELD_NOT_ALLOWED);  // a TO before any VIA
  PrimaryUntouched();
}

TEST_F(SecAirwaysTest, ViaThenToInsertsTheFixesIntoTheSecondaryPlan) {
  Open("XN01");
  ASSERT_EQ(Via(1, "XB3"), 0);
  EXPECT_EQ(df(PF_SecAirwaysVia1).lState, FIELD_VALUE);
  EXPECT_EQ(df(PF_SecAirwaysVia2).lState, FIELD_BRACKETS);
  EXPECT_EQ(df(PF_SecAirwaysTo1).lState, FIELD_BRACKETS);
  EXPECT_EQ(df(PF_SecAirwaysTo2).lState, FIELD_BLANK);
  EXPECT_EQ(To(1, "XWA01"), FIELD_AWY_WPT_MISMATCH);
  ASSERT_EQ(To(1, "XN03"), 0);
  // Each fix carries the airway flown from it, so the exit XN03 has none, and XN04 beyond it is
  // left out.
  EXPECT_EQ(RouteText(sec()), "XN01:XB3 XN02:XB3 XN03 --") << pxtest::DumpPlan(sec(), "SEC");
  EXPECT_EQ(df(PF_SecAirwaysTo1).lState, FIELD_VALUE);
  EXPECT_EQ(df(PF_SecAirwaysTo1).lEntered, 1);
  EXPECT_STREQ(rec().Fields.Pages.szSecAwyTo[0], "XN03");
  PrimaryUntouched();
}

TEST_F(SecAirwaysTest, AirwaysSharingAFixJoinThere) {
  Open("XN01");
  ASSERT_EQ(Via(1, "XB3"), 0);
  ASSERT_EQ(Via(2, "XB4"), 0);
  EXPECT_STREQ(rec().Fields.Pages.szSecAwyTo[0], "XN03");
  EXPECT_EQ(df(PF_SecAirwaysTo1).lState, FIELD_VALUE);
  EXPECT_EQ(df(PF_SecAirwaysTo1).lEntered, 0);  // the junction in the small font
  ASSERT_EQ(To(2, "XS02"), 0);
  EXPECT_EQ(RouteText(sec()), "XN01:XB3 XN02:XB3 XN03:XB4 XS01:XB4 XS02 --") << pxtest::DumpPlan(sec(), "SEC");
  PrimaryUntouched();
}

TEST_F(SecAirwaysTest, CrossingAirwaysInsertTheCrossingFixAfterTheFirstAirwaysLastFixBeforeIt) {
  Open("XE01");
  ASSERT_EQ(Via(1, "XB2"), 0);
  ASSERT_EQ(Via(2, "XB3"), 0);
  EXPECT_STREQ(rec().Fields.Pages.szSecAwyTo[0], "XXB3");
  EXPECT_EQ(df(PF_SecAirwaysTo1).lEntered, 0);
  EXPECT_EQ(planner::Ctx().rev.lSecAwyXingLeg, 2);
  ASSERT_EQ(To(2, "XN04"), 0);
  SCOPED_TRACE(pxtest::DumpPlan(sec(), "SEC"));
  EXPECT_EQ(RouteText(sec()), "XE01:XB2 XE02:XB2 XXB3:XB3 XN03:XB3 XN04 --");
  const EleFpln& x = *sec().L[3];
  EXPECT_STREQ(x.szIcao, "xx");
  // A great circle between two points of equal latitude bows towards the pole: halfway between
  // XE02 and XE03, one degree apart, it lies about 0.065 minutes north of 2760, within the 0.1
  // allowed. XB3 follows a meridian, so the longitude tolerance can be far tighter.
  EXPECT_NEAR(x.dLat, 2760.0, 0.1);  // on the great circle of XB2
  EXPECT_NEAR(x.dLong, 300.0, 1e-6);
  EXPECT_EQ(x.lTypeRte, 2);
  EXPECT_EQ(planner::Ctx().rev.lSecAwyXingLeg, -1);
  PrimaryUntouched();
}

TEST_F(SecAirwaysTest, NoCommonFixNorCrossingLeavesThePlanUnchanged) {
  Open("XN01");
  ASSERT_EQ(Via(1, "XB3"), 0);
  ASSERT_EQ(Via(2, "XB4"), 0);
  const std::string before = RouteText(sec());
  EXPECT_EQ(Via(3, "XB2"), FIELD_NO_INTERSECTION);
  EXPECT_EQ(RouteText(sec()), before);
  EXPECT_EQ(df(PF_SecAirwaysVia3).lState, FIELD_BRACKETS);
  EXPECT_STREQ(rec().Fields.Pages.szSecAwyTo[1], "");
  EXPECT_EQ(rec().Fields.Pages.lSecAwyLine, 2);
}

TEST_F(SecAirwaysTest, APendingCrossingOutsideTheLegListAddsNothing) {
  Open("XN01");
  ASSERT_EQ(Via(1, "XB3"), 0);
  ASSERT_EQ(Via(2, "XB4"), 0);
  // Valid indices are 0 to 2. The TO must still be accepted and the pending index dropped.
  planner::Ctx().rev.lSecAwyXingLeg = 4;  // XB4 has three legs
  ASSERT_EQ(To(2, "XS02"), 0);
  EXPECT_EQ(planner::Ctx().rev.lSecAwyXingLeg, -1);
}

TEST_F(SecAirwaysTest, LineWordsOrARevisedIndexOutsideThePageAreNotAllowed) {
  Open("XN01");
  // The plan has four elements, 0 to 3, so 4 is the first index past its end.
  for (int32_t r : {-1, 4, 200}) {
    rec().lRevWpt = r;
    EXPECT_EQ(Via(1, "XB3"), FIELD_NOT_ALLOWED) << r;
  }
  rec().lRevWpt = 1;
  // Two accepted VIAs give 2 in this word, so 5 stands for a page with its five lines used up.
  rec().Fields.Pages.lSecAwyLine = 5;
  EXPECT_EQ(Via(1, "XB3"), FIELD_NOT_ALLOWED);
  rec().Fields.Pages.lSecAwyLine = 1;
  rec().Fields.Pages.lSecAwyToLine = 7;
  EXPECT_EQ(To(1, "XN03"), FIELD_NOT_ALLOWED);
  EXPECT_EQ(RouteText(sec()), "XN01 --");
}

}  // namespace
