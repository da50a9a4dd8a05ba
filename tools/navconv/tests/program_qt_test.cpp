// The converter program's window offscreen: settings at start and exit, the
// dialogs driven through their widgets, conversions of generated listings
// with the file chooser and the message boxes answered by the test, and the
// progress window.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <map>

#include "dialogs.h"
#include "main_window.h"
#include "refused_rename.h"
#include "navconv/schema.h"
#include "navlisting/navlisting.h"
#include "progress_dialog.h"
#include "px/profile.h"
#include "pxqt/messages.h"
#include "pxtest/file_size_limit.h"
#include "pxtest/test_host.h"
#include "tabulon/bdd.h"

namespace fs = std::filesystem;
using namespace navconv;
using namespace navconv_qt;

namespace {

// QApplication must exist before the first widget is made, so it is built when googletest sets up
// its environments, ahead of the first test, and deleted after the last one. The tests then share
// one application object.
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { app_ = new QApplication(argc_, argv_); }
  void TearDown() override { delete app_; }

 private:
  // QApplication keeps a reference to the argument count and uses the argument vector for as long
  // as it lives, so both are members here and not locals of SetUp. The name is a writable array of
  // 7 letters and the terminator, and argv_ ends with a null pointer as main's would.
  int argc_ = 1;
  char name_[8] = "navconv";
  char* argv_[2] = {name_, nullptr};
  QApplication* app_ = nullptr;
};
// Registered while statics are initialised, so no main of our own is needed for it. Googletest
// takes ownership and deletes the environment; do not delete it here.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Processes events until `done` or five seconds have passed.
template <class F>
bool WaitFor(F done) {
  QElapsedTimer t;
  t.start();
  // The condition is tested before the clock, so one that already holds returns true without
  // handling any event. The short sleep leaves time for other threads, such as the one that fills
  // a file system model.
  while (!done()) {
    if (t.elapsed() > 5000) return false;
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  return true;
}

// The dialogs give their controls the decimal control number as object name, so 1049 is looked up
// as "1049", at any depth below the parent. A missing control records a failure without ending the
// test, and null is returned.
template <class W>
W* Find(QObject* parent, int32_t id) {
  W* w = parent->findChild<W*>(QString::number(id));
  EXPECT_NE(w, nullptr) << id;
  return w;
}

// Every file and folder under `dir` with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  // The map orders entries by relative path, so two snapshots compare equal whatever order the
  // file system lists them in. Folders get a marker text, so an added or removed empty folder also
  // shows as a difference.
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    out[fs::relative(e.path(), dir).string()] =
        e.is_regular_file() ? pxtest::ReadFile(e.path().string()) : "<folder>";
  return out;
}

// Looks at the folder itself, not below it, and at the extension in capitals, as the split names
// its work files. A conversion that ended, well or not, is expected to leave this list empty.
std::vector<std::string> WorkFiles(const std::string& dir) {
  std::vector<std::string> txt;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".TXT") txt.push_back(e.path().filename().string());
  return txt;
}

