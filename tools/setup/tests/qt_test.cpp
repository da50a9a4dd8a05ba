// The Qt forms of Setwide and Setnarrow, offscreen: the frame and its sheet,
// the widgets driving the pages, the derated table and the folder browser.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "config_frame.h"
#include "derate_dialog.h"
#include "edition.h"
#include "folder_dialog.h"
#include "ini_file.h"
#include "px/profile.h"
#include "pxqt/messages.h"
#include "pxsetup/keys.h"

using namespace pxsetup_qt;
using namespace px::setup;
namespace c = px::setup::ctl;

namespace {

// One QApplication for the whole test program.
class QtEnvironment : public ::testing::Environment {
 public:
  // Runs once before the first test. A display platform other than plain "offscreen" is left as it
  // is.
  void SetUp() override {
    // Offscreen, the screen is the 1280 x 1024 one the frame is made for.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen") {
      // The process number in the name keeps test programs running at the same time from sharing,
      // and then deleting, one screen file.
      const std::string config = (std::filesystem::temp_directory_path() /
                                  ("setup_qt_screen_" + std::to_string(::getpid()) + ".json"))
                                     .string();
      std::ofstream(config) << R"({"screens": [{"name": "screen", "x": 0, "y": 0,)"
                               R"( "width": 1280, "height": 1024, "logicalDpi": 96}]})";
      // The platform reads this variable when QApplication is built, so it must be set before
      // that.
      qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.c_str());
      config_ = config;
    }
    app_ = new QApplication(argc_, argv_);
  }
  void TearDown() override {
    // The application goes first, then the screen file it was started with. An empty config_ means
    // no file was made.
    delete app_;
    if (!config_.empty()) std::filesystem::remove(config_);
  }

 private:
  std::string config_;
  // QApplication keeps a reference to argc and uses argv as long as it lives, so both are members
  // here and not locals of SetUp. The array ends with a null pointer, as main's does.
  int argc_ = 1;
  char name_[8] = "setup";
  char* argv_[2] = {name_, nullptr};
  QApplication* app_ = nullptr;
};
// Registered while globals are built, before the tests run. GoogleTest takes ownership of the
// environment and deletes it.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Message boxes would wait for a user. The hook records text and caption instead and returns
    // answer_, which a test may change before the next message.
    px::qt::SetMessageHook([this](const px::qt::Message& m) {
      messages_.push_back(m.text);
      captions_.push_back(m.caption);
      return answer_;
    });
  }
  // The hook holds a pointer to this fixture, so it must be gone before the fixture is destroyed.
  void TearDown() override { px::qt::SetMessageHook(nullptr); }

  std::unique_ptr<ConfigFrame> Start(const IniFile& ini) {
    auto f = std::make_unique<ConfigFrame>(ini.path());
    f->show();
    return f;
  }
  // Each control's widget carries the decimal control number as its object name. A missing widget
  // fails the test but still returns null, so callers must pass an id the form has.
  template <class W>
  W* Find(QWidget* parent, int32_t id) {
    W* w = parent->findChild<W*>(QString::number(id));
    EXPECT_NE(w, nullptr) << id;
    return w;
  }
  // Key by key, as typed.
  static void TypeInto(QLineEdit* e, const QString& text) {
    // The pages see each stage as an edit of its own: first the emptied box, then the text growing
    // by one character at a time.
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
  }
  // In one edit, as pasted.
  static void PasteInto(QLineEdit* e, const QString& text) {
    // setText alone doesn't emit textEdited, which Qt keeps for edits by the user, so the signal
    // is sent by hand.
    e->setText(text);
    emit e->textEdited(text);
  }

  std::vector<std::string> messages_, captions_;
  px::qt::Answer answer_ = px::qt::Answer::Ok;
};

}  // namespace

