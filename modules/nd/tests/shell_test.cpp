// ND's shell in the in-process host: the drivers it loads and starts, the
// binding, the Test entry and the cycle gate, seen by the capturing drivers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fmgs/codes.h"
#include "fmgs/modules.h"
#include "nd/module.h"
#include "ndrig/rig.h"

namespace {

// An empty part is found in any text, so a table row without an expected log line passes this
// check.
bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// AtStart is the display as the driver saw it during its start call, so later changes cannot hide
// a missing preset. The indexes sit on the boundaries: route style 0 at both ends of the array
// with 1 just inside them, and the item colour changing from 220 to 219 between items 4 and 5.
TEST(NdShell, DriverSeesThePresetsBeforeTheFirstCycle) {
  ndrig::NdRig rig;
  rig.Load();
  ASSERT_EQ(rig.Start(), 0) << rig.Events();
  ASSERT_EQ(rig.Bind(), 0) << rig.Events();
  const SNdDisplay& d = rig.Driver(0)->State().AtStart;
  ASSERT_EQ(rig.Driver(0)->State().lStarts, 1);
  EXPECT_STREQ(d.txtRangeOuter.szText, "240");
  EXPECT_STREQ(d.txtRangeInner.szText, "160");
  EXPECT_STREQ(d.txtGs.szText, "---");
  EXPECT_EQ(d.txtGs.cByte, 3);
  EXPECT_STREQ(d.txtTas.szText, "---");
  EXPECT_STREQ(d.txtToEta.szText, "00:00");
  EXPECT_EQ(d.lMora, -1);
  EXPECT_EQ(d.lDispState, NDD_NO_POSITION);
  EXPECT_EQ(d.lWinState, 1);
  EXPECT_EQ(d.lScaleColour[5], 220);
  EXPECT_EQ(d.lRouteStyle[0], 0);
  EXPECT_EQ(d.lRouteStyle[1], 1);
  EXPECT_EQ(d.lRouteStyle[298], 1);
  EXPECT_EQ(d.lRouteStyle[299], 0);
  EXPECT_EQ(d.NavItems[4].Text.cByte, 220);
  EXPECT_EQ(d.NavItems[5].Text.cByte, 219);
  EXPECT_EQ(d.NavItems[99].lSymbol, 0);
}

// Pilot side 2 runs both drivers. While the first one starts, lPilotSide reads 0, and it is back
// at 2 when the second starts, so a driver can tell which side it is being started for. The start
// positions must be in place before Start(), since that is when the drivers hand them over.
TEST(NdShell, BothSidesStartAndLandInTheirPairsSideZeroFirst) {
  ndrig::NdRig rig;
  rig.Hr().lPilotSide = 2;
  rig.Driver(0)->State().fStartPos[0] = 11.5f;
  rig.Driver(0)->State().fStartPos[1] = 22.5f;
  rig.Driver(1)->State().fStartPos[0] = 33.5f;
  rig.Driver(1)->State().fStartPos[1] = 44.5f;
  rig.Load();
  ASSERT_EQ(rig.Start(), 0) << rig.Events();
  EXPECT_EQ(rig.Driver(0)->State().lPilotSideAtStart, 0);
  EXPECT_EQ(rig.Driver(1)->State().lPilotSideAtStart, 2);
  EXPECT_EQ(rig.Hr().lPilotSide, 2);
  ASSERT_EQ(rig.Bind(), 0) << rig.Events();
  rig.Host().Cycle();
  const ndcap::CaptureState& a = rig.Driver(0)->State();
  const ndcap::CaptureState& b = rig.Driver(1)->State();
  ASSERT_EQ(a.lExecs, 1);
  ASSERT_EQ(b.lExecs, 1);
  // Both drivers share one display record, so side 0 has to run first with its own window in fWinX
  // and fWinY before side 1's pair is put there.
  EXPECT_LT(a.uLastExecNs, b.uLastExecNs);
  // each driver sees its own window in the first two floats
  EXPECT_EQ(a.Last.fWinX, 11.5f);
  EXPECT_EQ(a.Last.fWinY, 22.5f);
  EXPECT_EQ(b.Last.fWinX, 33.5f);
  EXPECT_EQ(b.Last.fWinY, 44.5f);
  EXPECT_EQ(b.Last.SidePos[0].x, 11.5f);
  EXPECT_EQ(b.Last.SidePos[1].y, 44.5f);
  EXPECT_EQ(rig.Host().End(), 0);
  EXPECT_EQ(a.lEnds, 1);
  EXPECT_EQ(b.lEnds, 1);
}

// With a single side the empty second path must not make the start fail. Side 1 then keeps its
// preset pair of -580 and -330, as no driver writes to it.
TEST(NdShell, OneSideLoadsOnlyNdWinAndSideOneKeepsItsPreset) {
  ndrig::NdRig rig(PXT_ND_WIN, "");  // ND_WIN2 is not there: it must not be asked for
  rig.Hr().lPilotSide = 0;
  rig.Driver(0)->State().fStartPos[0] = 5.0f;
  rig.Load();
  ASSERT_EQ(rig.Start(), 0) << rig.Events();
  ASSERT_EQ(rig.Bind(), 0) << rig.Events();
  rig.Host().Cycle(2);
  const SNdDisplay& d = rig.Driver(0)->State().Last;
  EXPECT_EQ(rig.Driver(0)->State().lExecs, 2);
  EXPECT_EQ(d.SidePos[0].x, 5.0f);
  EXPECT_EQ(d.SidePos[1].x, -580.0f);
  EXPECT_EQ(d.SidePos[1].y, -330.0f);
}

// A start can fail at a missing file, a missing entry point or a driver's refusal, and the
// refusal's own code 1001 is passed on unchanged. The pilot side is altered during the start, so
// the last check makes sure a failure halfway still puts it back.
TEST(NdShell, StartFailuresAnswerTheirCodes) {
  struct Case {
    const char* name;
    std::string driver1, driver2;
    int32_t pilotSide;
    int32_t refuse;  // 1: driver 1 refuses, 2: driver 2 refuses
    int32_t result;
    const char* line;
  } cases[] = {
      {"driver 1 missing", "", "", 0, 0, ERR_DLL, "/ND/ND_WIN/ND_WIN.so' not found."},
      {"driver 2 missing", PXT_ND_WIN, "", 2, 0, ERR_DLL, "/ND/ND_WIN/ND_WIN2.so' not found."},
      {"no Nd00Init", PXT_NOT_A_DRIVER, "", 0, 0, ERR_PROC, "Function 'Nd00Init' not found."},
      {"driver 1 refuses", PXT_ND_WIN, PXT_ND_WIN2, 2, 1, 1001, ""},
      {"driver 2 refuses", PXT_ND_WIN, PXT_ND_WIN2, 2, 2, 1001, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ndrig::NdRig rig(c.driver1, c.driver2);
    rig.Hr().lPilotSide = c.pilotSide;
    // The field counts drivers from 1 with 0 for no refusal, while Driver() counts from 0.
    if (c.refuse) rig.Driver(c.refuse - 1)->State().lRefuseStart = 1;
    rig.Load();
    EXPECT_EQ(rig.Start(), c.result) << rig.Events();
    EXPECT_EQ(rig.Host().LastResult(fmgs::kModNd), c.result);
    EXPECT_TRUE(Has(rig.Events(), c.line)) << rig.Events();
    EXPECT_EQ(rig.Hr().lPilotSide, c.pilotSide);
  }
}

// Start() succeeds without the other module, because its absence is noticed at the binding. That
// failure has to hold back the later cycle too, so the driver must not be executed even once.
TEST(NdShell, MissingModuleEndsTheBinding) {
  for (int32_t leaveOut : {fmgs::kModMcdu, fmgs::kModFcu, fmgs::kModManettes, fmgs::kModCompute}) {
    SCOPED_TRACE(leaveOut);
    ndrig::NdRig rig;
    rig.Load(leaveOut);
    ASSERT_EQ(rig.Start(), 0) << rig.Events();
    EXPECT_EQ(rig.Bind(), ERR_INCOMPATIBLE);
    const std::string line = std::string("Module ") + fmgs::ModuleLogName(leaveOut) + " not found.";
    EXPECT_TRUE(Has(rig.Events(), line)) << rig.Events();
    // the cycle reads no record of a binding that did not complete
    rig.Host().Cycle();
    EXPECT_EQ(rig.Driver(0)->State().lExecs, 0);
  }
}

// Both ends of the record must match exactly: a first address one byte off is refused and logged.
// Suspension is tried last, with the addresses that were accepted before, so the refusal there
// comes from cSuspend alone.
TEST(NdShell, TestEntryComparesTheRecordsAddresses) {
  ndrig::NdRig rig;
  rig.Load();
  ASSERT_EQ(rig.Start(), 0) << rig.Events();
  SNd* r = rig.NdRecord();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Header.pFirst, &r->cFirst);
  EXPECT_EQ(r->Header.pLast, &r->cEnd);
  EXPECT_EQ(Fmgs05Test(10, &r->cFirst, &r->cEnd), 0);
  EXPECT_EQ(Fmgs05Test(10, &r->cFirst + 1, &r->cEnd), ERR_INCOMPATIBLE);
  EXPECT_TRUE(Has(rig.Events(), "This module is not compatible with ND.")) << rig.Events();
  rig.Hr().Nd.cSuspend = 1;
  EXPECT_EQ(Fmgs05Test(10, &r->cFirst, &r->cEnd), ERR_INCOMPATIBLE);
}

// State 2 and the window flag have to survive the suspended cycle untouched, since the first
// active cycle still acts on them. It then moves side 0 from -330 to -179, turns the state into -2
// and clears ND's flag.
TEST(NdShell, SuspendedExecDoesNothing) {
  ndrig::NdRig rig;
  rig.Load();
  ASSERT_EQ(rig.Start(), 0);
  ASSERT_EQ(rig.Bind(), 0);
  rig.Hr().Pfd.lWinFlag = 1;
  rig.Disp().lWinState = 2;
  rig.Hr().Nd.lWinFlag = 1;
  rig.Hr().Nd.cSuspend = 1;
  rig.Host().Cycle();
  EXPECT_EQ(rig.Driver(0)->State().lExecs, 0);
  EXPECT_EQ(rig.Disp().lWinState, 2);
  EXPECT_EQ(rig.Hr().Nd.lWinFlag, 1);
  rig.Hr().Nd.cSuspend = 0;
  rig.Host().Cycle();
  EXPECT_EQ(rig.Driver(0)->State().lExecs, 1);
  // the window bookkeeping: side 0 moves down 151, the state word becomes -2
  EXPECT_EQ(rig.Disp().lWinState, -2);
  EXPECT_EQ(rig.Disp().SidePos[0].y, -330.0f + 151.0f);
  EXPECT_EQ(rig.Hr().Nd.lWinFlag, 0);
}

// State -1 clears the flags of the other two windows and raises ND's own in a single cycle,
// without moving the window.
TEST(NdShell, WindowStateMinusOneHandsTheWindowFlagToNd) {
  ndrig::NdRig rig;
  rig.Load();
  ASSERT_EQ(rig.Start(), 0);
  ASSERT_EQ(rig.Bind(), 0);
  rig.Disp().lWinState = -1;
  rig.Hr().Manettes.lWinFlag = 1;
  rig.Hr().Pfd.lWinFlag = 1;
  rig.Host().Cycle();
  EXPECT_EQ(rig.Hr().Manettes.lWinFlag, 0);
  EXPECT_EQ(rig.Hr().Pfd.lWinFlag, 0);
  EXPECT_EQ(rig.Hr().Nd.lWinFlag, 1);
  EXPECT_EQ(rig.Disp().SidePos[0].y, -330.0f);  // moved only from state 2
}

// Here ND comes from its built library instead of the host's default, with the same drivers
// attached. Reading the ground speed from the second driver shows that side 1 is built and handed
// over as well.
TEST(NdShell, TheLibraryRunsWithTheCapturingDrivers) {
  ndrig::NdRig rig;
  rig.Hr().lPilotSide = 2;
  rig.Load(-1, true, PXT_ND);
  ASSERT_EQ(rig.Start(), 0) << rig.Events();
  ASSERT_EQ(rig.Bind(), 0) << rig.Events();
  // Without an aligned IRS the display would stay in its no-position state and the NDD_NORMAL
  // check would fail.
  rig.Planner().Fields.Pages.lIrsAligned = 1;
  rig.ModelAv().dGroundSpeed = 250.0;
  rig.Host().Cycle();
  EXPECT_EQ(rig.Driver(0)->State().Last.lDispState, NDD_NORMAL);
  EXPECT_STREQ(rig.Driver(1)->State().Last.txtGs.szText, "250");
  EXPECT_EQ(rig.Host().End(), 0);
}

}  // namespace
