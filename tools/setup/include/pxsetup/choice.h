// The fixed lists that the simulator INI file's settings are chosen from.
// Each list keeps its entries in table order; a list box shows them sorted.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "pxsetup/edition.h"

namespace px::setup {

struct ChoiceEntry {
  char text[80];  // shown in the list box; written as is for text keys
  int32_t value;  // written for value keys; 0 and ignored in text-only lists
};

static_assert(sizeof(ChoiceEntry) == 84);

struct ChoiceTable {
  uint16_t count;
  uint16_t defaultIndex;  // the entry a freshly filled box shows
  const ChoiceEntry* entries;

  std::span<const ChoiceEntry> Entries() const { return {entries, count}; }
  const ChoiceEntry& Default() const { return entries[defaultIndex]; }
  // First entry, in table order, with that value / exactly that text (case counts).
  const ChoiceEntry* FindValue(int32_t value) const;
  const ChoiceEntry* FindText(std::string_view text) const;
};

// Aircraft Definition
extern const ChoiceTable kModelSetwide;       // "AutoDetect" 0, "A330" 2, "A340" 3, "Switchable A330/A340" 4
extern const ChoiceTable kModelSetnarrow;     // "A320" 1, "A319" 5, "A321" 6
extern const ChoiceTable kVersionsA330;       // texts "200", "300"
extern const ChoiceTable kVersionsA340;
extern const ChoiceTable kVersionsA320;
extern const ChoiceTable kVersionsA319;
extern const ChoiceTable kVersionsA321;
extern const ChoiceTable kEnginesA330;
extern const ChoiceTable kEnginesA340;
extern const ChoiceTable kEnginesSetnarrow;
extern const ChoiceTable kRadioAltimeter;     // "TRT" 1, "COLLINS" 2
extern const ChoiceTable kFcuStandardSetwide;    // "STD 506" 1, "STD 608" 2
extern const ChoiceTable kFcuStandardSetnarrow;  // "M9" 1, "M11" 2
// MCDU and FCU Configuration
extern const ChoiceTable kManufacturer;       // "WICAT" 1, "ELAN INFORMATIQUE" 2
extern const ChoiceTable kMcduPort;           // "COM1:" .. "COM4:", default "COM1:"
extern const ChoiceTable kFcuPort;            // the same entries, default "COM2:"
extern const ChoiceTable kMcduBaudRate;       // "  1200" .. "115200", the rate as value
extern const ChoiceTable kFcuBaudRate;        // "1200" .. "115200", values 0, shown only
// FMGS Definition
extern const ChoiceTable kLoadSetwide;        // "L5" 1, "L6" 2, "L10" 3
extern const ChoiceTable kLoadSetnarrow;      // "Full Standard" 1, "A1/B1" 2, "GPS Standard C1" 3
extern const ChoiceTable kGpsL5;              // NONE 0, SUPPLEMENTAL 1; default SUPPLEMENTAL
extern const ChoiceTable kGpsL6L10;           // NONE 0, PRIMARY 2; default PRIMARY
extern const ChoiceTable kGpsA1B1;            // NONE 0, SUPPLEMENTAL 1; default NONE
extern const ChoiceTable kGpsC1;              // NONE 0, PRIMARY 2; default NONE

// Model and load values the dependent lists switch on.
inline constexpr int32_t kModelA320 = 1, kModelA319 = 5, kModelA321 = 6;
inline constexpr int32_t kLoadFullStandard = 1;

// The Setnarrow version list of a model (A320's for any other value).
const ChoiceTable& VersionListForModel(int32_t model);

// The GPS list that a load selects. For Setnarrow's "Full Standard" the box
// is disabled and shows "NONE", and gps and batch1 leave the file.
struct GpsChoice {
  const ChoiceTable* table;
  bool enabled;
};
GpsChoice GpsListForLoad(Program program, int32_t load);

}  // namespace px::setup
