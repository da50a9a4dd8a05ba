// State of the 2D drawing package: one bound terminal at a time.
#pragma once
#include <cstdint>

#include "glyphterm/pkg2d.h"
#include "gt.h"

namespace gt {

inline constexpr int32_t kPkgStack = 32;
inline constexpr int32_t kPkgPoints = 2000;
inline constexpr float kEyeDistance = 870.0f;
inline constexpr float kDegToRad = 0.017453292f;
// Device maximum y of the base matrix while no terminal is bound.
inline constexpr float kUnboundMaxY = 499.0f;

struct Pkg2d {
  int32_t index = -1;  // bound entry of TovRun's table, -1 none
  Pkg2dTarget target{};
  float stack[kPkgStack][16] = {};
  int32_t top = 0;
  bool perspective = false;
  float eyeX = 0, eyeY = 0;
  int32_t points[kPkgPoints][2] = {};
  int32_t drawColour = 0, fillColour = 0;
  Rect aa;  // limits of the anti-aliased drawing

  // Drawing flags and the dash pattern with its running bit.
  bool antiAlias = false, overwrite = false, doubleWidth = false, dashes = false;
  uint32_t dashPattern = 0xFFFFFFFFu;
  int32_t dashBit = 0;

  // A sprite being drawn: it replaces the draw target; what it replaced.
  Pkg2dSprite* sprite = nullptr;
  Pkg2dTarget savedTarget{};
  Rect savedAa;
  int32_t savedMaxY = 0;
};

Pkg2d& Pkg();

// The bound terminal, its window and plane 1, subplane 1; all null unless
// the binding still leads to a window with that buffer.
struct PkgBinding {
  TerminalRecord* term = nullptr;
  BoardWindow* w = nullptr;
  Raster* target = nullptr;
};
PkgBinding PkgBound();

// Where the package's own writes go: the sprite being drawn, else plane 1.
Pkg2dTarget PkgTarget();

// Anti-aliased separate segments (pairs) or a polyline, into PkgTarget().
void PkgAaSegments(int32_t count, const float* xy, bool polyline);

// A point through the top matrix (and the perspective when asked).
void PkgTransform(float x, float y, bool perspective, float& X, float& Y);
// Rounds half away from zero into the int32 range (NaN as 0).
int32_t PkgRound(float v);

}  // namespace gt
