// Angles, the standard atmosphere, speed conversions, turns and the magnetic
// variation model.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <mutex>

#include "compute/core.h"

namespace compute {
namespace {

constexpr double kT0 = 288.15;             // K
constexpr double kLapsePerFt = 0.0019812;  // K per ft (6.5 K per km)
constexpr double kA0 = 661.4786;           // kt, speed of sound at sea level
constexpr double kKtToMs = 1852.0 / 3600.0;
constexpr double kG = 9.80665;
constexpr double kRadPerDeg = kPi / 180.0;
// Exponent g / (R L) of the pressure law below the tropopause, and the
// scale height R T / g (ft) above it at 216.65 K.
constexpr double kPressExp = 5.255876;
constexpr double kTropoScaleFt = 20805.8;

double TempK(double altFt, double tropoFt) {
  return kT0 - kLapsePerFt * std::min(altFt, tropoFt);
}

}  // namespace

double Norm360(double deg) {
  if (deg >= 0.0 && deg < 360.0) return deg;  // what the remainder below gives it
  double r = deg;  // less than a turn: the remainder is deg itself, exactly
  if (!(deg < 0.0 && deg > -360.0)) {
    if (!std::isfinite(deg)) return 0.0;
    r = std::fmod(deg, 360.0);
  }
  if (r < 0) r += 360.0;
  if (r >= 360.0) r -= 360.0;
  return r;
}

double Norm180(double deg) {
  double r = Norm360(deg);
  return r > 180.0 ? r - 360.0 : r;
}

double AngleDiff(double c1, double c2) { return std::fabs(Norm180(c1 - c2)); }

bool InSector(double angle, double low, double high) {
  double a = Norm360(angle), l = Norm360(low), h = Norm360(high);
  if (l < h) return a > l && a < h;
  if (l > h) return a > l || a < h;
  return false;  // an empty sector
}

BrgDistRec BisectorSector(double inCourse, double outCourse) {
  double m = inCourse + Norm180(outCourse - inCourse) / 2.0;
  return {Norm360(m + 90.0), Norm360(m + 270.0)};
}

double WindDirAt(double dir1, double dir2, double f) {
  return Norm360(dir1 + Norm180(dir2 - dir1) * f);
}

double IsaTempC(double altFt, double tropoFt) { return TempK(altFt, tropoFt) - 273.15; }

int32_t IsaTempAtLevel(int32_t level, int32_t tropoFt) {
  double t = IsaTempC(level * 100.0, tropoFt > 0 ? tropoFt : 36090);
  return static_cast<int32_t>(std::lround(t));
}

namespace {
// The aircraft model converts its speed at its altitude three times a
// cycle and its Mach limit once, and the altitude or the speed often stays
// as it was: the last answers are kept by the exact bits of their inputs
// (-0 is not 0), one set per thread. Each starts at inputs of +0, whose
// answers are written out.
struct AtmosMemo {
  uint64_t prAlt = 0;
  double pr = 1.0;  // PressureRatio(+0): pow(1, e)
  uint64_t impactV = 0, impactM = 0;
  double impact = 0.0, impactMach = 0.0;  // pow(1 + 0, 3.5) - 1
  uint64_t casMach = 0, casAlt = 0;
  double cas = 0.0;  // CasFromMach(+0, +0): Mach 0
  struct Tas {
    uint64_t cas = 0, alt = 0;
    double tas = 0.0;  // TasFromCas(+0, +0): Mach 0
  } tas[2];
  int nextTas = 0;
};
thread_local AtmosMemo t_atmos;

double PressureRatioOf(double altFt) {
  if (altFt <= kStdTropoFt) return std::pow(TempK(altFt, kStdTropoFt) / kT0, kPressExp);
  double pt = std::pow(TempK(kStdTropoFt, kStdTropoFt) / kT0, kPressExp);
  return pt * std::exp(-(altFt - kStdTropoFt) / kTropoScaleFt);
}

// (1 + 0.2 v^2)^3.5 - 1: impact pressure over static at Mach v (or over
// sea-level pressure at CAS v in speeds of sound).
double ImpactOf(double v) { return std::pow(1.0 + 0.2 * v * v, 3.5) - 1.0; }
}  // namespace

double PressureRatio(double altFt) {
  const auto key = std::bit_cast<uint64_t>(altFt);
  if (key != t_atmos.prAlt) {
    t_atmos.pr = PressureRatioOf(altFt);
    t_atmos.prAlt = key;
  }
  return t_atmos.pr;
}

double SpeedOfSound(double altFt) {
  return kA0 * std::sqrt(TempK(altFt, kStdTropoFt) / kT0);
}

double CasFromMach(double mach, double altFt) {
  if (mach <= 0) return 0.0;
  const auto m = std::bit_cast<uint64_t>(mach), a = std::bit_cast<uint64_t>(altFt);
  if (m == t_atmos.casMach && a == t_atmos.casAlt) return t_atmos.cas;
  if (m != t_atmos.impactM) {
    t_atmos.impactMach = ImpactOf(mach);
    t_atmos.impactM = m;
  }
  double qcp0 = PressureRatio(altFt) * t_atmos.impactMach;
  t_atmos.cas = kA0 * std::sqrt(5.0 * (std::pow(qcp0 + 1.0, 2.0 / 7.0) - 1.0));
  t_atmos.casMach = m;
  t_atmos.casAlt = a;
  return t_atmos.cas;
}

double MachFromCas(double cas, double altFt) {
  if (cas <= 0) return 0.0;
  double v = cas / kA0;
  const auto key = std::bit_cast<uint64_t>(v);
  if (key != t_atmos.impactV) {
    t_atmos.impact = ImpactOf(v);
    t_atmos.impactV = key;
  }
  double qcp = t_atmos.impact / PressureRatio(altFt);
  return std::sqrt(5.0 * (std::pow(qcp + 1.0, 2.0 / 7.0) - 1.0));
}

double TasFromCas(double cas, double altFt) {
  const auto c = std::bit_cast<uint64_t>(cas), a = std::bit_cast<uint64_t>(altFt);
  for (const AtmosMemo::Tas& e : t_atmos.tas)
    if (e.cas == c && e.alt == a) return e.tas;
  AtmosMemo::Tas& e = t_atmos.tas[t_atmos.nextTas];
  t_atmos.nextTas ^= 1;
  e = {c, a, MachFromCas(cas, altFt) * SpeedOfSound(altFt)};
  return e.tas;
}

double MachFromTas(double tas, double altFt) { return std::max(tas, 0.0) / SpeedOfSound(altFt); }

double KtPerMach(double altFt, double refMach) { return CasFromMach(refMach, altFt) / refMach; }

namespace {
// The last few crossovers found, by their exact speed and Mach: a guidance
// asks for the same pair cycle after cycle, and each answer costs 60 steps of
// bisection. One list per thread, so that no caller waits on another.
struct CrossoverMemo {
  static constexpr int kSize = 4;
  struct Entry {
    double cas = 0, mach = 0, alt = 0;
    bool used = false;
  } entries[kSize];
  int next = 0;
};
thread_local CrossoverMemo t_crossover;

double FindCrossoverAlt(double cas, double mach);
}  // namespace

double CrossoverAlt(double cas, double mach) {
  for (const CrossoverMemo::Entry& e : t_crossover.entries)
    if (e.used && e.cas == cas && e.mach == mach) return e.alt;
  const double alt = FindCrossoverAlt(cas, mach);
  t_crossover.entries[t_crossover.next] = {cas, mach, alt, true};
  t_crossover.next = (t_crossover.next + 1) % CrossoverMemo::kSize;
  return alt;
}

namespace {
double FindCrossoverAlt(double cas, double mach) {
  constexpr double kLow = 0.0, kHigh = 60000.0;
  if (cas <= 0 || mach <= 0) return kHigh;
  // CAS at a given Mach falls with altitude: bisection.
  if (CasFromMach(mach, kLow) <= cas) return kLow;
  if (CasFromMach(mach, kHigh) >= cas) return kHigh;
  double lo = kLow, hi = kHigh;
  for (int i = 0; i < 60; ++i) {
    double mid = (lo + hi) / 2;
    (CasFromMach(mach, mid) > cas ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}
}  // namespace

double DecelDist(double target, double initial, double rate) {
  if (rate <= 0) return 0.0;
  return (initial * initial - target * target) / (7200.0 * rate);
}

namespace {
// The aircraft turns at one bank angle most of the time: its tangent is
// kept by the angle's exact bits.
struct TanMemo {
  uint64_t bank = 0;  // +0 clamps to 0.1 degree: filled at the first call
  bool bUsed = false;
  double tan = 0.0;
};
thread_local TanMemo t_tan;
double TanBank(double bankDeg) {
  TanMemo& m = t_tan;
  const auto bits = std::bit_cast<uint64_t>(bankDeg);
  if (m.bUsed && m.bank == bits) return m.tan;
  const double b = std::clamp(std::fabs(bankDeg), 0.1, 89.0);
  m = {bits, true, std::tan(b * kRadPerDeg)};
  return m.tan;
}
}  // namespace

double TurnRadius(double tas, double bankDeg) {
  double v = std::fabs(tas) * kKtToMs;
  return v * v / (kG * TanBank(bankDeg)) / 1852.0;
}

double TurnRate(double tas, double bankDeg) {
  double v = std::fabs(tas) * kKtToMs;
  if (v < 1e-6) return 0.0;
  return kG * TanBank(bankDeg) / v / kRadPerDeg;
}

namespace {
std::mutex g_magMutex;
MagVarModel g_mag;
}  // namespace

void SetMagVarModel(const MagVarModel& model) {
  std::lock_guard<std::mutex> lock(g_magMutex);
  g_mag = model;
}

MagVarModel GetMagVarModel() {
  std::lock_guard<std::mutex> lock(g_magMutex);
  return g_mag;
}

double MagVar(LatLong p) {
  MagVarModel m = GetMagVarModel();
  switch (m.kind) {
    case MagVarModel::kUniform:
      return Norm180(m.value);
    case MagVarModel::kDipole:
      return Norm180(Bearing(p, m.pole));
    default:
      return 0.0;
  }
}

namespace {
// Position of v along an axis: fractional index, held at the ends.
double AxisIndex(const int32_t* axis, int32_t n, double v) {
  if (n <= 1) return 0.0;
  if (!axis) return std::clamp(v, 0.0, n - 1.0);
  bool up = axis[n - 1] >= axis[0];
  auto before = [&](int32_t a, double x) { return up ? a >= x : a <= x; };
  if (before(axis[0], v)) return 0.0;
  for (int32_t i = 1; i < n; ++i) {
    if (before(axis[i], v)) {
      double span = axis[i] - axis[i - 1];
      return i - 1 + (span != 0 ? (v - axis[i - 1]) / span : 0.0);
    }
  }
  return n - 1.0;
}

bool Usable(const LevelTab* t) {
  return t && t->plValues && t->lCols > 0 && t->lCols <= 1000 && t->lRows >= 0 &&
         t->lRows <= 1000;
}
}  // namespace

int32_t LookupLevelA(const LevelTab* t, int32_t col, int32_t row) {
  if (!Usable(t)) return 0;
  int32_t rows = std::max(t->lRows, 1);
  double ci = AxisIndex(t->plColAxis, t->lCols, col);
  double ri = t->lRows > 0 ? AxisIndex(t->plRowAxis, rows, row) : 0.0;
  int32_t c0 = static_cast<int32_t>(ci), r0 = static_cast<int32_t>(ri);
  int32_t c1 = std::min(c0 + 1, t->lCols - 1), r1 = std::min(r0 + 1, rows - 1);
  double fc = ci - c0, fr = ri - r0;
  auto at = [&](int32_t r, int32_t c) { return static_cast<double>(t->plValues[r * t->lCols + c]); };
  double top = at(r0, c0) + (at(r0, c1) - at(r0, c0)) * fc;
  double bot = at(r1, c0) + (at(r1, c1) - at(r1, c0)) * fc;
  return static_cast<int32_t>(std::lround(top + (bot - top) * fr));
}

int32_t LookupLevelB(const LevelTab* t, int32_t col) {
  if (!Usable(t)) return 0;
  double ci = AxisIndex(t->plColAxis, t->lCols, col);
  int32_t c0 = static_cast<int32_t>(ci), c1 = std::min(c0 + 1, t->lCols - 1);
  double v = t->plValues[c0] + (t->plValues[c1] - t->plValues[c0]) * (ci - c0);
  return static_cast<int32_t>(std::lround(v));
}

}  // namespace compute
