// Procedure queries: every count and fetch pair on the sample database and
// on the invented airport XAPR, the runway forms of TRANS, the approach
// order and the SID legs of a runway.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "fixture.h"

namespace {

using namespace database;
using namespace navconv;
using dbtest::LayerTest;
using navdb::Field;
using navdb::NV;

// A PROC row of airport `apt`: only what the queries read, and a fix.
void Leg(navdb::NavDb& db, const char* ident, const char* apt, const char* trans, int32_t no,
         int32_t type, Field fix = NV, const char* path = "TF") {
  db.Add(kProc, {ident, apt, "XA", trans[0] ? Field(trans) : NV, no, fix,
                 fix ? Field("XA") : NV, NV, NV, path, NV, NV, NV, NV, NV, NV, NV, NV, NV, NV,
                 NV, NV, NV, type});
}

class ProcTest : public LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    navdb::NavDb db = navdb::SampleNavDb();
    // SIDs of runway 09 in both forms and one of 09L only.
    Leg(db, "XPS09", "XAPR", "RW09", 10, kProcSidRunway);
    Leg(db, "XPS9B", "XAPR", "RW09B", 10, kProcSidRunway);
    Leg(db, "XPS9L", "XAPR", "RW09L", 10, kProcSidRunway);
    // A SID whose common part comes first in the relation.
    Leg(db, "XPSCF", "XAPR", "", 30, kProcSid, "XWA02");
    Leg(db, "XPSCF", "XAPR", "", 40, kProcSid, "XWA03");
    Leg(db, "XPSCF", "XAPR", "RW26L", 10, kProcSidRunway, NV, "CA");
    // STARs by runway form; XPSA again after the others.
    Leg(db, "XPSA", "XAPR", "RW26", 10, kProcStar);
    Leg(db, "XPSB", "XAPR", "RW26B", 10, kProcStar);
    Leg(db, "XPSC", "XAPR", "RW26L", 10, kProcStar);
    Leg(db, "XPSA", "XAPR", "RW08R", 10, kProcStar);
    // Approaches met in the order V26, I08R, R08R, L27, two legs each.
    for (auto [name, type] : {std::pair{"V26", kProcVor}, std::pair{"I08R", kProcIls},
                              std::pair{"R08R", kProcRnav}, std::pair{"L27", kProcLoc}}) {
      Leg(db, name, "XAPR", "", 10, type);
      Leg(db, name, "XAPR", "", 20, type);
    }
    Load(db);
  }
};

// ---- name lists ----

struct NameCase {
  const char* what;
  std::function<int32_t()> count;
  std::function<int32_t(char*)> fetch;
  size_t width;
  std::vector<std::string> names;
};

