// INIT A on the page rig: both MCDUs on the headless drivers over PLANNER in
// process and DATABASE.so on the sample navigation database. Lines are read
// in the page notation ({hh} a glyph, "·" an empty cell).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mcdurig/page_rig.h"
#include "planner/fake_modules.h"

namespace {

constexpr int32_t kInitA = 0, kInitB = 1, kFplnA = 64;

class InitAPage : public ::testing::Test {
 protected:
  void Start(const pxtest::McduPageRig::Options& o = {}) {
    rig_ = std::make_unique<pxtest::McduPageRig>(navdb::SampleNavDb(), o);
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    ASSERT_TRUE(rig_->Keys(0, "<INIT><CLR>"));  // CLR takes "A/C POSITION INVALID"
    ASSERT_EQ(rig_->Mcdu(0).lCurPage, kInitA);
    ASSERT_EQ(rig_->Scratchpad(0), "");
  }
  // FROM/TO typed on 1R, then back on INIT A with the scratchpad empty.
  void CityPair() {
    ASSERT_TRUE(rig_->Type(0, "XAOR/XADS"));
    ASSERT_TRUE(rig_->Keys(0, "<1R>"));
    ASSERT_TRUE(rig_->Keys(0, "<INIT>"));
    ASSERT_EQ(rig_->Mcdu(0).lCurPage, kInitA);
  }
  FPLN& Plan() { return rig_->Planner().PrimaryFPLN; }
  std::string Text(int32_t line) { return rig_->Text(0, line); }
  std::string Attr(int32_t line) { return rig_->Attr(0, line); }
  // Columns from..to (1-based) of a line in the notation: cells are single
  // characters, "{hh}" glyphs or "·".
  std::string Cols(int32_t line, int32_t from, int32_t to) {
    return rig_->Cols(0, line, from, to);
  }
  std::string AttrCols(int32_t line, int32_t from, int32_t to) {
    const std::string a = rig_->Screen(0).Attr(line);
    return a.substr(from - 1, to - from + 1);
  }

  // The messages the scratchpad shows, each taken by CLR, until it is empty.
  std::vector<std::string> ClearMessages() {
    std::vector<std::string> seen;
    for (int32_t k = 0; k < 5 && !rig_->Scratchpad(0).empty(); ++k) {
      seen.push_back(rig_->Scratchpad(0));
      if (!rig_->Keys(0, "<CLR>")) break;
    }
    return seen;
  }

  std::unique_ptr<pxtest::McduPageRig> rig_;
};

TEST_F(InitAPage, AtStartTheNextPageArrowBoxesAndTropopauseShow) {
  Start();
  EXPECT_EQ(Cols(1, 22, 24), "\xC2\xB7{13}\xC2\xB7");
  EXPECT_EQ(AttrCols(1, 23, 23), "B");
  // FROM/TO: boxes, "/", boxes, amber and large.
  EXPECT_EQ(Cols(3, 16, 24), "{18}{18}{18}{18}/{18}{18}{18}{18}");
  EXPECT_EQ(AttrCols(3, 16, 24), "AAAAAAAAA");
  // The tropopause's default, small cyan at column 20.
  EXPECT_EQ(Cols(13, 20, 24), "36090");
  EXPECT_EQ(AttrCols(13, 20, 24), "ccccc");
}

TEST_F(InitAPage, FromLoadFourTheNextPageIsBothSlewArrows) {
  pxtest::McduPageRig::Options o;
  o.lFmgsLoad = 4;
  Start(o);
  EXPECT_EQ(Cols(1, 23, 24), "{12}{13}");
}

TEST_F(InitAPage, WithAnEngineRunningTheArrowGoesAndInitBIsRefused) {
  Start();
  pxtest::FakeManettes::Rec().lEngineRunning[1] = 1;
  ASSERT_TRUE(rig_->Keys(0, "<INIT>"));
  EXPECT_EQ(Cols(1, 23, 23), " ");
  ASSERT_TRUE(rig_->Keys(0, "<K13>"));
  EXPECT_EQ(rig_->Scratchpad(0), "NOT ALLOWED");
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kInitA);
}

