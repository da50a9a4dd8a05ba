/*
 * Lays a relation out as a paged table with a title, a heading row, ruled columns and a footer.
 * Begin must run before PrintPage: it takes the page size from the device and derives the
 * character cell, row height, rows per page and page count that PrintPage and PrintRow then use.
 * PrintPage reads the margins again from the source's layout, so changed margins need a new Begin
 * to keep the metrics in step. Rows come through the source's own cursor, which printing moves.
 */
#include "page_maker.h"

#include <algorithm>

namespace tabview {

int32_t CharsPerLine(const std::vector<FieldEntry>& entries) {
  int32_t n = 0;
  for (const FieldEntry& e : entries) n += e.width + 2;
  return n;
}

namespace {

int32_t DeviceMargin(int32_t mm, int32_t dpi, int32_t offset) {
  // An inch is 25.4 mm, so 20 mm at 360 dpi give 283 units. The offset comes off because the page
  // is measured inside the device's unprintable border; a margin narrower than that border becomes
  // 0.
  double perMm = dpi / 25.4;
  int32_t m = static_cast<int32_t>(mm * perMm) - offset;
  return m < 0 ? 0 : m;
}

}  // namespace

DeviceArea PrintableArea(const PageLayout& layout, const PageDevice& dev) {
  DeviceArea a;
  a.left = DeviceMargin(layout.left, dev.DpiX(), dev.OffsetX());
  a.top = DeviceMargin(layout.top, dev.DpiY(), dev.OffsetY());
  a.right = layout.pageWidth - DeviceMargin(layout.right, dev.DpiX(), dev.OffsetX());
  a.bottom = layout.pageHeight - DeviceMargin(layout.bottom, dev.DpiY(), dev.OffsetY());
  return a;
}

void PageMaker::Prepare() {
  charsPerLine_ = CharsPerLine(src_.Entries());
  pageCount_ = 9999;
}

void PageMaker::Begin(PageDevice& dev) {
  PageLayout& layout = src_.Layout();
  layout.pageWidth = dev.PhysicalWidth() - 2 * dev.OffsetX();
  layout.pageHeight = dev.PhysicalHeight() - 2 * dev.OffsetY();
  DeviceArea a = PrintableArea(layout, dev);

  charsPerLine_ = CharsPerLine(src_.Entries());
  // With 20 mm margins, a 2977 by 4208 sheet at 360 dpi without offsets leaves 2411 by 3642 units.
  // At 60 characters a line the cell is 40 wide and the row 62 high, so 58 - 8 = 50 rows fit. The
  // floor of 30 also covers an empty column list.
  charWidth_ = charsPerLine_ > 0 ? a.Width() / charsPerLine_ : 0;
  if (charWidth_ < 30) charWidth_ = 30;
  rowHeight_ = charWidth_ * 4 / 3 + 9;
  // Few narrow columns or large margins can leave no room for a row: one row
  // a page is then the least that still prints everything.
  rowsPerPage_ = std::max<int32_t>(a.Height() / rowHeight_ - 8, 1);
  int32_t rows = src_.RowCount();
  // Rounds up so that a partly filled last page counts: 120 rows at 50 a page give 169 / 50 = 3.
  pageCount_ = rows <= 0 ? 0 : (rows + rowsPerPage_ - 1) / rowsPerPage_;
}

void PageMaker::PrintRow(PageDevice& dev, const DeviceArea& a, int32_t y, bool heading) {
  const std::vector<FieldEntry>& entries = src_.Entries();
  int32_t pos = 0;
  for (size_t k = 0; k < entries.size(); ++k) {
    const FieldEntry& e = entries[k];
    if (!e.print) continue;
    std::string text;
    if (heading) {
      text = e.heading;
    } else if (k == 0) {
      text = std::to_string(src_.RowPosition());
    } else {
      // Entry 0 is the row number, so entry k shows attribute k - 1.
      text = src_.CurrentField(static_cast<int16_t>(k - 1));
    }
    if (static_cast<int32_t>(text.size()) < e.width) {
      std::string pad(e.width - text.size(), ' ');
      text = e.type == 2 ? text + pad : pad + text;
    }
    // One blank cell stands on either side of the text: a first column of width 5 fills cells 1 to
    // 5 and its rule falls at cell 7.
    dev.Text(a.left + (pos + 1) * charWidth_, y, text);
    pos += e.width + 2;
    int32_t x = a.left + pos * charWidth_;
    dev.Line(x, y - 5, x, y + rowHeight_ - 4);
  }
  dev.Frame(a.left, y - 5, a.right, y + rowHeight_ - 4);
}

void PageMaker::PrintPage(PageDevice& dev, int32_t page) {
  PageLayout& layout = src_.Layout();
  DeviceArea a = PrintableArea(layout, dev);
  dev.SetFont(rowHeight_ - 9, charWidth_);
  // The margin guides run across the whole page, so they must be drawn before the clip cuts them
  // at the right and bottom margins.
  if (dev.IsPreview()) {
    dev.Line(a.left, 0, a.left, layout.pageHeight);
    dev.Line(a.right, 0, a.right, layout.pageHeight);
    dev.Line(0, a.top, layout.pageWidth, a.top);
    dev.Line(0, a.bottom, layout.pageWidth, a.bottom);
  }
  // Nothing is drawn right of the right margin or below the bottom margin.
  dev.ClipTo(0, 0, a.right, a.bottom);

  std::string title = src_.PrintTitle();
  int32_t tw = static_cast<int32_t>(title.size()) * charWidth_;
  dev.Text(a.left + (a.Width() - tw) / 2, a.top + rowHeight_, title);
  std::string footer = "Page " + std::to_string(page) + "/" + std::to_string(pageCount_);
  int32_t fw = static_cast<int32_t>(footer.size()) * charWidth_;
  dev.Text(a.left + (a.Width() - fw) / 2, a.top + (rowsPerPage_ + 6) * rowHeight_, footer);
  PrintRow(dev, a, a.top + 3 * rowHeight_, true);

  if (!src_.FirstRow()) return;
  // A page finds its rows by walking from the first one, so pages can be printed in any order.
  // Page 3 at 50 rows a page skips 100; the 64-bit product cannot overflow.
  int64_t skip = static_cast<int64_t>(page - 1) * rowsPerPage_;
  for (int64_t i = 0; i < skip; ++i)
    if (!src_.NextRow()) return;
  for (int32_t j = 0; j < rowsPerPage_; ++j) {
    PrintRow(dev, a, a.top + (j + 5) * rowHeight_, false);
    if (!src_.NextRow()) break;
  }
}

}  // namespace tabview
