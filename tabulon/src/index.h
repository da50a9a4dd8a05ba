// In-memory indexes of a relation's fields, which answer selections without
// reading every n-uplet. Nothing of them is written to files.
//
// A field index is built for one attribute the first time a selection can
// use it: the numbers of the n-uplets that hold a value, sorted by a 64-bit
// key in the order of the values (a text by its first 8 bytes), then by
// number. A pair index serves a conjunction of ordered tests on two numeric
// fields (a latitude / longitude box): its n-uplets cut into strips of
// consecutive values of the first field, each strip sorted by the second,
// so that a box examines the n-uplets of its strips that lie in the second
// field's range, not a whole band of the first. A selection takes the
// numbers whose keys can pass its tests and checks each n-uplet in full, so
// a key shared by several values costs time, never a wrong answer.
//
// Indexes are kept through changes: an n-uplet whose field is modified or
// emptied leaves the sorted part (its entry is passed over) for the index's
// changed n-uplets, kept by their new keys (read at the next selection), and
// the index is sorted anew once more n-uplets than an eighth of the relation
// were changed. Appending or deleting the last n-uplet keeps it; a change of
// the attributes, a new block, or an insertion or deletion inside the
// relation (which renumbers n-uplets) drops every index of the relation.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

struct ConditionNode;

namespace tabulon {

class CRelation;

// The n-uplets of an index changed since it was sorted, by their keys now.
struct CChanged {
  enum : uint8_t { kSorted = 0, kChanged = 1, kNone = 2, kPending = 3 };
  // Per n-uplet: kSorted (its sorted entry holds), kChanged (here, by the
  // key it holds now, or nowhere when it has none), kPending (changed since
  // the last selection: its key is read at the next one) or kNone.
  std::vector<uint8_t> m_arrState;
  std::vector<uint32_t> m_arrPending;                    // numbers marked kPending
  std::set<std::pair<uint64_t, uint32_t>> m_setByKey;    // (first key, number)
  std::unordered_map<uint32_t, std::pair<uint64_t, uint64_t>> m_mapKeys;  // number -> its keys in m_setByKey
  size_t m_nMarked = 0;  // n-uplets marked changed since the sort

  void Reset(size_t count);
  void Mark(int32_t k);
  // Moves the pending n-uplets to their keys now: keys(k, &first, &second)
  // answers false when n-uplet k has none.
  template <typename F>
  void Fold(F keys);
};

struct CFieldIndex {
  std::vector<uint64_t> m_arrKey;      // keys, ascending
  std::vector<uint32_t> m_arrSorted;   // the number of each key's n-uplet
  CChanged m_changed;
};

struct CPairIndex {
  struct Entry {
    uint32_t a, b;  // the keys of the two fields
    uint32_t k;
  };
  int32_t m_lA = 0, m_lB = 0;            // the two attributes, m_lA < m_lB
  std::vector<Entry> m_arrEntry;         // strip after strip, each by (b, k)
  std::vector<uint32_t> m_arrStripMinA;  // per strip, the least and greatest a
  std::vector<uint32_t> m_arrStripMaxA;
  CChanged m_changed;                    // keyed by a, then b
};

class CIndexes {
 public:
  // The n-uplets of `rel` that may satisfy `tree`, ascending, each once:
  // false when no index narrows it (the caller reads every n-uplet).
  // *exact: they are exactly those that satisfy it (a box of a pair index:
  // the caller need not check them).
  bool Candidates(CRelation& rel, const ConditionNode* tree, std::vector<uint32_t>* out, bool* exact);

  // The index of attribute `a`, built or sorted anew when needed; null for
  // a relation too small to index.
  CFieldIndex* Get(CRelation& rel, int32_t a);
  // The pair index of numeric attributes a < b, as Get.
  CPairIndex* GetPair(CRelation& rel, int32_t a, int32_t b);

  void Drop() {
    m_arr.clear();
    m_arrPairs.clear();
  }
  // Field `a` of n-uplet `k` is about to be modified or emptied.
  void Changing(int32_t k, int32_t a);
  // An n-uplet appended (with no values): `count` n-uplets now.
  void Appended(int32_t count);
  // The last n-uplet, `k`, is about to be deleted.
  void LastDeleted(int32_t k);

 private:
  std::vector<std::unique_ptr<CFieldIndex>> m_arr;  // by attribute, null until built
  std::vector<std::unique_ptr<CPairIndex>> m_arrPairs;
};

}  // namespace tabulon
