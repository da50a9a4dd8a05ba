// PLANNER in the in-process test host, on a scripted clock, beside fakes of
// its nine neighbours (or the real COMPUTE and the MODELAV stand-in); the
// debug output goes to the root's FMGS.ERR.
//
//   pxtest::PlannerBed bed;            // fakes emptied, COMPUTE's services filled
//   bed.Register();  bed.StartAndBind();
//   pxtest::BuildEq600(planner::Record().PrimaryFPLN);  bed.Cycles(10, 1.0);
#pragma once
#include <memory>

#include "planner/fake_modules.h"
#include "planner/plan_build.h"
#include "pxtest/test_host.h"

namespace pxtest {

class PlannerBed {
 public:
  PlannerBed();
  ~PlannerBed();
  PlannerBed(const PlannerBed&) = delete;
  PlannerBed& operator=(const PlannerBed&) = delete;

  // Empties every fake record, fills COMPUTE's services (counters reset) and
  // gives the fake MODELAV a climb gradient of 3 degrees.
  static void ResetFakes();
  // Registers PLANNER and the fakes (all, or all but one module number).
  void Register(int32_t lLeaveOut = -1, bool bSecondMcdu = false);
  // Registers PLANNER with the real COMPUTE and the MODELAV stand-in, the
  // other neighbours faked.
  void RegisterWithOutside(bool bSecondMcdu = false);
  // Start and bind; the first non-zero result.
  int32_t StartAndBind();
  // n cycles of dt seconds each.
  void Cycles(int32_t n, double dt);

  TestHost& Host() { return *host_; }

 private:
  TempDir dir_;
  std::unique_ptr<TestHost> host_;
};

}  // namespace pxtest
