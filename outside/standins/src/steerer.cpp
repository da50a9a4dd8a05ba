// The STEERER stand-in library: its record published at start, every service
// call logged on the debug output.
#include "standins/fill_modules.h"

PXKIT_EXPORT_MODULE(08, SSteerer, fmgs::kModSteerer, standins::FillSteerer)
