// What the aircraft weighs from the preparation, checked the same way in
// each edition from its own hand-worked figures: the weight and fuel of
// INIT B's ZFW and block, the model's characteristic speeds at that weight
// (PERF TAKE OFF's the same aircraft's), another block typed in preflight
// weighing again, then in flight a weight that burns down from there while
// a gross weight typed on FUEL PRED stays PLANNER's.
#pragma once
#include <gtest/gtest.h>

#include "closedloop/flight_rig.h"

namespace closedloop {

struct PreparedWeights {
  double grossT, fobT;                    // from the preparation
  double vls, f, s, greenDot;             // kt at that weight, flaps 1
  const char* initB;                      // the keys to INIT B
  const char* block;                      // another block typed there
  double blockT, grossAfterT;             // it, and the weight it makes
  double takeOffVls;                      // kt on the runway, the take-off flaps set
  double zfwT;                            // the ZFW flown
  const char* flightGw;                   // a gross weight typed on FUEL PRED in flight
  double flightGwT;
};

// The checks after `pilot` prepared `rig` (at the gate, nothing flown yet).
inline void CheckPreparedWeights(FlightRig& rig, Pilot& pilot, const PreparedWeights& w) {
  rig.Cycle();
  SModelAv& av = rig.ModelAv();
  const FPLN& pl = rig.Planner().PrimaryFPLN;
  EXPECT_DOUBLE_EQ(av.dGrossWeight, w.grossT);
  EXPECT_DOUBLE_EQ(av.dFob, w.fobT);
  EXPECT_NEAR(av.dVls, w.vls * 1.35, 1e-4);  // flaps up at the gate
  ModelAvCharSpeeds cs{};
  ASSERT_NE(av.GetCharSpeeds, nullptr);
  av.GetCharSpeeds(av.dGrossWeight, 1, &cs);
  EXPECT_NEAR(cs.dVls, w.vls, 1e-4);
  EXPECT_NEAR(cs.dF, w.f, 1e-4);
  EXPECT_NEAR(cs.dS, w.s, 1e-4);
  EXPECT_NEAR(cs.dGreenDot, w.greenDot, 1e-4);
  // PERF TAKE OFF's F, S and green dot are the same aircraft's (its
  // take-off weight less the taxi fuel)
  EXPECT_NEAR(pl.dToSpd[0], cs.dF, 0.5);
  EXPECT_NEAR(pl.dToSpd[2], cs.dGreenDot, 0.5);

  // another block on INIT B before the take-off
  ASSERT_TRUE(rig.Keys(0, w.initB));
  ASSERT_TRUE(rig.Type(0, w.block));
  ASSERT_TRUE(rig.Keys(0, "<2R>"));
  ASSERT_DOUBLE_EQ(pl.dBlock, w.blockT) << rig.Lines(0);
  rig.Cycle();
  EXPECT_DOUBLE_EQ(av.dGrossWeight, w.grossAfterT);
  EXPECT_DOUBLE_EQ(av.dFob, w.blockT);
  pilot.LineUp(rig);
  rig.Cycle();
  EXPECT_NEAR(av.dVls, w.takeOffVls, 1e-3);

  // airborne: it burns down from there, ZFW and fuel together
  for (int n = 0; n < 20 * 60 * 10 && !(av.lAcState == MODELAV_STATE_AIRBORNE && av.dAltitude > 5000.0); ++n)
    pilot.Step(rig);
  ASSERT_GT(av.dAltitude, 5000.0);
  EXPECT_LT(av.dFob, w.blockT);
  EXPECT_NEAR(av.dGrossWeight - av.dFob, w.zfwT, 1e-9);
  // a gross weight entered in flight (FUEL PRED's GW: a ZFW of it less the
  // fuel) is PLANNER's; the aircraft keeps its weight
  const double before = av.dGrossWeight;
  ASSERT_TRUE(rig.Keys(0, "<FUEL PRED>"));
  ASSERT_TRUE(rig.Type(0, w.flightGw));
  ASSERT_TRUE(rig.Keys(0, "<3L>"));
  EXPECT_NEAR(pl.dZfw, w.flightGwT - av.dFob, 0.01) << rig.Lines(0);
  EXPECT_LT(av.dGrossWeight, before);
  EXPECT_GT(av.dGrossWeight, before - 0.1);
  EXPECT_NEAR(av.dGrossWeight - av.dFob, w.zfwT, 1e-9);
}

}  // namespace closedloop