std::vector<NameCase> NameCases() {
  return {
      {"SIDs of XAOR", [] { return CountSids("XAOR", "XA"); }, GetSidList, 7,
       {"XSID1", "XSID2", "XSID3"}},
      {"SIDs of 09L", [] { return CountRwySids("XAOR", "XA", "09L"); }, GetRwySidList, 7,
       {"XSID1", "XSID2"}},
      {"SIDs of 09R", [] { return CountRwySids("XAOR", "XA", "09R"); }, GetRwySidList, 7,
       {"XSID2"}},
      // XSID3 is stored for both runways 27 (RW27B).
      {"SIDs of 27L", [] { return CountRwySids("XAOR", "XA", "27L"); }, GetRwySidList, 7,
       {"XSID2", "XSID3"}},
      {"SIDs of 27C", [] { return CountRwySids("XAOR", "XA", "27C"); }, GetRwySidList, 7,
       {"XSID2", "XSID3"}},
      {"SIDs of 27R", [] { return CountRwySids("XAOR", "XA", "27R"); }, GetRwySidList, 7,
       {"XSID2", "XSID3"}},
      // Runway 09 searches RW09 and RW09B.
      {"SIDs of 09", [] { return CountRwySids("XAPR", "XA", "09"); }, GetRwySidList, 7,
       {"XPS09", "XPS9B"}},
      {"SID transitions", [] { return CountSidTrans("XAOR", "XA", "XSID1"); }, GetSidTransList,
       10, {"XTR1"}},
      {"approaches of XADS", [] { return CountApprs("XADS", "XA"); }, GetApprList, 20,
       {"R18", "I36", "B36", "P18", "V36", "N18", "L18"}},
      {"approach order", [] { return CountApprs("XAPR", "XA"); }, GetApprList, 20,
       {"R08R", "I08R", "V26", "L27"}},
      {"VIAs of I36", [] { return CountApprVias("XADS", "XA", "I36"); }, GetApprViaList, 12,
       {"XVIA1", "XVIA2"}},
      {"STARs of XADS", [] { return CountStars("XADS", "XA"); }, GetStarList, 9,
       {"XSTR1", "XSTR2"}},
      // A name split by another one counts and lists once per run.
      {"STARs split", [] { return CountStars("XAPR", "XA"); }, GetStarList, 9,
       {"XPSA", "XPSB", "XPSC", "XPSA"}},
      {"STARs of I36", [] { return CountRwyStars("XADS", "XA", "I36"); }, GetRwyStarList, 9,
       {"XSTR1", "XSTR2"}},
      {"STARs of R18", [] { return CountRwyStars("XADS", "XA", "R18"); }, GetRwyStarList, 9,
       {"XSTR1"}},
      // V26 searches RW26 and RW26B, not RW26L.
      {"STARs of V26", [] { return CountRwyStars("XAPR", "XA", "V26"); }, GetRwyStarList, 9,
       {"XPSA", "XPSB"}},
      {"STARs of I08R", [] { return CountRwyStars("XAPR", "XA", "I08R"); }, GetRwyStarList, 9,
       {"XPSA"}},
      {"STAR transitions", [] { return CountStarTrans("XADS", "XA", "XSTR1"); },
       GetStarTransList, 10, {"XTRS1"}},
  };
}

TEST_F(ProcTest, NameListsHoldEachRunOfANameOnce) {
  for (const NameCase& c : NameCases()) {
    const int32_t n = c.count();
    ASSERT_EQ(n, static_cast<int32_t>(c.names.size())) << c.what;
    // The slots hold the caller's bytes; only the names are written.
    std::vector<char> slots(c.width * n, '#');
    ASSERT_EQ(c.fetch(slots.data()), DB_OK) << c.what;
    for (int32_t i = 0; i < n; ++i) {
      const char* slot = slots.data() + c.width * i;
      EXPECT_STREQ(slot, c.names[i].c_str()) << c.what << " " << i;
      EXPECT_EQ(slot[c.width - 1], '#') << c.what << " " << i;
    }
  }
}

// ---- leg lists ----

struct LegCase {
  const char* what;
  std::function<int32_t()> count;
  std::function<int32_t(BddProcLeg*)> fetch;
  std::vector<std::pair<int32_t, std::string>> legs;  // NO and PATH
};

std::vector<LegCase> LegCases() {
  return {
      {"engine-out 09L", [] { return CountEosidLegs("XAOR", "XA", "09L"); }, GetEosidLegs,
       {{10, "VA"}, {20, "DF"}}},
      {"SID transition", [] { return CountSidTransLegs("XAOR", "XA", "XSID1", "XTR1"); },
       GetSidTransLegs, {{10, "IF"}, {20, "TF"}}},
      {"ILS approach", [] { return CountApprLegs("XADS", "XA", "I36"); }, GetApprLegs,
       {{10, "IF"}, {20, "CF"}, {30, "HM"}}},
      {"back course", [] { return CountApprLegs("XADS", "XA", "B36"); }, GetApprLegs,
       {{10, "CF"}}},
      {"approach P", [] { return CountApprLegs("XADS", "XA", "P18"); }, GetApprLegs,
       {{10, "TF"}}},
      {"VIA", [] { return CountViaLegs("XADS", "XA", "I36", "XVIA1"); }, GetViaLegs,
       {{10, "IF"}, {20, "TF"}}},
      {"STAR, every TRANS", [] { return CountStarLegs("XADS", "XA", "XSTR1"); }, GetStarLegs,
       {{10, "IF"}, {20, "TF"}}},
      {"STAR transition", [] { return CountStarTransLegs("XADS", "XA", "XSTR1", "XTRS1"); },
       GetStarTransLegs, {{10, "IF"}}},
      // "ALL" lists XSID2 for every runway, but its legs there are the common part's.
      {"SID for ALL", [] { return CountSidLegs("XAOR", "XA", "XSID2", "27R"); }, GetSidLegs,
       {{20, "DF"}}},
  };
}

