// SNd, A330/A340 layout: ND's small shared record, a table of services that
// the MCDU, PLANNER and STEERER call.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/include/fmgs/shared_record.h"
#include "records/nd_traits.h"

struct SNd {
  SharedRecordHeader Header;  // address of cFirst, address of cEnd
  uint8_t cFirst;
  void (*ClrNdMsgs)();
  void (*NdMsgRemoved)(int32_t lMsg);
  void (*NdMsgPosted)(int32_t lMsg);
  void (*TakeNdNextLeg)();
  void (*ClrNdActiveLeg)();
  uint8_t cEnd;
};
FMGS_RECORD_BOUNDS(SNd, cFirst, cEnd)

// ND message codes, shown in SNdDisplay::lMsgCode; the comment names the
// scratchpad message (or PLANNER's 63) that sets each.
enum NdMsgCode : int32_t {
  NDM_NONE = 0,
  NDM_BACKUP_PLAN = 1,      // 63, back-up flight plan made
  NDM_CHECK_NORTH_REF = 2,  // 8
  NDM_GPS_LOST = 3,         // 25 "GPS PRIMARY LOST"
  NDM_ACCUR_DOWN = 4,       // 32
  NDM_ACCUR_UP = 5,         // 33
  NDM_SELECT_TRUE = 6,      // 45
  NDM_VORD_UNAVAIL = 7,     // 52
  NDM_GPS_PRIMARY = 8,      // 24
  NDM_LAST = 8
};
static_assert(NDM_LAST == nd_traits::kMsgCodeLast);
