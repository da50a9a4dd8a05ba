// Where and how heavy the aircraft stands before the take-off, from the
// preparation on MCDU 1's keys, in each edition: MODELAV lines it up on the
// departure runway's threshold on the runway's true course, and weighs the
// zero-fuel weight and the block once the block is entered.
#include <gtest/gtest.h>

#include <string>

#include "closedloop/flight_rig.h"
#include "records/manettes.h"

namespace lineup {
namespace {

using closedloop::FlightRig;

constexpr int32_t kMcdu1 = 0, kPadLine = 14;
// XAOR 09L's threshold (the sample's 2700.0 N, 299.5 E) and its bearing,
// 090 magnetic.
constexpr double kRwy09LLat = 2700.0, kRwy09LLong = 299.5, kRwy09LBearing = 90.0;
#ifdef FMGS_EDITION_A320
// The A320's INIT B (NEXT PAGE from INIT A), its ZFW on 1R, block on 2R.
constexpr const char* kInitB = "<INIT><K12>";
constexpr double kZfwT = 60.0, kBlockT = 8.0;
constexpr const char *kZfw = "/60.0", *kBlock = "8.0";
constexpr bool kCompanyRoute = true;
#else
constexpr const char* kInitB = "<INIT><K13>";
constexpr double kZfwT = 180.0, kBlockT = 20.0;
constexpr const char *kZfw = "/180.0", *kBlock = "20.0";
constexpr bool kCompanyRoute = false;
#endif

bool PadEmpty(FlightRig& rig) { return rig.Line(kMcdu1, kPadLine).find_first_not_of(' ') == std::string::npos; }

// INIT A: the city pair (the A320's company route inserted, else RETURN),
// ALIGN IRS.
void InitA(FlightRig& rig) {
  ASSERT_TRUE(rig.Keys(kMcdu1, "<INIT>"));
  if (!PadEmpty(rig)) ASSERT_TRUE(rig.Keys(kMcdu1, "<CLR>"));
  ASSERT_TRUE(rig.Type(kMcdu1, "XAOR/XADS"));
  ASSERT_TRUE(rig.Keys(kMcdu1, "<1R>"));
  // the route list the city pair brings: INSERT (6R) or RETURN (6L)
  constexpr int32_t kPageRouteSelection = 63;
  if (rig.Mcdu(kMcdu1).lCurPage == kPageRouteSelection)
    ASSERT_TRUE(rig.Keys(kMcdu1, kCompanyRoute ? "<6R>" : "<6L>"));
  ASSERT_NE(rig.Line(kMcdu1, 7).find("ALIGN IRS"), std::string::npos) << rig.Lines(kMcdu1);
  ASSERT_TRUE(rig.Keys(kMcdu1, "<3R>"));
  ASSERT_EQ(rig.Planner().Fields.Pages.lIrsAligned, 1) << rig.Lines(kMcdu1);
}

// A ZFW alone on INIT B leaves the aircraft's weight as it was: the fuel on
// board is the block's, which is not entered yet. The block then makes the
// weight ZFW + block.
TEST(LineUp, TheWeightWaitsForTheBlockFuel) {
  FlightRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  ASSERT_NO_FATAL_FAILURE(InitA(rig));
  rig.Cycle();
  const SModelAv& av = rig.ModelAv();
  const double weight = av.dGrossWeight, fob = av.dFob;
  ASSERT_TRUE(rig.Keys(kMcdu1, kInitB));
  ASSERT_TRUE(rig.Type(kMcdu1, kZfw));
  ASSERT_TRUE(rig.Keys(kMcdu1, "<1R>"));
  ASSERT_DOUBLE_EQ(rig.Planner().PrimaryFPLN.dZfw, kZfwT) << rig.Lines(kMcdu1);
  for (int n = 0; n < 10; ++n) rig.Cycle();
  EXPECT_DOUBLE_EQ(av.dGrossWeight, weight);
  EXPECT_DOUBLE_EQ(av.dFob, fob);
  ASSERT_TRUE(rig.Type(kMcdu1, kBlock));
  ASSERT_TRUE(rig.Keys(kMcdu1, "<2R>"));
  rig.Cycle();
  EXPECT_DOUBLE_EQ(av.dFob, kBlockT) << rig.Lines(kMcdu1);
  EXPECT_DOUBLE_EQ(av.dGrossWeight, kZfwT + kBlockT);
}

// A take-off rejected on the runway: TOGA, 15 s of roll, the levers back to
// idle; the aircraft brakes to a stop on the runway and stays there (the
// plan still holds the departure runway, and the phase is the take-off).
TEST(LineUp, ARejectedTakeOffStopsOnTheRunwayAndStaysThere) {
  FlightRig rig;
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  closedloop::Pilot pilot;
  ASSERT_EQ(pilot.Preflight(rig), "");
  pilot.LineUp(rig);
  rig.Cycle();
  const SModelAv& av = rig.ModelAv();
  ASSERT_EQ(av.dLatitude, kRwy09LLat);
  ASSERT_EQ(av.dLongitude, kRwy09LLong);
  SManettes& man = rig.Manettes();
  man.lLeverPos[0] = man.lLeverPos[1] = LEVER_TOGA;
  for (int n = 0; n < 150; ++n) rig.Cycle();
  ASSERT_EQ(rig.Steerer().lPhase, PHASE_TAKE_OFF);
  ASSERT_GT(av.dCas, 20.0);
  ASSERT_LT(av.lAcState, MODELAV_STATE_AIRBORNE);
  man.lLeverPos[0] = man.lLeverPos[1] = LEVER_IDLE;
  int n = 0;
  for (; n < 60 * 10 && av.dCas > 0.0; ++n) rig.Cycle();
  ASSERT_EQ(av.dCas, 0.0) << "still rolling after " << n / 10 << " s";
  const double lat = av.dLatitude, lng = av.dLongitude;
  ASSERT_GT(lng - kRwy09LLong, 0.1) << "stopped near the threshold";
  for (int k = 0; k < 50; ++k) rig.Cycle();
  EXPECT_EQ(av.dLatitude, lat);
  EXPECT_EQ(av.dLongitude, lng);
  EXPECT_EQ(rig.Planner().PrimaryFPLN.ProcRwy[0].szRwy[0], '0');  // 09L
}

#ifndef FMGS_EDITION_A320
// A trainer set up with a magnetic variation of 10 degrees east everywhere
// ([COMPUTE] of FMGS.INI): 09L's bearing, 090 magnetic, is 100 true, the
// heading the aircraft stands on at its threshold.
TEST(LineUp, AMagneticRunwayBearingTakesTheVariation) {
  FlightRig rig(nullptr, false, {}, "[COMPUTE]\nmagvar=1\nmagvarvalue=10\n");
  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
  closedloop::Pilot pilot;
  ASSERT_EQ(pilot.Preflight(rig), "");
  for (int n = 0; n < 10; ++n) rig.Cycle();
  const SModelAv& av = rig.ModelAv();
  ASSERT_NEAR(rig.Steerer().dMagVar, 10.0, 1e-9);
  EXPECT_EQ(av.dLatitude, kRwy09LLat);
  EXPECT_EQ(av.dLongitude, kRwy09LLong);
  EXPECT_NEAR(av.dHeading, kRwy09LBearing + 10.0, 1e-9);
}
#endif

}  // namespace
}  // namespace lineup
