// Cuts fixed-column fields out of listing lines and converts them into the
// work values of the templates.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "navconv/schema.h"

namespace navconv {

// Conversion kinds of CutField.
enum CutKind : int {
  kCutMagVar = 0,
  kCutNavaidClass = 1,
  kCutWaypointType = 2,
  kCutLatitude = 4,
  kCutLongitude = 5,
  kCutProcType = 6,
  kCutAltDesc = 7,
  kCutAltitude = 8,
  kCutDecimal = 9,
  kCutTenths = 10,
  kCutInteger = 11,
  kCutText = 12,
  kCutCompare = 13,
  kCutDistTime = 14,
  kCutBearing = 15,
};

// `width` characters from the 1-based `column` of `line` (whose newline
// counts as a character) without trailing blanks or the newline; empty when
// the field ends past the line.
std::string Cut(std::string_view line, int column, int width);

// Cut with the attribute's first (layout 0) or second (layout 1) column set.
std::string TemplateCut(const Templates& t, int tpl, int attr, std::string_view line, int layout);

// Fills the work value of attribute `attr` of template `tpl` from `line`.
// Kind 13 compares with `compare`: mode 0 stores 1 when equal, else 0; mode 1
// stores 0 when equal and non-zero otherwise.
void CutField(Templates& t, int kind, int tpl, int attr, std::string_view line, int layout,
              std::string_view compare = {}, int mode = 0);

// Number readers: leading blanks skipped, then the longest prefix of a sign
// and digits (decimals: also a point, digits and an exponent), base 10 in any
// locale; no such prefix gives 0. Integers saturate to the int32 range.
int32_t ReadInteger(std::string_view text);
double ReadDecimal(std::string_view text);
// The decimal number times 10, truncated towards zero, computed on the digits
// as written (so "2.3" gives 23), saturated to the int32 range.
int32_t ReadTenths(std::string_view text);

// Latitude "H dd mm ss.ss" and longitude "H ddd mm ss.ss" in minutes of arc,
// north and east positive; pieces missing from a short text count as 0.
double ParseLatitude(std::string_view text);
double ParseLongitude(std::string_view text);
// Whether a latitude (kCutLatitude: N/S, degrees, minutes, seconds) or a
// longitude (kCutLongitude: E/W and three degree digits) text names a point
// of the globe: minutes and seconds below 60, at most 90 (180) degrees in
// all. An empty text names none and passes.
bool PositionTextOnGlobe(int kind, std::string_view text);
// Whether the places of a position text that hold its numbers (degrees,
// minutes, seconds) hold only digits, blanks and, in the seconds, one point:
// a letter typed for a digit would read as another point of the globe.
bool PositionTextReadable(int kind, std::string_view text);

int16_t SaturateShort(int64_t v);

}  // namespace navconv
