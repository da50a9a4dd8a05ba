#include "pxhub/layout.h"

#include <algorithm>
#include <limits>

namespace pxhub {
namespace {

// Each step shrinks a resizable window by a tenth of its wanted size.
constexpr int32_t kShrinkSteps = 10;
// Past this many windows a plan keeps their order instead of trying each.
constexpr size_t kMostOrders = 7;

// Places where a w x h window may start: against the screen's edges, and
// beside, below, left of and above each window taken (a gap away); top-most
// first, then left-most.
std::vector<Box> Corners(const Box& screen, const std::vector<Box>& taken, int32_t w, int32_t h) {
  std::vector<int32_t> xs{screen.x, screen.Right() - w}, ys{screen.y, screen.Bottom() - h};
  for (const Box& t : taken) {
    xs.push_back(t.Right() + kWindowGap);
    xs.push_back(t.x - kWindowGap - w);
    ys.push_back(t.Bottom() + kWindowGap);
    ys.push_back(t.y - kWindowGap - h);
  }
  for (auto* v : {&xs, &ys}) {
    std::sort(v->begin(), v->end());
    v->erase(std::unique(v->begin(), v->end()), v->end());
  }
  std::vector<Box> c;
  c.reserve(xs.size() * ys.size());
  for (int32_t y : ys)
    for (int32_t x : xs) c.push_back({x, y, w, h});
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

int64_t Area(const Box& b) { return int64_t{b.w} * b.h; }

// Every order of the windows, each placed in turn by FindSpot: the layout
// covering least of the others wins, then the one whose windows are largest
// (the resizable ones shrunk least); the first found of equals, so the
// windows' own order when nothing is gained.
struct Planner {
  const Box& screen;
  const std::vector<Piece>& pieces;
  std::vector<Box> taken;
  std::vector<Spot> now, best;
  std::vector<bool> used;
  int64_t bestCover = std::numeric_limits<int64_t>::max();
  int64_t bestArea = -1;
  int64_t wantedLeft = 0;  // wanted area of the windows not placed yet

  void Walk(size_t depth, int64_t cover, int64_t area) {
    if (cover > bestCover || (cover == bestCover && area + wantedLeft <= bestArea)) return;
    if (depth == pieces.size()) {
      bestCover = cover;
      bestArea = area;
      best = now;
      return;
    }
    const bool everyOrder = pieces.size() <= kMostOrders;
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (used[i]) continue;
      const Piece& p = pieces[i];
      const Spot s = FindSpot(screen, taken, p.size, p.least);
      const int64_t c = s.free ? 0 : Covered(s.rect, taken);
      used[i] = true;
      now[i] = s;
      taken.push_back(s.rect);
      wantedLeft -= Area(p.size);
      Walk(depth + 1, cover + c, area + Area(s.rect));
      wantedLeft += Area(p.size);
      taken.pop_back();
      used[i] = false;
      if (!everyOrder) break;
    }
  }
};

}  // namespace

int64_t Overlap(const Box& a, const Box& b) {
  const int64_t w = std::min(a.Right(), b.Right()) - std::max(a.x, b.x);
  const int64_t h = std::min(a.Bottom(), b.Bottom()) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

Spot FindSpot(const Box& screen, const std::vector<Box>& taken, Box size, Box least) {
  least.w = std::clamp(least.w, 1, std::max(size.w, 1));
  least.h = std::clamp(least.h, 1, std::max(size.h, 1));
  Spot best;
  int64_t bestCover = std::numeric_limits<int64_t>::max();
  for (int32_t step = 0; step <= kShrinkSteps; ++step) {
    const int32_t w = std::max(least.w, size.w - size.w * step / kShrinkSteps);
    const int32_t h = std::max(least.h, size.h - size.h * step / kShrinkSteps);
    for (const Box& b : Corners(screen, taken, w, h)) {
      if (!Inside(b, screen)) continue;
      const int64_t cover = Covered(b, taken);
      if (cover == 0) return {b, true};
      // Kept for the end: the first spot covering least, at the smallest
      // size that covers that little.
      if (cover < bestCover || (cover == bestCover && Area(b) < Area(best.rect))) {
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

std::vector<Spot> Plan(const Box& screen, const std::vector<Box>& taken,
                       const std::vector<Piece>& pieces) {
  Planner p{screen, pieces, taken, std::vector<Spot>(pieces.size()), {},
            std::vector<bool>(pieces.size(), false)};
  for (const Piece& q : pieces) p.wantedLeft += Area(q.size);
  p.Walk(0, 0, 0);
  return p.best;
}

}  // namespace pxhub
