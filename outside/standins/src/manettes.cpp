// The MANETTES stand-in library: its record published at start, every service
// call logged on the debug output.
#include "standins/fill.h"

PXKIT_EXPORT_MODULE(03, SManettes, fmgs::kModManettes, standins::FillManettes)
