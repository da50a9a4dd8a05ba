// Steps the page-rig tests of both aircraft share: a flight prepared with
// its weights, PERF opened in the climb, and PERF APPR's MDA range at XADS.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "mcdurig/page_rig.h"
#include "planner/fake_modules.h"

namespace page_rig_steps {

// The A330/A340 flight XAOR/XADS with its company route on INIT A, then
// INIT B's ZFWCG/ZFW 30/150 and BLOCK 20, the scratchpad cleared after.
inline void PlanWithWeights(pxtest::McduPageRig& rig) {
  ASSERT_TRUE(rig.Keys(0, "<INIT><CLR>"));
  ASSERT_TRUE(rig.Type(0, "XAOR/XADS"));
  ASSERT_TRUE(rig.Keys(0, "<1R><6R><K13>", 2));
  ASSERT_TRUE(rig.Type(0, "30/150"));
  ASSERT_TRUE(rig.Keys(0, "<1R>"));
  ASSERT_TRUE(rig.Type(0, "20"));
  ASSERT_TRUE(rig.Keys(0, "<2R>", 4));
  for (int32_t n = 0; n < 5 && !rig.Scratchpad(0).empty(); ++n) ASSERT_TRUE(rig.Keys(0, "<CLR>"));
}

// In the climb at 8000 ft with the FCU's altitude at FL200, then PERF
// pressed (PERF CLB, its level FL200).
inline void PerfInTheClimbUnderFl200(pxtest::McduPageRig& rig) {
  pxtest::McduPageRig::Flight f;
  f.lPhase = PHASE_CLIMB;
  f.dAltitudeFt = 8000.0;
  rig.Fly(f);
  pxtest::FakeFcu::Rec().dSelAlt = 20000.0;
  ASSERT_TRUE(rig.Keys(0, "<PERF>", 0));
}

// PERF APPR shown, the plan to XADS (elevation 250 ft): MDAs typed on 2R
// from the airport's elevation to 5000 ft above it are taken, those out of
// that range refused.
inline void ExpectMdaFromTheElevationTo5000FtAbove(pxtest::McduPageRig& rig) {
  const struct {
    const char* szEntry;
    const char* szMessage;
    int32_t lMda;  // stored, -1 none
  } cases[] = {{"249", "ENTRY OUT OF RANGE", -1}, {"250", "", 250}, {"5251", "ENTRY OUT OF RANGE", 250},
               {"5250", "", 5250}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szEntry);
    for (int32_t n = 0; n < 5 && !rig.Scratchpad(0).empty(); ++n) ASSERT_TRUE(rig.Keys(0, "<CLR>"));
    ASSERT_TRUE(rig.Type(0, c.szEntry));
    ASSERT_TRUE(rig.Keys(0, "<2R>", 2));
    if (*c.szMessage) EXPECT_NE(rig.Scratchpad(0).find(c.szMessage), std::string::npos) << rig.Dump(0);
    EXPECT_EQ(rig.Planner().PrimaryFPLN.lMda, c.lMda);
  }
}

}  // namespace page_rig_steps
