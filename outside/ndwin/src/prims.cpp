// Record -> primitives. Every count and index read from the record is
// clamped to its array; texts are taken up to their zero byte or their field.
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
// round the map centre at 302 px.
constexpr float kArcPx = 301.0f, kRosePx = 302.0f, kCentreY = 150.0f;
constexpr float kNoRwy = -1000.0f, kNoLatDev = -1000.0f, kNoGsDev = -120.0f;
// Texts start this far from the centre line.
constexpr float kEdge = kSquare / 2 - 14.0f;
// Half the visible compass arc in ARC.
constexpr float kArcHalf = 50.0f;

constexpr RouteStyle kStyles[] = {
    {219, 0},  // 0 active route
    {217, 0},  // 1 route
    {219, 1},  // 2 missed approach, alternate
    {220, 0},  // 3 temporary plan
    {218, 1},  // 4 secondary
    {222, 0},  // 5 offset, DIR TO
    {220, 1},  // 6 back-up plan
};
constexpr RouteStyle kUnknownStyle = {217, 1};

constexpr const char* kMessages[] = {
    "",                     // 0
    "BACK UP PLAN",         // 1: the project's text
    "CHECK NORTH REF",      // 2
    "GPS PRIMARY LOST",     // 3
    "NAV ACCUR DOWNGRAD",   // 4
    "NAV ACCUR UPGRAD",     // 5
    "SELECT TRUE",          // 6
    "SPECIF VOR-D UNAVAIL", // 7
    "GPS PRIMARY",          // 8
};

std::string Txt(const NdText& t) {
  const void* z = std::memchr(t.szText, 0, sizeof t.szText);
  const size_t n = z ? static_cast<size_t>(static_cast<const char*>(z) - t.szText) : sizeof t.szText;
  return std::string(t.szText, n);
}

class Builder {
 public:
  explicit Builder(const SNdDisplay& d) : d_(d) {}