TEST_F(InitAPage, SlewKeysTurnToInitB) {
  Start();
  ASSERT_TRUE(rig_->Keys(0, "<K12>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kInitB);
  EXPECT_EQ(rig_->Scratchpad(0), "");
}

TEST_F(InitAPage, AFlightNumberTypedOnTheKeyboardReachesThePlan) {
  Start();
  ASSERT_TRUE(rig_->Type(0, "AB1234"));
  ASSERT_TRUE(rig_->Keys(0, "<3L>"));
  EXPECT_STREQ(Plan().szFltNbr, "AB1234");
  EXPECT_EQ(Cols(7, 1, 10), "AB1234    ");
  EXPECT_EQ(AttrCols(7, 1, 6), "CCCCCC");
  EXPECT_EQ(rig_->Scratchpad(0), "");
}

TEST_F(InitAPage, ACityPairFillsThePlanAndAsksForTheIrsAlignment) {
  Start();
  CityPair();
  EXPECT_STREQ(Plan().szFrom, "XAOR");
  EXPECT_STREQ(Plan().szTo, "XADS");
  EXPECT_EQ(Cols(3, 16, 24), "XAOR/XADS");
  EXPECT_EQ(Cols(7, 15, 24), "ALIGN IRS{13}");
  EXPECT_EQ(AttrCols(7, 15, 24), "AAAAAAAAAA");
  // The arrows stand beside the selected value: LONG at the start.
  EXPECT_EQ(Cols(8, 19, 20), "{11}{10}");
  ASSERT_TRUE(rig_->Keys(0, "<4L>"));
  EXPECT_EQ(Cols(8, 4, 5), "{11}{10}");
  EXPECT_EQ(Cols(8, 19, 20), "  ");
}

TEST_F(InitAPage, RefusedEntriesKeepTheTypedTextAndThePlan) {
  Start();
  CityPair();  // the cost index takes entries once the city pair is known
  struct Case {
    const char* typed;
    const char* key;
    const char* message;
  };
  for (const Case& c : {Case{"1000", "<5L>", "ENTRY OUT OF RANGE"}, Case{"ABC", "<5L>", "FORMAT ERROR"}}) {
    SCOPED_TRACE(c.typed);
    const int32_t before = Plan().lCostIndex;
    ASSERT_TRUE(rig_->Type(0, c.typed));
    ASSERT_TRUE(rig_->Keys(0, c.key));
    EXPECT_EQ(rig_->Scratchpad(0), c.message);
    EXPECT_EQ(Plan().lCostIndex, before);
    ASSERT_TRUE(rig_->Keys(0, "<CLR>"));  // the message goes, the text comes back
    EXPECT_EQ(rig_->Scratchpad(0), c.typed);
    ASSERT_TRUE(rig_->Keys(0, "<CLR HELD>"));
  }
}

TEST_F(InitAPage, SlewKeysMoveTheSelectedPositionByATenthOfAMinute) {
  Start();
  CityPair();
  ASSERT_TRUE(rig_->Type(0, "4830.0N"));
  ASSERT_TRUE(rig_->Keys(0, "<4L>"));
  ASSERT_EQ(Cols(9, 1, 7), "4830.0N") << rig_->Scratchpad(0);
  ASSERT_TRUE(rig_->Keys(0, "<4L>"));  // LAT selected
  ASSERT_TRUE(rig_->Keys(0, "<K14>"));
  EXPECT_EQ(Cols(9, 1, 7), "4830.1N");
  ASSERT_TRUE(rig_->Keys(0, "<K15><K15>"));
  EXPECT_EQ(Cols(9, 1, 7), "4829.9N");
  EXPECT_DOUBLE_EQ(Plan().InitPos[0].dValue, 2909.9);
}

TEST_F(InitAPage, AlignIrsBlanksThePromptAndPostsGpsPrimaryOnBoth) {
  Start();
  rig_->Host().Record().lGps = 2;
  pxtest::FakeRadioNav::Rec().lGpsPrimary = 1;
  static std::vector<int32_t> nd;
  nd.clear();
  pxtest::FakeNd::Rec().NdMsgPosted = [](int32_t n) { nd.push_back(n); };
  CityPair();
  ASSERT_TRUE(rig_->Keys(0, "<3R>"));
  EXPECT_EQ(Cols(7, 15, 24), "          ");
  EXPECT_EQ(rig_->Planner().Fields.Pages.lPosChanged, 0);
  EXPECT_EQ(rig_->Scratchpad(0), "GPS PRIMARY");
  EXPECT_EQ(rig_->Scratchpad(1), "GPS PRIMARY");
  EXPECT_EQ(nd, std::vector<int32_t>{24});
  // Pressed again with the prompt blank, nothing happens.
  ASSERT_TRUE(rig_->Keys(0, "<CLR><3R>"));
  EXPECT_EQ(nd.size(), 1u);
}

TEST_F(InitAPage, WindIsRefusedWhileTheOtherMcduShowsATemporaryPlan) {
  Start();
  rig_->Mcdu(1).lCurFpln = 2;
  ASSERT_TRUE(rig_->Keys(0, "<5R>"));
  EXPECT_EQ(rig_->Scratchpad(0), "TMPY F-PLN EXISTS");
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kInitA);
  rig_->Mcdu(1).lCurFpln = 0;
  ASSERT_TRUE(rig_->Keys(0, "<CLR><5R>"));
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, 99);
}

