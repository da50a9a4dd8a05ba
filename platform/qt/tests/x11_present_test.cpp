// A paint thread's window on a real X display (an Xvfb of the test's own;
// skipped where none is installed): the images reach the screen from the
// paint thread, pixel for pixel, with no repaint of the Qt window on the
// thread that owns it; what another window uncovers and a new size are
// put again.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "pxqt/paint_thread.h"

namespace {

using Clock = std::chrono::steady_clock;

// The picture of state n: black, a red square 40 pixels wide at x = 10 n,
// y = 20, and a green pixel at (5, 5 + n).
void PaintState(QPainter& p, const int& n, int32_t w, int32_t h) {
  p.fillRect(0, 0, w, h, QColor(0, 0, 0));
  p.fillRect(10 * n, 20, 40, 40, QColor(255, 0, 0));
  p.fillRect(5, 5 + n, 1, 1, QColor(0, 255, 0));
}

QImage Expected(int n, int w, int h) {
  QImage i(w, h, QImage::Format_RGB32);
  QPainter p(&i);
  PaintState(p, n, w, h);
  return i;
}

class Shown : public QWidget {
 public:
  Shown() : painter_(*this, PaintState, QImage::Format_RGB32) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(200, 120);
  }
  pxqt::PaintThread<int>& Painter() { return painter_; }
  int paints = 0;  // paintEvents on the Qt thread

 protected:
  void paintEvent(QPaintEvent* e) override {
    ++paints;
    QPainter p(this);
    if (!painter_.Draw(p, size(), devicePixelRatioF(), e->region())) p.fillRect(rect(), Qt::black);
  }

 private:
  pxqt::PaintThread<int> painter_;
};

class X11PresentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin", xvfb;
    for (size_t from = 0; from <= dirs.size() && xvfb.empty();) {
      const size_t to = std::min(dirs.find(':', from), dirs.size());
      const std::string file = dirs.substr(from, to - from) + "/Xvfb";
      if (to > from && ::access(file.c_str(), X_OK) == 0) xvfb = file;
      from = to + 1;
    }
    if (xvfb.empty()) return;
    int fds[2];
    if (::pipe(fds) != 0) return;
    server_ = ::fork();
    if (server_ == 0) {
      ::close(fds[0]);
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 1);
      ::dup2(null, 2);
      const std::string fd = std::to_string(fds[1]);
      ::execl(xvfb.c_str(), xvfb.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten",
              "tcp", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    std::string number;
    char c;
    while (server_ > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) return;
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    static int argc = 3;
    static char a0[] = "x11_present_test", a1[] = "-platform", a2[] = "xcb";
    static char* argv[] = {a0, a1, a2, nullptr};
    app_ = new QApplication(argc, argv);
  }
  static void TearDownTestSuite() {
    delete app_;
    app_ = nullptr;
    if (server_ > 0) {
      ::kill(server_, SIGTERM);
      ::waitpid(server_, nullptr, 0);
    }
    server_ = 0;
  }
  void SetUp() override {
    if (!app_) GTEST_SKIP() << "no Xvfb";
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  }

  // Events handled until `done`, or two seconds.
  template <class F>
  static bool Until(F done) {
    const auto end = Clock::now() + std::chrono::seconds(2);
    while (!done()) {
      if (Clock::now() > end) return false;
      QApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
  static void Open(Shown& w) {
    w.show();
    ASSERT_TRUE(Until([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }));
    Idle();
  }
  // Events handled for a tenth of a second (the window's activation, its
  // first paints).
  static void Idle() {
    const auto end = Clock::now() + std::chrono::milliseconds(100);
    while (Clock::now() < end) {
      QApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // What the screen shows where the window is.
  static QImage OnScreen(const QWidget& w) {
    const QPoint at = w.mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), w.width(), w.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  // State n handed over and painted.
  static void Hand(Shown& w, int n) {
    w.Painter().Request(n, w.width(), w.height(), w.devicePixelRatioF());
    w.Painter().Settle();
  }

  static inline QApplication* app_ = nullptr;
  static inline pid_t server_ = 0;
};

TEST_F(X11PresentTest, EachImageReachesTheScreenFromThePaintThreadWithNoRepaintOnTheQtThread) {
  Shown w;
  Open(w);
  Hand(w, 0);
  ASSERT_TRUE(w.Painter().Presenting());
  Idle();
  const int paints = w.paints;
  for (int n = 1; n <= 4; ++n) {
    Hand(w, n);
    QApplication::processEvents();
    const QImage shown = OnScreen(w);
    EXPECT_EQ(shown, Expected(n, 200, 120)) << "state " << n;
    // Hand-worked pixels: the square's corners, the green dot, black beside them.
    EXPECT_EQ(shown.pixel(10 * n, 20), 0xFFFF0000u) << n;
    EXPECT_EQ(shown.pixel(10 * n + 39, 59), 0xFFFF0000u) << n;
    EXPECT_EQ(shown.pixel(10 * n + 40, 59), 0xFF000000u) << n;
    EXPECT_EQ(shown.pixel(5, 5 + n), 0xFF00FF00u) << n;
    EXPECT_EQ(shown.pixel(5, 4 + n), 0xFF000000u) << n;
  }
  EXPECT_EQ(w.paints, paints);  // the Qt thread painted none of them
}

TEST_F(X11PresentTest, WhatAnotherWindowUncoversIsPutAgain) {
  Shown w;
  Open(w);
  Hand(w, 3);
  Hand(w, 2);
  ASSERT_TRUE(w.Painter().Presenting());
  ASSERT_TRUE(Until([&] { return OnScreen(w) == Expected(2, 200, 120); }));
  {
    // A white window over it, then gone.
    QWidget cover;
    cover.setAutoFillBackground(true);
    cover.setPalette(QPalette(Qt::white));
    cover.setGeometry(QRect(w.mapToGlobal(QPoint(0, 0)), w.size()));
    cover.show();
    ASSERT_TRUE(Until([&] { return cover.windowHandle()->isExposed(); }));
    ASSERT_TRUE(Until([&] { return OnScreen(w).pixel(150, 100) == 0xFFFFFFFFu; }));
  }
  EXPECT_TRUE(Until([&] { return OnScreen(w) == Expected(2, 200, 120); }));
}

TEST_F(X11PresentTest, ANewSizeIsShownWhole) {
  Shown w;
  Open(w);
  Hand(w, 1);
  ASSERT_TRUE(w.Painter().Presenting());
  w.resize(260, 150);
  ASSERT_TRUE(Until([&] { return w.width() == 260 && w.height() == 150; }));
  Hand(w, 5);
  QApplication::processEvents();
  EXPECT_EQ(OnScreen(w), Expected(5, 260, 150));
}

TEST_F(X11PresentTest, AnImageWithAlphaIsLeftToQt) {
  struct Blended : QWidget {
    pxqt::PaintThread<int> painter{*this, PaintState};  // ARGB32_Premultiplied
  } w;
  w.resize(100, 80);
  w.show();
  ASSERT_TRUE(Until([&] { return w.windowHandle() && w.windowHandle()->isExposed(); }));
  w.painter.Request(1, w.width(), w.height(), w.devicePixelRatioF());
  w.painter.Settle();
  EXPECT_FALSE(w.painter.Presenting());
}

}  // namespace
