// Selections on a relation large enough for its indexes: after every kind
// of change, each selection gives exactly the n-uplets, in the order, that
// reading every n-uplet of a copy kept here gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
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

  // Random boxes of latitude and longitude against a reading of the copy:
  // small and large, reaching past the poles and the date line (where the
  // tests simply compare values: nothing wraps), inverted (empty), with
  // strict or wide bounds and the leaves in any order.
  void CheckBoxes(const char* after, int count) {
    auto Ops = [&](bool strict, uint8_t wide) { return strict ? static_cast<uint8_t>(wide == BDD_GE ? BDD_GT : BDD_LT) : wide; };
    for (int i = 0; i < count; ++i) {
      const float spans[] = {0.f, 0.25f, 40.f, 160.f, 600.f, 3000.f, 12000.f};
      const float latC = static_cast<float>(rng_.Below(11600 * 4) - 5800 * 4) / 4.f;
      const float lonC = static_cast<float>(rng_.Below(22400 * 4) - 11200 * 4) / 4.f;
      const float latH = spans[rng_.Below(7)], lonH = spans[rng_.Below(7)] * 2.f;
      float la = latC - latH, lb = latC + latH, lc = lonC - lonH, ld = lonC + lonH;
      if (rng_.Below(10) == 0) std::swap(la, lb);
      if (rng_.Below(10) == 0) std::swap(lc, ld);
      const bool s1 = rng_.Below(4) == 0, s2 = rng_.Below(4) == 0, s3 = rng_.Below(4) == 0, s4 = rng_.Below(4) == 0;
      const uint8_t o1 = Ops(s1, BDD_GE), o2 = Ops(s2, BDD_LE), o3 = Ops(s3, BDD_GE), o4 = Ops(s4, BDD_LE);
      const bool lonFirst = rng_.Below(2) == 0, withKind = rng_.Below(5) == 0;
      ConditionNode* lat = BDD_BuildTreeCond(bdd::TreeFloat(R, kLat, o1, la), BDD_AND, bdd::TreeFloat(R, kLat, o2, lb));
      ConditionNode* lon = BDD_BuildTreeCond(bdd::TreeFloat(R, kLon, o3, lc), BDD_AND, bdd::TreeFloat(R, kLon, o4, ld));
      ConditionNode* tree = lonFirst ? BDD_BuildTreeCond(lon, BDD_AND, lat) : BDD_BuildTreeCond(lat, BDD_AND, lon);
      if (withKind) tree = BDD_BuildTreeCond(bdd::TreeChar(R, kKind, BDD_EQ, 'B'), BDD_AND, tree);
      auto pass = [](float v, uint8_t op, float c) {
        return op == BDD_GE ? v >= c : op == BDD_GT ? v > c : op == BDD_LE ? v <= c : v < c;
      };
      std::vector<int32_t> want;
      for (int32_t k = 0; k < Count(); ++k) {
        const Row& r = rows_[static_cast<size_t>(k)];
        if (r.has[kLat] && r.has[kLon] && pass(r.lat, o1, la) && pass(r.lat, o2, lb) && pass(r.lon, o3, lc) &&
            pass(r.lon, o4, ld) && (!withKind || (r.has[kKind] && r.kind == 'B')))
          want.push_back(k);
      }
      SCOPED_TRACE(std::string("box ") + std::to_string(la) + " " + std::to_string(lb) + " " + std::to_string(lc) +
                   " " + std::to_string(ld) + " after " + after);
      ASSERT_EQ(BDD_SelectMultiple(R, nullptr, "BOX", tree, 1), BDD_OK);
      ASSERT_EQ(Numbers("BOX"), want);
    }
  }
  bool MoveTo(int32_t k, float lat, float lon) {
    Row& r = rows_[static_cast<size_t>(k)];
    r.lat = lat;
    r.lon = lon;
    r.has[kLat] = r.has[kLon] = true;
    return bdd::ModifyFloat(R, k, kLat, lat) == BDD_OK && bdd::ModifyFloat(R, k, kLon, lon) == BDD_OK;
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

namespace {

// Map boxes served by the latitude / longitude pair: every box gives the
// n-uplets a reading of the copy gives, in its order, as the positions change
// (moved, emptied, appended, the last deleted) and after the index is sorted
// anew.
TEST_F(IndexedSelect, BoxesGiveTheNUpletsOfAScanAsPositionsChange) {
  CheckBoxes("loading", 150);
  // Some n-uplets moved into a box already asked, some out of it, some
  // moved twice, positions emptied.
  for (int i = 0; i < 2000; ++i) {
    const int32_t k = rng_.Below(Count());
    if (i % 9 == 0) {
      ASSERT_TRUE(Raz(k, i % 2 ? kLat : kLon));
    } else {
      const float lat = static_cast<float>(rng_.Below(400) + 1000) / 4.f, lon = static_cast<float>(rng_.Below(800) - 400) / 4.f;
      ASSERT_TRUE(MoveTo(k, lat, lon));
    }
    if (i % 200 == 0) CheckBoxes("moves", 5);
  }
  CheckBoxes("moves", 100);
  // Appended n-uplets and the last ones deleted, in turn, boxes between.
  for (int i = 0; i < 300; ++i) {
    ASSERT_TRUE(i % 4 == 3 ? Delete(Count() - 1) : Append());
    if (i % 30 == 0) CheckBoxes("appends", 3);
  }
  CheckBoxes("appends and deletions of the last", 100);
  // More moves than the index keeps unsorted.
  for (int i = 0; i < kRows / 7; ++i) ASSERT_TRUE(Fill(rng_.Below(Count()), false));
  CheckBoxes("many updates", 100);
}

// Appending an n-uplet and selecting by ident, in turn, many times (as
// pilot waypoints are stored one after another): each selection as the
// reference gives it, the appended idents found, some rewritten or emptied
// and the last deleted on the way.
TEST_F(IndexedSelect, InterleavedAppendsAndIdentSelectionsGiveTheNUpletsOfAScan) {
  std::map<std::string, std::vector<int32_t>> byIdent;  // the reference: numbers by ident, ascending
  for (int32_t k = 0; k < Count(); ++k)
    if (rows_[static_cast<size_t>(k)].has[kIdent]) byIdent[rows_[static_cast<size_t>(k)].ident].push_back(k);
  auto forget = [&](int32_t k) {
    const Row& r = rows_[static_cast<size_t>(k)];
    if (!r.has[kIdent]) return;
    std::vector<int32_t>& v = byIdent[r.ident];
    v.erase(std::find(v.begin(), v.end(), k));
  };
  auto setIdent = [&](int32_t k, const std::string& id) {
    forget(k);
    Row& r = rows_[static_cast<size_t>(k)];
    r.ident = id;
    r.has[kIdent] = true;
    std::vector<int32_t>& v = byIdent[id];
    v.insert(std::upper_bound(v.begin(), v.end(), k), k);
    return bdd::ModifyString(R, k, kIdent, id.c_str()) == BDD_OK;
  };
  auto select = [&](const std::string& id) {
    ASSERT_EQ(bdd::SelectString(R, nullptr, "ID", kIdent, BDD_EQ, id.c_str()), BDD_OK);
    ASSERT_EQ(Numbers("ID"), byIdent[id]) << id;
  };
  for (int i = 0; i < 3000; ++i) {
    ASSERT_EQ(BDD_CreateNUplet(R, BDD_LAST), BDD_OK);
    rows_.emplace_back();
    const int32_t k = Count() - 1;
    char id[6];
    std::snprintf(id, sizeof id, "P%04d", i % 1500);  // each ident twice
    ASSERT_TRUE(setIdent(k, id));
    select(id);
    if (i % 7 == 3) {  // an earlier appended one renamed
      const int32_t j = k - 1 - rng_.Below(std::min(i, 50) + 1);
      ASSERT_TRUE(setIdent(j, id));
      select(id);
    }
    if (i % 11 == 5) {  // an earlier appended one emptied
      const int32_t j = k - rng_.Below(std::min(i, 20) + 1);
      const std::string was = rows_[static_cast<size_t>(j)].has[kIdent] ? rows_[static_cast<size_t>(j)].ident : "";
      forget(j);
      ASSERT_TRUE(Raz(j, kIdent));
      if (!was.empty()) select(was);
    }
    if (i % 13 == 7) {  // the last deleted, its number given again at the next append
      forget(k);
      ASSERT_TRUE(Delete(k));
      select(id);
    }
    if (i % 100 == 0) select(rows_[static_cast<size_t>(rng_.Below(kRows))].ident);
  }
  for (int i = 0; i < 1500; i += 37) {
    char id[6];
    std::snprintf(id, sizeof id, "P%04d", i);
    select(id);
  }
}

}  // namespace
