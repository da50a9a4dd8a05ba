// RTA (140) and SEC RTA (141): one builder over the plan shown, and the
// formatting of required times and errors.
#pragma once
#include <cstddef>
#include <cstdint>

namespace mcdu {

// A required time t (minutes of the day) as seven characters: the kind's
// prefix (" " at, "-" at or before, "+" at or after) and HHMMSS, the field's
// mask placing the colons. A second that rounds to 60 carries into the
// minute, and the minute into the hour.
void DispRtaTime(char* szOut, size_t n, double t, int32_t lKind);

// The RTA error text of d minutes (positive late), "" within 2 minutes or
// when the kind never shows that side.
void RtaErrorText(char* szOut, size_t n, double d, int32_t lKind);

// Builds the RTA page of plan lPlan (0 primary, 1 secondary); a as InitRta.
int32_t BuildRta(int32_t lPlan, int32_t a);

}  // namespace mcdu
