/*
 * Runs PLANNER in an in-process host with its neighbours faked or partly real, and builds the
 * simple plans and speeds its tests fly. The constructor empties the shared fake records and makes
 * the host; Register or RegisterWithOutside then names the modules, StartAndBind brings them up,
 * and Cycles moves time. The fake records are static and outlive a bed, so whatever a test changes
 * in them stays until the next ResetFakes. SetPlanSpeeds, FlyAt300Kt and BuildEq600 work on
 * records directly and can be called between cycles.
 */
#include "planner/planner_bed.h"

#include <cstring>

#include "planner/module.h"
#include "pxkit/inproc.h"

namespace pxtest {

namespace {
// Cycles divides its dt by this value, so the clock set up in the constructor and the time factor
// must use the same constant.
constexpr double kScriptedStep = 0.5;  // seconds of scripted time per cycle
}

// Module state and fakes are reset before the host exists, so nothing from an earlier bed is
// registered with the new one.
PlannerBed::PlannerBed() {
  planner::ResetModuleForTests();
  ResetFakes();
  TestHost::Options options;
  options.debugOutput = "file";  // FMGS.ERR, read through Host().Errors()
  host_ = std::make_unique<TestHost>(dir_.Path(), options);
  host_->UseScriptedClock(kScriptedStep);
}

// Ends the modules, then destroys the host while dir_ still exists, because members are destroyed
// only after this body.
PlannerBed::~PlannerBed() {
  host_->End();
  host_.reset();
}

void PlannerBed::ResetFakes() {
  FakeMcdu::Rec() = SMcdu{};
  FakeMcdu2::Rec() = SMcdu{};
  FakeFcu::Rec() = SFcu{};
  FakeManettes::Rec() = SManettes{};
  FakeNd::Rec() = SNd{};
  FakeModelAv::Rec() = SModelAv{};
  FakeDatabase::Rec() = SDatabase{};
  FakeSteerer::Rec() = SSteerer{};
  FakeRadioNav::Rec() = SRadioNav{};
  FakeCompute::Rec() = SCompute{};
  // Must follow the assignment above, which would otherwise wipe the services again. The climb
  // gradient below likewise has to come after the MODELAV record is emptied.
  FillComputeServices(FakeCompute::Rec());
  FakeModelAv::Rec().GetClbGradient = [](double, double) { return 3.0; };
}

// lLeaveOut drops one neighbour; PLANNER itself is registered regardless, and the second MCDU
// depends on bSecondMcdu alone.
void PlannerBed::Register(int32_t lLeaveOut, bool bSecondMcdu) {
  host_->AddFunctions(fmgs::kModPlanner, Fmgs10Init, Fmgs10Exec, Fmgs10Test);
  if (lLeaveOut != fmgs::kModMcdu) FakeMcdu::Register(*host_);
  if (bSecondMcdu) FakeMcdu2::Register(*host_);
  if (lLeaveOut != fmgs::kModFcu) FakeFcu::Register(*host_);
  if (lLeaveOut != fmgs::kModManettes) FakeManettes::Register(*host_);
  if (lLeaveOut != fmgs::kModNd) FakeNd::Register(*host_);
  if (lLeaveOut != fmgs::kModModelAv) FakeModelAv::Register(*host_);
  if (lLeaveOut != fmgs::kModDatabase) FakeDatabase::Register(*host_);
  if (lLeaveOut != fmgs::kModSteerer) FakeSteerer::Register(*host_);
  if (lLeaveOut != fmgs::kModRadioNav) FakeRadioNav::Register(*host_);
  if (lLeaveOut != fmgs::kModCompute) FakeCompute::Register(*host_);
}

void PlannerBed::RegisterWithOutside(bool bSecondMcdu) {
  host_->AddFunctions(fmgs::kModPlanner, Fmgs10Init, Fmgs10Exec, Fmgs10Test);
  FakeMcdu::Register(*host_);
  if (bSecondMcdu) FakeMcdu2::Register(*host_);
  FakeFcu::Register(*host_);
  FakeManettes::Register(*host_);
  FakeNd::Register(*host_);
  FakeDatabase::Register(*host_);
  FakeSteerer::Register(*host_);
  FakeRadioNav::Register(*host_);
  pxkit::AddCompute(*host_);
  pxkit::AddModelAv(*host_);
}

int32_t PlannerBed::StartAndBind() {
  // A refused start returns at once, so Bind is not tried on modules that did not start.
  if (int32_t r = host_->Start()) return r;
  return host_->Bind();
}

void PlannerBed::Cycles(int32_t n, double dt) {
  for (int32_t i = 0; i < n; ++i) {
    // The factor scales the fixed scripted step to the wanted dt: 1.0 s over a 0.5 s step gives
    // 2.0. It is rewritten before each cycle, so a changed value does not carry over.
    host_->Record().dTimeFactor = dt / kScriptedStep;
    host_->Cycle(1);
  }
}

// Gives both plans and the FCU one CAS and one Mach, so that climb, cruise, descent and approach
// share the same speed. lV2 is an integer and drops any fraction of dCas.
void SetPlanSpeeds(SPlanner& rec, double dCas, double dMach) {
  FakeFcu::Rec().dSelSpd = dCas;
  FakeFcu::Rec().dSelMach = dMach;
  for (int32_t side = 0; side < 2; ++side) {
    FPLN& p = side ? rec.SecondaryFPLN : rec.PrimaryFPLN;
    PlanPageValues& pv = rec.Fields.Pages.Plan[side];
    p.lV2 = static_cast<int32_t>(dCas);
    p.lAcc = 0;
    p.dClbManSpd = p.dCrzManSpd = dCas;
    pv.dPerfShown[1] = dCas;                                          // managed descent speed
    pv.dPerfShown[3] = pv.dPerfShown[5] = pv.dPerfShown[0] = dMach;  // climb, cruise, descent Mach
    p.dVapp = dCas;
    // Marks the approach speed as entered on the page field belonging to this plan; the secondary
    // plan has its own field number.
    rec.Fields.df[side ? PF_SecPerfApproachVapp : PF_PerfApproachVapp].lEntered = 1;
  }
}

// Makes speed independent of altitude: TAS equals CAS, and Mach 0.75 at 400 kt per Mach is again
// 300 kt, so times can be worked out by hand at 5 NM a minute.
void FlyAt300Kt(SPlanner& rec) {
  ComputeBed& b = Compute();
  b.TasFromCas = [](double cas, double) { return cas; };
  b.SetConstant(CS_KtPerMach, 400.0);
  b.SetConstant(CS_CrossoverAlt, 30000.0);
  SModelAv& a = FakeModelAv::Rec();
  a.GetFuelRate = [](int32_t, int32_t, int32_t, int32_t) { return 75.0; };
  a.GetHoldSpd = [](double) { return 220.0; };
  SetPlanSpeeds(rec, 300.0, 0.75);
}

// Replaces the plan with XEQA, nine waypoints and XEQB along latitude 0. Returns false at the
// first element that cannot be removed or added, leaving the plan partly built.
bool BuildEq600(FPLN& p) {
  // Removing from the end leaves the other indexes unchanged; the count is passed by pointer so
  // that the call can lower it and end the loop.
  while (p.lNbL > 0)
    if (DelEleFpln(&p.lNbL, p.L, p.lNbL - 1) != 0) return false;
  EleFpln* o = Add(p, planner_traits::kOrigin, "XEQA", 0.0, 0.0);
  if (!o) return false;
  char sz[8];
  // k runs from 1 to 9, giving EQ060 at 60 up to EQ540 at 540.
  for (int32_t k = 1; k < 10; ++k) {
    std::snprintf(sz, sizeof sz, "EQ%03d", k * 60);
    if (!Add(p, planner_traits::kWaypoint, sz, 0.0, k * 60.0)) return false;
  }
  if (!Add(p, planner_traits::kDest, "XEQB", 0.0, 600.0) || !Add(p, planner_traits::kEndFpln, "", 0, 0) ||
      !Add(p, planner_traits::kNoAltn, "", 0, 0))
    return false;
  // Starts linking at index 1 and stops when the next element is the end marker or a higher type,
  // so the tail markers get no leg.
  for (int32_t i = 0; i + 1 < p.lNbL; ++i) {
    if (p.L[i + 1]->lType >= planner_traits::kEndFpln) break;
    LinkEleFpln(&p.lNbL, p.L, 6, i + 1, "");
  }
  for (int32_t i = 0; i < p.lNbL; ++i) p.L[i]->dPredAlt = 0.0;
  std::snprintf(p.szFrom, sizeof p.szFrom, "XEQA");
  std::snprintf(p.szTo, sizeof p.szTo, "XEQB");
  p.lCrzFl = 350;
  p.dZfw = 120.0;
  p.dTaxi = 0.4;
  p.dBlock = 20.0;
  p.lBlockSet = 1;
  // Without a PLANNER record the plan is still built, and only the page fields are skipped. A plan
  // that is neither the primary nor the secondary, compared by address, leaves them alone too.
  if (SPlanner* rec = planner::Ctx().pRec) {
    const bool bPrimary = &p == &rec->PrimaryFPLN;
    if (bPrimary || &p == &rec->SecondaryFPLN) {
      rec->Fields.df[bPrimary ? PF_InitBZfw : PF_SecInitBZfw].lState = FIELD_VALUE;
      rec->Fields.df[bPrimary ? PF_InitACrzFl : PF_SecInitACrzFl].lState = FIELD_VALUE;
    }
  }
  return true;
}

}  // namespace pxtest
