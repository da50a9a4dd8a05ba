// Stand-in for the geometry library TovGeom: projection of user points to
// device pixels of a terminal, and a settable box of points that cannot be
// projected.
#pragma once
#include <cstdint>

#include "tovrun/records.h"

#define TOVGEOM_API __attribute__((visibility("default")))

extern "C" {

TOVGEOM_API int32_t Ov09Init(int32_t a, int32_t b, RuntimeRecord* rt, TerminalRecord* term);

// Projects the point (x, y) of user space to a buffer pixel: the user
// limits map linearly onto the device limits, x from the device minimum, y
// from the bottom row up, both rounded to the nearest pixel. The point goes to the record's projection input, the pixel to its
// projection output, whose address is answered.
TOVGEOM_API const int32_t* Ov09Proj(const float* point, TerminalRecord* term);

// 1 when the point lies in the box set as not projectable.
TOVGEOM_API int32_t Ov09OutProj(const float* point, TerminalRecord* term);

// Enters the frame of a symbol character: until Ov09Laisse, Ov09Proj takes
// points of the symbol's frame, from `corner`, scaled by `scale` and turned
// to the unit vector, to the user point `origin`. Answers 1, or 0 when the
// origin cannot be projected (nothing is entered then).
TOVGEOM_API int32_t Ov09Sym(const float* origin, const float* corner, const float* unit, float scale,
                            TerminalRecord* term);
TOVGEOM_API int32_t Ov09Laisse(TerminalRecord* term);

TOVGEOM_API int32_t Ov09NulAnim(TerminalRecord* term, StateRecord* state);
TOVGEOM_API int32_t Ov09DebAnim(TerminalRecord* term, StateRecord* state);
TOVGEOM_API int32_t Ov09FinAnim(TerminalRecord* term, StateRecord* state);
}

namespace tovgeom {

// Points with x1 <= x <= x2 and y1 <= y <= y2 (user units) become not projectable.
TOVGEOM_API void SetOutBox(float x1, float y1, float x2, float y2);
TOVGEOM_API void ClearOutBox();

struct Counts {
  int32_t init, proj, nulAnim, debAnim, finAnim, sym, laisse;
};
TOVGEOM_API Counts GetCounts();
TOVGEOM_API void ResetCounts();

}  // namespace tovgeom
