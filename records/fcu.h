// SFcu (both editions): the flight control unit's shared record, as far as the modules of
// this system read it. The FCU is outside the system; its other members are
// its own.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/include/fmgs/shared_record.h"

// Push-buttons of lPbState as STEERER uses them.
enum FcuPb : int32_t {
  FCU_PB_LOC = 0, FCU_PB_AP1, FCU_PB_AP2, FCU_PB_ATHR, FCU_PB_LEVEL_OFF, FCU_PB_APPR,
  FCU_PB_ILS1, FCU_PB_FD1, FCU_PB_ILS2, FCU_PB_FD2, FCU_PB_COUNT
};

struct SFcu {
  SharedRecordHeader Header;  // address of cFirst, address of cEnd
  uint8_t cFirst;
  int32_t lSpdManaged;        // speed/Mach word: 1 while the speed window shows Mach
  double dSelSpd;             // selected speed, kt CAS
  double dSelMach;            // selected Mach
  double dSelAlt;             // selected altitude, ft
  int32_t lHdgTrkSel;         // 0 heading, else track
  int32_t lPbState[FCU_PB_COUNT];  // push-buttons (FcuPb): 1 on, 0 off
  double dSelVs;              // ft/min
  double dSelFpa;             // degrees
  int32_t lFcuVertSel;        // vertical selection word; 2 and 3: a selected vertical path
  void (*FcuSetWindowMode)(int32_t lWindow, int32_t lManaged);
  void (*FcuSetHdgDashes)(int32_t lOn);
  void (*FcuSetSpdDot)(int32_t lWhich);
  uint8_t cEnd;
};
FMGS_RECORD_BOUNDS(SFcu, cFirst, cEnd)
