// The ND stand-in library: its record published at start, every service
// call logged on the debug output.
#include "standins/fill_modules.h"

PXKIT_EXPORT_MODULE(05, SNd, fmgs::kModNd, standins::FillNd)
