// "Ordovix database Viewer": the multiple-document frame with its menus,
// tool bar, status bar, recent files and saved placement.
#pragma once
#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "bdd_view.h"
#include "frame_profile.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMimeData;
class QPrinter;
class QToolBar;

namespace tabview {

inline constexpr const char* kAppTitle = "Ordovix database Viewer";

class MainFrame : public QMainWindow {
  Q_OBJECT
 public:
  MainFrame(RelationAccess& bdd, std::string iniPath, QWidget* parent = nullptr);
  ~MainFrame() override;

  // Opens the file the command line names (if any), then shows the frame
  // placed as the profile says.
  void Start(const QStringList& args);
  void RestorePlacement();
  // Writes the placement and the recent files.
  void SavePlacement();

  bool OpenFile(const QString& path);
  bool NewDocument();
  void CloseDocument(DocObject* doc);
  // Opens every local file dropped on the frame.
  void OpenDropped(const QMimeData& mime);
  QMdiSubWindow* NewWindow(DocObject* doc);

  // The relation-name question (the name dialog unless replaced).
  void SetNamePrompt(CBDDDoc::NamePrompt prompt) { prompt_ = std::move(prompt); }

  BddView* ActiveView() const;
  DocObject* ActiveDoc() const;
  const std::vector<std::unique_ptr<DocObject>>& Documents() const { return docs_; }
  QMdiArea* mdiArea() const { return mdi_; }
  QToolBar* toolBar() const { return tool_; }
  const std::vector<std::string>& RecentFiles() const { return recent_; }
  QAction* action(int32_t command) const;
  QPrinter& printer() { return *printer_; }

  // Commands by their numbers.
  enum Command : int32_t {
    kNew = 57600, kOpen = 57601, kClose = 57602, kSave = 57603, kPrintSetup = 57606,
    kPageSetup = 57605, kPrint = 57607, kPreview = 57609, kExit = 57665,
    kCapture = 32772, kAbort = 32774, kToolBar = 59392, kStatusBar = 59393,
    kWindowNew = 57648, kArrange = 57649, kCascade = 57650, kTile = 57651,
    kHelpTopics = 57666, kHelpIndex = 57667, kAbout = 57664, kHelp = 57670, kContextHelp = 57669,
  };

 protected:
  void closeEvent(QCloseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  QAction* MakeAction(int32_t command, const QString& text, const QString& prompt = {});
  void BuildMenus();
  void UpdateCommands();
  void UpdateTitle();
  void Report(const std::string& text);
  std::vector<QMdiSubWindow*> WindowsOf(DocObject* doc, QMdiSubWindow* skip = nullptr) const;
  void WindowClosed(DocObject* doc, QMdiSubWindow* closing);
  // Takes an opened or new document: its commands, the menus and its first window.
  void AddDocument(std::unique_ptr<DocObject> doc);

  RelationAccess& bdd_;
  std::string ini_;
  CBDDDoc::NamePrompt prompt_;
  QMdiArea* mdi_;
  QToolBar* tool_;
  QLabel* lockLabels_[3];
  std::unique_ptr<QPrinter> printer_;
  std::vector<std::unique_ptr<DocObject>> docs_;
  std::vector<std::string> recent_;
  std::vector<std::pair<int32_t, QAction*>> actions_;
  int32_t untitled_ = 0;
};

}  // namespace tabview
