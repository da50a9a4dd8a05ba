// Types and codes shared by both editions' COMPUTE records.
//
// Units everywhere in COMPUTE: positions are latitude and longitude doubles in
// minutes of arc (north and east positive), bearings and courses degrees true,
// distances nautical miles, speeds knots (CAS or TAS as named) and Mach,
// altitudes feet, temperatures degrees Celsius. The earth is a sphere of radius
// 10800/pi NM, so one minute of arc of a great circle is exactly one NM.
#pragma once
#include <cstdint>

// Status answers of the crossing services.
enum : int32_t {
  COMPUTE_OK = 0,
  COMPUTE_NO_XING = 1024,   // two bearing lines (or two legs) do not meet
  COMPUTE_NO_CIRCLE = 3008  // a bearing line misses a circle
};

// A sector of bearings, [dLow, dHigh] clockwise from dLow; dLow > dHigh
// means the sector wraps through north.
struct BrgDistRec {
  double dLow;
  double dHigh;
};

// A level look-up table of the A320 maximum-level computation: eight words
// (column count, row count, 0, column axis, row axis, 0, values, 0), the
// values row by row. A null axis stands for 0, 1, 2, ...
struct LevelTab {
  int32_t lCols;
  int32_t lRows;
  int32_t lReserved1;
  const int32_t* plColAxis;
  const int32_t* plRowAxis;
  int32_t lReserved2;
  const int32_t* plValues;
  int32_t lReserved3;
};
