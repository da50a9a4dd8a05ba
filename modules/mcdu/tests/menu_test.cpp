// MCDU MENU, the NAV B/UP selection and the P/N pages on the page rig: both
// MCDUs on the headless drivers over PLANNER in process, DATABASE.so on the
// sample navigation database and the scripted clock (0.5 s a cycle) driving
// the host timers.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "mcdurig/page_rig.h"
#include "planner/fake_modules.h"

namespace {

using pxtest::FakeNd;
using pxtest::FakeRadioNav;
using pxtest::FakeSteerer;

constexpr int32_t kInitA = 0, kAcStatus = 3, kMenu = 5, kBupFpln = 129, kBupProg = 130, kBupDirTo = 131;
constexpr int32_t kFplnA = 64;
constexpr int32_t kLamp1002 = 1002, kLamp1003 = 1003;
constexpr int32_t kCyclesPerMinute = 120;  // 0.5 s a cycle

std::vector<int32_t> g_ndPosted;
// ND's GPS messages (PLANNER posts its own for the back-up plan).
void NdPosted(int32_t lMsg) {
  if (lMsg == MCDU_MSG_GPS_PRIMARY || lMsg == MCDU_MSG_GPS_PRIMARY_LOST) g_ndPosted.push_back(lMsg);
}

class McduMenu : public ::testing::Test {
 protected:
  void Start(const pxtest::McduPageRig::Options& o = {}) {
    g_ndPosted.clear();
    rig_.reset();
    rig_ = std::make_unique<pxtest::McduPageRig>(navdb::SampleNavDb(), o);
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    for (int32_t side : {0, 1}) {
      ASSERT_TRUE(rig_->Keys(side, "<INIT>"));
      if (!Pad(side).empty()) {
        ASSERT_TRUE(rig_->Keys(side, "<CLR>"));  // "A/C POSITION INVALID"
      }
      ASSERT_EQ(Pad(side), "");
    }
  }
  void TearDown() override {
    FakeNd::Rec().NdMsgPosted = nullptr;
    FakeSteerer::Rec().lPhase = PHASE_PREFLIGHT;
    FakeRadioNav::Rec().lGpsPrimary = 0;
  }
  // A primary plan XAOR to XADS, so that the back-up plan has elements.
  void CityPair() {
    ASSERT_TRUE(rig_->Type(0, "XAOR/XADS"));
    ASSERT_TRUE(rig_->Keys(0, "<1R>"));
    ASSERT_GT(rig_->Planner().PrimaryFPLN.lNbL, 0);
    ASSERT_TRUE(rig_->Keys(0, "<INIT>"));
    ASSERT_EQ(Page(), kInitA);
    for (int32_t k = 0; k < 3 && !Pad().empty(); ++k) ASSERT_TRUE(rig_->Keys(0, "<CLR>"));  // "ALIGN IRS"
    ASSERT_EQ(Pad(), "");
  }
  void SelectBackUp(int32_t side = 0) {
    ASSERT_TRUE(rig_->Keys(side, "<MCDU MENU><1R>"));
    ASSERT_EQ(Page(side), kBupFpln) << Pad(side);
    ASSERT_EQ(rig_->Mcdu(side).lKeyState, 2);
  }
  int32_t Page(int32_t side = 0) { return rig_->Mcdu(side).lCurPage; }
  std::string Pad(int32_t side = 0) { return rig_->Scratchpad(side); }
  // The colour letter of the scratchpad's first cell.
  char PadColour(int32_t side = 0) { return rig_->Attr(side, 14)[0]; }
  int32_t Lamp(int32_t lamp, int32_t side = 0) { return rig_->Screen(side).Lamp(lamp); }
  std::string Cols(int32_t line, int32_t from, int32_t to, int32_t side = 0) {
    return rig_->Cols(side, line, from, to);
  }
  std::string AttrCols(int32_t line, int32_t from, int32_t to, int32_t side = 0) {
    return rig_->Screen(side).Attr(line).substr(from - 1, to - from + 1);
  }

