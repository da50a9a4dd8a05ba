// Drillscan's dialogs: the folder picker, Options, About and the modeless
// progress dialog. Widgets carry their control numbers as object names.
#pragma once
#include <QDialog>
#include <functional>
#include <string>

#include "drillscan/core.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace drillscan_qt {

constexpr const char* kProgramName = "Drillscan";

// Control numbers.
enum Control : int32_t {
  kIdBrowsePlans = 1000,
  kIdBrowseDatabase = 1001,
  kIdPlansPath = 1002,  // also the Options dialog's report path
  kIdDatabasePath = 1003,
  kIdCheck = 1005,
  kIdReportBox = 1006,
  kIdProgressBar = 1008,
  kIdFrom = 1009,
  kIdTo = 1010,
  kIdPlansFound = 1011,
  kIdDbPath = 1012,
  kIdCycle = 1013,
  kIdLpPath = 1014,
  kIdSummary = 1015,
  kIdFoundBox = 1018,
  kIdUnfoundBox = 1019,
  kIdBrowseReport = 1020,
  kIdStopClose = 1022,
  kIdProgressPrint = 3,
  kIdQuit = 2,
};

// Runs a modal dialog and answers its result; tests replace it to answer
// the dialogs (folder pickers, Options, About, the print dialog).
using DialogRunner = std::function<int(QDialog&)>;
int RunModal(QDialog& d);

// The folder picker: a non-native directory chooser titled `title` with
// `current` preselected. Answers true and sets `folder` (one trailing "/"
// removed, "/" itself kept) when a folder was chosen.
bool BrowseForFolder(QWidget* parent, const DialogRunner& run, const char* title,
                     const std::string& current, std::string& folder);
// The chosen path without one trailing "/" ("/" stays).
std::string WithoutTrailingSlash(std::string path);

// "Options": a copy of the options, replaced by the caller on OK only.
class OptionsDialog : public QDialog {
  Q_OBJECT
 public:
  OptionsDialog(const drillscan::CheckerOptions& options, DialogRunner run,
                QWidget* parent = nullptr);
  const drillscan::CheckerOptions& options() const { return options_; }

 private:
  void Browse();

  drillscan::CheckerOptions options_;
  DialogRunner run_;
  QCheckBox* found_;
  QCheckBox* unfound_;
  QLineEdit* path_;
};

// "About ...".
class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

// The run's progress: database cycle, plans found, bar and summary. Stop /
// Close hides it and sets the stop flag; "Print report" asks the main
// dialog to print.
class ProgressDialog : public QDialog {
  Q_OBJECT
 public:
  ProgressDialog(bool& stop, std::function<void()> print, QWidget* parent = nullptr);
  void ShowCycle(const drillscan::CycleFields& f);
  void Start(int32_t plans);
  void SetStopText(const std::string& text);
  void EnablePrint(bool on);
  void SetSummary(const std::string& text);
  void SetProgress(int32_t index);

 private:
  bool& stop_;
  QLabel* dbPath_;
  QLabel* from_;
  QLabel* to_;
  QLabel* cycle_;
  QLabel* lpPath_;
  QLabel* found_;
  QProgressBar* bar_;
  QLabel* summary_;
  QPushButton* stopClose_;
  QPushButton* print_;
};

// A report's text as a widget or the printer shows it. It mixes the texts
// of the database and the state files (Windows-1252 bytes) with the folder
// names the file system gave (UTF-8, as the path fields read them): a
// well-formed UTF-8 sequence of a character past ASCII reads as that
// character, every other byte as Windows-1252. No Windows-1252 text of a
// report (idents, codes, the program's own lines) forms such a sequence.
QString ReportText(const std::string& bytes);
// The same of a display text, CRLF lines made LF.
QString DisplayText(const std::string& text);

}  // namespace drillscan_qt
