// The A320 MCDUs on the A320 page rig: both MCDU libraries of a320/ on their
// headless drivers, the A320S page files, PLANNER in process, the A320
// DATABASE.so, COMPUTE and MODELAV, fakes of the other neighbours.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cctype>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "dumptext/dumptext.h"
#include "mcdu/keys320.h"
#include "mcdu/page_numbers.h"
#include "mcdurig/page_rig.h"
#include "mcdurig/test_guide.h"
#include "pxtest/test_host.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(McduA320Rig, BothStartWithTheirDriverTypeAndNoPageUntilTheFirstCycle) {
  pxtest::McduPageRig::Options o;
  o.lDriverType[0] = 1;
  o.lDriverType[1] = 0;
  pxtest::McduPageRig rig(navdb::SampleNavDb(), o);
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  EXPECT_EQ(rig.Host().Record().Mcdu.lMcduDrvState[0], 1);
  EXPECT_EQ(rig.Host().Record().Mcdu.lMcduDrvState[1], 0);
  for (int32_t side : {0, 1}) {
    EXPECT_EQ(rig.Mcdu(side).lCurPage, -1) << side;
    EXPECT_EQ(rig.Mcdu(side).lDupNamesPending, 0) << side;
  }
  rig.Idle(1);
  for (int32_t side : {0, 1}) {
    EXPECT_EQ(rig.Mcdu(side).lCurPage, mcdu::PAGE_AIRCRAFT_STATUS) << side;
    EXPECT_EQ(rig.Scratchpad(side), "A/C POSITION INVALID") << side;
  }
}

TEST(McduA320Rig, AnotherEditionsAircraftCodeLoadsNoPages) {
  pxtest::McduPageRig::Options o;
  o.lAircraftType = 1002;
  pxtest::McduPageRig rig(navdb::SampleNavDb(), o);
  EXPECT_EQ(rig.Ready(), 1001);
  EXPECT_TRUE(Has(rig.Host().Events(), "Unable to load MCDU pages.")) << rig.Host().Events();
}

TEST(McduA320Rig, ARecordOfAnotherLayoutFailsTheLayoutTest) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  for (int32_t side : {0, 1}) {
    SCOPED_TRACE(side);
    FmgsTestFn test = rig.Host().Record().Mcdu.pfnTest[side];
    SMcdu& r = rig.Mcdu(side);
    EXPECT_EQ(test(fmgs::kModPlanner, &r.cBegin, &r.cEnd), 0);
    // An A330/A340 record ends past the A320 one (its back-up time and key
    // state come after the duplicate-names word).
    EXPECT_EQ(test(fmgs::kModPlanner, &r.cBegin, &r.cEnd + 16), 1010);
    EXPECT_EQ(test(fmgs::kModPlanner, &r.cBegin, &r.lDupNamesPending), 1010);
  }
  EXPECT_TRUE(Has(rig.Host().Events(), "This module is not compatible with MCDU.")) << rig.Host().Events();
}

TEST(McduA320Rig, MessagesOfOneMcduQueueAndRedrawItsScratchpad) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  SMcdu& m = rig.Mcdu(0);
  ASSERT_EQ(m.EffAllMessages(1), 0);
  EXPECT_EQ(rig.Scratchpad(0), "");
  m.AffMessageTexte(2, 7, 50, "STEP DEFINED AT ABC", 1);
  m.AffMessageTexte(2, 8, 11, "", 1);
  EXPECT_EQ(rig.Scratchpad(0), "DECELERATE");
  EXPECT_EQ(rig.Screen(0).Attr(14).substr(0, 10), "AAAAAAAAAA");
  ASSERT_EQ(m.EffMessage(11, "", 1), 0);
  EXPECT_EQ(rig.Scratchpad(0), "STEP DEFINED AT ABC");
  EXPECT_EQ(rig.Scratchpad(1), "A/C POSITION INVALID");  // the other MCDU keeps its own
}

TEST(McduA320Rig, PagesBuiltInCodeShowTheirLines) {
  pxtest::McduPageRig::Options o;
  o.lFmgsLoad = 2;
  pxtest::McduPageRig rig(navdb::SampleNavDb(), o);
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  ASSERT_EQ(rig.Mcdu(0).MajCurPage(mcdu::PAGE_MCDU_MENU), 0);
  EXPECT_EQ(rig.Cols(0, 1, 8, 16), "MCDU\xC2\xB7MENU") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 3, 1, 5), "<FMGC") << rig.Dump(0);
  EXPECT_EQ(rig.AttrCols(0, 3, 1, 5), "VVVVV") << rig.Dump(0);
  ASSERT_EQ(rig.Mcdu(0).MajCurPage(mcdu::PAGE_PREDICTIVE_GPS), 0);
  EXPECT_EQ(rig.Cols(0, 1, 6, 19), "PREDICTIVE\xC2\xB7GPS") << rig.Dump(0);
  EXPECT_EQ(rig.Mcdu(0).lCurPage, 107);
}

// The A320 state file (3.205): item sizes summed by hand from its list, an
// empty VIAS block.
constexpr size_t kItemSizes3205[] = {8,  4,  12, 48,  16, 32, 8,  12, 28, 28,  72,  36, 59,
                                     432, 16, 16, 60, 28, 180, 50, 25, 16, 20,  672, 8,  8,
                                     4,  6,  175, 400, 1,  36, 4,  16, 12, 4,   4,   16, 24, 8};
constexpr size_t kSize3205 = 2604, kOffCurPage = 1878, kOffQueueNewest = 1170, kOffVias = 2516;

int32_t GetI32(const std::string& b, size_t at) {
  int32_t v;
  std::memcpy(&v, &b[at], 4);
  return v;
}
size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

class McduA320State : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(rig_.Ready(), 0) << rig_.Host().Events(); }
  std::string Path(const std::string& prefix, int32_t side) {
    return rig_.StateFolder() + "/" + prefix + (side == 0 ? "01" : "22") + ".BIN";
  }
  std::string File(const std::string& prefix, int32_t side) { return pxtest::ReadFile(Path(prefix, side)); }
  // Typed text on both, a queued message 50 on MCDU 1, STEP PRED on MCDU 2.
  void Busy() {
    rig_.Idle(1);
    ASSERT_TRUE(rig_.Type(0, "ABC12"));
    ASSERT_EQ(rig_.Mcdu(0).AffMessageTexte(2, 7, 50, "STEP DEFINED AT ABC", 1), 0);
    ASSERT_EQ(rig_.Mcdu(1).MajCurPage(mcdu::PAGE_STEP_PRED), 0);
    ASSERT_TRUE(rig_.Type(1, "XYZ"));
  }
  pxtest::McduPageRig rig_;
};

TEST_F(McduA320State, TwoMcdusRoundTripEqual) {
  Busy();
  ASSERT_EQ(rig_.SaveAll("M"), 0) << rig_.Host().Events();
  const std::string saved[2] = {File("M", 0), File("M", 1)};
  size_t sum = 0;
  for (size_t n : kItemSizes3205) sum += n;
  ASSERT_EQ(sum, kSize3205);
  for (int32_t side : {0, 1}) {
    ASSERT_EQ(saved[side].size(), kSize3205) << side;
    double version;
    std::memcpy(&version, saved[side].data(), 8);
    EXPECT_EQ(version, 3.205);
    EXPECT_EQ(GetI32(saved[side], kOffVias), 0);
  }
  EXPECT_EQ(GetI32(saved[1], kOffCurPage), mcdu::PAGE_STEP_PRED);
  EXPECT_EQ(GetI32(saved[0], kOffQueueNewest), 1);  // position message, then 50
  const std::string pad[2] = {rig_.Scratchpad(0), rig_.Scratchpad(1)};
  auto lines = [&](int32_t side) {
    std::string all;
    for (int32_t n = 1; n <= 13; ++n) all += rig_.Text(side, n) + "\n";
    return all;
  };
  const std::string screen1 = lines(1);

  ASSERT_TRUE(rig_.Keys(0, "<CLR><CLR><CLR><CLR><CLR><CLR>"));
  ASSERT_EQ(rig_.Mcdu(0).EffAllMessages(1), 0);
  ASSERT_EQ(rig_.Mcdu(1).MajCurPage(mcdu::PAGE_DATA_INDEX), 0);
  ASSERT_NE(rig_.Scratchpad(0), pad[0]);

  ASSERT_EQ(rig_.RestoreAll("M"), 0) << rig_.Host().Events();
  EXPECT_EQ(rig_.Mcdu(1).lCurPage, mcdu::PAGE_STEP_PRED);
  EXPECT_EQ(rig_.Scratchpad(0), pad[0]);
  EXPECT_EQ(rig_.Scratchpad(1), pad[1]);
  EXPECT_EQ(lines(1), screen1);
  ASSERT_EQ(rig_.SaveAll("N"), 0);
  EXPECT_EQ(File("N", 0), saved[0]);
  EXPECT_EQ(File("N", 1), saved[1]);
  EXPECT_FALSE(Has(rig_.Host().Events(), "MCDU state file refused")) << rig_.Host().Events();
}

TEST_F(McduA320State, UnreadableVersionsShortAndLongFilesAreRefusedUnderOneLine) {
  Busy();
  ASSERT_EQ(rig_.SaveAll("M"), 0);
  const std::string good = File("M", 0);
  ASSERT_EQ(good.size(), kSize3205);
  struct Case {
    std::string name, bytes;
  };
  std::vector<Case> cases;
  size_t at = 8;  // a file cut inside each item from the second on
  for (size_t n : kItemSizes3205) {
    if (at < kSize3205) cases.push_back({"cut at " + std::to_string(at), good.substr(0, at)});
    at += n;
  }
  // Versions above this one, one that is no number, and a 3.205 body under
  // an older version (its items then do not end with the file).
  for (double v : {5.0, 3.206, std::nan(""), 2.1}) {
    std::string b = good;
    std::memcpy(&b[0], &v, 8);
    cases.push_back({"version " + std::to_string(v), b});
  }
  cases.push_back({"one byte more", good + "x"});
  std::string page = good;
  const int32_t bad = 108;
  std::memcpy(&page[kOffCurPage], &bad, 4);
  cases.push_back({"page 108", page});
  std::string bfo = good;
  const int32_t two = 2;
  std::memcpy(&bfo[2596 + 4], &two, 4);  // the second ADF's BFO flag
  cases.push_back({"BFO flag 2", bfo});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The other MCDU's state moves meanwhile; this one must not.
    ASSERT_EQ(rig_.SaveAll("B"), 0);
    const std::string before = File("B", 0);
    pxtest::WriteFile(Path("B", 0), c.bytes);
    const size_t lines = Lines(rig_.Host().Events());
    EXPECT_EQ(rig_.RestoreAll("B"), 0);
    const std::string events = rig_.Host().Events();
    EXPECT_EQ(Lines(events), lines + 1) << events;
    EXPECT_TRUE(Has(events, "2004")) << events.substr(events.size() > 300 ? events.size() - 300 : 0);
    // Cut files meet the host's read line; the others the MCDU's own.
    if (c.name.rfind("cut", 0) != 0) EXPECT_TRUE(Has(events, "MCDU state file refused")) << events;
    ASSERT_EQ(rig_.SaveAll("A"), 0);
    EXPECT_EQ(File("A", 0), before);
  }
}

