/*
 * Builds the program's secondary windows and turns byte strings into the text they show. Dialogs
 * that need an answer run through a caller-supplied DialogRunner, so one code path serves both the
 * real modal loop and a replacement. The options dialog edits its own copy through widget signals,
 * and the caller reads that copy back on acceptance. The progress dialog is driven by setter calls
 * and reports back two ways: a bool it holds by reference and a print callback. Paths pass through
 * the local 8-bit codec in both directions, while report text needs a mixed UTF-8 and Windows-1252
 * decoding.
 */
#include "dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "pxqt/text1252.h"
#include "report_print.h"

namespace drillscan_qt {

namespace {

// Path names are the file system's bytes, not Windows-1252 text.
QString PathText(const std::string& path) { return QString::fromLocal8Bit(path); }

// `parent` owns the label and deletes it; the object name makes it reachable by control number.
QLabel* Field(QWidget* parent, int32_t id) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::number(id));
  return l;
}

}  // namespace

int RunModal(QDialog& d) { return d.exec(); }

// Takes one slash only: "/a/b//" becomes "/a/b/". The size test keeps "/" from becoming empty,
// which BrowseForFolder would read as no folder given.
std::string WithoutTrailingSlash(std::string path) {
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// `folder` is written only on success, so after a cancel the caller's value stands.
bool BrowseForFolder(QWidget* parent, const DialogRunner& run, const char* title,
                     const std::string& current, std::string& folder) {
  QFileDialog chooser(parent);
  chooser.setWindowTitle(QString::fromLatin1(title));
  chooser.setOption(QFileDialog::DontUseNativeDialog);
  chooser.setFileMode(QFileDialog::Directory);
  chooser.setOption(QFileDialog::ShowDirsOnly);
  // The current folder preselected in its parent ("/" shown as itself).
  const std::string start = WithoutTrailingSlash(current);
  if (start.empty()) {
    chooser.setDirectory(QDir::currentPath());
  } else if (start == "/") {
    chooser.setDirectory(QStringLiteral("/"));
  } else {
    const QFileInfo info(PathText(start));
    // "/data/plans" opens the chooser in "/data" with "plans" selected. A relative path is
    // resolved against the process's current directory.
    chooser.setDirectory(info.absolutePath());
    chooser.selectFile(info.fileName());
  }
  if (run(chooser) != QDialog::Accepted) return false;
  const QStringList chosen = chooser.selectedFiles();
  if (chosen.isEmpty()) return false;
  folder = WithoutTrailingSlash(chosen.front().toLocal8Bit().toStdString());
  return true;
}

// Bytes wait in `cp1252` until a UTF-8 sequence interrupts them, and the waiting run is then
// converted first to keep the order. With bytes 41 C3 A9 E9, the 41 waits, C3 A9 follows it as one
// character, and the lone E9 is read as Windows-1252 at the end.
QString ReportText(const std::string& bytes) {
  QString out;
  std::string cp1252;  // bytes read as Windows-1252, not yet converted
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (size_t i = 0; i < bytes.size();) {
    // A length of 0 means that no sequence starts at this byte, which then joins the Windows-1252
    // run. ASCII goes the same way, as both encodings agree below 0x80. Either branch moves `i`
    // on, so the loop ends.
    const size_t len = p[i] < 0x80 ? 0 : drillscan::Utf8Sequence(p + i, bytes.size() - i);
    if (len == 0) {
      cp1252 += bytes[i++];
      continue;
    }
    out += px::qt::FromCp1252(cp1252);
    cp1252.clear();
    out += QString::fromUtf8(bytes.data() + i, static_cast<qsizetype>(len));
    i += len;
  }
  // Bytes after the last sequence are still waiting here and would be lost without this
  // conversion.
  return out + px::qt::FromCp1252(cp1252);
}

// Drops every CR, even one with no LF after it, before the text is decoded.
QString DisplayText(const std::string& text) {
  std::string t;
  t.reserve(text.size());
  for (char c : text)
    if (c != '\r') t += c;
  return ReportText(t);
}

// ---- options ---------------------------------------------------------------

OptionsDialog::OptionsDialog(const drillscan::CheckerOptions& options, DialogRunner run,
                             QWidget* parent)
    : QDialog(parent), options_(options), run_(std::move(run)) {
  setWindowTitle(QStringLiteral("Options"));
  auto* group = new QGroupBox(QStringLiteral("Report options"), this);
  found_ = new QCheckBox(QStringLiteral("Display found elements"), group);
  found_->setObjectName(QString::number(kIdFoundBox));
  // Non-zero counts as checked. A stored 2 stays 2 until the box is toggled, and is 0 or 1 from
  // then on.
  found_->setChecked(options_.bDisplayFoundElements != 0);
  unfound_ = new QCheckBox(QStringLiteral("Display unfound elements"), group);
  unfound_->setObjectName(QString::number(kIdUnfoundBox));
  unfound_->setChecked(options_.bDisplayUnfoundElements != 0);
  path_ = new QLineEdit(PathText(options_.sz_ReportFilePath), group);
  path_->setObjectName(QString::number(kIdPlansPath));
  path_->setMaxLength(199);
  // wide enough to read a path of some depth
  path_->setMinimumWidth(path_->fontMetrics().averageCharWidth() * 60);
  auto* browse = new QPushButton(QStringLiteral("Browse"), group);
  browse->setObjectName(QString::number(kIdBrowseReport));
  auto* row = new QHBoxLayout;
  row->addWidget(path_);
  row->addWidget(browse);
  auto* g = new QVBoxLayout(group);
  g->addWidget(found_);
  g->addWidget(unfound_);
  g->addWidget(new QLabel(QStringLiteral("Report file :"), group));
  g->addLayout(row);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(buttons);

  // Connected only after the widgets were filled, so filling them does not write back into
  // options_. From here on each edit goes straight into the copy, and OK has nothing left to
  // collect.
  connect(found_, &QCheckBox::toggled, this,
          [this](bool on) { options_.bDisplayFoundElements = on ? 1 : 0; });
  connect(unfound_, &QCheckBox::toggled, this,
          [this](bool on) { options_.bDisplayUnfoundElements = on ? 1 : 0; });
  connect(path_, &QLineEdit::textChanged, this, [this](const QString& t) {
    options_.sz_ReportFilePath = t.toLocal8Bit().toStdString();
  });
  connect(browse, &QPushButton::clicked, this, &OptionsDialog::Browse);
}

void OptionsDialog::Browse() {
  // The picker starts in the report's folder.
  std::string current = options_.sz_ReportFilePath;
  // "/home/u/report.txt" starts the picker in "/home/u". A bare file name gives an empty folder,
  // and the picker then opens in the process's current directory.
  size_t slash = current.rfind('/');
  current = slash == std::string::npos ? std::string() : current.substr(0, slash);
  std::string folder;
  if (!BrowseForFolder(this, run_, "Select report file directory", current, folder)) return;
  // The file name becomes report.txt whatever it was before. The root counts as an empty prefix,
  // giving "/report.txt" and not "//report.txt".
  const std::string path = (folder == "/" ? std::string() : folder) + "/report.txt";
  // setText emits textChanged, and that connection stores the path in options_.
  path_->setText(PathText(path.substr(0, 199)));
}

// ---- about -----------------------------------------------------------------

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About ..."));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Drillscan"), this));
  layout->addWidget(new QLabel(QStringLiteral("Version 1.0"), this));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

