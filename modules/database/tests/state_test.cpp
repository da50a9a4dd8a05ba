// DATABASE's state file and the database swap, in process on the sample
// database: the round trip into a DATABASE that held other pilot items, the
// older forms, files refused with the state kept, the re-adds and SwapBdd.
#include <sys/stat.h>

#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "mcdudrv/driver.h"

namespace {

using namespace database;
using dbtest::LayerTest;
using mcdudrv::Value;
namespace pt = planner_traits;

// Offsets in a version 5.0 file (hand-counted from the item table).
constexpr size_t kNbRtesAt = 76, kNbWptsAt = 84, kNbDupAt = 1196;
constexpr size_t kWptTableAt = 1536, kNavaidTableAt = 4256, kLegBlocksAt = 7496;

using dbtest::GetLong;
using dbtest::PutLong;

// The items of a version 5.0 file without route legs or company-route
// list (their blocks empty): bytes of one copy, and whether each side has one.
struct ItemSize {
  int32_t bytes;
  bool perSide;
};
constexpr ItemSize kItems[] = {
    {8, false},    {16, true},   {96, false},  {160, true},  {136, true},  {140, true},
    {92, true},    {172, true},  {2720, false}, {2240, false}, {800, false}, {200, false},
    {20, false},   {4400, true}, {40, false},  {16, false},  {110, true},  {4, false},
    {43, true},    {137, false}, {4, false},   {87, true},   {84, false},  {4, false},
    {56, true},    {44, false},  {200, true},  {96, true},   {4, false},   {122, false},
    {4, false},    {78, false},  {32, false},  {41, false},  {14, false},  {30, false},
    {294, true},   {8, false},   {376, true},  {23, false},  {20, false},
};
constexpr size_t kRegionInItem17 = 6 + 3 + 8 + 8;

// Where an item's copy for a side starts in such a file.
size_t ItemAt(int32_t item, int32_t side) {
  size_t at = 0;
  for (int32_t i = 1; i < item; ++i)
    at += static_cast<size_t>(kItems[i - 1].bytes) * (kItems[i - 1].perSide ? 2 : 1);
  return at + static_cast<size_t>(side * kItems[item - 1].bytes);
}

// A duplicate name in the 80-byte form before 4.101: the 88-byte entry
// without its distance text (bytes 8 to 15) and the padding after the
// frequency (byte 47).
std::vector<uint8_t> OldDup(const uint8_t* e) {
  std::vector<uint8_t> o(e, e + 8);
  o.insert(o.end(), e + 15, e + 47);
  o.insert(o.end(), e + 48, e + 88);
  return o;
}

// The version 2.9 form of such a file: one side, no region in item 17,
// the older duplicate names, no item 41.
std::vector<uint8_t> Version29(const std::vector<uint8_t>& v5) {
  std::vector<uint8_t> out;
  size_t at = 0;
  for (size_t i = 0; i < std::size(kItems); ++i) {
    const size_t n = static_cast<size_t>(kItems[i].bytes);
    std::vector<uint8_t> side0(v5.begin() + at, v5.begin() + at + n);
    if (i + 1 == 17) side0.erase(side0.begin() + kRegionInItem17, side0.begin() + kRegionInItem17 + 5);
    if (i + 1 == 14) {
      std::vector<uint8_t> old;
      for (size_t k = 0; k < n; k += 88) {
        const std::vector<uint8_t> e = OldDup(&side0[k]);
        old.insert(old.end(), e.begin(), e.end());
      }
      side0 = old;
    }
    if (i + 1 < 41) out.insert(out.end(), side0.begin(), side0.end());
    at += kItems[i].perSide ? 2 * n : n;
  }
  EXPECT_EQ(at, v5.size());
  const double v = 2.9;
  std::memcpy(out.data(), &v, 8);
  return out;
}

class StateTest : public dbtest::PilotItemsTest {
 protected:
  // A state with two waypoints, a linked ILS and runway, two routes (the
  // first the active CO RTE), a filled duplicate list and page values.
  void FillState() {
    ASSERT_EQ(StoreWpt("XPW1"), 0);
    ASSERT_EQ(StoreWpt("XPW2", 2725.0), 0);
    StorePair("XIL", "XAORA7");
    ASSERT_EQ(StoreRoute({"XR1", "XR2"}), 0);
    ASSERT_EQ(StoreRoute({"XR3"}), 0);
    std::strcpy(planner_.PrimaryFPLN.szCoRte, "SRTE1");
    for (int32_t s = 0; s < 2; ++s) {
      for (int32_t i = 0; i < 3; ++i) {
        BddDupName& d = DupList(s)[i];
        d.lType = 101;
        d.lRow = 10 + i;
        std::snprintf(d.szLine, sizeof d.szLine, "*XD%d", static_cast<int>(i % 10));
        std::strcpy(d.szDist, "  12");
        d.dLat = 2700.0 + i;
        d.dDist = 12.5;
      }
      Rec().lNbDup[s] = 3;
    }
    Wpts().Page[1].dPbdDist = 42.25;
    Cur().Mora.lFl = 123;
    Cur().Altn.lDist = 77;
  }
};

TEST_F(StateTest, AStateSavedRightAfterStartIs19549Bytes) {
  EXPECT_EQ(Save().size(), 19549u);
}

TEST_F(StateTest, RoundTripIntoADatabaseHoldingOtherPilotItems) {
  FillState();
  const int32_t legs1 = RouteLegs("SRTE1"), legs2 = RouteLegs("SRTE2");
  ASSERT_GT(legs1, legs2);
  const std::vector<uint8_t> saved = Save();
  const int32_t wptRows = BDD_CountNUplet("WAYPOINT");

  // Other pilot items, then the restore.
  ASSERT_EQ(DelStoredRtes(), DB_IN_USE_KEPT);  // SRTE1 stays: the plan uses it
  ASSERT_EQ(DelStoredWpts(1), 0);
  ASSERT_EQ(DelStoredRwys(1), 0);
  ASSERT_EQ(StoreWpt("XOTH"), 0);
  const int32_t otherRow = Wpts().Pilot[0].lTuple;
  Rec().lNbDup[0] = 0;
  Cur().Mora.lFl = 0;
  ASSERT_EQ(RestoreFromBytes(saved.data(), saved.size()), "");

  EXPECT_EQ(WptAt(otherRow), "");  // the former item's n-uplet blanked
  ASSERT_EQ(Rec().lNbStoredWpts, 2);
  EXPECT_STREQ(Wpts().Pilot[1].szIdent, "XPW2");
  // Re-added at the end of the relation and found there.
  EXPECT_GT(Wpts().Pilot[0].lTuple, wptRows);
  EXPECT_EQ(WptAt(Wpts().Pilot[0].lTuple), "XPW1");
  EXPECT_EQ(WptAt(Wpts().Pilot[1].lTuple), "XPW2");
  ASSERT_EQ(Rec().lNbStoredNavaids, 1);
  ASSERT_EQ(Rec().lNbStoredRwys, 1);
  const PilotRwy& w = PilotNavRwys().Rwy[0];
  EXPECT_EQ(w.lNavaidTuple, PilotNavRwys().Navaid[0].lTuple);
  ASSERT_EQ(ReadBddRwy(w.lTuple), DB_OK);
  EXPECT_STREQ(Cur().Rwy.szLocIdent, "XIL");
  // Each route's legs once (the active CO RTE's too).
  ASSERT_EQ(Rec().lNbStoredRtes, 2);
  EXPECT_EQ(RouteLegs("SRTE1"), legs1);
  EXPECT_EQ(RouteLegs("SRTE2"), legs2);
  EXPECT_EQ(Rec().lNbDup[0], 3);
  EXPECT_STREQ(DupList(1)[2].szLine, "*XD2");
  EXPECT_EQ(Wpts().Page[1].dPbdDist, 42.25);
  EXPECT_EQ(Cur().Mora.lFl, 123);
  EXPECT_EQ(Rec().lPilotData, 1);
  // Saved again, the file differs only where the n-uplet numbers moved.
  EXPECT_EQ(Save().size(), saved.size());
}

// A restore re-adds each pilot item as a new n-uplet: saved again, the file
// differs from the one restored only in the n-uplet numbers of the items in
// use, which hold the new rows.
TEST_F(StateTest, ARestoredFileSavesAgainTheSameButTheMovedNUpletNumbers) {
  FillState();
  const std::vector<uint8_t> saved = Save();
  ASSERT_EQ(RestoreFromBytes(saved.data(), saved.size()), "");
  const std::vector<uint8_t> again = Save();
  ASSERT_EQ(again.size(), saved.size());
  // Two waypoints (136 bytes, n-uplet at 112), a navaid (n-uplet at 108), a
  // runway (its own, its ILS's and its airport's n-uplets at 68, 72, 76).
  constexpr size_t kRwyTableAt = 6496;
  const PilotRwy& w = PilotNavRwys().Rwy[0];
  const std::vector<std::pair<size_t, int32_t>> moved = {
      {kWptTableAt + 112, Wpts().Pilot[0].lTuple},
      {kWptTableAt + 136 + 112, Wpts().Pilot[1].lTuple},
      {kNavaidTableAt + 108, PilotNavRwys().Navaid[0].lTuple},
      {kRwyTableAt + 68, w.lTuple},
      {kRwyTableAt + 72, w.lNavaidTuple},
      {kRwyTableAt + 76, w.lAptTuple},
  };
  std::vector<uint8_t> a = saved, b = again;
  for (const auto& [at, row] : moved) {
    EXPECT_NE(GetLong(saved, at), GetLong(again, at)) << at;
    EXPECT_EQ(GetLong(again, at), row) << at;
    PutLong(a, at, 0);
    PutLong(b, at, 0);
  }
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "byte " << i;
}

TEST_F(StateTest, AWaypointThePlanUsesComesBackAtTheEndOfTheRelation) {
  ASSERT_EQ(StoreWpt("XPW1"), 0);
  mcdudrv::Neighbours::SetWptInUse("XPW1", Wpts().Pilot[0].szCode);
  const std::vector<uint8_t> saved = Save();
  const int32_t before = Wpts().Pilot[0].lTuple;
  ASSERT_EQ(RestoreFromBytes(saved.data(), saved.size()), "");
  EXPECT_EQ(Wpts().Pilot[0].lTuple, BDD_CountNUplet("WAYPOINT") - 1);
  EXPECT_GT(Wpts().Pilot[0].lTuple, before);
  EXPECT_EQ(WptAt(Wpts().Pilot[0].lTuple), "XPW1");
  EXPECT_EQ(WptAt(before), "");
}

TEST_F(StateTest, BadFilesAreRefusedAndTheStateKept) {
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
  cases.push_back({"truncated", std::vector<uint8_t>(good.begin(), good.end() - 1), "item 41 missing"});
  cases.push_back({"21 waypoints", with(kNbWptsAt, 21), "lNbStoredWpts out of range"});
  cases.push_back({"6 routes", with(kNbRtesAt, 6), "lNbStoredRtes out of range"});
  cases.push_back({"lNbDup 51", with(kNbDupAt, 51), "lNbDup out of range"});
  cases.push_back({"navaid link past the runways", with(kNavaidTableAt + 104, 2),
                   "navaid runway link out of range"});
  // The runway table follows the 20 navaids of 112 bytes, the routes the 10
  // runways of 80 bytes (a runway's latitude at 16, its length at 52, a
  // route's name first).
  constexpr size_t kRwyTableAt = kNavaidTableAt + 20 * 112, kRteTableAt = kRwyTableAt + 10 * 80;
  cases.push_back({"runway length INT32_MAX", with(kRwyTableAt + 52, INT32_MAX),
                   "pilot runway length 2147483647 out of range"});
  {
    std::vector<uint8_t> b = good;
    const double lat = 5400.5;
    std::memcpy(b.data() + kRwyTableAt + 16, &lat, 8);
    cases.push_back({"runway past the pole", b, "pilot runway position off the globe"});
    b = good;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::memcpy(b.data() + kRwyTableAt + 24, &nan, 8);
    cases.push_back({"runway longitude NaN", b, "pilot runway position off the globe"});
    b = good;
    b[kRteTableAt] = 0;
    cases.push_back({"route without a name", b, "stored route without a name"});
  }
  {
    // Route 1's leg block one byte short of its legs.
    std::vector<uint8_t> b = good;
    const int32_t n = GetLong(b, kLegBlocksAt);
    ASSERT_GT(n, 0);
    PutLong(b, kLegBlocksAt, n - 1);
    b.erase(b.begin() + kLegBlocksAt + 4);
    cases.push_back({"short leg block", b, "route leg block of the wrong size"});
  }
  {
    std::vector<uint8_t> b = good;
    const double v = 1.0;
    std::memcpy(b.data(), &v, 8);
    cases.push_back({"version 1.0", b, "version below 1.01"});
  }
  std::vector<uint8_t> before = good;
  for (const Case& c : cases) {
    const int32_t rows[2] = {Wpts().Pilot[0].lTuple, PilotNavRwys().Rwy[0].lTuple};
    EXPECT_EQ(RestoreFromBytes(c.bytes.data(), c.bytes.size()), c.why) << c.name;
    const std::vector<uint8_t> now = Save();
    EXPECT_TRUE(now == before) << c.name;
    EXPECT_EQ(WptAt(rows[0]), "XPW1") << c.name;
    ASSERT_EQ(ReadBddRwy(rows[1]), DB_OK);
    EXPECT_STREQ(Cur().Rwy.szLocIdent, "XIL") << c.name;
    before = Save();  // the reads above moved the current records
  }
}

TEST_F(StateTest, RoutePageWordsOutsideTheirCountsAreRefused) {
  const std::vector<uint8_t> good = Save();
  const size_t firstLine = ItemAt(37, 1) + 290, nbLines = ItemAt(37, 1) + 286;
  const size_t rteIdx = ItemAt(37, 0) + 282;
  const struct {
    size_t at;
    int32_t value;
    const char* why;
  } cases[] = {
      {firstLine, -1, "lRteFirstLine out of range"},
      {firstLine, 1, "lRteFirstLine out of range"},  // no line shown
      {nbLines, -1, "lRteNbLines out of range"},
      {rteIdx, 1, "lRteIdx out of range"},           // no route stored
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> b = good;
    PutLong(b, c.at, c.value);
    EXPECT_EQ(RestoreFromBytes(b.data(), b.size()), c.why) << c.at;
    EXPECT_TRUE(Save() == good) << c.at;
  }
}

TEST_F(StateTest, AnUnterminatedIdentReadsBounded) {
  ASSERT_EQ(StoreWpt("XPW1"), 0);
  std::vector<uint8_t> b = Save();
  std::memset(&b[kWptTableAt + 4], 'A', 8);
  ASSERT_EQ(RestoreFromBytes(b.data(), b.size()), "");
  EXPECT_STREQ(Wpts().Pilot[0].szIdent, "AAAAAAA");
  EXPECT_EQ(WptAt(Wpts().Pilot[0].lTuple), "AAAAA");  // the IDENT attribute's width
}

TEST_F(StateTest, Version29RestoresSideZeroWithoutRegion) {
  Rec().lIdentFound[0] = Rec().lIdentFound[1] = 1;
  std::strcpy(Cur().Wpt[0].szRegion, "XR");
  Wpts().Page[0].dPbdDist = 12.5;
  DupList(0)[49].lClass = 7;
  std::strcpy(DupList(0)[49].szFreq, "113.10");
  Cur().Mora.lFl = 55;
  const std::vector<uint8_t> old = Version29(Save());
  Cur().Mora.lFl = 66;
  DupList(0)[49] = BddDupName{};
  Rec().lIdentFound[0] = Rec().lIdentFound[1] = 0;
  std::strcpy(Cur().Wpt[0].szRegion, "ZZ");
  Wpts().Page[0].dPbdDist = 0.0;
  ASSERT_EQ(RestoreFromBytes(old.data(), old.size()), "");
  EXPECT_EQ(Rec().lIdentFound[0], 1);
  EXPECT_EQ(Rec().lIdentFound[1], 0);  // side 1 is not in the file
  EXPECT_STREQ(Cur().Wpt[0].szRegion, "");
  EXPECT_EQ(Wpts().Page[0].dPbdDist, 12.5);  // read after the missing region
  EXPECT_EQ(DupList(0)[49].lClass, 7);
  EXPECT_STREQ(DupList(0)[49].szFreq, "113.10");
  EXPECT_EQ(Cur().Mora.lFl, 66);
}

// Version 4.0: the duplicate names in their 80-byte form, no MORA item.
TEST_F(StateTest, Version4ReadsTheOlderDuplicateNamesAndNoMora) {
  std::vector<uint8_t> b = Save();
  const double v = 4.0;
  std::memcpy(b.data(), &v, 8);
  const size_t dupAt = kLegBlocksAt + 5 * 4;  // no legs: five empty blocks
  std::vector<uint8_t> old;
  for (int32_t s = 0; s < 2; ++s)
    for (int32_t i = 0; i < kDupMax; ++i) {
      uint8_t e[80] = {};
      const int32_t type = 6, row = 40 + i, cls = 7;
      std::memcpy(e, &type, 4);
      std::memcpy(e + 4, &row, 4);
      std::snprintf(reinterpret_cast<char*>(e + 8), 10, "*XV%02d", static_cast<int>(i % 100));
      std::memcpy(e + 18, "45N/005E", 9);
      std::memcpy(e + 27, "113.10", 7);
      const double lat = 2700.5, dist = 9.75;
      std::memcpy(e + 40, &lat, 8);
      std::memcpy(e + 64, "XA", 3);
      std::memcpy(e + 68, &cls, 4);
      std::memcpy(e + 72, &dist, 8);
      old.insert(old.end(), e, e + 80);
    }
  b.erase(b.begin() + dupAt, b.begin() + dupAt + 2 * kDupMax * 88);
  b.insert(b.begin() + dupAt, old.begin(), old.end());
  b.resize(b.size() - 20);  // item 41
  Cur().Mora.lFl = 55;
  ASSERT_EQ(RestoreFromBytes(b.data(), b.size()), "");
  const BddDupName& d = DupList(1)[49];
  EXPECT_EQ(d.lRow, 89);
  EXPECT_STREQ(d.szLine, "*XV49");
  EXPECT_STREQ(d.szPos, "45N/005E");
  EXPECT_STREQ(d.szFreq, "113.10");
  EXPECT_STREQ(d.szDist, "");
  EXPECT_EQ(d.dLat, 2700.5);
  EXPECT_STREQ(d.szIcao, "XA");
  EXPECT_EQ(d.lClass, 7);
  EXPECT_EQ(d.dDist, 9.75);
  EXPECT_EQ(Cur().Mora.lFl, 55);  // not in the file
}

// A file of exactly a gate's version has that gate's newer form: 3.0 both
// sides and the waypoint region, 4.1 the MORA item; both keep the older
// duplicate names (below 4.101).
TEST_F(StateTest, FilesOfExactlyAGateVersionReadItsNewerForm) {
  for (const double v : {3.0, 4.1}) {
    Rec().lIdentFound[0] = Rec().lIdentFound[1] = 1;
    std::strcpy(Cur().Wpt[1].szRegion, "XR");
    Cur().Mora.lFl = 55;
    std::vector<uint8_t> b = Save();
    std::memcpy(b.data(), &v, 8);
    const size_t dupAt = kLegBlocksAt + 5 * 4;  // no legs: five empty blocks
    std::vector<uint8_t> old;
    for (int32_t i = 0; i < 2 * kDupMax; ++i) {
      uint8_t e[80] = {};
      const int32_t row = 40 + i;
      std::memcpy(e + 4, &row, 4);
      std::memcpy(e + 64, "XB", 3);
      old.insert(old.end(), e, e + 80);
    }
    b.erase(b.begin() + dupAt, b.begin() + dupAt + 2 * kDupMax * 88);
    b.insert(b.begin() + dupAt, old.begin(), old.end());
    if (v < 4.1) b.resize(b.size() - 20);  // no MORA item
    Rec().lIdentFound[0] = Rec().lIdentFound[1] = 0;
    std::strcpy(Cur().Wpt[1].szRegion, "ZZ");
    Cur().Mora.lFl = 66;
    ASSERT_EQ(RestoreFromBytes(b.data(), b.size()), "") << v;
    EXPECT_EQ(Rec().lIdentFound[1], 1) << v;  // side 1 read
    EXPECT_STREQ(Cur().Wpt[1].szRegion, "XR") << v;
    EXPECT_EQ(DupList(1)[49].lRow, 40 + 2 * kDupMax - 1) << v;
    EXPECT_STREQ(DupList(1)[49].szIcao, "XB") << v;
    EXPECT_EQ(Cur().Mora.lFl, v >= 4.1 ? 55 : 66) << v;
  }
}

TEST_F(StateTest, AFailingReAddKeepsTheEntriesBefore) {
  ASSERT_EQ(StoreWpt("XPW1"), 0);
  ASSERT_EQ(StoreWpt("XPW2", 2721.0), 0);
  ASSERT_EQ(StoreWpt("XPW3", 2722.0), 0);
  static int32_t calls;
  static PFN_BDD_CreateNUplet real;
  calls = 0;
  real = Ctx().bdd.CreateNUplet;
  Ctx().bdd.CreateNUplet = [](const char* rel, int32_t at) -> uint8_t {
    return ++calls == 2 ? uint8_t{BDD_ERR_FILENOTFOUND} : real(rel, at);
  };
  EXPECT_EQ(ReAddStoredWpts(), DB_LIST_FULL);
  Ctx().bdd.CreateNUplet = real;
  ASSERT_EQ(Rec().lNbStoredWpts, 1);
  EXPECT_EQ(WptAt(Wpts().Pilot[0].lTuple), "XPW1");
  EXPECT_STREQ(Wpts().Pilot[1].szIdent, "");
}

TEST_F(StateTest, AFailingRouteReAddBlanksWhatItAddedAndKeepsTheRoutesBefore) {
  ASSERT_EQ(StoreRoute({"XR1", "XR2"}), 0);
  ASSERT_EQ(StoreRoute({"XR3", "XR4"}), 0);
  const int32_t legs = RouteLegs("SRTE1");
  ASSERT_EQ(BlankCoRteTuples("SRTE1"), DB_OK);
  ASSERT_EQ(BlankCoRteTuples("SRTE2"), DB_OK);
  // The second route's second n-uplet is refused.
  static int32_t calls, failAt;
  static PFN_BDD_CreateNUplet real;
  calls = 0;
  failAt = legs + 2;
  real = Ctx().bdd.CreateNUplet;
  Ctx().bdd.CreateNUplet = [](const char* rel, int32_t at) -> uint8_t {
    if (std::strcmp(rel, "COROUTE") == 0 && ++calls == failAt) return BDD_ERR_FILENOTFOUND;
    return real(rel, at);
  };
  EXPECT_EQ(ReAddStoredRtes(), DB_LIST_FULL);
  Ctx().bdd.CreateNUplet = real;
  ASSERT_EQ(Rec().lNbStoredRtes, 1);
  EXPECT_EQ(StoredRtes().Rte[1].pLegs, nullptr);
  EXPECT_EQ(RouteLegs("SRTE1"), legs);
  EXPECT_EQ(RouteLegs("SRTE2"), -1);  // its first n-uplet blanked again
}

TEST_F(StateTest, SwapWithoutFolderKeepsTheRelationsAndDropsUnusedItems) {
  ASSERT_EQ(StoreWpt("XPW1"), 0);
  ASSERT_EQ(StoreWpt("XPW2", 2721.0), 0);
  mcdudrv::Neighbours::SetWptInUse("XPW2", Wpts().Pilot[1].szCode);
  const int32_t used = Wpts().Pilot[1].lTuple, unused = Wpts().Pilot[0].lTuple;
  HostRecord& h = *Ctx().host;
  h.Database.lActiveDb = 0;
  std::strcpy(h.Database.szDbDate[1], "NEWDATE");
  EXPECT_EQ(SwapBdd(), DB_OK);
  EXPECT_EQ(h.Database.lActiveDb, 1);
  EXPECT_EQ(Rec().dfActiveDate.pValue, h.Database.szDbDate[1]);
  EXPECT_EQ(Rec().dfSecondDate.pValue, h.Database.szDbDate[0]);
  ASSERT_EQ(Rec().lNbStoredWpts, 1);
  EXPECT_EQ(WptAt(used), "XPW2");
  EXPECT_EQ(WptAt(unused), "");
  EXPECT_EQ(Rec().lPilotData, 1);
}

TEST_F(StateTest, SwapToAFolderWithoutFmgsChangesNothingButTheSwitch) {
  ASSERT_EQ(StoreWpt("XPW1"), 0);
  HostRecord& h = *Ctx().host;
  h.Database.lActiveDb = 0;
  const std::string folder = dir_ / "EMPTY";
  ::mkdir(folder.c_str(), 0755);
  std::snprintf(h.Database.szDbDir[1], fmgs::kPathMax, "%s", folder.c_str());
  EXPECT_EQ(SwapBdd(), DB_NOT_FOUND);
  EXPECT_EQ(h.Database.lActiveDb, 1);
  EXPECT_EQ(Rec().lNbStoredWpts, 1);
  EXPECT_EQ(WptAt(Wpts().Pilot[0].lTuple), "XPW1");
  EXPECT_NE(host_->Events().find("Data base '" + folder + "\\FMGS' not found.\n"),
            std::string::npos);
}

TEST_F(StateTest, SwapToASecondDatabaseKeepsItsRowsAndReAddsTheKeptItems) {
  ASSERT_EQ(StoreWpt("XPW1"), 0);
  ASSERT_EQ(StoreWpt("XPW2", 2721.0), 0);
  mcdudrv::Neighbours::SetWptInUse("XPW2", Wpts().Pilot[1].szCode);
  const int32_t oldRow = Wpts().Pilot[0].lTuple;
  navdb::NavDb second = navdb::SampleNavDb();
  const std::string folder = dir_ / "SECOND";
  ::mkdir(folder.c_str(), 0755);
  // Rows of its own, one at the old pilot n-uplet number.
  navdb::Relation& rel = second[navconv::kWaypoint];
  while (static_cast<int32_t>(rel.rows.size()) <= oldRow + 1) {
    navdb::Row row = rel.rows.back();
    row[0] = std::string("XS") + std::to_string(rel.rows.size());
    rel.rows.push_back(row);
  }
  ASSERT_EQ(navdb::WriteNavDb(second, folder), 0);
  HostRecord& h = *Ctx().host;
  h.Database.lActiveDb = 0;
  std::snprintf(h.Database.szDbDir[1], fmgs::kPathMax, "%s", folder.c_str());
  const std::string rowThere = std::get<std::string>(*rel.rows[oldRow][0]);
  EXPECT_EQ(SwapBdd(), DB_OK);
  EXPECT_EQ(WptAt(oldRow), rowThere);  // left intact
  ASSERT_EQ(Rec().lNbStoredWpts, 1);
  EXPECT_EQ(WptAt(Wpts().Pilot[0].lTuple), "XPW2");
  EXPECT_EQ(Wpts().Pilot[0].lTuple, BDD_CountNUplet("WAYPOINT") - 1);
  EXPECT_EQ(Rec().lPilotData, 1);
}

}  // namespace
