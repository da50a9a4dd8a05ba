// SCompute, A320 edition: the shared record of COMPUTE (module 11), a
// header of two address words followed by a table of services that modules
// call synchronously inside their own cycle. Units: see compute_common.h.
//
// Reference formulas (unit vectors on the sphere, R = 10800/pi NM):
//   distance = R * atan2(|a x b|, a . b); bearing = atan2(b . E, b . N) with
//   N, E the north and east unit vectors at a. ISA: 15 C and 1013.25 hPa at
//   sea level, -1.9812 C per 1000 ft up to the tropopause, constant above;
//   speed of sound 661.4786 kt * sqrt(T / 288.15 K); CAS and Mach through the
//   compressible impact pressure qc = p * ((1 + 0.2 M^2)^3.5 - 1).
#pragma once
#include "fmgs/shared_record.h"
#include "records/compute_common.h"

#ifndef FMGS_EDITION_A320
#error "compute_a320.h is the A320 record; include compute.h"
#endif

struct SCompute {
  SharedRecordHeader Header;  // first: pReserved1, last: LookupLevelTabB

  // 1: no caller.
  void* pReserved1;
  // 2, 3: initial true bearing (0 <= b < 360) and distance from point 1 to point 2.
  double (*CalcBearing)(double lat1, double long1, double lat2, double long2);
  double (*CalcDistance)(double lat1, double long1, double lat2, double long2);
  // 4: minutes to fly the great circle from -> to at TAS `speed` in a wind
  // blowing from `windDir` at `windSpd` kt (wind triangle on the initial course).
  double (*CalcWindFlightTime)(double fromLat, double fromLong, double toLat, double toLong,
                               double windDir, double windSpd, double speed);
  // 5: minutes from -> to at `speed` plus a wind component (positive tail, negative head).
  double (*CalcCompFlightTime)(double fromLat, double fromLong, double toLat, double toLong,
                               double windComp, double speed);
  // 6: the point at `bearing` and `distance` from (lat, long).
  void (*CalcPointAtBrgDist)(double lat, double lng, double bearing, double distance,
                             double* outLat, double* outLong);
  // 7: crossing of the line from point 1 along brg1 with the line from point 2
  // along brg2, ahead of each point (less than half a great circle). 0, or
  // COMPUTE_NO_XING when the lines do not meet ahead of both points.
  int32_t (*CalcBrgBrgXing)(double lat1, double long1, double brg1, double lat2, double long2,
                            double brg2, double* outLat, double* outLong);
  // 8: NM to slow from `initial` to `target` kt at `rate` kt per second:
  // (initial^2 - target^2) / (7200 * rate); 0 or less when target >= initial.
  double (*CalcDecelDist)(double target, double initial, double rate);
  // 9: the first point ahead of (lat, long) along `brg` at `distance` NM from
  // the DME (the exit point when the start lies inside the circle). 0, or
  // COMPUTE_NO_CIRCLE when the line misses the circle.
  int32_t (*CalcBrgDmeXing)(double lat, double lng, double brg, double dmeLat, double dmeLong,
                            double distance, double* outLat, double* outLong);
  // 10: the point of the turn circle (centre, radius NM) from which a tangent
  // line reaches the fix, the tangent whose track is nearer `outCourse`.
  // 0, or COMPUTE_NO_CIRCLE when the fix lies inside the circle (the point
  // is then the circle's point towards the fix).
  int32_t (*CalcNdLegGeom)(double fixLat, double fixLong, double outCourse, double centreLat,
                           double centreLong, double radius, double* outLat, double* outLong);
  // 18: ISA temperature (whole degrees C, rounded) at flight level `level`
  // (tropopause at 36090 ft) into *tempC.
  void (*CalcAtmosphere)(int32_t level, int32_t* tempC);
  // 19: CAS knots per unit Mach at `alt` ft: CAS(Mach 0.78) / 0.78, so that
  // speed = Mach * result and Mach = speed / result hold at cruise Mach.
  double (*GetKtPerMach)(double alt);
  // 20: crossover altitude (ft) of the CAS with Mach 0.78.
  double (*CalcCrossoverAlt)(double cas);
  // 21: turn radius in NM at `speed` kt TAS and `bank` degrees: V^2 / (g tan bank).
  double (*CalcTurnRadius)(double speed, double bank);
  // 22: the angle between two courses, 0 to 180 degrees.
  double (*CalcAngleDiff)(double course1, double course2);
  // 23: 1 when `angle` lies strictly between `low` and `high` clockwise from
  // low (low > high: the sector wraps through north), else 0.
  int32_t (*IsAngleInSector)(double angle, double low, double high);
  // 24: the sector of bearings to the turn point that lies past the bisector
  // of the turn from `inCourse` to `outCourse`: low = m + 90, high = m + 270
  // with m the mean course. A bearing that enters it marks the passage.
  BrgDistRec (*CalcBrgDistRec)(double inCourse, double outCourse);
  // 25: rate of turn in degrees per second at `speed` kt TAS and `bank` degrees.
  double (*CalcTurnRate)(double speed, double bank);
  // 26, 27: no caller.
  void* pReserved26;
  void* pReserved27;
  // 28: the direction at fraction f (0..1) of the shorter way from dir1 to dir2.
  double (*CalcWindDir)(double dir1, double dir2, double f);
  // 29, 30: TAS from CAS, Mach from TAS, both in the standard atmosphere.
  double (*CalcTasFromCas)(double cas, double alt);
  double (*CalcMachFromTas)(double tas, double alt);
  // 33: magnetic variation in degrees (east positive: true = magnetic + var)
  // from the module's model (0 unless set).
  double (*CalcMagVar)(double lat, double lng);
  // 34: no caller.
  void* pReserved34;
  // 35: flight level from a two-axis level table at column value `col`
  // (first axis) and row value `row`, linear between the axis points and held
  // at the ends; 0 when the table is unusable.
  int32_t (*LookupLevelTabA)(const LevelTab* table, int32_t col, int32_t row);
  // 36: flight level from the first row of a level table at column value `col`.
  int32_t (*LookupLevelTabB)(const LevelTab* table, int32_t col);
};

FMGS_RECORD_BOUNDS(SCompute, pReserved1, LookupLevelTabB)
