// The A320 state file's plan block: sizes, the round trip, the step-climb
// slot of 3.206 against 3.205, the older gates and the refusals.
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fmgs/codes.h"
#include "planner/core.h"
#include "planner/module.h"
#include "planner/planner_bed.h"
#include "planner/plan_build.h"
#include "planner/plan_dump.h"
#include "planner/predictions.h"
#include "planner/statefile.h"

namespace pt = planner_traits;

namespace {

class PlanBlock320Test : public ::testing::Test {
 protected:
  void SetUp() override {
    planner::Context& c = planner::Ctx();
    c.host = planner::HostOptions{};
    planner::InitPlannerRecord320(rec());
  }
  void TearDown() override { planner::FreePlannerElements(rec()); }
  static SPlanner& rec() { return planner::Record(); }
  static FPLN& P() { return rec().PrimaryFPLN; }
  static FPLN& S() { return rec().SecondaryFPLN; }

  // A plan with its A320 members set where the file's gates act.
  static void Fill(FPLN& p) {
    ASSERT_TRUE(pxtest::BuildEq600(p));
    std::snprintf(p.szCoRte, sizeof p.szCoRte, "EQROUTE01");
    std::snprintf(p.szFltNbr, sizeof p.szFltNbr, "AB1234567");
    p.lCoRteWord = 7;
    p.InitPos[0] = {12.5, 1, 2};
    p.dFromMagVar = -3.5;
    p.lApprTransAlt = 5000;
    p.lApprWord1 = 9;
    p.dApprPlanValue = 4.25;
    for (int32_t i = 0; i < 5; ++i)
      for (int32_t k = 0; k < 3; ++k) p.lHistWind[i][k] = 100 * i + k;
    p.lHistWindWord = 1;
    p.lDesForecastOn = 1;
    p.lDesForecast[3][2] = 12000;
    p.lClbWindEntered = 1;
    p.dClbWindDir = 270.0;
    p.dClbWindSpd = 35.0;
    p.lStepDesFlag = 1;
    p.lStepDesWord = 1;
    p.dStepDes[0] = 180.0;
    p.dStepDes[1] = 20.0;
    p.lStepClbFlag = 1;
    p.lStepClbWord = 1;
    p.dStepClb[0] = 250.0;
    p.dStepClb[1] = 60.0;
    p.lStepClbPending = 1;
    p.dPredPlanValue = 61.5;
    p.lClbAltCstr = 3;
    p.dDistDest = 600.0;
    p.dDistDestRef = 599.0;
    p.lTypeAppr[0] = 4;
    std::snprintf(p.szResText[0], sizeof p.szResText[0], "RES12345");
    std::snprintf(p.szResText[2], sizeof p.szResText[2], "THIRD");
  }
};

TEST_F(PlanBlock320Test, BlockOfNElementsIs1744Plus316N) {
  EXPECT_EQ(planner::PlanBlockBytes(P()).size(), 1744u + 316u * 4u);  // the start plan
  Fill(P());
  const int32_t n = P().lNbL;
  EXPECT_EQ(n, 13);
  const std::vector<uint8_t> b = planner::PlanBlockBytes(P());
  ASSERT_EQ(b.size(), 1744u + 316u * static_cast<uint32_t>(n));
  // the first element's size word, then its 312 bytes as in memory
  int32_t lSize = 0;
  std::memcpy(&lSize, b.data() + 8, 4);
  EXPECT_EQ(lSize, 312);
  EXPECT_EQ(std::memcmp(b.data() + 12, P().L[0], 312), 0);
  // the plan members follow the two empty engine-out lists; szFrom at 288
  const size_t lMembers = 8 + 316u * static_cast<uint32_t>(n) + 8;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + lMembers + 288)), "XEQA");
  int32_t lCrzFl = 0;
  std::memcpy(&lCrzFl, b.data() + lMembers + 347, 4);
  EXPECT_EQ(lCrzFl, 350);
}

TEST_F(PlanBlock320Test, RoundTripGivesThePlanAndTheSameBytes) {
  Fill(P());
  const std::vector<uint8_t> b = planner::PlanBlockBytes(P());
  ASSERT_EQ(planner::PlanFromBytes(b.data(), b.size(), planner::kStateVersion, S()), "");
  EXPECT_EQ(pxtest::DumpPlan(S()), pxtest::DumpPlan(P()));
  EXPECT_EQ(S().lStepClbFlag, 1);
  EXPECT_EQ(S().dStepClb[0], 250.0);
  EXPECT_EQ(S().dStepClb[1], 60.0);
  EXPECT_EQ(S().lHistWind[4][2], 402);
  EXPECT_EQ(S().lDesForecast[3][2], 12000);
  EXPECT_EQ(planner::PlanBlockBytes(S()), b);
}

TEST_F(PlanBlock320Test, UpTo3205TheSecondSlotRepeatsTheDescentGroup) {
  Fill(P());
  const std::vector<uint8_t> b = planner::PlanBlockBytes(P(), 3.205);
  const std::vector<uint8_t> now = planner::PlanBlockBytes(P(), 3.206);
  ASSERT_EQ(b.size(), now.size());
  const size_t lMembers = b.size() - 1728;
  EXPECT_EQ(std::memcmp(b.data() + lMembers + 1441, b.data() + lMembers + 1417, 24), 0);
  double d = 0.0;
  std::memcpy(&d, now.data() + lMembers + 1449, 8);
  EXPECT_EQ(d, 250.0);  // 3.206: the climb group's wind direction
  // reading 3.205: the slot is dropped, the climb group keeps its value
  S().lStepClbFlag = 0;
  S().dStepClb[0] = 11.0;
  ASSERT_EQ(planner::PlanFromBytes(b.data(), b.size(), 3.205, S()), "");
  EXPECT_EQ(S().lStepClbFlag, 0);
  EXPECT_EQ(S().dStepClb[0], 11.0);
  EXPECT_EQ(S().dStepDes[0], 180.0);
}

