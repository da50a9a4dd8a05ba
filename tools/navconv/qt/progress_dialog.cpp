/*
 * Draws the progress window and turns what the user does in it into one pending input value. Show
 * resets the bar and that value, Redraw paints a new percentage at once, and Pump processes
 * waiting events so that clicks and keys can set the value, then hands it over and clears it. The
 * button, Escape, Enter and the window's close only record a wish: the window stays up until Hide
 * is called.
 */
#include "progress_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "pxqt/text1252.h"

namespace navconv_qt {

ProgressBar::ProgressBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("bar"));
  // Painted from Set only: no background of its own between two redraws.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize ProgressBar::sizeHint() const { return {260, 22}; }

void ProgressBar::Set(int32_t percent, const QString& text) {
  // A value outside 0 to 100 would make the filled part wider than the bar, or negative.
  percent_ = std::clamp<int32_t>(percent, 0, 100);
  text_ = text;
}

void ProgressBar::paintEvent(QPaintEvent*) {
  ++paints_;
  QPainter p(this);
  const QRect area = rect();
  // At a width of 260 and 50 percent the filled part is 130 wide and the empty part starts at x
  // 130. The division rounds down, so the bar looks full only at 100. Together the two parts cover
  // the whole area, as an opaque widget must paint every pixel itself.
  const QRect filled(area.left(), area.top(), area.width() * percent_ / 100, area.height());
  const QRect empty(filled.right() + 1, area.top(), area.width() - filled.width(), area.height());
  const QPalette& pal = palette();
  p.fillRect(filled, pal.color(QPalette::Highlight));
  p.fillRect(empty, pal.color(QPalette::Base));
  // The text in the colour that reads over each part, clipped to that part.
  const QFontMetrics fm(font());
  const int32_t x = area.left() + (area.width() - fm.horizontalAdvance(text_)) / 2;
  const int32_t y = area.top() + area.height() * 2 / 3 + fm.descent() / 2;
  p.setClipRect(filled);
  p.setPen(pal.color(QPalette::HighlightedText));
  p.drawText(x, y, text_);
  p.setClipRect(empty);
  p.setPen(pal.color(QPalette::Text));
  p.drawText(x, y, text_);
  p.setClipping(false);
  p.setPen(pal.color(QPalette::Dark));
  // The outline is drawn one pixel wider and higher than the rectangle given; without the -1 its
  // right and bottom edges would be cut off.
  p.drawRect(area.adjusted(0, 0, -1, -1));
}

ProgressDialog::ProgressDialog(QWidget* parent) : QDialog(parent) {
  setModal(false);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  caption_ = new QLabel(this);
  caption_->setObjectName(QStringLiteral("1012"));
  bar_ = new ProgressBar(this);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("cancel"));
  // A focused auto-default button takes Enter as a click, which would cancel; without it Enter
  // reaches keyPressEvent and reports kEnter.
  cancel_->setAutoDefault(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption_);
  layout->addWidget(bar_);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(cancel_);
  row->addStretch();
  layout->addLayout(row);
  connect(cancel_, &QPushButton::clicked, this, [this] { input_ = Input::kCancel; });
}

void ProgressDialog::Show(const std::string& caption) {
  setWindowTitle(px::qt::FromCp1252(caption));
  caption_->setText(px::qt::FromCp1252(caption));
  input_ = Input::kNone;
  bar_->Set(0, {});
  // The size has to follow the new caption before the centre is taken from rect() below.
  adjustSize();
  // Centred on the parent, or on the screen.
  QRect around = parentWidget() ? parentWidget()->frameGeometry()
                                : (screen() ? screen()->availableGeometry() : QRect());
  if (around.isValid()) move(around.center() - rect().center());
  show();
}

void ProgressDialog::Redraw(int32_t percent, const std::string& text) {
  bar_->Set(percent, px::qt::FromCp1252(text));
  // repaint() draws before it returns, whereas update() would wait for the next pump.
  bar_->repaint();
}

navconv::ProgressView::Input ProgressDialog::Pump() {
  QCoreApplication::processEvents();
  // Each input overwrites the one before, so of several in one pump the last is reported.
  Input in = input_;
  input_ = Input::kNone;
  return in;
}

void ProgressDialog::Hide() {
  hide();
  input_ = Input::kNone;
}

void ProgressDialog::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    input_ = Input::kEnter;
    return;
  }
  QDialog::keyPressEvent(e);  // Escape reaches reject(): the Cancel button's part
}

// Escape and the window's close ask for a cancel; the core closes the window.
void ProgressDialog::reject() { input_ = Input::kCancel; }

void ProgressDialog::closeEvent(QCloseEvent* e) {
  e->ignore();
  input_ = Input::kCancel;
}

}  // namespace navconv_qt
