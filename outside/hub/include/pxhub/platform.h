// The platform rule of every Qt window in the process, display-free: which
// Qt platform to start, and the events-board line when a display was named
// but cannot be reached (Qt aborts on a platform it cannot open, so this is
// decided before the QApplication exists).
//
//   pxhub::PlatformChoice c = pxhub::ChoosePlatform(pxhub::EnvironmentNow(), probes);
//   // c.platform: "-platform" argument; c.note: the fallback line, or ""
#pragma once
#include <functional>
#include <optional>
#include <string>

namespace pxhub {

// The three variables the rule reads; nullopt when unset.
struct DisplayEnv {
  std::optional<std::string> qpaPlatform;  // QT_QPA_PLATFORM
  std::optional<std::string> display;      // DISPLAY
  std::optional<std::string> wayland;      // WAYLAND_DISPLAY
};
DisplayEnv EnvironmentNow();

// Whether a display can be opened (server reachable and Qt's plugin there).
struct DisplayProbes {
  std::function<bool(const std::string&)> x11;
  std::function<bool(const std::string&)> wayland;
};

struct PlatformChoice {
  std::string platform;  // "xcb", "wayland", "offscreen" or what QT_QPA_PLATFORM names
  std::string note;      // one events-board line (ends with '\n'), or ""
};

// QT_QPA_PLATFORM when set (an "xcb" there without a reachable X display
// falls back as below); else X11 when DISPLAY is reachable, else Wayland when
// WAYLAND_DISPLAY is; else offscreen, with a note when a display was named.
PlatformChoice ChoosePlatform(const DisplayEnv& env, const DisplayProbes& probes);

// True for the platforms that show nothing on a screen.
bool IsOffscreen(const std::string& platform);

}  // namespace pxhub
