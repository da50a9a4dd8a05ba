// What every page of the configuration programs shares: its list boxes, the
// five helpers that move values between the file, the boxes and back, the
// page operations, and the numeric box with a spin button.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "pxsetup/choice.h"
#include "pxsetup/combo.h"

namespace px::setup {

class Page {
 public:
  virtual ~Page() = default;

  // The list box with that control number, or null when the page has none.
  ComboModel* Combo(int32_t control);
  ComboModel& AddCombo(int32_t control, ComboModel::Style style = ComboModel::Style::DropDownList);

  // Fills the list boxes and shows the members' initial values.
  virtual bool OnInitDialog() { return true; }
  // Reads every key of the page from the file into its members and controls.
  virtual void ReadKeys(const std::string& file) {}
  // Writes every key of the page in write order; answers 1.
  virtual int32_t WriteKeys(const std::string& file) { return 1; }
  // Enter and Escape inside a page neither close nor validate anything.
  void OnOK() {}
  void OnCancel() {}

 private:
  std::map<int32_t, std::unique_ptr<ComboModel>> combos_;
};

// Empties the box, adds every entry's text, selects the default entry by its
// exact text. 0 when the page or the table is missing, else 1.
int32_t FillChoiceCombo(Page* page, int32_t control, const ChoiceTable* table);
// Reads the key as an integer (default -1) and selects the first entry with
// that value. False when none has it (the box is left as it is) or the page
// has no such box.
bool ReadChoiceKey(Page* page, const char* section, const char* key, int32_t control,
                   const ChoiceTable* table, const std::string& file);
// Reads the key as a text (at most 79 characters, default empty) and selects
// the first entry with exactly that text. Results as ReadChoiceKey.
bool ReadTextKey(Page* page, const char* section, const char* key, int32_t control,
                 const ChoiceTable* table, const std::string& file);
// Writes "%d" of the entry whose text the box shows. False, writing nothing,
// for an empty or unknown text, or when the write fails.
bool WriteChoiceKey(Page* page, const char* section, const char* key, int32_t control,
                    const ChoiceTable* table, const std::string& file);
// Writes the box's text verbatim (nothing when empty). 0 when the page or the
// table is missing or the write fails, else 1.
int32_t WriteTextKey(Page* page, const char* section, const char* key, int32_t control,
                     const ChoiceTable* table, const std::string& file);

// A switch check box is checked exactly when its member is 1.
constexpr bool SwitchChecked(int32_t member) { return member == 1; }

// The numeric fields with a spin button.
struct SpinField {
  const char* section;
  const char* key;
  uint16_t increment;
  uint16_t max;
  uint16_t initial;
};
extern const SpinField kSpinTaxi;       // 100, 0..2000, 200
extern const SpinField kSpinApEngAlt;   // 10, 0..39000, 100
extern const SpinField kSpinRteRsv;     // 1, 0..10, 5
extern const SpinField kSpinFinalTime;  // 1, 0..90, 30

// A text read as an unsigned number the way a dialog box reads one: leading
// blanks, then digits only; anything else (or a value beyond 32 bits) is 0.
uint32_t ParseUnsigned(std::string_view text);

// The box and its member. The spin's up arrow reports a step of -1, the down
// arrow +1.
class SpinBox {
 public:
  explicit SpinBox(const SpinField& field);
  const SpinField& field() const { return field_; }
  uint16_t value() const { return value_; }
  const std::string& text() const { return text_; }
  // Stores a value (such as one read from the file) and shows it.
  void SetValue(uint16_t value);
  // Spin notification: zero or negative adds the increment up to the
  // maximum, positive subtracts it down to 0.
  void OnDeltaPos(int32_t delta);
  // The user changed the box's text: an in-range number is stored, anything
  // else puts the stored value back.
  void OnTextChanged(std::string_view typed);

 private:
  SpinField field_;
  uint16_t value_;
  std::string text_;
};

}  // namespace px::setup
