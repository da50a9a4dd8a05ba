// PLANNER's state file in the in-process host: the start-state file walked
// by a reader of the test's own, round trips through Init 1003 and 1004,
// older versions, old element forms, and refused files that change nothing.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "fmgs/codes.h"
#include "fmgs/modules.h"
#include "module_fixture.h"
#include "planner/statefile.h"

namespace pt = planner_traits;

namespace {

// The bytes of a plan's values after its element lists, by the rows of the
// documented plan-record table (version 5.0).
constexpr int32_t kPlanValueRows[] = {
    352,                          // procedure selections
    5 + 3 + 4, 5 + 3, 4 + 4,      // FROM, TO, alternate word and TO word
    5 + 3 + 4, 3 * 11, 4 * 4,     // ALTN, CO RTE texts, CRZ FL .. TROPO
    4 * 16, 6 * 8, 4, 12 * 8,     // INIT A groups, INIT B doubles, block word, doubles
    4 * 4, 4 + 4, 8 + 4 * 4,      // V speeds and flex, take-off words, TRANS ALT ..
    5 * 8 + 4 + 4, 3 * 8 + 4,     // take-off speeds .. FLAPS, THS ..
    8 + 8 + 4, 4 * 8, 4,          // CLB, four CLB doubles, DRT CLB
    8 + 8 + 4 + 8 + 4 + 3 * 8, 4 + 8 + 8,  // CRZ values, three CRZ values
    8 + 3 * (8 + 4), 4 * 8,       // DES values, four DES doubles
    7 * 4, 8 + 8, 4 + 3 * 8, 6 * 4, 8 + 4 + 4,  // APPR and GO AROUND
    6 * 8, 3 * 14, 5 * 8, 4 * 14, // departure and arrival selections
    8 + 16 + 32 + 16 + 24, 5 * 4, // descent profile, five words
    80, 4 + 96, 3 * 4,            // wind lines
    208, 4 + 8, 544, 40,          // steps, offset, idents table, constant-Mach segment
    4 + 8 + 8 + 4 + 4, 8, 4 + 32, // predictions flag .. RTA, RTA pair, time markers
    4 + 8 + 8 + 4 + 8 + 8, 8, 8, 3 * 4,  // prediction results
    8 * 3 + 16 + 8 * 5, 5, 3 * 10, 16 + 16,
};
constexpr int32_t PlanValueBytes() {
  int32_t n = 0;
  for (int32_t r : kPlanValueRows) n += r;
  return n;
}

// A reader of the file written for the test: little-endian words in order.
class Walker {
 public:
  explicit Walker(const std::string& b) : b_(b) {}
  size_t Pos() const { return pos_; }
  bool Left(size_t n) const { return pos_ + n <= b_.size(); }
  int32_t Long() {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= uint32_t{static_cast<uint8_t>(b_.at(pos_ + i))} << (8 * i);
    pos_ += 4;
    return static_cast<int32_t>(u);
  }
  std::string Bytes(size_t n) {
    std::string s = b_.substr(pos_, n);
    pos_ += n;
    return s;
  }
  void Skip(size_t n) { pos_ += n; }