TEST_F(PlanBlock320Test, OlderPlanBlocksByTheirGates) {
  Fill(P());
  const struct {
    double v;
    size_t lMembers;  // bytes of the plan members in that version
  } cases[] = {{3.0, 1728}, {2.1, 1728}, {2.05, 1728 - 4 - 3 - 3 - 16}, {2.01, 1618}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.v);
    // element-free plans: the elements' older forms are the element gate's
    const size_t lHead = k.v < 3.0 ? 4 + 4 + 4 + 8 : 4 + 4 + 8;
    FPLN saved;
    std::memcpy(&saved, &P(), sizeof saved);
    const int32_t lNb = P().lNbL;
    P().lNbL = 0;  // write no elements
    const std::vector<uint8_t> b = planner::PlanBlockBytes(P(), k.v);
    P().lNbL = lNb;
    EXPECT_EQ(b.size(), lHead + k.lMembers);
    S().lCoRteWord = 5;
    S().lApprWord1 = 77;
    S().dFromMagVar = 1.0;
    S().lStepClbFlag = 0;
    ASSERT_EQ(planner::PlanFromBytes(b.data(), b.size(), k.v, S()), "");
    EXPECT_EQ(S().lNbL, 0);
    EXPECT_EQ(S().lCrzFl, 350);
    if (k.v >= 2.1) {
      EXPECT_EQ(S().lCoRteWord, 7);
      EXPECT_STREQ(S().szCoRte, "EQROUTE01");
      EXPECT_EQ(S().dPredPlanValue, 61.5);
    } else {
      EXPECT_EQ(S().lCoRteWord, 1);           // absent: 1
      EXPECT_STREQ(S().szCoRte, "EQROUTE0");  // its first 8 bytes
      EXPECT_EQ(S().dPredPlanValue, -1.0);    // absent: none
    }
    if (k.v >= 2.02) {
      EXPECT_EQ(S().dFromMagVar, -3.5);
      EXPECT_EQ(S().lApprWord1, 9);
      EXPECT_EQ(S().lClbAltCstr, 3);
      EXPECT_EQ(S().dDistDestRef, 599.0);
      EXPECT_EQ(S().lTypeAppr[0], 4);
      EXPECT_STREQ(S().szResText[0], "RES12345");
      EXPECT_STREQ(S().szResText[2], "THIRD");
    } else {
      EXPECT_EQ(S().dFromMagVar, 1.0);        // absent: kept
      EXPECT_EQ(S().lApprWord1, 77);          // the 4 bytes of the altitude alone
      EXPECT_EQ(S().lApprTransAlt, 5000);
      EXPECT_EQ(S().lClbAltCstr, 0);          // absent: 0
      EXPECT_EQ(S().dDistDestRef, 600.0);     // the destination distance
      EXPECT_EQ(S().lTypeAppr[0], 5);         // one more when positive
      EXPECT_EQ(S().lTypeAppr[1], 0);
      EXPECT_STREQ(S().szResText[0], "RES12");  // 5 bytes, terminated
      EXPECT_STREQ(S().szResText[2], "");
      EXPECT_EQ(S().InitPos[0].dValue, 12.5);
    }
    EXPECT_EQ(S().lStepClbFlag, 0);  // below 3.206 the climb group is not read
    std::memcpy(&P(), &saved, sizeof saved);
  }
}

TEST_F(PlanBlock320Test, BadBlocksAreRefusedAndThePlanKept) {
  Fill(P());
  const std::vector<uint8_t> good = planner::PlanBlockBytes(P());
  const std::string before = pxtest::DumpPlan(S());
  auto with = [&](size_t at, int32_t v) {
    std::vector<uint8_t> b = good;
    std::memcpy(b.data() + at, &v, 4);
    return b;
  };
  const size_t lEos = 8 + 316u * static_cast<uint32_t>(P().lNbL);
  const size_t lMembers = lEos + 8;
  auto withDouble = [&](size_t at, double v) {
    std::vector<uint8_t> b = good;
    std::memcpy(b.data() + at, &v, 8);
    return b;
  };
  const double nan = std::nan("");
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* why;
  } cases[] = {
      {"element latitude not a number", withDouble(12 + 8, nan), "element position off the globe"},
      {"element latitude off the globe", withDouble(12 + 8, 5401.0), "element position off the globe"},
      {"element course not a number", withDouble(12 + 40, nan), "element value not a finite number"},
      {"trip fuel not a number", withDouble(lMembers + 447, nan), "plan value not a finite number"},
      {"count 100", with(4, 100), "count 100 in a plan"},
      {"count -1", with(4, -1), "count -1 in a plan"},
      {"engine-out count 31", with(lEos, 31), "count 31 in an engine-out list"},
      {"size word 300", with(8, 300), "element size word 300"},
      {"type 25", with(12, 25), "element type 25"},
      {"cut in the members", std::vector<uint8_t>(good.begin(), good.end() - 1), "file cut in a plan's values"},
      {"cut in an element", std::vector<uint8_t>(good.begin(), good.begin() + 100), "file cut in a plan's elements"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(planner::PlanFromBytes(k.bytes.data(), k.bytes.size(), planner::kStateVersion, S()), k.why);
    EXPECT_EQ(pxtest::DumpPlan(S()), before);
  }
}

// The levels and elevations later turned into feet or given margins in 32
// bits: a plan saved with one out of its range is refused and the plan kept;
// the range's own ends are taken.
TEST_F(PlanBlock320Test, LevelsAndElevationsOutOfRangeAreRefused) {
  const struct {
    const char* name;
    int32_t lCrzFl, lFromElev;
    const char* why;
  } cases[] = {
      {"cruise level 925970806", 925970806, 0, "cruise level 925970806 out of range"},
      {"origin elevation 2147483647", 350, 2147483647, "origin elevation 2147483647 out of range"},
      {"origin elevation -100001", 350, -100001, "origin elevation -100001 out of range"},
      {"cruise level 999, origin elevation 100000", 999, 100000, ""},
      {"no cruise level, no origin elevation", -1, -100000, ""},
  };
  Fill(P());
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    P().lCrzFl = k.lCrzFl;
    P().lFromElev = k.lFromElev;
    const std::vector<uint8_t> b = planner::PlanBlockBytes(P());
    planner::FreePlannerElements(rec());
    planner::InitPlannerRecord320(rec());
    const std::string before = pxtest::DumpPlan(S());
    EXPECT_EQ(planner::PlanFromBytes(b.data(), b.size(), planner::kStateVersion, S()), k.why);
    if (*k.why) {
      EXPECT_EQ(pxtest::DumpPlan(S()), before);
    } else {
      EXPECT_EQ(S().lCrzFl, k.lCrzFl);
      EXPECT_EQ(S().lFromElev, k.lFromElev);
    }
    Fill(P());
  }
}

