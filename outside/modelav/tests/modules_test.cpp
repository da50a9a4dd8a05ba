// COMPUTE and MODELAV as loaded libraries under the in-process host, for the
// edition this test is built for (or linked in, PX_INPROC): a probe module binds both and calls them
// through their records; MODELAV moves, saves and restores its aircraft.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "fmgs/module.h"
#include "pxtest/probe.h"
#include "pxtest/test_host.h"
#ifdef PX_INPROC
#include "pxkit/inproc.h"
#endif
#include "pxkit/module.h"
#include "records/compute.h"
#include "records/manettes.h"
#include "records/modelav.h"
#include "records/steerer.h"

namespace {

// The probe binds COMPUTE and MODELAV at 1005.
SCompute* g_cmp = nullptr;
SModelAv* g_av = nullptr;

int32_t BindBoth(fmgs::ModuleSide& probe) {
  g_cmp = nullptr;
  g_av = nullptr;
  if (int32_t r = probe.Bind(fmgs::kModCompute, &g_cmp)) return r;
  return probe.Bind(fmgs::kModModelAv, &g_av);
}

class Modules : public ::testing::Test {
 protected:
  pxtest::TempDir dir;
  pxtest::TestHost host{dir.Path()};
  void SetUp() override {
    // Half a second per cycle, whatever the real time between cycles.
    ASSERT_TRUE(host.UseScriptedClock(0.5));
#ifdef PX_INPROC
    pxkit::AddCompute(host);
    pxkit::AddModelAv(host);
#else
    ASSERT_TRUE(host.AddLibrary(fmgs::kModCompute, PX_COMPUTE_LIBRARY));
    ASSERT_TRUE(host.AddLibrary(fmgs::kModModelAv, PX_MODELAV_LIBRARY));
#endif
    pxtest::AddProbe(host, BindBoth, fmgs::kModIhm);  // a module MODELAV does not bind
  }
};

TEST_F(Modules, ProbeBindsBothAndCallsThroughTheRecords) {
  ASSERT_EQ(host.Start(), 0) << host.Events();
  ASSERT_EQ(host.Bind(), 0) << host.Events();
  ASSERT_NE(g_cmp, nullptr);
  ASSERT_NE(g_av, nullptr);
  // 60 minutes of latitude are 60 NM due north; the published route gives
  // 2144 NM at 066 (33 57 N 118 24 W to 40 38 N 73 47 W).
  EXPECT_NEAR(g_cmp->CalcDistance(0, 0, 60, 0), 60.0, 1e-9);
  EXPECT_NEAR(g_cmp->CalcBearing(0, 0, 0, 60), 90.0, 1e-9);
  EXPECT_NEAR(g_cmp->CalcDistance(2037, -7104, 2438, -4427), 2144.0, 0.5);
  EXPECT_NEAR(g_cmp->CalcBearing(2037, -7104, 2438, -4427), 66.0, 0.5);
  double lat = -1, lng = -1;
  g_cmp->CalcPointAtBrgDist(0, 0, 90, 60, &lat, &lng);
  EXPECT_NEAR(lng, 60.0, 1e-9);
  EXPECT_EQ(g_cmp->CalcBrgBrgXing(0, 0, 270, 60, 60, 180, &lat, &lng), COMPUTE_NO_XING);
  EXPECT_EQ(g_cmp->IsAngleInSector(5, 350, 10), 1);
  BrgDistRec s = g_cmp->CalcBrgDistRec(0, 90);
  EXPECT_DOUBLE_EQ(s.dLow, 135.0);
  EXPECT_NEAR(g_cmp->CalcTurnRadius(250, 25), 1.953, 0.002);
  EXPECT_NEAR(g_cmp->CalcTasFromCas(250, 10000), 289.0, 1.0);
  int32_t temp = 99;
#ifdef FMGS_EDITION_A320
  g_cmp->CalcAtmosphere(350, &temp);
  static const int32_t cols[] = {0, 10};
  static const int32_t vals[] = {300, 400};
  LevelTab t{2, 0, 0, cols, nullptr, 0, vals, 0};
  EXPECT_EQ(g_cmp->LookupLevelTabB(&t, 5), 350);
#else
  g_cmp->CalcAtmosphere(350, 36090, &temp);
  EXPECT_NEAR(g_cmp->CalcRecMaxAlt(300, 0.78), 29300, 250);
  EXPECT_NEAR(g_av->GetDriftDownAlt(200), 20000, 6000);
#endif
  EXPECT_EQ(temp, -54);
  // MODELAV's services and state.
  EXPECT_NEAR(g_av->GetMaxAlt(10), 41000.0, 1e-9);
  EXPECT_NEAR(g_av->GetHoldSpd(5000), 210.0, 1e-9);
  double clb = g_av->GetClbGradient(10000, g_av->dGrossWeight);
  EXPECT_GE(clb, 2.0);
  EXPECT_LE(clb, 4.0);
  g_av->ModelAvSetPos(2037, -7104);
  EXPECT_DOUBLE_EQ(g_av->dLatitude, 2037.0);
  EXPECT_EQ(host.End(), 0);
}

TEST_F(Modules, MagneticVariationModelIsReadOrRefusedWithALine) {
  struct Case {
    const char* ini;
    double varAt00;  // degrees at 0/0
    const char* line;  // events-board line, or nullptr for none
  } cases[] = {
      {"[COMPUTE]\nmagvar=2\nmagpolelat=80\nmagpolelong=90\n", 10.0, nullptr},
      {"[COMPUTE]\nmagvar=1\nmagvarvalue=-12.5\n", -12.5, nullptr},
      {"[COMPUTE]\nmagvar=2\nmagpolelat=1e300\nmagpolelong=90\n", 0.0,
       "FMGS.INI [COMPUTE] magpolelat='1e300' refused: no magnetic variation.\n"},
      {"[COMPUTE]\nmagvar=2\nmagpolelat=80\nmagpolelong=181\n", 0.0,
       "FMGS.INI [COMPUTE] magpolelong='181' refused: no magnetic variation.\n"},
      {"[COMPUTE]\nmagvar=1\nmagvarvalue=east\n", 0.0,
       "FMGS.INI [COMPUTE] magvarvalue='east' refused: no magnetic variation.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    ASSERT_TRUE(pxtest::WriteFile(dir.Path() + "/FMGS.INI", c.ini));
    ASSERT_EQ(host.Start(), 0) << host.Events();
    ASSERT_EQ(host.Bind(), 0) << host.Events();
    EXPECT_NEAR(g_cmp->CalcMagVar(0, 0), c.varAt00, 1e-9);
    const bool refused = host.Events().find("refused: no magnetic variation") != std::string::npos;
    EXPECT_EQ(refused, c.line != nullptr) << host.Events();
    if (c.line) EXPECT_NE(host.Events().find(c.line), std::string::npos) << host.Events();
    host.End();
  }
}

TEST_F(Modules, EveryServiceSlotIsFilled) {
  ASSERT_EQ(host.Start(), 0);
  ASSERT_EQ(host.Bind(), 0);
  // The records after their headers are tables of pointers; only the slots
  // without caller stay empty.
  void* const* slot = reinterpret_cast<void* const*>(&g_cmp->pReserved1);
  void* const* end = reinterpret_cast<void* const*>(&g_cmp->CalcMagVar) + 1;
#ifdef FMGS_EDITION_A320
  end = reinterpret_cast<void* const*>(&g_cmp->LookupLevelTabB) + 1;
#endif
  for (; slot < end; ++slot) {
    bool reserved = slot == &g_cmp->pReserved1 || slot == &g_cmp->pReserved26 ||
                    slot == &g_cmp->pReserved27;
#ifdef FMGS_EDITION_A320
    reserved = reserved || slot == &g_cmp->pReserved34;
#endif
    EXPECT_EQ(*slot == nullptr, reserved) << "slot " << (slot - &g_cmp->pReserved1) + 1;
  }
  EXPECT_NE(g_av->ModelAvNotifyTakeOff, nullptr);
  EXPECT_NE(g_av->ModelAvPhaseReset, nullptr);
  EXPECT_NE(g_av->GetFuelRate, nullptr);
  EXPECT_NE(g_av->ModelAvRecompute, nullptr);
  ASSERT_NE(g_av->GetCharSpeeds, nullptr);
  ASSERT_NE(g_av->GetEconSpeeds, nullptr);
  ModelAvCharSpeeds cs{};
  g_av->GetCharSpeeds(180.0, 1, &cs);
#ifdef FMGS_EDITION_A320
  EXPECT_DOUBLE_EQ(cs.dVls, 140.0);  // the A320's heaviest
#else
  EXPECT_NEAR(cs.dVls, 131.24, 0.01);  // the A330's
#endif
  ModelAvEconSpeeds es{};
  g_av->GetEconSpeeds(180.0, 30, 350, &es);
  EXPECT_GT(es.dClbCas, 280.0);
  EXPECT_LE(es.dClbCas, 320.0);
  g_av->GetCharSpeeds(180.0, 1, nullptr);  // no place to write: nothing written
  host.End();
}

TEST_F(Modules, SuspendedComputeRefusesBinding) {
  ASSERT_EQ(host.Start(), 0);
  host.Record().Compute.cSuspend = 1;
  EXPECT_EQ(host.Bind(), ERR_INCOMPATIBLE);
  EXPECT_NE(host.Events().find("This module is not compatible with COMPUTE."), std::string::npos)
      << host.Events();
  host.Record().Compute.cSuspend = 0;
  host.End();
}

TEST_F(Modules, AircraftMovesAndItsStateSurvivesSaveAndRestore) {
  ASSERT_EQ(host.Start(), 0);
  ASSERT_EQ(host.Bind(), 0);
  // Rolling north at 250 kt from 0/0: the model holds what it does.
  g_av->dCas = 250;
  g_av->ModelAvPhaseReset();
  double flown = 0;
  for (int i = 0; i < 10; ++i) {
    host.Cycle();
    flown += host.Record().dDt;
  }
  EXPECT_DOUBLE_EQ(flown, 5.0);
  // 250 kt for 5 s: 0.347 NM, as many minutes of arc north.
  EXPECT_NEAR(g_av->dLatitude, 250.0 * 5.0 / 3600.0, 1e-6);
  EXPECT_NEAR(g_av->dGroundSpeed, 250.0, 1e-6);

  double lat = g_av->dLatitude;
  ASSERT_EQ(host.Save(dir.Path(), "MEMO"), 0) << host.Events();
  EXPECT_EQ(pxtest::ReadFile(dir / "MEMO14.BIN").size(), 292u);
  g_av->ModelAvSetPos(100, 100);
  g_av->dCas = 0;
  ASSERT_EQ(host.Restore(dir.Path(), "MEMO"), 0) << host.Events();
  EXPECT_DOUBLE_EQ(g_av->dLatitude, lat);
  EXPECT_DOUBLE_EQ(g_av->dCas, 250.0);

  // A short file and a file holding a value that is not a number are
  // refused; the state stays as it was.
  std::string bytes = pxtest::ReadFile(dir / "MEMO14.BIN");
  ASSERT_TRUE(pxtest::WriteFile(dir / "BAD14.BIN", bytes.substr(0, 100)));
  g_av->ModelAvSetPos(100, 100);
  EXPECT_EQ(host.Restore(dir.Path(), "BAD"), ERR_STATE_FILE);
  EXPECT_DOUBLE_EQ(g_av->dLatitude, 100.0);
  std::string nan = bytes;
  std::memset(&nan[8], 0xFF, 8);  // the latitude
  ASSERT_TRUE(pxtest::WriteFile(dir / "BAD14.BIN", nan));
  EXPECT_EQ(host.Restore(dir.Path(), "BAD"), ERR_STATE_FILE);
  EXPECT_DOUBLE_EQ(g_av->dLatitude, 100.0);
  EXPECT_NE(host.Events().find("State file of 100 bytes refused"), std::string::npos)
      << host.Events();
  // Finite but far-off values (altitude, gross weight) are refused too: the
  // next cycle would turn them into whole numbers out of range.
  for (int k : {4, 23}) {
    std::string far = bytes;
    const double huge = 1e300;
    std::memcpy(&far[8 + 8 * k], &huge, sizeof huge);
    ASSERT_TRUE(pxtest::WriteFile(dir / "BAD14.BIN", far));
    EXPECT_EQ(host.Restore(dir.Path(), "BAD"), ERR_STATE_FILE) << "value " << k;
    EXPECT_DOUBLE_EQ(g_av->dLatitude, 100.0);
  }
  host.Cycle();
  host.End();
}

TEST_F(Modules, VersionOneFileIsStillReadAndBadVersionTwoFilesAreRefused) {
  ASSERT_EQ(host.Start(), 0);
  ASSERT_EQ(host.Bind(), 0);
  g_av->dCas = 250;
  g_av->ModelAvPhaseReset();
  host.Cycle(4);
  ASSERT_EQ(host.Save(dir.Path(), "MEMO"), 0) << host.Events();
  const std::string v2 = pxtest::ReadFile(dir / "MEMO14.BIN");
  ASSERT_EQ(v2.size(), 292u);
  EXPECT_EQ(v2.substr(0, 4), std::string("\x02\0\0\0", 4));
  const double lat = g_av->dLatitude;

  // The first 264 bytes under version 1: the version-1 layout, taken whole.
  std::string v1 = v2.substr(0, 264);
  v1[0] = 1;
  ASSERT_TRUE(pxtest::WriteFile(dir / "OLD14.BIN", v1));
  g_av->ModelAvSetPos(100, 100);
  EXPECT_EQ(host.Restore(dir.Path(), "OLD"), 0) << host.Events();
  EXPECT_DOUBLE_EQ(g_av->dLatitude, lat);

  // The file saved, with the bytes of `v` at `offset`.
  auto with = [&v2](size_t offset, const auto& v) {
    std::string b = v2;
    std::memcpy(&b[offset], &v, sizeof v);
    return b;
  };
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"aircraft state 7", with(4, int32_t{7})},
      {"aircraft state -1", with(4, int32_t{-1})},
      {"latitude past the pole", with(8, 5400.5)},
      {"lift-off latitude past the pole", with(268, -6000.0)},
      {"version 2 cut to the version-1 size", v2.substr(0, 264)},
      {"version 1 at the version-2 size", std::string(1, '\x01') + v2.substr(1)},
      {"version 3", std::string(1, '\x03') + v2.substr(1)},
      {"engines word 2", v2.substr(0, 264) + std::string("\x02\0\0\0", 4) + v2.substr(268)},
      {"lift-off latitude not a number", v2.substr(0, 268) + std::string(8, '\xFF') + v2.substr(276)},
      {"one byte more", v2 + '\0'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(pxtest::WriteFile(dir / "BAD14.BIN", c.bytes));
    g_av->ModelAvSetPos(100, 100);
    EXPECT_EQ(host.Restore(dir.Path(), "BAD"), ERR_STATE_FILE);
    EXPECT_DOUBLE_EQ(g_av->dLatitude, 100.0);
  }
  host.End();
}

// STEERER's targets and the levers, as kit modules whose records the test writes.
void NoServices(SSteerer&) {}
void NoLeverServices(SManettes&) {}
using SteererFake = pxkit::OutsideModule<SSteerer, fmgs::kModSteerer, NoServices>;
using ManettesFake = pxkit::OutsideModule<SManettes, fmgs::kModManettes, NoLeverServices>;

// The host started and bound with both, the engines running at climb thrust.
void StartWithSteererAndLevers(pxtest::TestHost& host) {
  host.AddFunctions(fmgs::kModSteerer, SteererFake::Init, SteererFake::Exec, SteererFake::Test);
  host.AddFunctions(fmgs::kModManettes, ManettesFake::Init, ManettesFake::Exec,
                    ManettesFake::Test);
  ASSERT_EQ(host.Start(), 0) << host.Events();
  ASSERT_EQ(host.Bind(), 0) << host.Events();
  SManettes& lev = ManettesFake::record;
  lev.lEngineRunning[0] = lev.lEngineRunning[1] = 1;
  lev.lLeverPos[0] = lev.lLeverPos[1] = LEVER_CLB;
}

TEST_F(Modules, FliesSteerersTargetsWhenSteererRuns) {
  ASSERT_NO_FATAL_FAILURE(StartWithSteererAndLevers(host));
  SSteerer& st = SteererFake::record;
  SManettes& lev = ManettesFake::record;
  lev.lFlapsLever = 2;
  // Airborne at 10000 ft, 250 kt, heading 090; STEERER asks for 180, 260 kt
  // and a 2-degree climb.
  g_av->lAcState = MODELAV_STATE_AIRBORNE;
  g_av->dRadioAlt = g_av->dPressAlt = 10000;
  g_av->dCas = 250;
  g_av->dHeading = 90;
  st.dLatTarget = 180;
  st.dSpdTarget = 260;
  st.dVertTarget = 2;
  st.lAthrCond = 1;
  // Its own targets (the present state after a phase reset) count no more.
  g_av->ModelAvPhaseReset();
  host.Cycle(2);  // 1 s
  EXPECT_NEAR(g_av->dBank, 8.0, 1e-9);
  // (gaining, but slower than the law's 1.5 kt/s: climb thrust with the
  // flaps at 2 has less left over on the path)
  EXPECT_GT(g_av->dCas, 250.5);
  EXPECT_LT(g_av->dCas, 251.4);
  host.Cycle(240);  // 121 s
  EXPECT_NEAR(g_av->dHeading, 180.0, 0.1);
  EXPECT_NEAR(g_av->dCas, 260.0, 0.1);
  EXPECT_NEAR(g_av->dFpa, 2.0, 1e-6);
  EXPECT_GT(g_av->dAltitude, 10000 + 1000);
  EXPECT_EQ(g_av->lAcState, MODELAV_STATE_AIRBORNE);
  EXPECT_DOUBLE_EQ(g_av->dVmax, 205.0);  // flaps 2
  // A left turn asked back to 090 goes round through 000.
  st.dLatTarget = 90;
  st.lTurnDir = 1;
  host.Cycle(20);
  EXPECT_LT(g_av->dBank, -20.0);
  EXPECT_LT(g_av->dHeading, 180.0 - 10.0);
  host.End();
}

// The levers' record as the THR LEVERS window leaves it: engine 2's master
// off, or lever 2 at idle, leaves engine 1's thrust alone: level at 10000 ft,
// climb thrust on both gains 19.0626 sin G kt/s, G the climb gradient 4 -
// 1.2 x 10/41 - 0.8 x the weight's fraction (A330 180 t: 60/113, G 3.28254;
// A320 64 t: 19/33, G 3.24671); on engine 1, sin G times its share: one
// engine's thrust over the weight t (rated 316.3 kN or 120.1 kN, x 0.85 x
// 0.8 at CLB x density ratio 0.738479 to the power 0.75: A330 0.0970663,
// A320 0.103659) less sin 3, over 2t - sin 3: A330 0.344325 kt/s, A320
// 0.357520 (before, (sin G - sin 3) / 2: about a tenth of it).
TEST_F(Modules, EachEngineGivesItsOwnLeversThrust) {
#ifdef FMGS_EDITION_A320
  const double weight = 64, both = 1.07962, one = 0.357520;
#else
  const double weight = 180, both = 1.09152, one = 0.344325;
#endif
  ASSERT_NO_FATAL_FAILURE(StartWithSteererAndLevers(host));
  SSteerer& st = SteererFake::record;
  SManettes& lev = ManettesFake::record;
  st.lAthrCond = 0;
  const struct {
    const char* name;
    int32_t running2, lever2;
    double wantKtS;
  } cases[] = {{"both", 1, LEVER_CLB, both}, {"engine 2 off", 0, LEVER_CLB, one},
               {"lever 2 idle", 1, LEVER_IDLE, one}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_av->lAcState = MODELAV_STATE_AIRBORNE;
    g_av->dRadioAlt = g_av->dPressAlt = 10000;
    g_av->dCas = 250;
    g_av->dFpa = 0;
    g_av->dGrossWeight = weight;
    st.dVertTarget = 0;
    lev.lEngineRunning[1] = c.running2;
    lev.lLeverPos[1] = c.lever2;
    host.Cycle();  // 0.5 s
    EXPECT_NEAR(g_av->dCas, 250.0 + 0.5 * c.wantKtS, 1e-4);
  }
  host.End();
}

// Level flight burns at the rate of STEERER's flight phase: the climb's
// (1.8 of the cruise's) in the take-off, climb and go-around phases, the
// descent's (0.35) in the descent and the approach, the cruise's in the
// cruise and the others. Ten seconds level at 10000 ft and 250 kt in each,
// against the cruise's burn just before.
TEST_F(Modules, LevelFlightBurnsAtTheRateOfSteerersPhase) {
  ASSERT_NO_FATAL_FAILURE(StartWithSteererAndLevers(host));
  SSteerer& st = SteererFake::record;
  g_av->lAcState = MODELAV_STATE_AIRBORNE;
  g_av->dRadioAlt = g_av->dPressAlt = 10000;
  g_av->dCas = 250;
  g_av->dHeading = 90;
  st.dLatTarget = 90;
  st.dSpdTarget = 250;
  st.dVertTarget = 0;
  st.lAthrCond = 1;
  g_av->ModelAvPhaseReset();
  host.Cycle(4);
  auto burn = [&](int32_t phase) {
    st.lPhase = phase;
    const double fob = g_av->dFob;
    host.Cycle(20);
    return fob - g_av->dFob;
  };
  const struct {
    int32_t phase;
    double ofCruise;
  } kCases[] = {{PHASE_TAKE_OFF, 1.8}, {PHASE_CLIMB, 1.8}, {PHASE_GO_AROUND, 1.8}, {PHASE_DESCENT, 0.35},
                {PHASE_APPROACH, 0.35}, {PHASE_CRUISE, 1.0}, {PHASE_PREFLIGHT, 1.0}, {PHASE_DONE, 1.0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.phase);
    const double cruise = burn(PHASE_CRUISE);
    ASSERT_GT(cruise, 0.0);
    EXPECT_NEAR(burn(c.phase) / cruise, c.ofCruise, 0.01 * c.ofCruise);
    EXPECT_NEAR(g_av->dAltitude, 10000.0, 50.0);
  }
  host.End();
}

// The flaps the aircraft stood with stay its take-off configuration in the
// air (1+F: VLS 1.028943 of FULL's) until the lever moves, set again they are
// the approach's (x 1.2); a restored lesson keeps what its aircraft had.
TEST_F(Modules, TheTakeOffConfigurationSurvivesSaveAndRestore) {
  ASSERT_NO_FATAL_FAILURE(StartWithSteererAndLevers(host));
  SSteerer& st = SteererFake::record;
  SManettes& lev = ManettesFake::record;
  lev.lFlapsLever = 1;
  auto factor = [] {
    ModelAvCharSpeeds cs{};
    g_av->GetCharSpeeds(g_av->dGrossWeight, 1, &cs);
    return g_av->dVls / cs.dVls;
  };
  host.Cycle();  // standing
  EXPECT_NEAR(factor(), 1.028943, 1e-6);
  // airborne at 3000 ft, 180 kt, holding it
  g_av->lAcState = MODELAV_STATE_AIRBORNE;
  g_av->dRadioAlt = g_av->dPressAlt = 3000;
  g_av->dCas = st.dSpdTarget = 180;
  st.lAthrCond = 1;
  host.Cycle(2);
  EXPECT_NEAR(factor(), 1.028943, 1e-6);
  ASSERT_EQ(host.Save(dir.Path(), "TKOF"), 0) << host.Events();
  lev.lFlapsLever = 0;
  host.Cycle();
  lev.lFlapsLever = 1;
  host.Cycle();
  EXPECT_NEAR(factor(), 1.2, 1e-6);
  ASSERT_EQ(host.Save(dir.Path(), "APPR"), 0) << host.Events();
  ASSERT_EQ(host.Restore(dir.Path(), "TKOF"), 0) << host.Events();
  host.Cycle(2);
  EXPECT_NEAR(factor(), 1.028943, 1e-6);
  ASSERT_EQ(host.Restore(dir.Path(), "APPR"), 0) << host.Events();
  host.Cycle(2);
  EXPECT_NEAR(factor(), 1.2, 1e-6);
  host.End();
}

}  // namespace
