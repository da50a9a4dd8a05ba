// The Qt front of the board windows: one top-level widget per terminal
// window, painting the window's display buffer with its colour table and
// turning Qt's input into board events for the pump. It uses the process's
// QApplication (the display hub's); it never makes one.
//
//   gt::QtBoardFront front;       // after the QApplication exists
//   gt::SetFront(&front);         // windows opened from now on are Qt windows
//   ... Ov01Init(1, ...); Ov01GetMessage(1);
//   gt::SetFront(nullptr);        // before the front goes
#pragma once
#include <deque>
#include <map>

#include "front.h"

class QScrollBar;
class QWidget;

namespace gt {

class QtBoardFront : public BoardFront {
 public:
  QtBoardFront();
  ~QtBoardFront() override;

  FrontMetrics Metrics() override;
  void Create(BoardWindow* w, const FrontWindowDesc& desc) override;
  void Destroy(BoardWindow* w) override;
  void MoveResize(BoardWindow* w, int32_t x, int32_t y, int32_t cx, int32_t cy) override;
  void Invalidate(BoardWindow* w, const Rect& client) override;
  void Paint(BoardWindow* w) override;
  void SetCaption(BoardWindow* w, const std::string& text) override;
  void ScrollBars(BoardWindow* w, bool h, bool v, int32_t hRange, int32_t vRange) override;
  int32_t PumpOnce(int32_t mode) override;
  bool CursorPos(int32_t& x, int32_t& y) override;
  void SetCursorPos(int32_t x, int32_t y) override;
  void Capture(BoardWindow* w, bool on) override;
  void Beep(int32_t hz, int32_t ms) override;
  void ScrollPos(BoardWindow* w, bool vertical, int32_t pos) override;

  // The widget of a board window (null when it has none).
  QWidget* Widget(const BoardWindow* w) const;
  // The horizontal bar of a scrolled window (null when it has none).
  QScrollBar* HorizontalBar(const BoardWindow* w) const;
  // Queues an event for the pump (the widgets call it).
  void Post(const BoardEvent& e) { events_.push_back(e); }

 private:
  std::map<const BoardWindow*, QWidget*> widgets_;
  std::deque<BoardEvent> events_;
};

}  // namespace gt
