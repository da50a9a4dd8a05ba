// The record-selection logic with Tabulon condition trees.
#include <gtest/gtest.h>

#include "bdd_doc.h"
#include "fixtures.h"
#include "list_model.h"
#include "select_core.h"

using namespace tabview;
using tvtest::TempDir;

namespace {

class SelectTest : public ::testing::Test {
 protected:
  // The prompt answers "SEL" whatever it is asked, and the relation is looked up under that name
  // when the stored selections are counted.
  void SetUp() override {
    ASSERT_TRUE(doc_.Open(tvtest::SaveMixed(dir_, "sel.db1"),
                          [](const std::string&) { return std::optional<std::string>("SEL"); },
                          [this](const std::string& t) { reports_.push_back(t); }));
    doc_.ComputeWidths();
  }
  // The n-uplet numbers the tree selects.
  std::vector<int32_t> Apply(TreeNode* tree) {
    // The tree is handed over to the document and not freed here. The loop collects RowNumber, the
    // number in the whole relation, so the expected lists do not shift with the position inside
    // the selection.
    EXPECT_TRUE(doc_.ApplySelection(tree, [this](const std::string& t) { reports_.push_back(t); }));
    std::vector<int32_t> out;
    for (bool more = doc_.FirstRow(); more; more = doc_.NextRow()) out.push_back(doc_.RowNumber());
    return out;
  }
  // Builds the tree through the same check as the dialog. TakeResult must come before the return,
  // because a result left in the core goes when the core does; the caller then owns the tree.
  TreeNode* Leaf(int32_t field, int32_t op, const std::string& value) {
    SelectCore c(doc_);
    EXPECT_EQ(c.OkComparison(field, op, value), kMsgNone);
    return c.TakeResult();
  }

  std::unique_ptr<RelationAccess> bdd_ = MakeTabulonAccess();
  TempDir dir_;
  CBDDDoc doc_{*bdd_};
  std::vector<std::string> reports_;
};

using N = std::vector<int32_t>;

}  // namespace

// Fields are listed without the N° column, so IDENT is index 0. The data of an operator is its
// code and not its index: "vide" stands at index 6 with code 7, and "||" has code 9.
TEST_F(SelectTest, ComboContents) {
  SelectCore c(doc_);
  std::vector<ComboItem> f = c.FieldItems();
  ASSERT_EQ(f.size(), 6u);
  EXPECT_EQ(f[0].text, "IDENT");
  EXPECT_EQ(f[0].data, kString);
  EXPECT_EQ(f[4].text, "LNK");
  EXPECT_EQ(f[4].data, kLink);
  const auto& ops = SelectCore::OperatorItems();
  ASSERT_EQ(ops.size(), 7u);
  EXPECT_EQ(ops[0].text, "==");
  EXPECT_EQ(ops[6].text, "vide");
  EXPECT_EQ(ops[6].data, 7);
  EXPECT_EQ(SelectCore::LogicItems()[1].text, "||");
  EXPECT_EQ(SelectCore::LogicItems()[1].data, 9);
}

// The field is an index into FieldItems and op is an operator code. Integers are checked against
// the width of their field: 32768 is refused for the 16-bit field 3, while 70000 passes for field
// 5 and 2147483648 is one too many for it.
TEST_F(SelectTest, ComparisonValuesByType) {
  struct Case {
    int32_t field, op;
    const char* value;
    int32_t msg;
  } cases[] = {
      {-1, 1, "x", kMsgInvalidCapture},  // no field chosen
      {0, -1, "x", kMsgInvalidCapture},  // no operator chosen
      {0, 1, "", kMsgValueMissing},
      {1, 1, "true", kMsgTrueFalse},
      {1, 1, "True", kMsgTrueFalse},
      {1, 1, "TRUE", kMsgNone},
      {1, 2, "FALSE", kMsgNone},
      {2, 3, "110.25", kMsgNone},
      {2, 3, "fast", kMsgInvalidCapture},
      {3, 1, "70000", kMsgInvalidCapture},  // does not fit 16 bits
      {3, 1, "32768", kMsgInvalidCapture},
      {3, 1, "-32768", kMsgNone},
      {3, 5, "32767", kMsgNone},
      {3, 1, "12x", kMsgInvalidCapture},
      {4, 1, "APT", kMsgNoLinkCompare},
      {4, 3, "3", kMsgNoLinkCompare},
      {5, 1, "70000", kMsgNone},
      {5, 1, "2147483648", kMsgInvalidCapture},
      {5, 6, "-2147483648", kMsgNone},
      {4, 7, "", kMsgNone},      // "vide" needs no value, even for a link
      {0, 7, "ignored", kMsgNone},
  };
  for (const Case& c : cases) {
    SelectCore core(doc_);
    EXPECT_EQ(core.OkComparison(c.field, c.op, c.value), c.msg)
        << c.field << " " << c.op << " '" << c.value << "'";
    TreeNode* t = core.TakeResult();
    // A tree exists exactly when the comparison was accepted, so a refusal must leave nothing to
    // take. DeleteTree below is called for the refused cases too, with a null pointer.
    EXPECT_EQ(t != nullptr, c.msg == kMsgNone);
    bdd_->DeleteTree(t);
  }
}

TEST_F(SelectTest, FloatValueThatIsNoNumberIsRefused) {
  // "nan" would compare unequal to every row: "!=" listing all, "==" none.
  for (const char* text : {"nan", "NaN", "-nan", "nan(1)"}) {
    SelectCore core(doc_);
    EXPECT_EQ(core.OkComparison(2, 2, text), kMsgInvalidCapture) << text;
    EXPECT_EQ(core.TakeResult(), nullptr) << text;
  }
  // A number past the float range still compares as the largest value.
  EXPECT_EQ(Apply(Leaf(2, 4, "1e39")), (N{0, 1, 2, 3}));
}

