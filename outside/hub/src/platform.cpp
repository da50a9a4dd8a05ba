/*
 * Picks the Qt platform the windows run on from three environment variables and two probes handed
 * in by the caller. EnvironmentNow reads the variables, and ChoosePlatform turns them into a
 * platform and a note. The note is empty unless a display that was named does not answer.
 */
#include "pxhub/platform.h"

#include <cstdlib>

namespace pxhub {
namespace {

std::optional<std::string> Env(const char* name) {
  const char* v = std::getenv(name);
  if (!v) return std::nullopt;
  return std::string(v);
}

// Unset and empty count alike as not named.
bool Named(const std::optional<std::string>& v) { return v && !v->empty(); }

// The platform's own name, without its options ("xcb:foo=1") or the
// alternatives after it ("wayland;xcb").
std::string FirstName(const std::string& platform) {
  return platform.substr(0, platform.find_first_of(":;"));
}

PlatformChoice Unreachable(const std::string& kind, const std::string& name) {
  return {"offscreen", kind + " '" + name + "' not reachable: windows offscreen, nothing shown.\n"};
}

}  // namespace

DisplayEnv EnvironmentNow() {
  return {Env("QT_QPA_PLATFORM"), Env("DISPLAY"), Env("WAYLAND_DISPLAY")};
}

bool IsOffscreen(const std::string& platform) {
  const std::string p = FirstName(platform);
  return p == "offscreen" || p == "minimal";
}

PlatformChoice ChoosePlatform(const DisplayEnv& env, const DisplayProbes& probes) {
  const std::string display = env.display.value_or("");
  if (Named(env.qpaPlatform)) {
    if (FirstName(*env.qpaPlatform) == "xcb" && !(Named(env.display) && probes.x11(display)))
      return Unreachable("Display", display);
    return {*env.qpaPlatform, ""};
  }
  // X11 goes first: with both displays up the answer is xcb, and Wayland is probed only after X11
  // is unnamed or fails.
  if (Named(env.display) && probes.x11(display)) return {"xcb", ""};
  if (Named(env.wayland) && probes.wayland(*env.wayland)) return {"wayland", ""};
  // With both named and both down, the note tells of the X11 display.
  if (Named(env.display)) return Unreachable("Display", display);
  if (Named(env.wayland)) return Unreachable("Wayland display", *env.wayland);
  return {"offscreen", ""};
}

}  // namespace pxhub
