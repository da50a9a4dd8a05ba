// The navigation pages on the page rig: both MCDUs on the headless drivers
// over PLANNER in process, DATABASE.so on the sample navigation database,
// RADIONAV as its stand-in fills it. Lines are read in the page notation
// ({hh} a glyph, "·" an empty cell).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "mcdurig/page_rig.h"
#include "page_rig_steps.h"
#include "planner/fake_modules.h"
#include "planner/plan_build.h"
#include "px/clock.h"
#include "pxkit/module.h"

namespace {

constexpr int32_t kRadNav = 67, kPosMonitor = 73, kSelNavaids = 74, kProg = 77, kClosest = 113,
                  kClosestWind = 114, kGpsMonitor = 115, kIrsMonitor = 116, kIrsDetail = 117,
                  kPredGps = 122, kNavaidPage = 25, kNavaidDmePage = 29;
const std::string kDot = "\xC2\xB7";

class NavPages : public ::testing::Test {
 public:
  void Start(const pxtest::McduPageRig::Options& o = {}) {
    rig_.reset();
    rig_ = std::make_unique<pxtest::McduPageRig>(navdb::SampleNavDb(), o);
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    rn_ = &rig_->StandInRadioNav();
    pxkit::CallLog::Get().Clear();
    ASSERT_TRUE(rig_->Keys(0, "<CLR>"));  // "A/C POSITION INVALID" taken on both sides
    ASSERT_TRUE(rig_->Keys(1, "<CLR>"));
  }
  // Shows page n on MCDU 1 as another module would.
  void Show(int32_t page, int32_t side = 0) {
    rig_->Mcdu(side).MajCurPage(page);
    ASSERT_EQ(rig_->Mcdu(side).lCurPage, page);
  }
  void Aligned() { rig_->Planner().Fields.Pages.lIrsAligned = 1; }
  HostRecord& Host() { return rig_->Host().Record(); }
  SSteerer& Steerer() { return pxtest::FakeSteerer::Rec(); }
  std::string Text(int32_t line, int32_t side = 0) { return rig_->Text(side, line); }
  // Columns from..to (1-based) of a line in the notation.
  std::string Cols(int32_t line, int32_t from, int32_t to, int32_t side = 0) {
    return rig_->Cols(side, line, from, to);
  }
  std::string AttrCols(int32_t line, int32_t from, int32_t to, int32_t side = 0) {
    return rig_->Screen(side).Attr(line).substr(from - 1, to - from + 1);
  }
  int32_t Calls(const std::string& service) { return pxkit::CallLog::Get().Count(service); }

  std::unique_ptr<pxtest::McduPageRig> rig_;
  SRadioNav* rn_ = nullptr;
};

// ---- RAD NAV ----

TEST_F(NavPages, RadNavAdfBfoPromptFollowsLskAndClr) {
  Start();
  ASSERT_TRUE(rig_->Keys(0, "<RAD NAV>"));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kRadNav);
  // Not tuned: no prompt.
  EXPECT_EQ(Text(13).find("ADF1"), std::string::npos);
  ASSERT_TRUE(rig_->Type(0, "XOA"));  // an NDB of the database
  ASSERT_TRUE(rig_->Keys(0, "<5L>"));
  ASSERT_EQ(rig_->Scratchpad(0), "");
  EXPECT_STREQ(rn_->NavAid[2].szIdent, "XOA");
  EXPECT_EQ(Cols(13, 1, 9), "{12}ADF1 BFO");
  EXPECT_EQ(AttrCols(13, 2, 5), "CCCC");
  // 6L selects the BFO: the arrow goes.
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  EXPECT_EQ(rn_->lAdfBfo[0], 0);
  EXPECT_EQ(Cols(13, 1, 9), " ADF1 BFO");
  // CLR at 6L offers it again; a second CLR is refused.
  ASSERT_TRUE(rig_->Keys(0, "<CLR><6L>"));
  EXPECT_EQ(rn_->lAdfBfo[0], 1);
  EXPECT_EQ(Cols(13, 1, 9), "{12}ADF1 BFO");
  ASSERT_TRUE(rig_->Keys(0, "<CLR><6L>"));
  EXPECT_EQ(rig_->Scratchpad(0), "NOT ALLOWED");
  EXPECT_EQ(rn_->lAdfBfo[0], 1);
}

TEST_F(NavPages, RadNavAdf2PromptTakesTheRightArrowLast) {
  Start();
  ASSERT_TRUE(rig_->Keys(0, "<RAD NAV>"));
  ASSERT_TRUE(rig_->Type(0, "415.5"));
  ASSERT_TRUE(rig_->Keys(0, "<5R>"));
  EXPECT_DOUBLE_EQ(rn_->NavAid[3].dFreq, 415.5);
  EXPECT_EQ(Cols(13, 16, 24), "ADF2 BFO{13}");
  // 6L has no ADF1 to act on.
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  EXPECT_EQ(rig_->Scratchpad(0), "NOT ALLOWED");
}

// Each RAD NAV entry is checked as the aircraft's radios take it: the
// limits themselves are taken, one step past each is out of range, an ident
// the database does not hold is refused, and what is taken is tuned.
struct RadNavCase {
  const char* szKey;
  const char* szTyped;
  const char* szMessage;  // "" accepted
};
constexpr RadNavCase kRadNavCases[] = {
    {"<1L>", "200.00", "ENTRY OUT OF RANGE"},  // VOR 1 frequency
    {"<1L>", "107.95", "ENTRY OUT OF RANGE"},
    {"<1L>", "118.00", "ENTRY OUT OF RANGE"},
    {"<1L>", "108.00", ""},
    {"<1L>", "117.95", ""},
    {"<1L>", "ABCDE", "NOT IN DATA BASE"},     // VOR 1 ident
    {"<1L>", "XOA", "NOT IN DATA BASE"},       // an NDB, not a VOR
    {"<1R>", "XZZ", "NOT IN DATA BASE"},       // VOR 2 ident
    {"<2L>", "400", "ENTRY OUT OF RANGE"},     // VOR 1 course
    {"<2L>", "361", "ENTRY OUT OF RANGE"},
    {"<2L>", "-1", "ENTRY OUT OF RANGE"},
    {"<2L>", "360", ""},
    {"<2R>", "0", ""},                          // VOR 2 course
    {"<3L>", "108.20", "ENTRY OUT OF RANGE"},  // ILS: even tenths are VORs'
    {"<3L>", "108.05", "ENTRY OUT OF RANGE"},
    {"<3L>", "112.10", "ENTRY OUT OF RANGE"},
    {"<3L>", "108.10", ""},
    {"<3L>", "111.95", ""},
    {"<3L>", "IZZZ", "NOT IN DATA BASE"},
    {"<4L>", "361", "ENTRY OUT OF RANGE"},     // ILS course
    {"<4L>", "360", ""},
    {"<5L>", "189", "ENTRY OUT OF RANGE"},     // ADF 1
    {"<5L>", "1751", "ENTRY OUT OF RANGE"},
    {"<5L>", "190", ""},
    {"<5L>", "1750", ""},
    {"<5L>", "XOR", "NOT IN DATA BASE"},       // a VOR, not an NDB
    {"<5R>", "XQQ", "NOT IN DATA BASE"},       // ADF 2
};

TEST_F(NavPages, RadNavEntriesAreCheckedAsTheRadiosTakeThem) {
  Start();
  ASSERT_TRUE(rig_->Keys(0, "<RAD NAV>"));
  for (const RadNavCase& c : kRadNavCases) {
    SCOPED_TRACE(std::string(c.szKey) + " " + c.szTyped);
    ASSERT_TRUE(rig_->Type(0, c.szTyped));
    ASSERT_TRUE(rig_->Keys(0, c.szKey));
    EXPECT_EQ(rig_->Scratchpad(0), c.szMessage);
    if (c.szMessage[0]) ASSERT_TRUE(rig_->Keys(0, "<CLR><CLR HELD>"));
  }
}