  std::unique_ptr<pxtest::McduPageRig> rig_;
};

TEST_F(McduMenu, EntryTurnsTheLampsOffAndQueuesSelectDesiredSystemInWhite) {
  Start();
  EXPECT_EQ(Lamp(kLamp1002), 1);
  ASSERT_TRUE(rig_->Keys(0, "<MCDU MENU>"));
  EXPECT_EQ(Page(), kMenu);
  EXPECT_EQ(Lamp(kLamp1002), 0);
  EXPECT_EQ(Lamp(kLamp1003), 0);
  EXPECT_EQ(Pad(), "SELECT DESIRED SYSTEM");
  EXPECT_EQ(PadColour(), 'B');
  EXPECT_EQ(Cols(1, 8, 16), "MCDU\xC2\xB7MENU");
  EXPECT_EQ(Cols(3, 16, 24), "NAV B/UP>");
  EXPECT_EQ(Cols(2, 16, 23), "  SELECT");
  EXPECT_EQ(Cols(13, 18, 24), "RETURN>");
  // MCDU 2 is not touched.
  EXPECT_EQ(Lamp(kLamp1002, 1), 1);
}

TEST_F(McduMenu, CmsAndMaintAreNotSupportedAndOtherKeysDoNothing) {
  Start();
  for (const char* key : {"<4L>", "<5R>"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(rig_->Keys(0, "<MCDU MENU>"));
    ASSERT_TRUE(rig_->Keys(0, key));
    EXPECT_EQ(Page(), kMenu);
    EXPECT_EQ(Pad(), "NOT SUPPORT.BY TRAINER");
    ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  }
  ASSERT_TRUE(rig_->Keys(0, "<3R>"));
  EXPECT_EQ(Page(), kMenu);
  EXPECT_EQ(rig_->Mcdu(0).lKeyState, 1);
}

TEST_F(McduMenu, LeavingByFplnTurnsTheLampsOnAndRemovesTheMessage) {
  Start();
  ASSERT_TRUE(rig_->Keys(0, "<MCDU MENU><F-PLN>"));
  EXPECT_EQ(Page(), kFplnA);
  EXPECT_EQ(Lamp(kLamp1002), 1);
  EXPECT_EQ(Lamp(kLamp1003), 1);
  EXPECT_EQ(Pad(), "");
}

TEST_F(McduMenu, LeavingByDirStillRestoresTheLamps) {
  Start();
  rig_->Planner().Fields.Pages.lIrsAligned = 1;
  SelectBackUp();
  ASSERT_TRUE(rig_->Keys(0, "<MCDU MENU><DIR>"));
  EXPECT_EQ(Page(), kBupDirTo);
  EXPECT_EQ(Lamp(kLamp1002), 1);
  EXPECT_EQ(Lamp(kLamp1003), 1);
  EXPECT_NE(Pad(), "SELECT DESIRED SYSTEM");
}

TEST_F(McduMenu, FmPromptNamesTheSideOfThePilot) {
  struct Case {
    int32_t lPilotSide;
    const char* szMcdu1;
    const char* szMcdu2;
  } cases[] = {
      {0, "<FM1(REQ)", "<FM1(REQ)"},
      {1, "<FM2(REQ)", "<FM2(REQ)"},
      {2, "<FM1(REQ)", "<FM2(REQ)"},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lPilotSide);
    rig_->Host().Record().lPilotSide = c.lPilotSide;
    ASSERT_TRUE(rig_->Keys(0, "<MCDU MENU>"));
    ASSERT_TRUE(rig_->Keys(1, "<MCDU MENU>"));
    EXPECT_EQ(Cols(3, 1, 9, 0), c.szMcdu1);
    EXPECT_EQ(Cols(3, 1, 9, 1), c.szMcdu2);
    EXPECT_EQ(AttrCols(3, 1, 9, 0), "VVVVVVVVV");  // green, large
    ASSERT_TRUE(rig_->Keys(0, "<F-PLN>"));
    ASSERT_TRUE(rig_->Keys(1, "<F-PLN>"));
  }
}

TEST_F(McduMenu, SixtySecondsOnTheMenuBringBackThePageShownBefore) {
  Start();
  ASSERT_EQ(Page(), kInitA);
  ASSERT_TRUE(rig_->Keys(0, "<MCDU MENU>", 0));
  rig_->Idle(kCyclesPerMinute - 4);
  EXPECT_EQ(Page(), kMenu);
  rig_->Idle(6);
  EXPECT_EQ(Page(), kInitA);
  EXPECT_EQ(Lamp(kLamp1002), 1);
  EXPECT_EQ(Pad(), "");
}

TEST_F(McduMenu, InNavBackUpTheCountDownReturnsToTheBackUpPage) {
  Start();
  SelectBackUp();
  ASSERT_TRUE(rig_->Keys(0, "<PROG><MCDU MENU>", 0));
  rig_->Idle(kCyclesPerMinute + 2);
  EXPECT_EQ(Page(), kBupProg);
  EXPECT_EQ(rig_->Mcdu(0).lKeyState, 2);
}

TEST_F(McduMenu, ReturnAfterTheMenuCalledAgainGoesToThePageBeforeTheFirstCall) {
  Start();
  ASSERT_TRUE(rig_->Keys(0, "<MCDU MENU><MCDU MENU>"));
  EXPECT_EQ(Lamp(kLamp1002), 0);
  EXPECT_EQ(Pad(), "SELECT DESIRED SYSTEM");
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(Page(), kInitA);
  EXPECT_EQ(Pad(), "");
}

int32_t g_userTimerFired = 0;
int32_t UserTimer(int32_t) {
  ++g_userTimerFired;
  return 0;
}

TEST_F(McduMenu, AnEndedCountDownLeavesTheSlotToItsNextUser) {
  Start();
  ASSERT_TRUE(rig_->Keys(0, "<MCDU MENU>"));
  rig_->Idle(kCyclesPerMinute + 2);
  ASSERT_EQ(Page(), kInitA);
  // The slot the menu's count-down held goes to another user.
  g_userTimerFired = 0;
  const int32_t mine = Fmgs00ExeTimer(TIMER_CREATE, TIMER_DOWN, 5, 0, UserTimer);
  ASSERT_GE(mine, 0);
  // The menu shown and left again frees its own count-down only.
  ASSERT_TRUE(rig_->Keys(0, "<MCDU MENU><F-PLN>"));
  rig_->Idle(12);
  EXPECT_EQ(g_userTimerFired, 1);
}

TEST_F(McduMenu, SelectingNavBackUpInPreflightBuildsTheBackUpPlan) {
  Start();
  CityPair();
  // Both GPS messages waiting: the selection takes them out of the queue.
  rig_->Mcdu(0).AffMessageTexte(2, MCDU_WHITE, MCDU_MSG_GPS_PRIMARY, "", 0);
  rig_->Mcdu(0).AffMessageTexte(2, MCDU_AMBER, MCDU_MSG_GPS_PRIMARY_LOST, "", 0);
  SelectBackUp();
  EXPECT_GT(rig_->Planner().BackUpFPLN[0].lNbL, 0);
  EXPECT_EQ(rig_->Planner().BackUpFPLN[1].lNbL, 0);
  // What the queue still holds, newest first: no GPS message.
  std::vector<std::string> queued;
  for (int32_t k = 0; k < 6 && !Pad().empty(); ++k) {
    queued.push_back(Pad());
    ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  }
  EXPECT_EQ(queued, std::vector<std::string>{"ALIGN IRS"});
  EXPECT_EQ(Lamp(kLamp1002), 1);
  EXPECT_EQ(Cols(1, 8, 16), "B/UP\xC2\xB7" "FPLN");
}

// NAV B/UP selected from INIT A once the company route was inserted on
// ROUTE SELECTION: the back-up plan, made anew, shows from its first point
// (FROM XAOR with its labels), not from the line another list was left at.
// Selected again from F-PLN A, scrolled, then deselected: <FM1 brings F-PLN
// A back from its FROM line, as the F-PLN key had shown it, not from the
// back-up list's line.
TEST_F(McduMenu, TheBackUpPlanShowsFromItsFirstPointAndFplnAFromItsFromLineAfterIt) {
  Start();
  ASSERT_TRUE(rig_->Type(0, "XAOR/XADS"));
  ASSERT_TRUE(rig_->Keys(0, "<1R>", 2));
  ASSERT_TRUE(rig_->Keys(0, "<6R>", 2));  // INSERT* XAODS01
  ASSERT_TRUE(rig_->Keys(0, "<3R>", 2));  // ALIGN IRS
  for (int32_t k = 0; k < 3 && !Pad().empty(); ++k) ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  ASSERT_EQ(Page(), kInitA);
  SelectBackUp();
  EXPECT_EQ(Cols(2, 2, 5), "FROM") << rig_->Dump(0);
  EXPECT_EQ(Cols(3, 1, 8), "XAOR    ") << rig_->Dump(0);
  ASSERT_TRUE(rig_->Keys(0, "<MCDU MENU><1R>", 2));
  ASSERT_EQ(rig_->Mcdu(0).lKeyState, 1);

  ASSERT_TRUE(rig_->Keys(0, "<F-PLN>", 2));
  ASSERT_EQ(Page(), kFplnA);
  std::vector<std::string> fpln;
  for (int32_t line = 1; line <= 13; ++line) fpln.push_back(rig_->Text(0, line));
  SelectBackUp();
  ASSERT_TRUE(rig_->Keys(0, "<K15><K15>", 2));
  ASSERT_NE(Cols(3, 1, 8), "XAOR    ") << rig_->Dump(0);
  ASSERT_TRUE(rig_->Keys(0, "<MCDU MENU><1R>", 2));
  ASSERT_EQ(rig_->Mcdu(0).lKeyState, 1);
  ASSERT_TRUE(rig_->Keys(0, "<1L>", 2));
  ASSERT_EQ(Page(), kFplnA);
  for (int32_t line = 1; line <= 13; ++line)
    EXPECT_EQ(rig_->Text(0, line), fpln[line - 1]) << line << "\n" << rig_->Dump(0);
}

TEST_F(McduMenu, SelectingNavBackUpInCruiseIsNotSupported) {
  Start();
  FakeSteerer::Rec().lPhase = PHASE_CRUISE;
  ASSERT_TRUE(rig_->Keys(0, "<MCDU MENU><1R>"));
  EXPECT_EQ(Page(), kMenu);
  EXPECT_EQ(rig_->Mcdu(0).lKeyState, 1);
  EXPECT_EQ(Pad(), "NOT SUPPORT.BY TRAINER");
  EXPECT_EQ(PadColour(), 'R');
}

TEST_F(McduMenu, InNavBackUpTheFunctionKeysLeadToTheBackUpPages) {
  Start();
  CityPair();
  SelectBackUp();
  for (const char* key : {"<PERF>", "<INIT>", "<DATA>"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(rig_->Keys(0, key));
    EXPECT_EQ(Page(), kBupFpln);
    EXPECT_EQ(Pad(), "NOT ALLOWED");
    ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  }
  ASSERT_TRUE(rig_->Keys(0, "<PROG>"));
  EXPECT_EQ(Page(), kBupProg);
  ASSERT_TRUE(rig_->Keys(0, "<F-PLN>"));
  EXPECT_EQ(Page(), kBupFpln);
  rig_->Planner().Fields.Pages.lIrsAligned = 1;
  ASSERT_TRUE(rig_->Keys(0, "<DIR>"));
  EXPECT_EQ(Page(), kBupDirTo);
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 3);
}

TEST_F(McduMenu, BackUpTimeGrowsByTheCycleStep) {
  Start();
  SelectBackUp();
  const double before = rig_->Mcdu(0).dBupTime;
  rig_->Idle(4);
  EXPECT_DOUBLE_EQ(rig_->Mcdu(0).dBupTime - before, 4 * rig_->Host().Record().dDt);
  EXPECT_DOUBLE_EQ(rig_->Host().Record().dDt, 0.5);
  EXPECT_EQ(rig_->Mcdu(1).dBupTime, 0.0);
}

TEST_F(McduMenu, TheMenuInNavBackUpOffersDeselectAndHidesReturn) {
  Start();
  SelectBackUp();
  ASSERT_TRUE(rig_->Keys(0, "<MCDU MENU>"));
  EXPECT_EQ(Cols(3, 1, 4), "<FM1");
  EXPECT_EQ(Cols(3, 5, 9).find("REQ"), std::string::npos);
  EXPECT_EQ(Cols(2, 16, 23), "DESELECT");
  EXPECT_EQ(AttrCols(3, 16, 24), "VVVVVVVVV");  // NAV B/UP> green
  EXPECT_EQ(Cols(13, 18, 24), "\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7");
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(Page(), kMenu);
  EXPECT_EQ(Pad(), "NOT ALLOWED");
}

TEST_F(McduMenu, DeselectingLeavesNavBackUpAndKeepsTheMenu) {
  Start();
  CityPair();
  ASSERT_TRUE(rig_->Keys(0, "<DATA>"));
  const int32_t before = Page();
  SelectBackUp();
  rig_->Idle(2);
  ASSERT_TRUE(rig_->Keys(0, "<MCDU MENU><1R>"));
  EXPECT_EQ(Page(), kMenu);
  EXPECT_EQ(rig_->Mcdu(0).lKeyState, 1);
  EXPECT_EQ(rig_->Mcdu(0).dBupTime, 0.0);
  EXPECT_EQ(rig_->Mcdu(0).lCurFpln, 0);
  EXPECT_EQ(rig_->Planner().BackUpFPLN[0].lNbL, 0);
  EXPECT_EQ(Cols(2, 16, 23), "  SELECT");
  // 1L goes back to the FM page shown before the menu.
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  EXPECT_EQ(Page(), before);
}

// The menu called from a back-up page and NAV B/UP deselected on it: RETURN>
// and the count-down lead to the FM page shown before NAV B/UP, not back to
// a back-up page whose plan was just cleared.
TEST_F(McduMenu, AfterDeselectingReturnAndTheCountDownGoToTheFmPageShownBefore) {
  for (const char* way : {"RETURN>", "count-down"}) {
    SCOPED_TRACE(way);
    Start();
    CityPair();
    SelectBackUp();
    ASSERT_TRUE(rig_->Keys(0, "<MCDU MENU><1R>"));
    ASSERT_EQ(Page(), kMenu);
    ASSERT_EQ(rig_->Mcdu(0).lKeyState, 1);
    if (std::string(way) == "RETURN>") {
      rig_->Idle(2);
      EXPECT_EQ(Cols(13, 18, 24), "RETURN>");
      ASSERT_TRUE(rig_->Keys(0, "<6R>"));
    } else {
      rig_->Idle(kCyclesPerMinute + 2);
    }
    EXPECT_EQ(Page(), kInitA);
    EXPECT_EQ(rig_->Mcdu(0).lKeyState, 1);
    EXPECT_EQ(Lamp(kLamp1002), 1);
  }
}

// A situation the trainer saved brought back while the other page is shown:
// lamps 1002 and 1003 are off on the restored menu and on on any other page.
TEST_F(McduMenu, RestoredSituationSetsTheLampsOfTheRestoredPage) {
  Start();
  ASSERT_EQ(rig_->SaveAll("I"), 0) << rig_->Host().Events();  // on INIT A
  ASSERT_TRUE(rig_->Keys(0, "<MCDU MENU>"));
  ASSERT_EQ(rig_->SaveAll("M"), 0) << rig_->Host().Events();  // on the menu
  ASSERT_EQ(Lamp(kLamp1002), 0);
  ASSERT_EQ(rig_->RestoreAll("I"), 0) << rig_->Host().Events();
  rig_->Idle(1);
  EXPECT_EQ(Page(), kInitA);
  EXPECT_EQ(Lamp(kLamp1002), 1);
  EXPECT_EQ(Lamp(kLamp1003), 1);
  ASSERT_EQ(rig_->RestoreAll("M"), 0) << rig_->Host().Events();
  rig_->Idle(1);
  EXPECT_EQ(Page(), kMenu);
  EXPECT_EQ(Lamp(kLamp1002), 0);
  EXPECT_EQ(Lamp(kLamp1003), 0);
  // Leaving the restored menu turns them on again.
  ASSERT_TRUE(rig_->Keys(0, "<F-PLN>"));
  EXPECT_EQ(Lamp(kLamp1002), 1);
  EXPECT_EQ(Lamp(kLamp1003), 1);
}

TEST_F(McduMenu, LeavingNavBackUpWithGpsPrimaryQueuesItsMessageAndTellsNd) {
  struct Case {
    int32_t lGpsPrimary;
    const char* szShown;
    char cColour;
    int32_t lNd;
  } cases[] = {
      {1, "GPS PRIMARY", 'B', MCDU_MSG_GPS_PRIMARY},
      {0, "GPS PRIMARY LOST", 'A', MCDU_MSG_GPS_PRIMARY_LOST},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szShown);
    Start();
    rig_->Host().Record().lGps = 2;
    rig_->Planner().Fields.Pages.lIrsAligned = 1;
    FakeRadioNav::Rec().lGpsPrimary = c.lGpsPrimary;
    FakeNd::Rec().NdMsgPosted = NdPosted;
    SelectBackUp();
    ASSERT_TRUE(rig_->Keys(0, "<MCDU MENU><1R>"));
    EXPECT_EQ(Pad(), c.szShown);
    EXPECT_EQ(PadColour(), c.cColour);
    EXPECT_EQ(g_ndPosted, std::vector<int32_t>{c.lNd});
    // Leaving by 1L needs no position: without a valid one nothing is queued.
    TearDown();
  }
}

