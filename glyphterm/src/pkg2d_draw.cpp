// The 2D package's drawing calls: shapes through the transform, the line
// pattern, point generators, bitmap text and the package's sprites.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

#include "pkg2d.h"

namespace gt {

namespace {

// Turns the caller's float coordinates into pixels through the package matrix and passes them to
// the terminal's own drawing, or writes anti-aliased lines and sprite copies straight into the
// current draw target. The drawing calls share the one state behind Pkg(): colours, flags, dash
// pattern and the sprite being drawn. Between PKG2D_begin_sprite and PKG2D_end_sprite, PkgTarget()
// yields the sprite's pixels instead of plane 1, and the limits and device maximum y are the
// sprite's. The point generators stand apart: they fill the caller's array and touch no state.
constexpr float kTwoPi = 6.283185308f;
constexpr uint32_t kPatternShort = 0xF00FF00Fu, kPatternLong = 0xFF00FF00u;
// Bitmap fonts of the package are the terminal's fonts from 1020 on.
constexpr int32_t kPackageFontBase = 1020;

// Transforms and draws through the shapes; nothing without a binding.
void Shape(int32_t kind, int32_t line, bool fill, int32_t fillColour, int32_t count, const float* xy) {
  PkgBinding b = PkgBound();
  if (!b.term) return;
  // The returned count, not the caller's, goes on to DrawShape together with the package's point
  // buffer, so a result of 0 or less draws nothing.
  int32_t n = PKG2D_transform(count, xy);
  if (n > 0) DrawShape(b.term, kind, line, fill, fillColour, Pkg().points, n);
}

// Only the centre passes through the matrix. The radius is taken as pixels with its fraction
// dropped, so 7.9 draws as 7 and a scaling matrix moves the circle without resizing it.
void Circle(const float* centre, float radius, bool fill) {
  PkgBinding b = PkgBound();
  if (!b.term || !centre) return;
  Pkg2d& p = Pkg();
  float X, Y;
  PkgTransform(centre[0], centre[1], p.perspective, X, Y);
  int32_t r = PkgRound(std::trunc(radius));
  if (fill)
    DrawEllipse(b.term, 0, p.fillColour, true, p.fillColour, PkgRound(X), PkgRound(Y), r);
  else
    DrawEllipse(b.term, 1, p.drawColour, false, p.fillColour, PkgRound(X), PkgRound(Y), r);
}

// The plain form of a double-width call: the terminal's width 2 for the call.
void Wide(void (*plain)(int32_t, const float*), int32_t count, const float* xy) {
  // The binding is checked here and not left to the plain call, because the width is written into
  // the terminal record before that call runs.
  PkgBinding b = PkgBound();
  if (!b.term) return;
  b.term->sLineWidth = 2;
  plain(count, xy);
  b.term->sLineWidth = 1;
}

}  // namespace

// The sprite is tested first, so it is the target even when no terminal is bound. With neither,
// the result has null pixels, which callers must test before writing.
Pkg2dTarget PkgTarget() {
  Pkg2d& p = Pkg();
  if (p.sprite && p.sprite->pPixels)
    return {p.sprite->pPixels, p.sprite->lRowLength, p.sprite->lHeight};
  PkgBinding b = PkgBound();
  return b.target ? p.target : Pkg2dTarget{};
}

}  // namespace gt

using namespace gt;

