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

class RouteTest : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    db_ = navdb::SampleNavDb();
    // One route of every VIA text not in the sample, XADU to XANR.
    auto leg = [&](int32_t no, const char* via, navdb::Field awy, navdb::Field fix,
                   navdb::Field sec = NV) {
      db_.Add(kCoRoute, {"XTEXT", "XADU", "XA", "XANR", "XA", no, NV, via, awy, NV, fix, "XA", sec});
    };
    leg(0, "APP", "L18", "XANR");
    leg(1, "APP", "N18", "XANR");
    leg(2, "APP", "R18", "XANR");
    leg(3, "APP", "B36", "XANR");
    leg(4, "INT", NV, "XWA01");
    leg(5, "INT", NV, "RW27R", "R");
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
  BddAirport o{};
  std::strcpy(o.szName, "KEEP");
  ASSERT_EQ(Pair("XAOR", "XADS", &o), DB_OK);
  EXPECT_EQ(Rec().lNbCoRteRows, 12);
  EXPECT_EQ(Rec().lNbCoRtes, 2);
  EXPECT_STREQ(o.szName, "KEEP");
  EXPECT_DOUBLE_EQ(o.dLat, 2700.0);
  EXPECT_EQ(o.lElev, 400);
  EXPECT_EQ(o.lTransAlt, 5000);
  EXPECT_EQ(o.lMagVar, 15);
  EXPECT_EQ(o.lSpdLimit, 250);
  EXPECT_EQ(o.lSpdLimitAlt, 10000);

  std::vector<BddCoRteEntry> routes(2);
  std::vector<BddCoRteTexts> texts(12);
  ASSERT_EQ(FormatCoRteLegs(routes.data(), texts.data()), DB_OK);
  EXPECT_STREQ(routes[0].szIdent, "XAODS01");
  EXPECT_EQ(routes[0].lNbTexts, 10);
  EXPECT_EQ(routes[0].lFirstText, 0);
  EXPECT_STREQ(routes[1].szIdent, "XAODS02");
  EXPECT_EQ(routes[1].lNbTexts, 14);
  EXPECT_EQ(routes[1].lFirstText, 10);
  const char* want[12][2] = {
      {"XSID1", "XWA01"}, {"XA1", "XWA02"}, {"DIR", "XWA03"},  {"XSTR1", "XTM01"},
      {"ILS36", "XADS"},  {"XTR1", "XWA01"}, {"XA1", ""} /* ICAO FIX "xx" */,
      {"RWY", "36L"},     {"DIR", "XWA03"},  {"XSTR1", "XTM01"}, {"XVIA1", "XTM01"},
      {"VOR36", "XADS"},
  };
  for (int i = 0; i < 12; ++i) {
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
  EXPECT_EQ(route.lNbTexts, 16);
}

TEST_F(RouteTest, NoRouteLeavesNoOtherPairsCounts) {
  BddAirport o{};
  ASSERT_EQ(Pair("XAOR", "XADS", &o), DB_OK);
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
  EXPECT_EQ(FormatCoRteLegs(&route, &text), DB_OK);
  EXPECT_STREQ(route.szIdent, "KEEP");

  EXPECT_EQ(Pair("XNONE", "XADS", &o), DB_NOT_FOUND);
  EXPECT_EQ(SelCoRteFromTo("XAOR", "XA", nullptr, "XA", &o), DB_NOT_FOUND);
}

TEST_F(RouteTest, LegsAndEndsOfOneRoute) {
  ASSERT_EQ(SelCoRteLegs("XAODS01"), DB_OK);
  ASSERT_EQ(Rec().lNbCoRteLegs, 5);
  std::vector<BddCoRteLeg> legs(5);
  ASSERT_EQ(GetCoRteLegs(legs.data()), DB_OK);
  EXPECT_EQ(legs[0].lIndex, 30);
  EXPECT_STREQ(legs[0].szVia, "SID");
  EXPECT_EQ(legs[1].lIndex, -1);
  EXPECT_STREQ(legs[1].szAwy, "XA1");
  EXPECT_STREQ(legs[1].szTrans, "");
  EXPECT_EQ(legs[2].lCruise, 35000);
  EXPECT_EQ(legs[3].lCruise, -1);
  EXPECT_STREQ(legs[4].szFix, "XADS");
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
  EXPECT_EQ(GetCoRteEnds(from, to, toIcao), DB_OK);
  EXPECT_STREQ(from, "KEP");
  legs[0].lIndex = 77;
  EXPECT_EQ(GetCoRteLegs(legs.data()), DB_OK);
  EXPECT_EQ(legs[0].lIndex, 77);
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
  a = BddAirport{};
  ASSERT_EQ(SelAirport(nullptr, nullptr, &a), DB_OK);
  EXPECT_STREQ(a.szName, "XA");
  EXPECT_DOUBLE_EQ(a.dLat, 2730.0);
  for (int32_t bad : {3, 0, -2}) {
    Rec().lDupFirst[0] = bad;
    EXPECT_EQ(SelAirport("", nullptr, &a), DB_NOT_FOUND) << bad;
  }
  EXPECT_EQ(SelAirport("XNONE", nullptr, &a), DB_NOT_FOUND);
  EXPECT_EQ(SelAirport("XAOR", "XA", nullptr), DB_NOT_FOUND);
}

}  // namespace
