// Page layout maths on hand-worked A4 / 360 dpi figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "page_maker.h"

using namespace tabview;

namespace {

// Rows 0..rows-1 whose field of attribute a reads "r<row>a<a>".
class FakeSource : public PrintSource {
 public:
  FakeSource(int32_t rows, std::vector<FieldEntry> entries) : rows_(rows), entries_(entries) {}
  int32_t RowCount() override { return rows_; }
  bool FirstRow() override { pos_ = 0; return rows_ > 0; }
  bool NextRow() override { return ++pos_ < rows_; }
  int32_t RowPosition() const override { return pos_; }
  std::string CurrentField(int16_t a) override {
    return "r" + std::to_string(pos_) + "a" + std::to_string(a);
  }
  const std::vector<FieldEntry>& Entries() const override { return entries_; }
  std::string PrintTitle() const override { return "T <x>"; }
  PageLayout& Layout() override { return layout_; }

  int32_t rows_;
  int32_t pos_ = 0;
  std::vector<FieldEntry> entries_;
  PageLayout layout_;
};

struct Call {
  char kind;  // T text, L line, F frame, C clip, S font
  int32_t x, y, c, d;
  std::string text;
};

class RecordingDevice : public DefaultDevice {
 public:
  int32_t DpiX() const override { return dpi; }
  int32_t DpiY() const override { return dpi; }
  int32_t OffsetX() const override { return off; }
  int32_t OffsetY() const override { return off; }
  bool IsPreview() const override { return preview; }
  void SetFont(int32_t h, int32_t w) override { calls.push_back({'S', h, w, 0, 0, {}}); }
  void ClipTo(int32_t l, int32_t t, int32_t r, int32_t b) override {
    calls.push_back({'C', l, t, r, b, {}});
  }
  void Text(int32_t x, int32_t y, const std::string& s) override {
    calls.push_back({'T', x, y, 0, 0, s});
  }
  void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
    calls.push_back({'L', x1, y1, x2, y2, {}});
  }
  void Frame(int32_t l, int32_t t, int32_t r, int32_t b) override {
    calls.push_back({'F', l, t, r, b, {}});
  }
  std::vector<Call> Texts() const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.kind == 'T') out.push_back(c);
    return out;
  }
  int32_t dpi = 360, off = 0;
  bool preview = false;
  std::vector<Call> calls;
};

FieldEntry E(const char* h, uint8_t type, int16_t w) { return FieldEntry{h, type, 1, w}; }

// 4 + 36 = 40 characters per line.
std::vector<FieldEntry> FortyChars() { return {E("N\xB0", 4, 2), E("NAME", 2, 34)}; }

}  // namespace

TEST(PageMaker, A4At360DpiWithTwentyMillimetreMargins) {
  // 20 mm = 283.46 -> 283 units; 2977 - 566 = 2411 wide, 4208 - 566 = 3642 high.
  // 2411 / 40 = 60; 60 * 4 / 3 + 9 = 89; 3642 / 89 = 40, less 8 = 32 rows.
  struct Case {
    int32_t rows, pages;
  } cases[] = {{64, 2}, {65, 3}, {32, 1}, {1, 1}, {0, 0}};
  for (const Case& c : cases) {
    FakeSource src(c.rows, FortyChars());
    PageMaker pm(src);
    pm.Prepare();
    EXPECT_EQ(pm.pageCount(), 9999);
    DefaultDevice dev;
    pm.Begin(dev);
    EXPECT_EQ(pm.charsPerLine(), 40);
    EXPECT_EQ(pm.charWidth(), 60);
    EXPECT_EQ(pm.rowHeight(), 89);
    EXPECT_EQ(pm.rowsPerPage(), 32);
    EXPECT_EQ(pm.pageCount(), c.pages) << c.rows << " rows";
    EXPECT_EQ(src.layout_.pageWidth, 2977);
    EXPECT_EQ(src.layout_.pageHeight, 4208);
  }
}

TEST(PageMaker, PrintableAreaTakesOffDeviceOffsets) {
  RecordingDevice dev;
  dev.off = 100;  // margins of 283 units become 183 from the printable corner
  PageLayout l;
  l.pageWidth = 2777;
  l.pageHeight = 4008;
  DeviceArea a = PrintableArea(l, dev);
  EXPECT_EQ(a.left, 183);
  EXPECT_EQ(a.top, 183);
  EXPECT_EQ(a.right, 2777 - 183);
  EXPECT_EQ(a.bottom, 4008 - 183);
  l.left = 5;  // 70 units, less than the offset: 0
  EXPECT_EQ(PrintableArea(l, dev).left, 0);
}

TEST(PageMaker, NoAttributesPrintsOneRowAPage) {
  // Only "N\xB0" (4 characters a line): the character grows so large that no
  // row would fit after the header lines; each page still takes one row.
  FakeSource src(3, {E("N\xB0", 4, 2)});
  PageMaker pm(src);
  DefaultDevice dev;
  pm.Begin(dev);
  EXPECT_EQ(pm.charWidth(), 602);
  EXPECT_EQ(pm.rowsPerPage(), 1);
  EXPECT_EQ(pm.pageCount(), 3);
  src.layout_.left = src.layout_.right = 0;
  src.layout_.top = src.layout_.bottom = 100;
  pm.Begin(dev);
  EXPECT_EQ(pm.rowsPerPage(), 1);
}

