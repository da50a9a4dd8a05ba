// Stroke text of the 2D package: characters as polylines in a cell 60 units
// wide and 120 high (baseline at 0), drawn through the caller's transform.
#include <cstdint>
#include <cstring>
#include <vector>

#include "pkg2d.h"

namespace gt {

namespace {

// A glyph: points (x, y) in cell units; kEnd closes a polyline, kStop the glyph.
constexpr int16_t kEnd = -1000, kStop = -2000;

// The glyph table: kGlyph, code, 1 when only the anti-aliased text draws
// it, then its polylines.
constexpr int16_t kGlyph = -3000, kTableEnd = -4000;
// clang-format off
const int16_t kGlyphs[] = {
  kGlyph, '0', 0, 20,0, 40,0, 60,30, 60,90, 40,120, 20,120, 0,90, 0,30, 20,0, kEnd, 0,15, 60,105, kEnd,
  kGlyph, '1', 0, 15,105, 30,120, 30,0, kEnd, 15,0, 45,0, kEnd,
  kGlyph, '2', 0, 0,120, 60,120, 60,60, 0,60, 0,0, 60,0, kEnd,
  kGlyph, '3', 0, 0,120, 60,120, 60,0, 0,0, kEnd, 15,60, 60,60, kEnd,
  kGlyph, '4', 0, 0,120, 0,60, 60,60, kEnd, 45,120, 45,0, kEnd,
  kGlyph, '5', 0, 60,120, 0,120, 0,60, 60,60, 60,0, 0,0, kEnd,
  kGlyph, '6', 0, 60,120, 0,120, 0,0, 60,0, 60,60, 0,60, kEnd,
  kGlyph, '7', 0, 0,120, 60,120, 20,0, kEnd,
  kGlyph, '8', 0, 0,0, 60,0, 60,120, 0,120, 0,0, kEnd, 0,60, 60,60, kEnd,
  kGlyph, '9', 0, 0,0, 60,0, 60,120, 0,120, 0,60, 60,60, kEnd,
  kGlyph, 'A', 0, 0,0, 30,120, 60,0, kEnd, 15,60, 45,60, kEnd,
  kGlyph, 'B', 0, 0,0, 0,120, 45,120, 60,105, 60,75, 45,60, 0,60, kEnd, 45,60, 60,45, 60,15, 45,0, 0,0, kEnd,
  kGlyph, 'C', 0, 60,120, 0,120, 0,0, 60,0, kEnd,
  kGlyph, 'D', 0, 0,0, 0,120, 40,120, 60,90, 60,30, 40,0, 0,0, kEnd,
  kGlyph, 'E', 0, 60,120, 0,120, 0,0, 60,0, kEnd, 0,60, 40,60, kEnd,
  kGlyph, 'F', 0, 60,120, 0,120, 0,0, kEnd, 0,60, 40,60, kEnd,
  kGlyph, 'G', 0, 60,120, 0,120, 0,0, 60,0, 60,60, 30,60, kEnd,
  kGlyph, 'H', 0, 0,0, 0,120, kEnd, 60,0, 60,120, kEnd, 0,60, 60,60, kEnd,
  kGlyph, 'I', 0, 30,0, 30,120, kEnd, 15,0, 45,0, kEnd, 15,120, 45,120, kEnd,
  kGlyph, 'J', 0, 60,120, 60,0, 0,0, 0,30, kEnd,
  kGlyph, 'K', 0, 0,0, 0,120, kEnd, 60,120, 0,60, 60,0, kEnd,
  kGlyph, 'L', 0, 0,120, 0,0, 60,0, kEnd,
  kGlyph, 'M', 0, 0,0, 0,120, 30,60, 60,120, 60,0, kEnd,
  kGlyph, 'N', 0, 0,0, 0,120, 60,0, 60,120, kEnd,
  kGlyph, 'O', 0, 20,0, 40,0, 60,30, 60,90, 40,120, 20,120, 0,90, 0,30, 20,0, kEnd,
  kGlyph, 'P', 0, 0,0, 0,120, 60,120, 60,60, 0,60, kEnd,
  kGlyph, 'Q', 0, 20,0, 40,0, 60,30, 60,90, 40,120, 20,120, 0,90, 0,30, 20,0, kEnd, 40,30, 60,0, kEnd,
  kGlyph, 'R', 0, 0,0, 0,120, 60,120, 60,60, 0,60, 60,0, kEnd,
  kGlyph, 'S', 0, 60,105, 45,120, 15,120, 0,105, 0,75, 15,60, 45,60, 60,45, 60,15, 45,0, 15,0, 0,15, kEnd,
  kGlyph, 'T', 0, 0,120, 60,120, kEnd, 30,120, 30,0, kEnd,
  kGlyph, 'U', 0, 0,120, 0,0, 60,0, 60,120, kEnd,
  kGlyph, 'V', 0, 0,120, 30,0, 60,120, kEnd,
  kGlyph, 'W', 0, 0,120, 15,0, 30,60, 45,0, 60,120, kEnd,
  kGlyph, 'X', 0, 0,0, 60,120, kEnd, 0,120, 60,0, kEnd,
  kGlyph, 'Y', 0, 0,120, 30,60, 60,120, kEnd, 30,60, 30,0, kEnd,
  kGlyph, 'Z', 0, 0,120, 60,120, 0,0, 60,0, kEnd,
  kGlyph, '!', 0, 30,120, 30,30, kEnd, 30,10, 30,0, kEnd,
  kGlyph, '%', 0, 0,0, 60,120, kEnd, 0,120, 15,120, 15,105, 0,105, 0,120, kEnd, 45,15, 60,15, 60,0, 45,0, 45,15, kEnd,
  kGlyph, '&', 0, 60,0, 0,90, 15,120, 30,90, 0,30, 15,0, 40,0, 60,30, kEnd,
  kGlyph, '(', 0, 40,120, 20,90, 20,30, 40,0, kEnd,
  kGlyph, ')', 0, 20,120, 40,90, 40,30, 20,0, kEnd,
  kGlyph, '*', 0, 30,30, 30,90, kEnd, 0,60, 60,60, kEnd, 10,35, 50,85, kEnd, 10,85, 50,35, kEnd,
  kGlyph, '+', 0, 30,30, 30,90, kEnd, 0,60, 60,60, kEnd,
  kGlyph, ',', 0, 35,15, 35,0, 20,-15, kEnd,
  kGlyph, '-', 0, 0,60, 60,60, kEnd,
  kGlyph, '.', 0, 20,0, 20,15, 35,15, 35,0, 20,0, kEnd,
  kGlyph, '/', 0, 0,0, 60,120, kEnd,
  kGlyph, ':', 0, 25,30, 35,30, 35,40, 25,40, 25,30, kEnd, 25,80, 35,80, 35,90, 25,90, 25,80, kEnd,
  kGlyph, '<', 0, 60,120, 0,60, 60,0, kEnd,
  kGlyph, '>', 0, 0,120, 60,60, 0,0, kEnd,
  kGlyph, '?', 0, 0,105, 15,120, 45,120, 60,105, 60,75, 30,60, 30,30, kEnd, 30,10, 30,0, kEnd,
  kGlyph, '\\', 0, 0,120, 60,0, kEnd,
  kGlyph, '|', 0, 30,0, 30,120, kEnd,
  kGlyph, '"', 1, 20,120, 20,90, kEnd, 40,120, 40,90, kEnd,
  kGlyph, '#', 1, 20,0, 20,120, kEnd, 40,0, 40,120, kEnd, 0,40, 60,40, kEnd, 0,80, 60,80, kEnd,
  kGlyph, '=', 1, 0,45, 60,45, kEnd, 0,75, 60,75, kEnd,
  kGlyph, '[', 1, 40,120, 20,120, 20,0, 40,0, kEnd,
  kGlyph, ']', 1, 20,120, 40,120, 40,0, 20,0, kEnd,
  // Arrows and markers of the anti-aliased text.
  kGlyph, 16, 1, 30,120, 30,0, kEnd, 0,30, 30,0, 60,30, kEnd,
  kGlyph, 17, 1, 30,0, 30,120, kEnd, 0,90, 30,120, 60,90, kEnd,
  kGlyph, 18, 1, 60,60, 0,60, kEnd, 30,90, 0,60, 30,30, kEnd,
  kGlyph, 19, 1, 0,60, 60,60, kEnd, 30,90, 60,60, 30,30, kEnd,
  kGlyph, 24, 1, 10,30, 50,30, 50,90, 10,90, 10,30, kEnd,
  kGlyph, 25, 1, 30,20, 60,60, 30,100, 0,60, 30,20, kEnd,
  kTableEnd,
};
// clang-format on

const int16_t kDegree[] = {20, 120, 40, 120, 40, 100, 20, 100, 20, 120, kEnd, kStop};
// The closed outline of a full cell, drawn for a code that has no glyph in the current text kind.
// Like each list outside the table it needs its own kStop, because DrawStrokes ends only on a
// marker.
const int16_t kDefault[] = {0, 0, 60, 0, 60, 120, 0, 120, 0, 0, kEnd, kStop};
// Runs 10 units under the baseline from x 0 to 60, one cell wide, so a horizontal advance above 60
// leaves a gap between the underlines of two neighbours.
const int16_t kUnderline[] = {0, -10, 60, -10, kEnd, kStop};

// Control byte after code 1 in the anti-aliased text.
constexpr uint8_t kControl = 1, kCtlEndFrame = 2, kCtlNormal = 16, kCtlDouble = 17, kCtlUnderline = 18,
                  kCtlFrame = 19;

// Four codes share the degree sign. 39 is the ASCII apostrophe, so an apostrophe in a text is
// drawn as a degree sign too.
bool IsDegree(uint8_t c) { return c == 23 || c == 39 || c == 176 || c == 248; }

// The strokes of a character; null draws nothing (a space).
const int16_t* StrokesOf(uint8_t c, bool aa) {
  // Has to come before the search: a space has no table entry and would end as the kDefault box.
  if (c == ' ') return nullptr;
  if (IsDegree(c)) return kDegree;
  // The scan moves value by value, not glyph by glyph; this works because no coordinate or code
  // equals kGlyph. The returned pointer skips the three header values. A glyph flagged 1 is passed
  // over in the plain text, so '#' gives its strokes when aa is true and the kDefault box when it
  // is false. Lower-case letters have no entry and give the box in both.
  for (const int16_t* p = kGlyphs; *p != kTableEnd; ++p)
    if (p[0] == kGlyph && p[1] == c && (aa || p[2] == 0)) return p + 3;
  return kDefault;
}

// The polylines of a stroke list, moved by (dx, dy) cell units.
void DrawStrokes(const int16_t* pts, bool aa, float dx = 0, float dy = 0) {
  // Holds the current polyline as x, y pairs; its storage is reused for the next one.
  std::vector<float> line;
  // A list inside the table has no kStop: the strokes of '0' end at the kGlyph of '1', and those
  // of the last glyph at kTableEnd. That is why three markers end the loop.
  for (const int16_t* p = pts; *p != kStop && *p != kGlyph && *p != kTableEnd; ++p) {
    if (*p == kEnd) {
      // Counts points, not floats: the first polyline of '1' (15,105, 30,120, 30,0) stores six
      // floats and gives n = 3.
      int32_t n = static_cast<int32_t>(line.size() / 2);
      if (aa)
        PKG2D_draw_aapolyline(n, line.data());
      else
        PKG2D_draw_polyline(n, line.data());
      // Without this the next polyline would begin with the points of the last one and be joined
      // to it.
      line.clear();
      continue;
    }
    line.push_back(p[0] + dx);
    line.push_back(p[1] + dy);
    // Steps over y, and the loop's own increment then reaches the next x. Markers are therefore
    // looked for only where an x may stand.
    ++p;
  }
}

// Walks the text byte by byte with a pen (ox, oy) that starts at 0 and moves by the advance after
// each drawn byte, spaces included. Control pairs are obeyed only when aa is true and do not move
// the pen. A null advance or text draws nothing.
void Text(const float* advance, const char* text, bool aa) {
  if (!advance || !text) return;
  float ox = 0, oy = 0;
  bool underline = false, framing = false;
  float frameX = 0, frameY = 0;
  // Draws the frame from the pen position where it was opened to the present one, 20 units beyond
  // the cell below and above (-20 to 140). With an advance of (70, 0) and three characters after
  // the opening, it is 210 units wide. Each end uses its own y, so a sloping advance gives a
  // slanted frame.
  auto closeFrame = [&] {
    if (!framing) return;
    const float box[10] = {frameX, frameY - 20, ox, oy - 20, ox, oy + 140, frameX, frameY + 140, frameX, frameY - 20};
    PKG2D_draw_aapolyline(5, box);
    framing = false;
  };
  for (const auto* s = reinterpret_cast<const uint8_t*>(text); *s; ++s) {
    if (aa && *s == kControl) {
      // *s is not the terminator here, so s[1] can be read. A control code at the very end of the
      // text leaves the loop, and the frame is still closed below.
      uint8_t c = s[1];
      if (!c) break;
      ++s;
      switch (c) {
        case kCtlNormal: Pkg().doubleWidth = false; break;
        case kCtlDouble: Pkg().doubleWidth = true; break;
        case kCtlUnderline: underline = true; break;
        case kCtlFrame:
          // One frame is kept at a time: opening another before the end code only moves the
          // starting point.
          framing = true;
          frameX = ox;
          frameY = oy;
          break;
        // Ends the underline together with the frame; no other control byte switches the underline
        // off.
        case kCtlEndFrame:
          closeFrame();
          underline = false;
          break;
        // A byte with no meaning of its own is taken as a colour number, so the values of the five
        // named controls cannot be chosen as colours this way.
        default: PKG2D_set_draw_color(c); break;
      }
      continue;
    }
    // Each character under a translation by its offset. On a full stack
    // the push would be refused and the pop would take the caller's own
    // matrix: the offset then moves the strokes themselves.
    const float at[2] = {ox, oy};
    const bool room = Pkg().top < kPkgStack - 1;
    const float dx = room ? 0 : ox, dy = room ? 0 : oy;
    if (room) PKG2D_translate(at);
    if (const int16_t* pts = StrokesOf(*s, aa)) DrawStrokes(pts, aa, dx, dy);
    // Stands outside the test for strokes, so that a space is underlined as well and the line runs
    // on between words.
    if (underline) DrawStrokes(kUnderline, aa, dx, dy);
    if (room) PKG2D_pop_transform();
    ox += advance[0];
    oy += advance[1];
  }
  // A text that ends without the end code still gets its frame, closed at the final pen position.
  closeFrame();
  // The double width lives in the shared Pkg() state, unlike the underline and frame, which are
  // locals. Left set, it would carry over into later drawing.
  if (aa) Pkg().doubleWidth = false;
}

}  // namespace

}  // namespace gt

extern "C" {

// Takes no control pairs: code 1 has no glyph and is drawn as the default box like other unknown
// codes.
void PKG2D_text(const float* advance, const char* text) { gt::Text(advance, text, false); }

void PKG2D_aatext(const float* advance, const char* text) {
  if (!gt::Pkg().antiAlias) return PKG2D_text(advance, text);
  gt::Text(advance, text, true);
}

}  // extern "C"
