// The MODELAV module library (module 6): publishes SModelAv, moves the
// kinematic aircraft each cycle and serves the performance tables. Binds no
// other module. Its state file (14) holds the aircraft state, the ground
// elevation and the targets.
#include <cmath>
#include <cstring>

#include "fmgs/module.h"
#include "modelav/core.h"
#include "records/modelav.h"

#define MODELAV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

SModelAv g_rec;
fmgs::ModuleSide g_side(fmgs::kModModelAv);
modelav::Targets g_targets;
modelav::Memory g_mem;
modelav::Perf g_perf = modelav::PerfFor(1002, false);
bool g_a320 =
#ifdef FMGS_EDITION_A320
    true;
#else
    false;
#endif

void NotifyTakeOff() {
  if (g_rec.lAcState != MODELAV_STATE_AIRBORNE) g_rec.lAcState = MODELAV_STATE_TAKEOFF;
}
void SetPos(double lat, double lng) {
  if (!std::isfinite(lat) || !std::isfinite(lng)) return;
  g_rec.dLatitude = std::fmax(-5400.0, std::fmin(5400.0, lat));
  g_rec.dLongitude = lng;
}
double GetFuelRate(int32_t level, int32_t phase, int32_t weight, int32_t mach) {
  return modelav::FuelRate(g_perf, level, phase, weight, mach);
}
void Recompute(const void*) {
  g_rec.dVls = modelav::Vls(g_perf, g_rec.dGrossWeight);
  g_rec.dVminAp = g_rec.dVls;
}
double GetHoldSpd(double alt) { return modelav::HoldSpeed(alt); }
double GetClbGradient(double alt, double w) { return modelav::ClimbGradient(g_perf, alt, w); }
double GetMaxAlt(double w) { return modelav::MaxAltitude(g_perf, w); }
#ifndef FMGS_EDITION_A320
double GetDriftDownAlt(double w) { return modelav::DriftDownAltitude(g_perf, w); }
#endif
void PhaseReset() {
  // The targets become the present state: the aircraft holds what it does.
  g_targets.dHeading = g_rec.dHeading;
  g_targets.dAltitude = g_rec.dAltitude;
  g_targets.dCas = g_rec.dCas;
}

void Reset(const HostRecord* host) {
  std::memset(&g_rec, 0, sizeof g_rec);
  g_perf = modelav::PerfFor(host->lAircraftType, g_a320);
  g_rec.lAcState = MODELAV_STATE_GROUND;
  g_rec.dGrossWeight = g_perf.dRefWeight;
  g_rec.dFob = std::round(g_perf.dRefWeight * 0.2);
  g_rec.ModelAvNotifyTakeOff = NotifyTakeOff;
  g_rec.ModelAvSetPos = SetPos;
  g_rec.GetFuelRate = GetFuelRate;
  g_rec.ModelAvRecompute = Recompute;
  g_rec.GetHoldSpd = GetHoldSpd;
  g_rec.GetClbGradient = GetClbGradient;
  g_rec.GetMaxAlt = GetMaxAlt;
#ifndef FMGS_EDITION_A320
  g_rec.GetDriftDownAlt = GetDriftDownAlt;
#endif
  g_rec.ModelAvPhaseReset = PhaseReset;
  g_targets = modelav::Targets{};
  g_mem = modelav::Memory{};
  Recompute(nullptr);
  g_rec.dVmax = modelav::Vmax(0);
  g_rec.dTurnRateAc = 0;
}

// ---- state file: one transfer routine for both directions ----

// The doubles of the state in file order.
double* const kStateDoubles[] = {
    &g_rec.dLatitude,  &g_rec.dLongitude,  &g_rec.dPressAlt,    &g_rec.dRadioAlt,
    &g_rec.dAltitude,  &g_rec.dHeading,    &g_rec.dTrack,       &g_rec.dBank,
    &g_rec.dDrift,     &g_rec.dFpa,        &g_rec.dCas,         &g_rec.dMach,
    &g_rec.dVertSpd,   &g_rec.dGroundSpeed, &g_rec.dTas,        &g_rec.dSpdTrend,
    &g_rec.dTurnRadius, &g_rec.dTurnRateAc, &g_rec.dVmax,       &g_rec.dVls,
    &g_rec.dVminAp,    &g_rec.dWindDir,    &g_rec.dWindSpd,     &g_rec.dGrossWeight,
    &g_rec.dFob,       &g_mem.dLastPressAlt, &g_mem.dGroundElev, &g_targets.dHeading,
    &g_targets.dAltitude, &g_targets.dCas, &g_targets.dClimbRate, &g_targets.dDescentRate};
