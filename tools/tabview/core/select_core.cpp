/*
 * Builds the condition tree for a record selection, either by comparing one field with a typed
 * value or by joining two captured conditions with a logical operator. The two OK methods return a
 * message id, and kMsgNone means that a new tree waits in result_ for TakeResult. Trees are raw
 * pointers owned here until they are joined, replaced, freed or taken, so a slot must be cleared
 * whenever its tree passes to another owner.
 */
#include "select_core.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tabview {

namespace {

// Strips spaces and tabs at both ends; a text of nothing else becomes empty, which both number
// readers then refuse.
std::string Trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return {};
  size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// A whole decimal integer within [lo, hi]; anything else is refused.
bool ReadInteger(const std::string& text, int64_t lo, int64_t hi, int32_t* out) {
  std::string t = Trimmed(text);
  const char* p = t.c_str();
  // from_chars accepts a minus sign but no leading plus, so the plus is stepped over first.
  if (*p == '+') ++p;
  int64_t v = 0;
  auto r = std::from_chars(p, t.c_str() + t.size(), v);
  // The end pointer must reach the end of the text, otherwise "12abc" would pass as 12. The output
  // is written only after this check, so a refused text leaves it unchanged.
  if (r.ec != std::errc() || r.ptr != t.c_str() + t.size() || v < lo || v > hi) return false;
  *out = static_cast<int32_t>(v);
  return true;
}

bool ReadReal(const std::string& text, double* out) {
  std::string t = Trimmed(text);
  const char* p = t.c_str();
  if (*p == '+') ++p;
  double v = 0;
  // from_chars ignores the locale: "1.5" and "1e3" are read whole, while "1,5" stops at the comma
  // and is refused.
  auto r = std::from_chars(p, t.c_str() + t.size(), v);
  // "nan" is no number: every comparison with it would fail.
  if (r.ec != std::errc() || r.ptr != t.c_str() + t.size() || std::isnan(v)) return false;
  *out = v;
  return true;
}

}  // namespace

std::string SelectMessageText(int32_t id) {
  switch (id) {
    case kMsgInvalidCapture: return "Invalid capture for the selection";
    case kMsgTrueFalse: return "The available data range for this field is TRUE or FALSE";
    case kMsgNoLinkCompare: return "Any selection possible for this field type";
    case kMsgValueMissing: return "Please capture a value for the comparison";
    case kMsgOperatorMissing: return "Expression operator missing";
    default: return {};
  }
}

// Frees what is still held, including a finished result that nobody took.
SelectCore::~SelectCore() {
  FreeConditions();
  doc_.Access().DeleteTree(result_);
}

std::vector<ComboItem> SelectCore::FieldItems() const {
  std::vector<ComboItem> items;
  if (!doc_.IsOpen()) return items;
  int16_t n = doc_.AttributeCount();
  for (int16_t a = 0; a < n; ++a) {
    uint8_t type = 0;
    std::string name;
    // Stops at the first failure instead of skipping it, so that an item's position stays equal to
    // its attribute index; OkComparison relies on this.
    if (doc_.Access().GetAttribut(doc_.RelationName(), a, &type, &name) != 0) break;
    items.push_back({name, type});
  }
  return items;
}

const std::vector<ComboItem>& SelectCore::LogicItems() {
  static const std::vector<ComboItem> items = {{"&&", 8}, {"||", 9}};
  return items;
}

const std::vector<ComboItem>& SelectCore::OperatorItems() {
  static const std::vector<ComboItem> items = {{"==", 1}, {"!=", 2}, {">", 3}, {"<", 4},
                                               {">=", 5}, {"<=", 6}, {"vide", 7}};
  return items;
}

void SelectCore::SetCondition(int which, TreeNode* tree) {
  TreeNode*& slot = which == 1 ? cond1_ : cond2_;
  // Setting the tree that the slot already holds must not free it, or the slot would keep a
  // dangling pointer.
  if (slot != tree) doc_.Access().DeleteTree(slot);
  slot = tree;
}

void SelectCore::FreeConditions() {
  doc_.Access().DeleteTree(cond1_);
  doc_.Access().DeleteTree(cond2_);
  cond1_ = cond2_ = nullptr;
}

void SelectCore::Cancel() { FreeConditions(); }

// Ownership passes to the caller. Clearing the member keeps the destructor from freeing the tree,
// and a second call returns null until another OK succeeds.
TreeNode* SelectCore::TakeResult() {
  TreeNode* t = result_;
  result_ = nullptr;
  return t;
}

int32_t SelectCore::OkExpression(int32_t logic) {
  // The two conditions are checked here as well, so a missing condition gives the same message as
  // a missing operator.
  if ((logic != 8 && logic != 9) || !cond1_ || !cond2_) return kMsgOperatorMissing;
  TreeNode* t = doc_.Access().BuildTreeCond(cond1_, static_cast<uint8_t>(logic), cond2_);
  if (!t) return kMsgInvalidCapture;  // both conditions are still ours
  cond1_ = cond2_ = nullptr;           // the new node owns them
  doc_.Access().DeleteTree(result_);
  result_ = t;
  return kMsgNone;
}

int32_t SelectCore::OkComparison(int32_t field, int32_t op, const std::string& valueText) {
  std::vector<ComboItem> fields = FieldItems();
  if (field < 0 || field >= static_cast<int32_t>(fields.size()) || op < 1 || op > 7)
    return kMsgInvalidCapture;
  RelationAccess& bdd = doc_.Access();
  const std::string& rel = doc_.RelationName();
  int16_t attr = static_cast<int16_t>(field);
  TreeNode* t = nullptr;
  // Operator 7 tests for the absence of a value, so the typed text is not looked at and link
  // fields are accepted too.
  if (op == 7) {
    t = bdd.BuildTreeSelect(rel, attr, 7, nullptr);
  } else {
    std::string text = valueText.substr(0, 255);
    if (text.empty()) return kMsgValueMissing;
    CondValue v;
    v.type = static_cast<uint8_t>(fields[field].data);
    switch (v.type) {
      case kByte:
        // The match is exact: "true" or "TRUE " with a trailing space gets the message. Numbers,
        // by contrast, are trimmed before they are read.
        if (text == "TRUE") v.integer = 1;
        else if (text == "FALSE") v.integer = 0;
        else return kMsgTrueFalse;
        break;
      case kString: v.text = text; break;
      case kFloat:
        if (!ReadReal(text, &v.real)) return kMsgInvalidCapture;
        break;
      case kShort:
        // A value outside the 16-bit range would compare as a wrapped one.
        if (!ReadInteger(text, INT16_MIN, INT16_MAX, &v.integer)) return kMsgInvalidCapture;
        break;
      case kLink: return kMsgNoLinkCompare;
      case kLong:
        if (!ReadInteger(text, INT32_MIN, INT32_MAX, &v.integer)) return kMsgInvalidCapture;
        break;
      default: return kMsgInvalidCapture;
    }
    t = bdd.BuildTreeSelect(rel, attr, static_cast<uint8_t>(op), &v);
  }
  if (!t) return kMsgInvalidCapture;
  // Old trees are freed only once the new one exists, so a refused input leaves the captured
  // conditions and any earlier result as they were.
  FreeConditions();  // the expression mode's conditions are not used
  bdd.DeleteTree(result_);
  result_ = t;
  return kMsgNone;
}

}  // namespace tabview
