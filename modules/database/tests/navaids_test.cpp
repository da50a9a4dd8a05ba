// Navaid queries by ident, the ident checks and the nearest-match queries on
// the sample database (with the test's own rows where it lacks a case).
#include <cstring>
#include <string>

#include "fixture.h"

namespace {

using namespace database;
using namespace navconv;
using dbtest::LayerTest;
using navdb::NV;

// Turns a class text such as "V T" into the bits stored in a row, so the rows below stay readable.
int32_t Cls(const char* t) { return NavaidClassBits(t); }

// Adds the test's own rows to the sample and loads the result before each test. db_ stays at hand
// as the reference: row numbers expected from the services are looked up in it. A test that adds
// rows to it must call Load again before the services can see them.
class NavaidTest : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    db_ = navdb::SampleNavDb();
    // One ILS ident at both ends of one runway pair, 27R first.
    db_.Add(kIls, {"IDBL", "XA", 2699.0, 301.0, 109.9, 0, Cls("1 T"), NV, NV, NV, NV, 2700,
                   "XAOR27R"});
    // Added after 27R, so a search that fits both ends meets 27R first.
    db_.Add(kIls, {"IDBL", "XA", 2698.0, 301.0, 109.9, 0, Cls("1 T"), NV, NV, NV, NV, 2700,
                   "XAOR27L"});
    // Three ILS of one ident, selection order 30, 10, 20 NM north of REF.
    for (double lat : {2730.0, 2710.0, 2720.0})
      db_.Add(kIls, {"ITRI", "XA", lat, 300.0, 108.7, 0, Cls("1 T"), NV, NV, NV, NV, 900, NV});
    // 55 NDB of one ident.
    for (int i = 0; i < 55; ++i)
      db_.Add(kNdb, {"XFIF", "XA", 2600.0 + i, 300.0, 350.0, 0, Cls("H U")});
    // A waypoint ident in the en-route region, two terminal regions and another area.
    db_.Add(kWaypoint, {"XWDUP", "XA", 2701.0, 300.0, "XADS"});
    // In region XAOR, 3 NM north of the reference point, so farther than the XADS one at 1 NM.
    db_.Add(kWaypoint, {"XWDUP", "XA", 2703.0, 300.0, "XAOR"});
    // The nearest of the ident at half a minute of latitude, but under another code, so it wins
    // only when no code is given.
    db_.Add(kWaypoint, {"XWDUP", "XB", 2700.5, 300.0, "ENRT"});
    // A VOR and an NDB of one ident at one distance.
    db_.Add(kVor, {"XTIE", "XA", 2720.0, 300.0, 112.1, 0, Cls("V T")});
    // 20 NM south of the reference point, while the VOR above is 20 NM north.
    db_.Add(kNdb, {"XTIE", "XA", 2680.0, 300.0, 320.0, 0, Cls("H U")});
    // Comes after the last row is added, since the services search the loaded tables and not db_.
    Load(db_);
    SetAircraft(navdb::kRefLat, navdb::kRefLong);
  }
  // Column 0 is the ident, and the first row with it is returned. A twin stored right after it is
  // at RowOf + 1.
  int32_t RowOf(int tpl, const std::string& ident) { return db_.Find(tpl, 0, ident); }
  // One entry of a side's list of duplicates, counted from 0, whereas lDupFirst counts from 1.
  const BddDupName& Entry(int32_t i, int32_t side = 0) { return DupList(side)[i]; }

  navdb::NavDb db_;
};

// ---- nearest matches ----

TEST_F(NavaidTest, NearestNavaidOfAnIdentAndCode) {
  // The reference point keeps longitude 300, so distances are plain differences of latitude in
  // minutes. From 2950 the XDP at 2900 is 50 NM away and the one at 2730 is 220, which turns the
  // answer of the first case round.
  struct Case {
    const char* ident;
    double refLat;
    double lat;  // of the navaid returned
    int32_t cls;
  } cases[] = {
      {"XDP", navdb::kRefLat, 2730.0, BDD_CLASS_VOR_DME},  // 30 NM, not the 200 NM twin
      {"XDP", 2950.0, 2900.0, BDD_CLASS_VOR_DME},
      {"XNB", navdb::kRefLat, 2710.0, BDD_CLASS_NDB},  // NDB at 10 NM beats the VOR at 300
      {"XNB", 3010.0, 3000.0, BDD_CLASS_VOR_DME},
      {"XTIE", navdb::kRefLat, 2720.0, BDD_CLASS_VOR},  // a tie keeps the VOR met first
      {"IDUP", navdb::kRefLat, 2730.0, BDD_CLASS_ILS},  // an ILS alone is a candidate
  };
  for (const Case& c : cases) {
    BddNavaidPos p{};
    ASSERT_EQ(GetNavaidNear(c.ident, "XA", c.refLat, 300.0, &p), DB_OK) << c.ident;
    EXPECT_DOUBLE_EQ(p.dLat, c.lat) << c.ident << " from " << c.refLat;
    EXPECT_EQ(p.lClass, c.cls) << c.ident << " from " << c.refLat;
  }
  BddNavaidPos p{};
  ASSERT_EQ(GetNavaidNear("XOR", "XA", 2700.0, 300.0, &p), DB_OK);
  // The variation keeps its fraction in this record.
  EXPECT_DOUBLE_EQ(p.dMagVar, 1.5);
  EXPECT_DOUBLE_EQ(p.dLong, 300.0);
  EXPECT_EQ(GetNavaidNear("XDP", "XB", 2700.0, 300.0, &p), DB_NOT_FOUND);
  // A null ident or record gives the same answer as an ident that does not exist.
  EXPECT_EQ(GetNavaidNear(nullptr, "XA", 2700.0, 300.0, &p), DB_NOT_FOUND);
  EXPECT_EQ(GetNavaidNear("XDP", "XA", 2700.0, 300.0, nullptr), DB_NOT_FOUND);
}

