// Board window input and the message pump through the headless front:
// scripted window-system events in, TovRun's mouse and key calls out.
#include "board.h"

#include "fixture.h"

namespace gtt {
namespace {

using gt::BoardEvent;
using gt::BoardEventKind;
using gt::BoardKey;
using gt::ScrollAction;
using gt::tools::Front;

// Ends with a line break inside its section, so a test can append further BOARD01 keys or open
// another section.
const char* kView = "[BOARD01]\nplanes=1\nvirtdx=640\nvirtdy=480\nphysdx=640\nphysdy=480\n";

// Events posted here only wait in the headless front; the runtime's mouse and key logs change when
// Ov01GetMessage dispatches them.
class Board : public GtTest {
 protected:
  // Events name their window by slot, so the terminal must have an open window when this is read.
  int32_t SlotOf(TerminalRecord* t) { return Win(t)->slot; }
  void Post(BoardEvent e) { Front().events.push_back(e); }
  void Move(TerminalRecord* t, int32_t x, int32_t y, uint32_t keys = 0) {
    Post({BoardEventKind::kMouseMove, SlotOf(t), x, y, keys});
  }
  void Button(TerminalRecord* t, int32_t button, bool down) {
    Post({down ? BoardEventKind::kButtonDown : BoardEventKind::kButtonUp, SlotOf(t), 0, 0, 0, button});
  }
  // Dispatches everything scripted so far.
  void Pump() {
    while (!Front().events.empty()) Ov01GetMessage(1);
  }
  // Needs at least one logged mouse call, as back() on an empty log is undefined. Off-window calls
  // share the log and can be the last one.
  const tovrun::MouseCall& LastMouse() { return tovrun::MouseLog(rt).back(); }
  void CursorTo(int32_t x, int32_t y) {
    Front().cursorX = x;
    Front().cursorY = y;
  }
  // Off-window events sent so far.
  size_t OffWindowEvents() {
    size_t n = 0;
    // An off-window call is told from a real move by -10000 in both device values and in the user
    // x.
    for (const auto& m : tovrun::MouseLog(rt))
      if (m.device[0] == -10000 && m.device[1] == -10000 && m.user[0] == -10000) ++n;
    return n;
  }
  // Takes milliseconds since midnight, below 86400000 so that the hour stays under 24: 86399000
  // becomes 23:59:59.000. The date is left alone, so passing midnight makes the clock jump back.
  void SetTimeOfDayMs(uint32_t ms) {
    clock.utc.wHour = static_cast<uint16_t>(ms / 3600000);
    clock.utc.wMinute = static_cast<uint16_t>(ms / 60000 % 60);
    clock.utc.wSecond = static_cast<uint16_t>(ms / 1000 % 60);
    clock.utc.wMilliseconds = static_cast<uint16_t>(ms % 1000);
  }
};

TEST_F(Board, MouseMoveReportsOneButtonHeldAlone) {
  Start(kView);
  TerminalRecord* t = Open(1);
  // Left, right and middle alone report 1, 2 and 4. A second button, Shift or Control turns the
  // report into 0, not into a combined mask.
  const struct {
    uint32_t keys;
    int32_t buttons;
  } cases[] = {
      {0, 0},
      {gt::kKeyLeft, 1},
      {gt::kKeyRight, 2},
      {gt::kKeyMiddle, 4},
      {gt::kKeyLeft | gt::kKeyRight, 0},
      {gt::kKeyLeft | gt::kKeyShift, 0},
      {gt::kKeyRight | gt::kKeyControl, 0},
  };
  for (const auto& c : cases) {
    Move(t, 5, 5, c.keys);
    Pump();
    EXPECT_EQ(LastMouse().buttons, c.buttons) << "keys " << c.keys;
    EXPECT_EQ(LastMouse().release, 0);
    EXPECT_EQ(LastMouse().term, t);
  }
}

struct PointCase {
  const char* name;
  const char* profile;
  int32_t x, y;
  int16_t device[2], user[2];
};

TEST_F(Board, ClientPointsBecomeDeviceAndUserPoints) {
  // Client y counts down from the top, device y up from the bottom: 480 - 0 - 1 = 479. User space
  // halves that to 5 and 239, the fraction dropped. The inner view adds its offset first: x is 100
  // + 10 = 110, y is 480 - (50 + 20) - 1 = 409. The rotated board swaps the two values and does
  // not flip y.
  const PointCase cases[] = {
      {"unscaled: y from the bottom", kView, 10, 0, {10, 479}, {10, 479}},
      {"scaled user space",
       "[BOARD01]\nplanes=1\nvirtdx=640\nvirtdy=480\nphysdx=640\nphysdy=480\nuserdx=320\nuserdy=240\n",
       10, 0, {10, 479}, {5, 239}},
      {"view inside the buffer",
       "[BOARD01]\nplanes=1\nvirtdx=640\nvirtdy=480\nphysx=100\nphysy=50\nphysdx=200\nphysdy=100\n",
       10, 20, {110, 409}, {110, 409}},
      {"rotated: row and column exchanged",
       "[BOARD01]\nplanes=1\nrotate=1\nvirtdx=800\nvirtdy=600\nphysdx=800\nphysdy=600\n", 10, 20,
       {20, 10}, {20, 10}},
  };
  for (const auto& c : cases) {
    // Each case has its own profile and so needs a fresh runtime. On the first pass rt is still
    // null; later it holds the previous case's runtime.
    gt::tools::ResetLibrary();
    tovrun::Destroy(rt);
    Start(c.profile);
    TerminalRecord* t = Open(1);
    Move(t, c.x, c.y);
    Pump();
    const auto& m = LastMouse();
    EXPECT_EQ(m.device[0], c.device[0]) << c.name;
    EXPECT_EQ(m.device[1], c.device[1]) << c.name;
    EXPECT_EQ(m.user[0], c.user[0]) << c.name;
    EXPECT_EQ(m.user[1], c.user[1]) << c.name;
    // Takes the terminal off the fixture's list; TearDown would otherwise close it against a later
    // case's runtime.
    Close(t);
  }
}

TEST_F(Board, StretchedViewScalesByTheClientSize) {
  Start("[BOARD01]\nplanes=1\nwindowing=2\nvirtdx=640\nvirtdy=480\nphysdx=200\nphysdy=100\n");
  TerminalRecord* t = Open(1);
  // A client of 401 x 201 pixels shows the 200 x 100 view at twice its size.
  Win(t)->clientW1 = 400;
  Win(t)->clientH1 = 200;
  // At twice the size, client point 100, 50 is view point 50, 25; device y then counts from the
  // bottom of the 480 high drawing and gives 454.
  Move(t, 100, 50);
  Pump();
  EXPECT_EQ(LastMouse().device[0], 50);
  EXPECT_EQ(LastMouse().device[1], 480 - 25 - 1);
  // A client one pixel wide: every point is the view's origin.
  Win(t)->clientW1 = 0;
  // clientW1 is the width less one, so scaling by it would divide by zero here. clientH1 is still
  // 200, yet y falls back to the origin too: 479, not 454.
  Move(t, 100, 50);
  Pump();
  EXPECT_EQ(LastMouse().device[0], 0);
  EXPECT_EQ(LastMouse().device[1], 479);
}

TEST_F(Board, ReleaseRefusedByTheRuntimeBeepsOnce) {
  Start(kView);
  TerminalRecord* t = Open(1);
  // Answers are taken in call order. 0x100 is not zero as a whole, so the refusal shows only when
  // the low byte alone is tested.
  tovrun::QueueMouseAnswers(rt, {1, 1, 0x100});  // move, press, release refused (low byte 0)
  Move(t, 10, 0);
  Button(t, gt::kButtonLeft, true);
  Button(t, gt::kButtonLeft, false);
  Pump();
  const auto& log = tovrun::MouseLog(rt);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1].buttons, 1);
  EXPECT_EQ(log[1].release, 0);
  // A release names the button that went up; the release flag tells it from a press.
  EXPECT_EQ(log[2].buttons, 1);
  EXPECT_EQ(log[2].release, 1);
  // Press and release carry the points of the last move.
  EXPECT_EQ(log[2].device[1], 479);
  auto beeps = Front().Calls("beep");
  ASSERT_EQ(beeps.size(), 1u);
  EXPECT_EQ(beeps[0].a, 1000);
  EXPECT_EQ(beeps[0].b, 500);
  // The press takes the mouse capture and the release gives it back, although the runtime refused
  // that release.
  auto capture = Front().Calls("capture");
  ASSERT_EQ(capture.size(), 2u);
  EXPECT_EQ(capture[0].a, 1);
  EXPECT_EQ(capture[1].a, 0);
}

