/*
 * Fills a COMPUTE record with services that run COMPUTE's own mathematics and count their calls in
 * one shared ComputeBed. The services are plain function pointers without captures, so counters,
 * constants and closed forms all reach them through Compute(). Those built on PX_COUNTED, and the
 * atmosphere, first look for a test's constant, then for its closed form, and only then calculate.
 * FillComputeServices resets the bed, so a test sets its answers after that call.
 */
#include "planner/fake_modules.h"

#include "compute/core.h"

namespace pxtest {

namespace {

using compute::LatLong;
// COMPUTE's reference Mach of this edition
#ifdef FMGS_EDITION_A320
constexpr double kRefMach = 0.78;
constexpr int32_t kTropoFt = 36090;  // the A320 atmosphere's fixed tropopause
#else
constexpr double kRefMach = 0.80;
#endif

ComputeBed& Bed() { return Compute(); }

// A counted double service: the constant, the closed form, or COMPUTE's.
#define PX_COUNTED(id, form, ...)                          \
  ++Bed().lCalls[id];                                      \
  if (Bed().bConstant[id]) return Bed().dConstant[id];     \
  if (Bed().form) return Bed().form(__VA_ARGS__);

// Writes the point whatever the status r is, and skips an output whose pointer is null. Returning
// r lets the crossing services pass on COMPUTE's status in one expression.
int32_t Put(int32_t r, LatLong p, double* oLat, double* oLong) {
  if (oLat) *oLat = p.lat;
  if (oLong) *oLong = p.lng;
  return r;
}

// The temperature: the test's constant or closed form, else COMPUTE's ISA.
int32_t Atmosphere(int32_t level, int32_t tropo) {
  ++Bed().lCalls[CS_Atmosphere];
  // The cast drops the fraction toward zero, so a constant of -56.5 answers -56.
  if (Bed().bConstant[CS_Atmosphere]) return static_cast<int32_t>(Bed().dConstant[CS_Atmosphere]);
  if (Bed().AtmosphereC) return Bed().AtmosphereC(level, tropo);
  return compute::IsaTempAtLevel(level, tropo);
}

}  // namespace

// Built on the first call, so it can be used from static initialisers of other files; later calls
// return the same object.
ComputeBed& Compute() {
  static ComputeBed b;
  return b;
}

void FillComputeServices(SCompute& c) {
  // Drops counts, constants and closed forms together, so nothing set by an earlier test reaches
  // the next one.
  Compute() = ComputeBed{};
  c.CalcBearing = [](double a, double b, double x, double y) {
    // Counted only: a constant set for CS_Bearing changes nothing here. The same holds for the
    // other services that raise lCalls themselves, except the atmosphere.
    ++Bed().lCalls[CS_Bearing];
    return compute::Bearing(LatLong{a, b}, LatLong{x, y});
  };
  c.CalcDistance = [](double a, double b, double x, double y) {
    ++Bed().lCalls[CS_Distance];
    return compute::Distance(LatLong{a, b}, LatLong{x, y});
  };
  c.CalcWindFlightTime = [](double a, double b, double x, double y, double wd, double ws, double v) {
    // The macro may return from the lambda, and the line after it is the fallback. With
    // SetConstant(CS_WindFlightTime, 12.0) the answer is 12.0 even if a closed form is set, and
    // the call still counts.
    PX_COUNTED(CS_WindFlightTime, WindFlightTime, a, b, x, y, wd, ws, v)
    return compute::WindFlightTime(LatLong{a, b}, LatLong{x, y}, wd, ws, v);
  };
  c.CalcCompFlightTime = [](double a, double b, double x, double y, double w, double v) {
    PX_COUNTED(CS_CompFlightTime, CompFlightTime, a, b, x, y, w, v)
    return compute::CompFlightTime(LatLong{a, b}, LatLong{x, y}, w, v);
  };
  c.CalcPointAtBrgDist = [](double lat, double lng, double brg, double dist, double* oLat, double* oLong) {
    ++Bed().lCalls[CS_PointAtBrgDist];
    // This service has no status to return, so Put gets 0 and its result is dropped.
    Put(0, compute::PointAt(LatLong{lat, lng}, brg, dist), oLat, oLong);
  };
  c.CalcBrgBrgXing = [](double a, double b, double b1, double x, double y, double b2, double* oLat,
                        double* oLong) {
    ++Bed().lCalls[CS_BrgBrgXing];
    // Starts value-initialised because Put copies p to the caller even when the status reports no
    // crossing.
    LatLong p{};
    return Put(compute::BrgBrgXing({a, b}, b1, {x, y}, b2, &p), p, oLat, oLong);
  };
  c.CalcBrgDmeXing = [](double a, double b, double brg, double x, double y, double dist, double* oLat,
                        double* oLong) {
    // ComputeService has no entry for this service, so its calls leave lCalls unchanged.
    LatLong p{};
    return Put(compute::BrgDmeXing({a, b}, brg, {x, y}, dist, &p), p, oLat, oLong);
  };
  c.CalcDecelDist = [](double t, double i, double r) {
    PX_COUNTED(CS_DecelDist, DecelDist, t, i, r)
    return compute::DecelDist(t, i, r);
  };
#ifndef FMGS_EDITION_A320
  c.CalcLegLegXing = [](double a, double b, double cc, double d, double e, double f, double g, double h,
                        double* oLat, double* oLong) {
    ++Bed().lCalls[CS_LegLegXing];
    LatLong p{};
    return Put(compute::LegLegXing({a, b}, {cc, d}, {e, f}, {g, h}, &p), p, oLat, oLong);
  };
  c.CalcPathXing = [](double a, double b, double cc, double d, double crs, double e, double f, double* oLat,
                      double* oLong) {
    ++Bed().lCalls[CS_PathXing];
    LatLong p{};
    return Put(compute::PathXing({a, b}, {cc, d}, crs, {e, f}, &p), p, oLat, oLong);
  };
  c.CalcPredIntersect = [](double a, double b, double cc, double d, double crs, double e, double f,
                           double radial, double* oLat, double* oLong) {
    ++Bed().lCalls[CS_PredIntersect];
    LatLong p{};
    return Put(compute::PredIntersect({a, b}, {cc, d}, crs, {e, f}, radial, &p), p, oLat, oLong);
  };
  c.CalcInterceptPoint = [](double a, double b, double cc, double d, double crs, double v, int32_t isLat,
                            double* oLat, double* oLong) {
    ++Bed().lCalls[CS_InterceptPoint];
    LatLong p{};
    // Only the value 1 selects true; 0, 2 or -1 all pass false.
    return Put(compute::InterceptPoint({a, b}, {cc, d}, crs, v, isLat == 1, &p), p, oLat, oLong);
  };
#endif
#ifdef FMGS_EDITION_A320
  c.CalcAtmosphere = [](int32_t level, int32_t* t) {
    // Worked out before the null check, so a call without an output pointer counts too. The fixed
    // tropopause fills the argument this edition's service lacks, and a test's AtmosphereC
    // receives 36090 as well.
    const int32_t v = Atmosphere(level, kTropoFt);
    if (t) *t = v;
  };
#else
  c.CalcAtmosphere = [](int32_t level, int32_t tropo, int32_t* t) {
    const int32_t v = Atmosphere(level, tropo);
    if (t) *t = v;
  };
#endif
  c.GetKtPerMach = [](double alt) {
    PX_COUNTED(CS_KtPerMach, KtPerMach, alt)
    return compute::KtPerMach(alt, kRefMach);
  };
  c.CalcCrossoverAlt = [](double cas) {
    PX_COUNTED(CS_CrossoverAlt, CrossoverAlt, cas)
    return compute::CrossoverAlt(cas, kRefMach);
  };
  c.CalcTurnRadius = [](double v, double bank) {
    PX_COUNTED(CS_TurnRadius, TurnRadius, v, bank)
    return compute::TurnRadius(v, bank);
  };
  c.CalcAngleDiff = [](double a, double b) {
    ++Bed().lCalls[CS_AngleDiff];
    return compute::AngleDiff(a, b);
  };
  c.IsAngleInSector = [](double a, double lo, double hi) {
    ++Bed().lCalls[CS_AngleInSector];
    // Turns the bool into the record's int32_t answer, exactly 1 or 0.
    return compute::InSector(a, lo, hi) ? int32_t{1} : int32_t{0};
  };
  c.CalcBrgDistRec = [](double in, double out) {
    ++Bed().lCalls[CS_BrgDistRec];
    return compute::BisectorSector(in, out);
  };
  c.CalcWindDir = [](double a, double b, double f) {
    ++Bed().lCalls[CS_WindDir];
    return compute::WindDirAt(a, b, f);
  };
  c.CalcTasFromCas = [](double cas, double alt) {
    PX_COUNTED(CS_TasFromCas, TasFromCas, cas, alt)
    return compute::TasFromCas(cas, alt);
  };
  c.CalcMachFromTas = [](double tas, double alt) {
    PX_COUNTED(CS_MachFromTas, MachFromTas, tas, alt)
    return compute::MachFromTas(tas, alt);
  };
#ifndef FMGS_EDITION_A320
  // Uses the same function as CalcCrossoverAlt, but with the caller's Mach in place of kRefMach.
  // It has its own counter and constant, so a test can set the two apart.
  c.CalcRecMaxAlt = [](double cas, double mach) {
    PX_COUNTED(CS_RecMaxAlt, RecMaxAlt, cas, mach)
    return compute::CrossoverAlt(cas, mach);
  };
#endif
  c.CalcMagVar = [](double lat, double lng) {
    ++Bed().lCalls[CS_MagVar];
    return compute::MagVar({lat, lng});
  };
#ifdef FMGS_EDITION_A320
  // The caller's table goes on to COMPUTE unchanged; the bed adds nothing but the count.
  c.LookupLevelTabA = [](const LevelTab* t, int32_t col, int32_t row) {
    ++Bed().lCalls[CS_LevelTabA];
    return compute::LookupLevelA(t, col, row);
  };
  c.LookupLevelTabB = [](const LevelTab* t, int32_t col) {
    ++Bed().lCalls[CS_LevelTabB];
    return compute::LookupLevelB(t, col);
  };
#endif
}

}  // namespace pxtest