// Runs the main window against a temporary folder with nobody at the screen. Message boxes go to a
// hook that records them and answers OK, and other dialogs go to a runner that the test installs
// on the window. A menu action therefore runs to its end inside trigger(), and the test can check
// messages_, results_ and the files straight after it.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    px::qt::SetMessageHook([this](const px::qt::Message& m) {
      messages_.push_back(m);
      return px::qt::Answer::Ok;
    });
    // The config folder of ini_ is deliberately not made here: at a first start the profile's
    // folder is missing too, and the program has to create it when it writes the profile.
    fs::create_directory(dest_);
    fs::create_directory(start_);
  }
  void TearDown() override {
    // The hook captures this fixture, so it has to go before the fixture does. The relations are
    // deleted by name because a conversion can leave them in the process, where the next test
    // would meet them.
    px::qt::SetMessageHook(nullptr);
    for (int i = 0; i < kTemplateCount; ++i) BDD_DeleteRelation(SchemaTemplate(i).name);
  }
  // Destroying the returned window stands for leaving the program: that is when the settings are
  // written to the profile. Tests that read the profile end the window's scope or reset the
  // pointer first.
  std::unique_ptr<MainWindow> Start() {
    auto w = std::make_unique<MainWindow>(ini_, start_);
    w->show();
    return w;
  }
  // Call it before Start(), since the window takes its settings from the profile as it is built.
  // The folder is made first because SetUp leaves it out.
  void WriteProfile(const std::string& text) {
    fs::create_directories(fs::path(ini_).parent_path());
    ASSERT_TRUE(pxtest::WriteFile(ini_, text));
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const px::qt::Message& m : messages_) t.push_back(m.text);
    return t;
  }
  // Runs a conversion of `listing` into dest_: the chooser picks it; the
  // results dialog's numbers by control are kept.
  void Convert(MainWindow& w, const std::string& listing, bool update = false) {
    const std::string path = dir_ / "listing";  // no dot: "*.*" must still list it
    ASSERT_TRUE(pxtest::WriteFile(path, listing));
    // Cleared before the run, so that after a failed or cancelled conversion, which shows no
    // results dialog, results_ is empty and not left from the run before.
    results_.clear();
    // The runner stands in for showing a dialog and its return value is the dialog's result. The
    // chooser comes first, the results dialog after a successful conversion. It refers to the
    // local path, so it serves this call alone: a later command that opens a dialog needs a runner
    // of its own.
    w.SetDialogRunner([&](QDialog& d) {
      if (auto* chooser = qobject_cast<QFileDialog*>(&d)) {
        chooserTitle_ = chooser->windowTitle().toStdString();
        chooserStart_ = chooser->directory().absolutePath().toStdString();
        chooser->selectFile(QString::fromStdString(path));
        // accept() is protected in QFileDialog but public in QDialog. The call through the base is
        // still virtual, so the chooser's own checks of the selected file run, and result() tells
        // whether they let it close.
        static_cast<QDialog*>(chooser)->accept();  // as the Open button
        return chooser->result();
      }
      if (auto* r = qobject_cast<ResultsDialog*>(&d)) {
        resultsTexts_.clear();
        // Group titles come before button texts, and the test that compares resultsTexts_ relies
        // on this order.
        for (QGroupBox* g : r->findChildren<QGroupBox*>()) resultsTexts_ << g->title();
        for (QPushButton* b : r->findChildren<QPushButton*>()) resultsTexts_ << b->text();
        for (QLabel* l : r->findChildren<QLabel*>()) {
          bool ok = false;
          // Labels that show a count are named by their control number; for other labels the
          // conversion fails and they are skipped. A label named "1003" is stored as
          // results_[1003].
          int32_t id = l->objectName().toInt(&ok);
          if (ok) results_[id] = r->Number(id);
        }
        return static_cast<int>(QDialog::Accepted);
      }
      // A dialog the test did not foresee is recorded as a failure and rejected, so the run goes
      // on instead of waiting for a user.
      ADD_FAILURE() << "unexpected dialog " << d.windowTitle().toStdString();
      return static_cast<int>(QDialog::Rejected);
    });
    (update ? w.action(MainWindow::kUpdate) : w.action(MainWindow::kCreate))->trigger();
  }

  // Must stay ahead of the three paths below: members are initialised in the order they are
  // declared, and each path is built from dir_.
  pxtest::TempDir dir_;
  const std::string ini_ = dir_ / "config/Navconv.ini";
  const std::string dest_ = dir_ / "dest";
  const std::string start_ = dir_ / "start";
  std::vector<px::qt::Message> messages_;
  std::map<int32_t, int32_t> results_;
  std::string chooserTitle_, chooserStart_;
  QStringList resultsTexts_;
};

// ---- window and settings ---------------------------------------------------

TEST_F(ProgramTest, FirstStartSetsEverySwitchAndWritesTheProfileAtExit) {
  {
    // With no profile, the destination is the start folder and all switches are on. The inner
    // block ends the window before the profile is read back below.
    auto w = Start();
    EXPECT_EQ(w->windowTitle(), "Navconv V3.22");
    EXPECT_EQ(w->settings().dest, start_);
    for (int i = 0; i < kSwitchCount; ++i) EXPECT_EQ(w->settings().sw[i], 1) << i;
    EXPECT_EQ(w->settings().target, 1);
    EXPECT_EQ(w->centralWidget()->size(), QSize(500, 300));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());  // no sizing border
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(fs::exists(ini_));  // written at exit only
  }
  EXPECT_EQ(px::profile::Get(ini_, "Rep", "Dir"), start_);
  for (const char* key : {"Update_airports", "Update_Mora", "Update_all"})
    EXPECT_EQ(px::profile::Get(ini_, "memoListUpdate", key), "1") << key;
  EXPECT_EQ(px::profile::Get(ini_, "memoDataType", "DataType"), "1");
}

TEST_F(ProgramTest, MenusCarryTheirTextsAndIndexStaysDisabled) {
  auto w = Start();
  const struct {
    int32_t command;
    const char* text;
  } items[] = {
      {MainWindow::kExit, "&Exit"}, {MainWindow::kDestination, "&Destination path..."},
      {MainWindow::kCreate, "&Create data base..."}, {MainWindow::kUpdate, "&Update data base..."},
      {MainWindow::kTarget, "&Target trainer..."},
      {MainWindow::kSelection, "&Output data selection..."},
      {MainWindow::kHelpIndex, "&Index"}, {MainWindow::kAbout, "&About..."},
  };
  // The enabled state is compared with "is not the help index", so the same loop checks that this
  // one item is disabled and the other seven are not.
  for (const auto& i : items) {
    ASSERT_NE(w->action(i.command), nullptr) << i.text;
    EXPECT_EQ(w->action(i.command)->text(), i.text);
    EXPECT_EQ(w->action(i.command)->isEnabled(), i.command != MainWindow::kHelpIndex) << i.text;
  }
  QStringList menus;
  for (QAction* a : w->menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus, (QStringList{"&File", "&Conversion", "&Options", "&Help"}));

  std::string about;
  w->SetDialogRunner([&](QDialog& d) {
    about = d.windowTitle().toStdString();
    // Title and label texts are joined with bars, giving "title|label|label". The search for
    // "|Version 3.22" thus needs a label that begins with the version, not one that merely
    // contains it.
    for (QLabel* l : d.findChildren<QLabel*>()) about += "|" + l->text().toStdString();
    return static_cast<int>(QDialog::Accepted);
  });
  w->action(MainWindow::kAbout)->trigger();
  EXPECT_EQ(about.substr(0, about.find('|')), "About Navconv..");
  EXPECT_NE(about.find("|Version 3.22"), std::string::npos) << about;
}