// With RADIONAV's library: an ILS course entered while no ILS is received
// (far from the destination, nothing tuned) stays the course RAD NAV shows;
// the receiver, untuning the ILS each cycle, turned it to 0. CLR drops it.
TEST(NavPagesRadioNavLibrary, AnIlsCourseEnteredStaysWhileNoIlsIsReceived) {
  pxtest::McduPageRig::Options o;
  o.bRadioNavLibrary = true;
  pxtest::McduPageRig rig(navdb::SampleNavDb(), o);
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  ASSERT_TRUE(rig.Keys(0, "<CLR><RAD NAV>"));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, kRadNav);
  ASSERT_TRUE(rig.Type(0, "360"));
  ASSERT_TRUE(rig.Keys(0, "<4L>", 2));
  rig.Idle(20);
  EXPECT_EQ(rig.Scratchpad(0), "");
  EXPECT_NE(rig.Text(0, 9).find("360"), std::string::npos) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<CLR><4L>", 2));
  rig.Idle(5);
  EXPECT_EQ(rig.Text(0, 9).find("360"), std::string::npos) << rig.Dump(0);
}

TEST_F(NavPages, RadNavTunesTheNavaidOfAnIdentOrAFrequency) {
  Start();
  ASSERT_TRUE(rig_->Keys(0, "<RAD NAV>"));
  // A VOR ident tunes its frequency and position.
  ASSERT_TRUE(rig_->Type(0, "XOR"));
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  ASSERT_EQ(rig_->Scratchpad(0), "");
  EXPECT_STREQ(rn_->NavAid[0].szIdent, "XOR");
  EXPECT_NEAR(rn_->NavAid[0].dFreq, 113.1, 1e-4);  // the database keeps floats
  EXPECT_DOUBLE_EQ(rn_->NavAid[0].dLat, 2701.0);
  EXPECT_EQ(rn_->NavAid[0].lValid, 1);
  EXPECT_EQ(Cols(3, 1, 11), " XOR/113.10");
  // XDP twice in the database: the one nearer the aircraft (45 N, 5 E).
  ASSERT_TRUE(rig_->Type(0, "XDP"));
  ASSERT_TRUE(rig_->Keys(0, "<1R>"));
  ASSERT_EQ(rig_->Scratchpad(0), "");
  EXPECT_STREQ(rn_->NavAid[1].szIdent, "XDP");
  EXPECT_DOUBLE_EQ(rn_->NavAid[1].dLat, 2730.0);
  // A frequency tunes the nearest VOR on it, with its ident.
  ASSERT_TRUE(rig_->Type(0, "116.20"));
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  EXPECT_STREQ(rn_->NavAid[0].szIdent, "XSA");
  EXPECT_NEAR(rn_->NavAid[0].dFreq, 116.2, 1e-4);
  // An ILS ident tunes its frequency and course.
  ASSERT_TRUE(rig_->Type(0, "IDSA"));
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  ASSERT_EQ(rig_->Scratchpad(0), "");
  EXPECT_STREQ(rn_->szIlsIdent, "IDSA");
  EXPECT_NEAR(rn_->dIlsFreq, 108.5, 1e-4);
  EXPECT_EQ(rn_->lIlsCrsValid, 1);
  // An NDB ident on ADF 2.
  ASSERT_TRUE(rig_->Type(0, "XOA"));
  ASSERT_TRUE(rig_->Keys(0, "<5R>"));
  EXPECT_STREQ(rn_->NavAid[3].szIdent, "XOA");
  EXPECT_NEAR(rn_->NavAid[3].dFreq, 375.0, 1e-4);
  // A refused entry leaves the receiver as it was; CLR untunes it.
  ASSERT_TRUE(rig_->Type(0, "200.00"));
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  EXPECT_EQ(rig_->Scratchpad(0), "ENTRY OUT OF RANGE");
  EXPECT_NEAR(rn_->NavAid[0].dFreq, 116.2, 1e-4);
  ASSERT_TRUE(rig_->Keys(0, "<CLR><CLR HELD><CLR><1L>"));
  EXPECT_EQ(rn_->NavAid[0].szIdent[0], '\0');
  EXPECT_EQ(rn_->NavAid[0].lValid, 0);
}

// ---- SELECTED NAVAIDS ----

class SelNavaids : public NavPages {
 protected:
  void Deselect(int32_t n) {
    static const char* kIdents[] = {"XAA", "XAB", "XAC", "XAD", "XAE", "XAF"};
    rn_->lNbDeselNavaids = n;
    for (int32_t k = 0; k < n; ++k) {
      rn_->DeselNavaid[k] = RadNavDesel{};
      std::snprintf(rn_->DeselNavaid[k].szIdent, sizeof rn_->DeselNavaid[k].szIdent, "%s", kIdents[k]);
      rn_->DeselNavaid[k].lType = RADNAV_VOR_DME;
    }
  }
};

TEST_F(SelNavaids, SixDeselectedOfferNoBracketsAndRemovingOneMovesTheRestUp) {
  Start();
  Deselect(6);
  Show(kSelNavaids);
  for (int32_t k = 0; k < 6; ++k) EXPECT_EQ(Cols(3 + 2 * k, 20, 24), std::string("  XA") + char('A' + k)) << k;
  EXPECT_EQ(Text(13).find('['), std::string::npos);
  ASSERT_TRUE(rig_->Keys(0, "<CLR><2R>"));
  EXPECT_EQ(rn_->lNbDeselNavaids, 5);
  const char* moved[] = {"XAA", "XAC", "XAD", "XAE", "XAF"};
  for (int32_t k = 0; k < 5; ++k) {
    EXPECT_STREQ(rn_->DeselNavaid[k].szIdent, moved[k]) << k;
    EXPECT_EQ(Cols(3 + 2 * k, 22, 24), moved[k]) << k;
  }
  EXPECT_EQ(Cols(13, 20, 24), "[  ]*");
}

TEST_F(SelNavaids, AnEntryBelowTheFirstFreeLineIsRefused) {
  Start();
  Deselect(1);
  Show(kSelNavaids);
  EXPECT_EQ(Cols(5, 20, 24), "[  ]*");
  ASSERT_TRUE(rig_->Type(0, "XAB"));
  ASSERT_TRUE(rig_->Keys(0, "<4R>"));
  EXPECT_EQ(rig_->Scratchpad(0), "NOT ALLOWED");
  EXPECT_EQ(rn_->lNbDeselNavaids, 1);
}

TEST_F(SelNavaids, CountsOutsideTheListAreKeptInRange) {
  Start();
  Deselect(0);
  rn_->lNbDeselNavaids = 9;
  Show(kSelNavaids);
  ASSERT_TRUE(rig_->Keys(0, "<CLR><6R>"));
  EXPECT_EQ(rn_->lNbDeselNavaids, 5);
  rn_->lNbDeselNavaids = -4;
  ASSERT_TRUE(rig_->Keys(0, "<CLR><1R>"));
  EXPECT_EQ(rig_->Scratchpad(0), "NOT ALLOWED");
}

TEST_F(SelNavaids, GpsPromptSwapsThePrimaryMessagesOnBothMcdus) {
  Start();
  Host().lGps = 2;
  Aligned();
  rn_->lGpsPrimary = 0;
  Show(kSelNavaids);
  EXPECT_EQ(Cols(10, 2, 9), "SELECT  ");
  ASSERT_TRUE(rig_->Keys(0, "<5L>"));
  EXPECT_EQ(rn_->lGpsPrimary, 1);
  EXPECT_EQ(Cols(10, 2, 9), "DESELECT");
  EXPECT_EQ(rig_->Scratchpad(0), "GPS PRIMARY");
  EXPECT_EQ(rig_->Scratchpad(1), "GPS PRIMARY");
  ASSERT_TRUE(rig_->Keys(0, "<5L>"));
  EXPECT_EQ(rn_->lGpsPrimary, 0);
  EXPECT_EQ(rig_->Scratchpad(0), "GPS PRIMARY LOST");
  EXPECT_EQ(rig_->Scratchpad(1), "GPS PRIMARY LOST");
}

