/*
 * Allocates pixel buffers and fills, copies, stretches and turns blocks of pixels in them.
 * Rectangles include both corners, and each operation cuts its work to the buffers before writing.
 * FillRect on request and StretchCopy also honour the destination's clip list; BlitKeyed and
 * BlitRotated ignore it, so their callers must cut to zones themselves. None of the pixel
 * operations records what changed, which is left to the caller.
 */
#include "raster.h"

#include <algorithm>
#include <cstring>

namespace gt {

Rect Union(const Rect& a, const Rect& b) {
  // An empty operand is skipped, as its corners would otherwise stretch the result; the default
  // rectangle would pull it to the origin.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.l, b.l), std::min(a.t, b.t), std::max(a.r, b.r), std::max(a.b, b.b)};
}

bool Intersect(const Rect& a, const Rect& b, Rect* out) {
  Rect r{std::max(a.l, b.l), std::max(a.t, b.t), std::min(a.r, b.r), std::min(a.b, b.b)};
  if (out) *out = r;
  return !r.Empty();
}

bool Raster::Make(int32_t width, int32_t height, uint8_t fill) {
  Free();
  if (width <= 0 || height <= 0) return false;
  // Rows are padded to a multiple of 4 bytes, so width 5 has stride 8. The old pixels are already
  // gone here, so a refused size leaves an empty buffer.
  int64_t st = (static_cast<int64_t>(width) + 3) & ~int64_t{3};
  if (st * height > (int64_t{1} << 30)) return false;
  w = width;
  h = height;
  stride = static_cast<int32_t>(st);
  px.assign(static_cast<size_t>(st * height), fill);
  return true;
}

void Raster::Free() {
  w = h = stride = 0;
  px.clear();
  px.shrink_to_fit();
  showValid = false;
  clearEmpty = true;
}

bool Raster::Allowed(int32_t x, int32_t y) const {
  if (!clipOn) return true;
  for (const Rect& c : clip)
    if (x >= c.l && x <= c.r && y >= c.t && y <= c.b) return true;
  return false;
}

void FillRect(Raster& dst, const Rect& r, uint8_t index, bool useClip) {
  if (!dst.Ok()) return;
  std::vector<Rect> parts;
  Rect cut;
  if (!Intersect(r, dst.Whole(), &cut)) return;
  if (useClip && dst.clipOn) {
    for (const Rect& c : dst.clip) {
      Rect p;
      if (Intersect(cut, c, &p)) parts.push_back(p);
    }
  } else {
    parts.push_back(cut);
  }
  for (const Rect& p : parts)
    for (int32_t y = p.t; y <= p.b; ++y) std::memset(dst.Row(y) + p.l, index, p.W());
}

void BlitKeyed(Raster& dst, int32_t x, int32_t y, int32_t width, int32_t height, const Raster& src,
               int32_t sx, int32_t sy, int32_t key, int32_t mode) {
  if (!dst.Ok() || !src.Ok() || width <= 0 || height <= 0) return;
  // Negative positions shift the other side and shrink the size.
  if (x < 0) { sx -= x; width += x; x = 0; }
  // For example y = -3, height 10 and sy = 0 become y = 0, height 7 and sy = 3.
  if (y < 0) { sy -= y; height += y; y = 0; }
  if (sx < 0) { x -= sx; width += sx; sx = 0; }
  if (sy < 0) { y -= sy; height += sy; sy = 0; }
  width = std::min({width, dst.w - x, src.w - sx});
  height = std::min({height, dst.h - y, src.h - sy});
  if (width <= 0 || height <= 0) return;
  for (int32_t j = 0; j < height; ++j) {
    uint8_t* d = dst.Row(y + j) + x;
    const uint8_t* s = src.Row(sy + j) + sx;
    if (mode == 1) {
      for (int32_t i = 0; i < width; ++i)
        if (s[i] != key) d[i] = s[i];
    } else {
      std::memcpy(d, s, width);
    }
  }
}

void StretchCopy(Raster& dst, const Rect& dr, const Raster& src, const Rect& sr) {
  if (!dst.Ok() || !src.Ok() || dr.Empty() || sr.Empty()) return;
  for (int32_t j = 0; j < dr.H(); ++j) {
    int32_t y = dr.t + j;
    if (y < 0 || y >= dst.h) continue;
    // Scales the row offset down to the source: 3 rows over 6 give 0, 0, 1, 1, 2, 2.
    int32_t syy = sr.t + static_cast<int32_t>(static_cast<int64_t>(j) * sr.H() / dr.H());
    if (syy < 0 || syy >= src.h) continue;
    uint8_t* d = dst.Row(y);
    const uint8_t* s = src.Row(syy);
    for (int32_t i = 0; i < dr.W(); ++i) {
      int32_t x = dr.l + i;
      if (x < 0 || x >= dst.w || !dst.Allowed(x, y)) continue;
      int32_t sxx = sr.l + static_cast<int32_t>(static_cast<int64_t>(i) * sr.W() / dr.W());
      if (sxx < 0 || sxx >= src.w) continue;
      d[x] = s[sxx];
    }
  }
}

Rect BlitRotated(Raster& rotated, const Raster& src, const Rect& r) {
  Rect cut;
  if (!rotated.Ok() || !src.Ok() || !Intersect(r, src.Whole(), &cut)) return {};
  int32_t w = rotated.w;
  for (int32_t y = cut.t; y <= cut.b; ++y) {
    const uint8_t* s = src.Row(y);
    for (int32_t x = cut.l; x <= cut.r; ++x) {
      // With a rotated width of 100, pixel (5, 2) lands in column 97 of row 5.
      int32_t ry = x, rx = w - 1 - y;
      if (rotated.Inside(rx, ry)) rotated.Row(ry)[rx] = s[x];
    }
  }
  // Columns run against the source rows, so the bottom edge becomes the left one.
  return {w - 1 - cut.b, cut.l, w - 1 - cut.t, cut.r};
}

}  // namespace gt
