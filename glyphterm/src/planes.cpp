// Colour model, plane buffers, buffer selection, erasing, swapping and the
// refresh that composes the planes into the display buffer.
#include <algorithm>
#include <cstdlib>

#include "gt.h"

namespace gt {

// Logical colour -> palette index: the identity from 15 to 245.
const uint8_t kColourMap[] = {
    10, 0, 255, 249, 250, 252, 6, 251, 11, 246, 12, 13, 14, 247, 7,
#define I(n) n, n + 1, n + 2, n + 3, n + 4, n + 5, n + 6, n + 7, n + 8, n + 9
    I(15), I(25), I(35), I(45), I(55), I(65), I(75), I(85), I(95), I(105), I(115), I(125),
    I(135), I(145), I(155), I(165), I(175), I(185), I(195), I(205), I(215), I(225), I(235), 245,
#undef I
    1, 2, 3, 4, 5, 8, 9, 248, 253, 254};
// InitColours reads an entry for each of the 256 logical colours. The values are also all
// different, which the size check does not show but the inverse table depends on.
static_assert(sizeof(kColourMap) == 256);

namespace {

Rgb InitialEntry(int32_t i) {
  static const uint8_t low[10][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},
                                     {128, 128, 0},   {0, 0, 128},     {128, 0, 128},
                                     {0, 128, 128},   {192, 192, 192}, {192, 220, 192},
                                     {166, 202, 240}};
  static const uint8_t mid[6][3] = {{0, 0, 0},       {210, 160, 150}, {80, 80, 90},
                                    {106, 106, 112}, {148, 148, 148}, {212, 212, 210}};
  static const uint8_t high[10][3] = {{255, 251, 240}, {160, 160, 164}, {128, 128, 128},
                                      {255, 0, 0},     {0, 255, 0},     {255, 255, 0},
                                      {0, 0, 255},     {255, 0, 255},   {0, 255, 255},
                                      {255, 255, 255}};
  if (i < 10) return {low[i][0], low[i][1], low[i][2], 0};
  if (i < 16) return {mid[i - 10][0], mid[i - 10][1], mid[i - 10][2], 1};
  // Red rises while blue falls: entry 16 is (16, 0, 240) and entry 245 is (245, 0, 11).
  if (i < 246) return {static_cast<uint8_t>(i), 0, static_cast<uint8_t>(256 - i), 1};
  return {high[i - 246][0], high[i - 246][1], high[i - 246][2], 0};
}

}  // namespace

// The macros expand to eight groups of 32 calls in index order. Since InitialEntry is not
// constexpr, initialisers of statics in other source files must not count on this table being
// filled.
const Rgb kInitialPalette[256] = {
#define E(n) InitialEntry(n)
#define R(n) E(n), E(n + 1), E(n + 2), E(n + 3), E(n + 4), E(n + 5), E(n + 6), E(n + 7)
#define S(n) R(n), R(n + 8), R(n + 16), R(n + 24)
    S(0), S(32), S(64), S(96), S(128), S(160), S(192), S(224)
#undef S
#undef R
#undef E
};

// Sets the palette and the two maps between logical colours and pixel values. With w->full both
// maps are the identity; otherwise they come from kColourMap. It has to run before anything asks
// for the background's pixel value.
void InitColours(BoardWindow* w) {
  if (w->full) {
    static const uint8_t low[8][3] = {{0, 0, 0},     {1, 1, 1},   {255, 255, 255},
                                      {255, 0, 0},   {0, 255, 0}, {0, 0, 255},
                                      {100, 100, 110}, {160, 160, 170}};
    for (int i = 0; i < 256; ++i) {
      if (i < 8)
        w->pal[i] = {low[i][0], low[i][1], low[i][2], 1};
      else
        w->pal[i] = {static_cast<uint8_t>(i), 0, static_cast<uint8_t>(256 - i), 1};
      w->cmap[i] = w->inv[i] = static_cast<uint8_t>(i);
      w->initial[i] = w->pal[i];
    }
    return;
  }
  for (int i = 0; i < 256; ++i) {
    w->pal[i] = w->initial[i] = kInitialPalette[i];
    w->cmap[i] = kColourMap[i];
    // Keeps inv[cmap[i]] == i: logical colour 2 is stored as 255, so inv[255] is 2. ReadPixel
    // relies on this.
    w->inv[kColourMap[i]] = static_cast<uint8_t>(i);
  }
}

