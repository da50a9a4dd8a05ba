// Pilot-stored routes: plans built in the fixture's SPlanner with PLANNER's
// element list operations, stored as company-route legs, found again by the
// company-route services, removed, and the points and airports they use.
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"
#include "mcdudrv/driver.h"

namespace {

using namespace database;
using dbtest::LayerTest;
namespace pt = planner_traits;

class StoredRteTest : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    SetAircraft(navdb::kRefLat, navdb::kRefLong);
    Plan(planner_.PrimaryFPLN);
    Plan(planner_.SecondaryFPLN);
  }
  void TearDown() override {
    ClearStoredRtes();
    LayerTest::TearDown();
  }
  // A plan XAOR to XADS with nothing between.
  static void Plan(FPLN& p) {
    std::strcpy(p.szFrom, "XAOR");
    std::strcpy(p.szFromIcao, "XA");
    std::strcpy(p.szTo, "XADS");
    std::strcpy(p.szToIcao, "XA");
    p.lCrzFl = -1;
    p.lCostIndex = -1;
  }
  // Appends an element of route part `part` (2 en route) with the next id.
  EleFpln* Add(int32_t type, const char* ident, int32_t part = 2, const char* airway = "",
               const char* icao = "XA", FPLN* plan = nullptr) {
    FPLN& p = plan ? *plan : planner_.PrimaryFPLN;
    EleFpln* e = mcdudrv::AddElement(p, type, ident, 2700.0, 300.0);
    EXPECT_NE(e, nullptr);
    e->lTypeRte = part;
    e->lId = nextId_++;
    std::snprintf(e->szAirway, sizeof e->szAirway, "%s", airway);
    std::snprintf(e->szIcao, sizeof e->szIcao, "%s", icao);
    return e;
  }
  void Dest() { Add(pt::kDest, "XADS", 6); }
  const StoredRte& Rte(int32_t i) { return StoredRtes().Rte[i]; }
  std::vector<std::string> Legs(int32_t i) {
    std::vector<std::string> out;
    const StoredRte& r = Rte(i);
    for (int32_t k = 0; k < r.lNbLegs; ++k) {
      const BddCoRteLeg& l = r.pLegs[k];
      out.push_back(std::string(l.szVia) + " " + l.szAwy + " " + l.szFix + " " + l.szIcaoFix +
                    " " + l.szSec);
    }
    return out;
  }
  // A route of `n` en-route points.
  int32_t StorePoints(int32_t n) {
    mcdudrv::FreePlans(planner_);
    Add(pt::kOrigin, "XAOR", 0);
    for (int32_t i = 0; i < n; ++i) Add(pt::kWaypoint, ("XR" + std::to_string(i)).c_str());
    Dest();
    return StoreRte(1);
  }

  int32_t nextId_ = 1;
};

TEST_F(StoredRteTest, EnRouteLegsDirectAndAlongAnAirway) {
  FPLN& p = planner_.PrimaryFPLN;
  p.lCrzFl = 350;
  p.lCostIndex = 40;
  Add(pt::kOrigin, "XAOR", 0);
  Add(pt::kWaypoint, "XP1", 2, "UN123");
  Add(pt::kWaypoint, "XP2", 2, "UN123");
  Add(pt::kWaypoint, "XP3");
  EleFpln* vor = Add(7, "XSA");
  std::strcpy(vor->szRecNavaid, "XSAV");  // a navaid's short text is its FIX
  Add(10, "XNB");
  Dest();
  ASSERT_EQ(StoreRte(1), DB_OK);
  ASSERT_EQ(Rec().lNbStoredRtes, 1);
  EXPECT_STREQ(Rte(0).szName, "SRTE1");
  EXPECT_STREQ(Rte(0).szFrom, "XAOR");
  EXPECT_STREQ(Rte(0).szToIcao, "XA");
  EXPECT_EQ(Legs(0), (std::vector<std::string>{"DIR  XP1 XA E", "AWY UN123 XP3 XA E",
                                               "DIR  XSAV XA D", "DIR  XNB XA B"}));
  EXPECT_EQ(Rte(0).pLegs[0].lIndex, 40);
  EXPECT_EQ(Rte(0).pLegs[0].lCruise, 35000);
  EXPECT_EQ(Rte(0).pLegs[1].lIndex, -1);
  EXPECT_EQ(Rte(0).pLegs[1].lCruise, -1);
  EXPECT_EQ(Rte(0).lLegBytes, 4 * static_cast<int32_t>(sizeof(BddCoRteLeg)));
  EXPECT_EQ(Rec().lRteIdx[0], 1);
  EXPECT_EQ(Rec().lPilotData, 1);

  // Found by the company-route services.
  ASSERT_EQ(SelCoRteLegs("SRTE1"), DB_OK);
  ASSERT_EQ(Rec().lNbCoRteLegs, 4);
  std::vector<BddCoRteLeg> legs(4);
  ASSERT_EQ(GetCoRteLegs(legs.data()), DB_OK);
  EXPECT_STREQ(legs[1].szAwy, "UN123");
  EXPECT_STREQ(legs[3].szFix, "XNB");
  EXPECT_EQ(legs[0].lCruise, 35000);
  EXPECT_STREQ(CoRteEnds().szTo, "XADS");
}

