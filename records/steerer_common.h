// Members that both editions' STEERER records declare in the same order.
#pragma once
#include <cstdint>

// From cFirst on: the flight phase, the FMA modes and their boxes, up to the
// managed words; the same in both editions' records.
#define STEERER_PHASE_AND_FMA \
  uint8_t cFirst;                                                              \
  /* lPhase: 1 done, 2 preflight, 3 take-off, 4 climb, 5 cruise, 6 descent, */ \
  /* 7 approach, 8 go-around */                                                \
  int32_t lPhase;                                                              \
  uint8_t cThrMode, cThrBox;                                                   \
  int32_t lThrTime;                                                            \
  uint8_t cThrDetail;                                                          \
  char szThrDetail[11];                                                        \
  uint8_t cFmaMsg;                                                             \
  char szFmaMsg[11];                                                           \
  uint8_t cVertMode;                                                           \
  char szVertText[6];                                                          \
  uint8_t cVertBox;                                                            \
  int32_t lVertTime;                                                           \
  uint8_t cAltArmed, cVertArmed, cSpdMsg, cLatMode, cLatBox;                   \
  int32_t lLatTime;                                                            \
  uint8_t cLatArmed, cApprCap, cApprCapBox;                                    \
  int32_t lApprCapTime;                                                        \
  uint8_t cCapWarn, cCapWarnBox;                                               \
  int32_t lCapWarnTime;                                                        \
  uint8_t cMinimum;                                                            \
  char szMinimum[11];                                                          \
  uint8_t cApEngaged, cApBox;                                                  \
  int32_t lApTime;                                                             \
  uint8_t cFdEngaged, cFdBox;                                                  \
  int32_t lFdTime;                                                             \
  uint8_t cAthrState, cAthrBox;                                                \
  int32_t lAthrTime;                                                           \
  int32_t lAthrCond;                                                           \
  int32_t lNoApFd;                                                             \
  int32_t lApEngagedOnce;                                                      \
  int32_t lActApprConfirm;                                                     \
  int32_t lSpdMode;                                                            \
  int32_t lLatManaged;        /* 2 managed lateral engaged */                  \
  int32_t lVertManaged;

// The hold entry angle to the magnetic variation, the same in both editions'
// records.
#define STEERER_GUIDANCE \
  double dHoldEntryAngle;                                                                   \
  int32_t lHoldExit;          /* 1 immediate exit of the hold asked */                      \
  double dVertDev;                                                                          \
  int32_t lGuidMode;          /* 30 DIR TO, 31 radial in, 32 radial out, else a leg kind */ \
  double dXtk;                /* NM */                                                      \
  double dDistToGo;           /* NM to the TO point */                                      \
  double dGuidCourse;         /* bearing to the TO point */                                 \
  double dDistToLand;                                                                       \
  double dTurnAnticip;        /* NM */                                                      \
  double dMagVar;
