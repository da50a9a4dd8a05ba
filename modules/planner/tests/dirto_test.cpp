// DIR TO through the scenario rig: the target after "T-P" in the four DIR TO
// types, the abeam points left on the new track, the RADIAL fields, and a
// full plan. The aircraft stands at XAOR (2700'N 300'E); the points lie
// north of it, east and west of its meridian.
#include "revision_fixture.h"

namespace {

using mcdudrv::Value;
using pxtest::DumpPlan;

constexpr char kDeg = '\x17';

TEST_F(RevisionTest, DirToFiveLinesDownDeletesTheFourBefore) {
  Route({"XE01", "XE02", "XE03", "XS01", "XWA03"});
  FPLN& p = primary();
  ASSERT_EQ(Shape(p), "ORIGIN XAOR / WPT XE01 / WPT XE02 / WPT XE03 / WPT XS01 / WPT XWA03 / DISCONTINUITY"
                      " / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
  ASSERT_TRUE(rig_->Choose(0, "XWA03"));
  rig_->Drv().Service(svc().DirToWpt, 0);
  SCOPED_TRACE(DumpPlan(p));
  EXPECT_EQ(Shape(p), "WPT T-P / WPT XWA03 / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
  EXPECT_EQ(p.L[0]->dLat, navdb::kRefLat);
  EXPECT_EQ(p.L[0]->dLong, navdb::kRefLong);
  EXPECT_EQ(p.L[0]->lTypeRte, 2);
  EXPECT_NEAR(p.L[0]->dLegDist, 100.0, 1e-6);  // 100' of latitude north
  EXPECT_EQ(DirToActions(), std::vector<int32_t>{0});
  EXPECT_EQ(RadNavCalls(), 1);
  EXPECT_EQ(HoldResets(), 1);
}

TEST_F(RevisionTest, DirToWithAbeamPointsKeepsTheProjectableOnesOnTheNewTrack) {
  Route({"XE01", "XE02", "XS01", "XE03", "XWA03"});
  FPLN& p = primary();
  ASSERT_TRUE(rig_->Choose(0, "XWA03"));
  rig_->Drv().Service(svc().DirToWpt, 1);
  SCOPED_TRACE(DumpPlan(p));
  // XS01 lies behind the aircraft: no foot on the track, deleted
  ASSERT_EQ(Shape(p), "WPT T-P / ABEAM ABXE01 / ABEAM ABXE02 / ABEAM ABXE03 / WPT XWA03 / DISCONTINUITY"
                      " / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
  // the track is the XAOR meridian: each foot on it, at the point's latitude
  // (within the sphere's 0.003' for 6' of longitude)
  const double kLat[3] = {2720.0, 2740.0, 2760.0};
  const double kLong[3] = {306.0, 294.0, 303.0};
  for (int32_t i = 1; i <= 3; ++i) {
    const EleFpln& e = *p.L[i];
    EXPECT_NEAR(e.dLong, 300.0, 1e-6) << i;
    EXPECT_NEAR(e.dLat, kLat[i - 1], 0.01) << i;
    EXPECT_EQ(e.dAltPosLat, kLat[i - 1]) << i;  // where it stood before
    EXPECT_EQ(e.dAltPosLong, kLong[i - 1]) << i;
    EXPECT_EQ(e.lLegKind, 30) << i;
    EXPECT_EQ(e.dTimeCstr, -1.0) << i;
    EXPECT_NEAR(p.L[i - 1]->dLegCrs, 0.0, 1e-6) << i;
    EXPECT_NEAR(p.L[i - 1]->dLegDist, 20.0, 0.02) << i;
  }
  EXPECT_NEAR(p.L[3]->dLegDist, 40.0, 0.02);  // the last abeam point to XWA03
  EXPECT_EQ(DirToActions(), std::vector<int32_t>{1});
}

TEST_F(RevisionTest, DirToTheCurrentFromRebuildsItAfterTurningPoint) {
  Route({"XWA01", "XWA02"});
  FPLN& p = primary();
  ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, 0), 0);  // XWA01 sequenced: the FROM
  p.L[0]->lWindDir = 250;
  ASSERT_TRUE(rig_->Choose(0, "XWA01"));
  rig_->Drv().Service(svc().DirToWpt, 0);
  SCOPED_TRACE(DumpPlan(p));
  EXPECT_EQ(Shape(p), "WPT T-P / WPT XWA01 / WPT XWA02 / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
  EXPECT_EQ(p.L[1]->dLat, 2740.0);
  EXPECT_EQ(p.L[1]->lWindDir, 250);
  EXPECT_EQ(p.L[1]->lTypeRte, 2);
  EXPECT_NEAR(p.L[0]->dLegDist, 40.0, 1e-6);
}

// A point picked from a plan line names its element by id, before any
// element of the same ident earlier in the plan.
TEST_F(RevisionTest, DirToTakesThePlanElementTheEntryNames) {
  Route({"XWA01", "XWA02", "XWA03"});
  FPLN& p = primary();
  std::snprintf(p.L[1]->szIdent, sizeof p.L[1]->szIdent, "XWA03");
  ASSERT_TRUE(rig_->Choose(0, "XWA03"));
  const int32_t lId = p.L[3]->lId;
  rig_->Database().WptEntry[0].lEltId = lId;
  rig_->Drv().Service(svc().DirToWpt, 0);
  EXPECT_EQ(Shape(p), "WPT T-P / WPT XWA03 / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
  EXPECT_EQ(p.L[1]->lId, lId);
}

TEST_F(RevisionTest, DirToAPointNotInThePlanPutsItAndADiscontinuityFirst) {
  Route({"XE01", "XE02"});
  FPLN& p = primary();
  ASSERT_TRUE(rig_->Choose(0, "XOR"));
  rig_->Drv().Service(svc().DirToWpt, 0);
  EXPECT_EQ(Shape(p), "WPT T-P / VORDME XOR / DISCONTINUITY / WPT XE01 / WPT XE02 / DISCONTINUITY / DEST XADS"
                      " / END OF F-PLN / NO ALTN F-PLN");
  EXPECT_EQ(p.L[2]->dLat, p.L[1]->dLat);
  EXPECT_EQ(DirToActions(), std::vector<int32_t>{0});
}

// The side's entry without an ident (as a refused choice could leave it)
// names no point: DIR TO changes nothing, in any of its kinds.
TEST_F(RevisionTest, DirToAnEntryWithoutAnIdentChangesNothing) {
  Route({"XE01", "XE02"});
  FPLN& p = primary();
  ASSERT_TRUE(rig_->Choose(0, "XOR"));
  const std::string before = Shape(p);
  BddWptEntry& w = rig_->Database().WptEntry[0];
  std::memset(w.szIdent, 0, sizeof w.szIdent);
  w.lEltId = -1;
  for (int32_t kind : {0, 1, 2, 3}) {
    rig_->Drv().Service(svc().DirToWpt, kind);
    EXPECT_EQ(Shape(p), before) << kind;
  }
  EXPECT_TRUE(DirToActions().empty());
}

// A constant-Mach segment that starts at a waypoint made an abeam point
// follows it under "AB" and five characters of the old ident, inside its field.
TEST_F(RevisionTest, AbeamPointKeepsTheMachSegmentUnderItsShortName) {
  Route({"XE01", "XE02"});
  FPLN& p = primary();
  EleFpln& w = *p.L[2];
  std::snprintf(w.szIdent, sizeof w.szIdent, "XE02LNG");
  w.dTimeCstr = 600.0;
  w.lLegKind = 3;
  std::snprintf(w.szAirway, sizeof w.szAirway, "UA1");
  const int32_t lId = w.lId;
  p.MachSeg.lMachSegStartId = lId;
  std::snprintf(p.MachSeg.szStartWpt, sizeof p.MachSeg.szStartWpt, "XE02LNG");
  ChangeWpt2Abeam(2);
  const EleFpln& a = *p.L[2];
  EXPECT_EQ(a.lType, pt::kAbeam);
  EXPECT_EQ(a.lId, lId);
  EXPECT_STREQ(a.szIdent, "XE02LNG");
  EXPECT_EQ(a.dAltPosLat, 2740.0);
  EXPECT_EQ(a.dAltPosLong, 294.0);
  EXPECT_EQ(a.dTimeCstr, -1.0);
  EXPECT_EQ(a.lLegKind, 30);
  EXPECT_STREQ(a.szAirway, "");
  EXPECT_EQ(std::string(p.MachSeg.szStartWpt, sizeof p.MachSeg.szStartWpt),
            std::string("ABXE02L\0", sizeof p.MachSeg.szStartWpt));
  EXPECT_EQ(p.MachSeg.lMachSegStartId, a.lId);
  // an altitude leg keeps its kind; a hold is never made an abeam point
  p.L[1]->lLegKind = 7;
  ChangeWpt2Abeam(1);
  EXPECT_EQ(p.L[1]->lLegKind, 7);
  ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kHold, 2), 0);
  ChangeWpt2Abeam(2);
  EXPECT_EQ(p.L[2]->lType, pt::kHold);
  ChangeWpt2Abeam(-1);
  ChangeWpt2Abeam(p.lNbL);
}

TEST_F(RevisionTest, RadialInMagneticWithVariationTenNamesTheInboundLeg) {
  Steerer().dMagVar = 10.0;
  Route({"XE01", "XWA03"});
  ASSERT_TRUE(rig_->Choose(0, "XWA03"));
  EXPECT_EQ(Op(PF_DirToRadialIn, 0, Value::Brg(90.0, 1)), 0);
  const PlannerPageValues& pg = rec().Fields.Pages;
  EXPECT_EQ(pg.DirToEntered[0].lPending, 1);
  EXPECT_EQ(df(PF_DirToRadialIn).lState, FIELD_VALUE);
  EXPECT_EQ(df(PF_DirToRadialIn).lEntered, 1);
  EXPECT_EQ(df(PF_DirToRadialOut).lState, FIELD_BRACKETS);
  // the end of the radial: the great circle from 46 40'N on 100 true, 380 NM
  // out: asin(sin 46.667 cos 6.333 + cos 46.667 sin 6.333 cos 100) = 45.2178
  EXPECT_NEAR(pg.DirToEntered[0].dEndLat, 2713.07, 0.01);

  rig_->Drv().Service(svc().DirToWpt, 2);
  FPLN& p = primary();
  SCOPED_TRACE(DumpPlan(p));
  EXPECT_EQ(Shape(p), "WPT IN-BND / WPT XWA03 / DISCONTINUITY / DEST XADS / END OF F-PLN / NO ALTN F-PLN");
  EXPECT_EQ(std::string(p.L[0]->szAirway), std::string("C280") + kDeg + " ");
  EXPECT_EQ(pg.DirToEntered[0].lPending, 0);
  EXPECT_EQ(pg.DirToCurrent[0].RadialIn.dDeg, 90.0);
  EXPECT_EQ(pg.DirToCurrent[1].RadialIn.dDeg, 90.0);  // the other side aligned
  EXPECT_EQ(df(PF_DirToRadialIn2).pValue, &pg.DirToEntered[0].RadialIn);
  EXPECT_EQ(pg.DirToRadial[0].Course.dDeg, 90.0);
  EXPECT_EQ(DirToActions(), std::vector<int32_t>{2});
}

TEST_F(RevisionTest, RadialOutTrueFromAFixMakesItManualOnTheRadial) {
  Route({"XE01"});
  ASSERT_TRUE(rig_->Choose(0, "XYZ"));
  EXPECT_EQ(Op(PF_DirToRadialOut, 0, Value::Brg(45.0, 0)), 0);
  EXPECT_EQ(df(PF_DirToRadialIn).lState, FIELD_BRACKETS);
  rig_->Drv().Service(svc().DirToWpt, 3);
  FPLN& p = primary();
  SCOPED_TRACE(DumpPlan(p));
  EXPECT_EQ(Shape(p), "WPT OUT-BND / WPT MANUAL / DISCONTINUITY / WPT XE01 / DISCONTINUITY / DEST XADS"
                      " / END OF F-PLN / NO ALTN F-PLN");
  EXPECT_STREQ(p.L[0]->szAirway, "XYZ045");
  EXPECT_EQ(p.L[1]->dLegCrs, 45.0);
  EXPECT_EQ(p.L[0]->dLegCrs, 45.0);
  EXPECT_EQ(p.L[1]->dLat, 2750.0);
  EXPECT_STREQ(rec().Fields.Pages.DirToCurrent[0].szIdent, "XYZ");
  EXPECT_STREQ(rec().Fields.Pages.DirToRadial[0].szIdent, "XYZ");
  EXPECT_EQ(DirToActions(), std::vector<int32_t>{3});
}

// A two-letter ident names its leg without an embedded terminator.
TEST_F(RevisionTest, RadialOutFromATwoLetterIdentKeepsTheRadialInTheLegName) {
  Route({"XE01"});
  ASSERT_TRUE(rig_->Choose(0, "XQ"));
  ASSERT_EQ(Op(PF_DirToRadialOut, 0, Value::Brg(7.0, 0)), 0);
  rig_->Drv().Service(svc().DirToWpt, 3);
  EXPECT_STREQ(primary().L[0]->szAirway, "XQ007");
}

TEST_F(RevisionTest, RadialEntriesAcceptZeroTo360) {
  ASSERT_TRUE(rig_->Choose(1, "XYZ"));
  struct Case {
    PlannerField f;
    double dDeg;
    int32_t lResult;
  } cases[] = {
      {PF_DirToRadialIn2, 360.0, 0}, {PF_DirToRadialIn2, 370.0, 3},  {PF_DirToRadialOut2, 0.0, 0},
      {PF_DirToRadialOut2, -1.0, 3}, {PF_DirToRadialOut2, 359.9, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Op(c.f, 0, Value::Brg(c.dDeg, 1), 1), c.lResult) << c.dDeg;
  EXPECT_EQ(rec().Fields.Pages.DirToEntered[1].RadialIn.dDeg, 360.0);
  EXPECT_EQ(Op(PF_DirToRadialIn2, 1, 1), 4);  // CLR
  // a side no MCDU has works for side 0
  rec().lMcduSide = 7;
  BddBearing b{30.0, 1};
  EXPECT_EQ(OnDirToRadialIn(0, &b), 0);
  EXPECT_EQ(rec().Fields.Pages.DirToEntered[0].RadialIn.dDeg, 30.0);
  EXPECT_EQ(rec().Fields.Pages.DirToEntered[1].RadialIn.dDeg, 360.0);
}

TEST_F(RevisionTest, AnInvalidDirToTypeStillTellsPredictionsAndSteerer) {
  Route({"XE01"});
  ASSERT_TRUE(rig_->Choose(0, "XE01"));
  rig_->Drv().Service(svc().DirToWpt, 7);
  EXPECT_EQ(primary().L[0]->szIdent, std::string("T-P"));
  EXPECT_EQ(DirToActions(), std::vector<int32_t>{7});
  EXPECT_EQ(RadNavCalls(), 1);
}

TEST_F(RevisionTest, DirToOnAFullPlanStopsWithItsSiteLine) {
  FromTo("XAOR", "XADS");
  FillPrimary();
  ASSERT_TRUE(rig_->Choose(0, "XOR"));
  rig_->Drv().Service(svc().DirToWpt, 0);
  EXPECT_EQ(primary().lNbL, pt::kMaxElements);
  EXPECT_STREQ(primary().L[0]->szIdent, "T-P");
  EXPECT_TRUE(EventsHave("(DirToWpt#2)Error while inserting Wpt in Fpln.")) << rig_->Host().Events();
  EXPECT_TRUE(DirToActions().empty());
  EXPECT_EQ(RadNavCalls(), 0);
}

// The abeam walk towards a new point fills the list: the target cannot be
// made and the plan keeps what it got.
TEST_F(RevisionTest, DirToWithAbeamOnAFullPlanKeepsItsAbeamPoints) {
  Route({"XE01", "XE02"});
  FPLN& p = primary();
  while (p.lNbL < pt::kMaxElements) ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kWaypoint, p.lNbL - 2), 0);
  ASSERT_TRUE(rig_->Choose(0, "XWA03"));
  rig_->Drv().Service(svc().DirToWpt, 1);
  EXPECT_EQ(p.lNbL, pt::kMaxElements);
  EXPECT_STREQ(p.L[1]->szIdent, "ABXE01");
  EXPECT_TRUE(EventsHave("(Dir2NewWptWithAbeam)Error while inserting Wpt in Fpln.")) << rig_->Host().Events();
}

}  // namespace
