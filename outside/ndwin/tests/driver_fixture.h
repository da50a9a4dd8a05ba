// The driver-file tests' fixture, shared by the A330/A340 and A320 programs:
// the two ND_WIN files loaded from a rig's root with their exports at hand.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ndrig/rig.h"
#include "ndwin/window.h"
#include "px/loader.h"
#include "pxtest/test_host.h"
#include "records/mcdu_driver.h"

namespace ndwintest {

// The exports of both sides' driver files.
struct Drivers {
  void* lib[2] = {};
  template <class F>
  F Proc(int side, const char* name) {
    return reinterpret_cast<F>(px::GetProc(lib[side], name));
  }
  ndwin::Window* Win(int side) {
    return static_cast<ndwin::Window*>(Proc<void* (*)()>(side, "NdWinWindow")());
  }
  int32_t Frames(int side) { return Proc<int32_t (*)()>(side, "NdWinFrames")(); }
  const SNdDisplay* Frame(int side) {
    return Proc<const SNdDisplay* (*)()>(side, "NdWinFrame")();
  }
};

// A rig whose root holds the real driver files of the edition (PXT_ND_WINDOW,
// PXT_ND_WINDOW2), FMGS.INI with `ini` and, when asked, the MCDU window
// drivers beside them; ND (PXT_ND) on both sides, started, bound and flying.
class DriverTest : public ::testing::Test {
 protected:
  void Make(const std::string& ini, bool mcduWindows = false) {
    rig = std::make_unique<ndrig::NdRig>(PXT_ND_WINDOW, PXT_ND_WINDOW2);
    ASSERT_TRUE(pxtest::WriteFile(rig->Root() + "/FMGS.INI", ini));
    for (int i = 0; i < 2; ++i) {
      drv.lib[i] = px::LoadLibrary(rig->Root() + (i ? "/ND/ND_WIN/ND_WIN2.so" : "/ND/ND_WIN/ND_WIN.so"));
      ASSERT_NE(drv.lib[i], nullptr);
    }
    if (mcduWindows) {
      const char* files[2] = {PXT_MCDU_WINDOW, PXT_MCDU_WINDOW2};
      for (int i = 0; i < 2; ++i) {
        mcdu[i] = px::LoadLibrary(files[i]);
        ASSERT_NE(mcdu[i], nullptr);
        auto init = reinterpret_cast<McduDrvInitFn>(px::GetProc(mcdu[i], "Mcdu00Init"));
        ASSERT_EQ(init(1001, &rig->Hr()), 0);
      }
    }
    rig->Hr().lPilotSide = 2;  // both ND sides
    rig->Load(-1, false, PXT_ND);
    ASSERT_EQ(rig->Start(), 0) << rig->Events();
    ASSERT_EQ(rig->Bind(), 0) << rig->Events();
    rig->SetFlyingDefaults();
  }
  void TearDown() override {
    if (rig) rig->Host().End();
    for (int i = 0; i < 2; ++i) {
      if (mcdu[i]) {
        reinterpret_cast<McduDrvInitFn>(px::GetProc(mcdu[i], "Mcdu00Init"))(1000, nullptr);
        px::FreeLibrary(mcdu[i]);
      }
      if (drv.lib[i]) px::FreeLibrary(drv.lib[i]);
    }
    rig.reset();
  }

  std::unique_ptr<ndrig::NdRig> rig;
  Drivers drv;
  void* mcdu[2] = {};
};

}  // namespace ndwintest
