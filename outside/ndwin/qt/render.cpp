// The palette and symbol tables and the painter over a picture.
#include <algorithm>
#include <cmath>
#include <optional>

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextLayout>
#include <unordered_map>

#include "ndwin/render.h"
#include "pxqt/text1252.h"

namespace ndwin {
namespace {

// Symbol shapes, in square pixels round the symbol's point, y down.
enum class Shape {
  kDiamond, kStar, kCircle, kHexagon, kTriangle, kCross, kCrossCircle, kAircraft, kBug, kArrow,
  kPointer, kDot, kRunway, kDescent, kClimb, kLevelFromClimb, kLevelFromDescent, kIntercept,
  kDecel, kSpeed, kTime, kHoldRight, kHoldLeft, kTrack, kGsIndex
};
struct SymbolEntry {
  int32_t code;
  Shape shape;
  float size;
};
// The record's symbol codes and the driver's own marks.
constexpr SymbolEntry kSymbols[] = {
    {NDS_AIRPORT, Shape::kStar, 8},      {NDS_VORDME, Shape::kCrossCircle, 8},
    {NDS_VOR, Shape::kCross, 8},         {NDS_DME, Shape::kCircle, 6},
    {NDS_NDB, Shape::kTriangle, 7},      {NDS_TACAN, Shape::kHexagon, 7},
    {NDS_WAYPOINT, Shape::kDiamond, 7},
    {9, Shape::kDescent, 12},            // (T/D), start of descent
    {10, Shape::kClimb, 12},             // step climb, start of climb
    {11, Shape::kLevelFromClimb, 12},    // level-off in climb
    {12, Shape::kLevelFromDescent, 12},  // level-off in descent
    {13, Shape::kIntercept, 12},         // descent path intercept
    {14, Shape::kDecel, 8},              // (DECEL)
    {15, Shape::kSpeed, 5},              // speed change
    {16, Shape::kTime, 7},               // time marker, equi-time point
    {17, Shape::kHoldRight, 1},          // hold or course reversal turning right
    {18, Shape::kHoldLeft, 1},           // the same turning left
    {kSymAircraft, Shape::kAircraft, 22}, {kSymHdgBug, Shape::kBug, 7},
    {kSymWind, Shape::kArrow, 18},       {kSymCrsPtr, Shape::kPointer, 12},
    {kSymDevDot, Shape::kDot, 3},        {kSymGsIndex, Shape::kGsIndex, 7},
    {kSymTrack, Shape::kTrack, 5},       {kSymRunway, Shape::kRunway, 10},
};
constexpr SymbolEntry kOtherSymbol = {0, Shape::kDiamond, 6};

const SymbolEntry& SymbolOf(int32_t code) {
  for (const SymbolEntry& s : kSymbols)
    if (s.code == code) return s;
  return kOtherSymbol;
}

bool Finite(float v) { return std::isfinite(v) && std::fabs(v) < 1e6f; }

// Display space -> the drawing square, y down.
QPointF Sq(const Picture& pic, float x, float y) {
  return {pic.originX + x * pic.scale, pic.originY - y * pic.scale};
}

QPen PenOf(int32_t colour, int32_t dashed, double width = 2.0) {
  QPen pen(ColourOf(colour), width);
  if (dashed) pen.setStyle(Qt::DashLine);
  return pen;
}

void Polyline(QPainter& p, std::initializer_list<QPointF> pts) {
  p.drawPolyline(QPolygonF(QList<QPointF>(pts)));
}
// An arrowhead at `tip` for a line coming from `from`.
void Head(QPainter& p, QPointF from, QPointF tip, double len) {
  const double a = std::atan2(tip.y() - from.y(), tip.x() - from.x());
  for (double s : {-0.5, 0.5})
    p.drawLine(tip, tip - QPointF(len * std::cos(a + s), len * std::sin(a + s)));
}
// A racetrack: the inbound leg up into the fix at (0, 0), turns to the right
// (side 1) or the left (side -1).
void Racetrack(QPainter& p, double side, double leg, double r) {
  p.drawLine(QPointF(0, leg), QPointF(0, 0));
  p.drawLine(QPointF(2 * r * side, 0), QPointF(2 * r * side, leg));
  const QRectF top(side > 0 ? 0 : -2 * r, -r, 2 * r, 2 * r);
  const QRectF bottom(side > 0 ? 0 : -2 * r, leg - r, 2 * r, 2 * r);
  p.drawArc(top, 0, 180 * 16);
  p.drawArc(bottom, 180 * 16, 180 * 16);
}

void DrawShape(QPainter& p, const SymbolEntry& s) {
  const double z = s.size;
  switch (s.shape) {
    case Shape::kDiamond:
      p.drawPolygon(QPolygonF({{0, -z}, {z, 0}, {0, z}, {-z, 0}}));
      break;
    case Shape::kStar:
      p.drawLine(QPointF(-z, 0), QPointF(z, 0));
      p.drawLine(QPointF(0, -z), QPointF(0, z));
      p.drawLine(QPointF(-z * .7, -z * .7), QPointF(z * .7, z * .7));
      p.drawLine(QPointF(-z * .7, z * .7), QPointF(z * .7, -z * .7));
      break;
    case Shape::kCircle:
      p.drawEllipse(QPointF(0, 0), z, z);
      break;
    case Shape::kHexagon: {
      QPolygonF h;
      for (int k = 0; k < 6; ++k)
        h << QPointF(z * std::cos(k * M_PI / 3), z * std::sin(k * M_PI / 3));
      p.drawPolygon(h);
      break;
    }
    case Shape::kTriangle:
      p.drawPolygon(QPolygonF({{0, -z}, {z, z * .8}, {-z, z * .8}}));
      break;
    case Shape::kCross:
      p.drawLine(QPointF(-z, 0), QPointF(z, 0));
      p.drawLine(QPointF(0, -z), QPointF(0, z));
      break;
    case Shape::kCrossCircle:
      p.drawEllipse(QPointF(0, 0), z * .6, z * .6);
      p.drawLine(QPointF(-z, 0), QPointF(z, 0));
      p.drawLine(QPointF(0, -z), QPointF(0, z));
      break;
    case Shape::kAircraft:
      // Fuselage from the point forward and back, wings and tail across.
      p.setPen(QPen(p.pen().color(), 4.0));
      p.drawLine(QPointF(0, -z * 0.4), QPointF(0, z));
      p.drawLine(QPointF(-z * 0.8, 0), QPointF(z * 0.8, 0));
      p.drawLine(QPointF(-z * 0.3, z * 0.8), QPointF(z * 0.3, z * 0.8));
      break;
    case Shape::kBug:
      // A triangle outside the ring, its point on the ring.
      p.drawPolygon(QPolygonF({{-z, -z}, {z, -z}, {0, z * .6}}));
      break;
    case Shape::kArrow:
      p.drawLine(QPointF(0, -z), QPointF(0, z));
      p.drawLine(QPointF(0, z), QPointF(-z / 3, z * 0.6));
      p.drawLine(QPointF(0, z), QPointF(z / 3, z * 0.6));
      break;
    case Shape::kPointer:
      p.drawPolygon(QPolygonF({{0, -z}, {z / 3, 0}, {-z / 3, 0}}));
      break;
    case Shape::kDot:
    case Shape::kSpeed:
      p.drawEllipse(QPointF(0, 0), z, z);
      break;
    case Shape::kRunway:
      p.drawRect(QRectF(-3.5, -z, 7, z));
      break;
    case Shape::kDescent:
      // Level, then down to the right.
      Polyline(p, {{-z, -z * .5}, {0, -z * .5}, {z * .8, z * .5}});
      Head(p, {0, -z * .5}, {z * .8, z * .5}, z * .5);
      break;
    case Shape::kClimb:
      Polyline(p, {{-z, z * .5}, {0, z * .5}, {z * .8, -z * .5}});
      Head(p, {0, z * .5}, {z * .8, -z * .5}, z * .5);
      break;
    case Shape::kLevelFromClimb:
      // Up to the right, then level.
      Polyline(p, {{-z, z * .5}, {-z * .1, -z * .5}, {z, -z * .5}});
      Head(p, {-z * .1, -z * .5}, {z, -z * .5}, z * .5);
      break;
    case Shape::kLevelFromDescent:
      Polyline(p, {{-z, -z * .5}, {-z * .1, z * .5}, {z, z * .5}});
      Head(p, {-z * .1, z * .5}, {z, z * .5}, z * .5);
      break;
    case Shape::kIntercept:
      // Down onto the path: an arrow meeting a bar.
      p.drawLine(QPointF(-z, -z * .6), QPointF(0, z * .4));
      Head(p, {-z, -z * .6}, {0, z * .4}, z * .5);
      p.drawLine(QPointF(-z * .6, z * .7), QPointF(z, z * .7));
      break;
    case Shape::kDecel: {
      p.drawEllipse(QPointF(0, 0), z, z);
      const QFontMetricsF fm(p.font());
      const double w = fm.horizontalAdvance(QStringLiteral("D"));
      p.drawText(QPointF(-w / 2, fm.ascent() / 2 - 1), QStringLiteral("D"));
      break;
    }
    case Shape::kTime:
      p.drawEllipse(QPointF(0, 0), z, z);
      p.drawLine(QPointF(0, 0), QPointF(0, -z * .7));
      p.drawLine(QPointF(0, 0), QPointF(z * .5, 0));
      break;
    case Shape::kHoldRight:
      Racetrack(p, 1.0, 26.0, 7.0);
      break;
    case Shape::kHoldLeft:
      Racetrack(p, -1.0, 26.0, 7.0);
      break;
    case Shape::kTrack:
      p.drawPolygon(QPolygonF({{0, -z}, {z * .6, 0}, {0, z}, {-z * .6, 0}}));
      break;
    case Shape::kGsIndex:
      p.drawPolygon(QPolygonF({{0, -z}, {z * .7, 0}, {0, z}, {-z * .7, 0}}));
      break;
  }
}

// QPainter arcs: 1/16 degree, counter-clockwise from 3 o'clock.
void DrawArc(QPainter& p, QPointF c, double r, float from, float to, bool right) {
  double sweep = right ? to - from : from - to;
  sweep = std::fmod(sweep, 360.0);
  if (sweep < 0) sweep += 360.0;
  const double start = 90.0 - from;
  const double qsweep = right ? -sweep : sweep;
  p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), static_cast<int>(std::lround(start * 16)),
            static_cast<int>(std::lround(qsweep * 16)));
}