TEST_F(ProcTest, LegListsInTheRelationsOrder) {
  for (const LegCase& c : LegCases()) {
    const int32_t n = c.count();
    ASSERT_EQ(n, static_cast<int32_t>(c.legs.size())) << c.what;
    std::vector<BddProcLeg> legs(n);
    ASSERT_EQ(c.fetch(legs.data()), DB_OK) << c.what;
    for (int32_t i = 0; i < n; ++i) {
      EXPECT_EQ(legs[i].lNo, c.legs[i].first) << c.what << " " << i;
      EXPECT_STREQ(legs[i].szPath, c.legs[i].second.c_str()) << c.what << " " << i;
    }
  }
}

TEST_F(ProcTest, LegsComeAsTheProcedureReaderGivesThem) {
  ASSERT_EQ(CountApprLegs("XADS", "XA", "I36"), 3);
  BddProcLeg legs[3];
  ASSERT_EQ(GetApprLegs(legs), DB_OK);
  EXPECT_STREQ(legs[1].szDesc, "G M ");  // padded to four characters
  EXPECT_STREQ(legs[1].szFix, "RW36");
  EXPECT_STREQ(legs[1].szVhf, "IDSA");
  EXPECT_EQ(legs[1].lAlt1, 1500);
  EXPECT_EQ(legs[1].lAlt2, -1);
  EXPECT_EQ(legs[1].lType, kProcIls);
  EXPECT_STREQ(legs[1].szAirport, "XADS");
}

TEST_F(ProcTest, SidRunwayPartEndingWhereTheCommonPartStartsIsMerged) {
  // XSID1: runway part CA, DF XWA01 at 5000 (220 kt); common part DF XWA01
  // at 7000, TF XWA02.
  ASSERT_EQ(CountSidLegs("XAOR", "XA", "XSID1", "09L"), 4);
  BddProcLeg legs[4];
  std::memset(legs, 0x5A, sizeof legs);
  ASSERT_EQ(GetSidLegs(legs), DB_OK);
  EXPECT_STREQ(legs[0].szPath, "CA");
  EXPECT_STREQ(legs[1].szPath, "DF");
  EXPECT_STREQ(legs[1].szFix, "XWA01");
  EXPECT_EQ(legs[1].lType, kProcSid);   // the common part's leg stays
  EXPECT_EQ(legs[1].lAlt1, 5000);       // the lower altitude with its descriptor
  EXPECT_EQ(legs[1].lAltDesc, 1);
  EXPECT_EQ(legs[1].lSpeedLimit, 220);  // the common part had none
  EXPECT_EQ(legs[1].lAlt2, -1);
  EXPECT_STREQ(legs[2].szFix, "XWA02");
  // The last entry is cleared.
  EXPECT_EQ(legs[3].lType, 0);
  EXPECT_STREQ(legs[3].szIdent, "");
  EXPECT_STREQ(legs[3].szPath, "");
  EXPECT_STREQ(legs[3].szFix, "");
  EXPECT_EQ(legs[3].lAlt1, 0);
}

