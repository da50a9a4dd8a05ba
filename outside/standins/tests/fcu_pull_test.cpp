// The FCU stand-in's knobs as a trainee works them, each event written into
// its record between two cycles as the closed-loop pilot writes it: a knob
// pulled with its window dashed takes what is flown (STEERER's speed target
// or the CAS, MODELAV's vertical speed and path angle, rounded as the window
// shows them); a value set with the pull stays; the V/S knob pushed levels
// off. STEERER, MODELAV and COMPUTE are fakes of the test, in each edition.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "fmgs/module.h"
#include "pxkit/module.h"
#include "pxtest/test_host.h"
#include "records/compute.h"
#include "records/fcu.h"
#include "records/manettes.h"
#include "records/modelav.h"
#include "records/steerer.h"
#include "records/steerer_traits.h"

namespace {

namespace tr = steerer_traits;

// Knots of CAS per unit Mach wherever asked: Mach 0.50 is 300 kt.
constexpr double kKtPerMach = 600.0;
double KtPerMach(double) { return kKtPerMach; }

void NoServices(SSteerer&) {}
void NoModelServices(SModelAv&) {}
void ComputeServices(SCompute& r) { r.GetKtPerMach = KtPerMach; }
void NoLeverServices(SManettes&) {}
using FakeSteerer = pxkit::OutsideModule<SSteerer, fmgs::kModSteerer, NoServices>;
using FakeModelAv = pxkit::OutsideModule<SModelAv, fmgs::kModModelAv, NoModelServices>;
using FakeCompute = pxkit::OutsideModule<SCompute, fmgs::kModCompute, ComputeServices>;
using FakeManettes = pxkit::OutsideModule<SManettes, fmgs::kModManettes, NoLeverServices>;

class FcuKnobs : public ::testing::Test {
 public:
  void SetUp() override {
    host.reset();
    ASSERT_TRUE(pxtest::WriteFile(dir / "FMGS.INI", ""));
    host = std::make_unique<pxtest::TestHost>(dir.Path());
    ASSERT_TRUE(host->UseScriptedClock(0.1));
    ASSERT_TRUE(host->AddLibrary(fmgs::kModFcu, PX_FCU_LIBRARY));
    host->AddFunctions(fmgs::kModSteerer, &FakeSteerer::Init, &FakeSteerer::Exec, &FakeSteerer::Test);
    host->AddFunctions(fmgs::kModModelAv, &FakeModelAv::Init, &FakeModelAv::Exec, &FakeModelAv::Test);
    host->AddFunctions(fmgs::kModCompute, &FakeCompute::Init, &FakeCompute::Exec, &FakeCompute::Test);
    host->AddFunctions(fmgs::kModManettes, &FakeManettes::Init, &FakeManettes::Exec, &FakeManettes::Test);
    ASSERT_EQ(host->Start(), 0) << host->Events();
    ASSERT_EQ(host->Bind(), 0) << host->Events();
    host->Cycle();  // the first cycle's EFIS event
  }
  SFcu& Fcu() { return *static_cast<SFcu*>(*fmgs::Block(host->Record(), fmgs::kModFcu).pRecord); }
  SSteerer& St() { return FakeSteerer::record; }
  SModelAv& Av() { return FakeModelAv::record; }
  // Managed speed, as STEERER leaves the FCU: the window dashed.
  void ManagedSpeed(double target) {
    St().lSpdMode = 2;
    St().dSpdTarget = target;
    Fcu().FcuSetWindowMode(FCU_WIN_SPD, 1);
  }
  // The event written between two cycles, then the FCU's cycle.
  void Event(int32_t e) {
    Fcu().lLastEvent = e;
    host->Cycle();
  }

