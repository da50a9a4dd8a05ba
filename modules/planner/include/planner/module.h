// PLANNER's entry points (module 10).
#pragma once
#include <cstdint>

#include "fmgs/host_record.h"

#define PLANNER_API __attribute__((visibility("default")))

extern "C" {
PLANNER_API int32_t Fmgs10Init(int32_t lCode, HostRecord* pHost);
PLANNER_API int32_t Fmgs10Exec(int32_t lCode);
PLANNER_API int32_t Fmgs10Test(int32_t lCaller, void* pFirst, void* pLast);
}

namespace planner {
// Forgets the binding and the cycle timers (for in-process hosts that start
// the module more than once).
void ResetModuleForTests();
}  // namespace planner