TEST_F(NavaidTest, AVorOfTheIdentAnywhereHidesEveryIls) {
  // At 3300 this VOR is 570 NM from the reference point used below, while an ILS of the same ident
  // lies at 2730. The VOR is still returned, so distance is not compared between the two kinds.
  db_.Add(kVor, {"IDUP", "XA", 3300.0, 300.0, 113.0, 0, Cls("V T")});
  Load(db_);
  BddNavaidPos p{};
  ASSERT_EQ(GetNavaidNear("IDUP", "XA", 2730.0, 300.5, &p), DB_OK);
  EXPECT_DOUBLE_EQ(p.dLat, 3300.0);
  EXPECT_EQ(p.lClass, BDD_CLASS_VOR);
}

TEST_F(NavaidTest, EmptySchemaWithOnePilotVor) {
  // No ILS and no NDB n-uplet: the library refuses their selections.
  ASSERT_EQ(CreateEmptySchema(), DB_OK);
  // A pilot's navaid is added as a row of the loaded tables, so the ordinary searches find it
  // without a path of their own.
  PilotNavaidTuple vor{};
  vor.lKind = BDD_CLASS_VOR;
  std::strcpy(vor.szIdent, "PVOR");
  std::strcpy(vor.szIcao, "01");
  vor.dLat = 2750.0;
  vor.dLong = 310.0;
  vor.dFreq = 112.0;
  vor.lClass = BDD_CLASS_VOR;
  int32_t row = -1;
  ASSERT_EQ(AddPilotNavaidTuple(vor, &row), DB_OK);
  BddNavaidPos p{};
  ASSERT_EQ(GetNavaidNear("PVOR", "01", 2700.0, 300.0, &p), DB_OK);
  EXPECT_DOUBLE_EQ(p.dLat, 2750.0);
  EXPECT_EQ(p.lClass, BDD_CLASS_VOR);
  // The same holds for the search by ident: the refused selections on the empty relations must not
  // hide the VOR that was found.
  EXPECT_EQ(SelNavaidIdent("PVOR", -1), DB_OK);
  EXPECT_STREQ(Cur().Navaid.szIdent, "PVOR");
}

TEST_F(NavaidTest, NearestWaypointByRegion) {
  // With a region, the candidates are that region's waypoints and the en-route ones. From 2700 the
  // XAOR one at 2703 wins over the en-route one at 3300, and from 3290 the en-route one is 10 NM
  // away against 587.
  struct Case {
    const char* icao;
    const char* region;
    double refLat;
    double lat;
  } cases[] = {
      {"XA", "XAOR", 2700.0, 2703.0},   // the region's own, not XADS's nearer one
      {"XA", "XAOR", 3290.0, 3300.0},   // an en-route one
      {"XA", "XADS", 2700.0, 2701.0},
      {"XA", "", 2700.0, 2701.0},       // no region: ident and code
      {nullptr, "XAOR", 2700.0, 2700.5},  // no code: the ident alone
  };
  for (const Case& c : cases) {
    BddMapPoint p{};
    ASSERT_EQ(GetWptNear("XWDUP", c.icao, c.region, c.refLat, 300.0, &p), DB_OK) << c.region;
    // A null code is printed as a word, because streaming a null char pointer is undefined.
    EXPECT_DOUBLE_EQ(p.dLat, c.lat) << (c.icao ? c.icao : "null") << " " << c.region;
    EXPECT_STREQ(p.szIdent, "XWDUP");
  }
  BddMapPoint p{};
  EXPECT_EQ(GetWptNear("XTM01", "XA", "XAOR", 2815.0, 300.0, &p), DB_OK);
  // The match in XAOR is 110 NM from the reference point and is still the answer, as the region
  // limits the search before distance counts.
  EXPECT_DOUBLE_EQ(p.dLat, 2705.0);
  // An unknown region finds nothing; the search does not fall back to ident and code.
  EXPECT_EQ(GetWptNear("XTM01", "XA", "XBAD", 2700.0, 300.0, &p), DB_NOT_FOUND);
  EXPECT_EQ(GetWptNear("XWDUP", "XC", "", 2700.0, 300.0, &p), DB_NOT_FOUND);
  // Without a record the service only tells that the waypoint exists.
  EXPECT_EQ(GetWptNear("XWA02", "XA", "", 2700.0, 300.0, nullptr), DB_OK);
  EXPECT_EQ(GetWptNear("XNONE", "XA", "", 2700.0, 300.0, nullptr), DB_NOT_FOUND);
}