TEST_F(McduA320State, ReviseChangesTheRevisionWordsThroughTheStateFile) {
  rig_.Idle(1);
  EXPECT_TRUE(rig_.Revise(0, 1, 7, mcdu::PAGE_AIRCRAFT_STATUS)) << rig_.Host().Events();
  EXPECT_EQ(rig_.Mcdu(0).lCurPage, mcdu::PAGE_AIRCRAFT_STATUS);
  ASSERT_EQ(rig_.SaveAll("V"), 0);
  const std::string v = File("V", 0);
  EXPECT_EQ(GetI32(v, 795), 7);       // lRevWptId
  EXPECT_EQ(GetI32(v, 795 + 12), 1);  // iNoWpt
}

// ---- keys ----

TEST(McduA320Keys, HardwareTypeOneCodesAreRemapped) {
  const int32_t kCases[][2] = {{'+', ' '}, {'-', '/'}, {'/', '+'}, {'<', 'Z'}, {'Z', 'Z'}, {'>', '['},
                               {'[', 'Y'}, {'Y', 0},   {'A', 'A'}, {'#', '#'}, {'V', 'V'}, {'\\', '\\'}};
  for (const auto& c : kCases) EXPECT_EQ(mcdu::RemapMcduKey(c[0]), c[1]) << static_cast<char>(c[0]);
  const int32_t kClasses[][2] = {{'A', 1}, {'L', 1}, {'@', 2}, {'M', 2}, {'[', 2}, {'Z', 2}, {'#', 3},
                                 {'$', 0}, {'\\', 0}, {'1', 0}, {'a', 0}, {'/', 0}};
  for (const auto& c : kClasses) EXPECT_EQ(mcdu::GuideKeyClass(c[0]), c[1]) << static_cast<char>(c[0]);
}

pxtest::McduPageRig::Options Types(int32_t t0, int32_t t1) {
  pxtest::McduPageRig::Options o;
  o.lDriverType[0] = t0;
  o.lDriverType[1] = t1;
  return o;
}

// Side 2 is of hardware type 2: only type 1 has codes of its own.
TEST(McduA320Keys, TypeOneTypesAndScrollsByItsOwnCodesOtherTypesAsTheyCome) {
  pxtest::McduPageRig rig(navdb::SampleNavDb(), Types(1, 2));
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  for (int32_t side : {0, 1}) ASSERT_TRUE(rig.Keys(side, "<CLR>"));  // the position message goes
  // '-' types '/', '+' a blank; '/' is the +/- key once something is typed
  ASSERT_TRUE(rig.Keys(0, "/1-+2//"));
  EXPECT_EQ(rig.Scratchpad(0), "+1/ 2+");
  ASSERT_TRUE(rig.Keys(1, "/1-+2//"));
  EXPECT_EQ(rig.Scratchpad(1), "/1-+2//");
  // 'Y' reaches no page on type 1: INIT B stays; '<' is NEXT PAGE
  ASSERT_EQ(rig.Mcdu(0).MajCurPage(mcdu::PAGE_INIT_B), 0);
  ASSERT_TRUE(rig.Keys(0, "<Y>"));
  EXPECT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_INIT_B);
  ASSERT_TRUE(rig.Keys(0, "<<>"));
  EXPECT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_INIT_A);
  // type 2: 'Z' is NEXT PAGE as it comes
  ASSERT_EQ(rig.Mcdu(1).MajCurPage(mcdu::PAGE_INIT_B), 0);
  ASSERT_TRUE(rig.Keys(1, "<K12>"));
  EXPECT_EQ(rig.Mcdu(1).lCurPage, mcdu::PAGE_INIT_A);
  // 'V': not supported by the trainer on type 1 (red, over typed text),
  // not allowed on the others
  ASSERT_TRUE(rig.Keys(0, "<CLR HELD>12<V>"));
  EXPECT_EQ(rig.Scratchpad(0), "NOT SUPPORT.BY TRAINER");
  EXPECT_EQ(rig.Screen(0).Attr(14).substr(0, 3), "RRR");
  ASSERT_TRUE(rig.Keys(1, "<CLR HELD><V>"));
  EXPECT_EQ(rig.Scratchpad(1), "NOT ALLOWED");
}

TEST(McduA320Keys, ArrowKeysAreTheirSlotsAndAirportShowsThePrimaryPlan) {
  pxtest::McduPageRig rig(navdb::SampleNavDb(), Types(0, 1));
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  // SEC F-PLN shown (SEC INDEX, 2L), AIRPORT: the primary plan's F-PLN A
  ASSERT_TRUE(rig.Keys(0, "<SEC F-PLN><2L>"));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_SEC_FLIGHT_PLAN_A) << rig.Dump(0);
  ASSERT_EQ(rig.Mcdu(0).lCurFpln, 1);
  ASSERT_TRUE(rig.Keys(0, "<AIRPORT>"));
  EXPECT_EQ(rig.Mcdu(0).lCurFpln, 0);
  EXPECT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_FLIGHT_PLAN_A);
  // DATA is page 4
  ASSERT_TRUE(rig.Keys(0, "<DATA>"));
  EXPECT_EQ(rig.Mcdu(0).lCurPage, 4);
  // K13 and K15 ('\\', ']') are no A320 keys: typed characters, no page change
  ASSERT_TRUE(rig.Keys(0, "<CLR><K13><K15>"));
  EXPECT_EQ(rig.Mcdu(0).lCurPage, 4);
}

// ---- the guide ----

class McduA320Guide : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(rig_.Ready(), 0) << rig_.Host().Events();
    rig_.Idle(1);
    ASSERT_TRUE(rig_.Keys(0, "<CLR>"));
    HostRecord& h = rig_.Host().Record();
    h.lGuidedMode = 1;
    h.hGuideWnd = const_cast<char*>(guide_.Path().c_str());
  }
  void TearDown() override {
    rig_.Host().Record().lGuidedMode = 0;
    rig_.Host().Record().hGuideWnd = nullptr;
  }
  size_t GoneLines() {
    const std::string e = rig_.Host().Events();
    size_t n = 0;
    for (size_t at = e.find("Guide window not reached"); at != std::string::npos;
         at = e.find("Guide window not reached", at + 1))
      ++n;
    return n;
  }
  pxtest::McduPageRig rig_;
  pxtest::TempDir dir_;
  pxtest::TestGuide guide_{dir_.Path()};
};

TEST_F(McduA320Guide, LineSelectKeysCarryTheTypedTextCharactersAreNotReported) {
  ASSERT_TRUE(rig_.Type(0, "ABC"));
  EXPECT_TRUE(guide_.Reports().empty());  // typed characters pass unreported
  ASSERT_TRUE(rig_.Keys(0, "<1L>"));
  ASSERT_EQ(guide_.Reports().size(), 1u);
  const pxtest::TestGuide::Report r = guide_.Reports()[0];
  EXPECT_EQ(r.uOne0, 1);
  EXPECT_EQ(r.uOne1, 1);
  EXPECT_EQ(r.uClass, 1);
  EXPECT_EQ(r.uKey, static_cast<uint32_t>('A'));
  EXPECT_NE(r.uToken, 0);
  EXPECT_EQ(r.uRecordToken, r.uToken);
  EXPECT_EQ(r.uMessage, 0x401u);
  EXPECT_EQ(r.lWParam, 2);
  EXPECT_EQ(r.lLParam, 1);
  EXPECT_EQ(r.text, "ABC");
  // CLR armed: "<CLEAR>" goes with the key; nothing typed: no token
  // CLR until it is armed: the message, the letters, the queue go first
  for (int32_t k = 0; k < 10 && !Has(rig_.Scratchpad(0), "CLR"); ++k) ASSERT_TRUE(rig_.Keys(0, "<CLR>"));
  ASSERT_EQ(rig_.Scratchpad(0), "     CLR");
  ASSERT_TRUE(rig_.Keys(0, "<PROG>"));
  std::vector<pxtest::TestGuide::Report> all = guide_.Reports();
  ASSERT_GE(all.size(), 2u);
  const pxtest::TestGuide::Report armed = all.back();
  EXPECT_EQ(armed.uClass, 2);
  EXPECT_EQ(armed.text, "<CLEAR>");
  EXPECT_EQ(armed.lWParam, 2);
  ASSERT_TRUE(rig_.Keys(0, "<CLR>"));  // disarmed
  ASSERT_TRUE(rig_.Keys(0, "<2R>"));
  const pxtest::TestGuide::Report none = guide_.Reports().back();
  EXPECT_EQ(none.uClass, 1);
  EXPECT_EQ(none.uToken, 0);
  EXPECT_EQ(none.uRecordToken, 0u);
  EXPECT_EQ(none.lWParam, 0);
  EXPECT_EQ(none.text, "");
}

TEST_F(McduA320Guide, AnswerZeroDropsALineSelectKeyNeverACLR) {
  ASSERT_EQ(rig_.Mcdu(0).MajCurPage(mcdu::PAGE_INIT_B), 0);
  guide_.SetAnswer(0);
  ASSERT_TRUE(rig_.Keys(0, "<K12>"));  // NEXT PAGE dropped
  EXPECT_EQ(rig_.Mcdu(0).lCurPage, mcdu::PAGE_INIT_B);
  ASSERT_TRUE(rig_.Type(0, "AB"));
  ASSERT_TRUE(rig_.Keys(0, "<CLR>"));  // CLR handled whatever the answer
  EXPECT_EQ(rig_.Scratchpad(0), "A");
  EXPECT_EQ(guide_.Reports().back().uClass, 3);
  guide_.SetAnswer(1);
  ASSERT_TRUE(rig_.Keys(0, "<K12>"));
  EXPECT_EQ(rig_.Mcdu(0).lCurPage, mcdu::PAGE_INIT_A);
}

