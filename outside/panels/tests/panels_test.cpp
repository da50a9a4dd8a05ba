// The stand-ins' windows offscreen: the FCU, EFIS, lever and PFD windows
// their stand-ins open from their drivers under the test host, worked with
// QTest's mouse and key events, each control reaching the record as the
// script's line for it does; the FMA texts of STEERER's words; the windows'
// places remembered from one run to the next.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fmgs/module.h"
#include "panels/fma.h"
#include "panels/windows.h"
#include "px/loader.h"
#include "pxhub/hub.h"
#include "pxtest/test_host.h"
#include "records/fcu.h"
#include "pxkit/module.h"
#include "records/manettes.h"
#include "records/pfd.h"
#include "records/steerer.h"
#include "records/steerer_traits.h"

namespace {

// STEERER's vertical mode, as a record the test writes.
void NoSteererServices(SSteerer&) {}
using FakeSteerer = pxkit::OutsideModule<SSteerer, fmgs::kModSteerer, NoSteererServices>;

class Panels : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* files[3] = {PXT_FCU_V, PXT_MANET_V, PXT_PFD_WIN};
    const char* links[3] = {"FCU/FCU_V/FCU_V.so", "MANETTES/MANET_V/MANET_V.so", "PFD/PFD_WIN/PFD_WIN.so"};
    for (const char* d : {"FCU", "FCU/FCU_V", "MANETTES", "MANETTES/MANET_V", "PFD", "PFD/PFD_WIN"})
      ::mkdir((dir / d).c_str(), 0755);
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(::symlink(files[i], (dir / links[i]).c_str()), 0);
      lib[i] = px::LoadLibrary(dir / links[i]);
      ASSERT_NE(lib[i], nullptr);
    }
    // The script's ALT pull at 0.5 s, the fifth 0.1 s cycle.
    ASSERT_TRUE(pxtest::WriteFile(dir / "fcu.txt", "0 dSelAlt 12000\n0.5 lLastEvent 6\n"));
    ASSERT_TRUE(pxtest::WriteFile(dir / "FMGS.INI", "[FCU]\nscript=fcu.txt\n"));
    StartHost();
  }
  void StartHost() {
    host = std::make_unique<pxtest::TestHost>(dir.Path());
    ASSERT_TRUE(host->UseScriptedClock(0.1));
    ASSERT_TRUE(host->AddLibrary(fmgs::kModFcu, PXT_FCU));
    ASSERT_TRUE(host->AddLibrary(fmgs::kModManettes, PXT_MANETTES));
    ASSERT_TRUE(host->AddLibrary(fmgs::kModPfd, PXT_PFD));
    if (withSteerer)
      host->AddFunctions(fmgs::kModSteerer, &FakeSteerer::Init, &FakeSteerer::Exec, &FakeSteerer::Test);
    ASSERT_EQ(host->Start(), 0) << host->Events();
    ASSERT_EQ(host->Bind(), 0) << host->Events();
  }
  void TearDown() override {
    if (host) host->End();
    host.reset();
    for (void* l : lib)
      if (l) px::FreeLibrary(l);
  }
  template <class W>
  W* Window(int i, const char* proc) {
    auto fn = reinterpret_cast<void* (*)()>(px::GetProc(lib[i], proc));
    return fn ? static_cast<W*>(fn()) : nullptr;
  }
  panels::FcuWindow* FcuWin() { return Window<panels::FcuWindow>(0, "FcuVWindow"); }
  panels::LeverWindow* LeverWin() { return Window<panels::LeverWindow>(1, "ManetVWindow"); }
  panels::PfdWindow* PfdWin() { return Window<panels::PfdWindow>(2, "PfdWinWindow"); }
  SFcu& Fcu() { return *static_cast<SFcu*>(*fmgs::Block(host->Record(), fmgs::kModFcu).pRecord); }
  SManettes& Manettes() {
    return *static_cast<SManettes*>(*fmgs::Block(host->Record(), fmgs::kModManettes).pRecord);
  }
  void Click(QWidget* w, const char* name) {
    auto* b = w->findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // A cycle, and the FCU event it carried.
  int32_t Cycle() {
    host->Cycle();
    return Fcu().lLastEvent;
  }

  pxtest::TempDir dir;
  void* lib[3] = {};
  std::unique_ptr<pxtest::TestHost> host;
  bool withSteerer = false;
};

struct PanelsFlown : Panels {
  PanelsFlown() { withSteerer = true; }
};

// The V/S window shows its number only while V/S (or FPA) is flown: in ALT,
// CLB or DES it shows dashes, which a V/S pull replaces by the value flown.
TEST_F(PanelsFlown, TheVsWindowIsDashedWhileNoVsIsFlown) {
  namespace tr = steerer_traits;
  auto* vs = FcuWin()->findChild<QLabel*>("knob:V/S");
  ASSERT_NE(vs, nullptr);
  SSteerer& st = FakeSteerer::record;
  st.lVertManaged = 0;
  st.cVertMode = tr::kVertVs;
  Fcu().dSelVs = -1500;
  Cycle();
  Cycle();
  EXPECT_EQ(vs->text(), "-1500");
  const struct {
    const char* name;
    uint8_t mode;
    int32_t managed;
  } notFlown[] = {{"ALT", tr::kVertAlt, 0}, {"CLB", tr::kVertClb, 1}, {"DES", tr::kVertDes, 1},
                  {"OP CLB", tr::kVertOpenClb, 0}};
  for (const auto& c : notFlown) {
    SCOPED_TRACE(c.name);
    st.cVertMode = c.mode;
    st.lVertManaged = c.managed;
    Cycle();
    Cycle();
    EXPECT_EQ(vs->text(), "-----");
  }
  // the track-FPA reference: the FPA window's dashes, then its value once flown
  Fcu().lHdgTrkSel = 1;
  Fcu().dSelFpa = -3.0;
  Cycle();
  Cycle();
  EXPECT_EQ(vs->text(), "--.-");
  st.cVertMode = tr::kVertFpa;
  st.lVertManaged = 0;
  Cycle();
  Cycle();
  EXPECT_EQ(vs->text(), "-3.0");
}

