// The MODELAV module library (module 6): publishes SModelAv, moves the
// kinematic aircraft each cycle and serves the performance tables. At bind it
// takes STEERER, MANETTES and PLANNER where they run: with STEERER the
// aircraft flies STEERER's targets by the levers and flaps, over the
// destination's elevation near it; without, it flies its own targets.
// Before the take-off it stands on the plan's departure runway and weighs
// the plan's zero-fuel weight and block fuel. Its state file (14) holds the
// aircraft state, the ground elevation, the targets and the lift-off point.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "fmgs/module.h"
#include "fmgs/statecheck.h"
#include "modelav/core.h"
#include "modelav/module.h"
#include "records/manettes.h"
#include "records/modelav.h"
#include "records/planner.h"
#include "records/steerer.h"
#include "records/steerer_traits.h"

#define MODELAV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

SModelAv g_rec;
fmgs::ModuleSide g_side(fmgs::kModModelAv);
modelav::Targets g_targets;
modelav::Memory g_mem;
modelav::Perf g_perf = modelav::PerfFor(fmgs::kAircraftA330, false);
// The modules that fly the aircraft, null where they do not run.
SSteerer* g_steerer = nullptr;
SManettes* g_manettes = nullptr;
SPlanner* g_planner = nullptr;
constexpr bool g_a320 =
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
  g_rec.dVminAp = modelav::VminAp(g_rec.dVls);
}
double GetHoldSpd(double alt) { return modelav::HoldSpeed(alt); }
// In the air, the climb thrust's path of the engines that give it: with one
// master off or one lever back at IDLE the climb holds only the path one
// engine's thrust gives against the other's idle (about level), so a climb
// flown for speed gives up rate, not speed. On the ground (the preflight's
// predictions), with both engines at climb thrust or neither: the
// aircraft's own.
double GetClbGradient(double alt, double w) {
  const double clb = modelav::ClimbGradient(g_perf, alt, w);
  if (!g_manettes || g_rec.lAcState != MODELAV_STATE_AIRBORNE) return clb;
  bool running[modelav::kEngines];
  int32_t detent[modelav::kEngines];
  int32_t climbing = 0;
  for (int e = 0; e < modelav::kEngines; ++e) {
    running[e] = g_manettes->lEngineRunning[e] == 1;
    detent[e] = std::min<int32_t>(g_manettes->lLeverPos[e], LEVER_CLB);
    climbing += running[e] && detent[e] == LEVER_CLB ? 1 : 0;
  }
  if (climbing == 0 || climbing == modelav::kEngines) return clb;
  return modelav::EnginesPathDeg(g_perf, detent, running, alt, w, modelav::kIdlePathDeg);
}
double GetMaxAlt(double w) { return modelav::MaxAltitude(g_perf, w); }
#ifndef FMGS_EDITION_A320
double GetDriftDownAlt(double w) { return modelav::DriftDownAltitude(g_perf, w); }
#endif
void GetCharSpeeds(double weight, int32_t ldgConf, ModelAvCharSpeeds* out) {
  if (out) *out = modelav::CharSpeeds(g_perf, weight, ldgConf);
}
void GetEconSpeeds(double weight, int32_t costIndex, int32_t crzFl, ModelAvEconSpeeds* out) {
  if (out) *out = modelav::EconSpeeds(g_perf, weight, costIndex, crzFl);
}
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
  g_rec.GetCharSpeeds = GetCharSpeeds;
  g_rec.GetEconSpeeds = GetEconSpeeds;
  g_targets = modelav::Targets{};
  g_mem = modelav::Memory{};
  g_steerer = nullptr;
  g_manettes = nullptr;
  g_planner = nullptr;
  Recompute(nullptr);
  g_rec.dVmax = modelav::Vmax(0);
  g_rec.dTurnRateAc = 0;
}

// Binds module `n` into `out` when it runs; a module that is not there is no
// fault (the aircraft then flies without it).
template <class R>
int32_t BindIfPresent(int32_t n, R** out) {
  *out = nullptr;
  const HostRecord* h = g_side.Host();
  fmgs::BlockRef b = h ? fmgs::Block(*const_cast<HostRecord*>(h), n) : fmgs::BlockRef{};
  if (!b || *b.lPresent != 1 || !*b.pRecord) return 0;
  return g_side.Bind(n, out);
}

int32_t Bind() {
  if (int32_t r = BindIfPresent(fmgs::kModSteerer, &g_steerer)) return r;
  if (int32_t r = BindIfPresent(fmgs::kModManettes, &g_manettes)) return r;
  if (int32_t r = BindIfPresent(fmgs::kModPlanner, &g_planner)) return r;
  return 0;
}

