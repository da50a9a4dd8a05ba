// The MCDU's state file through the host's save and restore: MCDU 1 linked
// in (its state is looked at), MCDU 2 as MCDU2.so, fakes of the neighbours.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "fixture.h"
#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"

namespace {
using namespace mcdu;

// Independent offsets of a 5.0 file (the item sizes summed by hand).
constexpr size_t kOffQueueIndex = 1186, kOffTypedLen = 1190, kOffScratchMsg = 1136;
constexpr size_t kOffCurPage = 1894, kOffVias = 2532, kOffEtpLine = 2636;
constexpr size_t kSize50 = 2640;
// Item sizes of a 5.0 file with an empty VIAS block, in file order.
constexpr size_t kItemSizes50[] = {8,  4,   12, 12, 48, 16, 32,  8,  12, 28, 28,  60, 4,  8,  36,
                                   59, 432, 4,  16, 16, 60, 28,  180, 50, 25, 16, 20, 672, 8, 8,
                                   4,  6,   175, 400, 1, 36, 4,  16, 12, 4,  4,  4,   28, 8,  28};

void PutI32(std::string& b, size_t at, int32_t v) { std::memcpy(&b[at], &v, 4); }
int32_t GetI32(const std::string& b, size_t at) {
  int32_t v;
  std::memcpy(&v, &b[at], 4);
  return v;
}

class McduStateFile : public McduHost {
 protected:
  void SetUp() override {
    McduHost::SetUp();
    Load(true, -1, true);
    ASSERT_TRUE(host_->UseScriptedClock(0.5));
    ASSERT_EQ(host_->Start(), 0) << Events();
    ASSERT_EQ(host_->Bind(), 0) << Events();
    ::mkdir(Memo().c_str(), 0755);
  }
  mcdu::McduState& S() { return mcdu::State(); }
  std::string Memo() { return *dir_ / "MEMO"; }
  std::string Path(const std::string& prefix, int side = 0) {
    return Memo() + "/" + prefix + (side == 0 ? "01" : "22") + ".BIN";
  }
  std::string File(const std::string& prefix, int side = 0) { return pxtest::ReadFile(Path(prefix, side)); }
  int32_t Save(const std::string& prefix) { return host_->Save(Memo(), prefix); }
  int32_t Restore(const std::string& prefix) { return host_->Restore(Memo(), prefix); }
  // MCDU 1's state as its own 5.0 file.
  std::string Snapshot() {
    SetUpSnapFolder();
    EXPECT_EQ(mcdu::SaveMcdu(S()), 0);
    return File("SNAP");
  }
  size_t EventLines() {
    const std::string e = Events();
    return static_cast<size_t>(std::count(e.begin(), e.end(), '\n'));
  }
  // Restores MCDU 1 alone from the bytes given.
  int32_t RestoreBytes(const std::string& bytes) {
    SetUpSnapFolder();
    pxtest::WriteFile(Path("SNAP"), bytes);
    return mcdu::RestoreMcdu(S());
  }
  void SetUpSnapFolder() {
    std::snprintf(Hr().szStateDir, sizeof Hr().szStateDir, "%s", Memo().c_str());
    std::snprintf(Hr().szStatePrefix, sizeof Hr().szStatePrefix, "SNAP");
  }
  int32_t SaveAs(double v) {
    SetUpSnapFolder();
    return mcdu::SaveMcduAs(S(), v);
  }
  // A state worth keeping: a page shown, typed text, a queue with a
  // number-61 message, a scratchpad message, a held duplicate entry, vias.
  void Busy() {
    host_->Cycle();
    ASSERT_EQ(mcdu::ChangePage(PAGE_DATA_INDEX), 0);
    mcdu::RedrawPage();
    mcdu::AffMessageTexte(mcdu::MSG_QUEUE, MCDU_AMBER, 61, "CHECK THIS ONE", 1);
    std::snprintf(S().ScratchMsg, sizeof S().ScratchMsg, "NOT IN DATA BASE");
    ASSERT_TRUE(Drv(0).Push("ABC12"));
    host_->Cycle(5);
    std::snprintf(S().HeldDup[0].szText, sizeof S().HeldDup[0].szText, "TOU");
    S().HeldDup[0].lField = 3;
    S().HeldDup[0].bDuplicate = 1;
    S().lHeldDupIndex = 0;
    S().Rec.bDupPending = 1;
    S().Page.Vias.assign(3 * mcdu::kViaItemBytes, 0);
    std::memcpy(S().Page.Vias.data(), "VIA1", 4);
  }
};

TEST_F(McduStateFile, SaveChangeRestoreGivesBackBothMcdus) {
  Busy();
  ASSERT_TRUE(Drv(1).Push("XYZ"));
  host_->Cycle(3);
  ASSERT_EQ(Save("M"), 0) << Events();
  const std::string saved = File("M"), saved2 = File("M", 1);
  EXPECT_EQ(saved.size(), kSize50 + 36);  // three vias
  EXPECT_EQ(saved2.size(), kSize50);      // no via
  EXPECT_EQ(GetI32(saved, kOffVias), 36);
  // What each screen shows (a full redraw leaves blank cells unsent, so
  // the text is compared, and McduScreen through the file).
  auto lines = [&](int side) {
    std::string all;
    for (int32_t n = 1; n <= 14; ++n) all += Drv(side).Line(n) + "\n";
    return all;
  };
  const std::string screen1 = lines(0), screen2 = lines(1);
  const int32_t page2 = Rec(1)->lCurPage;

  ASSERT_EQ(mcdu::ChangePage(PAGE_AIRCRAFT_STATUS), 0);
  mcdu::EffAllMessages(1);
  ASSERT_TRUE(Drv(0).Push("<CLR><CLR><CLR><CLR><CLR><CLR>"));
  ASSERT_TRUE(Drv(1).Push("<MCDU MENU>"));
  host_->Cycle(8);
  S().Page.Vias.clear();
  std::memset(S().HeldDup, 0, sizeof S().HeldDup);

  ASSERT_EQ(Restore("M"), 0) << Events();
  EXPECT_EQ(Snapshot(), saved);
  EXPECT_EQ(S().Rec.lCurPage, PAGE_DATA_INDEX);
  EXPECT_STREQ(S().ScratchText, "ABC12");
  EXPECT_STREQ(S().HeldDup[0].szText, "TOU");
  EXPECT_EQ(S().Queue[S().lQueueNewest].lNumber, 61);
  EXPECT_EQ(S().Page.Vias.size(), 36u);
  EXPECT_EQ(lines(0), screen1);
  EXPECT_EQ(Rec(1)->lCurPage, page2);
  EXPECT_EQ(lines(1), screen2);
  ASSERT_EQ(Save("N"), 0);
  EXPECT_EQ(File("N", 1), saved2);
  EXPECT_EQ(Events().find("refused"), std::string::npos) << Events();
}

TEST_F(McduStateFile, OlderFilesHoldTheirItemsAndLeaveTheRestToTheirDefaults) {
  SetUpSnapFolder();
  struct Case {
    double version;
    size_t size;
  };
  // Sizes with an empty VIAS block, summed by hand from the item gates.
  for (const Case& c : {Case{1.5, 2428}, Case{2.0, 2557}, Case{3.0, 2616}, Case{4.0, 2616},
                        Case{4.1, 2624}, Case{4.101, 2628}, Case{4.102, 2636}}) {
    SCOPED_TRACE(c.version);
    ASSERT_EQ(SaveAs(c.version), 0);
    EXPECT_EQ(File("SNAP").size(), c.size);
  }

  S().Rec.lKeyState = 2;
  S().Rec.dBupTime = 12.5;
  S().Own.Value[3].lState = FIELD_AMBER;
  S().Own.Value[19].lState = FIELD_CYAN;
  S().Own.Value[6].lState = FIELD_EMPTY;
  std::snprintf(S().ScratchMsgSaved, sizeof S().ScratchMsgSaved, "KEPT");
  S().Rec.bDupPending = 1;
  ASSERT_EQ(SaveAs(1.5), 0);
  const std::string old = File("SNAP");
  EXPECT_EQ(GetI32(old, 994), 1);  // bDupPending in its old place
  S().Rec.bDupPending = 0;
  ASSERT_EQ(RestoreBytes(old), 0) << Events();
  EXPECT_EQ(S().Rec.lKeyState, 1);
  EXPECT_EQ(S().Rec.dBupTime, 0.0);
  EXPECT_EQ(S().Own.Value[6].lState, FIELD_AMBER);
  EXPECT_EQ(S().Own.Value[24].lState, FIELD_CYAN);
  EXPECT_STREQ(S().ScratchMsgSaved, "");
  EXPECT_EQ(S().Rec.bDupPending, 1);

  // PERF TAKE OFF pending flags: from 4.1 on.
  for (double v : {4.0, 4.1}) {
    SCOPED_TRACE(v);
    S().Page.bPerfToPending = S().Page.bSecPerfToPending = 1;
    ASSERT_EQ(SaveAs(v), 0);
    ASSERT_EQ(RestoreBytes(File("SNAP")), 0);
    EXPECT_EQ(S().Page.bPerfToPending, v >= 4.1 ? 1 : 0);
    EXPECT_EQ(S().Page.bSecPerfToPending, v >= 4.1 ? 1 : 0);
  }
}

TEST_F(McduStateFile, RefusedFileKeepsTheStateUnderOneLine) {
  Busy();
  SetUpSnapFolder();
  S().Page.Vias.clear();
  const std::string good = Snapshot();
  ASSERT_EQ(good.size(), kSize50);
  struct Case {
    std::string name, bytes;
  };
  std::vector<Case> cases;
  size_t at = 0;
  for (size_t n : kItemSizes50) {
    cases.push_back({"cut at " + std::to_string(at), good.substr(0, at)});
    at += n;
  }
  ASSERT_EQ(at, kSize50);
  auto with = [&](size_t off, int32_t v) {
    std::string b = good;
    PutI32(b, off, v);
    return b;
  };
  {
    const size_t lines = EventLines();
    EXPECT_EQ(RestoreBytes(with(kOffCurPage, 300)), ERR_STATE_FILE);
    EXPECT_EQ(EventLines(), lines + 1);
    EXPECT_TRUE(Has(Events(), "MCDU state file refused: item 30 ")) << Events();
  }
  cases.push_back({"return page 142", with(kOffCurPage + 4, 142)});
  cases.push_back({"queue index 7", with(kOffQueueIndex, 7)});
  cases.push_back({"typed length 30", with(kOffTypedLen, 30)});
  cases.push_back({"key state 3", with(24, 3)});
  cases.push_back({"plan -1", with(8, -1)});
  cases.push_back({"ETP airport line 2", with(kOffEtpLine, 2)});
  std::string vias = with(kOffVias, 13);
  vias.insert(kOffVias + 4, 13, 'V');
  cases.push_back({"13-byte via block", vias});
  std::string nan = good;
  const double q = std::numeric_limits<double>::quiet_NaN();
  std::memcpy(&nan[0], &q, 8);
  cases.push_back({"NaN version", nan});
  std::string newer = good;
  const double six = 6.0;
  std::memcpy(&newer[0], &six, 8);
  cases.push_back({"version 6", newer});
  cases.push_back({"trailing byte", good + "x"});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t lines = EventLines();
    EXPECT_EQ(RestoreBytes(c.bytes), ERR_STATE_FILE);
    EXPECT_EQ(EventLines(), lines + 1) << Events();
    EXPECT_TRUE(Has(Events(), "2004")) << Events();
    EXPECT_EQ(Snapshot(), good);
  }
  // Init 1004 still answers 0 on a refused file.
  ASSERT_EQ(Save("R"), 0);
  pxtest::WriteFile(Path("R"), good.substr(0, 100));
  EXPECT_EQ(Restore("R"), 0);
  EXPECT_EQ(Snapshot(), good);
}

