// The ND picture as drawing primitives, display-free: one list per frame in
// one display space (the record's relative coordinates: pixels, x right,
// y up, origin at the aircraft in ARC and 150 px below the map centre in
// the other kinds). Angles are degrees clockwise from the top of the display.
// Colours are the record's colour codes; the renderer's palette turns them
// into colours.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "records/nd_display.h"

namespace ndwin {

enum class PrimKind : int32_t { kLine, kSegment, kArc, kCircle, kText, kSymbol, kFill };

// Text anchors: where (x0, y0) sits on the text's middle line.
enum Anchor : int32_t { kAnchorLeft = 0, kAnchorCentre = 1, kAnchorRight = 2 };

// Colour codes of the driver's own marks (compass, scales) beside the record's.
inline constexpr int32_t kColourWhite = 217;
inline constexpr int32_t kColourAircraft = 220;

// Symbol codes of the driver's own marks, beside the record's item codes.
inline constexpr int32_t kSymAircraft = 900;
inline constexpr int32_t kSymHdgBug = 901;
inline constexpr int32_t kSymWind = 902;
inline constexpr int32_t kSymCrsPtr = 903;
inline constexpr int32_t kSymDevDot = 904;
inline constexpr int32_t kSymConstraint = 905;

struct Prim {
  PrimKind kind = PrimKind::kLine;
  float x0 = 0, y0 = 0;      // line start; arc or circle centre; text or symbol point
  float x1 = 0, y1 = 0;      // line end
  float radius = 0;          // arc, circle
  float from = 0, to = 0;    // arc angles
  int32_t right = 1;         // arc direction: 1 clockwise from `from` to `to`
  int32_t style = 0;         // route style of a segment
  int32_t colour = kColourWhite;
  int32_t code = 0;          // symbol code
  float angle = 0;           // symbol orientation
  int32_t anchor = kAnchorLeft;
  int32_t dashed = 0;        // lines, arcs, circles
  std::string text;          // Windows-1252 bytes
  std::vector<NdPoint> points;  // filled shape
};

struct Picture {
  std::vector<Prim> prims;
  // Where relative (0, 0) sits on the drawing square, from its top left
  // corner, y down.
  float originX = 340.0f, originY = 590.0f;
};

// Side extent of the drawing square the picture is laid out in: the compass
// (301 or 302 px) with room for its labels and the texts round it.
inline constexpr float kSquare = 680.0f;

// Route styles (lRouteStyle): colour and dash.
struct RouteStyle {
  int32_t colour;
  int32_t dashed;
};
const RouteStyle& StyleOf(int32_t style);

// The texts of the ND message codes 1..8 ("" for others).
const char* MessageText(int32_t code);

Picture Build(const SNdDisplay& d);

}  // namespace ndwin
