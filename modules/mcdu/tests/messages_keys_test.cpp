// Scratchpad messages and the keyboard of MCDU 1 (linked into the test), with
// the neighbours' fakes logging what they are told and keys sent through the
// headless driver one a cycle.
#include <cstring>

#include "fixture.h"

namespace {

using namespace mcdu;
using pxkit::CallLog;

// Drives MCDU 1 with direct message calls and scripted keys, then checks three things: the display
// as the driver holds it, the shared record behind S(), and the log of calls made to the
// neighbours. The set-up leaves A/C STATUS on show with the message queue and the log empty, and
// the tests count from that state. Scripted keys act only as cycles run, while the message
// functions can be called between cycles. The log accumulates, so a test clears it before a step
// whose calls it counts. The last test uses its own fixture, because it needs two MCDUs running
// side by side.
class McduKeys : public McduEngine {
 protected:
  void SetUp() override {
    McduEngine::SetUp();
    for (int32_t p : {PAGE_INIT_A, PAGE_AIRCRAFT_STATUS}) InitPageStruct(p, 0);
    host_->Cycle();  // A/C STATUS, "A/C POSITION INVALID" queued
    // Removing the queued message itself tells STEERER and ND, so the log is cleared after this
    // call; the other order would leave one call of each in every count.
    EffAllMessages(1);
    CallLog::Get().Clear();
  }
  // Sends a key script, one key a cycle.
  void Keys(const std::string& script) {
    // A refused script ends only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(Drv(0).Push(script));
    while (Drv(0).Pending() > 0) host_->Cycle();
  }
  // Keeps the first 22 of the line's 24 columns, the most the scratchpad text can fill; the last
  // two are not compared.
  std::string Typed() { return Line(14).substr(0, 22); }
  // s must not exceed 22 characters, as the subtraction is unsigned. "CHECK QFE" has 9, so 13
  // blanks follow.
  static std::string Pad(const std::string& s) { return s + std::string(22 - s.size(), ' '); }
  int32_t Calls(const char* service) { return CallLog::Get().Count(service); }
  // Gives "" both for a service never called and for a call without arguments, so only a non-empty
  // expectation proves that the call took place.
  std::string LastArg(const char* service) {
    const pxkit::Call* c = CallLog::Get().Last(service);
    return c && !c->args.empty() ? c->args[0] : "";
  }
};

TEST_F(McduKeys, QueueKeepsTheLastFiveAndTellsNobodyOfTheOneDropped) {
  // Six messages for five places: 4 falls out and 5 to 9 move into slots 0 to 4. lQueueNewest is
  // an index, not a count, hence 4 for a full queue and -1 for an empty one.
  for (int32_t n : {4, 5, 6, 7, 8, 9}) AffMessage(MSG_QUEUE, MCDU_CYAN, n, 0);
  EXPECT_EQ(S().lQueueNewest, 4);
  EXPECT_EQ(S().Queue[0].lNumber, 5);
  EXPECT_EQ(S().Queue[4].lNumber, 9);
  EXPECT_EQ(CallLog::Get().Calls().size(), 0u);
  DispScratchpad(1);
  EXPECT_EQ(Typed(), Pad("CHECK QFE"));
  EXPECT_EQ(Attr(14).substr(0, 9), "CCCCCCCCC");
}

TEST_F(McduKeys, RemovalByNumberOrByTextTellsSteererAndNd) {
  AffMessageTexte(MSG_QUEUE, MCDU_AMBER, MCDU_MSG_OWN_TEXT, "TIME ERROR AT XAWP1", 0);
  AffMessage(MSG_QUEUE, MCDU_WHITE, 24, 0);
  AffMessageTexte(MSG_QUEUE, MCDU_AMBER, MCDU_MSG_OWN_TEXT, "TIME ERROR AT XAWP2", 0);
  // The text matches as a prefix and the search stops at the oldest match: XAWP1 goes, XAWP2 stays
  // and moves from slot 2 to slot 1, above message 24.
  EXPECT_EQ(EffMessage(MCDU_MSG_OWN_TEXT, "TIME ERROR AT", 0), 0);
  ASSERT_EQ(S().lQueueNewest, 1);
  EXPECT_STREQ(S().Queue[1].szText, "TIME ERROR AT XAWP2");
  // The neighbours get a number, never the text: a message with its own text is reported as 61.
  EXPECT_EQ(LastArg("ClearSpdMsgState"), "61");
  EXPECT_EQ(LastArg("NdMsgRemoved"), "61");
  CallLog::Get().Clear();
  // 24 "GPS PRIMARY": STEERER is told, ND is not.
  EXPECT_EQ(EffMessage(24, nullptr, 1), 0);
  EXPECT_EQ(Calls("ClearSpdMsgState"), 1);
  EXPECT_EQ(Calls("NdMsgRemoved"), 0);
  // The same message a second time: 1015 is the answer when there was nothing to remove.
  EXPECT_EQ(EffMessage(24, nullptr, 0), 1015);
  // By table text: ND is told first, also when nothing is found; STEERER never.
  CallLog::Get().Clear();
  EXPECT_EQ(EffMessageByText(44, 0), 1015);
  EXPECT_EQ(LastArg("NdMsgRemoved"), "44");
  EXPECT_EQ(Calls("ClearSpdMsgState"), 0);
}

TEST_F(McduKeys, RemoveAllNeedsSomethingToRemove) {
  EXPECT_EQ(EffAllMessages(1), 1015);
  // A message that is only shown, not queued, is enough for the removal to succeed, but taking it
  // away tells STEERER nothing.
  AffMessage(MSG_SHOW, MCDU_WHITE, 0, 1);
  EXPECT_EQ(EffAllMessages(1), 0);
  EXPECT_STREQ(S().ScratchMsg, "");
  EXPECT_EQ(Calls("ClearSpdMsgState"), 0);
  AffMessage(MSG_QUEUE, MCDU_AMBER, 3, 0);
  AffMessage(MSG_QUEUE, MCDU_AMBER, 25, 0);
  EXPECT_EQ(EffAllMessages(1), 0);
  EXPECT_EQ(S().lQueueNewest, -1);
  EXPECT_EQ(Calls("ClearSpdMsgState"), 2);
  EXPECT_EQ(Calls("NdMsgRemoved"), 1);  // not for 25
  EXPECT_EQ(Typed(), Pad(""));
}

TEST_F(McduKeys, NumbersOutsideTheTablePostNothing) {
  for (int32_t n : {-1, 63, 1000}) {
    // AffMessage returns 0 for a refused number too, so the refusal has to be read from the
    // untouched queue and scratchpad and from the error log.
    EXPECT_EQ(AffMessage(MSG_QUEUE, MCDU_WHITE, n, 1), 0);
    EXPECT_EQ(AffMessage(MSG_SHOW, MCDU_WHITE, n, 1), 0);
    EXPECT_EQ(EffMessageByText(n, 0), 1015);
  }
  EXPECT_EQ(S().lQueueNewest, -1);
  EXPECT_STREQ(S().ScratchMsg, "");
  // A number outside the table stops before ND is told, unlike a valid number that is merely not
  // queued.
  EXPECT_EQ(Calls("NdMsgRemoved"), 0);
  EXPECT_NE(host_->Errors().find("AffMessageTexte with lNumber = 63"), std::string::npos)
      << host_->Errors();
}

TEST_F(McduKeys, TypedLettersAreUpperCaseAndTheLineHoldsTwentyTwo) {
  Keys("xaaa/xbbb");
  EXPECT_EQ(Typed(), Pad("XAAA/XBBB"));
  EXPECT_EQ(Attr(14).substr(0, 9), "BBBBBBBBB");
  Keys("1234567890123456");  // 9 + 16 = 25 typed, 22 kept
  EXPECT_EQ(Typed(), "XAAA/XBBB1234567890123");
  EXPECT_EQ(S().lScratchLen, 22);
}

TEST_F(McduKeys, PlusMinusKeyTurnsTheFinalSignOver) {
  Keys("+");
  EXPECT_EQ(Typed(), Pad("-"));
  Keys("+");
  EXPECT_EQ(Typed(), Pad("+"));
  Keys("+");
  EXPECT_EQ(Typed(), Pad("-"));
  // The digit is now the last character, so there is no final sign to turn over and the key
  // appends a new minus: "-5" becomes "-5-".
  Keys("5+");
  EXPECT_EQ(Typed(), Pad("-5-"));
}

TEST_F(McduKeys, ClrArmsDisarmsAndGivesWayToACharacter) {
  // With nothing typed and no message there is nothing to clear, so the key arms itself and shows
  // CLR. With text present, as further down, it deletes the last character instead: "ABC" becomes
  // "AB".
  Keys("<CLR>");
  EXPECT_EQ(Typed(), Pad("     CLR"));
  EXPECT_EQ(S().bClrArmed, 1);
  Keys("<CLR>");
  EXPECT_EQ(Typed(), Pad(""));
  Keys("<CLR>a");
  EXPECT_EQ(Typed(), Pad("A"));
  EXPECT_EQ(S().bClrArmed, 0);
  Keys("bc<CLR>");
  EXPECT_EQ(Typed(), Pad("AB"));
  Keys("d<CLR HELD>");
  EXPECT_EQ(Typed(), Pad(""));
  EXPECT_EQ(S().lScratchLen, 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(S().Screen.cText[13]), 3),
            std::string(3, '\0'));
}

