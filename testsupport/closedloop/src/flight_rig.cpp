#include "closedloop/flight_rig.h"

#include <QTest>
#include <QWidget>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "fmgs/codes.h"
#include "fmgs/module.h"
#include "mcduv/window.h"
#include "modelav/core.h"
#include "modelav/module.h"
#include "px/loader.h"
#include "planner/module.h"
#include "planner/planner_bed.h"
#include "pxkit/inproc.h"
#include "records/compute.h"
#include "records/steerer_traits.h"
#include "steerer/module.h"

namespace closedloop {
namespace {
constexpr double kCycleS = 0.1;
#ifdef FMGS_EDITION_A320
constexpr bool kDescendInHold = true;
#else
constexpr bool kDescendInHold = false;
#endif
// The profile part of a plan element's leg (lLegWord) in the climb; the
// cruise's is 1, the descent's 2 and above.
constexpr int32_t kProfileClimb = 0;
// The host's aircraft type the MCDU draws for, its FMGS load and version.
#ifdef FMGS_EDITION_A320
constexpr int32_t kAircraftType = 1001, kFmgsLoad = 3;
constexpr const char* kVersion = "214 CFM56-5-B4";  // the version, a blank, the engine
constexpr const char* kPages = "MCDU/A320S";
constexpr mcduv::Pad kPad = mcduv::Pad::kA320;  // the keyboard's keys of the MCDU window
#else
constexpr int32_t kAircraftType = 1002, kFmgsLoad = 2;
constexpr const char* kVersion = "300 CF6-80E1A2";
constexpr const char* kPages = "MCDU/A330A340";
constexpr mcduv::Pad kPad = mcduv::Pad::kA330;
#endif
#ifdef FMGS_EDITION_A320
constexpr bool kA320 = true;
#else
constexpr bool kA320 = false;
#endif
// The descent's altitude constraint kinds (an element's lTypeCAlt): at or
// above, at, and a window between two altitudes.
constexpr int32_t kCstrAtOrAbove = 4, kCstrAt = 6, kCstrWindow = 7;
constexpr int32_t kMaxKeyCycles = 1000;  // a key queue that never drains is a hang
constexpr int32_t kBothSides = 2;      // lPilotSide: the captain's and the first officer's MCDU and ND
template <class R, class B>
R& Rec(HostRecord& h, B HostRecord::*block) {
  return *static_cast<R*>((h.*block).pRecord);
}
}  // namespace

namespace {
// The keys of a script as the keyboard gives them to the MCDU's window (F1
// for <1L>, Backspace for <CLR> ...), delivered at once; the keys no
// keyboard key sends (CLR held, OVFY) go through the driver's queue.
bool PressOnWindow(mcduv::Control& s, const std::string& script) {
  std::vector<int32_t> codes;
  auto* w = static_cast<QWidget*>(s.Window());
  if (!w || !mcduv::ParseScript(script, &codes, nullptr)) return false;
  for (int32_t code : codes) {
    mcduv::PhysicalKey k{};
    if (!mcduv::KeyOf(code, &k, kPad)) {
      if (!s.Push(std::string("<") + static_cast<char>(code) + ">")) return false;
      continue;
    }
    const Qt::KeyboardModifiers mods = k.shift ? Qt::ShiftModifier : Qt::NoModifier;
    if (k.text)
      QTest::keyClick(w, k.text, mods);
    else
      QTest::keyClick(w, static_cast<Qt::Key>(k.qtKey), mods);
  }
  return true;
}
}  // namespace

FlightRig::FlightRig(const px::ManualClock* resume, bool windows, const std::string& navDb,
                     const std::string& ini)
    : windows_(windows) {
  planner::ResetModuleForTests();
  pxtest::PlannerBed::ResetFakes();
  pxtest::TestHost::Options ho;
  ho.debugOutput = "file";  // debug lines land in FMGS.ERR, which the test reads
  host_ = std::make_unique<pxtest::TestHost>(dir_.Path(), ho);
  if (!ini.empty()) {
    std::ofstream f(dir_ / "FMGS.INI", std::ios::app);
    f << ini;
    if (!f) return;
  }
  host_->UseScriptedClock(kCycleS, true);
  host_->ScriptedClock()->utc = px::SystemTime{2026, 6, 1, 1, 12, 0, 0, 0};
  if (resume) {
    host_->ScriptedClock()->tick = resume->tick;
    host_->ScriptedClock()->utc = resume->utc;
  }
  ::mkdir((dir_ / "MEMO").c_str(), 0755);
  HostRecord& h = host_->Record();
  h.lAircraftType = kAircraftType;
  h.lFmgsLoad = kFmgsLoad;
  h.Mcdu.lMcduMode = 1;
  h.lPilotSide = kBothSides;
  std::snprintf(h.szAircraftVersion, sizeof h.szAircraftVersion, "%s", kVersion);
  // the two MCDUs on their headless drivers (MCDU/MCDU_V/), their pages in
  // MCDU/A330A340/ (the A320's in MCDU/A320S/)
  ::mkdir((dir_ / "MCDU").c_str(), 0755);
  ::mkdir((dir_ / "MCDU/MCDU_V").c_str(), 0755);
  // The MCDU converts its page files in place: each rig takes a copy.
  if (!pxtest::CopyFolder(PXF_MCDU_PAGES, dir_ / kPages)) return;
  const char* drivers[2] = {windows ? PXF_MCDU_WINDOW : PXF_MCDU_V, windows ? PXF_MCDU_WINDOW2 : PXF_MCDU_V2};
  const std::string links[2] = {dir_ / "MCDU/MCDU_V/MCDU_V.so", dir_ / "MCDU/MCDU_V/MCDU_V2.so"};
  for (int i = 0; i < 2; ++i) {
    if (::symlink(drivers[i], links[i].c_str()) != 0) return;
    screen_[i] = std::make_unique<mcduv::Control>(links[i]);
    if (!screen_[i]->Ok()) return;
    screen_[i]->Reset();
  }
  // ND's two capturing display drivers (ND/ND_WIN/), bound to read the frames they were handed
  ::mkdir((dir_ / "ND").c_str(), 0755);
  ::mkdir((dir_ / "ND/ND_WIN").c_str(), 0755);
  // With windows, ND's Qt drivers (a window each on a display), whose last
  // frame their control entry hands out.
  const char* ndDrivers[2] = {windows ? PXF_ND_WINDOW : PXF_ND_WIN, windows ? PXF_ND_WINDOW2 : PXF_ND_WIN2};
  const std::string ndLinks[2] = {dir_ / "ND/ND_WIN/ND_WIN.so", dir_ / "ND/ND_WIN/ND_WIN2.so"};
  for (int i = 0; i < 2; ++i) {
    if (::symlink(ndDrivers[i], ndLinks[i].c_str()) != 0) return;
    if (windows) {
      if (!(ndWinLib_[i] = px::LoadLibrary(ndLinks[i]))) return;
      continue;
    }
    ndCapture_[i] = std::make_unique<ndcap::Capture>(ndLinks[i]);
    if (!ndCapture_[i]->Ok()) return;
    ndCapture_[i]->Reset();
  }
  // The stand-ins' window drivers, where each stand-in looks for its own.
  if (windows) {
    const char* folders[] = {"FCU", "FCU/FCU_V", "MANETTES", "MANETTES/MANET_V", "PFD", "PFD/PFD_WIN"};
    for (const char* f : folders) ::mkdir((dir_ / f).c_str(), 0755);
    const char* files[3] = {PXF_FCU_V, PXF_MANET_V, PXF_PFD_WIN};
    const char* links[3] = {"FCU/FCU_V/FCU_V.so", "MANETTES/MANET_V/MANET_V.so", "PFD/PFD_WIN/PFD_WIN.so"};
    for (int i = 0; i < 3; ++i) {
      if (::symlink(files[i], (dir_ / links[i]).c_str()) != 0) return;
      if (!(panelLib_[i] = px::LoadLibrary(dir_ / links[i]))) return;
    }
  }
  ::mkdir((dir_ / "DATABASE").c_str(), 0755);
  ::mkdir((dir_ / "DATABASE/Tabulon").c_str(), 0755);
  if (::symlink(PXF_TABULON, (dir_ / "DATABASE/Tabulon/Tabulon.so").c_str()) != 0) return;
  std::string folder = navDb;
  if (folder.empty()) {
    folder = dir_ / "NAVDB";
    ::mkdir(folder.c_str(), 0755);
    if (navdb::WriteNavDb(navdb::SampleNavDb(), folder) != 0) return;
  }
  std::snprintf(host_->Record().Database.szDbDir[0], fmgs::kPathMax, "%s", folder.c_str());

  host_->AddFunctions(fmgs::kModPlanner, Fmgs10Init, Fmgs10Exec, Fmgs10Test);
  host_->AddFunctions(fmgs::kModSteerer, Fmgs08Init, Fmgs08Exec, Fmgs08Test);
  pxkit::AddModelAv(*host_);
  pxkit::AddCompute(*host_);
  for (auto [n, path] : {std::pair<int32_t, const char*>{fmgs::kModDatabase, PXF_DATABASE},
                         {fmgs::kModFcu, PXF_FCU}, {fmgs::kModManettes, PXF_MANETTES},
                         {fmgs::kModPfd, PXF_PFD}, {fmgs::kModRadioNav, PXF_RADIONAV},
                         {fmgs::kModIhm, PXF_IHM}, {fmgs::kModNd, PXF_ND},
                         {fmgs::kModMcdu, PXF_MCDU}, {fmgs::kModMcdu2, PXF_MCDU2}})
    if (!host_->AddLibrary(n, path)) return;
  if ((ready_ = host_->Start()) != 0) return;
  ModelAv().dLatitude = navdb::kRefLat;
  ModelAv().dLongitude = navdb::kRefLong;
  if ((ready_ = host_->Bind()) != 0) return;
}

FlightRig::~FlightRig() {
  host_->End();
  host_.reset();
  screen_[0].reset();
  screen_[1].reset();
  ndCapture_[0].reset();
  ndCapture_[1].reset();
  for (void* l : panelLib_)
    if (l) px::FreeLibrary(l);
  for (void* l : ndWinLib_)
    if (l) px::FreeLibrary(l);
}

FlightRig::Controls FlightRig::TheControls() {
  Controls c;
  const SFcu& f = Fcu();
  const SManettes& m = Manettes();
  const double sel[] = {f.dSelSpd, f.dSelMach, f.dSelAlt, f.dSelHdg, f.dSelTrk, f.dSelVs, f.dSelFpa};
  std::copy(std::begin(sel), std::end(sel), c.sel);
  std::copy(std::begin(f.lPbState), std::end(f.lPbState), c.pb);
  c.event = f.lLastEvent;
  std::copy(std::begin(m.lLeverPos), std::end(m.lLeverPos), c.levers);
  std::copy(std::begin(m.lAthrOffPb), std::end(m.lAthrOffPb), c.athrOff);
  c.flaps = m.lFlapsLever;
  c.spdBrk = m.lSpdBrkLever;
  c.gear = m.lGearDown;
  c.hdgTrk = f.lHdgTrkSel;
  return c;
}

void FlightRig::Cycle() {
  // A trainee's action: keys on an MCDU, or the FCU or the levers changed
  // since the last cycle or during this one (a window's click). What the
  // modules write into the FCU themselves counts too: never a fault.
  const Controls before = TheControls();
  bool acted = keyed_ || before.event != 0 || !(before == controls_);
  host_->Cycle(1);
  timeS_ += kCycleS;
  const Controls after = TheControls();
  const Controls controlsBefore = controls_;
  acted = acted || after.event != 0 || !(after == before);
  // An autopilot push-button pressed: off before and on now (STEERER never
  // lights one itself).
  bool apAsked = false;
  for (int32_t pb : {FCU_PB_AP1, FCU_PB_AP2})
    apAsked = apAsked || (controls_.pb[pb] == 0 && before.pb[pb] == 1) || (before.pb[pb] == 0 && after.pb[pb] == 1);
  // A vertical mode asked for: an ALT or V/S knob event, or the level-off
  // push-button changed between the cycles (STEERER lights it and puts it
  // out within them).
  const auto vertEvent = [](int32_t e) {
    return e == FCU_EVT_ALT_PULL || e == FCU_EVT_ALT_PUSH || e == FCU_EVT_VS_PULL || e == FCU_EVT_VS_PUSH;
  };
  const bool vertAsked = vertEvent(before.event) || vertEvent(after.event) ||
                         before.pb[FCU_PB_LEVEL_OFF] != controls_.pb[FCU_PB_LEVEL_OFF];
  // A rate asked for: a V/S knob event, or the trainee's hand on the V/S or
  // FPA selection, the HDG-V/S switch or a director or autopilot between
  // the cycles (what the modules write within a cycle, as a reversion's
  // rate, is theirs).
  const auto vsEvent = [](int32_t e) {
    return e == FCU_EVT_VS_PULL || e == FCU_EVT_VS_PUSH || (kFcuVsTurnEvent != FCU_EVT_NONE && e == kFcuVsTurnEvent);
  };
  bool vsAsked = vsEvent(before.event) || vsEvent(after.event) || before.sel[5] != controls_.sel[5] ||
                 before.sel[6] != controls_.sel[6] || before.hdgTrk != controls_.hdgTrk;
  for (int32_t pb : {FCU_PB_AP1, FCU_PB_AP2, FCU_PB_FD1, FCU_PB_FD2})
    vsAsked = vsAsked || before.pb[pb] != controls_.pb[pb];
  controls_ = after;
  keyed_ = false;
  Envelope::Sample s = EnvelopeSample();
  s.trainee = acted;
  s.vertAsked = vertAsked;
  s.vsAsked = vsAsked;
  // (a speed or thrust control worked: the speed selections, their knob's
  // events, A/THR, EXPED, LEVEL OFF, a disconnect, a lever)
  const auto speedHand = [](const Controls& a, const Controls& b) {
    const auto spdEvent = [](int32_t e) {
      return e == FCU_EVT_SPD_PULL || e == FCU_EVT_SPD_PUSH || (e != FCU_EVT_NONE && e == kFcuAthrOffEvent);
    };
    bool pb = false;
    for (int32_t i : {FCU_PB_ATHR, FCU_PB_LEVEL_OFF}) pb = pb || a.pb[i] != b.pb[i];
    return pb || spdEvent(a.event) || spdEvent(b.event) || a.sel[0] != b.sel[0] || a.sel[1] != b.sel[1] ||
           a.levers[0] != b.levers[0] || a.levers[1] != b.levers[1] || a.athrOff[0] != b.athrOff[0] ||
           a.athrOff[1] != b.athrOff[1];
  };
  s.speedAsked = speedHand(controlsBefore, before) || speedHand(before, after);
  s.apAsked = apAsked;
  if (apAsked) apWatchUntilS_ = timeS_ + 2 * Envelope::kApAnswerS;
  if (timeS_ <= apWatchUntilS_) apMessages_ = AutopilotMessages();
  s.apMessages = apMessages_;
  envelope_.Check(s);
}

int32_t FlightRig::Restore(const std::string& folder, const std::string& name) {
  const int32_t r = host_->Restore(folder, name);
  controls_ = TheControls();
  keyed_ = false;
  return r;
}

int32_t FlightRig::AutopilotMessages() {
  // STEERER's prompts on the events board ("<title>: <text>"), but the
  // request to engage one
  const std::string ev = host_->Events();
  int32_t n = 0;
  for (size_t at = ev.find("FMGS Pilotrix: "); at != std::string::npos; at = ev.find("FMGS Pilotrix: ", at + 1))
    if (ev.compare(at + 15, 6, "Please") != 0) ++n;
  return n;
}

namespace {
// A runway's true course: the A320 record's whole degrees (magnetic when
// positive), the other's bearing, STEERER's variation added to a magnetic one.
double TrueCourse(const BddRunway& r, double magVar) {
#ifdef FMGS_EDITION_A320
  return r.lBearing >= 0 ? r.lBearing + magVar : -static_cast<double>(r.lBearing);
#else
  return r.Bearing.dDeg + (r.Bearing.lMagnetic == 1 ? magVar : 0.0);
#endif
}
}  // namespace

namespace {
// The check pilot's own figures for the thrust, written out by hand from the
// aircraft model's published performance (not its functions): a fault in
// the model's thrust table then shows as energy the levers do not give.
struct TypeThrust {
  int32_t type;  // the host record's aircraft type (1001 A320, 1002 A330, 1003 A340)
  double lightT, heavyT;  // t: the lightest and heaviest weights of the tables
  double ceilingLightFt, ceilingHeavyFt;  // the maximum altitude at those weights
  // Both engines' path (degrees) that holds the speed clean, by detent (CLB,
  // FLX/MCT, TOGA), at the light and heavy weights, at sea level and at
  // 41000 ft (straight between): the climb gradient 4.0 - 1.2 (by altitude
  // to 41000 ft) - 0.8 (by weight), MCT 1.2 and TOGA 1.4 times it.
  double pathDeg[3][2][2];
  // One engine's thrust (kN) at sea level at the approach's low speed (0.85
  // of its static take-off rating), by detent (CLB 0.8, FLX/MCT 0.9, TOGA 1
  // of that), falling with the density ratio to the power 0.75.
  double engineKn[3];
};
constexpr TypeThrust kTypeThrust[] = {
    // A320: 45-78 t, 120.1 kN static: 0.85 x 120.1 = 102.1 kN
    {1001, 45.0, 78.0, 41000.0, 33000.0,
     {{{4.0, 2.8}, {3.2, 2.0}}, {{4.8, 3.36}, {3.84, 2.4}}, {{5.6, 3.92}, {4.48, 2.8}}},
     {81.67, 91.88, 102.09}},
    // A330: 120-233 t, 316.3 kN static: 268.9 kN
    {1002, 120.0, 233.0, 41000.0, 33000.0,
     {{{4.0, 2.8}, {3.2, 2.0}}, {{4.8, 3.36}, {3.84, 2.4}}, {{5.6, 3.92}, {4.48, 2.8}}},
     {215.08, 241.97, 268.86}},
    // A340: 130-275 t, two engines of 151.2 kN for each of the model's two: 257.0 kN
    {1003, 130.0, 275.0, 41000.0, 33000.0,
     {{{4.0, 2.8}, {3.2, 2.0}}, {{4.8, 3.36}, {3.84, 2.4}}, {{5.6, 3.92}, {4.48, 2.8}}},
     {205.63, 231.34, 257.04}},
};
// The drag over the weight: the clean aircraft's sin 3 degrees, each flaps
// lever's (1 to FULL), the gear's, each speedbrake step's (4 at most).
constexpr double kCleanDrag = 0.052336, kFlapsDrag[] = {0.0, 0.010, 0.022, 0.035, 0.045}, kGearDrag = 0.025,
                 kSpeedBrakeDrag = 0.010;
constexpr double kDegPerRad = 57.29577951308232, kGravity = 9.80665;  // kN a tonne weighs
}  // namespace

double Envelope::DragOverWeight(int32_t flaps, bool gearDown, int32_t speedBrakes) {
  return kCleanDrag + kFlapsDrag[std::clamp<int32_t>(flaps, 0, 4)] + (gearDown ? kGearDrag : 0.0) +
         kSpeedBrakeDrag * std::clamp<int32_t>(speedBrakes, 0, 4);
}

double Envelope::LeversPathDeg(int32_t aircraftType, const int32_t (&detent)[2], const bool (&running)[2],
                               double altFt, double weightT, double drag) {
  const TypeThrust* t = &kTypeThrust[0];
  for (const TypeThrust& x : kTypeThrust)
    if (x.type == aircraftType) t = &x;
  const double idleSine = -drag;
  const double wf = std::clamp((weightT - t->lightT) / (t->heavyT - t->lightT), 0.0, 1.0);
  const double af = std::clamp(altFt / 41000.0, 0.0, 1.0);
  const double ceilingFt = t->ceilingLightFt + (t->ceilingHeavyFt - t->ceilingLightFt) * wf;
  // (both engines' clean path at a detent, no more than a degree a 1000 ft
  // under the ceiling, nor under idle's)
  const auto bothDeg = [&](int32_t d) {
    const auto& c = t->pathDeg[d - LEVER_CLB];
    const double sl = c[0][0] + (c[1][0] - c[0][0]) * wf, high = c[0][1] + (c[1][1] - c[0][1]) * wf;
    const double path = sl + (high - sl) * af;
    return std::max(-std::asin(drag) * kDegPerRad, std::min(path, (ceilingFt - altFt) / 1000.0));
  };
  int32_t giving = 0, alone = 0;
  double sines = 0;
  for (int e = 0; e < 2; ++e) {
    const int32_t d = std::clamp<int32_t>(detent[e], LEVER_IDLE, LEVER_TOGA);
    const bool gives = running[e] && d > LEVER_IDLE;
    sines += gives ? std::sin(bothDeg(d) / kDegPerRad) : idleSine;
    if (gives) ++giving, alone = e;
  }
  if (giving != 1) return std::asin(sines / 2.0) * kDegPerRad;
  const int32_t d = std::clamp<int32_t>(detent[alone], LEVER_IDLE, LEVER_TOGA);
  const double both = bothDeg(d);
  if (both <= 0.0) return std::asin(sines / 2.0) * kDegPerRad;
  // (one engine alone: its thrust over the weight less the drag, but no
  // more than its share of the two engines' clean path)
  const double tempK = altFt < 36089.24 ? 288.15 - 0.0019812 * altFt : 216.65;
  const double pressure = altFt < 36089.24 ? std::pow(tempK / 288.15, 5.25588)
                                           : 0.223361 * std::exp(-(altFt - 36089.24) / 20805.8);
  const double sigma = pressure * 288.15 / tempK;
  const double thrust = t->engineKn[d - LEVER_CLB] * std::pow(sigma, 0.75) / (weightT * kGravity);
  const double share = std::max(0.0, thrust - kCleanDrag) / std::max(2.0 * thrust - kCleanDrag, 1e-9);
  const double sine = std::min(thrust - drag, std::sin(both / kDegPerRad) * share);
  return std::asin(std::clamp(sine, -1.0, 1.0)) * kDegPerRad;
}

namespace {
// On the sphere where a minute of arc is a NM: the initial bearing (true)
// and the distance from a position to a point (minutes of arc).
struct GreatCircle {
  double bearingDeg, distNm;
};
GreatCircle Toward(double lat, double lng, double toLat, double toLng) {
  constexpr double kRad = OffsetNm::kDegToRad / 60.0;  // a minute of arc
  const double p1 = lat * kRad, p2 = toLat * kRad, dl = (toLng - lng) * kRad;
  const double y = std::sin(dl) * std::cos(p2);
  const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
  const double c = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl);
  const double brg = std::atan2(y, x) / OffsetNm::kDegToRad;
  return {brg < 0 ? brg + 360.0 : brg, std::acos(std::clamp(c, -1.0, 1.0)) / kRad};
}
// The radius (NM) of a turn at 25 degrees of bank at a speed (kt): V^2 / (g
// tan 25), g 68 624 NM/h^2.
double TurnRadiusNm(double kt) { return kt * kt / (68624.0 * 0.466308); }
}  // namespace

