// SCompute, A330/A340 edition: the shared record of COMPUTE (module 11), a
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

#ifdef FMGS_EDITION_A320
#error "compute_a330.h is the A330/A340 record; include compute.h"
#endif

struct SCompute {
  SharedRecordHeader Header;  // first: pReserved1, last: CalcMagVar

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
  // 11: crossing of leg a1-a2 with leg b1-b2 (great-circle segments); 0 or COMPUTE_NO_XING.
  int32_t (*CalcLegLegXing)(double a1Lat, double a1Long, double a2Lat, double a2Long,
                            double b1Lat, double b1Long, double b2Lat, double b2Long,
                            double* outLat, double* outLong);
  // 12: foot of the perpendicular from the fix onto the leg (from start along
  // `course`, as long as start-end); 0 when it lies on the leg, else COMPUTE_NO_XING.
  int32_t (*CalcPathXing)(double startLat, double startLong, double endLat, double endLong,
                          double course, double fixLat, double fixLong, double* outLat,
                          double* outLong);
  // 13: crossing of the radial (degrees true) from the fix with the leg; 0 or COMPUTE_NO_XING.
  int32_t (*CalcPredIntersect)(double startLat, double startLong, double endLat, double endLong,
                               double course, double fixLat, double fixLong, double radial,
                               double* outLat, double* outLong);
  // 14, 15: along-track distance of the point's foot from start (negative
  // behind) and cross-track distance (positive right of the track), NM.
  double (*CalcAlongTrackDist)(double startLat, double startLong, double course, double lat,
                               double lng);
  double (*CalcCrossTrackDist)(double startLat, double startLong, double course, double lat,
                               double lng);
  // 16: where the leg crosses the latitude (isLat 1) or longitude `value`
  // (minutes); 0 or COMPUTE_NO_XING.
  int32_t (*CalcInterceptPoint)(double startLat, double startLong, double endLat, double endLong,
                                double course, double value, int32_t isLat, double* outLat,
                                double* outLong);
  // 17: convergence of the polar grid (grid north along the Greenwich
  // meridian): the longitude in degrees, negated in the southern hemisphere.
  double (*CalcConvergence)(double lat, double lng);
  // 18: ISA temperature (whole degrees C, rounded) at flight level `level`
  // with the tropopause at `tropoFt` (36090 by default) into *tempC.
  void (*CalcAtmosphere)(int32_t level, int32_t tropoFt, int32_t* tempC);
  // 19: CAS knots per unit Mach at `alt` ft: CAS(Mach 0.8) / 0.8, so that
  // speed = Mach * result and Mach = speed / result hold at cruise Mach.
  double (*GetKtPerMach)(double alt);
  // 20: crossover altitude (ft) of the CAS with Mach 0.8 (see slot 31).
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
  // 31: altitude (ft) at which the CAS and the Mach give the same speed
  // (crossover), limited to 0..60000 ft.
  double (*CalcRecMaxAlt)(double cas, double mach);
  // 32: navigation area of the position: 1 polar (north of 73 N or south of
  // 60 S), -1 northern area referenced to VOR declinations (north of 60 N
  // between 120 W and 60 W), else 0.
  int32_t (*CalcSideOfTrack)(double lat, double lng);
  // 33: magnetic variation in degrees (east positive: true = magnetic + var)
  // from the module's model (0 unless set).
  double (*CalcMagVar)(double lat, double lng);
};

FMGS_RECORD_BOUNDS(SCompute, pReserved1, CalcMagVar)
