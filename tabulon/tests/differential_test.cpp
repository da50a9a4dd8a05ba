// Selections after random changes, against a plain reading of a copy kept
// here: appends, insertions and deletions anywhere, the last n-uplet
// deleted, fields rewritten and emptied, a selection's n-uplets deleted, the
// relation saved and opened again. One change, at times two or three, is
// followed at once by a selection narrow enough for an index on a relation
// of 20 to 160 n-uplets, so that an index kept through the changes is the
// one that answers: each must give the n-uplets of the reading, in its
// order.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tabulon/bdd.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* R = "Differ";
enum : int16_t { kIdent, kLat, kKind, kLevel, kCount, kAttrs };

// The test's copy of an n-uplet; `has` tells which fields hold a value.
struct Row {
  bool has[kAttrs] = {};
  std::string ident;
  float lat = 0;
  uint8_t kind = 0;
  int16_t level = 0;
  int32_t count = 0;
};

class Differential : public ::testing::TestWithParam<uint32_t> {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tabulon-diff-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    rng_.seed(GetParam());
    BDD_DeleteRelation(R);
    ASSERT_EQ(BDD_NewRelation(R), BDD_OK);
    AttributInfo ident{};
    ident.sMaxLen = 6;
    ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_STRING, "IDENT", &ident), BDD_OK);
    ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_FLOAT, "LAT", nullptr), BDD_OK);
    ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_CHAR, "KIND", nullptr), BDD_OK);
    ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_SHORT, "LEVEL", nullptr), BDD_OK);
    ASSERT_EQ(BDD_CreateAttribut(R, BDD_LAST, BDD_LONG, "COUNT", nullptr), BDD_OK);
    for (int i = 0; i < 80; ++i) ASSERT_TRUE(Insert(Count()));
  }
  void TearDown() override {
    BDD_DeleteRelation(R);
    fs::remove_all(dir_);
  }

  int32_t Below(int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(rng_); }
  int32_t Count() const { return static_cast<int32_t>(rows_.size()); }

  // Values from small sets, so that equal values are common.
  std::string AnIdent() {
    char t[6];
    std::snprintf(t, sizeof t, "X%c%02d", 'A' + Below(3), Below(6));
    return t;
  }
  float ALat() { return static_cast<float>(Below(81) - 40) * 0.25f; }
  uint8_t AKind() { return static_cast<uint8_t>('A' + Below(10)); }
  int16_t ALevel() { return static_cast<int16_t>(Below(61) - 30); }
  int32_t ACount() { return Below(41) * 100000 - 2000000; }

  // Writes field `a` of n-uplet k and the copy.
  bool Set(int32_t k, int16_t a) {
    Row& r = rows_[static_cast<size_t>(k)];
    r.has[a] = true;
    switch (a) {
      case kIdent: r.ident = AnIdent(); return bdd::ModifyString(R, k, a, r.ident.c_str()) == BDD_OK;
      case kLat: r.lat = ALat(); return bdd::ModifyFloat(R, k, a, r.lat) == BDD_OK;
      case kKind: r.kind = AKind(); return bdd::ModifyChar(R, k, a, r.kind) == BDD_OK;
      case kLevel: r.level = ALevel(); return bdd::ModifyShort(R, k, a, r.level) == BDD_OK;
      default: r.count = ACount(); return bdd::ModifyLong(R, k, a, r.count) == BDD_OK;
    }
  }
  bool Raz(int32_t k, int16_t a) {
    rows_[static_cast<size_t>(k)].has[a] = false;
    return BDD_RazNUplet(R, k, a) == BDD_OK;
  }
  // A new n-uplet at k (the end when k is the count), most fields filled.
  bool Insert(int32_t k) {
    if (BDD_CreateNUplet(R, k == Count() ? BDD_LAST : k) != BDD_OK) return false;
    rows_.insert(rows_.begin() + k, Row{});
    for (int16_t a = 0; a < kAttrs; ++a)
      if (Below(8) != 0 && !Set(k, a)) return false;
    return true;
  }
  bool Delete(int32_t k) {
    rows_.erase(rows_.begin() + k);
    return BDD_DeleteNUplet(R, k) == BDD_OK;
  }
  bool SaveAndOpen() {
    const std::string path = (dir_ / "DIFFER.DB1").string();
    if (BDD_SaveFileRelation(R, path.c_str()) != BDD_OK) return false;
    if (BDD_DeleteRelation(R) != BDD_OK) return false;
    return BDD_OpenFileRelation(R, path.c_str()) == BDD_OK;
  }

  // The relation holds what the copy holds, read n-uplet by n-uplet.
  void ExpectSameRows(const std::string& after) {
    ASSERT_EQ(BDD_CountNUplet(R), Count()) << after;
    for (int32_t k = 0; k < Count(); ++k) {
      const Row& r = rows_[static_cast<size_t>(k)];
      for (int16_t a = 0; a < kAttrs; ++a) {
        uint8_t v[8] = {};
        const uint8_t rc = BDD_GetNUplet(R, k, a, v);
        ASSERT_EQ(rc, r.has[a] ? BDD_OK : BDD_ERR_NOVALUE) << after << ": n-uplet " << k << " field " << a;
        if (rc != BDD_OK) continue;
        float f;
        int16_t h;
        int32_t l;
        std::memcpy(&f, v, 4);
        std::memcpy(&h, v, 2);
        std::memcpy(&l, v, 4);
        switch (a) {
          case kIdent: EXPECT_EQ(std::string(reinterpret_cast<char*>(v)), r.ident) << after << ": " << k; break;
          case kLat: EXPECT_EQ(f, r.lat) << after << ": " << k; break;
          case kKind: EXPECT_EQ(v[0], r.kind) << after << ": " << k; break;
          case kLevel: EXPECT_EQ(h, r.level) << after << ": " << k; break;
          default: EXPECT_EQ(l, r.count) << after << ": " << k; break;
        }
      }
    }
  }

  static std::vector<int32_t> Numbers(const char* sel) {
    std::vector<int32_t> out;
    for (uint8_t rc = BDD_GetFirstSelect(R, sel); rc == BDD_OK; rc = BDD_GetNextSelect(R, sel))
      out.push_back(BDD_GetNumLineSelect(R, sel));
    return out;
  }

  // One selection, chosen at random with constants taken from the rows
  // (or not held at all), against a reading of the copy.
  void CheckOneSelection(const std::string& after) {
    const Row& some = rows_[static_cast<size_t>(Below(Count()))];
    const std::string ident = some.has[kIdent] ? some.ident : AnIdent();
    const float lat = some.has[kLat] ? some.lat : ALat();
    const uint8_t kind = some.has[kKind] ? some.kind : AKind();
    const int16_t level = some.has[kLevel] ? some.level : ALevel();
    const int32_t count = some.has[kCount] ? some.count : ACount();
    std::string hi = ident;
    hi[2] = static_cast<char>(hi[2] + 1);
    auto And = [](ConditionNode* a, ConditionNode* b) { return BDD_BuildTreeCond(a, BDD_AND, b); };
    auto Or = [](ConditionNode* a, ConditionNode* b) { return BDD_BuildTreeCond(a, BDD_OR, b); };
    struct Case {
      const char* what;
      std::function<ConditionNode*()> tree;
      std::function<bool(const Row&)> want;
    } cases[] = {
        {"ident equal", [&] { return bdd::TreeString(R, kIdent, BDD_EQ, ident.c_str()); },
         [&](const Row& r) { return r.has[kIdent] && r.ident == ident; }},
        {"ident range",
         [&] { return And(bdd::TreeString(R, kIdent, BDD_GE, ident.c_str()), bdd::TreeString(R, kIdent, BDD_LT, hi.c_str())); },
         [&](const Row& r) { return r.has[kIdent] && r.ident >= ident && r.ident < hi; }},
        {"latitude band",
         [&] { return And(bdd::TreeFloat(R, kLat, BDD_GE, lat), bdd::TreeFloat(R, kLat, BDD_LE, lat + 0.5f)); },
         [&](const Row& r) { return r.has[kLat] && r.lat >= lat && r.lat <= lat + 0.5f; }},
        {"kind equal", [&] { return bdd::TreeChar(R, kKind, BDD_EQ, kind); },
         [&](const Row& r) { return r.has[kKind] && r.kind == kind; }},
        {"level above", [&] { return bdd::TreeShort(R, kLevel, BDD_GT, 24); },
         [&](const Row& r) { return r.has[kLevel] && r.level > 24; }},
        {"level equal or below", [&] { return bdd::TreeShort(R, kLevel, BDD_LE, level); },
         [&](const Row& r) { return r.has[kLevel] && r.level <= level; }},
        {"count equal", [&] { return bdd::TreeLong(R, kCount, BDD_EQ, count); },
         [&](const Row& r) { return r.has[kCount] && r.count == count; }},
        {"ident or count",
         [&] { return Or(bdd::TreeString(R, kIdent, BDD_EQ, ident.c_str()), bdd::TreeLong(R, kCount, BDD_EQ, count)); },
         [&](const Row& r) { return (r.has[kIdent] && r.ident == ident) || (r.has[kCount] && r.count == count); }},
        {"kind and level",
         [&] { return And(bdd::TreeChar(R, kKind, BDD_EQ, kind), bdd::TreeShort(R, kLevel, BDD_GE, level)); },
         [&](const Row& r) { return r.has[kKind] && r.kind == kind && r.has[kLevel] && r.level >= level; }},
    };
    const Case& c = cases[Below(static_cast<int32_t>(std::size(cases)))];
    std::vector<int32_t> want;
    for (int32_t k = 0; k < Count(); ++k)
      if (c.want(rows_[static_cast<size_t>(k)])) want.push_back(k);
    ASSERT_EQ(BDD_SelectMultiple(R, nullptr, "S", c.tree(), 1), BDD_OK) << c.what << " after " << after;
    EXPECT_EQ(Numbers("S"), want) << c.what << " after " << after;
    // The one-test export on the same ident.
    want.clear();
    for (int32_t k = 0; k < Count(); ++k)
      if (rows_[static_cast<size_t>(k)].has[kIdent] && rows_[static_cast<size_t>(k)].ident == ident) want.push_back(k);
    ASSERT_EQ(bdd::SelectString(R, nullptr, "ONE", kIdent, BDD_EQ, ident.c_str()), BDD_OK);
    EXPECT_EQ(Numbers("ONE"), want) << "ident " << ident << " (one test) after " << after;
  }

  // One random change; answers what it was.
  std::string Change() {
    const int32_t n = Count();
    const int32_t pick = Below(100);
    // The relation stays between 20 and 160 n-uplets.
    if (pick < 14 && n < 160) return Insert(n) ? "an append" : "";
    if (pick < 28 && n < 160) return Insert(1 + Below(n - 1)) ? "an insertion inside" : "";
    if (pick < 40 && n > 20) return Delete(n - 1) ? "deleting the last" : "";
    if (pick < 52 && n > 20) return Delete(Below(n - 1)) ? "a deletion inside" : "";
    if (pick < 56 && n > 40) {
      // The n-uplets of one ident, through a selection.
      const std::string ident = AnIdent();
      if (bdd::SelectString(R, nullptr, "DEL", kIdent, BDD_EQ, ident.c_str()) != BDD_OK) return "";
      if (BDD_DeleteDataSelect(R, "DEL") != BDD_OK) return "";
      std::erase_if(rows_, [&](const Row& r) { return r.has[kIdent] && r.ident == ident; });
      return "deleting a selection";
    }
    if (pick < 58) return SaveAndOpen() ? "a save and open" : "";
    const int32_t k = pick < 70 ? n - 1 : Below(n);  // the last one often
    const int16_t a = static_cast<int16_t>(Below(kAttrs));
    if (pick < 80) return Raz(k, a) ? "emptying a field" : "";
    return Set(k, a) ? "rewriting a field" : "";
  }

  // A box of latitude and level: around the place an n-uplet moved from
  // lately (`from`), else around one's place now, its bounds values the
  // rows hold; mostly wide tests alone, which the pair index answers from
  // its keys, at times strict ones or a third test, which it does not.
  void CheckOneBox(const std::string& after, const Row* from) {
    const Row& some = from ? *from : rows_[static_cast<size_t>(Below(Count()))];
    const float lat = some.has[kLat] ? some.lat : ALat();
    const int16_t level = some.has[kLevel] ? some.level : ALevel();
    // Two to twelve latitudes and levels wide, the place inside.
    const float latLo = lat - 0.25f * static_cast<float>(Below(6)), latHi = latLo + 0.25f * static_cast<float>(2 + Below(10));
    const int16_t levelLo = static_cast<int16_t>(level - Below(8)), levelHi = static_cast<int16_t>(levelLo + 2 + Below(10));
    const int32_t kind = Below(10);
    const uint8_t loOp = kind == 7 ? BDD_GT : BDD_GE, hiOp = kind == 8 ? BDD_LT : BDD_LE;
    const bool third = kind == 9;
    const int16_t notLevel = static_cast<int16_t>(levelLo + 1);
    auto And = [](ConditionNode* a, ConditionNode* b) { return BDD_BuildTreeCond(a, BDD_AND, b); };
    ConditionNode* tree = And(And(bdd::TreeFloat(R, kLat, loOp, latLo), bdd::TreeShort(R, kLevel, BDD_GE, levelLo)),
                              And(bdd::TreeFloat(R, kLat, hiOp, latHi), bdd::TreeShort(R, kLevel, BDD_LE, levelHi)));
    if (third) tree = And(tree, bdd::TreeShort(R, kLevel, BDD_NE, notLevel));
    std::vector<int32_t> want;
    for (int32_t k = 0; k < Count(); ++k) {
      const Row& r = rows_[static_cast<size_t>(k)];
      if (!r.has[kLat] || !r.has[kLevel] || r.level < levelLo || r.level > levelHi) continue;
      if (loOp == BDD_GT ? r.lat <= latLo : r.lat < latLo) continue;
      if (hiOp == BDD_LT ? r.lat >= latHi : r.lat > latHi) continue;
      if (third && r.level == notLevel) continue;
      want.push_back(k);
    }
    const std::string box = "latitude " + std::to_string(latLo) + (loOp == BDD_GT ? " (excluded)" : "") + " to " +
                            std::to_string(latHi) + (hiOp == BDD_LT ? " (excluded)" : "") + ", level " +
                            std::to_string(levelLo) + " to " + std::to_string(levelHi) +
                            (third ? ", not " + std::to_string(notLevel) : "") + " after " + after;
    ASSERT_EQ(BDD_SelectMultiple(R, nullptr, "BOX", tree, 1), BDD_OK) << box;
    EXPECT_EQ(Numbers("BOX"), want) << box;
  }

  // One random change of a box test: mostly an n-uplet moved (its latitude
  // or level rewritten), often one moved before; `from` is where it was.
  std::string Move(std::vector<int32_t>* moved, Row* from) {
    const int32_t n = Count();
    const int32_t pick = Below(100);
    if (pick < 8 && n < 2600) return Insert(n) ? "an append" : "";
    if (pick < 16 && n > 2200) {
      std::erase(*moved, n - 1);
      return Delete(n - 1) ? "deleting the last" : "";
    }
    if (pick < 18) {
      moved->clear();  // renumbered
      return Delete(Below(n - 1)) ? "a deletion inside" : "";
    }
    const int32_t k = !moved->empty() && pick < 60 ? (*moved)[static_cast<size_t>(Below(static_cast<int32_t>(moved->size())))]
                                                     : Below(n);
    const int16_t a = pick % 2 ? kLat : kLevel;
    *from = rows_[static_cast<size_t>(k)];
    if (std::find(moved->begin(), moved->end(), k) == moved->end()) {
      if (moved->size() >= 16) moved->erase(moved->begin());
      moved->push_back(k);
    }
    if (pick < 22) return Raz(k, a) ? "emptying a field of n-uplet " + std::to_string(k) : "";
    return Set(k, a) ? "moving n-uplet " + std::to_string(k) : "";
  }

  fs::path dir_;
  std::mt19937 rng_;
  std::vector<Row> rows_;
};

