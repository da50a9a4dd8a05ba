// Condition trees: leaves compare one field with a constant, inner nodes
// combine two subtrees with AND or OR.
#pragma once

#include <cstdint>

#include "tabulon/bdd.h"

namespace tabulon {
enum : int32_t { kInner = 0, kLeaf = 1 };
}  // namespace tabulon

struct ConditionNode {
  int32_t lKind = tabulon::kInner;
  int16_t sAttribut = 0;               // leaf
  uint8_t cOperator = 0;               // BDD_EQ..BDD_NOVALUE for a leaf, BDD_AND or BDD_OR inside
  PackedValue* pValue = nullptr;       // leaf constant, null for BDD_NOVALUE
  ConditionNode* pRight = nullptr;     // inner
  ConditionNode* pLeft = nullptr;      // inner
};

namespace tabulon {
class CRelation;
// True when n-uplet k of `rel` satisfies `node` (a null node is false).
bool Evaluate(const CRelation& rel, const ConditionNode* node, int32_t k);
}  // namespace tabulon
