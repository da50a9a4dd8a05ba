// The pages of the tabbed sheet: their controls, how they read their keys,
// how the user's actions change them, and how they write their keys.
#include "pxsetup/pages.h"

#include <sys/stat.h>

#include <cstdio>

#include "px/path.h"
#include "px/profile.h"
#include "pxsetup/keys.h"

namespace px::setup {

namespace {

// Fixed when the program is built. The tests on it are ordinary if statements, so the code for
// both programs has to compile in either build.
constexpr bool kNarrow = kNarrowProgram;
constexpr size_t kFolderMax = kFolderChars;  // a folder box holds 260 bytes

// The integer a program holds for a key, read with the key's own rule.
int32_t ReadHeld(const std::string& file, const char* section, const char* key) {
  const KeyDef* d = FindKey(section, key);
  if (!d) return 0;
  std::optional<std::string> raw = profile::Get(file, section, key);
  // A missing key and a key holding 0 are different cases: only the missing one takes the default
  // from the table. The rule then narrows and limits the number as HeldInteger describes.
  return HeldInteger(*d, raw ? std::optional(profile::ParseInt(*raw)) : std::nullopt);
}

bool WriteInt(const std::string& file, const char* section, const char* key, int32_t value) {
  // Room for the longest 32-bit number, "-2147483648", which takes 12 bytes with its terminator.
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d", value);
  return profile::Write(file, section, key, buf);
}

// A switch: 1 on, anything else (missing included) off.
int32_t ReadSwitch(const std::string& file, const char* section, const char* key) {
  return profile::GetInt(file, section, key, -1) == 1 ? 1 : 0;
}

// 1 while every write so far worked.
struct WriteResult {
  int32_t ok = 1;
  void operator+=(bool written) {
    if (!written) ok = 0;
  }
};

}  // namespace

// Numbers 1 to 13 are valid and the rest give an empty text. Both lists share the caption numbers
// 10 to 13, but the tab titles differ: "MCDU Configuration" is 5 in one and 6 in the other.
// TabTitle bridges that difference.
const char* ProgramString(int32_t number) {
  static const char* const kWide[] = {
      "",
      "A330/A340 FMGS Pilotrix Setup V1.22",
      "Introduction Screen",
      "Directories",
      "Aircraft Definition",
      "MCDU Configuration",
      "FCU Configuration",
      "Altitude Callouts",
      "",
      "FMGS Definition",
      "Select the location of the MEMO files",
      "Select the location of the LESSON PLANS",
      "Select the location of the active navigation database",
      "Select the location of the previous navigation database"};
  static const char* const kNarrowStrings[] = {
      "",
      "A320 FMGS Pilotrix Setup V1.20",
      "Introduction Screen",
      "Directories",
      "Aircraft Definition",
      "",
      "MCDU Configuration",
      "FCU Configuration",
      "Altitude Callouts",
      "FMGS Definition",
      "Select the location of MEMO files",
      "Select the location of the LESSON PLANS",
      "Select the location of the active navigation database",
      "Select the location of the previous navigation database"};
  if (number < 1 || number > 13) return "";
  return kNarrow ? kNarrowStrings[number] : kWide[number];
}

const char* AboutTitle() {
  return kNarrow ? "A320 FMGS Pilotrix Setup" : "A330/A340 FMGS Pilotrix Setup";
}
const char* AboutVersion() { return kNarrow ? "Version 1.20" : "Version 1.22"; }

// Joins the arguments with single blanks, so a path with blanks works without quotes: "My" and
// "setup.ini" become "My setup.ini". Without arguments the result is empty, which StartRefusal
// turns down.
std::string FileNameOfArguments(int argc, const char* const* argv) {
  std::string name;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) name += ' ';
    name += argv[i];
  }
  return name;
}

// Returns the message to show, or null when the file can be used.
const char* StartRefusal(const std::string& file) {
  if (file.empty()) return "File name expected";
  // Read as the profile layer reads it (a name in the Windows form included).
  // A folder opens for reading here but is no INI file.
  struct stat st;
  std::FILE* f = std::fopen(NativePath(file).c_str(), "r");
  if (!f) return "The specified file doesn't exist";
  // Asks about the file that was opened rather than the name, so both checks concern the same
  // object. It has to come before fclose, which ends the descriptor.
  bool folder = ::fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode);
  std::fclose(f);
  return folder ? "The specified file doesn't exist" : nullptr;
}

std::string CantWriteMessage(const std::string& file) {
  return "Can't write file '" + file + "'";
}

const char* FolderTooLongMessage() {
  return "The path of this folder is longer than 259 characters.\nChoose a folder with a shorter path.";
}

// Tab titles by page index.
namespace {
const char* TabTitle(int32_t index) {
  // Maps the page index to a string number. The lists skip the empty entry of each string table, 8
  // in the first and 5 in the second. The index must lie between 0 and 6, as it is not checked.
  static const int32_t kWideNumbers[] = {2, 3, 4, 5, 6, 7, 9};
  static const int32_t kNarrowNumbers[] = {2, 3, 4, 6, 7, 8, 9};
  return ProgramString(kNarrow ? kNarrowNumbers[index] : kWideNumbers[index]);
}
}  // namespace