TEST_F(McduA320Guide, TheCycleWaitsWhileTheGuideHoldsItsAnswer) {
  ASSERT_EQ(rig_.Mcdu(0).MajCurPage(mcdu::PAGE_INIT_B), 0);
  guide_.Hold(true);
  std::atomic<bool> done{false};
  std::thread keys([&] {
    rig_.Keys(0, "<K12>", 0);
    done = true;
  });
  guide_.WaitReports(1);
  // the report is in and unanswered: the key has not been dispatched
  EXPECT_FALSE(done);
  EXPECT_EQ(rig_.Mcdu(0).lCurPage, mcdu::PAGE_INIT_B);
  guide_.Release();
  keys.join();
  EXPECT_TRUE(done);
  EXPECT_EQ(rig_.Mcdu(0).lCurPage, mcdu::PAGE_INIT_A);
}

TEST_F(McduA320Guide, AStoppedGuideLetsKeysPassWithOneLine) {
  guide_.Stop();
  ASSERT_EQ(rig_.Mcdu(0).MajCurPage(mcdu::PAGE_INIT_B), 0);
  ASSERT_TRUE(rig_.Keys(0, "<K12>"));
  EXPECT_EQ(rig_.Mcdu(0).lCurPage, mcdu::PAGE_INIT_A);
  ASSERT_TRUE(rig_.Type(0, "AB"));
  ASSERT_TRUE(rig_.Keys(0, "<1R><CLR>"));
  EXPECT_EQ(GoneLines(), 1u) << rig_.Host().Events();
  // no path at all: the same
  rig_.Host().Record().hGuideWnd = nullptr;
  ASSERT_EQ(rig_.Mcdu(0).MajCurPage(mcdu::PAGE_INIT_B), 0);
  ASSERT_TRUE(rig_.Keys(0, "<K12>"));
  EXPECT_EQ(rig_.Mcdu(0).lCurPage, mcdu::PAGE_INIT_A);
  EXPECT_EQ(GoneLines(), 1u);
}

}  // namespace

// ---- page dumps ----

namespace dumps {

// What the writers were handed, one entry per call.
struct Call {
  char kind;  // 'H' header, 'P' page header, 'B' body
  int32_t lPage = 0, lRev = 0, lKey = 0, lPhase = 0;
  double dVersion = 0.0;
  int32_t lUtc[4] = {};
  std::string szA, szB, szC;
  std::string firstLine;
};
std::vector<Call> g_calls;

void Header(FILE*, double v, const char* ref, const char* date, const int32_t utc[4], int32_t phase,
            const char* name) {
  Call c{};
  c.kind = 'H';
  c.dVersion = v;
  std::memcpy(c.lUtc, utc, sizeof(c.lUtc));
  c.lPhase = phase;
  c.szA = ref;
  c.szB = date;
  c.szC = name;
  g_calls.push_back(c);
}
void PageHeader(FILE*, int32_t page, int32_t rev, int32_t key, const char* name, const char* keyName) {
  Call c{};
  c.kind = 'P';
  c.lPage = page;
  c.lRev = rev;
  c.lKey = key;
  c.szA = name;
  c.szB = keyName;
  g_calls.push_back(c);
}
void Body(FILE*, const uint8_t text[14][24], const uint8_t[14][24]) {
  Call c{};
  c.kind = 'B';
  for (int32_t i = 0; i < 24; ++i) c.firstLine += text[0][i] ? static_cast<char>(text[0][i] & 0x7F) : '.';
  g_calls.push_back(c);
}

// The whole screen of a page: its fourteen lines (font bit cleared, an
// empty cell a blank), one after the other in szC.
void Screen(FILE*, const uint8_t text[14][24], const uint8_t[14][24]) {
  Call c{};
  c.kind = 'B';
  for (int32_t l = 0; l < 14; ++l) {
    for (int32_t i = 0; i < 24; ++i) c.szC += text[l][i] ? static_cast<char>(text[l][i] & 0x7F) : ' ';
    c.szC += '\n';
  }
  g_calls.push_back(c);
}

using SetWritersFn = void (*)(McduDumpHeaderFn, McduDumpPageFn, McduDumpBodyFn);

// The MCDU library the rig loaded (already in the process: no second copy).
SetWritersFn SetWriters() {
  void* h = ::dlopen(PXT_MCDU_A320_LIB, RTLD_NOW | RTLD_NOLOAD);
  if (!h) return nullptr;
  auto fn = reinterpret_cast<SetWritersFn>(::dlsym(h, "Fmgs01SetDumpWriters"));
  ::dlclose(h);
  return fn;
}

struct Writers {
  SetWritersFn set = SetWriters();
  Writers() { g_calls.clear(); }
  ~Writers() {
    if (set) set(nullptr, nullptr, nullptr);
  }
};

std::vector<std::string> PagesOf(const std::vector<Call>& calls) {
  std::vector<std::string> out;
  for (const Call& c : calls)
    if (c.kind == 'P') out.push_back(c.szA + "/" + c.szB);
  return out;
}

}  // namespace dumps

TEST(McduA320Rig, DumpCurPageWritesOneHeaderAndThePageShown) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  dumps::Writers w;
  ASSERT_NE(w.set, nullptr);
  w.set(dumps::Header, dumps::PageHeader, dumps::Body);
  rig.Idle(1);
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_AIRCRAFT_STATUS);
  rig.Keys(0, "<CLR>");  // the last key
  // The host's clock and database texts as the dump reads them.
  HostRecord& h = rig.Host().Record();
  h.stUtc = {2026, 12, 2, 15, 3, 4, 5, 6};
  h.Database.lActiveDb = 1;
  std::strcpy(h.Database.szDbRef[1], "AB12345678");
  std::strcpy(h.Database.szDbDate[1], "DEC15JAN12");
  dumps::g_calls.clear();
  pxtest::TempDir tmp;
  const std::string path = tmp / "cur.txt";
  EXPECT_EQ(rig.Mcdu(0).DumpCurPage(path.c_str()), 0);
  ASSERT_EQ(dumps::g_calls.size(), 3u);
  const dumps::Call& hd = dumps::g_calls[0];
  EXPECT_EQ(hd.kind, 'H');
  EXPECT_DOUBLE_EQ(hd.dVersion, 3.205);
  EXPECT_EQ(hd.szA, "AB12345678");
  EXPECT_EQ(hd.szB, "DEC15JAN12");
  // Year | month << 16, day of week | day << 16, ... (little-endian words).
  EXPECT_EQ(hd.lUtc[0], 2026 + 12 * 65536);
  EXPECT_EQ(hd.lUtc[1], 2 + 15 * 65536);
  EXPECT_EQ(hd.lUtc[2], 3 + 4 * 65536);
  EXPECT_EQ(hd.lUtc[3], 5 + 6 * 65536);
  EXPECT_EQ(hd.lPhase, 2);
  EXPECT_EQ(hd.szC, "PREFLIGHT");
  EXPECT_EQ(dumps::g_calls[1].kind, 'P');
  EXPECT_EQ(dumps::g_calls[1].lPage, 3);
  EXPECT_EQ(dumps::g_calls[1].szA, "AIRCRAFT_STATUS");
  EXPECT_EQ(dumps::g_calls[1].lKey, '#');
  EXPECT_EQ(dumps::g_calls[1].szB, "CLR");
  EXPECT_EQ(dumps::g_calls[2].kind, 'B');
  EXPECT_EQ(::access(path.c_str(), F_OK), 0);
}

TEST(McduA320Rig, DumpsWithoutWritersOrFileWriteNothing) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  dumps::Writers w;
  ASSERT_NE(w.set, nullptr);
  pxtest::TempDir tmp;
  const std::string path = tmp / "none.txt";
  // Unset writers: no file opened, no page change.
  EXPECT_EQ(rig.Mcdu(0).DumpCurPage(path.c_str()), 0);
  EXPECT_EQ(rig.Mcdu(0).DumpAllPages(path.c_str()), 0);
  EXPECT_EQ(::access(path.c_str(), F_OK), -1);
  EXPECT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_AIRCRAFT_STATUS);
  // A path that cannot be opened: no writer called.
  w.set(dumps::Header, dumps::PageHeader, dumps::Body);
  const std::string bad = tmp / "no/such/folder/x.txt";
  EXPECT_EQ(rig.Mcdu(0).DumpCurPage(bad.c_str()), 0);
  EXPECT_EQ(rig.Mcdu(0).DumpAllPages(bad.c_str()), 0);
  EXPECT_TRUE(dumps::g_calls.empty());
  EXPECT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_AIRCRAFT_STATUS);
}

