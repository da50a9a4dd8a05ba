// 8-bit raster buffers (one palette index per pixel, rows top-down) and the
// pixel operations all drawing shares.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace gt {

// Rectangle with inclusive corners.
struct Rect {
  int32_t l = 0, t = 0, r = -1, b = -1;
  bool Empty() const { return r < l || b < t; }
  int32_t W() const { return r - l + 1; }
  int32_t H() const { return b - t + 1; }
  bool operator==(const Rect&) const = default;
};

Rect Union(const Rect& a, const Rect& b);
// False when they do not meet.
bool Intersect(const Rect& a, const Rect& b, Rect* out);

struct Raster {
  int32_t w = 0, h = 0, stride = 0;
  std::vector<uint8_t> px;
  Rect show;                // changed since the last refresh
  bool showValid = false;
  Rect clear;               // drawn since the last erase
  bool clearEmpty = true;
  // Clip region selected for drawing (set while a primitive runs with zones).
  bool clipOn = false;
  std::vector<Rect> clip;

  bool Ok() const { return w > 0 && h > 0 && !px.empty(); }
  bool Make(int32_t width, int32_t height, uint8_t fill);
  void Free();
  Rect Whole() const { return {0, 0, w - 1, h - 1}; }
  uint8_t* Row(int32_t y) { return px.data() + static_cast<size_t>(y) * stride; }
  const uint8_t* Row(int32_t y) const { return px.data() + static_cast<size_t>(y) * stride; }
  bool Inside(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  // Whether drawing may touch (x, y) under the selected clip region.
  bool Allowed(int32_t x, int32_t y) const;
  void Put(int32_t x, int32_t y, uint8_t v) {
    if (Inside(x, y) && Allowed(x, y)) Row(y)[x] = v;
  }
  uint8_t Get(int32_t x, int32_t y) const { return Inside(x, y) ? Row(y)[x] : 0; }
};

// Fills a rectangle, cut to the buffer and, when asked, to its clip region.
void FillRect(Raster& dst, const Rect& r, uint8_t index, bool useClip);

// Copies width x height pixels from (sx, sy) of the source to (x, y) of the
// destination, clipped to both buffers. Mode 1 skips source pixels equal to
// the key index; other modes copy whole rows.
void BlitKeyed(Raster& dst, int32_t x, int32_t y, int32_t width, int32_t height,
               const Raster& src, int32_t sx, int32_t sy, int32_t key, int32_t mode);

// Stretches the source rectangle over the destination rectangle (nearest
// pixel), clipped to the destination buffer and its clip region.
void StretchCopy(Raster& dst, const Rect& dr, const Raster& src, const Rect& sr);

// Turns a rectangle of a buffer into the rotated buffer: pixel (x, y) goes to
// row x, column rotated.w - 1 - y. Answers the turned rectangle.
Rect BlitRotated(Raster& rotated, const Raster& src, const Rect& r);

}  // namespace gt
