// The ND picture as drawing primitives, display-free: one list per frame in
// one display space (the record's relative coordinates: pixels, x right,
// y up, origin at the aircraft in ARC and 150 px below the map centre in
// the other kinds). Angles are degrees clockwise from the top of the display.
// Colours are colour codes (the record's and the driver's own, below); the
// renderer paints each code in its colour of kPalette.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "records/nd_display.h"

namespace ndwin {

enum class PrimKind : int32_t { kLine, kSegment, kArc, kCircle, kText, kSymbol, kFill };

// Text anchors: where (x0, y0) sits on the text's middle line.
enum Anchor : int32_t { kAnchorLeft = 0, kAnchorCentre = 1, kAnchorRight = 2 };

// The colour codes. The record's codes mean what ND's builders give them
// for: 217 the idents of waypoints other than the TO waypoint, the ADF
// receiver, the FIX INFO and DIR TO radial items (green); 218 a constraint
// the aircraft will miss and the MAG reference mark (amber); 219 the ILS
// texts, a constraint that is met, the map items of the map option, DECEL
// and the marks of managed navigation (magenta); 220 the tuned navaids, the
// marks of selected navigation, the TRUE reference and the selected-FCU
// vertical markers (cyan); 222 the TO waypoint, airports, runways, the VOR
// receiver and a constraint not considered (white); 167 the DIR TO preview,
// drawn as the temporary plan is (yellow); 243 the TRUE highlight after
// take-off. Codes from 1000 on are the driver's own, for what the record
// gives as a route style (yellow temporary plan, blue alternate and missed
// approach), the aircraft symbol and heading index (yellow) and the map
// failure (red).
inline constexpr int32_t kDirTo = NDC_DIRTO, kGreen = NDC_217, kAmber = NDC_218,
                         kMagenta = NDC_219, kCyan = NDC_220, kWhite = NDC_222,
                         kTrueHighlight = NDC_TRUE_HIGHLIGHT, kIlsHighlight = 244,
                         kYellow = 1000, kBlue = 1001, kRed = 1002;
struct PaletteEntry {
  int32_t code;
  uint32_t argb;
};
inline constexpr PaletteEntry kPalette[] = {
    {kGreen, 0xFF20E020},   {kAmber, 0xFFFFA000},         {kMagenta, 0xFFFF40FF},
    {kCyan, 0xFF30D0FF},    {kWhite, 0xFFFFFFFF},         {kDirTo, 0xFFFFFF30},
    {kYellow, 0xFFFFFF30},  {kBlue, 0xFF4080FF},          {kRed, 0xFFFF3030},
    {kTrueHighlight, 0xFFFFFF30}, {kIlsHighlight, 0xFFFFFF30},
};
// The colour of a code (unknown codes are white).
uint32_t ArgbOf(int32_t code);

// Symbol codes of the driver's own marks, beside the record's item codes.
inline constexpr int32_t kSymAircraft = 900;
inline constexpr int32_t kSymHdgBug = 901;
inline constexpr int32_t kSymWind = 902;
inline constexpr int32_t kSymCrsPtr = 903;
inline constexpr int32_t kSymDevDot = 904;
inline constexpr int32_t kSymGsIndex = 905;
inline constexpr int32_t kSymTrack = 906;     // the track diamond on the compass
inline constexpr int32_t kSymRunway = 907;    // a runway with no marker of its own

struct Prim {
  PrimKind kind = PrimKind::kLine;
  float x0 = 0, y0 = 0;      // line start; arc or circle centre; text or symbol point
  float x1 = 0, y1 = 0;      // line end
  float radius = 0;          // arc, circle
  float from = 0, to = 0;    // arc angles
  int32_t right = 1;         // arc direction: 1 clockwise from `from` to `to`
  int32_t style = 0;         // route style of a segment
  int32_t colour = kWhite;
  int32_t code = 0;          // symbol code
  float angle = 0;           // symbol orientation
  int32_t anchor = kAnchorLeft;
  int32_t dashed = 0;        // lines, arcs, circles
  int32_t map = 0;           // 1: clipped to the map's range (arc or rose)
  float width = 0;           // line width in image pixels, 0 the default
  std::string text;          // Windows-1252 bytes
  std::vector<NdPoint> points;  // filled shape
};

struct Picture {
  std::vector<Prim> prims;
  // Where relative (0, 0) sits on the drawing square, from its top left
  // corner, y down, and the square's pixels per display pixel.
  float originX = 340.0f, originY = 590.0f, scale = 1.0f;
  // The map's range: what lies farther from this centre is not drawn.
  float clipX = 0, clipY = 0, clipR = 301.0f;
};

// Side extent of the drawing square the picture is laid out in.
inline constexpr float kSquare = 680.0f;
// Text metrics the layout assumes (the renderer's 16 px bold monospace).
inline constexpr float kCharPx = 10.0f, kLinePx = 16.0f;

// Route styles (lRouteStyle): colour and dash.
struct RouteStyle {
  int32_t colour;
  int32_t dashed;
};
const RouteStyle& StyleOf(int32_t style);

// The texts of the ND message codes 1..8 ("" for others) and their colours.
const char* MessageText(int32_t code);
int32_t MessageColour(int32_t code);

Picture Build(const SNdDisplay& d);

}  // namespace ndwin
