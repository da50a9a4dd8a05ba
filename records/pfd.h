// SPfd (both editions): the primary flight display's shared record, as far as the
// modules of this system call it. The PFD is outside the system (module 4).
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/include/fmgs/shared_record.h"

struct SPfd {
  SharedRecordHeader Header;  // address of cFirst, address of cEnd
  uint8_t cFirst;
  void (*PfdSetLatMode)(int32_t lMode);
  void (*PfdReset)();
  void (*PfdBaroReset)(int32_t lSide);
  void (*PfdBaroAlert)(int32_t lSide);
  void (*PfdStdReminder)(int32_t lMode);
  uint8_t cEnd;
};
FMGS_RECORD_BOUNDS(SPfd, cFirst, cEnd)