Envelope::Sample FlightRig::EnvelopeSample() {
  Envelope::Sample s;
  const SModelAv& av = ModelAv();
  const SSteerer& st = Steerer();
  const FPLN& pl = Planner().PrimaryFPLN;
  s.timeS = timeS_;
  s.dtS = kCycleS;
  s.acState = av.lAcState;
  s.vsFtMin = av.dVertSpd;
  s.cas = av.dCas;
  s.vmax = av.dVmax;
  s.vls = av.dVls;
  s.vminAp = av.dVminAp;
  s.heading = av.dHeading;
  s.lat = av.dLatitude;
  s.lng = av.dLongitude;
  s.vertMode = st.cVertMode;
  s.vertManaged = st.lVertManaged == 2;
  s.selVsFtMin = Fcu().dSelVs;
  s.managedSpeed = st.lSpdMode == kSteererManaged;
  s.athrActive = st.cAthrState == 2;
  s.leversClimb = false;
  for (int e = 0; e < 2; ++e) {
    if (Manettes().lEngineRunning[e] != 1) continue;
    if (Manettes().lLeverPos[e] >= LEVER_CLB) s.leversClimb = true;
    if (Manettes().lLeverPos[e] > LEVER_IDLE) s.leversIdle = false;
    if (Manettes().lLeverPos[e] >= LEVER_FLX_MCT) s.leverMct = true;
  }
  s.phase = st.lPhase;
  s.flaps = Manettes().lFlapsLever;
  s.spdTarget = st.dSpdTarget;
  s.apEngaged = st.cApEngaged != 0;
  s.altFt = av.dAltitude;
  s.selAltFt = Fcu().dSelAlt;
  s.gearDown = Manettes().lGearDown == 1;
  s.bankDeg = av.dBank;
  s.pitchDeg = ModelAvPitch();
  s.tailStrikeDeg = modelav::PerfFor(kAircraftType, kA320).dTailStrikePitchDeg;
  // the descent constraints ahead, to the destination
  for (int32_t i = 1; i < pl.lNbL; ++i) {
    const EleFpln& e = *pl.L[i];
    if (e.lType == planner_traits::kDest || e.lType == planner_traits::kEndFpln) break;
    double low = -1;
    if (e.lTypeCAlt == kCstrAtOrAbove || e.lTypeCAlt == kCstrAt) low = e.lAltCstr1;
    if (e.lTypeCAlt == kCstrWindow) low = std::min(e.lAltCstr1, e.lAltCstr2);
    if (low > s.cstrFloorFt) {
      s.cstrFloorFt = low;
      std::snprintf(s.cstrIdent, sizeof s.cstrIdent, "%.7s", e.szIdent);
    }
  }
  // the lateral path and the localizer
  s.latMode = st.cLatMode;
  s.trackDeg = av.dTrack;
  s.gsKt = av.dGroundSpeed;
  s.holdActive = st.lHoldActive == 1;
  s.holdExit = st.lHoldExit != 0;
  s.guidMode = st.lGuidMode;
  if (pl.lNbL > 0) {
    s.legKind = pl.L[0]->lLegKind;
    s.fromFlyOver = pl.L[0]->lFlyOver == 1;
  }
  // (the TO point NAV flies to: the first point of the route after the
  // FROM, past the pseudo waypoints and discontinuities)
  const EleFpln* to = nullptr;
  for (int32_t i = 1; i < pl.lNbL && !to; ++i)
    if (pl.L[i]->lType <= planner_traits::kHold) to = pl.L[i];
  if (to) std::snprintf(s.toIdent, sizeof s.toIdent, "%.7s", to->szIdent);
  // the judge's own bearing, distance and cross track to the TO point from
  // the plan's elements and the aircraft's position: the leg into the TO
  // has the course of the element before it (the FROM's own from the
  // present position, a course leg's from its text), and the offset
  // flown beside it
  if (to) {
    int32_t at = 1;
    while (pl.L[at] != to) ++at;
    const EleFpln& from = *pl.L[0];
    const GreatCircle g = Toward(av.dLatitude, av.dLongitude, to->dLat, to->dLong);
    s.toBearingDeg = g.bearingDeg;
    s.distToGoNm = g.distNm;
    double course = pl.L[at - 1]->dLegCrs;
    if (std::strncmp(from.szIdent, "PPOS", 4) == 0) course = from.dLegCrs;
    if (from.lLegKind == planner_traits::kLegCF && from.szAirway[0] != '\0') {
      char text[sizeof from.szAirway + 1] = {};
      std::memcpy(text, from.szAirway, sizeof from.szAirway);
      course = std::strtod(text + 1, nullptr) + st.dMagVar;
    }
    s.xtkNm = std::sin((course - s.toBearingDeg) * OffsetNm::kDegToRad) * s.distToGoNm;
    if (pl.lOffsetActive == 1) s.xtkNm -= pl.dOffsetNm;
    s.legCourseDeg = course;
    // (the turn at the TO onto the leg after it, at 25 degrees of bank: a
    // forced turn over the fix, a hold or a discontinuity after it, none;
    // the leg after it is the next point's, past the pseudo waypoints: a
    // (T/C) behind the TO left the turn of a direct unseen, as STEERER
    // began it before the fix)
    const EleFpln* after = nullptr;
    for (int32_t i = at + 1; i < pl.lNbL && !after; ++i) {
      const int32_t t = pl.L[i]->lType;
      if (t != planner_traits::kPseudo &&
          !(planner_traits::kA320 && (t == planner_traits::kStepClimb || t == planner_traits::kStepDescent)))
        after = pl.L[i];
    }
    s.holdEntryAhead = to->lType == planner_traits::kHold || (after && after->lType == planner_traits::kHold);
    if (after && after->lType <= planner_traits::kHold && after->lType != planner_traits::kHold &&
        to->lType != planner_traits::kHold && to->lType != planner_traits::kDest && to->lFlyOver != 1) {
      const double half = std::fabs(std::remainder(course - to->dLegCrs, 360.0)) / 2.0;
      s.turnAnticipNm = TurnRadiusNm(av.dTas) * std::tan(std::min(half, 80.0) * OffsetNm::kDegToRad);
    }
  }
  // (the hold's element: the TO when it is one (its fix the point before
  // it), the FROM of a procedure's hold leg (its own fix), or the point
  // after the TO (its fix the TO, still ahead))
  {
    const EleFpln *hold = nullptr, *fix = nullptr;
    int32_t at = -1;
    for (int32_t i = 1; i < pl.lNbL && at < 0; ++i)
      if (pl.L[i] == to) at = i;
    if (to && to->lType == planner_traits::kHold) {
      hold = to;
      for (int32_t j = at - 1; j >= 0 && !fix; --j)
        if (pl.L[j]->lType != planner_traits::kPseudo || j == 0) fix = pl.L[j];
    } else if (pl.lNbL > 0 && pl.L[0]->lLegKind == planner_traits::kLegHF) {
      hold = fix = pl.L[0];
    } else if (to && at > 0) {
      for (int32_t i = at + 1; i < pl.lNbL && !hold; ++i) {
        if (pl.L[i]->lType == planner_traits::kPseudo) continue;
        if (pl.L[i]->lType != planner_traits::kHold) break;
        hold = pl.L[i];
      }
      if (hold) fix = to, s.holdAhead = true;
    }
    if (hold && fix) {
      s.holdKnown = true;
      s.holdFixLat = fix->dLat;
      s.holdFixLng = fix->dLong;
      s.holdInboundDeg = hold->dLegCrs;
      s.holdLegNm = hold->dLegDist;
      s.holdRight = hold->lType == planner_traits::kHold
                        ? hold->lAltCstr1 != 1
                        : hold->szAirway[5] != 'L';  // (a procedure's hold carries its turn beside the airway)
      // (the altitude the plan predicts at the hold: its fix's)
      s.holdPredAltFt = fix->dPredAlt > 0 ? fix->dPredAlt : hold->dPredAlt;
      std::snprintf(s.holdIdent, sizeof s.holdIdent, "%.7s", fix->szIdent);
    }
  }
  if (to && s.toIdent[0] == '\0') std::snprintf(s.toIdent, sizeof s.toIdent, "#%d", to->lId);
  s.crzAltFt = pl.lCrzFl > 0 ? pl.lCrzFl * 100.0 : -1.0;
  s.athrCond = st.lAthrCond;
  s.accFt = st.lPhase == PHASE_GO_AROUND ? pl.lGaAcc : pl.lAcc;
  const SRadioNav& rn = RadioNav();
  s.locValid = rn.lIlsTuned != 0 && rn.lLocValid != 0 && rn.lIlsCrsValid != 0;
  s.locDevDots = rn.dLocDev;
  s.locCourseDeg = rn.dIlsCrs + (rn.lIlsRecv == 1 ? st.dMagVar : 0.0);
  s.gsValid = rn.lIlsTuned != 0 && rn.lGsValid != 0;
  s.gsDevDots = rn.dGsDev;
  s.selFpaDeg = Fcu().dSelFpa;
  // (VAPP once PERF APPR has one: before, no approach speed to fly)
  s.vappKt = pl.dVapp > 0.0 && Planner().Fields.Pages.Plan[0].lApprSpdValid == 1 ? pl.dVapp : 0.0;
  s.raFt = av.dRadioAlt;
  // the TO's constraints, the phase's speed limit
  if (to) {
    s.toCstrKind = to->lTypeCAlt;
    s.toCstr1Ft = to->lAltCstr1;
    s.toCstr2Ft = to->lAltCstr2;
    s.toSpdCstrKt = to->dSpdCstr > 0.0 ? to->dSpdCstr : 0.0;
    // (the plan's climb: its elements up to the first of another part,
    // the (T/C) among them; a fix the plan puts past its (T/C), a climb
    // that cannot reach the cruise level before the descent, is no climb
    // fix, whatever its own word says)
    s.toInClimb = true;
    for (int32_t i = 1; i < pl.lNbL && s.toInClimb; ++i) {
      s.toInClimb = pl.L[i]->lLegWord == kProfileClimb;
      if (pl.L[i] == to) break;
    }
  }
  {
    const Envelope::SpeedLimit climb = pl.lClbSpdLimOn == 1
                                           ? Envelope::SpeedLimit{pl.dClbSpdLim, static_cast<double>(pl.lClbSpdLimAlt)}
                                           : Envelope::SpeedLimit{};
    const Envelope::SpeedLimit descent = pl.lDesSpdLimOn == 1
                                             ? Envelope::SpeedLimit{pl.dDesSpdLim, static_cast<double>(pl.lDesSpdLimAlt)}
                                             : Envelope::SpeedLimit{};
    const Envelope::SpeedLimit lim = Envelope::PhaseSpeedLimit(st.lPhase, climb, descent);
    s.spdLimKt = lim.kt;
    s.spdLimAltFt = lim.altFt;
  }
  // the energy the levers and idle give, by the check pilot's own figures
  // for the thrust and drag (not the model's)
  {
    const SManettes& mn = Manettes();
    int32_t detent[2], idleDetent[2] = {LEVER_IDLE, LEVER_IDLE};
    bool running[2];
    for (int e = 0; e < 2; ++e) {
      detent[e] = std::max<int32_t>(mn.lLeverPos[e], LEVER_IDLE);
      running[e] = mn.lEngineRunning[e] == 1;
    }
    const double drag = Envelope::DragOverWeight(mn.lFlapsLever, mn.lGearDown == 1, mn.lSpdBrkLever);
    const double cleanDrag = Envelope::DragOverWeight(0, false, 0);
    s.fpaDeg = av.dFpa;
    s.energyKnown = true;
    s.leversPathDeg = Envelope::LeversPathDeg(kAircraftType, detent, running, av.dAltitude, av.dGrossWeight, drag);
    s.cleanLeversPathDeg =
        Envelope::LeversPathDeg(kAircraftType, detent, running, av.dAltitude, av.dGrossWeight, cleanDrag);
    s.idlePathDeg = Envelope::LeversPathDeg(kAircraftType, idleDetent, running, av.dAltitude, av.dGrossWeight, drag);
    int32_t climbDetent[2];
    for (int e = 0; e < 2; ++e) climbDetent[e] = std::min<int32_t>(detent[e], LEVER_CLB);
    s.climbLeversPathDeg =
        Envelope::LeversPathDeg(kAircraftType, climbDetent, running, av.dAltitude, av.dGrossWeight, drag);
  }
  // (the FMA's thrust column under the fixed-thrust law: THR CLB, or MCT,
  // FLX and TOGA)
  constexpr int32_t kLawFixedThrust = 3, kThrColumnClimb = 8, kThrColumnLevers = 5;
  s.thrClimb = st.lAthrCond == kLawFixedThrust && st.cThrMode == kThrColumnClimb;
  s.thrLevers = st.lAthrCond == kLawFixedThrust && st.cThrMode == kThrColumnLevers;
  if ((s.depRwy = pl.ProcRwy[0].szRwy[0] != '\0')) s.depCourse = TrueCourse(pl.ProcRwy[0], st.dMagVar);
  if ((s.destRwy = pl.ProcRwy[1].szRwy[0] != '\0')) {
    s.destLat = pl.ProcRwy[1].dLat;
    s.destLng = pl.ProcRwy[1].dLong;
    s.destCourse = TrueCourse(pl.ProcRwy[1], st.dMagVar);
    s.destLengthM = pl.ProcRwy[1].lLength;
  }
  return s;
}

namespace {
std::function<void(const std::string&)>& DefaultHandler() {
  static std::function<void(const std::string&)> h;
  return h;
}
double Off180(double a) { return std::remainder(a, 360.0); }
// " (V/S -2000.0)" or " (FPA -1.4)" after a V/S or FPA mode's number, else
// nothing: a managed mode flies no selection.
std::string SelectionShown(const Envelope::Sample& s) {
  namespace tr = steerer_traits;
  char b[32] = "";
  if (s.vertMode == tr::kVertVs) std::snprintf(b, sizeof b, " (V/S %.1f)", s.selVsFtMin);
  else if (s.vertMode == tr::kVertFpa) std::snprintf(b, sizeof b, " (FPA %.1f)", s.selFpaDeg);
  return b;
}
}  // namespace

void Envelope::SetDefaultHandler(std::function<void(const std::string&)> handler) {
  DefaultHandler() = std::move(handler);
}

Envelope::Envelope() : onFault(DefaultHandler()) {}

void Envelope::Fault(Kind k, const Sample& s, const std::string& what) {
  if (seen_[k]) return;
  seen_[k] = true;
  char at[64], state[96];
  std::snprintf(at, sizeof at, "envelope at %.1f s: ", s.timeS);
  std::snprintf(state, sizeof state, " (phase %d, flaps %d, speed target %.1f kt)", s.phase, s.flaps, s.spdTarget);
  faults_.push_back(at + what + state);
  if (onFault) onFault(faults_.back());
  else std::fprintf(stderr, "%s\n", faults_.back().c_str());
}