 private:
  const std::string& b_;
  size_t pos_ = 0;
};

struct WalkedElement {
  int32_t lSize, lType;
  std::string ident;
};

// One plan record: its word, elements, both engine-out counts.
struct WalkedPlan {
  int32_t lWord = -1;
  std::vector<WalkedElement> elts;
  int32_t lEos[2] = {-1, -1};
};

WalkedPlan WalkPlan(Walker& w) {
  WalkedPlan p;
  p.lWord = w.Long();
  const int32_t n = w.Long();
  for (int32_t i = 0; i < n; ++i) {
    WalkedElement e;
    e.lSize = w.Long();
    const std::string rec = w.Bytes(static_cast<size_t>(e.lSize));
    std::memcpy(&e.lType, rec.data(), 4);
    e.ident = std::string(rec.data() + 108, strnlen(rec.data() + 108, 8));
    p.elts.push_back(e);
  }
  for (int32_t& k : p.lEos) {
    k = w.Long();
    for (int32_t i = 0; i < k; ++i) w.Skip(static_cast<size_t>(w.Long()));
  }
  w.Skip(PlanValueBytes());
  return p;
}

class StateFileTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    StartAll();
  }
  std::string FilePath() const {
    char name[32];
    std::snprintf(name, sizeof name, "MEMO%02d.BIN", fmgs::ModuleStateFile(fmgs::kModPlanner));
    return dir_ / name;
  }
  int32_t Save() { return host_->Save(dir_.Path(), "MEMO"); }
  int32_t Restore() { return host_->Restore(dir_.Path(), "MEMO"); }
  std::string Bytes() { return pxtest::ReadFile(FilePath()); }
  void Put(const std::string& b) { ASSERT_TRUE(pxtest::WriteFile(FilePath(), b)); }
  void Put(const std::vector<uint8_t>& b) {
    Put(std::string(reinterpret_cast<const char*>(b.data()), b.size()));
  }
  // A fresh PLANNER: started and bound again, nothing of the old state left.
  void Restart() {
    ASSERT_EQ(Fmgs10Init(INIT_START, &hr()), 0);
    ASSERT_EQ(Fmgs10Init(INIT_BIND, &hr()), 0);
  }
  // Everything a restore could change, as text and bytes.
  std::string Dump() {
    SPlanner& r = rec();
    std::string s;
    for (const FPLN* p : {&r.PrimaryFPLN, &r.SecondaryFPLN, &r.TmpyFPLN}) {
      s += pxtest::DumpPlan(*p);
      for (const EosList& e : p->EOS)
        for (int32_t i = 0; i < e.lNbL; ++i) s += "EOS " + pxtest::DumpElement(i, *e.L[i]);
    }
    for (const BackUpFpln& b : r.BackUpFPLN)
      for (int32_t i = 0; i < b.lNbL; ++i) s += "BUP " + pxtest::DumpElement(i, *b.L[i]);
    for (int32_t i = 0; i < PF_COUNT; ++i)
      s += std::to_string(r.Fields.df[i].lEntered) + "," + std::to_string(r.Fields.df[i].lState) + ";";
    s += "\ncounter " + std::to_string(planner::Ctx().lEltCounter);
    return s;
  }
  std::vector<uint8_t> State() { return planner::StateBytes(); }

  // A state with something in every kind of list and a few page values.
  void BuildRichState() {
    SPlanner& r = rec();
    ASSERT_TRUE(pxtest::BuildEq600(r.PrimaryFPLN));
    FPLN& p = r.PrimaryFPLN;
    EleFpln* hold = nullptr;
    ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kHold, 3), 0);
    hold = p.L[3];
    std::strcpy(hold->szIdent, "HOLD");
    planner_overlay::SetHoldRadius(*hold, 2.5);
    // an abeam point: the long form, its last double in the eight bytes
    // only the long form holds
    ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kAbeam, 2), 0);
    std::strcpy(p.L[2]->szIdent, "AB060");
    p.L[2]->dAltPosLong = 61.125;
    ASSERT_EQ(InsEleFpln(&p.EOS[0].lNbL, p.EOS[0].L, pt::kWaypoint, 0), 0);
    std::strcpy(p.EOS[0].L[0]->szIdent, "EOS1");
    ASSERT_EQ(CopyEleFpln(&p, &r.SecondaryFPLN), 0);
    r.lSecLinked = 1;
    for (int32_t i = 0; i < 3; ++i) {
      ASSERT_EQ(InsEleFpln(&r.BackUpFPLN[1].lNbL, r.BackUpFPLN[1].L, pt::kWaypoint, i), 0);
      r.BackUpFPLN[1].L[i]->dLat = 10.0 * i + 0.25;
    }
    std::strcpy(r.BackUpFPLN[1].szIdent, "XBUP");
    r.BackUpFPLN[1].dValue[2] = 123.5;
    p.lTimeMarkerCount = 2;
    p.dTimeMarker[0] = 600.5;
    p.dTimeMarker[1] = 700.25;
    p.lOffsetActive = 1;
    p.dOffsetNm = -2.5;
    p.MachSeg.lMachSegOn = 1;
    p.MachSeg.dCstMach = 0.82;
    p.lMda = 420;
    p.lDestElev = 430;
    p.dAltnLat = 2850.5;
    std::strcpy(p.szApprText[0], "XADS27");
    std::strcpy(p.szSid[0], "SID1A");
    std::strcpy(p.szAppr[0], "ILS27");
    r.VertPred[2].lKind = VP_DECEL;
    r.dVertPredDist = 12.75;
    PlannerPageValues& pg = r.Fields.Pages;
    std::strcpy(pg.szIdleFactor, "+2.5");
    pg.dPerfFactor = 1.25;
    std::strcpy(pg.Closest.szIdent[0], "XAHI");
    pg.Closest.lNbLines = 1;
    pg.Etp.lEtpValid = 1;
    pg.Etp.dLat = 33.5;
    std::strcpy(pg.FixInfo[0].szFix, "XWA02");
    pg.FixInfo[0].Radial[1] = {270.0, 1};
    std::strcpy(pg.LastWpt.szIdent, "XWA01");
    pg.pAltnTab = new AltnListEntry[3]();
    pg.lAltnTabCount = 3;
    std::strcpy(pg.pAltnTab[2].Db.szIdent, "XALO");
    pg.pAltnTab[2].dEfob = 7.5;
    planner::Ctx().fieldVars[0].lAltnCount = 3;
    planner::Ctx().fieldVars[0].lAltnCurrent = 2;
    std::strcpy(planner::Ctx().fieldVars[0].other.szIcao, "XA");
    std::strcpy(pg.Plan[0].szAltnIdent, "XALO");
    r.Fields.df[PF_AcStatusIdleFactor].lEntered = 1;
    r.Fields.df[PF_PerfApproachMda].lEntered = 1;
    r.Fields.df[PF_PerfApproachMda].lState = FIELD_VALUE;
    r.Fields.df[PF_FixInfo1Radial2].lEntered = 1;
    planner::GaDestRecord& g = planner::Ctx().seq.GaDest;
    g.dLat = 1.5;
    g.dAlt = 392.0;
    g.lWord[1] = 1;
    std::strcpy(g.szIdent, "XADS");
    std::strcpy(g.szIcao, "XA");
    std::strcpy(g.szTo, "XADS");
  }

  pxtest::TempDir dir_;
};

// The events board holds a refusal line of PLANNER's.
bool Refused(const std::string& events) {
  return events.find("PLANNER state file refused") != std::string::npos;
}

TEST_F(StateFileTest, StartStateFileWalksAsDocumented) {
  ASSERT_EQ(Save(), 0);
  const std::string b = Bytes();
  ASSERT_GE(b.size(), 8u);
  const char kVersion[8] = {0, 0, 0, 0, 0, 0, 0x14, 0x40};  // 5.0
  EXPECT_EQ(b.substr(0, 8), std::string(kVersion, 8));
  Walker w(b);
  w.Skip(8);
  const struct {
    int32_t lSize, lType;
    const char* szIdent;
  } kStart[] = {{360, 2, "PPOS"}, {368, 15, ""}, {368, 17, ""}, {368, 19, ""}};
  for (int32_t k = 0; k < 3; ++k) {
    if (k == 2) {
      EXPECT_EQ(w.Long(), 0) << "lSecLinked";
      EXPECT_EQ(w.Long(), -1) << "lRevWpt";
    }
    const WalkedPlan p = WalkPlan(w);
    SCOPED_TRACE("plan " + std::to_string(k));
    EXPECT_EQ(p.lWord, 0);
    ASSERT_EQ(p.elts.size(), 4u);
    for (int32_t i = 0; i < 4; ++i) {
      EXPECT_EQ(p.elts[i].lSize, kStart[i].lSize) << i;
      EXPECT_EQ(p.elts[i].lType, kStart[i].lType) << i;
      EXPECT_EQ(p.elts[i].ident, kStart[i].szIdent) << i;
    }
    EXPECT_EQ(p.lEos[0], 0);
    EXPECT_EQ(p.lEos[1], 0);
  }
  // two empty back-up plans, then the six vertical-prediction records
  for (int32_t k = 0; k < 2; ++k) {
    EXPECT_EQ(w.Long(), 0) << "back-up count";
    w.Skip(5 + 3 + 4 * 8);
  }
  w.Skip(240);
  ASSERT_TRUE(w.Left(8));
  const std::string dist = w.Bytes(8);
  double d;
  std::memcpy(&d, dist.data(), 8);
  EXPECT_EQ(d, DBL_MAX);
}

