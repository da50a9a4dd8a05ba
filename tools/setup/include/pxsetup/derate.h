// The derated take-off table dialog of Setwide, display-free: the eight
// derate steps D1 to D8 of [DeratedTO], read when the dialog opens and
// written by its own Apply (or by Yes to "Apply changes ?" after Ok).
//
//   DeratedTable t(file, ask);  t.Open();
//   t.EnterBox(2); t.SetBoxText(2, "16"); t.LeaveBox(2);   // D3 checked against D2, D4
//   t.Apply();                                               // "Data saved in file '%s'"
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace px::setup {

// A message box the dialog asks for; answers true for OK or Yes.
struct Prompt {
  std::string text;
  bool yesNo = false;
};
using Asker = std::function<bool(const Prompt&)>;

class DeratedTable {
 public:
  static constexpr int32_t kSteps = 8;
  // Control numbers: the eight boxes, their labels, the status line.
  static constexpr int32_t kFirstBox = 1063, kFirstLabel = 1071, kStatus = 1082;

  DeratedTable(std::string file, Asker ask);

  // Opening: the defaults, then the keys read with their clamps; "Apply" off.
  void Open();
  int32_t Step(int32_t i) const { return steps_[static_cast<size_t>(i)]; }
  const std::string& BoxText(int32_t i) const { return boxes_[static_cast<size_t>(i)]; }
  // The user types into a box (digits only: other text is not taken).
  void SetBoxText(int32_t i, const std::string& text);
  const std::string& Status() const { return status_; }
  bool changed() const { return changed_; }
  bool ApplyEnabled() const { return changed_; }

  // Entering a box shows its range in the status line; leaving it checks the
  // entry against the steps around it.
  void EnterBox(int32_t i);
  void LeaveBox(int32_t i);

  // Apply: the boxes into the steps, then the file. False (the dialog stays,
  // changed kept) when a box holds no integer or the file cannot be written.
  bool Apply();
  // Ok: the boxes into the steps; when changed, "Apply changes ?" and Yes
  // writes. True when the dialog may close; false when a box holds no
  // integer or the write failed (the dialog stays open).
  bool Ok();
  // Cancel, Escape or the close box: nothing written, nothing asked.
  void Cancel() { changed_ = false; }

 private:
  int32_t Previous(int32_t i) const { return steps_[static_cast<size_t>(i == 0 ? 0 : i - 1)]; }
  int32_t Next(int32_t i) const { return steps_[static_cast<size_t>(i == 7 ? 7 : i + 1)]; }
  void Refresh();
  bool BoxesIntoSteps();
  bool Save();

  std::string file_;
  Asker ask_;
  std::array<int32_t, kSteps> steps_{};
  std::array<std::string, kSteps> boxes_;
  std::string status_;
  bool changed_ = false;
  bool checking_ = false;  // set while a range check runs (its message moves the focus)
};

}  // namespace px::setup