// What the aircraft is flown by this cycle.
modelav::Steering ReadSteering() {
  modelav::Steering s;
  s.dLatTarget = g_steerer->dLatTarget;
  s.lTurnDir = g_steerer->lTurnDir;
  s.dVertTarget = g_steerer->dVertTarget;
  s.dSpdTarget = g_steerer->dSpdTarget;
  s.lAthrCond = g_steerer->lAthrCond;
  s.lThrMode = g_steerer->cThrMode;
  s.lThrColumnLever = steerer_traits::kThrColumnLever;
  const uint8_t vert = g_steerer->cVertMode;
  s.bDescentIdle =
      vert == steerer_traits::kVertOpenDes || vert == steerer_traits::kVertDes || vert == steerer_traits::kVertExpDes;
  switch (g_steerer->lPhase) {
    case PHASE_TAKE_OFF:
    case PHASE_CLIMB:
    case PHASE_GO_AROUND:
      s.lLevelFuelPhase = modelav::kFuelClimb;
      break;
    case PHASE_DESCENT:
    case PHASE_APPROACH:
      s.lLevelFuelPhase = modelav::kFuelDescent;
      break;
    default:
      s.lLevelFuelPhase = modelav::kFuelCruise;
      break;
  }
  if (g_manettes) {
    s.bLevers = true;
    for (int e = 0; e < modelav::kEngines; ++e) {
      s.lLever[e] = g_manettes->lLeverPos[e];
      s.bEngineRunning[e] = g_manettes->lEngineRunning[e] == 1;
    }
    s.lFlaps = g_manettes->lFlapsLever;
    s.bGearDown = g_manettes->lGearDown == 1;
    s.lSpeedBrakes = g_manettes->lSpdBrkLever;
  }
  // The A330/A340 plan's destination elevation carries 50 ft above the
  // runway; the A320 plan's is its runway threshold's (the A320's radio
  // altitude is over its destination too).
  constexpr int32_t kDestElevMargin = g_a320 ? 0 : 50, kElevNone = -1;
  if (g_planner) {
    const FPLN& plan = g_planner->PrimaryFPLN;
    if (plan.szTo[0] != '\0' && plan.lDestElev != kElevNone && std::isfinite(plan.dDestLat) &&
        std::isfinite(plan.dDestLong) && std::fabs(plan.lDestElev) < 100000) {
      s.bDestKnown = true;
      s.dDestLat = plan.dDestLat;
      s.dDestLng = plan.dDestLong;
      s.dDestElev = plan.lDestElev - kDestElevMargin;
    }
  }
  return s;
}

// The departure runway's true course as STEERER flies it: the A320's whole
// degrees (magnetic when positive), the other's bearing; the magnetic
// variation STEERER keeps added to a magnetic one.
double RunwayCourse(const BddRunway& r) {
  const double magVar = g_steerer && std::isfinite(g_steerer->dMagVar) ? g_steerer->dMagVar : 0.0;
#ifdef FMGS_EDITION_A320
  return compute::Norm360(r.lBearing >= 0 ? r.lBearing + magVar : -static_cast<double>(r.lBearing));
#else
  return compute::Norm360(r.Bearing.dDeg + (r.Bearing.lMagnetic == 1 ? magVar : 0.0));
#endif
}

// Before the take-off, standing still on the ground, the aircraft waits on
// the departure runway's threshold, on its course and at its elevation, once
// the plan has one (again after the IRS alignment put it at the airport's
// reference point, or when the trainee picks another runway). Landed, or
// with STEERER past its preflight phase, it stays where it is.
void LineUpOnDepartureRunway() {
  constexpr double kMaxElevFt = 30000.0;
  constexpr int32_t kElevNone = -1;
  if (!g_planner || g_rec.lAcState != MODELAV_STATE_GROUND || g_rec.dCas > 0.0) return;
  if (g_steerer && g_steerer->lPhase != PHASE_PREFLIGHT) return;
  const BddRunway& rwy = g_planner->PrimaryFPLN.ProcRwy[0];
  if (rwy.szRwy[0] == '\0' || !std::isfinite(rwy.dLat) || !std::isfinite(rwy.dLong) ||
      std::fabs(rwy.dLat) > 5400.0)
    return;
  const double course = RunwayCourse(rwy);
  if (g_rec.dLatitude == rwy.dLat && g_rec.dLongitude == rwy.dLong && g_rec.dHeading == course) return;
  SetPos(rwy.dLat, rwy.dLong);
  g_rec.dHeading = g_rec.dTrack = course;
  g_rec.dDrift = 0;
  // the threshold's elevation becomes the ground's (the model takes a
  // written pressure altitude as the aircraft's altitude)
  if (rwy.lThreshElev != kElevNone && std::fabs(static_cast<double>(rwy.lThreshElev)) < kMaxElevFt)
    g_rec.dPressAlt = rwy.lThreshElev;
}

