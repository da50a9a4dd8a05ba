// The A320 state file's plan block: sizes, the round trip, the step-climb
// slot of 3.206 against 3.205, the older gates and the refusals.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "planner/core.h"
#include "planner/plan_build.h"
#include "planner/plan_dump.h"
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
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* why;
  } cases[] = {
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

}  // namespace
