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

// The key of field `a` of n-uplet `k`: false when it has no value, or a
// NaN (which passes no ordered test and stays out of every index).
bool FieldKey(const CRelation& rel, int32_t k, int32_t a, uint64_t* key) {
  const uint8_t type = rel.m_arrAttributs[a]->m_cType;
  const uint8_t* s = rel.Value(k, a);
  if (!s || (type == BDD_FLOAT && std::isnan(Load<float>(s + 1)))) return false;
  *key = Key(type, s + 1, rel.m_arrSlotSize[a] - 1);
  return true;
}

// Fields a pair index takes: their keys fit in 32 bits.
bool Numeric(uint8_t type) { return type == BDD_FLOAT || type == BDD_SHORT || type == BDD_LONG; }

// N-uplets of a pair index's strip.
constexpr size_t kStrip = 256;

void Build(const CRelation& rel, int32_t a, CFieldIndex& ix) {
  const uint32_t n = static_cast<uint32_t>(rel.m_lNbNUplet);
  std::vector<Entry> entries;
  entries.reserve(n);
  ix.m_changed.Reset(n);
  for (uint32_t k = 0; k < n; ++k) {
    uint64_t key;
    if (!FieldKey(rel, static_cast<int32_t>(k), a, &key)) continue;
    entries.push_back({key, k});
    ix.m_changed.m_arrState[k] = CChanged::kSorted;
  }
  SortByKey(entries);
  ix.m_arrKey.resize(entries.size());
  ix.m_arrSorted.resize(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    ix.m_arrKey[i] = entries[i].key;
    ix.m_arrSorted[i] = entries[i].k;
  }
}

// The n-uplets holding both fields, by the first field's key; cut into
// strips of kStrip, each sorted by the second field's key, then by number.
void BuildPair(const CRelation& rel, CPairIndex& p) {
  const uint32_t n = static_cast<uint32_t>(rel.m_lNbNUplet);
  std::vector<Entry> byA;
  std::vector<uint32_t> keyB(n);
  byA.reserve(n);
  p.m_changed.Reset(n);
  for (uint32_t k = 0; k < n; ++k) {
    uint64_t a, b;
    if (!FieldKey(rel, static_cast<int32_t>(k), p.m_lA, &a) || !FieldKey(rel, static_cast<int32_t>(k), p.m_lB, &b))
      continue;
    byA.push_back({a, k});
    keyB[k] = static_cast<uint32_t>(b);
    p.m_changed.m_arrState[k] = CChanged::kSorted;
  }
  SortByKey(byA);
  p.m_arrEntry.resize(byA.size());
  for (size_t i = 0; i < byA.size(); ++i)
    p.m_arrEntry[i] = {static_cast<uint32_t>(byA[i].key), keyB[byA[i].k], byA[i].k};
  const size_t strips = (byA.size() + kStrip - 1) / kStrip;
  p.m_arrStripMinA.resize(strips);
  p.m_arrStripMaxA.resize(strips);
  for (size_t j = 0; j < strips; ++j) {
    const auto first = p.m_arrEntry.begin() + static_cast<ptrdiff_t>(j * kStrip);
    const auto last = p.m_arrEntry.begin() + static_cast<ptrdiff_t>(std::min(byA.size(), (j + 1) * kStrip));
    p.m_arrStripMinA[j] = first->a;
    p.m_arrStripMaxA[j] = (last - 1)->a;
    std::sort(first, last, [](const CPairIndex::Entry& x, const CPairIndex::Entry& y) {
      return x.b != y.b ? x.b < y.b : x.k < y.k;
    });
  }
}

// Inclusive key bounds of a field's tests.
struct Bounds {
  uint64_t lo = 0, hi = std::numeric_limits<uint64_t>::max();
};

