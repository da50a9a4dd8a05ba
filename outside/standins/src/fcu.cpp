// The FCU stand-in library: its record published at start, every service
// call logged on the debug output (a setter once per change of its value), and the script [FCU] script= names played
// one cycle at a time. The ND selectors of both sides start at ARC and 40 NM
// unless [FCU_STANDIN] NdMode= and NdRange= give others, and the first cycle
// carries the event of every EFIS control (20; the A320's 18) so that the NDs
// take them at once. Its window driver
// (FCU/FCU_V/FCU_V.so, when there) shows the FCU and the EFIS panels; what
// the trainee works there goes into the record after the script's lines.
// A knob pulled with its window dashed (SPD, HDG/TRK, V/S) takes what is
// flown (below); the V/S knob pushed levels off.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

#include "px/path.h"
#include "px/profile.h"
#include "records/compute.h"
#include "records/manettes.h"
#include "records/modelav.h"
#include "records/steerer.h"
#include "records/steerer_traits.h"
#include "standins/fill.h"
#include "standins/panel.h"
#include "standins/state.h"

namespace {
using FcuModule = standins::ScriptedModule<SFcu, fmgs::kModFcu, standins::FillFcu,
                                           standins::kFcuFields,
                                           std::size(standins::kFcuFields),
                                           standins::kFcuSection, standins::kFcuState,
                                           std::size(standins::kFcuState)>;

// The first cycle's event: every EFIS control of both sides (by edition).
constexpr int32_t kNdModeArc = 3, kNdRange = 40, kNdEvent = FCU_EVT_ND_ALL;
constexpr int32_t kNdModes = 6;  // selector positions 0..5
constexpr int32_t kNdRanges[] = {10, 20, 40, 80, 160, 320};
int32_t g_cycle = 0;
standins::PanelDriver g_panel;

// What a pulled knob reads of the aircraft: STEERER's speed target, modes
// and magnetic variation, MODELAV's speeds, heading, track, vertical speed
// and path angle, COMPUTE's knots per Mach, MANETTES' north reference; each
// bound when it runs (null otherwise).
struct Flown {
  SSteerer* st = nullptr;
  SModelAv* av = nullptr;
  SCompute* compute = nullptr;
  SManettes* levers = nullptr;
};
Flown g_flown;
// The knobs' values as the last cycle left them: a value written since,
// with the pull, is a value the trainee set before pulling, and stays.
struct Knobs {
  double spd = 0, mach = 0, vs = 0, fpa = 0, hdg = 0, trk = 0;
  int32_t spdMach = 0;  // the speed/Mach word
};
Knobs g_left;

// The FCU windows' ranges (the knobs stop there).
constexpr double kSpdMin = 100, kSpdMax = 399, kMachMin = 0.10, kMachMax = 0.99;
constexpr double kVsMax = 6000, kFpaMax = 9.9;

Knobs Left(const SFcu& r) {
  return {r.dSelSpd, r.dSelMach, r.dSelVs, r.dSelFpa, r.dSelHdg, r.dSelTrk, r.lSpdManaged};
}

template <class R>
void BindIfThere(HostRecord& h, int32_t module, R** out) {
  *out = nullptr;
  const fmgs::BlockRef b = fmgs::Block(h, module);
  if (!b || *b.lPresent != 1 || !*b.pRecord || !*b.pfnTest) return;
  FcuModule::Base::side.Bind(module, out);
}

// SPD pulled with the window dashed (managed speed): the speed flown, STEERER's
// target (the CAS without one), in whole knots, and in hundredths of Mach
// while the window shows Mach.
// Knots of CAS per unit Mach at the altitude flown, 0 unknown.
double PerMach() {
  const SModelAv* av = g_flown.av;
  if (g_flown.compute && g_flown.compute->GetKtPerMach && av) return g_flown.compute->GetKtPerMach(av->dPressAlt);
  if (av && av->dMach > 0.0) return av->dCas / av->dMach;
  return 0.0;
}

void PullSpeed(SFcu& r) {
  const SSteerer* st = g_flown.st;
  const SModelAv* av = g_flown.av;
  const bool dashed = standins::fcu::Lights().lManagedDot[FCU_WIN_SPD] == 1 || (st && st->lSpdMode == 2);
  const bool preset = r.dSelSpd != g_left.spd || r.dSelMach != g_left.mach;
  if (!dashed || preset || (!st && !av)) return;
  const double kt = st && st->dSpdTarget > 0.0 ? st->dSpdTarget : av ? av->dCas : 0.0;
  if (!(kt > 0.0)) return;
  r.dSelSpd = std::clamp(std::round(kt), kSpdMin, kSpdMax);
  const double perMach = PerMach();
  if (perMach > 0.0) r.dSelMach = std::clamp(std::round(kt / perMach * 100.0) / 100.0, kMachMin, kMachMax);
  standins::fcu::Lights().lManagedDot[FCU_WIN_SPD] = 0;  // the window shows the value pulled
}

// The heading and track windows set to what is flown, in whole degrees of
// the window's reference (magnetic, or true with the A330/A340's north
// reference switch at TRUE), 0..359.
void TakeHeadingFlown(SFcu& r) {
  const SSteerer* st = g_flown.st;
  const SModelAv* av = g_flown.av;
  if (!av) return;
  const bool trueRef = !steerer_traits::kA320 && g_flown.levers && g_flown.levers->lNorthRefSw != 0;
  const double var = st && !trueRef ? st->dMagVar : 0.0;
  const auto window = [var](double deg) {
    const double v = std::fmod(std::round(deg - var), 360.0);
    return (v < 0.0 ? v + 360.0 : v) + 0.0;
  };
  r.dSelHdg = window(av->dHeading);
  r.dSelTrk = window(av->dTrack);
}

// HDG or TRK flown: the heading window shows the selection even with its
// dot lit by a managed mode armed (NAV, LOC).
bool HeadingFlown() {
  namespace tr = steerer_traits;
  const SSteerer* st = g_flown.st;
  return st && (st->cLatMode == tr::kLatHdg || st->cLatMode == tr::kLatTrk);
}

// No lateral mode flown and none managed (at the gate before the IRS are
// aligned, after the end of the flight): the heading window STEERER dashed
// stays dashed.
bool NoLateral() {
  const SSteerer* st = g_flown.st;
  return st && st->cLatMode == 0 && st->lLatManaged == 0;
}

// HDG/TRK pulled with the window dashed (managed lateral, or none flown):
// the heading and track flown, and the window shows them from then on.
// Before, the window kept what was left in it (000 since the gate) and the
// aircraft turned there.
void PullHeading(SFcu& r) {
  const SSteerer* st = g_flown.st;
  FcuLights& l = standins::fcu::Lights();
  const bool dashed = (l.lManagedDot[FCU_WIN_HDG] == 1 && !HeadingFlown()) || (st && st->lLatManaged == 2) ||
                      (l.lHdgDashes == 1 && NoLateral());
  l.lHdgDashes = 0;
  const bool preset = r.dSelHdg != g_left.hdg || r.dSelTrk != g_left.trk;
  if (dashed && !preset) TakeHeadingFlown(r);
}

// The heading window's managed dot put out by STEERER without a pull of the
// knob (NAV lost: the plan ended, the autopilots and directors off): the
// windows take the heading and track flown, which HDG or TRK then hold.
// Before, the window kept what was left in it (000 since the gate) and the
// aircraft turned there. Not at the end of the flight, which resets the FCU.
void SetWindowMode(int32_t window, int32_t managed) {
  const bool wasManaged = standins::fcu::Lights().lManagedDot[FCU_WIN_HDG] == 1;
  standins::fcu::SetWindowMode(window, managed);
  SFcu& r = FcuModule::Base::record;
  const SSteerer* st = g_flown.st;
  // With HDG or TRK flown the dot was an armed mode's (NAV, LOC disarmed):
  // the window showed the selection, which HDG goes on holding.
  if (window != FCU_WIN_HDG || managed != 0 || !wasManaged || r.lLastEvent == FCU_EVT_HDG_PULL ||
      (st && st->lPhase == PHASE_DONE) || HeadingFlown())
    return;
  TakeHeadingFlown(r);
  g_left.hdg = r.dSelHdg;
  g_left.trk = r.dSelTrk;
}

// The V/S and FPA windows set to what is flown: the vertical speed to 100
// ft/min, the path angle to 0.1 degree (never -0).
void TakeVerticalFlown(SFcu& r, const SModelAv& av) {
  r.dSelVs = std::clamp(std::round(av.dVertSpd / 100.0) * 100.0, -kVsMax, kVsMax) + 0.0;
  r.dSelFpa = std::clamp(std::round(av.dFpa * 10.0) / 10.0, -kFpaMax, kFpaMax) + 0.0;
}

// V/S or FPA flown (selected): the V/S window shows its value, else dashes
// (without STEERER the value).
bool VerticalFlown() {
  namespace tr = steerer_traits;
  const SSteerer* st = g_flown.st;
  return !st || (st->lVertManaged == 0 && (st->cVertMode == tr::kVertVs || st->cVertMode == tr::kVertFpa));
}

// V/S pulled with the window dashed (no V/S or FPA flown): the vertical
// speed flown to 100 ft/min, the path angle to 0.1 degree.
void PullVertical(SFcu& r) {
  const SModelAv* av = g_flown.av;
  const bool shown = g_flown.st && VerticalFlown();
  const bool preset = r.dSelVs != g_left.vs || r.dSelFpa != g_left.fpa;
  if (shown || preset || !av) return;
  TakeVerticalFlown(r, *av);
}

// A vertical mode reverted to V/S or FPA (STEERER's FcuResetMode: the
// FCU altitude turned during a capture, a managed mode lost): the windows
// take what is flown, as a pull does. The value left in them from an earlier
// selection was flown instead: -2000 from a capture levelling at +360, on
// down to the ground.
void ResetMode() {
  pxkit::CallLog::Get().Add(pxkit::Call{"FcuResetMode", {}});
  SFcu& r = FcuModule::Base::record;
  if (!g_flown.av) return;
  TakeVerticalFlown(r, *g_flown.av);
  g_left.vs = r.dSelVs;
  g_left.fpa = r.dSelFpa;
}

// SPD/MACH pressed (the speed/Mach word turned over): the window shows the
// value it held in the other unit at the altitude flown, as the FCU's one
// window does; a value set with the word (STEERER's preselection) stays.
// Before, the other unit's value was whatever was left there (0 after a
// speed only ever preselected or turned) and the autothrust flew it.
void SpdMachPressed(SFcu& r) {
  if (r.lSpdManaged == g_left.spdMach) return;
  const double perMach = PerMach();
  if (!(perMach > 0.0)) return;
  if (r.lSpdManaged == 1 && r.dSelMach == g_left.mach && r.dSelSpd > 0.0)
    r.dSelMach = std::clamp(std::round(r.dSelSpd / perMach * 100.0) / 100.0, kMachMin, kMachMax);
  else if (r.lSpdManaged != 1 && r.dSelSpd == g_left.spd && r.dSelMach > 0.0)
    r.dSelSpd = std::clamp(std::round(r.dSelMach * perMach), kSpdMin, kSpdMax);
}

// The knob events of this cycle, before STEERER reads them.
void KnobEvent(SFcu& r) {
  switch (r.lLastEvent) {
    case FCU_EVT_SPD_PULL:
      PullSpeed(r);
      break;
    case FCU_EVT_VS_PULL:
      PullVertical(r);
      break;
    case FCU_EVT_HDG_PULL:
      PullHeading(r);
      break;
    case FCU_EVT_VS_PUSH:  // level off
      r.dSelVs = 0.0;
      r.dSelFpa = 0.0;
      break;
    default:
      break;
  }
}

std::optional<int32_t> Whole(const std::string& v) {
  if (v.empty() || v.size() > 6 ||
      !std::all_of(v.begin(), v.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return std::nullopt;
  return std::stoi(v);
}

int32_t Selector(const std::string& ini, const char* key, int32_t def, bool (*ok)(int32_t)) {
  const auto v = px::profile::Get(ini, "FCU_STANDIN", key);
  if (!v) return def;
  if (const auto n = Whole(*v); n && ok(*n)) return *n;
  Fmgs00NewsSend(fmgs::kModFcu, 0, "[FCU_STANDIN] %s=%s cannot be taken, %d used\n", key,
                 v->c_str(), def);
  return def;
}

void SetNdSelectors(const HostRecord& h) {
  const std::string ini = px::NativePath(std::string(h.szRootDir) + "/FMGS.INI");
  const int32_t mode = Selector(ini, "NdMode", kNdModeArc, [](int32_t m) { return m < kNdModes; });
  const int32_t range = Selector(ini, "NdRange", kNdRange, [](int32_t r) {
    return std::find(std::begin(kNdRanges), std::end(kNdRanges), r) != std::end(kNdRanges);
  });
  SFcu& r = FcuModule::Base::record;
  r.ModeND[0] = r.ModeND[1] = mode;
  r.RangeND[0] = r.RangeND[1] = range;
}
}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t Fmgs02Init(int32_t c, HostRecord* h) {
  pxkit::CallLog::Get().SetDebugModule(fmgs::kModFcu);
  if (c == INIT_END) g_panel.End();
  const int32_t r = FcuModule::Init(c, h);
  if (c == INIT_BIND && h) {
    BindIfThere(*h, fmgs::kModSteerer, &g_flown.st);
    BindIfThere(*h, fmgs::kModModelAv, &g_flown.av);
    BindIfThere(*h, fmgs::kModCompute, &g_flown.compute);
    BindIfThere(*h, fmgs::kModManettes, &g_flown.levers);
  }
  if ((c == INIT_START || c == INIT_RESTORE) && r == 0) g_left = Left(FcuModule::Base::record);
  FcuModule::Base::record.FcuResetMode = ResetMode;
  FcuModule::Base::record.FcuSetWindowMode = SetWindowMode;
  if (c == INIT_START && r == 0 && h) {
    g_flown = Flown{};
    standins::fcu::Lights().lHdgDashes = 1;  // a fresh FCU's heading window is dashed
    SetNdSelectors(*h);
    g_cycle = 0;
    FcuModule::Base::own.longs.push_back(&g_cycle);  // the ND event's cycle count
    g_panel.Start(fmgs::kModFcu, *h, "FCU/FCU_V/FCU_V.so", "FcuV00", &FcuModule::Base::record,
                  &standins::fcu::Lights());
  }
  return r;
}
extern "C" __attribute__((visibility("default"))) int32_t Fmgs02Exec(int32_t c) {
  SFcu& r = FcuModule::Base::record;
  const bool runs = FcuModule::Base::side.Runs(c);
  const int32_t result = FcuModule::Exec(c);
  if (runs) {
    // What is flown, before the window shows it: after a restore its first
    // frame shows the restored modes, and a box STEERER opens later in the
    // cycle (which holds it) leaves no default text on the window.
    standins::fcu::Lights().lVsDashes = VerticalFlown() ? 0 : 1;
    standins::fcu::Lights().lHdgSelFlown = HeadingFlown() ? 1 : 0;
    standins::fcu::Lights().lNoLateral = NoLateral() ? 1 : 0;
    g_panel.Exec(nullptr, &r, standins::kFcuFields, std::size(standins::kFcuFields));
    if (g_cycle == 0 && r.lLastEvent == 0) r.lLastEvent = kNdEvent;
    KnobEvent(r);
    SpdMachPressed(r);
    g_left = Left(r);
    FcuModule::script.Settle(&r);
    if (g_cycle < fmgs::kStateMaxCounter) ++g_cycle;  // within what its restore takes
  }
  return result;
}
extern "C" __attribute__((visibility("default"))) int32_t Fmgs02Test(int32_t c, void* f, void* l) {
  return FcuModule::Test(c, f, l);
}
