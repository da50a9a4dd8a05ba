// Prompts without the display hub in the process: one events-board line under
// the caller's module number, at once.
#include <gtest/gtest.h>

#include "fmgs/fmgsrun.h"
#include "fmgs/modules.h"
#include "host_test_util.h"

namespace {

TEST(Prompt, WithoutAHubWritesOneLineAndAnswersAtOnce) {
  pxtest::TempDir dir;
  pxtest::TestHost host(dir.Path());
  ASSERT_EQ(host.Start(), 0);
  struct Case {
    int32_t module;
    const char* text;
    const char* title;
    const char* line;
  } cases[] = {
      {fmgs::kModSteerer, "Please engage one AutoPilot now.", "FMGS Pilotrix",
       "STEERER   : 0000   ==> FMGS Pilotrix: Please engage one AutoPilot now.\n"},
      // Line ends inside stay on the line; bytes are kept as they are.
      {fmgs::kModSteerer, "Two\r\nlines at 5\xB0", "A330/A340", "STEERER   : 0000   ==> A330/A340: Two  lines at 5\xB0\n"},
      {fmgs::kModMcdu, nullptr, "T", "MCDU      : 0000   ==> T: \n"},
      {fmgs::kModMcdu2, "X %s %d", nullptr, "MCDU2     : 0000   ==> : X %s %d\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fmgs00Prompt(c.module, c.text, c.title), 0);
    EXPECT_TRUE(Contains(host.Events(), c.line)) << c.line << host.Events();
  }
  host.End();
}

}  // namespace
