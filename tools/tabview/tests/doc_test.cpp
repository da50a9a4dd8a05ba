// The document over relation files written by Tabulon.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "pxtest/held_folder.h"
#include "bdd_doc.h"
#include "fixtures.h"
#include "list_model.h"
#include "px/fileset.h"
#include "pxtest/read_only_folder.h"
#include "pxtest/killed_save.h"

using namespace tabview;
using tvtest::TempDir;

namespace {

// Stands in for the name dialog and the message box, recording what the document asks and reports.
// Both callbacks capture this object, so it must outlive every call that uses them.
struct Dialogs {
  std::vector<std::string> proposals;
  std::vector<std::optional<std::string>> answers;  // taken in order; then cancel
  std::vector<std::string> reports;
  CBDDDoc::NamePrompt Prompt() {
    return [this](const std::string& p) -> std::optional<std::string> {
      proposals.push_back(p);
      // The proposal is already stored, so the first call takes answers[0]; with two answers the
      // third call cancels. Clearing proposals therefore also restarts the answers.
      if (proposals.size() > answers.size()) return std::nullopt;
      return answers[proposals.size() - 1];
    };
  }
  CBDDDoc::Reporter Report() {
    return [this](const std::string& t) { reports.push_back(t); };
  }
};

// Gives each test its own relation access and scratch folder. The documents are locals of the test
// bodies, so they are gone before either of these is destroyed.
class DocTest : public ::testing::Test {
 protected:
  std::unique_ptr<RelationAccess> bdd_ = MakeTabulonAccess();
  TempDir dir_;
};

std::vector<std::string> Column(CBDDDoc& doc, int16_t attr) {
  std::vector<std::string> out;
  for (int32_t n = 0; n < doc.RowCount(); ++n) out.push_back(doc.FieldOf(n, attr));
  return out;
}

}  // namespace

TEST_F(DocTest, OpenProposesUpperCaseBaseNameAndCancelLeavesNothing) {
  std::string path = tvtest::SaveMixed(dir_, "vor.db1");
  // The relations are counted for the whole process, so the checks compare with this starting
  // count instead of a fixed number.
  int16_t relations = BDD_CountRelation();
  // No answers are set, so the first prompt counts as a cancel.
  Dialogs d;
  CBDDDoc doc(*bdd_);
  EXPECT_FALSE(doc.Open(path, d.Prompt(), d.Report()));
  ASSERT_EQ(d.proposals, std::vector<std::string>{"VOR"});
  EXPECT_FALSE(doc.IsOpen());
  EXPECT_EQ(BDD_CountRelation(), relations);
  EXPECT_TRUE(d.reports.empty());

  d.answers = {std::string()};  // an empty name fails too
  d.proposals.clear();
  EXPECT_FALSE(doc.Open(path, d.Prompt(), d.Report()));

  d.answers = {std::string("VOR")};
  // The earlier calls used up the index into the answers; emptying the list makes the next prompt
  // take answers[0] again.
  d.proposals.clear();
  ASSERT_TRUE(doc.Open(path, d.Prompt(), d.Report()));
  EXPECT_EQ(doc.Title(), "VOR <" + path + ">");
  EXPECT_EQ(doc.RowCount(), 5);
  EXPECT_EQ(BDD_CountRelation(), relations + 1);
  EXPECT_TRUE(doc.Save());  // writes nothing
  doc.Close();
  EXPECT_EQ(BDD_CountRelation(), relations);
}

