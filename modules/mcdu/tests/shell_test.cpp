// MCDU.so and MCDU2.so in the in-process host, with fakes of their
// neighbours and the headless drivers in the root's MCDU/MCDU_V/; MCDU 1
// also linked into the test where its state is looked at.
#include "fixture.h"

namespace {

using McduShell = McduHost;

// Loads the MCDU libraries into the host and takes them through Start, Bind, Cycle and End,
// checking lamps, records, result codes and event lines. Start brings up the driver and the
// record, Bind looks for the neighbours, and keys and pages are handled only in cycles after a
// completed binding. Index 0 is MCDU and index 1 is MCDU2 in the driver and record helpers. Words
// in the host record are set before the step that reads them, and a test that needs a second
// installation calls MakeRoot and Load again.
TEST_F(McduShell, StartLightsThreeLampsAndBindingTheFourth) {
  Load(true);
  ASSERT_EQ(host_->Start(), 0) << Events();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    for (int32_t lamp : {1001, 1002, 1003}) EXPECT_EQ(Drv(i).Lamp(lamp), 1) << lamp;
    EXPECT_EQ(Drv(i).Lamp(1000), -1);
    EXPECT_EQ(Drv(i).GetCounts().lStarts, 1);
    ASSERT_NE(Rec(i), nullptr);
    EXPECT_EQ(Rec(i)->Header.pFirst, &Rec(i)->lReserved);
    EXPECT_EQ(Rec(i)->Header.pLast, Rec(i) + 1);
    EXPECT_EQ(Rec(i)->lKeyState, 1);
    EXPECT_NE(Rec(i)->MajCurPage, nullptr);
  }
  EXPECT_NE(Rec(0), Rec(1));
  ASSERT_EQ(host_->Bind(), 0) << Events();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Drv(i).Lamp(1000), 1);
    EXPECT_EQ(Rec(i)->lCurPage, -1);
  }
  EXPECT_EQ(host_->End(), 0);
  EXPECT_EQ(Drv(0).GetCounts().lEnds, 1);
  EXPECT_EQ(Drv(1).GetCounts().lEnds, 1);
}

// With lPilotSide at 2 each driver must find its own word in both places: 11 and 11 for the first,
// 22 and 22 for the second. The rounds with a refusing driver check that the other MCDU still
// starts.
TEST_F(McduShell, WithBothSidesEachDriverSeesItsOwnWordTwice) {
  // Which driver refuses its start: none, the first, the second.
  for (int failing : {-1, 0, 1}) {
    SCOPED_TRACE(failing);
    MakeRoot();
    Load(true);
    Hr().lPilotSide = 2;
    Hr().Mcdu.lMcduDrv[0] = 11;
    Hr().Mcdu.lMcduDrv[1] = 22;
    if (failing >= 0) Drv(failing).FailNextInit(5);
    host_->Start();
    for (int i = 0; i < 2; ++i) {
      int32_t w0 = 0, w1 = 0;
      ASSERT_TRUE(Drv(i).InitWords(&w0, &w1));
      const int32_t own = i == 0 ? 11 : 22;
      EXPECT_EQ(w0, own) << i;
      EXPECT_EQ(w1, own) << i;
      // The driver's own code 5 does not reach the host: the module answers 1001 for a refused
      // driver, and the other module keeps 0.
      EXPECT_EQ(host_->LastResult(i == 0 ? fmgs::kModMcdu : fmgs::kModMcdu2), i == failing ? 1001 : 0);
      EXPECT_EQ(Drv(i).Lamp(1001), i == failing ? -1 : 1);
    }
    // Both words must read 11 and 22 again after Start, a refused one included, or a word changed
    // for one driver would stay behind in the shared record.
    EXPECT_EQ(Hr().Mcdu.lMcduDrv[0], 11);
    EXPECT_EQ(Hr().Mcdu.lMcduDrv[1], 22);
  }
  // One side: the driver sees the words as they are.
  MakeRoot();
  Load(false);
  Hr().lPilotSide = 1;
  Hr().Mcdu.lMcduDrv[0] = 11;
  Hr().Mcdu.lMcduDrv[1] = 22;
  ASSERT_EQ(host_->Start(), 0);
  int32_t w0 = 0, w1 = 0;
  Drv(0).InitWords(&w0, &w1);
  EXPECT_EQ(w0, 11);
  EXPECT_EQ(w1, 22);
}

