// SNd, A320 layout: ND's small shared record, a table of services that
// the MCDU, PLANNER and STEERER call.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/include/fmgs/shared_record.h"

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
