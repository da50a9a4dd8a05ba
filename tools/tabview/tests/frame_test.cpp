// The frame: placement, menus, documents, the list's columns.
#include <gtest/gtest.h>

#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QUrl>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QDialog>
#include <QScreen>
#include <QTimer>

#include "dialogs.h"
#include "fixtures.h"
#include "main_frame.h"
#include "pxqt/messages.h"

using namespace tabview;
using tvtest::TempDir;

namespace {

// Runs the real frame with its message boxes and name dialog replaced by recorders. Frames made in
// one test share the settings file, so a second frame starts from what the first one saved.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Answering Ok at once keeps a modal box from stopping the test run.
    px::qt::SetMessageHook([this](const px::qt::Message& m) {
      messages_.push_back(m.text);
      return px::qt::Answer::Ok;
    });
  }
  // The hook captures the fixture, so it must be gone before the fixture is destroyed.
  void TearDown() override { px::qt::SetMessageHook(nullptr); }

  std::unique_ptr<MainFrame> MakeFrame() {
    auto f = std::make_unique<MainFrame>(*bdd_, ini_);
    f->SetNamePrompt([this](const std::string& p) -> std::optional<std::string> {
      proposals_.push_back(p);
      // Without answers the proposal is accepted as it stands. Otherwise the answers are taken in
      // turn and start over: with three of them the fourth prompt gets index 3 % 3 = 0. Clearing
      // proposals_ restarts them.
      return answers_.empty() ? p : answers_[(proposals_.size() - 1) % answers_.size()];
    });
    return f;
  }
  QStringList MenuTitles(MainFrame& f) {
    QStringList t;
    for (QAction* a : f.menuBar()->actions()) t << a->text();
    return t;
  }

  std::unique_ptr<RelationAccess> bdd_ = MakeTabulonAccess();
  TempDir dir_;
  // Built from dir_, so it has to be declared after it. The folder is new for each test, so the
  // first frame finds no settings.
  std::string ini_ = dir_.File("cfg/Tabview.ini");
  std::vector<std::string> messages_, proposals_, answers_;
};

}  // namespace

TEST_F(FrameTest, FirstStartIsMaximisedWithBothBars) {
  auto f = MakeFrame();
  f->Start({});
  EXPECT_TRUE(f->windowState() & Qt::WindowMaximized);
  EXPECT_FALSE(f->toolBar()->isHidden());
  EXPECT_FALSE(f->statusBar()->isHidden());
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Ordovix database Viewer"));
  EXPECT_TRUE(f->Documents().empty());
}

TEST_F(FrameTest, ClosedMinimisedFromMaximisedRestartsMinimisedAndRestoresMaximised) {
  {
    // The block destroys the first frame before the second one is made from the same settings
    // file.
    auto f = MakeFrame();
    f->Start({});
    f->toolBar()->hide();
    // Adds the minimised flag and keeps the maximised one, since the restart has to bring back
    // both.
    f->setWindowState(f->windowState() | Qt::WindowMinimized);
    f->close();
  }
  auto g = MakeFrame();
  g->Start({});
  EXPECT_TRUE(g->windowState() & Qt::WindowMinimized);
  EXPECT_TRUE(g->windowState() & Qt::WindowMaximized);  // restores maximised
  EXPECT_TRUE(g->toolBar()->isHidden());
  EXPECT_FALSE(g->statusBar()->isHidden());
}

TEST_F(FrameTest, CommandLineFileOpensAfterItsNameDialog) {
  std::string path = tvtest::SaveMixed(dir_, "vor.db1");
  auto f = MakeFrame();
  // Starts as true, so that a prompt that never runs fails the check below.
  bool shownAtPrompt = true;
  f->SetNamePrompt([&](const std::string& p) -> std::optional<std::string> {
    proposals_.push_back(p);
    // Taken inside the prompt, because by the time Start returns the moment to look has passed.
    shownAtPrompt = f->isVisible();
    return p;
  });
  f->Start({QString::fromStdString(path)});
  EXPECT_EQ(proposals_, std::vector<std::string>{"VOR"});
  EXPECT_FALSE(shownAtPrompt);
  ASSERT_EQ(f->Documents().size(), 1u);
  EXPECT_EQ(f->Documents()[0]->doc().RelationName(), "VOR");
  EXPECT_EQ(f->windowTitle(),
            QStringLiteral("Ordovix database Viewer - VOR <%1>").arg(QString::fromStdString(path)));
  EXPECT_EQ(f->RecentFiles(), std::vector<std::string>{path});
}

