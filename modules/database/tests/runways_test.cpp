// The runways of an airport and the closest airports, on the sample database.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

using namespace database;
using namespace navconv;
using dbtest::LayerTest;
using navdb::NV;

// ---- runways ----

TEST_F(LayerTest, RunwaysOfAnAirportInTheRelationsOrder) {
  ASSERT_EQ(CountRwys("XAOR", "XA"), 3);
  BddRunway list[3];
  ASSERT_EQ(GetRwyList(list), DB_OK);
  EXPECT_STREQ(list[0].szRwy, "09L");
  EXPECT_STREQ(list[1].szRwy, "09R");
  EXPECT_STREQ(list[2].szRwy, "27R");
  // The rest comes from the runway reader.
  EXPECT_STREQ(list[1].szIcao, "XA");
  EXPECT_DOUBLE_EQ(list[1].dLat, 2699.5);
  EXPECT_DOUBLE_EQ(list[1].Bearing.dDeg, 90.5);
  EXPECT_EQ(list[1].Bearing.lMagnetic, 0);
  EXPECT_STREQ(list[1].szLocIdent, "IOAR");
  EXPECT_EQ(list[0].lLength, 2743);  // 9000 ft
}

TEST_F(LayerTest, RunwaysAreTakenByAirportAndIcaoCode) {
  ASSERT_EQ(CountRwys("XADU", "XB"), 1);
  BddRunway rwy;
  ASSERT_EQ(GetRwyList(&rwy), DB_OK);
  EXPECT_STREQ(rwy.szRwy, "09");
  EXPECT_DOUBLE_EQ(rwy.dLat, 2900.0);
  EXPECT_EQ(CountRwys("XADU", "XC"), 0);
}

TEST_F(LayerTest, AirportWithoutRunwaysHasNone) {
  EXPECT_EQ(CountRwys("XANR", "XA"), 0);
  BddRunway rwy;
  EXPECT_EQ(GetRwyList(&rwy), DB_NOT_FOUND);
}

TEST_F(LayerTest, RunwayRangeIsATextRange) {
  // From the airport ident itself to the ident followed by "99", whatever
  // follows the digits below 99; "99X" and letters sort above the range.
  navdb::NavDb db = navdb::SampleNavDb();
  db.Add(kRunway, {"XANR99X", "XA", 2640.0, 300.0, 5000, 900});
  db.Add(kRunway, {"XANR5ZZ", "XA", 2640.0, 300.0, 5000, 900});
  db.Add(kRunway, {"XANRA1", "XA", 2640.0, 300.0, 5000, 900});
  db.Add(kRunway, {"XANR", "XA", 2640.0, 300.0, 5000, 900});
  Load(db);
  ASSERT_EQ(CountRwys("XANR", "XA"), 2);
  BddRunway rwy[2];
  ASSERT_EQ(GetRwyList(rwy), DB_OK);
  EXPECT_STREQ(rwy[0].szRwy, "5ZZ");
  EXPECT_STREQ(rwy[1].szRwy, "");  // the airport ident alone
}

TEST_F(LayerTest, RunwayQueriesRefuseMissingTexts) {
  const std::string events = host_->Events();
  EXPECT_EQ(CountRwys(nullptr, "XA"), 0);
  EXPECT_EQ(CountRwys("XAOR", nullptr), 0);
  ASSERT_EQ(CountRwys("XAOR", "XA"), 3);
  EXPECT_EQ(GetRwyList(nullptr), DB_NOT_FOUND);
  EXPECT_EQ(host_->Events(), events);
}

// ---- closest airports ----

class ClosestTest : public LayerTest {
 protected:
  void SetLevel(int32_t level) { host_->Record().lFmgsLoad = level; }
  // A table whose every line holds a marker.
  static ClosestAptTable Marked(int32_t lines) {
    ClosestAptTable t{};
    for (int32_t i = 0; i < 5; ++i) {
      std::strcpy(t.szIdent[i], "ZZZZ");
      t.dDist[i] = -7.5;
      t.dBrg[i] = 33.0;
    }
    t.lNbLines = lines;
    return t;
  }
};

