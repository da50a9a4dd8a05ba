// Company routes and airport selection on the sample database: the city pair
// XAOR-XADS with its routes XAODS01 (5 legs) and XAODS02 (7 legs).
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

using namespace database;
using namespace navconv;
using dbtest::LayerTest;
using navdb::NV;

// Each test starts from the sample database plus one extra route, XTEXT. SetUp loads it into the
// layer, so a test that changes db_ afterwards must call Load again before the layer sees the
// change.
class RouteTest : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    db_ = navdb::SampleNavDb();
    // One route of every VIA text not in the sample, XADU to XANR.
    auto leg = [&](int32_t no, const char* via, navdb::Field awy, navdb::Field fix,
                   navdb::Field sec = NV) {
      // The sixth value numbers the leg and the seventh, NV here, is its INDEX. All legs share
      // ident and city pair, so they count as one route.
      db_.Add(kCoRoute, {"XTEXT", "XADU", "XA", "XANR", "XA", no, NV, via, awy, NV, fix, "XA", sec});
    };
    // The first letter of the airway field chooses the text of an approach leg: L18 becomes LOC18,
    // N18 NDB18 and R18 RNV18. B36 becomes VIA "RWY" with TO "36", and the fix XANR is then not
    // shown.
    leg(0, "APP", "L18", "XANR");
    leg(1, "APP", "N18", "XANR");
    leg(2, "APP", "R18", "XANR");
    leg(3, "APP", "B36", "XANR");
    // An intercept to a waypoint has an empty VIA and the fix as TO. With section R the fix is a
    // runway, so RW27R reads "RWY" and "27R".
    leg(4, "INT", NV, "XWA01");
    leg(5, "INT", NV, "RW27R", "R");
    // An unlisted VIA such as XYZ is shown as it stands, not replaced by the airway XA9.
    leg(6, "XYZ", "XA9", "XWA02");
    leg(7, "AWY", NV, NV);
    Load(db_);
    SetAircraft(navdb::kRefLat, navdb::kRefLong);
  }
  int32_t Pair(const char* from, const char* to, BddAirport* origin) {
    return SelCoRteFromTo(from, "XA", to, "XA", origin);
  }

  navdb::NavDb db_;
};

TEST_F(RouteTest, CityPairCountsRowsAndRoutes) {
  // Positions are in minutes of arc, so the 2700.0 expected below is 45 degrees north (45 x 60).
  BddAirport o{};
  // The marker shows that a city pair selection fills the origin's data but leaves its name alone.
  std::strcpy(o.szName, "KEEP");
  ASSERT_EQ(Pair("XAOR", "XADS", &o), DB_OK);
  // The 13 rows are the 6 of XAODS01 and the 7 of XAODS02.
  EXPECT_EQ(Rec().lNbCoRteRows, 13);
  EXPECT_EQ(Rec().lNbCoRtes, 2);
  EXPECT_STREQ(o.szName, "KEEP");
  EXPECT_DOUBLE_EQ(o.dLat, 2700.0);
  EXPECT_EQ(o.lElev, 400);
  EXPECT_EQ(o.lTransAlt, 5000);
  EXPECT_EQ(o.lMagVar, 15);
  EXPECT_EQ(o.lSpdLimit, 250);
  EXPECT_EQ(o.lSpdLimitAlt, 10000);

  // FormatCoRteLegs is given no array sizes, so the caller must size both from the counts of the
  // selection: one entry per route, one text pair per row.
  std::vector<BddCoRteEntry> routes(2);
  std::vector<BddCoRteTexts> texts(13);
  ASSERT_EQ(FormatCoRteLegs(routes.data(), texts.data()), DB_OK);
  EXPECT_STREQ(routes[0].szIdent, "XAODS01");
  // lNbTexts and lFirstText count single texts, two per leg: 6 legs give 12, so the second route
  // starts at text 12, which is texts[6].
  EXPECT_EQ(routes[0].lNbTexts, 12);
  EXPECT_EQ(routes[0].lFirstText, 0);
  EXPECT_STREQ(routes[1].szIdent, "XAODS02");
  EXPECT_EQ(routes[1].lNbTexts, 14);
  EXPECT_EQ(routes[1].lFirstText, 12);
  const char* want[13][2] = {
      {"XSID1", "XWA01"}, {"XA1", "XWA02"},  {"DIR", "XWA03"},   {"XSTR1", "XTM02"},
      {"XVIA2", "XTM01"}, {"ILS36", "XADS"}, {"XTR1", "XWA01"},  {"XA1", ""} /* ICAO FIX "xx" */,
      {"RWY", "36L"},     {"DIR", "XWA03"},  {"XSTR1", "XTM01"}, {"XVIA1", "XF036"},
      {"VOR36", "XADS"},
  };
  for (int i = 0; i < 13; ++i) {
    EXPECT_STREQ(texts[i].szVia, want[i][0]) << "leg " << i;
    EXPECT_STREQ(texts[i].szTo, want[i][1]) << "leg " << i;
  }
}

