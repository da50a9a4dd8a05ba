// Builds the same body as number 4 with peer 2, so the two modules name each other.
#define TESTMOD_SELF 4
#define TESTMOD_PEER 2
#include "testmod_impl.h"

extern "C" {
FMGSRUN_API int32_t Fmgs04Init(int32_t code, HostRecord* host) { return ModInit(code, host); }
FMGSRUN_API int32_t Fmgs04Exec(int32_t code) { return ModExec(code); }
FMGSRUN_API int32_t Fmgs04Test(int32_t c, void* f, void* l) { return ModTest(c, f, l); }
}
