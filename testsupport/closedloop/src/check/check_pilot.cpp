// The check pilot's files by concern, compiled as one translation unit:
// each alone would read the records' and the standard headers and start
// the sanitizer's instrumentation again, for a few hundred lines each.
#include "envelope.cpp"
#include "holds.cpp"
#include "lateral_nav.cpp"
#include "localizer_glide_slope.cpp"
#include "speed_thrust.cpp"
#include "vertical.cpp"