// Null for a plane or index out of range and for a buffer that is not Ok, so callers must test the
// result. The pointer leads into a vector and goes stale when InitSurfaces rebuilds the buffers.
Raster* BoardWindow::Buffer(int32_t plane, int32_t index) {
  if (plane < 0 || plane > 3) return nullptr;
  std::vector<Raster>& v = buf[plane];
  if (index < 0 || index >= static_cast<int32_t>(v.size()) || !v[index].Ok()) return nullptr;
  return &v[index];
}

Raster* BoardWindow::DrawBuffer() { return Buffer(drawPlane, drawIndex); }

Raster* BoardWindow::DisplayBuffer() {
  // When planes start at 1 there is no separate composed buffer: plane 1 itself is the display.
  if (first == 1) {
    // A hidden plane keeps its buffer index as the complement, so -1 means index 0 hidden and -2
    // index 1 hidden. Plain negation could not mark index 0.
    int32_t d = displayed[1] < 0 ? ~displayed[1] : displayed[1];
    return Buffer(1, d);
  }
  return Buffer(0, 0);
}

namespace {

// Accepts a null window, so callers may pass the result of WindowOf unchecked. Without drawing
// planes only plane 0 counts.
bool HasPlane(BoardWindow* w, int32_t plane) {
  if (!w) return false;
  if (w->planes == 0) return plane == 0 && !w->buf[0].empty();
  return plane >= w->first && plane <= w->planes && !w->buf[plane].empty();
}

// Gives the subplane counted from 1, hidden or not. If the window lacks the plane, the terminal
// record answers, with 1 in place of 0.
int32_t DisplayedSub(BoardWindow* w, TerminalRecord* term, int32_t plane) {
  if (HasPlane(w, plane)) {
    int32_t d = w->displayed[plane];
    return (d < 0 ? ~d : d) + 1;
  }
  int32_t s = std::abs(term->aPlane[plane].sDisplay);
  return s ? s : 1;
}

uint8_t Bg(BoardWindow* w) { return w->cmap[kBackground]; }

// Grows two bounding rectangles: show is what the next refresh must bring to the screen, clear is
// what the next erase must wipe. Each has its own flag, because the rectangle keeps old values
// once it has been used up.
void AddPart(Raster* buf, const Rect& p) {
  buf->show = buf->showValid ? Union(buf->show, p) : p;
  buf->showValid = true;
  buf->clear = buf->clearEmpty ? p : Union(buf->clear, p);
  buf->clearEmpty = false;
}

}  // namespace

bool InitSurfaces(BoardWindow* w) {
  InitColours(w);
  uint8_t bg = Bg(w);
  bool ok = true;
  // The call stands before && so that each buffer is tried even after an earlier failure. The
  // rotated copy has width and height exchanged.
  if (w->rotate) ok = w->rotated.Make(w->virtdy, w->virtdx, bg) && ok;
  // A single plane serves as its own display; with two or more, buffer 0 is added to hold the
  // composed picture.
  w->first = w->planes == 1 ? 1 : 0;
  w->direct = (w->planes == 1 && w->sub[1] == 1) || w->planes == 0;
  for (int32_t p = w->first; p <= w->planes; ++p) {
    int32_t n = p == 0 ? 1 : w->sub[p];
    w->buf[p].assign(n, Raster{});
    for (Raster& r : w->buf[p]) ok = r.Make(w->virtdx, w->virtdy, bg) && ok;
  }
  for (int32_t& d : w->displayed) d = 0;
  w->drawPlane = w->planes >= 1 ? 1 : 0;
  w->drawIndex = 0;
  for (FontSlot& f : w->named) f.Clear();
  for (Raster& s : w->sprites) s.Free();
  w->clientW1 = w->physdx - 1;
  w->clientH1 = w->physdy - 1;
  // RefreshBoard does nothing while this is false.
  w->surfacesOk = ok;
  return ok;
}