TEST_F(McduStateFile, SaveIntoAMissingFolderAnswers2004UnderTheHostsLine) {
  const size_t lines = EventLines();
  EXPECT_EQ(host_->Save(*dir_ / "NO_SUCH_FOLDER", "M"), ERR_STATE_FILE);
  EXPECT_EQ(host_->LastResult(fmgs::kModMcdu), ERR_STATE_FILE);
  EXPECT_TRUE(Has(Events(), "Unable to open file")) << Events();
  EXPECT_GT(EventLines(), lines);
  // Restoring from there changes nothing and still answers 0.
  const std::string before = Snapshot();
  EXPECT_EQ(host_->Restore(*dir_ / "NO_SUCH_FOLDER", "M"), ERR_STATE_FILE);  // the fakes' answer
  EXPECT_EQ(host_->LastResult(fmgs::kModMcdu), 0);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(McduStateFile, FullWidthTextsReadBackTerminated) {
  SetUpSnapFolder();
  std::string b = Snapshot();
  std::memset(&b[kOffScratchMsg], 'A', 25);
  ASSERT_EQ(RestoreBytes(b), 0) << Events();
  EXPECT_EQ(std::string(S().ScratchMsg), std::string(24, 'A'));
}

TEST_F(McduStateFile, SaveBeforeTheFirstCycleRestoresTheStartState) {
  SetUpSnapFolder();
  ASSERT_EQ(S().Rec.lCurPage, -1);
  const std::string start = Snapshot();
  EXPECT_EQ(GetI32(start, kOffCurPage), -1);
  EXPECT_EQ(GetI32(start, kOffCurPage + 4), 0);  // no return page
  host_->Cycle();
  ASSERT_NE(S().Rec.lCurPage, -1);
  ASSERT_EQ(RestoreBytes(start), 0) << Events();
  EXPECT_EQ(S().Rec.lCurPage, -1);
  EXPECT_EQ(Snapshot(), start);
}

int32_t NoCallback(int32_t) { return 0; }

TEST_F(McduStateFile, RestoredMenuTimesOutWithANewCountDownOfItsOwn) {
  host_->Cycle();
  const int32_t before = S().Rec.lCurPage;
  ASSERT_EQ(mcdu::ChangePage(PAGE_MCDU_MENU), 0);
  // Entering the menu started its count-down: the test sets the index itself.
  Fmgs00ExeTimer(TIMER_FREE, S().Page.lMenuTimer, 0, 0, nullptr);
  S().Page.lMenuPrevPage = before;
  S().Page.lMenuTimer = 0;  // a slot of this run's table when saved
  const std::string menu = Snapshot();
  S().Page.lMenuTimer = -1;
  // A timer of someone else now sits in slot 0.
  const int32_t other = Fmgs00ExeTimer(TIMER_CREATE, TIMER_DOWN, 1000, 0, NoCallback);
  ASSERT_EQ(other, 0);
  ASSERT_EQ(RestoreBytes(menu), 0) << Events();
  const int32_t own = S().Page.lMenuTimer;
  EXPECT_NE(own, other);
  EXPECT_EQ(Fmgs00ExeTimer(TIMER_READ, own, 0, 0, nullptr), 60);
  // A second restore frees the count-down the first started.
  ASSERT_EQ(RestoreBytes(menu), 0);
  EXPECT_EQ(S().Page.lMenuTimer, own);
  EXPECT_EQ(Fmgs00ExeTimer(TIMER_READ, own + 1, 0, 0, nullptr), -1);  // nothing left behind
  host_->Cycle(118);
  EXPECT_EQ(S().Rec.lCurPage, PAGE_MCDU_MENU);
  const mcduv::Counts sent = Drv(0).GetCounts();
  host_->Cycle(4);
  EXPECT_EQ(S().Rec.lCurPage, before);
  EXPECT_EQ(Drv(0).GetCounts().lShowFull, sent.lShowFull + 1);  // the page went to the screen
  EXPECT_EQ(S().Page.lMenuTimer, -1);
  EXPECT_GT(Fmgs00ExeTimer(TIMER_READ, other, 0, 0, nullptr), 0);
  Fmgs00ExeTimer(TIMER_FREE, other, 0, 0, nullptr);
}

}  // namespace

