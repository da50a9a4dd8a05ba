// The narrow view of the table library that the viewer needs: one relation per
// document, its attributes, its n-uplets, the selection "Sel" and condition
// trees. The program uses the Tabulon-backed implementation; the cores only
// see this interface.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace tabview {

// Attribute (value) types of the table library.
enum : uint8_t { kByte = 1, kString = 2, kFloat = 3, kShort = 4, kLink = 5, kLong = 6 };

// A field read with its type: the type byte, then the value as stored
// (a link: the 32-bit n-uplet number, then the relation name).
struct Packed {
  uint8_t bytes[261] = {};
  uint8_t Type() const { return bytes[0]; }
  const uint8_t* Value() const { return bytes + 1; }
};

// A condition tree of the table library (opaque to the viewer).
struct TreeNode;

// A constant for a leaf of a condition tree, typed by the attribute.
struct CondValue {
  uint8_t type = 0;
  int32_t integer = 0;  // types 1, 4 and 6
  double real = 0;      // type 3
  std::string text;     // type 2
};

class RelationAccess {
 public:
  virtual ~RelationAccess() = default;

  virtual uint8_t NewRelation(const std::string& rel) = 0;
  virtual uint8_t OpenFileRelation(const std::string& rel, const std::string& path) = 0;
  virtual uint8_t DeleteRelation(const std::string& rel) = 0;

  virtual int16_t CountAttribut(const std::string& rel) = 0;
  // The attribute's type and name (up to 255 characters).
  virtual uint8_t GetAttribut(const std::string& rel, int16_t index, uint8_t* type,
                              std::string* name) = 0;

  virtual int32_t CountNUplet(const std::string& rel) = 0;
  virtual uint8_t GetFirstNUplet(const std::string& rel) = 0;
  virtual uint8_t GetNextNUplet(const std::string& rel) = 0;
  // n: an n-uplet number, or -4 for the relation's cursor.
  virtual uint8_t GetNUpletFull(const std::string& rel, int32_t n, int16_t attr,
                                Packed* out) = 0;

  // Builds `sel` from the whole relation; frees the tree when `freeTree`.
  virtual uint8_t SelectMultiple(const std::string& rel, const std::string& sel, TreeNode* tree,
                                 bool freeTree) = 0;
  virtual int32_t CountSelect(const std::string& rel, const std::string& sel) = 0;
  virtual uint8_t GetFirstSelect(const std::string& rel, const std::string& sel) = 0;
  virtual uint8_t GetNextSelect(const std::string& rel, const std::string& sel) = 0;
  virtual int32_t GetNumLineSelect(const std::string& rel, const std::string& sel) = 0;
  virtual uint8_t GetDataSelectFull(const std::string& rel, const std::string& sel, int16_t attr,
                                    Packed* out) = 0;
  virtual uint8_t DeleteSelect(const std::string& rel, const std::string& sel) = 0;

  // A leaf; `value` is ignored (may be null) for operator 7. Null on failure.
  virtual TreeNode* BuildTreeSelect(const std::string& rel, int16_t attr, uint8_t op,
                                    const CondValue* value) = 0;
  virtual TreeNode* BuildTreeCond(TreeNode* left, uint8_t op, TreeNode* right) = 0;
  virtual void DeleteTree(TreeNode* tree) = 0;
};

// The implementation over the Tabulon library (one data base per process).
std::unique_ptr<RelationAccess> MakeTabulonAccess();

}  // namespace tabview
