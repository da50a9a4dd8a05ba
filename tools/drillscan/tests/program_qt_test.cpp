// The drillscan program: settings in Drillscan.ini, the Options dialog, the
// folder pickers, a run with its progress dialog, and printing to a PDF
// file. Dialogs and message boxes are answered by the tests.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "dialogs.h"
#include "drillscan/run.h"
#include "lessonplan/builder.h"
#include "main_dialog.h"
#include "navdb/navdb.h"
#include "px/profile.h"
#include "pxqt/messages.h"
#include "pxtest/test_host.h"
#include "report_print.h"
#include "standins/radionav_state.h"

using namespace drillscan_qt;
namespace fs = std::filesystem;

namespace {

// Owns the single QApplication that Qt needs before any widget is built. Googletest calls SetUp
// before the first test and TearDown after the last, so no MainDialog may exist outside a test
// body or fixture.
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { app_ = new QApplication(argc_, argv_); }
  void TearDown() override { delete app_; }

 private:
  // QApplication keeps references to argc and argv for its whole life, so they are members here
  // and not locals of SetUp. The array name_ has exactly 10 chars: the nine letters of "drillscan"
  // and the closing NUL.
  int argc_ = 1;
  char name_[10] = "drillscan";
  char* argv_[2] = {name_, nullptr};
  QApplication* app_ = nullptr;
};
// Registered during static initialization, ahead of the test run. Googletest takes ownership of
// the object and deletes it, so nothing here may delete it. The constant is there to give the
// registering call a place to run.
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Finds a widget through its object name, which is the numeric id written in decimal. The search
// goes down through all descendants of the given parent. The tests use kIdPlansPath in both
// MainDialog and OptionsDialog, so the parent decides which field is meant. A missing widget is
// recorded as a failure with its id and null is returned.
template <class W>
W* Child(QObject* parent, int32_t id) {
  W* w = parent->findChild<W*>(QString::number(id));
  EXPECT_NE(w, nullptr) << id;
  return w;
}

// Counts the page objects in a PDF by scanning its raw text, and gives -1 if the file cannot be
// opened. The last part of the pattern wants a character other than "s", so "/Type /Page" counts
// while the page tree's "/Type /Pages" does not.
int32_t PdfPages(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  // Latin-1 maps each byte to one character, so binary streams inside the PDF cannot upset the
  // decoding.
  const QString pdf = QString::fromLatin1(f.readAll());
  return static_cast<int32_t>(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// Gives each test its own settings folder and start folder, a host record, and hooks that answer
// message boxes and dialogs, so a test neither reads the user's real settings nor waits for input.
class Program : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // The old value is copied at once because a later setenv may invalidate the pointer from
    // getenv. The comma puts both assignments under the one condition, and hadXdg_ tells an unset
    // variable from an empty one.
    if (old) oldXdg_ = old, hadXdg_ = true;
    ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
    ini_ = config_ / "Drillscan.ini";
    start_ = dir_.Path();
    drillscan::FillSubstituteCompute(compute_);
    drillscan::FillHostRecord(host_, start_, &compute_);
    // Each message box is answered Ok and its text is appended to messages_. The lambda holds this
    // fixture's pointer, which is why TearDown has to remove the hook before the fixture is
    // destroyed.
    px::qt::SetMessageHook([this](const px::qt::Message& m) {
      messages_.push_back(m.text);
      return px::qt::Answer::Ok;
    });
  }
  void TearDown() override {
    px::qt::SetMessageHook(nullptr);
    if (hadXdg_)
      ::setenv("XDG_CONFIG_HOME", oldXdg_.c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
  }
  // The settings path is worked out at each call, so a test that changes HOME or XDG_CONFIG_HOME
  // must do so before calling this. The dialog gets a pointer to host_, a fixture member, and must
  // not outlive it.
  std::unique_ptr<MainDialog> Open() {
    auto d = std::make_unique<MainDialog>(px::profile::UserProfilePath(kProgramName), start_, &host_);
    // answer_ is looked up when a dialog is run, not when the runner is set, so a test may assign
    // or replace it after Open. While it is empty, dialogs count as cancelled.
    d->SetDialogRunner([this](QDialog& dlg) { return answer_ ? answer_(dlg) : int(QDialog::Rejected); });
    return d;
  }

  pxtest::TempDir config_, dir_;
  std::string ini_, start_, oldXdg_;
  bool hadXdg_ = false;
  SCompute compute_;
  HostRecord host_;
  // Grows over the whole test; a test that checks messages in several steps clears it between
  // them.
  std::vector<std::string> messages_;
  std::function<int(QDialog&)> answer_;
};

}  // namespace

