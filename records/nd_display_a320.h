// SNdDisplay, A320 layout: the record ND hands each side's frame to that
// side's display driver through. Against the A330/A340 record: no MORA,
// energy arc, FIX INFO, DIR TO overlays, ILS course sign or true-reference
// members; 200 route points and symbols with three annotation lines; four
// receiver texts per side; lScaleColour[2..3] are the ILS scale colours.
#pragma once
#include <cstddef>
#include <cstdint>

#include "records/nd_display_common.h"

struct SNdDisplay {
  ND_DISPLAY_HEAD
  float fHdgBug;
  ND_DISPLAY_ROUTE
  ND_DISPLAY_DEVTEXTS
  ND_DISPLAY_RADIO
  ND_DISPLAY_TAIL
};
