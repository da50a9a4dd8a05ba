// STEERER in the in-process test host (steerer_rig, and steerer_rig_a320 on
// the A320 records from the same source) beside fakes of every module it binds:
// MCDU (and MCDU2 when asked), FCU, MANETTES, PFD, ND, MODELAV, RADIONAV, IHM
// made with the kit, PLANNER publishing a real SPlanner (plans made by
// InitFpln) whose FlightServices are logged, and the real COMPUTE. With
// `realPlanner` the real PLANNER runs in process instead (its cycle
// sequencing the plan, its services answering), beside a DATABASE fake; with
// `realModelAv` the real MODELAV flies STEERER's targets. Every
// service call lands in one pxkit::CallLog; the clock is scripted and moves
// UTC with the cycles, so lSecOfDay follows them.
//
//   pxtest::SteererRig rig;                       // 1 s cycles from 12:00:00
//   ASSERT_EQ(rig.StartAndBind(), 0);
//   rig.Fcu().lPbState[FCU_PB_APPR] = 1;  rig.Cycle();
//   rig.Log().Count("FcuSetWindowMode")
#pragma once
#include <memory>
#include <string>

#include "px/clock.h"
#include "pxkit/module.h"
#include "pxtest/test_host.h"
#include "steerer/core.h"

namespace pxtest {

class SteererRig {
 public:
  struct Options {
    bool secondMcdu = false;
    int32_t leaveOut = -1;  // a module number not registered (-1 none)
    double dtSeconds = 1.0;
    std::string debugOutput;  // "file": debug lines land in FMGS.ERR
    bool realPlanner = false;
    // The real MODELAV in process (it binds STEERER and flies its targets)
    // instead of the fake whose record the test moves.
    bool realModelAv = false;
    px::SystemTime utc{2026, 6, 1, 1, 12, 0, 0, 0};
  };
  SteererRig();
  explicit SteererRig(const Options& options);
  ~SteererRig();
  SteererRig(const SteererRig&) = delete;
  SteererRig& operator=(const SteererRig&) = delete;

  // Start (1001 to every module) and bind (1005); the first non-zero result.
  int32_t StartAndBind();
  void Cycle(int32_t n = 1) { host_->Cycle(n); }
  int32_t Save() { return host_->Save(dir_ / "MEMO", "MEMO"); }
  int32_t Restore() { return host_->Restore(dir_ / "MEMO", "MEMO"); }
  // The state file Save writes and Restore reads.
  std::string StatePath() const { return dir_ / "MEMO/MEMO16.BIN"; }

  TestHost& Host() { return *host_; }
  const TempDir& Dir() const { return dir_; }
  steerer::Steerer& St();
  SSteerer& Rec() { return St().rec; }
  SFcu& Fcu();
  SManettes& Manettes();
  SModelAv& ModelAv();
  SRadioNav& RadioNav();
  SPlanner& Planner();
  SIhm& Ihm();
  pxkit::CallLog& Log() { return pxkit::CallLog::Get(); }

 private:
  TempDir dir_;
  std::unique_ptr<TestHost> host_;
  bool realPlanner_ = false;
  bool realModelAv_ = false;
};

}  // namespace pxtest