TEST_F(Program, FirstStartDefaultsAndSavedKeys) {
  ASSERT_EQ(px::profile::UserProfilePath(kProgramName), ini_);
  {
    // The inner scope destroys the first dialog before the file is compared and rewritten, so the
    // second Open starts from the file alone.
    auto d = Open();
    EXPECT_EQ(Child<QLineEdit>(d.get(), kIdPlansPath)->text(), QString());
    EXPECT_EQ(Child<QLineEdit>(d.get(), kIdDatabasePath)->text(), QString());
    EXPECT_EQ(d->options().bDisplayFoundElements, 0);
    EXPECT_EQ(d->options().bDisplayUnfoundElements, 1);
    EXPECT_EQ(d->options().bDisplayDetails, 0);
    EXPECT_EQ(d->options().sz_ReportFilePath, start_ + "/report.txt");
    EXPECT_FALSE(d->printAction()->isEnabled());
    Child<QLineEdit>(d.get(), kIdPlansPath)->setText(QStringLiteral("/lp/x"));
    Child<QLineEdit>(d.get(), kIdDatabasePath)->setText(QStringLiteral("/db/y"));
    d->reject();  // closing writes the settings
  }
  // The comparison is byte for byte: CRLF line ends, this key order and no extra keys. Adding or
  // moving a key in the saved settings means changing this text too.
  EXPECT_EQ(pxtest::ReadFile(ini_),
            "[Options]\r\nbDisplayFoundElements=0\r\nbDisplayUnfoundElements=1\r\nbDisplayDetails=0\r\n"
            "sz_ReportFilePath=" + start_ + "/report.txt\r\nm_database_path=/db/y\r\n"
            "m_lesson_plans_path=/lp/x\r\n");
  // Every value differs from both the defaults and the first round, so a key that was not read
  // would show up below.
  ASSERT_TRUE(pxtest::WriteFile(ini_,
                                "[Options]\r\nbDisplayFoundElements=1\r\nbDisplayUnfoundElements=0\r\n"
                                "bDisplayDetails=1\r\nsz_ReportFilePath=/r/rep.txt\r\n"
                                "m_database_path=/db/z\r\nm_lesson_plans_path=/lp/z\r\n"));
  {
    auto d = Open();
    EXPECT_EQ(Child<QLineEdit>(d.get(), kIdPlansPath)->text(), QStringLiteral("/lp/z"));
    EXPECT_EQ(Child<QLineEdit>(d.get(), kIdDatabasePath)->text(), QStringLiteral("/db/z"));
    EXPECT_EQ(d->options().bDisplayFoundElements, 1);
    EXPECT_EQ(d->options().bDisplayUnfoundElements, 0);
    EXPECT_EQ(d->options().bDisplayDetails, 1);  // kept as read
    EXPECT_EQ(d->options().sz_ReportFilePath, "/r/rep.txt");
  }
}

TEST_F(Program, UnreadableOrMalformedSettingsGiveDefaults) {
  for (int kind = 0; kind < 2; ++kind) {
    // remove_all takes a file, a folder or nothing at all. The second round needs it, since the
    // folder made in the first would stop a file being written under the same name.
    fs::remove_all(ini_);
    if (kind == 0)
      fs::create_directory(ini_);  // cannot be read as a file
    else
      ASSERT_TRUE(pxtest::WriteFile(ini_, std::string("\0\xff[Options\nbDisplayUnfoundElements\n=\x01", 37)));
    // The second kind starts with a NUL, so its length of 37 is passed explicitly; without it the
    // string would end at once and be empty. The text has a section header without its closing
    // bracket, a key without "=", and an "=" without a key.
    Settings s = LoadOptions(ini_, start_);
    EXPECT_EQ(s.options.bDisplayFoundElements, 0) << kind;
    EXPECT_EQ(s.options.bDisplayUnfoundElements, 1) << kind;
    EXPECT_EQ(s.options.bDisplayDetails, 0) << kind;
    EXPECT_EQ(s.options.sz_ReportFilePath, start_ + "/report.txt") << kind;
    EXPECT_EQ(s.databasePath, "") << kind;
    EXPECT_EQ(s.lessonPlansPath, "") << kind;
  }
  fs::remove_all(ini_);
  // A path of 250 characters comes back cut to 199. The lines here end in a bare LF, while the
  // earlier test reads CRLF, so both forms have to load.
  ASSERT_TRUE(pxtest::WriteFile(ini_, "[Options]\nsz_ReportFilePath=" + std::string(250, 'p') + "\n"));
  EXPECT_EQ(LoadOptions(ini_, start_).options.sz_ReportFilePath, std::string(199, 'p'));
}