TEST(McduA320Rig, DumpAllPagesWalksThePagesAndShowsThePageBefore) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  rig.Keys(0, "<DATA>");
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_DATA_INDEX);
  ASSERT_EQ(rig.Database().lNbStoredWpts + rig.Database().lNbStoredNavaids +
                rig.Database().lNbStoredRwys + rig.Database().lNbStoredRtes,
            0);
  const std::string before = rig.Dump(0);
  dumps::Writers w;
  ASSERT_NE(w.set, nullptr);
  w.set(dumps::Header, dumps::PageHeader, dumps::Body);
  pxtest::TempDir tmp;
  const std::string path = tmp / "all.txt";
  EXPECT_EQ(rig.Mcdu(0).DumpAllPages(path.c_str()), 0);
  ASSERT_FALSE(dumps::g_calls.empty());
  EXPECT_EQ(dumps::g_calls[0].kind, 'H');
  // In preflight, no pilot-stored items, engines stopped, no secondary plan,
  // position not valid (no DIR TO).
  const std::vector<std::string> want = {
      "MCDU_MENU/MENU MCDU",      "AIRCRAFT_STATUS/LSK 1L",   "DATA_INDEX/DATA",
      "WAYPOINT/LSK 1L",          "NEW_WAYPOINT/LSK 1R",      "NAVAID/LSK 2L",
      "NEW_NAVAID/LSK 1R",        "RUNWAY/LSK 3L",            "NEW_RUNWAY/LSK 1R",
      "ROUTE/LSK 4L",             "NEW_ROUTE/LSK 1R",         "POSITION_MONITOR/LSK 4R",
      "SELECTED_NAVAIDS/LSK 5R",  "RADIO_NAV/RAD NAV",        "FUEL_PREDICTION/FUEL PRED",
      "PROGRESS/PROG",            "INIT_A/INIT",              "WIND/LSK 6R",
      "INIT_B/NEXT PAGE",         "PERF_TAKE_OFF/PERF",       "PERF_CLIMB/LSK 6R",
      "PERF_CRUISE/LSK 6R",       "PERF_DES_FORECAST/LSK 2R", "PERF_DESCENT/LSK 6R",
      "PERF_APPR/LSK 6R",         "PERF_GO_AROUND/LSK 6R"};
  std::vector<std::string> got = dumps::PagesOf(dumps::g_calls);
  ASSERT_GE(got.size(), want.size());
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + want.size()), want);
  // Then the element walk of the primary plan (its end markers only): each
  // element but the last on F-PLN A, its lateral and vertical revisions,
  // STEP PRED from VERT REV's 4R prompt, F-PLN B with the F-PLN key; then
  // SEC F-PLN.
  const int32_t n = rig.Planner().PrimaryFPLN.lNbL;
  ASSERT_GE(n, 2);
  std::vector<std::string> tail;
  for (int32_t i = 0; i < n - 1; ++i)
    tail.insert(tail.end(), {"FLIGHT_PLAN_A/F-PLN", "LATERAL_REVISION/LSK 1L", "FLIGHT_PLAN_A/F-PLN",
                             "VERTICAL_REVISION/LSK 1R", "STEP_PRED/LSK 4R", "FLIGHT_PLAN_B/F-PLN"});
  tail.insert(tail.end(), {"SEC_INDEX/SEC F-PLN", "SEC_INIT_A/LSK 1R", "SEC_INIT_B/NEXT PAGE"});
  EXPECT_EQ(std::vector<std::string>(got.begin() + want.size(), got.end()), tail);
  // Each page header is followed by its body.
  for (size_t i = 1; i < dumps::g_calls.size(); ++i)
    EXPECT_EQ(dumps::g_calls[i].kind, i % 2 ? 'P' : 'B') << i;
  EXPECT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_DATA_INDEX);
  EXPECT_EQ(rig.Dump(0), before);
}

TEST(McduA320Rig, TextWritersPutTheDumpInAFile) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  rig.Host().Record().stUtc = {2026, 12, 2, 15, 3, 4, 5, 6};
  dumps::Writers w;
  ASSERT_NE(w.set, nullptr);
  w.set(dumptext::WriteHeader, dumptext::WritePageHeader, dumptext::WritePageBody);
  pxtest::TempDir tmp;
  const std::string path = tmp / "text.txt";
  ASSERT_EQ(rig.Mcdu(0).DumpCurPage(path.c_str()), 0);
  const std::string text = pxtest::ReadFile(path);
  EXPECT_TRUE(Has(text, "VERSION 3.205\n")) << text;
  EXPECT_TRUE(Has(text, "UTC 788458 983042 262147 393221\n")) << text;
  EXPECT_TRUE(Has(text, "PHASE 2 PREFLIGHT\n")) << text;
  EXPECT_TRUE(Has(text, "PAGE 3 AIRCRAFT_STATUS REV ")) << text;
  // Fourteen screen lines of 24 cells and 24 colour digits.
  int32_t lines = 0;
  for (size_t at = 0; (at = text.find("\n|", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, 14) << text;
  // A second dump starts the file again.
  ASSERT_EQ(rig.Mcdu(0).DumpCurPage(path.c_str()), 0);
  EXPECT_EQ(pxtest::ReadFile(path), text);
}


// INIT A by keys: FROM/TO XAOR/XADS, RETURN from ROUTE SELECTION (no
// company route), ALIGN IRS.
void AlignedOnCityPair(pxtest::McduPageRig& rig) {
  ASSERT_TRUE(rig.Keys(0, "<INIT><CLR>"));
  ASSERT_TRUE(rig.Type(0, "XAOR/XADS"));
  ASSERT_TRUE(rig.Keys(0, "<1R>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_ROUTE_SELECTION) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<6L>", 2));
  ASSERT_TRUE(rig.Keys(0, "<3R>", 2));
  ASSERT_EQ(rig.Planner().Fields.Pages.lIrsAligned, 1) << rig.Dump(0);
}

// INIT A left on the screen through the take-off: a city pair typed in
// flight offers no ALIGN IRS and 3R moves neither the aircraft nor its
// altitude (the A320 alignment writes MODELAV's position itself).
TEST(McduA320Rig, InFlightANewCityPairOffersNoIrsAlignment) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  ASSERT_NO_FATAL_FAILURE(AlignedOnCityPair(rig));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_INIT_A) << rig.Dump(0);
  pxtest::McduPageRig::Flight fl;
  fl.lPhase = PHASE_CRUISE;
  fl.dAltitudeFt = 20000.0;
  fl.dHeadingDeg = 0.0;
  rig.Fly(fl);
  auto clear = [&rig] {
    for (int32_t k = 0; k < 5 && !rig.Scratchpad(0).empty(); ++k) rig.Keys(0, "<CLR>");
  };
  clear();
  ASSERT_TRUE(rig.Type(0, "XADS/XAOR"));
  ASSERT_TRUE(rig.Keys(0, "<1R>", 2));
  ASSERT_STREQ(rig.Planner().PrimaryFPLN.szFrom, "XADS");
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_ROUTE_SELECTION) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<6L>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_INIT_A) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 7, 15, 24), "          ");
  const SModelAv before = rig.ModelAv();
  ASSERT_TRUE(rig.Keys(0, "<3R>"));
  EXPECT_NEAR(rig.ModelAv().dLatitude, before.dLatitude, 1.0);
  EXPECT_NEAR(rig.ModelAv().dLongitude, before.dLongitude, 1.0);
  EXPECT_NEAR(rig.ModelAv().dAltitude, 20000.0, 100.0);
  EXPECT_EQ(rig.Planner().Fields.Pages.lIrsAligned, 0);
}

// INIT B left on the screen through the take-off: a BLOCK typed in flight
// is the plan's, but the aircraft is fuelled only on the ground.
TEST(McduA320Rig, ABlockTypedInFlightOnInitBDoesNotFuelTheAircraft) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  ASSERT_NO_FATAL_FAILURE(AlignedOnCityPair(rig));
  ASSERT_TRUE(rig.Keys(0, "<K12>", 2));  // the A320's INIT B key
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_INIT_B) << rig.Dump(0);
  ASSERT_TRUE(rig.Type(0, "25/60"));
  ASSERT_TRUE(rig.Keys(0, "<1R>"));
  ASSERT_TRUE(rig.Type(0, "10"));
  ASSERT_TRUE(rig.Keys(0, "<2R>"));
  ASSERT_DOUBLE_EQ(rig.ModelAv().dFob, 10.0) << rig.Dump(0);  // fuelled on the ground
  pxtest::McduPageRig::Flight fl;
  fl.lPhase = PHASE_CRUISE;
  fl.dAltitudeFt = 20000.0;
  rig.Fly(fl);
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_INIT_B);
  for (int32_t k = 0; k < 5 && !rig.Scratchpad(0).empty(); ++k) ASSERT_TRUE(rig.Keys(0, "<CLR>"));
  ASSERT_EQ(rig.Scratchpad(0), "");
  const double dFob = rig.ModelAv().dFob;
  ASSERT_TRUE(rig.Type(0, "15"));
  ASSERT_TRUE(rig.Keys(0, "<2R>"));
  EXPECT_DOUBLE_EQ(rig.Planner().PrimaryFPLN.dBlock, 15.0);
  EXPECT_NEAR(rig.ModelAv().dFob, dFob, 0.1);
}

TEST(McduA320Rig, DumpAllPagesWalksTheOriginsDeparturesAndTheDestinationsArrivals) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  // The plan by keys: the origin XAOR, a discontinuity, the destination
  // XADS; the position aligned.
  ASSERT_NO_FATAL_FAILURE(AlignedOnCityPair(rig));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_INIT_A) << rig.Dump(0);
  FPLN& plan = rig.Planner().PrimaryFPLN;
  ASSERT_GE(plan.lNbL, 3);
  ASSERT_STREQ(plan.L[0]->szIdent, "XAOR");
  const std::string before = rig.Dump(0);
  dumps::Writers w;
  ASSERT_NE(w.set, nullptr);
  w.set(dumps::Header, dumps::PageHeader, dumps::Body);
  pxtest::TempDir tmp;
  const std::string path = tmp / "route.txt";
  EXPECT_EQ(rig.Mcdu(0).DumpAllPages(path.c_str()), 0);
  const std::vector<std::string> got = dumps::PagesOf(dumps::g_calls);
  // The element walk comes between the PERF pages and SEC F-PLN.
  const auto perf = std::find(got.begin(), got.end(), "PERF_GO_AROUND/LSK 6R");
  const auto sec = std::find(got.begin(), got.end(), "SEC_INDEX/SEC F-PLN");
  ASSERT_NE(perf, got.end());
  ASSERT_NE(sec, got.end());
  ASSERT_LT(perf, sec);
  std::vector<std::string> tail(perf + 1, sec);
  // Element by element but the last (the plan: XAOR, discontinuity, XADS,
  // END OF F-PLN, then the alternate route XADS, discontinuity, XADU): an
  // origin's LAT REV offers its departures; a destination's its arrivals,
  // and the main route's destination ALTN (the ALTERNATE list after its
  // arrivals); the airports' VERT REV offers no STEP PRED, the other
  // elements' do. Then, the position aligned, DIR TO once per element but
  // the first.
  std::vector<std::string> want;
  bool mainDest = true;
  for (int32_t i = 0; i < plan.lNbL - 1; ++i) {
    const int32_t type = plan.L[i]->lType;
    if (type == 10) {
      want.insert(want.end(), {"FLIGHT_PLAN_A/F-PLN", "LATERAL_REVISION/LSK 1L", "DEPARTURE/LSK 1L",
                               "FLIGHT_PLAN_A/F-PLN", "VERTICAL_REVISION/LSK 1R", "FLIGHT_PLAN_B/F-PLN"});
    } else if (type == 11) {
      want.insert(want.end(), {"FLIGHT_PLAN_A/F-PLN", "LATERAL_REVISION/LSK 1L", "ARRIVAL/LSK 1R"});
      if (mainDest) want.push_back("ALTERNATE/LSK 5L");
      mainDest = false;
      want.insert(want.end(), {"FLIGHT_PLAN_A/F-PLN", "VERTICAL_REVISION/LSK 1R", "FLIGHT_PLAN_B/F-PLN"});
    } else {
      want.insert(want.end(), {"FLIGHT_PLAN_A/F-PLN", "LATERAL_REVISION/LSK 1L", "FLIGHT_PLAN_A/F-PLN",
                               "VERTICAL_REVISION/LSK 1R", "STEP_PRED/LSK 4R", "FLIGHT_PLAN_B/F-PLN"});
    }
  }
  want.push_back("DIR_TO/DIR");
  want.insert(want.end(), plan.lNbL - 2, "DIR_TO/ARROW UP");
  EXPECT_EQ(plan.L[2]->lType, 11);
  EXPECT_EQ(tail, want);
  // Each page header names the element index the revision pages work on.
  std::vector<int32_t> revs;
  for (const dumps::Call& c : dumps::g_calls)
    if (c.kind == 'P' && c.lPage == mcdu::PAGE_LATERAL_REVISION) revs.push_back(c.lRev);
  ASSERT_GE(revs.size(), 2u);
  EXPECT_EQ(revs[0], 0);
  EXPECT_EQ(revs[1], 1);
  EXPECT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_INIT_A);
  EXPECT_EQ(rig.Mcdu(0).lFirstLine, 0);
  EXPECT_EQ(rig.Dump(0), before);
}


