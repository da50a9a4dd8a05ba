// PLANNER's state file on the scenario rig: a plan flown for a while, with a
// linked secondary, back-up plans, a hold, a time marker, an offset, FIX
// INFO, a constant-Mach segment, a time constraint and a kept destination,
// saved and restored into a fresh PLANNER through the host (Init 1003,
// 1001, 1005, 1004).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fmgs/codes.h"
#include "planner/module.h"
#include "planner/predictions.h"
#include "planner/proc_pages.h"
#include "planner/statefile.h"
#include "scenario_fixture.h"

namespace {

using navdb::Field;
constexpr auto NV = std::nullopt;

// The sample region plus a departure airport XAPD (runway 27L, a SID to
// XWA03, an engine-out SID) and an arrival airport XAPA (runway 27R, a STAR
// from XWA03 and an ILS approach with its missed approach to XWP11).
navdb::NavDb ProcDb() {
  using namespace navconv;
  navdb::NavDb db = navdb::SampleNavDb();
  db.Add(kAirport, {"XAPD", "XA", 2760.0, 300.0, 392, 0});
  db.Add(kAirport, {"XAPA", "XA", 2850.0, 300.0, 200, 0});
  db.Add(kRunway, {"XAPD27L", "XA", 2760.0, 301.0, 9000, 2700, 392, 0, 50, NV});
  db.Add(kRunway, {"XAPA27R", "XA", 2850.0, 301.0, 9000, 2700, 200, 0, 50, NV});
  db.Add(kWaypoint, {"XWP10", "XA", 2850.0, 302.0, "ENRT"});
  db.Add(kWaypoint, {"XWP11", "XA", 2850.0, 298.5, "ENRT"});
  db.Add(kWaypoint, {"XWP13", "XA", 2840.0, 302.5, "ENRT"});
  struct Leg {
    const char *ident, *apt, *trans;
    int32_t no;
    const char *fix, *desc, *path;
    Field crs, alt1;
    int32_t type;
  };
  const Leg legs[] = {
      {"XDEP1", "XAPD", "RW27B", 10, nullptr, "", "CA", 2700, 2000, kProcSidRunway},
      {"XDEP1", "XAPD", "", 20, "XWA02", "", "DF", NV, NV, kProcSid},
      {"XDEP1", "XAPD", "", 30, "XWA03", "", "TF", NV, NV, kProcSid},
      {"EO27L", "XAPD", "RW27L", 10, "XWA01", "", "DF", NV, NV, kProcEngineOutSid},
      {"I27R", "XAPA", "", 10, "XWP10", "", "IF", NV, NV, kProcIls},
      {"I27R", "XAPA", "", 20, "RW27R", "G M", "CF", 2700, NV, kProcIls},
      {"I27R", "XAPA", "", 30, "XWP11", "", "DF", NV, NV, kProcIls},
      {"XSTA1", "XAPA", "RW27R", 10, "XWA03", "", "IF", NV, NV, kProcStar},
      {"XSTA1", "XAPA", "RW27R", 20, "XWP13", "", "TF", NV, NV, kProcStar},
  };
  auto opt = [](const char* s) -> Field { return s && s[0] ? Field(s) : NV; };
  for (const Leg& g : legs) {
    const Field altDesc = g.alt1 ? Field(1) : NV;
    db.Add(kProc, {g.ident, g.apt, "XA", opt(g.trans), g.no, opt(g.fix), g.fix ? Field("XA") : NV,
                   opt(g.desc), NV, g.path, NV, NV, NV, NV, NV, g.crs, NV, altDesc, g.alt1, NV, 5000, NV,
                   NV, g.type});
  }
  return db;
}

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
  // XAOR to XADS through XWA01 and XWA02, prepared on the ground.
  void RouteXaorXads() {
    pxtest::FakeSteerer::Rec().lPhase = PHASE_PREFLIGHT;
    FromTo("XAOR", "XADS");
    ASSERT_EQ(InsTmpy("XWA01", 1), 0);
    rec().Fields.Procs.InsTmpyFpln(1);
    ASSERT_EQ(InsTmpy("XWA02", 2), 0);
    rec().Fields.Procs.InsTmpyFpln(1);
  }
  // The whole state saved, PLANNER started afresh and the state restored;
  // the file must be taken.
  void SaveRestartRestore() {
    pxtest::TempDir dir;
    ASSERT_EQ(rig_->Host().Save(dir.Path(), "MEMO"), 0);
    HostRecord& h = rig_->Host().Record();
    ASSERT_EQ(Fmgs10Init(INIT_START, &h), 0);
    ASSERT_EQ(Fmgs10Init(INIT_BIND, &h), 0);
    ASSERT_EQ(rig_->Host().Restore(dir.Path(), "MEMO"), 0);
    EXPECT_EQ(rig_->Host().Events().find("PLANNER state file refused"), std::string::npos)
        << rig_->Host().Events();
  }
};