TEST_F(Program, OptionsCancelKeepsOkReplaces) {
  auto d = Open();
  const std::string chosen = dir_ / "reports";
  fs::create_directories(chosen);
  std::string pickerTitle;
  // Cancel has to come first: both rounds share one MainDialog, and the second counts on the
  // options still being at their defaults.
  for (bool ok : {false, true}) {
    // This lambda is entered twice in one call of Options: first for the OptionsDialog, then,
    // nested inside the click on Browse, for the folder picker. The cast tells the two apart.
    answer_ = [&](QDialog& dlg) {
      if (auto* chooser = qobject_cast<QFileDialog*>(&dlg)) {
        pickerTitle = chooser->windowTitle().toStdString();
        EXPECT_EQ(chooser->fileMode(), QFileDialog::Directory);
        EXPECT_TRUE(chooser->testOption(QFileDialog::DontUseNativeDialog));
        chooser->setDirectory(QString::fromStdString(dir_.Path()));
        chooser->selectFile(QStringLiteral("reports"));
        // The qualified call skips QFileDialog's own accept, which would check the selection
        // first, and only closes the dialog with the Accepted result.
        chooser->QDialog::accept();  // the chosen folder taken as it is
        return chooser->result();
      }
      auto* o = qobject_cast<OptionsDialog*>(&dlg);
      EXPECT_NE(o, nullptr);
      if (!o) return int(QDialog::Rejected);
      // A click toggles the box. From the defaults 0 and 1 the two boxes go to 1 and 0, which is
      // what the accepted round expects at the end.
      Child<QCheckBox>(o, kIdFoundBox)->click();
      Child<QCheckBox>(o, kIdUnfoundBox)->click();
      // The report path's box, laid out, shows a path of some depth whole.
      QLineEdit* path = Child<QLineEdit>(o, kIdPlansPath);
      // Forces the layout to be computed, since a dialog that was never shown has no meaningful
      // child widths yet.
      o->adjustSize();
      EXPECT_GE(path->width(), path->fontMetrics().horizontalAdvance(QStringLiteral(
                                   "/home/instructor/lessons/drillscan/reports/2024/report.txt")));
      Child<QPushButton>(o, kIdBrowseReport)->click();
      // The picker yields only a folder; the dialog adds "/report.txt" to it. The field and the
      // options must agree right after the pick, before OK is pressed.
      EXPECT_EQ(Child<QLineEdit>(o, kIdPlansPath)->text().toStdString(), chosen + "/report.txt");
      EXPECT_EQ(o->options().sz_ReportFilePath, chosen + "/report.txt");
      Child<QLineEdit>(o, kIdPlansPath)->setText(QStringLiteral("/typed/r.txt"));
      EXPECT_EQ(o->options().sz_ReportFilePath, "/typed/r.txt");  // copied at every change
      // The dialog's own options have changed by now in both rounds. Only this result decides
      // whether Options copies them into the main dialog or drops them.
      return int(ok ? QDialog::Accepted : QDialog::Rejected);
    };
    d->Options();
    EXPECT_EQ(pickerTitle, "Select report file directory");
    if (!ok) {
      EXPECT_EQ(d->options().bDisplayFoundElements, 0);
      EXPECT_EQ(d->options().bDisplayUnfoundElements, 1);
      EXPECT_EQ(d->options().sz_ReportFilePath, start_ + "/report.txt");
    } else {
      EXPECT_EQ(d->options().bDisplayFoundElements, 1);
      EXPECT_EQ(d->options().bDisplayUnfoundElements, 0);
      EXPECT_EQ(d->options().sz_ReportFilePath, "/typed/r.txt");
    }
  }
}