// ---- progress --------------------------------------------------------------

ProgressDialog::ProgressDialog(bool& stop, std::function<void()> print, QWidget* parent)
    : QDialog(parent), stop_(stop) {
  setWindowTitle(QStringLiteral("Drillscan"));
  // Modeless, so the check can go on while the window is up; its buttons answer when the run
  // processes events.
  setModal(false);
  auto* db = new QGroupBox(QStringLiteral("Database"), this);
  auto* dbForm = new QFormLayout(db);
  dbPath_ = Field(db, kIdDbPath);
  from_ = Field(db, kIdFrom);
  to_ = Field(db, kIdTo);
  cycle_ = Field(db, kIdCycle);
  dbForm->addRow(QStringLiteral("Path :"), dbPath_);
  dbForm->addRow(QStringLiteral("From :"), from_);
  dbForm->addRow(QStringLiteral("To :"), to_);
  dbForm->addRow(QStringLiteral("Cycle :"), cycle_);
  auto* lp = new QGroupBox(QStringLiteral("Lesson plans"), this);
  auto* lpForm = new QFormLayout(lp);
  lpPath_ = Field(lp, kIdLpPath);
  found_ = Field(lp, kIdPlansFound);
  lpForm->addRow(QStringLiteral("Path :"), lpPath_);
  lpForm->addRow(QStringLiteral("Lesson plans found :"), found_);
  bar_ = new QProgressBar(this);
  bar_->setObjectName(QString::number(kIdProgressBar));
  summary_ = Field(this, kIdSummary);
  summary_->setWordWrap(true);
  summary_->setMinimumHeight(48);
  stopClose_ = new QPushButton(QStringLiteral("Stop"), this);
  stopClose_->setObjectName(QString::number(kIdStopClose));
  print_ = new QPushButton(QStringLiteral("Print report"), this);
  print_->setObjectName(QString::number(kIdProgressPrint));
  print_->setEnabled(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(stopClose_);
  buttons->addWidget(print_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(db);
  layout->addWidget(lp);
  layout->addWidget(bar_);
  layout->addWidget(summary_);
  layout->addLayout(buttons);
  // The click only raises the flag. The run has to poll it to stop, and the owner has to clear it
  // before the next run.
  connect(stopClose_, &QPushButton::clicked, this, [this] {
    hide();
    stop_ = true;
  });
  connect(print_, &QPushButton::clicked, this, [print = std::move(print)] { print(); });
}

// Paths are file system bytes while the dates are Windows-1252 text, hence two converters.
void ProgressDialog::ShowCycle(const drillscan::CycleFields& f) {
  dbPath_->setText(PathText(f.databasePath));
  from_->setText(px::qt::FromCp1252(f.from));
  to_->setText(px::qt::FromCp1252(f.to));
  cycle_->setText(QString::number(f.cycle));
  lpPath_->setText(PathText(f.lessonPlansPath));
  show();
}

// The dialog is reused from run to run, so this resets the bar and shows the window again if a
// click had hidden it.
void ProgressDialog::Start(int32_t plans) {
  // The bar counts the plans done: a range of 0..0, as one plan would give
  // by its index, draws as a busy bar that never fills.
  bar_->setRange(0, plans > 0 ? plans : 1);
  bar_->setValue(0);
  found_->setText(QString::number(plans));
  show();
}

// Changes the caption alone: whatever the button says, a click hides the window and raises the
// stop flag.
void ProgressDialog::SetStopText(const std::string& text) {
  stopClose_->setText(QString::fromLatin1(text.c_str()));
}
void ProgressDialog::EnablePrint(bool on) { print_->setEnabled(on); }
void ProgressDialog::SetSummary(const std::string& text) { summary_->setText(DisplayText(text)); }
// `index` counts from 0. With 3 plans the range is 0..3, and index 2, the last one, fills the bar.
void ProgressDialog::SetProgress(int32_t index) { bar_->setValue(index + 1); }

}  // namespace drillscan_qt