std::vector<Rect> InUseZones(const TerminalRecord* term) {
  std::vector<Rect> out;
  // The count is bounded by the array size before it is used as a loop limit.
  int32_t n = std::clamp<int32_t>(term->sZoneCount, 0, kGtClipZones);
  for (int32_t i = 0; i < n; ++i) {
    const ClipZone& z = term->aZone[i];
    if (z.sInUse) out.push_back({z.lLeft, z.lTop, z.lRight, z.lBottom});
  }
  return out;
}

int32_t ApplyClipZones(TerminalRecord* term) {
  BoardWindow* w = WindowOf(term);
  if (!w) return 0;
  Raster* buf = w->DrawBuffer();
  if (!buf) return 0;
  // The count decides, not the zones in use: a count above 0 with no zone in use still turns
  // clipping on, with an empty list.
  if (term->sZoneCount > 0) {
    buf->clip = InUseZones(term);
    buf->clipOn = true;
  } else {
    buf->clip.clear();
    buf->clipOn = false;
  }
  return 0;
}

// Makes subplane b of plane a the draw target and returns the subplane chosen, counted from 1.
// Codes 0 and below are resolved against the present state: -1 is the displayed subplane, -2 the
// other one, -3 the current draw subplane, -4 its opposite.
int32_t SelectPlane(TerminalRecord* term, int32_t a, int32_t b) {
  if (!term || a < 0 || a >= kGtPlaneSlots) return 0;
  BoardWindow* w = WindowOf(term);
  PlaneState& ps = term->aPlane[a];
  switch (b) {
    case -4: b = 3 - ps.sDrawSub; break;
    case -3: b = ps.sDrawSub; break;
    case -2: b = DisplayedSub(w, term, a) == 2 ? 1 : 2; break;
    case -1: b = DisplayedSub(w, term, a); break;
    case 0: b = 1; break;
    default: break;
  }
  // The record is updated even when the window has no such plane; only the window's own draw
  // target depends on that.
  ps.sDrawSub = static_cast<int16_t>(b);
  term->sLastPlane = static_cast<int16_t>(a);
  term->sLastSubplane = static_cast<int16_t>(b);
  if (HasPlane(w, a)) {
    w->drawPlane = a;
    // A subplane the plane does not have falls back to the first buffer: b = 2 on a plane with one
    // buffer draws into index 0, while the record keeps 2.
    w->drawIndex = (b < 1 || b > static_cast<int32_t>(w->buf[a].size())) ? 0 : b - 1;
  }
  return b;
}

int32_t SelectPlaneCurrent(TerminalRecord* term, int32_t plane) { return SelectPlane(term, plane, -3); }

// Points drawing at the displayed subplane but restores the recorded one, so a later
// SelectPlaneCurrent goes back to it.
int32_t SelectPlaneKeep(TerminalRecord* term, int32_t plane) {
  if (!term || plane < 0 || plane >= kGtPlaneSlots) return 0;
  int16_t keep = term->aPlane[plane].sDrawSub;
  int32_t r = SelectPlane(term, plane, -1);
  term->aPlane[plane].sDrawSub = keep;
  return r;
}

int32_t GetPlaneState(TerminalRecord* term, int32_t plane) {
  if (!term || plane < 0 || plane >= kGtPlaneSlots) return 0;
  return term->aPlane[plane].sDrawSub;
}

// Also leaves the plane selected for drawing. Only the rectangle drawn since the last erase is
// filled, and a second call with nothing drawn between does no work.
int32_t ClearPlane(TerminalRecord* term, int32_t plane, int32_t code) {
  if (!term || plane < 0 || plane >= kGtPlaneSlots) return 0;
  SelectPlane(term, plane, code);
  BoardWindow* w = WindowOf(term);
  if (!HasPlane(w, plane)) return 0;
  Raster* buf = w->DrawBuffer();
  if (buf && !buf->clearEmpty) {
    FillRect(*buf, buf->clear, Bg(w), false);
    // The erased area has to be shown as well, or the old picture would stay on the screen.
    buf->show = buf->clear;
    buf->showValid = true;
    buf->clearEmpty = true;
  }
  return 0;
}

