#include "ndwin/window.h"

#include <QPaintEvent>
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
    : last_(Zeroed()),
      // The thread's own text cache, used by its paints only.
      painter_(*this, [texts = std::make_shared<TextCache>()](QPainter& p, const SNdDisplay& d, int32_t w,
                                                              int32_t h) { Paint(p, Build(d), w, h, texts.get()); },
               // Opaque: Paint fills the background first.
               QImage::Format_RGB32) {
  setWindowTitle(QString("ND %1").arg(side + 1));
  resize(size, size);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void Window::Show(const SNdDisplay& frame) {
  if (any_ && std::memcmp(&frame, last_.get(), sizeof frame) == 0) return;
  std::memcpy(last_.get(), &frame, sizeof frame);
  any_ = true;
  painter_.Request(*last_, width(), height(), devicePixelRatioF());
}

void Window::Settle() { painter_.Settle(); }

int32_t Window::Painted() { return painter_.Painted(); }

void Window::resizeEvent(QResizeEvent*) {
  if (any_) painter_.Request(*last_, width(), height(), devicePixelRatioF());
}

void Window::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  if (painter_.Draw(p, size(), devicePixelRatioF(), e->region())) return;
  // Nothing painted at this size yet (the first frame, a resize): painted
  // here, the thread's image following.
  Paint(p, any_ ? Build(*last_) : Picture{}, width(), height());
}

}  // namespace ndwin