// ---- Introduction Screen ----

IntroPage::IntroPage() : Page(TabTitle(0)) {
  Declare({0, ControlKind::Text,
           "Select the default settings for the options available on the Introduction Screen :",
           ""});
  // The group text is more than a frame title: CheckRadio uses it to find the buttons that exclude
  // each other, so the three sides must share exactly one text and the two units another.
  Declare({ctl::kCaptain, ControlKind::Radio, "&Captain", "Default Active Side"});
  Declare({ctl::kFirstOfficer, ControlKind::Radio, "First &Officer", "Default Active Side"});
  Declare({ctl::kBoth, ControlKind::Radio, "&Both (Dual Side)", "Default Active Side"});
  Declare({ctl::kMetric, ControlKind::Radio, "&Metric", "Default Unit System"});
  Declare({ctl::kFtLbs, ControlKind::Radio, "FT/&LBS", "Default Unit System"});
}

void IntroPage::ShowMembers() {
  // Any value other than 2 or 3 shows as Captain, and any unit other than 2 as metric, so one
  // button of each group is checked in every case.
  CheckRadio(side_ == 2 ? ctl::kFirstOfficer : side_ == 3 ? ctl::kBoth : ctl::kCaptain);
  CheckRadio(units_ == 2 ? ctl::kFtLbs : ctl::kMetric);
}

bool IntroPage::OnInitDialog() {
  ShowMembers();
  return true;
}

void IntroPage::ReadKeys(const std::string& file) {
  // The mode is needed twice: PilotShown turns side 3 into 1 unless the mode is 2, and the last
  // line disables "Both" in the same case. Without the first step a disabled button would be the
  // checked one.
  int32_t mode = profile::GetInt(file, "MCDU", "mode", 2);
  side_ = static_cast<uint8_t>(PilotShown(ReadHeld(file, "FMGS", "pilot"), mode));
  units_ = static_cast<uint8_t>(ReadHeld(file, "FMGS", "units"));
  ShowMembers();
  State(ctl::kBoth).enabled = mode == 2;
}

void IntroPage::OnClicked(int32_t control) {
  if (control == ctl::kCaptain) side_ = 1;
  if (control == ctl::kFirstOfficer) side_ = 2;
  if (control == ctl::kBoth) side_ = 3;
  if (control == ctl::kMetric) units_ = 1;
  if (control == ctl::kFtLbs) units_ = 2;
}

int32_t IntroPage::WriteKeys(const std::string& file) {
  WriteResult r;
  // Writes the members, not the buttons. A side 3 that was shown as 1 because of the mode is
  // therefore written as 1.
  r += WriteInt(file, "FMGS", "pilot", side_);
  r += WriteInt(file, "FMGS", "units", units_);
  return r.ok;
}

// ---- Directories ----

DirectoriesPage::DirectoriesPage()
    : Page(TabTitle(1)),
      rows_{{{ctl::kMemoBox, ctl::kMemoBrowse, 10, "FMGS", "memodir"},
             {ctl::kLessonBox, ctl::kLessonBrowse, 11, "FMGS", "lessondir"},
             {ctl::kActiveDbBox, ctl::kActiveDbBrowse, 12, "DATABASE", "nombase1"},
             {ctl::kPreviousDbBox, ctl::kPreviousDbBrowse, 13, "DATABASE", "nombase2"}}} {
  // Both arrays run parallel to rows_, so a new row needs an entry at the same position in each.
  const char* groups[] = {"Memo Files", "Lesson Plans", "Navigation Databases",
                          "Navigation Databases"};
  const char* labels[] = {"", "", "Active Database", "Previous Database"};
  for (size_t i = 0; i < rows_.size(); ++i) {
    ControlState s;
    // Typed text is cut to this length in Page::Type; the same limit is applied to folders read
    // from the file and to those chosen in the browser.
    s.maxChars = static_cast<int32_t>(kFolderMax);
    Declare({rows_[i].box, ControlKind::Edit, labels[i], groups[i]}, s);
    Declare({rows_[i].button, ControlKind::Button, "Browse...", groups[i]});
  }
  ControlState size;
  size.digitsOnly = true;
  Declare({ctl::kLogSizeBox, ControlKind::Edit, "",
           "Maximum file size allowed for the log file"},
          size);
}

const std::string& DirectoriesPage::Folder(int32_t box) const {
  for (const Row& r : rows_)
    if (r.box == box) return r.folder;
  // Static, so that the returned reference stays valid for a control that is no folder box.
  static const std::string kNone;
  return kNone;
}

bool DirectoriesPage::OnInitDialog() {
  for (Row& r : rows_) State(r.box).text = r.folder;
  State(ctl::kLogSizeBox).text = std::to_string(logSize_);
  return true;
}

void DirectoriesPage::ReadKeys(const std::string& file) {
  for (Row& r : rows_) {
    r.folder = profile::GetString(file, r.section, r.key, "None");
    if (r.folder.size() > kFolderMax) r.folder.resize(kFolderMax);
    State(r.box).text = r.folder;
  }
  // The current value serves as the default, so a file without this key leaves the size as it was.
  // A negative number becomes a large unsigned one and turns back into the same negative number
  // when written.
  logSize_ = static_cast<uint32_t>(
      profile::GetInt(file, "FMGS", "maxfilesize", static_cast<int32_t>(logSize_)));
  State(ctl::kLogSizeBox).text = std::to_string(logSize_);
}