// A fresh account has no ~/.config yet: the settings still reach their file
// there, and a folder that cannot be made is said, not passed over.
TEST_F(Program, SettingsReachAFreshHomeOrSayTheyCouldNot) {
  pxtest::TempDir home;
  // Restores HOME on every way out, including an early return from a failed ASSERT. The text is
  // copied because setenv may invalidate the old pointer, which afterwards serves only to tell
  // whether HOME was set. Declared after home, it is destroyed first, so HOME is put back before
  // that folder goes.
  struct KeepHome {
    const char* old = std::getenv("HOME");
    std::string kept = old ? old : "";
    ~KeepHome() { old ? ::setenv("HOME", kept.c_str(), 1) : ::unsetenv("HOME"); }
  } keepHome;
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", home.Path().c_str(), 1);
  // With XDG_CONFIG_HOME unset, the settings path falls back to .config under HOME.
  const std::string ini = home / ".config/Drillscan.ini";
  {
    auto d = Open();
    Child<QLineEdit>(d.get(), kIdPlansPath)->setText(QStringLiteral("/lp/fresh"));
    Child<QPushButton>(d.get(), kIdQuit)->click();
  }
  // Googletest evaluates the streamed part only when the check fails, so front() is not called on
  // an empty vector.
  EXPECT_TRUE(messages_.empty()) << messages_.front();
  EXPECT_EQ(px::profile::GetString(ini, "Options", "m_lesson_plans_path", "none"), "/lp/fresh");
  {
    auto d = Open();
    EXPECT_EQ(Child<QLineEdit>(d.get(), kIdPlansPath)->text(), QStringLiteral("/lp/fresh"));
  }
  // ~/.config taken by a file: nothing can be saved, and the user is told.
  pxtest::TempDir home2;
  ::setenv("HOME", home2.Path().c_str(), 1);
  // A plain file under the name .config makes it impossible to create the folder. The last check
  // of this test makes sure that the file was not replaced to get round that.
  ASSERT_TRUE(pxtest::WriteFile(home2 / ".config", "not a folder"));
  {
    auto d = Open();
    Child<QLineEdit>(d.get(), kIdPlansPath)->setText(QStringLiteral("/lp/lost"));
    Child<QPushButton>(d.get(), kIdQuit)->click();
  }
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("could not be saved"), std::string::npos) << messages_[0];
  EXPECT_NE(messages_[0].find(home2 / ".config/Drillscan.ini"), std::string::npos) << messages_[0];
  EXPECT_EQ(pxtest::ReadFile(home2 / ".config"), "not a folder");
}

