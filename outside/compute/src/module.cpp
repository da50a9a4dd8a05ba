// The COMPUTE module library (module 11): publishes SCompute, whose services
// are the mathematics of compute/core.h. COMPUTE binds no other module and
// keeps no state between runs. At start it reads its magnetic-variation
// model from section COMPUTE of FMGS.INI in the root folder:
//   magvar = 0 none (the default), 1 one value everywhere, 2 a dipole
//   magvarvalue = degrees, east positive (magvar 1)
//   magpolelat, magpolelong = degrees, north and east positive (magvar 2)
// A present value that is no decimal within +-180 degrees (+-90 for the pole's
// latitude) is refused with an events-board line and leaves no variation.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "compute/core.h"
#include "fmgs/module.h"
#include "px/path.h"
#include "px/profile.h"
#include "records/compute.h"

// Publishes the navigation and speed mathematics as a record of plain function pointers. The
// wrappers take coordinates as separate doubles in arc minutes, latitude before longitude, pack
// them into LatLong and call the compute function that does the work. Fmgs11Init must run first:
// it fills g_rec, installs the magnetic-variation model, then hands the finished record to g_side.
// After that callers enter through the pointers, and Fmgs11Exec computes nothing. The edition
// macro decides which services exist and what arguments CalcAtmosphere takes.
#define COMPUTE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using compute::LatLong;

SCompute g_rec;
fmgs::ModuleSide g_side(fmgs::kModCompute);

double CalcBearing(double a, double b, double c, double d) { return compute::Bearing({a, b}, {c, d}); }
// compute::Distance keeps the pair's sines, cosines and vector per thread, so CalcBearing asked
// next for the same two points reuses them. The order affects only the cost, not the answer.
double CalcDistance(double a, double b, double c, double d) {
  return compute::Distance({a, b}, {c, d});
}
// dir is where the wind blows from: 120 NM due east at 480 kt with 60 kt from 090 leaves 420 kt
// over the ground, 17.14 minutes.
double CalcWindFlightTime(double a, double b, double c, double d, double dir, double spd,
                          double tas) {
  return compute::WindFlightTime({a, b}, {c, d}, dir, spd, tas);
}
// A positive comp is a tail wind. The ground speed is held at 1 kt or more, so 120 NM at 200 kt
// with comp -300 takes 7200 minutes.
double CalcCompFlightTime(double a, double b, double c, double d, double comp, double tas) {
  return compute::CompFlightTime({a, b}, {c, d}, comp, tas);
}
void Put(LatLong p, double* lat, double* lng) {
  // Either pointer may be null when the caller wants only the other coordinate.
  if (lat) *lat = p.lat;
  if (lng) *lng = p.lng;
}
void CalcPointAtBrgDist(double lat, double lng, double brg, double dist, double* oLat,
                        double* oLng) {
  Put(compute::PointAt({lat, lng}, brg, dist), oLat, oLng);
}
// The crossing services write their point only when they found one.
int32_t Answer(int32_t r, LatLong p, double* lat, double* lng) {
  // On any other status the caller's variables keep their old contents, so the status has to be
  // read first.
  if (r == COMPUTE_OK) Put(p, lat, lng);
  return r;
}
int32_t CalcBrgBrgXing(double a, double b, double b1, double c, double d, double b2, double* oLat,
                       double* oLng) {
  LatLong p{};
  return Answer(compute::BrgBrgXing({a, b}, b1, {c, d}, b2, &p), p, oLat, oLng);
}
// The target speed comes first: from 300 down to 250 kt at 0.5 kt/s takes 100 s at a mean 275 kt,
// 7.64 NM. A rate of 0 gives 0.
double CalcDecelDist(double target, double initial, double rate) {
  return compute::DecelDist(target, initial, rate);
}
int32_t CalcBrgDmeXing(double a, double b, double brg, double c, double d, double dist,
                       double* oLat, double* oLng) {
  LatLong p{};
  return Answer(compute::BrgDmeXing({a, b}, brg, {c, d}, dist, &p), p, oLat, oLng);
}
// Always gives a point, the status telling whether it is a tangent point.
int32_t CalcNdLegGeom(double a, double b, double out, double c, double d, double r, double* oLat,
                      double* oLng) {
  LatLong p{a, b};
  int32_t s = compute::TangentPoint({a, b}, out, {c, d}, r, &p);
  // TangentPoint sets p on both of its outcomes, so no status check is needed here. With the fix
  // 0.5 NM north of the centre and a radius of 1 NM, the point is 1 NM north and the status
  // COMPUTE_NO_CIRCLE.
  Put(p, oLat, oLng);
  return s;
}
double CalcAtmosphereTemp(int32_t level, int32_t tropo) {
  return compute::IsaTempAtLevel(level, tropo);
}
double GetKtPerMach(double alt);
double CalcCrossoverAlt(double cas);
double CalcTurnRadius(double spd, double bank) { return compute::TurnRadius(spd, bank); }
double CalcAngleDiff(double a, double b) { return compute::AngleDiff(a, b); }
// The limits themselves are outside the sector, and it may run through north: 355 lies in 350 to
// 10, but 350 does not.
int32_t IsAngleInSector(double a, double lo, double hi) { return compute::InSector(a, lo, hi) ? 1 : 0; }
// For a turn from 000 to 090 the sector runs from 135 to 315, along the bisector of the turn.
BrgDistRec CalcBrgDistRec(double in, double out) { return compute::BisectorSector(in, out); }
double CalcTurnRate(double spd, double bank) { return compute::TurnRate(spd, bank); }
// Interpolates by the fraction f along the shorter way round: from 0 to 300 at 0.5 gives 330, not
// 150.
double CalcWindDir(double a, double b, double f) { return compute::WindDirAt(a, b, f); }
double CalcTasFromCas(double cas, double alt) { return compute::TasFromCas(cas, alt); }
double CalcMachFromTas(double tas, double alt) { return compute::MachFromTas(tas, alt); }
double CalcMagVar(double lat, double lng) { return compute::MagVar({lat, lng}); }

