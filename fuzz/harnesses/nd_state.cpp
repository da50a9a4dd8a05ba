// ND's state file under mutation (Init 1004): one input is one file's bytes,
// restored into a started and bound ND (both sides, capturing drivers) among
// in-process fakes; built on each edition's rig (nd_state, nd_state_a320). A refused file keeps the state; a taken one runs two
// cycles, whose frames hold finite numbers, and saves and restores the same.
// Invariant: refused keeps state; taken runs 2 cycles, finite frames, re-reads the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "nd/core.h"
#include "ndrig/rig.h"
#include "pxfuzz/fuzz.h"

namespace {

// One rig for the process, never destroyed: the drivers it loads stay
// mapped, as libFuzzer's coverage counters need.
ndrig::NdRig& TheRig() {
  static ndrig::NdRig* rig = [] {
    auto* r = new ndrig::NdRig;
    r->Hr().lPilotSide = 2;
    r->Load(-1, true);
    PXFUZZ_CHECK(r->Start() == 0 && r->Bind() == 0);
    r->SetFlyingDefaults();
    return r;
  }();
  return *rig;
}

// ND's state as its own file, written under `prefix`.
std::string NdFile(ndrig::NdRig& rig, const std::string& folder, const char* prefix) {
  HostRecord& h = rig.Hr();
  std::snprintf(h.szStateDir, sizeof h.szStateDir, "%s", folder.c_str());
  std::snprintf(h.szStatePrefix, sizeof h.szStatePrefix, "%s", prefix);
  return folder + "/" + prefix + "13.BIN";
}
std::string Saved(ndrig::NdRig& rig, const std::string& folder) {
  const std::string path = NdFile(rig, folder, "OUT");
  PXFUZZ_CHECK(nd::SaveNdState(rig.Nd()) == 0);
  return pxfuzz::Read(path);
}

// The numbers of a frame the display drivers draw from.
bool FrameFinite(const SNdDisplay& d) {
  for (double v : {double{d.fAcX}, double{d.fAcY}, double{d.fWindAngle}, double{d.fHdgBug},
                   double{d.fCompassPhase}, double{d.fDriftAngle}, d.CurLeg.dRadiusPx, d.CurLeg.dArcFrom,
                   d.CurLeg.dArcTo, d.NextLeg.dRadiusPx, d.NextLeg.dArcFrom, d.NextLeg.dArcTo})
    if (!std::isfinite(v)) return false;
#ifndef FMGS_EDITION_A320
  if (!std::isfinite(d.dEnergyPx)) return false;
#endif
  return true;
}

}  // namespace

// A refused file keeps ND's state; a taken one builds frames of finite
// numbers for two cycles, and its state saves and restores to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ndrig::NdRig& rig = TheRig();
  static const std::string folder = [] {
    const std::string f = pxfuzz::ScratchFile("states");
    std::filesystem::create_directories(f);
    return f;
  }();
  const std::string before = Saved(rig, folder);
  PXFUZZ_CHECK(pxfuzz::Write(NdFile(rig, folder, "FUZZ"), data, size));
  const int32_t r = nd::RestoreNdState(rig.Nd());
  const std::string after = Saved(rig, folder);
  if (r != 0) {
    PXFUZZ_CHECK(after == before);
    return 0;
  }
  rig.Host().Cycle(2);
  PXFUZZ_CHECK(FrameFinite(rig.Disp()));
  const std::string cycled = Saved(rig, folder);
  PXFUZZ_CHECK(pxfuzz::Write(NdFile(rig, folder, "FUZZ"), cycled));
  PXFUZZ_CHECK(nd::RestoreNdState(rig.Nd()) == 0);
  PXFUZZ_CHECK(Saved(rig, folder) == cycled);
  return 0;
}
