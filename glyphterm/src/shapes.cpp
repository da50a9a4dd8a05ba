// Entry points of the shape drawing. The vector shapes (polygons, rounded
// outlines, circles, arcs, symbols) are drawn by the shape package; until it
// is present these entry points draw nothing, and boxes are plain fills.
#include "gt.h"

namespace gt {

int32_t DrawShapeRecord(TerminalRecord*, void*) { return 0; }
void DrawPolyShape(const PrimitiveRecord*, TerminalRecord*, StateRecord*) {}
void DrawArcShape(const PrimitiveRecord*, TerminalRecord*, StateRecord*) {}
void DrawRectShape(const PrimitiveRecord*, TerminalRecord*, StateRecord*) {}
void DrawSymbols(const PrimitiveRecord*, TerminalRecord*, StateRecord*) {}

void FillBox(TerminalRecord* term, const Rect& r, int32_t colour) {
  BoardWindow* w = WindowOf(term);
  if (!w || !ValidColour(colour)) return;
  Raster* buf = w->DrawBuffer();
  if (!buf) return;
  Rect n{std::min(r.l, r.r), std::min(r.t, r.b), std::max(r.l, r.r), std::max(r.t, r.b)};
  FillRect(*buf, n, w->Index(colour), true);
  MarkDirty(n, buf, w);
}

}  // namespace gt