void Envelope::Check(const Sample& s) {
  namespace tr = steerer_traits;
  char what[200];
  const bool airborne = s.acState == MODELAV_STATE_AIRBORNE;
  // Held conditions: the time each has lasted, 0 once it ends.
  const auto hold = [this, &s](Kind k, bool now) { return held_[k] = now ? held_[k] + s.dtS : 0.0; };
  const int32_t m = s.vertMode;
  // (FPA judged as V/S is, by its selection's sign)
  const bool descending = (m == tr::kVertVs && s.selVsFtMin < 0) || (m == tr::kVertFpa && s.selFpaDeg < 0) ||
                          m == tr::kVertDes || m == tr::kVertOpenDes || m == tr::kVertExpDes;
  // (the take-off and go-around mode climbs in its own phases; kept into
  // the climb it gives up height for speed as a protected V/S does)
  const bool srs = m == tr::kVertTakeOff && (s.phase == PHASE_TAKE_OFF || s.phase == PHASE_GO_AROUND);
  const bool climbing = (m == tr::kVertVs && s.selVsFtMin > 0) || (m == tr::kVertFpa && s.selFpaDeg > 0) ||
                        m == tr::kVertClb || m == tr::kVertOpenClb || m == tr::kVertExpClb || srs;
  // What no pitch can do within its mode's paths is the trainee's thrust's:
  // a climb mode and the take-off and go-around pitch never fly below
  // their floor (level at least), so with no climb thrust they cannot hold
  // the speed up; a descent never flies flatter than its shallowest path,
  // so with the A/THR off and thrust over idle it cannot hold the speed
  // down (OP DES with the levers left at CLB). There, as in ALT, the speed
  // is the trainee's, and so is the sink at the stall speed under VLS - 5.
  const bool speedOnPitchClimb = m == tr::kVertClb || m == tr::kVertOpenClb || m == tr::kVertExpClb;
  const bool climbMode = speedOnPitchClimb || srs;
  const bool descentMode = m == tr::kVertDes || m == tr::kVertOpenDes || m == tr::kVertExpDes;
  // (so is the drag put out where it leaves the levers' thrust no level
  // flight that the clean aircraft would have: one engine with the gear
  // down far out; above its ceiling, clean too, the climb is the mode's)
  const bool dragOverThrust = s.energyKnown && s.leversPathDeg < 0.0 && s.cleanLeversPathDeg >= 0.0;
  const bool slowIsThrusts = climbMode && (!s.leversClimb || dragOverThrust);
  // (a climb mode's descent where the levers give no climb, by the judge's
  // own thrust table, is its speed kept: at level flight the thrust of a
  // path of kClimbShortDeg gains 0.17 kt/s)
  const bool climbShort = s.energyKnown ? s.leversPathDeg < kClimbShortDeg : !s.leversClimb;
  // (with the A/THR active, a lever at FLX/MCT gives that lever's thrust
  // where the FMA's thrust column shows the levers' (MCT, FLX, TOGA): the
  // trainee's too; at THR CLB or IDLE the A/THR keeps every lever's thrust
  // its own)
  const bool fastIsThrusts = descentMode && !s.leversIdle && (!s.athrActive || (s.leverMct && s.thrLevers));
  // (held that flat, the descent loses no height for the constraints ahead)
  descentOnTheLevers_ = airborne && fastIsThrusts;
  if (hold(kDescentClimbs, airborne && descending && s.vsFtMin > kVsFtMin) > kVsHoldS) {
    std::snprintf(what, sizeof what, "vertical mode %d%s climbs at %+.0f ft/min for over %.0f s", m,
                  SelectionShown(s).c_str(), s.vsFtMin, kVsHoldS);
    Fault(kDescentClimbs, s, what);
  }
  // A V/S climb slow by VLS gives up height for speed: its descent is the
  // protection at work; holding its height there is the fault.
  const bool vsClimb = (m == tr::kVertVs && s.selVsFtMin > 0) || (m == tr::kVertFpa && s.selFpaDeg > 0);
  // (so is one on no thrust over idle: its descent is the trainee's, as a
  // climb mode's is)
  const bool protectedClimb = vsClimb && (s.cas < s.vls + kSlowClimbKt || s.leversIdle);
  const bool stalledAtIdle = slowIsThrusts && s.cas < s.vls - kSpeedMarginKt;
  const bool givesForSpeed = speedOnPitchClimb && climbShort;
  // (met sinking, as where the thrust came back to a climb mode diving
  // for its speed, or the eye's ALT pulled in a dive: the sink of the
  // cycle before is stopped at 0.1 g first)
  const bool climbSinks = airborne && climbing && !protectedClimb && !stalledAtIdle && !givesForSpeed &&
                          s.vsFtMin < -kVsFtMin;
  if (climbSinks && held_[kClimbDescends] == 0.0)
    climbSinkArrestS_ = std::max(0.0, -lastVsFtMin_ - kVsFtMin) / kArrestFtMinPerS;
  lastVsFtMin_ = s.vsFtMin;
  if (hold(kClimbDescends, climbSinks) > kVsHoldS + climbSinkArrestS_) {
    std::snprintf(what, sizeof what, "vertical mode %d%s descends at %+.0f ft/min for over %.0f s", m,
                  SelectionShown(s).c_str(), s.vsFtMin, kVsHoldS + climbSinkArrestS_);
    Fault(kClimbDescends, s, what);
  }
  const double overKt = s.cas - s.vmax - kSpeedMarginKt, underKt = s.vls - kSpeedMarginKt - s.cas;
  // the speed checked whatever the speed mode: with the A/THR active, and
  // with it off too where the pitch flies the speed
  const bool pitchOnSpeed = m == tr::kVertTakeOff || m == tr::kVertClb || m == tr::kVertOpenClb ||
                            m == tr::kVertDes || m == tr::kVertOpenDes || m == tr::kVertExpClb ||
                            m == tr::kVertExpDes;
  const bool checked = airborne && (s.athrActive || pitchOnSpeed);
  // (each side's check begun: the A/THR engaged, or the speed come back to
  // the pitch by the mode or the levers)
  const bool checkedSlow = checked && !slowIsThrusts, checkedFast = checked && !fastIsThrusts;
  const bool athrEngaged = prevVmax_ > 0 && airborne && s.athrActive && !prevAthr_;
  const bool slowBegins = athrEngaged || (prevVmax_ > 0 && checkedSlow && !prevCheckedSlow_);
  const bool fastBegins = athrEngaged || (prevVmax_ > 0 && checkedFast && !prevCheckedFast_);
  // A monitor begun in the air (the flight restored from a save) does not
  // know what put the speed where it finds it: it gives it the same time.
  const bool begunInTheAir = prevVmax_ == 0 && airborne;
  // (a limit stepping past the speed counts from the limit itself: a speed
  // inside the margin but still moving away needs the same time to turn)
  const bool vmaxStep = prevVmax_ > 0 && s.vmax < prevVmax_ - kLimitStepKt && s.cas > s.vmax;
  const bool vlsStep = prevVls_ > 0 && s.vls > prevVls_ + kLimitStepKt && s.cas < s.vls;
  if ((overKt > 0 && (fastBegins || begunInTheAir)) || vmaxStep)
    overUntilS_ = std::max(overUntilS_, s.timeS + kBackS + std::max(overKt, 0.0) / kBackKtPerS);
  if ((underKt > 0 && (slowBegins || begunInTheAir)) || vlsStep)
    underUntilS_ = std::max(underUntilS_, s.timeS + kBackS + std::max(underKt, 0.0) / kBackKtPerS);
  prevVmax_ = s.vmax;
  prevVls_ = s.vls;
  prevAthr_ = airborne && s.athrActive;
  prevCheckedSlow_ = checkedSlow;
  prevCheckedFast_ = checkedFast;
  const bool overVmax = overKt > 0 && s.timeS >= overUntilS_ && !fastIsThrusts;
  const bool underVls = underKt > 0 && s.timeS >= underUntilS_ && !slowIsThrusts;
  // (a VLS the flaps moved past the speed gives it its time here too: the
  // protection may regain it by the thrust while still climbing)
  if (hold(kSlowNoDescent, airborne && vsClimb && s.cas < s.vls - kSpeedMarginKt && s.timeS >= underUntilS_ &&
                               s.vsFtMin >= -kVsFtMin) > kVsHoldS) {
    std::snprintf(what, sizeof what,
                  "V/S %+.0f at CAS %.1f kt below VLS %.1f kt does not descend (%+.0f ft/min) for over %.0f s",
                  s.selVsFtMin, s.cas, s.vls, s.vsFtMin, kVsHoldS);
    Fault(kSlowNoDescent, s, what);
  }
  const bool managed = airborne && s.managedSpeed && s.athrActive;
  if (hold(kOverspeed, managed && overVmax) > kSpeedHoldS) {
    std::snprintf(what, sizeof what, "CAS %.1f kt above VMAX %.1f kt in managed speed", s.cas, s.vmax);
    Fault(kOverspeed, s, what);
  }
  if (hold(kUnderspeed, managed && underVls) > kSpeedHoldS) {
    std::snprintf(what, sizeof what, "CAS %.1f kt below VLS %.1f kt in managed speed", s.cas, s.vls);
    Fault(kUnderspeed, s, what);
  }
  // the A/THR's target within VLS and VMAX - 5 (VLS where that is higher)
  const bool athr = airborne && s.athrActive;
  const double top = std::max(s.vmax - kTargetBelowVmaxKt, s.vls);
  const bool targetOut = athr && (s.spdTarget < s.vls - kTargetSlackKt || s.spdTarget > top + kTargetSlackKt);
  if (hold(kTargetOutside, targetOut) > kTargetHoldS) {
    std::snprintf(what, sizeof what, "A/THR target %.1f kt outside VLS %.1f kt and VMAX %.1f - %.0f kt",
                  s.spdTarget, s.vls, s.vmax, kTargetBelowVmaxKt);
    Fault(kTargetOutside, s, what);
  }
  // the speed within VLS - 5 and VMAX + 5 whatever the speed mode, and
  // with the A/THR off too where the pitch flies the speed
  if (hold(kSpeedOutside, checked && (underVls || overVmax)) > kSpeedOutsideS) {
    std::snprintf(what, sizeof what, "CAS %.1f kt outside VLS %.1f - 5 and VMAX %.1f + 5 kt for over %.0f s (%s, vertical mode %d)",
                  s.cas, s.vls, s.vmax, kSpeedOutsideS, athr ? "A/THR active" : "A/THR off", m);
    Fault(kSpeedOutside, s, what);
  }
  // the speed running away from its target where the pitch flies it (fast
  // against the trainee's thrust in a descent mode, or slow against its
  // want of thrust in a climb mode, it is the trainee's: a lever alone at
  // FLX/MCT or TOGA leaves the A/THR active and gives that lever's thrust)
  const bool pitchFliesSpeed = m == tr::kVertClb || m == tr::kVertOpenClb || m == tr::kVertOpenDes;
  const double err = s.cas - s.spdTarget, ktPerS = prevSample_.timeS < s.timeS && prevSample_.cas > 0
                                                       ? (s.cas - prevSample_.cas) / (s.timeS - prevSample_.timeS)
                                                       : 0.0;
  // (slow, a climb mode's with the A/THR off too where the levers give a
  // climb's thrust: its pitch keeps the speed down to its floor)
  const bool runsAway = pitchFliesSpeed && s.spdTarget > 0 && std::fabs(err) > kRunAwayKt &&
                        (err > 0 ? athr && ktPerS > kRunAwayKtPerS && !fastIsThrusts
                                 : (athr || speedOnPitchClimb) && ktPerS < -kRunAwayKtPerS && !slowIsThrusts);
  if (hold(kSpeedRunsAway, runsAway) > kRunAwayS) {
    std::snprintf(what, sizeof what, "CAS %.1f kt runs away from its target %.1f kt (%+.2f kt/s) for over %.0f s in vertical mode %d",
                  s.cas, s.spdTarget, ktPerS, kRunAwayS, m);
    Fault(kSpeedRunsAway, s, what);
  }
  // the FCU altitude passed: the side of it the aircraft was last seen on
  // (beyond the margin) left for the other one, in a mode that should have
  // captured it (the approach modes fly below it; with no mode the trainee
  // flies by hand), the FCU altitude unchanged for a while
  if (s.selAltFt != selAlt_) {
    selAlt_ = s.selAltFt;
    selAltChangeS_ = s.timeS;
    altSide_ = s.altFt > s.selAltFt + kAtAltFt ? 1 : s.altFt < s.selAltFt - kAtAltFt ? -1 : 0;
    selBehind_ = (s.vsFtMin > 0.0 && s.altFt > s.selAltFt + kAltPassedFt) ||
                 (s.vsFtMin < 0.0 && s.altFt < s.selAltFt - kAltPassedFt);
    levelledAtSel_ = false;
  }
  const double fromSel = s.altFt - s.selAltFt;
  const int32_t side = fromSel > kAltPassedFt ? 1 : fromSel < -kAltPassedFt ? -1 : 0;
  const bool approachMode = m == tr::kVertGsCapture || m == tr::kVertGsTrack || m == tr::kVertFinal ||
                            m == tr::kVertFlare || m == tr::kVertRollOut || m == tr::kVertLand;
  if (side != 0 && altSide_ != 0 && side != altSide_ && airborne && m != 0 && !approachMode &&
      s.timeS - selAltChangeS_ > kAltChangedS) {
    std::snprintf(what, sizeof what, "the FCU altitude %.0f ft passed: %.0f ft at %+.0f ft/min in vertical mode %d",
                  s.selAltFt, s.altFt, s.vsFtMin, m);
    Fault(kAltPassed, s, what);
  }
  if (side != 0) altSide_ = side;
  // where the capture had its time (the aircraft met the FCU altitude from
  // farther than it climbs or descends in kAltRoomS, the altitude set all
  // along), passing it by more than a check pilot's kAltOvershootFt
  // (an approach mode, or none, flies below it or by hand: no capture due)
  if (s.timeS == selAltChangeS_ || approachMode || m == 0) roomSide_ = 0;
  const double roomFt = std::max(kAltRoomMinFt, std::fabs(s.vsFtMin) * kAltRoomS / 60.0);
  if (std::fabs(fromSel) > roomFt) roomSide_ = fromSel > 0 ? 1 : -1;
  const int32_t overshoot = fromSel > kAltOvershootFt ? 1 : fromSel < -kAltOvershootFt ? -1 : 0;
  if (overshoot != 0 && roomSide_ != 0 && overshoot != roomSide_ && airborne && m != 0 && !approachMode) {
    std::snprintf(what, sizeof what,
                  "the FCU altitude %.0f ft overshot by %.0f ft at %+.0f ft/min in vertical mode %d after a capture "
                  "that had its time",
                  s.selAltFt, std::fabs(fromSel), s.vsFtMin, m);
    Fault(kAltOvershot, s, what);
  }
  // a climb mode, or DES, flown on away from the FCU altitude turned behind
  // the aircraft (its reversion to V/S never came); one passed is the rule
  // above's. (The take-off or go-around pitch climbs on past an FCU
  // altitude below; an open or expedited descent keeps its descent under
  // one turned above, the trainee's to pull.)
  const bool away = airborne && selBehind_ &&
                    ((climbMode && !srs && fromSel > kAltPassedFt && s.vsFtMin > 0.0) ||
                     (m == tr::kVertDes && fromSel < -kAltPassedFt && s.vsFtMin < 0.0));
  if (hold(kAwayFromFcuAlt, away) > kAwayFromFcuAltS) {
    std::snprintf(what, sizeof what,
                  "vertical mode %d flown on away from the FCU altitude %.0f ft for over %.0f s: %.0f ft at %+.0f ft/min",
                  m, s.selAltFt, kAwayFromFcuAltS, s.altFt, s.vsFtMin);
    Fault(kAwayFromFcuAlt, s, what);
  }
  // level at it: leaving it either way passes nothing (a V/S pulled there
  // has nothing to capture), but in a mode that should have held it
  if (std::fabs(fromSel) <= kAtAltFt && std::fabs(s.vsFtMin) < kAtAltLevelFtMin) altSide_ = roomSide_ = 0;
  FcuAltitudeKeptOnceLevelled(s);
  // a constraint of the descent passed below: the floor the constraints
  // ahead hold the aircraft at, left downward by more than the margin in a
  // managed descent after the aircraft was at or above it (a descent of the
  // trainee's own below it, or one begun below it, has nothing to hold)
  const bool managedDescent = m == tr::kVertDes || m == tr::kVertFinal;
  if (s.cstrFloorFt != cstrFloor_) {
    cstrFloor_ = s.cstrFloorFt;
    cstrChangeS_ = s.timeS;
    cstrAbove_ = false;
  }
  if (cstrFloor_ > 0) {
    const double fromCstr = s.altFt - cstrFloor_;
    if (fromCstr >= -kAtAltFt) cstrAbove_ = true;
    else if (!managedDescent) cstrAbove_ = false;
    // (passed below within the time given after a change: given up, no
    // longer due)
    if (cstrAbove_ && airborne && managedDescent && fromCstr < -kCstrPassedFt) {
      if (s.timeS - cstrChangeS_ <= kCstrChangedS) {
        cstrAbove_ = false;
      } else {
        std::snprintf(what, sizeof what,
                      "the constraint %.0f ft at %.7s passed below: %.0f ft at %+.0f ft/min in vertical mode %d",
                      cstrFloor_, s.cstrIdent, s.altFt, s.vsFtMin, m);
        Fault(kCstrPassed, s, what);
      }
    }
  }
  // ALT shown only while the altitude is held, or given away for speed
  // under VminAp on a path no steeper than the hold's protection flies (as
  // a V/S climb's protection descends)
  const bool alt = m == tr::kVertAlt || m == tr::kVertCrzAlt || m == tr::kVertCstrAlt;
  const bool altGivesForSpeed = s.vminAp > 0 && s.cas < s.vminAp + kAltGivesSlackKt && s.vsFtMin < 0 &&
                                s.fpaDeg >= -kAltGivesMostDeg;
  if (hold(kAltNotHeld, airborne && alt && std::fabs(s.vsFtMin) > kAltHeldFtMin && !altGivesForSpeed) > kAltHeldS) {
    std::snprintf(what, sizeof what, "vertical mode %d (ALT) shown at %+.0f ft/min for over %.0f s", m, s.vsFtMin,
                  kAltHeldS);
    Fault(kAltNotHeld, s, what);
  }
  // an autopilot asked for: engaged, or a message says why not
  if (s.apAsked && !apPending_) {
    apPending_ = true;
    apAskS_ = s.timeS;
    apMessagesAtAsk_ = s.apMessages;
  }
  if (apPending_ && s.timeS - apAskS_ >= kApAnswerS - 1e-9) {
    apPending_ = false;
    if (!s.apEngaged && s.apMessages == apMessagesAtAsk_) {
      std::snprintf(what, sizeof what, "autopilot push-button pressed at %.1f s: no autopilot engaged, no message says why",
                    apAskS_);
      Fault(kApSilent, s, what);
    }
  }
  // the take-off roll, on the runway's course
  if (s.acState >= MODELAV_STATE_TAKEOFF && s.acState < MODELAV_STATE_AIRBORNE) {
    if (!s.depRwy) {
      Fault(kRollOffCourse, s, "take-off roll without a departure runway");
    } else if (std::fabs(Off180(s.heading - s.depCourse)) > kRollCourseDeg) {
      std::snprintf(what, sizeof what, "take-off roll on heading %.1f, the runway's course %.1f", s.heading,
                    s.depCourse);
      Fault(kRollOffCourse, s, what);
    }
  }
  // the touchdown: past the destination runway's threshold, short of its
  // end, near its centreline (a flat earth over a runway's length)
  if (s.destRwy) {
    dest_ = s;
    destKnown_ = true;
  }
  if (prevState_ == MODELAV_STATE_AIRBORNE && s.acState < MODELAV_STATE_AIRBORNE) {
    if (!destKnown_) {
      Fault(kTouchdownOff, s, "touchdown without a destination runway");
    } else {
      constexpr double kMPerNm = 1852.0;
      const OffsetNm at = NmFrom(s.lat, s.lng, dest_.destLat, dest_.destLng);
      const double along = at.Along(dest_.destCourse) * kMPerNm;
      const double across = at.Right(dest_.destCourse) * kMPerNm;
      if (along < 0 || along > dest_.destLengthM || std::fabs(across) > kRunwayHalfWidthM) {
        std::snprintf(what, sizeof what, "touchdown %.0f m along runway (%.0f m long), %.0f m off its centreline",
                      along, dest_.destLengthM, across);
        Fault(kTouchdownOff, s, what);
      }
    }
    // (the last airborne cycle's sink and bank: the touchdown's own cycle
    // has the wheels on the ground)
    if (!prevSample_.gearDown || prevSample_.vsFtMin < -kTouchdownSinkFtMin ||
        std::fabs(prevSample_.bankDeg) > kTouchdownBankDeg) {
      std::snprintf(what, sizeof what, "touchdown with the gear %s at %+.0f ft/min, bank %.1f degrees",
                    prevSample_.gearDown ? "down" : "up", prevSample_.vsFtMin, prevSample_.bankDeg);
      Fault(kTouchdownHard, s, what);
    }
    // the pitch: the main gear first, the tail clear of the runway
    if (prevSample_.pitchDeg < 0 ||
        (prevSample_.tailStrikeDeg > 0 && prevSample_.pitchDeg > prevSample_.tailStrikeDeg)) {
      std::snprintf(what, sizeof what, "touchdown at a pitch of %+.1f degrees (%s)", prevSample_.pitchDeg,
                    prevSample_.pitchDeg < 0 ? "nose first" : "past the tail strike pitch");
      Fault(kTouchdownPitch, s, what);
    }
  }
  // the check pilot's rules
  // (a TO's altitude constraint is due from the moment the fix became the
  // TO or the constraint was last typed, whichever was later)
  // (a fix of the same ident elsewhere, a DIR TO one of duplicate names,
  // is a new TO too: its distance jumps)
  const bool toMoved = prevSample_.acState == MODELAV_STATE_AIRBORNE && airborne &&
                       std::fabs(s.distToGoNm - prevSample_.distToGoNm) > kToMovedNm;
  if (std::strncmp(s.toIdent, prevSample_.toIdent, sizeof s.toIdent) != 0 || toMoved) {
    toChangeS_ = s.timeS;
    prevCstrDueS_ = cstrDueS_;
    prevCstrDueAlt_ = cstrDueAlt_;
    cstrDueS_ = s.timeS;
    cstrDueAlt_ = s.altFt;
  } else if (s.toCstrKind != prevSample_.toCstrKind || s.toCstr1Ft != prevSample_.toCstr1Ft ||
             s.toCstr2Ft != prevSample_.toCstr2Ft) {
    cstrDueS_ = s.timeS;
    cstrDueAlt_ = s.altFt;
  }
  if (prevState_ < MODELAV_STATE_AIRBORNE && airborne) airborneS_ = s.timeS;
  if (!airborne) airborneS_ = -1e9;
  const bool turning = std::fabs(s.bankDeg) > kTurningDeg;
  NavOffItsLeg(s, turning);
  FixPassedWithoutSequencing(s, turning);
  LocalizerTakenFlyingAway(s);
  LocalizerNotFollowed(s);
  LocalizerCaptureLeavesTheBeam(s);
  GlideSlopeNotFollowed(s);
  GlideSlopeCaptureLeavesTheBeam(s);
  ConstraintCrossedAboveItsCeiling(s);
  ManagedSpeedOverItsLimit(s);
  FixPassedFasterThanItsConstraint(s);
  MoreEnergyThanTheThrustGives(s);
  GoAroundNotClimbing(s);
  HoldFlownOutsideItsRacetrack(s);
  CaptureLevelsOffGently(s);
  AthrLetTheSpeedGo(s);
  DesRanPastItsSpeedMargin(s);
  prevSample_ = s;
  prevState_ = s.acState;
  // the phase back to the one it left a moment ago, with nothing done
  if (phase_ >= 0 && s.phase != phase_) {
    if (s.phase == phaseLeft_ && s.timeS - phaseChangeS_ <= kPhaseBackS + 1e-9 && !s.trainee) {
      std::snprintf(what, sizeof what, "flight phase %d back to %d %.1f s after it left it, with no trainee action",
                    phase_, s.phase, s.timeS - phaseChangeS_);
      Fault(kPhaseBack, s, what);
    }
    phaseLeft_ = phase_;
    phaseChangeS_ = s.timeS;
  }
  phase_ = s.phase;
}

namespace {
constexpr int32_t kGuidDirTo = 30, kGuidRadialOut = 32, kLegDirect = 6;
// The speed is the managed one the A/THR holds: not EXPED's, which flies
// its own, nor, in a descent mode, the speed a lever at FLX/MCT or above
// runs up with its own thrust: the trainee's. That lever gives its own
// thrust only where the FMA's thrust column shows the levers' (MCT, FLX,
// TOGA); at THR CLB, IDLE or the speed law the A/THR holds the speed, and a
// climb mode's pitch holds it against any thrust.
bool AthrHoldsTheManagedSpeed(const Envelope::Sample& x) {
  namespace tr = steerer_traits;
  const bool exped = x.vertMode == tr::kVertExpClb || x.vertMode == tr::kVertExpDes;
  const bool descent = x.vertMode == tr::kVertDes || x.vertMode == tr::kVertOpenDes;
  const bool leversThrust = x.leverMct && x.thrLevers && descent;
  return x.acState == MODELAV_STATE_AIRBORNE && x.managedSpeed && x.athrActive && !exped && !leversThrust;
}
// The plan element's altitude constraint kinds with a ceiling (at or
// below, at, in the climb and the descent; a window) and its altitude.
// The climb's kinds hold in a climb, the descent's in a descent: a climb
// constraint left behind in the descent (typed on VERT REV in the climb)
// holds nothing there.
double CeilingFt(int32_t kind, double alt1, double alt2, bool climb) {
  switch (kind) {
    case 2: case 3: return climb ? alt1 : -1.0;
    case 5: case 6: return climb ? -1.0 : alt1;
    case 7: return std::max(alt1, alt2);
    default: return -1.0;
  }
}
// DES above the TO's own altitude ceiling puts the height first only while
// it dives for it: on a path at least as steep as the one idle thrust holds
// the speed on (within kClimbShortDeg), where its speed runs over the
// target as the law lets it. Flatter, its speed over the target buys no
// height: no excuse. (A sample written by hand with no energy read is
// taken at its word.)
bool DesDivesForTheCeiling(const Envelope::Sample& x) {
  const double ceiling = std::max(CeilingFt(x.toCstrKind, x.toCstr1Ft, x.toCstr2Ft, false),
                                  CeilingFt(x.toCstrKind, x.toCstr1Ft, x.toCstr2Ft, true));
  const bool above = x.vertMode == steerer_traits::kVertDes && ceiling > 0 && x.altFt > ceiling + Envelope::kAtAltFt;
  return above && (!x.energyKnown || x.fpaDeg <= x.idlePathDeg + Envelope::kClimbShortDeg);
}
}  // namespace

