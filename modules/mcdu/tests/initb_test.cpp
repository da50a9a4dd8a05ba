// INIT B on the page rig: the fuel-planning title and 3R prompt by state, the
// weights in the crew's unit, the confirmation's maximum-level check on both
// MCDUs and the first ZFWCG/ZFW entry.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "mcdurig/page_rig.h"
#include "planner/fake_modules.h"

namespace {

constexpr int32_t kInitB = 1;

class InitBPage : public ::testing::Test {
 protected:
  void Start(int32_t lLoad = 2) {
    pxtest::McduPageRig::Options o;
    o.lFmgsLoad = lLoad;
    rig_ = std::make_unique<pxtest::McduPageRig>(navdb::SampleNavDb(), o);
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    ASSERT_TRUE(rig_->Keys(0, "<INIT><CLR><K13>"));
    ASSERT_EQ(rig_->Mcdu(0).lCurPage, kInitB);
    rig_->FakePredictions(nullptr);  // the fuel-planning state stays as a test sets it
  }
  SPlanner& Pl() { return rig_->Planner(); }
  FPLN& Plan() { return Pl().PrimaryFPLN; }
  PlanPageValues& Pv() { return Pl().Fields.Pages.Plan[0]; }
  // ZFW, CRZ FL and TO set: what fuel planning needs.
  void ReadyForPlanning() {
    Pl().Fields.df[PF_InitBZfw].lState = FIELD_VALUE;
    Pl().Fields.df[PF_InitACrzFl].lState = FIELD_VALUE;
    std::snprintf(Plan().szTo, sizeof Plan().szTo, "XADS");
  }
  // INIT B entered again (through INIT A), so its enter handler runs.
  void Reenter() { ASSERT_TRUE(rig_->Keys(0, "<K12><K13>")); }
  // Columns from..to of a line's characters and attribute letters.
  std::string Chars(int32_t side, int32_t line, int32_t from, int32_t to) {
    return rig_->Screen(side).Line(line).substr(from - 1, to - from + 1);
  }
  std::string Attrs(int32_t line, int32_t from, int32_t to) {
    return rig_->Screen(0).Attr(line).substr(from - 1, to - from + 1);
  }
  std::unique_ptr<pxtest::McduPageRig> rig_;
};

TEST_F(InitBPage, TitleAndPromptFollowTheFuelPlanningState) {
  Start();
  ReadyForPlanning();
  struct Case {
    int32_t state;
    const char* title;   // line 1, columns 2..21
    const char* prompt1; // line 6, columns 20..24
    const char* attr1;
    const char* prompt2; // line 7, columns 16..24 ("}" the right arrow)
    const char* attr2;
  };
  const Case cases[] = {
      {0, "         INIT       ", "FUEL ", "aaaa", "PLANNING}", "AAAAAAAAA"},
      {1, "INIT FUEL PLANNING  ", "FUEL ", "vvvv", "PLANNING ", "VVVVVVVV"},
      {2, "INIT FUEL PLANNING  ", "BLOCK", "ccccc", " CONFIRM*", "CCCCCCCCC"},
      {3, "INIT FUEL PREDICTION", "     ", "", "         ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Pv().lFuelPlanState = c.state;
    Reenter();
    EXPECT_EQ(Chars(0, 1, 2, 21), c.title);
    EXPECT_EQ(Chars(0, 6, 20, 24), c.prompt1);
    EXPECT_EQ(Attrs(6, 20, 19 + static_cast<int32_t>(std::strlen(c.attr1))), c.attr1);
    EXPECT_EQ(Chars(0, 7, 16, 24), c.prompt2);
    EXPECT_EQ(Attrs(7, 16, 15 + static_cast<int32_t>(std::strlen(c.attr2))), c.attr2);
  }
  // Without ZFW, state 0 shows no prompt and state 3 the plain title.
  Pl().Fields.df[PF_InitBZfw].lState = FIELD_BOXES;
  Pv().lFuelPlanState = 0;
  Reenter();
  EXPECT_EQ(Chars(0, 6, 20, 24), "     ");
  Pv().lFuelPlanState = 3;
  Reenter();
  EXPECT_EQ(Chars(0, 1, 2, 21), "         INIT       ");
}

TEST_F(InitBPage, ThreeRAsksForPlanningThenConfirmsTheBlock) {
  Start();
  ReadyForPlanning();
  Reenter();
  ASSERT_TRUE(rig_->Keys(0, "<3R>"));
  ASSERT_EQ(Pv().lFuelPlanState, 1) << rig_->Screen(0).Dump();
  EXPECT_EQ(Chars(0, 1, 2, 19), "INIT FUEL PLANNING");
  EXPECT_EQ(Chars(0, 5, 20, 24), "---.-");  // the block waits for the planning
  Pv().lFuelPlanState = 2;  // PLANNER computed the block
  Plan().dBlock = 12.5;
  Reenter();
  EXPECT_EQ(Chars(0, 5, 20, 24), " 12.5");
  EXPECT_EQ(Attrs(5, 21, 24), "cccc");  // small until confirmed
  ASSERT_TRUE(rig_->Keys(0, "<3R>"));
  EXPECT_EQ(Pv().lFuelPlanState, 3);
  EXPECT_EQ(Plan().lBlockSet, 1);
  EXPECT_EQ(Chars(0, 1, 2, 21), "INIT FUEL PREDICTION");
  EXPECT_EQ(Attrs(5, 21, 24), "CCCC");
  // Confirmed: 3R has nothing more to do.
  ASSERT_TRUE(rig_->Keys(0, "<3R>"));
  EXPECT_EQ(rig_->Scratchpad(0), "NOT ALLOWED");
}

TEST_F(InitBPage, WeightsShowInThousandsOfPoundsWhenAsked) {
  Start();
  rig_->Host().Record().lUnitLb = 1;
  Pv().lFuelPlanState = 3;
  Plan().dBlock = 10.0;
  Reenter();
  EXPECT_EQ(Chars(0, 5, 20, 24), " 22.0");
}

TEST_F(InitBPage, ConfirmingABlockAboveTheMaximumLevelWarnsBothMcdus) {
  Start();
  ReadyForPlanning();
  rig_->ModelAv().GetMaxAlt = [](double) { return 35000.0; };
  for (int32_t fl : {370, 350}) {
    SCOPED_TRACE(fl);
    Plan().lCrzFl = fl;
    Pv().lFuelPlanState = 2;
    Reenter();
    ASSERT_TRUE(rig_->Keys(0, "<3R>"));
    const std::string warned = fl > 350 ? "CRZ FL ABOVE MAX FL" : "";
    EXPECT_EQ(rig_->Scratchpad(0), warned);
    EXPECT_EQ(rig_->Scratchpad(1), warned);
    for (int32_t side : {0, 1}) rig_->Mcdu(side).EffAllMessages(1);
  }
}

TEST_F(InitBPage, TheFirstZfwEntryNeedsBothParts) {
  Start(3);  // from load 3 the ZFWCG starts boxed
  ASSERT_EQ(Pl().Fields.df[PF_InitBZfwCg].lState, FIELD_BOXES);
  const double cg = Plan().dZfwCg;
  ASSERT_TRUE(rig_->Type(0, "25.0"));
  ASSERT_TRUE(rig_->Keys(0, "<1R>"));
  EXPECT_EQ(rig_->Scratchpad(0), "FORMAT ERROR");
  EXPECT_EQ(Plan().dZfwCg, cg);
  ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  EXPECT_EQ(rig_->Scratchpad(0), "25.0");
}

// A ZFWCG/ZFW entry refused in either part changes nothing: the parts are
// all tried before the first is entered. 8.0 to 50.0 % and 35.0 to 350.0 t
// are the limits; one past each is refused.
TEST_F(InitBPage, ARefusedZfwEntryChangesNeitherPart) {
  Start(3);
  struct Case {
    const char* szTyped;
    const char* szMessage;
  };
  const Case cases[] = {
      {"25.0/1200.0", "ENTRY OUT OF RANGE"}, {"25.0/350.1", "ENTRY OUT OF RANGE"},
      {"25.0/34.9", "ENTRY OUT OF RANGE"},   {"50.1/200.0", "ENTRY OUT OF RANGE"},
      {"25.0/12X", "FORMAT ERROR"},          {"2X/200.0", "FORMAT ERROR"},
  };
  const double cg = Plan().dZfwCg, zfw = Plan().dZfw;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.szTyped);
    ASSERT_TRUE(rig_->Type(0, c.szTyped));
    ASSERT_TRUE(rig_->Keys(0, "<1R>"));
    EXPECT_EQ(rig_->Scratchpad(0), c.szMessage);
    EXPECT_EQ(Plan().dZfwCg, cg);
    EXPECT_EQ(Plan().dZfw, zfw);
    EXPECT_EQ(Pl().Fields.df[PF_InitBZfwCg].lState, FIELD_BOXES);
    EXPECT_EQ(Pl().Fields.df[PF_InitBZfwCg].lEntered, 0);
    EXPECT_EQ(Pl().Fields.df[PF_InitBZfw].lState, FIELD_BOXES);
    ASSERT_TRUE(rig_->Keys(0, "<CLR><CLR HELD>"));
  }
  // Both parts at their limits are taken together.
  ASSERT_TRUE(rig_->Type(0, "8.0/350.0"));
  ASSERT_TRUE(rig_->Keys(0, "<1R>"));
  EXPECT_EQ(rig_->Scratchpad(0), "");
  EXPECT_EQ(Plan().dZfwCg, 8.0);
  EXPECT_DOUBLE_EQ(Plan().dZfw, 350.0);
}

