// Run-length image files, drawn into a plane or kept as numbered sprites.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "gt.h"
#include "tovgeom/tovgeom.h"

namespace gt {

namespace {

// Turns run-length picture files into palette-index rasters, which LoadImageFile copies into the
// current draw buffer and LoadSprite keeps in the window's sprite slots. Both read the header
// first and then hand the open file to Decode, which continues from that position. The picture's
// place travels through the terminal's four lImage fields, so one call can store the corners and a
// later one draw at them. Prim710 relies on this, calling LoadImageFile with kind 1 and then with
// kind 17.
struct Header {
  int16_t x1, y1, x2, y2;
  int32_t Width() const { return std::abs(x2 - x1) + 1; }
  int32_t Height() const { return std::abs(y2 - y1) + 1; }
};

// The corners are the first four little-endian 16-bit words; the other eight bytes are read just
// to leave the file at the first pixel word.
bool ReadHeader(FILE* f, Header* h) {
  uint8_t b[16];
  if (std::fread(b, 1, 16, f) != 16) return false;
  auto i16 = [&](int o) { return static_cast<int16_t>(b[o] | (b[o + 1] << 8)); };
  *h = {i16(0), i16(2), i16(4), i16(6)};
  return true;
}

// Reads pixel words in blocks of 1024.
class WordReader {
 public:
  explicit WordReader(FILE* f) : f_(f) {}
  bool Next(uint16_t* w) {
    if (pos_ == count_) {
      uint8_t raw[2048];
      size_t got = std::fread(raw, 1, sizeof raw, f_);
      // The division drops an odd last byte, and a read that yields no whole word makes Next
      // answer false.
      count_ = got / 2;
      pos_ = 0;
      for (size_t i = 0; i < count_; ++i) block_[i] = static_cast<uint16_t>(raw[2 * i] | (raw[2 * i + 1] << 8));
      if (count_ == 0) return false;
    }
    *w = block_[pos_++];
    return true;
  }

 private:
  FILE* f_;
  uint16_t block_[1024];
  size_t pos_ = 0, count_ = 0;
};

// An int64 held inside the int32 range.
int32_t Sat32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// A user-space coordinate rounded to a pixel, held within +-1e9 (as the
// projection holds its results) so that corner sums cannot overflow.
int32_t Coordinate(float v) { return static_cast<int32_t>(std::lround(std::clamp(v, -1e9f, 1e9f))); }

void NoMemory(TerminalRecord* term, bool sprite) {
  News(term, 2000, sprite ? "No enought memory for load sprite\n" : "No enought memory for load bitmap\n");
}

// Decodes the pixels after the header into `pic` (background where no run
// paints). A picture too large to make leaves `pic` empty with code 2000.
// False when the data ends before the last row is complete: the file is cut
// short, and `pic` is left empty.
bool Decode(FILE* f, const Header& h, BoardWindow* w, TerminalRecord* term, bool sprite, Raster* pic) {
  int64_t width = h.Width(), height = h.Height();
  uint8_t bg = w->cmap[kBackground];
  // The product is taken in 64 bits because two sides of up to 65536 would overflow 32. Lack of
  // memory still answers true, so that callers do not refuse a good file; they tell it by
  // pic.Ok().
  if (width * height > kMaxPixels || !pic->Make(static_cast<int32_t>(width), static_cast<int32_t>(height), bg)) {
    pic->Free();
    NoMemory(term, sprite);
    return true;
  }
  WordReader rd(f);
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = pic->Row(y);
    int32_t x = 0;
    while (x < width - 1) {
      uint16_t word;
      if (!rd.Next(&word)) {
        pic->Free();
        return false;
      }
      int32_t len = word & 255, colour = word >> 8;
      if (colour != 0) {
        uint8_t idx = w->cmap[colour];
        // A run covers len + 1 pixels but x advances by len, so the next run starts on this one's
        // last pixel. With width 5, runs of length 2 in colours 3 and 7 paint 0 to 2 and 2 to 4;
        // pixel 2 ends as colour 7 and x = 4 ends the row. The clamp keeps an overlong run inside
        // the row.
        int32_t end = std::min<int32_t>(x + len, static_cast<int32_t>(width) - 1);
        for (int32_t i = x; i <= end; ++i) row[i] = idx;
      }
      x += len;
    }
  }
  if (w->scaled) {
    // Rounds the scaled size up: width 101 at scaleX 8192 gives (827392 + 16383) / 16384 = 51
    // pixels.
    int64_t nw = (width * w->scaleX + 16383) / 16384, nh = (height * w->scaleY + 16383) / 16384;
    Raster big;
    if (nw <= 0 || nh <= 0 || nw * nh > kMaxPixels ||
        !big.Make(static_cast<int32_t>(nw), static_cast<int32_t>(nh), bg)) {
      pic->Free();
      NoMemory(term, sprite);
      return true;
    }
    StretchCopy(big, big.Whole(), *pic, pic->Whole());
    *pic = std::move(big);
  }
  return true;
}

}  // namespace

