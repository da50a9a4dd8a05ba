// PC Screen Font files (versions 1 and 2, as Debian's console fonts are),
// read into glyph bitmaps by Unicode value: what px-gtfonts converts into the
// terminal's font files.
//
//   gt::psf::BitmapFont f;
//   if (gt::psf::ReadPsf(bytes, &f)) rows = f.Of('A');   // top-down, '#' ink; null when none
//
// PSF 1: magic 36 04, mode (bit 0: 512 glyphs, bits 1-2: Unicode table),
// glyph height; glyphs 8 pixels wide, one byte a row, the high bit leftmost;
// then per glyph 16-bit values ended by FFFF (FFFE starts sequences).
// PSF 2: magic 72 B5 4A 86, version, header size, flags (bit 0: table),
// glyph count, bytes a glyph, height, width (32-bit each); rows of
// (width + 7) / 8 bytes; then per glyph UTF-8 texts ended by FF (FE starts
// sequences). Combining sequences name no single code and are skipped.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace gt::psf {

// A bitmap font: glyph rows top-down, '#' for ink, and the glyph of each
// Unicode value.
struct BitmapFont {
  int32_t w = 0, h = 0;
  std::vector<std::vector<std::string>> glyphs;  // in file order
  std::map<uint32_t, uint32_t> byCode;           // Unicode value -> glyph
  const std::vector<std::string>* Of(uint32_t code) const {
    auto it = byCode.find(code);
    return it == byCode.end() ? nullptr : &glyphs[it->second];
  }
};

// Reads a whole PSF file with its Unicode table: false, and `font` as it
// was, for a file of another kind, without table, or whose counts and sizes
// its bytes do not hold (glyphs at most 64 x 64, at most 65536 of them).
bool ReadPsf(const std::vector<uint8_t>& bytes, BitmapFont* font);

}  // namespace gt::psf