TEST_F(McduKeys, ClrOnAMessageShownOrQueued) {
  Keys("ab");
  AffMessage(MSG_SHOW, MCDU_WHITE, 22, 1);
  Keys("<CLR>");  // the message goes, the typed text comes back
  EXPECT_EQ(Typed(), Pad("AB"));
  Keys("<CLR HELD>");
  AffMessage(MSG_QUEUE, MCDU_WHITE, 44, 1);
  Keys("<CLR>");  // "SELECT DESIRED SYSTEM" stays
  EXPECT_EQ(Typed(), Pad("SELECT DESIRED SYSTEM"));
  EXPECT_EQ(S().lQueueNewest, 0);
  EXPECT_EQ(Calls("ClearSpdMsgState"), 0);
  // Queued above message 44, so it is the newest and the one CLR takes; 44 then shows again.
  AffMessageTexte(MSG_QUEUE, MCDU_AMBER, MCDU_MSG_OWN_TEXT, "TIME ERROR AT XAWP1", 1);
  Keys("<CLR>");
  EXPECT_EQ(Typed(), Pad("SELECT DESIRED SYSTEM"));
  EXPECT_EQ(LastArg("ClearSpdMsgState"), "61");
  EXPECT_EQ(LastArg("NdMsgRemoved"), "61");
  // Clearing a time error message is also recorded in PLANNER's own record.
  EXPECT_EQ(pxkit::FakePlanner::Record().lTimeErrAck, 1);
}

