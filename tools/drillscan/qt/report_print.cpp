#include "report_print.h"

namespace drillscan {

namespace {

// The report's column widths in characters.
constexpr int32_t kColumns[7] = {19, 26, 14, 12, 6, 16, 50};
// Size at which the font is measured before it is sized to the page.
constexpr int32_t kMeasureSize = 100;
constexpr int32_t kCharsPerWidth = 120;

// A device that draws nothing, for counting pages.
class CountingDevice : public ReportDevice {
 public:
  explicit CountingDevice(const ReportDevice& dev) : dev_(dev) {}
  int32_t Width() const override { return dev_.Width(); }
  int32_t Height() const override { return dev_.Height(); }
  void SetFontSize(int32_t) override {}
  int32_t AverageCharWidth() const override { return dev_.AverageCharWidth(); }
  int32_t LineHeight() const override { return dev_.LineHeight(); }
  int32_t TabbedWidth(const std::string& text, const std::vector<int32_t>& tabs) const override {
    return dev_.TabbedWidth(text, tabs);
  }
  void Draw(int32_t, int32_t, const std::string&, const std::vector<int32_t>&, int32_t, int32_t,
            int32_t, int32_t) override {}

 private:
  const ReportDevice& dev_;
};

// Longest prefix of `line` whose tabbed width fits `width` (widths grow
// with the prefix, so a binary search finds it).
size_t FittingLength(const ReportDevice& dev, const std::string& line,
                     const std::vector<int32_t>& tabs, int32_t width) {
  if (dev.TabbedWidth(line, tabs) <= width) return line.size();
  size_t lo = 0, hi = line.size();  // prefix lo fits, prefix hi does not
  while (hi - lo > 1) {
    size_t mid = lo + (hi - lo) / 2;
    if (dev.TabbedWidth(line.substr(0, mid), tabs) <= width)
      lo = mid;
    else
      hi = mid;
  }
  return lo;
}

// `cut` moved back to the start of a character it would split: a UTF-8
// sequence is printed whole or not at all.
size_t WholeCharacters(const std::string& line, size_t cut) {
  const auto* p = reinterpret_cast<const unsigned char*>(line.data());
  size_t i = 0;
  while (i < cut) {
    size_t len = p[i] < 0x80 ? 1 : Utf8Sequence(p + i, line.size() - i);
    if (len == 0) len = 1;
    if (i + len > cut) return i;
    i += len;
  }
  return cut;
}

}  // namespace

size_t Utf8Sequence(const unsigned char* p, size_t n) {
  const unsigned char b = p[0];
  size_t len;
  unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range
  if (b >= 0xC2 && b <= 0xDF) len = 2;
  else if (b == 0xE0) len = 3, lo = 0xA0;
  else if (b == 0xED) len = 3, hi = 0x9F;  // no surrogates
  else if (b >= 0xE1 && b <= 0xEF) len = 3;
  else if (b == 0xF0) len = 4, lo = 0x90;
  else if (b >= 0xF1 && b <= 0xF3) len = 4;
  else if (b == 0xF4) len = 4, hi = 0x8F;
  else return 0;
  if (n < len || p[1] < lo || p[1] > hi) return 0;
  for (size_t i = 2; i < len; ++i)
    if (p[i] < 0x80 || p[i] > 0xBF) return 0;
  return len;
}

ReportLayout PrintableRectangle(int32_t width, int32_t height) {
  ReportLayout l;
  l.left = width / 30;
  l.top = height / 30;
  l.right = static_cast<int32_t>(static_cast<int64_t>(width) * 29 / 30);
  l.bottom = static_cast<int32_t>(static_cast<int64_t>(height) * 29 / 30);
  return l;
}

bool LayoutReport(ReportDevice& dev, ReportLayout& layout) {
  layout = PrintableRectangle(dev.Width(), dev.Height());
  dev.SetFontSize(kMeasureSize);
  int32_t measured = dev.AverageCharWidth();
  // A font without an average width would divide by zero: nothing can be
  // sized to the page.
  if (measured <= 0) return false;
  int64_t size = static_cast<int64_t>(layout.right - layout.left) * kMeasureSize /
                 (static_cast<int64_t>(measured) * kCharsPerWidth);
  layout.fontSize = static_cast<int32_t>(size < 1 ? 1 : size);
  dev.SetFontSize(layout.fontSize);
  layout.charWidth = dev.AverageCharWidth();
  layout.lineHeight = dev.LineHeight();
  layout.tabs.clear();
  int32_t sum = 0;
  for (int32_t w : kColumns) {
    sum += w;
    layout.tabs.push_back(static_cast<int32_t>(sum * layout.charWidth * 1.2));
  }
  layout.right = layout.left + dev.TabbedWidth("|\t|\t|\t|\t|\t|\t|", layout.tabs);
  return true;
}

size_t PrintReportPage(ReportDevice& dev, const ReportLayout& l, const std::string& text,
                       size_t pos) {
  int32_t y = l.top;
  int32_t lines = 0;
  while (pos < text.size()) {
    // The next line must end above the bottom, unless the page is still
    // empty: a line taller than the rectangle would otherwise never print.
    if (lines > 0 && static_cast<int64_t>(y) + l.lineHeight > l.bottom) break;
    size_t end = text.find('\r', pos);
    if (end == std::string::npos) end = text.size();
    if (end > pos) {
      std::string line = text.substr(pos, end - pos);
      line.resize(WholeCharacters(line, FittingLength(dev, line, l.tabs, l.right - l.left)));
      dev.Draw(l.left, y, line, l.tabs, l.left, l.top, l.right, l.bottom);
    }
    y += l.lineHeight;
    ++lines;
    pos = end;
    while (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  }
  return pos;
}

int32_t CountReportPages(const ReportDevice& dev, const ReportLayout& layout,
                         const std::string& text) {
  CountingDevice counting(dev);
  int32_t pages = 0;
  for (size_t pos = 0; pos < text.size(); ++pages) pos = PrintReportPage(counting, layout, text, pos);
  return pages;
}

}  // namespace drillscan