TEST_F(RouteTest, ViaTextsOfApproachesAndIntercepts) {
  BddAirport o{};
  ASSERT_EQ(Pair("XADU", "XANR", &o), DB_OK);
  ASSERT_EQ(Rec().lNbCoRteRows, 8);
  ASSERT_EQ(Rec().lNbCoRtes, 1);
  BddCoRteEntry route{};
  BddCoRteTexts texts[8];
  ASSERT_EQ(FormatCoRteLegs(&route, texts), DB_OK);
  const char* want[8][2] = {
      {"LOC18", "XANR"}, {"NDB18", "XANR"}, {"RNV18", "XANR"}, {"RWY", "36"},
      {"", "XWA01"},     {"RWY", "27R"},    {"XYZ", "XWA02"},  {"", ""},
  };
  for (int i = 0; i < 8; ++i) {
    EXPECT_STREQ(texts[i].szVia, want[i][0]) << "leg " << i;
    EXPECT_STREQ(texts[i].szTo, want[i][1]) << "leg " << i;
  }
  // Empty texts count too: 8 legs give 16, though leg 4 has no VIA and leg 7 neither text.
  EXPECT_EQ(route.lNbTexts, 16);
}

TEST_F(RouteTest, NoRouteLeavesNoOtherPairsCounts) {
  BddAirport o{};
  ASSERT_EQ(Pair("XAOR", "XADS", &o), DB_OK);
  // The selection before left 13 and 2 in the record. A failed one must reset them, or
  // FormatCoRteLegs would work on the old pair's counts.
  EXPECT_EQ(Pair("XADS", "XAOR", &o), DB_NOT_FOUND);  // no route that way
  EXPECT_EQ(Rec().lNbCoRteRows, 0);
  EXPECT_EQ(Rec().lNbCoRtes, 0);

  ASSERT_EQ(Pair("XAOR", "XADS", &o), DB_OK);
  db_[kCoRoute].rows.clear();  // the library refuses a selection of an empty relation
  Load(db_);
  EXPECT_EQ(Pair("XAOR", "XADS", &o), DB_NOT_FOUND);
  EXPECT_EQ(Rec().lNbCoRteRows, 0);
  EXPECT_EQ(Rec().lNbCoRtes, 0);
  BddCoRteEntry route{};
  BddCoRteTexts text{};
  std::strcpy(route.szIdent, "KEEP");
  // With both counts at 0 formatting still succeeds and writes nothing, so the marker stays.
  EXPECT_EQ(FormatCoRteLegs(&route, &text), DB_OK);
  EXPECT_STREQ(route.szIdent, "KEEP");

  EXPECT_EQ(Pair("XNONE", "XADS", &o), DB_NOT_FOUND);
  EXPECT_EQ(SelCoRteFromTo("XAOR", "XA", nullptr, "XA", &o), DB_NOT_FOUND);
}

TEST_F(RouteTest, LegsAndEndsOfOneRoute) {
  ASSERT_EQ(SelCoRteLegs("XAODS01"), DB_OK);
  ASSERT_EQ(Rec().lNbCoRteLegs, 6);
  std::vector<BddCoRteLeg> legs(6);
  ASSERT_EQ(GetCoRteLegs(legs.data()), DB_OK);
  EXPECT_EQ(legs[0].lIndex, 30);
  EXPECT_STREQ(legs[0].szVia, "SID");
  // A missing number reads as -1 and a missing text as an empty string, as with lCruise and
  // szTrans below.
  EXPECT_EQ(legs[1].lIndex, -1);
  EXPECT_STREQ(legs[1].szAwy, "XA1");
  EXPECT_STREQ(legs[1].szTrans, "");
  EXPECT_EQ(legs[2].lCruise, 35000);
  EXPECT_EQ(legs[3].lCruise, -1);
  EXPECT_STREQ(legs[4].szTrans, "XVIA2");
  EXPECT_STREQ(legs[5].szFix, "XADS");
  EXPECT_STREQ(CoRteEnds().szFromIcao, "XA");
  EXPECT_STREQ(CoRteEnds().szTo, "XADS");

  char from[5] = "", to[5] = "", toIcao[3] = "";
  ASSERT_EQ(GetCoRteEnds(from, to, toIcao), DB_OK);
  EXPECT_STREQ(from, "XAOR");
  EXPECT_STREQ(to, "XADS");
  EXPECT_STREQ(toIcao, "XA");

  // A route without tuple: nothing selected, nothing written.
  EXPECT_EQ(SelCoRteLegs("XNONE"), DB_NOT_FOUND);
  EXPECT_EQ(Rec().lNbCoRteLegs, 0);
  std::strcpy(from, "KEP");
  // After a failed selection both getters still return DB_OK but leave the caller's buffers
  // untouched, so the return code alone does not prove that data arrived. The markers KEP and 77
  // show it.
  EXPECT_EQ(GetCoRteEnds(from, to, toIcao), DB_OK);
  EXPECT_STREQ(from, "KEP");
  legs[0].lIndex = 77;
  EXPECT_EQ(GetCoRteLegs(legs.data()), DB_OK);
  EXPECT_EQ(legs[0].lIndex, 77);
  // A null array is refused even when there are no legs to copy.
  EXPECT_EQ(GetCoRteLegs(nullptr), DB_NOT_FOUND);
}