TEST_F(Program, FolderPickersAndAbout) {
  auto d = Open();
  const std::string lp = dir_ / "lp";
  fs::create_directories(lp);
  std::vector<std::string> titles, picked;
  // Steers the picker's answer: a name is chosen inside dir_, "/" chooses the root, and an empty
  // string leaves whatever the program had preselected.
  std::string pick = "lp";
  answer_ = [&](QDialog& dlg) {
    auto* chooser = qobject_cast<QFileDialog*>(&dlg);
    if (!chooser) {
      titles.push_back(dlg.windowTitle().toStdString());
      QString text;
      for (QLabel* l : dlg.findChildren<QLabel*>()) text += l->text() + "|";
      EXPECT_EQ(text, QStringLiteral("Drillscan|Version 1.0|"));
      return int(QDialog::Accepted);
    }
    titles.push_back(chooser->windowTitle().toStdString());
    // Must be recorded before the lines below move the chooser, because it captures the folder and
    // selection the program itself had set, joined as "folder|selection".
    picked.push_back(chooser->directory().absolutePath().toStdString() + "|" +
                     chooser->selectedFiles().value(0).toStdString());
    if (pick == "/") {
      chooser->setDirectory(QStringLiteral("/"));
      // The root has no name inside a parent folder to select, so the name is cleared and the
      // folder itself becomes the choice.
      chooser->selectFile(QString());
    } else if (!pick.empty()) {
      chooser->setDirectory(QString::fromStdString(dir_.Path()));
      chooser->selectFile(QString::fromStdString(pick));
    }
    chooser->QDialog::accept();  // the chosen folder taken as it is
    return chooser->result();
  };
  Child<QLineEdit>(d.get(), kIdPlansPath)->setText(QString::fromStdString(dir_.Path() + "/"));
  Child<QPushButton>(d.get(), kIdBrowsePlans)->click();
  EXPECT_EQ(Child<QLineEdit>(d.get(), kIdPlansPath)->text().toStdString(), lp);
  // The current text preselected: taken as it is, the folder stays.
  pick.clear();
  Child<QPushButton>(d.get(), kIdBrowsePlans)->click();
  EXPECT_EQ(Child<QLineEdit>(d.get(), kIdPlansPath)->text().toStdString(), lp);
  pick = "/";
  Child<QPushButton>(d.get(), kIdBrowseDatabase)->click();
  EXPECT_EQ(Child<QLineEdit>(d.get(), kIdDatabasePath)->text().toStdString(), "/");
  d->About();
  // Three picks against four titles: the About dialog adds a title but returns before anything is
  // put in picked.
  ASSERT_EQ(picked.size(), 3u);
  // "<dir>/" preselected as <dir> in its parent; then lp in its own.
  EXPECT_EQ(picked[0], fs::path(dir_.Path()).parent_path().string() + "|" + dir_.Path());
  EXPECT_EQ(picked[1], dir_.Path() + "|" + lp);
  EXPECT_EQ(titles, (std::vector<std::string>{"Select lesson plans directory", "Select lesson plans directory",
                                              "Select database directory", "About ..."}));
  // A cancelled picker changes nothing.
  answer_ = [](QDialog&) { return int(QDialog::Rejected); };
  Child<QPushButton>(d.get(), kIdBrowsePlans)->click();
  EXPECT_EQ(Child<QLineEdit>(d.get(), kIdPlansPath)->text().toStdString(), lp);
  EXPECT_EQ(WithoutTrailingSlash("/a/b/"), "/a/b");
  // The root keeps its slash, as removing it would leave an empty path.
  EXPECT_EQ(WithoutTrailingSlash("/"), "/");
  EXPECT_EQ(WithoutTrailingSlash("/a"), "/a");
}

