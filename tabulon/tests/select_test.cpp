// Selections, condition trees and links.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tabulon/bdd.h"
#include "tree.h"

namespace {

// Waypoints: 0 ident, 1 latitude, 2 kind (CHAR), 3 level (SHORT), 4 count (LONG).
constexpr const char* W = "Wpt";
// Legs: 0 ident, 1 link to a waypoint.
constexpr const char* L = "Leg";

// Fields stand in attribute order: SetUp writes them to attributes 0 to 4 by number, so a change
// of order here has to be matched there.
struct Wpt {
  const char* ident;
  float lat;
  uint8_t kind;
  int16_t level;
  int32_t count;
};
// The index in this table is the n-uplet number the tests expect. ALPHA stands twice (0 and 4) to
// give selections of several n-uplets, the lower-case alpha separates upper from lower case, and
// the leading byte 0xB0 sorts last only if bytes compare as unsigned.
const Wpt kWpts[] = {
    {"ALPHA", 10.f, 'A', 100, 1},  {"BRAVO", 20.f, 'B', 200, 2},   {"alpha", 30.f, 'A', 300, 3},
    {"\xB0MARK", 40.f, 'C', -50, 4}, {"ALPHA", 50.f, 'B', 500, 5},
};

class Select : public ::testing::Test {
 protected:
  void SetUp() override {
    // Results are not checked because the relations may not exist; L, for one, is created only by
    // the tests that need it.
    BDD_DeleteRelation(W);
    BDD_DeleteRelation(L);
    ASSERT_EQ(BDD_NewRelation(W), BDD_OK);
    ASSERT_EQ(BDD_CreateAttribut(W, BDD_LAST, BDD_STRING, "ident", nullptr), BDD_OK);
    ASSERT_EQ(BDD_CreateAttribut(W, BDD_LAST, BDD_FLOAT, "lat", nullptr), BDD_OK);
    ASSERT_EQ(BDD_CreateAttribut(W, BDD_LAST, BDD_CHAR, "kind", nullptr), BDD_OK);
    ASSERT_EQ(BDD_CreateAttribut(W, BDD_LAST, BDD_SHORT, "level", nullptr), BDD_OK);
    ASSERT_EQ(BDD_CreateAttribut(W, BDD_LAST, BDD_LONG, "count", nullptr), BDD_OK);
    for (const Wpt& w : kWpts) {
      ASSERT_EQ(BDD_CreateNUplet(W, BDD_LAST), BDD_OK);
      // BDD_LAST as the n-uplet number addresses the one just created, so creation and the five
      // writes must stay together.
      ASSERT_EQ(bdd::ModifyString(W, BDD_LAST, 0, w.ident), BDD_OK);
      ASSERT_EQ(bdd::ModifyFloat(W, BDD_LAST, 1, w.lat), BDD_OK);
      ASSERT_EQ(bdd::ModifyChar(W, BDD_LAST, 2, w.kind), BDD_OK);
      ASSERT_EQ(bdd::ModifyShort(W, BDD_LAST, 3, w.level), BDD_OK);
      ASSERT_EQ(bdd::ModifyLong(W, BDD_LAST, 4, w.count), BDD_OK);
    }
    // One n-uplet with no values at all.
    ASSERT_EQ(BDD_CreateNUplet(W, BDD_LAST), BDD_OK);
  }
  void TearDown() override {
    BDD_DeleteRelation(W);
    BDD_DeleteRelation(L);
    BDD_DeleteRelation("Other");
  }

