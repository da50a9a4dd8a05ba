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

  COMPUTE_SERVICES_1_TO_10
  // 18: ISA temperature (whole degrees C, rounded) at flight level `level`
  // (tropopause at 36090 ft) into *tempC.
  void (*CalcAtmosphere)(int32_t level, int32_t* tempC);
  // 19: CAS knots per unit Mach at `alt` ft: CAS(Mach 0.78) / 0.78, so that
  // speed = Mach * result and Mach = speed / result hold at cruise Mach.
  double (*GetKtPerMach)(double alt);
  // 20: crossover altitude (ft) of the CAS with Mach 0.78.
  double (*CalcCrossoverAlt)(double cas);
  COMPUTE_SERVICES_21_TO_30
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