void DirectoriesPage::OnEdited(int32_t control) {
  if (control == ctl::kLogSizeBox) {
    // The box accepts digits only; an empty text or a number beyond 32 bits gives 0.
    logSize_ = ParseUnsigned(State(control).text);
    return;
  }
  for (Row& r : rows_) {
    // An emptied box keeps the folder it had.
    if (r.box == control && !State(control).text.empty()) r.folder = State(control).text;
  }
}

void DirectoriesPage::OnClicked(int32_t control) {
  for (Row& r : rows_) {
    if (r.button != control || !host_) continue;
    // The browser starts from the row's present folder. No value means that nothing was chosen,
    // and the row stays as it was.
    std::optional<std::string> chosen = host_->BrowseFolder(r.caption, r.folder);
    // A folder whose path the key cannot hold whole is not taken: cut short it
    // would name another folder. The browser says so before it closes.
    if (!chosen || chosen->size() > kFolderMax) continue;
    r.folder = *chosen;
    State(r.box).text = r.folder;
  }
}

int32_t DirectoriesPage::WriteKeys(const std::string& file) {
  WriteResult r;
  // The rows and then the file size go out in the order of kDirectoryKeys. A row that was never
  // set writes the folder it read, "None" included.
  for (const Row& row : rows_) r += profile::Write(file, row.section, row.key, row.folder.c_str());
  r += WriteInt(file, "FMGS", "maxfilesize", static_cast<int32_t>(logSize_));
  return r.ok;
}

// ---- Aircraft Definition ----

namespace {
// One combo box and its key. The text flag decides how the key is stored: as the shown text when
// true, as the table's number when false. The editable flag decides whether the user may type a
// name that is not in the list.
struct AircraftBox {
  int32_t control;
  const char* group;
  const char* label;
  const char* section;
  const char* key;
  const ChoiceTable* table;  // null: the Setnarrow version list in use
  bool text, editable;
};

constexpr AircraftBox kWideBoxes[] = {
    {1014, "Aircraft Model", "", "FMGS", "type", &kModelSetwide, false, false},
    {1021, "FCU Standard", "", "FCU", "standard", &kFcuStandardSetwide, false, false},
    {1023, "Radio Altimeter Equipment", "", "FMGS", "radio_alti", &kRadioAltimeter, false, false},
    {1015, "Aircraft Version", "A330", "FMGS", "version330", &kVersionsA330, true, false},
    {1026, "Aircraft Version", "A340", "FMGS", "version340", &kVersionsA340, true, false},
    {1028, "Engine", "A330", "FMGS", "eng330", &kEnginesA330, true, true},
    {1016, "Engine", "A340", "FMGS", "eng340", &kEnginesA340, true, true},
};
// The order matters here: the model must come before the version, because ReadKeys derives the
// version list from the model already shown when it reaches the row with the null table.
constexpr AircraftBox kNarrowBoxes[] = {
    {1017, "Aircraft Model", "", "FMGS", "aircrafttype", &kModelSetnarrow, false, false},
    {1021, "FCU Standard", "", "FCU", "standard", &kFcuStandardSetnarrow, false, false},
    {1024, "Radio Altimeter Equipment", "", "FMGS", "radio_alti", &kRadioAltimeter, false, false},
    {1018, "Aircraft Version", "", "FMGS", "version", nullptr, true, false},
    {1019, "Engine", "", "FMGS", "eng", &kEnginesSetnarrow, true, true},
};

std::span<const AircraftBox> AircraftBoxes() {
  if (kNarrow) return kNarrowBoxes;
  return kWideBoxes;
}
}  // namespace

AircraftPage::AircraftPage() : Page(TabTitle(2)) {
  // The same rows create, fill, read and write the boxes, so adding a row to the program's table
  // is enough to carry a new box through all four steps.
  for (const AircraftBox& b : AircraftBoxes()) {
    AddCombo(b.control,
             b.editable ? ComboModel::Style::EditableUpper : ComboModel::Style::DropDownList);
    Declare({b.control, ControlKind::Combo, b.label, b.group});
  }
}

bool AircraftPage::OnInitDialog() {
  // Set before the loop, since the row without a table is filled from versions_. It starts with
  // the list of the default model, which is also the model that FillChoiceCombo selects.
  versions_ = &VersionListForModel(kModelSetnarrow.Default().value);
  for (const AircraftBox& b : AircraftBoxes())
    FillChoiceCombo(this, b.control, b.table ? b.table : versions_);
  return true;
}

// Refilling a version box also puts its default back, so a version chosen earlier is lost when the
// model changes. Setwide refills both version boxes, while Setnarrow first picks the list that
// belongs to the model. An unknown model leaves list and box alone.
void AircraftPage::ModelChosen() {
  if (!kNarrow) {
    FillChoiceCombo(this, ctl::kVersion330, &kVersionsA330);
    FillChoiceCombo(this, ctl::kVersion340, &kVersionsA340);
    return;
  }
  const ChoiceEntry* e = kModelSetnarrow.FindText(Combo(ctl::kModel)->WindowText());
  if (!e) return;
  versions_ = &VersionListForModel(e->value);
  FillChoiceCombo(this, ctl::kVersion, versions_);
}

