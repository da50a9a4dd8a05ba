/*
 * Models a combo box without any window: a list kept sorted without regard to case, a selected
 * index and the text shown. Selecting an item copies its text, while typing drops the selection
 * and keeps the typed text in upper case. An index of -1 means that nothing is selected.
 */
#include "pxsetup/combo.h"

#include <algorithm>

namespace px::setup {

namespace {

// Windows-1252 lower and upper case of one byte.
unsigned char Lower(unsigned char c) {
  // The accented letters lie 0x20 apart like the ASCII ones, so 0xC9 becomes 0xE9. 0xD7 is the
  // multiplication sign and has no case; the pairs below do not follow that distance.
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
  }
  return c;
}

unsigned char Upper(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
  switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
  }
  return c;
}

}  // namespace

// When one text begins the other, the shorter comes first: "a1" against "A10" gives -1.
int CompareNoCase(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = Lower(static_cast<unsigned char>(a[i]));
    unsigned char y = Lower(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string UpperCase(std::string_view text) {
  std::string s(text);
  for (char& c : s) c = static_cast<char>(Upper(static_cast<unsigned char>(c)));
  return s;
}

void ComboModel::Clear() {
  items_.clear();
  cursel_ = -1;
  text_.clear();
}

// Inserts after any equal items, so duplicates are kept in the order they were added. With item 2
// selected, an insertion at 1 makes the selection 3, and the shown text stays the same.
int32_t ComboModel::AddString(std::string_view text) {
  auto at = std::upper_bound(items_.begin(), items_.end(), text,
                             [](std::string_view t, const std::string& item) {
                               return CompareNoCase(t, item) < 0;
                             });
  int32_t index = static_cast<int32_t>(at - items_.begin());
  items_.insert(at, std::string(text));
  if (cursel_ >= index) ++cursel_;  // the selected item moved down
  return index;
}

int32_t ComboModel::FindStringExact(std::string_view text) const {
  for (size_t i = 0; i < items_.size(); ++i)
    if (items_[i] == text) return static_cast<int32_t>(i);
  return -1;
}

// When the text is not in the list, the old selection and text stay.
int32_t ComboModel::SelectStringExact(std::string_view text) {
  int32_t i = FindStringExact(text);
  if (i >= 0) SetCurSel(i);
  return i;
}

void ComboModel::SetCurSel(int32_t index) {
  if (index < 0 || index >= Count()) {
    cursel_ = -1;
    text_.clear();
    return;
  }
  cursel_ = index;
  text_ = items_[static_cast<size_t>(index)];
}

void ComboModel::TypeText(std::string_view typed) {
  if (style_ != Style::EditableUpper) return;
  cursel_ = -1;
  text_ = UpperCase(typed);
}

}  // namespace px::setup
