// Checked-in PNGs the painter gave for checked-in dumps (tests/data/, made
// by ndsnap before the painter learnt to spare the range clip): the same
// dump rendered now must give the same picture. A few pixels of slack allow
// for a font build that rounds one glyph edge otherwise; none differ here.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <QImage>

#include "ndwin/dump.h"
#include "ndwin/render.h"

namespace ndwintest {

// Differing pixels of the dump `dump` rendered at the golden's size, or -1
// when the dump or the golden cannot be read.
inline int DiffersFromGolden(const std::string& dump, const std::string& golden) {
  std::ifstream in(dump, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  auto record = std::make_unique<SNdDisplay>();
  std::string error;
  if (!ndwin::ReadDump(text.str(), record.get(), &error)) return -1;
  const QImage want = QImage(QString::fromStdString(golden)).convertToFormat(QImage::Format_ARGB32);
  if (want.isNull()) return -1;
  const QImage got = ndwin::Render(ndwin::Build(*record), want.width(), want.height())
                         .convertToFormat(QImage::Format_ARGB32);
  int differ = 0;
  for (int y = 0; y < want.height(); ++y)
    for (int x = 0; x < want.width(); ++x) differ += got.pixel(x, y) != want.pixel(x, y);
  return differ;
}

// The slack: one pixel in 2 000.
inline int GoldenSlack(const std::string& golden) {
  const QImage want(QString::fromStdString(golden));
  return want.width() * want.height() / 2000;
}

}  // namespace ndwintest
