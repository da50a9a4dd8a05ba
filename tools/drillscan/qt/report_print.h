// Printing of a run's report: a fixed-pitch table sized so that 120 average
// characters fill the printable width, seven tab stops on the report's
// columns, lines cut at the right edge and never wrapped. The layout works
// over a small metrics interface so that the tests run it with fixed
// metrics; the Qt painter implements it for the printer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace drillscan {

// What the page layout needs of a printing device.
class ReportDevice {
 public:
  virtual ~ReportDevice() = default;
  virtual int32_t Width() const = 0;  // device pixels
  virtual int32_t Height() const = 0;
  // Selects the fixed-pitch font at `size` (pixel height of the em).
  virtual void SetFontSize(int32_t size) = 0;
  virtual int32_t AverageCharWidth() const = 0;
  // Font height plus its external leading.
  virtual int32_t LineHeight() const = 0;
  // Width of `text` (Windows-1252) with tab stops at `tabs` (from the
  // text's start).
  virtual int32_t TabbedWidth(const std::string& text, const std::vector<int32_t>& tabs) const = 0;
  // Draws `text` with its top-left corner at (x, y), clipped to `clip`.
  virtual void Draw(int32_t x, int32_t y, const std::string& text, const std::vector<int32_t>& tabs,
                    int32_t clipLeft, int32_t clipTop, int32_t clipRight, int32_t clipBottom) = 0;
};

// The measured layout of one device.
struct ReportLayout {
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // printable rectangle
  int32_t fontSize = 0;
  int32_t charWidth = 0;   // average character width of the sized font
  int32_t lineHeight = 0;
  std::vector<int32_t> tabs;  // seven stops
};

// The printable rectangle before its right edge moves to the ruled width.
ReportLayout PrintableRectangle(int32_t width, int32_t height);

// Measures the font and the tab stops on `dev` and moves the right edge to
// the width of the ruled line. False when the font has no average width
// (nothing can be laid out).
bool LayoutReport(ReportDevice& dev, ReportLayout& layout);

// Prints one page of `text` from `pos` (drawing through `dev`) and answers
// the position after the page. A page always takes at least one line.
size_t PrintReportPage(ReportDevice& dev, const ReportLayout& layout, const std::string& text,
                       size_t pos);

// The length of the well-formed UTF-8 sequence of a non-ASCII character at
// `p` (at most `n` bytes there), 0 when there is none (the byte is then a
// Windows-1252 character of its own). The report holds folder names as the
// file system gives them, in UTF-8, beside Windows-1252 texts.
size_t Utf8Sequence(const unsigned char* p, size_t n);

// Number of pages `text` takes with `layout`, nothing drawn.
int32_t CountReportPages(const ReportDevice& dev, const ReportLayout& layout,
                         const std::string& text);

}  // namespace drillscan
