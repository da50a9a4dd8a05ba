// "Derated T.O values performance table": the Qt form of DeratedTable.
#pragma once
#include <QDialog>
#include <array>

#include "pxsetup/derate.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace pxsetup_qt {

class DeratedToDialog : public QDialog {
  Q_OBJECT
 public:
  DeratedToDialog(const std::string& file, QWidget* parent = nullptr);
  px::setup::DeratedTable& table() { return table_; }
  QLineEdit* box(int32_t i) const { return boxes_[static_cast<size_t>(i)]; }
  QLabel* status() const { return status_; }
  QPushButton* applyButton() const { return apply_; }
  // Ok: closes when the table may close (asked "Apply changes ?" when changed).
  void done(int r) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Refresh();
  px::setup::DeratedTable table_;
  std::array<QLineEdit*, px::setup::DeratedTable::kSteps> boxes_{};
  QLabel* status_;
  QPushButton* apply_;
  bool closing_ = false;
};

}  // namespace pxsetup_qt
