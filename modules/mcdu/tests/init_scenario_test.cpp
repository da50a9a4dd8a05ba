// A crew's initialisation typed on MCDU 1 with MCDU 2 beside it, over the
// real PLANNER and its predictions and the sample navigation database, whose
// XAOR/XADS pair has the routes XAODS01 and XAODS02: the route list, INIT A,
// INIT B with its fuel planning, a climb wind and FUEL PRED.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "mcdurig/page_rig.h"
#include "planner/plan_build.h"

namespace {

constexpr int32_t kInitA = 0, kInitB = 1, kFuelPred = 6, kClbWind = 99, kRouteSelection = 63;
constexpr int32_t kPlanningCycles = 600;  // 5 minutes of scripted time for the fuel planning

class InitScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    rig_ = std::make_unique<pxtest::McduPageRig>();
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
  }
  FPLN& Plan() { return rig_->Planner().PrimaryFPLN; }
  int32_t Page() { return rig_->Mcdu(0).lCurPage; }
  std::string Cols(int32_t line, int32_t from, int32_t to) {
    return rig_->Cols(0, line, from, to);
  }
  std::string AttrCols(int32_t line, int32_t from, int32_t to) {
    return rig_->Screen(0).Attr(line).substr(from - 1, to - from + 1);
  }
  // Text typed and sent by a key; an accepted entry leaves nothing behind.
  void Accepted(const std::string& text, const std::string& key) {
    SCOPED_TRACE(text + " " + key);
    ASSERT_TRUE(rig_->Type(0, text));
    ASSERT_TRUE(rig_->Keys(0, key));
    EXPECT_EQ(rig_->Scratchpad(0), "");
  }

  std::unique_ptr<pxtest::McduPageRig> rig_;
};

TEST_F(InitScenario, ACrewInitialisesTheFlightOnTheKeyboard) {
  ASSERT_TRUE(rig_->Keys(0, "<INIT><CLR>"));  // CLR takes "A/C POSITION INVALID"
  ASSERT_EQ(Page(), kInitA);

  // FROM/TO: the city pair's routes
  Accepted("XAOR/XADS", "<1R>");
  ASSERT_EQ(Page(), kRouteSelection);
  EXPECT_EQ(Cols(3, 1, 7), "XAODS01");
  EXPECT_EQ(AttrCols(3, 1, 7), "VVVVVVV");
  EXPECT_EQ(Cols(13, 18, 24), "INSERT*");
  EXPECT_EQ(AttrCols(13, 18, 24), "AAAAAAA");
  ASSERT_TRUE(rig_->Keys(0, "<6R>"));
  ASSERT_EQ(Page(), kInitA);
  EXPECT_EQ(Cols(3, 1, 7), "XAODS01");
  EXPECT_EQ(AttrCols(3, 1, 7), "CCCCCCC");
  EXPECT_EQ(rig_->Scratchpad(0), "");

  // an unknown route is refused and its text kept
  ASSERT_TRUE(rig_->Type(0, "XAODS99"));
  ASSERT_TRUE(rig_->Keys(0, "<1L>"));
  EXPECT_EQ(rig_->Scratchpad(0), "NOT IN DATA BASE");
  ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  EXPECT_EQ(rig_->Scratchpad(0), "XAODS99");
  EXPECT_STREQ(Plan().szCoRte, "XAODS01");
  for (int32_t k = 0; k < 10 && !rig_->Scratchpad(0).empty(); ++k) ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  ASSERT_EQ(rig_->Scratchpad(0), "");

  Accepted("PX123", "<3L>");
  EXPECT_STREQ(Plan().szFltNbr, "PX123");
  Accepted("50", "<5L>");
  Accepted("350/-50", "<6L>");
  EXPECT_EQ(Plan().lCrzFl, 350);
  ASSERT_EQ(Cols(7, 15, 24), "ALIGN IRS{13}");
  ASSERT_TRUE(rig_->Keys(0, "<3R>"));
  EXPECT_EQ(Cols(7, 15, 24), "          ");
  EXPECT_EQ(rig_->Planner().Fields.Pages.lPosChanged, 0);
  EXPECT_EQ(rig_->Scratchpad(0), "");

  // INIT B: weights, then the fuel planning asked, computed and confirmed
  ASSERT_TRUE(rig_->Keys(0, "<K13>"));
  ASSERT_EQ(Page(), kInitB);
  Accepted("25.0/120.0", "<1R>");
  // the speeds the PERF pages would give the predictions
  pxtest::SetPlanSpeeds(rig_->Planner(), 300.0, 0.78);
  ASSERT_TRUE(rig_->Keys(0, "<3R>"));
  EXPECT_GE(rig_->Planner().Fields.Pages.Plan[0].lFuelPlanState, 1);
  for (int32_t n = 0; n < kPlanningCycles && rig_->Planner().Fields.Pages.Plan[0].lFuelPlanState != 2; ++n) rig_->Idle(1);
  ASSERT_EQ(rig_->Planner().Fields.Pages.Plan[0].lFuelPlanState, 2) << rig_->Host().Events();
  ASSERT_TRUE(rig_->Keys(0, "<3R>"));
  EXPECT_EQ(Cols(1, 2, 21), "INIT FUEL PREDICTION");
  char block[16];
  std::snprintf(block, sizeof block, "%5.1f", Plan().dBlock);
  EXPECT_EQ(Cols(5, 20, 24), block);
  EXPECT_GT(Plan().dBlock, Plan().dTripFuel);
  EXPECT_EQ(rig_->Scratchpad(0), "");

  // a climb wind from INIT A
  ASSERT_TRUE(rig_->Keys(0, "<K12><5R>"));
  ASSERT_EQ(Page(), kClbWind);
  Accepted("270/20/5000", "<1L>");
  EXPECT_EQ(AttrCols(3, 1, 3), "CCC");
  EXPECT_EQ(Plan().ClbWind[0].lDir, 270);

  // FUEL PRED: the destination's time and fuel on board once predicted
  rig_->Idle(40);
  for (int32_t n = 0; n < kPlanningCycles && Plan().lPredValid != 1; ++n) rig_->Idle(1);
  ASSERT_TRUE(rig_->Keys(0, "<FUEL PRED>"));
  ASSERT_EQ(Page(), kFuelPred);
  EXPECT_EQ(Cols(3, 1, 4), "XADS");
  const std::string utc = Cols(3, 10, 13), efob = Cols(3, 20, 24);
  EXPECT_EQ(utc.find_first_not_of("0123456789"), std::string::npos) << utc;
  // the fuel left at the destination: the block less the trip and taxi
  const double dEfob = rig_->Planner().Fields.Pages.Plan[0].dDestEfob;
  EXPECT_GT(dEfob, 0.0);
  EXPECT_LT(dEfob, Plan().dBlock);
  char want[16];
  std::snprintf(want, sizeof want, "%5.1f", dEfob);
  EXPECT_EQ(efob, want);
  EXPECT_EQ(rig_->Scratchpad(0), "");
  // MCDU 2 shows the same plan, with nothing on its scratchpad
  ASSERT_TRUE(rig_->Keys(1, "<INIT>"));
  EXPECT_EQ(rig_->Text(1, 3).substr(0, 7), "XAODS01");
  EXPECT_EQ(rig_->Screen(1).Line(3).substr(15, 9), "XAOR/XADS");
  EXPECT_EQ(rig_->Scratchpad(1), "");
}

}  // namespace
