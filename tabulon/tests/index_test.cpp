// Selections on a relation large enough for its indexes: after every kind
// of change, each selection gives exactly the n-uplets, in the order, that
// reading every n-uplet of a copy kept here gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tabulon/bdd.h"

namespace {

constexpr const char* R = "Index";
constexpr int32_t kRows = 200000;
enum : int16_t { kIdent, kLat, kLon, kKind, kLevel, kCount, kName, kAttrs };

// The test's own copy of an n-uplet; `has` tells which fields hold a value.
struct Row {
  bool has[kAttrs] = {};
  std::string ident, name;
  float lat = 0, lon = 0;
  uint8_t kind = 0;
  int16_t level = 0;
  int32_t count = 0;
};

struct Rng {
  uint32_t s = 20261215u;
  uint32_t Next() {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
  }
  int32_t Below(int32_t n) { return static_cast<int32_t>(Next() % static_cast<uint32_t>(n)); }
};

class IndexedSelect : public ::testing::Test {
 protected:
  void SetUp() override {
    BDD_DeleteRelation(R);
    AttributInfo ident{}, name{};
    ident.sMaxLen = 6;
    name.sMaxLen = 13;  // texts past the first 8 bytes
    ASSERT_EQ(BDD_NewRelation(R), BDD_OK);
    ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_STRING, "IDENT", &ident), BDD_OK);
    ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_FLOAT, "LAT", nullptr), BDD_OK);
    ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_FLOAT, "LON", nullptr), BDD_OK);
    ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_CHAR, "KIND", nullptr), BDD_OK);
    ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_SHORT, "LEVEL", nullptr), BDD_OK);
    ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_LONG, "COUNT", nullptr), BDD_OK);
    ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_STRING, "NAME", &name), BDD_OK);
    rows_.reserve(kRows + 64);
    for (int32_t k = 0; k < kRows; ++k) {
      ASSERT_EQ(BDD_CreateNUplet(R, BDD_LAST), BDD_OK);
      rows_.emplace_back();
      ASSERT_TRUE(Fill(k, k % 101 == 0));
    }
  }
  void TearDown() override { BDD_DeleteRelation(R); }

  // Writes random values into n-uplet k and the copy; with `gaps` the ident
  // and latitude are left as they are.
  bool Fill(int32_t k, bool gaps) {
    Row& r = rows_[static_cast<size_t>(k)];
    char ident[6], name[13];
    std::snprintf(ident, sizeof ident, "%c%c%03d", 'A' + rng_.Below(26), 'A' + rng_.Below(3), rng_.Below(1000));
    std::snprintf(name, sizeof name, "WAYPOINT%04d", rng_.Below(3000));
    const float lat = static_cast<float>(rng_.Below(43200) - 21600) / 4.f;
    const float lon = static_cast<float>(rng_.Below(86400) - 43200) / 4.f;
    const uint8_t kind = static_cast<uint8_t>('A' + rng_.Below(5));
    const int16_t level = static_cast<int16_t>(rng_.Below(1001) - 500);
    const int32_t count = static_cast<int32_t>(rng_.Next()) - (1 << 23);
    bool ok = true;
    if (!gaps) {
      ok = ok && bdd::ModifyString(R, k, kIdent, ident) == BDD_OK && bdd::ModifyFloat(R, k, kLat, lat) == BDD_OK;
      r.ident = ident;
      r.lat = lat;
      r.has[kIdent] = r.has[kLat] = true;
    }
    ok = ok && bdd::ModifyFloat(R, k, kLon, lon) == BDD_OK && bdd::ModifyChar(R, k, kKind, kind) == BDD_OK &&
         bdd::ModifyShort(R, k, kLevel, level) == BDD_OK && bdd::ModifyLong(R, k, kCount, count) == BDD_OK &&
         bdd::ModifyString(R, k, kName, name) == BDD_OK;
    r.lon = lon;
    r.kind = kind;
    r.level = level;
    r.count = count;
    r.name = name;
    r.has[kLon] = r.has[kKind] = r.has[kLevel] = r.has[kCount] = r.has[kName] = true;
    return ok;
  }
  bool Raz(int32_t k, int16_t a) {
    rows_[static_cast<size_t>(k)].has[a] = false;
    return BDD_RazNUplet(R, k, a) == BDD_OK;
  }
  bool Append() {
    if (BDD_CreateNUplet(R, BDD_LAST) != BDD_OK) return false;
    rows_.emplace_back();
    return Fill(static_cast<int32_t>(rows_.size()) - 1, false);
  }
  bool InsertAt(int32_t k) {
    if (BDD_CreateNUplet(R, k) != BDD_OK) return false;
    rows_.insert(rows_.begin() + k, Row{});
    return Fill(k, false);
  }
  bool Delete(int32_t k) {
    rows_.erase(rows_.begin() + k);
    return BDD_DeleteNUplet(R, k) == BDD_OK;
  }
  int32_t Count() const { return static_cast<int32_t>(rows_.size()); }

  static std::vector<int32_t> Numbers(const char* sel) {
    std::vector<int32_t> out;
    for (uint8_t rc = BDD_GetFirstSelect(R, sel); rc == BDD_OK; rc = BDD_GetNextSelect(R, sel))
      out.push_back(BDD_GetNumLineSelect(R, sel));
    return out;
  }

  // Every selection of the table against a reading of the copy.
  void CheckAll(const char* after) {
    using Tree = std::function<ConditionNode*()>;
    using Pred = std::function<bool(const Row&)>;
    auto And = [](ConditionNode* a, ConditionNode* b) { return BDD_BuildTreeCond(a, BDD_AND, b); };
    auto Or = [](ConditionNode* a, ConditionNode* b) { return BDD_BuildTreeCond(a, BDD_OR, b); };
    auto Box = [&](int16_t la, int16_t lo, float a, float b, float c, float d) {
      return And(bdd::TreeFloat(R, la, BDD_GE, a),
                 And(bdd::TreeFloat(R, la, BDD_LE, b),
                     And(bdd::TreeFloat(R, lo, BDD_GE, c), bdd::TreeFloat(R, lo, BDD_LE, d))));
    };
    auto InBox = [](const Row& r, float a, float b, float c, float d) {
      return r.has[kLat] && r.has[kLon] && r.lat >= a && r.lat <= b && r.lon >= c && r.lon <= d;
    };
    // An ident that some n-uplets hold now, and one none holds.
    const std::string some = rows_[rows_.size() / 3].has[kIdent] ? rows_[rows_.size() / 3].ident : "AA000";
    const std::string name = rows_[rows_.size() / 2].name;
    struct Case {
      const char* what;
      Tree tree;
      Pred want;
    } cases[] = {
        {"ident equal", [&] { return bdd::TreeString(R, kIdent, BDD_EQ, some.c_str()); },
         [&](const Row& r) { return r.has[kIdent] && r.ident == some; }},
        {"ident no match", [&] { return bdd::TreeString(R, kIdent, BDD_EQ, "ZZ999"); },
         [&](const Row&) { return false; }},
        {"ident range", [&] { return And(bdd::TreeString(R, kIdent, BDD_GE, "MB"), bdd::TreeString(R, kIdent, BDD_LT, "MC")); },
         [&](const Row& r) { return r.has[kIdent] && r.ident >= "MB" && r.ident < "MC"; }},
        {"long text equal", [&] { return bdd::TreeString(R, kName, BDD_EQ, name.c_str()); },
         [&](const Row& r) { return r.has[kName] && r.name == name; }},
        {"long text above", [&] { return bdd::TreeString(R, kName, BDD_GT, "WAYPOINT2990"); },
         [&](const Row& r) { return r.has[kName] && r.name > "WAYPOINT2990"; }},
        {"lat/lon box", [&] { return Box(kLat, kLon, 600.f, 1800.f, 1200.f, 3600.f); },
         [&](const Row& r) { return InBox(r, 600.f, 1800.f, 1200.f, 3600.f); }},
        {"two boxes ORed",
         [&] { return Or(Box(kLat, kLon, -300.f, -290.f, -43200.f, 43200.f), Box(kLat, kLon, -21600.f, 21600.f, 5.f, 9.5f)); },
         [&](const Row& r) { return InBox(r, -300.f, -290.f, -43200.f, 43200.f) || InBox(r, -21600.f, 21600.f, 5.f, 9.5f); }},
        {"no ident and in a band",
         [&] { return And(bdd::TreeNoValue(R, kIdent), And(bdd::TreeFloat(R, kLon, BDD_GT, 0.f), bdd::TreeFloat(R, kLon, BDD_LT, 3000.f))); },
         [&](const Row& r) { return !r.has[kIdent] && r.has[kLon] && r.lon > 0.f && r.lon < 3000.f; }},
        {"one byte and short", [&] { return And(bdd::TreeChar(R, kKind, BDD_EQ, 'C'), bdd::TreeShort(R, kLevel, BDD_GT, 495)); },
         [&](const Row& r) { return r.has[kKind] && r.has[kLevel] && r.kind == 'C' && r.level > 495; }},
        {"short at its limit", [&] { return bdd::TreeShort(R, kLevel, BDD_LE, -500); },
         [&](const Row& r) { return r.has[kLevel] && r.level <= -500; }},
        {"long above", [&] { return bdd::TreeLong(R, kCount, BDD_GE, (1 << 24) - 3000); },
         [&](const Row& r) { return r.has[kCount] && r.count >= (1 << 24) - 3000; }},
        {"equal latitude", [&] { return bdd::TreeFloat(R, kLat, BDD_EQ, 0.25f); },
         [&](const Row& r) { return r.has[kLat] && r.lat == 0.25f; }},
        {"one byte ordered (never true)", [&] { return bdd::TreeChar(R, kKind, BDD_GT, 'A'); },
         [&](const Row&) { return false; }},
        {"every n-uplet", [&] { return bdd::TreeShort(R, kLevel, BDD_GE, -32768); },
         [&](const Row& r) { return r.has[kLevel]; }},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " after " + after);
      std::vector<int32_t> want;
      for (int32_t k = 0; k < Count(); ++k)
        if (c.want(rows_[static_cast<size_t>(k)])) want.push_back(k);
      ASSERT_EQ(BDD_SelectMultiple(R, nullptr, "S", c.tree(), 1), BDD_OK);
      EXPECT_EQ(BDD_CountSelect(R, "S"), static_cast<int32_t>(want.size()));
      EXPECT_EQ(Numbers("S"), want);
    }
    // The one-test export.
    std::vector<int32_t> want;
    for (int32_t k = 0; k < Count(); ++k)
      if (rows_[static_cast<size_t>(k)].has[kIdent] && rows_[static_cast<size_t>(k)].ident == some) want.push_back(k);
    ASSERT_EQ(bdd::SelectString(R, nullptr, "ONE", kIdent, BDD_EQ, some.c_str()), BDD_OK);
    EXPECT_EQ(Numbers("ONE"), want) << "single test after " << after;
  }

  std::vector<Row> rows_;
  Rng rng_;
};

