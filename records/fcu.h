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
  int32_t lSpdManaged;        // speed/Mach word: 1 while the speed window shows Mach
  double dSelSpd;             // selected speed, kt CAS
  double dSelMach;            // selected Mach
  double dSelAlt;             // selected altitude, ft
  int32_t lHdgTrkSel;         // 0 heading, else track
  void (*FcuSetWindowMode)(int32_t lWindow, int32_t lManaged);
  void (*FcuSetHdgDashes)(int32_t lOn);
  void (*FcuSetSpdDot)(int32_t lWhich);
  uint8_t cEnd;
};
FMGS_RECORD_BOUNDS(SFcu, cFirst, cEnd)
