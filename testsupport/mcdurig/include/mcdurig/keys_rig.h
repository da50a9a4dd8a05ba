// MCDU 1 worked by keys on the page rig, as the keys tests of the plan's
// pages use it: the primary plan, the page shown, keys pressed and entries
// typed (each followed by two cycles).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "mcdu/page_numbers.h"
#include "mcdurig/page_rig.h"
#include "navdb/navdb.h"
#include "planner/fake_modules.h"

namespace pxtest {

struct McduKeys {
  explicit McduKeys(const navdb::NavDb& db = navdb::SampleNavDb()) : rig(db) {}
  McduPageRig rig;
  FPLN& Plan() { return rig.Planner().PrimaryFPLN; }
  int32_t Page() { return rig.Mcdu(0).lCurPage; }
  bool Keys(const std::string& keys) { return rig.Keys(0, keys, 2); }
  bool Enter(const std::string& text, const std::string& key) { return rig.Type(0, text) && Keys(key); }
  // The left key of the list line (from `firstLine` to 11, every other one)
  // whose columns 2.. read `item`; "" when none does.
  std::string ItemKey(const std::string& item, int32_t firstLine) {
    for (int32_t line = firstLine; line <= 11; line += 2)
      if (rig.Cols(0, line, 2, 1 + static_cast<int32_t>(item.size())) == item)
        return "<" + std::to_string((line - 1) / 2) + "L>";
    return "";
  }
  // INIT A: XAOR/XADS, INSERT* of XAODS01, ALIGN IRS; then in the climb at
  // 8000 ft near XAOR, heading north, STEERER (a fake here) far from any TO
  // so that nothing is sequenced meanwhile. The scratchpad's messages stay.
  ::testing::AssertionResult Climbing() {
    if (rig.Ready() != 0) return ::testing::AssertionFailure() << rig.Host().Events();
    rig.Idle(1);
    if (!rig.Keys(0, "<INIT><CLR>") || !Enter("XAOR/XADS", "<1R>") || Page() != mcdu::PAGE_ROUTE_SELECTION ||
        !Keys("<6R>") || Page() != mcdu::PAGE_INIT_A || !Keys("<3R>"))
      return ::testing::AssertionFailure() << rig.Dump(0);
    McduPageRig::Flight f;
    f.lPhase = PHASE_CLIMB;
    f.dAltitudeFt = 8000.0;
    f.dCasKt = 250.0;
    rig.Fly(f);
    FakeSteerer::Rec().dDistToGo = 200.0;
    return ::testing::AssertionSuccess();
  }
};

}  // namespace pxtest
