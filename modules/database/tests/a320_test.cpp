// The A320 edition of DATABASE in process: the record layer and the queries
// whose A320 form differs, on the sample navigation database and rows the
// tests add. Distances run along one meridian (one minute of arc is one NM).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "database/core.h"
#include "dbtest/bind_linked.h"
#include "navdb/navdb.h"
#include "pxtest/test_host.h"

#ifndef FMGS_EDITION_A320
#error "the A320 tests build against the A320 edition"
#endif

namespace {

using namespace database;
using namespace navconv;
using navdb::Field;
using navdb::NV;

double MeridianDistance(double lat1, double long1, double lat2, double long2) {
  if (long1 == long2) return std::fabs(lat1 - lat2);
  const double dx = (long1 - long2) * std::cos((lat1 + lat2) / 2.0 / 60.0 * M_PI / 180.0);
  return std::hypot(lat1 - lat2, dx);
}

class A320Test : public ::testing::Test {
 protected:
  void SetUp() override {
    pxtest::TestHost::Options o;
    o.debugOutput = "file";
    host_ = std::make_unique<pxtest::TestHost>(dir_.Path(), o);
    host_->Record().lFmgsLoad = 4;
    ASSERT_EQ(host_->Start(), 0);
    BuildRecord(&host_->Record());
    Context& c = Ctx();
    c = Context{};
    c.host = &host_->Record();
    dbtest::BindLinked();
    compute_ = SCompute{};
    compute_.CalcDistance = &MeridianDistance;
    compute_.CalcMagVar = [](double, double) { return 0.0; };
    modelav_ = SModelAv{};
    c.compute = &compute_;
    c.modelav = &modelav_;
    SetAircraft(navdb::kRefLat, navdb::kRefLong);
    Load(navdb::SampleNavDb());
  }
  void TearDown() override {
    Ctx() = Context{};
    host_.reset();
  }
  void Load(const navdb::NavDb& db) { ASSERT_EQ(navdb::LoadIntoTabulon(db), 0); }
  void SetAircraft(double lat, double lng) {
    modelav_.dLatitude = lat;
    modelav_.dLongitude = lng;
  }