TEST_F(Board, KeysReachTheRuntimeAsCharactersOrScanCodes) {
  Start(kView);
  TerminalRecord* t = Open(1);
  int32_t s = SlotOf(t);
  // A character is sent as its own code, a special key as a code in the high byte with a zero low
  // byte. System character 121 gives the same 0x4400 as kF10, while 120 and kOther are dropped.
  const struct {
    BoardEventKind kind;
    int32_t code;
    int32_t sent;  // 0: nothing reaches the runtime
  } cases[] = {
      {BoardEventKind::kChar, 'a', 'a'},
      {BoardEventKind::kSysChar, 121, 0x4400},
      {BoardEventKind::kSysChar, 120, 0},
      {BoardEventKind::kKeyDown, static_cast<int32_t>(BoardKey::kPageUp), 0x4900},
      {BoardEventKind::kKeyDown, static_cast<int32_t>(BoardKey::kPageDown), 0x5100},
      {BoardEventKind::kKeyDown, static_cast<int32_t>(BoardKey::kHome), 0x4700},
      {BoardEventKind::kKeyDown, static_cast<int32_t>(BoardKey::kDelete), 0x5300},
      {BoardEventKind::kKeyDown, static_cast<int32_t>(BoardKey::kF1), 0x3B00},
      {BoardEventKind::kKeyDown, static_cast<int32_t>(BoardKey::kF10), 0x4400},
      {BoardEventKind::kKeyDown, static_cast<int32_t>(BoardKey::kF11), 0x5700},
      {BoardEventKind::kKeyDown, static_cast<int32_t>(BoardKey::kF12), 0x5800},
      {BoardEventKind::kKeyDown, static_cast<int32_t>(BoardKey::kOther), 0},
  };
  for (const auto& c : cases) {
    // The log grows across the cases, so each one is judged by the growth it causes.
    size_t before = tovrun::CharLog(rt).size();
    Post({c.kind, s, 0, 0, 0, c.code});
    Pump();
    const auto& log = tovrun::CharLog(rt);
    if (c.sent == 0) {
      EXPECT_EQ(log.size(), before) << c.code;
    } else {
      ASSERT_EQ(log.size(), before + 1) << c.code;
      EXPECT_EQ(log.back().code, c.sent) << c.code;
      EXPECT_EQ(log.back().mode, 2);
    }
  }
  // Neither accepted keys nor dropped ones beep; only the refusal queued next does.
  EXPECT_TRUE(Front().Calls("beep").empty());
  tovrun::QueueCharAnswers(rt, {0});
  Post({BoardEventKind::kChar, s, 0, 0, 0, 'b'});
  Pump();
  EXPECT_EQ(Front().Calls("beep").size(), 1u);
}

