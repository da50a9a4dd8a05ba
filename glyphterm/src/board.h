// The board window's input and pump, display-free: a front turns what its
// window system reports into BoardEvents, and the pump hands them here.
//
//   Headless().events.push_back({BoardEventKind::kMouseMove, slot, 10, 0});
//   Ov01GetMessage(1);   // dispatches it: Ov00WriteMouse with (10, 479)
#pragma once
#include <cstdint>
#include <string>

#include "front.h"

namespace gt {

struct BoardWindow;

// The most messages one pump in mode 1 dispatches.
inline constexpr int32_t kPumpBatch = 100;

// Key state bits of a mouse message.
enum BoardKeyState : uint32_t {
  kKeyLeft = 0x01,
  kKeyRight = 0x02,
  kKeyShift = 0x04,
  kKeyControl = 0x08,
  kKeyMiddle = 0x10,
};

// Buttons as TovRun numbers them.
enum BoardButton : int32_t { kButtonNone = 0, kButtonLeft = 1, kButtonRight = 2, kButtonMiddle = 4 };

// Keys that reach TovRun as a scan code.
enum class BoardKey : int32_t {
  kPageUp, kPageDown, kEnd, kHome, kLeft, kUp, kRight, kDown, kInsert, kDelete,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12, kOther,
};

// Scroll bar actions.
enum class ScrollAction : int32_t { kLineBack, kLineForward, kPageBack, kPageForward, kThumb };

// The code TovRun gets for a key (scan code in the high byte), 0 for none.
int32_t KeyCode(BoardKey key);

// Buttons a mouse move reports: one button alone, else none.
int32_t ButtonsOf(uint32_t keys);

// Device and user points of a client point.
struct BoardPoints {
  int16_t device[2];
  int16_t user[2];
};
BoardPoints MousePoints(const BoardWindow* w, int32_t x, int32_t y);

// The frame-rate count of a paint; sets the caption once a second.
void CountImage(BoardWindow* w);

// A style-2 window is never activated and its click is discarded.
bool ActivatesOnClick(const BoardWindow* w);

void DispatchBoardEvent(const BoardEvent& e);

}  // namespace gt