TEST_F(ClosestTest, FiveNearestInAscendingOrderTiesInTheRelationsOrder) {
  SetLevel(1);
  ClosestAptTable t = Marked(3);
  ASSERT_EQ(GetClosestApts(navdb::kRefLat, navdb::kRefLong, &t), DB_OK);
  // On the E005 meridian a distance is the latitude difference; XAEQ and XAEP
  // lie 50 NM either side of REF, XAEQ first in the relation.
  struct Line {
    const char* ident;
    double lat, dist;
  } want[] = {{"XAOR", 2700.0, 0.0},
              {"XADU", 2730.0, 30.0},
              {"XAEQ", 2750.0, 50.0},
              {"XAEP", 2650.0, 50.0},
              {"XANR", 2640.0, 60.0}};
  ASSERT_EQ(t.lNbLines, 5);
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_STREQ(t.szIdent[i], want[i].ident) << i;
    EXPECT_DOUBLE_EQ(t.dLat[i], want[i].lat) << i;
    EXPECT_DOUBLE_EQ(t.dLong[i], 300.0) << i;
    EXPECT_DOUBLE_EQ(t.dDist[i], want[i].dist) << i;
    EXPECT_DOUBLE_EQ(t.dBrg[i], 33.0) << i;  // PLANNER's
  }
}

TEST_F(ClosestTest, EqualDistancesKeepTheRelationsOrderWhetherAppendedInsertedOrDropped) {
  SetLevel(1);
  // On the meridian of (2700, 300), in relation order: T3 ties the last
  // line (appended after it), T5 ties line 0 and T7 ties T4 (each inserted
  // after its equal), T6 ties the last line of the full table (dropped).
  navdb::NavDb db;
  db.Add(kAirport, {"XAT1", "XA", 2710.0, 300.0});  // 10 NM
  db.Add(kAirport, {"XAT2", "XA", 2730.0, 300.0});  // 30
  db.Add(kAirport, {"XAT3", "XA", 2670.0, 300.0});  // 30
  db.Add(kAirport, {"XAT4", "XA", 2720.0, 300.0});  // 20
  db.Add(kAirport, {"XAT5", "XA", 2690.0, 300.0});  // 10
  db.Add(kAirport, {"XAT6", "XA", 2730.0, 300.0});  // 30
  db.Add(kAirport, {"XAT7", "XA", 2680.0, 300.0});  // 20
  Load(db);
  ClosestAptTable t = Marked(0);
  ASSERT_EQ(GetClosestApts(2700.0, 300.0, &t), DB_OK);
  ASSERT_EQ(t.lNbLines, 5);
  const struct {
    const char* ident;
    double lat, dist;
  } want[] = {{"XAT1", 2710.0, 10.0}, {"XAT5", 2690.0, 10.0}, {"XAT4", 2720.0, 20.0},
              {"XAT7", 2680.0, 20.0}, {"XAT2", 2730.0, 30.0}};
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_STREQ(t.szIdent[i], want[i].ident) << i;
    EXPECT_DOUBLE_EQ(t.dLat[i], want[i].lat) << i;
    EXPECT_DOUBLE_EQ(t.dDist[i], want[i].dist) << i;
  }
}

