// DATABASE's queries on the sample listing converted by the converter: each
// answers the values of the sample database (testsupport/navdb/src/sample.cpp).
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

TEST_F(ConvertedQueries, VorByIdent) {
  BddNavaid vor{};
  int32_t tuple = -1;
  ASSERT_EQ(db_->SelVorIdent("XOR", "XA", &vor, &tuple), 0);
  EXPECT_STREQ(vor.szIdent, "XOR");
  EXPECT_NEAR(vor.dFreq, 113.1, 1e-4);
  EXPECT_STREQ(vor.szDmeIdent, "XOR");
  EXPECT_GE(tuple, 0);
  EXPECT_EQ(db_->SelVorIdent("XNONE", "XA", &vor, &tuple), 1020);
  // The nearest-match services measure distances through COMPUTE, which this
  // host does not bind: the in-process navaid tests cover them.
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
  ASSERT_EQ(db_->GetRwy("XADS", "XA", "RW36", &rwy), 0);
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
  ASSERT_EQ(db_->lNbCoRteLegs, 6);
  std::vector<BddCoRteLeg> legs(6);
  ASSERT_EQ(db_->GetCoRteLegs(legs.data()), 0);
  EXPECT_STREQ(legs[0].szVia, "SID");
  EXPECT_EQ(legs[0].lIndex, 30);
  EXPECT_EQ(legs[2].lCruise, 35000);
  EXPECT_STREQ(legs[5].szFix, "XADS");
}

TEST_F(ConvertedQueries, HoldAirwayAlternatesAndMora) {
  BddHold hold{};
  ASSERT_EQ(db_->GetHold("XWA02", "XA", &hold), 0);
  EXPECT_EQ(hold.lInbound, 360);
  EXPECT_EQ(hold.dLegTime, 1.0);
  EXPECT_EQ(hold.dAlt, 6000.0);

  ASSERT_EQ(db_->SelAirway("XA8"), 6);
  // The fixes of its legs are resolved by distance from the aircraft, which
  // needs COMPUTE bound: the in-process airway tests cover them.

  ASSERT_EQ(db_->CountAltns("XADS", "XA"), 2);
  std::vector<BddAltn> altns(2);
  ASSERT_EQ(db_->GetAltnList(altns.data()), 0);
  EXPECT_STREQ(altns[0].szIdent, "XADU");
  EXPECT_EQ(altns[0].lDist, 90);
  EXPECT_STREQ(altns[0].szCoRte, "XADSXADU1");
  EXPECT_STREQ(altns[1].szIdent, "XANR");
}

TEST_F(ConvertedQueries, AirportsInAMapBox) {
  ASSERT_EQ(db_->CountAptInBox(2690.0, 2710.0, 290.0, 310.0), 1);
  BddMapPoint p{};
  ASSERT_EQ(db_->GetAptInBox(&p), 0);
  EXPECT_STREQ(p.szIdent, "XAOR");
  EXPECT_EQ(p.dLat, 2700.0);
}

}  // namespace