TEST_F(DocTest, FailedOpenIsReportedAndLeavesNoRelation) {
  std::string junk = dir_.File("junk.db1");
  // The file exists and can be read but holds no relation, which must give a different text from a
  // missing file. In the ResultTexts table the two texts are those of codes 13 and 8.
  std::ofstream(junk, std::ios::binary) << std::string(200, 'J');
  struct Case {
    std::string path, text;
  } cases[] = {
      {dir_.File("missing.db1"), "File unknown, please check the path"},
      {junk, "File unknown"},
  };
  int16_t relations = BDD_CountRelation();
  for (const Case& c : cases) {
    // Fresh dialogs for each case, so that the reports of one do not show up in the next.
    Dialogs d;
    d.answers = {std::string("X")};
    CBDDDoc doc(*bdd_);
    EXPECT_FALSE(doc.Open(c.path, d.Prompt(), d.Report()));
    EXPECT_EQ(d.reports, std::vector<std::string>{c.text});
    EXPECT_FALSE(doc.IsOpen());
    EXPECT_EQ(BDD_CountRelation(), relations);
  }
}

TEST_F(DocTest, NameHeldByAnotherDocumentIsRefusedAndAskedAgain) {
  std::string a = tvtest::SaveMixed(dir_, "vor.db1");
  std::string b = tvtest::SaveStrings(dir_, "other.db1", 3, 4);
  Dialogs d1;
  d1.answers = {std::string("VOR")};
  CBDDDoc first(*bdd_);
  ASSERT_TRUE(first.Open(a, d1.Prompt(), d1.Report()));

  Dialogs d2;
  // The first answer collides with the open document and the second is free, so exactly one
  // refusal is expected.
  d2.answers = {std::string("VOR"), std::string("VOR2")};
  {
    // The inner scope destroys the second document before the checks on the first one go on.
    CBDDDoc second(*bdd_);
    ASSERT_TRUE(second.Open(b, d2.Prompt(), d2.Report()));
    EXPECT_EQ(d2.reports, std::vector<std::string>{"This table name is already open"});
    // The first proposal comes from the file name, the second repeats the name that was just
    // refused.
    EXPECT_EQ(d2.proposals, (std::vector<std::string>{"OTHER", "VOR"}));
    EXPECT_EQ(second.RelationName(), "VOR2");
    EXPECT_EQ(second.RowCount(), 3);
    EXPECT_EQ(first.RowCount(), 5);  // the first document's rows are untouched
  }
  // Closing the second left the first one's relation alone.
  EXPECT_EQ(first.FieldOf(1, 0), "ABD");
  // Closing gives the name back, which lets another file be opened under it below.
  first.Close();
  Dialogs d3;
  d3.answers = {std::string("VOR")};
  CBDDDoc third(*bdd_);
  EXPECT_TRUE(third.Open(b, d3.Prompt(), d3.Report()));  // the name is free again
  EXPECT_TRUE(d3.reports.empty());
}

TEST_F(DocTest, NewMakesAnEmptyRelationFromTheTitle) {
  Dialogs d;
  d.answers = {std::string("SCRATCH")};
  CBDDDoc doc(*bdd_);
  ASSERT_TRUE(doc.New("Tabulon1", d.Prompt(), d.Report()));
  // The proposal is the title in upper case, as it is the upper-case base name when a file is
  // opened.
  EXPECT_EQ(d.proposals, std::vector<std::string>{"TABULON1"});
  EXPECT_EQ(doc.Title(), "SCRATCH <>");
  doc.ComputeWidths();
  ASSERT_EQ(doc.Entries().size(), 1u);  // only "N\xB0"
  EXPECT_EQ(doc.Entries()[0].heading, "N\xB0");
  // The heading is two Windows-1252 bytes, and it sets the width when there are no rows.
  EXPECT_EQ(doc.Entries()[0].width, 2);
}

