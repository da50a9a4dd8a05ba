// The F-PLN constraint procedures and the VERT REV altitude text, MCDU 1
// linked in over the fake PLANNER record: each InsCrtFPLN call is logged as
// "index:kind".
#include <cstdio>
#include <string>
#include <vector>

#include "fixture.h"
#include "mcdu/handlers.h"
#include "mcdu/page_verrev.h"

namespace {

std::vector<std::string> g_ins;
int32_t LogInsCrt(int32_t lIndex, int32_t lKind) {
  g_ins.push_back(std::to_string(lIndex) + ":" + std::to_string(lKind));
  return 0;
}

class FplnCstr : public McduEngine {
 protected:
  void SetUp() override {
    McduEngine::SetUp();
    g_ins.clear();
    Pl().Fields.Procs.InsCrtFPLN = LogInsCrt;
    S().Page.iNoWpt = 3;
    S().lClbDesPending = 0;
  }
  SPlanner& Pl() { return pxkit::FakePlanner::Record(); }
  std::string Calls() {
    std::string out;
    for (const std::string& c : g_ins) out += (out.empty() ? "" : " ") + c;
    return out;
  }
};

// Value 0 runs after the speed part, value 1 after the altitude part; a
// two-part entry runs both.
struct CstrCase {
  const char* name;
  int32_t lParts;
  int32_t lAsk;  // lClbDesChoice PLANNER left
  int32_t lValue;
  const char* calls;
  int32_t lResult;
  int32_t lPending;
};
constexpr CstrCase kCases[] = {
    {"speed alone", 1, 0, 0, "3:0", -1, 0},
    {"speed part of two", 2, 0, 0, "", -1, 0},
    {"altitude alone", 1, 0, 1, "3:2", -1, 0},
    {"speed and altitude", 2, 0, 1, "3:1", -1, 0},
    {"altitude alone, CLB or DES asked", 1, 1, 1, "", 104, 1},
    {"speed and altitude, CLB or DES asked", 2, 1, 1, "3:0", 104, 1},
};

TEST_F(FplnCstr, EachEntryReachesPlannerWithItsKindOrAsksClimbOrDescent) {
  for (const CstrCase& c : kCases) {
    SCOPED_TRACE(c.name);
    g_ins.clear();
    S().lPartsCount = c.lParts;
    S().lClbDesPending = 0;
    Pl().Fields.Pages.lClbDesChoice = c.lAsk;
    EXPECT_EQ(mcdu::MajFplnCstr(c.lValue), c.lResult);
    EXPECT_EQ(Calls(), c.calls);
    EXPECT_EQ(S().lClbDesPending, c.lPending);
    EXPECT_EQ(Pl().Fields.Pages.lClbDesChoice, 0);  // the question is taken
  }
}

TEST_F(FplnCstr, TheSecondaryPlanAsksOnItsOwnClimbOrDescentPage) {
  S().lPartsCount = 2;
  Pl().Fields.Pages.lClbDesChoice = 1;
  EXPECT_EQ(mcdu::MajSecFplnCstr(1), mcdu::PAGE_SEC_CLB_DES_FPLN);
  EXPECT_EQ(Calls(), "3:0");
  EXPECT_EQ(S().lClbDesPending, 1);
  Pl().Fields.Pages.lClbDesChoice = 0;
  S().lPartsCount = 1;
  EXPECT_EQ(mcdu::MajSecFplnCstr(1), -1);
  EXPECT_EQ(Calls(), "3:0 3:2");
}

TEST_F(FplnCstr, WithoutTheInsertionServiceNothingIsCalled) {
  Pl().Fields.Procs.InsCrtFPLN = nullptr;
  S().lPartsCount = 2;
  EXPECT_EQ(mcdu::MajFplnCstr(1), -1);
  EXPECT_TRUE(g_ins.empty());
}

struct AltCase {
  int32_t lAlt, lTrans;
  const char* text;
};
constexpr AltCase kAlts[] = {
    {12000, 10000, "FL120"}, {10000, 10000, "10000"}, {8004, 10000, "8000"}, {8005, 10000, "8010"},
    {12000, 0, "12000"},     {35990, 18000, "FL359"}, {-4, 10000, "0"},      {-6, 10000, "-10"},
    {-15, 0, "-20"},
};

TEST(DispVerRevAlt, FlightLevelAboveTheTransitionElseFeetToTen) {
  for (const AltCase& c : kAlts) {
    SCOPED_TRACE(c.lAlt);
    char text[12] = "xxxxxxxxxx";
    mcdu::DispVerRevAlt(c.lAlt, c.lTrans, text, sizeof text);
    EXPECT_STREQ(text, c.text);
  }
}

}  // namespace