constexpr int32_t kDoubles = sizeof kStateDoubles / sizeof kStateDoubles[0];
constexpr int32_t kVersion = 1;
constexpr double kMaxStateValue = 1e6;
// version, lAcState, then the doubles.
constexpr int32_t kFileSize = 4 + 4 + kDoubles * 8;
static_assert(kFileSize == 264, "MODELAV state file size");

void PutLe(unsigned char* p, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
uint64_t GetLe(const unsigned char* p, int n) {
  uint64_t v = 0;
  for (int i = 0; i < n; ++i) v |= uint64_t{p[i]} << (8 * i);
  return v;
}

// Moves the state to (save) or from (restore) the bytes.
void Transfer(unsigned char* b, bool save) {
  if (save) {
    PutLe(b, kVersion, 4);
    PutLe(b + 4, static_cast<uint32_t>(g_rec.lAcState), 4);
  } else {
    g_rec.lAcState = static_cast<int32_t>(static_cast<uint32_t>(GetLe(b + 4, 4)));
  }
  for (int32_t i = 0; i < kDoubles; ++i) {
    unsigned char* p = b + 8 + 8 * i;
    uint64_t bits;
    if (save) {
      std::memcpy(&bits, kStateDoubles[i], 8);
      PutLe(p, bits, 8);
    } else {
      bits = GetLe(p, 8);
      std::memcpy(kStateDoubles[i], &bits, 8);
    }
  }
}

int32_t Save() {
  unsigned char bytes[kFileSize];
  Transfer(bytes, true);
  if (int32_t r = Fmgs00SaveLoad(SL_OPEN_WRITE, fmgs::kModModelAv, nullptr, 0)) return r;
  int32_t r = Fmgs00SaveLoad(SL_WRITE, fmgs::kModModelAv, bytes, kFileSize);
  Fmgs00SaveLoad(SL_CLOSE_WRITE, fmgs::kModModelAv, nullptr, 0);
  return r;
}

int32_t Restore() {
  unsigned char bytes[kFileSize];
  if (int32_t r = Fmgs00SaveLoad(SL_OPEN_READ, fmgs::kModModelAv, nullptr, 0)) return r;
  int32_t size = 0;
  Fmgs00SaveLoad(SL_SIZE, fmgs::kModModelAv, &size, sizeof size);
  int32_t r = 0;
  if (size != kFileSize) {
    Fmgs00NewsSend(fmgs::kModModelAv, ERR_STATE_FILE,
                   "State file of %d bytes refused (%d expected).\n", static_cast<int>(size),
                   static_cast<int>(kFileSize));
    r = ERR_STATE_FILE;
  } else {
    r = Fmgs00SaveLoad(SL_READ, fmgs::kModModelAv, bytes, kFileSize);
  }
  Fmgs00SaveLoad(SL_CLOSE_READ, fmgs::kModModelAv, nullptr, 0);
  if (r != 0) return r;
  if (GetLe(bytes, 4) != kVersion) {
    Fmgs00NewsSend(fmgs::kModModelAv, ERR_STATE_FILE, "State file of version %d refused.\n",
                   static_cast<int>(GetLe(bytes, 4)));
    return ERR_STATE_FILE;
  }
  // Every value must be a plausible number before any is taken: none of the
  // state (minutes of arc, feet, knots, tonnes, ft/min) comes near a million,
  // and a far larger one would overflow the model's arithmetic.
  for (int32_t i = 0; i < kDoubles; ++i) {
    uint64_t bits = GetLe(bytes + 8 + 8 * i, 8);
    double v;
    std::memcpy(&v, &bits, 8);
    if (!std::isfinite(v) || std::fabs(v) > kMaxStateValue) {
      Fmgs00NewsSend(fmgs::kModModelAv, ERR_STATE_FILE, "State file holds a value out of range.\n");
      return ERR_STATE_FILE;
    }
  }
  Transfer(bytes, false);
  return 0;
}

}  // namespace

MODELAV_EXPORT int32_t Fmgs06Init(int32_t code, HostRecord* host) {
  switch (code) {
    case INIT_START:
      if (!host) return ERR_INCOMPATIBLE;
      Reset(host);
      return g_side.Start(host, &g_rec);
    case INIT_SAVE:
      return Save();
    case INIT_RESTORE:
      return Restore();
    default:
      return 0;  // nothing to bind or free
  }
}

MODELAV_EXPORT int32_t Fmgs06Exec(int32_t code) {
  if (!g_side.Runs(code)) return 0;
  modelav::Step(g_rec, g_targets, g_perf, g_mem, g_side.Host()->dDt);
  return 0;
}

MODELAV_EXPORT int32_t Fmgs06Test(int32_t caller, void* first, void* last) {
  return g_side.Test(caller, first, last);
}
