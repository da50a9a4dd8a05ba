// SNdDisplay, the frame ND hands to the ND display driver, of the edition
// being built. The driver compiles this header too.
#pragma once
#ifdef FMGS_EDITION_A320
#include "records/nd_display_a320.h"
#else
#include "records/nd_display_a330.h"
#endif
