// Where new windows go: spots worked out by hand on a 1000 x 600 screen.
#include "pxhub/layout.h"

#include <gtest/gtest.h>

namespace {

using pxhub::Box;
constexpr int32_t g = pxhub::kWindowGap;
const Box kScreen{0, 0, 1000, 600};

TEST(WindowLayout, WindowsGoSideBySideThenBelowNeverOnTopOfOneAnother) {
  struct Case {
    const char* what;
    std::vector<Box> taken;
    Box size, least;
    Box want;
    bool free;
  } cases[] = {
      {"first window at the top-left", {}, {0, 0, 400, 500}, {0, 0, 400, 500}, {0, 0, 400, 500}, true},
      {"beside the first", {{0, 0, 400, 500}}, {0, 0, 300, 200}, {0, 0, 300, 200},
       {400 + g, 0, 300, 200}, true},
      // 1000 - 716 = 284 columns left beside the second: a 300-wide window
      // goes below the second, not past the screen's edge.
      {"below when the row is full", {{0, 0, 400, 500}, {408, 0, 300, 200}}, {0, 0, 300, 100},
       {0, 0, 300, 100}, {408, 200 + g, 300, 100}, true},
      // Exactly as wide as what is left (1000 - 716): still fits.
      {"one window fills the row", {{0, 0, 400, 500}, {408, 0, 300, 200}}, {0, 0, 284, 100},
       {0, 0, 284, 100}, {716, 0, 284, 100}, true},
      // A 600 x 600 window fits nowhere at its size; shrunk a tenth it fits
      // beside the first (408 + 540 = 948 columns, 540 rows).
      {"a resizable window shrinks to fit", {{0, 0, 400, 500}}, {0, 0, 600, 600}, {0, 0, 200, 200},
       {408, 0, 540, 540}, true},
      // A fixed window too large for what is free: the one spot on the
      // screen, over the first.
      {"no room: the least overlap", {{0, 0, 400, 500}}, {0, 0, 700, 600}, {0, 0, 700, 600},
       {0, 0, 700, 600}, false},
      // Two spots on the screen: the one covering less of the windows there.
      // (308, 0) takes 15 x 107 pixels of the second's gap, (0, 0) most of the first.
      {"no room: the smaller overlap", {{0, 0, 300, 500}, {700, 0, 300, 100}}, {0, 0, 400, 500},
       {0, 0, 400, 500}, {308, 0, 400, 500}, false},
  };
  for (const Case& c : cases) {
    const pxhub::Spot s = pxhub::FindSpot(kScreen, c.taken, c.size, c.least);
    EXPECT_EQ(s.rect, c.want) << c.what << ": " << s.rect.x << "," << s.rect.y << " " << s.rect.w
                              << "x" << s.rect.h;
    EXPECT_EQ(s.free, c.free) << c.what;
    if (s.free) {
      for (const Box& t : c.taken) EXPECT_EQ(pxhub::Overlap(s.rect, t), 0) << c.what;
    }
  }
}

}  // namespace
