// DUPLICATE NAMES and the route pages on the page rig.
#include "data_fixture.h"
#include "navconv/schema.h"

namespace {

navdb::NavDb WithDuplicates() {
  navdb::NavDb db = navdb::SampleNavDb();
  for (int k = 0; k < 7; ++k) db.Add(navconv::kWaypoint, {"XDUP7", "XA", 2710.0 + 10 * k, 300.0, "ENRT"});
  for (int k = 0; k < 5; ++k) db.Add(navconv::kWaypoint, {"XDUP5", "XA", 2712.0 + 10 * k, 300.0, "ENRT"});
  return db;
}

TEST_F(DataPages, ExploreDup) {
  Start({}, WithDuplicates());
  ASSERT_TRUE(Keys("<DATA><K13><1L>"));
  ASSERT_TRUE(Enter("XDUP7", "<1L>"));
  std::printf("page %d pad %s nb %d first %d\n", Page(), Pad().c_str(), Db().lNbDup[0], Db().lDupFirst[0]);
  for (int l = 1; l <= 14; ++l) std::printf("%2d %s\n", l, Text(l).c_str());
  ASSERT_TRUE(Keys("<K14>"));
  std::printf("page %d pad %s nb %d first %d\n", Page(), Pad().c_str(), Db().lNbDup[0], Db().lDupFirst[0]);
  for (int l = 1; l <= 14; ++l) std::printf("%2d %s\n", l, Text(l).c_str());
  ASSERT_TRUE(Keys("<2L>"));
  std::printf("page %d pad %s\n", Page(), Pad().c_str());
  for (int l = 1; l <= 14; ++l) std::printf("%2d %s\n", l, Text(l).c_str());
  // Two-part entry: PBX with a duplicate first place and an unknown second one.
  ASSERT_TRUE(Keys("<DATA><K13><1R>"));
  std::printf("page %d\n", Page());
  ASSERT_TRUE(Enter("XQQ01", "<1L>"));
  ASSERT_TRUE(Enter("XDUP5-090/XQQQ9-180", "<4L>"));
  std::printf("page %d pad %s pending %d\n", Page(), Pad().c_str(), rig_->Mcdu(0).bDupPending);
  ASSERT_TRUE(Keys("<1L>"));
  std::printf("page %d pad %s pending %d\n", Page(), Pad().c_str(), rig_->Mcdu(0).bDupPending);
  for (int l = 1; l <= 14; ++l) std::printf("%2d %s\n", l, Text(l).c_str());
}

TEST_F(DataPages, ExploreRte) {
  Start();
  ASSERT_TRUE(Keys("<DATA><K13><4L>"));
  std::printf("page %d pad %s\n", Page(), Pad().c_str());
  ASSERT_TRUE(Enter("XAOR/XADS", "<1R>"));
  std::printf("page %d pad %s\n", Page(), Pad().c_str());
  for (int l = 1; l <= 14; ++l) std::printf("%2d %s\n", l, Text(l).c_str());
  ASSERT_TRUE(Keys("<DATA><K13><4R>"));
  std::printf("page %d pad %s\n", Page(), Pad().c_str());
  for (int l = 1; l <= 14; ++l) std::printf("%2d %s\n", l, Text(l).c_str());
  ASSERT_TRUE(Keys("<INIT>"));
  ASSERT_TRUE(Enter("XAOR/XADS", "<1R>"));
  std::printf("page %d pad %s\n", Page(), Pad().c_str());
  ASSERT_TRUE(Keys("<DATA><K13><4R>"));
  for (int l = 1; l <= 14; ++l) std::printf("%2d %s\n", l, Text(l).c_str());
  ASSERT_TRUE(Enter("MYRTE1", "<1L>"));
  ASSERT_TRUE(Keys("<2L>"));
  std::printf("page %d pad %s stored %d\n", Page(), Pad().c_str(), Db().lNbStoredRtes);
  for (int l = 1; l <= 14; ++l) std::printf("%2d %s\n", l, Text(l).c_str());
}

}  // namespace