TEST_F(IndexedSelect, SameNUpletsInTheSameOrderAsAScanAfterEveryChange) {
  CheckAll("loading");
  // Fields rewritten and emptied here and there.
  for (int i = 0; i < 3000; ++i) {
    const int32_t k = rng_.Below(Count());
    ASSERT_TRUE(i % 7 == 0 ? Raz(k, static_cast<int16_t>(rng_.Below(kAttrs))) : Fill(k, i % 11 == 0));
  }
  CheckAll("updates");
  // Appended n-uplets and the last ones deleted, in turn.
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(i % 3 == 2 ? Delete(Count() - 1) : Append());
  CheckAll("appends and deletions of the last");
  // Insertions and deletions inside the relation renumber the n-uplets.
  ASSERT_TRUE(InsertAt(5));
  ASSERT_TRUE(Delete(Count() / 2));
  ASSERT_TRUE(InsertAt(Count() - 2));
  CheckAll("insertions and deletions inside");
  // More changes than an index keeps unsorted.
  for (int i = 0; i < kRows / 6; ++i) ASSERT_TRUE(Fill(rng_.Below(Count()), false));
  CheckAll("many updates");
  // Every n-uplet of a selection deleted.
  ASSERT_EQ(bdd::SelectShort(R, nullptr, "DEL", kLevel, BDD_GE, 500), BDD_OK);
  rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [](const Row& r) { return r.has[kLevel] && r.level >= 500; }),
              rows_.end());
  ASSERT_EQ(BDD_DeleteDataSelect(R, "DEL"), BDD_OK);
  ASSERT_EQ(BDD_CountNUplet(R), Count());
  CheckAll("deleting a selection");
}

}  // namespace