TEST_F(SelNavaids, WithoutGpsThePromptIsRefused) {
  Start();
  Host().lGps = 0;
  Show(kSelNavaids);
  ASSERT_TRUE(rig_->Keys(0, "<5L>"));
  EXPECT_EQ(rig_->Scratchpad(0), "NOT ALLOWED");
}

TEST_F(SelNavaids, OnTheGroundNavaidsFourAndFiveAreHidden) {
  Start();
  Steerer().lPhase = PHASE_PREFLIGHT;
  rig_->ModelAv().dRadioAlt = 0.0;
  rn_->NavAid[0] = RadNavTuned{"XVA", "XA", 1, 112.3};
  rn_->NavAid[0].lType = RADNAV_VOR_DME;
  rn_->NavAid[0].lDisplay = 1;
  rn_->NavAid[4] = RadNavTuned{"XVB", "XA", 2, 113.45};
  rn_->NavAid[4].lType = RADNAV_DME;
  Show(kSelNavaids);
  EXPECT_EQ(Cols(2, 2, 14), "VOR/DME  AUTO");
  EXPECT_EQ(Cols(3, 1, 4), "<XVA");
  EXPECT_EQ(Cols(3, 9, 14), "112.30");
  EXPECT_EQ(Cols(4, 2, 10), "         ");
  EXPECT_EQ(Cols(5, 1, 4), "    ");
  // Airborne they show.
  Steerer().lPhase = PHASE_CLIMB;
  Show(kSelNavaids);
  EXPECT_EQ(Cols(4, 2, 10), "DME      ");
  EXPECT_EQ(Cols(5, 1, 4), "<XVB");
}

