// Drawing a picture with QPainter: into any paint device (the window) or an
// image written as PNG. Needs a QGuiApplication for fonts (the hub's).
#pragma once
#include <cstdint>
#include <string>

#include <QColor>
#include <QImage>

#include "ndwin/prims.h"

class QPainter;

namespace ndwin {

// The palette: a colour code's colour (unknown codes are white).
QColor ColourOf(int32_t code);
inline constexpr QRgb kBackground = 0xFF000000;

// Draws the picture's square scaled to the shorter side of a width x height
// area and centred in it, on the background.
void Paint(QPainter& painter, const Picture& pic, int32_t width, int32_t height);
QImage Render(const Picture& pic, int32_t width, int32_t height);
// Where a display-space point falls on a width x height image.
void ToImage(const Picture& pic, float x, float y, int32_t width, int32_t height, double* px,
             double* py);
// Writes the image as PNG; false when the file cannot be written.
bool SavePng(const QImage& image, const std::string& path);

}  // namespace ndwin