TEST_F(StoredRteTest, ProceduresGiveSidAndArrivalLegs) {
  FPLN& p = planner_.PrimaryFPLN;
  std::strcpy(p.ProcRwy[0].szRwy, "27R");
  std::strcpy(p.ProcRwy[0].szIcao, "XA");
  Add(pt::kOrigin, "XAOR", 0);
  Add(pt::kWaypoint, "XS1", 0);
  Add(pt::kWaypoint, "XS2", 0, "UN1");  // the SID's last point carries an airway
  Add(pt::kWaypoint, "XP1");
  Add(pt::kWaypoint, "XP2");
  Add(pt::kWaypoint, "XT1", 3);
  Add(pt::kWaypoint, "XT2", 3);
  Add(pt::kPseudo, "(T/D)", 3);
  Add(pt::kWaypoint, "XR1", 4);
  Add(pt::kWaypoint, "INTCPT", 4, "", "XA")->szRecNavaid[0] = 0;
  std::strcpy(p.L[p.lNbL - 1]->szRecNavaid, "CI27");
  Add(pt::kWaypoint, "XV1", 5);
  Add(pt::kWaypoint, "XA1", 6);
  Dest();
  RteProcNames proc;
  std::strcpy(proc.szSid, "XSID1");
  std::strcpy(proc.szStar, "XSTR1");
  std::strcpy(proc.szStarTrans, "XTR1");
  std::strcpy(proc.szAppr, "I27R");
  std::strcpy(proc.szVia, "XVIA1");
  std::vector<BddCoRteLeg> legs(kRteLegMax);
  bool incomplete = true;
  const int32_t n = EncodePlan(p, proc, legs.data(), &incomplete);
  std::vector<std::string> got;
  for (int32_t k = 0; k < n; ++k) {
    const BddCoRteLeg& l = legs[k];
    got.push_back(std::string(l.szVia) + " " + l.szAwy + " " + l.szTrans + " " + l.szFix + " " +
                  l.szSec);
  }
  EXPECT_EQ(got, (std::vector<std::string>{
                     "INT   RW27R R", "SID XSID1  XS2 E", "DIR   XP1 E", "DIR   XP2 E",
                     "SRT XSTR1 XTR1 XT2 E", "STR XSTR1  CI27 E", "APT I27R XVIA1 XV1 E",
                     "APP I27R   "}));
  EXPECT_FALSE(incomplete);
  // A cleared procedure element, or a hold within the SID, leaves the route
  // incomplete.
  proc.bModified = true;
  EncodePlan(p, proc, legs.data(), &incomplete);
  EXPECT_TRUE(incomplete);
  proc.bModified = false;
  p.L[2]->lType = pt::kHold;
  EncodePlan(p, proc, legs.data(), &incomplete);
  EXPECT_TRUE(incomplete);
  EXPECT_STREQ(legs[1].szFix, "XS1");
  p.L[2]->lType = pt::kWaypoint;
  // Without a SID the departure part is passed.
  proc = RteProcNames{};
  ASSERT_EQ(EncodePlan(p, proc, legs.data(), &incomplete), 3);
  EXPECT_STREQ(legs[1].szFix, "XP1");
  EXPECT_STREQ(legs[1].szVia, "INT");
}

