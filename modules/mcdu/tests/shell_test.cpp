// MCDU.so and MCDU2.so in the in-process host, with fakes of their
// neighbours and the headless drivers in the root's MCDU/MCDU_V/; MCDU 1
// also linked into the test where its state is looked at.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "mcdu/core.h"
#include "mcdu/module.h"
#include "mcdu/page_numbers.h"
#include "mcduv/control.h"
#include "pxkit/neighbours.h"
#include "pxtest/test_host.h"

namespace {

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class McduShell : public ::testing::Test {
 protected:
  void SetUp() override { MakeRoot(); }
  void TearDown() override {
    host_.reset();
    drv_[0].reset();
    drv_[1].reset();
  }

  // A root with the two driver files (or the libraries given) in MCDU/MCDU_V/.
  void MakeRoot(const std::string& driver1 = PXT_MCDU_V, const std::string& driver2 = PXT_MCDU_V2) {
    TearDown();
    dir_ = std::make_unique<pxtest::TempDir>();
    pxkit::CallLog::Get().Clear();
    host_ = std::make_unique<pxtest::TestHost>(dir_->Path(), pxtest::TestHost::Options{true, "file"});
    HostRecord& h = host_->Record();
    h.lAircraftType = 1002;
    h.Mcdu.lMcduMode = 1;
    std::snprintf(h.szAircraftVersion, sizeof h.szAircraftVersion, "A330-300");
    ::mkdir((*dir_ / "MCDU").c_str(), 0755);
    ::mkdir((*dir_ / "MCDU/MCDU_V").c_str(), 0755);
    const std::string files[2] = {driver1, driver2};
    for (int i = 0; i < 2; ++i) {
      if (files[i].empty()) continue;
      const std::string link = DriverFile(i);
      ASSERT_EQ(::symlink(files[i].c_str(), link.c_str()), 0);
      // The driver file the MCDU will load: one instance, the same screen.
      if (files[i] == PXT_MCDU_V || files[i] == PXT_MCDU_V2) {
        drv_[i] = std::make_unique<mcduv::Control>(link);
        ASSERT_TRUE(drv_[i]->Ok());
        drv_[i]->Reset();
      }
    }
  }
  std::string DriverFile(int i) {
    return *dir_ / (i == 0 ? "MCDU/MCDU_V/MCDU_V.so" : "MCDU/MCDU_V/MCDU_V2.so");
  }
  // MCDU.so (or MCDU 1 linked in), MCDU2.so when asked, and the neighbours.
  void Load(bool second, int32_t leaveOut = -1, bool firstInProcess = false) {
    if (firstInProcess)
      host_->AddFunctions(fmgs::kModMcdu, Fmgs01Init, Fmgs01Exec, Fmgs01Test);
    else
      ASSERT_TRUE(host_->AddLibrary(fmgs::kModMcdu, PXT_MCDU));
    if (second) {
      ASSERT_TRUE(host_->AddLibrary(fmgs::kModMcdu2, PXT_MCDU2));
    }
    pxkit::RegisterMcduNeighbours(*host_, leaveOut);
  }
  HostRecord& Hr() { return host_->Record(); }
  SMcdu* Rec(int i) { return static_cast<SMcdu*>(Hr().Mcdu.pRecord[i]); }
  mcduv::Control& Drv(int i) { return *drv_[i]; }
  std::string Events() { return host_->Events(); }

  std::unique_ptr<pxtest::TempDir> dir_;
  std::unique_ptr<pxtest::TestHost> host_;
  std::unique_ptr<mcduv::Control> drv_[2];
};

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
      EXPECT_EQ(host_->LastResult(i == 0 ? fmgs::kModMcdu : fmgs::kModMcdu2), i == failing ? 1001 : 0);
      EXPECT_EQ(Drv(i).Lamp(1001), i == failing ? -1 : 1);
    }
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
  Load(false, -1, true);
  ASSERT_EQ(host_->Start(), 0) << Events();
  ASSERT_EQ(host_->Bind(), 0) << Events();
  EXPECT_EQ(mcdu::State().lMcduModule, fmgs::kModMcdu);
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
  EXPECT_EQ(mcdu::State().Own.Value[14].pValue, mcdu::State().Own.Value[12].pValue);
  EXPECT_EQ(mcdu::State().Own.List[8].lFormat, 15);
  EXPECT_STREQ(static_cast<const char*>(mcdu::State().Own.Arrow[1].pValue), "  ");
  EXPECT_EQ(host_->End(), 0);
}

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
  EXPECT_EQ(host_->Bind(), 1010);
  EXPECT_TRUE(Has(Events(), "This module is not compatible with COMPUTE.")) << Events();
  EXPECT_FALSE(Has(Events(), "Module IHM not found.")) << Events();
}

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
  EXPECT_TRUE(Has(Events(), "\\MCDU\\MCDU_V\\MCDU_V.DLL' not found.")) << Events();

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
  EXPECT_TRUE(Has(Events(), "\\MCDU\\MCDU_P\\MCDU_P.DLL' not found.")) << Events();
}