extern "C" {

void PKG2D_draw_points(int32_t count, const float* xy) { Shape(3, Pkg().drawColour, false, Pkg().fillColour, count, xy); }
void PKG2D_draw_lines(int32_t count, const float* xy) { Shape(4, Pkg().drawColour, false, Pkg().fillColour, count, xy); }
void PKG2D_draw_polyline(int32_t count, const float* xy) {
  Shape(2, Pkg().drawColour, false, Pkg().fillColour, count, xy);
}
// Outline and interior both get the fill colour, so the polygon shows no separate border.
void PKG2D_fill_polygon(int32_t count, const float* xy) {
  Shape(0, Pkg().fillColour, true, Pkg().fillColour, count, xy);
}

void PKG2D_fill_rect(const float* c1, const float* c2) {
  if (!c1 || !c2) return;
  // The corners go round the rectangle in order, so the outline does not cross itself and still
  // fits when the matrix turns it: (0,0) and (4,2) give (0,0), (4,0), (4,2), (0,2).
  const float xy[8] = {c1[0], c1[1], c2[0], c1[1], c2[0], c2[1], c1[0], c2[1]};
  PKG2D_fill_polygon(4, xy);
}

void PKG2D_draw_circle(const float* centre, float radius) { Circle(centre, radius, false); }
void PKG2D_fill_circle(const float* centre, float radius) { Circle(centre, radius, true); }

void PKG2D_draw_aalines(int32_t count, const float* xy) {
  if (!Pkg().antiAlias) return PKG2D_draw_lines(count, xy);
  PkgAaSegments(count, xy, false);
}
void PKG2D_draw_aapolyline(int32_t count, const float* xy) {
  if (!Pkg().antiAlias) return PKG2D_draw_polyline(count, xy);
  PkgAaSegments(count, xy, true);
}
void PKG2D_draw_aalines2(int32_t count, const float* xy) {
  if (!Pkg().antiAlias) return Wide(PKG2D_draw_lines, count, xy);
  // The flag is up for this one call only. PkgAaSegments reads it to shrink the limits and choose
  // the rasterizer, and later single-width calls must find it false.
  Pkg().doubleWidth = true;
  PkgAaSegments(count, xy, false);
  Pkg().doubleWidth = false;
}
void PKG2D_draw_aapolyline2(int32_t count, const float* xy) {
  if (!Pkg().antiAlias) return Wide(PKG2D_draw_polyline, count, xy);
  Pkg().doubleWidth = true;
  PkgAaSegments(count, xy, true);
  Pkg().doubleWidth = false;
}

// Codes -1 to 6 are commands; any other value is itself the dash pattern.
void PKG2D_set_draw_pattern(int32_t code) {
  Pkg2d& p = Pkg();
  TerminalRecord* term = PkgBound().term;
  auto dashes = [&](uint32_t pattern) {
    p.dashes = true;
    p.dashPattern = pattern;
    // A new pattern starts at its highest bit, since the dash cutter reads bit 31 when the
    // position is 0.
    p.dashBit = 0;
  };
  switch (code) {
    case 0:
    case -1:
      p.dashes = false;
      p.overwrite = false;
      if (term) term->lDashPattern = code == 0 ? 0 : 0xFFFF;
      break;
    case 1: p.antiAlias = true; break;
    case 2: p.antiAlias = false; break;
    // Codes 3 and 4 change the package's pattern only; the terminal's own lDashPattern keeps its
    // value.
    case 3: dashes(kPatternShort); break;
    case 4: dashes(kPatternLong); break;
    case 5: p.overwrite = true; break;
    case 6: p.overwrite = false; break;
    default:
      dashes(static_cast<uint32_t>(code));
      p.overwrite = false;
      // The package uses all 32 bits, the terminal the low 16: code 0x00FF00FF leaves 0x00FF here.
      if (term) term->lDashPattern = code & 0xFFFF;
      break;
  }
}

// The array must hold 2 * n floats, x and y in turn, round the origin. With n = 5 the points are
// four steps of 90 degrees apart.
void PKG2D_circle(int32_t n, float* out, float radius) {
  if (!out || n <= 0) return;
  for (int32_t k = 0; k < n; ++k) {
    // One point is the start; more close the circle on it.
    float t = n == 1 ? 0.0f : kTwoPi * static_cast<float>(k) / static_cast<float>(n - 1);
    out[2 * k] = radius * std::cos(t);
    out[2 * k + 1] = radius * std::sin(t);
  }
}

// Both end angles are included: n = 3 from 0 to 90 gives 0, 45 and 90 degrees. An end below the
// start runs the other way round.
void PKG2D_arc(int32_t n, float* out, float radius, float startDeg, float endDeg) {
  if (!out || n <= 0) return;
  for (int32_t k = 0; k < n; ++k) {
    float f = n == 1 ? 0.0f : static_cast<float>(k) / static_cast<float>(n - 1);
    float t = (startDeg + (endDeg - startDeg) * f) * kDegToRad;
    out[2 * k] = radius * std::cos(t);
    out[2 * k + 1] = radius * std::sin(t);
  }
}

void PKG2D_bezier(int32_t n, float* out, const float* c) {
  if (!out || !c || n <= 0) return;
  for (int32_t k = 0; k < n; ++k) {
    float t = n == 1 ? 0.0f : static_cast<float>(k) / static_cast<float>(n - 1), u = 1 - t;
    // The four weights add up to 1. At t = 0 only the first control point counts, at t = 1 only
    // the last, and at 0.5 they are 0.125, 0.375, 0.375, 0.125.
    float b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    out[2 * k] = b0 * c[0] + b1 * c[2] + b2 * c[4] + b3 * c[6];
    out[2 * k + 1] = b0 * c[1] + b1 * c[3] + b2 * c[5] + b3 * c[7];
  }
}

void PKG2D_bitmap_text(int32_t colour, int32_t font, const float* pos, const float* adv, const float* size,
                       const char* text) {
  PkgBinding b = PkgBound();
  if (!b.term || !pos || !adv || !size || !text || !text[0]) return;
  // The text after the first byte, behind a length byte, in a copy of our own.
  size_t len = strnlen(text + 1, 4096);
  if (len == 0) return;
  std::vector<uint8_t> s(len + 2, 0);
  // The length byte stops at 255 while the whole text is still copied behind it; the two extra
  // bytes of the buffer are this one and a closing zero.
  s[0] = static_cast<uint8_t>(len < 255 ? len : 255);
  std::memcpy(s.data() + 1, text + 1, len);
  Pkg2d& p = Pkg();
  float x, y, ox, oy, ex, ey;
  PkgTransform(pos[0], pos[1], p.perspective, x, y);
  PkgTransform(0, 0, p.perspective, ox, oy);
  float L = static_cast<float>(len);
  PkgTransform(L * adv[0] * 1000, L * adv[1] * 1000, p.perspective, ex, ey);
  // Subtracting the transformed origin removes the matrix's shift, leaving the advance of the
  // whole text, not of one character. The factor 1000 is taken out again before rounding.
  int32_t advX = PkgRound((ex - ox) / 1000), advY = PkgRound(-(ey - oy) / 1000);
  DrawText(s.data(), PkgRound(x), PkgRound(y), advX, advY, PkgRound(size[0]), PkgRound(size[1]),
           font + kPackageFontBase, colour, b.term);
}

void PKG2D_begin_sprite(Pkg2dSprite* sp) {
  Pkg2d& p = Pkg();
  PkgBinding b = PkgBound();
  if (!sp || !b.term || p.sprite) return;
  // Cleared first, so that a failure below shows as null pixels, which the other sprite calls test
  // for.
  sp->pPixels = nullptr;
  // A size of 0 or less, or one whose bytes do not fit, fails as an allocation.
  if (sp->lWidth <= 0 || sp->lHeight <= 0) return;
  // Rows are padded to a multiple of 4 bytes, 13 becoming 16, in 64 bits so that a huge width
  // cannot overflow.
  int64_t row = (int64_t{sp->lWidth} + 3) & ~int64_t{3};
  int64_t bytes = row * sp->lHeight;
  if (row > std::numeric_limits<int32_t>::max() || bytes > kMaxPixels) return;
  auto* px = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(bytes)));
  if (!px) return;
  sp->lRowLength = static_cast<int32_t>(row);
  sp->pPixels = px;
  // Must be read before p.sprite is set, or PkgTarget() would return the new sprite itself.
  p.savedTarget = PkgTarget();
  p.savedAa = p.aa;
  p.savedMaxY = b.term->lDevMaxY;
  p.sprite = sp;
  b.term->lDevMaxY = sp->lHeight;
  p.aa = {0, 1, sp->lRowLength - 2, sp->lHeight - 1};
  std::memset(px, ValidColour(p.fillColour) ? b.w->Index(p.fillColour) : 0, static_cast<size_t>(bytes));
}

