// The test host's scripted clock: each cycle's measured time is the step,
// however fast the cycles run, and the system clock is back afterwards. And
// its cycle timer: every Exec of a cycle reported, the cycles unchanged.
#include <gtest/gtest.h>

#include <vector>

#include "px/clock.h"
#include "pxtest/test_host.h"

namespace {

TEST(ScriptedClock, EveryCycleMeasuresTheStep) {
  pxtest::TempDir dir;
  uint32_t scriptedTick = 0;
  {
    pxtest::TestHost host(dir.Path());
    ASSERT_TRUE(host.UseScriptedClock(0.04));
    ASSERT_NE(host.ScriptedClock(), nullptr);
    ASSERT_TRUE(host.AddFake(fmgs::kModModelAv));
    ASSERT_EQ(host.Start(), 0) << host.Events();
    EXPECT_FALSE(host.UseScriptedClock(0.1));  // too late once started
    // 40 cycles back to back: each one 0.04 s, 1.6 s in all.
    double total = 0;
    for (int i = 0; i < 40; ++i) {
      host.Cycle();
      EXPECT_DOUBLE_EQ(host.Record().dDt, 0.04);
      total += host.Record().dDt;
    }
    EXPECT_NEAR(total, 1.6, 1e-9);
    EXPECT_EQ(host.Record().lSeconds, 1);
    EXPECT_EQ(pxtest::TestHost::Fake(fmgs::kModModelAv)->lCycles, 40);
    // The time factor still scales the scripted time.
    host.Record().dTimeFactor = 2.0;
    host.Cycle();
    EXPECT_DOUBLE_EQ(host.Record().dDt, 0.08);
    scriptedTick = host.ScriptedClock()->tick;
    EXPECT_EQ(px::TickMs(), scriptedTick);
  }
  // The monotonic system clock in milliseconds, not the scripted 1640.
  EXPECT_EQ(scriptedTick, 1640u);
  EXPECT_NE(px::TickMs(), scriptedTick);
}

TEST(ScriptedClock, StepOutsideItsRangeIsRefused) {
  pxtest::TempDir dir;
  pxtest::TestHost host(dir.Path());
  for (double dt : {0.0, -0.5, 0.0004, 10.5})
    EXPECT_FALSE(host.UseScriptedClock(dt)) << dt;
  EXPECT_EQ(host.ScriptedClock(), nullptr);
}

}  // namespace

