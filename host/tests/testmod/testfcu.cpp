// Builds the shared module body as number 2 with peer 4; both defines must precede the include.
#define TESTMOD_SELF 2
#define TESTMOD_PEER 4
#include "testmod_impl.h"

extern "C" {
FMGSRUN_API int32_t Fmgs02Init(int32_t code, HostRecord* host) { return ModInit(code, host); }
FMGSRUN_API int32_t Fmgs02Exec(int32_t code) { return ModExec(code); }
FMGSRUN_API int32_t Fmgs02Test(int32_t c, void* f, void* l) { return ModTest(c, f, l); }
}