TEST_F(RouteTest, AirportSelection) {
  BddAirport a{};
  ASSERT_EQ(SelAirport("XAOR", "XA", &a), DB_OK);
  EXPECT_STREQ(a.szName, "XA");
  EXPECT_EQ(a.lElev, 400);
  EXPECT_EQ(a.lSpdLimit, 250);
  ASSERT_EQ(SelAirport("XADU", "XB", &a), DB_OK);
  EXPECT_DOUBLE_EQ(a.dLat, 2900.0);

  // From here the XB airport at 2900 is 0 NM away and the XA one at 2730 is 170 NM, which fixes
  // the order of the list.
  SetAircraft(2900.0, 300.0);
  Rec().lDupClass[0] = BDD_CLASS_NAVAID;  // left by a navaid search
  ASSERT_EQ(SelAirport("XADU", nullptr, &a), DB_SEVERAL_AIRPORTS);
  EXPECT_EQ(Rec().lNbDup[0], 2);
  EXPECT_EQ(Rec().lDupClass[0], BDD_CLASS_AIRPORT);
  const BddDupName* list = DupList(0);
  EXPECT_STREQ(list[0].szIcao, "XB");  // nearest first
  EXPECT_STREQ(list[1].szIcao, "XA");
  EXPECT_STREQ(list[0].szLine, "*XADU");
  EXPECT_STREQ(list[0].szFreq, "");
  EXPECT_EQ(list[1].lType, BDD_CLASS_AIRPORT);

  // The entry chosen on DUPLICATE NAMES, without an ident.
  Rec().lDupFirst[0] = 2;
  // Cleared so that the values checked next can come only from the chosen entry. lDupFirst counts
  // from 1, so 2 picks list[1], the XA airport at 2730.
  a = BddAirport{};
  ASSERT_EQ(SelAirport(nullptr, nullptr, &a), DB_OK);
  EXPECT_STREQ(a.szName, "XA");
  EXPECT_DOUBLE_EQ(a.dLat, 2730.0);
  // The list holds two entries: 3 lies past its end, 0 and -2 before its start. An empty ident
  // asks for the chosen entry just as a null one does.
  for (int32_t bad : {3, 0, -2}) {
    Rec().lDupFirst[0] = bad;
    EXPECT_EQ(SelAirport("", nullptr, &a), DB_NOT_FOUND) << bad;
  }
  EXPECT_EQ(SelAirport("XNONE", nullptr, &a), DB_NOT_FOUND);
  EXPECT_EQ(SelAirport("XAOR", "XA", nullptr), DB_NOT_FOUND);
}

TEST_F(RouteTest, SeveralAirportsOfIdentAndCodeListOnlyThatCode) {
  // XADU twice in region XA and once in XB (the sample's two and one more).
  db_.Add(kAirport, {"XADU", "XA", 2760.0, 300.0, 80, -20, NV, NV, 4000});
  Load(db_);
  BddAirport a{};
  ASSERT_EQ(SelAirport("XADU", "XA", &a), DB_SEVERAL_AIRPORTS);
  ASSERT_EQ(Rec().lNbDup[0], 2);
  const BddDupName* list = DupList(0);
  EXPECT_STREQ(list[0].szIcao, "XA");
  EXPECT_STREQ(list[1].szIcao, "XA");
  // The sum, 5490, proves that both XA airports are listed without depending on their order.
  EXPECT_DOUBLE_EQ(list[0].dLat + list[1].dLat, 2730.0 + 2760.0);
  // The XB one alone is one match; without a code all three are listed.
  ASSERT_EQ(SelAirport("XADU", "XB", &a), DB_OK);
  EXPECT_DOUBLE_EQ(a.dLat, 2900.0);
  ASSERT_EQ(SelAirport("XADU", "", &a), DB_SEVERAL_AIRPORTS);
  EXPECT_EQ(Rec().lNbDup[0], 3);
  EXPECT_EQ(SelAirport("XADU", "XC", &a), DB_NOT_FOUND);
}