TEST_F(NavaidTest, NearestAirport) {
  BddAirport a{};
  a.lElev = 1234;  // not written
  ASSERT_EQ(GetAptNear("XADU", "XB", 2700.0, 300.0, &a), DB_OK);
  EXPECT_STREQ(a.szName, "XADU");
  EXPECT_DOUBLE_EQ(a.dLat, 2900.0);
  EXPECT_EQ(a.lElev, 1234);
  EXPECT_EQ(GetAptNear("XADU", "XC", 2700.0, 300.0, &a), DB_NOT_FOUND);
}

// The key is the airport ident followed by the designator without its "RW": XAOR with RW09L gives
// XAOR09L. The code is compared as well, so the right key with code XB finds nothing.
TEST_F(NavaidTest, RunwayKeyFromAirportAndDesignator) {
  BddRunway r{};
  ASSERT_EQ(GetRwy("XAOR", "XA", "RW09L", &r), DB_OK);
  EXPECT_STREQ(r.szRwy, "09L");
  EXPECT_STREQ(r.szLocIdent, "IOAL");
  ASSERT_EQ(GetRwy("XADU", "XB", "RW09", &r), DB_OK);
  EXPECT_STREQ(r.szRwy, "09");
  EXPECT_DOUBLE_EQ(r.dLat, 2900.0);
  EXPECT_EQ(r.lThreshElev, 15);
  // Leaves a filled record behind, so the failing call below has something to clear.
  ASSERT_EQ(GetRwy("XAOR", "XA", "RW27R", &r), DB_OK);
  EXPECT_STREQ(r.szRwy, "27R");
  // A 3-letter airport ends the key there; a failure clears the record.
  EXPECT_EQ(GetRwy("XAO", "XA", "RW09L", &r), DB_NOT_FOUND);
  EXPECT_STREQ(r.szRwy, "");
  EXPECT_DOUBLE_EQ(r.dLat, 0.0);
  EXPECT_EQ(GetRwy("XAOR", "XB", "RW09L", &r), DB_NOT_FOUND);
  // The whole key must match. RW09 does not stand for 09L or 09R here, unlike in SelIlsIdent,
  // where RW27 finds 27R.
  EXPECT_EQ(GetRwy("XAOR", "XA", "RW09", &r), DB_NOT_FOUND);
}

TEST_F(NavaidTest, RunwayWhoseCursorCannotBePlacedIsNotFound) {
  // The selection counts its runway but its cursor does not move onto it:
  // no runway was read, so none is answered, and the last one is not kept.
  BddRunway r{};
  // Fills the record with another runway first; without that, a stale answer could not be told
  // from a cleared one.
  ASSERT_EQ(GetRwy("XAOR", "XA", "RW27R", &r), DB_OK);
  ASSERT_STREQ(r.szRwy, "27R");
  // Replaces one function of the module's table of library calls. The selection still counts its
  // runway, and just the step onto the first row fails.
  const auto real = Ctx().bdd.GetFirstSelect;
  Ctx().bdd.GetFirstSelect = [](const char*, const char*) -> uint8_t { return BDD_ERR_INDEX; };
  const int32_t answer = GetRwy("XAOR", "XA", "RW09L", &r);
  // Put back before the checks, so the replaced function serves this one call and no later one.
  Ctx().bdd.GetFirstSelect = real;
  EXPECT_EQ(answer, DB_NOT_FOUND);
  EXPECT_STREQ(r.szRwy, "");
  EXPECT_DOUBLE_EQ(r.dLat, 0.0);
  EXPECT_STREQ(r.szLocIdent, "");
}

// ---- by ident and code ----