// "Off the leg in NAV": the cross track beyond its bound, or on a direct
// to a fix (a DF leg, a DIR TO) the track away from the fix, outside a
// turn's transition and the turn onto a new leg; and the turn onto a
// direct to a fix made the wrong way, or not closing on the fix's bearing
// within the turn's time.
void Envelope::NavOffItsLeg(const Sample& s, bool turning) {
  namespace tr = steerer_traits;
  const bool navNow = s.acState == MODELAV_STATE_AIRBORNE && s.latMode == tr::kLatNav && !s.holdActive;
  // (a DIR TO flies to its point, one the plan names by its altitude too;
  // a DF leg of the plan flies at its fix after a forced turn, else along
  // the line from its FROM like any leg, intercepting it)
  const bool direct = s.guidMode == kGuidDirTo || (s.legKind == kLegDirect && s.fromFlyOver &&
                                                   std::isalpha(static_cast<unsigned char>(s.toIdent[0])) != 0);
  const double toFix = Off180(s.toBearingDeg - s.trackDeg);
  const double offDeg = std::fabs(toFix);
  // the turn a new leg or direct asks (NAV engaged, the TO changed, a
  // direct begun): from the track onto the fix's bearing or the leg's
  // course, at 25 degrees of bank at the ground speed, with the roll in and
  // out; the grace is that turn's time
  const Sample& p = prevSample_;
  const bool prevNav = p.acState == MODELAV_STATE_AIRBORNE && p.latMode == tr::kLatNav && !p.holdActive;
  if (navNow && (!prevNav || toChangeS_ == s.timeS || (direct && p.guidMode != s.guidMode))) {
    turnAskedDeg_ = direct ? toFix : Off180(s.legCourseDeg - s.trackDeg);
    const double degPerS = kTurnRateKtDegPerS / std::max(s.gsKt, kTurnSlowestKt);
    turnUntilS_ = s.timeS + std::fabs(turnAskedDeg_) / degPerS * kTurnTimeFactor + kTurnRollS;
    turnDirect_ = direct;
    turnLeg_ = !direct;
    // (a leg whose TO is nearer ahead along its course than the turn onto
    // it and a 45 degree intercept of its cross track take cannot be joined
    // before the point: NAV flies to the point, and the short way to its
    // bearing is as sound as the short way to the course)
    const double ahead = s.distToGoNm * std::cos(Off180(s.toBearingDeg - s.legCourseDeg) * OffsetNm::kDegToRad);
    const double half = std::min(std::fabs(turnAskedDeg_), 170.0) * 0.5 * OffsetNm::kDegToRad;
    turnToPointDeg_ =
        !direct && ahead < TurnRadiusNm(s.gsKt) * std::tan(half) + std::fabs(s.xtkNm) ? toFix : 0.0;
    turnEndJudged_ = false;
    turnAtFix_ = false;
  }
  if (navNow && direct && offDeg <= kAtFixDeg) turnAtFix_ = true;
  const bool inTurn = s.timeS <= turnUntilS_;
  // (within two turn radii and a mile of the fix, its bearing swings faster
  // than any turn follows it: passed close, flown over)
  const bool far = s.distToGoNm > kFixBehindNm + 2.0 * TurnRadiusNm(s.gsKt);
  // (flown at the fix, then within the anticipation of the turn after it,
  // with the roll's distance: that turn begun)
  const bool nextTurn = turnAtFix_ && s.distToGoNm <= s.turnAnticipNm + s.gsKt * kTurnRollS / 3600.0;
  if (navNow && direct && turnDirect_ && far && inTurn && !nextTurn && std::fabs(turnAskedDeg_) < kEitherWayDeg &&
      offDeg > std::fabs(turnAskedDeg_) + kWrongWayDeg) {
    // (the wrong way: the track turned away from the fix beyond the turn
    // first asked, unless that was about a reversal, either way good)
    char what[200];
    std::snprintf(what, sizeof what,
                  "NAV direct to %.7s turned the wrong way: track %.0f, %.0f degrees off its bearing %.0f, where "
                  "the turn asked %+.0f",
                  s.toIdent, s.trackDeg, offDeg, s.toBearingDeg, turnAskedDeg_);
    Fault(kDirectWrongWay, s, what);
  }
  // (the turn's time over, judged once then: the track on the fix's
  // bearing, but near the fix, where its bearing swings, or turning onto
  // the leg after it)
  if (!inTurn && !turnEndJudged_) {
    turnEndJudged_ = true;
    if (navNow && direct && turnDirect_ && far && offDeg > kOffDirectDeg &&
        s.distToGoNm > kFixBehindNm + 2.0 * s.turnAnticipNm) {
      char what[200];
      std::snprintf(what, sizeof what,
                    "NAV direct to %.7s on track %.0f, %.0f degrees off its bearing %.0f, after the turn's time "
                    "(%+.0f degrees asked)",
                    s.toIdent, s.trackDeg, offDeg, s.toBearingDeg, turnAskedDeg_);
      Fault(kDirectNotClosing, s, what);
    }
  }
  const bool nav = navNow && !inTurn && !turning;
  // (coming back to the leg, an intercept, is no fault)
  const bool closing = s.timeS > p.timeS &&
                       (std::fabs(p.xtkNm) - std::fabs(s.xtkNm)) / (s.timeS - p.timeS) * 60.0 >= kClosingNmMin;
  // The turn onto a new leg (not a direct): within its time the track
  // never farther off the leg's course than the turn first asked by more
  // than kWrongWayDeg, opening from the leg (the wrong way round; a turn
  // of kEitherWayDeg or more may go either way; beyond the course toward
  // the leg is its intercept). A leg of a place (not an altitude the SID
  // climbs to, nor a radial flown out, nor a hold's entry ahead), until the
  // turn at its end begins. A leg that cannot be joined before its TO may
  // instead be turned onto the short way toward the point's bearing.
  const bool place = std::isalpha(static_cast<unsigned char>(s.toIdent[0])) != 0;
  const bool legJudged = navNow && !direct && turnLeg_ && place && s.guidMode != kGuidRadialOut && !s.holdEntryAhead &&
                         s.distToGoNm > s.turnAnticipNm + s.gsKt * kTurnRollS / 3600.0;
  const double offCourse = Off180(s.trackDeg - s.legCourseDeg);
  // (the aircraft right of the leg has a positive cross track)
  const bool opening = s.xtkNm * offCourse > 0.0;
  const bool pointWrongWay = turnToPointDeg_ == 0.0 || offDeg > std::fabs(turnToPointDeg_) + kWrongWayDeg;
  if (legJudged && inTurn && std::fabs(turnAskedDeg_) < kEitherWayDeg &&
      std::fabs(offCourse) > std::fabs(turnAskedDeg_) + kWrongWayDeg && opening && pointWrongWay) {
    char what[200];
    std::snprintf(what, sizeof what,
                  "NAV turned the wrong way onto its leg to %.7s: track %.0f, %.0f degrees off its course %.0f, "
                  "where the turn asked %+.0f, %.2f NM off it",
                  s.toIdent, s.trackDeg, std::fabs(offCourse), s.legCourseDeg, turnAskedDeg_, s.xtkNm);
    Fault(kLegTurnWrongWay, s, what);
  }
  // "NAV does not hold its leg": settled after the turn onto it, its
  // cross track kept within kSettledNm (a NAV with no cross-track
  // correction rolls out beside the leg and stays there)
  const bool unsettled = legJudged && !turning && s.timeS > turnUntilS_ + kSettleS &&
                         std::fabs(s.xtkNm) > kSettledNm && !closing;
  if (Hold(kNavNotSettled, unsettled, s) > kOffLegS) {
    char what[200];
    std::snprintf(what, sizeof what,
                  "NAV %.2f NM beside its leg to %.7s for over %.0f s, %.0f s after the turn onto it, track %.0f, "
                  "course %.0f",
                  s.xtkNm, s.toIdent, kOffLegS, s.timeS - turnUntilS_, s.trackDeg, s.legCourseDeg);
    Fault(kNavNotSettled, s, what);
  }
  const bool off = nav && (direct ? offDeg > kOffDirectDeg && s.distToGoNm > kFixBehindNm
                                  : std::fabs(s.xtkNm) > kOffLegNm && !closing);
  if (Hold(kOffTheLeg, off, s) > kOffLegS) {
    char what[200];
    if (direct)
      std::snprintf(what, sizeof what, "NAV direct to %.7s on track %.0f, %.0f degrees off its bearing %.0f, for over %.0f s",
                    s.toIdent, s.trackDeg, offDeg, s.toBearingDeg, kOffLegS);
    else
      std::snprintf(what, sizeof what, "NAV %.2f NM off its leg to %.7s for over %.0f s, track %.0f (leg %d)",
                    s.xtkNm, s.toIdent, kOffLegS, s.trackDeg, s.legKind);
    Fault(kOffTheLeg, s, what);
  }
}

// The standard atmosphere's pressure over sea level's, and its speed of
// sound over sea level's squared, at a pressure altitude (ft).
namespace {
double PressureRatio(double altFt) {
  return altFt < 36089.24 ? std::pow(1.0 - 6.87559e-6 * altFt, 5.25588)
                          : 0.223361 * std::exp(-(altFt - 36089.24) / 20805.8);
}
double TempRatio(double altFt) { return altFt < 36089.24 ? 1.0 - 6.87559e-6 * altFt : 0.751865; }
constexpr double kSeaLevelSoundKt = 661.4786;
}  // namespace

double Envelope::TasKt(double casKt, double altFt) {
  const double c = casKt / kSeaLevelSoundKt;
  const double impact = std::pow(1.0 + 0.2 * c * c, 3.5) - 1.0;  // over sea level's pressure
  const double mach = std::sqrt(5.0 * (std::pow(impact / PressureRatio(altFt) + 1.0, 1.0 / 3.5) - 1.0));
  return mach * kSeaLevelSoundKt * std::sqrt(TempRatio(altFt));
}

double Envelope::CasOfMachKt(double mach, double altFt) {
  const double impact = PressureRatio(altFt) * (std::pow(1.0 + 0.2 * mach * mach, 3.5) - 1.0);
  return kSeaLevelSoundKt * std::sqrt(5.0 * (std::pow(impact + 1.0, 1.0 / 3.5) - 1.0));
}

// The maximum holding speeds of the published table: 230 kt up to 14000 ft,
// 240 kt up to 20000 ft, 265 kt up to 34000 ft, Mach 0.83 above.
double Envelope::MaxHoldSpeedKt(double altFt) {
  if (altFt <= 14000.0) return 230.0;
  if (altFt <= 20000.0) return 240.0;
  if (altFt <= 34000.0) return 265.0;
  return CasOfMachKt(0.83, altFt);
}

double Envelope::HighestHoldSpeedKt(double lowFt, double highFt) {
  double kt = std::max(MaxHoldSpeedKt(lowFt), MaxHoldSpeedKt(highFt));
  // (the table steps up at its altitudes; above 34000 ft Mach 0.83 is
  // fewer knots the higher it is flown)
  for (double edge : {14000.0, 20000.0, 34000.0, 34000.5})
    if (edge > lowFt && edge < highFt) kt = std::max(kt, MaxHoldSpeedKt(edge));
  return kt;
}

// "You left the hold's protected area": the laps (not the entry) flown more
// than a bound outside the racetrack the hold's fix, inbound course, leg and
// turn draw, its turns at the hold speed's.
void Envelope::HoldFlownOutsideItsRacetrack(const Sample& s) {
  namespace tr = steerer_traits;
  const Sample& p = prevSample_;
  // (the hold speed: the table's, the highest since the hold became active;
  // in the climb the highest up to where the climb was to be at the hold)
  holdSpdHighKt_ = s.holdActive ? std::max(holdSpdHighKt_, MaxHoldSpeedKt(s.altFt)) : 0.0;
  double holdSpd = holdSpdHighKt_;
  if (s.phase == PHASE_CLIMB)
    holdSpd = std::max(holdSpd, HighestHoldSpeedKt(s.altFt, std::max({s.altFt, s.holdPredAltFt, s.crzAltFt})));
  const double tas = TasKt(std::max(holdSpd, 1.0), std::max(s.altFt, 0.0));
  const double radius = tas * tas / (68624.0 * std::tan(kHoldBankDeg * OffsetNm::kDegToRad));
  // (where the aircraft is: along the inbound course past the fix, toward
  // the holding side of the inbound course, and outside the racetrack)
  const double side = s.holdRight ? 1.0 : -1.0;
  double along = 0, toSide = 0, outNm = 0;
  if (s.holdKnown) {
    const OffsetNm at = NmFrom(s.lat, s.lng, s.holdFixLat, s.holdFixLng);
    along = at.Along(s.holdInboundDeg);
    toSide = at.Right(s.holdInboundDeg) * side;
    const double dAlong = along > 0 ? along : (along < -s.holdLegNm ? along + s.holdLegNm : 0.0);
    outNm = std::hypot(dAlong, toSide - radius) - radius;
  }
  // (the fix passed on the inbound leg, seen from the positions: abeam it
  // on a track near the inbound course, within the racetrack's width and
  // the bound either side)
  const bool sameHold = s.holdKnown && p.holdKnown && s.holdFixLat == p.holdFixLat && s.holdFixLng == p.holdFixLng &&
                        s.holdInboundDeg == p.holdInboundDeg;
  bool inboundPassage = false;
  if (sameHold && !s.holdAhead) {
    const OffsetNm was = NmFrom(p.lat, p.lng, s.holdFixLat, s.holdFixLng);
    inboundPassage = was.Along(s.holdInboundDeg) < 0 && along >= 0 &&
                     std::fabs(Off180(s.trackDeg - s.holdInboundDeg)) <= kInboundTrackDeg &&
                     toSide >= -kOutsideHoldNm && toSide <= 2.0 * radius + kOutsideHoldNm;
  }
  // (the laps flown on a speed the trainee's own hand set: the managed speed
  // the A/THR holds given up since a speed or thrust control was worked)
  const bool athrManaged = AthrHoldsTheManagedSpeed(s);
  if (athrManaged) speedByHand_ = false;
  else if (s.speedAsked) speedByHand_ = true;
  const bool overHoldSpd = s.cas > holdSpd + kHoldFastKt;
  if (overHoldSpd && !athrManaged && speedByHand_) holdFastByTrainee_ = true;
  else if (!overHoldSpd || s.spdTarget > holdSpd + kHoldFastKt) holdFastByTrainee_ = false;
  HoldEnteredAgainstItsSector(s, radius);
  const bool nav = s.acState == MODELAV_STATE_AIRBORNE && s.latMode == tr::kLatNav;
  if (!s.holdActive || !s.holdKnown || s.holdAhead || !nav || holdFastByTrainee_ || !sameHold) holdLaps_ = false;
  else if (inboundPassage) holdLaps_ = true;
  const bool laps = nav && holdLaps_;
  // "You flew away from the hold": active, its fix behind (sequenced), in
  // NAV, the fix not passed on the inbound leg, nor come within kEntryFixNm
  // of, within two circuits and kEntryMoreNm flown (the entry's room) since
  // the hold's fix was left or
  // last passed inbound (or the entry's own rule, at the hold speed, ended):
  // a hold flown away on a heading, or drawn beside its fix, never comes
  // back to it, and no lap is ever judged. (The highest speed flown since,
  // where over the hold speed, draws the circuit at its own radius.)
  const bool watched = s.holdActive && s.holdKnown && !s.holdAhead && nav && sameHold;
  // (an entry under way, at the hold speed, is the entry's rule's to judge;
  // back within kEntryFixNm of the fix, on any track, the hold came back)
  const double fromFixNm = s.holdKnown ? std::hypot(NmFrom(s.lat, s.lng, s.holdFixLat, s.holdFixLng).north,
                                                    NmFrom(s.lat, s.lng, s.holdFixLat, s.holdFixLng).east)
                                       : 0.0;
  if (!watched || inboundPassage || fromFixNm <= kEntryFixNm || (entry_ && !entryFast_)) {
    holdAwayNm_ = 0;
    holdAwayKt_ = 0;
  } else {
    holdAwayNm_ += s.gsKt * s.dtS / 3600.0;
    holdAwayKt_ = std::max(holdAwayKt_, s.cas);
  }
  {
    const double flownTas = TasKt(std::max({holdSpd, holdAwayKt_, 1.0}), std::max(s.altFt, 0.0));
    const double flownRadius = flownTas * flownTas / (68624.0 * std::tan(kHoldBankDeg * OffsetNm::kDegToRad));
    const double circuitNm = 2.0 * s.holdLegNm + 2.0 * 3.14159265358979 * flownRadius;
    if (watched && holdAwayNm_ > 2.0 * circuitNm + kEntryMoreNm) {
      const OffsetNm at = NmFrom(s.lat, s.lng, s.holdFixLat, s.holdFixLng);
      char what[220];
      std::snprintf(what, sizeof what,
                    "the hold at %.7s flown away: its fix not passed inbound in %.1f NM flown (two circuits %.1f NM), "
                    "%.1f NM from it on track %.0f (inbound %.0f)",
                    s.holdIdent, holdAwayNm_, 2.0 * circuitNm, std::hypot(at.north, at.east), s.trackDeg,
                    s.holdInboundDeg);
      Fault(kHoldFlownAway, s, what);
    }
  }
  if (Hold(kOutsideTheHold, laps && outNm > kOutsideHoldNm, s) > kOutsideHoldS) {
    char what[200];
    std::snprintf(what, sizeof what,
                  "the hold at %.7s flown %.1f NM outside its racetrack (inbound %.0f, %s turns, leg %.1f NM, radius %.1f NM) for over %.0f s",
                  s.holdIdent, outNm, s.holdInboundDeg, s.holdRight ? "right" : "left", s.holdLegNm, radius,
                  kOutsideHoldS);
    Fault(kOutsideTheHold, s, what);
  }
  // "You asked for the exit and it went round again": the fix passed on
  // the inbound leg with IMM EXIT asked, and the hold still flown the
  // outbound turn's first seconds after it
  if (inboundPassage && s.holdActive && p.holdExit) exitLapS_ = s.timeS;
  if (!s.holdActive || !sameHold) exitLapS_ = -1;
  if (exitLapS_ >= 0 && s.timeS - exitLapS_ > kVsHoldS) {
    exitLapS_ = -1;
    char what[160];
    std::snprintf(what, sizeof what, "IMM EXIT asked in the hold at %.7s, and the aircraft flew on into another lap",
                  s.holdIdent);
    Fault(kHoldExitIgnored, s, what);
  }
  // "The hold is flown too fast": its laps on the managed speed with a
  // target over the hold speed
  const bool fast = laps && s.managedSpeed && s.spdTarget > holdSpd + kHoldOverKt;
  if (Hold(kHoldTooFast, fast, s) > kHoldOverS) {
    char what[160];
    std::snprintf(what, sizeof what, "the hold at %.7s flown on a managed target of %.0f kt, its hold speed %.0f kt, for over %.0f s",
                  s.holdIdent, s.spdTarget, holdSpd, kHoldOverS);
    Fault(kHoldTooFast, s, what);
  }
}

// "You entered the hold the wrong way": the entry flown from the fix against
// the sector the track to the fix put it in (a parallel entry's turn back
// against the hold's turn, a direct or teardrop one's with it), wide of the
// racetrack, or not back on the inbound leg within its distance.
void Envelope::HoldEnteredAgainstItsSector(const Sample& s, double radiusNm) {
  namespace tr = steerer_traits;
  const Sample& p = prevSample_;
  const bool nav = s.acState == MODELAV_STATE_AIRBORNE && s.latMode == tr::kLatNav && s.holdKnown;
  const bool sameFix = nav && p.holdKnown && s.holdFixLat == p.holdFixLat && s.holdFixLng == p.holdFixLng &&
                       s.holdInboundDeg == p.holdInboundDeg && p.latMode == tr::kLatNav;
  const double fixNm = s.holdKnown ? std::hypot(NmFrom(s.lat, s.lng, s.holdFixLat, s.holdFixLng).north,
                                                NmFrom(s.lat, s.lng, s.holdFixLat, s.holdFixLng).east)
                                   : -1.0;
  if (!sameFix) {
    // (a new hold, NAV engaged again or given up: a new entry, judged only
    // when flown from the fix on in NAV)
    entry_ = false;
    entryDone_ = !nav || !s.holdAhead;
    holdFixPrevNm_ = fixNm;
    entryPrevTrack_ = s.trackDeg;
    Hold(kHoldEntryWide, false, s);
    return;
  }
  const double side = s.holdRight ? 1.0 : -1.0;
  const OffsetNm at = NmFrom(s.lat, s.lng, s.holdFixLat, s.holdFixLng);
  const double along = at.Along(s.holdInboundDeg), toSide = at.Right(s.holdInboundDeg) * side;
  // (the fix passed: the closest approach to it, within the bound)
  if (!entry_ && !entryDone_ && holdFixPrevNm_ >= 0 && holdFixPrevNm_ <= kEntryFixNm && fixNm > holdFixPrevNm_) {
    entry_ = true;
    // the sector's angle: the track to the fix against the inbound course,
    // measured the hold's way round
    double a = std::fmod((s.trackDeg - s.holdInboundDeg) * side + 720.0, 360.0);
    entryAngleDeg_ = a;
    entryTurnDeg_ = 0;
    entryFlownNm_ = 0;
    entryFast_ = false;
    entryRunNm_ = entryRunDegNm_ = 0;
    entryWide_ = false;
  }
  holdFixPrevNm_ = fixNm;
  const double turned = Off180(s.trackDeg - entryPrevTrack_) * side;
  entryPrevTrack_ = s.trackDeg;
  if (!entry_) {
    Hold(kHoldEntryWide, false, s);
    return;
  }
  entryTurnDeg_ += turned;
  // (flown over the hold speed by the trainee's hand, its turns are wider
  // than the racetrack drawn: the entry's room and distance are judged
  // again from the moment it is back at the hold speed)
  if (holdFastByTrainee_) {
    entryFlownNm_ = 0;
    entryFast_ = true;
    Hold(kHoldEntryWide, false, s);
  } else {
    entryFlownNm_ += s.gsKt * s.dtS / 3600.0;
    // (the outbound run: flown straight on a track near the outbound
    // course, measured off the inbound the hold's way round)
    const double rel = std::fmod((s.trackDeg - s.holdInboundDeg) * side + 720.0, 360.0);
    if (std::fabs(s.bankDeg) <= kTurningDeg && rel >= kEntryRunFromDeg && rel <= kEntryRunToDeg) {
      entryRunNm_ += s.gsKt * s.dtS / 3600.0;
      entryRunDegNm_ += rel * s.gsKt * s.dtS / 3600.0;
    }
  }
  const double dAlong = along > 0 ? along : (along < -s.holdLegNm ? along + s.holdLegNm : 0.0);
  const double outNm = std::hypot(dAlong, toSide - radiusNm) - radiusNm;
  const double roomNm = kOutsideHoldNm + 2.0 * radiusNm;
  const double circuitNm = 2.0 * s.holdLegNm + 2.0 * 3.14159265358979 * radiusNm;
  char what[240];
  if (Hold(kHoldEntryWide, outNm > roomNm && !holdFastByTrainee_, s) > kOutsideHoldS) {
    std::snprintf(what, sizeof what,
                  "the hold at %.7s entered %.1f NM outside its racetrack (inbound %.0f, %s turns, radius %.1f NM) for over %.0f s",
                  s.holdIdent, outNm, s.holdInboundDeg, s.holdRight ? "right" : "left", radiusNm, kOutsideHoldS);
    Fault(kHoldEntryWide, s, what);
    entryWide_ = true;
  }
  // (back on the inbound leg: abeam the fix on a track near the inbound course)
  const OffsetNm was = NmFrom(p.lat, p.lng, s.holdFixLat, s.holdFixLng);
  const bool back = was.Along(s.holdInboundDeg) < 0 && along >= 0 &&
                    std::fabs(Off180(s.trackDeg - s.holdInboundDeg)) <= kInboundTrackDeg &&
                    (entryFlownNm_ > radiusNm || entryFast_);
  if (!back && !holdFastByTrainee_ && entryFlownNm_ > 2.0 * circuitNm + kEntryMoreNm) {
    entry_ = false, entryDone_ = true;
    std::snprintf(what, sizeof what,
                  "the hold at %.7s entered from a track %.0f degrees off its inbound course and not back on its "
                  "inbound leg after %.1f NM (two circuits %.1f NM)",
                  s.holdIdent, entryAngleDeg_, entryFlownNm_, 2.0 * circuitNm);
    Fault(kHoldEntryWide, s, what);
    return;
  }
  if (!back) return;
  entry_ = false, entryDone_ = true;
  // (an entry flown partly over the hold speed by the trainee's hand turns
  // as that speed lets it: its sector is not judged)
  if (entryFast_) return;
  // the sector, each edge with its slack: direct 290..110 through 0,
  // teardrop 110..180, parallel 180..290 (the hold's way round)
  const double a = entryAngleDeg_;
  const auto near = [a](double edge) { return std::fabs(Off180(a - edge)) <= kEntrySlackDeg; };
  const bool parallel = a > 180.0 && a < 290.0;
  const bool edge = near(180.0) || near(290.0);
  if (edge) return;
  const bool wrong = parallel ? entryTurnDeg_ >= kEntryTurnDeg : entryTurnDeg_ <= -kEntryTurnDeg;
  if (wrong) {
    std::snprintf(what, sizeof what,
                  "the hold at %.7s entered from a track %.0f degrees off its inbound course (%s turns: a %s entry) "
                  "turning %+.0f degrees the hold's way",
                  s.holdIdent, a, s.holdRight ? "right" : "left",
                  parallel ? "parallel" : (a >= 110.0 && a <= 180.0 ? "teardrop" : "direct"), entryTurnDeg_);
    Fault(kHoldEntryWrongWay, s, what);
    return;
  }
  // A direct and a teardrop entry both turn the hold's way: their outbound
  // runs tell them apart, the direct one along the outbound course (180
  // degrees off the inbound), the teardrop 30 degrees off it toward the
  // holding side (150). The run's mean track against kEntryRunSplitDeg,
  // away from the sector's edge at 110 degrees.
  // (an entry already judged wide: its run is no outbound leg)
  if (parallel || near(110.0) || entryRunNm_ < kEntryRunNm || entryWide_) return;
  const double run = entryRunDegNm_ / entryRunNm_;
  const bool teardropSector = a >= 110.0 && a <= 180.0, teardropFlown = run < kEntryRunSplitDeg;
  if (teardropSector != teardropFlown) {
    std::snprintf(what, sizeof what,
                  "the hold at %.7s entered from a track %.0f degrees off its inbound course (%s turns: a %s entry) "
                  "with an outbound run %.0f degrees off it (%.1f NM): a %s entry",
                  s.holdIdent, a, s.holdRight ? "right" : "left", teardropSector ? "teardrop" : "direct", run,
                  entryRunNm_, teardropFlown ? "teardrop" : "direct");
    Fault(kHoldEntryWrongType, s, what);
  }
}

