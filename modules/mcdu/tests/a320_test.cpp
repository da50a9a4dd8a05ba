// The A320 MCDU in process (MCDU 1 linked in, FMGS_EDITION_A320): its record
// and start values, the A320 message table and queue, the 108-page catalogue
// (pages, field counts, handler slots, LSK actions and callbacks), the
// pages built in code with the host options that change them, and the A320
// page behaviours: the A320-only handlers, STEP PRED and the A320 branches
// of the shared page families, on a PLANNER record of the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "mcdu/catalog.h"
#include "mcdu/core.h"
#include "mcdu/formats.h"
#include "mcdu/handlers.h"
#include "mcdu/keys320.h"
#include "mcdu/page_numbers.h"
#include "pages/fpln.h"
#include "pages/hold.h"
#include "kept_text.h"
#include "pxtest/test_host.h"

// A field array far too large for the machine is refused by the allocator
// (no attempt to map it), as a real failure would be.
extern "C" const char* __asan_default_options() {
  return "allocator_may_return_null=1:max_allocation_size_mb=4096";
}

namespace {

using mcdu::State;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What STEERER and ND were told of removed messages.
std::vector<int32_t> g_steerer, g_nd;
void SteererHeard(int32_t n) { g_steerer.push_back(n); }
void NdHeard(int32_t n) { g_nd.push_back(n); }

class Mcdu320 : public ::testing::Test {
 protected:
  void SetUp() override {
    options_.debugOutput = "file";
    host_ = std::make_unique<pxtest::TestHost>(dir_.Path(), options_);
    host_->Record().lAircraftType = 1001;
    ASSERT_EQ(host_->Start(), 0);
    mcdu::McduState& s = State();
    mcdu::InitVarMcdu(s, &host_->Record());
    s.lMcduModule = 1;
    steerer_ = SSteerer{};
    nd_ = SNd{};
    steerer_.Services.ClearSpdMsgState = SteererHeard;
    nd_.NdMsgRemoved = NdHeard;
    s.links.pSteerer = &steerer_;
    s.links.pNd = &nd_;
    mcdu::InitScratchpad();
    g_steerer.clear();
    g_nd.clear();
  }
  void TearDown() override {
    mcdu::FreePages();
    State().links = mcdu::Links{};
    State().pHost = nullptr;
    host_.reset();
  }
  std::string DebugLines() { return pxtest::ReadFile(dir_ / "FMGS.ERR"); }
  static std::vector<std::string> Queue() {
    std::vector<std::string> q;
    for (int32_t i = 0; i <= State().lQueueNewest; ++i) q.push_back(State().Queue[i].szText);
    return q;
  }
  static std::string Line(int32_t page, int32_t line) {
    std::string t;
    for (uint8_t c : State().Pages[page].cText[line]) t += c ? static_cast<char>(c & 0x7F) : '.';
    return t;
  }

  pxtest::TempDir dir_;
  pxtest::TestHost::Options options_;
  std::unique_ptr<pxtest::TestHost> host_;
  SSteerer steerer_{};
  SNd nd_{};
};

// ---- record and messages ----

TEST_F(Mcdu320, RecordStartsWithEightServicesAndItsWords) {
  const SMcdu& r = State().Rec;
  EXPECT_EQ(r.lCurPage, -1);
  EXPECT_EQ(r.lCurFpln, 0);
  EXPECT_EQ(r.lFirstLine, 0);
  EXPECT_EQ(r.lDupNamesPending, 0);
  EXPECT_EQ(r.cBegin, 0);
  EXPECT_EQ(r.cEnd, 0);
  ASSERT_TRUE(r.MajPerf && r.MajCurPage && r.AffMessageTexte && r.EffMessage && r.EffAllMessages &&
              r.EndInitPages && r.DumpCurPage && r.DumpAllPages);
  // Without writers the dump services write nothing and answer 0.
  EXPECT_EQ(r.DumpCurPage((dir_ / "page.txt").c_str()), 0);
  EXPECT_EQ(r.DumpAllPages((dir_ / "pages.txt").c_str()), 0);
  EXPECT_FALSE(pxtest::FileExists(dir_ / "page.txt"));
}

// Files of the older A320 versions are read, each item by its gate: a file
// before 2.02 has no version and starts at its first item; what a file
// lacks keeps its value or takes its older default.
TEST_F(Mcdu320, OlderStateFilesAreReadThroughTheirGates) {
  mcdu::McduState& s = State();
  HostRecord& hr = host_->Record();
  std::snprintf(hr.szStateDir, sizeof hr.szStateDir, "%s", dir_.Path().c_str());
  std::snprintf(hr.szStatePrefix, sizeof hr.szStatePrefix, "OLD");
  struct Case {
    double version;
    size_t size;  // empty VIAS block; summed by hand from the item gates
    bool words, prompts, cells;  // items 3, 13 (prompts 15-17), 21 (cells)
  };
  // 3.205 is 2604 bytes; 3.2 the same; 3.0 lacks 13, 32 and 49 (12 + 4 + 8);
  // 2.1 lacks 3 and 16 (12 + 59) and holds 27, 40 and 45 (4 + 4 + 8);
  // 2.01 lacks 6, 8, 21, 25, 42 (16 + 8 + 60 + 25 + 4) and its version (8).
  for (const Case& c : {Case{3.205, 2604, true, true, true}, Case{3.2, 2604, true, true, true},
                        Case{3.0, 2580, true, false, true}, Case{2.1, 2525, false, false, true},
                        Case{2.01, 2404, false, false, false}}) {
    SCOPED_TRACE(c.version);
    s.Rec.lCurPage = mcdu::PAGE_DATA_INDEX;
    s.Rec.lFirstLine = 3;
    s.Rec.lDupNamesPending = 1;
    s.Own.Prompt[16].lState = FIELD_VALUE;
    s.Own.dCell[8] = 1234.0;
    s.Own.Value[3].lState = FIELD_AMBER;
    s.Own.Value[19].lState = FIELD_CYAN;
    s.Own.Value[6].lState = FIELD_VALUE;
    std::snprintf(s.ScratchText, sizeof s.ScratchText, "XWA01");
    ASSERT_EQ(mcdu::SaveMcduAs(s, c.version), 0) << host_->Events();
    EXPECT_EQ(pxtest::ReadFile(dir_ / "OLD01.BIN").size(), c.size);
    // the state moves on, then the file is read back
    s.Rec.lCurPage = mcdu::PAGE_INIT_A;
    s.Rec.lFirstLine = 0;
    s.Rec.lDupNamesPending = 0;
    s.Own.Prompt[16].lState = FIELD_EMPTY;
    s.Own.dCell[8] = 0.0;
    s.Own.Value[6].lState = FIELD_EMPTY;
    s.ScratchText[0] = '\0';
    ASSERT_EQ(mcdu::RestoreMcdu(s), 0) << host_->Events();
    EXPECT_STREQ(s.ScratchText, "XWA01");
    EXPECT_EQ(s.Rec.lCurPage, mcdu::PAGE_DATA_INDEX);  // item 30 holds it too
    EXPECT_EQ(s.Rec.lFirstLine, c.words ? 3 : 0);
    EXPECT_EQ(s.Rec.lDupNamesPending, 1);  // item 3, else its older place
    EXPECT_EQ(s.Own.Prompt[16].lState, c.prompts ? FIELD_VALUE : FIELD_EMPTY);
    EXPECT_EQ(s.Own.dCell[8], c.cells ? 1234.0 : 0.0);
    // before 2.1 V6 takes V3's display kind
    EXPECT_EQ(s.Own.Value[6].lState, c.cells ? FIELD_VALUE : FIELD_AMBER);
  }
  EXPECT_FALSE(Has(host_->Events(), "refused")) << host_->Events();
}

TEST_F(Mcdu320, MessageTableHoldsTheFiftyA320Texts) {
  const char* kTexts[] = {
      "NOT ALLOWED", "NOT IN DATA BASE", "     CLR", "A/C POSITION INVALID", "ALIGN IRS",
      "AWY/WPT MISMATCH", "CHECK APPR GUIDANCE", "CHECK QFE", "CLK IS TAKEOFF TIME",
      "CRZ FL ABOVE MAX FL", "CSTR DEL ABOVE CRZ FL", "DECELERATE", "DELETING OFFSET",
      "DEST/ALTN MISMATCH", "DIR TO IN PROCESS", "DISCONTINUITY AHEAD", "ENTER DEST DATA",
      "ENTRY OUT OF RANGE", "FORMAT ERROR", "F-PLN ELEMENT RETAINED", "GPS IS DESELECTED",
      "GPS PRIMARY", "GPS PRIMARY LOST", "INITIALIZE WEIGHTS", "IRS ONLY NAVIGATION",
      "LIST OF 10 IN USE", "LIST OF 20 IN USE", "NAV ACCUR DOWNGRAD", "NAV ACCUR UPGRAD",
      "NON UNIQUE ROUTE IDENT", "NOT ALLOWED IN NAV", "ONLY SPD ENTRY ALLOWED",
      "PAGE UPDATE IN PROCESS", "PLEASE WAIT", "REVISIONS NON STORED", "RWY/ILS MISMATCH",
      "SELECT DESIRED SYSTEM", "SET HOLD SPEED", "SET SPEED AUTO", "SPD LIM EXCEEDED",
      "SPECIF NDB UNAVAIL", "SPECIF VOR-D UNAVAIL", "STEP ABOVE MAX FL", "STEP DELETED",
      "STORED ROUTE FULL", "TIME CONSTRAINT EXISTS", "TIME CSTR DELETED", "TIME TO EXIT",
      "TMPY F-PLN EXISTS", "NOT SUPPORT.BY TRAINER"};
  static_assert(std::size(kTexts) == 50);
  for (int32_t n = 0; n < 50; ++n) {
    EXPECT_STREQ(mcdu::MessageText(n), kTexts[n]) << n;
    EXPECT_LE(std::strlen(kTexts[n]), 24u) << n;
  }
  EXPECT_STREQ(mcdu::MessageText(50), "");  // the caller's own text
  EXPECT_STREQ(mcdu::MessageText(51), "");
  // The names the shared code posts stand at their A320 numbers.
  EXPECT_EQ(MCDU_MSG_FORMAT_ERROR, 18);
  EXPECT_EQ(MCDU_MSG_OUT_OF_RANGE, 17);
  EXPECT_EQ(MCDU_MSG_TMPY_EXISTS, 48);
  EXPECT_EQ(MCDU_MSG_NOT_SUPPORTED, 49);
  EXPECT_EQ(MCDU_MSG_GPS_PRIMARY_LOST, 22);
  EXPECT_EQ(MCDU_MSG_OWN_TEXT, 50);
}

TEST_F(Mcdu320, SixthMessageDropsTheOldest) {
  for (int32_t n : {8, 9, 10, 11, 12, 15}) mcdu::AffMessageTexte(mcdu::MSG_QUEUE, MCDU_WHITE, n, "", 0);
  EXPECT_EQ(Queue(), (std::vector<std::string>{"CRZ FL ABOVE MAX FL", "CSTR DEL ABOVE CRZ FL", "DECELERATE",
                                               "DELETING OFFSET", "DISCONTINUITY AHEAD"}));
  EXPECT_EQ(State().lQueueNewest, 4);
  EXPECT_TRUE(g_steerer.empty());  // a drop tells nobody
}

TEST_F(Mcdu320, OwnTextIsRemovedByItsBeginningFirstMatchFirst) {
  mcdu::AffMessageTexte(mcdu::MSG_QUEUE, MCDU_WHITE, 50, "STEP DEFINED AT WPT1", 0);
  mcdu::AffMessageTexte(mcdu::MSG_QUEUE, MCDU_AMBER, 11, "", 0);
  mcdu::AffMessageTexte(mcdu::MSG_QUEUE, MCDU_WHITE, 50, "STEP DEFINED AT WPT2", 0);
  ASSERT_EQ(mcdu::EffMessage(50, "STEP DEFINED AT", 0), 0);
  EXPECT_EQ(Queue(), (std::vector<std::string>{"DECELERATE", "STEP DEFINED AT WPT2"}));
  ASSERT_EQ(mcdu::EffMessage(50, "STEP DEFINED AT", 0), 0);
  EXPECT_EQ(Queue(), (std::vector<std::string>{"DECELERATE"}));
  EXPECT_EQ(mcdu::EffMessage(50, "STEP DEFINED AT", 0), mcdu::kResNoMessage);
  EXPECT_EQ(g_steerer, (std::vector<int32_t>{50, 50}));
  EXPECT_EQ(g_nd, (std::vector<int32_t>{50, 50}));
}

TEST_F(Mcdu320, RemovingGpsPrimaryLostTellsSteererOnly) {
  for (int32_t n : {21, 22, 27}) mcdu::AffMessageTexte(mcdu::MSG_QUEUE, MCDU_AMBER, n, "", 0);
  ASSERT_EQ(mcdu::EffMessage(22, "", 0), 0);
  EXPECT_EQ(g_steerer, (std::vector<int32_t>{22}));
  EXPECT_TRUE(g_nd.empty());
  // GPS PRIMARY (21), which the A330/A340 keeps from ND, reaches ND here.
  ASSERT_EQ(mcdu::EffMessage(21, "", 0), 0);
  ASSERT_EQ(mcdu::EffMessage(27, "", 0), 0);
  EXPECT_EQ(g_steerer, (std::vector<int32_t>{22, 21, 27}));
  EXPECT_EQ(g_nd, (std::vector<int32_t>{21, 27}));
  EXPECT_EQ(mcdu::EffMessage(22, "", 0), mcdu::kResNoMessage);
}

TEST_F(Mcdu320, OwnTextIsCutAt27AndNumbersPast50PostNothing) {
  const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
  mcdu::AffMessageTexte(mcdu::MSG_QUEUE, MCDU_WHITE, 50, thirty.c_str(), 0);
  ASSERT_EQ(Queue().size(), 1u);
  EXPECT_EQ(Queue()[0], thirty.substr(0, 27));
  EXPECT_EQ(mcdu::AffMessageTexte(mcdu::MSG_QUEUE, MCDU_WHITE, 51, "X", 0), 0);
  EXPECT_EQ(mcdu::AffMessageTexte(mcdu::MSG_QUEUE, MCDU_WHITE, -1, "X", 0), 0);
  EXPECT_EQ(Queue().size(), 1u);
  EXPECT_EQ(mcdu::EffMessage(51, "", 0), mcdu::kResNoMessage);
  EXPECT_TRUE(Has(DebugLines(), "AffMessageTexte with lNumber = 51")) << DebugLines();
  // "     CLR" keeps its five blanks in the scratchpad.
  mcdu::AffMessageTexte(mcdu::MSG_SHOW, MCDU_WHITE, 2, "", 0);
  EXPECT_STREQ(State().ScratchMsg, "     CLR");
}

TEST_F(Mcdu320, EffAllMessagesTellsEachRemovalNewestFirst) {
  for (int32_t n : {21, 22, 43}) mcdu::AffMessageTexte(mcdu::MSG_QUEUE, MCDU_WHITE, n, "", 0);
  ASSERT_EQ(mcdu::EffAllMessages(0), 0);
  EXPECT_TRUE(Queue().empty());
  EXPECT_EQ(g_steerer, (std::vector<int32_t>{43, 22, 21}));
  EXPECT_EQ(g_nd, (std::vector<int32_t>{43, 21}));
  EXPECT_EQ(mcdu::EffAllMessages(0), mcdu::kResNoMessage);
}

// ---- catalogue ----

// The A320 page list: page; static text from the page file (true) or code;
// fields; LSK actions; callbacks; handler slots filled (E enter, Q leave,
// L LSK, C CLR, K check; "-" none).
struct PageRef {
  int32_t lPage;
  bool bFile;
  int32_t lFields, lKeys, lProcs;
  const char* szSlots;
};
constexpr PageRef kPages[] = {
    {0, true, 16, 15, 8, "EQLK"},
    {1, true, 17, 6, 1, "E"},
    {2, true, 22, 6, 2, "E"},
    {3, true, 6, 2, 1, "E"},
    {4, true, 2, 10, 3, "EL"},
    {5, false, 0, 2, 0, "EQ"},
    {6, true, 23, 7, 0, "E"},
    {7, true, 17, 10, 0, "E"},
    {8, true, 26, 5, 3, "EQL"},
    {9, true, 16, 5, 2, "EQL"},
    {10, true, 13, 6, 0, "EK"},
    {11, true, 27, 5, 3, "EQ"},
    {12, true, 23, 11, 4, "EK"},
    {13, true, 11, 4, 2, "EQ"},
    {14, true, 1, 1, 1, "E"},
    {15, true, 3, 1, 1, "E"},
    {16, true, 10, 5, 2, "E"},
    {17, true, 3, 2, 2, "-"},
    {18, true, 6, 5, 5, "-"},
    {19, true, 10, 3, 2, "E"},
    {20, true, 9, 5, 5, "-"},
    {21, true, 10, 5, 5, "-"},
    {22, true, 6, 2, 2, "-"},
    {23, true, 7, 2, 2, "-"},
    {24, true, 1, 1, 1, "E"},
    {25, true, 10, 1, 1, "E"},
    {26, true, 8, 1, 1, "-"},
    {27, true, 8, 1, 1, "-"},
    {28, true, 9, 1, 1, "-"},
    {29, true, 8, 1, 1, "-"},
    {30, true, 5, 1, 1, "-"},
    {31, true, 4, 4, 2, "E"},
    {32, true, 6, 6, 2, "-"},
    {33, true, 6, 6, 2, "-"},
    {34, true, 9, 8, 3, "-"},
    {35, true, 10, 9, 3, "-"},
    {36, true, 9, 8, 3, "-"},
    {37, true, 6, 6, 3, "-"},
    {38, true, 12, 5, 5, "-"},
    {39, true, 11, 5, 5, "-"},
    {40, true, 11, 5, 5, "-"},
    {41, true, 12, 5, 5, "-"},
    {42, true, 11, 5, 5, "-"},
    {43, true, 8, 5, 5, "-"},
    {44, true, 1, 1, 1, "E"},
    {45, true, 7, 1, 1, "E"},
    {46, true, 6, 6, 2, "E"},
    {47, true, 7, 8, 3, "-"},
    {48, true, 10, 5, 5, "-"},
    {49, true, 8, 8, 2, "-"},
    {50, true, 10, 10, 3, "-"},
    {51, true, 7, 7, 2, "-"},
    {52, true, 9, 9, 3, "-"},
    {53, true, 9, 5, 5, "-"},
    {54, true, 6, 1, 1, "-"},
    {55, true, 8, 6, 2, "E"},
    {56, true, 8, 7, 2, "E"},
    {57, true, 9, 8, 3, "-"},
    {58, true, 9, 7, 3, "-"},
    {59, true, 21, 8, 8, "E"},
    {60, true, 26, 8, 8, "E"},
    {61, true, 6, 1, 1, "-"},
    {62, true, 7, 1, 1, "-"},
    {63, true, 43, 4, 4, "EQ"},
    {64, true, 31, 13, 5, "ELCK"},
    {65, true, 30, 13, 5, "ELCK"},
    {66, true, 28, 4, 4, "ELK"},
    {67, true, 15, 8, 2, "ELC"},
    {68, true, 17, 3, 3, "EL"},
    {69, true, 18, 3, 3, "EL"},
    {70, true, 14, 15, 4, "E"},
    {71, true, 13, 15, 4, "E"},
    {72, true, 10, 3, 2, "EQL"},
    {73, true, 16, 2, 2, "E"},
    {74, true, 16, 7, 1, "ELCK"},
    {75, true, 11, 3, 1, "ELK"},
    {76, true, 26, 6, 5, "ELK"},
    {77, false, 40, 6, 3, "ECK"},
    {78, true, 4, 0, 0, "EL"},
    {79, true, 14, 10, 2, "ELK"},
    {80, true, 23, 3, 3, "EL"},
    {81, true, 2, 3, 2, "-"},
    {82, true, 46, 4, 3, "E"},
    {83, true, 38, 6, 4, "E"},
    {84, true, 5, 3, 2, "E"},
    {85, true, 17, 6, 1, "E"},
    {86, true, 30, 13, 5, "ELCK"},
    {87, true, 29, 13, 5, "ELCK"},
    {88, true, 43, 4, 4, "E"},
    {89, true, 28, 4, 3, "ELK"},
    {90, true, 26, 6, 3, "ELK"},
    {91, true, 9, 3, 1, "ELK"},
    {92, true, 16, 10, 0, "E"},
    {93, true, 15, 4, 2, "EL"},
    {94, true, 15, 4, 2, "EL"},
    {95, true, 16, 4, 2, "E"},
    {96, true, 20, 11, 3, "EK"},
    {97, true, 10, 4, 2, "E"},
    {98, false, 34, 10, 3, "ELK"},  // its key list names ten actions
    {99, true, 6, 2, 2, "ELK"},
    {100, true, 43, 4, 4, "E"},
    {101, false, 32, 10, 3, "ELK"},
    {102, true, 6, 2, 2, "ELK"},
    {103, true, 43, 4, 4, "E"},
    {104, true, 14, 4, 4, "E"},
    {105, true, 13, 4, 4, "E"},
    {106, false, 20, 0, 0, "E"},
    {107, false, 11, 7, 3, "EC"},
};
static_assert(std::size(kPages) == 108);

std::string Slots(const mcdu::CatalogPage& r) {
  std::string s;
  if (r.pfInit) s += 'E';
  if (r.pfQuit) s += 'Q';
  if (r.pfLsk) s += 'L';
  if (r.pfClr) s += 'C';
  if (r.pfChk) s += 'K';
  return s.empty() ? "-" : s;
}

TEST_F(Mcdu320, CatalogueHasEveryPageOnceWithItsCountsAndSlots) {
  std::vector<const mcdu::CatalogPage*> byPage(108, nullptr);
  for (mcdu::CatalogTable t : {mcdu::DefPages320Table(), mcdu::DefDataPages320Table(), mcdu::DefSecPages320Table()})
    for (size_t k = 0; k < t.n; ++k) {
      const int32_t p = t.rows[k].lPage;
      ASSERT_TRUE(p >= 0 && p < 108) << p;
      EXPECT_EQ(byPage[p], nullptr) << "page " << p << " twice";
      byPage[p] = &t.rows[k];
    }
  for (const PageRef& ref : kPages) {
    const mcdu::CatalogPage* r = byPage[ref.lPage];
    ASSERT_NE(r, nullptr) << ref.lPage;
    EXPECT_EQ(r->eText == mcdu::kFile, ref.bFile) << ref.lPage;
    EXPECT_EQ(r->lFields, ref.lFields) << ref.lPage;
    EXPECT_EQ(Slots(*r), ref.szSlots) << ref.lPage;
    const mcdu::PageKeys320* k = mcdu::Keys320(ref.lPage);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->lPage, ref.lPage);
    int32_t keys = 0;
    for (const mcdu::KeyAction& a : k->Keys) keys += a.lSlot >= 0;
    EXPECT_EQ(keys, ref.lKeys) << ref.lPage;
    EXPECT_EQ(k->lProcs, ref.lProcs) << ref.lPage;
  }
  EXPECT_EQ(mcdu::Keys320(108), nullptr);
  EXPECT_EQ(mcdu::Keys320(-1), nullptr);
}

TEST_F(Mcdu320, CataloguePagesUseTheHandlersOfTheSamePage) {
  auto row = [](int32_t page) -> const mcdu::CatalogPage& {
    for (mcdu::CatalogTable t : {mcdu::DefPages320Table(), mcdu::DefDataPages320Table(), mcdu::DefSecPages320Table()})
      for (size_t k = 0; k < t.n; ++k)
        if (t.rows[k].lPage == page) return t.rows[k];
    static mcdu::CatalogPage none{};
    ADD_FAILURE() << page;
    return none;
  };
  // DATA INDEX takes the handlers of the A330/A340 DATA INDEX 1/2.
  EXPECT_EQ(row(4).pfInit, &mcdu::InitDataIndex1);
  EXPECT_EQ(row(4).pfLsk, &mcdu::LskDataIndex1);
  EXPECT_EQ(row(106).pfInit, &mcdu::InitGpsMonitor);
  EXPECT_EQ(row(107).pfInit, &mcdu::InitPredGps);
  EXPECT_EQ(row(107).pfClr, &mcdu::ClrPredGps);
  EXPECT_EQ(row(103).pfInit, &mcdu::InitSecRteSelB);
  EXPECT_EQ(row(64).pfChk, &mcdu::ChkFpln);
  EXPECT_EQ(row(87).pfClr, &mcdu::ClrSecFpln);
  // The A320-only handlers.
  EXPECT_EQ(row(2).pfInit, &mcdu::InitHistWind320);
  EXPECT_EQ(row(5).pfInit, &mcdu::InitMcduMenu320);
  EXPECT_EQ(row(5).pfQuit, &mcdu::QuitMcduMenu320);
  EXPECT_EQ(row(10).pfInit, &mcdu::InitDesWind320);
  EXPECT_EQ(row(10).pfChk, &mcdu::ChkCrzWind);  // the cruise-wind check, not the descent one
  EXPECT_EQ(row(79).pfInit, &mcdu::InitSecInitA320);
  EXPECT_EQ(row(99).pfInit, &mcdu::InitStepPred);
  EXPECT_EQ(row(99).pfLsk, &mcdu::LskStepPred);
  EXPECT_EQ(row(99).pfChk, &mcdu::ChkStepPred);
  EXPECT_EQ(row(102).pfInit, &mcdu::InitSecStepPred);
  EXPECT_EQ(row(102).pfLsk, &mcdu::LskSecStepPred);
  EXPECT_EQ(row(102).pfChk, &mcdu::ChkSecStepPred);
}

// Builds one page in code the way the catalogue does.
void BuildInCode(int32_t page, int32_t fields) {
  ASSERT_EQ(mcdu::InitPageStruct(page, fields), 0);
  mcdu::FillPage320(page, mcdu::ReadCatalog(State()));
}

TEST_F(Mcdu320, PageLinksAndKeysAsTheCatalogueSetsThem) {
  struct Case {
    int32_t lPage, lSlot, lType, lValue;
  };
  // A few of the links and actions, by key: INIT B NEXT PAGE to INIT A,
  // DATA INDEX 4R to STORED ROUTE, MCDU MENU 1L and 6R, PERF DES FORECAST
  // 6L to the return page, TMPY F-PLN B 3R always refused, F-PLN A NEXT
  // PAGE and ARROW DOWN, SEC PERF GO AROUND 6R, page 107's 3L.
  const Case kCases[] = {{1, 12, 2, 0},  {4, 9, 2, 83},   {5, 0, 2, 3},    {5, 11, 2, -1},
                         {10, 5, 2, -1}, {71, 8, 16, 0},  {64, 12, 2, 65}, {64, 14, 9, 2},
                         {97, 11, 9, 1}, {107, 2, 1, 10}, {0, 13, 9, 2},   {82, 6, 6, 1}};
  for (const Case& c : kCases) {
    const int32_t fields = kPages[c.lPage].lFields;
    BuildInCode(c.lPage, fields);
    const mcdu::McduLskAction a = State().Pages[c.lPage].Lsk[c.lSlot];
    EXPECT_EQ(a.lType, c.lType) << c.lPage << "/" << c.lSlot;
    EXPECT_EQ(a.lValue, c.lValue) << c.lPage << "/" << c.lSlot;
  }
  // Keys not listed keep type 0: the page's LSK handler.
  BuildInCode(5, 0);
  EXPECT_EQ(State().Pages[5].Lsk[6].lType, 0);
  // Each page's callbacks: as many as its count, none past it.
  BuildInCode(0, 16);
  EXPECT_NE(State().Pages[0].Proc[7].pf, nullptr);
  EXPECT_EQ(State().Pages[0].Proc[8].pf, nullptr);
}

TEST_F(Mcdu320, McduMenuIsThreeStaticLines) {
  BuildInCode(mcdu::PAGE_MCDU_MENU, 0);
  const mcdu::SMcduPage& p = State().Pages[5];
  EXPECT_EQ(p.lNbField, 0);
  // Blank cells hold 0; the others their character, large (bit 7).
  auto text = [&](int32_t line) {
    std::string t;
    for (uint8_t c : p.cText[line]) t += c ? static_cast<char>(c & 0x7F) : '.';
    return t;
  };
  EXPECT_EQ(text(0), ".......MCDU.MENU........");
  EXPECT_EQ(text(2), "<FMGC...................");
  EXPECT_EQ(text(12), ".................RETURN>");
  EXPECT_EQ(p.cText[0][7], 'M' | 0x80);
  EXPECT_EQ(p.cColour[2][0], MCDU_GREEN);
  EXPECT_EQ(p.cColour[12][17], MCDU_WHITE);
  for (int32_t line : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}) EXPECT_EQ(text(line), std::string(24, '.')) << line;
}

TEST_F(Mcdu320, AlternateSaysXtraFromLoadTwo) {
  auto extraLine = [&](int32_t page) {
    std::string t;
    for (uint8_t c : State().Pages[page].cText[3]) t += c ? static_cast<char>(c & 0x7F) : '.';
    return t;
  };
  host_->Record().lFmgsLoad = 1;
  BuildInCode(mcdu::PAGE_ALTERNATE, 34);
  // Over the fuel column: "extra" from column 9, "xtra" from 10.
  EXPECT_EQ(extraLine(98), "........EXTRA...........");
  host_->Record().lFmgsLoad = 2;
  BuildInCode(mcdu::PAGE_SEC_ALTERNATE, 32);
  EXPECT_EQ(extraLine(101), ".........XTRA...........");
  // Small letters: no large-font bit.
  EXPECT_EQ(State().Pages[101].cText[3][9], 'X');
}

TEST_F(Mcdu320, RouteNamesTakeTenCharactersWithTheA320Option) {
  for (int32_t option : {1, 0, 2}) {
    host_->Record().lA320Option = option;
    BuildInCode(mcdu::PAGE_NEW_ROUTE, 5);
    EXPECT_STREQ(State().Pages[84].pField[0].szMask, option == 1 ? "##########" : "#######") << option;
    EXPECT_EQ(State().Pages[84].pField[0].lCol, 1);
  }
}

