// What every page of the configuration programs shares: its list boxes, the
// five helpers that move values between the file, the boxes and back, the
// page operations, and the numeric box with a spin button.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pxsetup/choice.h"
#include "pxsetup/combo.h"

namespace px::setup {

// The controls a page shows, for the thin window front that draws them. Each
// control is known by its number, which is also its widget's object name.
enum class ControlKind : uint8_t { Check, Radio, Edit, Combo, Button, Spin, Text };

struct Control {
  int32_t id;
  ControlKind kind;
  std::string label;  // Check, Radio, Button, Text; an Edit's or Combo's label on its left
  // The framed group it sits in ("" none); a leading "|" puts the group in a
  // row with its "|" neighbours, a "#" after it leaves the frame untitled.
  std::string group;
  int32_t partner = 0;  // Spin: the box it steps
  std::string unit = {};  // shown right of an Edit or Combo
};

struct ControlState {
  bool enabled = true;
  bool checked = false;  // Check, Radio
  std::string text;      // Edit
  int32_t maxChars = 0;  // Edit: at most this many characters (0: no limit)
  bool digitsOnly = false;
};

// What a page asks of the program around it.
class PageHost {
 public:
  virtual ~PageHost() = default;
  // Runs the folder browser captioned by that program string from `start`;
  // the chosen folder, or nothing on Cancel.
  virtual std::optional<std::string> BrowseFolder(int32_t captionString,
                                                  const std::string& start) = 0;
  // Runs the derated take-off table dialog on the file.
  virtual void OpenDeratedTable(const std::string& file) = 0;
};

class Page {
 public:
  explicit Page(const char* title = "") : title_(title) {}
  virtual ~Page() = default;

  // The list box with that control number, or null when the page has none.
  ComboModel* Combo(int32_t control);
  ComboModel& AddCombo(int32_t control, ComboModel::Style style = ComboModel::Style::DropDownList);

  // The page's controls in layout order, and the state of each.
  const std::vector<Control>& Layout() const { return layout_; }
  ControlState& State(int32_t control) { return state_[control]; }
  const ControlState* FindState(int32_t control) const;
  const char* Title() const { return title_; }
  void SetHost(PageHost* host) { host_ = host; }

  // What the user does, by control number. A check box or radio button
  // clicked has already changed its check; a list box chosen has already
  // its new selection; an edit box updated has already its new text.
  virtual void OnClicked(int32_t control) {}
  virtual void OnChosen(int32_t control) {}
  virtual void OnEdited(int32_t control) {}
  virtual void OnSpin(int32_t control, int32_t delta) {}
  // The front's entry points: these apply the change, then call the above.
  void Click(int32_t control);
  void Choose(int32_t control, std::string_view text);
  void Type(int32_t control, std::string_view text);

  // Fills the list boxes and shows the members' initial values.
  virtual bool OnInitDialog() { return true; }
  // Reads every key of the page from the file into its members and controls.
  virtual void ReadKeys(const std::string& file) {}
  // Writes every key of the page in write order; answers 1, or 0 when a
  // write failed (the following keys are still written).
  virtual int32_t WriteKeys(const std::string& file) { return 1; }
  // Enter and Escape inside a page neither close nor validate anything.
  void OnOK() {}
  void OnCancel() {}

 protected:
  void Declare(Control c, ControlState s = {});
  // Checks a radio button and clears the others of its group.
  void CheckRadio(int32_t control);

  PageHost* host_ = nullptr;

 private:
  const char* title_;
  std::map<int32_t, std::unique_ptr<ComboModel>> combos_;
  std::vector<Control> layout_;
  std::map<int32_t, ControlState> state_;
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
