// The A320 edition's pilot-stored items and pages through the MCDU call
// driver's A320 twin, on the sample database.
#include <cstring>
#include <string>
#include <vector>

#include "a320_fixture.h"

namespace {

using namespace database;
using mcdudrv::Value;
namespace pt = planner_traits;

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

// A pilot item that the other MCDU's duplicate-names list holds is kept (7)
// until that side fills another list; then it is deleted.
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
    // Side 1 fills another list without it: the item is free.
    Rec().lNbDup[1] = 0;
    EXPECT_EQ(drv_.Clear(it.table, it.field), 0);
    EXPECT_EQ(*it.count, 0);
  }
  // The runway's ILS went with it; a navaid of its own is kept the same way.
  EXPECT_EQ(Rec().lNbStoredNavaids, 0);
  StorePair("XIM", "XAORB7");
  Rec().lNavaidIdx[0] = 1;
  listOnSide1(PilotNavRwys().Navaid[0].szIdent, PilotNavRwys().Navaid[0].szCode);
  EXPECT_EQ(drv_.Clear(drv_.Navaid(), N_STORED), FIELD_ELEMENT_RETAINED);
  EXPECT_EQ(Rec().lNbStoredNavaids, 1);
  // The runway linked to it is kept too (its navaid is in use).
  Rec().lRwyIdx[0] = 1;
  EXPECT_EQ(drv_.Clear(drv_.Rwy(), R_STORED), FIELD_ELEMENT_RETAINED);
  Rec().lNbDup[1] = 0;
  EXPECT_EQ(drv_.Clear(drv_.Navaid(), N_STORED), 0);
  EXPECT_EQ(Rec().lNbStoredNavaids, 0);
  // Without a second MCDU nothing is on its list.
  listOnSide1(PilotNavRwys().Rwy[0].szIdent, PilotNavRwys().Rwy[0].szCode);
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

// ---- routes ----

class A320RouteTest : public dbtest::A320ItemsTest {
 protected:
  // The sample with a third XAOR-XADS company route, XR21: 21 DIR legs to
  // XF0..XF20.
  void LoadWithXr21() {
    navdb::NavDb db = navdb::SampleNavDb();
    for (int32_t no = 0; no < 21; ++no)
      db.Add(navconv::kCoRoute, {"XR21", "XAOR", "XA", "XADS", "XA", no, navdb::NV, "DIR",
                                 navdb::NV, navdb::NV, "XF" + std::to_string(no), "XA"});
    Load(db);
  }
  // XAOR, then points of the given types (ident "XP<n>"), then XADS, as the
  // active plan: its elements.
  std::vector<EleFpln*> Plan(const std::vector<int32_t>& types) {
    FPLN& p = EmptyActivePlan();
    std::vector<EleFpln*> out;
    auto add = [&](int32_t type, const std::string& ident, int32_t part) {
      EleFpln* e = mcdudrv::AddElement(p, type, ident.c_str(), 2700.0, 300.0);
      e->lTypeRte = part;
      e->lId = nextId_++;
      std::strcpy(e->szIcao, "XA");
      out.push_back(e);
    };
    add(pt::kOrigin, "XAOR", 0);
    int32_t k = 1;
    for (int32_t t : types) add(t, "XP" + std::to_string(k++), 2);
    add(pt::kDest, "XADS", 6);
    return out;
  }
  const StoredRte& Last() { return StoredRtes().Rte[Rec().lNbStoredRtes - 1]; }
};

// SEC letters by the A320 element types: VOR 4 to TACAN 8 "D", NDB 9 "B",
// waypoint 2 "E".
TEST_F(A320RouteTest, SecLettersOfTheA320Types) {
  Plan({2, 4, 5, 8, 9});
  ASSERT_EQ(StoreRte(1), 0);
  const StoredRte& r = Last();
  ASSERT_EQ(r.lNbLegs, 5);  // the points; the destination gives none
  const char* sec[] = {"E", "D", "D", "D", "B"};
  for (int32_t i = 0; i < 5; ++i) EXPECT_STREQ(r.pLegs[i].szSec, sec[i]) << i;
  EXPECT_STREQ(r.pLegs[0].szVia, "DIR");
  EXPECT_STREQ(r.pLegs[1].szFix, "XP2");
}