TEST_F(Mcdu320, GpsMonitorMasksFollowTheGpsOption) {
  host_->Record().lGps = 1;
  BuildInCode(mcdu::PAGE_GPS_MONITOR, 20);
  const mcdu::SMcduPage& p = State().Pages[106];
  ASSERT_EQ(p.lNbField, 20);
  EXPECT_STREQ(p.pField[0].szMask, "@@@@.#$/");
  EXPECT_STREQ(p.pField[1].szMask, "@@@@@.#$");
  EXPECT_EQ(p.pField[1].lCol, 9);
  EXPECT_STREQ(p.pField[11].szMask, "@@@@@.#$");  // GPS 2's block
  host_->Record().lGps = 0;
  BuildInCode(mcdu::PAGE_GPS_MONITOR, 20);
  EXPECT_STREQ(p.pField[0].szMask, "@@\x17@@.#$/");
  EXPECT_STREQ(p.pField[1].szMask, "@@@\x17@@.#$");
  EXPECT_EQ(p.pField[1].lCol, 10);
  EXPECT_EQ(Line(106, 0), ".......GPS.MONITOR......");
  EXPECT_EQ(Line(106, 3), "TTRK..................GS");
}

// The generated A320S page files in the root, as run-sim.sh installs them.
void InstallPages(const std::string& root) {
  const std::string to = root + "/MCDU/A320S";
  ASSERT_EQ(std::system(("mkdir -p " + to + " && cp " PXT_MCDU_PAGES_A320 "/*.INI " + to + "/").c_str()), 0);
}

// PLANNER's and DATABASE's records of the test linked in, the page files
// installed: what the whole catalogue binds its fields to.
struct Neighbours {
  std::unique_ptr<SPlanner> planner = std::make_unique<SPlanner>();
  std::unique_ptr<SDatabase> db = std::make_unique<SDatabase>();
};
Neighbours LinkNeighbours(const std::string& root) {
  Neighbours n;
  State().links.pPlanner = n.planner.get();
  State().links.pDatabase = n.db.get();
  InstallPages(root);
  return n;
}

TEST_F(Mcdu320, CatalogueBuildsAllPagesFromTheA320SFiles) {
  InstallPages(dir_.Path());
  ASSERT_EQ(mcdu::DefPages(), 0) << host_->Events();
  int32_t files = 0;
  for (const PageRef& ref : kPages) {
    const mcdu::SMcduPage& p = State().Pages[ref.lPage];
    EXPECT_EQ(p.lNbField, ref.lFields) << ref.lPage;
    int32_t procs = 0;
    for (const mcdu::McduPageProc& pr : p.Proc) procs += pr.pf != nullptr;
    EXPECT_EQ(procs, ref.lProcs) << ref.lPage;
    bool drawn = false;
    for (const auto& line : p.cText)
      for (uint8_t c : line) drawn = drawn || c != 0;
    EXPECT_TRUE(drawn || ref.lPage == 5) << "page " << ref.lPage << " has no static text";
    files += ref.bFile;
  }
  EXPECT_EQ(files, 102);
  // Every page's key slots hold exactly its A320 actions, whoever bound its
  // fields (the DATA pages take the layout of their A330/A340 twins).
  for (int32_t page = 0; page < 108; ++page) {
    mcdu::McduLskAction want[15] = {};
    for (const mcdu::KeyAction& a : mcdu::Keys320(page)->Keys)
      if (a.lSlot >= 0) want[a.lSlot] = {a.lType, a.lValue};
    for (int32_t slot = 0; slot < 15; ++slot) {
      EXPECT_EQ(State().Pages[page].Lsk[slot].lType, want[slot].lType) << page << "/" << slot;
      EXPECT_EQ(State().Pages[page].Lsk[slot].lValue, want[slot].lValue) << page << "/" << slot;
    }
  }
  // WAYPOINT's ident field (1L) as on the A330/A340 page.
  const mcdu::SMcduField& ident = State().Pages[mcdu::PAGE_WAYPOINT].pField[0];
  EXPECT_EQ(ident.lLine, 3);
  EXPECT_EQ(ident.lCol, 1);
  // The list was rewritten to the converted pages.
  const std::string list = pxtest::ReadFile(dir_ / "MCDU/A320S/A320S.INI");
  EXPECT_TRUE(Has(list, "0=INIT_A.BIN")) << list;
  EXPECT_TRUE(Has(list, "103=SEC_ALTN_ROUTE.BIN")) << list;
  EXPECT_FALSE(Has(list, "106=")) << list;
  // Texts of two pages: INIT A from its file, STEP PRED A320 only.
  EXPECT_EQ(Line(0, 0), "..........INIT..........");
  EXPECT_EQ(Line(99, 1), "STEP.ALT................");
  // Both STEP PRED titles end "TO" at column 14: the ident field starts at 16.
  EXPECT_EQ(Line(99, 0), "..STEP.PRED.TO..........");
  EXPECT_EQ(Line(102, 0), "..STEP.PRED.TO..........");
  EXPECT_EQ(Line(4, 10), "<A/C.STATUS.....MONITOR>");
  // No TRIP WIND label on INIT B: the A320 has no such field there.
  EXPECT_EQ(Line(1, 11), "EXTRA/TIME..............");
  EXPECT_EQ(Line(85, 11), "EXTRA/TIME..............");
}