// Three ways in which the profile cannot be used. In each, the window must still start and end,
// and what stood at the profile's path must be unchanged afterwards.
TEST_F(ProgramTest, ProfileThatCannotBeReadOrWrittenIsLeftWhole) {
  // A profile that exists but is no readable file.
  fs::create_directories(ini_);
  { Start(); }
  EXPECT_TRUE(fs::is_directory(ini_));
  // remove() throws on a folder that is not empty, so this step also shows that the exit put
  // nothing into it.
  fs::remove(ini_);

  // A read-only profile keeps its bytes.
  const std::string old = "[memoDataType]\r\nDataType=0\r\n";
  WriteProfile(old);
  fs::permissions(ini_, fs::perms::owner_read | fs::perms::group_read);
  {
    auto w = Start();
    // Being read-only does not stop the profile from being read: target is 0 from the file, where
    // a start without a profile gives 1.
    EXPECT_EQ(w->settings().target, 0);
  }
  EXPECT_EQ(pxtest::ReadFile(ini_), old);
  // Made writable again so that the next case fails because of the size limit and not because of
  // the file's mode.
  fs::permissions(ini_, fs::perms::owner_read | fs::perms::owner_write);

  // A write on a full disk leaves the old file whole.
  {
    // The limit has to be in force when the temporary window below is destroyed, because the write
    // happens there. It is lifted at the end of the block, before the file is read.
    pxtest::FileSizeLimit full(0);
    Start();
  }
  EXPECT_EQ(pxtest::ReadFile(ini_), old);
}

TEST_F(ProgramTest, TargetDialogWritesDataTypeAtOnce) {
  auto w = Start();
  bool accept = false;
  // The same runner serves both runs; accept picks button 1 (OK) or 2 (Cancel). The second run
  // again finds the A320 button checked, because the cancelled first run left target at 1.
  w->SetDialogRunner([&](QDialog& d) {
    d.show();
    EXPECT_EQ(d.windowTitle(), "Target trainer");
    auto* a310 = Find<QRadioButton>(&d, 1049);
    auto* a320 = Find<QRadioButton>(&d, 1050);
    EXPECT_EQ(a310->text(), "A310 / &Fokker100");
    EXPECT_EQ(a320->text(), "&A320 / A330 / A340");
    EXPECT_TRUE(a320->isChecked());
    QTest::mouseClick(a310, Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(&d, accept ? 1 : 2), Qt::LeftButton);
    return d.result();
  });
  w->action(MainWindow::kTarget)->trigger();  // cancelled
  EXPECT_EQ(w->settings().target, 1);
  EXPECT_FALSE(fs::exists(ini_));
  accept = true;
  w->action(MainWindow::kTarget)->trigger();
  EXPECT_EQ(w->settings().target, 0);
  EXPECT_EQ(px::profile::Get(ini_, "memoDataType", "DataType"), "0");  // before the exit
}

// ---- output selection ------------------------------------------------------

