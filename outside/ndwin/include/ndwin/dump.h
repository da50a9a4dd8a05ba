// The text dump of a display record: every member by name, one per line,
// item lists up to their counts or their non-zero codes, between a first
// line "NDDUMP 1" ("NDDUMP 1 A320" for the A320 record, whose members and
// counts differ: each edition's reader refuses the other's dump by that
// line) and a last line "END". Numbers are written in the C form
// whatever the locale; texts as a byte and a quoted text whose bytes
// outside printable ASCII (and '"', '\') are written \xHH.
//   NDDUMP 1
//   fWinX -580
//   RoutePt[0].x 218.5
//   NdSymbols[7].Text[0] 222 "ABCDE"
//   END
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "records/nd_display.h"

namespace ndwin {

std::string WriteDump(const SNdDisplay& d);

// Reads a dump into `out` (zeroed first, then the members the dump names);
// on a fault answers false with a message naming the line ("line 12: ...")
// and leaves `out` as it was.
bool ReadDump(std::string_view text, SNdDisplay* out, std::string* error);

}  // namespace ndwin