// Where PLANNER's A320 table places each descriptor: page and key ("6R";
// "T" the title line, "H" a field drawn by its page's rows). One row a
// place, written from the table's page-and-key column.
struct Place {
  int32_t lId, lPage;
  const char* szKey;
};
constexpr Place kPlaces[] = {
    {PF_AcStatusIdleFactor, 3, "6R"}, {PF_AcStatusIdleFactor, 19, "6R"},
    {PF_InitATropo, 0, "6R"}, {PF_InitATropo, 6, "4R"}, {PF_InitAFrom, 0, "1R"}, {PF_InitATo, 0, "1R"},
    {PF_InitALat, 0, "4L"}, {PF_InitALong, 0, "4R"}, {PF_InitAFltNbr, 0, "3L"}, {PF_InitAAltnCoRte, 0, "2L"},
    {PF_InitACoRte, 0, "1L"}, {PF_InitACostIndex, 0, "5L"}, {PF_InitACostIndex, 8, "2L"},
    {PF_InitACostIndex, 9, "2L"}, {PF_InitACostIndex, 11, "2L"}, {PF_InitACrzFl, 0, "6L"},
    {PF_InitACrzTemp, 0, "6L"}, {PF_InitACrzTemp, 6, "4R"}, {PF_InitAAltn, 0, "2R"},
    {PF_SecInitATropo, 79, "6R"}, {PF_SecInitAFrom, 79, "1R"}, {PF_SecInitATo, 79, "1R"},
    {PF_SecInitA4L, 79, "4L"}, {PF_SecInitA4R, 79, "4R"}, {PF_SecInitAFltNbr, 79, "3L"},
    {PF_SecInitAAltnCoRte, 79, "2L"}, {PF_SecInitACoRte, 79, "1L"}, {PF_SecInitACostIndex, 79, "5L"},
    {PF_SecInitACostIndex, 93, "2L"}, {PF_SecInitACostIndex, 94, "2L"}, {PF_SecInitACostIndex, 95, "2L"},
    {PF_SecInitACrzFl, 79, "6L"}, {PF_SecInitACrzTemp, 79, "6L"}, {PF_SecInitAAltn, 79, "2R"},
    {PF_SecInitAWindDir, 79, "5R"}, {PF_SecInitAWindSpd, 79, "5R"},
    {PF_InitBTaxi, 1, "1L"}, {PF_InitBZfwCg, 1, "1R"}, {PF_InitBZfw, 1, "1R"}, {PF_InitB2L, 1, "2L"},
    {PF_InitB2L_2, 1, "2L"}, {PF_InitBBlock, 1, "2R"}, {PF_InitBRteRsv, 1, "3L"}, {PF_InitBRteRsvPct, 1, "3L"},
    {PF_InitB4L, 1, "4L"}, {PF_InitB4L_2, 1, "4L"}, {PF_InitBFinal, 1, "5L"}, {PF_InitBFinalTime, 1, "5L"},
    {PF_InitB6L, 1, "6L"}, {PF_InitB6L_2, 1, "6L"}, {PF_InitBTow, 1, "4R"}, {PF_InitBLw, 1, "5R"},
    {PF_SecInitBTaxi, 85, "1L"}, {PF_SecInitBZfwCg, 85, "1R"}, {PF_SecInitBZfw, 85, "1R"},
    {PF_SecInitB2L, 85, "2L"}, {PF_SecInitB2L_2, 85, "2L"}, {PF_SecInitBBlock, 85, "2R"},
    {PF_SecInitBRteRsv, 85, "3L"}, {PF_SecInitBRteRsvPct, 85, "3L"}, {PF_SecInitB4L, 85, "4L"},
    {PF_SecInitB4L_2, 85, "4L"}, {PF_SecInitBFinal, 85, "5L"}, {PF_SecInitBFinalTime, 85, "5L"},
    {PF_SecInitB6L, 85, "6L"}, {PF_SecInitB6L_2, 85, "6L"}, {PF_SecInitBTow, 85, "4R"},
    {PF_SecInitBLw, 85, "5R"},
    {PF_PerfTakeOffV1, 7, "1L"}, {PF_PerfTakeOffVr, 7, "2L"}, {PF_PerfTakeOffV2, 7, "3L"},
    {PF_PerfTakeOff1L, 7, "1L"}, {PF_PerfTakeOff2L, 7, "2L"}, {PF_PerfTakeOff3L, 7, "3L"},
    {PF_PerfTakeOff1R, 7, "1R"}, {PF_PerfTakeOffToShift, 7, "2R"}, {PF_PerfTakeOffFlaps, 7, "3R"},
    {PF_PerfTakeOffThs, 7, "3R"}, {PF_PerfTakeOffTransAlt, 7, "4L"}, {PF_PerfTakeOffFlexTemp, 7, "4R"},
    {PF_PerfTakeOffThrRed, 7, "5L"}, {PF_PerfTakeOffAcc, 7, "5L"}, {PF_PerfTakeOffEngOutAcc, 7, "5R"},
    {PF_SecPerfTakeOffV1, 92, "1L"}, {PF_SecPerfTakeOffVr, 92, "2L"}, {PF_SecPerfTakeOffV2, 92, "3L"},
    {PF_SecPerfTakeOff1L, 92, "1L"}, {PF_SecPerfTakeOff2L, 92, "2L"}, {PF_SecPerfTakeOff3L, 92, "3L"},
    {PF_SecPerfTakeOff1R, 92, "1R"}, {PF_SecPerfTakeOffToShift, 92, "2R"}, {PF_SecPerfTakeOffFlaps, 92, "3R"},
    {PF_SecPerfTakeOffThs, 92, "3R"}, {PF_SecPerfTakeOffTransAlt, 92, "4L"},
    {PF_SecPerfTakeOffFlexTemp, 92, "4R"}, {PF_SecPerfTakeOffThrRed, 92, "5L"},
    {PF_SecPerfTakeOffAcc, 92, "5L"}, {PF_SecPerfTakeOffEngOutAcc, 92, "5R"},
    {PF_PerfApproachQnh, 12, "1L"}, {PF_PerfApproachMda, 12, "2R"}, {PF_PerfApproachDh, 12, "3R"},
    {PF_PerfApproachTemp, 12, "2L"}, {PF_PerfAppr1R, 12, "1R"}, {PF_PerfAppr2R, 12, "2R"},
    {PF_PerfAppr3R, 12, "3R"}, {PF_PerfApproachWindDir, 12, "3L"}, {PF_PerfApproachWindSpd, 12, "3L"},
    {PF_PerfApproachTransAlt, 12, "4L"}, {PF_PerfApproachVapp, 12, "5L"}, {PF_PerfAppr5L, 12, "5L"},
    {PF_PerfAppr1R_2, 12, "1R"},
    {PF_SecPerfApproachQnh, 96, "1L"}, {PF_SecPerfApproachMda, 96, "2R"}, {PF_SecPerfApproachDh, 96, "3R"},
    {PF_SecPerfApproachTemp, 96, "2L"}, {PF_SecPerfAppr1R, 96, "1R"}, {PF_SecPerfAppr2R, 96, "2R"},
    {PF_SecPerfAppr3R, 96, "3R"}, {PF_SecPerfApproachWindDir, 96, "3L"}, {PF_SecPerfApproachWindSpd, 96, "3L"},
    {PF_SecPerfApproachTransAlt, 96, "4L"}, {PF_SecPerfApproachVapp, 96, "5L"}, {PF_SecPerfAppr5L, 96, "5L"},
    {PF_SecPerfAppr1R_2, 96, "1R"},
    {PF_PerfGoAround1L, 13, "1L"}, {PF_PerfGoAround2L, 13, "2L"}, {PF_PerfGoAround3L, 13, "3L"},
    {PF_PerfGoAroundThrRed, 13, "5L"}, {PF_PerfGoAroundAcc, 13, "5L"}, {PF_PerfGoAroundEngOutAcc, 13, "5R"},
    {PF_SecPerfGoAround1L, 97, "1L"}, {PF_SecPerfGoAround2L, 97, "2L"}, {PF_SecPerfGoAround3L, 97, "3L"},
    {PF_SecPerfGoAroundThrRed, 97, "5L"}, {PF_SecPerfGoAroundAcc, 97, "5L"},
    {PF_SecPerfGoAroundEngOutAcc, 97, "5R"},
    {PF_PredictiveGps1L, 107, "1L"}, {PF_PredGpsDestEta, 107, "1R"}, {PF_PredictiveGps3L, 107, "3L"},
    {PF_PredGpsWptEta, 107, "3R"}, {PF_PredGpsDeselSat1, 107, "5L"}, {PF_PredGpsDeselSat2, 107, "5R"},
    {PF_PredGpsDeselSat3, 107, "6L"}, {PF_PredGpsDeselSat4, 107, "6R"},
    {PF_HoldInbCrs, 75, "1L"}, {PF_HoldTurn, 75, "2L"}, {PF_HoldTime, 75, "3L"}, {PF_HoldDist, 75, "3L"},
    {PF_Hold5L, 75, "5L"}, {PF_Hold5R, 75, "5R"}, {PF_SecHoldInbCrs, 91, "1L"}, {PF_SecHoldTurn, 91, "2L"},
    {PF_SecHoldTime, 91, "3L"}, {PF_SecHoldDist, 91, "3L"}, {PF_SecHold5L, 91, "5L"}, {PF_SecHold5R, 91, "5R"},
    {PF_LatRevOffset, 66, "2L"}, {PF_LatRevOffset, 81, "2L"},
    {PF_LatRevVia, 66, "2R"}, {PF_LatRevGoTo, 66, "2R"}, {PF_LatRev3R, 66, "3R"}, {PF_LatRevNewDest, 66, "4R"},
    {PF_SecLatRevOffset, 89, "2L"}, {PF_SecLatRevVia, 89, "2R"}, {PF_SecLatRevGoTo, 89, "2R"},
    {PF_SecLatRev3R, 89, "3R"}, {PF_SecLatRevNewDest, 89, "4R"},
    {PF_VerRevSpdLim, 76, "2L"}, {PF_VerRevSpdLimAlt, 76, "2L"}, {PF_VerRevUtcCstr, 76, "2R"},
    {PF_VerRevSpdCstr, 76, "3L"}, {PF_VerRevAltCstr, 76, "3R"}, {PF_VertRev3R, 76, "3R"},
    {PF_VerRevQnh, 76, "4L"}, {PF_VerRevWindDir, 76, "5L"}, {PF_VerRevWindSpd, 76, "5L"},
    {PF_SecVerRevSpdLim, 90, "2L"}, {PF_SecVerRevSpdLimAlt, 90, "2L"}, {PF_SecVerRevUtcCstr, 90, "2R"},
    {PF_SecVerRevSpdCstr, 90, "3L"}, {PF_SecVerRevAltCstr, 90, "3R"}, {PF_SecVertRev3R, 90, "3R"},
    {PF_SecVerRevQnh, 90, "4L"}, {PF_SecVerRevWindDir, 90, "5L"}, {PF_SecVerRevWindSpd, 90, "5L"},
    {PF_FplnATitle, 64, "T"}, {PF_FplnATitle, 65, "T"}, {PF_FplnATitle, 70, "T"}, {PF_FplnATitle, 71, "T"},
    {PF_FplnATitle, 104, "T"}, {PF_FplnATitle, 80, "T"},
    {PF_FplnDestIdent, 64, "6L"}, {PF_FplnDestUtc, 64, "6L"}, {PF_FplnDestDist, 64, "6R"},
    {PF_FplnDestEfob, 64, "6R"}, {PF_FplnDestIdent, 65, "6L"}, {PF_FplnDestUtc, 65, "6L"},
    {PF_FplnDestDist, 65, "6R"}, {PF_FplnDestEfob, 65, "6R"}, {PF_FplnSpdCstr, 64, "H"},
    {PF_FplnAltCstr, 64, "H"}, {PF_FplnBWindDir, 65, "H"}, {PF_FplnBWindSpd, 65, "H"},
    {PF_SecFplnDestIdent, 86, "6L"}, {PF_SecFplnDestUtc, 86, "6L"}, {PF_SecFplnDestDist, 86, "6R"},
    {PF_SecFplnDestEfob, 86, "6R"}, {PF_SecFplnDestIdent, 87, "6L"}, {PF_SecFplnDestUtc, 87, "6L"},
    {PF_SecFplnDestDist, 87, "6R"}, {PF_SecFplnDestEfob, 87, "6R"}, {PF_SecFplnSpdCstr, 86, "H"},
    {PF_SecFplnAltCstr, 86, "H"}, {PF_SecFplnBWindDir, 87, "H"}, {PF_SecFplnBWindSpd, 87, "H"},
    {PF_PerfClb1L, 8, "1L"}, {PF_PerfClb1L_2, 8, "1L"}, {PF_PerfClb1R, 8, "1R"}, {PF_PerfClb3L, 8, "3L"},
    {PF_PerfClb3L_2, 8, "3L"}, {PF_PerfClb3L_3, 8, "3L"}, {PF_PerfClb3R, 8, "3R"}, {PF_PerfClbSelSpd, 8, "4L"},
    {PF_PerfClb4L, 8, "4L"}, {PF_PerfClb4L_2, 8, "4L"}, {PF_PerfClb4R, 8, "4R"}, {PF_PerfClb5L, 8, "5L"},
    {PF_PerfClb5R, 8, "5R"}, {PF_PerfClbPredTo, 8, "2R"},
    {PF_SecPerfClb1L, 93, "1L"}, {PF_SecPerfClb1L_2, 93, "1L"}, {PF_SecPerfClb1R, 93, "1R"},
    {PF_SecPerfClb3L, 93, "3L"}, {PF_SecPerfClb3L_2, 93, "3L"}, {PF_SecPerfClbSelSpd, 93, "4L"},
    {PF_SecPerfClb4L, 93, "4L"},
    {PF_PerfCrz1L, 9, "1L"}, {PF_PerfCrz1L_2, 9, "1L"}, {PF_PerfCrz1R, 9, "1R"}, {PF_PerfCrz3L, 9, "3L"},
    {PF_PerfCrz3L_2, 9, "3L"}, {PF_PerfCrzSelSpd, 9, "4L"},
    {PF_SecPerfCrz1L, 94, "1L"}, {PF_SecPerfCrz1L_2, 94, "1L"}, {PF_SecPerfCrz1R, 94, "1R"},
    {PF_SecPerfCrz3L, 94, "3L"}, {PF_SecPerfCrz3L_2, 94, "3L"}, {PF_SecPerfCrzSelSpd, 94, "4L"},
    {PF_PerfCrzDesCabinRate, 10, "2R"},
    {PF_PerfDes1L, 11, "1L"}, {PF_PerfDes1L_2, 11, "1L"}, {PF_PerfDes1R, 11, "1R"}, {PF_PerfDesMach, 11, "3L"},
    {PF_PerfDesSpd, 11, "3L"}, {PF_PerfDes3L, 11, "3L"}, {PF_PerfDes3R, 11, "3R"}, {PF_PerfDes4L, 11, "4L"},
    {PF_PerfDes4L_2, 11, "4L"}, {PF_PerfDes4L_3, 11, "4L"}, {PF_PerfDes4R, 11, "4R"}, {PF_PerfDes5L, 11, "5L"},
    {PF_PerfDes5R, 11, "5R"}, {PF_PerfDesPredTo, 11, "2R"},
    {PF_SecPerfDes1L, 95, "1L"}, {PF_SecPerfDes1L_2, 95, "1L"}, {PF_SecPerfDes1R, 95, "1R"},
    {PF_SecPerfDesMach, 95, "3L"}, {PF_SecPerfDesSpd, 95, "3L"}, {PF_SecPerfDes4L, 95, "4L"},
    {PF_SecPerfDes4L_2, 95, "4L"},
    // HISTORY WIND lines 1 to 5 and PERF DES FORECAST lines 1 to 4: line k on key kL.
#define PX_WIND_PLACES(pg, dir, spd, alt, key) {dir, pg, key}, {spd, pg, key}, {alt, pg, key}
    PX_WIND_PLACES(2, PF_HistWindDir1_320, PF_HistWindSpd1_320, PF_HistoryWindLine1FlightLevel, "1L"),
    PX_WIND_PLACES(2, PF_HistWindDir2_320, PF_HistWindSpd2_320, PF_HistoryWindLine2FlightLevel, "2L"),
    PX_WIND_PLACES(2, PF_HistWindDir3_320, PF_HistWindSpd3_320, PF_HistoryWindLine3FlightLevel, "3L"),
    PX_WIND_PLACES(2, PF_HistWindDir4_320, PF_HistWindSpd4_320, PF_HistoryWindLine4FlightLevel, "4L"),
    PX_WIND_PLACES(2, PF_HistWindDir5_320, PF_HistWindSpd5_320, PF_HistoryWindLine5FlightLevel, "5L"),
    PX_WIND_PLACES(10, PF_DesWindDir1_320, PF_DesWindSpd320, PF_DesWindAlt1_320, "1L"),
    PX_WIND_PLACES(10, PF_DesWindDir2_320, PF_DesWindSpd320_2, PF_DesWindAlt2_320, "2L"),
    PX_WIND_PLACES(10, PF_DesWindDir3_320, PF_DesWindSpd320_3, PF_DesWindAlt3_320, "3L"),
    PX_WIND_PLACES(10, PF_DesWindDir4_320, PF_DesWindSpd320_4, PF_DesWindAlt4_320, "4L"),
#undef PX_WIND_PLACES
    // The route lists' title group (the table gives the list no keys): the
    // name over 1L, FROM, TO and the route counter on the title line.
#define PX_RTE_PLACES(pg)                                                                              \
  {PF_CoRteName, pg, "1L"}, {PF_CoRteFrom, pg, "T"}, {PF_CoRteTo, pg, "T"}, {PF_CoRteNumber, pg, "T"}, \
      {PF_CoRteCount, pg, "T"}
    PX_RTE_PLACES(63), PX_RTE_PLACES(88), PX_RTE_PLACES(100), PX_RTE_PLACES(103),
#undef PX_RTE_PLACES
    {PF_StepPredStepAlt, 99, "1L"}, {PF_StepPredWindDir, 99, "3L"}, {PF_StepPredWindSpd, 99, "3L"},
    {PF_SecStepPredStepAlt, 102, "1L"}, {PF_SecStepPredWindDir, 102, "3L"}, {PF_SecStepPredWindSpd, 102, "3L"},
    // PROG's "s6R" names no key: the distance to the destination under 2R.
    {PF_ProgTitle, 77, "T"}, {PF_ProgCrzFl, 77, "1L"}, {PF_Prog1L, 77, "1L"}, {PF_Prog1R, 77, "1R"},
    {PF_Prog2R, 77, "2R"}, {PF_ProgS6R, 77, "3R"},
    {PF_FuelPred1L, 6, "1L"}, {PF_FuelPred1L_2, 6, "1L"}, {PF_FuelPred1R, 6, "1R"}, {PF_FuelPred2L, 6, "2L"},
    {PF_FuelPred2L_2, 6, "2L"}, {PF_FuelPred2R, 6, "2R"}, {PF_FuelPredFob, 6, "3R"},
    {PF_FuelPredFobSource, 6, "3R"}, {PF_FuelPredWindDir5R, 6, "5R"}, {PF_FuelPredWindSpd5R, 6, "5R"},
    {PF_FuelPredWindDir6R, 6, "6R"}, {PF_FuelPredWindSpd6R, 6, "6R"}, {PF_FuelPredGw, 6, "3L"},
    {PF_FuelPredCg, 6, "3L"}, {PF_FuelPredRteRsv, 6, "4L"}, {PF_FuelPredRteRsvPct, 6, "4L"},
    {PF_FuelPredFinal, 6, "5L"}, {PF_FuelPredFinalTime, 6, "5L"}, {PF_FuelPred6L, 6, "6L"},
    {PF_FuelPred6L_2, 6, "6L"},
    {PF_AltnChosen, 98, "1L"}, {PF_AltnChosenRte, 98, "1R"}, {PF_AltnIdent, 98, "H"}, {PF_AltnDist, 98, "H"},
    {PF_SecAltnChosen, 101, "1L"}, {PF_SecAltnChosenRte, 101, "1R"}, {PF_SecAltnIdent, 101, "H"},
    {PF_SecAltnDist, 101, "H"},
    // The alternate list's first four lines (the table gives the list no
    // keys): the route over each line, ident and fuel left, track and
    // distance right.
#define PX_ALTN_PLACES(P, pg, n, l, r)                                                                \
  {PF_##P##AltnLineRte##n, pg, l}, {PF_##P##AltnLineIdent##n, pg, l}, {PF_##P##AltnLineBrg##n, pg, r}, \
      {PF_##P##AltnLineEfob##n, pg, l}, {PF_##P##AltnLineDist##n, pg, r}
    PX_ALTN_PLACES(, 98, 1, "2L", "2R"), PX_ALTN_PLACES(, 98, 2, "3L", "3R"),
    PX_ALTN_PLACES(, 98, 3, "4L", "4R"), PX_ALTN_PLACES(, 98, 4, "5L", "5R"),
    PX_ALTN_PLACES(Sec, 101, 1, "2L", "2R"), PX_ALTN_PLACES(Sec, 101, 2, "3L", "3R"),
    PX_ALTN_PLACES(Sec, 101, 3, "4L", "4R"), PX_ALTN_PLACES(Sec, 101, 4, "5L", "5R"),
#undef PX_ALTN_PLACES
};
// The pages whose every descriptor of the table must be on them.
constexpr int32_t kWholePages[] = {0,  1,  2,  3,  6,  19,  7,  8,  9,  10, 11, 12, 13, 63, 64, 65, 66, 70,  71,  75,  76,
                                   77, 79, 80, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97,  98,  99,  100,
                                   101, 102, 103, 104, 107};

// The key a field's place reads as: its data line and side (the right keys'
// fields start from column 13).
std::string KeyOf(const mcdu::SMcduField& f) {
  if (f.lLine == 0) return "H";
  if (f.lLine == 1) return "T";
  const int32_t row = f.lLine % 2 == 1 ? (f.lLine - 1) / 2 : f.lLine / 2;
  return std::to_string(row) + (f.lCol >= 13 ? "R" : "L");
}

TEST_F(Mcdu320, EveryPlannerFieldIsWhereTheFieldTablePlacesIt) {
  auto planner = std::make_unique<SPlanner>();
  State().links.pPlanner = planner.get();
  InstallPages(dir_.Path());
  ASSERT_EQ(mcdu::DefPages(), 0) << host_->Events();
  const DataField* first = &planner->Fields.df[0];
  std::vector<std::vector<std::string>> seen(108);
  int32_t walked = 0;
  for (int32_t page = 0; page < 108; ++page) {
    const mcdu::SMcduPage& p = State().Pages[page];
    for (int32_t k = 0; k < p.lNbField; ++k) {
      const DataField* d = p.pField[k].pDataField;
      if (d < first || d >= first + PF_COUNT) continue;
      const int32_t id = static_cast<int32_t>(d - first);
      // The route lists' cells: RouteListsShowPlannersCellsLineByLine.
      if (id >= PF_CoRteLine1 && id <= PF_CoRteLine36 && (page == 63 || page == 88 || page == 100 || page == 103))
        continue;
      const std::string key = KeyOf(p.pField[k]);
      bool placed = false;
      for (const Place& pl : kPlaces) placed = placed || (pl.lId == id && pl.lPage == page && key == pl.szKey);
      EXPECT_TRUE(placed) << "page " << page << " field " << k << " shows descriptor " << id << " at " << key;
      seen[page].push_back(std::to_string(id) + key);
      ++walked;
    }
  }
  EXPECT_GE(walked, 90);
  for (int32_t page : kWholePages)
    for (const Place& pl : kPlaces) {
      if (pl.lPage != page) continue;
      const std::string want = std::to_string(pl.lId) + pl.szKey;
      EXPECT_NE(std::find(seen[page].begin(), seen[page].end(), want), seen[page].end())
          << "page " << page << " lacks descriptor " << pl.lId << " at " << pl.szKey;
    }
}

// An entry key reaches the field drawn beside it: for each key whose action
// enters text (types 1, 3, 6, 10, 13), the first field it names is bound and
// sits on that key's line and side, or is hidden. Pages bound from the table.
TEST_F(Mcdu320, EntryKeysNameTheFieldBesideThem) {
  auto planner = std::make_unique<SPlanner>();
  auto db = std::make_unique<SDatabase>();
  State().links.pPlanner = planner.get();
  State().links.pDatabase = db.get();
  InstallPages(dir_.Path());
  ASSERT_EQ(mcdu::DefPages(), 0) << host_->Events();
  const char* kKeyNames[12] = {"1L", "2L", "3L", "4L", "5L", "6L", "1R", "2R", "3R", "4R", "5R", "6R"};
  int32_t checked = 0;
  std::vector<int32_t> pages = {0,  1,  2,  6,  7,  8,  9,  10, 11, 12, 13, 64, 65,  66,  76, 77, 79, 80,
                                85, 86, 87, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 101, 102, 107};
  // The DATA pages: A/C STATUS and the waypoint, navaid and runway pages.
  pages.push_back(3);
  for (int32_t page = 14; page <= 62; ++page) pages.push_back(page);
  // The ROUTE pages.
  pages.push_back(82);
  pages.push_back(83);
  for (int32_t page : pages) {
    const mcdu::SMcduPage& p = State().Pages[page];
    for (int32_t slot = 0; slot < 12; ++slot) {
      const int32_t type = p.Lsk[slot].lType, v = p.Lsk[slot].lValue;
      if (type != 1 && type != 3 && type != 6 && type != 10 && type != 13) continue;
      // NEW NAVAID class 4 (56) has no category field: its 2R names the
      // runway ident drawn on 1R, as the catalogue lists both.
      if (page == 56 && slot == 7) continue;
      ASSERT_LT(v, p.lNbField) << page << "/" << slot;
      const mcdu::SMcduField& f = p.pField[v];
      EXPECT_NE(f.pDataField, nullptr) << "page " << page << " key " << kKeyNames[slot] << " field " << v;
      const std::string key = KeyOf(f);
      EXPECT_TRUE(key == kKeyNames[slot] || key == "H")
          << "page " << page << " key " << kKeyNames[slot] << " names field " << v << " drawn at " << key;
      ++checked;
    }
  }
  EXPECT_GE(checked, 160);
}

// The DATA family on the layouts of their A330/A340 twins at the A320
// counts: every field bound and on the screen; where the A320 pages differ
// (A/C STATUS, DATA INDEX, the stored lists less DELETE ALL and CONFIRM),
// what each field shows; the callbacks the A320 keys name.
TEST_F(Mcdu320, DataPagesBindEveryFieldAndTheCallbacksTheirKeysName) {
  const Neighbours n = LinkNeighbours(dir_.Path());
  const auto& planner = n.planner;
  const auto& db = n.db;
  mcdu::McduState& s = State();
  ASSERT_EQ(mcdu::DefPages(), 0) << host_->Events();
  std::vector<int32_t> pages = {3, 4, 19};
  for (int32_t page = 14; page <= 62; ++page)
    if (page != 19) pages.push_back(page);
  for (int32_t page : pages) {
    const mcdu::SMcduPage& p = s.Pages[page];
    for (int32_t k = 0; k < p.lNbField; ++k) {
      const mcdu::SMcduField& f = p.pField[k];
      EXPECT_NE(f.pDataField, nullptr) << page << "/" << k;
      EXPECT_TRUE(f.lLine >= 1 && f.lLine <= 14 && f.lCol >= 1) << page << "/" << k;
      EXPECT_LE(f.lCol + static_cast<int32_t>(std::strlen(f.szMask)) - 1, 24) << page << "/" << k << " " << f.szMask;
    }
  }
  // Field, line, column, what it shows.
  struct Want {
    int32_t lPage, lField, lLine, lCol;
    const DataField* pShows;
  };
  const Want wants[] = {
      {3, 0, 3, 1, &s.Own.Value[25]},          {3, 1, 5, 2, &db->dfActiveDate},
      {3, 2, 5, 14, &db->dfActiveRef},         {3, 3, 7, 1, &db->dfSecondDate},
      {3, 4, 1, 7, &s.Own.Text[0]},            {3, 5, 13, 21, &planner->Fields.df[PF_AcStatusIdleFactor]},
      {19, 0, 5, 2, &db->dfActiveDate},        {19, 2, 7, 1, &db->dfSecondDate},
      {19, 3, 9, 12, &db->dfNbStoredRtes},     {19, 6, 10, 19, &db->dfNbStoredNavaids},
      {19, 7, 1, 7, &s.Own.Text[0]},           {19, 8, 11, 13, &s.Own.Text[1]},
      {19, 9, 13, 21, &planner->Fields.df[PF_AcStatusIdleFactor]},
      {4, 0, 12, 21, &s.Own.Prompt[0]},        {4, 1, 13, 17, &s.Own.Prompt[1]},
      // Stored lists: ident, position, list counter and arrows, then the
      // element's own lines.
      {18, 0, 3, 1, &db->dfWpt[2 * 4]},        {18, 5, 1, 23, &s.Own.Arrow[0]},
      {21, 9, 7, 19, &db->dfWpt[2 * 13]},      {38, 0, 3, 1, &db->dfNavaid[2 * 4]},
      {43, 7, 9, 1, &db->dfNavaid[2 * 12]},    {48, 0, 3, 1, &db->dfRwy[2 * 4]},
      {53, 8, 9, 1, &db->dfRwy[2 * 10]},
      // DUPLICATE NAMES: the five lines of four cells, the arrows, "NM".
      {59, 0, 2, 3, &db->dfDupNames[0][0][0]}, {59, 14, 11, 10, &db->dfDupNames[0][4][2]},
      {59, 15, 14, 23, &s.Own.Arrow[0]},       {59, 20, 10, 7, &s.Own.Prompt[4]},
      {60, 3, 3, 19, &db->dfDupNames[0][0][3]}, {60, 19, 11, 19, &db->dfDupNames[0][4][3]},
  };
  for (const Want& w : wants) {
    const mcdu::SMcduField& f = s.Pages[w.lPage].pField[w.lField];
    const std::string at = std::to_string(w.lPage) + "/" + std::to_string(w.lField);
    EXPECT_EQ(f.lLine, w.lLine) << at;
    EXPECT_EQ(f.lCol, w.lCol) << at;
    EXPECT_EQ(f.pDataField, w.pShows) << at;
  }
  // The stored lists end at the element's lines: no DELETE ALL text, no
  // CONFIRM (those pages' last fields are DATABASE's).
  for (int32_t page : {18, 20, 21, 38, 39, 40, 41, 42, 43, 48, 53}) {
    const mcdu::SMcduPage& p = s.Pages[page];
    const DataField* last = p.pField[p.lNbField - 1].pDataField;
    EXPECT_FALSE(last == &s.Own.Text[0] || last == &s.Own.Prompt[0]) << page;
  }
  // Callbacks: index, value, routine.
  struct Proc {
    int32_t lPage, lIndex, lValue;
    mcdu::PageFn pf;
  };
  const Proc procs[] = {
      {3, 0, 0, mcdu::ToggleAcStatusDatabase},       {19, 0, 0, mcdu::DeleteAcStatusStored},
      {19, 1, 0, mcdu::ToggleAcStatusDatabase},      {4, 0, 0, mcdu::GoDataIndex2ToStoredWptList},
      {4, 2, 0, mcdu::GoDataIndex2ToStoredRwyList},  {18, 0, 1, mcdu::TurnStoredWptList},
      {18, 4, 5, mcdu::TurnStoredWptList},           {41, 3, 4, mcdu::TurnStoredNavaidList},
      {53, 4, 5, mcdu::TurnStoredRwyList},           {59, 2, 3, mcdu::SelDupNames},
      {59, 7, 8, mcdu::SelDupNames},                 {60, 7, 8, mcdu::SelDupNames},
  };
  for (const Proc& pr : procs) {
    const mcdu::McduPageProc& got = s.Pages[pr.lPage].Proc[pr.lIndex];
    EXPECT_EQ(got.lValue, pr.lValue) << pr.lPage << "/" << pr.lIndex;
    EXPECT_EQ(got.pf, pr.pf) << pr.lPage << "/" << pr.lIndex;
  }
}

// Every callback slot a key (action type 9) or an entry field (its link)
// of an A320 page reaches holds a handler, on both MCDU sides' catalogues:
// none is empty.
TEST_F(Mcdu320, EveryCallbackAKeyOrFieldReachesIsBound) {
  const Neighbours n = LinkNeighbours(dir_.Path());
  mcdu::McduState& s = State();
  for (int32_t side : {0, 1}) {
    SCOPED_TRACE(side == 0 ? "MCDU 1" : "MCDU 2");
    s.lMcduIndex = side;
    s.lMcduModule = side == 0 ? 1 : 15;
    ASSERT_EQ(mcdu::DefPages(), 0) << host_->Events();
    std::vector<std::string> unbound;
    for (int32_t page = 0; page < 108; ++page) {
      const mcdu::SMcduPage& p = s.Pages[page];
      std::vector<int32_t> reached;
      for (const mcdu::McduLskAction& a : p.Lsk)
        if (a.lType == 9) reached.push_back(a.lValue);
      for (int32_t k = 0; k < p.lNbField; ++k)
        if (p.pField[k].lProc >= 0) reached.push_back(p.pField[k].lProc);
      for (int32_t k : reached) {
        const std::string at = std::to_string(page) + "/" + std::to_string(k);
        if (k >= mcdu::kPageProcs) {
          unbound.push_back(at + " past the slots");
          continue;
        }
        const mcdu::PageFn pf = p.Proc[k].pf;
        if (!pf) unbound.push_back(at);
      }
    }
    std::sort(unbound.begin(), unbound.end());
    unbound.erase(std::unique(unbound.begin(), unbound.end()), unbound.end());
    EXPECT_TRUE(unbound.empty()) << ::testing::PrintToString(unbound);
    mcdu::FreePages();
  }
}

// HISTORY WIND, PERF DES FORECAST and the STEP PRED pages, whose whole
// layout is given: a field at each end of every run (font, column, line,
// colour, callback link, mask).
TEST_F(Mcdu320, PagesToldWholeSitWhereTheirLayoutSays) {
  auto planner = std::make_unique<SPlanner>();
  State().links.pPlanner = planner.get();
  struct Want {
    int32_t lPage, lField, lFont, lCol, lLine, lColour, lProc;
    const char* szMask;
    int32_t lId;  // PLANNER descriptor, -1 an MCDU label
  };
  const Want wants[] = {
      {2, 0, 2, 3, 1, 7, -1, "HISTORY", -1},
      {2, 1, 1, 10, 2, 7, -1, "CRZ FL", -1},
      {2, 5, 1, 10, 10, 7, -1, "CRZ FL", -1},
      {2, 6, 2, 18, 13, 8, -1, "INSERT*", -1},
      {2, 7, 1, 1, 3, 3, -1, "@@@\x17/", PF_HistWindDir1_320},
      {2, 8, 1, 6, 3, 3, 0, "@@@", PF_HistWindSpd1_320},
      {2, 9, 1, 11, 3, 2, -1, "\xA3\xA3\xA3\xA3\xA3", PF_HistoryWindLine1FlightLevel},
      {2, 19, 1, 1, 11, 3, -1, "@@@\x17/", PF_HistWindDir5_320},
      {2, 20, 1, 6, 11, 3, 0, "@@@", PF_HistWindSpd5_320},
      {2, 21, 1, 11, 11, 2, -1, "\xA3\xA3\xA3\xA3\xA3", PF_HistoryWindLine5FlightLevel},
      {10, 0, 1, 21, 5, 3, -1, "####", PF_PerfCrzDesCabinRate},
      {10, 1, 2, 1, 3, 3, -1, "@@@\x17/", PF_DesWindDir1_320},
      {10, 2, 2, 6, 3, 3, -1, "@@@/", PF_DesWindSpd320},
      {10, 3, 2, 10, 3, 3, -1, "\xA3\xA3\xA3\xA3\xA3", PF_DesWindAlt1_320},
      {10, 10, 2, 1, 9, 3, -1, "@@@\x17/", PF_DesWindDir4_320},
      {10, 11, 2, 6, 9, 3, -1, "@@@/", PF_DesWindSpd320_4},
      {10, 12, 2, 10, 9, 3, -1, "\xA3\xA3\xA3\xA3\xA3", PF_DesWindAlt4_320},
      {99, 0, 2, 16, 1, 2, -1, "#####", -1},
      {99, 1, 2, 1, 3, 3, 0, "#####", PF_StepPredStepAlt},
      {99, 2, 1, 1, 7, 3, -1, "@@@\x17", PF_StepPredWindDir},
      {99, 3, 1, 5, 7, 3, 1, "/@@@", PF_StepPredWindSpd},
      {99, 4, 2, 13, 13, 8, -1, "     INSERT*", -1},
      {99, 5, 2, 13, 13, 8, -1, "DELETE STEP*", -1},
      {102, 1, 2, 1, 3, 3, 0, "#####", PF_SecStepPredStepAlt},
      {102, 3, 1, 5, 7, 3, 1, "/@@@", PF_SecStepPredWindSpd},
      {102, 4, 2, 13, 13, 3, -1, "     INSERT*", -1},
      {102, 5, 2, 13, 13, 3, -1, "DELETE STEP*", -1},
  };
  BuildInCode(mcdu::PAGE_WIND, 22);
  BuildInCode(mcdu::PAGE_PERF_DES_FORECAST, 13);
  BuildInCode(mcdu::PAGE_STEP_PRED, 6);
  BuildInCode(mcdu::PAGE_SEC_STEP_PRED, 6);
  for (const Want& w : wants) {
    const mcdu::SMcduField& f = State().Pages[w.lPage].pField[w.lField];
    const std::string at = std::to_string(w.lPage) + "/" + std::to_string(w.lField);
    EXPECT_EQ(f.lFont, w.lFont) << at;
    EXPECT_EQ(f.lCol, w.lCol) << at;
    EXPECT_EQ(f.lLine, w.lLine) << at;
    EXPECT_EQ(f.lColour, w.lColour) << at;
    EXPECT_EQ(f.lProc, w.lProc) << at;
    EXPECT_STREQ(f.szMask, w.szMask) << at;
    if (w.lId >= 0) {
      EXPECT_EQ(f.pDataField, &planner->Fields.df[w.lId]) << at;
    } else {
      EXPECT_NE(f.pDataField, nullptr) << at;
    }
  }
}

// DEPARTURE and ARRIVAL show the chosen procedures on the MCDU's procedure
// lines (0 the airport); DEPARTURE keeps the engine-out SID line, ARRIVAL's
// last field draws nothing.
TEST_F(Mcdu320, ProcedurePagesShowTheChosenProcedureLines) {
  BuildInCode(mcdu::PAGE_DEPARTURE, 17);
  BuildInCode(mcdu::PAGE_ARRIVAL, 18);
  const mcdu::SMcduPage& dep = State().Pages[68];
  const mcdu::SMcduPage& arr = State().Pages[69];
  DataField* line = State().Page.ProcLine;
  const std::pair<int32_t, int32_t> depLines[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {16, 4}};
  for (const auto& [field, k] : depLines) EXPECT_EQ(dep.pField[field].pDataField, &line[k]) << field;
  EXPECT_EQ(dep.pField[16].lLine, 13);
  EXPECT_EQ(dep.pField[16].lCol, 11);
  const std::pair<int32_t, int32_t> arrLines[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
  for (const auto& [field, k] : arrLines) EXPECT_EQ(arr.pField[field].pDataField, &line[k]) << field;
  EXPECT_EQ(arr.pField[4].lLine, 5);  // the transition under "trans"
  EXPECT_EQ(arr.pField[17].pDataField, nullptr);
  // Nine list lines from line 4 on DEPARTURE, seven from line 6 on ARRIVAL.
  EXPECT_EQ(dep.pField[5].pDataField, &State().Own.List[0]);
  EXPECT_EQ(dep.pField[13].pDataField, &State().Own.List[8]);
  EXPECT_EQ(dep.pField[13].lLine, 12);
  EXPECT_EQ(arr.pField[12].pDataField, &State().Own.List[6]);
  EXPECT_EQ(arr.pField[12].lLine, 12);
}

// The four route lists share PLANNER's list: title group, arrows, prompt,
// then nine lines (4 to 12) of four cells, VIA small white and TO large
// green, from PLANNER's 36 route-line descriptors in order.
TEST_F(Mcdu320, RouteListsShowPlannersCellsLineByLine) {
  auto planner = std::make_unique<SPlanner>();
  State().links.pPlanner = planner.get();
  struct Cell {
    int32_t lFont, lCol, lColour;
    const char* szMask;
  };
  const Cell cells[4] = {{1, 2, 7, "######"}, {2, 8, 2, "#####"}, {1, 14, 7, "######"}, {2, 20, 2, "#####"}};
  for (int32_t option : {0, 1}) {
    host_->Record().lA320Option = option;
    for (int32_t page : {63, 88, 100, 103}) {
      BuildInCode(page, 43);
      const mcdu::SMcduPage& p = State().Pages[page];
      const std::string at = "page " + std::to_string(page);
      EXPECT_EQ(p.pField[0].pDataField, &planner->Fields.df[PF_CoRteName]) << at;
      EXPECT_STREQ(p.pField[0].szMask, option == 1 ? "##########" : "#######") << at;
      EXPECT_EQ(p.pField[0].lLine, 3) << at;
      EXPECT_EQ(p.pField[1].lCol, 8) << at;  // FROM
      EXPECT_STREQ(p.pField[1].szMask, "####/") << at;
      EXPECT_EQ(p.pField[2].lCol, 13) << at;  // TO
      EXPECT_EQ(p.pField[3].pDataField, &planner->Fields.df[PF_CoRteNumber]) << at;
      EXPECT_EQ(p.pField[3].lCol, 20) << at;
      EXPECT_EQ(p.pField[4].pDataField, &planner->Fields.df[PF_CoRteCount]) << at;
      EXPECT_EQ(p.pField[4].lCol, 23) << at;
      EXPECT_EQ(p.pField[5].lLine, 14) << at;  // the list arrows
      EXPECT_EQ(p.pField[6].lLine, 13) << at;  // INSERT* / SELECT
      EXPECT_EQ(p.pField[6].lCol, 18) << at;
      for (int32_t k = 0; k < 36; ++k) {
        const mcdu::SMcduField& f = p.pField[7 + k];
        const Cell& c = cells[k % 4];
        const std::string cell = at + " cell " + std::to_string(k);
        EXPECT_EQ(f.pDataField, &planner->Fields.df[PF_CoRteLine1 + k]) << cell;
        EXPECT_EQ(f.lLine, 4 + k / 4) << cell;
        EXPECT_EQ(f.lCol, c.lCol) << cell;
        EXPECT_EQ(f.lFont, c.lFont) << cell;
        EXPECT_EQ(f.lColour, c.lColour) << cell;
        EXPECT_STREQ(f.szMask, c.szMask) << cell;
      }
    }
  }
  EXPECT_STREQ(State().Pages[103].pField[6].szMask, "SELECT\x13");
  EXPECT_EQ(State().Pages[103].pField[6].lColour, 3);
  EXPECT_STREQ(State().Pages[63].pField[6].szMask, "INSERT*");
}

TEST_F(Mcdu320, RouteAndUnitMasksFollowTheHostOptions) {
  auto planner = std::make_unique<SPlanner>();
  State().links.pPlanner = planner.get();
  for (int32_t option : {1, 0}) {
    host_->Record().lA320Option = option;
    host_->Record().lUnitLb = option;
    BuildInCode(mcdu::PAGE_INIT_A, 16);
    const char* route = option == 1 ? "##########" : "#######";
    EXPECT_STREQ(State().Pages[0].pField[0].szMask, route);  // CO RTE
    EXPECT_STREQ(State().Pages[0].pField[3].szMask, route);  // ALTN CO RTE
    EXPECT_STREQ(State().Pages[0].pField[5].szMask, "##########");  // FLT NBR stays
    BuildInCode(mcdu::PAGE_SEC_INIT_A, 14);
    EXPECT_STREQ(State().Pages[79].pField[0].szMask, route);
    BuildInCode(mcdu::PAGE_PERF_TAKE_OFF, 17);
    const mcdu::SMcduField& unit = State().Pages[7].pField[13];
    EXPECT_STREQ(unit.szMask, option == 1 ? "[FT]" : "[M]");
    EXPECT_EQ(unit.lCol, option == 1 ? 15 : 17);
    EXPECT_EQ(unit.lLine, 5);
    EXPECT_STREQ(State().Pages[7].pField[11].szMask, option == 1 ? "######" : "#####");
    BuildInCode(mcdu::PAGE_SEC_PERF_TAKE_OFF, 16);
    EXPECT_STREQ(State().Pages[92].pField[12].szMask, option == 1 ? "[FT]" : "[M]");
    EXPECT_EQ(State().Pages[92].pField[12].lCol, option == 1 ? 15 : 17);
    BuildInCode(mcdu::PAGE_INIT_B, 17);
    EXPECT_STREQ(State().Pages[1].pField[3].szMask, option == 1 ? "###.#" : "##.#");  // BLOCK
    EXPECT_EQ(State().Pages[1].pField[3].lCol, option == 1 ? 19 : 20);
    const mcdu::SMcduField& block = State().Pages[1].pField[16];  // the A320's own label
    EXPECT_STREQ(block.szMask, "BLOCK");
    EXPECT_EQ(block.lCol, 20);
    EXPECT_EQ(block.lLine, 4);
    BuildInCode(mcdu::PAGE_PERF_APPR, 23);
    EXPECT_STREQ(State().Pages[12].pField[4].szMask, option == 1 ? "##.##" : "#### ");  // QNH
    BuildInCode(mcdu::PAGE_VERTICAL_REVISION, 26);
    EXPECT_STREQ(State().Pages[76].pField[20].szMask, option == 1 ? "##.##" : "####");  // QNH 4L
    // ALTERNATE's chosen company route: ten characters from column 15, else
    // seven from 18; SEC ALTERNATE's route lines nine, else seven.
    BuildInCode(mcdu::PAGE_ALTERNATE, 34);
    EXPECT_STREQ(State().Pages[98].pField[2].szMask, option == 1 ? "##########" : "#######");
    EXPECT_EQ(State().Pages[98].pField[2].lCol, option == 1 ? 15 : 18);
    EXPECT_STREQ(State().Pages[98].pField[3].szMask, "#########");
    BuildInCode(mcdu::PAGE_SEC_ALTERNATE, 32);
    EXPECT_EQ(State().Pages[101].pField[2].lCol, option == 1 ? 15 : 18);
    for (int32_t k : {3, 8, 13, 18}) {
      EXPECT_STREQ(State().Pages[101].pField[k].szMask, option == 1 ? "#########" : "#######") << k;
      EXPECT_EQ(State().Pages[101].pField[k].pDataField,
                &planner->Fields.df[PF_SecAltnLineRte1 + (k - 3) / 5 * (PF_SecAltnLineRte2 - PF_SecAltnLineRte1)]);
    }
    // The "NM" label the A320 ALTERNATE pages add.
    EXPECT_STREQ(State().Pages[101].pField[29].szMask, "NM");
    EXPECT_EQ(State().Pages[101].pField[29].lCol, 23);
    EXPECT_EQ(State().Pages[101].pField[29].lLine, 7);
  }
  // Past the page's count nothing is bound: INIT A built with 12 fields.
  BuildInCode(mcdu::PAGE_INIT_A, 12);
  EXPECT_EQ(State().Pages[0].lNbField, 12);
  EXPECT_EQ(State().Pages[0].pField[11].pDataField, &planner->Fields.df[PF_InitATropo]);
}

TEST_F(Mcdu320, PagesOfTheOtherEditionAreRefused) {
  InstallPages(dir_.Path());
  host_->Record().lAircraftType = 1002;
  EXPECT_EQ(mcdu::LectPage(0, 16), mcdu::kResDriverFailed);
  EXPECT_NE(mcdu::DefPages(), 0);
  host_->Record().lAircraftType = 1011;
  EXPECT_EQ(mcdu::LectPage(0, 16), 0) << host_->Events();
}

// A page whose fields cannot be allocated: the page-file reader names
// itself in its line, the builder of pages in code itself.
TEST_F(Mcdu320, AFieldArrayThatCannotBeAllocatedIsToldByItsReader) {
  InstallPages(dir_.Path());
  constexpr int32_t kNoRoom = 0x7FFFFFFF;  // far above the allocation limit of this program
  EXPECT_EQ(mcdu::LectPage(0, kNoRoom), mcdu::kResPageRefused);
  EXPECT_TRUE(Has(host_->Events(), "(LectPage) Error while allocating memory for a new page!"))
      << host_->Events();
  EXPECT_FALSE(Has(host_->Events(), "(InitPageStruct)")) << host_->Events();
  EXPECT_EQ(State().Pages[0].lNbField, 0);
  EXPECT_EQ(mcdu::InitPageStruct(5, kNoRoom), mcdu::kResPageRefused);
  EXPECT_TRUE(Has(host_->Events(), "(InitPageStruct) Error while allocating memory for a new page!"))
      << host_->Events();
  // the pages are built whole again afterwards
  EXPECT_EQ(mcdu::LectPage(0, 16), 0) << host_->Events();
  EXPECT_EQ(State().Pages[0].lNbField, 16);
}

TEST_F(Mcdu320, PagePrimitivesStopAtTheA320Bounds) {
  ASSERT_EQ(mcdu::InitPageStruct(107, 11), 0);
  EXPECT_EQ(mcdu::InitPageStruct(108, 1), mcdu::kResPageRefused);
  EXPECT_TRUE(Has(host_->Events(), "Invalid page number: '108'")) << host_->Events();
  // Slot 15 is past the A320 page's 15 slots; slot 14 is ARROW DOWN.
  mcdu::SetLskAction(107, 14, 9, 4);
  mcdu::SetLskAction(107, 15, 9, 5);
  EXPECT_EQ(State().Pages[107].Lsk[14].lValue, 4);
  static_assert(sizeof(mcdu::SMcduPage::Lsk) / sizeof(mcdu::McduLskAction) == 15);
  // Callback index 10 is past the ten callbacks: a debug line, nothing stored.
  mcdu::SetPageProc(107, 9, 3, mcdu::TurnInitA320);
  mcdu::SetPageProc(107, 10, 3, mcdu::TurnInitA320);
  mcdu::SetPageProc(108, 0, 3, mcdu::TurnInitA320);
  EXPECT_EQ(State().Pages[107].Proc[9].lValue, 3);
  EXPECT_TRUE(Has(DebugLines(), "Invalid proc index #10")) << DebugLines();
  EXPECT_TRUE(Has(DebugLines(), "Invalid page index #108")) << DebugLines();
}

// ---- value formats ----

// ---- keys ----

TEST(Keys320, TypeOneRemapTable) {
  const std::pair<int32_t, int32_t> table[] = {
      {'+', ' '}, {'-', '/'}, {'/', '+'}, {'<', 'Z'}, {'Z', 'Z'}, {'>', '['},
      {'[', 'Y'}, {'Y', 0},   {'A', 'A'}, {'#', '#'}, {']', ']'}, {'5', '5'}};
  for (const auto& [in, out] : table) EXPECT_EQ(mcdu::RemapMcduKey(in), out) << static_cast<char>(in);
}

TEST_F(Mcdu320, KeyVByHardwareType) {
  host_->Record().Mcdu.lMcduDrvState[0] = 1;
  State().lMcduIndex = 0;
  // Shown at once over the typed text, in red, nothing queued.
  mcdu::TraiteKey('1');
  mcdu::TraiteKey('2');
  mcdu::TraiteKey('V');
  EXPECT_STREQ(State().ScratchMsg, "NOT SUPPORT.BY TRAINER");
  EXPECT_TRUE(Queue().empty());
  mcdu::InitScratchpad();
  host_->Record().Mcdu.lMcduDrvState[0] = 0;
  host_->Record().lFmgsLoad = 9;  // the load does not matter on the A320
  mcdu::TraiteKey('V');
  EXPECT_TRUE(Has(State().ScratchMsg, "NOT ALLOWED")) << State().ScratchMsg;
}

// ---- page dump names ----

TEST(McduA320Dump, NamesOfPagesKeysAndPhases) {
  // Pages: both ends, the unnamed pages and one past.
  const std::pair<int32_t, const char*> pages[] = {
      {-1, "UNKNOWN"}, {0, "INIT_A"}, {3, "AIRCRAFT_STATUS"}, {19, "AIRCRAFT_STATUS"},
      {20, "UNKNOWN"}, {59, "DUPLICATE_NAME"}, {99, "STEP_PRED"}, {105, "SEC_CLB_DES_FPLN"},
      {106, "UNKNOWN"}, {107, "UNKNOWN"}, {108, "UNKNOWN"}};
  for (const auto& [n, name] : pages) EXPECT_STREQ(mcdu::GetPageName(n), name) << n;
  const std::pair<int32_t, const char*> keys[] = {
      {'#', "CLR"},     {'@', "OVERFLY"},    {'A', "LSK 1L"},     {'F', "LSK 6L"},
      {'G', "LSK 1R"},  {'L', "LSK 6R"},     {'M', "DIR"},        {'U', "SEC F-PLN"},
      {'V', ""},        {'W', "MENU MCDU"},  {'X', "AIRPORT"},    {'Y', "ARROW UP"},
      {'Z', "NEXT PAGE"}, {'[', "ARROW DOWN"}, {'b', "B"},        {'z', "Z"},
      {'5', "5"},       {'/', "/"},          {']', "]"}};
  for (const auto& [k, name] : keys) EXPECT_STREQ(mcdu::GetKeyName(k), name) << static_cast<char>(k);
  const std::pair<int32_t, const char*> phases[] = {
      {0, "UNKNOWN"}, {1, "DONE"}, {2, "PREFLIGHT"}, {3, "TAKE OFF"}, {4, "CLIMB"}, {5, "CRUISE"},
      {6, "DESCENT"}, {7, "APPROACH"}, {8, "GO AROUND"}, {9, "UNKNOWN"}};
  for (const auto& [p, name] : phases) EXPECT_STREQ(mcdu::GetPhaseName(p), name) << p;
}

// A field's text is kept between refreshes by every byte its print reads:
// each case prints a field, then the same field with one input changed
// (the mask, the code, the state, the high half of a double, a text's
// letter or length, a letter as far on as the widest mask shows, the
// transition altitude, no value against a zero one), and must show the
// changed input's own text, then the first text again.
TEST(Formats320, KeptTextFollowsEveryInputOfThePrint) {
  using namespace kepttext;
  const Input dashes = WithState(Number(120.0, 6), FIELD_DASHES);
  kepttext::Check({
      {"mask", Number(12.5, 6), "  12", WithMask(Number(12.5, 6), "###.#"), " 12.5"},
      {"code", Whole(350, 1, 0), "  350", Whole(350, 2, 0), " +350"},
      {"state", Number(120.0, 6), " 120", dashes, "----"},
      {"state of no value", dashes, "----", WithState(Number(120.0, 6), FIELD_BOXES), "\x18\x18\x18\x18"},
      {"double's high half", Number(120.0, 6), " 120", Number(130.0, 6), " 130"},
      {"text letter", Text("ABC", 3), "ABC  ", Text("ABD", 3), "ABD  "},
      {"text length", Text("ABC", 3), "ABC  ", Text("AB", 3), "AB   "},
      {"no value against a zero value", Number(0.0, 6), "   0", NoValue(Number(0.0, 6)), ""},
      {"text's 9th character", Text(kLong, 3, kMask27), kLong, Text(kLong9, 3, kMask27), kLong9},
      {"text's 27th character", Text(kLong, 3, kMask27), kLong, Text(kLong27, 3, kMask27), kLong27},
      {"transition altitude", Whole(12000, 17, 10000), "FL120", Whole(12000, 17, 18000), "12000"},
  });
}

TEST(Formats320, EachA320CodePrintsAsItsLandedFormat) {
  const int32_t i1234 = 1234, m5 = -5;
  const double minutes = 125.0, x = 12.5, inHg = 29.92;
  struct Case {
    int32_t lCode;
    const char* szMask;
    const void* pValue;
    const char* szOut;
  };
  const Case kCases[] = {
      {1, "#####", &i1234, " 1234"}, {9, "#####", &i1234, " 1234"}, {2, "###", &m5, " -5"},
      {3, "#####", "ABC", "ABC  "},  {7, "#####", "ABC", "ABC  "},  {19, "#####", "ABC", "ABC  "},
      {10, "####", &minutes, "0205"},  // 125 min: 2 h 05
      {6, "##.#", &x, "12.5"},       {14, "##.#", &x, "12.5"},    {18, "##.##", &inHg, "29.92"},
  };
  mcdu::ValueContext ctx;
  for (const Case& c : kCases) {
    char m[mcdu::kMaskSize] = {};
    std::strcpy(m, c.szMask);
    mcdu::FormatA320Value(ctx, m, c.lCode, FIELD_VALUE, c.pValue);
    EXPECT_STREQ(m, c.szOut) << c.lCode;
  }
  EXPECT_EQ(mcdu::A320Format(8), 11);
  EXPECT_EQ(mcdu::A320Format(12), 15);
  EXPECT_EQ(mcdu::A320Format(13), 16);
  EXPECT_EQ(mcdu::A320Format(16), 19);
  EXPECT_EQ(mcdu::A320Format(11), 9);
  EXPECT_EQ(mcdu::A320Format(0), 9);
}

TEST(Formats320, AltitudeIsAFlightLevelOnlyAboveTheTransitionAltitude) {
  struct Case {
    int32_t lTransAlt, lAlt;
    const char* szOut;
  };
  const Case kCases[] = {
      {10000, 35000, "FL350"}, {10000, 5000, " 5000"},  {10000, 10000, "10000"},
      {10000, 10001, "FL100"}, {0, 35000, "35000"},     {4000, 5000, "FL 50"},
      {10000, 35049, "FL350"},  // no rounding to tens, unlike the landed altitude
  };
  for (const Case& c : kCases) {
    mcdu::ValueContext ctx;
    ctx.lTransAlt = c.lTransAlt;
    char m[mcdu::kMaskSize] = "#####";
    mcdu::FormatA320Value(ctx, m, 17, FIELD_VALUE, &c.lAlt);
    EXPECT_STREQ(m, c.szOut) << c.lTransAlt << " " << c.lAlt;
  }
  // Forms of the mask stay the landed ones.
  mcdu::ValueContext ctx;
  char m[mcdu::kMaskSize] = "#####";
  const int32_t alt = 35000;
  mcdu::FormatA320Value(ctx, m, 17, FIELD_DASHES, &alt);
  EXPECT_STREQ(m, "-----");
}

TEST(Formats320, EntriesAreReadByTheSameMapWithAltitudeAsFeet) {
  mcdu::ValueContext ctx;
  ctx.lTransAlt = 10000;
  auto read = [&](int32_t code, const char* text, int32_t& out) {
    DataField f{0, FIELD_VALUE, code, nullptr, nullptr};
    char w[mcdu::kMaskSize] = {};
    std::strcpy(w, text);
    unsigned char v[mcdu::kValueSize] = {};
    const int32_t r = mcdu::ParseA320Entry(ctx, 0, 1, &f, w, v);
    std::memcpy(&out, v, sizeof out);
    return r;
  };
  int32_t v = 0;
  EXPECT_EQ(read(17, "FL350", v), 0);
  EXPECT_EQ(v, 35000);
  EXPECT_EQ(read(17, "5000", v), 0);
  EXPECT_EQ(v, 5000);
  EXPECT_EQ(read(9, "5000", v), 0);
  EXPECT_EQ(v, 5000);
  EXPECT_EQ(read(9, "FL350", v), mcdu::ENTRY_FORMAT_ERROR);
  EXPECT_EQ(read(17, "ABC", v), mcdu::ENTRY_FORMAT_ERROR);
  // The own fields carry A320 codes: the positions print as 4 and 5.
  mcdu::McduState& s = State();
  mcdu::InitVarMcdu(s, nullptr);
  EXPECT_EQ(s.Own.Value[3].lFormat, 4);
  EXPECT_EQ(s.Own.Value[19].lFormat, 5);
  EXPECT_EQ(s.Own.Value[0].lFormat, 6);
  EXPECT_EQ(s.Own.List[0].lFormat, 12);
}


// ---- the A320-only handlers and STEP PRED ----

namespace a320pages {

int32_t g_dirTo = 0;
std::vector<int32_t> g_otherPages;
std::vector<std::pair<int32_t, FPLN*>> g_steps;
std::vector<int32_t> g_checks;
int32_t g_checkAnswer = 0;
void DirToHeard(int32_t n) { g_dirTo = n; }
int32_t OtherMajCurPage(int32_t n) {
  g_otherPages.push_back(n);
  return 0;
}
void InsertStepHeard(int32_t a, FPLN* p) { g_steps.emplace_back(a, p); }
int32_t CheckStepHeard(int32_t kind, FPLN*, int32_t, int32_t alt) {
  g_checks.push_back(kind * 100000 + alt);
  return g_checkAnswer;
}

std::vector<int32_t> g_dupCmds, g_stored;
int32_t DupCmdHeard(int32_t c) {
  g_dupCmds.push_back(c);
  return 0;
}
int32_t StoreRteHeard(int32_t plan) {
  g_stored.push_back(plan);
  return 0;
}

std::vector<std::vector<int32_t>> g_otherMsgs;
int32_t OtherAffMessageTexte(int32_t mode, int32_t colour, int32_t number, const char*, int32_t redraw) {
  g_otherMsgs.push_back({mode, colour, number, redraw});
  return 0;
}

std::vector<std::pair<int32_t, int32_t>> g_altnList;
void AltnListHeard(int32_t a, int32_t i) { g_altnList.emplace_back(a, i); }

}  // namespace a320pages

class Pages320 : public Mcdu320 {
 protected:
  void SetUp() override {
    Mcdu320::SetUp();
    planner_ = std::make_unique<SPlanner>();
    mcdu::McduState& s = State();
    s.links.pPlanner = planner_.get();
    s.links.pManettes = &manettes_;
    other_.lCurPage = -1;
    other_.MajCurPage = a320pages::OtherMajCurPage;
    planner_->Services.DirToWpt = a320pages::DirToHeard;
    planner_->Services.InsertStep = a320pages::InsertStepHeard;
    planner_->Services.CheckStep = a320pages::CheckStepHeard;
    a320pages::g_dirTo = 0;
    a320pages::g_otherPages.clear();
    a320pages::g_steps.clear();
    a320pages::g_checks.clear();
    a320pages::g_checkAnswer = 0;
    s.Rec.lCurFpln = 0;
    s.Page = mcdu::PageWords{};
  }
  void TearDown() override {
    State().bOtherMcdu = 0;
    Mcdu320::TearDown();
  }
  void WithOther() {
    State().bOtherMcdu = 1;
    State().links.pOtherMcdu = &other_;
  }
  // The primary plan: elements named as given, ids 101.., all waypoints.
  EleFpln& Add(FPLN& p, const char* ident, int32_t type = 1) {
    elems_.push_back(std::make_unique<EleFpln>());
    EleFpln& e = *elems_.back();
    e.lType = type;
    e.lId = 101 + p.lNbL;
    e.lWindDir = -1;
    std::snprintf(e.szIdent, sizeof e.szIdent, "%s", ident);
    p.L[p.lNbL++] = &e;
    return e;
  }
  // STEP PRED's six fields on cells of the test.
  void BindStepPred(int32_t page) {
    ASSERT_EQ(mcdu::InitPageStruct(page, 6), 0);
    mcdu::SetPageField(page, 0, 2, 16, 1, 2, -1, "#####", &cells_[0]);
    mcdu::SetPageField(page, 1, 2, 1, 3, 3, 0, "#####", &cells_[1]);
    mcdu::SetPageField(page, 2, 1, 1, 7, 3, -1, "@@@", &cells_[2]);
    mcdu::SetPageField(page, 3, 1, 5, 7, 3, 1, "/@@@", &cells_[3]);
    mcdu::SetPageField(page, 4, 2, 13, 13, 8, -1, "     INSERT*", &cells_[4]);
    mcdu::SetPageField(page, 5, 2, 13, 13, 8, -1, "DELETE STEP*", &cells_[5]);
    cells_[0] = {0, 8, 3, title_, nullptr};
    cells_[1] = {0, 0, 17, &stepAlt_, nullptr};
    cells_[2] = {0, 0, 1, &windDir_, nullptr};
    cells_[3] = {0, 0, 1, &windSpd_, nullptr};
  }

  std::unique_ptr<SPlanner> planner_;
  std::vector<std::unique_ptr<EleFpln>> elems_;
  SManettes manettes_{};
  SMcdu other_{};
  DataField cells_[6] = {};
  char title_[32] = {};
  int32_t stepAlt_ = 0, windDir_ = 0, windSpd_ = 0;
};

TEST_F(Pages320, InitANextPageAndHistoryWindCallbacks) {
  using mcdu::TurnInitA320;
  // NEXT PAGE: refused while an engine runs, else INIT B.
  EXPECT_EQ(TurnInitA320(12), 1);
  manettes_.lEngineRunning[1] = 1;
  EXPECT_EQ(TurnInitA320(12), -2);
  // Other values pass unchanged.
  EXPECT_EQ(TurnInitA320(3), 3);
  // 4R: HISTORY WIND unless a temporary plan is shown on either MCDU.
  WithOther();
  EXPECT_EQ(TurnInitA320(10), mcdu::PAGE_WIND);
  other_.lCurFpln = 2;
  EXPECT_EQ(TurnInitA320(10), -1);
  EXPECT_EQ(TurnInitA320(10), -1);
  EXPECT_EQ(Queue(), std::vector<std::string>{"TMPY F-PLN EXISTS"});  // once
  other_.lCurFpln = 0;
  State().Rec.lCurFpln = 2;
  EXPECT_EQ(TurnInitA320(10), -1);
  EXPECT_EQ(Queue(), std::vector<std::string>{"TMPY F-PLN EXISTS"});
}

TEST_F(Pages320, McduMenuQueuesSelectDesiredSystemOnEntryOnlyAndLeavingRemovesIt) {
  EXPECT_EQ(mcdu::InitMcduMenu320(1), -1);
  EXPECT_TRUE(Queue().empty());
  EXPECT_EQ(mcdu::InitMcduMenu320(0), -1);
  mcdu::AffMessage(mcdu::MSG_QUEUE, 7, MCDU_MSG_DECELERATE, 0);
  EXPECT_EQ(Queue(), (std::vector<std::string>{"SELECT DESIRED SYSTEM", "DECELERATE"}));
  EXPECT_EQ(mcdu::QuitMcduMenu320(0), -1);
  EXPECT_EQ(Queue(), std::vector<std::string>{"DECELERATE"});
}

TEST_F(Pages320, DesForecastShowsAltitudesAboveTheTransitionAltitudeAsFlightLevels) {
  planner_->PrimaryFPLN.lTransAlt = 10000;
  planner_->SecondaryFPLN.lTransAlt = 18000;
  EXPECT_EQ(mcdu::InitDesWind320(0), -1);
  EXPECT_EQ(State().Page.lTransAlt, 10000);
  const int32_t alts[] = {12000, 10000};
  const char* want[] = {"FL120", "10000"};
  for (int32_t k = 0; k < 2; ++k) {
    char m[mcdu::kFieldMaskBytes] = "#####";
    mcdu::FormatFieldText(m, 17, FIELD_VALUE, &alts[k]);
    EXPECT_STREQ(m, want[k]);
  }
}

TEST_F(Pages320, SecInitAWorksOnTheSecondaryPlan) {
  EXPECT_EQ(mcdu::InitSecInitA320(0), -1);
  EXPECT_EQ(State().Rec.lCurFpln, 1);
}

TEST_F(Pages320, EraseOnDirToFliesTheChosenItemAndBringsBothMcdusToFplnA) {
  WithOther();
  other_.lCurPage = mcdu::PAGE_DIR_TO;
  other_.lFirstLine = 4;
  State().Rec.lFirstLine = 3;
  a320pages::g_dirTo = 99;
  EXPECT_EQ(mcdu::EraseDirTo(0), -1);
  EXPECT_EQ(a320pages::g_dirTo, -1);
  EXPECT_EQ(a320pages::g_otherPages, std::vector<int32_t>{mcdu::PAGE_FLIGHT_PLAN_A});
  EXPECT_EQ(other_.lFirstLine, 0);
  EXPECT_EQ(State().Rec.lFirstLine, 0);
  // The other MCDU on another page is left alone.
  other_.lCurPage = mcdu::PAGE_PROGRESS;
  other_.lFirstLine = 4;
  mcdu::EraseDirTo(0);
  EXPECT_EQ(a320pages::g_otherPages.size(), 1u);
  EXPECT_EQ(other_.lFirstLine, 4);
}

TEST_F(Pages320, DirToListFliesAtOnceUpToEndOfFplnAndRefusesManual) {
  FPLN& p = planner_->PrimaryFPLN;
  Add(p, "XFROM");                        // 0, beside 2L
  Add(p, "XA1");                          // 1
  Add(p, "MANUAL");                       // 2
  Add(p, "(LIM)", 13);                    // 3
  Add(p, "XDEST", 11);                    // 4
  Add(p, "", planner_traits::kEndFpln);   // 5: END OF F-PLN
  Add(p, "XALTN", 1);                     // 6: the alternate
  WithOther();
  other_.lCurPage = mcdu::PAGE_DIR_TO;
  struct Case {
    int32_t lFirstLine, lSlot, lResult, lTarget;
  };
  const Case kCases[] = {
      {0, 2, 0, 1},                            // XA1 on 3L
      {0, 5, 0, 4},                            // the destination on 6L
      {0, 3, mcdu::kResEntryRefused, 99},      // MANUAL
      {1, 3, mcdu::kResEntryRefused, 99},      // "(LIM)"
      {2, 5, 0, 0},                            // past END OF F-PLN the list wraps: XFROM, never the alternate
      {0, 0, mcdu::kResEntryRefused, 99},      // 1L is the ident entry
      {0, 6, mcdu::kResEntryRefused, 99},      // the right side
  };
  for (const Case& c : kCases) {
    a320pages::g_dirTo = 99;
    a320pages::g_otherPages.clear();
    State().Rec.lFirstLine = c.lFirstLine;
    EXPECT_EQ(mcdu::LskDirTo(c.lSlot), c.lResult) << c.lFirstLine << "/" << c.lSlot;
    EXPECT_EQ(a320pages::g_dirTo, c.lTarget) << c.lFirstLine << "/" << c.lSlot;
    if (c.lResult == 0) {
      EXPECT_EQ(State().Rec.lFirstLine, 0);
      EXPECT_EQ(a320pages::g_otherPages, std::vector<int32_t>{mcdu::PAGE_FLIGHT_PLAN_A});
    }
  }
}

TEST_F(Pages320, AcStatusTitleNamesTheModelOfTheAircraftCode) {
  struct Case {
    int32_t lAircraftType;
    const char* szVersion;
    const char* szTitle;
  };
  const Case kCases[] = {
      {1010, "115", "A319-115"}, {1001, "214", "A320-214"}, {1011, "211", "A321-211"},
      {1001, "A320-214", "A320-214"},  // a version that names the model takes no prefix
      {1010, "A320-214", "A319-A320-214"},
  };
  for (const Case& c : kCases) {
    host_->Record().lAircraftType = c.lAircraftType;
    std::snprintf(host_->Record().szAircraftVersion, sizeof host_->Record().szAircraftVersion, "%s", c.szVersion);
    mcdu::InitAcStatus(0);
    EXPECT_STREQ(State().Own.szText[0], c.szTitle) << c.lAircraftType << " " << c.szVersion;
  }
}

TEST_F(Pages320, DuplicateNamesSelectsByCommandNineShowsNmAtAnyLoadAndGoesBackOnEight) {
  auto db = std::make_unique<SDatabase>();
  db->CmdDupNames = a320pages::DupCmdHeard;
  State().links.pDatabase = db.get();
  host_->Record().lFmgsLoad = 2;
  a320pages::g_dupCmds.clear();
  mcdu::McduState& s = State();
  s.Rec.lCurPage = mcdu::PAGE_DUPLICATE_NAME;
  s.Pages[mcdu::PAGE_DUPLICATE_NAME].lRetPage = mcdu::PAGE_INIT_A;
  // The list: "NM" beside the distances shown, at load 2.
  db->lNbDup[0] = 2;
  db->dfDupNames[0][0][0].lState = FIELD_VALUE;
  for (int32_t i = 1; i < 5; ++i) db->dfDupNames[0][i][0].lState = FIELD_BLANK;
  EXPECT_EQ(mcdu::SelDupNames(0), -1);
  EXPECT_EQ(s.Own.Prompt[0].lState, FIELD_VALUE);
  EXPECT_EQ(s.Own.Prompt[1].lState, FIELD_BLANK);
  // Value 8: back to the return page, nothing chosen, the held entry dropped.
  mcdu::DupPending(s) = 1;
  a320pages::g_dupCmds.clear();
  const int32_t first = db->lDupFirst[0];
  EXPECT_EQ(mcdu::SelDupNames(8), mcdu::PAGE_INIT_A);
  EXPECT_EQ(mcdu::DupPending(s), 0);
  EXPECT_TRUE(a320pages::g_dupCmds.empty());
  EXPECT_EQ(db->lDupFirst[0], first);
  // A choice goes through DATABASE's command 9.
  EXPECT_EQ(mcdu::SelDupNames(4), mcdu::PAGE_INIT_A);
  EXPECT_EQ(a320pages::g_dupCmds, std::vector<int32_t>{9});
  EXPECT_EQ(db->lDupFirst[0], first + 1);
  EXPECT_EQ(mcdu::SelDupNames(9), -1);
  State().links.pDatabase = nullptr;
}

TEST_F(Pages320, AFourthStoredRouteIsRefusedAsStoredRouteFull) {
  auto db = std::make_unique<SDatabase>();
  db->StoreRte = a320pages::StoreRteHeard;
  State().links.pDatabase = db.get();
  a320pages::g_stored.clear();
  State().Own.Prompt[0].lState = FIELD_VALUE;
  db->lNbStoredRtes = 2;
  EXPECT_EQ(mcdu::StoreNewRte(0), mcdu::PAGE_STORED_ROUTE);
  EXPECT_EQ(a320pages::g_stored, std::vector<int32_t>{1});
  db->lNbStoredRtes = 3;
  EXPECT_EQ(mcdu::StoreNewRte(0), -1);
  EXPECT_EQ(a320pages::g_stored.size(), 1u);
  EXPECT_EQ(std::string(State().ScratchMsg), "STORED ROUTE FULL");
  State().links.pDatabase = nullptr;
}

TEST_F(Pages320, LatRevHoldWithoutDestinationTellsBothMcdusThePositionIsInvalid) {
  WithOther();
  other_.AffMessageTexte = a320pages::OtherAffMessageTexte;
  a320pages::g_otherMsgs.clear();
  State().Own.Prompt[5].lState = FIELD_VALUE;  // <HOLD shown
  EXPECT_EQ(mcdu::LskLatRev(2), 0);
  ASSERT_EQ(State().lQueueNewest, 0);
  EXPECT_STREQ(State().Queue[0].szText, "A/C POSITION INVALID");
  EXPECT_EQ(State().Queue[0].lColour, 8);
  EXPECT_EQ(a320pages::g_otherMsgs, (std::vector<std::vector<int32_t>>{{2, 8, 3, 1}}));
  // With a destination the key opens HOLD and posts nothing.
  std::memcpy(planner_->PrimaryFPLN.szTo, "XDES", 5);
  EXPECT_EQ(mcdu::LskLatRev(2), 0);
  EXPECT_EQ(State().lQueueNewest, 0);
  EXPECT_EQ(a320pages::g_otherMsgs.size(), 1u);
}

// LAT REV's A320 prompts: VIA/GO TO (11) takes AIRWAYS' place and rule,
// NEXT WPT opens PLANNER's 3R field; SEC LAT REV has its OFFSET (10) and
// VIA/GO TO (9).
TEST_F(Pages320, LatRevViaGoToFollowsTheIcaoCodeAndNextWptOpensThe3RField) {
  namespace pt = planner_traits;
  SPlanner& pl = *planner_;
  DataField* df = pl.Fields.df;
  FPLN& p = pl.PrimaryFPLN;
  Add(p, "XORG", pt::kOrigin);
  EleFpln& lettered = Add(p, "WPT1", pt::kWaypoint);
  std::memcpy(lettered.szIcao, "LF", 3);
  EleFpln& numbered = Add(p, "WPT2", pt::kWaypoint);
  std::memcpy(numbered.szIcao, "12", 3);
  Add(p, "XDES", pt::kDest);
  for (int32_t k = 0; k < p.lNbL; ++k) p.L[k]->lLegKind = pt::kLegTF;  // legs to a fix
  struct Case {
    int32_t i;
    bool bVia;
  };
  for (const Case c : {Case{1, true}, Case{2, false}}) {
    SCOPED_TRACE(c.i);
    State().Page.iNoWpt = c.i;
    EXPECT_EQ(mcdu::InitLatRev(0), -1);
    EXPECT_EQ(State().Own.Prompt[11].lState, c.bVia ? FIELD_VALUE : FIELD_BLANK);  // VIA/GO TO
    EXPECT_EQ(mcdu::ChkLatRev(7), c.bVia ? -1 : MCDU_MSG_NOT_ALLOWED);               // 2R
    for (PlannerField f : {PF_LatRevVia, PF_LatRevGoTo})  // the entry under the label
      EXPECT_EQ(df[f].lState, c.bVia ? FIELD_BRACKETS : FIELD_BLANK);
    EXPECT_EQ(State().Own.Prompt[4].lState, FIELD_VALUE);                             // NEXT WPT
    EXPECT_EQ(df[PF_LatRev3R].lState, FIELD_BRACKETS);
    EXPECT_EQ(State().Own.Prompt[2].lState, FIELD_BLANK);  // OFFSET only at a plan's start
  }
  // The destination and the origin: NEXT WPT again, no VIA/GO TO.
  for (int32_t i : {3, 0}) {
    State().Page.iNoWpt = i;
    mcdu::InitLatRev(0);
    EXPECT_EQ(df[PF_LatRev3R].lState, FIELD_BRACKETS);
    EXPECT_EQ(State().Own.Prompt[11].lState, FIELD_BLANK);
    EXPECT_EQ(df[PF_LatRevVia].lState, FIELD_BLANK);
    EXPECT_EQ(df[PF_LatRevGoTo].lState, FIELD_BLANK);
  }
  // A leg ending nowhere fixed into the lettered waypoint: no VIA/GO TO.
  p.L[0]->lLegKind = pt::kLegVA;
  State().Page.iNoWpt = 1;
  mcdu::InitLatRev(0);
  EXPECT_EQ(State().Own.Prompt[11].lState, FIELD_BLANK);
  EXPECT_EQ(df[PF_LatRevVia].lState, FIELD_BLANK);
  p.L[0]->lLegKind = pt::kLegTF;

  // SEC LAT REV at a secondary plan starting at a waypoint: OFFSET offered.
  FPLN& sec = pl.SecondaryFPLN;
  EleFpln& first = Add(sec, "WPT9", pt::kWaypoint);
  std::memcpy(first.szIcao, "LF", 3);
  Add(sec, "XDES", pt::kDest);
  State().Page.iNoWpt = 0;
  EXPECT_EQ(mcdu::InitSecLatRev(0), -1);
  EXPECT_EQ(State().Own.Prompt[10].lState, FIELD_VALUE);
  EXPECT_EQ(df[PF_SecLatRevOffset].lState, FIELD_BRACKETS);
  EXPECT_EQ(mcdu::ChkSecLatRev(1), -1);  // 2L
  sec.lOffsetActive = 1;
  sec.dOffsetNm = -7.5;
  mcdu::InitSecLatRev(0);
  EXPECT_EQ(df[PF_SecLatRevOffset].lState, FIELD_VALUE);
  // The field shows its value cell: the plan's offset is written there.
  double shown = 0.0;
  std::memcpy(&shown, pl.Fields.Values.SecLatRevOffset.cBytes, sizeof shown);
  EXPECT_EQ(shown, -7.5);
  std::memcpy(&shown, pl.Fields.Values.LatRevOffset.cBytes, sizeof shown);
  EXPECT_EQ(shown, 0.0);  // the primary page's cell untouched
  // At its destination: no OFFSET, NEXT WPT in the secondary 3R field.
  State().Page.iNoWpt = 1;
  mcdu::InitSecLatRev(0);
  EXPECT_EQ(State().Own.Prompt[10].lState, FIELD_BLANK);
  EXPECT_EQ(mcdu::ChkSecLatRev(1), MCDU_MSG_NOT_ALLOWED);
  EXPECT_EQ(df[PF_SecLatRev3R].lState, FIELD_BRACKETS);
  EXPECT_EQ(df[PF_LatRev3R].lState, FIELD_BRACKETS);  // the primary page's field untouched
}

TEST_F(Pages320, RadNavKeepsTheBfoFlagsInTheMcduAndTakesAShownAdfAsTuned) {
  auto rn = std::make_unique<SRadioNav>();
  State().links.pRadioNav = rn.get();
  rn->lAdfBfo[0] = rn->lAdfBfo[1] = 7;
  rn->df[0][RNF_ADF1_IDENT].lState = FIELD_VALUE;  // shown, not entered
  rn->df[0][RNF_ADF2_IDENT].lEntered = 1;          // entered, not shown
  rn->df[0][RNF_ADF2_IDENT].lState = FIELD_BRACKETS;
  rn->df[0][RNF_ADF2_FREQ].lState = FIELD_BRACKETS;
  mcdu::InitRadNav(0);
  EXPECT_EQ(State().lAdfBfo[0], 1);
  EXPECT_EQ(State().lAdfBfo[1], 1);
  EXPECT_EQ(mcdu::LskRadNav(5), 0);  // ADF1 BFO selected
  EXPECT_EQ(State().lAdfBfo[0], 0);
  EXPECT_EQ(mcdu::LskRadNav(5), mcdu::kResEntryRefused);
  EXPECT_EQ(mcdu::LskRadNav(11), mcdu::kResEntryRefused);  // ADF2 not tuned
  EXPECT_EQ(mcdu::ClrRadNav(5), 0);
  EXPECT_EQ(State().lAdfBfo[0], 1);
  // RADIONAV's words are not the A320's.
  EXPECT_EQ(rn->lAdfBfo[0], 7);
  EXPECT_EQ(rn->lAdfBfo[1], 7);
  State().links.pRadioNav = nullptr;
}

TEST_F(Pages320, InitBShowsThePlanValuesWithoutFuelPlanning) {
  SPlanner& pl = *planner_;
  DataField* df = pl.Fields.df;
  FPLN& p = pl.PrimaryFPLN;
  host_->Record().lUnitLb = 1;
  p.dZfw = 60.0;
  p.dTow = 70.0;
  p.dBlock = 12.0;
  p.dTripFuel = 5.0;
  std::snprintf(State().Own.szText[0], sizeof State().Own.szText[0], "KEEP");
  pl.Fields.Pages.Plan[0].lFuelPlanState = 0;
  df[PF_InitBZfw].lState = FIELD_VALUE;
  df[PF_InitBBlock].lState = FIELD_BOXES;
  // Before the block: no TOW, no predictions.
  EXPECT_EQ(mcdu::InitInitB(0), -1);
  EXPECT_EQ(df[PF_InitBTow].lState, FIELD_DASHES_FIXED);
  EXPECT_EQ(df[PF_InitB2L].lState, FIELD_DASHES_FIXED);
  EXPECT_EQ(df[PF_InitB6L_2].lState, FIELD_DASHES_FIXED);
  EXPECT_EQ(df[PF_InitBFinalTime].lState, FIELD_VALUE_LARGE);
  EXPECT_NEAR(pl.Fields.Pages.Plan[0].dZfwShown, 132.275, 0.001);  // 60 t in thousands of pounds
  // With the block and predictions: the values in the crew's unit; no
  // alternate: its fuel dashed.
  df[PF_InitBBlock].lState = FIELD_VALUE;
  p.lPredValid = 1;
  mcdu::InitInitB(0);
  EXPECT_EQ(df[PF_InitBTow].lState, FIELD_VALUE);
  EXPECT_NEAR(pl.Fields.Pages.Plan[0].dTowShown, 154.321, 0.001);
  EXPECT_EQ(df[PF_InitB2L].lState, FIELD_VALUE);
  EXPECT_NEAR(pl.Fields.Pages.Plan[0].dTripShown, 11.023, 0.001);
  EXPECT_NEAR(pl.Fields.Pages.Plan[0].dBlockShown, 26.455, 0.001);
  EXPECT_EQ(df[PF_InitB4L].lState, FIELD_DASHES_FIXED);
  // No fuel-planning title or prompt is written.
  EXPECT_STREQ(State().Own.szText[0], "KEEP");
  EXPECT_EQ(df[PF_InitBBlock].lState, FIELD_VALUE);
}

TEST_F(Pages320, ProgNamesTheSpeedModeInA320TextsAndShowsNoVerticalDeviation) {
  SPlanner& pl = *planner_;
  steerer_.lPhase = PHASE_DESCENT;
  steerer_.lLatManaged = 2;  // managed lateral guidance: the A330/A340 page would show VDEV
  steerer_.dDistToLand = 42.0;
  pl.PrimaryFPLN.dDistDest = 57.0;
  SFcu fcu{};
  State().links.pFcu = &fcu;
  pl.Fields.Pages.lEngOut = 1;  // no engine-out text on the A320
  struct Case {
    int32_t lSpdMode, lMach;
    const char* szText;
  };
  const Case kCases[] = {{1, 0, "ECON  "}, {0, 1, "MACH  "}, {0, 0, " SPD  "}};
  for (const Case& c : kCases) {
    steerer_.lSpdMode = c.lSpdMode;
    fcu.lSpdManaged = c.lMach;
    EXPECT_EQ(mcdu::InitProg(1), -1);
    EXPECT_STREQ(State().Own.szText[0], c.szText);
  }
  EXPECT_EQ(State().Own.Prompt[0].lState, FIELD_EMPTY);  // VDEV=
  EXPECT_EQ(State().Own.Text[1].lState, FIELD_EMPTY);
  EXPECT_EQ(pl.Fields.df[PF_Prog2R].lState, FIELD_VALUE);
  EXPECT_EQ(pl.Fields.df[PF_ProgS6R].lState, FIELD_VALUE);
  EXPECT_EQ(pl.Fields.Pages.dProgShown[0], 42.0);
  EXPECT_EQ(pl.Fields.Pages.dProgShown[1], 57.0);
  EXPECT_STREQ(State().Own.szText[3], "DES");
}

TEST_F(Pages320, ProgTitleIsTheFlightNumberOfTheActivePlan) {
  SPlanner& pl = *planner_;
  steerer_.lPhase = PHASE_PREFLIGHT;
  // Ten characters, the field's whole width; then a shorter number replaces it.
  for (const char* nbr : {"AIB1234567", "AIB12"}) {
    std::snprintf(pl.PrimaryFPLN.szFltNbr, sizeof pl.PrimaryFPLN.szFltNbr, "%s", nbr);
    std::snprintf(pl.SecondaryFPLN.szFltNbr, sizeof pl.SecondaryFPLN.szFltNbr, "SEC9");
    EXPECT_EQ(mcdu::InitProg(0), -1);
    EXPECT_STREQ(pl.Fields.Values.ProgTitle, nbr);
    EXPECT_EQ(pl.Fields.df[PF_ProgTitle].lState, FIELD_VALUE);
  }
}

// F-PLN A/B, TMPY A/B, CLB/DES F-PLN and DIR TO title the active plan's
// flight number, as PROG does; an active offset blanks it.
TEST_F(Pages320, FplnTitleIsTheFlightNumberOfTheActivePlan) {
  namespace pt = planner_traits;
  SPlanner& pl = *planner_;
  steerer_.lPhase = PHASE_PREFLIGHT;
  for (FPLN* p : {&pl.PrimaryFPLN, &pl.TmpyFPLN}) {
    Add(*p, "XORG", pt::kOrigin);
    Add(*p, "XA1");
    Add(*p, "XDEST", pt::kDest);
    Add(*p, "", pt::kEndFpln);
  }
  std::snprintf(pl.TmpyFPLN.szFltNbr, sizeof pl.TmpyFPLN.szFltNbr, "TMP1");
  std::snprintf(pl.SecondaryFPLN.szFltNbr, sizeof pl.SecondaryFPLN.szFltNbr, "SEC9");
  struct Page {
    int32_t lPage;
    mcdu::PageFn pf;
  };
  const Page pages[] = {{64, mcdu::InitFplnA},       {65, mcdu::InitFplnB}, {70, mcdu::InitTmpyA},
                        {71, mcdu::InitTmpyB},       {104, mcdu::InitFplnClbDes}, {80, mcdu::InitDirTo}};
  DataField& title = pl.Fields.df[PF_FplnATitle];
  for (const Page& pg : pages) {
    // Ten characters, the field's whole width; then a shorter number replaces it.
    for (const char* nbr : {"AIB1234567", "AIB12"}) {
      std::snprintf(pl.PrimaryFPLN.szFltNbr, sizeof pl.PrimaryFPLN.szFltNbr, "%s", nbr);
      State().Rec.lCurPage = pg.lPage;
      State().Rec.lFirstLine = 0;
      State().lFplnAB = 1;
      title.lState = FIELD_EMPTY;
      pg.pf(0);
      EXPECT_STREQ(pl.Fields.Values.FplnATitle, nbr) << pg.lPage;
      EXPECT_EQ(title.lState, FIELD_VALUE) << pg.lPage;
    }
  }
  pl.PrimaryFPLN.lOffsetActive = 1;
  mcdu::InitFplnA(0);
  EXPECT_EQ(title.lState, FIELD_BLANK);
}

TEST_F(Pages320, FuelPredShowsTheArrivalLinesOnTheA320Descriptors) {
  SPlanner& pl = *planner_;
  DataField* df = pl.Fields.df;
  FPLN& p = pl.PrimaryFPLN;
  std::memcpy(p.szTo, "XDES", 5);
  p.lPredValid = 1;
  p.dDestUtc = 754.0;
  pl.Fields.Pages.Plan[0].dDestEfob = 4.5;
  p.dExtraFuel = 1.25;
  p.dExtraTime = 12.0;
  manettes_.lEngineRunning[0] = 1;
  host_->Record().lFmgsLoad = 4;
  EXPECT_EQ(mcdu::InitFuelPred(0), -1);
  const PlannerFieldValues& v = pl.Fields.Values;
  EXPECT_STREQ(v.FuelPred1L, "XDES");
  EXPECT_STREQ(v.FuelPred2L, "NONE");
  EXPECT_EQ(v.FuelPred1L_2, 754.0);
  EXPECT_EQ(v.FuelPred1R, 4.5);
  EXPECT_EQ(df[PF_FuelPred1L_2].lState, FIELD_VALUE);
  EXPECT_EQ(df[PF_FuelPred1R].lState, FIELD_VALUE);
  EXPECT_EQ(df[PF_FuelPred2L_2].lState, FIELD_DASHES_FIXED);  // no alternate
  EXPECT_EQ(df[PF_FuelPred2R].lState, FIELD_DASHES_FIXED);
  EXPECT_EQ(v.FuelPred6L, 1.25);
  EXPECT_EQ(v.FuelPred6L_2, 12.0);
  EXPECT_EQ(df[PF_FuelPred6L].lState, FIELD_VALUE);
  EXPECT_EQ(df[PF_FuelPred6L_2].lState, FIELD_VALUE);
  // No engine running: no extra fuel.
  manettes_.lEngineRunning[0] = 0;
  mcdu::InitFuelPred(0);
  EXPECT_EQ(df[PF_FuelPred6L].lState, FIELD_DASHES_FIXED);
}

TEST_F(Pages320, AlternateDrawsItsNmUnitOnlyBeforeLoadTwo) {
  planner_->Fields.Procs.InitAltnList = a320pages::AltnListHeard;
  planner_->Fields.Procs.InitSecAltnList = a320pages::AltnListHeard;
  struct Case {
    int32_t lLoad, lAltn, lSecAltn;
  };
  const Case kCases[] = {{0, FIELD_VALUE, FIELD_VALUE},
                         {1, FIELD_VALUE, FIELD_VALUE},
                         {2, FIELD_EMPTY, FIELD_VALUE},
                         {4, FIELD_EMPTY, FIELD_VALUE}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lLoad);
    host_->Record().lFmgsLoad = c.lLoad;
    EXPECT_EQ(mcdu::InitAltn(1), -1);
    EXPECT_EQ(State().Own.Prompt[7].lState, c.lAltn);
    EXPECT_EQ(mcdu::InitSecAltn(1), -1);
    EXPECT_EQ(State().Own.Prompt[7].lState, c.lSecAltn);
  }
}

TEST_F(Pages320, AlternateEnterValueTwoOnlyRefreshesTheList) {
  planner_->Fields.Procs.InitAltnList = a320pages::AltnListHeard;
  planner_->Fields.Procs.InitSecAltnList = a320pages::AltnListHeard;
  a320pages::g_altnList.clear();
  State().Own.Prompt[1].lState = 77;
  EXPECT_EQ(mcdu::InitAltn(2), -1);
  EXPECT_EQ(mcdu::InitSecAltn(2), -1);
  EXPECT_EQ(a320pages::g_altnList, (std::vector<std::pair<int32_t, int32_t>>{{3, 0}, {3, 0}}));
  EXPECT_EQ(State().Own.Prompt[1].lState, 77);  // the page is not rebuilt
  // Value 1 rebuilds the page from the list shown.
  a320pages::g_altnList.clear();
  mcdu::InitAltn(1);
  EXPECT_EQ(a320pages::g_altnList, (std::vector<std::pair<int32_t, int32_t>>{{1, 0}}));
}

TEST_F(Pages320, FindLimElemTakesTheFirstLimOfTheKindAsked) {
  FPLN& p = planner_->PrimaryFPLN;
  Add(p, "XA1");
  Add(p, "(LIM)X", 13);                // not "(LIM)"
  Add(p, "(LIM)", 1);                  // not a pseudo waypoint
  EleFpln& des = Add(p, "(LIM)", 13);  // index 3, descent kind
  des.lLegWord = 3;
  EXPECT_EQ(mcdu::FindLimElem(p, 1), 4);  // no climb "(LIM)": the count
  EXPECT_EQ(mcdu::FindLimElem(p, 0), 3);
  Add(p, "(LIM)", 13);                    // index 4, climb kind
  EXPECT_EQ(mcdu::FindLimElem(p, 1), 4);
  EXPECT_EQ(mcdu::FindLimElem(p, 0), 3);
  FPLN empty{};
  EXPECT_EQ(mcdu::FindLimElem(empty, 1), 0);
}

TEST_F(Pages320, VertRevRefreshWithoutLimKeepsItsRevisedElement) {
  FPLN& p = planner_->PrimaryFPLN;
  Add(p, "XA1");
  Add(p, "XA2");
  Add(p, "XA3");
  mcdu::McduState& s = State();
  s.Page.iNoWpt = 2;
  s.Page.lRevWptId = 103;
  planner_->lRevWpt = 2;
  mcdu::RefreshLimRevision(s);
  EXPECT_EQ(s.Page.iNoWpt, 2);
  EXPECT_EQ(s.Page.lRevWptId, 103);
  EXPECT_EQ(planner_->lRevWpt, 2);
  // With a climb "(LIM)" a revised "(LIM)" that the predictions rebuilt
  // (its id gone) follows the plan's new one.
  Add(p, "(LIM)", 13);
  s.Page.iNoWpt = 1;
  s.Page.lRevWptId = 90;
  planner_->lRevWpt = 1;
  mcdu::RefreshLimRevision(s);
  EXPECT_EQ(s.Page.iNoWpt, 3);
  EXPECT_EQ(s.Page.lRevWptId, 104);
  EXPECT_EQ(planner_->lRevWpt, 3);
  // A waypoint still in the plan stays revised, at its new index when a
  // pseudo waypoint went in before it.
  s.Page.iNoWpt = 1;
  s.Page.lRevWptId = 102;
  planner_->lRevWpt = 1;
  std::swap(p.L[1], p.L[3]);  // XA1, (LIM), XA3, XA2
  mcdu::RefreshLimRevision(s);
  EXPECT_EQ(s.Page.iNoWpt, 3);
  EXPECT_EQ(s.Page.lRevWptId, 102);
  EXPECT_EQ(planner_->lRevWpt, 3);
}

TEST_F(Pages320, StepPredForAnElementWithoutStepOffersInsert) {
  BindStepPred(mcdu::PAGE_STEP_PRED);
  FPLN& p = planner_->PrimaryFPLN;
  p.lCrzFl = 310;
  p.lTransAlt = 18000;
  Add(p, "XA1");
  Add(p, "XA2");
  State().Page.iNoWpt = 1;
  EXPECT_EQ(mcdu::InitStepPred(0), -1);
  EXPECT_STREQ(title_, "XA2");
  EXPECT_EQ(cells_[1].lState, FIELD_BOXES);
  EXPECT_EQ(cells_[2].lState, FIELD_DASHES_FIXED);
  EXPECT_EQ(cells_[3].lState, FIELD_DASHES_FIXED);
  EXPECT_EQ(cells_[4].lState, FIELD_VALUE);  // INSERT*
  EXPECT_EQ(cells_[5].lState, 0);
  EXPECT_EQ(State().Page.lTransAlt, 18000);
  EXPECT_EQ(State().Page.lRevWptId, 102);
  EXPECT_EQ(planner_->lRevWpt, 1);
  EXPECT_TRUE(Queue().empty());
  EXPECT_TRUE(a320pages::g_checks.empty());
}

TEST_F(Pages320, StepsAtOtherElementsQueueOnEntryOnly) {
  BindStepPred(mcdu::PAGE_STEP_PRED);
  FPLN& p = planner_->PrimaryFPLN;
  p.lCrzFl = 310;
  p.lStepClbPending = 1;
  p.lStepDefinedAlt = 35000;
  Add(p, "XA1");
  EleFpln& a = Add(p, "XA2");
  EleFpln& b = Add(p, "XA3");
  EleFpln& own = Add(p, "XA4");
  Add(p, "XDEST", 11).lStepFlag = 1;  // not a waypoint kind
  a.lStepFlag = b.lStepFlag = own.lStepFlag = 1;
  own.lStepAlt = 35000;
  own.lWindDir = 270;
  own.lWindSpd = 45;
  p.lStepClbFlag = p.lStepClbWord = 1;
  State().Page.iNoWpt = 3;
  mcdu::InitStepPred(0);
  EXPECT_EQ(Queue(), (std::vector<std::string>{"STEP DEFINED AT XA2", "STEP DEFINED AT XA3"}));
  // The step here is the defined one: DELETE STEP*, its altitude and wind.
  EXPECT_EQ(cells_[1].lState, FIELD_VALUE);
  EXPECT_EQ(stepAlt_, 35000);
  EXPECT_EQ(cells_[4].lState, 0);
  EXPECT_EQ(cells_[5].lState, FIELD_VALUE);
  EXPECT_EQ(cells_[2].lState, FIELD_VALUE);
  EXPECT_EQ(windDir_, 270);
  EXPECT_EQ(windSpd_, 45);
  EXPECT_EQ(cells_[2].lEntered, 1);
  // A wind entry is refused while DELETE STEP* is shown; others pass.
  EXPECT_EQ(mcdu::ChkStepPred(2), 0);
  EXPECT_EQ(mcdu::ChkStepPred(0), -1);
  // The refresh after a STEP ALT entry queues nothing more.
  EXPECT_EQ(mcdu::MajStepPred(1), -1);
  EXPECT_EQ(Queue().size(), 2u);
}

TEST_F(Pages320, CheckedStepAltitudeOffersInsertWhenCheckStepRefusesIt) {
  BindStepPred(mcdu::PAGE_STEP_PRED);
  FPLN& p = planner_->PrimaryFPLN;
  p.lCrzFl = 310;
  p.lStepWindWord = 1;
  Add(p, "XA1");
  EleFpln& e = Add(p, "XA2");
  e.lStepAlt = 27000;  // below CRZ FL: a descent
  State().Page.iNoWpt = 1;
  a320pages::g_checkAnswer = 1;
  mcdu::InitStepPred(1);
  EXPECT_EQ(a320pages::g_checks, std::vector<int32_t>{27000});  // kind 0: descent
  EXPECT_EQ(cells_[4].lState, FIELD_VALUE);
  EXPECT_EQ(cells_[2].lState, FIELD_VALUE);  // the check word shows the wind
  EXPECT_EQ(cells_[2].lEntered, 0);          // no entered wind: small font
  // Judged feasible but not the defined step: no prompt.
  a320pages::g_checkAnswer = 0;
  mcdu::InitStepPred(1);
  EXPECT_EQ(cells_[4].lState, 0);
  EXPECT_EQ(cells_[5].lState, 0);
}

TEST_F(Pages320, StepPred6RInsertsAndGoesToTheLastFplnLayout) {
  BindStepPred(mcdu::PAGE_STEP_PRED);
  FPLN& p = planner_->PrimaryFPLN;
  p.lCrzFl = 310;
  Add(p, "XA1");
  Add(p, "XA2");
  mcdu::McduState& s = State();
  s.Page.iNoWpt = 1;
  mcdu::InitStepPred(0);
  // Any slot but 6L and 6R is refused.
  EXPECT_EQ(mcdu::LskStepPred(0), mcdu::kResEntryRefused);
  EXPECT_EQ(mcdu::LskStepPred(11), 0);
  ASSERT_EQ(a320pages::g_steps.size(), 1u);
  EXPECT_EQ(a320pages::g_steps[0].first, 1);
  EXPECT_EQ(a320pages::g_steps[0].second, &p);
  // With no prompt shown 6R is refused and calls nothing.
  cells_[4].lState = 0;
  EXPECT_EQ(mcdu::LskStepPred(11), mcdu::kResEntryRefused);
  cells_[5].lState = FIELD_VALUE;
  EXPECT_EQ(mcdu::LskStepPred(11), 0);
  ASSERT_EQ(a320pages::g_steps.size(), 2u);
  EXPECT_EQ(a320pages::g_steps[1].first, 2);
}

TEST_F(Pages320, StepPred6RAfterTheRevisedElementWasSequencedChangesNothing) {
  BindStepPred(mcdu::PAGE_STEP_PRED);
  FPLN& p = planner_->PrimaryFPLN;
  p.lCrzFl = 310;
  Add(p, "XA1");
  Add(p, "XA2");
  Add(p, "XA3");
  mcdu::McduState& s = State();
  s.Page.iNoWpt = 1;
  mcdu::InitStepPred(0);
  ASSERT_EQ(cells_[4].lState, FIELD_VALUE);
  // XA1 sequenced, then XA2 (the revised one): the plan starts at XA3.
  p.L[0] = p.L[2];
  p.lNbL = 1;
  planner_->lRevWpt = 1;
  EXPECT_EQ(mcdu::LskStepPred(11), mcdu::kResEntryRefused);
  EXPECT_TRUE(a320pages::g_steps.empty());
}

TEST_F(Pages320, SecStepPredShowsTheSecondaryPlansDescentWind) {
  BindStepPred(mcdu::PAGE_SEC_STEP_PRED);
  FPLN& p = planner_->SecondaryFPLN;
  p.lCrzFl = 310;
  p.lStepDesFlag = p.lStepDesWord = 1;
  p.dStepDes[0] = 180.9;
  p.dStepDes[1] = 20.6;
  Add(p, "XB1");
  Add(p, "XB2").lStepAlt = 25000;
  State().Rec.lCurFpln = 1;
  State().Page.iNoWpt = 1;
  EXPECT_EQ(mcdu::InitSecStepPred(0), -1);
  EXPECT_STREQ(title_, "XB2");
  EXPECT_EQ(cells_[2].lState, FIELD_VALUE);
  EXPECT_EQ(windDir_, 180);
  EXPECT_EQ(windSpd_, 20);
  EXPECT_EQ(cells_[2].lEntered, 1);
  EXPECT_EQ(cells_[4].lState, FIELD_VALUE);
  // 6R inserts on the secondary plan.
  EXPECT_EQ(mcdu::LskSecStepPred(11), 0);
  ASSERT_EQ(a320pages::g_steps.size(), 1u);
  EXPECT_EQ(a320pages::g_steps[0].second, &p);
}

// HISTORY WIND: the labels follow PLANNER's words (HISTORY shown, the line
// that holds CRZ FL, inserted); INSERT* once, then "NOT ALLOWED".
TEST_F(Pages320, HistoryWindLabelsFollowPlannersWordsAndInsertGoesOnce) {
  BuildInCode(mcdu::PAGE_WIND, 22);
  const mcdu::SMcduPage& p = State().Pages[mcdu::PAGE_WIND];
  auto shown = [&](int32_t k) { return p.pField[k].pDataField->lState == FIELD_VALUE; };
  // The labels and the five lines where the page lays them out.
  EXPECT_STREQ(p.pField[0].szMask, "HISTORY");
  EXPECT_STREQ(p.pField[4].szMask, "CRZ FL");
  EXPECT_EQ(p.pField[4].lLine, 8);
  EXPECT_STREQ(p.pField[6].szMask, "INSERT*");
  EXPECT_EQ(p.pField[6].lLine, 13);
  EXPECT_EQ(p.pField[7 + 3 * 4].pDataField, &planner_->Fields.df[PF_HistWindDir5_320]);
  EXPECT_EQ(p.pField[8 + 3 * 4].pDataField, &planner_->Fields.df[PF_HistWindSpd5_320]);
  EXPECT_EQ(p.pField[9].pDataField, &planner_->Fields.df[PF_HistoryWindLine1FlightLevel]);
  EXPECT_EQ(p.pField[9].lLine, 3);
  EXPECT_EQ(p.pField[8].lProc, 0);  // a speed entry runs callback 0
  EXPECT_EQ(p.Proc[0].pf, mcdu::InsertHistWind320);
  EXPECT_EQ(p.Proc[1].lValue, 2);

  A320PageWords& w = planner_->Fields.Words;
  w = {0, 1, 3, 0};
  for (int32_t k = 0; k < 7; ++k) p.pField[k].pDataField->lState = FIELD_VALUE;
  EXPECT_EQ(mcdu::InitHistWind320(0), -1);
  EXPECT_TRUE(shown(0));
  for (int32_t k = 1; k <= 5; ++k) EXPECT_EQ(shown(k), k == 4) << k;  // line 4 holds CRZ FL
  EXPECT_TRUE(shown(6));
  // No cruise line, history hidden: only INSERT*.
  w = {0, 0, -1, 0};
  mcdu::InitHistWind320(0);
  for (int32_t k = 0; k <= 5; ++k) EXPECT_FALSE(shown(k)) << k;
  EXPECT_TRUE(shown(6));
  // A speed entry blanks HISTORY once PLANNER hides it.
  w = {0, 1, -1, 0};
  mcdu::InitHistWind320(0);
  EXPECT_TRUE(shown(0));
  EXPECT_EQ(mcdu::InsertHistWind320(1), -1);
  EXPECT_TRUE(shown(0));
  w.lHistShown = 0;
  EXPECT_EQ(mcdu::InsertHistWind320(1), -1);
  EXPECT_FALSE(shown(0));

  // INSERT* out of preflight: labels blanked, the page stays; the cruise
  // line's shown wind goes to the cruise-wind words.
  planner_->Fields.df[PF_HistoryWindLine2FlightLevel].lState = FIELD_VALUE;
  planner_->Fields.Pages.HistoryWind[1] = {270, 45, 310, 0};
  w = {0, 1, 1, 0};
  steerer_.lPhase = PHASE_CLIMB;
  mcdu::InitHistWind320(0);
  EXPECT_EQ(mcdu::InsertHistWind320(2), -1);
  EXPECT_EQ(w.lHistInserted, 1);
  EXPECT_EQ(w.lHistShown, 0);
  EXPECT_EQ(planner_->Fields.Values.FuelPredWindDir5R, 270);
  EXPECT_EQ(planner_->Fields.Values.FuelPredWindSpd5R, 45);
  EXPECT_FALSE(shown(0));
  EXPECT_FALSE(shown(6));
  EXPECT_TRUE(shown(2));  // the cruise line keeps its label
  // A second INSERT*: "NOT ALLOWED", nothing changes.
  planner_->Fields.Values.FuelPredWindDir5R = 0;
  State().ScratchMsg[0] = '\0';
  EXPECT_EQ(mcdu::InsertHistWind320(2), -1);
  EXPECT_TRUE(Has(State().ScratchMsg, "NOT ALLOWED")) << State().ScratchMsg;
  EXPECT_EQ(planner_->Fields.Values.FuelPredWindDir5R, 0);
}

TEST_F(Pages320, HistoryWindInsertInPreflightReturnsToInitAAndSkipsAnUnshownCruiseLevel) {
  BuildInCode(mcdu::PAGE_WIND, 22);
  A320PageWords& w = planner_->Fields.Words;
  w = {0, 1, 0, 0};
  planner_->Fields.Pages.HistoryWind[0] = {90, 20, 50, 0};
  planner_->Fields.df[PF_HistoryWindLine1FlightLevel].lState = FIELD_BRACKETS;  // level not shown
  planner_->Fields.Values.FuelPredWindDir5R = -7;
  steerer_.lPhase = PHASE_PREFLIGHT;
  EXPECT_EQ(mcdu::InsertHistWind320(2), mcdu::PAGE_INIT_A);
  EXPECT_EQ(w.lHistInserted, 1);
  EXPECT_EQ(planner_->Fields.Values.FuelPredWindDir5R, -7);
}

// PERF DES FORECAST: a wind of two parts needs a line whose altitude is
// shown; three parts or the cabin rate always go on.
TEST_F(Pages320, DesForecastRefusesAWindWithoutAltitudeOnAnEmptyLine) {
  mcdu::McduState& s = State();
  planner_->Fields.df[PF_DesWindAlt2_320].lState = FIELD_VALUE;
  struct Case {
    int32_t lSlot, lParts, lWant;
  };
  const Case kCases[] = {
      {0, 2, 18}, {1, 2, -1}, {0, 3, -1}, {3, 1, 18}, {7, 1, -1},
  };
  for (const Case& c : kCases) {
    s.lPartsCount = c.lParts;
    EXPECT_EQ(mcdu::ChkCrzWind(c.lSlot), c.lWant) << c.lSlot << "/" << c.lParts;
  }
}

// INIT B callback 0: the "BLOCK" label by PLANNER's INIT B block word.
TEST_F(Pages320, InitBBlockLabelFollowsTheBlockWord) {
  BuildInCode(mcdu::PAGE_INIT_B, 17);
  const mcdu::SMcduPage& p = State().Pages[mcdu::PAGE_INIT_B];
  EXPECT_EQ(p.Proc[0].pf, mcdu::DispInitBFirstField);
  EXPECT_EQ(p.pField[1].lProc, 0);  // ZFWCG and ZFW run it after their entry
  EXPECT_EQ(p.pField[2].lProc, 0);
  DataField* label = p.pField[16].pDataField;
  ASSERT_NE(label, nullptr);
  for (int32_t word : {1, 0, 2, 1}) {
    planner_->Fields.Words.lInitBBlock = word;
    EXPECT_EQ(mcdu::DispInitBFirstField(0), -1);
    EXPECT_EQ(label->lState, word == 1 ? FIELD_VALUE : FIELD_BLANK) << word;
  }
}

// PERF DES FORECAST: the cabin rate on 2R and the four lines of direction,
// speed and altitude on the forecast descriptors.
TEST_F(Pages320, DesForecastBindsTheCabinRateAndFourLines) {
  BuildInCode(mcdu::PAGE_PERF_DES_FORECAST, 13);
  const mcdu::SMcduPage& p = State().Pages[mcdu::PAGE_PERF_DES_FORECAST];
  EXPECT_EQ(p.pField[0].pDataField, &planner_->Fields.df[PF_PerfCrzDesCabinRate]);
  EXPECT_EQ(p.pField[0].lCol, 21);
  EXPECT_EQ(p.pField[0].lLine, 5);
  EXPECT_EQ(p.pField[10].pDataField, &planner_->Fields.df[PF_DesWindDir4_320]);
  EXPECT_EQ(p.pField[10].lLine, 9);
  EXPECT_EQ(p.pField[11].pDataField, &planner_->Fields.df[PF_DesWindSpd320_4]);
  EXPECT_EQ(p.pField[12].pDataField, &planner_->Fields.df[PF_DesWindAlt4_320]);
  EXPECT_STREQ(p.pField[12].szMask, "\xA3\xA3\xA3\xA3\xA3");
  EXPECT_EQ(p.Lsk[0].lType, 13);
  EXPECT_EQ(p.Lsk[3].lValue, 10);
}

// VERT REV, A320 form: STEP PRED> on 4R and the waypoint wind under WIND
// where the A330/A340 page offers STEP ALTS> and <WIND; no RTA or wind page.
TEST_F(Pages320, VertRevOffersStepPredOn4RAndTheWaypointWindOn5L) {
  namespace pt = planner_traits;
  InstallPages(dir_.Path());
  ASSERT_EQ(mcdu::DefPages(), 0) << host_->Events();
  const mcdu::SMcduPage& page = State().Pages[mcdu::PAGE_VERTICAL_REVISION];
  EXPECT_STREQ(page.pField[9].szMask, "STEP PRED>");
  EXPECT_EQ(page.pField[9].lLine, 9);
  EXPECT_EQ(page.pField[9].lCol, 15);
  EXPECT_STREQ(page.pField[10].szMask, "WIND");
  EXPECT_EQ(page.pField[10].lLine, 10);
  EXPECT_EQ(page.Proc[0].pf, mcdu::MajVerRevCstr);
  FPLN& p = planner_->PrimaryFPLN;
  Add(p, "XAOR", pt::kOrigin).lLegKind = pt::kLegTF;
  EleFpln& crz = Add(p, "XA1", pt::kWaypoint);
  crz.lLegWord = 1;  // cruise
  crz.lTypeRte = 2;
  crz.lLegKind = pt::kLegTF;
  EleFpln& lim = Add(p, "(LIM)", pt::kPseudo);
  lim.lTypeRte = 2;
  Add(p, "XADS", pt::kDest);
  mcdu::McduState& s = State();
  auto shown = [&](int32_t k) { return page.pField[k].pDataField->lState == FIELD_VALUE; };
  DataField& dir = planner_->Fields.df[PF_VerRevWindDir];
  DataField& spd = planner_->Fields.df[PF_VerRevWindSpd];

  // A cruise waypoint without a wind of its own: STEP PRED> and open wind.
  s.Page.iNoWpt = 1;
  ASSERT_EQ(mcdu::ChangePage(mcdu::PAGE_VERTICAL_REVISION), 0);
  EXPECT_TRUE(shown(9));
  EXPECT_TRUE(shown(10));
  EXPECT_EQ(dir.lState, FIELD_STAR_BRACKETS);
  EXPECT_EQ(spd.lState, FIELD_BRACKETS);
  EXPECT_EQ(planner_->lRevWpt, 1);
  EXPECT_EQ(mcdu::ChkVerRev(4), -1);                             // 5L: the wind entry
  EXPECT_EQ(mcdu::LskVerRev(10), mcdu::kResEntryRefused);        // 5R: no STEP ALTS
  EXPECT_EQ(mcdu::LskVerRev(7), mcdu::kResEntryRefused);         // 2R: no RTA
  EXPECT_EQ(mcdu::LskVerRev(9), 0);                              // 4R
  EXPECT_EQ(s.Rec.lCurPage, mcdu::PAGE_STEP_PRED);
  EXPECT_EQ(s.Page.iNoWpt, 1);

  // The wind the pilot entered at the element.
  crz.lLegWindEntered = 1;
  crz.lWindDir = 270;
  crz.lWindSpd = 40;
  ASSERT_EQ(mcdu::ChangePage(mcdu::PAGE_VERTICAL_REVISION), 0);
  EXPECT_EQ(dir.lState, FIELD_VALUE);
  EXPECT_EQ(planner_->Fields.Values.VerRevWindDir, 270);
  EXPECT_EQ(planner_->Fields.Values.VerRevWindSpd, 40);
  EXPECT_EQ(dir.lEntered, 1);

  // A pseudo waypoint: neither prompt, 4R and the wind refused.
  s.Page.iNoWpt = 2;
  ASSERT_EQ(mcdu::ChangePage(mcdu::PAGE_VERTICAL_REVISION), 0);
  EXPECT_FALSE(shown(9));
  EXPECT_FALSE(shown(10));
  EXPECT_EQ(dir.lState, FIELD_BLANK);
  EXPECT_EQ(mcdu::ChkVerRev(4), MCDU_MSG_NOT_ALLOWED);
  EXPECT_EQ(mcdu::LskVerRev(9), mcdu::kResEntryRefused);
  EXPECT_EQ(s.Rec.lCurPage, mcdu::PAGE_VERTICAL_REVISION);

  // 2L with one part and no speed limit: A320 message 18.
  s.lPartsCount = 1;
  EXPECT_EQ(mcdu::ChkVerRev(1), 18);
}

// SEC VERT REV: the same rows on the secondary plan; 4R to SEC STEP PRED.
TEST_F(Pages320, SecVertRevOffersSecStepPredOn4R) {
  namespace pt = planner_traits;
  InstallPages(dir_.Path());
  ASSERT_EQ(mcdu::DefPages(), 0) << host_->Events();
  const mcdu::SMcduPage& page = State().Pages[mcdu::PAGE_SEC_VER_REV];
  EXPECT_STREQ(page.pField[9].szMask, "STEP PRED>");
  EXPECT_EQ(page.pField[21].pDataField, &planner_->Fields.df[PF_SecVerRevWindDir]);
  EXPECT_EQ(page.Proc[0].pf, mcdu::MajSecVerRevCstr);
  FPLN& p = planner_->SecondaryFPLN;
  Add(p, "XAOR", pt::kOrigin);
  EleFpln& crz = Add(p, "XA1", pt::kWaypoint);
  crz.lLegWord = 1;
  crz.lTypeRte = 2;
  Add(p, "XADS", pt::kDest);
  mcdu::McduState& s = State();
  s.Page.iNoWpt = 1;
  ASSERT_EQ(mcdu::ChangePage(mcdu::PAGE_SEC_VER_REV), 0);
  EXPECT_EQ(page.pField[9].pDataField->lState, FIELD_VALUE);
  EXPECT_EQ(mcdu::LskSecVerRev(9), 0);
  EXPECT_EQ(s.Rec.lCurPage, mcdu::PAGE_SEC_STEP_PRED);
}

// A window constraint goes into PLANNER's 3R field, the higher altitude
// first on a descent route part, flight levels above the transition altitude.
TEST_F(Pages320, VertRevWindowConstraintFillsPlanners3RField) {
  namespace pt = planner_traits;
  FPLN& p = planner_->PrimaryFPLN;
  p.lTransAlt = 10000;
  Add(p, "XAOR", pt::kOrigin);
  EleFpln& e = Add(p, "XA5", pt::kWaypoint);
  e.lLegWord = 2;  // descent
  e.lTypeRte = 5;
  e.lTypeCAlt = 7;
  e.lAltCstr1 = 9000;
  e.lAltCstr2 = 14000;
  Add(p, "XADS", pt::kDest);
  State().Page.iNoWpt = 1;
  EXPECT_EQ(mcdu::InitVerRev(0), -1);
  EXPECT_STREQ(planner_->Fields.Values.VertRev3R, "FL140/9000");
  EXPECT_EQ(planner_->Fields.df[PF_VertRev3R].lState, FIELD_VALUE);
  EXPECT_EQ(planner_->Fields.df[PF_VerRevAltCstr].lState, FIELD_EMPTY);
}

// MCDU MENU by keys: the MENU key queues "SELECT DESIRED SYSTEM", 6R goes
// back to the page shown before and takes the message away, 1L A/C STATUS.
TEST_F(Pages320, McduMenuKeyReturnsOn6RAndGoesToAcStatusOn1L) {
  InstallPages(dir_.Path());
  ASSERT_EQ(mcdu::DefPages(), 0) << host_->Events();
  mcdu::McduState& s = State();
  ASSERT_EQ(mcdu::ChangePage(mcdu::PAGE_DATA_INDEX), 0);
  EXPECT_EQ(mcdu::TraiteKey('W'), 0);  // MCDU MENU
  EXPECT_EQ(s.Rec.lCurPage, mcdu::PAGE_MCDU_MENU);
  EXPECT_EQ(Queue(), std::vector<std::string>{"SELECT DESIRED SYSTEM"});
  EXPECT_EQ(Line(mcdu::PAGE_MCDU_MENU, 12), ".................RETURN>");
  mcdu::TraiteLsk(11);
  EXPECT_EQ(s.Rec.lCurPage, mcdu::PAGE_DATA_INDEX);
  EXPECT_TRUE(Queue().empty());
  mcdu::TraiteKey('W');
  mcdu::TraiteLsk(0);
  EXPECT_EQ(s.Rec.lCurPage, mcdu::PAGE_AIRCRAFT_STATUS);
  EXPECT_TRUE(Queue().empty());
  // The A320 menu has no NAV B/UP: 1R does nothing.
  mcdu::TraiteKey('W');
  mcdu::TraiteLsk(6);
  EXPECT_EQ(s.Rec.lCurPage, mcdu::PAGE_MCDU_MENU);
}

// STEP PRED as the catalogue builds it: the step descriptors of each plan,
// the prompts amber on page 99 and cyan on page 102; entering the page for
// the element of the defined step shows its altitude and DELETE STEP*.
TEST_F(Pages320, StepPredPagesShowTheStepDescriptorsOfTheirPlan) {
  InstallPages(dir_.Path());
  ASSERT_EQ(mcdu::DefPages(), 0) << host_->Events();
  const mcdu::SMcduPage& p99 = State().Pages[mcdu::PAGE_STEP_PRED];
  const mcdu::SMcduPage& p102 = State().Pages[mcdu::PAGE_SEC_STEP_PRED];
  EXPECT_EQ(p99.pField[1].pDataField, &planner_->Fields.df[PF_StepPredStepAlt]);
  EXPECT_EQ(p99.pField[1].lProc, 0);
  EXPECT_EQ(p99.pField[3].lProc, 1);
  EXPECT_EQ(p102.pField[3].pDataField, &planner_->Fields.df[PF_SecStepPredWindSpd]);
  EXPECT_STREQ(p99.pField[4].szMask, "     INSERT*");
  EXPECT_STREQ(p99.pField[5].szMask, "DELETE STEP*");
  EXPECT_EQ(p99.pField[5].lColour, MCDU_AMBER);
  EXPECT_EQ(p102.pField[5].lColour, MCDU_CYAN);
  EXPECT_EQ(p99.Proc[1].pf, mcdu::MajStepPred);

  FPLN& p = planner_->PrimaryFPLN;
  p.lCrzFl = 310;
  p.lStepClbPending = 1;
  p.lStepDefinedAlt = 35000;
  Add(p, "XAOR", planner_traits::kOrigin);
  EleFpln& e = Add(p, "XA1", planner_traits::kWaypoint);
  e.lStepFlag = 1;
  e.lStepAlt = 35000;
  Add(p, "XADS", planner_traits::kDest);
  // The descriptor as PLANNER's record fills it.
  planner_->Fields.df[PF_StepPredStepAlt] = {0, 1, 17, &planner_->Fields.Values.StepPredStepAlt, nullptr};
  mcdu::McduState& s = State();
  s.Page.iNoWpt = 1;
  ASSERT_EQ(mcdu::ChangePage(mcdu::PAGE_STEP_PRED), 0);
  EXPECT_STREQ(s.Own.szText[0], "XA1");
  EXPECT_EQ(planner_->Fields.Values.StepPredStepAlt, 35000);
  EXPECT_EQ(planner_->Fields.df[PF_StepPredStepAlt].lState, FIELD_VALUE);
  EXPECT_EQ(p99.pField[4].pDataField->lState, 0);
  EXPECT_EQ(p99.pField[5].pDataField->lState, FIELD_VALUE);
}

// PERF CLB, CRZ and DES: the ACT MODE text by phase, speed mode, FCU window
// and preselection; PERF CLB rounds the Mach's hundredths, CRZ and DES cut
// them.
TEST_F(Pages320, PerfActModeNamesEconOrTheSelectedValue) {
  SFcu fcu{};
  mcdu::McduState& s = State();
  s.links.pFcu = &fcu;
  FPLN& p = planner_->PrimaryFPLN;
  DataField& clbSel = planner_->Fields.df[PF_PerfClbSelSpd];
  DataField& crzSel = planner_->Fields.df[PF_PerfCrzSelSpd];
  struct Case {
    int32_t lPage, lPhase, lSpdMode, lFcuMach;
    double dFcuSpd, dFcuMach;
    int32_t lPresel;  // the page's preselection entered
    double dPresel;
    const char* szWant;
  };
  const Case kCases[] = {
      {8, PHASE_CLIMB, 0, 0, 250.7, 0.0, 0, 0.0, "SPD 250"},
      {8, PHASE_CLIMB, 0, 1, 0.0, 0.784, 0, 0.0, "MACH.78"},
      {8, PHASE_CLIMB, 0, 1, 0.0, 0.785, 0, 0.0, "MACH.79"},
      {8, PHASE_CLIMB, 1, 0, 250.0, 0.0, 1, 280.0, "ECON"},
      {8, PHASE_PREFLIGHT, 0, 0, 250.0, 0.0, 1, 280.0, "SPD 280"},
      {8, PHASE_PREFLIGHT, 0, 0, 250.0, 0.0, 0, 280.0, "ECON"},
      {9, PHASE_CRUISE, 0, 1, 0.0, 0.789, 0, 0.0, "MACH.78"},
      {9, PHASE_CRUISE, 2, 1, 0.0, 0.789, 0, 0.0, "ECON"},
      {9, PHASE_CLIMB, 0, 0, 300.0, 0.0, 1, 0.768, "MACH.76"},
      {11, PHASE_DESCENT, 0, 0, 271.0, 0.0, 0, 0.0, "SPD 271"},
      {11, PHASE_CRUISE, 0, 0, 271.0, 0.0, 1, 0.0, "AUTO SPD"},
      {11, PHASE_CRUISE, 0, 0, 271.0, 0.0, 0, 0.0, "ECON"},
  };
  for (const Case& c : kCases) {
    steerer_.lPhase = c.lPhase;
    steerer_.lSpdMode = c.lSpdMode;
    fcu.lSpdManaged = c.lFcuMach;
    fcu.dSelSpd = c.dFcuSpd;
    fcu.dSelMach = c.dFcuMach;
    clbSel.lEntered = crzSel.lEntered = 0;
    planner_->Fields.df[PF_PerfDesSpd].lEntered = c.lPresel;
    p.dClbSelSpd = p.dCrzSelSpd = p.dCrzSelMach = 0.0;
    const char* text = nullptr;
    if (c.lPage == 8) {
      clbSel.lEntered = c.lPresel;
      p.dClbSelSpd = c.dPresel;
      EXPECT_EQ(mcdu::InitPerfClb(0), -1);
      text = planner_->Fields.Values.PerfClb1L;
      EXPECT_EQ(planner_->Fields.df[PF_PerfClb1L].lState, FIELD_VALUE);
    } else if (c.lPage == 9) {
      crzSel.lEntered = c.lPresel;
      p.dCrzSelMach = c.dPresel;
      mcdu::InitPerfCrz(0);
      text = planner_->Fields.Values.PerfCrz1L;
    } else {
      mcdu::InitPerfDes(0);
      text = planner_->Fields.Values.PerfDes1L;
    }
    EXPECT_STREQ(text, c.szWant) << c.lPage << " phase " << c.lPhase << " " << c.dFcuSpd << c.dFcuMach;
  }
  // Without predictions the destination time and EFOB are dashes; with
  // them the destination's.
  steerer_.lPhase = PHASE_PREFLIGHT;
  double t = 0.0, efob = 0.0;
  planner_->Fields.df[PF_PerfClb1L_2].pValue = &t;
  planner_->Fields.df[PF_PerfClb1R].pValue = &efob;
  Add(p, "XAOR", planner_traits::kOrigin);
  EleFpln& dest = Add(p, "XADS", planner_traits::kDest);
  dest.dPredTime = 754.0;
  dest.dEfob = 5.2;
  mcdu::InitPerfClb(0);
  EXPECT_EQ(planner_->Fields.df[PF_PerfClb1R].lState, FIELD_DASHES_FIXED);
  p.lPredValid = 1;
  mcdu::InitPerfClb(0);
  EXPECT_EQ(planner_->Fields.df[PF_PerfClb1R].lState, FIELD_VALUE);
  EXPECT_EQ(t, 754.0);
  EXPECT_EQ(efob, 5.2);
}

int32_t g_apprActivated = 0;
void ApprActivated() { ++g_apprActivated; }

// PERF's title, time label and 6L prompt: PREV PHASE outside the page's
// phase, ACTIVATE then CONFIRM APPR PHASE in it; the SEC pages' PREV PHASE
// while their plan does not fly.
TEST_F(Pages320, PerfTitleAndSixLPhasePrompt) {
  mcdu::McduState& s = State();
  steerer_.Services.ActivateApprPhase = ApprActivated;
  g_apprActivated = 0;
  // Before the climb: white title, TIME, PREV <PHASE back to TAKE OFF.
  steerer_.lPhase = PHASE_PREFLIGHT;
  EXPECT_EQ(mcdu::InitPerfClb(0), -1);
  EXPECT_EQ(s.Own.Prompt[0].lState, FIELD_VALUE);
  EXPECT_STREQ(s.Own.szText[0], "TIME");
  EXPECT_STREQ(s.Own.szText[1], "PREV");
  EXPECT_STREQ(s.Own.szText[2], "<PHASE");
  EXPECT_EQ(s.Own.Text[2].lState, FIELD_VALUE);
  EXPECT_EQ(mcdu::Traite_PerfClb(3), -1);  // a refresh keeps the prompt
  EXPECT_STREQ(s.Own.szText[1], "PREV");
  EXPECT_EQ(mcdu::Traite_PerfClb(0), mcdu::PAGE_PERF_TAKE_OFF);
  // PERF CRZ and DES go back to the page before theirs.
  mcdu::InitPerfCrz(0);
  EXPECT_EQ(mcdu::Traite_PerfCrz(0), mcdu::PAGE_PERF_CLIMB);
  mcdu::InitPerfDes(0);
  EXPECT_EQ(mcdu::Traite_PerfDes(0), mcdu::PAGE_PERF_CRUISE);

  // In the climb: green title, UTC, ACTIVATE APPR PHASE; a first 6L asks
  // to confirm, the second activates and shows PERF APPR.
  steerer_.lPhase = PHASE_CLIMB;
  mcdu::InitPerfClb(0);
  EXPECT_EQ(s.Own.Prompt[0].lState, FIELD_GREEN);
  EXPECT_STREQ(s.Own.szText[0], " UTC");
  EXPECT_STREQ(s.Own.szText[1], "ACTIVATE");
  EXPECT_EQ(s.Own.Text[1].lState, FIELD_CYAN);
  EXPECT_EQ(mcdu::Traite_PerfClb(0), -1);
  EXPECT_EQ(steerer_.lActApprConfirm, 1);
  EXPECT_STREQ(s.Own.szText[1], "CONFIRM");
  EXPECT_STREQ(s.Own.szText[2], "*APPR PHASE");
  EXPECT_EQ(s.Own.Text[2].lState, FIELD_AMBER);
  EXPECT_EQ(g_apprActivated, 0);
  EXPECT_EQ(mcdu::Traite_PerfClb(0), mcdu::PAGE_PERF_APPR);
  EXPECT_EQ(g_apprActivated, 1);

  // SEC PERF CLB: PREV PHASE to SEC TAKE OFF while unlinked; linked in the
  // climb no prompt, and 6L is refused.
  planner_->lSecLinked = 0;
  mcdu::InitSecPerfClb(0);
  EXPECT_STREQ(s.Own.szText[1], "PREV");
  EXPECT_EQ(mcdu::Traite_SecPerfClb(0), mcdu::PAGE_SEC_PERF_TAKE_OFF);
  planner_->lSecLinked = 1;
  mcdu::InitSecPerfClb(0);
  EXPECT_EQ(s.Own.Text[1].lState, FIELD_BLANK);
  EXPECT_EQ(s.Own.Text[2].lState, FIELD_BLANK);
  EXPECT_EQ(mcdu::Traite_SecPerfClb(0), -2);
  EXPECT_EQ(g_apprActivated, 1);
}

// PERF CLB's managed Mach, PRED TO and its predictions: on the managed line
// with the speed managed, on the selected line otherwise, only in the climb.
TEST_F(Pages320, PerfClbShowsTheManagedMachAndThePredictionsToPredTo) {
  SModelAv av{};
  SFcu fcu{};
  State().links.pModelAv = &av;
  State().links.pFcu = &fcu;
  SPlanner& pl = *planner_;
  DataField* df = pl.Fields.df;
  FPLN& p = pl.PrimaryFPLN;
  double mach = 0.0, mgdTime = 0.0, mgdDist = 0.0, selTime = 0.0, selDist = 0.0, spd = 0.0;
  df[PF_PerfClb3L].pValue = &spd;
  df[PF_PerfClb3L_2].pValue = &mach;
  df[PF_PerfClb3L_3].pValue = &mgdTime;
  df[PF_PerfClb3R].pValue = &mgdDist;
  df[PF_PerfClb4L_2].pValue = &selTime;
  df[PF_PerfClb4R].pValue = &selDist;
  p.lCrzFl = 350;
  p.dClbManSpd = 300.0;
  pl.Fields.Pages.Plan[0].dPerfShown[3] = 0.78;
  p.dClbPred[0] = 1215.0;
  p.dClbPred[1] = 84.0;

  // Before the climb: the Mach with predictions, dashes without; no PRED TO.
  steerer_.lPhase = PHASE_PREFLIGHT;
  mcdu::InitPerfClb(0);
  EXPECT_EQ(df[PF_PerfClb3L_2].lState, FIELD_DASHES_FIXED);
  p.lPredValid = 1;
  mcdu::InitPerfClb(0);
  EXPECT_EQ(df[PF_PerfClb3L_2].lState, FIELD_VALUE);
  EXPECT_EQ(mach, 0.78);
  EXPECT_EQ(df[PF_PerfClbPredTo].lState, FIELD_BLANK);
  for (PlannerField f : {PF_PerfClb3L_3, PF_PerfClb3R, PF_PerfClb4L_2, PF_PerfClb4R})
    EXPECT_EQ(df[f].lState, FIELD_BLANK);
  for (int32_t k : {5, 6, 7}) EXPECT_EQ(State().Own.Prompt[k].lState, FIELD_BLANK);  // PRED TO's labels
  // The stars: before 4L without a preselection, before 3L with one.
  EXPECT_EQ(State().Own.Prompt[1].lState, FIELD_BLANK);
  EXPECT_EQ(State().Own.Prompt[2].lState, FIELD_VALUE);
  df[PF_PerfClbSelSpd].lEntered = 1;
  mcdu::InitPerfClb(0);
  EXPECT_EQ(State().Own.Prompt[1].lState, FIELD_VALUE);
  EXPECT_EQ(State().Own.Prompt[2].lState, FIELD_BLANK);
  df[PF_PerfClbSelSpd].lEntered = 0;

  struct Case {
    double dAltFt, dFcuAltFt;
    int32_t lSpdMode, lEntered, lEnteredFl;
    int32_t lWantFl, lWantState;
    bool bMgdLine, bSelLine;
  };
  const Case kCases[] = {
      {10000.0, 25000.0, 1, 0, 0, 250, FIELD_VALUE, true, false},     // managed: the FCU level
      {10000.0, 25000.0, 0, 0, 0, 250, FIELD_VALUE, false, true},     // selected line
      {10000.0, 39000.0, 1, 0, 0, 350, FIELD_VALUE, true, false},     // FCU above CRZ FL
      {24994.0, 25000.0, 1, 0, 0, 250, FIELD_VALUE, true, false},     // 6 ft short: still before
      {24995.0, 25000.0, 1, 0, 0, 250, FIELD_BRACKETS, false, false}, // within 5 ft: reached
      {10000.0, 25000.0, 1, 1, 300, 300, FIELD_VALUE, true, false},   // the pilot's level stays
      // passed: the FCU's beyond, no line until predicted for that level
      {31000.0, 33000.0, 1, 1, 300, 330, FIELD_VALUE, false, false},
  };
  steerer_.lPhase = PHASE_CLIMB;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.dAltFt);
    av.dAltitude = c.dAltFt;
    fcu.dSelAlt = c.dFcuAltFt;
    steerer_.lSpdMode = c.lSpdMode;
    df[PF_PerfClbPredTo].lEntered = c.lEntered;
    // the level PLANNER's predictions were made for: the pilot's, else the
    // one the page sets
    p.lClbPredTo = c.lEntered ? c.lEnteredFl : c.lWantFl;
    p.dClbPred[0] = 1215.0;
    p.dClbPred[1] = 84.0;
    mgdTime = mgdDist = selTime = selDist = 0.0;
    EXPECT_EQ(mcdu::Traite_PerfClb(2), -1);
    EXPECT_EQ(p.lClbPredTo, c.lWantFl);
    EXPECT_EQ(df[PF_PerfClbPredTo].lState, c.lWantState);
    EXPECT_EQ(df[PF_PerfClb3L_3].lState, c.bMgdLine ? FIELD_VALUE : FIELD_BLANK);
    EXPECT_EQ(df[PF_PerfClb3R].lState, c.bMgdLine ? FIELD_VALUE : FIELD_BLANK);
    EXPECT_EQ(df[PF_PerfClb4L_2].lState, c.bSelLine ? FIELD_VALUE : FIELD_BLANK);
    EXPECT_EQ(df[PF_PerfClb4R].lState, c.bSelLine ? FIELD_VALUE : FIELD_BLANK);
    EXPECT_EQ(c.bMgdLine ? mgdTime : selTime, c.bMgdLine || c.bSelLine ? 1215.0 : 0.0);
    EXPECT_EQ(c.bMgdLine ? mgdDist : selDist, c.bMgdLine || c.bSelLine ? 84.0 : 0.0);
    // PRED TO's labels; no EXPEDITE; no star in the climb.
    EXPECT_EQ(State().Own.Prompt[5].lState, FIELD_VALUE);
    EXPECT_EQ(State().Own.Prompt[6].lState, FIELD_VALUE);
    EXPECT_EQ(State().Own.Prompt[7].lState, FIELD_BLANK);
    EXPECT_EQ(State().Own.Prompt[1].lState, FIELD_BLANK);
    EXPECT_EQ(State().Own.Prompt[2].lState, FIELD_BLANK);
  }
  // Without predictions PRED TO stands but no line is predicted.
  p.lPredValid = 0;
  av.dAltitude = 10000.0;
  fcu.dSelAlt = 25000.0;
  df[PF_PerfClbPredTo].lEntered = 0;
  mcdu::Traite_PerfClb(2);
  EXPECT_EQ(df[PF_PerfClbPredTo].lState, FIELD_VALUE);
  EXPECT_EQ(df[PF_PerfClb3L_3].lState, FIELD_BLANK);
  EXPECT_EQ(df[PF_PerfClb3L_2].lState, FIELD_DASHES_FIXED);
}