// How many n-uplets of pair index `p` may lie in bounds `a` and `b` (its
// strips' entries in `b`, and every changed n-uplet); with `out`, appends
// those that do (unordered).
size_t TakePair(const CPairIndex& p, const Bounds& a, const Bounds& b, std::vector<uint32_t>* out) {
  size_t n = p.m_changed.m_setByKey.size();
  if (a.lo > a.hi || b.lo > b.hi) return n;
  const uint32_t aLo = static_cast<uint32_t>(std::min<uint64_t>(a.lo, UINT32_MAX));
  const uint32_t aHi = static_cast<uint32_t>(std::min<uint64_t>(a.hi, UINT32_MAX));
  const uint32_t bLo = static_cast<uint32_t>(std::min<uint64_t>(b.lo, UINT32_MAX));
  const uint32_t bHi = static_cast<uint32_t>(std::min<uint64_t>(b.hi, UINT32_MAX));
  // The strips whose first-field keys meet [aLo, aHi]: consecutive.
  const auto& maxA = p.m_arrStripMaxA;
  const auto& minA = p.m_arrStripMinA;
  const size_t first = static_cast<size_t>(std::lower_bound(maxA.begin(), maxA.end(), aLo) - maxA.begin());
  const size_t last = static_cast<size_t>(std::upper_bound(minA.begin(), minA.end(), aHi) - minA.begin());
  const auto& st = p.m_changed.m_arrState;
  for (size_t j = first; j < last; ++j) {
    const auto begin = p.m_arrEntry.begin() + static_cast<ptrdiff_t>(j * kStrip);
    const auto end = p.m_arrEntry.begin() + static_cast<ptrdiff_t>(std::min(p.m_arrEntry.size(), (j + 1) * kStrip));
    const auto lo = std::lower_bound(begin, end, bLo, [](const CPairIndex::Entry& e, uint32_t v) { return e.b < v; });
    const auto hi = std::upper_bound(lo, end, bHi, [](uint32_t v, const CPairIndex::Entry& e) { return v < e.b; });
    n += static_cast<size_t>(hi - lo);
    if (!out) continue;
    for (auto e = lo; e != hi; ++e)
      if (e->a >= aLo && e->a <= aHi && e->k < st.size() && st[e->k] == CChanged::kSorted) out->push_back(e->k);
  }
  if (out) {
    const auto& set = p.m_changed.m_setByKey;
    for (auto it = set.lower_bound({a.lo, 0}); it != set.end() && it->first <= a.hi; ++it) {
      const uint32_t k = it->second;
      if (k >= st.size() || st[k] != CChanged::kChanged) continue;
      const auto keys = p.m_changed.m_mapKeys.find(k);
      if (keys != p.m_changed.m_mapKeys.end() && keys->second.second >= b.lo && keys->second.second <= b.hi)
        out->push_back(k);
    }
  }
  return n;
}