  // Walks the selection with its own cursor and leaves that cursor past the end. Any code other
  // than BDD_OK ends the walk, so a failed selection looks like an empty one; callers therefore
  // check the selecting call first.
  static std::vector<int32_t> Numbers(const char* rel, const char* sel) {
    std::vector<int32_t> out;
    for (uint8_t rc = BDD_GetFirstSelect(rel, sel); rc == BDD_OK; rc = BDD_GetNextSelect(rel, sel))
      out.push_back(BDD_GetNumLineSelect(rel, sel));
    return out;
  }
  using V = std::vector<int32_t>;
};

// Expected numbers rest on a field without value failing every comparison, NE included: n-uplet 5
// appears only in the two novalue cases. For strings, "ALPH" sorts before "ALPHA", so LE "ALPH"
// finds nothing, while GT "Z" finds 2 ('a' is 0x61, 'Z' 0x5A) and 3 (0xB0). CHAR knows only EQ and
// NE; the ordering operators match nothing, even 'A' LE 'Z'.
TEST_F(Select, LeafOperatorsByType) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    // All trees are built when the table is initialised, before the first selection runs, and each
    // is used once.
    ConditionNode* tree;
    V want;
  } cases[] = {
      {"string EQ", bdd::TreeString(W, 0, BDD_EQ, "ALPHA"), {0, 4}},
      {"string NE", bdd::TreeString(W, 0, BDD_NE, "ALPHA"), {1, 2, 3}},
      {"string GT unsigned", bdd::TreeString(W, 0, BDD_GT, "Z"), {2, 3}},
      {"string LT", bdd::TreeString(W, 0, BDD_LT, "B"), {0, 4}},
      {"string GE prefix", bdd::TreeString(W, 0, BDD_GE, "ALPHA"), {0, 1, 2, 3, 4}},
      {"string LE", bdd::TreeString(W, 0, BDD_LE, "ALPH"), {}},
      {"float GT", bdd::TreeFloat(W, 1, BDD_GT, 30.0), {3, 4}},
      {"float LE", bdd::TreeFloat(W, 1, BDD_LE, 30.0), {0, 1, 2}},
      {"float EQ NaN", bdd::TreeFloat(W, 1, BDD_EQ, nan), {}},
      {"float LT NaN", bdd::TreeFloat(W, 1, BDD_LT, nan), {}},
      {"float NE NaN", bdd::TreeFloat(W, 1, BDD_NE, nan), {0, 1, 2, 3, 4}},
      {"char EQ", bdd::TreeChar(W, 2, BDD_EQ, 'A'), {0, 2}},
      {"char NE", bdd::TreeChar(W, 2, BDD_NE, 'A'), {1, 3, 4}},
      {"char GT never", bdd::TreeChar(W, 2, BDD_GT, 'A'), {}},
      {"char LE never", bdd::TreeChar(W, 2, BDD_LE, 'Z'), {}},
      {"short LT", bdd::TreeShort(W, 3, BDD_LT, 200), {0, 3}},
      {"short GE", bdd::TreeShort(W, 3, BDD_GE, 300), {2, 4}},
      {"long EQ", bdd::TreeLong(W, 4, BDD_EQ, 3), {2}},
      {"long NE", bdd::TreeLong(W, 4, BDD_NE, 3), {0, 1, 3, 4}},
      {"novalue", bdd::TreeNoValue(W, 4), {5}},
      {"novalue bad attribute", bdd::TreeNoValue(W, 9), {0, 1, 2, 3, 4, 5}},
      {"unknown operator", bdd::TreeLong(W, 4, 12, 3), {}},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.tree, nullptr) << c.what;
    // The last argument 1 hands the tree over, so the test does not delete it. The name S is
    // reused, each selection replacing the one before.
    ASSERT_EQ(BDD_SelectMultiple(W, nullptr, "S", c.tree, 1), BDD_OK) << c.what;
    EXPECT_EQ(Numbers(W, "S"), c.want) << c.what;
  }
  // The same through BDD_SelectSingle.
  ASSERT_EQ(bdd::SelectString(W, nullptr, "S", 0, BDD_EQ, "BRAVO"), BDD_OK);
  EXPECT_EQ(Numbers(W, "S"), V({1}));
  ASSERT_EQ(bdd::SelectNoValue(W, nullptr, "S", 0), BDD_OK);
  EXPECT_EQ(Numbers(W, "S"), V({5}));
  // A bad attribute or relation gives an error code here but a null tree from the Tree builders
  // below. TreeNoValue differs: it accepts attribute 9 and is then true for every n-uplet.
  EXPECT_EQ(bdd::SelectLong(W, nullptr, "S", 9, BDD_EQ, 1), BDD_ERR_NOATTRIBUT);
  EXPECT_EQ(bdd::SelectLong("Nobody", nullptr, "S", 0, BDD_EQ, 1), BDD_ERR_NORELATION);
  EXPECT_EQ(bdd::TreeLong(W, 9, BDD_EQ, 1), nullptr);
  EXPECT_EQ(bdd::TreeLong("Nobody", 0, BDD_EQ, 1), nullptr);
}

