// The whole system in the in-process test host for a flight: DATABASE.so on
// the sample navigation database, PLANNER, STEERER, MODELAV and COMPUTE in
// process, the FCU, MANETTES, PFD, RADIONAV, IHM and ND stand-in libraries,
// and a fake MCDU; 0.1 s cycles on the scripted clock. The pilot enters the
// preflight through PLANNER's fields and services (the MCDU call driver) and
// flies through the stand-ins' records.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "mcdudrv/driver.h"
#include "navdb/navdb.h"
#include "px/clock.h"
#include "pxtest/test_host.h"
#include "records/fcu.h"
#include "records/manettes.h"
#include "records/modelav.h"
#include "records/planner.h"
#include "records/radionav.h"
#include "records/steerer.h"

namespace closedloop {

class FlightRig {
 public:
  // Started and bound; the clock resumes at `resume` when given.
  explicit FlightRig(const px::ManualClock* resume = nullptr);
  ~FlightRig();
  FlightRig(const FlightRig&) = delete;
  FlightRig& operator=(const FlightRig&) = delete;

  int32_t Ready() const { return ready_; }
  pxtest::TestHost& Host() { return *host_; }
  const pxtest::TempDir& Dir() const { return dir_; }
  mcdudrv::Driver& Drv() { return *drv_; }
  void Cycle() { host_->Cycle(1); }

  SPlanner& Planner();
  SDatabase& Database();
  SSteerer& Steerer();
  SModelAv& ModelAv();
  SFcu& Fcu();
  SManettes& Manettes();
  SRadioNav& RadioNav();

  // A PLANNER field entered on side 0: the entry's result.
  int32_t Enter(int32_t lField, const mcdudrv::Value& v);
  // The pilot's ident on DATABASE's waypoint-entry field (side 0).
  bool Choose(const char* szIdent);

 private:
  pxtest::TempDir dir_;
  std::unique_ptr<pxtest::TestHost> host_;
  std::unique_ptr<mcdudrv::Driver> drv_;
  int32_t ready_ = -1;
};

}  // namespace closedloop
