// Performance tables of the aircraft model.
#include <algorithm>
#include <cmath>

#include "fmgs/host_record.h"
#include "modelav/core.h"

namespace modelav {

// Each type's figures by name: a figure in the wrong place does not compile.
constexpr Perf kA320Perf{.dCruiseFuelKgMin = 40.0, .dRefWeight = 64.0, .dMinWeight = 45.0,
                         .dMaxWeight = 78.0, .dRefMach = 0.78,
                         .dDriftDownLight = 24000, .dDriftDownHeavy = 17000,
                         .dVlsLight = 105, .dVlsHeavy = 140, .dFLight = 120, .dFHeavy = 155,
                         .dSLight = 145, .dSHeavy = 190, .dGreenDotLight = 175, .dGreenDotHeavy = 228,
                         .dZeroLiftAoaDeg = {-1.0, -1.5, -2.5, -3.0, -3.5},
                         .dStallAoaDeg = {12.0, 14.0, 13.5, 13.5, 13.5},
                         .dTailStrikePitchDeg = 11.7,
                         .dEngineTakeOffKn = 120.1};
constexpr Perf kA330Perf{.dCruiseFuelKgMin = 75.0, .dRefWeight = 180.0, .dMinWeight = 120.0,
                         .dMaxWeight = 233.0, .dRefMach = 0.80,
                         .dDriftDownLight = 25000, .dDriftDownHeavy = 17000,
                         .dVlsLight = 110, .dVlsHeavy = 150, .dFLight = 130, .dFHeavy = 161,
                         .dSLight = 155, .dSHeavy = 198, .dGreenDotLight = 188, .dGreenDotHeavy = 230,
                         .dZeroLiftAoaDeg = {-1.0, -1.5, -2.5, -3.0, -3.0},
                         .dStallAoaDeg = {12.0, 13.5, 13.0, 13.0, 13.0},
                         .dTailStrikePitchDeg = 10.0,
                         .dEngineTakeOffKn = 316.3};
constexpr Perf kA340Perf{.dCruiseFuelKgMin = 88.0, .dRefWeight = 230.0, .dMinWeight = 130.0,
                         .dMaxWeight = 275.0, .dRefMach = 0.80,
                         .dDriftDownLight = 29000, .dDriftDownHeavy = 21000,
                         .dVlsLight = 115, .dVlsHeavy = 150, .dFLight = 132, .dFHeavy = 161,
                         .dSLight = 158, .dSHeavy = 198, .dGreenDotLight = 190, .dGreenDotHeavy = 230,
                         .dZeroLiftAoaDeg = {-1.0, -1.5, -2.5, -3.0, -3.0},
                         .dStallAoaDeg = {12.0, 13.5, 13.0, 13.0, 13.0},
                         .dTailStrikePitchDeg = 10.5,
                         .dEngineTakeOffKn = 2 * 151.2};

Perf PerfFor(int32_t aircraftType, bool a320Edition) {
  if (a320Edition) return kA320Perf;
  return aircraftType == fmgs::kAircraftA340 ? kA340Perf : kA330Perf;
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
// A figure straight between its values at the minimum and the maximum weight.
double ByWeight(const Perf& p, double weight, double light, double heavy) {
  return light + (heavy - light) * WeightFraction(p, weight);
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

double Vls(const Perf& p, double weight) { return ByWeight(p, weight, p.dVlsLight, p.dVlsHeavy); }

double Vmax(double alt) {
  // VMO 330 kt, MMO 0.86.
  return std::min(330.0, compute::CasFromMach(0.86, alt));
}

namespace {
// By flaps lever 0 (up) to 4 (full): Vls over the full-flaps Vls of the
// weight, and the flaps' limit speed (kt; the clean aircraft's is Vmax).
constexpr double kConf3OverFull = 1.04;
constexpr double kVlsFactor[] = {1.35, 1.2, 1.1, kConf3OverFull, 1.0};
// In the take-off configuration: VLS is 1.13 of the stall speed, not 1.23,
// and lever 1 adds the flaps to the slats (1+F), its stall speed 1.12 of
// FULL's against 1.2 with the slats alone.
constexpr double kTakeOffVlsOverStall = 1.13, kLandingVlsOverStall = 1.23;
constexpr double kTakeOffOverLanding = kTakeOffVlsOverStall / kLandingVlsOverStall;
constexpr double kTakeOffVlsFactor[] = {kVlsFactor[0], 1.12 * kTakeOffOverLanding,
                                        kVlsFactor[2] * kTakeOffOverLanding,
                                        kVlsFactor[3] * kTakeOffOverLanding, kVlsFactor[4]};
constexpr double kVfe[] = {0.0, 240.0, 205.0, 186.0, 180.0};
constexpr int32_t kFlapsPositions = 5;
int32_t FlapsIndex(int32_t flaps) { return std::clamp(flaps, int32_t{0}, kFlapsPositions - 1); }
// Path angle of each lever detent over the climb gradient.
constexpr double kMctOverClimb = 1.2, kTogaOverClimb = 1.4;
}  // namespace

double VlsFlaps(const Perf& p, double weight, int32_t flaps, bool takeOff) {
  return Vls(p, weight) * (takeOff ? kTakeOffVlsFactor : kVlsFactor)[FlapsIndex(flaps)];
}

namespace {
// Economy speeds: CAS and Mach at cost index 0, what each cost-index unit
// adds, and what the heaviest weight adds over the lightest.
constexpr double kEconClbCas = 285.0, kEconDesCas = 280.0, kCasPerCi = 0.5, kCasHeavy = 10.0;
constexpr double kMachPerCi = 0.0007, kMachHeavy = 0.01;
constexpr double kEconCasMax = 320.0;  // 10 kt under VMO
constexpr double kEconMachMax = 0.84;  // 0.02 under MMO
constexpr int32_t kCostIndexMax = 999;
// The cruise Mach is lower below FL310: the economy Mach falls by this per
// flight level under it, to a floor 0.06 below the climb Mach.
constexpr double kCrzMachPerFl = 0.0004, kCrzMachFloor = 0.06;
constexpr int32_t kCrzMachFl = 310;
}  // namespace

ModelAvCharSpeeds CharSpeeds(const Perf& p, double weight, int32_t ldgConf) {
  const double vls = Vls(p, weight);
  return {ByWeight(p, weight, p.dFLight, p.dFHeavy), ByWeight(p, weight, p.dSLight, p.dSHeavy),
          ByWeight(p, weight, p.dGreenDotLight, p.dGreenDotHeavy),
          ldgConf == 0 ? vls * kConf3OverFull : vls};
}

ModelAvEconSpeeds EconSpeeds(const Perf& p, double weight, int32_t costIndex, int32_t crzFl) {
  const double ci = std::clamp(costIndex, int32_t{0}, kCostIndexMax);
  const double heavy = WeightFraction(p, weight) - 0.5;
  // The cost index buys speed up to the limits: past some hundred it adds nothing.
  const double clbCas = std::min(kEconCasMax, kEconClbCas + kCasPerCi * ci + kCasHeavy * heavy);
  const double desCas = std::min(kEconCasMax, kEconDesCas + kCasPerCi * ci + kCasHeavy * heavy);
  const double baseMach = p.dRefMach - 0.02;
  const double clbMach = std::min(kEconMachMax, baseMach + kMachPerCi * ci + kMachHeavy * heavy);
  const double below = std::max(0, kCrzMachFl - std::clamp(crzFl, int32_t{0}, int32_t{450}));
  const double crzMach = std::max(clbMach - kCrzMachFloor, clbMach - kCrzMachPerFl * below);
  return {clbCas, clbMach, clbCas, crzMach, desCas, clbMach};
}

double VmaxFlaps(double alt, int32_t flaps) {
  const int32_t i = FlapsIndex(flaps);
  return i == 0 ? Vmax(alt) : std::min(Vmax(alt), kVfe[i]);
}

namespace {
// The drag over the weight that each configuration adds to the clean
// aircraft's: by flaps lever (0 up to 4 full), the gear down, and each step
// of the speedbrake lever (4 full).
constexpr double kFlapsDrag[] = {0.0, 0.010, 0.022, 0.035, 0.045};
constexpr double kGearDrag = 0.025;
constexpr double kSpeedBrakeStepDrag = 0.010;
constexpr int32_t kSpeedBrakeSteps = 4;
}  // namespace

double IdlePathDeg(int32_t flaps, bool gearDown, int32_t speedBrakes) {
  const double kRad = compute::kPi / 180.0;
  const double drag = px::Sin(-kIdlePathDeg * kRad) + kFlapsDrag[FlapsIndex(flaps)] +
                      (gearDown ? kGearDrag : 0.0) +
                      kSpeedBrakeStepDrag * std::clamp(speedBrakes, int32_t{0}, kSpeedBrakeSteps);
  return -std::asin(drag) / kRad;
}

double ThrustPathDeg(const Perf& p, int32_t lever, bool enginesRunning, double alt,
                     double weight, double idlePathDeg) {
  if (!enginesRunning || lever <= LEVER_IDLE) return idlePathDeg;
  const double clb = ClimbGradient(p, alt, weight);
  if (lever == LEVER_CLB) return clb;
  return clb * (lever == LEVER_FLX_MCT ? kMctOverClimb : kTogaOverClimb);
}

double LeverPathDeg(const Perf& p, int32_t lever, bool enginesRunning, double alt, double weight,
                    double idlePathDeg) {
  const double path = ThrustPathDeg(p, lever, enginesRunning, alt, weight, idlePathDeg);
  if (!enginesRunning || lever <= LEVER_IDLE) return path;
  const double overCeiling = (MaxAltitude(p, weight) - alt) * kPathPerFtOverCeiling;
  return std::max(idlePathDeg, std::min(path, overCeiling));
}

namespace {
// One engine's thrust at a detent over its rated take-off thrust: the
// approach's low speed (about Mach 0.2) takes some 15 % off the static
// figure; MCT and CLB are the lower ratings; the density's power 0.75 is the
// lapse of a high bypass ratio engine with altitude.
constexpr double kLowSpeedLapse = 0.85;
constexpr double kMctOverTakeOff = 0.9, kClbOverTakeOff = 0.8;
constexpr double kDensityLapseExp = 0.75;
constexpr double kKnPerTonne = 9.80665;
}  // namespace

double OneEngineThrustOverWeight(const Perf& p, int32_t lever, double alt, double weight) {
  if (lever <= LEVER_IDLE || !(weight > 0)) return 0.0;
  const double rating = lever == LEVER_CLB ? kClbOverTakeOff : lever == LEVER_FLX_MCT ? kMctOverTakeOff : 1.0;
  const double tK = compute::IsaTempC(alt) + 273.15;
  const double sigma = compute::PressureRatio(alt) * 288.15 / tK;
  return p.dEngineTakeOffKn * kLowSpeedLapse * rating * std::pow(sigma, kDensityLapseExp) / (weight * kKnPerTonne);
}

double EnginesPathDeg(const Perf& p, const int32_t (&detent)[kEngines],
                      const bool (&running)[kEngines], double alt, double weight, double idlePathDeg) {
  const double kRad = compute::kPi / 180.0;
  double sines = 0;
  int32_t giving = 0, alone = 0;
  for (int e = 0; e < kEngines; ++e) {
    sines += px::Sin(LeverPathDeg(p, detent[e], running[e], alt, weight, idlePathDeg) * kRad);
    if (running[e] && detent[e] > LEVER_IDLE) {
      ++giving;
      alone = e;
    }
  }
  const double mean = std::asin(sines / kEngines) / kRad;
  if (giving != 1) return mean;
  const double both = LeverPathDeg(p, detent[alone], true, alt, weight, idlePathDeg);
  if (both <= 0.0) return mean;
  // (the two engines' path is the clean aircraft's figure: one engine's
  // share of it is what its thrust gives the clean aircraft over what both
  // give, less than half)
  const double drag = -px::Sin(idlePathDeg * kRad), clean = -px::Sin(kIdlePathDeg * kRad);
  const double thrust = OneEngineThrustOverWeight(p, detent[alone], alt, weight);
  const double share = std::max(0.0, thrust - clean) / std::max(2.0 * thrust - clean, 1e-9);
  const double sine = std::min(thrust - drag, px::Sin(both * kRad) * share);
  return std::asin(std::clamp(sine, -1.0, 1.0)) / kRad;
}

double StallSpeed(const Perf& p, double weight, int32_t flaps, bool takeOff) {
  return VlsFlaps(p, weight, flaps, takeOff) / (takeOff && FlapsIndex(flaps) != 0 &&
                                                        FlapsIndex(flaps) != kFlapsPositions - 1
                                                    ? kTakeOffVlsOverStall
                                                    : kLandingVlsOverStall);
}

double AngleOfAttackDeg(const Perf& p, double weight, double cas, int32_t flaps, bool takeOff,
                        double fpaDeg, double bankDeg) {
  const double kRad = compute::kPi / 180.0;
  const int32_t i = FlapsIndex(flaps);
  const double zero = p.dZeroLiftAoaDeg[i], stall = p.dStallAoaDeg[i];
  const double vs = StallSpeed(p, weight, flaps, takeOff);
  // the load factor: the weight's share across the path, over the bank's
  // cosine (a bank held within the model's 25 degrees and some)
  const double load = px::Cos(fpaDeg * kRad) / std::max(px::Cos(bankDeg * kRad), 0.5);
  if (!(cas > 0) || !(vs > 0)) return stall;
  const double lift = load * (vs / cas) * (vs / cas);  // of the stall speed's lift
  return std::min(stall, zero + (stall - zero) * lift);
}

}  // namespace modelav