  pxtest::TempDir dir_;
  std::unique_ptr<pxtest::TestHost> host_;
  static inline SCompute compute_{};
  static inline SModelAv modelav_{};
};

// ---- schema ----

TEST_F(A320Test, EmptySchemaHasElevenRelationsAndNoMora) {
  ASSERT_EQ(CreateEmptySchema(), DB_OK);
  ASSERT_EQ(kSchemaCount, 11);
  for (int32_t r = 0; r < kSchemaCount; ++r) {
    EXPECT_STRNE(kSchema[r].name, "MORA");
    EXPECT_EQ(BDD_CountNUplet(kSchema[r].name), 0) << kSchema[r].name;
  }
  EXPECT_STREQ(kSchema[kSchemaCount - 1].name, "ALTDEST");
  // A database without MORA passes the shape check, and so does one with it.
  BDD_DeleteRelation("MORA");
  EXPECT_EQ(CheckSchema(), DB_OK);
  Load(navdb::SampleNavDb());
  EXPECT_EQ(CheckSchema(), DB_OK);
}

// ---- records ----

TEST_F(A320Test, RunwayBearingIsTenthsByIntegerDivisionWithItsSign) {
  // RW BEAR -905 (true), 900 and 3600 as stored.
  struct Case {
    const char* rwy;
    int32_t bearing;
  } cases[] = {{"RW09R", -90}, {"RW09L", 90}, {"RW36", 360}};
  for (const Case& k : cases) {
    BddRunway r{};
    const char* apt = std::strcmp(k.rwy, "RW36") == 0 ? "XADS" : "XAOR";
    ASSERT_EQ(Rec().GetRwy(apt, "XA", k.rwy, &r), DB_OK) << k.rwy;
    EXPECT_EQ(r.lBearing, k.bearing) << k.rwy;
  }
}

TEST_F(A320Test, IlsCourseIsWholeDegreesWithoutSign) {
  BddIlsNavaid ils{};
  ASSERT_EQ(Rec().SelIlsIdent("IOAR", "RW09R", &ils), DB_OK);  // BEAR -905
  EXPECT_EQ(ils.Course, 90);
  ASSERT_EQ(Rec().SelIlsIdent("IDSA", "RW36", &ils), DB_OK);  // BEAR 3600
  EXPECT_EQ(ils.Course, 360);
}

// ---- frequencies ----

TEST_F(A320Test, VorFrequencyPairHasNoRangeLimit) {
  // 114.5: XDP 30 NM, XDP 200 NM and XFR 400 NM from the aircraft.
  ASSERT_EQ(Rec().CountVorFreq(114.5), 3);
  BddNavaidEntry list[3]{};
  ASSERT_EQ(Rec().GetVorFreqList(list), DB_OK);
  EXPECT_STREQ(list[0].Navaid.szIdent, "XDP");
  EXPECT_DOUBLE_EQ(list[0].dDist, 30.0);
  EXPECT_DOUBLE_EQ(list[1].dDist, 200.0);
  EXPECT_STREQ(list[2].Navaid.szIdent, "XFR");
  EXPECT_DOUBLE_EQ(list[2].dDist, 400.0);
  // The NDB pair keeps 350 NM: nothing changes there.
}

class A320FreqTest : public A320Test {
 protected:
  void SetUp() override {
    A320Test::SetUp();
    navdb::NavDb db = navdb::SampleNavDb();
    // 109.9: VOR 20 NM, an ILS-DME n-uplet 121 NM, VOR at exactly 450.0 NM
    // and one 0.5 NM beyond.
    db.Add(kVor, {"XNE", "XA", 2720.0, 300.0, 109.9, 0, 1, NV, NV, NV, NV});
    db.Add(kVor, {"XFA", "XA", 3150.0, 300.0, 109.9, 0, 1, NV, NV, NV, NV});
    db.Add(kVor, {"XFB", "XA", 3150.5, 300.0, 109.9, 0, 1, NV, NV, NV, NV});
    db.Add(kIls, {NV, "XA", NV, NV, 109.9, NV, 16, 330, "DNE", 2821.0, 300.0});
    Load(db);
  }
};

TEST_F(A320FreqTest, CombinedPairMergesVorAndIlsDmeNearestFirst) {
  ASSERT_EQ(Rec().CountVorIlsFreq(109.9), 3);
  BddNavaidEntry list[4]{};
  std::memset(&list[3], 0x5A, sizeof list[3]);
  ASSERT_EQ(Rec().GetVorIlsFreqList(list), DB_OK);
  EXPECT_STREQ(list[0].Navaid.szIdent, "XNE");
  EXPECT_DOUBLE_EQ(list[0].dDist, 20.0);
  // The ILS-DME entry: named and tagged by its DME, standing at its DME.
  const BddNavaid& d = list[1].Navaid;
  EXPECT_STREQ(d.szIdent, "DNE");
  EXPECT_STREQ(d.szDmeIdent, "DNE");
  EXPECT_EQ(d.lClass, BDD_CLASS_DME);
  EXPECT_EQ(d.lDmeElev, 330);
  EXPECT_DOUBLE_EQ(d.dLat, 2821.0);
  EXPECT_DOUBLE_EQ(d.dDmeLat, 2821.0);
  EXPECT_DOUBLE_EQ(list[1].dDist, 121.0);
  // 450.0 NM is in range, 450.5 NM is not.
  EXPECT_STREQ(list[2].Navaid.szIdent, "XFA");
  EXPECT_DOUBLE_EQ(list[2].dDist, 450.0);
  const unsigned char* past = reinterpret_cast<const unsigned char*>(&list[3]);
  for (size_t i = 0; i < sizeof list[3]; ++i) ASSERT_EQ(past[i], 0x5A) << i;
}

TEST_F(A320FreqTest, CombinedListWritesNoMoreThanCounted) {
  ASSERT_EQ(Rec().CountVorIlsFreq(109.9), 3);
  // One NM north XFB comes within 450 NM: four in range, three counted.
  SetAircraft(navdb::kRefLat + 1.0, navdb::kRefLong);
  BddNavaidEntry list[4]{};
  std::memset(&list[3], 0x5A, sizeof list[3]);
  ASSERT_EQ(Rec().GetVorIlsFreqList(list), DB_OK);
  EXPECT_STREQ(list[2].Navaid.szIdent, "XFA");
  const unsigned char* past = reinterpret_cast<const unsigned char*>(&list[3]);
  for (size_t i = 0; i < sizeof list[3]; ++i) ASSERT_EQ(past[i], 0x5A) << i;
}

TEST_F(A320Test, FrequencyOfIlsDmeOnlyGivesNothing) {
  // 108.5: the ILS IDSA and its DME n-uplet, no VOR.
  EXPECT_EQ(Rec().CountVorIlsFreq(108.5), 0);
  BddNavaidEntry list[2]{};
  EXPECT_EQ(Rec().GetVorIlsFreqList(list), DB_NOT_FOUND);
  // Nor a list without a count before it.
  EXPECT_EQ(Rec().GetVorIlsFreqList(list), DB_NOT_FOUND);
}

// ---- VOR-and-ILS box ----

// The VOR-and-ILS list fetched a part at a time, parts starting among the
// VOR, the ILS DME and the ILS with their DME at the ILS: the whole list.
TEST_F(A320Test, VorIlsBoxPartsAreTheWholeListCutUp) {
  const int32_t n = Rec().CountVorIlsInBox(2400.0, 3400.0, 0.0, 600.0);
  ASSERT_GT(n, 3);
  std::vector<BddNavaidEntry> whole(static_cast<size_t>(n));
  ASSERT_EQ(Rec().GetVorIlsInBox(whole.data()), DB_OK);
  for (int32_t size = 1; size <= 3; ++size) {
    for (int32_t first = 0; first < n; first += size) {
      std::vector<BddNavaidEntry> part(static_cast<size_t>(size));
      ASSERT_EQ(Rec().GetVorIlsInBoxPart(part.data(), first, size), std::min(size, n - first));
      for (int32_t i = 0; i < std::min(size, n - first); ++i) {
        const BddNavaid& a = part[static_cast<size_t>(i)].Navaid;
        const BddNavaid& b = whole[static_cast<size_t>(first + i)].Navaid;
        EXPECT_STREQ(a.szIdent, b.szIdent) << first + i;
        EXPECT_EQ(a.lClass, b.lClass) << first + i;
        EXPECT_EQ(a.dLat, b.dLat) << first + i;
      }
    }
  }
}

TEST_F(A320Test, VorIlsBoxShowsEachIlsDmeOnce) {
  // N44..N48, E004..E006: IOAL (DME at the ILS), IDSA and its DME DDSA.
  const int32_t n = Rec().CountVorIlsInBox(2640.5, 2880.0, 240.5, 360.0);
  ASSERT_GT(n, 0);
  std::vector<BddNavaidEntry> list(n + 1);
  std::memset(&list[n], 0x5A, sizeof list[n]);
  ASSERT_EQ(Rec().GetVorIlsInBox(list.data()), DB_OK);
  int32_t ioal = 0, ddsa = 0, idsa = 0;
  for (int32_t i = 0; i < n; ++i) {
    const BddNavaid& e = list[i].Navaid;
    EXPECT_NE(e.szIdent[0], 0) << "entry " << i << " of " << n << " not written";
    if (std::strcmp(e.szIdent, "IOAL") == 0) {
      ++ioal;
      EXPECT_EQ(e.lClass, BDD_CLASS_DME);
      EXPECT_STREQ(e.szDmeIdent, "IOAL");
      EXPECT_DOUBLE_EQ(e.dDmeLat, 2700.0);
      EXPECT_DOUBLE_EQ(e.dDmeLong, 301.5);
    }
    if (std::strcmp(e.szIdent, "DDSA") == 0) ++ddsa;
    if (std::strcmp(e.szIdent, "IDSA") == 0) ++idsa;
  }
  EXPECT_EQ(ioal, 1);
  EXPECT_EQ(ddsa, 1);
  EXPECT_EQ(idsa, 0);
  const unsigned char* past = reinterpret_cast<const unsigned char*>(&list[n]);
  for (size_t i = 0; i < sizeof list[n]; ++i) ASSERT_EQ(past[i], 0x5A) << i;
}

TEST_F(A320Test, VorIlsBoxCountsOnlyColocatedIlsOfThirdSelection) {
  // A box around IOAL alone (no VOR, no DME n-uplet): one entry, by the ILS.
  ASSERT_EQ(Rec().CountVorIlsInBox(2699.75, 2700.25, 301.25, 301.75), 1);
  BddNavaidEntry e{};
  ASSERT_EQ(Rec().GetVorIlsInBox(&e), DB_OK);
  EXPECT_STREQ(e.Navaid.szIdent, "IOAL");
  // A box around IDSA's DME alone: the DME n-uplet, by its own ident.
  ASSERT_EQ(Rec().CountVorIlsInBox(2820.75, 2821.25, 299.75, 300.25), 1);
  ASSERT_EQ(Rec().GetVorIlsInBox(&e), DB_OK);
  EXPECT_STREQ(e.Navaid.szIdent, "DDSA");
}

// ---- airways ----

class A320AirwayTest : public A320Test {
 protected:
  void SetUp() override {
    A320Test::SetUp();
    navdb::NavDb db = navdb::SampleNavDb();
    // IDENT NO FIX ICAO MAGCOURSE ROUTEDIST WPTCODE; the second fix is nowhere.
    db.Add(kAirways, {"XA9", 10, "XWA01", "XA", 905, 1237, "E"});
    db.Add(kAirways, {"XA9", 20, "XNONE", "XA", 3599, 9, "V"});
    Load(db);
  }
};

TEST_F(A320AirwayTest, LegsAreReadNotResolved) {
  static_assert(sizeof(BddAirwayLeg) == 32);
  ASSERT_EQ(Rec().SelAirway("XA9"), 2);
  BddAirwayLeg legs[2]{};
  ASSERT_EQ(Rec().GetAirwayLegs(legs), DB_OK);
  EXPECT_STREQ(legs[0].szAirway, "XA9");
  EXPECT_STREQ(legs[0].szFix, "XWA01");
  EXPECT_STREQ(legs[0].szIcao, "XA");
  EXPECT_EQ(legs[0].lMagCourse, 90);
  EXPECT_EQ(legs[0].lRouteDist, 123);
  EXPECT_STREQ(legs[0].szWptCode, "E");
  EXPECT_STREQ(legs[1].szFix, "XNONE");
  EXPECT_EQ(legs[1].lMagCourse, 359);
  EXPECT_EQ(legs[1].lRouteDist, 0);
  // An unknown fix is not looked for: no news line.
  EXPECT_EQ(host_->Events().find("not found"), std::string::npos) << host_->Events();
}

// ---- nearest match ----

TEST_F(A320Test, NavaidNearTakesNullIcaoAndNullRecord) {
  // Existence only: nothing is read or written.
  EXPECT_EQ(Rec().GetNavaidNear("XDP", "XA", 0.0, 0.0, nullptr), DB_OK);
  EXPECT_EQ(Rec().GetNavaidNear("XDP", nullptr, 0.0, 0.0, nullptr), DB_OK);
  EXPECT_EQ(Rec().GetNavaidNear("XNOPE", nullptr, 0.0, 0.0, nullptr), DB_NOT_FOUND);
  EXPECT_EQ(Rec().GetNavaidNear("XDP", "XB", 0.0, 0.0, nullptr), DB_NOT_FOUND);
  // Without ICAO code the ident alone selects: IDUP of XA and of XB.
  BddNavaidPos p{};
  ASSERT_EQ(Rec().GetNavaidNear("IDUP", nullptr, 2900.0, 300.5, &p), DB_OK);
  EXPECT_DOUBLE_EQ(p.dLat, 2900.0);
  ASSERT_EQ(Rec().GetNavaidNear("IDUP", nullptr, 2700.0, 300.5, &p), DB_OK);
  EXPECT_DOUBLE_EQ(p.dLat, 2730.0);
}

// ---- company routes ----

TEST_F(A320Test, AirwayLineOfIcaoXxKeepsItsToText) {
  BddAirport o{};
  ASSERT_EQ(Rec().SelCoRteFromTo("XAOR", "XA", "XADS", "XA", &o), DB_OK);
  ASSERT_EQ(Rec().lNbCoRtes, 2);
  ASSERT_EQ(Rec().lNbCoRteRows, 13);
  std::vector<BddCoRteEntry> routes(2);
  std::vector<BddCoRteTexts> texts(13);
  ASSERT_EQ(Rec().FormatCoRteLegs(routes.data(), texts.data()), DB_OK);
  ASSERT_STREQ(routes[1].szIdent, "XAODS02");
  // XAODS02's airway leg: XA1 to XWA02, ICAO FIX "xx".
  const BddCoRteTexts& t = texts[routes[1].lFirstText / 2 + 1];
  EXPECT_STREQ(t.szVia, "XA1");
  EXPECT_STREQ(t.szTo, "XWA02");
  // XAODS01's airway leg of ICAO FIX "XA" reads the same.
  EXPECT_STREQ(texts[1].szVia, "XA1");
  EXPECT_STREQ(texts[1].szTo, "XWA02");
}

// ---- ident checks ----

TEST_F(A320Test, VorCheckKeepsDuplicatesInSelectionOrderAndSelectsWithTwelve) {
  // XDP at 30 NM and at 200 NM north of REF; the aircraft near the second.
  SetAircraft(2899.0, 300.0);
  Rec().lSide = 0;
  BddNavaid vor{};
  int32_t tuple = -1;
  ASSERT_EQ(Rec().ChkVorIdent(7, "XDP", &vor, &tuple), DB_SEVERAL);
  ASSERT_EQ(Rec().lNbDup[0], 2);
  // Not sorted by distance: the n-uplets in selection order.
  const int32_t first = navdb::SampleNavDb().Find(kVor, 0, "XDP");
  ASSERT_GE(first, 0);
  Rec().lDupFirst[0] = 2;
  ASSERT_EQ(Rec().ChkVorIdent(12, "XDP", &vor, &tuple), DB_OK);
  EXPECT_EQ(tuple, first + 1);
  EXPECT_DOUBLE_EQ(vor.dLat, 2900.0);
  // 13 is no operation of this edition's checks.
  EXPECT_NE(Rec().ChkVorIdent(13, "XDP", &vor, &tuple), DB_OK);
}

// ---- procedures ----

void Leg(navdb::NavDb& db, const char* ident, const char* apt, int32_t no, int32_t type,
         Field desc = NV) {
  db.Add(kProc, {ident, apt, "XA", NV, no, NV, NV, desc, NV, "TF", NV, NV, NV, NV, NV, NV, NV,
                 NV, NV, NV, NV, NV, NV, type});
}

class A320ProcTest : public A320Test {
 protected:
  void SetUp() override {
    A320Test::SetUp();
    navdb::NavDb db = navdb::SampleNavDb();
    for (auto [name, type] : {std::pair{"V26", kProcVor}, std::pair{"I08R", kProcIls},
                              std::pair{"R08R", kProcRnav}, std::pair{"L27", kProcLoc}}) {
      Leg(db, name, "XAPR", 10, type, "AB");
      Leg(db, name, "XAPR", 20, type);
    }
    // A back-course approach: no approach TYPE in this edition.
    Leg(db, "B09", "XAPR", 10, kProcBackCourse);
    Load(db);
  }
};

TEST_F(A320ProcTest, ApproachesListInTheEditionOrder) {
  ASSERT_EQ(Rec().CountApprs("XAPR", "XA"), 4);
  char slots[4][20];
  std::memset(slots, '#', sizeof slots);
  ASSERT_EQ(Rec().GetApprList(&slots[0][0]), DB_OK);
  EXPECT_STREQ(slots[0], "I08R");
  EXPECT_STREQ(slots[1], "L27");
  EXPECT_STREQ(slots[2], "R08R");
  EXPECT_STREQ(slots[3], "V26");
}

TEST_F(A320ProcTest, ApproachLetterCodes) {
  const std::pair<char, int32_t> codes[] = {{'I', 0}, {'L', 1}, {'B', 2}, {'P', 3}, {'R', 4},
                                            {'V', 5}, {'N', 6}, {'X', 7}, {'\0', 7}};
  for (auto [c, code] : codes) EXPECT_EQ(ApprLetterCode(c), code) << c;
}

TEST_F(A320ProcTest, BackCourseApproachHasNoLegs) {
  EXPECT_EQ(Rec().CountApprLegs("XAPR", "XA", "B09"), 0);
  ASSERT_EQ(Rec().CountApprLegs("XAPR", "XA", "I08R"), 2);
  BddProcLeg legs[2]{};
  ASSERT_EQ(Rec().GetApprLegs(legs), DB_OK);
  EXPECT_STREQ(legs[0].szDesc, "AB");  // as read, not padded
  EXPECT_STREQ(legs[1].szDesc, "");
}

}  // namespace
