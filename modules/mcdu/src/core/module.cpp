// The MCDU's module shell: the instance's state and the three exports. The
// same library is loaded twice (MCDU.so and MCDU2.so); each copy holds its
// own state and learns at Init 1001 which instance it is.
#include "fmgs/codes.h"
#include "fmgs/module.h"
#include "mcdu/core.h"
#include "mcdu/module.h"

namespace mcdu {
namespace {
McduState g_state;
}  // namespace

McduState& State() { return g_state; }

}  // namespace mcdu

extern "C" {

MCDU_API int32_t Fmgs01Init(int32_t lCode, HostRecord* pHost) {
  mcdu::McduState& s = mcdu::State();
  switch (lCode) {
    case INIT_START:
      return mcdu::StartMcdu(s, pHost, fmgs::McduInstance(pHost, &Fmgs01Init));
    case INIT_BIND:
      return mcdu::BindMcdu(s);
    case INIT_SAVE:
      return mcdu::SaveMcdu(s);
    case INIT_RESTORE:
      // A refused file keeps the state under its own line; the screen shown
      // is redrawn from McduScreen either way, and no enter handler runs.
      mcdu::RestoreMcdu(s);
      mcdu::RedrawPage();
      return 0;
    case INIT_END:
      mcdu::EndMcdu(s);
      return 0;
    default:
      return 0;
  }
}

MCDU_API int32_t Fmgs01Exec(int32_t lCode) {
  mcdu::ExecMcdu(mcdu::State(), lCode);
  return 0;
}

MCDU_API int32_t Fmgs01Test(int32_t lCaller, void* pFirst, void* pLast) {
  return mcdu::TestMcdu(mcdu::State(), lCaller, pFirst, pLast);
}

#ifdef FMGS_EDITION_A320
// The page dumps' writers, supplied by a documentation or test tool.
MCDU_API void Fmgs01SetDumpWriters(McduDumpHeaderFn pfHeader, McduDumpPageFn pfPage,
                                   McduDumpBodyFn pfBody) {
  mcdu::SetDumpWriters(pfHeader, pfPage, pfBody);
}
#endif

}  // extern "C"
