// The Qt front under the offscreen platform: windows opened by the terminal
// show their buffers with the window's colours, and Qt's input reaches the
// runtime through the pump.
#include "board_qt.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QWidget>

#include "fixture.h"

namespace gtt {
namespace {

// One QApplication for the whole program (the display hub's, in the simulator).
class AppEnvironment : public ::testing::Environment {
 public:
  // QApplication keeps references to argc_ and argv_ rather than copies, so both are members that
  // outlive it instead of locals of SetUp.
  void SetUp() override { app_ = new QApplication(argc_, argv_); }
  void TearDown() override { delete app_; }

 private:
  int argc_ = 1;
  char name_[16] = "glyphterm_qt";
  char* argv_[2] = {name_, nullptr};
  QApplication* app_ = nullptr;
};
// Registered during static initialisation, before any test can run. GoogleTest takes ownership of
// the environment, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const kApp = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

class QtBoard : public GtTest {
 protected:
  // The front is attached before a test body calls Open, so the windows it opens can be looked up
  // through front.Widget.
  void SetUp() override {
    GtTest::SetUp();
    gt::SetFront(&front);
  }
  // The base fixture is torn down with the front still attached. The pointer is cleared
  // afterwards, before the member it points to is destroyed.
  void TearDown() override {
    GtTest::TearDown();
    gt::SetFront(nullptr);
  }
  // Draws a few boxes into plane 1 and refreshes the window.
  void Draw(TerminalRecord* t) {
    // Tests rely on these values: pixel (5, 5) lies in this box and is expected in colour 3, and
    // the rotated test counts pixels of colour 5.
    gt::FillBox(t, {2, 3, 9, 8}, 3);
    gt::FillBox(t, {12, 1, 17, 20}, 5);
    gt::FillBox(t, {20, 10, 35, 12}, 100);
    t->pfnRefreshBoard(t, -1, -1, -1, -1, -1);
  }
  QImage Grab(TerminalRecord* t) { return front.Widget(Win(t))->grab().toImage(); }
  // Takes a palette index, not a logical colour; w->Index makes that conversion first. Callers
  // mask with 0xFFFFFF so that alpha plays no part in the comparison.
  QRgb Rgb(gt::BoardWindow* w, uint8_t index) { return qRgb(w->pal[index].r, w->pal[index].g, w->pal[index].b); }

  gt::QtBoardFront front;
};

TEST_F(QtBoard, WindowShowsItsBufferInItsColours) {
  Start("[BOARD01]\nplanes=1\nvirtdx=40\nvirtdy=30\nphysdx=40\nphysdy=30\n");
  TerminalRecord* t = Open(1);
  Draw(t);
  gt::BoardWindow* w = Win(t);
  QImage img = Grab(t);
  // The size is asserted first because the loops below read every pixel up to (39, 29).
  ASSERT_EQ(img.width(), 40);
  ASSERT_EQ(img.height(), 30);
  const gt::Raster* src = w->DisplayBuffer();
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, Rgb(w, src->Get(x, y)) & 0xFFFFFF) << x << "," << y;
  EXPECT_EQ(img.pixel(5, 5) & 0xFFFFFF, Rgb(w, w->Index(3)) & 0xFFFFFF);
}

TEST_F(QtBoard, RotatedWindowShowsTheTurnedBuffer) {
  Start("[BOARD01]\nplanes=1\nrotate=1\nvirtdx=40\nvirtdy=30\nphysdx=40\nphysdy=30\n");
  TerminalRecord* t = Open(1);
  Draw(t);
  gt::BoardWindow* w = Win(t);
  QImage img = Grab(t);
  // Counts pixels in colour 5, so a blank picture or a loop that never runs cannot pass.
  int shown = 0;
  for (int y = 0; y < std::min(img.height(), w->rotated.h); ++y)
    for (int x = 0; x < std::min(img.width(), w->rotated.w); ++x) {
      uint8_t index = w->rotated.Get(x + w->physx, y + w->physy);
      ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, Rgb(w, index) & 0xFFFFFF) << x << "," << y;
      shown += index == w->Index(5);
    }
  EXPECT_GT(shown, 0);
}

