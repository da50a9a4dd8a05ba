// The A320 state file in process on the sample database: sizes of each
// version by hand, the round trip, the older gates, files refused with the
// state kept, and the lesson-plan checker's restore-only form.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "a320_fixture.h"

namespace {

using namespace database;

// The items of a version 3.205 file with empty blocks, hand-counted from the
// item table: bytes of one copy and whether each side has one. Item 37 is
// split: the two names, then the per-side values; 37a follows.
struct ItemSize {
  int32_t item;
  int32_t bytes;
  bool perSide;
};
constexpr ItemSize kItems[] = {
    {1, 8, false},     {2, 16, true},    {3, 96, false},   {4, 136, true},   {5, 120, true},
    {6, 140, true},    {7, 92, true},    {8, 172, true},   {9, 1760, false}, {10, 1920, false},
    {11, 720, false},  {12, 120, false}, {13, 12, false},  {14, 3600, true}, {15, 32, false},
    {16, 16, false},   {17, 74, true},   {18, 4, false},   {19, 25, true},   {20, 125, false},
    {21, 8, false},    {22, 75, true},   {23, 72, false},  {24, 4, false},   {25, 44, true},
    {26, 44, false},   {27, 200, true},  {28, 46, true},   {29, 4, false},   {30, 122, false},
    {32, 78, false},   {33, 32, false},  {34, 41, false},  {36, 28, false},  {37, 11, true},
    {37, 270, true},   {37, 53, false},  {38, 8, false},   {39, 376, true},  {40, 23, false},
};
constexpr size_t kFreshSize = 16124;

size_t ItemAt(int32_t item, int32_t side = 0) {
  size_t at = 0;
  for (const ItemSize& i : kItems) {
    if (i.item == item) return at + static_cast<size_t>(side * i.bytes);
    at += static_cast<size_t>(i.bytes) * (i.perSide ? 2 : 1);
  }
  return at;
}
// Offsets of item 3's counts and item 8's lNbDup.
constexpr size_t kNbRtesAt = 76, kNbWptsAt = 84, kNbDupAt = 1116;
constexpr size_t kWptTableAt = 1456, kNavaidTableAt = 3216, kRwyTableAt = 5136;
constexpr size_t kRteTableAt = 5856, kLegBlocksAt = 5976;

using dbtest::GetLong;
using dbtest::PutLong;

using A320StateTest = dbtest::A320ItemsTest;

TEST(A320StateLayout, PilotTableImages) {
  EXPECT_EQ(sizeof(PilotWptImage320) * kPilotWptMax, 1760u);
  EXPECT_EQ(sizeof(PilotNavaidImage320) * kPilotNavaidMax, 1920u);
  EXPECT_EQ(sizeof(PilotRwyImage320) * kPilotRwyMax, 720u);
  EXPECT_EQ(sizeof(BddDupName) * kDupMax, 3600u);
  EXPECT_EQ(ItemAt(9), kWptTableAt);
  EXPECT_EQ(ItemAt(13), kLegBlocksAt);
  EXPECT_EQ(ItemAt(8) + 4, kNbDupAt);
}

// Each gate's file, by hand from the item table: 2.01 has no version (-8),
// item 35 (+5), 8 more bytes in item 36 and no item 40 (-23); below 2.1 the
// routes are 36 bytes (-12) and item 37 has one 8-byte name (-14); below
// 3.002 the waypoint entry is 40 bytes (-16); below 3.01 no region (-10);
// below 3.2 item 21 has one long (-4).
TEST_F(A320StateTest, EachVersionHasItsSize) {
  const struct {
    double version;
    size_t bytes;
  } cases[] = {{3.205, kFreshSize}, {3.2, 16124}, {3.01, 16120}, {3.002, 16110},
               {2.1, 16094}, {2.02, 16068}, {2.01, 16050}};
  for (const auto& c : cases) EXPECT_EQ(StateBytesAt(c.version).size(), c.bytes) << c.version;
  EXPECT_EQ(Save().size(), kFreshSize);
  double v;
  std::memcpy(&v, Save().data(), 8);
  EXPECT_EQ(v, 3.205);
  // The 2.01 file starts with item 2: side 0's lIdentFound.
  Rec().lIdentFound[0] = 77;
  EXPECT_EQ(GetLong(StateBytesAt(2.01), 0), 77);
}

TEST_F(A320StateTest, RoundTripIntoADatabaseHoldingOtherPilotItems) {
  FillState();
  ASSERT_EQ(Rec().lNbStoredRtes, 3);
  const int32_t legs3 = RouteLegs("SRTE3");
  ASSERT_GT(legs3, 0);
  const std::vector<uint8_t> saved = Save();
  EXPECT_EQ(GetLong(saved, kNbRtesAt), 3);
  EXPECT_EQ(GetLong(saved, kNbWptsAt), 2);
  // The waypoint images: kind 0 (latitude/longitude), ident at 4.
  EXPECT_EQ(GetLong(saved, kWptTableAt), 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(&saved[kWptTableAt + 88 + 4]), "XPW2");
  // The ILS image: bearing 90 at 40, runway link 1 at 88; the runway's
  // bearing 90 at 32 and its navaid link 1 at 52.
  EXPECT_EQ(GetLong(saved, kNavaidTableAt + 40), 90);
  EXPECT_EQ(GetLong(saved, kNavaidTableAt + 88), 1);
  EXPECT_EQ(GetLong(saved, kRwyTableAt + 32), 90);
  EXPECT_EQ(GetLong(saved, kRwyTableAt + 52), 1);

  ASSERT_EQ(DelStoredWpts(1), 0);
  ASSERT_EQ(StoreWpt("XOTH"), 0);
  const int32_t otherRow = Wpts().Pilot[0].lTuple;
  Rec().lNbDup[1] = 0;
  Wpts().Page[1].dPbdDist = 0.0;
  RtePage(1).szRteName[0] = 0;
  Cur().Altn.lDist = 0;
  ASSERT_EQ(RestoreFromBytes(saved.data(), saved.size()), "");
  const std::vector<uint8_t> again = Save();  // before the reads below move the current records

  EXPECT_EQ(WptAt(otherRow), "");
  ASSERT_EQ(Rec().lNbStoredWpts, 2);
  EXPECT_EQ(WptAt(Wpts().Pilot[0].lTuple), "XPW1");
  EXPECT_EQ(WptAt(Wpts().Pilot[1].lTuple), "XPW2");
  ASSERT_EQ(Rec().lNbStoredNavaids, 1);
  ASSERT_EQ(Rec().lNbStoredRwys, 1);
  EXPECT_EQ(PilotNavRwys().Rwy[0].Brg.dDeg, 90.0);
  ASSERT_EQ(ReadBddRwy(PilotNavRwys().Rwy[0].lTuple), DB_OK);
  EXPECT_STREQ(Cur().Rwy.szLocIdent, "XIL");
  ASSERT_EQ(Rec().lNbStoredRtes, 3);
  EXPECT_EQ(RouteLegs("SRTE3"), legs3);
  EXPECT_EQ(Rec().lNbDup[1], 3);
  EXPECT_EQ(DupList(1)[2].lRow, 22);
  EXPECT_STREQ(DupList(1)[0].szDist, "10500");
  EXPECT_EQ(Wpts().Page[1].dPbdDist, 42.25);
  EXPECT_EQ(Wpts().Page[1].PbdBrg.dDeg, 275.0);
  EXPECT_STREQ(RtePage(1).szRteName, "SRTE3");
  EXPECT_EQ(Cur().Altn.lDist, 77);

  // Saved again: the same bytes but the n-uplet numbers of the re-added
  // items (the restore appends them: waypoint n-uplet at 80, navaid at 92,
  // runway at 56, 60 and 64).
  std::vector<uint8_t> a = saved, b = again;
  ASSERT_EQ(b.size(), a.size());
  for (size_t at : {kWptTableAt + 80, kWptTableAt + 88 + 80, kNavaidTableAt + 92,
                    kRwyTableAt + 56, kRwyTableAt + 60, kRwyTableAt + 64}) {
    PutLong(a, at, 0);
    PutLong(b, at, 0);
  }
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "byte " << i;
}

// Files written at each older gate restore by it: the older waypoint entry
// gets the variation COMPUTE gives, the region, the second route name, the
// alternate and item 21's second long only from their versions on.
TEST_F(A320StateTest, OlderVersionsRestoreByTheirGates) {
  compute_.CalcMagVar = [](double lat, double) { return lat / 1000.0; };
  for (const double v : {2.01, 2.02, 2.1, 3.002, 3.01, 3.2}) {
    SCOPED_TRACE(v);
    BddWptEntry& e = Rec().WptEntry[1];
    std::strcpy(e.szIdent, "XE1");
    e.dLat = 2500.0;
    e.dMagVar = 9.0;
    e.lClass = 101;
    std::strcpy(Cur().Wpt[1].szRegion, "XR");
    std::strcpy(RtePage(0).szRteName, "LONGNAME10");
    std::strcpy(RtePage(1).szRteName, "SIDE1");
    Cur().Altn.lDist = 77;
    Rec().lIdentFound[1] = 1;
    const std::vector<uint8_t> file = StateBytesAt(v);
    std::strcpy(e.szIdent, "ZZ");
    e.dMagVar = 0.0;
    std::strcpy(Cur().Wpt[1].szRegion, "ZZ");
    std::strcpy(RtePage(0).szRteName, "ZZ");
    std::strcpy(RtePage(1).szRteName, "ZZ");
    Cur().Altn.lDist = 66;
    Rec().lIdentFound[1] = 0;
    ASSERT_EQ(RestoreFromBytes(file.data(), file.size()), "");
    EXPECT_STREQ(e.szIdent, "XE1");
    EXPECT_EQ(e.dMagVar, v < 3.002 ? 2.5 : 9.0);
    EXPECT_STREQ(Cur().Wpt[1].szRegion, v < 3.01 ? "" : "XR");
    EXPECT_STREQ(RtePage(0).szRteName, v < 2.1 ? "LONGNAM" : "LONGNAME10");
    EXPECT_STREQ(RtePage(1).szRteName, v < 2.1 ? "" : "SIDE1");
    EXPECT_EQ(Cur().Altn.lDist, v < 2.02 ? 66 : 77);
    EXPECT_EQ(Rec().lIdentFound[1], 1);  // both sides in every version
  }
}

// A 2.01 file made by hand from a 3.205 one: no version, the 40-byte
// waypoint entries, the 36-byte routes with 8-byte names, no region, one
// long in item 21, item 35's five bytes, item 36's eight more, one route
// name, no item 40.
TEST_F(A320StateTest, AHandMadeFileWithoutVersionReadsAs201) {
  compute_.CalcMagVar = [](double, double) { return -3.25; };
  ASSERT_EQ(StoreRoute({"XR1"}), 0);
  std::strcpy(Rec().WptEntry[0].szIdent, "XE0");
  Rec().WptEntry[0].dMagVar = 7.0;
  Rec().WptEntry[0].lClass = 101;
  Rec().lStoreWptEntry[0] = 1;
  std::strcpy(Cur().AwyLeg.szFix, "XFX");
  Cur().Hold.lInbound = 123;
  const std::vector<uint8_t> v3 = Save();
  std::vector<uint8_t> out;
  auto copy = [&](size_t from, size_t n) { out.insert(out.end(), v3.begin() + from, v3.begin() + from + n); };
  const size_t legs = static_cast<size_t>(GetLong(v3, kLegBlocksAt));
  ASSERT_GT(legs, 0u);
  // Offsets in this file: the route's legs follow item 13's first size word.
  auto ItemAt = [&](int32_t item, int32_t side = 0) {
    return ::ItemAt(item, side) + (item > 13 ? legs : 0);
  };
  copy(8, ItemAt(4) - 8);  // items 2, 3
  for (int32_t s = 0; s < 2; ++s) {
    copy(ItemAt(4, s), 32);        // ident, ICAO, latitude, longitude
    copy(ItemAt(4, s) + 40, 8);    // class and its pad (no variation)
    copy(ItemAt(4, s) + 48, 88);   // entry words and fields
  }
  copy(ItemAt(5), ItemAt(12) - ItemAt(5));
  for (int32_t k = 0; k < 3; ++k) {
    const size_t at = kRteTableAt + 40 * k;
    copy(at, 8);        // the name's first 8 bytes
    copy(at + 11, 16);  // ends (no pad byte)
    copy(at + 28, 12);  // count, pointer, bytes
  }
  copy(ItemAt(13), ItemAt(17) - ItemAt(13));
  for (int32_t s = 0; s < 2; ++s) {
    copy(ItemAt(17, s), 25);
    copy(ItemAt(17, s) + 30, 44);
  }
  copy(ItemAt(18), ItemAt(21) - ItemAt(18) + 4);
  copy(ItemAt(22), ItemAt(36) - ItemAt(22));
  out.insert(out.end(), 5, uint8_t{0x35});  // item 35
  copy(ItemAt(36), 6);
  out.insert(out.end(), 8, uint8_t{0x36});
  copy(ItemAt(36) + 6, 22);
  copy(ItemAt(37, 0), 8);                     // one name
  copy(ItemAt(37) + 22, ItemAt(40) - ItemAt(37) - 22);
  ASSERT_EQ(out.size(), 16050u + legs);

  Rec().WptEntry[0].szIdent[0] = 0;
  Rec().lStoreWptEntry[0] = 0;
  Cur().AwyLeg.szFix[0] = 0;
  Cur().Hold.lInbound = 0;
  ClearStoredRtes();
  Rec().lNbStoredRtes = 0;
  ASSERT_EQ(RestoreFromBytes(out.data(), out.size()), "");
  EXPECT_STREQ(Rec().WptEntry[0].szIdent, "XE0");
  EXPECT_EQ(Rec().WptEntry[0].dMagVar, -3.25);
  EXPECT_EQ(Rec().WptEntry[0].lClass, 101);
  EXPECT_EQ(Rec().lStoreWptEntry[0], 1);
  EXPECT_STREQ(Cur().AwyLeg.szFix, "XFX");
  EXPECT_EQ(Cur().Hold.lInbound, 123);
  ASSERT_EQ(Rec().lNbStoredRtes, 1);
  EXPECT_STREQ(StoredRtes().Rte[0].szName, "SRTE1");
  EXPECT_STREQ(StoredRtes().Rte[0].szTo, "XADS");
  EXPECT_EQ(StoredRtes().Rte[0].lNbLegs * 40, static_cast<int32_t>(legs));
}

TEST_F(A320StateTest, BadFilesAreRefusedAndTheStateKept) {
  FillState();
  const std::vector<uint8_t> good = Save();
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* why;
  };
  std::vector<Case> cases;
  auto with = [&](size_t at, int32_t v) {
    std::vector<uint8_t> b = good;
    PutLong(b, at, v);
    return b;
  };
  cases.push_back({"cut", std::vector<uint8_t>(good.begin(), good.end() - 1), "item 40 missing"});
  cases.push_back({"cut in the tables", std::vector<uint8_t>(good.begin(), good.begin() + 3000),
                   "item 9 missing"});
  cases.push_back({"21 waypoints", with(kNbWptsAt, 21), "lNbStoredWpts out of range"});
  cases.push_back({"a fourth route", with(kNbRtesAt, 4), "lNbStoredRtes out of range"});
  cases.push_back({"lNbDup 51", with(kNbDupAt, 51), "lNbDup out of range"});
  cases.push_back({"side 1 lNbDup 51", with(kNbDupAt + 172, 51), "lNbDup out of range"});
  cases.push_back({"waypoint kind 3", with(kWptTableAt, 3), "pilot waypoint kind 3 out of range"});
  cases.push_back({"runway bearing 361", with(kRwyTableAt + 32, 361),
                   "pilot runway bearing 361 out of range"});
  cases.push_back({"navaid link past the runways", with(kNavaidTableAt + 88, 2),
                   "navaid runway link out of range"});
  {
    // Route 1's leg block one byte short: 39 bytes for its last leg.
    std::vector<uint8_t> b = good;
    const int32_t n = GetLong(b, kLegBlocksAt);
    ASSERT_GT(n, 0);
    PutLong(b, kLegBlocksAt, n - 1);
    b.erase(b.begin() + kLegBlocksAt + 4);
    cases.push_back({"39-byte leg", b, "route leg block of the wrong size"});
    b = good;
    const double v = 5.0;  // an A330/A340 file
    std::memcpy(b.data(), &v, 8);
    cases.push_back({"version 5.0", b, "version above 3.205"});
    b = good;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::memcpy(b.data() + kWptTableAt + 16, &nan, 8);
    cases.push_back({"waypoint latitude NaN", b, "pilot waypoint position off the globe"});
  }
  std::vector<uint8_t> before = good;
  const int32_t row = Wpts().Pilot[0].lTuple;
  for (const Case& c : cases) {
    EXPECT_EQ(RestoreFromBytes(c.bytes.data(), c.bytes.size()), c.why) << c.name;
    EXPECT_TRUE(Save() == before) << c.name;
    EXPECT_EQ(WptAt(row), "XPW1") << c.name;
    before = Save();  // the read above moved the current records
  }
}

