// Replays the seeds of ND's state-file fuzz harness: every one is restored
// and drawn from without a sanitizer report.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness.h"
#include "pxtest/test_host.h"

TEST(NdStateSeeds, EverySeedIsRestoredSafely) {
  int32_t seeds = 0;
  for (const auto& e : std::filesystem::directory_iterator(PXT_ND_STATE_SEEDS)) {
    const std::string bytes = pxtest::ReadFile(e.path().string());
    SCOPED_TRACE(e.path().filename().string());
    NdStateOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ++seeds;
  }
  EXPECT_GT(seeds, 0);
}
