// A display-free list box: the behaviour of a sorted drop-down list, or of a
// sorted drop-down box whose edit field turns typed letters into capitals.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace px::setup {

class ComboModel {
 public:
  enum class Style : uint8_t { DropDownList, EditableUpper };

  explicit ComboModel(Style style = Style::DropDownList) : style_(style) {}

  Style style() const { return style_; }
  void Clear();
  // Inserts at the text's sorted place (without regard to case, after equal
  // texts) and answers that index.
  int32_t AddString(std::string_view text);
  int32_t Count() const { return static_cast<int32_t>(items_.size()); }
  const std::string& Item(int32_t index) const { return items_.at(static_cast<size_t>(index)); }
  // Index of the item with exactly that text, or -1.
  int32_t FindStringExact(std::string_view text) const;
  // Selects the item with exactly that text; answers its index, or -1 and
  // leaves the selection as it was.
  int32_t SelectStringExact(std::string_view text);
  int32_t CurSel() const { return cursel_; }
  // Selects an index (-1 or out of range: no selection).
  void SetCurSel(int32_t index);
  // The text the box shows: the selected item, or what was typed.
  const std::string& WindowText() const { return text_; }
  // Typing into the edit field (editable boxes only; a list ignores it).
  void TypeText(std::string_view typed);

 private:
  Style style_;
  std::vector<std::string> items_;
  int32_t cursel_ = -1;
  std::string text_;
};

// Case-insensitive order of the sorted lists (Windows-1252 letters).
int CompareNoCase(std::string_view a, std::string_view b);
// Windows-1252 capitals of a text.
std::string UpperCase(std::string_view text);

}  // namespace px::setup