// "You flew past the fix and NAV never sequenced it": the TO point behind
// the track, flying straight away from it.
void Envelope::FixPassedWithoutSequencing(const Sample& s, bool turning) {
  namespace tr = steerer_traits;
  // (an altitude the SID climbs to as the TO, "1500", is no place: a climb
  // short of it flies on along its course)
  const bool place = std::isalpha(static_cast<unsigned char>(s.toIdent[0])) != 0;
  const bool nav = s.acState == MODELAV_STATE_AIRBORNE && s.latMode == tr::kLatNav && !s.holdActive &&
                   s.guidMode != kGuidRadialOut && place;
  const bool behind = nav && !turning && s.timeS - toChangeS_ > kNewLegS && s.distToGoNm > kFixBehindNm &&
                      std::fabs(Off180(s.toBearingDeg - s.trackDeg)) > 90.0;
  if (Hold(kFixNotSequenced, behind, s) > kFixBehindS) {
    char what[160];
    std::snprintf(what, sizeof what, "the TO point %.7s %.1f NM behind (bearing %.0f, track %.0f) for over %.0f s in NAV",
                  s.toIdent, s.distToGoNm, s.toBearingDeg, s.trackDeg, kFixBehindS);
    Fault(kFixNotSequenced, s, what);
  }
}

// "You captured the localizer flying away from the runway": in LOC* or
// LOC the beam met outbound, the deviation changing sides on a track past
// a square intercept. (A capture far beside the beam on such a track is no
// fault when its turn meets the beam inbound.)
void Envelope::LocalizerTakenFlyingAway(const Sample& s) {
  namespace tr = steerer_traits;
  const auto loc = [](int32_t lat) { return lat == tr::kLatLocCapture || lat == tr::kLatLocTrack; };
  const Sample& p = prevSample_;
  if (!loc(s.latMode) || !loc(p.latMode) || s.acState != MODELAV_STATE_AIRBORNE || !s.locValid || !p.locValid)
    return;
  const bool crossed = (p.locDevDots < 0.0 && s.locDevDots > 0.0) || (p.locDevDots > 0.0 && s.locDevDots < 0.0);
  const double off = std::fabs(Off180(s.trackDeg - s.locCourseDeg));
  if (crossed && off > kLocAwayDeg) {
    char what[160];
    std::snprintf(what, sizeof what, "lateral mode %d met the localizer on track %.0f, %.0f degrees off its course %.0f",
                  s.latMode, s.trackDeg, off, s.locCourseDeg);
    Fault(kLocFlyingAway, s, what);
  }
}

// "You tracked the localizer a dot off": LOC held off the beam longer
// than a capture takes.
void Envelope::LocalizerNotFollowed(const Sample& s) {
  namespace tr = steerer_traits;
  const bool off = s.acState == MODELAV_STATE_AIRBORNE && s.latMode == tr::kLatLocTrack && s.locValid &&
                   std::fabs(s.locDevDots) > kLocOffDots;
  BeamTrackedOff(kOffTheBeam, off, s, "localizer", s.locDevDots);
}

// "You tracked the glide slope a dot off": G/S held off the beam longer
// than a capture takes.
void Envelope::GlideSlopeNotFollowed(const Sample& s) {
  namespace tr = steerer_traits;
  const bool off = s.acState == MODELAV_STATE_AIRBORNE && s.vertMode == tr::kVertGsTrack && s.gsValid &&
                   std::fabs(s.gsDevDots) > kLocOffDots;
  BeamTrackedOff(kOffTheGlideSlope, off, s, "glide slope", s.gsDevDots);
}

// A beam tracked off by more than a dot (`off`) longer than a capture takes.
void Envelope::BeamTrackedOff(Kind k, bool off, const Sample& s, const char* beam, double dots) {
  if (Hold(k, off, s) > kLocOffS) {
    char what[160];
    std::snprintf(what, sizeof what, "the %s tracked %.2f dots off for over %.0f s", beam, dots, kLocOffS);
    Fault(k, s, what);
  }
}

// "Your glide-slope capture left the beam": G/S* or G/S farther from the
// beam than where it engaged, on that side (from above, the capture must
// dive for it: flown level the beam falls away below), or far past it on
// the other side.
void Envelope::GlideSlopeCaptureLeavesTheBeam(const Sample& s) {
  namespace tr = steerer_traits;
  const bool gs = s.acState == MODELAV_STATE_AIRBORNE && s.gsValid &&
                  (s.vertMode == tr::kVertGsCapture || s.vertMode == tr::kVertGsTrack);
  if (!gs) {
    gsEngaged_ = false;
    return;
  }
  if (!gsEngaged_) {
    gsEngaged_ = true;
    gsEngagedDots_ = s.gsDevDots;
    return;
  }
  const double side = gsEngagedDots_ >= 0.0 ? 1.0 : -1.0;
  const double away = side * s.gsDevDots - std::fabs(gsEngagedDots_), past = -side * s.gsDevDots;
  if (away > kGsAwayDots || past > kGsPassedDots) {
    char what[200];
    std::snprintf(what, sizeof what,
                  "vertical mode %d %.2f dots %s the glide slope, engaged %.2f dots %s it: %s (%+.0f ft/min)",
                  s.vertMode, std::fabs(s.gsDevDots), s.gsDevDots >= 0 ? "above" : "below", std::fabs(gsEngagedDots_),
                  gsEngagedDots_ >= 0 ? "above" : "below", away > kGsAwayDots ? "flown away from it" : "flown far through it",
                  s.vsFtMin);
    Fault(kGsCaptureAway, s, what);
  }
}

// "You turned away from the localizer you captured" and "you flew far
// through it": LOC* or LOC farther from the beam's line than where it
// engaged, on that side, or far past it on the other. The line and the
// side are the check pilot's own, from the destination runway's threshold,
// course and length (the antenna at its far end): a receiver whose
// deviation reads the wrong side must not hide the turn it causes.
void Envelope::LocalizerCaptureLeavesTheBeam(const Sample& s) {
  namespace tr = steerer_traits;
  constexpr double kMPerNm = 1852.0;
  // (a course the pilot entered on RAD NAV other than the runway's is
  // flown as entered: the trainee's own, not judged against the runway)
  const bool loc = s.acState == MODELAV_STATE_AIRBORNE && s.destRwy &&
                   (s.latMode == tr::kLatLocCapture || s.latMode == tr::kLatLocTrack) &&
                   std::fabs(Off180(s.locCourseDeg - s.destCourse)) <= kLocCourseOwnDeg;
  const OffsetNm at = NmFrom(s.lat, s.lng, s.destLat, s.destLng);
  const double right = at.Right(s.destCourse), toAntenna = s.destLengthM / kMPerNm - at.Along(s.destCourse);
  // (past the antenna there is no front course to judge)
  if (!loc || !(toAntenna > 0.0)) {
    locEngaged_ = false;
    return;
  }
  if (!locEngaged_ || s.destLat != locThrLat_ || s.destLng != locThrLng_) {
    locEngaged_ = true;
    locThrLat_ = s.destLat;
    locThrLng_ = s.destLng;
    locFromRightNm_ = right;
    // (engaged on a track opening from the line by less than a right
    // angle, the turn back onto it at 25 degrees of bank, half as wide
    // again for the roll into it, goes that much farther first)
    const double opening = (right >= 0.0 ? 1.0 : -1.0) * Off180(s.trackDeg - s.destCourse);
    const double turn = 1.5 * TurnRadiusNm(s.gsKt);
    locTurnBackNm_ = opening > 0.0 && opening <= 90.0 ? turn * (1.0 - std::cos(opening * OffsetNm::kDegToRad)) : 0.0;
    // (engaged closing on it nearer than the turn onto its course takes:
    // the turn goes past it by the rest)
    locTurnPastNm_ = opening < 0.0 ? std::max(0.0, turn * (1.0 - std::cos(opening * OffsetNm::kDegToRad)) -
                                                       std::fabs(right))
                                   : 0.0;
    return;
  }
  const double side = locFromRightNm_ >= 0.0 ? 1.0 : -1.0;
  const double away = side * right - std::fabs(locFromRightNm_) - locTurnBackNm_,
               past = -side * right - locTurnPastNm_;
  char what[200];
  if (away > kLocAwayFromNm) {
    std::snprintf(what, sizeof what,
                  "lateral mode %d %.1f NM %s of the localizer's line, %.1f NM farther from it than at its "
                  "engagement and the turn back from there (track %.0f, course %.0f)",
                  s.latMode, std::fabs(right), right > 0 ? "right" : "left", away, s.trackDeg, s.destCourse);
    Fault(kLocAwayFromTheBeam, s, what);
  }
  if (past > kLocPassedNm) {
    std::snprintf(what, sizeof what,
                  "lateral mode %d %.1f NM past the localizer's line, %.1f NM beyond the turn onto it from its "
                  "engagement %.1f NM %s of it (track %.0f, course %.0f)",
                  s.latMode, -side * right, past, std::fabs(locFromRightNm_), side > 0 ? "right" : "left", s.trackDeg,
                  s.destCourse);
    Fault(kLocPassedFar, s, what);
  }
}

// "You crossed the fix above its constraint": the TO point sequenced in a
// managed mode higher than its AT, AT OR BELOW or window top allows, when
// the mode had the time to lose the height since the fix became the TO,
// its constraint was typed or the mode was engaged.
void Envelope::ConstraintCrossedAboveItsCeiling(const Sample& s) {
  namespace tr = steerer_traits;
  // (managed: the plan's constraints flown, which a lateral mode off NAV
  // takes away from a capture under way too)
  const auto managedVert = [](const Sample& x) {
    const int32_t m = x.vertMode;
    return x.vertManaged && (m == tr::kVertClb || m == tr::kVertDes || m == tr::kVertFinal ||
                             m == tr::kVertCstrAlt || m == tr::kVertCstrCapture);
  };
  const Sample& p = prevSample_;
  if (toChangeS_ == s.timeS && p.toIdent[0] != '\0' && p.distToGoNm < kSequencedNm &&
      s.acState == MODELAV_STATE_AIRBORNE && managedVert(p) && managedSinceS_ > -1e8) {
    // (the managed climb flies the climb's constraints up to the climb
    // phase; climbing in another phase, the approach activated early, it
    // has none to hold, nor the descent's)
    const bool climb = p.vertMode == tr::kVertClb;
    const double ceiling =
        climb && p.phase > PHASE_CLIMB ? -1.0 : CeilingFt(p.toCstrKind, p.toCstr1Ft, p.toCstr2Ft, climb);
    // (the height it had to lose when the fix became the TO, its
    // constraint was typed or the mode came, whichever was last, at a rate
    // a managed descent keeps)
    const bool modeLater = managedSinceS_ > prevCstrDueS_;
    const double from = modeLater ? managedFromAlt_ : prevCstrDueAlt_;
    const double since = p.timeS - (modeLater ? managedSinceS_ : prevCstrDueS_);
    const double needS = std::max(0.0, from - ceiling) / kCstrReachFtMin * 60.0;
    // (a climb loses no height: one already over the ceiling then cannot
    // meet it)
    const bool reachable = !climb || from <= ceiling;
    if (ceiling > 0 && p.altFt > ceiling + kCstrPassedFt && since >= needS && reachable) {
      char what[200];
      std::snprintf(what, sizeof what,
                    "%.7s crossed at %.0f ft above its constraint's %.0f ft (kind %d) in vertical mode %d",
                    p.toIdent, p.altFt, ceiling, p.toCstrKind, p.vertMode);
      Fault(kCstrCrossedHigh, s, what);
    }
  }
  // (a descent mode flown on the trainee's thrust, the A/THR off and a
  // lever over IDLE, is held at its shallowest path: its time to lose the
  // height counts from the moment it has the thrust back; DES slowing to
  // its managed speed is held flat too, until it is down to it)
  // (only where its law slows it before the height: within the speed
  // limit's narrow band, kLimitAheadFt above its altitude and below, or at
  // a fix's speed constraint; above the TO's ceiling elsewhere a fast DES
  // dives for the height, and flying flat it loses the time)
  const double toCeiling = std::max(CeilingFt(s.toCstrKind, s.toCstr1Ft, s.toCstr2Ft, false),
                                    CeilingFt(s.toCstrKind, s.toCstr1Ft, s.toCstr2Ft, true));
  const bool aboveCeiling = toCeiling > 0 && s.altFt > toCeiling + kAtAltFt;
  const bool narrow = (s.spdLimKt > 0 && s.altFt <= s.spdLimAltFt + kLimitAheadFt) || s.toSpdCstrKt > 0;
  const bool slowing = s.vertMode == tr::kVertDes && s.managedSpeed && s.cas > s.spdTarget + kDesSlowingKt &&
                       (!aboveCeiling || narrow);
  if (!managedVert(s)) {
    managedSinceS_ = -1e9;
  } else if (managedSinceS_ < -1e8 || descentOnTheLevers_ || slowing) {
    managedSinceS_ = s.timeS;
    managedFromAlt_ = s.altFt;
  }
}

Envelope::SpeedLimit Envelope::PhaseSpeedLimit(int32_t phase, const SpeedLimit& climb, const SpeedLimit& descent) {
  if (phase == PHASE_CLIMB || phase == PHASE_CRUISE) return climb;
  if (phase == PHASE_DESCENT) return descent;
  return {};
}

// "Managed speed over the limit": the phase's speed limit exceeded below
// its altitude past a grace time.
void Envelope::ManagedSpeedOverItsLimit(const Sample& s) {
  namespace tr = steerer_traits;
  const bool managed = AthrHoldsTheManagedSpeed(s);
  // (below the limit's altitude until 50 ft back over it: held level at it
  // the aircraft wavers about it, and the limit holds there all along)
  const bool wasIn = limitIn_;
  if (s.spdLimKt <= 0 || s.altFt >= s.spdLimAltFt + kLimitPassedFromFt)
    limitIn_ = false;
  else if (s.altFt < s.spdLimAltFt)
    limitIn_ = true;
  const bool limited = limitIn_;
  const double overKt = limited ? s.cas - s.spdLimKt - kSpdLimKt : 0.0;
  // (the managed speed or the A/THR engaged over the limit, by the trainee
  // or the routine taking the controls back: the time to come back first)
  if (managed && !limitManaged_ && overKt > 0) limitBackUntilS_ = s.timeS + kBackS + overKt / kBackKtPerS;
  // (a phase change bringing a limit below its altitude, or another one,
  // under the speed flown, as a DIR TO near the destination turning a climb
  // whose limit was cleared into the descent: the same time to come back)
  const bool limitNew = limited && !limitAbove_ && s.phase != prevSample_.phase && (!wasIn || s.spdLimKt != limitKt_);
  if (managed && limitManaged_ && limitNew && overKt > 0)
    limitBackUntilS_ = std::max(limitBackUntilS_, s.timeS + kBackS + overKt / kBackKtPerS);
  // (only the managed descent meets the limit by its altitude, and only
  // when it flew the last kLimitAheadFt above it, where its target is the
  // limit, with the managed speed and the A/THR: a descent the trainee
  // opened (OP DES, V/S, FPA, and the capture and hold that end it), any
  // descent in the climb phase, whose target has no limit above its
  // altitude, or DES engaged fast within that height slows to the limit
  // from the altitude on, at idle)
  const bool desOrItsLevel = s.vertMode == tr::kVertDes || s.vertMode == tr::kVertAltCapture ||
                             s.vertMode == tr::kVertAlt || s.vertMode == tr::kVertCstrCapture ||
                             s.vertMode == tr::kVertCstrAlt;
  if (s.spdLimKt <= 0 || s.altFt > s.spdLimAltFt + kLimitAheadFt)
    limitDesAhead_ = managed && s.vertMode == tr::kVertDes && s.phase == PHASE_DESCENT;
  else
    limitDesAhead_ = limitDesAhead_ && managed && desOrItsLevel;
  if (managed && !limitDesAhead_ && limited && limitAbove_ && overKt > 0)
    limitBackUntilS_ = std::max(limitBackUntilS_, s.timeS + kBackS + overKt / kBackKtPerS);
  limitManaged_ = managed;
  limitAbove_ = s.spdLimKt > 0 && !limited;
  limitKt_ = limited ? s.spdLimKt : 0.0;
  const bool overLimit = managed && limited && overKt > 0 && s.timeS >= limitBackUntilS_;
  if (Hold(kOverSpeedLimit, overLimit, s) > kSpdLimS) {
    char what[160];
    std::snprintf(what, sizeof what,
                  "managed speed %.1f kt over the speed limit %.0f kt below %.0f ft for over %.0f s in vertical mode %d "
                  "(thrust law %d, levers' path %.1f)",
                  s.cas, s.spdLimKt, s.spdLimAltFt, kSpdLimS, s.vertMode, s.athrCond, s.leversPathDeg);
    Fault(kOverSpeedLimit, s, what);
  }
}

// "You passed the fix faster than its speed constraint": the TO point
// sequenced in managed speed more than the margin over its constraint, an
// "at or below" in the climb and the descent alike, or over VLS where the
// constraint is under it (the guidance's target stops at VLS), when the
// speed had the time to come down since the constraint became due.
void Envelope::FixPassedFasterThanItsConstraint(const Sample& s) {
  namespace tr = steerer_traits;
  // (a constraint is flown to in the climb at a point of the climb, in the
  // descent at any: the cruise's managed speed and the approach's, by the
  // flaps, know none, and the guidance says "SPD ERROR AT" instead)
  const auto due = [](const Sample& x) {
    const bool phase = (x.phase == PHASE_CLIMB && x.toInClimb) || x.phase == PHASE_DESCENT;
    return x.toSpdCstrKt > 0 && phase && AthrHoldsTheManagedSpeed(x);
  };
  const Sample& p = prevSample_;
  // (DES diving for the fix's own altitude ceiling, crossed above it, puts
  // the height first: out of the speed limit's narrow margin its pitch lets
  // the speed run to its margin before its path gives; a ceiling typed in
  // the climb the descent dives for too)
  const auto boundKt = [](const Sample& x) {
    const bool heightFirst = DesDivesForTheCeiling(x) &&
                             (x.spdLimKt <= 0 || x.altFt > x.spdLimAltFt + kDesNarrowAboveFt);
    const double margin = heightFirst ? std::max(kSpdCstrKt, kDesPathFirstKt + kDesPathGivesKt) : kSpdCstrKt;
    return std::max(x.toSpdCstrKt, x.vls) + margin;
  };
  if (toChangeS_ == s.timeS && p.toIdent[0] != '\0' && p.distToGoNm < kSequencedNm && due(p) &&
      spdCstrSinceS_ >= 0) {
    const double needS = kBackS + std::max(0.0, spdCstrFromKt_ - boundKt(p)) / kBackKtPerS;
    if (p.cas > boundKt(p) && p.timeS - spdCstrSinceS_ >= needS) {
      char what[200];
      std::snprintf(what, sizeof what,
                    "%.7s passed at %.0f kt over its speed constraint %.0f kt (VLS %.0f) in vertical mode %d at %.0f "
                    "ft (its altitude constraint kind %d, %.0f ft), due for %.0f s from %.0f kt",
                    p.toIdent, p.cas, p.toSpdCstrKt, p.vls, p.vertMode, p.altFt, p.toCstrKind, p.toCstr1Ft,
                    p.timeS - spdCstrSinceS_, spdCstrFromKt_);
      Fault(kOverSpdCstr, s, what);
    }
  }
  // (due again from now: a new TO, a constraint typed or cleared, the
  // managed speed or the A/THR engaged, the phase that flies to it, the
  // route after the fix changed so that its turn begins miles sooner: no
  // aircraft sheds 20 kt in the seconds a NEW DEST made there leaves)
  const bool turnRedrawn = s.turnAnticipNm > p.turnAnticipNm + kTurnRedrawnNm;
  if (!due(s)) {
    spdCstrSinceS_ = -1;
  } else if (spdCstrSinceS_ < 0 || toChangeS_ == s.timeS || s.toSpdCstrKt != p.toSpdCstrKt || turnRedrawn) {
    spdCstrSinceS_ = s.timeS;
    spdCstrFromKt_ = s.cas;
  }
}

