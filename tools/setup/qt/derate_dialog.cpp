/*
 * Shows a DeratedTable as a row of digit boxes with Ok, Apply and Cancel, and keeps no step values
 * of its own. Typed text goes straight into the table, while entering or leaving a box reaches it
 * through the event filter. Refresh then copies the table's texts, status line and Apply state
 * back into the widgets. Ok and Cancel both end in done(), where the table's answer to Ok decides
 * whether the dialog may close.
 */
#include "derate_dialog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "program.h"
#include "pxqt/text1252.h"

namespace pxsetup_qt {

using px::setup::DeratedTable;

DeratedToDialog::DeratedToDialog(const std::string& file, QWidget* parent)
    : QDialog(parent), table_(file, [this](const px::setup::Prompt& p) { return Ask(this, p); }) {
  setWindowTitle(QStringLiteral("Derated T.O values performance table"));
  auto* grid = new QGridLayout;
  for (int32_t i = 0; i < DeratedTable::kSteps; ++i) {
    auto* label = new QLabel(QStringLiteral("D%1").arg(i + 1), this);
    label->setObjectName(QString::number(DeratedTable::kFirstLabel + i));
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::number(DeratedTable::kFirstBox + i));
    e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
    e->installEventFilter(this);
    // textEdited comes only from the user's typing and not from setText, so Refresh does not feed
    // its own text back into the table.
    connect(e, &QLineEdit::textEdited, this,
            [this, i](const QString& t) { table_.SetBoxText(i, px::qt::ToCp1252(t)); });
    grid->addWidget(label, 0, i + 1);
    grid->addWidget(e, 1, i + 1);
    boxes_[static_cast<size_t>(i)] = e;
  }
  auto* discrete = new QLabel(QStringLiteral("Discrete"), this);
  discrete->setObjectName("1081");
  auto* derated = new QLabel(QStringLiteral("% Derated"), this);
  derated->setObjectName("1080");
  grid->addWidget(discrete, 0, 0);
  grid->addWidget(derated, 1, 0);
  status_ = new QLabel(this);
  status_->setObjectName("1082");
  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  ok->setObjectName("1");
  apply_ = new QPushButton(QStringLiteral("Apply"), this);
  apply_->setObjectName("3");
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName("2");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Refresh runs whether or not Apply succeeded, so the status line and the button follow the
  // table in both cases.
  connect(apply_, &QPushButton::clicked, this, [this] {
    table_.Apply();
    Refresh();
  });
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(apply_);
  buttons->addWidget(cancel);
  auto* top = new QHBoxLayout;
  top->addLayout(grid);
  top->addLayout(buttons);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(top);
  outer->addWidget(status_);
  table_.Open();
  Refresh();
}

void DeratedToDialog::Refresh() {
  for (int32_t i = 0; i < DeratedTable::kSteps; ++i) {
    // The text is set only when it differs, because setText would move the cursor to the end of
    // the box.
    QSignalBlocker block(boxes_[static_cast<size_t>(i)]);
    QString t = px::qt::FromCp1252(table_.BoxText(i));
    if (boxes_[static_cast<size_t>(i)]->text() != t) boxes_[static_cast<size_t>(i)]->setText(t);
  }
  status_->setText(px::qt::FromCp1252(table_.Status()));
  apply_->setEnabled(table_.ApplyEnabled());
}

bool DeratedToDialog::eventFilter(QObject* watched, QEvent* event) {
  for (int32_t i = 0; i < DeratedTable::kSteps; ++i) {
    if (watched != boxes_[static_cast<size_t>(i)]) continue;
    if (event->type() == QEvent::FocusIn) {
      table_.EnterBox(i);
      Refresh();
    } else if (event->type() == QEvent::FocusOut && !closing_) {
      table_.LeaveBox(i);
      Refresh();
    }
  }
  // The event is passed on in either case, so the box still does its own focus handling.
  return QDialog::eventFilter(watched, event);
}

// The focused box has had no FocusOut yet, and Ok() itself tests only that the boxes hold
// integers. LeaveBox must therefore run first to apply the range check.
void DeratedToDialog::done(int r) {
  if (r == QDialog::Accepted) {
    // Enter keeps the focus in its box: its entry is checked before it is taken.
    for (int32_t i = 0; i < DeratedTable::kSteps; ++i)
      if (boxes_[static_cast<size_t>(i)]->hasFocus()) table_.LeaveBox(i);
    if (!table_.Ok()) {
      Refresh();
      return;  // a box without an integer, or the file not written: the dialog stays
    }
  } else {
    table_.Cancel();
  }
  closing_ = true;  // the box losing its focus now is checked no more
  QDialog::done(r);
  // Cleared again so that a dialog shown a second time checks its boxes as before.
  closing_ = false;
}

}  // namespace pxsetup_qt