namespace dumps {

// DATABASE's stored-list commands as the walk gives them: the command, and
// for a route the route index the MCDU asked for.
std::vector<int32_t> g_cmds;
SDatabase* g_db = nullptr;
int32_t StoredWpt(int32_t lCmd) {
  g_cmds.push_back(lCmd);
  return 0;
}
int32_t StoredRte(int32_t lCmd) {
  g_cmds.push_back(lCmd * 100 + g_db->lRteIdx[0]);
  return 0;
}

}  // namespace dumps

// Three pilot-stored waypoints and two stored routes (DATABASE's list
// commands answered by the test): the first item through DATABASE's list,
// one more page per further item, then the NEW page; the position valid
// adds DIR TO once per element after the primary plan's walk.
TEST(McduA320Rig, DumpAllPagesWalksTheStoredItemsAndDirTo) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  // The position made valid on INIT A: FROM/TO, RETURN, ALIGN IRS.
  ASSERT_NO_FATAL_FAILURE(AlignedOnCityPair(rig));
  SDatabase& db = rig.Database();
  const auto wptCmd = db.CmdStoredWpt;
  const auto rteCmd = db.CmdStoredRte;
  const int32_t wpts = db.lNbStoredWpts, rtes = db.lNbStoredRtes;
  db.CmdStoredWpt = dumps::StoredWpt;
  db.CmdStoredRte = dumps::StoredRte;
  db.lNbStoredWpts = 3;
  db.lNbStoredRtes = 2;
  db.lWptClass[0] = WPT_KIND_LAT_LONG;
  dumps::g_db = &db;
  dumps::g_cmds.clear();
  dumps::Writers w;
  ASSERT_NE(w.set, nullptr);
  w.set(dumps::Header, dumps::PageHeader, dumps::Body);
  pxtest::TempDir tmp;
  EXPECT_EQ(rig.Mcdu(0).DumpAllPages((tmp / "stored.txt").c_str()), 0);
  const std::vector<std::string> got = dumps::PagesOf(dumps::g_calls);
  const std::vector<std::string> data = {
      "WAYPOINT/LSK 1L",       "STORED_WAYPOINT/LSK 1R", "STORED_WAYPOINT/ARROW UP",
      "STORED_WAYPOINT/ARROW UP", "NEW_WAYPOINT/LSK 4R", "NAVAID/LSK 2L",
      "NEW_NAVAID/LSK 1R",     "RUNWAY/LSK 3L",          "NEW_RUNWAY/LSK 1R",
      "ROUTE/LSK 4L",          "STORED_ROUTE/LSK 1R",    "STORED_ROUTE/ARROW UP",
      "NEW_ROUTE/LSK 4R",      "POSITION_MONITOR/LSK 4R"};
  ASSERT_GE(got.size(), 3 + data.size());
  EXPECT_EQ(std::vector<std::string>(got.begin() + 3, got.begin() + 3 + data.size()), data);
  // DATABASE: the first waypoint (9) shown (5), the next twice (2); the
  // routes shown (4) with index 1, then 2.
  EXPECT_EQ(dumps::g_cmds, (std::vector<int32_t>{9, 5, 2, 2, 401, 402}));
  // DIR TO after the last F-PLN B of the primary plan, before SEC F-PLN:
  // one page per element but the first.
  const int32_t n = rig.Planner().PrimaryFPLN.lNbL;
  ASSERT_GE(n, 2);
  const auto sec = std::find(got.begin(), got.end(), "SEC_INDEX/SEC F-PLN");
  ASSERT_NE(sec, got.end());
  ASSERT_GE(sec - got.begin(), n - 1);
  std::vector<std::string> dirTo(sec - (n - 1), sec);
  std::vector<std::string> want(n - 1, "DIR_TO/ARROW UP");
  want[0] = "DIR_TO/DIR";
  EXPECT_EQ(dirTo, want);
  EXPECT_EQ(*(sec - n), "FLIGHT_PLAN_B/F-PLN");
  db.CmdStoredWpt = wptCmd;
  db.CmdStoredRte = rteCmd;
  db.lNbStoredWpts = wpts;
  db.lNbStoredRtes = rtes;
}

