// The tiles a paint thread asks its window to repaint: where the new image
// differs from the one before, in whole tiles, runs of them in a row as one
// rectangle; the whole image when the two cannot be compared.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "pxqt/paint_thread.h"

namespace {

using Thread = pxqt::PaintThread<int>;

QImage Black(int w, int h, QImage::Format f = QImage::Format_RGB32) {
  QImage i(w, h, f);
  i.fill(0xFF000000);
  return i;
}

TEST(PaintThreadChanges, OnlyTheTilesWithAChangedPixel) {
  static_assert(Thread::kTile == 32);
  const QImage before = Black(100, 70);
  EXPECT_TRUE(Thread::Changed(before, before).isEmpty());
  QImage now = before;
  now.setPixel(40, 66, 0xFF00E000);  // tile column 1, tile row 2 (the last, 6 rows high)
  EXPECT_EQ(Thread::Changed(before, now), QRegion(QRect(32, 64, 32, 6)));
  now.setPixel(99, 0, 0xFFFFFFFF);   // the last tile of row 0: 4 pixels wide
  now.setPixel(64, 31, 0xFFFFFFFF);  // beside it: one rectangle for both
  EXPECT_EQ(Thread::Changed(before, now), QRegion(QRect(32, 64, 32, 6)) + QRect(64, 0, 36, 32));
  // A pixel changed back: its tile is no longer repainted.
  QImage back = now;
  back.setPixel(40, 66, 0xFF000000);
  EXPECT_EQ(Thread::Changed(now, back), QRegion(QRect(32, 64, 32, 6)));
}

TEST(PaintThreadChanges, ANewSizeOrFormatOrNoImageBeforeIsAllOfIt) {
  const QImage now = Black(50, 40);
  const QRegion all(QRect(0, 0, 50, 40));
  EXPECT_EQ(Thread::Changed(QImage(), now), all);
  EXPECT_EQ(Thread::Changed(Black(40, 50), now), all);
  EXPECT_EQ(Thread::Changed(Black(50, 40, QImage::Format_ARGB32_Premultiplied), now), all);
}

}  // namespace
