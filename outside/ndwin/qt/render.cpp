// The palette and symbol tables and the painter over a picture.
#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "ndwin/render.h"
#include "pxqt/text1252.h"

namespace ndwin {
namespace {

struct PaletteEntry {
  int32_t code;
  QRgb rgb;
};
constexpr PaletteEntry kPalette[] = {
    {167, 0xFF00E0E0},  // DIR TO target
    {217, 0xFFFFFFFF},  // white
    {218, 0xFF30C0FF},  // cyan
    {219, 0xFF20E020},  // green
    {220, 0xFFFFC000},  // amber
    {221, 0xFFFF3030},  // red
    {222, 0xFFFF40FF},  // magenta
    {243, 0xFFFFFF40},  // TRUE highlight
    {244, 0xFFFFFF40},  // ILS scale highlight
};

// Symbol shapes, in pixels round the symbol's point, y up.
enum class Shape { kDiamond, kStar, kCircle, kHexagon, kSquare, kTriangle, kAircraft, kBug,
                   kArrow, kPointer, kDot, kCross };
struct SymbolEntry {
  int32_t code;
  Shape shape;
  float size;
};
constexpr SymbolEntry kSymbols[] = {
    {NDS_AIRPORT, Shape::kStar, 8},     {NDS_VORDME, Shape::kHexagon, 7},
    {NDS_VOR, Shape::kCross, 7},        {NDS_DME, Shape::kSquare, 6},
    {NDS_NDB, Shape::kTriangle, 7},     {NDS_TACAN, Shape::kHexagon, 6},
    {NDS_WAYPOINT, Shape::kDiamond, 7}, {kSymAircraft, Shape::kAircraft, 22},
    {kSymHdgBug, Shape::kBug, 7},       {kSymWind, Shape::kArrow, 18},
    {kSymCrsPtr, Shape::kPointer, 12},  {kSymDevDot, Shape::kDot, 3},
    {kSymConstraint, Shape::kCircle, 6},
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
  return {pic.originX + x, pic.originY - y};
}

QPen PenOf(int32_t colour, int32_t dashed, double width = 2.0) {
  QPen pen(ColourOf(colour), width);
  if (dashed) pen.setStyle(Qt::DashLine);
  return pen;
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
    case Shape::kSquare:
      p.drawRect(QRectF(-z, -z, 2 * z, 2 * z));
      break;
    case Shape::kTriangle:
      p.drawPolygon(QPolygonF({{0, -z}, {z, z}, {-z, z}}));
      break;
    case Shape::kAircraft:
      // Fuselage from the point forward and back, wings and tail across.
      p.setPen(QPen(p.pen().color(), 4.0));
      p.drawLine(QPointF(0, -z * 0.4), QPointF(0, z));
      p.drawLine(QPointF(-z * 0.8, 0), QPointF(z * 0.8, 0));
      p.drawLine(QPointF(-z * 0.3, z * 0.8), QPointF(z * 0.3, z * 0.8));
      break;
    case Shape::kBug:
      p.drawPolygon(QPolygonF({{-z, -z}, {z, -z}, {z, z}, {0, 0}, {-z, z}}));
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
      p.drawEllipse(QPointF(0, 0), z, z);
      break;
    case Shape::kCross:
      p.drawLine(QPointF(-z, -z), QPointF(z, z));
      p.drawLine(QPointF(-z, z), QPointF(z, -z));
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

}  // namespace

QColor ColourOf(int32_t code) {
  for (const PaletteEntry& e : kPalette)
    if (e.code == code) return QColor::fromRgba(e.rgb);
  return QColor(Qt::white);
}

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

void Paint(QPainter& p, const Picture& pic, int32_t width, int32_t height) {
  p.save();
  p.fillRect(QRectF(0, 0, width, height), QColor::fromRgba(kBackground));
  const Fit fit = FitOf(width, height);
  p.translate(fit.dx, fit.dy);
  p.scale(fit.scale, fit.scale);
  p.setClipRect(QRectF(0, 0, kSquare, kSquare));
  // Crisp lines as on the display itself; smooth text.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  QFont font("DejaVu Sans Mono");
  font.setPixelSize(16);
  font.setBold(true);
  p.setFont(font);
  const QFontMetricsF fm(font);
  for (const Prim& q : pic.prims) {
    if (!Finite(q.x0) || !Finite(q.y0)) continue;
    p.setBrush(Qt::NoBrush);
    switch (q.kind) {
      case PrimKind::kLine:
      case PrimKind::kSegment:
        if (!Finite(q.x1) || !Finite(q.y1)) break;
        p.setPen(PenOf(q.colour, q.dashed, q.kind == PrimKind::kSegment ? 3.0 : 2.0));
        p.drawLine(Sq(pic, q.x0, q.y0), Sq(pic, q.x1, q.y1));
        break;
      case PrimKind::kArc:
        if (!Finite(q.radius) || !Finite(q.from) || !Finite(q.to) || q.radius <= 0) break;
        p.setPen(PenOf(q.colour, q.dashed));
        DrawArc(p, Sq(pic, q.x0, q.y0), q.radius, q.from, q.to, q.right != 0);
        break;
      case PrimKind::kCircle:
        if (!Finite(q.radius) || q.radius <= 0) break;
        p.setPen(PenOf(q.colour, q.dashed));
        p.drawEllipse(Sq(pic, q.x0, q.y0), q.radius, q.radius);
        break;
      case PrimKind::kText: {
        const QString s = px::qt::FromCp1252(q.text);
        const double w = fm.horizontalAdvance(s);
        const QPointF at = Sq(pic, q.x0, q.y0);
        const double x = q.anchor == kAnchorCentre ? at.x() - w / 2
                         : q.anchor == kAnchorRight ? at.x() - w : at.x();
        p.setPen(ColourOf(q.colour));
        p.drawText(QPointF(x, at.y() + fm.ascent() / 2 - 1), s);
        break;
      }
      case PrimKind::kSymbol: {
        const SymbolEntry& s = SymbolOf(q.code);
        p.save();
        p.translate(Sq(pic, q.x0, q.y0));
        if (Finite(q.angle)) p.rotate(q.angle);
        p.setPen(PenOf(q.colour, 0));
        if (s.shape == Shape::kDot || s.shape == Shape::kBug) p.setBrush(ColourOf(q.colour));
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
