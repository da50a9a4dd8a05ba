// The simulator INI file: every section and key the configuration programs
// read or write, how each is read (kind, default, range, held width), how it
// is written, and the host record member that takes it. The host program
// reads the file through this same table (ReadSimIni).
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pxsetup/choice.h"
#include "pxsetup/edition.h"

namespace px::setup {

enum class Kind : uint8_t {
  Integer,     // GetInt with the default, then the key's rule
  Choice,      // integer value of a list entry; read with -1, unknown gives the list's default
  ChoiceText,  // text of a list entry (at most 79 characters, exact); unknown gives the default
  Switch,      // 1 on, anything else (missing included) off
  Folder,      // path of at most 259 characters, default "None"
  Decimal,     // OMDist: a text of at most 4 characters holding 0.0 to 30.0
};

// How an integer read from the file becomes the value a program holds.
enum class Rule : uint8_t {
  AsRead,           // the 32-bit value as read
  Low8OrDefault,    // held in 8 bits; low 8 bits outside min..max read as the default
  Signed16Clamp,    // held in 16 bits; negative as int16 reads as min, above max as max
  Unsigned16Clamp,  // held in 16 bits; above max as uint16 (a negative one included) reads as max
};

enum class PageId : uint8_t {
  None,  // read only, never written by a page
  IntroScreen,
  Directories,
  AircraftDefinition,
  McduConfiguration,
  FcuConfiguration,
  AltitudeCallouts,
  FmgsDefinition,
  DeratedTable,  // the derated take-off table dialog, not OK or Apply
};

// Which list a dependent key reads against.
enum class Depends : uint8_t { None, OnModel, OnLoad };

struct KeyDef {
  const char* section;
  const char* key;
  Program programs;
  Kind kind;
  PageId page;
  int32_t defInt;       // Integer, Switch: the default (Choice: read default -1)
  const char* defText;  // Folder, Decimal: the default text
  int32_t min, max;     // Integer, Decimal: the range
  uint8_t width;        // bits the program holds the value in (8, 16, 32)
  Rule rule;
  const char* format;   // "%d", "%ld", or nullptr for a text written verbatim
  const char* member;   // host record member, or nullptr
  const ChoiceTable* table;  // Choice, ChoiceText without a dependency
  Depends depends;
  bool editable;        // engine boxes: also take typed text, in capitals
  bool readOnly;        // the mode keys: read, never written
  bool removedWithFullStandard;  // Setnarrow gps and batch1
  const char* label;    // CALLOUTS: the label of the switch
};

// Every key of the file, sections in the order FMGS, DATABASE, MCDU, FCU,
// CALLOUTS, DeratedTO. A key whose list differs by program has one row per program.
std::span<const KeyDef> KeyTable();
// The row of a key for a program (names compare without regard to case).
const KeyDef* FindKey(std::string_view section, std::string_view key,
                      Program program = kThisProgram);
// The CALLOUTS keys in index order (the host record's lCallout order).
std::vector<const KeyDef*> CalloutKeys(Program program = kThisProgram);

// Pages in the order OK and Apply write them, and each page's keys in its write order.
std::span<const PageId> PageWriteOrder();
std::vector<const KeyDef*> PageKeys(PageId page, Program program = kThisProgram);
const char* PageTitle(PageId page);

// The value a program holds for an integer key: `raw` as the INI layer read
// it, or nothing for a missing key.
int32_t HeldInteger(const KeyDef& def, std::optional<int32_t> raw);

// OMDist: the value of its text (0.0 when out of range or not a number) and
// the text a box shows for a value ("%4.1f" in the C locale).
double DecimalValue(const KeyDef& def, std::string_view text);
// The number leading a text as the C runtime's atof reads it (0 when none).
double LeadingDecimal(std::string_view text);
std::string FormatDecimal(double value);

// One key as read from the file.
struct KeyValue {
  const KeyDef* def = nullptr;
  bool present = false;  // the key is in the file
  std::string raw;       // its text in the file, when present
  int32_t value = 0;     // Integer, Choice, Switch: after the key's rule
  std::string text;      // ChoiceText, Folder, Decimal: after the rule; Choice: the entry's text
  double decimal = 0.0;  // Decimal
};

// Every key of one program's file, in table order.
struct SimIni {
  Program program = kThisProgram;
  bool fileFound = false;
  std::vector<KeyValue> keys;

  const KeyValue* Find(std::string_view section, std::string_view key) const;
  KeyValue* Find(std::string_view section, std::string_view key);
  // Value and text of a key, or the fallback / "" for a key the program lacks.
  int32_t Int(std::string_view section, std::string_view key, int32_t fallback = 0) const;
  std::string Text(std::string_view section, std::string_view key) const;
  // CALLOUTS switches in index order.
  std::vector<int32_t> Callouts() const;
};

// Reads every key of `program` from the file as that program reads it: the
// model and the load before the keys whose list they select. A missing file
// gives every default, with fileFound false. Display rules of the programs
// (pilot 3 shown as 1 without [MCDU] mode 2) are not applied: see PilotShown.
SimIni ReadSimIni(const std::string& path, Program program = kThisProgram);

// Writes every page's keys in write order, as OK and Apply do: not the mode
// keys nor the DeratedTO table; Setnarrow removes gps and batch1 while the
// load is "Full Standard". Answers false when a write fails.
bool WriteSimIni(const std::string& path, const SimIni& ini);

// What writing a key does: write a text, remove the key, or leave the file
// alone (an empty text box writes nothing).
struct WriteAction {
  enum Kind : uint8_t { Write, Remove, Skip } kind;
  std::string text;
};
WriteAction FormatForWrite(const KeyValue& v, const SimIni& ini);

// The pilot side a program shows: 3 (both sides) only when [MCDU] mode is 2.
int32_t PilotShown(int32_t pilot, int32_t mcduMode);
// Turns the values read into what the program's pages show (and so write
// back on OK): the pilot rule above.
void ApplyProgramDisplayRules(SimIni& ini);

}  // namespace px::setup
