// Scenarios of the flight-plan services through the scenario rig: the real
// DATABASE on the sample navigation database plus the rows a scenario adds.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "planner/core.h"
#include "planner/handlers.h"
#include "planner/plan_build.h"
#include "planner/plan_dump.h"
#include "planner/scenario_rig.h"

namespace pt = planner_traits;

// The plan as "TYPE ident" lines joined by " / ", e.g. "ORIGIN XAOR / DISCONTINUITY".
inline std::string Shape(const FPLN& p) {
  std::string s;
  for (int32_t i = 0; i < p.lNbL; ++i) {
    if (i) s += " / ";
    s += pxtest::ElementTypeName(p.L[i]->lType);
    if (p.L[i]->szIdent[0]) s += std::string(" ") + std::string(p.L[i]->szIdent, strnlen(p.L[i]->szIdent, 8));
  }
  return s;
}

// The route from element `from` up to the next origin, destination or end
// mark, as "ident:leg name" joined by spaces (a discontinuity "--").
inline std::string RouteText(const FPLN& p, int32_t from = 1) {
  std::string s;
  for (int32_t i = from; i < p.lNbL; ++i) {
    const int32_t t = p.L[i]->lType;
    if (t == pt::kOrigin || t == pt::kDest || t >= pt::kEndFpln) break;
    if (!s.empty()) s += " ";
    if (t == pt::kDisco) {
      s += "--";
      continue;
    }
    s += std::string(p.L[i]->szIdent, strnlen(p.L[i]->szIdent, 8));
    if (p.L[i]->szAirway[0]) s += ":" + std::string(p.L[i]->szAirway, strnlen(p.L[i]->szAirway, 12));
  }
  return s;
}

class ScenarioTest : public ::testing::Test {
 protected:
  // Airports the scenarios add: one at 392 ft, one below sea level, one
  // with no elevation.
  static navdb::NavDb Db() {
    navdb::NavDb db = navdb::SampleNavDb();
    db.Add(navconv::kAirport, {"XAHI", "XA", 2760.0, 300.0, 392, 40, 230, 8000, 6000});
    db.Add(navconv::kAirport, {"XALO", "XA", 2790.0, 300.0, -126, 0});
    db.Add(navconv::kAirport, {"XANE", "XA", 2820.0, 330.0});
    return db;
  }
  void SetUp() override {
    rig_ = std::make_unique<pxtest::ScenarioRig>(Db());
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
  }
  void TearDown() override { rig_.reset(); }

  SPlanner& rec() { return rig_->Planner(); }
  FPLN& primary() { return rec().PrimaryFPLN; }
  FlightServices& svc() { return rec().Services; }
  SMcdu& mcdu(int32_t s) { return s == 0 ? pxtest::FakeMcdu::Rec() : pxtest::FakeMcdu2::Rec(); }

  // The primary plan rebuilt from FROM and TO as the company-route load does.
  void FromTo(const char* szFrom, const char* szTo) {
    FPLN& p = primary();
    std::snprintf(p.szFrom, sizeof p.szFrom, "%s", szFrom);
    std::snprintf(p.szFromIcao, sizeof p.szFromIcao, "XA");
    std::snprintf(p.szTo, sizeof p.szTo, "%s", szTo);
    std::snprintf(p.szToIcao, sizeof p.szToIcao, "XA");
    p.InitPos[0].dValue = navdb::kRefLat;
    p.InitPos[1].dValue = navdb::kRefLong;
    rig_->Side(0);
    svc().InitFplnFromTo(&p);
  }

  // Chooses an ident on side 0 and inserts it into the temporary plan after
  // the element before lIndex; the result.
  int32_t InsTmpy(const char* szIdent, int32_t lIndex) {
    EXPECT_TRUE(rig_->Choose(0, szIdent)) << szIdent;
    return rig_->Drv().Service(svc().InsDbWptTmpy, lIndex, 0);
  }

  std::unique_ptr<pxtest::ScenarioRig> rig_;
};
