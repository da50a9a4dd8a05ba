// STEERER's state file under mutation (Init 1004): one input is one file's
// bytes, restored into a started and bound STEERER among in-process fakes.
// A refused file must leave the state as it was, under one events-board
// line. A taken one must be one the module can run on: two cycles follow,
// after which every number STEERER publishes to the MCDU, FCU and PFD is
// finite, and the state saves and restores to the same bytes.
//
// One rig serves the whole process; each input is one restore of STEERER
// through the host services. The events board is emptied before each
// input, so that looking for the refusal line reads one input's lines.
// Invariant: refused keeps state; taken finite, runs 2 cycles, re-reads the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "pxfuzz/fuzz.h"
#include "pxtest/steerer_rig.h"

namespace {

// One rig for the process, never destroyed: libraries the host loads stay
// mapped, as libFuzzer's coverage counters need. Its first save names the
// state folder in the host record.
pxtest::SteererRig& TheRig() {
  static pxtest::SteererRig* rig = [] {
    auto* r = new pxtest::SteererRig;
    PXFUZZ_CHECK(r->StartAndBind() == 0);
    PXFUZZ_CHECK(r->Save() == 0);
    return r;
  }();
  return *rig;
}

bool PublishedFinite(const SSteerer& r) {
  for (double d : {r.dSpdTarget, r.dLatTarget, r.dVertTarget, r.dAltTarget, r.dHoldEntryAngle, r.dVertDev,
                   r.dXtk, r.dDistToGo, r.dGuidCourse, r.dDistToLand, r.dTurnAnticip, r.dMagVar, r.dHoldLegDist,
                   r.dHoldInbound, r.dHoldTurnRadius, r.dHoldExitLegDist, r.dHoldLapEndMin})
    if (!std::isfinite(d)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pxtest::SteererRig& rig = TheRig();
  steerer::Steerer& st = rig.St();
  PXFUZZ_CHECK(pxfuzz::Write(rig.Host().Root() + "/FMGS.EVT", ""));
  const std::vector<uint8_t> before = steerer::StateBytes(st);
  PXFUZZ_CHECK(pxfuzz::Write(rig.StatePath(), data, size));
  PXFUZZ_CHECK(steerer::RestoreState(st) == 0);  // STEERER's restore always answers 0
  const std::vector<uint8_t> after = steerer::StateBytes(st);
  if (rig.Host().Events().find("STEERER state file refused") != std::string::npos) {
    PXFUZZ_CHECK(after == before);
    rig.Log().Clear();
    return 0;
  }
  // what was taken is published as it is, then runs: finite numbers both
  // times, and it saves and restores the same
  PXFUZZ_CHECK(PublishedFinite(st.rec));
  rig.Cycle(2);
  PXFUZZ_CHECK(PublishedFinite(st.rec));
  const std::vector<uint8_t> cycled = steerer::StateBytes(st);
  PXFUZZ_CHECK(steerer::RestoreFromBytes(st, cycled.data(), cycled.size()).empty());
  PXFUZZ_CHECK(steerer::StateBytes(st) == cycled);
  // the fakes' call log emptied: each input frees what it allocated, so that
  // the leak check runs only where memory is really kept
  rig.Log().Clear();
  return 0;
}
