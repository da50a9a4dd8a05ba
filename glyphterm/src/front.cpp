/*
 * Chooses the front that the board draws and pumps through, and supplies a headless one that needs
 * no display. The headless front appends its output calls to one ordered list, which Calls filters
 * by name, and takes its input from a queue of events. PumpOnce passes queued events to
 * DispatchBoardEvent, so board code runs as it would behind a real window. Until SetFront is given
 * a front, or after it is given null, Front returns the headless one.
 */
#include "front.h"

#include "board.h"
#include "gt.h"

namespace gt {

namespace {
// Not owned: SetFront stores only the pointer, so the front must outlive its use here.
BoardFront* g_front = nullptr;

FrontCall Rec(const char* what, int32_t slot, int32_t a = 0, int32_t b = 0, int32_t c = 0,
              int32_t d = 0, const std::string& text = {}) {
  FrontCall f;
  f.what = what;
  f.slot = slot;
  f.a = a;
  f.b = b;
  f.c = c;
  f.d = d;
  f.text = text;
  return f;
}
}

HeadlessFront& Headless() {
  static HeadlessFront h;
  return h;
}

BoardFront& Front() { return g_front ? *g_front : Headless(); }
void SetFront(BoardFront* front) { g_front = front; }

void HeadlessFront::Create(BoardWindow* w, const FrontWindowDesc& s) {
  FrontCall c = Rec("create", s.slot, s.x, s.y, s.w, s.h, s.caption);
  c.style = s.style;
  calls.push_back(c);
  calls.push_back(Rec("cursor", s.slot, s.cursor, s.topmost ? 1 : 0, 0, 0, s.icon));
}
void HeadlessFront::Destroy(BoardWindow* w) { calls.push_back(Rec("destroy", w->slot)); }
void HeadlessFront::MoveResize(BoardWindow* w, int32_t x, int32_t y, int32_t cx, int32_t cy) {
  calls.push_back(Rec("move", w->slot, x, y, cx, cy));
}
void HeadlessFront::Invalidate(BoardWindow* w, const Rect& r) {
  calls.push_back(Rec("invalidate", w->slot, r.l, r.t, r.r, r.b));
}
void HeadlessFront::Paint(BoardWindow* w) {
  calls.push_back(Rec("paint", w->slot));
  CountImage(w);
}
void HeadlessFront::SetCaption(BoardWindow* w, const std::string& text) {
  calls.push_back(Rec("caption", w->slot, 0, 0, 0, 0, text));
}
void HeadlessFront::ScrollBars(BoardWindow* w, bool h, bool v, int32_t hr, int32_t vr) {
  calls.push_back(Rec("scroll", w->slot, h, v, hr, vr));
}
int32_t HeadlessFront::PumpOnce(int32_t mode) {
  calls.push_back(Rec("pump", -1, mode));
  // Mode 1 with 3 queued events dispatches them all and returns 0; another mode dispatches one and
  // returns 1, even if that emptied the queue.
  if (events.empty()) return pumpAnswer;
  // As a peek loop: the answer says whether the last look found a message.
  int32_t most = mode == 1 ? kPumpBatch : 1;
  for (int32_t n = 0; n < most; ++n) {
    if (events.empty()) return 0;
    BoardEvent e = events.front();
    // Removed before dispatch, so a handler that pumps again does not meet the same event.
    events.pop_front();
    DispatchBoardEvent(e);
  }
  return 1;
}
bool HeadlessFront::CursorPos(int32_t& x, int32_t& y) {
  x = cursorX;
  y = cursorY;
  return true;
}
void HeadlessFront::SetCursorPos(int32_t x, int32_t y) {
  cursorX = x;
  cursorY = y;
  calls.push_back(Rec("setcursor", -1, x, y));
}
void HeadlessFront::Capture(BoardWindow* w, bool on) { calls.push_back(Rec("capture", w->slot, on)); }
void HeadlessFront::Beep(int32_t hz, int32_t ms) { calls.push_back(Rec("beep", -1, hz, ms)); }
void HeadlessFront::ScrollPos(BoardWindow* w, bool vertical, int32_t pos) {
  calls.push_back(Rec("scrollpos", w->slot, vertical, pos));
}

std::vector<FrontCall> HeadlessFront::Calls(const std::string& what) const {
  std::vector<FrontCall> out;
  for (const FrontCall& c : calls)
    if (c.what == what) out.push_back(c);
  return out;
}

}  // namespace gt