// "The aircraft gains more energy than its engines give": the path plus
// the acceleration (as a path) over the levers' thrust of the running
// engines (a master off gives none), or, with the A/THR off, under it,
// averaged over a while.
void Envelope::MoreEnergyThanTheThrustGives(const Sample& s) {
  const Sample& p = prevSample_;
  const bool judged = s.energyKnown && p.energyKnown && s.acState == MODELAV_STATE_AIRBORNE &&
                      p.acState == MODELAV_STATE_AIRBORNE &&
                      s.timeS - airborneS_ > kEnergyAfterLiftOffS && s.timeS > p.timeS;
  if (!judged) {
    energyExcess_ = energyShort_ = 0;
    return;
  }
  constexpr double kRad = OffsetNm::kDegToRad, kGravityKtS = 19.0626;
  const double accel = (s.cas - p.cas) / (s.timeS - p.timeS);
  const double energy = std::asin(std::clamp(std::sin(s.fpaDeg * kRad) + accel / kGravityKtS, -1.0, 1.0)) / kRad;
  const double w = std::min(1.0, s.dtS / kEnergyTauS);
  // (at THR CLB the A/THR gives each lever's thrust up to the CLB detent)
  const double givenDeg = s.thrClimb ? s.climbLeversPathDeg : s.leversPathDeg;
  energyExcess_ += (energy - givenDeg - energyExcess_) * w;
  // (with the levers' own thrust, no autothrust law between idle and
  // them, that thrust is the energy, and so it is with the A/THR at a
  // fixed thrust the FMA shows (THR CLB, MCT, FLX, TOGA): short of it only
  // where the speed stops at VMAX or the stall)
  const bool fixed = s.athrCond == 0 || s.thrClimb || s.thrLevers;
  // (the A/THR's speed law more than kRunAwayKt under its target asks for
  // all the levers give: short of it, the law holds back thrust it needs)
  constexpr int32_t kLawSpeed = 1;
  const bool lawSlow = s.athrActive && s.athrCond == kLawSpeed && s.spdTarget > 0 &&
                       s.cas < s.spdTarget - kRunAwayKt;
  const bool manual = (fixed || lawSlow) && s.cas < s.vmax - kSpeedMarginKt && s.cas > s.vls - kSpeedMarginKt;
  // (the law gains the speed at kLawGainKtPerS at least where the levers
  // give that: no more is asked of it, a steep descent gaining it with
  // thrust to spare is sound)
  const double askedDeg =
      fixed ? givenDeg
            : std::min(givenDeg, std::asin(std::clamp(std::sin(s.fpaDeg * kRad) + kLawGainKtPerS / kGravityKtS, -1.0,
                                                      1.0)) / kRad);
  energyShort_ = manual ? energyShort_ + (askedDeg - energy - energyShort_) * w : 0.0;
  if (energyExcess_ > kEnergyDeg) {
    char what[200];
    std::snprintf(what, sizeof what,
                  "the energy gained (path %.1f, %+.2f kt/s) %.1f degrees over what the levers give (%.1f degrees) "
                  "for %.0f s",
                  s.fpaDeg, accel, energyExcess_, givenDeg, kEnergyTauS);
    Fault(kMoreThanTheThrust, s, what);
  }
  if (energyShort_ > kEnergyDeg) {
    char what[200];
    std::snprintf(what, sizeof what,
                  "the energy gained (path %.1f, %+.2f kt/s) %.1f degrees under what the levers give (%.1f degrees) "
                  "%s for %.0f s",
                  s.fpaDeg, accel, energyShort_, askedDeg,
                  s.athrCond == 0   ? "with the A/THR off"
                  : s.thrClimb      ? "at THR CLB"
                  : s.thrLevers     ? "at the levers' thrust"
                                    : "on the A/THR's speed law, slow",
                  kEnergyTauS);
    Fault(kLessThanTheLevers, s, what);
  }
}

// "The go-around must climb": SRS in a go-around sinking past its first
// seconds, climbing weakly for what its levers give, or its speed running
// away above its target; and SRS held past its acceleration altitude.
void Envelope::GoAroundNotClimbing(const Sample& s) {
  namespace tr = steerer_traits;
  const bool airborne = s.acState == MODELAV_STATE_AIRBORNE;
  const bool srs = airborne && s.vertMode == tr::kVertTakeOff;
  // SRS against the acceleration altitude of the phase it was engaged in
  // (the take-off's or the go-around's), in that phase and carried into the
  // climb phase alike. In the climb phase the trainee's action explains it
  // when the FCU altitude was not above the aircraft as SRS passed that
  // altitude (nothing to level off at: the pitch flies on, and an FCU
  // altitude turned up later is captured from it), or when a route change
  // took a go-around's SRS into the climb phase (a new destination).
  const bool srsPhase = s.phase == PHASE_TAKE_OFF || s.phase == PHASE_GO_AROUND;
  if (!srs) {
    srsAccFt_ = -1.0;
    srsPastSeen_ = srsExplained_ = false;
  } else if (srsPhase) {
    srsAccFt_ = s.accFt;
  } else if (srsAccFt_ < 0.0) {
    // (SRS first seen outside its phases: a restored lesson, whose past is
    // not known)
    srsAccFt_ = s.accFt;
    srsExplained_ = true;
  }
  if (srs && s.phase == PHASE_CLIMB && prevSample_.phase == PHASE_GO_AROUND) srsExplained_ = true;
  const bool past = srs && srsAccFt_ > 0 && s.altFt > srsAccFt_ + kSrsPastAccFt;
  const bool climbToFly = s.selAltFt > s.altFt + kSrsPastAccFt;
  if (past && !srsPastSeen_) {
    srsPastSeen_ = true;
    if (s.phase == PHASE_CLIMB && !climbToFly) srsExplained_ = true;
  }
  const bool pastAcc = past && climbToFly && (srsPhase || (s.phase == PHASE_CLIMB && !srsExplained_));
  if (Hold(kSrsPastAcc, pastAcc, s) > kVsHoldS) {
    char what[160];
    std::snprintf(what, sizeof what, "SRS held at %.0f ft, past its acceleration altitude %.0f ft, the FCU altitude %.0f ft",
                  s.altFt, srsAccFt_, s.selAltFt);
    Fault(kSrsPastAcc, s, what);
  }
  // The go-around's own modes lost before the trainee asked for another:
  // in its first 30 s a descent mode, or under an FCU altitude above a mode
  // that is neither its pitch, a climb nor a capture (a lamp lit before
  // TOGA, the A320's EXPED or the A330/A340's LEVEL OFF, took it back into
  // the expedited descent or ALT). A level-off or a knob the trainee works
  // in its first second asks for it all the same: LEVEL OFF pressed 0.2 s
  // after TOGA engaged ALT as asked, and was judged the go-around's modes
  // lost.
  // (the approach speed the approach flew at kVappFrozenRaFt or more: the
  // one a go-around flies; none while the approach never flew there)
  if (s.phase == PHASE_APPROACH && s.vappKt > 0 && s.raFt >= kVappFrozenRaFt) apprVappKt_ = s.vappKt;
  if (s.phase != PHASE_GO_AROUND && s.phase != PHASE_APPROACH) apprVappKt_ = 0;
  if (s.phase != PHASE_GO_AROUND) {
    gaPhaseS_ = -1;
    gaTouched_ = false;
  } else if (gaPhaseS_ < 0) {
    gaPhaseS_ = s.timeS;
    // (a go-around already flown when the check began, a restored lesson:
    // when it began and what the trainee asked since are not known)
    gaTouched_ = phase_ < 0 || s.vertAsked;
  } else if (s.vertAsked || (s.trainee && s.timeS - gaPhaseS_ > kGaTogaS)) {
    gaTouched_ = true;
  }
  const int32_t m = s.vertMode;
  const bool ownMode = m == tr::kVertTakeOff || m == tr::kVertOpenClb || m == tr::kVertClb ||
                       m == tr::kVertAltCapture || m == tr::kVertCrzCapture || m == tr::kVertCstrCapture;
  const bool descentMode = m == tr::kVertDes || m == tr::kVertOpenDes || m == tr::kVertExpDes;
  const bool lost = airborne && gaPhaseS_ >= 0 && !gaTouched_ && s.timeS - gaPhaseS_ <= kGaOwnModesS &&
                    (descentMode || (s.selAltFt > s.altFt + kAltPassedFt && !ownMode));
  if (Hold(kGoAroundModeLost, lost, s) > kGaModeLostS) {
    char what[160];
    std::snprintf(what, sizeof what, "the go-around in vertical mode %d %.0f s after it began, at %.0f ft, the FCU altitude %.0f ft",
                  m, s.timeS - gaPhaseS_, s.altFt, s.selAltFt);
    Fault(kGoAroundModeLost, s, what);
  }
  const bool srsGa = srs && s.phase == PHASE_GO_AROUND;
  if (!srsGa) {
    srsGaS_ = -1;
    gaWeak_ = 0;
    gaSpdBackUntilS_ = -1;
    Hold(kGoAroundSinks, false, s);
    Hold(kGoAroundSpeedRunsAway, false, s);
    return;
  }
  if (srsGaS_ < 0) srsGaS_ = s.timeS, gaFromKt_ = s.cas, gaSelected_ = !prevSample_.managedSpeed;
  const double vapp = apprVappKt_;
  const bool late = s.timeS - srsGaS_ > kGaFirstS;
  if (Hold(kGoAroundSinks, late && s.vsFtMin < -kGaSinkFtMin, s) > kVsHoldS) {
    char what[160];
    std::snprintf(what, sizeof what, "the go-around sinks at %+.0f ft/min %.0f s after SRS engaged", s.vsFtMin,
                  s.timeS - srsGaS_);
    Fault(kGoAroundSinks, s, what);
  }
  // (the climb its levers give: at its speed, the path flown against the
  // levers' path for the configuration and the running engines)
  // (under its speed the speed it gains counts with the path, as a path:
  // it may still be gaining it; at it or over it, the path alone)
  const Sample& p = prevSample_;
  if (late && s.energyKnown && s.spdTarget > 0 && s.timeS > p.timeS) {
    constexpr double kRad = OffsetNm::kDegToRad, kGravityKtS = 19.0626;
    const double accel = (s.cas - p.cas) / (s.timeS - p.timeS);
    const double climbDeg =
        s.cas >= s.spdTarget - kGaSlowKt
            ? s.fpaDeg
            : std::asin(std::clamp(std::sin(s.fpaDeg * kRad) + accel / kGravityKtS, -1.0, 1.0)) / kRad;
    gaWeak_ += (s.leversPathDeg - climbDeg - gaWeak_) * std::min(1.0, s.dtS / kGaPathTauS);
  }
  if (gaWeak_ > kGaWeakDeg) {
    char what[200];
    std::snprintf(what, sizeof what,
                  "the go-around climbs weakly: path %.1f degrees (%+.0f ft/min), %.1f under the %.1f its levers give "
                  "at %.0f kt (target %.0f)",
                  s.fpaDeg, s.vsFtMin, gaWeak_, s.leversPathDeg, s.cas, s.spdTarget);
    Fault(kGoAroundWeak, s, what);
  }
  // Its speed, both ways: more than kRunAwayKt off its target and still
  // moving away for over kRunAwayS, or not back within kRunAwayKt in
  // kBackS and kBackKtPerS a knot of the gap from the moment it opened (the
  // target stepped, the flaps moved, SRS's first seconds over). Slow is the
  // trainee's where the levers give no climb in the configuration: the
  // pitch flies level at most.
  // Fast, it is judged against the check pilot's own figure where that is
  // lower than the target: a target set wrong is no excuse.
  const double limitKt = std::max(s.vls, s.vmax - kTargetBelowVmaxKt);
  const double ownKt = vapp > 0 ? std::clamp(std::max(vapp, gaFromKt_), s.vls, limitKt) : limitKt;
  // (above the go-around's acceleration altitude SRS accelerates to green
  // dot, the target's own; one not known, 0, is below the aircraft)
  const bool belowAcc = s.altFt <= s.accFt;
  const double fastRef = s.vmax > 0 && !gaSelected_ && belowAcc ? std::min(s.spdTarget, ownKt) : s.spdTarget;
  const double ktPerS = s.timeS > prevSample_.timeS ? (s.cas - prevSample_.cas) / (s.timeS - prevSample_.timeS) : 0.0;
  const double ref = s.cas > fastRef ? fastRef : s.spdTarget;
  const double err = s.cas - ref;
  const bool noClimbThrust = !s.leversClimb || (s.energyKnown && s.leversPathDeg <= 0.0);
  const bool off = late && s.spdTarget > 0 && (err > kRunAwayKt || (err < -kRunAwayKt && !noClimbThrust));
  const bool stepped = std::fabs(s.spdTarget - prevSample_.spdTarget) > kLimitStepKt || s.flaps != prevSample_.flaps;
  if (!off) gaSpdBackUntilS_ = -1;
  else if (gaSpdBackUntilS_ < 0 || stepped) gaSpdBackUntilS_ = s.timeS + kBackS + std::fabs(err) / kBackKtPerS;
  const bool away = off && (err > 0 ? ktPerS > kRunAwayKtPerS : ktPerS < -kRunAwayKtPerS);
  if (Hold(kGoAroundSpeedRunsAway, away, s) > kRunAwayS || (off && s.timeS > gaSpdBackUntilS_)) {
    char what[200];
    std::snprintf(what, sizeof what, "the go-around's speed %.1f kt %s %s %.1f kt (%+.2f kt/s; target %.1f)", s.cas,
                  away ? (err > 0 ? "runs away above" : "runs away below") : (err > 0 ? "stays over" : "stays under"),
                  ref == s.spdTarget ? "its target" : "the go-around speed (VAPP or the speed at TOGA)", ref, ktPerS,
                  s.spdTarget);
    Fault(kGoAroundSpeedRunsAway, s, what);
  }
}

// "You levelled off hard": a capture (and the first seconds of the level it
// ends in) with a vertical acceleration no passenger should feel, or begun
// nearer the FCU altitude than the rate flown can be stopped in gently.
void Envelope::CaptureLevelsOffGently(const Sample& s) {
  namespace tr = steerer_traits;
  const Sample& p = prevSample_;
  const auto capture = [](int32_t v) {
    return v == tr::kVertAltCapture || v == tr::kVertCrzCapture || v == tr::kVertCstrCapture;
  };
  const auto level = [](int32_t v) { return v == tr::kVertAlt || v == tr::kVertCrzAlt || v == tr::kVertCstrAlt; };
  const bool airborne = s.acState == MODELAV_STATE_AIRBORNE;
  if (s.vertAsked) vertAskedS_ = s.timeS;
  // (averaged from the capture's first cycle: the pitch of the climb or
  // descent before it is that mode's)
  if (airborne && p.acState == MODELAV_STATE_AIRBORNE && s.timeS > p.timeS) {
    if (capture(s.vertMode) && !capture(p.vertMode)) levelOffG_ = 0;
    const double g = (s.vsFtMin - p.vsFtMin) / 60.0 / (s.timeS - p.timeS) / kGravityFtS2;
    levelOffG_ += (g - levelOffG_) * std::min(1.0, s.dtS / kLevelOffTauS);
  } else {
    levelOffG_ = 0;
  }
  // (the altitude captured as it was set, and the vertical mode the
  // trainee's own for a while: a knob turned or pulled into a capture
  // asks for what it gets)
  const bool untouched = s.timeS - selAltChangeS_ > kAltChangedS && s.timeS - cstrDueS_ > kAltChangedS &&
                         s.timeS - vertAskedS_ > kAltChangedS && s.cas >= s.vls + kSlowClimbKt && !s.leversIdle;
  const bool inCapture = airborne && capture(s.vertMode);
  if (inCapture) captureEndS_ = s.timeS;
  // its beginning: where the rate flown toward the FCU altitude stops at
  // the bound (a constraint's capture aims at the plan's altitude)
  if (inCapture && !capture(p.vertMode) && s.vertMode != tr::kVertCstrCapture && untouched) {
    const double toSelFt = s.selAltFt - s.altFt, vFtS = s.vsFtMin / 60.0;
    const double needFt = vFtS * vFtS / (2.0 * kLevelOffG * kGravityFtS2);
    if (toSelFt * vFtS > 0 && std::fabs(toSelFt) < needFt) {
      char what[200];
      std::snprintf(what, sizeof what,
                    "vertical mode %d began the capture of %.0f ft %.0f ft from it at %+.0f ft/min: %.0f ft needed "
                    "to stop at %.2f g",
                    s.vertMode, s.selAltFt, std::fabs(toSelFt), s.vsFtMin, needFt, kLevelOffG);
      Fault(kCaptureLate, s, what);
    }
  }
  const bool judged = airborne && untouched && (inCapture || (level(s.vertMode) && s.timeS - captureEndS_ <= kLevelOffAfterS));
  if (Hold(kLevelOffHard, judged && std::fabs(levelOffG_) > kLevelOffG, s) > 0) {
    char what[200];
    std::snprintf(what, sizeof what,
                  "vertical mode %d levelled off at %+.2f g (over %.2f g, averaged over %.0f s): %.0f ft at %+.0f "
                  "ft/min, the FCU altitude %.0f ft",
                  s.vertMode, levelOffG_, kLevelOffG, kLevelOffTauS, s.altFt, s.vsFtMin, s.selAltFt);
    Fault(kLevelOffHard, s, what);
  }
}

// "The A/THR let the speed go": the A/THR active with no fixed thrust on
// the FMA (its speed law; no law at all flies the speed either) in a mode
// that leaves the speed to it, and the speed running away from its target
// where its thrust could bring it back.
// Neither the trainee's hand nor a hold excuses it: nothing but the thrust
// holds the speed there.
void Envelope::AthrLetTheSpeedGo(const Sample& s) {
  namespace tr = steerer_traits;
  constexpr int32_t kLawSpeed = 1;
  const Sample& p = prevSample_;
  // (the modes that fly the speed on the pitch are judged by their own rules)
  const int32_t m = s.vertMode;
  const bool pitchOnSpeed = m == tr::kVertTakeOff || m == tr::kVertClb || m == tr::kVertOpenClb ||
                            m == tr::kVertDes || m == tr::kVertOpenDes || m == tr::kVertExpClb ||
                            m == tr::kVertExpDes;
  const bool speedLaw = s.acState == MODELAV_STATE_AIRBORNE && s.athrActive && !pitchOnSpeed &&
                        (s.athrCond == 0 || s.athrCond == kLawSpeed) && s.energyKnown && s.spdTarget > 0;
  const double err = s.cas - s.spdTarget;
  const double ktPerS = p.timeS < s.timeS && p.cas > 0 ? (s.cas - p.cas) / (s.timeS - p.timeS) : 0.0;
  // (the thrust could bring it back: fast on a path flatter than idle's,
  // slow on one under the levers')
  const bool couldSlow = s.fpaDeg > s.idlePathDeg + kClimbShortDeg;
  const bool couldGain = s.fpaDeg < s.leversPathDeg - kClimbShortDeg;
  const bool fast = err > kRunAwayKt && ktPerS > kRunAwayKtPerS && couldSlow;
  const bool slow = err < -kRunAwayKt && ktPerS < -kRunAwayKtPerS && couldGain;
  // Nor may it stay off: more than kRunAwayKt from the target and not back
  // within it in kBackS and kBackKtPerS a knot of the gap from the moment it
  // opened where the thrust could close it (the target stepped, the speed
  // law came, the path came back within the thrust's reach): a speed held
  // steadily 30 kt off, or drifting away slower than kRunAwayKtPerS, is the
  // A/THR's too.
  // (judged where the thrust brings it back at kBackKtPerS at least: idle's
  // path, or the levers', kAthrBackDeg beyond the path flown)
  const bool open = speedLaw && std::fabs(err) > kRunAwayKt &&
                    (err > 0 ? s.fpaDeg > s.idlePathDeg + kAthrBackDeg : s.fpaDeg < s.leversPathDeg - kAthrBackDeg);
  const bool stepped = std::fabs(s.spdTarget - p.spdTarget) > kLimitStepKt;
  if (!open) athrBackUntilS_ = -1;
  else if (athrBackUntilS_ < 0 || stepped) athrBackUntilS_ = s.timeS + kBackS + std::fabs(err) / kBackKtPerS;
  const bool notBack = open && s.timeS > athrBackUntilS_;
  if (Hold(kAthrSpeedLost, speedLaw && (fast || slow), s) > kRunAwayS || notBack) {
    char what[240], how[48];
    if (notBack) std::snprintf(how, sizeof how, "stays off");
    else std::snprintf(how, sizeof how, "runs away from");
    std::snprintf(what, sizeof what,
                  "CAS %.1f kt %s the A/THR's target %.1f kt (%+.2f kt/s) on its speed law "
                  "(thrust law %d) in vertical mode %d: path %.1f, idle's %.1f, the levers' %.1f",
                  s.cas, how, s.spdTarget, ktPerS, s.athrCond, s.vertMode, s.fpaDeg, s.idlePathDeg, s.leversPathDeg);
    Fault(kAthrSpeedLost, s, what);
  }
}

// "DES let the speed run": DES puts its path first and lets the speed run
// to its margin over the target before the path gives; the path given
// stops it within kDesPathGivesKt more. Past that, and not coming back, the
// path never gave. Not on the trainee's thrust (the descent held flat by
// it), nor in a hold (its descent has a fixed rate), nor diving for the
// TO's ceiling, height first (the fix's speed judges it).
void Envelope::DesRanPastItsSpeedMargin(const Sample& s) {
  namespace tr = steerer_traits;
  const Sample& p = prevSample_;
  const bool diving = DesDivesForTheCeiling(s);
  const bool des = s.acState == MODELAV_STATE_AIRBORNE && s.vertMode == tr::kVertDes && !descentOnTheLevers_ &&
                   !s.holdActive && !diving && s.spdTarget > 0;
  const double boundKt = std::min(s.spdTarget + kDesPathFirstKt, s.vmax) + kDesPathGivesKt;
  const double ktPerS = p.timeS < s.timeS && p.cas > 0 ? (s.cas - p.cas) / (s.timeS - p.timeS) : 0.0;
  // (over VMAX + 5 the speed's own limit judges it)
  const bool past = s.cas > boundKt && s.cas <= s.vmax + kSpeedMarginKt && ktPerS > -kRunAwayKtPerS;
  if (Hold(kDesPastItsMargin, des && past, s) > kRunAwayS) {
    char what[200];
    std::snprintf(what, sizeof what,
                  "DES flown at %.1f kt, %.1f kt over its target %.1f kt (%+.2f kt/s), past its margin for over %.0f s "
                  "at %.0f ft",
                  s.cas, s.cas - s.spdTarget, s.spdTarget, ktPerS, kRunAwayS, s.altFt);
    Fault(kDesPastItsMargin, s, what);
  }
}

