// Field indexes and the choice of n-uplets a selection examines.
#include "index.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "model.h"
#include "tree.h"

namespace tabulon {

namespace {

// Below this many n-uplets a selection reads them all: no index.
constexpr int32_t kMinIndexed = 16;
constexpr size_t kAll = std::numeric_limits<size_t>::max();

template <typename T>
T Load(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// The key of a value of `type`, `width` bytes wide: ascending keys follow
// ascending values (texts compared over their first 8 bytes).
uint64_t Key(uint8_t type, const uint8_t* v, size_t width) {
  switch (type) {
    case BDD_CHAR: return v[0];
    case BDD_STRING: {
      uint64_t key = 0;
      const size_t len = strnlen(reinterpret_cast<const char*>(v), width);
      for (size_t i = 0; i < 8; ++i) key = key << 8 | (i < len ? v[i] : 0);
      return key;
    }
    case BDD_FLOAT: {
      float f = Load<float>(v);
      if (f == 0.f) f = 0.f;  // -0 and +0 are one value
      uint32_t bits;
      std::memcpy(&bits, &f, 4);
      return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
    }
    case BDD_SHORT: return static_cast<uint64_t>(Load<int16_t>(v) + 32768);
    case BDD_LONG: return static_cast<uint64_t>(static_cast<int64_t>(Load<int32_t>(v)) + 2147483648LL);
    default: return 0;
  }
}

struct Entry {
  uint64_t key;
  uint32_t k;
};

// Sorts entries made in ascending number order by key, numbers ascending
// among equal keys: a stable radix sort a byte at a time, passing over the
// bytes every key shares.
void SortByKey(std::vector<Entry>& v) {
  size_t count[8][256] = {};
  for (const Entry& e : v)
    for (int b = 0; b < 8; ++b) ++count[b][(e.key >> (8 * b)) & 0xFF];
  std::vector<Entry> tmp(v.size());
  for (int b = 0; b < 8; ++b) {
    size_t* c = count[b];
    if (v.empty() || c[(v[0].key >> (8 * b)) & 0xFF] == v.size()) continue;
    size_t at = 0;
    for (int d = 0; d < 256; ++d) {
      const size_t n = c[d];
      c[d] = at;
      at += n;
    }
    for (const Entry& e : v) tmp[c[(e.key >> (8 * b)) & 0xFF]++] = e;
    v.swap(tmp);
  }
}

void Build(const CRelation& rel, int32_t a, CFieldIndex& ix) {
  const uint8_t type = rel.m_arrAttributs[a]->m_cType;
  const size_t width = rel.m_arrSlotSize[a] - 1;
  const uint32_t n = static_cast<uint32_t>(rel.m_lNbNUplet);
  std::vector<Entry> entries;
  entries.reserve(n);
  ix.m_arrState.assign(n, CFieldIndex::kNone);
  ix.m_arrChanged.clear();
  for (uint32_t k = 0; k < n; ++k) {
    const uint8_t* s = rel.Value(static_cast<int32_t>(k), a);
    // NaN passes no ordered test: it stays out.
    if (!s || (type == BDD_FLOAT && std::isnan(Load<float>(s + 1)))) continue;
    entries.push_back({Key(type, s + 1, width), k});
    ix.m_arrState[k] = CFieldIndex::kSorted;
  }
  SortByKey(entries);
  ix.m_arrKey.resize(entries.size());
  ix.m_arrSorted.resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    ix.m_arrKey[i] = entries[i].key;
    ix.m_arrSorted[i] = entries[i].k;
  }
}

// Positions [lo, hi) of the sorted keys that may pass `op` against the key
// `c` of the constant: keys equal to it are always in (a text may differ
// past its 8 bytes), the n-uplets' own check settles them.
void RangeOf(const CFieldIndex& ix, uint8_t op, uint64_t c, size_t* lo, size_t* hi) {
  const auto& s = ix.m_arrKey;
  auto lower = [&] { return static_cast<size_t>(std::lower_bound(s.begin(), s.end(), c) - s.begin()); };
  auto upper = [&] { return static_cast<size_t>(std::upper_bound(s.begin(), s.end(), c) - s.begin()); };
  *lo = 0;
  *hi = s.size();
  switch (op) {
    case BDD_EQ: *lo = lower(); *hi = upper(); break;
    case BDD_GE:
    case BDD_GT: *lo = lower(); break;
    case BDD_LE:
    case BDD_LT: *hi = upper(); break;
    default: break;
  }
}

// A leaf an index answers: an ordered test (equality only for one byte)
// against a constant of the field's own type; NaN constants match nothing
// ordered and are left to the scan.
bool IndexableLeaf(const CRelation& rel, const ConditionNode& leaf, int32_t* a) {
  if (leaf.lKind != kLeaf || !leaf.pValue) return false;
  const uint8_t op = leaf.cOperator;
  if (op != BDD_EQ && op != BDD_GT && op != BDD_LT && op != BDD_GE && op != BDD_LE) return false;
  *a = rel.ResolveAttribut(leaf.sAttribut);
  if (*a == BDD_INVALID) return false;
  const uint8_t type = rel.m_arrAttributs[*a]->m_cType;
  if (type != leaf.pValue->cType) return false;
  switch (type) {
    case BDD_CHAR: return op == BDD_EQ;
    case BDD_STRING:
    case BDD_SHORT:
    case BDD_LONG: return true;
    case BDD_FLOAT: return !std::isnan(Load<float>(leaf.pValue->value));
    default: return false;
  }
}

size_t Add(size_t a, size_t b) { return (a == kAll || b == kAll || a > kAll - b) ? kAll : a + b; }

// One selection's use of the indexes.
class Planner {
 public:
  Planner(CRelation& rel, CIndexes& ix, std::vector<uint32_t>& out) : rel_(rel), ix_(ix), out_(out) {}