TEST_F(PlanBlock320Test, ABadTypeIsSavedAsAWaypoint) {
  Fill(P());
  P().L[3]->lType = 25;
  const std::vector<uint8_t> b = planner::PlanBlockBytes(P());
  int32_t lType = 0;
  std::memcpy(&lType, b.data() + 12 + 3 * 316, 4);
  EXPECT_EQ(lType, pt::kWaypoint);
  EXPECT_EQ(P().L[3]->lType, 25);  // the plan itself is left as it was
  P().L[3]->lType = pt::kWaypoint;
}

// --- the whole file, through the module shell -------------------------------

class StateFile320Test : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  void TearDown() override { bed_.reset(); }
  void Fresh() {
    bed_.reset();
    bed_ = std::make_unique<pxtest::PlannerBed>();
    bed_->Register();
    ASSERT_EQ(bed_->StartAndBind(), 0);
  }
  static SPlanner& rec() { return planner::Record(); }
  pxtest::TestHost& host() { return bed_->Host(); }
  template <typename T>
  static T& Value(PlannerField f) {
    return *static_cast<T*>(rec().Fields.df[f].pValue);
  }
  static void ClearPlan(FPLN& p) {
    while (p.lNbL > 0) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, p.lNbL - 1), 0);
  }
  std::string Dumps() const {
    return pxtest::DumpPlan(rec().PrimaryFPLN, "P") + pxtest::DumpPlan(rec().SecondaryFPLN, "S") +
           pxtest::DumpPlan(rec().TmpyFPLN, "T");
  }
  static std::vector<int32_t> States() {
    std::vector<int32_t> v;
    for (const DataField& d : rec().Fields.df) {
      v.push_back(d.lEntered);
      v.push_back(d.lState);
    }
    return v;
  }

  // A state worth saving: a plan with a pending step climb and its wind,
  // HISTORY WIND and forecast lines, a DEPARTURE list, prediction points,
  // descriptor states and page values.
  void BuildState() {
    FPLN& p = rec().PrimaryFPLN;
    ASSERT_TRUE(pxtest::BuildEq600(p));
    p.lStepClbFlag = 1;
    p.lStepClbWord = 1;
    p.dStepClb[0] = 280.0;
    p.dStepClb[1] = 45.0;
    p.lStepClbPending = 1;
    p.lStepDefinedAlt = 39000;
    p.lHistWindWord = 1;
    for (int32_t i = 0; i < 5; ++i) {
      p.lHistWind[i][0] = 200 + i;
      p.lHistWind[i][1] = 30 + i;
      p.lHistWind[i][2] = 100 + 50 * i;
    }
    p.lDesForecastOn = 1;
    for (int32_t i = 0; i < 4; ++i) {
      p.lDesForecast[i][0] = 90 * i;
      p.lDesForecast[i][1] = 10 * i;
      p.lDesForecast[i][2] = 5000 * i;
    }
    rec().lSecLinked = 1;
    rec().lRevWpt = 3;
    VertPredRecord& vp = rec().VertPred[2];
    vp.dLat = 12.0;
    vp.dLong = -30.5;
    vp.lKind = VP_STEP_CLIMB;
    rec().dVertPredDist = 42.5;
    ProcRwyList& rw = rec().Fields.Dep.Rwy;
    rw.pItems[0] = static_cast<BddRunway*>(std::calloc(2, sizeof(BddRunway)));
    std::snprintf(rw.pItems[0][1].szRwy, sizeof rw.pItems[0][1].szRwy, "27R");
    rw.lNbItems[0] = 2;
    rw.lPlanItem[0] = 1;
    rw.lChosen[0] = 1;
    std::snprintf(rec().Fields.Dep.Text[0].szRwy, sizeof rec().Fields.Dep.Text[0].szRwy, "27R");
    rec().Fields.df[PF_InitACrzFl].lEntered = 1;
    rec().Fields.df[PF_PredGpsDeselSat2].lState = 8;
    Value<int32_t>(PF_PredGpsDeselSat2) = 17;
    Value<int32_t>(PF_InitATropo) = 35000;
    Value<int32_t>(PF_Prog1R) = 370;
    std::snprintf(&Value<char>(PF_AltnLineIdent6), 9, "LFPO");
    std::snprintf(&Value<char>(PF_AcStatusIdleFactor), 25, "+1.5");
  }

  std::unique_ptr<pxtest::PlannerBed> bed_;
};

