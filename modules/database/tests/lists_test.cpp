// Map-box and frequency lists on the sample database (with the test's own
// rows where it lacks a case): counts, fetches, their entries and the bound
// that a count sets on the next fetch.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

using namespace database;
using namespace navconv;
using dbtest::LayerTest;
using navdb::NV;

int32_t Cls(const char* t) { return NavaidClassBits(t); }

class ListTest : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    db_ = navdb::SampleNavDb();
    // 111.1: 100 and 400 NM north of REF.
    db_.Add(kVor, {"XHA", "XA", 2800.0, 300.0, 111.1, 0, Cls("V T")});
    db_.Add(kVor, {"XHB", "XA", 3100.0, 300.0, 111.1, 0, Cls("V T")});
    // 111.3: 50, 20 and 50 NM in selection order.
    db_.Add(kVor, {"XTA", "XA", 2750.0, 300.0, 111.3, 0, Cls("V T")});
    db_.Add(kVor, {"XTB", "XA", 2720.0, 300.0, 111.3, 0, Cls("V T")});
    db_.Add(kVor, {"XTD", "XA", 2650.0, 300.0, 111.3, 0, Cls("V T")});
    // 111.5: exactly 350.0 NM and just beyond.
    db_.Add(kVor, {"XEX", "XA", 3050.0, 300.0, 111.5, 0, Cls("V T")});
    db_.Add(kVor, {"XEY", "XA", 3050.5, 300.0, 111.5, 0, Cls("V T")});
    Load(db_);
    SetAircraft(navdb::kRefLat, navdb::kRefLong);
  }
  int32_t RowOf(int tpl, const std::string& ident) { return db_.Find(tpl, 0, ident); }

  navdb::NavDb db_;
};

// ---- map boxes ----

TEST_F(ListTest, AirportOnTheNorthWestCornerIsCountedAndFetched) {
  ASSERT_EQ(CountAptInBox(2700.0, 2760.0, 240.0, 300.0), 4);
  std::vector<BddMapPoint> apts(4);
  ASSERT_EQ(GetAptInBox(apts.data()), DB_OK);
  const char* idents[] = {"XAOR", "XADU", "XAEQ", "XACN"};  // relation order
  for (int i = 0; i < 4; ++i) EXPECT_STREQ(apts[i].szIdent, idents[i]);
  EXPECT_DOUBLE_EQ(apts[3].dLat, 2760.0);
  EXPECT_DOUBLE_EQ(apts[3].dLong, 240.0);

  ASSERT_EQ(CountWptInBox(2740.0, 2750.0, 300.0, 300.0), 2);
  std::vector<BddMapPoint> wpts(2);
  ASSERT_EQ(GetWptInBox(wpts.data()), DB_OK);
  EXPECT_STREQ(wpts[0].szIdent, "XWA01");
  EXPECT_STREQ(wpts[1].szIdent, "XWDUP");
  EXPECT_DOUBLE_EQ(wpts[1].dLat, 2750.0);
}

// What an entry shows on the map: ident, position and (navaids) class.
std::string Shown(const BddMapPoint& p) { return std::string(p.szIdent) + " " + std::to_string(p.dLat) + " " + std::to_string(p.dLong); }
std::string Shown(const BddNdbEntry& e) {
  return std::string(e.Ndb.szIdent) + " " + std::to_string(e.Ndb.dLat) + " " + std::to_string(e.Ndb.dLong);
}
std::string Shown(const BddNavaidEntry& e) {
  return std::string(e.Navaid.szIdent) + " " + std::to_string(e.Navaid.dLat) + " " + std::to_string(e.Navaid.dLong) +
         " " + std::to_string(e.Navaid.lClass) + " " + e.Navaid.szDmeIdent;
}

