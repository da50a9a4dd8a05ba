// Bitmap fonts, strings and text pages.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <sys/stat.h>

#include "gt.h"
#include "tovgeom/tovgeom.h"

namespace gt {

namespace {

// Names of the font files for shared slots 0 to 4, indexed by slot number. UseFont ties slot 0 to
// codes 1001 to 1004 and slots 1 to 4 to codes 1011 to 1014, so reordering the entries changes
// which font a code draws.
const char* const kSharedNames[5] = {"PO0", "OPTI09NN", "ISON09NN", "DIGI09NN", "ISON09NN"};

// An accent of 0 means the base glyph is drawn alone. Otherwise variant picks which of the slot's
// two lifts raises the accent: accentBase when set, accentDrop when 0.
struct Compose {
  uint8_t base, accent, variant;
};
// Codes 128 to 163 of one-sheet fonts: base letter and accent glyph.
const Compose kCompose[36] = {
    {126, 0, 0}, {'u', 94, 0}, {'e', 96, 1}, {'a', 94, 1}, {'a', 94, 0}, {'a', 96, 0},
    {'a', 0, 0}, {127, 0, 0},  {'e', 94, 1}, {'e', 94, 0}, {'e', 96, 0}, {'i', 94, 0},
    {'i', 94, 1}, {'i', 96, 0}, {'A', 0, 0}, {'A', 0, 0},  {'E', 0, 0},  {124, 0, 0},
    {124, 0, 0}, {'o', 94, 1}, {'o', 94, 0}, {'o', 96, 0}, {'u', 94, 1}, {'u', 96, 0},
    {'y', 94, 0}, {'o', 94, 0}, {'u', 94, 0}, {'c', 0, 0},  {'L', 0, 0},  {'Y', 0, 0},
    {'P', 0, 0},  {'f', 0, 0},  {'a', 96, 1}, {'i', 96, 1}, {'o', 96, 1}, {'u', 96, 1}};

// Low byte first and signed, so the bytes FF FF read as -1; callers have to check sizes for values
// of zero or less.
int16_t I16(const uint8_t* b, int o) { return static_cast<int16_t>(b[o] | (b[o + 1] << 8)); }

// Leaves the read position where it was. A failure gives -1, which LoadSlot refuses in both of its
// formats.
long FileSize(FILE* f) {
  struct stat st;
  return fstat(fileno(f), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

// Reads a sheet of `rowBytes` per stored row, bottom row first; bits from
// the least significant one are pixels from the left.
bool ReadSheet(FILE* f, int32_t rowBytes, int32_t rows, int32_t width, std::vector<uint8_t>* out) {
  // Output holds one byte per pixel, 0 or 255, and starts cleared. Pixels that the stored row has
  // no bits for therefore stay blank: a width of 108 with 13 bytes a row fills 104 columns and
  // leaves the last 4 at 0.
  out->assign(static_cast<size_t>(width) * rows, 0);
  std::vector<uint8_t> row(rowBytes);
  for (int32_t y = 0; y < rows; ++y) {
    if (std::fread(row.data(), 1, rowBytes, f) != static_cast<size_t>(rowBytes)) return false;
    for (int32_t x = 0; x < width && x / 8 < rowBytes; ++x)
      if (row[x / 8] & (1 << (x & 7))) (*out)[static_cast<size_t>(y) * width + x] = 255;
  }
  return true;
}

// Reads a font file into the slot. The file is read and checked whole before
// the slot is touched. A file that is missing or refused leaves the slot
// empty: the slot now stands for the font asked, so text in that font draws
// nothing rather than in the font the slot held before. A missing file is
// looked for again at the next load; a refused one is reported once and
// keeps its name, so that it is read again only when the name changes.
void LoadSlot(int32_t index, FontSlot& slot, const std::string& name, TerminalRecord* term) {
  slot.Clear();
  std::string shown;
  FILE* f = OpenRuntimeFile(term, name.c_str(), 195, &shown);
  if (!f) return;
  auto refuse = [&] {
    std::fclose(f);
    FileRefused(term, shown);
    slot.name = name;
  };
  FontSlot staged;
  staged.name = name;
  long size = FileSize(f);
  // Slot 0 has a fixed layout: 320 bytes are skipped, then 192 rows of 24 bytes give a sheet of
  // 192 x 192, so at least 4928 bytes are needed. It carries no metrics, which is why aFont starts
  // at slot 1.
  if (index == 0) {
    if (size >= 320 + 24 * 192 && std::fseek(f, 320, SEEK_SET) == 0 &&
        ReadSheet(f, 24, 192, 192, &staged.sheet[0])) {
      staged.sheetW = staged.sheetH = 192;
      staged.planes = 1;
      slot = std::move(staged);
      std::fclose(f);
    } else {
      refuse();
    }
    return;
  }
  uint8_t head[64];
  if (std::fread(head, 1, 64, f) != 64) {
    refuse();
    return;
  }
  int32_t w = I16(head, 32), h = I16(head, 34);
  int32_t count = head[53] & 127;
  bool two = (head[53] & 128) != 0;
  // With a count, the width table takes two bytes per entry plus two more; a count of 95 gives 192
  // bytes. The count is at most 127, so the table never exceeds the 256 bytes used when the count
  // is 0.
  int32_t widthBytes = count ? 2 * count + 2 : 256;
  // A sheet is 12 cells wide and 8 cells high, 96 glyphs for codes 32 to 127. The sizes are worked
  // out in 64 bits because a 16-bit width and height can multiply past 32 bits, and the comparison
  // with the file size must hold before any sheet is allocated.
  int64_t rowBytes = 12 * static_cast<int64_t>(w) / 8;
  int64_t sheetBytes = rowBytes * 8 * h;
  int64_t need = 64 + widthBytes + (two ? 2 : 1) * sheetBytes;
  if (w <= 0 || h <= 0 || rowBytes <= 0 || size < 0 || need > size) {
    refuse();
    return;
  }
  FontMetrics m{};
  std::memcpy(m.acDescriptor, head, 64);
  std::memset(m.acDescriptor + 10, 0, 2);   // name: 10 characters
  std::memset(m.acDescriptor + 27, 0, 2);   // description: 15 characters
  if (std::fread(m.acWidths, 1, widthBytes, f) != static_cast<size_t>(widthBytes)) {
    refuse();
    return;
  }
  int32_t sw = 12 * w, sh = 8 * h;
  for (int s = 0; s < (two ? 2 : 1); ++s) {
    if (!ReadSheet(f, static_cast<int32_t>(rowBytes), sh, sw, &staged.sheet[s])) {
      refuse();
      return;
    }
  }
  std::fclose(f);
  staged.sheetW = sw;
  staged.sheetH = sh;
  staged.planes = two ? 2 : 1;
  staged.cellW = w;
  staged.cellH = h;
  // A zero in byte 54 means the glyph box is the whole cell; byte 55 is then ignored too.
  staged.boxW = head[54] ? head[54] : w;
  staged.boxH = head[54] ? head[55] : h;
  staged.accentDrop = I16(head, 36);
  staged.accentBase = I16(head, 38);
  staged.accentH = I16(head, 42) + 1;
  // Slot and metrics change only here, after the last read has succeeded, so a file that is cut
  // short never leaves a half-filled font.
  slot = std::move(staged);
  term->aFont[index - 1] = m;
}

// The factor is a fraction of 16384: 10 at a factor of 8192 gives 5. The product is taken in 64
// bits and the result is cut towards zero.
int32_t Scale(int32_t v, int32_t factor, bool scaled) {
  return scaled ? static_cast<int32_t>(int64_t{v} * factor / 16384) : v;
}

// State shared by the glyphs of one string or page. DrawGlyph widens box by each glyph's full
// rectangle, even where the clip cut it, and the callers mark that area dirty once at the end.
struct Pen {
  BoardWindow* w;
  TerminalRecord* term;
  Raster* dst;
  uint8_t index;
  bool clip;
  Rect box;  // bounding box of what was drawn
};

// Copies one glyph, scaled to dw x dh, with its top-left corner at (dx, dy).
void DrawGlyph(Pen& pen, const GlyphRef& g, int32_t dx, int32_t dy, int32_t dw, int32_t dh, int32_t mode) {
  if (!g.Ok() || !pen.dst || dw <= 0 || dh <= 0) return;
  Rect lim = pen.dst->Whole();
  if (pen.clip && !pen.w->clipActive) {
    Rect c{pen.term->alClip[0], pen.term->alClip[1], pen.term->alClip[2], pen.term->alClip[3]};
    if (!Intersect(lim, c, &lim)) return;
  }
  Rect gr{dx, dy, dx + dw - 1, dy + dh - 1};
  bool scaled = dw != g.w || dh != g.h;
  Rect inside;
  if (!Intersect(gr, lim, &inside)) return;
  // An unscaled glyph is cut pixel by pixel at the limits, but a scaled one is drawn only if it
  // fits entirely.
  if (scaled && !(inside == gr)) return;
  const std::vector<uint8_t>& sheet = g.slot->sheet[g.sheet];
  for (int32_t j = 0; j < dh; ++j) {
    int32_t y = dy + j;
    if (y < lim.t || y > lim.b) continue;
    // Sheets are stored bottom row first, so the top line of the glyph is its highest sheet row.
    // Scaling repeats the nearest source pixel: 11 rows drawn 22 high use each row twice.
    int32_t srow = g.y + g.h - 1 - static_cast<int32_t>(int64_t{j} * g.h / dh);
    if (srow < 0 || srow >= g.slot->sheetH) continue;
    for (int32_t i = 0; i < dw; ++i) {
      int32_t x = dx + i;
      if (x < lim.l || x > lim.r) continue;
      int32_t scol = g.x + static_cast<int32_t>(int64_t{i} * g.w / dw);
      if (scol < 0 || scol >= g.slot->sheetW) continue;
      bool ink = sheet[static_cast<size_t>(srow) * g.slot->sheetW + scol] != 0;
      if (ink == (mode == 1)) pen.dst->Put(x, y, pen.index);
    }
  }
  pen.box = Union(pen.box, gr);
}

// A font code resolved for one draw. slot is null when the font is unknown or has no pixels
// loaded; callers must test it, though page layout still works without it. slotIndex uses the same
// numbering as LoadFonts, with 5 to 8 for the window's named fonts.
struct FontUse {
  const FontSlot* slot = nullptr;
  int32_t code = 0, slotIndex = -1, bw = 0, bh = 0;
  bool prop = false;
  const FontMetrics* metrics = nullptr;
  int32_t Width(int32_t c) const {
    // A zero entry, or a font without metrics, falls back to the box width.
    int32_t v = metrics ? metrics->acWidths[2 * (c & 255)] : 0;
    return v > 0 ? v : bw;
  }
  bool Composed() const { return slot && slot->planes == 1; }
};

// The hundreds of the code select proportional spacing and the rest selects the font: 1121 becomes
// code 1021 with prop set, the window's first named font. A code outside the three ranges leaves
// slot null.
FontUse UseFont(BoardWindow* w, TerminalRecord* term, int32_t code) {
  FontUse u;
  int32_t c = NormaliseFontCode(code);
  int32_t last = c % 1000;
  if ((last >= 100 && last < 200) || (last >= 300 && last < 400)) {
    u.prop = true;
    last %= 100;
  }
  u.code = 1000 + last;
  if (u.code >= 1001 && u.code <= 1004) {
    static const int32_t box[4][2] = {{8, 11}, {8, 9}, {8, 5}, {8, 9}};
    u.slotIndex = 0;
    u.slot = &Lib().shared[0];
    u.bw = box[u.code - 1001][0];
    u.bh = box[u.code - 1001][1];
  } else if (u.code >= 1011 && u.code <= 1014) {
    u.slotIndex = u.code - 1010;
    u.slot = &Lib().shared[u.slotIndex];
  } else if (u.code >= 1021 && u.code <= 1024) {
    u.slotIndex = u.code - 1016;
    u.slot = &w->named[u.code - 1021];
  }
  if (u.slot && u.slotIndex > 0) {
    u.bw = u.slot->boxW;
    u.bh = u.slot->boxH;
    u.metrics = &term->aFont[u.slotIndex - 1];
  }
  if (u.slot && u.slot->planes == 0) u.slot = nullptr;
  return u;
}

// Glyphs run down the columns, eight to a column: 'A' (65) is number 33, so column 4, row 1. In
// two-sheet fonts codes 128 to 223 are the second sheet's 32 to 127. A code outside the sheet
// returns an empty reference, which draws nothing.
GlyphRef Glyph(const FontUse& u, int32_t ch) {
  GlyphRef g;
  if (!u.slot) return g;
  const FontSlot& f = *u.slot;
  int32_t sheet = 0;
  if (ch >= 128 && ch <= 223 && f.planes == 2) {
    sheet = 1;
    ch -= 96;
  }
  if (ch < 32 || ch > 127) return g;
  int32_t n = ch - 32, col = n / 8, row = n % 8;
  if (u.slotIndex == 0) {
    // Each 16 x 24 cell of slot 0 packs the same character in four sizes, and the font code picks
    // the corner. These offsets and sizes must agree with the box table in UseFont.
    int32_t x = 16 * col, y = 24 * row;
    switch (u.code) {
      case 1001: g = {&f, 0, x, y, 8, 11}; break;
      case 1002: g = {&f, 0, x + 8, y, 8, 9}; break;
      case 1003: g = {&f, 0, x, y + 11, 8, 5}; break;
      default: g = {&f, 0, x + 8, y + 15, 8, 9}; break;
    }
  } else {
    g = {&f, sheet, col * f.cellW, row * f.cellH, f.boxW, f.boxH};
  }
  // Keep the glyph inside its sheet.
  g.w = std::min(g.w, f.sheetW - g.x);
  g.h = std::min(g.h, f.sheetH - g.y);
  return g;
}

// Draws character `ch` with its top-left corner at (x, y), glyph size gw x gh.
void DrawChar(Pen& pen, const FontUse& u, int32_t ch, int32_t x, int32_t y, int32_t fx, int32_t fy) {
  if (ch < 32) ch = 32;
  // One-sheet fonts have no glyphs above 127, so these codes are built from two glyphs. Code 130
  // draws accent 96 raised by accentBase, then 'e' at the unraised position. Codes above 163 have
  // no entry in the table and draw nothing.
  if (ch >= 128 && u.Composed()) {
    if (ch > 163) return;
    const Compose& c = kCompose[ch - 128];
    if (c.accent) {
      GlyphRef a = Glyph(u, c.accent);
      int32_t lift = (c.variant ? u.slot->accentBase : u.slot->accentDrop) * fy;
      if (a.Ok()) DrawGlyph(pen, a, x, y - lift, a.w * fx, a.h * fy, 1);
    }
    ch = c.base;
  }
  GlyphRef g = Glyph(u, ch);
  if (g.Ok()) DrawGlyph(pen, g, x, y, g.w * fx, g.h * fy, 1);
}

}  // namespace

// Maps short codes to full ones: 1 to 4 give 1001 to 1004, 5 to 7 give 1021 to 1023, and 8 to 10
// give 1121 to 1123, the same named fonts spaced proportionally. 11 to 20 repeat 1 to 10. Codes
// from 1000 up pass unchanged and the rest give 0, which selects no font.
int32_t NormaliseFontCode(int32_t code) {
  if (code >= 1000) return code;
  if (code >= 11 && code <= 20) code -= 10;
  if (code >= 1 && code <= 4) return 1000 + code;
  if (code >= 5 && code <= 7) return 1016 + code;
  if (code >= 8 && code <= 10) return 1113 + code;
  return 0;
}

void LoadFonts(const char* const names[4], TerminalRecord* term) {
  BoardWindow* w = WindowOf(term);
  if (!w) return;
  for (int32_t s = 8; s >= 0; --s) {
    // Names count to 8 characters only, which is also how the callers store them. An empty name
    // leaves the slot as it is, and a name already in the slot is not read again.
    std::string name = s < 5 ? kSharedNames[s] : std::string(names[s - 5] ? names[s - 5] : "").substr(0, 8);
    FontSlot& slot = s < 5 ? Lib().shared[s] : w->named[s - 5];
    if (name.empty() || name == slot.name) continue;
    LoadSlot(s, slot, name, term);
    // The name is recorded as loaded only if pixels arrived; a refused file also leaves its name
    // in the slot, but with planes at 0.
    if (s >= 5 && slot.planes > 0 && slot.name == name)
      std::snprintf(term->aszFontLoaded[s - 5], sizeof term->aszFontLoaded[0], "%s", name.c_str());
  }
}

// advX and advY are the distance the whole string covers, not one character's step, and y is the
// bottom line of the glyphs. Glyphs grow only by whole factors from 1 to 15, so cw and ch choose a
// factor rather than an exact size.
void DrawText(const uint8_t* text, int32_t x, int32_t y, int32_t advX, int32_t advY, int32_t cw,
              int32_t ch, int32_t font, int32_t colour, TerminalRecord* term) {
  BoardWindow* w = WindowOf(term);
  if (!w || !text || !ValidColour(colour)) return;
  std::string s = RtText(text, 255);
  FontUse u = UseFont(w, term, font);
  int32_t n = static_cast<int32_t>(s.size());
  if (!u.slot || n == 0 || u.bw <= 0 || u.bh <= 0) return;
  Pen pen{w, term, w->DrawBuffer(), w->Index(colour), true, {}};
  int32_t fx = std::clamp(cw / u.bw, 1, 15);
  int32_t fy = std::clamp(ch / (u.code == 1001 ? 16 : u.bh), 1, 15);
  int32_t gh = u.bh * fy, gw = u.bw * fx;
  std::vector<int32_t> widths(n, advX / n);
  int64_t sum = 0;
  if (u.prop) {
    for (int32_t i = 0; i < n; ++i) sum += widths[i] = u.Width(static_cast<uint8_t>(s[i])) * fx;
  }
  int64_t before = 0;
  // Runs one step past the last character so that a text cursor standing after the string gets a
  // position too. Multiplying before dividing keeps rounding from adding up: three characters over
  // 100 start at 0, 33 and 66 and end at 100.
  for (int32_t i = 0; i <= n; ++i) {
    int32_t cx, cy = y + static_cast<int32_t>(int64_t{advY} * i / n);
    if (!u.prop) {
      cx = x + static_cast<int32_t>(int64_t{advX} * i / n);
    } else if (sum < advX) {
      // Spare room is shared evenly between the characters. Widths 8 and 12 over 30 put the second
      // character at 8 + 10 * 1 / 2 = 13; over 10 the other branch squeezes it to 8 * 10 / 20 = 4.
      cx = x + static_cast<int32_t>(before + (advX - sum) * i / n);
    } else {
      cx = x + static_cast<int32_t>(sum ? before * advX / sum : 0);
    }
    if (term->lTextCursorIndex == i) {
      term->alTextCursor[0] = cx;
      term->alTextCursor[1] = cy;
    }
    if (i == n) break;
    int32_t adv = u.prop ? (sum < advX ? widths[i] : static_cast<int32_t>(sum ? widths[i] * advX / sum : 0))
                         : advX / n;
    int32_t left = u.prop ? cx + (adv - gw) / 2 : cx;
    DrawChar(pen, u, static_cast<uint8_t>(s[i]), left, cy - gh + 1, fx, fy);
    before += widths[i];
  }
  if (!pen.box.Empty())
    MarkDirty({pen.box.l - 1, pen.box.t - 1, pen.box.r + 1, pen.box.b + 1}, pen.dst, w);
}

// Works in three passes: bytes to logical lines, wrapping to box width, then drawing. Returns the
// y below the last line so that callers can continue there, or a.y unchanged if there is no
// window, no text or no valid justify. An unusable font or colour still gets the full layout and
// return value.
int32_t DrawTextPage(const uint8_t* bytes, size_t count, const PageArgs& a, TerminalRecord* term) {
  BoardWindow* w = WindowOf(term);
  if (!w || !bytes) return a.y;
  FontUse u = UseFont(w, term, a.font);
  bool named = u.code >= 1021;
  int32_t pitch = a.pitch;
  if (pitch == -1) {
    if (w->fonte == 1)
      pitch = named ? 31 : 7;
    else
      pitch = named ? 16 : (u.code == 1001 ? 8 : u.code == 1003 ? 5 : 7);
  } else if (u.prop) {
    // For proportional fonts pitch only sets the space, which advance takes as half of it;
    // doubling here keeps a given pitch of 7 as a 7 wide space.
    pitch *= 2;
  }
  int32_t limit = (u.slot && u.slot->planes == 2) ? 223 : 163;

  struct Item {
    uint8_t c;
    int kind;  // 0 character, 1 tab, 2 cursor bar
  };
  struct Line {
    std::vector<Item> items;
    bool soft = false;
  };
  std::vector<Line> logical(1);
  bool codeOne = false;
  for (size_t i = 0; i < count; ++i) {
    uint8_t c = bytes[i];
    if (c == 0) break;
    // 13 ends a paragraph line, while 16 ends a soft line that justify 4 may stretch. A 10 is
    // accepted only straight after a 13; elsewhere it counts as an invalid character, which ends
    // the text there but keeps what came before.
    if (c == 13 || c == 16) {
      logical.back().soft = c == 16;
      logical.emplace_back();
      if (c == 13 && i + 1 < count && bytes[i + 1] == 10) ++i;
    } else if (c == 9) {
      logical.back().items.push_back({9, 1});
    } else if (c == 2) {
      logical.back().items.push_back({2, 2});
    } else if (c == 1) {
      codeOne = true;
    } else if (c < 32 || c > limit) {
      char text[80];
      std::snprintf(text, sizeof text, "Function PAGE -> Invalide car ASCII(%d) \n", c);
      News(term, 9999, text);
      break;
    } else {
      logical.back().items.push_back({c, 0});
    }
  }
  if (a.justify < 1 || a.justify > 4) return a.y;

  auto advance = [&](const Item& it, int32_t x) -> int32_t {
    // A tab moves to the next multiple of the step: at x 50 with a step of 40 it advances 30. Its
    // width thus depends on where it stands, so widths have to be summed from the start of the
    // line.
    if (it.kind == 1) return a.tabStep > 0 ? (x / a.tabStep + 1) * a.tabStep - x : 0;
    if (it.kind == 2) return 0;
    int32_t base = !u.prop ? pitch : it.c == 32 ? pitch / 2 : u.Width(it.c);
    return base + a.charSpacing;
  };
  auto width = [&](const std::vector<Item>& items) {
    int32_t x = 0;
    for (const Item& it : items) x += advance(it, x);
    return x;
  };
  std::vector<Line> lines;
  for (Line& L : logical) {
    Line cur;
    int32_t x = 0;
    for (const Item& it : L.items) {
      int32_t adv = advance(it, x);
      if (a.wrap && a.boxWidth > 0 && it.kind == 0 && it.c != 32 && x + adv > a.boxWidth) {
        auto sp = std::find_if(cur.items.rbegin(), cur.items.rend(),
                               [](const Item& i) { return i.kind == 0 && i.c == 32; });
        // Breaks at the last space and drops it. With a pitch of 8 and a box of 32, "AB CD"
        // overflows at D, leaving "AB" and carrying C over to x 8. A word with no space before it
        // runs past the box.
        if (sp != cur.items.rend()) {
          size_t at = cur.items.size() - 1 - (sp - cur.items.rbegin());
          Line next;
          next.items.assign(cur.items.begin() + at + 1, cur.items.end());
          cur.items.resize(at);
          cur.soft = true;
          lines.push_back(cur);
          cur = next;
          x = width(cur.items);
          adv = advance(it, x);
        }
      }
      cur.items.push_back(it);
      x += adv;
    }
    cur.soft = L.soft;
    lines.push_back(cur);
  }
  // A final line end does not open another line, so it adds nothing to the returned y.
  if (lines.size() > 1 && lines.back().items.empty() && !logical.empty() && logical.back().items.empty())
    lines.pop_back();

  Pen pen{w, term, w->DrawBuffer(), static_cast<uint8_t>(ValidColour(a.colour) ? w->Index(a.colour) : 0), true, {}};
  bool drawable = u.slot && ValidColour(a.colour);
  for (size_t k = 0; k < lines.size(); ++k) {
    const Line& L = lines[k];
    int32_t lw = width(L.items);
    int32_t start = 0, spaces = 0, extra = 0;
    for (const Item& it : L.items) spaces += it.kind == 0 && it.c == 32;
    if (a.justify == 2) start = (a.boxWidth - lw) / 2;
    if (a.justify == 3) start = a.boxWidth - lw;
    // Only soft lines are stretched; the last line of a paragraph keeps its natural width.
    if (a.justify == 4 && L.soft && spaces > 0) extra = std::max(0, a.boxWidth - lw);
    int32_t top = a.y + Scale(static_cast<int32_t>(k) * a.lineSpacing, w->scaleY, w->scaled);
    int32_t x = 0, seenSpaces = 0;
    bool barPending = false;
    auto bar = [&](int32_t at) {
      int32_t px = a.x + Scale(start + at, w->scaleX, w->scaled);
      if (drawable && pen.dst) {
        Rect r{px, top, px + 2, top + std::max(a.lineSpacing, 1) - 1};
        FillRect(*pen.dst, r, pen.index, true);
        pen.box = Union(pen.box, r);
      }
      barPending = false;
    };
    for (const Item& it : L.items) {
      int32_t adv = advance(it, x);
      if (it.kind == 2) {
        barPending = true;
        continue;
      }
      bool spaceOrTab = it.kind == 1 || it.c == 32;
      if (it.kind == 0 && it.c == 32 && extra > 0) {
        ++seenSpaces;
        // The difference of two running totals makes the shares add up exactly: 10 spare pixels
        // over 3 spaces give 3, 3 and 4.
        adv += extra * seenSpaces / spaces - extra * (seenSpaces - 1) / spaces;
      }
      if (it.kind == 0 && drawable && it.c != 32) {
        int32_t gw = u.bw;
        bool cut = !a.wrap && a.boxWidth > 0 && x + std::min(adv, gw) > a.boxWidth;
        if (!cut) {
          int32_t px = a.x + Scale(start + x, w->scaleX, w->scaled);
          int32_t left = u.prop ? px + (adv - a.charSpacing - gw) / 2 : px;
          DrawChar(pen, u, it.c, left, top, 1, 1);
        }
      }
      x += adv;
      // A bar waits until the item after it has been passed. If a byte 1 occurred anywhere in the
      // text and the font is a named one, it waits for the next space or tab instead; the end of
      // the line draws it in any case.
      if (barPending && (!(codeOne && named) || spaceOrTab)) bar(x);
    }
    if (barPending) bar(x);
  }
  if (!pen.box.Empty()) MarkDirty(pen.box, pen.dst, w);
  return a.y + Scale(static_cast<int32_t>(lines.size()) * a.lineSpacing, w->scaleY, w->scaled);
}

int32_t LoadTextPage(const char* section, const char* file, const PageArgs& a, TerminalRecord* term) {
  FILE* f = OpenRuntimeFile(term, file, 115, nullptr);
  if (!f) return a.y;
  std::string data;
  char buf[4096];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0 && data.size() < (1u << 22)) data.append(buf, got);
  std::fclose(f);
  // A page file whose lines end with a line feed alone (as editors of this
  // system write them) reads as one with carriage returns.
  bool afterCr = false;
  for (char& c : data) {
    const bool cr = c == '\r';
    if (c == '\n' && !afterCr) c = '\r';
    afterCr = cr;
  }
  std::string page;
  if (section && *section) {
    std::string head = std::string("[") + section + "]\r";
    size_t at = std::string::npos;
    // Looks for the header at line starts only, and it must fill its line. If it is not found,
    // nothing is drawn and a.y is returned.
    for (size_t pos = 0; pos < data.size();) {
      if (data.compare(pos, head.size(), head) == 0) {
        at = pos + head.size();
        if (at < data.size() && data[at] == '\n') ++at;
        break;
      }
      size_t nl = data.find_first_of("\r\n", pos);
      if (nl == std::string::npos) break;
      pos = data.find_first_not_of("\r\n", nl);
      if (pos == std::string::npos) break;
    }
    if (at == std::string::npos) return a.y;
    size_t end = data.size();
    // The section runs to the next line that starts with '[', so page text cannot begin a line
    // with that character. At most 5000 bytes are kept.
    for (size_t pos = at; pos < data.size(); ++pos) {
      if (data[pos] == '[' && (pos == at || data[pos - 1] == '\r' || data[pos - 1] == '\n')) {
        end = pos;
        break;
      }
    }
    page = data.substr(at, std::min<size_t>(end - at, 5000));
  } else {
    page = data.substr(0, 5000);
  }
  return DrawTextPage(reinterpret_cast<const uint8_t*>(page.data()), page.size(), a, term);
}

void Prim717(const PrimitiveRecord* prim, TerminalRecord* term) {
  Params P{prim->pParams};
  int32_t n = prim->sSubtype == 3 ? 3 : 4;
  // Subtype 3 carries three names and the others four. An empty name keeps the one the terminal
  // already has.
  for (int32_t i = 0; i < n; ++i) {
    std::string name = RtText(P.Ptr(i + 1), 255).substr(0, 8);
    if (!name.empty()) std::snprintf(term->aszFontName[i], sizeof term->aszFontName[0], "%s", name.c_str());
  }
  const char* names[4] = {term->aszFontName[0], term->aszFontName[1], term->aszFontName[2],
                          term->aszFontName[3]};
  LoadFonts(names, term);
}

// Reuses the entry that already holds the name, then the first free one, then replaces entries in
// turn; the turn is shared by all terminals. Entry 2 gives 1023, or 1123 with alternate set, which
// UseFont reads as proportional.
int32_t NamedFontCode(TerminalRecord* term, const std::string& fullName, bool alternate) {
  std::string name = fullName.substr(0, 8);
  int32_t idx = -1;
  for (int32_t i = 0; i < 4 && idx < 0; ++i)
    if (!name.empty() && name == term->aszFontName[i]) idx = i;
  if (idx < 0) {
    for (int32_t i = 0; i < 4 && idx < 0; ++i)
      if (!term->aszFontName[i][0]) idx = i;
    if (idx < 0) {
      idx = Lib().namedTurn;
      Lib().namedTurn = (Lib().namedTurn + 1) % 4;
    }
    std::snprintf(term->aszFontName[idx], sizeof term->aszFontName[0], "%s", name.c_str());
  }
  const char* names[4] = {term->aszFontName[0], term->aszFontName[1], term->aszFontName[2],
                          term->aszFontName[3]};
  LoadFonts(names, term);
  return 1021 + idx + (alternate ? 100 : 0);
}

// Subtypes below 13 take integer positions as they are; from 13 on, positions are floats that go
// through Ov09Proj, and text wraps. Above 13 a file name, if given, replaces the text in the
// record. The box, the shadow and the text are drawn in that order, so each covers the one before.
void Prim963(const PrimitiveRecord* prim, TerminalRecord* term, StateRecord* state) {
  BoardWindow* w = WindowOf(term);
  if (!w) return;
  Params P{prim->pParams};
  int32_t sub = prim->sSubtype;
  int32_t flags = P.I16(1);
  PageArgs a;
  a.justify = P.I16(2);
  a.colour = P.I16(3);
  int32_t boxH = P.I16(4, 0), shadowColour = P.I16(4, 1), boxColour = P.I16(5);
  a.tabStep = P.I16(6);
  int32_t boxW = P.I16(7);
  a.boxWidth = boxW;
  a.charSpacing = P.I16(8, 0);
  a.lineSpacing = P.I16(8, 1);
  int32_t font = P.I16(9);
  a.pitch = sub == 11 ? -1 : P.I16(12);
  a.wrap = sub >= 13;

  if (font >= 5) {
    a.font = NamedFontCode(term, NameText(prim->name), flags & 128);
  } else {
    a.font = font <= 0 ? 1001 : 1000 + font;
  }

  float pos[2] = {0, 0};
  if (sub < 13) {
    pos[0] = P.I16(10, 0);
    pos[1] = P.I16(10, 1);
  } else {
    pos[0] = P.F(10, 0);
    pos[1] = P.F(10, 1);
  }
  if (flags & 4) {
    if (sub >= 13) {
      float c2[2] = {pos[0] + boxW, pos[1] - boxH};
      const int32_t* p1 = Ov09Proj(pos, term);
      // Copied out before the second projection, so the first corner does not depend on what that
      // call does with the returned storage.
      int32_t x1 = p1[0], y1 = p1[1];
      const int32_t* p2 = Ov09Proj(c2, term);
      FillBox(term, {x1, y1, p2[0], p2[1]}, boxColour);
    } else {
      int32_t x = static_cast<int32_t>(pos[0]), y = static_cast<int32_t>(pos[1]);
      FillBox(term, {x, y, x + boxW, y - boxH}, boxColour);
    }
  }
  std::string text = RtText(P.Ptr(11), 5000);
  std::string section, file;
  if (sub > 13) {
    section = RtText(P.Ptr(14), 255);
    file = RtText(P.Ptr(15), 255);
  }
  auto draw = [&](PageArgs args) {
    if (!file.empty())
      LoadTextPage(section.c_str(), file.c_str(), args, term);
    else
      DrawTextPage(reinterpret_cast<const uint8_t*>(text.data()), text.size(), args, term);
  };
  if (sub >= 13) {
    if (flags & 2) {
      // The offset is added before projection, so the shadow's distance follows the projection
      // like the text itself.
      float sp[2] = {pos[0] + P.F(13, 0), pos[1] + P.F(13, 1)};
      const int32_t* d = Ov09Proj(sp, term);
      PageArgs s = a;
      s.x = d[0];
      s.y = d[1];
      s.colour = shadowColour;
      draw(s);
    }
    const int32_t* d = Ov09Proj(pos, term);
    a.x = d[0];
    a.y = d[1];
  } else {
    a.x = static_cast<int32_t>(pos[0]);
    a.y = static_cast<int32_t>(pos[1]);
  }
  draw(a);
}

}  // namespace gt
