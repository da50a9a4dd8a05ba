// SNd, A320 layout: ND's small shared record, a table of services that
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
  void (*SetNdActiveLeg8)();
  void (*ClrNdFlags)();
  uint8_t cEnd;
};
FMGS_RECORD_BOUNDS(SNd, cFirst, cEnd)

// ND message code, one word for both sides (SNdDisplay::lMsgCode); the
// comment names the A320 scratchpad message that sets each.
enum NdMsgCode : int32_t {
  NDM_NONE = 0,
  NDM_GPS_LOST = 1,         // 22 "GPS PRIMARY LOST"
  NDM_ACCUR_DOWN = 2,       // 27 "NAV ACCUR DOWNGRAD"
  NDM_ACCUR_UP = 3,         // 28 "NAV ACCUR UPGRAD"
  NDM_VORD_UNAVAIL = 4,     // 41 "SPECIF VOR-D UNAVAIL"
  NDM_GPS_PRIMARY = 5,      // 21 "GPS PRIMARY"
  NDM_LAST = 5
};
static_assert(NDM_LAST == nd_traits::kMsgCodeLast);
