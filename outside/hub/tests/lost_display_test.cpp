// The display going away while Qt itself dispatches (a modal box's own
// loop): Qt ends the program there, and the program's call given to the hub
// is made first, on the thread that ran the box. A process of its own per
// case (Qt is started and ended there), on an Xvfb of the test's own
// (skipped where none is installed).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QWidget>
#include <cstdlib>
#include <string>
#include <thread>

#include "pxhub/hub.h"
#include "pxtest/child.h"
#include "pxtest/x_server.h"

namespace {

constexpr int kLostCalled = 42;

void Lost() {
  // what a host program does there: its lesson saved, then its end
  ::_exit(kLostCalled);
}

TEST(LostDisplay, QtsOwnExitFromAModalBoxCallsTheProgramFirst) {
  pxtest::XServer x;
  if (!x.Running()) GTEST_SKIP() << "no Xvfb";
  const pid_t server = x.Pid();
  const int code = pxtest::InChild([&] {
    ::setenv("DISPLAY", x.Display().c_str(), 1);
    ::unsetenv("QT_QPA_PLATFORM");
    ::unsetenv("WAYLAND_DISPLAY");
    if (!pxhub::Start(nullptr) || pxhub::Platform() != "xcb") return 2;
    PxHubWhenDisplayLost(Lost);
    QWidget w;
    w.show();
    pxhub::Pump();
    // the display goes while the box holds the thread
    std::thread([server] {
      ::usleep(300000);
      ::kill(server, SIGKILL);
    }).detach();
    PxHubPrompt("Pilotrix", "Please engage one AutoPilot now.");
    return 3;  // the box closed without the display going
  });
  x.Kill();
  EXPECT_EQ(code, kLostCalled);
}

// Pumped by the hub, the display going away stops the pumping: no end of the
// program, the loss told to whoever asks, the windows deleted after it.
TEST(LostDisplay, ThePumpStopsAndTellsTheLoss) {
  pxtest::XServer x;
  if (!x.Running()) GTEST_SKIP() << "no Xvfb";
  const pid_t server = x.Pid();
  const int code = pxtest::InChild([&] {
    ::setenv("DISPLAY", x.Display().c_str(), 1);
    ::unsetenv("QT_QPA_PLATFORM");
    ::unsetenv("WAYLAND_DISPLAY");
    if (!pxhub::Start(nullptr) || pxhub::Platform() != "xcb") return 2;
    auto* w = new QWidget;
    w->show();
    pxhub::Pump();
    if (PxHubDisplayLost() != 0) return 4;
    ::kill(server, SIGKILL);
    for (int i = 0; i < 500 && PxHubDisplayLost() == 0; ++i) {
      pxhub::Pump();
      ::usleep(10000);
    }
    if (PxHubDisplayLost() != 1) return 5;
    pxhub::Pump();
    delete w;
    pxhub::Stop();
    return 0;
  });
  x.Kill();
  EXPECT_EQ(code, 0);
}

}  // namespace
