// DATABASE.so opens what the converter writes: a generated listing and the
// sample listing converted for target 1 open with their row counts; the
// other target's WAYPOINT shape is refused.
#include "converted_fixture.h"

namespace {

using namespace convdb;

TEST_F(ConvertedModule, GeneratedListingOpensWithItsRowCounts) {
  const navlisting::Generated g = navlisting::Generate(31, 800);
  ASSERT_EQ(Convert(g.listing), 0);
  EXPECT_EQ(host_->Start(), 0) << host_->Events();
  EXPECT_EQ(host_->LastResult(fmgs::kModDatabase), 0);  // Init 1001
  for (int t = 0; t < navconv::kTemplateCount; ++t) {
    const char* rel = navconv::SchemaTemplate(t).name;
    EXPECT_EQ(BDD_CountNUplet(rel), static_cast<int32_t>(g.db[t].rows.size())) << rel;
  }
}

TEST_F(ConvertedModule, SampleListingOpens) {
  ASSERT_EQ(Convert(pxtest::ReadFile(PX_SOURCE_DIR "/data/navlisting-sample.txt")), 0);
  EXPECT_EQ(host_->Start(), 0) << host_->Events();
  EXPECT_EQ(BDD_CountNUplet("PROC"),
            static_cast<int32_t>(navdb::SampleNavDb()[navconv::kProc].rows.size()));
}

TEST_F(ConvertedModule, OtherTargetIsRefused) {
  ASSERT_EQ(Convert(navlisting::Generate(32, 300).listing, navconv::kTargetTypeWaypoint), 0);
  EXPECT_EQ(host_->Start(), 1020);
  EXPECT_EQ(host_->LastResult(fmgs::kModDatabase), 1020);
  EXPECT_NE(host_->Events().find("\\FMGS' not found. (Error #100)"), std::string::npos)
      << host_->Events();
}

}  // namespace