#ifdef FMGS_EDITION_A320
// GetKtPerMach and CalcCrossoverAlt take no Mach from their caller and use this one, so changing
// it moves both. At 300 kt the crossover is near 29300 ft for 0.78 and higher for 0.80.
constexpr double kRefMach = 0.78;
void CalcAtmosphere(int32_t level, int32_t* temp) {
  // The level is in hundreds of feet but the tropopause in feet: level 350 gives -54.
  if (temp) *temp = static_cast<int32_t>(CalcAtmosphereTemp(level, 36090));
}
// col and row are values on the table's axes, not indexes. With columns 0, 10, 20 and rows 100,
// 200, asking 5 and 150 blends the four surrounding cells; outside the axes the edge value holds.
int32_t LookupLevelTabA(const LevelTab* t, int32_t col, int32_t row) {
  return compute::LookupLevelA(t, col, row);
}
int32_t LookupLevelTabB(const LevelTab* t, int32_t col) { return compute::LookupLevelB(t, col); }
#else
constexpr double kRefMach = 0.80;
void CalcAtmosphere(int32_t level, int32_t tropo, int32_t* temp) {
  // A tropopause of 0 stands for the standard one. Level 390 with 30000 gives -44, as the
  // temperature stops falling at 30000 ft.
  if (temp) *temp = static_cast<int32_t>(CalcAtmosphereTemp(level, tropo));
}
int32_t CalcLegLegXing(double a, double b, double c, double d, double e, double f, double g,
                       double h, double* oLat, double* oLng) {
  LatLong p{};
  return Answer(compute::LegLegXing({a, b}, {c, d}, {e, f}, {g, h}, &p), p, oLat, oLng);
}
// crs counts only when the leg's ends coincide or lie opposite each other on the sphere; otherwise
// the ends fix the direction. CalcPredIntersect and CalcInterceptPoint treat it the same way.
int32_t CalcPathXing(double a, double b, double c, double d, double crs, double e, double f,
                     double* oLat, double* oLng) {
  LatLong p{};
  return Answer(compute::PathXing({a, b}, {c, d}, crs, {e, f}, &p), p, oLat, oLng);
}
int32_t CalcPredIntersect(double a, double b, double c, double d, double crs, double e, double f,
                          double radial, double* oLat, double* oLng) {
  LatLong p{};
  return Answer(compute::PredIntersect({a, b}, {c, d}, crs, {e, f}, radial, &p), p, oLat, oLng);
}
double CalcAlongTrackDist(double a, double b, double crs, double c, double d) {
  return compute::AlongTrack({a, b}, crs, {c, d});
}
// Positive is right of the track: a point 30 minutes north of an eastbound equator track gives
// -30.
double CalcCrossTrackDist(double a, double b, double crs, double c, double d) {
  return compute::CrossTrack({a, b}, crs, {c, d});
}
int32_t CalcInterceptPoint(double a, double b, double c, double d, double crs, double v,
                           int32_t isLat, double* oLat, double* oLng) {
  LatLong p{};
  // Only exactly 1 selects a latitude line; any other isLat makes v a longitude. Both are in
  // minutes, so 12 N is 720.
  return Answer(compute::InterceptPoint({a, b}, {c, d}, crs, v, isLat == 1, &p), p, oLat, oLng);
}
double CalcConvergence(double lat, double lng) { return compute::Convergence({lat, lng}); }
// The same crossover altitude as CalcCrossoverAlt, but for the caller's own Mach instead of
// kRefMach.
double CalcRecMaxAlt(double cas, double mach) { return compute::CrossoverAlt(cas, mach); }
// Despite the name this classifies a position: 1 north of 73 N or south of 60 S, 0 between 60 N
// and 73 N from 120 W to 60 W with 60 N and both meridians left out, -1 elsewhere.
int32_t CalcSideOfTrack(double lat, double lng) { return compute::NavArea({lat, lng}); }
#endif

