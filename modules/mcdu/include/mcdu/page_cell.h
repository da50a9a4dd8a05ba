// One cell of a page's static text: how a text character and its attribute
// letter become the character and colour codes of the screen planes. Both
// SetPageLine and the page-file generator convert through it, so a page set
// in code and a page read from its file look the same.
//
//   const char* glyph = "\x92";
//   PageCell cell = ConvertPageCell('_', 'B', glyph);  // {0x92, MCDU_WHITE}
#pragma once
#include <cstdint>

#include "records/mcdu_driver.h"

namespace mcdu {

struct PageCell {
  uint8_t cText;
  uint8_t cColour;
};

// The colour of an attribute letter, either case: A amber, C cyan, J yellow,
// M magenta, R red, V green, anything else white.
constexpr uint8_t AttrColour(char a) {
  switch (a) {
    case 'A': case 'a': return MCDU_AMBER;
    case 'C': case 'c': return MCDU_CYAN;
    case 'J': case 'j': return MCDU_YELLOW;
    case 'M': case 'm': return MCDU_MAGENTA;
    case 'R': case 'r': return MCDU_RED;
    case 'V': case 'v': return MCDU_GREEN;
    default: return MCDU_WHITE;
  }
}

// A lower-case letter is its capital in the small font, an upper-case letter
// large (bit 7); '_' takes the next glyph (a blank once the glyphs ran out);
// any other character is large when its attribute letter is upper case.
constexpr PageCell ConvertPageCell(uint8_t c, char a, const char*& glyph) {
  const bool large = a >= 'A' && a <= 'Z';
  uint8_t out = c;
  if (c >= 'a' && c <= 'z') {
    out = static_cast<uint8_t>(c - 'a' + 'A');
  } else if (c >= 'A' && c <= 'Z') {
    out = static_cast<uint8_t>(c | MCDU_LARGE_FONT);
  } else if (c == '_') {
    out = *glyph ? static_cast<uint8_t>(*glyph++) : ' ';
  } else if (large) {
    out = static_cast<uint8_t>(c | MCDU_LARGE_FONT);
  }
  return PageCell{out, AttrColour(a)};
}

}  // namespace mcdu
