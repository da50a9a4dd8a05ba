// SManettes (both editions): the thrust levers' shared record. The module is outside the
// system; the modules of this system only bind it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/include/fmgs/shared_record.h"

struct SManettes {
  SharedRecordHeader Header;  // address of cFirst, address of cEnd
  uint8_t cFirst;
  double dLever[2];           // thrust-lever angles, degrees
  int32_t lEngineRunning[2];
  int32_t lFlapsLever;        // flaps lever detent, 0 up
  uint8_t cEnd;
};
FMGS_RECORD_BOUNDS(SManettes, cFirst, cEnd)
