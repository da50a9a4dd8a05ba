/*
 * Turns the bytes of a console font file into rows of '.' and '#' plus a map from character code
 * to glyph index. ReadPsf first reduces either header form to the same few values, so one size
 * check and one bitmap loop serve both. It then walks the code table that follows the bitmaps, one
 * entry per glyph in the same order, and only there does the version matter again.
 */
#include "psf.h"

#include <utility>

namespace gt::psf {

namespace {

// Does no bounds check: the caller must know that at + 3 is inside the buffer, as the 32-byte size
// test ensures for the header.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// One UTF-8 sequence at `at` (advanced past it); false when malformed.
bool Utf8(const std::vector<uint8_t>& b, size_t* at, size_t end, uint32_t* cp) {
  const uint8_t c = b[*at];
  // The lead byte gives the number of continuation bytes, -1 if it can start no sequence. C3 A9
  // gives 1: C3 keeps its low five bits, 3, and (3 << 6) | 0x29 is 0xE9.
  int more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (more < 0 || *at + more >= end) return false;
  *cp = more == 0 ? c : c & (0x3F >> more);
  for (int i = 1; i <= more; ++i) *cp = (*cp << 6) | (b[*at + i] & 0x3F);
  *at += 1 + more;
  return true;
}

}  // namespace

// Every count and offset is checked against the bytes read; the font is
// built aside and handed over whole.
bool ReadPsf(const std::vector<uint8_t>& b, BitmapFont* out) {
  BitmapFont staged;
  BitmapFont* font = &staged;
  size_t glyphAt = 0, tableAt = 0, glyphBytes = 0;
  uint32_t count = 0;
  bool v2 = false, hasTable = false;
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
    const uint8_t mode = b[2];
    count = (mode & 1) ? 512 : 256;
    hasTable = (mode & 6) != 0;
    glyphBytes = b[3];
    font->w = 8;
    font->h = b[3];
    glyphAt = 4;
  } else if (b.size() >= 32 && Le32(b, 0) == 0x864AB572u) {
    v2 = true;
    glyphAt = Le32(b, 8);
    hasTable = (Le32(b, 12) & 1) != 0;
    count = Le32(b, 16);
    glyphBytes = Le32(b, 20);
    font->h = static_cast<int32_t>(Le32(b, 24));
    font->w = static_cast<int32_t>(Le32(b, 28));
  } else {
    return false;
  }
  const size_t rowBytes = (static_cast<size_t>(font->w) + 7) / 8;
  // Order matters: positive sizes and the glyphBytes match come before the division, so its
  // divisor cannot be zero. Dividing the remaining bytes avoids a product that could overflow.
  if (font->w <= 0 || font->h <= 0 || font->w > 64 || font->h > 64 || count == 0 ||
      count > 65536 || glyphBytes != rowBytes * static_cast<size_t>(font->h) || glyphAt > b.size() ||
      (b.size() - glyphAt) / glyphBytes < count || !hasTable)
    return false;
  tableAt = glyphAt + glyphBytes * count;
  font->glyphs.reserve(count);
  for (uint32_t g = 0; g < count; ++g) {
    std::vector<std::string> r(static_cast<size_t>(font->h), std::string(font->w, '.'));
    const uint8_t* p = b.data() + glyphAt + glyphBytes * g;
    // Pixel x = 10 is in byte 1 of its row, under mask 0x80 >> 2 = 0x20.
    for (int32_t y = 0; y < font->h; ++y)
      for (int32_t x = 0; x < font->w; ++x)
        if (p[y * rowBytes + x / 8] & (0x80 >> (x % 8))) r[y][x] = '#';
    font->glyphs.push_back(std::move(r));
  }
  size_t at = tableAt;
  for (uint32_t g = 0; g < count; ++g) {
    bool sequence = false;  // combining sequences name no single code
    for (;;) {
      if (v2) {
        if (at >= b.size()) return false;
        // FF and FE never occur in UTF-8, so both markers are tested before decoding.
        if (b[at] == 0xFF) {
          ++at;
          break;
        }
        if (b[at] == 0xFE) {
          sequence = true;
          ++at;
          continue;
        }
        uint32_t cp;
        if (!Utf8(b, &at, b.size(), &cp)) return false;
        // emplace keeps the first glyph when a code is listed again.
        if (!sequence) font->byCode.emplace(cp, g);
      } else {
        if (at + 2 > b.size()) return false;
        const uint32_t u = b[at] | (b[at + 1] << 8);
        at += 2;
        if (u == 0xFFFF) break;
        if (u == 0xFFFE) {
          sequence = true;
          continue;
        }
        if (!sequence) font->byCode.emplace(u, g);
      }
    }
  }
  *out = std::move(staged);
  return true;
}

}  // namespace gt::psf
