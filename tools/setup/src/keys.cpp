// The simulator INI file's format as constant data, and the rules that turn
// what the file holds into what a program holds.
#include <charconv>
#include <cmath>
#include <cstdint>

#include "px/path.h"
#include "pxsetup/keys.h"

namespace px::setup {

namespace {

// Short names that keep the program column of the table narrow: the first two limit a row to one
// program, the third gives it to both.
constexpr Program W = Program::Setwide, N = Program::Setnarrow, B = Program::Both;

// Rows by kind, so that the table below reads as the file's format.
constexpr KeyDef Int(const char* s, const char* k, Program p, PageId pg, int32_t def,
                     int32_t min, int32_t max, uint8_t width, Rule rule, const char* member,
                     const char* format = "%d") {
  // The values are matched to KeyDef's fields by position alone, here and in the other row
  // builders, so a change in the order of those fields has to be followed in each of them and in
  // the OMDist row.
  return {s, k, p, Kind::Integer, pg, def, nullptr, min, max, width, rule, format, member,
          nullptr, Depends::None, false, false, false, nullptr};
}
constexpr KeyDef Mode(const char* s, int32_t def, const char* member) {
  // The full 32-bit range with Rule::AsRead means that the mode passes through HeldInteger
  // unchanged; the row is then marked read-only.
  KeyDef d = Int(s, "mode", B, PageId::None, def, INT32_MIN, INT32_MAX, 32, Rule::AsRead,
                 member, nullptr);
  d.readOnly = true;
  return d;
}
constexpr KeyDef Choice(const char* s, const char* k, Program p, PageId pg,
                        const ChoiceTable* t, const char* member,
                        Depends dep = Depends::None) {
  // The default of -1 is the same number that ReadChoiceKey passes for a missing key. The limits
  // are both 0 because a choice is checked against its table and not against a range.
  return {s, k, p, Kind::Choice, pg, -1, nullptr, 0, 0, 32, Rule::AsRead, "%ld", member, t,
          dep, false, false, false, nullptr};
}
constexpr KeyDef Text(const char* s, const char* k, Program p, const ChoiceTable* t,
                      const char* member, bool editable, Depends dep = Depends::None) {
  // Such a key stores the text itself, not a number, so it has no width, range or format. These
  // rows all belong to the aircraft page; a null table goes with a list that depends on another
  // key.
  return {s, k, p, Kind::ChoiceText, PageId::AircraftDefinition, 0, nullptr, 0, 0, 0,
          Rule::AsRead, nullptr, member, t, dep, editable, false, false, nullptr};
}
constexpr KeyDef Switch(const char* s, const char* k, Program p, PageId pg, const char* member,
                        const char* label = nullptr) {
  return {s, k, p, Kind::Switch, pg, 0, nullptr, 0, 1, 32, Rule::AsRead, "%d", member, nullptr,
          Depends::None, false, false, false, label};
}
// Folder rows apply to both programs and default to the text "None", which
// DirectoriesPage::ReadKeys also uses for a missing key.
constexpr KeyDef Folder(const char* s, const char* k, const char* member) {
  return {s, k, B, Kind::Folder, PageId::Directories, 0, "None", 0, 0, 0, Rule::AsRead,
          nullptr, member, nullptr, Depends::None, false, false, false, nullptr};
}
// Takes the row by value and returns the changed copy, so it can wrap any row builder inside the
// constant table.
constexpr KeyDef RemovedWithFullStandard(KeyDef d) {
  d.removedWithFullStandard = true;
  return d;
}
constexpr KeyDef Callout(const char* k, const char* label, Program p = B) {
  // The page set here is what CalloutKeys selects by, and the label becomes the text of the check
  // box.
  return Switch("CALLOUTS", k, p, PageId::AltitudeCallouts, "lCallout", label);
}
constexpr KeyDef Derate(const char* k, int32_t def) {
  // A percentage from 0 to 100, held for Setwide only. The signed rule turns a negative entry into
  // 0 and anything above 100 into 100.
  return Int("DeratedTO", k, W, PageId::DeratedTable, def, 0, 100, 16, Rule::Signed16Clamp,
             nullptr);
}

using P = PageId;

// One section and key may occur twice when the rows belong to different programs, as "load" does
// with its two tables. Within one program a pair must stay unique, since FindKey returns the first
// match. The order of the call-out rows matters too: CalloutsPage pairs them by index with its
// control numbers.
const KeyDef kKeys[] = {
    // [FMGS]
    Int("FMGS", "pilot", B, P::IntroScreen, 1, 1, 3, 8, Rule::Low8OrDefault, "lPilotSide"),
    Int("FMGS", "units", B, P::IntroScreen, 1, 1, 2, 8, Rule::Low8OrDefault, "lUnitLb"),
    Folder("FMGS", "memodir", "szStateDir"),
    Folder("FMGS", "lessondir", "szStateDir"),
    Int("FMGS", "maxfilesize", B, P::Directories, 200, 0, INT32_MAX, 32, Rule::AsRead,
        "lErrFileMax", "%ld"),
    Choice("FMGS", "type", W, P::AircraftDefinition, &kModelSetwide, "lAircraftType"),
    Choice("FMGS", "aircrafttype", N, P::AircraftDefinition, &kModelSetnarrow, "lAircraftType"),
    Choice("FMGS", "radio_alti", B, P::AircraftDefinition, &kRadioAltimeter, "lRadioAlti"),
    Text("FMGS", "version330", W, &kVersionsA330, "szAircraftVersion", false),
    Text("FMGS", "version340", W, &kVersionsA340, "szAircraftVersion", false),
    Text("FMGS", "version", N, nullptr, "szAircraftVersion", false, Depends::OnModel),
    Text("FMGS", "eng330", W, &kEnginesA330, nullptr, true),
    Text("FMGS", "eng340", W, &kEnginesA340, nullptr, true),
    Text("FMGS", "eng", N, &kEnginesSetnarrow, nullptr, true),
    Choice("FMGS", "load", W, P::FmgsDefinition, &kLoadSetwide, "lFmgsLoad"),
    Choice("FMGS", "load", N, P::FmgsDefinition, &kLoadSetnarrow, "lFmgsLoad"),
    RemovedWithFullStandard(
        Choice("FMGS", "gps", B, P::FmgsDefinition, nullptr, "lGps", Depends::OnLoad)),
    Switch("FMGS", "qfe", B, P::FmgsDefinition, "lQfe"),
    Switch("FMGS", "mora", W, P::FmgsDefinition, nullptr),
    Switch("FMGS", "deratedTO", W, P::FmgsDefinition, "lDeratedTo"),
    Switch("FMGS", "deratedCLB", W, P::FmgsDefinition, "lDeratedClb"),
    RemovedWithFullStandard(Switch("FMGS", "batch1", N, P::FmgsDefinition, nullptr)),
    Int("FMGS", "APEngAlt", B, P::FmgsDefinition, 100, 0, 39000, 16, Rule::Unsigned16Clamp,
        "lApEngAlt"),
    {"FMGS", "OMDist", N, Kind::Decimal, P::FmgsDefinition, 0, "4.0", 0, 30, 0, Rule::AsRead,
     nullptr, nullptr, nullptr, Depends::None, false, false, false, nullptr},
    // [DATABASE]
    Folder("DATABASE", "nombase1", "szDbDir"),
    Folder("DATABASE", "nombase2", "szDbDir"),
    Int("DATABASE", "taxi", B, P::FmgsDefinition, 200, 0, 2000, 16, Rule::Signed16Clamp,
        "dTaxiFuel"),
    Int("DATABASE", "rtersvp", N, P::FmgsDefinition, 5, 0, 10, 16, Rule::Unsigned16Clamp,
        "dRteRsvPct"),
    Int("DATABASE", "finaltime", N, P::FmgsDefinition, 30, 0, 90, 16, Rule::Unsigned16Clamp,
        "dFinalTime"),
    // [MCDU]
    Mode("MCDU", 2, "lMcduMode"),
    Choice("MCDU", "type", B, P::McduConfiguration, &kManufacturer, nullptr),
    Choice("MCDU", "port1", B, P::McduConfiguration, &kMcduPort, nullptr),
    Choice("MCDU", "port2", B, P::McduConfiguration, &kMcduPort, nullptr),
    Choice("MCDU", "rate1", B, P::McduConfiguration, &kMcduBaudRate, nullptr),
    Choice("MCDU", "rate2", B, P::McduConfiguration, &kMcduBaudRate, nullptr),
    // [FCU]
    Mode("FCU", 2, nullptr),
    Choice("FCU", "type", B, P::FcuConfiguration, &kManufacturer, nullptr),
    Choice("FCU", "port", B, P::FcuConfiguration, &kFcuPort, nullptr),
    Choice("FCU", "standard", W, P::AircraftDefinition, &kFcuStandardSetwide, "lFcuStd"),
    Choice("FCU", "standard", N, P::AircraftDefinition, &kFcuStandardSetnarrow, "lFcuStd"),
    // [CALLOUTS], in index order
    Callout("CA_2500", "2500 (TWO THOUSAND FIVE HUNDRED)"),
    Callout("CA_25_00", "2500 (TWENTY FIVE HUNDRED)"),
    Callout("CA_2000", "2000"),
    Callout("CA_1000", "1000"),
    Callout("CA_500", "500"),
    Callout("CA_400", "400"),
    Callout("CA_300", "300"),
    Callout("CA_200", "200"),
    Callout("CA_100", "100"),
    Callout("CA_50", "50"),
    Callout("CA_40", "40"),
    Callout("CA_30", "30"),
    Callout("CA_20", "20"),
    Callout("CA_10", "10"),
    Callout("CA_5", "5"),
    Callout("CA_DH_100", "DH+100 (HUNDRED ABOVE)"),
    Callout("CA_DH", "DH (MINIMUM)"),
    Callout("CA_V1", "V ONE", W),
    // [DeratedTO], written by the derated take-off table dialog
    Derate("D1", 4),
    Derate("D2", 8),
    Derate("D3", 12),
    Derate("D4", 16),
    Derate("D5", 20),
    Derate("D6", 24),
    Derate("D7", 0),
    Derate("D8", 0),
};

// Names a row instead of pointing to it, so that a page can write its keys in another order than
// the table's and one list can serve both programs.
struct KeyRef {
  const char* section;
  const char* key;
};

// Each page's keys in the order it writes them; a key the program lacks is skipped.
const KeyRef kIntroKeys[] = {{"FMGS", "pilot"}, {"FMGS", "units"}};
const KeyRef kDirectoryKeys[] = {{"FMGS", "memodir"},
                                 {"FMGS", "lessondir"},
                                 {"DATABASE", "nombase1"},
                                 {"DATABASE", "nombase2"},
                                 {"FMGS", "maxfilesize"}};
// Holds the keys of both programs. FindKey drops the foreign ones, so Setwide gets seven of these
// ten and Setnarrow five.
const KeyRef kAircraftKeys[] = {
    {"FMGS", "type"},       {"FMGS", "aircrafttype"}, {"FCU", "standard"},
    {"FMGS", "radio_alti"}, {"FMGS", "version330"},   {"FMGS", "version340"},
    {"FMGS", "version"},    {"FMGS", "eng330"},       {"FMGS", "eng340"},
    {"FMGS", "eng"}};
const KeyRef kMcduKeys[] = {
    {"MCDU", "type"}, {"MCDU", "port1"}, {"MCDU", "port2"}, {"MCDU", "rate1"}, {"MCDU", "rate2"}};
const KeyRef kFcuKeys[] = {{"FCU", "type"}, {"FCU", "port"}};
const KeyRef kFmgsWideKeys[] = {{"FMGS", "load"},      {"FMGS", "gps"},        {"FMGS", "qfe"},
                                {"FMGS", "mora"},      {"FMGS", "deratedTO"},  {"FMGS", "deratedCLB"},
                                {"DATABASE", "taxi"},  {"FMGS", "APEngAlt"}};
const KeyRef kFmgsNarrowKeys[] = {
    {"FMGS", "load"},          {"FMGS", "gps"},           {"FMGS", "qfe"},
    {"FMGS", "batch1"},        {"DATABASE", "taxi"},      {"DATABASE", "rtersvp"},
    {"DATABASE", "finaltime"}, {"FMGS", "APEngAlt"},      {"FMGS", "OMDist"}};

// The derated table is left out, as its keys are written by its own dialog and not with the pages
// of the sheet.
const PageId kPageOrder[] = {P::IntroScreen,        P::Directories,      P::AircraftDefinition,
                             P::McduConfiguration,  P::FcuConfiguration, P::AltitudeCallouts,
                             P::FmgsDefinition};

constexpr size_t kDecimalMax = 4;  // OMDist is read into a 5-byte buffer

}  // namespace

// The number leading a text, read the way the C runtime's atof reads it:
// blanks, sign, digits, fraction, exponent; nothing readable is 0.
double LeadingDecimal(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  // Blanks and the sign are taken off by hand because std::from_chars accepts neither leading
  // blanks nor a plus sign.
  t.remove_prefix(i);
  bool neg = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    neg = t[0] == '-';
    t.remove_prefix(1);
  }
  // Only plain decimal forms: from_chars alone would also take "inf" and "nan".
  if (t.empty() || !((t[0] >= '0' && t[0] <= '9') || t[0] == '.')) return 0.0;
  double v = 0.0;
  // Conversion stops at the first character that does not fit: "4.0 NM" gives 4 and "2.5e1" gives
  // 25. A lone "." or a number too large for a double reports an error and gives 0.
  auto r = std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
  if (r.ec != std::errc() || !std::isfinite(v)) return 0.0;
  return neg ? -v : v;
}