TEST_F(ClosestTest, NearerAirportsPushTheFartherOnesDown) {
  SetLevel(1);
  ClosestAptTable t = Marked(0);
  // From 200 NM north of REF: XADU (XB) 0, XADS 80, XACN (off the meridian), XAEQ 150, ...
  ASSERT_EQ(GetClosestApts(2900.0, 300.0, &t), DB_OK);
  ASSERT_EQ(t.lNbLines, 5);
  EXPECT_STREQ(t.szIdent[0], "XADU");
  EXPECT_DOUBLE_EQ(t.dLat[0], 2900.0);
  EXPECT_STREQ(t.szIdent[1], "XADS");
  EXPECT_DOUBLE_EQ(t.dDist[1], 80.0);
  EXPECT_STREQ(t.szIdent[2], "XACN");
  EXPECT_DOUBLE_EQ(t.dDist[2], dbtest::MeridianDistance(2900.0, 300.0, 2760.0, 240.0));
  EXPECT_STREQ(t.szIdent[3], "XAEQ");
  EXPECT_DOUBLE_EQ(t.dDist[3], 150.0);
  EXPECT_STREQ(t.szIdent[4], "XADU");
  EXPECT_DOUBLE_EQ(t.dDist[4], 170.0);
}

TEST_F(ClosestTest, TooFewAirportsLeaveTheDistances) {
  SetLevel(1);
  navdb::NavDb db;
  db.Add(kAirport, {"XAA1", "XA", 2700.0, 300.0});
  db.Add(kAirport, {"XAA2", "XA", 2710.0, 300.0});
  db.Add(kAirport, {"XAA3", "XA", 2720.0, 300.0});
  Load(db);
  ClosestAptTable t = Marked(4);
  EXPECT_EQ(GetClosestApts(2700.0, 300.0, &t), DB_NOT_FOUND);
  EXPECT_EQ(t.lNbLines, 0);  // set before the count was known
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(t.dDist[i], -7.5) << i;
    EXPECT_STREQ(t.szIdent[i], "ZZZZ") << i;
  }
}

TEST_F(ClosestTest, FromLevelTwoTheSearchKeepsThePilotsFifthLine) {
  SetLevel(2);
  ClosestAptTable t = Marked(5);
  std::strcpy(t.szIdent[4], "XPLT");
  ASSERT_EQ(GetClosestApts(navdb::kRefLat, navdb::kRefLong, &t), DB_OK);
  EXPECT_EQ(t.lNbLines, 5);
  EXPECT_STREQ(t.szIdent[3], "XAEP");
  EXPECT_STREQ(t.szIdent[4], "XPLT");
  EXPECT_DOUBLE_EQ(t.dDist[4], -7.5);

  t = Marked(2);  // no pilot line
  ASSERT_EQ(GetClosestApts(navdb::kRefLat, navdb::kRefLong, &t), DB_OK);
  EXPECT_EQ(t.lNbLines, 4);
}

TEST_F(ClosestTest, DeletedPilotAirportsAndUnreadableOnesTakeNoLine) {
  SetLevel(1);
  navdb::NavDb db = navdb::SampleNavDb();
  // An airport without position first in the relation: the walk goes past it.
  auto& rows = db[kAirport].rows;
  rows.insert(rows.begin(), navdb::Row{"XANP", "XA", NV, NV});
  Load(db);
  PilotRwyTuple r{};
  std::strcpy(r.szIdent, "XPRW27");
  std::strcpy(r.szIcao, "XA");
  r.dLat = 2701.0;
  r.dLong = 300.0;
  r.lIlsRow = -1;
  int32_t rwy = -1, apt = -1;
  ASSERT_EQ(AddPilotRwyTuples(r, &rwy, &apt), DB_OK);
  ClosestAptTable t = Marked(0);
  ASSERT_EQ(GetClosestApts(navdb::kRefLat, navdb::kRefLong, &t), DB_OK);
  EXPECT_STREQ(t.szIdent[0], "XAOR");
  EXPECT_STREQ(t.szIdent[1], "XPRW");
  EXPECT_DOUBLE_EQ(t.dDist[1], 1.0);

  // Deleted, the pilot airport is blanked at a nonsense position: searched
  // from there it would be at distance 0.
  ASSERT_EQ(BlankRwyTuples(rwy, apt), DB_OK);
  t = Marked(0);
  ASSERT_EQ(GetClosestApts(100000.0, 100000.0, &t), DB_OK);
  EXPECT_EQ(t.lNbLines, 5);
  for (int32_t i = 0; i < 5; ++i) EXPECT_STRNE(t.szIdent[i], "") << i;
  t = Marked(0);
  ASSERT_EQ(GetClosestApts(navdb::kRefLat, navdb::kRefLong, &t), DB_OK);
  EXPECT_STREQ(t.szIdent[0], "XAOR");
  EXPECT_STREQ(t.szIdent[1], "XADU");
}

