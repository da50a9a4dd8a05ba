// RADIONAV's A320 state file 17 from any bytes, through the transfer
// routine the lesson-plan checker and the A320 RADIONAV stand-in share.
// Invariant: a refused file leaves the record and variables as they were; a
// taken one is within its ranges and its 3.2 save reads back to the same
// save.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "fmgs/codes.h"
#include "fmgs/fmgsrun.h"
#include "pxfuzz/fuzz.h"
#include "standins/radionav_state.h"

namespace {

HostRecord& Host() {
  static HostRecord h{};
  static bool started = false;
  if (!started) {
    std::snprintf(h.szStateDir, sizeof h.szStateDir, "%s", pxfuzz::Scratch().c_str());
    std::snprintf(h.szStatePrefix, sizeof h.szStatePrefix, "MEMO");
    h.lOsKind = 8192;
    Fmgs00Init(INIT_START, &h);
    h.lSecOfDay = 43200;
    started = true;
  }
  return h;
}

// A known state to tell a refusal from a restore.
void Known() {
  radnavstate::InitRadioNavRecord(&Host());
  radnavstate::RadioNavImage& r = radnavstate::Ctx().rec;
  radnavstate::SetNavAid(r, 0, "KVOR", "KK");
  radnavstate::SetIls(r, 1, "KILS", "KK");
  radnavstate::SetDesel(r, 0, "KDS", "KK", 6);
  r.lNbDeselNavaids = 1;
  r.dLocDev = 0.25;
}

std::string Saved() {
  PXFUZZ_CHECK(radnavstate::LoadRadioNavState(1003) == 0);
  return pxfuzz::Read(pxfuzz::ScratchFile("MEMO17.BIN"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Host();
  Known();
  const std::string before = Saved();
  PXFUZZ_CHECK(before.size() == radnavstate::kSaveSize);
  PXFUZZ_CHECK(pxfuzz::Write(pxfuzz::ScratchFile("MEMO17.BIN"), data, size));
  if (radnavstate::LoadRadioNavState(1004) != 0) {
    PXFUZZ_CHECK(Saved() == before);
    return 0;
  }
  const radnavstate::RadioNavImage& r = radnavstate::Ctx().rec;
  PXFUZZ_CHECK(r.lNbDeselNavaids >= 0 && r.lNbDeselNavaids <= 6);
  PXFUZZ_CHECK(std::isfinite(r.dLocDev) && std::isfinite(r.dGsDev));
  for (int32_t k = 0; k < radnavstate::kNavAids; ++k)
    PXFUZZ_CHECK(radnavstate::NavAidIdent(r, k).size() <= 5);
  const std::string first = Saved();
  PXFUZZ_CHECK(radnavstate::LoadRadioNavState(1004) == 0);
  PXFUZZ_CHECK(Saved() == first);
  return 0;
}
