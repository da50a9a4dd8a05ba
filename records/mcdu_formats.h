// The MCDU's value format codes as each edition numbers them, and the kind
// of value each code reads at a descriptor's pValue (and writes there for
// an entry). The MCDU prints and reads by these codes; every module that
// fills a page descriptor (PLANNER, DATABASE, RADIONAV, the MCDU itself)
// takes its codes from here, so a value and its code cannot part.
//
//   DataField{0, FIELD_BOXES, FMT_FREQUENCY, &v.dFreq, OnFreq}
//   static_assert(ValueFits(KindOfValue<double>(), EditionFormatKind(FMT_FREQUENCY)));
#pragma once
#include <cstdint>
#include <type_traits>

#include "records/database_types.h"

// What a format reads: an int32_t; a double; a NUL-terminated text; a
// double followed by an int32_t flag word (a bearing and its true or
// magnetic flag); 24 characters and 24 colour codes (a raw line).
enum class ValueKind { Int, Double, Text, Bearing, Raw };

// The A330/A340 MCDU's codes (1..30) and the value each reads.
constexpr ValueKind Format330Kind(int32_t lCode) {
  switch (lCode) {
    case 1: case 2: case 12: case 20: case 24: case 26: case 29: return ValueKind::Int;
    case 3: case 10: case 27: return ValueKind::Text;
    case 15: return ValueKind::Raw;
    case 23: return ValueKind::Bearing;
    default: return ValueKind::Double;
  }
}

// The A320 MCDU's own, smaller set of codes.
enum Format320 : int32_t {
  F320_INT = 1,            // "%ld"
  F320_SIGNED = 2,         // "%ld", '+' before a positive value
  F320_TEXT = 3,
  F320_LATITUDE = 4,       // minutes of arc, N/S
  F320_LONGITUDE = 5,      // minutes of arc, E/W
  F320_NUMBER = 6,         // the default number, laid out by the mask
  F320_TEXT_7 = 7,
  F320_EAST_WEST = 8,      // whole degrees east or west (a variation)
  F320_LEVEL = 9,          // an int as "%ld" (flight levels)
  F320_HOURS_MINUTES = 10, // a time or duration in minutes
  F320_RAW = 12,           // the raw line: 24 characters and their colours
  F320_LEFT_RIGHT = 13,    // negative left, positive right
  F320_SPEED_MACH = 16,    // a speed from 100, else a Mach number
  F320_ALTITUDE = 17,      // feet, a flight level above the transition altitude
  F320_PRESSURE = 18,      // QNH in hPa or, below 950, inches
  F320_TEXT_19 = 19,
};

constexpr ValueKind Format320Kind(int32_t lCode) {
  switch (lCode) {
    case F320_INT: case F320_SIGNED: case F320_LEVEL: case F320_ALTITUDE: return ValueKind::Int;
    case F320_TEXT: case F320_TEXT_7: case F320_TEXT_19: return ValueKind::Text;
    case F320_RAW: return ValueKind::Raw;
    default: return ValueKind::Double;
  }
}

// The codes of the values both editions show, in the numbering of the
// edition being built.
enum EditionFormat : int32_t {
#ifdef FMGS_EDITION_A320
  FMT_INT = F320_INT,
  FMT_SIGNED = F320_SIGNED,
  FMT_TEXT = F320_TEXT,
  FMT_LATITUDE = F320_LATITUDE,
  FMT_LONGITUDE = F320_LONGITUDE,
  FMT_BEARING = F320_NUMBER,     // whole degrees by the mask
  FMT_DISTANCE = F320_NUMBER,    // NM, a double
  FMT_FREQUENCY = F320_NUMBER,   // MHz or kHz, a double
  FMT_RUNWAY = F320_TEXT,        // the runway's ident, checked by its owner
  FMT_MAG_VAR = F320_EAST_WEST,
  FMT_NUMBER = F320_NUMBER,      // a double laid out by the mask
  FMT_VHF_FREQUENCY = F320_NUMBER,
  FMT_ADF_FREQUENCY = F320_NUMBER,
#else
  FMT_INT = 1,
  FMT_SIGNED = 2,
  FMT_TEXT = 3,
  FMT_LATITUDE = 4,
  FMT_LONGITUDE = 5,
  FMT_BEARING = 23,
  FMT_DISTANCE = 9,
  FMT_FREQUENCY = 9,
  FMT_RUNWAY = 10,
  FMT_MAG_VAR = 11,
  FMT_NUMBER = 9,
  FMT_VHF_FREQUENCY = 17,        // its entry: a '.' at the fourth place
  FMT_ADF_FREQUENCY = 18,
#endif
};

constexpr ValueKind EditionFormatKind(int32_t lCode) {
#ifdef FMGS_EDITION_A320
  return Format320Kind(lCode);
#else
  return Format330Kind(lCode);
#endif
}

// A double kept in a 12-byte cell (the A320 state file's size for it),
// copied in and out with memcpy.
struct DoubleCell12 {
  static constexpr ValueKind kKind = ValueKind::Double;
  char cBytes[12];
};

// The kind of a value of type T (a bearing is BddBearing, its flag after
// the degrees); Raw for a type no format reads.
template <typename T>
constexpr ValueKind KindOfValue() {
  if constexpr (std::is_same_v<T, int32_t>) return ValueKind::Int;
  else if constexpr (std::is_same_v<T, double>) return ValueKind::Double;
  else if constexpr (std::is_array_v<T> && std::is_same_v<std::remove_extent_t<T>, char>) return ValueKind::Text;
  else if constexpr (std::is_same_v<T, BddBearing>) return ValueKind::Bearing;
  else if constexpr (requires { T::kKind; }) return T::kKind;
  else return ValueKind::Raw;
}

// Whether a value of kind `value` may be read by a format of kind `read`:
// the same kind, or a bearing read as its leading double.
constexpr bool ValueFits(ValueKind value, ValueKind read) {
  return value == read || (value == ValueKind::Bearing && read == ValueKind::Double);
}
