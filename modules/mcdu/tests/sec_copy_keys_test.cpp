// COPY ACTIVE on MCDU 1's keys, in each edition: the copy's DEST line reads
// the distance of the active plan's DEST line at once, not 0 until the next
// run of the predictions, in flight as on the ground.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "mcdu/page_numbers.h"
#include "mcdurig/page_rig.h"
#include "planner/fake_modules.h"
#include "pxtest/test_host.h"

namespace sec_copy_keys {

// INIT A: XAOR/XADS and the company route XAODS01, ALIGN IRS.
void CompanyRouteAligned(pxtest::McduPageRig& rig) {
  ASSERT_TRUE(rig.Keys(0, "<INIT><CLR>"));
  ASSERT_TRUE(rig.Type(0, "XAOR/XADS"));
  ASSERT_TRUE(rig.Keys(0, "<1R>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_ROUTE_SELECTION) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<6R>", 2));
  ASSERT_TRUE(rig.Keys(0, "<3R>", 2));  // ALIGN IRS
}

TEST(SecCopyKeys, TheCopysDestinationDistanceIsThereAtOnce) {
  pxtest::McduPageRig rig(navdb::SampleNavDb());
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  ASSERT_NO_FATAL_FAILURE(CompanyRouteAligned(rig));
  // In the cruise at FL120 short of XWA01, the TO 30 NM ahead.
  pxtest::McduPageRig::Flight f;
  f.lPhase = PHASE_CRUISE;
  f.dAltitudeFt = 12000.0;
  f.dCasKt = 280.0;
  rig.Fly(f);
  pxtest::FakeSteerer::Rec().dDistToGo = 30.0;
  rig.Idle(2);
  ASSERT_TRUE(rig.Keys(0, "<F-PLN>", 2));
  for (int32_t n = 0; n < 5 && rig.Scratchpad(0).substr(0, 1) != " " && !rig.Scratchpad(0).empty(); ++n)
    ASSERT_TRUE(rig.Keys(0, "<CLR>"));
  // The DEST line's DIST: line 13, columns 15 to 18.
  const std::string active = rig.Cols(0, 13, 15, 18);
  ASSERT_GT(std::atoi(active.c_str()), 100) << rig.Dump(0);  // to XADS, over 100 NM
  // SEC INDEX: COPY ACTIVE (1L), which shows SEC F-PLN.
  ASSERT_TRUE(rig.Keys(0, "<SEC F-PLN><1L>", 0));
  if (rig.Mcdu(0).lCurPage == mcdu::PAGE_SEC_INDEX) ASSERT_TRUE(rig.Keys(0, "<2L>", 0));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_SEC_FLIGHT_PLAN_A) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 13, 15, 18), active) << rig.Dump(0);
}

// DELETE SEC after COPY ACTIVE: the copy goes, and with it its tie to the
// active plan. SEC INDEX offers INIT> again (hidden while the copy stood),
// 1R opens SEC INIT A, and a city pair of its own there makes a secondary
// plan that is no copy: INIT> stays offered.
TEST(SecCopyKeys, AfterDeletingTheCopySecIndexOffersInitAgain) {
  pxtest::McduPageRig rig(navdb::SampleNavDb());
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  ASSERT_NO_FATAL_FAILURE(CompanyRouteAligned(rig));
  for (int32_t n = 0; n < 5 && !rig.Scratchpad(0).empty(); ++n) ASSERT_TRUE(rig.Keys(0, "<CLR>"));
  auto index = [&rig] {
    ASSERT_TRUE(rig.Keys(0, "<SEC F-PLN>", 2));
    ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_SEC_INDEX) << rig.Dump(0);
  };
  ASSERT_NO_FATAL_FAILURE(index());
  EXPECT_EQ(rig.Cols(0, 3, 19, 23), "INIT>") << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<1L>", 2));  // COPY ACTIVE
  ASSERT_NO_FATAL_FAILURE(index());
  EXPECT_EQ(rig.Cols(0, 3, 19, 23), "     ") << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<3L>", 2));  // DELETE SEC
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_SEC_INDEX) << rig.Dump(0);
  EXPECT_EQ(rig.Scratchpad(0), "") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 3, 19, 23), "INIT>") << rig.Dump(0);

  ASSERT_TRUE(rig.Keys(0, "<1R>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_SEC_INIT_A) << rig.Dump(0);
  ASSERT_TRUE(rig.Type(0, "XADS/XAOR"));
  ASSERT_TRUE(rig.Keys(0, "<1R>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_SEC_ROUTE_SELECTION) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<6L>", 2));  // no company route: back to SEC INIT A
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_SEC_INIT_A) << rig.Dump(0);
  EXPECT_STREQ(rig.Planner().SecondaryFPLN.szFrom, "XADS");
  ASSERT_NO_FATAL_FAILURE(index());
  EXPECT_EQ(rig.Cols(0, 3, 19, 23), "INIT>") << rig.Dump(0);
}


