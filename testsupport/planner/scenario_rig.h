// The scenario rig of PLANNER: PLANNER in the in-process test host with the
// real DATABASE.so on a navigation database written for the scenario, the
// real COMPUTE.so and MODELAV.so, recording fakes of the MCDUs, STEERER, ND,
// FCU, MANETTES and RADIONAV, and the scripted clock. A small MCDU call
// The MCDU call driver writes the side before each call; the pilot's chosen
// item comes through DATABASE's own waypoint-entry field.
//
//   navdb::NavDb db = navdb::SampleNavDb();   // a scenario adds its rows
//   pxtest::ScenarioRig rig(db);  ASSERT_EQ(rig.Ready(), 0) << rig.Host().Events();
//   rig.Choose(0, "XWA02");  rig.Planner().Services.InsDbWptTmpy(1, 0);
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "mcdudrv/driver.h"
#include "navdb/navdb.h"
#include "planner/fake_modules.h"
#include "planner/plan_dump.h"
#include "pxtest/test_host.h"
#include "records/planner.h"

namespace pxtest {

// What PLANNER asked of one MCDU.
struct McduLog {
  struct Post {
    int32_t lNumber, lColour;
    std::string text;
  };
  std::vector<Post> posted;
  std::vector<int32_t> removed;
  std::vector<std::string> removedTexts;
  std::vector<int32_t> pages;   // MajCurPage events and pages
  // the message numbers posted, in order
  std::vector<int32_t> Numbers() const;
};

class ScenarioRig {
 public:
  struct Options {
    bool bSecondMcdu = true;
    double dLat = navdb::kRefLat;   // where MODELAV places the aircraft
    double dLong = navdb::kRefLong;
  };
  explicit ScenarioRig(const navdb::NavDb& db = navdb::SampleNavDb());
  ScenarioRig(const navdb::NavDb& db, const Options& options);
  ~ScenarioRig();
  ScenarioRig(const ScenarioRig&) = delete;
  ScenarioRig& operator=(const ScenarioRig&) = delete;

  // 0 once everything started and bound, else the first refusal.
  int32_t Ready() const { return ready_; }
  TestHost& Host() { return *host_; }
  SPlanner& Planner();
  SDatabase& Database();
  SModelAv& ModelAv();

  // The side of the next call into PLANNER or DATABASE, written where the
  // MCDU writes it (lMcduSide, lSide).
  void Side(int32_t lSide);
  // The pilot's ident on a waypoint field of a side, through DATABASE's
  // waypoint-entry field (any point of the database): the point is left in
  // WptEntry[side]; false when the entry was refused.
  bool Choose(int32_t lSide, const char* szIdent);
  // The MCDU call driver, working for the side last written.
  mcdudrv::Driver& Drv() { return *drv_; }
  // A time marker chosen on a side (class 108, its time in dLat).
  void ChooseTimeMarker(int32_t lSide, double dMinutes);

  // What PLANNER asked of MCDU 1 and 2.
  static McduLog& Mcdu(int32_t lSide);
  static void ClearLogs();

  void Cycles(int32_t n, double dt);

 private:
  TempDir dir_;
  std::unique_ptr<TestHost> host_;
  navdb::NavDb db_;
  std::unique_ptr<mcdudrv::Driver> drv_;
  int32_t ready_ = -1;
};

}  // namespace pxtest
