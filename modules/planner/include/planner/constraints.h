// The speed and altitude constraints of a leg (F-PLN SPD/ALT and VERT REV),
// the VERT REV speed limit, time constraint, QNH and constant-Mach fields,
// and the constraint service the pages call after an F-PLN SPD/ALT entry.
//
//   ParsedAlt a{};
//   char sz[] = "+FL250";
//   if (ParseAltCstr(sz, a)) ...;  // a.lAltFt 25000, a.lType kAltAtOrAbove
#pragma once
#include <cstdint>

#include "planner/fields.h"

namespace planner {

// Altitude-constraint types of an element (lTypeCAlt): the climb codes; a
// descent constraint adds kAltDescent.
enum AltCstrType : int32_t {
  kAltNone = 0,
  kAltAtOrAbove = 1,
  kAltAtOrBelow = 2,
  kAltAt = 3,
};
inline constexpr int32_t kAltDescent = 3;

// The kinds of InsCrtFPLN.
enum CstrKind : int32_t { kCstrSpd = 0, kCstrSpdAlt = 1, kCstrAlt = 2 };

struct ParsedAlt {
  int32_t lAltFt = 0;
  int32_t lType = kAltNone;
};

// Reads an altitude-constraint text: a '-' first or last means at or below,
// else a '+' there at or above, else at; a leading "FL", or fewer than four
// digits, gives hundreds of feet. The sign and "FL" are removed from the
// text in place. 1 with `out` set, or 0 (out unchanged) when what is left
// is not a number of digits.
int32_t ParseAltCstr(char* szText, ParsedAlt& out);

}  // namespace planner