TEST_F(McduKeys, EntryOutOfRangeRestartsTheEntryAnyOtherMessageContinuesIt) {
  Keys("12");
  AffMessage(MSG_SHOW, MCDU_WHITE, 22, 1);  // FORMAT ERROR
  Keys("3");
  EXPECT_EQ(Typed(), Pad("123"));
  AffMessage(MSG_SHOW, MCDU_WHITE, 20, 1);  // ENTRY OUT OF RANGE
  // Message 20 discards the "123" typed so far, otherwise the line would read "1234".
  Keys("4");
  EXPECT_EQ(Typed(), Pad("4"));
}

TEST_F(McduKeys, PerfShowsThePageOfThePhase) {
  for (int32_t p : {PAGE_PERF_TAKE_OFF, PAGE_PERF_CLIMB}) InitPageStruct(p, 0);
  pxkit::FakeSteerer::Record().lPhase = 4;
  S().Rec.lCurFpln = 1;
  Keys("<PERF>");
  EXPECT_EQ(Calls("StartPreflight"), 1);
  EXPECT_EQ(S().Rec.lCurPage, PAGE_PERF_CLIMB);
  EXPECT_EQ(S().Rec.lCurFpln, 0);
  // Neither phase moves the display off PERF CLIMB, yet each press still calls StartPreflight,
  // which makes 1 + 2 = 3 calls.
  for (int32_t phase : {1, 9}) {
    pxkit::FakeSteerer::Record().lPhase = phase;
    Keys("<PERF>");
    EXPECT_EQ(S().Rec.lCurPage, PAGE_PERF_CLIMB) << phase;
  }
  EXPECT_EQ(Calls("StartPreflight"), 3);
  // INIT only in preflight.
  Keys("<INIT>");
  // lPhase is still 9 from the loop above, which is why INIT is refused here.
  EXPECT_EQ(Typed(), Pad("NOT ALLOWED"));
  pxkit::FakeSteerer::Record().lPhase = 2;
  Keys("<INIT>");
  EXPECT_EQ(S().Rec.lCurPage, PAGE_INIT_A);
}

