/*
 * Maps page drawing onto a QPrinter and an optional QPainter, and builds the fixed-pitch fonts for
 * it and for the list. Page metrics come from the printer, so they work without a painter, while
 * the drawing calls then do nothing. SetFont has to run before Text, because it stores the cell
 * width and the ascent that Text places its characters by.
 */
#include "page_device.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include "viewer_text.h"

namespace tabview {

QFont FixedFont(int32_t pixelHeight) {
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  f.setPixelSize(pixelHeight > 0 ? pixelHeight : 1);
  return f;
}

QFont ListFont() {
  // Height 16, 7 pixels a character: the column widths count on it.
  QFont f = FixedFont(16);
  int advance = QFontMetrics(f).horizontalAdvance(QLatin1Char('M'));
  // A natural advance of 10 gives a stretch of 70; the floor of 50 keeps the letters from being
  // squeezed further.
  if (advance > 7) f.setStretch(std::max(50, 100 * 7 / advance));
  // Where the stretch is not enough, the size drops a pixel at a time until the advance fits,
  // ending at 7 pixels at the latest.
  for (int px = 15; px > 6 && QFontMetrics(f).horizontalAdvance(QLatin1Char('M')) > 7; --px)
    f.setPixelSize(px);
  return f;
}

QtPageDevice::QtPageDevice(QPrinter& printer, QPainter* painter, bool preview)
    : printer_(printer), painter_(painter), preview_(preview) {}

int32_t QtPageDevice::DpiX() const { return printer_.logicalDpiX(); }
int32_t QtPageDevice::DpiY() const { return printer_.logicalDpiY(); }

int32_t QtPageDevice::PhysicalWidth() const {
  return static_cast<int32_t>(printer_.paperRect(QPrinter::DevicePixel).width());
}
int32_t QtPageDevice::PhysicalHeight() const {
  return static_cast<int32_t>(printer_.paperRect(QPrinter::DevicePixel).height());
}
// The painter's origin is the printable area's corner, as on the device.
int32_t QtPageDevice::OffsetX() const {
  return static_cast<int32_t>(printer_.pageRect(QPrinter::DevicePixel).left() -
                              printer_.paperRect(QPrinter::DevicePixel).left());
}
int32_t QtPageDevice::OffsetY() const {
  return static_cast<int32_t>(printer_.pageRect(QPrinter::DevicePixel).top() -
                              printer_.paperRect(QPrinter::DevicePixel).top());
}

void QtPageDevice::SetFont(int32_t height, int32_t charWidth) {
  charWidth_ = charWidth;
  if (!painter_) return;
  QFont f = FixedFont(height);
  // Measured on the printer, so the advance is in the same units as charWidth: a wanted 30 over a
  // natural 40 gives a stretch of 75.
  QFontMetrics natural(f, &printer_);
  int advance = natural.horizontalAdvance(QLatin1Char('M'));
  if (advance > 0) f.setStretch(std::clamp(100 * charWidth / advance, 1, 4000));
  painter_->setFont(f);
  // Without a brush, Frame draws outlines and leaves what lies inside them visible.
  painter_->setBrush(Qt::NoBrush);
  ascent_ = QFontMetrics(f, &printer_).ascent();
}

void QtPageDevice::ClipTo(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (painter_) painter_->setClipRect(QRect(left, top, right - left, bottom - top));
}

void QtPageDevice::Text(int32_t x, int32_t y, const std::string& text) {
  if (!painter_) return;
  // One character per cell, whatever the font's own advance.
  QString s = FromCp1252(text);
  // y is the top of the cell, and the ascent moves it down to the baseline that drawText expects.
  for (qsizetype i = 0; i < s.size(); ++i)
    if (s[i] != QLatin1Char(' '))
      painter_->drawText(QPoint(x + static_cast<int32_t>(i) * charWidth_, y + ascent_), QString(s[i]));
}

void QtPageDevice::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  if (painter_) painter_->drawLine(x1, y1, x2, y2);
}

void QtPageDevice::Frame(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (painter_) painter_->drawRect(QRect(left, top, right - left, bottom - top));
}

}  // namespace tabview