TEST_F(StateScenario, MidFlightStateSurvivesARestoreIntoAFreshPlanner) {
  ASSERT_NO_FATAL_FAILURE(RouteXaorXads());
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

// The speed limits are no words of the file. A plan whose predictions placed
// no descent "(LIM)" takes its destination airport's limit again (XAHI: 230 kt
// below 8000 ft); one with a "(LIM)" keeps that point's speed and altitude
// (an entered limit).
TEST_F(StateScenario, SpeedLimitsComeBackAfterARestore) {
  pxtest::FakeSteerer::Rec().lPhase = PHASE_PREFLIGHT;
  FromTo("XAOR", "XAHI");
  FPLN& p = primary();
  ASSERT_EQ(p.lDesSpdLimOn, 1);
  ASSERT_EQ(p.dDesSpdLim, 230.0);
  ASSERT_EQ(p.lDesSpdLimAlt, 8000);
  svc().CopyActiveToSec();
  FPLN& sec = rec().SecondaryFPLN;
  ASSERT_EQ(InsEleFpln(&sec.lNbL, sec.L, pt::kPseudo, 1), 0);
  EleFpln* lim = sec.L[1];
  std::strcpy(lim->szIdent, "(LIM)");
  lim->lTypeRte = PSEUDO_RTE_DESCENT;
  lim->dPredAlt = 9000.0;
  lim->dSpdCstr = 240.0;
  sec.dDesSpdLim = 240.0;
  sec.lDesSpdLimAlt = 9000;
  ASSERT_NO_FATAL_FAILURE(SaveRestartRestore());
  struct Slot {
    const FPLN& plan;
    double dSpd;
    int32_t lAlt;
  };
  for (const Slot& k : {Slot{primary(), 230.0, 8000}, Slot{rec().SecondaryFPLN, 240.0, 9000}}) {
    SCOPED_TRACE(k.dSpd);
    EXPECT_EQ(k.plan.lDesSpdLimOn, 1);
    EXPECT_EQ(k.plan.dDesSpdLim, k.dSpd);
    EXPECT_EQ(k.plan.lDesSpdLimAlt, k.lAlt);
  }
  // the temporary plan has no destination: no limit
  EXPECT_EQ(rec().TmpyFPLN.lDesSpdLimOn, 0);
}

// Every prediction a plan shows, as bits: per element its idents and
// predicted values, then the plan's fuel and time results.
std::vector<std::string> PredictionBits(const FPLN& p) {
  std::vector<std::string> out;
  auto bits = [](double d) {
    uint64_t u = 0;
    std::memcpy(&u, &d, sizeof u);
    char b[24];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(u));
    return std::string(b);
  };
  for (int32_t i = 0; i < p.lNbL; ++i) {
    const EleFpln& e = *p.L[i];
    std::string line = std::string(e.szIdent, strnlen(e.szIdent, sizeof e.szIdent));
    for (double d : {e.dPredAlt, e.dPredSpd, e.dPredMach, e.dPredGs, e.dEfob, e.dPredTime, e.dLegDist})
      line += " " + bits(d);
    out.push_back(line);
  }
  std::string plan = "plan";
  for (double d : {p.dTripFuel, p.dTripTime, p.dTow, p.dLw, p.dExtraFuel, p.dExtraTime, p.dRteRsv, p.dAltnFuel,
                   p.dFinal, p.dDestUtc, p.dAltnUtc, p.dDistDest})
    plan += " " + bits(d);
  out.push_back(plan + " valid " + std::to_string(p.lPredValid));
  return out;
}

