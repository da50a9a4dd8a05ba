// Where windows go on the screen, display-free. Sizes are the windows'
// frames (title bar included). FindSpot: the top-most, then left-most free
// spot against the screen's edges or beside the windows already there,
// never on top of one of them. A window whose size may shrink is shrunk step
// by step to find a spot; when none is free even at its smallest, the spot
// it overlaps least. Plan lays several windows out together, in the order
// that lets them all fit (the large ones first where they must be).
//
//   pxhub::Spot s = pxhub::FindSpot(screen, taken, {0, 0, w, h}, {0, 0, minW, minH});
//   window.setGeometry(s.rect);   // s.free: nothing covered
//   std::vector<pxhub::Spot> all = pxhub::Plan(screen, taken, {{size, least}, ...});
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

// A window to lay out: its wanted size and the least it takes.
struct Piece {
  Box size, least;
};

// One spot per piece, in the pieces' order: the layout that covers least of
// the windows (taken and planned), then the one whose windows are largest;
// the pieces' own order among equals.
std::vector<Spot> Plan(const Box& screen, const std::vector<Box>& taken,
                       const std::vector<Piece>& pieces);

// Area shared by two boxes.
int64_t Overlap(const Box& a, const Box& b);

}  // namespace pxhub
