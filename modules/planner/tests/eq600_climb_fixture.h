// PLANNER in the test host on EQ-600 (COMPUTE's own geodesy, a 3-degree climb
// of 318.0 ft/NM, CRZ FL350) with both MCDUs: the aircraft 60 NM before EQ060
// in the climb at 140 t with 20 t on board. Second() keeps the message numbers
// posted on the second MCDU.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "module_fixture.h"
#include "planner/handlers.h"
#include "planner/plan_build.h"

class Eq600ClimbTest : public ModuleTest {
 protected:
  static std::vector<int32_t>& Second() {
    static std::vector<int32_t> v;
    return v;
  }

  void SetUp() override {
    ModuleTest::SetUp();
    Register(-1, true);
    ASSERT_EQ(host_->Start(), 0);
    ASSERT_EQ(host_->Bind(), 0);
    Second().clear();
    pxtest::FakeMcdu2::Rec().AffMessageTexte = [](int32_t, int32_t, int32_t n, const char*, int32_t) {
      Second().push_back(n);
      return int32_t{0};
    };
    ASSERT_TRUE(pxtest::BuildEq600(P()));
    pxtest::FlyAt300Kt(rec());
    pxtest::FakeModelAv::Rec().dGrossWeight = 140.0;
    pxtest::FakeModelAv::Rec().dFob = 20.0;
    pxtest::FakeSteerer::Rec().lPhase = 4;
    pxtest::FakeSteerer::Rec().dDistToGo = 60.0;
    ComputeDistFpln(&P());
  }

  static FPLN& P() { return planner::Record().PrimaryFPLN; }

  // The index of the first element named szIdent, -1 when there is none.
  static int32_t Find(const char* szIdent) {
    for (int32_t i = 0; i < P().lNbL; ++i)
      if (std::strcmp(P().L[i]->szIdent, szIdent) == 0) return i;
    return -1;
  }
};
