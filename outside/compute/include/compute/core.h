// COMPUTE's mathematics as plain functions: spherical-earth navigation with
// unit vectors, the ISA atmosphere and speed conversions. The module library
// publishes them through SCompute; tests and other tools may call them
// directly. Units as in records/compute_common.h.
#pragma once
#include <cstdint>
#include <functional>

#include "records/compute_common.h"

namespace compute {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEarthRadiusNm = 10800.0 / kPi;  // one minute of arc = one NM
constexpr double kFtPerNm = 6076.12;

struct LatLong {
  double lat;   // minutes
  double lng;   // minutes
};

// --- Angles -----------------------------------------------------------------
double Norm360(double deg);        // into [0, 360)
double Norm180(double deg);        // into (-180, 180]
double AngleDiff(double c1, double c2);  // 0..180
bool InSector(double angle, double low, double high);
BrgDistRec BisectorSector(double inCourse, double outCourse);
double WindDirAt(double dir1, double dir2, double f);

// --- Great circles ----------------------------------------------------------
double Distance(LatLong a, LatLong b);
double Bearing(LatLong a, LatLong b);
LatLong PointAt(LatLong a, double bearing, double distance);
int32_t BrgBrgXing(LatLong p1, double brg1, LatLong p2, double brg2, LatLong* out);
int32_t BrgDmeXing(LatLong p, double brg, LatLong dme, double distance, LatLong* out);
int32_t TangentPoint(LatLong fix, double outCourse, LatLong centre, double radius, LatLong* out);
int32_t LegLegXing(LatLong a1, LatLong a2, LatLong b1, LatLong b2, LatLong* out);
int32_t PathXing(LatLong start, LatLong end, double course, LatLong fix, LatLong* out);
int32_t PredIntersect(LatLong start, LatLong end, double course, LatLong fix, double radial,
                      LatLong* out);
double AlongTrack(LatLong start, double course, LatLong p);
double CrossTrack(LatLong start, double course, LatLong p);
int32_t InterceptPoint(LatLong start, LatLong end, double course, double value, bool isLat,
                       LatLong* out);
double Convergence(LatLong p);
int32_t NavArea(LatLong p);

// --- Wind and time ------------------------------------------------------------
double WindFlightTime(LatLong from, LatLong to, double windDir, double windSpd, double tas);
double CompFlightTime(LatLong from, LatLong to, double windComp, double tas);

// --- Atmosphere and speeds (standard atmosphere) --------------------------------
constexpr double kStdTropoFt = 36089.24;  // 11000 m
double IsaTempC(double altFt, double tropoFt = kStdTropoFt);
int32_t IsaTempAtLevel(int32_t level, int32_t tropoFt);  // rounded degrees C
double PressureRatio(double altFt);                       // p / p0
double SpeedOfSound(double altFt);                        // kt
double TasFromCas(double cas, double altFt);
double CasFromMach(double mach, double altFt);
double MachFromTas(double tas, double altFt);
double MachFromCas(double cas, double altFt);
double KtPerMach(double altFt, double refMach);
double CrossoverAlt(double cas, double mach);  // 0..60000 ft
double DecelDist(double target, double initial, double rate);
double TurnRadius(double tas, double bankDeg);  // NM
double TurnRate(double tas, double bankDeg);    // degrees per second

// --- Magnetic variation -----------------------------------------------------------
// The model: none (0 everywhere), one value everywhere, or a centred dipole
// whose north pole lies at a given position (variation = true bearing to it).
struct MagVarModel {
  enum Kind : int32_t { kZero = 0, kUniform = 1, kDipole = 2 } kind = kZero;
  double value = 0.0;   // degrees, kUniform
  LatLong pole{0, 0};   // kDipole
};
void SetMagVarModel(const MagVarModel& model);
MagVarModel GetMagVarModel();
double MagVar(LatLong p);

// --- A320 level tables --------------------------------------------------------------
int32_t LookupLevelA(const LevelTab* table, int32_t col, int32_t row);
int32_t LookupLevelB(const LevelTab* table, int32_t col);

}  // namespace compute
