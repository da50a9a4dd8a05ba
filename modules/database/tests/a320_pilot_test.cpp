// The A320 edition's pilot-stored items and pages through the MCDU call
// driver's A320 twin, on the sample database.
#include <cstring>
#include <string>

#include "fixture.h"
#include "mcdudrv/driver.h"

#ifndef FMGS_EDITION_A320
#error "the A320 tests build against the A320 edition"
#endif

namespace {

using namespace database;
using dbtest::LayerTest;
using mcdudrv::Value;

// dfWpt fields.
enum { F_COUNT, F_INDEX, F_IDENT, F_NEW_IDENT, F_STORED, F_LAT, F_LONG };

class A320PageTest : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    SetAircraft(navdb::kRefLat, navdb::kRefLong);
  }
  mcdudrv::Driver drv_{Rec(), &planner_};
};

// The driver's A320 twin: the edition's field tables, the side written
// before the call, the value laid out by the field's format.
TEST_F(A320PageTest, DriverWorksTheA320Tables) {
  EXPECT_EQ(drv_.WptEntry().count, 10);
  EXPECT_EQ(drv_.Wpt().count, 14);
  EXPECT_EQ(drv_.Navaid().count, 16);
  EXPECT_EQ(drv_.Rwy().count, 11);
  EXPECT_EQ(drv_.Rte().count, 7);
  EXPECT_EQ(drv_.Planner().count, PF_COUNT);
  EXPECT_EQ(drv_.Planner().fields, planner_.Fields.df);
  // Field 13 is the last of a side: side 1's is descriptor 27, the table's end.
  drv_.SetSide(1);
  EXPECT_EQ(&drv_.Field(drv_.Wpt(), 13), &Rec().dfWpt[27]);
  EXPECT_EQ(drv_.Op(drv_.Wpt(), 14, FIELD_OP_ENTER), mcdudrv::kNoHandler);

  Rec().lSide = 0;
  EXPECT_EQ(drv_.Enter(drv_.Wpt(), F_NEW_IDENT, Value::Text("XPW01")), 0);
  EXPECT_EQ(Rec().lSide, 1);
  EXPECT_STREQ(Wpts().Page[1].szWptIdent, "XPW01");
  EXPECT_STREQ(Wpts().Page[0].szWptIdent, "");
  ASSERT_FALSE(drv_.Calls().empty());
  EXPECT_EQ(drv_.Calls().back().field, F_NEW_IDENT);
  EXPECT_EQ(drv_.Calls().back().op, FIELD_OP_ENTER);
}

}  // namespace
