// SIhm (both editions): the trainer interface's shared record, as far as the
// modules of this system read it. IHM is outside the system; its other
// members are its own.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/include/fmgs/shared_record.h"

struct SIhm {
  SharedRecordHeader Header;  // address of cFirst, address of cEnd
  uint8_t cFirst;
  uint16_t wIhmOption;        // 1: the trainer's engine option (single-lever climb test)
  uint8_t cEnd;
};
FMGS_RECORD_BOUNDS(SIhm, cFirst, cEnd)