TEST_F(NavaidTest, IlsOfARunwayByItsDesignator) {
  BddIlsNavaid ils{};
  // A designator without a side letter fits both rows, and the first in the table is returned.
  ASSERT_EQ(SelIlsIdent("IDBL", "RW27", &ils), DB_OK);  // first of 27R and 27L
  EXPECT_STREQ(ils.szRwyIdent, "XAOR27R");
  ASSERT_EQ(SelIlsIdent("IDBL", "RW27L", &ils), DB_OK);
  EXPECT_STREQ(ils.szRwyIdent, "XAOR27L");
  EXPECT_DOUBLE_EQ(ils.dLat, 2698.0);

  // The DME values come from a second row, DDSA. It has its own position, one minute south of the
  // localiser at 2822, and its own elevation, which fills lDmeElev while lElev stays 0.
  ASSERT_EQ(SelIlsIdent("IDSA", "RW36", &ils), DB_OK);  // with its companion DME row
  EXPECT_STREQ(ils.szIdent, "IDSA");
  EXPECT_STREQ(ils.szDmeIdent, "DDSA");
  EXPECT_EQ(ils.lDmeElev, 300);
  EXPECT_EQ(ils.lElev, 0);
  EXPECT_DOUBLE_EQ(ils.dDmeLat, 2821.0);
  EXPECT_DOUBLE_EQ(ils.dLat, 2822.0);
  EXPECT_DOUBLE_EQ(ils.dFreq, 108.5);
  EXPECT_EQ(ils.lClass, BDD_CLASS_ILS_DME);
  EXPECT_DOUBLE_EQ(ils.Course.dDeg, 360.0);
  EXPECT_EQ(ils.Course.lMagnetic, 1);

  ASSERT_EQ(SelIlsIdent("IOAR", "RW09R", &ils), DB_OK);  // no companion: its own elevation
  EXPECT_EQ(ils.Course.lMagnetic, 0);
  EXPECT_DOUBLE_EQ(ils.Course.dDeg, 90.5);
  // Without a companion row the DME position stays zero.
  EXPECT_DOUBLE_EQ(ils.dDmeLat, 0.0);
  EXPECT_EQ(ils.lMagVar, 1);

  // Filled with a byte pattern so that each field checked below must have been written by the
  // failing call.
  std::memset(&ils, 0x5A, sizeof ils);
  EXPECT_EQ(SelIlsIdent("IDBL", "RW09", &ils), DB_NOT_FOUND);
  EXPECT_STREQ(ils.szIdent, "");
  EXPECT_DOUBLE_EQ(ils.dFreq, 0.0);
  EXPECT_STREQ(ils.szRwyIdent, "");
  EXPECT_DOUBLE_EQ(ils.Course.dDeg, 0.0);
  // A cleared course has its magnetic flag set to 1, so filling the record with zeros would not be
  // enough.
  EXPECT_EQ(ils.Course.lMagnetic, 1);
  // A designator with no runway number fits nothing, although the ident exists.
  EXPECT_EQ(SelIlsIdent("IOAR", "RW", &ils), DB_NOT_FOUND);
  EXPECT_EQ(SelIlsIdent("IXNL", "RW18", &ils), DB_NOT_FOUND);  // no runway ident
}

TEST_F(NavaidTest, VorAndNdbByIdentAndCode) {
  BddNavaid v{};
  int32_t tuple = 99;
  ASSERT_EQ(SelVorIdent("XSA", "XA", &v, &tuple), DB_OK);
  EXPECT_EQ(tuple, RowOf(kVor, "XSA"));
  EXPECT_DOUBLE_EQ(v.dLat, 2710.0);  // at its DME
  EXPECT_STREQ(v.szDmeIdent, "XSA");
  EXPECT_EQ(v.lDmeElev, 200);
  std::memset(&v, 0x5A, sizeof v);
  EXPECT_EQ(SelVorIdent("XSA", "XB", &v, &tuple), DB_NOT_FOUND);
  // A search that finds nothing sets the tuple to -1. The Chk services differ: on a failure they
  // leave it as it was.
  EXPECT_EQ(tuple, -1);
  EXPECT_STREQ(v.szIdent, "");
  EXPECT_DOUBLE_EQ(v.dDmeLat, 0.0);

  BddNdbNavaid n{};
  ASSERT_EQ(SelNdbIdent("XOA", "XA", &n), DB_OK);
  EXPECT_STREQ(n.szAirport, "XAOR");
  EXPECT_DOUBLE_EQ(n.dFreq, 375.0);
  EXPECT_EQ(n.lMagVar, 1);
  std::memset(&n, 0x5A, sizeof n);
  EXPECT_EQ(SelNdbIdent("XOA", "XB", &n), DB_NOT_FOUND);
  EXPECT_STREQ(n.szAirport, "");
  EXPECT_EQ(n.lClass, 0);

  // Null texts or records write nothing.
  tuple = 7;
  EXPECT_EQ(SelVorIdent(nullptr, "XA", &v, &tuple), DB_NOT_FOUND);
  EXPECT_EQ(tuple, 7);
  EXPECT_EQ(SelVorIdent("XSA", "XA", nullptr, &tuple), DB_NOT_FOUND);
  EXPECT_EQ(tuple, 7);
  EXPECT_EQ(SelNdbIdent("XOA", nullptr, &n), DB_NOT_FOUND);
}

