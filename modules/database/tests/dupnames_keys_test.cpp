// The A320 DUPLICATE NAMES list of one MCDU keeps a stored waypoint of the
// other MCDU: by keys on the A320 page rig (both MCDUs, DATABASE.so on the
// sample database with a waypoint named LL01 added). MCDU 1 types a
// latitude/longitude on LAT REV, which stores the point LL01; MCDU 2
// types LL01 as its DIR TO, and its DUPLICATE NAMES list holds both. As
// long as that list holds the stored point, DELETE ALL on MCDU 1 keeps it
// with "F-PLN ELEMENT RETAINED"; once MCDU 2 makes another list, it goes.
#include <gtest/gtest.h>

#include <string>

#include "mcdu/page_numbers.h"
#include "mcdurig/page_rig.h"
#include "navconv/schema.h"
#include "planner/fake_modules.h"

namespace {

navdb::NavDb WithLl01() {
  navdb::NavDb db = navdb::SampleNavDb();
  db.Add(navconv::kWaypoint, {"LL01", "XA", 2760.0, 310.0, "ENRT"});
  return db;
}

class DupNamesKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rig_.Ready(), 0) << rig_.Host().Events();
    rig_.Idle(1);
    // INIT A: XAOR/XADS, INSERT* of XAODS01, ALIGN IRS; then in the climb
    // near XAOR, far from any TO: DIR TO is offered.
    ASSERT_TRUE(rig_.Keys(0, "<INIT><CLR>"));
    ASSERT_TRUE(Enter(0, "XAOR/XADS", "<1R>"));
    ASSERT_EQ(Page(0), mcdu::PAGE_ROUTE_SELECTION) << rig_.Dump(0);
    ASSERT_TRUE(rig_.Keys(0, "<6R>", 2));
    ASSERT_TRUE(rig_.Keys(0, "<3R>", 2));
    pxtest::McduPageRig::Flight f;
    f.lPhase = PHASE_CLIMB;
    f.dAltitudeFt = 8000.0;
    f.dCasKt = 250.0;
    rig_.Fly(f);
    pxtest::FakeSteerer::Rec().dDistToGo = 200.0;
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t n = 0; n < 5 && !rig_.Scratchpad(side).empty(); ++n) ASSERT_TRUE(rig_.Keys(side, "<CLR>"));
    // MCDU 1: a latitude/longitude as NEXT WPT of LAT REV at XWA02, stored
    // as LL01; ERASE leaves the plan as it was, without it.
    ASSERT_TRUE(rig_.Keys(0, "<F-PLN>", 2));
    int32_t row = 0;
    for (int32_t k = 1; k <= 5 && !row; ++k)
      if (rig_.Cols(0, 2 * k + 1, 1, 5) == "XWA02") row = k;
    ASSERT_GT(row, 0) << rig_.Dump(0);
    ASSERT_TRUE(rig_.Keys(0, "<" + std::to_string(row) + "L>", 2));
    ASSERT_EQ(Page(0), mcdu::PAGE_LATERAL_REVISION) << rig_.Dump(0);
    ASSERT_TRUE(Enter(0, "4530.0N/00600.0E", "<3R>"));
    ASSERT_EQ(Page(0), mcdu::PAGE_TEMPORARY_FPLN_A) << rig_.Dump(0);
    ASSERT_TRUE(rig_.Keys(0, "<6L>", 2));  // ERASE
    ASSERT_EQ(Page(0), mcdu::PAGE_FLIGHT_PLAN_A) << rig_.Dump(0);
    ASSERT_EQ(rig_.Database().lNbStoredWpts, 1) << rig_.Dump(0);
  }
  bool Enter(int32_t side, const std::string& text, const std::string& key) {
    return rig_.Type(side, text) && rig_.Keys(side, key, 2);
  }
  int32_t Page(int32_t side) { return rig_.Mcdu(side).lCurPage; }
  // MCDU 2: LL01 typed on DIR TO lists the database's and the stored point.
  void ListOnMcdu2() {
    ASSERT_TRUE(rig_.Keys(1, "<DIR>", 2));
    ASSERT_EQ(Page(1), mcdu::PAGE_DIR_TO) << rig_.Dump(1);
    ASSERT_TRUE(Enter(1, "LL01", "<1L>"));
    ASSERT_EQ(Page(1), mcdu::PAGE_DUPLICATE_NAME) << rig_.Dump(1);
  }
  // MCDU 1: STORED WAYPOINTS, DELETE ALL pressed twice (ask, delete).
  void DeleteAllOnMcdu1() {
    ASSERT_TRUE(rig_.Keys(0, "<DATA><1R>", 2));
    ASSERT_EQ(Page(0), mcdu::PAGE_STORED_WAYPOINT) << rig_.Dump(0);
    ASSERT_TRUE(rig_.Keys(0, "<5R>", 2));
    ASSERT_TRUE(rig_.Keys(0, "<5R>", 2));
  }

  pxtest::McduPageRig rig_{WithLl01()};
};

TEST_F(DupNamesKeys, WhileTheOtherMcduShowsTheListTheStoredPointIsRetained) {
  ASSERT_NO_FATAL_FAILURE(ListOnMcdu2());
  ASSERT_NO_FATAL_FAILURE(DeleteAllOnMcdu1());
  EXPECT_EQ(rig_.Database().lNbStoredWpts, 1) << rig_.Dump(0);
  EXPECT_EQ(rig_.Scratchpad(0), "F-PLN ELEMENT RETAINED") << rig_.Dump(0);
}

TEST_F(DupNamesKeys, TheListLeftOnTheOtherMcduStillRetainsTheStoredPoint) {
  ASSERT_NO_FATAL_FAILURE(ListOnMcdu2());
  // MCDU 2 leaves DUPLICATE NAMES without choosing: its list stays as made.
  ASSERT_TRUE(rig_.Keys(1, "<F-PLN>", 2));
  ASSERT_NE(Page(1), mcdu::PAGE_DUPLICATE_NAME) << rig_.Dump(1);
  ASSERT_NO_FATAL_FAILURE(DeleteAllOnMcdu1());
  EXPECT_EQ(rig_.Database().lNbStoredWpts, 1) << rig_.Dump(0);
  EXPECT_EQ(rig_.Scratchpad(0), "F-PLN ELEMENT RETAINED") << rig_.Dump(0);
}

TEST_F(DupNamesKeys, AnotherListOnTheOtherMcduFreesTheStoredPoint) {
  ASSERT_NO_FATAL_FAILURE(ListOnMcdu2());
  ASSERT_TRUE(rig_.Keys(1, "<F-PLN>", 2));
  // A list of other names (two XDP VORs) replaces MCDU 2's list.
  ASSERT_TRUE(rig_.Keys(1, "<DIR>", 2));
  ASSERT_TRUE(Enter(1, "XDP", "<1L>"));
  ASSERT_EQ(Page(1), mcdu::PAGE_DUPLICATE_NAME_NAVAID) << rig_.Dump(1);
  ASSERT_NO_FATAL_FAILURE(DeleteAllOnMcdu1());
  EXPECT_EQ(rig_.Database().lNbStoredWpts, 0) << rig_.Dump(0);
}

}  // namespace