// ---- loading a company route ----

// PLANNER's two services as the fixture's SPlanner offers them: each call
// recorded with what the plan held then.
struct PlannerCall {
  std::string service;
  FPLN* plan;
  // A copy of the text, because the plan itself is overwritten by the next build.
  std::string from;
  int32_t part, count;
  int32_t cruise2;  // CRUISE of the third leg handed over
};
// Global because the planner services are plain function pointers and cannot carry a test object.
// LoadTest::SetUp empties it, so no calls leak from one test into the next.
std::vector<PlannerCall> g_calls;

void RecordInit(FPLN* p) { g_calls.push_back({"InitFplnFromTo", p, p->szFrom, 0, 0, 0}); }
void RecordDecode(FPLN* p, int32_t part, BddCoRteLeg* legs, int32_t n) {
  // The guard keeps the recorder from reading past a route of fewer than three legs, for which it
  // notes 0.
  g_calls.push_back({"DecodeRteFpln", p, p->szFrom, part, n, n > 2 ? legs[2].lCruise : 0});
}

class LoadTest : public RouteTest {
 protected:
  void SetUp() override {
    // The base must run first: it assigns db_, which would wipe rows added earlier. The second
    // Load below then brings in the added ones.
    RouteTest::SetUp();
    g_calls.clear();
    planner_.Services.InitFplnFromTo = &RecordInit;
    planner_.Services.DecodeRteFpln = &RecordDecode;
    // One-leg routes from airports of several elevations, and an origin
    // present twice with one ident and code.
    db_.Add(kAirport, {"XDBL", "XA", 2600.0, 300.0, 10});
    db_.Add(kAirport, {"XDBL", "XA", 2610.0, 300.0, 10});
    db_.Add(kAirport, {"XNEL", "XA", 2620.0, 300.0});  // no ELEV
    for (const char* from : {"XANR", "XAEQ", "XAEP", "XADS", "XNEL", "XDBL"})
      db_.Add(kCoRoute, {std::string("XR") + from, from, "XA", "XAOR", "XA", 0, NV, "DIR", NV, NV,
                         "XAOR", "XA"});
    // INDEX -10 on the last leg with a cruise altitude.
    db_.Add(kCoRoute, {"XRIDX", "XAOR", "XA", "XADS", "XA", 0, 40, "DIR", NV, NV, "XWA01", "XA",
                       NV, 31000});
    db_.Add(kCoRoute, {"XRIDX", "XAOR", "XA", "XADS", "XA", 1, -10, "DIR", NV, NV, "XWA02", "XA",
                       NV, 39000});
    Load(db_);
  }
  int32_t Build(const char* route) {
    // The legs must be selected first, since BuildCoRteFpln is handed only the route's name and
    // the plan. A failed selection gives -1.
    if (SelCoRteLegs(route) != DB_OK) return -1;
    return BuildCoRteFpln(route, &plan_);
  }
  FPLN plan_{};
};