// Row 0 is a valid answer. A service that took index 0 for "nothing found" would pass the other
// tests and fail here, so each is asked for the first row of its relation.
TEST_F(NavaidTest, FirstNupletOfEachRelationIsFound) {
  ASSERT_EQ(RowOf(kVor, "XOR"), 0);
  ASSERT_EQ(RowOf(kIls, "IOAL"), 0);
  ASSERT_EQ(RowOf(kNdb, "XNB"), 0);
  BddNavaid v{};
  BddIlsNavaid ils{};
  BddNdbNavaid n{};
  BddNavaidPos p{};
  BddMapPoint w{};
  BddAirport a{};
  BddRunway r{};
  // Reset to -5 before each call that returns a tuple, so the 0 expected afterwards must come from
  // that call.
  int32_t tuple = -5;
  EXPECT_EQ(SelVorIdent("XOR", "XA", &v, &tuple), DB_OK);
  EXPECT_EQ(tuple, 0);
  EXPECT_EQ(SelNdbIdent("XNB", "XA", &n), DB_OK);
  EXPECT_EQ(SelIlsIdent("IOAL", "RW09L", &ils), DB_OK);
  EXPECT_EQ(SelNavIcao(BDD_CLASS_ILS, "IOAL", "XA"), DB_OK);
  tuple = -5;
  EXPECT_EQ(ChkVorIdent(FIELD_OP_CHECK, "XOR", &v, &tuple), DB_OK);
  EXPECT_EQ(tuple, 0);
  tuple = -5;
  EXPECT_EQ(ChkIlsIdent(FIELD_OP_CHECK, "IOAL", &ils, &tuple), DB_OK);
  EXPECT_EQ(tuple, 0);
  tuple = -5;
  EXPECT_EQ(ChkNdbIdent(FIELD_OP_CHECK, "XNB", &n, &tuple), DB_OK);
  EXPECT_EQ(tuple, 0);
  EXPECT_EQ(GetNavaidNear("XOR", "XA", 2700.0, 300.0, &p), DB_OK);
  EXPECT_EQ(GetNavaidNear("IOAL", "XA", 2700.0, 300.0, &p), DB_OK);
  EXPECT_EQ(GetWptNear("XWA01", "XA", "", 2700.0, 300.0, &w), DB_OK);
  EXPECT_EQ(GetAptNear("XAOR", "XA", 2700.0, 300.0, &a), DB_OK);
  EXPECT_EQ(GetRwy("XAOR", "XA", "RW09L", &r), DB_OK);
}

// ---- the NAVAID page's pick ----

TEST_F(NavaidTest, SelNavIcaoSearchesTheRelationOfTheClass) {
  // A class searches more than its exact kind: DME finds the ILS IDSA and also XDM, and VOR finds
  // XTC and XDM. It does not find everything, since XTC answers to TACAN and VOR but not to DME.
  struct Case {
    int32_t cls;
    const char* ident;
    int32_t found;
  } cases[] = {
      {BDD_CLASS_DME, "IDSA", DB_OK},   {BDD_CLASS_LOC, "IDSA", DB_OK},
      {BDD_CLASS_ILS, "IDSA", DB_OK},   {BDD_CLASS_ILS_DME, "IDSA", DB_OK},
      {BDD_CLASS_TACAN, "XTC", DB_OK},  {BDD_CLASS_VOR, "XTC", DB_OK},
      {BDD_CLASS_NDB, "XOA", DB_OK},    {BDD_CLASS_DME, "XTC", DB_NOT_FOUND},
      {BDD_CLASS_DME, "XDM", DB_OK},    {BDD_CLASS_VOR, "XDM", DB_OK},
      {BDD_CLASS_TACAN, "IDSA", DB_NOT_FOUND}, {BDD_CLASS_NDB, "XTC", DB_NOT_FOUND},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SelNavIcao(c.cls, c.ident, "XA"), c.found) << c.cls << " " << c.ident;

  // 3 is not one of the navaid classes. It is answered as not found, and the error line quotes the
  // three arguments.
  EXPECT_EQ(SelNavIcao(3, "XOR", "XA"), DB_NOT_FOUND);
  EXPECT_NE(Errors().find("SelNavIcao( iTypNav = 3, pszIdent = 'XOR', pszIcao = 'XA' )"),
            std::string::npos)
      << Errors();
}

