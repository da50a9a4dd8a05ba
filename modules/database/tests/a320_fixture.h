// The A320 pilot-item tests' fixture: the sample database, the MCDU call
// driver's A320 twin, and helpers that store waypoints, an ILS with its
// runway and routes through the pages as the MCDU does.
#pragma once
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"
#include "mcdudrv/driver.h"

#ifndef FMGS_EDITION_A320
#error "the A320 tests build against the A320 edition"
#endif

namespace dbtest {

using namespace database;
namespace pt = planner_traits;

class A320ItemsTest : public PilotItemsTest {
 protected:
  // Two waypoints, a linked ILS and runway, three routes, both duplicate
  // lists and page values.
  void FillState() {
    ASSERT_EQ(StoreWpt("XPW1"), 0);
    ASSERT_EQ(StoreWpt("XPW2", 2725.0), 0);
    StorePair("XIL", "XAORA7");
    ASSERT_EQ(StoreRoute({"XR1", "XR2"}), 0);
    ASSERT_EQ(StoreRoute({"XR3"}), 0);
    ASSERT_EQ(StoreRoute({"XR4", "XR5", "XR6"}), 0);
    for (int32_t s = 0; s < 2; ++s) {
      for (int32_t i = 0; i < 3; ++i) {
        BddDupName& d = DupList(s)[i];
        d.lType = 101;
        d.lRow = 10 + i + 10 * s;
        std::snprintf(d.szLine, sizeof d.szLine, "*XD%d", static_cast<int>(i % 10));
        std::strcpy(d.szDist, "10500");
        d.dLat = 2700.0 + i;
      }
      Rec().lNbDup[s] = 3;
    }
    Wpts().Page[1].dPbdDist = 42.25;
    Wpts().Page[1].PbdBrg = BddBearing{275.0, 0};
    std::strcpy(RtePage(1).szRteName, "SRTE3");
    Cur().Altn.lDist = 77;
  }
};

}  // namespace dbtest