TEST_F(LoadTest, RouteLoadsThePlanThroughPlanner) {
  // An old flight number must not survive the loading of a new route.
  std::strcpy(plan_.szFltNbr, "PX123");
  ASSERT_EQ(Build("XAODS01"), DB_OK);
  EXPECT_STREQ(plan_.szFrom, "XAOR");
  EXPECT_STREQ(plan_.szFromIcao, "XA");
  EXPECT_STREQ(plan_.szTo, "XADS");
  EXPECT_STREQ(plan_.szCoRte, "XAODS01");
  EXPECT_STREQ(plan_.szFltNbr, "");
  // The cruise altitude of 35000 ft becomes level 350, and the first leg's INDEX of 30 becomes the
  // cost index.
  EXPECT_EQ(plan_.lCrzFl, 350);
  EXPECT_EQ(plan_.lCostIndex, 30);
  EXPECT_DOUBLE_EQ(plan_.InitPos[0].dValue, 2700.0);
  EXPECT_DOUBLE_EQ(plan_.InitPos[1].dValue, 300.0);
  EXPECT_DOUBLE_EQ(plan_.dFromSpdLimit, 250.0);
  EXPECT_EQ(plan_.lFromSpdLimitAlt, 10000);
  EXPECT_EQ(plan_.lFromSpdLimitWord, 1);
  // The database holds the variation in tenths of a degree: 15 becomes 1.5.
  EXPECT_DOUBLE_EQ(plan_.dFromMagVar, 1.5);
  EXPECT_EQ(plan_.lFromElev, 400);
  EXPECT_EQ(plan_.lTransAlt, 5000);
  EXPECT_EQ(plan_.lTransAltDb, 5000);
  ASSERT_EQ(g_calls.size(), 2u);
  EXPECT_EQ(g_calls[0].service, "InitFplnFromTo");
  EXPECT_EQ(g_calls[0].plan, &plan_);
  EXPECT_EQ(g_calls[0].from, "XAOR");  // the plan was filled first
  EXPECT_EQ(g_calls[1].service, "DecodeRteFpln");
  EXPECT_EQ(g_calls[1].plan, &plan_);
  EXPECT_EQ(g_calls[1].part, 1);
  EXPECT_EQ(g_calls[1].count, 6);
  EXPECT_EQ(g_calls[1].cruise2, 35000);

  // XAODS02: the level of the INDEX -10 leg is not taken, nor its index.
  ASSERT_EQ(Build("XAODS02"), DB_OK);
  EXPECT_EQ(plan_.lCrzFl, 330);
  EXPECT_EQ(plan_.lCostIndex, 50);
  ASSERT_EQ(Build("XRIDX"), DB_OK);
  // The first leg gives 31000 ft and index 40. Had the INDEX -10 leg counted, the level would be
  // 390.
  EXPECT_EQ(plan_.lCrzFl, 310);
  EXPECT_EQ(plan_.lCostIndex, 40);
}

// Elevations round to the nearest ten and a half goes up: -7 gives -10, 4 gives 0 and 15 gives 20.
// The -100000 of an airport without elevation passes through unchanged.
TEST_F(LoadTest, OriginDataTakenToTheNearestTenFeet) {
  struct Case {
    const char* route;
    int32_t elev, transAlt;
    double spd;
    int32_t spdAlt;
  } cases[] = {
      {"XRXANR", -10, -1, 250.0, 10000},  // -7 ft; no SPEED LIMIT: 250 kt below 10000 ft
      {"XRXAEQ", 0, -1, 250.0, 10000},    // 4 ft
      {"XRXAEP", 20, -1, 250.0, 10000},   // 15 ft
      {"XRXADS", 250, -1, 250.0, 10000},      // 250 ft
      {"XRXNEL", -100000, -1, 250.0, 10000},  // no ELEV: kept
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Build(c.route), DB_OK) << c.route;
    EXPECT_EQ(plan_.lFromElev, c.elev) << c.route;
    EXPECT_EQ(plan_.lTransAltDb, c.transAlt) << c.route;
    EXPECT_DOUBLE_EQ(plan_.dFromSpdLimit, c.spd) << c.route;
    EXPECT_EQ(plan_.lFromSpdLimitAlt, c.spdAlt) << c.route;
    // the plan's climb speed-limit slot takes it
    EXPECT_EQ(plan_.lClbSpdLimOn, 1) << c.route;
    EXPECT_DOUBLE_EQ(plan_.dClbSpdLim, c.spd) << c.route;
    EXPECT_EQ(plan_.lClbSpdLimAlt, c.spdAlt) << c.route;
  }
  // The last case, XNEL, has no variation in its row, which gives 0.
  EXPECT_DOUBLE_EQ(plan_.dFromMagVar, 0.0);
  ASSERT_EQ(Build("XRXANR"), DB_OK);
  EXPECT_DOUBLE_EQ(plan_.dFromMagVar, 0.0);  // MAG VAR 2000: true reference
}

TEST_F(LoadTest, OriginTwiceInTheDatabaseIsRefused) {
  std::strcpy(plan_.szFrom, "KEEP");
  // The legs are found, but the origin matches two airports, so the build stops before it touches
  // the plan or calls PLANNER.
  EXPECT_EQ(Build("XRXDBL"), 3004);
  EXPECT_STREQ(plan_.szFrom, "KEEP");
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(BuildCoRteFpln("XRXDBL", nullptr), DB_NOT_FOUND);
  // With the second service missing the build is refused before the first is called, so PLANNER is
  // never left with a half-loaded plan.
  planner_.Services.DecodeRteFpln = nullptr;
  EXPECT_EQ(Build("XAODS01"), DB_NOT_FOUND);
  EXPECT_TRUE(g_calls.empty());
}

}  // namespace