void AircraftPage::OnChosen(int32_t control) {
  if (control == ctl::kModel) ModelChosen();
}

void AircraftPage::ReadKeys(const std::string& file) {
  for (const AircraftBox& b : AircraftBoxes()) {
    // Has to happen before the version is read: the version text is searched in versions_, and a
    // version of another model would not be found in the default model's list.
    if (kNarrow && !b.table) ModelChosen();  // the version list follows the model read
    const ChoiceTable* t = b.table ? b.table : versions_;
    if (b.text)
      ReadTextKey(this, b.section, b.key, b.control, t, file);
    else
      ReadChoiceKey(this, b.section, b.key, b.control, t, file);
  }
}

int32_t AircraftPage::WriteKeys(const std::string& file) {
  WriteResult r;
  for (const AircraftBox& b : AircraftBoxes()) {
    // The list in use at this moment, so a version is written from the list of the model now
    // shown.
    const ChoiceTable* t = b.table ? b.table : versions_;
    if (b.text) {
      // WriteTextKey also returns 1 for an empty box, so an empty engine or version does not count
      // as a failure and leaves the key untouched.
      r += WriteTextKey(this, b.section, b.key, b.control, t, file) == 1;
    } else if (ComboModel* box = Combo(b.control); box && !box->WindowText().empty() &&
                                                    t->FindText(box->WindowText())) {
      // An empty or unknown box writes nothing and is no failure.
      r += WriteChoiceKey(this, b.section, b.key, b.control, t, file);
    }
  }
  return r.ok;
}

// ---- MCDU and FCU Configuration ----

namespace {
// Like AircraftBox, but without a section, because the boxes of one page share it and the caller
// passes it. These keys are all stored as numbers.
struct ListBox {
  int32_t control;
  const char* group;
  const char* label;
  const char* key;
  const ChoiceTable* table;
};

// Kept in the order in which the keys are written, which is that of kMcduKeys. The constructor
// arranges the controls differently.
const ListBox kMcduBoxes[] = {
    {ctl::kMcduType, "Manufacturer", "", "type", &kManufacturer},
    {ctl::kMcduPort1, "Left MCDU", "Serial Port", "port1", &kMcduPort},
    {ctl::kMcduPort2, "Right MCDU", "Serial Port", "port2", &kMcduPort},
    {ctl::kMcduRate1, "Left MCDU", "Baud Rate", "rate1", &kMcduBaudRate},
    {ctl::kMcduRate2, "Right MCDU", "Baud Rate", "rate2", &kMcduBaudRate},
};
const ListBox kFcuBoxes[] = {
    {ctl::kFcuType, "Manufacturer", "", "type", &kManufacturer},
    {ctl::kFcuPort, "FCU", "Serial Port", "port", &kFcuPort},
};

// Writes the value boxes; an empty or unknown box writes nothing and is no failure.
int32_t WriteBoxes(Page& page, const char* section, std::span<const ListBox> boxes,
                   const std::string& file) {
  WriteResult r;
  for (const ListBox& b : boxes) {
    ComboModel* box = page.Combo(b.control);
    // Checked here because WriteChoiceKey returns false for an unknown text as well as for a
    // failed write, and only the second may count.
    if (!box || !b.table->FindText(box->WindowText())) continue;
    r += WriteChoiceKey(&page, section, b.key, b.control, b.table, file);
  }
  return r.ok;
}
}  // namespace

McduPage::McduPage() : Page(TabTitle(3)) {
  // Layout order: maker, then each side's port and rate.
  const ListBox* order[] = {&kMcduBoxes[0], &kMcduBoxes[1], &kMcduBoxes[3], &kMcduBoxes[2],
                            &kMcduBoxes[4]};
  // The pointers only reorder the declarations, and so the layout. Reading and writing go by
  // control number and follow kMcduBoxes.
  for (const ListBox* b : order) {
    AddCombo(b->control);
    Declare({b->control, ControlKind::Combo, b->label, b->group});
  }
}

bool McduPage::OnInitDialog() {
  for (const ListBox& b : kMcduBoxes) FillChoiceCombo(this, b.control, b.table);
  return true;
}

void McduPage::ReadKeys(const std::string& file) {
  // Mode 2, also assumed when the key is missing, makes ConfigSheet give the page a tab. The boxes
  // are read in the other modes too, so WriteKeys has proper values even when the page is not
  // shown.
  physical_ = profile::GetInt(file, "MCDU", "mode", 2) == 2;
  for (const ListBox& b : kMcduBoxes) ReadChoiceKey(this, "MCDU", b.key, b.control, b.table, file);
}

int32_t McduPage::WriteKeys(const std::string& file) {
  return WriteBoxes(*this, "MCDU", kMcduBoxes, file);
}

