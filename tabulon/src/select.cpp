// Selections: building them from condition trees and from links, and
// deleting the n-uplets they hold.
#include <algorithm>
#include <cstring>

#include "model.h"
#include "tree.h"

namespace tabulon {

namespace {

// An operator outside the six listed matches nothing. Texts come through here too, as the sign
// from CompareText against 0, so one switch serves all ordered types.
template <typename T>
bool Compare(uint8_t op, T a, T b) {
  switch (op) {
    case BDD_EQ: return a == b;
    case BDD_NE: return a != b;
    case BDD_GT: return a > b;
    case BDD_LT: return a < b;
    case BDD_GE: return a >= b;
    case BDD_LE: return a <= b;
    default: return false;
  }
}

// Values sit one byte into a slot and may be unaligned, so they are copied out instead of read
// through a cast pointer.
template <typename T>
T Load(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Byte-wise comparison of two bounded texts, as unsigned characters.
int CompareText(const uint8_t* a, size_t maxA, const uint8_t* b, size_t maxB) {
  const size_t la = strnlen(reinterpret_cast<const char*>(a), maxA);
  const size_t lb = strnlen(reinterpret_cast<const char*>(b), maxB);
  // Only the common length is compared. "AB" against "ABC" ties on two bytes, and the shorter text
  // then sorts first.
  const int c = std::memcmp(a, b, std::min(la, lb));
  if (c != 0) return c;
  return la < lb ? -1 : la > lb ? 1 : 0;
}

bool EvaluateLeaf(const CRelation& rel, const ConditionNode& leaf, int32_t k) {
  const int32_t a = rel.ResolveAttribut(leaf.sAttribut);
  const uint8_t* slot = rel.Value(k, a);
  const PackedValue* c = leaf.pValue;
  // A leaf without a constant can only ask whether the field has no value.
  if (!c) return leaf.cOperator == BDD_NOVALUE && !slot;
  // A field without value fails every comparison with a constant, BDD_NE included.
  if (!slot) return false;
  // A constant packed for another type (a tree used on another relation)
  // never matches: its bytes would be read past the field.
  const CAttribut& attr = *rel.m_arrAttributs[a];
  if (attr.m_cType != c->cType) return false;
  // The slot's first byte is skipped here; the value follows it.
  const uint8_t* v = slot + 1;
  const uint8_t op = leaf.cOperator;
  switch (c->cType) {
    case BDD_CHAR:
      // Chars support equality and inequality only; an ordering operator gives false.
      if (op == BDD_EQ) return v[0] == c->value[0];
      if (op == BDD_NE) return v[0] != c->value[0];
      return false;
    case BDD_STRING:
      return Compare(op, CompareText(v, rel.m_arrSlotSize[a] - 1, c->value, sizeof c->value), 0);
    case BDD_FLOAT: return Compare(op, Load<float>(v), Load<float>(c->value));
    case BDD_SHORT: return Compare(op, Load<int16_t>(v), Load<int16_t>(c->value));
    case BDD_LONG: return Compare(op, Load<int32_t>(v), Load<int32_t>(c->value));
    case BDD_LINK:
      // A link is a 4-byte number followed by a relation name. The names must agree before the
      // numbers are compared, so BDD_NE against ("A", 5) matches ("A", 7) but not ("B", 7).
      if (CompareText(v + 4, BDD_NAME_SIZE, c->value + 4, BDD_NAME_SIZE) != 0) return false;
      return Compare(op, Load<int32_t>(v), Load<int32_t>(c->value));
    default: return false;
  }
}

}  // namespace

// The right subtree is visited only when the left one has not settled the result. A null child
// counts as false: it makes an AND false and leaves an OR to the other side.
bool Evaluate(const CRelation& rel, const ConditionNode* node, int32_t k) {
  if (!node) return false;
  if (node->lKind == kLeaf) return EvaluateLeaf(rel, *node, k);
  const bool left = Evaluate(rel, node->pLeft, k);
  if (node->cOperator == BDD_AND) return left && Evaluate(rel, node->pRight, k);
  if (node->cOperator == BDD_OR) return left || Evaluate(rel, node->pRight, k);
  return false;
}

// A null source means the whole relation, otherwise the named selection is filtered. The result is
// built aside and stored last, so an error leaves an existing selection `sel` as it was, and
// source and sel may be the same name.
uint8_t SelectWithTree(CRelation& rel, const char* source, const char* sel, const ConditionNode* tree) {
  if (!sel || !*sel) return BDD_ERR_NAME;
  CFindArray* src = nullptr;
  if (source) {
    src = rel.FindSelect(source);
    if (!src) return BDD_ERR_NAME;
  }
  auto out = std::make_unique<CFindArray>();
  if (!src) {
    if (!rel.m_pBlock) return BDD_ERR_NOVALUE;
    std::vector<uint32_t> candidates;
    bool exact = false;
    if (rel.m_indexes.Candidates(rel, tree, &candidates, &exact)) {
      // The n-uplets the indexes leave, in ascending order as a scan meets
      // them; the cursor ends where a scan leaves it.
      if (exact) {
        // The candidates already satisfy the tree, so none is evaluated again.
        out->m_arr.swap(candidates);
      } else {
        for (uint32_t k : candidates)
          if (Evaluate(rel, tree, static_cast<int32_t>(k))) out->m_arr.push_back(k);
      }
      rel.m_lCurrent = BDD_INVALID;
    } else {
      for (uint8_t rc = rel.FirstNUplet(); rc == BDD_OK; rc = rel.NextNUplet())
        if (Evaluate(rel, tree, rel.m_lCurrent)) out->m_arr.push_back(static_cast<uint32_t>(rel.m_lCurrent));
    }
  } else {
    const int32_t n = static_cast<int32_t>(src->m_arr.size());
    // The source's own cursor drives the loop and ends at n. Order and duplicates of the source
    // carry over.
    for (src->m_lCurrent = 0; src->m_lCurrent < n; ++src->m_lCurrent) {
      const uint32_t k = src->m_arr[src->m_lCurrent];
      // A number above INT32_MAX would turn negative in the cast, so it is dropped first.
      if (k <= INT32_MAX && Evaluate(rel, tree, static_cast<int32_t>(k))) out->m_arr.push_back(k);
    }
  }
  rel.m_mapSelect[sel] = std::move(out);
  return BDD_OK;
}

// Selects the n-uplets of `rel` whose link attribute points at an n-uplet held by otherSel. The
// result follows the order of otherSel: with links 0->2, 1->5, 2->2 and otherSel {5, 2} it is {1,
// 0, 2}.
uint8_t ApplySelect(CRelation& rel, const char* sel, int32_t attr, const char* otherRel, const char* otherSel) {
  CRelation* other = otherRel && *otherRel ? rel.m_pBDD->Find(otherRel) : nullptr;
  if (!other) return BDD_ERR_NORELATION;
  if (!sel || !*sel || !otherSel) return BDD_ERR_NAME;
  CFindArray* os = other->FindSelect(otherSel);
  if (!os) return BDD_ERR_NAME;
  const int32_t a = rel.ResolveAttribut(attr);
  if (a == BDD_INVALID || rel.m_arrAttributs[a]->m_cType != BDD_LINK) return BDD_ERR_TYPE;

  // One pass over the relation: the n-uplets that link into the other
  // relation, sorted by linked number, each number's n-uplets in ascending order.
  struct LinkTo {
    int32_t target;
    uint32_t k;
    bool operator<(const LinkTo& o) const { return target < o.target; }
  };
  std::vector<LinkTo> byTarget;
  const std::string& otherName = other->m_strName;
  for (int32_t k = 0; k < rel.m_lNbNUplet; ++k) {
    const uint8_t* slot = rel.Value(k, a);
    if (!slot) continue;
    const char* name = reinterpret_cast<const char*>(slot + 5);
    // Equal lengths are required first, so memcmp stays inside the name and a mere prefix does not
    // match.
    if (strnlen(name, BDD_NAME_SIZE) != otherName.size() || std::memcmp(name, otherName.data(), otherName.size()) != 0)
      continue;
    byTarget.push_back({Load<int32_t>(slot + 1), static_cast<uint32_t>(k)});
  }
  // Stability matters: the comparison ignores k, and the scan has pushed k in ascending order.
  std::stable_sort(byTarget.begin(), byTarget.end());
  rel.m_lCurrent = BDD_INVALID;

  auto out = std::make_unique<CFindArray>();
  const int32_t n = static_cast<int32_t>(os->m_arr.size());
  for (os->m_lCurrent = 0; os->m_lCurrent < n; ++os->m_lCurrent) {
    const LinkTo e{static_cast<int32_t>(os->m_arr[os->m_lCurrent]), 0};
    const auto [from, to] = std::equal_range(byTarget.begin(), byTarget.end(), e);
    for (auto it = from; it != to; ++it) out->m_arr.push_back(it->k);
  }
  // When both selections are the same one, this destroys `os`, so it must follow the last use of
  // it.
  rel.m_mapSelect[sel] = std::move(out);
  return BDD_OK;
}

uint8_t DeleteDataSelect(CRelation& rel, const char* sel) {
  const CFindArray* s = rel.FindSelect(sel);
  if (!s) return BDD_ERR_NAME;
  std::vector<uint32_t> nums = s->m_arr;
  std::sort(nums.begin(), nums.end(), std::greater<uint32_t>());
  // A repeated number would delete the n-uplet that moved into the freed place: with {3, 3}, the
  // former number 4 would go too.
  nums.erase(std::unique(nums.begin(), nums.end()), nums.end());
  // Highest first, so each deletion leaves the lower numbers in place.
  for (uint32_t k : nums)
    if (k < static_cast<uint32_t>(rel.m_lNbNUplet)) rel.DeleteNUplet(static_cast<int32_t>(k));
  return BDD_OK;
}

}  // namespace tabulon