// PERF DES: PRED TO at the FCU level below the aircraft, its predictions on
// the managed line.
TEST_F(Pages320, PerfDesPredictsToTheFcuLevelBelow) {
  SModelAv av{};
  SFcu fcu{};
  State().links.pModelAv = &av;
  State().links.pFcu = &fcu;
  DataField* df = planner_->Fields.df;
  FPLN& p = planner_->PrimaryFPLN;
  double t = 0.0, d = 0.0;
  df[PF_PerfDes3L].pValue = &t;
  df[PF_PerfDes3R].pValue = &d;
  p.lPredValid = 1;
  p.dDesPred[0] = 1300.0;
  p.dDesPred[1] = 42.0;
  steerer_.lPhase = PHASE_DESCENT;
  steerer_.lSpdMode = 1;
  av.dAltitude = 20000.0;
  fcu.dSelAlt = 10000.0;
  mcdu::InitPerfDes(0);
  EXPECT_EQ(State().Own.Prompt[1].lState, FIELD_VALUE);  // ECON
  EXPECT_EQ(State().Own.Prompt[2].lState, FIELD_BLANK);  // AUTO SPD
  EXPECT_EQ(State().Own.Prompt[6].lState, FIELD_VALUE);  // PRED TO
  EXPECT_EQ(State().Own.Prompt[8].lState, FIELD_BLANK);  // EXPEDITE
  EXPECT_EQ(p.lDesPredTo, 100);
  EXPECT_EQ(df[PF_PerfDesPredTo].lState, FIELD_VALUE);
  EXPECT_EQ(df[PF_PerfDes3L].lState, FIELD_VALUE);
  EXPECT_EQ(t, 1300.0);
  EXPECT_EQ(d, 42.0);
  EXPECT_EQ(df[PF_PerfDes4L_3].lState, FIELD_BLANK);
  // At the level: brackets and no predictions.
  av.dAltitude = 10005.0;
  mcdu::Traite_PerfDes(3);
  EXPECT_EQ(df[PF_PerfDesPredTo].lState, FIELD_BRACKETS);
  EXPECT_EQ(df[PF_PerfDes3L].lState, FIELD_BLANK);
  // A pilot's descent speed: AUTO SPD over the managed line.
  df[PF_PerfDesSpd].lEntered = 1;
  mcdu::Traite_PerfDes(3);
  EXPECT_EQ(State().Own.Prompt[1].lState, FIELD_BLANK);
  EXPECT_EQ(State().Own.Prompt[2].lState, FIELD_VALUE);
}

