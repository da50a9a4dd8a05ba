// Scenarios of the revisions (DIR TO, HOLD, LAT REV, FIX INFO) through the
// scenario rig: the sample database plus points off the XAOR meridian
// (long 300'), so that projections on the meridian are worked by hand.
#pragma once
#include <string>
#include <vector>

#include "planner/revisions.h"
#include "scenario_fixture.h"

class RevisionTest : public ScenarioTest {
 protected:
  static navdb::NavDb RevDb() {
    navdb::NavDb db = Db();
    // east and west of the meridian, every 20' of latitude north of XAOR
    db.Add(navconv::kWaypoint, {"XE01", "XA", 2720.0, 306.0, "ENRT"});
    db.Add(navconv::kWaypoint, {"XE02", "XA", 2740.0, 294.0, "ENRT"});
    db.Add(navconv::kWaypoint, {"XE03", "XA", 2760.0, 303.0, "ENRT"});
    // behind the aircraft: no foot on a northbound track
    db.Add(navconv::kWaypoint, {"XS01", "XA", 2690.0, 305.0, "ENRT"});
    db.Add(navconv::kWaypoint, {"XYZ", "XA", 2750.0, 310.0, "ENRT"});
    db.Add(navconv::kWaypoint, {"XQ", "XA", 2750.0, 290.0, "ENRT"});  // a two-letter ident
    return db;
  }
  void SetUp() override {
    rig_ = std::make_unique<pxtest::ScenarioRig>(RevDb());
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
    planner::Ctx().rev = planner::RevisionState{};  // no stand-in result of an earlier test
    Steerer() = SSteerer{};
    Steerer().lPhase = 4;
    Steerer().Services.FMADirToAction = [](int32_t t) { DirToActions().push_back(t); };
    Steerer().Services.ResetHoldGuidance = [] { ++HoldResets(); };
    pxtest::FakeRadioNav::Rec().RadNavFplnChanged = [] { ++RadNavCalls(); };
    DirToActions().clear();
    HoldResets() = 0;
    RadNavCalls() = 0;
  }

  static SSteerer& Steerer() { return pxtest::FakeSteerer::Rec(); }
  static std::vector<int32_t>& DirToActions() {
    static std::vector<int32_t> v;
    return v;
  }
  static int32_t& HoldResets() {
    static int32_t n = 0;
    return n;
  }
  static int32_t& RadNavCalls() {
    static int32_t n = 0;
    return n;
  }

  // The primary plan XAOR, the idents in order, DISC, XADS and the end marks.
  void Route(const std::vector<const char*>& idents) {
    FromTo("XAOR", "XADS");
    int32_t i = 1;
    for (const char* id : idents) {
      ASSERT_TRUE(rig_->Choose(0, id)) << id;
      svc().InsDbWptFpln(i++, 0);
    }
  }

  // A handler call through the MCDU call driver on side s.
  int32_t Op(PlannerField f, int32_t op, const mcdudrv::Value& v, int32_t s = 0) {
    rig_->Side(s);
    rig_->Drv().SetSide(s);
    return rig_->Drv().Op(rig_->Drv().Planner(), f, op, &v);
  }
  int32_t Op(PlannerField f, int32_t op, int32_t s = 0) {
    rig_->Side(s);
    rig_->Drv().SetSide(s);
    return rig_->Drv().Op(rig_->Drv().Planner(), f, op, nullptr);
  }

  // A handler called directly for side s with a value of its own type (the
  // call driver lays out only some formats).
  template <class T>
  int32_t Call(FieldHandler h, int32_t op, T v, int32_t s = 0) {
    rig_->Side(s);
    return h(op, &v);
  }

  // Fills the primary plan with waypoints after element 0 up to its limit.
  void FillPrimary() {
    FPLN& p = primary();
    while (p.lNbL < pt::kMaxElements) {
      ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kWaypoint, 1), 0);
      std::snprintf(p.L[1]->szIdent, sizeof p.L[1]->szIdent, "F%03d", p.lNbL);
      p.L[1]->dLat = 2700.0 + p.lNbL;
      p.L[1]->dLong = 300.0;
    }
  }

  bool EventsHave(const std::string& s) { return rig_->Host().Events().find(s) != std::string::npos; }
  PlanPageValues& pv() { return rec().Fields.Pages.Plan[0]; }
  DataField& df(PlannerField f) { return rec().Fields.df[f]; }
};
