// Readers and writers of the record layer on the sample navigation database.
#include <cstring>
#include <string>

#include "fixture.h"

namespace {

using namespace database;
using navdb::NV;
using namespace navconv;
using dbtest::LayerTest;

// Checks how rows of the navigation database become the layer's current records, and how
// pilot-entered data is written as new rows. A test looks up a row number, calls a ReadBdd
// function and inspects Cur(), which the next read of the same kind overwrites, so a reference
// taken earlier shows the newest row. The FromCur functions copy out of that shared record and
// therefore have to follow a successful read. Writers are checked the other way round, by reading
// back the row number they return. Sample() is built once and stays constant, so a test needing
// extra rows adds them to its own copy and loads that before reading.
const navdb::NavDb& Sample() {
  static const navdb::NavDb db = navdb::SampleNavDb();
  return db;
}
// Searches the shared sample, not the database currently loaded. A test that loads its own copy
// takes the number of its new row from Add, and can still use RowOf for sample rows because the
// addition leaves their numbers unchanged.
int32_t RowOf(int tpl, const std::string& ident) { return Sample().Find(tpl, 0, ident); }

// ---- navaid classes ----

TEST(NavaidClass, DecodesKindsAndRanges) {
  // The class code is a bit field: bits 0-2 give the kind, bits 3-5 the paired equipment and bits
  // 6-8 the range. Take 0xD1, binary 011 010 001: kind 1 is a VOR, equipment 2 adds a DME and
  // range 3 means code 1, 70 NM. Kinds 2 to 5 are ILS with category kind minus 2, so 0x144 (kind
  // 4) is category 2. Range bits 4 mean 40 NM, 3 or 5 mean 70 NM, and 2 means 130 NM.
  struct Case {
    int32_t c;
    int32_t cls;
    const char* text;
    int32_t cat, rangeCode, range;
  } cases[] = {
      {0x141, BDD_CLASS_VOR, "VOR", 0, 1, 70},         // VOR, 70 NM
      {0x111, BDD_CLASS_VOR_DME, "VORDME", 0, 0, 40},  // VOR with DME, 40 NM
      {0x86, BDD_CLASS_NDB, "NDB", 0, 2, 130},         // NDB, 130 NM
      {0xD1, BDD_CLASS_VOR_DME, "VORDME", 0, 1, 70},   // converter's "VDL"
      {0xC9, BDD_CLASS_VORTAC, "VORTAC", 0, 1, 70},    // "VTL"
      {0x88, BDD_CLASS_TACAN, "TACAN", 0, 2, 130},     // " TU"
      {0x110, BDD_CLASS_DME, "DME", 0, 0, 40},         // " DT"
      {0x18, BDD_CLASS_DME, "DME", 0, 2, 130},
      {0x203, BDD_CLASS_NDB, "NDB", 0, 2, 130} /* kind 3 is an ILS: replaced below */,
      {0x220, BDD_CLASS_NDB, "NDB", 0, 2, 130},        // kind 0, other, 0x200 and above
      {0x103, BDD_CLASS_ILS, "ILS", 1, 0, 40},         // "1 T"
      {0x11D, BDD_CLASS_ILS_DME, "ILSDME", 3, 0, 40},  // "3IT"
      {0x5D, BDD_CLASS_ILS_DME, "ILSDME", 3, 0, 40},   // ILS with DME: range taken as 40 NM
      {0x1A, BDD_CLASS_ILS_DME, "ILSDME", 0, 0, 40},   // "0I"
      {0x144, BDD_CLASS_ILS, "ILS", 2, 1, 70},
  };
  // The index is counted from zero and has to keep pointing at the 0x203 row, whose low bits are
  // kind 3 and would decode as an ILS. 0x206 has kind 6, an NDB, with bit 9 set and range bits of
  // zero, which read as 130 NM. Inserting a case above that row would overwrite the wrong one.
  cases[8] = {0x206, BDD_CLASS_NDB, "NDB", 0, 2, 130};
  for (const Case& k : cases) {
    // A zeroed result for each case, so no value left by the previous code can satisfy a check.
    NavaidClass nc{};
    ASSERT_TRUE(DecodeNavaidClass(k.c, &nc)) << std::hex << k.c;
    EXPECT_EQ(nc.lClass, k.cls) << std::hex << k.c;
    EXPECT_STREQ(nc.text, k.text) << std::hex << k.c;
    EXPECT_EQ(nc.lIlsCat, k.cat) << std::hex << k.c;
    EXPECT_EQ(nc.lRangeCode, k.rangeCode) << std::hex << k.c;
    EXPECT_EQ(nc.lRange, k.range) << std::hex << k.c;
  }
  // Refused combinations: no kind and no equipment (0x00), equipment 4 without bit 9 (0x20,
  // 0x1E0), a VOR paired with equipment 3 or 4 (0x19, 0x21), and kind 7 with or without a DME
  // (0x117, 0x07). Compare 0x220 above, which is accepted only because bit 9 is set.
  for (int32_t bad : {0x00, 0x20, 0x1E0, 0x19, 0x21, 0x07, 0x117}) {
    NavaidClass nc{};
    EXPECT_FALSE(DecodeNavaidClass(bad, &nc)) << std::hex << bad;
  }
}

// Encoding need not reproduce the code a navaid was read from, since several codes share a
// meaning. Range code 1 is written with range bits 3, while decoding also accepts 5. The round
// trip therefore compares class and range code, and the exact bits are pinned by three separate
// values.
TEST(NavaidClass, EncodingDecodesBack) {
  for (int32_t cls : {BDD_CLASS_VOR, BDD_CLASS_VOR_DME, BDD_CLASS_VORTAC, BDD_CLASS_DME,
                      BDD_CLASS_TACAN, BDD_CLASS_NDB, BDD_CLASS_ILS})
    for (int32_t range = 0; range < 3; ++range) {
      NavaidClass nc{};
      ASSERT_TRUE(DecodeNavaidClass(EncodeNavaidClass(cls, 2, range), &nc));
      EXPECT_EQ(nc.lClass, cls);
      EXPECT_EQ(nc.lRangeCode, range);
    }
  // Category 3 gives kind 5 and range code 0 gives range bits 4: 4 * 64 + 5 = 0x105. On the next
  // line category 0 is kind 2 and range code 2 is bits 2: 2 * 64 + 2 = 0x82.
  EXPECT_EQ(EncodeNavaidClass(BDD_CLASS_ILS, 3, 0), 0x105);
  EXPECT_EQ(EncodeNavaidClass(BDD_CLASS_ILS, 0, 2), 0x82);
  EXPECT_EQ(EncodeNavaidClass(BDD_CLASS_VOR_DME, 0, 1), 0xD1);
}

// Variation is stored in tenths of a degree, with two values reserved as codes. They have to be
// caught before the division, or 2000 would come out as a variation of 200 degrees.
TEST(MagVar, TrueAndGridCodesAreNoVariation) {
  EXPECT_DOUBLE_EQ(MagVarDegrees(2000), 0.0);
  EXPECT_DOUBLE_EQ(MagVarDegrees(3000), 0.0);
  EXPECT_DOUBLE_EQ(MagVarDegrees(15), 1.5);
  EXPECT_DOUBLE_EQ(MagVarDegrees(-20), -2.0);
}

// ---- readers ----

TEST_F(LayerTest, VorWithDmeIsPositionedAtItsDme) {
  // XSA and its DME stand at different places. The position reported as the navaid's own is the
  // DME's, in minutes of arc: 2710.0 is 45 degrees 10 minutes north.
  ASSERT_EQ(ReadBddNavaid(BDD_CLASS_VOR, RowOf(kVor, "XSA")), DB_OK);
  const CurNavaidRec& n = Cur().Navaid;
  EXPECT_STREQ(n.szIdent, "XSA");
  EXPECT_STREQ(n.szDmeIdent, "XSA");
  EXPECT_DOUBLE_EQ(n.dLat, 2710.0);
  EXPECT_DOUBLE_EQ(n.dLong, 300.0);
  EXPECT_EQ(n.lClass, BDD_CLASS_VOR_DME);
  EXPECT_EQ(n.lRange, 70);
  EXPECT_EQ(n.lDmeElev, 200);
  // The frequency is held in single precision, so 116.2 does not come back as the exact double and
  // needs a tolerance.
  EXPECT_NEAR(n.dFreq, 116.2, 1e-4);

  ASSERT_EQ(ReadBddNavaid(BDD_CLASS_VOR, RowOf(kVor, "XFR")), DB_OK);  // no DME
  EXPECT_STREQ(Cur().Navaid.szDmeIdent, "");
  EXPECT_DOUBLE_EQ(Cur().Navaid.dLat, 3100.0);
  EXPECT_EQ(Cur().Navaid.lClass, BDD_CLASS_VOR);
  EXPECT_EQ(Cur().Navaid.lRange, 70);  // "V M": 0x141
}

TEST_F(LayerTest, TrueReferenceVorHasNoVariation) {
  ASSERT_EQ(ReadBddNavaid(BDD_CLASS_VOR, RowOf(kVor, "XVV")), DB_OK);
  EXPECT_DOUBLE_EQ(Cur().Navaid.dMagVar, 0.0);
  ASSERT_EQ(ReadBddNavaid(BDD_CLASS_VOR, RowOf(kVor, "XOR")), DB_OK);
  EXPECT_DOUBLE_EQ(Cur().Navaid.dMagVar, 1.5);
}

TEST_F(LayerTest, IlsFollowedByCompanionDmeBecomesIlsWithDme) {
  // The DME is a row of its own behind the ILS row, and reading the ILS joins the two: the class
  // changes to ILS with DME and the companion's ident, position and elevation are filled in.
  // Unlike a VOR, the ILS is not moved to the DME, so the two latitudes stay 2822 and 2821.
  ASSERT_EQ(ReadBddNavaid(BDD_CLASS_ILS, RowOf(kIls, "IDSA")), DB_OK);
  const CurNavaidRec& n = Cur().Navaid;
  EXPECT_EQ(n.lClass, BDD_CLASS_ILS_DME);
  EXPECT_STREQ(n.szClass, "ILSDME");
  EXPECT_EQ(n.lRangeCode, 0);
  EXPECT_EQ(n.lIlsCat, 1);
  EXPECT_STREQ(n.szDmeIdent, "DDSA");
  EXPECT_DOUBLE_EQ(n.dDmeLat, 2821.0);
  EXPECT_DOUBLE_EQ(n.dDmeLong, 300.0);
  EXPECT_EQ(n.lCompDmeElev, 300);
  EXPECT_DOUBLE_EQ(n.dLat, 2822.0);  // the ILS keeps its own position
  EXPECT_STREQ(n.szIlsAirport, "XADS36");
  EXPECT_DOUBLE_EQ(n.Bearing.dDeg, 360.0);
  EXPECT_EQ(n.Bearing.lMagnetic, 1);
}

TEST_F(LayerTest, IlsWithoutLatitudeStandsAtItsDme) {
  // An ILS can have a DME position in its own row as well as a companion row, and the record keeps
  // them apart as dIlsDmeLat and dDmeLat. Here only the first exists, and it also stands in for
  // the missing latitude of the ILS.
  ASSERT_EQ(ReadBddNavaid(BDD_CLASS_ILS, RowOf(kIls, "IXNL")), DB_OK);
  const CurNavaidRec& n = Cur().Navaid;
  EXPECT_STREQ(n.szDmeIdent, "DXNL");
  EXPECT_DOUBLE_EQ(n.dLat, 2640.0);
  EXPECT_DOUBLE_EQ(n.dIlsDmeLat, 2640.0);
  EXPECT_DOUBLE_EQ(n.dDmeLat, 0.0);  // no companion tuple
  EXPECT_STREQ(n.szIlsAirport, "%%%%%%%");
  EXPECT_EQ(n.lClass, BDD_CLASS_ILS_DME);
  EXPECT_EQ(n.lIlsCat, 0);
}

TEST_F(LayerTest, IlsTrueBearingCarriesItsFlag) {
  ASSERT_EQ(ReadBddNavaid(BDD_CLASS_ILS, RowOf(kIls, "IOAR")), DB_OK);
  EXPECT_DOUBLE_EQ(Cur().Navaid.Bearing.dDeg, 90.5);
  EXPECT_EQ(Cur().Navaid.Bearing.lMagnetic, 0);
  EXPECT_EQ(Cur().Navaid.lClass, BDD_CLASS_ILS);
  EXPECT_EQ(Cur().Navaid.lRange, 40);
}

TEST_F(LayerTest, NdbReadsItsAirport) {
  ASSERT_EQ(ReadBddNavaid(BDD_CLASS_NDB, RowOf(kNdb, "XOA")), DB_OK);
  const CurNavaidRec& n = Cur().Navaid;
  EXPECT_EQ(n.lClass, BDD_CLASS_NDB);
  EXPECT_STREQ(n.szNdbAirport, "XAOR");
  EXPECT_STREQ(n.szDmeIdent, "");
  EXPECT_NEAR(n.dFreq, 375.0, 1e-4);
  BddNdbNavaid out;
  NdbFromCur(&out);
  EXPECT_STREQ(out.szAirport, "XAOR");
  // This structure holds whole degrees, so the fraction is lost. The airport record keeps tenths
  // in a field of the same name, where 1.5 degrees is 15.
  EXPECT_EQ(out.lMagVar, 1);  // 1.5 truncated
}

TEST_F(LayerTest, UndecodableClassIsRefusedWithATrace) {
  navdb::NavDb db = navdb::SampleNavDb();
  // 0x19 is a VOR paired with equipment 3, which the class decoder refuses. The trace prints the
  // code in decimal, hence 25 in the expected text.
  int32_t row = db.Add(kVor, {"XBAD", "XA", 2600.0, 300.0, 115.9, 0, 0x19});
  Load(db);
  EXPECT_EQ(ReadBddNavaid(BDD_CLASS_VOR, row), DB_NOT_FOUND);
  const std::string line = "Unknown class of navaid => Ident='XBAD' Icao='XA', Type='VOR', Class='25'";
  EXPECT_NE(Errors().find(line), std::string::npos) << Errors();
  // Read again (as every map reload does): refused again, said once.
  EXPECT_EQ(ReadBddNavaid(BDD_CLASS_VOR, row), DB_NOT_FOUND);
  EXPECT_EQ(ReadBddNavaid(BDD_CLASS_VOR, row), DB_NOT_FOUND);
  const std::string errors = Errors();
  // Searches on from just past the first occurrence, so a second copy of the line fails the test.
  // If the line were missing altogether, npos + 1 would wrap to 0 and this check would pass, which
  // is why its presence is asserted separately above.
  EXPECT_EQ(errors.find(line, errors.find(line) + 1), std::string::npos) << errors;
}

TEST_F(LayerTest, AirportDefaultsForAbsentValues) {
  navdb::NavDb db = navdb::SampleNavDb();
  // Values left off the end of the row count as absent.
  const int32_t row = db.Add(kAirport, {"XNEL", "XA", 2620.0, 300.0});  // no value but its place
  Load(db);
  ASSERT_EQ(ReadBddAirport(row), DB_OK);
  const CurAptRec& a = Cur().Apt;
  EXPECT_STREQ(a.szIdent, "XNEL");
  EXPECT_STREQ(a.szIcao, "XA");
  EXPECT_DOUBLE_EQ(a.dLat, 2620.0);
  // Each absent value has its own marker. Elevation uses -100000 because zero and small negative
  // numbers are real elevations, limits use -1, and variation simply reads 0.
  EXPECT_EQ(a.lElev, -100000);
  EXPECT_EQ(a.lMagVar, 0);
  EXPECT_EQ(a.lSpdLimit, -1);
  EXPECT_EQ(a.lSpdLimitAlt, -1);
  EXPECT_EQ(a.lTransAlt, -1);

  ASSERT_EQ(ReadBddAirport(RowOf(kAirport, "XAOR")), DB_OK);
  BddAirport out{};
  AirportFromCur(&out);
  EXPECT_EQ(out.lElev, 400);
  EXPECT_EQ(out.lMagVar, 15);
  EXPECT_EQ(out.lSpdLimit, 250);
  EXPECT_EQ(out.lSpdLimitAlt, 10000);
  EXPECT_EQ(out.lTransAlt, 5000);

  ASSERT_EQ(ReadBddAirport(RowOf(kAirport, "XANR")), DB_OK);  // MAG VAR 2000
  EXPECT_EQ(Cur().Apt.lMagVar, 0);
  EXPECT_EQ(ReadBddAirport(500), DB_NOT_FOUND);
}

TEST_F(LayerTest, RunwayReadsItsLocalizerThroughTheLink) {
  ASSERT_EQ(ReadBddRwy(RowOf(kRunway, "XAOR09L")), DB_OK);
  // The same structure is filled twice in this test. The second runway has no localizer, so the
  // copy has to clear the localizer fields, or IOAL and its frequency would remain from the first.
  BddRunway r{};
  RunwayFromCur(&r);
  EXPECT_STREQ(r.szRwy, "09L");
  EXPECT_STREQ(r.szIcao, "XA");
  // 9000 * 0.3048 = 2743.2, kept as whole metres.
  EXPECT_EQ(r.lLength, 2743);  // 9000 ft
  EXPECT_DOUBLE_EQ(r.Bearing.dDeg, 90.0);
  EXPECT_EQ(r.Bearing.lMagnetic, 1);
  EXPECT_EQ(r.lThreshElev, 400);
  EXPECT_STREQ(r.szLocIdent, "IOAL");
  EXPECT_DOUBLE_EQ(r.dLocLat, 2700.0);
  EXPECT_DOUBLE_EQ(r.dLocLong, 301.5);
  EXPECT_NEAR(r.dLocFreq, 109.1, 1e-4);

  ASSERT_EQ(ReadBddRwy(RowOf(kRunway, "XAOR27R")), DB_OK);  // no localizer
  RunwayFromCur(&r);
  EXPECT_STREQ(r.szLocIdent, "");
  EXPECT_DOUBLE_EQ(r.dLocFreq, 0.0);
  EXPECT_EQ(r.lLength, 2133);
}

TEST_F(LayerTest, RunwayWithoutThresholdElevationOrDisplacementReadsZero) {
  ASSERT_EQ(ReadBddRwy(RowOf(kRunway, "XADS18")), DB_OK);
  EXPECT_EQ(Cur().Rwy.lDispDist, 0);
  EXPECT_EQ(Cur().Rwy.lThreshElev, 260);
  ASSERT_EQ(ReadBddRwy(RowOf(kRunway, "XACN04")), DB_OK);
  EXPECT_EQ(Cur().Rwy.lThreshElev, 0);
  ASSERT_EQ(ReadBddRwy(RowOf(kRunway, "XAOR09R")), DB_OK);
  EXPECT_EQ(Cur().Rwy.lDispDist, 300);
  EXPECT_EQ(Cur().Rwy.Bearing.lMagnetic, 0);
}

TEST_F(LayerTest, ProcedureLegDefaults) {
  // XSID1 leg 10 of RW09L: CA, a course, no fix, no turn, no VHF.
  navdb::NavDb db = navdb::SampleNavDb();
  int32_t row = -1;
  for (size_t i = 0; i < db[kProc].rows.size(); ++i) {
    const navdb::Row& r = db[kProc].rows[i];
    // Column 0 is the procedure, 3 the optional transition and 4 the leg number. Testing r[3]
    // skips a leg 10 that belongs to no transition, and the search stops at the first match.
    if (std::get<std::string>(*r[0]) == "XSID1" && std::get<int32_t>(*r[4]) == 10 && r[3]) {
      row = static_cast<int32_t>(i);
      break;
    }
  }
  ASSERT_GE(row, 0);
  ASSERT_EQ(ReadBddProcLeg(row), DB_OK);
  // Bound to the current record, so every later ReadBddProcLeg in this test changes what p shows.
  const BddProcLeg& p = Cur().ProcLeg;
  EXPECT_STREQ(p.szIdent, "XSID1");
  EXPECT_STREQ(p.szAirport, "XAOR");
  EXPECT_STREQ(p.szTrans, "RW09L");
  EXPECT_EQ(p.lNo, 10);
  EXPECT_STREQ(p.szFix, "");
  // An absent description reads as four blanks, not as an empty text like the fix, so it keeps the
  // same width as a stored one such as "G M ".
  EXPECT_STREQ(p.szDesc, "    ");
  EXPECT_EQ(p.lTurn, 0);
  EXPECT_STREQ(p.szPath, "CA");
  EXPECT_EQ(p.lTdv, 0);
  EXPECT_DOUBLE_EQ(p.dTheta, -1.0);
  EXPECT_DOUBLE_EQ(p.dRho, -1.0);
  EXPECT_DOUBLE_EQ(p.dCrs, 90.0);
  EXPECT_DOUBLE_EQ(p.dDistTime, 0.0);
  EXPECT_EQ(p.lAltDesc, 1);
  EXPECT_EQ(p.lAlt1, 1500);
  EXPECT_EQ(p.lAlt2, -1);
  EXPECT_EQ(p.lTransAlt, 5000);
  EXPECT_EQ(p.lSpeedLimit, -1);
  EXPECT_DOUBLE_EQ(p.dAngle, 90.0);
  EXPECT_EQ(p.lType, kProcSidRunway);

  // The hold-to-manual leg of I36: turn byte 1, TDV 1, theta and rho, a VHF.
  row = -1;
  for (size_t i = 0; i < db[kProc].rows.size(); ++i) {
    const navdb::Row& r = db[kProc].rows[i];
    if (std::get<std::string>(*r[0]) == "I36" && std::get<int32_t>(*r[4]) == 30) row = int32_t(i);
  }
  ASSERT_EQ(ReadBddProcLeg(row), DB_OK);
  // Absent, zero and one are three different turn values: no byte gives 0, byte 1 gives 1 and byte
  // 0 gives 2, as the last leg of this test shows. Treating a stored zero as absent would lose a
  // right turn.
  EXPECT_EQ(p.lTurn, 1);
  EXPECT_EQ(p.lTdv, 1);
  EXPECT_STREQ(p.szVhf, "XOR");
  EXPECT_DOUBLE_EQ(p.dTheta, 180.0);
  EXPECT_DOUBLE_EQ(p.dRho, 115.0);
  EXPECT_DOUBLE_EQ(p.dDistTime, -1.0);
  // The CF leg with a DESC text and an angle; and a zero turn byte.
  row = -1;
  for (size_t i = 0; i < db[kProc].rows.size(); ++i) {
    const navdb::Row& r = db[kProc].rows[i];
    if (std::get<std::string>(*r[0]) == "I36" && std::get<int32_t>(*r[4]) == 20 && !r[3])
      row = int32_t(i);
  }
  ASSERT_EQ(ReadBddProcLeg(row), DB_OK);
  EXPECT_STREQ(p.szDesc, "G M ");
  EXPECT_DOUBLE_EQ(p.dAngle, -3.0);
  // XVIA1's TF XTM01, TURN 0: a right turn
  row = -1;
  for (size_t i = 0; i < db[kProc].rows.size(); ++i) {
    const navdb::Row& r = db[kProc].rows[i];
    // The presence test must come before the transition is dereferenced, because legs of I36
    // outside a transition have no value there.
    if (std::get<std::string>(*r[0]) == "I36" && r[3] && std::get<std::string>(*r[3]) == "XVIA1" &&
        std::get<int32_t>(*r[4]) == 20)
      row = int32_t(i);
  }
  ASSERT_EQ(ReadBddProcLeg(row), DB_OK);
  EXPECT_STREQ(p.szFix, "XTM01");
  EXPECT_EQ(p.lTurn, 2);
}

TEST_F(LayerTest, HoldLegValuesInTenthsAndAbsentOnesZero) {
  ASSERT_EQ(ReadBddHold(RowOf(kHoldPatt, "XWA02")), DB_OK);  // LEG TIME 10
  EXPECT_DOUBLE_EQ(Cur().Hold.dLegTime, 1.0);
  ASSERT_EQ(ReadBddHold(RowOf(kHoldPatt, "XWA03")), DB_OK);  // no LEG TIME, no ALT
  // Stays bound to the current hold, so it follows the later reads and even the loading of another
  // database.
  const BddHold& h = Cur().Hold;
  EXPECT_DOUBLE_EQ(h.dLegTime, 0.0);
  EXPECT_DOUBLE_EQ(h.dLegLength, 5.0);
  EXPECT_DOUBLE_EQ(h.dAlt, -1.0);
  EXPECT_EQ(h.lInbound, 180);
  EXPECT_STREQ(h.szTurnDir, "L");
  ASSERT_EQ(ReadBddHold(RowOf(kHoldPatt, "XOR")), DB_OK);  // 15 tenths of a minute
  EXPECT_DOUBLE_EQ(h.dLegTime, 1.5);
  EXPECT_DOUBLE_EQ(h.dLegLength, 4.0);
  EXPECT_DOUBLE_EQ(h.dAlt, 8000.0);
  EXPECT_EQ(h.lInbound, 90);
  // Tenths kept on both: 45 tenths of a NM, 25 tenths of a minute.
  navdb::NavDb db = navdb::SampleNavDb();
  // Inbound course, leg length and leg time are all stored in tenths: 2700 becomes 270 degrees, 45
  // becomes 4.5 NM and 25 becomes 2.5 minutes. NV marks the altitude as absent.
  const int32_t row = db.Add(kHoldPatt, {"XFRAC", "XA", "H", "L", 2700, 45, 25, NV});
  Load(db);
  ASSERT_EQ(ReadBddHold(row), DB_OK);
  EXPECT_DOUBLE_EQ(h.dLegLength, 4.5);
  EXPECT_DOUBLE_EQ(h.dLegTime, 2.5);
  EXPECT_EQ(h.lInbound, 270);
}

TEST_F(LayerTest, AirwayLegAltnAndMora) {
  // The search finds the first leg of the airway; its other legs follow in consecutive rows, so an
  // offset reaches the sixth.
  const int32_t last = RowOf(kAirways, "XA8") + 5;  // XNONE: nothing but FIX and ICAO
  ASSERT_EQ(ReadBddAirwayLeg(last), DB_OK);
  EXPECT_STREQ(Cur().AwyLeg.szFix, "XNONE");
  EXPECT_DOUBLE_EQ(Cur().AwyLeg.dMagCourse, -1.0);
  EXPECT_STREQ(Cur().AwyLeg.szWptCode, "");
  ASSERT_EQ(ReadBddAirwayLeg(RowOf(kAirways, "XA8")), DB_OK);
  EXPECT_DOUBLE_EQ(Cur().AwyLeg.dMagCourse, 180.0);
  EXPECT_DOUBLE_EQ(Cur().AwyLeg.dRouteDist, 40.0);

  ASSERT_EQ(ReadBddAltn(RowOf(kAltDest, "XADS") + 1), DB_OK);
  EXPECT_STREQ(Cur().Altn.szIdent, "XANR");
  EXPECT_EQ(Cur().Altn.lDist, 180);
  EXPECT_STREQ(Cur().Altn.szCoRte, "");
  ASSERT_EQ(ReadBddAltn(RowOf(kAltDest, "XADS")), DB_OK);
  EXPECT_STREQ(Cur().Altn.szCoRte, "XADSXADU1");

  ASSERT_EQ(ReadBddMora(1), DB_OK);
  EXPECT_DOUBLE_EQ(Cur().Mora.dLong, 360.0);
  EXPECT_EQ(Cur().Mora.lFl, 52);
}

TEST_F(LayerTest, WaypointReaderUsesTheSide) {
  // The waypoint reader takes no side argument. It picks the element of Cur().Wpt from this shared
  // field, so the side has to be set before the read, and the other side's waypoint stays as it
  // was.
  Rec().lSide = 1;
  ASSERT_EQ(ReadBddWpt(RowOf(kWaypoint, "XWA02")), DB_OK);
  EXPECT_STREQ(Cur().Wpt[1].szIdent, "XWA02");
  EXPECT_STREQ(Cur().Wpt[1].szRegion, "ENRT");
  EXPECT_EQ(Cur().Wpt[1].lTuple, RowOf(kWaypoint, "XWA02"));
  EXPECT_STREQ(Cur().Wpt[0].szIdent, "");
  Rec().lSide = 7;  // out of range: side 0 and a debug line
  ASSERT_EQ(ReadBddWpt(RowOf(kWaypoint, "XWA03")), DB_OK);
  EXPECT_STREQ(Cur().Wpt[0].szIdent, "XWA03");
  EXPECT_NE(Errors().find("MCDU side 7 out of range"), std::string::npos) << Errors();
}

TEST_F(LayerTest, TextsWiderThanTheirFieldAreCutInside) {
  // The empty schema's strings take the library's default length (81).
  ASSERT_EQ(CreateEmptySchema(), DB_OK);
  // Eighty characters plus the terminator just fill the 81-byte attribute, so the cut happens in
  // the reader, not in storage.
  const std::string wide(80, 'W');
  int32_t row = -1;
  ASSERT_EQ(AddPilotWptTuple(wide.c_str(), wide.c_str(), 2700.0, 300.0, &row), DB_OK);
  ASSERT_EQ(ReadBddWpt(row), DB_OK);
  const CurWptRec& w = Cur().Wpt[0];
  // Building a std::string stops at the terminator, so this also shows that the terminator lies
  // inside the array after five characters.
  EXPECT_EQ(std::string(w.szIdent), std::string(5, 'W'));
  EXPECT_EQ(std::string(w.szIcao), std::string(2, 'W'));
  EXPECT_STREQ(w.szRegion, "USER");
}

// ---- writers ----

TEST_F(LayerTest, PilotWaypointTupleAndItsBlanking) {
  const int32_t before = BDD_CountNUplet("WAYPOINT");
  int32_t row = -1;
  ASSERT_EQ(AddPilotWptTuple("PWP01", "01", 2712.34567, 301.5, &row), DB_OK);
  // New tuples go at the end and rows count from zero, so the old count is the new row's number.
  EXPECT_EQ(row, before);
  ASSERT_EQ(ReadBddWpt(row), DB_OK);
  EXPECT_STREQ(Cur().Wpt[0].szIdent, "PWP01");
  EXPECT_STREQ(Cur().Wpt[0].szRegion, "USER");
  // The attribute is single precision, so the expected value passes through float as well.
  EXPECT_DOUBLE_EQ(Cur().Wpt[0].dLat, static_cast<double>(2712.34567f));
  // Blanking keeps the row, and reading it still succeeds. It is marked by an empty ident and a
  // latitude of 100000, far beyond the 5400 minutes of the pole.
  ASSERT_EQ(BlankWptTuple(row), DB_OK);
  ASSERT_EQ(ReadBddWpt(row), DB_OK);
  EXPECT_STREQ(Cur().Wpt[0].szIdent, "");
  EXPECT_DOUBLE_EQ(Cur().Wpt[0].dLat, 100000.0);
}

TEST_F(LayerTest, PilotNavaidTuplesReadBack) {
  PilotNavaidTuple ils{};
  ils.lKind = BDD_CLASS_ILS;
  std::strcpy(ils.szIdent, "IPIL");
  std::strcpy(ils.szIcao, "01");
  ils.dLat = 2750.0;
  ils.dLong = 310.0;
  ils.dFreq = 110.5;
  ils.dMagVar = -2.4;
  ils.lClass = BDD_CLASS_ILS;
  ils.lIlsCat = 2;
  ils.lRangeCode = 0;
  ils.lDmeElev = 120;
  std::strcpy(ils.szRwy, "XPIL27");
  ils.dBearing = 271.6;
  ils.lMagnetic = 0;
  int32_t row = -1;
  ASSERT_EQ(AddPilotNavaidTuple(ils, &row), DB_OK);
  ASSERT_EQ(ReadBddNavaid(BDD_CLASS_ILS, row), DB_OK);
  const CurNavaidRec& n = Cur().Navaid;
  EXPECT_STREQ(n.szIdent, "IPIL");
  EXPECT_EQ(n.lClass, BDD_CLASS_ILS);
  EXPECT_EQ(n.lIlsCat, 2);
  // Pilot navaids are stored in whole degrees: -2.4 becomes -2, and the bearing 271.6 is rounded
  // up to 272, not truncated.
  EXPECT_DOUBLE_EQ(n.dMagVar, -2.0);
  EXPECT_DOUBLE_EQ(n.Bearing.dDeg, 272.0);
  EXPECT_EQ(n.Bearing.lMagnetic, 0);
  EXPECT_STREQ(n.szIlsAirport, "XPIL27");
  EXPECT_EQ(n.lDmeElev, 120);

  PilotNavaidTuple ndb{};
  ndb.lKind = BDD_CLASS_NDB;
  std::strcpy(ndb.szIdent, "PN");
  ndb.dFreq = 412.0;
  ndb.lClass = BDD_CLASS_NDB;
  ndb.lRangeCode = 1;
  // One input field serves two purposes: for an ILS it holds the runway, for an NDB the airport.
  std::strcpy(ndb.szRwy, "XAOR");
  ASSERT_EQ(AddPilotNavaidTuple(ndb, &row), DB_OK);
  ASSERT_EQ(ReadBddNavaid(BDD_CLASS_NDB, row), DB_OK);
  EXPECT_EQ(n.lClass, BDD_CLASS_NDB);
  EXPECT_EQ(n.lRange, 70);
  EXPECT_STREQ(n.szNdbAirport, "XAOR");
  ASSERT_EQ(BlankNavaidTuple(BDD_CLASS_NDB, row), DB_OK);
  ASSERT_EQ(ReadBddNavaid(BDD_CLASS_NDB, row), DB_OK);
  EXPECT_STREQ(n.szIdent, "");
  EXPECT_DOUBLE_EQ(n.dLat, 100000.0);
}

TEST_F(LayerTest, PilotRunwayTuplesAndTheLocalizerLink) {
  PilotRwyTuple r{};
  std::strcpy(r.szIdent, "XPRW27");
  std::strcpy(r.szIcao, "01");
  r.dLat = 2760.0;
  r.dLong = 320.0;
  // Entered in feet and read back in metres: 6562 * 0.3048 = 2000.1, giving 2000.
  r.lLengthFt = 6562;
  r.dBearing = 268.7;
  r.lMagnetic = 1;
  r.lThreshElev = 350;
  r.dMagVar = 1.3;
  r.lIlsRow = RowOf(kIls, "IOAR");
  int32_t rwy = -1, apt = -1;
  // One call adds two rows, the runway and an airport for it. The airport's ident is the runway's
  // without the number, XPRW from XPRW27, its elevation is the threshold's, and its variation is
  // kept in tenths, 1.3 as 13.
  ASSERT_EQ(AddPilotRwyTuples(r, &rwy, &apt), DB_OK);
  ASSERT_EQ(ReadBddRwy(rwy), DB_OK);
  EXPECT_STREQ(Cur().Rwy.szLocIdent, "IOAR");
  EXPECT_DOUBLE_EQ(Cur().Rwy.Bearing.dDeg, 269.0);
  EXPECT_EQ(Cur().Rwy.lLength, 2000);
  EXPECT_EQ(Cur().Rwy.lDispDist, 0);
  ASSERT_EQ(ReadBddAirport(apt), DB_OK);
  EXPECT_STREQ(Cur().Apt.szIdent, "XPRW");
  EXPECT_EQ(Cur().Apt.lElev, 350);
  EXPECT_EQ(Cur().Apt.lMagVar, 13);
  EXPECT_EQ(Cur().Apt.lTransAlt, 0);

  // A row of -1 removes the link to the localizer.
  ASSERT_EQ(SetRwyLocLink(rwy, -1), DB_OK);
  ASSERT_EQ(ReadBddRwy(rwy), DB_OK);
  EXPECT_STREQ(Cur().Rwy.szLocIdent, "");
  ASSERT_EQ(BlankRwyTuples(rwy, apt), DB_OK);
  ASSERT_EQ(ReadBddRwy(rwy), DB_OK);
  EXPECT_STREQ(Cur().Rwy.szIdent, "");
  // Blanking changes the database, not the current record, which shows the old airport until it is
  // read again.
  EXPECT_DOUBLE_EQ(Cur().Apt.dLat, 2760.0);  // not read again
  ASSERT_EQ(ReadBddAirport(apt), DB_OK);
  EXPECT_DOUBLE_EQ(Cur().Apt.dLat, 100000.0);
}

TEST_F(LayerTest, StoredRouteTuplesAndTheirBlanking) {
  BddCoRteLeg legs[2] = {};
  legs[0].lIndex = 0;
  std::strcpy(legs[0].szVia, "DIR");
  std::strcpy(legs[0].szFix, "XWA01");
  std::strcpy(legs[0].szIcaoFix, "XA");
  legs[0].lCruise = 31000;
  // The second leg is given no usable index, yet its stored number is 1, its place in the array.
  legs[1].lIndex = -1;
  std::strcpy(legs[1].szVia, "AWY");
  std::strcpy(legs[1].szAwy, "XA1");
  const int32_t before = BDD_CountNUplet("COROUTE");
  ASSERT_EQ(AddRteTuples("PILOT01", "XAOR", "XA", "XADS", "XA", legs, 2), DB_OK);
  ASSERT_EQ(BDD_CountNUplet("COROUTE"), before + 2);
  char text[16];
  ASSERT_EQ(BDD_GetNUplet("COROUTE", before + 1, 8, text), BDD_OK);
  EXPECT_STREQ(text, "XA1");
  // BDD_GetNUplet writes through an untyped pointer, so the variable has to match the attribute's
  // width: the leg number takes 16 bits, the cruise altitude below 32.
  int16_t no = -1;
  ASSERT_EQ(BDD_GetNUplet("COROUTE", before + 1, 5, &no), BDD_OK);
  EXPECT_EQ(no, 1);
  int32_t cruise = 0;
  ASSERT_EQ(BDD_GetNUplet("COROUTE", before, 13, &cruise), BDD_OK);
  EXPECT_EQ(cruise, 31000);

  // Only the identifying texts are emptied, among them the route name in attribute 0. With the
  // name gone the route can no longer be found, so blanking it twice answers DB_NOT_FOUND, just
  // like a name that never existed.
  ASSERT_EQ(BlankCoRteTuples("PILOT01"), DB_OK);
  ASSERT_EQ(BDD_GetNUplet("COROUTE", before, 0, text), BDD_OK);
  EXPECT_STREQ(text, "");
  ASSERT_EQ(BDD_GetNUplet("COROUTE", before + 1, 3, text), BDD_OK);
  EXPECT_STREQ(text, "");
  ASSERT_EQ(BDD_GetNUplet("COROUTE", before, 10, text), BDD_OK);  // the legs stay
  EXPECT_STREQ(text, "XWA01");
  EXPECT_EQ(BlankCoRteTuples("PILOT01"), DB_NOT_FOUND);
  EXPECT_EQ(BlankCoRteTuples("NOSUCH"), DB_NOT_FOUND);
}

}  // namespace