// The span refers to the static table, so it and pointers to its rows stay valid while the program
// runs.
std::span<const KeyDef> KeyTable() { return kKeys; }

// Section and key are compared without regard to case, as names in an INI file are. The result is
// null when the program has no such key, and PageKeys relies on this to skip rows of the other
// program.
const KeyDef* FindKey(std::string_view section, std::string_view key, Program program) {
  for (const KeyDef& d : kKeys)
    if (Includes(d.programs, program) && EqualNoCase(d.section, section) &&
        EqualNoCase(d.key, key))
      return &d;
  return nullptr;
}

// Returns the rows in table order, 18 for Setwide and 17 for Setnarrow, which lacks CA_V1. Callers
// use the position as the call-out's index.
std::vector<const KeyDef*> CalloutKeys(Program program) {
  std::vector<const KeyDef*> out;
  for (const KeyDef& d : kKeys)
    if (d.page == PageId::AltitudeCallouts && Includes(d.programs, program)) out.push_back(&d);
  return out;
}

std::span<const PageId> PageWriteOrder() { return kPageOrder; }

// Gets a page's rows in one of two ways: the call-outs and the derated table are filtered out of
// kKeys by their page field and keep the table's order, while the other pages look up a list of
// names in the order they write them.
std::vector<const KeyDef*> PageKeys(PageId page, Program program) {
  std::span<const KeyRef> refs;
  switch (page) {
    case P::IntroScreen: refs = kIntroKeys; break;
    case P::Directories: refs = kDirectoryKeys; break;
    case P::AircraftDefinition: refs = kAircraftKeys; break;
    case P::McduConfiguration: refs = kMcduKeys; break;
    case P::FcuConfiguration: refs = kFcuKeys; break;
    case P::AltitudeCallouts: return CalloutKeys(program);
    case P::FmgsDefinition:
      if (program == Program::Setnarrow)
        refs = kFmgsNarrowKeys;
      else
        refs = kFmgsWideKeys;
      break;
    case P::DeratedTable: {
      std::vector<const KeyDef*> out;
      // Yields D1 to D8 for Setwide and nothing for Setnarrow, whose mask none of these rows
      // includes.
      for (const KeyDef& d : kKeys)
        if (d.page == P::DeratedTable && Includes(d.programs, program)) out.push_back(&d);
      return out;
    }
    case P::None: return {};
  }
  std::vector<const KeyDef*> out;
  for (const KeyRef& r : refs)
    if (const KeyDef* d = FindKey(r.section, r.key, program)) out.push_back(d);
  return out;
}

