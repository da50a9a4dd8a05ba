// The logic of the record-selection dialog: combo contents, the value typed
// for a comparison converted by the field's type, and the condition trees the
// dialog owns until it hands its result over.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "bdd_doc.h"

namespace tabview {

struct ComboItem {
  std::string text;
  int32_t data;
};

// Message strings of the dialog.
enum SelectMessage : int32_t {
  kMsgNone = 0,
  kMsgInvalidCapture = 25,
  kMsgTrueFalse = 26,
  kMsgNoLinkCompare = 27,
  kMsgValueMissing = 28,
  kMsgOperatorMissing = 29,
};
std::string SelectMessageText(int32_t id);

class SelectCore {
 public:
  explicit SelectCore(CBDDDoc& doc) : doc_(doc) {}
  ~SelectCore();  // frees every tree still held
  SelectCore(const SelectCore&) = delete;
  SelectCore& operator=(const SelectCore&) = delete;

  // Field names with their types; empty without a relation or attributes.
  std::vector<ComboItem> FieldItems() const;
  static const std::vector<ComboItem>& LogicItems();     // "&&" 8, "||" 9
  static const std::vector<ComboItem>& OperatorItems();  // "==" 1 ... "vide" 7

  // Replaces condition #1 or #2 with a captured tree (the old one is freed).
  void SetCondition(int which, TreeNode* tree);
  TreeNode* Condition(int which) const { return which == 1 ? cond1_ : cond2_; }

  // OK in expression mode; `logic` is the chosen item's data, or -1.
  int32_t OkExpression(int32_t logic);
  // OK in comparison mode; `field` is the attribute index and `op` the
  // chosen operator's data, each -1 when nothing is chosen.
  int32_t OkComparison(int32_t field, int32_t op, const std::string& valueText);
  // Frees both conditions (the dialog is cancelled).
  void Cancel();

  // The finished tree, handed to the caller.
  TreeNode* TakeResult();

 private:
  void FreeConditions();

  CBDDDoc& doc_;
  TreeNode* cond1_ = nullptr;
  TreeNode* cond2_ = nullptr;
  TreeNode* result_ = nullptr;
};

}  // namespace tabview