TEST_F(Panels, AltKnobPullClickIsTheScriptsAltPull) {
  ASSERT_NE(FcuWin(), nullptr);
  EXPECT_EQ(FcuWin()->windowTitle(), "FCU");
  std::vector<int32_t> events;
  events.push_back(Cycle());  // the stand-in's ND event
  events.push_back(Cycle());
  Click(FcuWin(), "pull:ALT");
  for (int i = 0; i < 4; ++i) events.push_back(Cycle());
  // The click's pull in the third cycle, the script's in the fifth, each one cycle long.
  EXPECT_EQ(events, (std::vector<int32_t>{FCU_EVT_ND_ALL, 0, FCU_EVT_ALT_PULL, 0, FCU_EVT_ALT_PULL, 0}));
  EXPECT_EQ(Fcu().dSelAlt, 12000.0);
  EXPECT_EQ(host->Events().find("refused"), std::string::npos) << host->Events();
}

// FMGS.INI naming no script (the sample's): each click one cycle still.
TEST_F(Panels, WithoutAScriptEachClickIsOneEventOfOneCycle) {
  host->End();
  host.reset();
  ASSERT_TRUE(pxtest::WriteFile(dir / "FMGS.INI", "[DEBUG]\noutput=none\n"));
  StartHost();
  std::vector<int32_t> events;
  events.push_back(Cycle());  // the stand-in's ND event
  Click(FcuWin(), "push:ALT");
  events.push_back(Cycle());
  events.push_back(Cycle());
  Click(FcuWin(), "range1+");
  events.push_back(Cycle());
  events.push_back(Cycle());
  events.push_back(Cycle());
  EXPECT_EQ(events, (std::vector<int32_t>{FCU_EVT_ND_ALL, FCU_EVT_ALT_PUSH, 0, FCU_EVT_ND1_RANGE, 0, 0}));
  EXPECT_EQ(Fcu().RangeND[0], 80);
}

