// The trainee's ND window of one side. The frames it is handed are built
// and painted by a thread of its own into an image of the window's size,
// which it puts on the screen itself on an X display (elsewhere the
// window draws the finished image at the next pump): the host's thread,
// which hands the frames and pumps the window's events, only copies the
// record. A frame equal to the last one handed is not painted
// again. It lives on the display hub's QApplication.
#pragma once
#include <QWidget>
#include <cstdint>
#include <memory>

#include "pxqt/paint_thread.h"
#include "records/nd_display.h"

namespace ndwin {

class Window : public QWidget {
 public:
  Window(int32_t side, int32_t size);  // side 0 or 1: "ND 1", "ND 2"
  // Hands a frame over; the window shows it once painted (on X at once,
  // elsewhere at the next pump after that). A frame the same as the last
  // one changes nothing.
  void Show(const SNdDisplay& frame);
  // Waits until the last frame handed over is painted at the window's size
  // (tests, and before a grab).
  void Settle();
  // Frames painted by the thread since the window opened.
  int32_t Painted();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  std::unique_ptr<SNdDisplay> last_;  // the host's side: the last frame handed over
  bool any_ = false;                  // a frame was handed over
  pxqt::PaintThread<SNdDisplay> painter_;
};

}  // namespace ndwin
