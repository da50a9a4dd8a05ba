/*
 * Drives the planner's module entry points (start, layout test, bind, cycle, end) on a test host
 * with faked neighbours. A test registers the modules it wants, starts the host, binds and then
 * steps cycles of a given length. Results are read from the published record, from the pointers
 * the binding leaves in planner::Ctx(), from the host's event text and from the lists in C(),
 * which hold the cycle numbers on which each kind of periodic work ran. Start has to come before
 * binding, and a binding that fails keeps the periodic work from running.
 */
#include "module_fixture.h"

using pxtest::FakeMcdu;
using pxtest::FakeMcdu2;

using ShellTest = ModuleTest;

TEST_F(ShellTest, StartPublishesTheRecord) {
  Register();
  ASSERT_EQ(host_->Start(), 0);
  EXPECT_EQ(hr().Planner.pRecord, &rec());
  EXPECT_EQ(rec().Header.pFirst, &rec().cFirst);
  EXPECT_EQ(rec().Header.pLast, &rec().cLast);
  EXPECT_EQ(rec().PrimaryFPLN.lNbL, 4);
  EXPECT_EQ(Fmgs10Test(fmgs::kModMcdu, &rec().cFirst, &rec().cLast), 0);
}

TEST_F(ShellTest, LayoutTestRefusesOtherAddressesAndAFrozenModule) {
  Register();
  ASSERT_EQ(host_->Start(), 0);
  // Both ends of the record are compared. An inner member given as the last address stands for a
  // neighbour built with another record layout, and is refused although the first address is
  // right.
  EXPECT_EQ(Fmgs10Test(fmgs::kModNd, &rec().cFirst, &rec().lMcduSide), ERR_INCOMPATIBLE);
  EXPECT_EQ(Fmgs10Test(fmgs::kModNd, nullptr, &rec().cLast), ERR_INCOMPATIBLE);
  EXPECT_NE(host_->Events().find("This module is not compatible with PLANNER."), std::string::npos)
      << host_->Events();
  // With cSuspend at 1 even the right addresses are refused. The value 2 still passes this test,
  // though it stops the cycle as 1 is not shown to do here; see SuspendedModuleDoesNotCycle.
  hr().Planner.cSuspend = 1;
  EXPECT_EQ(Fmgs10Test(fmgs::kModNd, &rec().cFirst, &rec().cLast), ERR_INCOMPATIBLE);
  hr().Planner.cSuspend = 2;
  EXPECT_EQ(Fmgs10Test(fmgs::kModNd, &rec().cFirst, &rec().cLast), 0);
}

TEST_F(ShellTest, BindingTakesEveryNeighbour) {
  StartAll();
  const planner::Context& c = planner::Ctx();
  EXPECT_EQ(c.pMcdu[0], &FakeMcdu::Rec());
  // A second MCDU is optional: without one its pointer stays null and the binding still goes on to
  // every module below.
  EXPECT_EQ(c.pMcdu[1], nullptr);
  EXPECT_EQ(c.lSecondMcdu, 0);
  EXPECT_EQ(c.pFcu, &pxtest::FakeFcu::Rec());
  EXPECT_EQ(c.pManettes, &pxtest::FakeManettes::Rec());
  EXPECT_EQ(c.pNd, &pxtest::FakeNd::Rec());
  EXPECT_EQ(c.pModelAv, &pxtest::FakeModelAv::Rec());
  EXPECT_EQ(c.pDatabase, &pxtest::FakeDatabase::Rec());
  EXPECT_EQ(c.pSteerer, &pxtest::FakeSteerer::Rec());
  EXPECT_EQ(c.pRadioNav, &pxtest::FakeRadioNav::Rec());
  EXPECT_EQ(c.pCompute, &pxtest::FakeCompute::Rec());
}

TEST_F(ShellTest, SecondMcduIsBoundWhenPresent) {
  StartAll(true);
  EXPECT_EQ(planner::Ctx().pMcdu[1], &FakeMcdu2::Rec());
  EXPECT_EQ(planner::Ctx().lSecondMcdu, 1);
}

TEST_F(ShellTest, ASecondMcduThatRefusesEndsTheBinding) {
  // -1 leaves no module out and true adds the second MCDU. The host is only started, so that the
  // second MCDU can be made to refuse before the binding runs.
  Register(-1, true);
  ASSERT_EQ(host_->Start(), 0);
  FakeMcdu2::Host() = nullptr;  // its layout test now refuses
  EXPECT_EQ(Fmgs10Init(INIT_BIND, &hr()), ERR_INCOMPATIBLE);
  EXPECT_EQ(planner::Ctx().pMcdu[0], &FakeMcdu::Rec());
  EXPECT_EQ(planner::Ctx().pMcdu[1], nullptr);
  // The FCU is bound after the MCDUs, so its null pointer shows that the binding stopped at the
  // refusal. Absence of the second MCDU is accepted, a refusal by it is not.
  EXPECT_EQ(planner::Ctx().pFcu, nullptr);
}