TEST_F(NavaidTest, SelNavIcaoFillsTheSidesNavaidPage) {
  // The pick fills the page of the side set here, so the checks below also look at side 0, which
  // must stay as it was.
  Rec().lSide = 1;
  ASSERT_EQ(SelNavIcao(BDD_CLASS_ILS, "IDSA", "XA"), DB_OK);
  // A reference to the live page: the later picks in this test change what v shows.
  const NavaidPageValues& v = NavaidPage(1);
  EXPECT_STREQ(v.szNavaidIdent, "IDSA");
  EXPECT_DOUBLE_EQ(v.dNavaidLat, 2822.0);
  EXPECT_STREQ(v.szNavaidClass, "ILSDME");
  EXPECT_STREQ(v.szNavaidRwy, "XADS36");
  EXPECT_DOUBLE_EQ(v.NavaidBrg.dDeg, 360.0);
  EXPECT_EQ(v.lNavaidCat, 1);
  EXPECT_DOUBLE_EQ(v.dNavaidFreq, 108.5);
  EXPECT_EQ(v.lNavaidRangeCode, 0);
  EXPECT_EQ(v.lNavaidRange, 40);
  const SDatabase& db = Rec();
  EXPECT_EQ(db.lNavaidClass[1], BDD_CLASS_ILS_DME);
  EXPECT_EQ(db.lIdentFound[1], 1);
  EXPECT_EQ(db.lNavaidHasDme[1], 1);
  // Fields are interleaved as 2 * field + side. On side 1 all but fields 3 and 4 now show a value;
  // on side 0 fields 0 and 1 do, and the rest still show boxes.
  for (int32_t f = 0; f < 16; ++f) {
    const int32_t want = (f == 2 || f >= 5 || f <= 1) ? FIELD_VALUE : FIELD_BOXES;
    EXPECT_EQ(db.dfNavaid[2 * f + 1].lState, want) << "field " << f;
    const int32_t side0 = f <= 1 ? FIELD_VALUE : FIELD_BOXES;
    EXPECT_EQ(db.dfNavaid[2 * f].lState, side0) << "field " << f << " of side 0";
  }
  // The field points at the page's own value, so a new pick shows without setting the pointer
  // again.
  EXPECT_EQ(db.dfNavaid[2 * 12 + 1].pValue, &v.dNavaidFreq);
  EXPECT_EQ(db.dfNavaid[2 * 12 + 1].lFormat, 9);
  EXPECT_STREQ(NavaidPage(0).szNavaidIdent, "");

  // A VOR without DME ident; the magnetic variation is not truncated.
  ASSERT_EQ(SelNavIcao(BDD_CLASS_VOR, "XOR", "XA"), DB_OK);
  EXPECT_DOUBLE_EQ(v.dNavaidMagVar, 1.5);
  EXPECT_EQ(v.lNavaidElev, 420);
  ASSERT_EQ(SelNavIcao(BDD_CLASS_VOR, "XFR", "XA"), DB_OK);
  // The ILS picked first had set this flag to 1, so a pick without a DME has to clear it.
  EXPECT_EQ(db.lNavaidHasDme[1], 0);

  // Nothing found: nothing changes.
  Rec().lIdentFound[1] = 0;
  // A copy, unlike v, so the comparison after the failed pick sees any change to the live page.
  const NavaidPageValues before = v;
  EXPECT_EQ(SelNavIcao(BDD_CLASS_VOR, "XOR", "XB"), DB_NOT_FOUND);
  EXPECT_EQ(db.lIdentFound[1], 0);
  EXPECT_EQ(0, std::memcmp(&before, &v, sizeof v));
  EXPECT_EQ(SelNavIcao(BDD_CLASS_VOR, nullptr, "XA"), DB_NOT_FOUND);
}

// ---- ident checks ----

TEST_F(NavaidTest, CheckWithSeveralMatchesFillsTheSortedList) {
  // From here the second XDP row, at 2900, is 50 NM away and the first, at 2730, is 220, so
  // sorting has to reverse the table order.
  SetAircraft(2950.0, 300.0);
  for (int32_t i = 0; i < 2; ++i) {
    DupList(0)[i].lClass = 77;  // left alone by a navaid check
    DupList(0)[i].dMagVar = 1.25;
  }
  BddNavaid v{};
  // With several matches there is no single navaid to return, so the record and the tuple must
  // keep these values until one is selected.
  std::strcpy(v.szIdent, "KEEP");
  int32_t tuple = -7;
  EXPECT_EQ(ChkVorIdent(FIELD_OP_CHECK, "XDP", &v, &tuple), DB_SEVERAL);
  EXPECT_STREQ(v.szIdent, "KEEP");
  EXPECT_EQ(tuple, -7);
  const SDatabase& db = Rec();
  EXPECT_EQ(db.lNbDup[0], 2);
  EXPECT_EQ(db.lDupClass[0], BDD_CLASS_NAVAID);
  // Nearest first: the 200 NM one is 50 NM from the aircraft.
  EXPECT_EQ(Entry(0).lRow, RowOf(kVor, "XDP") + 1);
  EXPECT_EQ(Entry(1).lRow, RowOf(kVor, "XDP"));
  // The distance text is right-aligned in four characters, while dDist holds the number.
  EXPECT_STREQ(Entry(0).szDist, "  50");
  EXPECT_DOUBLE_EQ(Entry(1).dDist, 220.0);
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(Entry(i).lType, BDD_CLASS_VOR);
    EXPECT_STREQ(Entry(i).szLine, "*XDP");
    EXPECT_STREQ(Entry(i).szFreq, "114.50");
    EXPECT_STREQ(Entry(i).szIcao, "XA");
    EXPECT_EQ(Entry(i).lClass, 77);
    EXPECT_DOUBLE_EQ(Entry(i).dMagVar, 1.25);
  }
  // Whole degrees, with the minutes dropped: 2900 / 60 is 48.33, shown as 48N, and 300 / 60 is 5.
  EXPECT_STREQ(Entry(0).szPos, "48N/005E");
}

