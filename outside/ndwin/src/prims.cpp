// Record -> primitives. Every count and index read from the record is
// clamped to its array; texts are taken up to their zero byte or their field.
//
// Layout on the 680 px drawing square: in ARC the aircraft sits near the
// bottom and the range arc (301 display px) reaches near the top, so the
// display space is drawn 1.74 times larger; ROSE and PLAN draw the rose
// (302 px) round the square's middle at 0.9. The texts of the corners keep
// their places; everything of the map is clipped at the range arc or rose.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "ndwin/prims.h"

namespace ndwin {
namespace {

// Absolute coordinates are relative ones plus the window position and this.
constexpr float kAbsX = 798.0f, kAbsY = 391.0f;
// Ring geometry: ARC rounds the origin at 301 px per range, the other kinds
// round the map centre at 302 px, 150 px above the origin.
constexpr float kArcPx = 301.0f, kRosePx = 302.0f, kCentreY = 150.0f;
constexpr float kNoRwy = -1000.0f, kNoLatDev = -1000.0f, kNoGsDev = -120.0f;
// Where the square puts the display space.
constexpr float kArcScale = 1.74f, kArcOriginY = 618.0f;
constexpr float kRoseScale = 0.9f, kRoseCentreY = 352.0f;
// Texts start this far from the square's sides.
constexpr float kMargin = 14.0f;
// Compass: numbers this far inside the ring, ticks of 10 and 5 px inward.
constexpr float kNumberIn = 26.0f;
// The symbols' extent for the label placement, square pixels.
constexpr float kSymbolHalf = 9.0f;

// Route styles: the active route solid green; a route not engaged (managed
// navigation off, an offset, the back-up plan) dashed green; the temporary
// plan dashed yellow and the engine-out SID solid yellow; the secondary plan
// white; the alternate route and the missed approach dashed blue.
constexpr RouteStyle kStyles[] = {
    {kGreen, 0},   // 0 primary plan, managed navigation engaged
    {kWhite, 0},   // 1 secondary plan
    {kBlue, 1},    // 2 missed approach
    {kYellow, 0},  // 3 engine-out SID
    {kYellow, 1},  // 4 temporary plan
    {kGreen, 1},   // 5 not engaged, offset, back-up plan
    {kBlue, 1},    // 6 alternate route
};
constexpr RouteStyle kUnknownStyle = {kWhite, 1};

struct Message {
  const char* text;
  int32_t colour;
};
#ifdef FMGS_EDITION_A320
constexpr Message kMessages[] = {
    {"", kWhite},                      // 0
    {"GPS PRIMARY LOST", kAmber},      // 1
    {"NAV ACCUR DOWNGRAD", kAmber},    // 2
    {"NAV ACCUR UPGRAD", kWhite},      // 3
    {"SPECIF VOR-D UNAVAIL", kAmber},  // 4
    {"GPS PRIMARY", kWhite},           // 5
};
#else
constexpr Message kMessages[] = {
    {"", kWhite},                      // 0
    {"BACK UP PLAN", kWhite},          // 1: the project's text
    {"CHECK NORTH REF", kAmber},       // 2
    {"GPS PRIMARY LOST", kAmber},      // 3
    {"NAV ACCUR DOWNGRAD", kAmber},    // 4
    {"NAV ACCUR UPGRAD", kWhite},      // 5
    {"SELECT TRUE", kAmber},           // 6
    {"SPECIF VOR-D UNAVAIL", kAmber},  // 7
    {"GPS PRIMARY", kWhite},           // 8
};
#endif
static_assert(std::size(kMessages) == nd_traits::kMsgCodeLast + 1);

std::string Txt(const NdText& t) {
  const void* z = std::memchr(t.szText, 0, sizeof t.szText);
  const size_t n = z ? static_cast<size_t>(static_cast<const char*>(z) - t.szText) : sizeof t.szText;
  return std::string(t.szText, n);
}

std::string Trim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  return s.substr(i);
}

// The A320 course and bearing texts end in an apostrophe, the mark that
// stands for the degree sign: drawn as the degree sign.
std::string DegreeSign(std::string s) {
  for (char& c : s)
    if (c == '\'') c = '\xB0';
  return s;
}

bool Known(int32_t code) {
  for (const PaletteEntry& e : kPalette)
    if (e.code == code) return true;
  return false;
}

bool Fin(float v) { return std::isfinite(v) && std::fabs(v) < 1e6f; }

// A box on the square, y down.
struct Box {
  float x0, y0, x1, y1;
  bool Hits(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

class Builder {
 public:
  explicit Builder(const SNdDisplay& d) : d_(d) {}

  Picture Run() {
    arc_ = d_.lMapKind == NDK_ARC;
    plan_ = d_.lMapKind == NDK_PLAN;
    pic_.originX = kSquare / 2;
    pic_.scale = arc_ ? kArcScale : kRoseScale;
    pic_.originY = arc_ ? kArcOriginY : kRoseCentreY + kCentreY * kRoseScale;
    pic_.clipX = 0;
    pic_.clipY = cy_ = arc_ ? 0.0f : kCentreY;
    pic_.clipR = ring_ = arc_ ? kArcPx : kRosePx;
    CornerBoxes();
    Compass();
    Rings();
    const bool mapShown = MapShown();
    const bool roseDev = d_.lMapKind == NDK_ROSE &&
                         (d_.lSubKind == NDR_ILS || d_.lSubKind == NDR_VOR);
    if (mapShown && !roseDev) {
      TrackLine();
      Route();
      Leg(d_.CurLeg);
      Leg(d_.NextLeg);
      Holds();
      Runways();
      Symbols();
      NavItems();
#ifndef FMGS_EDITION_A320
      FixInfo();
      DirTo();
      Energy();
#endif
      PlaceLabels();
    }
    Aircraft();
    Header();
    Deviations();
    Radio();
    States();
    return std::move(pic_);
  }

 private:
  // The map is drawn in the normal state (and the A330/A340's NAV back-up).
  bool MapShown() const {
#ifdef FMGS_EDITION_A320
    return d_.lDispState == NDD_NORMAL;
#else
    return d_.lDispState == NDD_NORMAL || d_.lDispState == NDD_BACKUP_PLAN;
#endif
  }
  float Ax(float x) const { return x - (d_.fWinX + kAbsX); }
  float Ay(float y) const { return y - (d_.fWinY + kAbsY); }
  // Square pixels as display pixels, and square points as display points.
  float Px(float sq) const { return sq / pic_.scale; }
  NdPoint At(float sx, float sy) const {
    return {(sx - pic_.originX) / pic_.scale, (pic_.originY - sy) / pic_.scale};
  }
  float SqX(float x) const { return pic_.originX + x * pic_.scale; }
  float SqY(float y) const { return pic_.originY - y * pic_.scale; }

  Prim& Add(PrimKind k, int32_t colour, int32_t map = 0) {
    pic_.prims.emplace_back();
    Prim& p = pic_.prims.back();
    p.kind = k;
    p.colour = colour;
    p.map = map;
    return p;
  }
  void Line(float x0, float y0, float x1, float y1, int32_t colour, int32_t dashed = 0,
            int32_t map = 0) {
    Prim& p = Add(PrimKind::kLine, colour, map);
    p.x0 = x0, p.y0 = y0, p.x1 = x1, p.y1 = y1, p.dashed = dashed;
  }
  Prim& Arc(float cx, float cy, float r, float from, float to, int32_t right, int32_t colour,
            int32_t dashed = 0, int32_t map = 0) {
    Prim& p = Add(PrimKind::kArc, colour, map);
    p.x0 = cx, p.y0 = cy, p.radius = r, p.from = from, p.to = to, p.right = right ? 1 : 0;
    p.dashed = dashed;
    return p;
  }
  void Circle(float cx, float cy, float r, int32_t colour, int32_t dashed = 0, int32_t map = 0) {
    Prim& p = Add(PrimKind::kCircle, colour, map);
    p.x0 = cx, p.y0 = cy, p.radius = r, p.dashed = dashed;
  }
  void Text(float x, float y, const std::string& s, int32_t colour, int32_t anchor,
            int32_t map = 0) {
    if (s.empty()) return;
    Prim& p = Add(PrimKind::kText, colour, map);
    p.x0 = x, p.y0 = y, p.text = s, p.anchor = anchor;
  }
  // A text at a point of the square (a corner or a fixed place).
  void SqText(float sx, float sy, const std::string& s, int32_t colour, int32_t anchor) {
    const NdPoint p = At(sx, sy);
    Text(p.x, p.y, s, colour, anchor);
  }
  void Symbol(float x, float y, int32_t code, float angle, int32_t colour, int32_t map = 0) {
    Prim& p = Add(PrimKind::kSymbol, colour, map);
    p.x0 = x, p.y0 = y, p.code = code, p.angle = angle;
  }
  // A point at `angle` degrees clockwise from the top, `r` from (cx, cy).
  static NdPoint Polar(float cx, float cy, float r, float angle) {
    const double a = angle * M_PI / 180.0;
    return {static_cast<float>(cx + r * std::sin(a)), static_cast<float>(cy + r * std::cos(a))};
  }

  // Boxes the labels keep off: what a text occupies on the square.
  Box TextBox(float x, float y, size_t chars, int32_t anchor) const {
    const float w = static_cast<float>(chars) * kCharPx, sx = SqX(x), sy = SqY(y);
    const float left = anchor == kAnchorCentre ? sx - w / 2 : anchor == kAnchorRight ? sx - w : sx;
    return {left, sy - kLinePx / 2, left + w, sy + kLinePx / 2};
  }
  void Take(const Box& b) { taken_.push_back(b); }
  bool Free(const Box& b) const {
    for (const Box& t : taken_)
      if (t.Hits(b)) return false;
    return true;
  }
  // The corners' text blocks and the heading index.
  void CornerBoxes() {
    Take({0, 0, 220, 112});                                // speeds, wind, GRID
    Take({kSquare - 200, 0, kSquare, 160});                // TO waypoint, deviation texts
    Take({0, kSquare - 110, 200, kSquare});                // left receiver, MORA
    Take({kSquare - 200, kSquare - 80, kSquare, kSquare});  // right receiver
    Take({kSquare / 2 - 80, 0, kSquare / 2 + 80, 48});     // approach, TRUE
  }

  // The compass: ARC and ROSE turn with the heading under a fixed index;
  // PLAN is north up.
  void Compass() {
    const float r = ring_, cy = cy_;
    if (plan_) {
      Circle(0, cy, r, kWhite);
      const char* marks[] = {"N", "E", "S", "W"};
      for (int i = 0; i < 4; ++i) {
        const NdPoint p = Polar(0, cy, r - Px(kNumberIn), 90.0f * i);
        Text(p.x, p.y, marks[i], kWhite, kAnchorCentre);
        Take(TextBox(p.x, p.y, 1, kAnchorCentre));
      }
      return;
    }
    const float half = arc_ ? 60.0f : 180.0f;
    if (arc_)
      Arc(0, 0, r, -half, half, 1, kWhite);
    else
      Circle(0, cy, r, kWhite);
    // Labels every 30 degrees of heading from the phase, ticks every 5.
    const float hdg = Fin(d_.fCompassHdg) ? d_.fCompassHdg : 0.0f;
    const float phase = Fin(d_.fCompassPhase) ? std::fmod(d_.fCompassPhase, 30.0f) : 0.0f;
    for (int k = -12; k <= 12; ++k) {
      const float a = -phase + 30.0f * static_cast<float>(k);
      if (a < -180.0f || a >= 180.0f || std::fabs(a) > half) continue;
      long h = std::lround(hdg - phase + 30.0f * static_cast<float>(k));
      h = ((h % 360) + 360) % 360;
      const NdPoint p = Polar(0, cy, r - Px(kNumberIn), a);
      const std::string s = std::to_string(h / 10);
      Text(p.x, p.y, s, kWhite, kAnchorCentre);
      Take(TextBox(p.x, p.y, s.size(), kAnchorCentre));
    }
    const float step = std::fmod(hdg, 5.0f);
    for (int k = -72; k <= 72; ++k) {
      const float a = -step + 5.0f * static_cast<float>(k);
      if (a < -180.0f || a >= 180.0f || std::fabs(a) > half) continue;
      const float len = (std::lround(hdg - step) + 5 * k) % 10 == 0 ? 10.0f : 5.0f;
      const NdPoint o = Polar(0, cy, r, a), i = Polar(0, cy, r - Px(len), a);
      Line(o.x, o.y, i.x, i.y, kWhite);
    }
    // The heading index: a fixed yellow line across the ring at the top.
    Prim& lubber = Add(PrimKind::kLine, kYellow);
    lubber.x0 = lubber.x1 = 0;
    lubber.y0 = cy + r - Px(16.0f);
    lubber.y1 = cy + r + Px(6.0f);
    lubber.width = 3.0f;
  }

  void Rings() {
    const float r = ring_, cy = cy_;
    const float outer = arc_ ? 0.75f : 0.5f, inner = arc_ ? 0.5f : 0.25f;
    if (arc_) {
      for (float f : {0.25f, inner, outer}) Arc(0, 0, r * f, -60.0f, 60.0f, 1, kWhite, 1);
    } else {
      Circle(0, cy, r * outer, kWhite, 1);
      Circle(0, cy, r * inner, kWhite, 1);
    }
    const float at = arc_ ? -35.0f : -45.0f;
    const NdPoint po = Polar(0, cy, r * outer, at), pi = Polar(0, cy, r * inner, at);
    for (auto [p, t] : {std::pair{po, Txt(d_.txtRangeOuter)}, std::pair{pi, Txt(d_.txtRangeInner)}}) {
      const std::string s = Trim(t);
      const float x = p.x - Px(6.0f);
      Text(x, p.y, s, kCyan, kAnchorRight);
      Take(TextBox(x, p.y, s.size(), kAnchorRight));
    }
  }

  // The aircraft: at the ARC origin or the rose's centre; in PLAN where the
  // record puts it, turned by its heading. The target bug outside the ring.
  NdPoint AircraftPoint(float* angle) const {
    if (plan_) {
      *angle = Fin(d_.fHdgBug) ? d_.fHdgBug : 0.0f;
      return {d_.fAcX, kCentreY + d_.fAcY};
    }
    *angle = 0;
    return {0.0f, cy_};
  }

  void Aircraft() {
    float a = 0;
    const NdPoint ac = AircraftPoint(&a);
    if (!MapShown() && plan_) return;
    if (Fin(ac.x) && Fin(ac.y) && std::fabs(ac.x) < 2000 && std::fabs(ac.y) < 2000)
      Symbol(ac.x, ac.y, kSymAircraft, a, kYellow, plan_ ? 1 : 0);
    if (plan_) return;
    // The heading or track target: magenta while managed, cyan selected.
    const float off = d_.fSelHdgOffset / 4.0f;
    const int32_t nav = d_.lNavColour[0] == kMagenta ? kMagenta : kCyan;
    if (Fin(off) && (!arc_ || std::fabs(off) <= 45.0f)) {
      const NdPoint p = Polar(0, cy_, ring_ + Px(8.0f), off);
      Symbol(p.x, p.y, kSymHdgBug, off, nav);
    }
    // Its value above the ring, where neither the bug nor the index reach.
    SqText(kSquare / 2, SqY(cy_ + ring_) - 26.0f, Trim(Txt(d_.txtSelHdg)), kCyan, kAnchorCentre);
  }

  void TrackLine() {
    const float* t = d_.fTrkLine;
    if (t[0] == 0 && t[1] == 0 && t[2] == 0 && t[3] == 0) return;
    Line(Ax(t[0]), Ay(t[1]), Ax(t[2]), Ay(t[3]), kGreen, 0, 1);
  }

  void Route() {
    // Segment i leaves point i for point i + 1, for every i below the count.
    const int32_t n = std::clamp<int32_t>(d_.nRoutePt, 0, nd_traits::kRoutePts - 1);
    for (int32_t i = 0; i < n; ++i) {
      const int32_t st = d_.lRouteStyle[i];
      if (st == -1) continue;
      const RouteStyle& s = StyleOf(st);
      Prim& p = Add(PrimKind::kSegment, s.colour, 1);
      p.x0 = Ax(d_.RoutePt[i].x), p.y0 = Ay(d_.RoutePt[i].y);
      p.x1 = Ax(d_.RoutePt[i + 1].x), p.y1 = Ay(d_.RoutePt[i + 1].y);
      p.style = st, p.dashed = s.dashed;
    }
  }

  // Line in start -> arc start, the arc, arc end -> line out end: the legs
  // of the primary plan the polyline leaves out, as its segments would be.
  void Leg(const NdActiveLeg& l) {
    if (l.lKind == 0) return;
    const RouteStyle& s = StyleOf(d_.lNavColour[0] == kMagenta ? 0 : 5);
    auto seg = [&](NdPoint a, NdPoint b) {
      Prim& p = Add(PrimKind::kLine, s.colour, 1);
      p.x0 = Ax(a.x), p.y0 = Ay(a.y), p.x1 = Ax(b.x), p.y1 = Ay(b.y);
      p.dashed = s.dashed;
      p.width = 3.0f;
    };
#ifdef FMGS_EDITION_A320
    // The offset leg: one line from the block's centre to its arc end; its
    // other points hold an earlier kind's values and are not drawn.
    if (l.lKind == 8) {
      seg(NdPoint{l.fCx, l.fCy}, l.ArcEnd);
      return;
    }
#endif
    seg(l.StraightIn, l.ArcStart);
    if (l.dRadiusPx > 0 && std::isfinite(l.dRadiusPx))
      Arc(Ax(l.fCx), Ay(l.fCy), static_cast<float>(l.dRadiusPx), static_cast<float>(l.dArcFrom),
          static_cast<float>(l.dArcTo), l.lRightTurn, s.colour, s.dashed, 1)
          .width = 3.0f;
    seg(l.ArcEnd, l.StraightOut);
  }

  // A racetrack: inbound leg ending at the fix, the turn at the fix to the
  // side of the turns, the outbound leg, the turn back. The hold flown is
  // green (dashed while not engaged), the temporary plan's yellow dashed.
  void Holds() {
    for (int k = 0; k < 2; ++k) {
      const NdHold& h = d_.Hold[k];
      if (h.lKind == 0) continue;
      const int32_t colour = k == 0 ? kGreen : kYellow;
      const int32_t dashed = k == 1 || h.lKind != 1;
      const float x = Ax(h.x), y = Ay(h.y);
      const float r = std::clamp(Fin(h.fRadiusPx) ? h.fRadiusPx : 0.0f, 0.0f, 2000.0f);
      const float len = std::clamp(Fin(h.fLegPx) ? h.fLegPx : 0.0f, 0.0f, 4000.0f);
      const float a = Fin(h.fInboundAngle) ? h.fInboundAngle : 0.0f;
      const float side = h.lRightTurn ? 90.0f : -90.0f;
      const NdPoint start = Polar(x, y, len, a + 180.0f);  // inbound leg start
      const NdPoint c1 = Polar(x, y, r, a + side);
      const NdPoint o1 = Polar(x, y, 2 * r, a + side);
      const NdPoint o2 = Polar(start.x, start.y, 2 * r, a + side);
      const NdPoint c2 = Polar(start.x, start.y, r, a + side);
      Line(start.x, start.y, x, y, colour, dashed, 1);
      Arc(c1.x, c1.y, r, a - side, a + side, h.lRightTurn, colour, dashed, 1);
      Line(o1.x, o1.y, o2.x, o2.y, colour, dashed, 1);
      Arc(c2.x, c2.y, r, a + side, a - side, h.lRightTurn, colour, dashed, 1);
      if (h.lEntryKind == 1 || h.lEntryKind == 2) Entry(h, {x, y}, r, len, a, colour);
    }
  }

  // The entry still to fly (the hold ahead or being entered), by the sector
  // of its entry angle (the arrival course less the inbound course, 0..360):
  // a right-hand hold is entered direct below 110 and above 290 degrees, by
  // a teardrop below 180, parallel from 180; a left-hand one direct below 70
  // and above 250, parallel below 180, by a teardrop from 180. A direct
  // entry is the racetrack itself. The teardrop: from the fix 30 degrees
  // off the outbound course toward the holding side for 1.15 legs, the turn
  // the way the hold turns back to the inbound course, then to the fix. The
  // parallel entry: outbound on the other side of the inbound leg (a radius
  // off it) for a leg, the turn toward the holding side through 225 degrees
  // and the course 45 degrees off the inbound one back to it. Dashed.
  enum class EntryShape { kDirect, kTeardrop, kParallel };
  static EntryShape EntryShapeOf(float angle, bool right) {
    float e = std::fmod(angle, 360.0f);
    if (e < 0) e += 360.0f;
    if (right) return (e < 110.0f || e > 290.0f) ? EntryShape::kDirect
                                                 : (e < 180.0f ? EntryShape::kTeardrop : EntryShape::kParallel);
    return (e < 70.0f || e > 250.0f) ? EntryShape::kDirect
                                     : (e >= 180.0f ? EntryShape::kTeardrop : EntryShape::kParallel);
  }
  void Entry(const NdHold& h, NdPoint fix, float r, float len, float a, int32_t colour) {
    if (!Fin(h.fEntryAngle) || r <= 0.0f || len <= 0.0f) return;
    const bool right = h.lRightTurn != 0;
    const float s = right ? 1.0f : -1.0f;  // toward the holding side
    switch (EntryShapeOf(h.fEntryAngle, right)) {
      case EntryShape::kDirect:
        return;
      case EntryShape::kTeardrop: {
        const float out = a + 180.0f - 30.0f * s;
        const NdPoint t = Polar(fix.x, fix.y, 1.15f * len, out);
        const NdPoint c = Polar(t.x, t.y, r, out + 90.0f * s);
        const NdPoint end = Polar(c.x, c.y, r, a - 90.0f * s);  // on the inbound heading
        Line(fix.x, fix.y, t.x, t.y, colour, 1, 1);
        Arc(c.x, c.y, r, out - 90.0f * s, a - 90.0f * s, right, colour, 1, 1);
        Line(end.x, end.y, fix.x, fix.y, colour, 1, 1);
        return;
      }
      case EntryShape::kParallel: {
        const NdPoint p0 = Polar(fix.x, fix.y, r, a - 90.0f * s);
        const NdPoint p = Polar(p0.x, p0.y, len, a + 180.0f);
        const NdPoint c = Polar(p.x, p.y, r, a + 90.0f * s);
        const NdPoint end = Polar(c.x, c.y, r, a + 45.0f * s);  // heading inbound -45 (right) / +45 (left)
        Line(fix.x, fix.y, p.x, p.y, colour, 1, 1);
        Arc(c.x, c.y, r, a - 90.0f * s, a + 45.0f * s, !right, colour, 1, 1);
        // Back to the inbound course at 45 degrees: as far on as the end of
        // the turn lies off it on the holding side.
        const double off = (end.x - fix.x) * std::sin((a + 90.0f * s) * M_PI / 180.0) +
                           (end.y - fix.y) * std::cos((a + 90.0f * s) * M_PI / 180.0);
        if (off > 0.0) {
          const NdPoint join = Polar(end.x, end.y, static_cast<float>(off * M_SQRT2), a - 45.0f * s);
          Line(end.x, end.y, join.x, join.y, colour, 1, 1);
          Line(join.x, join.y, fix.x, fix.y, colour, 1, 1);
        } else {
          Line(end.x, end.y, fix.x, fix.y, colour, 1, 1);
        }
        return;
      }
    }
  }

  // A runway: a white rectangle from its threshold along its course, its
  // centre line extended dashed before the threshold.
  void RunwayAt(NdPoint m, float course, float len) {
    len = std::max(len, Px(10.0f));
    const float w = Px(3.5f);
    const NdPoint e = Polar(m.x, m.y, len, course);
    const NdPoint a0 = Polar(m.x, m.y, w, course - 90.0f), a1 = Polar(e.x, e.y, w, course - 90.0f);
    const NdPoint b0 = Polar(m.x, m.y, w, course + 90.0f), b1 = Polar(e.x, e.y, w, course + 90.0f);
    Line(a0.x, a0.y, a1.x, a1.y, kWhite, 0, 1);
    Line(b0.x, b0.y, b1.x, b1.y, kWhite, 0, 1);
    Line(a0.x, a0.y, b0.x, b0.y, kWhite, 0, 1);
    Line(a1.x, a1.y, b1.x, b1.y, kWhite, 0, 1);
    const NdPoint far = Polar(m.x, m.y, Px(60.0f), course + 180.0f);
    Line(m.x, m.y, far.x, far.y, kWhite, 1, 1);
  }
  void Runways() {
    for (int32_t i = 0; i < nd_traits::kRwyMarks; ++i) {
      const NdPoint m = d_.RwyMark[i];
      if (m.y == kNoRwy || !Fin(m.x) || !Fin(m.y)) continue;
      const float len = std::clamp(Fin(d_.fRwyLen[i]) ? d_.fRwyLen[i] : 0.0f, 0.0f, 2000.0f);
      RunwayAt(m, Fin(d_.fRwyCourse[i]) ? d_.fRwyCourse[i] : 0.0f, len);
    }
  }
  bool HasRunwayMark(float x, float y) const {
    for (const NdPoint& m : d_.RwyMark)
      if (m.y != kNoRwy && std::fabs(m.x - x) < 0.5f && std::fabs(m.y - y) < 0.5f) return true;
    return false;
  }

  struct Label {
    float x, y;  // the symbol's point, display space
    const NdText* texts;
    int32_t n;
    bool keep;  // the TO waypoint's: never dropped
  };

  void Symbols() {
    const std::string to = Trim(Txt(d_.txtToIdent));
    int32_t toItem = -1;
    for (int32_t i = 0; i < nd_traits::kSymbols && !to.empty(); ++i) {
      const NdSymbol& s = d_.NdSymbols[i];
      if (s.lSymbol != 0 && Txt(s.Text[0]) == to) {
        toItem = i;
        break;
      }
    }
    for (int32_t i = 0; i < nd_traits::kSymbols; ++i) {
      const NdSymbol& s = d_.NdSymbols[i];
      if (s.lSymbol == 0 || !Fin(s.x) || !Fin(s.y)) continue;
      const int32_t code = s.lSymbol;
      const bool hold = code == 17 || code == 18;
      int32_t colour = Known(s.Text[0].cByte) ? s.Text[0].cByte : kWhite;
      if (hold) colour = kGreen;
      if (code == 1) {
        // The runway item: its marker draws the rectangle along its course.
        if (!HasRunwayMark(s.x, s.y)) Symbol(s.x, s.y, kSymRunway, 0, kWhite, 1);
      } else {
        // Only the hold and course-reversal symbols are turned.
        Symbol(s.x, s.y, code, hold && Fin(s.fAngle) ? s.fAngle : 0.0f, colour, 1);
      }
      if (s.lCstrColour != 0) Circle(s.x, s.y, Px(11.0f), s.lCstrColour, 0, 1);
      Take({SqX(s.x) - kSymbolHalf, SqY(s.y) - kSymbolHalf, SqX(s.x) + kSymbolHalf,
            SqY(s.y) + kSymbolHalf});
      const Label l{s.x, s.y, s.Text, nd_traits::kSymbolTexts, i == toItem};
      if (i == toItem)
        labels_.insert(labels_.begin(), l);
      else
        labels_.push_back(l);
    }
  }

  void NavItem(const NdNavItem& n) {
    if (!Fin(n.x) || !Fin(n.y)) return;
    Symbol(n.x, n.y, n.lSymbol, 0, Known(n.Text.cByte) ? n.Text.cByte : kWhite, 1);
    Take({SqX(n.x) - kSymbolHalf, SqY(n.y) - kSymbolHalf, SqX(n.x) + kSymbolHalf,
          SqY(n.y) + kSymbolHalf});
    labels_.push_back({n.x, n.y, &n.Text, 1, false});
  }

  void NavItems() {
    for (const NdNavItem& n : d_.NavItems)
      if (n.lSymbol != 0) NavItem(n);
  }

#ifndef FMGS_EDITION_A320
  // A reference fix of FIX INFO with a line to each of its radial and abeam
  // points (a point on the fix draws nothing).
  void FixInfo() {
    for (int k = 0; k < 2; ++k) {
      if (d_.lFixShown[k] != 1) continue;
      const NdNavItem& f = d_.FixItems[k];
      const int32_t c = Known(f.Text.cByte) ? f.Text.cByte : kGreen;
      for (const NdPoint& p : d_.FixPt[k])
        if (std::fabs(p.x - f.x) > 0.5f || std::fabs(p.y - f.y) > 0.5f)
          Line(f.x, f.y, p.x, p.y, c, 1, 1);
      NavItem(f);
    }
  }

  void DirToItem(const NdDirToItem& t, bool absoluteCentre) {
    if (t.lShown == 0) return;
    const int32_t c = Known(t.lColour) ? t.lColour : kDirTo;
    if (t.dRadiusPx > 0 && std::isfinite(t.dRadiusPx)) {
      // B is the turn centre.
      const float cx = absoluteCentre ? Ax(t.B.x) : t.B.x;
      const float cy = absoluteCentre ? Ay(t.B.y) : t.B.y;
      Arc(cx, cy, static_cast<float>(t.dRadiusPx), static_cast<float>(t.dArcFrom),
          static_cast<float>(t.dArcTo), t.lRightTurn, c, 0, 1);
    } else {
      Line(t.A.x, t.A.y, t.B.x, t.B.y, c, 0, 1);
    }
    if (t.lLabelShown)
      Text(t.Label.x + Px(12.0f), t.Label.y, Txt(t.txtLabel),
           Known(t.txtLabel.cByte) ? t.txtLabel.cByte : c, kAnchorLeft, 1);
  }

  void DirTo() {
    DirToItem(d_.DirToRadial, false);
    DirToItem(d_.DirToTarget, true);
  }

  // The distance needed to land: a green arc ahead of the aircraft, round it.
  void Energy() {
    if (!(d_.dEnergyPx > 0 && std::isfinite(d_.dEnergyPx) && d_.dEnergyPx < 4000.0)) return;
    float a = 0;
    const NdPoint ac = AircraftPoint(&a);
    if (!Fin(ac.x) || !Fin(ac.y)) return;
    Arc(ac.x, ac.y, static_cast<float>(d_.dEnergyPx), a - 30.0f, a + 30.0f, 1, kGreen, 0, 1);
  }
#endif

  // Each item's ident and annotations, one block beside its symbol: on the
  // right, else on a free side; dropped when no side is free, except the TO
  // waypoint's. Blocks inside the range only.
  void PlaceLabels() {
    const float cx = SqX(pic_.clipX), cy = SqY(pic_.clipY), cr = pic_.clipR * pic_.scale;
    auto inside = [&](const Box& b) {
      if (b.x0 < 0 || b.y0 < 0 || b.x1 > kSquare || b.y1 > kSquare) return false;
      for (float x : {b.x0, b.x1})
        for (float y : {b.y0, b.y1})
          if (std::hypot(x - cx, y - cy) > cr) return false;
      return true;
    };
    std::vector<std::pair<NdPoint, std::string>> placed;
    for (const Label& l : labels_) {
      // One plan's item over another's at the same place (the temporary
      // plan beside a hold): one label.
      const std::string ident = Txt(l.texts[0]);
      if (std::any_of(placed.begin(), placed.end(), [&](const auto& q) {
            return q.second == ident && std::fabs(q.first.x - l.x) < 0.5f && std::fabs(q.first.y - l.y) < 0.5f;
          }))
        continue;
      std::string lines[nd_traits::kSymbolTexts];
      int32_t colours[nd_traits::kSymbolTexts] = {};
      int32_t n = 0;
      size_t chars = 0;
      for (int32_t k = 0; k < l.n; ++k) {
        std::string s = Txt(l.texts[k]);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        if (s.empty()) continue;
        chars = std::max(chars, s.size());
        colours[n] = Known(l.texts[k].cByte) ? l.texts[k].cByte : kWhite;
        lines[n++] = std::move(s);
      }
      if (n == 0) continue;
      const float w = static_cast<float>(chars) * kCharPx, h = static_cast<float>(n) * kLinePx;
      const float sx = SqX(l.x), sy = SqY(l.y), g = kSymbolHalf + 3.0f;
      const Box tries[] = {
          {sx + g, sy - kLinePx / 2, sx + g + w, sy - kLinePx / 2 + h},           // right
          {sx - g - w, sy - kLinePx / 2, sx - g, sy - kLinePx / 2 + h},           // left
          {sx + g, sy + kLinePx / 2 - h, sx + g + w, sy + kLinePx / 2},           // right, up
          {sx - g - w, sy + kLinePx / 2 - h, sx - g, sy + kLinePx / 2},           // left, up
          {sx - w / 2, sy + g, sx + w / 2, sy + g + h},                           // below
          {sx - w / 2, sy - g - h, sx + w / 2, sy - g},                           // above
      };
      const Box* at = nullptr;
      for (const Box& b : tries)
        if (inside(b) && Free(b)) {
          at = &b;
          break;
        }
      if (!at && l.keep) at = &tries[0];
      if (!at) continue;
      Take(*at);
      placed.emplace_back(NdPoint{l.x, l.y}, ident);
      for (int32_t k = 0; k < n; ++k) {
        const NdPoint p = At(at->x0, at->y0 + kLinePx / 2 + kLinePx * static_cast<float>(k));
        Text(p.x, p.y, lines[k], colours[k], kAnchorLeft, 1);
      }
    }
  }

  void Header() {
    const float l = kMargin, r = kSquare - kMargin;
    SqText(l, 14, "GS", kWhite, kAnchorLeft);
    SqText(l + 32, 14, Trim(Txt(d_.txtGs)), kGreen, kAnchorLeft);
    SqText(l + 80, 14, "TAS", kWhite, kAnchorLeft);
    SqText(l + 122, 14, Trim(Txt(d_.txtTas)), kGreen, kAnchorLeft);
    const std::string wd = Trim(Txt(d_.txtWindDir)), ws = Trim(Txt(d_.txtWindSpd));
    SqText(l, 34, wd, kGreen, kAnchorLeft);
    if (!wd.empty() || !ws.empty()) SqText(l + 32, 34, "/", kWhite, kAnchorLeft);
    SqText(l + 44, 34, ws, kGreen, kAnchorLeft);
    if (d_.fWindAngle != -1.0f && Fin(d_.fWindAngle)) {
      const NdPoint w = At(l + 16, 64);
      Symbol(w.x, w.y, kSymWind, d_.fWindAngle, kGreen);
    }
    SqText(r, 14, Trim(Txt(d_.txtToIdent)), kWhite, kAnchorRight);
    // the degree sign is the window's own (the A320 text's apostrophe
    // left out)
    std::string brg = Trim(Txt(d_.txtToBrg));
    if (!brg.empty() && brg.back() == '\'') brg.pop_back();
    SqText(r - 12, 34, brg, kGreen, kAnchorRight);
    if (!brg.empty()) SqText(r, 34, "\xB0", kCyan, kAnchorRight);
    SqText(r - 26, 54, Trim(Txt(d_.txtToDist)), kGreen, kAnchorRight);
    SqText(r, 54, Trim(Txt(d_.txtToUnit)), kCyan, kAnchorRight);
    SqText(r, 74, Trim(Txt(d_.txtToEta)), kGreen, kAnchorRight);
    SqText(kSquare / 2, 14, Trim(Txt(d_.txtAppr)), kWhite, kAnchorCentre);
#ifndef FMGS_EDITION_A320
    if (d_.lNdTrueRef == 1)
      SqText(kSquare / 2, 34, "TRUE", Known(d_.lTrueColour) ? d_.lTrueColour : kCyan,
             kAnchorCentre);
    if (d_.lHighLat == 1) {
      SqText(l, 100, "GRID", kWhite, kAnchorLeft);
      SqText(l + 50, 100, Txt(d_.txtGridHdg),
             Known(d_.txtGridHdg.cByte) ? d_.txtGridHdg.cByte : kGreen, kAnchorLeft);
    }
#endif
    // Cross-track error beside the aircraft: on its left when the byte is 1.
    const std::string xtk = Txt(d_.txtXtk);
    const bool left = d_.txtXtk.cByte == 1;
    float unused = 0;
    const NdPoint ac = AircraftPoint(&unused);
    if (Fin(ac.x) && Fin(ac.y))
      Text(ac.x + (left ? -Px(30.0f) : Px(30.0f)), ac.y + Px(24.0f), xtk, kGreen,
           left ? kAnchorRight : kAnchorLeft);
    // The track: a green diamond on the ring at the drift angle.
    if (!plan_ && d_.fDriftAngle != 0.0f && Fin(d_.fDriftAngle)) {
      float a = std::fmod(d_.fDriftAngle - 360.0f, 360.0f);
      if (a > 180.0f) a -= 360.0f;
      if (a < -180.0f) a += 360.0f;
      const NdPoint p = Polar(0, cy_, ring_ - Px(6.0f), a);
      Symbol(p.x, p.y, kSymTrack, 0, kGreen);
    }
#ifndef FMGS_EDITION_A320
    if (d_.lMora >= 0) {
      SqText(l, kSquare - 100, "MORA", kWhite, kAnchorLeft);
      SqText(l + 50, kSquare - 100, std::to_string(d_.lMora), kGreen, kAnchorLeft);
    }
#endif
  }

  void Deviations() {
    const int32_t bits = d_.lDevBits;
    if (bits & 1) {
      // ILS course pointer on the compass in ROSE NAV or ARC.
      const NdPoint p = Polar(0, cy_, ring_ - Px(12.0f), d_.fCrsPtr);
      Symbol(p.x, p.y, kSymCrsPtr, d_.fCrsPtr, kMagenta);
    }
    if (bits & (4 | 8)) {
      const bool ils = (bits & 4) != 0;
      const int32_t c = ils ? kMagenta : kCyan;
      const float a = ils ? d_.fCrsPtr : d_.fVorCrsPtr;
      // The course pointer's head and tail, short of the compass numbers,
      // with the deviation bar between them; the scale of dots across.
      const float end = ring_ - Px(44.0f), gap = 110.0f;
      for (float side : {0.0f, 180.0f}) {
        const NdPoint o = Polar(0, cy_, end, a + side), i = Polar(0, cy_, gap, a + side);
        Prim& ptr = Add(PrimKind::kLine, c);
        ptr.x0 = i.x, ptr.y0 = i.y, ptr.x1 = o.x, ptr.y1 = o.y, ptr.width = 3.0f;
      }
      const NdPoint head = Polar(0, cy_, end, a);
      Symbol(head.x, head.y, kSymCrsPtr, a, c);
      // The A320 record gives the ILS scales' colours (lateral, glide
      // slope): white, or the highlight after the ILS is tuned.
      int32_t latScale = kWhite, gsScale = kWhite;
#ifdef FMGS_EDITION_A320
      if (ils) {
        latScale = Known(d_.lScaleColour[2]) ? d_.lScaleColour[2] : kWhite;
        gsScale = Known(d_.lScaleColour[3]) ? d_.lScaleColour[3] : kWhite;
      }
#endif
      for (int k = -2; k <= 2; ++k) {
        if (k == 0) continue;
        const NdPoint dot = Polar(0, cy_, 40.0f * static_cast<float>(k), a + 90.0f);
        Symbol(dot.x, dot.y, kSymDevDot, 0, latScale);
      }
      if (d_.fLatDev != kNoLatDev && Fin(d_.fLatDev) && std::fabs(d_.fLatDev) < 200) {
        const NdPoint m = Polar(0, cy_, d_.fLatDev, a + 90.0f);
        const NdPoint m0 = Polar(m.x, m.y, 100.0f, a), m1 = Polar(m.x, m.y, 100.0f, a + 180.0f);
        Prim& bar = Add(PrimKind::kLine, c);
        bar.x0 = m0.x, bar.y0 = m0.y, bar.x1 = m1.x, bar.y1 = m1.y, bar.width = 3.0f;
      }
      if (!ils && d_.fToFrom != 0.0f) {
        const NdPoint t = Polar(0, cy_, 60.0f, d_.fToFrom > 0 ? a : a + 180.0f);
        Symbol(t.x, t.y, kSymCrsPtr, d_.fToFrom > 0 ? a : a + 180.0f, c);
      }
      if (ils) {
        // Glide-slope scale on the right, inside the rose.
        const float gx = At(kSquare - 40.0f, 0).x;
        for (float s : d_.fGsScale) {
          if (!Fin(s) || std::fabs(s) > 400) continue;
          Symbol(gx, cy_ + s, kSymDevDot, 0, gsScale);
          Symbol(gx, cy_ + s / 2, kSymDevDot, 0, gsScale);
        }
        if (d_.fGsDev != kNoGsDev && Fin(d_.fGsDev) && std::fabs(d_.fGsDev) < 400)
          Symbol(gx, cy_ + d_.fGsDev, kSymGsIndex, 0, kMagenta);
      }
    }
    if (bits & (4 | 8 | 16)) {
      const int32_t flag = d_.lIdentFlag[0];
      const float r = kSquare - kMargin;
      auto colour = [](const NdText& t) { return Known(t.cByte) ? t.cByte : kMagenta; };
      SqText(r, 100, Txt(d_.txtDevFreq), colour(d_.txtDevFreq), kAnchorRight);
      SqText(r, 120, DegreeSign(Txt(d_.txtDevCrs)), colour(d_.txtDevCrs), kAnchorRight);
      SqText(r, 140, Txt(d_.txtDevIdent), flag == 1 ? kCyan : colour(d_.txtDevIdent),
             kAnchorRight);
    }
  }

  // The receivers at the bottom corners, one line under the other, and
  // their needles.
  void Radio() {
    const int32_t half = nd_traits::kRadioTexts / 2;
    for (int side = 0; side < 2; ++side) {
      const NdText* t = &d_.RadioText[side * half];
      auto colour = [](const NdText& x, int32_t dflt) { return Known(x.cByte) ? x.cByte : dflt; };
      const bool left = side == 0;
      const float edge = left ? kMargin : kSquare - kMargin;
      const int32_t anchor = left ? kAnchorLeft : kAnchorRight;
      const float y0 = kSquare - 62.0f;
#ifdef FMGS_EDITION_A320
      // Four texts: name, ident or frequency, DME distance and its unit.
      SqText(edge, y0, Trim(Txt(t[0])), colour(t[0], kWhite), anchor);
      SqText(edge, y0 + 20, Trim(Txt(t[1])), colour(t[1], kWhite), anchor);
      const std::string dist = Trim(Txt(t[2])), unit = Trim(Txt(t[3]));
      SqText(left ? edge : edge - 30.0f, y0 + 40, dist, colour(t[2], kGreen), anchor);
      SqText(left ? edge + 50.0f : edge, y0 + 40, unit, colour(t[3], kCyan), anchor);
#else
      // Five texts: name and reference mark, ident or frequency, DME
      // distance and its unit.
      const std::string name = Trim(Txt(t[0])), mark = Trim(Txt(t[1]));
      SqText(edge, y0, name, colour(t[0], kWhite), anchor);
      const float markX = left ? edge + 56.0f : edge - 56.0f;
      SqText(markX, y0, mark, colour(t[1], kMagenta), anchor);
      SqText(edge, y0 + 20, Trim(Txt(t[2])), colour(t[2], kWhite), anchor);
      const std::string dist = Trim(Txt(t[3])), unit = Trim(Txt(t[4]));
      SqText(left ? edge : edge - 30.0f, y0 + 40, dist, colour(t[3], kGreen), anchor);
      SqText(left ? edge + 50.0f : edge, y0 + 40, unit, colour(t[4], kCyan), anchor);
#endif
      const int32_t kind = d_.lNeedleKind[side];
      if (kind == 1 || kind == 2) {
        const float r = ring_ - Px(20.0f);
        const NdPoint h = Polar(0, cy_, r, d_.fNeedle[side]);
        const NdPoint tl = Polar(0, cy_, r, d_.fNeedle[side] + 180.0f);
        const int32_t c = Known(d_.lRadioColour[side]) ? d_.lRadioColour[side] : kWhite;
        Line(tl.x, tl.y, h.x, h.y, c, kind == 2 ? 1 : 0);
      }
    }
  }

  void States() {
    const char* state = nullptr;
    int32_t colour = kGreen;
    switch (d_.lDispState) {
      case NDD_NO_POSITION: state = "MAP NOT AVAIL", colour = kRed; break;
#ifndef FMGS_EDITION_A320
      case NDD_BACKUP_PLAN: state = "NAV B/UP", colour = kAmber; break;
#endif
      case NDD_MODE_CHANGE: state = "MODE CHANGE"; break;
      case NDD_RANGE_CHANGE: state = "RANGE CHANGE"; break;
      default: break;
    }
    if (state) SqText(kSquare / 2, arc_ ? 300.0f : kRoseCentreY - 60.0f, state, colour, kAnchorCentre);
    const char* msg = MessageText(d_.lMsgCode);
    if (*msg) SqText(kSquare / 2, kSquare - 14.0f, msg, MessageColour(d_.lMsgCode), kAnchorCentre);
  }

  const SNdDisplay& d_;
  Picture pic_;
  bool arc_ = false, plan_ = false;
  float cy_ = 0, ring_ = kArcPx;
  std::vector<Box> taken_;
  std::vector<Label> labels_;
};

}  // namespace

uint32_t ArgbOf(int32_t code) {
  for (const PaletteEntry& e : kPalette)
    if (e.code == code) return e.argb;
  return 0xFFFFFFFFu;
}

const RouteStyle& StyleOf(int32_t style) {
  if (style < 0 || style >= static_cast<int32_t>(std::size(kStyles))) return kUnknownStyle;
  return kStyles[style];
}

const char* MessageText(int32_t code) {
  if (code < 0 || code >= static_cast<int32_t>(std::size(kMessages))) return "";
  return kMessages[code].text;
}

int32_t MessageColour(int32_t code) {
  if (code < 0 || code >= static_cast<int32_t>(std::size(kMessages))) return kWhite;
  return kMessages[code].colour;
}

Picture Build(const SNdDisplay& d) { return Builder(d).Run(); }

}  // namespace ndwin
