// The timer table with scripted ticks.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "fmgs/fmgsrun.h"
#include "px/clock.h"
#include "pxtest/test_host.h"

namespace {

// Global because the timer callback is a plain function pointer and cannot carry the fixture;
// SetUp zeroes it for each test.
int32_t g_calls = 0;
int32_t Count(int32_t) {
  ++g_calls;
  return 0;
}

class Timers : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before Restart so that the host already starts on the scripted clock.
    px::SetClockSource(&clock_);
    g_calls = 0;
    Restart();
  }
  void TearDown() override {
    // The host goes first, while the manual clock is still the installed source.
    host_.reset();
    px::SetClockSource(nullptr);
  }
  // Destroys the old host before the tick is set back, so no running host sees time jump
  // backwards. The new host starts with an empty timer table.
  void Restart() {
    host_.reset();
    clock_.tick = 100000;
    host_ = std::make_unique<pxtest::TestHost>(dir_.Path());
    ASSERT_EQ(host_->Start(), 0);
  }
  void CycleAfter(uint32_t ms) {
    clock_.Advance(ms);
    host_->Cycle();
  }
  static int32_t Read(int32_t index) { return Fmgs00ExeTimer(TIMER_READ, index, 0, 0, nullptr); }

  pxtest::TempDir dir_;
  px::ManualClock clock_;
  std::unique_ptr<pxtest::TestHost> host_;
};