TEST_F(McduMenu, WithoutGpsPrimaryInstalledLeavingQueuesNothing) {
  Start();
  rig_->Host().Record().lGps = 1;
  rig_->Planner().Fields.Pages.lIrsAligned = 1;
  FakeNd::Rec().NdMsgPosted = NdPosted;
  SelectBackUp();
  ASSERT_TRUE(rig_->Keys(0, "<MCDU MENU><1L>"));
  EXPECT_EQ(Page(), kInitA);
  EXPECT_EQ(Pad(), "");
  EXPECT_TRUE(g_ndPosted.empty());
}

// ---- P/N pages ----

class PartNumberPages : public McduMenu {
 protected:
  void StartOnXload() {
    pxtest::McduPageRig::Options o;
    o.lFmgsLoad = 4;
    Start(o);
    for (int32_t side : {0, 1}) {
      ASSERT_TRUE(rig_->Keys(side, "<DATA><4L>"));
      ASSERT_EQ(Page(side), kAcStatus);
      ASSERT_TRUE(rig_->Keys(side, "<6R>"));
      ASSERT_EQ(Page(side), 134);
    }
  }
};

TEST_F(PartNumberPages, NextPageWalksTheRingAndPrevPageGoesBack) {
  StartOnXload();
  const int32_t ring[] = {135, 136, 137, 138, 139, 134};
  const char* titles[] = {"2/6", "3/6", "4/6", "5/6", "6/6", "1/6"};
  for (int32_t k = 0; k < 6; ++k) {
    ASSERT_TRUE(rig_->Keys(0, "<6R>"));
    EXPECT_EQ(Page(), ring[k]);
    EXPECT_EQ(Cols(1, 22, 24), titles[k]);
  }
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  EXPECT_EQ(Page(), 139);
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  EXPECT_EQ(Page(), 138);
  ASSERT_TRUE(rig_->Keys(0, "<5L>"));
  EXPECT_EQ(Page(), kAcStatus);
}

