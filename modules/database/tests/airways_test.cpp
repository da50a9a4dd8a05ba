// Holds, airways (each fix resolved nearest a moving reference), alternates
// and MORA on the sample database.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

using namespace database;
using namespace navconv;
using dbtest::LayerTest;
using navdb::NV;

// Along the fixture's meridians: north and south exactly, east and west by
// the cosine of the latitude.
void PointAtBrgDist(double lat, double lng, double brg, double dist, double* outLat,
                    double* outLong) {
  const double b = brg * M_PI / 180.0;
  *outLat = lat + dist * std::cos(b);
  *outLong = lng + dist * std::sin(b) / std::cos(lat / 60.0 * M_PI / 180.0);
}

// Great-circle distance on the sphere where one minute of arc is one NM.
double GreatCircle(double lat1, double long1, double lat2, double long2) {
  const double k = M_PI / 10800.0;
  const double s1 = std::sin((lat2 - lat1) * k / 2.0);
  const double s2 = std::sin((long2 - long1) * k / 2.0);
  const double a = s1 * s1 + std::cos(lat1 * k) * std::cos(lat2 * k) * s2 * s2;
  return 2.0 * std::asin(std::sqrt(a)) / k;
}

class AirwayTest : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    compute_.CalcPointAtBrgDist = &PointAtBrgDist;
    db_ = navdb::SampleNavDb();
    // From XWA01 500 NM north: the next XWDUP is the far one.
    db_.Add(kAirways, {"XA2", 10, "XWA01", "XA", 0, 5000, "E"});
    db_.Add(kAirways, {"XA2", 20, "XWDUP", "XA", 0, 100, "E"});
    db_.Add(kHoldPatt, {"XOR", "XA", "H", "L", 2700, 40, 20, 9000});  // a second hold of XOR
    Load(db_);
  }
  std::string Events() const { return host_->Events(); }

  navdb::NavDb db_;
};

TEST_F(AirwayTest, HoldIsTheFirstOfItsFix) {
  BddHold h{};
  ASSERT_EQ(GetHold("XOR", "XA", &h), DB_OK);
  EXPECT_STREQ(h.szIdent, "XOR");
  EXPECT_STREQ(h.szTurnDir, "R");
  EXPECT_EQ(h.lInbound, 90);
  EXPECT_DOUBLE_EQ(h.dAlt, 8000.0);
  ASSERT_EQ(GetHold("XWA03", "XA", &h), DB_OK);
  EXPECT_STREQ(h.szCode, "H");
  EXPECT_EQ(h.lInbound, 180);
  EXPECT_DOUBLE_EQ(h.dAlt, -1.0);  // no ALT
  EXPECT_EQ(GetHold("XWA03", "XB", &h), DB_NOT_FOUND);
  EXPECT_STREQ(h.szIdent, "");
  EXPECT_EQ(GetHold(nullptr, "XA", &h), DB_NOT_FOUND);
}