TEST_F(Timers, CountsAndPeriods) {
  struct Case {
    const char* what;
    int32_t kind, start, period;
    std::vector<uint32_t> seconds;  // whole seconds of each cycle
    int32_t calls, value;           // value -1: freed
  };
  // A call is due for each multiple of the period reached or crossed, the start value not counted:
  // up from 4 by 3 s with period 5 passes 5 and calls once. A down timer also calls at its end: 5
  // with period 2 calls at 4, at 2 and twice at 0, which makes 4.
  const Case cases[] = {
      {"up, period 3", TIMER_UP, 0, 3, {1, 1, 1, 1, 1, 1, 1}, 2, 7},
      {"down with period: twice at its end", TIMER_DOWN, 5, 2, {1, 1, 1, 1, 1}, 4, -1},
      {"down without period", TIMER_DOWN, 5, 0, {1, 1, 1, 1, 1}, 1, -1},
      {"down past its end", TIMER_DOWN, 3, 0, {5}, 1, -1},
      {"down, period 5, no multiple reached", TIMER_DOWN, 10, 5, {1, 1, 1, 1}, 0, 6},
      {"up across a multiple in one step", TIMER_UP, 4, 5, {3}, 1, 7},
      {"up from a multiple to the next", TIMER_UP, 5, 5, {5}, 1, 10},
      {"up without period", TIMER_UP, -2, 0, {1, 2}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty table for each case, which is why the create below must answer index 0.
    Restart();
    g_calls = 0;
    int32_t t = Fmgs00ExeTimer(TIMER_CREATE, c.kind, c.start, c.period, &Count);
    ASSERT_EQ(t, 0);
    for (uint32_t s : c.seconds) CycleAfter(s * 1000);
    EXPECT_EQ(g_calls, c.calls);
    EXPECT_EQ(Read(t), c.value);
  }
}

TEST_F(Timers, CyclesWithinASecondLeaveTimersAlone) {
  int32_t t = Fmgs00ExeTimer(TIMER_CREATE, TIMER_DOWN, 2, 1, &Count);
  for (int i = 0; i < 9; ++i) CycleAfter(100);
  EXPECT_EQ(Read(t), 2);
  EXPECT_EQ(g_calls, 0);
  // The tenth 100 ms step completes the second: the nine before it were carried over, not lost.
  CycleAfter(100);
  EXPECT_EQ(Read(t), 1);
  EXPECT_EQ(g_calls, 1);
}

// No cycle runs here, so only TIMER_ADVANCE moves the timers. The elapsed time is shared between
// them: advancing `up` uses up the first 2 s, so `down` then loses just 1 s and reads 2, not 0.
TEST_F(Timers, Advance) {
  int32_t up = Fmgs00ExeTimer(TIMER_CREATE, TIMER_UP, 10, 0, nullptr);
  int32_t down = Fmgs00ExeTimer(TIMER_CREATE, TIMER_DOWN, 3, 1, &Count);
  ASSERT_EQ(up, 0);
  ASSERT_EQ(down, 1);
  clock_.Advance(2000);
  EXPECT_EQ(Fmgs00ExeTimer(TIMER_ADVANCE, up, 0, 0, nullptr), 12);
  clock_.Advance(1000);
  EXPECT_EQ(Fmgs00ExeTimer(TIMER_ADVANCE, down, 0, 0, nullptr), 2);
  clock_.Advance(5000);
  // Its end through an advance frees it without a callback.
  EXPECT_EQ(Fmgs00ExeTimer(TIMER_ADVANCE, down, 0, 0, nullptr), 0);
  EXPECT_EQ(Read(down), -1);
  EXPECT_EQ(g_calls, 0);
  EXPECT_EQ(Fmgs00ExeTimer(TIMER_ADVANCE, down, 0, 0, nullptr), -1);
  EXPECT_EQ(Read(up), 12);
}

TEST_F(Timers, FullTableAndBadArguments) {
  EXPECT_EQ(Fmgs00ExeTimer(TIMER_CREATE, 1010, 0, 0, nullptr), -1);  // no such kind
  // Each start value equals its index, so a later read shows whether a slot was disturbed. Index 0
  // comes first because the refused create above took no slot.
  for (int32_t i = 0; i < 100; ++i)
    ASSERT_EQ(Fmgs00ExeTimer(TIMER_CREATE, TIMER_UP, i, 0, nullptr), i);
  EXPECT_EQ(Fmgs00ExeTimer(TIMER_CREATE, TIMER_UP, 0, 0, nullptr), -1);
  // A successful free also answers -1, so the read that follows is what shows the slot is empty.
  EXPECT_EQ(Fmgs00ExeTimer(TIMER_FREE, 42, 0, 0, nullptr), -1);
  EXPECT_EQ(Read(42), -1);
  // The table was full but for the freed slot, so the new timer must land in 42.
  EXPECT_EQ(Fmgs00ExeTimer(TIMER_CREATE, TIMER_DOWN, 7, 0, nullptr), 42);
  EXPECT_EQ(Read(42), 7);

  // Indexes outside 0..99 touch nothing.
  for (int32_t bad : {-1, -100, 100, 1000}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Read(bad), -1);
    EXPECT_EQ(Fmgs00ExeTimer(TIMER_ADVANCE, bad, 0, 0, nullptr), -1);
    EXPECT_EQ(Fmgs00ExeTimer(TIMER_FREE, bad, 0, 0, nullptr), -1);
  }
  EXPECT_EQ(Fmgs00ExeTimer(1003, 0, 0, 0, nullptr), -1);
  for (int32_t i = 0; i < 100; ++i) ASSERT_EQ(Read(i), i == 42 ? 7 : i) << i;

  // A new start empties the table.
  Restart();
  EXPECT_EQ(Read(0), -1);
  EXPECT_EQ(Fmgs00ExeTimer(TIMER_CREATE, TIMER_UP, 0, 0, nullptr), 0);
}

// A callback that starts new timers while the table is being updated: they
// run from the next update on.
int32_t g_created[2] = {-1, -1};
int32_t StartTwo(int32_t) {
  g_created[0] = Fmgs00ExeTimer(TIMER_CREATE, TIMER_UP, 0, 0, nullptr);
  g_created[1] = Fmgs00ExeTimer(TIMER_CREATE, TIMER_DOWN, 5, 0, nullptr);
  return 0;
}

TEST_F(Timers, CallbackStartsTimers) {
  // Ends at the first one-second cycle. Its slot is already free when StartTwo runs, so the two
  // creates get indexes 0 and 1.
  ASSERT_EQ(Fmgs00ExeTimer(TIMER_CREATE, TIMER_DOWN, 1, 0, &StartTwo), 0);
  CycleAfter(1000);
  ASSERT_EQ(g_created[0], 0);  // the entry that just ended
  ASSERT_EQ(g_created[1], 1);
  EXPECT_EQ(Read(0), 0);
  // Index 1 lies after the entry being updated; still 5 and not 4 shows that the same update did
  // not count it down.
  EXPECT_EQ(Read(1), 5);
  CycleAfter(1000);
  EXPECT_EQ(Read(0), 1);
  EXPECT_EQ(Read(1), 4);
}

}  // namespace