TEST_F(PartNumberPages, XloadNamesEachMcdusOwnFms) {
  StartOnXload();
  EXPECT_EQ(Cols(3, 1, 4, 0), "FMS1");
  EXPECT_EQ(Cols(3, 1, 4, 1), "FMS2");
  EXPECT_EQ(Cols(9, 3, 11, 0), "FMS1/FMS2");
}

TEST_F(PartNumberPages, NavDataBasePageShowsTheActiveReferenceTwice) {
  StartOnXload();
  DatabaseBlock& db = rig_->Host().Record().Database;
  std::memcpy(db.szDbRef[db.lActiveDb], "REF1234567", 11);
  std::memcpy(db.szDbRef[1 - db.lActiveDb], "OTHER00000", 11);
  ASSERT_TRUE(rig_->Keys(0, "<6R><6R>"));
  ASSERT_EQ(Page(), 136);
  EXPECT_EQ(Cols(5, 1, 10), "REF1234567");
  EXPECT_EQ(Cols(7, 1, 10), "REF1234567");
  EXPECT_EQ(AttrCols(5, 1, 1), "V");
}

TEST_F(PartNumberPages, SoftwarePageShowsThePartNumberOnBothLines) {
  pxtest::McduPageRig::Options o;
  o.lFmgsLoad = 4;
  Start(o);
  char* area = reinterpret_cast<char*>(&rig_->Host().Record().szPartNo);
  std::memcpy(area, "PN-FMS-000123", 14);
  ASSERT_TRUE(rig_->Keys(0, "<DATA><4L><6R><6R>"));
  ASSERT_EQ(Page(), 135);
  EXPECT_EQ(Cols(5, 1, 13), "PN-FMS-000123");
  EXPECT_EQ(Cols(7, 1, 13), "PN-FMS-000123");
}

}  // namespace