// On the temporary plan: its F-PLN pages after PROG, page by page (five
// element lines each), and no element walk of either plan; the MCDU still
// works on the temporary plan afterwards.
TEST(McduA320Rig, DumpAllPagesOnTheTemporaryPlanWalksItsPagesOnly) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  // FROM/TO and ALIGN IRS on INIT A (no DIR TO either), then NEXT WPT XWA01
  // after the origin on its LAT REV: the temporary plan shown.
  ASSERT_NO_FATAL_FAILURE(AlignedOnCityPair(rig));
  ASSERT_TRUE(rig.Keys(0, "<F-PLN><1L>", 2));
  ASSERT_TRUE(rig.Type(0, "XWA01"));
  ASSERT_TRUE(rig.Keys(0, "<3R>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_TEMPORARY_FPLN_A) << rig.Dump(0);
  ASSERT_EQ(rig.Mcdu(0).lCurFpln, 2);
  dumps::Writers w;
  ASSERT_NE(w.set, nullptr);
  w.set(dumps::Header, dumps::PageHeader, dumps::Body);
  pxtest::TempDir tmp;
  EXPECT_EQ(rig.Mcdu(0).DumpAllPages((tmp / "tmpy.txt").c_str()), 0);
  const std::vector<std::string> got = dumps::PagesOf(dumps::g_calls);
  const auto prog = std::find(got.begin(), got.end(), "PROGRESS/PROG");
  const auto init = std::find(got.begin(), got.end(), "INIT_A/INIT");
  ASSERT_NE(prog, got.end());
  ASSERT_NE(init, got.end());
  const int32_t n = rig.Planner().TmpyFPLN.lNbL;
  const int32_t pages = n <= 1 ? 1 : (n - 1 + 4) / 5;
  std::vector<std::string> want;
  for (int32_t k = 0; k < pages; ++k)
    want.insert(want.end(), {k == 0 ? "TEMPORARY_FPLN_A/F-PLN" : "TEMPORARY_FPLN_A/NEXT PAGE",
                             "TEMPORARY_FPLN_B/NEXT PAGE"});
  EXPECT_EQ(std::vector<std::string>(prog + 1, init), want);
  const auto ga = std::find(got.begin(), got.end(), "PERF_GO_AROUND/LSK 6R");
  ASSERT_NE(ga, got.end());
  EXPECT_EQ(std::vector<std::string>(ga + 1, got.end()),
            (std::vector<std::string>{"SEC_INDEX/SEC F-PLN", "SEC_INIT_A/LSK 1R", "SEC_INIT_B/NEXT PAGE"}));
  EXPECT_EQ(rig.Mcdu(0).lCurFpln, 2);
}

namespace dumps {
// lCurFpln of the MCDU at each page header.
SMcdu* g_mcdu = nullptr;
std::vector<int32_t> g_fpln;
void PageHeaderFpln(FILE* f, int32_t page, int32_t rev, int32_t key, const char* name, const char* keyName) {
  g_fpln.push_back(g_mcdu->lCurFpln);
  PageHeader(f, page, rev, key, name, keyName);
}
}  // namespace dumps

// In go-around with a secondary plan flown: the SEC PERF pages from SEC GO
// AROUND, SEC PERF APPR once more, then the secondary plan's element walk
// from its second element with lCurFpln 1 (ALTERNATE on its destinations).
TEST(McduA320Rig, DumpAllPagesInGoAroundWalksTheSecondaryPlan) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  // The plan by keys (XAOR, discontinuity, XADS, then the alternate route)
  // and copied to the secondary plan on SEC INDEX (1L COPY ACTIVE).
  ASSERT_NO_FATAL_FAILURE(AlignedOnCityPair(rig));
  ASSERT_TRUE(rig.Keys(0, "<SEC F-PLN><1L>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_SEC_FLIGHT_PLAN_A) << rig.Dump(0);
  const FPLN& sec = rig.Planner().SecondaryFPLN;
  ASSERT_GE(sec.lNbL, 3);
  ASSERT_EQ(rig.Planner().lSecLinked, 1);
  pxtest::McduPageRig::Flight fl;
  fl.lPhase = PHASE_GO_AROUND;
  fl.dAltitudeFt = 2000.0;
  fl.dCasKt = 160.0;
  rig.Fly(fl);
  rig.Idle(1);
  const int32_t fplnBefore = rig.Mcdu(0).lCurFpln;
  dumps::Writers w;
  ASSERT_NE(w.set, nullptr);
  dumps::g_mcdu = &rig.Mcdu(0);
  dumps::g_fpln.clear();
  w.set(dumps::Header, dumps::PageHeaderFpln, dumps::Body);
  pxtest::TempDir tmp;
  EXPECT_EQ(rig.Mcdu(0).DumpAllPages((tmp / "sec.txt").c_str()), 0);
  const std::vector<std::string> got = dumps::PagesOf(dumps::g_calls);
  ASSERT_EQ(got.size(), dumps::g_fpln.size());
  // No INIT pages out of preflight; PERF from GO AROUND, APPR once more.
  EXPECT_EQ(std::find(got.begin(), got.end(), "INIT_A/INIT"), got.end());
  const auto perf = std::find(got.begin(), got.end(), "PERF_GO_AROUND/PERF");
  ASSERT_NE(perf, got.end());
  EXPECT_EQ(*(perf + 1), "PERF_APPR/PERF");
  const auto idx = std::find(got.begin(), got.end(), "SEC_INDEX/SEC F-PLN");
  ASSERT_NE(idx, got.end());
  std::vector<std::string> want = {"SEC_INDEX/SEC F-PLN", "SEC_PERF_GO_AROUND/PERF", "SEC_PERF_APPR/LSK 6L"};
  // The secondary plan from its second element (the discontinuity, XADS,
  // END OF F-PLN, then the alternate route XADS, discontinuity, XADU): every
  // destination's SEC LAT REV offers ALTN; the airports' SEC VERT REV offers
  // no STEP PRED, the other elements' do.
  for (int32_t i = 1; i < sec.lNbL - 1; ++i) {
    const int32_t type = sec.L[i]->lType;
    want.insert(want.end(), {"SEC_FLIGHT_PLAN_A/SEC F-PLN", "SEC_LAT_REV/LSK 1L"});
    if (type == 11) want.push_back("SEC_ALTERNATE/LSK 5L");
    want.insert(want.end(), {"SEC_FLIGHT_PLAN_A/SEC F-PLN", "SEC_VER_REV/LSK 1R"});
    if (type != 10 && type != 11) want.push_back("SEC_STEP_PRED/LSK 4R");
    want.push_back("SEC_FLIGHT_PLAN_B/SEC F-PLN");
  }
  EXPECT_EQ(sec.L[2]->lType, 11);
  EXPECT_EQ(std::vector<std::string>(idx, got.end()), want);
  // lCurFpln 1 on every page of the secondary walk, and not before it.
  const size_t walk = (idx - got.begin()) + 3;
  for (size_t i = 0; i < got.size(); ++i)
    if (i >= walk) EXPECT_EQ(dumps::g_fpln[i], 1) << got[i];
  for (size_t i = 0; i < walk; ++i)
    if (got[i].rfind("FLIGHT_PLAN", 0) == 0) EXPECT_EQ(dumps::g_fpln[i], 0) << got[i];
  EXPECT_EQ(rig.Mcdu(0).lCurFpln, fplnBefore);
}

// RADIONAV's navaids after SELECTED NAVAIDS, on the ground in preflight:
// this side's VOR (key code 0), the ILS and the deselected navaid (2); the
// navaid entries 4 and 5 only once airborne (1); a navaid DATABASE does not
// find gives no page.
TEST(McduA320Rig, DumpAllPagesShowsTheNavaidsOfRadioNav) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  SRadioNav& rn = rig.StandInRadioNav();
  rig.Idle(1);
  rn.NavAid[0] = RadNavTuned{"XOR", "XA", 1, 113.1};
  rn.NavAid[0].lType = RADNAV_VOR_DME;
  rn.NavAid[4] = RadNavTuned{"XSA", "XA", 1, 116.2};
  rn.NavAid[4].lType = RADNAV_VOR_DME;
  rn.NavAid[5] = RadNavTuned{"XQQ", "XA", 1, 117.0};  // in no database
  rn.NavAid[5].lType = RADNAV_VOR;
  rn.lIlsTuned = 1;
  std::strcpy(rn.szIlsIdent, "IOAL");
  std::strcpy(rn.szIlsIcao, "XA");
  rn.lNbDeselNavaids = 1;
  rn.DeselNavaid[0] = RadNavDesel{"XTC", "XA", RADNAV_VOR_DME};
  rig.ModelAv().dRadioAlt = 0.0;
  dumps::Writers w;
  ASSERT_NE(w.set, nullptr);
  w.set(dumps::Header, dumps::PageHeader, dumps::Body);
  pxtest::TempDir tmp;
  auto navaids = [&]() {
    std::vector<std::string> out;
    std::vector<int32_t> keys;
    bool in = false;
    for (const dumps::Call& c : dumps::g_calls) {
      if (c.kind != 'P') continue;
      if (c.szA == "RADIO_NAV") break;
      if (in) {
        out.push_back(c.szA);
        keys.push_back(c.lKey);
      }
      if (c.szA == "SELECTED_NAVAIDS") in = true;
    }
    return std::make_pair(out, keys);
  };
  EXPECT_EQ(rig.Mcdu(0).DumpAllPages((tmp / "nav.txt").c_str()), 0);
  auto [pages, keys] = navaids();
  EXPECT_EQ(pages, (std::vector<std::string>{"NAVAID", "NAVAID", "NAVAID"}));
  EXPECT_EQ(keys, (std::vector<int32_t>{0, 2, 2}));
  // Above 400 ft: XSA too (entry 4), XQQ (entry 5) not found.
  rig.ModelAv().dRadioAlt = 401.0;
  dumps::g_calls.clear();
  EXPECT_EQ(rig.Mcdu(0).DumpAllPages((tmp / "nav.txt").c_str()), 0);
  std::tie(pages, keys) = navaids();
  EXPECT_EQ(pages.size(), 4u);
  EXPECT_EQ(keys, (std::vector<int32_t>{0, 1, 2, 2}));
}

// ---- HISTORY WIND by keys ----

// From INIT A (CRZ FL 310) 5R shows HISTORY WIND with its title label and
// the cruise line's "CRZ FL"; INSERT* in preflight goes back to INIT A; on
// the page again HISTORY and INSERT* are gone and a second INSERT* is
// refused.
TEST(McduA320Rig, HistoryWindInsertByKeysGoesBackToInitAOnce) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  ASSERT_TRUE(rig.Keys(0, "<INIT>"));
  ASSERT_TRUE(rig.Type(0, "XAOR/XADS"));
  ASSERT_TRUE(rig.Keys(0, "<1R>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_ROUTE_SELECTION) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<6L>", 2));  // RETURN: no company route
  ASSERT_TRUE(rig.Type(0, "310"));
  ASSERT_TRUE(rig.Keys(0, "<6L>", 2));
  ASSERT_TRUE(rig.Keys(0, "<5R>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_WIND) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 1, 3, 14), "HISTORY\xC2\xB7WIND") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 8, 10, 15), "CRZ FL") << rig.Dump(0);  // line 4 holds FL 310
  EXPECT_EQ(rig.Cols(0, 9, 11, 13), "310") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 13, 18, 24), "INSERT*") << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<6R>", 2));
  EXPECT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_INIT_A);
  EXPECT_EQ(rig.Planner().Fields.Words.lHistInserted, 1);
  ASSERT_TRUE(rig.Keys(0, "<5R>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_WIND);
  EXPECT_EQ(rig.Text(0, 1).find("HISTORY"), std::string::npos) << rig.Dump(0);
  EXPECT_EQ(rig.Text(0, 13).find("INSERT*"), std::string::npos) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<6R>", 2));
  EXPECT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_WIND);
  EXPECT_EQ(rig.Scratchpad(0), "NOT ALLOWED");
}

// The PERF pages by keys in preflight: TAKE OFF, then 6R page by page to
// APPR, whose wind takes no lone direction over brackets, and GO AROUND.
TEST(McduA320Rig, PerfPagesByKeysFromTakeOffToGoAround) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  ASSERT_TRUE(rig.Keys(0, "<INIT>"));
  ASSERT_TRUE(rig.Keys(0, "<CLR>"));
  ASSERT_TRUE(rig.Type(0, "XAOR/XADS"));
  ASSERT_TRUE(rig.Keys(0, "<1R>", 2));
  ASSERT_TRUE(rig.Keys(0, "<PERF>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_PERF_TAKE_OFF) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 1, 10, 17), "TAKE OFF") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 3, 8, 12), "F=---") << rig.Dump(0);  // no speeds computed
  EXPECT_EQ(rig.Cols(0, 3, 21, 23), "---") << rig.Dump(0);  // no runway
  EXPECT_EQ(rig.Cols(0, 5, 17, 19), "[M]") << rig.Dump(0);
  for (int32_t k = 0; k < 4; ++k) ASSERT_TRUE(rig.Keys(0, "<6R>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_PERF_APPR) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 1, 10, 13), "APPR") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 3, 19, 24), "------") << rig.Dump(0);  // no approach
  EXPECT_EQ(rig.Cols(0, 4, 21, 23), "MDA") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 6, 1, 8), "MAG WIND") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 9, 19, 24), "CONF3 ") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 11, 20, 24), "FULL*") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 13, 1, 6), "<PHASE") << rig.Dump(0);
  ASSERT_TRUE(rig.Type(0, "270"));
  ASSERT_TRUE(rig.Keys(0, "<3L>", 2));
  EXPECT_EQ(rig.Scratchpad(0), "FORMAT ERROR");
  ASSERT_TRUE(rig.Keys(0, "<CLR>"));
  ASSERT_TRUE(rig.Keys(0, "<5R>", 2));
  EXPECT_EQ(rig.Cols(0, 9, 19, 24), "CONF3*") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 11, 20, 24), "FULL ") << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<6R>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_PERF_GO_AROUND) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 13, 1, 6), "<PHASE") << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<6L>", 2));
  EXPECT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_PERF_APPR) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<6L>", 2));
  EXPECT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_PERF_DESCENT) << rig.Dump(0);
}

// ---- The A320 pages by keys, INIT A to STEP PRED ----

