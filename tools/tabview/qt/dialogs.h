// The viewer's dialogs: relation name, record selection, page layout, about.
#pragma once
#include <QDialog>
#include <optional>
#include <string>

#include "bdd_doc.h"
#include "select_core.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace tabview {

// "Name of the new table": one edit holding the proposed relation name.
class NameDialog : public QDialog {
  Q_OBJECT
 public:
  NameDialog(const std::string& proposal, QWidget* parent = nullptr);
  std::string Name() const;
  QLineEdit* edit() const { return edit_; }

 private:
  QLineEdit* edit_;
};

// Runs the name dialog; nothing when it is cancelled.
std::optional<std::string> AskRelationName(const std::string& proposal, QWidget* parent);

// "Records selection": a comparison, or two captured conditions joined.
class SelectDialog : public QDialog {
  Q_OBJECT
 public:
  SelectDialog(CBDDDoc& doc, QWidget* parent = nullptr);
  ~SelectDialog() override;
  // The finished tree after OK (the caller owns it).
  TreeNode* TakeResult() { return core_.TakeResult(); }
  SelectCore& core() { return core_; }

  QRadioButton* expressionButton() const { return expression_; }
  QRadioButton* comparisonButton() const { return comparison_; }
  QComboBox* fieldCombo() const { return field_; }
  QComboBox* operatorCombo() const { return op_; }
  QComboBox* logicCombo() const { return logic_; }
  QLineEdit* valueEdit() const { return value_; }

  void accept() override;
  void reject() override;

 private:
  void SetMode(bool expression);
  void Capture(int which);

  CBDDDoc& doc_;
  SelectCore core_;
  QRadioButton* expression_;
  QRadioButton* comparison_;
  QGroupBox* exprGroup_;
  QGroupBox* compGroup_;
  QComboBox* logic_;
  QComboBox* field_;
  QComboBox* op_;
  QLineEdit* value_;
  QPushButton* capture1_;
  QPushButton* capture2_;
};

// The text of a margin edit as millimetres 0..100; false when refused.
bool ReadMargin(const QString& text, int32_t* mm);

// "Page layout": the four margins and the columns to print.
class PageLayoutDialog : public QDialog {
  Q_OBJECT
 public:
  PageLayoutDialog(CBDDDoc& doc, QWidget* parent = nullptr);
  void accept() override;

  QLineEdit* marginEdit(int i) const { return margins_[i]; }  // up, down, left, right
  QTreeWidget* tree() const { return tree_; }

 private:
  CBDDDoc& doc_;
  QLineEdit* margins_[4];
  QTreeWidget* tree_;
};

// "About...": the program's name and version.
class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace tabview
