/*
 * Runs the main window, where the user picks two folders, sets options, starts a check, reads its
 * result and prints the report. Check passes the dialog itself to CheckLessonPlans as its RunUi,
 * so the run calls back into the methods at the end, many of which forward to a progress dialog
 * made on first use. Pump handles events meanwhile, which keeps that dialog's buttons alive while
 * Check is still on the stack. Settings are loaded at construction and saved when the dialog ends.
 * Printing wraps the printer and its painter in a device on which the report is measured and
 * drawn.
 */
#include "main_dialog.h"

#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextOption>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "pxqt/messages.h"
#include "px/profile.h"
#include "report_print.h"

namespace drillscan_qt {

namespace {

constexpr const char* kSection = "Options";
// Counted in bytes, as it cuts the stored string and not the displayed text.
constexpr size_t kReportPathMax = 199;

// PathText and PathBytes undo each other for names the local codec can represent, so a path shown
// in a field and read back keeps its bytes.
QString PathText(const std::string& path) { return QString::fromLocal8Bit(path); }
std::string PathBytes(const QString& text) { return text.toLocal8Bit().toStdString(); }

// The report's columns in characters, summed.
constexpr int32_t kTabChars[7] = {19, 45, 59, 71, 77, 93, 143};

// The printer through a painter: the fixed-pitch font Tabview prints with.
class QtReportDevice : public drillscan::ReportDevice {
 public:
  // Printer and painter are borrowed and must outlive the device. The painter must have begun on
  // the printer before SetFontSize gives it the font.
  QtReportDevice(QPrinter& printer, QPainter& painter) : printer_(printer), painter_(painter) {
    font_ = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font_.setStyleHint(QFont::TypeWriter);
    font_.setFixedPitch(true);
  }
  int32_t Width() const override { return printer_.width(); }
  int32_t Height() const override { return printer_.height(); }
  void SetFontSize(int32_t size) override {
    // Qt accepts only pixel sizes above zero, so smaller ones become 1. Setting font_ and the
    // painter together keeps measured and drawn text alike.
    font_.setPixelSize(size > 0 ? size : 1);
    painter_.setFont(font_);
  }
  int32_t AverageCharWidth() const override {
    // Measured against the printer and not the screen, so the result is in the same pixels as
    // Width and Height.
    return QFontMetrics(font_, &printer_).averageCharWidth();
  }
  int32_t LineHeight() const override {
    QFontMetrics fm(font_, &printer_);
    return fm.height() + fm.leading();
  }
  int32_t TabbedWidth(const std::string& text, const std::vector<int32_t>& tabs) const override {
    // Rounded up, so a text 100.2 pixels wide counts as 101 and is not cut.
    return static_cast<int32_t>(std::ceil(Lay(text, tabs).end));
  }
  // Each tab-separated field drawn at its own position: the painter's own
  // tab expansion would place the stops at another resolution than the
  // printer's pixels they are measured in.
  void Draw(int32_t x, int32_t y, const std::string& text, const std::vector<int32_t>& tabs,
            int32_t l, int32_t t, int32_t r, int32_t b) override {
    // `r` and `b` are exclusive, while a QRect made of two corners includes both: l = 0 and r =
    // 100 clip to columns 0 to 99.
    painter_.setClipRect(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
    // `y` is the top of the line, but drawText at a point expects the baseline, hence the ascent.
    const qreal baseline = y + QFontMetricsF(font_, &printer_).ascent();
    for (const Field& f : Lay(text, tabs).fields)
      if (!f.text.isEmpty()) painter_.drawText(QPointF(x + f.at, baseline), f.text);
  }

 private:
  struct Field {
    qreal at;  // from the line's start
    QString text;
  };
  // `end` is where the last field stops; for text ending in a tab it includes that tab's move.
  struct Line {
    std::vector<Field> fields;
    qreal end = 0;
  };
  // A tab moves to the first stop past the text before it; past the last
  // stop, by the width of a blank.
  Line Lay(const std::string& text, const std::vector<int32_t>& tabs) const {
    const QFontMetricsF fm(font_, &printer_);
    Line line;
    qreal x = 0;
    // Empty fields are kept, so two tabs in a row move two stops.
    const QStringList parts = ReportText(text).split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
      if (i > 0) {
        // With stops at 100 and 200, text ending at 40 goes on at 100, and text ending exactly at
        // 100 goes on at 200. Text ending at 250 moves by one blank. The first match wins, so
        // `tabs` must be in ascending order.
        qreal next = x + fm.horizontalAdvance(QLatin1Char(' '));
        for (int32_t stop : tabs)
          if (stop > x) {
            next = stop;
            break;
          }
        x = next;
      }
      line.fields.push_back({x, parts[i]});
      x += fm.horizontalAdvance(parts[i]);
    }
    line.end = x;
    return line;
  }

