// The cycle clock with scripted ticks.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "fmgs/fmgsrun.h"
#include "px/clock.h"
#include "pxtest/test_host.h"

namespace {

class Clock : public ::testing::Test {
 protected:
  void SetUp() override { px::SetClockSource(&clock_); }
  void TearDown() override {
    host_.reset();
    px::SetClockSource(nullptr);
  }
  void StartAt(uint32_t tick) {
    clock_.tick = tick;
    host_ = std::make_unique<pxtest::TestHost>(dir_.Path());
    ASSERT_EQ(host_->Start(), 0);
  }
  void CycleAfter(uint32_t ms) {
    clock_.Advance(ms);
    host_->Cycle();
  }
  HostRecord& R() { return host_->Record(); }

  pxtest::TempDir dir_;
  px::ManualClock clock_;
  std::unique_ptr<pxtest::TestHost> host_;
};

TEST_F(Clock, FirstCycleMeasuresFromTheStartNotTheUptime) {
  StartAt(3600000);  // an hour of machine uptime
  int32_t up = Fmgs00ExeTimer(TIMER_CREATE, TIMER_UP, 0, 0, nullptr);
  ASSERT_GE(up, 0);
  CycleAfter(100);
  EXPECT_DOUBLE_EQ(R().dDt, 0.1);
  EXPECT_EQ(R().lSeconds, 3600);
  EXPECT_EQ(R().lLastTick, 3600100u);
  EXPECT_EQ(Fmgs00ExeTimer(TIMER_READ, up, 0, 0, nullptr), 0);
}

TEST_F(Clock, ClampFactorAndStatistics) {
  StartAt(1000);
  // The host's -1 resets the statistics at the first update.
  CycleAfter(100);
  EXPECT_EQ(R().lDtCount, 0);
  EXPECT_DOUBLE_EQ(R().dDtSum, 0.0);

  struct Step {
    uint32_t ms;
    double factor;
    double dt, sum, min, max;
    int32_t count;
  };
  const Step steps[] = {
      {50, 1.0, 0.05, 0.05, 0.05, 0.05, 1},   // the minimum starts at the first counted cycle
      {800, 2.0, 1.0, 0.85, 0.05, 0.8, 2},    // clamped to 0.5 s, then times 2
      {200, 2.0, 0.4, 1.05, 0.05, 0.8, 3},
      {1500, 0.5, 0.25, 2.55, 0.05, 1.5, 4},  // statistics see the measured 1.5 s
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.ms);
    R().dTimeFactor = s.factor;
    CycleAfter(s.ms);
    EXPECT_DOUBLE_EQ(R().dDt, s.dt);
    EXPECT_NEAR(R().dDtSum, s.sum, 1e-12);
    EXPECT_DOUBLE_EQ(R().dDtMin, s.min);
    EXPECT_DOUBLE_EQ(R().dDtMax, s.max);
    EXPECT_EQ(R().lDtCount, s.count);
  }

  // The host asks for a reset: sum and count restart, the extremes stay.
  R().dTimeFactor = 1.0;
  R().lDtCount = -1;
  CycleAfter(30);
  EXPECT_EQ(R().lDtCount, 0);
  EXPECT_DOUBLE_EQ(R().dDtSum, 0.0);
  EXPECT_DOUBLE_EQ(R().dDtMin, 0.05);
  EXPECT_DOUBLE_EQ(R().dDtMax, 1.5);
  EXPECT_DOUBLE_EQ(R().dDt, 0.03);
  CycleAfter(10);
  EXPECT_EQ(R().lDtCount, 1);
  EXPECT_DOUBLE_EQ(R().dDtSum, 0.01);
  EXPECT_DOUBLE_EQ(R().dDtMin, 0.01);
}

TEST_F(Clock, TickWrap) {
  // 200 ms before the wrap, then 100 ms after it: 300 ms elapsed.
  StartAt(0xFFFFFF38u);
  CycleAfter(300);
  EXPECT_EQ(R().lLastTick, 100u);
  EXPECT_EQ(R().lSeconds, 0);
  EXPECT_DOUBLE_EQ(R().dDt, 0.3);

}

TEST_F(Clock, WholeSecondsAcrossTheWrap) {
  // 1 s before the wrap, then 2.5 s elapsed: 2 whole seconds.
  StartAt(0xFFFFFC18u);
  int32_t up = Fmgs00ExeTimer(TIMER_CREATE, TIMER_UP, 0, 0, nullptr);
  ASSERT_GE(up, 0);
  CycleAfter(2500);
  EXPECT_EQ(R().lLastTick, 1500u);
  EXPECT_EQ(R().lSeconds, 1);
  EXPECT_EQ(Fmgs00ExeTimer(TIMER_READ, up, 0, 0, nullptr), 2);
  EXPECT_DOUBLE_EQ(R().dDt, 0.5);
  EXPECT_EQ(R().lDtCount, 0);  // the reset update
  CycleAfter(700);             // 2.2 s: second 2 begins
  EXPECT_EQ(Fmgs00ExeTimer(TIMER_READ, up, 0, 0, nullptr), 3);
}

TEST_F(Clock, UtcAndSecondOfDay) {
  StartAt(5000);
  clock_.utc = px::SystemTime{2027, 3, 2, 16, 13, 45, 30, 250};
  CycleAfter(50);
  const HostSystemTime& u = R().stUtc;
  EXPECT_EQ(u.wYear, 2027);
  EXPECT_EQ(u.wMonth, 3);
  EXPECT_EQ(u.wDayOfWeek, 2);
  EXPECT_EQ(u.wDay, 16);
  EXPECT_EQ(u.wHour, 13);
  EXPECT_EQ(u.wMinute, 45);
  EXPECT_EQ(u.wSecond, 30);
  EXPECT_EQ(u.wMilliseconds, 250);
  EXPECT_EQ(R().lSecOfDay, 49530);
}

TEST_F(Clock, TwoUpdatesWithinOneSecond) {
  StartAt(10500);
  int32_t up = Fmgs00ExeTimer(TIMER_CREATE, TIMER_UP, 0, 0, nullptr);
  ASSERT_GE(up, 0);
  CycleAfter(700);  // 11.2 s: second 11 begins
  EXPECT_EQ(Fmgs00ExeTimer(TIMER_READ, up, 0, 0, nullptr), 1);
  clock_.Advance(700);  // 11.9 s: same second, the advance finds none elapsed
  EXPECT_EQ(Fmgs00ExeTimer(TIMER_ADVANCE, up, 0, 0, nullptr), 1);
  CycleAfter(200);  // 12.1 s
  EXPECT_EQ(Fmgs00ExeTimer(TIMER_READ, up, 0, 0, nullptr), 2);
  // An advance in a new second takes that second from the next cycle.
  clock_.Advance(1000);
  EXPECT_EQ(Fmgs00ExeTimer(TIMER_ADVANCE, up, 0, 0, nullptr), 3);
  CycleAfter(100);
  EXPECT_EQ(Fmgs00ExeTimer(TIMER_READ, up, 0, 0, nullptr), 3);
}

}  // namespace
