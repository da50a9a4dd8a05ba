/*
 * Builds the converter's dialogs as plain widget trees in their constructors and answers the
 * caller through getters afterwards. Destination, target and output selection hold the choice in
 * the dialog itself, so nothing reaches the settings until the caller has seen an accepted result
 * and reads it back. Folder rules and switch rules come from the navconv functions and classes;
 * the code here shows their state and passes clicks on. Control numbers become object names, by
 * which the results dialog also finds its own values again.
 */
#include "dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "pxqt/messages.h"
#include "pxqt/text1252.h"

namespace navconv_qt {

using px::qt::FromCp1252;

namespace {

// Path names are the file system's bytes, not Windows-1252 text.
QString PathText(const std::string& path) { return QString::fromLocal8Bit(path); }

// One warning box with a single OK button, used when the starting folder is unusable and when a
// folder cannot be listed.
void Tell(QWidget* parent, const std::string& caption, const char* text) {
  px::qt::ShowMessage(parent, {caption, px::qt::MessageIcon::Warning, px::qt::Buttons::Ok, text});
}

// Wires both buttons to the dialog's accept and reject and leaves the placing to the caller, which
// must add the returned box to its layout. The dialog is its parent and deletes it.
QDialogButtonBox* OkCancel(QDialog* d) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, d);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("1"));    // IDOK
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));  // IDCANCEL
  QObject::connect(buttons, &QDialogButtonBox::accepted, d, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, d, &QDialog::reject);
  return buttons;
}

}  // namespace

// ---- destination -----------------------------------------------------------

DestinationDialog::DestinationDialog(const std::string& dest, const std::string& fallback,
                                     const std::string& caption, QWidget* parent)
    : QDialog(parent), caption_(caption) {
  // The label and the list have to exist before the first Fill below, which writes to both.
  setWindowTitle(QStringLiteral("Destination path"));
  label_ = new QLabel(this);
  label_->setObjectName(QString::number(kIdDestPath));
  list_ = new QListWidget(this);
  list_->setObjectName(QString::number(kIdDestList));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(list_);
  layout->addWidget(OkCancel(this));
  // A double click enters the folder by the bytes of its name: a name that
  // is no UTF-8 text (one from an older disk) is shown with replacement
  // marks, and those would name no folder.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // The name is copied into a string of its own before Fill runs, because Fill clears the list
    // and that deletes the clicked item.
    Fill(navconv::EnterFolder(path_, item->data(Qt::UserRole).toByteArray().toStdString()));
  });

  // A relative destination is resolved against the current directory; if that fails, the text
  // stays as given and the folder check decides. An empty one is not resolved at all.
  std::error_code ec;
  std::string start = dest;
  if (!start.empty()) {
    std::filesystem::path abs = std::filesystem::absolute(start, ec);
    if (!ec) start = abs.string();
  }
  // The message hangs on the parent, since this dialog is not on screen yet while its constructor
  // runs.
  if (!navconv::FolderUsable(start)) {
    Tell(parent, caption_, navconv::kTextUnknownPath);
    start = fallback;
  }
  // Path and label are set ahead of Fill, so that a folder that cannot be listed still leaves a
  // path for Destination to answer, with an empty list below it.
  path_ = navconv::WithSeparator(start);
  label_->setText(PathText(path_));
  Fill(path_);
}

// Reads the entries before it changes anything: on failure the path, the label and the list stay
// on the folder shown so far, and the user can pick another entry.
bool DestinationDialog::Fill(const std::string& folder) {
  std::optional<std::vector<std::string>> entries = navconv::FolderEntries(folder);
  if (!entries) {
    Tell(this, caption_, navconv::kTextDiskError);
    return false;
  }
  path_ = navconv::WithSeparator(folder);
  label_->setText(PathText(path_));
  list_->clear();
  for (const std::string& e : *entries) {
    // The item shows decoded text but carries the raw bytes of the name under UserRole. Both ways
    // of entering a folder read those bytes, so an item added without them would lead nowhere.
    auto* item = new QListWidgetItem(PathText(e), list_);
    item->setData(Qt::UserRole, QByteArray::fromStdString(e));
  }
  return true;
}

// Looks the entry up by its shown text and takes the raw bytes of the first match. A text that is
// not in the list is encoded in the local 8-bit encoding and tried as a folder name.
void DestinationDialog::Enter(const QString& entry) {
  const QList<QListWidgetItem*> listed = list_->findItems(entry, Qt::MatchExactly);
  const std::string name = listed.isEmpty() ? entry.toLocal8Bit().toStdString()
                                            : listed.front()->data(Qt::UserRole).toByteArray().toStdString();
  Fill(navconv::EnterFolder(path_, name));
}

std::string DestinationDialog::Destination() const { return navconv::WithoutSeparator(path_); }

// ---- target trainer --------------------------------------------------------