  // How many n-uplets `node` would examine (kAll: every one); with
  // `collect`, appends them (unordered, maybe repeated).
  size_t Plan(const ConditionNode* node, bool collect) {
    if (!node) return kAll;
    if (node->lKind == kLeaf) {
      int32_t a;
      size_t lo, hi;
      CFieldIndex* ix = Leaf(*node, &a, &lo, &hi);
      if (!ix) return kAll;
      return Take(ix, lo, hi, collect);
    }
    if (node->cOperator == BDD_OR) {
      const size_t n = Add(Plan(node->pLeft, false), Plan(node->pRight, false));
      if (collect && n != kAll) {
        Plan(node->pLeft, true);
        Plan(node->pRight, true);
      }
      return n;
    }
    if (node->cOperator != BDD_AND) return kAll;
    // A conjunction: the ordered tests of each field make one range of its
    // index; the narrowest range, or the narrowest other part, is examined.
    struct Group {
      int32_t a;
      CFieldIndex* ix;
      size_t lo, hi;
    };
    std::vector<Group> groups;
    std::vector<const ConditionNode*> others;
    Conjuncts(node, &groups, &others);
    size_t best = kAll;
    const Group* bestGroup = nullptr;
    const ConditionNode* bestOther = nullptr;
    for (const Group& g : groups) {
      const size_t n = Add(g.hi - g.lo, g.ix->m_arrChanged.size());
      if (n < best) {
        best = n;
        bestGroup = &g;
      }
    }
    for (const ConditionNode* o : others) {
      const size_t n = Plan(o, false);
      if (n < best) {
        best = n;
        bestGroup = nullptr;
        bestOther = o;
      }
    }
    if (collect && best != kAll) {
      if (bestGroup) Take(bestGroup->ix, bestGroup->lo, bestGroup->hi, true);
      else Plan(bestOther, true);
    }
    return best;
  }

 private:
  CFieldIndex* Leaf(const ConditionNode& leaf, int32_t* a, size_t* lo, size_t* hi) {
    if (!IndexableLeaf(rel_, leaf, a)) return nullptr;
    CFieldIndex* ix = ix_.Get(rel_, *a);
    if (!ix) return nullptr;
    const uint8_t type = rel_.m_arrAttributs[*a]->m_cType;
    RangeOf(*ix, leaf.cOperator, Key(type, leaf.pValue->value, sizeof leaf.pValue->value), lo, hi);
    return ix;
  }