TEST_F(ProgramTest, OutputSelectionFollowsItsRules) {
  WriteProfile(
      "[memoListUpdate]\nUpdate_airports=1\nUpdate_coroute=0\nUpdate_holdpatt=0\n"
      "Update_navaids=0\nUpdate_ndbs=0\nUpdate_proc=0\nUpdate_rteaway=0\nUpdate_runway=0\n"
      "Update_waypoint=0\nUpdate_altdest=0\nUpdate_Fuel=0\nUpdate_Mora=0\nUpdate_all=0\n");
  // The runner below is used twice, first ending with Cancel and then with OK. Its first checks
  // hold both times because a cancelled dialog leaves the airports as the one switch set.
  auto w = Start();
  bool accept = false;
  w->SetDialogRunner([&](QDialog& dialog) {
    auto& d = dynamic_cast<SelectionDialog&>(dialog);
    d.show();
    EXPECT_EQ(d.windowTitle(), "Output data selection");
    // On the box's mark: a box can be wider than what it answers to.
    auto click = [&](int sw) {
      QTest::mouseClick(d.box(sw), Qt::LeftButton, {}, QPoint(6, d.box(sw)->height() / 2));
    };
    auto state = [&](int sw) {
      return std::string(d.box(sw)->isChecked() ? "set" : "clear") +
             (d.box(sw)->isEnabled() ? "" : ",disabled");
    };
    EXPECT_EQ(state(kSwAirports), "set");
    EXPECT_EQ(state(kSwNavaids), "clear");

    click(kSwRunways);  // carries the navaids along
    EXPECT_EQ(state(kSwRunways), "set");
    EXPECT_EQ(state(kSwNavaids), "set,disabled");
    click(kSwNavaids);  // disabled: no effect
    EXPECT_EQ(state(kSwNavaids), "set,disabled");
    click(kSwRunways);  // gives the navaids their former state back
    EXPECT_EQ(state(kSwNavaids), "clear");
    click(kSwNavaids);  // remembered as set
    click(kSwRunways);
    // The second click releases the navaids. They were set by hand before the runways took them
    // over, so they come back set, where the first round gave them back clear.
    click(kSwRunways);
    EXPECT_EQ(state(kSwNavaids), "set");

    click(kSwAll);
    // kSwAll comes after the single outputs in the numbering, so this loop covers all the boxes
    // except the one just clicked. They are disabled but keep their marks, as the airports show.
    for (int i = 0; i < kSwAll; ++i) EXPECT_FALSE(d.box(i)->isEnabled()) << i;
    EXPECT_EQ(state(kSwAirports), "set,disabled");
    click(kSwAll);
    for (int i = 0; i < kSwAll; ++i) EXPECT_TRUE(d.box(i)->isEnabled()) << i;

    // Every box clear: neither OK nor Cancel can be pressed.
    click(kSwAirports);
    // At this point airports and navaids are the two boxes still set, so clearing them empties the
    // dialog; the loop below confirms it.
    click(kSwNavaids);
    for (int i = 0; i < kSwitchCount; ++i) EXPECT_FALSE(d.box(i)->isChecked()) << i;
    EXPECT_FALSE(d.okButton()->isEnabled());
    EXPECT_FALSE(d.cancelButton()->isEnabled());
    QTest::mouseClick(d.okButton(), Qt::LeftButton);
    EXPECT_NE(d.result(), QDialog::Accepted);
    // One box is enough to free both buttons. It is also the one box set when the dialog closes,
    // hence the single waypoint switch expected after OK.
    click(kSwWaypoints);
    EXPECT_TRUE(d.okButton()->isEnabled());
    EXPECT_TRUE(d.cancelButton()->isEnabled());
    QTest::mouseClick(accept ? d.okButton() : d.cancelButton(), Qt::LeftButton);
    return d.result();
  });
  w->action(MainWindow::kSelection)->trigger();  // Cancel keeps the old switches
  EXPECT_EQ(w->settings().sw, OnlySwitches({kSwAirports}));
  accept = true;
  w->action(MainWindow::kSelection)->trigger();
  EXPECT_EQ(w->settings().sw, OnlySwitches({kSwWaypoints}));
  w.reset();
  EXPECT_EQ(px::profile::Get(ini_, "memoListUpdate", "Update_waypoint"), "1");
  EXPECT_EQ(px::profile::Get(ini_, "memoListUpdate", "Update_airports"), "0");
}

// ---- destination -----------------------------------------------------------

TEST_F(ProgramTest, DestinationGoneSinceLastRunStartsFromTheCurrentFolder) {
  // Made in reverse order, so that the alphabetical list expected below does not simply repeat the
  // order of creation.
  for (const char* sub : {"beta", "alpha"}) fs::create_directory(fs::path(start_) / sub);
  WriteProfile("[Rep]\nDir=" + (dir_ / "gone") + "\n");
  auto w = Start();
  std::vector<std::string> shown;
  std::string path, afterGone;
  w->SetDialogRunner([&](QDialog& dialog) {
    auto& d = dynamic_cast<DestinationDialog&>(dialog);
    EXPECT_EQ(d.windowTitle(), "Destination path");
    path = d.path();
    auto* list = Find<QListWidget>(&d, 1008);
    for (int i = 0; i < list->count(); ++i) shown.push_back(list->item(i)->text().toStdString());
    EXPECT_EQ(Find<QLabel>(&d, 1010)->text().toStdString(), path);
    // A double click enters; a folder gone since the listing keeps the path.
    QListWidgetItem* beta = list->findItems("beta", Qt::MatchExactly).value(0);
    EXPECT_NE(beta, nullptr);
    // The folder goes after the list was filled, so its item can still be double-clicked. Entering
    // it fails, brings the second message and leaves path and list as they were, which lets alpha
    // be entered next.
    fs::remove(fs::path(start_) / "beta");
    emit list->itemDoubleClicked(beta);
    afterGone = d.path();
    emit list->itemDoubleClicked(list->findItems("alpha", Qt::MatchExactly).value(0));
    d.accept();
    return d.result();
  });
  w->action(MainWindow::kDestination)->trigger();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Unknown path", "Error while reading the disk."}));
  EXPECT_EQ(messages_[0].caption, "Navconv V3.22");
  EXPECT_EQ(path, start_ + "/");
  EXPECT_EQ(shown, (std::vector<std::string>{"..", "alpha", "beta"}));
  EXPECT_EQ(afterGone, start_ + "/");
  EXPECT_EQ(w->settings().dest, start_ + "/alpha");  // without its separator

  // The next time it opens there, and ".." climbs.
  messages_.clear();
  w->SetDialogRunner([&](QDialog& dialog) {
    auto& d = dynamic_cast<DestinationDialog&>(dialog);
    path = d.path();
    // From start/alpha/ the first step leads to start and the second to the temporary folder
    // itself, which is the destination expected below.
    d.Enter("..");
    d.Enter("..");
    d.accept();
    return d.result();
  });
  w->action(MainWindow::kDestination)->trigger();
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(path, start_ + "/alpha/");
  EXPECT_EQ(w->settings().dest, dir_.Path());
}