// Standing still in preflight, the aircraft weighs what the trainee's
// preparation gives once the fuel is planned: the primary plan's zero-fuel
// weight and the fuel on board, which PLANNER fills with the block fuel
// typed (INIT B, the A320's FUEL PRED FOB). A gross weight typed on FUEL
// PRED gives the ZFW as that weight less the fuel: the aircraft then weighs
// what was typed. From the take-off on it burns down from there, and a later
// entry changes nothing.
void WeighFromPreparation() {
  constexpr double kMaxWeightT = 1000.0;  // far above any entry the pages take
  if (!g_planner || g_rec.lAcState != MODELAV_STATE_GROUND || g_rec.dCas > 0.0) return;
  if (g_steerer && g_steerer->lPhase != PHASE_PREFLIGHT) return;
  const FPLN& p = g_planner->PrimaryFPLN;
  if (p.lBlockSet != 1 || !(p.dZfw > 0.0 && p.dZfw < kMaxWeightT) ||
      !(g_rec.dFob >= 0.0 && g_rec.dFob < kMaxWeightT))
    return;
  g_rec.dGrossWeight = p.dZfw + g_rec.dFob;
  Recompute(nullptr);
}

// ---- state file: one transfer routine for both directions ----
//
// Layout (little-endian):
//   offset  size  meaning
//        0     4  version (1 or 2)
//        4     4  lAcState
//        8   256  the 32 doubles of kStateDoubles, in that order
//   version 2 only:
//      264     4  engines running (0 or 1)
//      268    24  the lift-off point: latitude, longitude (minutes), elevation (ft)
// A version-1 file leaves the version-2 members as they are.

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
// The doubles version 2 adds.
double* const kStateDoubles2[] = {&g_mem.dOrigLat, &g_mem.dOrigLng, &g_mem.dOrigElev};
constexpr int32_t kDoubles2 = sizeof kStateDoubles2 / sizeof kStateDoubles2[0];
constexpr int32_t kVersion1 = 1, kVersion = 2;
constexpr double kMaxStateValue = 1e6;
constexpr int32_t kFileSize1 = 4 + 4 + kDoubles * 8;
constexpr int32_t kEnginesOffset = kFileSize1;
constexpr int32_t kDoubles2Offset = kEnginesOffset + 4;
constexpr int32_t kFileSize = kDoubles2Offset + kDoubles2 * 8;
static_assert(kFileSize1 == 264, "MODELAV state file size, version 1");
static_assert(kFileSize == 292, "MODELAV state file size, version 2");