TEST_F(StoredRteTest, StoredPlanKeepsTheProceduresChosenForItsMainRoute) {
  FPLN& p = planner_.PrimaryFPLN;
  Add(pt::kOrigin, "XAOR", 0);
  Add(pt::kWaypoint, "XS1", 0);
  Add(pt::kWaypoint, "XS2", 0);
  Add(pt::kWaypoint, "XP1");
  Dest();
  std::strcpy(p.szSid[0], "XSID1");
  std::strcpy(p.szSid[1], "XSID9");  // the alternate route's choice stays out
  ASSERT_EQ(StoreRte(1), DB_OK);
  const std::vector<std::string> legs = Legs(0);
  ASSERT_GE(legs.size(), 2u);
  // From no runway the SID leg is the first: no point of its own before it
  // (the SID brings XS1 back), and a direct leg after it.
  EXPECT_EQ(legs[0].rfind("SID XSID1 XS2", 0), 0u) << legs[0];
  EXPECT_EQ(legs[1].rfind("DIR  XP1", 0), 0u) << legs[1];
  // A SID element cleared since its choice stores the route as incomplete.
  p.lSidModified[0] = 1;
  EXPECT_EQ(StoreRte(1), kRteIncomplete);
}

TEST_F(StoredRteTest, PointsInsertedIntoAnAirwayLeaveTheRouteIncomplete) {
  Add(pt::kOrigin, "XAOR", 0);
  Add(pt::kWaypoint, "XP1", 2, "UN123");
  Add(pt::kWaypoint, "XP2", 2, "UN123")->lId = 40;  // not the id after XP1's
  Add(pt::kWaypoint, "XP3");
  Dest();
  EXPECT_EQ(StoreRte(1), kRteIncomplete);
  EXPECT_EQ(Legs(0), (std::vector<std::string>{"DIR  XP1 XA E", "AWY UN123 XP3 XA E"}));
}

TEST_F(StoredRteTest, FirstLegs) {
  // The departure runway: INT to it; the first en-route leg after the
  // departure part is INT.
  FPLN& p = planner_.PrimaryFPLN;
  std::strcpy(p.ProcRwy[0].szRwy, "27R");
  std::strcpy(p.ProcRwy[0].szIcao, "XA");
  Add(pt::kOrigin, "XAOR", 0);
  Add(pt::kWaypoint, "XS1", 0);
  Add(pt::kWaypoint, "XP1", 2);
  Add(pt::kWaypoint, "XP2", 2);
  Dest();
  ASSERT_EQ(StoreRte(1), DB_OK);
  EXPECT_EQ(Legs(0), (std::vector<std::string>{"INT  RW27R XA R", "INT  XP1 XA E",
                                               "DIR  XP2 XA E"}));

  // FROM and TO alone: one leg with an empty VIA.
  FPLN& s = planner_.SecondaryFPLN;
  Add(pt::kOrigin, "XAOR", 0, "", "XA", &s);
  Add(pt::kDisco, "", 2, "", "", &s);
  Add(pt::kDest, "XADS", 6, "", "XA", &s);
  ASSERT_EQ(StoreRte(2), DB_OK);
  ASSERT_EQ(Rte(1).lNbLegs, 1);
  EXPECT_STREQ(Rte(1).pLegs[0].szVia, "");
  EXPECT_STREQ(Rte(1).pLegs[0].szFix, "XADS");

  EXPECT_EQ(StoreRte(3), DB_LIST_FULL);
  EXPECT_EQ(StoreRte(0), DB_LIST_FULL);
  EXPECT_EQ(Rec().lNbStoredRtes, 2);
}

