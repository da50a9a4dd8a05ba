// The A320 edition's pilot-stored items and pages through the MCDU call
// driver's A320 twin, on the sample database.
#include <cstring>
#include <string>

#include "a320_fixture.h"

namespace {

using namespace database;
using mcdudrv::Value;

// dfWpt, dfNavaid and dfRwy fields.
enum { F_COUNT, F_INDEX, F_IDENT, F_NEW_IDENT, F_STORED, F_LAT, F_LONG };
enum { N_STORED = 4 };
enum { R_STORED = 4 };

using A320PageTest = dbtest::A320ItemsTest;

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

// A pilot item that the other MCDU's duplicate-names list shows, while that
// list is in use, is kept (7); once the list is closed it is deleted.
TEST_F(A320PageTest, AnItemOnTheOtherSidesDuplicateListIsKept) {
  ASSERT_EQ(StoreWpt("XPW1"), 0);
  StorePair("XIL", "XAORA7");
  ASSERT_EQ(Rec().lNbStoredNavaids, 1);
  ASSERT_EQ(Rec().lNbStoredRwys, 1);
  struct Item {
    const char* name;
    std::string ident, code;
    mcdudrv::Table table;
    int32_t field;
    int32_t* idx;
    int32_t* count;
  };
  const PilotWpt& w = Wpts().Pilot[0];
  const PilotRwy& y = PilotNavRwys().Rwy[0];
  // The runway first: its deletion takes its ILS with it.
  const Item items[] = {
      {"waypoint", w.szIdent, w.szCode, drv_.Wpt(), F_STORED, &Rec().lWptIdx[0],
       &Rec().lNbStoredWpts},
      {"runway", y.szIdent, y.szCode, drv_.Rwy(), R_STORED, &Rec().lRwyIdx[0],
       &Rec().lNbStoredRwys},
  };
  ASSERT_EQ(fakes_.mcdu[1].lDupNamesPending, 0);
  auto listOnSide1 = [&](const std::string& ident, const std::string& code) {
    BddDupName& d = DupList(1)[2];
    std::snprintf(d.szLine, sizeof d.szLine, "*%s", ident.c_str());
    std::snprintf(d.szIcao, sizeof d.szIcao, "%s", code.c_str());
    Rec().lNbDup[1] = 3;
  };
  drv_.SetSide(0);
  for (const Item& it : items) {
    SCOPED_TRACE(it.name);
    listOnSide1(it.ident, it.code);
    fakes_.mcdu[1].lDupNamesPending = 1;
    *it.idx = 1;
    EXPECT_EQ(IsIdentOnOtherDupList(it.ident.c_str(), it.code.c_str()), 1);
    EXPECT_EQ(drv_.Clear(it.table, it.field), FIELD_ELEMENT_RETAINED);
    EXPECT_EQ(*it.count, 1);
    // Seen from side 1 the list is its own: no answer.
    Rec().lSide = 1;
    EXPECT_EQ(IsIdentOnOtherDupList(it.ident.c_str(), it.code.c_str()), 0);
    Rec().lSide = 0;
    // Another ICAO code is another item.
    EXPECT_EQ(IsIdentOnOtherDupList(it.ident.c_str(), "99"), 0);
    fakes_.mcdu[1].lDupNamesPending = 0;
    EXPECT_EQ(drv_.Clear(it.table, it.field), 0);
    EXPECT_EQ(*it.count, 0);
  }
  // The runway's ILS went with it; a navaid of its own is kept the same way.
  EXPECT_EQ(Rec().lNbStoredNavaids, 0);
  StorePair("XIM", "XAORB7");
  Rec().lNavaidIdx[0] = 1;
  listOnSide1(PilotNavRwys().Navaid[0].szIdent, PilotNavRwys().Navaid[0].szCode);
  fakes_.mcdu[1].lDupNamesPending = 1;
  EXPECT_EQ(drv_.Clear(drv_.Navaid(), N_STORED), FIELD_ELEMENT_RETAINED);
  EXPECT_EQ(Rec().lNbStoredNavaids, 1);
  // The runway linked to it is kept too (its navaid is in use).
  Rec().lRwyIdx[0] = 1;
  EXPECT_EQ(drv_.Clear(drv_.Rwy(), R_STORED), FIELD_ELEMENT_RETAINED);
  fakes_.mcdu[1].lDupNamesPending = 0;
  EXPECT_EQ(drv_.Clear(drv_.Navaid(), N_STORED), 0);
  EXPECT_EQ(Rec().lNbStoredNavaids, 0);
  // Without a second MCDU nothing is on its list.
  fakes_.mcdu[1].lDupNamesPending = 1;
  Ctx().lSecondMcdu = 0;
  EXPECT_EQ(IsIdentOnOtherDupList(PilotNavRwys().Rwy[0].szIdent, PilotNavRwys().Rwy[0].szCode), 0);
}

TEST_F(A320PageTest, TheStoredPagesHaveNoCommandNine) {
  ASSERT_EQ(StoreWpt("XPW1"), 0);
  StorePair("XIL", "XAORA7");
  for (int32_t s = 0; s < 2; ++s) {
    drv_.SetSide(s);
    Rec().lSide = s;
    EXPECT_EQ(Rec().CmdStoredWpt(9), DB_UNKNOWN_CMD);
    EXPECT_EQ(Rec().CmdStoredNavaid(9), DB_UNKNOWN_CMD);
    EXPECT_EQ(Rec().CmdStoredRwy(9), DB_UNKNOWN_CMD);
    EXPECT_EQ(Rec().CmdStoredWpt(8), DB_OK);  // the last entry: still there
  }
  EXPECT_EQ(DB_UNKNOWN_CMD, 1006);
}

TEST_F(A320PageTest, AFourthRouteIsRefused) {
  ASSERT_EQ(StoreRoute({"XR1"}), 0);
  ASSERT_EQ(StoreRoute({"XR2"}), 0);
  ASSERT_EQ(StoreRoute({"XR3"}), 0);
  EXPECT_EQ(StoreRoute({"XR4"}), 1021);
  EXPECT_EQ(Rec().lNbStoredRtes, 3);
  EXPECT_EQ(RouteLegs("SRTE4"), -1);
}

// ---- duplicate names ----

// The list keeps the order of the fills (no sort), the chosen line is
// checked by command 9, the distance is not capped and the first column is
// filled whatever lFmgsLoad.
TEST_F(A320PageTest, DuplicateNamesOfTheA320) {
  host_->Record().lFmgsLoad = 2;
  // XNB: a VOR 300 NM away, then an NDB 10 NM away.
  ASSERT_EQ(SelNavaidIdent("XNB", 0), DB_SEVERAL);
  ASSERT_EQ(Rec().lNbDup[0], 2);
  SortDupNames();
  EXPECT_EQ(DupList(0)[0].lType, BDD_CLASS_VOR);
  EXPECT_EQ(DupList(0)[1].lType, BDD_CLASS_NDB);
  ASSERT_EQ(CmdDupNames(4), DB_OK);
  EXPECT_STREQ(DupPageTexts(0)[0][0], " 300");
  EXPECT_EQ(Rec().dfDupNames[0][0][0].lState, 8);
  EXPECT_STREQ(DupPageTexts(0)[1][0], "  10");
  Rec().lDupFirst[0] = 2;
  EXPECT_EQ(CmdDupNames(9), DB_OK);
  Rec().lDupFirst[0] = 3;
  EXPECT_EQ(CmdDupNames(9), DB_LIST_FULL);
  EXPECT_EQ(Rec().lDupFirst[0], 1);
  EXPECT_EQ(CmdDupNames(10), DB_UNKNOWN_CMD);

  // Without a valid position the column is empty, state 2.
  SetAircraft(navdb::kRefLat, navdb::kRefLong, false);
  Rec().lNbDup[0] = 0;
  ASSERT_EQ(SelNavaidIdent("XNB", 0), DB_SEVERAL);
  ASSERT_EQ(CmdDupNames(4), DB_OK);
  EXPECT_STREQ(DupPageTexts(0)[0][0], "");
  EXPECT_EQ(Rec().dfDupNames[0][0][0].lState, 2);
  EXPECT_EQ(Rec().dfDupNames[0][2][0].lState, 5);  // no entry there

  // 10500 NM and 9999.9 NM along the meridian: no "9999" cap.
  SetAircraft(-5250.0, 300.0);
  char text[7];
  EXPECT_DOUBLE_EQ(DistFromAc(text, 5250.0, 300.0), 10500.0);
  EXPECT_STREQ(text, "10500");
  DistFromAc(text, 4749.9, 300.0);
  EXPECT_STREQ(text, "9999");
  DistFromAc(text, 4750.0, 300.0);
  EXPECT_STREQ(text, "10000");
}

}  // namespace