TEST_F(McduShell, OtherMcduIsBoundWhenItsRecordIsThere) {
  // The second argument names the module to leave out, -1 for none. The third puts the MCDU linked
  // into the test in the host, which is what makes mcdu::State() the state of the running module.
  Load(false, -1, true);
  ASSERT_EQ(host_->Start(), 0) << Events();
  ASSERT_EQ(host_->Bind(), 0) << Events();
  EXPECT_EQ(mcdu::State().lMcduModule, fmgs::kModMcdu);
  // A missing second MCDU is no error: Bind has answered 0, and only the flag and the null link
  // tell the code that it is alone.
  EXPECT_EQ(mcdu::State().bOtherMcdu, 0);
  EXPECT_EQ(mcdu::State().links.pOtherMcdu, nullptr);
  EXPECT_EQ(mcdu::State().links.pIhm, &pxkit::FakeIhm::Record());
  EXPECT_EQ(host_->End(), 0);

  MakeRoot();
  Load(true, -1, true);
  ASSERT_EQ(host_->Start(), 0) << Events();
  ASSERT_EQ(host_->Bind(), 0) << Events();
  EXPECT_EQ(mcdu::State().bOtherMcdu, 1);
  EXPECT_EQ(mcdu::State().links.pOtherMcdu, Rec(1));
  EXPECT_EQ(Rec(0), &mcdu::State().Rec);
  // The own fields: V25 shows the version text from its fifth character on.
  EXPECT_STREQ(static_cast<const char*>(mcdu::State().Own.Value[25].pValue), "-300");
  // Both fields point at the same text, so a change made for one shows in the other.
  EXPECT_EQ(mcdu::State().Own.Value[14].pValue, mcdu::State().Own.Value[12].pValue);
  EXPECT_EQ(mcdu::State().Own.List[8].lFormat, 15);
  EXPECT_STREQ(static_cast<const char*>(mcdu::State().Own.Arrow[1].pValue), "  ");
  EXPECT_EQ(host_->End(), 0);
}

