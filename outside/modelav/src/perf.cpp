// Performance tables of the aircraft model.
#include <algorithm>
#include <cmath>

#include "modelav/core.h"

namespace modelav {

Perf PerfFor(int32_t aircraftType, bool a320Edition) {
  if (a320Edition) return {40.0, 64.0, 45.0, 78.0, 0.78, 24000, 17000, 105, 140};
  if (aircraftType == 1003) return {88.0, 230.0, 130.0, 275.0, 0.80, 29000, 21000, 115, 155};
  return {75.0, 180.0, 120.0, 233.0, 0.80, 25000, 17000, 110, 150};  // A330
}

double FuelRate(const Perf& p, int32_t level, int32_t phase, int32_t weight, int32_t machX100) {
  double fl = std::clamp(static_cast<double>(level), 0.0, 450.0);
  double w = std::clamp(static_cast<double>(weight), p.dMinWeight * 0.8, p.dMaxWeight * 1.1);
  double mach = machX100 > 0 ? std::clamp(machX100 / 100.0, 0.3, 0.95) : p.dRefMach;
  // Lower levels burn more (denser air), heavier and faster aircraft burn more.
  double alt = 1.0 + 0.3 * (350.0 - fl) / 350.0;
  double weightF = w / p.dRefWeight;
  double machF = 0.5 + 0.5 * std::pow(mach / p.dRefMach, 2.0);
  double phaseF = phase == 4 ? 1.8 : (phase == 6 ? 0.35 : 1.0);
  return p.dCruiseFuelKgMin * alt * weightF * machF * phaseF;
}

double HoldSpeed(double alt) {
  if (alt <= 14000) return 210.0;
  if (alt <= 20000) return 220.0;
  if (alt <= 34000) return 230.0;
  return 240.0;
}

namespace {
double WeightFraction(const Perf& p, double weight) {
  return std::clamp((weight - p.dMinWeight) / (p.dMaxWeight - p.dMinWeight), 0.0, 1.0);
}
}  // namespace

double ClimbGradient(const Perf& p, double alt, double weight) {
  double a = std::clamp(alt / 41000.0, 0.0, 1.0);
  return std::clamp(4.0 - 1.2 * a - 0.8 * WeightFraction(p, weight), 2.0, 4.0);
}

double MaxAltitude(const Perf& p, double weight) {
  return 41000.0 - 8000.0 * WeightFraction(p, weight);
}

double DriftDownAltitude(const Perf& p, double weight) {
  return p.dDriftDownLight - (p.dDriftDownLight - p.dDriftDownHeavy) * WeightFraction(p, weight);
}

double Vls(const Perf& p, double weight) {
  return p.dVlsLight + (p.dVlsHeavy - p.dVlsLight) * WeightFraction(p, weight);
}

double Vmax(double alt) {
  // VMO 330 kt, MMO 0.86.
  return std::min(330.0, compute::CasFromMach(0.86, alt));
}

}  // namespace modelav