TEST(PageMaker, PageLayoutOfRowsHeaderAndRuling) {
  FakeSource src(40, {E("N\xB0", 4, 2), E("ID", 2, 6), E("VAL", 6, 4)});
  PageMaker pm(src);
  RecordingDevice dev;
  pm.Begin(dev);
  const int32_t cw = pm.charWidth(), rh = pm.rowHeight(), top = 283, left = 283;
  ASSERT_EQ(cw, 2411 / 18);  // 4 + 8 + 6 characters a line
  pm.PrintPage(dev, 2);
  EXPECT_EQ(dev.calls[0].kind, 'S');
  EXPECT_EQ(dev.calls[0].x, rh - 9);
  EXPECT_EQ(dev.calls[0].y, cw);
  // Nothing is drawn right of the right margin or below the bottom margin.
  EXPECT_EQ(dev.calls[1].kind, 'C');
  EXPECT_EQ(dev.calls[1].c, 2977 - 283);
  EXPECT_EQ(dev.calls[1].d, 4208 - 283);

  std::vector<Call> t = dev.Texts();
  EXPECT_EQ(t[0].text, "T <x>");
  EXPECT_EQ(t[0].y, top + rh);
  EXPECT_EQ(t[0].x, left + (2411 - 5 * cw) / 2);
  EXPECT_EQ(t[1].text, "Page 2/" + std::to_string(pm.pageCount()));
  EXPECT_EQ(t[1].y, top + (pm.rowsPerPage() + 6) * rh);
  // Heading row: numbers and integers padded on the left, strings on the right.
  EXPECT_EQ(t[2].text, "N\xB0");
  EXPECT_EQ(t[2].x, left + cw);
  EXPECT_EQ(t[2].y, top + 3 * rh);
  EXPECT_EQ(t[3].text, "ID    ");
  EXPECT_EQ(t[3].x, left + 5 * cw);
  EXPECT_EQ(t[4].text, " VAL");
  EXPECT_EQ(t[4].x, left + 13 * cw);
  // First row of page 2: 0-based position rows-per-page.
  int32_t first = pm.rowsPerPage();
  EXPECT_EQ(t[5].text, std::to_string(first));
  EXPECT_EQ(t[5].y, top + 5 * rh);
  EXPECT_EQ(t[6].text, "r" + std::to_string(first) + "a0 ");  // padded to 6
  // Ruling after each column, then the frame of the row.
  auto it = std::find_if(dev.calls.begin(), dev.calls.end(), [&](const Call& c) {
    return c.kind == 'L' && c.y == top + 5 * rh - 5;
  });
  ASSERT_NE(it, dev.calls.end());
  EXPECT_EQ(it->x, left + 4 * cw);
  EXPECT_EQ(it->d, top + 5 * rh + rh - 4);
  int frames = 0;
  for (const Call& c : dev.calls)
    if (c.kind == 'F') {
      ++frames;
      EXPECT_EQ(c.x, left);
      EXPECT_EQ(c.c, 2977 - 283);
    }
  // Heading plus the rows left on page 2.
  EXPECT_EQ(frames, 1 + std::min(pm.rowsPerPage(), 40 - first));
}

TEST(PageMaker, ClearedPrintFlagMovesNextColumnLeft) {
  std::vector<FieldEntry> entries = {E("N\xB0", 4, 2), E("ID", 2, 6), E("VAL", 6, 4)};
  auto xOfVal = [](std::vector<FieldEntry> e) {
    FakeSource src(1, e);
    PageMaker pm(src);
    RecordingDevice dev;
    pm.Begin(dev);
    pm.PrintPage(dev, 1);
    for (const Call& c : dev.Texts())
      if (c.text == " VAL") return std::make_pair(c.x, pm.charWidth());
    return std::make_pair(-1, 0);
  };
  auto [shown, cw] = xOfVal(entries);
  entries[1].print = 0;
  auto [moved, cw2] = xOfVal(entries);
  ASSERT_EQ(cw, cw2);  // characters per line count unprinted columns too
  EXPECT_EQ(shown - moved, (6 + 2) * cw);
}

TEST(PageMaker, PreviewMarksTheMarginsAcrossThePage) {
  FakeSource src(1, FortyChars());
  PageMaker pm(src);
  RecordingDevice dev;
  dev.preview = true;
  pm.Begin(dev);
  pm.PrintPage(dev, 1);
  std::vector<Call> lines(dev.calls.begin() + 1, dev.calls.begin() + 5);
  for (const Call& c : lines) ASSERT_EQ(c.kind, 'L');
  EXPECT_EQ(lines[0].x, 283);
  EXPECT_EQ(lines[0].d, 4208);
  EXPECT_EQ(lines[1].x, 2977 - 283);
  EXPECT_EQ(lines[2].y, 283);
  EXPECT_EQ(lines[2].c, 2977);
  EXPECT_EQ(lines[3].y, 4208 - 283);
}

TEST(PageMaker, PastTheLastPagePrintsOnlyTheHeader) {
  FakeSource src(5, FortyChars());
  PageMaker pm(src);
  RecordingDevice dev;
  pm.Begin(dev);
  EXPECT_TRUE(pm.Continue(1));
  EXPECT_FALSE(pm.Continue(2));
  pm.PrintPage(dev, 2);
  EXPECT_EQ(dev.Texts().size(), 4u);  // title, page line, two headings
}