TEST_F(InitAPage, EndInitPagesGoesToTheFlightPlanAndAsksForTheWeights) {
  Start();
  ASSERT_EQ(rig_->Mcdu(0).EndInitPages(), 0);
  rig_->Idle(1);
  EXPECT_EQ(rig_->Mcdu(0).lCurPage, kFplnA);
  EXPECT_EQ(rig_->Mcdu(0).lFirstLine, 0);
  EXPECT_EQ(rig_->Scratchpad(0), "INITIALIZE WEIGHTS");
  EXPECT_EQ(rig_->Screen(0).Attr(14).substr(0, 1), "A");
}

// INIT A left on the screen through the take-off still takes a city pair
// in flight, but the IRS are not aligned in the air: no ALIGN IRS prompt, no
// message asking for it, and 3R moves neither the aircraft nor its altitude.
TEST_F(InitAPage, InFlightANewCityPairOffersNoIrsAlignment) {
  Start();
  CityPair();
  ASSERT_TRUE(rig_->Keys(0, "<3R>"));  // aligned on the ground
  rig_->Fly({PHASE_CRUISE, 20000.0, 280.0, 0.0});
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kInitA);  // INIT A still shown
  ASSERT_TRUE(rig_->Type(0, "XADS/XAOR"));
  ASSERT_TRUE(rig_->Keys(0, "<1R>"));
  ASSERT_STREQ(Plan().szFrom, "XADS");
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));  // RETURN from the route list
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kInitA);
  EXPECT_EQ(Cols(7, 15, 24), "          ");
  for (const std::string& m : ClearMessages()) EXPECT_NE(m, "ALIGN IRS");
  ASSERT_EQ(rig_->Scratchpad(0), "");
  const SModelAv before = rig_->ModelAv();
  ASSERT_TRUE(rig_->Keys(0, "<3R>"));
  // the aircraft flies on where it was: a few hundred metres in a cycle
  EXPECT_NEAR(rig_->ModelAv().dLatitude, before.dLatitude, 1.0);
  EXPECT_NEAR(rig_->ModelAv().dLongitude, before.dLongitude, 1.0);
  EXPECT_NEAR(rig_->ModelAv().dAltitude, 20000.0, 100.0);
  EXPECT_EQ(rig_->Planner().Fields.Pages.lIrsAligned, 0);
}

// A new cruise level typed in the cruise tells STEERER to decide its phase
// again (climb to a level above the aircraft), whether the crew types it on
// INIT A or on PROG.
TEST_F(InitAPage, ANewCruiseLevelInTheCruiseReachesSteererFromInitAAsFromProg) {
  Start();
  CityPair();
  ASSERT_TRUE(rig_->Keys(0, "<3R>"));  // ALIGN IRS
  ASSERT_TRUE(rig_->Type(0, "FL350"));
  ASSERT_TRUE(rig_->Keys(0, "<6L>"));
  rig_->Fly({PHASE_CRUISE, 35000.0, 280.0, 90.0});
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kInitA);
  static int32_t s_calls = 0;
  SSteerer& st = pxtest::FakeSteerer::Rec();
  st.Services.NewCrzFlPhase = [] { return ++s_calls; };
  struct Case {
    const char* page;
    const char* typed;
    const char* lsk;
    int32_t level;
  };
  // INIT A stays on the screen from the ground (the INIT key only shows it
  // before the take-off); PROG is called up in flight.
  for (const Case& c : {Case{"", "FL370", "<6L>", 370}, Case{"<PROG>", "FL390", "<1L>", 390}}) {
    SCOPED_TRACE(c.page);
    s_calls = 0;
    ASSERT_TRUE(rig_->Keys(0, c.page));
    ClearMessages();  // ENTER DEST DATA, in flight
    ASSERT_EQ(rig_->Scratchpad(0), "");
    ASSERT_TRUE(rig_->Type(0, c.typed));
    ASSERT_TRUE(rig_->Keys(0, c.lsk));
    EXPECT_EQ(Plan().lCrzFl, c.level);
    EXPECT_EQ(s_calls, 1);
  }
  st.Services.NewCrzFlPhase = nullptr;
}

}  // namespace
