// The trainee's ND window of one side: paints the latest picture, scaled to
// the window's size. It lives on the display hub's QApplication.
#pragma once
#include <QWidget>
#include <cstdint>

#include "ndwin/prims.h"

namespace ndwin {

class Window : public QWidget {
 public:
  Window(int32_t side, int32_t size);  // side 0 or 1: "ND 1", "ND 2"
  void Show(Picture pic);
  const Picture& Current() const { return pic_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  Picture pic_;
};

}  // namespace ndwin