TEST_F(Program, RunShowsProgressAndPrints) {
  auto d = Open();
  // Having nothing to print is reported by a message and still returns 0; only a printer that
  // fails gives 1, as the last test shows.
  EXPECT_EQ(d->PrintCommand(), 0);
  EXPECT_EQ(messages_, std::vector<std::string>{"Nothing to print !"});
  messages_.clear();

  // The sample database and two plans built by the A320 libraries: one
  // with a navaid the database lacks, one with nothing saved but its
  // Descript.txt.
  const std::string db = dir_ / "db";
  fs::create_directories(db);
  ASSERT_EQ(navdb::WriteNavDb(navdb::SampleNavDb(), db), 0);
  const std::string plans = dir_ / "plans";
  lessonplan::MakePlan(plans + "/a");
  lessonplan::MakePlan(plans + "/b");
  HostRecord saver{};
  // The order matters: the host record is initialised, then the radio state is set up from it, and
  // only then is the state copied. SetNavAid changes the copy, which SaveRadioNavState writes into
  // plan a.
  Fmgs00Init(INIT_START, &saver);
  radnavstate::InitRadioNavRecord(&saver);
  radnavstate::RadioNavImage image = radnavstate::Ctx().rec;
  radnavstate::SetNavAid(image, 2, "XQQ", "XA");
  ASSERT_EQ(lessonplan::SaveRadioNavState(plans + "/a", image, saver), 0);

  Child<QLineEdit>(d.get(), kIdPlansPath)->setText(QString::fromStdString(plans));
  Child<QLineEdit>(d.get(), kIdDatabasePath)->setText(QString::fromStdString(db));
  // Compared after the run, because a changed working directory would outlast this test and affect
  // relative paths in the whole process.
  const std::string cwd = fs::current_path().string();
  Child<QPushButton>(d.get(), kIdCheck)->click();
  EXPECT_EQ(fs::current_path().string(), cwd);
  EXPECT_TRUE(messages_.empty()) << messages_.front();

  const drillscan::RunResult& r = d->lastRun();
  EXPECT_EQ(r.plansFound, 2);
  ProgressDialog* p = d->progress();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->isVisible());
  EXPECT_EQ(Child<QLabel>(p, kIdDbPath)->text().toStdString(), db);
  EXPECT_EQ(Child<QLabel>(p, kIdLpPath)->text().toStdString(), plans);
  EXPECT_EQ(Child<QLabel>(p, kIdFrom)->text().toStdString(), r.cycle.from);
  EXPECT_EQ(Child<QLabel>(p, kIdTo)->text().toStdString(), r.cycle.to);
  EXPECT_FALSE(r.cycle.from.empty());
  EXPECT_EQ(Child<QLabel>(p, kIdCycle)->text(), QString::number(r.cycle.cycle));
  EXPECT_EQ(Child<QLabel>(p, kIdPlansFound)->text(), QStringLiteral("2"));
  EXPECT_EQ(Child<QPushButton>(p, kIdStopClose)->text(), QStringLiteral("Close"));
  EXPECT_TRUE(Child<QPushButton>(p, kIdProgressPrint)->isEnabled());
  EXPECT_TRUE(d->printAction()->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(d.get(), kIdCheck)->isEnabled());
  EXPECT_EQ(Child<QLabel>(p, kIdSummary)->text(),
            QStringLiteral("0 file(s) checked. 1 element(s) were not found.\n2 file(s) not checked.\n"
                           "Report has been saved"));
  EXPECT_NE(r.display.find("| Rad NAV Page\t| Navaid ADF1\t| NDB \t| XQQ\t| XA\t| NOT FOUND\t|\r\n"),
            std::string::npos);
  // The report text uses CRLF, but toPlainText returns lines separated by LF alone, so the CRs are
  // dropped before comparing.
  QString shown = QString::fromStdString(r.display);
  shown.remove(QLatin1Char('\r'));
  EXPECT_EQ(Child<QPlainTextEdit>(d.get(), kIdReportBox)->toPlainText(), shown);
  EXPECT_EQ(pxtest::ReadFile(start_ + "/report.txt"), r.report);

  // Print report: the dialog cancelled prints nothing; accepted, to a PDF.
  const QString pdf = QString::fromStdString(dir_ / "report.pdf");
  d->SetPrintDialogRunner([](QPrinter&, QWidget*) { return int(QDialog::Rejected); });
  EXPECT_EQ(d->PrintCommand(), 0);
  EXPECT_FALSE(QFile::exists(pdf));
  // Stands in for the user's choices in the print dialog. The printer is set up here and then used
  // by the program once Accepted is returned.
  d->SetPrintDialogRunner([&](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return int(QDialog::Accepted);
  });
  Child<QPushButton>(p, kIdProgressPrint)->click();
  EXPECT_EQ(PdfPages(pdf), 1);
  EXPECT_TRUE(messages_.empty());

  // Close hides the progress dialog and sets the stop flag.
  Child<QPushButton>(p, kIdStopClose)->click();
  EXPECT_FALSE(p->isVisible());

  // A Check that finds no plan builds no report: Print report still prints
  // the last one, not a blank page.
  const std::string report = r.report;
  fs::create_directories(dir_ / "empty");
  Child<QLineEdit>(d.get(), kIdPlansPath)->setText(QString::fromStdString(dir_ / "empty"));
  Child<QPushButton>(d.get(), kIdCheck)->click();
  EXPECT_EQ(messages_, std::vector<std::string>{"No lesson plan found in this directory"});
  messages_.clear();
  EXPECT_FALSE(d->lastRun().ran);
  EXPECT_EQ(d->lastRun().report, report);
  const QString again = QString::fromStdString(dir_ / "again.pdf");
  d->SetPrintDialogRunner([&](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(again);
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(d->PrintCommand(), 0);
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(PdfPages(again), 1);
  // A blank page would also count as one page, so the page count alone proves little. Equal file
  // sizes are the evidence that the same report was printed again.
  EXPECT_EQ(QFileInfo(again).size(), QFileInfo(pdf).size());
}

// A report mixes Windows-1252 texts with the file system's UTF-8 names.
TEST(ReportText, UtfEightSequencesAsCharactersOtherBytesAsWindows1252) {
  // Valid UTF-8 sequences become one character, and a byte outside such a sequence is read alone
  // as Windows-1252. In C3 A9 B0 the first two bytes give U+00E9 and B0 gives the degree sign. ED
  // A0 80 is not valid UTF-8, so it gives three characters, the last being U+20AC for byte 80.
  const struct {
    const char* bytes;
    const char16_t* shown;
  } cases[] = {
      {"le\xC3\xA7on \xC3\xA9t\xC3\xA9", u"le\u00E7on \u00E9t\u00E9"},
      {"29\xB0 \x80 \x9C", u"29\u00B0 \u20AC \u0153"},  // Windows-1252 bytes
      {"/\xC3\xA9\xB0/", u"/\u00E9\u00B0/"},                // both in one text
      {"\xE2\x82\xAC \xF0\x9F\x9B\xA9", u"\u20AC \U0001F6E9"},
      {"\xC3", u"\u00C3"},                                   // a sequence cut short
      {"\xC3(", u"\u00C3("},
      {"\xC0\xAF", u"\u00C0\u00AF"},                          // overlong form
      {"\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},                 // a surrogate's form
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReportText(c.bytes), QString::fromUtf16(c.shown)) << c.bytes;
  // DisplayText decodes in the same way and also turns CRLF into LF.
  EXPECT_EQ(DisplayText("a\r\nle\xC3\xA7on\r\n"), QString::fromUtf16(u"a\nle\u00E7on\n"));
}

// A lesson-plans folder named in UTF-8: the report box and the progress
// dialog show its name as the path fields do.
TEST_F(Program, FolderNamesShowAsTheFileSystemGivesThem) {
  auto d = Open();
  const std::string db = dir_ / "db";
  fs::create_directories(db);
  ASSERT_EQ(navdb::WriteNavDb(navdb::SampleNavDb(), db), 0);
  // A hex escape in C++ swallows every hex digit that follows. These names work because "o" and
  // "t" are not hex digits; a letter from a to f there would need the literal split in two.
  const std::string plans = dir_ / "le\xC3\xA7on \xC3\xA9t\xC3\xA9";
  lessonplan::MakePlan(plans + "/a");
  const QString name = QString::fromUtf16(u"le\u00E7on \u00E9t\u00E9");
  Child<QLineEdit>(d.get(), kIdPlansPath)->setText(QString::fromUtf8(plans));
  Child<QLineEdit>(d.get(), kIdDatabasePath)->setText(QString::fromStdString(db));
  Child<QPushButton>(d.get(), kIdCheck)->click();
  EXPECT_TRUE(messages_.empty()) << messages_.front();
  ASSERT_EQ(d->lastRun().plansFound, 1);
  const QString box = Child<QPlainTextEdit>(d.get(), kIdReportBox)->toPlainText();
  // Looks for the whole path with the plan's "/a", including the space before each line end, so a
  // name decoded wrongly in the report box cannot match.
  EXPECT_TRUE(box.contains(QStringLiteral("Checking lesson plan : \n") + QString::fromUtf8(dir_.Path()) +
                           QLatin1String("/") + name + QLatin1String("/a \n")))
      << box.toStdString();
  EXPECT_TRUE(Child<QLabel>(d->progress(), kIdLpPath)->text().endsWith(name));
}

// The bar is full once the last plan is checked, one plan as three (a bar
// of range 0..0 is drawn busy and never fills).
TEST_F(Program, TheProgressBarIsFullAfterTheLastPlan) {
  const std::string db = dir_ / "db";
  fs::create_directories(db);
  ASSERT_EQ(navdb::WriteNavDb(navdb::SampleNavDb(), db), 0);
  for (int plans : {1, 3}) {
    SCOPED_TRACE(std::to_string(plans) + " plan(s)");
    // A new dialog for each count, so the bar's range and value cannot be left over from the round
    // before.
    auto d = Open();
    const std::string folder = dir_ / ("plans" + std::to_string(plans));
    // Plans are named by letter: with three, i = 0, 1, 2 gives the folders a, b and c.
    for (int i = 0; i < plans; ++i) lessonplan::MakePlan(folder + "/" + std::string(1, char('a' + i)));
    Child<QLineEdit>(d.get(), kIdPlansPath)->setText(QString::fromStdString(folder));
    Child<QLineEdit>(d.get(), kIdDatabasePath)->setText(QString::fromStdString(db));
    Child<QPushButton>(d.get(), kIdCheck)->click();
    ASSERT_EQ(d->lastRun().plansFound, plans);
    const auto* bar = Child<QProgressBar>(d->progress(), kIdProgressBar);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), plans);
    EXPECT_EQ(bar->value(), plans);
  }
}

