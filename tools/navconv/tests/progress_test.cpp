/*
 * Checks how Progress turns step counts into percentages, redraws and a cancel flag. A recording
 * view takes the place of the window and a manual clock that of the system tick, so timing is
 * exact and nothing waits. Each test creates a Progress, steps it while moving the clock, then
 * reads what the view was told to draw.
 */
#include "navconv/progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "px/clock.h"

using namespace navconv;

namespace {

class RecordingView : public ProgressView {
 public:
  void Show(const std::string& c) override { caption = c; shown = true; }
  void Redraw(int32_t p, const std::string& t) override { draws.push_back(t); percents.push_back(p); }
  Input Pump() override {
    ++pumps;
    // pumps is raised before the comparison, so inputAt counts from 1 and the default -1 matches
    // no call.
    return pumps == inputAt ? input : Input::kNone;
  }
  void Hide() override { shown = false; }

  std::string caption;
  bool shown = false;
  std::vector<std::string> draws;
  std::vector<int32_t> percents;
  int pumps = 0, inputAt = -1;
  Input input = Input::kNone;
};

class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override { px::SetClockSource(&clock_); }
  // The clock source is global; resetting it keeps a pointer to this fixture's clock_ from
  // outliving the fixture.
  void TearDown() override { px::SetClockSource(nullptr); }
  px::ManualClock clock_;
};

}  // namespace

TEST_F(ProgressTest, CaptionsAndPercentTexts) {
  EXPECT_EQ(CaptionText(kCaptionRecovery, "ASCII-FMS"), "Recovery of ASCII-FMS");
  EXPECT_EQ(CaptionText(kCaptionUpdate, "ILS"), "Update ILS");
  EXPECT_EQ(Progress::PercentText(0), "  0%");
  EXPECT_EQ(Progress::PercentText(45), " 45%");
  // The number is padded to two places after a leading blank, so 100 makes the text one character
  // longer.
  EXPECT_EQ(Progress::PercentText(100), " 100%");
  EXPECT_EQ(Progress::Percent(450, 1000), 45);
  EXPECT_EQ(Progress::Percent(5000, 1000), 100);
  EXPECT_EQ(Progress::Percent(10, 0), 0);
  EXPECT_EQ(Progress::Percent(2000000000, 2100000000), 95);  // no overflow
}

TEST_F(ProgressTest, RedrawCadence) {
  RecordingView view;
  Progress p(&view);
  clock_.tick = 5000;
  p.Create(1000, "ASCII-FMS", kCaptionRecovery);
  EXPECT_TRUE(view.shown);
  EXPECT_EQ(view.caption, "Recovery of ASCII-FMS");
  EXPECT_FALSE(p.Step(0));  // current 0: drawn
  ASSERT_EQ(view.draws, std::vector<std::string>{"  0%"});
  clock_.Advance(500);
  p.Step(450);  // half a second: not drawn
  clock_.Advance(500);
  p.Step(0);  // exactly one second: not yet
  EXPECT_EQ(view.draws.size(), 1u);
  clock_.Advance(1);
  // Adds nothing, yet draws the 450 of 1000 gathered by the earlier undrawn step.
  p.Step(0);  // more than one second
  ASSERT_EQ(view.draws.size(), 2u);
  EXPECT_EQ(view.draws[1], " 45%");
  clock_.Advance(10);
  p.Step(550);  // reached the total: drawn at once
  ASSERT_EQ(view.draws.size(), 3u);
  EXPECT_EQ(view.draws[2], " 100%");
  clock_.Advance(10);
  p.Step(10);  // past the total: still drawn, at most 100
  EXPECT_EQ(view.percents.back(), 100);
  p.Destroy();
  EXPECT_EQ(view.draws.back(), " 100%");
  EXPECT_FALSE(view.shown);
}

TEST_F(ProgressTest, TickWrapStillRedraws) {
  RecordingView view;
  Progress p(&view);
  clock_.tick = 0xFFFFFF00u;
  p.Create(100, "X", kCaptionUpdate);
  // The tick goes from 0xFFFFFF00 to 0x100; unsigned subtraction still gives 512, under the
  // one-second limit.
  clock_.Advance(0x200);  // wraps past zero, 512 ms later
  p.Step(10);
  EXPECT_TRUE(view.draws.empty());
  clock_.Advance(1000);
  p.Step(10);
  ASSERT_EQ(view.draws.size(), 1u);
  EXPECT_EQ(view.draws[0], " 20%");
}

TEST_F(ProgressTest, EnterAndCancelSetTheFlag) {
  for (auto in : {ProgressView::Input::kEnter, ProgressView::Input::kCancel}) {
    RecordingView view;
    // The first step sees no input and the second does; the third sees none again but still
    // reports the cancel.
    view.inputAt = 2;
    view.input = in;
    Progress p(&view);
    p.Create(100, "X", kCaptionRecovery);
    EXPECT_FALSE(p.Step(1));
    EXPECT_TRUE(p.Step(1));
    EXPECT_TRUE(p.Step(1));  // stays set
  }
  Progress q(nullptr);  // the null view
  q.Create(10, "X", kCaptionRecovery);
  EXPECT_FALSE(q.Step(5));
  q.Cancel();
  EXPECT_TRUE(q.Step(0));
  q.Destroy();
}