// The words the pages index with are checked against the pages' own bounds
// at restore: a word outside them refuses the file under one line and keeps
// the state; the last good value of each is taken.
TEST_F(McduStateFile, PageWordsOutsideTheirBoundsAreRefused) {
  Busy();
  SetUpSnapFolder();
  S().Page.Vias.clear();
  const std::string good = Snapshot();
  ASSERT_EQ(good.size(), kSize50);
  // Independent offsets: item 3 at 12, item 19 at 811, item 20 at 827,
  // item 37 at 2496, the VIAS block at 2532, item 39 at 2536 and item 46 at
  // 2576 (an empty VIAS block).
  constexpr size_t kFirstLine = 16, kNoWpt = 823, kLat = 827, kLong = 835;
  constexpr size_t kArrMode = 2512, kArrFirst = 2516, kViaFirst = 2528, kDepFirst = 2540;
  constexpr size_t kIrs = 2596;
  auto with = [&](size_t off, int32_t v) {
    std::string b = good;
    PutI32(b, off, v);
    return b;
  };
  auto withDouble = [&](size_t off, double v) {
    std::string b = good;
    std::memcpy(&b[off], &v, 8);
    return b;
  };
  // The same file with a VIAS block of `n` vias, each naming list index `full`.
  auto withVias = [&](int32_t n, int32_t full, int32_t first) {
    std::string b = with(kViaFirst, first);
    std::string block;
    for (int32_t k = 0; k < n; ++k) {
      std::string via(mcdu::kViaItemBytes, '\0');
      std::memcpy(&via[0], "VIA", 3);
      std::memcpy(&via[8], &full, 4);
      block += via;
    }
    PutI32(b, 2532, n * mcdu::kViaItemBytes);
    b.insert(2536, block);
    return b;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    std::string bytes;
    bool taken;
  } kCases[] = {
      {"VIAS first line -1", with(kViaFirst, -1), false},
      {"VIAS first line 1, no vias", with(kViaFirst, 1), false},
      {"VIAS first line 2 of 3 vias", withVias(3, 4, 2), true},
      {"VIAS first line 3 of 3 vias", withVias(3, 4, 3), false},
      {"via list index -1", withVias(1, -1, 0), false},
      {"ARRIVAL list mode 2", with(kArrMode, 2), false},
      {"ARRIVAL first line INT32_MAX", with(kArrFirst, INT32_MAX), false},
      {"DEPARTURES first line -1", with(kDepFirst, -1), false},
      {"F-PLN first line 149", with(kFirstLine, 149), true},
      {"F-PLN first line 150", with(kFirstLine, 150), false},
      {"F-PLN first line INT32_MAX", with(kFirstLine, INT32_MAX), false},
      {"F-PLN first line -1", with(kFirstLine, -1), false},
      {"revised element INT32_MAX", with(kNoWpt, INT32_MAX), false},
      {"IRS number 4", with(kIrs, 4), false},
      {"latitude 5400", withDouble(kLat, 5400.0), true},
      {"latitude 5400.01", withDouble(kLat, 5400.01), false},
      {"longitude -10800.01", withDouble(kLong, -10800.01), false},
      {"longitude NaN", withDouble(kLong, nan), false},
      {"GPS monitor infinite", withDouble(2580, std::numeric_limits<double>::infinity()), false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(RestoreBytes(good), 0) << Events();
    const size_t lines = EventLines();
    if (c.taken) {
      EXPECT_EQ(RestoreBytes(c.bytes), 0) << Events();
      EXPECT_EQ(Snapshot(), c.bytes);
      continue;
    }
    EXPECT_EQ(RestoreBytes(c.bytes), ERR_STATE_FILE);
    EXPECT_EQ(EventLines(), lines + 1) << Events();
    EXPECT_TRUE(Has(Events(), "MCDU state file refused")) << Events();
    EXPECT_EQ(Snapshot(), good);
  }
}
