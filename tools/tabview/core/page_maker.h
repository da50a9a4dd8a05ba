// Page layout and printing of a relation: a fixed-pitch table whose character
// cell is sized so that one row of all columns fits between the margins.
// Works over a small device interface so that the layout is computed the same
// way for a printer, a preview and the tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tabview {

// One column of the view: entry 0 is the row-number column "N\xB0".
struct FieldEntry {
  std::string heading;  // up to 255 characters
  uint8_t type = 4;     // the attribute's type; 4 for the row-number column
  int32_t print = 1;    // 1 when the column is printed
  int16_t width = 0;    // display width in characters
};

// Margins in millimetres (0 to 100) and the page size in device units.
struct PageLayout {
  static constexpr int32_t kMinMargin = 0, kMaxMargin = 100;
  int32_t left = 20, top = 20, right = 20, bottom = 20;
  int32_t pageWidth = 2977, pageHeight = 4208;
};

// What the page maker needs of a printing device.
class PageDevice {
 public:
  virtual ~PageDevice() = default;
  virtual int32_t DpiX() const = 0;  // logical pixels per inch
  virtual int32_t DpiY() const = 0;
  virtual int32_t PhysicalWidth() const = 0;  // whole sheet, device units
  virtual int32_t PhysicalHeight() const = 0;
  virtual int32_t OffsetX() const = 0;  // unprintable border of the device
  virtual int32_t OffsetY() const = 0;
  virtual bool IsPreview() const { return false; }

  // Fixed-pitch font: cell height and character advance.
  virtual void SetFont(int32_t height, int32_t charWidth) = 0;
  // Drawing outside this rectangle is suppressed until the page ends.
  virtual void ClipTo(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  // Text (Windows-1252 bytes) with its top-left corner at (x, y), one
  // character every charWidth units.
  virtual void Text(int32_t x, int32_t y, const std::string& text) = 0;
  virtual void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
  virtual void Frame(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
};

// The device assumed when there is no printer: an A4 sheet at 360 dpi.
class DefaultDevice : public PageDevice {
 public:
  int32_t DpiX() const override { return 360; }
  int32_t DpiY() const override { return 360; }
  int32_t PhysicalWidth() const override { return 2977; }
  int32_t PhysicalHeight() const override { return 4208; }
  int32_t OffsetX() const override { return 0; }
  int32_t OffsetY() const override { return 0; }
  void SetFont(int32_t, int32_t) override {}
  void ClipTo(int32_t, int32_t, int32_t, int32_t) override {}
  void Text(int32_t, int32_t, const std::string&) override {}
  void Line(int32_t, int32_t, int32_t, int32_t) override {}
  void Frame(int32_t, int32_t, int32_t, int32_t) override {}
};

// The rows to print: the document's iteration and its column entries.
class PrintSource {
 public:
  virtual ~PrintSource() = default;
  virtual int32_t RowCount() = 0;
  virtual bool FirstRow() = 0;
  virtual bool NextRow() = 0;
  virtual int32_t RowPosition() const = 0;
  // Text of the current row's field of attribute `attr`.
  virtual std::string CurrentField(int16_t attr) = 0;
  virtual const std::vector<FieldEntry>& Entries() const = 0;
  virtual std::string PrintTitle() const = 0;
  virtual PageLayout& Layout() = 0;
};

// Sum over all entries (printed or not) of width + 2.
int32_t CharsPerLine(const std::vector<FieldEntry>& entries);

// Margins in device units and the printable rectangle for one device.
struct DeviceArea {
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // printable rectangle
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
};
DeviceArea PrintableArea(const PageLayout& layout, const PageDevice& dev);

class PageMaker {
 public:
  explicit PageMaker(PrintSource& src) : src_(src) {}

  // Keeps the characters per line of the source's entries; the page count
  // goes back to 9999 until printing begins.
  void Prepare();
  // Refreshes the page size from the device and computes the metrics.
  void Begin(PageDevice& dev);
  bool Continue(int32_t page) const { return pageCount_ >= page; }
  void PrintPage(PageDevice& dev, int32_t page);

  int32_t charsPerLine() const { return charsPerLine_; }
  int32_t pageCount() const { return pageCount_; }
  int32_t rowsPerPage() const { return rowsPerPage_; }
  int32_t charWidth() const { return charWidth_; }
  int32_t rowHeight() const { return rowHeight_; }

 private:
  void PrintRow(PageDevice& dev, const DeviceArea& a, int32_t y, bool heading);

  PrintSource& src_;
  int32_t charsPerLine_ = 0;
  int32_t pageCount_ = 9999;
  int32_t rowsPerPage_ = 1;
  int32_t charWidth_ = 30;
  int32_t rowHeight_ = 49;
};

}  // namespace tabview
