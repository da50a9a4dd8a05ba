/*
 * Brings up PLANNER with DATABASE, COMPUTE and MODELAV loaded as libraries and the other
 * neighbours faked, and records what it sends to the MCDUs. The constructor does the whole setup
 * and stops at the first failure, so Ready() has to be checked before the records or the driver
 * are used. Tests then write a side, choose points, call services and run cycles. The MCDU logs
 * are static and cleared by each new rig, so two rigs alive together would mix them.
 */
#include "planner/scenario_rig.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "fmgs/codes.h"
#include "fmgs/module.h"
#include "planner/core.h"
#include "planner/module.h"
#include "planner/planner_bed.h"

namespace pxtest {

namespace {

constexpr double kScriptedStep = 0.5;  // seconds of scripted time per cycle
constexpr int32_t kWptEntryIdent = 0;  // the ident field of DATABASE's waypoint entry

// Kept outside the class because the handlers below capture nothing and have no rig to write to.
McduLog g_mcdu[2];

// The handlers get no side argument, so the template parameter fixes which log each copy writes
// to.
template <int32_t S>
void Record(SMcdu& m) {
  m.AffMessageTexte = [](int32_t, int32_t colour, int32_t n, const char* text, int32_t) {
    // A null text is stored as an empty string, because building a std::string from null is
    // undefined.
    g_mcdu[S].posted.push_back({n, colour, text ? text : ""});
    return int32_t{0};
  };
  m.EffMessage = [](int32_t n, const char* text, int32_t) {
    g_mcdu[S].removed.push_back(n);
    g_mcdu[S].removedTexts.push_back(text ? text : "");
    return int32_t{0};
  };
  m.MajCurPage = [](int32_t n) {
    g_mcdu[S].pages.push_back(n);
    return int32_t{0};
  };
}

}  // namespace

std::vector<int32_t> McduLog::Numbers() const {
  std::vector<int32_t> v;
  for (const Post& p : posted) v.push_back(p.lNumber);
  return v;
}

ScenarioRig::ScenarioRig(const navdb::NavDb& db) : ScenarioRig(db, Options{}) {}

// ready_ stays at -1 when a return comes before Start; after that it holds the result of Start or
// Bind.
ScenarioRig::ScenarioRig(const navdb::NavDb& db, const Options& o) : db_(db) {
  planner::ResetModuleForTests();
  PlannerBed::ResetFakes();
  ClearLogs();
  TestHost::Options ho;
  ho.debugOutput = "file";
  host_ = std::make_unique<TestHost>(dir_.Path(), ho);
  host_->UseScriptedClock(kScriptedStep);

  // DATABASE finds the table library in DATABASE/Tabulon and the database
  // in the folder the host record names.
  ::mkdir((dir_ / "DATABASE").c_str(), 0755);
  ::mkdir((dir_ / "DATABASE/Tabulon").c_str(), 0755);
  if (::symlink(PXR_TABULON, (dir_ / "DATABASE/Tabulon/Tabulon.so").c_str()) != 0) return;
  const std::string folder = dir_ / "NAVDB";
  ::mkdir(folder.c_str(), 0755);
  if (navdb::WriteNavDb(db_, folder) != 0) return;
  // The folder goes into the host record before the modules start.
  std::snprintf(host_->Record().Database.szDbDir[0], fmgs::kPathMax, "%s", folder.c_str());

  host_->AddFunctions(fmgs::kModPlanner, Fmgs10Init, Fmgs10Exec, Fmgs10Test);
  if (!host_->AddLibrary(fmgs::kModDatabase, PXR_DATABASE) || !host_->AddLibrary(fmgs::kModCompute, PXR_COMPUTE) ||
      !host_->AddLibrary(fmgs::kModModelAv, PXR_MODELAV))
    return;
  FakeMcdu::Register(*host_);
  if (o.bSecondMcdu) FakeMcdu2::Register(*host_);
  FakeFcu::Register(*host_);
  FakeManettes::Register(*host_);
  FakeNd::Register(*host_);
  FakeSteerer::Register(*host_);
  FakeRadioNav::Register(*host_);
  // Installed after ResetFakes, which replaces the whole records and would remove these handlers.
  // The second record gets them even when MCDU 2 is not registered.
  Record<0>(FakeMcdu::Rec());
  Record<1>(FakeMcdu2::Rec());

  if ((ready_ = host_->Start()) != 0) return;
  // The position is written through the module's own record, so it has to wait for Start, and it
  // is in place before the modules bind.
  ModelAv().dLatitude = o.dLat;
  ModelAv().dLongitude = o.dLong;
  ready_ = host_->Bind();
  drv_ = std::make_unique<mcdudrv::Driver>(Database(), &Planner());
}

// The host goes first, while the temporary folder holding the database still exists.
ScenarioRig::~ScenarioRig() {
  host_->End();
  host_.reset();
}

SPlanner& ScenarioRig::Planner() { return *static_cast<SPlanner*>(host_->Record().Planner.pRecord); }
SDatabase& ScenarioRig::Database() { return *static_cast<SDatabase*>(host_->Record().Database.pRecord); }
SModelAv& ScenarioRig::ModelAv() { return *static_cast<SModelAv*>(host_->Record().ModelAv.pRecord); }

void ScenarioRig::Side(int32_t lSide) {
  // The driver is the last thing the constructor makes, so it can still be null here.
  if (drv_) drv_->SetSide(lSide);
  Planner().lMcduSide = lSide;
  Database().lSide = lSide;
}

bool ScenarioRig::Choose(int32_t lSide, const char* szIdent) {
  Side(lSide);
  // The side is already written at this point, but the entry arrays have just two elements, so
  // other sides are refused.
  if (lSide < 0 || lSide > 1) return false;
  Database().lWptEntryMode[lSide] = 0;  // any point of the database
  return drv_->Enter(drv_->WptEntry(), kWptEntryIdent, mcdudrv::Value::Text(szIdent)) == 0;
}

// Fills the entry directly, without DATABASE's lookup. Clearing it first removes the last chosen
// point; 12.5 minutes is then stored as 12.5 in dLat.
void ScenarioRig::ChooseTimeMarker(int32_t lSide, double dMinutes) {
  Side(lSide);
  BddWptEntry& w = Database().WptEntry[lSide];
  w = BddWptEntry{};
  w.lEltId = -1;
  w.dLat = dMinutes;
  w.lClass = BDD_CLASS_NONE;
}

// Side 1 reads the second log, and any other value reads the first.
McduLog& ScenarioRig::Mcdu(int32_t lSide) { return g_mcdu[lSide == 1 ? 1 : 0]; }

void ScenarioRig::ClearLogs() {
  g_mcdu[0] = McduLog{};
  g_mcdu[1] = McduLog{};
}

void ScenarioRig::Cycles(int32_t n, double dt) {
  for (int32_t i = 0; i < n; ++i) {
    // A dt of 1.0 over the 0.5 s scripted step gives a factor of 2.0.
    host_->Record().dTimeFactor = dt / kScriptedStep;
    host_->Cycle(1);
  }
}

}  // namespace pxtest
