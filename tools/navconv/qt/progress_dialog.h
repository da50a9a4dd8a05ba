// The progress window of the converter's long steps: its caption line (also
// its title), a bar
// with the percentage and "Cancel". Modeless; painted only when the core
// redraws; each pump processes the pending events, so the window paints and
// answers while the conversion runs.
#pragma once
#include <QDialog>
#include <QWidget>

#include "navconv/progress.h"

class QLabel;
class QPushButton;

namespace navconv_qt {

// The bar: the part up to the percentage filled, the text centred and
// readable over both parts.
class ProgressBar : public QWidget {
  Q_OBJECT
 public:
  explicit ProgressBar(QWidget* parent = nullptr);
  void Set(int32_t percent, const QString& text);
  int32_t percent() const { return percent_; }
  QString text() const { return text_; }
  int32_t paints() const { return paints_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  int32_t percent_ = 0;
  QString text_;
  int32_t paints_ = 0;
};

class ProgressDialog : public QDialog, public navconv::ProgressView {
  Q_OBJECT
 public:
  explicit ProgressDialog(QWidget* parent = nullptr);

  void Show(const std::string& caption) override;
  void Redraw(int32_t percent, const std::string& text) override;
  Input Pump() override;
  void Hide() override;

  ProgressBar* bar() const { return bar_; }
  QLabel* caption() const { return caption_; }
  QPushButton* cancelButton() const { return cancel_; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  QLabel* caption_;  // the step's caption line, above the bar
  ProgressBar* bar_;
  QPushButton* cancel_;
  Input input_ = Input::kNone;
};

}  // namespace navconv_qt