namespace {

TEST(ScriptedClock, UtcAdvancesWithTheStepAcrossMidnight) {
  pxtest::TempDir dir;
  pxtest::TestHost host(dir.Path());
  ASSERT_TRUE(host.UseScriptedClock(0.5, true));
  // 31 December 23:59:58.750: the fourth half-second step enters the new year.
  host.ScriptedClock()->utc = px::SystemTime{2026, 12, 4, 31, 23, 59, 58, 750};
  ASSERT_TRUE(host.AddFake(fmgs::kModModelAv));
  ASSERT_EQ(host.Start(), 0) << host.Events();
  const int32_t expected[] = {86399, 86399, 0, 0};
  for (int32_t want : expected) {
    host.Cycle();
    EXPECT_EQ(host.Record().lSecOfDay, want);
  }
  const px::SystemTime t = host.ScriptedClock()->utc;
  EXPECT_EQ(t.wYear, 2027);
  EXPECT_EQ(t.wMonth, 1);
  EXPECT_EQ(t.wDay, 1);
  EXPECT_EQ(t.wMilliseconds, 750);
}

// The clock set again between cycles, each time to a time that differs
// from the one before in one field alone (the milliseconds last): each step
// is counted from the time set. The weekday comes from the calendar.
TEST(ScriptedClock, UtcSetAgainStepsFromTheTimeSet) {
  pxtest::TempDir dir;
  pxtest::TestHost host(dir.Path());
  ASSERT_TRUE(host.UseScriptedClock(0.5, true));
  ASSERT_TRUE(host.AddFake(fmgs::kModModelAv));
  ASSERT_EQ(host.Start(), 0) << host.Events();
  struct Case {
    px::SystemTime set, after;
  } cases[] = {
      {{2026, 6, 0, 30, 23, 59, 59, 750}, {2026, 7, 3, 1, 0, 0, 0, 250}},
      {{2026, 4, 0, 30, 23, 59, 59, 750}, {2026, 5, 5, 1, 0, 0, 0, 250}},     // the month
      {{2026, 4, 0, 30, 22, 59, 59, 750}, {2026, 4, 4, 30, 23, 0, 0, 250}},   // the hour
      {{2028, 4, 0, 30, 22, 59, 59, 750}, {2028, 4, 0, 30, 23, 0, 0, 250}},   // the year
      {{2028, 4, 0, 29, 22, 59, 59, 750}, {2028, 4, 6, 29, 23, 0, 0, 250}},   // the day
      {{2028, 4, 0, 29, 22, 58, 59, 750}, {2028, 4, 6, 29, 22, 59, 0, 250}},  // the minute
      {{2028, 4, 0, 29, 22, 58, 58, 750}, {2028, 4, 6, 29, 22, 58, 59, 250}}, // the second
      {{2028, 4, 0, 29, 22, 58, 58, 250}, {2028, 4, 6, 29, 22, 58, 58, 750}}, // no carry
  };
  for (const Case& c : cases) {
    host.ScriptedClock()->utc = c.set;
    host.Cycle();
    const px::SystemTime t = host.ScriptedClock()->utc;
    const px::SystemTime& w = c.after;
    EXPECT_TRUE(t.wYear == w.wYear && t.wMonth == w.wMonth && t.wDayOfWeek == w.wDayOfWeek && t.wDay == w.wDay &&
                t.wHour == w.wHour && t.wMinute == w.wMinute && t.wSecond == w.wSecond &&
                t.wMilliseconds == w.wMilliseconds)
        << "set " << c.set.wYear << "-" << c.set.wMonth << "-" << c.set.wDay << " " << c.set.wHour << ":"
        << c.set.wMinute << ":" << c.set.wSecond << "." << c.set.wMilliseconds << ", got " << t.wYear << "-"
        << t.wMonth << "-" << t.wDay << " (" << t.wDayOfWeek << ") " << t.wHour << ":" << t.wMinute << ":"
        << t.wSecond << "." << t.wMilliseconds;
  }
}

}  // namespace

namespace {

struct Recorder : pxtest::TestHost::CycleTimer {
  std::vector<int32_t> modules;
  int cycles = 0;
  void Spent(int32_t module, std::chrono::nanoseconds time) override {
    EXPECT_GE(time.count(), 0);
    modules.push_back(module);
  }
  void CycleDone() override { ++cycles; }
};

TEST(CycleTimer, ReportsEveryExecInTheCycleOrderAndChangesNothing) {
  pxtest::TempDir dir;
  pxtest::TestHost host(dir.Path());
  ASSERT_TRUE(host.UseScriptedClock(0.1));
  // Registered out of the cycle's order: MCDU2 runs right after MCDU.
  for (int32_t m : {fmgs::kModPlanner, fmgs::kModMcdu2, fmgs::kModMcdu})
    ASSERT_TRUE(host.AddFake(m));
  ASSERT_EQ(host.Start(), 0) << host.Events();
  auto cycles = [](int32_t m) { return pxtest::TestHost::Fake(m)->lCycles; };
  const int32_t planner0 = cycles(fmgs::kModPlanner), mcdu20 = cycles(fmgs::kModMcdu2);
  host.Cycle(2);
  Recorder r;
  host.SetCycleTimer(&r);
  host.Cycle(3);
  host.SetCycleTimer(nullptr);
  host.Cycle(1);
  EXPECT_EQ(r.cycles, 3);
  const std::vector<int32_t> one = {fmgs::kModFmgsrun, fmgs::kModMcdu, fmgs::kModMcdu2,
                                    fmgs::kModPlanner};
  std::vector<int32_t> three;
  for (int i = 0; i < 3; ++i) three.insert(three.end(), one.begin(), one.end());
  EXPECT_EQ(r.modules, three);
  // Timed or not, every cycle ran every module once and the clock moved a step.
  EXPECT_EQ(cycles(fmgs::kModPlanner) - planner0, 6);
  EXPECT_EQ(cycles(fmgs::kModMcdu2) - mcdu20, 6);
  EXPECT_EQ(host.ScriptedClock()->tick, 600u);
}

}  // namespace