TEST_F(StateFileTest, RestoringTheStartStateGivesNewStartElements) {
  ASSERT_EQ(Save(), 0);
  const std::string before = Dump();
  std::vector<const EleFpln*> old;
  for (const EleFpln* e : rec().PrimaryFPLN.L)
    if (e) old.push_back(e);
  ASSERT_EQ(Restore(), 0);
  EXPECT_FALSE(Refused(host_->Events())) << host_->Events();
  EXPECT_EQ(Dump(), before);
  ASSERT_EQ(rec().PrimaryFPLN.lNbL, 4);
  for (int32_t i = 0; i < 4; ++i)
    for (const EleFpln* e : old) EXPECT_NE(rec().PrimaryFPLN.L[i], e) << i;
}

TEST_F(StateFileTest, RoundTripIntoAFreshPlannerKeepsEverythingSaved) {
  BuildRichState();
  const std::string before = Dump();
  const std::vector<uint8_t> bytes = State();
  ASSERT_EQ(Save(), 0);
  Restart();
  ASSERT_NE(Dump(), before);
  ASSERT_EQ(Restore(), 0);
  EXPECT_FALSE(Refused(host_->Events())) << host_->Events();
  EXPECT_EQ(Dump(), before);
  const PlannerPageValues& pg = rec().Fields.Pages;
  ASSERT_EQ(pg.lAltnTabCount, 3);
  EXPECT_STREQ(pg.pAltnTab[2].Db.szIdent, "XALO");
  EXPECT_EQ(pg.pAltnTab[2].dEfob, 7.5);
  EXPECT_EQ(planner::Ctx().fieldVars[0].lAltnCurrent, 2);
  EXPECT_STREQ(planner::Ctx().fieldVars[0].other.szIcao, "XA");
  EXPECT_STREQ(pg.Plan[0].szAltnIdent, "XALO");
  EXPECT_STREQ(pg.Closest.szIdent[0], "XAHI");
  EXPECT_EQ(pg.Etp.dLat, 33.5);
  EXPECT_EQ(pg.FixInfo[0].Radial[1].dDeg, 270.0);
  EXPECT_STREQ(pg.szIdleFactor, "+2.5");
  EXPECT_STREQ(planner::Ctx().seq.GaDest.szIdent, "XADS");
  EXPECT_EQ(planner::Ctx().seq.GaDest.dAlt, 392.0);
  EXPECT_EQ(rec().dVertPredDist, 12.75);
  EXPECT_EQ(rec().BackUpFPLN[1].dValue[2], 123.5);
  EXPECT_EQ(rec().PrimaryFPLN.L[2]->lType, pt::kAbeam);
  EXPECT_EQ(rec().PrimaryFPLN.L[2]->dAltPosLong, 61.125);
  // the airport and approach values kept beside the plan record's fields
  EXPECT_EQ(rec().PrimaryFPLN.lDestElev, 430);
  EXPECT_EQ(rec().PrimaryFPLN.dAltnLat, 2850.5);
  EXPECT_STREQ(rec().PrimaryFPLN.szApprText[0], "XADS27");
  // the next element continues the saved counter
  const int32_t lCounter = planner::Ctx().lEltCounter;
  ASSERT_EQ(InsEleFpln(&rec().TmpyFPLN.lNbL, rec().TmpyFPLN.L, pt::kWaypoint, 0), 0);
  EXPECT_EQ(rec().TmpyFPLN.L[0]->lId, lCounter + 1);
  ASSERT_EQ(DelEleFpln(&rec().TmpyFPLN.lNbL, rec().TmpyFPLN.L, 0), 0);
  planner::Ctx().lEltCounter = lCounter;
  // saving again gives the same bytes
  EXPECT_EQ(State(), bytes);
}

TEST_F(StateFileTest, AnElementOfABadTypeIsSavedAsAWaypointInTheLongForm) {
  FPLN& p = rec().PrimaryFPLN;
  p.L[0]->lType = 42;
  std::memset(reinterpret_cast<uint8_t*>(p.L[0]) + 360, 0xAB, 8);
  ASSERT_EQ(Save(), 0);
  p.L[0]->lType = pt::kWaypoint;
  EXPECT_NE(host_->Errors().find("MemoFPLN with pFP->L[ iI ].pW->lType = 42"), std::string::npos)
      << host_->Errors();
  const std::string b = Bytes();
  Walker w(b);
  w.Skip(8);
  const WalkedPlan wp = WalkPlan(w);
  ASSERT_EQ(wp.elts.size(), 4u);
  EXPECT_EQ(wp.elts[0].lSize, 368);
  EXPECT_EQ(wp.elts[0].lType, pt::kWaypoint);
  EXPECT_EQ(b.substr(8 + 8 + 4 + 360, 8), std::string(8, '\0'));  // zeros beyond the record
  ASSERT_EQ(Restore(), 0);
  EXPECT_EQ(rec().PrimaryFPLN.L[0]->lType, pt::kWaypoint);
}

