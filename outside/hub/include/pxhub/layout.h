// Where a new window goes on the screen, display-free: the top-most, then
// left-most free spot beside the windows already there, never on top of one
// of them. A window whose size may shrink is shrunk step by step to find a
// spot; when none is free even at its smallest, the spot it overlaps least.
//
//   pxhub::Spot s = pxhub::FindSpot(screen, taken, {w, h}, {minW, minH});
//   window.setGeometry(s.rect);   // s.free: nothing covered
#pragma once
#include <cstdint>
#include <vector>

namespace pxhub {

struct Box {
  int32_t x = 0, y = 0, w = 0, h = 0;
  int32_t Right() const { return x + w; }   // one past the last column
  int32_t Bottom() const { return y + h; }  // one past the last row
  bool operator==(const Box&) const = default;
};

struct Spot {
  Box rect;
  bool free = false;  // false: no free spot, `rect` overlaps least
};

// Pixels left between two windows.
inline constexpr int32_t kWindowGap = 8;

// `size` holds the wanted width and height, `least` the smallest the window
// takes (the same as `size` for a fixed window).
Spot FindSpot(const Box& screen, const std::vector<Box>& taken, Box size, Box least);

// Area shared by two boxes.
int64_t Overlap(const Box& a, const Box& b);

}  // namespace pxhub