FcuPage::FcuPage() : Page(TabTitle(4)) {
  for (const ListBox& b : kFcuBoxes) {
    AddCombo(b.control);
    Declare({b.control, ControlKind::Combo, b.label, b.group});
  }
  AddCombo(ctl::kFcuRate);
  ControlState off;
  // The rate box is for display only: being disabled, it ignores Choose, and as it is not in
  // kFcuBoxes it is neither read nor written.
  off.enabled = false;
  Declare({ctl::kFcuRate, ControlKind::Combo, "Baud Rate", "FCU"}, off);
}

bool FcuPage::OnInitDialog() {
  for (const ListBox& b : kFcuBoxes) FillChoiceCombo(this, b.control, b.table);
  FillChoiceCombo(this, ctl::kFcuRate, &kFcuBaudRate);  // shows "9600", has no key
  return true;
}

void FcuPage::ReadKeys(const std::string& file) {
  // Works as on the MCDU page: the mode decides about the tab, not about whether the keys are
  // read.
  physical_ = profile::GetInt(file, "FCU", "mode", 2) == 2;
  for (const ListBox& b : kFcuBoxes) ReadChoiceKey(this, "FCU", b.key, b.control, b.table, file);
}

int32_t FcuPage::WriteKeys(const std::string& file) {
  return WriteBoxes(*this, "FCU", kFcuBoxes, file);
}

// ---- Altitude Callouts ----

std::vector<int32_t> CalloutControls() {
  // The i-th number belongs to the i-th row of CalloutKeys, so the lists must have the same length
  // and order: 17 entries here and 18 below, where the last one is CA_V1. The numbers themselves
  // do not rise evenly; index 2, the 2000 call-out, is 1051 in this list and 1050 in the other.
  if (kNarrow)
    return {1035, 1036, 1051, 1037, 1038, 1039, 1040, 1043, 1044,
            1041, 1042, 1045, 1046, 1047, 1048, 1049, 1050};
  return {1034, 1035, 1050, 1036, 1037, 1038, 1039, 1042, 1043,
          1040, 1041, 1044, 1045, 1046, 1047, 1048, 1049, 1051};
}

CalloutsPage::CalloutsPage() : Page(TabTitle(5)), controls_(CalloutControls()) {
  Declare({0, ControlKind::Text, "Select in the list the Altitude Callouts to activate", ""});
  std::vector<const KeyDef*> keys = CalloutKeys();
  // One entry per key of this program; on_, controls_ and the keys are walked with one index from
  // here on.
  on_.assign(keys.size(), 0);
  // Untitled frames ("#"): the two 2500 call-outs on top, three columns
  // in a row ("|"), the DH call-outs below.
  auto groupOf = [](size_t i) -> const char* {
    if (i <= 1) return "#2500";
    // Indices 2 to 5 are the call-outs 2000, 1000, 500 and 400. Index 17, which only Setwide has,
    // joins them although it comes last in the table. What remains for the final return are 15 and
    // 16.
    if ((i >= 2 && i <= 5) || i == 17) return "|#1";
    if (i >= 6 && i <= 9) return "|#2";
    if (i >= 10 && i <= 14) return "|#3";
    return "#DH";
  };
  for (size_t i = 0; i < keys.size(); ++i)
    Declare({controls_[i], ControlKind::Check, keys[i]->label, groupOf(i)});
}

bool CalloutsPage::OnInitDialog() {
  // Shows what on_ holds; before the first ReadKeys that is off for every box.
  for (size_t i = 0; i < on_.size(); ++i) State(controls_[i]).checked = SwitchChecked(on_[i]);
  return true;
}

void CalloutsPage::ReadKeys(const std::string& file) {
  std::vector<const KeyDef*> keys = CalloutKeys();
  for (size_t i = 0; i < keys.size(); ++i) {
    on_[i] = ReadSwitch(file, keys[i]->section, keys[i]->key);
    State(controls_[i]).checked = SwitchChecked(on_[i]);
  }
}

void CalloutsPage::OnClicked(int32_t control) {
  for (size_t i = 0; i < controls_.size(); ++i) {
    if (controls_[i] != control) continue;
    // Page::Click has already toggled the box, so the member follows the new state.
    on_[i] = State(control).checked ? 1 : 0;
    // The two 2500 call-outs exclude each other.
    if (i <= 1 && on_[0] == 1 && on_[1] == 1) {
      // For the pair at 0 and 1 this gives the partner's index. The box just clicked wins and the
      // other one is switched off, in both the member and the control.
      size_t other = 1 - i;
      on_[other] = 0;
      State(controls_[other]).checked = false;
    }
  }
}

int32_t CalloutsPage::WriteKeys(const std::string& file) {
  WriteResult r;
  std::vector<const KeyDef*> keys = CalloutKeys();
  // Every call-out is written, with 0 for off, so a key that was missing before is present
  // afterwards.
  for (size_t i = 0; i < keys.size(); ++i)
    r += WriteInt(file, keys[i]->section, keys[i]->key, on_[i]);
  return r.ok;
}

// ---- FMGS Definition ----