// A folder whose name is no UTF-8 text (Latin-1 bytes, from an older disk)
// is shown with a replacement mark and entered by a double click like any
// other: the destination is the folder's own name.
TEST_F(ProgramTest, DestinationEntersAFolderWhoseNameIsNoUtf8Text) {
  // The byte E9 followed by "p" is no valid UTF-8 sequence. The escape ends at the "p" because
  // that is not a hexadecimal digit.
  const std::string latin = "d\xE9part";
  fs::create_directory(fs::path(start_) / latin);
  auto w = Start();
  std::string entered;
  w->SetDialogRunner([&](QDialog& dialog) {
    auto& d = dynamic_cast<DestinationDialog&>(dialog);
    d.show();
    auto* list = Find<QListWidget>(&d, 1008);
    EXPECT_EQ(list->count(), 2);  // "..", then the folder
    if (list->count() == 2) {
      QListWidgetItem* item = list->item(1);
      // EF BF BD is U+FFFD, the replacement character. The name's real byte cannot be got back
      // from this text, so the path checks below hold only if the dialog kept the folder's own
      // name apart from what it shows.
      EXPECT_EQ(item->text(), QString::fromUtf8("d\xEF\xBF\xBDpart"));
      emit list->itemDoubleClicked(item);
    }
    entered = d.path();
    QTest::mouseClick(Find<QPushButton>(&d, 1), Qt::LeftButton);
    return d.result();
  });
  w->action(MainWindow::kDestination)->trigger();
  EXPECT_TRUE(messages_.empty()) << Texts().front();
  EXPECT_EQ(entered, start_ + "/" + latin + "/");
  EXPECT_EQ(w->settings().dest, start_ + "/" + latin);
}

// The root has no parent, so ".." is not offered. Dropping the final separator, as is done for
// other folders, would leave an empty path here.
TEST_F(ProgramTest, DestinationAtTheRootKeepsItsSeparator) {
  WriteProfile("[Rep]\nDir=/\n");
  auto w = Start();
  w->SetDialogRunner([&](QDialog& dialog) {
    auto& d = dynamic_cast<DestinationDialog&>(dialog);
    EXPECT_TRUE(d.list()->findItems("..", Qt::MatchExactly).isEmpty());
    d.accept();
    return d.result();
  });
  w->action(MainWindow::kDestination)->trigger();
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(w->settings().dest, "/");
}

// ---- conversion ------------------------------------------------------------

// Section line counts as the listing itself states them: the last RECORD
// COUNT of each section title.
std::map<std::string, int32_t> ListingCounts(const std::string& listing) {
  std::map<std::string, int32_t> counts;
  std::string title;
  size_t pos = 0;
  int afterBanner = -1;
  while (pos < listing.size()) {
    size_t nl = listing.find('\n', pos);
    // On a last line without a newline, nl is npos and the length becomes huge; substr cuts it at
    // the end of the text, and pos then moves there to end the loop.
    std::string line = listing.substr(pos, nl - pos);
    pos = nl == std::string::npos ? listing.size() : nl + 1;
    if (line.rfind(">>>  COMMERCIAL DIVISION  <<<", 0) == 0) {
      afterBanner = 0;
      continue;
    }
    if (afterBanner >= 0 && ++afterBanner == 2) {
      // Titles are stored without their leading blanks, so "  COMPANY ROUTES" is found as "COMPANY
      // ROUTES". The line must hold some other character, or substr throws.
      title = line.substr(line.find_first_not_of(' '));
      afterBanner = -1;
    }
    // The prefix is 15 characters long, so the number starts at index 15. A later page of the same
    // section overwrites the count of an earlier one.
    if (line.rfind("RECORD COUNT = ", 0) == 0) counts[title] = std::stoi(line.substr(15));
  }
  return counts;
}