  template <typename G>
  void Conjuncts(const ConditionNode* node, std::vector<G>* groups, std::vector<const ConditionNode*>* others) {
    if (!node) return;
    if (node->lKind != kLeaf && node->cOperator == BDD_AND) {
      Conjuncts(node->pLeft, groups, others);
      Conjuncts(node->pRight, groups, others);
      return;
    }
    if (node->lKind != kLeaf) {
      others->push_back(node);
      return;
    }
    int32_t a;
    size_t lo, hi;
    CFieldIndex* ix = Leaf(*node, &a, &lo, &hi);
    if (!ix) return;
    for (G& g : *groups) {
      if (g.a != a) continue;
      g.lo = std::max(g.lo, lo);
      g.hi = std::max(g.lo, std::min(g.hi, hi));
      return;
    }
    groups->push_back(G{a, ix, lo, hi});
  }

  size_t Take(CFieldIndex* ix, size_t lo, size_t hi, bool collect) {
    const size_t n = Add(hi - lo, ix->m_arrChanged.size());
    if (!collect) return n;
    // Entries of n-uplets changed since the sort are passed over: the
    // changed list gives those.
    const auto& st = ix->m_arrState;
    for (size_t i = lo; i < hi; ++i) {
      const uint32_t k = ix->m_arrSorted[i];
      if (k < st.size() && st[k] == CFieldIndex::kSorted) out_.push_back(k);
    }
    for (uint32_t k : ix->m_arrChanged)
      if (k < st.size() && st[k] == CFieldIndex::kChanged) out_.push_back(k);
    return n;
  }

  CRelation& rel_;
  CIndexes& ix_;
  std::vector<uint32_t>& out_;
};

}  // namespace

CFieldIndex* CIndexes::Get(CRelation& rel, int32_t a) {
  const int32_t n = rel.m_lNbNUplet;
  if (!rel.m_pBlock || n < kMinIndexed) return nullptr;
  if (m_arr.size() != rel.m_arrAttributs.size()) {
    m_arr.clear();
    m_arr.resize(rel.m_arrAttributs.size());
  }
  std::unique_ptr<CFieldIndex>& ix = m_arr[static_cast<size_t>(a)];
  // Sorted anew once the changed n-uplets are many: each selection examines them all.
  if (!ix || ix->m_arrState.size() != static_cast<size_t>(n) ||
      ix->m_arrChanged.size() > 64 + static_cast<size_t>(n) / 8) {
    if (!ix) ix = std::make_unique<CFieldIndex>();
    Build(rel, a, *ix);
  }
  return ix.get();
}

bool CIndexes::Candidates(CRelation& rel, const ConditionNode* tree, std::vector<uint32_t>* out) {
  if (!rel.m_pBlock || rel.m_lNbNUplet < kMinIndexed) return false;
  out->clear();
  Planner p(rel, *this, *out);
  // Worth it only when it examines fewer than half the n-uplets.
  const size_t n = p.Plan(tree, false);
  if (n == kAll || n > static_cast<size_t>(rel.m_lNbNUplet) / 2) return false;
  p.Plan(tree, true);
  std::sort(out->begin(), out->end());
  out->erase(std::unique(out->begin(), out->end()), out->end());
  return true;
}

void CIndexes::Changing(int32_t k, int32_t a) {
  if (static_cast<size_t>(a) >= m_arr.size() || !m_arr[static_cast<size_t>(a)]) return;
  CFieldIndex& ix = *m_arr[static_cast<size_t>(a)];
  if (k < 0 || static_cast<size_t>(k) >= ix.m_arrState.size()) return;
  uint8_t& state = ix.m_arrState[static_cast<size_t>(k)];
  if (state == CFieldIndex::kChanged) return;
  state = CFieldIndex::kChanged;
  ix.m_arrChanged.push_back(static_cast<uint32_t>(k));
}

void CIndexes::Appended(int32_t count) {
  for (auto& ix : m_arr)
    if (ix) ix->m_arrState.resize(static_cast<size_t>(count), CFieldIndex::kNone);
}

void CIndexes::LastDeleted(int32_t k) {
  // Its entries and its number in the changed list are passed over from now on.
  for (auto& ix : m_arr)
    if (ix && k >= 0 && static_cast<size_t>(k) < ix->m_arrState.size())
      ix->m_arrState.resize(static_cast<size_t>(k));
}

}  // namespace tabulon