TEST_F(StoredRteTest, HoldsAndStepsOnTheLegs) {
  FPLN& p = planner_.PrimaryFPLN;
  Add(pt::kOrigin, "XAOR", 0);
  Add(pt::kWaypoint, "XP1");
  Add(pt::kWaypoint, "XP2")->lStepFlag = 1;
  Add(pt::kWaypoint, "XP3")->lStepFlag = 1;
  Dest();
  std::strcpy(p.Steps.Step[0].szIdent, "XP2");  // the automatic step, skipped
  p.Steps.Step[0].lAlt = 33000;
  std::strcpy(p.Steps.Step[1].szIdent, "XP3");
  p.Steps.Step[1].lAlt = 39000;
  p.Steps.lStepCount = 2;
  p.Steps.lOptStepFirst = 1;
  ASSERT_EQ(StoreRte(1), DB_OK);
  ASSERT_EQ(Rte(0).lNbLegs, 3);
  EXPECT_EQ(Rte(0).pLegs[1].lIndex, -1);
  EXPECT_EQ(Rte(0).pLegs[2].lIndex, -10);
  EXPECT_EQ(Rte(0).pLegs[2].lCruise, 39000);

  // A hold and the element after it are not kept.
  FPLN& s = planner_.SecondaryFPLN;
  Add(pt::kOrigin, "XAOR", 0, "", "XA", &s);
  Add(pt::kWaypoint, "XP1", 2, "", "XA", &s);
  Add(pt::kHold, "XP1", 2, "", "XA", &s);
  Add(pt::kWaypoint, "XP1", 2, "", "XA", &s);
  Add(pt::kWaypoint, "XP2", 2, "", "XA", &s);
  Add(pt::kDest, "XADS", 6, "", "XA", &s);
  EXPECT_EQ(StoreRte(2), kRteIncomplete);
  EXPECT_EQ(Legs(1), (std::vector<std::string>{"DIR  XP1 XA E", "DIR  XP2 XA E"}));
  // A pilot constraint is not kept either.
  mcdudrv::FreePlans(planner_);
  Add(pt::kOrigin, "XAOR", 0);
  Add(pt::kWaypoint, "XP1")->lAltCstrLarge = 1;
  Dest();
  EXPECT_EQ(StoreRte(1), kRteIncomplete);
}

TEST_F(StoredRteTest, NamesFillTheFirstFreeNumberAndFiveAtMost) {
  for (int32_t i = 0; i < 3; ++i) ASSERT_EQ(StorePoints(1), DB_OK);
  ASSERT_EQ(RemoveStoredRte(2), FIELD_REDRAW);
  EXPECT_STREQ(Rte(1).szName, "SRTE3");
  EXPECT_EQ(SelCoRteLegs("SRTE2"), DB_NOT_FOUND);  // its n-uplets blanked
  ASSERT_EQ(StorePoints(1), DB_OK);
  EXPECT_STREQ(Rte(2).szName, "SRTE2");
  ASSERT_EQ(StorePoints(1), DB_OK);
  ASSERT_EQ(StorePoints(1), DB_OK);
  EXPECT_STREQ(Rte(4).szName, "SRTE5");
  const int32_t tuples = BDD_CountNUplet("COROUTE");
  EXPECT_EQ(StorePoints(1), DB_LIST_FULL);
  EXPECT_EQ(Rec().lNbStoredRtes, kStoredRteMax);
  EXPECT_EQ(BDD_CountNUplet("COROUTE"), tuples);
  EXPECT_EQ(RemoveStoredRte(6), FIELD_NOT_ALLOWED);
  EXPECT_EQ(RemoveStoredRte(0), FIELD_NOT_ALLOWED);
}

TEST_F(StoredRteTest, AStoreWhoseThirdTupleIsRefusedLeavesNoRoute) {
  static int32_t created;
  created = 0;
  Ctx().bdd.CreateNUplet = [](const char* rel, int32_t where) -> uint8_t {
    return ++created == 3 ? static_cast<uint8_t>(BDD_ERR_MEMORY) : BDD_CreateNUplet(rel, where);
  };
  EXPECT_EQ(StorePoints(4), DB_LIST_FULL);
  EXPECT_EQ(Rec().lNbStoredRtes, 0);
  EXPECT_EQ(Rec().lRteIdx[0], 0);
  EXPECT_EQ(Rec().lPilotData, 0);
  EXPECT_EQ(Rte(0).pLegs, nullptr);
  dbtest::BindLinked();
  EXPECT_EQ(SelCoRteLegs("SRTE1"), DB_NOT_FOUND);
  ASSERT_EQ(StorePoints(4), DB_OK);
  EXPECT_EQ(SelCoRteLegs("SRTE1"), DB_OK);
  EXPECT_EQ(Rec().lNbCoRteLegs, 4);
}

