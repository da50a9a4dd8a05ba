// Shared set-up of the store tests: PLANNER's record built with a spherical
// earth for COMPUTE, no STEERER, and two fake MCDUs that record messages.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planner/core.h"
#include "planner/geo.h"
#include "planner/plan_dump.h"
#include "planner/plan_build.h"

// One recorded message call. The text and the last argument of the call are dropped, so tests
// compare side, mode, colour and number only.
struct PostedMessage {
  int32_t lSide, lMode, lColour, lNumber;
};

class PlannerTest : public ::testing::Test {
 protected:
  // The fakes are static functions without access to the fixture object, so the logs are statics
  // too. They outlive a test, which is why SetUp clears them.
  static std::vector<PostedMessage>& Posted() {
    static std::vector<PostedMessage> v;
    return v;
  }
  static std::vector<std::string>& News() {
    static std::vector<std::string> v;
    return v;
  }
  // The callback's arguments do not tell which MCDU was called, so each side gets its own
  // instantiation.
  template <int32_t side>
  static int32_t Aff(int32_t m, int32_t c, int32_t n, const char*, int32_t) {
    Posted().push_back({side, m, c, n});
    return 0;
  }
  static void NewsLine(int32_t lCode, const char* s) { News().push_back(std::to_string(lCode) + " " + s); }

  void SetUp() override {
    Posted().clear();
    News().clear();
    // The context outlives the test: host and links go back to their defaults before the test
    // values are set.
    planner::Context& c = planner::Ctx();
    c.host = planner::HostOptions{};
    c.host.dTaxiFuel = 0.4;
    c.links = planner::Links{};
    c.links.CalcDistance = pxtest::SphereDistance;
    c.links.CalcBearing = pxtest::SphereBearing;
    c.links.News = NewsLine;
    mcdu_[0] = SMcdu{};
    mcdu_[1] = SMcdu{};
    mcdu_[0].AffMessageTexte = Aff<0>;
    mcdu_[1].AffMessageTexte = Aff<1>;
    // Points into this fixture object, so it is valid only while the test lives.
    c.pMcdu[0] = &mcdu_[0];
    c.pMcdu[1] = &mcdu_[1];
    c.lSecondMcdu = 1;
    planner::InitPlannerRecord(rec());
  }
  void TearDown() override { planner::FreePlannerElements(rec()); }

  static SPlanner& rec() { return planner::Record(); }
  static FPLN& primary() { return rec().PrimaryFPLN; }

  // Empties L of a plan.
  static void Empty(FPLN& p) {
    while (p.lNbL > 0) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, p.lNbL - 1), 0);
  }

  SMcdu mcdu_[2];
};