// How far a symbol's strokes reach from its point, square pixels, pen
// included (holds are drawn at a fixed size, whatever the symbol's size).
double SymbolReach(const SymbolEntry& s) {
  if (s.shape == Shape::kHoldRight || s.shape == Shape::kHoldLeft) return 44.0;
  return 1.5 * s.size + 4.0;
}

// Where a prim's pixels may fall: within `reach` square pixels of the
// segment a-b (a point when a == b), strokes included.
struct Extent {
  QPointF a, b;
  double reach;
};

// The map's range as a disc on the square. Setting a path clip makes the
// raster engine rasterize the path, and the map's marks alternate with
// their labels, which are not clipped to it: the clip is set once and
// switched on only for a mark across its edge. A mark wholly inside the
// disc draws the same pixels without the clip, one wholly outside it draws
// none; a margin of two device pixels keeps the edge's own pixels out of
// both. Likewise the square's clip only for what reaches its edge.
struct Bounds {
  double cx, cy, r, margin;
  bool InSquare(const Extent& e) const {
    const double m = e.reach + margin;
    for (const QPointF q : {e.a, e.b})
      if (q.x() < m || q.y() < m || q.x() > kSquare - m || q.y() > kSquare - m) return false;
    return true;
  }
  bool InDisc(const Extent& e) const {
    const double m = e.reach + margin;
    return std::hypot(e.a.x() - cx, e.a.y() - cy) + m <= r &&
           std::hypot(e.b.x() - cx, e.b.y() - cy) + m <= r;
  }
  bool OutOfDisc(const Extent& e) const {
    const double dx = e.b.x() - e.a.x(), dy = e.b.y() - e.a.y(), len2 = dx * dx + dy * dy;
    const double t =
        len2 > 0 ? std::clamp(((cx - e.a.x()) * dx + (cy - e.a.y()) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(e.a.x() + t * dx - cx, e.a.y() + t * dy - cy) - e.reach - margin >= r;
  }
};

}  // namespace

QColor ColourOf(int32_t code) { return QColor::fromRgba(ArgbOf(code)); }

// The square keeps its shape: scaled to the shorter side, centred.
struct Fit {
  double scale, dx, dy;
};
Fit FitOf(int32_t width, int32_t height) {
  const double s = std::min(width, height) / static_cast<double>(kSquare);
  return {s, (width - kSquare * s) / 2, (height - kSquare * s) / 2};
}

void ToImage(const Picture& pic, float x, float y, int32_t width, int32_t height, double* px,
             double* py) {
  const QPointF q = Sq(pic, x, y);
  const Fit f = FitOf(width, height);
  *px = f.dx + q.x() * f.scale;
  *py = f.dy + q.y() * f.scale;
}

// A text as the painter takes it, its advance, its ink and its glyphs
// placed on its baseline, worked out once: the ND draws the same idents and
// figures frame after frame, and drawing the glyphs kept spares laying the
// text out again (most of a text's cost). Bounded (a few hundred texts a
// frame); past the bound it starts again.
struct TextCache::Impl {
  struct Entry {
    double advance;
    QRectF ink;  // the glyphs' ink from the text's origin on its baseline
    QList<QGlyphRun> glyphs;  // from the text's origin on its baseline
  };
  static constexpr size_t kMost = 4096;
  std::unordered_map<std::string, Entry> texts;