  Picture Run() {
    const bool arc = d_.lMapKind == NDK_ARC;
    const bool plan = d_.lMapKind == NDK_PLAN;
    pic_.originX = kSquare / 2;
    pic_.originY = arc ? kSquare - 90.0f : kSquare / 2 + kCentreY;
    top_ = pic_.originY - 14.0f;
    Compass(arc, plan);
    Rings(arc);
    const bool mapShown = d_.lDispState == NDD_NORMAL || d_.lDispState == NDD_BACKUP_PLAN;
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
      FixInfo();
      DirTo();
    }
    Aircraft(arc, plan);
    Header();
    Deviations();
    Radio();
    States();
    return std::move(pic_);
  }

 private:
  float Ax(float x) const { return x - (d_.fWinX + kAbsX); }
  float Ay(float y) const { return y - (d_.fWinY + kAbsY); }

  Prim& Add(PrimKind k, int32_t colour) {
    pic_.prims.emplace_back();
    pic_.prims.back().kind = k;
    pic_.prims.back().colour = colour;
    return pic_.prims.back();
  }
  void Line(float x0, float y0, float x1, float y1, int32_t colour, int32_t dashed = 0) {
    Prim& p = Add(PrimKind::kLine, colour);
    p.x0 = x0, p.y0 = y0, p.x1 = x1, p.y1 = y1, p.dashed = dashed;
  }
  void Arc(float cx, float cy, float r, float from, float to, int32_t right, int32_t colour,
           int32_t dashed = 0) {
    Prim& p = Add(PrimKind::kArc, colour);
    p.x0 = cx, p.y0 = cy, p.radius = r, p.from = from, p.to = to, p.right = right ? 1 : 0;
    p.dashed = dashed;
  }
  void Circle(float cx, float cy, float r, int32_t colour, int32_t dashed = 0) {
    Prim& p = Add(PrimKind::kCircle, colour);
    p.x0 = cx, p.y0 = cy, p.radius = r, p.dashed = dashed;
  }
  void Text(float x, float y, const std::string& s, int32_t colour, int32_t anchor) {
    if (s.empty()) return;
    Prim& p = Add(PrimKind::kText, colour);
    p.x0 = x, p.y0 = y, p.text = s, p.anchor = anchor;
  }
  void Symbol(float x, float y, int32_t code, float angle, int32_t colour) {
    Prim& p = Add(PrimKind::kSymbol, colour);
    p.x0 = x, p.y0 = y, p.code = code, p.angle = angle;
  }
  // A point at `angle` degrees clockwise from the top, `r` from (cx, cy).
  static NdPoint Polar(float cx, float cy, float r, float angle) {
    const double a = angle * M_PI / 180.0;
    return {static_cast<float>(cx + r * std::sin(a)), static_cast<float>(cy + r * std::cos(a))};
  }

  void Compass(bool arc, bool plan) {
    const float cy = arc ? 0.0f : kCentreY;
    const float r = arc ? kArcPx : kRosePx;
    if (plan) {
      // North up: the rose is fixed.
      Circle(0, cy, r, kColourWhite);
      const char* marks[] = {"N", "E", "S", "W"};
      for (int i = 0; i < 4; ++i) {
        const NdPoint p = Polar(0, cy, r + 14.0f, 90.0f * i);
        Text(p.x, p.y, marks[i], kColourWhite, kAnchorCentre);
      }
      return;
    }
    if (arc)
      Arc(0, 0, r, -kArcHalf, kArcHalf, 1, kColourWhite);
    else
      Circle(0, cy, r, kColourWhite);
    // Ticks every 5 degrees of heading, labels every 30 from the phase.
    const float hdg = std::isfinite(d_.fCompassHdg) ? d_.fCompassHdg : 0.0f;
    const float phase = std::isfinite(d_.fCompassPhase) ? std::fmod(d_.fCompassPhase, 30.0f) : 0.0f;
    for (int k = -12; k <= 12; ++k) {
      const float a = -phase + 30.0f * static_cast<float>(k);
      if (a < -180.0f || a >= 180.0f || (arc && std::fabs(a) > kArcHalf)) continue;
      long h = std::lround(hdg - phase + 30.0f * static_cast<float>(k));
      h = ((h % 360) + 360) % 360;
      const NdPoint p = Polar(0, cy, r + 14.0f, a);
      Text(p.x, p.y, std::to_string(h / 10), kColourWhite, kAnchorCentre);
    }
    for (int k = -72; k <= 72; ++k) {
      const float a = -std::fmod(hdg, 5.0f) + 5.0f * static_cast<float>(k);
      if (a < -180.0f || a >= 180.0f || (arc && std::fabs(a) > kArcHalf)) continue;
      const float len = (std::lround(hdg - std::fmod(hdg, 5.0f)) + 5 * k) % 10 == 0 ? 10.0f : 5.0f;
      const NdPoint o = Polar(0, cy, r, a), i = Polar(0, cy, r - len, a);
      Line(o.x, o.y, i.x, i.y, kColourWhite);
    }
  }

  void Rings(bool arc) {
    const float cy = arc ? 0.0f : kCentreY;
    const float r = arc ? kArcPx : kRosePx;
    const float outer = arc ? 0.75f : 0.5f, inner = arc ? 0.5f : 0.25f;
    if (arc) {
      Arc(0, 0, r * outer, -kArcHalf, kArcHalf, 1, kColourWhite, 1);
      Arc(0, 0, r * inner, -kArcHalf, kArcHalf, 1, kColourWhite, 1);
    } else {
      Circle(0, cy, r * outer, kColourWhite, 1);
      Circle(0, cy, r * inner, kColourWhite, 1);
    }
    const NdPoint po = Polar(0, cy, r * outer, -60.0f), pi = Polar(0, cy, r * inner, -60.0f);
    Text(po.x, po.y, Txt(d_.txtRangeOuter), 218, kAnchorRight);
    Text(pi.x, pi.y, Txt(d_.txtRangeInner), 218, kAnchorRight);
  }

  void Aircraft(bool arc, bool plan) {
    float x = 0, y = arc ? 0.0f : kCentreY, a = 0;
    if (plan) x = d_.fAcX, y = kCentreY + d_.fAcY, a = d_.fHdgBug;
    if (!(d_.lDispState == NDD_NORMAL || d_.lDispState == NDD_BACKUP_PLAN) && plan) return;
    if (std::fabs(x) < 2000 && std::fabs(y) < 2000) Symbol(x, y, kSymAircraft, a, kColourAircraft);
    if (!plan) {
      // Selected heading bug on the compass.
      const float r = arc ? kArcPx : kRosePx;
      const float off = d_.fSelHdgOffset / 4.0f;
      if (std::isfinite(off) && (!arc || std::fabs(off) <= kArcHalf)) {
        const NdPoint p = Polar(0, y, r + 4.0f, off);
        Symbol(p.x, p.y, kSymHdgBug, off, 218);
      }
      Text(0, top_ - 48.0f, Txt(d_.txtSelHdg), 218, kAnchorCentre);
    }
  }

  void TrackLine() {
    const float* t = d_.fTrkLine;
    if (t[0] == 0 && t[1] == 0 && t[2] == 0 && t[3] == 0) return;
    Line(Ax(t[0]), Ay(t[1]), Ax(t[2]), Ay(t[3]), 219);
  }

  void Route() {
    // Segment i leaves point i for point i + 1, for every i below the count.
    const int32_t n = std::clamp<int32_t>(d_.nRoutePt, 0, nd_traits::kRoutePts - 1);
    for (int32_t i = 0; i < n; ++i) {
      const int32_t st = d_.lRouteStyle[i];
      if (st == -1) continue;
      const RouteStyle& s = StyleOf(st);
      Prim& p = Add(PrimKind::kSegment, s.colour);
      p.x0 = Ax(d_.RoutePt[i].x), p.y0 = Ay(d_.RoutePt[i].y);
      p.x1 = Ax(d_.RoutePt[i + 1].x), p.y1 = Ay(d_.RoutePt[i + 1].y);
      p.style = st, p.dashed = s.dashed;
    }
  }

  // Line in start -> arc start, the arc, arc end -> line out end.
  void Leg(const NdActiveLeg& l) {
    if (l.lKind == 0) return;
    const int32_t c = d_.lNavColour[0] == 219 ? 219 : 222;
    Line(Ax(l.StraightIn.x), Ay(l.StraightIn.y), Ax(l.ArcStart.x), Ay(l.ArcStart.y), c);
    if (l.dRadiusPx > 0 && std::isfinite(l.dRadiusPx))
      Arc(Ax(l.fCx), Ay(l.fCy), static_cast<float>(l.dRadiusPx), static_cast<float>(l.dArcFrom),
          static_cast<float>(l.dArcTo), l.lRightTurn, c);
    Line(Ax(l.ArcEnd.x), Ay(l.ArcEnd.y), Ax(l.StraightOut.x), Ay(l.StraightOut.y), c);
  }

  // A racetrack: inbound leg ending at the fix, two half turns, outbound leg.
  void Holds() {
    for (const NdHold& h : d_.Hold) {
      if (h.lKind == 0) continue;
      const float x = Ax(h.x), y = Ay(h.y);
      const float r = std::clamp(h.fRadiusPx, 0.0f, 2000.0f);
      const float len = std::clamp(h.fLegPx, 0.0f, 4000.0f);
      const float a = std::isfinite(h.fInboundAngle) ? h.fInboundAngle : 0.0f;
      const float side = h.lRightTurn ? 90.0f : -90.0f;
      const NdPoint start = Polar(x, y, len, a + 180.0f);  // inbound leg start
      const NdPoint c1 = Polar(x, y, r, a + side);
      const NdPoint o1 = Polar(x, y, 2 * r, a + side);
      const NdPoint o2 = Polar(start.x, start.y, 2 * r, a + side);
      const NdPoint c2 = Polar(start.x, start.y, r, a + side);
      Line(start.x, start.y, x, y, 219);
      Arc(c1.x, c1.y, r, a - side, a + side, h.lRightTurn, 219);
      Line(o1.x, o1.y, o2.x, o2.y, 219);
      Arc(c2.x, c2.y, r, a + side, a - side, h.lRightTurn, 219);
    }
  }

  void Runways() {
    for (int32_t i = 0; i < nd_traits::kRwyMarks; ++i) {
      const NdPoint m = d_.RwyMark[i];
      if (m.y == kNoRwy || !std::isfinite(m.x) || !std::isfinite(m.y)) continue;
      const float len = std::clamp(d_.fRwyLen[i], 0.0f, 2000.0f);
      const NdPoint e = Polar(m.x, m.y, len, d_.fRwyCourse[i]);
      Line(m.x, m.y, e.x, e.y, kColourWhite);
    }
  }

  void ItemTexts(float x, float y, const NdText* texts, int32_t n) {
    for (int32_t k = 0; k < n; ++k)
      Text(x + 12.0f, y - 14.0f * static_cast<float>(k), Txt(texts[k]), texts[k].cByte,
           kAnchorLeft);
  }

  void Symbols() {
    for (const NdSymbol& s : d_.NdSymbols) {
      if (s.lSymbol == 0) continue;
      Symbol(s.x, s.y, s.lSymbol, s.fAngle, s.Text[0].cByte ? s.Text[0].cByte : kColourWhite);
      if (s.lCstrColour != 0) {
        Prim& p = Add(PrimKind::kCircle, s.lCstrColour);
        p.x0 = s.x, p.y0 = s.y, p.radius = 10.0f;
      }
      ItemTexts(s.x, s.y, s.Text, nd_traits::kSymbolTexts);
    }
  }

  void NavItem(const NdNavItem& n) {
    Symbol(n.x, n.y, n.lSymbol, 0, n.Text.cByte);
    ItemTexts(n.x, n.y, &n.Text, 1);
  }

  void NavItems() {
    for (const NdNavItem& n : d_.NavItems)
      if (n.lSymbol != 0) NavItem(n);
  }

  void FixInfo() {
    for (int k = 0; k < 2; ++k) {
      if (d_.lFixShown[k] != 1) continue;
      const NdNavItem& f = d_.FixItems[k];
      NavItem(f);
      // A ring round the fix, then its radial and abeam lines.
      for (int j = 0; j + 1 < 4; j += 2)
        Line(d_.FixPt[k][j].x, d_.FixPt[k][j].y, d_.FixPt[k][j + 1].x, d_.FixPt[k][j + 1].y,
             218, 1);
    }
  }

  void DirToItem(const NdDirToItem& t, bool absoluteCentre) {
    if (t.lShown == 0) return;
    const int32_t c = t.lColour ? t.lColour : NDC_DIRTO;
    if (t.dRadiusPx > 0 && std::isfinite(t.dRadiusPx)) {
      // B is the turn centre.
      const float cx = absoluteCentre ? Ax(t.B.x) : t.B.x;
      const float cy = absoluteCentre ? Ay(t.B.y) : t.B.y;
      Arc(cx, cy, static_cast<float>(t.dRadiusPx), static_cast<float>(t.dArcFrom),
          static_cast<float>(t.dArcTo), t.lRightTurn, c);
    } else {
      Line(t.A.x, t.A.y, t.B.x, t.B.y, c);
    }
    if (t.lLabelShown)
      Text(t.Label.x, t.Label.y, Txt(t.txtLabel), t.txtLabel.cByte ? t.txtLabel.cByte : c,
           kAnchorLeft);
  }

  void DirTo() {
    DirToItem(d_.DirToRadial, false);
    DirToItem(d_.DirToTarget, true);
  }

  void Header() {
    const float l = -kEdge, r = kEdge;
    Text(l, top_, "GS", kColourWhite, kAnchorLeft);
    Text(l + 28, top_, Txt(d_.txtGs), 219, kAnchorLeft);
    Text(l + 80, top_, "TAS", kColourWhite, kAnchorLeft);
    Text(l + 118, top_, Txt(d_.txtTas), 219, kAnchorLeft);
    Text(l, top_ - 18, Txt(d_.txtWindDir), 219, kAnchorLeft);
    Text(l + 44, top_ - 18, "/", kColourWhite, kAnchorLeft);
    Text(l + 56, top_ - 18, Txt(d_.txtWindSpd), 219, kAnchorLeft);
    if (d_.fWindAngle != -1.0f && std::isfinite(d_.fWindAngle))
      Symbol(l + 20, top_ - 48, kSymWind, d_.fWindAngle, 219);
    Text(r, top_, Txt(d_.txtToIdent), kColourWhite, kAnchorRight);
    Text(r, top_ - 18, Txt(d_.txtToBrg), 219, kAnchorRight);
    Text(r - 40, top_ - 36, Txt(d_.txtToDist), 219, kAnchorRight);
    Text(r, top_ - 36, Txt(d_.txtToUnit), 218, kAnchorRight);
    Text(r, top_ - 54, Txt(d_.txtToEta), 219, kAnchorRight);
    Text(0, top_, Txt(d_.txtAppr), 219, kAnchorCentre);
    // Cross-track error beside the aircraft: left when the byte is 1 or 0.
    const std::string xtk = Txt(d_.txtXtk);
    const bool left = d_.txtXtk.cByte != 0 ? d_.txtXtk.cByte == 1 : true;
    const float acY = d_.lMapKind == NDK_ARC ? 0.0f : kCentreY;
    Text(left ? -40.0f : 40.0f, acY - 30.0f, xtk, 219, left ? kAnchorRight : kAnchorLeft);
    // Drift: a small diamond on the compass at the drift angle.
    if (d_.lMapKind != NDK_PLAN && d_.fDriftAngle != 0.0f && std::isfinite(d_.fDriftAngle)) {
      float a = std::fmod(d_.fDriftAngle - 360.0f, 360.0f);
      if (a > 180.0f) a -= 360.0f;
      if (a < -180.0f) a += 360.0f;
      const NdPoint p = Polar(0, acY, (d_.lMapKind == NDK_ARC ? kArcPx : kRosePx) - 8.0f, a);
      Symbol(p.x, p.y, kSymDevDot, 0, 219);
    }
    if (d_.dEnergyPx > 0 && std::isfinite(d_.dEnergyPx) && d_.dEnergyPx < 4000.0)
      Arc(0, 0, static_cast<float>(d_.dEnergyPx), -30.0f, 30.0f, 1, 219);
    if (d_.lMora >= 0) {
      Text(l, pic_.originY - kSquare + 40.0f, "MORA", kColourWhite, kAnchorLeft);
      Text(l, pic_.originY - kSquare + 22.0f, std::to_string(d_.lMora), 219, kAnchorLeft);
    }
    if (d_.lNdTrueRef == 1)
      Text(0, top_ - 20, "TRUE", d_.lTrueColour ? d_.lTrueColour : 220, kAnchorCentre);
    if (d_.lHighLat == 1) {
      Text(-40, top_ - 36, "GRID", kColourWhite, kAnchorRight);
      Text(-36, top_ - 36, Txt(d_.txtGridHdg), d_.txtGridHdg.cByte, kAnchorLeft);
    }
  }

  void Deviations() {
    const int32_t bits = d_.lDevBits;
    const float cy = d_.lMapKind == NDK_ARC ? 0.0f : kCentreY;
    if (bits & 1) {
      // ILS course pointer on the compass in ROSE NAV or ARC.
      const NdPoint p = Polar(0, cy, d_.lMapKind == NDK_ARC ? kArcPx : kRosePx, d_.fCrsPtr);
      Symbol(p.x, p.y, kSymCrsPtr, d_.fCrsPtr, 222);
    }
    if (bits & (4 | 8)) {
      const bool ils = (bits & 4) != 0;
      const int32_t c = ils ? 222 : 218;
      const float a = ils ? d_.fCrsPtr : d_.fVorCrsPtr;
      // Course pointer through the centre, lateral deviation scale of dots.
      const NdPoint head = Polar(0, cy, kRosePx - 20.0f, a), tail = Polar(0, cy, kRosePx - 20.0f, a + 180.0f);
      Line(tail.x, tail.y, head.x, head.y, c);
      for (int k = -2; k <= 2; ++k) {
        if (k == 0) continue;
        const NdPoint dot = Polar(0, cy, 40.0f * static_cast<float>(k), a + 90.0f);
        Symbol(dot.x, dot.y, kSymDevDot, 0, kColourWhite);
      }
      if (d_.fLatDev != kNoLatDev && std::isfinite(d_.fLatDev) && std::fabs(d_.fLatDev) < 200) {
        const NdPoint m = Polar(0, cy, d_.fLatDev, a + 90.0f);
        const NdPoint m0 = Polar(m.x, m.y, 100.0f, a), m1 = Polar(m.x, m.y, 100.0f, a + 180.0f);
        Line(m0.x, m0.y, m1.x, m1.y, c);
      }
      if (!ils && d_.fToFrom != 0.0f) {
        const NdPoint t = Polar(0, cy, 60.0f, d_.fToFrom > 0 ? a : a + 180.0f);
        Symbol(t.x, t.y, kSymCrsPtr, d_.fToFrom > 0 ? a : a + 180.0f, c);
      }
      if (ils) {
        // Glide-slope scale on the right edge.
        for (float s : d_.fGsScale) {
          if (!std::isfinite(s) || std::fabs(s) > 400) continue;
          Symbol(kEdge - 10.0f, cy + s, kSymDevDot, 0, kColourWhite);
          Symbol(kEdge - 10.0f, cy + s / 2, kSymDevDot, 0, kColourWhite);
        }
        if (d_.fGsDev != kNoGsDev && std::isfinite(d_.fGsDev) && std::fabs(d_.fGsDev) < 400)
          Symbol(kEdge - 10.0f, cy + d_.fGsDev, kSymConstraint, 0, 222);
      }
    }
    if (bits & (4 | 8 | 16)) {
      const int32_t flag = d_.lIdentFlag[0];
      Text(kEdge, top_ - 72, Txt(d_.txtDevFreq), d_.txtDevFreq.cByte, kAnchorRight);
      Text(kEdge, top_ - 90, Txt(d_.txtDevCrs), d_.txtDevCrs.cByte, kAnchorRight);
      Text(kEdge, top_ - 108, Txt(d_.txtDevIdent), flag == 1 ? 220 : d_.txtDevIdent.cByte,
           kAnchorRight);
    }
  }

  void Radio() {
    const int32_t half = nd_traits::kRadioTexts / 2;
    const float bottom = pic_.originY - kSquare + 16.0f;
    for (int side = 0; side < 2; ++side) {
      const float x = side == 0 ? -kEdge : kEdge;
      const int32_t anchor = side == 0 ? kAnchorLeft : kAnchorRight;
      for (int32_t k = 0; k < half; ++k) {
        const NdText& t = d_.RadioText[side * half + k];
        Text(x, bottom + 18.0f * static_cast<float>(half - 1 - k), Txt(t), t.cByte, anchor);
      }
      const int32_t kind = d_.lNeedleKind[side];
      if (kind == 1 || kind == 2) {
        const float cy = d_.lMapKind == NDK_ARC ? 0.0f : kCentreY;
        const float r = (d_.lMapKind == NDK_ARC ? kArcPx : kRosePx) - 20.0f;
        const NdPoint h = Polar(0, cy, r, d_.fNeedle[side]);
        const NdPoint t = Polar(0, cy, r, d_.fNeedle[side] + 180.0f);
        Line(t.x, t.y, h.x, h.y, d_.lRadioColour[side], kind == 2 ? 1 : 0);
      }
    }
  }

  void States() {
    const char* state = nullptr;
    switch (d_.lDispState) {
      case NDD_NO_POSITION: state = "MAP NOT AVAIL"; break;
      case NDD_BACKUP_PLAN: state = "NAV BACK UP"; break;
      case NDD_MODE_CHANGE: state = "MODE CHANGE"; break;
      case NDD_RANGE_CHANGE: state = "RANGE CHANGE"; break;
      default: break;
    }
    const float cy = d_.lMapKind == NDK_ARC ? 120.0f : kCentreY + 60.0f;
    if (state) Text(0, cy, state, d_.lDispState == NDD_BACKUP_PLAN ? 220 : 219, kAnchorCentre);
    const char* msg = MessageText(d_.lMsgCode);
    if (*msg) Text(0, pic_.originY - kSquare + 30.0f, msg, kColourWhite, kAnchorCentre);
  }

  const SNdDisplay& d_;
  Picture pic_;
  float top_ = 0;
};

}  // namespace

const RouteStyle& StyleOf(int32_t style) {
  if (style < 0 || style >= static_cast<int32_t>(std::size(kStyles))) return kUnknownStyle;
  return kStyles[style];
}

const char* MessageText(int32_t code) {
  if (code < 0 || code >= static_cast<int32_t>(std::size(kMessages))) return "";
  return kMessages[code];
}

Picture Build(const SNdDisplay& d) { return Builder(d).Run(); }

}  // namespace ndwin
