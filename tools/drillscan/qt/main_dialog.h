// Drillscan's main dialog: the two folders, Check, the report box, the menu
// and the run's windows (the core's RunUi). Settings are in Drillscan.ini.
#pragma once
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "dialogs.h"
#include "drillscan/run.h"

class QAction;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace drillscan_qt {

// The settings of section "Options".
struct Settings {
  drillscan::CheckerOptions options;
  std::string databasePath, lessonPlansPath;
};
// Reads the six keys, each missing one with its default.
Settings LoadOptions(const std::string& ini, const std::string& startFolder);
// Writes the six keys together; false when the file cannot be written.
bool SaveOptions(const std::string& ini, const Settings& s);

// Shows the print dialog on the printer; tests answer it instead.
using PrintDialogRunner = std::function<int(QPrinter&, QWidget*)>;

// Prints `report` on `printer` as a paged table. 0 done, 1 when the printer
// cannot be used; `pages` gets the number printed.
int32_t PrintReportOn(QPrinter& printer, const std::string& report, int32_t* pages = nullptr);

class MainDialog : public QDialog, private drillscan::RunUi {
  Q_OBJECT
 public:
  // `ini` is the settings file, `startFolder` the folder of the default
  // report path; `host` the checker's host record.
  MainDialog(std::string ini, std::string startFolder, HostRecord* host,
             QWidget* parent = nullptr);
  ~MainDialog() override;

  void SetDialogRunner(DialogRunner run) { run_ = std::move(run); }
  void SetPrintDialogRunner(PrintDialogRunner run) { printRun_ = std::move(run); }
  void SetPlanStates(drillscan::PlanStates* states) { states_ = states; }

  // The commands.
  void Check();
  void Options();
  void About();
  // 0 printed or cancelled (or nothing to print), 1 when it failed.
  int32_t PrintCommand();
  void BrowsePlans();
  void BrowseDatabase();

  const drillscan::CheckerOptions& options() const { return settings_.options; }
  const drillscan::RunResult& lastRun() const { return last_; }
  bool reportExists() const { return reportExists_; }
  QAction* printAction() const { return printAction_; }
  QMenuBar* menuBar() const { return menu_; }
  ProgressDialog* progress() const { return progress_; }

  // Saves the settings (done when the dialog closes).
  void Save();

 protected:
  void done(int r) override;

 private:
  void Tell(const std::string& text);
  Settings Current() const;
  // RunUi
  void Message(const std::string& text) override;
  void WaitCursor(bool on) override;
  void EnableMain(bool on) override;
  void EnableCheck(bool on) override;
  void ShowCycle(const drillscan::CycleFields& fields) override;
  void StartProgress(int32_t plans) override;
  void StopButtonText(const std::string& text) override;
  void EnablePrint(bool on) override;
  void Summary(const std::string& text) override;
  void Progress(int32_t index) override;
  bool Pump() override;
  ProgressDialog* EnsureProgress();

  std::string ini_;
  Settings settings_;
  HostRecord* host_;
  DialogRunner run_ = RunModal;
  PrintDialogRunner printRun_;
  drillscan::A320States a320_;
  drillscan::PlanStates* states_ = &a320_;
  drillscan::RunResult last_;
  drillscan::CycleFields cycle_;
  bool reportExists_ = false;
  bool stop_ = false;
  bool saved_ = false;
  int32_t waits_ = 0;

  QWidget* body_;
  QMenuBar* menu_;
  QLineEdit* plans_;
  QLineEdit* database_;
  QPushButton* check_;
  QPlainTextEdit* box_;
  QAction* printAction_;
  ProgressDialog* progress_ = nullptr;
};

}  // namespace drillscan_qt
