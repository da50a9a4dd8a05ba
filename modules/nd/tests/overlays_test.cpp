// The overlays: FIX INFO reference fixes, the DIR TO radial line and
// preview with its turn, and the MORA of the map option "MORA".
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "fixture.h"
#include "records/planner_traits.h"

namespace pt = planner_traits;

namespace {

int32_t g_moraCalls = 0;
int32_t FakeMora(double, double) {
  ++g_moraCalls;
  return 85;
}

class NdOverlays : public ndtest::NdRigTest {
 protected:
  void SetUp() override {
    NdRigTest::SetUp();
    rig_.ModelAv().dLatitude = 0.0;
    rig_.ModelAv().dLongitude = 0.0;
    rig_.ModelAv().dHeading = 0.0;
    Mode(2, 40);  // ROSE NAV, 7.55 px per NM
  }
  PlannerPageValues& Pages() { return rig_.Planner().Fields.Pages; }
  NdPoint Proj(double lat, double lng) { return nd::ProjNdPoint(rig_.Nd(), lat, lng, nullptr); }
};

TEST_F(NdOverlays, MoraFetchedOnceAMinuteWhileShown) {
  rig_.Nd().links.pDatabase->GetMora = FakeMora;
  g_moraCalls = 0;
  rig_.Hr().lNdOption = 1;
  rig_.Fcu().lAffND[0] = 5;
  Mode(2, 20);
  EXPECT_EQ(Build().lMora, -1);
  Mode(2, 40);
  EXPECT_EQ(Build().lMora, 85);  // at once after the 20 NM frames
  EXPECT_EQ(g_moraCalls, 1);
  for (int32_t i = 0; i < 119; ++i) Build();  // 0.5 s a frame: 59.5 s later
  EXPECT_EQ(g_moraCalls, 1);
  Build();
  EXPECT_EQ(g_moraCalls, 2);
  // without the option the value is left as it is
  rig_.Hr().lNdOption = 0;
  rig_.Disp().lMora = 123;
  EXPECT_EQ(Build().lMora, 123);
  // position not initialised: none
  rig_.Hr().lNdOption = 1;
  rig_.Planner().Fields.Pages.lIrsAligned = 0;
  EXPECT_EQ(Build().lMora, -1);
  EXPECT_DOUBLE_EQ(rig_.Nd().st.dMoraTimer, 61.0);
}

// One timer for the module: with both sides showing MORA it runs twice as fast.
TEST_F(NdOverlays, MoraTimerAdvancesOncePerSideBuilt) {
  rig_.Nd().links.pDatabase->GetMora = FakeMora;
  rig_.Hr().lNdOption = 1;
  rig_.Hr().lPilotSide = 2;
  rig_.Fcu().lAffND[0] = rig_.Fcu().lAffND[1] = 5;
  rig_.Fcu().ModeND[1] = 2;
  rig_.Fcu().RangeND[1] = 40;
  Event(20);
  rig_.Nd().st.dMoraTimer = 0.0;
  Build(0);
  Build(1);
  EXPECT_DOUBLE_EQ(rig_.Nd().st.dMoraTimer, 1.0);
  // a side without the option sets it up to fetch at once
  rig_.Fcu().lAffND[1] = 0;
  Build(0);
  Build(1);
  EXPECT_DOUBLE_EQ(rig_.Nd().st.dMoraTimer, 61.0);
}

TEST_F(NdOverlays, FixInfoPointsDefaultToTheFix) {
  FixInfoRef& f = Pages().FixInfo[1];
  std::strcpy(f.szFix, "XFX");
  f.dLat = 10.0;
  f.dLong = 5.0;
  const SNdDisplay& d = Build();
  EXPECT_EQ(d.lFixShown[0], 0);
  EXPECT_EQ(d.lFixShown[1], 1);
  EXPECT_STREQ(d.FixItems[1].Text.szText, "XFX");
  EXPECT_EQ(d.FixItems[1].Text.cByte, 217);
  EXPECT_EQ(d.FixItems[1].lSymbol, NDS_WAYPOINT);
  const NdPoint fix = Proj(10.0, 5.0);
  EXPECT_FLOAT_EQ(d.FixItems[1].x, fix.x);
  for (int32_t j = 0; j < 4; ++j) {
    EXPECT_FLOAT_EQ(d.FixPt[1][j].x, fix.x) << j;
    EXPECT_FLOAT_EQ(d.FixPt[1][j].y, fix.y) << j;
  }
  // radial 2 set: its crossing
  f.Xing[1] = FixInfoXing{};
  f.Xing[1].lValid = 1;
  f.Xing[1].dLat = -10.0;
  Build();
  EXPECT_NEAR(d.FixPt[1][1].x, 0.0, 1e-3);
  EXPECT_NEAR(d.FixPt[1][1].y, 150.0 - 10.0 * 302.0 / 40.0, 1e-3);
  EXPECT_FLOAT_EQ(d.FixPt[1][2].x, fix.x);
  // the fix cleared: no longer shown
  f.szFix[0] = 0;
  EXPECT_EQ(Build().lFixShown[1], 0);
}

TEST_F(NdOverlays, RadialLineWhileNavIsNotManaged) {
  FPLN& p = rig_.Planner().PrimaryFPLN;
  ASSERT_NE(Add(p, pt::kWaypoint, "OUT-BND", 0.0, 0.0), nullptr);
  ASSERT_NE(Add(p, pt::kPseudo, "(T/C)", 0.0, 1.0), nullptr);
  EleFpln* next = Add(p, pt::kWaypoint, "MANUAL", 0.0, 2.0);
  ASSERT_NE(next, nullptr);
  DirToRadialRec& r = Pages().DirToRadial[0];
  std::strcpy(r.szIdent, "XFIX");
  r.dLat1 = 5.0, r.dLong1 = 0.0;
  r.dLat2 = 5.0, r.dLong2 = 380.0;
  SSteerer& g = rig_.Steerer();
  g.lGuidMode = 32;
  g.lLatManaged = 0;
  const SNdDisplay& d = Build();
  const NdDirToItem& rad = d.DirToRadial;
  EXPECT_EQ(rad.lShown, 1);
  EXPECT_EQ(rad.lColour, 217);
  EXPECT_EQ(rad.lLabelShown, 1);
  EXPECT_STREQ(rad.txtLabel.szText, "XFIX");
  EXPECT_NEAR(rad.A.y, 150.0 + 5.0 * 302.0 / 40.0, 1e-3);
  EXPECT_FLOAT_EQ(rad.Label.x, rad.A.x);
  EXPECT_FLOAT_EQ(rad.Label.y, rad.A.y);
  // managed: not drawn; an intercept point to fly first: not drawn
  g.lLatManaged = 2;
  EXPECT_EQ(Build().DirToRadial.lShown, 0);
  g.lLatManaged = 1;
  next->lType = pt::kIntercept;
  EXPECT_EQ(Build().DirToRadial.lShown, 0);
  next->lType = pt::kWaypoint;
  // radial inbound: no label; another mode: nothing
  g.lGuidMode = 31;
  EXPECT_EQ(Build().DirToRadial.lShown, 1);
  EXPECT_EQ(d.DirToRadial.lLabelShown, 0);
  g.lGuidMode = 30;
  EXPECT_EQ(Build().DirToRadial.lShown, 0);
  EXPECT_EQ(d.DirToRadial.lLabelShown, 0);
}

TEST_F(NdOverlays, PreviewAlongAnEnteredRadialIsStraight) {
  DirToPreviewRec& v = Pages().DirToPreview[0];
  v.lShow = 1;
  std::strcpy(v.szIdent, "XTGT");
  v.dLat = 0.0, v.dLong = 10.0;
  v.dEndLat = 10.0, v.dEndLong = 10.0;
  rig_.Planner().Fields.df[PF_DirToRadialIn].lEntered = 1;
  rig_.ModelAv().dTurnRadius = 3.0;
  const NdDirToItem& t = Build().DirToTarget;
  EXPECT_EQ(t.lShown, 1);
  EXPECT_EQ(t.lLabelShown, 1);
  EXPECT_EQ(t.lColour, 167);
  EXPECT_STREQ(t.txtLabel.szText, "XTGT");
  EXPECT_DOUBLE_EQ(t.dRadiusPx, 0.0);
  EXPECT_NEAR(t.A.x, 10.0 * 302.0 / 40.0, 1e-3);
  EXPECT_NEAR(t.B.x, 10.0 * 302.0 / 40.0, 1e-3);
  EXPECT_NEAR(t.B.y, 150.0 + 10.0 * 302.0 / 40.0, 1e-3);
  v.lShow = 0;
  EXPECT_EQ(Build().DirToTarget.lShown, 0);
  EXPECT_EQ(rig_.Disp().DirToTarget.lLabelShown, 0);
}

// Heading 000 on the equator, the target 10 NM east, a 3 NM turn radius:
// a right turn round a centre 3 NM east, from 270 degrees to where the
// course to the target is tangent, 90 - acos(3/7) = 25.38 degrees.
TEST_F(NdOverlays, PreviewTurnOntoTheDirectCourse) {
  DirToPreviewRec& v = Pages().DirToPreview[0];
  v.lShow = 1;
  rig_.ModelAv().dTurnRadius = 3.0;
  const float winX = rig_.Disp().fWinX, winY = rig_.Disp().fWinY;
  struct Case {
    double tgtLong, hdg;
    int32_t right;
    double centreX, from, to;
  } cases[] = {
      {10.0, 0.0, 1, 3.0, 270.0, 90.0 - 64.6230664748},
      {-10.0, 0.0, 0, -3.0, 90.0, 270.0 + 64.6230664748},
      // heading 350, target east: right, the start angle by the heading one lap down
      {10.0, 350.0, 1, 0.0, 270.0 - 360.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tgtLong << " hdg " << c.hdg);
    v.dLat = 0.0, v.dLong = c.tgtLong;
    rig_.ModelAv().dHeading = c.hdg;
    const NdDirToItem& t = Build().DirToTarget;
    EXPECT_EQ(t.lRightTurn, c.right);
    EXPECT_NEAR(t.dRadiusPx, 3.0 * 302.0 / 40.0, 1e-9);
    EXPECT_NEAR(t.dArcFrom, c.from, 1e-6);
    if (c.hdg == 0.0) {
      EXPECT_NEAR(t.dArcTo, c.to, 1e-6);
      EXPECT_NEAR(t.B.x, c.centreX * 302.0 / 40.0 + winX + 798.0, 1e-3);
      EXPECT_NEAR(t.B.y, 150.0 + winY + 391.0, 1e-3);
    }
  }
  // in PLAN the angles stay north-referenced
  rig_.ModelAv().dHeading = 0.0;
  v.dLong = 10.0;
  rig_.ModelAv().dHeading = 20.0;
  Mode(4, 40);
  const NdDirToItem& t = Build().DirToTarget;
  EXPECT_NEAR(t.dArcFrom, 20.0 + 270.0, 1e-6);
  // a target inside the turn circle: alpha 0, the arc ends on the bearing
  // from the centre to the target; never NaN
  Mode(2, 40);
  rig_.ModelAv().dHeading = 0.0;
  v.dLong = 1.0;
  EXPECT_NEAR(Build().DirToTarget.dArcTo, 270.0, 1e-6);
  rig_.ModelAv().dTurnRadius = 0.0;
  EXPECT_TRUE(std::isfinite(Build().DirToTarget.dArcTo));
}

}  // namespace

namespace {

// With the second MCDU each ND side draws the DIR TO of its own MCDU.
TEST(NdOverlaysTwoMcdus, DirToPreviewOfEachSidesMcdu) {
  ndrig::NdRig rig;
  rig.Load(-1, true);
  ASSERT_EQ(rig.Start(), 0) << rig.Events();
  ASSERT_EQ(rig.Bind(), 0) << rig.Events();
  rig.SetFlyingDefaults();
  PlannerPageValues& pg = rig.Planner().Fields.Pages;
  pg.DirToPreview[1].lShow = 1;
  std::strcpy(pg.DirToPreview[1].szIdent, "XTWO");
  rig.Planner().Fields.df[PF_DirToRadialOut2].lEntered = 1;
  nd::BuildNdFrame(rig.Nd(), 1);
  EXPECT_EQ(rig.Disp().DirToTarget.lShown, 1);
  EXPECT_STREQ(rig.Disp().DirToTarget.txtLabel.szText, "XTWO");
  EXPECT_DOUBLE_EQ(rig.Disp().DirToTarget.dRadiusPx, 0.0);
  nd::BuildNdFrame(rig.Nd(), 0);
  EXPECT_EQ(rig.Disp().DirToTarget.lShown, 0);
}

}  // namespace
