// ND's entry points (module 5) and the display-driver entry points it binds.
#pragma once
#include <cstdint>

#include "fmgs/host_record.h"
#include "records/nd_display.h"

#define ND_API __attribute__((visibility("default")))

extern "C" {
ND_API int32_t Fmgs05Init(int32_t lCode, HostRecord* pHost);
ND_API int32_t Fmgs05Exec(int32_t lCode);
ND_API int32_t Fmgs05Test(int32_t lCaller, void* pFirst, void* pLast);
}

// A display driver's two entries: Nd00Init (1001 start, the driver writing
// its window position into the record's first two floats; 1000 end) and
// Nd00Exec(0), once per cycle after the record was filled for its side.
using Nd00InitFn = int32_t (*)(int32_t lCode, HostRecord* pHost, SNdDisplay* pRecord);
using Nd00ExecFn = int32_t (*)(int32_t lArg);

namespace nd {
// Forgets the drivers and the binding (for in-process hosts that start the
// module more than once).
void ResetModuleForTests();
}  // namespace nd
