// The ND rig: ND (linked in, or ND.so) in the in-process test host, settable
// fakes of the modules it binds (testsupport/planner's), the real COMPUTE,
// and the capturing drivers linked into the root's ND/ND_WIN/. Built once per
// edition (nd_rig, nd_rig_a320): the A320 rig registers no MANETTES.
//
//   ndrig::NdRig rig;                 // root with both capturing drivers
//   rig.Load();  rig.Start();  rig.Bind();
//   rig.Steerer().dXtk = 1.5;  nd::BuildNdFrame(rig.Nd(), 0);  rig.Disp().txtXtk
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "nd/core.h"
#include "ndcap/capture.h"
#include "pxtest/test_host.h"

namespace ndrig {

class NdRig {
 public:
  // A fresh root with the capturing drivers given ("" leaves one out).
  explicit NdRig(const std::string& driver1 = PXT_ND_WIN, const std::string& driver2 = PXT_ND_WIN2);
  ~NdRig();

  // Registers ND (linked in, or the library at `ndLibrary`), the fakes but
  // `leaveOut` (-1 none), MCDU2's fake when asked, and COMPUTE.
  void Load(int32_t leaveOut = -1, bool secondMcdu = false, const std::string& ndLibrary = "");
  int32_t Start() { return host_->Start(); }
  int32_t Bind() { return host_->Bind(); }
  // Position initialised, preflight, a still aircraft at 45N 0E heading 90.
  void SetFlyingDefaults();

  pxtest::TestHost& Host() { return *host_; }
  HostRecord& Hr() { return host_->Record(); }
  const std::string& Root() const { return dir_->Path(); }
  std::string Events() const { return host_->Events(); }
  ndcap::Capture* Driver(int32_t side) { return cap_[side].get(); }

  // ND linked in.
  nd::Nd& Nd() { return nd::Module(); }
  SNdDisplay& Disp() { return nd::Module().disp; }
  // The records ND reads.
  SMcdu& Mcdu(int32_t i = 0);
  SFcu& Fcu();
  SManettes& Manettes();
  SModelAv& ModelAv();
  SSteerer& Steerer();
  SPlanner& Planner();
  SNd* NdRecord() { return static_cast<SNd*>(Hr().Nd.pRecord); }

 private:
  std::unique_ptr<pxtest::TempDir> dir_;
  std::unique_ptr<pxtest::TestHost> host_;
  std::unique_ptr<ndcap::Capture> cap_[2];
};

}  // namespace ndrig
