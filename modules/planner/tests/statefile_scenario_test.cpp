// PLANNER's state file on the scenario rig: a plan flown for a while, with a
// linked secondary, back-up plans, a hold, a time marker, an offset, FIX
// INFO, a constant-Mach segment, a time constraint and a kept destination,
// saved and restored into a fresh PLANNER through the host (Init 1003,
// 1001, 1005, 1004).
#include <cstring>
#include <string>
#include <vector>

#include "fmgs/codes.h"
#include "planner/module.h"
#include "planner/statefile.h"
#include "scenario_fixture.h"

namespace {

class StateScenario : public ScenarioTest {
 protected:
  std::string Dump() {
    SPlanner& r = rec();
    std::string s;
    for (const FPLN* p : {&r.PrimaryFPLN, &r.SecondaryFPLN, &r.TmpyFPLN}) {
      s += pxtest::DumpPlan(*p);
      for (const EosList& e : p->EOS)
        for (int32_t i = 0; i < e.lNbL; ++i) s += "EOS " + pxtest::DumpElement(i, *e.L[i]);
    }
    for (const BackUpFpln& b : r.BackUpFPLN) {
      s += "BUP " + std::string(b.szIdent, strnlen(b.szIdent, 5)) + "\n";
      for (int32_t i = 0; i < b.lNbL; ++i) s += pxtest::DumpElement(i, *b.L[i]);
    }
    for (int32_t i = 0; i < PF_COUNT; ++i)
      s += std::to_string(r.Fields.df[i].lEntered) + "," + std::to_string(r.Fields.df[i].lState) + ";";
    s += "\ncounter " + std::to_string(planner::Ctx().lEltCounter);
    return s;
  }
};

TEST_F(StateScenario, MidFlightStateSurvivesARestoreIntoAFreshPlanner) {
  pxtest::FakeSteerer::Rec().lPhase = PHASE_PREFLIGHT;
  FromTo("XAOR", "XADS");
  ASSERT_EQ(InsTmpy("XWA01", 1), 0);
  rec().Fields.Procs.InsTmpyFpln(1);
  ASSERT_EQ(InsTmpy("XWA02", 2), 0);
  rec().Fields.Procs.InsTmpyFpln(1);
  FPLN& p = primary();
  // a hold at XWA02, an engine-out point, a time constraint, an offset, a
  // constant-Mach segment and a time marker
  ASSERT_EQ(InsEleFpln(&p.lNbL, p.L, pt::kHold, 3), 0);
  std::strcpy(p.L[3]->szIdent, "XWA02");
  planner_overlay::SetHoldRadius(*p.L[3], 1.75);
  ASSERT_EQ(InsEleFpln(&p.EOS[0].lNbL, p.EOS[0].L, pt::kWaypoint, 0), 0);
  std::strcpy(p.EOS[0].L[0]->szIdent, "XEO01");
  p.L[1]->dTimeCstr = 615.5;
  p.L[1]->lTimeCstrKind = 1;
  p.lTimeCstrSet = 1;
  p.lOffsetActive = 1;
  p.dOffsetNm = 3.5;
  p.MachSeg.lMachSegOn = 1;
  p.MachSeg.dCstMach = 0.81;
  std::strcpy(p.MachSeg.szStartWpt, "XWA01");
  rig_->ChooseTimeMarker(0, 630.25);
  std::strcpy(rec().Fields.Pages.FixInfo[0].szFix, "XWA01");
  rec().Fields.Pages.FixInfo[0].Radial[0] = {90.0, 1};
  std::strcpy(planner::Ctx().seq.GaDest.szIdent, "XADS");
  planner::Ctx().seq.GaDest.dLat = 2820.0;
  // a linked secondary and both sides' back-up plans
  svc().CopyActiveToSec();
  rig_->Drv().SetSide(0);
  rig_->Drv().Service(svc().InitBUpFpln);
  rig_->Drv().SetSide(1);
  rig_->Drv().Service(svc().InitBUpFpln);
  pxtest::FakeSteerer::Rec().lPhase = PHASE_CRUISE;
  rig_->Cycles(20, 1.0);

  const std::string before = Dump();
  const double dDestLat = p.dDestLat;
  const int32_t lDestElev = p.lDestElev;
  ASSERT_NE(dDestLat, 0.0);
  const std::vector<uint8_t> bytes = planner::StateBytes();
  ASSERT_GT(rec().BackUpFPLN[1].lNbL, 0);
  pxtest::TempDir dir;
  ASSERT_EQ(rig_->Host().Save(dir.Path(), "MEMO"), 0);

  HostRecord& h = rig_->Host().Record();
  ASSERT_EQ(Fmgs10Init(INIT_START, &h), 0);
  ASSERT_EQ(Fmgs10Init(INIT_BIND, &h), 0);
  ASSERT_NE(Dump(), before);
  ASSERT_EQ(rig_->Host().Restore(dir.Path(), "MEMO"), 0);
  EXPECT_EQ(rig_->Host().Events().find("PLANNER state file refused"), std::string::npos)
      << rig_->Host().Events();
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(planner::StateBytes(), bytes);
  EXPECT_EQ(rec().lSecLinked, 1);
  EXPECT_EQ(primary().dDestLat, dDestLat);
  EXPECT_EQ(primary().lDestElev, lDestElev);
  EXPECT_EQ(primary().lTimeMarkerCount, p.lTimeMarkerCount);
  EXPECT_STREQ(planner::Ctx().seq.GaDest.szIdent, "XADS");
  // the next element continues the saved counter
  const int32_t lCounter = planner::Ctx().lEltCounter;
  FPLN& t = rec().TmpyFPLN;
  ASSERT_EQ(InsEleFpln(&t.lNbL, t.L, pt::kWaypoint, 0), 0);
  EXPECT_EQ(t.L[0]->lId, lCounter + 1);
}

}  // namespace