TEST_F(NavaidTest, CheckWithOneMatchLeavesTheList) {
  // Null outputs are answered as not found, even though the ident has two matches.
  ASSERT_EQ(ChkVorIdent(FIELD_OP_CHECK, "XDP", nullptr, nullptr), DB_NOT_FOUND);
  BddNavaid v{};
  int32_t tuple = -1;
  ASSERT_EQ(ChkVorIdent(FIELD_OP_CHECK, "XDP", &v, &tuple), DB_SEVERAL);
  // Copied before the next check, as Entry returns a reference into the live list.
  const BddDupName first = Entry(0);
  BddNdbNavaid n{};
  EXPECT_EQ(ChkNdbIdent(FIELD_OP_CHECK, "XOA", &n, &tuple), DB_OK);
  EXPECT_EQ(tuple, RowOf(kNdb, "XOA"));
  EXPECT_STREQ(n.szAirport, "XAOR");
  // One match sets the count to 1 without writing an entry, so entry 0 still describes an XDP
  // here. The list must not be read on the strength of the count alone.
  EXPECT_EQ(Rec().lNbDup[0], 1);
  EXPECT_EQ(0, std::memcmp(&first, &Entry(0), sizeof first));
}

TEST_F(NavaidTest, CheckFindsNoIlsDmeNupletAndClearsTheRecord) {
  BddIlsNavaid ils{};
  int32_t tuple = 3;
  // DDSA does exist in the ILS relation, but as the DME row belonging to IDSA, and the check does
  // not return such a row as an ILS.
  for (const char* ident : {"", "DDSA", "NONE"}) {
    std::memset(&ils, 0x5A, sizeof ils);
    EXPECT_EQ(ChkIlsIdent(FIELD_OP_CHECK, ident, &ils, &tuple), DB_NOT_FOUND) << ident;
    EXPECT_STREQ(ils.szIdent, "") << ident;
    EXPECT_DOUBLE_EQ(ils.dLat, 0.0) << ident;
    EXPECT_EQ(ils.Course.lMagnetic, 1) << ident;
  }
  // The record is cleared on failure but the tuple is left alone.
  EXPECT_EQ(tuple, 3);
}

TEST_F(NavaidTest, SelectTakesTheChosenEntryWithinTheList) {
  BddIlsNavaid ils{};
  int32_t tuple = -1;
  // Selecting works on the list this check leaves behind, so the check must come first.
  ASSERT_EQ(ChkIlsIdent(FIELD_OP_CHECK, "ITRI", &ils, &tuple), DB_SEVERAL);
  ASSERT_EQ(Rec().lNbDup[0], 3);
  Rec().lDupFirst[0] = 3;  // sorted: 10, 20, then 30 NM, the first n-uplet
  ASSERT_EQ(ChkIlsIdent(FIELD_OP_SELECT, "ITRI", &ils, &tuple), DB_OK);
  EXPECT_EQ(tuple, RowOf(kIls, "ITRI"));
  EXPECT_DOUBLE_EQ(ils.dLat, 2730.0);
  EXPECT_STREQ(ils.szIdent, "ITRI");

  // 4 is one past the three entries, 0 and -1 lie before the first, and 51 is beyond the 50 a list
  // can hold. Each clears the record and leaves the tuple.
  for (int32_t bad : {4, 0, -1, 51}) {
    Rec().lDupFirst[0] = bad;
    tuple = 99;
    std::memset(&ils, 0x5A, sizeof ils);
    EXPECT_EQ(ChkIlsIdent(FIELD_OP_SELECT, "ITRI", &ils, &tuple), DB_NOT_FOUND) << bad;
    EXPECT_STREQ(ils.szIdent, "") << bad;
    EXPECT_EQ(ils.Course.lMagnetic, 1) << bad;
    EXPECT_EQ(tuple, 99) << bad;
  }
  // An entry of another relation is not read as an ILS.
  Rec().lDupFirst[0] = 1;
  // Refills the same list with waypoints. Choice 1 is then within range but names a row of another
  // relation.
  ASSERT_EQ(SelWptIdent("XTM01", "", 0), DB_SEVERAL);
  EXPECT_EQ(ChkIlsIdent(FIELD_OP_SELECT, "ITRI", &ils, &tuple), DB_NOT_FOUND);
  BddNavaid v{};
  ASSERT_EQ(ChkVorIdent(FIELD_OP_CHECK, "XDP", &v, &tuple), DB_SEVERAL);
  // From the reference point the XDP at 2730 is 30 NM away and the one at 2900 is 200, so choice 2
  // is the second row.
  Rec().lDupFirst[0] = 2;
  ASSERT_EQ(ChkVorIdent(FIELD_OP_SELECT, "XDP", &v, &tuple), DB_OK);
  EXPECT_EQ(tuple, RowOf(kVor, "XDP") + 1);
  EXPECT_DOUBLE_EQ(v.dLat, 2900.0);
}

