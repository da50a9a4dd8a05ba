// The prompt of the host services with the hub loaded: a dialog that holds
// the call until closed, or, offscreen, one events-board line at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "px/clock.h"
#include "pxhub/hub.h"
#include "pxtest/test_host.h"

namespace {

class HubPrompt : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(host.Start(), 0);
    ASSERT_TRUE(pxhub::Start(nullptr));
  }
  void TearDown() override {
    PxHubPromptOffscreen(0);
    pxhub::Stop();
    host.End();
  }
  pxtest::TempDir dir;
  pxtest::TestHost host{dir.Path()};
};

// Offscreen the dialog is asked for; on a display it comes by itself.
TEST_F(HubPrompt, DialogHoldsTheCallUntilItIsClosed) {
  if (!pxhub::OnScreen()) PxHubPromptOffscreen(1);
  QString title, text;
  bool closed = false;
  QTimer::singleShot(300, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    box->accept();
    closed = true;
  });
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(Fmgs00Prompt(fmgs::kModSteerer, "Climb to FL350 at 5\xB0", "FMGS Pilotrix"), 1);
  EXPECT_TRUE(closed);
  EXPECT_GE(t.elapsed(), 250);
  EXPECT_EQ(title, "FMGS Pilotrix");
  EXPECT_EQ(text, QString("Climb to FL350 at 5") + QChar(0xB0));
  EXPECT_EQ(host.Events().find("Climb to"), std::string::npos) << host.Events();
}

// The time a dialog held the cycle shows in the clock word once it is closed.
TEST_F(HubPrompt, ClockWordTellsWhenTheDialogWasClosed) {
  if (!pxhub::OnScreen()) PxHubPromptOffscreen(1);
  px::ManualClock clock;
  clock.tick = 1000000;
  px::SetClockSource(&clock);
  host.Cycle();
  const int32_t before = host.Record().lSeconds;
  EXPECT_EQ(before, 1000);
  QTimer::singleShot(100, [&] {
    clock.Advance(9000);  // read for 9 s
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  EXPECT_EQ(Fmgs00Prompt(fmgs::kModSteerer, "Please engage one AutoPilot now.", "FMGS Pilotrix"), 1);
  EXPECT_EQ(host.Record().lSeconds, 1009);
  px::SetClockSource(nullptr);
}

// The run asked to end (Ctrl-C: its signal only sets a flag) closes the box
// that holds the cycle, and no other opens: the next prompt goes to the
// events board and returns at once.
int32_t g_stopAsked = 0;
TEST_F(HubPrompt, AnEndAskedClosesTheBoxAndOpensNoOther) {
  PxHubPromptOffscreen(1);
  g_stopAsked = 0;
  PxHubWhenToStop([]() -> int32_t { return g_stopAsked; });
  bool up = false;
  QTimer::singleShot(200, [&] {
    up = QApplication::activeModalWidget() != nullptr;
    g_stopAsked = 1;
  });
  EXPECT_EQ(Fmgs00Prompt(fmgs::kModSteerer, "Please engage one AutoPilot now.", "FMGS Pilotrix"), 1);
  EXPECT_TRUE(up);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(Fmgs00Prompt(fmgs::kModSteerer, "AP1 off: the speed.", "FMGS Pilotrix"), 0);
  PxHubWhenToStop(nullptr);
  const std::string events = host.Events();
  EXPECT_EQ(events.find("Please engage"), std::string::npos) << events;
  EXPECT_NE(events.find("STEERER   : 0000   ==> FMGS Pilotrix: AP1 off: the speed.\n"), std::string::npos) << events;
}

TEST_F(HubPrompt, OffscreenWritesItsLineAndReturnsAtOnce) {
  ASSERT_EQ(pxhub::Platform(), "offscreen");
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(Fmgs00Prompt(fmgs::kModSteerer, "Please engage one AutoPilot now.", "FMGS Pilotrix"), 0);
  EXPECT_LT(t.elapsed(), 5000);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_NE(host.Events().find("STEERER   : 0000   ==> FMGS Pilotrix: Please engage one AutoPilot now.\n"),
            std::string::npos) << host.Events();
}

}  // namespace
