// The page maker's device over a QPrinter and the painter drawing on it.
#pragma once
#include <QFont>
#include <QPainter>
#include <QPrinter>

#include "page_maker.h"

namespace tabview {

class QtPageDevice : public PageDevice {
 public:
  QtPageDevice(QPrinter& printer, QPainter* painter, bool preview);

  int32_t DpiX() const override;
  int32_t DpiY() const override;
  int32_t PhysicalWidth() const override;
  int32_t PhysicalHeight() const override;
  int32_t OffsetX() const override;
  int32_t OffsetY() const override;
  bool IsPreview() const override { return preview_; }

  void SetFont(int32_t height, int32_t charWidth) override;
  void ClipTo(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void Text(int32_t x, int32_t y, const std::string& text) override;
  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  void Frame(int32_t left, int32_t top, int32_t right, int32_t bottom) override;

 private:
  QPrinter& printer_;
  QPainter* painter_;
  bool preview_;
  int32_t charWidth_ = 30;
  int32_t ascent_ = 0;
};

// The fixed-pitch font of the list and of printing.
QFont FixedFont(int32_t pixelHeight);
// The list's font: 16 pixels high, at most 7 pixels a character.
QFont ListFont();

}  // namespace tabview