TargetDialog::TargetDialog(int32_t target, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Target trainer"));
  buttons_[0] = new QRadioButton(QStringLiteral("A310 / &Fokker100"), this);
  buttons_[1] = new QRadioButton(QStringLiteral("&A320 / A330 / A340"), this);
  buttons_[0]->setObjectName(QString::number(kIdTarget0));
  buttons_[1]->setObjectName(QString::number(kIdTarget1));
  // Any value other than kTargetTypeWaypoint checks the second button, so one is checked from the
  // start. Radio buttons with the same parent exclude each other, which is why Target needs to ask
  // the first one only.
  buttons_[target == navconv::kTargetTypeWaypoint ? 0 : 1]->setChecked(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(buttons_[0]);
  layout->addWidget(buttons_[1]);
  layout->addWidget(OkCancel(this));
}

int32_t TargetDialog::Target() const {
  return buttons_[0]->isChecked() ? navconv::kTargetTypeWaypoint : navconv::kTargetRegionWaypoint;
}

// ---- output selection ------------------------------------------------------

const int32_t kSwitchBoxes[navconv::kSwitchCount] = {1051, 1052, 1053, 1054, 1055, 1056, 1057,
                                                     1058, 1060, 1061, 1070, 1071, 1062};

namespace {
// Runs parallel to kSwitchBoxes by switch index: entry 8, "Waypoints", belongs to control 1060. A
// new switch needs its entry at the same place in both; a missing one at the end would still
// compile, as a null text and control number 0.
const char* const kSwitchTexts[navconv::kSwitchCount] = {
    "Airports", "Company routes", "Holding patterns", "Navaids", "NDBs",
    "Terminal procedures", "Enroute airways", "Runways", "Waypoints", "Alternate destinations",
    "Fuel policy", "Grid MORA", "All"};
}  // namespace

// Works on sel_, built from the caller's switches, so a cancelled dialog leaves the caller's own
// untouched.
SelectionDialog::SelectionDialog(const navconv::Switches& sw, QWidget* parent)
    : QDialog(parent), sel_(sw) {
  setWindowTitle(QStringLiteral("Output data selection"));
  auto* grid = new QGridLayout;
  for (int i = 0; i < navconv::kSwitchCount; ++i) {
    boxes_[i] = new QCheckBox(QString::fromLatin1(kSwitchTexts[i]), this);
    boxes_[i]->setObjectName(QString::number(kSwitchBoxes[i]));
    // The other boxes fill columns of six from the top: switch 8 lands in row 8 % 6 = 2, column 8
    // / 6 = 1. "All" gets row 6 to itself, below the second column.
    if (i == navconv::kSwAll)
      grid->addWidget(boxes_[i], 6, 1);
    else
      grid->addWidget(boxes_[i], i % 6, i / 6);
    // The clicked signal comes from the user's click and not from setChecked; with toggled
    // instead, Show would call back into Clicked while it sets the boxes.
    connect(boxes_[i], &QCheckBox::clicked, this, [this, i] { Clicked(i); });
  }
  QDialogButtonBox* buttons = OkCancel(this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  cancel_ = buttons->button(QDialogButtonBox::Cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
  // Comes last because it touches every box and both buttons.
  Show();
}

// One click may change the state of other boxes too, so the whole dialog is refreshed from sel_
// and not just the box clicked.
void SelectionDialog::Clicked(int sw) {
  sel_.Click(sw);
  Show();
}

// Every box shows its switch: the box's own toggle is overruled by the rules.
void SelectionDialog::Show() {
  for (int i = 0; i < navconv::kSwitchCount; ++i) {
    boxes_[i]->setChecked(sel_.Checked(i));
    boxes_[i]->setEnabled(sel_.Enabled(i));
  }
  // Cancel follows the same condition as OK, so both buttons are greyed together while the
  // selection may not be closed.
  ok_->setEnabled(sel_.CanClose());
  cancel_->setEnabled(sel_.CanClose());
}

// ---- results ---------------------------------------------------------------

ResultsDialog::ResultsDialog(const std::vector<navconv::ResultNumber>& numbers, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(QString::fromLatin1(navconv::kProgramTitle));
  auto* listing = new QGroupBox(
      QStringLiteral("Number of elements in the ASCII-FMS printfile (including deleted items) "),
      this);
  auto* output =
      new QGroupBox(QStringLiteral("Effective number of elements in the output FMGS files"), this);
  auto* left = new QGridLayout(listing);
  auto* right = new QGridLayout(output);
  for (const navconv::ResultNumber& n : numbers) {
    // The listing flag picks both the grid and the group box that becomes the parent of the two
    // labels.
    QGridLayout* grid = n.listing ? left : right;
    QWidget* box = n.listing ? listing : output;
    // Taken once before the caption is added, since adding it raises the row count and the value
    // would land one row lower.
    int row = grid->rowCount();
    grid->addWidget(new QLabel(QString::fromLatin1(n.label), box), row, 0);
    auto* value = new QLabel(QString::number(n.value), box);
    value->setObjectName(QString::number(n.control));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(value, row, 1);
  }
  auto* close = new QPushButton(QStringLiteral("CLOSE"), this);
  close->setObjectName(QStringLiteral("1"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* groups = new QHBoxLayout;
  groups->addWidget(listing);
  groups->addWidget(output);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(groups);
  layout->addWidget(close, 0, Qt::AlignHCenter);
}

// Reads the number back from the label's text. A control that is not found, or a text that is no
// number, leaves ok false and gives -1; a shown value of -1 looks the same to the caller.
int32_t ResultsDialog::Number(int32_t control) const {
  auto* l = findChild<QLabel*>(QString::number(control));
  bool ok = false;
  int32_t v = l ? l->text().toInt(&ok) : -1;
  return ok ? v : -1;
}

// ---- about -----------------------------------------------------------------

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About Navconv.."));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      QStringLiteral("Navconv converts an ASCII-FMS navigation listing into the\n"
                     "navigation database of the trainer."),
      this));
  layout->addWidget(new QLabel(QStringLiteral("Version 3.22"), this));
  // There is nothing to refuse here, so a lone OK button replaces the usual pair.
  auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(ok, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(ok);
}

}  // namespace navconv_qt
