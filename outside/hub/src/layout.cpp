#include "pxhub/layout.h"

#include <algorithm>
#include <limits>

namespace pxhub {
namespace {

// Each step shrinks a resizable window by a tenth of its wanted size.
constexpr int32_t kShrinkSteps = 10;

// Corners where a window may start: the screen's top-left, and beside and
// below each window taken (a gap away).
std::vector<Box> Corners(const Box& screen, const std::vector<Box>& taken) {
  std::vector<Box> c{{screen.x, screen.y, 0, 0}};
  for (const Box& t : taken) {
    c.push_back({t.Right() + kWindowGap, std::max(t.y, screen.y), 0, 0});
    c.push_back({std::max(t.x, screen.x), t.Bottom() + kWindowGap, 0, 0});
    c.push_back({t.Right() + kWindowGap, screen.y, 0, 0});
    c.push_back({screen.x, t.Bottom() + kWindowGap, 0, 0});
  }
  std::sort(c.begin(), c.end(), [](const Box& a, const Box& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  return c;
}

bool Inside(const Box& b, const Box& screen) {
  return b.x >= screen.x && b.y >= screen.y && b.Right() <= screen.Right() &&
         b.Bottom() <= screen.Bottom();
}

int64_t Covered(const Box& b, const std::vector<Box>& taken) {
  int64_t n = 0;
  for (const Box& t : taken) {
    // The gap around a window counts as taken.
    const Box wide{t.x - kWindowGap + 1, t.y - kWindowGap + 1, t.w + 2 * kWindowGap - 2,
                   t.h + 2 * kWindowGap - 2};
    n += Overlap(b, wide);
  }
  return n;
}

}  // namespace

int64_t Overlap(const Box& a, const Box& b) {
  const int64_t w = std::min(a.Right(), b.Right()) - std::max(a.x, b.x);
  const int64_t h = std::min(a.Bottom(), b.Bottom()) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

Spot FindSpot(const Box& screen, const std::vector<Box>& taken, Box size, Box least) {
  least.w = std::clamp(least.w, 1, std::max(size.w, 1));
  least.h = std::clamp(least.h, 1, std::max(size.h, 1));
  const std::vector<Box> corners = Corners(screen, taken);
  Spot best;
  int64_t bestCover = std::numeric_limits<int64_t>::max();
  for (int32_t step = 0; step <= kShrinkSteps; ++step) {
    const int32_t w = std::max(least.w, size.w - size.w * step / kShrinkSteps);
    const int32_t h = std::max(least.h, size.h - size.h * step / kShrinkSteps);
    for (const Box& c : corners) {
      const Box b{c.x, c.y, w, h};
      if (!Inside(b, screen)) continue;
      const int64_t cover = Covered(b, taken);
      if (cover == 0) return {b, true};
      // At the wanted size, the spot covering least is kept for the end.
      if (step == 0 && cover < bestCover) {
        bestCover = cover;
        best = {b, false};
      }
    }
    if (w == least.w && h == least.h) break;
  }
  if (bestCover == std::numeric_limits<int64_t>::max())
    best = {{screen.x, screen.y, size.w, size.h}, false};  // larger than the screen
  return best;
}

}  // namespace pxhub
