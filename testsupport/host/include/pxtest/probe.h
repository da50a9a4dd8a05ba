// A probe module for the in-process test host: registered under a module
// number the test does not load otherwise, it publishes an empty record and
// at Init 1005 runs the test's bind routine with its module side, so the
// test takes (and then reads and calls) the records of the neighbours it
// binds. One probe at a time per process.
//
//   SCompute* cmp = nullptr;
//   pxtest::AddProbe(host, [](fmgs::ModuleSide& p) { return p.Bind(fmgs::kModCompute, &g_cmp); });
//   host.Start(); host.Bind();   // g_cmp is COMPUTE's record
#pragma once
#include <cstdint>

#include "fmgs/module.h"
#include "fmgs/modules.h"
#include "pxtest/test_host.h"

namespace pxtest {

using ProbeBindFn = int32_t (*)(fmgs::ModuleSide& probe);
void AddProbe(TestHost& host, ProbeBindFn bind, int32_t number = fmgs::kModSteerer);

}  // namespace pxtest