// The incomplete flag: a step start (no step altitude is stored), the
// modified arrival; a constant-Mach word is not the A320's.
TEST_F(A320RouteTest, IncompleteFlagOfTheA320) {
  std::vector<EleFpln*> e = Plan({2, 2});
  planner_.PrimaryFPLN.MachSeg.lMachSegOn = 1;
  ASSERT_EQ(StoreRte(1), 0);

  e = Plan({2, 2});
  e[2]->lStepFlag = 1;
  StepList& st = planner_.PrimaryFPLN.Steps;
  st.lStepCount = 1;
  std::strcpy(st.Step[0].szIdent, "XP2");
  st.Step[0].lAlt = 37000;
  ASSERT_EQ(StoreRte(1), kRteIncomplete);
  for (int32_t i = 1; i < Last().lNbLegs; ++i) {
    EXPECT_EQ(Last().pLegs[i].lIndex, -1) << i;
    EXPECT_EQ(Last().pLegs[i].lCruise, -1) << i;
  }

  Plan({2});
  planner_.PrimaryFPLN.lArrModified[0] = 1;
  EXPECT_EQ(StoreRte(1), kRteIncomplete);
  EXPECT_EQ(StoreRte(1), 1021);  // three stored: the fourth refused
}

// Only 2, 3, 4 (ROUTE) and 2, 3, 4, 6 (STORED ROUTES): 2 and 3 page a route
// and, past its ends, turn to the next or previous route, wrapping.
TEST_F(A320RouteTest, StoredRoutePagesTurnRoutesWithTwoAndThree) {
  Plan({2});
  ASSERT_EQ(StoreRte(1), 0);
  Plan(std::vector<int32_t>(17, 2));  // 17 legs: 9 lines, two pages
  ASSERT_EQ(StoreRte(1), 0);
  ASSERT_EQ(Last().lNbLegs, 17);
  Rec().lSide = 0;
  Rec().lRteIdx[0] = 1;
  for (int32_t cmd : {16, 17, 5, 7, 1, 18}) {
    EXPECT_EQ(CmdStoredRte(cmd), DB_UNKNOWN_CMD) << cmd;
    EXPECT_EQ(CmdCoRteList(cmd), DB_UNKNOWN_CMD) << cmd;
  }
  ASSERT_EQ(CmdStoredRte(4), DB_OK);
  EXPECT_EQ(RtePage(0).lRteNum, 1);
  EXPECT_STREQ(RtePage(0).szRteName, "SRTE1");
  EXPECT_EQ(CmdStoredRte(2), DB_OK);  // one page: on to route 2
  EXPECT_EQ(RtePage(0).lRteNum, 2);
  EXPECT_EQ(Rec().lRteNbLines[0], 9);
  EXPECT_EQ(CmdStoredRte(2), DB_OK);  // its second page
  EXPECT_EQ(RtePage(0).lRteNum, 2);
  EXPECT_EQ(Rec().lRteFirstLine[0], 8);
  EXPECT_EQ(CmdStoredRte(2), DB_OK);  // past its end: back to route 1
  EXPECT_EQ(RtePage(0).lRteNum, 1);
  EXPECT_EQ(Rec().lRteFirstLine[0], 0);
  EXPECT_EQ(CmdStoredRte(3), DB_OK);  // before route 1: route 2
  EXPECT_EQ(RtePage(0).lRteNum, 2);
  // One route: the ends answer 1021.
  planner_.PrimaryFPLN.szCoRte[0] = 0;
  Rec().lRteIdx[0] = 2;
  ASSERT_EQ(drv_.Clear(drv_.Rte(), 1), 0);
  ASSERT_EQ(Rec().lNbStoredRtes, 1);
  ASSERT_EQ(CmdStoredRte(4), DB_OK);
  EXPECT_EQ(CmdStoredRte(2), DB_LIST_FULL);
  EXPECT_EQ(CmdStoredRte(3), DB_LIST_FULL);
}

