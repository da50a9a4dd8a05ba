// The PFD stand-in library: its record published at start, every service
// call logged on the debug output; its state file keeps its cycle count.
#include "standins/fill.h"
#include "standins/state.h"

PXKIT_EXPORT_MODULE_STATE(04, SPfd, fmgs::kModPfd, standins::FillPfd, standins::kPfdState)