// A lesson saved after COPY ACTIVE by keys: every module's file, by name.
using Lesson = std::map<std::string, std::string>;
Lesson SavedAfterCopyActive() {
  Lesson files;
  pxtest::McduPageRig rig(navdb::SampleNavDb());
  EXPECT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  EXPECT_TRUE(rig.Keys(0, "<INIT><CLR>"));
  EXPECT_TRUE(rig.Type(0, "XAOR/XADS"));
  EXPECT_TRUE(rig.Keys(0, "<1R>", 2));
  EXPECT_TRUE(rig.Keys(0, "<6R>", 2));
  EXPECT_TRUE(rig.Keys(0, "<3R>", 2));  // ALIGN IRS
  for (int32_t n = 0; n < 5 && !rig.Scratchpad(0).empty(); ++n) EXPECT_TRUE(rig.Keys(0, "<CLR>"));
  EXPECT_TRUE(rig.Keys(0, "<SEC F-PLN>", 2));
  EXPECT_TRUE(rig.Keys(0, "<1L>", 2));  // COPY ACTIVE
  EXPECT_TRUE(rig.Keys(0, "<SEC F-PLN>", 2));
  EXPECT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_SEC_INDEX) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 3, 19, 23), "     ") << rig.Dump(0);
  EXPECT_STREQ(rig.Planner().SecondaryFPLN.szFrom, "XAOR");
  EXPECT_EQ(rig.SaveAll("MEMO"), 0) << rig.Host().Events();
  for (const auto& e : std::filesystem::directory_iterator(rig.StateFolder()))
    files[e.path().filename().string()] = pxtest::ReadFile(e.path().string());
  return files;
}

// The lesson restored into a trainer started afresh: the restore's events
// from its start, and SEC INDEX shown on MCDU 1.
struct Restored {
  std::string events, init;  // what SEC INDEX shows at 1R
  std::string from;          // the secondary plan's origin
};
Restored RestoredAfresh(const Lesson& files) {
  Restored out;
  pxtest::McduPageRig rig(navdb::SampleNavDb());
  EXPECT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  std::filesystem::create_directories(rig.StateFolder());
  for (const auto& [name, bytes] : files) EXPECT_TRUE(pxtest::WriteFile(rig.StateFolder() + "/" + name, bytes));
  const size_t at = rig.Host().Events().size();
  EXPECT_EQ(rig.RestoreAll("MEMO"), 0) << rig.Host().Events();
  out.events = rig.Host().Events().substr(at);
  rig.Idle(2);
  EXPECT_TRUE(rig.Keys(0, "<SEC F-PLN>", 2));
  EXPECT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_SEC_INDEX) << rig.Dump(0);
  out.init = rig.Cols(0, 3, 19, 23);
  out.from = rig.Planner().SecondaryFPLN.szFrom;
  return out;
}

// COPY ACTIVE, the lesson saved by the trainer and restored into a trainer
// started afresh: the secondary plan is still the active one's copy, so SEC
// INDEX offers no INIT> (a copy has no INIT pages of its own).
TEST(SecCopyKeys, ACopyStaysACopyInASavedLesson) {
  const Lesson files = SavedAfterCopyActive();
  if (HasFailure()) return;
  ASSERT_EQ(files.count("MEMO18.BIN"), 1u);
  const Restored r = RestoredAfresh(files);
  EXPECT_EQ(r.events.find("refused"), std::string::npos) << r.events;
  EXPECT_EQ(r.from, "XAOR");
  EXPECT_EQ(r.init, "     ");
}

#ifdef FMGS_EDITION_A320
// The same lesson with PLANNER's file as the trainer wrote it before its
// file kept the copy's tie (saved then, kept in the tests' data): it still
// loads, its secondary plan with it, and the plan counts as one of its own,
// as at start-up: INIT> offered.
TEST(SecCopyKeys, ALessonSavedBeforeTheCopysTieWasKeptStillLoads) {
  Lesson files = SavedAfterCopyActive();
  if (HasFailure()) return;
  const std::string older = pxtest::ReadFile(PXT_MCDU_TEST_DATA "/sec_copy_a320_older.bin");
  ASSERT_GT(older.size(), 8u);
  double v = 0.0;
  std::memcpy(&v, older.data(), 8);
  ASSERT_EQ(v, 3.206);
  files["MEMO18.BIN"] = older;
  const Restored r = RestoredAfresh(files);
  EXPECT_EQ(r.events.find("refused"), std::string::npos) << r.events;
  EXPECT_EQ(r.from, "XAOR");
  EXPECT_EQ(r.init, "INIT>");
}
#endif

}  // namespace sec_copy_keys