// PERF CLB's managed speed: the economy speed, capped by the speed limit
// while it is above the aircraft and by the climb's lowest constraint.
TEST_F(Pages320, PerfClbManagedSpeedIsCappedByTheLimitAboveTheAircraft) {
  SModelAv av{};
  State().links.pModelAv = &av;
  FPLN& p = planner_->PrimaryFPLN;
  p.lPredValid = 1;
  p.dClbManSpd = 300.0;
  p.lClbSpdLimOn = 1;
  p.dClbSpdLim = 250.0;
  p.lClbSpdLimAlt = 10000;
  double shown = 0.0;
  planner_->Fields.df[PF_PerfClb3L].pValue = &shown;
  struct Case {
    double dAlt;
    int32_t lCstr;
    double dCstr, dWant;
  };
  const Case kCases[] = {
      {9999.0, 0, 0.0, 250.0}, {10000.0, 0, 0.0, 300.0}, {12000.0, 1, 290.0, 290.0}, {5000.0, 1, 240.0, 240.0},
  };
  for (const Case& c : kCases) {
    av.dAltitude = c.dAlt;
    p.lClbSpdCstr = c.lCstr;
    p.dClbSpdCstr = c.dCstr;
    mcdu::InitPerfClb(0);
    EXPECT_EQ(shown, c.dWant) << c.dAlt;
  }
}

