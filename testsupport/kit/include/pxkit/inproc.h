// COMPUTE and MODELAV linked into the test program: the real modules,
// entered into an in-process host without loading their libraries. A test
// links pxoutsidefakes (A330/A340) or pxoutsidefakes_a320.
#pragma once
#include "pxtest/test_host.h"

namespace pxkit {

void AddCompute(pxtest::TestHost& host);
void AddModelAv(pxtest::TestHost& host);

}  // namespace pxkit
