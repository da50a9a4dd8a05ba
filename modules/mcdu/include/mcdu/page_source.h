// Page sources: the readable form of the MCDU's page files (data/mcdu/), and
// what the generator writes from them, the page list and one TEXT page file
// per page (the form LectPage reads and converts to .BIN).
//
// Grammar, one item a line (blank lines and lines starting with '#' skipped):
//   page N                      the page number, once, before any screen line
//   L "text" "attributes" ["glyphs"]
//     L: screen line 1..14, each at most once; text and attributes: 24
//     characters each, '·' (U+00B7 or the byte B7) an empty cell; glyphs: one
//     per '_' of the text, {hh} for a character code or a printable character.
// A cell converts as SetPageLine converts it (ConvertPageCell); an empty cell
// is character 0, colour 0.
//   # HISTORY WIND
//   page 2
//    1 "·····HISTORY·WIND·····__" "·····BBBBBBB·BBBB·····BB" "{92}{93}"
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "records/mcdu_driver.h"

namespace mcdu {

struct PageSource {
  int32_t lPage = -1;
  std::string name;  // the page file's name without extension
  uint8_t cText[MCDU_LINES][MCDU_COLUMNS] = {};
  uint8_t cColour[MCDU_LINES][MCDU_COLUMNS] = {};
};

// Reads one source. False, with "file:line: what" in err, at the first fault.
bool ReadPageSource(const std::string& text, const std::string& file, int32_t lPages,
                    PageSource& out, std::string& err);

// The TEXT page file of a page: keys 1T..14T and 1C..14C, 24 decimal tokens each.
std::string PageFileText(const PageSource& page);
// The page list: section LISTE, page number = NAME.INI, by page number.
std::string PageListText(const std::vector<PageSource>& pages);

}  // namespace mcdu