  QPrinter& printer_;
  QPainter& painter_;
  QFont font_;
};

}  // namespace

// The defaults for `startFolder` serve as fallback for each option, and an empty string for the
// two folders.
Settings LoadOptions(const std::string& ini, const std::string& startFolder) {
  namespace p = px::profile;
  Settings s;
  s.options = drillscan::DefaultOptions(startFolder);
  const drillscan::CheckerOptions d = s.options;
  s.options.bDisplayFoundElements = p::GetInt(ini, kSection, "bDisplayFoundElements", d.bDisplayFoundElements);
  s.options.bDisplayUnfoundElements =
      p::GetInt(ini, kSection, "bDisplayUnfoundElements", d.bDisplayUnfoundElements);
  s.options.bDisplayDetails = p::GetInt(ini, kSection, "bDisplayDetails", d.bDisplayDetails);
  s.options.sz_ReportFilePath = p::GetString(ini, kSection, "sz_ReportFilePath", d.sz_ReportFilePath);
  if (s.options.sz_ReportFilePath.size() > kReportPathMax) s.options.sz_ReportFilePath.resize(kReportPathMax);
  s.databasePath = p::GetString(ini, kSection, "m_database_path", "");
  s.lessonPlansPath = p::GetString(ini, kSection, "m_lesson_plans_path", "");
  return s;
}

bool SaveOptions(const std::string& ini, const Settings& s) {
  // The user's configuration folder may not exist yet (a fresh account).
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::path(ini).parent_path();
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  // create_directories reports no error for a folder that already exists, so `ec` means a real
  // failure. A bare file name has no folder to create.
  if (ec) return false;
  return px::profile::WriteKeys(
      ini, kSection,
      {{"bDisplayFoundElements", std::to_string(s.options.bDisplayFoundElements)},
       {"bDisplayUnfoundElements", std::to_string(s.options.bDisplayUnfoundElements)},
       {"bDisplayDetails", std::to_string(s.options.bDisplayDetails)},
       {"sz_ReportFilePath", s.options.sz_ReportFilePath},
       {"m_database_path", s.databasePath},
       {"m_lesson_plans_path", s.lessonPlansPath}});
}

// Answers 0 when printed, 1 when the painter cannot begin or the layout fails. `pages` may be
// null; it is zeroed first, so a failure leaves 0 there.
int32_t PrintReportOn(QPrinter& printer, const std::string& report, int32_t* pages) {
  if (pages) *pages = 0;
  printer.setDocName(QStringLiteral("Report print"));
  QPainter painter;
  if (!painter.begin(&printer)) return 1;
  QtReportDevice dev(printer, painter);
  drillscan::ReportLayout layout;
  if (!drillscan::LayoutReport(dev, layout)) {
    painter.end();
    return 1;
  }
  int32_t n = 0;
  size_t pos = 0;
  // Prints at least one page, even for an empty report. Each call answers where the next page
  // starts, and newPage comes before every page but the first, so no blank sheet follows the last.
  do {
    if (n > 0) printer.newPage();
    pos = drillscan::PrintReportPage(dev, layout, report, pos);
    ++n;
  } while (pos < report.size());
  painter.end();
  if (pages) *pages = n;
  return 0;
}

// `host` is borrowed for every run and must outlive the dialog; `startFolder` serves only the
// default options.
MainDialog::MainDialog(std::string ini, std::string startFolder, HostRecord* host,
                       QWidget* parent)
    : QDialog(parent), ini_(std::move(ini)), host_(host) {
  setWindowTitle(QString::fromLatin1(kProgramName));
  settings_ = LoadOptions(ini_, startFolder);
  // PrintReportOn prints the whole report and looks at no page range, so the choices that would
  // limit it are switched off.
  printRun_ = [](QPrinter& printer, QWidget* parent) {
    QPrintDialog dlg(&printer, parent);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dlg.setPrintRange(QAbstractPrintDialog::AllPages);
    return dlg.exec();
  };

  menu_ = new QMenuBar(this);
  QMenu* file = menu_->addMenu(QStringLiteral("&File"));
  connect(file->addAction(QStringLiteral("Options...")), &QAction::triggered, this, &MainDialog::Options);
  printAction_ = file->addAction(QStringLiteral("Print report"));
  printAction_->setEnabled(false);
  connect(printAction_, &QAction::triggered, this, [this] { PrintCommand(); });
  file->addSeparator();
  connect(file->addAction(QStringLiteral("Exit")), &QAction::triggered, this, &QDialog::reject);
  QMenu* help = menu_->addMenu(QStringLiteral("&Help"));
  help->addAction(QStringLiteral("Help Topics ..."))->setEnabled(false);  // no help file
  help->addAction(QStringLiteral("Help Index ..."))->setEnabled(false);
  help->addSeparator();
  connect(help->addAction(QStringLiteral("About")), &QAction::triggered, this, &MainDialog::About);

  // Holds the controls in one widget beside the menu bar, so EnableMain can switch them together.
  body_ = new QWidget(this);
  plans_ = new QLineEdit(PathText(settings_.lessonPlansPath), body_);
  plans_->setObjectName(QString::number(kIdPlansPath));
  database_ = new QLineEdit(PathText(settings_.databasePath), body_);
  database_->setObjectName(QString::number(kIdDatabasePath));
  auto* browsePlans = new QPushButton(QStringLiteral("Browse"), body_);
  browsePlans->setObjectName(QString::number(kIdBrowsePlans));
  auto* browseDb = new QPushButton(QStringLiteral("Browse"), body_);
  browseDb->setObjectName(QString::number(kIdBrowseDatabase));
  check_ = new QPushButton(QStringLiteral("Check"), body_);
  check_->setObjectName(QString::number(kIdCheck));
  // Enter in a path field therefore starts a check.
  check_->setDefault(true);
  auto* quit = new QPushButton(QStringLiteral("Quit"), body_);
  quit->setObjectName(QString::number(kIdQuit));
  box_ = new QPlainTextEdit(body_);
  box_->setObjectName(QString::number(kIdReportBox));
  box_->setReadOnly(true);
  box_->setLineWrapMode(QPlainTextEdit::NoWrap);
  box_->setMinimumSize(640, 300);
  // Seven tab stops on the report's columns.
  const int32_t avg = QFontMetrics(box_->font()).averageCharWidth();
  QTextOption opt = box_->document()->defaultTextOption();
  QList<qreal> stops;
  // With an average width of 7 pixels, the first stops fall at 19 * 7 = 133 and 45 * 7 = 315.
  for (int32_t c : kTabChars) stops.append(static_cast<qreal>(c * avg));
  opt.setTabArray(stops);
  box_->document()->setDefaultTextOption(opt);

  auto* grid = new QGridLayout(body_);
  grid->addWidget(new QLabel(QStringLiteral("Lesson plans"), body_), 0, 0);
  grid->addWidget(plans_, 0, 1);
  grid->addWidget(browsePlans, 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("Database"), body_), 1, 0);
  grid->addWidget(database_, 1, 1);
  grid->addWidget(browseDb, 1, 2);
  grid->addWidget(check_, 0, 3);
  grid->addWidget(quit, 1, 3);
  grid->addWidget(box_, 2, 0, 1, 4);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu_);
  layout->addWidget(body_);

  connect(browsePlans, &QPushButton::clicked, this, &MainDialog::BrowsePlans);
  connect(browseDb, &QPushButton::clicked, this, &MainDialog::BrowseDatabase);
  connect(check_, &QPushButton::clicked, this, &MainDialog::Check);
  connect(quit, &QPushButton::clicked, this, &QDialog::reject);
}

