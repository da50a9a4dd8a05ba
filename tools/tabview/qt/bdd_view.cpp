/*
 * Shows a document's rows in a table and drives selection and printing for it. InitialUpdate
 * prepares the columns once the document has its entries; afterwards the document's updated signal
 * makes the view refill. A new selection goes from the dialog to the document, which then notifies
 * its views. Print and Preview both end in PrintTo, which measures the page first and then draws
 * it through the page maker.
 */
#include "bdd_view.h"

#include <QHeaderView>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableView>
#include <QVBoxLayout>

#include "dialogs.h"
#include "page_device.h"
#include "viewer_text.h"

namespace tabview {

QString DocObject::Title() const {
  if (!doc_.IsOpen()) return platformTitle_;
  return FromCp1252(doc_.RelationName()) + QStringLiteral(" <") + displayPath_ +
         QStringLiteral(">");
}

BddView::BddView(DocObject* doc, QWidget* parent)
    : QWidget(parent), doc_(doc), maker_(doc->doc()) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  table_ = new QTableView(this);
  model_ = new BddListModel(doc->doc(), this);
  table_->setModel(model_);
  table_->setFont(ListFont());
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setShowGrid(false);
  table_->setWordWrap(false);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(18);
  table_->horizontalHeader()->setSectionsClickable(true);
  table_->horizontalHeader()->setHighlightSections(false);
  layout->addWidget(table_);
  connect(table_->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int section) { model_->SortBy(section); });
  connect(doc, &DocObject::updated, this, &BddView::Refill);
}

void BddView::InitialUpdate() {
  {
    WaitCursor wait;
    // The widths must be computed first: the page maker's characters per line and the column sizes
    // below are both taken from them.
    doc().ComputeWidths();
  }
  maker_.Prepare();
  model_->ResetColumns();
  const auto& entries = doc().Entries();
  // Seven pixels a character plus two spare characters: a width of 10 gives 84 pixels.
  for (size_t k = 0; k < entries.size(); ++k)
    table_->setColumnWidth(static_cast<int>(k), (entries[k].width + 2) * 7);
  Refill();
}

void BddView::Refill() {
  model_->Refill();
  table_->viewport()->update();
}

void BddView::Capture() {
  SelectDialog dlg(doc(), this);
  if (dlg.exec() != QDialog::Accepted) return;
  // The tree leaves the dialog here, before the dialog is destroyed, and is handed on to the
  // document.
  TreeNode* tree = dlg.TakeResult();
  if (doc().ApplySelection(tree, [this](const std::string& t) {
        ShowMessage(this, px::qt::MessageIcon::Stop, t);
      }))
    doc_->UpdateAllViews();
}

void BddView::Print(QPrinter& printer) {
  QPrintDialog dlg(&printer, this);
  dlg.setMinMax(1, maker_.pageCount());
  if (dlg.exec() != QDialog::Accepted) return;
  PrintTo(printer, false);
}

void BddView::Preview(QPrinter& printer) {
  QPrintPreviewDialog dlg(&printer, this);
  // The preview may ask for painting more than once, for instance after a change of paper, so the
  // handler measures and draws afresh.
  connect(&dlg, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* p) { PrintTo(*p, true); });
  dlg.exec();
}

bool BddView::PrintTo(QPrinter& printer, bool preview) {
  // Measuring needs no painter. Doing it first lets an empty relation return before the painter
  // begins, which would start a print job.
  QtPageDevice measure(printer, nullptr, preview);
  maker_.Begin(measure);
  if (maker_.pageCount() == 0) return true;  // no rows: nothing is printed, not a blank page
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  QtPageDevice dev(printer, &painter, preview);
  // The pages chosen in the print dialog stay on the shared printer: they
  // bound a print where a range is chosen, never a preview.
  const bool range = !preview && printer.printRange() == QPrinter::PageRange;
  // Zero means that no page was set, so the print falls back to the first or last page.
  int32_t from = range && printer.fromPage() > 0 ? printer.fromPage() : 1;
  int32_t to = range && printer.toPage() > 0 ? printer.toPage() : maker_.pageCount();
  // Continue also bounds the range by the real page count: pages 2 to 9 of a 3-page table print 2
  // and 3.
  for (int32_t page = from; maker_.Continue(page) && page <= to; ++page) {
    if (page > from) printer.newPage();
    // Restoring the painter after a page undoes its clip and font, so they don't carry over to the
    // next one.
    painter.save();
    maker_.PrintPage(dev, page);
    painter.restore();
  }
  painter.end();
  return true;
}

}  // namespace tabview