const char* PageTitle(PageId page) {
  switch (page) {
    case P::IntroScreen: return "Introduction Screen";
    case P::Directories: return "Directories";
    case P::AircraftDefinition: return "Aircraft Definition";
    case P::McduConfiguration: return "MCDU Configuration";
    case P::FcuConfiguration: return "FCU Configuration";
    case P::AltitudeCallouts: return "Altitude Callouts";
    case P::FmgsDefinition: return "FMGS Definition";
    case P::DeratedTable: return "Derated T.O values performance table";
    case P::None: break;
  }
  return "";
}

// Reproduces what a program ends up with after storing the file's integer in a narrower variable
// and checking it there. A missing key starts from the default, which then passes through the same
// rule.
int32_t HeldInteger(const KeyDef& def, std::optional<int32_t> raw) {
  int32_t v = raw ? *raw : def.defInt;
  switch (def.rule) {
    case Rule::AsRead: return v;
    case Rule::Low8OrDefault: {
      // Only the low byte counts. For "pilot", 257 becomes 1 and is accepted; 260 becomes 4, lies
      // outside 1 to 3 and gives the default 1.
      int32_t low = static_cast<uint8_t>(v);
      return (low >= def.min && low <= def.max) ? low : def.defInt;
    }
    case Rule::Signed16Clamp: {
      // Cut to 16 bits with sign before the limits apply. For "taxi", 2500 gives 2000, but 40000
      // turns into -25536 and gives the minimum 0.
      int32_t s = static_cast<int16_t>(v);
      if (s < 0) return def.min;
      return s > def.max ? def.max : s;
    }
    case Rule::Unsigned16Clamp: {
      // Cut to 16 bits without sign, so nothing is negative here. For "APEngAlt", -1 becomes 65535
      // and gives 39000, while 70000 wraps to 4464 and is kept.
      int32_t u = static_cast<uint16_t>(v);
      return u > def.max ? def.max : u;
    }
  }
  return v;
}

double DecimalValue(const KeyDef& def, std::string_view text) {
  // Only the first four characters count, so "12.75" is read as 12.7. A value out of range gives 0
  // and is not clamped: "31" becomes 0, not 30.
  double v = LeadingDecimal(text.substr(0, kDecimalMax));
  if (v < def.min || v > def.max) return 0.0;
  // Negative zero passes the range test because it compares equal to zero, and FormatDecimal would
  // print its sign.
  return v == 0.0 ? 0.0 : v;  // no "-0.0"
}

std::string FormatDecimal(double value) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 1);
  if (r.ec != std::errc()) return "0.0";
  std::string s(buf, r.ptr);
  // Pads to four characters: 4 gives " 4.0" and 12.5 gives "12.5". LeadingDecimal skips the blank
  // when the text is read back.
  if (s.size() < 4) s.insert(0, 4 - s.size(), ' ');
  return s;
}

// Side 3 stands only with MCDU mode 2; with another mode it is shown as 1. IntroPage disables its
// "Both" button under the same condition, so the two tests must stay alike.
int32_t PilotShown(int32_t pilot, int32_t mcduMode) {
  return (pilot == 3 && mcduMode != 2) ? 1 : pilot;
}

}  // namespace px::setup
