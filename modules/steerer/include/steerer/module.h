// STEERER's entry points (module 8).
#pragma once
#include <cstdint>

#include "fmgs/host_record.h"
#include "steerer/core.h"

#define STEERER_API __attribute__((visibility("default")))

extern "C" {
STEERER_API int32_t Fmgs08Init(int32_t lCode, HostRecord* pHost);
STEERER_API int32_t Fmgs08Exec(int32_t lCode);
STEERER_API int32_t Fmgs08Test(int32_t lCaller, void* pFirst, void* pLast);
}

namespace steerer {
// The module's one STEERER (for tests that link the shell in process).
Steerer& Instance();
// Cycles run since the binding completed (the steps come with their issues).
int32_t WorkingCycles();
}  // namespace steerer