// The relation-name dialog of a file named on the command line stands in
// the middle of the screen, though the frame is not placed yet.
TEST_F(FrameTest, CommandLineFileNameDialogIsCentredOnTheScreen) {
  std::string path = tvtest::SaveMixed(dir_, "vor.db1");
  // Made directly and not by MakeFrame, so that the real name dialog opens instead of the
  // recorder.
  MainFrame f(*bdd_, ini_);
  QPoint centre, screenCentre;
  bool seen = false;
  // Start blocks in the dialog's own event loop, and this timer fires there. It measures the
  // dialog and then accepts it, which lets Start go on.
  QTimer::singleShot(0, [&] {
    QWidget* dlg = QApplication::activeModalWidget();
    if (!dlg) return;
    seen = dlg->windowTitle() == QStringLiteral("Name of the new table");
    centre = dlg->geometry().center();
    screenCentre = dlg->screen()->availableGeometry().center();
    static_cast<QDialog*>(dlg)->accept();
  });
  f.Start({QString::fromStdString(path)});
  ASSERT_TRUE(seen);
  // The distance is the sum of both offsets, so 2 and 2 pass while 3 and 2 fail; this leaves room
  // for rounding.
  EXPECT_LE((centre - screenCentre).manhattanLength(), 4)
      << "dialog centre " << centre.x() << "," << centre.y() << ", screen centre " << screenCentre.x() << ","
      << screenCentre.y();
  ASSERT_EQ(f.Documents().size(), 1u);
}