// A DME standing alone is a VOR-family navaid (XDM in the sample): its line
// opens its NAVAID page like any other, whether tuned or deselected.
TEST_F(SelNavaids, ADmeStandingAloneOpensItsNavaidPage) {
  Start();
  Steerer().lPhase = PHASE_CLIMB;
  Show(kSelNavaids);
  ASSERT_TRUE(rig_->Type(0, "XDM"));
  ASSERT_TRUE(rig_->Keys(0, "<1R>"));
  ASSERT_EQ(rn_->lNbDeselNavaids, 1) << rig_->Scratchpad(0);
  EXPECT_EQ(rn_->DeselNavaid[0].lType, RADNAV_DME);
  ASSERT_TRUE(rig_->Keys(0, "<1R>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kNavaidDmePage) << rig_->Scratchpad(0);
  // The sample's XDM: 2620' N, 300' E, 115.00, elevation 60 ft.
  EXPECT_EQ(Cols(3, 1, 3), "XDM");
  EXPECT_EQ(Cols(5, 1, 3), "DME");
  EXPECT_EQ(Cols(7, 1, 16), "4340.0N/00500.0E");
  EXPECT_EQ(Cols(9, 1, 6), "115.00");

  rn_->NavAid[0] = RadNavTuned{"XDM", "XA", 1, 115.0};
  rn_->NavAid[0].lType = RADNAV_DME;
  rn_->NavAid[0].lDisplay = 1;
  rn_->NavAid[0].lValid = 1;
  Show(kSelNavaids);
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kNavaidDmePage) << rig_->Scratchpad(0);
  EXPECT_EQ(Cols(3, 1, 3), "XDM");
}

// XDP names two VOR-DME of area XA (2730' N first, 2900' N second): the
// NAVAID page of the tuned one is the one within reach of the aircraft.
TEST_F(SelNavaids, ATunedNavaidOfAnIdentUsedTwiceShowsTheOneNearTheAircraft) {
  Start();
  Steerer().lPhase = PHASE_CLIMB;
  struct Case {
    double lat;
    const char* pos;
  } cases[] = {{2890.0, "4820.0N/00500.0E"}, {2740.0, "4530.0N/00500.0E"}};
  for (const Case& c : cases) {
    rig_->ModelAv().dLatitude = c.lat;
    rig_->ModelAv().dLongitude = 300.0;
    rn_->NavAid[0] = RadNavTuned{"XDP", "XA", 1, 114.5};
    rn_->NavAid[0].lType = RADNAV_VOR_DME;
    rn_->NavAid[0].lDisplay = 1;
    Show(kSelNavaids);
    ASSERT_TRUE(rig_->Keys(0, "<1L>"));
    EXPECT_EQ(Cols(3, 1, 3), "XDP") << c.lat;
    EXPECT_EQ(Cols(7, 1, 16), c.pos) << c.lat;
  }
}

TEST_F(SelNavaids, AVorOfUnknownTypeIsShownAndRepairedAsAVor) {
  Start();
  rn_->NavAid[0] = RadNavTuned{"XVA", "XA", 3, 112.3};
  rn_->NavAid[0].lType = 42;
  rn_->NavAid[0].lDisplay = 1;
  Show(kSelNavaids);
  EXPECT_EQ(Cols(2, 2, 14), "VOR      MAN ");
  EXPECT_EQ(rn_->NavAid[0].lType, RADNAV_VOR);
}

// ---- POSITION MONITOR ----

TEST_F(NavPages, PositionMonitorModeOutsideTheTableActsAsModeNone) {
  Start();
  Aligned();
  struct Case {
    int32_t lStart, lBad;
  } cases[] = {{RADNAV_MODE_VOR_DME, 9}, {RADNAV_MODE_DME_DME, -3}};
  for (const Case& c : cases) {
    rn_->lNavMode = c.lStart;
    Show(kPosMonitor);
    EXPECT_EQ(Cols(4, 7, 18), c.lStart == RADNAV_MODE_VOR_DME ? "3IRS/VOR/DME" : "3IRS/DME/DME");
    EXPECT_EQ(Cols(7, 1, 5), "RADIO");
    rn_->lNavMode = c.lBad;
    rig_->Idle(1);
    EXPECT_EQ(rn_->lNavMode, 0) << c.lBad;
    // Mode 0 with the radio line shown acts as IRS ONLY: its line dashes.
    EXPECT_EQ(Cols(4, 7, 14), "IRS ONLY") << c.lBad;
    EXPECT_EQ(Cols(7, 9, 12), "----") << c.lBad;
  }
}

TEST_F(NavPages, PositionMonitorFreezeShowsTheTimeOfTheFreeze) {
  Start();
  Aligned();
  rig_->Host().ScriptedClock()->utc = px::SystemTime{2026, 3, 2, 10, 12, 34, 50, 0};
  rig_->Idle(1);
  Show(kPosMonitor);
  EXPECT_EQ(Cols(1, 5, 20), "POSITION MONITOR");
  EXPECT_EQ(Cols(13, 1, 7), "<FREEZE");
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  EXPECT_EQ(Cols(1, 1, 23), "POSITION FROZEN AT 1234");
  EXPECT_EQ(AttrCols(1, 1, 23), "BBBBBBBBBBBBBBBBbbbVVVV");
  EXPECT_EQ(Cols(13, 1, 9), "<UNFREEZE");
  // Frozen: the aircraft moves, the shown position stays.
  const std::string before = Text(3);
  rig_->ModelAv().dLatitude += 30.0;
  rig_->Idle(2);
  EXPECT_EQ(Text(3), before);
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  EXPECT_NE(Text(3), before);
  EXPECT_EQ(Cols(13, 1, 7), "<FREEZE");
}

TEST_F(NavPages, PositionMonitorWithoutPositionRefusesFreeze) {
  Start();
  Show(kPosMonitor);
  EXPECT_EQ(Cols(11, 1, 22), " ALIGN   ALIGN   ALIGN");
  EXPECT_EQ(Cols(3, 9, 12), "----");
  ASSERT_TRUE(rig_->Keys(0, "<CLR>"));  // takes "A/C POSITION INVALID"
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  EXPECT_EQ(rig_->Scratchpad(0), "NOT ALLOWED");
  // SELECTED NAVAIDS is there all the same.
  ASSERT_TRUE(rig_->Keys(0, "<CLR><6R>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kSelNavaids);
}

// ---- IRS pages and GPS MONITOR ----

TEST_F(NavPages, IrsMagneticHeadingIsBroughtIntoTheCircle) {
  Start();
  Aligned();
  rig_->ModelAv().dHeading = 5.0;
  Steerer().dMagVar = 10.0;
  Show(kIrsMonitor);
  EXPECT_EQ(Cols(4, 2, 4), "NAV");
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kIrsDetail);
  EXPECT_EQ(Cols(7, 20, 24), "355.0");
  EXPECT_EQ(Cols(7, 1, 5), "005.0");
}

TEST_F(NavPages, NextIrsAfterIrsThreeShowsIrsOne) {
  Start();
  Aligned();
  Show(kIrsMonitor);
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  EXPECT_EQ(Cols(1, 11, 14), "IRS3");
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(Cols(1, 11, 14), "IRS1");
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(Cols(1, 11, 14), "IRS2");
}

// At 0.5 s a cycle: nothing sent for three cycles, the fourth redraws. The
// words changed are ones the aircraft model does not rewrite.
TEST_F(NavPages, IrsDetailAndGpsMonitorRedrawEveryTwoSeconds) {
  struct Case {
    int32_t lPage, lLine, lFrom, lTo;
    const char* szBefore;
    const char* szAfter;
    void (*Change)(NavPages&);
  } cases[] = {
      {kIrsDetail, 7, 20, 24, "000.0", "350.0", [](NavPages& t) { t.Steerer().dMagVar = 10.0; }},
      {kGpsMonitor, 6, 17, 24, "    MODE", "MODE/SAT", [](NavPages& t) { t.Host().lGps = 2; }},
  };
  for (const Case& c : cases) {
    Start();
    Aligned();
    Host().lGps = 1;
    Steerer().dMagVar = 0.0;
    rig_->ModelAv().dHeading = 0.0;
    Show(c.lPage);
    EXPECT_EQ(Cols(c.lLine, c.lFrom, c.lTo), c.szBefore) << c.lPage;
    c.Change(*this);
    const int32_t sent = rig_->Screen(0).GetCounts().lText;
    rig_->Idle(3);
    EXPECT_EQ(rig_->Screen(0).GetCounts().lText, sent) << c.lPage;
    EXPECT_EQ(Cols(c.lLine, c.lFrom, c.lTo), c.szBefore) << c.lPage;
    rig_->Idle(1);
    EXPECT_EQ(Cols(c.lLine, c.lFrom, c.lTo), c.szAfter) << c.lPage;
  }
}

TEST_F(NavPages, GpsMonitorShowsSixSatellitesAndTheGpsAltitude) {
  Start();
  Aligned();
  Host().lGps = 2;
  rig_->ModelAv().dPressAlt = 12345.0;
  Show(kGpsMonitor);
  EXPECT_EQ(Cols(6, 17, 24), "MODE/SAT");
  EXPECT_EQ(Cols(7, 21, 24), "/6  ");
  EXPECT_EQ(Cols(5, 9, 13), "12345");
  EXPECT_EQ(Cols(7, 1, 3), "NAV");
  EXPECT_EQ(Cols(13, 21, 24), "/6  ");
}

}  // namespace

// ---- PROG ----

namespace {

class ProgPage : public NavPages {
 protected:
  void Descent(double dVertDev, uint8_t cVertMode) {
    Steerer().lPhase = PHASE_DESCENT;
    Steerer().lLatManaged = 2;
    Steerer().dVertDev = dVertDev;
    Steerer().cVertMode = cVertMode;
  }
  SCompute& Compute() { return *static_cast<SCompute*>(Host().Compute.pRecord); }
  // INIT A: XAOR/XADS, the company route XAODS01 inserted, ALIGN IRS.
  void CompanyRouteAligned() {
    ASSERT_TRUE(rig_->Keys(0, "<INIT>"));
    ASSERT_TRUE(rig_->Type(0, "XAOR/XADS"));
    ASSERT_TRUE(rig_->Keys(0, "<1R>", 2));
    ASSERT_TRUE(rig_->Keys(0, "<6R>", 2));  // INSERT* XAODS01
    ASSERT_TRUE(rig_->Keys(0, "<3R>", 2));  // ALIGN IRS
    ASSERT_EQ(rig_->Planner().Fields.Pages.lIrsAligned, 1) << rig_->Dump(0);
  }
};

TEST_F(ProgPage, VdevShowsSignedTensOfFeetCappedAtNineThousand) {
  Start();
  struct Case {
    double dFt;
    uint8_t cMode;
    const char* szShown;
  } cases[] = {
      {-1234.0, 0, "-1230"}, {2.0, 0, "+   0"}, {-2.0, 0, "-   0"}, {12000.0, 0, "+9999"},
      {-12000.0, 0, "-9999"}, {996.0, 13, "+1000"}, {-1234.0, 14, "-----"},
      // The rounding to tens reaches 10000 from 9995 ft: capped there too.
      {9994.0, 0, "+9990"}, {9995.0, 0, "+9999"}, {9998.9, 0, "+9999"}, {-9995.0, 0, "-9999"},
  };
  for (const Case& c : cases) {
    Descent(c.dFt, c.cMode);
    Show(kProg);
    EXPECT_EQ(Cols(5, 12, 16), "VDEV=") << c.dFt;
    EXPECT_EQ(Cols(5, 17, 21), c.szShown) << c.dFt << " mode " << int(c.cMode);
    EXPECT_EQ(Cols(1, 10, 12), "DES");
  }
}

TEST_F(ProgPage, RecMaxNeedsTheDestinationFartherThanSeventeenAndAHalfMiles) {
  Start();
  Steerer().lPhase = PHASE_PREFLIGHT;
  SPlanner& pl = rig_->Planner();
  pl.Fields.Pages.Plan[0].lFuelPlanState = 3;
  pl.PrimaryFPLN.lCostIndex = 30;
  struct Case {
    double dDist;
    const char* szRecMax;
  } cases[] = {{12.0, "-----"}, {17.5, "-----"}, {20.0, "FL410"}};
  for (const Case& c : cases) {
    pl.PrimaryFPLN.dDistDest = c.dDist;
    Show(kProg);
    EXPECT_EQ(Cols(3, 19, 23), c.szRecMax) << c.dDist;
  }
}

TEST_F(ProgPage, ToFixShowsBearingAndDistanceAndClrRedrawsTheNewerFields) {
  Start();
  Aligned();
  Steerer().lPhase = PHASE_CRUISE;
  Steerer().lTrueRef = 0;
  Steerer().dMagVar = 10.0;
  Compute().CalcBearing = [](double, double, double, double) { return 5.0; };
  Show(kProg);
  EXPECT_EQ(Cols(9, 18, 24), "[     ]");
  rig_->Idle(1);                        // PLANNER posts "ENTER DEST DATA": no destination
  ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  ASSERT_TRUE(rig_->Type(0, "XWA01"));
  ASSERT_TRUE(rig_->Keys(0, "<4R>"));
  ASSERT_EQ(rig_->Scratchpad(0), "");
  EXPECT_EQ(Cols(9, 18, 22), "XWA01");
  // True 5 with a variation of 10: magnetic 355, not -5.
  EXPECT_EQ(Cols(9, 2, 4), "355");
  EXPECT_EQ(Cols(9, 8, 11), "40.0");
  // The ident kept for PLANNER's deletion check.
  EXPECT_EQ(rig_->Mcdu(0).CheckProgToWpt("XWA01", "XA"), 1);
  ASSERT_TRUE(rig_->Keys(0, "<CLR><4R>"));
  EXPECT_EQ(Cols(9, 2, 4), "---");
  EXPECT_EQ(Cols(9, 18, 19), "[ ");
  EXPECT_EQ(rig_->Mcdu(0).CheckProgToWpt("XWA01", "XA"), 0);
}

TEST_F(ProgPage, UpdateAtAskForConfirmationThenMovesTheAircraft) {
  Start();
  Aligned();
  Steerer().lPhase = PHASE_CRUISE;
  Show(kProg);
  // Nothing pending: the star is refused.
  ASSERT_TRUE(rig_->Keys(0, "<3R>"));
  EXPECT_EQ(rig_->Scratchpad(0), "NOT ALLOWED");
  ASSERT_TRUE(rig_->Keys(0, "<CLR><CLR>"));  // and "ENTER DEST DATA": no destination
  ASSERT_EQ(rig_->Scratchpad(0), "");
  ASSERT_TRUE(rig_->Type(0, "XWA01"));
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  ASSERT_EQ(rig_->Scratchpad(0), "");
  EXPECT_EQ(Cols(6, 7, 23), "CONFIRM UPDATE AT");
  EXPECT_EQ(AttrCols(6, 7, 13), "aaaaaaa");
  EXPECT_EQ(Cols(7, 24, 24), "*");
  EXPECT_EQ(Cols(7, 18, 23), " XWA01");
  EXPECT_EQ(AttrCols(7, 1, 8), "AAAAAAAA");
  EXPECT_EQ(Cols(7, 1, 8), "4540.0N/");
  pxkit::CallLog::Get().Clear();
  rn_->RadNavNotify = [](int32_t w) { pxkit::CallLog::Get().Add(pxkit::Call{"RadNavNotify", {std::to_string(w)}}); };
  ASSERT_TRUE(rig_->Keys(0, "<3R>"));
  EXPECT_DOUBLE_EQ(rig_->ModelAv().dLatitude, 2740.0);
  EXPECT_DOUBLE_EQ(rig_->ModelAv().dLongitude, 300.0);
  ASSERT_EQ(Calls("RadNavNotify"), 1);
  EXPECT_EQ(pxkit::CallLog::Get().Last("RadNavNotify")->args[0], "3");
  EXPECT_EQ(Cols(6, 2, 10), "UPDATE AT");
  EXPECT_EQ(Text(6).find("CONFIRM"), std::string::npos);
}

// In the cruise on a heading (not in NAV), after a revision of the plan:
// PROG takes a latitude/longitude as its TO fix (4R) and as the UPDATE AT
// position (3L), neither being a point of the plan. 45°30'N 5°E is 30 NM
// north of the gate; CONFIRM * puts the aircraft at 46°N 5°E.
TEST_F(ProgPage, InFlightOffNavALatLongIsTakenAsToFixAndUpdatePosition) {
  Start();
  ASSERT_NO_FATAL_FAILURE(CompanyRouteAligned());
  pxtest::McduPageRig::Flight f;
  f.lPhase = PHASE_CRUISE;
  rig_->Fly(f);
  Steerer().cLatMode = 11;  // HDG
  rig_->Idle(2);
  // A revision at the origin, behind the aircraft, left open.
  ASSERT_TRUE(rig_->Keys(0, "<F-PLN><1L>", 2));
  for (int32_t n = 0; n < 5 && !rig_->Scratchpad(0).empty(); ++n) ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  ASSERT_TRUE(rig_->Keys(0, "<PROG>", 2));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kProg) << rig_->Dump(0);
  for (int32_t n = 0; n < 5 && !rig_->Scratchpad(0).empty(); ++n) ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  ASSERT_TRUE(rig_->Type(0, "4530.0N/00500.0E"));
  ASSERT_TRUE(rig_->Keys(0, "<4R>", 2));
  EXPECT_EQ(rig_->Scratchpad(0), "") << rig_->Dump(0);
  EXPECT_EQ(Cols(9, 18, 22), "ENTRY") << rig_->Dump(0);
  EXPECT_NE(Cols(9, 2, 4), "---") << rig_->Dump(0);
  for (int32_t n = 0; n < 25 && !rig_->Scratchpad(0).empty(); ++n) ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  ASSERT_TRUE(rig_->Type(0, "4600.0N/00500.0E"));
  ASSERT_TRUE(rig_->Keys(0, "<3L>", 2));
  EXPECT_EQ(rig_->Scratchpad(0), "") << rig_->Dump(0);
  EXPECT_EQ(Cols(6, 7, 23), "CONFIRM UPDATE AT") << rig_->Dump(0);
  EXPECT_EQ(Cols(7, 1, 8), "4600.0N/") << rig_->Dump(0);
  ASSERT_TRUE(rig_->Keys(0, "<3R>", 2));
  // flown on northward for the key's cycles since
  EXPECT_NEAR(rig_->ModelAv().dLatitude, 2760.0, 0.5);
  EXPECT_NEAR(rig_->ModelAv().dLongitude, 300.0, 0.01);
}

// A lesson saved while UPDATE AT XWA01 waits for its CONFIRM *: once it is
// restored, 3R moves the aircraft to XWA01 (N45°40' E005°), the fix the
// page shows, not to XWA02 (N46°20') typed after the save.
TEST_F(ProgPage, UpdateAtWaitingForItsConfirmationIsKeptByASavedLesson) {
  Start();
  ASSERT_NO_FATAL_FAILURE(CompanyRouteAligned());
  ASSERT_TRUE(rig_->Keys(0, "<PROG>", 2));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kProg) << rig_->Dump(0);
  for (int32_t n = 0; n < 5 && !rig_->Scratchpad(0).empty(); ++n) ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  ASSERT_TRUE(rig_->Type(0, "XWA01"));
  ASSERT_TRUE(rig_->Keys(0, "<3L>", 2));
  ASSERT_EQ(Cols(7, 18, 24), " XWA01*") << rig_->Dump(0);
  ASSERT_EQ(rig_->SaveAll("UPD"), 0) << rig_->Host().Events();

  ASSERT_TRUE(rig_->Type(0, "XWA02"));
  ASSERT_TRUE(rig_->Keys(0, "<3L>", 2));
  ASSERT_EQ(Cols(7, 18, 24), " XWA02*") << rig_->Dump(0);

  ASSERT_EQ(rig_->RestoreAll("UPD"), 0) << rig_->Host().Events();
  rig_->Idle(2);
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kProg) << rig_->Dump(0);
  EXPECT_EQ(Cols(6, 7, 23), "CONFIRM UPDATE AT") << rig_->Dump(0);
  EXPECT_EQ(Cols(7, 1, 8), "4540.0N/") << rig_->Dump(0);
  EXPECT_EQ(Cols(7, 18, 24), " XWA01*") << rig_->Dump(0);
  ASSERT_TRUE(rig_->Keys(0, "<3R>", 2));
  EXPECT_EQ(rig_->Scratchpad(0), "") << rig_->Dump(0);
  EXPECT_DOUBLE_EQ(rig_->ModelAv().dLatitude, 2740.0);
  EXPECT_DOUBLE_EQ(rig_->ModelAv().dLongitude, 300.0);
  EXPECT_EQ(Cols(6, 2, 10), "UPDATE AT") << rig_->Dump(0);
}

}  // namespace

