// SFcu (both editions): the flight control unit's shared record, as far as the modules of
// this system read it and call it. The FCU is outside the system; its other
// members are its own.
#pragma once
#include <cstddef>
#include <cstdint>

#include "host/include/fmgs/shared_record.h"

// Push-buttons of lPbState as STEERER uses them.
enum FcuPb : int32_t {
  FCU_PB_LOC = 0, FCU_PB_AP1, FCU_PB_AP2, FCU_PB_ATHR, FCU_PB_LEVEL_OFF, FCU_PB_APPR,
  FCU_PB_ILS1, FCU_PB_FD1, FCU_PB_ILS2, FCU_PB_FD2, FCU_PB_COUNT
};
// The A320's push-button 4 is its expedite button: its state is the FCU's
// expedite state.
inline constexpr int32_t FCU_PB_EXPEDITE = FCU_PB_LEVEL_OFF;
// Windows of FcuSetWindowMode and FcuSetWindowValue.
enum FcuWindow : int32_t { FCU_WIN_SPD = 0, FCU_WIN_HDG = 1, FCU_WIN_ALT = 2 };
// Events of lLastEvent (held for exactly one FCU cycle; 0 none).
enum FcuEvent : int32_t {
  FCU_EVT_NONE = 0,
  FCU_EVT_SPD_PULL = 1, FCU_EVT_SPD_PUSH = 2,
  FCU_EVT_HDG_PULL = 4, FCU_EVT_HDG_PUSH = 5,
  FCU_EVT_ALT_PULL = 6, FCU_EVT_ALT_PUSH = 7, FCU_EVT_ALT_TURN = 8,
  FCU_EVT_VS_PULL = 9, FCU_EVT_VS_PUSH = 10,
  // The V/S knob turned, then the baro and EFIS events, are numbered by
  // edition: baro mode and setting of side 1; the EFIS controls of ND side 1
  // (the map option, range and mode changed), every control of both sides;
  // then side 2's. The A320 FCU's codes from 11 on are its baro and EFIS
  // controls': its V/S knob turned changes the selected rate alone.
#ifdef FMGS_EDITION_A320
  FCU_EVT_BARO1_A = 11, FCU_EVT_BARO1_B = 12,
  FCU_EVT_ND1_OPTION = 13, FCU_EVT_ND1_RANGE = 15, FCU_EVT_ND1_MODE = 16, FCU_EVT_ND_ALL = 18,
  FCU_EVT_BARO2_A = 19, FCU_EVT_BARO2_B = 20,
  FCU_EVT_ND2_OPTION = 21, FCU_EVT_ND2_RANGE = 23, FCU_EVT_ND2_MODE = 24
#else
  FCU_EVT_VS_TURN = 11,
  FCU_EVT_BARO1_A = 13, FCU_EVT_BARO1_B = 14,
  FCU_EVT_ND1_OPTION = 15, FCU_EVT_ND1_RANGE = 17, FCU_EVT_ND1_MODE = 18, FCU_EVT_ND_ALL = 20,
  FCU_EVT_ATHR_DISC = 21,
  FCU_EVT_BARO2_A = 22, FCU_EVT_BARO2_B = 23,
  FCU_EVT_ND2_OPTION = 24, FCU_EVT_ND2_RANGE = 26, FCU_EVT_ND2_MODE = 27
#endif
};
// The event a V/S knob turned posts (FCU_EVT_NONE: none, the A320's).
#ifdef FMGS_EDITION_A320
inline constexpr int32_t kFcuVsTurnEvent = FCU_EVT_NONE;
#else
inline constexpr int32_t kFcuVsTurnEvent = FCU_EVT_VS_TURN;
#endif
// The event the A-THR push-button posts when a press puts the A-THR off
// (FCU_EVT_NONE: none, the A320's, whose A-THR drops on the button's word).
#ifdef FMGS_EDITION_A320
inline constexpr int32_t kFcuAthrOffEvent = FCU_EVT_NONE;
#else
inline constexpr int32_t kFcuAthrOffEvent = FCU_EVT_ATHR_DISC;
#endif
// cFcuState[1..2] of a side whose baro knob is pushed (standard); the
// reference words of a pulled knob are the edition's (steerer_traits).
inline constexpr uint8_t kFcuBaroStd = 0;
// Whether lLastEvent says the V/S knob was turned.
inline constexpr bool FcuVsTurned(int32_t lEvent) {
  return kFcuVsTurnEvent != FCU_EVT_NONE && lEvent == kFcuVsTurnEvent;
}

struct SFcu {
  SharedRecordHeader Header;  // address of cFirst, address of cEnd
  uint8_t cFirst;
  int32_t lSpdManaged;        // speed/Mach word: 1 while the speed window shows Mach
  double dSelSpd;             // selected speed, kt CAS
  double dSelMach;            // selected Mach
  double dSelAlt;             // selected altitude, ft
  int32_t lHdgTrkSel;         // 0 heading, else track
  int32_t lPbState[FCU_PB_COUNT];  // push-buttons (FcuPb): 1 on, 0 off
  int32_t lLastEvent;         // FcuEvent of this cycle, 0 none
  uint8_t cFcuState[4];       // 0: 1 while the FCU's heading window works alone (back-up);
                              // 1, 2: baro mode of side 1, 2
  double dSelHdg, dSelTrk;    // degrees
  double dSelVs;              // ft/min
  double dSelFpa;             // degrees
  int32_t lFcuVertSel;        // vertical selection word; 2 and 3: a selected vertical path
  double dBaro[2];            // baro setting of side 1 and side 2, hPa
  int32_t ModeND[2];          // EFIS mode selector per ND side: 0 ROSE ILS .. 4 PLAN, 5
  int32_t RangeND[2];         // EFIS range per ND side, NM
  int32_t lAffND[2];          // EFIS map option push-button per ND side
  int32_t lTurnWord;          // way the heading/track knob was last turned: 1 left, 2 right, 0 none
  // EFIS radio selectors per ND side, left (1) and right (2): 0 off, 1 ADF, 2 VOR
  int32_t lCanalRadio1[2], lCanalRadio2[2];
  void (*FcuSetWindowMode)(int32_t lWindow, int32_t lManaged);  // managed dot of a FcuWindow
  void (*FcuSetHdgDashes)(int32_t lOn);
  void (*FcuSetSpdDot)(int32_t lWhich);
  void (*FcuSetLamp)(int32_t lPb, int32_t lOn);   // also sets lPbState[lPb]
  void (*FcuSetWindowValue)(int32_t lWindow, double dValue);  // 0 speed kt, 1 Mach
  void (*FcuSetSpdMach)(int32_t lMach);           // sets lSpdManaged
  void (*FcuResetMode)();
  void (*FcuSetStd)(int32_t lStd);
  void (*FcuGoAround)(void* pReserved);
  int32_t lBaroInHg[2];       // baro unit of side 1 and side 2: 1 inHg, 0 hPa
  uint8_t cEnd;
};
FMGS_RECORD_BOUNDS(SFcu, cFirst, cEnd)