// Positions [lo, hi) of the sorted keys that may pass `op` against the key
// `c` of the constant: keys equal to it are always in (a text may differ
// past its 8 bytes), the n-uplets' own check settles them.
void RangeOf(const CFieldIndex& ix, uint8_t op, uint64_t c, size_t* lo, size_t* hi, Bounds* keys) {
  const auto& s = ix.m_arrKey;
  auto lower = [&] { return static_cast<size_t>(std::lower_bound(s.begin(), s.end(), c) - s.begin()); };
  auto upper = [&] { return static_cast<size_t>(std::upper_bound(s.begin(), s.end(), c) - s.begin()); };
  *lo = 0;
  *hi = s.size();
  *keys = Bounds{};
  switch (op) {
    case BDD_EQ: *lo = lower(); *hi = upper(); keys->lo = keys->hi = c; break;
    case BDD_GE:
    case BDD_GT: *lo = lower(); keys->lo = c; break;
    case BDD_LE:
    case BDD_LT: *hi = upper(); keys->hi = c; break;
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

// The changed n-uplets of a field index whose keys lie in `keys`, appended
// to `out`.
void TakeChanged(const CChanged& c, const Bounds& keys, std::vector<uint32_t>& out) {
  if (keys.lo > keys.hi) return;
  const auto& st = c.m_arrState;
  for (auto it = c.m_setByKey.lower_bound({keys.lo, 0}); it != c.m_setByKey.end() && it->first <= keys.hi; ++it)
    if (it->second < st.size() && st[it->second] == CChanged::kChanged) out.push_back(it->second);
}

// One selection's use of the indexes.
class Planner {
 public:
  Planner(CRelation& rel, CIndexes& ix, std::vector<uint32_t>& out, const ConditionNode* root)
      : rel_(rel), ix_(ix), out_(out), root_(root) {}

  // After the collecting plan: the n-uplets collected are exactly those
  // that satisfy the tree.
  bool Exact() const { return exact_; }

  // How many n-uplets `node` would examine (kAll: every one); with
  // `collect`, appends them (unordered, maybe repeated).
  size_t Plan(const ConditionNode* node, bool collect) {
    if (!node) return kAll;
    if (node->lKind == kLeaf) {
      int32_t a;
      size_t lo, hi;
      Bounds keys;
      CFieldIndex* ix = Leaf(*node, &a, &lo, &hi, &keys);
      if (!ix) return kAll;
      return Take(ix, lo, hi, keys, collect);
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
    // index; the narrowest range, the pair index of the two narrowest
    // numeric fields, or the narrowest other part, is examined.
    struct Group {
      int32_t a;
      CFieldIndex* ix;
      size_t lo, hi;
      Bounds keys;
    };
    std::vector<Group> groups;
    std::vector<const ConditionNode*> others;
    bool closed = true;  // every leaf a wide or equal test in `groups`
    Conjuncts(node, &groups, &others, &closed);
    size_t best = kAll;
    const Group* bestGroup = nullptr;
    const ConditionNode* bestOther = nullptr;
    for (const Group& g : groups) {
      const size_t n = Add(g.hi - g.lo, g.ix->m_changed.m_setByKey.size());
      if (n < best) {
        best = n;
        bestGroup = &g;
      }
    }
    const Group* p1 = nullptr;
    const Group* p2 = nullptr;
    for (const Group& g : groups) {
      if (!Numeric(rel_.m_arrAttributs[g.a]->m_cType)) continue;
      if (!p1 || g.hi - g.lo < p1->hi - p1->lo) {
        p2 = p1;
        p1 = &g;
      } else if (!p2 || g.hi - g.lo < p2->hi - p2->lo) {
        p2 = &g;
      }
    }
    // Not worth it where one field's range is already short.
    CPairIndex* pair = nullptr;
    Bounds pairA, pairB;
    if (p2 && best > kPairAbove) {
      if (p1->a > p2->a) std::swap(p1, p2);
      pair = ix_.GetPair(rel_, p1->a, p2->a);
      pairA = p1->keys;
      pairB = p2->keys;
      const size_t n = pair ? TakePair(*pair, pairA, pairB, nullptr) : kAll;
      if (n < best) {
        best = n;
        bestGroup = nullptr;
      } else {
        pair = nullptr;
      }
    }
    for (const ConditionNode* o : others) {
      const size_t n = Plan(o, false);
      if (n < best) {
        best = n;
        bestGroup = nullptr;
        pair = nullptr;
        bestOther = o;
      }
    }
    if (collect && best != kAll) {
      if (bestGroup) Take(bestGroup->ix, bestGroup->lo, bestGroup->hi, bestGroup->keys, true);
      else if (pair) TakePair(*pair, pairA, pairB, &out_);
      else Plan(bestOther, true);
      // The pair's keys decide the two fields' wide and equal tests exactly
      // (a key per value, NaN in no index): its n-uplets are the answer.
      exact_ = node == root_ && pair && closed && others.empty() && groups.size() == 2;
    }
    return best;
  }

 private:
  // A conjunction whose narrowest field range holds at most this many
  // n-uplets examines them rather than a pair index.
  static constexpr size_t kPairAbove = 64;

  CFieldIndex* Leaf(const ConditionNode& leaf, int32_t* a, size_t* lo, size_t* hi, Bounds* keys) {
    if (!IndexableLeaf(rel_, leaf, a)) return nullptr;
    CFieldIndex* ix = ix_.Get(rel_, *a);
    if (!ix) return nullptr;
    const uint8_t type = rel_.m_arrAttributs[*a]->m_cType;
    RangeOf(*ix, leaf.cOperator, Key(type, leaf.pValue->value, sizeof leaf.pValue->value), lo, hi, keys);
    return ix;
  }

  template <typename G>
  void Conjuncts(const ConditionNode* node, std::vector<G>* groups, std::vector<const ConditionNode*>* others,
                 bool* closed) {
    if (!node) {
      *closed = false;
      return;
    }
    if (node->lKind != kLeaf && node->cOperator == BDD_AND) {
      Conjuncts(node->pLeft, groups, others, closed);
      Conjuncts(node->pRight, groups, others, closed);
      return;
    }
    if (node->lKind != kLeaf) {
      others->push_back(node);
      return;
    }
    int32_t a;
    size_t lo, hi;
    Bounds keys;
    CFieldIndex* ix = Leaf(*node, &a, &lo, &hi, &keys);
    if (!ix || (node->cOperator != BDD_GE && node->cOperator != BDD_LE && node->cOperator != BDD_EQ)) *closed = false;
    if (!ix) return;
    for (G& g : *groups) {
      if (g.a != a) continue;
      g.lo = std::max(g.lo, lo);
      g.hi = std::max(g.lo, std::min(g.hi, hi));
      g.keys.lo = std::max(g.keys.lo, keys.lo);
      g.keys.hi = std::min(g.keys.hi, keys.hi);
      return;
    }
    groups->push_back(G{a, ix, lo, hi, keys});
  }

  size_t Take(CFieldIndex* ix, size_t lo, size_t hi, const Bounds& keys, bool collect) {
    const size_t n = Add(hi - lo, ix->m_changed.m_setByKey.size());
    if (!collect) return n;
    // Entries of n-uplets changed since the sort are passed over: the
    // changed n-uplets give those, by their keys now.
    const auto& st = ix->m_changed.m_arrState;
    for (size_t i = lo; i < hi; ++i) {
      const uint32_t k = ix->m_arrSorted[i];
      if (k < st.size() && st[k] == CChanged::kSorted) out_.push_back(k);
    }
    TakeChanged(ix->m_changed, keys, out_);
    return n;
  }

  CRelation& rel_;
  CIndexes& ix_;
  std::vector<uint32_t>& out_;
  const ConditionNode* root_;
  bool exact_ = false;
};

// Sorted anew once the changed n-uplets are many.
bool Stale(const CChanged& c, int32_t n) {
  return c.m_arrState.size() != static_cast<size_t>(n) || c.m_nMarked > 64 + static_cast<size_t>(n) / 8;
}

}  // namespace

void CChanged::Reset(size_t count) {
  m_arrState.assign(count, kNone);
  m_arrPending.clear();
  m_setByKey.clear();
  m_mapKeys.clear();
  m_nMarked = 0;
}

void CChanged::Mark(int32_t k) {
  if (k < 0 || static_cast<size_t>(k) >= m_arrState.size()) return;
  uint8_t& state = m_arrState[static_cast<size_t>(k)];
  if (state == kPending) return;
  if (state != kChanged) ++m_nMarked;
  state = kPending;
  m_arrPending.push_back(static_cast<uint32_t>(k));
}

template <typename F>
void CChanged::Fold(F keys) {
  for (uint32_t k : m_arrPending) {
    // A number pending twice (deleted as the last and appended again) is
    // moved once.
    if (k >= m_arrState.size() || m_arrState[k] != kPending) continue;
    m_arrState[k] = kChanged;
    const auto old = m_mapKeys.find(k);
    if (old != m_mapKeys.end()) {
      m_setByKey.erase({old->second.first, k});
      m_mapKeys.erase(old);
    }
    uint64_t first = 0, second = 0;
    if (!keys(static_cast<int32_t>(k), &first, &second)) continue;
    m_setByKey.insert({first, k});
    m_mapKeys[k] = {first, second};
  }
  m_arrPending.clear();
}

CFieldIndex* CIndexes::Get(CRelation& rel, int32_t a) {
  const int32_t n = rel.m_lNbNUplet;
  if (!rel.m_pBlock || n < kMinIndexed) return nullptr;
  if (m_arr.size() != rel.m_arrAttributs.size()) {
    m_arr.clear();
    m_arr.resize(rel.m_arrAttributs.size());
  }
  std::unique_ptr<CFieldIndex>& ix = m_arr[static_cast<size_t>(a)];
  if (!ix || Stale(ix->m_changed, n)) {
    if (!ix) ix = std::make_unique<CFieldIndex>();
    Build(rel, a, *ix);
  } else {
    ix->m_changed.Fold([&](int32_t k, uint64_t* key, uint64_t*) { return FieldKey(rel, k, a, key); });
  }
  return ix.get();
}

CPairIndex* CIndexes::GetPair(CRelation& rel, int32_t a, int32_t b) {
  const int32_t n = rel.m_lNbNUplet;
  if (!rel.m_pBlock || n < kMinIndexed || a < 0 || a >= b || b >= rel.AttributCount()) return nullptr;
  CPairIndex* p = nullptr;
  for (auto& q : m_arrPairs)
    if (q->m_lA == a && q->m_lB == b) p = q.get();
  if (!p) {
    m_arrPairs.push_back(std::make_unique<CPairIndex>());
    p = m_arrPairs.back().get();
    p->m_lA = a;
    p->m_lB = b;
    BuildPair(rel, *p);
  } else if (Stale(p->m_changed, n)) {
    BuildPair(rel, *p);
  } else {
    p->m_changed.Fold([&](int32_t k, uint64_t* keyA, uint64_t* keyB) {
      return FieldKey(rel, k, a, keyA) && FieldKey(rel, k, b, keyB);
    });
  }
  return p;
}

bool CIndexes::Candidates(CRelation& rel, const ConditionNode* tree, std::vector<uint32_t>* out, bool* exact) {
  *exact = false;
  if (!rel.m_pBlock || rel.m_lNbNUplet < kMinIndexed) return false;
  out->clear();
  Planner p(rel, *this, *out, tree);
  // Worth it only when it examines fewer than half the n-uplets.
  const size_t n = p.Plan(tree, false);
  if (n == kAll || n > static_cast<size_t>(rel.m_lNbNUplet) / 2) return false;
  p.Plan(tree, true);
  *exact = p.Exact();
  std::sort(out->begin(), out->end());
  out->erase(std::unique(out->begin(), out->end()), out->end());
  return true;
}

void CIndexes::Changing(int32_t k, int32_t a) {
  if (static_cast<size_t>(a) < m_arr.size() && m_arr[static_cast<size_t>(a)])
    m_arr[static_cast<size_t>(a)]->m_changed.Mark(k);
  for (auto& p : m_arrPairs)
    if (p->m_lA == a || p->m_lB == a) p->m_changed.Mark(k);
}

void CIndexes::Appended(int32_t count) {
  auto grow = [count](CChanged& c) { c.m_arrState.resize(static_cast<size_t>(count), CChanged::kNone); };
  for (auto& ix : m_arr)
    if (ix) grow(ix->m_changed);
  for (auto& p : m_arrPairs) grow(p->m_changed);
}

void CIndexes::LastDeleted(int32_t k) {
  // Its entries, and its number among the changed ones, are passed over from now on.
  auto cut = [k](CChanged& c) {
    if (k >= 0 && static_cast<size_t>(k) < c.m_arrState.size()) c.m_arrState.resize(static_cast<size_t>(k));
  };
  for (auto& ix : m_arr)
    if (ix) cut(ix->m_changed);
  for (auto& p : m_arrPairs) cut(p->m_changed);
}

}  // namespace tabulon
