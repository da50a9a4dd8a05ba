// Anti-aliased lines of the 2D package: segments clipped to the limits,
// cut into dashes, then drawn in 1/4096 pixel by one of six rasterizers
// straight into the draw target. A line colour L is the brightest level of
// its ramp; level k (0..7) is index (L - 56) + 8 k.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "pkg2d.h"

namespace gt {

namespace {

constexpr int32_t kOne = 4096;  // one pixel in fixed point
constexpr int32_t kLevels = 7;  // brightest level
constexpr int32_t kRampStep = 8, kRampBase = 56;
constexpr size_t kMaxSegments = kPkgPoints / 2;

struct Seg {
  float x0, y0, x1, y1;  // pixels
};

// Coverage level 0..7 of a fraction of a pixel (0..4095).
int32_t Level(int64_t f) { return static_cast<int32_t>(((f * 7 + kOne / 2) / kOne) % 8); }

class Writer {
 public:
  Writer(const Pkg2dTarget& t, int32_t colour, bool overwrite) : t_(t), colour_(colour), overwrite_(overwrite) {}

  // Writes level k of the line's ramp at (x, y) under the write rule.
  void Put(int64_t x, int64_t y, int32_t k) {
    if (k <= 0 || x < 0 || y < 0 || x >= t_.lRowLength || y >= t_.lHeight) return;
    int32_t index = colour_ - kRampBase + kRampStep * std::min(k, kLevels);
    if (index < 0 || index > 255) return;
    uint8_t& px = t_.pPixels[y * t_.lRowLength + x];
    // Blend: a brighter level of the same ramp stays.
    if (!overwrite_ && px >= index && px % kRampStep == colour_ % kRampStep) return;
    px = static_cast<uint8_t>(index);
  }

