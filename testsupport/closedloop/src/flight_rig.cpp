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

#include "check/shared.h"
#include "rig_edition.h"


namespace closedloop {
using check::Toward;
using check::GreatCircle;
using check::TurnRadiusNm;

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
  // FPA selection or the HDG-V/S switch between the cycles (what the
  // modules write within a cycle, as a reversion's rate, is theirs); a
  // director or autopilot worked, whose engagement takes the rate flown.
  const auto vsEvent = [](int32_t e) {
    return e == FCU_EVT_VS_PULL || e == FCU_EVT_VS_PUSH || (kFcuVsTurnEvent != FCU_EVT_NONE && e == kFcuVsTurnEvent);
  };
  const bool vsAsked = vsEvent(before.event) || vsEvent(after.event) || before.sel[5] != controls_.sel[5] ||
                       before.sel[6] != controls_.sel[6] || before.hdgTrk != controls_.hdgTrk;
  bool rateTaken = false;
  for (int32_t pb : {FCU_PB_AP1, FCU_PB_AP2, FCU_PB_FD1, FCU_PB_FD2})
    rateTaken = rateTaken || before.pb[pb] != controls_.pb[pb];
  controls_ = after;
  keyed_ = false;
  Envelope::Sample s = EnvelopeSample();
  s.trainee = acted;
  s.vertAsked = vertAsked;
  s.vsAsked = vsAsked;
  s.rateTakenAsked = rateTaken;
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
  // the climb constraints ahead, to the destination (an AT OR BELOW or AT
  // of the climb's kinds wherever the predictions put it: a short route's
  // SID fix past a (T/D) still levels the climb; a window in the plan's
  // climb)
  bool inClimb = true;
  for (int32_t i = 1; i < pl.lNbL; ++i) {
    const EleFpln& e = *pl.L[i];
    if (e.lType == planner_traits::kDest || e.lType == planner_traits::kEndFpln) break;
    double top = -1;
    if (e.lTypeCAlt == kCstrClbAtOrBelow || e.lTypeCAlt == kCstrClbAt) top = e.lAltCstr1;
    if (e.lTypeCAlt == kCstrWindow && e.lLegWord == kProfileClimb) top = std::max(e.lAltCstr1, e.lAltCstr2);
    if (top > 0 && (s.clbCeilingFt < 0 || top < s.clbCeilingFt)) s.clbCeilingFt = top;
    // (and over the plan's climb alone: its elements up to the first of
    // another part)
    inClimb = inClimb && e.lLegWord == kProfileClimb;
    if (inClimb && top > 0 && (s.clbPartCeilingFt < 0 || top < s.clbPartCeilingFt)) s.clbPartCeilingFt = top;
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
    s.fromTurnDir = pl.L[0]->lTurnDir;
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
      s.nextLegCourseDeg = to->dLegCrs;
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

}  // namespace closedloop