TEST_F(StateFileTest, QfeChangedSinceTheSaveClearsBothMinimums) {
  BuildRichState();
  rec().SecondaryFPLN.lMda = 300;
  rec().SecondaryFPLN.lApprWord4[2] = 1;
  hr().lQfe = 1;
  ASSERT_EQ(Save(), 0);
  hr().lQfe = 0;
  ASSERT_EQ(Restore(), 0);
  for (const FPLN* p : {&rec().PrimaryFPLN, &rec().SecondaryFPLN}) {
    EXPECT_EQ(p->lMda, 0);
    EXPECT_EQ(p->lApprWord4[2], 0);
  }
  for (PlannerField f : {PF_PerfApproachMda, PF_SecPerfApproachMda}) {
    EXPECT_EQ(rec().Fields.df[f].lEntered, 0);
    EXPECT_EQ(rec().Fields.df[f].lState, FIELD_BRACKETS);
  }
  // the same option keeps them
  hr().lQfe = 1;
  rec().PrimaryFPLN.lMda = 420;
  ASSERT_EQ(Save(), 0);
  ASSERT_EQ(Restore(), 0);
  EXPECT_EQ(rec().PrimaryFPLN.lMda, 420);
}

TEST_F(StateFileTest, AMissingFileChangesNothing) {
  BuildRichState();
  const std::string before = Dump();
  const std::vector<uint8_t> state = State();
  ASSERT_EQ(Restore(), 0);  // nothing saved in this folder
  EXPECT_NE(host_->Events().find("Unable to open file"), std::string::npos);
  EXPECT_FALSE(Refused(host_->Events()));
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(State(), state);
}

TEST_F(StateFileTest, AFolderThatCannotBeWrittenChangesNothing) {
  BuildRichState();
  const std::string before = Dump();
  ASSERT_EQ(host_->Save(dir_ / "missing", "MEMO"), 0);
  EXPECT_NE(host_->Events().find("Unable to open file"), std::string::npos) << host_->Events();
  EXPECT_EQ(Dump(), before);
  EXPECT_TRUE(Bytes().empty());
}

TEST_F(StateFileTest, ANewerVersionIsReadAsTheNewest) {
  BuildRichState();
  std::vector<uint8_t> b = State();
  const double v6 = 6.0;
  std::memcpy(b.data(), &v6, 8);
  Restart();
  Put(b);
  ASSERT_EQ(Restore(), 0);
  EXPECT_FALSE(Refused(host_->Events())) << host_->Events();
  std::vector<uint8_t> again = State();
  std::memcpy(again.data(), &v6, 8);
  EXPECT_EQ(again, b);
}

// Offsets in the start-state file (each plan 4170 bytes: 8 + 1480 of
// elements + 8 + the values).
// The DIR TO values at the end of the page-state block's own part: two
// radials flown (ident 8, four doubles, a bearing of 8 + 4) and four page
// records (a word, ident 8, two doubles, two bearings).
constexpr size_t kDirToBytes = 2 * (8 + 4 * 8 + 12) + 4 * (4 + 8 + 2 * 8 + 2 * 12);
constexpr size_t kPlanBytes = 8 + (4 + 360) + 3 * (4 + 368) + 8 + PlanValueBytes();
constexpr size_t kNbL = 8 + 4;
constexpr size_t kFirstSize = kNbL + 4;
constexpr size_t kFirstEos = kFirstSize + (4 + 360) + 3 * (4 + 368);
constexpr size_t kBackUp = 8 + 3 * kPlanBytes + 8;

TEST_F(StateFileTest, CorruptFilesAreRefusedAndChangeNothing) {
  ASSERT_EQ(Save(), 0);
  const std::string good = Bytes();
  ASSERT_GT(good.size(), kBackUp + 4);
  auto word = [&](size_t at, int32_t v) {
    std::string b = good;
    std::memcpy(b.data() + at, &v, 4);
    return b;
  };
  const struct {
    const char* name;
    std::string bytes;
  } kCases[] = {
      {"cut in the version", good.substr(0, 5)},
      {"cut in an element", good.substr(0, kFirstSize + 4 + 100)},
      {"cut in the page block", good.substr(0, good.size() - 200)},
      {"lNbL 150", word(kNbL, 150)},
      {"negative lNbL", word(kNbL, -1)},
      {"engine-out count 31", word(kFirstEos, 31)},
      {"back-up count 150", word(kBackUp, 150)},
      {"size word 100", word(kFirstSize, 100)},
      {"size word 1000", word(kFirstSize, 1000)},
      {"empty file", std::string()},
      {"element of type 0", word(kFirstSize + 4, 0)},
      {"negative engine-out count", word(kFirstEos, -3)},
      {"version not a number", [&] {
         std::string b = good;
         std::memset(b.data(), 0xFF, 8);
         return b;
       }()},
  };
  BuildRichState();
  const std::string before = Dump();
  const std::vector<uint8_t> state = State();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Put(c.bytes);
    const size_t at = host_->Events().size();
    ASSERT_EQ(Restore(), 0);
    EXPECT_TRUE(Refused(host_->Events().substr(at))) << host_->Events().substr(at);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(State(), state);
  }
}