// Takes back the wait cursors still set, as they belong to the application and would outlast the
// dialog.
MainDialog::~MainDialog() {
  while (waits_ > 0) WaitCursor(false);
}

// Paths come from the fields as they read now; settings_ keeps the loaded ones, and only its
// options are updated.
Settings MainDialog::Current() const {
  Settings s = settings_;
  s.lessonPlansPath = PathBytes(plans_->text());
  s.databasePath = PathBytes(database_->text());
  return s;
}

void MainDialog::Save() {
  if (saved_) return;
  // Raised before the write, so another done(), even while the failure message is up, neither
  // writes nor tells again.
  saved_ = true;
  if (!SaveOptions(ini_, Current()))
    Tell("The settings could not be saved in " + ini_ + ": they are lost when Drillscan ends.");
}

// Exit, Quit and closing the window all end here through reject(), which makes it the one place to
// save. The progress dialog is a window of its own and has to be hidden too.
void MainDialog::done(int r) {
  Save();
  if (progress_) progress_->hide();
  QDialog::done(r);
}

void MainDialog::Tell(const std::string& text) {
  px::qt::ShowMessage(this, {kProgramName, px::qt::MessageIcon::None, px::qt::Buttons::Ok, text});
}

void MainDialog::BrowsePlans() {
  std::string folder;
  if (BrowseForFolder(this, run_, "Select lesson plans directory", PathBytes(plans_->text()), folder))
    plans_->setText(PathText(folder));
}

