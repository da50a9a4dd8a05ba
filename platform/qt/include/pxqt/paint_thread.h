// A window's pictures painted off the thread that hands them over: the
// host's thread hands a state over (a copy), a thread of the window's own
// paints the newest state into an image of the window's size, and the
// window's paintEvent draws that image. A state handed over while another
// is painted replaces any still waiting; once each image is done the window
// is asked to repaint the part of it that differs from the image before
// (tiles of kTile pixels; all of it at a new size), and its paintEvent
// copies only what it is asked to paint (that, or what an expose
// uncovers): a frame that moves a few marks costs the host's thread their
// tiles, not the whole window. A window that paints every pixel opaque asks
// for Format_RGB32: the format of the screen's backing store, so that its
// paintEvent copies the image as it stands (no conversion, no blending).
// On an X display such an opaque image at one screen pixel a pixel goes
// to the screen from the thread itself (pxqt/x11_present.h: a window of its
// own over the Qt window, fed the changed tiles through shared memory): the
// host's thread then neither repaints nor waits on the server for it, and
// the Qt window paints only when Qt asks (an expose, a grab).
//
//   pxqt::PaintThread<Strip> painter_{*this, PaintStrip};   // a window's member
//   painter_.Request(strip, width(), height(), devicePixelRatioF());
//   if (!painter_.Draw(p, size(), devicePixelRatioF(), e->region())) PaintStrip(p, strip, ...);  // paintEvent
#pragma once
#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QRegion>
#include <QSize>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "pxqt/x11_present.h"

namespace pxqt {

template <class State>
class PaintThread {
 public:
  // Paints a state at a size in the window's pixels; called on the thread only.
  using PaintFn = std::function<void(QPainter&, const State&, int32_t w, int32_t h)>;

