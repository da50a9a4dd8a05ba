// The services of SNd as the MCDU, PLANNER and STEERER call them: ND message
// codes per side, the active-leg hand-over and the end of an indication.
#include <gtest/gtest.h>

#include "ndrig/rig.h"

namespace {

// The number of MCDUs has to be known at load time, so each test picks it through Up() or loads
// the rig itself instead of relying on SetUp(). Up() stores the service record in svc_ because a
// function using ASSERT must return void.
class NdServices : public ::testing::Test {
 protected:
  void Up(bool secondMcdu) {
    rig_.Load(-1, secondMcdu);
    ASSERT_EQ(rig_.Start(), 0) << rig_.Events();
    ASSERT_EQ(rig_.Bind(), 0) << rig_.Events();
    svc_ = rig_.NdRecord();
  }
  int32_t Code(int32_t side) { return rig_.Nd().st.side[side].lNdMsg; }
  ndrig::NdRig rig_;
  SNd* svc_ = nullptr;
};

// Code 8 concerns both sides and 63 just the side in lMcduSide, so posting 63 from side 1
// overwrites that side alone. Removing 8 then empties side 1 too, though it holds the back-up code
// by now, whereas removing 63 from side 0 does not reach side 1.
TEST_F(NdServices, MessageCodesGoToBothSidesWithTwoMcdusAndBackUpToOne) {
  Up(true);
  rig_.Planner().lMcduSide = 1;
  svc_->NdMsgPosted(8);
  EXPECT_EQ(Code(0), NDM_CHECK_NORTH_REF);
  EXPECT_EQ(Code(1), NDM_CHECK_NORTH_REF);
  svc_->NdMsgPosted(63);
  EXPECT_EQ(Code(0), NDM_CHECK_NORTH_REF);
  EXPECT_EQ(Code(1), NDM_BACKUP_PLAN);
  svc_->NdMsgPosted(9);  // no ND message
  EXPECT_EQ(Code(1), NDM_BACKUP_PLAN);
  // a removal clears the other side's code whatever it holds; 63 only its side
  rig_.Planner().lMcduSide = 0;
  svc_->NdMsgRemoved(8);
  EXPECT_EQ(Code(0), NDM_NONE);
  EXPECT_EQ(Code(1), NDM_NONE);
  rig_.Planner().lMcduSide = 1;
  svc_->NdMsgPosted(63);
  rig_.Planner().lMcduSide = 0;
  svc_->NdMsgRemoved(63);
  EXPECT_EQ(Code(1), NDM_BACKUP_PLAN);
}

TEST_F(NdServices, OneMcduWritesItsSideOnlyAndAStrangeSideCountsAsZero) {
  Up(false);
  rig_.Planner().lMcduSide = 7;
  svc_->NdMsgPosted(52);
  EXPECT_EQ(Code(0), NDM_VORD_UNAVAIL);
  EXPECT_EQ(Code(1), NDM_NONE);
}

// GPS LOST is remembered in lGpsLostShown apart from the code on display. Posting 32 covers it,
// and removing 32 brings it back from that flag.
TEST_F(NdServices, StandingGpsLostComesBackWhenAnotherMessageGoes) {
  Up(false);
  svc_->NdMsgPosted(25);
  svc_->NdMsgPosted(32);
  EXPECT_EQ(Code(0), NDM_ACCUR_DOWN);
  svc_->NdMsgRemoved(32);
  EXPECT_EQ(Code(0), NDM_GPS_LOST);
  // GPS PRIMARY replaces the lost flag; its removal leaves nothing standing
  svc_->NdMsgPosted(24);
  EXPECT_EQ(Code(0), NDM_GPS_PRIMARY);
  svc_->NdMsgRemoved(24);
  EXPECT_EQ(Code(0), NDM_NONE);
  EXPECT_EQ(rig_.Nd().st.lGpsLostShown, 0);
  EXPECT_EQ(rig_.Nd().st.lGpsPrimaryShown, 0);
}

// Taking the next leg copies it together with its companion from slot 1 to slot 0 and leaves the
// source in place, which is why a second call works. In mode 31 the course in stays 11; in mode 30
// the heading of 123 replaces it. Clearing the active leg does not touch the next one.
TEST_F(NdServices, NextLegTakesTheHeadingAsCourseInOnlyInDirTo) {
  Up(false);
  nd::Nd& n = rig_.Nd();
  n.disp.NextLeg.lKind = 6;
  n.disp.NextLeg.dArcTo = 12.5;
  n.st.leg[1] = nd::LegCompanion{11.0, 22.0, 3.0, 1, 1};
  rig_.ModelAv().dHeading = 123.0;
  rig_.Steerer().lGuidMode = 31;
  svc_->TakeNdNextLeg();
  EXPECT_EQ(n.disp.CurLeg.lKind, 6);
  EXPECT_EQ(n.disp.CurLeg.dArcTo, 12.5);
  EXPECT_EQ(n.st.leg[0].dCourseIn, 11.0);
  EXPECT_EQ(n.st.leg[0].dCourseOut, 22.0);
  EXPECT_EQ(n.st.leg[0].lXtkLatch, 1);
  EXPECT_EQ(n.st.leg[0].lIcptLatch, 1);
  rig_.Steerer().lGuidMode = 30;
  svc_->TakeNdNextLeg();
  EXPECT_EQ(n.st.leg[0].dCourseIn, 123.0);
  svc_->ClrNdActiveLeg();
  EXPECT_EQ(n.disp.CurLeg.lKind, 0);
  EXPECT_EQ(n.disp.NextLeg.lKind, 6);
}

// MCDU side 1 and mode 30 are set as bait: a service reading those records would post to side 1
// and replace the course of 44 by the heading.
TEST_F(NdServices, UnboundServicesUseSideZeroAndReadNoRecord) {
  rig_.Load(fmgs::kModCompute, true);
  ASSERT_EQ(rig_.Start(), 0);
  ASSERT_NE(rig_.Bind(), 0);  // the binding stopped at COMPUTE
  svc_ = rig_.NdRecord();
  rig_.Planner().lMcduSide = 1;
  rig_.Steerer().lGuidMode = 30;
  rig_.Nd().st.leg[1].dCourseIn = 44.0;
  svc_->NdMsgPosted(63);
  EXPECT_EQ(Code(0), NDM_BACKUP_PLAN);
  svc_->TakeNdNextLeg();
  EXPECT_EQ(rig_.Nd().st.leg[0].dCourseIn, 44.0);
}

TEST_F(NdServices, ClrNdMsgsEndsAStandingIndication) {
  Up(false);
  nd::Nd& n = rig_.Nd();
  n.st.side[1].lDispState = NDD_RANGE_CHANGE;
  n.st.side[1].dDispTimer = 1.5;
  svc_->ClrNdMsgs();
  EXPECT_EQ(n.st.side[1].lDispState, NDD_NO_POSITION);
  EXPECT_EQ(n.st.side[1].dDispTimer, 0.0);
}

}  // namespace