void MainDialog::BrowseDatabase() {
  std::string folder;
  if (BrowseForFolder(this, run_, "Select database directory", PathBytes(database_->text()), folder))
    database_->setText(PathText(folder));
}

void MainDialog::Options() {
  OptionsDialog dlg(settings_.options, run_, this);
  // Cancel drops the edited copy. Accepted options apply to the next check and reach the ini file
  // when the main dialog ends.
  if (run_(dlg) == QDialog::Accepted) settings_.options = dlg.options();
}

void MainDialog::About() {
  AboutDialog dlg(this);
  run_(dlg);
}

void MainDialog::Check() {
  // Stop or Close in an earlier run leaves the flag raised, and the new run would end at its first
  // Pump.
  stop_ = false;
  drillscan::RunInput in;
  in.lessonPlansFolder = PathBytes(plans_->text());
  in.databaseFolder = PathBytes(database_->text());
  in.options = settings_.options;
  in.host = host_;
  // `cycle_` goes in and comes back in the result, so the dates last shown survive a database
  // without any.
  drillscan::RunResult res = drillscan::CheckLessonPlans(in, *this, *states_, cycle_);
  cycle_ = res.cycle;
  box_->setPlainText(DisplayText(res.display));
  if (res.ran) {
    reportExists_ = true;
    printAction_->setEnabled(true);
  }
  // A check that did not run builds no report: Print report keeps the
  // last one.
  std::string report = std::move(last_.report);
  // Replaces the whole record, which is why the old report was moved aside first. It also empties
  // `res`, so cycle and display had to be taken before.
  last_ = std::move(res);
  if (!last_.ran) last_.report = std::move(report);
}

// Serves both the menu and the progress dialog's button. Answers 1 only when printing fails;
// nothing to print or a cancelled dialog gives 0.
int32_t MainDialog::PrintCommand() {
  if (!reportExists_ || last_.report.empty()) {
    Tell("Nothing to print !");
    return 0;
  }
  QPrinter printer(QPrinter::HighResolution);
  if (printRun_(printer, this) != QDialog::Accepted) return 0;
  if (PrintReportOn(printer, last_.report) != 0) {
    Tell("Can't print !");
    return 1;
  }
  return 0;
}

// Created once and owned by this dialog. It shares stop_: its button raises the flag, Check clears
// it and Pump reads it.
ProgressDialog* MainDialog::EnsureProgress() {
  if (!progress_) progress_ = new ProgressDialog(stop_, [this] { PrintCommand(); }, this);
  return progress_;
}

void MainDialog::Message(const std::string& text) { Tell(text); }

void MainDialog::WaitCursor(bool on) {
  // Qt stacks override cursors. Counting our own keeps a surplus WaitCursor(false) from removing
  // one set elsewhere.
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ++waits_;
  } else if (waits_ > 0) {
    QApplication::restoreOverrideCursor();
    --waits_;
  }
}

// The progress dialog stays usable: only the main dialog's own controls
// and menu are disabled.
void MainDialog::EnableMain(bool on) {
  body_->setEnabled(on);
  menu_->setEnabled(on);
}
// The button lies in body_, so enabling it has no effect until EnableMain(true) as well.
void MainDialog::EnableCheck(bool on) { check_->setEnabled(on); }
void MainDialog::ShowCycle(const drillscan::CycleFields& fields) { EnsureProgress()->ShowCycle(fields); }
void MainDialog::StartProgress(int32_t plans) { EnsureProgress()->Start(plans); }
void MainDialog::StopButtonText(const std::string& text) { EnsureProgress()->SetStopText(text); }
void MainDialog::EnablePrint(bool on) { EnsureProgress()->EnablePrint(on); }
void MainDialog::Summary(const std::string& text) { EnsureProgress()->SetSummary(text); }
void MainDialog::Progress(int32_t index) { EnsureProgress()->SetProgress(index); }

// The flag is read after the events, so a Stop click handled in this call is answered at once.
bool MainDialog::Pump() {
  QApplication::processEvents();
  return stop_;
}

}  // namespace drillscan_qt