namespace {

// The element of a plan named so, or null.
EleFpln* Named(FPLN& p, const char* ident) {
  for (int32_t i = 0; i < p.lNbL; ++i)
    if (p.L[i] && std::strcmp(p.L[i]->szIdent, ident) == 0) return p.L[i];
  return nullptr;
}

// How many elements of a plan are named so.
int32_t CountNamed(const FPLN& p, const char* ident) {
  int32_t k = 0;
  for (int32_t i = 0; i < p.lNbL; ++i)
    if (p.L[i] && std::strcmp(p.L[i]->szIdent, ident) == 0) ++k;
  return k;
}

// The F-PLN row key (1 to 5) whose row starts with the text, 0 when none.
int32_t RowKey(pxtest::McduPageRig& rig, const std::string& start) {
  for (int32_t k = 1; k <= 5; ++k)
    if (rig.Text(0, 2 * k + 1).rfind(start, 0) == 0) return k;
  return 0;
}

// Whether an F-PLN A row of side 0 starts with the text, the page scrolled
// down from the top through the whole plan.
bool FplnShows(pxtest::McduPageRig& rig, const std::string& start) {
  bool seen = false;
  const int32_t n = rig.Planner().PrimaryFPLN.lNbL;
  for (int32_t k = 0; k < n && !seen; ++k) {
    seen = RowKey(rig, start) != 0;
    if (!seen && !rig.Keys(0, "<K14>", 1)) return false;
  }
  rig.Keys(0, "<F-PLN>", 1);
  return seen;
}

}  // namespace

// INIT A with CRZ FL 310, HISTORY WIND's INSERT*, INIT B's ZFW, the route
// XAOR XWA03 XFR entered on F-PLN, then VERT REV at the cruise waypoint
// XWA03 from its F-PLN row and its STEP PRED: a step to 35000 ft inserted
// by INSERT*, PLANNER's predictions then marking "(S/C)" and the new
// "(T/C)"; DELETE STEP* removes the step and its marks at the next run.
TEST(McduA320Rig, StepClimbByKeysFromInitAToStepPred) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  FPLN& plan = rig.Planner().PrimaryFPLN;
  ASSERT_TRUE(rig.Keys(0, "<INIT>"));
  ASSERT_TRUE(rig.Keys(0, "<CLR>"));
  ASSERT_TRUE(rig.Type(0, "XAOR/XADS"));
  ASSERT_TRUE(rig.Keys(0, "<1R>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_ROUTE_SELECTION) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<6L>", 2));  // RETURN: the route goes in on F-PLN
  ASSERT_TRUE(rig.Type(0, "310"));
  ASSERT_TRUE(rig.Keys(0, "<6L>", 2));
  ASSERT_EQ(plan.lCrzFl, 310);
  ASSERT_TRUE(rig.Keys(0, "<5R>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_WIND) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<6R>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_INIT_A) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<K12>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_INIT_B) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<CLR>"));
  ASSERT_TRUE(rig.Type(0, "/60"));
  ASSERT_TRUE(rig.Keys(0, "<1R>", 2));
  ASSERT_EQ(plan.dZfw, 60.0) << rig.Dump(0);
  // The ZFW entry opens BLOCK (2R) under its label.
  EXPECT_EQ(rig.Cols(0, 4, 20, 24), "BLOCK") << rig.Dump(0);

  // The route: each waypoint typed onto the discontinuity's row goes in
  // before it.
  ASSERT_TRUE(rig.Keys(0, "<F-PLN>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_FLIGHT_PLAN_A) << rig.Dump(0);
  ASSERT_EQ(RowKey(rig, "---F-PLN DISCONTINUITY--"), 2) << rig.Dump(0);
  ASSERT_TRUE(rig.Type(0, "XWA03"));
  ASSERT_TRUE(rig.Keys(0, "<2L>", 2));
  ASSERT_EQ(RowKey(rig, "---F-PLN DISCONTINUITY--"), 3) << rig.Dump(0);
  ASSERT_TRUE(rig.Type(0, "XFR"));
  ASSERT_TRUE(rig.Keys(0, "<3L>", 2));
  ASSERT_GE(plan.lNbL, 4);
  ASSERT_STREQ(plan.L[1]->szIdent, "XWA03");
  ASSERT_STREQ(plan.L[2]->szIdent, "XFR");
  EleFpln* wpt = plan.L[1];
  // The block fuel on INIT B's 2R; no cost index was entered on INIT A, so
  // the block entry sets it to 0.
  ASSERT_TRUE(rig.Keys(0, "<INIT>", 2));
  ASSERT_TRUE(rig.Keys(0, "<K12>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_INIT_B) << rig.Dump(0);
  ASSERT_TRUE(rig.Type(0, "20"));
  ASSERT_TRUE(rig.Keys(0, "<2R>", 2));
  ASSERT_EQ(plan.dBlock, 20.0) << rig.Dump(0);
  EXPECT_EQ(rig.Scratchpad(0), "USING COST INDEX 000") << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<CLR>"));
  ASSERT_TRUE(rig.Keys(0, "<F-PLN>", 2));
  for (int32_t n = 0; n < 40 && plan.lPredValid != 1; ++n) rig.Idle(1);
  ASSERT_EQ(plan.lPredValid, 1) << rig.Dump(0);
  ASSERT_TRUE(FplnShows(rig, "(T/C)")) << rig.Dump(0);
  ASSERT_FALSE(FplnShows(rig, "(S/C)")) << rig.Dump(0);
  ASSERT_EQ(Named(plan, "XWA03"), wpt);
  EXPECT_GT(wpt->dPredAlt, 30000.0);  // past the top of climb: a cruise waypoint

  // VERT REV from XWA03's row offers STEP PRED on 4R; STEP PRED shows its
  // title, STEP ALT boxes and INSERT*.
  const int32_t row = RowKey(rig, "XWA03");
  ASSERT_GT(row, 0) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<" + std::to_string(row) + "R>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_VERTICAL_REVISION) << rig.Dump(0);
  EXPECT_NE(rig.Text(0, 1).find("XWA03"), std::string::npos) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 9, 15, 24), "STEP PRED>") << rig.Dump(0);  // not wiped by the empty ALT ERROR value
  ASSERT_TRUE(rig.Keys(0, "<4R>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_STEP_PRED) << rig.Dump(0);
  // The title ident from column 16, one cell after "TO".
  EXPECT_EQ(rig.Text(0, 1), "··STEP·PRED·TO·XWA03····") << rig.Dump(0);
  EXPECT_NE(rig.Text(0, 13).find("INSERT*"), std::string::npos) << rig.Dump(0);
  EXPECT_EQ(rig.Text(0, 13).find("DELETE STEP*"), std::string::npos) << rig.Dump(0);
  // 35000 ft, above the transition altitude: FL350; INSERT* makes the step
  // and shows F-PLN A.
  ASSERT_TRUE(rig.Type(0, "35000"));
  ASSERT_TRUE(rig.Keys(0, "<1L>", 2));
  EXPECT_EQ(rig.Cols(0, 3, 1, 5), "FL350") << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<6R>", 2));
  EXPECT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_FLIGHT_PLAN_A) << rig.Dump(0);
  EXPECT_EQ(wpt->lStepAlt, 35000);
  EXPECT_EQ(plan.lStepDefinedAlt, 35000);
  // After PLANNER's next runs F-PLN shows the step climb and the new top of
  // climb.
  for (int32_t n = 0; n < 40 && plan.lPredValid != 1; ++n) rig.Idle(1);
  ASSERT_EQ(plan.lPredValid, 1) << rig.Dump(0);
  EXPECT_TRUE(FplnShows(rig, "(S/C)")) << rig.Dump(0);
  EXPECT_TRUE(FplnShows(rig, "(T/C)")) << rig.Dump(0);
  // The step climb after XWA03, then a second top of climb at FL350.
  EXPECT_EQ(CountNamed(plan, "(S/C)"), 1);
  EXPECT_EQ(CountNamed(plan, "(T/C)"), 2);

  // Back on STEP PRED at the same waypoint: DELETE STEP* removes it, and
  // the next run drops "(S/C)".
  const int32_t row2 = RowKey(rig, "XWA03");
  ASSERT_GT(row2, 0) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<" + std::to_string(row2) + "R>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_VERTICAL_REVISION) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<4R>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_STEP_PRED) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 3, 1, 5), "FL350") << rig.Dump(0);
  EXPECT_NE(rig.Text(0, 13).find("DELETE STEP*"), std::string::npos) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<6R>", 2));
  EXPECT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_FLIGHT_PLAN_A) << rig.Dump(0);
  EXPECT_EQ(wpt->lStepAlt, 0);
  rig.Idle(4);
  EXPECT_FALSE(FplnShows(rig, "(S/C)")) << rig.Dump(0);
  EXPECT_EQ(CountNamed(plan, "(S/C)"), 0);
  EXPECT_EQ(CountNamed(plan, "(T/C)"), 1);
  EXPECT_TRUE(FplnShows(rig, "(T/C)")) << rig.Dump(0);
}

// ---- the DATA pages ----

// DATA INDEX's GPS MONITOR prompt on 6R by the GPS option; A/C STATUS with
// its title, the IDLE factor on 6R and, with pilot-stored elements, the
// stored counts and DELETE ALL on 5R (the second press asks to confirm in
// the same field).
TEST(McduA320Data, DataIndexAndAcStatusDrawTheirFields) {
  for (int32_t gps : {0, 1}) {
    pxtest::McduPageRig::Options o;
    o.lGps = gps;
    pxtest::McduPageRig rig(navdb::SampleNavDb(), o);
    ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
    rig.Idle(1);
    ASSERT_TRUE(rig.Keys(0, "<CLR><DATA>"));
    ASSERT_EQ(rig.Mcdu(0).lCurPage, 4);
    EXPECT_EQ(rig.Cols(0, 12, 21, 23), gps ? "GPS" : "\xC2\xB7\xC2\xB7\xC2\xB7") << rig.Dump(0);
    EXPECT_EQ(rig.Cols(0, 13, 17, 24), gps ? "MONITOR>" : "\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7")
        << rig.Dump(0);
    ASSERT_TRUE(rig.Keys(0, "<6R>"));
    EXPECT_EQ(rig.Mcdu(0).lCurPage, gps ? mcdu::PAGE_GPS_MONITOR : 4) << gps;
    if (!gps) EXPECT_TRUE(Has(rig.Scratchpad(0), "NOT ALLOWED")) << rig.Scratchpad(0);
    // 3L is RUNWAY on the A320's DATA INDEX, never GPS MONITOR.
    ASSERT_TRUE(rig.Keys(0, "<CLR><DATA><3L>"));
    EXPECT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_RUNWAY);
  }
  pxtest::McduPageRig rig(navdb::SampleNavDb());
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  ASSERT_TRUE(rig.Keys(0, "<CLR><DATA><5L>"));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_AIRCRAFT_STATUS);
  EXPECT_EQ(rig.Cols(0, 1, 7, 14), "A320-200") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 3, 1, 12), "CFM56-5-A1  ") << rig.Dump(0);  // ENG
  EXPECT_EQ(rig.Cols(0, 12, 21, 24), "IDLE") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 13, 21, 23), "0.0") << rig.Dump(0);
  EXPECT_EQ(rig.AttrCols(0, 13, 21, 23), "vvv") << rig.Dump(0);
  // PLANNER's refresh redraws the IDLE factor alone.
  std::snprintf(rig.Planner().Fields.Pages.szIdleFactor, sizeof rig.Planner().Fields.Pages.szIdleFactor, "+2.5");
  ASSERT_EQ(rig.Mcdu(0).MajCurPage(-1), 0);
  EXPECT_EQ(rig.Cols(0, 13, 21, 24), "+2.5") << rig.Dump(0);
  rig.Database().lPilotData = 1;
  ASSERT_TRUE(rig.Keys(0, "<DATA><5L>"));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_AIRCRAFT_STATUS_STORED) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 11, 13, 24), " DELETE ALL{13}") << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 13, 21, 24), "+2.5") << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<5R>"));
  EXPECT_EQ(rig.Cols(0, 11, 13, 24), "CONFIRM DEL*") << rig.Dump(0);
  EXPECT_EQ(rig.AttrCols(0, 11, 13, 24), "AAAAAAAAAAAA") << rig.Dump(0);
  std::snprintf(rig.Planner().Fields.Pages.szIdleFactor, sizeof rig.Planner().Fields.Pages.szIdleFactor, "-1.0");
  ASSERT_EQ(rig.Mcdu(0).MajCurPage(-1), 0);
  EXPECT_EQ(rig.Cols(0, 13, 21, 24), "-1.0") << rig.Dump(0);
}

