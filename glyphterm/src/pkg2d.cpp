// The 2D drawing package: binding a terminal of TovRun's table, the
// transform stack, the perspective and the clip rectangle.
#include "pkg2d.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "tovrun/tovrun.h"

namespace gt {

namespace {

// Keeps one shared drawing state: the bound terminal's index, a stack of 4x4 matrices, the eye
// point and the clip limits. PKG2D_init has to come first, since it chooses the terminal and
// resets the stack to a base matrix built from that terminal's height. The push calls put a new
// matrix on top, and PkgTransform runs points through the top one alone. PkgBound looks the
// terminal, window and buffer up again on each call, so the drawing calls work on the buffer as it
// is now. The constant is the highest stack index.
constexpr int32_t kTopMax = kPkgStack - 1;
// A first corner beyond this x resets the clip rectangle.
constexpr float kClipResetX = 1499.9998f;

using Matrix = float[16];

int32_t Sat(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

void Identity(float* m) {
  std::memset(m, 0, sizeof(Matrix));
  m[0] = m[5] = m[10] = m[15] = 1.0f;
}

// Base matrix: user y grows upward from the bottom row of the device.
void Base(float* m, float maxY) {
  Identity(m);
  m[5] = -1.0f;
  m[13] = maxY;
}

// out = a x b (row vectors: a applies first).
void Multiply(const float* a, const float* b, float* out) {
  // The result is written while the inputs are still being read, so out must not be the same array
  // as a or b.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a[i * 4 + k] * b[k * 4 + j];
      out[i * 4 + j] = s;
    }
}

// Pushes a matrix as given; nothing when the stack is full.
void PushRaw(const float* m) {
  Pkg2d& p = Pkg();
  // A push on a full stack is dropped, but its matching pop still removes a matrix, so nesting
  // must stay within kTopMax pushes.
  if (p.top >= kTopMax) return;
  ++p.top;
  std::memcpy(p.stack[p.top], m, sizeof(Matrix));
}

float BaseMaxY() {
  PkgBinding b = PkgBound();
  return b.term ? static_cast<float>(b.term->lDevMaxY) : kUnboundMaxY;
}

// Limits of the anti-aliased calls for a clip rectangle: one pixel in from
// the top and the right, and never outside the buffer they write directly.
Rect AaLimits(const Rect& clip, const Raster& target) {
  // A clip of 0, 0, 799, 599 on an 800 by 600 buffer gives 0, 1, 798, 599.
  Rect lim{clip.l, Sat(int64_t{clip.t} + 1), Sat(int64_t{clip.r} - 1), clip.b};
  Rect out;
  if (!Intersect(lim, {0, 1, target.w - 2, target.h - 1}, &out)) return Rect{};
  return out;
}

void DeviceClip(TerminalRecord* term) {
  term->alClip[0] = term->lDevMinX;
  term->alClip[1] = term->lDevMinY;
  term->alClip[2] = term->lDevMaxX;
  term->alClip[3] = term->lDevMaxY;
}

Rect ClipOf(const TerminalRecord* term) {
  return {term->alClip[0], term->alClip[1], term->alClip[2], term->alClip[3]};
}

}  // namespace

Pkg2d& Pkg() {
  static Pkg2d p = [] {
    Pkg2d s;
    Base(s.stack[0], kUnboundMaxY);
    return s;
  }();
  return p;
}

PkgBinding PkgBound() {
  Pkg2d& p = Pkg();
  PkgBinding b;
  if (p.index < 0 || p.index >= tovrun::kTerminals) return b;
  auto** table = static_cast<TerminalRecord**>(Ov00GetPointers(100));
  TerminalRecord* term = table ? table[p.index] : nullptr;
  BoardWindow* w = WindowOf(term);
  Raster* target = w ? w->Buffer(1, 0) : nullptr;
  if (!target) return b;
  // The buffer may have been made again since the binding.
  p.target = {target->px.data(), target->stride, target->h};
  return {term, w, target};
}

void PkgTransform(float x, float y, bool perspective, float& X, float& Y) {
  const Pkg2d& p = Pkg();
  const float* m = p.stack[p.top];
  X = x * m[0] + y * m[4] + m[12];
  Y = x * m[1] + y * m[5] + m[13];
  if (perspective) {
    float Z = x * m[2] + y * m[6] + m[14];
    // Scales the distance from the eye: depth 0 gives k = 1, and half of kEyeDistance gives k = 2.
    // A depth equal to kEyeDistance divides by zero, and PkgRound turns the resulting infinity or
    // NaN into an integer.
    float k = kEyeDistance / (kEyeDistance - Z);
    X = (X - p.eyeX) * k + p.eyeX;
    Y = (Y - p.eyeY) * k + p.eyeY;
  }
}

int32_t PkgRound(float v) {
  if (std::isnan(v)) return 0;
  double r = std::round(static_cast<double>(v));  // half away from zero
  // Converting a float outside the int32 range is undefined in C++, hence the limits before the
  // cast.
  if (r >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (r <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}

}  // namespace gt

using namespace gt;

extern "C" {

Pkg2dTarget* PKG2D_init(int32_t index) {
  Pkg2d& p = Pkg();
  p.index = index;
  PkgBinding b = PkgBound();
  if (!b.target) {
    // Nothing to draw on: every later call does nothing until a good binding.
    p.index = -1;
    p.target = {};
    PKG2D_init_transform();
    return nullptr;
  }
  p.perspective = false;
  DeviceClip(b.term);
  p.aa = AaLimits(ClipOf(b.term), *b.target);
  PKG2D_init_transform();
  return &p.target;
}

int32_t PKG2D_FinImage(void) {
  PkgBinding b = PkgBound();
  return b.term ? EndImage(b.term) : 0;
}

void PKG2D_InitModif(int32_t x1, int32_t x2, int32_t y2, int32_t y1) {
  PkgBinding b = PkgBound();
  if (!b.target) return;
  // The last two parameters are bottom, then top. The area grows by one pixel on each side: (10,
  // 20, 40, 30) marks 9, 29 to 21, 41.
  Rect r{Sat(int64_t{x1} - 1), Sat(int64_t{y1} - 1), Sat(int64_t{x2} + 1), Sat(int64_t{y2} + 1)}, part;
  if (Intersect(r, b.target->Whole(), &part)) MarkDirty(part, b.target, b.w);
}

void PKG2D_init_transform(void) {
  Pkg2d& p = Pkg();
  p.top = 0;
  Base(p.stack[0], BaseMaxY());
}

void PKG2D_push_transform(const float* r) {
  Pkg2d& p = Pkg();
  if (!r || p.top >= kTopMax) return;
  // Takes a 3x3 row-vector matrix and ignores its third column, r[2], r[5] and r[8]. The new
  // matrix applies before those already on the stack.
  float m[16] = {r[0], r[1], 0, 0, r[3], r[4], 0, 0, 0, 0, 0, 0, r[6], r[7], 0, 1};
  float out[16];
  Multiply(m, p.stack[p.top], out);
  // With this row zero, a later PKG2D_rotate_x or PKG2D_rotate_y on top adds no depth of its own.
  out[8] = out[9] = out[10] = out[11] = 0;  // no depth
  PushRaw(out);
}

void PKG2D_push_transform4(const float* m) {
  Pkg2d& p = Pkg();
  if (!m || p.top >= kTopMax) return;
  // The caller's last column does not count: the matrix is taken as affine.
  float a[16];
  std::memcpy(a, m, sizeof a);
  a[3] = a[7] = a[11] = 0;
  a[15] = 1;
  float out[16];
  Multiply(a, p.stack[p.top], out);
  out[3] = out[7] = out[11] = 0;
  out[15] = 1;
  PushRaw(out);
}

// Replaces the current transform instead of multiplying with it, so the caller's matrix must
// contain the y flip itself; null puts the base matrix on top.
void PKG2D_push_anim(const float* r) {
  float m[16];
  if (!r) {
    Base(m, BaseMaxY());
  } else {
    const float rows[16] = {r[0], r[1], 0, r[2], r[3], r[4], 0, r[5], 0, 0, 0, 0, r[6], r[7], 0, r[8]};
    std::memcpy(m, rows, sizeof m);
  }
  PushRaw(m);
}

void PKG2D_push_anim4(const float* m16) {
  float m[16];
  if (!m16)
    Base(m, BaseMaxY());
  else
    std::memcpy(m, m16, sizeof m);
  PushRaw(m);
}

// With the identity on top, user coordinates are device pixels, y growing downward.
void PKG2D_push_null_anim(void) {
  float m[16];
  Identity(m);
  PushRaw(m);
}

int32_t PKG2D_pop_transform(void) {
  Pkg2d& p = Pkg();
  if (p.top > 0) --p.top;
  return p.top;
}

void PKG2D_rotate(const float* centre, float degrees) {
  if (!centre) return;
  float a = centre[0], b = centre[1];
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  float m[16] = {};
  m[0] = c, m[1] = s, m[4] = -s, m[5] = c, m[10] = 1, m[15] = 1;
  // These offsets keep the centre fixed. A turn of 90 degrees about (10, 20) takes (11, 20) to x =
  // 0 - 20 + 10 + 20 = 10 and y = 11 + 0 + 20 - 10 = 21.
  m[12] = a * (1 - c) + s * b;
  m[13] = b * (1 - c) - s * a;
  PKG2D_push_transform4(m);
}

void PKG2D_rotate_x(const float* point, float degrees) {
  if (!point) return;
  float a = point[1];
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  float m[16] = {};
  m[0] = 1, m[5] = c, m[6] = s, m[9] = -s, m[10] = c, m[15] = 1;
  // Points at the height of a stay in place, and the others get depth s * (y - a), which shows
  // only once perspective is on.
  m[13] = a * (1 - c);
  m[14] = -s * a;
  PKG2D_push_transform4(m);
}

void PKG2D_rotate_y(const float* point, float degrees) {
  if (!point) return;
  float a = point[0];
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  float m[16] = {};
  m[0] = c, m[2] = -s, m[5] = 1, m[8] = s, m[10] = c, m[15] = 1;
  m[12] = a * (1 - c);
  // Depth becomes s * (a - x), zero on the vertical line through the point.
  m[14] = s * a;
  PKG2D_push_transform4(m);
}

void PKG2D_translate(const float* v) {
  if (!v) return;
  float m[16];
  Identity(m);
  m[12] = v[0];
  m[13] = v[1];
  PKG2D_push_transform4(m);
}

void PKG2D_scale(const float* centre, float kx, float ky) {
  if (!centre) return;
  float m[16] = {};
  m[0] = kx, m[5] = ky, m[10] = 1, m[15] = 1;
  // Keeps the centre fixed: with kx = 2 and centre 10, x = 15 goes to 30 - 10 = 20.
  m[12] = (1 - kx) * centre[0];
  m[13] = (1 - ky) * centre[1];
  PKG2D_push_transform4(m);
}

int32_t PKG2D_transform(int32_t count, const float* xy) {
  Pkg2d& p = Pkg();
  if (!xy || count <= 0) return 0;
  // Points beyond kPkgPoints are left out, so the caller must go by the returned count. The next
  // call overwrites the results.
  int32_t n = std::min(count, kPkgPoints);
  for (int32_t i = 0; i < n; ++i) {
    float X, Y;
    PkgTransform(xy[2 * i], xy[2 * i + 1], p.perspective, X, Y);
    p.points[i][0] = PkgRound(X);
    p.points[i][1] = PkgRound(Y);
  }
  return n;
}

int32_t PKG2D_proj(int32_t count, float* xy) {
  if (!xy) return 0;
  for (int32_t i = 0; i < count; ++i)
    PkgTransform(xy[2 * i], xy[2 * i + 1], Pkg().perspective, xy[2 * i], xy[2 * i + 1]);
  return 0;
}

int32_t PKG2D_proj_mark(const float* src, float* dst) {
  if (!src || !dst) return 0;
  float X, Y;
  PkgTransform(src[0], src[1], false, X, Y);
  dst[0] = X;
  dst[1] = Y;
  return 0;
}

void PKG2D_proj_oeil(const float* eye, int32_t on) {
  if (!eye) return;
  Pkg2d& p = Pkg();
  p.eyeX = eye[0];
  // Flips the eye's y as the base matrix does: with a maximum y of 767, eye y 100 becomes 667.
  // Reading stack[0] keeps pushed transforms out of it, but PKG2D_init must come before, since it
  // renews that matrix and switches perspective off.
  p.eyeY = p.stack[0][13] - eye[1];
  p.perspective = on != 0;
}

void PKG2D_set_clip_rect(const float* c1, const float* c2) {
  PkgBinding b = PkgBound();
  if (!b.target || !c1 || !c2) return;
  Pkg2d& p = Pkg();
  TerminalRecord* term = b.term;
  // The test uses the untransformed x, and c2 must be non-null even for a reset.
  if (c1[0] > kClipResetX) {
    DeviceClip(term);
    p.aa = AaLimits(ClipOf(term), *b.target);
    b.target->clip.clear();
    b.target->clipOn = false;
    term->sZoneCount = 0;
    term->aZone[0].sInUse = 0;
    return;
  }
  float x1, y1, x2, y2;
  PkgTransform(c1[0], c1[1], p.perspective, x1, y1);
  PkgTransform(c2[0], c2[1], p.perspective, x2, y2);
  // The corners are not sorted, so c1 has to land at the top left on the device. With a maximum y
  // of 767 and the base matrix, (10, 700) and (200, 100) give 10, 67, 200, 667.
  Rect r{PkgRound(x1), PkgRound(y1), PkgRound(x2), PkgRound(y2)};
  term->alClip[0] = r.l;
  term->alClip[1] = r.t;
  term->alClip[2] = r.r;
  term->alClip[3] = r.b;
  p.aa = AaLimits(r, *b.target);
  term->sZoneCount = 1;
  term->aZone[0] = {1, r.l, r.t, r.r, r.b};
  // InUseZones reads the record, so the zone and its count must be stored before this call.
  b.target->clip = InUseZones(term);
  b.target->clipOn = true;
}

int32_t PKG2D_set_draw_color(int32_t colour) { return Pkg().drawColour = colour; }
int32_t PKG2D_set_fill_color(int32_t colour) { return Pkg().fillColour = colour; }

}  // extern "C"
