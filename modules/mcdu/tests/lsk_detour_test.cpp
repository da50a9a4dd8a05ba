// Entry detours of MCDU 1 (linked in): a duplicated ident through DUPLICATE
// NAMES, unknown idents through the NEW pages (stub pages built here whose
// 1L is the choice or STORE), driven by keys through the headless driver.
// Then the line-select keys in MCDU.so and MCDU2.so, and a field of the
// real PLANNER.
#include "lsk_fixture.h"

namespace {

using namespace mcdu;

// Fixture for entries that leave their page and come back. It replaces DUPLICATE NAMES and the NEW
// pages with stubs that have only a key handler, so each test sees the entry logic alone: what was
// asked of the fields, in what order, and which page and pending flags resulted.
class McduDetour : public McduLsk {
 protected:
  void SetUp() override {
    McduLsk::SetUp();
    // DUPLICATE NAMES: 1L..5L choose element 1..5; back to the page of the
    // entry, which goes on.
    InitPageStruct(PAGE_DUPLICATE_NAME, 0);
    // The handler captures nothing, so it reaches the state through State() and not the fixture's
    // S(). Slots count from 0 and choices from 1: 2L arrives as slot 1 and is logged as SELECT 2.
    // The page changes back first, because going on with the entry may itself open a NEW page,
    // which a later change would cover.
    S().Pages[PAGE_DUPLICATE_NAME].pfLsk = [](int32_t slot) {
      McduState& s = State();
      ChangePage(s.Pages[PAGE_DUPLICATE_NAME].lRetPage);
      ContinueDupEntry(slot + 1);
      return 0;
    };
    // The NEW pages: 1L stores the element.
    for (int32_t p : {PAGE_NEW_WAYPOINT, PAGE_NEW_WAYPOINT_LL, PAGE_NEW_NAVAID, PAGE_NEW_RUNWAY}) {
      InitPageStruct(p, 0);
      // The slot is ignored, so any line key stores here. There is no page change either:
      // ResumeEntry goes to the next unknown ident's page or back to the page of the entry.
      S().Pages[p].pfLsk = [](int32_t) {
        ResumeEntry();
        return 0;
      };
    }
    SDatabase* db = S().links.pDatabase;
    ASSERT_NE(db, nullptr);
    for (int32_t side = 0; side < 2; ++side) {
      // The two sides stand next to each other in the descriptor array, at 6 and 7 here. Pointing
      // them at the fixture's buffers lets a test read the ident handed to a NEW page.
      db->dfWpt[2 * 3 + side].pValue = wptIdent_[side];
      db->dfNavaid[2 * 3 + side].pValue = navIdent_[side];
    }
  }
  SDatabase& Db() { return *S().links.pDatabase; }
  // Room for 7 characters and the terminator; the navaid buffer below holds 4 and the terminator.
  char wptIdent_[2][8] = {};
  char navIdent_[2][5] = {};
};

// Both parts are checked before the choice is asked for, and neither is committed until it is
// made.
TEST_F(McduDetour, ADuplicateIdentWaitsForItsChoiceThenTheWholeEntryApplies) {
  Action(6);
  Answer(2, FIELD_OP_CHECK, {FIELD_HOLD_DUPLICATE});
  // The choice is applied whatever the selection answers.
  Answer(2, FIELD_OP_SELECT, {FIELD_NOT_ALLOWED});
  Type("AB/CD");
  Keys("<1L>");
  EXPECT_EQ(Log(), "f2 CHECK AB; f3 CHECK CD; f2 DUP AB");
  EXPECT_EQ(S().Rec.lCurPage, PAGE_DUPLICATE_NAME);
  EXPECT_EQ(S().Rec.bDupPending, 1);
  // The index names the part waiting for its choice, here AB. CD is held beside it as part 1, for
  // field 3, since the scratchpad no longer has the text.
  EXPECT_EQ(S().lHeldDupIndex, 0);
  EXPECT_EQ(S().HeldDup[1].lField, 3);
  EXPECT_EQ(Typed(), "");
  g_calls.clear();
  Keys("<2L>");
  // No CHECK comes again after the choice: the held parts go straight to COMMIT, in the order
  // typed.
  EXPECT_EQ(Log(), "f2 SELECT 2; f2 COMMIT AB; f3 COMMIT CD");
  EXPECT_EQ(S().Rec.lCurPage, kEntryPage);
  EXPECT_EQ(S().Rec.bDupPending, 0);
}

TEST_F(McduDetour, TwoUnknownIdentsGoToTheirNewPagesInTurn) {
  const int32_t ret = S().Pages[kEntryPage].lRetPage;
  Action(6);
  Answer(2, FIELD_OP_CHECK, {FIELD_HOLD_UNKNOWN});
  Answer(3, FIELD_OP_CHECK, {FIELD_HOLD_UNKNOWN});
  Answer(2, FIELD_OP_UNKNOWN, {FIELD_OPEN_NEW_WPT});
  Answer(3, FIELD_OP_UNKNOWN, {18});
  Type("AB/CDE");
  Keys("<1L>");
  // Only the first unknown ident is asked about; CDE waits until AB is stored.
  EXPECT_EQ(Log(), "f2 CHECK AB; f3 CHECK CDE; f2 UNKNOWN AB");
  EXPECT_EQ(S().Rec.lCurPage, PAGE_NEW_WAYPOINT);
  EXPECT_STREQ(wptIdent_[0], "AB");
  EXPECT_EQ(S().bNewElemPending, 1);
  EXPECT_EQ(S().lHeldNewIndex, 0);
  EXPECT_EQ(S().lRememberedPage, kEntryPage);
  EXPECT_EQ(S().Pages[PAGE_NEW_WAYPOINT].lRetPage, kEntryPage);
  EXPECT_EQ(Typed(), "");

  g_calls.clear();
  Keys("<1L>");  // STORE
  // Storing AB commits nothing yet. The index moves to part 1 and the pending flag stays set until
  // CDE is stored too.
  EXPECT_EQ(Log(), "f2 RESUME AB; f3 UNKNOWN CDE");
  EXPECT_EQ(S().Rec.lCurPage, PAGE_NEW_NAVAID);
  EXPECT_STREQ(navIdent_[0], "CDE");
  EXPECT_EQ(Db().lNewNavaidClass[0], 6);
  EXPECT_EQ(S().lHeldNewIndex, 1);
  EXPECT_EQ(S().bNewElemPending, 1);

  g_calls.clear();
  Keys("<1L>");  // STORE
  EXPECT_EQ(Log(), "f3 RESUME CDE; f2 COMMIT AB; f3 COMMIT CDE");
  EXPECT_EQ(S().Rec.lCurPage, kEntryPage);
  EXPECT_EQ(S().bNewElemPending, 0);
  // The page of the entry gets back the return page it had.
  EXPECT_EQ(S().Pages[kEntryPage].lRetPage, ret);
}

TEST_F(McduDetour, ADuplicateAfterItsChoiceLeadsToTheUnknownOnesNewPage) {
  Action(6);
  Answer(2, FIELD_OP_CHECK, {FIELD_HOLD_DUPLICATE});
  Answer(3, FIELD_OP_CHECK, {FIELD_HOLD_UNKNOWN});
  Answer(3, FIELD_OP_UNKNOWN, {FIELD_OPEN_NEW_WPT_LL});
  Type("AB/CD");
  Keys("<1L>");
  g_calls.clear();
  Keys("<1L>");
  // AB is chosen but not committed, as CD still has no element. If it were applied now, an
  // abandoned NEW page would leave half an entry behind.
  EXPECT_EQ(Log(), "f2 SELECT 1; f3 UNKNOWN CD");
  EXPECT_EQ(S().Rec.lCurPage, PAGE_NEW_WAYPOINT_LL);
  EXPECT_EQ(S().Rec.bDupPending, 0);
  EXPECT_EQ(S().bNewElemPending, 1);
  EXPECT_EQ(S().lHeldNewIndex, 1);
  g_calls.clear();
  Keys("<1L>");
  EXPECT_EQ(Log(), "f3 RESUME CD; f2 COMMIT AB; f3 COMMIT CD");
  EXPECT_EQ(S().Rec.lCurPage, kEntryPage);
  EXPECT_EQ(S().bNewElemPending, 0);
}

// A single-field entry is asked with ENTER instead of CHECK, yet a held duplicate takes the same
// path: 3L selects element 3, then the text is committed.
TEST_F(McduDetour, AnIdentOrFrequencyEntryHeldAsDuplicate) {
  BuildEntryPage({{3, 18}});
  Show(kEntryPage);
  Action(12);
  Answer(2, FIELD_OP_ENTER, {FIELD_HOLD_DUPLICATE});
  Type("XAB");
  Keys("<1L>");
  EXPECT_EQ(S().Rec.lCurPage, PAGE_DUPLICATE_NAME);
  g_calls.clear();
  Keys("<3L>");
  EXPECT_EQ(Log(), "f2 SELECT 3; f2 COMMIT XAB");
}

// The NEW page an answer to FIELD_OP_UNKNOWN names, on either side.
TEST_F(McduDetour, EachNewPageAnswerShowsItsPage) {
  struct Row {
    int32_t answer, side, page, navClass;
    const char* typed;
  };
  // A class of -1 means that the page sets none. Only the runway answer leaves text in the
  // scratchpad, the first four characters of the ident.
  for (const Row& r : {Row{12, 1, PAGE_NEW_WAYPOINT, -1, ""}, Row{18, 1, PAGE_NEW_NAVAID, 6, ""},
                       Row{19, 0, PAGE_NEW_NAVAID, 10, ""}, Row{20, 0, PAGE_NEW_NAVAID, 1, ""},
                       Row{27, 0, PAGE_NEW_WAYPOINT_LL, -1, ""}, Row{11, 0, PAGE_NEW_RUNWAY, -1, "XAOR"}}) {
    SCOPED_TRACE(r.answer);
    Show(kEntryPage);
    S().lMcduIndex = r.side;
    Db().lNewNavaidClass[0] = Db().lNewNavaidClass[1] = -1;
    // Emptied for each row, since a row that hands over no ident expects to find none.
    wptIdent_[0][0] = wptIdent_[1][0] = navIdent_[0][0] = navIdent_[1][0] = '\0';
    Action(1);
    Answer(2, FIELD_OP_ENTER, {FIELD_HOLD_UNKNOWN});
    Answer(2, FIELD_OP_UNKNOWN, {r.answer});
    Type("XAOR27");
    Keys("<1L>");
    EXPECT_EQ(S().Rec.lCurPage, r.page);
    EXPECT_EQ(Typed(), r.typed);
    EXPECT_EQ(Db().lNewNavaidClass[r.side], r.navClass);
    EXPECT_EQ(Db().lNewNavaidClass[1 - r.side], -1);
    // Idents are cut to what the NEW pages hold: 7 and 4 characters.
    EXPECT_STREQ(wptIdent_[r.side], r.answer == 12 ? "XAOR27" : "");
    EXPECT_STREQ(navIdent_[r.side], r.navClass > 0 ? "XAOR" : "");
    // The runway answer leaves XAOR typed, and a row placed after it would add its own text to
    // that.
    ResetScratch();
  }
}

TEST_F(McduDetour, ANewRunwayIdentShorterThanFourCharactersIsTypedWhole) {
  Action(1);
  Answer(2, FIELD_OP_ENTER, {FIELD_HOLD_UNKNOWN});
  Answer(2, FIELD_OP_UNKNOWN, {11});
  Type("AB");
  Keys("<1L>");
  EXPECT_EQ(S().Rec.lCurPage, PAGE_NEW_RUNWAY);
  // The length must follow the text copied, not the limit of four: with 4 here, the C typed next
  // would land in fifth place instead of third.
  EXPECT_EQ(S().lScratchLen, 2);
  Type("C");
  EXPECT_STREQ(S().ScratchText, "ABC");
  EXPECT_EQ(Line(14).substr(0, 4), "ABC ");
  // A longer ident: typing goes on after its fourth character.
  Show(kEntryPage);
  ResetScratch();
  Answer(2, FIELD_OP_ENTER, {FIELD_HOLD_UNKNOWN});
  Answer(2, FIELD_OP_UNKNOWN, {11});
  Type("XAOR27");
  Keys("<1L>");
  Type("0");
  EXPECT_STREQ(S().ScratchText, "XAOR0");
}

TEST_F(McduDetour, AnUnknownIdentNoPageDefinesIsRefusedAndKept) {
  Action(6);
  Answer(3, FIELD_OP_CHECK, {FIELD_HOLD_UNKNOWN});
  Answer(3, FIELD_OP_UNKNOWN, {0});
  Type("AB/CD");
  Keys("<1L>");
  // AB passed its check but is not committed: one part refused holds back the whole entry.
  EXPECT_EQ(Log(), "f2 CHECK AB; f3 CHECK CD; f3 UNKNOWN CD");
  EXPECT_EQ(S().Rec.lCurPage, kEntryPage);
  EXPECT_EQ(Msg(), "NOT IN DATA BASE");
  EXPECT_EQ(Typed(), "AB/CD");
  EXPECT_EQ(S().bNewElemPending, 0);
}

TEST_F(McduDetour, AnEntryAppliedIsNeverAppliedAgain) {
  Action(6);
  Answer(2, FIELD_OP_CHECK, {FIELD_HOLD_UNKNOWN});
  Answer(2, FIELD_OP_UNKNOWN, {FIELD_OPEN_NEW_WPT});
  Type("AB/CD");
  Keys("<1L><1L>");
  ASSERT_EQ(S().bNewElemPending, 0);
  g_calls.clear();
  ResumeEntry();
  // A part is planted by hand so that ContinueDupEntry has something it could apply. With no entry
  // pending, it must still do nothing.
  S().HeldDup[0] = HeldPart{"XY", 2, 0, 0};
  ContinueDupEntry(1);
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(S().Rec.lCurPage, kEntryPage);
}

TEST_F(McduDetour, StepEntriesStartNoDetour) {
  Action(14);
  Answer(2, FIELD_OP_CHECK, {FIELD_HOLD_UNKNOWN});
  Answer(3, FIELD_OP_CHECK, {FIELD_HOLD_DUPLICATE});
  Type("A/B");
  Keys("<1L>");
  // The held answers to CHECK are passed over for this action, and both parts are committed.
  EXPECT_EQ(Log(), "f2 CHECK A; f3 CHECK B; f2 COMMIT A; f3 COMMIT B");
  EXPECT_EQ(S().Rec.lCurPage, kEntryPage);
  EXPECT_EQ(S().bNewElemPending, 0);
  EXPECT_EQ(S().Rec.bDupPending, 0);
}

TEST_F(McduDetour, BackUpEntriesRefuseAHeldIdentWithAMessage) {
  Action(15);
  Answer(2, FIELD_OP_CHECK, {FIELD_HOLD_UNKNOWN});
  Type("AB");
  Keys("<1L>");
  // No UNKNOWN follows the check, so the field is never asked for a NEW page.
  EXPECT_EQ(Log(), "f2 CHECK AB");
  EXPECT_EQ(Msg(), "NOT ALLOWED");
  EXPECT_EQ(Typed(), "AB");
  EXPECT_EQ(S().bNewElemPending, 0);
}

TEST_F(McduDetour, AFunctionKeyAbandonsAWaitingEntry) {
  Action(6);
  Answer(2, FIELD_OP_CHECK, {FIELD_HOLD_DUPLICATE});
  Type("AB/CD");
  Keys("<1L>");
  ASSERT_EQ(S().Rec.bDupPending, 1);
  Keys("<DATA>");
  EXPECT_EQ(S().Rec.bDupPending, 0);
  EXPECT_EQ(S().Rec.lCurPage, PAGE_DATA_INDEX_1);
}

// MCDU.so and MCDU2.so: each side's line-select key reaches its own page
// (no handler there: "NOT ALLOWED" on that side only).
TEST_F(McduHost, EachSideAnswersItsOwnLineSelectKeys) {
  Load(true);
  ASSERT_EQ(host_->Start(), 0) << Events();
  ASSERT_EQ(host_->Bind(), 0) << Events();
  host_->Cycle();
  // Push only queues the key; the host's cycles work it off, so the screen is read once nothing is
  // pending.
  ASSERT_TRUE(Drv(1).Push("<1R>"));
  while (Drv(1).Pending() > 0) host_->Cycle();
  EXPECT_EQ(Drv(1).Line(14).substr(0, 11), "NOT ALLOWED");
  EXPECT_NE(Drv(0).Line(14).substr(0, 11), "NOT ALLOWED");
  // Side 0 is now tried itself, which shows that its silence above was not a side unable to
  // answer.
  ASSERT_TRUE(Drv(0).Push("<K12>"));
  while (Drv(0).Pending() > 0) host_->Cycle();
  EXPECT_EQ(Drv(0).Line(14).substr(0, 11), "NOT ALLOWED");
}

// PLANNER's shown-only descriptors take no entry: the field refuses a
// well-formed one and the typed text stays.
TEST_F(McduHost, APlannerFieldWithoutHandlerRefusesAnEntry) {
  Load(false, fmgs::kModPlanner, true);
  ASSERT_TRUE(host_->AddLibrary(fmgs::kModPlanner, PXT_PLANNER));
  ASSERT_EQ(host_->Start(), 0) << Events();
  ASSERT_EQ(host_->Bind(), 0) << Events();
  McduState& s = State();
  ASSERT_NE(s.links.pPlanner, nullptr);
  DataField& df = s.links.pPlanner->Fields.df[PF_ProgRecMaxFl];
  // These conditions make the test mean something: the field shows a value and lacks only a
  // handler, so the refusal can't come from an empty or boxed field.
  ASSERT_EQ(df.pHandler, nullptr);
  ASSERT_EQ(df.lState, FIELD_VALUE);
  InitPageStruct(PAGE_PROGRESS, 1);
  // The page is built by hand around PLANNER's own descriptor. The mask takes five characters, so
  // 350 fits and is not refused for its length.
  SetPageField(PAGE_PROGRESS, 0, 2, 1, 2, MCDU_CYAN, -1, "#####", &df);
  SetLskAction(PAGE_PROGRESS, 0, 1, 0);
  ASSERT_EQ(ChangePage(PAGE_PROGRESS), 0);
  RedrawPage();
  ASSERT_TRUE(Drv(0).Push("350<1L>"));
  while (Drv(0).Pending() > 0) host_->Cycle();
  EXPECT_STREQ(s.ScratchMsg, "NOT ALLOWED");
  // The typed text is compared over its counted length, apart from the message, which is kept
  // separately and leaves it in place.
  EXPECT_EQ(std::string(s.ScratchText, s.lScratchLen), "350");
}

}  // namespace