TEST_F(StoredRteTest, DeleteAllKeepsTheRoutesThePlansUse) {
  for (int32_t i = 0; i < 3; ++i) ASSERT_EQ(StorePoints(1), DB_OK);
  std::strcpy(planner_.PrimaryFPLN.szCoRte, "SRTE2");
  EXPECT_EQ(RemoveStoredRte(2), FIELD_ELEMENT_RETAINED);
  EXPECT_EQ(DelStoredRtes(), DB_IN_USE_KEPT);
  ASSERT_EQ(Rec().lNbStoredRtes, 1);
  EXPECT_STREQ(Rte(0).szName, "SRTE2");
  EXPECT_EQ(Rec().lRteIdx[0], 1);
  EXPECT_EQ(SelCoRteLegs("SRTE1"), DB_NOT_FOUND);
  EXPECT_EQ(SelCoRteLegs("SRTE3"), DB_NOT_FOUND);
  EXPECT_EQ(SelCoRteLegs("SRTE2"), DB_OK);
  std::strcpy(planner_.PrimaryFPLN.szCoRte, "");
  std::strcpy(planner_.SecondaryFPLN.szAltnCoRte, "SRTE2");
  EXPECT_EQ(DelStoredRtes(), DB_IN_USE_KEPT);
  std::strcpy(planner_.SecondaryFPLN.szAltnCoRte, "");
  EXPECT_EQ(DelStoredRtes(), DB_OK);
  EXPECT_EQ(Rec().lNbStoredRtes, 0);
  EXPECT_EQ(Rec().lPilotData, 0);
}

TEST_F(StoredRteTest, PointsAndAirportsOfStoredRoutesAreInUse) {
  // A pilot waypoint on a stored route stays.
  mcdudrv::Driver drv(Rec(), &planner_);
  ASSERT_EQ(drv.Enter(drv.Wpt(), 3, mcdudrv::Value::Text("XPW01")), 0);
  ASSERT_EQ(drv.Compound(drv.Wpt(), {{5, mcdudrv::Value::Dbl(2720.0)},
                                     {6, mcdudrv::Value::Dbl(300.0)}}), 0);
  ASSERT_EQ(Rec().AddPilotWpt(), DB_OK);
  Add(pt::kOrigin, "XAOR", 0);
  Add(pt::kWaypoint, "XPW01", 2, "", "00");
  Dest();
  ASSERT_EQ(StoreRte(1), DB_OK);
  EXPECT_EQ(IsWptInStoredRte("XPW01", "00"), 1);
  EXPECT_EQ(IsWptInStoredRte("XPW01", "XA"), 0);
  Rec().lWptIdx[0] = 1;
  EXPECT_EQ(drv.Clear(drv.Wpt(), 4), FIELD_ELEMENT_RETAINED);
  // An airport by the first four characters of a runway ident.
  EXPECT_EQ(IsAptInStoredRte("XAOR27R", "XA"), 1);
  EXPECT_EQ(IsAptInStoredRte("XADS", "XA"), 1);
  EXPECT_EQ(IsAptInStoredRte("XADS", "XB"), 0);
  EXPECT_EQ(IsAptInStoredRte("XADU09", "XA"), 0);
}

}  // namespace

namespace {

using navdb::NV;

// The route pages on the sample database with a 21-leg company route
// XAOR-XADS (XR21) and two routes from the two airports named XADU.
class RtePageTest : public StoredRteTest {
 protected:
  void SetUp() override {
    StoredRteTest::SetUp();
    db_ = navdb::SampleNavDb();
    for (int32_t no = 0; no < 21; ++no) {
      const std::string fix = "XF" + std::to_string(no);
      db_.Add(navconv::kCoRoute, {"XR21", "XAOR", "XA", "XADS", "XA", no, NV, "DIR", NV, NV,
                                  fix, "XA"});
    }
    db_.Add(navconv::kCoRoute, {"XRDUA", "XADU", "XA", "XAOR", "XA", 0, NV, "DIR", NV, NV,
                                "XAOR", "XA"});
    db_.Add(navconv::kCoRoute, {"XRDUB", "XADU", "XB", "XAOR", "XA", 0, NV, "DIR", NV, NV,
                                "XAOR", "XA"});
    Load(db_);
  }
  std::string Line(int32_t line, int32_t col, int32_t side = 0) {
    return RtePage(side).szLine[line][col];
  }
  int32_t& Lines(int32_t side = 0) { return Rec().lRteNbLines[side]; }
  int32_t& First(int32_t side = 0) { return Rec().lRteFirstLine[side]; }

