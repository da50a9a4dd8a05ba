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

  COMPUTE_SERVICES_1_TO_10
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
  COMPUTE_SERVICES_21_TO_30
  // 31: altitude (ft) at which the CAS and the Mach give the same speed
  // (crossover), limited to 0..60000 ft.
  double (*CalcRecMaxAlt)(double cas, double mach);
  // 32: navigation area of the position: 1 polar (north of 73 N or south of
  // 60 S), 0 the northern area flown in true reference ("SELECT TRUE": north
  // of 60 N between 120 W and 60 W), else -1 (the ordinary area, whose
  // magnetic reference may come from VOR declinations).
  int32_t (*CalcSideOfTrack)(double lat, double lng);
  // 33: magnetic variation in degrees (east positive: true = magnetic + var)
  // from the module's model (0 unless set).
  double (*CalcMagVar)(double lat, double lng);
};

FMGS_RECORD_BOUNDS(SCompute, pReserved1, CalcMagVar)