// FLAG is TRUE in rows 0 and 3 and empty in rows 2 and 4. An empty field does not match == TRUE;
// operator 7 is what finds it.
TEST_F(SelectTest, SelectionsFromComparisons) {
  EXPECT_EQ(Apply(Leaf(1, 1, "TRUE")), (N{0, 3}));
  EXPECT_EQ(Apply(Leaf(1, 7, "")), (N{2, 4}));
  EXPECT_EQ(Apply(Leaf(5, 3, "0")), (N{0, 3}));
  EXPECT_EQ(Apply(Leaf(3, 6, "7")), (N{1, 2}));
  EXPECT_EQ(Apply(Leaf(2, 1, "112.5")), (N{0, 2}));
  EXPECT_EQ(Apply(Leaf(0, 4, "a")), (N{1, 2}));  // byte order: upper case first
  EXPECT_TRUE(reports_.empty());
  EXPECT_TRUE(doc_.SelectionActive());
  // Counts the last selection, rows 1 and 2, because each new selection replaces the one before.
  // After the abort no stored selection may remain, although six were applied.
  EXPECT_EQ(doc_.RowCount(), 2);
  doc_.AbortSelection();
  EXPECT_FALSE(doc_.SelectionActive());
  EXPECT_EQ(doc_.RowCount(), 5);
  EXPECT_EQ(bdd_->CountSelect("SEL", "Sel"), 0);
}

// Conditions are owned by the core from SetCondition until they are joined. A refused OkExpression
// keeps them: condition #2 is not set again before the call that succeeds.
TEST_F(SelectTest, ExpressionNeedsOperatorAndBothConditions) {
  SelectCore c(doc_);
  c.SetCondition(1, Leaf(1, 1, "TRUE"));
  EXPECT_EQ(c.OkExpression(8), kMsgOperatorMissing);  // only condition #1
  c.SetCondition(2, Leaf(3, 3, "0"));
  EXPECT_EQ(c.OkExpression(-1), kMsgOperatorMissing);  // no operator
  // Capturing #1 again frees the first tree (the leak checker watches).
  c.SetCondition(1, Leaf(1, 1, "TRUE"));
  ASSERT_EQ(c.OkExpression(8), kMsgNone);
  EXPECT_EQ(c.Condition(1), nullptr);  // both belong to the result now
  // FLAG == TRUE gives rows 0 and 3, and the second condition drops row 3. Code 9 below joins the
  // matches of both sides instead.
  EXPECT_EQ(Apply(c.TakeResult()), (N{0}));

  SelectCore o(doc_);
  o.SetCondition(1, Leaf(0, 1, "Zed"));
  o.SetCondition(2, Leaf(5, 1, "-5"));
  ASSERT_EQ(o.OkExpression(9), kMsgNone);
  EXPECT_EQ(Apply(o.TakeResult()), (N{1, 2}));
}

// The null checks show that the core has let go of its trees; whether they were really freed shows
// in a leak checker. The core is destroyed after Cancel as well, so its cleanup must cope with
// conditions already gone.
TEST_F(SelectTest, UnusedAndCancelledTreesAreFreed) {
  {
    SelectCore c(doc_);
    c.SetCondition(1, Leaf(1, 1, "TRUE"));
    c.SetCondition(2, Leaf(1, 1, "FALSE"));
    ASSERT_EQ(c.OkComparison(0, 1, "abc"), kMsgNone);  // comparison mode wins
    EXPECT_EQ(c.Condition(1), nullptr);
    EXPECT_EQ(c.Condition(2), nullptr);
  }  // the result nobody took goes with the dialog
  SelectCore c(doc_);
  c.SetCondition(1, Leaf(1, 1, "TRUE"));
  c.Cancel();
  EXPECT_EQ(c.Condition(1), nullptr);
}

TEST_F(SelectTest, NewSelectionListsNumbersAndKeepsSortColumn) {
  BddListModel model(doc_);
  model.Refill();
  // Model columns include N° at 0, so FREQ is column 3 here but field 2 in Leaf.
  model.SortBy(3);  // FREQ
  ASSERT_TRUE(doc_.ApplySelection(Leaf(2, 5, "112"), [](const std::string&) {}));
  model.Refill();
  EXPECT_EQ(model.SortColumn(), 3);
  // Items holds relation numbers in display order. Rows 0 and 2 tie at 112.5 and stay in number
  // order. Column 0 of the third line therefore shows 3, the number in the relation, and not its
  // place in the list.
  EXPECT_EQ(model.Items(), (N{0, 2, 3}));  // 112.5, 112.5, 1234567
  EXPECT_EQ(model.data(model.index(2, 0), Qt::DisplayRole).toString(), QStringLiteral("3"));
  EXPECT_EQ(model.data(model.index(2, 1), Qt::DisplayRole).toString(), QStringLiteral("b"));
  model.SortBy(1);
  EXPECT_EQ(model.Items(), (N{2, 0, 3}));
}

// A null tree is refused through the report callback with a single message, and the document must
// not end up with a selection marked active.
TEST_F(SelectTest, MissingTreeIsReported) {
  CBDDDoc empty(*bdd_);
  ASSERT_TRUE(empty.New("T", [](const std::string&) { return std::optional<std::string>("E"); },
                        [](const std::string&) {}));
  std::vector<std::string> r;
  EXPECT_FALSE(empty.ApplySelection(nullptr, [&](const std::string& t) { r.push_back(t); }));
  EXPECT_EQ(r, std::vector<std::string>{"Unknown error #21"});
  EXPECT_FALSE(empty.SelectionActive());
}
