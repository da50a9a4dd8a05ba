// The platform rule, with the displays' reachability scripted.
#include "pxhub/platform.h"

#include <gtest/gtest.h>

namespace {

// Each row sets three variables and two probe answers, and wants an exact platform and note. An
// unset variable (nullopt) and an empty one are separate rows with the same result. The vnc row
// has both probes failing and still wants vnc, since only a first name of xcb is checked against
// its display.
TEST(PlatformRule, ChoosesByTheVariablesAndFallsBackWithOneLine) {
  const auto none = std::nullopt;
  struct Case {
    std::optional<std::string> qpa, display, wayland;
    bool x11Up, waylandUp;
    const char* platform;
    const char* note;
  } cases[] = {
      {none, none, none, true, true, "offscreen", ""},
      {std::string(""), std::string(""), std::string(""), true, true, "offscreen", ""},
      {std::string("vnc"), std::string(":0"), none, false, false, "vnc", ""},
      {std::string("offscreen"), std::string(":0"), none, true, false, "offscreen", ""},
      {none, std::string(":0"), none, true, false, "xcb", ""},
      {none, std::string(":0"), std::string("wayland-0"), true, true, "xcb", ""},
      {none, std::string(":0"), std::string("wayland-0"), false, true, "wayland", ""},
      {none, none, std::string("wayland-0"), true, true, "wayland", ""},
      {none, std::string(":4711"), none, false, true, "offscreen",
       "Display ':4711' not reachable: windows offscreen, nothing shown.\n"},
      {none, std::string(":4711"), std::string("w"), false, false, "offscreen",
       "Display ':4711' not reachable: windows offscreen, nothing shown.\n"},
      {none, none, std::string("w"), true, false, "offscreen",
       "Wayland display 'w' not reachable: windows offscreen, nothing shown.\n"},
      // An X11 platform named outright still needs its display.
      {std::string("xcb"), std::string(":4711"), none, false, false, "offscreen",
       "Display ':4711' not reachable: windows offscreen, nothing shown.\n"},
      {std::string("xcb:nograb"), none, none, true, false, "offscreen",
       "Display '' not reachable: windows offscreen, nothing shown.\n"},
      {std::string("xcb"), std::string(":1"), none, true, false, "xcb", ""},
  };
  for (const Case& c : cases) {
    std::string asked;
    // The probes answer from the row whatever name they are given, so the result does not depend
    // on the displays of the machine running the test.
    pxhub::DisplayProbes probes{[&](const std::string& n) { asked += "x" + n; return c.x11Up; },
                                [&](const std::string& n) { asked += "w" + n; return c.waylandUp; }};
    // Found without pxhub:: through the namespace of its argument probes.
    const pxhub::PlatformChoice got = ChoosePlatform({c.qpa, c.display, c.wayland}, probes);
    // Labels a failing row by its variables, "-" for unset: "-|:4711|w" has no platform, display
    // :4711 and Wayland display w.
    const std::string name = c.qpa.value_or("-") + "|" + c.display.value_or("-") + "|" + c.wayland.value_or("-");
    EXPECT_EQ(got.platform, c.platform) << name;
    EXPECT_EQ(got.note, c.note) << name;
  }
}

TEST(PlatformRule, OffscreenPlatformsShowNothing) {
  EXPECT_TRUE(pxhub::IsOffscreen("offscreen"));
  // The options after the colon are cut off before the name is compared.
  EXPECT_TRUE(pxhub::IsOffscreen("minimal:enable_fonts"));
  EXPECT_FALSE(pxhub::IsOffscreen("xcb"));
  // Only the first alternative, wayland, is looked at.
  EXPECT_FALSE(pxhub::IsOffscreen("wayland;xcb"));
}

}  // namespace
