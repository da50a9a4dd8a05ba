// Stand-in geometry library: a linear map from user space to device pixels.
#include "tovgeom/tovgeom.h"

#include <cmath>

namespace {

bool g_boxOn = false;
// Held as x1, y1, x2, y2, and read only while g_boxOn is set.
float g_box[4];
tovgeom::Counts g_counts{};

// The symbol frame entered by Ov09Sym.
struct SymFrame {
  bool on = false;
  float origin[2], corner[2], unit[2], scale;
};
SymFrame g_sym;

// Gives an offset from the device minimum, not an absolute pixel: v = 50 with user range 0 to 100
// and device range 0 to 639 gives 319.5, rounded to 320.
int32_t Scale(float v, int32_t userMin, int32_t userMax, int32_t devMin, int32_t devMax) {
  // The user range's ends map onto the device range's ends.
  double userSpan = static_cast<double>(userMax) - userMin;
  double devSpan = static_cast<double>(devMax) - devMin;
  // An empty or inverted range gives offset 0, which Ov09Proj turns into the left column or the
  // bottom row.
  if (userSpan <= 0 || devSpan < 0) return 0;
  double d = (static_cast<double>(v) - userMin) * devSpan / userSpan;
  d = std::round(d);
  // Clamped before the cast, since converting a double beyond the int32_t range is undefined.
  if (d > 1e9) d = 1e9;
  if (d < -1e9) d = -1e9;
  return static_cast<int32_t>(d);
}

}  // namespace

extern "C" {

int32_t Ov09Init(int32_t, int32_t, RuntimeRecord*, TerminalRecord*) {
  ++g_counts.init;
  return 0;
}

const int32_t* Ov09Proj(const float* point, TerminalRecord* t) {
  ++g_counts.proj;
  if (!t) return nullptr;
  // With a null point, the point already in afProjIn is projected again.
  if (point) {
    t->afProjIn[0] = point[0];
    t->afProjIn[1] = point[1];
  }
  float x = t->afProjIn[0], y = t->afProjIn[1];
  // Shift, scale, then rotate: corner (0, 0), scale 2, unit (0, 1) and origin (10, 10) take (3, 0)
  // to (10, 16). afProjIn keeps the untransformed point.
  if (g_sym.on) {
    float fx = (x - g_sym.corner[0]) * g_sym.scale, fy = (y - g_sym.corner[1]) * g_sym.scale;
    x = g_sym.origin[0] + fx * g_sym.unit[0] - fy * g_sym.unit[1];
    y = g_sym.origin[1] + fx * g_sym.unit[1] + fy * g_sym.unit[0];
  }
  t->alProjOut[0] = t->lDevMinX + Scale(x, t->lUserMin, t->lUserMaxX, t->lDevMinX, t->lDevMaxX);
  t->alProjOut[1] = t->lDevMaxY - Scale(y, t->lUserMin, t->lUserMaxY, t->lDevMinY, t->lDevMaxY);
  return t->alProjOut;
}

// Tests the point as given, without applying the symbol frame; Ov09Proj itself never consults the
// box.
int32_t Ov09OutProj(const float* point, TerminalRecord*) {
  if (!g_boxOn || !point) return 0;
  return point[0] >= g_box[0] && point[0] <= g_box[2] && point[1] >= g_box[1] &&
                 point[1] <= g_box[3]
             ? 1
             : 0;
}

int32_t Ov09Sym(const float* origin, const float* corner, const float* unit, float scale, TerminalRecord* t) {
  ++g_counts.sym;
  if (!origin || !corner || !unit || Ov09OutProj(origin, t)) return 0;
  // Frames do not nest: this replaces any earlier one, whereas a refused call leaves it in force.
  g_sym = {true, {origin[0], origin[1]}, {corner[0], corner[1]}, {unit[0], unit[1]}, scale};
  return 1;
}

int32_t Ov09Laisse(TerminalRecord*) {
  ++g_counts.laisse;
  g_sym.on = false;
  return 0;
}

int32_t Ov09NulAnim(TerminalRecord*, StateRecord*) { return ++g_counts.nulAnim, 0; }
int32_t Ov09DebAnim(TerminalRecord*, StateRecord*) { return ++g_counts.debAnim, 0; }
int32_t Ov09FinAnim(TerminalRecord*, StateRecord*) { return ++g_counts.finAnim, 0; }

}  // extern "C"

namespace tovgeom {

void SetOutBox(float x1, float y1, float x2, float y2) {
  g_boxOn = true;
  g_box[0] = x1;
  g_box[1] = y1;
  g_box[2] = x2;
  g_box[3] = y2;
}
// Also leaves any symbol frame still entered.
void ClearOutBox() {
  g_boxOn = false;
  g_sym.on = false;
}
Counts GetCounts() { return g_counts; }
void ResetCounts() { g_counts = {}; }

}  // namespace tovgeom
