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
#include "tovrun/tovrun.h"

namespace gt {

namespace {

constexpr int32_t kMaxShapePoints = 1000;  // points a 702 shape keeps
constexpr int32_t kRoundLimit = 100;       // rounding only for smaller shapes
constexpr int32_t kArcSteps = 9;           // 0, 10 .. 80 degrees per rounded corner

struct UserPt {
  float x, y;
};
using Pixels = std::vector<std::array<int32_t, 2>>;

// Steps i in [first, last] whose colour b + i * dir is a logical colour:
// the others draw nothing, so they are not walked.
std::pair<int32_t, int32_t> ValidSteps(int32_t b, int32_t dir, int32_t first, int32_t last) {
  int32_t lo = dir > 0 ? -b : b - 255, hi = dir > 0 ? 255 - b : b;
  return {std::max(first, lo), std::min(last, hi)};
}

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

// Angular steps of a surface of revolution by its type.
int32_t RevolutionSteps(int32_t t) {
  switch (t) {
    case -1: return 18;
    case -2: return 2;
    case -3: return 3;
    case -4: return 4;
    case -5: return 6;
    case -6: return 12;
    default: return 36;
  }
}

// A profile (distance from the vertical axis at x = 0, height) turned about
// the axis and seen tilted about the horizontal axis. Facets are painted
// from the back: each ring from the farthest angular position round both
// sides to the nearest, the rings in the order of their depth.
void Revolution(TerminalRecord* term, int32_t k, int32_t b, int32_t t, int32_t c, const std::vector<UserPt>& prof) {
  constexpr float kTiltCos = 0.9396926f, kTiltSin = 0.3420201f;  // 20 degrees
  const Library& lib = Lib();
  int32_t n = RevolutionSteps(t), every = 36 / n;
  size_t m = prof.size();
  // Screen point and depth of profile point j at angular position a.
  auto at = [&](size_t j, int32_t a, float* depth) {
    const float* u = lib.unit[(a % n) * every];
    float X = prof[j].x * u[0], Y = prof[j].y, Z = prof[j].x * u[1];
    if (depth) *depth = Z * kTiltCos - Y * kTiltSin;
    return UserPt{X, Y * kTiltCos + Z * kTiltSin};
  };
  // The farthest position (depth grows towards the viewer).
  int32_t back = 0;
  float backDepth = 0;
  for (int32_t a = 0; a < n; ++a) {
    float d;
    at(0, a, &d);
    if (a == 0 || d < backDepth) backDepth = d, back = a;
  }
  float d0, d1;
  at(0, back, &d0);
  at(m - 1, back, &d1);
  bool forward = d0 <= d1;
  bool fill = k != -21;
  for (size_t r = 0; r + 1 < m; ++r) {
    size_t j = forward ? r : m - 2 - r;
    auto facet = [&](int32_t a, int32_t colour) {
      int32_t a1 = (a + 1) % n;
      std::vector<UserPt> q{at(j, a, nullptr), at(j, a1, nullptr), at(j + 1, a1, nullptr), at(j + 1, a, nullptr)};
      Draw(term, 1, b, fill, colour, Project(term, q));
    };
    // Pairs from the back round both sides until they meet at the front.
    int32_t colour = c;
    for (int32_t p = 0; 2 * p < n; ++p) {
      int32_t left = ((back + p) % n + n) % n, right = ((back - 1 - p) % n + n) % n;
      facet(left, colour);
      if (right != left && 2 * p + 1 < n) facet(right, colour);
      ++colour;
    }
  }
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
    // Copy i (scale (n - i) / n) takes colour b + i; only logical colours draw.
    auto [lo, hi] = ValidSteps(b, dir, 1, n - 1);
    for (int32_t i = lo; i <= hi; ++i) {
      float f = static_cast<float>(n - i) / static_cast<float>(n);
      std::vector<UserPt> copy = pts;
      for (UserPt& p : copy) p = {cx + (p.x - cx) * f, cy + (p.y - cy) * f};
      int32_t colour = b + i * dir;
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
  if (t < 0) {
    if (n >= 3) Revolution(term, k, b, t, c, pts);
    return;
  }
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

void DrawArcShape(const PrimitiveRecord* prim, TerminalRecord* term, StateRecord*) {
  BoardWindow* w = WindowOf(term);
  if (!w) return;
  Params P{prim->pParams};
  int32_t k = P.I16(1), b = P.I16(2), t = P.I16(3), c = P.I16(4);
  float cx = P.F(5, 0), cy = P.F(5, 1), r1 = P.F(8), r2 = P.F(9);
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r1) || !std::isfinite(r2)) return;
  // Kinds 5 and 11 (and type 11) ask for a circle the ellipse call may draw.
  bool fast = (k == 5 && (t == 0 || t == 1 || t == 5)) || (k == 11 && (t == 0 || t == 1 || t == 11)) ||
              (t == 11 && (k == 0 || k == 1 || k == 11));
  if (k == 5) k = 1;
  if (k == 11) k = 0;
  if ((k == -17 || k == -7) && t != 0) {
    k = k == -17 ? 1 : 0;
    t = -1;
  }
  float r = (t == 4 && r2 > r1) ? r2 : r1;
  const float corners[4][2] = {{cx - r, cy - r}, {cx + r, cy - r}, {cx + r, cy + r}, {cx - r, cy + r}};
  for (const auto& q : corners)
    if (Ov09OutProj(q, term)) return;
  const Library& lib = Lib();
  auto circle = [&](float radius) {
    std::vector<UserPt> pts;
    for (int i = 0; i < 36; ++i) pts.push_back({cx + radius * lib.unit[i][0], cy + radius * lib.unit[i][1]});
    return pts;
  };
  int32_t kind = std::min(k, 1);
  if (t < 0) {
    // Shaded rings: circles shrinking as the cosine of a growing angle.
    int32_t n = c - b, steps = std::abs(n), dir = n >= 0 ? 1 : -1;
    auto [lo, hi] = ValidSteps(b, dir, 0, steps);
    for (int32_t i = lo; i <= hi; ++i) {
      double theta = i * (3.141592654 / 2) / (steps + 1);
      int32_t colour = b + i * dir;
      Draw(term, 0, colour, true, colour, Project(term, circle(static_cast<float>(r1 * std::cos(theta)))));
    }
    return;
  }
  bool fill = t != 0;
  if (t != 2 && t != 3 && t != 4) {
    if (fast && term->sLineWidth == 1 && (term->lDashPattern & 0xFFFF) == 0xFFFF) {
      const float centre[2] = {cx, cy}, edge[2] = {cx + r1, cy};
      const int32_t* pc = Ov09Proj(centre, term);
      if (!pc) return;
      int64_t x = pc[0], y = pc[1];
      const int32_t* pe = Ov09Proj(edge, term);
      if (!pe) return;
      double rr = std::hypot(double(pe[0] - x), double(pe[1] - y));
      DrawEllipse(term, kind, b, fill, c, static_cast<int32_t>(x), static_cast<int32_t>(y),
                  static_cast<int32_t>(std::min(rr, 1e9)));
      return;
    }
    Draw(term, kind, b, fill, c, Project(term, circle(r1)));
    return;
  }
  // Arcs: the angles modulo a turn; an empty sweep is a whole turn.
  constexpr double kTurn = 6.283185308, kStep = kTurn / 36;
  double a0 = std::fmod(double(P.F(10)), kTurn), a1 = std::fmod(double(P.F(11)), kTurn);
  if (!std::isfinite(a0) || !std::isfinite(a1)) return;
  if (a0 < 0) a0 += kTurn;
  if (a1 < 0) a1 += kTurn;
  double sweep = a1 - a0;
  if (sweep <= 0) sweep += kTurn;
  auto arc = [&](float radius, bool forward, std::vector<UserPt>& out) {
    std::vector<UserPt> pts;
    auto at = [&](double a) { return UserPt{cx + radius * float(std::cos(a)), cy + radius * float(std::sin(a))}; };
    pts.push_back(at(a0));
    int64_t firstStep = static_cast<int64_t>(std::floor(a0 / kStep)) + 1;
    for (int64_t i = firstStep; i * kStep < a0 + sweep - 1e-6; ++i) {
      const float* u = lib.unit[i % 36];
      pts.push_back({cx + radius * u[0], cy + radius * u[1]});
    }
    pts.push_back(at(a0 + sweep));
    if (!forward) std::reverse(pts.begin(), pts.end());
    out.insert(out.end(), pts.begin(), pts.end());
  };
  std::vector<UserPt> pts;
  arc(r1, true, pts);
  if (t == 3) pts.push_back({cx, cy});
  if (t == 4 && r2 != 0) arc(r2, false, pts);
  Draw(term, kind, b, fill, c, Project(term, pts));
}

namespace {

// A symbol string: each character's procedure of the simulation runs in the
// character's frame, with the string's colour overrides.
void SymbolString(const PrimitiveRecord* prim, const Params& P, TerminalRecord* term) {
  const auto* set = static_cast<const GtSymbolSet*>(prim->pSymbolProcs);
  if (!set || !set->ppProcs || set->lCount <= 0) return;
  float size = std::fabs(set->afFrame[2] - set->afFrame[0]);
  if (!(size > 0)) return;
  std::string s = RtText(P.Ptr(8), 255);
  float ox = P.F(1, 0), oy = P.F(1, 1), ax = P.F(2, 0), ay = P.F(2, 1);
  float scale = P.F(3) / size, len = std::hypot(ax, ay);
  const float unit[2] = {len > 0 ? ax / len : 1.0f, len > 0 ? ay / len : 0.0f};
  const float corner[2] = {set->afFrame[0], set->afFrame[1]};
  int32_t line = P.I16(5), fill = P.I16(6);
  term->sSymLineColour = static_cast<int16_t>(line);
  term->sSymFillColour = static_cast<int16_t>(fill);
  term->cSymLineFlag = line != -1;
  term->cSymFillFlag = fill != -1;
  Lib().symbolActive = true;
  for (size_t i = 0; i < s.size(); ++i) {
    const float origin[2] = {ox + static_cast<float>(i) * ax, oy + static_cast<float>(i) * ay};
    if (term->lTextCursorIndex == static_cast<int32_t>(i)) {
      if (const int32_t* d = Ov09Proj(origin, term)) {
        term->alTextCursor[0] = d[0];
        term->alTextCursor[1] = d[1];
      }
    }
    int32_t index = static_cast<uint8_t>(s[i]) - 33;
    if (index < 0 || index >= set->lCount || !set->ppProcs[index]) continue;
    if (Ov09Sym(origin, corner, unit, scale, term) == 1) {
      Ov00ExeProc(set->ppProcs[index], term);
      Ov09Laisse(term);
    }
  }
  Lib().symbolActive = false;
  term->cSymLineFlag = term->cSymFillFlag = 0;
}

}  // namespace

void DrawSymbols(const PrimitiveRecord* prim, TerminalRecord* term, StateRecord*) {
  Params P{prim->pParams};
  if (!NameText(prim->name).empty()) {
    SymbolString(prim, P, term);
    return;
  }
  int32_t font = P.I16(7);
  if (font == 0) return;
  const uint8_t* text = P.Ptr(8);
  std::string s = RtText(text, 255);
  if (s.empty()) return;
  // The code names a font as text does (1 to 20, or 1001 and on); only the
  // codes of the four named fonts take the name of slot 9.
  if (font < 0) {
    font = 1001;
  } else {
    int32_t code = NormaliseFontCode(font), last = code % 1000;
    bool alternate = (last >= 100 && last < 200) || (last >= 300 && last < 400);
    if (last % 100 >= 21 && last % 100 <= 24) {
      const uint8_t* name = P.Ptr(9);
      font = NamedFontCode(term, name ? RtText(name, 255) : std::string(), alternate);
    } else {
      font = code;
    }
  }
  float ox = P.F(1, 0), oy = P.F(1, 1), ax = P.F(2, 0), ay = P.F(2, 1), size = P.F(3, 0);
  float len = static_cast<float>(s.size());
  auto project = [&](float x, float y) {
    const float xy[2] = {x, y};
    const int32_t* d = Ov09Proj(xy, term);
    return std::array<int64_t, 2>{d ? d[0] : 0, d ? d[1] : 0};
  };
  auto o = project(ox, oy), e = project(ox + len * ax, oy + len * ay);
  auto sx = project(ox + size, oy), sy = project(ox, oy + size);
  auto length = [&](const std::array<int64_t, 2>& v) {
    double dx = double(v[0] - o[0]), dy = double(v[1] - o[1]);
    return static_cast<int32_t>(std::min(std::sqrt(dx * dx + dy * dy), 1e9));
  };
  int32_t cw = length(sx), ch = length(sy);
  auto sat = [](int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, -1000000000, 1000000000)); };
  int32_t x = sat(o[0]), y = sat(o[1]), advX = sat(e[0] - o[0]), advY = sat(e[1] - o[1]);
  int32_t shadow = P.I16(6);
  if (shadow >= 1) DrawText(text, x + 2, y + 2, advX, advY, cw, ch, font, shadow, term);
  DrawText(text, x, y, advX, advY, cw, ch, font, P.I16(5), term);
}

int32_t DrawShapeRecord(TerminalRecord* term, void* args) {
  if (!args) return 0;
  const auto* a = static_cast<const GtShapeArgs*>(args);
  if (!a->pPoints || a->lCount <= 0) return 0;
  return DrawShape(term, a->cKind, a->lLineColour, a->cFill != 0, a->lFillColour,
                   reinterpret_cast<const int32_t(*)[2]>(a->pPoints), a->lCount);
}

}  // namespace gt