TEST_F(DocTest, CellTextsForEveryTypeAndMissingValues) {
  Dialogs d;
  d.answers = {std::string("MIXED")};
  CBDDDoc doc(*bdd_);
  ASSERT_TRUE(doc.Open(tvtest::SaveMixed(dir_, "mixed.db1"), d.Prompt(), d.Report()));
  using V = std::vector<std::string>;
  EXPECT_EQ(Column(doc, 0), (V{"abc", "ABD", "Zed", "b", ""}));
  EXPECT_EQ(Column(doc, 1), (V{"TRUE", "FALSE", "", "TRUE", ""}));
  // Floats show six significant digits, so 1234567 turns into 1.23457e+06.
  EXPECT_EQ(Column(doc, 2), (V{"112.5", "108", "112.5", "1.23457e+06", ""}));
  EXPECT_EQ(Column(doc, 3), (V{"1500", "-20", "7", "", ""}));
  // A link to n-uplet 0 is a value and shows as APT(0); only a missing link is empty. The same
  // holds for the 0 in the NUM column below.
  EXPECT_EQ(Column(doc, 4), (V{"APT(3)", "APT(0)", "", "APT(12)", ""}));
  EXPECT_EQ(Column(doc, 5), (V{"70000", "-5", "0", "2147483647", ""}));
  EXPECT_EQ(doc.FieldOf(0, 6), "");   // no such attribute
  EXPECT_EQ(doc.FieldOf(99, 0), "");  // no such n-uplet

  doc.ComputeWidths();
  const auto& e = doc.Entries();
  // The number column comes first, so attribute i is entry i + 1: FREQ is attribute 2 and entry 3.
  ASSERT_EQ(e.size(), 7u);
  EXPECT_EQ(e[0].width, 2);  // "5" is shorter than 2
  EXPECT_EQ(e[1].width, 5);  // "IDENT" is longer than every value
  EXPECT_EQ(e[2].width, 5);  // "FALSE"
  EXPECT_EQ(e[3].width, 11); // "1.23457e+06"
  EXPECT_EQ(e[5].width, 7);  // "APT(12)"
  EXPECT_EQ(e[6].width, 10); // "2147483647"
  EXPECT_EQ(e[3].type, kFloat);
  EXPECT_EQ(e[0].type, kShort);
  // The widths add up to 44, and two more characters for each of the seven columns make 58.
  EXPECT_EQ(doc.CharsPerLine(), (2 + 5 + 5 + 11 + 4 + 7 + 10) + 7 * 2);
}

TEST_F(DocTest, EmptyRelationKeepsHeadingWidths) {
  Dialogs d;
  d.answers = {std::string("EMPTY")};
  std::string path = tvtest::SaveRelation(dir_, "empty.db1", [](const char* rel) {
    AttributInfo s{};
    // The declared maximum of 30 must not affect the width, which is expected to be the 8
    // characters of the heading.
    s.sMaxLen = 30;
    // A failed ASSERT here leaves only the lambda; SaveRelation and the test go on.
    ASSERT_EQ(BDD_CreateAttribut(rel, BDD_LAST, BDD_STRING, "LONGNAME", &s), BDD_OK);
  });
  CBDDDoc doc(*bdd_);
  ASSERT_TRUE(doc.Open(path, d.Prompt(), d.Report()));
  doc.ComputeWidths();
  ASSERT_EQ(doc.Entries().size(), 2u);
  EXPECT_EQ(doc.Entries()[0].width, 2);
  EXPECT_EQ(doc.Entries()[1].width, 8);
}

// Codes 10 and 12 share one text. The last four cases have no text of their own and must give the
// fallback with the code in decimal.
TEST(ResultTexts, EveryCodeHasItsText) {
  struct Case {
    uint8_t code;
    const char* text;
  } cases[] = {
      {2, "Insufficient memory"},
      {3, "Bad file attribute"},
      {4, "No data available for this selection"},
      {5, "This field already exist in the table"},
      {6, "No field specified for this column number"},
      {7, "Invalid filename"},
      {8, "File unknown, please check the path"},
      {9, "An error occured while using a file"},
      {10, "Error occured while reading/writting the file"},
      {11, "Disk full"},
      {12, "Error occured while reading/writting the file"},
      {13, "File unknown"},
      {14, "The version of this file is incorrect"},
      {16, "Invalid table name"},
      {17, "This table name doesn't exist"},
      {18, "No value for this data field"},
      {1, "Unknown error #1"},
      {15, "Unknown error #15"},
      {21, "Unknown error #21"},
      {255, "Unknown error #255"},
  };
  // The cast makes a failure print the code as a number; a uint8_t would be printed as a
  // character.
  for (const Case& c : cases) EXPECT_EQ(ResultText(c.code), c.text) << int(c.code);
}