// PERF CRZ's managed value: in cruise the cruise Mach while the FCU shows a
// Mach, else the cruise speed; before cruise the Mach from FL 246 up.
TEST_F(Pages320, PerfCrzManagedValueIsTheCruiseMachOrSpeed) {
  SFcu fcu{};
  State().links.pFcu = &fcu;
  FPLN& p = planner_->PrimaryFPLN;
  p.lPredValid = 1;
  p.dCrzManSpd = 280.0;
  planner_->Fields.Pages.Plan[0].dPerfShown[5] = 0.78;
  double shown = 0.0;
  planner_->Fields.df[PF_PerfCrz3L].pValue = &shown;
  steerer_.lSpdMode = 1;
  struct Case {
    int32_t lPhase, lCrzFl, lFcuMach;
    double dWant;
  };
  const Case kCases[] = {
      {PHASE_CLIMB, 246, 0, 0.78}, {PHASE_CLIMB, 245, 1, 280.0},
      {PHASE_CRUISE, 200, 1, 0.78}, {PHASE_CRUISE, 350, 0, 280.0},
  };
  for (const Case& c : kCases) {
    steerer_.lPhase = c.lPhase;
    p.lCrzFl = c.lCrzFl;
    fcu.lSpdManaged = c.lFcuMach;
    mcdu::InitPerfCrz(0);
    EXPECT_EQ(shown, c.dWant) << c.lPhase << " FL" << c.lCrzFl;
    EXPECT_EQ(planner_->Fields.df[PF_PerfCrz3L].lState, FIELD_VALUE);
  }
  p.lPredValid = 0;
  mcdu::InitPerfCrz(0);
  EXPECT_EQ(planner_->Fields.df[PF_PerfCrz3L].lState, FIELD_DASHES_FIXED);
}