// ---- CLOSEST AIRPORTS and PREDICTIVE GPS ----

namespace {

class ClosestPage : public NavPages {
 protected:
  // A frozen list (PLANNER does not search it again) of n airports.
  void List(int32_t n) {
    ClosestAptTable& c = rig_->Planner().Fields.Pages.Closest;
    c.lValid = 1;
    c.lFrozen = 1;
    c.lNbLines = n;
    for (int32_t k = 0; k < n; ++k) {
      const char ident[5] = {'X', 'A', 'P', static_cast<char>('1' + k), '\0'};
      std::memcpy(c.szIdent[k], ident, sizeof ident);
      c.dBrg[k] = 5.0 + 90.0 * k;
      c.dDist[k] = 10.0 * (k + 1);
    }
  }
  ClosestAptTable& Table() { return rig_->Planner().Fields.Pages.Closest; }
};

TEST_F(ClosestPage, ThreeAirportsLeaveLineFourEmptyAndBracketsOnLineFive) {
  Start();
  Aligned();
  List(3);
  Show(kClosest);
  EXPECT_EQ(Cols(3, 1, 4), "XAP1");
  EXPECT_EQ(Cols(7, 1, 4), "XAP3");
  // Line 4: no ident, bearing or distance.
  std::string empty;
  for (int32_t k = 0; k < 18; ++k) empty += kDot;
  EXPECT_EQ(Cols(9, 1, 18), empty);
  EXPECT_EQ(Cols(11, 1, 4), "[  ]");
  // Nor a time, before cruise (the listed lines' dashes) or in it.
  EXPECT_EQ(Cols(7, 21, 24), "----");
  const std::string noTime = kDot + kDot + kDot + kDot;
  EXPECT_EQ(Cols(9, 19, 24), kDot + kDot + noTime);
  rig_->FakePredictions([](SPlanner& pl) { pl.PrimaryFPLN.lPredValid = 1; });
  Steerer().lPhase = PHASE_CRUISE;
  rig_->Idle(2);
  Show(kClosest);
  EXPECT_NE(Cols(7, 21, 24), "----") << rig_->Dump(0);  // the listed lines' times
  EXPECT_EQ(Cols(9, 19, 24), kDot + kDot + noTime);
}

TEST_F(ClosestPage, MagneticBearingsStayWithinTheCircle) {
  Start();
  Aligned();
  List(2);
  Steerer().lTrueRef = 0;
  Steerer().dMagVar = 10.0;
  Show(kClosest);
  EXPECT_EQ(Cols(3, 9, 11), "355");
  EXPECT_EQ(Cols(5, 9, 11), "085");
  // True reference: the true value with its T.
  Steerer().lTrueRef = 1;
  Show(kClosest);
  EXPECT_EQ(Cols(3, 9, 13), "005{17}T");
}

TEST_F(ClosestPage, EachLinesBearingDescriptorShowsItsOwnBearingRecord) {
  Start();
  Aligned();
  List(5);
  Steerer().lTrueRef = 0;
  Steerer().dMagVar = -2.0;
  Show(kClosest);
  const DataField* df = rig_->Planner().Fields.df;
  const PlannerField brg[] = {PF_ClosestAptBrg1, PF_ClosestAptBrg2, PF_ClosestAptBrg3, PF_ClosestAptBrg4,
                              PF_ClosestAptBrg5};
  const double magnetic[] = {7.0, 97.0, 187.0, 277.0, 7.0};  // 365 true comes round to 7
  for (int32_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(df[brg[k]].pValue, &Table().Brg[k]);
    EXPECT_DOUBLE_EQ(Table().Brg[k].dDeg, magnetic[k]);
    EXPECT_EQ(Table().Brg[k].lMagnetic, 1);
    EXPECT_DOUBLE_EQ(Table().dBrg[k], 5.0 + 90.0 * k);  // the true bearing stays
  }
  // Magnetic 007 and 097 on lines 1 and 2, without the T of a true bearing.
  EXPECT_EQ(Cols(3, 9, 13), "007{17} ");
  EXPECT_EQ(Cols(5, 9, 13), "097{17} ");
}

TEST_F(ClosestPage, EfobWindFreezesTheListAndTheReturnShowsItFrozen) {
  Start();
  Aligned();
  List(4);
  Table().lFrozen = 0;
  rig_->FakePredictions([](SPlanner&) {});
  Show(kClosest);
  EXPECT_EQ(Cols(13, 1, 7), "{12}FREEZE");
  EXPECT_EQ(Text(12).find("LIST FROZEN"), std::string::npos);
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kClosestWind);
  EXPECT_EQ(Table().lFrozen, 1);
  EXPECT_EQ(Cols(3, 1, 4), "XAP1");
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kClosest);
  EXPECT_EQ(Cols(12, 8, 18), "LIST FROZEN");
  EXPECT_EQ(Cols(13, 1, 9), "{12}UNFREEZE");
  // FREEZE toggles it back.
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  EXPECT_EQ(Table().lFrozen, 0);
  EXPECT_EQ(Cols(13, 1, 7), "{12}FREEZE");
}

