// Line-select actions of MCDU 1 (linked in), keys sent through the headless
// driver: how each action type splits the typed text and which fields get
// which operation, the handler results, CLR, the page's own handlers and
// procedures.
#include "lsk_fixture.h"

namespace {

using namespace mcdu;

// One typed entry on slot 0 of the entry page, action {type, 2}. A refused
// entry shows msg and keeps the typed text; an accepted one clears it.
struct SplitCase {
  const char* name;
  // Together with the value 2 in every case this decides the field numbers in log: field 2 is the
  // base and each type counts its own offset from it, so type 3 sends a second part to field 3 and
  // type 5 a fourth part to field 5.
  int32_t type;
  std::map<int32_t, int32_t> formats;  // field -> format, others text
  const char* text;
  // An empty string means the entry is accepted; the test also uses its first character to decide
  // whether the typed text must still be there.
  const char* msg;
  // Every handler call in exact order, joined by "; " as Log() does; empty when the key is refused
  // before a handler is asked.
  const char* log;
};

// Two patterns run through the table. Single-field entries such as types 1, 3, 10 and 12 send
// ENTER straight away, while types 6, 7, 11, 13, 14 and 15 send CHECK to every part first and
// COMMIT only after that. Type 11 picks its fields by the number of parts: one goes to field 2,
// two to 3 and 4, or to 12 and 13 when they do not fit those formats, three to 5..7 and four to
// 8..11. "250/FL100" fits formats 1 and 20, so field 4 is handed 10000.
const SplitCase kSplitCases[] = {
    {"Type1OnePart", 1, {}, "ABC", "", "f2 ENTER ABC"},
    {"Type1TwoParts", 1, {}, "A/B", "FORMAT ERROR", ""},
    {"Type1FourthSlash", 1, {}, "A/B/C/D/E", "FORMAT ERROR", ""},
    {"Type3SecondPartOnly", 3, {}, "/B", "", "f3 ENTER B"},
    {"Type3ThreeParts", 3, {}, "A/B/C", "FORMAT ERROR", ""},
    {"Type4NoneOfFirstThree", 4, {}, "///D", "NOT ALLOWED", ""},
    {"Type5FourthOnly", 5, {}, "///D", "", "f5 ENTER D"},
    // Several parts: each tried before the first is entered.
    {"Type5FourParts", 5, {}, "A/B/C/D", "",
     "f2 CHECK A; f3 CHECK B; f4 CHECK C; f5 CHECK D; f2 ENTER A; f3 ENTER B; f4 ENTER C; f5 ENTER D"},
    {"Type5FourthSlash", 5, {}, "A/B/C/D/E", "FORMAT ERROR", ""},
    {"Type10FirstPart", 10, {}, "A/", "", "f2 ENTER A"},
    {"Type10SecondPart", 10, {}, "/B", "", "f3 ENTER B"},
    {"Type10BothParts", 10, {}, "A/B", "FORMAT ERROR", ""},
    {"Type10NoPart", 10, {}, "/", "NOT ALLOWED", ""},
    {"Type10ThirdPart", 10, {}, "/B/C", "FORMAT ERROR", ""},
    {"Type6LeadingMinusStays", 6, {{2, 2}, {3, 2}}, "-10/20", "",
     "f2 CHECK -10; f3 CHECK 20; f2 COMMIT -10; f3 COMMIT 20"},
    {"Type6SplitAtMinus", 6, {{2, 2}, {3, 2}}, "10-20", "",
     "f2 CHECK 10; f3 CHECK 20; f2 COMMIT 10; f3 COMMIT 20"},
    {"Type6OnePart", 6, {}, "A", "FORMAT ERROR", ""},
    {"Type7TwoParts", 7, {}, "A/B", "FORMAT ERROR", ""},
    {"Type7ThreeParts", 7, {}, "A/B/C", "",
     "f2 CHECK A; f3 CHECK B; f4 CHECK C; f2 COMMIT A; f3 COMMIT B; f4 COMMIT C"},
    {"Type8ThreeParts", 8, {}, "A/B/C", "FORMAT ERROR", ""},
    {"Type13SecondPartOnly", 13, {{4, 1}}, "/20", "", "f4 CHECK 20; f4 COMMIT 20"},
    {"Type13TwoParts", 13, {{2, 1}, {3, 1}}, "270/20", "",
     "f2 CHECK 270; f3 CHECK 20; f2 COMMIT 270; f3 COMMIT 20"},
    {"Type13ThreeParts", 13, {{2, 1}, {3, 1}, {4, 1}}, "270/20/5", "",
     "f2 CHECK 270; f3 CHECK 20; f4 CHECK 5; f2 COMMIT 270; f3 COMMIT 20; f4 COMMIT 5"},
    {"Type13EmptyThirdPart", 13, {}, "270/20/", "FORMAT ERROR", ""},
    {"Type13OnePart", 13, {}, "270", "FORMAT ERROR", ""},
    {"Type11OnePart", 11, {}, "ABC", "", "f2 CHECK ABC; f2 COMMIT ABC"},
    {"Type11SpeedAndLevelFit", 11, {{3, 1}, {4, 20}}, "250/FL100", "",
     "f3 CHECK 250; f4 CHECK 10000; f3 COMMIT 250; f4 COMMIT 10000"},
    {"Type11PartsThatDoNotFit", 11, {{3, 1}, {4, 20}}, "ABC/DEF", "",
     "f12 CHECK ABC; f13 CHECK DEF; f12 COMMIT ABC; f13 COMMIT DEF"},
    {"Type11MinusAfterSlashStays", 11, {{4, 2}}, "ABC/-5", "",
     "f3 CHECK ABC; f4 CHECK -5; f3 COMMIT ABC; f4 COMMIT -5"},
    {"Type11ThreeParts", 11, {}, "A/B/C", "",
     "f5 CHECK A; f6 CHECK B; f7 CHECK C; f5 COMMIT A; f6 COMMIT B; f7 COMMIT C"},
    {"Type11FourParts", 11, {}, "A-B/C-D", "",
     "f8 CHECK A; f9 CHECK B; f10 CHECK C; f11 CHECK D; "
     "f8 COMMIT A; f9 COMMIT B; f10 COMMIT C; f11 COMMIT D"},
    {"Type11FourSeparators", 11, {}, "A/B/C/D/E", "FORMAT ERROR", ""},
    {"Type11EmptyMiddlePart", 11, {}, "A//C", "FORMAT ERROR", ""},
    {"Type11SlashAndMinus", 11, {}, "A/B-C", "FORMAT ERROR", ""},
    {"Type12IdentIntoV", 12, {{3, 18}}, "ABC", "", "f2 ENTER ABC"},
    {"Type12FrequencyIntoNext", 12, {{3, 18}}, "112.3", "", "f3 ENTER 112.30"},
    {"Type12Slash", 12, {}, "A/B", "FORMAT ERROR", ""},
    {"Type12Minus", 12, {}, "A-B", "FORMAT ERROR", ""},
    {"Type14OnePart", 14, {}, "A", "", "f2 CHECK A; f2 COMMIT A"},
    {"Type14TwoParts", 14, {}, "A/B", "", "f2 CHECK A; f3 CHECK B; f2 COMMIT A; f3 COMMIT B"},
    {"Type14ThreeParts", 14, {}, "A/B/C", "",
     "f2 CHECK A; f3 CHECK B; f4 CHECK C; f2 COMMIT A; f3 COMMIT B; f4 COMMIT C"},
    {"Type14ThreeSeparators", 14, {}, "A/B/C/D", "FORMAT ERROR", ""},
    {"Type14MinusOnly", 14, {}, "A-B", "FORMAT ERROR", ""},
    {"Type15OnePart", 15, {}, "A", "", "f2 CHECK A; f2 COMMIT A"},
    {"Type15TwoFittingParts", 15, {{3, 1}, {4, 1}}, "10/20", "",
     "f3 CHECK 10; f4 CHECK 20; f3 COMMIT 10; f4 COMMIT 20"},
    {"Type15PartsThatDoNotFit", 15, {{3, 1}, {4, 1}}, "A/B", "NOT ALLOWED", ""},
    {"Type15ThreeParts", 15, {}, "A/B/C", "NOT ALLOWED", ""},
    {"Type16", 16, {}, "A", "TMPY F-PLN EXISTS", ""},
};

TEST_F(McduLsk, EachTypeSendsItsPartsToItsFields) {
  for (const SplitCase& c : kSplitCases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own formats, because the value a handler is given, and for types 11, 12
    // and 15 the choice of field too, depend on them.
    BuildEntryPage(c.formats);
    Show(kEntryPage);
    // Action() writes to the page on display, so the entry page has to be shown before this call.
    // Slot 0 is the key <1L>.
    Action(c.type);
    g_calls.clear();
    Type(c.text);
    Keys("<1L>");
    EXPECT_EQ(Log(), c.log);
    EXPECT_EQ(Msg(), c.msg);
    // A refusal keeps what was typed; an entry taken clears it.
    EXPECT_EQ(Typed(), c.msg[0] ? std::string(c.text) : "");
    // A refused text stays in the scratchpad, and the next case would be typed onto its end
    // without this.
    ResetScratch();
  }
}

// The glyph is stripped before the split, so field 2 is checked and committed with plain "ABC",
// and the request for an overfly travels separately in bOverflyPending.
TEST_F(McduLsk, AFinalOverflyGlyphIsTakenOffAndAsksForAnOverfly) {
  Action(11);
  Type("ABC");
  Keys("<OVFY><1L>");
  EXPECT_EQ(Log(), "f2 CHECK ABC; f2 COMMIT ABC");
  EXPECT_EQ(S().bOverflyPending, 1);
  // The glyph alone: nothing typed, the page's key handler is asked.
  S().bOverflyPending = 0;
  // The first entry was accepted and emptied the scratchpad, so only the log and the flag have to
  // be reset for the second half.
  g_calls.clear();
  Keys("<OVFY><1L>");
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(S().bOverflyPending, 1);
  // The page has no key handler here, so the key is refused. Unlike other refusals this one does
  // not keep the text: the glyph is gone and the flag is set all the same.
  EXPECT_EQ(Msg(), "NOT ALLOWED");
  EXPECT_EQ(Typed(), "");
}

TEST_F(McduLsk, StepEntryTakesTheThirdFieldWhenTheCheckAsksForIt) {
  Action(14);
  // The lambda captures nothing, so it reaches the shared state through State() and not through
  // the fixture. The part count is already set when the page's check runs, and the check may
  // change it to steer the split: with 2 the second part goes to field 3, with 0 it goes to field
  // 4.
  S().Pages[kEntryPage].pfChk = [](int32_t) {
    EXPECT_EQ(State().lPartsCount, 2);
    State().lPartsCount = 0;
    // -1 lets the entry go on; other answers end the key, as TheCheckHandlerCanEndTheKey shows.
    return -1;
  };
  Type("A/B");
  Keys("<1L>");
  EXPECT_EQ(Log(), "f2 CHECK A; f4 CHECK B; f2 COMMIT A; f4 COMMIT B");
}

TEST_F(McduLsk, ACompoundPartRefusedByItsCheckAppliesNothing) {
  Action(7);
  // Refusing the last of the three parts is the hardest case: fields 2 and 3 have already passed
  // their checks, and still neither may get a COMMIT.
  Answer(4, FIELD_OP_CHECK, {FIELD_NOT_IN_DATABASE});
  Type("A/B/C");
  Keys("<1L>");
  EXPECT_EQ(Log(), "f2 CHECK A; f3 CHECK B; f4 CHECK C");
  EXPECT_EQ(Msg(), "NOT IN DATA BASE");
  EXPECT_EQ(Typed(), "A/B/C");
}

TEST_F(McduLsk, APlainEntryStopsAtTheFirstRefusedPart) {
  Action(5);
  // The refusal comes at ENTER, after all checks passed. Field 2 has taken its part by then and
  // gets no call to undo it, field 4 is not reached, and the whole text stays typed.
  Answer(3, FIELD_OP_ENTER, {FIELD_NOT_ALLOWED});
  Type("A/B/C");
  Keys("<1L>");
  EXPECT_EQ(Log(), "f2 CHECK A; f3 CHECK B; f4 CHECK C; f2 ENTER A; f3 ENTER B");
  EXPECT_EQ(Msg(), "NOT ALLOWED");
  EXPECT_EQ(Typed(), "A/B/C");
}

// A plain entry of several parts enters none when the check of a later part
// finds its value out of range or malformed; other answers of a check (none
// to give, a database detour) leave the part to its entry.
TEST_F(McduLsk, APlainEntryWithAValueRefusedEntersNoPart) {
  struct Case {
    // What field 3 answers to CHECK. Fields 2 and 4 have no script and answer 0.
    int32_t lAnswer;
    const char* szLog;
    const char* szMsg;
  };
  const Case cases[] = {
      {FIELD_OUT_OF_RANGE, "f2 CHECK A; f3 CHECK B", "ENTRY OUT OF RANGE"},
      {FIELD_FORMAT_ERROR, "f2 CHECK A; f3 CHECK B", "FORMAT ERROR"},
      {FIELD_NOT_ALLOWED, "f2 CHECK A; f3 CHECK B; f4 CHECK C; f2 ENTER A; f3 ENTER B; f4 ENTER C", ""},
      {FIELD_HOLD_UNKNOWN, "f2 CHECK A; f3 CHECK B; f4 CHECK C; f2 ENTER A; f3 ENTER B; f4 ENTER C", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lAnswer);
    Action(5);
    // Only the CHECK is scripted, so the later ENTER of field 3 answers 0. That is why the last
    // two rows end with the entry accepted and no message.
    Answer(3, FIELD_OP_CHECK, {c.lAnswer});
    g_calls.clear();
    Type("A/B/C");
    Keys("<1L>");
    EXPECT_EQ(Log(), c.szLog);
    EXPECT_EQ(Msg(), c.szMsg);
    ResetScratch();
  }
}

TEST_F(McduLsk, BadFormAndRangeAreRefusedBeforeTheHandler) {
  // Format 20 reads flight levels, which lets one field show both a malformed text and a number
  // that is too large.
  BuildEntryPage({{2, 20}});
  Show(kEntryPage);
  Action(1);
  Type("FL1X");
  Keys("<1L>");
  EXPECT_EQ(Msg(), "FORMAT ERROR");
  // Calling EnterField directly gives its return code, which a key sent through the driver does
  // not show.
  EXPECT_EQ(EnterField(2, "FL1X"), kResFormatShown);
  // All digits, so the form is good, but the number is beyond what an int32_t holds; it must come
  // back as a range error and not as a wrapped value.
  EXPECT_EQ(EnterField(2, "99999999999"), kResRange);
  EXPECT_EQ(Msg(), "ENTRY OUT OF RANGE");
  EXPECT_EQ(Log(), "");
  EXPECT_EQ(Typed(), "FL1X");
}

// A field whose descriptor has no handler, or that takes no entry in its
// state, refuses with "NOT ALLOWED" and keeps the typed text.
TEST_F(McduLsk, FieldsThatTakeNoEntryRefuse) {
  Action(1);
  g_fake[2].df.pHandler = nullptr;
  Type("350");
  Keys("<1L>");
  EXPECT_EQ(Msg(), "NOT ALLOWED");
  EXPECT_EQ(Typed(), "350");
  // Without this the message of the first refusal could satisfy the check after the second key.
  S().ScratchMsg[0] = '\0';
  // The handler is put back so that the field's state alone is the reason for the second refusal.
  g_fake[2].df.pHandler = kHandlers[2];
  g_fake[2].df.lState = FIELD_GREEN;
  Keys("<1L>");
  EXPECT_EQ(Msg(), "NOT ALLOWED");
  EXPECT_EQ(Typed(), "350");
  EXPECT_EQ(Log(), "");
}

// ENTER results: the fields redrawn, the field's procedure, the message and
// the code. The handler writes "NEW" into fields 0..2 before it answers.
struct EnterCase {
  // What the field's handler answers to ENTER, as a plain number.
  int32_t result;
  const char* msg;
  // What EnterField returns to its caller; 0 means the entry was taken.
  int32_t code;
  const char* redrawn;  // fields 0, 1, 2: '1' shows the new value
  // How often the procedure linked to field 0 runs.
  int32_t procs;
};
// Results 0, 1 and 2 redraw the field itself, then one and two fields after it. 6 redraws nothing
// but still runs the procedure. 10 and 14 show no message and return codes of their own, so the
// caller can tell them from a refusal. 17, 28 and the unknown 99 count as taken, with no redraw
// and no procedure.
const EnterCase kEnterCases[] = {
    {0, "", 0, "100", 1},
    {1, "", 0, "110", 1},
    {2, "", 0, "111", 1},
    {6, "", 0, "000", 1},
    {3, "ENTRY OUT OF RANGE", kResRange, "000", 0},
    {4, "NOT ALLOWED", kResEntryRefused, "000", 0},
    {5, "NOT IN DATA BASE", kResEntryRefused, "000", 0},
    {7, "F-PLN ELEMENT RETAINED", kResEntryRefused, "000", 0},
    {8, "FORMAT ERROR", kResEntryRefused, "000", 0},
    {10, "", kResDuplicate, "000", 0},
    {14, "", kResUnknown, "000", 0},
    {15, "DEST/ALTN MISMATCH", kResEntryRefused, "000", 0},
    {16, "LIST OF 20 IN USE", kResEntryRefused, "000", 0},
    {17, "", 0, "000", 0},
    {21, "AWY/WPT MISMATCH", kResEntryRefused, "000", 0},
    {22, "ONLY SPD ENTRY ALLOWED", kResEntryRefused, "000", 0},
    {23, "NON UNIQUE ROUTE IDENT", kResEntryRefused, "000", 0},
    {24, "STEP ABOVE MAX FL", kResEntryRefused, "000", 0},
    {25, "NO INTERSECTION FOUND", kResEntryRefused, "000", 0},
    {28, "", 0, "000", 0},
    {99, "", 0, "000", 0},
};

// Counts procedure runs. It is global because the procedures are lambdas without captures; each
// test sets it to 0 before the call it measures.
int g_procs = 0;

TEST_F(McduLsk, EnterResultsRedrawAndShowAsTabled) {
  for (const EnterCase& c : kEnterCases) {
    SCOPED_TRACE(c.result);
    BuildEntryPage({});
    // The old text must be in place before Show() draws it. The handler later changes all three
    // values, so "NEW" on the screen proves that the line was drawn again.
    for (int32_t k = 0; k < 3; ++k) std::strcpy(g_fake[k].value, "OLD");
    // Field 0 is set up again with procedure 0 in the place where BuildEntryPage passes -1, which
    // links no procedure. This has to follow BuildEntryPage, which would overwrite it.
    SetPageField(kEntryPage, 0, 1, 1, 1, MCDU_CYAN, 0, "########", &g_fake[0].df);
    SetPageProc(kEntryPage, 0, 0, [](int32_t) { ++g_procs; return -1; });
    Show(kEntryPage);
    g_procs = 0;
    g_fake[0].onCall = [](int32_t, int32_t, void*) {
      for (int32_t k = 0; k < 3; ++k) std::strcpy(g_fake[k].value, "NEW");
    };
    Answer(0, FIELD_OP_ENTER, {c.result});
    EXPECT_EQ(EnterField(0, "X"), c.code);
    EXPECT_EQ(Msg(), c.msg);
    std::string redrawn;
    for (int32_t k = 0; k < 3; ++k) redrawn += Line(1 + k).substr(0, 3) == "NEW" ? '1' : '0';
    EXPECT_EQ(redrawn, c.redrawn);
    EXPECT_EQ(g_procs, c.procs);
    S().ScratchMsg[0] = '\0';
  }
}

TEST_F(McduLsk, CheckAndCommitResultsDifferFromEnter) {
  struct Row {
    int32_t result;
    int32_t check;
    const char* checkMsg;
    int32_t commit;
    const char* commitMsg;
  };
  // The same number can mean different things in the two steps. 7 passes the check and is refused
  // only at the commit; 10, 14, 17 and 28 stop a check but let a commit through. Only 3 is refused
  // the same way in both.
  const Row rows[] = {
      {0, 0, "", 0, ""},
      {3, kResRange, "ENTRY OUT OF RANGE", kResRange, "ENTRY OUT OF RANGE"},
      {6, 0, "", 0, ""},
      {7, 0, "", kResEntryRefused, "F-PLN ELEMENT RETAINED"},
      {10, kResDuplicate, "", 0, ""},
      {14, kResUnknown, "", 0, ""},
      {17, kResEntryRefused, "NOT ALLOWED IN NAV", 0, ""},
      {28, kResEntryRefused, "TIME MARKER LIST FULL", 0, ""},
      {99, 0, "", 0, ""},
  };
  SetPageField(kEntryPage, 0, 1, 1, 1, MCDU_CYAN, 0, "########", &g_fake[0].df);
  SetPageProc(kEntryPage, 0, 0, [](int32_t) { ++g_procs; return -1; });
  for (const Row& r : rows) {
    SCOPED_TRACE(r.result);
    HeldPart part{"ABC", 0, 0, 0};
    Answer(0, FIELD_OP_CHECK, {r.result});
    EXPECT_EQ(CheckFieldEntry(0, part), r.check);
    EXPECT_EQ(Msg(), r.checkMsg);
    // Cleared between the two steps so that the commit is judged by its own message.
    S().ScratchMsg[0] = '\0';
    g_procs = 0;
    Answer(0, FIELD_OP_COMMIT, {r.result});
    EXPECT_EQ(CommitFieldEntry(0, part, 1), r.commit);
    EXPECT_EQ(Msg(), r.commitMsg);
    // Only a redraw result runs the procedure after a commit (6 does not).
    EXPECT_EQ(g_procs, r.result == 0 ? 1 : 0);
    S().ScratchMsg[0] = '\0';
  }
}

TEST_F(McduLsk, TheCheckHandlerMayRewriteTheValue) {
  BuildEntryPage({{2, 1}, {3, 1}});
  Show(kEntryPage);
  Action(6);
  // The fake logs the call before it runs onCall, so the log shows CHECK with the typed 7. The 42
  // written through the pointer stays in the held part and is what COMMIT receives; field 3 keeps
  // its 8.
  g_fake[2].onCall = [](int32_t, int32_t op, void* v) {
    if (op == FIELD_OP_CHECK) *static_cast<int32_t*>(v) = 42;
  };
  Type("7/8");
  Keys("<1L>");
  EXPECT_EQ(Log(), "f2 CHECK 7; f3 CHECK 8; f2 COMMIT 42; f3 COMMIT 8");
}

TEST_F(McduLsk, ArmedClearGoesToThePageOrClearsFieldV) {
  Action(1);
  // No CLR handler: field 2 gets CLEAR with no value.
  Keys("<CLR><1L>");
  EXPECT_EQ(Log(), "f2 CLEAR -");
  EXPECT_EQ(S().bClrArmed, 0);
  EXPECT_EQ(Line(14), std::string(24, ' '));
  // The page's handler: 0 takes the clear, 1014 refuses, other falls through.
  struct Row {
    int32_t clr;
    const char* msg;
    const char* log;
  };
  // Static, so that the handler below can read it without a capture and each row can change the
  // answer.
  static int32_t answer;
  for (const Row& r : {Row{0, "", ""}, Row{kResEntryRefused, "NOT ALLOWED", ""},
                       Row{5, "", "f2 CLEAR -"}}) {
    SCOPED_TRACE(r.clr);
    answer = r.clr;
    S().Pages[kEntryPage].pfClr = [](int32_t slot) {
      EXPECT_EQ(slot, 0);
      return answer;
    };
    g_calls.clear();
    Keys("<CLR><1L>");
    EXPECT_EQ(Log(), r.log);
    EXPECT_EQ(Msg(), r.msg);
    EXPECT_EQ(S().bClrArmed, 0);
    // The row after the refusal expects an empty message, so the text must not be carried over.
    S().ScratchMsg[0] = '\0';
  }
  // A refused clear of the field ends the key with its message.
  S().Pages[kEntryPage].pfClr = nullptr;
  Answer(2, FIELD_OP_CLEAR, {FIELD_NOT_ALLOWED});
  // The key only arms the clear; TraiteLsk is then called directly to see the code it returns.
  Keys("<CLR>");
  EXPECT_EQ(TraiteLsk(0), kResEntryRefused);
  EXPECT_EQ(Msg(), "NOT ALLOWED");
}

TEST_F(McduLsk, NothingTypedAsksThePageKeyHandler) {
  // With text typed, type 3 would split it for the fields. With none, no field is asked, and the
  // page's key handler decides: 0 takes the key, no handler means a refusal.
  Action(3);
  Keys("<1L>");
  EXPECT_EQ(Msg(), "NOT ALLOWED");
  S().ScratchMsg[0] = '\0';
  S().Pages[kEntryPage].pfLsk = [](int32_t slot) { return slot == 0 ? 0 : 1; };
  Keys("<1L>");
  EXPECT_EQ(Msg(), "");
  EXPECT_EQ(Log(), "");
}

TEST_F(McduLsk, TheCheckHandlerCanEndTheKey) {
  static int32_t answer;
  S().Pages[kEntryPage].pfChk = [](int32_t) { return answer; };
  struct Row {
    int32_t type, answer;
    const char* msg;
  };
  // A number that names no message ends the key with nothing shown.
  for (const Row& r : {Row{1, MCDU_MSG_FORMAT_ERROR, "FORMAT ERROR"}, Row{1, -2, ""},
                       Row{11, -2, ""}, Row{6, 999, ""}, Row{12, MCDU_MSG_NOT_ALLOWED, "NOT ALLOWED"}}) {
    // One number identifies the row in a failure: type 11 with answer -2 reads 10998.
    SCOPED_TRACE(r.type * 1000 + r.answer);
    Action(r.type);
    answer = r.answer;
    g_calls.clear();
    Type("A-B");
    Keys("<1L>");
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Msg(), r.msg);
    EXPECT_EQ(Typed(), "A-B");
    ResetScratch();
  }
}