TEST_F(StateFileTest, OldVersionsRestoreByTheirGates) {
  BuildRichState();
  const std::vector<uint8_t> full = State();
  const int32_t lNbL = rec().PrimaryFPLN.lNbL;
  const struct {
    double v;
    bool bOneMarker;
    bool bMachSeg;
    bool bRtaPair;
  } kCases[] = {{1.0, true, false, false},    {1.01, true, false, false},
                {1.02, true, false, false},   {1.03, true, false, false},
                {1.04, true, false, false},   {2.0, false, false, false},
                {2.5, false, false, false},   {3.0, false, false, false},
                {4.0, false, false, false},   {4.001, false, false, false},
                {4.1, false, false, false},   {4.101, false, false, true},
                {4.102, false, true, true},   {4.103, false, true, true},
                {4.104, false, true, true}};
  rec().PrimaryFPLN.lRtaPair[1] = 7;
  const std::vector<uint8_t> withPair = State();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.v);
    ASSERT_EQ(planner::RestoreFromBytes(withPair.data(), withPair.size()), "");
    Put(planner::StateBytes(c.v));
    const size_t at = host_->Events().size();
    ASSERT_EQ(Restore(), 0);
    ASSERT_FALSE(Refused(host_->Events().substr(at))) << host_->Events().substr(at);
    const FPLN& p = rec().PrimaryFPLN;
    ASSERT_EQ(p.lNbL, lNbL);
    EXPECT_EQ(p.L[4]->lType, pt::kHold);
    EXPECT_EQ(planner_overlay::HoldRadius(*p.L[4]), 2.5);
    EXPECT_EQ(p.L[2]->lType, pt::kAbeam);
    EXPECT_EQ(p.L[2]->dAltPosLong, 61.125);  // an abeam point keeps all its bytes
    EXPECT_STREQ(p.L[0]->szIdent, rec().SecondaryFPLN.L[0]->szIdent);
    EXPECT_EQ(p.lTimeMarkerCount, c.bOneMarker ? 1 : 2);
    EXPECT_EQ(p.dTimeMarker[1], c.bOneMarker ? -1.0 : 700.25);
    EXPECT_EQ(rec().dVertPredDist, c.v >= 1.01 ? 12.75 : DBL_MAX);
    EXPECT_EQ(p.MachSeg.lMachSegOn, c.bMachSeg ? 1 : 0);
    EXPECT_EQ(p.lRtaPair[1], c.bRtaPair ? 7 : 0);
    ASSERT_EQ(p.EOS[0].lNbL, 1);
    EXPECT_STREQ(p.EOS[0].L[0]->szIdent, "EOS1");
    EXPECT_EQ(rec().BackUpFPLN[1].lNbL, 3);  // read (3 and above) or kept
  }
  ASSERT_EQ(planner::RestoreFromBytes(full.data(), full.size()), "");
}

TEST_F(StateFileTest, OldFilesHoldOnlyTheFirstBackUpPlanOrNone) {
  BuildRichState();
  // the first side's plan gets an element of its own
  BackUpFpln& b0 = rec().BackUpFPLN[0];
  ASSERT_EQ(InsEleFpln(&b0.lNbL, b0.L, pt::kWaypoint, 0), 0);
  const std::vector<uint8_t> v25 = planner::StateBytes(2.5);
  const std::vector<uint8_t> v10 = planner::StateBytes(1.0);
  // empty the back-up plans, then restore each form
  for (BackUpFpln& b : rec().BackUpFPLN)
    while (b.lNbL > 0) ASSERT_EQ(DelEleFpln(&b.lNbL, b.L, 0), 0);
  ASSERT_EQ(InsEleFpln(&b0.lNbL, b0.L, pt::kWaypoint, 0), 0);
  ASSERT_EQ(InsEleFpln(&b0.lNbL, b0.L, pt::kWaypoint, 0), 0);
  Put(v10);
  ASSERT_EQ(Restore(), 0);
  EXPECT_EQ(rec().BackUpFPLN[0].lNbL, 2);  // kept: the file holds none
  EXPECT_EQ(rec().BackUpFPLN[1].lNbL, 0);
  Put(v25);
  ASSERT_EQ(Restore(), 0);
  EXPECT_FALSE(Refused(host_->Events())) << host_->Events();
  EXPECT_EQ(rec().BackUpFPLN[0].lNbL, 1);  // read from the file
  EXPECT_EQ(rec().BackUpFPLN[1].lNbL, 0);  // not in a 2.5 file: kept as it was
}

// Old element records built byte by byte from their documented forms.
void PutLong(std::vector<uint8_t>& b, size_t at, int32_t v) { std::memcpy(b.data() + at, &v, 4); }
void PutDouble(std::vector<uint8_t>& b, size_t at, double v) { std::memcpy(b.data() + at, &v, 8); }

TEST(OldElementForms, EleFpln103ConvertsMemberByMember) {
  // a waypoint in the old short form: 356 bytes, members after dTimeCstr
  // four bytes earlier
  std::vector<uint8_t> b(356, 0);
  PutLong(b, 0, pt::kWaypoint);
  PutDouble(b, 8, 60.5);                      // dLat
  PutLong(b, 104, 77);                        // lId
  std::memcpy(b.data() + 108, "XWA01", 6);    // szIdent
  PutDouble(b, 216, 615.0);                   // dTimeCstr
  PutLong(b, 224, 1);                         // lTimeCstrMet (at 228 in the new form)
  PutLong(b, 236, 2);                         // lTurnDir (at 240)
  PutLong(b, 248, 270);                       // Wind[0].lDir (at 252)
  std::memcpy(b.data() + 324, "XNDB", 5);     // szRecNavaid (at 328)
  PutLong(b, 340, 9);                         // cApprFixCode .. (at 344)
  PutLong(b, 348, 1234);                      // the third end word (at 352): cleared
  EleFpln e;
  ASSERT_TRUE(planner::LoadV1_03FPLN(b.data(), b.size(), e));
  EXPECT_EQ(e.lType, pt::kWaypoint);
  EXPECT_EQ(e.dLat, 60.5);
  EXPECT_EQ(e.lId, 77);
  EXPECT_STREQ(e.szIdent, "XWA01");
  EXPECT_EQ(e.dTimeCstr, 615.0);
  EXPECT_EQ(e.lTimeCstrKind, 0);
  EXPECT_EQ(e.lTimeCstrMet, 1);
  EXPECT_EQ(e.lTurnDir, 2);
  EXPECT_EQ(e.Wind[0].lDir, 270);
  EXPECT_STREQ(e.szRecNavaid, "XNDB");
  EXPECT_EQ(e.cApprFixCode, 9);
  int32_t third;
  std::memcpy(&third, reinterpret_cast<const uint8_t*>(&e) + 352, 4);
  EXPECT_EQ(third, 0);
  EXPECT_EQ(e.lInMachSeg, 0);
  // a bad type is reported and not converted
  PutLong(b, 0, 25);
  EXPECT_FALSE(planner::LoadV1_03FPLN(b.data(), b.size(), e));
}