// 5L takes the pilot's fifth airport: an airport of the database, by its
// four letters.
TEST_F(ClosestPage, FiveLTakesAnAirportOfTheDatabaseAsTheFifthLine) {
  Start();
  Aligned();
  List(4);
  Show(kClosest);
  EXPECT_EQ(Cols(11, 1, 4), "[  ]");
  struct Case {
    const char* szTyped;
    const char* szMessage;
  };
  for (const Case& c : {Case{"XZZZ", "NOT IN DATA BASE"}, Case{"XAD", "ENTRY OUT OF RANGE"},
                        Case{"XADSX", "ENTRY OUT OF RANGE"}}) {
    SCOPED_TRACE(c.szTyped);
    ASSERT_TRUE(rig_->Type(0, c.szTyped));
    ASSERT_TRUE(rig_->Keys(0, "<5L>"));
    EXPECT_EQ(rig_->Scratchpad(0), c.szMessage);
    EXPECT_EQ(Cols(11, 1, 4), "[  ]");
    EXPECT_EQ(Table().lNbLines, 4);
    ASSERT_TRUE(rig_->Keys(0, "<CLR><CLR HELD>"));
  }
  ASSERT_TRUE(rig_->Type(0, "XADS"));
  ASSERT_TRUE(rig_->Keys(0, "<5L>"));
  EXPECT_EQ(rig_->Scratchpad(0), "");
  EXPECT_EQ(Cols(11, 1, 4), "XADS");
  EXPECT_EQ(Table().lNbLines, 5);
  EXPECT_STREQ(Table().szIdent[4], "XADS");
  EXPECT_GT(Table().dDist[4], 0.0);
}

// Three airports listed (load 2: four computed lines and the pilot's):
// EFOB/WIND's fourth line has no airport, so, as on CLOSEST AIRPORTS, it
// shows nothing and takes no wind (one typed there would go to whichever
// airport takes the line later).
TEST_F(ClosestPage, EfobWindLineWithoutAnAirportShowsNothingAndTakesNoWind) {
  Start();
  Aligned();
  List(3);
  Show(kClosest);
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kClosestWind);
  EXPECT_EQ(Cols(7, 1, 4), "XAP3");
  EXPECT_EQ(Cols(7, 8, 12), "---.-");  // a listed line before cruise: EFOB dashes
  EXPECT_EQ(Cols(7, 20, 24), "[   ]");
  for (int32_t line : {9, 11}) {
    std::string t = Cols(line, 1, 24);
    for (size_t k; (k = t.find(kDot)) != std::string::npos;) t.replace(k, kDot.size(), " ");
    EXPECT_EQ(t.find_first_not_of(' '), std::string::npos) << "line " << line << ": " << Cols(line, 1, 24);
  }
  for (const char* key : {"<4R>", "<5R>"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(rig_->Type(0, "T20"));
    ASSERT_TRUE(rig_->Keys(0, key));
    EXPECT_EQ(rig_->Scratchpad(0), "NOT ALLOWED");
    ASSERT_TRUE(rig_->Keys(0, "<CLR><CLR HELD>"));
  }
  EXPECT_EQ(Table().dWind[3], 0.0);
  EXPECT_NE(rig_->Planner().Fields.df[PF_ClosestAptWind4].lState, FIELD_VALUE);
  // A wind on a listed line is taken.
  ASSERT_TRUE(rig_->Type(0, "T20"));
  ASSERT_TRUE(rig_->Keys(0, "<3R>"));
  EXPECT_EQ(rig_->Scratchpad(0), "");
  EXPECT_NE(Table().dWind[2], 0.0);
  EXPECT_EQ(Cols(7, 20, 24), "TL020");
}

