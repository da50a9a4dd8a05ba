// The capturing ND display driver (see ndcap/capture.h).
#include <time.h>

#include "fmgs/host_record.h"
#include "ndcap/capture.h"

#define NDCAP_API extern "C" __attribute__((visibility("default")))

namespace {
ndcap::CaptureState g_state;
// ND hands the record's address at Nd00Init only and rewrites it in place.
SNdDisplay* g_record = nullptr;

uint64_t NowNs() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  // The cast widens the seconds before the multiplication; 2 s and 5 ns give 2000000005.
  return static_cast<uint64_t>(ts.tv_sec) * 1000000000u + static_cast<uint64_t>(ts.tv_nsec);
}
}  // namespace

NDCAP_API ndcap::CaptureState* NdCap00State() { return &g_state; }

NDCAP_API int32_t Nd00Init(int32_t lCode, HostRecord* pHost, SNdDisplay* pRecord) {
  if (lCode == 1000) {
    ++g_state.lEnds;
    g_record = nullptr;
    return 0;
  }
  if (lCode != 1001) return 0;
  // Counted and copied ahead of the refusal check, so a refused start also shows in lStarts and
  // AtStart, but its record gets no position.
  ++g_state.lStarts;
  g_state.lPilotSideAtStart = pHost ? pHost->lPilotSide : -1;
  if (pRecord) g_state.AtStart = *pRecord;
  if (g_state.lRefuseStart) return 1;
  g_record = pRecord;
  if (pRecord) {
    pRecord->fWinX = g_state.fStartPos[0];
    pRecord->fWinY = g_state.fStartPos[1];
  }
  return 0;
}

NDCAP_API int32_t Nd00Exec(int32_t) {
  ++g_state.lExecs;
  g_state.uLastExecNs = NowNs();
  // After a 1000 call g_record is null, so Last keeps its content while lExecs goes on counting.
  if (g_record && g_state.lKeepLast) g_state.Last = *g_record;
  // Runs after the copy, so Last does not hold what the callback changes in the record.
  if (g_state.pAfterExec) g_state.pAfterExec(g_state.pAfterExecArg);
  return 0;
}