TEST_F(Select, TreesCombineLeftFirst) {
  // (ident == ALPHA AND kind == 'B') OR level < 0
  ConditionNode* t = BDD_BuildTreeCond(
      BDD_BuildTreeCond(bdd::TreeString(W, 0, BDD_EQ, "ALPHA"), BDD_AND, bdd::TreeChar(W, 2, BDD_EQ, 'B')), BDD_OR,
      bdd::TreeShort(W, 3, BDD_LT, 0));
  ASSERT_EQ(BDD_SelectMultiple(W, nullptr, "S", t, 1), BDD_OK);
  // ALPHA gives 0 and 4, kind 'B' keeps 4, and the negative level adds 3. The result is in n-uplet
  // order, not in the order of the branches.
  EXPECT_EQ(Numbers(W, "S"), V({3, 4}));

  ConditionNode* leaf = bdd::TreeLong(W, 4, BDD_EQ, 1);
  // A refused join, whether for an operator other than AND and OR or for a missing side, leaves
  // its operands to the caller. That is why the same leaf serves three times and is deleted once
  // afterwards.
  EXPECT_EQ(BDD_BuildTreeCond(leaf, BDD_EQ, leaf), nullptr);
  EXPECT_EQ(BDD_BuildTreeCond(leaf, BDD_AND, nullptr), nullptr);
  EXPECT_EQ(BDD_BuildTreeCond(nullptr, BDD_OR, leaf), nullptr);
  BDD_DeleteTree(leaf);
  BDD_DeleteTree(nullptr);

  // A decided left subtree leaves the right one alone: here the right one
  // is a freed node, which the address sanitizer would catch if it were read.
  ConditionNode* freed = bdd::TreeLong(W, 4, BDD_EQ, 1);
  BDD_DeleteTree(freed);
  ConditionNode* no = bdd::TreeLong(W, 4, BDD_LT, 0);
  ConditionNode* yes = bdd::TreeNoValue(W, 9);  // true for every n-uplet
  // The inner nodes live on the stack, so they must be passed with 0 as last argument, which
  // leaves the tree to the caller.
  ConditionNode andNode;
  andNode.lKind = tabulon::kInner;
  andNode.cOperator = BDD_AND;
  andNode.pLeft = no;
  andNode.pRight = freed;
  ASSERT_EQ(BDD_SelectMultiple(W, nullptr, "S", &andNode, 0), BDD_OK);
  // No count is below 0 and n-uplet 5 has none, so the left side is false everywhere and settles
  // the AND.
  EXPECT_EQ(BDD_CountSelect(W, "S"), 0);
  // The copy keeps the inner kind and the freed right side; only the operator and the left side
  // change.
  ConditionNode orNode = andNode;
  orNode.cOperator = BDD_OR;
  orNode.pLeft = yes;
  ASSERT_EQ(BDD_SelectMultiple(W, nullptr, "S", &orNode, 0), BDD_OK);
  EXPECT_EQ(BDD_CountSelect(W, "S"), 6);
  // Only the two live leaves are deleted; the right one was released above and must not be deleted
  // twice.
  BDD_DeleteTree(no);
  BDD_DeleteTree(yes);
}

