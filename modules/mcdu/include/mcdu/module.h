// The MCDU's entry points (module 1, and module 15 for the second copy,
// MCDU2.so, which exports the same names).
#pragma once
#include <cstdint>

#include "fmgs/host_record.h"
#ifdef FMGS_EDITION_A320
#include "records/mcdu_dump_a320.h"
#endif

#define MCDU_API __attribute__((visibility("default")))

extern "C" {
MCDU_API int32_t Fmgs01Init(int32_t lCode, HostRecord* pHost);
MCDU_API int32_t Fmgs01Exec(int32_t lCode);
MCDU_API int32_t Fmgs01Test(int32_t lCaller, void* pFirst, void* pLast);
#ifdef FMGS_EDITION_A320
MCDU_API void Fmgs01SetDumpWriters(McduDumpHeaderFn pfHeader, McduDumpPageFn pfPage,
                                   McduDumpBodyFn pfBody);
#endif
}
