// The sample flown once for a test suite, from take-off to the passage over
// XWA02 in cruise at FL120, and saved there: each test restores it into
// fresh modules (a FlightRig on `clock`, Restore from `dir`, the `pilot`
// copied) and flies on from there.
#pragma once
#include <memory>
#include <string>

#include "closedloop/flight_rig.h"

namespace closedloop {

struct SavedAtXwa02 {
  pxtest::TempDir dir;
  px::ManualClock clock;
  Pilot pilot;
  std::string failed;  // "" once saved, else why not
};

// Flies the sample from take-off until `stop` holds and saves it into `s`
// there, provided `ok` holds then too (else `s.failed` is `notOk`).
inline void FlyAndSave(SavedAtXwa02& s, bool (*stop)(FlightRig&), bool (*ok)(FlightRig&), const char* notOk) {
  FlightRig rig;
  if (rig.Ready() != 0) {
    s.failed = "rig not ready\n" + rig.Host().Events();
    return;
  }
  if (std::string f = s.pilot.Preflight(rig); !f.empty()) {
    s.failed = f;
    return;
  }
  s.pilot.LineUp(rig);
  for (int n = 0; n < 40 * 60 * 10 && !stop(rig); ++n) s.pilot.Step(rig);
  if (!stop(rig) || !ok(rig)) {
    s.failed = notOk;
    return;
  }
  if (rig.Host().Save(s.dir.Path(), "MEMO") != 0) s.failed = "save\n" + rig.Host().Events();
  s.clock = *rig.Host().ScriptedClock();
}

// Flies the sample to XWA02 and saves it into `s`; `cruising` tells that
// the aircraft is in the cruise there.
inline void FlyToXwa02AndSave(SavedAtXwa02& s, bool (*cruising)(FlightRig&)) {
  FlyAndSave(s, [](FlightRig& rig) { return From(rig, "XWA02"); }, cruising, "not in cruise past XWA02");
}

// The flight saved in `s` restored into a fresh rig on its clock, the pilot
// as it was there but leaving the FCU to the test (no descent, no APPR,
// no immediate exit of its own). "" restored, else why not.
inline std::string RestoreSavedAtXwa02(const SavedAtXwa02* s, std::unique_ptr<FlightRig>& rig, Pilot& pilot) {
  if (!s || !s->failed.empty()) return s ? s->failed : "nothing saved";
  rig = std::make_unique<FlightRig>(&s->clock);
  if (rig->Ready() != 0) return "rig not ready\n" + rig->Host().Events();
  if (rig->Restore(s->dir.Path(), "MEMO") != 0) return "restore\n" + rig->Host().Events();
  pilot = s->pilot;
  pilot.descend = pilot.approach = false;
  pilot.exitAsked = true;
  return "";
}

}  // namespace closedloop
