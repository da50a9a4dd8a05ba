// The whole system in the in-process test host for a flight: DATABASE.so on
// the sample navigation database, PLANNER, STEERER, MODELAV and COMPUTE in
// process, the FCU, MANETTES, PFD, RADIONAV, IHM and ND stand-in libraries,
// and MCDU.so and MCDU2.so on their headless drivers; 0.1 s cycles on the scripted clock. The pilot enters the
// preflight through PLANNER's fields and services (the MCDU call driver) and
// flies through the stand-ins' records. The pilot of the whole flight (take-off
// to landing, a hold at XWA03 left after two laps) flies it in the flight test
// and in the closed-loop benchmark.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "mcdudrv/driver.h"
#include "mcduv/control.h"
#include "navdb/navdb.h"
#include "px/clock.h"
#include "pxtest/test_host.h"
#include "records/fcu.h"
#include "records/manettes.h"
#include "records/mcdu.h"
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
  SMcdu& Mcdu(int32_t side);
  mcduv::Control& Screen(int32_t side) { return *screen_[side == 1 ? 1 : 0]; }

  // A PLANNER field entered on side 0: the entry's result.
  int32_t Enter(int32_t lField, const mcdudrv::Value& v);
  // The pilot's ident on DATABASE's waypoint-entry field (side 0).
  bool Choose(const char* szIdent);

 private:
  pxtest::TempDir dir_;
  std::unique_ptr<pxtest::TestHost> host_;
  std::unique_ptr<mcdudrv::Driver> drv_;
  std::unique_ptr<mcduv::Control> screen_[2];
  int32_t ready_ = -1;
};

// The pilot of the flight from XAOR 09L to the ILS 36 at XADS: the preflight
// through PLANNER's fields and services, then, each cycle, the FCU and
// MANETTES by what the aircraft and the FMA show. Plain data, so that a
// restored flight resumes with the pilot's memory of what was done.
struct Pilot {
  static constexpr int32_t kCrzFl = 120;
  static constexpr int32_t kApEngAltFt = 1000;
  static constexpr double kApprAltFt = 3000.0;  // the I36 at its first fix, XTM01
  static constexpr int kLapsBeforeExit = 2;
  static constexpr int32_t kCallout2000 = 2, kCallout5 = 14;  // host record callout slots

  // FROM/TO, runway 09L with XSID1, the ILS 36 with XSTR1 (their
  // discontinuities cleared), ALIGN IRS, the cruise level, weights and the
  // take-off data: "" when all went in, else what did not.
  std::string Preflight(FlightRig& rig);
  // HOLD at XWA03 (LAT REV, HOLD page) inserted from the temporary plan;
  // "" or what failed.
  std::string HoldAtXwa03(FlightRig& rig);
  // Engines running, flaps 1, lined up on 09L's threshold, FCU altitude at
  // the cruise level, the height callouts from 2000 ft down.
  void LineUp(FlightRig& rig);
  // The pilot's actions of one cycle.
  void Act(FlightRig& rig);
  // After a cycle: passages over the hold fix counted; true in the cycle the
  // immediate exit was asked (its result in exitResult).
  bool CountHold(FlightRig& rig);
  // One cycle: act, run, count; true as CountHold.
  bool Step(FlightRig& rig) {
    Act(rig);
    rig.Cycle();
    return CountHold(rig);
  }

  bool descend = false;   // the approach altitude pushed once the hold is left
  bool approach = false;  // the approach push-button and flaps by speed
  int fixPassages = 0, prevHoldPhase = 0;
  bool exitAsked = false;
  int32_t exitResult = 0;
};

}  // namespace closedloop