// "You left the altitude you levelled at": once level at the FCU altitude,
// a climb mode climbing or a descent mode descending on beyond it (the
// FCU altitude left as it was). A V/S or FPA the trainee asked for is its
// own (one the modes fell into from the level, with nothing armed, is
// not), and the go-around's pitch climbs away at the trainee's TOGA.
void Envelope::FcuAltitudeKeptOnceLevelled(const Sample& s) {
  namespace tr = steerer_traits;
  const int32_t m = s.vertMode;
  const bool airborne = s.acState == MODELAV_STATE_AIRBORNE;
  const double fromSel = s.altFt - s.selAltFt;
  if (!airborne || m == tr::kVertTakeOff) levelledAtSel_ = false;
  else if (std::fabs(fromSel) <= kAtAltFt && std::fabs(s.vsFtMin) < kAtAltLevelFtMin) levelledAtSel_ = true;
  const bool climbMode = m == tr::kVertClb || m == tr::kVertOpenClb || m == tr::kVertExpClb;
  const bool descentMode = m == tr::kVertDes || m == tr::kVertOpenDes || m == tr::kVertExpDes;
  if (m == tr::kVertAlt || m == tr::kVertCrzAlt || m == tr::kVertCstrAlt) vsOwn_ = false;
  if (s.vsAsked) vsOwn_ = true;
  const bool rateMode = (m == tr::kVertVs || m == tr::kVertFpa) && !vsOwn_;
  if (levelledAtSel_ && (((climbMode || (rateMode && s.vsFtMin > 0.0)) && fromSel > kAltPassedFt) ||
                         ((descentMode || (rateMode && s.vsFtMin < 0.0)) && fromSel < -kAltPassedFt))) {
    char what[200];
    std::snprintf(what, sizeof what,
                  "vertical mode %d left the FCU altitude %.0f ft it had levelled at: %.0f ft at %+.0f ft/min",
                  m, s.selAltFt, s.altFt, s.vsFtMin);
    Fault(kLeftFcuAlt, s, what);
  }
}

void* FlightRig::PanelWindow(const char* proc) {
  for (void* l : panelLib_)
    if (void* f = l ? px::GetProc(l, proc) : nullptr) return reinterpret_cast<void* (*)()>(f)();
  return nullptr;
}

SPlanner& FlightRig::Planner() { return Rec<SPlanner>(host_->Record(), &HostRecord::Planner); }
SDatabase& FlightRig::Database() { return Rec<SDatabase>(host_->Record(), &HostRecord::Database); }
SSteerer& FlightRig::Steerer() { return Rec<SSteerer>(host_->Record(), &HostRecord::Steerer); }
SModelAv& FlightRig::ModelAv() { return Rec<SModelAv>(host_->Record(), &HostRecord::ModelAv); }
SFcu& FlightRig::Fcu() { return Rec<SFcu>(host_->Record(), &HostRecord::Fcu); }
SManettes& FlightRig::Manettes() { return Rec<SManettes>(host_->Record(), &HostRecord::Manettes); }
SMcdu& FlightRig::Mcdu(int32_t side) {
  return *static_cast<SMcdu*>(host_->Record().Mcdu.pRecord[side == 1 ? 1 : 0]);
}
const SNdDisplay& FlightRig::NdFrame(int32_t side) {
  const int32_t i = side == 1 ? 1 : 0;
  if (!windows_) {
    if (ndCapture_[i]->State().lKeepLast == 0) {
      std::fprintf(stderr, "FlightRig::NdFrame: the ND frames are not kept (KeepNdFrames)\n");
      std::abort();
    }
    return ndCapture_[i]->State().Last;
  }
  using FrameFn = const SNdDisplay* (*)();
  static const SNdDisplay kNone{};
  auto frame = ndWinLib_[i] ? reinterpret_cast<FrameFn>(px::GetProc(ndWinLib_[i], "NdWinFrame")) : nullptr;
  const SNdDisplay* f = frame ? frame() : nullptr;
  return f ? *f : kNone;
}
void FlightRig::KeepNdFrames(bool keep) {
  if (windows_) return;
  for (auto& c : ndCapture_)
    if (c && c->Ok()) c->State().lKeepLast = keep ? 1 : 0;
}
int32_t FlightRig::NdFrames(int32_t side) {
  const int32_t i = side == 1 ? 1 : 0;
  if (!windows_) return ndCapture_[i]->State().lExecs;
  using FramesFn = int32_t (*)();
  auto frames = ndWinLib_[i] ? reinterpret_cast<FramesFn>(px::GetProc(ndWinLib_[i], "NdWinFrames")) : nullptr;
  return frames ? frames() : 0;
}
SRadioNav& FlightRig::RadioNav() { return Rec<SRadioNav>(host_->Record(), &HostRecord::RadioNav); }

bool FlightRig::Keys(int32_t side, const std::string& script, int32_t idle) {
  mcduv::Control& s = Screen(side);
  if (!(windows_ ? PressOnWindow(s, script) : s.Push(script))) return false;
  for (int32_t n = 0; s.Pending() > 0 && n < kMaxKeyCycles; ++n) {
    keyed_ = true;
    Cycle();
  }
  // the cycles in which the MCDU and PLANNER act on the last key
  for (int32_t n = 0; n < idle; ++n) {
    keyed_ = true;
    Cycle();
  }
  keyed_ = true;  // and the pilot's next cycle
  return s.Pending() == 0;
}

bool FlightRig::Type(int32_t side, const std::string& text) {
  std::string keys;
  return mcduv::Control::TypingScript(text, keys) && Keys(side, keys);
}

std::string FlightRig::Lines(int32_t side) {
  std::string all;
  for (int32_t n = 1; n <= MCDU_LINES; ++n) all += Line(side, n) + "\n";
  return all;
}