  const Entry& Of(const std::string& bytes, const QFont& font, const QFontMetricsF& fm) {
    auto it = texts.find(bytes);
    if (it != texts.end()) return it->second;
    if (texts.size() >= kMost) texts.clear();
    QString s = px::qt::FromCp1252(bytes);
    const double advance = fm.horizontalAdvance(s);
    const QRectF ink = fm.tightBoundingRect(s);
    QTextLayout layout(s, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    QList<QGlyphRun> glyphs = layout.glyphRuns();
    const QPointF baseline(line.isValid() ? line.x() : 0.0, line.isValid() ? line.ascent() : 0.0);
    for (QGlyphRun& run : glyphs) {
      QList<QPointF> at = run.positions();
      for (QPointF& q : at) q -= baseline;
      run.setPositions(at);
    }
    return texts.emplace(bytes, Entry{advance, ink, std::move(glyphs)}).first->second;
  }
};

namespace {

// The extent of a prim the painter draws; none for one it skips (a
// coordinate not finite) or a fill, which may surround anything.
std::optional<Extent> ExtentOf(const Prim& q, const Picture& pic, const QFont& font,
                               const QFontMetricsF& fm, double scale, TextCache::Impl& texts) {
  const double pen = q.width > 0 ? q.width : 3.0;
  const QPointF at = Sq(pic, q.x0, q.y0);
  switch (q.kind) {
    case PrimKind::kLine:
    case PrimKind::kSegment:
      if (!Finite(q.x1) || !Finite(q.y1)) return std::nullopt;
      return Extent{at, Sq(pic, q.x1, q.y1), pen};
    case PrimKind::kArc:
    case PrimKind::kCircle:
      if (!Finite(q.radius) || q.radius <= 0) return std::nullopt;
      return Extent{at, at, q.radius * scale + pen};
    case PrimKind::kText: {
      const TextCache::Impl::Entry& t = texts.Of(q.text, font, fm);
      const double x = q.anchor == kAnchorCentre ? at.x() - t.advance / 2
                       : q.anchor == kAnchorRight ? at.x() - t.advance : at.x();
      // The glyphs' ink where the text is drawn (its baseline as below),
      // with a pixel for the smoothing.
      const QRectF ink = t.ink.translated(x, at.y() + fm.ascent() / 2 - 1);
      const double half = ink.height() / 2 + 1.0, mid = ink.center().y();
      return Extent{QPointF(ink.left() + half, mid),
                    QPointF(std::max(ink.left(), ink.right() - half), mid), half + 1.0};
    }
    case PrimKind::kSymbol:
      return Extent{at, at, SymbolReach(SymbolOf(q.code))};
    case PrimKind::kFill:
      return std::nullopt;
  }
  return std::nullopt;
}

// A position in the painter's fixed point (64ths of a pixel), cut toward
// zero as the painter cuts it.
double Fixed64(double v) { return static_cast<int>(v * 64.0) / 64.0; }

// Glyphs laid out from a text's origin on its baseline, drawn at `origin`
// on the very pixels QPainter::drawText gives the text there: on an
// unscaled painter drawText places the first glyph at the origin cut to
// 64ths, moved by the transform and cut again, and adds the advances to
// it in 64ths, so the glyphs are drawn from that point without the
// transform (the sums then exact); a scaled painter takes them as they are.
void DrawGlyphs(QPainter& p, QPointF origin, const QList<QGlyphRun>& glyphs) {
  const QTransform world = p.worldTransform();
  const QTransform& m = p.deviceTransform();
  if (m.type() > QTransform::TxTranslate || p.deviceTransform() != world) {
    for (const QGlyphRun& run : glyphs) p.drawGlyphRun(origin, run);
    return;
  }
  const QPointF at(Fixed64(m.dx() + Fixed64(origin.x())), Fixed64(m.dy() + origin.y()));
  p.setWorldTransform(QTransform());
  for (const QGlyphRun& run : glyphs) p.drawGlyphRun(at, run);
  p.setWorldTransform(world);
}

}  // namespace

TextCache::TextCache() : impl_(std::make_unique<Impl>()) {}
TextCache::~TextCache() = default;

void Paint(QPainter& p, const Picture& pic, int32_t width, int32_t height, TextCache* cache) {
  TextCache local;
  TextCache::Impl& texts = cache ? *cache->impl_ : *local.impl_;
  p.save();
  p.fillRect(QRectF(0, 0, width, height), QColor::fromRgba(kBackground));
  const Fit fit = FitOf(width, height);
  p.translate(fit.dx, fit.dy);
  p.scale(fit.scale, fit.scale);
  const QRectF square(0, 0, kSquare, kSquare);
  // The map's range on the square: the map's marks are clipped to it.
  QPainterPath range;
  const double rr = Finite(pic.clipR) ? pic.clipR * pic.scale : kSquare;
  range.addEllipse(Sq(pic, pic.clipX, pic.clipY), rr, rr);
  QPainterPath squarePath;
  squarePath.addRect(square);
  const QPainterPath mapClip = range.intersected(squarePath);
  // Two device pixels and one square pixel of margin at any scale.
  const QPointF rangeCentre = Sq(pic, pic.clipX, pic.clipY);
  const Bounds bounds{rangeCentre.x(), rangeCentre.y(), rr,
                      1.0 + (fit.scale > 0 ? 2.0 / fit.scale : kSquare)};
  // Crisp lines as on the display itself; smooth text.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  QFont font("DejaVu Sans Mono");
  font.setPixelSize(16);
  font.setBold(true);
  p.setFont(font);
  const QFontMetricsF fm(font);
  const double scale = Finite(pic.scale) && pic.scale > 0 ? pic.scale : 1.0;
  p.setClipPath(mapClip);  // rasterized once, switched on and off below
  bool rangeClipOn = true;
  for (const Prim& q : pic.prims) {
    if (!Finite(q.x0) || !Finite(q.y0)) continue;
    const std::optional<Extent> e = ExtentOf(q, pic, p.font(), fm, scale, texts);
    // The map's marks take the range clip (the square within it), the
    // others the square's; a clip that cannot change a pixel is left off.
    bool rangeClip = false, squareClip = false;
    if (q.map != 0) {
      if (e && bounds.OutOfDisc(*e)) continue;
      rangeClip = !e || !bounds.InDisc(*e) || !bounds.InSquare(*e);
    } else {
      squareClip = !e || !bounds.InSquare(*e);
    }
    if (rangeClip != rangeClipOn) {
      rangeClipOn = rangeClip;
      p.setClipping(rangeClip);
    }
    if (squareClip) {
      p.save();
      p.setClipRect(square);
    }
    p.setBrush(Qt::NoBrush);
    switch (q.kind) {
      case PrimKind::kLine:
      case PrimKind::kSegment: {
        if (!Finite(q.x1) || !Finite(q.y1)) break;
        const double w = q.width > 0 ? q.width : q.kind == PrimKind::kSegment ? 3.0 : 2.0;
        p.setPen(PenOf(q.colour, q.dashed, w));
        p.drawLine(Sq(pic, q.x0, q.y0), Sq(pic, q.x1, q.y1));
        break;
      }
      case PrimKind::kArc:
        if (!Finite(q.radius) || !Finite(q.from) || !Finite(q.to) || q.radius <= 0) break;
        p.setPen(PenOf(q.colour, q.dashed, q.width > 0 ? q.width : 2.0));
        DrawArc(p, Sq(pic, q.x0, q.y0), q.radius * scale, q.from, q.to, q.right != 0);
        break;
      case PrimKind::kCircle:
        if (!Finite(q.radius) || q.radius <= 0) break;
        p.setPen(PenOf(q.colour, q.dashed, q.width > 0 ? q.width : 2.0));
        p.drawEllipse(Sq(pic, q.x0, q.y0), q.radius * scale, q.radius * scale);
        break;
      case PrimKind::kText: {
        const TextCache::Impl::Entry& t = texts.Of(q.text, p.font(), fm);
        const double w = t.advance;
        const QPointF at = Sq(pic, q.x0, q.y0);
        const double x = q.anchor == kAnchorCentre ? at.x() - w / 2
                         : q.anchor == kAnchorRight ? at.x() - w : at.x();
        p.setPen(ColourOf(q.colour));
        DrawGlyphs(p, QPointF(x, at.y() + fm.ascent() / 2 - 1), t.glyphs);
        break;
      }
      case PrimKind::kSymbol: {
        const SymbolEntry& s = SymbolOf(q.code);
        p.save();
        p.translate(Sq(pic, q.x0, q.y0));
        if (Finite(q.angle)) p.rotate(q.angle);
        p.setPen(PenOf(q.colour, 0));
        if (s.shape == Shape::kDot || s.shape == Shape::kBug || s.shape == Shape::kSpeed ||
            s.shape == Shape::kGsIndex)
          p.setBrush(ColourOf(q.colour));
        DrawShape(p, s);
        p.restore();
        break;
      }
      case PrimKind::kFill: {
        QPolygonF poly;
        for (const NdPoint& pt : q.points)
          if (Finite(pt.x) && Finite(pt.y)) poly << Sq(pic, pt.x, pt.y);
        p.setPen(Qt::NoPen);
        p.setBrush(ColourOf(q.colour));
        p.drawPolygon(poly);
        break;
      }
    }
    if (squareClip) p.restore();
  }
  p.restore();
}

QImage Render(const Picture& pic, int32_t width, int32_t height) {
  QImage image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32);
  QPainter p(&image);
  Paint(p, pic, image.width(), image.height());
  p.end();
  return image;
}

bool SavePng(const QImage& image, const std::string& path) {
  return image.save(QString::fromLocal8Bit(path.c_str()), "PNG");
}

}  // namespace ndwin