// The secondary plan, a copy of the active plan and a flight of its own, with
// its own weight, fuel, cost index, cruise level, descent wind and take-off
// time, and the destination's descent speed limit ("(LIM)"): after a restore
// into a fresh PLANNER it shows what it showed before the save, and its next
// prediction runs give the same again, to the bit.
TEST_F(StateScenario, SecondaryPredictionsRepeatToTheBitAfterARestore) {
  for (const int32_t lSecFromActive : {1, 0}) {
    SCOPED_TRACE(lSecFromActive);
    rig_.reset();  // a fresh rig for each role
    SetUp();
    ASSERT_NO_FATAL_FAILURE(RouteXaorXads());
    FPLN& p = primary();
    p.lCrzFl = 350;
    p.lCostIndex = 50;
    p.dZfw = 120.0;
    p.dBlock = 12.0;
    p.lBlockSet = 1;
    rec().Fields.df[PF_InitBZfw].lState = FIELD_VALUE;
    rec().Fields.df[PF_InitACrzFl].lState = FIELD_VALUE;
    svc().CopyActiveToSec();
    ASSERT_EQ(rec().lSecLinked, 1);
    rec().Fields.Pages.lSecFromActive = lSecFromActive;
    pxtest::SetPlanSpeeds(rec(), 290.0, 0.78);
    FPLN& s = rec().SecondaryFPLN;
    s.lCrzFl = 310;
    s.lCostIndex = 85;
    s.dZfw = 131.7;
    s.dTaxi = 0.3;
    s.dBlock = 9.35;
    s.DesWind[0] = WindLevel{250, 45, 20000, 1};
    s.dTakeOffTime = 617.5;
    rig_->Cycles(30, 1.0);
    ASSERT_EQ(s.lPredValid, 1) << pxtest::DumpPlan(s, "SEC");
    const std::vector<std::string> before = PredictionBits(s);
    auto lim = [](const std::string& l) { return l.rfind("(LIM)", 0) == 0; };
    ASSERT_NE(std::find_if(before.begin(), before.end(), lim), before.end()) << pxtest::DumpPlan(s, "SEC");

    ASSERT_NO_FATAL_FAILURE(SaveRestartRestore());
    EXPECT_EQ(PredictionBits(rec().SecondaryFPLN), before);
    rig_->Cycles(30, 1.0);
    EXPECT_EQ(PredictionBits(rec().SecondaryFPLN), before) << pxtest::DumpPlan(rec().SecondaryFPLN, "SEC");
  }
}

class ProcStateScenario : public StateScenario {
 protected:
  void SetUp() override {
    rig_ = std::make_unique<pxtest::ScenarioRig>(ProcDb());
    ASSERT_EQ(rig_->Ready(), 0) << rig_->Host().Events();
  }
};

TEST_F(ProcStateScenario, SidEngineOutStarAndApproachSurviveARestore) {
  pxtest::FakeSteerer::Rec().lPhase = PHASE_PREFLIGHT;
  FromTo("XAPD", "XAPA");
  ASSERT_EQ(InsTmpy("XWA03", 1), 0);
  rec().Fields.Procs.InsTmpyFpln(1);
  pxtest::ProcPages pages(*rig_);
  pages.OpenDeparture(0);
  ASSERT_EQ(pages.Rwy("27L"), 0);
  ASSERT_EQ(pages.Sid("XDEP1"), 0);
  pages.Insert();
  pages.OpenArrival(0);
  ASSERT_EQ(pages.Appr("ILS27R"), 0);
  ASSERT_EQ(pages.Star("XSTA1"), 0);
  pages.Insert();
  const FPLN& p = primary();
  ASSERT_GT(p.EOS[0].lNbL, 0) << pxtest::DumpPlan(p);
  ASSERT_STREQ(p.szSid[0], "XDEP1");
  ASSERT_STREQ(p.szStar[0], "XSTA1");
  svc().CopyActiveToSec();
  pxtest::FakeSteerer::Rec().lPhase = PHASE_CLIMB;
  rig_->Cycles(10, 1.0);

  const std::string before = Dump();
  const std::vector<uint8_t> bytes = planner::StateBytes();
  ASSERT_NO_FATAL_FAILURE(SaveRestartRestore());
  EXPECT_EQ(Dump(), before);
  EXPECT_EQ(planner::StateBytes(), bytes);
  EXPECT_STREQ(primary().szAppr[0], p.szAppr[0]);
  EXPECT_STREQ(primary().ProcRwy[0].szRwy, "27L");
  // the plan goes on working: the departure page lists the restored runway
  pages.OpenDeparture(0);
  EXPECT_EQ(rec().Fields.Dep.Rwy.lPlanItem[0], 0);
}

}  // namespace