TEST_F(StateFile320Test, SavedStateRestoresEqualAndSavesTheSameBytes) {
  BuildState();
  const std::vector<uint8_t> saved = planner::StateBytes();
  // the version 3.206 as a little-endian double
  const uint8_t kVersion[8] = {0xd9, 0xce, 0xf7, 0x53, 0xe3, 0xa5, 0x09, 0x40};
  ASSERT_GE(saved.size(), 8u);
  EXPECT_EQ(std::memcmp(saved.data(), kVersion, 8), 0);
  const std::string dir = host().Root() + "/state";
  std::filesystem::create_directories(dir);
  ASSERT_EQ(host().Save(dir, "LP"), 0);
  ASSERT_TRUE(std::filesystem::exists(dir + "/LP18.BIN")) << host().Events();
  EXPECT_EQ(std::filesystem::file_size(dir + "/LP18.BIN"), saved.size());
  const std::string dumps = Dumps();
  const std::vector<int32_t> states = States();

  // a fresh PLANNER: start, bind, restore
  const std::string file = dir + "/LP18.BIN";
  std::vector<uint8_t> bytes(saved.size());
  {
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  Fresh();
  ASSERT_NE(Dumps(), dumps);
  const std::string dir2 = host().Root() + "/state";
  std::filesystem::create_directories(dir2);
  {
    std::ofstream out(dir2 + "/LP18.BIN", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ASSERT_EQ(host().Restore(dir2, "LP"), 0);
  EXPECT_EQ(host().Events().find("refused"), std::string::npos) << host().Events();
  EXPECT_EQ(Dumps(), dumps);
  EXPECT_EQ(States(), states);
  const FPLN& p = rec().PrimaryFPLN;
  EXPECT_EQ(p.lStepClbFlag, 1);  // the step-climb group survives
  EXPECT_EQ(p.lStepClbWord, 1);
  EXPECT_EQ(p.dStepClb[0], 280.0);
  EXPECT_EQ(p.dStepClb[1], 45.0);
  EXPECT_EQ(p.lStepClbPending, 1);
  EXPECT_EQ(p.lHistWind[4][2], 300);
  EXPECT_EQ(p.lDesForecast[3][2], 15000);
  EXPECT_EQ(rec().lSecLinked, 1);
  EXPECT_EQ(rec().lRevWpt, 3);
  EXPECT_EQ(rec().VertPred[2].lKind, VP_STEP_CLIMB);
  EXPECT_EQ(rec().VertPred[2].dLong, -30.5);
  EXPECT_EQ(rec().dVertPredDist, 42.5);
  const ProcRwyList& rw = rec().Fields.Dep.Rwy;
  ASSERT_EQ(rw.lNbItems[0], 2);
  ASSERT_NE(rw.pItems[0], nullptr);
  EXPECT_STREQ(rw.pItems[0][1].szRwy, "27R");
  EXPECT_EQ(rw.lPlanItem[0], 1);
  EXPECT_STREQ(rec().Fields.Dep.Text[0].szRwy, "27R");
  EXPECT_EQ(Value<int32_t>(PF_PredGpsDeselSat2), 17);
  EXPECT_EQ(Value<int32_t>(PF_InitATropo), 35000);
  EXPECT_EQ(Value<int32_t>(PF_Prog1R), 370);
  EXPECT_STREQ(&Value<char>(PF_AltnLineIdent6), "LFPO");
  EXPECT_STREQ(&Value<char>(PF_AcStatusIdleFactor), "+1.5");
  EXPECT_EQ(planner::StateBytes(), saved);
}

// The INIT B block word and the two HISTORY WIND words go through the file
// at their places; a HISTORY WIND line past the five is refused and the
// words stay as they were.
TEST_F(StateFile320Test, PageWordsRestoreAndAnImpossibleHistoryLineIsRefused) {
  BuildState();
  rec().Fields.Words = {1, 0, 3, 1};
  const std::vector<uint8_t> saved = planner::StateBytes();
  rec().Fields.Words.lHistCurLine = 5;
  const std::vector<uint8_t> bad = planner::StateBytes();
  ASSERT_EQ(bad.size(), saved.size());  // the same layout, one word differs
  Fresh();
  const A320PageWords start = rec().Fields.Words;
  EXPECT_EQ(start.lHistShown, 1);
  EXPECT_EQ(start.lHistCurLine, -1);
  EXPECT_EQ(planner::RestoreFromBytes(bad.data(), bad.size()), "HISTORY WIND line 5");
  EXPECT_EQ(rec().Fields.Words.lHistCurLine, -1);
  EXPECT_EQ(rec().Fields.Words.lInitBBlock, start.lInitBBlock);
  ASSERT_EQ(planner::RestoreFromBytes(saved.data(), saved.size()), "");
  EXPECT_EQ(rec().Fields.Words.lInitBBlock, 1);
  EXPECT_EQ(rec().Fields.Words.lHistShown, 0);
  EXPECT_EQ(rec().Fields.Words.lHistCurLine, 3);
  EXPECT_EQ(planner::StateBytes(), saved);
}

TEST_F(StateFile320Test, FileOfEmptyPlansHasTheBlockSizes) {
  for (FPLN* p : {&rec().PrimaryFPLN, &rec().SecondaryFPLN, &rec().TmpyFPLN}) ClearPlan(*p);
  // the module part with its seventeen sized blocks empty: 7413 bytes of
  // items, then its tagged part of 12 (tag, layout number, copy word)
  EXPECT_EQ(planner::StateBytes().size(), 8u + 3u * 1744u + 8u + 7413u + 12u);
  ASSERT_TRUE(pxtest::BuildEq600(rec().SecondaryFPLN));
  EXPECT_EQ(planner::StateBytes().size(), 8u + 3u * 1744u + 8u + 7413u + 12u + 13u * 316u);
  // a version before 3.206 has no tagged part
  EXPECT_EQ(planner::StateBytes(3.205).size(), planner::StateBytes().size() - 12u);
}

// The INIT A status words at offsets 252 (ALIGN IRS pending), 256 (the
// company-route word, kept as read), 260 (position valid) and 264 (airport
// found) of the module part are PLANNER's own words, saved and restored.
TEST_F(StateFile320Test, InitAStatusWordsAreSavedAndRestored) {
  for (FPLN* p : {&rec().PrimaryFPLN, &rec().SecondaryFPLN, &rec().TmpyFPLN}) ClearPlan(*p);
  PlannerPageValues& pg = rec().Fields.Pages;
  pg.lPosChanged = 1;
  pg.lIrsAligned = 1;
  pg.lAptChecked = 1;
  std::vector<uint8_t> b = planner::StateBytes();
  constexpr size_t kModule = 8 + 3 * 1744 + 8;
  ASSERT_GE(b.size(), kModule + 268);
  auto word = [&](size_t off) {
    int32_t v = 0;
    std::memcpy(&v, b.data() + kModule + off, 4);
    return v;
  };
  auto put = [&](size_t off, int32_t v) { std::memcpy(b.data() + kModule + off, &v, 4); };
  EXPECT_EQ(word(252), 1);
  EXPECT_EQ(word(256), 0);
  EXPECT_EQ(word(260), 1);
  EXPECT_EQ(word(264), 1);
  put(252, 0);
  put(256, 7);
  put(260, 1);
  put(264, 0);
  pg.lPosChanged = 5;
  pg.lIrsAligned = 0;
  pg.lAptChecked = 5;
  ASSERT_EQ(planner::RestoreFromBytes(b.data(), b.size()), "");
  EXPECT_EQ(pg.lPosChanged, 0);
  EXPECT_EQ(pg.lIrsAligned, 1);
  EXPECT_EQ(pg.lAptChecked, 0);
  EXPECT_EQ(planner::StateBytes(), b);
}

TEST_F(StateFile320Test, OlderVersionsRestoreByTheirGates) {
  BuildState();
  const struct {
    double v;
    bool bElements;  // the elements' form of the version is the current one
  } cases[] = {{3.205, true}, {3.203, true}, {3.202, true}, {3.2, true}, {3.001, true},
               {3.0, true},   {2.1, true},   {2.02, false}, {2.01, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.v);
    Fresh();
    BuildState();
    if (!k.bElements)
      for (FPLN* p : {&rec().PrimaryFPLN, &rec().SecondaryFPLN, &rec().TmpyFPLN}) ClearPlan(*p);
    std::snprintf(&Value<char>(PF_AltnLineIdent2), 9, "EGLL");
    const std::vector<uint8_t> b = planner::StateBytes(k.v);
    const std::string dumps = Dumps();
    Fresh();
    std::snprintf(&Value<char>(PF_AltnLineIdent6), 9, "KEEP");
    std::snprintf(&Value<char>(PF_AltnLineIdent2), 9, "GONE");
    rec().dVertPredDist = 5.0;
    rec().PrimaryFPLN.lStepClbFlag = 0;
    ASSERT_EQ(planner::RestoreFromBytes(b.data(), b.size()), "");
    EXPECT_EQ(Dumps(), dumps);
    // below 2.1 the ALTERNATE list columns are not in the file
    EXPECT_STREQ(&Value<char>(PF_AltnLineIdent2), k.v >= 2.1 ? "EGLL" : "GONE");
    // up to 3.203 four ALTERNATE lines a page: lines 5 to 8 keep theirs
    EXPECT_STREQ(&Value<char>(PF_AltnLineIdent6), k.v >= 3.205 ? "LFPO" : "KEEP");
    // the PREDICTIVE GPS values from 3.2
    EXPECT_EQ(Value<int32_t>(PF_PredGpsDeselSat2), k.v >= 3.2 ? 17 : -1);
    // the IDLE factor text from 3.0
    EXPECT_STREQ(&Value<char>(PF_AcStatusIdleFactor), k.v >= 3.0 ? "+1.5" : "0.0");
    if (k.v < 2.02) {
      EXPECT_EQ(rec().dVertPredDist, DBL_MAX);  // versionless: the largest double
      EXPECT_EQ(rec().VertPred[2].lKind, VP_STEP_CLIMB);
      int32_t w[10];
      std::memcpy(w, &rec().VertPred[2], sizeof w);
      EXPECT_EQ(w[7], -1);
      EXPECT_EQ(w[8], 0);
      EXPECT_EQ(w[9], 0);
    } else {
      EXPECT_EQ(rec().dVertPredDist, 42.5);
    }
    // the step-climb group is in the file from 3.206 only: it keeps the
    // value it had before the restore
    EXPECT_EQ(rec().PrimaryFPLN.lStepClbFlag, 0);
  }
}

TEST_F(StateFile320Test, BadFilesAreRefusedAndPlannerKeepsItsState) {
  BuildState();
  const std::vector<uint8_t> good = planner::StateBytes();
  auto with = [&](size_t at, int32_t v) {
    std::vector<uint8_t> b = good;
    std::memcpy(b.data() + at, &v, 4);
    return b;
  };
  const size_t lPlan = 8;                           // the primary plan block
  const size_t lEos = lPlan + 8 + 13u * 316u;       // its first engine-out count
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* why;
  } cases[] = {
      {"element count 100", with(lPlan + 4, 100), "count 100 in a plan"},
      {"engine-out count 31", with(lEos, 31), "count 31 in an engine-out list"},
      {"size word 300", with(lPlan + 8, 300), "element size word 300"},
      {"cut in an element", std::vector<uint8_t>(good.begin(), good.begin() + 400), "file cut in a plan's elements"},
      {"cut in the module part", std::vector<uint8_t>(good.begin(), good.end() - 12 - 3),
       "file cut in the working values"},
      {"one byte more", [&] { auto b = good; b.push_back(0); return b; }(), "1 bytes after the module part"},
      // the tagged part after the items: cut anywhere, another layout, a
      // copy word that is neither 0 nor 1, or no tag before its 12 bytes
      {"cut in the tag", std::vector<uint8_t>(good.begin(), good.end() - 10), "2 bytes after the module part"},
      {"cut in the layout number", std::vector<uint8_t>(good.begin(), good.end() - 6),
       "file cut in the module part's tagged part"},
      {"cut in the copy word", std::vector<uint8_t>(good.begin(), good.end() - 2),
       "file cut in the module part's tagged part"},
      {"layout 2", with(good.size() - 8, 2), "module part's tagged part of layout 2 (this program reads layout 1)"},
      {"layout 0", with(good.size() - 8, 0), "module part's tagged part of layout 0 (this program reads layout 1)"},
      {"copy word 2", with(good.size() - 4, 2), "secondary plan's copy word 2"},
      {"no tag", with(good.size() - 12, 0), "12 bytes after the module part"},
  };
  Fresh();
  const std::string dumps = Dumps();
  const std::vector<int32_t> states = States();
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(planner::RestoreFromBytes(k.bytes.data(), k.bytes.size()), k.why);
    EXPECT_EQ(Dumps(), dumps);
    EXPECT_EQ(States(), states);
  }
  // through the host: the refusal line, 2004 from MemoVar320, 0 from Init 1004
  const std::string dir = host().Root() + "/bad";
  std::filesystem::create_directories(dir);
  {
    const std::vector<uint8_t>& b = cases[0].bytes;
    std::ofstream out(dir + "/LP18.BIN", std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  ASSERT_EQ(host().Restore(dir, "LP"), 0);
  EXPECT_NE(host().Events().find("PLANNER state file refused: count 100 in a plan."), std::string::npos)
      << host().Events();
  EXPECT_EQ(planner::MemoVar320(INIT_RESTORE), ERR_STATE_FILE);
  EXPECT_EQ(Dumps(), dumps);
}

// The word that the secondary plan is the active one's copy (COPY ACTIVE
// sets it, DELETE SEC clears it) is kept in the tagged part after the
// module part's items: "PXMP", layout 1, the word. A file without that part
// (the layout before it, or any older version) restores the word as at
// start-up, whatever PLANNER held before.
TEST_F(StateFile320Test, TheSecondaryPlansCopyWordIsKeptBehindItsTag) {
  BuildState();
  rec().Services.CopyActiveToSec();
  ASSERT_EQ(rec().Fields.Pages.lSecFromActive, 1);
  const std::vector<uint8_t> copied = planner::StateBytes();
  const uint8_t kTail[12] = {'P', 'X', 'M', 'P', 1, 0, 0, 0, 1, 0, 0, 0};
  ASSERT_GE(copied.size(), 12u);
  EXPECT_EQ(std::vector<uint8_t>(copied.end() - 12, copied.end()), std::vector<uint8_t>(kTail, kTail + 12));
  const std::vector<uint8_t> older = planner::StateBytes(3.205);
  Fresh();
  ASSERT_EQ(rec().Fields.Pages.lSecFromActive, 0);
  ASSERT_EQ(planner::RestoreFromBytes(copied.data(), copied.size()), "");
  EXPECT_EQ(rec().Fields.Pages.lSecFromActive, 1);
  EXPECT_EQ(planner::StateBytes(), copied);
  // an older file over a copy: its secondary plan is no copy
  ASSERT_EQ(planner::RestoreFromBytes(older.data(), older.size()), "");
  EXPECT_EQ(rec().Fields.Pages.lSecFromActive, 0);
  // DELETE SEC, saved: the tagged part holds 0
  ASSERT_EQ(planner::RestoreFromBytes(copied.data(), copied.size()), "");
  rec().Services.DeleteSec();
  const std::vector<uint8_t> deleted = planner::StateBytes();
  int32_t w = -1;
  std::memcpy(&w, deleted.data() + deleted.size() - 4, 4);
  EXPECT_EQ(w, 0);
  ASSERT_EQ(planner::RestoreFromBytes(copied.data(), copied.size()), "");
  ASSERT_EQ(planner::RestoreFromBytes(deleted.data(), deleted.size()), "");
  EXPECT_EQ(rec().Fields.Pages.lSecFromActive, 0);
}

TEST_F(StateFile320Test, AMissingFileChangesNothingAndAFailedSaveAnswers2004) {
  BuildState();
  const std::string dumps = Dumps();
  const std::string dir = host().Root() + "/none";
  ASSERT_EQ(host().Restore(dir, "LP"), 0);
  EXPECT_EQ(Dumps(), dumps);
  EXPECT_NE(planner::MemoVar320(INIT_RESTORE), 0);
  // a state folder that cannot be written
  EXPECT_EQ(host().Save(dir + "/no/such/folder", "LP"), 0);
  EXPECT_EQ(planner::MemoVar320(INIT_SAVE), ERR_STATE_FILE);
  // a file that opens but takes no byte: the write or the close fails
  if (std::filesystem::exists("/dev/full")) {
    const std::string full = host().Root() + "/full";
    std::filesystem::create_directories(full);
    std::filesystem::create_symlink("/dev/full", full + "/LP18.BIN");
    EXPECT_EQ(host().Save(full, "LP"), 0);  // Init 1003 answers 0 whatever happened
    EXPECT_EQ(planner::MemoVar320(INIT_SAVE), ERR_STATE_FILE);
  }
}

// The older element forms, built byte by byte from their layouts: each
// range of the new element from its old offsets, the rest zero, the values
// the conversion sets.
struct Copied {
  size_t lDst, lSrc, lLen;
};
void ExpectConverted(const EleFpln& e, const uint8_t* old, std::vector<Copied> copied,
                     std::vector<std::pair<size_t, size_t>> set, const char* what) {
  const auto* b = reinterpret_cast<const uint8_t*>(&e);
  std::vector<int> seen(sizeof(EleFpln), 0);
  for (const Copied& c : copied)
    for (size_t i = 0; i < c.lLen; ++i) {
      EXPECT_EQ(b[c.lDst + i], old[c.lSrc + i]) << what << " byte " << c.lDst + i;
      seen[c.lDst + i] = 1;
    }
  for (const auto& r : set)
    for (size_t i = r.first; i < r.first + r.second; ++i) seen[i] = 1;
  for (size_t i = 0; i < sizeof(EleFpln); ++i)
    if (!seen[i]) EXPECT_EQ(b[i], 0) << what << " byte " << i;
}

TEST_F(StateFile320Test, OlderElementFormsConvertMemberByMember) {
  uint8_t old[288];
  for (size_t i = 0; i < sizeof old; ++i) old[i] = static_cast<uint8_t>(i * 7 + 3);
  auto type = [&](int32_t t) { std::memcpy(old, &t, 4); };
  EleFpln e{};
  // EleFpln203, a waypoint
  type(2);
  ASSERT_TRUE(planner::LoadV2_03FPLN(old, 288, e));
  ExpectConverted(e, old,
                  // the ident at 108 whole: eight bytes, not four
                  {{0, 0, 4}, {8, 8, 76}, {88, 88, 28}, {116, 116, 12}, {128, 128, 20}, {152, 152, 60},
                   {228, 212, 24}, {252, 236, 5}, {257, 241, 3}, {260, 244, 16}, {280, 264, 24}},
                  {{216, 8}}, "203 waypoint");
  double d;
  std::memcpy(&d, reinterpret_cast<const uint8_t*>(&e) + 216, 8);
  EXPECT_EQ(d, -1.0);
  // a hold keeps its first 232 bytes, an end marker its first 112
  type(12);
  ASSERT_TRUE(planner::LoadV2_03FPLN(old, 288, e));
  ExpectConverted(e, old, {{0, 0, 232}}, {}, "203 hold");
  type(18);
  ASSERT_TRUE(planner::LoadV2_03FPLN(old, 288, e));
  ExpectConverted(e, old, {{0, 0, 112}}, {}, "203 end marker");

  // EleFpln201, a waypoint
  type(2);
  ASSERT_TRUE(planner::LoadV2_01FPLN(old, 232, e));
  ExpectConverted(e, old,
                  {{0, 0, 4}, {8, 8, 16}, {32, 24, 52}, {88, 80, 28}, {116, 108, 12}, {128, 120, 8},
                   {160, 128, 52}, {228, 180, 52}},
                  {}, "201 waypoint");
  EXPECT_EQ(e.dMagVar, 0.0);  // the double at 24
  // the hold: its double at 216 from the old 184 and 40
  type(12);
  const double a40 = 1.5, a184 = 2.0;
  std::memcpy(old + 40, &a40, 8);
  std::memcpy(old + 184, &a184, 8);
  ASSERT_TRUE(planner::LoadV2_01FPLN(old, 232, e));
  ExpectConverted(e, old,
                  {{0, 0, 4}, {8, 8, 16}, {32, 24, 52}, {88, 80, 28}, {116, 108, 12}, {128, 120, 8},
                   {160, 128, 32}, {192, 164, 4}, {196, 176, 5}, {201, 181, 5}, {208, 184, 8},
                   {224, 192, 4}, {228, 208, 24}},
                  {{216, 8}}, "201 hold");
  std::memcpy(&d, reinterpret_cast<const uint8_t*>(&e) + 216, 8);
  EXPECT_EQ(d, 14.066370614359172);  // 2.0 x 6.283185307179586 + 1.5
  // an end-of-alternate marker
  type(20);
  ASSERT_TRUE(planner::LoadV2_01FPLN(old, 232, e));
  ExpectConverted(e, old, {{0, 0, 4}, {8, 8, 16}, {32, 32, 76}}, {}, "201 marker");

  // an old type outside 1..20: its debug line, a waypoint converted as one
  type(25);
  EXPECT_FALSE(planner::LoadV2_03FPLN(old, 288, e));
  EXPECT_EQ(e.lType, pt::kWaypoint);
  EXPECT_EQ(std::memcmp(reinterpret_cast<const uint8_t*>(&e) + 108, old + 108, 4), 0);
  EXPECT_FALSE(planner::LoadV2_01FPLN(old, 232, e));
  EXPECT_EQ(e.lType, pt::kWaypoint);
  const std::string err = host().Errors();
  EXPECT_NE(err.find("LoadV2_03FPLN with EleFpln203.pW->lType = 25"), std::string::npos) << err;
  EXPECT_NE(err.find("LoadV2_01FPLN with EleFpln201.pW->lType = 25"), std::string::npos) << err;
}

TEST_F(StateFile320Test, PlansOfOlderElementFormsRestore) {
  BuildState();
  for (double v : {2.05, 2.01}) {
    SCOPED_TRACE(v);
    const std::vector<uint8_t> b = planner::StateBytes(v);
    const FPLN& p = rec().PrimaryFPLN;
    std::vector<std::string> idents;
    std::vector<int32_t> types;
    for (int32_t i = 0; i < p.lNbL; ++i) {
      idents.push_back(p.L[i]->szIdent);
      types.push_back(p.L[i]->lType);
    }
    const double dLong5 = p.L[5]->dLong;
    Fresh();
    ASSERT_EQ(planner::RestoreFromBytes(b.data(), b.size()), "");
    const FPLN& q = rec().PrimaryFPLN;
    ASSERT_EQ(q.lNbL, static_cast<int32_t>(idents.size()));
    for (int32_t i = 0; i < q.lNbL; ++i) {
      EXPECT_EQ(q.L[i]->szIdent, idents[static_cast<size_t>(i)]) << i;
      EXPECT_EQ(q.L[i]->lType, types[static_cast<size_t>(i)]) << i;
    }
    EXPECT_EQ(q.L[5]->dLong, dLong5);
    Fresh();
    BuildState();
  }
  // a legacy element block of another size is refused
  std::vector<uint8_t> b = planner::StateBytes(2.05);
  const int32_t lBad = 280;
  std::memcpy(b.data() + 8 + 4 + 4 + 4, &lBad, 4);  // version, plan word, ignored word, count
  EXPECT_EQ(planner::RestoreFromBytes(b.data(), b.size()), "element size word 280");
}

// The route-list title's airports: each followed in the file by its ICAO
// code on 3 bytes (the title name on 11 bytes, on 8 below 2.1), saved and
// restored with the title.
TEST_F(StateFile320Test, RouteListAirportsKeepTheirIcaoCodes) {
  CoRteList& cr = rec().Fields.Pages.CoRte;
  std::snprintf(cr.szName, sizeof cr.szName, "RTQ01");
  std::snprintf(cr.szFrom, sizeof cr.szFrom, "XAOR");
  std::snprintf(cr.szTo, sizeof cr.szTo, "XADS");
  std::memcpy(cr.szFromIcao, "XAB", 3);  // a full code: no terminator
  std::memcpy(cr.szToIcao, "XC\0", 3);
  for (const double v : {planner::kStateVersion, 2.01}) {
    const size_t lName = v >= 2.1 ? 11 : 8;
    const std::vector<uint8_t> b = planner::StateBytes(v);
    std::string title(lName, '\0');
    title.replace(0, 5, "RTQ01");
    title += std::string("XAOR\0XABXADS\0XC\0", 16);
    const std::string all(b.begin(), b.end());
    const size_t at = all.find(title);
    ASSERT_NE(at, std::string::npos) << v;
    ASSERT_EQ(all.find(title, at + 1), std::string::npos) << v;
    std::memset(cr.szFromIcao, 0, 3);
    std::memset(cr.szToIcao, 0, 3);
    ASSERT_EQ(planner::RestoreFromBytes(b.data(), b.size()), "") << v;
    const CoRteList& got = rec().Fields.Pages.CoRte;
    EXPECT_EQ(std::string(got.szFromIcao, 3), "XAB") << v;
    EXPECT_EQ(std::string(got.szToIcao, 3), std::string("XC\0", 3)) << v;
    if (v == planner::kStateVersion) EXPECT_EQ(planner::StateBytes(v), b);
  }
  // a refused file keeps them
  const std::vector<uint8_t> bad(100, 0xEE);
  EXPECT_NE(planner::RestoreFromBytes(bad.data(), bad.size()), "");
  EXPECT_EQ(std::string(rec().Fields.Pages.CoRte.szFromIcao, 3), "XAB");
}

// The lesson-plan checker: the library not started, its context holding
// only a host record and a substitute COMPUTE record.
int32_t g_lMagVarCalls = 0;

// The speed limits are no words of the file: a restored plan takes its
// descent limit from the "(LIM)" its predictions placed (250 kt below 10000
// ft) and its climb limit from the origin's, which the file keeps (250 kt
// below 10000 ft).
TEST_F(StateFile320Test, SpeedLimitsComeBackAfterARestore) {
  FPLN& p = rec().PrimaryFPLN;
  ASSERT_TRUE(pxtest::BuildEq600(p));
  ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kPseudo, 2), 0);
  EleFpln* lim = p.L[2];
  std::snprintf(lim->szIdent, sizeof lim->szIdent, "(LIM)");
  lim->lTypeRte = PSEUDO_RTE_DESCENT;
  lim->dPredAlt = 10000.0;
  lim->dSpdCstr = 250.0;
  p.lDesSpdLimOn = 1;
  p.dDesSpdLim = 250.0;
  p.lDesSpdLimAlt = 10000;
  p.lFromSpdLimitWord = 1;
  p.dFromSpdLimit = 250.0;
  p.lFromSpdLimitAlt = 10000;
  p.lClbSpdLimOn = 1;
  p.dClbSpdLim = 250.0;
  p.lClbSpdLimAlt = 10000;
  // saved by the module, then restored into a fresh one from the same bytes
  std::string dir = host().Root() + "/state";
  std::filesystem::create_directories(dir);
  ASSERT_EQ(host().Save(dir, "LP"), 0) << host().Events();
  std::string bytes;
  {
    std::ifstream in(dir + "/LP18.BIN", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_FALSE(bytes.empty());
  Fresh();
  ASSERT_EQ(rec().PrimaryFPLN.lDesSpdLimOn, 0);
  dir = host().Root() + "/state";
  std::filesystem::create_directories(dir);
  {
    std::ofstream out(dir + "/LP18.BIN", std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ASSERT_EQ(host().Restore(dir, "LP"), 0);
  EXPECT_EQ(host().Events().find("refused"), std::string::npos) << host().Events();
  const FPLN& r = rec().PrimaryFPLN;
  ASSERT_GT(r.lNbL, 2);
  ASSERT_STREQ(r.L[2]->szIdent, "(LIM)");
  EXPECT_EQ(r.lDesSpdLimOn, 1);
  EXPECT_EQ(r.dDesSpdLim, 250.0);
  EXPECT_EQ(r.lDesSpdLimAlt, 10000);
  EXPECT_EQ(r.lClbSpdLimOn, 1);
  EXPECT_EQ(r.dClbSpdLim, 250.0);
  EXPECT_EQ(r.lClbSpdLimAlt, 10000);
}

TEST_F(StateFile320Test, TheCheckerRestoresIntoTheLibrarysContext) {
  BuildState();
  const std::string dir = host().Root();
  auto write = [&](const std::string& name, const std::vector<uint8_t>& b) {
    std::ofstream out(dir + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  };
  write("new.BIN", planner::StateBytes(3.205));
  const std::string dumps = Dumps();
  write("old.BIN", planner::StateBytes(2.01));
  write("bad.BIN", std::vector<uint8_t>(100, 0xEE));
  const std::string root = dir;
  // the bed's folder outlives the module's end
  auto keep = std::move(bed_);
  keep->Host().End();

  planner::ResetModuleForTests();
  planner::Context& c = planner::Ctx();
  c.pRec = nullptr;
  HostRecord h{};
  SCompute k{};
  k.CalcMagVar = [](double, double) {
    ++g_lMagVarCalls;
    return 0.0;
  };
  c.pHost = &h;
  c.pCompute = &k;
  g_lMagVarCalls = 0;
  EXPECT_EQ(planner::RestoreStateFile((root + "/new.BIN").c_str()), 0);
  ASSERT_NE(c.pRec, nullptr);
  EXPECT_EQ(Dumps(), dumps);
  EXPECT_EQ(planner::RestoreStateFile((root + "/old.BIN").c_str()), 0);
  EXPECT_EQ(g_lMagVarCalls, 2);  // the two older working element copies
  EXPECT_EQ(rec().dVertPredDist, DBL_MAX);
  const std::string before = Dumps();
  EXPECT_NE(planner::RestoreStateFile((root + "/bad.BIN").c_str()), 0);
  EXPECT_NE(planner::RestoreStateFile((root + "/missing.BIN").c_str()), 0);
  EXPECT_EQ(Dumps(), before);
  planner::FreePlannerElements(rec());
  c.pHost = nullptr;
  c.pCompute = nullptr;
  keep.reset();
}

}  // namespace