TEST_F(FrameTest, StartRefusesWhatIsNoFileWithItsMessage) {
  IniFile ini("");
  const std::string quoted = "\"" + ini.path() + "\"";
  const std::string spaced = ini.path() + ".none";
  const char* noArgs[] = {"setup"};
  const char* missing[] = {"setup", spaced.c_str()};
  const char* inQuotes[] = {"setup", quoted.c_str()};
  // A refused start gives no frame, only one message. A missing argument and a missing file have
  // different texts.
  EXPECT_EQ(StartProgram(1, noArgs), nullptr);
  EXPECT_EQ(StartProgram(2, missing), nullptr);
  EXPECT_EQ(StartProgram(2, inQuotes), nullptr);
  EXPECT_EQ(messages_, (std::vector<std::string>{"File name expected",
                                                 "The specified file doesn't exist",
                                                 "The specified file doesn't exist"}));
  const char* good[] = {"setup", ini.path().c_str()};
  std::unique_ptr<ConfigFrame> f = StartProgram(2, good);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  // Still the three messages from before: a good start says nothing.
  EXPECT_EQ(messages_.size(), 3u);
}

TEST_F(FrameTest, EveryPageAndTheTabRowShowWholeAtTheDefaultSize) {
  // Physical MCDU and FCU: all seven pages have their tab.
  IniFile ini("[MCDU]\nmode=2\n[FCU]\nmode=2\n");
  auto f = Start(ini);
  ASSERT_EQ(f->tabs()->count(), 7);
  QTabBar* bar = f->tabs()->tabBar();
  for (int i = 0; i < f->tabs()->count(); ++i) {
    // A page has its final geometry only once its tab is current and the pending layout events
    // have run, so both come before measuring.
    f->tabs()->setCurrentIndex(i);
    QApplication::processEvents();
    const QString tab = f->tabs()->tabText(i);
    EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << tab.toStdString();
    auto* scroll = qobject_cast<QScrollArea*>(f->tabs()->widget(i));
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible()) << tab.toStdString();
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible()) << tab.toStdString();
    // Every control of the page lies inside what the tab shows.
    const QRect shown = scroll->viewport()->rect();
    int controls = 0;
    for (QWidget* w : scroll->widget()->findChildren<QWidget*>()) {
      // Hidden widgets and those without an object name are skipped, because controls are known by
      // their name.
      if (!w->isVisibleTo(scroll->widget()) || w->objectName().isEmpty()) continue;
      // The position is converted to viewport coordinates, so that it can be compared with the
      // area the tab shows.
      const QRect at(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
      EXPECT_TRUE(shown.contains(at))
          << tab.toStdString() << " control " << w->objectName().toStdString();
      ++controls;
    }
    // Without this, a page where no widget passed the filter would satisfy the loop without a
    // single check.
    EXPECT_GT(controls, 0) << tab.toStdString();
  }
  // No scroll arrows on the tab row.
  for (QToolButton* b : bar->findChildren<QToolButton*>()) EXPECT_FALSE(b->isVisible());
}

TEST_F(FrameTest, EnterAndEscapeInsideAPageNeitherCloseNorWrite) {
  IniFile ini("[FMGS]\npilot=2\n");
  auto f = Start(ini);
  auto* taxi = Find<QLineEdit>(f->form(6), c::kTaxiBox);
  // Qt dialogs commonly take Enter as the default button and Escape as cancel. Here neither may
  // close the frame, whether the key goes to a box or to the frame. The unchanged bytes prove that
  // nothing was written, since OK would also add the missing keys.
  QTest::keyClick(taxi, Qt::Key_Return);
  QTest::keyClick(taxi, Qt::Key_Escape);
  QTest::keyClick(f.get(), Qt::Key_Escape);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(ini.Bytes(), "[FMGS]\npilot=2\n");
}