  navdb::NavDb db_;
  mcdudrv::Driver drv_{Rec(), &planner_};
};

TEST_F(RtePageTest, ACompanyRouteOf21LegsPagesTenLinesAtATime) {
  ASSERT_EQ(drv_.ShowRouteByName("XR21"), 0);
  const RtePageValues& v = RtePage(0);
  EXPECT_STREQ(v.szRteName, "XR21");
  EXPECT_STREQ(v.szFrom, "XAOR");
  EXPECT_STREQ(v.szTo, "XADS");
  EXPECT_EQ(v.lRteCount, 3);  // with the sample's XAODS01 and XAODS02
  EXPECT_EQ(Lines(), 11);
  EXPECT_EQ(Line(0, 0), "DIR");
  EXPECT_EQ(Line(0, 1), "XF0");
  EXPECT_EQ(Line(0, 3), "XF1");
  EXPECT_EQ(Line(9, 3), "XF19");
  EXPECT_EQ(Rec().dfRte[2 * 0].lEntered, 1);
  EXPECT_EQ(drv_.CoRteCmd(3), DB_LIST_FULL);
  ASSERT_EQ(drv_.CoRteCmd(2), DB_OK);
  EXPECT_EQ(First(), 10);
  EXPECT_EQ(Line(0, 1), "XF20");  // line 11 alone
  EXPECT_EQ(Line(0, 2), "");
  EXPECT_EQ(Line(1, 0), "");
  EXPECT_EQ(Line(9, 3), "");
  EXPECT_EQ(drv_.CoRteCmd(2), DB_LIST_FULL);
  ASSERT_EQ(drv_.CoRteCmd(3), DB_OK);
  EXPECT_EQ(Line(9, 3), "XF19");

  // The next routes of the pair, wrapping.
  std::vector<std::string> names;
  for (int32_t i = 0; i < 3; ++i) {
    ASSERT_EQ(drv_.CoRteCmd(16), DB_OK);
    names.push_back(v.szRteName);
  }
  EXPECT_EQ(names.back(), "XR21");
  EXPECT_EQ(First(), 0);
  ASSERT_EQ(drv_.CoRteCmd(17), DB_OK);
  EXPECT_EQ(std::string(v.szRteName), names[1]);
  EXPECT_EQ(drv_.CoRteCmd(5), DB_UNKNOWN_CMD);
  EXPECT_EQ(drv_.CoRteCmd(18), DB_UNKNOWN_CMD);
  EXPECT_EQ(drv_.Enter(drv_.Rte(), 0, mcdudrv::Value::Text("XNONE")), FIELD_NOT_IN_DATABASE);
  EXPECT_EQ(drv_.Enter(drv_.Rte(), 0, mcdudrv::Value::Text("XR21XR21XR2")), FIELD_FORMAT_ERROR);
}

// The state file holds 36 of a side's 40 line texts: a lesson saved on
// the ROUTE page of a long company route shows its tenth line again once
// restored, and one saved on a page whose tenth line is empty shows none,
// whatever the page showed before the restore.
TEST_F(RtePageTest, ALessonRestoredShowsItsOwnTenthLine) {
  ASSERT_EQ(drv_.ShowRouteByName("XR21"), 0);
  ASSERT_EQ(Line(9, 3), "XF19");
  const std::vector<uint8_t> first = StateBytes();
  ASSERT_EQ(drv_.CoRteCmd(2), DB_OK);  // line 11 alone
  ASSERT_EQ(Line(9, 3), "");
  const std::vector<uint8_t> second = StateBytes();

  ASSERT_EQ(RestoreFromBytes(first.data(), first.size()), "");
  EXPECT_EQ(First(), 0);
  EXPECT_EQ(Line(0, 1), "XF0");
  EXPECT_EQ(Line(9, 0), "DIR");
  EXPECT_EQ(Line(9, 1), "XF18");
  EXPECT_EQ(Line(9, 2), "DIR");
  EXPECT_EQ(Line(9, 3), "XF19");

  ASSERT_EQ(RestoreFromBytes(second.data(), second.size()), "");
  EXPECT_EQ(First(), 10);
  EXPECT_EQ(Line(0, 1), "XF20");
  for (int32_t col = 0; col < 4; ++col) EXPECT_EQ(Line(9, col), "") << col;
}

TEST_F(RtePageTest, StoredRoutesPageEightLinesAtATime) {
  ASSERT_EQ(StorePoints(16), DB_OK);
  ASSERT_EQ(StorePoints(17), DB_OK);
  Rec().lRteIdx[0] = 9;  // outside the routes: the first is shown
  ASSERT_EQ(drv_.StoredRteCmd(4), DB_OK);
  EXPECT_EQ(RtePage(0).lRteNum, 1);
  EXPECT_EQ(Lines(), 8);
  EXPECT_EQ(Line(7, 3), "XR15");
  EXPECT_EQ(drv_.StoredRteCmd(2), DB_LIST_FULL);
  ASSERT_EQ(drv_.StoredRteCmd(16), DB_OK);
  EXPECT_STREQ(RtePage(0).szRteName, "SRTE2");
  EXPECT_EQ(Rec().lRteIdx[0], 2);
  EXPECT_EQ(Lines(), 9);
  ASSERT_EQ(drv_.StoredRteCmd(2), DB_OK);
  EXPECT_EQ(Line(0, 0), "DIR");
  EXPECT_EQ(Line(0, 1), "XR16");
  EXPECT_EQ(Line(0, 2), "");
  EXPECT_EQ(Line(7, 3), "");
  EXPECT_EQ(drv_.StoredRteCmd(2), DB_LIST_FULL);
  ASSERT_EQ(drv_.StoredRteCmd(16), DB_OK);  // wraps to the first
  EXPECT_STREQ(RtePage(0).szRteName, "SRTE1");
  ASSERT_EQ(drv_.StoredRteCmd(17), DB_OK);
  EXPECT_STREQ(RtePage(0).szRteName, "SRTE2");
  EXPECT_EQ(drv_.StoredRteCmd(5), DB_UNKNOWN_CMD);

  // CLR: a route the secondary plan uses stays; another goes.
  std::strcpy(planner_.SecondaryFPLN.szCoRte, "SRTE2");
  EXPECT_EQ(drv_.Clear(drv_.Rte(), 1), FIELD_ELEMENT_RETAINED);
  Rec().lRteIdx[0] = 1;
  EXPECT_EQ(drv_.Clear(drv_.Rte(), 1), 0);
  ASSERT_EQ(Rec().lNbStoredRtes, 1);
  EXPECT_STREQ(RtePage(0).szRteName, "SRTE2");
  EXPECT_EQ(drv_.StoredRteCmd(16), DB_LIST_FULL);
  EXPECT_EQ(drv_.StoredRteCmd(6), DB_IN_USE_KEPT);
  std::strcpy(planner_.SecondaryFPLN.szCoRte, "");
  EXPECT_EQ(drv_.StoredRteCmd(6), DB_OK);
  EXPECT_EQ(drv_.StoredRteCmd(4), DB_LIST_FULL);
}

TEST_F(RtePageTest, NewRouteNames) {
  ASSERT_EQ(StorePoints(1), DB_OK);
  EXPECT_EQ(drv_.Enter(drv_.Rte(), 2, mcdudrv::Value::Text("SRTE1")), 23);
  EXPECT_EQ(drv_.Enter(drv_.Rte(), 2, mcdudrv::Value::Text("XAODS01")), 23);
  EXPECT_EQ(drv_.Enter(drv_.Rte(), 2, mcdudrv::Value::Text("MYROUTE0001")), FIELD_FORMAT_ERROR);
  ASSERT_EQ(drv_.Enter(drv_.Rte(), 2, mcdudrv::Value::Text("MYROUTE")), 0);
  EXPECT_EQ(Rec().dfRte[2 * 2].lState, FIELD_VALUE);
  ASSERT_EQ(StorePoints(1), DB_OK);
  EXPECT_STREQ(Rte(1).szName, "MYROUTE");
  EXPECT_EQ(SelCoRteLegs("MYROUTE"), DB_OK);
  ASSERT_EQ(StorePoints(1), DB_OK);  // no second route of that name
  EXPECT_STREQ(Rte(2).szName, "SRTE2");
}

// Both MCDUs name a new route alike while neither has stored it: the second
// store does not take the name the first route now bears (two routes of
// one name would load as one, and go together when one is deleted), and
// takes the first free SRTE name.
TEST_F(RtePageTest, ANameTheOtherSideStoredMeanwhileIsNotTakenTwice) {
  for (int32_t side : {0, 1}) {
    drv_.SetSide(side);
    ASSERT_EQ(drv_.Enter(drv_.Rte(), 2, mcdudrv::Value::Text("MYROUTE")), 0) << side;
  }
  Rec().lSide = 0;
  ASSERT_EQ(StorePoints(1), DB_OK);
  Rec().lSide = 1;
  ASSERT_EQ(StorePoints(2), DB_OK);
  ASSERT_EQ(Rec().lNbStoredRtes, 2);
  EXPECT_STREQ(Rte(0).szName, "MYROUTE");
  EXPECT_STREQ(Rte(1).szName, "SRTE1");
  // each loads its own legs
  ASSERT_EQ(SelCoRteLegs("MYROUTE"), DB_OK);
  EXPECT_EQ(Rec().lNbCoRteLegs, Rte(0).lNbLegs);
  ASSERT_EQ(SelCoRteLegs("SRTE1"), DB_OK);
  EXPECT_EQ(Rec().lNbCoRteLegs, Rte(1).lNbLegs);
}

TEST_F(RtePageTest, CityPairs) {
  EXPECT_EQ(drv_.ShowCityPair("XAO", "XADS"), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(drv_.ShowCityPair("XAORX", "XADS"), FIELD_OUT_OF_RANGE);
  EXPECT_EQ(drv_.ShowCityPair("XAOR", "XANR"), FIELD_NOT_IN_DATABASE);
  ASSERT_EQ(drv_.ShowCityPair("XAOR", "XADS"), 0);
  EXPECT_EQ(RtePage(0).lRteCount, 3);
  EXPECT_EQ(RtePage(0).lRteNum, 1);
  EXPECT_STREQ(RtePage(0).szRteName, "XAODS01");
  EXPECT_EQ(Rec().dfRte[2 * 3].lEntered, 1);
  EXPECT_EQ(Rec().dfRte[2 * 0].lEntered, 0);

  // XADU twice: the one chosen on DUPLICATE NAMES (the farther, XB) loads
  // its pair.
  int32_t offered = 0;
  drv_.chooseDup = [&](const char*, const char*, const char*, const char*) {
    return ++offered == 2;
  };
  ASSERT_EQ(drv_.ShowCityPair("XADU", "XAOR"), 0);
  EXPECT_EQ(RtePage(0).lRteCount, 1);
  EXPECT_STREQ(RtePage(0).szRteName, "XRDUB");
  EXPECT_STREQ(CoRteEnds().szFromIcao, "XB");
}

TEST_F(RtePageTest, SidesKeepTheirOwnLinesAndCountsChangedByTheOtherAreChecked) {
  ASSERT_EQ(drv_.ShowRouteByName("XR21"), 0);
  const std::vector<uint8_t> side0(reinterpret_cast<const uint8_t*>(RtePage(0).szLine),
                                   reinterpret_cast<const uint8_t*>(RtePage(0).szLine) +
                                       sizeof RtePage(0).szLine);
  const int32_t num0 = RtePage(0).lRteNum;
  ASSERT_GT(num0, 1);
  drv_.SetSide(1);
  ASSERT_EQ(drv_.ShowRouteByName("XAODS02"), 0);
  ASSERT_EQ(drv_.CoRteCmd(16), DB_OK);
  EXPECT_EQ(std::memcmp(side0.data(), RtePage(0).szLine, side0.size()), 0);
  EXPECT_EQ(RtePage(0).lRteNum, num0);

  // Side 1 loads a list of one route: side 0's route is no longer there.
  ASSERT_EQ(drv_.ShowCityPair("XADU", "XAOR"), 0);
  drv_.SetSide(0);
  EXPECT_EQ(drv_.CoRteCmd(2), DB_LIST_FULL);
  EXPECT_EQ(Line(0, 1), "");
  EXPECT_EQ(drv_.CoRteCmd(16), DB_LIST_FULL);

  // Side 1 deletes the stored routes side 0 shows.
  for (int32_t i = 0; i < 3; ++i) ASSERT_EQ(StorePoints(17), DB_OK);
  Rec().lRteIdx[0] = 3;
  ASSERT_EQ(drv_.StoredRteCmd(4), DB_OK);
  drv_.SetSide(1);
  ASSERT_EQ(drv_.StoredRteCmd(6), DB_OK);
  drv_.SetSide(0);
  EXPECT_EQ(drv_.StoredRteCmd(2), DB_LIST_FULL);
  EXPECT_EQ(drv_.StoredRteCmd(16), DB_LIST_FULL);
  EXPECT_EQ(drv_.StoredRteCmd(3), DB_LIST_FULL);
  EXPECT_EQ(Line(0, 1), "");
  EXPECT_EQ(drv_.StoredRteCmd(4), DB_LIST_FULL);
}

}  // namespace