 private:
  Pkg2dTarget t_;
  int32_t colour_;
  bool overwrite_;
};

// One segment in fixed point. Along the major axis (x for x-major) one
// pixel per step; across it the coverage is split over two pixels, or for
// the double width over a band of two full pixels with graded edges.
void Rasterize(Writer& out, int64_t a0, int64_t b0, int64_t a1, int64_t b1, bool xMajor, bool doubled) {
  if (a1 < a0) {
    std::swap(a0, a1);
    std::swap(b0, b1);
  }
  // Ends rounded to pixel centres; the end columns keep the part of the pixel
  // that the segment covers.
  int64_t s0 = (a0 + kOne / 2) & ~int64_t{kOne - 1}, s1 = (a1 + kOne / 2) & ~int64_t{kOne - 1};
  if (s0 == s1) return;
  int64_t slope = (b1 - b0) * kOne / (a1 - a0);  // across per pixel along, in 1/4096
  int64_t first = s0 / kOne, last = s1 / kOne - 1;
  auto put = [&](int64_t along, int64_t across, int32_t k) {
    if (xMajor)
      out.Put(along, across, k);
    else
      out.Put(across, along, k);
  };
  for (int64_t p = first; p <= last; ++p) {
    // Pixel centres lie on whole pixels: the line across at this centre.
    int64_t across = b0 + (p * kOne - a0) * slope / kOne;
    int32_t weight = kOne;
    if (p == first) weight = static_cast<int32_t>(kOne - std::min<int64_t>(std::llabs(a0 - s0), kOne - 1));
    if (p == last) weight = static_cast<int32_t>(kOne - std::min<int64_t>(std::llabs(a1 - s1), kOne - 1));
    auto scaled = [&](int32_t k) { return static_cast<int32_t>((int64_t{k} * weight + kOne / 2) / kOne); };
    if (doubled) across -= kOne;  // a band of two pixels ending on the line
    int64_t r = across >= 0 ? across / kOne : -((-across + kOne - 1) / kOne);
    int64_t f = across - r * kOne;
    int32_t u = Level(f);
    if (u != kLevels) put(p, r, scaled(kLevels - u));
    if (doubled) {
      put(p, r + 1, scaled(kLevels));
      if (u != 0) put(p, r + 2, scaled(u));
    } else if (u != 0) {
      put(p, r + 1, scaled(u));
    }
  }
}

// Cuts a segment to the limits; false when nothing is left.
bool Clip(Seg& s, const Rect& lim) {
  double t0 = 0, t1 = 1, dx = double(s.x1) - s.x0, dy = double(s.y1) - s.y0;
  auto cut = [&](double p, double q) {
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
  if (!std::isfinite(dx) || !std::isfinite(dy)) return false;
  if (!cut(-dx, s.x0 - double(lim.l)) || !cut(dx, double(lim.r) - s.x0) || !cut(-dy, s.y0 - double(lim.t)) ||
      !cut(dy, double(lim.b) - s.y0))
    return false;
  Seg c{static_cast<float>(s.x0 + t0 * dx), static_cast<float>(s.y0 + t0 * dy),
        static_cast<float>(s.x0 + t1 * dx), static_cast<float>(s.y0 + t1 * dy)};
  s = c;
  return true;
}

// Splits a segment into the dashes of the pattern, one bit per pixel along
// its longer axis, the position running on from segment to segment.
void Dashes(const Seg& s, std::vector<Seg>& out) {
  Pkg2d& p = Pkg();
  double dx = double(s.x1) - s.x0, dy = double(s.y1) - s.y0;
  int64_t steps = static_cast<int64_t>(std::llround(std::max(std::fabs(dx), std::fabs(dy))));
  int64_t runStart = -1;
  auto piece = [&](int64_t j0, int64_t j1) {  // pixels j0 .. j1 - 1
    double a = double(j0) / steps, b = double(j1) / steps;
    out.push_back({static_cast<float>(s.x0 + a * dx), static_cast<float>(s.y0 + a * dy),
                   static_cast<float>(s.x0 + b * dx), static_cast<float>(s.y0 + b * dy)});
  };
  for (int64_t j = 0; j < steps && out.size() < kMaxSegments; ++j) {
    bool on = (p.dashPattern >> (31 - p.dashBit)) & 1u;
    p.dashBit = (p.dashBit + 1) % 32;
    if (on && runStart < 0) runStart = j;
    if (!on && runStart >= 0) {
      piece(runStart, j);
      runStart = -1;
    }
  }
  if (runStart >= 0 && out.size() < kMaxSegments) piece(runStart, steps);
}

}  // namespace

void PkgAaSegments(int32_t count, const float* xy, bool polyline) {
  Pkg2d& p = Pkg();
  Pkg2dTarget target = PkgTarget();
  if (!target.pPixels || !xy || count < 2 || p.aa.Empty()) return;
  Rect lim = p.aa;
  if (p.doubleWidth) {
    lim.l += 1;
    lim.b -= 1;
  }
  count = std::min(count, kPkgPoints);
  std::vector<Seg> segs;
  int32_t stride = polyline ? 1 : 2;
  for (int32_t i = 0; i + 1 < count && segs.size() < kMaxSegments; i += stride) {
    Seg s;
    PkgTransform(xy[2 * i], xy[2 * i + 1], p.perspective, s.x0, s.y0);
    PkgTransform(xy[2 * i + 2], xy[2 * i + 3], p.perspective, s.x1, s.y1);
    if (!Clip(s, lim)) continue;
    if (p.dashes)
      Dashes(s, segs);
    else
      segs.push_back(s);
  }
  // Overwrite and double width choose the rasterizer; both together have
  // none of their own and draw as double.
  Writer out(target, p.drawColour, p.overwrite && !p.doubleWidth);
  for (const Seg& s : segs) {
    int64_t x0 = std::llround(double(s.x0) * kOne), y0 = std::llround(double(s.y0) * kOne);
    int64_t x1 = std::llround(double(s.x1) * kOne), y1 = std::llround(double(s.y1) * kOne);
    if (x0 == x1 && y0 == y1) continue;
    bool xMajor = std::llabs(y1 - y0) < std::llabs(x1 - x0);
    if (xMajor)
      Rasterize(out, x0, y0, x1, y1, true, p.doubleWidth);
    else
      Rasterize(out, y0, x0, y1, x1, false, p.doubleWidth);
  }
}

}  // namespace gt