TEST_F(McduShell, LayoutTestOfEitherInstanceSpeaksOfMcdu) {
  Load(true);
  ASSERT_EQ(host_->Start(), 0);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    FmgsTestFn test = Hr().Mcdu.pfnTest[i];
    SMcdu* r = Rec(i);
    EXPECT_EQ(test(fmgs::kModPlanner, &r->lReserved, r + 1), 0);
    EXPECT_EQ(test(fmgs::kModPlanner, &r->lReserved, &r->dBupTime), 1010);
    EXPECT_EQ(test(fmgs::kModPlanner, Rec(1 - i) + 0, r + 1), 1010);
  }
  EXPECT_TRUE(Has(Events(), "This module is not compatible with MCDU.\n")) << Events();
  EXPECT_FALSE(Has(Events(), "compatible with MCDU2")) << Events();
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
  pxkit::FakeDatabase::Record().lSide = 7;
  pxkit::FakePlanner::Record().lMcduSide = 7;
  pxkit::FakeRadioNav::Record().lSide = 7;
  Hr().Mcdu.cSuspend = 2;
  host_->Cycle();
  // MCDU2 cycles after MCDU: its index stays.
  EXPECT_EQ(pxkit::FakeDatabase::Record().lSide, 1);
  EXPECT_EQ(pxkit::FakePlanner::Record().lMcduSide, 1);
  EXPECT_EQ(pxkit::FakeRadioNav::Record().lSide, 1);
  EXPECT_EQ(Drv(0).Pending(), 2);
  EXPECT_EQ(Rec(0)->lCurPage, -1);

  // Running: the first cycle enters A/C STATUS; one key a cycle.
  Hr().Mcdu.cSuspend = 0;
  host_->Cycle();
  EXPECT_EQ(Rec(0)->lCurPage, mcdu::PAGE_AIRCRAFT_STATUS);
  EXPECT_EQ(Drv(0).Pending(), 1);
  host_->Cycle();
  EXPECT_EQ(Drv(0).Pending(), 0);
}

TEST_F(McduShell, DriverFlagRaisesTheManettesWindowFlag) {
  Load(false);
  ASSERT_EQ(host_->Start(), 0);
  ASSERT_EQ(host_->Bind(), 0) << Events();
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
  Rec(0)->lKeyState = 2;
  host_->Cycle(4);
  EXPECT_DOUBLE_EQ(Rec(0)->dBupTime, 4 * Hr().dDt);
  EXPECT_GT(Rec(0)->dBupTime, 0.0);
}

TEST_F(McduShell, CycleDoesNothingBeforeABindingCompleted) {
  Load(false, fmgs::kModIhm);
  ASSERT_EQ(host_->Start(), 0);
  ASSERT_TRUE(Drv(0).Push("ab"));
  host_->Cycle();  // not bound yet
  EXPECT_EQ(host_->Bind(), 1010);
  host_->Cycle(2);  // refused binding
  EXPECT_EQ(Drv(0).Pending(), 2);
  EXPECT_EQ(Rec(0)->lCurPage, -1);
  // The records bound before the refusal know the side all the same.
  pxkit::FakeDatabase::Record().lSide = 7;
  host_->Cycle();
  EXPECT_EQ(pxkit::FakeDatabase::Record().lSide, 0);
}

}  // namespace
