// The PC Screen Font reader of px-gtfonts on any bytes: a font accepted has
// glyphs of its width and height, and every Unicode value names one of
// them; a refused one leaves the font it was given as it was.
// Invariant: accepted glyphs of its size, Unicode values name them; refused keeps the font.
#include <cstdint>
#include <vector>

#include "psf.h"
#include "pxfuzz/fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  gt::psf::BitmapFont font;
  font.w = 3;
  font.h = 5;
  font.glyphs.push_back(std::vector<std::string>(5, "..."));
  font.byCode[65] = 0;
  if (!gt::psf::ReadPsf(bytes, &font)) {
    PXFUZZ_CHECK(font.w == 3 && font.h == 5 && font.glyphs.size() == 1 && font.byCode.size() == 1);
    return 0;
  }
  PXFUZZ_CHECK(font.w >= 1 && font.w <= 64 && font.h >= 1 && font.h <= 64);
  for (const auto& g : font.glyphs) {
    PXFUZZ_CHECK(g.size() == static_cast<size_t>(font.h));
    for (const std::string& row : g) PXFUZZ_CHECK(row.size() == static_cast<size_t>(font.w));
  }
  for (const auto& [code, glyph] : font.byCode) PXFUZZ_CHECK(glyph < font.glyphs.size());
  return 0;
}