TEST_F(ShellTest, MissingModuleEndsTheBindingAndStopsTheCycle) {
  struct Case {
    int32_t lModule;
    const char* szLine;
  } cases[] = {
      {fmgs::kModMcdu, "Module MCDU not found.\n"},
      {fmgs::kModFcu, "Module FCU not found.\n"},
      {fmgs::kModCompute, "Module COMPUTE not found.\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.szLine);
    // Each case needs a fresh host and planner. The framework's own SetUp and TearDown enclose the
    // loop, so the calls stay paired.
    TearDown();
    SetUp();
    Register(k.lModule);
    // Starting succeeds without the neighbour; its absence shows only when binding.
    ASSERT_EQ(host_->Start(), 0);
    EXPECT_EQ(host_->Bind(), ERR_INCOMPATIBLE);
    EXPECT_NE(host_->Events().find(k.szLine), std::string::npos) << host_->Events();
    if (k.lModule == fmgs::kModFcu) {
      EXPECT_EQ(planner::Ctx().pMcdu[0], &FakeMcdu::Rec());  // bound before it
      EXPECT_EQ(planner::Ctx().pSteerer, nullptr);           // after it: null
    }
    CountPeriodicWork();
    // Ten cycles of 0.5 s would bring prediction runs on cycles 5 and 10, so an empty list means
    // stopped work, not work that was not yet due.
    Cycles(10, 0.5);
    EXPECT_TRUE(C().majPredsCycles.empty());
    EXPECT_TRUE(C().majVertCycles.empty());
  }
}

TEST_F(ShellTest, ComputeWithoutAServicePlannerCallsIsRefused) {
  struct Case {
    const char* service;
    void (*drop)(SCompute&);
  } cases[] = {
      {"CalcDistance", [](SCompute& s) { s.CalcDistance = nullptr; }},
      {"CalcBearing", [](SCompute& s) { s.CalcBearing = nullptr; }},
      {"CalcBrgDistRec", [](SCompute& s) { s.CalcBrgDistRec = nullptr; }},
      {"IsAngleInSector", [](SCompute& s) { s.IsAngleInSector = nullptr; }},
      {"CalcPointAtBrgDist", [](SCompute& s) { s.CalcPointAtBrgDist = nullptr; }},
      {"CalcAtmosphere", [](SCompute& s) { s.CalcAtmosphere = nullptr; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.service);
    TearDown();
    SetUp();
    k.drop(pxtest::FakeCompute::Rec());
    Register();
    ASSERT_EQ(host_->Start(), 0);
    EXPECT_EQ(host_->Bind(), ERR_INCOMPATIBLE);
    EXPECT_NE(host_->Events().find("Module COMPUTE not found.\n"), std::string::npos) << host_->Events();
    EXPECT_EQ(planner::Ctx().pCompute, nullptr);
    // In all cases but the first CalcDistance itself is present, so a null link shows that nothing
    // is taken over from a COMPUTE that lacks one service.
    EXPECT_EQ(planner::Ctx().links.CalcDistance, nullptr);
    CountPeriodicWork();
    Cycles(10, 0.5);
    EXPECT_TRUE(C().majPredsCycles.empty());
  }
}

// Predictions run every 2.5 s, on cycles 5 and 10. The vertical predictions run at once and then
// on the cycle after each of those, 6 and 11. Both altLeg lists have a 3 s period, but the
// secondary's starts on cycle 1 and the primary's only after a full period, on cycle 6.
TEST_F(ShellTest, PeriodicWorkAtHalfSecondCycles) {
  StartAll();
  rec().lSecLinked = 1;
  Cycles(13, 0.5);
  EXPECT_EQ(C().majPredsCycles, (std::vector<int32_t>{5, 10}));
  EXPECT_EQ(C().majVertCycles, (std::vector<int32_t>{1, 6, 11}));
  EXPECT_EQ(C().altLegPrimary, (std::vector<int32_t>{6, 12}));
  EXPECT_EQ(C().altLegSecondary, (std::vector<int32_t>{1, 7, 13}));
}

TEST_F(ShellTest, AHostThatStandsStill) {
  StartAll();
  rec().lSecLinked = 1;
  // No time passes, so work that waits out a period first never comes due, while work due on cycle
  // 1 stays due on every cycle.
  Cycles(4, 0.0);
  EXPECT_TRUE(C().majPredsCycles.empty());
  EXPECT_EQ(C().majVertCycles, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_TRUE(C().altLegPrimary.empty());
  EXPECT_EQ(C().altLegSecondary, (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST_F(ShellTest, SuspendedModuleDoesNotCycle) {
  StartAll();
  hr().Planner.cSuspend = 2;
  Cycles(6, 0.5);
  EXPECT_TRUE(C().majVertCycles.empty());
  EXPECT_EQ(Fmgs10Test(fmgs::kModMcdu, &rec().cFirst, &rec().cLast), 0);
  hr().Planner.cSuspend = 0;
  Cycles(1, 0.5);
  // The host went on counting during the six suspended cycles, so the work due at once runs on
  // cycle 7.
  EXPECT_EQ(C().majVertCycles, (std::vector<int32_t>{7}));
}

TEST_F(ShellTest, EndFreesThePlans) {
  StartAll();
  ASSERT_EQ(rec().PrimaryFPLN.lNbL, 4);
  EXPECT_EQ(Fmgs10Init(INIT_END, &hr()), 0);
  EXPECT_EQ(rec().PrimaryFPLN.lNbL, 0);
  EXPECT_EQ(rec().TmpyFPLN.L[0], nullptr);
  // a new start builds them again
  EXPECT_EQ(Fmgs10Init(INIT_START, &hr()), 0);
  EXPECT_EQ(rec().SecondaryFPLN.lNbL, 4);
}

// The module library, loaded by path as the host program loads it.
TEST_F(ShellTest, TheLibraryLoadsBindsAndCycles) {
  ASSERT_TRUE(host_->AddLibrary(fmgs::kModPlanner, PLANNER_LIBRARY));
  // The fakes are registered singly because Register() would also put in the planner linked into
  // this test, whose record is rec().
  FakeMcdu::Register(*host_);
  pxtest::FakeFcu::Register(*host_);
  pxtest::FakeManettes::Register(*host_);
  pxtest::FakeNd::Register(*host_);
  pxtest::FakeModelAv::Register(*host_);
  pxtest::FakeDatabase::Register(*host_);
  pxtest::FakeSteerer::Register(*host_);
  pxtest::FakeRadioNav::Register(*host_);
  pxtest::FakeCompute::Register(*host_);
  ASSERT_EQ(host_->Start(), 0);
  auto* loaded = static_cast<SPlanner*>(hr().Planner.pRecord);
  ASSERT_NE(loaded, nullptr);
  EXPECT_NE(loaded, &rec());  // the library's own record
  EXPECT_EQ(loaded->Header.pFirst, &loaded->cFirst);
  EXPECT_EQ(loaded->PrimaryFPLN.lNbL, 4);
  EXPECT_STREQ(loaded->PrimaryFPLN.L[0]->szIdent, "PPOS");
  EXPECT_EQ(host_->Bind(), 0);
  Cycles(5, 0.5);
  // The test function is taken from the host's record: calling Fmgs10Test directly would reach the
  // linked-in copy, which compares with its own record.
  EXPECT_EQ(hr().Planner.pfnTest(fmgs::kModNd, &loaded->cFirst, &loaded->cLast), 0);
}

TEST_F(ShellTest, PredictionRequestTakesThePseudoWaypointsAway) {
  StartAll();  // the bed's host writes the debug output to FMGS.ERR
  FPLN& p = rec().PrimaryFPLN;
  // The start plan's four elements become five here, so a count of 4 after the request shows that
  // the pseudo waypoint was deleted.
  ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, planner_traits::kPseudo, 1), 0);
  p.lPredValid = 1;
  rec().Services.ForceNouvellesPreds(0);
  EXPECT_EQ(p.lPredValid, 0);
  EXPECT_EQ(p.lNbL, 4);
  EXPECT_EQ(C().pages, (std::vector<int32_t>{-1}));
  rec().Services.ForceNouvellesPreds(7);  // reported; the MCDUs are still told
  EXPECT_EQ(C().pages, (std::vector<int32_t>{-1, -1}));
  EXPECT_NE(host_->Errors().find("ForceNouvellesPreds with lFpln=7"), std::string::npos) << host_->Errors();
}

// Fast time: with cycles longer than the prediction period the predictions
// run every cycle, and the vertical predictions on the cycle after each.
TEST_F(ShellTest, VerticalPredictionsFollowEachRunInFastTime) {
  StartAll();
  Cycles(4, 20.0);
  EXPECT_EQ(C().majPredsCycles, (std::vector<int32_t>{1, 2, 3, 4}));
  // Unlike at 0.5 s, nothing vertical runs on cycle 1: a prediction run already falls on that
  // cycle and puts it off to cycle 2.
  EXPECT_EQ(C().majVertCycles, (std::vector<int32_t>{2, 3, 4}));
}