TEST_F(ProgramTest, CreationShowsTheGeneratorsCounts) {
  WriteProfile("[Rep]\nDir=" + dest_ + "\n");
  const navlisting::Generated g = navlisting::Generate(3, 900);
  auto w = Start();
  Convert(*w, g.listing);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(messages_.empty()) << messages_.front().text;
  EXPECT_EQ(chooserTitle_, "Open file ASCII-FMS");
  EXPECT_EQ(chooserStart_, fs::current_path().string());  // nothing kept yet
  EXPECT_EQ(w->listingPath(), dir_ / "listing");
  // One number for each control from 1000 to 1024. The checks below compare all 25 with the
  // listing or with the generator's rows.
  ASSERT_EQ(results_.size(), 25u);
  EXPECT_EQ(resultsTexts_,
            (QStringList{"Number of elements in the ASCII-FMS printfile (including deleted items) ",
                         "Effective number of elements in the output FMGS files", "CLOSE"}));

  std::map<std::string, int32_t> lines = ListingCounts(g.listing);
  const struct {
    int32_t control;
    const char* title;
  } listingControls[] = {
      {1003, "AIRPORTS"}, {1011, "COMPANY ROUTES"}, {1012, "HOLDING PATTERNS"},
      {1000, "VHF NAVAIDS"}, {1001, "NDBS"}, {1014, "TERMINAL AREA PROCEDURES"},
      {1013, "ENROUTE AIRWAYS"}, {1004, "AIRPORT RUNWAYS"}, {1002, "WAYPOINTS"},
      {1021, "FUEL POLICY"}, {1022, "FUEL POLICY"},
  };
  for (const auto& c : listingControls) {
    // A title that is missing from the listing reads as 0 from the map, so this check keeps the
    // next one from passing as 0 equal to 0.
    EXPECT_GT(lines[c.title], 0) << c.title;
    EXPECT_EQ(results_[c.control], lines[c.title]) << c.title;
  }
  // Alternates and MORA cells are printed several a line; each is a line of
  // its work file and an n-uplet.
  EXPECT_EQ(results_[1020], static_cast<int32_t>(g.db[kAltDest].rows.size()));
  EXPECT_EQ(results_[1023], static_cast<int32_t>(g.db[kMora].rows.size()));
  const struct {
    int32_t control;
    int tpl;
  } relationControls[] = {
      {1005, kAirport}, {1015, kCoRoute}, {1016, kHoldPatt}, {1006, kIls},
      {1007, kNdb},     {1017, kProc},    {1018, kAirways},  {1008, kRunway},
      {1009, kVor},     {1010, kWaypoint}, {1019, kAltDest}, {1024, kMora},
  };
  for (const auto& c : relationControls) {
    EXPECT_GT(g.db[c.tpl].rows.size(), 0u) << SchemaTemplate(c.tpl).name;
    EXPECT_EQ(results_[c.control], static_cast<int32_t>(g.db[c.tpl].rows.size()))
        << SchemaTemplate(c.tpl).name;
  }
  EXPECT_TRUE(WorkFiles(dest_).empty());
  EXPECT_TRUE(fs::exists(dest_ + "/DB.INI"));
  EXPECT_TRUE(fs::exists(dest_ + "/FMGS.GRD"));
  EXPECT_FALSE(w->converting());
  EXPECT_TRUE(w->menuBar()->isEnabled());
  EXPECT_FALSE(w->progress()->isVisible());

  // The next command starts from the listing kept.
  Convert(*w, g.listing);
  EXPECT_EQ(chooserStart_, dir_.Path());

  // A cancelled chooser ends the command.
  results_.clear();
  w->SetDialogRunner([](QDialog& d) {
    EXPECT_NE(qobject_cast<QFileDialog*>(&d), nullptr);
    return static_cast<int>(QDialog::Rejected);
  });
  w->action(MainWindow::kCreate)->trigger();
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(results_.empty());
  EXPECT_FALSE(w->progress()->isVisible());
}

TEST_F(ProgramTest, UpdateCommandAppliesAnUpdateListing) {
  WriteProfile("[Rep]\nDir=" + dest_ + "\n");
  const navlisting::Generated base = navlisting::Generate(5, 500);
  const navlisting::Generated upd =
      navlisting::MakeUpdate(base.db, 9, 60, navlisting::OptionsForSeed(5));
  auto w = Start();
  Convert(*w, base.listing);
  ASSERT_TRUE(messages_.empty()) << messages_.front().text;
  const std::string dbIni = pxtest::ReadFile(dest_ + "/DB.INI");
  Convert(*w, upd.listing, /*update=*/true);
  ASSERT_TRUE(messages_.empty()) << messages_.front().text;
  // Indexed by template number, so the order must follow the schema's: a template added or moved
  // there needs its results control at the same place here.
  const int32_t controls[kTemplateCount] = {1005, 1008, 1009, 1006, 1007, 1010,
                                            1015, 1017, 1018, 1016, 1019, 1024};
  for (int t = 0; t < kTemplateCount; ++t)
    EXPECT_EQ(results_[controls[t]], static_cast<int32_t>(upd.db[t].rows.size()))
        << SchemaTemplate(t).name;
  EXPECT_TRUE(WorkFiles(dest_).empty());
  EXPECT_FALSE(dbIni.empty());
}

TEST_F(ProgramTest, CountMismatchIsReportedAndNoWorkFileRemains) {
  WriteProfile("[Rep]\nDir=" + dest_ + "\n");
  std::string listing = navlisting::Generate(4, 400).listing;
  // One more than the airports printed.
  size_t at = listing.find("RECORD COUNT = ", listing.find("AIRPORTS\n"));
  // Also catches a missing airports title: the inner find then gives npos, and a search starting
  // there finds nothing.
  ASSERT_NE(at, std::string::npos);
  size_t end = listing.find('\n', at);
  int32_t n = std::stoi(listing.substr(at + 15, end - at - 15));
  // The new number may be longer, as when 99 becomes 100, so end is no longer valid after this.
  // Text before at does not move, and the line number computed from it below still holds.
  listing.replace(at, end - at, "RECORD COUNT = " + std::to_string(n + 1));
  // The box names the listing and the count's line, as the command line does.
  const auto countLine = std::count(listing.begin(), listing.begin() + at, '\n') + 1;
  auto w = Start();
  // Over a database already there, with its fuel policy.
  Convert(*w, navlisting::Generate(5, 300).listing);
  ASSERT_TRUE(messages_.empty());
  const auto before = Snapshot(dest_);
  // Makes sure there is a fuel policy to lose; without one, the comparison at the end would not
  // show that it survived.
  ASSERT_NE(before.at("DB.INI").find("[FP01]"), std::string::npos);
  Convert(*w, listing);
  ASSERT_EQ(Texts(), std::vector<std::string>{
                         "The number of data readen is different from the number of data to read\n" +
                         (dir_ / "listing") + ", line " + std::to_string(countLine)});
  EXPECT_EQ(messages_[0].caption, "Navconv V3.22");
  EXPECT_EQ(messages_[0].icon, px::qt::MessageIcon::Stop);
  EXPECT_TRUE(results_.empty());
  EXPECT_TRUE(WorkFiles(dest_).empty());
  // Compared inside EXPECT_TRUE so that a failure does not print the bytes of all the database
  // files.
  EXPECT_TRUE(Snapshot(dest_) == before);  // DB.INI and the relations as they were
}