// The checker's form on a context that has only the host and COMPUTE
// records: no table library bound, nothing deleted or added; the places of
// the waypoints stand at 32, 56 and 68 of their 88-byte records.
TEST_F(A320StateTest, RestoreOnlyFormLoadsTheVariablesAlone) {
  PilotWpt* p = Wpts().Pilot;
  p[0] = PilotWpt{};
  p[0].lKind = WPT_KIND_LAT_LONG;
  std::strcpy(p[0].szIdent, "LL01");
  p[1] = p[0];
  p[1].lKind = WPT_KIND_PBD;
  std::strcpy(p[1].szIdent, "XOR01");
  std::strcpy(p[1].szPbdPlace, "XOR");
  p[1].PbdBrg = BddBearing{45.0, 0};
  p[2] = p[0];
  p[2].lKind = WPT_KIND_PBX;
  std::strcpy(p[2].szIdent, "XDP01");
  std::strcpy(p[2].szPbxPlace1, "XDP");
  std::strcpy(p[2].szPbxPlace2, "XAOR");
  for (int32_t k = 0; k < 3; ++k) {
    p[k].dLat = 2700.0 + k;
    p[k].lTuple = 500 + k;
  }
  Rec().lNbStoredWpts = 3;
  std::strcpy(DupList(0)[0].szLine, "*XOR");
  Rec().lNbDup[0] = 1;
  const std::vector<uint8_t> file = Save();
  const int32_t rows = BDD_CountNUplet("WAYPOINT");

  // A checker's context: fresh variables, the host and COMPUTE records only.
  HostRecord* host = Ctx().host;
  Wpts() = WptData{};
  Rec().lNbStoredWpts = 0;
  Rec().lNbDup[0] = 0;
  Ctx() = Context{};
  Ctx().host = host;
  Ctx().compute = &compute_;
  ASSERT_EQ(RestoreOnlyFromBytes(file.data(), file.size()), "");
  EXPECT_EQ(Rec().lNbStoredWpts, 3);
  EXPECT_EQ(Rec().lNbDup[0], 1);
  EXPECT_EQ(Wpts().Pilot[1].lTuple, 501);  // kept as read: nothing re-added
  PilotWptImage320 images[kPilotWptMax];
  PilotWptImages320(images);
  const auto* bytes = reinterpret_cast<const char*>(images);
  EXPECT_EQ(GetLong(file, kWptTableAt + 88), 1);
  EXPECT_STREQ(bytes + 88 + 32, "XOR");
  EXPECT_EQ(std::memcmp(images, &file[kWptTableAt], sizeof images), 0);
  EXPECT_STREQ(bytes + 2 * 88 + 56, "XDP");
  EXPECT_STREQ(bytes + 2 * 88 + 68, "XAOR");

  // A refused file answers non-zero and changes nothing; so does a missing one.
  std::vector<uint8_t> bad = file;
  PutLong(bad, kNbWptsAt, 21);
  EXPECT_EQ(RestoreOnlyFromBytes(bad.data(), bad.size()), "lNbStoredWpts out of range");
  EXPECT_EQ(Rec().lNbStoredWpts, 3);
  const std::string path = dir_ / "MEMO15.BIN";
  EXPECT_EQ(RestoreOnlyFile(path.c_str()), 1);
  ASSERT_TRUE(pxtest::WriteFile(path, std::string(bad.begin(), bad.end())));
  EXPECT_EQ(RestoreOnlyFile(path.c_str()), 1);
  EXPECT_EQ(Rec().lNbStoredWpts, 3);
  Rec().lNbStoredWpts = 0;
  ASSERT_TRUE(pxtest::WriteFile(path, std::string(file.begin(), file.end())));
  EXPECT_EQ(RestoreOnlyFile(path.c_str()), 0);
  EXPECT_EQ(Rec().lNbStoredWpts, 3);

  // The relations were not touched.
  dbtest::BindLinked();
  EXPECT_EQ(BDD_CountNUplet("WAYPOINT"), rows);
}

}  // namespace
