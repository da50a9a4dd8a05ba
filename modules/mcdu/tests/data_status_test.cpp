// A/C STATUS and DATA INDEX 1/2 on the page rig: the page by the stored
// elements, CHG CODE and IDLE/PERF by flight phase, DELETE ALL, the swap of
// the active database, the GPS MONITOR prompt.
#include <algorithm>

#include "data_fixture.h"

namespace {

constexpr int32_t kAcStatus = 3, kAcStatusStored = 19, kPnXload = 134, kGpsMonitor = 115, kDataIndex1 = 106;

// What the other MCDU is told (its MajCurPage wrapped), and the swap's calls.
std::vector<int32_t> g_otherEvents;
int32_t (*g_otherMajCurPage)(int32_t) = nullptr;
int32_t RecordOther(int32_t n) {
  g_otherEvents.push_back(n);
  return g_otherMajCurPage(n);
}
int32_t g_resetFpln = 0, g_resetWhich = 0, g_swaps = 0, g_radNav = 0;
int32_t (*g_realResetFpln)(int32_t) = nullptr;
int32_t (*g_realSwap)() = nullptr;
int32_t CountResetFpln(int32_t which) {
  ++g_resetFpln;
  g_resetWhich = which;
  return g_realResetFpln(which);
}
int32_t CountSwap() {
  ++g_swaps;
  return g_realSwap();
}
// The scratchpad of MCDU 1 while DATABASE swaps.
pxtest::McduPageRig* g_rig = nullptr;
std::string g_padDuringSwap, g_padColourDuringSwap;
int32_t SwapSeeingThePad() {
  g_padDuringSwap = g_rig->Scratchpad(0);
  g_padColourDuringSwap = g_rig->Screen(0).Attr(14).substr(0, g_padDuringSwap.size());
  return g_realSwap();
}
void CountRadNav() { ++g_radNav; }
int32_t UsedByPlan(const char*, const char*) { return 1; }

class AcStatus : public DataPages {
 protected:
  void WatchOther() {
    g_otherEvents.clear();
    g_otherMajCurPage = rig_->Mcdu(1).MajCurPage;
    rig_->Mcdu(1).MajCurPage = RecordOther;
  }
  void TearDown() override {
    if (rig_ && g_otherMajCurPage) rig_->Mcdu(1).MajCurPage = g_otherMajCurPage;
    g_otherMajCurPage = nullptr;
  }
};

TEST_F(AcStatus, BelowLoadFourTheSoftwareKeyIsRefused) {
  Start();
  ASSERT_TRUE(Keys("<DATA><4L>"));
  ASSERT_EQ(Page(), kAcStatus);
  EXPECT_EQ(Cols(12, 15, 22), "\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7");  // "software" hidden
  ASSERT_TRUE(Keys("<6R>"));
  EXPECT_EQ(Pad(), "NOT ALLOWED");
  EXPECT_EQ(Page(), kAcStatus);
}

TEST_F(AcStatus, FromLoadFourTheSoftwareKeyOpensPnXload) {
  pxtest::McduPageRig::Options o;
  o.lFmgsLoad = 4;
  Start(o);
  ASSERT_TRUE(Keys("<DATA><4L>"));
  EXPECT_EQ(Cols(12, 15, 22), "SOFTWARE");
  EXPECT_EQ(Cols(13, 12, 24), "STATUS/XLOAD>");
  ASSERT_TRUE(Keys("<6R>"));
  EXPECT_EQ(Page(), kPnXload);
}

// The title names the model and variant once: a version text that names the
// model is shown as it is, a bare variant after the model of the aircraft.
TEST_F(AcStatus, TheTitleShowsTheModelAndVariantOnce) {
  struct Case {
    int32_t lAircraftType;
    const char* szVersion;
    const char* szTitle;
  };
  const Case cases[] = {
      {1002, "A330-300", "A330-300"}, {1002, "300", "A330-300"},
      {1003, "A340-300", "A340-300"}, {1003, "200", "A340-200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szVersion);
    pxtest::McduPageRig::Options o;
    o.lAircraftType = c.lAircraftType;
    o.szVersion = c.szVersion;
    Start(o);
    ASSERT_TRUE(rig_->Keys(0, "<DATA><4L>"));
    EXPECT_EQ(Cols(1, 7, 14), c.szTitle);
  }
}

// With both sides flown by pilots (lPilotSide 2 from the start), a waypoint
// stored on MCDU 1 brings MCDU 2's A/C STATUS to its page of stored elements
// (event -4); with one side it stays.
TEST_F(AcStatus, BothSidesFlownTheOtherAcStatusFollowsAStore) {
  for (int32_t lPilotSide : {2, 0}) {
    SCOPED_TRACE(lPilotSide);
    pxtest::McduPageRig::Options o;
    o.lPilotSide = lPilotSide;
    Start(o);
    ASSERT_TRUE(rig_->Keys(1, "<DATA><4L>"));
    ASSERT_EQ(Page(1), kAcStatus);
    StoreWaypoint("XQQ01", "4530.0N/00500.0E");
    EXPECT_EQ(Page(1), lPilotSide == 2 ? kAcStatusStored : kAcStatus);
  }
}

TEST_F(AcStatus, NothingStoredShowsPageThreeOneStoredWaypointPageNineteen) {
  Start();
  ASSERT_TRUE(Keys("<DATA><4L>"));
  EXPECT_EQ(Page(), kAcStatus);
  // The model and the version of the host's text, its engine on the ENG line.
  EXPECT_EQ(Cols(1, 7, 14), "A330-300");
  EXPECT_EQ(Cols(3, 1, 12), "CF6-80E1A2  ");
  StoreWaypoint("XQQ01", "4530.0N/00500.0E");
  ASSERT_EQ(Db().lNbStoredWpts, 1);
  ASSERT_TRUE(Keys("<DATA><4L>"));
  EXPECT_EQ(Page(), kAcStatusStored);
  EXPECT_EQ(Cols(9, 12, 13), "00");
  EXPECT_EQ(Cols(10, 12, 13), "01");
  EXPECT_EQ(Cols(11, 13, 24), " DELETE ALL{13}");
  EXPECT_EQ(AttrCols(11, 14, 24), "CCCCCCCCCCC");
}

TEST_F(AcStatus, ChgCodeBeforeTakeOffGreenFactorsAfter) {
  Start();
  ASSERT_TRUE(Keys("<DATA><4L>"));
  EXPECT_EQ(Cols(10, 1, 8), "CHG CODE");
  EXPECT_EQ(Cols(11, 1, 3), "[ ]");
  pxtest::FakeSteerer::Rec().lPhase = 3;
  ASSERT_TRUE(Keys("<DATA><4L>"));
  EXPECT_EQ(Cols(10, 1, 8), "        ");
  EXPECT_EQ(Cols(11, 1, 3), "   ");
  EXPECT_EQ(AttrCols(13, 1, 9), "vvvvvvvvv");  // IDLE and PERF green: not enterable
  ASSERT_TRUE(Enter("+2.0", "<6L>"));
  EXPECT_EQ(Pad(), "NOT ALLOWED");
}

TEST_F(AcStatus, ARefreshRedrawsTheChgCodeByPhase) {
  Start();
  ASSERT_TRUE(Keys("<DATA><4L>"));
  ASSERT_EQ(Cols(10, 1, 8), "CHG CODE");
  pxtest::FakeSteerer::Rec().lPhase = 3;
  rig_->Mcdu(0).MajCurPage(-1);
  rig_->Idle(1);
  EXPECT_EQ(Page(), kAcStatus);
  EXPECT_EQ(Cols(10, 1, 8), "        ");
  EXPECT_EQ(Cols(11, 1, 3), "   ");
}

TEST_F(AcStatus, DeleteAllFirstPressAsksForConfirmation) {
  Start();
  StoreWaypoint("XQQ01", "4530.0N/00500.0E");
  ASSERT_TRUE(Keys("<DATA><4L><5R>"));
  EXPECT_EQ(Cols(11, 13, 24), "CONFIRM DEL*");
  EXPECT_EQ(AttrCols(11, 13, 24), "AAAAAAAAAAAA");
  EXPECT_EQ(Db().lNbStoredWpts, 1);
  // Entering the page again asks for two presses again.
  ASSERT_TRUE(Keys("<DATA><4L><5R>"));
  EXPECT_EQ(Db().lNbStoredWpts, 1);
  ASSERT_TRUE(Keys("<5R>"));
  EXPECT_EQ(Db().lNbStoredWpts, 0);
  EXPECT_EQ(Page(), kAcStatus);
  EXPECT_EQ(Pad(), "");
}

TEST_F(AcStatus, DeleteAllKeepsAWaypointThePlanUses) {
  Start();
  StoreWaypoint("XQQ01", "4530.0N/00500.0E");
  rig_->Planner().Services.IsWptInFpln = UsedByPlan;
  ASSERT_TRUE(Keys("<DATA><4L>", 1));
  ASSERT_EQ(Page(1), kAcStatusStored);
  WatchOther();
  ASSERT_TRUE(Keys("<DATA><4L><5R><5R>"));
  EXPECT_EQ(Db().lNbStoredWpts, 1);
  EXPECT_EQ(Page(), kAcStatusStored);  // the enter handler chose again: one is left
  EXPECT_EQ(Pad(), "F-PLN ELEMENT RETAINED");
  EXPECT_EQ(std::count(g_otherEvents.begin(), g_otherEvents.end(), -8), 1);
  EXPECT_EQ(Page(1), kAcStatusStored);
}

TEST_F(AcStatus, TheSwapResetsBothPlansOnceAndLeavesOnlyPositionInvalid) {
  Start();
  g_resetFpln = g_swaps = g_radNav = 0;
  SPlanner& pl = rig_->Planner();
  g_realResetFpln = pl.Services.ResetFpln;
  pl.Services.ResetFpln = CountResetFpln;
  g_realSwap = Db().SwapBdd;
  Db().SwapBdd = CountSwap;
  pxtest::FakeRadioNav::Rec().RadNavDbChanged = CountRadNav;
  ASSERT_TRUE(Keys("<DATA><4L>", 1));
  ASSERT_TRUE(Keys("<DATA><4L>"));
  WatchOther();
  ASSERT_TRUE(Keys("<3L>"));
  pl.Services.ResetFpln = g_realResetFpln;
  Db().SwapBdd = g_realSwap;
  EXPECT_EQ(g_resetFpln, 1);
  EXPECT_EQ(g_resetWhich, 3);
  EXPECT_EQ(g_swaps, 1);
  EXPECT_EQ(g_radNav, 1);
  EXPECT_EQ(pl.Fields.Pages.bDbSwapped, 1);
  EXPECT_EQ(std::count(g_otherEvents.begin(), g_otherEvents.end(), -7), 1);
  for (int32_t side : {0, 1}) {
    SCOPED_TRACE(side);
    EXPECT_EQ(Page(side), kAcStatus);
    EXPECT_EQ(Pad(side), "A/C POSITION INVALID");
    EXPECT_EQ(AttrCols(14, 1, 20, side), std::string(20, 'A'));
  }
  // Nothing else is queued behind it (a CLR takes it from both MCDUs).
  ASSERT_TRUE(Keys("<CLR>"));
  EXPECT_EQ(Pad(0), "");
  EXPECT_EQ(Pad(1), "");
}

// While the database swaps, the scratchpad reads PLEASE WAIT in white; once
// done the message is gone and A/C POSITION INVALID stands alone.
TEST_F(AcStatus, TheSwapShowsPleaseWaitWhileItRuns) {
  Start();
  g_rig = rig_.get();
  g_padDuringSwap.clear();
  g_realSwap = Db().SwapBdd;
  Db().SwapBdd = SwapSeeingThePad;
  ASSERT_TRUE(Keys("<DATA><4L>"));
  ASSERT_EQ(Page(), kAcStatus);
  ASSERT_TRUE(Keys("<3L>"));
  Db().SwapBdd = g_realSwap;
  EXPECT_EQ(g_padDuringSwap, "PLEASE WAIT");
  EXPECT_EQ(g_padColourDuringSwap, std::string(11, 'B'));
  EXPECT_EQ(Pad(), "A/C POSITION INVALID");
  ASSERT_TRUE(Keys("<CLR>"));
  EXPECT_EQ(Pad(), "");
}

TEST_F(AcStatus, DataIndexGpsMonitorOnlyWithGps) {
  Start();
  ASSERT_TRUE(Keys("<DATA>"));
  EXPECT_EQ(Cols(7, 1, 8), "\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7");
  ASSERT_TRUE(Keys("<3L>"));
  EXPECT_EQ(Pad(), "NOT ALLOWED");
  EXPECT_EQ(Page(), kDataIndex1);
  ASSERT_TRUE(Keys("<CLR>"));
  rig_->Host().Record().lGps = 1;
  ASSERT_TRUE(Keys("<DATA>"));
  EXPECT_EQ(Cols(7, 1, 8), "<MONITOR");
  EXPECT_EQ(Cols(6, 2, 4), "GPS");
  ASSERT_TRUE(Keys("<3L>"));
  EXPECT_EQ(Page(), kGpsMonitor);
}

TEST_F(AcStatus, DataIndexTitleArrowsByLoad) {
  Start();
  ASSERT_TRUE(Keys("<DATA>"));
  EXPECT_EQ(Cols(1, 23, 24), "\xC2\xB7{13}");
  ASSERT_TRUE(Keys("<K13>"));
  EXPECT_EQ(Cols(1, 23, 24), "{12}\xC2\xB7");
  pxtest::McduPageRig::Options o;
  o.lFmgsLoad = 4;
  Start(o);
  ASSERT_TRUE(Keys("<DATA>"));
  EXPECT_EQ(Cols(1, 23, 24), "{12}{13}");
}

}  // namespace