  PaintThread(QWidget& window, PaintFn paint,
              QImage::Format format = QImage::Format_ARGB32_Premultiplied)
      : window_(window), paint_(std::move(paint)), format_(format),
        presentable_(format == QImage::Format_RGB32 && X11Present::Possible()), pending_(std::make_unique<State>()),
        work_(std::make_unique<State>()), thread_(&PaintThread::Run, this) {}
  ~PaintThread() {
    {
      std::lock_guard<std::mutex> lock(mu_);
      stop_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  PaintThread(const PaintThread&) = delete;
  PaintThread& operator=(const PaintThread&) = delete;

  // `state` to be painted at `w` x `h` (`ratio` screen pixels a pixel).
  void Request(const State& state, int32_t w, int32_t h, double ratio) {
    std::lock_guard<std::mutex> lock(mu_);
    *pending_ = state;
    width_ = w;
    height_ = h;
    ratio_ = ratio;
    // The window's X id once Qt made it (never made here: that is Qt's).
    nativeWindow_ = presentable_ && ratio == 1.0 ? static_cast<uint64_t>(window_.internalWinId()) : 0;
    ++asked_;
    cv_.notify_all();
  }
  // Waits until the last state handed over is painted.
  void Settle() {
    std::unique_lock<std::mutex> lock(mu_);
    cv_.wait(lock, [this] { return done_ == asked_; });
  }
  // Images painted since the thread started.
  int32_t Painted() {
    std::lock_guard<std::mutex> lock(mu_);
    return painted_;
  }
  // Whether the images go to the screen from the thread (X11Present) rather
  // than through the window's paintEvent.
  bool Presenting() {
    std::lock_guard<std::mutex> lock(mu_);
    return presenting_;
  }
  // Draws the part `area` of the last image when it was painted at `size`
  // and `ratio`; false when none was (the caller then paints itself). The
  // image is the window's size in its pixels: drawn without scaling, and an
  // opaque one is copied (composition Source draws the same pixels as
  // SourceOver there, without the per-pixel blend).
  bool Draw(QPainter& p, QSize size, double ratio, const QRegion& area) {
    QImage image;
    {
      std::lock_guard<std::mutex> lock(mu_);
      if (imageSize_ != size || imageRatio_ != ratio) return false;
      image = image_;
    }
    if (!image.hasAlphaChannel()) p.setCompositionMode(QPainter::CompositionMode_Source);
    if (ratio != 1.0) {
      p.drawImage(0, 0, image);
      return true;
    }
    for (const QRect& r : area & QRect(QPoint(0, 0), size)) p.drawImage(r.topLeft(), image, r);
    return true;
  }
  bool Draw(QPainter& p, QSize size, double ratio) {
    return Draw(p, size, ratio, QRegion(QRect(QPoint(0, 0), size)));
  }

  // The side of the square tiles two images are compared by.
  static constexpr int kTile = 32;
  // Where `now` differs from `before` (same size and format), in tiles;
  // all of `now` when they cannot be compared.
  static QRegion Changed(const QImage& before, const QImage& now) {
    const QRect all(QPoint(0, 0), now.size());
    if (before.size() != now.size() || before.format() != now.format() || before.depth() != 32) return all;
    QRegion changed;
    const int w = now.width(), h = now.height();
    for (int ty = 0; ty < h; ty += kTile) {
      const int rows = std::min(kTile, h - ty);
      int runFrom = -1;  // the first tile of a run of changed tiles in this row
      for (int tx = 0;; tx += kTile) {
        const bool end = tx >= w;  // past the row's last tile: a run still open ends there
        bool differs = false;
        if (!end) {
          const size_t bytes = static_cast<size_t>(std::min(kTile, w - tx)) * 4;
          for (int y = ty; y < ty + rows && !differs; ++y)
            differs = std::memcmp(before.constScanLine(y) + tx * 4, now.constScanLine(y) + tx * 4, bytes) != 0;
        }
        if (differs && runFrom < 0) runFrom = tx;
        if (!differs && runFrom >= 0) {
          changed += QRect(runFrom, ty, std::min(tx, w) - runFrom, rows);
          runFrom = -1;
        }
        if (end) break;
      }
    }
    return changed;
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mu_);
    for (;;) {
      // While presenting, what the server lost is put again now and then.
      const auto ready = [this] { return stop_ || done_ != asked_; };
      if (present_)
        cv_.wait_for(lock, std::chrono::milliseconds(kExposePollMs), ready);
      else
        cv_.wait(lock, ready);
      if (stop_) break;
      if (done_ == asked_) {
        lock.unlock();
        const QRegion lost = present_->Exposed();
        const bool kept = lost.isEmpty() || present_->Put(image_, lost);
        if (!kept) StopPresenting();
        lock.lock();
        if (kept) continue;
        presenting_ = false;
        QWidget* window = &window_;
        QMetaObject::invokeMethod(window, [window] { window->update(); }, Qt::QueuedConnection);
        continue;
      }
      std::swap(pending_, work_);
      const uint64_t serial = asked_;
      const int32_t w = std::max(1, width_), h = std::max(1, height_);
      const double ratio = ratio_ > 0 ? ratio_ : 1.0;
      const uint64_t native = nativeWindow_;
      lock.unlock();
      // In the screen's pixels, as a paint on the window itself would be.
      QImage image(static_cast<int>(std::ceil(w * ratio)), static_cast<int>(std::ceil(h * ratio)),
                   format_);
      image.setDevicePixelRatio(ratio);
      {
        QPainter p(&image);
        paint_(p, *work_, w, h);
      }
      // What changed since the image before (a new size: everything).
      const QRegion changed = ratio == 1.0 ? Changed(image_, image) : QRegion(QRect(0, 0, w, h));
      // On the screen from here when the window is on X: all of it when
      // just opened, else what changed and what the server lost.
      if (native == 0) {
        // Not on X, or at a ratio other than 1, which Qt scales.
        present_.reset();
        presentedOn_ = 0;
      } else if (native != presentedOn_ && (native != failedOn_ || failures_ < kOpenTries)) {
        StopPresenting();
        present_ = X11Present::Open(native, image.size());
        if (present_) {
          presentedOn_ = native;
          if (!present_->Put(image, QRegion(image.rect()))) StopPresenting();
        } else {
          // Qt may not have sent the window to the server yet: tried again
          // with the next images.
          failures_ = native == failedOn_ ? failures_ + 1 : 1;
          failedOn_ = native;
        }
      } else if (present_ && !present_->Put(image, changed + present_->Exposed())) {
        StopPresenting();
      }
      lock.lock();
      image_ = std::move(image);
      imageSize_ = QSize(w, h);
      imageRatio_ = ratio;
      ++painted_;
      done_ = serial;  // a request made meanwhile waits in pending_: painted next
      const bool presented = present_ != nullptr;
      const bool repaintAll = presenting_ && !presented;  // back to the Qt window: all of it
      presenting_ = presented;
      cv_.notify_all();
      if (presented || (changed.isEmpty() && !repaintAll)) continue;
      const QRegion area = repaintAll ? QRegion(QRect(0, 0, w, h)) : changed;
      QWidget* window = &window_;
      QMetaObject::invokeMethod(window, [window, area] { window->update(area); }, Qt::QueuedConnection);
    }
    lock.unlock();
    present_.reset();  // its window goes before the Qt window it lies on
  }

  // Back to the window's paintEvent (the window or the display went).
  void StopPresenting() {
    if (present_) {
      failedOn_ = presentedOn_;
      failures_ = kOpenTries;
    }
    present_.reset();
    presentedOn_ = 0;
  }

  QWidget& window_;
  PaintFn paint_;
  const QImage::Format format_;
  const bool presentable_;  // an opaque image on an X display
  // Milliseconds between two looks for what the server lost while presenting.
  static constexpr int kExposePollMs = 20;
  // Images a window is tried on before it is left to Qt.
  static constexpr int kOpenTries = 3;
  std::mutex mu_;
  std::condition_variable cv_;
  std::unique_ptr<State> pending_, work_;  // the request's state; the thread's
  int32_t width_ = 0, height_ = 0;         // the request's size
  double ratio_ = 1.0;
  uint64_t asked_ = 0, done_ = 0;  // requests made and painted
  bool stop_ = false;
  QImage image_;  // the last image painted
  QSize imageSize_;
  double imageRatio_ = 1.0;
  int32_t painted_ = 0;
  uint64_t nativeWindow_ = 0;  // the request's X window (0: none, or not to present on)
  bool presenting_ = false;    // the last image went to the screen from the thread
  // The thread's own.
  std::unique_ptr<X11Present> present_;
  uint64_t presentedOn_ = 0, failedOn_ = 0;  // the X window presented on; one that could not be
  int failures_ = 0;                          // on failedOn_
  std::thread thread_;  // last: started once the rest is set
};

}  // namespace pxqt
