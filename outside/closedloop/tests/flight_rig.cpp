/*
 * Sets up a host in a temporary directory for closed-loop flight tests and gives them typed access
 * to the module records. The constructor works in order: files on disk, module registration,
 * start, bind, then the MCDU driver. A step that fails returns early with ready_ non-zero and drv_
 * still null, so a test checks Ready() before it enters anything.
 */
#include "flight_rig.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "fmgs/codes.h"
#include "fmgs/module.h"
#include "planner/fake_modules.h"
#include "planner/module.h"
#include "planner/planner_bed.h"
#include "pxkit/inproc.h"
#include "steerer/module.h"

namespace closedloop {
namespace {
constexpr double kCycleS = 0.1;
constexpr int32_t kWptEntryIdent = 0;  // the ident field of DATABASE's waypoint entry
// Picks a module's block by member pointer and views its pRecord as R. The cast is unchecked: R
// must be that module's record type, and pRecord must already be set.
template <class R, class B>
R& Rec(HostRecord& h, B HostRecord::*block) {
  return *static_cast<R*>((h.*block).pRecord);
}
}  // namespace

FlightRig::FlightRig(const px::ManualClock* resume) {
  // PLANNER and the fakes live in this process, so state left by an earlier rig is cleared before
  // a new host is made.
  planner::ResetModuleForTests();
  pxtest::PlannerBed::ResetFakes();
  pxtest::TestHost::Options ho;
  ho.debugOutput = "file";  // debug lines land in FMGS.ERR, which the test reads
  host_ = std::make_unique<pxtest::TestHost>(dir_.Path(), ho);
  host_->UseScriptedClock(kCycleS, true);
  host_->ScriptedClock()->utc = px::SystemTime{2026, 6, 1, 1, 12, 0, 0, 0};
  // Tick and UTC are copied together, replacing the fixed start time, so a second rig carries on
  // from the first one's clock.
  if (resume) {
    host_->ScriptedClock()->tick = resume->tick;
    host_->ScriptedClock()->utc = resume->utc;
  }
  ::mkdir((dir_ / "MEMO").c_str(), 0755);
  ::mkdir((dir_ / "DATABASE").c_str(), 0755);
  ::mkdir((dir_ / "DATABASE/Tabulon").c_str(), 0755);
  if (::symlink(PXF_TABULON, (dir_ / "DATABASE/Tabulon/Tabulon.so").c_str()) != 0) return;
  const std::string folder = dir_ / "NAVDB";
  ::mkdir(folder.c_str(), 0755);
  if (navdb::WriteNavDb(navdb::SampleNavDb(), folder) != 0) return;
  // Filled in before Start, so the folder is known before any module runs.
  std::snprintf(host_->Record().Database.szDbDir[0], fmgs::kPathMax, "%s", folder.c_str());

  host_->AddFunctions(fmgs::kModPlanner, Fmgs10Init, Fmgs10Exec, Fmgs10Test);
  host_->AddFunctions(fmgs::kModSteerer, Fmgs08Init, Fmgs08Exec, Fmgs08Test);
  pxkit::AddModelAv(*host_);
  pxkit::AddCompute(*host_);
  for (auto [n, path] : {std::pair<int32_t, const char*>{fmgs::kModDatabase, PXF_DATABASE},
                         {fmgs::kModFcu, PXF_FCU}, {fmgs::kModManettes, PXF_MANETTES},
                         {fmgs::kModPfd, PXF_PFD}, {fmgs::kModRadioNav, PXF_RADIONAV},
                         {fmgs::kModIhm, PXF_IHM}, {fmgs::kModNd, PXF_ND}})
    if (!host_->AddLibrary(n, path)) return;
  pxtest::FakeMcdu::Register(*host_);
  pxtest::FakeMcdu::Rec().lKeyState = 1;
  if ((ready_ = host_->Start()) != 0) return;
  // Written through MODELAV's record, hence after Start, and in place before Bind.
  ModelAv().dLatitude = navdb::kRefLat;
  ModelAv().dLongitude = navdb::kRefLong;
  if ((ready_ = host_->Bind()) != 0) return;
  drv_ = std::make_unique<mcdudrv::Driver>(Database(), &Planner());
  drv_->SetSide(0);
}

FlightRig::~FlightRig() {
  // Reached after a failed constructor too, as host_ exists before the first early return. The
  // explicit reset destroys the host ahead of drv_; dir_ outlasts both.
  host_->End();
  host_.reset();
}

SPlanner& FlightRig::Planner() { return Rec<SPlanner>(host_->Record(), &HostRecord::Planner); }
SDatabase& FlightRig::Database() { return Rec<SDatabase>(host_->Record(), &HostRecord::Database); }
SSteerer& FlightRig::Steerer() { return Rec<SSteerer>(host_->Record(), &HostRecord::Steerer); }
SModelAv& FlightRig::ModelAv() { return Rec<SModelAv>(host_->Record(), &HostRecord::ModelAv); }
SFcu& FlightRig::Fcu() { return Rec<SFcu>(host_->Record(), &HostRecord::Fcu); }
SManettes& FlightRig::Manettes() { return Rec<SManettes>(host_->Record(), &HostRecord::Manettes); }
SRadioNav& FlightRig::RadioNav() { return Rec<SRadioNav>(host_->Record(), &HostRecord::RadioNav); }

int32_t FlightRig::Enter(int32_t lField, const mcdudrv::Value& v) {
  // PLANNER, DATABASE and the driver each hold their own side, and a test may have moved all
  // three, so every entry puts them back to 0.
  Planner().lMcduSide = 0;
  Database().lSide = 0;
  drv_->SetSide(0);
  return drv_->Enter(drv_->Planner(), lField, v);
}

bool FlightRig::Choose(const char* szIdent) {
  Planner().lMcduSide = 0;
  Database().lSide = 0;
  drv_->SetSide(0);
  // Index 0 is the side chosen above; its entry mode is cleared before the ident goes in.
  Database().lWptEntryMode[0] = 0;
  return drv_->Enter(drv_->WptEntry(), kWptEntryIdent, mcdudrv::Value::Text(szIdent)) == 0;
}

}  // namespace closedloop