// Airports over the whole globe, some at one position: from anywhere, the
// lines are those of a walk through every airport (the closest first, ties
// in relation order), whether the airports around are near or far, at a
// pole or across the date line.
TEST_F(ClosestTest, SameLinesAsAWalkThroughEveryAirportFromAnywhere) {
  SetLevel(1);
  navdb::NavDb db;
  uint32_t seed = 7;
  auto next = [&seed](int32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(n));
  };
  for (int32_t i = 0; i < 600; ++i) {
    char ident[8];
    std::snprintf(ident, sizeof ident, "XG%02d", i % 100);
    // Every seventh shares the position of the one before; the rest lie
    // away from the south-western quarter, so that some searches widen far.
    double lat = next(2 * 5300) - 5300 + 0.25 * next(4), lng = next(2 * 10790) - 10790 + 0.25 * next(4);
    if (lat < 0 && lng < 0) lat = -lat;
    if (i % 7 == 6) {
      lat = std::get<double>(*db[kAirport].rows.back()[2]);
      lng = std::get<double>(*db[kAirport].rows.back()[3]);
    }
    db.Add(kAirport, {ident, "XA", lat, lng});
  }
  db.Add(kAirport, {"XGNP", "XA", 5399.0, 10.0});   // beside the north pole
  db.Add(kAirport, {"XGW1", "XA", 100.0, -10799.0});  // either side of the date line
  db.Add(kAirport, {"XGE1", "XA", 100.0, 10799.5});
  Load(db);
  struct At {
    double lat, lng;
  } from[] = {{2700.0, 300.0},    {-3000.0, -5000.0}, {5390.0, -9000.0}, {-5400.0, 0.0},
              {100.0, 10800.0},   {100.0, -10800.0},  {0.0, 0.0},        {-100.0, -200.0}};
  const auto& rows = db[kAirport].rows;
  for (const At& p : from) {
    SCOPED_TRACE(std::to_string(p.lat) + " " + std::to_string(p.lng));
    struct Line {
      std::string ident;
      double dist;
    };
    std::vector<Line> all;
    for (const navdb::Row& r : rows)
      all.push_back({std::get<std::string>(*r[0]),
                     compute_.CalcDistance(p.lat, p.lng, std::get<double>(*r[2]), std::get<double>(*r[3]))});
    std::stable_sort(all.begin(), all.end(), [](const Line& a, const Line& b) { return a.dist < b.dist; });
    ClosestAptTable t = Marked(0);
    ASSERT_EQ(GetClosestApts(p.lat, p.lng, &t), DB_OK);
    ASSERT_EQ(t.lNbLines, 5);
    for (int32_t i = 0; i < 5; ++i) {
      EXPECT_EQ(t.szIdent[i], all[static_cast<size_t>(i)].ident) << i;
      EXPECT_DOUBLE_EQ(t.dDist[i], all[static_cast<size_t>(i)].dist) << i;
    }
  }
}

TEST_F(ClosestTest, RefusedWithoutTableOrDistance) {
  EXPECT_EQ(GetClosestApts(2700.0, 300.0, nullptr), DB_NOT_FOUND);
  compute_.CalcDistance = nullptr;
  ClosestAptTable t = Marked(3);
  EXPECT_EQ(GetClosestApts(2700.0, 300.0, &t), DB_NOT_FOUND);
  EXPECT_EQ(t.lNbLines, 3);
}

}  // namespace
