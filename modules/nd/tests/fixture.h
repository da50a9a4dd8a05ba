// A fixture of the ND rig bound, the flying defaults set, the primary plan
// emptied and the debug lines sent to FMGS.ERR, where Debug() reads them.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ndrig/rig.h"
#include "planner/plan_build.h"

namespace ndtest {

class NdRigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig_.Load();
    {
      std::ofstream ini(rig_.Root() + "/FMGS.INI");
      ini << "[DEBUG]\noutput=file\n";
    }
    ASSERT_EQ(rig_.Start(), 0) << rig_.Events();
    ASSERT_EQ(rig_.Bind(), 0) << rig_.Events();
    rig_.SetFlyingDefaults();
    FPLN& p = rig_.Planner().PrimaryFPLN;
    while (p.lNbL > 0) ASSERT_EQ(DelEleFpln(&p.lNbL, p.L, p.lNbL - 1), 0);
  }
  std::string Debug() const {
    std::ifstream f(rig_.Root() + "/FMGS.ERR");
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  nd::SideState& Side(int32_t i = 0) { return rig_.Nd().st.side[i]; }
  // An FCU event as the FCU posts it.
  void Event(int32_t ev) {
    rig_.Fcu().lLastEvent = ev;
    nd::Traite_FcuEvent(rig_.Nd());
  }
  // Side 0 in FCU mode `mode` at `range` NM, through the all-controls event.
  void Mode(int32_t mode, int32_t range) {
    rig_.Fcu().ModeND[0] = mode;
    rig_.Fcu().RangeND[0] = range;
    Event(20);
  }
  SNdDisplay& Build(int32_t side = 0) {
    nd::BuildNdFrame(rig_.Nd(), side);
    return rig_.Disp();
  }
  SRadioNav& Radio() { return *rig_.Nd().links.pRadioNav; }
  const SCompute& Compute() { return *rig_.Nd().links.pCompute; }
  ndrig::NdRig rig_;
};

}  // namespace ndtest
