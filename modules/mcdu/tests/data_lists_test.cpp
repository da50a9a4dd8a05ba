// DUPLICATE NAMES and the route pages on the page rig.
#include "data_fixture.h"
#include "navconv/schema.h"

namespace {

// Positions are in minutes of arc, each namesake 10 minutes north of the one before. Seven entries
// overflow a page of five, while five fill it exactly.
navdb::NavDb WithDuplicates() {
  navdb::NavDb db = navdb::SampleNavDb();
  for (int k = 0; k < 7; ++k) db.Add(navconv::kWaypoint, {"XDUP7", "XA", 2710.0 + 10 * k, 300.0, "ENRT"});
  for (int k = 0; k < 5; ++k) db.Add(navconv::kWaypoint, {"XDUP5", "XA", 2712.0 + 10 * k, 300.0, "ENRT"});
  return db;
}

constexpr int32_t kDupNames = 59, kWaypointLl = 15, kRoute = 82, kStoredRoute = 83, kNewRoute = 84;

int32_t (*g_realStoreRte)(int32_t) = nullptr;
// The route is really stored. Only the procedure's result is replaced by 1036, which the page
// answers with REVISIONS NON STORED.
int32_t StoredWithoutRevisions(int32_t plan) {
  g_realStoreRte(plan);
  return 1036;
}

class ListPages : public DataPages {
 protected:
  // The active plan from XAOR to XADS, its messages cleared.
  void CityPair() {
    ASSERT_TRUE(Keys("<INIT>"));
    ASSERT_TRUE(Enter("XAOR/XADS", "<1R>"));
    while (!Pad().empty()) ASSERT_TRUE(Keys("<CLR>"));
  }
  // The active plan stored under a name from NEW ROUTE.
  void StoreRoute(const std::string& name) {
    ASSERT_TRUE(Keys("<DATA><K13><4R>"));
    // 4R opens the stored list once a route is stored and NEW ROUTE while there is none; both
    // paths must end on NEW ROUTE.
    if (Page() == kStoredRoute) ASSERT_TRUE(Keys("<6R>"));
    ASSERT_EQ(Page(), kNewRoute);
    ASSERT_TRUE(Enter(name, "<1L>"));
    // The outcome is left unchecked here, because some callers expect this key to be refused.
    ASSERT_TRUE(Keys("<2L>"));
  }
};

TEST_F(ListPages, SevenDuplicatesShowTheDownArrowThenTheUpArrow) {
  Start({}, WithDuplicates());
  ASSERT_TRUE(Keys("<DATA><K13><1L>"));
  ASSERT_TRUE(Enter("XDUP7", "<1L>"));
  ASSERT_EQ(Page(), kDupNames);
  EXPECT_EQ(Cols(14, 23, 24), " {10}");
  EXPECT_EQ(Cols(3, 1, 6), "*XDUP7");
  ASSERT_TRUE(Keys("<K14>"));
  EXPECT_EQ(Cols(14, 23, 24), "{11} ");
  // The first entry shown moves from 1 to 6, so the second page holds entries 6 and 7.
  EXPECT_EQ(Db().lDupFirst[0], 6);
  ASSERT_TRUE(Keys("<K14>"));  // nothing after the seventh
  EXPECT_EQ(Cols(14, 1, 11), "NOT ALLOWED");
  ASSERT_TRUE(Keys("<CLR><K15>"));
  EXPECT_EQ(Cols(14, 23, 24), " {10}");
  // The choice goes back to the entry: the second of the first five.
  ASSERT_TRUE(Keys("<2L>"));
  EXPECT_EQ(Page(), kWaypointLl);
  // The second XDUP7 has k = 1: 2710 + 10 = 2720 minutes, which is 45 degrees 20.0 minutes north.
  EXPECT_EQ(Cols(5, 1, 7), "4520.0N");
}

TEST_F(ListPages, FiveDuplicatesShowNoArrowAndNoDistanceCaptionBelowLoadFour) {
  Start({}, WithDuplicates());
  ASSERT_TRUE(Keys("<DATA><K13><1L>"));
  ASSERT_TRUE(Enter("XDUP5", "<1L>"));
  ASSERT_EQ(Page(), kDupNames);
  EXPECT_EQ(Cols(14, 23, 24), "  ");
  for (int32_t line : {2, 4, 6, 8, 10}) EXPECT_EQ(Cols(line, 7, 8), "  ") << line;
}

TEST_F(ListPages, TwoCompanyRoutesShowTheRouteArrows) {
  Start();
  ASSERT_TRUE(Keys("<DATA><K13><4L>"));
  ASSERT_EQ(Page(), kRoute);
  EXPECT_EQ(Cols(1, 23, 24), "  ");
  ASSERT_TRUE(Enter("XAOR/XADS", "<1R>"));
  // The two escaped bytes are the dot that marks an empty cell, and each braced code is one glyph,
  // so the string covers exactly eight columns.
  EXPECT_EQ(Cols(1, 17, 24), " 1/2 \xC2\xB7{12}{13}");
  EXPECT_EQ(Cols(3, 1, 7), "XAODS01");
  ASSERT_TRUE(Keys("<K13>"));
  EXPECT_EQ(Cols(3, 1, 7), "XAODS02");
  EXPECT_EQ(Cols(1, 18, 20), "2/2");
  ASSERT_TRUE(Keys("<K13>"));  // after the last the first
  EXPECT_EQ(Cols(3, 1, 7), "XAODS01");
}

TEST_F(ListPages, StoredRoutesDeleteAllTakesTwoPresses) {
  Start();
  CityPair();
  StoreRoute("MYRTE1");
  ASSERT_EQ(Page(), kStoredRoute);
  ASSERT_EQ(Db().lNbStoredRtes, 1);
  EXPECT_EQ(Cols(13, 1, 11), "{12}DELETE ALL");
  ASSERT_TRUE(Keys("<6L>"));
  EXPECT_EQ(Cols(13, 1, 11), "*DELETE ALL");
  EXPECT_EQ(AttrCols(13, 1, 11), "AAAAAAAAAAA");
  EXPECT_EQ(Cols(12, 2, 8), "CONFIRM");
  // The first press only asks for confirmation, so the route must still be there.
  EXPECT_EQ(Db().lNbStoredRtes, 1);
  ASSERT_TRUE(Keys("<6L>"));
  EXPECT_EQ(Db().lNbStoredRtes, 0);
  EXPECT_EQ(Page(), kNewRoute);
}

TEST_F(ListPages, TheUpArrowShowsOnceTheNinthLineIsTheFirstShown) {
  Start();
  CityPair();
  StoreRoute("MYRTE1");
  ASSERT_EQ(Page(), kStoredRoute);
  EXPECT_EQ(Cols(14, 23, 24), "  ");  // one line only
  // A route of twelve lines: the first eight, then the rest.
  Db().lRteNbLines[0] = 12;
  ASSERT_TRUE(Keys("<K14>"));
  EXPECT_EQ(Db().lRteFirstLine[0], 8);
  EXPECT_EQ(Cols(14, 23, 24), "{11} ");
  ASSERT_TRUE(Keys("<K15>"));
  EXPECT_EQ(Cols(14, 23, 24), " {10}");
}

TEST_F(ListPages, FiveStoredRoutesFillTheList) {
  Start();
  CityPair();
  for (int32_t k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    StoreRoute("MYRTE" + std::to_string(k));
    ASSERT_EQ(Db().lNbStoredRtes, k);
  }
  // With five stored, NEW ROUTE still opens and takes the name; the refusal comes only at the
  // store key.
  StoreRoute("MYRTE6");
  EXPECT_EQ(Pad(), "STORED ROUTE FULL");
  EXPECT_EQ(Db().lNbStoredRtes, 5);
  EXPECT_EQ(Page(), kNewRoute);
}

TEST_F(ListPages, StoreActivePlanOnlyInPreflight) {
  Start();
  CityPair();
  // The phase changes after the plan is entered, so a plan exists and the phase alone causes the
  // refusal.
  pxtest::FakeSteerer::Rec().lPhase = 3;
  ASSERT_TRUE(Keys("<DATA><K13><4R>"));
  ASSERT_EQ(Page(), kNewRoute);
  EXPECT_EQ(Cols(5, 1, 13), "             ");
  ASSERT_TRUE(Enter("MYRTE1", "<1L>"));
  ASSERT_TRUE(Keys("<2L>"));
  // Blanking the prompt does not disable the key, so the press itself must be refused too.
  EXPECT_EQ(Pad(), "NOT ALLOWED");
  EXPECT_EQ(Db().lNbStoredRtes, 0);
}

TEST_F(ListPages, ARouteStoredWithoutItsRevisionsSaysSoOnTheStoredList) {
  Start();
  CityPair();
  g_realStoreRte = Db().StoreRte;
  Db().StoreRte = StoredWithoutRevisions;
  StoreRoute("MYRTE1");
  // A failed ASSERT inside StoreRoute leaves only that helper, so the real procedure is put back
  // even then.
  Db().StoreRte = g_realStoreRte;
  EXPECT_EQ(Page(), kStoredRoute);
  EXPECT_EQ(Pad(), "REVISIONS NON STORED");
}

}  // namespace
