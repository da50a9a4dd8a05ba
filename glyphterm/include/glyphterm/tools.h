// Tools for tests and scripted runs of the graphics terminal: raw access to
// a terminal's buffers, text and PNG dumps, and writers of the terminal's
// file kinds (palette, image, font, text page).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tovrun/records.h"

namespace gt {

class HeadlessFront;
struct BoardWindow;

namespace tools {

// Destroys every window and returns the library to its loaded state.
void ResetLibrary();
HeadlessFront& Front();
BoardWindow* Window(TerminalRecord* term);
bool MessageFlag();

// A copy of the pixels (palette indices) of a buffer, rows top-down.
struct Pixels {
  int32_t w = 0, h = 0;
  std::vector<uint8_t> index;
  uint8_t At(int32_t x, int32_t y) const { return index[static_cast<size_t>(y) * w + x]; }
};
// Buffer of plane p, subplane index s (0-based); the display buffer with
// plane -1; the rotated display buffer with plane -2.
Pixels Buffer(TerminalRecord* term, int32_t plane = -1, int32_t sub = 0);
// Writes one palette index into a buffer, marking nothing.
void Poke(TerminalRecord* term, int32_t plane, int32_t sub, int32_t x, int32_t y, uint8_t index);
// The current draw plane and buffer index.
void DrawTarget(TerminalRecord* term, int32_t* plane, int32_t* sub);

struct Colour {
  uint8_t r, g, b;
  bool operator==(const Colour&) const = default;
};
// The window's colour table (palette index -> colour) and colour map.
std::vector<Colour> Palette(TerminalRecord* term);
uint8_t ColourIndex(TerminalRecord* term, int32_t logical);

// Text dump of a region: one character per pixel, '.' for the background
// and the logical colour's last hex digit otherwise; rows end with '\n'.
std::string Ascii(TerminalRecord* term, int32_t x, int32_t y, int32_t w, int32_t h, int32_t plane = -1,
                  int32_t sub = 0);

// Palette-indexed PNG of a buffer, PLTE the window's colour table.
bool WritePng(const std::string& path, const Pixels& px, const std::vector<Colour>& palette);
bool DumpPng(TerminalRecord* term, const std::string& path, int32_t plane = -1, int32_t sub = 0);
// Reads back a palette-indexed PNG (for checks of written files).
bool ReadPng(const std::string& path, Pixels* px, std::vector<Colour>* palette);

// Client size of a stretched view (what a paint would read).
void SetClientSize(TerminalRecord* term, int32_t w, int32_t h);
// Advances the palette animation by one tick.
void Tick(TerminalRecord* term);

// File writers.
struct PaletteRecord {
  int16_t kind = 0, period = 0;
  int16_t first[3] = {0, 0, 0}, second[3] = {0, 0, 0};
};
std::vector<uint8_t> PaletteFile(const std::vector<PaletteRecord>& records);

// Image file: header corners and run words (low byte length, high byte colour).
std::vector<uint8_t> ImageFile(int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                               const std::vector<uint16_t>& runs);
// One run word: length L (the run paints L + 1 pixels and advances L) and
// logical colour (0 transparent).
inline uint16_t Run(int32_t length, int32_t colour) {
  return static_cast<uint16_t>((length & 255) | ((colour & 255) << 8));
}

// Font file: glyphs are given as rows of text ('#' ink), glyph box w x h,
// for codes 32 to 127 (missing codes blank); two sheets when `second` is set.
struct FontDesc {
  std::string name = "TESTFONT", description = "test font";
  int16_t w = 8, h = 8;
  int16_t accentDrop = 0, accentBase = 0, accentHeight = 0;
  uint8_t boxW = 0, boxH = 0;
  std::vector<std::pair<int, std::vector<std::string>>> glyphs;  // code, rows top-down
  std::vector<std::pair<int, std::vector<std::string>>> second;  // codes 128 to 223
  std::vector<uint8_t> widths;                                   // per code from 0; empty: none
};
std::vector<uint8_t> FontFile(const FontDesc& desc);
// The built-in small-font file: a 192 x 192 sheet from byte 320.
// glyphs: font (1001..1004), code, rows top-down.
struct SmallGlyph {
  int font, code;
  std::vector<std::string> rows;
};
std::vector<uint8_t> SmallFontFile(const std::vector<SmallGlyph>& glyphs);

// Text-page file: each section as a "[NAME]" line ended by CR LF, then its text.
std::string PageFile(const std::vector<std::pair<std::string, std::string>>& sections);

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
bool WriteFile(const std::string& path, const std::string& text);

}  // namespace tools
}  // namespace gt