TEST_F(FrameTest, FrameIsFixedTitledAndHasSevenTabs) {
  // With no mode keys the MCDU and FCU count as physical, so all seven tabs appear.
  IniFile ini("");
  auto f = Start(ini);
  EXPECT_EQ(f->windowTitle().toStdString(), ProgramString(1));
  // Fixed, at least the design size, and within a 1280 x 1024 screen.
  EXPECT_EQ(f->maximumSize(), f->minimumSize());
  EXPECT_GE(f->width(), 390);
  // The minimum height differs because each edition has its own design size.
  EXPECT_GE(f->height(), kNarrowProgram ? 470 : 393);
  EXPECT_LE(f->frameGeometry().width(), 1280);
  EXPECT_LE(f->frameGeometry().height(), 1024);
  EXPECT_FALSE(f->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(f->helpAction()->isEnabled());
  ASSERT_EQ(f->tabs()->count(), 7);
  QStringList titles;
  for (int i = 0; i < 7; ++i) titles << f->tabs()->tabText(i);
  EXPECT_EQ(titles, (QStringList{"Introduction Screen", "Directories", "Aircraft Definition",
                                 "MCDU Configuration", "FCU Configuration", "Altitude Callouts",
                                 "FMGS Definition"}));
  EXPECT_NE(f->button(kApplyButton), nullptr);
  EXPECT_EQ(f->button(kApplyButton)->text(), "Apply");
  AboutDialog about;
  EXPECT_EQ(about.findChild<QLabel*>("version")->text(),
            kNarrowProgram ? "Version 1.20" : "Version 1.22");
  EXPECT_EQ(about.findChild<QLabel*>("title")->text().toStdString(), AboutTitle());
}

TEST_F(FrameTest, DevicesNotPhysicalShowFiveTabsAndOkStillWritesThem) {
  IniFile ini("[MCDU]\nmode=1\n[FCU]\nmode=1\n");
  auto f = Start(ini);
  EXPECT_EQ(f->tabs()->count(), 5);
  // Without the two device tabs, Altitude Callouts moves up from position 5 to position 3.
  EXPECT_EQ(f->tabs()->tabText(3), "Altitude Callouts");
  // Button 1 is OK and button 2 is Cancel.
  f->button(1)->click();
  EXPECT_TRUE(messages_.empty());
  EXPECT_FALSE(f->isVisible());
  // Neither key was in the file, so these are the defaults of pages the user could not open.
  EXPECT_EQ(px::profile::Get(ini.path(), "MCDU", "rate2"), "9600");
  EXPECT_EQ(px::profile::Get(ini.path(), "FCU", "port"), "2");
}

TEST_F(FrameTest, CancelAndTheCloseBoxWriteNothing) {
  // Chosen so that a rewrite would show: OK would turn pilot 9 into 1 and taxi 5000 into 2000. The
  // mixed line ends and the note must come through as well.
  const std::string text = "[FMGS]\r\npilot=9\n\n; note\n[DATABASE]\ntaxi=5000\n";
  IniFile ini(text);
  auto f = Start(ini);
  // Leaves a change waiting, so Cancel has something to throw away.
  Find<QCheckBox>(f->form(5), CalloutControls()[3])->click();
  f->button(2)->click();
  EXPECT_FALSE(f->isVisible());
  // A second frame on the same file, because closing the window is another way out than the Cancel
  // button.
  auto g = Start(ini);
  g->close();
  EXPECT_EQ(ini.Bytes(), text);
}

TEST_F(FrameTest, OkRightAfterStartWritesEveryKeyAsTheCoreDoes) {
  IniFile ini("");
  IniFile core("");
  // Filling the widgets may send signals back to the pages. If one of them changed a value, the
  // bytes would differ from what reading and writing without a form gives.
  auto f = Start(ini);
  f->button(1)->click();
  EXPECT_FALSE(f->isVisible());
  ASSERT_TRUE(WriteSimIni(core.path(), ReadSimIni(core.path())));
  EXPECT_EQ(ini.Bytes(), core.Bytes());
}

TEST_F(FrameTest, AReadOnlyFileIsReportedAndTheWindowStays) {
  namespace fs = std::filesystem;
  IniFile ini("[FMGS]\npilot=2\n");
  auto f = Start(ini);
  Find<QAbstractButton>(f->form(0), c::kCaptain)->click();
  // Replaces the whole permission set, so every write bit goes. Further down only the owner's
  // write bit is added back.
  fs::permissions(ini.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  f->button(kApplyButton)->click();
  EXPECT_EQ(messages_, std::vector<std::string>{"Can't write file '" + ini.path() + "'"});
  // OK tries all pages again but reports the failure once, not once per page, and must not close
  // the window while the change is unsaved.
  f->button(1)->click();
  EXPECT_EQ(messages_.size(), 2u);  // once per Apply or OK
  EXPECT_EQ(messages_[1], messages_[0]);
  EXPECT_EQ(captions_[0], kNarrowProgram ? "Setnarrow" : "Setwide");
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(ini.Bytes(), "[FMGS]\npilot=2\n");
  fs::permissions(ini.path(), fs::perms::owner_write, fs::perm_options::add);
  // The same frame writes now without another click on Captain, so the change survived two failed
  // tries.
  f->button(1)->click();  // the change was kept
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(px::profile::Get(ini.path(), "FMGS", "pilot"), "1");
}

TEST_F(FrameTest, WidgetsDriveTheFmgsPage) {
  // Each edition starts from the state its half needs: Setnarrow with Batch 1 disabled by load 1,
  // Setwide with derating available under load 3.
  IniFile ini(kNarrowProgram ? "[FMGS]\nOMDist=7\nload=1\n" : "[FMGS]\nload=3\nderatedTO=1\n");
  auto f = Start(ini);
  QWidget* page = f->form(6);
  auto* load = Find<QComboBox>(page, c::kLoad);
  if (kNarrowProgram) {
    auto* om = Find<QLineEdit>(page, c::kOmDistBox);
    EXPECT_EQ(om->text(), " 7.0");
    EXPECT_FALSE(Find<QCheckBox>(page, c::kBatch1)->isEnabled());
    // Arrives as one edit, so the page compares 31 with the limit at once and puts the whole old
    // text back. Typing the same number key by key ends differently, as shown next.
    PasteInto(om, "31");
    EXPECT_EQ(om->text(), " 7.0");
    TypeInto(om, "31");  // "3" is taken, then "31" puts "3" back
    EXPECT_EQ(om->text(), "3");
    // Each text on the way, "1", "12", "12." and "12.5", must be accepted. If "12." were put back,
    // the 5 would make 125, which is out of range.
    TypeInto(om, "12.5");
    // activated is the signal for a choice by the user; changing the index from code would not
    // send it.
    emit load->activated(load->findText("A1/B1"));
    EXPECT_TRUE(Find<QCheckBox>(page, c::kBatch1)->isEnabled());
    // The key is missing, so the box starts at 100 and one step of 10 makes it 110.
    auto* up = Find<QWidget>(page, c::kApEngAltSpin)->findChild<QToolButton*>("up");
    up->click();
    EXPECT_EQ(Find<QLineEdit>(page, c::kApEngAltBox)->text(), "110");
  } else {
    EXPECT_TRUE(Find<QPushButton>(page, c::kDeratedButton)->isEnabled());
    emit load->activated(load->findText("L6"));
    EXPECT_FALSE(Find<QCheckBox>(page, c::kDeratedTo)->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(page, c::kDeratedButton)->isEnabled());
    EXPECT_EQ(Find<QComboBox>(page, c::kGps)->currentText(), "PRIMARY");
    auto* engine = Find<QComboBox>(f->form(2), c::kEngine330);
    // Select all, so that the first letter replaces the engine already in the box. The capitals
    // show while typing, before anything is written.
    QTest::keyClick(engine->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(engine->lineEdit(), "ge90");
    EXPECT_EQ(engine->currentText(), "GE90");
  }
  f->button(1)->click();
  if (kNarrowProgram) {
    EXPECT_EQ(px::profile::Get(ini.path(), "FMGS", "OMDist"), "12.5");
    // Load 1 would have left the key out; after choosing A1/B1 it is written, starting at 0.
    EXPECT_EQ(px::profile::Get(ini.path(), "FMGS", "gps"), "0");
    EXPECT_EQ(px::profile::Get(ini.path(), "FMGS", "APEngAlt"), "110");
  } else {
    EXPECT_EQ(px::profile::Get(ini.path(), "FMGS", "load"), "2");
    // The box was disabled by L6, yet its 1 is kept in the file.
    EXPECT_EQ(px::profile::Get(ini.path(), "FMGS", "deratedTO"), "1");
    EXPECT_EQ(px::profile::Get(ini.path(), "FMGS", "eng330"), "GE90");
  }
}

TEST_F(FrameTest, BrowseFillsTheBoxAndCancelKeepsIt) {
  IniFile ini("[FMGS]\nlessondir=/sim/lessons\n");
  auto f = Start(ini);
  std::optional<std::string> answer;
  // The browser refers to answer and doesn't copy it, so setting it later changes what the next
  // click gets. The start folder is the same both times, because the first click is a cancel.
  f->SetBrowser([&](int32_t caption, const std::string& start) {
    EXPECT_EQ(caption, 11);
    EXPECT_EQ(start, "/sim/lessons");
    return answer;
  });
  auto* box = Find<QLineEdit>(f->form(1), c::kLessonBox);
  Find<QPushButton>(f->form(1), c::kLessonBrowse)->click();
  EXPECT_EQ(box->text(), "/sim/lessons");
  answer = "/media/usb/LESSONS";
  Find<QPushButton>(f->form(1), c::kLessonBrowse)->click();
  EXPECT_EQ(box->text(), "/media/usb/LESSONS");
  f->button(1)->click();
  EXPECT_EQ(px::profile::Get(ini.path(), "FMGS", "lessondir"), "/media/usb/LESSONS");
}

TEST_F(FrameTest, DeratedDialogChecksOnLeavingAndAsksOnOk) {
  if (kNarrowProgram) GTEST_SKIP() << "Setwide only";
  // The limits for a box come from its neighbours in the file: D3 must lie between D2, which is 8,
  // and D4, which is 16. Index 2 is D3, as the boxes count from 0.
  IniFile ini("[DeratedTO]\nD2=8\nD3=12\nD4=16\n");
  DeratedToDialog d(ini.path());
  EXPECT_EQ(d.windowTitle(), "Derated T.O values performance table");
  EXPECT_EQ(d.box(2)->objectName(), "1065");
  EXPECT_FALSE(d.applyButton()->isEnabled());
  // The dialog is never shown, so real focus changes can't be relied on. The events are sent
  // straight to the box.
  auto focus = [&](int32_t i, QEvent::Type t) {
    QFocusEvent e(t, Qt::TabFocusReason);
    QApplication::sendEvent(d.box(i), &e);
  };
  focus(2, QEvent::FocusIn);
  EXPECT_EQ(d.status()->text(), "Enter numeric value inside range 8..16 or 000");
  // 20 is above D4, so leaving the box gives the message and puts 12 back. Typing alone checks
  // nothing.
  TypeInto(d.box(2), "20");
  focus(2, QEvent::FocusOut);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], "Invalid value !\nValue must be in range 8..16\nor set at 000");
  EXPECT_EQ(d.box(2)->text(), "12");
  // 14 lies within 8..16, so leaving the box accepts it, and the dialog now has something to
  // apply.
  TypeInto(d.box(2), "14");
  focus(2, QEvent::FocusOut);
  EXPECT_TRUE(d.applyButton()->isEnabled());
  // Must be set before the click on OK, which asks for confirmation and writes only after it.
  answer_ = px::qt::Answer::Yes;
  d.findChild<QPushButton*>("1")->click();
  EXPECT_EQ(messages_.back(), "Apply changes ?");
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(px::profile::Get(ini.path(), "DeratedTO", "D3"), "14");
  // D8 was not in the file. The whole table is written, not only the changed value.
  EXPECT_EQ(px::profile::Get(ini.path(), "DeratedTO", "D8"), "0");
}

TEST_F(FrameTest, FolderBrowserRefusesAFolderWhosePathNoKeyHolds) {
  const auto base = std::filesystem::temp_directory_path() /
                    ("pxfolderlong_" + std::to_string(getpid()));
  // The deepest folder's path is 260 characters long: one more than a folder key holds.
  const std::filesystem::path above = base / std::string(100, 'A') / std::string(100, 'B');
  // The last name fills the path up to 260, with 1 taken off for the separator. If above has 223
  // characters, the name has 36. The temporary folder's own path must be short enough to leave
  // room for it.
  const std::filesystem::path deep =
      above / std::string(260 - above.string().size() - 1, 'C');
  ASSERT_EQ(deep.string().size(), 260u);
  std::filesystem::create_directories(deep);
  // Only the list of roots is replaced. The folders themselves are still read from the disk.
  struct Source : DiskFolders {
    std::vector<FolderRoot> roots;
    std::vector<FolderRoot> Roots() override { return roots; }
  } source;
  source.roots = {{"/", "/"}, {"base", base.string()}};
  {
    FolderBrowserDialog d(source, 12, deep.string());
    d.show();
    // The long folder can be shown and selected; it is refused only when OK is clicked.
    ASSERT_EQ(d.GetChosenFolder(), deep.string());
    Find<QPushButton>(&d, 1)->click();
    EXPECT_EQ(messages_, std::vector<std::string>{FolderTooLongMessage()});
    EXPECT_TRUE(d.isVisible());  // still open: another folder may be chosen
    // The folder above it fits and is taken.
    QTreeWidgetItem* c = d.tree()->currentItem();
    ASSERT_NE(c, nullptr);
    // One level up drops the long last name, which brings the path back below the limit.
    d.tree()->setCurrentItem(c->parent());
    ASSERT_EQ(d.GetChosenFolder(), above.string());
    Find<QPushButton>(&d, 1)->click();
    // Still the one message from the first try, so the shorter path was taken without complaint.
    EXPECT_EQ(messages_.size(), 1u);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
  }
  std::filesystem::remove_all(base);
}

TEST_F(FrameTest, FolderBrowserShowsTheStartFolderExpandedAndSelected) {
  const auto base = std::filesystem::temp_directory_path() /
                    ("pxfolderqt_" + std::to_string(getpid()));
  std::filesystem::create_directories(base / "SIM/MEMO");
  std::filesystem::create_directories(base / "ALT");
  struct Source : DiskFolders {
    std::vector<FolderRoot> roots;
    std::vector<FolderRoot> Roots() override { return roots; }
  } source;
  // Both roots contain the start folder. The dialog must pick the closer one, at index 1, and not
  // simply the first that fits.
  source.roots = {{"/", "/"}, {"base", base.string()}};
  const std::string start = (base / "SIM/MEMO").string();
  {
    FolderBrowserDialog d(source, 12, start);
    EXPECT_EQ(d.windowTitle().toStdString(), ProgramString(12));
    EXPECT_EQ(d.pathLine()->text().toStdString(), start);
    EXPECT_EQ(d.rootList()->currentIndex(), 1);
    // The tree must be opened down to the start folder when the dialog is built, without show() or
    // a click.
    QTreeWidgetItem* memo = d.tree()->currentItem();
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->text(0), "MEMO");
    EXPECT_EQ(memo->parent()->text(0), "SIM");
    EXPECT_TRUE(memo->parent()->isExpanded());
    EXPECT_EQ(d.GetChosenFolder(), start);
    // A click on ALT, then the root "/" chosen from the list.
    d.tree()->setCurrentItem(d.tree()->topLevelItem(0));
    EXPECT_EQ(d.pathLine()->text().toStdString(), (base / "ALT").string());
    // Choosing a root replaces the selection in the tree, so the chosen folder is the root itself
    // and no longer ALT.
    emit d.rootList()->activated(0);
    EXPECT_EQ(d.GetChosenFolder(), "/");
    EXPECT_EQ(d.pathLine()->text(), "/");
  }
  // Done after the block, when the dialog that reads these folders is gone.
  std::filesystem::remove_all(base);
}
