// The RADIONAV stand-in library tunes the ILS of the primary plan's
// destination runway from the aircraft's position: PLANNER and MODELAV are
// kit modules here whose records the test writes. Built for both editions
// (the A320's in closedloop_a320_tests, on its runway record).
#include <gtest/gtest.h>

#include <cstring>

#include "fmgs/module.h"
#include "pxkit/module.h"
#include "pxtest/test_host.h"
#include "records/modelav.h"
#include "records/planner.h"
#include "records/radionav.h"
#include "records/steerer.h"
#include "records/steerer_traits.h"

namespace {

void NoPlannerServices(SPlanner&) {}
void NoModelAvServices(SModelAv&) {}
void NoSteererServices(SSteerer&) {}
using PlannerFake = pxkit::OutsideModule<SPlanner, fmgs::kModPlanner, NoPlannerServices>;
using ModelAvFake = pxkit::OutsideModule<SModelAv, fmgs::kModModelAv, NoModelAvServices>;
using SteererFake = pxkit::OutsideModule<SSteerer, fmgs::kModSteerer, NoSteererServices>;

// The stand-in started and bound beside the fakes (STEERER's too when
// `steerer`), on a 0.1 s scripted clock.
void StartRadioNav(pxtest::TestHost& host, bool steerer) {
  ASSERT_TRUE(host.UseScriptedClock(0.1));
  host.AddFunctions(fmgs::kModPlanner, PlannerFake::Init, PlannerFake::Exec, PlannerFake::Test);
  host.AddFunctions(fmgs::kModModelAv, ModelAvFake::Init, ModelAvFake::Exec, ModelAvFake::Test);
  if (steerer) host.AddFunctions(fmgs::kModSteerer, SteererFake::Init, SteererFake::Exec, SteererFake::Test);
  ASSERT_TRUE(host.AddLibrary(fmgs::kModRadioNav, PX_RADIONAV_LIBRARY));
  ASSERT_EQ(host.Start(), 0) << host.Events();
  ASSERT_EQ(host.Bind(), 0) << host.Events();
}

// Runway 36 at 0/0, 3000 m, 200 ft, ILS IDSA 110.3.
void Runway36(BddRunway& rwy) {
  std::strcpy(rwy.szRwy, "36");
  std::strcpy(rwy.szIcao, "XA");
  std::strcpy(rwy.szLocIdent, "IDSA");
  rwy.dLocFreq = 110.3;
#ifdef FMGS_EDITION_A320
  rwy.lBearing = 360;  // whole degrees, magnetic
#else
  rwy.Bearing.dDeg = 360.0;
  rwy.Bearing.lMagnetic = 1;
#endif
  rwy.lLength = 3000;
  rwy.lThreshElev = 200;
}

TEST(StandinRadioNav, TunesTheDestinationRunwaysIlsWithin30Nm) {
  pxtest::TempDir dir;
  pxtest::TestHost host(dir.Path());
  ASSERT_NO_FATAL_FAILURE(StartRadioNav(host, false));
  SRadioNav& rn = *static_cast<SRadioNav*>(*fmgs::Block(host.Record(), fmgs::kModRadioNav).pRecord);
  SModelAv& av = ModelAvFake::record;
  BddRunway& rwy = PlannerFake::record.PrimaryFPLN.ProcRwy[1];

  // No destination runway: nothing tuned.
  av.dLatitude = -10;
  host.Cycle();
  EXPECT_EQ(rn.lIlsTuned, 0);

  // Runway 36; the aircraft 10 NM south on the 3-degree path.
  Runway36(rwy);
  av.dAltitude = 200 + (10 + 1000 / 6076.12) * 6076.12 * 0.052407779;
  host.Cycle();
  EXPECT_EQ(rn.lIlsTuned, 1);
  EXPECT_STREQ(rn.szIlsIdent, "IDSA");
  EXPECT_EQ(rn.dIlsFreq, 110.3);
  EXPECT_EQ(rn.dIlsCrs, 360.0);
  EXPECT_EQ(rn.lIlsRecv, 1);
  EXPECT_EQ(rn.lIlsCrsValid, 1);
  EXPECT_NEAR(rn.dIlsDist, 10 + 3000 / 1852.0, 1e-6);
  EXPECT_NEAR(rn.dLocDev, 0.0, 1e-6);
  EXPECT_NEAR(rn.dGsDev, 0.0, 1e-4);
  EXPECT_EQ(rn.lLocValid, 3);
  EXPECT_EQ(rn.lGsValid, 3);
  EXPECT_EQ(rn.dIlsDecl, 0.0);

  // 31 NM out: not tuned, every signal lost.
  av.dLatitude = -31;
  host.Cycle();
  EXPECT_EQ(rn.lIlsTuned, 0);
  EXPECT_EQ(rn.lLocValid, 0);
  EXPECT_EQ(rn.lGsValid, 0);
  EXPECT_STREQ(rn.szIlsIdent, "");
  host.End();
}

// The localizer tracked on the centreline stays tracked out to 2 dots only
// while a localizer mode has it: with none engaged, 1.3 dots off is the
// capture window again (APPR pushed there captures before it tracks).
TEST(StandinRadioNav, TheLocalizerStaysTrackedOffTheBeamOnlyWhileALocalizerModeHasIt) {
  namespace tr = steerer_traits;
  struct Case {
    const char* name;
    uint8_t latMode;
    int32_t atOffset;  // lLocValid 1.3 dots off, after the centreline
  };
  const Case cases[] = {
      {"HDG", tr::kLatHdg, 2}, {"NAV", tr::kLatNav, 2}, {"LOC*", tr::kLatLocCapture, 3}, {"LOC", tr::kLatLocTrack, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pxtest::TempDir dir;
    pxtest::TestHost host(dir.Path());
    ASSERT_NO_FATAL_FAILURE(StartRadioNav(host, true));
    SRadioNav& rn = *static_cast<SRadioNav*>(*fmgs::Block(host.Record(), fmgs::kModRadioNav).pRecord);
    SModelAv& av = ModelAvFake::record;
    av = SModelAv{};
    Runway36(PlannerFake::record.PrimaryFPLN.ProcRwy[1]);
    SteererFake::record.cLatMode = c.latMode;
    // 10 NM south on the centreline, tracking 360: tracked.
    av.dLatitude = -10;
    av.dLongitude = 0;
    av.dAltitude = 3000;
    host.Cycle();
    ASSERT_EQ(rn.lLocValid, 3);
    // 0.33 NM east, 11.62 NM from the antenna: atan(0.33 / 11.62) = 1.627
    // degrees, 1.30 dots of 1.25 degrees.
    av.dLongitude = 0.33;
    host.Cycle();
    EXPECT_NEAR(rn.dLocDev, 1.30, 0.01);
    EXPECT_EQ(rn.lLocValid, c.atOffset);
    host.End();
  }
}

}  // namespace