TEST_F(ProcTest, SidWithItsCommonPartFirstIsHandedOutRunwayPartFirst) {
  ASSERT_EQ(CountSidLegs("XAPR", "XA", "XPSCF", "26L"), 3);
  BddProcLeg legs[3];
  ASSERT_EQ(GetSidLegs(legs), DB_OK);
  EXPECT_STREQ(legs[0].szTrans, "RW26L");
  EXPECT_STREQ(legs[0].szPath, "CA");
  EXPECT_STREQ(legs[1].szFix, "XWA02");
  EXPECT_STREQ(legs[2].szFix, "XWA03");
}

TEST_F(ProcTest, SidOfAnotherRunwayHasOnlyItsCommonPart) {
  // No runway part for 09R: the common part alone, nothing merged or cleared.
  ASSERT_EQ(CountSidLegs("XAOR", "XA", "XSID1", "09R"), 2);
  BddProcLeg legs[2];
  ASSERT_EQ(GetSidLegs(legs), DB_OK);
  EXPECT_EQ(legs[0].lNo, 30);
  EXPECT_EQ(legs[0].lAlt1, 7000);
  EXPECT_EQ(legs[1].lNo, 40);
}

TEST_F(ProcTest, ApproachLetterWithoutTypeCountsNoneWithoutSelection) {
  ASSERT_EQ(CountStarLegs("XADS", "XA", "XSTR1"), 2);
  EXPECT_EQ(CountApprLegs("XADS", "XA", "X36"), 0);
  EXPECT_EQ(BDD_CountSelect("PROC", "Sel1"), 2);  // the STAR's selection is still there
  EXPECT_EQ(CountApprLegs("XADS", "XA", ""), 0);
  EXPECT_EQ(CountRwyStars("XADS", "XA", ""), 0);
  EXPECT_EQ(BDD_CountSelect("PROC", "Sel1"), 2);
  BddProcLeg leg;
  EXPECT_EQ(GetApprLegs(&leg), DB_NOT_FOUND);
}

TEST(ApprLetter, OrderCodes) {
  const std::pair<char, int32_t> codes[] = {{'R', 0}, {'I', 1}, {'B', 2}, {'P', 3}, {'V', 4},
                                            {'N', 5}, {'L', 6}, {'X', 6}, {'\0', 6}};
  for (auto [c, code] : codes) EXPECT_EQ(ApprLetterCode(c), code) << c;
}

// ---- no procedures, refused calls ----

// Every pair on one airport: counts, then fetches into marked buffers.
struct Pair {
  std::function<int32_t(const char*, const char*)> count;
  std::function<int32_t(void*)> fetch;
};

std::vector<Pair> AllPairs() {
  auto slots = [](int32_t (*f)(char*)) {
    return [f](void* p) { return f(static_cast<char*>(p)); };
  };
  auto legs = [](int32_t (*f)(BddProcLeg*)) {
    return [f](void* p) { return f(static_cast<BddProcLeg*>(p)); };
  };
  return {
      {[](auto a, auto i) { return CountSids(a, i); }, slots(GetSidList)},
      {[](auto a, auto i) { return CountRwySids(a, i, "09L"); }, slots(GetRwySidList)},
      {[](auto a, auto i) { return CountSidTrans(a, i, "XSID1"); }, slots(GetSidTransList)},
      {[](auto a, auto i) { return CountSidLegs(a, i, "XSID1", "09L"); }, legs(GetSidLegs)},
      {[](auto a, auto i) { return CountEosidLegs(a, i, "09L"); }, legs(GetEosidLegs)},
      {[](auto a, auto i) { return CountSidTransLegs(a, i, "XSID1", "XTR1"); },
       legs(GetSidTransLegs)},
      {[](auto a, auto i) { return CountApprs(a, i); }, slots(GetApprList)},
      {[](auto a, auto i) { return CountRwyStars(a, i, "I36"); }, slots(GetRwyStarList)},
      {[](auto a, auto i) { return CountStars(a, i); }, slots(GetStarList)},
      {[](auto a, auto i) { return CountApprVias(a, i, "I36"); }, slots(GetApprViaList)},
      {[](auto a, auto i) { return CountStarTrans(a, i, "XSTR1"); }, slots(GetStarTransList)},
      {[](auto a, auto i) { return CountApprLegs(a, i, "I36"); }, legs(GetApprLegs)},
      {[](auto a, auto i) { return CountViaLegs(a, i, "I36", "XVIA1"); }, legs(GetViaLegs)},
      {[](auto a, auto i) { return CountStarLegs(a, i, "XSTR1"); }, legs(GetStarLegs)},
      {[](auto a, auto i) { return CountStarTransLegs(a, i, "XSTR1", "XTRS1"); },
       legs(GetStarTransLegs)},
  };
}

