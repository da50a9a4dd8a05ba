// PLANNER run in the in-process test host with fakes of its nine neighbours,
// recording what PLANNER asks of the MCDU, ND, STEERER and RADIONAV.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "planner/core.h"
#include "planner/fake_modules.h"
#include "planner/planner_bed.h"
#include "planner/module.h"
#include "planner/plan_dump.h"

struct Calls {
  std::vector<int32_t> posted;    // message numbers posted on MCDU 1
  std::vector<int32_t> postedColour;
  std::vector<int32_t> removed;   // message numbers removed on MCDU 1
  std::vector<int32_t> pages;     // MajCurPage events on MCDU 1
  int32_t lNdNextLeg = 0;
  int32_t lEngageNav = 0;
  int32_t lNoteActiveLeg = 0;
  int32_t lResetHold = 0;
  int32_t lFplnChanged = 0;
  int32_t lMajPreds = 0, lMajVertPreds = 0;
  std::vector<int32_t> majPredsCycles, majVertCycles, altLegPrimary, altLegSecondary;
  int32_t lCycle = 0;
};

class ModuleTest : public ::testing::Test {
 protected:
  static Calls& C() {
    static Calls c;
    return c;
  }

  void SetUp() override {
    C() = Calls{};
    using namespace pxtest;
    bed_ = std::make_unique<pxtest::PlannerBed>();
    SMcdu& m = FakeMcdu::Rec();
    m.AffMessageTexte = [](int32_t, int32_t colour, int32_t n, const char*, int32_t) {
      C().posted.push_back(n);
      C().postedColour.push_back(colour);
      return int32_t{0};
    };
    m.EffMessage = [](int32_t n, const char*, int32_t) {
      C().removed.push_back(n);
      return int32_t{0};
    };
    m.MajCurPage = [](int32_t n) {
      C().pages.push_back(n);
      return int32_t{0};
    };
    FakeNd::Rec().TakeNdNextLeg = [] { ++C().lNdNextLeg; };
    SteerServices& s = FakeSteerer::Rec().Services;
    s.SelectHdgTrk = [] { ++C().lEngageNav; };
    s.NoteActiveLeg = [] { ++C().lNoteActiveLeg; };
    s.ResetHoldGuidance = [] {
      ++C().lResetHold;
      FakeSteerer::Rec().lHoldExit = 0;
    };
    FakeRadioNav::Rec().RadNavFplnChanged = [] { ++C().lFplnChanged; };
    host_ = &bed_->Host();
  }

  void TearDown() override { bed_.reset(); }

  // Registers PLANNER and the neighbours (all, or all but one module number).
  void Register(int32_t lLeaveOut = -1, bool bSecondMcdu = false) { bed_->Register(lLeaveOut, bSecondMcdu); }

  // Starts and binds everything; replaces the periodic work with counters.
  void StartAll(bool bSecondMcdu = false) {
    Register(-1, bSecondMcdu);
    ASSERT_EQ(host_->Start(), 0);
    ASSERT_EQ(host_->Bind(), 0);
    CountPeriodicWork();
  }

  static void CountPeriodicWork() {
    planner::CycleHooks& h = planner::Ctx().hooks;
    h.MajPreds = [] { C().majPredsCycles.push_back(C().lCycle); };
    h.MajVertPreds = [] { C().majVertCycles.push_back(C().lCycle); };
    h.UpdAltLegFpln = [](FPLN* p) {
      if (p == &planner::Record().PrimaryFPLN) C().altLegPrimary.push_back(C().lCycle);
      else C().altLegSecondary.push_back(C().lCycle);
    };
  }

  void Cycles(int32_t n, double dt) {
    for (int32_t i = 0; i < n; ++i) {
      ++C().lCycle;
      bed_->Cycles(1, dt);
    }
  }

  SPlanner& rec() { return planner::Record(); }
  HostRecord& hr() { return host_->Record(); }

  std::unique_ptr<pxtest::PlannerBed> bed_;
  pxtest::TestHost* host_ = nullptr;
};
