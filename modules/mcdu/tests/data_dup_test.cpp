// DUPLICATE NAMES' choice handed back to a held entry (MCDU 1 linked in,
// fake data fields on the entry page): the real DUPLICATE NAMES page, its
// procedures over a DATABASE command that answers the choice.
#include "lsk_fixture.h"
#include "mcdu/handlers.h"
#include "pages/data.h"

namespace {

using namespace mcdu;

int32_t g_dupCmds[8];
int32_t g_nDupCmds = 0;
int32_t ChooseAny(int32_t cmd) {
  if (g_nDupCmds < 8) g_dupCmds[g_nDupCmds++] = cmd;
  return 0;
}

class DupChoice : public McduLsk {
 protected:
  void SetUp() override {
    McduLsk::SetUp();
    g_nDupCmds = 0;
    // The DUPLICATE NAMES page as the catalogue builds it; the NEW page of
    // the unknown part a plain page.
    InitPageStruct(PAGE_DUPLICATE_NAME, 21);
    FillDataPage(PAGE_DUPLICATE_NAME, ReadCatalog(S()));
    S().Pages[PAGE_DUPLICATE_NAME].pfInit = InitDupNames;
    InitPageStruct(PAGE_NEW_WAYPOINT_LL, 0);
    Db().CmdDupNames = ChooseAny;
    Db().lNbDup[0] = 7;
    Db().lDupFirst[0] = 6;
  }
  SDatabase& Db() { return *S().links.pDatabase; }
};

TEST_F(DupChoice, ATwoPartEntryWhoseSecondPartIsUnknownGoesToItsNewPageFirst) {
  Action(6);
  Answer(2, FIELD_OP_CHECK, {FIELD_HOLD_DUPLICATE});
  Answer(3, FIELD_OP_CHECK, {FIELD_HOLD_UNKNOWN});
  Answer(3, FIELD_OP_UNKNOWN, {FIELD_OPEN_NEW_WPT_LL});
  Type("AB/CD");
  Keys("<1L>");
  ASSERT_EQ(S().Rec.lCurPage, PAGE_DUPLICATE_NAME);
  ASSERT_EQ(S().Rec.bDupPending, 1);
  g_calls.clear();
  g_nDupCmds = 0;
  Db().lDupFirst[0] = 1;
  Keys("<2L>");  // the second entry of the five shown
  EXPECT_EQ(Db().lDupFirst[0], 2);
  ASSERT_EQ(g_nDupCmds, 1);
  EXPECT_EQ(g_dupCmds[0], 10);  // select
  EXPECT_EQ(Log(), "f2 SELECT 2; f3 UNKNOWN CD");  // nothing committed yet
  EXPECT_EQ(S().Rec.lCurPage, PAGE_NEW_WAYPOINT_LL);
  EXPECT_EQ(S().bNewElemPending, 1);
  EXPECT_EQ(S().Rec.bDupPending, 0);
}

TEST_F(DupChoice, AChoiceWithoutAHeldEntryReturnsToThePageBefore) {
  ASSERT_EQ(ChangePage(PAGE_DUPLICATE_NAME), 0);
  S().Rec.bDupPending = 0;
  g_calls.clear();
  EXPECT_EQ(SelDupNames(3), kEntryPage);
  EXPECT_EQ(Log(), "");
}

int32_t g_added = 0;
int32_t AddOne() {
  ++g_added;
  return 0;
}

TEST_F(DupChoice, AnUnknownIdentHeldFromAnotherPageIsAppliedByStore) {
  Action(6);
  Answer(2, FIELD_OP_CHECK, {FIELD_HOLD_UNKNOWN});
  Answer(2, FIELD_OP_UNKNOWN, {FIELD_OPEN_NEW_WPT});
  InitPageStruct(PAGE_NEW_WAYPOINT, 0);
  Type("XQQ01/CD");
  Keys("<1L>");
  ASSERT_EQ(S().Rec.lCurPage, PAGE_NEW_WAYPOINT);
  ASSERT_EQ(S().bNewElemPending, 1);
  g_calls.clear();
  g_added = 0;
  Db().AddPilotWpt = AddOne;
  EXPECT_EQ(StoreNewWpt(0), -1);
  EXPECT_EQ(g_added, 1);
  EXPECT_EQ(Log(), "f2 RESUME XQQ01; f2 COMMIT XQQ01; f3 COMMIT CD");
  EXPECT_EQ(S().Rec.lCurPage, kEntryPage);
  EXPECT_EQ(S().bNewElemPending, 0);
}

TEST(DupArrows, ListArrowsByPageOfFive) {
  struct Case {
    int32_t count, first;
    const char* arrows;
  } cases[] = {
      {1, 1, "  "},   {5, 1, "  "},        {6, 1, " \x10"},    {7, 1, " \x10"},   {7, 6, "\x11 "},
      {10, 6, "\x11 "}, {11, 6, "\x11\x10"}, {15, 11, "\x11 "}, {0, 1, "  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " from " << c.first);
    char a[3];
    mcdu::DupListArrows(a, c.count, c.first);
    EXPECT_STREQ(a, c.arrows);
  }
}

TEST(DupArrows, RouteLineArrowsByFirstLineShown) {
  // k lines a page: the up arrow once the first line shown is the (k+1)th,
  // the down arrow while lines follow the page (none after the last line of
  // a route of whole pages).
  struct Case {
    int32_t lines, first, k;
    const char* arrows;
  } cases[] = {
      {7, 0, 8, "  "},         {8, 0, 8, "  "},          {9, 0, 8, " \x10"},  {9, 8, 8, "\x11 "},
      {16, 0, 8, " \x10"},     {16, 8, 8, "\x11 "},      {17, 8, 8, "\x11\x10"}, {10, 0, 10, "  "},
      {11, 0, 10, " \x10"},    {20, 10, 10, "\x11 "},    {21, 10, 10, "\x11\x10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.lines << " lines from " << c.first);
    char a[3];
    mcdu::RteLineArrows(a, c.lines, c.first, c.k);
    EXPECT_STREQ(a, c.arrows);
  }
}

}  // namespace
