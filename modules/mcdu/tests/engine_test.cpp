// The page engine of MCDU 1, linked into the test with its pages built here
// by the primitives, drawing through the headless driver.
#include <cstring>

#include "fixture.h"

namespace {

using namespace mcdu;

// One host cycle brings up the start page with its return page already set to INIT A. The message
// takes slot 0 of the queue under number 3 and is drawn at once. The text is 20 characters, so the
// amber check covers those cells and leaves out the padding to column 24.
TEST_F(McduEngine, FirstCycleShowsAircraftStatusAndQueuesPositionInvalid) {
  host_->Cycle();
  EXPECT_EQ(S().Rec.lCurPage, PAGE_AIRCRAFT_STATUS);
  EXPECT_EQ(S().Pages[PAGE_AIRCRAFT_STATUS].lRetPage, PAGE_INIT_A);
  EXPECT_EQ(Line(14), "A/C POSITION INVALID    ");
  EXPECT_EQ(Attr(14).substr(0, 20), std::string(20, 'A'));
  EXPECT_EQ(S().lQueueNewest, 0);
  EXPECT_EQ(S().Queue[0].lNumber, 3);
}

// The driver's counters are compared before and after one redraw, so the test measures how much is
// sent as well as what the screen ends up holding.
TEST_F(McduEngine, FullRedrawSendsOneRunPerColour) {
  InitPageStruct(20, 0);
  SetPageLine(20, 0, "AB  cd  EF\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7",
              "BBBBCCAABBBBBBBBBBBBBBBB", "");
  SetPageLine(20, 12, "XY\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7\xB7"
                      "\xB7\xB7\xB7\xB7", "VVVVVVVVVVVVVVVVVVVVVVVV", "");
  ASSERT_EQ(ChangePage(20), 0);
  const mcduv::Counts before = Counts();
  RedrawPage();
  const mcduv::Counts after = Counts();
  EXPECT_EQ(after.lClear - before.lClear, 1);
  // Line 1: "AB  " white, "cd" cyan, "  " amber, "EF" white; line 13: "XY".
  EXPECT_EQ(after.lText - before.lText, 5);
  EXPECT_EQ(after.lShowFull - before.lShowFull, 1);
  EXPECT_EQ(Line(1), "AB  CD  EF              ");
  EXPECT_EQ(Attr(1).substr(0, 10), "BBBBccAABB");
  EXPECT_EQ(Line(13).substr(0, 2), "XY");
}

// Each field is drawn first by the full page, then again by DispField, which compares it with what
// the screen holds. In the attributes a lower-case letter means small characters and a capital
// means large ones. The first value has three characters in a four-cell format, so four cells turn
// green.
TEST_F(McduEngine, FieldsSendOnlyWhatChanged) {
  InitPageStruct(20, 3);
  char value[8] = "ABC";
  DataField df = Text(value);
  SetPageField(20, 0, 1, 2, 3, MCDU_GREEN, -1, "####", &df);
  DataField edge = Text("XYZ");
  SetPageField(20, 1, 2, 24, 4, MCDU_CYAN, -1, "###", &edge);
  // The field asks for cyan, but the boxes come out amber: the FIELD_BOXES state overrides the
  // field's own colour.
  DataField boxes = Text("", FIELD_BOXES);
  SetPageField(20, 2, 1, 1, 5, MCDU_CYAN, -1, "###", &boxes);
  Show(20);
  EXPECT_EQ(Line(3), " ABC                    ");
  EXPECT_EQ(Attr(3).substr(0, 5), "\xB7vvvv");
  EXPECT_EQ(Line(4), "                       X");  // column 24 holds one character
  EXPECT_EQ(Attr(4).substr(23), "C");
  EXPECT_EQ(Line(5).substr(0, 3), "###");        // boxes, amber, large
  EXPECT_EQ(Attr(5).substr(0, 3), "AAA");

  mcduv::Counts before = Counts();
  DispField(0, 1);
  EXPECT_EQ(Counts().lText, before.lText);  // the screen already shows it
  // The field reads this buffer when it is drawn, so changing the buffer is enough to change the
  // value shown. The new letter and the new size go out together as one run.
  std::strcpy(value, "ABD");
  df.lEntered = 1;  // an entered value is drawn large
  DispField(0, 1);
  EXPECT_EQ(Counts().lText, before.lText + 1);
  EXPECT_EQ(Counts().lShowPartial, before.lShowPartial + 1);
  EXPECT_EQ(Line(3), " ABD                    ");
  EXPECT_EQ(Attr(3).substr(0, 5), "\xB7VVVV");
}

// SetLigText writes into a list line at the cursor and moves the cursor on by the length of the
// text. Size 2 draws the letters small and the digits large, while size 1 draws "cd" small.
TEST_F(McduEngine, RawListLinesSendTheChangedRunsOnly) {
  InitPageStruct(20, 1);
  SetPageField(20, 0, 1, 1, 6, 0, -1, "", &S().Own.List[0]);
  int32_t col = 0;
  SetLigText(0, &col, MCDU_GREEN, 2, "ab12");
  SetLigText(0, &col, MCDU_CYAN, 1, "cd");
  EXPECT_EQ(col, 6);
  Show(20);
  EXPECT_EQ(Line(6).substr(0, 6), "AB12CD");
  EXPECT_EQ(Attr(6).substr(0, 6), "vvVVcc");  // letters small, the digits large
  mcduv::Counts before = Counts();
  DispField(0, 1);
  EXPECT_EQ(Counts().lText, before.lText);
  // Setting the cursor back to 4 overwrites "cd" in place. The green "AB12" before it is unchanged
  // and is not sent again, so the two runs counted below are "xy" and the clipped "zz", both shown
  // by a single partial update.
  col = 4;
  SetLigText(0, &col, MCDU_CYAN, 1, "xy");
  col = 22;
  SetLigText(0, &col, MCDU_AMBER, 1, "zzzz");  // two characters fit
  // The cursor moves by the full four characters, 22 to 26, although only cells 22 and 23 exist. A
  // cursor beyond 24 therefore tells the caller that text was cut.
  EXPECT_EQ(col, 26);
  SetLigText(0, &col, MCDU_AMBER, 1, "q");      // past the line: nothing, cursor kept
  EXPECT_EQ(col, 26);
  DispField(0, 1);
  EXPECT_EQ(Counts().lText, before.lText + 2);
  EXPECT_EQ(Counts().lShowPartial, before.lShowPartial + 1);
  EXPECT_EQ(Line(6), "AB12XY                ZZ");
}

TEST_F(McduEngine, ScratchpadMessageLeavesTheArrowColumns) {
  InitPageStruct(20, 1);
  SetPageField(20, 0, 1, 23, 14, MCDU_WHITE, -1, "##", &S().Own.Arrow[0]);
  const char arrows[] = {MCDU_GLYPH_UP, MCDU_GLYPH_DOWN, 0};
  // Three bytes are copied so that the terminator follows the two arrow glyphs.
  std::memcpy(S().Own.szArrow[0], arrows, 3);
  Show(20);
  EXPECT_EQ(Line(14).substr(22), "^|");
  // The text is exactly 22 characters, the width left beside arrows in columns 23 and 24. The
  // amber passed here is not used.
  AffMessageTexte(MSG_SHOW, MCDU_AMBER, MCDU_MSG_OWN_TEXT, "1234567890123456789012", 1);
  EXPECT_EQ(Line(14), "1234567890123456789012^|");
  EXPECT_EQ(Attr(14).substr(0, 22), std::string(22, 'B'));  // scratchpad messages are white
  // A 30-character caller text: 24 kept for the scratchpad, 22 shown; 27 queued.
  const char* longText = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
  AffMessageTexte(MSG_SHOW, MCDU_WHITE, MCDU_MSG_OWN_TEXT, longText, 1);
  EXPECT_STREQ(S().ScratchMsg, "ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(Line(14), "ABCDEFGHIJKLMNOPQRSTUV^|");
  AffMessageTexte(MSG_QUEUE, MCDU_WHITE, MCDU_MSG_OWN_TEXT, longText, 0);
  EXPECT_STREQ(S().Queue[0].szText, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1");
}

int32_t g_enterCalls = 0;
// An enter handler returns the page to go to instead, or -1 to stay on the page being entered.
int32_t EnterRedirects(int32_t) {
  ++g_enterCalls;
  return 22;
}
int32_t EnterStays(int32_t) {
  ++g_enterCalls;
  return -1;
}

TEST_F(McduEngine, EnterHandlerThatRedirectsKeepsTheReturnPageOfThePageShownBefore) {
  for (int32_t p : {20, 21, 22}) InitPageStruct(p, 0);
  S().Pages[21].pfInit = EnterRedirects;
  S().Pages[22].pfInit = EnterStays;
  g_enterCalls = 0;
  Show(20);
  // Page 21's handler sends the change on to 22, whose own handler then runs, which makes two
  // calls. Page 21 was not shown, so 22 returns to 20.
  ASSERT_EQ(ChangePage(21), 0);
  EXPECT_EQ(S().Rec.lCurPage, 22);
  EXPECT_EQ(S().Pages[22].lRetPage, 20);
  EXPECT_EQ(g_enterCalls, 2);
  // Out of range: refused, nothing changes.
  EXPECT_EQ(ChangePage(142), 1013);
  EXPECT_EQ(ChangePage(-1), 1013);
  EXPECT_EQ(S().Rec.lCurPage, 22);
}

// Showing a page normally makes the page before it its return page. Here 64 is first reached from
// 4, so 4 is saved; coming back from 16 restores 4 and resets the saved value to -1. The next trip
// through 16 therefore leaves 16 as the return page.
TEST_F(McduEngine, RememberedPageGetsItsOldReturnPageBackOnce) {
  for (int32_t p : {4, 16, 64}) InitPageStruct(p, 0);
  Show(4);
  Show(64);
  ASSERT_EQ(S().Pages[64].lRetPage, 4);
  // A NEW WAYPOINT detour from F-PLN A.
  S().lRememberedPage = 64;
  S().lRememberedRet = S().Pages[64].lRetPage;
  Show(16);
  Show(64);
  EXPECT_EQ(S().Pages[64].lRetPage, 4);
  EXPECT_EQ(S().lRememberedRet, -1);
  Show(16);
  Show(64);
  EXPECT_EQ(S().Pages[64].lRetPage, 16);
}

// MSG_SHOW_KEEP carries the message over the first page change and the second one clears it,
// whereas a plain MSG_SHOW message is gone after the first.
TEST_F(McduEngine, KeptMessageSurvivesOnePageChange) {
  for (int32_t p : {20, 21}) InitPageStruct(p, 0);
  Show(20);
  AffMessage(MSG_SHOW_KEEP, MCDU_WHITE, 22, 1);
  Show(21);
  EXPECT_EQ(Line(14).substr(0, 12), "FORMAT ERROR");
  Show(20);
  EXPECT_EQ(Line(14).substr(0, 12), std::string(12, ' '));
  AffMessage(MSG_SHOW, MCDU_WHITE, 22, 1);
  Show(21);
  EXPECT_STREQ(S().ScratchMsg, "");
}

TEST_F(McduEngine, StoredListEventNeedsTwoMcdus) {
  InitPageStruct(PAGE_AIRCRAFT_STATUS, 0);
  S().Pages[PAGE_AIRCRAFT_STATUS].pfInit = EnterStays;
  Show(PAGE_AIRCRAFT_STATUS);
  g_enterCalls = 0;
  // The 5 is a marker: finding it again after each event shows that the refresh leaves the
  // database's side as it was.
  pxkit::FakeDatabase::Record().lSide = 5;
  const mcduv::Counts before = Counts();
  EXPECT_EQ(MajCurPage(-4), 0);
  EXPECT_EQ(g_enterCalls, 0);
  EXPECT_EQ(Counts().lClear, before.lClear);
  EXPECT_EQ(pxkit::FakeDatabase::Record().lSide, 5);
  // With both sides the page is entered again, DATABASE answering this side.
  Hr().lPilotSide = 2;
  EXPECT_EQ(MajCurPage(-4), 0);
  EXPECT_EQ(g_enterCalls, 1);
  EXPECT_EQ(pxkit::FakeDatabase::Record().lSide, 5);
}

// MajCurPage takes a page number or a negative event. Unlike ChangePage, which answers 1013 for
// page 142, it returns 0 even when the page is refused, so callers can't detect the refusal from
// the result.
TEST_F(McduEngine, PageNumberShowsThePageAndEventsRefreshIt) {
  for (int32_t p : {20, 21}) InitPageStruct(p, 0);
  Show(20);
  const mcduv::Counts before = Counts();
  EXPECT_EQ(MajCurPage(21), 0);
  EXPECT_EQ(S().Rec.lCurPage, 21);
  EXPECT_EQ(Counts().lShowFull, before.lShowFull + 1);
  EXPECT_EQ(MajCurPage(142), 0);  // refused, redrawn all the same
  EXPECT_EQ(S().Rec.lCurPage, 21);
  EXPECT_EQ(Counts().lShowFull, before.lShowFull + 2);
  EXPECT_EQ(MajCurPage(-1), 0);
  EXPECT_EQ(MajCurPage(-99), 0);
}

TEST_F(McduEngine, EventsLeaveThePagesTheyClose) {
  // Each row sends one event to one page. Rows that stay put matter as much as those that leave:
  // event -9 takes NEW WAYPOINT back to a remembered F-PLN B, but not to a remembered DATA INDEX.
  struct Case {
    int32_t lEvent;
    int32_t lPage;       // page shown when the event comes
    int32_t lRemembered; // remembered page, or the page's return page for 59 (-1 none)
    int32_t lTo;         // page shown afterwards
  } cases[] = {
      {-2, PAGE_LATERAL_REVISION, -1, PAGE_FLIGHT_PLAN_A},  // revised leg gone
      {-2, PAGE_SEC_LAT_REV, -1, PAGE_SEC_FLIGHT_PLAN_A},
      {-2, PAGE_PROGRESS, -1, PAGE_PROGRESS},
      {-3, PAGE_TEMPORARY_FPLN_A, -1, PAGE_TEMPORARY_FPLN_A},  // no other MCDU
      {-5, PAGE_VERTICAL_REVISION, -1, PAGE_FLIGHT_PLAN_A},
      {-5, PAGE_SEC_FLIGHT_PLAN_B, -1, PAGE_SEC_FLIGHT_PLAN_A},
      {-7, PAGE_CLOSEST_AIRPORTS_WIND, -1, PAGE_CLOSEST_AIRPORTS},
      {-7, PAGE_STORED_WAYPOINT, -1, PAGE_FLIGHT_PLAN_A},
      {-8, PAGE_STORED_WAYPOINT, -1, PAGE_NEW_WAYPOINT},  // none stored
      {-9, PAGE_NEW_WAYPOINT, PAGE_FLIGHT_PLAN_B, PAGE_FLIGHT_PLAN_B},
      {-9, PAGE_NEW_WAYPOINT, PAGE_DATA_INDEX, PAGE_NEW_WAYPOINT},
      {-9, PAGE_DUPLICATE_NAME, PAGE_FLIGHT_PLAN_A, PAGE_FLIGHT_PLAN_A},
      {-10, PAGE_SEC_HOLD, -1, PAGE_SEC_FLIGHT_PLAN_A},
      {-11, PAGE_SEC_INIT_A, -1, PAGE_SEC_INDEX},
      {-11, PAGE_SEC_PERF_CLIMB, -1, PAGE_SEC_FLIGHT_PLAN_A},
      {-12, PAGE_STEP_ALTS, -1, PAGE_FLIGHT_PLAN_A},
      {-13, PAGE_STEP_ALTS, PAGE_PERF_CRUISE, PAGE_PERF_CRUISE},
  };
  // Every page is built beforehand because an event may lead to a page other than the one under
  // test.
  for (int32_t p = 0; p < Traits::kPages; ++p) InitPageStruct(p, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.lEvent << " on " << c.lPage);
    Show(c.lPage);
    S().lRememberedPage = c.lRemembered;
    // This has to follow Show, since entering a page writes its return page.
    if (c.lPage == PAGE_DUPLICATE_NAME || c.lPage == PAGE_STEP_ALTS)
      S().Pages[c.lPage].lRetPage = c.lRemembered;
    // Nonzero values are planted here so that the resets checked below can be seen: the first line
    // goes back to 0 on SEC F-PLN A, and event -8 drops the pending element.
    S().Rec.lFirstLine = 3;
    S().bNewElemPending = 1;
    EXPECT_EQ(MajCurPage(c.lEvent), 0);
    EXPECT_EQ(S().Rec.lCurPage, c.lTo);
    if (c.lEvent == -8) EXPECT_EQ(S().bNewElemPending, 0);
    if (c.lTo == PAGE_SEC_FLIGHT_PLAN_A) EXPECT_EQ(S().Rec.lFirstLine, 0);
  }
}

// Page 20 has no fields, so the values are reset whether or not they are on screen. Value 4 goes
// back to empty brackets for a new entry, while 0 and 21 become dashes.
TEST_F(McduEngine, DatabaseSwapClearsTheProgReference) {
  S().Own.Value[4].lEntered = 1;
  S().Own.Value[4].lState = FIELD_VALUE;
  InitPageStruct(20, 0);
  Show(20);
  MajCurPage(-7);
  EXPECT_EQ(S().Own.Value[4].lEntered, 0);
  EXPECT_EQ(S().Own.Value[4].lState, FIELD_BRACKETS);
  EXPECT_EQ(S().Own.Value[0].lState, FIELD_DASHES_FIXED);
  EXPECT_EQ(S().Own.Value[21].lState, FIELD_DASHES_FIXED);
}

// Both strings must match in full: the same ident with another code fails, and so does "XAWP", a
// mere prefix of the stored ident.
TEST_F(McduEngine, ProgReferenceNeedsItsIcaoCodeToo) {
  std::memcpy(S().Own.szProgIdent, "XAWPT", 6);
  std::memcpy(S().Own.szProgIcao, "XA", 3);
  EXPECT_EQ(S().Rec.CheckProgToWpt("XAWPT", "XA"), 1);
  EXPECT_EQ(S().Rec.CheckProgToWpt("XAWPT", "XB"), 0);
  EXPECT_EQ(S().Rec.CheckProgToWpt("XAWP", "XA"), 0);
}

}  // namespace
