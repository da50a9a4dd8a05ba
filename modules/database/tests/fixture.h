// In-process fixture of the record layer: the sample navigation database (and
// the test's own rows) loaded into the linked table library, DATABASE's
// bound functions pointed at its exports, and fake neighbour records:
// COMPUTE's geodesy (distances along one meridian), MODELAV, PLANNER with
// plans built by its store, both MCDU sides and STEERER.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/core.h"
#include "dbtest/bind_linked.h"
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

// Row number of the first row of a relation whose IDENT is `ident`.
int32_t Row(const navdb::NavDb& db, int tpl, const std::string& ident, int attr = 0);

}  // namespace dbtest
