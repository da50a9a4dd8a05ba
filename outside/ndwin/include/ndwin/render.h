// Drawing a picture with QPainter: into any paint device (the window) or an
// image written as PNG. Needs a QGuiApplication for fonts (the hub's).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <QColor>
#include <QImage>

#include "ndwin/prims.h"

class QPainter;

namespace ndwin {

// The palette: a colour code's colour (unknown codes are white).
QColor ColourOf(int32_t code);
inline constexpr QRgb kBackground = 0xFF000000;

// Texts laid out once and kept from frame to frame (an ident is drawn
// again every frame): a painter's own, used by one thread at a time.
class TextCache {
 public:
  TextCache();
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;
  struct Impl;

 private:
  friend void Paint(QPainter&, const struct Picture&, int32_t, int32_t, TextCache*);
  std::unique_ptr<Impl> impl_;
};

// Draws the picture's square scaled to the shorter side of a width x height
// area and centred in it, on the background; with a cache, the texts it
// holds are not laid out again.
void Paint(QPainter& painter, const Picture& pic, int32_t width, int32_t height,
           TextCache* texts = nullptr);
QImage Render(const Picture& pic, int32_t width, int32_t height);
// Where a display-space point falls on a width x height image.
void ToImage(const Picture& pic, float x, float y, int32_t width, int32_t height, double* px,
             double* py);
// Writes the image as PNG; false when the file cannot be written.
bool SavePng(const QImage& image, const std::string& path);

}  // namespace ndwin