// Each round leaves out one neighbour. Start still succeeds, since neighbours are looked for only
// in Bind, which then answers 1010 with a line naming the missing module.
TEST_F(McduShell, EveryOtherNeighbourIsRequired) {
  struct Case {
    int32_t module;
    const char* line;
  } cases[] = {
      {fmgs::kModFcu, "Module FCU not found.\n"},
      {fmgs::kModManettes, "Module MANETTES not found.\n"},
      {fmgs::kModNd, "Module ND not found.\n"},
      {fmgs::kModModelAv, "Module MODELAV not found.\n"},
      {fmgs::kModDatabase, "Module DATABASE not found.\n"},
      {fmgs::kModSteerer, "Module STEERER not found.\n"},
      {fmgs::kModRadioNav, "Module RADIONAV not found.\n"},
      {fmgs::kModPlanner, "Module PLANNER not found.\n"},
      {fmgs::kModCompute, "Module COMPUTE not found.\n"},
      {fmgs::kModIhm, "Module IHM not found.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    MakeRoot();
    Load(false, c.module);
    ASSERT_EQ(host_->Start(), 0) << Events();
    EXPECT_EQ(host_->Bind(), 1010);
    EXPECT_EQ(host_->LastResult(fmgs::kModMcdu), 1010);
    EXPECT_TRUE(Has(Events(), c.line)) << Events();
    EXPECT_EQ(Drv(0).Lamp(1000), -1);  // the binding stopped before the pages
  }
  // IHM is bound last: with COMPUTE refusing, IHM is never asked for.
  MakeRoot();
  Load(false, fmgs::kModIhm);
  ASSERT_EQ(host_->Start(), 0);
  Hr().Compute.cSuspend = 1;
  // A missing module and a refused layout both give 1010, so only the event lines show which of
  // the two stopped the binding.
  EXPECT_EQ(host_->Bind(), 1010);
  EXPECT_TRUE(Has(Events(), "This module is not compatible with COMPUTE.")) << Events();
  EXPECT_FALSE(Has(Events(), "Module IHM not found.")) << Events();
}

// Each part reads the module's own result after Start: 1000 for an undefined mode, 2400 for a
// driver file that is not there, 2401 for a library that lacks a required function.
TEST_F(McduShell, DriverModeAndDriverLibraryFailures) {
  MakeRoot();
  Load(false);
  Hr().Mcdu.lMcduMode = 3;
  host_->Start();
  EXPECT_EQ(host_->LastResult(fmgs::kModMcdu), 1000);
  EXPECT_TRUE(Has(Events(), "MCDU virtual mode or physical mode not define.\n")) << Events();

  MakeRoot("", "");  // no driver file
  Load(false);
  host_->Start();
  EXPECT_EQ(host_->LastResult(fmgs::kModMcdu), 2400);
  EXPECT_TRUE(Has(Events(), "/MCDU/MCDU_V/MCDU_V.so' not found.")) << Events();

  MakeRoot(PXT_NOT_A_DRIVER, "");  // a library without the driver's procedures
  Load(false);
  host_->Start();
  EXPECT_EQ(host_->LastResult(fmgs::kModMcdu), 2401);
  EXPECT_TRUE(Has(Events(), "Function 'Mcdu00Init' not found.")) << Events();

  // Mode 2 looks for the serial driver, which this installation lacks.
  MakeRoot();
  Load(false);
  Hr().Mcdu.lMcduMode = 2;
  host_->Start();
  EXPECT_EQ(host_->LastResult(fmgs::kModMcdu), 2400);
  EXPECT_TRUE(Has(Events(), "/MCDU/MCDU_P/MCDU_P.so' not found.")) << Events();
}

TEST_F(McduShell, LayoutTestOfEitherInstanceSpeaksOfMcdu) {
  Load(true);
  ASSERT_EQ(host_->Start(), 0);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    FmgsTestFn test = Hr().Mcdu.pfnTest[i];
    SMcdu* r = Rec(i);
    EXPECT_EQ(test(fmgs::kModPlanner, &r->lReserved, r + 1), 0);
    // Both ends of the range are compared: an end at dBupTime is refused, and so is a start in the
    // other MCDU's record with the right end.
    EXPECT_EQ(test(fmgs::kModPlanner, &r->lReserved, &r->dBupTime), 1010);
    EXPECT_EQ(test(fmgs::kModPlanner, Rec(1 - i) + 0, r + 1), 1010);
  }
  EXPECT_TRUE(Has(Events(), "This module is not compatible with MCDU.\n")) << Events();
  EXPECT_FALSE(Has(Events(), "compatible with MCDU2")) << Events();
  // The suspend word overrides the bounds only at 1. At 2, the value that freezes the cycle in the
  // next test, matching bounds are still accepted.
  Hr().Mcdu.cSuspend = 1;
  EXPECT_EQ(Hr().Mcdu.pfnTest[1](fmgs::kModNd, &Rec(1)->lReserved, Rec(1) + 1), 1010);
  Hr().Mcdu.cSuspend = 2;
  EXPECT_EQ(Hr().Mcdu.pfnTest[1](fmgs::kModNd, &Rec(1)->lReserved, Rec(1) + 1), 0);
}

