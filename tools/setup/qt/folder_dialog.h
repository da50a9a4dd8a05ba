// The folder browser's Qt form: the path line (110), the root list (112)
// and the folder tree (1001), whose items are read at their first expansion.
#pragma once
#include <QDialog>
#include <memory>

#include "pxsetup/folders.h"

class QComboBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace pxsetup_qt {

class FolderBrowserDialog : public QDialog {
  Q_OBJECT
 public:
  // Captioned by the program string `captionString`, started on `start`.
  FolderBrowserDialog(px::setup::FolderSource& source, int32_t captionString,
                      const std::string& start, QWidget* parent = nullptr);
  px::setup::FolderBrowser& browser() { return browser_; }
  QLabel* pathLine() const { return path_; }
  QComboBox* rootList() const { return roots_; }
  QTreeWidget* tree() const { return tree_; }
  std::string GetChosenFolder() const { return browser_.GetChosenFolder(); }
  // OK with a folder whose path no folder key can hold says so and stays open.
  void done(int r) override;

 private:
  void RootChosen(int index);
  void Rebuild();
  void AddChildren(QTreeWidgetItem* item, px::setup::FolderNode& node);
  void ShowPath();

  px::setup::FolderBrowser browser_;
  QLabel* path_;
  QComboBox* roots_;
  QTreeWidget* tree_;
  bool programSelect_ = false;
};

}  // namespace pxsetup_qt