namespace {
// A hold the primary plan still flies before its destination (the missed
// approach's, after it, is not one).
bool HoldBeforeDest(const FPLN& pl) {
  for (int32_t i = 1; i < pl.lNbL && pl.L[i]; ++i) {
    const int32_t t = pl.L[i]->lType;
    if (t == planner_traits::kDest || t == planner_traits::kEndFpln) break;
    if (t == planner_traits::kHold) return true;
  }
  return false;
}

constexpr int32_t kMcdu1 = 0;
constexpr int32_t kRows = 6;         // line-select rows, on lines 3, 5, .. 13
constexpr int32_t kPadLine = 14;     // the scratchpad
constexpr int32_t kPadCells = 22;    // its text, the list arrows after it
constexpr int32_t kMaxScroll = 60;   // F-PLN elements scrolled before giving up
constexpr int32_t kMaxWaits = 50;    // "PAGE UPDATE IN PROCESS" waited out at most so often
constexpr int32_t kWaitCycles = 10;  // cycles the pilot waits before pressing again
constexpr int32_t kPageRouteSelection = 63, kPageFpln = 64, kPageLatRev = 66, kPageDepartures = 68,
                  kPageArrival = 69, kPageHold = 75, kPageVertRev = 76, kPageStepPred = 99;
constexpr int32_t kStepAfterCruiseCycles = 100;  // the step asked 10 s into the cruise
constexpr double kStepPushNm = 0.3;             // the FCU pushed this close to the step point
constexpr double kSelDescentFpaDeg = -3.0;       // the selected descent's path angle in TRK-FPA
constexpr int32_t kFlapsSettleCycles = 20;      // the speed read at its target 2 s before the next notch
constexpr const char* kDiscontinuity = "---F-PLN DISCONTINUITY--";
constexpr const char* kEndOfPlan = "------END OF F-PLN------";
constexpr const char* kPageUpdate = "PAGE UPDATE IN PROCESS";
// What the pilot enters by edition: the key from INIT A to INIT B, the
// zero-fuel weight and block fuel (t), V1, VR, V2 and the flaps. The A320
// pilot inserts the company route XAODS01 (the SID, airway, STAR and the
// ILS 36), the A330/A340 pilot none (the procedures from LAT REV).
#ifdef FMGS_EDITION_A320
constexpr const char* kInitB = "<INIT><K12>";
// The slew key that brings F-PLN's later elements: the A320's ARROW UP, key
// code 'Y' (its ARROW DOWN goes back, from the top round to the end of the
// plan; the named K13 sends the A330/A340 code, no key on the A320).
constexpr const char* kLaterElements = "<Y>";
constexpr const char *kZfw = "/60.0", *kBlock = "8.0";
constexpr const char* kSpeeds[3] = {"140", "145", "150"};
constexpr bool kCompanyRoute = true;
#else
constexpr const char* kInitB = "<INIT><K13>";
constexpr const char* kLaterElements = "<K14>";
constexpr const char *kZfw = "/180.0", *kBlock = "20.0";
constexpr const char* kSpeeds[3] = {"150", "155", "162"};
constexpr bool kCompanyRoute = false;
#endif

std::string Pad(FlightRig& rig) {
  std::string t = rig.Line(kMcdu1, kPadLine).substr(0, kPadCells);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// The row (1..6) of MCDU 1 whose line holds `text` from column `col`, 0 when none does.
int32_t RowAt(FlightRig& rig, const std::string& text, size_t col = 1) {
  for (int32_t k = 1; k <= kRows; ++k)
    if (rig.Line(kMcdu1, 2 * k + 1).compare(col - 1, text.size(), text) == 0) return k;
  return 0;
}

std::string Lsk(int32_t row, char side = 'L') { return "<" + std::to_string(row) + side + ">"; }

// The pilot at MCDU 1: keys pressed, the screen read, and what went wrong
// noted (the page shown with it, for the failure message).
struct Mcdu1 {
  FlightRig& rig;
  std::string failed;

  bool Fail(const std::string& what) {
    failed += what + " (page " + std::to_string(rig.Mcdu(kMcdu1).lCurPage) + ", scratchpad \"" + Pad(rig) +
              "\")\n" + rig.Lines(kMcdu1);
    return false;
  }
  bool Keys(const std::string& keys) { return rig.Keys(kMcdu1, keys) || Fail("keys " + keys); }
  // A line-select key; while PLANNER is computing its predictions the F-PLN
  // page answers "PAGE UPDATE IN PROCESS": the pilot clears it, waits and
  // presses again, the row found again (the predictions add lines).
  bool Press(const std::string& key) {
    return PressFound(key, [&key] { return key; });
  }
  template <class KeyOf>
  bool PressFound(const std::string& what, KeyOf keyOf) {
    for (int32_t n = 0; n < kMaxWaits; ++n) {
      const std::string key = keyOf();
      if (key.empty()) return Fail("no row for " + what);
      if (!Keys(key)) return false;
      if (Pad(rig) != kPageUpdate) return true;
      if (!rig.Keys(kMcdu1, "<CLR>", kWaitCycles)) return Fail("CLR");
    }
    return Fail(what + " still refused while the page updates");
  }
  bool OnPage(int32_t page, const std::string& what) {
    return rig.Mcdu(kMcdu1).lCurPage == page || Fail(what + ": not on page " + std::to_string(page));
  }
  // Text typed and sent to a field: taken when the scratchpad is left empty
  // or shows the `notice` the entry gives, which the pilot reads and clears.
  bool Entry(const std::string& text, const std::string& key, const char* notice = nullptr) {
    if (!rig.Type(kMcdu1, text)) return Fail("typing " + text);
    if (!Keys(key)) return false;
    if (notice && Pad(rig) == notice && !Keys("<CLR>")) return false;
    if (Pad(rig).empty()) return true;
    Fail(text + " on " + key);
    rig.Keys(kMcdu1, "<CLR HELD>");
    return false;
  }
  // The left key of the row beginning `text` from column `col` on the page shown.
  bool Choose(const std::string& text, size_t col = 1) {
    const int32_t row = RowAt(rig, text, col);
    return row > 0 ? Press(Lsk(row)) : Fail("no row " + text);
  }
  // F-PLN from its top, scrolled an element a press until `found` names a
  // row (1..5) or the end of the plan shows: the row, 0 when not found.
  template <class Found>
  int32_t ScrollTo(Found found, const char* slew = "<K14>") {
    if (!Keys("<F-PLN>")) return 0;
    for (int32_t n = 0; n < kMaxScroll; ++n) {
      if (const int32_t row = found()) return row;
      if (RowAt(rig, kEndOfPlan) > 0 || !Keys(slew)) return 0;
    }
    return 0;
  }
  // A discontinuity between the origin and the destination (the lines
  // after the end of the plan belong to the alternate): its row, else 0.
  int32_t NextDiscontinuity() {
    return ScrollTo([this] {
      const int32_t disco = RowAt(rig, kDiscontinuity), end = RowAt(rig, kEndOfPlan);
      return disco > 0 && (end == 0 || disco < end) ? disco : 0;
    });
  }
  // The temporary plan a revision left inserted (INSERT on 6R).
  bool InsertTemporary() {
    if (rig.Line(kMcdu1, 13).find("INSERT") == std::string::npos) return true;
    return Press("<6R>");
  }
};
}  // namespace

std::string Pilot::Preflight(FlightRig& rig) {
  Mcdu1 m{rig, ""};
  // INIT A: the first key starts the preflight; the position message
  // cleared, the city pair without a company route (RETURN on the route
  // list; the A320 pilot's INSERT of XAODS01), the IRS aligned on the
  // origin, the cruise level
  if (!m.Keys("<INIT>") || (!Pad(rig).empty() && !m.Keys("<CLR>"))) return m.failed;
  m.Entry("XAOR/XADS", "<1R>");
  // the company route's INSERT (6R), or RETURN (6L)
  if (rig.Mcdu(kMcdu1).lCurPage == kPageRouteSelection && !m.Keys(kCompanyRoute ? "<6R>" : "<6L>"))
    return m.failed;
  if (RowAt(rig, "ALIGN IRS", 15) > 0) m.Keys("<3R>");
  else m.Fail("no ALIGN IRS");
  m.Entry(std::to_string(crzFl), "<6L>");

  // F-PLN: LAT REV at the origin, DEPARTURES: runway 09L, SID XSID1, INSERT
  if (m.Press("<F-PLN>") && m.Press("<1L>") && m.OnPage(kPageLatRev, "LAT REV at XAOR") && m.Press("<1L>") &&
      m.OnPage(kPageDepartures, "DEPARTURES") && m.Choose("09L", 2) && m.Choose("XSID1", 2) &&
      m.Press("<6R>"))
    m.OnPage(kPageFpln, "DEPARTURE inserted");
  // LAT REV at the destination, ARRIVAL: ILS36, STAR XSTR1, INSERT
  if (!kCompanyRoute && m.Keys("<F-PLN>") && m.Press("<6L>") && m.OnPage(kPageLatRev, "LAT REV at XADS") && m.Press("<1R>") &&
      m.OnPage(kPageArrival, "ARRIVAL") && m.Choose("ILS36", 2) && m.Choose("XSTR1", 2) && m.Press("<6R>"))
    m.OnPage(kPageFpln, "ARRIVAL inserted");
  // the discontinuities the procedures left (after the SID, before the
  // approach), whichever fixes follow them: CLR on each
  for (int32_t n = 0; n < 2 * kRows; ++n) {
    if (m.NextDiscontinuity() == 0) break;
    const auto clear = [&m] {
      const int32_t row = m.NextDiscontinuity();
      return row > 0 && m.Keys("<CLR>") ? Lsk(row) : std::string();
    };
    if (!m.PressFound("the discontinuity", clear) || !m.InsertTemporary()) break;
    if (!Pad(rig).empty()) {
      m.Fail("discontinuity cleared");
      break;
    }
  }

  // INIT B: the zero-fuel weight, the block fuel (no cost index entered:
  // PLANNER says it takes 0)
  if (m.Keys(kInitB)) {
    m.Entry(kZfw, "<1R>");
    m.Entry(kBlock, "<2R>", "USING COST INDEX 000");
  }
  // PERF TAKE OFF: V1, VR, V2, the flaps
  if (m.Keys("<PERF>")) {
    m.Entry(kSpeeds[0], "<1L>");
    m.Entry(kSpeeds[1], "<2L>");
    m.Entry(kSpeeds[2], "<3L>");
    m.Entry("1", "<3R>");
  }

  return m.failed;
}

std::string Pilot::HoldAtXwa03(FlightRig& rig) {
  Mcdu1 m{rig, ""};
  // LAT REV at XWA03, HOLD, INSERT
  const auto xwa03 = [&m] {
    const int32_t row = m.ScrollTo([&m] { return RowAt(m.rig, "XWA03 "); }, kLaterElements);
    return row > 0 ? Lsk(row) : std::string();
  };
  if (m.PressFound("XWA03", xwa03) && m.OnPage(kPageLatRev, "LAT REV at XWA03") && m.Choose("HOLD", 2) &&
      m.OnPage(kPageHold, "HOLD at XWA03")) {
    // the inbound course and the turn asked, on the HOLD page before the insertion
    if (holdInbound >= 0) {
      char crs[16];
      std::snprintf(crs, sizeof crs, "%03d", holdInbound);
      m.Entry(crs, "<1L>");
    }
    if (holdTurn != 0) m.Entry(std::string(1, holdTurn), "<2L>");
    if (m.failed.empty() && m.InsertTemporary()) m.OnPage(kPageFpln, "HOLD inserted");
  }
  return m.failed;
}

Pilot Pilot::A320Sample() {
  Pilot p;
  p.crzFl = kA320CrzFl;
  p.noHold = p.descend = p.approach = true;
  p.apprArmNm = 25.0;
  p.stepAt = "XWA01";
  p.stepAltFt = kA320StepFt;
  return p;
}

std::string Pilot::StepClimb(FlightRig& rig) {
  Mcdu1 m{rig, ""};
  if (!stepAt) return "no step waypoint";
  const std::string at = std::string(stepAt) + " ";
  // the messages the climb left on the scratchpad ("ENTER DEST DATA") read and cleared
  for (int32_t n = 0; n < kMaxWaits && !Pad(rig).empty(); ++n)
    if (!m.Keys("<CLR>")) return m.failed;
  // VERT REV from the waypoint's F-PLN row (its right key), STEP PRED on 4R
  const auto row = [&m, &at] {
    const int32_t r = m.ScrollTo([&m, &at] { return RowAt(m.rig, at); });
    return r > 0 ? Lsk(r, 'R') : std::string();
  };
  if (m.PressFound(stepAt, row) && m.OnPage(kPageVertRev, "VERT REV") && m.Press("<4R>") &&
      m.OnPage(kPageStepPred, "STEP PRED")) {
    // the step altitude, then INSERT* back to F-PLN
    if (m.Entry(std::to_string(stepAltFt), "<1L>") && m.Press("<6R>"))
      m.OnPage(kPageFpln, "STEP inserted");
  }
  return m.failed;
}

void Pilot::LineUp(FlightRig& rig) {
  SManettes& man = rig.Manettes();
  HostRecord& h = rig.Host().Record();
  h.Steerer.lApEngAlt = kApEngAltFt;
  // the cruise level, or, on a route too short to reach it, the top of
  // climb where the predicted climb and descent meet
  double sel = crzFl * 100.0;
  const FPLN& pl = rig.Planner().PrimaryFPLN;
  for (int32_t i = 0; i < pl.lNbL; ++i)
    if (pl.L[i]->lType == planner_traits::kPseudo && std::strncmp(pl.L[i]->szIdent, "(T/C)", 6) == 0 &&
        pl.L[i]->dPredAlt < sel)
      sel = std::ceil(pl.L[i]->dPredAlt / 1000.0) * 1000.0;
  rig.Fcu().dSelAlt = sel;
  man.lEngineRunning[0] = man.lEngineRunning[1] = 1;
  man.lFlapsLever = 1;
  for (int32_t c = kCallout2000; c <= kCallout5; ++c) h.lCallout[c] = 1;
}

void Pilot::Act(FlightRig& rig) {
  SFcu& fcu = rig.Fcu();
  SManettes& man = rig.Manettes();
  const SModelAv& av = rig.ModelAv();
  const SSteerer& st = rig.Steerer();
  if (st.lPhase == PHASE_PREFLIGHT && man.lLeverPos[0] != LEVER_TOGA)
    man.lLeverPos[0] = man.lLeverPos[1] = LEVER_TOGA;
  // AP 1 once airborne above VminAP, before the AP engagement height
  if (av.lAcState == MODELAV_STATE_AIRBORNE && av.dRadioAlt > 30.0 && av.dRadioAlt < kApEngAltFt &&
      av.dCas > av.dVminAp && st.cApEngaged == 0)
    fcu.lPbState[FCU_PB_AP1] = 1;
  // THR RED: levers to the climb detent
  if (st.cFmaMsg == 1 && man.lLeverPos[0] > LEVER_CLB && st.lPhase <= PHASE_CLIMB)
    man.lLeverPos[0] = man.lLeverPos[1] = LEVER_CLB;
  // the step climb asked on MCDU 1 once in the cruise, flown from its point
  if (stepAt && stepState >= 0) {
    cruiseCycles = st.lPhase == PHASE_CRUISE ? cruiseCycles + 1 : 0;
    if (stepState == 0 && cruiseCycles >= kStepAfterCruiseCycles) {
      stepFailed = StepClimb(rig);
      stepState = stepFailed.empty() ? 1 : -1;
    }
    const FPLN& pl = rig.Planner().PrimaryFPLN;
    for (int32_t i = 1; stepState == 1 && i < pl.lNbL; ++i)
      if (std::strncmp(pl.L[i]->szIdent, "(S/C)", 6) == 0) {
        stepLat = pl.L[i]->dLat;
        stepLong = pl.L[i]->dLong;
      }
    const SCompute& k = *static_cast<SCompute*>(rig.Host().Record().Compute.pRecord);
    if (stepState == 1 && st.lPhase == PHASE_CRUISE && stepLat != 0.0 &&
        k.CalcDistance(av.dLatitude, av.dLongitude, stepLat, stepLong) < kStepPushNm) {
      fcu.dSelAlt = stepAltFt;
      fcu.lLastEvent = FCU_EVT_ALT_PUSH;
      stepState = 2;
      return;
    }
  }
  // near the top of descent (the hold left): the approach altitude set and pushed
  if (descend) {
    fcu.lLastEvent = 0;
    const FPLN& pl = rig.Planner().PrimaryFPLN;
    const bool tdTo = pl.lNbL > 1 && std::strncmp(pl.L[1]->szIdent, "(T/D)", 6) == 0;
    tdWasTo = tdWasTo || tdTo;
    // no (T/D) ahead near the destination in the cruise, the descent (levelled
    // off after a V/S) or high in the climb (a DIR TO left it behind): the
    // descent is due at once, as a trainee starts it
    bool tdAhead = false;
    for (int32_t i = 1; i < pl.lNbL && !tdAhead; ++i) tdAhead = std::strncmp(pl.L[i]->szIdent, "(T/D)", 6) == 0;
    const bool noTd = !tdAhead && pl.dDistDest < kNoTdDescentNm &&
                      (st.lPhase == PHASE_CRUISE || st.lPhase == PHASE_DESCENT ||
                       (st.lPhase == PHASE_CLIMB && av.dAltitude > kApprAltFt + 3000.0));
    noTdCycles = noTd ? noTdCycles + 1 : 0;
    const bool tdBehind = noTdCycles >= kNoTdCycles;
    const bool atTd = pl.lNbL > 1 && ((tdWasTo && !tdTo) || tdBehind || pl.dDistDest < 30.0);
    // the A320 pilot descends at (T/D) even with the hold ahead (the hold is
    // then flown descending): from the hold at XWA03 at FL120 the aircraft
    // cannot lose its height and speed before the glide slope
    const bool tdBeforeHold = (kDescendInHold || descendAtTd) && st.lPhase >= PHASE_CRUISE && atTd;
    const bool due =
        noHold ? st.lPhase >= PHASE_CLIMB && atTd : (exitAsked && st.lHoldingPhase == 0) || tdBeforeHold;
    // (only from clearly above the approach altitude: below it, early in the
    // climb with the destination changed to a near one, a descent selected
    // toward an altitude above would fly on down to the ground, and a V/S
    // pulled at it, inside the capture's 50 ft, arms nothing and flies on)
    if (due && fcu.dSelAlt > kApprAltFt && av.dAltitude > kApprAltFt + 100.0) {
      fcu.dSelAlt = kApprAltFt;
      // managed with NAV flown, else open (a managed descent needs NAV: the
      // push on a heading left a V/S flying away from the new altitude)
      fcu.lLastEvent = st.cLatMode == steerer_traits::kLatNav ? FCU_EVT_ALT_PUSH : FCU_EVT_ALT_PULL;
      // still in the climb phase below a cruise level never reached, where
      // no managed descent is offered: a selected descent, then managed
      // once the descent phase has begun
      if (st.lPhase == PHASE_CLIMB) {
        fcu.dSelVs = kSelDescentFtMin;
        fcu.dSelFpa = kSelDescentFpaDeg;  // flown instead with the switch left at TRK-FPA
        fcu.lLastEvent = FCU_EVT_VS_PULL;
        selDescent = true;
      }
    } else if (selDescent && st.lPhase == PHASE_DESCENT) {
      fcu.lLastEvent = FCU_EVT_ALT_PUSH;
      selDescent = false;
    }
  }
  if (vectors) Vector(rig);
  // one engine alone giving thrust: its lever to MCT while the speed lags
  int32_t giving = 0, live = -1;
  for (int e = 0; e < 2; ++e)
    if (man.lEngineRunning[e] == 1 && man.lLeverPos[e] > LEVER_IDLE) {
      ++giving;
      live = e;
    }
  const bool oneEngine = av.lAcState == MODELAV_STATE_AIRBORNE && giving == 1;
  // (MCT and the engine-out ceiling are the pilot's in a go-around too, the
  // trainee's own included: flown on at CLB thrust toward an FCU altitude
  // one engine cannot reach, the climb bleeds its speed away)
  const bool oneEngineFlown =
      oneEngine && st.lPhase >= PHASE_CLIMB && (approach || st.lPhase == PHASE_GO_AROUND);
  char line[96];
  if (mctLever >= 0 && (!oneEngine || live != mctLever || av.dCas > st.dSpdTarget + kMctBackKt)) {
    if (man.lLeverPos[mctLever] == LEVER_FLX_MCT) {
      man.lLeverPos[mctLever] = LEVER_CLB;
      std::snprintf(line, sizeof line, "lever %d back to CLB at %.0f kt", mctLever + 1, av.dCas);
      said += line + std::string("\n");
    }
    mctLever = -1;
  } else if (oneEngineFlown && man.lLeverPos[live] == LEVER_CLB && st.dSpdTarget > 0 &&
             av.dCas < st.dSpdTarget - kMctUnderKt) {
    man.lLeverPos[live] = LEVER_FLX_MCT;
    mctLever = live;
    std::snprintf(line, sizeof line, "one engine: lever %d to MCT at %.0f kt (target %.0f)", live + 1, av.dCas,
                  st.dSpdTarget);
    said += line + std::string("\n");
  }
  // one engine with the speedbrake out and the speed lagging: the speedbrake
  // in, as a crew does (its drag held against the live engine's thrust
  // leaves no level to regain the speed on)
  if (approach && oneEngine && man.lSpdBrkLever != 0 && st.dSpdTarget > 0 &&
      av.dCas < st.dSpdTarget - kMctUnderKt) {
    man.lSpdBrkLever = 0;
    std::snprintf(line, sizeof line, "one engine: speedbrake in at %.0f kt (target %.0f)", av.dCas, st.dSpdTarget);
    said += line + std::string("\n");
  }
  // one engine with the flaps FULL climbing away (a go-around) or still well
  // above the runway: one step up, as a crew does (FULL's drag outweighs the
  // live engine's thrust there)
  if (oneEngine && man.lFlapsLever == 4 &&
      (st.lPhase == PHASE_GO_AROUND || (st.lPhase == PHASE_APPROACH && av.dRadioAlt > kOneEngineFullFt))) {
    man.lFlapsLever = 3;
    said += "one engine: flaps FULL to 3\n";
  }
  // one engine with the FCU altitude above what one engine can hold: the
  // FCU altitude down to the engine-out ceiling (a descent to it pulled
  // from above, the climb levelled there from below)
  const modelav::Perf perf = modelav::PerfFor(kAircraftType, kA320);
  const double ceiling = std::floor(modelav::DriftDownAltitude(perf, av.dGrossWeight) / 1000.0) * 1000.0;
  if (oneEngineFlown && fcu.dSelAlt > ceiling) {
    fcu.dSelAlt = ceiling;
    fcu.lLastEvent = av.dAltitude > ceiling ? FCU_EVT_ALT_PULL : FCU_EVT_ALT_TURN;
    std::snprintf(line, sizeof line, "one engine: ALT %.0f (its ceiling)%s", ceiling,
                  av.dAltitude > ceiling ? " pulled" : "");
    said += line + std::string("\n");
  }
  if (approach && oneEngine && st.lPhase == PHASE_APPROACH && conf3 == 0) {
    const std::string f = LandingConf3(rig);
    conf3 = f.empty() ? 1 : -1;
    said += f.empty() ? "one engine: CONF3 on PERF APPR\n" : "one engine: CONF3 on PERF APPR refused: " + f + "\n";
  }
  if (approach) {
    // (the destination runway's course: 360 for XADS 36)
    double rwyLat = 0, rwyLng = 0, rwyCourse = 0;
    const bool rwyKnown = DestRunway(rig, rwyLat, rwyLng, rwyCourse);
    if (!rwyKnown) rwyCourse = 0.0;
    // (on one engine the approach flaps only this near the runway, whatever
    // the phase: an approach phase activated far out, in the climb even, is
    // flown clean, where the flaps' drag outweighs one engine's thrust)
    const OffsetNm toRwy = NmFrom(av.dLatitude, av.dLongitude, rwyLat, rwyLng);
    const double rwyNm = rwyKnown ? std::hypot(toRwy.north, toRwy.east) : rig.Planner().PrimaryFPLN.dDistDest;
    const bool flapsNear = rwyNm <= kApprFlapsNm;
    const double off = std::fabs(std::remainder(av.dHeading - rwyCourse, 360.0));
    // (never with a hold still to fly: the localizer captured on the way
    // to it would leave it unflown)
    if (st.lPhase >= PHASE_DESCENT && rig.Planner().PrimaryFPLN.dDistDest < apprArmNm && off < 30.0 &&
        fcu.lPbState[FCU_PB_APPR] == 0 && st.lHoldActive == 0 && !HoldBeforeDest(rig.Planner().PrimaryFPLN)) {
      fcu.lPbState[FCU_PB_APPR] = 1;
      apprArmedLat = rwyLat;
      apprArmedLng = rwyLng;
    }
    // APPR armed for a runway the plan no longer lands on (a diversion's
    // arrival chosen since): off until the aircraft heads for the new one,
    // else its localizer is met square on, miles inside a capture
    const bool locMode = st.cLatMode == steerer_traits::kLatLocCapture || st.cLatMode == steerer_traits::kLatLocTrack;
    if (fcu.lPbState[FCU_PB_APPR] != 0 && !std::isnan(apprArmedLat) && !locMode &&
        (rwyLat != apprArmedLat || rwyLng != apprArmedLng)) {
      fcu.lPbState[FCU_PB_APPR] = 0;
      apprArmedLat = apprArmedLng = std::nan("");
      said += "APPR off: armed for another runway\n";
    }
    // the next flaps once the speed has come down to within 5 kt of the
    // target of the present ones (green dot, S, F, F, then the approach
    // speed) and stayed there 2 s: a target that has just changed (the
    // descent speed as the approach phase begins) is not yet the one to read;
    // and never past the next flaps' limit speed (a speed selected above it
    // holds the present flaps)
    const bool near = st.lPhase == PHASE_APPROACH && (flapsNear || !oneEngine) &&
                      man.lFlapsLever < (oneEngine || conf3 == 1 ? 3 : 4) && st.dSpdTarget > 0 &&
                      av.dCas <= st.dSpdTarget + 5.0 &&
                      av.dCas < modelav::VmaxFlaps(av.dAltitude, man.lFlapsLever + 1);
    flapsSettle = near ? flapsSettle + 1 : 0;
    if (flapsSettle >= kFlapsSettleCycles) {
      ++man.lFlapsLever;
      flapsSettle = 0;
    }
    // one engine far from the runway with flaps out (the trainee's, or an
    // approach begun far out): one step in once the speed is clear of the
    // next lever's VLS (the flaps' drag outweighs one engine's thrust)
    if (oneEngine && !flapsNear && man.lFlapsLever > 0 && st.lPhase >= PHASE_CLIMB &&
        st.lPhase <= PHASE_APPROACH &&
        av.dCas >= modelav::VlsFlaps(perf, av.dGrossWeight, man.lFlapsLever - 1) + kOneEngineFlapsInKt) {
      --man.lFlapsLever;
      flapsSettle = 0;
      std::snprintf(line, sizeof line, "one engine far out: flaps in to %d at %.0f kt", man.lFlapsLever, av.dCas);
      said += line + std::string("\n");
    } else if (oneEngine && !flapsNear && man.lFlapsLever >= 2 && st.lPhase >= PHASE_CLIMB &&
               st.lPhase <= PHASE_APPROACH && st.dSpdTarget > 0 && av.dCas < st.dSpdTarget - kMctUnderKt &&
               fcu.dSelAlt > av.dAltitude - kOneEngineDownFt / 2 &&
               av.dAltitude - kOneEngineDownFt > kApprAltFt + kOneEngineDownFt) {
      // (too slow there to take them in, the speed lagging: height traded
      // for it, the FCU altitude 2000 ft down and pulled)
      fcu.dSelAlt = std::floor((av.dAltitude - kOneEngineDownFt) / 1000.0) * 1000.0;
      fcu.lLastEvent = FCU_EVT_ALT_PULL;
      std::snprintf(line, sizeof line, "one engine far out with flaps %d at %.0f kt: ALT %.0f pulled",
                    man.lFlapsLever, av.dCas, fcu.dSelAlt);
      said += line + std::string("\n");
    }
  }
  // flaps up past 200 kt
  if (st.lPhase >= PHASE_TAKE_OFF && st.lPhase <= PHASE_CRUISE && av.dCas > 200 && man.lFlapsLever)
    man.lFlapsLever = 0;
  // the gear: up once climbing away (after the take-off or a go-around),
  // down on the approach with the flaps 2 or below 2000 ft; each once, so
  // that a lever moved meanwhile stays where it was put
  const bool airborne = av.lAcState == MODELAV_STATE_AIRBORNE;
  // (the landing check holds for one descent under kGearCheckFt: back above
  // it, an approach phase flown low far out and left climbing, the lever is
  // taken as it stands and checked again on the way down)
  if (gear == kGearChecked && av.dRadioAlt > kGearCheckFt) gear = man.lGearDown == 1 ? kGearLowered : kGearRaised;
  const bool onApproach =
      st.lPhase == PHASE_APPROACH && ((man.lFlapsLever >= 2 && !oneEngine) || av.dRadioAlt < kGearDownFt);
  // (in a go-around the gear comes up on one engine however it was put down)
  if (airborne && oneEngine && !onApproach &&
      (gear >= kGearLowered || (st.lPhase == PHASE_GO_AROUND && man.lGearDown != 0))) {
    // (one engine's thrust holds no level with the gear down far out)
    man.lGearDown = 0;
    gear = kGearRaised;
    said += "one engine: gear up\n";
  } else if (airborne && onApproach) {
    // (and once more at the landing check: a lever put up meanwhile)
    const int32_t now = av.dRadioAlt < kGearCheckFt ? kGearChecked : std::max(gear, kGearLowered);
    if (gear != now) man.lGearDown = 1;
    gear = now;
  } else if (airborne && av.dRadioAlt > kGearUpFt && av.dVertSpd > 0.0 &&
             (st.lPhase == PHASE_TAKE_OFF || st.lPhase == PHASE_CLIMB || st.lPhase == PHASE_GO_AROUND)) {
    if (gear != kGearRaised) man.lGearDown = 0;
    gear = kGearRaised;
  }
}

std::string Pilot::LandingConf3(FlightRig& rig) {
  Mcdu1 m{rig, {}};
  for (int32_t n = 0; n < 10 && !Pad(rig).empty(); ++n) rig.Keys(kMcdu1, "<CLR>");
  if (!m.Keys("<PERF>")) return m.failed;
  // (NEXT PHASE up to the approach's page)
  for (int32_t n = 0; n < 5 && rig.Line(kMcdu1, 1).find("APPR") == std::string::npos; ++n)
    if (rig.Line(kMcdu1, 2 * kRows + 1).find("PHASE>") == std::string::npos || !m.Keys("<6R>")) break;
  if (rig.Line(kMcdu1, 1).find("APPR") == std::string::npos) {
    m.Fail("PERF APPR not reached");
    return m.failed;
  }
  if (!m.Keys("<4R>")) return m.failed;
  std::string conf = rig.Line(kMcdu1, 9);
  while (!conf.empty() && conf.back() == ' ') conf.pop_back();
  if (!Pad(rig).empty() || conf.size() < 5 || conf.compare(conf.size() - 5, 5, "CONF3") != 0) {
    m.Fail("CONF3 not shown chosen");
    rig.Keys(kMcdu1, "<CLR HELD>");
    return m.failed;
  }
  return "";
}

bool Pilot::DestRunway(FlightRig& rig, double& lat, double& lng, double& course) {
  const BddRunway& r = rig.Planner().PrimaryFPLN.ProcRwy[1];
  if (r.szRwy[0] == '\0' || !std::isfinite(r.dLat) || !std::isfinite(r.dLong)) return false;
  lat = r.dLat;
  lng = r.dLong;
  course = TrueCourse(r, rig.Steerer().dMagVar);
  return std::isfinite(course);
}

bool Pilot::Vectoring(FlightRig& rig) {
  namespace tr = steerer_traits;
  const SModelAv& av = rig.ModelAv();
  const SSteerer& st = rig.Steerer();
  double lat = 0, lng = 0, course = 0;
  if (!vectors || av.lAcState != MODELAV_STATE_AIRBORNE || !DestRunway(rig, lat, lng, course)) return false;
  const uint8_t l = st.cLatMode, v = st.cVertMode;
  if (l == tr::kLatLocCapture || l == tr::kLatLocTrack || v == tr::kVertGsCapture || v == tr::kVertGsTrack ||
      v == tr::kVertFinal || v == tr::kVertFlare || v == tr::kVertLand || v == tr::kVertRollOut)
    return false;
  // (begun within kVectorNm, given up only well beyond it: a base point
  // near the edge would hand the aircraft back and forth to NAV)
  const OffsetNm at = NmFrom(av.dLatitude, av.dLongitude, lat, lng);
  const double d = std::hypot(at.north, at.east);
  if (d < kVectorNm) vectorsBegun = true;
  else if (d > kVectorNm + kVectorMarginNm) vectorsBegun = false;
  return vectorsAnyRange || vectorsBegun;
}

void Pilot::Vector(FlightRig& rig) {
  namespace tr = steerer_traits;
  if (!Vectoring(rig)) {
    vectorLeg = 0;
    vectorExtraNm = 0;
    return;
  }
  SFcu& fcu = rig.Fcu();
  const SModelAv& av = rig.ModelAv();
  const SSteerer& st = rig.Steerer();
  double lat = 0, lng = 0, course = 0;
  DestRunway(rig, lat, lng, course);
  const OffsetNm at = NmFrom(av.dLatitude, av.dLongitude, lat, lng);
  const double along = at.Along(course), right = at.Right(course);  // along < 0: short of the threshold
  const double side = right >= 0.0 ? 1.0 : -1.0;
  constexpr double kFtPerNm = 300.0;  // a descent the aircraft makes in any configuration
  constexpr double kInterceptNm = 2.0 * kBaseSideNm;  // base point to the final at 30 degrees
  const double toLose = std::max(0.0, av.dAltitude - kApprAltFt);
  // near the threshold on the vectors, an approach missed: the next one
  // begins farther out (counted once a pass)
  if (along > -kMissedNm && !vectorMissCounted) {
    ++vectorMisses;
    vectorMissCounted = true;
  } else if (along < -kGateNm) {
    vectorMissCounted = false;
  }
  // the localizer missed (or the glide slope from too high): out again
  if (vectorLeg == 1 && (along > -kMissedNm || toLose > kFtPerNm * std::max(0.0, -along - 6.0)))
    vectorLeg = 0;
  double want = course;  // the true heading wanted
  if (vectorLeg == 0) {
    const auto baseAt = [&](double extra, double& n, double& e) {
      const double a = -(kGateNm + kMissStepNm * vectorMisses + extra), r = side * kBaseSideNm;
      const double c = course * OffsetNm::kDegToRad;
      n = a * std::cos(c) - r * std::sin(c);
      e = a * std::sin(c) + r * std::cos(c);
    };
    double n = 0, e = 0;
    baseAt(0.0, n, e);
    // the height to lose by the gate sets how far out the base point lies
    const double path = std::hypot(n - at.north, e - at.east) + kInterceptNm;
    vectorExtraNm = std::max(vectorExtraNm, std::min(30.0, toLose / kFtPerNm - path));
    baseAt(vectorExtraNm, n, e);
    const double toBase = std::hypot(n - at.north, e - at.east);
    want = std::atan2(e - at.east, n - at.north) / OffsetNm::kDegToRad;
    // at the base point, or already placed on the final's side beyond the gate
    const bool placed = along < -(kGateNm + kMissStepNm * vectorMisses - 1.0) && std::fabs(right) < kBaseSideNm + 2.0 &&
                        toLose < kFtPerNm * (-along - 6.0 - kInterceptNm) &&
                        std::fabs(std::remainder(av.dHeading - course, 360.0)) < 100.0;
    if (toBase < 1.5 || placed) {
      vectorLeg = 1;
      vectorExtraNm = 0;
    }
  }
  if (vectorLeg == 1) {
    // 30 degrees onto the final course, less within half a mile of it
    want = course - side * std::min(30.0, 60.0 * std::fabs(right));
    if (fcu.lPbState[FCU_PB_APPR] == 0) fcu.lPbState[FCU_PB_APPR] = 1;
  }
  // the heading set on the knob (the window magnetic) and pulled
  double window = std::fmod(std::round(want - st.dMagVar), 360.0);
  if (window < 0.0) window += 360.0;
  // (HDG flown with LOC or NAV armed too: the window is what is flown)
  const bool inHdg = st.cLatMode == tr::kLatHdg;
  if (!inHdg || std::fabs(std::remainder(window - fcu.dSelHdg, 360.0)) >= 3.0) {
    fcu.lHdgTrkSel = 0;
    fcu.lTurnWord = std::remainder(want - av.dHeading, 360.0) < 0.0 ? 1 : 2;
    fcu.dSelHdg = window;
    if (!inHdg) {
      fcu.lLastEvent = FCU_EVT_HDG_PULL;
      return;
    }
  }
  // the approach altitude: pulled (a V/S down in the climb phase, which
  // offers no descent), or the descent to it begun from a level or a V/S
  if (vectorWait > 0) {
    --vectorWait;
    return;
  }
  const int32_t v = st.cVertMode;
  const bool level = v == tr::kVertAlt || v == tr::kVertCrzAlt || v == tr::kVertCstrAlt || v == tr::kVertVs ||
                     v == tr::kVertFpa || v == 0;
  const bool away = std::fabs(av.dAltitude - kApprAltFt) > 250.0;
  if (fcu.dSelAlt != kApprAltFt || (level && away)) {
    fcu.dSelAlt = kApprAltFt;
    if (av.dAltitude > kApprAltFt + 250.0 && st.lPhase == PHASE_CLIMB) {
      fcu.lHdgTrkSel = 0;
      fcu.dSelVs = kSelDescentFtMin;
      fcu.lLastEvent = FCU_EVT_VS_PULL;
    } else {
      fcu.lLastEvent = FCU_EVT_ALT_PULL;
    }
    vectorWait = kVectorWaitCycles;
  }
}

// The hold as the pilot counts it: passages over the fix (the entry's
// arrival, then one a lap), and the immediate exit asked after two laps.
bool Pilot::CountHold(FlightRig& rig) {
  const int ph = rig.Steerer().lHoldingPhase;
  if (prevHoldPhase == 5 && ph != 5) ++fixPassages;
  prevHoldPhase = ph;
  if (!exitAsked && fixPassages == 1 + kLapsBeforeExit) {
    exitResult = rig.Planner().Fields.Procs.ImmExitHold(1);
    exitAsked = true;
    return true;
  }
  return false;
}

}  // namespace closedloop