// These are knots of calibrated, not true, airspeed per Mach: 661.48 at sea level, about 340 at
// 35000 ft.
double GetKtPerMach(double alt) { return compute::KtPerMach(alt, kRefMach); }
double CalcCrossoverAlt(double cas) { return compute::CrossoverAlt(cas, kRefMach); }

void Fill(SCompute& r) {
  // Clearing first leaves any entry not assigned below null instead of stale.
  std::memset(&r, 0, sizeof r);
  r.CalcBearing = CalcBearing;
  r.CalcDistance = CalcDistance;
  r.CalcWindFlightTime = CalcWindFlightTime;
  r.CalcCompFlightTime = CalcCompFlightTime;
  r.CalcPointAtBrgDist = CalcPointAtBrgDist;
  r.CalcBrgBrgXing = CalcBrgBrgXing;
  r.CalcDecelDist = CalcDecelDist;
  r.CalcBrgDmeXing = CalcBrgDmeXing;
  r.CalcNdLegGeom = CalcNdLegGeom;
#ifndef FMGS_EDITION_A320
  r.CalcLegLegXing = CalcLegLegXing;
  r.CalcPathXing = CalcPathXing;
  r.CalcPredIntersect = CalcPredIntersect;
  r.CalcAlongTrackDist = CalcAlongTrackDist;
  r.CalcCrossTrackDist = CalcCrossTrackDist;
  r.CalcInterceptPoint = CalcInterceptPoint;
  r.CalcConvergence = CalcConvergence;
  r.CalcRecMaxAlt = CalcRecMaxAlt;
  r.CalcSideOfTrack = CalcSideOfTrack;
#else
  r.LookupLevelTabA = LookupLevelTabA;
  r.LookupLevelTabB = LookupLevelTabB;
#endif
  r.CalcAtmosphere = CalcAtmosphere;
  r.GetKtPerMach = GetKtPerMach;
  r.CalcCrossoverAlt = CalcCrossoverAlt;
  r.CalcTurnRadius = CalcTurnRadius;
  r.CalcAngleDiff = CalcAngleDiff;
  r.IsAngleInSector = IsAngleInSector;
  r.CalcBrgDistRec = CalcBrgDistRec;
  r.CalcTurnRate = CalcTurnRate;
  r.CalcWindDir = CalcWindDir;
  r.CalcTasFromCas = CalcTasFromCas;
  r.CalcMachFromTas = CalcMachFromTas;
  r.CalcMagVar = CalcMagVar;
}

