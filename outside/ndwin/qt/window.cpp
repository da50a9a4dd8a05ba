#include "ndwin/window.h"

#include <QPainter>

#include "ndwin/render.h"

namespace ndwin {

Window::Window(int32_t side, int32_t size) {
  setWindowTitle(QString("ND %1").arg(side + 1));
  resize(size, size);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void Window::Show(Picture pic) {
  pic_ = std::move(pic);
  update();
}

void Window::paintEvent(QPaintEvent*) {
  QPainter p(this);
  Paint(p, pic_, width(), height());
}

}  // namespace ndwin
