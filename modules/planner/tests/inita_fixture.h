// INIT A, company routes and alternates through the MCDU call driver on the
// sample navigation database with the rows these scenarios add.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "mcdudrv/driver.h"
#include "planner/core.h"
#include "planner/fields.h"
#include "planner/handlers.h"
#include "planner/scenario_rig.h"

class InitATest : public ::testing::Test {
 protected:
  static navdb::NavDb Db() {
    using navconv::kAirport;
    using navconv::kCoRoute;
    navdb::NavDb db = navdb::SampleNavDb();
    const auto NV = navdb::NV;
    // the alternate route of XADS's first alternate
    db.Add(kCoRoute, {"XADSXADU1", "XADS", "XA", "XADU", "XA", 0, NV, "DIR", NV, NV, "XTM01", "XA"});
    db.Add(kCoRoute, {"XADSXADU1", "XADS", "XA", "XADU", "XA", 1, NV, "DIR", NV, NV, "XADU", "XA", "A"});
    // a route of the city pair with neither cost index nor an ordinary level
    db.Add(kCoRoute, {"XAODS03", "XAOR", "XA", "XADS", "XA", 0, NV, "DIR", NV, NV, "XWA03", "XA", NV, 43000});
    // an alternate route that starts elsewhere than XADS
    db.Add(kCoRoute, {"XAORXADU", "XAOR", "XA", "XADU", "XA", 0, NV, "DIR", NV, NV, "XWA03", "XA"});
    // one route of 17 legs, nine page lines, from XAEQ (no speed limit) to XAOR
    for (int32_t k = 0; k < 17; ++k)
      db.Add(kCoRoute, {"XAEQOR1", "XAEQ", "XA", "XAOR", "XA", k, NV, "DIR", NV, NV, "XWA03", "XA"});
    // a destination whose alternate's route starts elsewhere (at XAOR)
    db.Add(navconv::kAltDest, {"XAEP", "XA", "XADU", "XA", 50, "XAORXADU"});
    // an airport 5 ft below sea level, to see the rounding of the origin data
    db.Add(kAirport, {"XAMI", "XA", 2710.0, 300.0, -5, 0, NV, NV, 4995});
    db.Add(kCoRoute, {"XAMIOR1", "XAMI", "XA", "XAOR", "XA", 0, NV, "DIR", NV, NV, "XWA03", "XA"});
    return db;
  }
  void SetUp() override {
    rig_ = std::make_unique<pxtest::ScenarioRig>(Db());
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    rig_->Side(0);
    decoded_.clear();
    s_decoded = &decoded_;
    // route decoding is another part's: the calls are recorded
    rec().Services.DecodeRteFpln = [](FPLN* p, int32_t part, BddCoRteLeg* legs, int32_t n) {
      s_decoded->push_back({p, part, n, n > 0 ? std::string(legs[0].szFix) : std::string()});
    };
    pxtest::ScenarioRig::ClearLogs();
  }
  void TearDown() override {
    rig_.reset();
    s_decoded = nullptr;
  }

  struct Decode {
    FPLN* plan;
    int32_t part, count;
    std::string firstFix;
  };

  SPlanner& rec() { return rig_->Planner(); }
  FPLN& primary() { return rec().PrimaryFPLN; }
  DataField& df(PlannerField f) { return rec().Fields.df[f]; }
  mcdudrv::Driver& drv() { return rig_->Drv(); }
  mcdudrv::Table table() { return drv().Planner(); }
  SModelAv& modelav() { return rig_->ModelAv(); }
  SSteerer& steerer() { return pxtest::FakeSteerer::Rec(); }
  SFcu& fcu() { return pxtest::FakeFcu::Rec(); }
  pxtest::McduLog& mcdu(int32_t s) { return pxtest::ScenarioRig::Mcdu(s); }

  int32_t Enter(PlannerField f, const mcdudrv::Value& v) { return drv().Op(table(), f, FIELD_OP_ENTER, &v); }
  int32_t EnterInt(PlannerField f, int32_t v) { return Enter(f, mcdudrv::Value::Int(v)); }
  int32_t EnterText(PlannerField f, const std::string& s) { return Enter(f, mcdudrv::Value::Text(s)); }
  int32_t Clear(PlannerField f) { return drv().Op(table(), f, FIELD_OP_CLEAR); }
  int32_t Op(PlannerField f, int32_t op, const std::string& s) {
    const mcdudrv::Value v = mcdudrv::Value::Text(s);
    return drv().Op(table(), f, op, &v);
  }
  // The FROM/TO entry as the MCDU sends it: both checked, then committed.
  int32_t FromTo(const std::string& from, const std::string& to) {
    return drv().Compound(table(), {{PF_InitAFrom, mcdudrv::Value::Text(from)},
                                    {PF_InitATo, mcdudrv::Value::Text(to)}});
  }
  std::string Text(const char* s, size_t n) { return std::string(s, strnlen(s, n)); }

  std::unique_ptr<pxtest::ScenarioRig> rig_;
  std::vector<Decode> decoded_;
  static inline std::vector<Decode>* s_decoded = nullptr;
};
