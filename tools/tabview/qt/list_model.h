// The list of a document's rows: items carry only their n-uplet number and
// every cell's text is formatted when the view asks for it.
#pragma once
#include <QAbstractTableModel>
#include <vector>

#include "bdd_doc.h"

namespace tabview {

class BddListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit BddListModel(CBDDDoc& doc, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

  // Reads the rows again (all n-uplets or the selection), then sorts them
  // by the sort column.
  void Refill();
  // Sorts ascending by a column; column 0 restores the n-uplet order.
  void SortBy(int32_t column);
  int32_t SortColumn() const { return sortColumn_; }
  // Re-reads the column headings and count after the widths were computed.
  void ResetColumns();

  int32_t NUpletAt(int row) const { return items_.at(static_cast<size_t>(row)); }
  const std::vector<int32_t>& Items() const { return items_; }

 private:
  void SortItems();

  CBDDDoc& doc_;
  std::vector<int32_t> items_;
  int32_t sortColumn_ = 0;
};

// The wait cursor for the time of a long operation.
class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  bool on_ = false;
};

// Alignment of a column of the given type: byte, string and link left.
Qt::Alignment ColumnAlignment(int32_t column, uint8_t type);

}  // namespace tabview