// EFOB/WIND opened before the pilot chose a fifth airport hides that line's
// wind; the airport entered afterwards on CLOSEST AIRPORTS is predicted with
// the aircraft's wind (its wind in brackets, PLANNER's mark for it), not
// with none, and EFOB/WIND then offers its brackets.
TEST_F(ClosestPage, PilotsAirportChosenAfterEfobWindHasTheAircraftsWind) {
  Start();
  Aligned();
  List(4);
  const DataField* df = rig_->Planner().Fields.df;
  Show(kClosest);
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kClosestWind);
  EXPECT_EQ(Cols(11, 20, 24), kDot + kDot + kDot + kDot + kDot);  // no fifth airport: no wind
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kClosest);
  ASSERT_TRUE(rig_->Type(0, "XADS"));
  ASSERT_TRUE(rig_->Keys(0, "<5L>"));
  ASSERT_EQ(rig_->Scratchpad(0), "");
  ASSERT_EQ(Table().lNbLines, 5);
  for (PlannerField f : {PF_ClosestAptWind1, PF_ClosestAptWind4, PF_ClosestAptWind5})
    EXPECT_EQ(df[f].lState, FIELD_BRACKETS) << f;
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kClosestWind);
  EXPECT_EQ(Cols(11, 1, 4), "XADS");
  EXPECT_EQ(Cols(11, 20, 24), "[   ]");
}

TEST_F(ClosestPage, WithoutPositionTheFreezePromptIsBlank) {
  Start();
  List(2);
  Show(kClosest);
  EXPECT_EQ(Text(13).find("FREEZE"), std::string::npos);
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kClosest);
}

class PredGpsPage : public NavPages {};

TEST_F(PredGpsPage, DestinationEtaGivesDashesThatFourRefreshesTurnToAvailable) {
  Start();
  SPlanner& pl = rig_->Planner();
  std::snprintf(pl.PrimaryFPLN.szTo, sizeof pl.PrimaryFPLN.szTo, "XADS");
  Show(kPredGps);
  EXPECT_EQ(Cols(3, 1, 4), "XADS");
  EXPECT_EQ(Cols(3, 21, 24), "{18}{18}{18}{18}");
  ASSERT_TRUE(rig_->Type(0, "1230"));
  ASSERT_TRUE(rig_->Keys(0, "<1R>"));
  ASSERT_EQ(rig_->Scratchpad(0), "");
  const char* steps[] = {"-  -   -  -  -   -  -", "-  -   -  Y  -   -  -", "-  -   Y  Y  Y   -  -",
                         "-  Y   Y  Y  Y   Y  -", "Y  Y   Y  Y  Y   Y  Y"};
  // The entry's own cycle may already have refreshed the page once (PLANNER
  // cycles after the MCDU): the line is dashes or the first step.
  const std::string first = Cols(5, 3, 23);
  ASSERT_TRUE(first == steps[0] || first == steps[1]) << first;
  for (size_t k = first == steps[0] ? 1 : 2; k < std::size(steps); ++k) {
    rig_->Mcdu(0).MajCurPage(-1);
    EXPECT_EQ(Cols(5, 3, 23), steps[k]);
  }
  rig_->Mcdu(0).MajCurPage(-1);
  EXPECT_EQ(Cols(5, 3, 23), steps[4]);
  // No waypoint: its line stays hidden.
  EXPECT_EQ(Cols(7, 1, 2), "[ ");
}

TEST_F(PredGpsPage, ClrOnASatelliteLineMovesTheOthersUpAndBeyondTheCountIsRefused) {
  Start();
  PredGpsValues& g = rig_->Planner().Fields.Pages.PredGps;
  g.lCount = 2;
  g.lDeselSat[0] = 12;
  g.lDeselSat[1] = 31;
  Show(kPredGps);
  EXPECT_EQ(Cols(11, 1, 2), "12");
  EXPECT_EQ(Cols(11, 23, 24), "31");
  ASSERT_TRUE(rig_->Keys(0, "<CLR><5L>"));
  EXPECT_EQ(g.lCount, 1);
  EXPECT_EQ(Cols(11, 1, 2), "31");
  EXPECT_EQ(Cols(11, 23, 24), "[]");
  ASSERT_TRUE(rig_->Keys(0, "<CLR><6R>"));
  EXPECT_EQ(rig_->Scratchpad(0), "NOT ALLOWED");
  EXPECT_EQ(g.lCount, 1);
}

}  // namespace

// ---- REPORT ----

