// The page rig itself: both MCDUs start on the real PLANNER and DATABASE, a
// key script opens a page, typed text reaches the scratchpad, and screen
// lines read back in the page notation.
#include <gtest/gtest.h>

#include "mcdurig/page_rig.h"

namespace {

TEST(PageNotation, GlyphsAsHexAndEmptyCellsAsDots) {
  // "{" and "}" are the driver's stand-ins of the left and right arrows.
  EXPECT_EQ(pxtest::PageNotation("A{}#  ", "BBBB\xB7\xB7"), "A{12}{13}{18}\xC2\xB7\xC2\xB7");
  // A space drawn in a colour is a space, not an empty cell.
  EXPECT_EQ(pxtest::PageNotation(" X", "Bb"), " X");
}

TEST(McduPageRig, InitKeyOpensInitAAndTypedTextReachesTheScratchpad) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  ASSERT_TRUE(rig.Keys(0, "<INIT>"));
  // Before the IRS are aligned the position is invalid; CLR takes the message.
  EXPECT_EQ(rig.Scratchpad(0), "A/C POSITION INVALID");
  ASSERT_TRUE(rig.Keys(0, "<CLR>"));
  EXPECT_EQ(rig.Scratchpad(0), "");
  EXPECT_EQ(rig.Mcdu(0).lCurPage, 0);
  ASSERT_TRUE(rig.Type(0, "XAOR"));
  EXPECT_EQ(rig.Scratchpad(0), "XAOR");
  EXPECT_FALSE(rig.Keys(0, "<NOKEY>"));
  EXPECT_FALSE(rig.Type(0, "<1L>"));
}

}  // namespace