FmgsPage::FmgsPage() : Page(TabTitle(6)) {
  const char* version = kNarrow ? "FMGS Software Version" : "FMGS Software version";
  AddCombo(ctl::kLoad);
  AddCombo(ctl::kGps);
  Declare({ctl::kLoad, ControlKind::Combo, "FMGS Load", version});
  Declare({ctl::kGps, ControlKind::Combo, "GPS Equipment", version});
  ControlState om;
  // Matches the four characters that OnEdited and DecimalValue take from this text, so nothing
  // typed beyond them is silently ignored.
  om.maxChars = 4;
  if (kNarrow) {
    Declare({ctl::kBatch1, ControlKind::Check, "Batch 1 Options :  Enabled", version});
    Declare({ctl::kQfe, ControlKind::Check, "QFE Option :  Enabled", version});
    // Route reserve and final time side by side ("|").
    Declare({ctl::kTaxiBox, ControlKind::Edit, "", "Default Taxi Fuel", 0, "kg"});
    // The number at the end ties the arrows to the edit box they step.
    Declare({ctl::kTaxiSpin, ControlKind::Spin, "", "Default Taxi Fuel", ctl::kTaxiBox});
    Declare({ctl::kRteRsvBox, ControlKind::Edit, "", "|Default Route Reserve", 0, "%"});
    Declare({ctl::kRteRsvSpin, ControlKind::Spin, "", "|Default Route Reserve", ctl::kRteRsvBox});
    Declare({ctl::kFinalTimeBox, ControlKind::Edit, "", "|Default Final Time", 0, "Minutes"});
    Declare({ctl::kFinalTimeSpin, ControlKind::Spin, "", "|Default Final Time",
             ctl::kFinalTimeBox});
  } else {
    Declare({ctl::kQfe, ControlKind::Check, "QFE Option :  Enabled", version});
    Declare({ctl::kMora, ControlKind::Check, "MORA Option :  Enabled", version});
    Declare({ctl::kTaxiBox, ControlKind::Edit, "", "Default Taxi Fuel", 0, "kg"});
    Declare({ctl::kTaxiSpin, ControlKind::Spin, "", "Default Taxi Fuel", ctl::kTaxiBox});
    Declare({ctl::kDeratedTo, ControlKind::Check, "Derated T.O", "T.O options"});
    Declare({ctl::kDeratedButton, ControlKind::Button, "% Derated", "T.O options"});
    Declare({ctl::kDeratedClb, ControlKind::Check, "Derated Climb", "T.O options"});
  }
  Declare({ctl::kApEngAltBox, ControlKind::Edit,
           "Select the altitude where the reminder message will be displayed :",
           "Auto Pilot engagement", 0, "Feet"});
  Declare({ctl::kApEngAltSpin, ControlKind::Spin, "", "Auto Pilot engagement",
           ctl::kApEngAltBox});
  if (kNarrow) {
    Declare({ctl::kOmDistBox, ControlKind::Edit,
             "Distance between OM and Rwy threshold (0 sets the OM off) :",
             "ILS Outer Marker location", 0, "NM"},
            om);
    Declare({ctl::kOmDistSpin, ControlKind::Spin, "", "ILS Outer Marker location",
             ctl::kOmDistBox});
  }
}

// The edit box and its arrows lead to the same SpinBox, so typing and stepping work on one value.
// The outer marker distance gives null because it is a decimal, and OnEdited and OnSpin treat it
// separately after this lookup.
SpinBox* FmgsPage::SpinOf(int32_t control) {
  if (control == ctl::kTaxiBox || control == ctl::kTaxiSpin) return &taxi_;
  if (control == ctl::kApEngAltBox || control == ctl::kApEngAltSpin) return &apEngAlt_;
  if (kNarrow) {
    if (control == ctl::kRteRsvBox || control == ctl::kRteRsvSpin) return &rteRsv_;
    if (control == ctl::kFinalTimeBox || control == ctl::kFinalTimeSpin) return &finalTime_;
  }
  return nullptr;
}

// Copies the texts from the members into the controls. It is needed after each change made by the
// program, since SpinBox knows nothing of the page.
void FmgsPage::ShowSpins() {
  State(ctl::kTaxiBox).text = taxi_.text();
  State(ctl::kApEngAltBox).text = apEngAlt_.text();
  if (kNarrow) {
    State(ctl::kRteRsvBox).text = rteRsv_.text();
    State(ctl::kFinalTimeBox).text = finalTime_.text();
    State(ctl::kOmDistBox).text = omText_;
  }
}

// Brings the controls that depend on the FMGS load in line with the load shown: the GPS list in
// both programs, batch 1 in Setnarrow and the derated options in Setwide. It has to run after any
// change of the load box, by the user or from the file.
void FmgsPage::LoadRule() {
  const std::string text = Combo(ctl::kLoad)->WindowText();
  if (text.empty()) return;
  if (kNarrow) State(ctl::kBatch1).enabled = text != "Full Standard";
  const ChoiceTable& loads = kNarrow ? kLoadSetnarrow : kLoadSetwide;
  const ChoiceEntry* e = loads.FindText(text);
  if (!e) return;
  // FindText returns a pointer into the table's own entries, so the difference is the position in
  // the list. The rules below go by this position, and reordering a load table would change them.
  size_t index = static_cast<size_t>(e - loads.entries);
  if (kNarrow) {
    if (index == 1) gpsList_ = &kGpsA1B1;
    if (index == 2) gpsList_ = &kGpsC1;
    State(ctl::kGps).enabled = index != 0;  // "Full Standard" keeps the list, shows "NONE"
  } else {
    // The first load has its own GPS list and the later ones share another. The derated options
    // are enabled for the third load alone.
    gpsList_ = index == 0 ? &kGpsL5 : &kGpsL6L10;
    bool derate = index == 2;
    State(ctl::kDeratedTo).enabled = derate;
    State(ctl::kDeratedClb).enabled = derate;
    State(ctl::kDeratedButton).enabled = derate;
  }
  // Refilling selects the default of the list, so a GPS choice made before is gone. This is why
  // ReadKeys reads the gps key only after this rule.
  FillChoiceCombo(this, ctl::kGps, gpsList_);
}

