// SFcu (both editions): the flight control unit's shared record, as far as the modules of
// this system read it. The FCU is outside the system; its other members are
// its own.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/include/fmgs/shared_record.h"

struct SFcu {
  SharedRecordHeader Header;  // address of cFirst, address of cEnd
  uint8_t cFirst;
  int32_t lSpdMode;           // speed-mode word: 1 selected speed
  double dSelAlt;             // selected altitude, ft
  int32_t lHdgTrkSel;         // 0 heading, else track
  int32_t lLastEvent;         // code of the last control the pilot moved, 0 none
  int32_t lPbState[10];       // push-button states
  uint8_t cFcuState[4];       // state bytes; byte 0 is 1 while the FCU works as back-up
  int32_t ModeND[2];          // EFIS mode selector per ND side: 0 ROSE ILS .. 4 PLAN, 5
  int32_t RangeND[2];         // EFIS range per ND side, NM
  int32_t lAffND[2];          // EFIS map option push-button per ND side
  void (*FcuSetWindowMode)(int32_t lWindow, int32_t lManaged);
  void (*FcuSetHdgDashes)(int32_t lOn);
  void (*FcuSetSpdDot)(int32_t lWhich);
  uint8_t cEnd;
};
FMGS_RECORD_BOUNDS(SFcu, cFirst, cEnd)
