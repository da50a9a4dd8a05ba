// The primitive executor: dispatch on the primitive code, clip zones around
// the drawing primitives, line attributes, plane codes and window moves.
#include <cmath>

#include "gt.h"
#include "tovgeom/tovgeom.h"

namespace gt {

namespace {

// LineAttributes indexes this with the dash number less one. StyleOf in shapes.cpp matches these
// exact values, so a pattern added here also needs a case there, or lines with it are not drawn;
// that is how the two zero entries suppress the pen.
const int32_t kDashTable[10] = {0xFFFF, 0x00FF, 0x08FF, 0xCCCC, 0xE4E4,
                                0x8888, 0xF000, 0xFF00, 0x0000, 0x0000};

// Halves round away from zero, so -2.5 gives -3. The limit comes before the cast because casting a
// double outside the int32 range is undefined, and it leaves headroom for adding borders and sizes
// later.
int32_t Round(float v) {
  double d = std::round(static_cast<double>(v));
  if (d > 1e8) d = 1e8;
  if (d < -1e8) d = -1e8;
  return static_cast<int32_t>(d);
}

// Runs a drawing primitive once, clipped to the union of the in-use zones.
template <class F>
void WithClipZones(TerminalRecord* term, BoardWindow* w, F run) {
  // Without zones the buffer's own clip stays off, so drawing is bounded only by the buffer edges.
  if (term->sZoneCount <= 0) {
    for (int i = 0; i < 4; ++i) term->alClip[i] = term->alDefaultClip[i];
    run();
    return;
  }
  std::vector<Rect> zones = InUseZones(term);
  if (!zones.empty()) {
    // alClip has room for one rectangle and takes the last zone, while the buffer below gets the
    // whole list.
    const Rect& last = zones.back();
    term->alClip[0] = last.l;
    term->alClip[1] = last.t;
    term->alClip[2] = last.r;
    term->alClip[3] = last.b;
  }
  w->clipActive = true;
  Raster* buf = w->DrawBuffer();
  if (buf) {
    // An empty list with clipOn set makes Raster::Allowed refuse every pixel: when zones are
    // counted but none is in use, Put draws nothing.
    buf->clip = zones;
    buf->clipOn = true;
  }
  run();
  // The clip lives on the buffer and not in the call, so leaving it set would also cut whatever is
  // drawn there next.
  if (buf) {
    buf->clip.clear();
    buf->clipOn = false;
  }
  w->clipActive = false;
}

void LineAttributes(TerminalRecord* term, const Params& P) {
  int32_t width = P.I16(1), style = P.I16(2), dash = P.I16(3);
  // Values out of range keep the previous setting. Style 1 is stored as 0 and style 2 as 2.
  if (width >= 1 && width <= 8) term->sLineWidth = static_cast<int16_t>(width);
  if (style == 1 || style == 2) term->sLineStyle = static_cast<int16_t>(2 * style - 2);
  // A negative style means the dash word is itself the pattern, cut to 16 bits: -1 becomes 0xFFFF,
  // a solid line. Otherwise it is a table number from 1 to 10, and other numbers leave the pattern
  // alone.
  if (style < 0)
    term->lDashPattern = dash & 0xFFFF;
  else if (dash >= 1 && dash <= 10)
    term->lDashPattern = kDashTable[dash - 1];
}

void PlaneThree(TerminalRecord* term, const Params& P) {
  int32_t s1 = P.I16(1), s2 = P.I16(2);
  // A zero second word forces -1. The value 5 skips the selection but still refreshes. Larger
  // values are folded: 3 gives 1, 4 gives 2, -4 gives -2, while -5 and -6 give -3 and -4.
  int32_t c = s2 != 0 ? s1 : -1;
  if (c != 5) {
    if (std::abs(c) > 2) c = (c == -5 || c == -6) ? c + 2 : c / 2;
    SelectPlane(term, 3, c);
  }
  RefreshBoard(term, -1, -1, s2 != 0 ? s2 : -2, -1, -1);
}

void MoveWindow(BoardWindow* w, const Params& P) {
  int32_t x = Round(P.F(2, 0)), y = Round(P.F(2, 1));
  int32_t sx = Round(P.F(3, 0)), sy = Round(P.F(3, 1));
  // The requested size is the outer one, so frame and caption come off to get the client area.
  // With borders of 4 and a caption of 20, 400 x 300 leaves 392 x 272.
  int32_t hb = 2 * w->borderX, vb = 2 * w->borderY + w->captionH;
  int32_t ow = sx, oh = sy;
  if (w->rotate) {
    ow = sy;
    oh = sx;
    int32_t newdx = sy - vb;
    // Must run before physdx is overwritten: it keeps physx + physdx constant, so the right edge
    // stays put. Going from width 500 to 400 moves physx from 0 to 100.
    w->physx += w->physdx - newdx;
    w->physdx = newdx;
    w->physdy = sx - hb;
  } else {
    w->physdx = sx - hb;
    w->physdy = sy - vb;
  }
  w->windowx = x;
  w->windowy = y;
  w->outerW = ow;
  w->outerH = oh;
  w->clientW1 = w->physdx - 1;
  w->clientH1 = w->physdy - 1;
  // The new geometry is stored before the front end is called, and the flag is up only during
  // these two calls.
  w->moving = true;
  Front().MoveResize(w, x, y, ow, oh);
  Front().Paint(w);
  w->moving = false;
}

void ZoomCopy(BoardWindow* w, TerminalRecord* term, StateRecord* state, const Params& P) {
  int32_t plane = P.I16(1, 0), sub = P.I16(1, 1), zoom = P.I16(1, 2);
  int32_t fx, fy;
  // Below 18 the number is one factor for both axes. From 18 on, the low four bits are the x
  // factor and the next four the y factor: 50 (0x32) gives 2 and 3. A zero factor, as from 32,
  // ends the copy below.
  if (zoom < 18) {
    fx = fy = zoom;
  } else {
    fx = zoom & 15;
    fy = (zoom >> 4) & 15;
  }
  // The buffer number counts from 1. Anything but 1 or 2 falls back to the first buffer, as does a
  // number above what the plane holds.
  Raster* src = w->Buffer(plane, sub - 1 >= 0 && sub - 1 < 2 ? sub - 1 : 0);
  if (src && sub > static_cast<int32_t>(w->buf[plane].size())) src = w->Buffer(plane, 0);
  Raster* dst = w->DrawBuffer();
  if (!src || !dst || fx <= 0 || fy <= 0) return;
  int64_t sw = Round(P.F(4, 0)), sh = Round(P.F(4, 1));
  if (w->scaled) {
    // 16384 stands for a scale of one, so 8192 turns 100 into 50. The 64-bit type keeps the
    // product from overflowing.
    sw = sw * w->scaleX / 16384;
    sh = sh * w->scaleY / 16384;
  }
  sw = std::clamp<int64_t>(sw, 0, src->w);
  sh = std::clamp<int64_t>(sh, 0, src->h);
  if (sw == 0 || sh == 0) return;
  float p2[2] = {P.F(2, 0), P.F(2, 1)}, p3[2] = {P.F(3, 0), P.F(3, 1)};
  Ov09NulAnim(term, state);
  const int32_t* a = Ov09Proj(p2, term);
  // The first result is read out before the second projection, so it does not matter whether both
  // calls answer the same storage.
  int32_t ax = a[0], ay = a[1];
  const int32_t* b = Ov09Proj(p3, term);
  int32_t bx = b[0], by = b[1];
  Ov09FinAnim(term, state);
  int32_t dw = static_cast<int32_t>(sw * fx), dh = static_cast<int32_t>(sh * fy);
  // The given points mark the lower left, while rows count downwards. With ay 99 and a height of
  // 50 the block covers rows 51 to 100.
  int32_t sxx = ax, syy = ay - static_cast<int32_t>(sh) + 2;
  int32_t dx = bx, dy = by - dh + 2;
  if (fx == 1 && fy == 1) {
    const int32_t key = w->cmap[kBackground], mode = w->spriteTens ? 1 : 0;
    // BlitKeyed does not look at the buffer's clip list, so the zones are cut here and the source
    // start moves by the same amount. StretchCopy tests the list itself, but has no key, so
    // enlarged copies overwrite with background pixels too.
    if (w->clipActive) {
      // As a sprite copy: once per in-use zone, cut to the zone.
      for (const Rect& z : InUseZones(term)) {
        Rect part;
        if (Intersect({dx, dy, dx + dw - 1, dy + dh - 1}, z, &part))
          BlitKeyed(*dst, part.l, part.t, part.W(), part.H(), *src, sxx + (part.l - dx), syy + (part.t - dy), key,
                    mode);
      }
    } else {
      BlitKeyed(*dst, dx, dy, dw, dh, *src, sxx, syy, key, mode);
    }
  } else {
    Rect sr{sxx, syy, sxx + static_cast<int32_t>(sw) - 1, syy + static_cast<int32_t>(sh) - 1};
    StretchCopy(*dst, {dx, dy, dx + dw - 1, dy + dh - 1}, *src, sr);
  }
  MarkDirty({dx, dy, dx + dw - 1, dy + dh - 1}, dst, w);
}

void WindowMove(BoardWindow* w, TerminalRecord* term, StateRecord* state, const Params& P) {
  float s4x = P.F(4, 0), s4y = P.F(4, 1);
  int32_t zoom = P.I16(1, 2);
  // Slot 4 and the zoom word choose the action: all zero only moves the window, a zoom only copies
  // pixels, and a size without zoom moves the window and then sets its drawing size.
  if (s4x == 0 && s4y == 0 && zoom == 0) {
    MoveWindow(w, P);
  } else if (zoom != 0) {
    ZoomCopy(w, term, state, P);
  } else {
    MoveWindow(w, P);
    int32_t hb = 2 * w->borderX, vb = 2 * w->borderY + w->captionH;
    if (w->rotate) {
      w->drawdx = Round(s4y) - hb;
      w->drawdy = Round(s4x) - vb;
    } else {
      w->drawdx = Round(s4x) - hb;
      w->drawdy = Round(s4y) - vb;
    }
    if (w->windowing == 1) {
      // Bars now shown give their thickness back to the client size, so LayoutScrollBars decides
      // afresh with both flags off. If neither returns, the scroll offsets are reset.
      if (w->hbar) w->physdy += Front().Metrics().hscrollH;
      if (w->vbar) w->physdx += Front().Metrics().vscrollW;
      w->hbar = w->vbar = false;
      LayoutScrollBars(w);
      if (!w->hbar && !w->vbar) w->hscroll = w->vscroll = 0;
    }
  }
}

void SpriteMarker(TerminalRecord* term, const Params& P) {
  float pt[2] = {P.F(5, 0), P.F(5, 1)};
  if (Ov09OutProj(pt, term)) return;
  const int32_t* d = Ov09Proj(pt, term);
  DrawSprite(d[0], d[1], P.I16(4), term);
}

// State bit 4: the bounding box of a shape comes from its points.
bool ShapeBox(const Params& P, int16_t flags) {
  if (!(flags & 4)) return true;
  int32_t count = P.I16(5, 1);
  const uint8_t* ptr = P.Ptr(5);
  if (count < 2 || !ptr) return false;
  count = std::min(count, 1000);
  float minx = 0, miny = 0, maxx = 0, maxy = 0;
  for (int32_t i = 0; i < count; ++i) {
    float x, y;
    // Points are packed pairs of 4-byte floats, 8 bytes apart, and memcpy avoids assuming
    // alignment. The first point seeds all four limits, so the zero starting values never count.
    std::memcpy(&x, ptr + 8 * i, 4);
    std::memcpy(&y, ptr + 8 * i + 4, 4);
    if (i == 0 || x < minx) minx = x;
    if (i == 0 || y < miny) miny = y;
    if (i == 0 || x > maxx) maxx = x;
    if (i == 0 || y > maxy) maxy = y;
  }
  // DrawPolyShape is handed the primitive, not this box, so the result travels in the parameter
  // slots.
  P.SetF(6, minx, 0);
  P.SetF(6, miny, 1);
  P.SetF(7, maxx, 0);
  P.SetF(7, maxy, 1);
  return true;
}

float Angle(float dx, float dy) {
  float a = std::atan2(dy, dx);
  if (a < 0) a += 6.283185308f;
  return a;
}

void ArcParams(const Params& P, int16_t flags) {
  float cx = P.F(5, 0), cy = P.F(5, 1);
  // Bit 0x20 derives the radius in slot 8 and the angle in slot 10 from a point. Centre (10, 10)
  // and point (13, 14) give radius 5 and about 0.927 radians. Bit 0x10 does likewise for slots 9
  // and 11, and replaces point 7 with its offset from the centre.
  if (flags & 0x20) {
    float dx = P.F(6, 0) - cx, dy = P.F(6, 1) - cy;
    P.SetF(8, std::sqrt(dx * dx + dy * dy));
    P.SetF(10, Angle(dx, dy));
  }
  if (flags & 0x10) {
    float dx = P.F(7, 0) - cx, dy = P.F(7, 1) - cy;
    P.SetF(7, dx, 0);
    P.SetF(7, dy, 1);
    P.SetF(9, std::sqrt(dx * dx + dy * dy));
    P.SetF(11, Angle(dx, dy));
  }
  for (int k : {10, 11})
    if (P.F(k) < 0) P.SetF(k, P.F(k) + 6.283185308f);
}

}  // namespace

}  // namespace gt

