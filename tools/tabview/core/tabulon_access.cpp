// The viewer's relation access over the Tabulon library.
#include <cstring>

#include "relation_access.h"
#include "tabulon/bdd.h"

namespace tabview {

namespace {

// ReadInto copies the library's value byte for byte into Packed, so a difference in size would
// overrun the buffer or leave its tail unset.
static_assert(sizeof(Packed) == sizeof(PackedValue), "a packed value is 261 bytes");

// TreeNode is just an opaque handle for the library's ConditionNode. These two casts must stay a
// matching pair: a pointer is turned back into its real type before the library sees it, and is
// never dereferenced as a TreeNode.
ConditionNode* Node(TreeNode* t) { return reinterpret_cast<ConditionNode*>(t); }
TreeNode* Tree(ConditionNode* n) { return reinterpret_cast<TreeNode*>(n); }

// Takes the value by reference on purpose. The read call that fills it is another argument of the
// same call, and the copy in the body runs after both arguments are evaluated; a by-value
// parameter could be copied before the read. The status passes through unchanged, and the copy is
// made even when the read failed, so callers must test the status first.
uint8_t ReadInto(uint8_t r, const PackedValue& v, Packed* out) {
  std::memcpy(out->bytes, &v, sizeof v);
  return r;
}

// Holds no state of its own: calls go straight to the library, and its status codes and counts
// come back untranslated. Names are passed as C strings, so one with an embedded zero byte would
// end there.
class TabulonAccess : public RelationAccess {
 public:
  uint8_t NewRelation(const std::string& rel) override { return BDD_NewRelation(rel.c_str()); }
  uint8_t OpenFileRelation(const std::string& rel, const std::string& path) override {
    return BDD_OpenFileRelation(rel.c_str(), path.c_str());
  }
  uint8_t DeleteRelation(const std::string& rel) override {
    return BDD_DeleteRelation(rel.c_str());
  }
  int16_t CountAttribut(const std::string& rel) override { return BDD_CountAttribut(rel.c_str()); }
  uint8_t GetAttribut(const std::string& rel, int16_t index, uint8_t* type,
                      std::string* name) override {
    // The buffer starts zeroed and its last byte is forced to zero after the call, so the
    // conversion to a string cannot run past the end. The name is assigned only on success,
    // whereas the type pointer goes directly to the library. The library's extra attribute
    // information is dropped.
    char buf[BDD_NAME_SIZE] = {};
    AttributInfo info;
    uint8_t r = BDD_GetAttribut(rel.c_str(), index, type, buf, &info);
    buf[BDD_NAME_SIZE - 1] = 0;
    if (r == BDD_OK) *name = buf;
    return r;
  }
  int32_t CountNUplet(const std::string& rel) override { return BDD_CountNUplet(rel.c_str()); }
  uint8_t GetFirstNUplet(const std::string& rel) override { return BDD_GetFirstNUplet(rel.c_str()); }
  uint8_t GetNextNUplet(const std::string& rel) override { return BDD_GetNextNUplet(rel.c_str()); }
  uint8_t GetNUpletFull(const std::string& rel, int32_t n, int16_t attr, Packed* out) override {
    PackedValue v{};
    return ReadInto(BDD_GetNUpletFull(rel.c_str(), n, attr, &v), v, out);
  }
  uint8_t SelectMultiple(const std::string& rel, const std::string& sel, TreeNode* tree,
                         bool freeTree) override {
    // When freeTree is set the library frees the tree, so the caller must not delete it again.
    return BDD_SelectMultiple(rel.c_str(), nullptr, sel.c_str(), Node(tree), freeTree ? 1 : 0);
  }
  int32_t CountSelect(const std::string& rel, const std::string& sel) override {
    return BDD_CountSelect(rel.c_str(), sel.c_str());
  }
  uint8_t GetFirstSelect(const std::string& rel, const std::string& sel) override {
    return BDD_GetFirstSelect(rel.c_str(), sel.c_str());
  }
  uint8_t GetNextSelect(const std::string& rel, const std::string& sel) override {
    return BDD_GetNextSelect(rel.c_str(), sel.c_str());
  }
  int32_t GetNumLineSelect(const std::string& rel, const std::string& sel) override {
    return BDD_GetNumLineSelect(rel.c_str(), sel.c_str());
  }
  uint8_t GetDataSelectFull(const std::string& rel, const std::string& sel, int16_t attr,
                            Packed* out) override {
    PackedValue v{};
    return ReadInto(BDD_GetDataSelectFull(rel.c_str(), sel.c_str(), attr, &v), v, out);
  }
  uint8_t DeleteSelect(const std::string& rel, const std::string& sel) override {
    return BDD_DeleteSelect(rel.c_str(), sel.c_str());
  }
  TreeNode* BuildTreeSelect(const std::string& rel, int16_t attr, uint8_t op,
                            const CondValue* value) override {
    const char* r = rel.c_str();
    // This test comes before the null check because a "no value" leaf has no constant and its
    // callers may pass null.
    if (op == BDD_NOVALUE) return Tree(bdd::TreeNoValue(r, attr));
    if (!value) return nullptr;
    switch (value->type) {
      // The casts narrow without checking, so the caller must have checked the range: SelectCore
      // gives 0 or 1 for this type and a 16-bit value for shorts.
      case BDD_CHAR: return Tree(bdd::TreeChar(r, attr, op, static_cast<uint8_t>(value->integer)));
      case BDD_STRING: return Tree(bdd::TreeString(r, attr, op, value->text.c_str()));
      case BDD_FLOAT: return Tree(bdd::TreeFloat(r, attr, op, value->real));
      case BDD_SHORT: return Tree(bdd::TreeShort(r, attr, op, static_cast<int16_t>(value->integer)));
      case BDD_LONG: return Tree(bdd::TreeLong(r, attr, op, value->integer));
      default: return nullptr;  // links are compared only with "no value"
    }
  }
  // Once the node is built it owns both children; on a null result they still belong to the
  // caller, as OkExpression expects.
  TreeNode* BuildTreeCond(TreeNode* left, uint8_t op, TreeNode* right) override {
    return Tree(BDD_BuildTreeCond(Node(left), op, Node(right)));
  }
  void DeleteTree(TreeNode* tree) override { BDD_DeleteTree(Node(tree)); }
};

}  // namespace

std::unique_ptr<RelationAccess> MakeTabulonAccess() { return std::make_unique<TabulonAccess>(); }

}  // namespace tabview