namespace {

using namespace database;
using dbtest::LayerTest;

TEST_F(LayerTest, AirportUnderTheRelationCursor) {
  // First and then Next leave the library's cursor on the second airport. The reader takes no row
  // number and depends entirely on that position.
  ASSERT_EQ(BDD_GetFirstNUplet("AIRPORT"), BDD_OK);
  ASSERT_EQ(BDD_GetNextNUplet("AIRPORT"), BDD_OK);
  ASSERT_EQ(ReadBddAptAtCursor(), DB_OK);
  EXPECT_STREQ(Cur().Apt.szIdent, "XADS");
  EXPECT_DOUBLE_EQ(Cur().Apt.dLat, 2820.0);
}

TEST_F(LayerTest, WritersTakeRecordTextsNoFurtherThanTheirArrays) {
  PilotNavaidTuple n{};
  n.lKind = BDD_CLASS_VOR;
  // Such a text has no end of its own, so the writer has to stop at the array's size; a plain
  // string copy would read on into whatever follows.
  std::memcpy(n.szIdent, "ABCDE", 5);  // fills its array, no terminator
  std::memcpy(n.szIcao, "XYZ", 3);
  n.lClass = BDD_CLASS_VOR;
  std::memcpy(n.szRwy, "RRRRRRRR", 8);
  int32_t row = -1;
  ASSERT_EQ(AddPilotNavaidTuple(n, &row), DB_OK);
  char text[16] = "";
  ASSERT_EQ(BDD_GetNUplet("VOR", row, 0, text), BDD_OK);
  EXPECT_STREQ(text, "ABCDE");
  ASSERT_EQ(BDD_GetNUplet("VOR", row, 1, text), BDD_OK);
  EXPECT_STREQ(text, "XY");  // the converter's ICAO attribute holds two characters
}

}  // namespace
