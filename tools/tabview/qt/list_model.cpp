/*
 * Serves a document's rows to a Qt view: items_ holds row numbers in display order, and data()
 * asks the document for a cell's text by that number. Refill rebuilds items_ by walking the
 * document's own row cursor and sorts again if a sort column is set, while SortBy only reorders
 * the numbers already held. Column 0 shows the number itself, so model column 3 is document field
 * 2.
 */
#include "list_model.h"

#include <QApplication>
#include <QGuiApplication>
#include <algorithm>

#include "viewer_text.h"

namespace tabview {

namespace {

}  // namespace

WaitCursor::WaitCursor() {
  // Override cursors need a GUI application; under a plain QCoreApplication, or none, on_ stays
  // false and the destructor restores nothing.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    on_ = true;
  }
}

WaitCursor::~WaitCursor() {
  if (on_) QGuiApplication::restoreOverrideCursor();
}

Qt::Alignment ColumnAlignment(int32_t column, uint8_t type) {
  if (column > 0 && (type == kByte || type == kString || type == kLink))
    return Qt::AlignLeft | Qt::AlignVCenter;
  return Qt::AlignRight | Qt::AlignVCenter;
}

BddListModel::BddListModel(CBDDDoc& doc, QObject* parent) : QAbstractTableModel(parent), doc_(doc) {}

int BddListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

int BddListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(doc_.Entries().size());
}

QVariant BddListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(items_.size())) return {};
  int col = index.column();
  const auto& entries = doc_.Entries();
  if (col < 0 || col >= static_cast<int>(entries.size())) return {};
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(ColumnAlignment(col, entries[static_cast<size_t>(col)].type));
  if (role != Qt::DisplayRole) return {};
  int32_t n = items_[static_cast<size_t>(index.row())];
  // Shown unsigned, so a stored -1 would read 4294967295.
  if (col == 0) return QString::number(static_cast<uint32_t>(n));
  return FromCp1252(doc_.FieldOf(n, static_cast<int16_t>(col - 1)));
}

QVariant BddListModel::headerData(int section, Qt::Orientation o, int role) const {
  const auto& entries = doc_.Entries();
  if (o != Qt::Horizontal || section < 0 || section >= static_cast<int>(entries.size()))
    return QAbstractTableModel::headerData(section, o, role);
  if (role == Qt::DisplayRole) return FromCp1252(entries[static_cast<size_t>(section)].heading);
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(ColumnAlignment(section, entries[static_cast<size_t>(section)].type));
  return {};
}

void BddListModel::ResetColumns() {
  // The empty reset makes attached views ask again for column count and headings; items_ is
  // untouched.
  beginResetModel();
  endResetModel();
}

void BddListModel::Refill() {
  WaitCursor wait;
  beginResetModel();
  items_.clear();
  if (doc_.IsOpen()) {
    int32_t count = doc_.RowCount();
    // A negative count cast to size_t would ask for a huge reservation.
    if (count > 0) items_.reserve(static_cast<size_t>(count));
    for (bool more = doc_.FirstRow(); more; more = doc_.NextRow()) items_.push_back(doc_.RowNumber());
    if (sortColumn_ != 0) SortItems();
  }
  endResetModel();
}

void BddListModel::SortItems() {
  // Stable, so sorting by column 2 and then 3 leaves rows equal in 3 ordered by 2.
  std::stable_sort(items_.begin(), items_.end(), [this](int32_t a, int32_t b) {
    return doc_.Compare(a, b, sortColumn_) < 0;
  });
}

void BddListModel::SortBy(int32_t column) {
  WaitCursor wait;
  // Set before sorting because the comparison reads it; Refill reuses it later.
  sortColumn_ = column;
  emit layoutAboutToBeChanged();
  SortItems();
  emit layoutChanged();
}

}  // namespace tabview
