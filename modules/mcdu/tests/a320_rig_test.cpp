// The A320 MCDUs on the A320 page rig: both MCDU libraries of a320/ on their
// headless drivers, the A320S page files, PLANNER in process, the A320
// DATABASE.so, COMPUTE and MODELAV, fakes of the other neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <atomic>
#include <thread>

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

TEST_F(McduA320State, OtherVersionsShortAndLongFilesAreRefusedUnderOneLine) {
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
  for (double v : {5.0, 3.2, 3.206, 2.1}) {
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

TEST(McduA320Keys, TypeOneTypesAndScrollsByItsOwnCodesTypeZeroAsTheyCome) {
  pxtest::McduPageRig rig(navdb::SampleNavDb(), Types(1, 0));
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
  // type 0: 'Z' is NEXT PAGE as it comes
  ASSERT_EQ(rig.Mcdu(1).MajCurPage(mcdu::PAGE_INIT_B), 0);
  ASSERT_TRUE(rig.Keys(1, "<K12>"));
  EXPECT_EQ(rig.Mcdu(1).lCurPage, mcdu::PAGE_INIT_A);
  // 'V': not supported by the trainer on type 1 (red), not allowed on type 0
  ASSERT_TRUE(rig.Keys(0, "<CLR HELD><V>"));
  EXPECT_EQ(rig.Scratchpad(0), "NOT SUPPORT.BY TRAINER");
  EXPECT_EQ(rig.Screen(0).Attr(14).substr(0, 3), "RRR");
  ASSERT_TRUE(rig.Keys(1, "<CLR HELD><V>"));
  EXPECT_EQ(rig.Scratchpad(1), "NOT ALLOWED");
}

TEST(McduA320Keys, ArrowKeysAreTheirSlotsAndAirportShowsThePrimaryPlan) {
  pxtest::McduPageRig rig(navdb::SampleNavDb(), Types(0, 1));
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  rig.Idle(1);
  // SEC F-PLN shown, AIRPORT: the primary plan's F-PLN A
  rig.Mcdu(0).lCurFpln = 1;
  ASSERT_EQ(rig.Mcdu(0).MajCurPage(mcdu::PAGE_SEC_FLIGHT_PLAN_A), 0);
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
