/*
 * Puts one process-wide probe module into a test host: its start publishes a static record, and
 * its bind hands the module side to the test's routine.
 */
#include "pxtest/probe.h"

namespace {
struct ProbeRecord {
  SharedRecordHeader Header;
  int32_t lFirst;
  int32_t lLast;
};
}  // namespace
FMGS_RECORD_BOUNDS(ProbeRecord, lFirst, lLast)

namespace {
ProbeRecord g_rec;
fmgs::ModuleSide g_side(fmgs::kModSteerer);
pxtest::ProbeBindFn g_bind = nullptr;

int32_t ProbeInit(int32_t code, HostRecord* host) {
  if (code == INIT_START) return g_side.Start(host, &g_rec);
  if (code == INIT_BIND) return g_bind ? g_bind(g_side) : 0;
  return 0;
}
int32_t ProbeExec(int32_t) { return 0; }
int32_t ProbeTest(int32_t c, void* f, void* l) { return g_side.Test(c, f, l); }
}  // namespace

namespace pxtest {

void AddProbe(TestHost& host, ProbeBindFn bind, int32_t number) {
  // Set before the host can send any Init, replacing the number g_side was built with.
  g_side.SetNumber(number);
  g_bind = bind;
  host.AddFunctions(number, ProbeInit, ProbeExec, ProbeTest);
}

}  // namespace pxtest