// 3L clears a preselection outside the page's phase: "ECON", brackets; the
// SEC page refuses it while its plan flies linked in take-off or climb.
TEST_F(Pages320, Perf3LClearsThePreselectionOutsideItsPhase) {
  DataField& sel = planner_->Fields.df[PF_PerfClbSelSpd];
  steerer_.lPhase = PHASE_CLIMB;
  sel.lEntered = 1;
  EXPECT_EQ(mcdu::LskPerfClb(2), mcdu::kResEntryRefused);
  steerer_.lPhase = PHASE_PREFLIGHT;
  EXPECT_EQ(mcdu::LskPerfClb(5), mcdu::kResEntryRefused);
  EXPECT_EQ(mcdu::LskPerfClb(2), 0);
  EXPECT_EQ(sel.lEntered, 0);
  EXPECT_EQ(sel.lState, FIELD_BRACKETS);
  EXPECT_STREQ(planner_->Fields.Values.PerfClb1L, "ECON");
  EXPECT_EQ(mcdu::LskPerfClb(2), mcdu::kResEntryRefused);  // nothing left to clear

  DataField& secSel = planner_->Fields.df[PF_SecPerfClbSelSpd];
  planner_->lSecLinked = 1;
  for (int32_t phase : {PHASE_TAKE_OFF, PHASE_CLIMB}) {
    steerer_.lPhase = phase;
    secSel.lEntered = 1;
    EXPECT_EQ(mcdu::LskSecPerfClb(2), mcdu::kResEntryRefused) << phase;
  }
  planner_->lSecLinked = 0;
  EXPECT_EQ(mcdu::LskSecPerfClb(2), 0);
  EXPECT_STREQ(planner_->Fields.Values.SecPerfClb1L, "ECON");
}

// After a phase change: the PERF page shown is rebuilt up to its own phase,
// else the page of the phase flown follows; SEC PERF only while linked.
TEST_F(Pages320, MajPerfRebuildsOrGoesToThePageOfThePhase) {
  InstallPages(dir_.Path());
  ASSERT_EQ(mcdu::DefPages(), 0) << host_->Events();
  mcdu::McduState& s = State();
  steerer_.lSpdMode = 1;
  steerer_.lPhase = PHASE_CLIMB;
  ASSERT_EQ(mcdu::ChangePage(mcdu::PAGE_PERF_CLIMB), 0);
  std::snprintf(planner_->Fields.Values.PerfClb1L, 12, "%s", "OLD");
  mcdu::MajPerf();
  EXPECT_EQ(s.Rec.lCurPage, mcdu::PAGE_PERF_CLIMB);
  EXPECT_STREQ(planner_->Fields.Values.PerfClb1L, "ECON");
  struct Case {
    int32_t lFrom, lPhase, lLinked, lWant;
  };
  const Case kCases[] = {
      {mcdu::PAGE_PERF_CLIMB, PHASE_CRUISE, 0, mcdu::PAGE_PERF_CRUISE},
      {mcdu::PAGE_PERF_CLIMB, PHASE_DESCENT, 0, mcdu::PAGE_PERF_DESCENT},
      {mcdu::PAGE_PERF_CLIMB, PHASE_APPROACH, 0, mcdu::PAGE_PERF_APPR},
      {mcdu::PAGE_PERF_CRUISE, PHASE_CRUISE, 0, mcdu::PAGE_PERF_CRUISE},
      {mcdu::PAGE_PERF_CRUISE, PHASE_GO_AROUND, 0, mcdu::PAGE_PERF_APPR},
      {mcdu::PAGE_PERF_TAKE_OFF, PHASE_CLIMB, 0, mcdu::PAGE_PERF_CLIMB},
      {mcdu::PAGE_PERF_DESCENT, PHASE_APPROACH, 0, mcdu::PAGE_PERF_APPR},
      {mcdu::PAGE_SEC_PERF_CLIMB, PHASE_CRUISE, 0, mcdu::PAGE_SEC_PERF_CLIMB},
      {mcdu::PAGE_SEC_PERF_CLIMB, PHASE_CRUISE, 1, mcdu::PAGE_SEC_PERF_CRUISE},
      {mcdu::PAGE_SEC_PERF_DESCENT, PHASE_DESCENT, 1, mcdu::PAGE_SEC_PERF_DESCENT},
  };
  for (const Case& c : kCases) {
    steerer_.lPhase = PHASE_PREFLIGHT;
    planner_->lSecLinked = c.lLinked;
    ASSERT_EQ(mcdu::ChangePage(c.lFrom), 0);
    steerer_.lPhase = c.lPhase;
    mcdu::MajPerf();
    EXPECT_EQ(s.Rec.lCurPage, c.lWant) << c.lFrom << " in phase " << c.lPhase;
  }
  steerer_.lActApprConfirm = 1;
  EXPECT_EQ(mcdu::QuitPerf(0), -1);
  EXPECT_EQ(steerer_.lActApprConfirm, 0);
}

TEST_F(Pages320, CatalogueBindsTheA320OnlyCallbacks) {
  InstallPages(dir_.Path());
  ASSERT_EQ(mcdu::DefPages(), 0) << host_->Events();
  struct Case {
    int32_t lPage, lProc, lValue;
    mcdu::PageFn pf;
  };
  const Case kCases[] = {
      {mcdu::PAGE_INIT_A, 6, 12, mcdu::TurnInitA320},  {mcdu::PAGE_INIT_A, 7, 10, mcdu::TurnInitA320},
      {mcdu::PAGE_DIR_TO, 0, 0, mcdu::EraseDirTo},     {mcdu::PAGE_STEP_PRED, 0, 1, mcdu::MajStepPred},
      {mcdu::PAGE_STEP_PRED, 1, 2, mcdu::MajStepPred}, {mcdu::PAGE_SEC_STEP_PRED, 0, 1, mcdu::MajSecStepPred},
      {mcdu::PAGE_SEC_STEP_PRED, 1, 2, mcdu::MajSecStepPred},
      {mcdu::PAGE_WIND, 0, 1, mcdu::InsertHistWind320}, {mcdu::PAGE_WIND, 1, 2, mcdu::InsertHistWind320},
      {mcdu::PAGE_INIT_B, 0, 0, mcdu::DispInitBFirstField},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(State().Pages[c.lPage].Proc[c.lProc].pf, c.pf) << c.lPage << "/" << c.lProc;
    EXPECT_EQ(State().Pages[c.lPage].Proc[c.lProc].lValue, c.lValue) << c.lPage << "/" << c.lProc;
  }
}

// ---- the A320 route, DIR TO, SEC INDEX, F-PLN, procedure, HOLD and navigation pages ----

namespace a320routes {
std::vector<int32_t> g_cmds;
int32_t g_answer = 0;
int32_t CmdHeard(int32_t c) {
  g_cmds.push_back(c);
  return g_answer;
}
}  // namespace a320routes

