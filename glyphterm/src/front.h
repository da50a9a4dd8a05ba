// The board front: what a terminal window needs of a window system. The
// library holds one front; without a display it is the headless front, which
// records every call.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "raster.h"

namespace gt {

struct BoardWindow;

struct FrontMetrics {
  int32_t borderX = 1, borderY = 1;   // plain border
  int32_t frameX = 4, frameY = 4;     // sizing frame
  int32_t caption = 18;               // caption bar height
  int32_t hscrollH = 16, vscrollW = 16;
};

struct FrontWindowDesc {
  int32_t slot = 0;
  std::string caption, icon;
  int32_t x = 0, y = 0, w = 0, h = 0;  // outer rectangle
  uint32_t style = 0;
  bool topmost = false;
  int32_t cursor = 1;                  // cursor kind of the profile
};

class BoardFront {
 public:
  virtual ~BoardFront() = default;
  virtual FrontMetrics Metrics() = 0;
  virtual void Create(BoardWindow* w, const FrontWindowDesc& desc) = 0;
  virtual void Destroy(BoardWindow* w) = 0;
  virtual void MoveResize(BoardWindow* w, int32_t x, int32_t y, int32_t cx, int32_t cy) = 0;
  // Marks a client rectangle (inclusive) for repainting.
  virtual void Invalidate(BoardWindow* w, const Rect& client) = 0;
  // Paints what is invalid at once.
  virtual void Paint(BoardWindow* w) = 0;
  virtual void SetCaption(BoardWindow* w, const std::string& text) = 0;
  virtual void ScrollBars(BoardWindow* w, bool h, bool v, int32_t hRange, int32_t vRange) = 0;
  // Dispatches waiting messages (mode 1: up to 100); answers the last result.
  virtual int32_t PumpOnce(int32_t mode) = 0;
  // Screen cursor; CursorPos answers false when it cannot be read.
  virtual bool CursorPos(int32_t& x, int32_t& y) = 0;
  virtual void SetCursorPos(int32_t x, int32_t y) = 0;
  // Mouse capture between a button press and its release.
  virtual void Capture(BoardWindow* w, bool on) = 0;
  // A sound that does not hold the caller.
  virtual void Beep(int32_t hz, int32_t ms) = 0;
  // Thumb position of a scroll bar.
  virtual void ScrollPos(BoardWindow* w, bool vertical, int32_t pos) = 0;
};

// What a window system reports of a board window, in the board's terms
// (client coordinates, key state bits, board keys); the board handles it
// when the pump dispatches it (DispatchBoardEvent in board.h).
enum class BoardEventKind {
  kMouseMove, kButtonDown, kButtonUp, kChar, kSysChar, kKeyDown, kScroll, kDestroy, kMove,
};
struct BoardEvent {
  BoardEventKind kind = BoardEventKind::kMouseMove;
  int32_t slot = 0;        // window slot
  int32_t x = 0, y = 0;    // client point (mouse move), screen position (move)
  uint32_t keys = 0;       // key state bits (mouse move)
  int32_t code = 0;        // button, character, board key or scroll action
  int32_t pos = 0;         // thumb position (scroll)
  bool vertical = false;   // scroll bar
};

// One recorded call of the headless front.
struct FrontCall {
  // "create", "cursor", "destroy", "move", "invalidate", "paint", "caption",
  // "scroll", "scrollpos", "pump", "setcursor", "capture", "beep"
  std::string what;
  int32_t slot = -1;
  int32_t a = 0, b = 0, c = 0, d = 0;
  std::string text;
  uint32_t style = 0;
};

class HeadlessFront : public BoardFront {
 public:
  FrontMetrics Metrics() override { return metrics; }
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

  FrontMetrics metrics;
  std::vector<FrontCall> calls;
  // Answer of a pump that finds no scripted event waiting.
  int32_t pumpAnswer = 0;
  // Scripted events, dispatched by the pump as a window system would.
  std::deque<BoardEvent> events;
  int32_t cursorX = 0, cursorY = 0;
  // Calls of one kind, in order.
  std::vector<FrontCall> Calls(const std::string& what) const;
};

// The library's front (the headless one unless replaced); null restores it.
BoardFront& Front();
HeadlessFront& Headless();
void SetFront(BoardFront* front);

}  // namespace gt
