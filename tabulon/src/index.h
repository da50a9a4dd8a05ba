// In-memory indexes of a relation's fields, which answer selections without
// reading every n-uplet. Nothing of them is written to files.
//
// An index is built for one attribute the first time a selection can use
// it: the numbers of the n-uplets that hold a value, sorted by a 64-bit key
// in the order of the values (a text by its first 8 bytes), then by number.
// A selection takes the numbers whose key can pass its tests and checks each
// n-uplet in full, so a key shared by several values costs time, never a
// wrong answer. The index is kept through changes: an n-uplet whose field is
// modified or emptied leaves the sorted part (its entry is passed over) for
// a list of changed numbers that every selection examines, and the index is
// sorted anew once that list grows past an eighth of the relation. Appending
// or deleting the last n-uplet keeps it; a change of the attributes, a new
// block, or an insertion or deletion inside the relation (which renumbers
// n-uplets) drops every index of the relation.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct ConditionNode;

namespace tabulon {

class CRelation;

struct CFieldIndex {
  enum : uint8_t { kSorted = 0, kChanged = 1, kNone = 2 };
  std::vector<uint64_t> m_arrKey;      // keys, ascending
  std::vector<uint32_t> m_arrSorted;   // the number of each key's n-uplet
  std::vector<uint8_t> m_arrState;     // per n-uplet: kSorted, kChanged or kNone
  std::vector<uint32_t> m_arrChanged;  // numbers marked kChanged (may repeat)
};

class CIndexes {
 public:
  // The n-uplets of `rel` that may satisfy `tree`, ascending, each once:
  // false when no index narrows it (the caller reads every n-uplet).
  bool Candidates(CRelation& rel, const ConditionNode* tree, std::vector<uint32_t>* out);

  // The index of attribute `a`, built or sorted anew when needed; null for
  // a relation too small to index.
  CFieldIndex* Get(CRelation& rel, int32_t a);

  void Drop() { m_arr.clear(); }
  // Field `a` of n-uplet `k` is about to be modified or emptied.
  void Changing(int32_t k, int32_t a);
  // An n-uplet appended (with no values): `count` n-uplets now.
  void Appended(int32_t count);
  // The last n-uplet, `k`, is about to be deleted.
  void LastDeleted(int32_t k);

 private:
  std::vector<std::unique_ptr<CFieldIndex>> m_arr;  // by attribute, null until built
};

}  // namespace tabulon