TEST_F(Select, NarrowingCursorsAndErrors) {
  // Latitudes 20 to 50 qualify, which selects n-uplets 1, 2, 3 and 4.
  ASSERT_EQ(bdd::SelectFloat(W, nullptr, "S", 1, BDD_GE, 20.0), BDD_OK);
  // The cursor of a new selection is on nothing until GetFirstSelect.
  EXPECT_EQ(BDD_GetNumLineSelect(W, "S"), BDD_INVALID);
  PackedValue pv;
  EXPECT_EQ(BDD_GetDataSelectFull(W, "S", 0, &pv), BDD_ERR_NOVALUE);
  ASSERT_EQ(BDD_GetFirstSelect(W, "S"), BDD_OK);
  EXPECT_EQ(BDD_GetNumLineSelect(W, "S"), 1);
  ASSERT_EQ(BDD_GetDataSelectFull(W, "S", 0, &pv), BDD_OK);
  EXPECT_EQ(pv.cType, BDD_STRING);
  EXPECT_STREQ(reinterpret_cast<char*>(pv.value), "BRAVO");
  // BDD_GetDataSelect is given no buffer length, so the array must be large enough for the text.
  char text[81];
  ASSERT_EQ(BDD_GetNextSelect(W, "S"), BDD_OK);
  ASSERT_EQ(BDD_GetDataSelect(W, "S", 0, text), BDD_OK);
  EXPECT_STREQ(text, "alpha");
  EXPECT_EQ(BDD_GetDataSelect(W, "S", 7, text), BDD_ERR_NOATTRIBUT);

  // Narrowing a selection into itself replaces it, order kept.
  ASSERT_EQ(bdd::SelectShort(W, "S", "S", 3, BDD_GT, 250), BDD_OK);
  // Levels of 1 to 4 are 200, 300, -50 and 500; above 250 leaves 2 and 4.
  EXPECT_EQ(Numbers(W, "S"), V({2, 4}));
  // Into another name, the source stays.
  ASSERT_EQ(bdd::SelectChar(W, "S", "T", 2, BDD_EQ, 'B'), BDD_OK);
  EXPECT_EQ(Numbers(W, "T"), V({4}));
  EXPECT_EQ(BDD_CountSelect(W, "S"), 2);
  // Numbers has already run this cursor out. Asking again keeps answering no value and does not
  // start over.
  EXPECT_EQ(BDD_GetNextSelect(W, "T"), BDD_ERR_NOVALUE);
  EXPECT_EQ(BDD_GetNextSelect(W, "T"), BDD_ERR_NOVALUE);

  EXPECT_EQ(bdd::SelectLong(W, "Missing", "S", 4, BDD_EQ, 1), BDD_ERR_NAME);
  EXPECT_EQ(bdd::SelectLong(W, nullptr, "", 4, BDD_EQ, 1), BDD_ERR_NAME);
  EXPECT_EQ(bdd::SelectLong(W, nullptr, nullptr, 4, BDD_EQ, 1), BDD_ERR_NAME);
  EXPECT_EQ(BDD_SelectMultiple(W, nullptr, "S", nullptr, 1), BDD_ERR_NOTREE);
  EXPECT_EQ(BDD_SelectMultiple(W, nullptr, "", bdd::TreeLong(W, 4, BDD_EQ, 1), 1), BDD_ERR_NAME);
  // An unknown selection counts as 0 and walks like an empty one; only its use as a source is an
  // error.
  EXPECT_EQ(BDD_CountSelect(W, "Missing"), 0);
  EXPECT_EQ(BDD_GetFirstSelect(W, "Missing"), BDD_ERR_NOVALUE);
  EXPECT_EQ(BDD_GetNextSelect(W, "Missing"), BDD_ERR_NOVALUE);
  EXPECT_EQ(BDD_GetNumLineSelect(W, "Missing"), BDD_INVALID);

  // An empty selection.
  ASSERT_EQ(bdd::SelectLong(W, nullptr, "E", 4, BDD_GT, 100), BDD_OK);
  EXPECT_EQ(BDD_GetFirstSelect(W, "E"), BDD_ERR_NOVALUE);

  ASSERT_EQ(BDD_DeleteSelect(W, "T"), BDD_OK);
  EXPECT_EQ(BDD_CountSelect(W, "T"), 0);
  // Deleting a selection that is already gone succeeds.
  EXPECT_EQ(BDD_DeleteSelect(W, "T"), BDD_OK);
  ASSERT_EQ(BDD_DeleteAllSelect(W), BDD_OK);
  EXPECT_EQ(BDD_CountSelect(W, "S"), 0);
}