TEST_F(McduKeys, DirNeedsAPositionAndTheAirborneAircraft) {
  InitPageStruct(PAGE_DIR_TO, 0);
  // Queued first so that it lies under 44. The refused DIR must bring 3 into the newest slot, with
  // the queue still holding two entries.
  AffMessage(MSG_QUEUE, MCDU_AMBER, 3, 0);
  AffMessage(MSG_QUEUE, MCDU_WHITE, 44, 1);
  pxkit::FakePlanner::Record().Fields.Pages.lIrsAligned = 0;
  Keys("<DIR>");
  ASSERT_EQ(S().lQueueNewest, 1);
  EXPECT_EQ(S().Queue[1].lNumber, 3);
  EXPECT_EQ(Typed(), Pad("A/C POSITION INVALID"));
  EXPECT_EQ(S().Rec.lCurPage, PAGE_AIRCRAFT_STATUS);
  EffAllMessages(1);
  pxkit::FakePlanner::Record().Fields.Pages.lIrsAligned = 1;
  auto* av = static_cast<SModelAv*>(Hr().ModelAv.pRecord);
  av->dRadioAlt = 0.0;
  // Calls the key handler directly, so no cycle runs between setting the radio altitude and the
  // key that reads it.
  TraiteKey('M');
  EXPECT_EQ(Typed(), Pad("NOT ALLOWED"));
  av->dRadioAlt = 1500.0;
  S().Rec.lCurFpln = 2;
  TraiteKey('M');
  EXPECT_EQ(S().Rec.lCurPage, PAGE_DIR_TO);
  EXPECT_EQ(S().Rec.lFirstLine, 1);
  EXPECT_EQ(LastArg("InsTmpyFpln"), "0");
}

TEST_F(McduKeys, DisplayOffThenOnReturnsToThePageAndItsMessage) {
  InitPageStruct(PAGE_BLANK, 0);
  AffMessage(MSG_SHOW, MCDU_WHITE, 22, 1);
  Keys("<OFF>");
  EXPECT_EQ(S().Rec.lKeyState, 0);
  EXPECT_EQ(S().Rec.lCurPage, PAGE_BLANK);
  EXPECT_EQ(Drv(0).Lamp(MCDU_LAMP_DISPLAY), 0);
  EXPECT_EQ(Typed(), Pad(""));
  Keys("ab<PROG><CLR>");  // state 0: ignored
  EXPECT_EQ(S().Rec.lCurPage, PAGE_BLANK);
  EXPECT_EQ(S().lScratchLen, 0);
  Keys("<ON>");
  // ON brings back the key state held before OFF, 1 here and 2 in the second half, rather than a
  // fixed one.
  EXPECT_EQ(S().Rec.lKeyState, 1);
  EXPECT_EQ(S().Rec.lCurPage, PAGE_AIRCRAFT_STATUS);
  EXPECT_EQ(Drv(0).Lamp(MCDU_LAMP_DISPLAY), 1);
  EXPECT_EQ(Typed(), Pad("FORMAT ERROR"));
  // Off and on again in NAV B/UP: the message of that moment, none.
  InitPageStruct(PAGE_BUP_PROG, 0);
  S().Rec.lKeyState = 2;
  Keys("<PROG><OFF>");
  EXPECT_EQ(S().Rec.lCurPage, PAGE_BLANK);
  Keys("<ON>");
  EXPECT_EQ(S().Rec.lKeyState, 2);
  EXPECT_EQ(S().Rec.lCurPage, PAGE_BUP_PROG);
  EXPECT_EQ(Typed(), Pad(""));
}

TEST_F(McduKeys, EmptyKeySlotsAreRefusedAndLogged) {
  Keys("<Y>");
  EXPECT_EQ(Typed(), Pad("NOT ALLOWED"));
  EXPECT_NE(host_->Errors().find("Fmgs01Exec with lKey = T_VIDE_2"), std::string::npos)
      << host_->Errors();
  // At load 4 the V key has a message of its own; at the load used in PageKeysByKeyState it is
  // simply NOT ALLOWED.
  Hr().lFmgsLoad = 4;
  Keys("<CLR><V>");  // the scratchpad message first, then the queued one
  EXPECT_EQ(Typed(), Pad("NOT SUPPORT.BY TRAINER"));
  EXPECT_EQ(Attr(14).substr(0, 3), "RRR");
}

