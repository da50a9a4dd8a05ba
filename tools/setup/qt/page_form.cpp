/*
 * Builds a form from the control list of a Page and keeps the two in step. The constructor walks
 * the layout once, makes a widget for each control and places it in the grid of its group. The
 * handlers pass a user action to the page by control number and then call Refresh, which writes
 * the page's state into all registered widgets, since one action may change other controls too.
 * The page therefore holds the truth, and the widgets only show it.
 */
#include "page_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "pxqt/text1252.h"

namespace pxsetup_qt {

using px::qt::FromCp1252;
using px::qt::ToCp1252;
using px::setup::Control;
using px::setup::ControlKind;

PageForm::PageForm(px::setup::Page& page, QWidget* parent) : QWidget(parent), page_(page) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(6, 6, 6, 6);
  outer->setSpacing(4);
  // Groups in their first order of appearance. A group named "|..." stands
  // in a row with its "|" neighbours; one named "#..." has no title.
  std::map<std::string, QGridLayout*> grids;
  QHBoxLayout* row = nullptr;
  for (const Control& c : page_.Layout()) {
    QGridLayout* grid = nullptr;
    if (!c.group.empty()) {
      // Grids are looked up by the full group name, prefix included, so a later control of the
      // same group joins the existing box even when other groups came between.
      auto it = grids.find(c.group);
      if (it == grids.end()) {
        // For example, "|Ports" stands in a row with the title "Ports", and "|#Ports" stands in a
        // row without a title.
        bool inRow = c.group[0] == '|';
        std::string title = c.group.substr(inRow ? 1 : 0);
        auto* box = new QGroupBox(title.rfind('#', 0) == 0 ? QString() : FromCp1252(title), this);
        grid = new QGridLayout(box);
        grid->setContentsMargins(6, 2, 6, 2);
        grid->setSpacing(2);
        grids[c.group] = grid;
        if (inRow) {
          if (!row) {
            row = new QHBoxLayout;
            outer->addLayout(row);
          }
          row->addWidget(box);
        } else {
          // A new group without "|" ends the current row. With "|A", "|B", "C", "|D", the first
          // two share a row, C stands below them, and D starts a new row under C.
          row = nullptr;
          outer->addWidget(box);
        }
      } else {
        grid = it->second;
      }
    }
    QWidget* w = Make(c);
    w->setObjectName(QString::number(c.id));
    // Number 0 is not registered, so several controls may carry it. Widget() does not find them
    // and Refresh leaves them as they were made.
    if (c.id != 0) widgets_[c.id] = w;
    if (!grid) {
      outer->addWidget(w);
      continue;
    }
    // The partner box must come earlier in the layout, because the spin is placed by finding the
    // row where that box already stands in column 1.
    if (c.kind == ControlKind::Spin) {
      // Beside its box.
      for (int r = 0; r < grid->rowCount(); ++r)
        if (QLayoutItem* item = grid->itemAtPosition(r, 1);
            item && item->widget() == Widget(c.partner)) {
          grid->addWidget(w, r, 2);
          break;
        }
      continue;
    }
    int row = grid->rowCount();
    // Column 0 holds the label, 1 the box, 2 the spin and 3 the unit. Other kinds of control span
    // all four columns.
    bool boxed = c.kind == ControlKind::Edit || c.kind == ControlKind::Combo;
    if (boxed) {
      if (!c.label.empty()) {
        auto* label = new QLabel(FromCp1252(c.label), this);
        label->setWordWrap(true);
        grid->addWidget(label, row, 0);
      }
      grid->addWidget(w, row, 1);
      if (!c.unit.empty()) grid->addWidget(new QLabel(FromCp1252(c.unit), this), row, 3);
    } else {
      grid->addWidget(w, row, 0, 1, 4);
    }
  }
  outer->addStretch(1);
  Refresh();
}

