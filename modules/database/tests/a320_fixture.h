// The A320 pilot-item tests' fixture: the sample database, the MCDU call
// driver's A320 twin, and helpers that store waypoints, an ILS with its
// runway and routes through the pages as the MCDU does.
#pragma once
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"
#include "mcdudrv/driver.h"

#ifndef FMGS_EDITION_A320
#error "the A320 tests build against the A320 edition"
#endif

namespace dbtest {

using namespace database;
using mcdudrv::Value;
namespace pt = planner_traits;

enum { W_NEW_IDENT = 3, W_LAT = 5, W_LONG = 6 };
enum { N_NEW_IDENT = 3, N_LAT = 5, N_LONG = 6, N_CLASS = 7, N_BRG = 8, N_RWY = 10, N_FREQ = 12,
       N_ELEV = 13 };
enum { R_NEW_IDENT = 3, R_LAT = 5, R_LONG = 6, R_BRG = 7, R_ELEV = 9, R_LENGTH = 10 };

class A320ItemsTest : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    SetAircraft(navdb::kRefLat, navdb::kRefLong);
    radionav_ = SRadioNav{};
    Ctx().radionav = &radionav_;
  }
  void TearDown() override {
    ClearStoredRtes();
    FreeCoRteList();
    LayerTest::TearDown();
  }
  int32_t StoreWpt(const std::string& ident, double lat = 2720.0) {
    EXPECT_EQ(drv_.Enter(drv_.Wpt(), W_NEW_IDENT, Value::Text(ident)), 0) << ident;
    EXPECT_EQ(drv_.Compound(drv_.Wpt(), {{W_LAT, Value::Dbl(lat)}, {W_LONG, Value::Dbl(300.0)}}),
              0);
    return Rec().AddPilotWpt();
  }
  // An ILS and its runway stored together, linked.
  void StorePair(const std::string& ils, const std::string& rwy) {
    drv_.OpenNewNavaid(0);
    auto n = [&](int32_t f, const Value& v) { return drv_.Enter(drv_.Navaid(), f, v); };
    auto r = [&](int32_t f, const Value& v) { return drv_.Enter(drv_.Rwy(), f, v); };
    ASSERT_EQ(n(N_NEW_IDENT, Value::Text(ils)), 0);
    ASSERT_EQ(n(N_CLASS, Value::Text("ILS")), 0);
    ASSERT_EQ(drv_.Compound(drv_.Navaid(), {{N_LAT, Value::Dbl(2710.0)},
                                            {N_LONG, Value::Dbl(310.0)}}), 0);
    ASSERT_EQ(n(N_FREQ, Value::Dbl(109.5)), 0);
    ASSERT_EQ(n(N_ELEV, Value::Int(100)), 0);
    ASSERT_EQ(n(N_BRG, Value::Brg(90.0)), 0);
    ASSERT_EQ(n(N_RWY, Value::Text(rwy)), 0);
    drv_.OpenNewRwy();
    ASSERT_EQ(Rec().KeepNavaidIdent(), 0);
    ASSERT_EQ(r(R_NEW_IDENT, Value::Text(rwy)), 0);
    ASSERT_EQ(drv_.Compound(drv_.Rwy(), {{R_LAT, Value::Dbl(2711.0)}, {R_LONG, Value::Dbl(311.0)}}),
              0);
    ASSERT_EQ(r(R_BRG, Value::Brg(90.0)), 0);
    ASSERT_EQ(r(R_ELEV, Value::Int(120)), 0);
    ASSERT_EQ(r(R_LENGTH, Value::Int(3000)), 0);
    ASSERT_EQ(drv_.StoreLocWithNewRwy(), 0);
  }
  // A route XAOR, the points, XADS stored from the active plan.
  int32_t StoreRoute(std::initializer_list<const char*> points) {
    mcdudrv::FreePlans(planner_);
    FPLN& p = planner_.PrimaryFPLN;
    std::strcpy(p.szFrom, "XAOR");
    std::strcpy(p.szFromIcao, "XA");
    std::strcpy(p.szTo, "XADS");
    std::strcpy(p.szToIcao, "XA");
    auto add = [&](int32_t type, const char* ident, int32_t part) {
      EleFpln* e = mcdudrv::AddElement(p, type, ident, 2700.0, 300.0);
      e->lTypeRte = part;
      e->lId = nextId_++;
      std::strcpy(e->szIcao, "XA");
    };
    add(pt::kOrigin, "XAOR", 0);
    for (const char* pnt : points) add(pt::kWaypoint, pnt, 2);
    add(pt::kDest, "XADS", 6);
    return StoreRte(1);
  }
  std::string WptAt(int32_t row) {
    return ReadBddWpt(row) == DB_OK ? std::string(Cur().Wpt[0].szIdent) : "?";
  }
  int32_t RouteLegs(const char* name) {
    return SelCoRteLegs(name) == DB_OK ? Rec().lNbCoRteLegs : -1;
  }
  // Two waypoints, a linked ILS and runway, three routes, both duplicate
  // lists and page values.
  void FillState() {
    ASSERT_EQ(StoreWpt("XPW1"), 0);
    ASSERT_EQ(StoreWpt("XPW2", 2725.0), 0);
    StorePair("XIL", "XAORA7");
    ASSERT_EQ(StoreRoute({"XR1", "XR2"}), 0);
    ASSERT_EQ(StoreRoute({"XR3"}), 0);
    ASSERT_EQ(StoreRoute({"XR4", "XR5", "XR6"}), 0);
    for (int32_t s = 0; s < 2; ++s) {
      for (int32_t i = 0; i < 3; ++i) {
        BddDupName& d = DupList(s)[i];
        d.lType = 101;
        d.lRow = 10 + i + 10 * s;
        std::snprintf(d.szLine, sizeof d.szLine, "*XD%d", static_cast<int>(i % 10));
        std::strcpy(d.szDist, "10500");
        d.dLat = 2700.0 + i;
      }
      Rec().lNbDup[s] = 3;
    }
    Wpts().Page[1].dPbdDist = 42.25;
    Wpts().Page[1].PbdBrg = BddBearing{275.0, 0};
    std::strcpy(RtePage(1).szRteName, "SRTE3");
    Cur().Altn.lDist = 77;
  }
  std::vector<uint8_t> Save() { return database::StateBytes(); }

  static inline SRadioNav radionav_{};
  mcdudrv::Driver drv_{Rec(), &planner_};
  int32_t nextId_ = 1;
};

}  // namespace dbtest
