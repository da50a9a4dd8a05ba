// The converter's main window "Navconv V3.22": a fixed-size picture, the
// menus of its commands and the settings kept in its profile. The file
// chooser and the modal dialogs go through replaceable runners, so tests can
// answer them.
#pragma once
#include <QImage>
#include <QMainWindow>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "navconv/program.h"

class QAction;
class QMenu;
class QFileDialog;

namespace navconv_qt {

class ProgressDialog;

// The picture of the main window, the project's own.
QImage MakePicture();

// Sets up the chooser of the listing: "Open file ASCII-FMS", one filter
// "ASCII-FMS (*.*)" that lists every file, an existing file, started on `start`.
void SetUpListingDialog(QFileDialog& dialog, const QString& start);

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Shows a modal dialog: its result (exec unless replaced).
  using DialogRunner = std::function<int(QDialog&)>;

  // Settings from `iniPath`; `startFolder` is the default destination and
  // where the destination dialog falls back.
  MainWindow(std::string iniPath, std::string startFolder, QWidget* parent = nullptr);
  // Writes the settings back to the profile.
  ~MainWindow() override;

  void SetDialogRunner(DialogRunner run) { run_ = std::move(run); }

  // Commands by their numbers.
  enum Command : int32_t {
    kExit = 57665, kDestination = 57603, kCreate = 57601, kUpdate = 40008,
    kTarget = 40023, kSelection = 40022, kHelpIndex = 57670, kAbout = 57664,
  };
  QAction* action(int32_t command) const;

  void RunConversion(bool update);
  void ChooseDestination();
  void ChooseTarget();
  void ChooseOutput();
  void About();
  // One message box of the stop kind for a converter code (none for 0); the
  // file and line the fault lies in on a line of its own below the text,
  // and with `pending` (a save that had taken effect) kTextPartlyInPlace.
  void ShowConvError(int32_t code, const std::string& place = {}, bool pending = false,
                     const std::string& recovery = {});

  const navconv::Settings& settings() const { return settings_; }
  const std::string& listingPath() const { return listing_; }
  ProgressDialog* progress() const { return progress_; }
  bool converting() const { return busy_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QAction* AddCommand(QMenu* menu, int32_t command, const char* text);
  std::string Caption() const;

  std::string ini_;
  std::string startFolder_;
  navconv::Settings settings_;
  std::string listing_;  // kept from one command to the next
  QWidget* picture_;
  ProgressDialog* progress_;
  DialogRunner run_;
  bool busy_ = false;
  std::vector<std::pair<int32_t, QAction*>> actions_;
};

}  // namespace navconv_qt