TEST_F(NavaidTest, ResumeGivesTheLastNavaidWithoutItsDme) {
  // Resuming takes no ident; it returns the navaid last read, so each part of this test reads one
  // first.
  ASSERT_EQ(ReadBddNavaid(BDD_CLASS_ILS, RowOf(kIls, "IDSA")), DB_OK);
  BddIlsNavaid ils{};
  int32_t tuple = 12;
  ASSERT_EQ(ChkIlsIdent(FIELD_OP_RESUME, "", &ils, &tuple), DB_OK);
  EXPECT_STREQ(ils.szIdent, "IDSA");
  EXPECT_DOUBLE_EQ(ils.dFreq, 108.5);
  EXPECT_STREQ(ils.szDmeIdent, "");
  EXPECT_DOUBLE_EQ(ils.dDmeLat, 0.0);
  // A resumed ILS has no position of its own either, whereas the resumed VOR below keeps its
  // latitude.
  EXPECT_DOUBLE_EQ(ils.dLat, 0.0);
  EXPECT_EQ(ils.lDmeElev, 0);
  EXPECT_EQ(tuple, -1);  // no pilot navaid shown

  ASSERT_EQ(ReadBddNavaid(BDD_CLASS_VOR, RowOf(kVor, "XSA")), DB_OK);
  BddNavaid v{};
  tuple = 12;
  ASSERT_EQ(ChkVorIdent(FIELD_OP_RESUME, "", &v, &tuple), DB_OK);
  EXPECT_STREQ(v.szIdent, "XSA");
  EXPECT_DOUBLE_EQ(v.dLat, 2710.0);
  EXPECT_STREQ(v.szDmeIdent, "");
  EXPECT_DOUBLE_EQ(v.dDmeLat, 0.0);
  // Resuming a VOR leaves the tuple alone; for an ILS or an NDB it is set to -1.
  EXPECT_EQ(tuple, 12);

  ASSERT_EQ(ReadBddNavaid(BDD_CLASS_NDB, RowOf(kNdb, "XOA")), DB_OK);
  BddNdbNavaid n{};
  ASSERT_EQ(ChkNdbIdent(FIELD_OP_RESUME, "", &n, &tuple), DB_OK);
  EXPECT_STREQ(n.szIdent, "XOA");
  EXPECT_STREQ(n.szAirport, "");
  EXPECT_EQ(tuple, -1);

  // Any other operation answers 4 and leaves the record.
  std::strcpy(n.szIdent, "KEEP");
  // Operations other than check, select and resume are refused before the record is touched, which
  // the ident set above proves.
  for (int32_t op : {0, 1, 10, 11, 14})
    EXPECT_EQ(ChkNdbIdent(op, "XOA", &n, &tuple), FIELD_NOT_ALLOWED) << op;
  EXPECT_STREQ(n.szIdent, "KEEP");
}

TEST_F(NavaidTest, CheckOfMoreThanFiftyMatchesListsFifty) {
  // Puts one entry in side 1's list, to be compared at the end after side 0's list has been filled
  // to its limit.
  Rec().lSide = 1;
  ASSERT_EQ(SelNavaidIdent("XOA", 0), DB_OK);
  const BddDupName marker = Entry(0, 1);
  Rec().lSide = 0;
  BddNdbNavaid n{};
  int32_t tuple = -1;
  // The 55 rows lie at 2600, 2601 and so on, so from 2600 the distance of row i is i NM and the
  // sorted order is the table order.
  SetAircraft(2600.0, 300.0);
  EXPECT_EQ(ChkNdbIdent(FIELD_OP_CHECK, "XFIF", &n, &tuple), DB_SEVERAL);
  EXPECT_EQ(Rec().lNbDup[0], kDupMax);
  EXPECT_DOUBLE_EQ(Entry(0).dLat, 2600.0);
  // Entry 49 is the row at 2649. The five farthest, 2650 to 2654, are left out, and the count
  // above says 50 and not 55.
  EXPECT_DOUBLE_EQ(Entry(kDupMax - 1).dLat, 2649.0);
  EXPECT_STREQ(Entry(kDupMax - 1).szFreq, "350.00");
  EXPECT_EQ(Entry(kDupMax - 1).lType, BDD_CLASS_NDB);
  // Surplus matches written past the end of side 0's list could show up here.
  EXPECT_EQ(0, std::memcmp(&Entry(0, 1), &marker, sizeof marker));
}

}  // namespace