TEST(OldElementForms, EleFpln401ConvertsMemberByMember) {
  std::vector<uint8_t> b(368, 0);
  PutLong(b, 0, pt::kHold);
  PutDouble(b, 8, 61.25);
  PutLong(b, 148, 5);                         // the unused second prediction word
  PutDouble(b, 208, 2.5);                     // the hold's turn radius
  PutDouble(b, 216, 0.0);                     // dTimeCstr not negative: flag 1
  PutLong(b, 300, 99);                        // beyond the hold's 232 bytes
  EleFpln e;
  ASSERT_TRUE(planner::LoadV4_01FPLN(b.data(), b.size(), e));
  EXPECT_EQ(e.lType, pt::kHold);
  EXPECT_EQ(e.dLat, 61.25);
  EXPECT_EQ(e.lInMachSeg, 0);
  EXPECT_EQ(planner_overlay::HoldRadius(e), 2.5);
  EXPECT_EQ(e.lTimeCstrKind, 1);
  EXPECT_EQ(e.lSat, 0);                       // past the 232 bytes a hold copies
  PutDouble(b, 216, -1.0);
  PutLong(b, 0, pt::kWaypoint);
  ASSERT_TRUE(planner::LoadV4_01FPLN(b.data(), b.size(), e));
  EXPECT_EQ(e.lTimeCstrKind, 0);
  PutLong(b, 0, 0);
  EXPECT_FALSE(planner::LoadV4_01FPLN(b.data(), b.size(), e));
}

TEST_F(StateFileTest, ABadOldElementIsReportedAndSkipped) {
  // a 4.1 file whose second primary element (the discontinuity) has a bad type
  std::vector<uint8_t> b = planner::StateBytes(4.1);
  const size_t second = kFirstSize + (4 + 368) + 4;
  PutLong(b, second, 33);
  Put(b);
  ASSERT_EQ(Restore(), 0);
  EXPECT_FALSE(Refused(host_->Events())) << host_->Events();
  EXPECT_NE(host_->Errors().find("LoadV4_01FPLN with EleFpln401.pW->lType = 33"), std::string::npos);
  ASSERT_EQ(rec().PrimaryFPLN.lNbL, 3);
  EXPECT_EQ(rec().PrimaryFPLN.L[1]->lType, pt::kEndFpln);
  EXPECT_EQ(rec().PrimaryFPLN.L[2]->lType, pt::kNoAltn);

  // the oldest form: a word after the plan word, records four bytes shorter
  Restart();
  b = planner::StateBytes(1.0);
  const size_t second103 = 8 + 4 + 4 + 4 + (4 + 356) + 4;
  const size_t third103 = second103 + 364 + 4;
  int32_t lType = 0;
  std::memcpy(&lType, b.data() + second103, 4);
  ASSERT_EQ(lType, pt::kDisco);
  std::memcpy(&lType, b.data() + third103, 4);
  ASSERT_EQ(lType, pt::kEndFpln);
  std::vector<uint8_t> noEnd = b;
  PutLong(b, second103, 0);
  Put(b);
  ASSERT_EQ(Restore(), 0);
  EXPECT_FALSE(Refused(host_->Events())) << host_->Events();
  EXPECT_NE(host_->Errors().find("LoadV1_03FPLN with EleFpln103.pW->lType = 0"), std::string::npos);
  EXPECT_EQ(rec().PrimaryFPLN.lNbL, 3);

  // a skipped end-of-plan marker would leave a plan the cycles cannot walk:
  // the file is refused and the state kept
  const std::vector<uint8_t> kept = State();
  PutLong(noEnd, third103, 0);
  Put(noEnd);
  const size_t at = host_->Events().size();
  ASSERT_EQ(Restore(), 0);
  EXPECT_NE(host_->Events().find("PLANNER state file refused: primary plan without its end-of-plan marker", at),
            std::string::npos) << host_->Events();
  EXPECT_EQ(State(), kept);
}

}  // namespace