int32_t SetPlaneModes(TerminalRecord* term, int32_t m1, int32_t m2, int32_t m3, int32_t m4, int32_t m5) {
  if (!term) return 0;
  const int32_t modes[5] = {m1, m2, m3, m4, m5};
  for (int32_t i = 1; i <= 5; ++i) {
    int32_t h = modes[i - 1];
    // Leaves before sSwap is reset, so 5 keeps the plane entirely as it was.
    if (h == 5) continue;
    PlaneState& ps = term->aPlane[i];
    ps.sSwap = 0;
    if (h == 0) {
      ps.sSwap = 1;
      ClearPlane(term, i, -2);
    } else if (h == 6) {
      ps.sSwap = 1;
    } else if (h == -2 || h == -1 || h == 1 || h == 2) {
      SelectPlane(term, i, h);
    } else if (h == -5 || h == -6) {
      // Shifts to the codes of SelectPlane: -5 becomes -3, -6 becomes -4.
      SelectPlane(term, i, h + 2);
    } else {
      // Division cuts towards zero, so 3 and 4 clear subplanes 1 and 2, while -3 and -4 become
      // codes -1 and -2.
      ClearPlane(term, i, h / 2);
    }
  }
  BoardWindow* w = WindowOf(term);
  if (w && w->efface) RefreshBoard(term, -1, -1, -1, -1, -1);
  return 0;
}

