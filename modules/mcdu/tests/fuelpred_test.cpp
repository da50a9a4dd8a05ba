// FUEL PRED on the page rig: the engines-stopped states, the alternate
// "NONE", the JETGW line by aircraft and load, and the predicted arrival.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "mcdurig/page_rig.h"
#include "planner/fake_modules.h"

namespace {

constexpr int32_t kFuelPred = 6;

class FuelPredPage : public ::testing::Test {
 protected:
  void Start(int32_t lType = 1002, int32_t lLoad = 2, int32_t lUnitLb = 0) {
    pxtest::McduPageRig::Options o;
    o.lAircraftType = lType;
    o.lFmgsLoad = lLoad;
    o.lUnitLb = lUnitLb;
    rig_ = std::make_unique<pxtest::McduPageRig>(navdb::SampleNavDb(), o);
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    rig_->FakePredictions(nullptr);
    ASSERT_TRUE(rig_->Keys(0, "<FUEL PRED><CLR>"));
    ASSERT_EQ(rig_->Mcdu(0).lCurPage, kFuelPred);
  }
  std::string Chars(int32_t line, int32_t from, int32_t to) {
    return rig_->Screen(0).Line(line).substr(from - 1, to - from + 1);
  }
  FPLN& Plan() { return rig_->Planner().PrimaryFPLN; }
  std::unique_ptr<pxtest::McduPageRig> rig_;
};

TEST_F(FuelPredPage, EnginesStoppedShowDashesAndNoAlternate) {
  Start();
  EXPECT_EQ(Chars(7, 1, 5), "---.-") << rig_->Screen(0).Dump();  // GW
  EXPECT_EQ(Chars(7, 13, 17), "---.-");                           // FOB
  EXPECT_EQ(Chars(11, 1, 5), "---.-");                            // FINAL, enterable dashes
  EXPECT_EQ(rig_->Planner().Fields.df[PF_FuelPredFinal].lState, FIELD_DASHES);
  EXPECT_EQ(Chars(5, 1, 7), "NONE   ");
  EXPECT_EQ(Chars(6, 20, 24), "     ");  // no JETGW on an A330 at load 2
}

TEST_F(FuelPredPage, AnA340ShowsTheJetGwLine) {
  Start(1003);
  EXPECT_EQ(Chars(6, 20, 24), "JETGW");
  EXPECT_EQ(Chars(7, 20, 24), "[  .]");  // no JETGW weight yet: brackets
}

TEST_F(FuelPredPage, PredictionsShowTheDestinationTimeAndFuel) {
  Start();
  std::snprintf(Plan().szTo, sizeof Plan().szTo, "XADS");
  rig_->FakePredictions([](SPlanner& pl) {
    pl.PrimaryFPLN.dDestUtc = 754.0;  // 12:34
    pl.Fields.Pages.Plan[0].dDestEfob = 8.4;
  });
  rig_->Idle(4);
  EXPECT_EQ(Chars(3, 1, 4), "XADS");
  EXPECT_EQ(Chars(3, 10, 13), "1234") << rig_->Screen(0).Dump();
  EXPECT_EQ(Chars(3, 20, 24), "  8.4");
}

// With the pilot's unit in pounds the destination EFOB reads in thousands
// of pounds on F-PLN as on FUEL PRED: 8.4 t is 18.5.
TEST_F(FuelPredPage, PoundsShowTheDestinationFuelInPoundsOnFplnToo) {
  Start(1002, 2, 1);
  std::snprintf(Plan().szTo, sizeof Plan().szTo, "XADS");
  rig_->FakePredictions([](SPlanner& pl) {
    pl.PrimaryFPLN.dDestUtc = 754.0;
    pl.Fields.Pages.Plan[0].dDestEfob = 8.4;
  });
  rig_->Idle(4);
  EXPECT_EQ(Chars(3, 20, 24), " 18.5") << rig_->Screen(0).Dump();
  ASSERT_TRUE(rig_->Keys(0, "<F-PLN>"));
  rig_->Idle(4);
  EXPECT_EQ(Chars(13, 20, 24), " 18.5") << rig_->Screen(0).Dump();
}

}  // namespace

namespace {

// TEMP/TROPO (4R) typed as one entry with the tropopause out of range
// changes neither the temperature nor the tropopause; within range both are
// taken.
TEST_F(FuelPredPage, ATempTropoEntryRefusedOnItsTropopauseKeepsTheTemperature) {
  Start();
  ASSERT_TRUE(rig_->Keys(0, "<INIT>"));
  ASSERT_TRUE(rig_->Type(0, "XAOR/XADS"));
  ASSERT_TRUE(rig_->Keys(0, "<1R><INIT><3R>"));  // back from the route list: ALIGN IRS
  ASSERT_TRUE(rig_->Type(0, "FL350"));
  ASSERT_TRUE(rig_->Keys(0, "<6L><FUEL PRED>"));
  ASSERT_EQ(rig_->Mcdu(0).lCurPage, kFuelPred);
  ASSERT_EQ(rig_->Scratchpad(0), "");
  const std::string shown = rig_->Cols(0, 9, 14, 24);
  ASSERT_EQ(shown, " -54{17}/36090");  // ISA at FL350, the default tropopause
  struct Case {
    const char* typed;
    const char* message;
  };
  for (const Case& c : {Case{"-50/41001", "ENTRY OUT OF RANGE"}, Case{"-50/99", "ENTRY OUT OF RANGE"},
                        Case{"-50/FL360", "FORMAT ERROR"}}) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(rig_->Type(0, c.typed));
    ASSERT_TRUE(rig_->Keys(0, "<4R>"));
    EXPECT_EQ(rig_->Scratchpad(0), c.message);
    EXPECT_EQ(rig_->Cols(0, 9, 14, 24), shown);
    EXPECT_EQ(Plan().lCrzTemp, -54);
    EXPECT_EQ(Plan().lTropo, 36090);
    ASSERT_TRUE(rig_->Keys(0, "<CLR><CLR HELD>"));
    ASSERT_EQ(rig_->Scratchpad(0), "");
  }
  ASSERT_TRUE(rig_->Type(0, "-50/30000"));
  ASSERT_TRUE(rig_->Keys(0, "<4R>"));
  EXPECT_EQ(rig_->Scratchpad(0), "");
  EXPECT_EQ(rig_->Cols(0, 9, 14, 24), " -50{17}/30000");
}

}  // namespace
