// Replays the seeds of the page-file fuzz harness: every one is read without
// a sanitizer report.
#include <gtest/gtest.h>

#include <filesystem>

#include "harness.h"
#include "pxtest/test_host.h"

TEST(PageSeeds, EverySeedIsReadSafely) {
  int32_t seeds = 0;
  for (const auto& e : std::filesystem::directory_iterator(PXT_PAGE_SEEDS)) {
    const std::string bytes = pxtest::ReadFile(e.path().string());
    SCOPED_TRACE(e.path().filename().string());
    McduPagesOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    ++seeds;
  }
  EXPECT_GT(seeds, 0);
}