TEST_F(ProgramTest, CancelDuringTheConversionIsReportedAndTheWindowWaits) {
  WriteProfile("[Rep]\nDir=" + dest_ + "\n");
  const std::string listing = navlisting::Generate(2, 600).listing;
  auto w = Start();
  Convert(*w, navlisting::Generate(5, 300).listing);
  ASSERT_TRUE(messages_.empty());
  const auto before = Snapshot(dest_);
  bool sawBusy = false, stayedOpen = false;
  QTimer poll;
  // An interval of 0 fires whenever events are processed. The conversion runs inside trigger() and
  // handles events for its progress window, and that is how this code gets to run in the middle of
  // it.
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!w->progress()->isVisible()) return;
    // Meanwhile the main window takes no command and does not close.
    sawBusy = w->converting() && !w->menuBar()->isEnabled();
    w->close();
    stayedOpen = w->isVisible();
    // The click is noted by the progress window and ends the conversion when that window is next
    // asked for input. The timer is then stopped, so the checks and the click happen once.
    QTest::mouseClick(w->progress()->cancelButton(), Qt::LeftButton);
    poll.stop();
  });
  // Started after the first conversion, which has to complete to give the database that the
  // cancelled one must leave unchanged.
  poll.start();
  Convert(*w, listing);
  EXPECT_TRUE(sawBusy);
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Cancel detected"});
  EXPECT_TRUE(results_.empty());
  EXPECT_TRUE(WorkFiles(dest_).empty());
  EXPECT_TRUE(Snapshot(dest_) == before);
  EXPECT_TRUE(w->menuBar()->isEnabled());
}

// An update whose save fails once its set took effect (the set's second
// file cannot be renamed): the box says the rest is put in place later, and
// the set's journal is kept for that.
TEST_F(ProgramTest, AnUpdateFailingOnceItTookEffectSaysTheRestComesLater) {
  WriteProfile("[Rep]\nDir=" + dest_ + "\n");
  const navlisting::Generated base = navlisting::Generate(5, 300);
  auto w = Start();
  Convert(*w, base.listing);
  ASSERT_TRUE(messages_.empty()) << messages_.front().text;
  navtest::RefuseSecondRename(dest_, dir_ / "aside");
  Convert(*w, navlisting::MakeUpdate(base.db, 9, 60, navlisting::OptionsForSeed(5)).listing, true);
  // The files set aside go back before recovery, which needs to finish the renames. A count above
  // 0 shows that a rename really was refused.
  EXPECT_GT(navtest::PutBack(dest_, dir_ / "aside"), 0);
  ASSERT_EQ(messages_.size(), 1u);
  const std::string text = messages_[0].text;
  // Skips the first line, which tells of the failed file, and compares the rest. Were there no
  // newline, npos + 1 would be 0 and the whole text would be compared.
  EXPECT_EQ(text.substr(text.find('\n') + 1), std::string(kTextPartlyInPlace)) << text;
  EXPECT_TRUE(results_.empty());
  px::FileSet::Recovery done;
  EXPECT_EQ(px::FileSet::Recover(dest_, &done), 0);
  // One set was completed from its journal, so the update was still pending and had not been
  // undone.
  EXPECT_EQ(done.completed, 1);
}

TEST_F(ProgramTest, ConvErrorShowsItsTextWithAStopIcon) {
  auto w = Start();
  const struct {
    int32_t code;
    const char* text;  // null: no box
  } cases[] = {
      {108, "Unknown file"},
      {117, "Error data base : unknown relation"},
      {113, "Unknown error : contact Kelvo"},
      {999, "Unknown error : contact Kelvo"},
      {0, nullptr},
  };
  for (const auto& c : cases) {
    messages_.clear();
    // 113 and 999 share the general text for codes without one of their own, and 0 means success
    // and shows no box.
    w->ShowConvError(c.code);
    if (!c.text) {
      EXPECT_TRUE(messages_.empty()) << c.code;
      continue;
    }
    ASSERT_EQ(messages_.size(), 1u) << c.code;
    EXPECT_EQ(messages_[0].text, c.text);
    EXPECT_EQ(messages_[0].caption, "Navconv V3.22");
    EXPECT_EQ(messages_[0].icon, px::qt::MessageIcon::Stop);
  }
  // A folder in use, or an update that cannot be finished: the text that
  // names it and what to do is the whole box, no file error before it.
  messages_.clear();
  const std::string inUse = "The folder '/x/NAVDB' is in use by another program updating its database: wait for "
                            "it to end, then convert the listing again.";
  w->ShowConvError(3, "/x/NAVDB", false, inUse);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, inUse);
  EXPECT_EQ(messages_[0].icon, px::qt::MessageIcon::Stop);
}