TEST_F(Panels, KnobTurnsChangeTheSelectionAndCountEachDetent) {
  Cycle();
  // Two clicks within one cycle count twice; the turn's event is seen.
  Click(FcuWin(), "turn+:ALT");
  Click(FcuWin(), "turn+:ALT");
  EXPECT_EQ(Cycle(), FCU_EVT_ALT_TURN);
  EXPECT_EQ(Fcu().dSelAlt, 14000.0);
  // The 100 ft step, then a wheel notch down: 13900, then 100 is the floor.
  Click(FcuWin(), "ALT step");
  auto* knob = FcuWin()->findChild<QLabel*>("knob:ALT");
  ASSERT_NE(knob, nullptr);
  QWheelEvent wheel(QPointF(5, 5), knob->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(knob, &wheel);
  Cycle();
  EXPECT_EQ(Fcu().dSelAlt, 13900.0);
  EXPECT_EQ(knob->text().left(5), "13900");
  // The speed knob: 100 kt at the least; SPD/MACH turns the window to Mach.
  Click(FcuWin(), "turn-:SPD");
  Cycle();
  EXPECT_EQ(Fcu().dSelSpd, 100.0);
  Click(FcuWin(), "SPD/MACH");
  Cycle();
  EXPECT_EQ(Fcu().lSpdManaged, 1);
  // Heading wraps through north and says which way the knob went.
  Click(FcuWin(), "turn-:HDG");
  Cycle();
  EXPECT_EQ(Fcu().dSelHdg, 359.0);
  EXPECT_EQ(Fcu().lTurnWord, 1);
  Click(FcuWin(), "push:HDG");
  EXPECT_EQ(Cycle(), FCU_EVT_HDG_PUSH);
}

TEST_F(Panels, EfisControlsReachTheNdWordsWithTheirEvents) {
  Cycle();
  ASSERT_EQ(Fcu().RangeND[0], 40);
  ASSERT_EQ(Fcu().ModeND[0], 3);  // ARC
  Click(FcuWin(), "range1+");
  EXPECT_EQ(Cycle(), FCU_EVT_ND1_RANGE);
  EXPECT_EQ(Fcu().RangeND[0], 80);
  EXPECT_EQ(Fcu().RangeND[1], 40);
  EXPECT_EQ(FcuWin()->findChild<QLabel*>("range1")->text(), "80");
  Click(FcuWin(), "mode2-");
  EXPECT_EQ(Cycle(), FCU_EVT_ND2_MODE);
  EXPECT_EQ(Fcu().ModeND[1], 2);  // ROSE NAV
  Click(FcuWin(), "option2:CSTR");
  EXPECT_EQ(Cycle(), FCU_EVT_ND2_OPTION);
  EXPECT_EQ(Fcu().lAffND[1], 5);
  Click(FcuWin(), "option2:CSTR");  // the lit one again: off
  Cycle();
  EXPECT_EQ(Fcu().lAffND[1], 0);
  Click(FcuWin(), "radio1:2");
  Cycle();
  EXPECT_EQ(Fcu().lCanalRadio2[0], 1);  // ADF
  // The range knob stops at 320.
  for (int i = 0; i < 4; ++i) Click(FcuWin(), "range1+");
  Cycle();
  EXPECT_EQ(Fcu().RangeND[0], 320);
}

TEST_F(Panels, PushButtonsToggleTheirWordAndShowTheLightTheRecordHolds) {
  Cycle();
  auto* ap1 = FcuWin()->findChild<QPushButton*>("pb:AP1");
  ASSERT_NE(ap1, nullptr);
  EXPECT_FALSE(ap1->property("lit").toBool());
  Click(FcuWin(), "pb:AP1");
  Cycle();
  EXPECT_EQ(Fcu().lPbState[FCU_PB_AP1], 1);
  EXPECT_TRUE(ap1->property("lit").toBool());
  // STEERER puts the lamp out (autopilot lost): the window follows.
  Fcu().FcuSetLamp(FCU_PB_AP1, 0);
  Cycle();
  EXPECT_FALSE(ap1->property("lit").toBool());
  Click(FcuWin(), "pb:A/THR");
  Click(FcuWin(), "pb:APPR");
  Cycle();
  EXPECT_EQ(Fcu().lPbState[FCU_PB_ATHR], 1);
  EXPECT_EQ(Fcu().lPbState[FCU_PB_APPR], 1);
  // The managed dot STEERER sets shows in its window.
  Fcu().FcuSetWindowMode(FCU_WIN_ALT, 1);
  Cycle();
  EXPECT_TRUE(FcuWin()->findChild<QLabel*>("knob:ALT")->text().endsWith(QChar(0x25CF)));
  // A managed speed shows dashes and the dot; a selected one its value.
  Fcu().dSelSpd = 250;
  Fcu().FcuSetWindowMode(FCU_WIN_SPD, 1);
  Cycle();
  EXPECT_EQ(FcuWin()->findChild<QLabel*>("knob:SPD")->text(), QString("--- ") + QChar(0x25CF));
  Fcu().FcuSetWindowMode(FCU_WIN_SPD, 0);
  Cycle();
  EXPECT_EQ(FcuWin()->findChild<QLabel*>("knob:SPD")->text(), "250");
}

// The A/THR push-button with its light on (STEERER lit it: the A/THR armed
// or active) puts it off with the disconnect event, held one cycle; with
// the light out a press lights it, without the event. Before, a press only
// put the light out: an A/THR armed at MCT stayed armed, and THR LK could
// never show.
TEST_F(Panels, TheAthrButtonLitPutsTheAthrOffWithTheDisconnectEvent) {
  for (int i = 0; i < 6; ++i) Cycle();  // past the script's ALT pull
  Click(FcuWin(), "pb:A/THR");
  EXPECT_EQ(Cycle(), 0);
  EXPECT_EQ(Fcu().lPbState[FCU_PB_ATHR], 1);
  Fcu().FcuSetLamp(FCU_PB_ATHR, 1);  // STEERER holds it lit
  Cycle();
  Click(FcuWin(), "pb:A/THR");
  EXPECT_EQ(Cycle(), FCU_EVT_ATHR_DISC);
  EXPECT_EQ(Fcu().lPbState[FCU_PB_ATHR], 0);
  EXPECT_FALSE(FcuWin()->findChild<QPushButton*>("pb:A/THR")->property("lit").toBool());
  EXPECT_EQ(Cycle(), 0);
  EXPECT_EQ(Fcu().lPbState[FCU_PB_ATHR], 0);
}

// Each EFIS panel's baro knob: pulled QNH, pulled again QFE, pushed STD,
// each with its side's mode event (13, 22); turned (the arrows, the wheel)
// 1 hPa a detent with its side's setting event (14, 23), or 0.01 inHg on a
// side in inHg; the window shows the reference and the setting, and a
// restored lesson's. The fresh FCU holds no setting: the first pull brings
// the standard's 1013.
TEST_F(Panels, BaroKnobsSetEachSidesReferenceAndSettingWithTheirEvents) {
  namespace tr = steerer_traits;
  for (int i = 0; i < 6; ++i) Cycle();  // past the script's ALT pull
  auto* baro1 = FcuWin()->findChild<QLabel*>("knob:BARO1");
  auto* baro2 = FcuWin()->findChild<QLabel*>("knob:BARO2");
  ASSERT_TRUE(baro1 && baro2);
  EXPECT_TRUE(baro1->text().startsWith("STD")) << baro1->text().toStdString();
  Click(FcuWin(), "pull:BARO1");
  EXPECT_EQ(Cycle(), FCU_EVT_BARO1_A);
  EXPECT_EQ(Fcu().cFcuState[1], tr::kBaroModeQnh);
  EXPECT_EQ(Fcu().dBaro[0], 1013.0);
  EXPECT_EQ(baro1->text(), "QNH 1013");
  // three detents down in one cycle count three times
  for (int i = 0; i < 3; ++i) Click(FcuWin(), "turn-:BARO1");
  EXPECT_EQ(Cycle(), FCU_EVT_BARO1_B);
  EXPECT_EQ(Fcu().dBaro[0], 1010.0);
  EXPECT_EQ(baro1->text(), "QNH 1010");
  EXPECT_EQ(Cycle(), 0);
  // side 2: QNH, then QFE, and a wheel notch up
  Click(FcuWin(), "pull:BARO2");
  EXPECT_EQ(Cycle(), FCU_EVT_BARO2_A);
  Click(FcuWin(), "pull:BARO2");
  EXPECT_EQ(Cycle(), FCU_EVT_BARO2_A);
  EXPECT_EQ(Fcu().cFcuState[2], tr::kBaroModeQfe);
  QWheelEvent wheel(QPointF(5, 5), baro2->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(baro2, &wheel);
  EXPECT_EQ(Cycle(), FCU_EVT_BARO2_B);
  EXPECT_EQ(Fcu().dBaro[1], 1014.0);
  EXPECT_EQ(baro2->text(), "QFE 1014");
  EXPECT_EQ(Fcu().cFcuState[1], tr::kBaroModeQnh);  // side 1 untouched
  EXPECT_EQ(Fcu().dBaro[0], 1010.0);
  // side 1 pushed: STD, the setting kept for the next pull
  Click(FcuWin(), "push:BARO1");
  EXPECT_EQ(Cycle(), FCU_EVT_BARO1_A);
  EXPECT_EQ(Fcu().cFcuState[1], kFcuBaroStd);
  EXPECT_TRUE(baro1->text().startsWith("STD")) << baro1->text().toStdString();
  Click(FcuWin(), "pull:BARO1");
  EXPECT_EQ(Cycle(), FCU_EVT_BARO1_A);
  EXPECT_EQ(Fcu().cFcuState[1], tr::kBaroModeQnh);
  EXPECT_EQ(baro1->text(), "QNH 1010");
  // A side in inHg (its unit set by a script): 1014 hPa shows 29.94; a
  // detent up is 29.95 inHg, 1014.22 hPa.
  Fcu().lBaroInHg[1] = 1;
  Cycle();
  EXPECT_EQ(baro2->text(), "QFE 29.94");
  Click(FcuWin(), "turn+:BARO2");
  EXPECT_EQ(Cycle(), FCU_EVT_BARO2_B);
  EXPECT_NEAR(Fcu().dBaro[1], 1014.22, 0.005);
  EXPECT_EQ(baro2->text(), "QFE 29.95");
  EXPECT_EQ(host->Events().find("refused"), std::string::npos) << host->Events();
  // saved, and restored into a new start: the windows show the lesson's
  ASSERT_EQ(host->Save(dir.Path(), "LSN"), 0) << host->Events();
  host->End();
  host.reset();
  StartHost();
  ASSERT_EQ(host->Restore(dir.Path(), "LSN"), 0) << host->Events();
  Cycle();
  EXPECT_EQ(FcuWin()->findChild<QLabel*>("knob:BARO1")->text(), "QNH 1010");
  EXPECT_EQ(FcuWin()->findChild<QLabel*>("knob:BARO2")->text(), "QFE 29.95");
}

// The PFD window under the altitude: each side's baro reference and
// setting as the FCU's baro knobs set them (STD, QNH in hPa, QFE, a side
// in inHg), and the alerts as STEERER's calls of the PFD's services set
// them: the sides' disagreement from PfdBaroAlert until PfdBaroReset, the
// STD reminder for as long as PfdStdReminder is called (each cycle its
// condition holds), both gone at PfdReset. A grab for a look.
TEST_F(Panels, ThePfdShowsEachSidesBaroAndTheAlertsItsServicesSet) {
  for (int i = 0; i < 6; ++i) Cycle();  // past the script's ALT pull
  SPfd& pfd = *static_cast<SPfd*>(*fmgs::Block(host->Record(), fmgs::kModPfd).pRecord);
  panels::PfdWindow& w = *PfdWin();
  EXPECT_EQ(w.BaroText(0), "STD");
  EXPECT_EQ(w.BaroText(1), "STD");
  Click(FcuWin(), "pull:BARO1");
  for (int i = 0; i < 3; ++i) Click(FcuWin(), "turn-:BARO1");
  Cycle();
  Cycle();
  EXPECT_EQ(w.BaroText(0), "QNH 1010");
  Click(FcuWin(), "pull:BARO2");
  Cycle();
  Click(FcuWin(), "pull:BARO2");
  Cycle();
  Cycle();
  EXPECT_EQ(w.BaroText(1), "QFE 1013");
  Fcu().lBaroInHg[1] = 1;
  Cycle();
  EXPECT_EQ(w.BaroText(1), "QFE 29.91");
  EXPECT_EQ(w.BaroAlertText(), "");
  pfd.PfdBaroAlert(1);
  for (int i = 0; i < 5; ++i) Cycle();
  EXPECT_EQ(w.BaroAlertText(), "BARO DISAGREE");
  for (int i = 0; i < 3; ++i) {
    pfd.PfdStdReminder(2);
    Cycle();
  }
  EXPECT_EQ(w.BaroAlertText(), "BARO DISAGREE  SET STD");
  w.Settle();
  const std::string art = std::string(PX_BINARY_DIR) + "/tests/artefacts/";
  ::mkdir(art.c_str(), 0755);
  EXPECT_TRUE(w.grab().save(QString::fromStdString(art + "pfd_baro.png")));
  Cycle();
  Cycle();
  EXPECT_EQ(w.BaroAlertText(), "BARO DISAGREE");  // no longer asked
  pfd.PfdBaroReset(1);
  Cycle();
  EXPECT_EQ(w.BaroAlertText(), "");
  pfd.PfdBaroAlert(1);
  pfd.PfdStdReminder(2);
  Cycle();
  pfd.PfdReset();
  Cycle();
  Cycle();
  EXPECT_EQ(w.BaroAlertText(), "");
}

// The lever window's A/THR disconnect buttons: a click is the lever's
// button pressed for one cycle. The north reference switch: TRUE, then
// back to magnetic, its light and text from the record.
TEST_F(Panels, DisconnectButtonsPressForACycleAndTheNorthReferenceToggles) {
  ASSERT_NE(LeverWin(), nullptr);
  host->Cycle();
  Click(LeverWin(), "disc:2");
  host->Cycle();
  EXPECT_EQ(Manettes().lAthrOffPb[0], 0);
  EXPECT_EQ(Manettes().lAthrOffPb[1], 1);
  host->Cycle();
  EXPECT_EQ(Manettes().lAthrOffPb[1], 0);
  Click(LeverWin(), "disc:1");
  host->Cycle();
  EXPECT_EQ(Manettes().lAthrOffPb[0], 1);
  host->Cycle();
  EXPECT_EQ(Manettes().lAthrOffPb[0], 0);
  auto* north = LeverWin()->findChild<QPushButton*>("northref");
  ASSERT_NE(north, nullptr);
  EXPECT_EQ(north->text(), "NORTH REF: MAG");
  Click(LeverWin(), "northref");
  host->Cycle();
  host->Cycle();
  EXPECT_EQ(Manettes().lNorthRefSw, 1);
  EXPECT_EQ(north->text(), "NORTH REF: TRUE");
  EXPECT_TRUE(north->property("lit").toBool());
  Click(LeverWin(), "northref");
  host->Cycle();
  EXPECT_EQ(Manettes().lNorthRefSw, 0);
  EXPECT_FALSE(north->property("lit").toBool());
}

// A lesson restored in CLB: the V/S window shows its dashes in the first
// cycle's frame, which the FCU draws before STEERER runs (a box STEERER opens
// then holds the cycle with that frame on the screen: before, "+0000" until
// the box's OK).
TEST_F(PanelsFlown, ARestoredLessonsVsWindowShowsWhatIsFlownFromTheFirstFrame) {
  namespace tr = steerer_traits;
  SSteerer& st = FakeSteerer::record;
  st.lVertManaged = 1;
  st.cVertMode = tr::kVertClb;
  Cycle();
  Cycle();
  ASSERT_EQ(FcuWin()->findChild<QLabel*>("knob:V/S")->text(), "-----");
  ASSERT_EQ(host->Save(dir.Path(), "LSN"), 0) << host->Events();
  host->End();
  host.reset();
  StartHost();
  ASSERT_EQ(host->Restore(dir.Path(), "LSN"), 0) << host->Events();
  // STEERER's restore puts its modes back (the fake saves none)
  st.lVertManaged = 1;
  st.cVertMode = tr::kVertClb;
  host->Cycle();
  EXPECT_EQ(FcuWin()->findChild<QLabel*>("knob:V/S")->text(), "-----");
}

// The heading window: dashes while a managed mode is flown; while HDG or
// TRK is flown its value, with the dot of a mode armed (LOC by APPR in HDG
// 330: before, dashes and dot while the aircraft still flew 330).
TEST_F(PanelsFlown, TheHeadingWindowShowsTheSelectionWhileHeadingIsFlown) {
  namespace tr = steerer_traits;
  SSteerer& st = *static_cast<SSteerer*>(*fmgs::Block(host->Record(), fmgs::kModSteerer).pRecord);
  auto* hdg = FcuWin()->findChild<QLabel*>("knob:HDG");
  ASSERT_NE(hdg, nullptr);
  const QString dot = QString(" ") + QChar(0x25CF);
  Fcu().dSelHdg = 330;
  struct Case {
    uint8_t latMode;
    int32_t dot;
    QString shown;
  };
  for (const Case& c : {Case{tr::kLatHdg, 1, "330" + dot}, Case{tr::kLatHdg, 0, "330"},
                        Case{tr::kLatNav, 1, "---" + dot}, Case{tr::kLatLocTrack, 1, "---" + dot}}) {
    SCOPED_TRACE(c.latMode * 10 + c.dot);
    st.cLatMode = c.latMode;
    Fcu().FcuSetWindowMode(FCU_WIN_HDG, c.dot);
    Cycle();
    Cycle();
    EXPECT_EQ(hdg->text(), c.shown);
  }
}

TEST_F(Panels, LeversMastersAndFlapsReachManettes) {
  ASSERT_NE(LeverWin(), nullptr);
  auto* lever1 = LeverWin()->findChild<QSlider*>("lever:1");
  ASSERT_NE(lever1, nullptr);
  QTest::keyClick(lever1, Qt::Key_End);  // lever 1 to the last detent: TOGA
  host->Cycle();
  EXPECT_EQ(Manettes().lLeverPos[0], LEVER_TOGA);
  EXPECT_EQ(Manettes().lLeverPos[1], LEVER_IDLE);
  QTest::keyClick(lever1, Qt::Key_Down);
  host->Cycle();
  EXPECT_EQ(Manettes().lLeverPos[0], LEVER_FLX_MCT);
  Click(LeverWin(), "both:REV");
  host->Cycle();
  EXPECT_EQ(Manettes().lLeverPos[0], LEVER_REVERSE);
  EXPECT_EQ(Manettes().lLeverPos[1], LEVER_REVERSE);
  Click(LeverWin(), "both:TOGA");
  Click(LeverWin(), "master:1");
  Click(LeverWin(), "master:2");
  QTest::keyClick(LeverWin()->findChild<QSlider*>("flaps"), Qt::Key_Down);  // flaps 1
  host->Cycle();
  EXPECT_EQ(Manettes().lLeverPos[0], LEVER_TOGA);
  EXPECT_EQ(Manettes().lLeverPos[1], LEVER_TOGA);
  EXPECT_EQ(Manettes().lEngineRunning[0], 1);
  EXPECT_EQ(Manettes().lEngineRunning[1], 1);
  EXPECT_EQ(Manettes().lFlapsLever, 1);
  // The flaps lever shows its position, and the PFD the flap setting, from
  // up to full and back.
  auto* flaps = LeverWin()->findChild<QSlider*>("flaps");
  auto* flapsPos = LeverWin()->findChild<QLabel*>("flapsPos");
  ASSERT_NE(flapsPos, nullptr);
  const char* shown[] = {"0", "1", "2", "3", "FULL"};
  for (int32_t k = 1; k <= 4; ++k) {
    if (k > 1) QTest::keyClick(flaps, Qt::Key_Down);
    host->Cycle();
    EXPECT_EQ(Manettes().lFlapsLever, k);
    EXPECT_EQ(flapsPos->text(), shown[k]);
    EXPECT_EQ(PfdWin()->FlapsText(), shown[k]);
  }
  QTest::keyClick(flaps, Qt::Key_Home);
  host->Cycle();
  EXPECT_EQ(flapsPos->text(), "0");
  EXPECT_EQ(PfdWin()->FlapsText(), "0");
  EXPECT_EQ(panels::FlapsName(5), std::string());
  // A lever set in the record (a script, a restore) moves in the window.
  Manettes().lLeverPos[1] = LEVER_CLB;
  host->Cycle();
  EXPECT_EQ(LeverWin()->findChild<QSlider*>("lever:2")->value(), LEVER_CLB);
  EXPECT_EQ(Manettes().lLeverPos[1], LEVER_CLB);

  // Grabs of the three windows for a look.
  const std::string art = std::string(PX_BINARY_DIR) + "/tests/artefacts/";
  ::mkdir(art.c_str(), 0755);
  EXPECT_TRUE(FcuWin()->grab().save(QString::fromStdString(art + "fcu_window.png")));
  EXPECT_TRUE(LeverWin()->grab().save(QString::fromStdString(art + "lever_window.png")));
  PfdWin()->Settle();
  EXPECT_TRUE(PfdWin()->grab().save(QString::fromStdString(art + "pfd_window.png")));
}

// The strip's numbers: whole numbers, halves away from zero, the sign of a
// negative value kept when it comes to 0, zeros after the sign.
TEST(PfdNumbers, WholeNumbersWithTheirSignAndZeros) {
  struct Case {
    double value;
    bool sign;
    int32_t width;
    const char* text;
  } cases[] = {
      {250.4, false, 0, "250"},  {250.5, false, 0, "251"},  {251.5, false, 0, "252"},
      {2.5, false, 0, "3"},      {0.5, false, 0, "1"},      {0.49, false, 0, "0"},
      {-0.3, false, 0, "-0"},    {-0.0, false, 0, "0"},     {-1.5, false, 0, "-2"},
      {0.0, true, 0, "+0"},      {0.3, true, 0, "+0"},      {-0.3, true, 0, "-0"},
      {1500.0, true, 0, "+1500"}, {-850.4, true, 0, "-850"}, {5.0, false, 3, "005"},
      {359.0, false, 3, "359"},  {0.0, false, 3, "000"},    {-0.5, false, 3, "-01"},
      {1000.0, false, 3, "1000"}, {39000.0, false, 0, "39000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(panels::PfdNumber(c.value, c.sign, c.width).toStdString(), c.text)
        << c.value << " sign " << c.sign << " width " << c.width;
}

// The window's paint events.
struct PaintCount : QObject {
  int n = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    n += e->type() == QEvent::Paint;
    return false;
  }
};

// Cycles that change nothing the PFD shows neither paint its strip again
// nor repaint the window; a new flap setting is painted once, by the
// window's thread, and the window then draws that image (on an X display
// the thread puts it on the screen, and the window paints nothing).
TEST_F(Panels, PfdStripIsPaintedOnlyWhenWhatItShowsChanges) {
  ASSERT_NE(PfdWin(), nullptr);
  for (int i = 0; i < 3; ++i) host->Cycle();  // the script's ALT set
  PfdWin()->Settle();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();  // its image drawn (the update, then the paint)
  const int32_t painted = PfdWin()->Painted();
  PaintCount paints;
  PfdWin()->installEventFilter(&paints);
  for (int i = 0; i < 6; ++i) host->Cycle();  // the ALT pull among them: nothing the PFD shows
  PfdWin()->Settle();
  QApplication::processEvents();
  EXPECT_EQ(PfdWin()->Painted(), painted);
  EXPECT_EQ(paints.n, 0);

  QTest::keyClick(LeverWin()->findChild<QSlider*>("flaps"), Qt::Key_Down);
  host->Cycle();
  EXPECT_EQ(PfdWin()->FlapsText(), "1");
  PfdWin()->Settle();
  EXPECT_EQ(PfdWin()->Painted(), painted + 1);
  for (int i = 0; i < 3 && paints.n == 0; ++i) QApplication::processEvents();
  if (PfdWin()->Presenting())
    EXPECT_EQ(paints.n, 0);
  else
    EXPECT_GE(paints.n, 1);
  // What the window shows is the strip with flaps 1, as painted anew.
  const QImage shown = PfdWin()->grab().toImage();
  PfdWin()->removeEventFilter(&paints);
  QTest::keyClick(LeverWin()->findChild<QSlider*>("flaps"), Qt::Key_Home);
  host->Cycle();
  PfdWin()->Settle();
  EXPECT_EQ(PfdWin()->Painted(), painted + 2);
  EXPECT_NE(PfdWin()->grab().toImage(), shown);
  QTest::keyClick(LeverWin()->findChild<QSlider*>("flaps"), Qt::Key_Down);
  host->Cycle();
  PfdWin()->Settle();
  EXPECT_EQ(PfdWin()->grab().toImage(), shown);
}

// The gear lever stands DOWN as the trainer opens on the ground; it and the
// speedbrake lever reach MANETTES, show the record's value, and a restored
// lesson's positions win over the start's.
TEST_F(Panels, GearAndSpeedbrakeLeversReachManettes) {
  ASSERT_NE(LeverWin(), nullptr);
  auto* gear = LeverWin()->findChild<QSlider*>("gear");
  auto* gearPos = LeverWin()->findChild<QLabel*>("gearPos");
  auto* brake = LeverWin()->findChild<QSlider*>("speedbrake");
  auto* brakePos = LeverWin()->findChild<QLabel*>("speedbrakePos");
  ASSERT_TRUE(gear && gearPos && brake && brakePos);
  host->Cycle();
  EXPECT_EQ(Manettes().lGearDown, 1);
  EXPECT_EQ(gearPos->text(), "DOWN");
  EXPECT_EQ(Manettes().lSpdBrkLever, 0);
  EXPECT_EQ(brakePos->text(), "RET");

  QTest::keyClick(gear, Qt::Key_Up);  // gear up
  host->Cycle();
  EXPECT_EQ(Manettes().lGearDown, 0);
  EXPECT_EQ(gearPos->text(), "UP");
  QTest::keyClick(gear, Qt::Key_Up);  // already up: nothing more
  host->Cycle();
  EXPECT_EQ(Manettes().lGearDown, 0);
  QTest::keyClick(gear, Qt::Key_Down);
  host->Cycle();
  EXPECT_EQ(Manettes().lGearDown, 1);
  EXPECT_EQ(gearPos->text(), "DOWN");
  // By the mouse, as the trainee's guide tells it: retracted at the top, a
  // click above the handle raises the gear, one below it lowers it.
  QTest::mouseClick(gear, Qt::LeftButton, {}, QPoint(gear->width() / 2, 3));
  host->Cycle();
  EXPECT_EQ(Manettes().lGearDown, 0);
  EXPECT_EQ(gearPos->text(), "UP");
  QTest::mouseClick(gear, Qt::LeftButton, {}, QPoint(gear->width() / 2, gear->height() - 4));
  host->Cycle();
  EXPECT_EQ(Manettes().lGearDown, 1);
  EXPECT_EQ(gearPos->text(), "DOWN");

  // The speedbrake lever a step at a time to full, one step past it, back.
  const char* shown[] = {"RET", "1", "2", "3", "FULL"};
  for (int32_t k = 1; k <= 5; ++k) {
    QTest::keyClick(brake, Qt::Key_Down);
    host->Cycle();
    EXPECT_EQ(Manettes().lSpdBrkLever, std::min(k, 4)) << k;
    EXPECT_EQ(brakePos->text(), shown[std::min(k, 4)]) << k;
  }
  QTest::keyClick(brake, Qt::Key_Home);
  host->Cycle();
  EXPECT_EQ(Manettes().lSpdBrkLever, 0);
  EXPECT_EQ(brakePos->text(), "RET");
  EXPECT_EQ(panels::SpeedBrakeName(5), std::string());
  EXPECT_EQ(panels::SpeedBrakeName(-1), std::string());

  // Set in the record (a script, a restore): the levers follow, and send
  // nothing back.
  Manettes().lGearDown = 0;
  Manettes().lSpdBrkLever = 2;
  host->Cycle();
  EXPECT_EQ(gear->value(), 0);
  EXPECT_EQ(gearPos->text(), "UP");
  EXPECT_EQ(brake->value(), 2);
  EXPECT_EQ(brakePos->text(), "2");
  host->Cycle();
  EXPECT_EQ(Manettes().lGearDown, 0);
  EXPECT_EQ(Manettes().lSpdBrkLever, 2);

  // A lesson saved gear up, speedbrakes 3: restored on a new start, the
  // window's gear lever does not put the gear down again.
  QTest::keyClick(brake, Qt::Key_Down);
  host->Cycle();
  ASSERT_EQ(host->Save(dir.Path(), "LSN"), 0) << host->Events();
  host->End();
  host.reset();
  StartHost();
  ASSERT_EQ(host->Restore(dir.Path(), "LSN"), 0) << host->Events();
  host->Cycle();
  EXPECT_EQ(Manettes().lGearDown, 0);
  EXPECT_EQ(Manettes().lSpdBrkLever, 3);
  EXPECT_EQ(LeverWin()->findChild<QLabel*>("gearPos")->text(), "UP");
  EXPECT_EQ(LeverWin()->findChild<QLabel*>("speedbrakePos")->text(), "3");
}

// Where a vertical lever's handle is drawn, as its style lays it out.
QRect HandleOf(const QSlider& s) {
  QStyleOptionSlider opt;
  opt.initFrom(&s);
  opt.orientation = s.orientation();
  opt.minimum = s.minimum();
  opt.maximum = s.maximum();
  opt.tickPosition = s.tickPosition();
  opt.tickInterval = s.tickInterval();
  opt.upsideDown = !s.invertedAppearance();  // a vertical slider's maximum is at its top
  opt.sliderPosition = s.sliderPosition();
  opt.sliderValue = s.value();
  opt.singleStep = s.singleStep();
  opt.pageStep = s.pageStep();
  return s.style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, &s);
}

// The levers of notches by the mouse, as the trainee's guide tells it: a
// click off the handle moves the lever one notch toward the click, right
// beside the handle too (before, a click within half a notch of the handle
// moved nothing), a click on the handle none. Each row: the lever, where it
// starts, where the click is (2 px above or below the handle, or on it),
// and where it ends.
TEST_F(Panels, AClickBesideALeversHandleMovesItOneNotchTowardTheClick) {
  ASSERT_NE(LeverWin(), nullptr);
  host->Cycle();
  struct Row {
    const char* lever;
    int32_t from;
    int32_t where;  // -1 above the handle, 0 on it, 1 below it
    int32_t to;
  } const rows[] = {
      {"flaps", 0, 1, 1},      {"flaps", 2, 1, 3},      {"flaps", 2, -1, 1},  {"flaps", 4, -1, 3},
      {"flaps", 2, 0, 2},      {"gear", 1, -1, 0},      {"gear", 0, 1, 1},    {"gear", 1, 0, 1},
      {"speedbrake", 0, 1, 1}, {"lever:1", LEVER_IDLE, -1, LEVER_CLB},
      {"lever:1", LEVER_CLB, 1, LEVER_IDLE},
  };
  for (const Row& r : rows) {
    auto* s = LeverWin()->findChild<QSlider*>(r.lever);
    ASSERT_NE(s, nullptr) << r.lever;
    const bool thrust = std::strncmp(r.lever, "lever:", 6) == 0;
    const char* word = thrust ? "lLeverPos" : std::strcmp(r.lever, "flaps") == 0 ? "lFlapsLever"
                                            : std::strcmp(r.lever, "gear") == 0  ? "lGearDown"
                                                                                 : "lSpdBrkLever";
    int32_t& rec = thrust ? Manettes().lLeverPos[0]
                   : std::strcmp(word, "lFlapsLever") == 0 ? Manettes().lFlapsLever
                   : std::strcmp(word, "lGearDown") == 0   ? Manettes().lGearDown
                                                           : Manettes().lSpdBrkLever;
    rec = r.from;
    host->Cycle();
    ASSERT_EQ(s->value(), r.from) << r.lever;
    const QRect h = HandleOf(*s);
    const int32_t y = r.where < 0 ? h.top() - 2 : r.where > 0 ? h.bottom() + 2 : h.center().y();
    ASSERT_TRUE(y >= 0 && y < s->height()) << r.lever << " from " << r.from << " at " << y;
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() / 2, y));
    host->Cycle();
    EXPECT_EQ(rec, r.to) << r.lever << " from " << r.from << ", clicked at " << y << " by the handle "
                         << h.top() << ".." << h.bottom();
  }
}