// INIT B left on the screen through the take-off: a BLOCK typed in flight
// is the plan's, but the aircraft is fuelled only on the ground.
TEST_F(InitBPage, ABlockTypedInFlightDoesNotFuelTheAircraft) {
  Start();
  ASSERT_TRUE(rig_->Type(0, "25/180"));
  ASSERT_TRUE(rig_->Keys(0, "<1R>"));
  ASSERT_TRUE(rig_->Type(0, "40"));
  ASSERT_TRUE(rig_->Keys(0, "<2R>"));
  ASSERT_DOUBLE_EQ(rig_->ModelAv().dFob, 40.0);  // fuelled on the ground
  rig_->Fly({PHASE_CRUISE, 20000.0, 280.0, 0.0});
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kInitB);
  for (int32_t k = 0; k < 5 && !rig_->Scratchpad(0).empty(); ++k) ASSERT_TRUE(rig_->Keys(0, "<CLR>"));
  ASSERT_EQ(rig_->Scratchpad(0), "");
  const double dFob = rig_->ModelAv().dFob;
  ASSERT_TRUE(rig_->Type(0, "90"));
  ASSERT_TRUE(rig_->Keys(0, "<2R>"));
  EXPECT_DOUBLE_EQ(Plan().dBlock, 90.0);
  EXPECT_NEAR(rig_->ModelAv().dFob, dFob, 0.1);  // the burn of a cycle, no more
}

}  // namespace