TEST_F(QtBoard, StretchedWindowScalesItsView) {
  Start("[BOARD01]\nplanes=1\nwindowing=2\nvirtdx=40\nvirtdy=30\nphysdx=40\nphysdy=30\n");
  TerminalRecord* t = Open(1);
  Draw(t);
  gt::BoardWindow* w = Win(t);
  // Doubles the 40 by 30 view, so each buffer pixel covers a 2 by 2 block. The client fields hold
  // the last coordinate, hence 79 and 59.
  front.Widget(w)->resize(80, 60);
  QImage img = Grab(t);
  EXPECT_EQ(w->clientW1, 79);
  EXPECT_EQ(w->clientH1, 59);
  const gt::Raster* src = w->DisplayBuffer();
  // Samples the lower right pixel of each block: buffer pixel (39, 29) is read at (79, 59).
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      ASSERT_EQ(img.pixel(2 * x + 1, 2 * y + 1) & 0xFFFFFF, Rgb(w, src->Get(x, y)) & 0xFFFFFF) << x << "," << y;
}

TEST_F(QtBoard, ScrolledWindowMovesItsViewWithItsBars) {
  Start("[BOARD01]\nplanes=1\nwindowing=1\nvirtdx=200\nvirtdy=100\nphysdx=60\nphysdy=50\n");
  TerminalRecord* t = Open(1);
  Draw(t);
  gt::BoardWindow* w = Win(t);
  QScrollBar* bar = front.HorizontalBar(w);
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->maximum(), w->hrange);
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  // The pump has to run before the window's scroll position is checked. One page is expected to
  // equal the view width, with the bar showing the same value.
  Ov01GetMessage(1);
  EXPECT_EQ(w->hscroll, w->physdx);
  EXPECT_EQ(bar->value(), w->hscroll);
  QImage img = Grab(t);
  const gt::Raster* src = w->DisplayBuffer();
  for (int y = 0; y < w->physdy; ++y)
    for (int x = 0; x < w->physdx; ++x)
      ASSERT_EQ(img.pixel(x, y) & 0xFFFFFF, Rgb(w, src->Get(x + w->hscroll, y)) & 0xFFFFFF) << x << "," << y;
}

TEST_F(QtBoard, InputReachesTheRuntimeThroughThePump) {
  Start("[BOARD01]\nplanes=1\nvirtdx=40\nvirtdy=30\nphysdx=40\nphysdy=30\n");
  TerminalRecord* t = Open(1);
  QWidget* widget = front.Widget(Win(t));
  // Widget row 0 is the top, while the runtime counts rows from the bottom: y = 0 in a window 30
  // high is expected as 29.
  QMouseEvent move(QEvent::MouseMove, QPointF(10, 0), widget->mapToGlobal(QPointF(10, 0)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &move);
  QKeyEvent pageUp(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &pageUp);
  QKeyEvent altY(QEvent::KeyPress, Qt::Key_Y, Qt::AltModifier, "y");
  QCoreApplication::sendEvent(widget, &altY);
  QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QCoreApplication::sendEvent(widget, &a);
  // sendEvent returns once the widget has handled the event, but the logs are read only after
  // pumping, here one call more than the four events sent.
  for (int i = 0; i < 5; ++i) Ov01GetMessage(1);
  bool seen = false;
  for (const auto& m : tovrun::MouseLog(rt))
    if (m.device[0] == 10 && m.device[1] == 29) seen = true;
  EXPECT_TRUE(seen);
  std::vector<int32_t> codes;
  for (const auto& c : tovrun::CharLog(rt)) codes.push_back(c.code);
  // The whole list must match in sending order, Page Up, Alt+Y, then a, so an extra or missing
  // character fails. The mouse check accepts a match anywhere in its log.
  EXPECT_EQ(codes, (std::vector<int32_t>{0x4900, 0x4400, 'a'}));
}

}  // namespace
}  // namespace gtt