TEST_F(McduShell, FrozenCycleOnlyWritesTheSideIndex) {
  Load(true);
  ASSERT_EQ(host_->Start(), 0);
  ASSERT_EQ(host_->Bind(), 0) << Events();
  ASSERT_TRUE(Drv(0).Push("ab"));
  // 7 is neither side's index, so a word still reading 7 would show that no cycle wrote it.
  pxkit::FakeDatabase::Record().lSide = 7;
  pxkit::FakePlanner::Record().lMcduSide = 7;
  pxkit::FakeRadioNav::Record().lSide = 7;
  Hr().Mcdu.cSuspend = 2;
  host_->Cycle();
  // MCDU2 cycles after MCDU: its index stays.
  EXPECT_EQ(pxkit::FakeDatabase::Record().lSide, 1);
  EXPECT_EQ(pxkit::FakePlanner::Record().lMcduSide, 1);
  EXPECT_EQ(pxkit::FakeRadioNav::Record().lSide, 1);
  // The keys wait in the driver while the cycle is frozen; none is taken or lost.
  EXPECT_EQ(Drv(0).Pending(), 2);
  EXPECT_EQ(Rec(0)->lCurPage, -1);

  // Running: the first cycle enters A/C STATUS; one key a cycle.
  Hr().Mcdu.cSuspend = 0;
  host_->Cycle();
  EXPECT_EQ(Rec(0)->lCurPage, mcdu::PAGE_AIRCRAFT_STATUS);
  // The cycle that enters the page also takes a key, so the two pushed keys go from 2 to 1 here
  // and to 0 in the next cycle.
  EXPECT_EQ(Drv(0).Pending(), 1);
  host_->Cycle();
  EXPECT_EQ(Drv(0).Pending(), 0);
}

TEST_F(McduShell, DriverFlagRaisesTheManettesWindowFlag) {
  Load(false);
  ASSERT_EQ(host_->Start(), 0);
  ASSERT_EQ(host_->Bind(), 0) << Events();
  // A cycle without the driver's flag comes first, to show that the window flag is not raised by
  // cycling alone.
  host_->Cycle();
  EXPECT_EQ(Hr().Manettes.lWinFlag, 0);
  Drv(0).RaiseFlag();
  host_->Cycle();
  EXPECT_EQ(Hr().Manettes.lWinFlag, -1);
}

TEST_F(McduShell, BackUpTimeRunsInNavBackUp) {
  Load(false);
  ASSERT_TRUE(host_->UseScriptedClock(0.25));
  ASSERT_EQ(host_->Start(), 0);
  ASSERT_EQ(host_->Bind(), 0) << Events();
  host_->Cycle();
  EXPECT_EQ(Rec(0)->dBupTime, 0.0);
  // Key state 2 is what makes the time run; the cycle before it, in the start state 1, left the
  // time at 0.
  Rec(0)->lKeyState = 2;
  host_->Cycle(4);
  EXPECT_DOUBLE_EQ(Rec(0)->dBupTime, 4 * Hr().dDt);
  // Were dDt 0, the comparison above would hold even with a clock that never ran.
  EXPECT_GT(Rec(0)->dBupTime, 0.0);
}

TEST_F(McduShell, CycleDoesNothingBeforeABindingCompleted) {
  Load(false, fmgs::kModIhm);
  ASSERT_EQ(host_->Start(), 0);
  ASSERT_TRUE(Drv(0).Push("ab"));
  host_->Cycle();  // not bound yet
  EXPECT_EQ(host_->Bind(), 1010);
  host_->Cycle(2);  // refused binding
  // Both keys are still pending after three cycles, one before the binding and two after its
  // refusal.
  EXPECT_EQ(Drv(0).Pending(), 2);
  EXPECT_EQ(Rec(0)->lCurPage, -1);
  // The records bound before the refusal know the side all the same.
  pxkit::FakeDatabase::Record().lSide = 7;
  host_->Cycle();
  // DATABASE is bound before the missing IHM, so its record gets this MCDU's index 0 in place of 7
  // although no page runs.
  EXPECT_EQ(pxkit::FakeDatabase::Record().lSide, 0);
}

}  // namespace