// The handlers capture the control number by value and not the Control, so they do not depend on
// the layout entry staying in place.
QWidget* PageForm::Make(const Control& c) {
  const int32_t id = c.id;
  switch (c.kind) {
    case ControlKind::Check: {
      auto* b = new QCheckBox(FromCp1252(c.label), this);
      // clicked comes after Qt has already toggled the box. Refresh then sets the mark to what the
      // page decided, which undoes the toggle if the page did not take it.
      connect(b, &QCheckBox::clicked, this, [this, id] {
        page_.Click(id);
        Refresh();
      });
      return b;
    }
    case ControlKind::Radio: {
      auto* b = new QRadioButton(FromCp1252(c.label), this);
      b->setAutoExclusive(false);  // the page checks its group
      connect(b, &QRadioButton::clicked, this, [this, id] {
        page_.Click(id);
        Refresh();
      });
      return b;
    }
    case ControlKind::Button: {
      auto* b = new QPushButton(FromCp1252(c.label), this);
      connect(b, &QPushButton::clicked, this, [this, id] {
        page_.Click(id);
        Refresh();
      });
      return b;
    }
    case ControlKind::Edit: {
      auto* e = new QLineEdit(this);
      // The length limit and the digit rule are read once, here; Refresh does not look at them
      // again.
      if (const px::setup::ControlState* s = page_.FindState(id)) {
        if (s->maxChars > 0) e->setMaxLength(s->maxChars);
        if (s->digitsOnly)
          e->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
      }
      // A box that has a spin beside it is kept narrow, at most 64 pixels.
      for (const Control& spin : page_.Layout())
        if (spin.kind == ControlKind::Spin && spin.partner == id) e->setMaximumWidth(64);
      connect(e, &QLineEdit::textEdited, this, [this, id](const QString& t) {
        page_.Type(id, ToCp1252(t));
        Refresh();
      });
      return e;
    }
    case ControlKind::Combo: {
      auto* b = new QComboBox(this);
      px::setup::ComboModel* model = page_.Combo(id);
      // Only this style can be typed into. Other combos, and one without a model, offer just their
      // list.
      if (model && model->style() == px::setup::ComboModel::Style::EditableUpper) {
        b->setEditable(true);
        b->setInsertPolicy(QComboBox::NoInsert);
        b->setCompleter(nullptr);  // typed text stays as typed
        connect(b->lineEdit(), &QLineEdit::textEdited, this, [this, id](const QString& t) {
          page_.Type(id, ToCp1252(t));
          Refresh();
        });
      }
      // The page gets the text of the item and not its index, so it does not depend on the
      // positions in the widget's list.
      connect(b, &QComboBox::activated, this, [this, id, b](int index) {
        page_.Choose(id, ToCp1252(b->itemText(index)));
        Refresh();
      });
      return b;
    }
    case ControlKind::Spin: {
      auto* w = new QWidget(this);
      auto* l = new QVBoxLayout(w);
      l->setContentsMargins(0, 0, 0, 0);
      l->setSpacing(0);
      auto* up = new QToolButton(w);
      up->setArrowType(Qt::UpArrow);
      up->setObjectName("up");
      auto* down = new QToolButton(w);
      down->setArrowType(Qt::DownArrow);
      down->setObjectName("down");
      l->addWidget(up);
      l->addWidget(down);
      // The up arrow reports a step of -1, the down arrow +1.
      connect(up, &QToolButton::clicked, this, [this, id] {
        page_.OnSpin(id, -1);
        Refresh();
      });
      connect(down, &QToolButton::clicked, this, [this, id] {
        page_.OnSpin(id, 1);
        Refresh();
      });
      return w;
    }
    case ControlKind::Text: {
      auto* label = new QLabel(FromCp1252(c.label), this);
      label->setWordWrap(true);
      return label;
    }
  }
  // A kind not handled above still gets an empty widget, because the constructor uses the result
  // without a null test.
  return new QWidget(this);
}

QWidget* PageForm::Widget(int32_t control) const {
  auto it = widgets_.find(control);
  return it == widgets_.end() ? nullptr : it->second;
}

// Runs after each user action, also in the middle of typing, so text and lists are replaced only
// where they differ from the page's state.
void PageForm::Refresh() {
  for (const Control& c : page_.Layout()) {
    QWidget* w = Widget(c.id);
    const px::setup::ControlState* s = page_.FindState(c.id);
    if (!w || !s) continue;
    QSignalBlocker block(w);
    w->setEnabled(s->enabled);
    switch (c.kind) {
      case ControlKind::Check:
      case ControlKind::Radio:
        static_cast<QAbstractButton*>(w)->setChecked(s->checked);
        break;
      case ControlKind::Edit: {
        auto* e = static_cast<QLineEdit*>(w);
        QString t = FromCp1252(s->text);
        // An unconditional setText would throw the cursor to the end at each key typed.
        if (e->text() != t) e->setText(t);
        break;
      }
      case ControlKind::Combo: {
        auto* b = static_cast<QComboBox*>(w);
        px::setup::ComboModel* m = page_.Combo(c.id);
        if (!m) break;
        // The cursor is read before the list is touched, because clear() and setCurrentIndex can
        // rewrite the edit line and lose it.
        const int cursor = b->isEditable() ? b->lineEdit()->cursorPosition() : 0;
        QStringList items;
        for (int32_t i = 0; i < m->Count(); ++i) items << FromCp1252(m->Item(i));
        QStringList shown;
        for (int i = 0; i < b->count(); ++i) shown << b->itemText(i);
        if (items != shown) {
          b->clear();
          b->addItems(items);
        }
        // Setting the index may put the item's text into the edit line, so the model's own text is
        // written afterwards and wins.
        b->setCurrentIndex(m->CurSel());
        if (b->isEditable()) {
          // Blocking the combo does not block its line edit, which is an object of its own.
          QSignalBlocker blockEdit(b->lineEdit());
          QString t = FromCp1252(m->WindowText());
          if (b->lineEdit()->text() != t) {
            // If the model's text differs from the typed one, say in upper case, it replaces it
            // and the cursor returns to where the user was typing.
            b->lineEdit()->setText(t);
            b->lineEdit()->setCursorPosition(cursor);
          }
        }
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace pxsetup_qt
