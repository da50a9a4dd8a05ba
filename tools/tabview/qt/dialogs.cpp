/*
 * Holds the viewer's dialogs for naming a table, selecting records, setting the page layout and
 * showing the version. The selection dialog leaves checks and tree ownership to its SelectCore and
 * can open itself again to capture a condition. The page layout dialog edits the document's
 * margins and print flags directly, but writes them only on OK. Text crosses between Qt strings
 * and Windows-1252 bytes at the edges of the widgets.
 */
#include "dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "viewer_text.h"

namespace tabview {

namespace {

// OK, Cancel and a "Help" button that stays disabled: no help file here.
QDialogButtonBox* Buttons(QDialog* dlg) {
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dlg);
  QPushButton* help = box->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
  help->setEnabled(false);
  // accept and reject are virtual, so these connections reach the overrides in the dialogs below,
  // which can refuse to close or clean up first.
  QObject::connect(box, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
  QObject::connect(box, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
  return box;
}

}  // namespace

// ---------------------------------------------------------------- name

NameDialog::NameDialog(const std::string& proposal, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Name of the new table"));
  auto* layout = new QVBoxLayout(this);
  edit_ = new QLineEdit(FromCp1252(proposal), this);
  // Matches the 255-character limit on names in the table library.
  edit_->setMaxLength(255);
  edit_->selectAll();
  layout->addWidget(edit_);
  layout->addWidget(Buttons(this));
}

std::string NameDialog::Name() const { return ToCp1252(edit_->text()); }

std::optional<std::string> AskRelationName(const std::string& proposal, QWidget* parent) {
  NameDialog dlg(proposal, parent);
  // A file named on the command line is opened before the frame is placed
  // and shown: centred over that frame, the dialog would stand at the
  // screen's top left. It takes the screen's middle instead.
  if (!parent || !parent->window()->isVisible()) {
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
      // The size has to be settled before the dialog can be centred, since an unshown dialog has
      // not been laid out yet.
      dlg.adjustSize();
      QRect r(QPoint(0, 0), dlg.size());
      r.moveCenter(screen->availableGeometry().center());
      dlg.move(r.topLeft());
    }
  }
  // A cancelled dialog gives nullopt, which keeps it apart from an accepted empty name.
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return dlg.Name();
}

// ---------------------------------------------------------------- selection

SelectDialog::SelectDialog(CBDDDoc& doc, QWidget* parent)
    : QDialog(parent), doc_(doc), core_(doc) {
  setWindowTitle(QStringLiteral("Records selection"));
  auto* layout = new QVBoxLayout(this);
  expression_ = new QRadioButton(QStringLiteral("&Expression"), this);
  comparison_ = new QRadioButton(QStringLiteral("&Comparison"), this);
  auto* modes = new QHBoxLayout;
  modes->addWidget(expression_);
  modes->addWidget(comparison_);
  layout->addLayout(modes);

  exprGroup_ = new QGroupBox(this);
  auto* eg = new QGridLayout(exprGroup_);
  capture1_ = new QPushButton(QStringLiteral("Capture..."), exprGroup_);
  capture2_ = new QPushButton(QStringLiteral("Capture..."), exprGroup_);
  logic_ = new QComboBox(exprGroup_);
  eg->addWidget(new QLabel(QStringLiteral("Condition #1 :"), exprGroup_), 0, 0);
  eg->addWidget(capture1_, 0, 1);
  eg->addWidget(new QLabel(QStringLiteral("Operator:"), exprGroup_), 1, 0);
  eg->addWidget(logic_, 1, 1);
  eg->addWidget(new QLabel(QStringLiteral("Condition #2 :"), exprGroup_), 2, 0);
  eg->addWidget(capture2_, 2, 1);
  layout->addWidget(exprGroup_);

  compGroup_ = new QGroupBox(this);
  auto* cg = new QGridLayout(compGroup_);
  field_ = new QComboBox(compGroup_);
  op_ = new QComboBox(compGroup_);
  value_ = new QLineEdit(compGroup_);
  value_->setMaxLength(255);
  cg->addWidget(new QLabel(QStringLiteral("Field to compare :"), compGroup_), 0, 0);
  cg->addWidget(field_, 0, 1);
  cg->addWidget(new QLabel(QStringLiteral("Comparison operator :"), compGroup_), 1, 0);
  cg->addWidget(op_, 1, 1);
  cg->addWidget(new QLabel(QStringLiteral("Value to compare :"), compGroup_), 2, 0);
  cg->addWidget(value_, 2, 1);
  layout->addWidget(compGroup_);
  layout->addWidget(Buttons(this));

  // Nothing is offered when the relation has no attribute.
  std::vector<ComboItem> fields = core_.FieldItems();
  if (!fields.empty()) {
    // Items are added in attribute order, so accept can pass the combo's index as the attribute
    // index; the item's data is the field type.
    for (const ComboItem& it : fields) field_->addItem(FromCp1252(it.text), it.data);
    for (const ComboItem& it : SelectCore::LogicItems())
      logic_->addItem(QString::fromLatin1(it.text.c_str()), it.data);
    for (const ComboItem& it : SelectCore::OperatorItems())
      op_->addItem(QString::fromLatin1(it.text.c_str()), it.data);
  }
  // A combo box selects its first item when it is filled. Resetting to -1 makes the user choose,
  // and accept can tell that nothing was chosen.
  field_->setCurrentIndex(-1);
  op_->setCurrentIndex(-1);
  logic_->setCurrentIndex(-1);

  connect(expression_, &QRadioButton::clicked, this, [this] { SetMode(true); });
  connect(comparison_, &QRadioButton::clicked, this, [this] { SetMode(false); });
  connect(capture1_, &QPushButton::clicked, this, [this] { Capture(1); });
  connect(capture2_, &QPushButton::clicked, this, [this] { Capture(2); });
  // setChecked does not emit clicked, so the mode has to be set by hand to enable the matching
  // group.
  comparison_->setChecked(true);
  SetMode(false);
}

// Trees that were not taken are freed by the core's destructor.
SelectDialog::~SelectDialog() = default;

void SelectDialog::SetMode(bool expression) {
  exprGroup_->setEnabled(expression);
  compGroup_->setEnabled(!expression);
}

// Opens the same dialog on the same document with a core of its own, so conditions can be nested
// to build larger expressions such as (a && b) || c. On OK the nested tree moves into this core
// and replaces the earlier condition; on Cancel the earlier condition stays.
void SelectDialog::Capture(int which) {
  SelectDialog nested(doc_, this);
  if (nested.exec() == QDialog::Accepted) core_.SetCondition(which, nested.TakeResult());
}

void SelectDialog::accept() {
  int32_t msg;
  if (expression_->isChecked()) {
    // The item's data is the operator code, not its position: "&&" is at index 0 but carries 8.
    // Without a choice -1 is passed, which the core refuses.
    int32_t logic = logic_->currentIndex() < 0 ? -1 : logic_->currentData().toInt();
    msg = core_.OkExpression(logic);
  } else {
    int32_t op = op_->currentIndex() < 0 ? -1 : op_->currentData().toInt();
    msg = core_.OkComparison(field_->currentIndex(), op, ToCp1252(value_->text()));
  }
  // On a message the dialog stays open and keeps its input and captured conditions, so the user
  // can correct the entry and press OK again.
  if (msg != kMsgNone) {
    ShowMessage(this, px::qt::MessageIcon::Warning, SelectMessageText(msg));
    return;
  }
  QDialog::accept();
}

void SelectDialog::reject() {
  // Escape and the window's close button also arrive here, so captured conditions are freed
  // however the dialog is dismissed.
  core_.Cancel();
  QDialog::reject();
}

// ---------------------------------------------------------------- page layout

bool ReadMargin(const QString& text, int32_t* mm) {
  bool ok = false;
  // toInt takes whole numbers only: " 25 " gives 25, while "2.5", an empty text and "101" are
  // refused. The output is left untouched on refusal.
  int v = text.trimmed().toInt(&ok);
  if (!ok || v < PageLayout::kMinMargin || v > PageLayout::kMaxMargin) return false;
  *mm = v;
  return true;
}

PageLayoutDialog::PageLayoutDialog(CBDDDoc& doc, QWidget* parent) : QDialog(parent), doc_(doc) {
  setWindowTitle(QStringLiteral("Page layout"));
  auto* layout = new QVBoxLayout(this);
  auto* mg = new QGroupBox(QStringLiteral("Margins in millimeters"), this);
  auto* form = new QFormLayout(mg);
  const PageLayout& pl = doc.Layout();
  // The order up, down, left, right is shared by the labels, the values and the indices that
  // accept reads back; change them together.
  const char* labels[4] = {"&Up:", "&Down:", "&Left:", "&Right:"};
  const int32_t values[4] = {pl.top, pl.bottom, pl.left, pl.right};
  for (int i = 0; i < 4; ++i) {
    margins_[i] = new QLineEdit(QString::number(values[i]), mg);
    form->addRow(QString::fromLatin1(labels[i]), margins_[i]);
  }
  layout->addWidget(mg);
  auto* fg = new QGroupBox(QStringLiteral("Select the fields to print"), this);
  auto* fl = new QVBoxLayout(fg);
  tree_ = new QTreeWidget(fg);
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(false);
  // One item per entry in the same order, the row-number column first, because accept matches
  // items to entries by position.
  for (const FieldEntry& e : doc.Entries()) {
    auto* item = new QTreeWidgetItem(tree_, QStringList(FromCp1252(e.heading)));
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, e.print ? Qt::Checked : Qt::Unchecked);
  }
  fl->addWidget(tree_);
  layout->addWidget(fg);
  layout->addWidget(Buttons(this));
}

