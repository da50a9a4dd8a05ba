// Printing through QPrinter and the page-layout dialog.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QRegularExpression>
#include <QTreeWidget>

#include "dialogs.h"
#include "fixtures.h"
#include "main_frame.h"
#include "pxqt/messages.h"

using namespace tabview;
using tvtest::TempDir;

namespace {

// Gives -1 when the file cannot be opened, which differs from 0 pages in an existing file; the
// test without rows relies on that difference.
int PdfPages(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  QString text = QString::fromLatin1(f.readAll());
  // The class [^s] after "/Page" leaves out the "/Type /Pages" nodes of the page tree, so each
  // sheet counts once. The search runs over the raw bytes, so it finds page objects only where the
  // PDF holds them uncompressed.
  return static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Answering Ok at once keeps a message from waiting for a user, and the stored text lets a
    // test compare exactly what was reported.
    px::qt::SetMessageHook([this](const px::qt::Message& m) {
      messages_.push_back(m.text);
      return px::qt::Answer::Ok;
    });
    // Returns the proposed name unchanged, so OpenFile gets a name without a prompt on screen.
    frame_.SetNamePrompt([](const std::string& p) { return std::optional<std::string>(p); });
  }
  // The hook captures this, and messages_ is destroyed before frame_ because it is declared after
  // it. Without this reset, a message sent while the frame is torn down would be pushed into a
  // dead vector.
  void TearDown() override { px::qt::SetMessageHook(nullptr); }

  std::unique_ptr<RelationAccess> bdd_ = MakeTabulonAccess();
  TempDir dir_;
  // Built from *bdd_ and a path inside dir_, so it must stay declared after both. Destruction runs
  // in reverse order, so the frame goes while the access object and the folder still exist.
  MainFrame frame_{*bdd_, dir_.File("Tabview.ini")};
  std::vector<std::string> messages_;
};

}  // namespace

TEST_F(PrintTest, PdfHasTheComputedPageCount) {
  // 65 rows, 40 characters a line: on an A4 sheet at 360 dpi with 20 mm
  // margins that is 32 rows a page, hence 3 pages.
  ASSERT_TRUE(frame_.OpenFile(QString::fromStdString(tvtest::SaveStrings(dir_, "p65.db1", 65, 34))));
  BddView* v = frame_.ActiveView();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->maker().charsPerLine(), 40);
  EXPECT_EQ(v->maker().pageCount(), 9999);  // not computed before printing

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  // The expected figures hold for this resolution and sheet only. The printer's own margins are
  // set to zero, so that the 20 mm come from the document's layout and are not added to others.
  printer.setResolution(360);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QString pdf = QString::fromStdString(dir_.File("out.pdf"));
  printer.setOutputFileName(pdf);
  ASSERT_TRUE(v->PrintTo(printer, false));
  EXPECT_EQ(v->maker().charWidth(), 60);
  EXPECT_EQ(v->maker().rowHeight(), 89);
  // 65 rows fill two pages of 32 and leave one row for the third, so one row too many or too few
  // per page shows at the edges of this case.
  EXPECT_EQ(v->maker().rowsPerPage(), 32);
  EXPECT_EQ(v->maker().pageCount(), 3);
  EXPECT_EQ(PdfPages(pdf), 3);
}

// An empty relation is a successful print with no output: PrintTo returns true, the count is
// worked out as 0 instead of staying at 9999, and no file appears. Sheet and resolution are left
// unset because zero rows give zero pages on any of them.
TEST_F(PrintTest, RelationWithoutRowsPrintsNothing) {
  ASSERT_TRUE(frame_.OpenFile(QString::fromStdString(tvtest::SaveStrings(dir_, "p0.db1", 0, 34))));
  BddView* v = frame_.ActiveView();
  ASSERT_NE(v, nullptr);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  QString pdf = QString::fromStdString(dir_.File("none.pdf"));
  printer.setOutputFileName(pdf);
  ASSERT_TRUE(v->PrintTo(printer, false));
  EXPECT_EQ(v->maker().pageCount(), 0);
  EXPECT_EQ(PdfPages(pdf), -1);  // no document was begun
}

