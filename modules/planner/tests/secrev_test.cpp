// The SEC LAT REV fields through the scenario rig: NEW DEST and the
// latitude / longitude crossings change the secondary plan in place, with
// no temporary plan, no prediction request and no event.
#include <algorithm>
#include <cstring>
#include <vector>

#include "revision_fixture.h"

namespace {

using mcdudrv::Value;
using pxtest::DumpPlan;

// Fixture for revising the secondary plan. SetUp starts a rig on a database with three extra
// airports, SecRoute builds a route and copies it to the secondary plan, and a test then sets
// lRevWpt, the index of the revised element, before it sends a field operation. NothingAsked
// closes most tests by comparing the rest of the state with what SecRoute left.
class SecRevTest : public RevisionTest {
 protected:
  // The fifth value is the elevation that the rounding test relies on: 1234 ft for XAEL, and -1
  // for XAM1, which means none is known.
  static navdb::NavDb SecDb() {
    navdb::NavDb db = RevDb();
    db.Add(navconv::kAirport, {"XAEL", "XA", 2770.0, 300.0, 1234, 0});
    db.Add(navconv::kAirport, {"XAM1", "XA", 2775.0, 300.0, -1, 0});
    db.Add(navconv::kAirport, {"XAFIV", "XA", 2775.0, 310.0, 100, 0});  // an ident of five
    return db;
  }
  void SetUp() override {
    RevisionTest::SetUp();
    rig_.reset();  // one rig at a time
    rig_ = std::make_unique<pxtest::ScenarioRig>(SecDb());
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    pxtest::ScenarioRig::ClearLogs();
  }
  // The logs are cleared and the temporary plan is dumped only after the copy, so NothingAsked
  // sees just what the revision itself caused. Calling Route again later without this step would
  // leave tmpy_ stale.
  void SecRoute(const std::vector<const char*>& idents) {
    Route(idents);
    rig_->Drv().Service(svc().CopyActiveToSec);
    pxtest::ScenarioRig::ClearLogs();
    tmpy_ = DumpPlan(rec().TmpyFPLN);
  }
  FPLN& sec() { return rec().SecondaryFPLN; }
  int32_t NewDest(const char* sz) { return Op(PF_SecLatRevNewDest, FIELD_OP_ENTER, Value::Text(sz)); }
  // The temporary plan is compared with its dump from SecRoute, not with an empty plan, because
  // building the route may leave content there. It needs a SecRoute call first.
  void NothingAsked() {
    EXPECT_EQ(mcdu(0).lCurFpln, 0);
    EXPECT_EQ(DumpPlan(rec().TmpyFPLN), tmpy_);
    for (int32_t s = 0; s < 2; ++s) EXPECT_TRUE(pxtest::ScenarioRig::Mcdu(s).pages.empty()) << s;
  }
  std::string tmpy_;
};

TEST_F(SecRevTest, NewDestReplacesTheRouteAfterTheRevisedElement) {
  SecRoute({"XWA01", "XWA02", "XWA03"});
  FPLN& p = sec();
  // Levels 5 and 0 are filled so that the checks below can tell a kept level from a reset one.
  p.DesWind[5] = WindLevel{270, 30, 20000, 1};
  p.DesWind[0] = WindLevel{180, 10, 5000, 1};
  rec().lRevWpt = 2;
  EXPECT_EQ(NewDest("XAHI"), 0);
  SCOPED_TRACE(DumpPlan(p, "SEC"));
  EXPECT_EQ(Shape(p), "ORIGIN XAOR / WPT XWA01 / WPT XWA02 / DISCONTINUITY / DEST XAHI / END OF F-PLN"
                      " / NO ALTN F-PLN");
  // Index 4 is the new destination: origin 0, XWA01 1, XWA02 2, and the discontinuity that
  // replaced XWA03 at 3.
  const EleFpln& d = *p.L[4];
  EXPECT_STREQ(d.szIcao, "XA");
  EXPECT_EQ(d.dLat, 2760.0);
  EXPECT_EQ(d.lTypeRte, 6);
  EXPECT_EQ(d.lLegWord, 3);
  EXPECT_DOUBLE_EQ(d.dMagVar, 4.0);
  EXPECT_EQ(d.dPredAlt, 440.0);  // 392 + 50 to the nearest 10
  EXPECT_EQ(p.lDestElev, 440);
  EXPECT_EQ(p.dDesSpdLim, 230.0);
  EXPECT_EQ(p.lDesSpdLimAlt, 8000);
  EXPECT_EQ(p.lDesSpdLimOn, 1);
  EXPECT_STREQ(p.szTo, "XAHI");
  EXPECT_STREQ(p.szAltn, "NONE");  // no alternate in the database
  EXPECT_EQ(rec().Fields.Pages.lAltnNone[1], 1);
  EXPECT_EQ(p.szCoRte[0], 0);
  // five descent wind levels reset, the sixth kept
  EXPECT_EQ(p.DesWind[0].lAlt, -1);
  EXPECT_EQ(p.DesWind[0].lDir, 0);
  EXPECT_EQ(p.DesWind[5].lAlt, 20000);
  EXPECT_STREQ(primary().szTo, "XADS");
  EXPECT_EQ(df(PF_SecLatRevNewDest).lState, FIELD_VALUE);
  NothingAsked();
}

TEST_F(SecRevTest, NewDestMovesAConstantMachEndOntoTheRevisedElement) {
  struct Case {
    const char* what;
    const char* start;  // element ident of the segment's start, end
    const char* end;
    bool bCleared;
  } cases[] = {
      {"an end after the revised element moves onto it", "XWA01", "XWA03", false},
      {"both ends after it meet there: the segment goes", "XWA03", "XADS", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SecRoute({"XWA01", "XWA02", "XWA03"});
    FPLN& p = sec();
    // Segment ends are held as element ids, not indexes. The result -1 for an unknown ident is
    // also the value of a cleared end, so the ASSERT_NE checks below keep a mistyped ident from
    // passing as a deleted segment.
    auto idOf = [&p](const char* sz) {
      for (int32_t i = 0; i < p.lNbL; ++i)
        if (std::strcmp(p.L[i]->szIdent, sz) == 0) return p.L[i]->lId;
      return -1;
    };
    MachSegment& m = p.MachSeg;
    m.lMachSegOn = 1;
    m.dCstMach = 0.78;
    m.lMachSegStartId = idOf(c.start);
    m.lMachSegEndId = idOf(c.end);
    ASSERT_NE(m.lMachSegStartId, -1);
    ASSERT_NE(m.lMachSegEndId, -1);
    const int32_t lRevised = idOf("XWA02");
    rec().lRevWpt = 2;
    ASSERT_EQ(NewDest("XAHI"), 0);
    // SecRoute cleared the logs in this pass of the loop, so a deletion message found here belongs
    // to the current case.
    const std::vector<int32_t> posted = pxtest::ScenarioRig::Mcdu(0).Numbers();
    const bool bSaid = std::find(posted.begin(), posted.end(), int32_t{MCDU_MSG_MACH_SEGMENT_DELETED}) != posted.end();
    EXPECT_EQ(bSaid, c.bCleared);
    if (c.bCleared) {
      EXPECT_EQ(m.lMachSegOn, 0);
      EXPECT_EQ(m.lMachSegStartId, -1);
      EXPECT_EQ(m.lMachSegEndId, -1);
    } else {
      EXPECT_EQ(m.lMachSegOn, 1);
      EXPECT_EQ(m.lMachSegStartId, idOf("XWA01"));
      EXPECT_EQ(m.lMachSegEndId, lRevised);
      EXPECT_STREQ(m.szEndWpt, "XWA02");
    }
  }
}

TEST_F(SecRevTest, NewDestElevationsRoundToTheNearestTenAwayFromZero) {
  // Worked values: 1234 + 50 = 1284 gives 1280, and -126 + 50 = -76 gives -80. For XAM1 the -1 is
  // not treated as a height: the elevation stays -1 and the element gets 0, where adding the
  // margin would have given 49.
  struct Case {
    const char* szApt;
    int32_t lElev;
    double dPredAlt;
    double dSpd;
    int32_t lSpdAlt;
  } cases[] = {
      {"XAEL", 1280, 1280.0, 250.0, 10000},  // 1234 + 50
      {"XALO", -80, -80.0, 250.0, 10000},    // -126 + 50
      {"XAM1", -1, 0.0, 250.0, 10000},       // no elevation
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szApt);
    SecRoute({"XWA01"});
    rec().lRevWpt = 1;
    ASSERT_EQ(NewDest(c.szApt), 0);
    EXPECT_EQ(sec().lDestElev, c.lElev);
    EXPECT_EQ(sec().L[3]->dPredAlt, c.dPredAlt);
    EXPECT_EQ(sec().dDesSpdLim, c.dSpd);
    EXPECT_EQ(sec().lDesSpdLimAlt, c.lSpdAlt);
  }
}

TEST_F(SecRevTest, NewDestOnADiscontinuityAddsNoSecondOne) {
  SecRoute({"XWA01"});
  // The case depends on index 2 being the discontinuity before the destination, so the layout is
  // asserted before the revision.
  ASSERT_EQ(sec().L[2]->lType, pt::kDisco);
  rec().lRevWpt = 2;
  EXPECT_EQ(NewDest("XAHI"), 0);
  EXPECT_EQ(Shape(sec()), "ORIGIN XAOR / WPT XWA01 / DISCONTINUITY / DEST XAHI / END OF F-PLN / NO ALTN F-PLN");
}

TEST_F(SecRevTest, NewDestToTheCurrentDestinationKeepsTheAlternate) {
  SecRoute({"XWA01", "XWA02"});
  FPLN& p = sec();
  std::snprintf(p.szAltn, sizeof p.szAltn, "XAEQ");
  std::snprintf(p.szAltnIcao, sizeof p.szAltnIcao, "XA");
  // The alternate is built into the plan before the revision. XADS is already the destination, so
  // its alternate part must survive while XWA02, after the revised element, goes.
  InsAltnFpln(&p);
  rec().lRevWpt = 1;
  EXPECT_EQ(NewDest("XADS"), 0);
  EXPECT_EQ(Shape(p), "ORIGIN XAOR / WPT XWA01 / DISCONTINUITY / DEST XADS / END OF F-PLN / ORIGIN XADS"
                      " / DISCONTINUITY / DEST XAEQ / END OF ALTN F-PLN");
  EXPECT_STREQ(p.szAltn, "XAEQ");
  EXPECT_EQ(p.dDesSpdLim, 250.0);
}

TEST_F(SecRevTest, NewDestRefusalsChangeNothing) {
  SecRoute({"XWA01", "XWA02"});
  rec().lRevWpt = 1;
  // One dump covers every refusal below, so a change made by any of them fails the final
  // comparison.
  const std::string before = DumpPlan(sec());
  EXPECT_EQ(NewDest("XAHIXX"), 3);
  EXPECT_EQ(NewDest("XAFIV"), 3);  // looked up, but szTo holds four
  EXPECT_EQ(NewDest("XNON"), 14);
  EXPECT_EQ(Op(PF_SecLatRevNewDest, FIELD_OP_UNKNOWN), 11);
  EXPECT_EQ(Op(PF_SecLatRevNewDest, FIELD_OP_DUPLICATE), 10);
  // a commit with no airport looked up
  EXPECT_EQ(Op(PF_SecLatRevNewDest, FIELD_OP_COMMIT, Value::Text("XAHI")), 4);
  EXPECT_EQ(Op(PF_SecLatRevNewDest, FIELD_OP_CLEAR), 4);
  for (int32_t i : {-1, 5, 6, 1000}) {  // outside, END OF F-PLN and after it
    rec().lRevWpt = i;
    EXPECT_EQ(NewDest("XAHI"), 4) << i;
  }
  EXPECT_EQ(DumpPlan(sec()), before);
  NothingAsked();
}

TEST_F(SecRevTest, NewDestThroughDuplicateNamesTakesTheChosenAirport) {
  SecRoute({"XWA01", "XWA02"});
  rec().lRevWpt = 2;
  // ENTER only reports the duplicates with 10; the plan changes at the COMMIT after SELECT. The
  // same COMMIT with no earlier lookup is refused with 4, as the refusals test shows.
  EXPECT_EQ(NewDest("XADU"), 10);
  rig_->Database().lDupFirst[0] = 1;
  EXPECT_EQ(Op(PF_SecLatRevNewDest, FIELD_OP_SELECT), 9);
  EXPECT_EQ(Op(PF_SecLatRevNewDest, FIELD_OP_COMMIT, Value::Text("XADU")), 0);
  EXPECT_STREQ(sec().szTo, "XADU");
  EXPECT_STREQ(sec().szToIcao, "XA");
}

TEST_F(SecRevTest, LlXingRangesAndNoCrossingReturnsTheFieldsToBrackets) {
  SecRoute({"XWA01", "XWA02"});
  rec().lRevWpt = 1;
  // Zero and values above the limit give 3, negative ones 8. The increment's upper limit of 20 is
  // itself accepted.
  struct Case {
    PlannerField f;
    int32_t n, lResult;
  } cases[] = {
      {PF_SecLatRevIncr, 0, 3}, {PF_SecLatRevIncr, 21, 3}, {PF_SecLatRevIncr, -1, 8}, {PF_SecLatRevIncr, 20, 0},
      {PF_SecLatRevNo, 0, 3},   {PF_SecLatRevNo, 100, 3},  {PF_SecLatRevNo, -2, 8},
  };
  for (const Case& c : cases) EXPECT_EQ(Op(c.f, 0, Value::Int(c.n)), c.lResult) << c.f << " " << c.n;
  EXPECT_EQ(rec().Fields.Pages.lLlXingIncr, 20);
  PlannerPageValues& pg = rec().Fields.Pages;
  // The start is written straight into the page values, so entering the number is the only step
  // left and it triggers the search for crossings.
  pg.lLlXingIsLat = 1;
  pg.lLlXingIncr = 1;
  pg.dLlXingStart = 10.0;  // far south of the route
  const std::string before = DumpPlan(sec());
  EXPECT_EQ(Op(PF_SecLatRevNo, 0, Value::Int(3)), 25);
  for (PlannerField f : {PF_SecLatRevLlXing, PF_SecLatRevIncr, PF_SecLatRevNo})
    EXPECT_EQ(df(f).lState, FIELD_BRACKETS) << f;
  EXPECT_EQ(DumpPlan(sec()), before);
  rec().lRevWpt = 1000;
  // The number entered is the same as before, but an index outside the plan gives 4 instead of 25.
  EXPECT_EQ(Op(PF_SecLatRevNo, 0, Value::Int(3)), 4);
  NothingAsked();
}

TEST_F(SecRevTest, LlXingInsertsTheCrossingsIntoTheSecondaryPlan) {
  SecRoute({"XWA01", "XWA02"});  // 45°40'N and 46°20'N
  rec().lRevWpt = 1;
  // The handler receives this pair through a bare pointer, so the order and types of the members
  // must match what it reads.
  struct {
    double d;
    int32_t lIsLat;
  } first{46.0, 1};
  rig_->Side(0);
  EXPECT_EQ(OnSecLatRevLlXing(0, &first), 0);
  EXPECT_EQ(Op(PF_SecLatRevIncr, 0, Value::Int(1)), 0);
  // Start and increment must be in place first, since entering the number performs the insertion.
  EXPECT_EQ(Op(PF_SecLatRevNo, 0, Value::Int(1)), 2);
  SCOPED_TRACE(DumpPlan(sec(), "SEC"));
  // Latitudes in the plan are minutes of arc: 46 x 60 = 2760 lies between XWA01 at 2740 and XWA02
  // at 2780, so the crossing takes index 2 and XWA02 moves to 3.
  EXPECT_EQ(sec().L[2]->dLat, 2760.0);
  EXPECT_EQ(sec().L[3]->dLat, 2780.0);
  NothingAsked();
}

}  // namespace