TEST_F(AirwayTest, FixesResolvedAlongTheAirway) {
  ASSERT_EQ(SelAirway("XA8"), 6);
  std::vector<BddAirwayLeg> legs(6);
  ASSERT_EQ(GetAirwayLegs(legs.data()), DB_OK);
  struct Want {
    const char* fix;
    double lat;
    int32_t cls;
  } want[] = {
      {"XWDUP", 2750.0, -1},             // the one nearest 0, 0
      {"XVT", 2680.0, BDD_CLASS_VORTAC},
      {"XNB", 2710.0, BDD_CLASS_NDB},    // code N: the NDB, not the VOR
      {"XADS", 2820.0, -1},
      {"RW36", 2930.0, -1},              // not resolved: the reference, 110 NM past XADS
      {"XNONE", 2931.0, -1},             // nowhere: the reference
  };
  for (int i = 0; i < 6; ++i) {
    EXPECT_STREQ(legs[i].szFix, want[i].fix);
    EXPECT_NEAR(legs[i].dLat, want[i].lat, 1e-9) << want[i].fix;
    EXPECT_NEAR(legs[i].dLong, 300.0, 1e-9) << want[i].fix;
    EXPECT_EQ(legs[i].lClass, want[i].cls) << want[i].fix;
  }
  EXPECT_STREQ(legs[1].szWptCode, "V");
  EXPECT_STREQ(legs[0].szIcao, "XA");
  const std::string ev = Events();
  EXPECT_NE(ev.find("(uBddProc#1) Runway 'RW36' used in Airway!."), std::string::npos) << ev;
  EXPECT_NE(ev.find("(uBddProc#1) Fix <XNONE> not found. Searching it as NavAid..."),
            std::string::npos)
      << ev;
  EXPECT_NE(ev.find("(uBbbProc#2) Navaid <XNONE> not found."), std::string::npos) << ev;
  EXPECT_LT(ev.find("Searching it as NavAid"), ev.find("(uBbbProc#2)"));
  EXPECT_EQ(ev.find("XWDUP"), std::string::npos);
}

TEST_F(AirwayTest, NextFixNearestThePointReached) {
  ASSERT_EQ(SelAirway("XA2"), 2);
  BddAirwayLeg legs[2];
  ASSERT_EQ(GetAirwayLegs(legs), DB_OK);
  EXPECT_DOUBLE_EQ(legs[0].dLat, 2740.0);
  EXPECT_DOUBLE_EQ(legs[1].dLat, 3300.0);

  EXPECT_EQ(SelAirway("XNONE"), 0);
  EXPECT_EQ(GetAirwayLegs(legs), DB_NOT_FOUND);
  EXPECT_EQ(SelAirway(nullptr), 0);
}

TEST_F(AirwayTest, AlternatesWithAndWithoutCompanyRoute) {
  ASSERT_EQ(CountAltns("XADS", "XA"), 2);
  BddAltn list[2];
  ASSERT_EQ(GetAltnList(list), DB_OK);
  EXPECT_STREQ(list[0].szIdent, "XADU");
  EXPECT_STREQ(list[0].szCoRte, "XADSXADU1");
  EXPECT_EQ(list[0].lDist, 90);
  EXPECT_STREQ(list[1].szIdent, "XANR");
  EXPECT_STREQ(list[1].szIcao, "XA");
  EXPECT_STREQ(list[1].szCoRte, "");
  EXPECT_EQ(list[1].lDist, 180);
  EXPECT_EQ(CountAltns("XAOR", "XA"), 0);
  EXPECT_EQ(GetAltnList(list), DB_NOT_FOUND);
  EXPECT_EQ(GetAltnList(nullptr), DB_NOT_FOUND);
}

TEST_F(AirwayTest, MoraIsTheHighestWithinFortyMiles) {
  // N46 E005 (FL 99) lies inside the box but 45 NM away.
  EXPECT_EQ(GetMora(2720.0, 330.0), 52);
  EXPECT_EQ(GetMora(2640.0, 300.0), 30);
  EXPECT_EQ(GetMora(0.0, 0.0), -1);
}

TEST_F(AirwayTest, MoraAcrossTheAntimeridianAndThePole) {
  compute_.CalcDistance = &GreatCircle;
  db_.Add(kMora, {0.0, -10800.0, 77});    // on 180W
  db_.Add(kMora, {5395.0, 10000.0, 120});  // 5 NM from the pole
  Load(db_);
  EXPECT_EQ(GetMora(0.0, 10790.0), 77);   // 179 50'E: 10 NM
  EXPECT_EQ(GetMora(0.0, -10770.0), 77);  // 179 30'W: 30 NM
  EXPECT_EQ(GetMora(0.0, 10750.0), -1);   // 50 NM
  EXPECT_EQ(GetMora(5390.0, 0.0), 120);   // across the pole, 15 NM
  EXPECT_EQ(GetMora(-5390.0, 0.0), -1);
}

}  // namespace
