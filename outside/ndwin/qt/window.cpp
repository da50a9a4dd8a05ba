#include "ndwin/window.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "ndwin/render.h"

namespace ndwin {
namespace {

std::unique_ptr<SNdDisplay> Zeroed() {
  auto d = std::make_unique<SNdDisplay>();
  std::memset(d.get(), 0, sizeof *d);
  return d;
}

}  // namespace

Window::Window(int32_t side, int32_t size)
    : last_(Zeroed()), pending_(Zeroed()), work_(Zeroed()) {
  setWindowTitle(QString("ND %1").arg(side + 1));
  resize(size, size);
  setAttribute(Qt::WA_OpaquePaintEvent);
  thread_ = std::thread(&Window::Run, this);
}

Window::~Window() {
  {
    std::lock_guard<std::mutex> lock(mu_);
    stop_ = true;
  }
  cv_.notify_all();
  thread_.join();
}

void Window::Show(const SNdDisplay& frame) {
  if (any_ && std::memcmp(&frame, last_.get(), sizeof frame) == 0) return;
  std::memcpy(last_.get(), &frame, sizeof frame);
  any_ = true;
  std::lock_guard<std::mutex> lock(mu_);
  Request();
}

void Window::Request() {
  std::memcpy(pending_.get(), last_.get(), sizeof *last_);
  width_ = width();
  height_ = height();
  ratio_ = devicePixelRatioF();
  ++asked_;
  cv_.notify_all();
}

void Window::Settle() {
  std::unique_lock<std::mutex> lock(mu_);
  cv_.wait(lock, [this] { return done_ == asked_; });
}

int32_t Window::Painted() {
  std::lock_guard<std::mutex> lock(mu_);
  return painted_;
}

// Only the newest request is painted: one handed over while the thread
// paints replaces any other still waiting.
void Window::Run() {
  TextCache texts;  // the thread's own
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
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    {
      QPainter p(&image);
      Paint(p, Build(*work_), w, h, &texts);
    }
    lock.lock();
    image_ = std::move(image);
    imageSize_ = QSize(w, h);
    imageRatio_ = ratio;
    ++painted_;
    done_ = serial;  // a request made meanwhile waits in pending_: painted next
    cv_.notify_all();
    QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
  }
}

void Window::resizeEvent(QResizeEvent*) {
  if (!any_) return;
  std::lock_guard<std::mutex> lock(mu_);
  Request();
}

void Window::paintEvent(QPaintEvent*) {
  QImage image;
  bool fits = false;
  {
    std::lock_guard<std::mutex> lock(mu_);
    image = image_;
    fits = imageSize_ == size() && imageRatio_ == devicePixelRatioF();
  }
  QPainter p(this);
  if (fits) {
    p.drawImage(0, 0, image);
    return;
  }
  // Nothing painted at this size yet (the first frame, a resize): painted
  // here, the thread's image following.
  Paint(p, any_ ? Build(*last_) : Picture{}, width(), height());
}

}  // namespace ndwin