// Only the sprite being drawn can be ended. Its pixels stay allocated for PKG2D_draw_sprite until
// PKG2D_free_sprite.
void PKG2D_end_sprite(Pkg2dSprite* sp) {
  Pkg2d& p = Pkg();
  if (!sp || !sp->pPixels || p.sprite != sp) return;
  p.sprite = nullptr;
  p.aa = p.savedAa;
  if (TerminalRecord* term = PkgBound().term) term->lDevMaxY = p.savedMaxY;
}

void PKG2D_free_sprite(Pkg2dSprite* sp) {
  if (!sp) return;
  // A sprite still being drawn stops being the target first.
  if (Pkg().sprite == sp) PKG2D_end_sprite(sp);
  std::free(sp->pPixels);
  sp->pPixels = nullptr;
}

void PKG2D_draw_sprite(const float* s1, const float* s2, const float* d, Pkg2dSprite* sp) {
  Pkg2d& p = Pkg();
  PkgBinding b = PkgBound();
  // The sprite being drawn is refused as a source, since source and target would be the same
  // memory.
  if (!b.term || !s1 || !s2 || !d || !sp || !sp->pPixels || sp == p.sprite) return;
  if (sp->lWidth <= 0 || sp->lHeight <= 0 || sp->lRowLength < sp->lWidth) return;
  Pkg2dTarget dst = PkgTarget();
  if (!dst.pPixels) return;
  float fx[3], fy[3];
  const float* pts[3] = {s1, s2, d};
  for (int i = 0; i < 3; ++i) PkgTransform(pts[i][0], pts[i][1], p.perspective, fx[i], fy[i]);
  int64_t sx = PkgRound(fx[0]), sy = PkgRound(fy[0]);
  int64_t w = int64_t{PkgRound(fx[1])} - sx, h = int64_t{PkgRound(fy[1])} - sy;
  int64_t dx = PkgRound(fx[2]), dy = PkgRound(fy[2]);
  // Rows of the sprite count from its own bottom, not the terminal's.
  sy += int64_t{sp->lHeight} - b.term->lDevMaxY;
  // The source is cut to the sprite and the destination to the clip
  // rectangle and the target, each cut moving the other.
  auto cut = [&](int64_t& a, int64_t& other, int64_t& len, int64_t lo, int64_t hi) {
    // With a = -3, len = 10 and the range 0..4, the start moves to 0, the other side moves on by 3
    // and len becomes 7, then 5.
    if (a < lo) {
      other += lo - a;
      len -= lo - a;
      a = lo;
    }
    if (a + len > hi + 1) len = hi + 1 - a;
  };
  cut(sx, dx, w, 0, sp->lWidth - 1);
  cut(sy, dy, h, 0, sp->lHeight - 1);
  int64_t clipL = std::max<int64_t>(b.term->alClip[0], 0), clipT = std::max<int64_t>(b.term->alClip[1], 0);
  int64_t clipR = std::min<int64_t>(b.term->alClip[2], dst.lRowLength - 1);
  int64_t clipB = std::min<int64_t>(b.term->alClip[3], dst.lHeight - 1);
  // These later cuts only move the source start forward and shorten the length by as much, so the
  // source range fixed above still holds.
  cut(dx, sx, w, clipL, clipR);
  cut(dy, sy, h, clipT, clipB);
  if (w <= 0 || h <= 0) return;
  for (int64_t r = 0; r < h; ++r)
    std::memcpy(dst.pPixels + (dy + r) * dst.lRowLength + dx, sp->pPixels + (sy + r) * sp->lRowLength + sx,
                static_cast<size_t>(w));
}

}  // extern "C"
