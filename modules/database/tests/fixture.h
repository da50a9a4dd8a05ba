// In-process fixture of the record layer: the sample navigation database (and
// the test's own rows) loaded into the linked table library, DATABASE's
// bound functions pointed at its exports, and fake neighbour records:
// COMPUTE's geodesy (distances along one meridian), MODELAV, PLANNER with
// plans built by its store, both MCDU sides and STEERER.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "database/core.h"
#include "dbtest/bind_linked.h"
#include "mcdudrv/driver.h"
#include "mcdudrv/fakes.h"
#include "navdb/navdb.h"
#include "pxtest/test_host.h"

namespace dbtest {


// Distance along one meridian (the fixture's geometry): the latitude
// difference when both longitudes agree, else a flat-earth figure.
double MeridianDistance(double lat1, double long1, double lat2, double long2);

class LayerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Loads `db` into the library (the sample by default).
  void Load(const navdb::NavDb& db);
  // The aircraft at (lat, long) with a valid position, or no valid position.
  void SetAircraft(double lat, double lng, bool valid = true);
  std::string Errors() const { return host_->Errors(); }

  pxtest::TempDir dir_;
  std::unique_ptr<pxtest::TestHost> host_;
  static inline SCompute compute_{};
  static inline SModelAv modelav_{};
  static inline SPlanner planner_{};
  // Both MCDU sides, STEERER, and PLANNER's in-use answers (none at start).
  static inline mcdudrv::Neighbours fakes_{};
};

// A file's 32-bit word at `at`, written and read.
inline void PutLong(std::vector<uint8_t>& b, size_t at, int32_t v) { std::memcpy(&b[at], &v, 4); }
inline int32_t GetLong(const std::vector<uint8_t>& b, size_t at) {
  int32_t v;
  std::memcpy(&v, &b[at], 4);
  return v;
}

// The pilot-item and state-file tests' base: the aircraft at the sample's
// reference point, RADIONAV's record, the MCDU call driver, and helpers that
// store waypoints, an ILS with its runway and routes through the pages as the
// MCDU does.
class PilotItemsTest : public LayerTest {
 protected:
  // dfWpt, dfNavaid and dfRwy fields used here.
  enum { W_NEW_IDENT = 3, W_LAT = 5, W_LONG = 6 };
  enum { N_NEW_IDENT = 3, N_LAT = 5, N_LONG = 6, N_CLASS = 7, N_BRG = 8, N_RWY = 10, N_FREQ = 12,
         N_ELEV = 13 };
  enum { R_NEW_IDENT = 3, R_LAT = 5, R_LONG = 6, R_BRG = 7, R_ELEV = 9, R_LENGTH = 10 };
  using Value = mcdudrv::Value;
  void SetUp() override {
    LayerTest::SetUp();
    SetAircraft(navdb::kRefLat, navdb::kRefLong);
    radionav_ = SRadioNav{};
    database::Ctx().radionav = &radionav_;
  }
  void TearDown() override {
    database::ClearStoredRtes();
    database::FreeCoRteList();
    LayerTest::TearDown();
  }
  int32_t StoreWpt(const std::string& ident, double lat = 2720.0) {
    EXPECT_EQ(drv_.Enter(drv_.Wpt(), W_NEW_IDENT, Value::Text(ident)), 0) << ident;
    EXPECT_EQ(drv_.Compound(drv_.Wpt(), {{W_LAT, Value::Dbl(lat)}, {W_LONG, Value::Dbl(300.0)}}),
              0);
    return database::Rec().AddPilotWpt();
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
    ASSERT_EQ(database::Rec().KeepNavaidIdent(), 0);
    ASSERT_EQ(r(R_NEW_IDENT, Value::Text(rwy)), 0);
    ASSERT_EQ(drv_.Compound(drv_.Rwy(), {{R_LAT, Value::Dbl(2711.0)}, {R_LONG, Value::Dbl(311.0)}}),
              0);
    ASSERT_EQ(r(R_BRG, Value::Brg(90.0)), 0);
    ASSERT_EQ(r(R_ELEV, Value::Int(120)), 0);
    ASSERT_EQ(r(R_LENGTH, Value::Int(3000)), 0);
    ASSERT_EQ(drv_.StoreLocWithNewRwy(), 0);
  }
  // The active plan emptied, from XAOR to XADS.
  FPLN& EmptyActivePlan() {
    mcdudrv::FreePlans(planner_);
    FPLN& p = planner_.PrimaryFPLN;
    std::strcpy(p.szFrom, "XAOR");
    std::strcpy(p.szFromIcao, "XA");
    std::strcpy(p.szTo, "XADS");
    std::strcpy(p.szToIcao, "XA");
    return p;
  }
  // A route XAOR, the points, XADS stored from the active plan.
  int32_t StoreRoute(std::initializer_list<const char*> points) {
    FPLN& p = EmptyActivePlan();
    auto add = [&](int32_t type, const char* ident, int32_t part) {
      EleFpln* e = mcdudrv::AddElement(p, type, ident, 2700.0, 300.0);
      e->lTypeRte = part;
      e->lId = nextId_++;
      std::strcpy(e->szIcao, "XA");
    };
    add(planner_traits::kOrigin, "XAOR", 0);
    for (const char* pnt : points) add(planner_traits::kWaypoint, pnt, 2);
    add(planner_traits::kDest, "XADS", 6);
    return database::StoreRte(1);
  }
  std::string WptAt(int32_t row) {
    return database::ReadBddWpt(row) == database::DB_OK
               ? std::string(database::Cur().Wpt[0].szIdent)
               : "?";
  }
  // Legs of a route found through the company-route services.
  int32_t RouteLegs(const char* name) {
    return database::SelCoRteLegs(name) == database::DB_OK ? database::Rec().lNbCoRteLegs
                                                           : -1;
  }
  std::vector<uint8_t> Save() { return database::StateBytes(); }

  static inline SRadioNav radionav_{};
  mcdudrv::Driver drv_{database::Rec(), &planner_};
  int32_t nextId_ = 1;
};

// Row number of the first row of a relation whose IDENT is `ident`.
int32_t Row(const navdb::NavDb& db, int tpl, const std::string& ident, int attr = 0);

}  // namespace dbtest