TEST_P(Differential, SelectionsGiveTheRowsOfAScanInItsOrderAfterEveryChange) {
  ASSERT_NO_FATAL_FAILURE(CheckOneSelection("loading"));
  for (int step = 0; step < 3000; ++step) {
    // Mostly one change before the selection, at times two or three.
    std::string after;
    for (int i = Below(4) == 0 ? 1 + Below(3) : 1; i > 0; --i) {
      const std::string what = Change();
      ASSERT_FALSE(what.empty()) << "step " << step;
      after += (after.empty() ? "" : ", then ") + what;
    }
    after += " (step " + std::to_string(step) + ")";
    ASSERT_NO_FATAL_FAILURE(CheckOneSelection(after));
    if (HasFailure()) return;  // the first change that shows a fault
    if (step % 500 == 499) ASSERT_NO_FATAL_FAILURE(ExpectSameRows(after));
  }
  // Saved and opened again: the same rows, the same selections.
  ASSERT_TRUE(SaveAndOpen());
  ASSERT_NO_FATAL_FAILURE(ExpectSameRows("the last save and open"));
  for (int i = 0; i < 50; ++i) ASSERT_NO_FATAL_FAILURE(CheckOneSelection("the last save and open"));
}

// Boxes on a relation of thousands of n-uplets, which the pair index of
// latitude and level cuts into strips, one latitude's n-uplets often
// running from one strip into the next: a box whose bound is that latitude
// takes both strips' n-uplets. N-uplets move, often again and again, and
// boxes are asked around where they were: one moved twice is found where
// it is, never where it was.
TEST_P(Differential, BoxesGiveTheRowsOfAScanAsRowsMoveAgain) {
  while (Count() < 2400) ASSERT_TRUE(Insert(Count()));
  ASSERT_NO_FATAL_FAILURE(CheckOneBox("loading", nullptr));
  std::vector<int32_t> moved;  // n-uplets moved lately
  for (int step = 0; step < 1500; ++step) {
    std::string after;
    Row from;
    bool hasFrom = false;
    for (int i = 1 + Below(2); i > 0; --i) {
      const std::string what = Move(&moved, &from);
      ASSERT_FALSE(what.empty()) << "step " << step;
      hasFrom = what.compare(0, 6, "moving") == 0 || what.compare(0, 8, "emptying") == 0;
      after += (after.empty() ? "" : ", then ") + what;
    }
    after += " (step " + std::to_string(step) + ")";
    ASSERT_NO_FATAL_FAILURE(CheckOneBox(after, hasFrom && Below(3) != 0 ? &from : nullptr));
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, Differential, ::testing::Values(1u, 20261215u, 977u));

}  // namespace