TEST_F(Board, PumpModeOneDispatchesAtMostAHundred) {
  Start(kView);
  TerminalRecord* t = Open(1);
  for (int i = 0; i < 150; ++i) Move(t, i, 0);
  // The first call stops at 100 of the 150 moves and returns 1; the second sends the other 50 and
  // returns 0.
  EXPECT_EQ(Ov01GetMessage(1), 1);
  EXPECT_EQ(tovrun::MouseLog(rt).size(), 100u);
  EXPECT_EQ(Ov01GetMessage(1), 0);  // the last look found the queue empty
  EXPECT_EQ(tovrun::MouseLog(rt).size(), 150u);
  Move(t, 1, 1);
  Move(t, 2, 2);
  // Mode 0 dispatches a single event: of the two moves just posted one is logged, 150 + 1 = 151,
  // and the other stays queued.
  EXPECT_EQ(Ov01GetMessage(0), 1);
  EXPECT_EQ(tovrun::MouseLog(rt).size(), 151u);
}

TEST_F(Board, CursorOnTheClientEdgeIsOutside) {
  Start("[BOARD01]\nplanes=1\nwindowx=100\nwindowy=50\nvirtdx=40\nvirtdy=30\nphysdx=40\nphysdy=30\n");
  Open(1);
  // Client area: 101..141 x 51..81, edges excluded.
  const struct {
    int32_t x, y;
    bool outside;
  } cases[] = {{101, 60, true}, {102, 60, false}, {140, 60, false}, {141, 60, true},
               {120, 51, true}, {120, 52, false}, {120, 81, true},  {0, 0, true}};
  Ov01GetMessage(0);  // the first call only notes the cursor
  EXPECT_EQ(OffWindowEvents(), 0u);
  for (const auto& c : cases) {
    size_t before = OffWindowEvents();
    // Each position differs from the one before it. An unmoved cursor sends nothing, which would
    // look the same as a point inside.
    CursorTo(c.x, c.y);
    Ov01GetMessage(0);
    EXPECT_EQ(OffWindowEvents() - before, c.outside ? 1u : 0u) << c.x << "," << c.y;
  }
  size_t before = OffWindowEvents();
  Ov01GetMessage(0);  // the cursor did not move: nothing is sent
  EXPECT_EQ(OffWindowEvents(), before);
}