TEST_F(McduKeys, PageKeysByKeyState) {
  struct Case {
    int32_t lKeyState;
    const char* keys;
    int32_t lPage;       // page shown after the key, -1 the page stays
    bool bNotAllowed;
  } cases[] = {
      {1, "<PROG>", PAGE_PROGRESS, false},
      {2, "<PROG>", PAGE_BUP_PROG, false},
      {1, "<F-PLN>", PAGE_FLIGHT_PLAN_A, false},
      {2, "<F-PLN>", PAGE_BUP_FPLN, false},
      {1, "<DATA>", PAGE_DATA_INDEX_1, false},
      {1, "<RAD NAV>", PAGE_RADIO_NAV, false},
      {1, "<FUEL PRED>", PAGE_FUEL_PREDICTION, false},
      {1, "<SEC F-PLN>", PAGE_SEC_INDEX, false},
      {1, "<MCDU MENU>", PAGE_MCDU_MENU, false},
      {2, "<MCDU MENU>", PAGE_MCDU_MENU, false},
      {1, "<AIRPORT>", PAGE_FLIGHT_PLAN_A, false},
      {2, "<PERF>", -1, true},
      {2, "<INIT>", -1, true},
      {2, "<DATA>", -1, true},
      {2, "<RAD NAV>", -1, true},
      {2, "<FUEL PRED>", -1, true},
      {2, "<SEC F-PLN>", -1, true},
      {2, "<AIRPORT>", -1, true},
      {1, "<V>", -1, true},  // software standard 3 and below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Every case starts again from page 20, so a page left by the case before cannot satisfy the
    // check.
    InitPageStruct(20, 0);
    Show(20);
    if (c.lPage >= 0) InitPageStruct(c.lPage, 0);
    S().Rec.lKeyState = c.lKeyState;
    // Set before each key, as a page key resets it; a refused key must leave it at 1.
    S().bNewElemPending = 1;
    Keys(c.keys);
    EXPECT_EQ(S().Rec.lCurPage, c.lPage >= 0 ? c.lPage : 20);
    EXPECT_EQ(Typed(), Pad(c.bNotAllowed ? "NOT ALLOWED" : ""));
    // A page key abandons a waiting entry; MCDU MENU keeps it.
    EXPECT_EQ(S().bNewElemPending, c.lPage >= 0 && c.lPage != PAGE_MCDU_MENU ? 0 : 1);
    // Empties the message by hand, so that a NOT ALLOWED in the next case can only come from that
    // case's key.
    S().ScratchMsg[0] = '\0';
  }
  // F-PLN shows the temporary plan while this MCDU works on it.
  InitPageStruct(PAGE_TEMPORARY_FPLN_A, 0);
  S().Rec.lKeyState = 1;
  S().Rec.lCurFpln = 2;
  Keys("<F-PLN>");
  EXPECT_EQ(S().Rec.lCurPage, PAGE_TEMPORARY_FPLN_A);
}

// Two MCDUs: CLR on the newest queued message removes it from both.
class McduTwoSides : public McduHost {};

TEST_F(McduTwoSides, ClrRemovesTheMessageFromBothMcdus) {
  Load(true, -1, true);
  ASSERT_EQ(host_->Start(), 0) << Events();
  ASSERT_EQ(host_->Bind(), 0) << Events();
  InitPageStruct(PAGE_INIT_A, 0);
  InitPageStruct(PAGE_AIRCRAFT_STATUS, 0);
  host_->Cycle();
  for (int i = 0; i < 2; ++i) Rec(i)->EffAllMessages(1);
  for (int i = 0; i < 2; ++i) Rec(i)->AffMessageTexte(MSG_QUEUE, MCDU_AMBER, 16, "", 1);
  EXPECT_EQ(Drv(1).Line(14).substr(0, 15), "DELETING OFFSET");
  // Drops the calls made while both queues were emptied, so the counts below belong to the single
  // CLR.
  CallLog::Get().Clear();
  ASSERT_TRUE(Drv(0).Push("<CLR>"));
  // One cycle is enough for both sides: the key goes to MCDU 1 alone, and MCDU 2 must be blank by
  // the end of the same cycle.
  host_->Cycle();
  EXPECT_EQ(Drv(0).Line(14), std::string(24, ' '));
  EXPECT_EQ(Drv(1).Line(14), std::string(24, ' '));
  // Told once by this MCDU and once by the other as it removes its copy.
  EXPECT_EQ(CallLog::Get().Count("ClearSpdMsgState"), 2);
  EXPECT_EQ(CallLog::Get().Count("NdMsgRemoved"), 2);
}

}  // namespace