TEST_F(McduLsk, PageHandlersAndPageChanges) {
  // Page 21 has to exist before a type 2 action can lead to it.
  InitPageStruct(21, 0);
  Action(0);
  S().Pages[kEntryPage].pfLsk = [](int32_t) { return 0; };
  Type("ABC");
  Keys("<1L>");
  EXPECT_EQ(Msg(), "");
  EXPECT_EQ(Typed(), "ABC");  // left to the handler
  // Any answer but 0 is expected to refuse; 3 stands for such an answer.
  S().Pages[kEntryPage].pfLsk = [](int32_t) { return 3; };
  Keys("<1L>");
  EXPECT_EQ(Msg(), "NOT ALLOWED");
  // Type 2: page v, its return page, the remembered page.
  Action(2, 21);
  Keys("<1L>");
  EXPECT_EQ(S().Rec.lCurPage, 21);
  EXPECT_EQ(S().Pages[21].lRetPage, kEntryPage);
  // -1 leads to the return page that the first jump stored in page 21. The action is set on page
  // 21, because that is now the page whose keys are read.
  SetLskAction(21, 0, 2, -1);
  Keys("<1L>");
  EXPECT_EQ(S().Rec.lCurPage, kEntryPage);
  S().lRememberedPage = 21;
  // -2 leads to lRememberedPage instead of a fixed page.
  Action(2, -2);
  Keys("<1L>");
  EXPECT_EQ(S().Rec.lCurPage, 21);
  // No page 500 exists, so the key is refused and the page on display stays.
  SetLskAction(21, 0, 2, 500);
  Keys("<1L>");
  EXPECT_EQ(S().Rec.lCurPage, 21);
  EXPECT_EQ(Msg(), "NOT ALLOWED");
}

