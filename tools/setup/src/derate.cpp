/*
 * Keeps the derated take-off steps of the INI file's DeratedTO section, both as numbers and as the
 * texts being edited. Open reads the steps, SetBoxText takes typing, LeaveBox checks one entry
 * against its neighbours, and Apply or Ok turn all boxes into steps and write them. Questions and
 * errors go out through the asker given at construction, so no window is needed here.
 */
#include "pxsetup/derate.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "px/profile.h"
#include "pxsetup/keys.h"
#include "pxsetup/pages.h"

namespace px::setup {

namespace {

const char* const kKeys[DeratedTable::kSteps] = {"D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8"};

// The integer a box holds, as the dialog's integer field takes it: blanks, an
// optional sign, digits and blanks only.
bool BoxInteger(const std::string& text, int32_t* out) {
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos) return false;
  size_t j = i;
  if (text[j] == '-' || text[j] == '+') ++j;
  size_t digits = j;
  int64_t v = 0;
  while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
    v = v * 10 + (text[j] - '0');
    // Tested after each digit, so the 64-bit sum cannot overflow however long the text is.
    // 2147483648 is refused, with a minus sign too.
    if (v > INT32_MAX) return false;
    ++j;
  }
  if (j == digits || text.find_first_not_of(" \t", j) != std::string::npos) return false;
  *out = static_cast<int32_t>(text[i] == '-' ? -v : v);
  return true;
}

// The file name is inserted as plain text, so its length and any percent sign in it do not matter.
// The format must contain "%s".
std::string Format(const char* format, const std::string& file) {
  std::string s(format);
  s.replace(s.find("%s"), 2, file);
  return s;
}

}  // namespace

DeratedTable::DeratedTable(std::string file, Asker ask)
    : file_(std::move(file)), ask_(std::move(ask)) {}

void DeratedTable::Open() {
  status_.clear();
  steps_ = {4, 8, 12, 16, 20, 24, 0, 0};
  status_ = Format("Reading data from file '%s'", file_);
  for (int32_t i = 0; i < kSteps; ++i) {
    const KeyDef* d = FindKey("DeratedTO", kKeys[i], Program::Setwide);  // Setwide's table
    std::optional<std::string> raw = profile::Get(file_, "DeratedTO", kKeys[i]);
    // A missing key is passed as nullopt, which keeps it apart from a stored 0.
    steps_[i] = HeldInteger(*d, raw ? std::optional(profile::ParseInt(*raw)) : std::nullopt);
  }
  changed_ = false;
  Refresh();
}

void DeratedTable::Refresh() {
  for (int32_t i = 0; i < kSteps; ++i) boxes_[i] = std::to_string(steps_[i]);
}

// A text with any other character is dropped whole and the old one stays. An empty text is
// accepted here and refused later by BoxesIntoSteps.
void DeratedTable::SetBoxText(int32_t i, const std::string& text) {
  if (i < 0 || i >= kSteps) return;
  if (text.find_first_not_of("0123456789") != std::string::npos) return;
  boxes_[i] = text.substr(0, 79);
}

void DeratedTable::EnterBox(int32_t i) {
  if (i < 0 || i >= kSteps) return;
  char buf[96];
  std::snprintf(buf, sizeof buf, "Enter numeric value inside range %d..%d or 000", Previous(i),
                Next(i));
  status_ = buf;
}

// The message may move the focus and so call this again for another box; checking_ makes that
// inner call return. With neighbours 8 and 16, 12 is taken, 20 is refused and 0 clears the step. A
// next of 0 sets no upper limit, so 120 passes and is stored as 100.
void DeratedTable::LeaveBox(int32_t i) {
  if (i < 0 || i >= kSteps || checking_) return;
  checking_ = true;
  int32_t c = std::atoi(boxes_[i].c_str());
  int32_t prev = Previous(i), next = Next(i);
  // 0 ("000") clears a step without any check.
  bool refused = c != 0 && (c < prev || (next != 0 && c > next));
  if (refused) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "Invalid value !\nValue must be in range %d..%d\nor set at 000",
                  prev, next);
    if (ask_) ask_({buf, false});
  } else {
    if (c != steps_[i]) changed_ = true;
    steps_[i] = std::clamp(c, 0, 100);
  }
  Refresh();  // a refused entry shows the old value again
  checking_ = false;
}

bool DeratedTable::BoxesIntoSteps() {
  // Collected apart first, so one bad box leaves all the steps unchanged.
  std::array<int32_t, kSteps> v{};
  for (int32_t i = 0; i < kSteps; ++i) {
    if (!BoxInteger(boxes_[i], &v[i])) {
      if (ask_) ask_({"Please enter an integer.", false});
      return false;
    }
  }
  steps_ = v;
  return true;
}

// Goes on after a failed key, so the others are still tried and the user gets a single message.
bool DeratedTable::Save() {
  bool ok = true;
  for (int32_t i = 0; i < kSteps; ++i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", steps_[i]);
    if (!profile::Write(file_, "DeratedTO", kKeys[i], buf)) ok = false;
  }
  if (!ok) {
    if (ask_) ask_({CantWriteMessage(file_), false});
    return false;
  }
  status_ = Format("Data saved in file '%s'", file_);
  return true;
}

bool DeratedTable::Apply() {
  if (!BoxesIntoSteps() || !Save()) return false;
  changed_ = false;
  Refresh();
  return true;
}

// The boxes are converted before changed_ is looked at, so a box without an integer holds the
// dialog even when nothing changed. Without an asker, changes are saved unasked.
bool DeratedTable::Ok() {
  if (!BoxesIntoSteps()) return false;
  if (!changed_) return true;
  if (ask_ && !ask_({"Apply changes ?", true})) {
    changed_ = false;  // No: nothing written
    return true;
  }
  // changed_ stays set when saving fails, so the next Ok asks and tries again.
  if (!Save()) return false;
  changed_ = false;
  return true;
}

}  // namespace px::setup