TEST_F(Board, MovedWindowAndCapturedButtonChangeOffWindowEvents) {
  Start("[BOARD01]\nplanes=1\nvirtdx=40\nvirtdy=30\nphysdx=40\nphysdy=30\n");
  TerminalRecord* t = Open(1);
  Ov01GetMessage(0);
  Post({BoardEventKind::kMove, SlotOf(t), 500, 500});
  Pump();
  // The 40 x 30 window now starts at 500, 500, so this point lies inside it.
  CursorTo(510, 510);
  Ov01GetMessage(0);
  EXPECT_EQ(OffWindowEvents(), 0u);
  Button(t, gt::kButtonRight, true);
  Pump();
  CursorTo(0, 0);
  Ov01GetMessage(0);
  EXPECT_EQ(OffWindowEvents(), 0u);  // captured: the window keeps the mouse
  Button(t, gt::kButtonRight, false);
  Pump();
  // The cursor has to move again, since an unmoved one is not reported even after the capture has
  // ended.
  CursorTo(1, 1);
  Ov01GetMessage(0);
  EXPECT_EQ(OffWindowEvents(), 1u);
}

TEST_F(Board, MessagesOffStillSendOffWindowEvents) {
  Start(std::string(kView) + "[SYSTEM]\nmessage=OFF\n");
  TerminalRecord* t = Open(1);
  Move(t, 1, 1);
  CursorTo(5000, 5000);
  // Pump cannot be used here: with messages off the move stays queued and its loop would not end.
  // This first call just notes the cursor, so the second position is the one that sends the
  // off-window event.
  EXPECT_EQ(Ov01GetMessage(1), 0);
  CursorTo(5001, 5000);
  EXPECT_EQ(Ov01GetMessage(1), 0);
  EXPECT_EQ(Front().events.size(), 1u);  // nothing dispatched
  EXPECT_EQ(OffWindowEvents(), 1u);
  EXPECT_EQ(tovrun::MouseLog(rt).size(), 1u);
}