TEST_F(Pages320, RoutePagesHaveOneArrowFieldAndDeleteAllAtTheFirstPress) {
  auto db = std::make_unique<SDatabase>();
  db->CmdCoRteList = a320routes::CmdHeard;
  db->CmdStoredRte = a320routes::CmdHeard;
  int32_t routes = 2;
  db->dfRte[2 * 6].pValue = &routes;  // the number of routes, side 0
  db->lRteNbLines[0] = 12;
  db->lRteFirstLine[0] = 0;
  State().links.pDatabase = db.get();
  WithOther();
  a320routes::g_cmds.clear();
  a320routes::g_answer = 0;
  mcdu::McduState& s = State();
  const std::string up(1, '\x11'), down(1, '\x10');
  std::snprintf(s.Own.szArrow[1], sizeof s.Own.szArrow[1], "xy");
  // Two routes: both arrows in the one field, whatever the lines.
  EXPECT_EQ(mcdu::Traite_DataRte(1), -1);
  EXPECT_EQ(std::string(s.Own.szArrow[0]), up + down);
  EXPECT_STREQ(s.Own.szArrow[1], "xy");  // no route arrows on the A320
  // One route of 12 lines from its first: the list arrows, down only.
  routes = 1;
  EXPECT_EQ(mcdu::Traite_DataRte(0), -1);
  EXPECT_EQ(std::string(s.Own.szArrow[0]), " " + down);
  EXPECT_EQ(mcdu::InitDataRte(0), -1);
  EXPECT_STREQ(s.Own.szArrow[1], "xy");
  // ROUTE has no route paging; stored ROUTES none either.
  EXPECT_EQ(a320routes::g_cmds, (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(mcdu::Traite_DataRte(3), -1);
  EXPECT_EQ(mcdu::Traite_DataRte(4), -1);
  EXPECT_EQ(mcdu::TurnStoredRteList(5), -1);
  EXPECT_EQ(mcdu::TurnStoredRteList(6), -1);
  EXPECT_EQ(a320routes::g_cmds.size(), 2u);
  // DELETE ALL: one press deletes, the other MCDU is told, routes in use
  // are reported kept.
  db->lNbStoredRtes = 2;
  mcdu::InitStoredRteList(0);
  a320routes::g_cmds.clear();
  a320pages::g_otherPages.clear();
  a320routes::g_answer = 1023;
  EXPECT_EQ(mcdu::TurnStoredRteList(3), mcdu::PAGE_NEW_ROUTE);
  EXPECT_EQ(a320routes::g_cmds, std::vector<int32_t>{6});
  EXPECT_EQ(a320pages::g_otherPages, std::vector<int32_t>{-8});
  EXPECT_EQ(Queue(), std::vector<std::string>{"F-PLN ELEMENT RETAINED"});
  State().links.pDatabase = nullptr;
}

// ROUTE and STORED ROUTE drawn after their handlers: DATABASE's command
// fills the side's route fields and cells, the page shows the name 1L,
// FROM/TO 1R, the route's number and count on the title line, two VIA/TO
// pairs a line from line 4 (ten lines on ROUTE, eight on STORED ROUTE) and
// the one arrow field at the end of the scratchpad line.
namespace a320draw {
SDatabase* g_db = nullptr;
char g_head[7][12];
char g_cells[10][4][8];
int32_t g_index = 0, g_count = 0;
// Fills side 0 as DATABASE's commands do: header values, line l's cells
// "V<l>A", "T<l>A", "V<l>B", "T<l>B" on the lines given.
int32_t FillRoute(int32_t lines) {
  for (int32_t f : {0, 1, 3, 4}) g_db->dfRte[2 * f] = {0, FIELD_VALUE, 3, g_head[f], nullptr};
  g_db->dfRte[2 * 5] = {0, FIELD_VALUE, 1, &g_index, nullptr};
  g_db->dfRte[2 * 6] = {0, FIELD_VALUE, 1, &g_count, nullptr};
  for (int32_t l = 0; l < 10; ++l)
    for (int32_t c = 0; c < 4; ++c) {
      if (l < lines)
        std::snprintf(g_cells[l][c], sizeof g_cells[l][c], "%c%dX%c", "VTVT"[c], l, "AABB"[c]);
      else
        g_cells[l][c][0] = 0;
      g_db->dfRteLines[0][l][c] = {0, FIELD_VALUE, 3, g_cells[l][c], nullptr};
    }
  g_db->lRteNbLines[0] = lines;
  g_db->lRteFirstLine[0] = 0;
  return 0;
}
int32_t CoRteList(int32_t) { return FillRoute(10); }
int32_t StoredRte(int32_t) { return FillRoute(8); }
}  // namespace a320draw

TEST_F(Pages320, RoutePagesDrawTheirLinesWhereThePagesPutThem) {
  auto db = std::make_unique<SDatabase>();
  a320draw::g_db = db.get();
  std::snprintf(a320draw::g_head[0], 12, "CORTE12345");
  std::snprintf(a320draw::g_head[1], 12, "MYRTE");
  std::snprintf(a320draw::g_head[3], 12, "LFPG");
  std::snprintf(a320draw::g_head[4], 12, "EGLL");
  a320draw::g_index = 2;
  a320draw::g_count = 3;
  db->CmdCoRteList = a320draw::CoRteList;
  db->CmdStoredRte = a320draw::StoredRte;
  db->lNbStoredRtes = 3;
  State().links.pDatabase = db.get();
  host_->Record().lA320Option = 1;
  InstallPages(dir_.Path());
  ASSERT_EQ(mcdu::DefPages(), 0) << host_->Events();
  auto screen = [](int32_t line) {
    std::string t;
    for (uint8_t c : State().Screen.cText[line - 1]) t += c ? static_cast<char>(c & 0x7F) : '.';
    return t;
  };
  auto colour = [](int32_t line, int32_t col) { return State().Screen.cColour[line - 1][col - 1]; };
  // ROUTE: the name entered, DATABASE shows the route; the title keeps
  // its static text, the route's number and count on its right.
  ASSERT_EQ(mcdu::ChangePage(mcdu::PAGE_ROUTE), 0);
  ASSERT_EQ(mcdu::Traite_DataRte(0), -1);
  EXPECT_EQ(screen(1), "........ROUTE... 2/3 ...");
  EXPECT_EQ(screen(2), "IDENT............FROM/TO");
  EXPECT_EQ(screen(3), "CORTE12345.....LFPG/EGLL");
  EXPECT_EQ(colour(3, 1), MCDU_CYAN);
  EXPECT_EQ(screen(4), ".V0XA  T0XA  V0XB  T0XB ");
  EXPECT_EQ(colour(4, 2), MCDU_WHITE);
  EXPECT_EQ(colour(4, 8), MCDU_GREEN);
  EXPECT_EQ(screen(13), ".V9XA  T9XA  V9XB  T9XB ");
  // Three routes: both arrows in the one field at the end of line 14.
  EXPECT_EQ(screen(14).substr(22), "\x11\x10");
  // STORED ROUTE: eight lines, then its static DELETE ALL and NEW ROUTE
  // prompts on line 13 where ROUTE's tenth line was.
  ASSERT_EQ(mcdu::ChangePage(mcdu::PAGE_STORED_ROUTE), 0);
  EXPECT_EQ(State().Rec.lCurPage, mcdu::PAGE_STORED_ROUTE);
  EXPECT_EQ(screen(1), "STORED.ROUTES... 2/3 ...");
  EXPECT_EQ(screen(3), "MYRTE     .....LFPG/EGLL");
  EXPECT_EQ(colour(3, 1), MCDU_GREEN);
  EXPECT_EQ(screen(4), ".V0XA  T0XA  V0XB  T0XB ");
  EXPECT_EQ(screen(11), ".V7XA  T7XA  V7XB  T7XB ");
  EXPECT_EQ(screen(12), "........................");
  EXPECT_EQ(screen(13), "\x12" "DELETE.ALL...NEW.ROUTE\x13");
  EXPECT_EQ(screen(14).substr(22), "\x11\x10");
  // Without the A320 option the names take seven characters.
  host_->Record().lA320Option = 0;
  mcdu::FreePages();
  ASSERT_EQ(mcdu::DefPages(), 0) << host_->Events();
  ASSERT_EQ(mcdu::ChangePage(mcdu::PAGE_ROUTE), 0);
  ASSERT_EQ(mcdu::Traite_DataRte(0), -1);
  EXPECT_EQ(screen(3), "CORTE12........LFPG/EGLL");
  State().links.pDatabase = nullptr;
}

TEST_F(Pages320, CatalogueBindsTheA320PageCallbacks) {
  InstallPages(dir_.Path());
  ASSERT_EQ(mcdu::DefPages(), 0) << host_->Events();
  struct Case {
    int32_t lPage, lProc, lValue;
    mcdu::PageFn pf;
  };
  const Case kCases[] = {
      {mcdu::PAGE_ROUTE, 0, 1, mcdu::Traite_DataRte},
      {mcdu::PAGE_ROUTE, 1, 2, mcdu::Traite_DataRte},
      {mcdu::PAGE_ROUTE, 2, 0, mcdu::Traite_DataRte},
      {mcdu::PAGE_STORED_ROUTE, 0, 1, mcdu::TurnStoredRteList},
      {mcdu::PAGE_STORED_ROUTE, 1, 2, mcdu::TurnStoredRteList},
      {mcdu::PAGE_STORED_ROUTE, 2, 3, mcdu::TurnStoredRteList},
      {mcdu::PAGE_STORED_ROUTE, 3, 4, mcdu::TurnStoredRteList},
      {mcdu::PAGE_FLIGHT_PLAN_A, 0, 0, mcdu::ReviseFplnLeg},
      {mcdu::PAGE_FLIGHT_PLAN_A, 1, 0, mcdu::ScrollFpln},
      {mcdu::PAGE_FLIGHT_PLAN_B, 2, 1, mcdu::ScrollFpln},
      {mcdu::PAGE_TEMPORARY_FPLN_A, 1, 1, mcdu::ScrollTmpy},
      {mcdu::PAGE_TEMPORARY_FPLN_B, 3, 1, mcdu::CloseTmpy},
      {mcdu::PAGE_DIR_TO, 0, 0, mcdu::EraseDirTo},
      {mcdu::PAGE_DIR_TO, 1, 0, mcdu::ScrollDirTo},
      {mcdu::PAGE_DIR_TO, 2, 1, mcdu::ScrollDirTo},
      {mcdu::PAGE_SEC_FLIGHT_PLAN_A, 2, 1, mcdu::ScrollSecFpln},
      {mcdu::PAGE_CLB_DES_FPLN, 3, 1, mcdu::SelFplnClbDes},
      {mcdu::PAGE_SEC_CLB_DES_FPLN, 0, 0, mcdu::ScrollSecFplnClbDes},
      {mcdu::PAGE_DEPARTURE, 2, 3, mcdu::Traite_Departures},
      {mcdu::PAGE_ARRIVAL, 0, 1, mcdu::Traite_Arrival},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(State().Pages[c.lPage].Proc[c.lProc].pf, c.pf) << c.lPage << "/" << c.lProc;
    EXPECT_EQ(State().Pages[c.lPage].Proc[c.lProc].lValue, c.lValue) << c.lPage << "/" << c.lProc;
  }
}

// The text of list slot k (24 characters).
std::string Slot(int32_t k) {
  std::string t;
  for (int32_t c = 0; c < 24; ++c) t += static_cast<char>(State().Own.ListBuffer[k][c] & 0x7F);
  return t;
}

TEST_F(Pages320, DirToListsScrollsAndWrapsWithinEndOfFpln) {
  namespace pt = planner_traits;
  FPLN& p = planner_->PrimaryFPLN;
  Add(p, "XORG", pt::kOrigin);  // 0
  Add(p, "XA1");                // 1
  Add(p, "XA2");                // 2
  Add(p, "XA3");                // 3
  Add(p, "XA4");                // 4
  Add(p, "XDEST", pt::kDest);   // 5
  Add(p, "", pt::kEndFpln);     // 6: END OF F-PLN, the last one offered
  Add(p, "XALTN", pt::kDest).lTypeRte = 9;
  Add(p, "", pt::kEndAltn);
  mcdu::McduState& s = State();
  s.Rec.lCurPage = mcdu::PAGE_DIR_TO;
  // Scrolling back from the top shows END OF F-PLN first, not the alternate.
  s.Rec.lFirstLine = 0;
  EXPECT_EQ(mcdu::ScrollDirTo(1), -1);
  EXPECT_EQ(s.Rec.lFirstLine, 6);
  EXPECT_EQ(Slot(0), "------END OF F-PLN------");
  EXPECT_EQ(Slot(2).substr(0, 5), "XORG ");  // the list wraps to its first element
  EXPECT_EQ(Slot(8).substr(0, 4), "XA3 ");
  EXPECT_EQ(mcdu::ScrollDirTo(0), -1);
  EXPECT_EQ(s.Rec.lFirstLine, 0);
  // From XDEST the keys reach the wrapped elements: 4L is XORG's row, 5L XA1's.
  s.Rec.lFirstLine = 5;
  a320pages::g_dirTo = 99;
  EXPECT_EQ(mcdu::LskDirTo(2), mcdu::kResEntryRefused);  // END OF F-PLN
  EXPECT_EQ(a320pages::g_dirTo, 99);
  EXPECT_EQ(mcdu::LskDirTo(3), 0);
  EXPECT_EQ(a320pages::g_dirTo, 0);
  s.Rec.lFirstLine = 5;
  EXPECT_EQ(mcdu::LskDirTo(4), 0);
  EXPECT_EQ(a320pages::g_dirTo, 1);
  // Five elements offered: no arrows, no scrolling.
  p.L[4]->lType = pt::kEndFpln;
  s.Rec.lFirstLine = 0;
  mcdu::InitDirTo(1);
  EXPECT_STREQ(s.Own.szArrow[0], "  ");
  EXPECT_EQ(mcdu::ScrollDirTo(0), -1);
  EXPECT_EQ(s.Rec.lFirstLine, 0);
  EXPECT_EQ(std::string(s.ScratchMsg), "NOT ALLOWED");
}

TEST_F(Pages320, FplnRowsNameTheStepPointsAndShowTheA320EndMarkers) {
  namespace pt = planner_traits;
  FPLN& p = planner_->PrimaryFPLN;
  EleFpln& org = Add(p, "XORG", pt::kOrigin);  // 0
  Add(p, "XA1");                                // 1
  Add(p, "(S/C)", pt::kStepClimb);              // 2
  Add(p, "XA2");                                // 3
  Add(p, "XDEST", pt::kDest);                   // 4
  Add(p, "", pt::kEndFpln);                     // 5
  Add(p, "(S/D)", pt::kStepDescent);            // 6: a step point after a marker
  p.lPredValid = 1;
  org.dSpdCstr = 250.0;  // an origin takes no SPD/ALT column, so no speed mark
  mcdu::McduState& s = State();
  s.Rec.lFirstLine = 0;
  mcdu::BuildFplnRowsA(s, p, mcdu::kBuildNormal);
  EXPECT_EQ(Slot(0).substr(0, 8), "XORG    ");
  EXPECT_EQ(Slot(0)[13], ' ');
  EXPECT_EQ(Slot(3).substr(0, 8), "(S/C)   ");  // the label above the step climb
  EXPECT_EQ(Slot(4).substr(0, 6), "(S/C) ");  // and its row, as a pseudo waypoint's
  EXPECT_EQ(Slot(6).substr(0, 4), "XA2 ");
  // END OF F-PLN is type 18 on the A320; the step descent's label follows it.
  s.Rec.lFirstLine = 4;
  mcdu::BuildFplnRowsA(s, p, mcdu::kBuildNormal);
  EXPECT_EQ(Slot(2), "------END OF F-PLN------");
  EXPECT_EQ(Slot(3).substr(0, 8), "(S/D)   ");
  // Without predictions the step points go with the pseudo waypoints.
  p.lPredValid = 0;
  s.Rec.lFirstLine = 0;
  mcdu::BuildFplnRowsA(s, p, mcdu::kBuildNormal);
  EXPECT_EQ(Slot(4).substr(0, 4), "XA2 ");
  // The TMPY label of the first leg: two blanks before the bearing, whole NM
  // truncated.
  std::snprintf(org.szAirway, sizeof org.szAirway, "UA1");
  org.dLegCrs = 95.0;
  org.dMagVar = 5.0;
  org.dLegDist = 12.7;
  mcdu::BuildFplnRowsA(s, p, mcdu::kBuildTmpy);
  EXPECT_EQ(Slot(1), " UA1     BRG090\x17 12NM   ");
  org.dLegDist = 12.4;
  mcdu::BuildFplnRowsA(s, p, mcdu::kBuildTmpy);
  EXPECT_EQ(Slot(1), " UA1     BRG090\x17 12NM   ");
  // A route part past 17 is reported, and the build goes on.
  p.L[1]->lTypeRte = 18;
  mcdu::BuildFplnRowsA(s, p, mcdu::kBuildNormal);
  EXPECT_TRUE(Has(DebugLines(), "InitLigPagA with pEleCou.pW->lTypeRte=18")) << DebugLines();
  EXPECT_TRUE(Has(DebugLines(), "ReadWptFields with pEleCou.pW->lTypeRte=18"));
  EXPECT_EQ(Slot(2).substr(0, 4), "XA1 ");
}

namespace a320sec {
int32_t g_activated = 0;
void ActivateHeard() { ++g_activated; }
}  // namespace a320sec

TEST_F(Pages320, SecIndexShowsItsPromptsAndWaitsForTheOtherMcdusTemporaryPlan) {
  InstallPages(dir_.Path());
  ASSERT_EQ(mcdu::DefPages(), 0) << host_->Events();
  // The four prompts are bound; ACTIVATE SEC is a left-hand prompt in amber.
  const mcdu::SMcduPage& page = State().Pages[mcdu::PAGE_SEC_INDEX];
  ASSERT_EQ(page.lNbField, 4);
  EXPECT_STREQ(page.pField[1].szMask, "\x12" "ACTIVATE SEC");
  EXPECT_EQ(page.pField[1].lColour, MCDU_AMBER);
  EXPECT_EQ(page.pField[1].lLine, 9);
  EXPECT_EQ(page.pField[1].pDataField, &State().Own.Prompt[1]);
  // No secondary plan: DELETE SEC and ACTIVATE SEC refused.
  planner_->Services.ActivateSec = a320sec::ActivateHeard;
  a320sec::g_activated = 0;
  EXPECT_EQ(mcdu::InitSecIndex(0), -1);
  EXPECT_EQ(mcdu::LskSecIndex(2), mcdu::kResEntryRefused);
  EXPECT_EQ(mcdu::LskSecIndex(3), mcdu::kResEntryRefused);
  // A secondary plan in preflight: ACTIVATE SEC waits while the other MCDU
  // shows its temporary plan ("TMPY F-PLN EXISTS" once in the queue).
  Add(planner_->SecondaryFPLN, "XORG", planner_traits::kOrigin);
  EXPECT_EQ(mcdu::InitSecIndex(0), -1);
  EXPECT_EQ(State().Own.Prompt[1].lState, FIELD_VALUE);
  WithOther();
  other_.lCurFpln = 2;
  EXPECT_EQ(mcdu::LskSecIndex(3), 0);
  EXPECT_EQ(mcdu::LskSecIndex(3), 0);
  EXPECT_EQ(Queue(), std::vector<std::string>{"TMPY F-PLN EXISTS"});
  EXPECT_EQ(State().Queue[0].lNumber, 48);
  EXPECT_EQ(a320sec::g_activated, 0);
  // Once it is closed, the secondary plan is activated and the other MCDU
  // shows the new active plan's F-PLN A.
  other_.lCurFpln = 0;
  a320pages::g_otherPages.clear();
  EXPECT_EQ(mcdu::LskSecIndex(3), 0);
  EXPECT_EQ(a320sec::g_activated, 1);
  EXPECT_EQ(State().Rec.lCurFpln, 0);
  EXPECT_EQ(a320pages::g_otherPages, std::vector<int32_t>{mcdu::PAGE_FLIGHT_PLAN_A});
}

// The screen line l (1..14): characters without the font bit, "." empty.
std::string ScreenLine(int32_t l) {
  std::string t;
  for (uint8_t c : State().Screen.cText[l - 1]) t += c ? static_cast<char>(c & 0x7F) : '.';
  return t;
}

// DIR TO drawn after its enter handler: the plan's elements on the lines
// of 2L to 6L (the lines the keys choose from), the list arrows on the
// scratchpad line; SEC INDEX: its prompts where its page file's lines
// leave room, blanked while there is no secondary plan.
TEST_F(Pages320, DirToAndSecIndexDrawTheirLinesWhereThePagesPutThem) {
  namespace pt = planner_traits;
  InstallPages(dir_.Path());
  ASSERT_EQ(mcdu::DefPages(), 0) << host_->Events();
  FPLN& p = planner_->PrimaryFPLN;
  const char* kIdents[] = {"XORG", "XA1", "XA2", "XA3", "XA4", "XA5", "XDEST"};
  for (const char* id : kIdents) Add(p, id, id == kIdents[0] ? pt::kOrigin : id == kIdents[6] ? pt::kDest : 1);
  Add(p, "", pt::kEndFpln);
  State().Rec.lFirstLine = 0;
  ASSERT_EQ(mcdu::ChangePage(mcdu::PAGE_DIR_TO), 0);
  EXPECT_EQ(ScreenLine(2), "DIR.TO..................");
  EXPECT_EQ(ScreenLine(3), "[.....].................");
  for (int32_t k = 0; k < 5; ++k) {
    std::string want = kIdents[k];
    want.resize(8, ' ');
    EXPECT_EQ(ScreenLine(5 + 2 * k).substr(0, 8), want) << "line " << 5 + 2 * k;
  }
  EXPECT_EQ(ScreenLine(14).substr(22), "\x11\x10");
  // Each of those lines is the element its key flies to.
  for (int32_t k = 0; k < 5; ++k) {
    State().Rec.lFirstLine = 0;
    ASSERT_EQ(mcdu::ChangePage(mcdu::PAGE_DIR_TO), 0);
    a320pages::g_dirTo = 99;
    EXPECT_EQ(mcdu::LskDirTo(1 + k), 0) << k;
    EXPECT_EQ(a320pages::g_dirTo, k);
  }
  // SEC INDEX with a secondary plan in preflight: all four prompts.
  Add(planner_->SecondaryFPLN, "XORG", pt::kOrigin);
  ASSERT_EQ(mcdu::ChangePage(mcdu::PAGE_SEC_INDEX), 0);
  EXPECT_EQ(ScreenLine(1), "......SEC.INDEX.........");
  EXPECT_EQ(ScreenLine(3), "\x12" "COPY.ACTIVE......INIT>.");
  EXPECT_EQ(ScreenLine(5), "\x12" "SEC.F-PLN........PERF>.");
  EXPECT_EQ(ScreenLine(7), "\x12" "DELETE SEC.............");
  EXPECT_EQ(ScreenLine(9), "\x12" "ACTIVATE SEC...........");
  EXPECT_EQ(State().Screen.cColour[8][1], MCDU_AMBER);
  // Without it: DELETE SEC, ACTIVATE SEC and PERF> blank, INIT> stays.
  planner_->SecondaryFPLN.lNbL = 0;
  mcdu::MajSecIndex(0);
  EXPECT_EQ(ScreenLine(3), "\x12" "COPY.ACTIVE......INIT>.");
  EXPECT_EQ(ScreenLine(5), "\x12" "SEC.F-PLN........     .");
  EXPECT_EQ(ScreenLine(7), "           .............");
  EXPECT_EQ(ScreenLine(9), "             ...........");
}

TEST_F(Pages320, DepartureAndArrivalPrintTheRunwayBearingAsWholeDegrees) {
  BddRunway rw[2] = {};
  std::snprintf(rw[0].szRwy, sizeof rw[0].szRwy, "05");
  rw[0].lBearing = 5;     // one digit: three places with zeros
  rw[0].lLength = 2500;
  std::snprintf(rw[1].szRwy, sizeof rw[1].szRwy, "26");
  rw[1].lBearing = -265;  // a true bearing keeps its degrees
  rw[1].lLength = 3200;
  ProcRwyList& l = planner_->Fields.Dep.Rwy;
  l.pItems[0] = rw;
  l.lNbItems[0] = 2;
  l.lChosen[0] = l.lPlanItem[0] = -1;
  mcdu::McduState& s = State();
  s.Page.lDeparture[0] = 1;  // the runway list
  EXPECT_EQ(mcdu::InitDepartures(0), -1);
  EXPECT_EQ(Slot(1).substr(0, 10), "\x12" "05   2500");
  EXPECT_EQ(Slot(2).substr(0, 7), "   005 ");
  EXPECT_EQ(Slot(4).substr(0, 7), "   265 ");
  // ARRIVAL: the approach's runway under it.
  ApprEntry appr{"ILS05", "ILS05", 0};
  ProcApprList& a = planner_->Fields.Arr.Appr;
  a.pItems[0] = &appr;
  a.lNbItems[0] = 1;
  a.lChosen[0] = a.lPlanItem[0] = -1;
  s.Page.lArrival[0] = 1;  // the approach list
  EXPECT_EQ(mcdu::InitArrival(0), -1);
  EXPECT_EQ(Slot(2).substr(0, 7), "   005 ");
}

TEST_F(Pages320, HoldTitlesAndLastExitFollowTheA320ElementCodes) {
  namespace pt = planner_traits;
  FPLN& p = planner_->PrimaryFPLN;
  Add(p, "XFROM");                 // 0
  Add(p, "(T/C)", pt::kPseudo);    // 1: a pseudo waypoint, code 13 on the A320
  Add(p, "XA1");                   // 2: the first element after the FROM
  EleFpln& hold = Add(p, "HOLD L", pt::kHold);  // 3
  planner_overlay::iHoldType(hold) = 2;
  p.lPredValid = 1;
  steerer_.lHoldActive = 1;
  mcdu::McduState& s = State();
  s.Page.iNoWpt = 3;
  mcdu::InitTitreHold(0);
  EXPECT_EQ(Slot(0), " COMPUTED HOLD AT XA1   ");
  EXPECT_EQ(s.Page.lRevWptId, hold.lId);
  // The hold after the next element while holding: its last exit is known.
  EXPECT_EQ(planner_->Fields.df[PF_Hold5L].lState, FIELD_VALUE);
  EXPECT_EQ(planner_->Fields.df[PF_Hold5R].lState, FIELD_VALUE);
  // Not holding: dashes.
  steerer_.lHoldActive = 0;
  mcdu::InitTitreHold(0);
  EXPECT_EQ(planner_->Fields.df[PF_Hold5L].lState, FIELD_DASHES_FIXED);
  // A hold at the aircraft position is named PPOS; a changed database hold
  // offers REVERT TO DATABASE.
  std::snprintf(p.L[0]->szIdent, sizeof p.L[0]->szIdent, "T-P");
  p.L[1] = &hold;
  planner_overlay::iHoldType(hold) = 1;
  s.Page.iNoWpt = 1;
  mcdu::InitTitreHold(0);
  EXPECT_EQ(Slot(0), "      HOLD AT PPOS      ");
  EXPECT_EQ(std::string(s.Own.szText[0]), "DATABASE\x13");
}

TEST_F(Pages320, SelectedNavaidsShowsTheTunedVorAndNavaidsOnTheGround) {
  auto rn = std::make_unique<SRadioNav>();
  State().links.pRadioNav = rn.get();
  steerer_.lPhase = 2;  // preflight, no radio altitude
  RadNavTuned& vor = rn->NavAid[0];
  std::snprintf(vor.szIdent, sizeof vor.szIdent, "XVA");
  vor.lType = 6;
  vor.lValid = 1;
  vor.dFreq = 112.3;
  vor.lDisplay = 0;  // no display word on the A320
  RadNavTuned& nav = rn->NavAid[4];
  std::snprintf(nav.szIdent, sizeof nav.szIdent, "XVB");
  nav.lType = 7;
  nav.lValid = 2;
  nav.dFreq = 115.1;
  EXPECT_EQ(mcdu::InitSelNavaids(0), -1);
  EXPECT_EQ(Slot(0).substr(0, 15), " VOR      AUTO ");
  EXPECT_EQ(Slot(1).substr(0, 14), "<XVA    112.30");
  EXPECT_EQ(Slot(2).substr(0, 10), " VOR/DME  ");
  EXPECT_EQ(Slot(3).substr(0, 4), "<XVB");
  EXPECT_EQ(Slot(4).substr(0, 18), std::string(18, ' '));  // navaid 5 not tuned
  // Not tuned: no VOR lines.
  vor.lValid = 0;
  mcdu::InitSelNavaids(0);
  EXPECT_EQ(Slot(0).substr(0, 18), std::string(18, ' '));
  EXPECT_EQ(Slot(1).substr(0, 18), std::string(18, ' '));
  State().links.pRadioNav = nullptr;
}

TEST_F(Pages320, GpsMonitorShowsTheModelPositionEveryTwoSeconds) {
  auto model = std::make_unique<SModelAv>();
  State().links.pModelAv = model.get();
  model->dTrack = 91.0;
  host_->Record().lGps = 1;
  host_->Record().lUnitLb = 1;
  host_->Record().dDtSum = 100.0;
  planner_->Fields.Pages.lIrsAligned = 1;
  mcdu::McduState& s = State();
  EXPECT_EQ(mcdu::InitGpsMonitor(0), -1);
  auto hasText = [&](const char* t) {
    for (const auto& x : s.Own.szText)
      if (std::strcmp(x, t) == 0) return true;
    return false;
  };
  EXPECT_TRUE(hasText("NAV"));
  EXPECT_TRUE(hasText("300FT"));
  EXPECT_TRUE(hasText("MODE"));  // the supplemental GPS: no satellites, no GPS ALT
  EXPECT_EQ(s.Own.Prompt[0].lState, FIELD_EMPTY);
  // Below two seconds nothing changes; at two the values follow the model.
  planner_->Fields.Pages.lIrsAligned = 0;
  host_->Record().dDtSum = 101.9;
  mcdu::MajGpsMonitor(0);
  EXPECT_TRUE(hasText("NAV"));
  host_->Record().dDtSum = 102.0;
  mcdu::MajGpsMonitor(0);
  EXPECT_TRUE(hasText("ACQ"));
  State().links.pModelAv = nullptr;
}

TEST_F(Pages320, PredictiveGpsFillsTheAvailabilityFromTheEtaOutwards) {
  FPLN& p = planner_->PrimaryFPLN;
  std::snprintf(p.szTo, sizeof p.szTo, "XDES");
  p.lPredValid = 1;
  p.dDestUtc = 600.0;
  steerer_.lPhase = 5;
  PredGpsValues& g = planner_->Fields.Pages.PredGps;
  g.lCount = 0;
  for (int32_t& k : g.lDeselSat) k = -1;
  DataField* df = planner_->Fields.df;
  mcdu::McduState& s = State();
  EXPECT_EQ(mcdu::InitPredGps(0), -1);
  EXPECT_EQ(df[PF_PredictiveGps1L].lState, FIELD_GREEN);
  EXPECT_EQ(df[PF_PredGpsDestEta].lState, FIELD_VALUE);
  EXPECT_EQ(g.dDestEta, 600.0);
  EXPECT_EQ(df[PF_PredictiveGps3L].lState, FIELD_BRACKETS);  // no waypoint
  EXPECT_EQ(df[PF_PredGpsWptEta].lState, FIELD_BLANK);
  EXPECT_EQ(df[PF_PredGpsDeselSat1].lState, FIELD_BRACKETS);
  EXPECT_EQ(df[PF_PredGpsDeselSat2].lState, FIELD_BLANK);
  // After the ETA entry: dashes; four refreshes fill it from the ETA out.
  EXPECT_EQ(mcdu::Traite_PredGps(0), -1);
  const char* kWant[] = {
      "-  -   -  -  -   -  -", "-  -   -  Y  -   -  -", "-  -   Y  Y  Y   -  -",
      "-  Y   Y  Y  Y   Y  -", "Y  Y   Y  Y  Y   Y  Y", "Y  Y   Y  Y  Y   Y  Y",
  };
  for (int32_t k = 0; k < 6; ++k) {
    EXPECT_STREQ(s.Own.szText[0], kWant[k]) << k;
    mcdu::Traite_PredGps(3);
  }
  // CLR of a deselected satellite: beyond the count refused, else the rest move up.
  EXPECT_EQ(mcdu::ClrPredGps(4), mcdu::kResEntryRefused);
  g.lDeselSat[0] = 5;
  g.lDeselSat[1] = 9;
  g.lCount = 2;
  EXPECT_EQ(mcdu::ClrPredGps(4), 0);
  EXPECT_EQ(g.lCount, 1);
  EXPECT_EQ(g.lDeselSat[0], 9);
  EXPECT_EQ(df[PF_PredGpsDeselSat1].lState, FIELD_VALUE);
  EXPECT_EQ(df[PF_PredGpsDeselSat2].lState, FIELD_BRACKETS);
  // The catalogue binds the page's three callbacks.
  InstallPages(dir_.Path());
  ASSERT_EQ(mcdu::DefPages(), 0) << host_->Events();
  for (int32_t k = 0; k < 3; ++k) {
    EXPECT_EQ(s.Pages[mcdu::PAGE_PREDICTIVE_GPS].Proc[k].pf, mcdu::Traite_PredGps) << k;
    EXPECT_EQ(s.Pages[mcdu::PAGE_PREDICTIVE_GPS].Proc[k].lValue, k);
  }
  EXPECT_EQ(s.Pages[mcdu::PAGE_PREDICTIVE_GPS].pfClr, mcdu::ClrPredGps);
}

namespace a320fpln {
int32_t g_clrAnswer = 0;
int32_t ClrCstrHeard(int32_t, int32_t) { return g_clrAnswer; }
}  // namespace a320fpln

TEST_F(Pages320, FplnRightKeysTakeConstraintsOnA320PointsAndTellATimeConstraintStays) {
  namespace pt = planner_traits;
  FPLN& p = planner_->PrimaryFPLN;
  Add(p, "XORG", pt::kOrigin);  // 0, beside 1R
  Add(p, "XWPT", pt::kWaypoint);
  Add(p, "XVOR", pt::kVor);
  Add(p, "XNDB", pt::kNdb);
  Add(p, "XDEST", pt::kDest);
  mcdu::McduState& s = State();
  s.Rec.lFirstLine = 0;
  s.lFplnAB = 1;
  s.lPartsCount = 2;
  struct Case {
    int32_t lPhase, lSlot, lResult;
  };
  const Case kCases[] = {
      {2, 7, -1}, {2, 8, -1}, {2, 9, -1},     // waypoint, VOR (4), NDB (9): accepted
      {2, 6, -1},                             // the origin before take-off
      {5, 6, MCDU_MSG_NOT_ALLOWED},           // and refused in flight
      {5, 10, MCDU_MSG_NOT_ALLOWED},          // the destination
  };
  for (const Case& c : kCases) {
    steerer_.lPhase = c.lPhase;
    EXPECT_EQ(mcdu::ChkFpln(c.lSlot), c.lResult) << c.lPhase << "/" << c.lSlot;
  }
  // CLR on a right key: the A320 answers a time constraint that stays with 25.
  planner_->Services.ClrFplnCstr = a320fpln::ClrCstrHeard;
  a320fpln::g_clrAnswer = 25;
  steerer_.lPhase = 2;
  EXPECT_EQ(mcdu::ClrFpln(6), 0);
  EXPECT_EQ(std::string(s.ScratchMsg), "TIME CONSTRAINT EXISTS");
  a320fpln::g_clrAnswer = 4;
  EXPECT_EQ(mcdu::ClrFpln(7), mcdu::kResEntryRefused);
}

// PERF TAKE OFF and SEC PERF TAKE OFF: the departure runway and the computed
// F=, S=, O= shown once there; TO SHIFT in the crew's unit; in the take-off
// phase the primary page freezes what was entered and dashes what was not.
// No derate: the TO SHIFT state stays whatever the runway.
TEST_F(Pages320, PerfTakeOffShowsRunwayAndSpeedsAndFreezesInTheTakeOffPhase) {
  mcdu::McduState& s = State();
  SPlanner& pl = *planner_;
  DataField* df = pl.Fields.df;
  FPLN& p = pl.PrimaryFPLN;
  host_->Record().lUnitLb = 1;
  std::snprintf(p.ProcRwy[0].szRwy, sizeof p.ProcRwy[0].szRwy, "27R");
  p.lToShiftM = 100;
  df[PF_PerfTakeOffToShift].lState = FIELD_DASHES_FIXED;
  df[PF_PerfTakeOffV1].lState = FIELD_VALUE;
  df[PF_PerfTakeOffVr].lState = FIELD_BOXES;
  df[PF_PerfTakeOffThrRed].lState = FIELD_BRACKETS;
  df[PF_PerfTakeOffAcc].lState = FIELD_VALUE;
  // Preflight: white title, "[FT]" shown, speeds not computed yet.
  steerer_.lPhase = PHASE_PREFLIGHT;
  EXPECT_EQ(mcdu::InitPerfTakeOff(0), -1);
  EXPECT_EQ(s.Own.Prompt[0].lState, FIELD_VALUE);
  EXPECT_EQ(s.Own.Prompt[1].lState, FIELD_VALUE);
  EXPECT_STREQ(pl.Fields.Values.PerfTakeOff1R, "27R");
  EXPECT_EQ(df[PF_PerfTakeOff1R].lState, FIELD_VALUE);
  EXPECT_EQ(df[PF_PerfTakeOffToShift].lState, FIELD_DASHES_FIXED);
  EXPECT_EQ(p.lToShift, 328);  // 100 m
  for (PlannerField id : {PF_PerfTakeOff1L, PF_PerfTakeOff2L, PF_PerfTakeOff3L})
    EXPECT_EQ(df[id].lState, FIELD_DASHES_FIXED);
  EXPECT_EQ(df[PF_PerfTakeOffV1].lState, FIELD_VALUE);
  EXPECT_EQ(df[PF_PerfTakeOffVr].lState, FIELD_BOXES);
  // Computed speeds; in metres TO SHIFT is the value as kept.
  host_->Record().lUnitLb = 0;
  pl.Fields.Pages.Plan[0].lToSpdValid = 1;
  p.dToSpd[0] = 142.0;
  EXPECT_EQ(mcdu::InitPerfTakeOff(0), -1);
  EXPECT_EQ(p.lToShift, 100);
  for (PlannerField id : {PF_PerfTakeOff1L, PF_PerfTakeOff2L, PF_PerfTakeOff3L})
    EXPECT_EQ(df[id].lState, FIELD_VALUE);
  // The take-off phase: green title, entries frozen green, THR RED dashes.
  steerer_.lPhase = PHASE_TAKE_OFF;
  mcdu::InitPerfTakeOff(1);
  EXPECT_EQ(s.Own.Prompt[0].lState, FIELD_GREEN);
  EXPECT_EQ(df[PF_PerfTakeOffV1].lState, FIELD_GREEN);
  EXPECT_EQ(df[PF_PerfTakeOffVr].lState, FIELD_DASHES_FIXED);
  EXPECT_EQ(df[PF_PerfTakeOffThrRed].lState, FIELD_DASHES_FIXED);
  EXPECT_EQ(df[PF_PerfTakeOffAcc].lState, FIELD_GREEN);
  // No runway: RWY dashes.
  p.ProcRwy[0].szRwy[0] = '\0';
  mcdu::InitPerfTakeOff(1);
  EXPECT_EQ(df[PF_PerfTakeOff1R].lState, FIELD_DASHES_FIXED);

  // SEC PERF TAKE OFF: the secondary plan's runway and speeds, no title
  // and no freeze.
  FPLN& sp = pl.SecondaryFPLN;
  std::snprintf(sp.ProcRwy[0].szRwy, sizeof sp.ProcRwy[0].szRwy, "09");
  sp.lToShiftM = 40;
  df[PF_SecPerfTakeOffV1].lState = FIELD_VALUE;
  s.Own.Prompt[0].lState = FIELD_VALUE;
  EXPECT_EQ(mcdu::InitSecPerfTakeOff(0), -1);
  EXPECT_STREQ(pl.Fields.Values.SecPerfTakeOff1R, "09");
  EXPECT_EQ(df[PF_SecPerfTakeOff1R].lState, FIELD_VALUE);
  EXPECT_EQ(df[PF_SecPerfTakeOff1L].lState, FIELD_DASHES_FIXED);
  EXPECT_EQ(df[PF_SecPerfTakeOffV1].lState, FIELD_VALUE);
  EXPECT_EQ(s.Own.Prompt[0].lState, FIELD_VALUE);
  EXPECT_EQ(sp.lToShift, 40);
}

// PERF APPR: QNH asked for within 180 NM, the approach name by the A320
// approach types, the DH line on type 0 and ILS only, the prompts by phase,
// CONF3 / FULL; the entry check of the wind, MDA and DH lines on both pages.
TEST_F(Pages320, PerfApprShowsTheApproachAndChecksItsEntries) {
  mcdu::McduState& s = State();
  SPlanner& pl = *planner_;
  DataField* df = pl.Fields.df;
  FPLN& p = pl.PrimaryFPLN;
  steerer_.lPhase = PHASE_CRUISE;
  // QNH: brackets at 200 NM, amber boxes at 180.
  df[PF_PerfApproachQnh].lState = FIELD_BOXES;
  p.dDistDest = 200.0;
  EXPECT_EQ(mcdu::InitPerfApproach(0), -1);
  EXPECT_EQ(df[PF_PerfApproachQnh].lState, FIELD_BRACKETS);
  p.dDistDest = 180.0;
  mcdu::InitPerfApproach(0);
  EXPECT_EQ(df[PF_PerfApproachQnh].lState, FIELD_BOXES);
  // No destination and no approach: MDA, DH and their labels hidden, name dashes.
  EXPECT_EQ(df[PF_PerfApproachMda].lState, FIELD_EMPTY);
  EXPECT_EQ(s.Own.Prompt[4].lState, FIELD_EMPTY);
  EXPECT_EQ(s.Own.Prompt[3].lState, FIELD_EMPTY);
  EXPECT_EQ(df[PF_PerfAppr1R_2].lState, FIELD_DASHES_FIXED);
  EXPECT_EQ(df[PF_PerfAppr1R].lState, FIELD_DASHES_FIXED);
  EXPECT_EQ(mcdu::ChkPerfApproach(7), 0);  // MDA without its label: NOT ALLOWED
  EXPECT_EQ(mcdu::ChkPerfApproach(8), 0);  // DH without its label
  // Title white, PREV PHASE back to PERF DES, NEXT PHASE to GO AROUND.
  EXPECT_EQ(s.Own.Prompt[0].lState, FIELD_VALUE);
  EXPECT_EQ(mcdu::Traite_PerfApproach(0), mcdu::PAGE_PERF_DESCENT);
  EXPECT_EQ(mcdu::Traite_PerfApproach(3), mcdu::PAGE_PERF_GO_AROUND);

  // The approach names; DH offered on type 0 and ILS only.
  std::snprintf(p.szTo, sizeof p.szTo, "XADS");
  struct Case {
    int32_t lType;
    const char* szIdent;
    const char* szName;
    bool bDh;
    int32_t lTypeAfter;
  };
  const Case kCases[] = {
      {0, "RW27", "RW27", true, 0},     {1, "L09", "LOC09", false, 1}, {2, "I27L", "ILS27L", true, 2},
      {3, "V27", "VOR27", false, 3},    {4, "R09", "RNV09", false, 4}, {5, "N27", "NDB27", false, 5},
      {6, "G27R", "GPS27R", false, 6},  {7, "B27", "B27", false, 0},  // repaired to 0 after the DH line
  };
  for (const Case& c : kCases) {
    p.lTypeAppr[0] = c.lType;
    std::snprintf(p.szAppr[0], sizeof p.szAppr[0], "%s", c.szIdent);
    mcdu::InitPerfApproach(0);
    EXPECT_STREQ(pl.Fields.Values.PerfAppr1R_2, c.szName) << c.lType;
    EXPECT_EQ(df[PF_PerfAppr1R_2].lState, FIELD_VALUE);
    EXPECT_EQ(p.lTypeAppr[0], c.lTypeAfter);
    EXPECT_EQ(s.Own.Prompt[3].lState, c.bDh ? FIELD_VALUE : FIELD_EMPTY) << c.lType;
    EXPECT_EQ(mcdu::ChkPerfApproach(8), c.bDh ? -1 : 0) << c.lType;
  }
  EXPECT_NE(host_->Errors().find("InitPerfApproach with pSPlanner->PrimaryFPLN.lTypeAppr[ ACTI ] = 7"),
            std::string::npos);
  // A destination: MDA label and brackets, MDA entries accepted.
  EXPECT_EQ(s.Own.Prompt[4].lState, FIELD_VALUE);
  EXPECT_EQ(df[PF_PerfApproachMda].lState, FIELD_BRACKETS);
  EXPECT_EQ(mcdu::ChkPerfApproach(7), -1);
  // The wind: a one-part entry while it shows brackets is a FORMAT ERROR.
  df[PF_PerfApproachWindDir].lState = FIELD_BRACKETS;
  s.lPartsCount = 1;
  EXPECT_EQ(mcdu::ChkPerfApproach(2), 18);
  s.lPartsCount = 2;
  EXPECT_EQ(mcdu::ChkPerfApproach(2), -1);
  df[PF_PerfApproachWindDir].lState = FIELD_VALUE;
  s.lPartsCount = 1;
  EXPECT_EQ(mcdu::ChkPerfApproach(2), -1);
  EXPECT_EQ(mcdu::ChkPerfApproach(0), -1);
  // F=, S=, O= and VLS once computed.
  double vls = 0.0;
  df[PF_PerfAppr5L].pValue = &vls;
  pl.Fields.Pages.Plan[0].lApprSpdValid = 1;
  p.lPredValid = 1;
  p.dApprSpd[0] = 137.0;
  p.dApprDouble = 128.0;
  mcdu::InitPerfApproach(0);
  EXPECT_EQ(vls, 128.0);
  EXPECT_EQ(df[PF_PerfAppr3R].lState, FIELD_VALUE);
  EXPECT_EQ(df[PF_PerfAppr5L].lState, FIELD_VALUE);
  // CONF3 / FULL.
  EXPECT_STREQ(s.Own.szText[0], "CONF3 ");
  EXPECT_EQ(mcdu::Traite_PerfApproach(2), -1);
  EXPECT_EQ(pl.PrimaryFPLN.lLdgConf, 1);
  EXPECT_STREQ(s.Own.szText[0], "CONF3*");
  EXPECT_STREQ(s.Own.szText[1], "FULL ");
  EXPECT_EQ(s.Own.Text[1].lEntered, 1);
  // In the approach: green title, no PREV PHASE; in the go-around no NEXT
  // PHASE, and PREV PHASE leads to GO AROUND.
  steerer_.lPhase = PHASE_APPROACH;
  mcdu::InitPerfApproach(0);
  EXPECT_EQ(s.Own.Prompt[0].lState, FIELD_GREEN);
  EXPECT_EQ(s.Own.Prompt[1].lState, FIELD_BLANK);
  EXPECT_EQ(mcdu::Traite_PerfApproach(0), -2);
  steerer_.lPhase = PHASE_GO_AROUND;
  mcdu::InitPerfApproach(0);
  EXPECT_EQ(s.Own.Prompt[5].lState, FIELD_BLANK);
  EXPECT_EQ(mcdu::Traite_PerfApproach(3), -2);
  EXPECT_EQ(mcdu::Traite_PerfApproach(0), mcdu::PAGE_PERF_GO_AROUND);

  // SEC PERF APPR: no 180 NM rule; PREV PHASE hidden while its plan flies
  // the approach linked; the same check on the secondary wind.
  FPLN& sp = pl.SecondaryFPLN;
  sp.dDistDest = 100.0;
  df[PF_SecPerfApproachQnh].lState = FIELD_BRACKETS;
  steerer_.lPhase = PHASE_APPROACH;
  pl.lSecLinked = 0;
  EXPECT_EQ(mcdu::InitSecPerfApproach(0), -1);
  EXPECT_EQ(df[PF_SecPerfApproachQnh].lState, FIELD_BRACKETS);
  EXPECT_EQ(df[PF_SecPerfApproachMda].lState, FIELD_BRACKETS);  // no destination, brackets still
  EXPECT_EQ(mcdu::Traite_SecPerfApproach(0), mcdu::PAGE_SEC_PERF_DESCENT);
  pl.lSecLinked = 1;
  mcdu::InitSecPerfApproach(0);
  EXPECT_EQ(s.Own.Prompt[1].lState, FIELD_EMPTY);
  EXPECT_EQ(mcdu::Traite_SecPerfApproach(0), -2);
  df[PF_SecPerfApproachWindDir].lState = FIELD_BRACKETS;
  EXPECT_EQ(mcdu::ChkSecPerfApproach(2), 18);
  EXPECT_EQ(mcdu::ChkPerfApproach(2), -1);  // the primary wind shows a value
}

// PERF GO AROUND: its altitudes frozen and NEXT PHASE offered in the
// go-around, the approach activation on 6L; PREV PHASE otherwise. The SEC
// twin offers NEXT PHASE to SEC PERF CLB while its plan flies linked.
TEST_F(Pages320, PerfGoAroundFreezesItsAltitudesAndOffersNextPhaseInTheGoAround) {
  mcdu::McduState& s = State();
  SPlanner& pl = *planner_;
  DataField* df = pl.Fields.df;
  steerer_.lPhase = PHASE_APPROACH;
  df[PF_PerfGoAroundThrRed].lState = FIELD_GREEN;
  EXPECT_EQ(mcdu::InitPerfGoAround(0), -1);
  EXPECT_EQ(df[PF_PerfGoAroundThrRed].lState, FIELD_VALUE);
  EXPECT_EQ(s.Own.Prompt[0].lState, FIELD_VALUE);
  EXPECT_EQ(s.Own.Prompt[1].lState, FIELD_BLANK);
  EXPECT_STREQ(s.Own.szText[1], "PREV");
  EXPECT_STREQ(s.Own.szText[2], "<PHASE");
  EXPECT_EQ(df[PF_PerfGoAround1L].lState, FIELD_DASHES_FIXED);
  EXPECT_EQ(mcdu::Traite_PerfGoAround(1), -2);
  EXPECT_EQ(mcdu::Traite_PerfGoAround(0), mcdu::PAGE_PERF_APPR);

  steerer_.lPhase = PHASE_GO_AROUND;
  df[PF_PerfGoAroundAcc].lState = FIELD_BRACKETS;
  pl.Fields.Pages.Plan[0].lApprSpdValid = 1;
  mcdu::InitPerfGoAround(0);
  EXPECT_EQ(s.Own.Prompt[0].lState, FIELD_GREEN);
  EXPECT_EQ(df[PF_PerfGoAroundThrRed].lState, FIELD_GREEN);
  EXPECT_EQ(df[PF_PerfGoAroundAcc].lState, FIELD_DASHES_FIXED);
  EXPECT_EQ(df[PF_PerfGoAround1L].lState, FIELD_VALUE);
  EXPECT_EQ(s.Own.Prompt[1].lState, FIELD_VALUE);
  EXPECT_STREQ(s.Own.szText[1], "ACTIVATE");
  EXPECT_EQ(mcdu::Traite_PerfGoAround(1), mcdu::PAGE_PERF_APPR);
  EXPECT_EQ(mcdu::Traite_PerfGoAround(0), -1);
  EXPECT_EQ(steerer_.lActApprConfirm, 1);
  EXPECT_STREQ(s.Own.szText[1], "CONFIRM");

  // SEC PERF GO AROUND.
  pl.lSecLinked = 0;
  EXPECT_EQ(mcdu::InitSecPerfGoAround(0), -1);
  EXPECT_EQ(s.Own.Prompt[1].lState, FIELD_BLANK);
  EXPECT_STREQ(s.Own.szText[1], "PREV");
  EXPECT_EQ(mcdu::Traite_SecPerfGoAround(0), mcdu::PAGE_SEC_PERF_APPR);
  EXPECT_EQ(mcdu::Traite_SecPerfGoAround(1), -2);
  EXPECT_EQ(df[PF_SecPerfGoAround1L].lState, FIELD_DASHES_FIXED);
  pl.lSecLinked = 1;
  mcdu::InitSecPerfGoAround(0);
  EXPECT_EQ(s.Own.Prompt[1].lState, FIELD_VALUE);
  EXPECT_EQ(s.Own.Text[1].lState, FIELD_BLANK);
  EXPECT_EQ(mcdu::Traite_SecPerfGoAround(1), mcdu::PAGE_SEC_PERF_CLIMB);
  EXPECT_EQ(mcdu::Traite_SecPerfGoAround(0), -2);
}

}  // namespace