TEST_F(Program, LongReportPrintsThePagesThePaginatorComputed) {
  // The run's report format: header, then a plan's block of rows, many
  // times over, with lines wider than the page.
  std::string report = std::string(84, '_') + "\r\nReport file generated by Drillscan Version 1.0\r\n\r\n";
  // Every seventh row, from i = 0 to 294, is followed by an empty line and a line of 400 dashes,
  // 43 times in all. With the three header lines that makes 3 + 300 + 86 = 389 lines before any
  // wrapping.
  for (int i = 0; i < 300; ++i)
    report += "| Rad NAV Page\t| Navaid ADF1\t| NDB \t| XQ" + std::to_string(i) +
              "\t| XA\t| NOT FOUND\t|\r\n" + (i % 7 == 0 ? "\r\n" + std::string(400, '-') + "\r\n" : "");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  // Resolution and paper size are fixed so that the page breaks do not depend on the machine's
  // default printer.
  printer.setResolution(300);
  printer.setPageSize(QPageSize(QPageSize::A4));
  const QString pdf = QString::fromStdString(dir_ / "long.pdf");
  printer.setOutputFileName(pdf);
  int32_t pages = 0;
  ASSERT_EQ(PrintReportOn(printer, report, &pages), 0);
  // With a single page the comparison below would say nothing about page breaks. The count from
  // PrintReportOn is then held against the pages really in the file, which would show a lost or an
  // extra one.
  EXPECT_GT(pages, 1);
  EXPECT_EQ(PdfPages(pdf), pages);
}