TEST_F(Board, CursorWrapsBetweenTwoScreens) {
  Start(std::string(kView) + "cursinv=1\n");
  Open(1);
  // The first call only notes this position, so that the steps have something to be measured from.
  CursorTo(1200, 512);
  Ov01GetMessage(0);
  // The order matters, as a step is measured from where the last one left the cursor. In the
  // third, the cursor stood at 1920, 10 and moves 10 down; that becomes 10 to the left, so x is
  // 1910 and y returns to 10.
  const struct {
    int32_t x, y;
    int32_t toX, toY;  // where the cursor is put; -1 left where it is
  } steps[] = {
      {1250, 512, -1, -1},      // first screen, short of the edge
      {1278, 512, 1920, 10},    // over the edge onto the turned screen
      {1920, 20, 1910, 10},     // down on the second screen turns into left
      {1910, 2, 1270, 519},     // the top of the second screen leads back
  };
  for (const auto& s : steps) {
    size_t before = Front().Calls("setcursor").size();
    CursorTo(s.x, s.y);
    Ov01GetMessage(0);
    auto set = Front().Calls("setcursor");
    if (s.toX < 0) {
      EXPECT_EQ(set.size(), before) << s.x << "," << s.y;
    } else {
      ASSERT_EQ(set.size(), before + 1) << s.x << "," << s.y;
      EXPECT_EQ(set.back().a, s.toX) << s.x << "," << s.y;
      EXPECT_EQ(set.back().b, s.toY) << s.x << "," << s.y;
    }
  }
}

TEST_F(Board, CaptionShowsTheFrameRateOncePerSecond) {
  Start(std::string(kView) + "image=1\n");
  TerminalRecord* t = Open(1);
  SetTimeOfDayMs(3600000);
  // The first paint only starts the count. Paint 11 comes 1000 ms later with ten more images, 10 /
  // 1.0 s = 10.0, and no caption may appear before it.
  for (int i = 0; i < 11; ++i) {
    EXPECT_TRUE(Front().Calls("caption").empty()) << "paint " << i + 1;
    Front().Paint(Win(t));
    SetTimeOfDayMs(3600000 + 100 * (i + 1));
  }
  auto captions = Front().Calls("caption");
  ASSERT_EQ(captions.size(), 1u);
  EXPECT_EQ(captions[0].text, "00010 images -> 10.0 i/s");
}

TEST_F(Board, FrameRateSurvivesMidnight) {
  Start(std::string(kView) + "image=1\n");
  TerminalRecord* t = Open(1);
  SetTimeOfDayMs(86400000 - 1000);
  Front().Paint(Win(t));
  // These paints come 1000 to 1900 ms after the first one. A full second has passed at once, yet
  // the caption waits for the tenth image: 10 / 1.9 s = 5.26, shown as 5.3. Without the wrap at
  // midnight the elapsed time would be negative.
  for (int i = 0; i < 10; ++i) {
    SetTimeOfDayMs(i * 100);  // just after midnight
    Front().Paint(Win(t));
  }
  auto captions = Front().Calls("caption");
  ASSERT_EQ(captions.size(), 1u);
  EXPECT_EQ(captions[0].text, "00010 images -> 5.3 i/s");
}

TEST_F(Board, ClosingTheWindowSetsTheDestroyedWord) {
  Start(kView);
  TerminalRecord* t = Open(1);
  EXPECT_EQ(rt->lWindowDestroyed, 0);
  // The terminal stays on the fixture's list, so TearDown still closes it after its window has
  // been destroyed.
  Post({BoardEventKind::kDestroy, SlotOf(t)});
  Pump();
  EXPECT_EQ(rt->lWindowDestroyed, 1);
}

TEST_F(Board, EventsForAClosedWindowAreDropped) {
  Start(kView);
  TerminalRecord* t = Open(1);
  // Read before Close, which frees the terminal.
  int32_t s = SlotOf(t);
  Close(t);
  Post({BoardEventKind::kMouseMove, s, 1, 1});
  Post({BoardEventKind::kMouseMove, 99, 1, 1});
  Post({BoardEventKind::kMouseMove, -1, 1, 1});
  // Events for the closed slot and for slots 99 and -1 must still leave the queue, or this loop
  // would not end.
  Pump();
  EXPECT_TRUE(tovrun::MouseLog(rt).empty());
}

