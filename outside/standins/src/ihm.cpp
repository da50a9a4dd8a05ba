// The IHM stand-in library: its record published at start, every service
// call logged on the debug output.
#include "standins/fill.h"

PXKIT_EXPORT_MODULE(12, SIhm, fmgs::kModIhm, standins::FillIhm)
