// The prompts of the DATA pages' NEW pages and stored lists on the page rig,
// each page opened by keys: RETURN and STORE of NEW WAYPOINT, NEW NAVAID
// and NEW RUNWAY, NEW ... and DELETE ALL of the stored lists, NEW ROUTE and
// DELETE ALL of stored ROUTES and the STORE prompt of NEW ROUTE; and each
// key does what its prompt says.
#include <string>

#include "data_fixture.h"
#include "mcdu/page_numbers.h"

namespace {

const std::string kReturn = "RETURN{13}", kStore = "STORE{13}", kDeleteAll = "DELETE ALL{13}";

class DataPrompts : public DataPages {
 protected:
  // Text typed, then the key pressed: false when the entry left a message.
  bool Entered(const std::string& text, const std::string& key) { return Enter(text, key) && Pad().empty(); }
  // 5R and 6R of the page shown: RETURN on line 11, STORE on line 13.
  void ExpectReturn() { EXPECT_EQ(Cols(11, 18, 24), kReturn) << rig_->Dump(0); }
  void ExpectStore() {
    EXPECT_EQ(Cols(13, 19, 24), kStore) << rig_->Dump(0);
    EXPECT_EQ(AttrCols(13, 19, 24), "AAAAAA") << rig_->Dump(0);  // amber, large
  }
  // A stored list's NEW prompt (5R, white) and its DELETE ALL (6R, cyan).
  void ExpectListPrompts(const std::string& newPrompt) {
    const int32_t from = 25 - static_cast<int32_t>(newPrompt.size()) + 3;  // "{13}" is one cell
    EXPECT_EQ(Cols(11, from, 24), Dots(newPrompt)) << rig_->Dump(0);
    EXPECT_EQ(AttrCols(11, from, 24).find_first_not_of("B \xB7"), std::string::npos) << rig_->Dump(0);
    EXPECT_EQ(Cols(13, 14, 24), kDeleteAll) << rig_->Dump(0);
    EXPECT_EQ(AttrCols(13, 14, 24).find_first_not_of("C \xB7"), std::string::npos) << rig_->Dump(0);
  }
  // Expected columns of static text: a blank for an empty cell (a field's
  // blanks stay blanks).
  static std::string Dots(const std::string& s) {
    std::string out;
    for (char c : s) out += c == ' ' ? std::string("\xC2\xB7") : std::string(1, c);
    return out;
  }
};

// NEW WAYPOINT from the WAYPOINT page: RETURN while the definition is
// incomplete; RETURN and STORE once a latitude/longitude or a
// place/bearing/distance definition is complete. RETURN stores nothing
// and goes back to WAYPOINT, STORE keeps the waypoint. STORED WPTS shows
// NEW WAYPOINT and DELETE ALL on each kind of waypoint; NEW WAYPOINT opens
// the NEW page, DELETE ALL asks, then deletes every stored waypoint.
TEST_F(DataPrompts, NewAndStoredWaypointPagesShowTheirPromptsAndTheKeysDoWhatTheySay) {
  Start();
  ASSERT_TRUE(Keys("<DATA><K13><1L>"));
  ASSERT_EQ(Page(), mcdu::PAGE_WAYPOINT) << rig_->Dump(0);
  ASSERT_TRUE(Entered("XQ001", "<1L>"));
  ASSERT_EQ(Page(), mcdu::PAGE_NEW_WAYPOINT) << rig_->Dump(0);
  ExpectReturn();
  EXPECT_EQ(Cols(13, 19, 24), Dots("      ")) << rig_->Dump(0);  // no STORE yet
  ASSERT_TRUE(Entered("4530.0N/00500.0E", "<2L>"));
  ASSERT_EQ(Page(), mcdu::PAGE_NEW_WAYPOINT_LL) << rig_->Dump(0);
  ExpectReturn();
  ExpectStore();
  ASSERT_TRUE(Keys("<5R>"));
  EXPECT_EQ(Page(), mcdu::PAGE_WAYPOINT) << rig_->Dump(0);
  EXPECT_EQ(Db().lNbStoredWpts, 0);
  ASSERT_TRUE(Entered("XQ001", "<1L>"));
  ASSERT_TRUE(Entered("4530.0N/00500.0E", "<2L>"));
  ASSERT_TRUE(Keys("<6R>"));
  EXPECT_EQ(Db().lNbStoredWpts, 1) << rig_->Dump(0);
  // A place/bearing/distance waypoint.
  ASSERT_TRUE(Keys("<DATA><K13><1L>"));
  ASSERT_TRUE(Entered("XQ002", "<1L>"));
  ASSERT_TRUE(Entered("XAOR/090/10", "<3L>"));
  ASSERT_EQ(Page(), mcdu::PAGE_NEW_WAYPOINT_PBD) << rig_->Dump(0);
  ExpectReturn();
  ExpectStore();
  ASSERT_TRUE(Keys("<6R>"));
  EXPECT_EQ(Db().lNbStoredWpts, 2) << rig_->Dump(0);

  ASSERT_TRUE(Keys("<DATA><K13><1R>"));
  ASSERT_EQ(Page(), mcdu::PAGE_STORED_WAYPOINT) << rig_->Dump(0);
  ExpectListPrompts("NEW WAYPOINT{13}");
  ASSERT_TRUE(Keys("<K13>"));
  ASSERT_EQ(Page(), mcdu::PAGE_STORED_WAYPOINT_PBD) << rig_->Dump(0);
  ExpectListPrompts("NEW WAYPOINT{13}");
  ASSERT_TRUE(Keys("<5R>"));
  EXPECT_EQ(Page(), mcdu::PAGE_NEW_WAYPOINT) << rig_->Dump(0);
  ASSERT_TRUE(Keys("<DATA><K13><1R>"));
  ASSERT_TRUE(Keys("<6R>"));
  EXPECT_EQ(Db().lNbStoredWpts, 2) << rig_->Dump(0);
  ASSERT_TRUE(Keys("<6R>"));
  EXPECT_EQ(Db().lNbStoredWpts, 0) << rig_->Dump(0);
  EXPECT_EQ(Page(), mcdu::PAGE_NEW_WAYPOINT) << rig_->Dump(0);
}

// NEW NAVAID from the NAVAID page: RETURN on the ident page and on the VOR
// page the class leads to; STORE only once the VOR is complete. RETURN
// stores nothing, STORE keeps the VOR. STORED NAVAIDS shows NEW NAVAID and
// DELETE ALL; NEW NAVAID opens the NEW page, DELETE ALL asks, then deletes.
TEST_F(DataPrompts, NewAndStoredNavaidPagesShowTheirPromptsAndTheKeysDoWhatTheySay) {
  Start();
  auto defineVor = [&] {
    ASSERT_TRUE(Keys("<DATA><K13><2L>"));
    ASSERT_EQ(Page(), mcdu::PAGE_NAVAID) << rig_->Dump(0);
    ASSERT_TRUE(Entered("XQQ", "<1L>"));
    ASSERT_EQ(Page(), mcdu::PAGE_NEW_NAVAID) << rig_->Dump(0);
    ExpectReturn();
    ASSERT_TRUE(Entered("VOR", "<2L>"));
    ASSERT_EQ(Page(), mcdu::PAGE_NEW_NAVAID_VOR) << rig_->Dump(0);
    ExpectReturn();
    EXPECT_EQ(Cols(13, 19, 24), "      ") << rig_->Dump(0);  // incomplete: the STORE field hidden
    ASSERT_TRUE(Entered("4530.0N/00500.0E", "<3L>"));
    ASSERT_TRUE(Entered("113.50", "<4L>"));
    ASSERT_TRUE(Entered("10E", "<1R>"));
    ASSERT_TRUE(Entered("2", "<6L>"));
    ExpectReturn();
    ExpectStore();
  };
  defineVor();
  ASSERT_TRUE(Keys("<5R>"));
  EXPECT_EQ(Page(), mcdu::PAGE_NAVAID) << rig_->Dump(0);
  EXPECT_EQ(Db().lNbStoredNavaids, 0);
  defineVor();
  ASSERT_TRUE(Keys("<6R>"));
  EXPECT_EQ(Db().lNbStoredNavaids, 1) << rig_->Dump(0);

  ASSERT_TRUE(Keys("<DATA><K13><2R>"));
  ASSERT_EQ(Page(), mcdu::PAGE_STORED_NAVAID_VOR) << rig_->Dump(0);
  ExpectListPrompts("NEW NAVAID{13}");
  ASSERT_TRUE(Keys("<5R>"));
  EXPECT_EQ(Page(), mcdu::PAGE_NEW_NAVAID) << rig_->Dump(0);
  ASSERT_TRUE(Keys("<DATA><K13><2R><6R>"));
  EXPECT_EQ(Db().lNbStoredNavaids, 1) << rig_->Dump(0);
  ASSERT_TRUE(Keys("<6R>"));
  EXPECT_EQ(Db().lNbStoredNavaids, 0) << rig_->Dump(0);
  EXPECT_EQ(Page(), mcdu::PAGE_NEW_NAVAID) << rig_->Dump(0);
}

// NEW RUNWAY from DATA INDEX 2/2 with nothing stored: RETURN while the
// definition is incomplete; RETURN and STORE once complete. RETURN stores
// nothing and goes back to DATA INDEX 2/2; STORE keeps the runway and shows
// STORED RUNWAYS, with NEW RUNWAY and DELETE ALL; NEW RUNWAY opens the NEW
// page, DELETE ALL asks, then deletes.
TEST_F(DataPrompts, NewAndStoredRunwayPagesShowTheirPromptsAndTheKeysDoWhatTheySay) {
  Start();
  auto defineRunway = [&] {
    ASSERT_TRUE(Keys("<DATA><K13><3R>"));
    ASSERT_EQ(Page(), mcdu::PAGE_NEW_RUNWAY) << rig_->Dump(0);
    ExpectReturn();
    ASSERT_TRUE(Entered("XAOR05L", "<1L>"));
    ASSERT_TRUE(Entered("4530.0N/00500.0E", "<2L>"));
    ASSERT_TRUE(Entered("3000", "<4L>"));
    ASSERT_TRUE(Entered("400", "<5L>"));
    ASSERT_TRUE(Entered("050", "<6L>"));
    ASSERT_EQ(Page(), mcdu::PAGE_NEW_RUNWAY_ILS) << rig_->Dump(0);
    ExpectReturn();
    ExpectStore();
  };
  defineRunway();
  ASSERT_TRUE(Keys("<5R>"));
  EXPECT_EQ(Page(), mcdu::PAGE_DATA_INDEX) << rig_->Dump(0);
  EXPECT_EQ(Db().lNbStoredRwys, 0);
  defineRunway();
  ASSERT_TRUE(Keys("<6R>"));
  EXPECT_EQ(Db().lNbStoredRwys, 1) << rig_->Dump(0);
  ASSERT_EQ(Page(), mcdu::PAGE_STORED_RUNWAY_PLAIN) << rig_->Dump(0);
  ExpectListPrompts("NEW RUNWAY{13}");
  ASSERT_TRUE(Keys("<5R>"));
  EXPECT_EQ(Page(), mcdu::PAGE_NEW_RUNWAY) << rig_->Dump(0);
  ASSERT_TRUE(Keys("<DATA><K13><3R><6R>"));
  EXPECT_EQ(Db().lNbStoredRwys, 1) << rig_->Dump(0);
  ASSERT_TRUE(Keys("<6R>"));
  EXPECT_EQ(Db().lNbStoredRwys, 0) << rig_->Dump(0);
  EXPECT_EQ(Page(), mcdu::PAGE_NEW_RUNWAY) << rig_->Dump(0);
}

// An ILS whose runway the database does not hold: NEW RUNWAY in store mode
// shows RETURN, which goes back to the ILS's NEW NAVAID page, storing
// nothing.
TEST_F(DataPrompts, TheRunwayOfANewIlsReturnsToItsNavaid) {
  Start();
  ASSERT_TRUE(Keys("<DATA><K13><2L>"));
  ASSERT_TRUE(Entered("IQQ", "<1L>"));
  ASSERT_TRUE(Entered("ILS", "<2L>"));
  ASSERT_TRUE(Entered("4530.0N/00500.0E", "<3L>"));
  ASSERT_TRUE(Entered("109.10", "<4L>"));
  ASSERT_TRUE(Entered("400", "<5L>"));
  ASSERT_TRUE(Entered("090", "<3R>"));
  const int32_t ilsPage = Page();
  ASSERT_TRUE(Enter("XAOR27L", "<1R>"));
  ASSERT_EQ(Page(), mcdu::PAGE_NEW_RUNWAY_STORE) << rig_->Dump(0);
  ExpectReturn();
  ASSERT_TRUE(Keys("<5R>"));
  EXPECT_EQ(Page(), ilsPage) << rig_->Dump(0);
  EXPECT_EQ(Db().lNbStoredRwys, 0);
  EXPECT_EQ(Db().lNbStoredNavaids, 0);
}

// Stored ROUTES with nothing stored opens NEW ROUTE, whose STORE ACTIVE
// F-PLN prompt stands on 2L in preflight; it stores the plan and shows
// stored ROUTES with <DELETE ALL and NEW ROUTE>: NEW ROUTE opens NEW
// ROUTE, DELETE ALL asks, then deletes. STORE SECONDARY F-PLN shows once a
// secondary plan exists.
TEST_F(DataPrompts, StoredRoutesShowNewRouteAndDeleteAllAndTheKeysDoWhatTheySay) {
  Start();
  ASSERT_TRUE(Keys("<INIT>"));
  ASSERT_TRUE(Enter("XAOR/XADS", "<1R>"));
  while (!Pad().empty()) ASSERT_TRUE(Keys("<CLR>"));
  ASSERT_TRUE(Keys("<DATA><K13><4R>"));
  ASSERT_EQ(Page(), mcdu::PAGE_NEW_ROUTE) << rig_->Dump(0);
  EXPECT_EQ(Cols(4, 2, 6), "STORE") << rig_->Dump(0);
  EXPECT_EQ(Cols(5, 1, 13), "{12}ACTIVE F-PLN") << rig_->Dump(0);
  ASSERT_TRUE(Enter("MYRTE1", "<1L>")) << Pad();
  ASSERT_TRUE(Keys("<2L>"));
  EXPECT_EQ(Db().lNbStoredRtes, 1) << rig_->Dump(0);
  ASSERT_EQ(Page(), mcdu::PAGE_STORED_ROUTE) << rig_->Dump(0);
  EXPECT_EQ(Cols(13, 1, 11), "{12}DELETE ALL") << rig_->Dump(0);
  EXPECT_EQ(Cols(13, 15, 24), Dots("NEW ROUTE{13}")) << rig_->Dump(0);
  ASSERT_TRUE(Keys("<6R>"));
  EXPECT_EQ(Page(), mcdu::PAGE_NEW_ROUTE) << rig_->Dump(0);
  ASSERT_TRUE(Keys("<DATA><K13><4R><6L>"));
  EXPECT_EQ(Db().lNbStoredRtes, 1) << rig_->Dump(0);
  ASSERT_TRUE(Keys("<6L>"));
  EXPECT_EQ(Db().lNbStoredRtes, 0) << rig_->Dump(0);
  EXPECT_EQ(Page(), mcdu::PAGE_NEW_ROUTE) << rig_->Dump(0);
  // STORE SECONDARY F-PLN (3L) once the secondary plan is a copy of the
  // active one: it stores that plan.
  EXPECT_EQ(Cols(7, 1, 16), std::string(16, ' ')) << rig_->Dump(0);
  ASSERT_TRUE(Keys("<SEC F-PLN><1L>"));
  ASSERT_TRUE(Keys("<DATA><K13><4R>"));
  ASSERT_EQ(Page(), mcdu::PAGE_NEW_ROUTE) << rig_->Dump(0);
  EXPECT_EQ(Cols(6, 2, 6), "STORE") << rig_->Dump(0);
  EXPECT_EQ(Cols(7, 1, 16), "{12}SECONDARY F-PLN") << rig_->Dump(0);
  ASSERT_TRUE(Enter("MYRTE2", "<1L>"));
  ASSERT_TRUE(Keys("<3L>"));
  EXPECT_EQ(Db().lNbStoredRtes, 1) << rig_->Dump(0);
  EXPECT_EQ(Page(), mcdu::PAGE_STORED_ROUTE) << rig_->Dump(0);
}

}  // namespace