void PageLayoutDialog::accept() {
  // Values are collected in a local array first, so one bad margin leaves the whole layout
  // unchanged. The focus goes to the first field that fails, with its text selected for retyping.
  int32_t mm[4];
  for (int i = 0; i < 4; ++i) {
    if (!ReadMargin(margins_[i]->text(), &mm[i])) {
      ShowMessage(this, px::qt::MessageIcon::Warning, "Please enter an integer between 0 and 100.");
      margins_[i]->setFocus();
      margins_[i]->selectAll();
      return;
    }
  }
  PageLayout& pl = doc_.Layout();
  pl.top = mm[0];
  pl.bottom = mm[1];
  pl.left = mm[2];
  pl.right = mm[3];
  std::vector<FieldEntry>& entries = doc_.Entries();
  // Stops at the shorter of the two lists, so neither index can run out of range. The check state
  // is stored as 1 or 0 in the entry's print flag, which PrintRow tests to skip a column.
  for (int i = 0; i < tree_->topLevelItemCount() && i < static_cast<int>(entries.size()); ++i)
    entries[static_cast<size_t>(i)].print = tree_->topLevelItem(i)->checkState(0) == Qt::Checked;
  QDialog::accept();
}

// ---------------------------------------------------------------- about

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About..."));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Tabview Version 1.6"), this));
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  // The button box only emits a signal; without this connection the OK button would not close the
  // dialog.
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(box);
}

}  // namespace tabview
