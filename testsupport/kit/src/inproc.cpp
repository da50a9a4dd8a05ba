/*
 * Gives the host the addresses of each module's Init, Exec and Test functions, declared here with
 * C linkage, so a program that links this code must also link the definitions of all six.
 */
#include "pxkit/inproc.h"

#include "fmgs/modules.h"

extern "C" {
int32_t Fmgs11Init(int32_t code, HostRecord* host);
int32_t Fmgs11Exec(int32_t code);
int32_t Fmgs11Test(int32_t caller, void* first, void* last);
int32_t Fmgs06Init(int32_t code, HostRecord* host);
int32_t Fmgs06Exec(int32_t code);
int32_t Fmgs06Test(int32_t caller, void* first, void* last);
}

namespace pxkit {

void AddCompute(pxtest::TestHost& host) {
  host.AddFunctions(fmgs::kModCompute, Fmgs11Init, Fmgs11Exec, Fmgs11Test);
}

void AddModelAv(pxtest::TestHost& host) {
  host.AddFunctions(fmgs::kModModelAv, Fmgs06Init, Fmgs06Exec, Fmgs06Test);
}

}  // namespace pxkit