TEST_F(ProgramTest, ListingChooserListsNamesWithoutADot) {
  ASSERT_TRUE(pxtest::WriteFile(dir_ / "LISTING", "x"));
  ASSERT_TRUE(pxtest::WriteFile(dir_ / "print.txt", "x"));
  QFileDialog d;
  // Started on the other file: a file the dialog selects is listed whatever its filter.
  SetUpListingDialog(d, QString::fromStdString(dir_ / "print.txt"));
  EXPECT_EQ(d.windowTitle(), "Open file ASCII-FMS");
  EXPECT_EQ(d.fileMode(), QFileDialog::ExistingFile);
  // fileTypeCombo is the name Qt gives the filter box in its own file dialog. A native dialog has
  // no such child, so this also requires the Qt one.
  auto* types = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  ASSERT_NE(types, nullptr);
  ASSERT_EQ(types->count(), 1);
  EXPECT_EQ(types->itemText(0).toStdString(), "ASCII-FMS (*.*)");
  EXPECT_EQ(d.directory().absolutePath().toStdString(), dir_.Path());
  auto* model = d.findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  const QModelIndex folder = model->index(QString::fromStdString(dir_.Path()));
  std::vector<std::string> names;
  // The model reads the folder in another thread, so its rows are polled. Four are due: the two
  // files and the dest and start folders from SetUp. The result is not checked, because after a
  // timeout the comparison below fails and shows the names found.
  WaitFor([&] {
    names.clear();
    for (int r = 0; r < model->rowCount(folder); ++r)
      names.push_back(model->index(r, 0, folder).data().toString().toStdString());
    std::sort(names.begin(), names.end());
    return names.size() >= 4;
  });
  EXPECT_EQ(names, (std::vector<std::string>{"LISTING", "dest", "print.txt", "start"}));
}

// ---- progress window -------------------------------------------------------

TEST(ProgressDialogTest, PaintsOnlyWhenRedrawnAndReadsItsInputs) {
  ProgressDialog d;
  d.Show("Recovery of ASCII-FMS");
  EXPECT_EQ(d.windowTitle(), "Recovery of ASCII-FMS");
  EXPECT_FALSE(d.isModal());
  // The caption line inside the window, above the bar, shown whole.
  QLabel* caption = Find<QLabel>(&d, 1012);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption, d.caption());
  EXPECT_EQ(caption->text(), "Recovery of ASCII-FMS");
  ASSERT_TRUE(WaitFor([&] { return caption->isVisible(); }));
  EXPECT_LT(caption->geometry().bottom(), d.bar()->geometry().top());
  EXPECT_GE(caption->width(), caption->sizeHint().width());
  ASSERT_TRUE(WaitFor([&] { return d.bar()->paints() > 0; }));
  // Handles what is still queued from showing the window, so that the paint count taken next is
  // stable.
  d.Pump();
  const int32_t before = d.bar()->paints();
  d.Redraw(45, Progress::PercentText(45));
  EXPECT_EQ(d.bar()->paints(), before + 1);
  EXPECT_EQ(d.bar()->text(), " 45%");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(d.Pump(), ProgressView::Input::kNone);
  EXPECT_EQ(d.bar()->paints(), before + 1);  // nothing between two redraws

  // Filled up to 45 %, empty after, over the bar's top row.
  const QImage img = d.bar()->grab().toImage();
  const QColor fill = d.bar()->palette().color(QPalette::Highlight);
  const QColor empty = d.bar()->palette().color(QPalette::Base);
  EXPECT_EQ(img.pixelColor(img.width() * 30 / 100, 2), fill);
  EXPECT_EQ(img.pixelColor(img.width() * 60 / 100, 2), empty);

  QTest::keyClick(&d, Qt::Key_Return);
  EXPECT_EQ(d.Pump(), ProgressView::Input::kEnter);
  // Reading an input consumes it: one key press is reported by one Pump.
  EXPECT_EQ(d.Pump(), ProgressView::Input::kNone);
  QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
  EXPECT_EQ(d.Pump(), ProgressView::Input::kCancel);
  QTest::keyClick(&d, Qt::Key_Escape);  // as the Cancel button, the window stays
  EXPECT_EQ(d.Pump(), ProgressView::Input::kCancel);
  EXPECT_TRUE(d.isVisible());
  d.Hide();
  EXPECT_FALSE(d.isVisible());
}

TEST(ProgressDialogTest, EnterAndCancelSetTheCoresFlag) {
  ProgressDialog d;
  for (bool enter : {true, false}) {
    Progress p(&d);
    // The window title and the caption are made of the action and the relation's name, here
    // "Update" and "ILS".
    p.Create(100, "ILS", kCaptionUpdate);
    EXPECT_EQ(d.windowTitle(), "Update ILS");
    EXPECT_EQ(d.caption()->text(), "Update ILS");
    EXPECT_FALSE(p.Step(1));
    if (enter)
      QTest::keyClick(&d, Qt::Key_Enter, Qt::KeypadModifier);
    else
      QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
    // The key or click waits in the dialog until a step asks for it. Step then returns true, which
    // tells the caller to stop.
    EXPECT_TRUE(p.Step(1)) << enter;
    p.Destroy();
    // Destroy draws the full bar before hiding the window even when the run was stopped early,
    // here after 2 of 100 steps. The same dialog then serves the next round.
    EXPECT_EQ(d.bar()->text(), " 100%");
    EXPECT_FALSE(d.isVisible());
  }
}

}  // namespace