using namespace gt;

// Answers 1 only while the library is closing; unknown codes, a null primitive and a missing
// window all give 0. A null state counts as no flags set.
extern "C" int16_t Ov01ExePrim(PrimitiveRecord* prim, TerminalRecord* term, StateRecord* state) {
  if (Lib().closing) return 1;
  BoardWindow* w = WindowOf(term);
  if (!prim || !w) return 0;
  Params P{prim->pParams};
  int16_t flags = state ? state->sFlags : 0;
  switch (prim->usCode) {
    case 701: {
      int32_t entry = P.I16(1), mode = P.I16(2), period = P.I16(3);
      if (entry >= 256) break;
      int32_t r = P.I16(4, 0) & 255, g = P.I16(4, 1) & 255, b = P.I16(4, 2) & 255;
      if (mode == 0)
        SetPaletteEntry(w, 1, entry, r, g, b);
      else if (mode == -1)
        SetPaletteEntry(w, 2, entry, r, g, b);
      else
        SetPaletteRun(w, entry, period, mode);
      break;
    }
    case 702:
      if (!P.p || !ShapeBox(P, flags) || P.I16(7) == 256) break;
      WithClipZones(term, w, [&] { DrawPolyShape(prim, term, state); });
      break;
    case 703:
      if (!P.p) break;
      ArcParams(P, flags);
      WithClipZones(term, w, [&] { DrawArcShape(prim, term, state); });
      break;
    case 704:
    case 718:
      if (!P.p) break;
      if (P.I16(3) == -1)
        WithClipZones(term, w, [&] { SpriteMarker(term, P); });
      else
        WithClipZones(term, w, [&] { DrawRectShape(prim, term, state); });
      break;
    case 705:
      WithClipZones(term, w, [&] { DrawSymbols(prim, term, state); });
      break;
    case 707: {
      int32_t v = P.I16(1);
      if (state) state->sPlaneWord = v == 0 ? 0 : 1;
      // Values 1 to 5 choose a plane and -2 swaps planes 1 and 2, since 3 - 1 = 2. Other values
      // keep the current plane, which is still selected again.
      if (v >= 1 && v <= 5)
        term->sCurrentPlane = static_cast<int16_t>(v);
      else if (v == -2)
        term->sCurrentPlane = static_cast<int16_t>(3 - term->sCurrentPlane);
      SelectPlane(term, term->sCurrentPlane, -3);
      break;
    }
    case 708: {
      std::string name = (flags & 1) ? RtText(P.Ptr(5), 255) : NameText(prim->name);
      LoadPaletteFile(name.c_str(), P.I16(1), P.I16(2), P.I16(3), 0, term);
      break;
    }
    case 710:
      Prim710(prim, term, state);
      break;
    case 714:
      RefreshBoard(term, P.I16(1), P.I16(2), -1, -1, -1);
      break;
    case 715:
      SetPlaneModes(term, P.I16(1), P.I16(2), 5, 5, 5);
      break;
    case 717:
      Prim717(prim, term);
      break;
    case 719:
      LineAttributes(term, P);
      break;
    case 723:
      PlaneThree(term, P);
      break;
    case 726:
      WithClipZones(term, w, [&] { WindowMove(w, term, state, P); });
      break;
    case 963:
      WithClipZones(term, w, [&] { Prim963(prim, term, state); });
      break;
    default:
      break;
  }
  return 0;
}