// Both ends of the range are accepted and blanks around the number are ignored, but a trailing
// character as in "2x" refuses the whole text.
TEST_F(PrintTest, MarginsAreReadWithinZeroToHundred) {
  struct Case {
    const char* text;
    bool ok;
    int32_t mm;
  } cases[] = {{"0", true, 0}, {"100", true, 100}, {" 20 ", true, 20}, {"101", false, 0},
               {"-1", false, 0}, {"", false, 0},   {"2x", false, 0}};
  for (const Case& c : cases) {
    // Starts outside the accepted range, so a ReadMargin that returned true without writing a
    // value would fail the comparison below. After a refusal the value is not looked at.
    int32_t mm = -7;
    EXPECT_EQ(ReadMargin(QString::fromLatin1(c.text), &mm), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(mm, c.mm);
  }
}

// Edit 0 is the top margin and edit 2 the left one, as the values read back at the end show.
// Accepting checks the margins before it stores the print flags, so a refused margin leaves the
// unchecked field still marked for printing in the document.
TEST_F(PrintTest, PageLayoutDialogRefusesAMarginOf101AndStoresFlags) {
  ASSERT_TRUE(frame_.OpenFile(QString::fromStdString(tvtest::SaveMixed(dir_, "vor.db1"))));
  CBDDDoc& doc = frame_.ActiveView()->doc();
  PageLayoutDialog dlg(doc);
  ASSERT_EQ(dlg.tree()->topLevelItemCount(), 7);
  EXPECT_EQ(dlg.tree()->topLevelItem(0)->text(0), QString::fromUtf8("N°"));
  dlg.marginEdit(0)->setText(QStringLiteral("101"));
  dlg.marginEdit(2)->setText(QStringLiteral("5"));
  dlg.tree()->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
  dlg.accept();
  // Rejected is also the result of a QDialog that has not finished yet, so this proves that
  // accept() did not close it.
  EXPECT_EQ(dlg.result(), QDialog::Rejected);  // still open
  EXPECT_EQ(messages_, std::vector<std::string>{"Please enter an integer between 0 and 100."});
  EXPECT_EQ(doc.Layout().top, 20);
  EXPECT_EQ(doc.Entries()[2].print, 1);

  // Only the refused margin is corrected. The left margin of 5 and the cleared check box are still
  // in the dialog from the first attempt, and this second accept stores them along with the 100.
  dlg.marginEdit(0)->setText(QStringLiteral("100"));
  dlg.accept();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(doc.Layout().top, 100);
  EXPECT_EQ(doc.Layout().left, 5);
  EXPECT_EQ(doc.Layout().bottom, 20);
  EXPECT_EQ(doc.Entries()[2].print, 0);
  EXPECT_EQ(doc.Entries()[1].print, 1);
}

TEST_F(PrintTest, AnotherWindowOnTheDocumentKeepsTheFieldsChosenForPrinting) {
  ASSERT_TRUE(frame_.OpenFile(QString::fromStdString(tvtest::SaveMixed(dir_, "vor.db1"))));
  CBDDDoc& doc = frame_.ActiveView()->doc();
  {
    // This dialog is gone before the second window opens, so the later one can learn the choice
    // only from the document.
    PageLayoutDialog dlg(doc);
    dlg.tree()->topLevelItem(2)->setCheckState(0, Qt::Unchecked);  // FLAG
    dlg.tree()->topLevelItem(5)->setCheckState(0, Qt::Unchecked);  // LNK
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
  }
  // Opening a second window on the same document must not set the print flags back to checked.
  frame_.action(MainFrame::kWindowNew)->trigger();
  ASSERT_EQ(frame_.mdiArea()->subWindowList().size(), 2);
  // The next Page Setup shows the same choice, and printing follows it.
  PageLayoutDialog again(doc);
  ASSERT_EQ(again.tree()->topLevelItemCount(), 7);
  const Qt::CheckState want[7] = {Qt::Checked, Qt::Checked,   Qt::Unchecked, Qt::Checked,
                                  Qt::Checked, Qt::Unchecked, Qt::Checked};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(again.tree()->topLevelItem(i)->checkState(0), want[i]) << i;
  EXPECT_EQ(doc.Entries()[2].print, 0);
  EXPECT_EQ(doc.Entries()[5].print, 0);
  EXPECT_EQ(doc.Entries()[3].width, 11);  // widths are still those of the rows
}

TEST_F(PrintTest, PreviewAfterPrintingAPageRangeShowsEveryPage) {
  ASSERT_TRUE(frame_.OpenFile(QString::fromStdString(tvtest::SaveStrings(dir_, "p65.db1", 65, 34))));
  BddView* v = frame_.ActiveView();
  ASSERT_NE(v, nullptr);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setResolution(360);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  // Pages 2 to 2 chosen in the print dialog: the print has that one page.
  printer.setPrintRange(QPrinter::PageRange);
  // Page 2 of the 3 computed pages is full, so the file must hold exactly one page.
  printer.setFromTo(2, 2);
  QString one = QString::fromStdString(dir_.File("one.pdf"));
  printer.setOutputFileName(one);
  ASSERT_TRUE(v->PrintTo(printer, false));
  EXPECT_EQ(PdfPages(one), 1);
  // The preview that follows on the same printer shows the whole relation.
  QString all = QString::fromStdString(dir_.File("all.pdf"));
  printer.setOutputFileName(all);
  // The printer still carries the range 2 to 2 here; the true passed for preview is what makes
  // PrintTo ignore it.
  ASSERT_TRUE(v->PrintTo(printer, true));
  EXPECT_EQ(v->maker().pageCount(), 3);
  EXPECT_EQ(PdfPages(all), 3);
  // So does a print where "All" was chosen afterwards.
  printer.setPrintRange(QPrinter::AllPages);
  QString again = QString::fromStdString(dir_.File("again.pdf"));
  printer.setOutputFileName(again);
  ASSERT_TRUE(v->PrintTo(printer, false));
  EXPECT_EQ(PdfPages(again), 3);
}

TEST_F(PrintTest, AnotherWindowOpenedOnASelectionKeepsColumnsWideEnoughForEveryRow) {
  ASSERT_TRUE(frame_.OpenFile(QString::fromStdString(tvtest::SaveMixed(dir_, "vor.db1"))));
  DocObject* d = frame_.ActiveDoc();
  ASSERT_NE(d, nullptr);
  CBDDDoc& doc = d->doc();
  const int16_t full[7] = {2, 5, 5, 11, 4, 7, 10};  // IDENT..NUM over all five rows
  // FLAG == FALSE keeps n-uplet 1 alone: 108, -20, APT(0), -5.
  auto flagFalse = [&] {
    // Attributes are counted without the N° column, so FLAG is attribute 1 here but entry 2 in the
    // document and item 2 in the dialog. FALSE is the byte 0.
    const CondValue v{kByte, 0, 0, {}};
    return bdd_->BuildTreeSelect("VOR", 1, 1, &v);
  };
  ASSERT_TRUE(doc.ApplySelection(flagFalse(), [](const std::string&) {}));
  d->UpdateAllViews();
  // The window opens while one row is selected. Widths measured from that row alone would be too
  // small once the other four return, for instance for the 11 characters of entry 3.
  frame_.action(MainFrame::kWindowNew)->trigger();
  ASSERT_EQ(frame_.mdiArea()->subWindowList().size(), 2);
  frame_.action(MainFrame::kAbort)->trigger();
  ASSERT_FALSE(doc.SelectionActive());
  // All five rows are back: the columns printed and shown still hold them.
  ASSERT_EQ(doc.Entries().size(), 7u);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(doc.Entries()[k].width, full[k]) << k;
  for (int k = 0; k < 7; ++k)
    EXPECT_EQ(frame_.ActiveView()->table()->columnWidth(k), (full[k] + 2) * 7) << k;
}
