// Board window input and the message pump: mouse points and buttons, keys,
// scrolling, the frame-rate caption, the cursor wrap between two screens
// and the off-window events.
#include "board.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

#include "gt.h"
#include "px/clock.h"
#include "tovrun/tovrun.h"

namespace gt {

namespace {

// A beep for a refused click or key.
constexpr int32_t kBeepHz = 1000, kBeepMs = 500;
// System character 'y' (Alt+y) reaches TovRun as F10.
constexpr int32_t kAltY = 121, kAltYCode = 0x4400;
// Off-window point sent while the cursor is outside a window.
constexpr int16_t kOffWindow = -10000;
// Cursor wrap: two screens of 1280 x 1024 side by side, the second turned.
constexpr int32_t kScreenW = 1280, kScreenH = 1024, kWrapEdge = 1276;
constexpr double kSecondsPerDay = 86400.0;

struct KeyRow {
  BoardKey key;
  int32_t code;
};
constexpr KeyRow kKeys[] = {
    {BoardKey::kPageUp, 0x4900}, {BoardKey::kPageDown, 0x5100}, {BoardKey::kEnd, 0x4F00},
    {BoardKey::kHome, 0x4700},   {BoardKey::kLeft, 0x4B00},     {BoardKey::kUp, 0x4800},
    {BoardKey::kRight, 0x4D00},  {BoardKey::kDown, 0x5000},     {BoardKey::kInsert, 0x5200},
    {BoardKey::kDelete, 0x5300}, {BoardKey::kF1, 0x3B00},       {BoardKey::kF2, 0x3C00},
    {BoardKey::kF3, 0x3D00},     {BoardKey::kF4, 0x3E00},       {BoardKey::kF5, 0x3F00},
    {BoardKey::kF6, 0x4000},     {BoardKey::kF7, 0x4100},       {BoardKey::kF8, 0x4200},
    {BoardKey::kF9, 0x4300},     {BoardKey::kF10, 0x4400},      {BoardKey::kF11, 0x5700},
    {BoardKey::kF12, 0x5800},
};

double SecondsOfDay() {
  px::SystemTime t = px::UtcNow();
  return (t.wHour * 60.0 + t.wMinute) * 60.0 + t.wSecond + t.wMilliseconds * 0.001;
}

// "%3.1f" in the C form whatever the locale.
std::string OneDecimal(double v) {
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1);
  std::string s(buf, r.ec == std::errc{} ? r.ptr : buf);
  if (s.size() < 3) s.insert(0, 3 - s.size(), ' ');
  return s;
}

void BeepOnRefusal(int32_t answer) {
  if ((answer & 0xFF) == 0) Front().Beep(kBeepHz, kBeepMs);
}

void SendChar(BoardWindow* w, int32_t code) {
  RuntimeRecord* rt = w->term ? w->term->pRuntime : nullptr;
  BeepOnRefusal(Ov00WriteChar(code, 2, rt));
}

void Button(BoardWindow* w, int32_t button, bool down) {
  if (button != kButtonLeft && button != kButtonRight) return;
  int32_t answer = Ov00WriteMouse(w->mouseUser, w->mouseDevice, button, down ? 0 : 1, w->term);
  Library& lib = Lib();
  if (down) {
    lib.captured = true;
    Front().Capture(w, true);
  } else {
    BeepOnRefusal(answer);
    lib.captured = false;
    Front().Capture(w, false);
  }
}

void Scroll(BoardWindow* w, bool vertical, ScrollAction action, int32_t thumb) {
  if (w->windowing != 1) return;
  int32_t& pos = vertical ? w->vscroll : w->hscroll;
  int32_t view = vertical ? w->physdy : w->physdx;
  int32_t origin = vertical ? w->physy : w->physx;
  int32_t drawing = vertical ? w->drawdy : w->drawdx;
  int32_t old = pos;
  switch (action) {
    case ScrollAction::kLineBack:
      if (pos > 0) --pos;
      break;
    case ScrollAction::kLineForward:
      if (pos + view < drawing - origin) ++pos;
      break;
    case ScrollAction::kPageBack:
      pos = std::max(pos - view, 0);
      break;
    case ScrollAction::kPageForward:
      // A vertical page moves by the view height less the view's origin.
      pos = std::max(std::min(pos + (vertical ? view - origin : view), drawing - origin - view), 0);
      break;
    case ScrollAction::kThumb:
      pos = thumb;
      break;
  }
  if (pos == old) return;
  Front().Invalidate(w, {0, 0, w->physdx - 1, w->physdy - 1});
  Front().Paint(w);
  Front().ScrollPos(w, vertical, pos);
}

// The client area strictly contains the point (its edges are outside).
bool ClientContains(const BoardWindow* w, int32_t x, int32_t y) {
  int32_t left = w->screenX + w->borderX, top = w->screenY + w->borderY;
  return x > left && x < left + w->physdx && y > top && y < top + w->physdy;
}

// Moves the cursor between the two screens when wrap is on; answers where
// the cursor is now.
void WrapCursor(Library& lib, int32_t& x, int32_t& y) {
  int32_t oldX = lib.cursorX, oldY = lib.cursorY;
  if (!lib.onSecond) {
    if (x < kWrapEdge) return;
    x = 2 * kScreenW - y * kScreenW / kScreenH;
    y = 10;
    lib.onSecond = true;
  } else if (y > 4) {
    // The second screen is turned: its motion is turned back.
    int32_t nx = std::clamp(oldX + oldY - y, kScreenW, 2 * kScreenW - 1);
    int32_t ny = std::clamp(x + oldY - oldX, 0, kScreenH - 1);
    x = nx;
    y = ny;
  } else {
    y = kScreenH - 1 + (kScreenW - x) * kScreenH / kScreenW;
    x = kScreenW - 10;
    lib.onSecond = false;
  }
  Front().SetCursorPos(x, y);
}

// Pump steps before the messages: follow the cursor, tell the windows it
// left that it is outside them.
void FollowCursor() {
  Library& lib = Lib();
  int32_t x, y;
  if (!Front().CursorPos(x, y)) return;
  if (lib.cursorX < 0) {
    lib.cursorX = x;
    lib.cursorY = y;
    return;
  }
  if (x == lib.cursorX && y == lib.cursorY) return;
  if (lib.cursorWrap) WrapCursor(lib, x, y);
  lib.cursorX = x;
  lib.cursorY = y;
  if (lib.captured) return;
  const int16_t off[2] = {kOffWindow, kOffWindow};
  for (BoardWindow* w : lib.slots)
    if (w && !ClientContains(w, x, y)) Ov00WriteMouse(off, off, kButtonNone, 0, w->term);
}

}  // namespace

