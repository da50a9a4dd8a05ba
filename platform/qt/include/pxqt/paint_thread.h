// A window's pictures painted off the thread that hands them over: the
// host's thread hands a state over (a copy), a thread of the window's own
// paints the newest state into an image of the window's size, and the
// window's paintEvent draws that image. A state handed over while another
// is painted replaces any still waiting; the window is asked to repaint
// once each image is done. A window that paints every pixel opaque asks
// for Format_RGB32: the format of the screen's backing store, so that its
// paintEvent copies the image as it stands (no conversion, no blending).
//
//   pxqt::PaintThread<Strip> painter_{*this, PaintStrip};   // a window's member
//   painter_.Request(strip, width(), height(), devicePixelRatioF());
//   if (!painter_.Draw(p, size(), devicePixelRatioF())) PaintStrip(p, strip, ...);  // paintEvent
#pragma once
#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <QSize>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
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
  // Draws the last image when it was painted at `size` and `ratio`; false
  // when none was (the caller then paints itself). The image is the
  // window's size in its pixels: drawn without scaling, and an opaque one
  // is copied (composition Source draws the same pixels as SourceOver
  // there, without the per-pixel blend).
  bool Draw(QPainter& p, QSize size, double ratio) {
    QImage image;
    {
      std::lock_guard<std::mutex> lock(mu_);
      if (imageSize_ != size || imageRatio_ != ratio) return false;
      image = image_;
    }
    if (!image.hasAlphaChannel()) p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, image);
    return true;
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
      lock.lock();
      image_ = std::move(image);
      imageSize_ = QSize(w, h);
      imageRatio_ = ratio;
      ++painted_;
      done_ = serial;  // a request made meanwhile waits in pending_: painted next
      cv_.notify_all();
      QWidget* window = &window_;
      QMetaObject::invokeMethod(window, [window] { window->update(); }, Qt::QueuedConnection);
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
