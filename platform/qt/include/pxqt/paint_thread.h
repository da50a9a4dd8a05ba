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
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace pxqt {

template <class State>
class PaintThread {
 public:
  // Paints a state at a size in the window's pixels; called on the thread only.
  using PaintFn = std::function<void(QPainter&, const State&, int32_t w, int32_t h)>;

  PaintThread(QWidget& window, PaintFn paint,
              QImage::Format format = QImage::Format_ARGB32_Premultiplied)
      : window_(window), paint_(std::move(paint)), format_(format), pending_(std::make_unique<State>()),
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
      cv_.wait(lock, [this] { return stop_ || done_ != asked_; });
      if (stop_) return;
      std::swap(pending_, work_);
      const uint64_t serial = asked_;
      const int32_t w = std::max(1, width_), h = std::max(1, height_);
      const double ratio = ratio_ > 0 ? ratio_ : 1.0;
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
      lock.lock();
      const QImage before = image_;
      lock.unlock();
      const QRegion changed = ratio == 1.0 ? Changed(before, image) : QRegion(QRect(0, 0, w, h));
      lock.lock();
      image_ = std::move(image);
      imageSize_ = QSize(w, h);
      imageRatio_ = ratio;
      ++painted_;
      done_ = serial;  // a request made meanwhile waits in pending_: painted next
      cv_.notify_all();
      if (changed.isEmpty()) continue;
      QWidget* window = &window_;
      QMetaObject::invokeMethod(window, [window, changed] { window->update(changed); }, Qt::QueuedConnection);
    }
  }

  QWidget& window_;
  PaintFn paint_;
  const QImage::Format format_;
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
  std::thread thread_;  // last: started once the rest is set
};

}  // namespace pxqt
