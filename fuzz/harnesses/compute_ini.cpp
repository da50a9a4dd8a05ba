// COMPUTE's keys of FMGS.INI ([COMPUTE] magvar, magvarvalue, magpolelat,
// magpolelong), read at its start under the in-process host from any bytes:
// the magnetic variation it then serves is a finite angle everywhere.
// Invariant: the served variation finite everywhere.
#include <cmath>
#include <filesystem>
#include <string>

#include "fmgs/module.h"
#include "pxfuzz/fuzz.h"
#include "pxkit/inproc.h"
#include "pxtest/probe.h"
#include "pxtest/test_host.h"
#include "records/compute.h"

namespace {
SCompute* g_cmp = nullptr;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string root = pxfuzz::ScratchFile("root");
  std::string ini(reinterpret_cast<const char*>(data), size);
  // The host's own debug output stays off whatever the bytes say.
  ini = "[DEBUG]\r\noutput=none\r\n" + ini;
  {
    pxtest::TestHost::Options options;
    options.installMci = false;
    std::filesystem::create_directories(root);
    PXFUZZ_CHECK(pxfuzz::Write(root + "/FMGS.INI", ini));
    pxtest::TestHost host(root, options);
    pxkit::AddCompute(host);
    pxtest::AddProbe(host, [](fmgs::ModuleSide& p) { return p.Bind(fmgs::kModCompute, &g_cmp); });
    g_cmp = nullptr;
    host.Start();
    if (host.Bind() == 0 && g_cmp) {
      static const double kPoints[][2] = {{0, 0},       {5400, 0},    {-5400, 0},   {2700, 10800},
                                          {-2700, -10800}, {3000, 600}, {5399.9, 179}, {-1, 21599}};
      for (const auto& p : kPoints) {
        const double v = g_cmp->CalcMagVar(p[0], p[1]);
        PXFUZZ_CHECK(std::isfinite(v) && std::fabs(v) <= 360.0);
      }
    }
    host.End();
  }
  return 0;
}