TEST_F(Program, StopAfterOnePlanAndUnusablePrinter) {
  auto d = Open();
  const std::string db = dir_ / "db";
  fs::create_directories(db);
  ASSERT_EQ(navdb::WriteNavDb(navdb::SampleNavDb(), db), 0);
  const std::string plans = dir_ / "plans";
  lessonplan::MakePlan(plans + "/a");
  lessonplan::MakePlan(plans + "/b");
  // Known old content, so that the check after the stopped run can tell an untouched file from one
  // rewritten or emptied.
  ASSERT_TRUE(pxtest::WriteFile(start_ + "/report.txt", "OLD"));
  Child<QLineEdit>(d.get(), kIdPlansPath)->setText(QString::fromStdString(plans));
  Child<QLineEdit>(d.get(), kIdDatabasePath)->setText(QString::fromStdString(db));
  // Stop is pressed while the first plan's events are pumped.
  QTimer::singleShot(0, d.get(), [&] {
    ASSERT_NE(d->progress(), nullptr);
    // Check stays disabled during a run, so a click handled while events are pumped cannot start a
    // second run inside the first.
    EXPECT_FALSE(Child<QPushButton>(d.get(), kIdCheck)->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(d->progress(), kIdProgressPrint)->isEnabled());
    EXPECT_EQ(Child<QPushButton>(d->progress(), kIdStopClose)->text(), QStringLiteral("Stop"));
    Child<QPushButton>(d->progress(), kIdStopClose)->click();
  });
  // The click does not return until the run is over. The timer set above therefore fires inside
  // it, when the run lets events through, and not before the run has begun.
  Child<QPushButton>(d.get(), kIdCheck)->click();
  EXPECT_TRUE(d->lastRun().stopped);
  // A stopped run hides the progress dialog by itself, whereas a completed one leaves it open
  // until Close. Its labels can still be read while it is hidden.
  EXPECT_FALSE(d->progress()->isVisible());
  EXPECT_EQ(Child<QLabel>(d->progress(), kIdSummary)->text(),
            QStringLiteral("0 file(s) checked.\n2 file(s) not checked.\nReport file has not been saved"));
  EXPECT_EQ(pxtest::ReadFile(start_ + "/report.txt"), "OLD");
  // Even a stopped run leaves something to print, so the PrintCommand below gets past the "Nothing
  // to print !" case and reaches the printer.
  EXPECT_TRUE(d->printAction()->isEnabled());

  // A printer whose output cannot be opened: "Can't print !".
  d->SetPrintDialogRunner([&](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The parent folders do not exist, so the PDF file cannot be created and printing fails at its
    // start.
    printer.setOutputFileName(QString::fromStdString(dir_ / "no/such/folder/r.pdf"));
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(d->PrintCommand(), 1);
  EXPECT_EQ(messages_, std::vector<std::string>{"Can't print !"});
}
