// MODELAV's restore (Init 1004) under the in-process host: the bytes are its
// state file (14, version 2 or 1). A refused file keeps the aircraft as it
// was (a save before and after gives the same bytes); an accepted one saves
// back as read (a version-1 file with the version-2 members added); and
// the aircraft then flies a cycle with finite values.
// Invariant: refused keeps state; taken reads back the same and flies finite.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "fmgs/module.h"
#include "pxfuzz/fuzz.h"
#include "pxkit/inproc.h"
#include "pxtest/probe.h"
#include "pxtest/test_host.h"
#include "records/modelav.h"

namespace {

SModelAv* g_av = nullptr;

// One host for the process (never destroyed: modules stay registered to the
// end); its folders are in the scratch folder, which goes at exit.
struct Host {
  std::string root = pxfuzz::ScratchFile("root"), before = pxfuzz::ScratchFile("before"),
              in = pxfuzz::ScratchFile("in"), after = pxfuzz::ScratchFile("after");
  std::unique_ptr<pxtest::TestHost> host;
};

Host& TheHost() {
  static Host* h = [] {
    auto* p = new Host;
    for (const std::string* d : {&p->root, &p->before, &p->in, &p->after})
      std::filesystem::create_directories(*d);
    pxtest::WriteFile(p->root + "/FMGS.INI", "[DEBUG]\noutput=none\n");
    p->host = std::make_unique<pxtest::TestHost>(p->root);
    p->host->UseScriptedClock(0.5);
    pxkit::AddModelAv(*p->host);
    pxtest::AddProbe(
        *p->host, [](fmgs::ModuleSide& m) { return m.Bind(fmgs::kModModelAv, &g_av); },
        fmgs::kModIhm);  // a module MODELAV does not bind
    PXFUZZ_CHECK(p->host->Start() == 0);
    PXFUZZ_CHECK(p->host->Bind() == 0 && g_av);
    return p;
  }();
  return *h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Host& h = TheHost();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  PXFUZZ_CHECK(h.host->Save(h.before, "MEMO") == 0);
  const std::string before = pxfuzz::Read(h.before + "/MEMO14.BIN");
  PXFUZZ_CHECK(pxfuzz::Write(h.in + "/MEMO14.BIN", bytes));

  const int32_t r = h.host->Restore(h.in, "MEMO");
  PXFUZZ_CHECK(h.host->Save(h.after, "MEMO") == 0);
  const std::string after = pxfuzz::Read(h.after + "/MEMO14.BIN");
  // A version-1 file (264 bytes) saves back as version 2: the same state,
  // the version-2 members after it.
  constexpr size_t kSize1 = 264, kSize2 = 292;
  const bool sameState = after == bytes || (bytes.size() == kSize1 && after.size() == kSize2 &&
                                            after.compare(4, kSize1 - 4, bytes, 4) == 0);
  PXFUZZ_CHECK(r == 0 ? sameState : after == before);

  h.host->Cycle(1);
  const double values[] = {g_av->dLatitude, g_av->dLongitude, g_av->dAltitude, g_av->dPressAlt,
                           g_av->dHeading,  g_av->dTrack,     g_av->dCas,      g_av->dTas,
                           g_av->dMach,     g_av->dGroundSpeed, g_av->dVertSpd, g_av->dFob,
                           g_av->dGrossWeight, g_av->dVls,    g_av->dTurnRadius};
  for (double v : values) PXFUZZ_CHECK(std::isfinite(v));
  return 0;
}