TEST_F(McduLsk, ProceduresChangePageRefuseOrDoNothing) {
  InitPageStruct(21, 0);
  // A procedure answers with a page to show, -1 to stay without a message or -2 to refuse.
  SetPageProc(kEntryPage, 1, 0, [](int32_t) { return -1; });
  // The procedure is called with the value given here, 21, and returns it as the page to show.
  SetPageProc(kEntryPage, 2, 21, [](int32_t v) { return v; });
  SetPageProc(kEntryPage, 3, 0, [](int32_t) { return -2; });
  struct Row {
    int32_t proc;
    int32_t page;
    const char* msg;
  };
  // Procedure 4 was not set up and is refused. Procedure 2 must come last: it leaves the entry
  // page, and Action() would then write to page 21.
  for (const Row& r : {Row{1, kEntryPage, ""}, Row{3, kEntryPage, "NOT ALLOWED"},
                       Row{4, kEntryPage, "NOT ALLOWED"}, Row{2, 21, ""}}) {
    SCOPED_TRACE(r.proc);
    Action(9, r.proc);
    Keys("<1L>");
    EXPECT_EQ(S().Rec.lCurPage, r.page);
    EXPECT_EQ(Msg(), r.msg);
    S().ScratchMsg[0] = '\0';
  }
  EXPECT_EQ(Line(14), std::string(24, ' '));
}

TEST_F(McduLsk, SlotKeysAndAShownMessage) {
  // The four slew keys are slots 12..15; a message shown goes at the key.
  Action(1, 2, 15);
  AffMessage(MSG_SHOW, MCDU_WHITE, MCDU_MSG_OUT_OF_RANGE, 1);
  S().Pages[kEntryPage].pfLsk = [](int32_t slot) { return slot == 15 ? 0 : 1; };
  // The handler takes only slot 15, so an empty message shows both that the key reached that slot
  // and that the message shown before was removed.
  Keys("<K15>");
  EXPECT_EQ(Msg(), "");
  // Slots run from 0 to 15; the numbers just outside are refused before they can index the slots.
  EXPECT_EQ(TraiteLsk(16), kResEntryRefused);
  EXPECT_EQ(TraiteLsk(-1), kResEntryRefused);
  // 17 is one past the highest type in the split table and is refused like a bad slot.
  Action(17);
  EXPECT_EQ(TraiteLsk(0), kResEntryRefused);
}

}  // namespace