// The whole list and the list fetched `size` entries at a time, each part
// answering how many it wrote; a part before the start or past the end
// writes nothing.
template <typename T>
void ExpectPartsMakeTheWhole(int32_t n, int32_t (*get)(T*), int32_t (*part)(T*, int32_t, int32_t), const char* what) {
  SCOPED_TRACE(what);
  std::vector<T> whole(static_cast<size_t>(n));
  ASSERT_EQ(get(whole.data()), DB_OK);
  for (int32_t size : {1, 2, 3, n, n + 5}) {
    std::vector<T> got;
    for (int32_t first = 0; first < n; first += size) {
      std::vector<T> buf(static_cast<size_t>(size));
      const int32_t w = part(buf.data(), first, size);
      ASSERT_EQ(w, std::min(size, n - first)) << "part at " << first << " of " << size;
      got.insert(got.end(), buf.begin(), buf.begin() + w);
    }
    ASSERT_EQ(got.size(), whole.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(Shown(got[i]), Shown(whole[i])) << "entry " << i << " by " << size;
  }
  T one{};
  EXPECT_EQ(part(&one, n, 1), 0);
  EXPECT_EQ(part(&one, -1, 1), 0);
  EXPECT_EQ(part(&one, 0, 0), 0);
}

TEST_F(ListTest, PartsOfEachListAreTheWholeListCutUp) {
  const double box[] = {2400.0, 3400.0, 0.0, 600.0};  // the sample's region
  const int32_t apts = CountAptInBox(box[0], box[1], box[2], box[3]);
  ASSERT_GT(apts, 4);
  ExpectPartsMakeTheWhole<BddMapPoint>(apts, GetAptInBox, GetAptInBoxPart, "airports");
  const int32_t wpts = CountWptInBox(box[0], box[1], box[2], box[3]);
  ASSERT_GT(wpts, 4);
  ExpectPartsMakeTheWhole<BddMapPoint>(wpts, GetWptInBox, GetWptInBoxPart, "waypoints");
  const int32_t ndbs = CountNdbInBox(box[0], box[1], box[2], box[3]);
  ASSERT_GT(ndbs, 2);
  ExpectPartsMakeTheWhole<BddNdbEntry>(ndbs, GetNdbInBox, GetNdbInBoxPart, "NDBs");
  const int32_t vors = CountVorIlsInBox(box[0], box[1], box[2], box[3]);
  ASSERT_GT(vors, 4);
  ExpectPartsMakeTheWhole<BddNavaidEntry>(vors, GetVorIlsInBox, GetVorIlsInBoxPart, "VOR and ILS DME");
  // A part is cut to its pair's count, and gives nothing once a count found none.
  BddMapPoint p[2]{};
  ASSERT_EQ(CountWptInBox(2740.0, 2750.0, 300.0, 300.0), 2);
  EXPECT_EQ(GetWptInBoxPart(p, 1, 5), 1);
  EXPECT_STREQ(p[0].szIdent, "XWDUP");
  EXPECT_EQ(CountWptInBox(2760.0, 2700.0, 300.0, 300.0), 0);
  EXPECT_EQ(GetWptInBoxPart(p, 0, 2), 0);
}

TEST_F(ListTest, BoxesDoNotWrap) {
  BddMapPoint p{};
  EXPECT_EQ(CountAptInBox(2760.0, 2700.0, 240.0, 300.0), 0);  // latitudes upside down
  EXPECT_EQ(GetAptInBox(&p), DB_NOT_FOUND);
  EXPECT_EQ(CountAptInBox(2700.0, 2760.0, 10700.0, -10700.0), 0);  // across 180
  EXPECT_EQ(GetAptInBox(&p), DB_NOT_FOUND);
  EXPECT_EQ(CountNdbInBox(2600.0, 2800.0, 290.0, 310.0), 3);
  EXPECT_EQ(GetNdbInBox(nullptr), DB_NOT_FOUND);
}

TEST_F(ListTest, NdbEntriesCarryTheirAirport) {
  ASSERT_EQ(CountNdbInBox(2701.0, 2705.0, 299.0, 301.0), 1);
  BddNdbEntry e{};
  e.dDist = 7.5;
  ASSERT_EQ(GetNdbInBox(&e), DB_OK);
  EXPECT_STREQ(e.Ndb.szIdent, "XOA");
  EXPECT_STREQ(e.Ndb.szAirport, "XAOR");
  EXPECT_DOUBLE_EQ(e.Ndb.dFreq, 375.0);
  EXPECT_EQ(e.Ndb.lMagVar, 1);
  EXPECT_EQ(e.Ndb.lClass, BDD_CLASS_NDB);
  EXPECT_DOUBLE_EQ(e.dDist, 7.5);  // not written
}

TEST_F(ListTest, VorWhoseDmeIsInTheBoxOnlyForTheVorAndIlsPair) {
  const double box[] = {2705.0, 2715.0, 295.0, 305.0};  // XSA's DME, not XSA
  EXPECT_EQ(CountVorInBox(box[0], box[1], box[2], box[3]), 0);
  BddNavaidEntry e{};
  EXPECT_EQ(GetVorInBox(&e), DB_NOT_FOUND);
  ASSERT_EQ(CountVorIlsInBox(box[0], box[1], box[2], box[3]), 1);
  e.dDist = 3.25;
  ASSERT_EQ(GetVorIlsInBox(&e), DB_OK);
  EXPECT_STREQ(e.Navaid.szIdent, "XSA");
  EXPECT_DOUBLE_EQ(e.Navaid.dLat, 2710.0);
  EXPECT_DOUBLE_EQ(e.Navaid.dDmeLat, 2710.0);
  EXPECT_DOUBLE_EQ(e.Navaid.dFreq, static_cast<double>(116.2f));
  EXPECT_EQ(e.Navaid.lClass, BDD_CLASS_VOR_DME);
  EXPECT_EQ(e.Navaid.lDmeElev, 200);
  EXPECT_DOUBLE_EQ(e.dDist, 3.25);
}

TEST_F(ListTest, IlsWithItsOwnDmeIsNamedByIt) {
  ASSERT_EQ(CountVorIlsInBox(2815.0, 2825.0, 299.0, 301.0), 1);
  BddNavaidEntry e{};
  ASSERT_EQ(GetVorIlsInBox(&e), DB_OK);
  EXPECT_STREQ(e.Navaid.szIdent, "DDSA");
  EXPECT_STREQ(e.Navaid.szDmeIdent, "DDSA");
  EXPECT_EQ(e.Navaid.lClass, BDD_CLASS_DME);
  EXPECT_DOUBLE_EQ(e.Navaid.dLat, 2821.0);
  EXPECT_DOUBLE_EQ(e.Navaid.dLong, 300.0);
  EXPECT_DOUBLE_EQ(e.Navaid.dDmeLat, 2821.0);
  EXPECT_EQ(e.Navaid.lDmeElev, 300);
  // The ILS whose DME is co-located has no entry.
  EXPECT_EQ(CountVorIlsInBox(2699.0, 2701.0, 301.0, 302.0), 0);
  EXPECT_EQ(GetVorIlsInBox(&e), DB_NOT_FOUND);
}

TEST_F(ListTest, EmptySchemaWithPilotVorsShowsThem) {
  // No ILS n-uplet: the library refuses the ILS part.
  ASSERT_EQ(CreateEmptySchema(), DB_OK);
  for (double lat : {2710.0, 2720.0}) {
    PilotNavaidTuple vor{};
    vor.lKind = BDD_CLASS_VOR;
    std::strcpy(vor.szIdent, "PV");
    std::strcpy(vor.szIcao, "01");
    vor.dLat = lat;
    vor.dLong = 300.0;
    vor.dFreq = 112.0;
    vor.lClass = BDD_CLASS_VOR;
    ASSERT_EQ(AddPilotNavaidTuple(vor, nullptr), DB_OK);
  }
  ASSERT_EQ(CountVorIlsInBox(2700.0, 2730.0, 290.0, 310.0), 2);
  std::vector<BddNavaidEntry> list(2);
  ASSERT_EQ(GetVorIlsInBox(list.data()), DB_OK);
  EXPECT_DOUBLE_EQ(list[0].Navaid.dLat, 2710.0);
  EXPECT_DOUBLE_EQ(list[1].Navaid.dLat, 2720.0);
  EXPECT_EQ(list[1].Navaid.lClass, BDD_CLASS_VOR);
}

TEST_F(ListTest, UnreadableNupletGivesTheEmptyEntry) {
  // XUK: a VOR class with bits 3-5 of 0x20, which no navaid kind has.
  db_.Add(kVor, {"XUK", "XA", 2600.0, 300.0, 115.9, 0, Cls("VO"), NV, NV, NV, NV});
  Load(db_);
  ASSERT_EQ(CountVorInBox(2595.0, 2605.0, 295.0, 305.0), 1);
  BddNavaidEntry list[2];
  std::memset(list, 0x5A, sizeof list);
  ASSERT_EQ(GetVorInBox(list), DB_OK);
  const BddNavaid& e = list[0].Navaid;
  EXPECT_STREQ(e.szIdent, "");
  EXPECT_STREQ(e.szDmeIdent, "");
  EXPECT_DOUBLE_EQ(e.dLat, -100000.0);
  EXPECT_DOUBLE_EQ(e.dLong, -100000.0);
  EXPECT_DOUBLE_EQ(e.dDmeLat, -100000.0);
  EXPECT_DOUBLE_EQ(e.dDmeLong, -100000.0);
  EXPECT_DOUBLE_EQ(e.dFreq, 0.0);
  EXPECT_EQ(e.lClass, 0);
  // As many entries as the count: the next one is untouched.
  EXPECT_EQ(list[1].Navaid.lClass, 0x5A5A5A5A);
}

TEST_F(ListTest, FetchWritesNoMoreThanItsCount) {
  db_.Add(kVor, {"XF4", "XA", 2790.0, 301.0, 114.5, 0, Cls("V T")});
  db_.Add(kVor, {"XF5", "XA", 2795.0, 301.0, 114.5, 0, Cls("V T")});
  Load(db_);
  ASSERT_EQ(CountVorInBox(2645.0, 2685.0, 295.0, 305.0), 3);  // XVT, XTC, XTD
  ASSERT_EQ(CountVorFreq(114.5), 4);  // "Sel1" of VOR now holds 5
  std::vector<BddNavaidEntry> list(3);
  ASSERT_EQ(GetVorInBox(list.data()), DB_OK);
  EXPECT_STREQ(list[0].Navaid.szIdent, "XDP");  // whatever the selection holds
  EXPECT_STREQ(list[2].Navaid.szIdent, "XFR");

  // The same for the two-part pair.
  ASSERT_EQ(CountVorIlsInBox(2705.0, 2715.0, 295.0, 305.0), 1);
  ASSERT_EQ(CountVorFreq(114.5), 4);
  std::vector<BddNavaidEntry> one(1);
  ASSERT_EQ(GetVorIlsInBox(one.data()), DB_OK);
  EXPECT_STREQ(one[0].Navaid.szIdent, "XDP");
}

// ---- frequencies ----

TEST_F(ListTest, FrequencyCountsWithinRange) {
  struct Case {
    double freq;
    int32_t vors;
  } cases[] = {{111.1, 1}, {111.3, 3}, {111.5, 1} /* 350.0 counts, 350.5 does not */,
               {114.5, 2}, {118.0, 0}};
  for (const Case& c : cases) EXPECT_EQ(CountVorFreq(c.freq), c.vors) << c.freq;
  BddNavaidEntry e{};
  EXPECT_EQ(GetVorFreqList(&e), DB_NOT_FOUND);  // the unused frequency's list
}

TEST_F(ListTest, FrequencyListIsNearestFirstAndStable) {
  ASSERT_EQ(CountVorFreq(111.3), 3);
  std::vector<BddNavaidEntry> list(3);
  ASSERT_EQ(GetVorFreqList(list.data()), DB_OK);
  const char* idents[] = {"XTB", "XTA", "XTD"};
  const double dists[] = {20.0, 50.0, 50.0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_STREQ(list[i].Navaid.szIdent, idents[i]);
    EXPECT_DOUBLE_EQ(list[i].dDist, dists[i]);
  }
  ASSERT_EQ(CountVorFreq(111.1), 1);
  ASSERT_EQ(GetVorFreqList(list.data()), DB_OK);
  EXPECT_STREQ(list[0].Navaid.szIdent, "XHA");
  EXPECT_DOUBLE_EQ(list[0].dDist, 100.0);
  EXPECT_STREQ(list[1].Navaid.szIdent, "XTA");  // left from before
  EXPECT_EQ(GetVorFreqList(nullptr), DB_NOT_FOUND);
}

TEST_F(ListTest, IlsAndNdbFrequencyLists) {
  // IDSA and its companion DME row share 108.5; the DME row is no entry.
  ASSERT_EQ(CountIlsFreq(108.5), 1);
  std::vector<BddIlsEntry> ils(1);
  ASSERT_EQ(GetIlsFreqList(ils.data()), DB_OK);
  EXPECT_STREQ(ils[0].Ils.szIdent, "IDSA");
  EXPECT_STREQ(ils[0].Ils.szDmeIdent, "DDSA");
  EXPECT_DOUBLE_EQ(ils[0].dDist, 122.0);

  ASSERT_EQ(CountNdbFreq(350.0), 2);
  std::vector<BddNdbEntry> ndb(2);
  ASSERT_EQ(GetNdbFreqList(ndb.data()), DB_OK);
  EXPECT_STREQ(ndb[0].Ndb.szIdent, "XNB");
  EXPECT_DOUBLE_EQ(ndb[0].dDist, 10.0);
  EXPECT_STREQ(ndb[1].Ndb.szIdent, "XNC");
  EXPECT_DOUBLE_EQ(ndb[1].dDist, 100.0);
  EXPECT_EQ(CountIlsFreq(118.0), 0);
  EXPECT_EQ(GetIlsFreqList(ils.data()), DB_NOT_FOUND);
}

TEST_F(ListTest, ListAfterTheAircraftMovedKeepsTheNearestOfTheCount) {
  ASSERT_EQ(CountVorFreq(111.1), 1);
  SetAircraft(2950.0, 300.0);  // both now 150 NM away
  std::vector<BddNavaidEntry> list(1);
  ASSERT_EQ(GetVorFreqList(list.data()), DB_OK);
  EXPECT_STREQ(list[0].Navaid.szIdent, "XHA");  // equal distance: selection order
  SetAircraft(3090.0, 300.0);  // XHB 10 NM, XHA 290 NM
  ASSERT_EQ(GetVorFreqList(list.data()), DB_OK);
  EXPECT_STREQ(list[0].Navaid.szIdent, "XHB");
  EXPECT_DOUBLE_EQ(list[0].dDist, 10.0);
}

}  // namespace
