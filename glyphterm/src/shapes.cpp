// Shape drawing: polygons, outlines, points, segments and fans with the
// terminal's line attributes, gradient fills and ellipses, on a rasteriser
// of our own over the window's draw buffer. Every shape is cut to the
// buffer before it is walked, so points far outside cost nothing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "gt.h"

namespace gt {

namespace {

// Pen styles a dash pattern gives.
enum class PenStyle { kSolid, kDash, kDashDot, kDot, kNone };

PenStyle StyleOf(int32_t pattern) {
  switch (pattern & 0xFFFF) {
    case 0xFFFF: return PenStyle::kSolid;
    case 0x00FF:
    case 0xF000:
    case 0xFF00: return PenStyle::kDash;
    case 0x08FF:
    case 0xE4E4: return PenStyle::kDashDot;
    case 0x8888:
    case 0xCCCC: return PenStyle::kDot;
    default: return PenStyle::kNone;
  }
}

// Pixel runs of the styled pens (on, off, on, off...), the cosmetic
// patterns of the window system the shapes were made for.
struct Runs {
  int32_t n;
  int32_t len[4];
};
Runs RunsOf(PenStyle s) {
  switch (s) {
    case PenStyle::kDash: return {2, {18, 6}};
    case PenStyle::kDashDot: return {4, {9, 6, 3, 6}};
    case PenStyle::kDot: return {2, {3, 3}};
    default: return {0, {}};
  }
}

int32_t Sat(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

struct Pen {
  Raster* buf = nullptr;
  uint8_t index = 0;
  int32_t width = 1;
  PenStyle style = PenStyle::kSolid;
  int64_t phase = 0;  // pixels walked, for the styled pens

  bool On() {
    if (style == PenStyle::kSolid) return true;
    Runs r = RunsOf(style);
    int32_t period = 0;
    for (int32_t i = 0; i < r.n; ++i) period += r.len[i];
    int64_t at = phase % period;
    for (int32_t i = 0; i < r.n; ++i) {
      if (at < r.len[i]) return i % 2 == 0;
      at -= r.len[i];
    }
    return true;
  }

  // One pixel of the path: the pen's footprint about it.
  void Stamp(int32_t x, int32_t y) {
    if (width <= 1) {
      buf->Put(x, y, index);
      return;
    }
    int32_t lo = -(width / 2), hi = lo + width - 1, sum = lo + hi;
    for (int32_t oy = lo; oy <= hi; ++oy)
      for (int32_t ox = lo; ox <= hi; ++ox) {
        int32_t a = 2 * ox - sum, b = 2 * oy - sum;
        if (a * a + b * b <= width * width) buf->Put(x + ox, y + oy, index);
      }
  }

  // A segment from (x0, y0) towards (x1, y1), its last pixel left out (the
  // next segment or an explicit end pixel draws it).
  void Segment(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    int64_t dx = x1 - x0, dy = y1 - y0;
    int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
    if (steps == 0) return;
    // Only the steps that can reach the buffer (with the pen's margin) are walked.
    int64_t margin = width + 1;
    double t0 = 0, t1 = 1;
    auto cut = [&](double p, double q) {  // Liang-Barsky: p t <= q
      if (p == 0) return q >= 0;
      double r = q / p;
      if (p < 0) {
        if (r > t1) return false;
        t0 = std::max(t0, r);
      } else {
        if (r < t0) return false;
        t1 = std::min(t1, r);
      }
      return true;
    };
    double lx = -margin, ly = -margin, hx = buf->w + margin, hy = buf->h + margin;
    if (!cut(-double(dx), x0 - lx) || !cut(double(dx), hx - x0) || !cut(-double(dy), y0 - ly) ||
        !cut(double(dy), hy - y0)) {
      phase += steps;
      return;
    }
    int64_t first = static_cast<int64_t>(std::floor(t0 * steps));
    int64_t last = std::min(static_cast<int64_t>(std::floor(t1 * steps)) + 2, steps);
    phase += first;
    for (int64_t i = first; i < last; ++i) {
      // The pixel nearest the line at step i.
      int64_t x = x0 + static_cast<int64_t>(std::floor(double(i) * dx / steps + 0.5));
      int64_t y = y0 + static_cast<int64_t>(std::floor(double(i) * dy / steps + 0.5));
      if (On()) Stamp(static_cast<int32_t>(x), static_cast<int32_t>(y));
      ++phase;
    }
    phase += steps - last;
  }

  void Pixel(int64_t x, int64_t y) {
    if (x < -width || y < -width || x > buf->w + width || y > buf->h + width) return;
    Stamp(static_cast<int32_t>(x), static_cast<int32_t>(y));
  }
};

// Even-odd fill of a polygon, sampled at pixel centres.
void FillPolygon(Raster& buf, const int32_t (*pts)[2], int32_t n, uint8_t index, const Rect& area) {
  if (n < 3) return;
  Rect rows;
  if (!Intersect(area, buf.Whole(), &rows)) return;
  std::vector<double> xs;
  for (int32_t y = rows.t; y <= rows.b; ++y) {
    double cy = y + 0.5;
    xs.clear();
    for (int32_t i = 0; i < n; ++i) {
      double ax = pts[i][0], ay = pts[i][1];
      double bx = pts[(i + 1) % n][0], by = pts[(i + 1) % n][1];
      if ((ay <= cy && by > cy) || (by <= cy && ay > cy)) xs.push_back(ax + (cy - ay) * (bx - ax) / (by - ay));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      // Pixels whose centre lies in [xa, xb).
      double xa = std::max(xs[k] - 0.5, double(rows.l)), xb = std::min(xs[k + 1] - 0.5, double(rows.r) + 1);
      for (int32_t x = static_cast<int32_t>(std::ceil(xa)); x < xb; ++x) buf.Put(x, y, index);
    }
  }
}

// Extent of the points grown by the pen width, in the int32 range.
Rect Extent(const int32_t (*pts)[2], int32_t n, int32_t grow) {
  int64_t l = pts[0][0], t = pts[0][1], r = l, b = t;
  for (int32_t i = 1; i < n; ++i) {
    l = std::min<int64_t>(l, pts[i][0]);
    r = std::max<int64_t>(r, pts[i][0]);
    t = std::min<int64_t>(t, pts[i][1]);
    b = std::max<int64_t>(b, pts[i][1]);
  }
  return {Sat(l - grow), Sat(t - grow), Sat(r + grow), Sat(b + grow)};
}

void MarkCut(const Rect& r, Raster* buf, BoardWindow* w) {
  Rect part;
  if (Intersect(r, buf->Whole(), &part)) MarkDirty(part, buf, w);
}

// A fill colour of 256 or more has 255 taken off.
int32_t FillColour(int32_t c) { return c >= 256 ? c - 255 : c; }

void Overrides(TerminalRecord* term, int32_t& line, int32_t& fill) {
  if (!Lib().symbolActive) return;
  if (term->cSymLineFlag) line = term->sSymLineColour;
  if (term->cSymFillFlag) fill = term->sSymFillColour;
}

}  // namespace

void DrawLines(TerminalRecord* term, int32_t kind, int32_t colour, const int32_t (*pts)[2], int32_t n) {
  BoardWindow* w = WindowOf(term);
  Raster* buf = w ? w->DrawBuffer() : nullptr;
  if (!buf || !ValidColour(colour) || n <= 0) return;
  Pen pen{buf, w->Index(colour), std::clamp<int32_t>(term->sLineWidth, 1, 8), StyleOf(term->lDashPattern)};
  if (pen.style == PenStyle::kNone) return;
  // The pen is centred one way for even widths and for 7: the points move so
  // that the line sits where the caller's coordinates put it.
  int64_t sx = 0, sy = 0;
  if (pen.width % 2 == 0) sy = 1;
  if (pen.width == 7) sx = sy = 1;
  auto X = [&](int32_t i) { return int64_t{pts[i][0]} + sx; };
  auto Y = [&](int32_t i) { return int64_t{pts[i][1]} + sy; };
  // Width 1: the end pixel as a line to the right-down neighbour; a wider
  // pen ends with its own footprint.
  auto endPixel = [&](int32_t i) {
    if (pen.width == 1)
      pen.Segment(X(i), Y(i), X(i) + 1, Y(i) + 1);
    else
      pen.Pixel(X(i), Y(i));
  };
  switch (kind) {
    case 1:
      for (int32_t i = 0; i < n; ++i) pen.Segment(X(i), Y(i), X((i + 1) % n), Y((i + 1) % n));
      if (n == 1) pen.Pixel(X(0), Y(0));
      break;
    case 2:
      for (int32_t i = 0; i + 1 < n; ++i) pen.Segment(X(i), Y(i), X(i + 1), Y(i + 1));
      endPixel(n - 1);
      break;
    case 3:
      for (int32_t i = 0; i < n; ++i) pen.Pixel(X(i), Y(i));
      break;
    case 4:
      for (int32_t i = 0; i + 1 < n; i += 2) {
        pen.Segment(X(i), Y(i), X(i + 1), Y(i + 1));
        endPixel(i + 1);
      }
      break;
    case 5:
      for (int32_t i = 1; i < n; ++i) {
        pen.Segment(X(0), Y(0), X(i), Y(i));
        endPixel(i);
      }
      break;
    default:
      break;
  }
}

void GradientFill(TerminalRecord* term, bool outline, int32_t a, int32_t b, int32_t type,
                  const Rect& box, const int32_t (*pts)[2], int32_t n) {
  BoardWindow* w = WindowOf(term);
  Raster* buf = w ? w->DrawBuffer() : nullptr;
  if (!buf || n < 3) return;
  // Only the part of the box inside the buffer and, with clip zones, inside them.
  std::vector<Rect> parts;
  Rect inBuf;
  if (!Intersect(box, buf->Whole(), &inBuf)) return;
  if (w->clipActive) {
    Rect u{};
    for (const Rect& z : InUseZones(term)) {
      Rect p;
      if (Intersect(inBuf, z, &p)) u = Union(u, p);
    }
    if (u.Empty()) return;
    inBuf = u;
  }
  int32_t bands = std::abs(b - a), step = b > a ? 1 : -1;
  uint8_t bg = w->cmap[kBackground];
  double W = double(box.r) - box.l + 1, H = double(box.b) - box.t + 1;
  double cx = box.l + W / 2, cy = box.t + H / 2;
  if (type == 5) {
    cx = pts[n - 1][0];
    cy = pts[n - 1][1];
  }
  double R0 = type == 3 ? std::min(W, H) / 2 : (W + H) / 2;
  constexpr double kTwoPi = 6.283185307179586;
  // Logical colour of the band that covers (x, y), or -1 for the background.
  auto bandColour = [&](int32_t x, int32_t y) -> int32_t {
    double px = x + 0.5, py = y + 0.5;
    int64_t k;
    switch (type) {
      case 1: k = static_cast<int64_t>((px - box.l) * bands / W); break;
      case 2: k = bands - 1 - static_cast<int64_t>((py - box.t) * bands / H); break;
      case 3:
      case 4:
      case 5: {
        double d = std::hypot(px - cx, py - cy);
        if (d > R0) return -1;
        k = static_cast<int64_t>((R0 - d) * bands / R0);
        break;
      }
      case 6: {
        if (bands <= 3) return -1;
        double ang = std::atan2(py - cy, px - cx);
        if (ang < 0) ang += kTwoPi;
        k = static_cast<int64_t>(ang * bands / kTwoPi);
        break;
      }
      default: return -1;
    }
    k = std::clamp<int64_t>(k, 0, bands - 1);
    return a + static_cast<int32_t>(k) * step;
  };
  // The polygon's mask, then the bands inside it; the background is the key.
  Raster mask;
  if (!mask.Make(inBuf.W(), inBuf.H(), 0)) return;
  std::vector<int32_t> local(static_cast<size_t>(n) * 2);
  for (int32_t i = 0; i < n; ++i) {
    local[2 * i] = Sat(int64_t{pts[i][0]} - inBuf.l);
    local[2 * i + 1] = Sat(int64_t{pts[i][1]} - inBuf.t);
  }
  FillPolygon(mask, reinterpret_cast<const int32_t(*)[2]>(local.data()), n, 2, mask.Whole());
  for (int32_t y = 0; y < mask.h; ++y)
    for (int32_t x = 0; x < mask.w; ++x) {
      if (mask.Get(x, y) != 2) continue;
      int32_t c = bandColour(inBuf.l + x, inBuf.t + y);
      if (!ValidColour(c)) continue;
      uint8_t idx = w->Index(c);
      if (idx != bg) buf->Put(inBuf.l + x, inBuf.t + y, idx);
    }
  if (outline) DrawLines(term, 1, a, pts, n);
}

int32_t DrawShape(TerminalRecord* term, int32_t kind, int32_t line, bool fill, int32_t fillColour,
                  const int32_t (*pts)[2], int32_t n) {
  BoardWindow* w = WindowOf(term);
  Raster* buf = w ? w->DrawBuffer() : nullptr;
  if (!buf || !pts || n <= 0) return 0;
  n = std::min(n, kShapePoints);
  Overrides(term, line, fillColour);
  fillColour = FillColour(fillColour);
  bool gradient = kind < 0;
  int32_t width = std::clamp<int32_t>(term->sLineWidth, 1, 8);
  Rect box = Extent(pts, n, width);
  if (gradient) {
    int32_t type = kind >= -10 ? -kind : -(kind + 10);
    bool outline = kind < -10;
    if (std::abs(fillColour - line) > 1) {
      GradientFill(term, outline, line, fillColour, type, box, pts, n);
      MarkCut(box, buf, w);
      return 0;
    }
    // Colours one apart: a plain fill, outlined only for the outline kinds.
    kind = outline ? 1 : 0;
    fill = true;
  }
  if (kind == 0) line = fillColour;
  if (fill && ValidColour(fillColour)) {
    FillPolygon(*buf, pts, n, w->Index(fillColour), box);
    // The polygon is outlined by the pen of the shape (kinds 0 and 1) or by
    // the plain pen of the line colour.
    if (ValidColour(line)) {
      Pen pen{buf, w->Index(line), kind <= 1 ? width : 1,
              kind <= 1 ? StyleOf(term->lDashPattern) : PenStyle::kSolid};
      if (pen.style != PenStyle::kNone)
        for (int32_t i = 0; i < n; ++i)
          pen.Segment(pts[i][0], pts[i][1], pts[(i + 1) % n][0], pts[(i + 1) % n][1]);
    }
  }
  if (kind > 1 || !fill) DrawLines(term, kind, line, pts, n);
  MarkCut(box, buf, w);
  return 0;
}

void DrawEllipse(TerminalRecord* term, int32_t kind, int32_t line, bool fill, int32_t fillColour,
                 int32_t x, int32_t y, int32_t r) {
  BoardWindow* w = WindowOf(term);
  Raster* buf = w ? w->DrawBuffer() : nullptr;
  if (!buf) return;
  Overrides(term, line, fillColour);
  fillColour = FillColour(fillColour);
  int32_t outline = kind == 1 ? line : fillColour;
  // The ellipse fills the box [x - r + 1, x + r) x [y - r + 1, y + r).
  double l = double(x) - r + 1, t = double(y) - r + 1, rr = double(x) + r, bb = double(y) + r;
  if (r > 0) {
    double cx = (l + rr) / 2, cy = (t + bb) / 2, ax = (rr - l) / 2, ay = (bb - t) / 2;
    Rect area{Sat(static_cast<int64_t>(l)), Sat(static_cast<int64_t>(t)), Sat(static_cast<int64_t>(rr) - 1),
              Sat(static_cast<int64_t>(bb) - 1)};
    Rect cut;
    auto inside = [&](int64_t px, int64_t py) {
      double u = (px + 0.5 - cx) / ax, v = (py + 0.5 - cy) / ay;
      return u * u + v * v <= 1.0;
    };
    if (Intersect(area, buf->Whole(), &cut)) {
      for (int32_t py = cut.t; py <= cut.b; ++py)
        for (int32_t px = cut.l; px <= cut.r; ++px) {
          if (!inside(px, py)) continue;
          bool edge = !inside(px - 1, py) || !inside(px + 1, py) || !inside(px, py - 1) || !inside(px, py + 1);
          if (edge) {
            if (ValidColour(outline)) buf->Put(px, py, w->Index(outline));
          } else if (fill && ValidColour(fillColour)) {
            buf->Put(px, py, w->Index(fillColour));
          }
        }
    }
  }
  MarkCut({Sat(int64_t{x} - r), Sat(int64_t{y} - r), Sat(int64_t{x} + r + 1), Sat(int64_t{y} + r + 1)}, buf, w);
}


void FillBox(TerminalRecord* term, const Rect& r, int32_t colour) {
  BoardWindow* w = WindowOf(term);
  if (!w || !ValidColour(colour)) return;
  Raster* buf = w->DrawBuffer();
  if (!buf) return;
  Rect n{std::min(r.l, r.r), std::min(r.t, r.b), std::max(r.l, r.r), std::max(r.t, r.b)};
  FillRect(*buf, n, w->Index(colour), true);
  MarkDirty(n, buf, w);
}

}  // namespace gt
