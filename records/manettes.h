// SManettes: the thrust levers', flaps' and switches' shared record, one
// layout per edition: the A330/A340 record has a word per engine, the A320
// record one word for the engines. The module is outside the system; the
// modules of this system read it.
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
#ifdef FMGS_EDITION_A320
  int32_t lEngRunning;        // the engines: 1 running
#else
  int32_t lEngineRunning[2];  // engines 1 and 2 (lEngRunning1, lEngRunning2): 1 running
#endif
  int32_t lAthrOffPb[2];      // A-THR disconnect button of lever 1 and 2: 1 pressed
  int32_t lFlapsLever;        // 0 up, 1 to 4
  int32_t lSpdBrkLever;       // 0 retracted, 1 to 4
  int32_t lNorthRefSw;        // 1 true north selected
  int32_t lGearDown;          // 1 gear down
  uint8_t cEnd;
};
FMGS_RECORD_BOUNDS(SManettes, cFirst, cEnd)

// Engine i's running word (0 or 1), in the A320 record the one word of both.
inline int32_t ManettesEngineWord(const SManettes& m, int32_t i) {
#ifdef FMGS_EDITION_A320
  (void)i;
  return m.lEngRunning;
#else
  return m.lEngineRunning[i == 1 ? 1 : 0];
#endif
}
inline void SetManettesEngineWord(SManettes& m, int32_t i, int32_t lValue) {
#ifdef FMGS_EDITION_A320
  (void)i;
  m.lEngRunning = lValue;
#else
  m.lEngineRunning[i == 1 ? 1 : 0] = lValue;
#endif
}
// Number of engine words the record holds.
#ifdef FMGS_EDITION_A320
inline constexpr int32_t kManettesEngineWords = 1;
#else
inline constexpr int32_t kManettesEngineWords = 2;
#endif