// ---- a flight prepared by keys, then every page ----

namespace {

// A flight level or altitude written with leading zeros: five digits from
// a '0' that no digit or point stands around (a longitude's "00500.0E"
// goes on with its point).
bool PaddedNumber(const std::string& line) {
  for (size_t i = 0; i + 5 <= line.size(); ++i) {
    if (line[i] != '0' || (i > 0 && (std::isdigit(static_cast<unsigned char>(line[i - 1])) || line[i - 1] == '.')))
      continue;
    size_t n = i;
    while (n < line.size() && std::isdigit(static_cast<unsigned char>(line[n]))) ++n;
    if (n - i == 5 && (n == line.size() || line[n] != '.')) return true;
  }
  return false;
}

}  // namespace

TEST(McduA320Walk, PaddedNumbersAreFound) {
  EXPECT_TRUE(PaddedNumber("00350 00000 00390"));
  EXPECT_TRUE(PaddedNumber("CRZ 00350"));
  EXPECT_FALSE(PaddedNumber("FL350 /-54 36090"));
  EXPECT_FALSE(PaddedNumber("4500.0N/00500.0E"));
  EXPECT_FALSE(PaddedNumber("XAOR 0105 250/ 3000"));
}

// PERF APPR's FULL pressed, the lesson saved by the trainer's save: the
// restore brings FULL back, and with it FULL's VAPP (CONF3's is higher: its
// VLS is 1.04 of FULL's), though CONF3 was pressed after the save.
TEST(McduA320Lesson, ARestoreKeepsPerfApprsLandingConfiguration) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  FPLN& plan = rig.Planner().PrimaryFPLN;
  auto enter = [&](const std::string& text, const std::string& key) {
    return rig.Type(0, text) && rig.Keys(0, key, 2);
  };
  auto predicted = [&] {
    plan.lPredValid = 0;
    for (int32_t n = 0; n < 40 && plan.lPredValid != 1; ++n) rig.Idle(1);
    return plan.lPredValid == 1;
  };
  ASSERT_TRUE(rig.Keys(0, "<INIT><CLR>"));
  ASSERT_TRUE(enter("XAOR/XADS", "<1R>"));
  ASSERT_TRUE(rig.Keys(0, "<6R>", 2));  // INSERT* of the company route
  ASSERT_TRUE(rig.Keys(0, "<3R>", 2));  // ALIGN IRS
  ASSERT_TRUE(enter("100", "<6L>"));
  ASSERT_TRUE(rig.Keys(0, "<K12>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_INIT_B) << rig.Dump(0);
  ASSERT_TRUE(enter("/60", "<1R>"));
  ASSERT_TRUE(enter("8", "<2R>"));
  ASSERT_TRUE(rig.Keys(0, "<PERF>", 2));
  for (int32_t n = 0; n < 4 && rig.Mcdu(0).lCurPage != mcdu::PAGE_PERF_APPR; ++n)
    ASSERT_TRUE(rig.Keys(0, "<6R>", 2));  // NEXT PHASE
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_PERF_APPR) << rig.Dump(0);
  ASSERT_TRUE(predicted()) << rig.Dump(0);
  const double conf3 = plan.dVapp;
  ASSERT_TRUE(rig.Keys(0, "<5R>", 2));  // FULL
  ASSERT_TRUE(predicted());
  const double full = plan.dVapp;
  // VAPP is VLS + 5 kt, CONF3's VLS 1.04 of FULL's (133 against 138 kt here)
  EXPECT_NEAR(conf3 - 5.0, 1.04 * (full - 5.0), 0.05) << rig.Dump(0);
  ASSERT_GT(conf3, full + 3.0) << rig.Dump(0);
  ASSERT_EQ(rig.SaveAll("LSN"), 0) << rig.Host().Events();
  ASSERT_TRUE(rig.Keys(0, "<4R>", 2));  // CONF3 again
  ASSERT_TRUE(predicted());
  ASSERT_NEAR(plan.dVapp, conf3, 0.05);

  ASSERT_EQ(rig.RestoreAll("LSN"), 0) << rig.Host().Events();
  ASSERT_TRUE(predicted());
  EXPECT_NEAR(plan.dVapp, full, 0.05);
  EXPECT_EQ(plan.lLdgConf, 1);
  ASSERT_TRUE(rig.Keys(0, "<PERF>", 2));
  for (int32_t n = 0; n < 4 && rig.Mcdu(0).lCurPage != mcdu::PAGE_PERF_APPR; ++n)
    ASSERT_TRUE(rig.Keys(0, "<6R>", 2));
  const std::string screen = rig.Dump(0);
  EXPECT_NE(screen.find("CONF3*"), std::string::npos) << screen;
  EXPECT_NE(screen.find("FULL"), std::string::npos) << screen;
}

// INIT A (FROM/TO and its company route, ALIGN IRS, CRZ FL 350, cost
// index), INIT B's ZFW and block, PERF TAKE OFF's speeds; then the
// MCDU's page walk, which reaches every page by the keys that lead to it:
// no page shows a mask character ('#', '@', '$') or a zero-padded number.
TEST(McduA320Walk, AFlightPreparedByKeysShowsNoMaskCharacterOrPaddedLevel) {
  pxtest::McduPageRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  FPLN& plan = rig.Planner().PrimaryFPLN;
  auto enter = [&](const std::string& text, const std::string& key) {
    return rig.Type(0, text) && rig.Keys(0, key, 2);
  };
  ASSERT_TRUE(rig.Keys(0, "<INIT><CLR>"));
  ASSERT_TRUE(enter("XAOR/XADS", "<1R>"));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_ROUTE_SELECTION) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<6R>", 2));  // INSERT* of the company route
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_INIT_A) << rig.Dump(0);
  ASSERT_NE(plan.szCoRte[0], '\0');
  ASSERT_TRUE(rig.Keys(0, "<3R>", 2));  // ALIGN IRS
  ASSERT_EQ(rig.Planner().Fields.Pages.lIrsAligned, 1) << rig.Dump(0);
  ASSERT_TRUE(enter("350", "<6L>"));
  ASSERT_EQ(plan.lCrzFl, 350) << rig.Dump(0);
  EXPECT_EQ(rig.Cols(0, 13, 1, 5), "FL350") << rig.Dump(0);
  ASSERT_TRUE(enter("30", "<5L>"));
  ASSERT_TRUE(rig.Keys(0, "<K12>", 2));
  ASSERT_EQ(rig.Mcdu(0).lCurPage, mcdu::PAGE_INIT_B) << rig.Dump(0);
  ASSERT_TRUE(enter("/60", "<1R>"));
  ASSERT_TRUE(enter("20", "<2R>"));
  ASSERT_EQ(plan.dBlock, 20.0) << rig.Dump(0);
  ASSERT_TRUE(rig.Keys(0, "<PERF>", 2));
  ASSERT_TRUE(enter("140", "<1L>"));
  ASSERT_TRUE(enter("145", "<2L>"));
  ASSERT_TRUE(enter("150", "<3L>"));
  for (int32_t n = 0; n < 40 && plan.lPredValid != 1; ++n) rig.Idle(1);
  ASSERT_EQ(plan.lPredValid, 1) << rig.Dump(0);

  dumps::Writers w;
  ASSERT_NE(w.set, nullptr);
  w.set(dumps::Header, dumps::PageHeader, dumps::Screen);
  pxtest::TempDir tmp;
  ASSERT_EQ(rig.Mcdu(0).DumpAllPages((tmp / "walk.txt").c_str()), 0);
  std::string page = "?";
  std::vector<std::string> seen;
  for (const dumps::Call& c : dumps::g_calls) {
    if (c.kind == 'P') page = c.szA + "/" + c.szB;
    if (c.kind != 'B') continue;
    seen.push_back(page);
    for (size_t at = 0, end; (end = c.szC.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string line = c.szC.substr(at, end - at);
      EXPECT_EQ(line.find_first_of("#@$"), std::string::npos) << page << ": " << line << "\n" << c.szC;
      EXPECT_FALSE(PaddedNumber(line)) << page << ": " << line << "\n" << c.szC;
    }
  }
  // The walk reached the pages of every family.
  for (const char* name : {"INIT_A/", "INIT_B/", "FLIGHT_PLAN_A/", "LATERAL_REVISION/", "VERTICAL_REVISION/",
                           "PERF_TAKE_OFF/", "PERF_DES_FORECAST/", "PROGRESS/", "RADIO_NAV/",
                           "FUEL_PREDICTION/", "DATA_INDEX/", "SEC_INDEX/"}) {
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const std::string& p) { return p.rfind(name, 0) == 0; }))
        << name;
  }
  EXPECT_GT(seen.size(), 40u);
}

