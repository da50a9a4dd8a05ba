// SRadioNav (both editions): RADIONAV's shared record, as far as the modules of this system
// read it and call it. RADIONAV is outside the system.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/include/fmgs/shared_record.h"

struct RadNavTuned {
  char szIdent[5];
  char szIcao[3];
  int32_t lValid;
};

struct RadNavDesel {
  char szIdent[5];
  char szIcao[3];
};

struct SRadioNav {
  SharedRecordHeader Header;  // address of cFirst, address of cEnd
  uint8_t cFirst;
  int32_t lSide;              // MCDU side, written by the MCDU each cycle
  RadNavTuned NavAid[6];      // tuned navaids
  int32_t lIlsTuned;
  char szIlsIdent[5];
  char szIlsIcao[3];
  int32_t lNbDeselNavaids;
  RadNavDesel DeselNavaid[6];
  void (*RadNavInit)(int32_t lMode);
  void (*RadNavFplnChanged)();
  void (*RadNavDbChanged)();
  void (*RadNavNotify)(int32_t lWhat);
  uint8_t cEnd;
};
FMGS_RECORD_BOUNDS(SRadioNav, cFirst, cEnd)