// Works in four steps: settle which subplane each plane shows, gather the changed areas, compose
// them into the display buffer, then turn the rectangle into window coordinates and invalidate it.
// A positive code shows that subplane, 0 hides the plane and -1 keeps its state.
int32_t RefreshBoard(TerminalRecord* term, int32_t v1, int32_t v2, int32_t v3, int32_t v4, int32_t v5) {
  BoardWindow* w = WindowOf(term);
  if (!w || !w->surfacesOk) return 0;
  const int32_t codes[5] = {v1, v2, v3, v4, v5};
  uint8_t bg = Bg(w);
  for (int32_t i = 1; i <= 5; ++i) {
    PlaneState& ps = term->aPlane[i];
    // The sign of sDisplay marks a hidden plane and its size remembers the subplane, so hiding 2
    // stores -2.
    int32_t s = ps.sDisplay, g = std::abs(s), v = codes[i - 1];
    if (v == -2)
      v = g == 2 ? 1 : 2;
    else if (v == -1 && g == 0)
      v = 1;
    else if (v == -5)
      v = ps.sDrawSub;
    else if (v == -6)
      v = 3 - ps.sDrawSub;
    if (v > 0)
      s = v;
    else if (v == 0)
      s = -g;
    ps.sDisplay = static_cast<int16_t>(s);
    // The record above is kept for planes the window lacks; from here on only real buffers are
    // touched.
    if (w->planes == 0 || i < w->first || i > w->planes) continue;
    int32_t cur = w->displayed[i];
    bool shown = cur >= 0;
    int32_t curIdx = shown ? cur : ~cur;
    Raster& prev = w->buf[i][curIdx];
    if (s < 0) {
      if (shown) {
        w->displayed[i] = ~curIdx;
        if (!prev.clearEmpty) {
          // Whatever the plane had drawn must be repainted without it.
          prev.show = prev.clear;
          prev.showValid = true;
        }
      }
    } else if (s > 0) {
      int32_t d = std::min<int32_t>(s, static_cast<int32_t>(w->buf[i].size())) - 1;
      if (!shown || d != curIdx) {
        Raster& now = w->buf[i][d];
        // A change of subplane affects the areas of both: the old pixels must go and the new ones
        // appear.
        Rect area = now.clearEmpty ? Rect{} : now.clear;
        if (!prev.clearEmpty) area = Union(area, prev.clear);
        if (!area.Empty()) {
          now.show = now.showValid ? Union(now.show, area) : area;
          now.showValid = true;
        }
        w->displayed[i] = d;
      }
    }
  }

  // Collect what changed.
  Rect dirty;
  int32_t lo = w->planes == 0 ? 0 : std::max(w->first, 1);
  for (int32_t p = lo; p <= w->planes; ++p) {
    // Hidden planes are asked too, since a plane just hidden carries the area it leaves behind.
    int32_t d = w->displayed[p] < 0 ? ~w->displayed[p] : w->displayed[p];
    Raster* b = w->Buffer(p, d);
    if (b && b->showValid) {
      dirty = Union(dirty, b->show);
      // Taken over into dirty, so the next refresh starts with nothing pending for this buffer.
      b->showValid = false;
    }
  }
  Raster* display = w->DisplayBuffer();
  if (!display) return 0;
  if (!Intersect(dirty, display->Whole(), &dirty)) return 0;

  // Compose.
  if (w->first == 1) {
    if (w->displayed[1] < 0) FillRect(*display, dirty, bg, false);
  } else if (w->planes > 0) {
    // Lower planes go first so that higher ones land on top. If plane 1 is hidden, the background
    // fill takes its place and removes what was there before.
    for (int32_t p = 1; p <= w->planes; ++p) {
      int32_t d = w->displayed[p];
      if (d >= 0) {
        if (Raster* src = w->Buffer(p, d))
          BlitKeyed(*display, dirty.l, dirty.t, dirty.W(), dirty.H(), *src, dirty.l, dirty.t, bg,
                    p == 1 ? 0 : 1);
      } else if (p == 1) {
        FillRect(*display, dirty, bg, false);
      }
    }
  }

  Rect r = dirty;
  if (w->rotate) r = BlitRotated(w->rotated, *display, dirty);
  r.l -= w->physx;
  r.r -= w->physx;
  r.t -= w->physy;
  r.b -= w->physy;
  // Here the view is scrolled, not scaled, so the scroll position is simply taken off.
  if (w->windowing == 1) {
    r.l -= w->hscroll;
    r.r -= w->hscroll;
    r.t -= w->vscroll;
    r.b -= w->vscroll;
  } else if (w->windowing != 0) {
    // Stretched view: nothing can be placed without a view size.
    if (w->physdx <= 0 || w->physdy <= 0) return 0;
    // The rectangle is widened by one pixel on each side before scaling, to make up for the
    // fractions that division drops. With physdx 1000 and clientW1 499, columns 101..199 become
    // 49..99. The products are formed in 64 bits.
    int64_t cw = w->clientW1, ch = w->clientH1;
    r = {static_cast<int32_t>((r.l - 1) * cw / w->physdx), static_cast<int32_t>((r.t - 1) * ch / w->physdy),
         static_cast<int32_t>((r.r + 1) * cw / w->physdx), static_cast<int32_t>((r.b + 1) * ch / w->physdy)};
  }
  Front().Invalidate(w, r);
  return Ov01GetMessage(1);
}