void PutLe(unsigned char* p, uint64_t v, int n) {
  for (int i = 0; i < n; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
uint64_t GetLe(const unsigned char* p, int n) {
  uint64_t v = 0;
  for (int i = 0; i < n; ++i) v |= uint64_t{p[i]} << (8 * i);
  return v;
}
double GetDouble(const unsigned char* p) {
  uint64_t bits = GetLe(p, 8);
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}

void TransferDouble(unsigned char* p, double* v, bool save) {
  uint64_t bits;
  if (save) {
    std::memcpy(&bits, v, 8);
    PutLe(p, bits, 8);
  } else {
    bits = GetLe(p, 8);
    std::memcpy(v, &bits, 8);
  }
}

// Moves the state to (save) or from (restore) the bytes of a file of `version`.
void Transfer(unsigned char* b, int32_t version, bool save) {
  if (save) {
    PutLe(b, static_cast<uint32_t>(version), 4);
    PutLe(b + 4, static_cast<uint32_t>(g_rec.lAcState), 4);
  } else {
    g_rec.lAcState = static_cast<int32_t>(static_cast<uint32_t>(GetLe(b + 4, 4)));
  }
  for (int32_t i = 0; i < kDoubles; ++i) TransferDouble(b + 8 + 8 * i, kStateDoubles[i], save);
  if (version < kVersion) return;
  if (save) {
    PutLe(b + kEnginesOffset, g_mem.bEnginesOn ? 1 : 0, 4);
  } else {
    g_mem.bEnginesOn = GetLe(b + kEnginesOffset, 4) == 1;
  }
  for (int32_t i = 0; i < kDoubles2; ++i)
    TransferDouble(b + kDoubles2Offset + 8 * i, kStateDoubles2[i], save);
}

int32_t Save() {
  unsigned char bytes[kFileSize];
  Transfer(bytes, kVersion, true);
  if (int32_t r = Fmgs00SaveLoad(SL_OPEN_WRITE, fmgs::kModModelAv, nullptr, 0)) return r;
  int32_t r = Fmgs00SaveLoad(SL_WRITE, fmgs::kModModelAv, bytes, kFileSize);
  Fmgs00SaveLoad(SL_CLOSE_WRITE, fmgs::kModModelAv, nullptr, 0);
  return r;
}

int32_t RefuseState(const char* why) {
  Fmgs00NewsSend(fmgs::kModModelAv, ERR_STATE_FILE, "%s", why);
  return ERR_STATE_FILE;
}

int32_t Restore() {
  unsigned char bytes[kFileSize];
  if (int32_t r = Fmgs00SaveLoad(SL_OPEN_READ, fmgs::kModModelAv, nullptr, 0)) return r;
  int32_t size = 0;
  Fmgs00SaveLoad(SL_SIZE, fmgs::kModModelAv, &size, sizeof size);
  int32_t r = 0;
  if (size != kFileSize1 && size != kFileSize) {
    Fmgs00NewsSend(fmgs::kModModelAv, ERR_STATE_FILE,
                   "State file of %d bytes refused (%d expected).\n", static_cast<int>(size),
                   static_cast<int>(kFileSize));
    r = ERR_STATE_FILE;
  } else {
    r = Fmgs00SaveLoad(SL_READ, fmgs::kModModelAv, bytes, size);
  }
  Fmgs00SaveLoad(SL_CLOSE_READ, fmgs::kModModelAv, nullptr, 0);
  if (r != 0) return r;
  const uint64_t version = GetLe(bytes, 4);
  if (version != kVersion1 && version != kVersion) {
    Fmgs00NewsSend(fmgs::kModModelAv, ERR_STATE_FILE, "State file of version %d refused.\n",
                   static_cast<int>(version));
    return ERR_STATE_FILE;
  }
  if (size != (version == kVersion1 ? kFileSize1 : kFileSize)) {
    Fmgs00NewsSend(fmgs::kModModelAv, ERR_STATE_FILE,
                   "State file of %d bytes refused (%d expected).\n", static_cast<int>(size),
                   static_cast<int>(version == kVersion1 ? kFileSize1 : kFileSize));
    return ERR_STATE_FILE;
  }
  // Every value must be a plausible number before any is taken: none of the
  // state (minutes of arc, feet, knots, tonnes, ft/min) comes near a million,
  // and a far larger one would overflow the model's arithmetic.
  bool plausible = true;
  for (int32_t i = 0; i < kDoubles; ++i) {
    const double v = GetDouble(bytes + 8 + 8 * i);
    plausible = plausible && std::isfinite(v) && std::fabs(v) <= kMaxStateValue;
  }
  if (version == kVersion) {
    plausible = plausible && GetLe(bytes + kEnginesOffset, 4) <= 1;
    for (int32_t i = 0; i < kDoubles2; ++i) {
      const double v = GetDouble(bytes + kDoubles2Offset + 8 * i);
      plausible = plausible && std::isfinite(v) && std::fabs(v) <= kMaxStateValue;
    }
  }
  if (!plausible) return RefuseState("State file holds a value out of range.\n");
  // The aircraft state is one of the codes the model writes and STEERER and
  // PLANNER test (ground, take-off roll, airborne): any other value would be
  // read as airborne by one module and on the ground by another. Positions
  // lie on the globe.
  fmgs::StateCheck check;
  check.Word(static_cast<int32_t>(static_cast<uint32_t>(GetLe(bytes + 4, 4))), MODELAV_STATE_GROUND,
             MODELAV_STATE_AIRBORNE, "lAcState");
  if (!fmgs::StateLatOk(GetDouble(bytes + 8))) check.Fail("dLatitude off the globe");
  if (version == kVersion && !fmgs::StateLatOk(GetDouble(bytes + kDoubles2Offset)))
    check.Fail("lift-off latitude off the globe");
  if (!check.Ok()) return RefuseState(("State file refused: " + check.Why() + ".\n").c_str());
  Transfer(bytes, static_cast<int32_t>(version), false);
  g_mem.lTakeOffFlaps = modelav::kTakeOffFlapsRestored;
  g_mem.bPitchKnown = false;  // the next cycle takes it from the restored state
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
    case INIT_BIND:
      return Bind();
    case INIT_END:
      g_steerer = nullptr;
      g_manettes = nullptr;
      g_planner = nullptr;
      return 0;
    default:
      return 0;  // nothing to bind or free
  }
}

MODELAV_EXPORT int32_t Fmgs06Exec(int32_t code) {
  if (!g_side.Runs(code)) return 0;
  LineUpOnDepartureRunway();
  WeighFromPreparation();
  if (g_steerer) {
    modelav::StepSteered(g_rec, ReadSteering(), g_perf, g_mem, g_side.Host()->dDt);
  } else {
    modelav::Step(g_rec, g_targets, g_perf, g_mem, g_side.Host()->dDt);
  }
  return 0;
}

MODELAV_EXPORT double ModelAvPitch() { return g_mem.dPitch; }

MODELAV_EXPORT int32_t Fmgs06Test(int32_t caller, void* first, void* last) {
  return g_side.Test(caller, first, last);
}