bool FmgsPage::OnInitDialog() {
  const ChoiceTable& loads = kNarrow ? kLoadSetnarrow : kLoadSetwide;
  FillChoiceCombo(this, ctl::kLoad, &loads);
  // Set before LoadRule, which for the first Setnarrow load keeps the present list instead of
  // choosing one.
  gpsList_ = GpsListForLoad(kThisProgram, loads.Default().value).table;
  FillChoiceCombo(this, ctl::kGps, gpsList_);
  LoadRule();
  ShowSpins();
  return true;
}

void FmgsPage::ReadKeys(const std::string& file) {
  // Remembered for the "% Derated" button, which passes the file name to the derated table dialog.
  file_ = file;
  const ChoiceTable& loads = kNarrow ? kLoadSetnarrow : kLoadSetwide;
  // Load, rule, GPS is a fixed order: the rule needs the load from the file, and the GPS value has
  // to be looked up in the list that the rule selected.
  ReadChoiceKey(this, "FMGS", "load", ctl::kLoad, &loads, file);
  LoadRule();
  ReadChoiceKey(this, "FMGS", "gps", ctl::kGps, gpsList_, file);
  const int32_t switches[] = {ctl::kQfe, kNarrow ? ctl::kBatch1 : ctl::kMora, ctl::kDeratedTo,
                              ctl::kDeratedClb};
  const char* keys[] = {"qfe", kNarrow ? "batch1" : "mora", "deratedTO", "deratedCLB"};
  // Setnarrow stops after the first two entries, as the derated switches exist only in Setwide.
  for (size_t i = 0; i < (kNarrow ? 2u : 4u); ++i)
    State(switches[i]).checked = ReadSwitch(file, "FMGS", keys[i]) == 1;
  // ReadHeld has already limited the numbers, to 2000 for taxi fuel and 39000 for the altitude, so
  // the cast to 16 bits loses nothing.
  taxi_.SetValue(static_cast<uint16_t>(ReadHeld(file, "DATABASE", "taxi")));
  apEngAlt_.SetValue(static_cast<uint16_t>(ReadHeld(file, "FMGS", "APEngAlt")));
  if (kNarrow) {
    rteRsv_.SetValue(static_cast<uint16_t>(ReadHeld(file, "DATABASE", "rtersvp")));
    finalTime_.SetValue(static_cast<uint16_t>(ReadHeld(file, "DATABASE", "finaltime")));
    std::string om = profile::GetString(file, "FMGS", "OMDist", "4.0");
    // The key exists only for Setnarrow; elsewhere FindKey would return null, so this line must
    // stay inside the test.
    omDist_ = DecimalValue(*FindKey("FMGS", "OMDist"), om);
    omText_ = FormatDecimal(omDist_);
  }
  ShowSpins();
}

void FmgsPage::OnClicked(int32_t control) {
  // Once the user clicks the option, the button follows it: the table can be opened only while
  // derated take-off is checked.
  if (!kNarrow && control == ctl::kDeratedTo)
    State(ctl::kDeratedButton).enabled = State(ctl::kDeratedTo).checked;
  if (!kNarrow && control == ctl::kDeratedButton && host_) host_->OpenDeratedTable(file_);
}

void FmgsPage::OnChosen(int32_t control) {
  // The other choice on this page, the GPS box, needs no action, since WriteKeys takes it directly
  // from the box.
  if (control == ctl::kLoad) LoadRule();
}

void FmgsPage::OnEdited(int32_t control) {
  if (SpinBox* spin = SpinOf(control)) {
    spin->OnTextChanged(State(control).text);
    // SpinBox may have refused the text, so what it now holds is put back: for taxi fuel, "2500"
    // typed over 200 shows "200" again.
    State(control).text = spin->text();
    return;
  }
  if (kNarrow && control == ctl::kOmDistBox) {
    // The first 4 characters as atof reads them; in range, the text is kept as typed.
    const std::string& typed = State(control).text;
    double v = LeadingDecimal(std::string_view(typed).substr(0, 4));
    // Out of range keeps the old value and text: "31" or "-1" brings the former text back. Value
    // and text change together, so the arrows go on from what was typed.
    if (v >= 0.0 && v <= 30.0) {
      omDist_ = v;
      omText_ = typed;
    } else {
      State(control).text = omText_;
    }
  }
}