TEST_F(DocTest, LongColumnSortsValuesFarApartOfOppositeSign) {
  Dialogs d;
  d.answers = {std::string("FAR")};
  CBDDDoc doc(*bdd_);
  // The difference of the two extremes does not fit into 32 bits, so a comparison by subtraction
  // would get the wrong sign.
  const int32_t values[] = {INT32_MAX, INT32_MIN, -1, 1, INT32_MIN + 1};
  ASSERT_TRUE(doc.Open(tvtest::SaveRelation(dir_, "far.db1",
                                            [&](const char* rel) {
                                              ASSERT_EQ(BDD_CreateAttribut(rel, BDD_LAST, BDD_LONG, "NUM", nullptr), BDD_OK);
                                              for (int32_t v : values) {
                                                ASSERT_EQ(BDD_CreateNUplet(rel, BDD_LAST), BDD_OK);
                                                // The n-uplet just appended is the last one, so its
                                                // number is the count less one.
                                                ASSERT_EQ(bdd::ModifyLong(rel, BDD_CountNUplet(rel) - 1, 0, v), BDD_OK);
                                              }
                                            }),
                       d.Prompt(), d.Report()));
  doc.ComputeWidths();
  BddListModel model(doc);
  model.Refill();
  // Column 1 is the first attribute, since column 0 holds the n-uplet number.
  model.SortBy(1);
  // N-uplet numbers in ascending order of value: the minimum (1), the minimum plus one (4), -1
  // (2), 1 (3), the maximum (0).
  EXPECT_EQ(model.Items(), (std::vector<int32_t>{1, 4, 2, 3, 0}));
  EXPECT_LT(doc.Compare(1, 0, 1), 0);
  EXPECT_GT(doc.Compare(0, 1, 1), 0);
}

TEST_F(DocTest, SortingByColumns) {
  Dialogs d;
  d.answers = {std::string("SORT")};
  CBDDDoc doc(*bdd_);
  ASSERT_TRUE(doc.Open(tvtest::SaveMixed(dir_, "sort.db1"), d.Prompt(), d.Report()));
  doc.ComputeWidths();
  BddListModel model(doc);
  model.Refill();
  using N = std::vector<int32_t>;
  EXPECT_EQ(model.Items(), (N{0, 1, 2, 3, 4}));
  // The orders follow from the table of SaveMixed. For the links, n-uplet 0 with APT(3) comes
  // before n-uplet 3 with APT(12), which a comparison of the texts would turn round.
  struct Case {
    int32_t column;
    N order;
  } cases[] = {
      // Fields without a value first, then ascending; ties in n-uplet order.
      {3, N{4, 1, 0, 2, 3}},  // float: 108, 112.5, 112.5, 1234567
      {1, N{4, 1, 2, 0, 3}},  // bytes: "ABD" "Zed" "abc" "b"
      {2, N{2, 4, 1, 0, 3}},  // FALSE before TRUE
      {4, N{3, 4, 1, 2, 0}},
      {5, N{2, 4, 1, 0, 3}},  // links by n-uplet number
      {6, N{4, 1, 2, 0, 3}},
      {0, N{0, 1, 2, 3, 4}},  // column 0 restores the n-uplet order
  };
  // One model runs through all cases, so ties must not depend on the order left by the case
  // before. Column 2 leaves 4 ahead of 3, yet column 4 must put 3 first, both being without a
  // value.
  for (const Case& c : cases) {
    model.SortBy(c.column);
    EXPECT_EQ(model.Items(), c.order) << "column " << c.column;
  }
  // The comparison is the same both ways round, also against missing values.
  for (int32_t col = 1; col <= 6; ++col)
    for (int32_t a = 0; a < 5; ++a)
      for (int32_t b = 0; b < 5; ++b)
        EXPECT_EQ(doc.Compare(a, b, col) < 0, doc.Compare(b, a, col) > 0) << col << a << b;
}