// The arrow keys move the lever under the pointer, whichever was clicked
// last, and the lever holding the keys has its position lit: the flaps
// clicked to 1, then the pointer on the gear lever, Up raises the gear and
// leaves the flaps at 1 (before, Up took the flaps up).
TEST_F(Panels, TheArrowKeysMoveTheLeverUnderThePointerAndItIsShown) {
  ASSERT_NE(LeverWin(), nullptr);
  host->Cycle();
  auto* flaps = LeverWin()->findChild<QSlider*>("flaps");
  auto* gear = LeverWin()->findChild<QSlider*>("gear");
  auto* flapsPos = LeverWin()->findChild<QLabel*>("flapsPos");
  auto* gearPos = LeverWin()->findChild<QLabel*>("gearPos");
  ASSERT_TRUE(flaps && gear && flapsPos && gearPos);
  ASSERT_EQ(Manettes().lGearDown, 1);
  QTest::mouseClick(flaps, Qt::LeftButton, {}, QPoint(flaps->width() / 2, flaps->height() - 4));
  host->Cycle();
  ASSERT_EQ(Manettes().lFlapsLever, 1);
  EXPECT_TRUE(flapsPos->property("keys").toBool());
  EXPECT_FALSE(gearPos->property("keys").toBool());
  QTest::mouseMove(gear, QPoint(gear->width() / 2, gear->height() / 2));
  QWidget* keys = LeverWin()->focusWidget();
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys, gear);
  EXPECT_TRUE(gearPos->property("keys").toBool());
  EXPECT_FALSE(flapsPos->property("keys").toBool());
  QTest::keyClick(keys, Qt::Key_Up);
  host->Cycle();
  EXPECT_EQ(Manettes().lGearDown, 0);
  EXPECT_EQ(Manettes().lFlapsLever, 1);
  // back on the flaps: Down lowers them, the gear stays up
  QTest::mouseMove(flaps, QPoint(flaps->width() / 2, flaps->height() / 2));
  QTest::keyClick(LeverWin()->focusWidget(), Qt::Key_Down);
  host->Cycle();
  EXPECT_EQ(Manettes().lFlapsLever, 2);
  EXPECT_EQ(Manettes().lGearDown, 0);
  EXPECT_TRUE(flapsPos->property("keys").toBool());
  EXPECT_FALSE(gearPos->property("keys").toBool());
}

