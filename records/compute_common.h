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

// Services 1 to 10, the same in both editions' records.
#define COMPUTE_SERVICES_1_TO_10 \
  /* 1: no caller. */                                                                          \
  void* pReserved1;                                                                            \
  /* 2, 3: initial true bearing (0 <= b < 360) and distance from point 1 to point 2. */        \
  double (*CalcBearing)(double lat1, double long1, double lat2, double long2);                 \
  double (*CalcDistance)(double lat1, double long1, double lat2, double long2);                \
  /* 4: minutes to fly the great circle from -> to at TAS `speed` in a wind */                 \
  /* blowing from `windDir` at `windSpd` kt (wind triangle on the initial course). */          \
  double (*CalcWindFlightTime)(double fromLat, double fromLong, double toLat, double toLong,   \
                               double windDir, double windSpd, double speed);                  \
  /* 5: minutes from -> to at `speed` plus a wind component (positive tail, negative head). */ \
  double (*CalcCompFlightTime)(double fromLat, double fromLong, double toLat, double toLong,   \
                               double windComp, double speed);                                 \
  /* 6: the point at `bearing` and `distance` from (lat, long). */                             \
  void (*CalcPointAtBrgDist)(double lat, double lng, double bearing, double distance,          \
                             double* outLat, double* outLong);                                 \
  /* 7: crossing of the line from point 1 along brg1 with the line from point 2 */             \
  /* along brg2, ahead of each point (less than half a great circle). 0, or */                 \
  /* COMPUTE_NO_XING when the lines do not meet ahead of both points. */                       \
  int32_t (*CalcBrgBrgXing)(double lat1, double long1, double brg1, double lat2, double long2, \
                            double brg2, double* outLat, double* outLong);                     \
  /* 8: NM to slow from `initial` to `target` kt at `rate` kt per second: */                   \
  /* (initial^2 - target^2) / (7200 * rate); 0 or less when target >= initial. */              \
  double (*CalcDecelDist)(double target, double initial, double rate);                         \
  /* 9: the first point ahead of (lat, long) along `brg` at `distance` NM from */              \
  /* the DME (the exit point when the start lies inside the circle). 0, or */                  \
  /* COMPUTE_NO_CIRCLE when the line misses the circle. */                                     \
  int32_t (*CalcBrgDmeXing)(double lat, double lng, double brg, double dmeLat, double dmeLong, \
                            double distance, double* outLat, double* outLong);                 \
  /* 10: the point of the turn circle (centre, radius NM) from which a tangent */              \
  /* line reaches the fix, the tangent whose track is nearer `outCourse`. */                   \
  /* 0, or COMPUTE_NO_CIRCLE when the fix lies inside the circle (the point */                 \
  /* is then the circle's point towards the fix). */                                           \
  int32_t (*CalcNdLegGeom)(double fixLat, double fixLong, double outCourse, double centreLat,  \
                           double centreLong, double radius, double* outLat, double* outLong);

// Services 21 to 30, the same in both editions' records.
#define COMPUTE_SERVICES_21_TO_30 \
  /* 21: turn radius in NM at `speed` kt TAS and `bank` degrees: V^2 / (g tan bank). */ \
  double (*CalcTurnRadius)(double speed, double bank);                                  \
  /* 22: the angle between two courses, 0 to 180 degrees. */                            \
  double (*CalcAngleDiff)(double course1, double course2);                              \
  /* 23: 1 when `angle` lies strictly between `low` and `high` clockwise from */        \
  /* low (low > high: the sector wraps through north), else 0. */                       \
  int32_t (*IsAngleInSector)(double angle, double low, double high);                    \
  /* 24: the sector of bearings to the turn point that lies past the bisector */        \
  /* of the turn from `inCourse` to `outCourse`: low = m + 90, high = m + 270 */        \
  /* with m the mean course. A bearing that enters it marks the passage. */             \
  BrgDistRec (*CalcBrgDistRec)(double inCourse, double outCourse);                      \
  /* 25: rate of turn in degrees per second at `speed` kt TAS and `bank` degrees. */    \
  double (*CalcTurnRate)(double speed, double bank);                                    \
  /* 26, 27: no caller. */                                                              \
  void* pReserved26;                                                                    \
  void* pReserved27;                                                                    \
  /* 28: the direction at fraction f (0..1) of the shorter way from dir1 to dir2. */    \
  double (*CalcWindDir)(double dir1, double dir2, double f);                            \
  /* 29, 30: TAS from CAS, Mach from TAS, both in the standard atmosphere. */           \
  double (*CalcTasFromCas)(double cas, double alt);                                     \
  double (*CalcMachFromTas)(double tas, double alt);