namespace {

// Relations A and B of `rows` n-uplets each, saved into `folder` as one
// set in a child process killed once the set took effect and A.DB1 is
// renamed: B.DB1 still holds the rows before, and the set's journal stays.
void KilledSave(const std::string& folder, int rows) {
  // A failed ASSERT returns only from this helper, which is why the caller wraps it in
  // ASSERT_NO_FATAL_FAILURE.
  ASSERT_TRUE(pxtest::KilledAfterFirstRename(folder, [&] {
    px::FileSet set(folder);
    px::FileSet::Scope scope(set);
    for (const char* rel : {"A", "B"}) {
      // Clears a relation of this name that the child may have inherited; the result does not
      // matter.
      BDD_DeleteRelation(rel);
      AttributInfo s{};
      s.sMaxLen = 9;
      BDD_NewRelation(rel);
      BDD_CreateAttribut(rel, BDD_LAST, BDD_STRING, "NAME", &s);
      // The n-uplets stay without values, because the test tells the saves apart by their row
      // count alone.
      for (int i = 0; i < rows; ++i) BDD_CreateNUplet(rel, BDD_LAST);
      // _exit ends the child without running the exit handlers and static destructors it shares
      // with the test program. The codes 3 and 4 tell a failed save from a failed commit.
      if (BDD_SaveFileRelation(rel, (folder + "/" + rel).c_str()) != BDD_OK) ::_exit(3);
    }
    ::_exit(set.Commit() == 0 ? 0 : 4);
  }));
}

// B.DB1 of a database whose save was killed half way: refused while the
// save cannot be finished (a read-only folder), then opened with the rows
// of the new save, the save finished.
TEST_F(DocTest, AFileOfAHalfSavedDatabaseIsRefusedOrFinished) {
  // Three rows before and five in the killed save, so the row count shows which of the two was
  // opened.
  tvtest::SaveStrings(dir_, "A.DB1", 3, 4);
  const std::string b = tvtest::SaveStrings(dir_, "B.DB1", 3, 4);
  ASSERT_NO_FATAL_FAILURE(KilledSave(dir_.path(), 5));
  {
    pxtest::ReadOnlyFolder readOnly(dir_.path());
    CBDDDoc doc(*bdd_);
    Dialogs d;
    d.answers = {"B"};
    EXPECT_FALSE(doc.Open(b, d.Prompt(), d.Report()));
    EXPECT_EQ(d.reports, std::vector<std::string>{kHalfUpdated});
    EXPECT_FALSE(doc.IsOpen());
  }
  {
    // Another program saving into the folder now: in use, not half saved.
    pxtest::HeldFolder held(dir_.path());
    ASSERT_TRUE(held.Held());
    // A short wait keeps the refusal quick. The setting is static and outlasts this block, so it
    // is set to 10000 again right after the open.
    px::FolderLock::SetWait(100);
    CBDDDoc doc(*bdd_);
    Dialogs d;
    d.answers = {"B"};
    EXPECT_FALSE(doc.Open(b, d.Prompt(), d.Report()));
    px::FolderLock::SetWait(10000);
    EXPECT_EQ(d.reports, std::vector<std::string>{kFolderInUse});
  }
  // The folder is writable and no longer held, so this open can finish the save and must report
  // nothing.
  CBDDDoc doc(*bdd_);
  Dialogs d;
  d.answers = {"B"};
  ASSERT_TRUE(doc.Open(b, d.Prompt(), d.Report()));
  EXPECT_EQ(doc.RowCount(), 5);
  EXPECT_TRUE(d.reports.empty());
  // A finished save must leave no file whose name starts with ".px-" in the folder.
  for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
    EXPECT_NE(e.path().filename().string().compare(0, 4, ".px-"), 0) << e.path();
}

}  // namespace