void FmgsPage::OnSpin(int32_t control, int32_t delta) {
  if (SpinBox* spin = SpinOf(control)) {
    // Limits and step size belong to the SpinBox, so the page only shows the result.
    spin->OnDeltaPos(delta);
    ShowSpins();
    return;
  }
  if (kNarrow && control == ctl::kOmDistSpin) {
    // The steps add up in the value; the text shows it to one decimal.
    if (delta <= 0)
      omDist_ = std::min(omDist_ + 0.1, 30.0);
    else
      omDist_ = std::max(omDist_ - 0.1, 0.0);
    // From a typed 2.22 one step up gives 2.32 and shows " 2.3", the next gives 2.42 and shows "
    // 2.4". The typed text is replaced by the rounded one, and that is what gets written.
    omText_ = FormatDecimal(omDist_);
    ShowSpins();
  }
}

int32_t FmgsPage::SwitchWrite(const std::string& file, const char* key, int32_t control) {
  return WriteInt(file, "FMGS", key, State(control).checked ? 1 : 0) ? 1 : 0;
}

int32_t FmgsPage::WriteKeys(const std::string& file) {
  WriteResult r;
  const ChoiceTable& loads = kNarrow ? kLoadSetnarrow : kLoadSetwide;
  // A load that is not in the table is passed over without counting as a failure, just like the
  // boxes of the other pages.
  if (loads.FindText(Combo(ctl::kLoad)->WindowText()))
    r += WriteChoiceKey(this, "FMGS", "load", ctl::kLoad, &loads, file);
  // With "Full Standard" the box is disabled and shows only a default. That default is not
  // written; the key gets a null value instead, as batch1 does below when its check box is
  // disabled.
  if (kNarrow && !State(ctl::kGps).enabled)
    r += profile::Write(file, "FMGS", "gps", nullptr);
  else if (gpsList_ && gpsList_->FindText(Combo(ctl::kGps)->WindowText()))
    r += WriteChoiceKey(this, "FMGS", "gps", ctl::kGps, gpsList_, file);
  // The comparison turns the 1 or 0 of SwitchWrite into the truth value that WriteResult collects.
  r += SwitchWrite(file, "qfe", ctl::kQfe) == 1;
  if (kNarrow) {
    if (State(ctl::kBatch1).enabled)
      r += SwitchWrite(file, "batch1", ctl::kBatch1) == 1;
    else
      r += profile::Write(file, "FMGS", "batch1", nullptr);
    // From here the order is that of kFmgsNarrowKeys; the branch for Setwide follows kFmgsWideKeys
    // in the same way.
    r += WriteInt(file, "DATABASE", "taxi", taxi_.value());
    r += WriteInt(file, "DATABASE", "rtersvp", rteRsv_.value());
    r += WriteInt(file, "DATABASE", "finaltime", finalTime_.value());
    r += WriteInt(file, "FMGS", "APEngAlt", apEngAlt_.value());
    // Writes the text and not the value, so a distance typed as "4" goes out as "4", while one
    // that was read or stepped has one decimal.
    r += profile::Write(file, "FMGS", "OMDist", omText_.c_str());
  } else {
    r += SwitchWrite(file, "mora", ctl::kMora) == 1;
    r += SwitchWrite(file, "deratedTO", ctl::kDeratedTo) == 1;
    r += SwitchWrite(file, "deratedCLB", ctl::kDeratedClb) == 1;
    r += WriteInt(file, "DATABASE", "taxi", taxi_.value());
    r += WriteInt(file, "FMGS", "APEngAlt", apEngAlt_.value());
  }
  return r.ok;
}

// ---- The sheet ----

ConfigSheet::ConfigSheet(std::string file, PageHost* host) : file_(std::move(file)) {
  // The positions are fixed: Tabbed casts entries 3 and 4 to their page types, each page takes its
  // title by the same index, and the order equals kPageOrder.
  pages_[0] = std::make_unique<IntroPage>();
  pages_[1] = std::make_unique<DirectoriesPage>();
  pages_[2] = std::make_unique<AircraftPage>();
  pages_[3] = std::make_unique<McduPage>();
  pages_[4] = std::make_unique<FcuPage>();
  pages_[5] = std::make_unique<CalloutsPage>();
  pages_[6] = std::make_unique<FmgsPage>();
  for (auto& p : pages_) {
    p->SetHost(host);
    // Has to precede ReadKeys: it fills the combo boxes and selects the defaults. ReadKeys then
    // selects among these entries, and a key that is missing or unknown leaves the default in
    // place.
    p->OnInitDialog();
    p->ReadKeys(file_);
  }
}

// The two hardware pages get a tab only when their mode is 2; the others have one whenever the
// index is valid. An index outside the range gives false.
bool ConfigSheet::Tabbed(int32_t index) const {
  if (index == 3) return static_cast<const McduPage&>(*pages_[3]).physical();
  if (index == 4) return static_cast<const FcuPage&>(*pages_[4]).physical();
  return index >= 0 && index < kPages;
}

bool ConfigSheet::WriteAll() {
  bool ok = true;
  // Goes through all pages even after a failure, and includes those without a tab, so their keys
  // are written as well. The result is true only when each page reported 1.
  for (auto& p : pages_)
    if (p->WriteKeys(file_) != 1) ok = false;
  return ok;
}

}  // namespace px::setup
