// A document window: the list of the rows, the selection commands and the
// printing of the relation.
#pragma once
#include <QObject>
#include <QString>
#include <QWidget>
#include <memory>

#include "bdd_doc.h"
#include "list_model.h"
#include "page_maker.h"

class QPrinter;
class QTableView;

namespace tabview {

// A document with the notice its views listen to.
class DocObject : public QObject {
  Q_OBJECT
 public:
  DocObject(RelationAccess& bdd, QString platformTitle)
      : doc_(bdd), platformTitle_(std::move(platformTitle)) {}
  CBDDDoc& doc() { return doc_; }
  // The window title: "NAME <path>" once the relation is named.
  QString Title() const;
  void SetDisplayPath(const QString& path) { displayPath_ = path; }
  // Tells every view to refill.
  void UpdateAllViews() { emit updated(); }

 signals:
  void updated();

 private:
  CBDDDoc doc_;
  QString platformTitle_;
  QString displayPath_;
};

class BddView : public QWidget {
  Q_OBJECT
 public:
  explicit BddView(DocObject* doc, QWidget* parent = nullptr);

  // Computes the column widths, keeps the characters per line, lays out the
  // columns and fills the list.
  void InitialUpdate();
  // Refills the list (the sort column stays).
  void Refill();

  DocObject* docObject() const { return doc_; }
  CBDDDoc& doc() const { return doc_->doc(); }
  BddListModel* model() const { return model_; }
  QTableView* table() const { return table_; }
  PageMaker& maker() { return maker_; }

  // "&Capture a new selection ...": the selection dialog, then the document
  // applies its tree.
  void Capture();
  // Print with the print dialog, and print preview.
  void Print(QPrinter& printer);
  void Preview(QPrinter& printer);
  // Lays out and prints every page (or the printer's page range).
  bool PrintTo(QPrinter& printer, bool preview);

 private:
  DocObject* doc_;
  QTableView* table_;
  BddListModel* model_;
  PageMaker maker_;
};

}  // namespace tabview