// A restored plan must be one the plan store could hold, and every number a
// file brings finite, every position on the globe: anything else would be
// dereferenced or published by the next cycle. Each such file is refused
// under a line and changes nothing; the globe's own edges are taken.
TEST_F(StateFileTest, PlansAndNumbersTheCyclesCannotUseAreRefused) {
  ASSERT_EQ(Save(), 0);
  const std::string good = Bytes();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto withD = [&](size_t at, double v) {
    std::string b = good;
    std::memcpy(b.data() + at, &v, 8);
    return b;
  };
  auto withL = [&](size_t at, int32_t v) {
    std::string b = good;
    std::memcpy(b.data() + at, &v, 4);
    return b;
  };
  // Element 0 (PPOS, 360 bytes) and its latitude and longitude at 8 and 16;
  // element 2 the end of the plan, element 3 the alternate-part marker.
  constexpr size_t kElt0 = kFirstSize + 4;
  constexpr size_t kElt2Type = kFirstSize + (4 + 360) + (4 + 368) + 4;
  constexpr size_t kElt3Type = kElt2Type + 368 + 4;
  // after the two empty back-up records (44 bytes each) and the vertical
  // predictions: the vertical-prediction distance
  constexpr size_t kVertPredDist = kBackUp + 2 * 44 + 240;
  // A state file of the start state with the primary plan emptied and
  // `edit` applied to it.
  auto emptied = [&](void (*edit)(SPlanner&)) {
    const std::vector<uint8_t> keep = State();
    SPlanner& r = rec();
    while (r.PrimaryFPLN.lNbL > 0) EXPECT_EQ(DelEleFpln(&r.PrimaryFPLN.lNbL, r.PrimaryFPLN.L, 0), 0);
    edit(r);
    const std::vector<uint8_t> b = State();
    EXPECT_EQ(planner::RestoreFromBytes(keep.data(), keep.size()), "");
    return std::string(b.begin(), b.end());
  };
  const std::string noEltsDest = emptied([](SPlanner& r) { std::strcpy(r.PrimaryFPLN.szTo, "XADS"); });
  const std::string noEltsFuel = emptied([](SPlanner& r) { r.Fields.Pages.Plan[0].lFuelPlanState = 1; });
  const std::string noEltsTaken = emptied([](SPlanner&) {});
  // A state file of the start state with `edit` applied to it, through the
  // save routine.
  auto edited = [&](void (*edit)(SPlanner&)) {
    const std::vector<uint8_t> keep = State();
    edit(rec());
    const std::vector<uint8_t> b = State();
    EXPECT_EQ(planner::RestoreFromBytes(keep.data(), keep.size()), "");
    return std::string(b.begin(), b.end());
  };
  std::string poles = withD(kElt0 + 8, -5400.0);
  const double east = 10800.0;
  std::memcpy(poles.data() + kElt0 + 16, &east, 8);
  const struct {
    const char* name;
    std::string bytes;
    bool taken;
  } kCases[] = {
      {"element longitude NaN", withD(kElt0 + 16, nan), false},
      {"element latitude 5400.5", withD(kElt0 + 8, 5400.5), false},
      {"element longitude -10800.5", withD(kElt0 + 16, -10800.5), false},
      {"element at latitude -5400, longitude 10800", poles, true},
      {"element time infinite", withD(kElt0 + 168, std::numeric_limits<double>::infinity()), false},
      {"end of plan turned waypoint", withL(kElt2Type, pt::kWaypoint), false},
      {"alternate-part marker turned waypoint", withL(kElt3Type, pt::kWaypoint), false},
      {"vertical-prediction distance NaN", withD(kVertPredDist, nan), false},
      {"no elements, a destination", noEltsDest, false},
      {"no elements, fuel planning asked", noEltsFuel, false},
      {"no elements, nothing named", noEltsTaken, true},
      // the cruise level is turned into feet in 32 bits by the pages
      {"cruise level 925970806", edited([](SPlanner& r) { r.PrimaryFPLN.lCrzFl = 925970806; }), false},
      {"secondary cruise level 1000", edited([](SPlanner& r) { r.SecondaryFPLN.lCrzFl = 1000; }), false},
      {"temporary cruise level -2", edited([](SPlanner& r) { r.TmpyFPLN.lCrzFl = -2; }), false},
      {"cruise level 999", edited([](SPlanner& r) { r.PrimaryFPLN.lCrzFl = 999; }), true},
      // REC MAX FL cuts the cruise level of a company route loaded later
      {"REC MAX FL 925970806", edited([](SPlanner& r) { r.Fields.Pages.lRecMaxFl = 925970806; }), false},
      {"REC MAX FL -1", edited([](SPlanner& r) { r.Fields.Pages.lRecMaxFl = -1; }), false},
      // the steering adds its margins to the elevations and turns the sum
      // back into 32 bits
      {"origin elevation 2147483647", edited([](SPlanner& r) { r.PrimaryFPLN.lFromElev = 2147483647; }), false},
      {"destination elevation -100001", edited([](SPlanner& r) { r.PrimaryFPLN.lDestElev = -100001; }), false},
      {"alternate elevation 100001", edited([](SPlanner& r) { r.SecondaryFPLN.lAltnElev = 100001; }), false},
      {"elevations at their bounds",
       edited([](SPlanner& r) {
         r.PrimaryFPLN.lFromElev = 100000;
         r.PrimaryFPLN.lDestElev = -100000;
       }),
       true},
  };
  BuildRichState();
  const std::string before = Dump();
  const std::vector<uint8_t> state = State();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Put(c.bytes);
    const size_t at = host_->Events().size();
    ASSERT_EQ(Restore(), 0);
    if (c.taken) {
      EXPECT_FALSE(Refused(host_->Events().substr(at))) << host_->Events().substr(at);
      ASSERT_EQ(planner::RestoreFromBytes(state.data(), state.size()), "");
      continue;
    }
    EXPECT_TRUE(Refused(host_->Events().substr(at))) << host_->Events().substr(at);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(State(), state);
  }
}

// The page-state block of a 5.0 file carries the number of its own layout:
// a layout this program does not know is refused with a line naming it.
TEST_F(StateFileTest, APageLayoutOfAnotherNumberIsRefusedByName) {
  ASSERT_EQ(Save(), 0);
  std::string b = Bytes();
  const char kTag[4] = {'P', 'X', 'P', 'B'};
  const size_t tag = b.find(std::string(kTag, 4));
  ASSERT_NE(tag, std::string::npos);
  int32_t layout = 0;
  std::memcpy(&layout, b.data() + tag + 4, 4);
  EXPECT_EQ(layout, 2);
  layout = 3;
  std::memcpy(b.data() + tag + 4, &layout, 4);
  BuildRichState();
  const std::vector<uint8_t> state = State();
  Put(b);
  const size_t at = host_->Events().size();
  ASSERT_EQ(Restore(), 0);
  EXPECT_NE(host_->Events().find("page-state block of layout 3", at), std::string::npos) << host_->Events();
  EXPECT_EQ(State(), state);
}

// A 5.0 file of an early unnumbered layout (before the page-state block
// carried a layout number; page values of other sizes) is refused with a
// line that names the layout, and the state is kept.
TEST_F(StateFileTest, AFileOfAnEarlyUnnumberedLayoutIsRefusedByName) {
  const std::string old = pxtest::ReadFile(PLANNER_TEST_DATA "/rich_v5_0_unnumbered.bin");
  ASSERT_EQ(old.size(), 32145u);
  BuildRichState();
  const std::vector<uint8_t> state = State();
  Put(old);
  const size_t at = host_->Events().size();
  ASSERT_EQ(Restore(), 0);
  EXPECT_NE(host_->Events().find("PLANNER state file refused: page-state block of the unnumbered 5.0 layout", at),
            std::string::npos) << host_->Events().substr(at);
  EXPECT_EQ(State(), state);
}

