// SManettes (both editions): the thrust levers', flaps' and switches' shared record.
// The module is outside the system; the modules of this system read it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/include/fmgs/shared_record.h"

// Thrust-lever detents of lLeverPos.
enum ManettesDetent : int32_t {
  LEVER_REVERSE = -1, LEVER_IDLE = 0, LEVER_CLB = 1, LEVER_FLX_MCT = 2, LEVER_TOGA = 3
};

struct SManettes {
  SharedRecordHeader Header;  // address of cFirst, address of cEnd
  uint8_t cFirst;
  int32_t lLeverPos[2];       // ManettesDetent of lever 1 and lever 2
  int32_t lEngineRunning[2];  // engines 1 and 2 (lEngRunning1, lEngRunning2): 1 running
  int32_t lAthrOffPb[2];      // A-THR disconnect button of lever 1 and 2: 1 pressed
  int32_t lFlapsLever;        // 0 up, 1 to 4
  int32_t lSpdBrkLever;       // 0 retracted, 1 to 4
  int32_t lNorthRefSw;        // 1 true north selected
  int32_t lGearDown;          // 1 gear down
  uint8_t cEnd;
};
FMGS_RECORD_BOUNDS(SManettes, cFirst, cEnd)
