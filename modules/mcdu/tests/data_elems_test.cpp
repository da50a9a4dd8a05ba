// The WAYPOINT, NAVAID and RUNWAY pages on the page rig: ident look-up by
// class, the NEW NAVAID pages by the class entered, STORE and its full
// lists, the stored lists' arrows and an ILS stored with its runway.
#include <string>

#include "data_fixture.h"

namespace {

constexpr int32_t kNavaidIdent = 24, kNewNavaid = 31, kNewRwyStore = 55, kStoredNavaidIls = 38;
constexpr int32_t kStoredRwy = 48;
constexpr int32_t kNavaidTable = 2;  // dfNavaid field of the NAVAID ident, side 0 below
constexpr int32_t kNavaidClassField = 7;

// A DATABASE answer the sample database cannot give: the element found, of
// the class the test names, or the class of a definition entered.
int32_t g_class = 0;
SDatabase* g_db = nullptr;
int32_t FoundOfClass(int32_t, void*) {
  g_db->lIdentFound[0] = 1;
  g_db->lNavaidClass[0] = g_class;
  return FIELD_REDRAW;
}
int32_t DefinedClass(int32_t, void*) {
  g_db->lNavaidClass[0] = g_class;
  g_db->lNewEltComplete[0] = 0;
  return FIELD_REDRAW;
}

class ElementPages : public DataPages {
 protected:
  void ToNavaidIdent() { ASSERT_TRUE(Keys("<DATA><K13><2L>")); }
  // A VOR defined on NEW NAVAID and completed on its page (34).
  void DefineVor(const std::string& ident) {
    ToNavaidIdent();
    ASSERT_TRUE(Enter(ident, "<1L>"));
    ASSERT_EQ(Page(), kNewNavaid);
    ASSERT_TRUE(Enter("VOR", "<2L>"));
    ASSERT_EQ(Page(), 34);
    ASSERT_TRUE(Enter("4530.0N/00500.0E", "<3L>"));
    ASSERT_TRUE(Enter("113.50", "<4L>"));
    ASSERT_TRUE(Enter("10E", "<1R>"));
    ASSERT_TRUE(Enter("2", "<6L>"));
    ASSERT_EQ(Db().lNewEltComplete[0], 1);
    ASSERT_EQ(Pad(), "");
  }
  // A runway defined on NEW RUNWAY from DATA INDEX 2/2 and stored.
  void StoreRunway(const std::string& ident) {
    ASSERT_TRUE(Keys("<DATA><K13><3R>"));
    if (Page() != 46) ASSERT_TRUE(Keys("<5R>"));
    ASSERT_EQ(Page(), 46);
    ASSERT_TRUE(Enter(ident, "<1L>"));
    ASSERT_TRUE(Enter("4530.0N/00500.0E", "<2L>"));
    ASSERT_TRUE(Enter("3000", "<4L>"));
    ASSERT_TRUE(Enter("400", "<5L>"));
    ASSERT_TRUE(Enter("090", "<6L>"));
    ASSERT_EQ(Page(), 47) << Pad();
    ASSERT_TRUE(Keys("<6R>"));
  }
};

TEST_F(ElementPages, EachNavaidKindOpensItsDisplayPage) {
  Start();
  struct Case {
    const char* ident;
    int32_t page;
  } cases[] = {
      {"XFR", 27},   // VOR
      {"XSA", 28},   // VOR/DME
      {"XDM", 29},   // DME
      {"XTC", 29},   // TACAN
      {"XOA", 30},   // NDB
      {"IOAR", 25},  // ILS
      {"IOAL", 125}, // ILS with its DME
      {"XQQ", kNewNavaid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ident);
    ToNavaidIdent();
    ASSERT_TRUE(Enter(c.ident, "<1L>"));
    EXPECT_EQ(Page(), c.page);
    EXPECT_EQ(Pad(), "");
  }
  // The kinds the sample database has no row of: DATABASE's answer given.
  g_db = &Db();
  DataField& ident = Db().dfNavaid[2 * kNavaidTable];
  const FieldHandler real = ident.pHandler;
  ident.pHandler = FoundOfClass;
  for (auto [cls, page] : {std::pair{8, 28}, {11, 26}, {15, 29}}) {
    SCOPED_TRACE(cls);
    g_class = cls;
    ToNavaidIdent();
    ASSERT_TRUE(Enter("XZZ", "<1L>"));
    EXPECT_EQ(Page(), page);
  }
  ident.pHandler = real;
}

TEST_F(ElementPages, AnIlsWhoseDmeStandsApartSaysNonColocated) {
  Start();
  for (auto [ident, caption] : {std::pair{"IDSA", "NON-COLOCATED"}, {"IOAL", "             "}}) {
    SCOPED_TRACE(ident);
    ToNavaidIdent();
    ASSERT_TRUE(Enter(ident, "<1L>"));
    EXPECT_EQ(Page(), 125);
    EXPECT_EQ(Cols(5, 8, 20), caption);
  }
}

TEST_F(ElementPages, EachMcduShowsItsOwnNavaid) {
  Start();
  ToNavaidIdent();
  ASSERT_TRUE(Enter("XFR", "<1L>"));
  ASSERT_TRUE(Keys("<DATA><K13><2L>", 1));
  ASSERT_TRUE(Enter("XOA", "<1L>", 1));
  EXPECT_EQ(Page(1), 30);
  EXPECT_EQ(Cols(3, 1, 3, 1), "XOA");
  // MCDU 1's page drawn again still shows its own navaid.
  rig_->Mcdu(0).MajCurPage(27);
  rig_->Idle(1);
  EXPECT_EQ(Cols(3, 1, 3), "XFR");
  EXPECT_EQ(Cols(9, 1, 6), "114.50");
}

TEST_F(ElementPages, TheClassEnteredOnNewNavaidLeadsToItsPage) {
  Start();
  ToNavaidIdent();
  ASSERT_TRUE(Enter("XQQ", "<1L>"));
  ASSERT_EQ(Page(), kNewNavaid);
  g_db = &Db();
  DataField& cls = Db().dfNavaid[2 * kNavaidClassField];
  const FieldHandler real = cls.pHandler;
  cls.pHandler = DefinedClass;
  const std::pair<int32_t, int32_t> cases[] = {{1, 32}, {2, 49}, {3, 50}, {4, 56}, {6, 34}, {7, 35},
                                               {10, 37}, {11, 33}, {12, 51}, {13, 52}, {14, 58}};
  for (auto [c, page] : cases) {
    SCOPED_TRACE(c);
    g_class = c;
    ASSERT_TRUE(Enter("X", "<2L>"));
    EXPECT_EQ(Page(), page);
  }
  cls.pHandler = real;
}

TEST_F(ElementPages, StoreOnTheVorPageReturnsToTheNavaidIdentPage) {
  Start();
  DefineVor("XQQ");
  EXPECT_EQ(Cols(13, 19, 24), "STORE{13}");
  EXPECT_EQ(AttrCols(13, 19, 24), "AAAAAA");
  ASSERT_TRUE(Keys("<6R>"));
  EXPECT_EQ(Page(), kNavaidIdent);
  EXPECT_EQ(Db().lNbStoredNavaids, 1);
  // The stored VOR is found by its ident now.
  ASSERT_TRUE(Enter("XQQ", "<1L>"));
  EXPECT_EQ(Page(), 27);
}

TEST_F(ElementPages, StoreBeforeTheDefinitionIsCompleteIsRefused) {
  Start();
  ToNavaidIdent();
  ASSERT_TRUE(Enter("XQQ", "<1L>"));
  ASSERT_TRUE(Enter("VOR", "<2L>"));
  ASSERT_TRUE(Enter("4530.0N/00500.0E", "<3L>"));
  ASSERT_TRUE(Keys("<6R>"));
  EXPECT_EQ(Pad(), "NOT ALLOWED");
  EXPECT_EQ(Db().lNbStoredNavaids, 0);
}

TEST_F(ElementPages, AnIlsWhoseRunwayIsUnknownDefinesItAndStoresBothLinked) {
  Start();
  ToNavaidIdent();
  ASSERT_TRUE(Enter("IQQ", "<1L>"));
  ASSERT_TRUE(Enter("ILS", "<2L>"));
  ASSERT_TRUE(Enter("4530.0N/00500.0E", "<3L>"));
  ASSERT_TRUE(Enter("109.10", "<4L>"));
  ASSERT_TRUE(Enter("400", "<5L>"));
  ASSERT_TRUE(Enter("090", "<3R>"));
  ASSERT_EQ(Db().lNavaidClass[0], 3);
  ASSERT_TRUE(Enter("XAOR27L", "<1R>"));  // a runway the database does not hold
  ASSERT_EQ(Page(), kNewRwyStore);
  EXPECT_EQ(Cols(3, 1, 7), "XAOR27L");
  EXPECT_EQ(Cols(3, 21, 23), "IQQ");
  EXPECT_EQ(Cols(13, 19, 24), "      ");  // no STORE before the runway is complete
  ASSERT_TRUE(Enter("4530.0N/00500.0E", "<2L>"));
  ASSERT_TRUE(Enter("400", "<5L>"));
  ASSERT_TRUE(Enter("3000", "<4L>"));
  EXPECT_EQ(Cols(13, 19, 24), "STORE{13}");
  ASSERT_TRUE(Keys("<6R>"));
  EXPECT_EQ(Db().lNbStoredNavaids, 1);
  EXPECT_EQ(Db().lNbStoredRwys, 1);
  EXPECT_EQ(Page(), kNavaidIdent);
  // Each list shows the other element of the pair.
  ASSERT_TRUE(Keys("<DATA><K13><2R>"));
  ASSERT_EQ(Page(), kStoredNavaidIls);
  EXPECT_EQ(Cols(3, 1, 3), "IQQ");
  EXPECT_EQ(Cols(3, 18, 24), "XAOR27L");
  ASSERT_TRUE(Keys("<DATA><K13><3R>"));
  ASSERT_EQ(Page(), kStoredRwy);
  EXPECT_EQ(Cols(3, 21, 23), "IQQ");
}

TEST_F(ElementPages, TwentyStoredWaypointsFillTheList) {
  Start();
  for (int32_t k = 1; k <= 20; ++k) {
    SCOPED_TRACE(k);
    char ident[8];
    std::snprintf(ident, sizeof ident, "XQ%03d", k);
    StoreWaypoint(ident, "4530.0N/00500.0E");
    ASSERT_EQ(Db().lNbStoredWpts, k);
  }
  ASSERT_TRUE(Keys("<DATA><K13><1R><5R>"));
  ASSERT_TRUE(Enter("XQ021", "<1L>"));
  ASSERT_TRUE(Enter("4530.0N/00500.0E", "<2L>"));
  ASSERT_TRUE(Keys("<6R>"));
  EXPECT_EQ(Pad(), "LIST OF 20 IN USE");
  EXPECT_EQ(Db().lNbStoredWpts, 20);
  EXPECT_EQ(Page(), 17);
}

TEST_F(ElementPages, TenStoredRunwaysFillTheListAndTwoShowTheListArrows) {
  Start();
  for (int32_t k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    char ident[8];
    std::snprintf(ident, sizeof ident, "XAOR%02dL", k < 9 ? k : k + 1);  // 09L is the database's
    StoreRunway(ident);
    ASSERT_EQ(Db().lNbStoredRwys, k);
    if (k == 1) EXPECT_EQ(Cols(1, 23, 24), "  ");
    if (k == 2) EXPECT_EQ(Cols(1, 23, 24), "{12}{13}");
  }
  ASSERT_TRUE(Keys("<DATA><K13><3R><5R>"));
  ASSERT_TRUE(Enter("XAOR12L", "<1L>"));
  ASSERT_TRUE(Enter("4530.0N/00500.0E", "<2L>"));
  ASSERT_TRUE(Enter("3000", "<4L>"));
  ASSERT_TRUE(Enter("400", "<5L>"));
  ASSERT_TRUE(Enter("090", "<6L>"));
  ASSERT_TRUE(Keys("<6R>"));
  EXPECT_EQ(Pad(), "LIST OF 10 IN USE");
  EXPECT_EQ(Db().lNbStoredRwys, 10);
}

TEST_F(ElementPages, ALocalizerDefinedForANewRunwayIsStoredWithIt) {
  Start();
  ASSERT_TRUE(Keys("<DATA><K13><3R>"));
  ASSERT_EQ(Page(), 46);
  ASSERT_TRUE(Enter("XAOR05L", "<1L>"));
  ASSERT_TRUE(Enter("4530.0N/00500.0E", "<2L>"));
  ASSERT_TRUE(Enter("3000", "<4L>"));
  ASSERT_TRUE(Enter("400", "<5L>"));
  ASSERT_TRUE(Enter("050", "<6L>"));
  ASSERT_EQ(Page(), 47);
  // A localizer the database does not hold: its definition first.
  ASSERT_TRUE(Enter("IQQ", "<1R>"));
  ASSERT_EQ(Page(), 56);
  EXPECT_EQ(Cols(3, 18, 24), "XAOR05L");
  EXPECT_EQ(Cols(7, 21, 24), "050{17}");  // the runway's course
  // RETURN goes back to the runway, complete; the localizer again.
  ASSERT_TRUE(Keys("<5R>"));
  ASSERT_EQ(Page(), 47);
  ASSERT_TRUE(Enter("IQQ", "<1R>"));
  ASSERT_EQ(Page(), 56);
  ASSERT_TRUE(Enter("ILS", "<2L>"));
  ASSERT_TRUE(Enter("4530.0N/00500.0E", "<3L>"));
  ASSERT_TRUE(Enter("109.30", "<4L>"));
  ASSERT_TRUE(Enter("400", "<5L>"));
  ASSERT_EQ(Page(), 57);
  ASSERT_TRUE(Keys("<6R>"));
  EXPECT_EQ(Db().lNbStoredNavaids, 1);
  EXPECT_EQ(Db().lNbStoredRwys, 1);
  EXPECT_EQ(Page(), kStoredRwy);  // from DATA INDEX 2/2: the stored runways
  EXPECT_EQ(Cols(3, 1, 7), "XAOR05L");
  EXPECT_EQ(Cols(3, 21, 23), "IQQ");
}

// The threshold elevation on NEW RUNWAY (5L) is kept in tens of feet within
// -400 to 20470: an entry whose tens would fall outside is refused and the
// value shown stays as it was.
TEST_F(ElementPages, NewRunwayElevationIsBoundedAsItIsKept) {
  Start();
  ASSERT_TRUE(Keys("<DATA><K13><3R>"));
  if (Page() != 46) ASSERT_TRUE(Keys("<5R>"));
  ASSERT_EQ(Page(), 46);
  ASSERT_TRUE(Enter("XAZZ09", "<1L>"));
  struct Case {
    const char* typed;
    const char* pad;    // the scratchpad after the key
    const char* shown;  // line 11 from column 1
  } cases[] = {
      {"20474", "", "20470"},  {"20475", "ENTRY OUT OF RANGE", "20470"},
      {"20479", "ENTRY OUT OF RANGE", "20470"}, {"-404", "", "-400 "},
      {"-405", "ENTRY OUT OF RANGE", "-400 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(Enter(c.typed, "<5L>"));
    EXPECT_EQ(Pad(), c.pad);
    while (!Pad().empty()) ASSERT_TRUE(Keys("<CLR>"));
    EXPECT_EQ(Cols(11, 1, 5), c.shown) << Text(11);
  }
}

TEST_F(ElementPages, StoredListDeleteAllTakesTwoPresses) {
  Start();
  StoreWaypoint("XQ001", "4530.0N/00500.0E");
  ASSERT_TRUE(Keys("<DATA><K13><1R>"));
  ASSERT_EQ(Page(), 18);
  ASSERT_TRUE(Keys("<6R>"));
  EXPECT_EQ(Cols(13, 14, 24), "DELETE ALL*");
  EXPECT_EQ(AttrCols(13, 14, 24), "AAAAAAAAAAA");
  EXPECT_EQ(Cols(12, 17, 23), "CONFIRM");
  EXPECT_EQ(Db().lNbStoredWpts, 1);
  ASSERT_TRUE(Keys("<6R>"));
  EXPECT_EQ(Db().lNbStoredWpts, 0);
  EXPECT_EQ(Page(), 16);  // NEW WAYPOINT: nothing left to show
}

// The other MCDU's stored list follows a DELETE ALL (event -8): with
// nothing left it goes to NEW WAYPOINT with its ident boxed, as the list
// itself does, whatever a former definition on that side left there.
TEST_F(ElementPages, TheOtherSidesStoredListGoesToANewPageWithItsIdentBoxed) {
  constexpr int32_t kNewIdentSide1 = 2 * 3 + 1;  // field 3 of side 1
  Start();
  StoreWaypoint("XQ001", "4530.0N/00500.0E");
  ASSERT_TRUE(Keys("<DATA><K13><1R>", 1));
  ASSERT_EQ(Page(1), 18);
  Db().dfWpt[kNewIdentSide1].lState = FIELD_VALUE;
  ASSERT_TRUE(Keys("<DATA><K13><1R>"));
  ASSERT_TRUE(Keys("<6R><6R>"));
  ASSERT_EQ(Db().lNbStoredWpts, 0);
  rig_->Idle(1);
  EXPECT_EQ(Page(1), 16);
  EXPECT_EQ(Db().dfWpt[kNewIdentSide1].lState, FIELD_BOXES);
}

}  // namespace
