// The trainee's guide's sample flight flown from the windows, in the in-process host:
// the closed-loop flight's preflight typed on MCDU 1's window as a keyboard
// types it (F1 for 1L, Backspace for CLR ...), the engines, flaps, gear, FCU
// altitude, thrust levers and autopilot worked on the FCU and lever windows
// with QTest's mouse and key events. The aircraft takes off and climbs in
// managed NAV on AP1, the PFD's mode strip and ND 1 showing it; ND 1's EFIS
// selectors and a level-off on the way; the descent pushed at the top of
// descent, LS and APPR on the way to the final, the flaps by the speed, and
// the landing on runway 36 within the closed-loop flight's bounds. Built for
// both editions: the A320's windows and libraries in closedloop_a320_tests,
// where the flight ends in the climb.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QScreen>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "closedloop/flight_rig.h"
#include "panels/windows.h"
#include "pxhub/hub.h"
#include "planner/core.h"
#include "records/compute.h"
#include "records/nd_display.h"
#include "records/planner_traits.h"
#include "records/steerer_traits.h"

namespace {

namespace tr = steerer_traits;
constexpr int32_t kMaxCycles = 6000;  // ten minutes of 0.1 s cycles
constexpr int32_t kLatNav = 5, kVertClimb = tr::kVertClb, kVertOpenClimb = tr::kVertOpenClb,
                  kVertAlt = tr::kVertAlt, kVertDes = tr::kVertDes;
constexpr double kClimbCheckFt = 4000.0;
#ifdef FMGS_EDITION_A320
constexpr const char* kEdition = "_a320";  // the artefacts' suffix
#else
constexpr const char* kEdition = "";
#endif
constexpr int32_t kNdBackCycles = 20;  // 2 s
constexpr int32_t kFlapsSettleCycles = 20;
constexpr uint32_t kPromptReadMs = 6000;    // the autopilot prompt read before OK
constexpr int32_t kApAfterOkCycles = 25;    // AP1 clicked 2.5 s after OK
constexpr int32_t kApprAltFt = static_cast<int32_t>(closedloop::Pilot::kApprAltFt);

#ifndef FMGS_EDITION_A320
// Great-circle NM from the aircraft to the primary plan's pseudo waypoint
// `ident`, -1 when the plan has none.
double DistanceToPseudo(closedloop::FlightRig& rig, const char* ident) {
  const FPLN& p = rig.Planner().PrimaryFPLN;
  const SCompute& cmp = *static_cast<SCompute*>(rig.Host().Record().Compute.pRecord);
  for (int32_t i = 0; i < p.lNbL; ++i)
    if (p.L[i]->lType == planner_traits::kPseudo && std::strncmp(p.L[i]->szIdent, ident, std::strlen(ident)) == 0)
      return cmp.CalcDistance(rig.ModelAv().dLatitude, rig.ModelAv().dLongitude, p.L[i]->dLat, p.L[i]->dLong);
  return -1.0;
}

// The final and the touchdown as the closed-loop flight test checks them:
// on the final (approach phase, flaps full, localizer tracked, 1000 ft to
// 50 ft) the worst gap of the speed target, and below 500 ft of the speed
// flown, to the approach speed (VAPP as PERF APPR shows it: entered, else
// VLS + 5 of the landing weight); at the
// touchdown the speed, the sink rate, and where on runway 36 (ft past the
// threshold along its course, m off its centreline).
struct Landing {
  double worstFinalTargetKt = 0, worstFinalCasKt = 0;
  int32_t finalCycles = 0;
  bool touchdown = false;
  double cas = 0, apprSpd = 0, sinkFpm = 0, pastThresholdFt = 0, offCentrelineM = 0;

