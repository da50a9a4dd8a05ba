// The A320 MCDUs on the A320 page rig: both MCDU libraries of a320/ on their
// headless drivers, the A320S page files, PLANNER in process, the A320
// DATABASE.so, COMPUTE and MODELAV, fakes of the other neighbours.
#include <gtest/gtest.h>

#include <string>

#include "mcdu/page_numbers.h"
#include "mcdurig/page_rig.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(McduA320Rig, BothStartWithTheirDriverTypeAndNoPageUntilTheFirstCycle) {
  pxtest::McduPageRig::Options o;
  o.lDriverType[0] = 1;
  o.lDriverType[1] = 0;
  pxtest::McduPageRig rig(navdb::SampleNavDb(), o);
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  EXPECT_EQ(rig.Host().Record().Mcdu.lMcduDrvState[0], 1);
  EXPECT_EQ(rig.Host().Record().Mcdu.lMcduDrvState[1], 0);
  for (int32_t side : {0, 1}) {
    EXPECT_EQ(rig.Mcdu(side).lCurPage, -1) << side;
    EXPECT_EQ(rig.Mcdu(side).lDupNamesPending, 0) << side;
  }
  rig.Idle(1);
  for (int32_t side : {0, 1}) {
    EXPECT_EQ(rig.Mcdu(side).lCurPage, mcdu::PAGE_AIRCRAFT_STATUS) << side;
    EXPECT_EQ(rig.Scratchpad(side), "A/C POSITION INVALID") << side;
  }
}

TEST(McduA320Rig, AnotherEditionsAircraftCodeLoadsNoPages) {
  pxtest::McduPageRig::Options o;
  o.lAircraftType = 1002;
  pxtest::McduPageRig rig(navdb::SampleNavDb(), o);
  EXPECT_EQ(rig.Ready(), 1001);
  EXPECT_TRUE(Has(rig.Host().Events(), "Unable to load MCDU pages.")) << rig.Host().Events();
}

TEST(McduA320Rig, ARecordOfAnotherLayoutFailsTheLayoutTest) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  for (int32_t side : {0, 1}) {
    SCOPED_TRACE(side);
    FmgsTestFn test = rig.Host().Record().Mcdu.pfnTest[side];
    SMcdu& r = rig.Mcdu(side);
    EXPECT_EQ(test(fmgs::kModPlanner, &r.cBegin, &r.cEnd), 0);
    // An A330/A340 record ends past the A320 one (its back-up time and key
    // state come after the duplicate-names word).
    EXPECT_EQ(test(fmgs::kModPlanner, &r.cBegin, &r.cEnd + 16), 1010);
    EXPECT_EQ(test(fmgs::kModPlanner, &r.cBegin, &r.lDupNamesPending), 1010);
  }
  EXPECT_TRUE(Has(rig.Host().Events(), "This module is not compatible with MCDU.")) << rig.Host().Events();
}

TEST(McduA320Rig, MessagesOfOneMcduQueueAndRedrawItsScratchpad) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  SMcdu& m = rig.Mcdu(0);
  ASSERT_EQ(m.EffAllMessages(1), 0);
  EXPECT_EQ(rig.Scratchpad(0), "");
  m.AffMessageTexte(2, 7, 50, "STEP DEFINED AT ABC", 1);
  m.AffMessageTexte(2, 8, 11, "", 1);
  EXPECT_EQ(rig.Scratchpad(0), "DECELERATE");
  EXPECT_EQ(rig.Screen(0).Attr(14).substr(0, 10), "AAAAAAAAAA");
  ASSERT_EQ(m.EffMessage(11, "", 1), 0);
  EXPECT_EQ(rig.Scratchpad(0), "STEP DEFINED AT ABC");
  EXPECT_EQ(rig.Scratchpad(1), "A/C POSITION INVALID");  // the other MCDU keeps its own
}

TEST(McduA320Rig, PagesBuiltInCodeShowTheirLines) {
  pxtest::McduPageRig::Options o;
  o.lFmgsLoad = 2;
  pxtest::McduPageRig rig(navdb::SampleNavDb(), o);
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  ASSERT_EQ(rig.Mcdu(0).MajCurPage(mcdu::PAGE_MCDU_MENU), 0);
  EXPECT_EQ(rig.Cols(0, 1, 8, 16), "MCDU\xC2\xB7MENU") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 3, 1, 5), "<FMGC") << rig.Dump(0);
  EXPECT_EQ(rig.AttrCols(0, 3, 1, 5), "VVVVV") << rig.Dump(0);
  ASSERT_EQ(rig.Mcdu(0).MajCurPage(mcdu::PAGE_PREDICTIVE_GPS), 0);
  EXPECT_EQ(rig.Cols(0, 1, 6, 19), "PREDICTIVE\xC2\xB7GPS") << rig.Dump(0);
  EXPECT_EQ(rig.Mcdu(0).lCurPage, 107);
}

}  // namespace