// The last unnumbered layout (the airport data of the three plans among the
// block's items, after the F-PLN page values, 3402 bytes into the block as
// the old files show) reads back to the same state as the numbered one.
TEST_F(StateFileTest, AFileOfTheLastUnnumberedLayoutReadsBack) {
  BuildRichState();
  const std::vector<uint8_t> numbered = State();
  std::string b(numbered.begin(), numbered.end());
  const size_t tag = b.find("PXPB");
  ASSERT_NE(tag, std::string::npos);
  const FPLN& p = rec().PrimaryFPLN;
  const size_t airport = 8 + 4 + 8 + 8 + 4 + 8 + 4 + 8 + 8 + 8 + 4 + 8 + 4 + 8 + 8 + 8 + 4 + 4 +
                         sizeof p.szApprText + sizeof p.lApprLowAlt + sizeof p.szApprNdb + sizeof p.szApprVor +
                         sizeof p.szAltnLocIdent + sizeof p.szDepLocIdent + 8 + 4 + 8 * 4;
  // the DIR TO values after the airport data: no unnumbered file held them
  b.erase(b.size() - 4 - kDirToBytes, kDirToBytes);
  const std::string own = b.substr(b.size() - 4 - 3 * airport, 3 * airport);
  b.erase(b.size() - 4 - 3 * airport, 3 * airport);
  b.erase(tag, 8);
  b.insert(tag + 3402, own);
  Restart();
  Put(b);
  const size_t at = host_->Events().size();
  ASSERT_EQ(Restore(), 0);
  EXPECT_FALSE(Refused(host_->Events().substr(at))) << host_->Events().substr(at);
  EXPECT_EQ(State(), numbered);
}

// A RADIAL IN or OUT flown goes on after a restore: the radial STEERER flies,
// the entries and the values the last DIR TO used come back as saved, both
// sides. A file of the layout before them (an older lesson) still restores,
// with no radial flown and none entered.
TEST_F(StateFileTest, TheDirToRadialValuesComeBackAndAnOlderLayoutStillLoads) {
  BuildRichState();
  PlannerPageValues& pg = rec().Fields.Pages;
  DirToRadialRec r{};
  std::strcpy(r.szIdent, "XWA03");
  r.dLat1 = 2712.5;
  r.dLong1 = 310.25;
  r.dLat2 = 2712.5;
  r.dLong2 = -227.75;
  r.Course = {90.0, 1};
  pg.DirToRadial[0] = pg.DirToRadial[1] = r;
  DirToPageRec d{};
  d.lPending = 1;
  std::strcpy(d.szIdent, "XWA03");
  d.dEndLat = 2712.5;
  d.dEndLong = -227.75;
  d.RadialIn = {90.0, 1};
  d.RadialOut = {45.0, 0};
  pg.DirToEntered[1] = d;
  d.lPending = 0;
  pg.DirToCurrent[0] = pg.DirToCurrent[1] = d;
  const std::string before = Dump();
  const std::vector<uint8_t> bytes = State();
  ASSERT_EQ(Save(), 0);
  const std::string saved = Bytes();
  Restart();
  ASSERT_EQ(Restore(), 0);
  EXPECT_FALSE(Refused(host_->Events())) << host_->Events();
  EXPECT_EQ(Dump(), before);
  const PlannerPageValues& back = rec().Fields.Pages;
  for (int32_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    EXPECT_STREQ(back.DirToRadial[k].szIdent, "XWA03");
    EXPECT_EQ(back.DirToRadial[k].dLat1, 2712.5);
    EXPECT_EQ(back.DirToRadial[k].dLong1, 310.25);
    EXPECT_EQ(back.DirToRadial[k].dLong2, -227.75);
    EXPECT_EQ(back.DirToRadial[k].Course.dDeg, 90.0);
    EXPECT_EQ(back.DirToRadial[k].Course.lMagnetic, 1);
    EXPECT_STREQ(back.DirToCurrent[k].szIdent, "XWA03");
    EXPECT_EQ(back.DirToCurrent[k].RadialIn.dDeg, 90.0);
    EXPECT_EQ(back.DirToCurrent[k].RadialOut.dDeg, 45.0);
    EXPECT_EQ(back.DirToCurrent[k].dEndLong, -227.75);
  }
  EXPECT_EQ(back.DirToEntered[1].lPending, 1);
  EXPECT_EQ(back.DirToEntered[1].RadialIn.dDeg, 90.0);
  EXPECT_EQ(back.DirToEntered[0].lPending, 0);
  EXPECT_EQ(State(), bytes);

  // a radial course that is no number (the first radial's, after its ident
  // and its two points) is refused, the state kept
  {
    std::string bad = saved;
    const size_t course = bad.size() - 4 - kDirToBytes + 8 + 4 * 8;
    const double nan = std::nan("");
    std::memcpy(bad.data() + course, &nan, sizeof nan);
    Put(bad);
    const size_t at = host_->Events().size();
    ASSERT_EQ(Restore(), 0);
    EXPECT_TRUE(Refused(host_->Events().substr(at))) << host_->Events().substr(at);
    EXPECT_EQ(Dump(), before);
    EXPECT_EQ(State(), bytes);
  }

  // the same lesson as the layout before wrote it: number 1, the DIR TO
  // values absent
  std::string old = saved;
  const size_t tag = old.find("PXPB");
  ASSERT_NE(tag, std::string::npos);
  const int32_t one = 1;
  std::memcpy(old.data() + tag + 4, &one, 4);
  ASSERT_GT(old.size(), 4 + kDirToBytes);
  old.erase(old.size() - 4 - kDirToBytes, kDirToBytes);
  Restart();
  Put(old);
  const size_t at = host_->Events().size();
  ASSERT_EQ(Restore(), 0);
  EXPECT_FALSE(Refused(host_->Events().substr(at))) << host_->Events().substr(at);
  EXPECT_EQ(Dump(), before);
  for (int32_t k = 0; k < 2; ++k) {
    EXPECT_STREQ(back.DirToRadial[k].szIdent, "");
    EXPECT_EQ(back.DirToRadial[k].Course.dDeg, 0.0);
    EXPECT_EQ(back.DirToCurrent[k].RadialIn.dDeg, 0.0);
    EXPECT_EQ(back.DirToEntered[k].lPending, 0);
  }
}
