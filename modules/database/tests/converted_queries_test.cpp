// DATABASE's queries on the sample listing converted by the converter: each
// answers the values of the sample database (testsupport/navdb/src/sample.cpp).
//
// Not built yet: it calls the navaid, runway, procedure, company-route, hold,
// airway, alternate, MORA and map-box services that the DATABASE query work
// adds. Once those are merged, add this file to the SOURCES of
// database_converted_tests in this folder's CMakeLists.txt.
#include <cmath>
#include <cstring>
#include <vector>

#include "converted_fixture.h"

namespace {

using namespace convdb;

class ConvertedQueries : public ConvertedModule {
 protected:
  void SetUp() override {
    ConvertedModule::SetUp();
    ASSERT_EQ(Convert(pxtest::ReadFile(PX_SOURCE_DIR "/data/navlisting-sample.txt")), 0);
    ASSERT_EQ(host_->Start(), 0) << host_->Events();
    db_ = Db();
    ASSERT_NE(db_, nullptr);
  }
  SDatabase* db_ = nullptr;
};

TEST_F(ConvertedQueries, NavaidsByIdentAndNearest) {
  BddNavaid vor{};
  int32_t matches = -1;
  ASSERT_EQ(db_->SelVorIdent("XOR", "XA", &vor, &matches), 0);
  EXPECT_STREQ(vor.szIdent, "XOR");
  EXPECT_NEAR(vor.dFreq, 113.1, 1e-4);
  EXPECT_STREQ(vor.szDmeIdent, "XOR");
  EXPECT_EQ(matches, 1);
  EXPECT_EQ(db_->SelVorIdent("XNONE", "XA", &vor, &matches), 1020);
  // A shared ident: XDP twice in XA.
  ASSERT_EQ(db_->SelVorIdent("XDP", "XA", &vor, &matches), 0);
  EXPECT_EQ(matches, 2);

  BddNavaidPos pos{};
  EXPECT_EQ(db_->GetNavaidNear("XDP", "", 2890.0, 300.0, &pos), 0);
  EXPECT_EQ(db_->GetNavaidNear("XNONE", "", 2890.0, 300.0, &pos), 1020);
  BddAirport apt{};
  ASSERT_EQ(db_->GetAptNear("XADU", "", 2890.0, 300.0, &apt), 0);
  EXPECT_EQ(apt.dLat, 2900.0);  // the XB one, 10 NM away; XA's is 160 NM
}

TEST_F(ConvertedQueries, RunwaysCarryTheirIls) {
  ASSERT_EQ(db_->CountRwys("XAOR", "XA"), 3);
  std::vector<BddRunway> rwys(3);
  ASSERT_EQ(db_->GetRwyList(rwys.data()), 0);
  int withIls = 0;
  for (const BddRunway& r : rwys) {
    if (std::strcmp(r.szRwy, "09L") == 0) {
      EXPECT_STREQ(r.szLocIdent, "IOAL");
      EXPECT_NEAR(r.dLocFreq, 109.1, 1e-4);
      ++withIls;
    }
  }
  EXPECT_EQ(withIls, 1);
  BddRunway rwy{};
  ASSERT_EQ(db_->GetRwy("XADS", "XA", "36", &rwy), 0);
  EXPECT_STREQ(rwy.szLocIdent, "IDSA");
  EXPECT_EQ(rwy.lLength, static_cast<int32_t>(8200 * 0.3048));
}

TEST_F(ConvertedQueries, SidsOfAnAirport) {
  const int32_t n = db_->CountSids("XAOR", "XA");
  ASSERT_GE(n, 3);
  std::vector<char> slots(static_cast<size_t>(n) * 7, 0);
  ASSERT_EQ(db_->GetSidList(slots.data()), 0);
  bool found = false;
  for (int32_t i = 0; i < n; ++i) found |= std::strcmp(&slots[static_cast<size_t>(i) * 7], "XSID1") == 0;
  EXPECT_TRUE(found);
}

TEST_F(ConvertedQueries, CompanyRouteLegs) {
  db_->SelCoRteLegs("XAODS01");
  ASSERT_EQ(db_->lNbCoRteLegs, 5);
  std::vector<BddCoRteLeg> legs(5);
  ASSERT_EQ(db_->GetCoRteLegs(legs.data()), 0);
  EXPECT_STREQ(legs[0].szVia, "SID");
  EXPECT_EQ(legs[0].lIndex, 30);
  EXPECT_EQ(legs[2].lCruise, 35000);
  EXPECT_STREQ(legs[4].szFix, "XADS");
}

TEST_F(ConvertedQueries, HoldAirwayAlternatesAndMora) {
  BddHold hold{};
  ASSERT_EQ(db_->GetHold("XWA02", "XA", &hold), 0);
  EXPECT_EQ(hold.lInbound, 360);
  EXPECT_EQ(hold.dLegTime, 1.0);
  EXPECT_EQ(hold.dAlt, 6000.0);

  ASSERT_EQ(db_->SelAirway("XA1"), 6);
  std::vector<BddAirwayLeg> legs(6);
  ASSERT_EQ(db_->GetAirwayLegs(legs.data()), 0);
  EXPECT_STREQ(legs[0].szFix, "XWDUP");
  EXPECT_STREQ(legs[1].szFix, "XVT");
  EXPECT_STREQ(legs[5].szFix, "XNONE");

  ASSERT_EQ(db_->CountAltns("XADS", "XA"), 2);
  std::vector<BddAltn> altns(2);
  ASSERT_EQ(db_->GetAltnList(altns.data()), 0);
  EXPECT_STREQ(altns[0].szIdent, "XADU");
  EXPECT_EQ(altns[0].lDist, 90);
  EXPECT_STREQ(altns[0].szCoRte, "XADSXADU1");
  EXPECT_STREQ(altns[1].szIdent, "XANR");

  EXPECT_EQ(db_->GetMora(2720.0, 330.0), 52);
}

TEST_F(ConvertedQueries, AirportsInAMapBox) {
  ASSERT_EQ(db_->CountAptInBox(2690.0, 2710.0, 290.0, 310.0), 1);
  BddMapPoint p{};
  ASSERT_EQ(db_->GetAptInBox(&p), 0);
  EXPECT_STREQ(p.szIdent, "XAOR");
  EXPECT_EQ(p.dLat, 2700.0);
}

}  // namespace
