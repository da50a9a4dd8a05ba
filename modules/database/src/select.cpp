// Condition trees and selection walks shared by the query services.
#include "database/core.h"

namespace database {

// Builds condition trees for the database library, runs them as selections and steps through the
// selected rows. Leaves are joined pairwise by TreeJoin, and SelectTree then hands the finished
// tree to the library under a relation and selection name. WalkSelection and FirstSelected read
// the rows back by those same names, so the selection must be made first. A leaf that cannot be
// built is null, and that null passes up through the joins until SelectTree answers -1.
ConditionNode* LeafText(const char* rel, int16_t attr, uint8_t op, const char* value) {
  PFN_BDD_BuildTreeSelect f = Ctx().bdd.BuildTreeSelect;
  return f && value ? bdd::TreeString(rel, attr, op, value, f) : nullptr;
}

ConditionNode* LeafFloat(const char* rel, int16_t attr, uint8_t op, double value) {
  PFN_BDD_BuildTreeSelect f = Ctx().bdd.BuildTreeSelect;
  return f ? bdd::TreeFloat(rel, attr, op, value, f) : nullptr;
}

ConditionNode* LeafNoValue(const char* rel, int16_t attr) {
  PFN_BDD_BuildTreeSelect f = Ctx().bdd.BuildTreeSelect;
  return f ? bdd::TreeNoValue(rel, attr, f) : nullptr;
}

// Needs longMin <= longMax: a box from 179 to -179 would ask for lng >= 179 and lng <= -179
// together, which no row meets.
ConditionNode* LatLongBox(const char* rel, int16_t lat, int16_t lng, double latMin, double latMax,
                          double longMin, double longMax) {
  // The bounds as the attributes hold them.
  auto leaf = [&](int16_t a, uint8_t op, double v) { return LeafFloat(rel, a, op, static_cast<float>(v)); };
  ConditionNode* longs = TreeJoin(leaf(lng, BDD_GE, longMin), BDD_AND, leaf(lng, BDD_LE, longMax));
  ConditionNode* upper = TreeJoin(leaf(lat, BDD_LE, latMax), BDD_AND, longs);
  return TreeJoin(leaf(lat, BDD_GE, latMin), BDD_AND, upper);
}

ConditionNode* IdentAndIcao(const char* rel, const char* ident, const char* icao) {
  return TreeJoin(LeafText(rel, 0, BDD_EQ, ident), BDD_AND, LeafText(rel, 1, BDD_EQ, icao));
}

// Takes over both sides: if either is null or the join fails, what exists is freed, so callers
// must not reuse or free them.
ConditionNode* TreeJoin(ConditionNode* left, uint8_t op, ConditionNode* right) {
  const BddProcs& b = Ctx().bdd;
  ConditionNode* t = (left && right && b.BuildTreeCond) ? b.BuildTreeCond(left, op, right) : nullptr;
  if (!t && b.DeleteTree) {
    // The library took neither side: free what was built.
    if (left) b.DeleteTree(left);
    if (right) b.DeleteTree(right);
  }
  return t;
}

// Returns the number of rows selected, 0 being a valid empty result and -1 a failure. The caller
// gives up the tree either way.
int32_t SelectTree(const char* rel, const char* sel, ConditionNode* tree) {
  const BddProcs& b = Ctx().bdd;
  if (!tree) return -1;
  if (!b.SelectMultiple || !b.CountSelect) {
    if (b.DeleteTree) b.DeleteTree(tree);
    return -1;
  }
  if (b.SelectMultiple(rel, nullptr, sel, tree, 1) != BDD_OK) return -1;
  int32_t n = b.CountSelect(rel, sel);
  return n < 0 ? -1 : n;
}

// True means the walk ran to its end, even over no rows. False means a missing library entry, a
// bad row number or f stopping it: with rows 4, 7 and 9, f refusing 7 leaves 9 unvisited.
bool WalkSelection(const char* rel, const char* sel, const std::function<bool(int32_t)>& f) {
  const BddProcs& b = Ctx().bdd;
  if (!b.GetFirstSelect || !b.GetNextSelect || !b.GetNumLineSelect) return false;
  for (uint8_t r = b.GetFirstSelect(rel, sel); r == BDD_OK; r = b.GetNextSelect(rel, sel)) {
    int32_t row = b.GetNumLineSelect(rel, sel);
    if (row < 0 || !f(row)) return false;
  }
  return true;
}

// Answers -1 both for an empty selection and for a failure.
int32_t FirstSelected(const char* rel, const char* sel) {
  const BddProcs& b = Ctx().bdd;
  if (!b.GetFirstSelect || !b.GetNumLineSelect) return -1;
  if (b.GetFirstSelect(rel, sel) != BDD_OK) return -1;
  int32_t row = b.GetNumLineSelect(rel, sel);
  return row < 0 ? -1 : row;
}

}  // namespace database