// Covers a relation that never had an n-uplet and one that lost its only one. Both answer
// BDD_ERR_NOVALUE, whereas a search without matches in a filled relation answers BDD_OK.
TEST_F(Select, RelationWithoutBlockAnswers18) {
  ASSERT_EQ(BDD_NewRelation("Other"), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut("Other", BDD_LAST, BDD_LONG, "l", nullptr), BDD_OK);
  EXPECT_EQ(bdd::SelectLong("Other", nullptr, "S", 0, BDD_EQ, 1), BDD_ERR_NOVALUE);
  EXPECT_EQ(BDD_CountSelect("Other", "S"), 0);
  ASSERT_EQ(BDD_CreateNUplet("Other", BDD_LAST), BDD_OK);
  ASSERT_EQ(BDD_DeleteNUplet("Other", 0), BDD_OK);
  EXPECT_EQ(BDD_SelectMultiple("Other", nullptr, "S", bdd::TreeNoValue("Other", 0), 1), BDD_ERR_NOVALUE);
}

TEST_F(Select, TreeOfAnotherTypeNeverMatches) {
  // A constant packed for a FLOAT, used on a relation whose attribute 1 is a LINK.
  ConditionNode* t = bdd::TreeFloat(W, 1, BDD_NE, 0.0);
  ASSERT_EQ(BDD_NewRelation(L), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(L, BDD_LAST, BDD_STRING, "ident", nullptr), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(L, BDD_LAST, BDD_LINK, "wpt", nullptr), BDD_OK);
  ASSERT_EQ(BDD_CreateNUplet(L, BDD_LAST), BDD_OK);
  // The link is given a value so that the count of 0 comes from the type mismatch, not from an
  // empty field.
  ASSERT_EQ(bdd::ModifyLink(L, 0, 1, W, 1), BDD_OK);
  ASSERT_EQ(BDD_SelectMultiple(L, nullptr, "S", t, 1), BDD_OK);
  EXPECT_EQ(BDD_CountSelect(L, "S"), 0);
}