int32_t LoadImageFile(const char* name, int32_t kind, TerminalRecord* term) {
  BoardWindow* w = WindowOf(term);
  if (!w) return 0;
  std::string shown;
  FILE* f = OpenRuntimeFile(term, name, 197, &shown);
  if (!f) return 0;
  Header h;
  if (!ReadHeader(f, &h)) {
    std::fclose(f);
    FileRefused(term, shown);
    return 0;
  }
  bool draw = false;
  // Kinds 0, 3 and 4 store the header's corners and draw there; kind 2 draws at the corners
  // already stored; kind 17 projects the stored corner first. The last branch stores without
  // drawing, and 17 must be tested before its kind >= 8.
  if (kind == 0 || kind == 3 || kind == 4) {
    term->lImageX1 = h.x1;
    term->lImageY1 = h.y1;
    term->lImageX2 = h.x2;
    term->lImageY2 = h.y2;
    draw = true;
  } else if (kind == 2) {
    draw = true;
  } else if (kind == 17) {
    float pt[2] = {static_cast<float>(term->lImageX1), static_cast<float>(term->lImageY1)};
    const int32_t* d = Ov09Proj(pt, term);
    // Both corners move by the offset of the projected first corner, so the stored rectangle keeps
    // its size.
    int64_t dx = int64_t{d[0]} - term->lImageX1, dy = int64_t{d[1]} - term->lImageY1;
    term->lImageX1 = Sat32(term->lImageX1 + dx);
    term->lImageX2 = Sat32(term->lImageX2 + dx);
    term->lImageY1 = Sat32(term->lImageY1 + dy);
    term->lImageY2 = Sat32(term->lImageY2 + dy);
    draw = true;
  } else if (kind == 1 || kind == 5 || kind == 6 || kind >= 8) {
    term->lImageX1 = h.x1;
    term->lImageY1 = h.y1;
    term->lImageX2 = h.x2;
    term->lImageY2 = h.y2;
  }
  if (draw) {
    Raster pic;
    if (!Decode(f, h, w, term, false, &pic)) {
      std::fclose(f);
      FileRefused(term, shown);
      return 0;
    }
    Raster* dst = w->DrawBuffer();
    if (pic.Ok() && dst) {
      int32_t x = term->lImageX1, y = term->lImageY1;
      BlitKeyed(*dst, x, y, pic.w, pic.h, pic, 0, 0, w->cmap[kBackground], 1);
      Rect r{x, y, x + pic.w - 1, y + pic.h - 1};
      Rect cut;
      if (Intersect(r, dst->Whole(), &cut)) MarkDirty(cut, dst, w);
    }
  }
  std::fclose(f);
  return 1;
}

int32_t LoadSprite(const char* name, int32_t number, TerminalRecord* term) {
  BoardWindow* w = WindowOf(term);
  if (!w) return 0;
  if (number == 0) {
    for (Raster& s : w->sprites) s.Free();
    return 1;
  }
  if (number < 1 || number > kSprites) return 0;
  std::string shown;
  FILE* f = OpenRuntimeFile(term, name, 197, &shown);
  if (!f) return 0;
  Header h;
  if (!ReadHeader(f, &h)) {
    std::fclose(f);
    FileRefused(term, shown);
    return 0;
  }
  Raster pic;
  bool whole = Decode(f, h, w, term, true, &pic);
  std::fclose(f);
  if (!whole) {
    FileRefused(term, shown);
    return 0;
  }
  // A picture that found no memory leaves the slot's earlier sprite in place, and the call still
  // answers 1.
  if (pic.Ok()) w->sprites[number - 1] = std::move(pic);
  return 1;
}

void Prim710(const PrimitiveRecord* prim, TerminalRecord* term, StateRecord* state) {
  BoardWindow* w = WindowOf(term);
  if (!w) return;
  Params P{prim->pParams};
  int16_t flags = state ? state->sFlags : 0;
  int32_t p = P.I16(1), sub = P.I16(2);
  if (p == -1)
    p = term->sCurrentPlane;
  else if (p == -2)
    p = 3 - term->sCurrentPlane;
  bool six = prim->sSubtype == 6;
  bool byRef = six ? (flags & 4) != 0 : (flags & 1) != 0;
  std::string name = byRef ? RtText(P.Ptr(3), 255) : NameText(prim->name);
  if (sub == 0) {
    LoadSprite(name.c_str(), p, term);
    return;
  }
  // Must precede the indexing of aPlane[p]. Plane 0 passes just for subtype 6.
  if ((p == 0 && !six) || p < 0 || p >= kGtPlaneSlots) return;
  int16_t saved = term->aPlane[p].sDrawSub;
  SelectPlane(term, p, sub);
  if (six) {
    std::string pal = (flags & 2) ? RtText(P.Ptr(4), 255) : NameText(prim->name2);
    if (!pal.empty()) LoadPaletteFile(pal.c_str(), 16, 255, 16, 0, term);
    if (LoadImageFile(name.c_str(), 1, term)) {
      // Keeps the header's signed extents while the parameters replace corner x1, y2. Header
      // corners (10, 69) and (109, 20) give dx = 99 and dy = 49; placed at (200, 300) they become
      // (200, 349) and (299, 300), which kind 17 then projects.
      int64_t dx = int64_t{term->lImageX2} - term->lImageX1, dy = int64_t{term->lImageY1} - term->lImageY2;
      term->lImageX1 = Coordinate(P.F(5, 0));
      term->lImageY2 = Coordinate(P.F(5, 1));
      term->lImageX2 = Sat32(term->lImageX1 + dx);
      term->lImageY1 = Sat32(term->lImageY2 + dy);
      LoadImageFile(name.c_str(), 17, term);
    }
  } else if (LoadImageFile(name.c_str(), 1, term)) {
    LoadImageFile(name.c_str(), 17, term);
  }
  term->aPlane[p].sDrawSub = saved;
}

}  // namespace gt