TEST_F(Board, StyleTwoWindowIsNeverActivated) {
  // The style key lands in BOARD01, the section kView leaves open; BOARD02 has no style and shows
  // the default.
  Start(std::string(kView) + "style=2\n[BOARD02]\nvirtdx=10\nvirtdy=10\n");
  EXPECT_FALSE(gt::ActivatesOnClick(Win(Open(1))));
  EXPECT_TRUE(gt::ActivatesOnClick(Win(Open(2))));
}

TEST_F(Board, ScrolledViewMovesWithinTheDrawing) {
  // 200 x 100 drawing in a 50 x 40 view: the bars leave 34 x 24 pixels.
  Start("[BOARD01]\nplanes=1\nwindowing=1\nvirtdx=200\nvirtdy=100\nphysdx=50\nphysdy=40\n");
  TerminalRecord* t = Open(1);
  gt::BoardWindow* w = Win(t);
  ASSERT_EQ(w->physdx, 34);
  ASSERT_EQ(w->physdy, 24);
  // A page is the visible size, 34 across and 24 down, and positions stop at drawing less view:
  // 200 - 34 = 166 and 100 - 24 = 76. So 1 + 34 = 35, 160 + 34 is held at 166, 72 + 24 at 76, and
  // 1 - 34 at 0.
  const struct {
    bool vertical;
    ScrollAction action;
    int32_t thumb;
    int32_t pos;
  } steps[] = {
      {false, ScrollAction::kLineBack, 0, 0},       {false, ScrollAction::kLineForward, 0, 1},
      {false, ScrollAction::kPageForward, 0, 35},   {false, ScrollAction::kPageBack, 0, 1},
      {false, ScrollAction::kPageBack, 0, 0},       {false, ScrollAction::kThumb, 160, 160},
      {false, ScrollAction::kPageForward, 0, 166},  {false, ScrollAction::kLineForward, 0, 166},
      {true, ScrollAction::kPageForward, 0, 24},    {true, ScrollAction::kPageForward, 0, 48},
      {true, ScrollAction::kPageForward, 0, 72},    {true, ScrollAction::kPageForward, 0, 76},
      {true, ScrollAction::kLineForward, 0, 76},    {true, ScrollAction::kLineBack, 0, 75},
  };
  for (const auto& s : steps) {
    size_t paints = Front().Calls("paint").size();
    int32_t before = s.vertical ? w->vscroll : w->hscroll;
    // For a scroll event the field that otherwise holds a button or key code carries the action.
    Post({BoardEventKind::kScroll, SlotOf(t), 0, 0, 0, static_cast<int32_t>(s.action), s.thumb,
          s.vertical});
    Pump();
    int32_t pos = s.vertical ? w->vscroll : w->hscroll;
    EXPECT_EQ(pos, s.pos) << "step to " << s.pos;
    // A step that is stopped at a limit changes nothing and must not repaint.
    EXPECT_EQ(Front().Calls("paint").size(), paints + (pos != before ? 1 : 0)) << "step to " << s.pos;
    // Without a change there is no new scrollpos call to look at; after the first step the list
    // could even be empty.
    if (pos != before) {
      EXPECT_EQ(Front().Calls("scrollpos").back().b, pos);
      EXPECT_EQ(Front().Calls("scrollpos").back().a, s.vertical ? 1 : 0);
    }
  }
  // Mouse points follow the scrolled view.
  Move(t, 10, 0);
  Pump();
  // The steps end at 166 across and, after the last line back, 75 down.
  EXPECT_EQ(LastMouse().device[0], 10 + 166);
  EXPECT_EQ(LastMouse().device[1], 100 - 75 - 1);
}

}  // namespace
}  // namespace gtt
