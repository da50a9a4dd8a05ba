/*
 * Builds a temporary root with links to the display drivers, runs ND in a test host against fake
 * modules and hands tests the records that ND reads. The fakes' records are statics of the
 * program, not members of the rig. Load therefore clears them before it registers the modules, and
 * a test sets its values, or calls SetFlyingDefaults, after Load.
 */
#include "ndrig/rig.h"

#include <sys/stat.h>
#include <unistd.h>

#include "../../planner/fake_modules.h"
#include "nd/module.h"
#include "planner/core.h"
#include "pxkit/inproc.h"

namespace ndrig {

namespace {
using FakePlanner = pxtest::BoundsFake<fmgs::kModPlanner, SPlanner>;
}

NdRig::NdRig(const std::string& driver1, const std::string& driver2) {
  dir_ = std::make_unique<pxtest::TempDir>();
  host_ = std::make_unique<pxtest::TestHost>(dir_->Path());
  ::mkdir((*dir_ / "ND").c_str(), 0755);
  ::mkdir((*dir_ / "ND/ND_WIN").c_str(), 0755);
  const std::string files[2] = {driver1, driver2};
  const char* names[2] = {"ND/ND_WIN/ND_WIN.so", "ND/ND_WIN/ND_WIN2.so"};
  for (int32_t i = 0; i < 2; ++i) {
    if (files[i].empty()) continue;
    const std::string link = *dir_ / names[i];
    if (::symlink(files[i].c_str(), link.c_str()) != 0) continue;
    // Another driver file still gets its link, but no Capture is opened for it and Driver(i) stays
    // null.
    if (files[i] == PXT_ND_WIN || files[i] == PXT_ND_WIN2) {
      cap_[i] = std::make_unique<ndcap::Capture>(link);
      // The state is a static of the library and may outlive an earlier rig, so it starts from its
      // defaults here.
      if (cap_[i]->Ok()) cap_[i]->Reset();
    }
  }
}

NdRig::~NdRig() {
  // The host goes first, while the records and the driver libraries it may use still exist; the
  // captures let go of their libraries last.
  host_.reset();
  planner::FreePlannerElements(Planner());
  nd::ResetModuleForTests();
  cap_[0].reset();
  cap_[1].reset();
}

void NdRig::Load(int32_t leaveOut, bool secondMcdu, const std::string& ndLibrary) {
  using namespace pxtest;
  nd::ResetModuleForTests();
  // Nd() and Disp() reach the linked-in module in either case; with a library, its record is found
  // through NdRecord().
  if (ndLibrary.empty())
    host_->AddFunctions(fmgs::kModNd, Fmgs05Init, Fmgs05Exec, Fmgs05Test);
  else
    host_->AddLibrary(fmgs::kModNd, ndLibrary);
  FakeMcdu::Rec() = SMcdu{};
  FakeMcdu2::Rec() = SMcdu{};
  FakeFcu::Rec() = SFcu{};
  FakeManettes::Rec() = SManettes{};
  FakeModelAv::Rec() = SModelAv{};
  FakeDatabase::Rec() = SDatabase{};
  FakeSteerer::Rec() = SSteerer{};
  FakeRadioNav::Rec() = SRadioNav{};
  // The elements hang on pointers in the record, so they are freed before the next line overwrites
  // those pointers.
  planner::FreePlannerElements(Planner());
  FakePlanner::Rec() = SPlanner{};
  for (FPLN* p : {&Planner().PrimaryFPLN, &Planner().SecondaryFPLN, &Planner().TmpyFPLN})
    InitFpln(p, 1, 1);
  auto add = [&](int32_t n, void (*reg)(TestHost&)) {
    if (n != leaveOut) reg(*host_);
  };
  add(fmgs::kModMcdu, FakeMcdu::Register);
  // Registered directly, so leaveOut has no effect on the second MCDU.
  if (secondMcdu) FakeMcdu2::Register(*host_);
  add(fmgs::kModFcu, FakeFcu::Register);
#ifndef FMGS_EDITION_A320
  add(fmgs::kModManettes, FakeManettes::Register);  // the A320 ND binds no MANETTES
#endif
  add(fmgs::kModModelAv, FakeModelAv::Register);
  add(fmgs::kModDatabase, FakeDatabase::Register);
  add(fmgs::kModSteerer, FakeSteerer::Register);
  add(fmgs::kModRadioNav, FakeRadioNav::Register);
  add(fmgs::kModPlanner, FakePlanner::Register);
  add(fmgs::kModCompute, pxkit::AddCompute);
}

void NdRig::SetFlyingDefaults() {
  Planner().Fields.Pages.lIrsAligned = 1;
  Steerer().lPhase = 2;
#ifndef FMGS_EDITION_A320
  Mcdu(0).lKeyState = 1;
  Mcdu(1).lKeyState = 1;
#endif
  Fcu().ModeND[0] = Fcu().ModeND[1] = 2;
  Fcu().RangeND[0] = Fcu().RangeND[1] = 40;
  // Minutes of arc: 45 degrees times 60 is 2700. The longitude is not written and stays 0 from
  // Load.
  ModelAv().dLatitude = 2700.0;
  ModelAv().dHeading = 90.0;
  Hr().dDt = 0.5;
}

// Every index but 0 gives the second record. It exists even when that module is not registered, so
// SetFlyingDefaults can write to it regardless.
SMcdu& NdRig::Mcdu(int32_t i) { return i == 0 ? pxtest::FakeMcdu::Rec() : pxtest::FakeMcdu2::Rec(); }
SFcu& NdRig::Fcu() { return pxtest::FakeFcu::Rec(); }
SManettes& NdRig::Manettes() { return pxtest::FakeManettes::Rec(); }
SModelAv& NdRig::ModelAv() { return pxtest::FakeModelAv::Rec(); }
SSteerer& NdRig::Steerer() { return pxtest::FakeSteerer::Rec(); }
SPlanner& NdRig::Planner() { return FakePlanner::Rec(); }

}  // namespace ndrig
