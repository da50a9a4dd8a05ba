/*
 * Gives a dialog page its behaviour without a window: controls are declared into a layout and a
 * state map, and the user's actions arrive as Click, Choose and Type. Each of these skips disabled
 * controls, changes the stored state first and then calls the page's handler, which therefore sees
 * the new state. The free functions carry combo box choices to and from the INI file through a
 * ChoiceTable, either as a number or as text. SpinBox keeps a number and its text together for
 * edit boxes with arrows.
 */
#include "pxsetup/page.h"

#include <cstdio>

#include "px/profile.h"

namespace px::setup {

namespace {

constexpr size_t kTextMax = 79;  // a box's text is taken into 80 bytes

std::string BoxText(const ComboModel& box) {
  std::string t = box.WindowText();
  // The same limit applies to text read from the file in ReadTextKey, so long texts are cut alike
  // in both directions.
  if (t.size() > kTextMax) t.resize(kTextMax);
  return t;
}

}  // namespace

ComboModel* Page::Combo(int32_t control) {
  auto it = combos_.find(control);
  return it == combos_.end() ? nullptr : it->second.get();
}

// Calling it again for the same control replaces the old box, and references to that one become
// invalid.
ComboModel& Page::AddCombo(int32_t control, ComboModel::Style style) {
  auto& slot = combos_[control];
  slot = std::make_unique<ComboModel>(style);
  return *slot;
}

const ControlState* Page::FindState(int32_t control) const {
  auto it = state_.find(control);
  return it == state_.end() ? nullptr : &it->second;
}

void Page::Declare(Control c, ControlState s) {
  state_[c.id] = std::move(s);
  layout_.push_back(std::move(c));
}

// Clears only buttons whose group text equals this one's: checking "Captain" clears the other
// sides but leaves the unit system alone. It calls no handler, so pages can use it to show their
// members.
void Page::CheckRadio(int32_t control) {
  const Control* mine = nullptr;
  for (const Control& c : layout_)
    if (c.id == control) mine = &c;
  if (!mine) return;
  for (const Control& c : layout_)
    if (c.kind == ControlKind::Radio && c.group == mine->group) State(c.id).checked = false;
  State(control).checked = true;
}

void Page::Click(int32_t control) {
  for (const Control& c : layout_) {
    if (c.id != control) continue;
    if (!State(control).enabled) return;
    if (c.kind == ControlKind::Check) State(control).checked = !State(control).checked;
    if (c.kind == ControlKind::Radio) CheckRadio(control);
    OnClicked(control);
    return;
  }
}

void Page::Choose(int32_t control, std::string_view text) {
  ComboModel* box = Combo(control);
  if (!box || !State(control).enabled) return;
  // A text that is not in the list changes nothing, and the handler is not called.
  if (box->SelectStringExact(text) < 0) return;
  OnChosen(control);
}

void Page::Type(int32_t control, std::string_view text) {
  if (!State(control).enabled) return;
  if (ComboModel* box = Combo(control)) {
    if (box->style() != ComboModel::Style::EditableUpper) return;
    box->TypeText(text);
  } else {
    ControlState& s = State(control);
    std::string t(text);
    // The text is cut before the digit test, so only the part that would be kept has to consist of
    // digits.
    if (s.maxChars > 0 && t.size() > static_cast<size_t>(s.maxChars)) t.resize(s.maxChars);
    if (s.digitsOnly && t.find_first_not_of("0123456789") != std::string::npos) return;
    s.text = t;
  }
  OnEdited(control);
}

// Returns 0 only for a missing page or table; a missing box still gives 1. Filling discards the
// earlier choice and selects the table's default.
int32_t FillChoiceCombo(Page* page, int32_t control, const ChoiceTable* table) {
  if (!page || !table) return 0;
  ComboModel* box = page->Combo(control);
  if (!box) return 1;
  box->Clear();
  for (const ChoiceEntry& e : table->Entries()) box->AddString(e.text);
  if (table->defaultIndex < table->count) box->SelectStringExact(table->Default().text);
  return 1;
}

namespace {

// Shows in the page's box the table entry that find() picks from the INI
// file: false when the box, the table or the entry is missing.
template <class Find>
bool ShowFound(Page* page, int32_t control, const ChoiceTable* table, Find find) {
  ComboModel* box = page ? page->Combo(control) : nullptr;
  if (!box || !table) return false;
  const ChoiceEntry* e = find();
  if (!e) return false;
  box->SelectStringExact(e->text);
  return true;
}

}  // namespace

// On false the box keeps what it showed, normally the default from FillChoiceCombo.
bool ReadChoiceKey(Page* page, const char* section, const char* key, int32_t control,
                   const ChoiceTable* table, const std::string& file) {
  return ShowFound(page, control, table, [&] {
    return table->FindValue(profile::GetInt(file, section, key, -1));
  });
}

bool ReadTextKey(Page* page, const char* section, const char* key, int32_t control,
                 const ChoiceTable* table, const std::string& file) {
  return ShowFound(page, control, table, [&] {
    std::string text = profile::GetString(file, section, key, "");
    if (text.size() > kTextMax) text.resize(kTextMax);
    return table->FindText(text);
  });
}

// Looks the shown text up in the table and writes the number that belongs to it. False can mean
// that there was nothing to write, so callers check the box first.
bool WriteChoiceKey(Page* page, const char* section, const char* key, int32_t control,
                    const ChoiceTable* table, const std::string& file) {
  ComboModel* box = page ? page->Combo(control) : nullptr;
  if (!box || !table) return false;
  std::string text = BoxText(*box);
  if (text.empty()) return false;
  const ChoiceEntry* e = table->FindText(text);
  if (!e) return false;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", e->value);
  return profile::Write(file, section, key, buf);
}

int32_t WriteTextKey(Page* page, const char* section, const char* key, int32_t control,
                     const ChoiceTable* table, const std::string& file) {
  if (!page || !table) return 0;
  ComboModel* box = page->Combo(control);
  if (!box) return 1;
  std::string text = BoxText(*box);
  if (text.empty()) return 1;
  // The text is written without a table lookup, so an engine name typed by hand is kept.
  return profile::Write(file, section, key, text.c_str()) ? 1 : 0;
}

// The numbers are step, maximum and initial value. Maximum and initial value repeat the limits and
// defaults of the same keys in kKeys and have to agree with them.
const SpinField kSpinTaxi{"DATABASE", "taxi", 100, 2000, 200};
const SpinField kSpinApEngAlt{"FMGS", "APEngAlt", 10, 39000, 100};
const SpinField kSpinRteRsv{"DATABASE", "rtersvp", 1, 10, 5};
const SpinField kSpinFinalTime{"DATABASE", "finaltime", 1, 90, 30};

uint32_t ParseUnsigned(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i == text.size()) return 0;
  uint64_t v = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return 0;
    v = v * 10 + static_cast<uint64_t>(c - '0');
    // Tested after each digit, so v stays small enough that the next multiplication cannot
    // overflow 64 bits.
    if (v > UINT32_MAX) return 0;
  }
  return static_cast<uint32_t>(v);
}

SpinBox::SpinBox(const SpinField& field) : field_(field), value_(field.initial) {
  SetValue(field.initial);
}

void SpinBox::SetValue(uint16_t value) {
  value_ = value;
  text_ = std::to_string(value);
}

void SpinBox::OnDeltaPos(int32_t delta) {
  int32_t v = value_;
  // Zero or a negative delta steps up, a positive one down. The sum is made in 32 bits and then
  // limited: taxi fuel goes from 1950 to 2000, and from 50 down to 0.
  if (delta <= 0) {
    v += field_.increment;
    if (v > field_.max) v = field_.max;
  } else {
    v -= field_.increment;
    if (v < 0) v = 0;
  }
  SetValue(static_cast<uint16_t>(v));
}

void SpinBox::OnTextChanged(std::string_view typed) {
  uint32_t v = ParseUnsigned(typed);
  // An accepted text stays as typed, so "007" is shown while the value is 7. With a maximum of 90,
  // typing "95" over 9 puts "9" back.
  if (v <= field_.max) {
    value_ = static_cast<uint16_t>(v);
    text_ = std::string(typed);
  } else {
    text_ = std::to_string(value_);  // the stored value goes back into the box
  }
}

}  // namespace px::setup
