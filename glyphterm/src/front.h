// The board front: what a terminal window needs of a window system. The
// library holds one front; without a display it is the headless front, which
// records every call.
#pragma once
#include <cstdint>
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
};

// One recorded call of the headless front.
struct FrontCall {
  std::string what;  // "create", "destroy", "move", "invalidate", "paint", "caption", "scroll", "pump"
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

  FrontMetrics metrics;
  std::vector<FrontCall> calls;
  int32_t pumpAnswer = 0;
  // Calls of one kind, in order.
  std::vector<FrontCall> Calls(const std::string& what) const;
};

// The library's front (the headless one unless replaced); null restores it.
BoardFront& Front();
HeadlessFront& Headless();
void SetFront(BoardFront* front);

}  // namespace gt