  static double ApproachSpeed(closedloop::FlightRig& rig) { return rig.Planner().PrimaryFPLN.dVapp; }
  // After each cycle, with the aircraft's state and vertical speed before it.
  void Watch(closedloop::FlightRig& rig, int32_t stateBefore, double vsBefore) {
    const SModelAv& av = rig.ModelAv();
    const SSteerer& st = rig.Steerer();
    if (st.lPhase == PHASE_APPROACH && rig.Manettes().lFlapsLever == 4 && st.cLatMode == 8 &&
        av.dRadioAlt <= 1000.0 && av.dRadioAlt >= 50.0) {
      const double appr = ApproachSpeed(rig);
      worstFinalTargetKt = std::max(worstFinalTargetKt, std::fabs(st.dSpdTarget - appr));
      if (av.dRadioAlt <= 500.0) worstFinalCasKt = std::max(worstFinalCasKt, std::fabs(av.dCas - appr));
      ++finalCycles;
    }
    if (touchdown || stateBefore != MODELAV_STATE_AIRBORNE || av.lAcState == MODELAV_STATE_AIRBORNE) return;
    touchdown = true;
    cas = av.dCas;
    apprSpd = ApproachSpeed(rig);
    sinkFpm = -vsBefore;
    const SCompute& cmp = *static_cast<SCompute*>(rig.Host().Record().Compute.pRecord);
    const BddRunway& rwy = rig.Planner().PrimaryFPLN.ProcRwy[1];
    const double nm = cmp.CalcDistance(rwy.dLat, rwy.dLong, av.dLatitude, av.dLongitude);
    const double off = (cmp.CalcBearing(rwy.dLat, rwy.dLong, av.dLatitude, av.dLongitude) - rwy.Bearing.dDeg) *
                       M_PI / 180.0;
    pastThresholdFt = nm * std::cos(off) * 6076.12;
    offCentrelineM = std::fabs(nm * std::sin(off)) * 1852.0;
  }
};

// The TO waypoint ND 1 shows.
std::string NdTo(closedloop::FlightRig& rig) {
  const NdText& t = rig.NdFrame(0).txtToIdent;
  std::string s(t.szText, strnlen(t.szText, sizeof t.szText));
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

#endif

struct Cockpit {
  closedloop::FlightRig& rig;
  panels::FcuWindow* fcu() { return static_cast<panels::FcuWindow*>(rig.PanelWindow("FcuVWindow")); }
  panels::LeverWindow* levers() { return static_cast<panels::LeverWindow*>(rig.PanelWindow("ManetVWindow")); }
  panels::PfdWindow* pfd() { return static_cast<panels::PfdWindow*>(rig.PanelWindow("PfdWinWindow")); }
  bool Click(QWidget* w, const char* name) {
    auto* b = w ? w->findChild<QPushButton*>(name) : nullptr;
    if (!b) return false;
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
  }
  void Cycles(int32_t k) {
    for (int32_t i = 0; i < k; ++i) rig.Cycle();
  }
  bool Slide(const char* name, Qt::Key key) {
    auto* s = levers() ? levers()->findChild<QSlider*>(name) : nullptr;
    if (!s) return false;
    QTest::keyClick(s, key);
    return true;
  }
  bool Flaps(Qt::Key key) { return Slide("flaps", key); }
  bool Gear(Qt::Key key) { return Slide("gear", key); }
};

#ifndef FMGS_EDITION_A320
// The guide's steps 1 and 2 typed on MCDU 1's window: "" when every entry
// was taken, else the entry refused and the screen.
std::string ReadmePreflight(closedloop::FlightRig& rig) {
  const struct {
    const char* typed;  // typed on the scratchpad first, or null
    const char* keys;
  } steps[] = {
      {nullptr, "<INIT>"},   {"XAOR/XADS", "<1R>"}, {nullptr, "<6R>"},  // INSERT the company route
      {nullptr, "<3R>"},     {"120", "<6L>"},    // ALIGN IRS, the cruise level
      {nullptr, "<K13>"},    {"25.0/180.0", "<1R>"}, {"20.0", "<2R>"},  // INIT B
      // F-PLN: LAT REV at XAOR (1L), DEPARTURE (1L), then runway 09L below
      {nullptr, "<F-PLN>"},  {nullptr, "<1L>"}, {nullptr, "<1L>"}, {nullptr, nullptr},
      {nullptr, "<PERF>"}, {"150", "<1L>"}, {"155", "<2L>"}, {"162", "<3L>"},
      {"1", "<3R>"}};
  for (const auto& s : steps) {
    if (!s.keys) {
      // the runway's row, then INSERT (6R): the trainer puts the aircraft on its threshold
      int32_t row = 0;
      for (int32_t k = 1; k <= 6 && row == 0; ++k)
        if (rig.Line(0, 2 * k + 1).substr(0, 5).find("09L") != std::string::npos) row = k;
      if (row == 0 || !rig.Keys(0, "<" + std::to_string(row) + "L>") || !rig.Keys(0, "<6R>"))
        return "runway 09L not inserted\n" + rig.Lines(0);
      continue;
    }
    // a message on the scratchpad read and cleared before typing
    if (s.typed && rig.Line(0, 14).substr(0, 22).find_first_not_of(' ') != std::string::npos &&
        !rig.Keys(0, "<CLR>"))
      return "CLR not taken\n" + rig.Lines(0);
    if ((s.typed && !rig.Type(0, s.typed)) || !rig.Keys(0, s.keys))
      return std::string("keys ") + s.keys + " not taken\n" + rig.Lines(0);
    const std::string pad = rig.Line(0, 14).substr(0, 22);
    if (s.typed && pad.find_first_not_of(' ') != std::string::npos)
      return std::string(s.typed) + " on " + s.keys + " refused\n" + rig.Lines(0);
  }
  return "";
}

// The idents of the plan from the origin to the destination, space-separated,
// the pseudo waypoints left out.
std::string Route(const FPLN& p) {
  std::string s;
  for (int32_t i = 0; i < p.lNbL; ++i) {
    const EleFpln& e = *p.L[i];
    if (e.lType == planner_traits::kPseudo) continue;
    std::string id(e.szIdent, strnlen(e.szIdent, sizeof e.szIdent));
    id.erase(id.find_last_not_of(' ') + 1);
    s += (s.empty() ? "" : " ") + (e.lType == planner_traits::kDisco ? std::string("--") : id);
    if (e.lType == planner_traits::kDest) break;
  }
  return s;
}
#endif

// With PXT_COCKPIT_SHOTS naming a folder (and a display, e.g. Xvfb), the
// whole screen is written there at the gate, in the climb and after the
// landing. PXT_FLIGHT_LOG writes the flight's log on the error output.
void Shot(const char* name) {
  const char* folder = std::getenv("PXT_COCKPIT_SHOTS");
  if (!folder || !QGuiApplication::primaryScreen()) return;
  QApplication::processEvents();
  QGuiApplication::primaryScreen()->grabWindow(0).save(QString(folder) + "/" + name + ".png");
}

TEST(WindowFlight, TheReadmesStepsFromTheWindowsFlyTheSampleToALandingOnRunway36) {
  closedloop::FlightRig rig(nullptr, true);
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  Cockpit c{rig};
  ASSERT_NE(c.fcu(), nullptr);
  ASSERT_NE(c.levers(), nullptr);
  ASSERT_NE(c.pfd(), nullptr);
  ASSERT_NE(rig.Screen(0).Window(), nullptr);

  // Steps 1 and 2 on MCDU 1's window.
#ifdef FMGS_EDITION_A320
  // The A320 preparation: the closed-loop pilot's, typed on the window.
  ASSERT_EQ(closedloop::Pilot().Preflight(rig), "");
#else
  ASSERT_EQ(ReadmePreflight(rig), "");
  EXPECT_EQ(Route(rig.Planner().PrimaryFPLN), "XAOR09L 1500 XWA01 XWA02 XWA03 XTM02 XTM01 XADS36");
#endif
  EXPECT_EQ(rig.Steerer().lPhase, PHASE_PREFLIGHT);
  closedloop::Pilot pilot;

  // On 09L's threshold by the trainer (the runway chosen); the crew's hands: both engine
  // masters, flaps 1, the FCU altitude to FL120 on the ALT knob (from 0,
  // 1000 ft a click), the EFIS range to 80 NM.
  const double wantAlt = closedloop::Pilot::kCrzFl * 100.0;
  pilot.LineUp(rig);
  SManettes& man = rig.Manettes();
  man.lEngineRunning[0] = man.lEngineRunning[1] = 0;
  man.lFlapsLever = 0;
  rig.Fcu().dSelAlt = 0;
  rig.Cycle();
  ASSERT_TRUE(c.Click(c.levers(), "master:1"));
  ASSERT_TRUE(c.Click(c.levers(), "master:2"));
  ASSERT_TRUE(c.Flaps(Qt::Key_Down));  // the flaps slider runs down from 0 (up)
  for (int i = 0; i < closedloop::Pilot::kCrzFl / 10; ++i) ASSERT_TRUE(c.Click(c.fcu(), "turn+:ALT"));
  EXPECT_EQ(std::string(rig.NdFrame(0).txtRangeOuter.szText, 2), "30");
  ASSERT_TRUE(c.Click(c.fcu(), "range1+"));
  rig.Cycle();
  rig.Cycle();
  EXPECT_EQ(man.lEngineRunning[0], 1);
  EXPECT_EQ(man.lEngineRunning[1], 1);
  EXPECT_EQ(man.lFlapsLever, 1);
  EXPECT_EQ(man.lGearDown, 1);  // the gear lever stands down on the ground
  EXPECT_EQ(rig.Fcu().dSelAlt, wantAlt);
  EXPECT_EQ(rig.Fcu().RangeND[0], 80);
  // ARC at 80 NM: rings at 60 and 40 NM.
  EXPECT_EQ(std::string(rig.NdFrame(0).txtRangeOuter.szText, 2), "60");
  EXPECT_EQ(std::string(rig.NdFrame(0).txtRangeInner.szText, 2), "40");

  Shot("gate");
  // Levers to TOGA on the lever window; AP1 pushed once airborne above VminAP
  // below the engagement height; gear up once climbing away; levers to CL at
  // LVR CLB; flaps up past 200 kt.
  ASSERT_TRUE(c.Click(c.levers(), "both:TOGA"));
  // The autopilot prompt as a dialog (offscreen too), answered as a
  // trainee does: read for 6 s (past the prompt's 4 s repeat), OK, then AP1
  // 2.5 s later.
  PxHubPromptOffscreen(1);
  int32_t apPrompts = 0, okCycle = -1;
  QTimer promptWatch;
  promptWatch.setInterval(5);
  QObject::connect(&promptWatch, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    if (box->text().contains("AutoPilot")) ++apPrompts;
    rig.Host().ScriptedClock()->Advance(kPromptReadMs);
    box->accept();
  });
  promptWatch.start();
  bool ap = false, clb = false, flapsUp = false, tookOff = false, gearUp = false;
  int32_t n = 0, apCycle = -1, belowVminAp = 0;
  const SModelAv& av = rig.ModelAv();
  const SSteerer& st = rig.Steerer();
  for (; n < kMaxCycles; ++n) {
    const int32_t promptsBefore = apPrompts;
    rig.Cycle();
    tookOff = tookOff || av.lAcState == MODELAV_STATE_AIRBORNE;
    if (okCycle < 0 && apPrompts > promptsBefore) okCycle = n;
    // from lift-off to the click the autopilot would take the aircraft:
    // whenever the trainee clicks, the speed flown is one it holds
    if (!ap && av.lAcState == MODELAV_STATE_AIRBORNE && av.dCas < av.dVminAp) ++belowVminAp;
    if (!ap && okCycle >= 0 && n - okCycle >= kApAfterOkCycles) {
      ASSERT_TRUE(c.Click(c.fcu(), "pb:AP1"));
      ap = true;
      apCycle = n;
    }
    // AP1 engaged within a second of the click, and the prompt never again
    if (ap && n == apCycle + 10) {
      EXPECT_EQ(st.cApEngaged, 2) << "AP1 clicked " << kApAfterOkCycles / 10.0 << " s after OK";
      EXPECT_EQ(apPrompts, 1);
    }
    if (!clb && st.cFmaMsg == 1 && st.lPhase <= PHASE_CLIMB) {
      ASSERT_TRUE(c.Click(c.levers(), "both:CL"));
      clb = true;
    }
    if (!gearUp && av.lAcState == MODELAV_STATE_AIRBORNE && av.dVertSpd > 0) {
      ASSERT_TRUE(c.Gear(Qt::Key_Up));
      gearUp = true;
    }
    if (!flapsUp && st.lPhase >= PHASE_TAKE_OFF && av.dCas > 200 && man.lFlapsLever) {
      ASSERT_TRUE(c.Flaps(Qt::Key_Home));
      flapsUp = true;
    }
    if (av.dAltitude > kClimbCheckFt && st.lPhase == PHASE_CLIMB) break;
  }
  promptWatch.stop();
  PxHubPromptOffscreen(0);
  EXPECT_EQ(apPrompts, 1);
  EXPECT_EQ(belowVminAp, 0) << "cycles after lift-off where AP1 would not engage";
  ASSERT_LT(n, kMaxCycles) << "phase " << st.lPhase << " alt " << av.dAltitude << " state " << av.lAcState
                           << " cas " << av.dCas << " levers " << man.lLeverPos[0] << man.lLeverPos[1]
                           << " modes " << int(st.cVertMode) << "/" << int(st.cLatMode) << " ap "
                           << int(st.cApEngaged) << "\n" << rig.Host().Events();
  EXPECT_TRUE(tookOff);
  EXPECT_TRUE(ap && clb && flapsUp && gearUp) << ap << clb << flapsUp << gearUp;
  EXPECT_EQ(man.lGearDown, 0);
  EXPECT_EQ(man.lLeverPos[0], LEVER_CLB);
  EXPECT_EQ(man.lLeverPos[1], LEVER_CLB);
  EXPECT_EQ(man.lFlapsLever, 0);
  EXPECT_EQ(rig.Fcu().lPbState[FCU_PB_AP1], 1);
  EXPECT_EQ(st.cApEngaged, 2);  // AP1
  EXPECT_EQ(st.cLatMode, kLatNav);
  EXPECT_EQ(st.cVertMode, kVertClimb);
  EXPECT_GT(av.dVertSpd, 500.0);
  EXPECT_LE(std::fabs(st.dXtk), 1.5);  // the closed-loop flight's bound in NAV
  // The mode strip says so.
  rig.Cycle();
  const panels::Fma& fma = c.pfd()->Shown();
  EXPECT_EQ(fma.col[1].active, "CLB");
  EXPECT_EQ(fma.col[2].active, "NAV");
  EXPECT_EQ(fma.col[4].active, "AP1");
  EXPECT_EQ(fma.col[0].active, "THR CLB");
  // HDG pulled, then pushed again on the leg: NAV is back at once, and the
  // HDG window with it, dashes and dot (before, the pulled heading stayed
  // in the window without its dot while NAV flew on).
  auto* hdgWindow = c.fcu()->findChild<QLabel*>("knob:HDG");
  ASSERT_NE(hdgWindow, nullptr);
  const QString managedHdg = QString("--- ") + QChar(0x25CF);
  EXPECT_EQ(hdgWindow->text(), managedHdg);
  ASSERT_TRUE(c.Click(c.fcu(), "pull:HDG"));
  c.Cycles(5);
  EXPECT_EQ(st.cLatMode, tr::kLatHdg);
  EXPECT_FALSE(hdgWindow->text().startsWith("---")) << hdgWindow->text().toStdString();
  ASSERT_TRUE(c.Click(c.fcu(), "push:HDG"));
  c.Cycles(5);
  EXPECT_EQ(st.cLatMode, kLatNav);
  EXPECT_EQ(hdgWindow->text(), managedHdg) << hdgWindow->text().toStdString();
  const std::string art = std::string(PX_BINARY_DIR) + "/tests/artefacts/";
  c.pfd()->Settle();
  EXPECT_TRUE(c.pfd()->grab().save(QString::fromStdString(art + "pfd_climb" + kEdition + ".png")));
  EXPECT_TRUE(c.fcu()->grab().save(QString::fromStdString(art + "fcu_climb" + kEdition + ".png")));
  Shot("climb");
  // The A320 twin ends in the climb: closedloop_a320_flight_test flies the
  // A320 on to the runway.
#ifndef FMGS_EDITION_A320

  // The EFIS range and mode selectors of ND 1, each click one event: in
  // the record for the cycle the window's entry came in, gone the next, and
  // ND 1's map back within 2 s.
  const struct {
    const char* button;
    int32_t event, display;
  } efis[] = {{"range1-", FCU_EVT_ND1_RANGE, NDD_RANGE_CHANGE},
              {"mode1-", FCU_EVT_ND1_MODE, NDD_MODE_CHANGE},  // ROSE NAV
              {"mode1+", FCU_EVT_ND1_MODE, NDD_MODE_CHANGE},  // ARC again
              {"range1+", FCU_EVT_ND1_RANGE, NDD_RANGE_CHANGE}};
  for (const auto& e : efis) {
    SCOPED_TRACE(e.button);
    ASSERT_TRUE(c.Click(c.fcu(), e.button));
    rig.Cycle();
    EXPECT_EQ(rig.Fcu().lLastEvent, e.event);
    rig.Cycle();
    EXPECT_EQ(rig.Fcu().lLastEvent, 0);
    EXPECT_EQ(rig.NdFrame(0).lDispState, e.display);
    int32_t k = 0;
    while (k < kNdBackCycles && rig.NdFrame(0).lDispState != NDD_NORMAL) rig.Cycle(), ++k;
    EXPECT_LT(k, kNdBackCycles) << "ND 1 still shows the change";
    EXPECT_EQ(rig.NdFrame(0).lDispState, NDD_NORMAL);
  }
  EXPECT_EQ(rig.Fcu().RangeND[0], 80);
  EXPECT_EQ(rig.Fcu().ModeND[0], 3);

  // An ALT push is one event for STEERER: the climb levelled off on LVL
  // OFF stays level (a push seen again would climb on), and resumes on the
  // next push.
  ASSERT_TRUE(c.Click(c.fcu(), "pull:ALT"));
  c.Cycles(10);
  EXPECT_EQ(st.cVertMode, kVertOpenClimb);
  ASSERT_TRUE(c.Click(c.fcu(), "push:ALT"));
  rig.Cycle();
  EXPECT_EQ(rig.Fcu().lLastEvent, FCU_EVT_ALT_PUSH);
  rig.Cycle();
  EXPECT_EQ(rig.Fcu().lLastEvent, 0);
  EXPECT_EQ(st.cVertMode, kVertClimb);
  ASSERT_TRUE(c.Click(c.fcu(), "pb:LVL OFF"));
  c.Cycles(10);
  const double levelled = av.dAltitude;
  c.Cycles(50);
  EXPECT_EQ(st.cVertMode, kVertAlt);
  EXPECT_NEAR(av.dAltitude, levelled, 100.0);
  ASSERT_TRUE(c.Click(c.fcu(), "push:ALT"));
  c.Cycles(20);
  EXPECT_EQ(st.cVertMode, kVertClimb);
  EXPECT_GT(av.dVertSpd, 500.0);

  // On to the cruise level, then the descent at the top of descent: the ALT
  // knob down to the approach altitude and pushed.
  closedloop::FlightLog log;
  bool tdSeen = false;
  for (n = 0; n < kMaxCycles * 6; ++n) {
    rig.Cycle();
    log.Note(rig, n);
    const double td = DistanceToPseudo(rig, "(T/D)");
    tdSeen = tdSeen || td >= 0;
    if (tdSeen && (td < 0 || td < 1.0)) break;
  }
  ASSERT_LT(n, kMaxCycles * 6) << log.Text();
  EXPECT_NEAR(av.dAltitude, wantAlt, 50.0);
  for (int i = 0; i < (closedloop::Pilot::kCrzFl * 100 - kApprAltFt) / 1000; ++i)
    ASSERT_TRUE(c.Click(c.fcu(), "turn-:ALT"));
  ASSERT_TRUE(c.Click(c.fcu(), "push:ALT"));
  rig.Cycle();
  EXPECT_EQ(rig.Fcu().dSelAlt, kApprAltFt);
  rig.Cycle();
  EXPECT_EQ(rig.Fcu().lLastEvent, 0);
  c.Cycles(20);
  EXPECT_EQ(st.cVertMode, kVertDes) << log.Text();

  // The approach: LS and APPR once on the way to the final, flaps a notch
  // each time the speed has come down to its target, the gear down with
  // flaps 2; the aircraft lands and rolls out to a stop.
  bool appr = false, gearDown = false;
  int32_t settle = kFlapsSettleCycles;
  Landing land;
  for (n = 0; n < kMaxCycles * 6; ++n) {
    const double vsBefore = av.dVertSpd;
    const int32_t stateBefore = av.lAcState;
    rig.Cycle();
    log.Note(rig, n);
    land.Watch(rig, stateBefore, vsBefore);
    if (!appr && NdTo(rig) == "XTM01") {
      ASSERT_TRUE(c.Click(c.fcu(), "pb:LS1"));
      ASSERT_TRUE(c.Click(c.fcu(), "pb:APPR"));
      appr = true;
    }
    // the speed target of the flaps set taken before the next notch
    settle = st.lPhase == PHASE_APPROACH ? std::max(settle - 1, 0) : kFlapsSettleCycles;
    if (settle == 0 && man.lFlapsLever < 4 && st.dSpdTarget > 0 && av.dCas <= st.dSpdTarget + 5.0) {
      ASSERT_TRUE(c.Flaps(Qt::Key_Down));
      settle = kFlapsSettleCycles;
    }
    if (!gearDown && man.lFlapsLever >= 2) {  // the gear down with flaps 2
      ASSERT_TRUE(c.Gear(Qt::Key_Down));
      gearDown = true;
    }
    if (land.touchdown && av.dCas <= 0.0) break;
  }
  ASSERT_LT(n, kMaxCycles * 6) << log.Text();
  if (std::getenv("PXT_FLIGHT_LOG")) std::fputs(log.Text().c_str(), stderr);
  // The final at the approach speed (no VAPP entered: PERF APPR's VLS + 5), the
  // touchdown at that speed, gently, in runway 36's touchdown zone on its
  // centreline: the closed-loop flight's bounds.
  EXPECT_GT(land.finalCycles, 100) << log.Text();
  EXPECT_LE(land.worstFinalTargetKt, 5.0);
  EXPECT_LE(land.worstFinalCasKt, 5.0);
  ASSERT_TRUE(land.touchdown) << log.Text();
  EXPECT_NEAR(land.cas, land.apprSpd, 10.0);
  EXPECT_LT(land.sinkFpm, 600.0);
  EXPECT_GE(land.pastThresholdFt, 0.0);
  EXPECT_LE(land.pastThresholdFt, 1500.0);
  EXPECT_LE(land.offCentrelineM, 30.0);
  EXPECT_EQ(av.lAcState, MODELAV_STATE_GROUND);
  EXPECT_EQ(man.lFlapsLever, 4);
  EXPECT_EQ(man.lGearDown, 1);
  Shot("landed");
#endif
}

}  // namespace
