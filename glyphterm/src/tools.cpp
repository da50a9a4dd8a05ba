/*
 * Lets a program run the library without a screen, look at what was drawn and make input files for
 * it. The inspecting functions find the window from the terminal record through WindowOf and
 * return an empty or neutral result when there is none. Pixels are copied out as palette indices,
 * which can be turned into text or, together with the palette, written as a PNG. The builders
 * return the bytes of palette, image, font and page files, which WriteFile then stores.
 * ResetLibrary replaces the global state they all share, so it belongs between independent runs.
 */
#include "glyphterm/tools.h"

#include <png.h>

#include <cstdio>
#include <cstring>

#include "gt.h"
#include "pkg2d.h"

namespace gt::tools {

void ResetLibrary() {
  Library& lib = Lib();
  // Windows must go before the assignments: a fresh Library would drop the slot pointers without
  // freeing them, and DestroyWindow still calls the front. It also writes to the terminal records,
  // which must therefore still exist.
  for (BoardWindow*& s : lib.slots)
    if (s) DestroyWindow(s);
  lib = Library{};
  Headless() = HeadlessFront{};
  Pkg() = Pkg2d{};
  // Has to follow the new Pkg2d, which would otherwise replace the prepared transform state.
  PKG2D_init_transform();
}

HeadlessFront& Front() { return Headless(); }
BoardWindow* Window(TerminalRecord* term) { return WindowOf(term); }
bool MessageFlag() { return Lib().messageFlag; }

namespace {
// Plane -1 stands for the display buffer and -2 for the rotated raster, null if there is none; sub
// counts only for the other values. The result points into the window and is not a copy.
Raster* Pick(TerminalRecord* term, int32_t plane, int32_t sub) {
  BoardWindow* w = WindowOf(term);
  if (!w) return nullptr;
  if (plane == -1) return w->DisplayBuffer();
  if (plane == -2) return w->rotated.Ok() ? &w->rotated : nullptr;
  return w->Buffer(plane, sub);
}
}  // namespace

// A snapshot with rows packed one after the other, so pixel (x, y) is index[y * w + x]. Later
// drawing does not change it.
Pixels Buffer(TerminalRecord* term, int32_t plane, int32_t sub) {
  Pixels p;
  Raster* r = Pick(term, plane, sub);
  if (!r) return p;
  p.w = r->w;
  p.h = r->h;
  p.index.resize(static_cast<size_t>(r->w) * r->h);
  // Row by row through Row(), so the raster's own row spacing and order do not matter.
  for (int32_t y = 0; y < r->h; ++y) std::memcpy(&p.index[static_cast<size_t>(y) * r->w], r->Row(y), r->w);
  return p;
}

// Stores the raw palette index, without the logical colour mapping; a point outside the raster is
// ignored.
void Poke(TerminalRecord* term, int32_t plane, int32_t sub, int32_t x, int32_t y, uint8_t index) {
  if (Raster* r = Pick(term, plane, sub))
    if (r->Inside(x, y)) r->Row(y)[x] = index;
}

void DrawTarget(TerminalRecord* term, int32_t* plane, int32_t* sub) {
  BoardWindow* w = WindowOf(term);
  *plane = w ? w->drawPlane : -1;
  *sub = w ? w->drawIndex : -1;
}

// Keeps the order of the window's palette, so entry i is the colour of pixel value i.
std::vector<Colour> Palette(TerminalRecord* term) {
  std::vector<Colour> out;
  BoardWindow* w = WindowOf(term);
  if (!w) return out;
  for (const Rgb& e : w->pal) out.push_back({e.r, e.g, e.b});
  return out;
}

uint8_t ColourIndex(TerminalRecord* term, int32_t logical) {
  BoardWindow* w = WindowOf(term);
  // The mask wraps the number into the table: 256 reads entry 0 and -1 reads entry 255.
  return w ? w->cmap[logical & 255] : 0;
}

// One character per pixel and one line per row, showing logical colours.
std::string Ascii(TerminalRecord* term, int32_t x, int32_t y, int32_t w, int32_t h, int32_t plane,
                  int32_t sub) {
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  BoardWindow* win = WindowOf(term);
  Raster* r = Pick(term, plane, sub);
  std::string out;
  if (!r || !win) return out;
  for (int32_t j = y; j < y + h; ++j) {
    for (int32_t i = x; i < x + w; ++i) {
      int32_t logical = r->Inside(i, j) ? win->inv[r->Row(j)[i]] : 0;
      // Colour 0 and points outside the raster show as '.', 10 as 'a'. From 36 on the digits
      // repeat, so 37 looks like 1.
      out += logical == 0 ? '.' : kDigits[logical % 36];
    }
    out += '\n';
  }
  return out;
}

// Writes 8-bit indexed pixels, so px.index must hold w * h bytes. Refuses an empty picture or
// palette before creating the file; palette entries after the 256th are dropped.
bool WritePng(const std::string& path, const Pixels& px, const std::vector<Colour>& palette) {
  if (px.w <= 0 || px.h <= 0 || palette.empty()) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, which then returns non-zero and takes
  // the clean-up branch. The null tests come first because png_jmpbuf needs a valid png.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, px.w, px.h, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> plte;
  for (size_t i = 0; i < palette.size() && i < 256; ++i) plte.push_back({palette[i].r, palette[i].g, palette[i].b});
  png_set_PLTE(png, info, plte.data(), static_cast<int>(plte.size()));
  png_write_info(png, info);
  for (int32_t y = 0; y < px.h; ++y)
    png_write_row(png, const_cast<png_bytep>(&px.index[static_cast<size_t>(y) * px.w]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The last buffered bytes are written at the close, so a full disk may show only here.
  return std::fclose(f) == 0;
}

bool DumpPng(TerminalRecord* term, const std::string& path, int32_t plane, int32_t sub) {
  return WritePng(path, Buffer(term, plane, sub), Palette(term));
}

bool ReadPng(const std::string& path, Pixels* px, std::vector<Colour>* palette) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  // Only one byte per pixel with a palette is accepted, which is what the row buffers below are
  // sized for. For another format px and palette stay as they were.
  bool ok = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8;
  if (ok) {
    px->w = static_cast<int32_t>(png_get_image_width(png, info));
    px->h = static_cast<int32_t>(png_get_image_height(png, info));
    px->index.assign(static_cast<size_t>(px->w) * px->h, 0);
    for (int32_t y = 0; y < px->h; ++y) png_read_row(png, &px->index[static_cast<size_t>(y) * px->w], nullptr);
    png_colorp plte = nullptr;
    int n = 0;
    png_get_PLTE(png, info, &plte, &n);
    palette->clear();
    for (int i = 0; i < n; ++i) palette->push_back({plte[i].red, plte[i].green, plte[i].blue});
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return ok;
}

void SetClientSize(TerminalRecord* term, int32_t w, int32_t h) {
  if (BoardWindow* win = WindowOf(term)) {
    // The window keeps the last coordinate, not the size: a width of 640 is stored as 639.
    win->clientW1 = w - 1;
    win->clientH1 = h - 1;
  }
}

void Tick(TerminalRecord* term) {
  // One animation step per call, so the caller sets the pace and not a timer.
  if (BoardWindow* w = WindowOf(term)) AnimatePaletteTick(w);
}

namespace {
// Low byte first: 300 becomes 44, 1 and -2 becomes 254, 255. Both bytes must already exist; Push16
// appends them instead.
void Put16(std::vector<uint8_t>& v, size_t at, int32_t x) {
  v[at] = static_cast<uint8_t>(x & 255);
  v[at + 1] = static_cast<uint8_t>((x >> 8) & 255);
}
void Push16(std::vector<uint8_t>& v, int32_t x) {
  v.push_back(static_cast<uint8_t>(x & 255));
  v.push_back(static_cast<uint8_t>((x >> 8) & 255));
}

// Sets the glyph rows (top-down) into a 1-bit sheet stored bottom row first.
void PlaceGlyph(std::vector<uint8_t>& sheet, int32_t rowBytes, int32_t x0, int32_t storedBase,
                int32_t boxH, const std::vector<std::string>& rows) {
  for (size_t j = 0; j < rows.size() && static_cast<int32_t>(j) < boxH; ++j) {
    // Turns the row order round within the box: with base 24 and height 11, row 0 goes to stored
    // row 34 and row 10 to row 24.
    int32_t stored = storedBase + boxH - 1 - static_cast<int32_t>(j);
    for (size_t i = 0; i < rows[j].size(); ++i) {
      if (rows[j][i] != '#') continue;
      int32_t x = x0 + static_cast<int32_t>(i);
      size_t at = static_cast<size_t>(stored) * rowBytes + x / 8;
      // The lowest bit is the leftmost pixel: x = 10 sets bit 2 of byte 1. The test on rowBytes
      // stops a wide glyph from running into the next stored row.
      if (x / 8 < rowBytes && at < sheet.size()) sheet[at] |= static_cast<uint8_t>(1 << (x & 7));
    }
  }
}
}  // namespace

// Each record becomes 16-bit words: kind, period, then all of first and all of second, with no
// header or count.
std::vector<uint8_t> PaletteFile(const std::vector<PaletteRecord>& records) {
  std::vector<uint8_t> v;
  for (const PaletteRecord& r : records) {
    Push16(v, r.kind);
    Push16(v, r.period);
    for (int16_t c : r.first) Push16(v, c);
    for (int16_t c : r.second) Push16(v, c);
  }
  return v;
}

std::vector<uint8_t> ImageFile(int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                               const std::vector<uint16_t>& runs) {
  // A 16-byte head, with the corners in the first 8 bytes and zeros in the rest, followed by the
  // runs.
  std::vector<uint8_t> v(16, 0);
  Put16(v, 0, x1);
  Put16(v, 2, y1);
  Put16(v, 4, x2);
  Put16(v, 6, y2);
  for (uint16_t r : runs) Push16(v, r);
  return v;
}

// Lays out a 64-byte head, the width table and one or two glyph sheets. Longer names are cut to 12
// bytes and descriptions to 17, so they stay within their fields.
std::vector<uint8_t> FontFile(const FontDesc& s) {
  std::vector<uint8_t> v(64, 0);
  std::memcpy(v.data(), s.name.data(), std::min<size_t>(s.name.size(), 12));
  std::memcpy(v.data() + 12, s.description.data(), std::min<size_t>(s.description.size(), 17));
  Put16(v, 32, s.w);
  Put16(v, 34, s.h);
  Put16(v, 36, s.accentDrop);
  Put16(v, 38, s.accentBase);
  Put16(v, 42, s.accentHeight - 1);
  // The last index of the width table, held to 127 because the top bit of byte 53 marks a second
  // sheet. 96 widths with a second sheet give 95 + 128 = 223.
  int32_t count = s.widths.empty() ? 0 : std::min<int32_t>(static_cast<int32_t>(s.widths.size()) - 1, 127);
  v[53] = static_cast<uint8_t>(count | (s.second.empty() ? 0 : 128));
  v[54] = s.boxW;
  v[55] = s.boxH;
  // Two bytes for each of count + 1 widths, so 95 gives 192 bytes. Without widths the table is 256
  // zero bytes.
  int32_t tableBytes = count ? 2 * count + 2 : 256;
  std::vector<uint8_t> table(tableBytes, 0);
  for (int32_t c = 0; c <= count && count; ++c) table[2 * c] = s.widths[c];
  v.insert(v.end(), table.begin(), table.end());
  // The sheet has 12 columns of 8 glyphs, enough for 96 codes; a width of 16 gives 24 bytes a row.
  int32_t rowBytes = 12 * s.w / 8;
  int32_t boxH = s.boxW ? s.boxH : s.h;
  auto sheet = [&](const std::vector<std::pair<int, std::vector<std::string>>>& glyphs, int offset) {
    std::vector<uint8_t> bits(static_cast<size_t>(rowBytes) * 8 * s.h, 0);
    for (const auto& [code, rows] : glyphs) {
      // Codes run down the columns: 'A' (65) gives n = 33, column 4, row 1. The second sheet's
      // offset of 96 makes it hold codes 128 to 223; others are skipped.
      int n = code - offset - 32;
      if (n < 0 || n > 95) continue;
      PlaceGlyph(bits, rowBytes, (n / 8) * s.w, (n % 8) * s.h, boxH, rows);
    }
    v.insert(v.end(), bits.begin(), bits.end());
  };
  sheet(s.glyphs, 0);
  if (!s.second.empty()) sheet(s.second, 96);
  return v;
}

// Four fonts share one sheet of 192 by 192 pixels, in cells of 16 by 24. Fonts 1001 and 1003 take
// the left half of a cell at stored rows 0 to 10 and 11 to 15; 1002 and 1004 take the right half
// at rows 0 to 8 and 15 to 23.
std::vector<uint8_t> SmallFontFile(const std::vector<SmallGlyph>& glyphs) {
  std::vector<uint8_t> v(320, 0);
  std::vector<uint8_t> bits(24 * 192, 0);
  for (const SmallGlyph& g : glyphs) {
    int n = g.code - 32;
    if (n < 0 || n > 95) continue;
    int x = 16 * (n / 8), y = 24 * (n % 8);
    switch (g.font) {
      case 1001: PlaceGlyph(bits, 24, x, y, 11, g.rows); break;
      case 1002: PlaceGlyph(bits, 24, x + 8, y, 9, g.rows); break;
      case 1003: PlaceGlyph(bits, 24, x, y + 11, 5, g.rows); break;
      case 1004: PlaceGlyph(bits, 24, x + 8, y + 15, 9, g.rows); break;
      default: break;
    }
  }
  v.insert(v.end(), bits.begin(), bits.end());
  return v;
}

std::string PageFile(const std::vector<std::pair<std::string, std::string>>& sections) {
  std::string out;
  // Only the section line gets its line end here; each text must bring its own, or the next
  // section starts on its last line.
  for (const auto& [name, text] : sections) out += "[" + name + "]\r\n" + text;
  return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The close stands first in the test so that it also happens after a short write.
  return std::fclose(f) == 0 && ok;
}

bool WriteFile(const std::string& path, const std::string& text) {
  return WriteFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace gt::tools