TEST_F(Panels, WindowsKeepThePlaceTheTraineeLeftThemAt) {
  pxhub::RememberOffscreen(true);
  Cycle();
  // Laid side by side at the first start: no window over another.
  QWidget* w[3] = {FcuWin(), LeverWin(), PfdWin()};
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      EXPECT_FALSE(w[i]->frameGeometry().intersects(w[j]->frameGeometry())) << i << " " << j;
  w[1]->move(123, 77);
  host->End();
  host.reset();
  StartHost();
  EXPECT_EQ(LeverWin()->pos(), QPoint(123, 77));
  pxhub::RememberOffscreen(false);
}

// STEERER's words as the FMA shows them, the texts written out by hand.
TEST(FlightModes, ColumnsOfStarterWords) {
  SSteerer s{};
  EXPECT_EQ(panels::FmaOf(s).col[1].active, "");
  // Take-off: MAN FLX +45, SRS, RWY, NAV armed, CLB armed, 1 FD 2, A/THR armed.
  s.cThrMode = 5;
  s.cThrDetail = 2;
  std::memcpy(s.szThrDetail, "+45", 4);
  s.cVertMode = 1;
  s.cAltArmed = 1;
  s.cLatMode = 1;
  s.cLatArmed = 4;
  s.cFdEngaged = 3;
  s.cAthrState = 1;
  s.cVertBox = 1;
  panels::Fma f = panels::FmaOf(s);
  EXPECT_EQ(f.col[0].active, "MAN FLX +45");
  EXPECT_EQ(f.col[1].active, "SRS");
  EXPECT_TRUE(f.col[1].box);
  EXPECT_EQ(f.col[1].armed, "CLB");
  EXPECT_EQ(f.col[2].active, "RWY");
  EXPECT_EQ(f.col[2].armed, "NAV");
  EXPECT_EQ(f.col[4].armed, "1 FD 2");
  EXPECT_EQ(f.col[4].third, "A/THR");
  EXPECT_TRUE(f.athrArmed);
  // Climb on AP1: THR CLB, CLB with ALT armed, NAV, LVR CLB; V/S with its value.
  s = SSteerer{};
  s.cThrMode = 8;
  s.cVertMode = 3;
  s.cAltArmed = 3;
  s.cLatMode = 5;
  s.cApEngaged = 2;
  s.cAthrState = 2;
  s.cFmaMsg = 1;
  f = panels::FmaOf(s);
  EXPECT_EQ(f.col[0].active, "THR CLB");
  EXPECT_EQ(f.col[0].third, "LVR CLB");
  EXPECT_EQ(f.col[1].armed, "ALT");
  EXPECT_EQ(f.col[2].active, "NAV");
  EXPECT_EQ(f.col[4].active, "AP1");
  EXPECT_FALSE(f.athrArmed);
  // The final: G/S and LOC tracked, CAT 3 DUAL, DH 100; a full text field.
  s = SSteerer{};
  s.cThrMode = 1;
  s.cVertMode = 15;
  s.cLatMode = 8;
  s.cApprCap = 3;
  s.cCapWarn = 2;
  s.cMinimum = 4;
  std::memcpy(s.szMinimum, " 100", 5);
  s.cApEngaged = 1;
  f = panels::FmaOf(s);
  EXPECT_EQ(f.col[0].active, "SPEED");
  EXPECT_EQ(f.col[1].active, "G/S");
  EXPECT_EQ(f.col[2].active, "LOC");
  EXPECT_EQ(f.col[3].active, "CAT 3 DUAL");
  EXPECT_EQ(f.col[3].third, "DH 100");
  EXPECT_EQ(f.col[4].active, "AP1+2");
  // Codes without a text (16, one past the last) show nothing.
  EXPECT_EQ(panels::VertModeText(16, ""), "");
  EXPECT_EQ(panels::VertModeText(21, ""), "");
  EXPECT_EQ(panels::LatModeText(12), "");
  EXPECT_EQ(panels::VertModeText(2, "-1500"), "V/S -1500");
  std::memset(s.szFmaMsg, 'X', sizeof s.szFmaMsg);
  s.cFmaMsg = 5;
  EXPECT_EQ(panels::FmaOf(s).col[0].third, "SPEED SEL " + std::string(sizeof s.szFmaMsg, 'X'));
}

}  // namespace
