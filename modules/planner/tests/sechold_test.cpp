// The SEC HOLD page through the scenario rig: the hold set up in the
// secondary plan itself (a computed hold, a database hold of a time and a
// length, the hold at present position), the four fields with their fonts
// and modes, REVERT TO, and the refusals. MODELAV's hold speed is 240 kt.
#include <cmath>
#include <cstring>

#include "revision_fixture.h"

namespace {

using mcdudrv::Value;
using pxtest::DumpPlan;
namespace ov = planner_overlay;

constexpr char kDeg = '\x17';

class SecHoldTest : public RevisionTest {
 protected:
  void SetUp() override {
    RevisionTest::SetUp();
    rig_->ModelAv().GetHoldSpd = [](double) { return 240.0; };
  }
  // The secondary plan XAOR / idents / DISC / XADS.
  void SecRoute(const std::vector<const char*>& idents) {
    Route(idents);
    rig_->Drv().Service(svc().CopyActiveToSec);
  }
  FPLN& sec() { return rec().SecondaryFPLN; }
  EleFpln& Sec(int32_t i) { return *sec().L[i]; }
  int32_t HoldAt(int32_t i) {
    rec().lRevWpt = i;
    return rig_->Drv().Service(rec().Fields.Procs.InitSecHold);
  }
  PlanPageValues& spv() { return rec().Fields.Pages.Plan[1]; }
  int32_t Entered(PlannerField f) { return df(f).lEntered; }
  std::string Fonts() {
    std::string s;
    for (PlannerField f : {PF_SecHoldInbCrs, PF_SecHoldTurn, PF_SecHoldTime, PF_SecHoldDist})
      s += static_cast<char>('0' + Entered(f));
    return s;
  }
};

TEST_F(SecHoldTest, ComputedHoldLegIsOneMinuteUpTo14000FtAndOneAndAHalfAbove) {
  struct Case {
    double dAlt, dTime, dDist;
  } cases[] = {{14000.0, 1.0, 4.0}, {14100.0, 1.5, 6.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dAlt);
    SecRoute({"XWA01", "XWA03"});
    sec().L[1]->dPredAlt = c.dAlt;
    ASSERT_EQ(HoldAt(1), 2);
    SCOPED_TRACE(DumpPlan(sec(), "SEC"));
    EXPECT_EQ(Shape(sec()), "ORIGIN XAOR / WPT XWA01 / HOLD HOLD R / WPT XWA01 / WPT XWA03 / DISCONTINUITY"
                            " / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
    EXPECT_EQ(rec().lRevWpt, 2);
    EleFpln& h = Sec(2);
    EXPECT_EQ(ov::iHoldType(h), 2);
    EXPECT_EQ(ov::iCalTimeDist(h), 2);
    EXPECT_EQ(ov::iHoldTurn(h), 2);
    EXPECT_DOUBLE_EQ(h.dLegDist, c.dDist);
    EXPECT_EQ(h.dPredSpd, 240.0);
    EXPECT_DOUBLE_EQ(spv().dHoldTime, c.dTime);
    EXPECT_DOUBLE_EQ(spv().dHoldDist, c.dDist);
    EXPECT_STREQ(spv().szHoldTurn, "R");
    // the leg that ends at the fix runs north
    EXPECT_NEAR(spv().HoldInbCrs.dDeg, 0.0, 1e-9);
    EXPECT_EQ(std::string(h.szAirway), std::string("C000") + kDeg);
    EXPECT_EQ(Fonts(), "0000");
    EXPECT_EQ(df(PF_SecHoldTime).lState, FIELD_VALUE);
    // the fix copy: no altitude constraint, its leg onwards to XWA03
    EXPECT_EQ(Sec(3).lTypeCAlt, 0);
    EXPECT_NEAR(Sec(3).dLegDist, 60.0, 1e-6);
    EXPECT_EQ(mcdu(0).lCurFpln, 0);  // no temporary plan
  }
}

TEST_F(SecHoldTest, TheComputedCourseEnteredAgainBringsTheComputedHoldBack) {
  SecRoute({"XWA01", "XWA03"});
  ASSERT_EQ(HoldAt(1), 2);
  EXPECT_EQ(Op(PF_SecHoldInbCrs, 0, Value::Brg(90.0, 1)), 0);
  EXPECT_EQ(ov::iHoldType(Sec(2)), 3);
  EXPECT_EQ(Fonts(), "1000");
  EXPECT_EQ(Sec(2).dLegCrs, 90.0);
  EXPECT_EQ(Sec(1).dLegCrs, 90.0);  // the fix's leg too
  EXPECT_EQ(std::string(Sec(2).szAirway), std::string("C090") + kDeg);
  EXPECT_EQ(SecHoldDiffers(), 1);
  EXPECT_EQ(Op(PF_SecHoldInbCrs, 0, Value::Brg(360.0, 1)), 0);
  EXPECT_EQ(ov::iHoldType(Sec(2)), 2);
  EXPECT_EQ(Fonts(), "0000");
  EXPECT_EQ(SecHoldDiffers(), 0);
  // a true course: the "T" in the text
  EXPECT_EQ(Op(PF_SecHoldInbCrs, 0, Value::Brg(45.0, 0)), 0);
  EXPECT_EQ(std::string(Sec(2).szAirway), std::string("C045") + kDeg + "T");
  EXPECT_EQ(Op(PF_SecHoldInbCrs, 1), 0);
  EXPECT_EQ(ov::iHoldType(Sec(2)), 2);
  EXPECT_EQ(Op(PF_SecHoldInbCrs, 1), 4);  // already the reference
}

TEST_F(SecHoldTest, EntriesOutOfRangeOrOfABadFormatChangeNothing) {
  SecRoute({"XWA01", "XWA03"});
  ASSERT_EQ(HoldAt(1), 2);
  const std::string before = DumpPlan(sec());
  struct Case {
    PlannerField f;
    Value v;
    int32_t lResult;
  } cases[] = {
      {PF_SecHoldDist, Value::Dbl(100.0), 3},  {PF_SecHoldInbCrs, Value::Brg(361.0, 1), 3},
      {PF_SecHoldTurn, Value::Text("X"), 8},   {PF_SecHoldTurn, Value::Text("LR"), 8},
  };
  for (const Case& c : cases) EXPECT_EQ(Op(c.f, 0, c.v), c.lResult) << c.f;
  // the time's format (minutes and seconds) is not one the call driver lays out
  EXPECT_EQ(Call(OnSecHoldTime, 0, 10.0), 3);
  EXPECT_EQ(Call(OnSecHoldTime, 0, -0.1), 3);
  EXPECT_EQ(Op(PF_SecHoldDist, 1), 4);  // no CLR of the distance
  EXPECT_EQ(Op(PF_SecHoldTime, 1), 4);  // the time is the reference
  EXPECT_EQ(Op(PF_SecHoldTurn, 1), 4);
  EXPECT_EQ(Op(PF_SecHoldTime, 7), 4);
  EXPECT_EQ(DumpPlan(sec()), before);
}

TEST_F(SecHoldTest, TimeAndDistanceChangeTheLegAndTheTurnTheIdent) {
  SecRoute({"XWA01", "XWA03"});
  ASSERT_EQ(HoldAt(1), 2);
  EleFpln& h = Sec(2);
  EXPECT_EQ(Call(OnSecHoldTime, 0, 2.5), 0);
  EXPECT_DOUBLE_EQ(h.dLegDist, 10.0);
  EXPECT_EQ(ov::iCalTimeDist(h), 0);
  EXPECT_EQ(ov::iHoldType(h), 3);
  EXPECT_EQ(Fonts(), "0010");
  EXPECT_EQ(Op(PF_SecHoldDist, 0, Value::Dbl(9.0)), 0);
  EXPECT_DOUBLE_EQ(spv().dHoldTime, 2.25);
  EXPECT_EQ(ov::iCalTimeDist(h), 1);
  EXPECT_EQ(Fonts(), "0001");
  EXPECT_EQ(Op(PF_SecHoldTurn, 0, Value::Text("L")), 0);
  EXPECT_STREQ(h.szIdent, "HOLD L");
  EXPECT_EQ(ov::iHoldTurn(h), 1);
  // CLR of the time puts back time, distance and the computed mode
  EXPECT_EQ(Op(PF_SecHoldTime, 1), 0);
  EXPECT_DOUBLE_EQ(h.dLegDist, 4.0);
  EXPECT_EQ(ov::iCalTimeDist(h), 2);
  EXPECT_EQ(ov::iHoldType(h), 3);  // the turn still differs
  EXPECT_EQ(rig_->Drv().Service(rec().Fields.Procs.RevertSecHold), 2);
  EXPECT_EQ(ov::iHoldType(h), 2);
  EXPECT_STREQ(h.szIdent, "HOLD R");
  EXPECT_EQ(Fonts(), "0000");
  EXPECT_EQ(SecHoldDiffers(), 0);
}

TEST_F(SecHoldTest, ADatabasePatternOfATimeAndALengthTakesTheLength) {
  navdb::NavDb db = RevDb();
  db.Add(navconv::kHoldPatt, {"XE01", "XA", "H", "L", 900, 60, 15, navdb::NV});
  rig_.reset();  // one rig at a time
  rig_ = std::make_unique<pxtest::ScenarioRig>(db);
  ASSERT_EQ(rig_->Ready(), 0);
  rig_->ModelAv().GetHoldSpd = [](double) { return 240.0; };
  SecRoute({"XE01", "XWA03"});
  ASSERT_EQ(HoldAt(1), 2);
  EleFpln& h = Sec(2);
  EXPECT_EQ(ov::iHoldType(h), 0);
  EXPECT_EQ(ov::iCalTimeDist(h), 1);
  EXPECT_STREQ(h.szIdent, "HOLD L");
  EXPECT_DOUBLE_EQ(h.dLegDist, 6.0);
  EXPECT_DOUBLE_EQ(spv().dHoldTime, 1.5);
  EXPECT_EQ(spv().HoldInbCrs.dDeg, 90.0);
  EXPECT_EQ(Fonts(), "1101");
}

TEST_F(SecHoldTest, HoldAtTheFirstElementStartsWithTurningPointHoldCopyAndDiscontinuity) {
  SecRoute({"XWA01"});
  rig_->ModelAv().dHeading = 123.0;
  Steerer().dMagVar = 3.0;
  ASSERT_EQ(HoldAt(0), 1);
  SCOPED_TRACE(DumpPlan(sec(), "SEC"));
  EXPECT_EQ(Shape(sec()), "WPT T-P / HOLD HOLD R / WPT T-P / DISCONTINUITY / WPT XWA01 / DISCONTINUITY"
                          " / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
  EXPECT_EQ(sec().L[3]->dLat, navdb::kRefLat);
  EXPECT_DOUBLE_EQ(spv().HoldInbCrs.dDeg, 120.0);
  EXPECT_DOUBLE_EQ(Sec(1).dLegCrs, 123.0);
  EXPECT_EQ(primary().L[0]->lType, pt::kOrigin);  // the primary plan untouched
}

// An element carrying a procedure's hold (leg kind HF): its text bytes give
// the turn, the hold-mode byte and the time-or-distance byte.
TEST_F(SecHoldTest, AnHfElementShowsItsOwnHoldAndRevertsToIt) {
  SecRoute({"XWA01", "XWA03"});
  EleFpln& c = Sec(2);
  c.lLegKind = pt::kLegHF;
  std::memcpy(c.szAirway, "HOLD L\0\x02\x01", 9);
  c.dLegCrs = 180.0;
  c.dLegDist = 8.0;
  const std::string shape = Shape(sec());
  ASSERT_EQ(HoldAt(2), 2);
  EXPECT_EQ(Shape(sec()), shape);  // nothing created
  EXPECT_EQ(spv().HoldInbCrs.dDeg, 180.0);
  EXPECT_STREQ(spv().szHoldTurn, "L");
  EXPECT_DOUBLE_EQ(spv().dHoldTime, 2.0);  // 8 NM at 240 kt
  EXPECT_EQ(spv().lHoldRefCalTimeDist, 1);
  EXPECT_EQ(Fonts(), "0001");
  EXPECT_EQ(Op(PF_SecHoldTurn, 0, Value::Text("R")), 0);
  EXPECT_EQ(c.szAirway[5], 'R');
  EXPECT_EQ(c.szAirway[7], 3);
  EXPECT_EQ(rig_->Drv().Service(rec().Fields.Procs.RevertSecHold), 2);
  EXPECT_EQ(c.szAirway[5], 'L');
  EXPECT_EQ(c.szAirway[7], 2);
  EXPECT_EQ(c.szAirway[8], 1);
  EXPECT_DOUBLE_EQ(c.dLegDist, 8.0);
  EXPECT_EQ(Fonts(), "0000");
}

TEST_F(SecHoldTest, AnIndexOutsideThePlanOrAFullPlanCreatesNoHold) {
  SecRoute({"XWA01"});
  for (int32_t i : {-1, 1000, 6}) EXPECT_EQ(HoldAt(i), -1) << i;
  // fill the secondary plan
  FPLN& p = sec();
  while (p.lNbL < pt::kMaxElements) {
    ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kWaypoint, 1), 0);
    std::snprintf(p.L[1]->szIdent, sizeof p.L[1]->szIdent, "F%03d", p.lNbL);
    p.L[1]->dLat = 2700.0 + p.lNbL;
  }
  const std::string before = DumpPlan(p);
  EXPECT_EQ(HoldAt(2), -1);
  EXPECT_EQ(HoldAt(0), -1);
  EXPECT_EQ(DumpPlan(p), before);
  rec().lRevWpt = 2;
  EXPECT_EQ(Call(OnSecHoldTime, 0, 1.0), 4);
  EXPECT_EQ(Op(PF_SecHoldTurn, 0, Value::Text("L")), 4);
  EXPECT_EQ(rig_->Drv().Service(rec().Fields.Procs.RevertSecHold), -1);
}

TEST_F(SecHoldTest, AHoldSpeedOfZeroGivesZeroTimeNotInfinity) {
  SecRoute({"XWA01", "XWA03"});
  rig_->ModelAv().GetHoldSpd = [](double) { return 0.0; };
  ASSERT_EQ(HoldAt(1), 2);
  EXPECT_EQ(Sec(2).dLegDist, 0.0);
  EXPECT_EQ(ov::HoldRadius(Sec(2)), 0.0);
  EXPECT_EQ(Op(PF_SecHoldDist, 0, Value::Dbl(5.0)), 0);
  EXPECT_EQ(spv().dHoldTime, 0.0);
}

}  // namespace