TEST_F(ProcTest, AirportWithoutProceduresHasNoneOfAnyKind) {
  const std::vector<Pair> pairs = AllPairs();
  for (size_t k = 0; k < pairs.size(); ++k) {
    EXPECT_EQ(pairs[k].count("XANR", "XA"), 0) << k;
    BddProcLeg buf[2];
    std::memset(buf, 0x5A, sizeof buf);
    EXPECT_EQ(pairs[k].fetch(buf), DB_NOT_FOUND) << k;
    EXPECT_EQ(reinterpret_cast<unsigned char*>(buf)[0], 0x5A) << k;
    // The same queries find something at the airports that have them.
    const char* apt = k < 6 ? "XAOR" : "XADS";
    EXPECT_GT(pairs[k].count(apt, "XA"), 0) << k;
    EXPECT_EQ(pairs[k].count(apt, "XB"), 0) << k;  // another ICAO area
  }
}

TEST_F(ProcTest, MissingTextsAndListsAreRefusedWithNothingWritten) {
  const std::string events = host_->Events();
  const std::vector<Pair> pairs = AllPairs();
  for (size_t k = 0; k < pairs.size(); ++k) {
    const char* apt = k < 6 ? "XAOR" : "XADS";
    EXPECT_EQ(pairs[k].count(nullptr, "XA"), 0) << k;
    EXPECT_EQ(pairs[k].count(apt, nullptr), 0) << k;
    // A refused count leaves nothing to fetch.
    BddProcLeg buf[8];
    std::memset(buf, 0x5A, sizeof buf);
    EXPECT_EQ(pairs[k].fetch(buf), DB_NOT_FOUND) << k;
    EXPECT_EQ(reinterpret_cast<unsigned char*>(buf)[0], 0x5A) << k;
    ASSERT_GT(pairs[k].count(apt, "XA"), 0) << k;
    EXPECT_EQ(pairs[k].fetch(nullptr), DB_NOT_FOUND) << k;
  }
  EXPECT_EQ(CountRwySids("XAOR", "XA", nullptr), 0);
  EXPECT_EQ(CountSidLegs("XAOR", "XA", nullptr, "09L"), 0);
  EXPECT_EQ(CountSidLegs("XAOR", "XA", "XSID1", nullptr), 0);
  EXPECT_EQ(CountEosidLegs("XAOR", "XA", nullptr), 0);
  EXPECT_EQ(CountApprLegs("XADS", "XA", nullptr), 0);
  EXPECT_EQ(CountRwyStars("XADS", "XA", nullptr), 0);
  EXPECT_EQ(CountViaLegs("XADS", "XA", "I36", nullptr), 0);
  EXPECT_EQ(host_->Events(), events);
}

TEST_F(ProcTest, FetchOfAnotherPairWritesNothing) {
  // Three SIDs counted: the SID legs' fetch would write every n-uplet.
  ASSERT_EQ(CountSids("XAOR", "XA"), 3);
  BddProcLeg legs[3];
  std::memset(legs, 0x5A, sizeof legs);
  EXPECT_EQ(GetSidLegs(legs), DB_NOT_FOUND);
  EXPECT_EQ(reinterpret_cast<unsigned char*>(legs)[0], 0x5A);
  char slots[3 * 7];
  EXPECT_EQ(GetSidList(slots), DB_OK);  // its own fetch still reads it
  EXPECT_STREQ(slots + 14, "XSID3");
}

}  // namespace