TEST_F(FrameTest, RecentFilesOpenFromAnotherFolder) {
  tvtest::SaveMixed(dir_, "vor.db1");
  const std::filesystem::path started = std::filesystem::current_path();
  std::filesystem::current_path(dir_.File(""));
  // Taken from the current folder and not from dir_, because the system may report it with
  // symbolic links resolved.
  const std::string full = (std::filesystem::current_path() / "vor.db1").string();
  {
    auto f = MakeFrame();
    // A relative name, which the frame has to store as a full path for the recent files to work
    // from elsewhere.
    f->Start({QStringLiteral("vor.db1")});  // as typed in the folder it lies in
    ASSERT_EQ(f->Documents().size(), 1u);
  }
  // The working folder belongs to the whole process, so it is put back. From here the bare name
  // "vor.db1" would no longer lead to the file.
  std::filesystem::current_path(started);
  auto g = MakeFrame();
  ASSERT_EQ(g->RecentFiles(), std::vector<std::string>{full});
  messages_.clear();
  EXPECT_TRUE(g->OpenFile(QString::fromStdString(g->RecentFiles()[0])));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(FrameTest, CancelledNameDialogOpensNothing) {
  std::string path = tvtest::SaveMixed(dir_, "vor.db1");
  auto f = MakeFrame();
  // An empty optional is what the dialog gives when it is cancelled.
  f->SetNamePrompt([](const std::string&) { return std::optional<std::string>(); });
  EXPECT_FALSE(f->OpenFile(QString::fromStdString(path)));
  EXPECT_TRUE(f->Documents().empty());
  // No window may be left behind either, not even an empty one.
  EXPECT_TRUE(f->mdiArea()->subWindowList().isEmpty());
}

TEST_F(FrameTest, NameAlreadyOpenIsRefused) {
  std::string path = tvtest::SaveMixed(dir_, "vor.db1");
  auto f = MakeFrame();
  ASSERT_TRUE(f->OpenFile(QString::fromStdString(path)));
  // The first open used the proposal VOR. With the proposals cleared, the second open gets VOR,
  // VOR and VORB, which makes two refusals and then a success.
  answers_ = {"VOR", "VOR", "VORB"};
  proposals_.clear();
  // Second open: "VOR" is taken, the dialog comes back until another name.
  ASSERT_TRUE(f->OpenFile(QString::fromStdString(path)));
  EXPECT_EQ(messages_, std::vector<std::string>(2, "This table name is already open"));
  ASSERT_EQ(f->Documents().size(), 2u);
  EXPECT_EQ(f->Documents()[1]->doc().RelationName(), "VORB");
  // Closing one leaves the other's rows.
  f->CloseDocument(f->Documents()[1].get());
  ASSERT_EQ(f->Documents().size(), 1u);
  // The rows of the remaining document must survive, though both were opened from the same file.
  EXPECT_EQ(f->Documents()[0]->doc().RowCount(), 5);
}

TEST_F(FrameTest, MenusFollowTheOpenDocuments) {
  std::string path = tvtest::SaveMixed(dir_, "vor.db1");
  auto f = MakeFrame();
  EXPECT_EQ(MenuTitles(*f), (QStringList{"&File", "&View", "&Help"}));
  EXPECT_EQ(f->action(MainFrame::kToolBar)->text(), QStringLiteral("&Tool bar"));
  EXPECT_FALSE(f->action(MainFrame::kHelpTopics)->isEnabled());
  EXPECT_EQ(f->action(MainFrame::kPrint)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
  EXPECT_EQ(f->action(MainFrame::kPrint)->text(), QStringLiteral("&Print...\tCtrl+P"));
  ASSERT_TRUE(f->OpenFile(QString::fromStdString(path)));
  EXPECT_EQ(MenuTitles(*f),
            (QStringList{"&File", "&Selection", "&View", "&Window", "&Help"}));
  // The same action carries another label once a document is open, so the text changes along with
  // the menus.
  EXPECT_EQ(f->action(MainFrame::kToolBar)->text(), QStringLiteral("&Toolbar"));
  EXPECT_FALSE(f->action(MainFrame::kAbort)->isEnabled());
  DocObject* d = f->ActiveDoc();
  ASSERT_NE(d, nullptr);
  TreeNode* t = bdd_->BuildTreeSelect("VOR", 1, 7, nullptr);
  ASSERT_TRUE(d->doc().ApplySelection(t, [](const std::string&) {}));
  // The selection was applied to the document directly, so the views have to be told about it.
  d->UpdateAllViews();
  f->action(MainFrame::kWindowNew)->trigger();  // a second window on the document
  EXPECT_EQ(f->mdiArea()->subWindowList().size(), 2);
  EXPECT_TRUE(f->action(MainFrame::kAbort)->isEnabled());
  // Aborting lifts the selection, and the view must show all five rows again.
  f->action(MainFrame::kAbort)->trigger();
  EXPECT_FALSE(d->doc().SelectionActive());
  EXPECT_FALSE(f->action(MainFrame::kAbort)->isEnabled());
  EXPECT_EQ(f->ActiveView()->model()->rowCount(), 5);
  f->action(MainFrame::kSave)->trigger();  // Ctrl+E writes nothing
  // Closing the document from the menu ends it even though two windows show it, unlike closing a
  // single window.
  f->action(MainFrame::kClose)->trigger();
  EXPECT_TRUE(f->Documents().empty());
  EXPECT_EQ(MenuTitles(*f), (QStringList{"&File", "&View", "&Help"}));
}

TEST_F(FrameTest, ListColumnsAndCells) {
  std::string path = tvtest::SaveMixed(dir_, "vor.db1");
  auto f = MakeFrame();
  ASSERT_TRUE(f->OpenFile(QString::fromStdString(path)));
  BddView* v = f->ActiveView();
  ASSERT_NE(v, nullptr);
  BddListModel* m = v->model();
  ASSERT_EQ(m->columnCount(), 7);
  EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QString::fromUtf8("N°"));
  // The character widths that ComputeWidths finds for this relation.
  const int widths[7] = {2, 5, 5, 11, 4, 7, 10};
  const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
  const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
  // Numbers stand on the right; the string, the flag and the link stand on the left.
  const Qt::Alignment align[7] = {right, left, left, right, right, left, right};
  for (int c = 0; c < 7; ++c) {
    // Each column gets two extra characters at 7 pixels each: a width of 2 gives 28 pixels and 11
    // gives 91.
    EXPECT_EQ(v->table()->columnWidth(c), (widths[c] + 2) * 7) << c;
    EXPECT_EQ(m->data(m->index(0, c), Qt::TextAlignmentRole).value<Qt::Alignment>(), align[c]) << c;
  }
  EXPECT_EQ(m->data(m->index(4, 0), Qt::DisplayRole).toString(), QStringLiteral("4"));
  EXPECT_EQ(m->data(m->index(0, 5), Qt::DisplayRole).toString(), QStringLiteral("APT(3)"));
  // A heading click sorts by that column.
  emit v->table()->horizontalHeader()->sectionClicked(1);
  EXPECT_EQ(m->SortColumn(), 1);
  // Row 0 now holds the n-uplet without a value, so "ABD", the lowest string, is in row 1.
  EXPECT_EQ(m->data(m->index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("ABD"));
}

TEST_F(FrameTest, NewDocumentThroughItsAccelerator) {
  auto f = MakeFrame();
  answers_ = {"SCRATCH"};
  f->action(MainFrame::kNew)->trigger();
  // The frame's title for a first new document, in upper case.
  EXPECT_EQ(proposals_, std::vector<std::string>{"TABULON1"});
  ASSERT_EQ(f->Documents().size(), 1u);
  BddView* v = f->ActiveView();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->model()->columnCount(), 1);  // only "N\xB0"
  EXPECT_EQ(v->model()->rowCount(), 0);
  // The heading alone sets the width, which gives 28 pixels.
  EXPECT_EQ(v->table()->columnWidth(0), (2 + 2) * 7);
}

TEST_F(FrameTest, DroppedFilesOpen) {
  std::string a = tvtest::SaveMixed(dir_, "vor.db1");
  std::string b = tvtest::SaveStrings(dir_, "ndb.db1", 2, 3);
  auto f = MakeFrame();
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(a)),
                QUrl::fromLocalFile(QString::fromStdString(b))});
  f->OpenDropped(mime);
  EXPECT_EQ(proposals_, (std::vector<std::string>{"VOR", "NDB"}));
  EXPECT_EQ(f->Documents().size(), 2u);
  // The file opened last stands first.
  EXPECT_EQ(f->RecentFiles(), (std::vector<std::string>{b, a}));
}