// Names of more than 7 characters answer 3 while lA320Option is 0.
TEST_F(A320RouteTest, LongRouteNamesNeedTheOption) {
  host_->Record().lA320Option = 0;
  drv_.SetSide(0);
  EXPECT_EQ(drv_.Enter(drv_.Rte(), 2, Value::Text("ABCDEFGH")), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(drv_.Enter(drv_.Rte(), 0, Value::Text("ABCDEFGH")), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(drv_.Enter(drv_.Rte(), 2, Value::Text("ABCDEFGHIJK")), FIELD_FORMAT_ERROR);
  EXPECT_EQ(drv_.Enter(drv_.Rte(), 2, Value::Text("ABCDEFG")), 0);
  host_->Record().lA320Option = 1;
  EXPECT_EQ(drv_.Enter(drv_.Rte(), 2, Value::Text("ABCDEFGHIJ")), 0);
  EXPECT_STREQ(RtePage(0).szRteName, "ABCDEFGHIJ");
  EXPECT_EQ(drv_.Enter(drv_.Rte(), 0, Value::Text("ABCDEFGH")), FIELD_NOT_IN_DATABASE);
}

// ---- waypoint entry ----

enum { E_IDENT = 0, E_LAT = 1, E_LONG = 2 };

// The latitude/longitude entry names its point "LL%02d" and stores it at
// the commit, kind 0, without NEW WAYPOINT.
TEST_F(A320PageTest, ALatLongEntryIsStoredAtOnceAsLL01) {
  drv_.SetSide(1);
  const int32_t before = BDD_CountNUplet("WAYPOINT");
  EXPECT_EQ(drv_.Compound(drv_.WptEntry(), {{E_LAT, Value::Dbl(2712.0)}, {E_LONG, Value::Dbl(301.5)}}),
            0);
  EXPECT_EQ(drv_.lastNewPage, 0);  // no NEW page opened
  ASSERT_EQ(Rec().lNbStoredWpts, 1);
  const PilotWpt& w = Wpts().Pilot[0];
  EXPECT_STREQ(w.szIdent, "LL01");
  EXPECT_EQ(w.lKind, 0);
  EXPECT_EQ(w.dLat, 2712.0);
  EXPECT_EQ(BDD_CountNUplet("WAYPOINT"), before + 1);
  const BddWptEntry& e = Rec().WptEntry[1];
  EXPECT_STREQ(e.szIdent, "LL01");
  EXPECT_STREQ(e.szIcao, w.szCode);
  EXPECT_EQ(e.lClass, BDD_CLASS_WAYPOINT);
  EXPECT_EQ(e.dLong, 301.5);
  // The next one shares the counter.
  EXPECT_EQ(drv_.Compound(drv_.WptEntry(), {{E_LAT, Value::Dbl(2713.0)}, {E_LONG, Value::Dbl(302.0)}}),
            0);
  EXPECT_STREQ(Wpts().Pilot[1].szIdent, "LL02");
  // With the store off the point is handed out unnamed.
  Rec().lStoreWptEntry[1] = 0;
  EXPECT_EQ(drv_.Compound(drv_.WptEntry(), {{E_LAT, Value::Dbl(2714.0)}, {E_LONG, Value::Dbl(302.0)}}),
            0);
  EXPECT_EQ(Rec().lNbStoredWpts, 2);
  EXPECT_STREQ(Rec().WptEntry[1].szIdent, "");
  EXPECT_EQ(Rec().WptEntry[1].dLat, 2714.0);
}

// Idents: over 5 characters in mode 0 answer 8; runways are found in mode 1
// only; four digits are no time marker; the NEW WAYPOINT ident holds 5.
TEST_F(A320PageTest, WaypointEntryIdentsOfTheA320) {
  const Value rwy = Value::Text("XAOR27R");
  Rec().lWptEntryMode[0] = 0;
  EXPECT_EQ(drv_.Enter(drv_.WptEntry(), E_IDENT, rwy), FIELD_FORMAT_ERROR);
  EXPECT_EQ(drv_.Enter(drv_.WptEntry(), E_IDENT, Value::Text("XABCDE")), FIELD_FORMAT_ERROR);
  EXPECT_EQ(drv_.Enter(drv_.WptEntry(), E_IDENT, Value::Text("XOR")), 0);
  Rec().lWptEntryMode[0] = 1;
  EXPECT_EQ(drv_.Enter(drv_.WptEntry(), E_IDENT, rwy), 0);
  EXPECT_EQ(Rec().WptEntry[0].lClass, BDD_CLASS_RUNWAY);
  EXPECT_EQ(drv_.Enter(drv_.WptEntry(), E_IDENT, Value::Text("1230")), FIELD_NOT_IN_DATABASE);
  Rec().lWptEntryMode[0] = 2;
  EXPECT_EQ(drv_.Enter(drv_.WptEntry(), E_IDENT, rwy), FIELD_NOT_IN_DATABASE);

  EXPECT_EQ(drv_.Enter(drv_.Wpt(), F_NEW_IDENT, Value::Text("XPW123")), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(drv_.Enter(drv_.Wpt(), F_NEW_IDENT, Value::Text("XPW12")), 0);
}

// Whole-degree bearings: a place/bearing/distance line is magnetic whatever
// the entry's flag, intersection lines are taken as entered (the second
// equal to the first answers 8); 0 NM is taken at any bearing.
TEST_F(A320PageTest, WaypointBearingsAreWholeDegrees) {
  enum { E_PBD_PLACE = 3, E_PBD_BRG = 4, E_PBD_DIST = 5, E_PBX_PLACE1 = 6, E_PBX_BRG1 = 7,
         E_PBX_PLACE2 = 8, E_PBX_BRG2 = 9 };
  drv_.SetSide(0);
  EXPECT_EQ(drv_.Compound(drv_.WptEntry(), {{E_PBD_PLACE, Value::Text("XOR")},
                                            {E_PBD_BRG, Value::Brg(359.6, 0)},
                                            {E_PBD_DIST, Value::Dbl(0.0)}}),
            0);
  EXPECT_EQ(Wpts().Page[0].PbdBrg.dDeg, 0.0);  // 359.6 is 360, kept as 0
  EXPECT_EQ(Wpts().Page[0].PbdBrg.lMagnetic, 1);
  ASSERT_EQ(Rec().lNbStoredWpts, 1);
  EXPECT_STREQ(Wpts().Pilot[0].szIdent, "PBD01");
  EXPECT_EQ(Wpts().Pilot[0].lKind, 1);
  EXPECT_EQ(drv_.Compound(drv_.WptEntry(), {{E_PBX_PLACE1, Value::Text("XOR")},
                                            {E_PBX_BRG1, Value::Brg(90.2, 1)},
                                            {E_PBX_PLACE2, Value::Text("XDP")},
                                            {E_PBX_BRG2, Value::Brg(90.0, 0)}}),
            FIELD_FORMAT_ERROR);
  EXPECT_EQ(Wpts().Entry[0].EntryPbxBrg1.dDeg, 90.0);
  EXPECT_EQ(Wpts().Entry[0].EntryPbxBrg1.lMagnetic, 0);
}

// ROUTE: with the three routes of XAOR-XADS (a 21-leg one added to the
// sample's two), 2 pages XR21 (11 lines) and then turns to the next route;
// 3 on a first page turns to the previous one, wrapping.
TEST_F(A320RouteTest, CompanyRoutePagesTurnRoutesWithTwoAndThree) {
  LoadWithXr21();
  ASSERT_EQ(drv_.ShowRouteByName("XR21"), 0);
  const RtePageValues& v = RtePage(0);
  ASSERT_EQ(v.lRteCount, 3);
  const int32_t xr21 = v.lRteNum;
  EXPECT_EQ(Rec().lRteNbLines[0], 11);
  EXPECT_EQ(drv_.CoRteCmd(16), DB_UNKNOWN_CMD);
  EXPECT_EQ(drv_.CoRteCmd(17), DB_UNKNOWN_CMD);
  ASSERT_EQ(drv_.CoRteCmd(2), DB_OK);
  EXPECT_EQ(v.lRteNum, xr21);
  EXPECT_EQ(Rec().lRteFirstLine[0], 10);
  EXPECT_STREQ(v.szLine[0][1], "XF20");
  ASSERT_EQ(drv_.CoRteCmd(2), DB_OK);  // past the last page: the next route
  EXPECT_EQ(v.lRteNum, xr21 % 3 + 1);
  EXPECT_EQ(Rec().lRteFirstLine[0], 0);
  EXPECT_STRNE(v.szRteName, "XR21");
  ASSERT_EQ(drv_.CoRteCmd(3), DB_OK);  // its first page: back to XR21
  EXPECT_EQ(v.lRteNum, xr21);
  EXPECT_STREQ(v.szRteName, "XR21");
  EXPECT_EQ(Rec().lRteFirstLine[0], 0);
}

// The A320 state file holds 36 of a side's 40 route line texts too: a
// lesson saved on XR21's first page shows its tenth line again once
// restored, one saved on its second page (line 11 alone) none.
TEST_F(A320RouteTest, ALessonRestoredShowsItsOwnTenthRouteLine) {
  LoadWithXr21();
  ASSERT_EQ(drv_.ShowRouteByName("XR21"), 0);
  const RtePageValues& v = RtePage(0);
  ASSERT_STREQ(v.szLine[9][3], "XF19");
  const std::vector<uint8_t> first = StateBytes();
  ASSERT_EQ(drv_.CoRteCmd(2), DB_OK);
  ASSERT_STREQ(v.szLine[9][3], "");
  const std::vector<uint8_t> second = StateBytes();

  ASSERT_EQ(RestoreFromBytes(first.data(), first.size()), "");
  EXPECT_EQ(Rec().lRteFirstLine[0], 0);
  EXPECT_STREQ(v.szLine[9][0], "DIR");
  EXPECT_STREQ(v.szLine[9][1], "XF18");
  EXPECT_STREQ(v.szLine[9][3], "XF19");

  ASSERT_EQ(RestoreFromBytes(second.data(), second.size()), "");
  EXPECT_EQ(Rec().lRteFirstLine[0], 10);
  EXPECT_STREQ(v.szLine[0][1], "XF20");
  for (int32_t col = 0; col < 4; ++col) EXPECT_STREQ(v.szLine[9][col], "") << col;
}

// Both A320 MCDUs name a new route alike before either stores: the second
// route takes the first free SRTE name, not the name the first now bears.
TEST_F(A320RouteTest, ANameTheOtherSideStoredMeanwhileIsNotTakenTwice) {
  for (int32_t side : {0, 1}) {
    drv_.SetSide(side);
    ASSERT_EQ(drv_.Enter(drv_.Rte(), 2, mcdudrv::Value::Text("MYROUTE")), 0) << side;
  }
  Rec().lSide = 0;
  Plan({2});
  ASSERT_EQ(StoreRte(1), 0);
  Rec().lSide = 1;
  Plan({2, 2});
  ASSERT_EQ(StoreRte(1), 0);
  ASSERT_EQ(Rec().lNbStoredRtes, 2);
  EXPECT_STREQ(StoredRtes().Rte[0].szName, "MYROUTE");
  EXPECT_STREQ(StoredRtes().Rte[1].szName, "SRTE1");
  ASSERT_EQ(SelCoRteLegs("MYROUTE"), DB_OK);
  EXPECT_EQ(Rec().lNbCoRteLegs, StoredRtes().Rte[0].lNbLegs);
}

// The navaid idents have no letter test: a first digit is taken.
TEST_F(A320PageTest, NavaidIdentsHaveNoLetterTest) {
  ASSERT_GE(host_->Record().lFmgsLoad, 2);
  drv_.OpenNewNavaid(0);
  EXPECT_EQ(drv_.Enter(drv_.Navaid(), 3, Value::Text("1XA")), 0);
  EXPECT_STREQ(NavaidPage(0).szNavaidIdent, "1XA");
  EXPECT_EQ(drv_.Enter(drv_.Navaid(), 3, Value::Text("1XABC")), FIELD_OUT_OF_RANGE);
}

}  // namespace
