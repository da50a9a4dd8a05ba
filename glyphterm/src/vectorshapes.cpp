// Projected vector primitives: polygons and outlines with rounded corners,
// shaded stacks, block lines (702) and rectangles (704, 718), their points
// projected to pixels by TovGeom and drawn by DrawShape.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "gt.h"
#include "tovgeom/tovgeom.h"

namespace gt {

namespace {

constexpr int32_t kMaxShapePoints = 1000;  // points a 702 shape keeps
constexpr int32_t kRoundLimit = 100;       // rounding only for smaller shapes
constexpr int32_t kArcSteps = 9;           // 0, 10 .. 80 degrees per rounded corner

struct UserPt {
  float x, y;
};
using Pixels = std::vector<std::array<int32_t, 2>>;

std::vector<UserPt> ReadPoints(const Params& P, int k) {
  std::vector<UserPt> pts;
  const uint8_t* ptr = P.Ptr(k);
  int32_t n = std::min<int32_t>(P.I16(k, 1), kMaxShapePoints);
  if (!ptr || n <= 0) return pts;
  pts.resize(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    std::memcpy(&pts[i].x, ptr + 8 * i, 4);
    std::memcpy(&pts[i].y, ptr + 8 * i + 4, 4);
  }
  return pts;
}

Pixels Project(TerminalRecord* term, const std::vector<UserPt>& pts) {
  Pixels out;
  out.reserve(pts.size());
  for (const UserPt& p : pts) {
    const float xy[2] = {p.x, p.y};
    const int32_t* d = Ov09Proj(xy, term);
    if (d) out.push_back({d[0], d[1]});
  }
  return out;
}

int32_t Draw(TerminalRecord* term, int32_t kind, int32_t line, bool fill, int32_t fillColour, const Pixels& px) {
  if (px.empty()) return 0;
  return DrawShape(term, kind, line, fill, fillColour, reinterpret_cast<const int32_t(*)[2]>(px.data()),
                   static_cast<int32_t>(std::min<size_t>(px.size(), kShapePoints)));
}

// Corners replaced by quarter ellipses: from the middle of O-Q towards the
// middle of Q-P, nine points from the table of unit vectors.
std::vector<UserPt> Rounded(const std::vector<UserPt>& p, bool closed, bool secondForm, bool startAtFirst) {
  const Library& lib = Lib();
  size_t n = p.size();
  std::vector<UserPt> out;
  auto corner = [&](size_t i) {
    const UserPt& O = p[(i + n - 1) % n];
    const UserPt& Q = p[i];
    const UserPt& P = p[(i + 1) % n];
    float dx = (O.x + P.x) / 2, dy = (O.y + P.y) / 2;
    float ax = (Q.x - P.x) / 2, ay = (Q.y - P.y) / 2, bx = (Q.x - O.x) / 2, by = (Q.y - O.y) / 2;
    for (int k = 0; k < kArcSteps; ++k) {
      float c = lib.unit[k][0], s = lib.unit[k][1];
      out.push_back({dx + ax * c + bx * s, dy + ay * c + by * s});
    }
  };
  UserPt start = secondForm || startAtFirst ? p[0] : UserPt{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2};
  out.push_back(start);
  for (size_t i = 1; i + 1 < n; ++i) corner(i);
  if (closed) {
    corner(n - 1);
    corner(0);
    out.push_back(out.front());
  } else {
    out.push_back(p[n - 1]);
  }
  return out;
}

// Kind 10: squares of `side` on a grid along the horizontal and vertical
// segments, their colours stepping from b to c and round again.
void BlockLine(TerminalRecord* term, BoardWindow* w, const Pixels& px, int32_t t, int32_t b, int32_t c) {
  Raster* buf = w->DrawBuffer();
  if (!buf || b == c || px.size() < 2) return;
  int32_t side = std::max<int32_t>(1, static_cast<int32_t>(int64_t{t} * w->scaleX / 16384));
  int64_t colours = std::abs(c - b) + 1, step = c > b ? 1 : -1;
  Rect extent{};
  auto floorDiv = [](int64_t v, int64_t d) { return v >= 0 ? v / d : -((-v + d - 1) / d); };
  for (size_t i = 0; i + 1 < px.size(); ++i) {
    int64_t x0 = px[i][0], y0 = px[i][1], x1 = px[i + 1][0], y1 = px[i + 1][1];
    if (x0 != x1 && y0 != y1) continue;  // only horizontal and vertical segments
    bool horizontal = y0 == y1;
    int64_t across = floorDiv(horizontal ? y0 : x0, side) * side;
    // Grid cells from the one holding the start to the one holding the end;
    // the n-th from the start takes colour b + n (round again after c).
    int64_t first = floorDiv(horizontal ? x0 : y0, side), last = floorDiv(horizontal ? x1 : y1, side);
    int64_t lo = std::max(std::min(first, last), int64_t{-2});
    int64_t hi = std::min(std::max(first, last), int64_t{(horizontal ? buf->w : buf->h) / side + 2});
    for (int64_t cell = lo; cell <= hi; ++cell) {
      int32_t colour = b + static_cast<int32_t>(step * (std::llabs(cell - first) % colours));
      int32_t along = static_cast<int32_t>(cell * side), at = static_cast<int32_t>(
                                                               std::clamp<int64_t>(across, -side, 1 << 30));
      Rect sq = horizontal ? Rect{along, at, along + side - 1, at + side - 1}
                           : Rect{at, along, at + side - 1, along + side - 1};
      if (ValidColour(colour)) FillRect(*buf, sq, w->Index(colour), true);
      extent = Union(extent, sq);
    }
  }
  if (extent.Empty()) return;
  Rect grown{extent.l - 2 * side, extent.t - 2 * side, extent.r + 2 * side, extent.b + 2 * side}, part;
  if (Intersect(grown, buf->Whole(), &part)) MarkDirty(part, buf, w);
}

void PolyShape(TerminalRecord* term, int32_t k, int32_t b, int32_t t, int32_t c, std::vector<UserPt> pts,
               const float* box) {
  BoardWindow* w = WindowOf(term);
  if (!w || pts.empty() || (k == 0 && t == 0)) return;
  // A box with a corner TovGeom cannot project is skipped whole.
  const float corners[4][2] = {{box[0], box[1]}, {box[2], box[1]}, {box[2], box[3]}, {box[0], box[3]}};
  for (const auto& q : corners)
    if (Ov09OutProj(q, term)) return;

  if (k == -7 || k == -17) {
    // Shaded stack: the shape, then shrinking copies about the box centre in
    // the colours from b towards c.
    int32_t n = std::abs(c - b), dir = c > b ? 1 : -1;
    Draw(term, k == -7 ? 0 : 1, b, true, c, Project(term, pts));
    float cx = (box[0] + box[2]) / 2, cy = (box[1] + box[3]) / 2;
    int32_t colour = b;
    for (int32_t s = n - 1; s >= 1; --s) {
      float f = static_cast<float>(s) / static_cast<float>(n);
      std::vector<UserPt> copy = pts;
      for (UserPt& p : copy) p = {cx + (p.x - cx) * f, cy + (p.y - cy) * f};
      colour += dir;
      Draw(term, 0, colour, true, colour, Project(term, copy));
    }
    return;
  }
  if (pts.size() == 1) {
    Draw(term, 3, k == 0 ? c : b, false, c, Project(term, pts));
    return;
  }
  if (k == 10) {
    if (t >= 1 && t <= 8) BlockLine(term, w, Project(term, pts), t, b, c);
    return;
  }
  size_t n = pts.size();
  if (t == 0) {
    if (k >= 6 && k <= 9) {
      bool closed = k == 6 || k == 8;
      if (n <= static_cast<size_t>(kRoundLimit) && n >= 3)
        Draw(term, closed ? 1 : 2, b, false, c, Project(term, Rounded(pts, closed, k >= 8, k == 7)));
      else
        Draw(term, 1, b, false, c, Project(term, pts));
      return;
    }
    Draw(term, k, b, false, c, Project(term, pts));
    return;
  }
  if (t < 0) return;  // surfaces of revolution are not drawn
  if (t == 4) {
    if (n == 4) Draw(term, 0, c, true, c, Project(term, pts));
    return;
  }
  if (t != 1 && n < static_cast<size_t>(kRoundLimit)) {
    if (n < 3 || (t == 3 && n < 4)) return;
    bool open = k == 2;
    Draw(term, k, b, true, c, Project(term, Rounded(pts, !open, t != 2, false)));
    return;
  }
  Draw(term, k, b, t != 0, std::abs(c), Project(term, pts));
}

}  // namespace

void DrawPolyShape(const PrimitiveRecord* prim, TerminalRecord* term, StateRecord*) {
  Params P{prim->pParams};
  const float box[4] = {P.F(6, 0), P.F(6, 1), P.F(7, 0), P.F(7, 1)};
  PolyShape(term, P.I16(1), P.I16(2), P.I16(3), P.I16(4), ReadPoints(P, 5), box);
}

void DrawRectShape(const PrimitiveRecord* prim, TerminalRecord* term, StateRecord*) {
  Params P{prim->pParams};
  float x0 = P.F(5, 0), y0 = P.F(5, 1), x1 = P.F(6, 0), y1 = P.F(6, 1);
  std::vector<UserPt> pts{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  const float box[4] = {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
  PolyShape(term, P.I16(1), P.I16(2), P.I16(3), P.I16(4), pts, box);
}

}  // namespace gt
