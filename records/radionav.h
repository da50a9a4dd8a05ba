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
  double dFreq;               // MHz (VOR, ILS) or kHz (ADF)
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
  double dIlsCrs;             // ILS course, degrees
  double dLocDev;             // localizer deviation, dots
  int32_t lLocValid;          // localizer: 0 lost, 2 capture, 3 track
  double dGsDev;              // glide-slope deviation, dots
  int32_t lGsValid;           // glide slope: 0 lost, 2 capture, 3 track
  int32_t lGpsPrimary;        // 1 GPS primary
  // What STEERER's lateral guidance reads of the ILS and the VORs.
  int32_t lIlsCrsMagnetic;    // 1: dIlsCrs is magnetic
  double dLocAngle;           // angle of the aircraft off the localizer course seen from the station, degrees
  double dIlsDist;            // NM to the ILS station
  double dIlsDecl;            // declination of the ILS station, degrees east
  double dVorDecl[2];         // declinations of the two tuned VORs, degrees east
  int32_t lVorDeclValid[2];   // 1 while the declination is valid
  void (*RadNavInit)(int32_t lMode);
  void (*RadNavFplnChanged)();
  void (*RadNavDbChanged)();
  void (*RadNavNotify)(int32_t lWhat);
  void (*RadNavDesStart)();   // descent started (A320 edition's STEERER)
  uint8_t cEnd;
};
FMGS_RECORD_BOUNDS(SRadioNav, cFirst, cEnd)
