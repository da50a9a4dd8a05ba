/*
 * Holds the fixed lists offered for models, versions, engines, ports, baud rates, loads and GPS,
 * and finds entries in them by value or by text. Each list is a constant array wrapped by Table
 * into a ChoiceTable with its length and default position. Two functions pick the list that
 * depends on another choice: the versions for a model and the GPS types for a load.
 */
#include "pxsetup/choice.h"

#include <cstring>

namespace px::setup {

// The first match wins. Where all values are 0, as in the version and engine lists, looking up 0
// gives just the first entry, so those lists have to be searched by text.
const ChoiceEntry* ChoiceTable::FindValue(int32_t value) const {
  for (const ChoiceEntry& e : Entries())
    if (e.value == value) return &e;
  return nullptr;
}

// Case and blanks count: "9600" is found in kFcuBaudRate but not in kMcduBaudRate, whose entry is
// "  9600".
const ChoiceEntry* ChoiceTable::FindText(std::string_view text) const {
  for (const ChoiceEntry& e : Entries())
    if (text == std::string_view(e.text)) return &e;
  return nullptr;
}

namespace {

// Takes the length from the array itself, so adding an entry needs no count to be changed. The
// table refers to the array and does not own it, so the array must have static lifetime.
template <size_t N>
constexpr ChoiceTable Table(const ChoiceEntry (&entries)[N], uint16_t def) {
  // The length is stored in 16 bits; a longer array stops the build instead of being cut.
  static_assert(N > 0 && N <= 0xFFFF);
  return ChoiceTable{static_cast<uint16_t>(N), def, entries};
}

constexpr ChoiceEntry kModelWideE[] = {
    {"AutoDetect", 0}, {"A330", 2}, {"A340", 3}, {"Switchable A330/A340", 4}};
// These values do not overlap with those of kModelWideE, so a model number names one model across
// both programs.
constexpr ChoiceEntry kModelNarrowE[] = {{"A320", 1}, {"A319", 5}, {"A321", 6}};
constexpr ChoiceEntry kVersionsWideE[] = {{"200", 0}, {"300", 0}};
constexpr ChoiceEntry kVersionsA320E[] = {{"100", 0}, {"111", 0}, {"200", 0},
                                          {"211", 0}, {"212", 0}, {"214", 0},
                                          {"231", 0}, {"232", 0}, {"233", 0}};
constexpr ChoiceEntry kVersionsA319E[] = {
    {"100", 0}, {"111", 0}, {"113", 0}, {"144", 0}, {"200", 0}};
constexpr ChoiceEntry kVersionsA321E[] = {
    {"100", 0}, {"111", 0}, {"122", 0}, {"131", 0}, {"200", 0}};
constexpr ChoiceEntry kEnginesA330E[] = {{"CF6-80E1A2", 0},
                                         {"PW-4164", 0},
                                         {"PW-4168", 0},
                                         {"TRENT768-60", 0},
                                         {"TRENT772-60", 0}};
constexpr ChoiceEntry kEnginesA340E[] = {
    {"CFM56-5-C2", 0}, {"CFM56-5-C3", 0}, {"CFM56-5-C4", 0}};
constexpr ChoiceEntry kEnginesNarrowE[] = {
    {"CFM56-5-A1", 0},   {"CFM56-5-A3", 0},   {"CFM56-5-A4", 0},   {"CFM56-5-A5", 0},
    {"CFM56-5-B1", 0},   {"CFM56-5-B2", 0},   {"CFM56-5-B4", 0},   {"CFM56-5-B5", 0},
    {"CFM56-5-B6", 0},   {"IAE-V2500", 0},    {"IAE-V2500-A1", 0}, {"IAE-V2522-A5", 0},
    {"IAE-V2524-A5", 0}, {"IAE-V2527-A5", 0}, {"IAE-V2530-A5", 0}};
constexpr ChoiceEntry kRadioAltE[] = {{"TRT", 1}, {"COLLINS", 2}};
constexpr ChoiceEntry kFcuStdWideE[] = {{"STD 506", 1}, {"STD 608", 2}};
constexpr ChoiceEntry kFcuStdNarrowE[] = {{"M9", 1}, {"M11", 2}};
constexpr ChoiceEntry kManufacturerE[] = {{"WICAT", 1}, {"ELAN INFORMATIQUE", 2}};
constexpr ChoiceEntry kPortE[] = {{"COM1:", 1}, {"COM2:", 2}, {"COM3:", 3}, {"COM4:", 4}};
// Right-aligned in six characters, so that the sorted box runs in numeric order.
constexpr ChoiceEntry kMcduBaudE[] = {
    {"  1200", 1200},   {"  2400", 2400},   {"  3600", 3600},   {"  4800", 4800},
    {"  9600", 9600},   {" 14400", 14400},  {" 19200", 19200},  {" 38400", 38400},
    {" 57600", 57600},  {"115200", 115200}};
// Not padded, unlike the MCDU rates, and with 0 as each value, so the rate is known only by its
// text.
constexpr ChoiceEntry kFcuBaudE[] = {{"1200", 0},  {"2400", 0},  {"3600", 0},  {"4800", 0},
                                     {"9600", 0},  {"14400", 0}, {"19200", 0}, {"38400", 0},
                                     {"57600", 0}, {"115200", 0}};
constexpr ChoiceEntry kLoadWideE[] = {{"L5", 1}, {"L6", 2}, {"L10", 3}};
constexpr ChoiceEntry kLoadNarrowE[] = {
    {"Full Standard", 1}, {"A1/B1", 2}, {"GPS Standard C1", 3}};
// NONE is 0 in both GPS lists, while SUPPLEMENTAL is 1 and PRIMARY is 2, so the value alone tells
// which kind was chosen.
constexpr ChoiceEntry kGpsSupplementalE[] = {{"NONE", 0}, {"SUPPLEMENTAL", 1}};
constexpr ChoiceEntry kGpsPrimaryE[] = {{"NONE", 0}, {"PRIMARY", 2}};

}  // namespace

const ChoiceTable kModelSetwide = Table(kModelWideE, 0);
const ChoiceTable kModelSetnarrow = Table(kModelNarrowE, 0);
// A330 and A340 share one array; a version added there appears for both.
const ChoiceTable kVersionsA330 = Table(kVersionsWideE, 0);
const ChoiceTable kVersionsA340 = Table(kVersionsWideE, 0);
const ChoiceTable kVersionsA320 = Table(kVersionsA320E, 0);
const ChoiceTable kVersionsA319 = Table(kVersionsA319E, 0);
const ChoiceTable kVersionsA321 = Table(kVersionsA321E, 0);
const ChoiceTable kEnginesA330 = Table(kEnginesA330E, 0);
const ChoiceTable kEnginesA340 = Table(kEnginesA340E, 0);
const ChoiceTable kEnginesSetnarrow = Table(kEnginesNarrowE, 0);
const ChoiceTable kRadioAltimeter = Table(kRadioAltE, 0);
const ChoiceTable kFcuStandardSetwide = Table(kFcuStdWideE, 0);
const ChoiceTable kFcuStandardSetnarrow = Table(kFcuStdNarrowE, 0);
const ChoiceTable kManufacturer = Table(kManufacturerE, 0);
const ChoiceTable kMcduPort = Table(kPortE, 0);
// Same ports as kMcduPort but another default: position 1, counted from 0, is "COM2:", where the
// MCDU starts on "COM1:".
const ChoiceTable kFcuPort = Table(kPortE, 1);
// Position 4 is the 9600 rate in both baud lists. An entry inserted before it would move the
// default to another rate.
const ChoiceTable kMcduBaudRate = Table(kMcduBaudE, 4);
const ChoiceTable kFcuBaudRate = Table(kFcuBaudE, 4);
const ChoiceTable kLoadSetwide = Table(kLoadWideE, 0);
const ChoiceTable kLoadSetnarrow = Table(kLoadNarrowE, 0);
// The four GPS tables use two arrays and differ in their defaults: position 1 for L5 and L6/L10,
// and "NONE" at position 0 for A1/B1 and C1.
const ChoiceTable kGpsL5 = Table(kGpsSupplementalE, 1);
const ChoiceTable kGpsL6L10 = Table(kGpsPrimaryE, 1);
const ChoiceTable kGpsA1B1 = Table(kGpsSupplementalE, 0);
const ChoiceTable kGpsC1 = Table(kGpsPrimaryE, 0);

// Any model other than A319 and A321 gets the A320 list, also a Setwide model, so the A330 and
// A340 lists must be taken by name.
const ChoiceTable& VersionListForModel(int32_t model) {
  switch (model) {
    case kModelA319: return kVersionsA319;
    case kModelA321: return kVersionsA321;
    default: return kVersionsA320;
  }
}

// Load numbers are the values of the load lists and mean different things in each program: 2 is
// "A1/B1" in Setnarrow but "L6" in Setwide. An unknown number falls back to the first load's list,
// which is disabled only in Setnarrow.
GpsChoice GpsListForLoad(Program program, int32_t load) {
  if (program == Program::Setnarrow) {
    switch (load) {
      case 2: return {&kGpsA1B1, true};
      case 3: return {&kGpsC1, true};
      default: return {&kGpsA1B1, false};  // "Full Standard": disabled, shows "NONE"
    }
  }
  return (load == 2 || load == 3) ? GpsChoice{&kGpsL6L10, true} : GpsChoice{&kGpsL5, true};
}

}  // namespace px::setup