  pxtest::TempDir dir;
  std::unique_ptr<pxtest::TestHost> host;
};

TEST_F(FcuKnobs, SpeedPulledTakesTheSpeedFlownWhereTheWindowIsDashed) {
  struct Case {
    const char* name;
    std::function<void(FcuKnobs&)> set;
    double spd, mach;
  };
  const Case cases[] = {
      {"managed, target 245.4 kt", [](FcuKnobs& t) { t.ManagedSpeed(245.4); }, 245, 0.41},
      {"managed, target 245.5 kt", [](FcuKnobs& t) { t.ManagedSpeed(245.5); }, 246, 0.41},
      {"managed without a target: the CAS", [](FcuKnobs& t) { t.ManagedSpeed(0.0); }, 239, 0.40},
      {"managed, Mach shown: 312 kt / 600", [](FcuKnobs& t) {
         t.ManagedSpeed(312.0);
         t.Fcu().lSpdManaged = 1;
       }, 312, 0.52},
      {"already selected: the window's 250 stays", [](FcuKnobs& t) {
         t.St().lSpdMode = 0;
         t.St().dSpdTarget = 250.0;
       }, 250, 0.70},
      {"managed, 280 set with the pull", [](FcuKnobs& t) {
         t.ManagedSpeed(245.0);
         t.Fcu().dSelSpd = 280.0;
       }, 280, 0.70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Av().dCas = 238.6;
    Av().dPressAlt = 12000;
    Fcu().dSelSpd = 250.0;
    Fcu().dSelMach = 0.70;
    host->Cycle();
    c.set(*this);
    Event(FCU_EVT_SPD_PULL);
    EXPECT_EQ(Fcu().lLastEvent, FCU_EVT_SPD_PULL);  // STEERER reads the pull after the FCU
    EXPECT_DOUBLE_EQ(Fcu().dSelSpd, c.spd);
    EXPECT_NEAR(Fcu().dSelMach, c.mach, 1e-12);
    host->Cycle();
    EXPECT_EQ(Fcu().lLastEvent, 0);
    EXPECT_DOUBLE_EQ(Fcu().dSelSpd, c.spd);  // and keeps it
  }
}

TEST_F(FcuKnobs, VerticalSpeedPulledTakesTheVerticalSpeedFlownTo100Ft) {
  struct Case {
    const char* name;
    uint8_t mode;
    int32_t managed;
    double vs, fpa;        // flown
    double preset;         // a V/S set with the pull (0: none)
    double wantVs, wantFpa;
  };
  const Case cases[] = {
      {"climb at +1849", tr::kVertClb, 2, 1849, 2.349, 0, 1800, 2.3},
      {"climb at +1850", tr::kVertOpenClb, 1, 1850, 2.36, 0, 1900, 2.4},
      {"altitude hold drifting -49: 0", tr::kVertAlt, 1, -49, -0.04, 0, 0, 0},
      {"descent at -2151", tr::kVertDes, 2, -2151, -3.06, 0, -2200, -3.1},
      {"V/S -1000 flown: the window's -1000 stays", tr::kVertVs, 0, -1080, -1.2, 0, -1000, -1.5},
      {"descent, -1500 set with the pull", tr::kVertDes, 2, -2151, -3.06, -1500, -1500, -1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Fcu().dSelVs = -1000;
    Fcu().dSelFpa = -1.5;
    host->Cycle();
    St().cVertMode = c.mode;
    St().lVertManaged = c.managed;
    Av().dVertSpd = c.vs;
    Av().dFpa = c.fpa;
    if (c.preset != 0) Fcu().dSelVs = c.preset;
    Event(FCU_EVT_VS_PULL);
    EXPECT_DOUBLE_EQ(Fcu().dSelVs, c.wantVs);
    if (c.wantVs == 0) EXPECT_FALSE(std::signbit(Fcu().dSelVs));  // the window never shows -0
    EXPECT_NEAR(Fcu().dSelFpa, c.wantFpa, 1e-12);
  }
}

// HDG pulled in NAV (the window dashed): the heading and track flown, in
// whole magnetic degrees (true 253.6 and 248.2 with 2.0 degrees east: 252
// and 246; true 0.8: 359), not the 000 left in the window since the gate;
// a heading already selected, or one set with the pull, stays.
TEST_F(FcuKnobs, HeadingPulledTakesTheHeadingAndTrackFlownWhereTheWindowIsDashed) {
  struct Case {
    const char* name;
    bool nav;
    double hdg, trk;   // true, flown
    double preset;     // a heading set with the pull (-1: none)
    double wantHdg, wantTrk;
  };
  const Case cases[] = {
      {"NAV, 253.6 / 248.2 true", true, 253.6, 248.2, -1, 252, 246},
      {"NAV, 0.8 / 359.0 true", true, 0.8, 359.0, -1, 359, 357},
      {"NAV, 2.4 / 1.6 true", true, 2.4, 1.6, -1, 0, 0},
      {"HDG flown: the window's 000 stays", false, 253.6, 248.2, -1, 0, 0},
      {"NAV, 90 set with the pull", true, 253.6, 248.2, 90, 90, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Fcu().dSelHdg = 0.0;
    Fcu().dSelTrk = 0.0;
    St().dMagVar = 2.0;
    host->Cycle();
    St().lLatManaged = c.nav ? 2 : 0;
    St().cLatMode = c.nav ? tr::kLatNav : tr::kLatHdg;
    Fcu().FcuSetWindowMode(FCU_WIN_HDG, c.nav ? 1 : 0);
    Fcu().FcuSetHdgDashes(1);  // as the heading selection leaves it
    Av().dHeading = c.hdg;
    Av().dTrack = c.trk;
    if (c.preset >= 0) Fcu().dSelHdg = c.preset;
    Event(FCU_EVT_HDG_PULL);
    EXPECT_EQ(Fcu().lLastEvent, FCU_EVT_HDG_PULL);  // STEERER reads the pull after the FCU
    EXPECT_DOUBLE_EQ(Fcu().dSelHdg, c.wantHdg);
    EXPECT_DOUBLE_EQ(Fcu().dSelTrk, c.wantTrk);
    EXPECT_FALSE(std::signbit(Fcu().dSelHdg));
  }
  // The A330/A340's north reference at TRUE: the window is true.
  if (!tr::kA320) {
    SetUp();
    St().dMagVar = 2.0;
    FakeManettes::record.lNorthRefSw = 1;
    host->Cycle();
    St().lLatManaged = 2;
    Fcu().FcuSetWindowMode(FCU_WIN_HDG, 1);
    Av().dHeading = 253.6;
    Av().dTrack = 248.2;
    Event(FCU_EVT_HDG_PULL);
    EXPECT_DOUBLE_EQ(Fcu().dSelHdg, 254);
    EXPECT_DOUBLE_EQ(Fcu().dSelTrk, 248);
    FakeManettes::record.lNorthRefSw = 0;
  }
  // HDG 330 flown with LOC armed (APPR): the dot is lit but the window shows
  // 330, and a pull keeps it (before, the heading flown replaced it).
  SetUp();
  Fcu().dSelHdg = 330.0;
  host->Cycle();
  St().cLatMode = tr::kLatHdg;
  St().lLatManaged = 0;
  Fcu().FcuSetWindowMode(FCU_WIN_HDG, 1);
  Av().dHeading = Av().dTrack = 325.0;
  Event(FCU_EVT_HDG_PULL);
  EXPECT_DOUBLE_EQ(Fcu().dSelHdg, 330);
}

// NAV lost without a pull (the plan ended past its last point, the
// directors off): STEERER puts the heading window's managed dot out and HDG
// holds the window: it takes the heading and track flown (before, the 000
// left since the gate, and the aircraft turned there). A pull in that cycle
// keeps its own value; at the end of the flight (phase 1) nothing changes.
TEST_F(FcuKnobs, NavLostGivesTheWindowTheHeadingFlown) {
  const struct {
    const char* name;
    int32_t event;
    int32_t phase;
    double preset;
    double wantHdg, wantTrk;
  } cases[] = {
      {"NAV lost in the descent", 0, PHASE_DESCENT, -1, 252, 246},
      {"HDG pulled with 090 set", FCU_EVT_HDG_PULL, PHASE_DESCENT, 90, 90, 0},
      {"end of the flight", 0, PHASE_DONE, -1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Fcu().dSelHdg = 0.0;
    Fcu().dSelTrk = 0.0;
    St().dMagVar = 2.0;
    St().lPhase = c.phase;
    Fcu().FcuSetWindowMode(FCU_WIN_HDG, 1);
    host->Cycle();
    Av().dHeading = 253.6;
    Av().dTrack = 248.2;
    if (c.preset >= 0) Fcu().dSelHdg = c.preset;
    Event(c.event);
    St().lLatManaged = 0;
    Fcu().FcuSetWindowMode(FCU_WIN_HDG, 0);  // as STEERER's run in that cycle
    EXPECT_DOUBLE_EQ(Fcu().dSelHdg, c.wantHdg);
    EXPECT_DOUBLE_EQ(Fcu().dSelTrk, c.wantTrk);
    host->Cycle();
    EXPECT_DOUBLE_EQ(Fcu().dSelHdg, c.wantHdg);  // and keeps it
  }
  // HDG 330 flown in a turn from 325 with NAV armed: the dot put out by the
  // disarm leaves the selection (before, the heading flown replaced it and
  // the turn stopped short)
  SetUp();
  Fcu().dSelHdg = 330.0;
  St().lPhase = PHASE_CRUISE;
  St().cLatMode = tr::kLatHdg;
  St().lLatManaged = 1;
  Fcu().FcuSetWindowMode(FCU_WIN_HDG, 1);
  host->Cycle();
  Av().dHeading = Av().dTrack = 325.0;
  St().lLatManaged = 0;
  Fcu().FcuSetWindowMode(FCU_WIN_HDG, 0);
  host->Cycle();
  EXPECT_DOUBLE_EQ(Fcu().dSelHdg, 330);
  St().cLatMode = 0;
  // the dot put out when it was not lit changes nothing
  SetUp();
  Fcu().dSelHdg = 120.0;
  host->Cycle();
  Av().dHeading = 253.6;
  Fcu().FcuSetWindowMode(FCU_WIN_HDG, 0);
  EXPECT_DOUBLE_EQ(Fcu().dSelHdg, 120.0);
}

// The V/S knob pushed: a vertical speed (and path angle) of 0, level off.
TEST_F(FcuKnobs, VerticalSpeedPushedLevelsOff) {
  Fcu().dSelVs = -1500;
  Fcu().dSelFpa = -3.0;
  St().cVertMode = tr::kVertVs;
  Av().dVertSpd = -1500;
  host->Cycle();
  Event(FCU_EVT_VS_PUSH);
  EXPECT_EQ(Fcu().lLastEvent, FCU_EVT_VS_PUSH);
  EXPECT_EQ(Fcu().dSelVs, 0.0);
  EXPECT_EQ(Fcu().dSelFpa, 0.0);
}

// A vertical mode reverted to V/S (STEERER's FcuResetMode, the FCU altitude
// turned during a capture): the window takes the vertical speed flown, +361
// to +400, not the -2000 left from an earlier selection (flown, it dived
// away from the new FCU altitude to the ground); the call is logged as ever.
TEST_F(FcuKnobs, AModeRevertedToVerticalSpeedTakesTheVerticalSpeedFlown) {
  Fcu().dSelVs = -2000;
  Fcu().dSelFpa = -3.0;
  host->Cycle();
  Av().dVertSpd = 361;
  Av().dFpa = 0.52;
  Fcu().FcuResetMode();
  EXPECT_EQ(Fcu().dSelVs, 400.0);
  EXPECT_NEAR(Fcu().dSelFpa, 0.5, 1e-12);
  // a pull next, with the window showing the V/S: it stays
  St().cVertMode = tr::kVertVs;
  St().lVertManaged = 0;
  Av().dVertSpd = 520;
  Event(FCU_EVT_VS_PULL);
  EXPECT_EQ(Fcu().dSelVs, 400.0);
}

// SPD/MACH pressed (the word written between two cycles, as the window's
// button writes it) with a speed only ever preselected by STEERER: the
// window shows that speed in Mach at the altitude flown (270 kt at 600 kt
// a Mach: 0.45), not the 0 left in it, which the autothrust flew; back to
// speed, Mach 0.50 turned in the window shows 300 kt. A Mach STEERER sets
// with the word stays.
TEST_F(FcuKnobs, SpdMachShowsTheSpeedSelectedInTheOtherUnit) {
  Fcu().dSelMach = 0.0;
  host->Cycle();
  Fcu().FcuSetWindowMode(FCU_WIN_SPD, 0);
  Fcu().FcuSetWindowValue(0, 270.0);  // the cruise's preselected speed
  host->Cycle();
  Fcu().lSpdManaged = 1;
  host->Cycle();
  EXPECT_NEAR(Fcu().dSelMach, 0.45, 1e-12);
  EXPECT_EQ(Fcu().dSelSpd, 270.0);
  Fcu().dSelMach = 0.50;  // turned
  host->Cycle();
  Fcu().lSpdManaged = 0;
  host->Cycle();
  EXPECT_EQ(Fcu().dSelSpd, 300.0);
  Fcu().FcuSetSpdMach(1);
  Fcu().FcuSetWindowValue(1, 0.78);
  host->Cycle();
  EXPECT_EQ(Fcu().lSpdManaged, 1);
  EXPECT_EQ(Fcu().dSelMach, 0.78);
}

// Without STEERER, MODELAV and COMPUTE (the FCU alone under a host) a pull
// changes nothing and nothing is reported missing.
TEST(FcuAlone, APullWithNothingFlownChangesNothing) {
  pxtest::TempDir dir;
  ASSERT_TRUE(pxtest::WriteFile(dir / "FMGS.INI", ""));
  pxtest::TestHost host(dir.Path());
  ASSERT_TRUE(host.UseScriptedClock(0.1));
  ASSERT_TRUE(host.AddLibrary(fmgs::kModFcu, PX_FCU_LIBRARY));
  ASSERT_EQ(host.Start(), 0) << host.Events();
  ASSERT_EQ(host.Bind(), 0) << host.Events();
  SFcu& f = *static_cast<SFcu*>(*fmgs::Block(host.Record(), fmgs::kModFcu).pRecord);
  f.dSelSpd = 250;
  f.dSelVs = -700;
  host.Cycle();
  f.FcuSetWindowMode(FCU_WIN_SPD, 1);
  f.lLastEvent = FCU_EVT_SPD_PULL;
  host.Cycle();
  f.lLastEvent = FCU_EVT_VS_PULL;
  host.Cycle();
  EXPECT_EQ(f.dSelSpd, 250.0);
  EXPECT_EQ(f.dSelVs, -700.0);
  EXPECT_EQ(host.Events().find("not found"), std::string::npos) << host.Events();
}

}  // namespace
