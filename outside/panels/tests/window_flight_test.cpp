// The sample flight flown from the windows, in the in-process host: the
// closed-loop flight's preflight typed on MCDU 1's window as a keyboard
// types it (F1 for 1L, Backspace for CLR ...), the engines, flaps, FCU
// altitude, thrust levers and autopilot worked on the FCU and lever windows
// with QTest's mouse and key events; the aircraft takes off and climbs in
// managed NAV on AP1, the PFD's mode strip and ND 1 showing it. Built for
// both editions: the A320's windows and libraries in closedloop_a320_tests.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <cstdlib>
#include <string>

#include "closedloop/flight_rig.h"
#include "panels/windows.h"

namespace {

constexpr int32_t kMaxCycles = 6000;  // ten minutes of 0.1 s cycles
constexpr int32_t kLatNav = 5, kVertClimb = 3;
constexpr double kClimbCheckFt = 4000.0;
#ifdef FMGS_EDITION_A320
constexpr const char* kEdition = "_a320";  // the artefacts' suffix
#else
constexpr const char* kEdition = "";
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
  bool Flaps(Qt::Key key) {
    auto* s = levers() ? levers()->findChild<QSlider*>("flaps") : nullptr;
    if (!s) return false;
    QTest::keyClick(s, key);
    return true;
  }
};

// With PXT_COCKPIT_SHOTS naming a folder (and a display, e.g. Xvfb), the
// whole screen is written there at the gate, in the climb and on the final:
// the flight then goes on to the ILS 36, flown by the closed-loop pilot.
void Shot(const char* name) {
  const char* folder = std::getenv("PXT_COCKPIT_SHOTS");
  if (!folder || !QGuiApplication::primaryScreen()) return;
  QApplication::processEvents();
  QGuiApplication::primaryScreen()->grabWindow(0).save(QString(folder) + "/" + name + ".png");
}

TEST(WindowFlight, PreparedOnTheMcduWindowTakesOffOnTheLeversAndClimbsInNavOnAp1) {
  closedloop::FlightRig rig(nullptr, true);
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  Cockpit c{rig};
  ASSERT_NE(c.fcu(), nullptr);
  ASSERT_NE(c.levers(), nullptr);
  ASSERT_NE(c.pfd(), nullptr);
  ASSERT_NE(rig.Screen(0).Window(), nullptr);

  closedloop::Pilot pilot;
  ASSERT_EQ(pilot.Preflight(rig), "");
  EXPECT_EQ(rig.Steerer().lPhase, PHASE_PREFLIGHT);

  // Lined up on 09L by the instructor; then the crew's hands: both engine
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
  EXPECT_EQ(rig.Fcu().dSelAlt, wantAlt);
  EXPECT_EQ(rig.Fcu().RangeND[0], 80);
  // ARC at 80 NM: rings at 60 and 40 NM.
  EXPECT_EQ(std::string(rig.NdFrame(0).txtRangeOuter.szText, 2), "60");
  EXPECT_EQ(std::string(rig.NdFrame(0).txtRangeInner.szText, 2), "40");

  Shot("gate");
  // Levers to TOGA on the lever window; AP1 pushed once airborne above VminAP
  // below the engagement height; levers to CL at LVR CLB; flaps up past 200 kt.
  ASSERT_TRUE(c.Click(c.levers(), "both:TOGA"));
  bool ap = false, clb = false, flapsUp = false, tookOff = false;
  int32_t n = 0;
  const SModelAv& av = rig.ModelAv();
  const SSteerer& st = rig.Steerer();
  for (; n < kMaxCycles; ++n) {
    rig.Cycle();
    tookOff = tookOff || av.lAcState == MODELAV_STATE_AIRBORNE;
    if (!ap && av.lAcState == MODELAV_STATE_AIRBORNE && av.dRadioAlt > 30.0 &&
        av.dRadioAlt < closedloop::Pilot::kApEngAltFt && av.dCas > av.dVminAp) {
      ASSERT_TRUE(c.Click(c.fcu(), "pb:AP1"));
      ap = true;
    }
    if (!clb && st.cFmaMsg == 1 && st.lPhase <= PHASE_CLIMB) {
      ASSERT_TRUE(c.Click(c.levers(), "both:CL"));
      clb = true;
    }
    if (!flapsUp && st.lPhase >= PHASE_TAKE_OFF && av.dCas > 200 && man.lFlapsLever) {
      ASSERT_TRUE(c.Flaps(Qt::Key_Home));
      flapsUp = true;
    }
    if (av.dAltitude > kClimbCheckFt && st.lPhase == PHASE_CLIMB) break;
  }
  ASSERT_LT(n, kMaxCycles) << "phase " << st.lPhase << " alt " << av.dAltitude << " state " << av.lAcState
                           << " cas " << av.dCas << " levers " << man.lLeverPos[0] << man.lLeverPos[1]
                           << " modes " << int(st.cVertMode) << "/" << int(st.cLatMode) << " ap "
                           << int(st.cApEngaged) << "\n" << rig.Host().Events();
  EXPECT_TRUE(tookOff);
  EXPECT_TRUE(ap && clb && flapsUp) << ap << clb << flapsUp;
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
  const std::string art = std::string(PX_BINARY_DIR) + "/tests/artefacts/";
  EXPECT_TRUE(c.pfd()->grab().save(QString::fromStdString(art + "pfd_climb" + kEdition + ".png")));
  EXPECT_TRUE(c.fcu()->grab().save(QString::fromStdString(art + "fcu_climb" + kEdition + ".png")));
  Shot("climb");
  if (!std::getenv("PXT_COCKPIT_SHOTS")) return;
  // On to the final as the closed-loop flight goes: the hold at XWA03 typed
  // on the MCDU window, two laps, the approach altitude pushed, APPR and
  // flaps by the closed-loop pilot.
#ifdef FMGS_EDITION_A320
  pilot.noHold = true;  // the A320 flight descends at its top of descent
#else
  ASSERT_EQ(pilot.HoldAtXwa03(rig), "");
#endif
  pilot.descend = pilot.approach = true;
  for (n = 0; n < 90 * 60 * 10; ++n) {
    pilot.Step(rig);
    if (st.cLatMode == 8 && av.dRadioAlt < 1000.0 && av.lAcState == MODELAV_STATE_AIRBORNE) break;
  }
  ASSERT_LT(n, 90 * 60 * 10) << "no final";
  Shot("final");
}

}  // namespace