TEST_F(Select, LinksApplyAndDeleteDataSelect) {
  ASSERT_EQ(BDD_NewRelation(L), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(L, BDD_LAST, BDD_LONG, "seq", nullptr), BDD_OK);
  ASSERT_EQ(BDD_CreateAttribut(L, BDD_LAST, BDD_LINK, "wpt", nullptr), BDD_OK);
  // Legs 0..6 link to waypoints 4, 0, 4, 1, (Other 4), (none), 0.
  struct Leg {
    // A null name leaves the link without value. "Other" is not created in this test, yet a link
    // to it can be stored.
    const char* rel;
    int32_t num;
  } legs[] = {{W, 4}, {W, 0}, {W, 4}, {W, 1}, {"Other", 4}, {nullptr, 0}, {W, 0}};
  for (int32_t i = 0; i < 7; ++i) {
    ASSERT_EQ(BDD_CreateNUplet(L, BDD_LAST), BDD_OK);
    ASSERT_EQ(bdd::ModifyLong(L, i, 0, i), BDD_OK);
    if (legs[i].rel) {
      ASSERT_EQ(bdd::ModifyLink(L, i, 1, legs[i].rel, legs[i].num), BDD_OK);
    }
  }
  // Link comparisons need the same relation name.
  ASSERT_EQ(bdd::SelectLink(L, nullptr, "S", 1, BDD_EQ, W, 4), BDD_OK);
  // Leg 4 also holds number 4 but names another relation, so it stays out.
  EXPECT_EQ(Numbers(L, "S"), V({0, 2}));
  ASSERT_EQ(bdd::SelectLink(L, nullptr, "S", 1, BDD_GE, W, 1), BDD_OK);
  EXPECT_EQ(Numbers(L, "S"), V({0, 2, 3}));
  ASSERT_EQ(bdd::SelectLink(L, nullptr, "S", 1, BDD_NE, "wpt", 4), BDD_OK);
  // "wpt" differs from "Wpt" in case, so no link names that relation and even NE matches nothing.
  EXPECT_EQ(Numbers(L, "S"), V({}));

  // The ALPHA waypoints (0, 4) and their legs, by waypoint then by leg.
  ASSERT_EQ(bdd::SelectString(W, nullptr, "A", 0, BDD_EQ, "ALPHA"), BDD_OK);
  ASSERT_EQ(BDD_ApplySelect(L, "LA", 1, W, "A"), BDD_OK);
  // Waypoint 0 brings legs 1 and 6, then waypoint 4 brings 0 and 2, so the numbers are not
  // ascending.
  EXPECT_EQ(Numbers(L, "LA"), V({1, 6, 0, 2}));
  EXPECT_EQ(BDD_GetNumLineSelect(W, "A"), BDD_INVALID);  // its cursor ran past the end
  EXPECT_EQ(BDD_ApplySelect(L, "LA", 1, "Nobody", "A"), BDD_ERR_NORELATION);
  EXPECT_EQ(BDD_ApplySelect(L, "", 1, W, "A"), BDD_ERR_NAME);
  EXPECT_EQ(BDD_ApplySelect(L, "LA", 1, W, nullptr), BDD_ERR_NAME);
  EXPECT_EQ(BDD_ApplySelect(L, "LA", 1, W, "Missing"), BDD_ERR_NAME);
  EXPECT_EQ(BDD_ApplySelect(L, "LA", 0, W, "A"), BDD_ERR_TYPE);
  EXPECT_EQ(BDD_ApplySelect(L, "LA", 9, W, "A"), BDD_ERR_TYPE);

  // The waypoints counted at most 1 (only waypoint 0) and their legs.
  ConditionNode* t = bdd::TreeLong(W, 4, BDD_LE, 1);
  ASSERT_EQ(BDD_SelectMultiple(W, nullptr, "Z", t, 1), BDD_OK);
  ASSERT_EQ(BDD_ApplySelect(L, "LZ", 1, W, "Z"), BDD_OK);
  EXPECT_EQ(Numbers(L, "LZ"), V({1, 6}));
  // The first call left the cursor of A past its end; this one must still walk A from the start to
  // find all four legs.
  ASSERT_EQ(BDD_ApplySelect(L, "LA", 1, W, "A"), BDD_OK);
  ASSERT_EQ(bdd::SelectLong(L, nullptr, "X", 0, BDD_GE, 0), BDD_OK);
  ASSERT_EQ(BDD_ApplySelect(W, "Back", 0, L, "X"), BDD_ERR_TYPE);

  // Deleting the n-uplets of LA (1, 6, 0, 2): each once, the rest stays in order.
  ASSERT_EQ(BDD_DeleteDataSelect(L, "LA"), BDD_OK);
  ASSERT_EQ(BDD_CountNUplet(L), 3);
  const int32_t left[] = {3, 4, 5};
  for (int32_t k = 0; k < 3; ++k) {
    int32_t v;
    ASSERT_EQ(BDD_GetNUplet(L, k, 0, &v), BDD_OK);
    EXPECT_EQ(v, left[k]);
  }
  EXPECT_EQ(BDD_DeleteDataSelect(L, "Missing"), BDD_ERR_NAME);
}

}  // namespace
