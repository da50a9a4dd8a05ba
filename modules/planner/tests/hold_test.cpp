// The HOLD page through the scenario rig: the sample's database hold at
// XWA02 (inbound 360, right, one minute), computed holds at XWA01, the hold
// at present position, the changed-state bookkeeping, REVERT TO, the
// immediate exit, and the refusals of a bad revised index or a full plan.
#include <cmath>

#include "revision_fixture.h"

namespace {

using mcdudrv::Value;
using pxtest::DumpPlan;
namespace ov = planner_overlay;

constexpr char kDeg = '\x17';

class HoldTest : public RevisionTest {
 protected:
  // XAOR / XWA01 / XWA02 / DISC / XADS; the HOLD page of element i.
  int32_t HoldAt(int32_t i) {
    rec().lRevWpt = i;
    return rig_->Drv().Service(rec().Fields.Procs.InitHold);
  }
  EleFpln& Tmpy(int32_t i) { return *rec().TmpyFPLN.L[i]; }
  int32_t Entered(PlannerField f) { return df(f).lEntered; }
};

TEST_F(HoldTest, DatabaseHoldTakesItsValuesAndChangesComeAndGo) {
  Route({"XWA01", "XWA02"});
  ASSERT_EQ(HoldAt(2), 3);
  const FPLN& t = rec().TmpyFPLN;
  SCOPED_TRACE(DumpPlan(t, "TMPY"));
  EXPECT_EQ(Shape(t), "ORIGIN XAOR / WPT XWA01 / WPT XWA02 / HOLD HOLD R / WPT XWA02 / DISCONTINUITY / DEST XADS"
                      " / END OF F-PLN / NO ALTN F-PLN");
  EXPECT_EQ(rec().lRevWpt, 3);
  EXPECT_EQ(mcdu(0).lCurFpln, 2);
  EleFpln& h = Tmpy(3);
  EXPECT_EQ(ov::iHoldType(h), 0);
  EXPECT_EQ(ov::iCalTimeDist(h), 0);
  EXPECT_EQ(ov::iHoldTurn(h), 2);
  EXPECT_EQ(h.dPredSpd, 210.0);  // MODELAV's hold speed up to 14000 ft
  EXPECT_DOUBLE_EQ(h.dLegDist, 3.5);  // one minute at 210 kt
  EXPECT_EQ(std::string(h.szAirway), std::string("C000") + kDeg);
  EXPECT_EQ(h.dLat, 2780.0);
  // the turn radius at 25 degrees of bank: V^2 / (g tan 25), V the hold
  // speed / kt per Mach x 661
  const double ktPerMach = rig_->Host().Record().Compute.pRecord
                               ? static_cast<SCompute*>(rig_->Host().Record().Compute.pRecord)->GetKtPerMach(h.dPredAlt)
                               : 0.0;
  const double v = 210.0 / ktPerMach * 661.0 * 1852.0 / 3600.0;
  EXPECT_NEAR(ov::HoldRadius(h), v * v / (9.80665 * std::tan(25.0 * M_PI / 180.0)) / 1852.0, 0.01);
  EXPECT_EQ(Tmpy(4).lType, pt::kWaypoint);
  EXPECT_EQ(Tmpy(4).dLat, 2780.0);
  // page values and their fonts: course, turn and time from the database
  EXPECT_EQ(pv().HoldInbCrs.dDeg, 0.0);
  EXPECT_EQ(pv().HoldInbCrs.lMagnetic, 1);
  EXPECT_STREQ(pv().szHoldTurn, "R");
  EXPECT_DOUBLE_EQ(pv().dHoldTime, 1.0);
  EXPECT_DOUBLE_EQ(pv().dHoldDist, 3.5);
  EXPECT_EQ(Entered(PF_HoldInbCrs), 1);
  EXPECT_EQ(Entered(PF_HoldTurn), 1);
  EXPECT_EQ(Entered(PF_HoldTime), 1);
  EXPECT_EQ(Entered(PF_HoldDist), 0);
  EXPECT_EQ(df(PF_HoldTime).lState, FIELD_YELLOW);

  // refused CLRs: the distance always, the time and course while they are the reference
  EXPECT_EQ(Op(PF_HoldDist, 1), 4);
  EXPECT_EQ(Op(PF_HoldTime, 1), 4);
  EXPECT_EQ(Op(PF_HoldInbCrs, 1), 4);

  // a new course, then the database's again (360 stored as 0)
  EXPECT_EQ(Op(PF_HoldInbCrs, 0, Value::Brg(90.0, 1)), 0);
  EXPECT_EQ(ov::iHoldType(Tmpy(3)), 1);
  EXPECT_EQ(Tmpy(3).dLegCrs, 90.0);
  EXPECT_EQ(Tmpy(2).dLegCrs, 90.0);  // the fix's leg too
  EXPECT_EQ(std::string(Tmpy(3).szAirway), std::string("C090") + kDeg);
  EXPECT_EQ(Op(PF_HoldInbCrs, 0, Value::Brg(360.0, 1)), 0);
  EXPECT_EQ(pv().HoldInbCrs.dDeg, 0.0);
  EXPECT_EQ(ov::iHoldType(Tmpy(3)), 0);
  EXPECT_EQ(Op(PF_HoldInbCrs, 0, Value::Brg(361.0, 1)), 3);

  // turn: one letter L or R
  EXPECT_EQ(Op(PF_HoldTurn, 0, Value::Text("X")), 8);
  EXPECT_EQ(Op(PF_HoldTurn, 0, Value::Text("LR")), 8);
  EXPECT_EQ(Op(PF_HoldTurn, 0, Value::Text("L")), 0);
  EXPECT_STREQ(Tmpy(3).szIdent, "HOLD L");
  EXPECT_EQ(ov::iHoldTurn(Tmpy(3)), 1);
  EXPECT_EQ(ov::iHoldType(Tmpy(3)), 1);

  // distance defines the leg: time follows at the hold speed
  EXPECT_EQ(Op(PF_HoldDist, 0, Value::Dbl(100.0)), 3);
  EXPECT_EQ(Op(PF_HoldDist, 0, Value::Dbl(7.0)), 0);
  EXPECT_DOUBLE_EQ(pv().dHoldTime, 2.0);
  EXPECT_EQ(ov::iCalTimeDist(Tmpy(3)), 1);
  EXPECT_EQ(Entered(PF_HoldDist), 1);
  EXPECT_EQ(Entered(PF_HoldTime), 0);
  EXPECT_EQ(Call(OnHoldTime, 0, 10.0), 3);

  // REVERT TO: the database hold again
  EXPECT_EQ(rig_->Drv().Service(rec().Fields.Procs.RevertHold), 3);
  EXPECT_EQ(ov::iHoldType(Tmpy(3)), 0);
  EXPECT_STREQ(Tmpy(3).szIdent, "HOLD R");
  EXPECT_DOUBLE_EQ(Tmpy(3).dLegDist, 3.5);
  EXPECT_EQ(ov::iCalTimeDist(Tmpy(3)), 0);
  EXPECT_EQ(Entered(PF_HoldTime), 1);
  EXPECT_EQ(Entered(PF_HoldDist), 0);

  // INSERT, then the page again shows the hold element of the primary plan
  rec().Fields.Procs.InsTmpyFpln(1);
  ASSERT_EQ(HoldAt(2), 3);
  EXPECT_EQ(rec().TmpyFPLN.lNbL, 0);
  EXPECT_EQ(df(PF_HoldDist).lState, FIELD_VALUE);
  EXPECT_EQ(Entered(PF_HoldInbCrs), 1);
}

// XWA03's hold gives a leg length and no time: the distance defines the leg.
TEST_F(HoldTest, DatabaseHoldOfALengthShowsTheDistanceEntered) {
  Route({"XWA01", "XWA03"});
  ASSERT_EQ(HoldAt(2), 3);
  EleFpln& h = Tmpy(3);
  EXPECT_EQ(ov::iHoldType(h), 0);
  EXPECT_EQ(ov::iCalTimeDist(h), 1);
  EXPECT_EQ(ov::iHoldTurn(h), 1);
  EXPECT_STREQ(h.szIdent, "HOLD L");
  EXPECT_DOUBLE_EQ(h.dLegDist, 5.0);
  EXPECT_DOUBLE_EQ(pv().dHoldTime, 5.0 / 210.0 * 60.0);
  EXPECT_EQ(pv().HoldInbCrs.dDeg, 180.0);
  EXPECT_EQ(Entered(PF_HoldDist), 1);
  EXPECT_EQ(Entered(PF_HoldTime), 0);
  // a time entered, then CLR of the time puts the database's distance back
  EXPECT_EQ(Call(OnHoldTime, 0, 2.0), 0);
  EXPECT_DOUBLE_EQ(h.dLegDist, 7.0);
  EXPECT_EQ(ov::iHoldType(h), 1);
  EXPECT_EQ(Call(OnHoldTime, 1, 0.0), 0);
  EXPECT_DOUBLE_EQ(h.dLegDist, 5.0);
  EXPECT_EQ(ov::iCalTimeDist(h), 1);
  EXPECT_EQ(ov::iHoldType(h), 0);
}

TEST_F(HoldTest, ComputedHoldLegIsLongerAboveFl140OnceThePlanIsPredicted) {
  struct Case {
    double dAlt;
    int32_t lPredValid;
    double dTime, dSpd;
  } cases[] = {{20000.0, 1, 1.5, 220.0}, {10000.0, 1, 1.0, 210.0}, {20000.0, 0, 1.0, 220.0}};
  Route({"XWA01", "XWA02"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dAlt + c.lPredValid);
    rec().Fields.Procs.InsTmpyFpln(0);
    primary().L[1]->dPredAlt = c.dAlt;
    primary().lPredValid = c.lPredValid;
    ASSERT_EQ(HoldAt(1), 2);
    EleFpln& h = Tmpy(2);
    EXPECT_EQ(ov::iHoldType(h), 2);
    EXPECT_EQ(ov::iCalTimeDist(h), 2);
    EXPECT_DOUBLE_EQ(pv().dHoldTime, c.dTime);
    EXPECT_DOUBLE_EQ(h.dLegDist, c.dTime * c.dSpd / 60.0);
    EXPECT_STREQ(pv().szHoldTurn, "R");
    EXPECT_EQ(h.dPredAlt, c.dAlt);
    for (PlannerField f : {PF_HoldInbCrs, PF_HoldTurn, PF_HoldTime, PF_HoldDist}) EXPECT_EQ(Entered(f), 0);
  }
  // the course of the leg that ends at the fix (XAOR to XWA01: north)
  EXPECT_NEAR(pv().HoldInbCrs.dDeg, 0.0, 1e-9);
  EXPECT_EQ(Op(PF_HoldInbCrs, 0, Value::Brg(90.0, 1)), 0);
  EXPECT_EQ(ov::iHoldType(Tmpy(2)), 3);
  EXPECT_EQ(Entered(PF_HoldInbCrs), 1);
  EXPECT_EQ(Op(PF_HoldInbCrs, 0, Value::Brg(0.0, 1)), 0);
  EXPECT_EQ(ov::iHoldType(Tmpy(2)), 2);
  EXPECT_EQ(Entered(PF_HoldInbCrs), 0);  // small font again
}

TEST_F(HoldTest, HoldAtPresentPositionStartsWithTurningPointHoldCopyAndDiscontinuity) {
  Route({"XWA01"});
  rig_->ModelAv().dHeading = 123.0;
  Steerer().dMagVar = 3.0;
  ASSERT_EQ(HoldAt(0), 1);
  const FPLN& t = rec().TmpyFPLN;
  SCOPED_TRACE(DumpPlan(t, "TMPY"));
  EXPECT_EQ(Shape(t), "WPT T-P / HOLD HOLD R / WPT T-P / DISCONTINUITY / WPT XWA01 / DISCONTINUITY / DEST XADS"
                      " / END OF F-PLN / NO ALTN F-PLN");
  EXPECT_EQ(t.L[3]->dLat, navdb::kRefLat);
  EXPECT_EQ(ov::iHoldType(*t.L[1]), 2);
  // the heading less the variation at the aircraft, as a magnetic course
  EXPECT_DOUBLE_EQ(pv().HoldInbCrs.dDeg, 120.0);
  EXPECT_DOUBLE_EQ(t.L[1]->dLegCrs, 123.0);
  EXPECT_EQ(primary().L[0]->lType, pt::kOrigin);  // the primary plan untouched
}

// A fix that carries a procedure's hold (leg kind 12): the page reads the
// carrier's text bytes, a change marks it changed, REVERT TO the database.
TEST_F(HoldTest, CarrierHoldShowsItsTextAndRevertsToTheDatabaseHold) {
  Route({"XWA01", "XWA02"});
  EleFpln& c = *primary().L[2];
  c.lLegKind = pt::kLegHF;
  std::memcpy(c.szAirway, "HOLD L\0\x02\x01", 9);
  c.dLegCrs = 180.0;
  c.dLegDist = 7.0;
  ASSERT_EQ(HoldAt(2), 2);
  EXPECT_EQ(pv().HoldInbCrs.dDeg, 180.0);
  EXPECT_STREQ(pv().szHoldTurn, "L");
  EXPECT_DOUBLE_EQ(pv().dHoldTime, 2.0);  // 7 NM at 210 kt
  EXPECT_EQ(pv().lHoldCalTimeDist, 1);
  EXPECT_EQ(df(PF_HoldDist).lState, FIELD_VALUE);
  EXPECT_EQ(mcdu(0).lCurFpln, 0);  // shown, not yet changed

  EXPECT_EQ(Op(PF_HoldTurn, 0, Value::Text("R")), 0);
  EleFpln& t = Tmpy(2);
  EXPECT_EQ(t.szAirway[5], 'R');
  EXPECT_EQ(t.szAirway[7], 3);
  EXPECT_EQ(df(PF_HoldTurn).lState, FIELD_YELLOW);
  EXPECT_EQ(rig_->Drv().Service(rec().Fields.Procs.RevertHold), 2);
  EXPECT_EQ(t.szAirway[7], 2);
  EXPECT_EQ(t.szAirway[8], 0);  // the database hold is timed
  EXPECT_DOUBLE_EQ(t.dLegDist, 3.5);
  EXPECT_EQ(t.dLegCrs, 0.0);
  EXPECT_EQ(std::string(t.szAirway, 6), "HOLD R");
}

TEST_F(HoldTest, ImmediateExitTellsSteererAndRemovesTimeToExit) {
  rig_->Drv().Service(rec().Fields.Procs.ImmExitHold, 1);
  EXPECT_EQ(Steerer().lHoldExit, 1);
  for (int32_t s = 0; s < 2; ++s)
    EXPECT_EQ(pxtest::ScenarioRig::Mcdu(s).removed, std::vector<int32_t>{MCDU_MSG_TIME_TO_EXIT}) << s;
  rig_->Drv().Service(rec().Fields.Procs.ImmExitHold, 0);
  EXPECT_EQ(Steerer().lHoldExit, 0);
}

TEST_F(HoldTest, ARevisedIndexOutsideThePlanOrOnNoHoldIsRefused) {
  Route({"XWA01", "XWA02"});
  const std::string before = DumpPlan(primary());
  for (int32_t i : {-1, 3, 5, 7, 10, 1000}) {  // outside, a discontinuity, END OF F-PLN
    EXPECT_EQ(HoldAt(i), -1) << i;
    EXPECT_EQ(mcdu(0).lCurFpln, 0) << i;
  }
  // no hold there: every handler and REVERT TO refuse
  rec().lRevWpt = 1;
  EXPECT_EQ(Call(OnHoldTime, 0, 1.0), 4);
  EXPECT_EQ(Op(PF_HoldDist, 0, Value::Dbl(4.0)), 4);
  EXPECT_EQ(Op(PF_HoldTurn, 0, Value::Text("L")), 4);
  EXPECT_EQ(Op(PF_HoldInbCrs, 0, Value::Brg(10.0, 1)), 4);
  EXPECT_EQ(rig_->Drv().Service(rec().Fields.Procs.RevertHold), -1);
  EXPECT_EQ(DumpPlan(primary()), before);
  EXPECT_EQ(mcdu(0).lCurFpln, 0);
}

TEST_F(HoldTest, AFullPlanGetsNoHoldAndItsLine) {
  FromTo("XAOR", "XADS");
  FillPrimary();
  EXPECT_EQ(HoldAt(3), -1);
  EXPECT_TRUE(EventsHave("(InitHold)Error while inserting Wpt in Fpln.")) << rig_->Host().Events();
  EXPECT_EQ(rec().TmpyFPLN.lNbL, pt::kMaxElements);
  EXPECT_EQ(Call(OnHoldTime, 0, 1.0), 4);

  // room for the hold but not for the fix copy after it
  rec().Fields.Procs.InsTmpyFpln(0);
  ASSERT_EQ(DelEleFpln(&primary().lNbL, primary().L, 1), 0);
  EXPECT_EQ(HoldAt(3), -1);
  EXPECT_EQ(rec().TmpyFPLN.lNbL, pt::kMaxElements);
  EXPECT_EQ(rec().TmpyFPLN.L[4]->lType, pt::kHold);
  EXPECT_EQ(Op(PF_HoldTurn, 0, Value::Text("L")), 4);  // lRevWpt still on the fix
}

// Two elements short of full: "T-P", the hold and the copy fit, the
// discontinuity after them does not.
TEST_F(HoldTest, PresentPositionHoldWithoutRoomForItsDiscontinuityIsNoElement) {
  FromTo("XAOR", "XADS");
  FillPrimary();
  FPLN& p = primary();
  ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 1), 0);
  ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 1), 0);
  EXPECT_EQ(HoldAt(0), -1);
  EXPECT_TRUE(EventsHave("(InitHold)Error while inserting Wpt in Fpln.")) << rig_->Host().Events();
  const FPLN& t = rec().TmpyFPLN;
  EXPECT_EQ(t.lNbL, pt::kMaxElements);
  EXPECT_STREQ(t.L[0]->szIdent, "T-P");
  EXPECT_EQ(t.L[1]->lType, pt::kHold);
}

}  // namespace