// Finishes a picture: for each plane with sSwap set, the subplane just drawn goes on display and
// the other is wiped and becomes the draw target. If neither plane 1 nor plane 2 swaps, it is a
// plain refresh.
int32_t EndImage(TerminalRecord* term) {
  BoardWindow* w = WindowOf(term);
  if (!w) return 0;
  if (!term->aPlane[1].sSwap && !term->aPlane[2].sSwap)
    return RefreshBoard(term, -1, -1, -1, -1, -1);
  uint8_t bg = Bg(w);
  for (int32_t b = std::min(w->planes, 5); b >= 1; --b) {
    PlaneState& ps = term->aPlane[b];
    if (!ps.sSwap) continue;
    int32_t d = std::clamp<int32_t>(ps.sDrawSub, 1, 2);
    ps.sDisplay = static_cast<int16_t>(d);
    ps.sDrawSub = static_cast<int16_t>(3 - d);
    if (!HasPlane(w, b)) continue;
    int32_t n = static_cast<int32_t>(w->buf[b].size());
    // With one buffer both indices are 0, S and E are the same buffer, and the erasing below is
    // skipped.
    int32_t shownIdx = std::min(d, n) - 1;
    int32_t drawIdx = std::min(3 - d, n) - 1;
    // Set here already, so RefreshBoard will see no change of subplane and add no area of its own;
    // S.show must therefore be complete before that call.
    w->displayed[b] = shownIdx;
    if (w->drawPlane == b) w->drawIndex = drawIdx;
    Raster& S = w->buf[b][shownIdx];
    Raster& E = w->buf[b][drawIdx];
    if (&S != &E) {
      if (E.clearEmpty) {
        if (!S.clearEmpty) S.show = S.clear;
      } else {
        std::vector<Rect> zones = InUseZones(term);
        if (term->sZoneCount > 0 && !zones.empty()) {
          // Only the zones are wiped. E.clear stays as it is, because pixels outside the zones may
          // remain.
          Rect grown;
          for (const Rect& z : zones) {
            Rect a{z.l, z.t, z.r + 2, z.b + 2};
            FillRect(E, a, bg, false);
            grown = Union(grown, a);
          }
          E.showValid = false;
          S.show = S.showValid ? Union(S.show, grown) : Union(S.clearEmpty ? Rect{} : S.clear, grown);
        } else {
          Rect a{E.clear.l - 1, E.clear.t - 1, E.clear.r + 1, E.clear.b + 1};
          FillRect(E, a, bg, false);
          E.clearEmpty = true;
          E.showValid = false;
          // E was on the screen until now, so S must be shown over E's old area as well as its
          // own.
          S.show = Union(S.clearEmpty ? Rect{} : S.clear, a);
        }
      }
    }
    if (!S.show.Empty()) S.showValid = true;
  }
  return RefreshBoard(term, term->aPlane[1].sDisplay, term->aPlane[2].sDisplay, -1, -1, -1);
}

// Returns the logical colour in the display buffer. 0 also stands for a coordinate of -10000, no
// window or a point outside.
int32_t ReadPixel(TerminalRecord* term, int32_t x, int32_t y) {
  if (x == -10000 || y == -10000) return 0;
  BoardWindow* w = WindowOf(term);
  if (!w) return 0;
  Raster* d = w->DisplayBuffer();
  if (!d) return 0;
  // y counts from the bottom: in a buffer 480 high, y = 0 is row 479.
  int32_t row = d->h - y - 1;
  if (!d->Inside(x, row)) return 0;
  return w->inv[d->Row(row)[x]];
}

// Has to follow any drawing into a buffer, or neither refresh nor erase will know of it. With
// clipping active only the parts inside zones in use count, each zone taken one pixel larger to
// the right and below.
void MarkDirty(const Rect& r, Raster* buf, BoardWindow* w) {
  if (!buf || r.Empty()) return;
  if (w && w->clipActive) {
    for (const Rect& z : InUseZones(w->term)) {
      Rect part;
      if (Intersect(r, {z.l, z.t, z.r + 1, z.b + 1}, &part)) AddPart(buf, part);
    }
    return;
  }
  AddPart(buf, r);
}

void DrawSprite(int32_t x, int32_t y, int32_t number, TerminalRecord* term) {
  BoardWindow* w = WindowOf(term);
  if (!w || number < 1 || number > kSprites) return;
  const Raster& s = w->sprites[number - 1];
  Raster* dst = w->DrawBuffer();
  if (!s.Ok() || !dst) return;
  // y gives the sprite's lower edge: for height 10 and y = 50 the rows are 40..49 with spriteUnits
  // set, else 41..50.
  int32_t top = w->spriteUnits ? y - s.h : y + 1 - s.h;
  Rect R{x, top, x + s.w - 1, top + s.h - 1};
  uint8_t key = Bg(w);
  if (w->clipActive) {
    for (const Rect& z : InUseZones(term)) {
      Rect part;
      if (Intersect(R, z, &part))
        BlitKeyed(*dst, part.l, part.t, part.W(), part.H(), s, part.l - x, part.t - top, key, 1);
    }
  } else {
    BlitKeyed(*dst, x, top, s.w, s.h, s, 0, 0, key, 1);
  }
  // The full rectangle is passed, as MarkDirty cuts it to the zones itself.
  MarkDirty(R, dst, w);
}

}  // namespace gt