int32_t KeyCode(BoardKey key) {
  for (const KeyRow& k : kKeys)
    if (k.key == key) return k.code;
  return 0;
}

int32_t ButtonsOf(uint32_t keys) {
  switch (keys) {
    case kKeyLeft: return kButtonLeft;
    case kKeyRight: return kButtonRight;
    case kKeyMiddle: return kButtonMiddle;
    default: return kButtonNone;
  }
}

BoardPoints MousePoints(const BoardWindow* w, int32_t x, int32_t y) {
  // Buffer column and row of the client point.
  int64_t sx, sy;
  if (w->windowing == 0) {
    sx = int64_t{x} + w->physx;
    sy = int64_t{y} + w->physy;
  } else if (w->windowing == 1) {
    sx = int64_t{x} + w->physx + w->hscroll;
    sy = int64_t{y} + w->physy + w->vscroll;
  } else if (w->clientW1 > 0 && w->clientH1 > 0) {
    sx = int64_t{x} * w->physdx / w->clientW1 + w->physx;
    sy = int64_t{y} * w->physdy / w->clientH1 + w->physy;
  } else {
    // A client of one pixel or none: every point is the view's origin.
    sx = w->physx;
    sy = w->physy;
  }
  int64_t dx, dy, ux = 0, uy = 0;
  if (!w->rotate) {
    dx = sx;
    dy = int64_t{w->virtdy} - sy - 1;  // device y counts from the bottom
    if (w->virtdx > 0) ux = dx * w->userdx / w->virtdx;
    if (w->virtdy > 0) uy = dy * w->userdy / w->virtdy;
  } else {
    dx = sy;
    dy = sx;
    if (w->virtdy > 0) ux = dx * w->userdy / w->virtdy;
    if (w->virtdx > 0) uy = dy * w->userdx / w->virtdx;
  }
  auto i16 = [](int64_t v) {
    return static_cast<int16_t>(std::clamp<int64_t>(v, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
  };
  return {{i16(dx), i16(dy)}, {i16(ux), i16(uy)}};
}

void CountImage(BoardWindow* w) {
  if (!w->image) return;
  if (w->imagesTotal == 0) {
    w->imagesTotal = w->imagesRecent = 1;
    w->imageTime = SecondsOfDay();
    return;
  }
  if (w->imagesRecent % 10 == 0) {
    double now = SecondsOfDay();
    double elapsed = now - w->imageTime;
    if (elapsed < 0) elapsed += kSecondsPerDay;  // past midnight
    if (elapsed >= 1.0) {
      char total[16];
      std::snprintf(total, sizeof total, "%05d", static_cast<int>(w->imagesTotal));
      Front().SetCaption(w, std::string(total) + " images -> " + OneDecimal(w->imagesRecent / elapsed) +
                                " i/s");
      w->imageTime = now;
      w->imagesRecent = 0;
    }
  }
  if (w->imagesTotal < std::numeric_limits<int32_t>::max()) ++w->imagesTotal;
  ++w->imagesRecent;
}

bool ActivatesOnClick(const BoardWindow* w) { return w->style != 2; }

void DispatchBoardEvent(const BoardEvent& e) {
  if (e.slot < 0 || e.slot >= kSlots) return;
  BoardWindow* w = Lib().slots[e.slot];
  if (!w) return;
  switch (e.kind) {
    case BoardEventKind::kMouseMove: {
      BoardPoints p = MousePoints(w, e.x, e.y);
      std::copy(p.device, p.device + 2, w->mouseDevice);
      std::copy(p.user, p.user + 2, w->mouseUser);
      Ov00WriteMouse(w->mouseUser, w->mouseDevice, ButtonsOf(e.keys), 0, w->term);
      return;
    }
    case BoardEventKind::kButtonDown:
    case BoardEventKind::kButtonUp:
      Button(w, e.code, e.kind == BoardEventKind::kButtonDown);
      return;
    case BoardEventKind::kChar:
      SendChar(w, e.code);
      return;
    case BoardEventKind::kSysChar:
      if (e.code == kAltY) SendChar(w, kAltYCode);
      return;
    case BoardEventKind::kKeyDown:
      if (int32_t code = KeyCode(static_cast<BoardKey>(e.code))) SendChar(w, code);
      return;
    case BoardEventKind::kScroll:
      Scroll(w, e.vertical, static_cast<ScrollAction>(e.code), e.pos);
      return;
    case BoardEventKind::kDestroy:
      if (w->term && w->term->pRuntime) w->term->pRuntime->lWindowDestroyed = 1;
      return;
    case BoardEventKind::kMove:
      w->screenX = e.x;
      w->screenY = e.y;
      return;
  }
}

}  // namespace gt

extern "C" int32_t Ov01GetMessage(int32_t mode) {
  using namespace gt;
  Library& lib = Lib();
  if (lib.closing) return 1;
  // Cursor, wrap and off-window events come even with the messages off.
  FollowCursor();
  if (!lib.messageFlag) return 0;
  ServiceTimers();
  return Front().PumpOnce(mode);
}
