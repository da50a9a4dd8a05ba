// The converter's dialogs: destination path, target trainer, output data
// selection, results and about. Widgets carry their control numbers as
// object names.
#pragma once
#include <QDialog>
#include <string>
#include <vector>

#include "navconv/program.h"

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace navconv_qt {

// Control numbers.
enum Control : int32_t {
  kIdDestList = 1008,
  kIdDestPath = 1010,
  kIdTarget0 = 1049,
  kIdTarget1 = 1050,
};
// The check box of each switch, in switch order.
extern const int32_t kSwitchBoxes[navconv::kSwitchCount];

// "Destination path": the folder shown, its sub-folders with "..", a double
// click entering one. Messages go through px::qt with `caption`.
class DestinationDialog : public QDialog {
  Q_OBJECT
 public:
  // Starts on `dest`; one that cannot be entered shows "Unknown path" and
  // starts on `fallback`.
  DestinationDialog(const std::string& dest, const std::string& fallback,
                    const std::string& caption, QWidget* parent = nullptr);
  // The destination chosen: the path without its trailing separator.
  std::string Destination() const;
  const std::string& path() const { return path_; }
  QListWidget* list() const { return list_; }
  QLabel* pathLabel() const { return label_; }
  // Enters the entry as a double click does.
  void Enter(const QString& entry);

 private:
  // Lists `folder`; false (path kept) when it cannot be listed.
  bool Fill(const std::string& folder);

  std::string caption_;
  std::string path_;  // with its trailing separator
  QLabel* label_;
  QListWidget* list_;
};

// "Target trainer": two radio buttons.
class TargetDialog : public QDialog {
  Q_OBJECT
 public:
  TargetDialog(int32_t target, QWidget* parent = nullptr);
  int32_t Target() const;

 private:
  QRadioButton* buttons_[2];
};

// "Output data selection": one box per switch.
class SelectionDialog : public QDialog {
  Q_OBJECT
 public:
  SelectionDialog(const navconv::Switches& sw, QWidget* parent = nullptr);
  const navconv::Switches& switches() const { return sel_.switches(); }
  QCheckBox* box(int sw) const { return boxes_[sw]; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  void Clicked(int sw);
  void Show();

  navconv::OutputSelection sel_;
  QCheckBox* boxes_[navconv::kSwitchCount];
  QPushButton* ok_;
  QPushButton* cancel_;
};

// The counts of a finished conversion.
class ResultsDialog : public QDialog {
  Q_OBJECT
 public:
  ResultsDialog(const std::vector<navconv::ResultNumber>& numbers, QWidget* parent = nullptr);
  // The number shown by a control, -1 when there is none.
  int32_t Number(int32_t control) const;
};

// "About Navconv..".
class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace navconv_qt
