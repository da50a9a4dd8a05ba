// The IHM stand-in library: its record published at start, every service
// call logged on the debug output; its state file keeps the record's words
// and its cycle count.
#include "standins/fill.h"
#include "standins/state.h"

PXKIT_EXPORT_MODULE_STATE(12, SIhm, fmgs::kModIhm, standins::FillIhm, standins::kIhmState)
