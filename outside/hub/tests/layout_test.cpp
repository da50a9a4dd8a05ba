// Where new windows go: spots worked out by hand on a 1000 x 600 screen, and
// the trainer's windows laid out on the screens trainees have.
#include "pxhub/layout.h"

#include <gtest/gtest.h>

#include <string>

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
      // A fixed window too large for what is free: against the screen's
      // right edge it covers 107 x 507 of the first and its gap, at the
      // top-left 407 x 507.
      {"no room: the least overlap", {{0, 0, 400, 500}}, {0, 0, 700, 600}, {0, 0, 700, 600},
       {300, 0, 700, 600}, false},
      // Against the screen's bottom, beside the first: 15 x 7 pixels of the
      // second's gap; (308, 0) would take 15 x 107.
      {"no room: the smaller overlap", {{0, 0, 300, 500}, {700, 0, 300, 100}}, {0, 0, 400, 500},
       {0, 0, 400, 500}, {308, 100, 400, 500}, false},
      // The 290 columns between a half-height window on the left and a
      // full-height one on the right: left of the right one (382 = 690 - 8 -
      // 300) the window takes 25 x 307 of the left one and its gap, beside
      // the left one (408) 25 x 600 of the right one.
      {"no room: the least overlap left of a window", {{0, 0, 400, 300}, {690, 0, 310, 600}}, {0, 0, 300, 600},
       {0, 0, 300, 600}, {382, 0, 300, 600}, false},
      // Both full height: 25 x 600 either way, the first found (the left-most) kept.
      {"no room: equal overlaps, the first found", {{0, 0, 400, 600}, {690, 0, 310, 600}}, {0, 0, 300, 600},
       {0, 0, 300, 600}, {382, 0, 300, 600}, false},
      // A window in the middle that every spot of every size takes whole
      // (114 x 114 with its gap): the smallest size kept, at the first spot.
      {"no room: equal overlaps, the smallest size", {{450, 250, 100, 100}}, {0, 0, 1000, 600},
       {0, 0, 900, 550}, {0, 0, 900, 550}, false},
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

// The trainer's five windows, frames included (a 2-pixel border, a 21-pixel
// title bar), in the order they open; the ND may shrink to a third of its
// 768 x 768 inside.
struct Trainer {
  const char* name;
  Box size, least;
};
const Trainer kTrainer[] = {
    {"MCDU 1", {0, 0, 554, 851}, {0, 0, 554, 851}},
    {"FCU", {0, 0, 947, 179}, {0, 0, 947, 179}},
    {"THR LEVERS", {0, 0, 393, 216}, {0, 0, 393, 216}},
    {"PFD", {0, 0, 752, 163}, {0, 0, 752, 163}},
    {"ND 1", {0, 0, 770, 789}, {0, 0, 258, 277}},
};
constexpr int kNd = 4;

bool Fits(const Box& b, const Box& screen) {
  return b.x >= screen.x && b.y >= screen.y && b.Right() <= screen.Right() &&
         b.Bottom() <= screen.Bottom();
}

TEST(WindowLayout, TheTrainersWindowsFitTheScreenTheyOpenOn) {
  struct Case {
    Box screen;
    int32_t ndLeast;  // the ND's frame at least this wide
    // The one pair allowed to overlap, and by how much at most (-1: none).
    int a, b;
    int64_t most;
  } cases[] = {
      // The FCU beside the MCDU (554 + 8 + 947 = 1509), the rest below the
      // FCU, the ND shrunk.
      {{0, 0, 1600, 1000}, 400, -1, -1, 0},
      // Room for all, the ND at its full size.
      {{0, 0, 1920, 1200}, 770, -1, -1, 0},
      {{0, 0, 2560, 1440}, 770, -1, -1, 0},
      // A screen whose working area starts below a top panel.
      {{0, 32, 1920, 1168}, 600, -1, -1, 0},
  };
  for (const Case& c : cases) {
    std::vector<pxhub::Piece> pieces;
    for (const Trainer& t : kTrainer) pieces.push_back({t.size, t.least});
    const std::vector<pxhub::Spot> s = pxhub::Plan(c.screen, {}, pieces);
    ASSERT_EQ(s.size(), pieces.size());
    const std::string on = std::to_string(c.screen.w) + "x" + std::to_string(c.screen.h) + ": ";
    for (size_t i = 0; i < s.size(); ++i) {
      const Box& r = s[i].rect;
      EXPECT_TRUE(Fits(r, c.screen)) << on << kTrainer[i].name << " at " << r.x << "," << r.y << " "
                                     << r.w << "x" << r.h;
      if (i != kNd) EXPECT_EQ((Box{0, 0, r.w, r.h}), kTrainer[i].size) << on << kTrainer[i].name;
      for (size_t j = i + 1; j < s.size(); ++j) {
        const int64_t o = pxhub::Overlap(r, s[j].rect);
        const bool pair = static_cast<int>(i) == c.a && static_cast<int>(j) == c.b;
        EXPECT_LE(o, pair ? c.most : 0) << on << kTrainer[i].name << " / " << kTrainer[j].name;
      }
    }
    EXPECT_GE(s[kNd].rect.w, c.ndLeast) << on << "ND 1";
    EXPECT_GE(s[kNd].rect.h, c.ndLeast) << on << "ND 1";
  }
}

// A screen too small for the MCDU (851 rows with its frame on 800): it
// starts at the top-left, its title bar on the screen; every other window
// fits, the ND at least at its smallest.
TEST(WindowLayout, AWindowTallerThanTheScreenStartsAtItsTopLeft) {
  const Box screen{0, 0, 1280, 800};
  std::vector<pxhub::Piece> pieces;
  for (const Trainer& t : kTrainer) pieces.push_back({t.size, t.least});
  const std::vector<pxhub::Spot> s = pxhub::Plan(screen, {}, pieces);
  EXPECT_EQ(s[0].rect, (Box{0, 0, 554, 851}));
  for (size_t i = 1; i < s.size(); ++i)
    EXPECT_TRUE(Fits(s[i].rect, screen)) << kTrainer[i].name;
  EXPECT_GE(s[kNd].rect.w, 258);
}

// Windows the trainee moved stay where they are: the plan goes around them.
// The tall one fits left of the window taken (292 + 8 = 300), the other
// beside it (300 + 400 + 8 = 708).
TEST(WindowLayout, APlanGoesAroundTheWindowsTaken) {
  const std::vector<pxhub::Spot> s =
      pxhub::Plan({0, 0, 1000, 600}, {{300, 0, 400, 300}},
                  {{{0, 0, 292, 600}, {0, 0, 292, 600}}, {{0, 0, 200, 200}, {0, 0, 200, 200}}});
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].rect, (Box{0, 0, 292, 600}));
  EXPECT_EQ(s[1].rect, (Box{708, 0, 200, 200}));
  EXPECT_TRUE(s[0].free && s[1].free);
}

}  // namespace