// A decimal in the C form ("12.5"); `def` when the text is not one.
double Decimal(const std::string& text, double def) {
  const char* s = text.c_str();
  char* end = nullptr;
  double v = std::strtod(s, &end);
  // No number at the start of the text leaves end at s; the second test turns away "inf", "nan"
  // and values too large for a double.
  if (end == s || !std::isfinite(v)) return def;
  return v;
}

// One angle of the model in degrees: its default when absent, false (after
// the events-board line) when the text is no decimal within +-limit.
bool ModelAngle(const std::string& ini, const char* key, double def, double limit, double* out) {
  std::optional<std::string> text = px::profile::Get(ini, "COMPUTE", key);
  *out = text ? Decimal(*text, NAN) : def;
  // Unreadable text arrives here as NAN and fails like an angle out of range; the limit itself
  // passes. On false *out still holds the refused value, so callers must not use it.
  if (std::isfinite(*out) && std::fabs(*out) <= limit) return true;
  Fmgs00NewsSend(fmgs::kModCompute, ERR_CONFIG_FILE,
                 "FMGS.INI [COMPUTE] %s='%s' refused: no magnetic variation.\n", key,
                 text ? text->c_str() : "");
  return false;
}

void ReadMagVarModel(const HostRecord* host) {
  // m starts as no variation and is changed only once the angles its kind needs have passed.
  compute::MagVarModel m;
  // The length is bounded because szRootDir may fill its array without a terminating zero.
  std::string root(host->szRootDir, ::strnlen(host->szRootDir, sizeof host->szRootDir));
  std::string ini = px::NativePath(root + "\\FMGS.INI");
  int32_t kind = px::profile::GetInt(ini, "COMPUTE", "magvar", 0);
  if (kind == compute::MagVarModel::kUniform) {
    double value = 0.0;
    if (ModelAngle(ini, "magvarvalue", 0.0, 180.0, &value)) {
      m.kind = compute::MagVarModel::kUniform;
      m.value = value;
    }
  } else if (kind == compute::MagVarModel::kDipole) {
    double lat = 90.0, lng = 0.0;
    // A refused latitude stops the test, so the longitude is not read and only one line is sent.
    if (ModelAngle(ini, "magpolelat", 90.0, 90.0, &lat) &&
        ModelAngle(ini, "magpolelong", 0.0, 180.0, &lng)) {
      m.kind = compute::MagVarModel::kDipole;
      // The file gives degrees but LatLong holds minutes: 80 becomes 4800.
      m.pole.lat = lat * 60.0;
      m.pole.lng = lng * 60.0;
    }
  }
  // Reached on every path, so a new start without a valid model also replaces one set earlier.
  compute::SetMagVarModel(m);
}

}  // namespace

COMPUTE_EXPORT int32_t Fmgs11Init(int32_t code, HostRecord* host) {
  if (code != INIT_START) return 0;  // nothing to bind, save or free
  // Must come before ReadMagVarModel, which reads through host unchecked.
  if (!host) return ERR_INCOMPATIBLE;
  Fill(g_rec);
  ReadMagVarModel(host);
  return g_side.Start(host, &g_rec);
}

COMPUTE_EXPORT int32_t Fmgs11Exec(int32_t code) {
  (void)g_side.Runs(code);  // every service works inside its caller's cycle
  return 0;
}

COMPUTE_EXPORT int32_t Fmgs11Test(int32_t caller, void* first, void* last) {
  return g_side.Test(caller, first, last);
}