TEST_F(FrameTest, SelectionDialogWidgets) {
  std::string path = tvtest::SaveMixed(dir_, "vor.db1");
  auto f = MakeFrame();
  ASSERT_TRUE(f->OpenFile(QString::fromStdString(path)));
  CBDDDoc& doc = f->ActiveView()->doc();
  SelectDialog dlg(doc);
  EXPECT_TRUE(dlg.comparisonButton()->isChecked());
  EXPECT_TRUE(dlg.fieldCombo()->isEnabled());
  EXPECT_FALSE(dlg.logicCombo()->isEnabled());
  // The combo lists the six attributes without the number column, so ALT is index 3 here but
  // column 4 in the list.
  ASSERT_EQ(dlg.fieldCombo()->count(), 6);
  EXPECT_EQ(dlg.operatorCombo()->itemText(6), QStringLiteral("vide"));
  EXPECT_EQ(dlg.logicCombo()->itemText(0), QStringLiteral("&&"));

  dlg.expressionButton()->click();
  EXPECT_FALSE(dlg.fieldCombo()->isEnabled());
  EXPECT_TRUE(dlg.logicCombo()->isEnabled());
  dlg.logicCombo()->setCurrentIndex(0);
  dlg.accept();
  EXPECT_EQ(messages_, std::vector<std::string>{"Expression operator missing"});
  // A refused accept leaves the dialog unaccepted, so the same dialog can be corrected and
  // accepted further down.
  EXPECT_NE(dlg.result(), QDialog::Accepted);

  dlg.comparisonButton()->click();
  dlg.fieldCombo()->setCurrentIndex(3);  // ALT, 16 bits
  dlg.operatorCombo()->setCurrentIndex(0);
  // More than the 32767 a signed 16-bit field can hold, so the value must be refused and not cut
  // down.
  dlg.valueEdit()->setText(QStringLiteral("70000"));
  dlg.accept();
  EXPECT_EQ(messages_.back(), "Invalid capture for the selection");
  dlg.valueEdit()->setText(QStringLiteral("7"));
  dlg.accept();
  ASSERT_EQ(dlg.result(), QDialog::Accepted);
  ASSERT_TRUE(doc.ApplySelection(dlg.TakeResult(), [](const std::string&) {}));
  // Only n-uplet 2 has the altitude 7.
  EXPECT_EQ(doc.RowCount(), 1);
}

TEST_F(FrameTest, NameDialogHoldsTheProposal) {
  // The name goes in as Windows-1252 bytes, is edited as Unicode text and comes back as bytes, so
  // the degree sign must survive both ways.
  NameDialog dlg("VOR\xB0");
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Name of the new table"));
  EXPECT_EQ(dlg.edit()->text(), QString::fromUtf8("VOR°"));
  dlg.edit()->setText(QString::fromUtf8("NDB°"));
  EXPECT_EQ(dlg.Name(), "NDB\xB0");
}

TEST_F(FrameTest, DocumentLivesUntilItsLastWindowCloses) {
  std::string path = tvtest::SaveMixed(dir_, "vor.db1");
  auto f = MakeFrame();
  // Counted before the file is opened, as the base for the checks after each window is closed.
  int16_t relations = BDD_CountRelation();
  ASSERT_TRUE(f->OpenFile(QString::fromStdString(path)));
  f->action(MainFrame::kWindowNew)->trigger();
  QList<QMdiSubWindow*> ws = f->mdiArea()->subWindowList();
  ASSERT_EQ(ws.size(), 2);
  ws[0]->close();
  // A closed window is deleted by a deferred event, which no event loop delivers here, so the test
  // sends it itself.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(f->mdiArea()->subWindowList().size(), 1);
  // One window is left, so the document and its relation must still be there.
  ASSERT_EQ(f->Documents().size(), 1u);
  EXPECT_EQ(BDD_CountRelation(), relations + 1);
  ws[1]->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f->Documents().empty());
  EXPECT_EQ(BDD_CountRelation(), relations);  // the relation went with it
  // With the last document gone, the menus go back to the short set as well.
  EXPECT_EQ(MenuTitles(*f), (QStringList{"&File", "&View", "&Help"}));
}
