// The MCDU's state file under mutation (Init 1004): one input is one file's
// bytes, restored into MCDU 1 on the page rig (the real MCDU with PLANNER,
// DATABASE, COMPUTE and MODELAV beside it). A refused file must leave the
// state as it was, under one events-board line. A taken one must be one the
// module can run on: two cycles follow and then one key of each line-select
// row (1L to 6L), as a trainee would press after the restore; then the
// record's numbers are finite and the state saves and restores to the same
// bytes.
//
// One rig serves the whole process; each input is one restore of MCDU 1
// through its Init. The events board is emptied before each input.
// Invariant: refused keeps state; taken runs 2 cycles and 6 keys, finite, re-reads the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fmgs/codes.h"
#include "mcdurig/page_rig.h"
#include "pxfuzz/fuzz.h"

namespace {

// One rig for the process, never destroyed: libraries it loads stay mapped,
// as libFuzzer's coverage counters need. Its first save names the state
// folder in the host record.
pxtest::McduPageRig& TheRig() {
  static pxtest::McduPageRig* rig = [] {
    pxtest::McduPageRig::Options o;
    o.bSecondMcdu = false;
    auto* r = new pxtest::McduPageRig(navdb::SampleNavDb(), o);
    PXFUZZ_CHECK(r->Ready() == 0);
    PXFUZZ_CHECK(r->SaveAll("MEMO") == 0);
    return r;
  }();
  return *rig;
}

// MCDU 1's Init with the state prefix given (its file <prefix>01.BIN).
int32_t McduInit(pxtest::McduPageRig& rig, int32_t code, const char* prefix) {
  HostRecord& h = rig.Host().Record();
  std::snprintf(h.szStatePrefix, sizeof h.szStatePrefix, "%s", prefix);
  return h.Mcdu.pfnInit[0](code, &h);
}
std::string FileOf(pxtest::McduPageRig& rig, const char* prefix) {
  return rig.StateFolder() + "/" + prefix + "01.BIN";
}
// MCDU 1's state as its own file.
std::string Saved(pxtest::McduPageRig& rig) {
  PXFUZZ_CHECK(McduInit(rig, INIT_SAVE, "OUT") == 0);
  return pxfuzz::Read(FileOf(rig, "OUT"));
}

}  // namespace

// MCDU 1's state as the last input left it: a refusal keeps it, a restore
// taken leaves what its round trip checked.
static std::string& Current(pxtest::McduPageRig& rig) {
  static std::string state = Saved(rig);
  return state;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pxtest::McduPageRig& rig = TheRig();
  PXFUZZ_CHECK(pxfuzz::Write(rig.Host().Root() + "/FMGS.EVT", ""));
  std::string& before = Current(rig);
  PXFUZZ_CHECK(pxfuzz::Write(FileOf(rig, "IN"), data, size));
  const int32_t r = McduInit(rig, INIT_RESTORE, "IN");
  const std::string after = Saved(rig);
  if (r != 0) {
    PXFUZZ_CHECK(rig.Host().Events().find("MCDU state file refused") != std::string::npos ||
                 rig.Host().Events().find("2004") != std::string::npos);
    PXFUZZ_CHECK(after == before);
    return 0;
  }
  // what was taken runs and takes the keys of each row
  rig.Idle(2);
  PXFUZZ_CHECK(rig.Keys(0, "<1L><2L><3L><4L><5L><6L>"));
#ifndef FMGS_EDITION_A320
  PXFUZZ_CHECK(std::isfinite(rig.Mcdu(0).dBupTime));
#endif
  const std::string cycled = Saved(rig);
  PXFUZZ_CHECK(pxfuzz::Write(FileOf(rig, "IN"), cycled));
  PXFUZZ_CHECK(McduInit(rig, INIT_RESTORE, "IN") == 0);
  PXFUZZ_CHECK(Saved(rig) == cycled);
  before = cycled;
  return 0;
}