namespace {

constexpr int32_t kReport = 107;

TEST_F(NavPages, ReportShowsTimeBeforeTakeOffAndTheStepClimbInCruise) {
  Start();
  rig_->FakePredictions([](SPlanner&) {});
  Steerer().lPhase = PHASE_PREFLIGHT;
  Show(kReport);
  EXPECT_EQ(Cols(2, 15, 18), "TIME");
  EXPECT_EQ(Cols(12, 10, 13), "TIME");
  // No vertical event before the cruise.
  EXPECT_EQ(Text(10).find("UTC"), std::string::npos);

  FPLN& p = rig_->Planner().PrimaryFPLN;
  p.lPredValid = 1;
  p.Steps.lStepCount = 1;
  p.Steps.Step[0].dTime = 754.0;  // 12:34
  p.Steps.Step[0].dDist = 123.0;
  p.Steps.Step[0].lAlt = 39000;
  p.Steps.Step[0].lDir = 1;
  Steerer().lPhase = PHASE_CRUISE;
  Show(kReport);
  EXPECT_EQ(Cols(2, 15, 18), " UTC");
  EXPECT_EQ(Cols(10, 2, 4), "S/C");
  EXPECT_EQ(Cols(11, 10, 13), "1234");
  EXPECT_EQ(Cols(11, 15, 18), " 123");
  EXPECT_EQ(Cols(11, 4, 8), "39000");
  // A descent step is labelled S/D.
  p.Steps.Step[0].lDir = 0;
  Show(kReport);
  EXPECT_EQ(Cols(10, 2, 4), "S/D");
}

TEST_F(NavPages, ReportAltitudesAreFlightLevelsAboveTheTakeOffThenTheApproachTransitionAltitude) {
  Start();
  rig_->FakePredictions([](SPlanner&) {});
  FPLN& p = rig_->Planner().PrimaryFPLN;
  while (p.lNbL > 0) DelEleFpln(&p.lNbL, p.L, p.lNbL - 1);
  std::snprintf(p.szTo, sizeof p.szTo, "XADS");
  for (const char* ident : {"XAOR", "XWA01", "XADS"}) ASSERT_NE(pxtest::Add(p, 2, ident, 2700.0, 300.0), nullptr);
  p.L[0]->lType = 11;
  p.L[2]->lType = 12;
  p.L[1]->lTypeRte = 1;
  p.L[1]->dPredAlt = 12000.0;
  p.lPredValid = 1;
  p.Steps.lStepCount = 1;
  p.Steps.Step[0].lAlt = 39000;
  struct Case {
    int32_t lPhase, lTakeOffTrans, lApprTrans;
    int32_t lLine, lCol;  // the altitude shown
    const char* text;
  };
  const Case cases[] = {
      {PHASE_CRUISE, 18000, 41000, 11, 4, "FL390"},   // the step, by the take-off value
      {PHASE_CRUISE, 41000, 18000, 11, 4, "39000"},
      {PHASE_DESCENT, 18000, 10000, 5, 20, "FL120"},  // the TO waypoint, by the approach value
      {PHASE_DESCENT, 10000, 18000, 5, 20, "12000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lPhase) + " " + c.text);
    Steerer().lPhase = c.lPhase;
    p.lTransAlt = c.lTakeOffTrans;
    p.lApprTransAlt = c.lApprTrans;
    Show(kReport);
    EXPECT_EQ(Cols(c.lLine, c.lCol, c.lCol + 4), c.text);
  }
}

}  // namespace

// ---- The older layouts (FMGS load below 2) ----

namespace {

class OlderLayout : public NavPages {
 protected:
  void StartOld() {
    pxtest::McduPageRig::Options o;
    o.lFmgsLoad = 1;
    rig_.reset();
    rig_ = std::make_unique<pxtest::McduPageRig>(navdb::SampleNavDb(), o);
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    rn_ = &rig_->StandInRadioNav();
    ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  }
};

// POSITION MONITOR frozen, then the IRS detail page of the older layout,
// which has no FREEZE key: entered, it starts live and follows the aircraft.
TEST_F(OlderLayout, IrsDetailEnteredAfterAFrozenPositionMonitorIsLive) {
  StartOld();
  Aligned();
  Show(kPosMonitor);
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  ASSERT_EQ(Cols(13, 1, 9), "<UNFREEZE");
  Show(kIrsMonitor);
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kIrsDetail);
  const std::string before = Text(3);
  rig_->ModelAv().dLatitude += 30.0;  // half a degree north
  rig_->Idle(5);                      // past the 2 s between redraws
  EXPECT_NE(Text(3), before);
}

TEST_F(OlderLayout, ProgToFixAndClrUseFieldsFourteenToSixteen) {
  StartOld();
  Aligned();
  Steerer().lPhase = PHASE_CRUISE;
  Steerer().lTrueRef = 1;
  rn_->lAccClass = 3;
  Show(kProg);
  EXPECT_EQ(Cols(12, 11, 14), "HIGH");
  EXPECT_EQ(Cols(12, 1, 9), "VOR1/FREQ");
  rig_->Idle(1);                        // PLANNER posts "ENTER DEST DATA"
  ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  ASSERT_TRUE(rig_->Type(0, "XWA01"));
  ASSERT_TRUE(rig_->Keys(0, "<4R>"));
  ASSERT_EQ(rig_->Scratchpad(0), "");
  EXPECT_EQ(Cols(9, 18, 22), "XWA01");
  EXPECT_EQ(Cols(9, 4, 6), "360");  // due north
  ASSERT_TRUE(rig_->Keys(0, "<CLR><4R>"));
  EXPECT_EQ(Cols(9, 4, 6), "---");
  EXPECT_EQ(Cols(9, 18, 19), "[ ");
  // The accuracy class below 3 is LOW.
  rn_->lAccClass = 2;
  Show(kProg);
  EXPECT_EQ(Cols(12, 11, 14), "LOW ");
}

// The older layout with GPS primary installed, a TO fix XADS on 4R: XWA02
// typed on 5L is an UPDATE AT, waiting for its CONFIRM *, and the TO fix
// stays XADS (left unprimed, 5L would take the pending kind of the last
// 4R entry and replace the TO fix).
TEST_F(OlderLayout, WithGpsPrimaryUpdateAtAfterAToFixIsStillAnUpdate) {
  pxtest::McduPageRig::Options o;
  o.lFmgsLoad = 1;
  o.lGps = 2;
  rig_ = std::make_unique<pxtest::McduPageRig>(navdb::SampleNavDb(), o);
  ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
  rig_->Idle(1);
  ASSERT_TRUE(rig_->Keys(0, "<INIT><CLR>"));
  ASSERT_TRUE(rig_->Type(0, "XAOR/XADS"));
  ASSERT_TRUE(rig_->Keys(0, "<1R>", 2));
  ASSERT_TRUE(rig_->Keys(0, "<6R>", 2));  // INSERT* XAODS01
  ASSERT_TRUE(rig_->Keys(0, "<3R>", 2));  // ALIGN IRS
  ASSERT_TRUE(rig_->Keys(0, "<PROG>", 2));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kProg) << rig_->Dump(0);
  for (int32_t n = 0; n < 5 && !rig_->Scratchpad(0).empty(); ++n) ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  ASSERT_TRUE(rig_->Type(0, "XADS"));
  ASSERT_TRUE(rig_->Keys(0, "<4R>", 2));
  ASSERT_EQ(Cols(9, 18, 21), "XADS") << rig_->Dump(0);
  ASSERT_TRUE(rig_->Type(0, "XWA02"));
  ASSERT_TRUE(rig_->Keys(0, "<5L>", 2));
  EXPECT_EQ(rig_->Scratchpad(0), "") << rig_->Dump(0);
  EXPECT_EQ(Cols(10, 7, 23), "CONFIRM UPDATE AT") << rig_->Dump(0);
  EXPECT_EQ(Cols(11, 18, 24), " XWA02*") << rig_->Dump(0);
  EXPECT_EQ(Cols(9, 18, 21), "XADS") << rig_->Dump(0);
  ASSERT_TRUE(rig_->Keys(0, "<5R>", 2));
  EXPECT_DOUBLE_EQ(rig_->ModelAv().dLatitude, 2780.0);
  EXPECT_DOUBLE_EQ(rig_->ModelAv().dLongitude, 300.0);
}

TEST_F(OlderLayout, IrsDetailShowsItsNumberAndClosestAirportsItsFifthLineGreen) {
  StartOld();
  Aligned();
  Show(kIrsMonitor);
  ASSERT_TRUE(rig_->Keys(0, "<2L>"));
  EXPECT_EQ(Cols(1, 11, 14), "IRS2");
  EXPECT_EQ(Cols(13, 1, 7), "<RETURN");
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  EXPECT_EQ(Cols(1, 14, 14), "3");
  // CLOSEST AIRPORTS: five computed lines, the fifth green and without a key.
  ClosestAptTable& c = rig_->Planner().Fields.Pages.Closest;
  c.lValid = 1;
  c.lFrozen = 1;
  c.lNbLines = 5;
  std::memcpy(c.szIdent[4], "XAP5", 5);
  Show(kClosest);
  EXPECT_EQ(Cols(11, 1, 4), "XAP5");
  EXPECT_EQ(AttrCols(11, 1, 4), "VVVV");
  ASSERT_TRUE(rig_->Type(0, "XADS"));
  ASSERT_TRUE(rig_->Keys(0, "<5L>"));
  EXPECT_EQ(rig_->Scratchpad(0), "NOT ALLOWED");
}

}  // namespace

namespace {

// PROG first shown in the cruise, the flight prepared with its weights but
// PROG never opened before: OPT shows dashes until PLANNER has worked out a
// level, then the level for the distance to go and the weight, from the
// first computation in cruise (none of the weight counted as fuel burnt).
TEST(ProgOpt, FirstShownInCruiseOptIsDashedThenTheLevelForTheWeight) {
  pxtest::McduPageRig rig(navdb::SampleNavDb());
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  ASSERT_NO_FATAL_FAILURE(page_rig_steps::PlanWithWeights(rig));
  pxtest::McduPageRig::Flight f;
  f.lPhase = PHASE_CRUISE;
  f.dAltitudeFt = 35000.0;
  rig.Fly(f);
  ASSERT_TRUE(rig.Keys(0, "<PROG>", 0));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, 77) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 3, 10, 14), "-----") << rig.Dump(0);
  // the primary plan's predictions come every fourth run, 2 s apart
  const int32_t& opt = rig.Planner().Fields.Pages.lProgOptFl;
  for (int32_t n = 0; n < 40 && opt <= 0; ++n) rig.Idle(1);
  rig.Idle(1);
  // the A330's light band (below 175 t) within 300 NM: 0.935 x NM + 76.5,
  // to the ten below
  const double d = rig.Planner().PrimaryFPLN.dDistDest, w = rig.ModelAv().dGrossWeight;
  ASSERT_LT(w, 175.0);
  ASSERT_LT(d, 300.0);
  const int32_t want = static_cast<int32_t>(0.935 * d + 76.5) / 10 * 10;
  const std::string shown = rig.Cols(0, 3, 10, 14);
  ASSERT_EQ(shown.substr(0, 2), "FL") << rig.Dump(0);
  EXPECT_NEAR(std::stoi(shown.substr(2)), want, 10) << rig.Dump(0);
}

}  // namespace
